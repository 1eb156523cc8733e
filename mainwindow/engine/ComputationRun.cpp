#include "mainwindow/engine/ComputationRun.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/EmployeeSelection.h"
#include "mainwindow/engine/InstructionProtocol.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/PeriodLogEvent.h"
#include "mainwindow/engine/RegistryCopy.h"
#include "mainwindow/engine/PeriodStates.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "base/process/program_files.h"
#include "base/sessions/session_locks.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "records/logs/company_log.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr const char* kConsole = "Gorvax.EXE";
constexpr const char* kContact = "Kontaktuje prosím naši firmu";
constexpr const char* kOutNotDeleted =
    "Nelze smazat adresáře v OUT\rInformujte naši firmu, nelze zaručit správnou funkci programu";
constexpr const char* kParamFileFault =
    "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní chyba\rkontaktujte naši firmu";
constexpr std::uint8_t kComputationLogEvent = 2;
constexpr std::uint8_t kReturnLogEvent = 5;
constexpr std::int32_t kInstructionReport = 3202;
// The errors of the attendance data transfer.
constexpr std::int32_t kAttendanceErrorsReport = 3359;

bool is_first_run_kind(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string zero_padded(int value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

// A folder list for SmazAdresar (one folder a line).
std::string folder_list(std::initializer_list<std::string> folders) {
  std::string list;
  for (const std::string& f : folders) {
    if (f.empty()) continue;
    if (!list.empty()) list += '\r';
    list += f;
  }
  return list;
}

bool folder_has_files(const std::string& folder) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

bool delete_folders(const std::string& list) {
  bool safe = false;
  return core::SmazAdresar(list, false, safe, "");
}

// Changes the parameter record of the current period under its lock.
template <typename Change>
bool change_params(Change change) {
  params::ResetCompanyParams();
  std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
  if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) return false;
  change(p->RecordBuffer());
  return p->WriteRecord(true);
}

// The completion flag the console leaves in the parameter file; -1 when the
// file cannot be read.
int completion_flag() {
  params::ResetCompanyParams();
  std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
  if (!p) return -1;
  return params::MemU8(p->Record(), params::item::RunW);
}

bool reset_completion_flag() {
  return change_params([](std::span<std::uint8_t> r) { params::SetMemU8(r, params::item::RunW, 0); });
}

std::int16_t computing_user_rights() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr ? user->Rights() : std::int16_t{0};
}

bool empty_out_data_folder(const std::string& folder, bool report) {
  if (!fs::exists(folder)) return true;
  if (core::RemoveFilesByMaskBlankMsg(folder, "*.*", false, false)) return true;
  if (!report) return true;
  core::InformOk("Chyba", "V adresáři již existovaly soubory, které se nepodařilo smazat.\rVýpočet nebude proveden, "
                          "informujte naši firmu.\rAdresář: " + folder);
  return false;
}

}  // namespace

std::string ConsoleComputationCode(const base::TParamSpust_obj& sp) {
  return sp.GetDriveLetterText().substr(0, 1) + sp.GetCompanyNumberText() + zero_padded(sp.GetMonth(), 2) + "2" +
         std::to_string(sp.GetRunMode()) + sp.UserFolderTag();
}

bool ConsoleActionSucceeded(const base::RunProgramResult& result) {
  if (result.outcome == base::RunProgramOutcome::Exited && result.code == 0) return true;
  if (result.outcome == base::RunProgramOutcome::Exited && result.code == kConsoleReportedExit) return false;
  // A program that never ran, was killed or was lost from sight reports
  // nothing itself; its code (0 after a lost wait included) is no success.
  core::InformOk("Chyba", "Chyba č.: " + std::to_string(result.code));
  return false;
}

