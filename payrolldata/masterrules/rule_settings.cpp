/*
 * Turns one company's parameters, the marker files and the installation's client set into a plain
 * settings value. The value is a snapshot with no effect of its own: the rules see it once a
 * caller installs it, and later parameter changes do not reach it.
 */
#include "payrolldata/masterrules/rule_settings.h"

#include <string>

#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"

namespace pel::payrolldata {

RuleCompanySettings RuleSettingsOf(params::TParam& company) {
  // A key that is not found reads as 0, so its switch stays off.
  const auto value = [&](const char* key) {
    std::string text;
    double number = 0;
    return company.GetItemByKey(key, text, number) ? number : 0.0;
  };
  RuleCompanySettings s;
  s.kzam_required = value("P322") != 0;
  s.wage_classification_kind = company.GetWageClassificationKind();
  s.wage_list_editing = params::MarkerEditMzlExists();
  s.full_weekly_hours = company.GetWeeklyWorkingHours();
  // Trimmed first, because the client-set lookup below and the rules' ID comparisons use this
  // stored value.
  s.company_id = core::TrimSpaces(company.GetCompanyId());
  s.client_set_c = params::IsClientIdSetC(s.company_id);
  s.state_paid_maternity_balance = static_cast<std::int32_t>(value("P305"));
  s.meal_lump_sum_above_legal = value("P912") != 0;
  s.birth_number_marker = params::MarkerNRodCisExists();
  s.custom_variant_code = company.GetCustomVariantCode();
  s.deduction_p125 = company.GetParamP125();
  s.organisation_type = static_cast<std::uint8_t>(value("P004"));
  return s;
}

}  // namespace pel::payrolldata
