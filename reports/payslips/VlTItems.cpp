// The plain-paper payslip's computed items: header cells, holiday values,
// hour sums and tax lines read from the employee's master record and his
// wage sheet of the processed month, and the four section tests.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/U_Prepinace.h"
#include "payrolldata/deductionkinds/U_UcSraz.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "reports/payslips/U_S_VlF.h"
#include "reports/payslips/U_S_VlT.h"

namespace pel::reports {

namespace {

struct Sheet {
  master::Type_Kmen_obj& e;
  int month;
  [[nodiscard]] double Value(int slot, int number, std::string_view list) const {
    return number == 0 ? 0.0 : payrolldata::WageListValue(e, month, slot, number, {}, list, 0);
  }
  [[nodiscard]] double M(std::string_view key) const {
    return payrolldata::WageListValue(e, month, 1, 0, key, "MzlHo", 0);
  }
  [[nodiscard]] double Mn(int n) const { return Value(1, n, "MzlHo"); }
  [[nodiscard]] double S(std::string_view key) const {
    return Value(2, payrolldata::DeductionVariableIndex(key), "MzlHo");
  }
  [[nodiscard]] double Sn(int n) const { return Value(2, n, "MzlHo"); }
  [[nodiscard]] double H(std::string_view key) const { return Value(0, payrolldata::HourItemIndex(key), "MzlHo"); }
  [[nodiscard]] double KD(std::string_view key) const {
    return Value(3, payrolldata::CalendarDayItemIndex(key), "MzlKD");
  }
  [[nodiscard]] double SumH(std::initializer_list<std::string_view> keys) const {
    double s = 0;
    for (auto k : keys) s += H(k);
    return s;
  }
};

std::uint8_t ParameterByte(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->ItemByte(key) : 0;
}
std::string CompanyId() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetCompanyId() : std::string();
}

std::string Fixed72(double v) { return core::FormatRealFixed(7, 2, false, core::RoundReal(2, v)); }
std::string Width51(double v) { return core::FormatRealFixed(5, 1, false, v); }
std::string Whole(double v) { return core::Int64ToString(static_cast<std::int64_t>(std::nearbyint(v))); }

// The master record keeps holiday hours in hundredths and days in tenths.
double MasterHours(master::Type_Kmen_obj& e, int code) { return e.ItemValueByCode(code, 0) / 100; }
double MasterDays(master::Type_Kmen_obj& e, int code) { return e.ItemValueByCode(code, 0) / 10; }

bool IsAgreement(master::Type_Kmen_obj& e) {
  const int kind = e.ItemByteByCode(19, 0);
  return kind == 1 || kind == 2 || kind == 22;
}

bool BirthNextMonth(master::Type_Kmen_obj& e, int month) {
  const core::TYPDATUM birth = e.ItemDate("Y2abc", true);
  return birth.MES != 0 && birth.MES == month % 12 + 1;
}

std::string DepartmentText(VLTTableIndexFilter& view, master::Type_Kmen_obj& e) {
  if (ParameterByte("P325") != 0) return view.EOLNazUt ? view.EOLNazUt->NameByNumber(e.ItemInteger("Y1b")) : "";
  return core::TrimSpaces(e.ItemText("Y1b"));
}

}  // namespace

bool IsListedCompany(const std::vector<std::string>& list, std::string_view company_id) {
  const std::string id = core::TrimSpaces(company_id);
  return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
}

std::string AnniversaryText(int entry_month, int entry_year, int month, int year) {
  if (entry_month != month || entry_year >= year || entry_year <= 0) return {};
  const int n = year - entry_year;
  std::string years = n == 1 ? "1 rok" : n <= 4 ? std::to_string(n) + " roky" : std::to_string(n) + " let";
  return "Už jste s námi " + years + "! Děkujeme za spolupráci";
}

VLTTableIndexFilter::VLTTableIndexFilter() = default;
VLTTableIndexFilter::~VLTTableIndexFilter() = default;

int VLTTableIndexFilter::RowCount(int list) { return EOLKmen ? EOLKmen->CountOf(list) : 0; }

bool VLTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr && Item(*e, key, value, text)) return true;
  // The layout's own names of inherited columns.
  if (key == "L_Jmeno")
    key = "JmenoTituly";
  else if (key == "L_OsCis")
    key = "Y1a";
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

