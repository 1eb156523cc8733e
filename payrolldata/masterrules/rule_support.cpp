/*
 * Gives the rules their period, their date and number helpers, a single way to fail and the
 * settings in force. The settings are one process-wide pointer that rules read and callers swap.
 */
#include "payrolldata/masterrules/rule_support.h"

#include "core/text/S_NUM.h"
#include "base/files/CompanyPeriod.h"
#include "platform/state/process_state.h"

namespace pel::payrolldata {

ProcessingPeriod CurrentProcessingPeriod() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) throw RuleDataError("Nejsou načteny parametry firmy");
  return {period->PeriodYear(), period->PeriodMonth()};
}

// The annual run's month 13 is clamped to December: 13/2024 gives 1 December 2024.
TYPDATUM FirstDayOfProcessingMonth(const ProcessingPeriod& period) {
  return core::PackDate(1, period.month > 12 ? 12 : period.month, period.year);
}

TYPDATUM LastDayOfProcessingMonth(const ProcessingPeriod& period) {
  const int month = period.month > 12 ? 12 : period.month;
  return core::PackDate(core::DaysInMonthOfYear(period.year, month), month, period.year);
}

// The constant false lets a rule end with "return Fail(...)". The codes are set before the report
// call, which receives the same record.
bool Fail(TRecHlasErr& rec, std::int32_t code, std::int32_t sub_code, const std::string& caption,
          const std::string& items, const std::string& message) {
  rec.Code = code;
  rec.SubCode = sub_code;
  core::ReportCheckError(caption, items, message, rec);
  return false;
}

std::int32_t Ymd(TYPDATUM date) { return core::DateToYmdNumber(date); }
bool IsFilled(TYPDATUM date) { return !core::IsEmptyDate(date); }
std::string Num(int width, int decimals, double value) {
  return core::FormatRealFixed(width, decimals, false, value);
}
std::string IntBlankZero(std::int64_t value) { return value == 0 ? std::string{} : std::to_string(value); }

namespace {
const RuleCompanySettings kNoSettings{};
// Not owned: the installed object must outlive its installation.
const RuleCompanySettings* g_settings = nullptr;
}  // namespace

const RuleCompanySettings& CurrentRuleSettings() { return g_settings ? *g_settings : kNoSettings; }
// Handing back the old pointer lets installations nest, provided they are undone in reverse order.
const RuleCompanySettings* SetRuleSettings(const RuleCompanySettings* settings) {
  const RuleCompanySettings* previous = g_settings;
  g_settings = settings;
  return previous;
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {
// The constant exists only to make the registration run at start-up. Clearing the pointer brings
// the defaults back.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the master-data rule settings", [] { g_settings = nullptr; }, [] { return g_settings == nullptr; });
}  // namespace
}  // namespace pel::payrolldata
