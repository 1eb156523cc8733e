/*
 * Turns a command line into an action code and runs the function that the code's range stands for.
 * ParseActionCommand splits the text into code, parameter and menu number, ActionRangeOf sorts the
 * code into a range, and RunActionCode calls the matching method of the IActionFunctions it is
 * given. Afterwards it loads the payroll user again and resets the company parameters, whether the
 * action worked or failed. Failures of an action come back as messages and result values rather
 * than exceptions.
 */
#include "mainwindow/engine/U_Tally.h"

#include <charconv>
#include <exception>
#include <functional>
#include <stdexcept>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {

constexpr int kPayrollTask = 15;
constexpr int kBankTask = 3;
constexpr int kFundsTask = 5;
constexpr const char* kNoModuleRight = "Nemáte práva pro spuštění tohoto modulu";

// Accepts the text as a whole number or not at all: 12a, a number beyond 32 bits and an empty text
// give false. The plus sign is taken off by hand because from_chars rejects it. On false, value
// may already hold the leading digits, so it must not be used.
bool to_int(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::int32_t int_or(std::string_view text, std::int32_t fallback) {
  std::int32_t v = 0;
  return to_int(text, v) ? v : fallback;
}

bool logged_in_user_has_task(int task) {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr && user->HasTaskRight(task);
}

// The router's step for one range; exceptions of the guarded ranges end the
// action without a further message (their functions report their own).
std::int32_t guarded(const std::function<std::int32_t()>& f) {
  // The loading of the company parameters inside f is covered too. The 0 returned for a failure
  // cannot be told from a 0 that f returns itself.
  try {
    return f();
  } catch (...) {
    return 0;
  }
}

}  // namespace

ParsedActionCommand ParseActionCommand(std::string_view command) {
  ParsedActionCommand r;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && command[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < command.size() && command[i] != ' ') ++i;
    if (i > start) r.words.emplace_back(command.substr(start, i - start));
  }
  if (r.words.empty()) return r;
  const std::string& last = r.words.back();
  // In the command PROG 5 1040TT12 the last word splits into code 1040 and menu number 12, and the
  // word before it gives parameter 5. A last word TT12 gives code -1, which ActionRangeOf turns
  // into None.
  const std::size_t tt = last.find("TT");
  if (tt != std::string::npos) {
    r.code = int_or(std::string_view(last).substr(0, tt), -1);
    r.menu_number = int_or(std::string_view(last).substr(tt + 2), 0);
  } else {
    r.code = int_or(last, -1);
  }
  // With two words the first is the program name, never a parameter.
  if (r.words.size() > 2) r.parameter = int_or(r.words[r.words.size() - 2], 0);
  return r;
}

ActionRange ActionRangeOf(std::int32_t code) {
  // The limits have to stay in ascending order, as each test relies on the ones before it. Code
  // 1000 is still a report, 1001 the first table action and 2001 the first refused code.
  if (code < 0) return ActionRange::None;
  if (code <= 1000) return ActionRange::Report;
  if (code <= 2000) return ActionRange::Table;
  if (code <= 2500) return ActionRange::Refused;
  if (code <= 3000) return ActionRange::Optimisation;
  if (code <= 4000) return ActionRange::StoredReport;
  if (code <= 4100) return ActionRange::BankTask;
  if (code <= 4150) return ActionRange::PostalTask;
  if (code < kFirstProgramActionCode) return ActionRange::FundsTask;
  return ActionRange::None;
}

std::string ActionTaskText(ActionRange range) {
  switch (range) {
    case ActionRange::Report: return "Zobrazení sestavy";
    case ActionRange::Table: return "Zobrazení tabulek a editačních formulářů";
    case ActionRange::Optimisation: return "Optimalizace dat";
    case ActionRange::StoredReport: return "Lokální sestavy z disku";
    case ActionRange::BankTask: return "Úloha Banky";
    case ActionRange::PostalTask: return "Úloha Vevevi";
    case ActionRange::FundsTask: return "Úloha Fondy";
    case ActionRange::None:
    case ActionRange::Refused: break;
  }
  return "Inicializace datových prostředků";
}