bool CheckMonthlyBatchesPosted(const base::TParamSpust_obj& sp) {
  static constexpr std::pair<const char*, const char*> kBatches[] = {
      {"MZ_MESPO.DTA", "Není přihrána dávka Odchylek do měsíčního souboru\rPřihrejte dávku (nebo zrušte) v nabídce "
                       "1.2.3."},
      {"MZ_MESPE.DTA", "Není přihrána dávka \"oddeponovaných\" srážek do měsíčního souboru\rPřihrejte dávku (nebo "
                       "zrušte) v nabídce 1.2.7."},
      {"MZ_MESPS.DTA", "Není přihrána dávka Srážek do měsíčního souboru\rPřihrejte dávku (nebo zrušte) v nabídce "
                       "1.2.2."},
      {"MZ_MESPM.DTA", "Není přihrána dávka Mzdových položek do měsíčního souboru\rPřihrejte dávku v nabídce (nebo "
                       "zrušte) 1.2.1."},
      {"MZ_MESPP.DTA", "Není přihrána dávka Mzdových položek pokladnou do měsíčního souboru\rPřihrejte dávku v "
                       "nabídce (nebo zrušte) 1.2.4."},
  };
  const std::string data = sp.GetPeriodDataDir(0);
  for (const auto& [file, message] : kBatches) {
    if (!RegularFileExists(data + file)) continue;
    core::InformOk("Chyba", message);
    return false;
  }
  return true;
}

bool DiscardComputationOutput(base::TParamSpust_obj& sp) {
  params::ResetCompanyParams();
  const std::uint8_t month = sp.GetMonth();
  sp.SetPeriod(month, kPeriodOut);
  const bool deleted = delete_folders(folder_list({sp.GetPeriodDataDir(0), sp.GetPeriodSesDir(), sp.GetAccountingDir()}));
  sp.SetPeriod(month, kPeriodIn);
  if (!deleted) core::InformOk("Kritická chyba", kOutNotDeleted);
  return deleted;
}

std::uint8_t PrepareOutFolders(const base::TParamSpust_obj& current, const base::TParamSpust_obj& target) {
  const int kind = current.GetKindDigit();
  const std::string data = target.GetPeriodDataDir(0);
  if (!is_first_run_kind(kind)) {
    if (core::FolderHasOtherFiles(data, ".LCK")) {
      if (RegularFileExists(data + "MZ_PARAM.DTA") && RegularFileExists(data + "MZ_KMEN.DTA")) {
        core::InformOk("Interní chyba", "V adresáři již existují důležité soubory.\rVýpočet nebude proveden, "
                                        "informujte naši firmu.\rAdresář: " + data);
        return 2;
      }
      if (!empty_out_data_folder(data, true)) return 2;
    } else {
      (void)empty_out_data_folder(data, false);
    }
    std::error_code ec;
    fs::create_directories(data, ec);
    if (!CopyRegisteredFilesToWorkFolder(current, target, false, false)) {
      (void)empty_out_data_folder(data, true);
      return 2;
    }
  }
  if (kind == 1 || kind == 2 || kind == 6 || kind == 8) {
    for (const std::string& path : {target.GetPrenpTablePath(), target.GetPrnnpTablePath()}) {
      if (RegularFileExists(path) && !core::RemoveFileForce(path)) {
        core::InformOk("Chyba", "Nepodařilo se smazat: " + path + "\rVýpočet nebude proveden");
        return 1;
      }
    }
  }
  const std::string report = target.GetPeriodSesDir();
  std::error_code ec;
  fs::create_directories(report, ec);
  if (ec || !core::RemoveFilesByMaskBlankMsg(report, "MZ*.*", false, false)) {
    core::InformOk("Chyba", "Nepodařilo se smazat: " + report + "MZ*.*\rVýpočet nebude proveden");
    return 1;
  }
  return 0;
}

