#pragma once
// Small payroll functions shared by editors, imports, reports and filings:
// validators of the codes the imports accept, names of built-in codes,
// joining of names, the agreement hour limit, time texts of the shift
// screens, anonymisation placeholders, and the renewal of the labels of the
// period's data files in one action. The address joiners are those of the
// company parameters (params/company/param_services.h).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {
class TObject;
}
namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

[[nodiscard]] bool IsKnownEducationCode(std::string_view letter, bool allow_empty);
[[nodiscard]] bool IsKnownDistrictCode(std::string_view code, bool allow_empty);
[[nodiscard]] bool IsKnownPositionInEmployment(int code, bool allow_zero);
[[nodiscard]] bool IsDecimalRateType(int rate_type);
[[nodiscard]] bool IsHourlyWageForm(int code);

// The built-in code lists, each entry code, "..." and text.
[[nodiscard]] const std::vector<std::string>& EducationCodeList();
[[nodiscard]] const std::vector<std::string>& DistrictCodeList();

[[nodiscard]] std::string EducationLevelName(std::string_view letter);
[[nodiscard]] int WageListUItemIndex(std::string_view name);

[[nodiscard]] std::string JoinNameParts(std::string_view a, std::string_view b, std::string_view c,
                                        std::string_view d);

// "7:30" reads as 7.30; outside 0-24 the text is cleared and the value -1.
[[nodiscard]] bool ParseHoursText(std::string& text, double& value);

// Renews the labels of the period's files in a row, the master file's first
// through `relabel_master` (its repair lives with the employee table view,
// above this library). Every step runs and reports its own failures; only
// an exception stops the row and gives false.
[[nodiscard]] bool RestoreFileLabels(const std::function<bool()>& relabel_master);

}  // namespace pel::payrolldata