// The other methods of this class all end here: the user is told, and the returned value lets the
// caller see that no action ran.
std::int32_t UnavailableActionFunctions::NotAvailable(const std::string& what) {
  core::InformOk("Info", what + " není v této verzi programu k dispozici.");
  return kFunctionNotAvailable;
}
std::int32_t UnavailableActionFunctions::RunReportByActionCode(std::int32_t code) {
  return NotAvailable("Sestava " + std::to_string(code));
}
std::int32_t UnavailableActionFunctions::RunTableActionWithFlag(std::int32_t action_type, std::uint8_t) {
  return NotAvailable("Tabulka " + std::to_string(action_type - 1));
}
std::int32_t UnavailableActionFunctions::OptimizePayeeTable() { return NotAvailable("Optimalizace dat"); }
std::int32_t UnavailableActionFunctions::ShowPayrollInstructions(std::int32_t) {
  return NotAvailable("Pokyny pro mzdovou účetní");
}
std::int32_t UnavailableActionFunctions::ShowStoredReport(std::int32_t code) {
  return NotAvailable("Lokální sestava " + std::to_string(code - 3000));
}
std::int32_t UnavailableActionFunctions::RunBankTask(std::int32_t) { return NotAvailable("Úloha Banky"); }
std::int32_t UnavailableActionFunctions::RunVeveviTask() { return NotAvailable("Úloha Vevevi"); }
std::int32_t UnavailableActionFunctions::RunFundsTask(std::int32_t) { return NotAvailable("Úloha Fondy"); }

std::int32_t RunActionCode(IActionFunctions& functions, std::int32_t code, std::int32_t parameter,
                           std::int32_t menu_number) {
  // Stands until the range is known, so an error while the start parameters are being set is
  // reported under this general text.
  std::string task = ActionTaskText(ActionRange::None);
  std::int32_t result = 0;
  try {
    // Whatever happens below, the user of the payroll is loaded again.
    try {
      if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
        sp->SetActionParameter(parameter);
        // -1 means that no menu number was given; the one recorded earlier then stays.
        if (menu_number != -1) sp->SetMenuActionNumber(menu_number);
      }
      const ActionRange range = ActionRangeOf(code);
      task = range == ActionRange::Refused ? task : ActionTaskText(range);
      switch (range) {
        case ActionRange::None: break;
        case ActionRange::Report: result = functions.RunReportByActionCode(code); break;
        case ActionRange::Table:
          // Checked before the cast, which would wrap silently: 256 would arrive as variant 0. The
          // exception ends in the handler below as a message and kActionCodeFailed.
          if (parameter < 0 || parameter > 255)
            throw std::range_error("Parametr " + std::to_string(parameter) + " je mimo rozsah 0 - 255");
          result = functions.RunTableActionWithFlag(code - 1000, static_cast<std::uint8_t>(parameter));
          break;
        case ActionRange::Refused:
          core::InformOk("Interní chyba", "U_Tally spuštěn s parametry: 2001 - 2500\rKontaktujte prosím naši firmu");
          break;
        case ActionRange::Optimisation:
          result = guarded([&] {
            (void)params::CompanyParams();
            return functions.OptimizePayeeTable();
          });
          break;
        case ActionRange::StoredReport:
          result = guarded([&] {
            (void)params::CompanyParams();
            switch (code) {
              case 3367: return functions.ShowPayrollInstructions(2);
              case 3368: return functions.ShowPayrollInstructions(20);
              case 3369: return functions.ShowPayrollInstructions(1);
              case 3370: return functions.ShowPayrollInstructions(3);
              default: return functions.ShowStoredReport(code);
            }
          });
          break;
        case ActionRange::BankTask:
          result = guarded([&] {
            (void)params::CompanyParams();
            // The right is that of the user logged in at this moment, before the payroll user is
            // loaded again below. Without the right, or without a user, the outcome is a message
            // and 0.
            if (logged_in_user_has_task(kBankTask)) return functions.RunBankTask(1);
            core::InformOk("Info", kNoModuleRight);
            return 0;
          });
          break;
        case ActionRange::PostalTask:
          result = guarded([&] {
            (void)params::CompanyParams();
            return functions.RunVeveviTask();
          });
          break;
        case ActionRange::FundsTask:
          result = guarded([&] {
            (void)params::CompanyParams();
            if (logged_in_user_has_task(kFundsTask)) return functions.RunFundsTask(1);
            core::InformOk("Info", kNoModuleRight);
            return 0;
          });
          break;
      }
    } catch (...) {
      (void)params::LoadLoggedInUser(kPayrollTask);
      // Thrown on after the user has been loaded, so the outer handlers still report it. On the
      // normal path a failing load ends there too and turns a finished action into
      // kActionCodeFailed.
      throw;
    }
    (void)params::LoadLoggedInUser(kPayrollTask);
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption,
                           "Kovra : Chyba při práci se souborem TALLYHUB - " + task + " " + e.what(), 'E');
    result = kActionCodeFailed;
  } catch (...) {
    platform::show_message(platform::kInfoCaption,
                           "Kovra : Chyba při práci se souborem TALLYHUB - " + task + " ", 'E');
    result = kActionCodeFailed;
  }
  // The next reader takes the parameter file afresh.
  params::ResetCompanyParams();
  // A 0 also covers a refused code, a code outside the ranges and a failure swallowed by guarded;
  // failures reported by the handlers above give kActionCodeFailed.
  return result;
}

}  // namespace pel::mainwindow
