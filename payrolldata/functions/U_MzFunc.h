#pragma once
// Small payroll functions shared by editors, imports, reports and filings:
// validators of the codes the imports accept, names of built-in codes,
// joining of names, the agreement hour limit, time texts of the shift
// screens, anonymisation placeholders, and the renewal of the labels of the
// period's data files in one action. The address joiners are those of the
// company parameters (params/company/param_services.h).

#include <cstdint>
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

[[nodiscard]] bool IsKnownProcessingCategory(int code, bool allow_zero);
[[nodiscard]] bool IsKnownActivityKind(int code);
[[nodiscard]] bool IsKnownActivitySpecification(int code);
[[nodiscard]] bool IsKnownTariffGrade(int code);
[[nodiscard]] bool IsKnownTariffClass(int code);
[[nodiscard]] bool IsKnownTariffScale(int code);
[[nodiscard]] bool IsKnownHealthDeductionMode(int code);
[[nodiscard]] bool IsKnownEducationCode(std::string_view letter, bool allow_empty);
[[nodiscard]] bool IsKnownDistrictCode(std::string_view code, bool allow_empty);
[[nodiscard]] bool IsKnownPositionInEmployment(int code, bool allow_zero);
[[nodiscard]] bool IsKnownStudentCode(int code);
[[nodiscard]] bool IsKnownPensionKind(int code, int processing_year);
[[nodiscard]] bool IsKnownDisabilityRebateCode(int code);
[[nodiscard]] bool IsKnownHolidayCategory(int code);
[[nodiscard]] bool IsKnownMaritalStatus(int code);
[[nodiscard]] bool IsDecimalRateType(int rate_type);
[[nodiscard]] bool IsHourlyWageForm(int code);

// The built-in code lists, each entry code, "..." and text.
[[nodiscard]] const std::vector<std::string>& EducationCodeList();
[[nodiscard]] const std::vector<std::string>& DistrictCodeList();

[[nodiscard]] std::string EducationLevelName(std::string_view letter);
[[nodiscard]] int WageListUItemIndex(std::string_view name);
[[nodiscard]] std::string GenderText(bool woman);
[[nodiscard]] int ThreeWayCode(int n);
[[nodiscard]] char FlagsToCodeChar(std::uint32_t flags);
[[nodiscard]] std::uint32_t CodeCharToFlags(char c);
[[nodiscard]] std::string CodeListText(std::string_view code, const std::vector<std::string>& entries);
[[nodiscard]] std::int32_t AgreementHoursLimit(int year, int kind_of_activity);
[[nodiscard]] std::uint32_t RetirementDatePacked(std::uint32_t packed_birth, bool woman, int children);
// The load filter of the lists that show only the processing month's
// records: the record's date item 8017 lies in the month of the company's
// period; false while no period is installed.
[[nodiscard]] bool InProcessingPeriodFilter(core::TObject* record);

[[nodiscard]] std::string JoinNameParts(std::string_view a, std::string_view b, std::string_view c,
                                        std::string_view d);
// The employee's name key (JMENOIDX): the first 20 characters of the name
// parts Y104a-Y104d joined.
void BuildNameKey(master::Type_Kmen_obj& employee);
void FormatFullName(std::string_view first, std::string_view second, std::string_view title_before,
                    std::string_view title_after, bool first_second, std::string& out);
[[nodiscard]] std::string JoinWithComma(std::string_view a, std::string_view b);
void BuildAnonPlaceholder(std::string_view label, std::string_view number, bool kamenicky,
                          std::string_view separator, int width, std::string& out);

[[nodiscard]] std::int64_t DateTimeToMilliseconds(double date_time);
[[nodiscard]] std::int64_t MinutesBetween(double a, double b);
// "7:30" reads as 7.30; outside 0-24 the text is cleared and the value -1.
[[nodiscard]] bool ParseHoursText(std::string& text, double& value);

// Renews the labels of the period's files in a row; true only when every
// step did. A step this program does not have yet is reported as not
// available, never as done.
[[nodiscard]] bool RestoreFileLabels();

}  // namespace pel::payrolldata
