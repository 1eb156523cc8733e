/*
 * Reads letter records from fixed-length files, gives access to their fields through the record
 * layout and writes single records back. Load and LoadForEmployees prefer the edited file and fall
 * back on the prepared one, while LoadTemplates has a file of its own; all three pass a keep
 * function to LoadFile. A record carries its file position from there to WriteRecord, so it can be
 * changed in memory and stored without searching. Loading and writing each leave a flag, and the
 * destructor acts on the two together after closing the stream.
 */
#include "payrolldata/wageassessment/WageAssessmentLetters.h"

#include <cstring>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/certificate_files.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kPrepared = "MZ_EMZVYM.DTA";
constexpr const char* kEdited = "MZ_NMZVYM.DTA";
constexpr const char* kTemplates = "MZ_MZVYMPAR.DTA";

}  // namespace

std::int32_t Type_MzdVym_obj::EmployeeId() const { return data_.i32(mzvym::ID_ZAM); }
void Type_MzdVym_obj::SetEmployeeId(std::int32_t id) { data_.set(mzvym::ID_ZAM, id); }

std::string Type_MzdVym_obj::Text(int n) const { return data_.text(mzvym::TEXT, n); }

// The layout's width includes the length byte, so kWidth - 1 leaves the 80 characters a text can
// hold.
void Type_MzdVym_obj::SetText(int n, const std::string& text) {
  // Cut by characters first, as the letters' editor shows them.
  data_.set(mzvym::TEXT, n, core::utf8_substr(text, 0, mzvym::TEXT.kWidth - 1));
}

int Type_MzdVym_obj::NthSelectedOption(int n) const {
  // Only chosen options advance the count, because && skips the increment for the others. Flags 1,
  // 0, 1, 1, 0 give 3 for n = 2 and 0 for n = 4.
  int count = 0;
  for (int i = 1; i <= 5; ++i)
    if (Option(i) && ++count == n) return i;
  return 0;
}

std::int32_t Type_MzdVym_obj::BaseWage() const { return data_.i32(mzvym::ZAKLMZDA); }
void Type_MzdVym_obj::SetBaseWage(std::int32_t crowns) { data_.set(mzvym::ZAKLMZDA, crowns); }

// Rows count from 1, as with the texts, so amount n belongs to text n.
std::int32_t Type_MzdVym_obj::Amount(int n) const { return data_.i32(mzvym::CASTKA, n); }
void Type_MzdVym_obj::SetAmount(int n, std::int32_t crowns) { data_.set(mzvym::CASTKA, n, crowns); }

TExtObjectListMzdVym::TExtObjectListMzdVym(std::string folder) : folder_(std::move(folder)) { InitSortFunctions(); }

TExtObjectListMzdVym::~TExtObjectListMzdVym() {
  parameters_.reset();
  // An open stream would still hold the prepared file when MarkDataEdited is to move it, so
  // closing comes first.
  CloseFile();
  // Only a list read from the prepared file and written since makes it the
  // edited one: a later list that merely looked must not turn a file
  // regenerated meanwhile into "edited", nor report a move that was never due.
  if (loaded_prepared_ && written_) (void)MarkDataEdited(Path(kPrepared), Path(kEdited));
}

std::string TExtObjectListMzdVym::Path(const char* name) const { return PeriodFilePath(folder_, name); }

void TExtObjectListMzdVym::OpenForRead() {
  stream_ =
      std::make_unique<base::TExtFixedFileStream>(GetFileName(), base::TOpenSpec::ForRead(0), kMzdVymFileRecordLength);
}

// Opens the file under the list's current name, so the records go back to the file they were
// loaded from.
void TExtObjectListMzdVym::OpenForWrite() {
  stream_ = std::make_unique<base::TExtFixedFileStream>(GetFileName(), base::TOpenSpec::ForUpdate(0),
                                                        kMzdVymFileRecordLength);
}

void TExtObjectListMzdVym::CloseFile() { stream_.reset(); }

void TExtObjectListMzdVym::ReadFileHeader() {
  Type_ParMzdVym_obj::Buffer b{};
  stream_->ReadAt(b.data(), kMzdVymFileRecordLength, 0);
  // Replaces the object that Parameters() returned before; callers must fetch the pointer again
  // after a load.
  parameters_ = std::make_unique<Type_ParMzdVym_obj>();
  parameters_->SetRecord(b);
}

void TExtObjectListMzdVym::WriteFileHeader() {
  // Does nothing until a header has been read and a file is open, so an empty parameter record
  // cannot overwrite the stored one.
  if (!parameters_ || !stream_) return;
  Type_ParMzdVym_obj::Buffer b{};
  parameters_->GetRecord(b);
  stream_->WriteAt(b.data(), kMzdVymFileRecordLength, 0);
}

