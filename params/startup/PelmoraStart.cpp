/*
 * Turns the task number from the command line into one module run and an exit code.
 * RunPelmoraMainBlock fills in absent services, puts the global state in place, then calls either
 * a module's service or RunPayroll, whose steps run in a fixed order and can end the start by
 * returning false or by throwing. The name of the current step is kept in g_step_text, so that the
 * outer catch can tell where an exception came from. A refusing step shows its own message; an
 * exception is reported by the main block. The clean-up stands after the try block, so both kinds
 * of end reach it.
 */
#include "params/startup/PelmoraStart.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "core/inform/F_Inform.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/sessions/TGlobal.h"
#include "base/sessions/session_locks.h"
#include "base/start/ActionJournal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/StartupParams.h"
#include "params/startup/startup_company.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/company_log.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

// Kept outside the functions because the catch blocks read it after the step that threw has been
// unwound.
std::string g_step_text;

void SetStep(const char* text) { g_step_text = text; }

// The false travels up as the service's result and becomes PelmoraExit::Refused, so an absent
// module never counts as one that ran.
bool NotAvailableYet(const std::string& what) {
  core::InformOk("Info", what + " zatím není k dispozici.");
  return false;
}

// The dialogs of this stage go through the dialog host: the period and the
// state are offered as their preselected line, to be confirmed or refused.
int ConfirmPreselected(const std::string& caption, const std::string& text,
                       const std::vector<std::string>& lines, int preselected) {
  if (preselected < 0 || static_cast<std::size_t>(preselected) >= lines.size()) preselected = 0;
  if (lines.empty()) return -1;
  std::string line = lines[static_cast<std::size_t>(preselected)];
  // PeriodDialogLines puts 14 blanks before the period, and they are dropped for the question. A
  // line of blanks only becomes empty, since erasing up to npos removes all of it.
  line.erase(0, line.find_first_not_of(' '));
  const platform::Answer a = platform::ask(caption, text + "\r" + line, 'Q',
                                           platform::Buttons::OkCancel, platform::Answer::Ok);
  // Any answer but OK gives -1, which the callers take as a cancelled choice.
  return a == platform::Answer::Ok ? preselected : -1;
}

// Giving true makes RunPayroll end with Ok although no window was opened; false would report a
// completed start as refused.
bool MainWindowNotBuiltYet(const std::function<void(const char*)>& set_step) {
  set_step(step_text::kWindowSystem);
  set_step(step_text::kMainWindow);
  std::fputs("Pelmora: start mezd proběhl v pořádku; hlavní okno mezd zatím není k dispozici, "
             "program končí.\n",
             stdout);
  std::fflush(stdout);
  return true;
}

// Only empty functions are replaced, so a caller may hand in one service and leave the rest. The
// restructure is not copied from the defaults, because that one looks at the parameter file alone;
// the lambda built here carries the caller's check_data_files. It holds a copy, so changing
// s.check_data_files afterwards has no effect on it.
void FillMissing(TPelmoraStartServices& s) {
  TPelmoraStartServices d = DefaultStartServices();
  if (!s.run_bank_task) s.run_bank_task = d.run_bank_task;
  if (!s.run_postal_task) s.run_postal_task = d.run_postal_task;
  if (!s.run_funds_task) s.run_funds_task = d.run_funds_task;
  if (!s.open_change_log) s.open_change_log = d.open_change_log;
  if (!s.select_period_line) s.select_period_line = d.select_period_line;
  if (!s.ask_combo_choice) s.ask_combo_choice = d.ask_combo_choice;
  if (!s.restructure) s.restructure = [check = s.check_data_files] { return PrepareRestructure(check); };
  if (!s.run_main_window) s.run_main_window = d.run_main_window;
  if (!s.today) s.today = d.today;
}

// The exclusive-action lock is held for the restructure alone; it goes
// whatever the restructure gives or raises.
class ExclusiveActionGuard {
 public:
  // Keeps a reference and owns nothing: the stream pointer must be declared outside the guard's
  // scope, as `lock` is in RunPayroll.
  explicit ExclusiveActionGuard(std::unique_ptr<base::TCommonFileStream>& stream) : stream_(stream) {}
  ~ExclusiveActionGuard() {
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) base::EndRunExclusiveAction(*sp, stream_);
  }
  ExclusiveActionGuard(const ExclusiveActionGuard&) = delete;
  ExclusiveActionGuard& operator=(const ExclusiveActionGuard&) = delete;

 private:
  std::unique_ptr<base::TCommonFileStream>& stream_;
};

