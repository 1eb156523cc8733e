#include "services/backup/PayrollMaintenance.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/ActionJournal.h"
#include "base/start/BankFormats.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using base::StartParams;
using platform::Answer;
using platform::Buttons;

constexpr const char* kNetworkLine =
    "Pokud pracujete na počítačové síti - je stabilní připojení? Jsou práva OK?\r";
constexpr const char* kCheckText = "(init před razizuza ) nelze provést akci";

std::string two(int value) { return core::IntToStrPadLeft("0", value, 2); }

TChooseFolder& chooser() {
  struct TSlot {
    TChooseFolder value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

TPeriodDataChecks& period_checks() {
  struct TSlot {
    TPeriodDataChecks value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

void manipError(const std::string& caption, const std::string& text) {
  platform::show_message(caption, text, 'E');
}
void info(const std::string& text) { platform::show_message("Info", text, 'I'); }

bool is_native(std::string_view folder) { return !folder.empty() && folder.front() == '/'; }

std::string normalised(const std::string& native) {
  std::string n = fs::path(native).lexically_normal().string();
  while (n.size() > 1 && n.back() == '/') n.pop_back();
  return n;
}

bool is_annual_tax_code(int code) { return code == 152 || code == 162 || code == 172; }

std::string id_and_division(std::span<const std::uint8_t> record) {
  return core::IntToStrPadLeft("0", params::MemI32(record, params::item::P002), 10) +
         core::IntToStrPadLeft("0", params::MemU8(record, params::item::Q005), 3);
}

// A text item of the record as UTF-8 (the record holds Windows-1250).
std::string mem_text(std::span<const std::uint8_t> record, params::Item it) {
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, params::MemText(record, it)));
}

std::string yes_no(std::span<const std::uint8_t> record, params::Item it) {
  return params::MemU8(record, it) != 0 ? "A" : "N";
}

// The archiving settings as the question shows them (five lines).
std::string settings_block(std::span<const std::uint8_t> r) {
  return "Záložní adresář: " + mem_text(r, params::item::P923) + "\r" +
         "Na disketu: " + yes_no(r, params::item::P081) + " ; " + "Mechanika: " +
         mem_text(r, params::item::P036) + "\r" + "Na médium: " +
         yes_no(r, params::item::P082) + " ; " + "Cesta: " +
         mem_text(r, params::item::P083) + "\r";
}

bool same_archiving_settings(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  using namespace params;
  if (core::TrimSpaces(MemText(a, item::P923)) != core::TrimSpaces(MemText(b, item::P923))) return false;
  const bool diskette = MemU8(a, item::P081) != 0;
  if (diskette != (MemU8(b, item::P081) != 0)) return false;
  if (diskette && MemText(a, item::P036) != MemText(b, item::P036)) return false;
  const bool medium = MemU8(a, item::P082) != 0;
  if (medium != (MemU8(b, item::P082) != 0)) return false;
  if (medium && core::TrimSpaces(MemText(a, item::P083)) != core::TrimSpaces(MemText(b, item::P083)))
    return false;
  return true;
}

// The start-up check of the data files against the master comes first: it
// creates the files a newly opened month does not have yet (the monthly
// items of a month are never carried over), so the checks after it hold
// for a month just opened as for one worked in. The year-change
// restructure is allowed only where the old data asked for it.
bool builtin_period_checks(params::TParam& p) {
  const bool allow = p.GetMonth() == 1 && p.GetYear() == 2018 && !p.IsStateOut();
  return payrolldata::CheckDataFilesAgainstMaster(allow, false) && payrolldata::CheckMasterFileLength() &&
         payrolldata::CheckMonthlyItemsMatchMaster() && payrolldata::CheckScheduleFileSize() &&
         payrolldata::CheckWageListFileSize();
}

}  // namespace

TManipState& ManipState() { return base::CurrentAppContext().LayerState<TManipState>(); }

// ---- archive names ------------------------------------------------------------------------

TArchivePeriod RestoreArchivePeriod(int code, int month, int year) {
  switch (code) {
    case 133:
    case 143:
    case 153:
      // The month before January is December of the previous year, whose
      // OUT archive carries that year in its name.
      if (month <= 1) return {12, year - 1, true};
      return {month - 1, year, true};
    case 102: case 103: case 104: case 112: case 113: case 114: case 122: case 123: case 124:
      return {month, year, false};
    case 108: case 118: case 128:
      return {12, year - 1, true};
    default:
      return {month, year, true};
  }
}

std::string RestoreArchiveName(int code, int month, int year) {
  static constexpr int kMonthCodes[] = {102, 103, 104, 105, 107, 108, 112, 113, 114, 115,
                                        117, 118, 122, 123, 124, 125, 127, 128, 133, 143,
                                        153, 163, 164, 173, 174, 183, 184};
  bool known = false;
  for (int c : kMonthCodes) known = known || c == code;
  if (!known) return {};
  const TArchivePeriod p = RestoreArchivePeriod(code, month, year);
  return std::string(p.out ? "MZOU" : "MZIN") + two(p.month) + two(((p.year % 100) + 100) % 100) + ".ZIP";
}

std::string SafeCopyArchiveName(int month, bool in_state) {
  return "SAFE_" + two(month) + (in_state ? "IN" : "OU") + core::TodayText("RRRRMMDD") + ".ZIP";
}

// ---- the backup folder ------------------------------------------------------------------

std::string BackupFolderLabel(bool medium, bool by_caller) {
  if (medium) return by_caller ? "[Jiné médium, externí adresář]" : "[Archivace jiné médium]";
  return by_caller ? "[\"Externí\" záložní adresář]" : "[Archivace disk]";
}

TChooseFolder SetChooseFolder(TChooseFolder c) {
  TChooseFolder previous = std::move(chooser());
  chooser() = std::move(c);
  return previous;
}

bool OsetriUpravVratZalozniDisk(std::string& folder, bool medium, bool by_caller) {
  const std::string label = BackupFolderLabel(medium, by_caller);
  folder = core::TrimSpaces(folder);
  if (folder.empty()) {
    manipError("Chyba", "Nevyplněn údaj " + label);
    return false;
  }
  try {
    if (!is_native(folder)) {
      if (core::utf8_length(folder) == 1) folder += ":";
      const bool network = folder.rfind("\\\\", 0) == 0;
      if (!network && (folder.size() < 2 || folder[1] != ':')) {
        manipError("Chyba", "Chybně vyplněn údaj " + label + " " + folder);
        return false;
      }
      if (folder.back() != '\\') folder += "\\";
      // A drive must be there; a medium may still have to be attached.
      while (!network && folder.size() >= 2 && folder[1] == ':') {
        const std::string drive = folder.substr(0, 3);
        std::error_code ec;
        const std::optional<std::string> root = platform::try_to_native_path(drive);
        if (root && fs::is_directory(*root, ec)) break;
        if (!medium) {
          manipError("Chyba", "Neexistuje disk z údaje " + label + " " + drive);
          return false;
        }
        const Answer a = platform::ask(
            "Vložit jiné médium?",
            "Disk: " + drive + " neexistuje. Pokud se jedná\r"
                "o USB disk či jiné médium, které je zapotřebí připojit, či vložit,\r"
                "učiňte tak a po připojení zvolte [Ano].\r"
                "Pokud chcete mimořádně vybrat jiný disk(adresář) zvolte [Ne].\r"
                "Pokud chcete akci zrušit zvolte [Storno]",
            'Q', Buttons::YesNoCancel, Answer::No);
        if (a == Answer::Yes) continue;
        if (a != Answer::No) return false;
        std::string chosen;
        if (chooser() && chooser()("Výběr adresáře", "Vyberte disk, adresář (archivace)", folder, chosen) &&
            !chosen.empty()) {
          folder = chosen;
          if (is_native(folder)) break;
          if (folder.back() != '\\') folder += "\\";
        }
      }
    }
    std::string native = is_native(folder) ? folder : platform::to_native_path(folder);
    if (native.empty()) {
      manipError("Chyba", "Neexistuje disk z údaje " + label + " " + folder);
      return false;
    }
    native = core::FolderPath(native);
    std::error_code ec;
    const bool exists = fs::is_directory(native, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      manipError("Neočekávaná chyba", "Nelze zkontrolovat Adresář " + label + " " + folder + "\r" +
                                     kNetworkLine + "interně:[DirectoryExists]");
      return false;
    }
    if (!exists) {
      fs::create_directories(native, ec);
      if (ec || !fs::is_directory(native)) {
        manipError("Chyba", "Adresář " + label + " " + folder + " nelze vytvořit");
        return false;
      }
    }
    // Backups written into the payroll data themselves would be replaced
    // by the next restore they are meant for.
    const auto& sp = StartParams();
    const std::string own = normalised(native);
    bool own_data = false;
    for (const std::string& f : {sp.GetModuleArchiveDir(0), sp.GetArchiveDir(), sp.GetModuleDataDir(0)})
      own_data = own_data || (!f.empty() && own == normalised(f));
    if (own_data) {
      manipError("Chyba", "Adresář " + label + " " + folder + " nelze použít jako záložní disk\r" +
                         "Použijte - zadejte prosím jiný");
      return false;
    }
    folder = native;
    return true;
  } catch (const std::exception&) {
    manipError("Neočekávaná chyba", "Nelze zkontrolovat Adresář " + label + " " + folder + "\r" +
                                   kNetworkLine + "interně:[OsetriUpravVratZalozniDisk]");
    return false;
  }
}

bool RemoveFolderQuietly(const std::string& folder) {
  try {
    if (folder.empty()) return false;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return fs::remove(folder, ec) && !ec;
    fs::remove_all(folder, ec);  // never follows links below the folder
    return !ec;
  } catch (...) {
    return false;
  }
}

// ---- the period check -------------------------------------------------------------------

TPeriodDataChecks SetPeriodDataChecks(TPeriodDataChecks checks) {
  TPeriodDataChecks previous = std::move(period_checks());
  period_checks() = std::move(checks);
  return previous;
}

bool CheckPeriodDataIntegrity(std::string_view caller_text) {
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(StartParams().GetParamFilePath());
    if (!p || !p->IsRecordComplete()) return false;
    return period_checks() ? period_checks()() : builtin_period_checks(*p);
  } catch (const std::exception&) {
    manipError("Chyba", "Interní chyba: " + std::string(caller_text) + "\r" + "kontaktujte naši firmu");
    return false;
  }
}

