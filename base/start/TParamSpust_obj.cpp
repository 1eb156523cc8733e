// The start code, the roots, the temporary folder, the file-creation delay and
// the lock files put in place at start.  Folder and file paths live in
// TParamSpust_folders.cpp and TParamSpust_paths.cpp.
#include "base/start/TParamSpust_obj.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <system_error>

#include "core/files/file_utils.h"
#include "base/start/StartSettings.h"
#include "base/start/start_util.h"
#include "platform/drives/drives.h"
#include "platform/files/private_folder.h"
#include "platform/files/shared_file.h"

namespace fs = std::filesystem;

namespace pel::base {
using namespace detail;

// The codes are also folder names: StateSubDir joins them into the paths. The empty text for any
// other number tells it to leave the part out.
std::string ProcessingStateCode(int state) {
  switch (state) {
    case 1: return "IN";
    case 2: return "OUT";
    case 3: return "IPE";
    default: return {};
  }
}

namespace {

// A start-code number checked against the width of its field.
long long Checked(const char* field, long long value, long long max) {
  // Must run before the value is narrowed to its field: company 256 cast to eight bits would
  // become company 0 and open somebody else's folders.
  if (value < 0 || value > max)
    throw StartCodeRangeError("Chyba rozsahu (Range check error): " + std::string(field) + " = " + Dec(value) +
                              " v parametrech spuštění");
  return value;
}

// A field that must be wholly a number: a start code whose user, month or
// state is garbled ("C001@5xz") would otherwise run as somebody else or in
// another period.
long long Whole(const char* field, std::string_view text, long long max) {
  // Used for user, month and state. The less critical fields go through Checked directly and
  // accept whatever value ValInt returns.
  const ValResult r = ValInt(text);
  if (r.error)
    throw StartCodeRangeError("Chybný údaj v parametrech spuštění: " + std::string(field) + " = \"" +
                              std::string(text) + "\"");
  return Checked(field, r.value, max);
}

// The installation's drive letter, or the network mark "\" the console's
// period code carries; any other first character ("@25V...") would shift
// every field after it.
bool IsDriveMark(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\\';
}

// The characters from a 0-based position, as many as there are.
std::string_view Part(std::string_view s, std::size_t pos, std::size_t count) {
  // substr throws when the position lies behind the end. A start code may be cut short, so a
  // missing field must come out as empty text instead.
  if (pos >= s.size()) return {};
  return s.substr(pos, count);
}

}  // namespace

TParamSpust_obj::TParamSpust_obj() = default;
TParamSpust_obj::~TParamSpust_obj() = default;

std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateFromCommandLine() {
  // The first element is the program's own name, so the start code is the second. A missing
  // argument is parsed as an empty code, which leaves the numbers at 0 and the roots at the global
  // ones.
  const auto& args = CommandLine();
  return CreateFromArgument(args.size() > 1 ? std::string_view(args[1]) : std::string_view());
}

// Besides reading the code, this puts the lock files in place, which writes to the data folders.
// Use CreateFromCommandLine where the parameters are just to be read.
std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateForStart() {
  auto p = CreateFromCommandLine();
  p->EnsurePayrollLockFiles();
  return p;
}

// Parsing must come first: InitTempDir names the folder by the user number and its fallback needs
// ProgramRoot_.
std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateFromArgument(std::string_view start_code) {
  auto p = std::make_unique<TParamSpust_obj>();
  p->ParseStartArgument(start_code);
  p->InitTempDir();
  return p;
}

std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateForCompany(const std::string& program_root,
                                                                   const std::string& data_root,
                                                                   std::uint8_t company) {
  return CreateForCompanyAndYear(program_root, data_root, company, kProcessingYear);
}

// Builds the object from given roots, without a start code, so no period or user is set here. The
// roots get their closing slash now because all folder getters join names straight behind them; an
// empty root stays empty.
std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateForCompanyAndYear(const std::string& program_root,
                                                                          const std::string& data_root,
                                                                          std::uint8_t company,
                                                                          std::uint16_t year) {
  auto p = std::make_unique<TParamSpust_obj>();
  // The start letter is the first character of the program root. With an empty root there is none,
  // and GetDriveLetter would throw.
  p->StartLetter_ = program_root.substr(0, 1);
  p->CompanyNumber_ = company;
  p->ProcessingYear_ = year;
  p->ProgramRoot_ = program_root.empty() ? program_root : EnsureSlash(program_root);
  p->DataRoot_ = data_root.empty() ? data_root : EnsureSlash(data_root);
  p->InitTempDir();
  return p;
}

std::unique_ptr<TParamSpust_obj> TParamSpust_obj::CreateForCompanyWithLockFiles(const std::string& program_root,
                                                                                const std::string& data_root,
                                                                                std::uint8_t company) {
  auto p = CreateForCompany(program_root, data_root, company);
  p->EnsurePayrollLockFiles();
  return p;
}

// Reads fields at fixed places behind their marks. "C007@012*05203" gives drive C, company 7, user
// 12, month 5, state 2, run mode 0 and kind 3; "#" with five digits may carry the rights, and a
// data root may follow. The widths must match BuildStartArgument, which writes the same form.
void TParamSpust_obj::ParseStartArgument(std::string_view text) {
  if (!text.empty() && !IsDriveMark(text[0]))
    throw StartCodeRangeError("Chybný údaj v parametrech spuštění: písmeno disku = \"" +
                              std::string(Part(text, 0, 1)) + "\"");
  StartLetter_ = std::string(Part(text, 0, 1));

  const auto at = text.find('@');
  // "C@012" carries no company and means company 0. Otherwise three characters are read; if they
  // are no number the company is 0 too, while a number above 255 is refused.
  if (at == 1) {
    CompanyNumber_ = 0;
  } else {
    ValResult company = ValInt(Part(text, 1, 3));
    if (company.error) company.value = 0;
    CompanyNumber_ = static_cast<std::uint8_t>(Checked("firma", company.value, 255));
  }

  UserNumber_ = 0;
  if (at != std::string_view::npos)
    UserNumber_ = static_cast<std::uint8_t>(Whole("uživatel", Part(text, at + 1, 3), 255));

  TaskRights_ = 0;
  if (const auto hash = text.find('#'); hash != std::string_view::npos)
    TaskRights_ = static_cast<std::uint16_t>(Checked("práva", ValInt(Part(text, hash + 1, 5)).value, 65535));

  // The period fields are cleared first, so a code without "*" leaves month and state at 0 and
  // HasPeriod_ false.
  HasPeriod_ = false;
  Month_ = State_ = RunMode_ = KindDigit_ = 0;
  if (const auto star = text.find('*'); star != std::string_view::npos) {
    HasPeriod_ = true;
    Month_ = static_cast<std::uint8_t>(Whole("měsíc", Part(text, star + 1, 2), 255));
    State_ = static_cast<std::uint8_t>(Whole("stav", Part(text, star + 3, 1), 255));
    // Run mode and kind are read leniently, unlike month and state before them, so a code that
    // ends after the state is not refused for their sake.
    RunMode_ = static_cast<std::uint8_t>(Checked("režim", ValInt(Part(text, star + 4, 1)).value, 255));
    KindDigit_ = static_cast<std::uint8_t>(Checked("druh", ValInt(Part(text, star + 5, 1)).value, 255));
  }

  Reserved_ = 0;
  MenuContext_ = 0;
  ProcessingYear_ = kProcessingYear;
  // Both roots start from the global ones. The call after them replaces DataRoot_ alone, and does
  // nothing when the argument names no path.
  ProgramRoot_ = GlobalRoots().program_root;
  DataRoot_ = GlobalRoots().data_root;
  (void)SetDataRootFromArgument(text);
}

// Finds the data root behind the start code and takes it over. True also covers an argument
// without a path; false means that the path was refused or does not exist, and the user has been
// told.
bool TParamSpust_obj::SetDataRootFromArgument(std::string_view argument) {
  std::string t;
  for (char c : argument)
    if (c != '"') t += c;

  std::size_t start = std::string::npos;
  const auto dbl = t.find("\\\\");
  if (dbl == std::string::npos) {
    auto p = t.find('\\');
    if (p == std::string::npos) return true;
    if (p == 0) {
      p = t.find('\\', 1);
      if (p == std::string::npos) return true;
    }
    // The marking backslash itself is not part of the path.
    start = p + 1;
  } else if (dbl == 0) {
    std::size_t third = std::string::npos;
    int seen = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] == '\\' && ++seen == 3) {
        third = i;
        break;
      }
    if (third == std::string::npos) return true;
    const auto fourth = t.find('\\', third + 1);
    start = (fourth == third + 1) ? third : third + 1;
  } else {
    // A double backslash further on opens a network path, which needs both characters, so no
    // separate mark comes before it.
    start = dbl;
  }
  const std::string given = t.substr(start);

  // The argument comes from outside: it may name any folder of the machine,
  // but only a whole absolute one, never a relative or ".." walk.
  const auto native = platform::try_to_native_path(given);
  // A refused path leaves DataRoot_ as it was, that is, at the global data root when called from
  // ParseStartArgument.
  if (!native || !platform::is_clean_absolute_path(*native)) {
    ShowMessage("Interní chyba", "V parametrech je nastaveno spouštění dat v jiném umístění,\r"
                                 "ale tuto cestu nelze použít (neznámý disk, relativní cesta nebo \"..\"):\r" +
                                     given + "\rData budeme hledat u programových modulů.");
    return false;
  }
  // DataRoot_ is set before the folder is looked for, so after the second message it holds the
  // given path, not the earlier one.
  DataRoot_ = EnsureSlash(*native);
  if (!FolderExists(DataRoot_)) {
    ShowMessage("Interní chyba",
                "V parametrech je nastaveno spouštění dat v jiném umístění,\rnež jsou programové moduly, ale tato "
                "cesta neexistuje:\r" +
                    DataRoot_);
    return false;
  }
  return true;
}

