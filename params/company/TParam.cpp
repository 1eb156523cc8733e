/*
 * Keeps the company parameters of one payroll period in memory and answers questions about them.
 * Create opens the file through a stream, checks its length and loads the record; the getters then
 * read items by key or by fixed place, and the setters change only memory until WriteRecord stores
 * the record. The presence tests look into the folders of the start parameters and answer no when
 * there are none. An application context holds one instance: CompanyParams makes it on first use,
 * and SetCompanyParams replaces it and keeps the process-wide period pointer in step.
 */
#include "params/company/TParam.h"

#include "core/statutory/statutory_values.h"

#include <algorithm>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/param_services.h"
#include "params/company/WeeklyHours.h"
#include "base/process/program_files.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/parsocpoold.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

std::string pad2(int n) { return core::IntToStrPadLeft("0", n, 2); }

// The registration form's employer block is the parameter record of a
// notice file (Windows-1250 bytes in memory).
namespace parsocpoold = payrolldata::parsocpoold;
using Block = platform::ConstByteViewOf<core::RecordRange>;

// A text of the block, at most `chars` of its stored characters, trimmed.
template <class F>
std::string block_text(const Block& block, const F& field, std::size_t chars) {
  // The cut is made on the stored bytes, where one byte is one character; after the conversion to
  // UTF-8 the same cut could split an accented letter.
  std::string stored = block.text(field);
  if (stored.size() > chars) stored.resize(chars);
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, stored));
}

// An empty path counts as missing, and so does a path the file system cannot examine: the
// error_code form answers false instead of throwing.
bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

const base::TParamSpust_obj* start_params() { return base::StartParamsOrNull(); }

}  // namespace

TParamFileLengthError::TParamFileLengthError(const std::string& path)
    : base::TCommonException(7, kParamLengthText), path_(path) {}

void TParamFileLengthError::Show() const {
  platform::show_message(kParamLengthCaption, kParamLengthText, 'E');
}

TParam::TParam(std::unique_ptr<TParamStream> stream) : stream_(std::move(stream)) {}

std::unique_ptr<TParam> TParam::Create(const std::string& path) {
  std::string file = path;
  if (file.empty()) file = base::StartParams().GetParamFilePath();
  auto stream = TParamStream::CreateSharedReadWrite(file);
  // A longer file is refused just like a shorter one, and before an object exists, so no caller
  // gets a TParam over a file of another length.
  if (stream->GetFileSize() != kParamFileRecordSize) throw TParamFileLengthError(file);
  std::unique_ptr<TParam> p(new TParam(std::move(stream)));
  (void)p->ReadRecord(false);
  // With an explicit path the object can be made without start parameters; the lock files are then
  // left out.
  if (const base::TParamSpust_obj* sp = start_params()) sp->EnsurePersonnelLockFiles();
  return p;
}

// The error shows its own message here, so a null answer means the user has already been told.
// Exceptions outside the TCommonException family pass on to the caller.
std::unique_ptr<TParam> TParam::Open(const std::string& path) {
  try {
    return Create(path);
  } catch (const base::TCommonException& e) {
    e.Show();
    return nullptr;
  }
}

TParam::~TParam() {
  // Only reports the lock. The owner has to release it first, through WriteRecord with `unlock` or
  // through Unlock.
  if (stream_ && stream_->IsRecordLocked(0)) {
    platform::show_message("Interní chyba",
                           "Interní chyba: Parametry se uvolňují z paměti a přitom jsou zamknuty\r"
                           "Informujte prosím naši firmu",
                           'E');
  }
}

base::TReadLockResult TParam::ReadRecord(bool lock) {
  ParamRecord rec{};
  const base::TReadLockResult r = stream_->ReadRecord(rec, lock);
  // The buffer is taken over whatever the lock result, so a caller that asked for the lock has to
  // test the answer before it changes anything.
  LoadRecordFromBuffer(rec);
  return r;
}