// ---- the restore's journal ----------------------------------------------------------------

namespace {

// The restore's own work folder below the user's temporary folder: what a
// stopped restore unpacked and backed up lies there and nowhere else.
std::string restore_work_folder(base::TParamSpust_obj& sp) {
  return sp.GetTempDir() + "OBNOVA" + sp.GetCompanyNumberText() + "/";
}

bool present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The journal of the replace, written once its backup is complete: the
// files it backed up with their copies, and the files it will write that
// are not there now.
bool write_replace_journal(const std::string& path, const std::string& work, const std::string& base,
                           const core::TSafeCopyLists& lists) {
  base::TActionJournal journal;
  journal.Set("action", "restore");
  journal.Set("phase", "replacing");
  journal.Set("work", work);
  std::set<std::string> old_files;
  for (const auto& [file, copy] : core::SafeCopyBackedUpFiles(base, lists)) {
    journal.Add("old", file + "|" + copy);
    old_files.insert(file);
  }
  for (const std::string& target : core::SafeCopyTargets(lists))
    if (!old_files.contains(target) && !present(target)) journal.Add("new", target);
  if (base::WriteActionJournal(path, journal)) return true;
  manipError("Chyba", "Nelze zapsat deník obnovy, obnova nebude provedena.\rZkontrolujte prosím přístup k adresáři: " +
                     path);
  return false;
}

// The commit also records what the steps after it need, so that the next
// start can finish them when the restore was stopped among them.
bool mark_restore_committed(const std::string& path, base::TParamSpust_obj& sp, int code,
                            std::span<const std::uint8_t> params_before, bool keep_settings) {
  std::optional<base::TActionJournal> journal = base::ReadActionJournal(path);
  if (!journal || !journal->IsWhole()) return false;
  journal->Set("phase", "committed");
  journal->Set("code", std::to_string(code));
  journal->Set("data", sp.GetPeriodDataDir(0));
  journal->Set("main_data", sp.GetPayrollDataDir(true));
  journal->Set("params", sp.GetParamFilePath());
  journal->Set("keep", keep_settings ? "1" : "0");
  journal->Set("before", base::HexText(params_before.data(), params_before.size()));
  return base::WriteActionJournal(path, *journal);
}

bool apply_param_fixups(const std::string& param_path, int code, std::span<const std::uint8_t> params_before,
                        bool keep_settings);

// The steps after the commit, each one such that doing it again does no
// harm: the files the restored period must not keep go, the sick-leave file
// moves to the main data folder, the company record gets its fix-ups.
bool finish_committed_restore(const base::TActionJournal& journal) {
  const std::string data = journal.Get("data");
  const std::string main_data = journal.Get("main_data");
  const int code = journal.GetInt("code", 0);
  if (data.empty() || code == 0) return true;  // a journal of an older version: nothing recorded
  for (const char* name : {"MZ_EdUcPol.DTA", "MZ_EdUcPolMzp.DTA", "MZ_UcPohPred.DTA", "MZ_JMHZ.DTA"})
    if (core::FileMaskExists(data + name)) (void)core::RemoveFileForce(data + name);
  if (!is_annual_tax_code(code) && core::FileMaskExists(data + "MZ_DPN.DTA") &&
      !core::MoveFileChecked(data, "MZ_DPN.DTA", main_data, "MZ_DPN.DTA", 2, false)) {
    platform::show_message("Upozornění",
                           "Nešlo přesunout soubor eNeschopenky do hlavního \\MZDY\\DTA, najdete je jej v "
                           "aktuální měsíční složce \\MZDY\\DTA\rKontaktujte prosím naši firmu",
                           'W');
  }
  if (is_annual_tax_code(code)) return true;
  const std::vector<std::uint8_t> before = base::HexBytes(journal.Get("before"));
  if (before.empty() || !apply_param_fixups(journal.Get("params"), code, before, journal.Get("keep") == "1")) {
    manipError("Chyba", "Po obnově dat nelze upravit parametry firmy: " + journal.Get("params") +
                       "\rÚprava se zkusí znovu při příštím spuštění.");
    return false;
  }
  return true;
}

}  // namespace

