/*
 * Reads, writes and fills the labour-office notices about foreign employees, and decides which
 * employees need one. A list opens the edited or the prepared file of its kind, copies each
 * readable record into a notice together with its file position, and later writes a notice back to
 * that position. The employee tests work on plain facts gathered by the caller, so they touch
 * neither files nor master records. A notice is read by item code; items that belong to the
 * employee come through the linked master record, which has to be set after loading.
 */
#include "payrolldata/foreignnotices/ForeignNotices.h"

#include <cstring>
#include <filesystem>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/TCommonException.h"
#include "payrolldata/certificates/certificate_files.h"
#include "records/logs/log_record_io.h"

namespace pel::payrolldata {

namespace {

// An empty date lies in no period.
int PeriodOf(core::TYPDATUM d) { return d.ROK == 0 ? -1 : core::MonthOrdinal(d.ROK, d.MES); }
// Periods are month ordinals, so the next month is this value plus one, also from December 2026 to
// January 2027.
int ProcessingPeriod(const ForeignEmployeeFacts& f) {
  return core::MonthOrdinal(f.processing_year, f.processing_month);
}

}  // namespace

NoticeFiles NoticeFilesOfKind(int file_kind) {
  switch (file_kind) {
    case 3: return {"MZ_neNC.DTA", "MZ_edNC.DTA"};
    case 4: return {"MZ_neVC.DTA", "MZ_edVC.DTA"};
    case 5: return {"MZ_neNVEU.DTA", "MZ_edNVEU.DTA"};
    default: return {"", ""};
  }
}

// At most one of the two codes gets a text, so a caller can ask for both and store both answers.
// In 8501311234 characters 5 and 6 give 31, which fills 12035; in 8501321234 they give 32, which
// fills 12036. Fewer than six characters, a non-digit at either place or another code gives an
// empty text.
std::string BirthNumberItemText(int code, const std::string& birth_number) {
  if (birth_number.size() < 6) return {};
  const char a = birth_number[4], b = birth_number[5];
  if (a < '0' || a > '9' || b < '0' || b > '9') return {};
  const int n = (a - '0') * 10 + (b - '0');
  if (code == 12035) return n < 32 ? birth_number : std::string();
  if (code == 12036) return n >= 32 ? birth_number : std::string();
  return {};
}

std::int32_t Type_NastVystCiz_obj::EmployeeId() const { return Fields().i32(nastvystciz::ID_ZAM); }
void Type_NastVystCiz_obj::SetEmployeeId(std::int32_t id) { Fields().set(nastvystciz::ID_ZAM, id); }

core::TYPDATUM Type_NastVystCiz_obj::EntryDate() const { return Fields().get(nastvystciz::ENTRYDATE); }
void Type_NastVystCiz_obj::SetEntryDate(core::TYPDATUM d) { Fields().set(nastvystciz::ENTRYDATE, d); }
core::TYPDATUM Type_NastVystCiz_obj::EndDate() const { return Fields().get(nastvystciz::ENDDATE); }
void Type_NastVystCiz_obj::SetEndDate(core::TYPDATUM d) { Fields().set(nastvystciz::ENDDATE, d); }
void Type_NastVystCiz_obj::SetCreationDate(core::TYPDATUM d) { Fields().set(nastvystciz::CREATIONDATE, d); }
core::TYPDATUM Type_NastVystCiz_obj::DateOfEnding() const { return Fields().get(nastvystciz::DATEOFENDING); }
void Type_NastVystCiz_obj::SetDateOfEnding(core::TYPDATUM d) { Fields().set(nastvystciz::DATEOFENDING, d); }
core::TYPDATUM Type_NastVystCiz_obj::PermitValidUntil() const { return Fields().get(nastvystciz::PERMITVALIDUNTIL); }
void Type_NastVystCiz_obj::SetPermitValidUntil(core::TYPDATUM d) { Fields().set(nastvystciz::PERMITVALIDUNTIL, d); }
core::TYPDATUM Type_NastVystCiz_obj::PermitIssued() const { return Fields().get(nastvystciz::PERMITISSUED); }
void Type_NastVystCiz_obj::SetPermitIssued(core::TYPDATUM d) { Fields().set(nastvystciz::PERMITISSUED, d); }
core::TYPDATUM Type_NastVystCiz_obj::PermitNotNeededFrom() const { return Fields().get(nastvystciz::PERMITNOTNEEDEDFROM); }
void Type_NastVystCiz_obj::SetPermitNotNeededFrom(core::TYPDATUM d) { Fields().set(nastvystciz::PERMITNOTNEEDEDFROM, d); }

std::string Type_NastVystCiz_obj::TextAt(const std::uint8_t* field, std::size_t width) {
  return records::logs::GetShortString(field, static_cast<int>(width));
}

void Type_NastVystCiz_obj::PutTextAt(std::uint8_t* field, std::size_t width, const std::string& text) {
  records::logs::PutShortString(field, static_cast<int>(width), text);
}

// An unlisted code returns false with value and text untouched, so GetItem can go on to the base
// class with both still cleared. Numbers fill both outputs; dates and texts set value to 0 and
// carry their content in text alone.
bool Type_NastVystCiz_obj::FormItem(int code, double& value, std::string& text) const {
  const auto number = [&](int v) {
    value = v;
    text = std::to_string(v);
  };
  const auto date = [&](core::TYPDATUM d) {
    value = 0;
    text = d.ROK == 0 ? std::string() : core::DateToDotText(d);
  };
  const auto plain = [&](std::string s) {
    value = 0;
    text = std::move(s);
  };
  switch (code) {
    case 12001: number(EmployeeId()); return true;
    case 12003: number(LabourOfficeBranch()); return true;
    // The letter is a single char; without the test, 0 would give a text of one NUL character
    // instead of an empty one.
    case 12008: plain(RequiredEducation() ? std::string(1, RequiredEducation()) : std::string()); return true;
    case 12012: number(ForeignerStatus()); return true;
    case 12014: plain(PlaceOfWork()); return true;
    case 12027: number(EmploymentForm()); return true;
    case 12028: number(WorkRelationVariant()); return true;
    case 12030: number(WayOfEnding()); return true;
    case 12031: date(DateOfEnding()); return true;
    case 12038: plain(RequestId()); return true;
    case 12009: number(PlacedByAgency() ? 1 : 0); return true;
    case 12015: plain(WorkStreet()); return true;
    case 12016: plain(WorkHouseNumber()); return true;
    case 12017: plain(WorkOrientationNumber()); return true;
    case 12018: plain(WorkPostcode()); return true;
    case 12022: number(PermitKind()); return true;
    case 12023: number(PermitBranch()); return true;
    case 12025: plain(PermitNumber()); return true;
    case 12026: date(PermitIssued()); return true;
    case 12029: plain(OtherPlaceDescription()); return true;
    case 12034: date(PermitNotNeededFrom()); return true;
    case 12039: plain(PreviousRequestId()); return true;
    case 12040: date(PermitValidUntil()); return true;
    case 12041: plain(VacancyNumber()); return true;
    default: return false;
  }
}

std::unique_ptr<TNastVystCizStream> TNastVystCizStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TNastVystCizStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TNastVystCizStream> TNastVystCizStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TNastVystCizStream>(path, base::TOpenSpec::ForUpdate(mode));
}

