/*
 * Reads, writes, filters, compares and builds the monthly DPP statements. A file holds the form
 * header at position 0 and statements from position 1; the stream moves single records, while the
 * list picks the prepared or the edited file, loads it and reopens it for writing at the first
 * change. The filter decides which employees belong on the form, and BuildDppStatement fills a
 * statement from master facts. The comparison sets those facts and the company's against a stored
 * statement and its header, then leaves flags and message lines in the statement. Periods are
 * compared throughout as a single running month number.
 */
#include "payrolldata/dppstatements/U_VpDpp.h"

#include "master/kmen/Type_Kmen_obj.h"

#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "payrolldata/functions/U_MzFunc.h"
#include "records/builtin/U_Staty.h"
#include "base/files/TCommonException.h"
#include "payrolldata/certificates/certificate_files.h"
#include "core/statutory/statutory_values.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

// Load prefers the edited file when it exists and otherwise takes the prepared one; the destructor
// may turn the second into the first.
constexpr const char* kPrepared = "MZ_neVpDPP.DTA";
constexpr const char* kEdited = "MZ_edVpDPP.DTA";

void Show(const std::string& caption, const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, 'E', platform::MessageStyle::InformForm});
}

void RefuseHeaderWrite() {
  Show("Interní chyba", "Interní chyba: snaha o zápis jmenovky \"VpDpp\" nepovoleným způsobem");
}

// The stream copies records with memcpy using these lengths, so a layout that drifted from them
// would shift or cut fields; the build stops instead.
static_assert(vpdpphl::kSize == kVpDppHeaderLength, "a form header is its layout's length");
static_assert(vpdpp::kSize == kVpDppStatementLength, "a statement is its layout's length");

// A text cut by characters first, as the form shows them.
template <class R, class F>
void WriteText(R& record, const F& f, const std::string& text) {
  // Cutting counts characters, not bytes, so an accented letter that takes two bytes in UTF-8 is
  // not split. The limit is one less than the field's width.
  record.set(f, core::utf8_substr(text, 0, F::kWidth - 1));
}


// Numbers months in one unbroken row, so periods compare correctly across a year's end: 2024/12
// gives 24300 and 2025/1 gives 24301. An empty date gives a very small number, so callers test
// IsEmpty first where that would mislead.
int PeriodOf(int year, int month) { return year * 12 + month; }
int PeriodOf(core::TYPDATUM d) { return PeriodOf(d.ROK, d.MES); }
// The statements exist from the month agreements to perform work are
// registered for sickness insurance.
int FirstStatementPeriod() {
  // The first month comes from the table of law changes, so the filter and BuildDppStatement share
  // one boundary.
  const YearMonth first = law_change_from(LawChange::kAgreementSicknessRegistration);
  return PeriodOf(first.year, first.month);
}
// The year alone decides; a date with a day and month but year 0 counts as empty.
bool IsEmpty(core::TYPDATUM d) { return d.ROK == 0; }

}  // namespace

char DppCodeOrDefault(char c, char default_code) { return c >= 'T' && c <= 'Z' ? c : default_code; }

// Strips blanks and pads with zeros to eight digits: " 123456 " becomes "00123456". An empty text
// and "0" mean no number and stay as they are, and a text of eight or more characters is not cut.
std::string DppCompanyIdText(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  std::string t = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (t.empty() || t == "0" || t.size() >= 8) return t;
  return std::string(8 - t.size(), '0') + t;
}

// ---- header ------------------------------------------------------------------

std::uint16_t Type_VpDppHeader_obj::OfficeCode() const { return rec_.u16(vpdpphl::KODURADU); }
void Type_VpDppHeader_obj::SetOfficeCode(std::uint16_t code) { rec_.set(vpdpphl::KODURADU, code); }
std::string Type_VpDppHeader_obj::CompanyName() const { return rec_.text(vpdpphl::NAZEVFIRMY); }
void Type_VpDppHeader_obj::SetCompanyName(const std::string& text) { WriteText(rec_, vpdpphl::NAZEVFIRMY, text); }
std::int32_t Type_VpDppHeader_obj::CompanyId() const { return rec_.i32(vpdpphl::ICO); }
void Type_VpDppHeader_obj::SetCompanyId(std::int32_t id) { rec_.set(vpdpphl::ICO, id); }
std::string Type_VpDppHeader_obj::VariableSymbol() const { return rec_.text(vpdpphl::VARSYMBOL); }
void Type_VpDppHeader_obj::SetVariableSymbol(const std::string& text) { WriteText(rec_, vpdpphl::VARSYMBOL, text); }