bool ReturnToStateIn(bool ask) {
  base::TParamSpust_obj& sp = base::StartParams();
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  const std::string login =
      user != nullptr && user->LoginRecord() != nullptr ? user->LoginRecord()->Record().Login : std::string();
  std::unique_ptr<base::TCommonFileStream> lock;
  struct Release {
    std::unique_ptr<base::TCommonFileStream>& lock;
    ~Release() {
      if (lock == nullptr) return;
      if (base::TParamSpust_obj* now = base::StartParamsOrNull()) base::EndRunExclusiveUserMulti(*now, lock);
    }
  } release{lock};
  const bool group_view = sp.GetKindDigit() != 0;
  if (!group_view && !base::RunExclusiveUserMulti(base::DefaultCheckErrorReporter(), sp, login, lock, 'M', false))
    return false;
  if (!params::HasRightBit(computing_user_rights(), pel::params::kRightCompute, true)) return false;
  if (ask) {
    const bool normal = sp.GetRunMode() == 0;
    if (core::InformYesNo(normal ? "Před výpočet?" : "Před výpočet v pomocné editaci?",
                          normal ? "Chcete se vrátit před výpočet?"
                                 : "Chcete se vrátit do stavu před výpočet v pomocné editaci?",
                          false) != core::mrYes)
      return false;
  }
  // Deleting "the period in its present state" in IN would take the
  // month's only input with it.
  if (sp.GetState() != kPeriodOut) return sp.GetState() == kPeriodIn;
  {
    base::TParamSpust_obj in(sp);
    in.SetPeriod(in.GetMonth(), kPeriodIn);
    in.SetKindDigit(0);
    if (!RegularFileExists(in.GetParamFilePath())) {
      core::InformOk("Chyba", "Nelze se vrátit před výpočet !\rV adresáři IN chybí soubor parametrů");
      return false;
    }
  }
  // The journal, with the event made now for the month in IN: the launcher
  // does not offer an OUT whose return is under way, and the next start
  // completes a stopped one, the event with it.
  const std::string journal_path = ReturnToInJournalPath(sp);
  base::TActionJournal journal;
  journal.Set("action", "return-to-in");
  journal.Set("kind", std::to_string(sp.GetKindDigit()));
  journal.Set("log_path", sp.GetCompanyLogFilePath(0));
  {
    const std::uint8_t kind = sp.GetKindDigit();
    sp.SetPeriod(sp.GetMonth(), kPeriodIn);
    sp.SetKindDigit(0);
    params::ResetCompanyParams();
    try {
      (void)params::CompanyParams();
      if (const std::optional<records::TFirmaLogEntry> entry = records::MakeCompanyLogEntry(kReturnLogEvent))
        journal.Set("log", JournalLogEntry(*entry));
    } catch (const std::exception&) {
      // No parameters to read: the event is tried again once in IN.
    }
    sp.SetPeriod(sp.GetMonth(), kPeriodOut);
    sp.SetKindDigit(kind);
    params::ResetCompanyParams();
  }
  if (!base::WriteActionJournal(journal_path, journal)) {
    core::InformOk("Chyba", "Nelze zapsat deník akce, akce nebude provedena.\rZkontrolujte prosím přístup k "
                            "adresáři: " + journal_path);
    return false;
  }
  (void)sp.CleanBankFolders("ReturnToStateIn", true);
  (void)sp.CleanFundsFolders("ReturnToStateIn", true);
  bool deleted = false;
  try {
    deleted = sp.CleanCompanyFolders(false, false, "ReturnToStateIn");
  } catch (const std::exception&) {
    deleted = false;
  }
  if (!deleted) {
    const std::string head = "Nelze smazat adresáře v OUT\rNevadí - po stisku tlačítka necháme vrátit před výpočet\r";
    if (group_view)
      core::InformOk("Chyba", head + "Data pouze zůstala k nahlédnutí i v režimu výpočtu části zaměstnanců\r"
                                     "(I když možná v nesynchronizovaném stavu)\r"
                                     "Můžete zkusit opět výpočet za skupinu zaměstnanců");
    else
      core::InformOk("Kritická chyba", head + "Poté běžně ukončete náš program, restartujte PC a pak teprve zkuste "
                                              "znovu\rPokud nepomůže - informujte naši firmu");
  }
  sp.SetPeriod(sp.GetMonth(), kPeriodIn);
  sp.SetKindDigit(0);
  params::ResetCompanyParams();
  if (journal.Get("log").empty())
    (void)AddPeriodLogEvent(kReturnLogEvent);
  else
    (void)WriteJournalLogEntry(journal.Get("log"), journal.Get("log_path"));
  (void)base::RemoveActionJournal(journal_path);
  params::ResetCompanyParams();
  return true;
}

// The right and the run mode that let a computation run.
static bool MayCompute(const base::TParamSpust_obj& sp) {
  if (!params::HasRightBit(computing_user_rights(), pel::params::kRightCompute, true)) return false;
  switch (sp.GetRunMode()) {
    case 0:
    case 2: break;
    case 1:
      core::InformOk("Info", "V režimu změny období nelze opětovně provést výpočet\r(Ještě můžete zkusit pomocný "
                             "režim editace a výpočtu)");
      return false;
    case 3: core::InformOk("Info", "V Anonymním režimu nelze provést výpočet"); return false;
    default:
      core::InformOk("Info",
                     "Výpočet lze provést pouze v režimu aktuálního měsíce NEBO pomocné editace a výpočtu");
      return false;
  }
  if (sp.GetMonth() == 13) {
    core::InformOk("Info", "Výpočet v lednu lze provést pouze v nové verzi našeho software");
    return false;
  }
  return true;
}