bool RecoverInterruptedRestore(base::TParamSpust_obj& sp) {
  const std::string path = RestoreJournalPath(sp);
  base::RemoveLeftoverCopies(path);
  if (const std::optional<base::TActionJournal> journal = base::ReadActionJournal(path)) {
    // Without its whole journal neither undoing nor finishing is safe: the
    // period, the backup of its old files and the work folder stay.
    if (!journal->IsWhole()) return base::ReportUnusableJournal(path, *journal);
    for (const std::string& file : journal->All("new")) base::RemoveLeftoverCopies(file);
    for (const std::string& line : journal->All("old")) base::RemoveLeftoverCopies(line.substr(0, line.find('|')));
    if (journal->Get("phase") == "committed") {
      // Stopped after the commit: the restored period stands, and what the
      // restore still had to do is done now; a move of the sick-leave file
      // stopped part way left its copy beside the main data folder's file.
      if (const std::string main_data = journal->Get("main_data"); !main_data.empty())
        base::RemoveLeftoverCopies(main_data + "MZ_DPN.DTA");
      if (!finish_committed_restore(*journal)) return false;
    } else {
      // Stopped during the replace: the files it wrote go, the backed-up
      // ones come back, so the period stands as before the restore.
      for (const std::string& file : journal->All("new")) {
        std::error_code ec;
        if (present(file) && !fs::remove(file, ec)) {
          manipError("Kritická chyba", "Přerušenou obnovu dat nelze vrátit, nelze smazat: " + file +
                                      "\rZáloha původních souborů zůstala v adresáři: " + journal->Get("work"));
          return false;
        }
      }
      for (const std::string& line : journal->All("old")) {
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        const fs::path file(line.substr(0, bar)), copy(line.substr(bar + 1));
        if (!present(copy.string())) continue;
        if (!core::CopyFileChecked(copy.parent_path().string() + "/", copy.filename().string(),
                                   file.parent_path().string() + "/", file.filename().string(), 2, true)) {
          manipError("Kritická chyba", "Přerušenou obnovu dat nelze vrátit, nelze zkopírovat do: " + file.string() +
                                      "\rZáloha původních souborů zůstala v adresáři: " + journal->Get("work"));
          return false;
        }
      }
      info("Obnova dat byla přerušena, data zůstala v předchozím stavu");
    }
    const std::string work = journal->Get("work");
    if (!work.empty()) (void)RemoveFolderQuietly(work);
    if (!base::RemoveActionJournal(path)) return false;
  }
  // Work folders of a restore stopped before its replace began.
  const std::string work = restore_work_folder(sp);
  if (present(work)) (void)RemoveFolderQuietly(work);
  return true;
}