// The record is cleared before the read, so a failure leaves no bytes of an earlier notice in it.
// Its position and linked record change only on success.
int TNastVystCizStream::ReadRecord(Type_NastVystCiz_obj& record, std::int32_t position) {
  record.Record().fill(0);
  std::array<std::uint8_t, kNastVystCizFileRecordLength> raw{};
  try {
    if (!ReadRawRecord(raw, position)) return 3;
  } catch (const base::TCommonException& e) {
    e.Show();
    return 3;
  }
  std::memcpy(record.Record().data(), raw.data(), kNastVystCizNoticeLength);
  record.SetPosition(position);
  // A reused record may still point to the previous employee, so it has to be linked again after
  // each read.
  record.SetLinkedRecord(nullptr);
  return 0;
}

// The record goes out at its full 997 bytes: the notice in the first 627 and zeros in the 370
// after it.
bool TNastVystCizStream::WriteRecord(const Type_NastVystCiz_obj& record) {
  std::array<std::uint8_t, kNastVystCizFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kNastVystCizNoticeLength);
  try {
    return WriteRawRecord(raw, record.Position());
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

TExtObjectListNastVystCiz::TExtObjectListNastVystCiz(int file_kind, std::uint8_t second, std::string folder)
    : file_kind_(file_kind), second_(second), folder_(std::move(folder)) {
  InitSortFunctions();
}

TExtObjectListNastVystCiz::~TExtObjectListNastVystCiz() { CloseFile(); }

std::string TExtObjectListNastVystCiz::Path(const char* name) const { return PeriodFilePath(folder_, name); }

void TExtObjectListNastVystCiz::OpenForRead() {
  CloseFile();
  stream_ = TNastVystCizStream::CreateForRead(GetFileName(), 0);
}

void TExtObjectListNastVystCiz::OpenForWrite() {
  // The old stream is released before the new open. If that open throws, the list is left without
  // a stream, and the next WriteRecord tries again.
  CloseFile();
  stream_ = TNastVystCizStream::CreateForUpdate(GetFileName(), 0);
}

void TExtObjectListNastVystCiz::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListNastVystCiz::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  const NoticeFiles files = NoticeFilesOfKind(file_kind_);
  const std::string edited = Path(files.edited);
  // The name has to be set before OpenForRead, which takes its path from GetFileName. WriteRecord
  // reopens the same name, so changes go back to the file the notices came from.
  SetFileName(std::filesystem::exists(edited) ? edited : Path(files.prepared));
  try {
    OpenForRead();
    const std::int32_t count = stream_->GetRecordCount();
    int index = 0;
    for (std::int32_t n = 0; n < count; ++n) {
      auto r = std::make_unique<Type_NastVystCiz_obj>();
      if (stream_->ReadRecord(*r, n) != 0) continue;
      // The notice keeps n, its place in the file, not its place in the list. If the filter
      // refuses record 0 and takes record 1, list index 0 still writes back to position 1. The
      // index given to the filter counts the records read so far, refused ones included.
      if (!filter || filter(r.get(), index++)) Add(std::move(r));
    }
  } catch (const std::exception&) {
    // A missing or broken file leaves the notices read so far.
    CloseFile();
  }
  // After a complete pass the stream stays open for reading. Loaded is also the answer when the
  // file could not be opened, so an empty list does not tell a missing file from one without
  // records.
  return core::LoadResult::Loaded;
}