bool TParam::WriteRecord(bool unlock) {
  ParamRecord rec{};
  // The in-memory items are gathered into a fresh buffer, so changes made by several setters go
  // out in one write.
  StoreRecordToBuffer(rec);
  return stream_->WriteRecord(rec, unlock);
}

void TParam::Unlock() { stream_->UnlockAll(); }

bool TParam::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Both outputs are reset first, so a failed lookup does not hand back values left from an
  // earlier one.
  text.clear();
  value = 0;
  return Type_Param_obj::GetItemByKey(key.substr(0, records::kMaxItemKeyChars), text, value);
}

// ---- accessors ------------------------------------------------------------------------

std::string TParam::GetCompanyName() { return ItemText("P001"); }
std::string TParam::GetCompanyId() { return ItemText("P002"); }
std::string TParam::GetOrganisationNumber() { return ItemText("P003"); }
std::uint8_t TParam::GetWageClassificationKind() { return ItemByte("P004"); }
// Kinds 1 to 3 count as a classification; 0 and anything from 4 up do not.
bool TParam::HasWageClassification() {
  const int k = GetWageClassificationKind();
  return k >= 1 && k <= 3;
}
std::string TParam::GetPlantName() { return ItemText("P006"); }
std::uint8_t TParam::GetPlantNumber() { return MemU8(Bytes(), item::P007); }
bool TParam::NamesWithTitles() const { return MemU8(Bytes(), item::P324) != 0; }
std::string TParam::GetStreet() { return ItemText("P011"); }
std::string TParam::GetStreetOrPart() {
  const std::string s = GetStreet();
  return s.empty() ? GetTownPart() : s;
}
std::string TParam::GetHouseNumber() { return ItemText("P046"); }
std::string TParam::GetParamP073() { return ItemText("P073"); }
std::string TParam::GetHouseNumberPair() { return JoinHouseNumbers(GetParamP073(), GetHouseNumber()); }
std::string TParam::GetTownPart() { return ItemText("P908"); }
std::string TParam::GetTown() { return ItemText("P012"); }
std::string TParam::GetTownAndPart() { return JoinTownAndPart(GetTown(), GetTownPart()); }
std::string TParam::GetPostCode() { return ItemText("P013"); }
// An empty item answers the null character, so callers can compare the letter without testing a
// text first.
char TParam::PeriodStateLetter() {
  const std::string state = MemText(Bytes(), item::P020);
  return state.empty() ? '\0' : state[0];
}
std::int32_t TParam::CompanyIdNumber() { return ItemInteger("P002"); }
std::string TParam::CompanyName() { return core::TrimSpaces(GetCompanyName()); }
std::uint8_t TParam::Division() {
  std::string text;
  double value = 0;
  // The range is tested because converting a double outside a byte's range is undefined in C++; a
  // missing item and a value such as 300 both answer 0.
  if (!GetItemByKey("p065", text, value) || value < 0 || value > 255) return 0;
  return static_cast<std::uint8_t>(value);
}

