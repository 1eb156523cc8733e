/*
 * Keeps each letter as a raw byte image and reads or changes its fields in place by offset,
 * converting texts between Windows-1250 and UTF-8. The three loading methods differ in the file
 * they choose and the records they keep; LoadFile does the reading for all of them and gives each
 * record its position. WriteRecord needs that position to put a record back, and reopens the file
 * for writing when necessary. What was loaded and whether it was written are remembered until the
 * destructor, which decides from both whether the prepared file becomes the edited one.
 */
#include "payrolldata/wageassessment/U_MzdVym.h"

#include <cstring>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;
constexpr const char* kPrepared = "MZ_EMZVYM.DTA";
constexpr const char* kEdited = "MZ_NMZVYM.DTA";
constexpr const char* kTemplates = "MZ_MZVYMPAR.DTA";

// Each text takes 81 bytes, a length byte and 80 characters, and n counts from 1: text 1 starts at
// 29, text 2 at 110, text 5 at 353.
std::size_t TextOffset(int n) { return 29 + 81 * static_cast<std::size_t>(n - 1); }

}  // namespace

std::int32_t Type_MzdVym_obj::EmployeeId() const { return platform::le::get_i32(data_.data()); }
void Type_MzdVym_obj::SetEmployeeId(std::int32_t id) { platform::le::put_i32(data_.data(), id); }

std::string Type_MzdVym_obj::Text(int n) const {
  const std::size_t at = TextOffset(n);
  // The length byte comes from the file and can hold up to 255. The limit keeps a value such as
  // 200 from running into the next text.
  const std::size_t len = std::min<std::size_t>(data_[at], 80);
  return core::ToUtf8(kCp1250, std::string(reinterpret_cast<const char*>(data_.data() + at + 1), len));
}

void Type_MzdVym_obj::SetText(int n, const std::string& text) {
  const std::size_t at = TextOffset(n);
  // The first cut counts characters, so no UTF-8 sequence is split. The second counts bytes after
  // the conversion and keeps the copy below within the 80 bytes of the field.
  const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(text, 0, 80)).substr(0, 80);
  // Clears the whole field first, or the end of a longer old text would stay in the record behind
  // the new one.
  std::memset(data_.data() + at, 0, 81);
  data_[at] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(data_.data() + at + 1, bytes.data(), bytes.size());
}

int Type_MzdVym_obj::NthSelectedOption(int n) const {
  // The count rises only at chosen options. With 1, 3 and 4 chosen, n = 2 gives 3 and n = 4 gives
  // 0.
  int count = 0;
  for (int i = 1; i <= 5; ++i)
    if (Option(i) && ++count == n) return i;
  return 0;
}

std::int32_t Type_MzdVym_obj::BaseWage() const { return platform::le::get_i32(data_.data() + kBaseWageAt); }
void Type_MzdVym_obj::SetBaseWage(std::int32_t crowns) { platform::le::put_i32(data_.data() + kBaseWageAt, crowns); }

// Amounts are 4 bytes each and n counts from 1, so amount 3 lies 8 bytes behind the first.
std::int32_t Type_MzdVym_obj::Amount(int n) const {
  return platform::le::get_i32(data_.data() + kAmountsAt + 4 * static_cast<std::size_t>(n - 1));
}
void Type_MzdVym_obj::SetAmount(int n, std::int32_t crowns) {
  platform::le::put_i32(data_.data() + kAmountsAt + 4 * static_cast<std::size_t>(n - 1), crowns);
}

// Day and month take a byte each, the year two with the low byte first: 18.12.2026 is stored as 12
// 0C EA 07 in hexadecimal. SetDateAt must keep the same order.
core::TYPDATUM Type_MzdVym_obj::DateAt(std::size_t at) const {
  return {data_[at], data_[at + 1], platform::le::get_u16(data_.data() + at + 2)};
}
void Type_MzdVym_obj::SetDateAt(std::size_t at, core::TYPDATUM d) {
  data_[at] = d.DEN;
  data_[at + 1] = d.MES;
  platform::le::put_u16(data_.data() + at + 2, d.ROK);
}

TExtObjectListMzdVym::TExtObjectListMzdVym(std::string folder) : folder_(std::move(folder)) { InitSortFunctions(); }

TExtObjectListMzdVym::~TExtObjectListMzdVym() {
  parameters_.reset();
  // The file has to be closed before MarkDataEdited below moves it.
  CloseFile();
  // Only a list read from the prepared file and written since makes it the
  // edited one: a later list that merely looked must not turn a file
  // regenerated meanwhile into "edited", nor report a move that was never due.
  if (loaded_prepared_ && written_) (void)MarkDataEdited(Path(kPrepared), Path(kEdited));
}

std::string TExtObjectListMzdVym::Path(const char* name) const { return PeriodFilePath(folder_, name); }

void TExtObjectListMzdVym::OpenForRead() {
  stream_ = std::make_unique<params::TExtFixedFileStream>(GetFileName(), params::TOpenSpec::ForRead(0),
                                                          kMzdVymFileRecordLength);
}

void TExtObjectListMzdVym::OpenForWrite() {
  stream_ = std::make_unique<params::TExtFixedFileStream>(GetFileName(), params::TOpenSpec::ForUpdate(0),
                                                          kMzdVymFileRecordLength);
}