// The counterpart of SetDataRootFromArgument. The quotes hold a path with spaces together and are
// dropped on reading. A path such as /data/ gets a backslash in front as its mark; a network path
// already opens with two and gets none. Equal roots need no argument.
std::string TParamSpust_obj::QuotedDataRootArgument() const {
  if (DataRoot_ == ProgramRoot_) return {};
  const bool network = DataRoot_.size() >= 2 && DataRoot_[0] == '\\' && DataRoot_[1] == '\\';
  return "\"" + std::string(network ? "" : "\\") + DataRoot_ + "\"";
}

// Makes a second object by changing one digit of the start code and parsing it again: with mode 3,
// "*05203" becomes "*05233". The mode must be a single digit. Without a month or state the code
// has no "*" part and the result is null, which the caller must check.
std::unique_ptr<TParamSpust_obj> TParamSpust_obj::WithRunMode(int mode) const {
  std::string code = BuildStartArgument();
  const std::size_t star = code.find('*');
  if (star == std::string::npos || star + 4 >= code.size()) return nullptr;
  code[star + 4] = static_cast<char>('0' + mode);
  return CreateFromArgument(code);
}

// Writes the code that ParseStartArgument reads, with the numbers padded to the widths expected
// there. Rights of 0 are left out, and so is a period lacking month or state, along with its mode
// and kind. The year is not in the code, so an object made from it starts with kProcessingYear.
std::string TParamSpust_obj::BuildStartArgument() const {
  std::string s = StartLetter_.substr(0, 1);
  s += Pad0(CompanyNumber_, 3) + "@" + Pad0(UserNumber_, 3);
  if (TaskRights_ != 0) s += "#" + Pad0(TaskRights_, 5);
  if (Month_ != 0 && State_ != 0)
    s += "*" + Pad0(Month_, 2) + Dec(State_) + Dec(RunMode_) + Dec(KindDigit_);
  return s + QuotedDataRootArgument();
}

