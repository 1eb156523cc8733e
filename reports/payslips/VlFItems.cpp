// The payslip's columns: how the payslip data view reads each printed
// figure from the employee's master record, his wage sheets of the
// processed month (and months 1 to it) and the company parameters.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/U_UcSraz.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/holiday/U_Dovolena.h"
#include "payrolldata/levies/U_Odvody.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "params/company/TParam.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/U_S_VlF.h"

namespace pel::reports {

namespace {

// One month's wage sheet by item key. Only the amounts have names the wage
// sheet resolves itself; the other parts are read by the number their key
// has in its own table.
struct Sheet {
  master::Type_Kmen_obj& e;
  int month;

  [[nodiscard]] double Value(int m, int slot, int number, std::string_view list) const {
    return number == 0 ? 0.0 : payrolldata::WageListValue(e, m, slot, number, {}, list, 0);
  }
  [[nodiscard]] double M(std::string_view key) const {
    return payrolldata::WageListValue(e, month, 1, 0, key, "MzlHo", 0);
  }
  [[nodiscard]] double Mn(int n) const { return Value(month, 1, n, "MzlHo"); }
  [[nodiscard]] double S(std::string_view key) const {
    return Value(month, 2, payrolldata::DeductionVariableIndex(key), "MzlHo");
  }
  [[nodiscard]] double Sn(int n) const { return Value(month, 2, n, "MzlHo"); }
  [[nodiscard]] double H(std::string_view key, int m = 0) const {
    return Value(m ? m : month, 0, payrolldata::HourItemIndex(key), "MzlHo");
  }
  [[nodiscard]] double PD(std::string_view key, int m = 0) const {
    return Value(m ? m : month, 3, payrolldata::WorkingDayItemIndex(key), "MzlPD");
  }
  [[nodiscard]] double KD(std::string_view key) const {
    return Value(month, 3, payrolldata::CalendarDayItemIndex(key), "MzlKD");
  }
  [[nodiscard]] double HYear(std::string_view key) const {
    double s = 0;
    for (int m = 1; m <= month; ++m) s += H(key, m);
    return s;
  }
  [[nodiscard]] double PDYear(std::string_view key) const {
    double s = 0;
    for (int m = 1; m <= month; ++m) s += PD(key, m);
    return s;
  }
  [[nodiscard]] double SumM(std::initializer_list<std::string_view> keys) const {
    double s = 0;
    for (auto k : keys) s += M(k);
    return s;
  }
  [[nodiscard]] double SumH(std::initializer_list<std::string_view> keys) const {
    double s = 0;
    for (auto k : keys) s += H(k);
    return s;
  }
  [[nodiscard]] double SumMn(int first, int last) const {
    double s = 0;
    for (int n = first; n <= last; ++n) s += Mn(n);
    return s;
  }
  [[nodiscard]] double SumSn(int first, int last) const {
    double s = 0;
    for (int n = first; n <= last; ++n) s += Sn(n);
    return s;
  }
};

// Whole crowns: to the nearest, halves to the even neighbour.
std::string Whole(double v) { return core::Int64ToString(static_cast<std::int64_t>(std::nearbyint(v))); }
std::string Hours(double v) { return core::FormatRealFixed(7, 2, false, v); }
std::string Days(double v) { return core::FormatRealFixed(7, 1, false, v); }
std::string Flex2(double v) { return core::FormatRealOmitZeroDecimals(7, 2, false, v); }
std::string Flex1(double v) { return core::FormatRealOmitZeroDecimals(7, 1, false, v); }

// The company parameters the payslip tests are single bytes.
std::uint8_t ParameterByte(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->ItemByte(key) : 0;
}
bool ParameterSet(const std::string& key) { return ParameterByte(key) != 0; }
int ParameterInt(const std::string& key) { return ParameterByte(key); }

bool MasterFlag(master::Type_Kmen_obj& e, std::string_view key) {
  const std::string t = core::TrimSpaces(e.ItemText(key));
  return !t.empty() && t != "0";
}

bool IsAgreement(master::Type_Kmen_obj& e) {
  const int kind = e.ItemByteByCode(19, 0);
  return kind == 1 || kind == 2 || kind == 22;
}

double GrossSet(const Sheet& s) {
  return s.SumMn(10, 70) + s.SumMn(74, 76) + s.SumMn(78, 81) + s.Mn(90) + s.Mn(93);
}
double NetSet(const Sheet& s) { return GrossSet(s) + s.Mn(77) + s.Mn(82) + s.Mn(83) + s.Mn(86); }

double OtherDeductions(const Sheet& s, bool variant3) {
  if (variant3)
    return s.Sn(9) + s.Sn(10) + s.SumSn(12, 15) + s.Sn(24) + s.Sn(28) + s.Sn(30) + s.Sn(31) + s.Sn(33) +
           s.SumSn(35, 45) + s.Sn(47) + s.SumSn(59, 90);
  return s.Sn(9) + s.Sn(10) + s.SumSn(12, 14) + s.Sn(16) + s.Sn(28) + s.SumSn(30, 45) + s.Sn(47) +
         s.SumSn(59, 73) + s.SumSn(75, 90);
}

double PaidObstacleHours(const Sheet& s) {
  double h = s.SumH({"h_Prostoje", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga", "h_Refundace", "h_Vojna",
                     "h_HodPrekPocasi", "h_HodVyluky"});
  if (s.KD("KD_MzdSoust_HrBrig") == 1 || ParameterSet("PNS" + core::IntToStrPadLeft("0", s.month, 2)))
    h += s.H("h_SvatekPlac");
  return h;
}

double NetIncome(const Sheet& s) {
  return NetSet(s) + s.M("M_OpravaDanBon") + s.M("M_DanBonus") - s.S("S_SocPoj") - s.S("S_ZdrPoj") -
         s.S("S_DanZeMzdy") - s.S("S_DanZvlSaz") - s.S("S_Srz46") - s.S("S_Srz48") - s.S("S_Srz49") -
         s.S("S_VratkaDane") + s.M("M_PrijemSoubeh") + s.M("M_OdmenaStatSoubeh") + s.M("M_OstPrijemSoubEH");
}

double PremiumValue(const Sheet& s, int variant) {
  switch (variant) {
    case 1: return s.M("M_Prem_Nakl");
    case 2:
      return s.SumM({"M_Premie1", "M_Premie2", "M_Premie3", "M_Premie4", "M_Premie5", "M_Premie7", "M_Premie8"});
    case 10: return s.M("M_Prem_Nakl") + s.SumMn(32, 38);
    default: return s.M("M_Prem_Nakl") + s.SumMn(31, 38);
  }
}
double RewardsValue(const Sheet& s, int variant) {
  if (variant == 1) return s.M("M_Premie1");
  return s.SumMn(42, 48) + (variant == 10 ? s.M("M_Premie1") : 0);
}
double PersonalEvaluation(const Sheet& s, int variant) {
  return s.M("M_MOsOhod") + (variant == 2 ? s.M("M_Prem_Nakl") : 0);
}
double DividendsValue(const Sheet& s) { return s.M("M_OdmenyStatOrg") + s.M("M_OdmStatOrg"); }
double JubileeValue(const Sheet& s) { return s.M("M_Odstupne_Ost") + s.M("M_VernostOdm"); }
double TimeWage(const Sheet& s) {
  return s.SumM({"M_MesMzd", "M_CasMzd", "M_PodilMzd", "M_StalaMzda", "M_ZaklMzdPresc", "M_ZaklMzdOstat",
                 "M_OdmenaUcnu", "M_OdmJPodnikat", "M_OdmDohCinn", "M_OdmDohPrace"});
}
double ObstacleComp(const Sheet& s) {
  return s.SumM({"M_NahrPriVyluce", "M_NahrPrekPrac", "M_NahrStudium", "M_NahrPrekOrg", "M_NahrSvatek",
                 "M_NahrRefund"});
}
double HolidayComp(const Sheet& s) { return s.M("M_NahrDovolena") + s.M("M_NahrNevybrDov"); }
double UnpaidAbsence(const Sheet& s) {
  return s.SumH({"h_ZakVolnoNepl", "h_MimVolnoNepl", "h_Trest", "h_StudiumNepl", "h_MimoEvStav", "h_RodDovol",
                 "h_SvatekNepl"});
}
double PaidAmount(const Sheet& s) {
  return s.e.ItemInteger("Y3f") == 8 ? s.M("M_CistaPronajemZam") : s.M("M_VyplacenaMzd ");
}

double SocialLevy(const Sheet& s, int year) {
  const auto read = payrolldata::WageListReaderOf(s.e, s.month);
  core::TYPOBDOBI period{};
  period.ROK = static_cast<std::uint16_t>(year);
  period.MES = static_cast<std::uint8_t>(s.month);
  return payrolldata::EmployerSocialInsuranceOfMonth(read, period);
}
double HealthLevy(const Sheet& s, int year) {
  return payrolldata::EmployerHealthInsuranceOfMonth(payrolldata::WageListReaderOf(s.e, s.month), year);
}

}  // namespace

namespace {

TPayslipHoliday HolidayOf(master::Type_Kmen_obj& e, const payrolldata::THolidayItems& items) {
  TPayslipHoliday h;
  h.remaining_2020_days = std::max(e.ItemValue("Y51w") - e.ItemValue("Y51v"), 0.0);
  const double hours_2020 = h.remaining_2020_days * payrolldata::ShiftLength(items, 0);
  // Item 1632 counts as whole hours from 0 to 255.
  const double carried_over = std::clamp(std::nearbyint(items.entitlement_parts[2]), 0.0, 255.0);
  const double base = core::RoundReal(2, items.entitlement_parts[0] + carried_over);
  const double additional = core::RoundReal(2, items.entitlement_parts[3]);
  const double other = payrolldata::RemainingHolidayHoursOther(items);
  const double own = items.entitlement_parts[1] + other + base + additional - items.correction_hours -
                     items.taken_hours;
  h.balance_hours = core::RoundReal(2, own + hours_2020);
  const double shift = payrolldata::ShiftLength(items, 1);
  h.balance_days =
      shift > 0 ? core::RoundReal(1, payrolldata::RoundToHalfUnits(own / shift) + h.remaining_2020_days) : 0;
  return h;
}

}  // namespace

TPayslipHoliday PayslipHolidayOf(master::Type_Kmen_obj& e) {
  // The holiday items as every holiday rule reads them, so the week is the
  // actual one and the adjustment and the cut for absence are read by name.
  return HolidayOf(e, payrolldata::HolidayItemsOf(e));
}

std::string BasicWageCaption(double wage, bool hourly, bool fixed) {
  const std::string amount =
      core::InsertThousandsSpaces(hourly ? core::FormatRealFixed(7, 2, false, wage) : Whole(wage));
  if (fixed) {
    if (wage == 0) return "  Pevná složka mzdy";
    if (hourly) return "  Pevná složka mzdy (hod.)  " + amount;
    if (wage >= 100000) return "  Pevná složka mzdy  " + amount;
    return "  Pevná složka mzdy (měs.)  " + amount;
  }
  if (wage == 0) return "   Základní mzda";
  return std::string(hourly ? "   Základní mzda (hod.)   " : "   Základní mzda (měs.)   ") + amount;
}

std::string CompensationsCaption(double average) {
  const std::string value = core::FormatRealFixed(7, 2, false, core::RoundReal(2, average));
  if (average > 99000) return "Náhrady mezd (hod. pr.:  " + value + " Kč)";
  if (average > 0) return "Náhrady mezd (hod. pr. :  " + value + " Kč)";
  return "Náhrady mezd";
}

VlFTTableIndexFilter::VlFTTableIndexFilter() = default;
VlFTTableIndexFilter::~VlFTTableIndexFilter() = default;

bool VlFTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr && Column(*e, key, value, text)) return true;
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

