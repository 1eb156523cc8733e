/*
 * Fills the company values of a template merge from a parameter record, mostly through named
 * getters and twice by item code; the second function does so for the program-wide parameters.
 */
#include "printtemplates/values/CompanyValues.h"

#include <exception>

#include "params/company/TParam.h"

namespace pel::printtemplates::values {

rtf::TemplateCompanyValues TemplateCompanyValuesOf(params::TParam& params) {
  rtf::TemplateCompanyValues v;
  v.period_text = params.GetPeriodText();
  v.payroll_accountant = params.GetPayrollAccountant();
  v.company_name = params.GetCompanyName();
  v.plant_name = params.GetPlantName();
  v.tax_id = params.GetTaxId();
  v.company_id = params.GetCompanyId();
  v.company_address = params.GetCompanyAddress();
  v.street = params.GetStreet();
  v.house_number = params.GetHouseNumber();
  v.town = params.GetTown();
  v.post_code = params.GetPostCode();
  v.organisation_number = params.GetOrganisationNumber();
  v.representative_name = params.ItemText("P085");
  v.representative_function = params.ItemText("VP011");
  return v;
}

rtf::TemplateCompanyValues CurrentTemplateCompanyValues() {
  try {
    return TemplateCompanyValuesOf(params::CompanyParams());
  } catch (const std::exception&) {
    // A failure part-way drops the fields already read, so the caller gets either a complete set
    // or a default one, not a mixture.
    return {};
  }
}

}  // namespace pel::printtemplates::values