bool Type_NastVystCiz_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                                   int occurrence) {
  value = 0;
  text.clear();
  // Translated to 41 and 636, these two codes fall into the range 1-2999 below and are answered by
  // the master record.
  if (code == 12006) code = 41;
  if (code == 12007) code = 636;
  if (code == 12035 || code == 12036) {
    // Without a linked record these two items count as known but empty, while codes 1-2999 return
    // false.
    if (master_ == nullptr) return true;
    text = BirthNumberItemText(code, core::TrimSpaces(master_->ItemTextByCode(2995, 0)));
    return true;
  }
  if (code >= 1 && code <= 2999) return master_ != nullptr && master_->GetItem({}, code, value, text, occurrence);
  // The notice's own items come first; the base class sees only the codes FormItem does not know.
  return FormItem(code, value, text) || records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
}

Type_NastVystCiz_obj* TExtObjectListNastVystCiz::GetItem(int index) const {
  return static_cast<Type_NastVystCiz_obj*>(core::TExtObjectList::RecordAt(index));
}

Type_NastVystCiz_obj* TExtObjectListNastVystCiz::FindByEmployeeId(std::int32_t id) const {
  const int i = IndexOfEmployeeId(id);
  return i < 0 ? nullptr : static_cast<Type_NastVystCiz_obj*>(Items(i));
}

// A linear search from the front: with several notices for one employee the first one wins, and -1
// means none.
int TExtObjectListNastVystCiz::IndexOfEmployeeId(std::int32_t id) const {
  for (int i = 0; i < Count(); ++i)
    if (static_cast<Type_NastVystCiz_obj*>(Items(i))->EmployeeId() == id) return i;
  return -1;
}