// The period and the plant are read from the record's fixed places: file
// labels and folders are made from them, so they must not depend on the
// item description being at hand (without it they would read 0).
std::uint16_t TParam::GetYear() { return MemU16(Bytes(), item::P015); }
std::uint8_t TParam::GetMonth() { return MemU8(Bytes(), item::P016); }
char TParam::GetBackupDriveLetter() {
  const std::string d = MemText(Bytes(), item::P036);
  return d.empty() ? 'A' : d[0];
}
bool TParam::GetAutoSickLeaveDownload() { return MemU8(Bytes(), item::Q037) != 0; }
// Changes the record in memory only; WriteRecord has to follow before the file holds the new
// setting.
void TParam::SetAutoSickLeaveDownload(bool on) { SetMemU8(Bytes(), item::Q037, on ? 1 : 0); }
double TParam::GetWeeklyWorkingHours() { return WeeklyHoursOfStored(ItemValue("P017")); }
std::uint8_t TParam::GetCustomVariantCode() { return ItemByte("P018"); }
bool TParam::IsParamP019Set() { return ItemValue("P019") != 0; }
std::string TParam::GetStateLetter() { return ItemText("P020"); }
std::uint8_t TParam::GetParamP124() { return ItemByte("P124"); }
std::uint8_t TParam::GetParamP125() { return ItemByte("P125"); }
// Compares with the character '5', that is byte value 53, not with the number 5.
bool TParam::IsParamP125Five() { return GetParamP125() == '5'; }
int TParam::GetTariffTableVersion() {
  const int y = GetYear(), m = GetMonth();
  // Decided by the period of the loaded record and not by today's date, so an older period opened
  // later still gets table version 13.
  return core::statutory::law_in_force(core::statutory::LawChange::kPublicSalaryScales14, y, m) ? 14 : 13;
}
char32_t TParam::GetParamP028() { return ItemChar("P028"); }
std::string TParam::GetTaxId() { return ItemText("P029"); }
std::string TParam::GetPayrollAccountant() { return ItemText("P030"); }
std::string TParam::GetNetworkDriveRoot() {
  const std::string d = ItemText("P045");
  // The item holds the drive without a colon: "F" gives "F:\", while an empty item stays empty and
  // does not become a bare ":\".
  return d.empty() ? std::string{} : d + ":\\";
}
std::string TParam::GetParamP923() {
  // The folder depends on the name of the opened file as well as on the record. It comes as
  // Windows-1250 bytes, hence the conversion before trimming.
  return core::TrimSpaces(
      core::ToUtf8(core::CodeTable::Windows1250, StoredBackupFolder(Record(), stream_->GetFileName())));
}
std::uint8_t TParam::GetParamP048() { return ItemByte("P048"); }
std::string TParam::GetPeriodText() { return ItemText("VP001"); }
core::TYPOBDOBI TParam::GetPeriod() { return core::TYPOBDOBI{GetMonth(), GetYear()}; }
// March 2026 gives "03_2026".
std::string TParam::GetPeriodFileSuffix() { return pad2(GetMonth()) + "_" + core::IntToString(GetYear()); }
core::TYPOBDOBI TParam::GetPreviousPeriod() {
  const core::TYPOBDOBI p = GetPeriod();
  // January 2027 gives 12/2026 and March 2026 gives 2/2026. Month 0 takes the first branch too, so
  // the subtraction cannot wrap round to 255.
  return p.MES <= 1 ? core::TYPOBDOBI{12, static_cast<std::uint16_t>(p.ROK - 1)}
                    : core::TYPOBDOBI{static_cast<std::uint8_t>(p.MES - 1), p.ROK};
}
core::TYPDATUM TParam::GetPeriodFirstDay() { return core::TYPDATUM{1, GetMonth(), GetYear()}; }
bool TParam::IsStateOut() { return ItemValue("VP005") != 0; }
bool TParam::IsVp006Set() { return ItemValue("VP006") != 0; }
bool TParam::IsParamP024Set() { return ItemValue("VP007") != 0; }
bool TParam::IsVp013Set() { return ItemValue("VP013") != 0; }

std::uint8_t TParam::GetOptionTableCode(int index) {
  // The extended form adds 10 to the sort code: sort code 2 gives 2, or 12 when extended.
  // MapOptionTableCode is built on these sums.
  const int code = GetOptionTableSortCode(index) + (GetOptionTableExtension(index) ? 10 : 0);
  // Tested before the narrowing, where 256 would silently become 0.
  if (code > 255) throw core::RangeError("Kód formátu mimo rozsah");
  return static_cast<std::uint8_t>(code);
}