bool VlFTTableIndexFilter::Column(master::Type_Kmen_obj& e, std::string_view key, double& value,
                                  std::string& text) {
  const Sheet s{e, Month};
  const int v = PayslipVariant();
  // A whole-crown column; the (Y3j) ones show 0 for a flagged employee.
  // The flag is read only by the columns it concerns: a payslip reads some
  // hundred columns, each through this function.
  auto whole = [&](double x, bool zero_when_flagged = false) {
    if (zero_when_flagged && MasterFlag(e, "Y3j")) x = 0;
    value = std::nearbyint(x);
    text = Whole(x);
    return true;
  };
  auto hours = [&](double x) {
    value = x;
    text = Hours(x);
    return true;
  };
  auto str = [&](std::string t) {
    text = std::move(t);
    return true;
  };
  auto blank_days = [&](double x) { return str(x == 0 ? std::string() : Days(x)); };
  auto blank_whole = [&](double x) { return str(std::nearbyint(x) == 0 ? std::string() : Whole(x)); };
  auto star = [&](bool on) { return str(on ? "*" : ""); };

  // ---- identity and days ----
  if (key == "_Utvar") {
    if (ParameterSet("P325"))
      return str(EOLNazUt ? EOLNazUt->NameByNumber(e.ItemInteger("Y1b")) : std::string());
    return str(core::TrimSpaces(e.ItemText("Y1b")));
  }
  if (key == "_OsCisId")
    return str("OsCis_" + core::TrimSpaces(e.ItemTextByCode(2, 0)) + " [" + core::TrimSpaces(e.ItemTextByCode(4, 0)) +
               "]");
  if (key == "JmenoTituly") {
    if (ParameterSet("P922")) return str("-");
    return false;
  }
  if (key == "_ZkratkaZdr") {
    auto* r = EOLOdvodZdrPoj ? EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(e.ItemInteger("Y65c")))
                             : nullptr;
    return str(r ? r->InsurerShortName() : std::string());
  }
  if (key == "_OdpracDny") return whole(std::max(std::nearbyint(s.PD("pd_PocetOdprDnu")), 0.0));
  if (key == "_SickDays") {
    const int p902 = ParameterInt("P902");
    return blank_days(p902 >= 10 && p902 <= 12 ? s.H("h_HodSickDays") : s.PD("pd_DnySickDays"));
  }
  if (key == "_FreeDays") return blank_days(s.PD("pd_DnyFreeDays"));
  if (key == "_KCSickDays") return blank_whole(s.M("M_NahrSickDays"));
  if (key == "_KCFreeDays") return blank_whole(s.M("M_NahrFreeDays"));
  if (key == "_UliceCislo") return str(e.MailingAddressText(4));
  if (key == "_PscObec") return str(e.MailingAddressText(5));

  // ---- holiday ----
  if (key.starts_with("_Dov") || key == "_ExDZH" || key == "_DovCel") {
    const payrolldata::THolidayItems items = payrolldata::HolidayItemsOf(e);
    const TPayslipHoliday h = HolidayOf(e, items);
    const double entitlement_sum = items.entitlement_parts[0] + items.entitlement_parts[1] +
                                   items.entitlement_parts[2] + items.entitlement_parts[3];
    const double entitlement_days =
        entitlement_sum > 0
            ? payrolldata::HoursInDays(entitlement_sum, payrolldata::ShiftLength(items, 1), true)
            : 0;
    const double last_year_days =
        payrolldata::HoursInDays(items.second_part_hours, payrolldata::ShiftLength(items, 1), true);
    const double hours_2020 = payrolldata::HolidayHours175(items);
    auto flex2 = [&](double x) {
      value = x;
      return str(Flex2(x));
    };
    if (key == "_DovNarokDny") return flex2(entitlement_days);
    if (key == "_DovNarokDnyHod") return flex2(entitlement_sum);
    if (key == "_DovNarokLonskaDny") return flex2(last_year_days);
    if (key == "_DovNarokLonskaDnyHod") return flex2(items.second_part_hours);
    if (key == "_DovNarok2020Dny") return flex2(items.entitlement_days);
    if (key == "_DovNarok2020PrepocDoHod") return flex2(hours_2020);
    if (key == "_DovKraceniHod") return flex2(items.correction_hours);
    if (key == "_DovKraceniDen") return str("");
    if (key == "_DovZustatekHod") return flex2(h.balance_hours);
    if (key == "_DovZustatekDen") {
      if (items.alternative_shift <= 0 && IsAgreement(e)) return str("");
      value = h.balance_days;
      return str(Flex1(h.balance_days));
    }
    if (key == "_DovCerpaniMesHod") return flex2(core::RoundReal(2, s.H("h_Dovolena")));
    if (key == "_DovCerpaniMesDen") return flex2(core::RoundReal(1, s.PD("pd_DovolenaDny")));
    if (key == "_DovCerpaniRokHod") return flex2(s.HYear("h_Dovolena"));
    if (key == "_DovCerpaniRokDen") {
      const double own = s.HYear("h_Dovolena") - s.HYear("h_CerpDov2020") - s.HYear("h_DovLonskaHod");
      if (std::fabs(own - items.taken_hours) > 0.005) return str("");
      return flex2(s.PDYear("pd_DovolenaDny"));
    }
    if (key == "_DovHvZustatekDen") return star(h.balance_days != 0);
    if (key == "_DovHvZustatekLonskaHod") return star(h.balance_hours != 0);
    if (key == "_DovHvNarokDny") return star(entitlement_days != 0);
    if (key == "_DovHvNarokLonskaHod") return star(last_year_days != 0);
    if (key == "_DovHvNarok2020DoHod") return star(hours_2020 != 0);
    if (key == "_ExDZH") return hours(h.balance_hours);
    if (key == "_DovCel") return hours(items.second_part_hours + entitlement_sum);
    return false;
  }

  // ---- absence, hours and wage parts ----
  if (key == "_NeplacNepr") return hours(UnpaidAbsence(s));
  if (key == "_Absence") return hours(s.H("h_Absence"));
  if (key == "_ZakladniMzda")
    return str(BasicWageCaption(e.ItemValue("Y12a"), e.ItemInteger("Y4c") == 1, FixedWagePartWording));
  if (key == "_UkolHod") return hours(s.H("h_HodUkol"));
  if (key == "_CasHod") return hours(s.H("h_HodCelkem") - s.H("h_HodUkol"));
  if (key == "_OsOhod") return whole(PersonalEvaluation(s, v));
  if (key == "_Premie") return whole(PremiumValue(s, v));
  if (key == "_Odmeny") return whole(RewardsValue(s, v));
  if (key == "_Naturalie") return whole(s.M("M_Naturalie1") + s.M("M_Naturalie2"));
  if (key == "_DividTant") return whole(DividendsValue(s));
  if (key == "_Odstupne") return whole(v == 1 ? s.M("M_Premie3") : s.M("M_Odstupne"));
  if (key == "_OstVypl")
    return whole(s.SumM({"M_Volit63", "M_OdmZN", "M_Volit64", "M_Volit69", "M_PronajemZamest", "M_Stipendia",
                         "M_Dividendy", "M_KonkurencniDol", "M_Volit90"}));
  if (key == "_Podily")
    return whole(v == 1 ? s.M("M_Premie2") : v == 2 ? s.M("M_Podily1") + s.M("M_Premie6") : s.M("M_Podily1"));
  if (key == "_DoplMinMzda") return whole(s.M("M_DoplMinMzda"));
  if (key == "_DalsiPlat") {
    const int p004 = ParameterInt("P004");
    return whole(p004 == 1 || p004 == 2 ? s.M("M_ZaklMzdOstat") : 0);
  }
  if (key == "_UkolMz") return whole(s.M("M_UkolMzd"));
  if (key == "_CasMz") return whole(TimeWage(s));
  if (key == "_OdmZivJub") return whole(JubileeValue(s));
  if (key == "_DoplZarucMzda") return whole(s.M("M_DoplTarifPrum"));
  if (key == "_OstZvysZakl") return whole(s.M("M_ZvysZaklDan") - s.M("M_ZaklDanSluzAuTO"));

  // ---- compensations and supplements ----
  if (key == "_NahrPrekazkyHod") return hours(PaidObstacleHours(s));
  if (key == "_NahrDovolenaHod") return hours(s.H("h_Dovolena") + s.H("h_HodNevybrDov"));
  if (key == "_NahrPrekazky") return whole(ObstacleComp(s));
  if (key == "_NahrDovolena") return whole(HolidayComp(s));
  if (key == "_PNNadLimitHod") return hours(0);
  if (key == "_PNNadLimit") return str("");
  if (key == "_PripOstVolit") return whole(s.M("M_PripPreferen"));
  if (key == "_PripProstredi") return whole(s.M("M_PripProstredi"));
  if (key == "_PripVedeni") return whole(s.M("M_PripVedeni"));
  if (key == "_vnHodNoc") return hours(s.H("h_HodNoc"));
  if (key == "_vnHodRezimy") return hours(s.SumH({"h_Hod2smena", "h_Hod3smena", "h_Hod4Smena"}));
  if (key == "_HodSoNe") return hours(s.H("h_HodSoNe2") + s.H("h_HodSoNe1"));
  if (key == "_PripPrescHod")
    return hours(s.SumH({"h_Prescas1", "h_Prescas2", "h_Prescas3", "h_SvatekPresc1", "h_SvatekPresc2"}));
  if (key == "_PripSvatHod") return hours(s.SumH({"h_SvatekSmena", "h_SvatekPresc1", "h_SvatekPresc2"}));
  if (key == "_PripValor" || key == "_PripOstatni") return whole(s.M("M_PripValor"));
  if (key == "_PripNocni") return whole(s.M("M_PripNoc"));
  if (key == "_PripPracPoh") return whole(s.M("M_OdmPohotovost"));
  if (key == "_PripRezimy") return whole(s.M("M_PripRezimy"));
  if (key == "_PripSobNed") return whole(s.M("M_PripSobNed"));
  if (key == "_PripPresc") return whole(s.M("M_PripPresc"));
  if (key == "_PripSvat") return whole(s.M("M_PripSvatek"));

  // ---- gross pay, levies and tax ----
  if (key == "_HrubaMzda") return whole(GrossSet(s));
  if (key == "_DohodyVedlCin") return whole(s.M("M_PrijemSoubeh") + s.M("M_OdmenaStatSoubeh"));
  if (key == "_OdvOrgSocPoj") return whole(SocialLevy(s, Year));
  if (key == "_OdvOrgZdrPoj") return whole(HealthLevy(s, Year));
  if (key == "_SluzAuto") return whole(s.M("M_ZaklDanSluzAuTO"));
  if (key == "_ZaklDane") return whole(s.M("M_ZaklDanMes") + s.M("M_ZakladDan23"));
  if (key == "_SlevaNaPopl") return whole(s.M("M_SlevaNaPrac") + s.M("M_SlevaNaInval") - s.S("S_Srz48"), true);
  if (key == "_DanMes") return whole(s.S("S_DanZeMzdy") + s.S("S_Srz48") + s.S("S_Srz49"));
  if (key == "_DanZvyhodneni") return whole(s.M("M_DanZvyhodneni"));
  if (key == "_ZaklDaneZvl")
    return whole(s.M("M_ZaklDanZvlSaz") + s.M("M_ZaklSrazDaneDPP") + s.M("M_ZaklSrazDaneM66"));
  if (key == "_ZakladSP") return whole(s.M("M_ZaklPojSoc"));
  if (key == "_ZakladZP") return whole(s.M("M_ZaklPojZdrav"));
  if (key == "_PrispBenefity") return whole(s.M("M_Benefity") + s.M("M_BenefityZdr"));
  if (key == "_PopPrSFoB") return str("Nepeněž.benefity");
  if (key == "_UrazOdskod1") return whole(s.M("M_NahrZtrataVyd") + s.M("M_StatniPrisp"));
  if (key == "_KalDnyPN")
    return whole(s.KD("KD_Materska") + s.KD("KD_Nemoc") + s.KD("KD_OCR") + s.KD("KD_UrazNeprac") +
                 s.KD("KD_UrazPrac") + s.KD("KD_Karantena"));
  if (key == "_HodNahrNP") {
    const double h = s.H("h_HodPlacNahrPN");
    value = h;
    return str(h > 0 ? core::FormatRealFixed(6, 2, false, h) + " /" : std::string());
  }
  if (key == "_CistyPrijem") return whole(NetIncome(s), true);
  if (key == "_VypoctenaDan") return whole(s.M("M_VypoctenaDan"));
  if (key == "_SlevaNaDeti") return whole(s.M("M_SlevaNaDeti") - s.S("S_Srz49"));
  if (key == "_PrispStrav") return whole(s.Mn(83));
  if (key == "_DanZvlastSaz") return whole(s.S("S_DanZvlSaz"));
  if (key == "_DanBonus") return whole(s.M("M_OpravaDanBon") + s.M("M_DanBonus"));
  if (key == "_PojZdrav") return whole(s.S("S_ZdrPoj"));
  if (key == "_PojSocialni") return whole(s.S("S_SocPoj"));
  if (key == "_PenPojist") return whole(0);
  if (key == "_UrazOdskod2") return whole(s.M("M_NahrSkody"));
  if (key == "_NahradaNP") return whole(s.M("M_NahrNPVZakVysi") + s.M("M_OstPrijemSoubEH"));
  if (key == "_NahrSluzVylohDan") return whole(s.M("M_SluzVydDan"));
  if (key == "_NahrSluzVyloh")
    return whole(s.SumM({"M_NahrSluzVyl1", "M_NahrSluzVyl2", "M_NahrSluzVyl3", "M_VedlCin_Pod", "M_NahradySoubeh"}) +
                 (v == 3 ? 0 : s.M("M_VedlCin_FV")));

  // ---- deductions ----
  if (key == "_SrazZakon") return whole(s.S("S_Vyzivne") + s.S("S_SrazZakon"), true);
  if (key == "_SrazPojistka") return whole(s.S("S_SrazPojistka"), true);
  if (key == "_PujckaFKSP") return whole(s.S("S_PujckyFKSP1") + s.S("S_PujckyFKSP2"), true);
  if (key == "_PensS24") return whole(s.S("S_PenzPripoj") + s.S("S_Srz15") + s.S("S_DoplPenzSpor"));
  if (key == "_Vratka") return whole(-(s.S("S_VratkaDane") + s.S("S_Srz46")), true);
  if (key == "_DoplatNaUcet") return whole(s.S("S_DoplatekNaUc"));
  if (key == "_PensPrip") return whole(s.M("M_PrispPPucet") + s.M("M_PrispDPS") + s.M("M_PrispPDP"));
  if (key == "_ZivPojist") return whole(s.M("M_PrispZivotPoj") + s.M("M_OstPrispPPoj") + s.M("M_DIP"));
  if (key == "_SrazZakonOst")
    return whole(s.S("S_SrazZakonOst") + s.S("S_VykonRozhod") + s.S("S_OsobniBankrot"), true);
  if (key == "_SrazZmocneni") return whole(s.S("S_ZmocneniUhr"), true);
  if (key == "_PujckaSTSP") return whole(s.S("S_PujckyCS"), true);
  if (key == "_SrazSporeni") return whole(s.S("S_Sporeni"), true);
  if (key == "_SrazOstatni") return whole(OtherDeductions(s, v == 3));
  if (key == "_SrazPHM" && v == 3) return whole(s.S("S_Srz34"), true);
  if (key == "_SrazTelef" && v == 3) return whole(s.S("S_Telefon"), true);
  if (key == "_NahrPoplLekar" && v == 3) return whole(s.M("M_VedlCin_FV"));
  if (key == "_SrazObedy") return whole(s.S("S_Srz32"), true);
  if (key == "_SrazRoh" && v != 3) return whole(s.S("S_PrispOdborum"), true);

  // ---- payout and notes ----
  if (key == "_Zaloha") return whole(s.S("S_Zaloha"), true);
  if (key == "_ZalohaMimorad") return whole(s.S("S_ZalohaMim"), true);
  if (key == "_PreplatekMzd") {
    const double p = PaidAmount(s);
    return whole(p < 0 ? -p : 0, true);
  }
  if (key == "_DoplatekMzd") {
    const double p = PaidAmount(s);
    return whole(p >= 0 ? p : 0, true);
  }
  if (key == "_NepenezniPlneni") return whole(std::max(s.M("M_Poukazky"), 0.0));
  if (key == "_Ucet") {
    std::string account;
    if (s.S("S_DoplatekNaUc") != 0) EmployeeBankAccountText(e, account);
    return str(account.empty() ? std::string() : "Mzda na účet:   " + account);
  }
  if (key == "_HvSPOrg" || key == "_HvZPOrg" || key == "_TextHvSPZPOrg") {
    const bool concurrent = s.M("M_PrijemSoubeh") > 0;
    const double social = SocialLevy(s, Year), health = HealthLevy(s, Year);
    if (key == "_HvSPOrg") return str(concurrent && social >= 1 ? "**" : "");
    if (key == "_HvZPOrg") return str(concurrent && health >= 1 ? "**" : "");
    return str(concurrent && (social > 0 || health >= 1)
                   ? "; ** sečtená hodnota za všechny pracovní poměry zaměstnance"
                   : "");
  }
  if (key == "_MzdaText") {
    if (v != 4) return str("");
    return str(e.ItemInteger("Y4c") == 1 ? "Hodinový tarif Kč/hod. : " : "Základní mzda Kč : ");
  }
  if (key == "_MzdaTarif") {
    if (v != 4) return str("");
    const double w = e.ItemValue("Y12a");
    value = w;
    return str(e.ItemInteger("Y4c") == 1 ? Hours(w) : Whole(w));
  }
  if (key == "_PrumerZP") {
    const double avg = e.ItemValue("Y38c");
    return str(avg > 0 ? "Příplatky za práci ( hodinový průměr:  " + Hours(core::RoundReal(2, avg)) + " Kč )"
                       : "Příplatky za práci");
  }
  if (key == "_NPrumer") return str(CompensationsCaption(e.ItemValue("Y38c")));

  // ---- the CSV export's own columns ----
  if (key == "_ZakMzdE") return whole(s.M("M_UkolMzd") + TimeWage(s));
  if (key == "_ALLOdmeny")
    return whole(RewardsValue(s, v) + s.M("M_OdmZN") + DividendsValue(s) + PremiumValue(s, v) +
                 s.M("M_PripPreferen") + JubileeValue(s) + PersonalEvaluation(s, v));
  if (key == "_?AllPripl")
    return whole(s.SumM({"M_PripSobNed", "M_PripSvatek", "M_PripPresc", "M_PripValor", "M_PripRezimy",
                         "M_OdmPohotovost", "M_PripVedeni", "M_PripProstredi", "M_PripNoc", "M_DoplMinMzda"}));
  if (key == "_NahAll")
    return whole(ObstacleComp(s) + HolidayComp(s) + s.M("M_NahrSickDays") + s.M("M_NahrFreeDays"));
  if (key == "_OdHodC") return hours(s.H("h_HodUkol") + (s.H("h_HodCelkem") - s.H("h_HodUkol")));
  if (key == "_NHodC")
    return hours(PaidObstacleHours(s) + s.H("h_Dovolena") + s.H("h_HodNevybrDov") + s.H("h_HodFreeDays") +
                 s.H("h_HodSickDays"));
  if (key == "_BNHodC") return hours(s.H("h_Absence") + UnpaidAbsence(s));
  if (key == "_NSD") return hours(e.ItemValueByCode(1650, 0));
  if (key == "_ZSD") return hours(std::max(e.ItemValueByCode(1650, 0) - e.ItemValueByCode(1649, 0), 0.0));
  if (key == "_HPNV") return hours(s.H("h_HodProNahrVolno"));
  if (key == "_ONCelkem") return whole(SocialLevy(s, Year) + GrossSet(s) + HealthLevy(s, Year));
  if (key == "_OdFirm") return whole(SocialLevy(s, Year) + HealthLevy(s, Year));
  return false;
}

std::string PayslipItemText(VlFTTableIndexFilter& view, int row, std::string_view key, int list) {
  double value = 0;
  std::string text;
  if (!view.GetRowItemByKey(row, key.substr(0, 50), list, value, text)) return {};
  return core::TrimSpaces(text);
}

}  // namespace pel::reports
