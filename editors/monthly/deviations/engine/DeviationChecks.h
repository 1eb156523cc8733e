#pragma once
// Small stateless checks of a deviation row and of a payee's bank account,
// called by the month's input screens before they accept a cell. Each gives
// pass or fail with the Czech text; with show set the text is also shown as
// a warning at once.

#include <string>
#include <string_view>

namespace pel::editors::deviations {

[[nodiscard]] bool CheckDeviationDayOrder(int from, int to, bool show, std::string& message);
[[nodiscard]] bool CheckWorkStatusForDeviations(int code, int work_status, bool show, std::string& message);
[[nodiscard]] bool CheckDeviationCodeForEmployee(int code, int category, int activity, bool show,
                                                 std::string& message);
// Whether the grid column's value belongs to the record for the code; hour
// codes redirect the hour-day column to the record's end day.
[[nodiscard]] bool IsDeviationColumnApplicable(int code, std::string& column, int category);
void BlankZeroDeviationCell(std::string_view column, std::string& cell);

[[nodiscard]] bool CheckBankCode(std::string_view text, std::string& message, bool show);
[[nodiscard]] bool CheckAccountNumber(std::string_view text, std::string& message, bool show);
[[nodiscard]] bool CheckAccountPrefix(std::string_view text, std::string& message, bool show);
[[nodiscard]] bool CheckAccountNumberDigits(std::string_view text, std::string& message, bool show);

}  // namespace pel::editors::deviations