std::int32_t TComputationRun::Command(int number) {
  base::TParamSpust_obj& sp = base::StartParams();
  // The menus give 0-9 only; any other number would run a group
  // computation with a kind digit no folder belongs to.
  if (number < 0 || number > 9) {
    core::InformOk("Chyba", "Neznámý druh výpočtu: " + std::to_string(number));
    return 0;
  }
  // Refused before any work folder is made: a mode that may not compute
  // must not copy the month either.
  if (!MayCompute(sp)) return NestedComputationRun ? 1 : 0;
  PreRunResultPath.clear();
  SavedItemsPath = sp.GetPeriodDataDir(0) + "SAVE_MZ_MESP.DTA";
  if (RegularFileExists(SavedItemsPath)) (void)core::RemoveFileForce(SavedItemsPath);

  if (number == 0) {
    NestedComputationRun = true;
    PreRunSucceeded = true;
    ComputationKind = 3;
    if (Command(3) != 0) PreRunSucceeded = false;
    // The first run has put other start parameters in place.
    base::TParamSpust_obj& now = base::StartParams();
    PreRunResultPath = now.GetPeriodDataDir(0) + kPreRunResultFile;
    NestedComputationRun = false;
    ComputationKind = 0;
    now.SetPeriod(now.GetMonth(), kPeriodIn);
    now.SetKindDigit(0);
    params::ResetCompanyParams();
    if (!PreRunSucceeded) return 0;
    if (!RegularFileExists(PreRunResultPath)) {
      core::InformOk("Chyba", "Pre-výpočet proběhl, ale chybí soubor:\r" + PreRunResultPath + "\r" + kContact);
      return 0;
    }
  } else if (number == 3) {
    ComputationKind = 3;
    if (!CheckMonthlyBatchesPosted(sp)) return 1;
    if (!SwitchToComputationWorkFolder()) return 1;
  } else if (number == 1 || number == 2 || number == 6 || number == 8) {
    if (GroupComputation(number) != 0) return 0;
  } else if (!NestedComputationRun) {
    // A group's first run stands only inside its group computation.
    core::InformOk("Chyba", "Neznámý druh výpočtu: " + std::to_string(number));
    return 0;
  }

  // The run itself.
  const std::string code = ConsoleComputationCode(base::StartParams());
  params::ResetCompanyParams();
  bool ok = false;
  try {
    ok = KontrolaAVypocet(code);
  } catch (const std::exception& e) {
    // Whatever broke the run, the period must not stay half in OUT.
    core::InformOk("Chyba", std::string("Výpočet byl přerušen: ") + e.what());
    if (base::StartParams().GetState() == kPeriodOut) (void)DiscardComputationOutput(base::StartParams());
    ok = false;
  }
  if (!ok) {
    const int kind = base::StartParams().GetKindDigit();
    if (kind >= 1 && kind <= 9) LeaveComputationWorkFolder();
    return NestedComputationRun ? 1 : 0;
  }
  params::ResetCompanyParams();
  return 0;
}

