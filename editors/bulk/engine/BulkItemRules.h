#pragma once
// What the bulk item change checks of one typed value: the value against the
// item's data-field definition (length, number, decimals, limit), dates, and
// the rules that depend on the item and on the employee's other items. Plain
// values in and out, so the grid screen and the tests share them; messages go
// to the program's message box ('W', "Kovra info :") when asked for.

#include <string>

namespace pel::editors::bulk {

// The decimal places of a data type: -1 for text types (and the date, 13).
[[nodiscard]] int ItemTypeDecimals(int data_type);

struct TItemDefinition {
  int data_type = 0;  // 13 = date DD.MM.RRRR
  int width = 0;      // display width in characters
  // 100 for an item kept in hundredths of an hour: typed in hours, with two
  // decimals more than its type has, and checked against a limit in hours.
  int scale = 1;
};

// Trims the value; text longer than the width, a number that does not
// convert, too many decimals or a value above a positive limit is refused.
[[nodiscard]] bool CheckItemValue(std::string& value, const TItemDefinition& definition, bool show,
                                  double limit);

// The employee's items that the rules read.
struct TItemRuleEmployee {
  int work_state = 0;           // Y10d
  int category = 0;             // Y1c
  int schedule = 0;             // Y4d
  double meal_lump = 0;         // Y27a
  double meal_voucher = 0;      // Y69a
  double personal_days = 0;     // Y51o
  int start_month = 0;          // Y41c
  int start_year = 0;           // Y41d
};

struct TItemRuleContext {
  int processing_month = 0;
  double health_leave_entitlement = 0;  // P901
  double meal_lump_maximum = 0;         // statutory tax-free maximum of the year
};

// A typed value of the item code for one employee: the date check, then
// CheckItemValue, then (unless the employee is in work state 30) the item's
// own rule. May replace the value ("4d" of categories 3, 4 and 9 becomes "0").
[[nodiscard]] bool CheckEditedValue(const std::string& code, std::string& value, const TItemDefinition& definition,
                                    double limit, const TItemRuleEmployee& employee,
                                    const TItemRuleContext& context, bool show);

}  // namespace pel::editors::bulk
