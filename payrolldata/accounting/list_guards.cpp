#include "payrolldata/accounting/list_guards.h"

#include <algorithm>

#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

void ReportSaveError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

bool RefuseFilteredSave(const std::string& what) {
  ReportSaveError(what + " jsou načteny s výběrem; uložením by se ztratily záznamy mimo výběr. "
                         "Soubor nebyl uložen.");
  return false;
}

bool RewriteListFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     const std::string& failure_text) {
  std::string error;
  if (platform::write_file_atomically(path, bytes, &error)) return true;
  ReportSaveError(failure_text);
  return false;
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {

bool StoredTextPresent(const std::uint8_t* record, std::size_t offset, std::size_t max_chars) {
  const std::size_t length = std::min<std::size_t>(record[offset], max_chars);
  for (std::size_t i = 0; i < length; ++i)
    if (record[offset + 1 + i] != ' ') return true;
  return false;
}

void PutStoredBytes(std::uint8_t* record, std::size_t offset, std::size_t max_chars, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), max_chars);
  record[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), length, record + offset + 1);
  std::fill(record + offset + 1 + length, record + offset + 1 + max_chars, 0);
}

}  // namespace pel::payrolldata
