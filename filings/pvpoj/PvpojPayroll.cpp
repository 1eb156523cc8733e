/*
 * Turns employees' monthly wage sheets into the plain figures the statement adds up.
 * PvpojFiguresOfEmployees walks the list and PvpojFiguresOf reads one person, using Money for wage
 * items and Code for calendar day items. Both resolve their text key to a number through Known
 * before reading.
 */
#include "filings/pvpoj/PvpojPayroll.h"

#include <stdexcept>
#include <string>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"

namespace pel::filings::pvpoj {

namespace {

// Numbers of 0 or less mean the key was not found. Throwing ends the whole run, so a missing item
// cannot pass as a zero amount in the statement.
int Known(int number, const char* key) {
  if (number <= 0) throw std::runtime_error(std::string("unknown payroll item ") + key);
  return number;
}

std::int32_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, 1, Known(payrolldata::WageItemNumberOfAlias(key), key), {}, "MzlHo",
                                      0);
}

// Differs from Money in the item kind (3 instead of 1), the lookup table and the sheet name; the
// three belong together.
std::int32_t Code(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, 3, Known(payrolldata::CalendarDayItemIndex(key), key), {}, "MzlKD",
                                      0);
}

}  // namespace

PvpojEmployeeFigures PvpojFiguresOf(master::Type_Kmen_obj& e, int month) {
  PvpojEmployeeFigures f;
  f.participation = static_cast<std::uint8_t>(Code(e, month, "KD_SrazitPojistneSoc"));
  f.employment_type = static_cast<std::uint8_t>(Code(e, month, "KD_TypZamSP"));
  f.concurrent = Code(e, month, "KD_Soubeh") != 0;
  f.agricultural = e.ItemInteger("Y22i") == 1;
  f.base = Money(e, month, "M_ZaklPojSoc");
  f.concurrent_base = Money(e, month, "M_ZaklSocPojSoubeh");
  f.high_risk_base = Money(e, month, "M_VZSocPojRizikoveZam");
  f.rescue_base = Money(e, month, "M_VZSocPojHasic");
  f.employee_rebate = Money(e, month, "M_SlevaDuch");
  f.agricultural_rebate = Money(e, month, "M_SlevaDPPZem");
  return f;
}

std::vector<PvpojEmployeeFigures> PvpojFiguresOfEmployees(master::TExtObjectListKmen& employees, int month) {
  std::vector<PvpojEmployeeFigures> out;
  out.reserve(static_cast<std::size_t>(employees.Count()));
  for (int i = 0; i < employees.Count(); ++i) {
    master::Type_Kmen_obj* e = employees.RecordAt(i);
    // Repeats the filter of CompanyPvpojEmployees, so the rule also holds for a list loaded
    // without it. Skipped employees leave no gap, so output positions can differ from list
    // positions.
    if (e == nullptr || e->VfPos() == -1) continue;
    out.push_back(PvpojFiguresOf(*e, month));
  }
  return out;
}

}  // namespace pel::filings::pvpoj