// On an unknown code value and text are left untouched, so a caller can go on to another source
// after false.
bool Type_VpDppHeader_obj::FormItem(int code, double& value, std::string& text) const {
  switch (code) {
    case kVpDppOffice:
      value = OfficeCode();
      text = std::to_string(OfficeCode());
      return true;
    case kVpDppCompanyName:
      value = 0;
      text = CompanyName();
      return true;
    case kVpDppCompanyId:
      value = CompanyId();
      text = DppCompanyIdText(std::to_string(CompanyId()));
      return true;
    case kVpDppVariableSymbol:
      value = 0;
      text = VariableSymbol();
      return true;
    default:
      return false;
  }
}

// ---- statement -----------------------------------------------------------------

std::int32_t Type_VpDpp_obj::EmployeeId() const { return data_.i32(vpdpp::ID_ZAM); }
void Type_VpDpp_obj::SetEmployeeId(std::int32_t id) { data_.set(vpdpp::ID_ZAM, id); }
core::TYPDATUM Type_VpDpp_obj::StartDate() const { return data_.get(vpdpp::DATNASTUPU); }
void Type_VpDpp_obj::SetStartDate(core::TYPDATUM d) { data_.set(vpdpp::DATNASTUPU, d); }
core::TYPDATUM Type_VpDpp_obj::EndDate() const { return data_.get(vpdpp::DATUKONC); }
void Type_VpDpp_obj::SetEndDate(core::TYPDATUM d) { data_.set(vpdpp::DATUKONC, d); }
std::int32_t Type_VpDpp_obj::Income() const { return data_.i32(vpdpp::PRIJEM); }
void Type_VpDpp_obj::SetIncome(std::int32_t income) { data_.set(vpdpp::PRIJEM, income); }
core::TYPDATUM Type_VpDpp_obj::BirthDate() const { return data_.get(vpdpp::DATNAROZ); }
void Type_VpDpp_obj::SetBirthDate(core::TYPDATUM d) { data_.set(vpdpp::DATNAROZ, d); }
std::uint16_t Type_VpDpp_obj::InsurerCode() const { return data_.u16(vpdpp::KODPOJ); }
void Type_VpDpp_obj::SetInsurerCode(std::uint16_t code) { data_.set(vpdpp::KODPOJ, code); }

bool Type_VpDpp_obj::FormItem(int code, double& value, std::string& text) const {
  switch (code) {
    // Either kind of difference gives the same mark; the two flags are kept apart in the
    // statement.
    case kVpDppDiffers: {
      const bool differs = differs_parameters_ || differs_master_;
      value = differs ? 1 : 0;
      text = differs ? "X" : "";
      return true;
    }
    case kVpDppAction:
      value = Action();
      text = std::to_string(Action());
      return true;
    case kVpDppCodeItem:
      value = data_.u8(vpdpp::KODDPP);
      // A zero byte means no code and gives an empty text; building the string from it would yield
      // one invisible NUL character.
      text = data_.u8(vpdpp::KODDPP) ? std::string(1, DppCode()) : std::string();
      return true;
    default:
      return false;
  }
}

// Routes a code to its source: 1 to 2999 to the linked employee, 12199 to that employee's sex, the
// rest to the form's own items and then to the base class. Value and text are cleared first, so a
// code that nobody answers does not show what the caller held before. Employee items are not found
// while no record is linked.
bool Type_VpDpp_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  value = 0;
  text.clear();
  bool found = false;
  if (code >= 1 && code <= 2999) {
    found = master_ != nullptr && master_->GetItem({}, code, value, text, occurrence);
  } else if (code == 12199) {
    if (master_ == nullptr) return false;
    // Any non-zero value of item 10 gives "Z" and zero gives "M"; this is the same item that
    // DppMasterFactsOf reads for the woman flag.
    value = master_->ItemValueByCode(10, 0);
    text = value != 0 ? "Z" : "M";
    found = true;
  } else {
    found = FormItem(code, value, text) || records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
  // Runs whichever branch supplied the text; an empty text passes through unchanged.
  if (code == kVpDppCompanyId) text = DppCompanyIdText(text);
  return found;
}