void TParamSpust_obj::InitTempDir() {
  TempDir_.clear();
  // The error code keeps a missing temporary folder from throwing, so the start goes on with the
  // fallback.
  std::error_code ec;
  const fs::path system_temp = fs::temp_directory_path(ec);
  if (!ec && !system_temp.empty()) {
    // The system's temporary folder is every account's: another one could
    // make KOVRA there first and read or swap the work files. The folders
    // lie in a private folder of this account (0700, checked), each one
    // made here or checked to be ours.
    std::optional<fs::path> folder = platform::private_user_folder(system_temp, "kovra-temp");
    // Each level is made only if the one above succeeded; one failure leaves the optional empty
    // and leads to the fallback at the end.
    if (folder) folder = platform::private_subfolder(*folder, "KOVRA", ::geteuid());
    if (folder) folder = platform::private_subfolder(*folder, Pad0(UserNumber_, 3), ::geteuid());
    if (folder) {
      TempDir_ = EnsureSlash(folder->string());
      return;
    }
  }
  TempDir_ = GetFallbackTempDir();
}

// Not const, because it may fill TempDir_ on first use; later calls return the same folder.
std::string TParamSpust_obj::GetTempDir() {
  if (TempDir_.empty()) InitTempDir();
  return TempDir_;
}