core::LoadResult TExtObjectListMzdVym::LoadFile(const std::string& path,
                                                const std::function<bool(Type_MzdVym_obj&)>& keep) {
  // The old records go before the new file is opened. If opening raises the exception, the list is
  // left empty and already carries the new name.
  Clear();
  CloseFile();
  SetFileName(path);
  OpenForRead();  // a missing file raises the file layer's exception to the caller
  ReadFileHeader();
  const std::int32_t count = stream_->GetRecordCount();
  // Starts behind the parameter record, which the count includes: a file of 3 records holds 2
  // letters.
  for (std::int32_t n = 1; n < count; ++n) {
    std::array<std::uint8_t, kMzdVymFileRecordLength> raw{};
    auto r = std::make_unique<Type_MzdVym_obj>();
    if (!stream_->ReadRawRecord(raw, n)) return core::LoadResult::NotLoaded;
    // Only the first 450 of the 509 bytes are kept in memory; the remaining 59 are not part of the
    // letter's data.
    std::memcpy(r->Record().data(), raw.data(), kMzdVymDataLength);
    for (int t = 1; t <= 5; ++t) {
      std::string s = r->Text(t);
      // " Mzda   " becomes " Mzda". If there are only spaces, npos + 1 wraps to 0 and leaves an
      // empty text.
      r->SetText(t, s.substr(0, s.find_last_not_of(' ') + 1));
    }
    r->SetPosition(n);
    // keep sees the record with its texts trimmed and its position set, and may still change it. A
    // rejected record is freed at the end of the pass.
    if (keep(*r)) Add(std::move(r));
  }
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListMzdVym::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  const std::string edited = Path(kEdited);
  // Decided at loading time and kept for the destructor: only when no edited file exists is the
  // prepared one read and later moved.
  loaded_prepared_ = !std::filesystem::exists(edited);
  int index = 0;
  return LoadFile(loaded_prepared_ ? Path(kPrepared) : edited,
                  [&](Type_MzdVym_obj& r) { return !filter || filter(&r, index++); });
}

core::LoadResult TExtObjectListMzdVym::LoadTemplates() {
  loaded_prepared_ = false;
  return LoadFile(Path(kTemplates), [](Type_MzdVym_obj& r) {
    // Templates belong to no employee, so whatever identifier the file holds is replaced, in
    // memory only.
    r.SetEmployeeId(-1);
    return true;
  });
}

core::LoadResult TExtObjectListMzdVym::LoadForEmployees(master::TExtObjectListKmen& employees) {
  const std::string edited = Path(kEdited);
  loaded_prepared_ = !std::filesystem::exists(edited);
  return LoadFile(loaded_prepared_ ? Path(kPrepared) : edited, [&](Type_MzdVym_obj& r) {
    master::Type_Kmen_obj* m = employees.FindById(r.EmployeeId());
    // Set before the decision, so every record that stays in the list has a link that is not null.
    // The employee list must live as long as the links are used.
    r.SetLinkedRecord(m);
    return m != nullptr;
  });
}

Type_MzdVym_obj* TExtObjectListMzdVym::GetItem(int index) const {
  return static_cast<Type_MzdVym_obj*>(core::TExtObjectList::RecordAt(index));
}

Type_MzdVym_obj* TExtObjectListMzdVym::FindByEmployeeId(std::int32_t id) const {
  // Searches in list order and returns the first match, so a second letter of the same employee is
  // not found this way.
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_MzdVym_obj*>(Items(i)); r->EmployeeId() == id) return r;
  return nullptr;
}

bool TExtObjectListMzdVym::WriteRecord(const Type_MzdVym_obj& record) {
  // Refuses the parameter record's place 0 and the -1 of a record that was never given a position.
  if (record.Position() < 1) return false;
  try {
    // After a load the stream is open for reading only. It is closed and opened again for update
    // once, and then serves further writes.
    if (!stream_ || !stream_->IsWritable()) {
      CloseFile();
      OpenForWrite();
    }
    std::array<std::uint8_t, kMzdVymFileRecordLength> raw{};
    std::memcpy(raw.data(), record.Record().data(), kMzdVymDataLength);
    if (!stream_->WriteRawRecord(raw, record.Position())) return false;
  } catch (const base::TCommonException& e) {
    // File errors are shown to the user here and end as false, whereas LoadFile passes them on to
    // its caller.
    e.Show();
    return false;
  }
  written_ = true;
  NoteFileChanged(GetFileName());
  return true;
}

}  // namespace pel::payrolldata