// ---- stream --------------------------------------------------------------------

std::unique_ptr<TVpDppStream> TVpDppStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TVpDppStream>(path, params::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TVpDppStream> TVpDppStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TVpDppStream>(path, params::TOpenSpec::ForUpdate(mode));
}

// Returns 0 on success and 3 on failure. Position 0 is copied with the header's length, other
// positions with the statement's. An exception of the file layer is shown to the user here and
// does not reach the caller.
int TVpDppStream::ReadRecord(Type_VpDpp_obj& record, std::int32_t position) {
  // Cleared before the read, so a failed read leaves zeros and not the fields of the record held
  // earlier.
  record.Record().fill(0);
  std::array<std::uint8_t, kVpDppFileRecordLength> raw{};
  try {
    if (!ReadRawRecord(raw, position)) return 3;
  } catch (const params::TCommonException& e) {
    e.Show();
    return 3;
  }
  if (position == 0) {
    std::memcpy(record.Record().data(), raw.data(), kVpDppHeaderLength);
  } else {
    // These two bytes are cleared here and again in WriteStatement, so whatever a file holds there
    // neither reaches the record nor is written back.
    raw[160] = raw[161] = 0;
    std::memcpy(record.Record().data(), raw.data(), kVpDppStatementLength);
    // Older files kept the insurer in one byte only.
    if (record.OldInsurerCode() != 0 && record.InsurerCode() == 0) record.SetInsurerCode(record.OldInsurerCode());
  }
  record.SetPosition(position);
  // The link belongs to the employee of the previous contents. The caller has to link the master
  // record again after each read, or the employee items and the comparison have nothing to work
  // on.
  record.SetLinkedRecord(nullptr);
  return 0;
}

// The header is read into a statement's buffer because ReadRecord already handles position 0. On
// failure the caller's buffer is not changed.
int TVpDppStream::ReadHeader(Type_VpDppHeader_obj::Buffer& header) {
  Type_VpDpp_obj r;
  if (ReadRecord(r, 0) != 0) return 3;
  std::memcpy(header.data(), r.Record().data(), kVpDppHeaderLength);
  return 0;
}

bool TVpDppStream::WriteStatement(const Type_VpDpp_obj& record) {
  // Position 0 is the header's place, so a statement that never got a position would overwrite it.
  // The write is refused before the file is touched.
  if (record.Position() == 0) {
    RefuseHeaderWrite();
    return false;
  }
  std::array<std::uint8_t, kVpDppFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kVpDppStatementLength);
  raw[160] = raw[161] = 0;
  try {
    return WriteRawRecord(raw, record.Position());
  } catch (const params::TCommonException& e) {
    e.Show();
    return false;
  }
}

// The counterpart of the refusal in WriteStatement: headers go through here, always to position 0.
// The part of the raw record beyond the header's length is written as zeros.
bool TVpDppStream::WriteHeaderRecord(const Type_VpDppHeader_obj::Buffer& header) {
  std::array<std::uint8_t, kVpDppFileRecordLength> raw{};
  std::memcpy(raw.data(), header.data(), kVpDppHeaderLength);
  try {
    return WriteRawRecord(raw, 0);
  } catch (const params::TCommonException& e) {
    e.Show();
    return false;
  }
}

// ---- list ----------------------------------------------------------------------

TExtObjectListVpDpp::TExtObjectListVpDpp(std::string folder) : folder_(std::move(folder)) { InitSortFunctions(); }

// The stream is closed before the prepared file is handed to MarkDataEdited, so this list no
// longer holds it open at that moment.
TExtObjectListVpDpp::~TExtObjectListVpDpp() {
  header_.reset();
  CloseFile();
  // Only a list read from the prepared file and written since turns it into
  // the edited one; an edited file made meanwhile is never overwritten.
  if (loaded_prepared_ && IsDataEdited() && !std::filesystem::exists(Path(kEdited)))
    (void)MarkDataEdited(Path(kPrepared), Path(kEdited));
}

std::string TExtObjectListVpDpp::Path(const char* name) const { return PeriodFilePath(folder_, name); }

void TExtObjectListVpDpp::OpenForRead() {
  CloseFile();
  stream_ = TVpDppStream::CreateForRead(GetFileName(), 0);
}