// The default is set before the file is looked at, so it stays in force when Sleep.txt is missing
// or its first line is no number.
void TParamSpust_obj::ReadSleepDelay(int default_delay) const {
  SetFileCreationDelay(default_delay);
  const std::string wanted = GetSuiteProgramDir() + "Sleep.txt";
  const auto found = platform::find_existing_case_insensitive(wanted);
  if (!found) return;
  std::ifstream in(*found, std::ios::binary);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  // The value -1 marks "no number read", so a line that really holds -1 gets the same message. Of
  // the rest, 20 is used as it is, 5000 is cut to 1500 and -5 becomes 0.
  long long value = -1;
  if (!line.empty()) {
    const ValResult r = ValInt(line);
    if (!r.error) value = r.value;
  }
  if (value == -1) {
    ShowMessage("Chyba", "V souboru: " + wanted + " není na prvním řádku číslo.\r" +
                             "Konzultujte prosím s naší firmou.");
    return;
  }
  if (value > 1500) {
    ShowMessage("Chyba", "V souboru: " + wanted + " je nezvykle vysoká hodnota: " + Dec(value) + "\r" +
                             "Omezíme ji na " + "1500" + ", přesto bude program pracovat pomalu\r" +
                             "Konzultujte prosím s naší firmou.");
    value = 1500;
  }
  // The file layer cannot wait a negative time: other negative numbers mean no wait.
  SetFileCreationDelay(value < 0 ? 0 : static_cast<int>(value));
}

// The marker file switches the correction off and its absence switches it on, so the setting is
// written in both cases.
bool TParamSpust_obj::ApplyNoFileServerMarker() const {
  const bool marker = PathExists(ProgramRoot_ + "KOVRA/NMFSV.dta");
  SetMetafileScalingCorrection(!marker);
  return marker;
}

// Takes the values unchecked and leaves HasPeriod_, run mode and kind alone. Paths are joined anew
// on each call, so they follow at once.
void TParamSpust_obj::SetPeriod(std::uint8_t month, std::uint8_t state) {
  Month_ = month;
  State_ = state;
}

// Also switches the folder layout when the new year crosses a limit such as 2010, since the
// getters compare ProcessingYear_ on each call.
void TParamSpust_obj::SetYear(std::uint16_t year) { ProcessingYear_ = year; }

// Kind 3 and user 12 give "3012", so the same user has another tag in each kind.
std::string TParamSpust_obj::UserFolderTag() const { return Dec(KindDigit_) + Pad0(UserNumber_, 3); }

char TParamSpust_obj::GetDriveLetter() const {
  if (StartLetter_.empty()) throw StartCodeRangeError("Chyba rozsahu (Range check error): písmeno disku chybí");
  return StartLetter_[0];
}

std::string TParamSpust_obj::GetCompanyNumberText() const { return Pad0(CompanyNumber_, 3); }

// Padding to four digits makes sure that the last two can be cut out: 2024 gives "24".
std::string TParamSpust_obj::GetYearText(bool last_two_digits) const {
  const std::string y = Pad0(ProcessingYear_, 4);
  return last_two_digits ? y.substr(2, 2) : y;
}

// The letter P needs both the caller's wish and state IPE; in IN and OUT the answer is M either
// way.
char TParamSpust_obj::GetLockKindLetter(bool asked) const { return (asked && State_ == 3) ? 'P' : 'M'; }

// Mode 3 counts as normal here although it has its own ANN folder. Any kind other than 0 does not.
bool TParamSpust_obj::IsNormalRunMode() const { return RunMode_ != 1 && RunMode_ != 2 && KindDigit_ == 0; }

// Company 7 is "07" up to 2010 and "007" from 2011.
std::string TParamSpust_obj::GetLockCompanySuffix() const {
  return Pad0(CompanyNumber_, ProcessingYear_ > 2010 ? 3 : 2);
}

// --- lock files and default files put in place ---------------------------------

void TParamSpust_obj::CopyLockFile(const std::string& name, const std::string& target_dir) const {
  // An empty folder means that there is no place for this file, as when a getter has no path to
  // give; it is not an error.
  if (target_dir.empty()) return;
  // An existing lock file is left alone, so a repeated start changes nothing.
  if (PathExists(target_dir + name)) return;
  const auto source = platform::find_existing_case_insensitive(GetGlobalWinDir() + name);
  // The core copy creates the target folders and puts the file in place under
  // a temporary name, so a failed copy never leaves a half-written lock file.
  const bool copied = source && core::CopyFileChecked(fs::path(*source).parent_path().string(),
                                                      fs::path(*source).filename().string(), target_dir, name,
                                                      /*overwrite_mode=*/0, /*report=*/false);
  // One message covers both a file missing among the programs and a failed copy, which is why the
  // core copy is told not to report.
  if (!copied)
    ShowMessage("Chyba", "Na disku chybí soubor a nelze zkopírovat: " + name + "\r" + "Kontaktujte naši firmu");
}

