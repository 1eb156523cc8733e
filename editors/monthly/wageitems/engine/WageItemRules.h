#pragma once
// The entry rules of a wage-item row, shared by the wage-item screens: the
// amount, the code against the employee, the period by code, the meal
// allowance, the 22 items of an employee, and the checks before and at the
// save. No windows here: a rule answers whether the cell is accepted, the
// text the cell takes, and the message; the screen decides whether to show
// it (typed cells) or only store it on the cell (loaded cells, rechecks).
//
// The screens keep their own variants of the rules (sets, messages and the
// order of the code rules differ), selected by TWageScreen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::editors::wageitems {

enum class TWageScreen : std::uint8_t {
  Documents,  // "W10T": the wage-item documents of all employees
  CashDesk,   // "W70T": the documents paid through the cash desk
  Employee,   // "W44T": the wage items of one employee
  DayColumns,  // "W201T": the documents of all employees with day columns
};

// The master items the code rules read.
struct TWageEmployee {
  int category = 0;     // Y1c, processing category
  int activity = 0;     // Y3f, kind of activity
  int concurrency = 0;  // Y3j, 1 = concurrent employment
  int work_status = 0;  // Y10d
};

// What a rule answers for one cell.
struct TCellVerdict {
  bool accepted = true;
  std::string message;       // empty: a refusal without a message
  bool program_box = false;  // the message goes to the program's box, not one owned by the form
  bool lock_period = false;  // the period cell becomes "0" and not editable
};

inline constexpr int kMaxItemsPerEmployee = 22;
inline constexpr const char* kZeroAmount = "Pozor nulová částka !!!";
inline constexpr const char* kMissingPersonalNumber = "Nezadané os. číslo";

// Spaces removed at both ends.
[[nodiscard]] std::string TrimSpaces(std::string_view text);
// A decimal integer with an optional sign and nothing else; nullopt otherwise.
[[nodiscard]] std::optional<long long> ParseWhole(std::string_view text);

// 6 or 10 to 99.
[[nodiscard]] bool IsValidWageItemCode(int code);

// The amount cell ("KcM"): the text is trimmed; "0", empty or "-" becomes
// "0" and is refused. A text that is not a whole number is refused too.
[[nodiscard]] TCellVerdict CheckAmountCell(std::string& text);

// The message of the first code rule that refuses the code for the
// employee on the screen; nullopt when none does.
[[nodiscard]] std::optional<std::string> CodeRuleRefusal(TWageScreen screen, int code, const TWageEmployee& employee);

// The code cell: empty passes (the amount becomes editable); a code that is
// not a number or not admissible is refused; then the code rules. Without an
// employee (a row naming none) the code is refused.
[[nodiscard]] TCellVerdict CheckCodeCell(TWageScreen screen, std::string_view text, const TWageEmployee* employee);

// The period pick lists.
enum class TPeriodList : std::uint8_t {
  Locked,  // not editable, text "0"
  Quarter,
  BonusMonth,
  Quarantine,
  SeveranceMonths,
  MealDays,
  DeductionOrder,
  DeductionOrderExtended,
  YesNo,
  BaseIncrease,
};
// What the period cell offers for a code (has_period: the code's definition
// exists and takes a period).
[[nodiscard]] TPeriodList PeriodListForCode(TWageScreen screen, int code, bool has_period);
// The items of a list for the processed month and year.
[[nodiscard]] std::vector<std::string> PeriodListItems(TPeriodList list, int month, int year);

// What the period and meal rules need besides the cell.
struct TPeriodContext {
  int year = 0;                  // processed year
  bool meal_above_limit = false; // P912
  // MaxStravPausal of the processed year; nothing for a year the statutory
  // table lacks, when a meal allowance held against it is refused.
  std::optional<double> meal_rate;
  const TWageEmployee* employee = nullptr;
  std::string amount_text;       // the row's amount cell
};

// The period cell ("Obdob") for the row's code text: rewrites an empty
// period to "0".
[[nodiscard]] TCellVerdict CheckPeriodCell(TWageScreen screen, std::string& text, std::string_view code_text,
                                           const TPeriodContext& context);

// The meal allowance (code 83) for a period of p days.
[[nodiscard]] TCellVerdict CheckMealAllowance(long long p, const TPeriodContext& context);

// The employee cells ("Y1a", "Jmeno"): the cells of the column holding the
// same text plus the items stored for the employee reach 22.
[[nodiscard]] TCellVerdict CheckEmployeeItemCount(std::string_view text, const std::vector<std::string>& column_texts,
                                                  int stored_items, bool name_cell);

// One data row as the checks before the save read it.
struct TWageRow {
  std::string personal_number;  // empty on the one-employee screen
  std::string code;
  std::string amount;
  std::string period;
};

// A refusal that names its row (1-based data row).
struct TRowRefusal {
  int row = 0;
  std::string column;
  std::string message;
};

// Code 6 without a period (and, on W10T and W44T with P912, code 83).
[[nodiscard]] std::optional<TRowRefusal> CheckRowsBeforeSave(TWageScreen screen, const std::vector<TWageRow>& rows,
                                                             bool meal_above_limit);

// The severance check at the save (not on the cash desk): a code-67 row
// without a period refuses the save; with period 0 a warning is given and
// the save goes on. Warnings collects the warnings in row order.
[[nodiscard]] std::optional<TRowRefusal> CheckSeveranceRows(TWageScreen screen, const std::vector<TWageRow>& rows,
                                                            std::vector<std::string>& warnings);

// Every row must name an existing employee (on the screens with an
// employee column) and hold readable numbers in its code, amount and period;
// otherwise the save is refused before anything is written.
using TEmployeeExists = std::function<bool(std::int32_t personal_number)>;
[[nodiscard]] std::optional<TRowRefusal> CheckRowsReadable(TWageScreen screen, const std::vector<TWageRow>& rows,
                                                           const TEmployeeExists& exists);

}  // namespace pel::editors::wageitems