// The group computation's two runs up to the start of the second one:
// 0 when the program stands in the group folder ready for it.
std::int32_t TComputationRun::GroupComputation(int number) {
  if (GroupResultShown && VybraneIDStrings.empty() &&
      core::InformCustomButtons("Info",
                                "Výpočet za vybrané zaměstnance/skupinu byl již dříve proveden.\rChcete-li se vrátit "
                                "k původnímu zvolte [Předchozí] a použijte tlačítko \"Vypočteno za skupinu\".",
                                "Pokračovat ve výpočtu", "Předchozí", true) != core::mrYes)
    return 1;
  ComputationKind = number == 1 ? 4 : number == 2 ? 5 : number == 8 ? 9 : 7;
  if (!CheckMonthlyBatchesPosted(base::StartParams())) return 1;
  // The company folder's parameters, whose IN data the group folder gets.
  const auto company = std::make_unique<base::TParamSpust_obj>(base::StartParams());
  if (!SwitchToComputationWorkFolder()) return 1;
  SavedMasterPath = base::StartParams().GetPeriodDataDir(0) + "SAVE_MZ_KMEN.DTA";
  const int kind = ComputationKind;
  const bool selected = steps_.select_group ? steps_.select_group(kind)
                                            : SelectEmployeesForGroupRun({.kind = kind,
                                                                          .marked_ids = VybraneIDStrings,
                                                                          .outside_menu = JePustenoMimoMenu,
                                                                          .choose_employees = {},
                                                                          .choose_groups = {},
                                                                          .user_groups = {}});
  if (!selected) {
    params::ResetCompanyParams();
    LeaveComputationWorkFolder();
    return 1;
  }
  NestedComputationRun = true;
  PreRunSucceeded = true;
  if (Command(kind) != 0) PreRunSucceeded = false;
  base::TParamSpust_obj& now = base::StartParams();
  PreRunResultPath = now.GetPeriodDataDir(0) + kPreRunResultFile;
  NestedComputationRun = false;
  ComputationKind = number;
  if (!PreRunSucceeded) return 1;
  if (!RegularFileExists(PreRunResultPath)) {
    core::InformOk("Chyba", "Pre-výpočet za skupinu/vybrané proběhl, ale chybí soubor:\r" + PreRunResultPath + "\r" +
                                kContact);
    return 1;
  }
  // The first run's folder stays until the second run has taken its
  // results; the group folder is made afresh from the company's IN data,
  // its OUT from an earlier group run gone first.
  base::TParamSpust_obj group_out(*company);
  group_out.SetKindDigit(static_cast<std::uint8_t>(number));
  group_out.SetPeriod(group_out.GetMonth(), kPeriodOut);
  if (!delete_folders(folder_list({group_out.GetPeriodDataDir(0), group_out.GetPeriodSesDir(),
                                   group_out.GetAccountingDir()}))) {
    core::InformOk("Chyba", std::string("Nelze smazat adresáře v PrihlUC-OUT\r") + kContact);
    return 1;
  }
  return SwitchToComputationWorkFolder(company.get()) ? 0 : 1;
}

bool TComputationRun::SwitchToComputationWorkFolder(const base::TParamSpust_obj* source) {
  params::ResetCompanyParams();
  const base::TParamSpust_obj& current = source != nullptr ? *source : base::StartParams();
  auto work = std::make_unique<base::TParamSpust_obj>(current);
  work->SetKindDigit(static_cast<std::uint8_t>(ComputationKind));
  if (is_first_run_kind(ComputationKind)) work->SetPeriod(work->GetMonth(), kPeriodOut);

  // A folder left by an earlier run goes first: its files would mix with
  // this month's.
  // The work folder's own table folder: the short form names the
  // company's, whose tables the run must never delete.
  const std::string folders =
      folder_list({work->GetPeriodDataDir(0), work->GetPeriodTabDir(true), work->GetPeriodSesDir(), work->GetAccountingDir()});
  bool any = false;
  for (const std::string& f : {work->GetPeriodDataDir(0), work->GetPeriodTabDir(true), work->GetPeriodSesDir(),
                               work->GetAccountingDir()})
    any = any || folder_has_files(f);
  if (any && !delete_folders(folders)) {
    core::InformOk("Kritická chyba",
                   is_first_run_kind(ComputationKind)
                       ? "Nelze smazat adresáře v pre-vyp UC-Out\rInformujte naši firmu, nelze zaručit správnou funkci "
                         "programu\rv akci: pre-výpočet mezd\r{Např. máte aktuální adresář nastaven někam do "
                         "KOVRA\\DATA\\ACC\\Vxxx?}"
                       : "Nelze smazat adresáře v PrihlUC-IN\rInformujte naši firmu, nelze zaručit správnou funkci "
                         "programu\rv akci - výpočet mezd za skupinu zaměstnanců\r{Např. máte aktuální adresář "
                         "nastaven někam do KOVRA\\DATA\\ACC\\Axxx?}");
    return false;
  }
  std::error_code ec;
  fs::create_directories(work->GetPeriodDataDir(0), ec);
  if (!CopyRegisteredFilesToWorkFolder(current, *work, true, false)) {
    core::InformOk("Chyba", source != nullptr           ? "Výpočet 2.IN -> AXX IN kopie nelze"
                            : work->GetState() == kPeriodOut ? "Výpočet IN -> VXX OUT kopie nelze"
                                                            : "Výpočet IN -> AXX IN kopie nelze");
    // A half-filled work folder is no month to look at.
    (void)delete_folders(folders);
    return false;
  }
  if (!RegularFileExists(work->GetParamFilePath())) {
    core::InformOk("Interní chyba", std::string(is_first_run_kind(ComputationKind) ? "V adresáři pre-vyp IN"
                                                                                   : "V adresáři PrihlUc-IN") +
                                        " chybí nebo nelze otevřít soubor parametrů,\rale tento měl být "
                                        "nakopírován z hlavního adresáře.\rKontaktujte prosím naši firmu");
    return false;
  }
  (void)base::SetStartParams(std::move(work));
  params::ResetCompanyParams();
  return true;
}