namespace {
// Copies a shipped file when it is missing at the target; false when the copy
// failed (the core copy has told the user why).
bool CopyIfMissing(const std::string& source_dir, const std::string& name, const std::string& target_dir) {
  // A file already there is kept, with whatever the company has changed in it, and counts as
  // success.
  if (PathExists(target_dir + name)) return true;
  const auto source = platform::find_existing_case_insensitive(source_dir + name);
  if (!source) return false;
  return core::CopyFileChecked(fs::path(*source).parent_path().string(), fs::path(*source).filename().string(),
                               target_dir, name, /*overwrite_mode=*/0, /*report=*/true);
}
}  // namespace

void TParamSpust_obj::EnsureParamLockFile() const {
  const std::string dir = GetPeriodDataDir(0);
  // The folder is tested first because the copy would create it, and a period folder must not
  // appear merely because this check ran.
  if (FolderExists(dir)) CopyLockFile("MZ_PARAM.LCK", dir);
}

// The files go where their data lie: the period, the archive, the payroll data, the log and the
// common GLOBAL folder. The period and run mode must therefore be set before the call.
void TParamSpust_obj::EnsurePayrollLockFiles() const {
  EnsureParamLockFile();
  const std::string period = GetPeriodDataDir(0);
  CopyLockFile("MZ_KMEN.LCK", period);
  CopyLockFile("MZ_KMARC.LCK", GetArchiveDir());
  CopyLockFile("MZ_ROZPD.LCK", period);
  CopyLockFile("MZ_MESP.LCK", period);
  // True follows the run mode, so mode 3 gets lock files of its own in ANN.
  CopyLockFile("MZ_DPN.LCK", GetPayrollDataDir(true));
  CopyLockFile("MZ_DPN25.LCK", GetPayrollDataDir(true));
  CopyLockFile("GDPRLOG.LCK", GetLogDir(true, 0));
  CopyLockFile("ZUQ.LCK", GetDataGlobalDir());
  CopyLockFile("MZ_ZMKMA.LCK", period);
}

// Uses the personnel folders of the current run mode for data and tables; the archive is the same
// in all modes.
void TParamSpust_obj::EnsurePersonnelLockFiles() const {
  std::error_code ec;
  const std::string data = GetModuleDataDir(2);
  (void)platform::create_data_folders(data);
  CopyLockFile("WP_KMEN.LCK", data);
  CopyLockFile("WP_KMARC.LCK", GetPersonnelArchiveDir());
  const std::string tables = GetModuleTabDir(2, false);
  fs::create_directories(tables, ec);
  static constexpr const char* kPersonnelTables[] = {
      "xWP_NAROD.TAB", "WP_PRACO.TAB", "WP_JAZYK.TAB", "WP_SKOLY.TAB", "WP_KURZY.TAB", "WP_JAZST.TAB",
      "WP_LEKPR.TAB",  "WP_FIRMY.TAB", "xWP_UZINF.TAB", "xWP_JMHZGui.TAB", "xWP_JMHZGui2.TAB",
      "xWP_JMHZGui3.TAB"};
  // The outer test skips tables that were not shipped, so their absence causes no message.
  for (const char* name : kPersonnelTables)
    if (PathExists(GetGlobalWinDir() + name)) (void)CopyIfMissing(GetGlobalWinDir(), name, tables);
}

void TParamSpust_obj::EnsureDefaultCompanyFiles() const {
  (void)CopyIfMissing(GetGlobalTabDir(), "MZ_NAZMZ.DTA", GetModuleDataDir(0));
  // For module 0 this is the table folder of the current month, so the period must be set. It is
  // created before the tables are copied into it.
  const std::string tables = GetModuleTabDir(0, false);
  (void)platform::create_data_folders(tables);
  for (const char* name : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB", "MZ_PREV.TAB", "MZ_UCET5.TAB",
                           "MZ_ODVOD.TAB", "MZ_EFUNC.TAB"})
    (void)CopyIfMissing(GetGlobalTabDir(), name, tables);
}

// --- free helpers ------------------------------------------------------------------

std::int64_t FileAgeOf(const std::string& path) {
  // The result is the time of the last write in seconds since 1970, so a larger number means a
  // newer file. A missing or unreadable file gives -1, which must be tested before comparing.
  const auto found = platform::find_existing_case_insensitive(path);
  if (!found) return -1;
  std::error_code ec;
  const auto t = fs::last_write_time(*found, ec);
  if (ec) return -1;
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

bool FileReallyExists(const std::string& path, bool /*count_busy*/) {
  // On this platform a file held open by another process is still listed, so
  // the busy case needs no special search.
  const auto found = platform::find_existing_case_insensitive(path);
  std::error_code ec;
  // A folder of that name does not count as a file, and an error while asking is not thrown.
  return found && fs::exists(*found, ec) && !fs::is_directory(*found, ec);
}

}  // namespace pel::base
