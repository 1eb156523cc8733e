/*
 * Writes the quarter's liability insurance postings, one per employee and counted month, and
 * computes the premium from the sum of their bases. The premium is set only once the postings are
 * saved.
 */
#include "payrolldata/monthtransfer/LiabilityInsuranceFile.h"

#include <memory>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucezakpoj.h"

namespace pel::payrolldata {

namespace {

// The states are tested as they are now, once per employee, so an excluded state drops all three
// months of the quarter.
bool StateTakesPart(int state) { return state != 10 && state != 30 && state != 40 && state != 50; }

std::int32_t ActivityItem(master::Type_Kmen_obj& e, int month, const char* key) {
  return WageListInteger(e, month, 3, CalendarDayItemIndex(key), {}, "MzlKD", 0);
}

}  // namespace

TQuarterlyInsurance CreateQuarterlyInsuranceFile(master::TExtObjectListKmen& list, int month, double rate_per_mille,
                                                 const std::string& path) {
  TQuarterlyInsurance out;
  // In other months the answer is ok with premium 0, so the caller can go on without a special
  // case.
  if (month % 3 != 0) {
    out.ok = true;
    return out;
  }
  TExtObjectListUceZakPoj postings;
  postings.SetFileName(path);
  for (int i = 0; i < list.Count(); ++i) {
    auto* e = list.ItemAs<master::Type_Kmen_obj>(i);
    if (e == nullptr || e->LoadMarker() != 0 || !StateTakesPart(e->WorkStatus())) continue;
    // Month 6 covers months 4, 5 and 6. Each month is judged by its own codes, so an employee may
    // count for one month and not for the next.
    for (int m = month - 2; m <= month; ++m) {
      if (!MonthCountsForLiabilityInsurance(ActivityItem(*e, m, "KD_DruhCinnosti"),
                                            ActivityItem(*e, m, "KD_SpecCinnosti"),
                                            ActivityItem(*e, m, "KD_UplatneniSlevy")))
        continue;
      const std::int32_t base = WageListInteger(*e, m, 1, 0, "M_ZaklSPSkutecny", "MzlHo", 0);
      TUceZakPojRecord r{};
      platform::ByteView f{std::span<std::uint8_t>(r)};
      f.set(ucezakpoj::UTVAR, WageListInteger(*e, m, 4, 0, "u_UtvarMes", "MzlHo", 0));
      f.set(ucezakpoj::NAKLS, WageListInteger(*e, m, 4, 0, "u_NaklStrMes", "MzlHo", 0));
      f.set(ucezakpoj::MESIC, static_cast<std::uint8_t>(m));
      f.set(ucezakpoj::VYMZA, base);
      f.set(ucezakpoj::VYKON, e->m().i32(master::kmen::VYKONZUCT));
      f.set(ucezakpoj::IDZAM, e->EmployeeId());
      postings.Add(std::make_unique<Type_UceZakPoj_obj>(r));
      out.base_sum += base;
    }
  }
  if (!postings.SaveAll()) {
    core::InformOk("Chyba", "Čtvrtletní soubor pro zákonné pojištění se nepodařilo vytvořit\rSestavy nebudou vytvořeny");
    return out;
  }
  // The premium has a lower limit, so a quarter without any counted base still costs the minimum.
  out.premium = LiabilityInsurancePremium(rate_per_mille, out.base_sum);
  out.ok = true;
  return out;
}

}  // namespace pel::payrolldata