// The earlier stream is closed first, so the list does not hold the same file open twice.
void TExtObjectListVpDpp::OpenForWrite() {
  CloseFile();
  stream_ = TVpDppStream::CreateForUpdate(GetFileName(), 0);
}

void TExtObjectListVpDpp::CloseFile() { stream_.reset(); }

// Fills the list from the edited file, or from the prepared one when no edited file exists. A
// filter limits which statements are kept; the header is loaded regardless.
core::LoadResult TExtObjectListVpDpp::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  const std::string edited = Path(kEdited);
  // Remembered for the destructor, which must not treat a list loaded from the edited file as a
  // prepared one.
  loaded_prepared_ = !std::filesystem::exists(edited);
  SetFileName(loaded_prepared_ ? Path(kPrepared) : edited);
  OpenForRead();  // a missing file raises the file layer's exception to the caller
  Type_VpDppHeader_obj::Buffer header{};
  // The count includes the header: with 3 records the loop below reads statements 1 and 2. An
  // empty file keeps the zeroed header.
  const std::int32_t count = stream_->GetRecordCount();
  // A file without its header has no header to read: an empty one.
  if (count > 0) (void)stream_->ReadHeader(header);
  SetHeader(header);
  int index = 0;
  for (std::int32_t n = 1; n < count; ++n) {
    auto r = std::make_unique<Type_VpDpp_obj>();
    // An unreadable record is skipped and the rest still load. List indexes may then differ from
    // file positions, which is why each record carries its own position for writing.
    if (stream_->ReadRecord(*r, n) != 0) continue;
    // The index given to the filter counts the records offered to it, whether it accepts them or
    // not; without a filter it does not move.
    if (!filter || filter(r.get(), index++)) Add(std::move(r));
  }
  return core::LoadResult::Loaded;
}

Type_VpDpp_obj* TExtObjectListVpDpp::GetItem(int index) const {
  return static_cast<Type_VpDpp_obj*>(core::TExtObjectList::RecordAt(index));
}

Type_VpDpp_obj* TExtObjectListVpDpp::FindByEmployeeId(std::int32_t id) const {
  const int i = IndexOfEmployeeId(id);
  return i < 0 ? nullptr : static_cast<Type_VpDpp_obj*>(Items(i));
}

// Zero stands for no employee and finds nothing, even if a stored statement has an id of 0. With
// duplicates the first in list order wins.
int TExtObjectListVpDpp::IndexOfEmployeeId(std::int32_t id) const {
  if (id == 0) return -1;
  for (int i = 0; i < Count(); ++i)
    if (static_cast<Type_VpDpp_obj*>(Items(i))->EmployeeId() == id) return i;
  return -1;
}

void TExtObjectListVpDpp::SetHeader(const Type_VpDppHeader_obj::Buffer& record) {
  auto h = std::make_unique<Type_VpDppHeader_obj>();
  h->SetRecord(record);
  header_ = std::move(h);
}

// Load leaves a read-only stream, so the first write replaces it with a writable one, and later
// writes reuse that. A failure to open is shown here and reported as false.
bool TExtObjectListVpDpp::EnsureWritable() {
  try {
    if (!stream_ || !stream_->IsWritable()) OpenForWrite();
  } catch (const params::TCommonException& e) {
    e.Show();
    return false;
  }
  return true;
}

// The header in memory changes after the file write has succeeded, so a failed save leaves the
// list showing what was there before.
bool TExtObjectListVpDpp::WriteHeader(const Type_VpDppHeader_obj::Buffer& record) {
  if (!EnsureWritable() || !stream_->WriteHeaderRecord(record)) {
    Show("Chyba", "Nepodařilo se uložit jmenovku souboru");
    return false;
  }
  SetHeader(record);
  NoteFileChanged(GetFileName());
  return true;
}

bool TExtObjectListVpDpp::WriteStatement(const Type_VpDpp_obj& record) {
  // Checked before EnsureWritable, so a refused statement does not cause the file to be reopened
  // for writing.
  if (record.Position() == 0) {
    RefuseHeaderWrite();
    return false;
  }
  if (!EnsureWritable() || !stream_->WriteStatement(record)) return false;
  NoteFileChanged(GetFileName());
  return true;
}

// ---- the comparison's message window ----------------------------------------------