int TParam::MapOptionTableCode(int index) {
  // Only options 1, 4 and 7 have a mapping. The answer 0 means there is none, either for the
  // option or, further down, for a code other than 1, 2, 11 and 12.
  if (index != 1 && index != 4 && index != 7) return 0;
  const int c = GetOptionTableCode(index);
  if (index == 1) {
    const int p124 = GetParamP124();
    // The narrow codes need both the flag off and P124 equal to 15, 20 or 21. With code 11, P124 =
    // 20 and the flag off the result is 15; with the flag on, or with P124 = 10, it is 13.
    const bool wide = GetOptionTableFlag(1) || (p124 != 15 && p124 != 20 && p124 != 21);
    switch (c) {
      case 1: return wide ? 21 : 11;
      case 2: return wide ? 22 : 12;
      case 11: return wide ? 13 : 15;
      case 12: return wide ? 14 : 16;
      default: return 0;
    }
  }
  // Options 4 and 7 translate the same codes differently: code 12 gives 7 here but 4 below, so the
  // two tables cannot be merged.
  if (index == 4) {
    switch (c) {
      case 1: return 1;
      case 2: return 5;
      case 11: return 2;
      case 12: return 7;
      default: return 0;
    }
  }
  switch (c) {
    case 1: return 1;
    case 2: return 2;
    case 11: return 3;
    case 12: return 4;
    default: return 0;
  }
}

// ---- addresses ------------------------------------------------------------------------

std::string TParam::GetAddressStreetLine() {
  return FormatStreetLine(GetTown(), GetTownPart(), GetStreet(), GetHouseNumber(), GetParamP073());
}
std::string TParam::GetAddressTownLine() { return JoinPostcodeAndTown(FormatCompanyPostcode(), GetTown()); }
std::string TParam::GetCompanyAddress() { return GetAddressStreetLine() + ", " + GetAddressTownLine(); }

// ---- record-sheet company data ----------------------------------------------------------

void TParam::SetSheetCompanyName(std::string_view utf8) {
  // Positions count characters, not bytes. A name of 85 characters puts 70 into p050 and 15 into
  // p051; whatever lies past 100 is dropped.
  SetTextOf(item::p050, core::utf8_substr(utf8, 0, 70));
  SetTextOf(item::p051, core::utf8_substr(utf8, 70, 30));
}

void TParam::FillSheetCompanyData() {
  // Fills only what is empty, so values entered for the record sheet survive a second call.
  if (ItemText("p050").empty()) SetTextOf(item::p050, GetCompanyName());
  if (ItemText("p052").empty()) SetTextOf(item::p052, GetTown());
  if (ItemText("p054").empty()) SetTextOf(item::p054, GetHouseNumber());
  // The street alone is put to the user, and only when the parameters have one to offer; the other
  // items are filled without asking.
  if (ItemText("p053").empty() && !GetStreet().empty()) {
    const bool take = platform::ask_yes_no(
        "Vyplnit ulici?",
        "Ulice pro evidenční list je prázdná a v parametrech je vyplněno:\r" + GetStreet() + "\r" +
            "Chcete ulici doplnit?",
        true);
    if (take) SetTextOf(item::p053, GetStreet());
  }
  if (ItemText("p055").empty()) SetTextOf(item::p055, FormatCompanyPostcode());
}

void TParam::EnsureSheetCompanyDataFilled() {
  // P303 marks the filling as done. It is set even when the street was declined, so the question
  // does not come back once the record has been written.
  if (ItemValue("P303") != 0) return;
  FillSheetCompanyData();
  (void)SetItemByKey("P303", "1");
}