void TExtObjectListMzdVym::CloseFile() { stream_.reset(); }

// Needs an open stream. Each call replaces the parameter object, so a pointer to the earlier one
// is no longer valid.
void TExtObjectListMzdVym::ReadFileHeader() {
  Type_ParMzdVym_obj::Buffer b{};
  stream_->ReadAt(b.data(), kMzdVymFileRecordLength, 0);
  parameters_ = std::make_unique<Type_ParMzdVym_obj>();
  parameters_->SetRecord(b);
}

void TExtObjectListMzdVym::WriteFileHeader() {
  if (!parameters_ || !stream_) return;
  Type_ParMzdVym_obj::Buffer b{};
  parameters_->GetRecord(b);
  stream_->WriteAt(b.data(), kMzdVymFileRecordLength, 0);
}

core::LoadResult TExtObjectListMzdVym::LoadFile(const std::string& path,
                                                const std::function<bool(Type_MzdVym_obj&)>& keep) {
  Clear();
  CloseFile();
  // The name is set before opening because OpenForRead takes it from GetFileName, as WriteRecord
  // does later.
  SetFileName(path);
  OpenForRead();  // a missing file raises the file layer's exception to the caller
  ReadFileHeader();
  const std::int32_t count = stream_->GetRecordCount();
  // Record 0 is the parameter record and is included in the count: a count of 3 means letters 1
  // and 2.
  for (std::int32_t n = 1; n < count; ++n) {
    std::array<std::uint8_t, kMzdVymFileRecordLength> raw{};
    auto r = std::make_unique<Type_MzdVym_obj>();
    // The records added so far stay in the list when a read fails, so the result has to be checked
    // before the list is used.
    if (!stream_->ReadRawRecord(raw, n)) return core::LoadResult::NotLoaded;
    std::memcpy(r->Record().data(), raw.data(), kMzdVymDataLength);
    for (int t = 1; t <= 5; ++t) {
      std::string s = r->Text(t);
      // Drops the trailing spaces and keeps leading ones. For a text of spaces only, npos + 1 is 0
      // and the text becomes empty.
      r->SetText(t, s.substr(0, s.find_last_not_of(' ') + 1));
    }
    // The place in the file, not in the list: the two differ once keep has rejected a record.
    r->SetPosition(n);
    if (keep(*r)) Add(std::move(r));
  }
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListMzdVym::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  const std::string edited = Path(kEdited);
  loaded_prepared_ = !std::filesystem::exists(edited);
  // Counts the records read, including those the filter rejects, so it is not the index in the
  // finished list.
  int index = 0;
  return LoadFile(loaded_prepared_ ? Path(kPrepared) : edited,
                  [&](Type_MzdVym_obj& r) { return !filter || filter(&r, index++); });
}

core::LoadResult TExtObjectListMzdVym::LoadTemplates() {
  // Keeps the destructor from moving the prepared file after templates were written.
  loaded_prepared_ = false;
  return LoadFile(Path(kTemplates), [](Type_MzdVym_obj& r) {
    r.SetEmployeeId(-1);
    return true;
  });
}

core::LoadResult TExtObjectListMzdVym::LoadForEmployees(master::TExtObjectListKmen& employees) {
  const std::string edited = Path(kEdited);
  loaded_prepared_ = !std::filesystem::exists(edited);
  return LoadFile(loaded_prepared_ ? Path(kPrepared) : edited, [&](Type_MzdVym_obj& r) {
    // The link is a plain pointer into the employee list, so that list must outlive the use of
    // these records. Letters of employees it does not contain are left out.
    master::Type_Kmen_obj* m = employees.FindById(r.EmployeeId());
    r.SetLinkedRecord(m);
    return m != nullptr;
  });
}

Type_MzdVym_obj* TExtObjectListMzdVym::GetItem(int index) const {
  return static_cast<Type_MzdVym_obj*>(core::TExtObjectList::RecordAt(index));
}

Type_MzdVym_obj* TExtObjectListMzdVym::FindByEmployeeId(std::int32_t id) const {
  for (int i = 0; i < Count(); ++i)
    if (auto* r = static_cast<Type_MzdVym_obj*>(Items(i)); r->EmployeeId() == id) return r;
  return nullptr;
}

bool TExtObjectListMzdVym::WriteRecord(const Type_MzdVym_obj& record) {
  // Position 0 belongs to the parameter record, and a record that was never placed has no valid
  // position.
  if (record.Position() < 1) return false;
  try {
    // Loading leaves the file open for reading only, so the first write reopens it; later writes
    // use the same stream.
    if (!stream_ || !stream_->IsWritable()) {
      CloseFile();
      OpenForWrite();
    }
    std::array<std::uint8_t, kMzdVymFileRecordLength> raw{};
    std::memcpy(raw.data(), record.Record().data(), kMzdVymDataLength);
    if (!stream_->WriteRawRecord(raw, record.Position())) return false;
  } catch (const params::TCommonException& e) {
    e.Show();
    return false;
  }
  // Set only after a successful write, since the destructor takes it as the sign that the file was
  // changed.
  written_ = true;
  NoteFileChanged(GetFileName());
  return true;
}

}  // namespace pel::payrolldata