void TComputationRun::LeaveComputationWorkFolder() {
  base::TParamSpust_obj& sp = base::StartParams();
  params::ResetCompanyParams();
  const std::uint8_t month = sp.GetMonth();
  sp.SetPeriod(month, kPeriodOut);
  (void)delete_folders(folder_list({sp.GetPeriodDataDir(0), sp.GetPeriodSesDir(), sp.GetAccountingDir()}));
  sp.SetPeriod(month, kPeriodIn);
  (void)delete_folders(
      folder_list({sp.GetPeriodDataDir(0), sp.GetPeriodTabDir(true), sp.GetPeriodSesDir(), sp.GetAccountingDir()}));
  sp.SetKindDigit(0);
}

bool TComputationRun::StartConsole(const std::string& code, std::string_view action) {
  base::TParamSpust_obj& sp = base::StartParams();
  const std::string program = base::InstalledProgramPath(sp.GetPayrollExeDir(), kConsole);
  // The code directly followed by the quoted data root (when it is not the
  // program root), then the action.
  std::vector<std::string> args{code + sp.QuotedDataRootArgument(), std::string(action)};
  base::RunProgramResult result;
  try {
    result =
        steps_.start ? steps_.start(program, args) : base::RunProgramAndWait(steps_.owner, program, args, true, true);
  } catch (const std::exception&) {
    core::InformOk("Chyba", action == "224" ? "Došlo k chybě při předzpracování výpočtu"
                                            : "Došlo k chybě během výpočtu");
    return false;
  }
  return ConsoleActionSucceeded(result);
}

// The errors the transfer of the attendance data found (P079 set when that
// transfer is checked) are shown and the user decides whether to compute.
// The transfer works in the month's own IN folders, which the first run's
// work folder does not copy whole: they are looked at there.
bool TComputationRun::attendance_transfer_accepted(const base::TParamSpust_obj& sp) {
  base::TParamSpust_obj month(sp);
  month.SetPeriod(month.GetMonth(), kPeriodIn);
  month.SetKindDigit(0);
  if (!RegularFileExists(month.GetPeriodDataDir(0) + "MZ_DAZUD.DTA")) return true;
  bool checked = false;
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(month.GetParamFilePath());
    if (!p) throw std::runtime_error("parameters");
    checked = params::MemU8(p->Record(), params::item::P079) == 1;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", kParamFileFault);
    return false;
  }
  if (!checked || !RegularFileExists(month.GetPeriodSesDir() + "MZ_HCHYB.TXT")) return true;
  if (steps_.show_stored_report) steps_.show_stored_report(kAttendanceErrorsReport);
  return core::InformYesNo("Pokračovat?", "V převodu z SU DADURO byly zjištěny chyby, chcete pokračovat?", false) ==
         core::mrYes;
}

// The month's OUT output from the preparation of its folders on: discarded
// (DiscardComputationOutput) on every way out of the run that did not
// commit it. An exception is the caller's to tell, and to discard after.
class TComputationRun::TOutputGuard {
 public:
  explicit TOutputGuard(base::TParamSpust_obj& sp) : sp_(sp), exceptions_(std::uncaught_exceptions()) {}
  ~TOutputGuard() {
    if (armed_ && std::uncaught_exceptions() == exceptions_) (void)DiscardComputationOutput(sp_);
  }
  TOutputGuard(const TOutputGuard&) = delete;
  TOutputGuard& operator=(const TOutputGuard&) = delete;
  // Where the user is told after the output is gone.
  void DiscardNow() {
    armed_ = false;
    (void)DiscardComputationOutput(sp_);
  }
  void Commit() { armed_ = false; }

 private:
  base::TParamSpust_obj& sp_;
  const int exceptions_;
  bool armed_ = true;
};

