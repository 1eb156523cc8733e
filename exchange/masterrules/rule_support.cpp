#include "exchange/masterrules/rule_support.h"

#include <array>

#include "core/text/S_NUM.h"
#include "base/files/CompanyPeriod.h"
#include "platform/state/process_state.h"

namespace pel::exchange {

ProcessingPeriod CurrentProcessingPeriod() {
  params::ICompanyPeriod* period = params::CompanyPeriod();
  if (period == nullptr) throw RuleDataError("Nejsou načteny parametry firmy");
  return {period->PeriodYear(), period->PeriodMonth()};
}

TYPDATUM FirstDayOfProcessingMonth(const ProcessingPeriod& period) {
  return core::PackDate(1, period.month > 12 ? 12 : period.month, period.year);
}

TYPDATUM LastDayOfProcessingMonth(const ProcessingPeriod& period) {
  const int month = period.month > 12 ? 12 : period.month;
  return core::PackDate(core::DaysInMonthOfYear(period.year, month), month, period.year);
}

bool Fail(TRecHlasErr& rec, std::int32_t code, std::int32_t sub_code, const std::string& caption,
          const std::string& items, const std::string& message) {
  rec.Code = code;
  rec.SubCode = sub_code;
  core::ReportCheckError(caption, items, message, rec);
  return false;
}

std::int32_t Ymd(TYPDATUM date) { return core::DateToYmdNumber(date); }
bool IsFilled(TYPDATUM date) { return !core::IsEmptyDate(date); }
int PeriodIndex(int month, int year) { return year * 12 + month; }
std::string Num(int width, int decimals, double value) {
  return core::FormatRealFixed(width, decimals, false, value);
}
std::string IntBlankZero(std::int64_t value) { return value == 0 ? std::string{} : std::to_string(value); }

namespace {
// Controls of the master-file editor by rule (and subcode where the
// control depends on the failing branch).
constexpr std::array kEditorControls = {
    RuleEditorControl{"CheckHireYear", -1, "3abc"},
    RuleEditorControl{"CheckHireMonth", -1, "3abc"},
    RuleEditorControl{"CheckHireAge", -1, "3abc"},
    RuleEditorControl{"CheckHirePeriod", -1, "3abc"},
    RuleEditorControl{"CheckEntryNotBeforeHire", -1, "8abc"},
    RuleEditorControl{"CheckHireNotAfterExit", -1, "3abc"},
    RuleEditorControl{"CheckEntryNotAfterExit", -1, "8abc"},
    RuleEditorControl{"CheckExitDateGiven", -1, "10j"},
    RuleEditorControl{"CheckExitDateOfEndedEmployment", -1, "10j"},
    RuleEditorControl{"CheckExitNotBeforePreviousYear", -1, "10j"},
    RuleEditorControl{"CheckExitNotBeforePeriod", -1, "10j"},
    RuleEditorControl{"CheckExitInCurrentPeriod", -1, "10d"},
    RuleEditorControl{"CheckTerminationComplete", 1, "10e"},
    RuleEditorControl{"CheckTerminationComplete", 2, "10j"},
    RuleEditorControl{"CheckExitReason", -1, "10e"},
    RuleEditorControl{"CheckShortTermEmploymentAbolished", -1, "3e"},
    RuleEditorControl{"CheckUnitNotZero", -1, "1b"},
    RuleEditorControl{"ChangePersonalNumber", -1, "1a"},
    RuleEditorControl{"CheckFreeDays", 1, "51m"},
    RuleEditorControl{"CheckFreeDays", 2, "51n"},
    RuleEditorControl{"CheckAverageEarningsHours", -1, "35b"},
    RuleEditorControl{"CheckMaternityLeaveBalance", -1, "53b"},
    RuleEditorControl{"CheckMaternityLeaveDays", -1, "57e"},
    RuleEditorControl{"CheckHolidayDrawVsBalance", -1, "51v"},
    RuleEditorControl{"CheckPreviousYearsHolidayDraw", -1, "51e"},
    RuleEditorControl{"CheckMaternityLeaveBalanceLimit", -1, "53b"},
};
}  // namespace

namespace {
const RuleCompanySettings kNoSettings{};
const RuleCompanySettings* g_settings = nullptr;
}  // namespace

const RuleCompanySettings& CurrentRuleSettings() { return g_settings ? *g_settings : kNoSettings; }
const RuleCompanySettings* SetRuleSettings(const RuleCompanySettings* settings) {
  const RuleCompanySettings* previous = g_settings;
  g_settings = settings;
  return previous;
}

std::string_view EditorControlOf(std::string_view rule, std::int32_t sub_code) {
  for (const RuleEditorControl& c : kEditorControls)
    if (c.rule == rule && (c.sub_code == -1 || c.sub_code == sub_code)) return c.control;
  return {};
}

}  // namespace pel::exchange

namespace pel::exchange {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the master-data rule settings", [] { g_settings = nullptr; }, [] { return g_settings == nullptr; });
}  // namespace
}  // namespace pel::exchange
