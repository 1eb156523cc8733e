#pragma once
// The action-code router: every program function that is not a built-in
// month-cycle action is reached through a numeric action code, and this is
// the one place that knows the code ranges. ParseActionCommand reads the
// code, the parameter and the menu action number from a command text;
// RunActionCode runs the function of the code's range.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::mainwindow {

// Codes from here on name an outside program, which the command parser
// starts itself; they never reach the router.
inline constexpr std::int32_t kFirstProgramActionCode = 4200;
// The router's answer when an exception reached it.
inline constexpr std::int32_t kActionCodeFailed = 999;
// What a function that this build does not have answers (after saying so).
inline constexpr std::int32_t kFunctionNotAvailable = 1;

struct ParsedActionCommand {
  std::vector<std::string> words;  // the trimmed text split at blanks
  std::int32_t code = -1;
  std::int32_t parameter = 0;
  std::int32_t menu_number = -1;  // -1: the command gives none
};

// The last word is the code, or code + "TT" + menu action number; with more
// than two words the word before it is the parameter. A part that is not a
// number gives -1 for the code, 0 for the parameter and the menu number.
[[nodiscard]] ParsedActionCommand ParseActionCommand(std::string_view command);

enum class ActionRange {
  None,          // negative or above 4199: nothing runs
  Report,        // 0 .. 1000
  Table,         // 1001 .. 2000
  Refused,       // 2001 .. 2500
  Optimisation,  // 2501 .. 3000
  StoredReport,  // 3001 .. 4000
  BankTask,      // 4001 .. 4100
  PostalTask,    // 4101 .. 4150
  FundsTask,     // 4151 .. 4199
};
[[nodiscard]] ActionRange ActionRangeOf(std::int32_t code);
// The task text of the router's error message ("Zobrazení sestavy" ...).
[[nodiscard]] std::string ActionTaskText(ActionRange range);

// The functions the ranges call, each answering 0 when it ran or was refused
// with its own message. The window program derives from
// UnavailableActionFunctions and overrides what it has.
class IActionFunctions {
 public:
  virtual ~IActionFunctions() = default;
  virtual std::int32_t RunReportByActionCode(std::int32_t code) = 0;
  // Table action type (code - 1000), opening form number type - 1, with the
  // table dispatcher's start flag.
  virtual std::int32_t RunTableActionWithFlag(std::int32_t action_type, std::uint8_t flag) = 0;
  virtual std::int32_t OptimizePayeeTable() = 0;
  // Kind 2 (3367), 20 (3368), 1 (3369), 3 (3370).
  virtual std::int32_t ShowPayrollInstructions(std::int32_t kind) = 0;
  virtual std::int32_t ShowStoredReport(std::int32_t code) = 0;
  virtual std::int32_t RunBankTask(std::int32_t argument) = 0;
  virtual std::int32_t RunVeveviTask() = 0;
  virtual std::int32_t RunFundsTask(std::int32_t argument) = 0;
};

// Every function tells the user under "Info" that it is not part of this
// version and answers kFunctionNotAvailable.
class UnavailableActionFunctions : public IActionFunctions {
 public:
  std::int32_t RunReportByActionCode(std::int32_t code) override;
  std::int32_t RunTableActionWithFlag(std::int32_t action_type, std::uint8_t flag) override;
  std::int32_t OptimizePayeeTable() override;
  std::int32_t ShowPayrollInstructions(std::int32_t kind) override;
  std::int32_t ShowStoredReport(std::int32_t code) override;
  std::int32_t RunBankTask(std::int32_t argument) override;
  std::int32_t RunVeveviTask() override;
  std::int32_t RunFundsTask(std::int32_t argument) override;

 protected:
  // The message and the answer of a missing function.
  static std::int32_t NotAvailable(const std::string& what);
};

// Stores the parameter (and the menu number unless -1) in the start
// parameters, runs the code's function, reloads the logged-in user for the
// payroll and always frees the company parameters afterwards. The function's
// answer; 999 after an exception outside the guarded ranges (shown as
// "Kovra : Chyba při práci se souborem TALLYHUB - " + task + " " + message).
[[nodiscard]] std::int32_t RunActionCode(IActionFunctions& functions, std::int32_t code, std::int32_t parameter,
                                         std::int32_t menu_number);

}  // namespace pel::mainwindow