bool VLTTableIndexFilter::Item(master::Type_Kmen_obj& e, std::string_view key, double& value, std::string& text) {
  const TPlainPayslipSettings& run = PlainPayslipSettings();
  const Sheet s{e, run.month};
  auto str = [&](std::string t) {
    text = std::move(t);
    return true;
  };
  auto fixed = [&](double v, const char* unit = "") {
    value = core::RoundReal(2, v);
    return str(Fixed72(v) + unit);
  };
  auto whole = [&](double v) {
    value = std::nearbyint(v);
    return str(Whole(v));
  };
  const std::string company = CompanyId();

  if (key == "_MistoVyplaty") return whole(e.ItemInteger("Y7a"));
  if (key == "_OsCisId")
    return str("OsCis_" + core::TrimSpaces(e.ItemText("Y1a")) + " [" + core::TrimSpaces(e.ItemText("Y1e")) + "]");
  if (key == "_UliceCislo") return str(e.MailingAddressText(4));
  if (key == "_PscObec") return str(e.MailingAddressText(5));

  // ---- holiday ----
  if (key == "_DovZustPredchRokyHod") return fixed(MasterHours(e, 1673));
  // The entitlement's parts and the cut for absence by name: codes 1631
  // and 1634 of the definitions lie on a reserve and on the adjustment.
  if (key == "_DovNarokHod") return fixed(payrolldata::HolidayEntitlementLessHours(e, run.holiday_adjustment), "h");
  if (key == "_DovZustat2020dny") {
    value = MasterDays(e, 175);
    return str(Width51(value));
  }
  if (key == "_DovCerpani2020dny") {
    value = MasterDays(e, 1630);
    return str(Width51(value) + "d");
  }
  if (key == "_DovCerpaniLonskeHod") return fixed(MasterHours(e, 1674));
  if (key == "_DovCerpaniHod") return fixed(MasterHours(e, 1629), "h");
  if (key == "_DovKraceniHod") return fixed(payrolldata::HolidayReductionHours(e), "h");
  if (key == "_DovZustatekDnu") {
    if (IsAgreement(e) && e.ItemValueByCode(30, 0) == 0) return str("");
    const TPayslipHoliday h = PayslipHolidayOf(e);
    const double shift = e.ItemValueByCode(187, 0) / 100;
    value = core::RoundReal(1, h.balance_days - (shift > 0 ? run.holiday_adjustment / shift : 0));
    return str(Width51(value) + "d");
  }
  if (key == "_DovZustatekHod") return fixed(PayslipHolidayOf(e).balance_hours - run.holiday_adjustment, "h");

  // ---- hours ----
  if (key == "_CasHod") return fixed(s.H("h_HodCelkem") - s.H("h_HodUkol"));
  if (key == "_PripPrescHod")
    return fixed(s.SumH({"h_Prescas1", "h_Prescas2", "h_Prescas3", "h_SvatekPresc1", "h_SvatekPresc2"}));
  if (key == "_PripSvatHod") return fixed(s.SumH({"h_SvatekSmena", "h_SvatekPresc1", "h_SvatekPresc2"}));
  if (key == "_NeplacNepr")
    return fixed(s.SumH({"h_ZakVolnoNepl", "h_MimVolnoNepl", "h_Trest", "h_StudiumNepl", "h_MimoEvStav", "h_RodDovol",
                         "h_SvatekNepl"}));
  if (key == "_SobotaNe") return fixed(s.H("h_HodSoNe2") + s.H("h_HodSoNe1"));
  if (key == "_NahrDovolenaHod") return fixed(s.H("h_Dovolena") + s.H("h_HodNevybrDov"));
  if (key == "_NahrPrekazkyHod")
    return fixed(s.SumH({"h_Prostoje", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga", "h_Refundace",
                         "h_HodPrekPocasi", "h_Vojna", "h_HodVyluky"}));
  if (key == "_KalDnyNem") {
    double d = 0;
    for (auto k : {"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac", "KD_Karantena"}) d += s.KD(k);
    return whole(static_cast<std::int16_t>(std::nearbyint(d)));
  }

  // ---- header texts ----
  if (key == "_ZaklMzdaHodTarif") {
    if (e.ItemInteger("Y4c") == 1) return str("Hodinový tarif:");
    if (ParameterByte("P018") == 40) return str("Měsíční FIX:");
    if (IsFixedWagePartCompany(company)) return str("Pevná složka mzdy:");
    return str("Základní mzda:");
  }
  if (key == "_VOsOhT") {
    if (ParameterByte("P124") == 86) return str("měs.VARIABL:");
    if (params::IsClientIdSetF(company)) return str("Bonus:  ");
    if (IsListedCompany(PlainPayslipCompanyLists().c1, company)) return str("Variabilní složka:  ");
    return str("Osobní ohodnocení:  ");
  }
  if (key == "_VOsOhH") {
    const std::string t = core::TrimSpaces(e.ItemText("Y12b"));
    const double y5a = e.ItemValue("Y5a"), y5b = e.ItemValue("Y5b");
    if (ParameterByte("P124") == 87 && e.ItemInteger("Y4c") == 2 && t != "0" && y5a != 0 && y5b != 0)
      return whole(y5a * (e.ItemValue("Y12b") / y5b));
    return str(t);
  }
  if (key == "_PremiePatrol") return str(params::IsClientIdSetF(company) ? "0" : "");
  if (key == "_PracPomer") {
    switch (e.ItemInteger("Y3f")) {
      case 0:
        return str("Zaměstnanec s pracovní smlouvou");
      case 1:
        return str("Dohoda o PČ");
      case 2:
      case 22:
        return str("Dohoda o PP");
      case 3:
        return str(e.ItemInteger("Y3e") == 1 ? "Společník bez pracovní smlouvou" : "Společník s pracovní smlouvou");
      case 4:
        return str("člen statutárního orgánu");
      case 5:
        return str("člen družstva");
      case 6:
        return str("student / žák");
      case 7:
        return str("jednatel");
      case 8:
        return str("smluvní zaměstnanec");
      case 9:
        return str("člen orgánu družstva");
      default:
        return str("");
    }
  }
  if (key == "_PrumNahrVyjT") return str("Průměr náhrady:  ");
  if (key == "_PrumNahrVyjH") return str(core::TrimSpaces(e.ItemText("Y38c")));
  if (key == "_SkutUvazek") {
    const int kind = e.ItemInteger("Y3f");
    if (kind == 2 || kind == 22) return str("");
    // 5c and 5a are kept in hundredths of an hour.
    const double daily = e.ItemValue("Y5c") / 100;
    return fixed(daily != 0 ? daily : e.m().i16(master::kmen::SKUTUVAZEK) / 500.0);
  }
  if (key == "CisloUctu") {
    std::string account;
    EmployeeBankAccountText(e, account);
    account = core::TrimSpaces(account);
    if (account.empty()) return str("");
    return str((run.long_format ? "Mzda na účet:  " : "Číslo účtu:  ") + account);
  }

  // ---- tax and levies ----
  if (key == "_SlevaNaPrac") return whole(s.M("M_SlevaNaPrac") + s.M("M_SlevaNaInval") - s.S("S_Srz48"));
  if (key == "_SlevaNaDeti") return whole(s.M("M_SlevaNaDeti") - s.S("S_Srz49"));
  if (key == "_DanovyBonus") return whole(s.M("M_DanBonus") + s.M("M_OpravaDanBon"));
  if (key == "_HrubyPrijem") return whole(s.M("M_ZdanitPrijem"));
  if (key == "_OdvOrgSocPoj") {
    core::TYPOBDOBI period{};
    period.ROK = static_cast<std::uint16_t>(run.year);
    period.MES = static_cast<std::uint8_t>(run.month);
    return whole(payrolldata::EmployerSocialInsuranceOfMonth(payrolldata::WageListReaderOf(e, run.month), period));
  }
  if (key == "_OdvOrgZdrPoj")
    return whole(payrolldata::EmployerHealthInsuranceOfMonth(payrolldata::WageListReaderOf(e, run.month), run.year));

  // ---- closing texts ----
  const bool anniversary_company = IsListedCompany(PlainPayslipCompanyLists().anniversary, company);
  if (key == "gBlahoprani") {
    params::TParam* p = params::CompanyParamsOrNull();
    if (!anniversary_company && run.birthday_wishes && BirthNextMonth(e, run.month))
      return str("Firma " + (p ? core::TrimSpaces(p->GetCompanyName()) : std::string()));
    return str("");
  }
  if (key == "gBlahoprani1") {
    if (anniversary_company) {
      if (!run.anniversary_text) return str("");
      const core::TYPDATUM entry = e.ItemDate("Y3abc", true);
      return str(AnniversaryText(entry.MES, entry.ROK, run.month, run.year));
    }
    if (run.birthday_wishes && BirthNextMonth(e, run.month)) return str("Vám přeje všechno nejlepší k narozeninám");
    return str("");
  }
  if (key == "gZadanyText") return str(Message);
  if (key == "_KomentKrizek") {
    if (s.KD("KD_Soubeh") == 0 && s.M("M_PrijemSoubeh") >= 1)
      return str("(#) sečtená hodnota za všechny pracovní poměry zaměstnance");
    return str("");
  }
  if (key == "L_Jmeno" && ParameterByte("P922") != 0) return str("-");
  if (key == "_VUtvar" || key == "L_Utvar") return str(DepartmentText(*this, e));
  return false;
}

