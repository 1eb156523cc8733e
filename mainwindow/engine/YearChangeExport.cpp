#include "mainwindow/engine/YearChangeExport.h"

#include <string>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "mainwindow/engine/NewPeriod.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"

namespace pel::mainwindow {

namespace kf = master::kmen;

std::vector<payrolldata::TEntitlementExportRow> NewYearEntitlementRows(master::TExtObjectListKmen& list) {
  std::vector<payrolldata::TEntitlementExportRow> rows;
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* employee = list.RecordAt(i);
    if (employee == nullptr) continue;
    // 99 is the year change's own cancellation, still to become 1.
    const std::uint8_t cancelled = employee->m().u8(kf::EINDIKACEZRUSENEVETY);
    if (cancelled == 1 || cancelled == 99 || employee->m().u8(kf::PRACSTAV) >= 8) continue;
    const payrolldata::THolidayItems h = payrolldata::HolidayItemsOf(*employee);
    const double hours = payrolldata::HolidayEntitlementHours(h) + h.second_part_hours;
    rows.push_back({employee->PersonalNumber(), payrolldata::HoursValueToDays(h, false, hours)});
  }
  return rows;
}

bool ExportNewYearEntitlements(master::TExtObjectListKmen& list, const TNewPeriod& january) {
  const std::string company_id = params::CompanyParams().GetCompanyId();
  if (!params::IsClientIdSetC(company_id)) return true;
  const base::TParamSpust_obj& sp = base::StartParams();
  const core::TYPDATUM first_day{1, january.month, january.year};
  if (payrolldata::WriteEntitlementExport(sp.GetPeriodDataDir(0), sp.GetSuiteProgramDir(), company_id, first_day,
                                          NewYearEntitlementRows(list)))
    return true;
  core::InformOk("Chyba", "Při vytváření exportu nároku dovolených došlo k chybě\rFirma: " + company_id);
  return false;
}

}  // namespace pel::mainwindow
