/*
 * Moves tariff grades between the file and the list through TMzTarif, which is both the current
 * record and the stream beneath it. ReadNext fills that record for ReadGrades to copy, and SaveAll
 * sets it before each WriteNext. Loading leaves the file open for reading, so OpenForWrite or
 * CreateNewFile must precede SaveAll.
 */
#include "payrolldata/accounting/wage_tariffs.h"

#include <algorithm>
#include <exception>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

TMzTarif::TMzTarif(const std::string& path, const base::TOpenSpec& open)
    : stream_(std::make_unique<base::TFixedFileStream>(path, open, static_cast<std::int32_t>(kMzTarifRecordLength))) {
  stream_->SetHeaderSize(0);
}

bool TMzTarif::ReadNext() {
  TVetaTarifu r{};
  const bool ok = stream_->ReadCurrentRecord(r);
  SetRecord(r);
  return ok;
}

bool TMzTarif::WriteNext() { return stream_->WriteCurrentRecord(Record()); }
std::int32_t TMzTarif::RecordCount() { return std::max(0, stream_->GetRecordCount() - 1); }
// Callers count from 0 and the stream from 1, so SeekRecord(0) goes to the first grade.
bool TMzTarif::SeekRecord(std::int32_t n) { return stream_->SeekRecord(n + 1); }
void TMzTarif::Truncate() { stream_->TruncateAtPosition(); }

TObjectListMzTarif::TObjectListMzTarif() {
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetTariffTablePath());
  EnsureFileExists();
  for (auto& grade : ReadGrades()) Add(std::move(grade));
}

std::vector<std::unique_ptr<core::TObject>> TObjectListMzTarif::ReadGrades() {
  OpenForRead();
  std::vector<std::unique_ptr<core::TObject>> grades;
  const std::int32_t count = file_->RecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    (void)file_->ReadNext();
    if (file_->Grade() != 0) grades.push_back(std::make_unique<Type_MzTarif_obj>(file_->Record()));
  }
  return grades;
}

bool TObjectListMzTarif::Reload() {
  std::vector<std::unique_ptr<core::TObject>> grades;
  try {
    CloseFile();
    grades = ReadGrades();
  } catch (const std::exception&) {
    return false;
  }
  // The list is emptied only once the new grades are complete; an exception above returns with the
  // old ones untouched.
  Clear();
  for (auto& grade : grades) Add(std::move(grade));
  return true;
}

TObjectListMzTarif::~TObjectListMzTarif() { CloseFile(); }

void TObjectListMzTarif::CreateNewFile() {
  file_ = std::make_unique<TMzTarif>(GetFileName(), base::TOpenSpec::ForNew(0));
}
void TObjectListMzTarif::OpenForRead() {
  file_ = std::make_unique<TMzTarif>(GetFileName(), base::TOpenSpec::ForRead(0));
}
void TObjectListMzTarif::OpenForWrite() {
  file_ = std::make_unique<TMzTarif>(GetFileName(), base::TOpenSpec::ForUpdate(0));
}
void TObjectListMzTarif::CloseFile() { file_.reset(); }

bool TObjectListMzTarif::SaveAll() {
  if (!file_) return false;
  (void)file_->SeekRecord(0);
  for (int i = 0; i < Count(); ++i) {
    auto* r = static_cast<Type_MzTarif_obj*>(Items(i));
    // Skipped records leave no gap: grades 1, 0, 3 are written as two adjacent records, 18 bytes.
    if (r->Grade() == 0) continue;
    file_->SetRecord(r->Record());
    if (!file_->WriteNext()) return false;
  }
  // Without the cut, a list shorter than the old table would leave old grades behind the last one
  // written.
  file_->Truncate();
  return true;
}

Type_MzTarif_obj* TObjectListMzTarif::RecordAt(int index) const {
  return static_cast<Type_MzTarif_obj*>(CheckedListItem(*this, index));
}

}  // namespace pel::payrolldata