void TParam::ApplyRegistrationBlock(std::span<const std::uint8_t> bytes) {
  // Tested before the first item is touched, so a short block leaves the parameters as they were.
  // From here on the items are overwritten, filled or not, unlike in FillSheetCompanyData.
  if (bytes.size() < parsocpoold::kSize) throw std::length_error("registration block shorter than 349 bytes");
  const Block block(bytes);
  const std::string name = block_text(block, parsocpoold::NAZEV_ZAMESTNAVATELE, 100);
  if (core::utf8_length(name) <= 70) {
    SetTextOf(item::p050, name);
    SetTextOf(item::p051, {});
  } else {
    // Split at the last blank within the first 70 characters; a name
    // without one is cut hard at 70.
    int split = 0;
    // `i` is the 1-based position of the character under test, so 0 is free to mean that no blank
    // was found.
    for (int i = 70; i >= 1; --i) {
      if (core::utf8_substr(name, static_cast<std::size_t>(i - 1), 1) == " ") {
        split = i;
        break;
      }
    }
    if (split > 0) {
      // The blank itself goes into neither part: with the blank at position 65, p050 gets
      // characters 1 to 64 and p051 starts at character 66.
      SetTextOf(item::p050, core::utf8_substr(name, 0, static_cast<std::size_t>(split - 1)));
      SetTextOf(item::p051, core::utf8_substr(name, static_cast<std::size_t>(split), 30));
    } else {
      SetTextOf(item::p050, core::utf8_substr(name, 0, 70));
      SetTextOf(item::p051, core::utf8_substr(name, 70, 30));
    }
  }
  SetTextOf(item::p053, core::utf8_substr(block_text(block, parsocpoold::SIDLO_ULICE, 48), 0, 60));
  SetTextOf(item::p054, core::utf8_substr(block_text(block, parsocpoold::SIDLO_CISLO_DOMU, 8), 0, 20));
  SetTextOf(item::p052, core::utf8_substr(block_text(block, parsocpoold::SIDLO_OBEC, 48), 0, 60));
  SetTextOf(item::p055, core::utf8_substr(block_text(block, parsocpoold::SIDLO_PSC, 6), 0, 6));
  const std::uint16_t office = block.u16(parsocpoold::CISLO_OSSZ);
  SetMemU16(Bytes(), item::P059, office);
  // The name follows the number just stored. An office number that is not known clears the name,
  // so that of the previous office does not stay beside it.
  SetTextOf(item::Q025, SocialSecurityOfficeNameByNumber(office).value_or(std::string{}));
  SetTextOf(item::P088, block_text(block, parsocpoold::VARIABILNI_SYMBOL, 10));
  SetTextOf(item::Q023, block_text(block, parsocpoold::SIDLO_STAT, 2));
  SetTextOf(item::Q024, block_text(block, parsocpoold::KOD_233, 2));
}

bool TParam::StoreBlockAndWrite(std::span<const std::uint8_t> block, bool unlock) {
  // The block is applied first, so a write that fails still leaves its values in memory.
  ApplyRegistrationBlock(block);
  return WriteRecord(unlock);
}

// ---- archive names ------------------------------------------------------------------------

std::string PeriodArchiveZipName(TParam& params, bool in_only, bool long_form) {
  // `in_only` forces the IN name even for a period whose state is already out.
  const bool out = params.IsStateOut() && !in_only;
  const std::string mm = pad2(params.GetMonth());
  // For March 2026 the long form gives "202603INan.ZIP" and the short one "MZIN0326.ZIP": year
  // first in the long name, month first in the short one.
  if (long_form) return core::IntToString(params.GetYear()) + mm + (out ? "OUan.ZIP" : "INan.ZIP");
  return std::string(out ? "MZOU" : "MZIN") + mm + pad2(params.GetYear() % 100) + ".ZIP";
}

// ---- presence tests ---------------------------------------------------------------------------

