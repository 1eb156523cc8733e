#include "master/kmen/MasterParams.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "params/users/installation_switches.h"
#include "core/statutory/statutory_values.h"

namespace pel::master {

namespace {

bool names_with_titles(const params::TParam& p) { return p.NamesWithTitles(); }

}  // namespace

std::optional<MasterParamValues> CurrentMasterParams() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) return std::nullopt;
  MasterParamValues v;
  v.period = core::TYPOBDOBI{period->PeriodMonth(), period->PeriodYear()};
  v.company_id = static_cast<std::uint32_t>(period->CompanyIdNumber());
  v.plant_number = period->PlantNumber();
  v.state_letter = period->PeriodStateLetter();
  v.keeps_next_month_fields = params::IsClientIdSetB(core::IntToStrPadLeft("0", v.company_id, 8));
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    v.balancing_months = p->ItemInteger("P919");
    v.has_wage_classification = p->HasWageClassification();
    v.names_with_titles = names_with_titles(*p);
    v.company_town = core::TrimSpaces(p->ItemText("P012"));
  }
  return v;
}

bool CurrentNamesWithTitles() {
  if (base::CompanyPeriod() == nullptr) return false;
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr && names_with_titles(*p);
}

int MinCalendarDays(int shift) {
  const auto params = CurrentMasterParams();
  const core::TYPOBDOBI p = !params ? core::TYPOBDOBI{}
                          : shift < 0 ? core::SubPeriods(-shift, params->period)
                                      : core::AddPeriods(shift, params->period);
  return core::statutory::law_in_force(core::statutory::LawChange::kThirtyDaysLimit, p.ROK, p.MES) ? 30 : 7;
}

}  // namespace pel::master
