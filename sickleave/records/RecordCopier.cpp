#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::detail {

namespace {
std::atomic<EmployeeTitlesSource> titles_source{nullptr};
}  // namespace

void SetEmployeeTitlesSource(EmployeeTitlesSource source) { titles_source.store(source); }
EmployeeTitlesSource GetEmployeeTitlesSource() { return titles_source.load(); }

std::string CheckWholeRecords(params::TExtFixedFileStream& stream, std::int32_t record_length) {
  std::int32_t size = stream.GetFileSize();
  if (size % record_length == 0) return {};
  // A part of a record behind the last whole one is another user's append
  // in progress while that user holds the record's lock; it is damage only
  // when nobody does.
  const std::int32_t partial = size / record_length;
  if (!stream.LockRecord(partial)) return {};
  stream.UnlockAll();
  size = stream.GetFileSize();
  if (size % record_length == 0) return {};
  return "Soubor " + stream.GetFileName() + " je poškozen: " + std::to_string(size / record_length) +
         ". záznam je useknut (délka souboru " + std::to_string(size) + " B není násobkem " +
         std::to_string(record_length) + " B). Soubor zůstává beze změny.";
}

}  // namespace pel::sickleave::detail
