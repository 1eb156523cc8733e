/*
 * Runs the entitlement computation over the loaded master list and saves the list as a whole. The
 * company's values are read once before the loop, so all employees are computed for the same
 * period, and new records stay in memory until the closing SaveAll.
 */
#include "payrolldata/holiday/HolidayRecalculation.h"

#include <exception>
#include <memory>
#include <string>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

THolidayCompany HolidayCompanyOf(params::TParam& param) {
  THolidayCompany c;
  c.year = param.GetYear();
  c.month = param.GetMonth();
  c.state_out = param.IsStateOut();
  c.p321_days = param.ItemValue("P321");
  c.p004 = static_cast<int>(param.ItemValue("P004"));
  c.p913 = static_cast<int>(param.ItemValue("P913"));
  return c;
}

bool RecalculateHolidayForAll() {
  params::TParam* param = nullptr;
  try {
    param = &params::CompanyParams();
  } catch (const std::exception&) {
    param = nullptr;
  }
  // Without the parameters neither the state nor the company's holiday
  // values are known: nothing is computed on a guess.
  if (!param) {
    core::InformOk("Chyba", "Nepodařilo se načíst soubor parametrů");
    return false;
  }
  if (param->IsStateOut()) {
    core::InformOk("Info", "Dovolenou lze přepočítat pouze ve stavu IN - před výpočtem");
    return false;
  }
  const THolidayCompany company = HolidayCompanyOf(*param);
  platform::DialogHost& host = platform::dialog_host();
  // -1 means no progress display is open; the handler at the end relies on it.
  int bar = -1;
  try {
    master::TExtObjectListKmen list;
    if (list.Load(nullptr) == core::LoadResult::Stopped || list.DataDamaged) return false;
    const int count = list.Count();
    bar = host.progress_begin("Přepočet dovolené", 1, count);
    for (int i = 0; i < count; ++i) {
      host.progress_step(bar, std::to_string(i) + " / " + std::to_string(count), i);
      master::Type_Kmen_obj& e = *list.RecordAt(i);
      // Cancelled records and work statuses from 10 up keep their stored entitlement.
      if (e.CancelFlag() == 1 || e.WorkStatus() >= 10) continue;
      // The computation works on a copy that goes back into the list on success. An employee whose
      // computation fails keeps the old values, and the loop goes on with the next.
      master::KmenImage copy = e.Image();
      if (ComputeEmployeeHolidayEntitlement(1, copy.rec, true, company)) e.SetRecord(std::move(copy), false);
    }
    host.progress_end(bar);
    // Reset before saving, so that an exception from SaveAll does not end the same display twice.
    bar = -1;
    // Every record in one step; refused, with the message, while another
    // user holds one of them.
    return count == 0 || list.SaveAll();
  } catch (const std::exception&) {
    if (bar >= 0) host.progress_end(bar);
    core::InformOk("Interní chyba",
                   "Došlo k neočekávané chybě\rDovolená se nepřepočítala všem zaměstnancům\rkontaktujte naši firmu");
    return false;
  }
}

}  // namespace pel::payrolldata
