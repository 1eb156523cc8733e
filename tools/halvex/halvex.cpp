/*
 * Runs one stage of the installation, chosen by the length of argument 2: four characters take the
 * year path (version files, secrets, first user), any other length the company commands. RunHalvex
 * first makes sure that argument 1 names env.own_suite_root and from then on hands that root, not
 * the argument, to the stages. A failed stage sets a flag instead of ending the run, and
 * exceptions are caught around each stage, shown to the user and turned into exit code 1.
 */
#include "tools/halvex/halvex.h"

#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "params/users/first_user.h"
#include "params/users/user_admin.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "records/layouts/aktverze.h"
#include "services/backup/archive_settings.h"
#include "tools/halvex/identity.h"
#include "tools/halvex/new_company.h"
#include "tools/halvex/slot_list.h"

namespace fs = std::filesystem;

namespace pel::halvex {

namespace {

// The error_code overload does not throw, so a path that cannot be examined counts as missing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which bytes above 127 would be where char is signed,
  // hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Argument 2 read as a number as the installation passes it; 0 when it is
// not one.
long YearOfArgument(const std::string& text) {
  if (text.empty()) return 0;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    // For "2024" the value runs 2, 20, 202, 2024, while "20a4" has already returned 0 at the
    // letter.
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

std::uint32_t PackedNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar values before
  // packing. The time is local time.
  return PackedDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// The company commands of the installation: N installs new companies, J and
// D rename companies, I changes their company ID and division.
// True when a stage failed.
bool RunCompanyCommand(const std::vector<std::string>& args, const std::string& root,
                       const HalvexEnvironment& env) {
  const bool report_out = args.size() > 3 && Upper(args[3]) == "IN";
  const std::string command = Upper(args[2]);
  // Stays true for a letter that matches no command, so the company check below still runs then.
  bool result = true;
  bool failed = false;
  if (command == "N") {
    NewCompanyDialogs* dialogs = env.new_company_dialogs;
    NewCompanyDialogs host_dialogs;
    result = InstallNewCompanies(root, dialogs ? *dialogs : host_dialogs,
                                 env.today ? env.today() : core::TodayDate(), failed);
  }
  if (command == "J" || command == "D" || command == "I")
    result = ChangeCompanyIdentity(root, command, command == "I", failed);
  // The answer is dropped: a company in state OUT does not change the exit code, and the user
  // learns of it only when report_out is on.
  if (result) (void)CheckCompaniesBeforeComputation(root, report_out);
  return failed;
}

}  // namespace

const std::vector<std::string>& VersionApplications() {
  static const std::vector<std::string> names = {"MZDY",     "DAZUD", "FONDY",  "BANKY", "VEVEVI",
                                                 "SPORITEL", "ZDRAVPOJ", "CNZP", "SUMSES", "SETUP",
                                                 "HALCY",    "ISP",   "PERS"};
  return names;
}

std::uint32_t PackedDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Seconds are kept in steps of two. For 2024-03-15 13:45:30 the time is 26624 + 1440 + 15 =
  // 28079 and the date 22528 + 96 + 15 = 22639. The date fits its 16 bits for the years 1980 to
  // 2107.
  const auto time = static_cast<std::uint32_t>(hour * 2048 + minute * 32 + second / 2);
  const auto date = static_cast<std::uint32_t>((year - 1980) * 512 + month * 32 + day);
  return (date << 16) | (time & 0xFFFFu);
}

bool AppendVersionRecord(const std::string& version_file, const std::string& record_file) {
  std::array<std::uint8_t, kVersionRecordSize> record{};
  {
    // The inner block lets go of the version file before the record file is opened.
    auto in = base::TFixedFileStream::CreateForRead(version_file, 0, kVersionRecordSize);
    if (!in->ReadCurrentRecord(record)) return false;
  }
  const std::uint32_t stamp = PackedNow();
  // Only the copy in memory gets the new stamp; the version file was opened for reading.
  platform::ByteView{std::span<std::uint8_t>(record)}.set(launcher::aktverze::DATUM, stamp);
  std::unique_ptr<base::TFixedFileStream> out;
  if (Exists(record_file))
    out = base::TFixedFileStream::CreateSharedReadWrite(record_file, kVersionRecordSize, false);
  else
    out = base::TFixedFileStream::CreateForUpdate(record_file, 1, kVersionRecordSize);
  const std::int32_t count = out->GetRecordCount();
  // Seeking to the count itself, not to count - 1, puts the write behind the last record, so
  // earlier records stay as they are.
  if (!out->SeekRecord(count)) return false;
  return out->WriteCurrentRecord(record);
}

std::optional<std::string> SuiteRootFromArgument(std::string_view argument) {
  std::string text = Upper(core::TrimSpaces(argument));
  if (text.empty()) return std::nullopt;
  if (text.size() == 1) {
    // "c" becomes "C:\", and "C:\SUITE" gets its closing backslash in the branch below.
    text += ":\\";
  } else if (text.back() != '\\' && text.back() != '/') {
    text += '\\';
  }
  const auto native = platform::try_to_native_path(text);
  if (!native || native->empty()) return std::nullopt;
  std::string folder = *native;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Upper has discarded the letter case of the argument, so on a case-sensitive file system the
  // folder can only be found by ignoring case.
  const auto found = platform::find_existing_case_insensitive(folder);
  std::error_code ec;
  if (!found || !fs::is_directory(*found, ec)) return std::nullopt;
  std::string root = *found;
  if (root.back() != '/') root += '/';
  return root;
}

bool MergeVersionRecords(const std::vector<std::string>& args, const std::string& root) {
  // Another number of arguments, or a year that reads as 0, means there is nothing to merge and
  // counts as success.
  if (args.size() != 3) return true;
  const long year = YearOfArgument(args[2]);
  if (year == 0) return true;
  // The limit is that of the uint16_t cast below, where 65537 would turn into 1. RunHalvex passes
  // only four characters, so from there just a negative year such as "-123" can throw.
  if (year < 0 || year > 65535) throw std::out_of_range("Rok " + args[2] + " je mimo rozsah.");
  const auto sp = base::TParamSpust_obj::CreateForCompanyAndYear(root, root, 0, static_cast<std::uint16_t>(year));
  const std::string exe = sp->GetGlobalExeDir();
  const std::string record_file = exe + "SETLOOM.EXE";
  bool all = true;
  for (const std::string& app : VersionApplications()) {
    const std::string version_file = exe + app + ".DAT";
    if (!Exists(version_file)) continue;
    bool appended = false;
    // An exception counts as a failed append of this one file, so the remaining applications are
    // still merged.
    try {
      appended = AppendVersionRecord(version_file, record_file);
    } catch (const std::exception&) {
      appended = false;
    }
    all = all && appended;
    // The installation delivers the file again with its next version; a
    // record that could not be appended is reported by the result.
    (void)core::RemoveFileForce(version_file);
  }
  return all;
}

// The loop does not stop at the first hit, because each company in state OUT gets its own message.
// With two such companies and report_out on, the user sees three messages: two with names, then
// one summary.
bool CheckCompaniesBeforeComputation(const std::string& root, bool report_out) {
  TExtObjectListParams list(false, root, root);
  (void)list.Load(true);
  bool found_out = false;
  for (int i = 0; i < list.Count(); ++i) {
    SlotEntry* e = list.Item(i);
    if (!e->IsStateOut()) continue;
    found_out = true;
    if (report_out)
      (void)core::InformOk("Chyba", "Firma: " + e->Name() + "\r" + "je ve stavu po výpočtu mezd (OUT).\r" +
                                         "Tato instalace se musí provádět, když jsou všechny firmy ve stavu\r" +
                                         "před výpočtem (IN)");
  }
  if (found_out && report_out)
    (void)core::InformOk("Chyba",
                         "Alespoň jedna firma byla ve stavu po výpočtu mezd.\rV instrukcích píšeme, že všechny "
                         "firmy musí být IN - před výpočtem !\rNastavte všechny firmy před výpočet (IN) a "
                         "spusťte instalaci znovu !!");
  return found_out;
}

int RunHalvex(const std::vector<std::string>& args, const HalvexEnvironment& env) {
  // Past this test args[1] and args[2] exist.
  if (args.size() < 3) return 0;
  // The installation names the suite it installed into; the helper works
  // only on the suite it belongs to, so that no argument can send its
  // writes and deletions anywhere else.
  const auto root = SuiteRootFromArgument(args[1]);
  std::error_code ec;
  // fs::equivalent compares the folders themselves, not their spelling, so two different paths to
  // one folder match. An error during the comparison refuses the run just as a mismatch does.
  if (!root || env.own_suite_root.empty() || !fs::equivalent(*root, env.own_suite_root, ec) || ec) {
    platform::show_message("Chyba",
                           "Složka " + args[1] + " není složkou, do které byl tento program nainstalován.\r" +
                               "Instalační pomocník nic nezměnil.",
                           'E');
    return 2;
  }
  const std::string& suite = env.own_suite_root;
  bool failed = false;
  // Only the length is tested: "abcd" also comes here, merges nothing because its year is 0, and
  // goes on to the secrets and the first user.
  if (args[2].size() == 4) {
    try {
      if (!MergeVersionRecords(args, suite)) failed = true;
    } catch (const std::exception&) {
      core::ShowInfoBox("Nepodařilo zapsat veze...pokračujte v instalaci.", 'W');
      failed = true;
    }
    // A separate try block, so a failed merge does not keep the secrets and the first user from
    // being set up.
    try {
      const auto global = base::TParamSpust_obj::CreateForCompanyWithLockFiles(suite, suite, 0);
      // The installation's own backup passwords and key-file key, never the
      // ones every installation was shipped with.
      if (std::string why; !services::MakeInstallationSecrets(global->GetGlobalWinDir(), &why)) {
        core::ShowInfoBox("Klíče a hesla instalace nelze vytvořit: " + why + "\rPokračujte v instalaci.", 'W');
        failed = true;
      }
      // An update maps the installing account in a users file of an
      // earlier version, which maps nobody and so would let nobody in.
      if (std::string why; Exists(global->GetUserLoginFilePath()) &&
                           !params::MapInstallingAccountInOlderUserFile(*global, &why)) {
        // The installation goes on: the launcher tells the users why they
        // cannot log in until the administrator mends the file.
        core::ShowInfoBox("Uživatele nelze přiřadit účtu počítače (" + why + ")...pokračujte v instalaci.", 'W');
      }
      // Both files must be missing before a first user is created; either one alone shows that
      // users already exist.
      if (!Exists(global->GetUserLoginFilePath()) && !Exists(global->GetGlobalExeDir() + "PSW.PSW")) {
        if (env.create_first_user) {
          if (!env.create_first_user(*global)) failed = true;
        } else {
          params::HostUserDialogs dialogs;
          if (!params::CreateFirstUser(*global, dialogs)) failed = true;
        }
      }
    } catch (const std::exception&) {
      core::ShowInfoBox("Chyba při zadání hesla uživatele...pokračujte v instalaci.", 'W');
      failed = true;
    }
  } else {
    try {
      if (RunCompanyCommand(args, suite, env)) failed = true;
    } catch (const std::exception& e) {
      core::ShowInfoBox(std::string("Úprava firem se nepodařila: ") + e.what() + "\rPokračujte v instalaci.", 'W');
      failed = true;
    }
  }
  // A message alone is not a failure: an account that could not be mapped above leaves the code at
  // 0.
  return failed ? 1 : 0;
}

}  // namespace pel::halvex
