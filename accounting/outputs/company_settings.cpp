/*
 * Gathers the settings for one output run from three sources: the company's parameters, the start
 * parameters that know the folders, and the clock values passed in by the caller.
 */
#include "accounting/outputs/company_settings.h"

#include <cmath>

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::accounting::outputs {

namespace {

// GetItemByKey fills a text and a number together; this takes the number, rounded to the nearest
// whole, so that 14.9999 gives 15.
int Number(params::TParam& company, std::string_view key) {
  std::string text;
  double value = 0;
  company.GetItemByKey(key, text, value);
  return static_cast<int>(std::lround(value));
}

std::string Text(params::TParam& company, std::string_view key) {
  std::string text;
  double value = 0;
  company.GetItemByKey(key, text, value);
  return text;
}

}  // namespace

OutputSettings SettingsFromCompany(params::TParam& company, const base::TParamSpust_obj& start, int today_year,
                                   int today_month, int today_day, int hour, int minute) {
  OutputSettings s;
  s.format_code = company.GetParamP125();
  s.year = company.GetYear();
  s.month = company.GetMonth();
  s.company_id = company.CompanyIdNumber();
  s.plant = company.GetPlantNumber();
  s.variant_code = company.GetCustomVariantCode();
  s.day_parameter = Number(company, "P305");
  s.due_day = Number(company, "P404");
  s.text_p088 = Text(company, "P088");
  // Kept apart from year and month above: those name the accounting period, these the day on which
  // the output is made.
  s.today_year = today_year, s.today_month = today_month, s.today_day = today_day;
  s.hour = hour, s.minute = minute;
  s.accounting_dir = start.GetAccountingDir();
  s.report_dir = start.GetPeriodSesDir();
  return s;
}

}  // namespace pel::accounting::outputs