// ---- full restore -----------------------------------------------------------------------

TRestoreLists BuildRestoreLists(int code) {
  const auto& sp = StartParams();
  TRestoreLists l;
  const auto add = [](std::string& list, const std::string& line) {
    if (!list.empty()) list += "\r";
    list += line;
  };
  if (is_annual_tax_code(code)) {
    const std::string mask = sp.GetTaxReconciliationDir() + "RZ" + two((base::kProcessingYear - 1) % 100) + "*.DTA";
    l.delete_list = mask;
    l.replace_list = mask;
    return l;
  }
  add(l.delete_list, sp.GetPeriodSesDir() + "MZ*.SES");
  add(l.delete_list, sp.GetModuleSesDir(3) + "*.*");
  add(l.delete_list, sp.GetModuleDataDir(3) + "*.*");
  add(l.delete_list, sp.GetModuleDataDir(5) + "*.*");
  const std::string tab = sp.GetPeriodTabDir(true);
  for (const char* m : {"mz*.tab", "MZ_EdUcPol.DTA", "MZ_EdUcPolMzp.DTA", "MZ_UcPohPred.DTA", "MZ_JMHZ.DTA"})
    add(l.replace_list, tab + m);
  const std::string data = sp.GetPeriodDataDir(0);
  for (const char* m : {"mz*.dta", "hmz*.dta", "*.dat"}) add(l.replace_list, data + m);
  const std::string bank = sp.GetBankTabDir();
  const std::string funds = sp.GetFundsTabDir();
  for (const char* m : {"PRIJNOVA.TAB", "PRIJEMCI.TAB", "PRIKAZCI.TAB"}) add(l.by_date_list, bank + m);
  add(l.by_date_list, funds + "FONDY.TAB");
  add(l.by_date_list, bank + "BANKY.TAB");
  for (int f = 1; f <= 31; ++f) add(l.by_date_list, bank + base::BankFormatParamFileName(f));
  add(l.by_date_list, funds + "*_NF.TAB");
  add(l.by_date_list, funds + "AXZ*.TAB");
  return l;
}