bool TParam::FundsProgramsInstalled() {
  const base::TParamSpust_obj* sp = start_params();
  if (!sp) return false;
  const std::string dir = sp->GetFundsProgramDir();
  std::error_code ec;
  // A missing folder, or a path that is no folder, answers no before the walk starts.
  if (!std::filesystem::is_directory(dir, ec)) return false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string parent = e.path().parent_path().filename().string();
    std::transform(parent.begin(), parent.end(), parent.begin(), [](unsigned char c) { return std::toupper(c); });
    // A program counts only when it lies directly in a folder named EXE, at any depth below the
    // start. Both names had their case levelled above, so "Exe/Start.EXE" matches. The first hit
    // ends the walk.
    if (ext == ".exe" && parent == "EXE") return true;
  }
  return false;
}
bool TParam::HlaspFileExists() { return start_params() && exists(start_params()->GetHlaspCurrentFilePath()); }
bool TParam::PrhFileExists(int n) { return start_params() && exists(start_params()->GetPrhCurrentFilePath(n)); }
bool TParam::ModuleProgramFileExists() {
  return start_params() && base::InstalledProgramExists(start_params()->GetModuleExeDir(17), "Grovix.exe");
}
bool TParam::ModuleFiveProgramExists() {
  return start_params() && base::InstalledProgramExists(start_params()->GetModuleWinDir(5), "Penvik.exe");
}
bool TParam::PzpFileExists() { return start_params() && exists(start_params()->GetPzpFilePathEx()); }
bool TParam::PzpsFileExists() { return start_params() && exists(start_params()->GetPzpsFilePathEx()); }
bool TParam::UpFileExists() { return start_params() && exists(start_params()->GetUpFilePath()); }
bool TParam::AccountingFilesExist() {
  return start_params() && core::FileMaskExists(start_params()->GetPeriodDataDir(0) + "MZ_UCET*.DTA");
}

namespace {
// The first period of the suite's data: no month before it to go back to.
constexpr int kFirstDataPeriod = 2026 * 100 + 1;
// The period whose archived wage lists are last year's already before its
// computation.
constexpr int kFirstPeriodOfArchiveYear = 2027 * 100 + 1;

bool PeriodFolderHoldsData(const base::TParamSpust_obj& start, int month, std::uint8_t state) {
  // Months 0 and 13, which callers reach by stepping from January or December, hold no data here;
  // the test does not cross into another year.
  if (month < 1 || month > 12) return false;
  // The period is changed on a copy, so the start parameters shared by the process keep theirs.
  base::TParamSpust_obj other = start;
  other.SetPeriod(static_cast<std::uint8_t>(month), state);
  return core::FileMaskExists(other.GetPeriodDataDir(0) + "*.DTA");
}
}  // namespace

bool TParam::PeriodDataExists(bool also_in) {
  const base::TParamSpust_obj* sp = start_params();
  if (sp == nullptr) return false;
  if (GetYear() * 100 + GetMonth() == kFirstDataPeriod) return false;
  const int month = sp->GetMonth();
  // Order matters: data in the following month's state 1 folder answers no, even when the previous
  // month has data as well. In March, April is asked first, then February in state 2, and February
  // in state 1 only with `also_in`.
  if (PeriodFolderHoldsData(*sp, month + 1, 1)) return false;
  if (PeriodFolderHoldsData(*sp, month - 1, 2)) return true;
  return also_in && PeriodFolderHoldsData(*sp, month - 1, 1);
}

bool TParam::ArchivePeriodExists() {
  const base::TParamSpust_obj* sp = start_params();
  if (sp == nullptr) return false;
  const int mode = sp->GetRunMode();
  if (mode == static_cast<int>(base::RunMode::PomVypEdit) || mode == static_cast<int>(base::RunMode::AnonymData))
    return false;
  base::TParamSpust_obj january = *sp;
  // January is asked whatever month is open, again on a copy. Without its MZ_MLMPL.DTA the answer
  // is no, whatever the state of the period.
  january.SetPeriod(1, 1);
  std::error_code ec;
  if (!std::filesystem::exists(platform::resolve_path_case(january.GetPeriodDataDir(0) + "MZ_MLMPL.DTA"), ec))
    return false;
  // Outside that first period the state has to be out.
  return GetYear() * 100 + GetMonth() == kFirstPeriodOfArchiveYear || IsStateOut();
}

// ---- the process-wide instance --------------------------------------------------------------------

