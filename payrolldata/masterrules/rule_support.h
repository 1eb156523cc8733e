#pragma once
// What every master-data rule shares: the processing period it reads, the
// one way it reports a finding, and the control the editor marks when a
// rule fails (kept as data beside the rules so the editor does not
// duplicate it).

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"

namespace pel::payrolldata {

using core::TRecHlasErr;
using core::TYPDATUM;

inline constexpr const char* kCaptionError = "Chyba";
inline constexpr const char* kCaptionWarning = "Varování";
inline constexpr const char* kCaptionNotice = "Upozornění";
inline constexpr const char* kCaptionInternal = "Int. chyba";

// Raised when a rule runs with no company period installed: the driver of
// the checks turns it into an internal-error finding of that employee.
class RuleDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProcessingPeriod {
  int year = 0;
  int month = 0;  // 13: the annual processing
};

// The period of the installed company parameters.
[[nodiscard]] ProcessingPeriod CurrentProcessingPeriod();
// The first day of the processing month (December for the annual processing).
[[nodiscard]] TYPDATUM FirstDayOfProcessingMonth(const ProcessingPeriod& period);

// Sets Code and SubCode, composes (and, for the editor, shows) the finding
// and returns false.
bool Fail(TRecHlasErr& rec, std::int32_t code, std::int32_t sub_code, const std::string& caption,
          const std::string& items, const std::string& message);

// A finding of the checks run over the company's master list, as its
// protocol keeps it.
struct ProtocolEntry {
  std::int32_t unit = 0;
  std::int32_t personal_number = 0;
  int severity = 1;  // 1 error, 2 warning
  std::string text;
  std::int16_t code = 0;
  std::string name;  // item 376
};

// The last day of the processing month (31 December for the annual
// processing).
[[nodiscard]] TYPDATUM LastDayOfProcessingMonth(const ProcessingPeriod& period);

// yyyymmdd of a packed date (0 for the empty date), for ordering.
[[nodiscard]] std::int32_t Ymd(TYPDATUM date);
[[nodiscard]] bool IsFilled(TYPDATUM date);
// A real for a message: width and decimals, decimal point, blanks trimmed.
[[nodiscard]] std::string Num(int width, int decimals, double value);
// A whole number in decimal, 0 written as the empty text.
[[nodiscard]] std::string IntBlankZero(std::int64_t value);

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// The company settings some rules read. The caller (the editor, the driver
// of the checks) fills them from the company parameters; without an
// installed set every switch is off.
struct RuleCompanySettings {
  bool kzam_required = false;                // P322
  std::uint8_t wage_classification_kind = 0; // P004
  bool wage_list_editing = false;            // the wage-list editing switch
  double full_weekly_hours = 0;              // P017
  // The one company ID on the client list of the settlement-category rule;
  // empty: the rule passes for every company.
  std::string settlement_client_id;
  std::string company_id;
  // The company is in the configured client set C (the stored annual
  // holiday entitlement of 2025 is not compared for it).
  bool client_set_c = false;
  // P305: the maternity-leave balance from which the state pays the
  // health insurance.
  std::int32_t state_paid_maternity_balance = 0;
  // P912: a meal lump sum above the legal amount is allowed.
  bool meal_lump_sum_above_legal = false;
  // The one company ID exempt from the two meal rules; empty: none.
  std::string meal_client_id;
  // The marker file that lets a birth number that does not match the
  // birth date pass (it is still reported).
  bool birth_number_marker = false;
  // The company's variant code (9: every cost centre is accepted).
  std::uint8_t custom_variant_code = 0;
  // P125: the payment of the rest of the wage (11, 61 and 91 keep the
  // kind of an order-99 deduction as entered).
  std::uint8_t deduction_p125 = 0;
  // P004, the organisation type: 3 and 4 employ more than half disabled
  // employees, which the employer's insurance discount depends on.
  std::uint8_t organisation_type = 0;
};
[[nodiscard]] const RuleCompanySettings& CurrentRuleSettings();
// Installs settings (nullptr: the defaults) and returns the previous ones.
const RuleCompanySettings* SetRuleSettings(const RuleCompanySettings* settings);

}  // namespace pel::payrolldata