bool RestorePeriod(const TManipBar& bar, int code, std::span<const std::uint8_t> params_before,
                   bool& keep_settings) {
  keep_settings = false;
  const auto step = [&](std::string_view text, int position) {
    if (bar) bar(text, position);
  };
  auto& sp = StartParams();
  // What a stopped restore left is undone (or finished) first.
  if (!RecoverInterruptedRestore(sp)) return false;
  const std::string base = restore_work_folder(sp);
  const std::string journal = RestoreJournalPath(sp);
  std::string unzip;
  core::TSafeCopyLists lists;
  bool replaced = false;
  bool keep_work = false;
  const auto drop_work = [&]() {
    if (keep_work) return;
    (void)base::RemoveActionJournal(journal);
    (void)RemoveFolderQuietly(base);
  };
  struct DropWork {
    const std::function<void()> drop;
    ~DropWork() { drop(); }
  } drop_at_end{drop_work};

  // Puts the old period back; true when every file is back.
  const auto undo = [&]() {
    replaced = false;
    if (!core::UndoZipRestore(base, unzip, lists)) {
      // The backup of the old files stays, and the journal with it: the
      // next start tries again.
      keep_work = true;
      return false;
    }
    info("Vše se podařilo obnovit do původního stavu");
    return true;
  };

  try {
    step("Sestavení seznamu souborů pro obnovu dat", 10);
    const TRestoreLists l = BuildRestoreLists(code);
    step("Dekomprimace souborů pro obnovu dat", 11);
    const std::string archive = ManipState().BackupFolder + ManipState().ArchiveName;
    std::error_code ec;
    fs::create_directories(base, ec);
    const auto keep_journal = [&](const std::string& at, const core::TSafeCopyLists& replace) {
      return write_replace_journal(journal, base, at, replace);
    };
    if (!core::RestoreFromZipSafely(archive, l.delete_list, l.replace_list, l.by_date_list, base, unzip,
                                    lists, GetArchiveSettings().period_password, keep_journal))
      return false;
    replaced = true;

    if (!is_annual_tax_code(code) && !core::FileMaskExists(sp.GetParamFilePath())) {
      manipError("Chyba",
            "V souboru, ze kterého se obnovovalo chybí soubor parametrů.\r"
            "Po odkliknutí se pokusíme vrátit vše do původního stavu");
      step("Obnova souborů do původního stavu při chybě v obnově dat", 12);
      (void)undo();
      return false;
    }

    if (!is_annual_tax_code(code)) {
      std::unique_ptr<params::TParam> restored = params::TParam::Open(sp.GetParamFilePath());
      if (!restored) {
        step("Obnova souborů do původního stavu", 13);
        (void)undo();
        return false;
      }
      const std::span<const std::uint8_t> now = restored->Record();
      if (id_and_division(params_before) != id_and_division(now)) {
        const std::string text =
            "IČ a divize firmy, kterou obnovujete se neshodují.\rPůvodní firma: " +
            core::IntToString(params::MemI32(params_before, params::item::P002)) + "; " +
            core::IntToString(params::MemU8(params_before, params::item::Q005)) + "\r" + "Firma z obnovy: " +
            core::IntToString(params::MemI32(now, params::item::P002)) + "; " +
            core::IntToString(params::MemU8(now, params::item::Q005)) + "\r" +
            "Opravdu chcete původní firmu nahradit firmou z obnovy?";
        if (platform::ask("Varování", text, 'W', Buttons::YesNo, Answer::No) != Answer::Yes) {
          restored.reset();
          step("Obnova souborů do původního stavu", 13);
          (void)undo();
          return false;
        }
      }
      static constexpr int kSettingsCodes[] = {102, 105, 112, 115, 122, 125};
      bool asks = false;
      for (int c : kSettingsCodes) asks = asks || c == code;
      if (asks && !same_archiving_settings(params_before, now)) {
        std::string first = settings_block(params_before);
        first = core::utf8_substr(first, 0, 255);
        const std::string text = "Nastavení archivací se liší\r===== Původní data =====\r" + first +
                                 "===== Data z obnovy =====\r" + settings_block(now) +
                                 "===== Chcete ponechat původní nastavení archivací? =====";
        keep_settings =
            platform::ask("Které parametry nastavit?", text, 'Q', Buttons::YesNo, Answer::Yes) == Answer::Yes;
      }
    }

    if (!is_annual_tax_code(code)) {
      step("Kontrola data během obnovy souborů", 14);
      if (!CheckPeriodDataIntegrity(kCheckText)) {
        step("Obnova souborů do původního stavu", 15);
        (void)undo();
        return false;
      }
    }

    step("Úklid pracovních souborů po obnově", 16);
    // The commit: from here on a stopped restore is finished, not undone.
    if (!mark_restore_committed(journal, sp, code, params_before, keep_settings)) {
      manipError("Chyba", "Nelze zapsat deník obnovy: " + journal);
      step("Obnova souborů do původního stavu", 15);
      (void)undo();
      return false;
    }
    replaced = false;
    (void)core::FinishZipRestore(base, unzip, lists);
  } catch (const std::exception&) {
    // Whatever stopped the run, the user gets the period as it was before,
    // never half of each.
    if (replaced) {
      (void)undo();
    }
    manipError("Chyba", "Obnova nebyla dokončena, data zůstala v předchozím stavu");
    return false;
  }

  // Committed: from here on the restored period stands. The journal stays
  // until the steps after the commit are done, so a stop among them is
  // finished at the next start.
  bool shown = true;
  try {
    step("Obnova souborů - závěr", 17);
  } catch (const std::exception&) {
    // Only the progress failed: the steps after the commit are made all the same.
    shown = false;
  }
  const std::optional<base::TActionJournal> committed = base::ReadActionJournal(journal);
  if (!committed || !committed->IsWhole() || !finish_committed_restore(*committed)) {
    // The journal stays for the next start; the work folder is not needed.
    keep_work = true;
    (void)RemoveFolderQuietly(base);
    return false;
  }
  if (!shown) return false;
  info("Obnova v pořádku provedena");
  return true;
}