core::TProtocolWindowSettings Type_VpDpp_obj::ComparisonWindowSettings() const {
  core::TProtocolWindowSettings settings;
  settings.caption = kDppComparisonCaption;
  settings.show_error_filter = true;
  return settings;
}

// The window is built completely and then replaces the previous one. Any style other than Plain
// becomes a heading line.
void Type_VpDpp_obj::SetComparisonLines(const std::vector<core::TDisplayLine>& lines) {
  auto window = std::make_shared<core::TExtInfotext>();
  for (const core::TDisplayLine& line : lines)
    window->AddLine(line.text, line.style == core::TextStyle::Plain ? core::kLinePlain : core::kLineHeading);
  comparison_ = std::move(window);
}

// Gives 0 without opening a viewer while no comparison has been stored.
int Type_VpDpp_obj::ShowComparison() const {
  return comparison_ ? core::ProtocolViewer().ShowProtocol(*comparison_, ComparisonWindowSettings()) : 0;
}

// ---- filter ----------------------------------------------------------------------

bool IsDppStatementEmployee(const DppEmployeeFacts& f) {
  // From here the tests run from the period to the person, and the first one that fails ends the
  // filter. Facts without an installed period have period 0 and fail at once.
  const int first_period = FirstStatementPeriod();
  const int period = PeriodOf(f.processing_year, f.processing_month);
  if (period < first_period) return false;
  if (f.relation_kind != 2 && f.relation_kind != 22) return false;
  if (f.status == 10) return false;
  if (f.start_date.ROK == f.processing_year && f.start_date.MES > f.processing_month) return false;
  // An agreement that ended before statements existed is left out. The empty date has to be tested
  // first, because its period number would look like a very early end.
  if (!IsEmpty(f.end_date) && PeriodOf(f.end_date) < first_period) return false;
  if (f.status < 8) return true;
  // For these statuses the employee stays on the form with income in the month or an end in that
  // same month. With June processed, an end in May and no income is refused, while the same end
  // with income passes.
  if (f.status >= 20 && f.status <= 27)
    return f.month_income > 0 || (!IsEmpty(f.end_date) && PeriodOf(f.end_date) == period);
  return false;
}

// ---- comparison ------------------------------------------------------------------