bool TComputationRun::KontrolaAVypocet(const std::string& given_code) {
  base::TParamSpust_obj& sp = base::StartParams();
  const int kind = sp.GetKindDigit();
  const bool first_run = is_first_run_kind(kind);

  // 1-2. Right and mode.
  if (!MayCompute(sp)) return false;
  // 3. The checks before a first run.
  if (first_run && !ChecksBeforeFirstRun(sp)) return false;
  // 4. Parameters and backup.
  if (!ParametersAndBackup(sp, kind)) return false;
  // 5. OUT preparation.
  if (!PrepareOut(sp)) return false;
  TOutputGuard output(sp);

  // 6. The console sets its completion flag only when an action ends well;
  // one left from an earlier run must not pass for this one.
  if (!reset_completion_flag()) {
    core::InformOk("Interní chyba", kParamFileFault);
    return false;
  }
  // 7. What a second run takes over from the first.
  const std::string data = sp.GetPeriodDataDir(0);
  if (!first_run && !TakeOverFromFirstRun(kind, data, output)) return false;
  // 8. The console code of the folder the run stands in.
  const std::string code = given_code.substr(0, 6) + "2" + given_code.substr(7, 1) + sp.UserFolderTag();
  // 9.
  if (!PrepareRunFiles(kind, first_run, data)) return false;
  // 10-11. Pre-processing.
  if (!PreProcess(code)) return false;
  // 12-13. Computation and its protocol.
  if (!StartConsole(code, "225")) return false;
  if (steps_.show_protocol && !steps_.show_protocol()) return false;
  // 14. Completion.
  if (!Complete(sp, first_run, data)) return false;
  output.Commit();
  // 15-16.
  AfterCompletion(sp, kind, first_run, code);
  return true;
}

bool TComputationRun::ChecksBeforeFirstRun(const base::TParamSpust_obj& sp) {
  if (steps_.run_checks && !steps_.run_checks(SavedItemsPath)) return false;
  return attendance_transfer_accepted(sp);
}

bool TComputationRun::ParametersAndBackup(base::TParamSpust_obj& sp, int kind) {
  if (!change_params([](std::span<std::uint8_t> r) {
        params::SetMemI32(r, params::item::P077, 0);
        params::SetMemI32(r, params::item::P078, 0);
        params::SetMemI32(r, params::item::P023, 0);
        params::SetMemI32(r, params::item::P024, 0);
      })) {
    core::InformOk("Interní chyba", kParamFileFault);
    return false;
  }
  if (kind == 0 && sp.GetRunMode() == 0 &&
      core::InformYesNo("Provést kopii?", "Provést K O P I I souborů IN na médium a záložní disk?", true) ==
          core::mrYes) {
    const bool backed_up = steps_.backup ? steps_.backup(0) : BackupBeforeAction(0);
    if (!backed_up &&
        core::InformYesNo("Chyba",
                          "Záloha neskončila v pořádku. Před výpočtem je\rovšem vhodné zálohu vašich cenných a "
                          "důležitých dat vytvořit.\rChcete pokračovat i přes toto varování?",
                          false) != core::mrYes)
      return false;
    // The day of the backup asked for, even when it failed and the user
    // went on: the next computation clears it.
    if (!change_params([](std::span<std::uint8_t> r) {
          params::SetMemI32(r, params::item::P077, core::TodayDmyNumber());
        })) {
      core::InformOk("Interní chyba", kParamFileFault);
      return false;
    }
  }
  return true;
}

bool TComputationRun::PrepareOut(base::TParamSpust_obj& sp) {
  auto out = std::make_unique<base::TParamSpust_obj>(sp);
  out->SetPeriod(sp.GetMonth(), kPeriodOut);
  const std::uint8_t prepared = PrepareOutFolders(sp, *out);
  if (prepared == 2) return false;
  if (prepared == 1) {
    if (!delete_folders(folder_list({out->GetPeriodDataDir(0), out->GetPeriodSesDir()})))
      core::InformOk("Kritická chyba", kOutNotDeleted);
    return false;
  }
  sp.SetPeriod(sp.GetMonth(), kPeriodOut);
  params::ResetCompanyParams();
  return true;
}