namespace {

bool apply_param_fixups(const std::string& param_path, int code, std::span<const std::uint8_t> params_before,
                        bool keep_settings) {
  const bool out_code = code == 105 || code == 115 || code == 125;
  const bool in_code = code == 102 || code == 112 || code == 122;
  if (!out_code && !(in_code && keep_settings)) return true;
  std::unique_ptr<params::TParam> p = params::TParam::Open(param_path);
  if (!p) return false;
  if (p->ReadRecord(true) != base::TReadLockResult::Read) return false;
  std::span<std::uint8_t> r = p->RecordBuffer();
  using namespace params;
  if (out_code) SetMemI32(r, item::P024, 0);
  if (keep_settings) {
    for (Item it : {item::P923, item::P036, item::P083, item::P081, item::P082})
      std::copy_n(params_before.begin() + it.offset, it.size, r.begin() + it.offset);
  }
  const std::uint8_t variant = MemU8(r, item::P018);
  if (variant == 40 || variant == 57) SetMemU8(r, item::P317, 0);
  return p->WriteRecord(true);
}

}  // namespace

// ---- safety copy ------------------------------------------------------------------------

bool BackupSafeCopy() {
  const auto& sp = StartParams();
  std::string list;
  const auto add = [&](const std::string& mask) {
    if (!core::FileMaskExists(mask)) return;
    if (!list.empty()) list += "\r";
    list += mask;
  };
  const std::string data = sp.GetPeriodDataDir(0);
  const std::string tab = sp.GetPeriodTabDir(false);
  const std::string ses = sp.GetPeriodSesDir();
  add(data + "*.dta");
  add(data + "*.dat");
  add(tab + "*.tab");
  add(tab + "*.dta");
  add(ses + "*.ses");
  add(ses + "*.txt");
  if (list.empty()) return true;
  const TManipState& st = ManipState();
  return core::ArchiveFilesWithOverwriteCheck(st.BackupFolder, st.ArchiveName, list, 2, "");
}

}  // namespace pel::services
