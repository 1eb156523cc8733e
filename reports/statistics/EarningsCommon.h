#pragma once
// What the earnings reports by tariff grade, tariff class, KZAM code and
// accounting category share: the tests of an employee-month, the wage
// funds summed from the month's wage list, the department labels and the
// texts of their cells.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"

namespace pel::reports::earnings {

// The wage items of the spans (from, to), both included, in order.
[[nodiscard]] std::vector<int> WageItemNumbers(std::initializer_list<std::pair<int, int>> spans);

// The month is one of employment: its kind of activity is 0 or 5, or 3
// without a special activity. `report` names the report in the error of an
// item the tables do not know.
[[nodiscard]] bool EmploymentActivityMonth(master::Type_Kmen_obj& e, int month, std::string_view report);
// The month has an actual working-time fund (whole hours above 0).
[[nodiscard]] bool ActualFundMonth(master::Type_Kmen_obj& e, int month, std::string_view report);
// The converted headcount of the month's wage list.
[[nodiscard]] double ConvertedHeadcount(master::Type_Kmen_obj& e, int month, std::string_view report);
// The sum of the month's wage items, each rounded to whole crowns first.
[[nodiscard]] double RoundedWageItemSum(master::Type_Kmen_obj& e, int month, const std::vector<int>& items);
// The sum of the month's wage items as whole numbers.
[[nodiscard]] double WageItemIntegerSum(master::Type_Kmen_obj& e, int month, const std::vector<int>& items);

// A tariff grade or class of the month: the master's item `master_key`
// when the grades come from the master (company parameter P124 is 80),
// else the month's working-day item `item`, rounded.
[[nodiscard]] bool TariffFromMaster();
[[nodiscard]] std::int64_t TariffOfMonth(master::Type_Kmen_obj& e, int month, bool from_master,
                                         std::string_view master_key, std::string_view item,
                                         std::string_view report);

// The department number right-aligned in six characters, two spaces and
// its name from the list (none when the list does not know it).
[[nodiscard]] std::string DepartmentLabel(std::int32_t number, const payrolldata::TExtObjectListNazUt* names);
[[nodiscard]] std::string DepartmentLabel(std::int32_t number, const std::string& name);

// Whole numbers with an exact half to the even neighbour.
[[nodiscard]] std::int64_t Round(double v);
[[nodiscard]] std::string Whole(double v);
// The text right-aligned in `width` characters with spaces.
[[nodiscard]] std::string RightAligned(std::string text, std::size_t width);
// The value rounded to whole crowns, right-aligned in `width` characters.
[[nodiscard]] std::string PaddedWhole(double v, std::size_t width);
// FormatRealFixed: the value in `width` characters with `decimals`.
[[nodiscard]] std::string Fixed(int width, int decimals, double v);
// a / b, 0 unless b is above 0.
[[nodiscard]] double Ratio(double a, double b);

}  // namespace pel::reports::earnings