TParam& CompanyParams(base::AppContext& context) {
  // Made on first use. When Create throws, the context stays empty and the next call tries again.
  if (context.CompanyParamsOrNull() == nullptr) {
    // Made from the file of the context's period, with its start parameters.
    std::unique_ptr<TParam> made;
    {
      // Create finds the file through the current context's start parameters, so the given context
      // is made current just for that call.
      base::ScopedAppContext use(context);
      made = TParam::Create();
    }
    (void)SetCompanyParams(context, std::move(made));
  }
  return *context.CompanyParamsOrNull();
}

std::unique_ptr<TParam> SetCompanyParams(base::AppContext& context, std::unique_ptr<TParam> params) {
  // Kept before release() empties the unique_ptr; the pointer is still needed for the period
  // below.
  TParam* const incoming = params.get();
  base::AppContext::TParamOwner previous = context.ExchangeCompanyParams(
      base::AppContext::TParamOwner(params.release(), [](TParam* p) { delete p; }), incoming);
  // The current context's parameters are the period every layer reads; a
  // test's own period stays until parameters replace it or the ones it
  // replaced go.
  if (&context == &base::CurrentAppContext()) {
    // New parameters of the current context take over the period whatever it pointed to. Taking
    // parameters away clears it only when it pointed to them, so a period set by someone else
    // survives.
    if (incoming != nullptr) {
      base::SetCompanyPeriod(incoming);
    } else if (previous && base::CompanyPeriod() == previous.get()) {
      base::SetCompanyPeriod(nullptr);
    }
  } else if (previous && base::CompanyPeriod() == previous.get()) {
    base::SetCompanyPeriod(incoming);
  }
  // Ownership of the replaced object passes to the caller; ignoring the result destroys it.
  return std::unique_ptr<TParam>(previous.release());
}

TParam& CompanyParams() { return CompanyParams(base::CurrentAppContext()); }
TParam* CompanyParamsOrNull() { return base::CurrentAppContext().CompanyParamsOrNull(); }
std::unique_ptr<TParam> SetCompanyParams(std::unique_ptr<TParam> params) {
  return SetCompanyParams(base::CurrentAppContext(), std::move(params));
}
// The returned owner is dropped at once, so the instance is destroyed here and its destructor
// reports a record that is still locked.
void ResetCompanyParams() { (void)SetCompanyParams(nullptr); }

ParamItemCodes BuildParamItemCodes() {
  ParamItemCodes c;
  for (int m = 1; m <= 12; ++m) {
    // Arrays count from 0 and keys from 1: index 0 holds "PNS01" and index 11 holds "PNS12".
    c.holiday_comp[m - 1] = "PNS" + pad2(m);
    c.first_three_days[m - 1] = "PN3" + pad2(m);
    c.ordered_holiday[m - 1] = "DN_" + pad2(m);
  }
  // Monthly and hourly keys share the prefix without clashing: the monthly ones run from "PMM01"
  // to "PMM04", the hourly ones from "PMM11" to "PMM54", with the row digit first.
  for (int i = 1; i <= 4; ++i) c.monthly_minimum[i - 1] = "PMM" + pad2(i);
  for (int r = 1; r <= 5; ++r) {
    for (int k = 1; k <= 4; ++k) c.hourly_minimum[r - 1][k - 1] = "PMM" + std::to_string(r) + std::to_string(k);
  }
  for (int i = 1; i <= 5; ++i) {
    c.category_abbr[i - 1] = "PKZZ" + std::to_string(i);
    c.category_name[i - 1] = "PKZN" + std::to_string(i);
  }
  return c;
}

}  // namespace pel::params

namespace pel::params {
namespace {
// Registered during static initialisation. The first function clears the instance of the current
// context, the second tells whether it is gone; the constant exists only to run the call.
[[maybe_unused]] const bool kTParamStateRegistered = platform::register_process_state(
    "the company parameters", [] { ResetCompanyParams(); }, [] { return CompanyParamsOrNull() == nullptr; });
}  // namespace
}  // namespace pel::params