// The payroll's start-up; Ok when it ran to the end of the main window.
PelmoraExit RunPayroll(const TPelmoraStartServices& s, bool& started) {
  // An out-parameter, because the caller needs the flag also when a later step throws and no value
  // is returned.
  started = false;
  SetStep(step_text::kParamCheck);
  // Has to come first: it may create the missing company folder and parameter file, and it refuses
  // a file of another period before any later step works with it.
  if (!PripZalozParametryPlusKontrolaNaParamSpust(s)) return PelmoraExit::Refused;

  SetStep(step_text::kUser);
  if (!LoadLoggedInUser(kPayrollTask)) return PelmoraExit::Refused;
  const Type_Uziv_obj* user = LoggedInUser();
  const std::string login =
      user && user->LoginRecord() ? user->LoginRecord()->Record().Login : std::string();

  std::unique_ptr<base::TCommonFileStream> lock;
  // The login may be empty when the user has no login record; that alone does not stop the start
  // here. On a refusal no guard exists yet, so EndRunExclusiveAction is not called.
  if (!base::RunExclusiveAction(base::DefaultCheckErrorReporter(), base::StartParams(), login, lock, 'M'))
    return PelmoraExit::Refused;
  SetStep(step_text::kRestructure);
  // Declared outside the block so that the result outlives the guard. The exclusive action has
  // then ended before a refusal is returned or the company parameters are created.
  bool restructured = false;
  {
    ExclusiveActionGuard guard(lock);
    // A month cycle or restore that was stopped is completed or undone
    // before anything reads the period.
    (void)base::RecoverInterruptedActions(base::StartParams());
    restructured = s.restructure();
  }
  if (!restructured) return PelmoraExit::Refused;

  SetStep(step_text::kParamObject);
  startup_detail::EnsureGlobalParam();

  // From here on the clean-up adds the closing log entry, also when the day counts are refused or
  // the main window throws.
  started = true;
  (void)records::AddCompanyLogEvent(kLogEventStarted);

  SetStep(step_text::kDayCounts);
  if (!PripNaplnParamPocPracDniADalsi()) return PelmoraExit::Refused;

  return s.run_main_window(SetStep) ? PelmoraExit::Ok : PelmoraExit::Refused;
}

}  // namespace

// The start-up preparation of the period: the parameter file must be
// readable; the year-change restructure is allowed while the parameters
// still hold January of the old year (not after computation); then the data
// files are checked against the master file.
bool PrepareRestructure(const std::function<bool(bool, bool)>& check_data_files) {
  // False does not stop the start: with a file standing in March the check still runs, only
  // without leave for the year-change restructure.
  bool allow = false;
  try {
    const startup_detail::ParamFileFacts facts =
        startup_detail::ReadParamFileFacts(base::StartParams().GetParamFilePath());
    allow = facts.month == 1 && facts.year == 2025 && !facts.out;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze otevřít nebo načíst soubor parametrů\r{PripRestrukturaPlusObnovyIndexu}");
    // Returned and not rethrown, because the main block would show a second message for an
    // exception.
    return false;
  }
  // Without a check, a readable parameter file is enough. The second argument is false, so the
  // check is not limited to the data files only.
  return !check_data_files || check_data_files(allow, false);
}


// All bounds are inclusive: 4100 is Bank, 4101 PostalOrder, 4102 ChangeLog, 4151 Funds. Numbers
// outside the ranges, such as 0, 4000 or 4200, fall through to the payroll.
PelmoraModule ModuleOfTask(std::uint16_t task) {
  if (task >= 4001 && task <= 4100) return PelmoraModule::Bank;
  if (task == 4101) return PelmoraModule::PostalOrder;
  if (task >= 4102 && task <= 4150) return PelmoraModule::ChangeLog;
  if (task >= 4151 && task <= 4199) return PelmoraModule::Funds;
  return PelmoraModule::Payroll;
}

// Task 4102 gives 2017 and task 4150 gives 2065. The range is not checked here; the caller asks
// only after ModuleOfTask has chosen ChangeLog.
int ChangeLogYearOfTask(std::uint16_t task) { return static_cast<int>(task) - 2085; }

// Leading blanks and a plus sign are skipped by hand, since std::from_chars accepts neither.
// "+4101" gives 4101, while "4101x" leaves a character unread and gives 0. "70000" is parsed and
// then throws; a number too long even for long long throws in the branch before, so it is not
// mistaken for plain text.
std::uint16_t ReadTaskNumber(const std::vector<std::string>& args) {
  if (args.size() < 3) return 0;
  const std::string& text = args[2];
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  if (text[start] == '+') ++start;
  long long value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range)
    throw TaskNumberRangeError("Číslo úlohy mimo rozsah 0..65535: " + text);
  if (ec != std::errc() || end != last) return 0;  // not a whole number: the payroll
  if (value < 0 || value > 65535) throw TaskNumberRangeError("Číslo úlohy mimo rozsah 0..65535: " + text);
  return static_cast<std::uint16_t>(value);
}