namespace {

// Empty dates give an empty text, so two of them compare as equal. The remainders limit the number
// of digits, so the result is ten characters, such as "05.03.2024", and fits the buffer.
std::string DateText(core::TYPDATUM d) {
  if (IsEmpty(d)) return {};
  char b[16];
  std::snprintf(b, sizeof b, "%02u.%02u.%04u", unsigned(d.DEN) % 100u, unsigned(d.MES) % 100u, unsigned(d.ROK) % 10000u);
  return b;
}

// The house's decimal-comma form, whatever the process locale.
std::string AmountText(double v) { return core::FormatRealFixed(0, 2, true, v); }

std::string Trimmed(const std::string& s) {
  // A text of blanks alone is handled apart, since there is no first character to cut from.
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Works in two groups: the company's facts against the header, then the employee's against the
// statement. Nothing in the form's data is corrected; the statement receives just the flags and
// the message lines.
std::vector<core::TDisplayLine> CompareWithMasterAndParameters(Type_VpDpp_obj& statement,
                                                               const Type_VpDppHeader_obj& header,
                                                               const DppCompanyFacts& company,
                                                               const DppMasterFacts& master) {
  using core::TextStyle;
  // These four lines are present even when everything agrees, so a result of exactly four lines
  // means no difference was found.
  std::vector<core::TDisplayLine> lines{{"====", TextStyle::Plain},
                                        {kDppComparisonCaption, TextStyle::Main},
                                        {"====", TextStyle::Plain},
                                        {" ", TextStyle::Plain}};
  bool parameters = false, differs_master = false;
  // Adds four lines for one difference: the title, the source's value, the form's value and a
  // rule.
  auto block = [&](const char* title, const char* source, const std::string& theirs, const std::string& form) {
    lines.push_back({title, TextStyle::Plain});
    lines.push_back({std::string(source) + theirs, TextStyle::Plain});
    lines.push_back({"Formulář - \t" + form, TextStyle::Plain});
    lines.push_back({"-----------", TextStyle::Plain});
  };
  // Reporting and flagging go together, here for the parameters and in the next helper for the
  // master record, so a new check should use one of these two and not call block directly.
  auto param = [&](const char* title, const std::string& theirs, const std::string& form) {
    block(title, "Parametry - \t", theirs, form);
    parameters = true;
  };
  auto kmen = [&](const char* title, const std::string& theirs, const std::string& form) {
    block(title, "Kmen -  \t", theirs, form);
    differs_master = true;
  };

  if (company.office != header.OfficeCode())
    param("OSSZ:", records::SocialSecurityOfficeName(company.office),
          records::SocialSecurityOfficeName(header.OfficeCode()));
  if (company.name != header.CompanyName()) param("FIRMA:", company.name, header.CompanyName());
  if (company.company_id != header.CompanyId())
    param("IČ:", std::to_string(company.company_id), std::to_string(header.CompanyId()));
  if (company.variable_symbol != header.VariableSymbol())
    param("VS:", company.variable_symbol, header.VariableSymbol());

  if (master.surname != statement.Surname()) kmen("PŘÍJMENÍ:", master.surname, statement.Surname());
  if (master.first_name != statement.FirstName()) kmen("JMÉNO:", master.first_name, statement.FirstName());
  if (DateText(master.birth_date) != DateText(statement.BirthDate()))
    kmen("DATUM NAROZENÍ:", DateText(master.birth_date), DateText(statement.BirthDate()));
  // Blanks around the number do not count as a difference, and the trimmed form is also what the
  // message shows.
  if (Trimmed(master.birth_number) != Trimmed(statement.BirthNumber()))
    kmen("RODNÉ ČÍSLO:", Trimmed(master.birth_number), Trimmed(statement.BirthNumber()));
  if (master.woman != statement.IsWoman())
    kmen("POHLAVÍ:", GenderText(master.woman), GenderText(statement.IsWoman()));
  if (master.birth_surname != statement.BirthSurname())
    kmen("RODNÉ PŘÍJMENÍ:", master.birth_surname, statement.BirthSurname());
  // A foreigner without a Czech insurer is filed under 999.
  const bool foreigner_999 = master.foreigner_kind != 0 && (master.insurer == 0 || master.insurer == 99) &&
                             statement.InsurerCode() == 999;
  // The exception matches DppInsurerMarker, which files a foreigner with insurer 0 or 99 under
  // 999. Without it such a statement would be reported as different although it was built by the
  // rule.
  if (master.insurer != statement.InsurerCode() && !foreigner_999)
    kmen("KÓD ZDRAVOTNÍ POJIŠŤOVNY:", std::to_string(master.insurer), std::to_string(statement.InsurerCode()));
  if (master.citizenship != statement.Citizenship())
    kmen("STÁTNÍ OBČANSTVÍ:", master.citizenship, statement.Citizenship());
  if (master.place_of_birth != statement.PlaceOfBirth())
    kmen("MÍSTO NAROZENÍ:", master.place_of_birth, statement.PlaceOfBirth());
  if (DateText(master.start_date) != DateText(statement.StartDate()))
    kmen("DATUM NÁSTUPU DO ZAMĚSTNÁNÍ:", DateText(master.start_date), DateText(statement.StartDate()));
  // An end in a later period is not known to this statement yet.
  core::TYPDATUM master_end = master.end_date;
  // With 2024/7 processed, an end in 2024/9 is treated as empty, just as BuildDppStatement leaves
  // it out; an end in July or earlier is compared.
  if (!IsEmpty(master_end) && PeriodOf(master_end) > PeriodOf(master.processing_year, master.processing_month))
    master_end = {};
  const core::TYPDATUM form_end = statement.EndDate();
  if (IsEmpty(master_end) != IsEmpty(form_end) ||
      (!IsEmpty(master_end) && DateText(master_end) != DateText(form_end)))
    kmen("DATUM SKONČENÍ ZAMĚSTNÁNÍ:", DateText(master_end), DateText(form_end));
  // Anything outside T to Z becomes "_" on both sides, so a missing code and an invalid one count
  // as equal, and the message has a visible character to show.
  const char master_code = DppCodeOrDefault(master.dpp_code, '_');
  const char form_code = DppCodeOrDefault(statement.DppCode(), '_');
  if (master_code != form_code) kmen("KÓD DPP (PRO ČSSZ):", std::string(1, master_code), std::string(1, form_code));
  // Amounts are compared in their printed form with two decimals, so tiny floating-point
  // remainders are not reported.
  if (AmountText(master.month_income) != AmountText(statement.Income()))
    kmen("PŘÍJMY ZÚČTOVANÉ ZAMĚSTNAVATELEM ZAMĚSTNANCI:", AmountText(master.month_income),
         AmountText(statement.Income()));
  // Stored even when both flags are false, which clears the mark left by an earlier comparison.
  statement.SetDifferences(parameters, differs_master);
  statement.SetComparisonLines(lines);
  return lines;
}

// ---- a new statement ----------------------------------------------------------------

std::uint16_t DppInsurerMarker(std::uint16_t insurer, int foreigner_kind) {
  // The order matters: 99 becomes 0 first, so the next test sees it too. A foreigner with 99 ends
  // as 999, anyone else with 99 as 0, and a code such as 111 passes unchanged.
  if (insurer == 99) insurer = 0;
  if (insurer == 0 && foreigner_kind != 0) insurer = 999;
  return insurer;
}

// Fills the statement from master facts or says why it cannot be made. The record is cleared at
// the start, so after a refusal it holds zeros and not its earlier contents.
DppStatementBuild BuildDppStatement(const DppMasterFacts& f, Type_VpDpp_obj& statement, bool& ended_before) {
  const int first_period = FirstStatementPeriod();
  statement.Record().fill(0);
  ended_before = false;
  const int period = PeriodOf(f.processing_year, f.processing_month);
  const bool entered = !IsEmpty(f.start_date) && PeriodOf(f.start_date) == period;
  const bool registered_now = IsEmpty(f.registration_date) || PeriodOf(f.registration_date) == period;
  // Action 2 goes to those who started this month, and in the first statement month also to those
  // who started earlier, provided the registration is empty or falls in this month. Others begin
  // with 1.
  int status = (entered || period == first_period) && registered_now ? 2 : 1;
  const double rounded = std::round(f.month_income);
  // The limits are tested before the cast, because converting a value outside the 32-bit range is
  // undefined. The lowest value is written as a subtraction since its positive counterpart does
  // not fit an int.
  const std::int32_t income =
      rounded >= 2147483647.0 ? 2147483647 : rounded <= -2147483648.0 ? -2147483647 - 1 : static_cast<std::int32_t>(rounded);
  core::TYPDATUM end{};
  if (!IsEmpty(f.end_date)) {
    const int ended = PeriodOf(f.end_date);
    if (ended == period) {
      end = f.end_date;
      // Action 2 wins over 3: someone who started and ended in the same month is still filed with
      // 2, and the end date carries the rest.
      if (status != 2) status = 3;
    } else if (ended < period) {
      // The rounded income decides, so 0.40 counts as none. This refusal comes before the
      // registration test and therefore takes precedence over NotRegistered.
      if (income == 0) return DppStatementBuild::EndedBeforeWithoutIncome;
      end = f.end_date;
      ended_before = true;
    }
  }
  // Without a registration date no statement is made. The flag is reset, so ended_before is true
  // just for a statement that was built.
  if (IsEmpty(f.registration_date)) {
    ended_before = false;
    return DppStatementBuild::NotRegistered;
  }
  // Fields are written from here on, after the last refusal, so the caller never gets a
  // half-filled record.
  statement.SetEmployeeId(f.employee_id);
  const std::string birth_number = Trimmed(f.birth_number);
  statement.SetBirthNumber(f.birth_number_complete ? core::utf8_substr(birth_number, 0, 11) : std::string());
  statement.SetAction(status);
  statement.SetEndDate(end);
  statement.SetIncome(income);
  statement.SetDppCode(f.dpp_code);
  statement.SetBirthDate(f.birth_date);
  statement.SetInsurerCode(DppInsurerMarker(f.insurer, f.foreigner_kind));
  statement.SetSurname(f.surname);
  statement.SetFirstName(f.first_name);
  statement.SetWoman(f.woman);
  statement.SetBirthSurname(f.birth_surname);
  statement.SetCitizenship(f.citizenship);
  statement.SetPlaceOfBirth(core::utf8_substr(f.place_of_birth, 0, 30));
  return DppStatementBuild::Built;
}

}  // namespace pel::payrolldata
