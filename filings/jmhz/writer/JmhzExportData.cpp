/*
 * Serves the writer from the report list. Count and records both go by the list's current index,
 * so positions hold only while that index stays.
 */
#include "filings/jmhz/writer/JmhzExportData.h"

#include <exception>

#include "filings/records/JmhzReportList.h"

namespace pel::filings::jmhz::writer {

int TJmhzListExportData::CurrentCount() const {
  // -1 tells a missing list from an empty selection, whose count is 0.
  if (list_ == nullptr) return -1;
  return list_->CountOf(list_->PrectiIndexOL());
}

void TJmhzListExportData::RestoreIndex() {
  if (!HasIndexToRestore()) return;
  restore_number_ = list_->NastavAktualIndexOL(list_->PreviousIndexOL());
}

bool TJmhzListExportData::ReReadHeader(TParJMHZHlasRec& header) {
  if (list_ == nullptr) return false;
  try {
    if (list_->GetFileStream() == nullptr) list_->OpenForRead();
    list_->ReadFileHeader();
  } catch (const std::exception&) {
    return false;
  }
  // Copied only after a successful read, so a failure leaves the caller's header unchanged.
  header = list_->ParRec;
  return true;
}

const TJMHZHlasRec* TJmhzListExportData::RecordAt(int position) {
  if (list_ == nullptr) return nullptr;
  const Type_JMHZHlas_obj* record = JMHZHlasRecordAt(*list_, position, list_->PrectiIndexOL());
  return record == nullptr ? nullptr : &record->Record();
}

}  // namespace pel::filings::jmhz::writer