TPelmoraStartServices DefaultStartServices() {
  TPelmoraStartServices s;
  s.run_bank_task = [] { return NotAvailableYet("Modul bankovních příkazů (úloha Banky)"); };
  s.run_postal_task = [] { return NotAvailableYet("Modul poštovních poukázek (úloha Rizuri)"); };
  s.run_funds_task = [] { return NotAvailableYet("Modul penzijních fondů a pojišťoven (úloha Fondy)"); };
  s.open_change_log = [](int year) {
    return NotAvailableYet("Seznam změn údajů zaměstnanců (tabulka 188) za rok " + std::to_string(year));
  };
  s.select_period_line = [](const std::string& text, const std::vector<std::string>& lines, int pre) {
    return ConfirmPreselected("Vyberte období", text, lines, pre);
  };
  s.ask_combo_choice = [](const std::string& caption, const std::string& prompt, int pre,
                          const std::vector<std::string>& items) {
    return ConfirmPreselected(caption, prompt, items, pre);
  };
  s.restructure = [] { return PrepareRestructure({}); };
  s.run_main_window = MainWindowNotBuiltYet;
  s.today = [] { return core::TodayDate(); };
  return s;
}

PelmoraExit RunPelmoraMainBlock(TPelmoraStartServices services) {
  // Must precede every service call, because calling an empty std::function throws
  // std::bad_function_call.
  FillMissing(services);
  g_step_text.clear();
  bool started = false;
  bool module_task = false;
  PelmoraExit result = PelmoraExit::Refused;

  // The multi-user switch is read again: the marker may have come or gone
  // since the start unit ran.
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) base::SetNetworkLockingOn(base::ReadUserFileNumber(*sp));
  startup_detail::InstallStartupHooks();
  // The global state object lives for the main block, that is the run.
  base::TGlobal global(base::StartParamsOrNull());
  // Declared after `global` and therefore destroyed before it: the previous pointer is put back
  // while the object still exists, so no dangling pointer stays installed.
  struct GlobalScope {
    base::TGlobal* previous;
    ~GlobalScope() { (void)base::SetGlobal(previous); }
  } global_scope{base::SetGlobal(&global)};

  try {
    SetStep(step_text::kInit);
    const std::uint16_t task = ReadTaskNumber(base::CommandLine());
    const PelmoraModule module = ModuleOfTask(task);
    module_task = module != PelmoraModule::Payroll;
    // The modules get the company parameters before they run. RunPayroll creates them itself, and
    // only after the restructure has finished.
    if (module_task) startup_detail::EnsureGlobalParam();

    bool ran = false;
    switch (module) {
      case PelmoraModule::Bank:
        SetStep(step_text::kBank);
        ran = services.run_bank_task();
        break;
      case PelmoraModule::PostalOrder:
        SetStep(step_text::kPostal);
        ran = services.run_postal_task();
        break;
      case PelmoraModule::ChangeLog:
        ran = services.open_change_log(ChangeLogYearOfTask(task));
        break;
      case PelmoraModule::Funds:
        SetStep(step_text::kFunds);
        ran = services.run_funds_task();
        break;
      case PelmoraModule::Payroll:
        break;
    }
    result = module_task ? (ran ? PelmoraExit::Ok : PelmoraExit::Refused) : RunPayroll(services, started);
  } catch (const std::exception& e) {
    const std::string message = e.what();
    core::InformOk("Chyba", "Pelmora - " + g_step_text + (message.empty() ? "" : " " + message));
    result = PelmoraExit::Failed;
  } catch (...) {
    core::InformOk("Chyba", "Pelmora - " + g_step_text);
    result = PelmoraExit::Failed;
  }

  // The final clean-up runs on every path.
  try {
    // A std::exception from the log turns even an Ok into Failed. Catching it here lets the two
    // releases below still run.
    if (!module_task && started) (void)records::AddCompanyLogEvent(kLogEventFinished);
  } catch (const std::exception& e) {
    core::InformOk("Chyba", "Pelmora - " + g_step_text + " " + e.what());
    result = PelmoraExit::Failed;
  }
  // The company parameters and the logged-in user are shared by the whole process; releasing them
  // keeps a second run in the same process from starting with those of the first.
  startup_detail::FreeGlobalParam();
  ResetLoggedInUser();
  return result;
}

}  // namespace pel::params

namespace pel::params {
namespace {
// The constant exists for the call that initialises it. One callback empties the step text, the
// other tells whether it is empty.
[[maybe_unused]] const bool kPelmoraStartStateRegistered = platform::register_process_state(
    "the start-up step text", [] { g_step_text.clear(); }, [] { return g_step_text.empty(); });
}  // namespace
}  // namespace pel::params