bool TComputationRun::TakeOverFromFirstRun(int kind, const std::string& data, TOutputGuard& output) {
  if (kind != 0 && !SavedMasterPath.empty() && RegularFileExists(SavedMasterPath)) {
    const fs::path saved(SavedMasterPath);
    if (!core::CopyFileChecked(saved.parent_path().string() + "/", saved.filename().string(), data, "MZ_KMEN.DTA",
                               2, false))
      return false;
  }
  if (!SavedItemsPath.empty() && RegularFileExists(SavedItemsPath)) {
    if (core::CopyFileChecked(fs::path(SavedItemsPath).parent_path().string() + "/",
                              fs::path(SavedItemsPath).filename().string(), data, "MZ_MESP.DTA", 2, false))
      (void)core::RemoveFileForce(SavedItemsPath);
  }
  if (PreRunResultPath.empty() || !RegularFileExists(PreRunResultPath)) {
    output.DiscardNow();
    core::InformOk("?Interní? chyba", "Pre-výpočet proběhl pravděpodobně bez chyby, ale pro 2. běh "
                                      "předzpracování chybí:\r" + PreRunResultPath + "\r" + kContact);
    return false;
  }
  const fs::path source(PreRunResultPath);
  if (!core::CopyFileChecked(source.parent_path().string() + "/", source.filename().string(), data,
                             kPreRunResultFile, 2, false)) {
    core::InformOk("Chyba", "Pre-výpočet proběhl bez chyby, ale v 2. běhu předzpracování se nepodařilo "
                            "zkopírovat:\r" + PreRunResultPath + "\r" + data + kPreRunResultFile + "\r" + kContact);
    return false;
  }
  return true;
}

bool TComputationRun::PrepareRunFiles(int kind, bool first_run, const std::string& data) {
  if (first_run) {
    if (RegularFileExists(data + "SAVE_MZ_KMEN.DTA")) (void)core::RemoveFileForce(data + "SAVE_MZ_KMEN.DTA");
    // A group's second run computes the employees its first run was
    // narrowed down to.
    if (kind != 3 && !core::CopyFileChecked(data, "MZ_KMEN.DTA", data, "SAVE_MZ_KMEN.DTA", 2, false)) return false;
    // The first run computes only whom the company run takes incomes
    // from; a failed narrowing (told) computes more, never less.
    (void)SelectEmployeesForFirstRun();
    return true;
  }
  if (RegularFileExists(data + "MZ_ROZPD.DTA")) return true;
  try {
    return payrolldata::EnsureScheduleFileLabel();
  } catch (const std::exception&) {
    return false;
  }
}

bool TComputationRun::PreProcess(const std::string& code) {
  if (!StartConsole(code, "224")) return false;
  if (completion_flag() != 1) {
    core::InformOk("Chyba", "Předzpracování výpočtu neprošlo v pořádku");
    return false;
  }
  if (!reset_completion_flag()) {
    core::InformOk("Interní chyba", kParamFileFault);
    return false;
  }
  return true;
}

bool TComputationRun::Complete(base::TParamSpust_obj& sp, bool first_run, const std::string& data) {
  if (completion_flag() != 1) {
    core::InformOk("Chyba", "Výpočet neproběhl v pořádku");
    return false;
  }
  {
    params::ResetCompanyParams();
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    // The record's own flag (P023, which the state item shows), read
    // without the item definitions.
    if (!p || params::MemI32(p->Record(), params::item::P023) == 0) return false;
  }
  if (first_run) return true;
  bool done = true;
  for (const char* name : {"MZ_NUP.DTA", "MZ_EUP.DTA"})
    if (RegularFileExists(data + name)) done = done && core::RemoveFileOrReport(data + name, "KontrolaAVypocet");
  done = done && (steps_.create_report_sets ? steps_.create_report_sets() : payrolldata::CreateComputationReportSets());
  if (!done) return false;
  params::ResetCompanyParams();
  (void)(steps_.add_log_event ? steps_.add_log_event() : AddPeriodLogEvent(kComputationLogEvent));
  return true;
}

void TComputationRun::AfterCompletion(const base::TParamSpust_obj& sp, int kind, bool first_run,
                                      const std::string& code) {
  if (kind == 0 && sp.GetRunMode() == 0) PoslStav = 2;
  if (!first_run) {
    // The instructions are built once a month; a group's computation shows
    // them only when they name somebody or were there before.
    const std::string instructions = sp.GetPeriodSesDir() + "MZ_INSTR.SES";
    const bool existed = RegularFileExists(instructions);
    const int named = existed ? 0 : BuildInstructionProtocol(true);
    if (RegularFileExists(instructions) && (existed || named > 0 || kind != 6) && steps_.show_stored_report)
      steps_.show_stored_report(kInstructionReport);
    if (steps_.build_settlement_reports) (void)steps_.build_settlement_reports(code);
  }
  params::ResetCompanyParams();
}

}  // namespace pel::mainwindow