bool TExtObjectListNastVystCiz::WriteRecord(const Type_NastVystCiz_obj& record) {
  // A notice that was neither read from a file nor given a position has -1 and cannot be written
  // here.
  if (record.Position() < 0) return false;
  try {
    // Load leaves a read-only stream, so the first write reopens the file for update and later
    // writes reuse that stream.
    if (!stream_ || !stream_->IsWritable()) OpenForWrite();
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  if (!stream_->WriteRecord(record)) return false;
  NoteFileChanged(GetFileName());
  return true;
}

// ---- employee tests ------------------------------------------------------------

bool StartsInNoticePeriod(const ForeignEmployeeFacts& f) {
  const int period = ProcessingPeriod(f);
  const int start = PeriodOf(f.start_date);
  // A start in the current period counts only for a status below 8. Status 10 counts whatever the
  // start date is, and a start in the next period counts for any status. With 3/2026 processed and
  // status 20, 2.3.2026 gives false but 1.4.2026 gives true.
  if (f.status < 8 && start == period) return true;
  if (f.status == 10) return true;
  return start == period + 1;
}

bool EndsInNoticePeriod(const ForeignEmployeeFacts& f) {
  const int period = ProcessingPeriod(f);
  // An employee without an end date gets -1 here, which matches neither period.
  const int end = PeriodOf(f.end_date);
  return end == period || end == period + 1;
}

// The period test comes first, so false can also mean an EU citizen with no start or end in the
// two periods.
bool IsEuNoticeEmployee(const ForeignEmployeeFacts& f) {
  if (!StartsInNoticePeriod(f) && !EndsInNoticePeriod(f)) return false;
  if (f.foreigner_kind == 1) return true;
  if (f.foreigner_kind != 2) return false;
  static constexpr const char* kTreatedAsEu[] = {"NO", "LI", "IS", "CH", "UK", "AU", "JP",
                                                 "CA", "KR", "NZ", "US", "SG", "IL"};
  for (const char* c : kTreatedAsEu)
    if (f.citizenship == c) return true;
  return f.flag_1694 != 0;
}

bool IsNonEuNoticeEmployee(const ForeignEmployeeFacts& f) {
  // Employees outside both periods pass the first test whatever their citizenship, so the result
  // needs a period test beside it, as the candidate functions below add.
  return !IsEuNoticeEmployee(f) && f.foreigner_kind != 0 && f.flag_1694 == 0 && f.byte_19 < 254;
}

bool IsEuStartCandidate(const ForeignEmployeeFacts& f) { return IsEuNoticeEmployee(f) && StartsInNoticePeriod(f); }
bool IsEuEndCandidate(const ForeignEmployeeFacts& f) { return IsEuNoticeEmployee(f) && EndsInNoticePeriod(f); }
bool IsNonEuStartCandidate(const ForeignEmployeeFacts& f) {
  return IsNonEuNoticeEmployee(f) && StartsInNoticePeriod(f);
}
bool IsNonEuEndCandidate(const ForeignEmployeeFacts& f) {
  // Somebody who starts and ends within the notice periods is a start candidate only. The EU pair
  // above has no such exclusion, so there both can be true.
  return IsNonEuNoticeEmployee(f) && !StartsInNoticePeriod(f) && EndsInNoticePeriod(f);
}

bool StartsAndEndsInSamePeriod(const ForeignEmployeeFacts& f) {
  const int start = PeriodOf(f.start_date), end = PeriodOf(f.end_date);
  // Two empty dates both give -1 and would compare equal without the first test.
  return start >= 0 && start == end;
}

// ---- a new notice ----------------------------------------------------------------

int ForeignerStatusClass(const ForeignEmployeeFacts& f) {
  switch (f.foreigner_kind) {
    case 1: return 1;
    case 2: {
      const std::string& c = f.citizenship;
      // Named citizenships are decided before the flag, so IS with the flag set still gives 2.
      // Only the remaining states depend on it: UA gives 6 with the flag and 0 without.
      if (c == "NO" || c == "LI" || c == "IS") return 2;
      if (c == "CH") return 3;
      if (c == "UK") return 4;
      if (f.flag_1694 == 0) return 0;
      return c == "UA" ? 6 : 7;
    }
    default: return 0;
  }
}

int EmploymentFormOf(int relation_kind) {
  switch (relation_kind) {
    case 0: return 1;
    case 1: return 2;
    default: return 0;
  }
}

void FillForeignerNotice(Type_NastVystCiz_obj& notice, int file_kind, int type, const ForeignEmployeeFacts& f,
                         const ForeignNoticeEmployee& employee, const ForeignerNoticeContext& c) {
  // Clearing has to come first: the fields skipped below rely on it, and a reused notice would
  // otherwise keep old values. Position and linked record are not changed.
  notice.Record().fill(0);
  notice.SetEmployeeId(employee.employee_id);
  notice.SetNoticeType(type);
  notice.SetFileKind(file_kind);
  notice.SetRequestId(c.request_id);
  if (employee.birth_number_complete) {
    // Both fields are set, but at least one of them receives an empty text, since the two codes
    // exclude each other.
    notice.SetBirthNumber(BirthNumberItemText(12035, employee.birth_number));
    notice.SetRegistrationNumber(BirthNumberItemText(12036, employee.birth_number));
  }
  notice.SetLabourOfficeBranch(c.labour_office_branch);
  notice.SetEntryDate(f.start_date);
  if (f.end_date.ROK != 0) notice.SetEndDate(f.end_date);
  notice.SetCreationDate(c.today);
  notice.SetPlaceOfWork(c.place_of_work);
  if (file_kind == 3 || file_kind == 4) {
    notice.SetEmploymentForm(EmploymentFormOf(f.byte_19));
    // The file kind itself is stored, so a start notice carries 3 here and an end notice 4.
    notice.SetWayOfEnding(file_kind);
    if (file_kind == 4) notice.SetDateOfEnding(f.end_date);
  } else if (file_kind == 5) {
    notice.SetRequiredEducation(employee.required_education);
    notice.SetForeignerStatus(ForeignerStatusClass(f));
  }
}

}  // namespace pel::payrolldata