bool VLTTableIndexFilter::HasWages(master::Type_Kmen_obj& e) const {
  const Sheet s{e, PlainPayslipSettings().month};
  for (int n = 1; n <= 180; ++n)
    if (s.Mn(n) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasEmployerContributions(master::Type_Kmen_obj& e) const {
  const Sheet s{e, PlainPayslipSettings().month};
  for (int n : {84, 85, 87, 88, 89, 94, 178})
    if (s.Mn(n) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasUntaxedItems(master::Type_Kmen_obj& e) const {
  const Sheet s{e, PlainPayslipSettings().month};
  if (s.Sn(46) != 0 || s.Sn(50) != 0) return true;
  for (int n : {71, 72, 73, 77, 83, 86, 91, 92, 107, 108})
    if (static_cast<std::int64_t>(s.Mn(n)) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasDeductions(master::Type_Kmen_obj& e) const {
  const Sheet s{e, PlainPayslipSettings().month};
  auto counted = [](int n) {
    return (n >= 1 && n <= 17) || n == 24 || n == 25 || (n >= 27 && n <= 45) || n == 47 || n == 59 ||
           (n >= 61 && n <= 90);
  };
  for (int n = 1; n <= 90; ++n)
    if (counted(n) && s.Sn(n) != 0) return true;
  return false;
}

}  // namespace pel::reports
