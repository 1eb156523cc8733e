/*
 * Computes the columns of the Qo payslip by number and runs the print job over the employees of
 * the month. RunPayslipQo loads the company parameters, applies the fuel switch, starts the view
 * and creates the job; PreparePayslipQoJob then registers the column numbers. While the job
 * prints, GetRowItemByCode finds the employee of the row and PayslipQoColumn reads the amounts
 * through TSheet, with other codes going to the base class. The fuel deduction's number and the
 * item lines belong to the current application context, while the job and the view stay in g_run
 * and g_view until FreePayslipQo.
 */
#include "reports/payslips/U_S_VlQo.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

// The item lines and the fuel deduction's number follow the company the
// switch was applied for.
struct TQoItems {
  int fuel_deduction = 34;
  std::vector<TPolozkaRec> items = {
      {0, 0, "x", "Nepoužito"},
      {65101, 1, "M10", "Měsíční mzda"},
      {65102, 1, "M11", "Časová mzda"},
      {65103, 1, "M15", "Zákl. přesčas. mzda"},
      {65012, 2, "M[10+11+15]", "Základní mzda"},
      {65029, 0, "M52", "Náhrada za čerp. dov."},
      {65104, 1, "M83", "Příplatek strav. paušál"},
      {65105, 1, "M64", "Plnění pohonné hmoty"},
      {65106, 1, "???", "ZRUŠENO (Přísp. poj. Zdraví"},
      {65107, 1, "M109", "Užívání služ. vozu soukromě"},
      {65065, 2, "M[83+64+109]", "Ostatní"},
      {65067, 2, "M[113-83-64-109]", "Hrubá mzda"},
      {65069, 2, "M[113]", "Hrubá mzda zdanitelná"},
      {65108, 2, "M4", "Vyměřovací základ zdravotní"},
      {65071, 0, "S19", "Poj. zdravotní zaměstnanec"},
      {65109, 2, "M3", "Vyměřovací základ zdravotní"},
      {65073, 0, "S18", "Poj. sociální zaměstnanec"},
      {65110, 2, "M5", "Základ daně celkem"},
      {65083, 0, "M101", "Sleva na poplatníka"},
      {65064, 2, "S23", "Daň zálohová - celkem"},
      {65081, 0, "M121", "Daňové zvýhodnění na dítě"},
      {65111, 2, "M[101+103+119]", "Uplatněné slevy na dani celkem"},
      {65112, 0, "M[88+89]", "Pezijní spoření a připojištění"},
      {65113, 0, "M[87]", "Životní pojištění"},
      {65072, 2, "M126", "Čistá mzda"},
      {65120, 0, "???", "ZRUŠENO (Stravné)"},
      {65121, 0, "S34", "Pohonné hmoty"},
      {65122, 0, "???", "ZRUŠENO (ČP Zdraví)"},
      {65115, 0, "S1", "Výživné"},
      {65116, 0, "S11", "Dlužné výživné"},
      {65117, 0, "S2", "Ostatní zákonné srážky"},
      {65118, 0, "S27", "Nepřednostní pohledávky"},
      {65119, 0, "S25", "Osobní bankrot"},
      {65114, 2, "S[20+21+22]+M7", "Výplata"},
      {65089, 0, "S22", "Výplata na účet"},
  };
};

// Returns a reference into the current application context, so a change made through it is seen by
// later calls in the same context.
TQoItems& QoItems() { return base::CurrentAppContext().LayerState<TQoItems>(); }
std::vector<TPolozkaRec>& SVlQoItems() { return QoItems().items; }

// The wage-sheet areas by their letter.
struct TArea {
  // Where an area is read: TSheet passes slot and table on to the wage-list functions together
  // with the item number.
  int slot;
  int table;
  const char* list;
};
// kP and kK share slot 3 and differ by table, so the same item number can be read from either.
// Columns 65047 to 65060 use this in pairs: 65049 is item 3 of kK and 65050 item 3 of kP.
constexpr TArea kH{0, 5010, "MzlHo"}, kP{3, 5006, "MzlPD"}, kK{3, 5007, "MzlKD"}, kM{1, 5008, "MzlHo"},
    kS{2, 5009, "MzlHo"};

// Reads the wage sheet of one employee for one month. It keeps a reference to the employee, so it
// must not outlive the record; the code below makes one per call.
class TSheet {
 public:
  TSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  std::int64_t Int(const TArea& a, int n) const {
    return payrolldata::WageListIntegerByCode(e_, month_, a.slot, n, a.table, 0);
  }
  double Real(const TArea& a, int n) const {
    return payrolldata::WageListValueByCode(e_, month_, a.slot, n, a.table, 0);
  }
  // Adds in 64 bits and leaves the range test to Checked, so a large intermediate sum cannot wrap
  // unnoticed. A number listed twice is counted twice.
  std::int64_t Sum(const TArea& a, std::initializer_list<int> numbers) const {
    std::int64_t s = 0;
    for (int n : numbers) s += Int(a, n);
    return s;
  }
  // Both ends are included: Span(kM, 30, 39) adds ten items. If from is greater than to, the
  // result is 0.
  std::int64_t Span(const TArea& a, int from, int to) const {
    std::int64_t s = 0;
    for (int n = from; n <= to; ++n) s += Int(a, n);
    return s;
  }

 private:
  master::Type_Kmen_obj& e_;
  int month_;
};

// Narrows a sum to the 32 bits a column holds. 2147483647 still passes; 2147483648 throws a
// RangeError naming the column instead of printing a wrapped amount.
std::int32_t Checked(std::int64_t v, int column) {
  if (v < INT32_MIN || v > INT32_MAX)
    throw core::RangeError("Přetečení součtu ve sloupci " + std::to_string(column) + " výplatního lístku Qo");
  return static_cast<std::int32_t>(v);
}

// The job refers to the view it was created with, so g_view must keep the view for as long as
// g_run holds the job.
TJobRun<printtemplates::TExtKovraSes> g_run;
TPayslipView g_view;

}  // namespace

// The list is returned by reference and its fuel lines depend on the switch, so read it after
// ApplyPayslipQoFuelSwitch.
const std::vector<TPolozkaRec>& PayslipQoItems() { return SVlQoItems(); }

// Turns the second number of an item line into its printed mark. 0 and any unknown number give a
// space, not an empty string.
std::string PayslipQoMarkText(int marker) {
  if (marker == 1) return "·";
  if (marker == 2) return "°";
  return " ";
}

void ApplyPayslipQoFuelSwitch(const std::string& company_id) {
  const auto& listed = params::ClientIdList(params::ClientIdSet::QoFuel);
  if (std::find(listed.begin(), listed.end(), core::TrimSpaces(company_id)) != listed.end()) QoItems().fuel_deduction = 64;
  SVlQoItems()[26].code = "S" + std::to_string(QoItems().fuel_deduction);
  SVlQoItems()[7].code = "M" + std::to_string(kPayslipQoFuelItem);
}

void ResetPayslipQoFuelSwitch() {
  QoItems().fuel_deduction = 34;
  SVlQoItems()[26].code = "S34";
}

// States 0 to 30 have an entry. Numbers in that range without a text of their own, such as 4 or
// 12, give the general error text, while a number outside it throws.
std::string EmploymentStateText(int state) {
  // The table is filled once, on the first call. The general text goes in first, so entries not
  // set afterwards are never null.
  static const std::array<const char*, 31> texts = [] {
    std::array<const char*, 31> t{};
    t.fill("NEZNÁMÝ STAV - CHYBA");
    t[0] = "V evidenčním stavu";
    t[1] = "Mateřská dovolená";
    t[2] = "Neplacená dovolená";
    t[3] = "Rodičovská dovolená";
    t[5] = "Výkon trestu/vazby";
    t[6] = "Studijní volno";
    t[7] = "Mimo evidenční stav";
    t[10] = "Příští měsíc - CHYBA";
    t[20] = "Rozvázaný PP (při ev.stavu)";
    t[21] = "Rozvázaný PP (při mat.dov.)";
    t[22] = "Rozvázaný PP (při nepl.dov.)";
    t[23] = "Rozvázaný PP (při rod.dov.)";
    t[24] = "Rozvázaný PP (konkur.dolož.)";
    t[25] = "Rozvázaný PP (při trestu/vazbě)";
    t[26] = "Rozvázaný PP (při stud.volnu)";
    t[27] = "Rozvázaný PP (mimo ev.stav)";
    t[30] = "zaveden, ne ve stavu - CHYBA";
    return t;
  }();
  // This must come before the cast: a negative state would otherwise become a huge index.
  if (state < 0 || state > 30) throw core::RangeError("Pracovní stav mimo rozsah: " + std::to_string(state));
  return texts[static_cast<std::size_t>(state)];
}

// The holiday parts by name, in the stored hundredths of an hour as the
// other columns: codes 1631 and 1634 of the definitions lie on a reserve and
// on the adjustment.
double VLQoTTableIndexFilter::HolidayEntitlementThisYear(master::Type_Kmen_obj& e) {
  // The function gives hours, while item 175 is kept in hundredths, so the hours are scaled before
  // the subtraction: 160 hours become 16000, and 2000 in item 175 leaves 14000. Item 175 has its
  // own column, 65043, and would otherwise be counted in both.
  const double sum = payrolldata::HolidayEntitlementLessHours(e, 0) * 100;
  return core::RoundReal(1, sum - e.ItemValueByCode(175, 0));
}

double VLQoTTableIndexFilter::HolidayReduction(master::Type_Kmen_obj& e) {
  return core::RoundReal(1, payrolldata::HolidayReductionHours(e) * 100);
}

double VLQoTTableIndexFilter::HolidayBalance(master::Type_Kmen_obj& e) { return payrolldata::HolidayBalanceDays(e, 0); }

// What is left of item 23 after the items that have columns of their own (65010 and the even ones
// from 65048 to 65060). With 21 in item 23, 15 in item 28 and 4 in item 3, the rest is 2. If one
// of those columns takes in a further item, it has to be subtracted here too, or its days show
// twice. Nothing holds the result at 0, so it can be negative.
std::int32_t VLQoTTableIndexFilter::OtherUnworkedDays(master::Type_Kmen_obj& e, int month) {
  const TSheet s(e, month);
  return Checked(s.Int(kP, 23) - s.Sum(kP, {28, 2, 4, 5, 6, 3, 1, 14, 16, 15, 10, 12, 21}), 65062);
}

// The cast widens the first item before the addition, so the sum is made in 64 bits and Checked
// can still see an overflow.
std::int32_t VLQoTTableIndexFilter::MonthlyWageRate(master::Type_Kmen_obj& e) {
  return Checked(static_cast<std::int64_t>(e.ItemIntegerByCodeFirst(53)) + e.ItemIntegerByCodeFirst(54), 65007);
}

// The taxpayer's monthly credit of the processed year, which the payslip
// sets the month's tax against.
std::int32_t TaxpayerCreditOfThePeriod() {
  // Without company parameters the year passed on is 0.
  params::TParam* p = params::CompanyParamsOrNull();
  return payrolldata::TaxpayerCredit(p ? p->GetYear() : 0);
}

// Answers one column and returns false for a number it does not know, which sends the caller to
// the base class. It relies on text being empty and value being 0 on entry: several cases write
// just the text, or return true without writing, to leave the column blank. A new case must also
// be registered in PreparePayslipQoJob to be printed.
bool PayslipQoColumn(VLQoTTableIndexFilter& view, master::Type_Kmen_obj& e, int column, int month, double& value,
                     std::string& text) {
  const TSheet s(e, month);
  // The column number goes into Checked, so an overflow message names the column being worked out.
  const auto integer = [&](std::int64_t v) {
    const std::int32_t c = Checked(v, column);
    value = c;
    text = std::to_string(c);
    return true;
  };
  const auto real = [&](int width, int decimals, double v) {
    value = v;
    text = core::FormatRealFixed(width, decimals, false, v);
    return true;
  };
  // Adds hour items as real numbers and formats once at the end, so the parts are not rounded one
  // by one.
  const auto hours = [&](std::initializer_list<int> numbers) {
    double h = 0;
    for (int n : numbers) h += s.Real(kH, n);
    return real(6, 2, h);
  };
  switch (column) {
    case 65501:
      text = e.AddressTextByCode(4);
      return true;
    case 65502:
      text = e.AddressTextByCode(5);
      return true;
    case 65007:
      // Just the text is set; value stays 0. The decimals are a fixed ending, as the rate is a
      // whole number: 35000 gives "35 000.00 Kč".
      text = core::InsertThousandsSpaces(std::to_string(VLQoTTableIndexFilter::MonthlyWageRate(e))) + ".00 Kč";
      return true;
    case 65003: {
      // A missing insurer list and a code that is not found both lead to an empty text rather than
      // an error.
      const auto* insurer =
          view.EOLPojistovna ? view.EOLPojistovna->FindByInsurerCode(e.ItemByteByCode(288, 0)) : nullptr;
      text = insurer ? insurer->InsurerShortName() : std::string();
      return true;
    }
    case 65008:
      text = core::FormatRealFixed(6, 2, false, e.ItemValue("Y38c")) + " Kč";
      return true;
    case 65004:
      text = EmploymentStateText(e.ItemIntegerByCodeFirst(47));
      return true;
    case 65005:
      text = view.EOLNazUt ? view.EOLNazUt->NameByNumber(e.ItemIntegerByCodeFirst(1)) : std::string();
      return true;
    case 65006: {
      const int kind = e.ItemIntegerByCodeFirst(19);
      // For these two kinds the column stays blank, although it is still reported as answered.
      if (kind == 2 || kind == 22) return true;
      // Both are kept in hundredths of an hour; the week is the actual one,
      // read by name since code 28 of the definitions lies over the legal one.
      double daily = e.ItemValueByCode(30, 0) / 100;
      const double weekly = e.m().i16(master::kmen_items::ActualWeeklyHours) / 100.0;
      // A missing daily figure is derived from a week of five days: 3750 stored is 37.5 hours a
      // week and gives 7.5 a day. If both are 0, the column shows 0.
      if (daily == 0 && weekly != 0) daily = weekly / 5;
      return real(7, 2, daily);
    }
    case 65009: {
      // An empty date leaves the text blank, without the "Výstup:" label.
      const core::TYPDATUM left = e.ItemDateByCode(402, 0, true);
      if (!core::IsEmptyDate(left)) text = "Výstup:  " + core::DateToDotText(left);
      return true;
    }
    case 65010: return real(3, 1, s.Real(kP, 28));
    case 65011: return hours({36});
    case 65012: return integer(s.Sum(kM, {10, 11, 15}));
    case 65013: return hours({24});
    case 65014: return hours({25});
    case 65015: return hours({26});
    case 65016: return hours({24, 25, 26});
    case 65017: return integer(s.Int(kM, 21));
    case 65018: return hours({32, 33, 34});
    case 65019: return integer(s.Int(kM, 26));
    case 65020: return hours({35});
    case 65021: return integer(s.Int(kM, 28));
    case 65022: return hours({58});
    case 65023: return integer(s.Int(kM, 24));
    case 65024: return real(4, 1, s.Real(kP, 10) + s.Real(kP, 12));
    case 65025: return hours({10, 12});
    case 65026: return integer(s.Sum(kM, {53, 55}));
    case 65027: return real(4, 1, s.Real(kP, 9));
    case 65028: return hours({9});
    case 65029: return integer(s.Int(kM, 52));
    case 65030: return real(4, 1, s.Real(kP, 41));
    case 65031: return hours({44});
    case 65032: return integer(s.Int(kM, 57));
    case 65033: return real(4, 1, s.Real(kP, 22));
    case 65034: return hours({42});
    case 65035: return integer(s.Int(kM, 56));
    case 65037: return hours({27, 28, 29});
    case 65038: return integer(s.Int(kM, 20));
    case 65040: return hours({23, 22});
    case 65041: return integer(s.Int(kM, 22));
    case 65042: return real(4, 1, VLQoTTableIndexFilter::HolidayEntitlementThisYear(e));
    case 65043: return real(4, 1, core::RoundReal(1, e.ItemValueByCode(175, 0)));
    case 65044:
      text = "x.xx";
      return true;
    case 65045: return real(4, 1, VLQoTTableIndexFilter::HolidayReduction(e));
    case 65046: return real(4, 1, VLQoTTableIndexFilter::HolidayBalance(e));
    case 65047: return integer(s.Sum(kK, {2, 4, 5, 6}));
    case 65048: return integer(s.Sum(kP, {2, 4, 5, 6}));
    case 65049: return integer(s.Int(kK, 3));
    case 65050: return integer(s.Int(kP, 3));
    case 65051: return integer(s.Sum(kK, {1, 21}));
    case 65052: return integer(s.Sum(kP, {1, 21}));
    case 65053: return integer(s.Sum(kK, {14, 16}));
    case 65054: return integer(s.Sum(kP, {14, 16}));
    case 65055: return integer(s.Int(kK, 15));
    case 65056: return integer(s.Int(kP, 15));
    case 65057: return integer(s.Int(kK, 10));
    case 65058: return integer(s.Int(kP, 10));
    case 65059: return integer(s.Int(kK, 12));
    case 65060: return integer(s.Int(kP, 12));
    case 65062: return integer(VLQoTTableIndexFilter::OtherUnworkedDays(e, month));
    // Two ranges and a single item, so 40 and 47 are not part of this sum.
    case 65063: return integer(s.Span(kM, 30, 39) + s.Span(kM, 41, 46) + s.Int(kM, 48));
    case 65064: return integer(s.Int(kS, 23));
    case 65065: return integer(s.Sum(kM, {64, 83, 109}));
    case 65066: return integer(s.Int(kS, 26));
    case 65067: return integer(s.Int(kM, 113) - s.Sum(kM, {63, 64, 109}));
    case 65068: return integer(s.Sum(kS, {46, 50}));
    case 65069: return integer(s.Int(kM, 113));
    case 65070: return integer(s.Sum(kM, {71, 72, 73, 77, 91, 92}));
    case 65071: return integer(s.Int(kS, 19));
    case 65072: return integer(s.Int(kM, 126) - s.Int(kM, 86));
    case 65073: return integer(s.Int(kS, 18));
    case 65074: return integer(s.Int(kM, 86));
    // The power 2 stands for hundreds: a base of 25130 is shown as 25200, and one already on a
    // whole hundred stays. Column 65110 shows the same item unrounded.
    case 65075: return integer(core::RoundUpToPowerOfTen(s.Int(kM, 5), 2));
    case 65076: return integer(s.Int(kM, 126));
    case 65077: return integer(s.Int(kM, 118));
    case 65078:
      // Items 18 to 23, 26, 46 and 50 are passed over here and appear in columns of their own,
      // such as 65071 for 19 and 65073 for 18. Items 1, 2, 11, 25 and 27 are included here and
      // also shown singly in 65115 to 65119, so those columns must not be added to this one.
      return integer(s.Span(kS, 1, 17) + s.Sum(kS, {24, 25}) + s.Span(kS, 27, 45) + s.Int(kS, 47) +
                     s.Span(kS, 61, 90));
    case 65079: return integer(s.Sum(kM, {101, 103}));
    case 65080: return integer(s.Int(kS, 20));
    case 65081: return integer(s.Int(kM, 121));
    case 65082: return integer(s.Int(kS, 21));
    // Together with 65084 this splits item 101 at the monthly credit. With a credit of 2000 and
    // 3500 in the item, this column shows 2000 and 65084 the other 1500; with 1200 it shows 1200
    // and 65084 shows 0. Both must use the same credit for the parts to add up to the item.
    case 65083: return integer(std::min<std::int64_t>(s.Int(kM, 101), TaxpayerCreditOfThePeriod()));
    case 65084: {
      const std::int32_t credit = TaxpayerCreditOfThePeriod();
      return integer(s.Int(kM, 101) > credit ? s.Int(kM, 101) - credit : 0);
    }
    case 65085: return integer(s.Int(kM, 103));
    case 65086: return integer(s.Sum(kM, {101, 103}));
    case 65087: return integer(s.Int(kM, 119));
    case 65088: return integer(s.Sum(kM, {102, 6}));
    case 65089: return integer(s.Int(kS, 22));
    // Leaves out item 22, which is column 65089. Column 65114 includes it, so 65114 equals 65089
    // and 65090 added together.
    case 65090: return integer(s.Sum(kS, {20, 21}) + s.Int(kM, 7));
    case 65101: return integer(s.Int(kM, 10));
    case 65102: return integer(s.Int(kM, 11));
    case 65103: return integer(s.Int(kM, 15));
    case 65104: return integer(s.Int(kM, 83));
    case 65105: return integer(s.Int(kM, kPayslipQoFuelItem));
    case 65107: return integer(s.Int(kM, 109));
    case 65108: return integer(s.Int(kM, 4));
    case 65109: return integer(s.Int(kM, 3));
    case 65110: return integer(s.Int(kM, 5));
    case 65111: return integer(s.Sum(kM, {101, 103, 119}));
    case 65112: return integer(s.Sum(kM, {88, 89}));
    case 65113: return integer(s.Int(kM, 87));
    case 65114: return integer(s.Sum(kS, {20, 21, 22}) + s.Int(kM, 7));
    case 65115: return integer(s.Int(kS, 1));
    case 65116: return integer(s.Int(kS, 11));
    case 65117: return integer(s.Int(kS, 2));
    case 65118: return integer(s.Int(kS, 27));
    case 65119: return integer(s.Int(kS, 25));
    // The item number is looked up at print time, 34 or 64 depending on the switch, so the switch
    // has to be applied before the job runs.
    case 65121: return integer(s.Int(kS, QoItems().fuel_deduction));
    // These numbers lie within the range that PreparePayslipQoJob registers in one loop. Answering
    // them with "0" keeps them from falling through to the base class.
    case 65106:
    case 65120:
    case 65122:
      text = "0";
      return true;
    case 65535:
      text = "0";
      value = 0;
      return true;
    default:
      return false;
  }
}

bool VLQoTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                             std::string& text, int occurrence, int code) {
  // Cleared first, because PayslipQoColumn counts on it and the caller may pass in what an earlier
  // column left.
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  // Codes without a case, such as 2, 376 or 1629 from the column list, are answered by the base
  // class, as is any code when the row has no employee.
  if (e && PayslipQoColumn(*this, *e, code, Month, value, text)) return true;
  return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
}

void PreparePayslipQoJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Výplatní listky Qo", 200);
  // The numbers from 65003 up are worked out by PayslipQoColumn; the small ones are item codes
  // that the base class reads.
  std::vector<std::pair<int, int>> columns = {
      {2, 0},     {376, 1},   {65501, 1}, {65502, 1}, {2989, 0},  {65007, 0}, {288, 0},   {65003, 1},
      {65008, 0}, {47, 0},    {65004, 1}, {1, 0},     {65005, 1}, {65006, 0}, {17, 1},    {65009, 1},
      {65010, 0}, {65011, 0}, {65012, 3}, {65013, 0}, {65014, 0}, {65015, 0}, {65016, 0}, {65017, 3},
      {65018, 0}, {65019, 3}, {65020, 0}, {65021, 3}, {65022, 0}, {65023, 3}, {65024, 0}, {65025, 0},
      {65026, 3}, {65027, 0}, {65028, 0}, {65029, 3}, {65030, 0}, {65031, 0}, {65032, 3}, {65033, 0},
      {65034, 0}, {65035, 3}, {65037, 0}, {65038, 3}, {65040, 0}, {65041, 3}, {65042, 0}, {65043, 0},
      {1629, 0},  {65044, 0}, {65045, 0}, {65046, 0}};
  // The loops take whole ranges, so each number in them needs a case in PayslipQoColumn. 65061 has
  // none, which is why the first loop stops at 65060 and 65062 is added singly.
  for (int c = 65047; c <= 65060; ++c) columns.emplace_back(c, 0);
  columns.emplace_back(65062, 0);
  for (int c = 65063; c <= 65090; ++c) columns.emplace_back(c, 3);
  for (int c = 65101; c <= 65122; ++c) columns.emplace_back(c, 3);
  for (const auto& [id, kind] : columns) job.AddColumnById(id, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the period is an empty text and the job is still prepared.
  job.SetParameter(1, p ? p->GetPeriodText() : std::string());
  // Parameters 2 to 4 carry the overtime headings; a company parameter of "25" reads "Přesčas
  // 25%".
  for (const auto& [n, key] : {std::pair{2, "P209"}, {3, "P210"}, {4, "P211"}})
    job.SetParameter(n, "Přesčas " + CompanyParameterText(key) + "%");
  job.PublishColumnNames();
}

void RunPayslipQo() {
  // The parameters must be there before CompanyParams() is used on the next line.
  g_run.params.Ensure();
  ApplyPayslipQoFuelSwitch(params::CompanyParams().GetCompanyId());
  // Without a wage sheet file the run ends here with no view started and no job created.
  if (!WageSheetFileExists()) return;
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();
  const int sort = p.MapOptionTableCode(1);
  const auto make = [] { return std::make_unique<VLQoTTableIndexFilter>(); };
  const auto filter = [](master::Type_Kmen_obj& e) { return WageDataRowFilter(&e); };
  // No view is handed in, so the one used is made by the function above; the static_cast below
  // depends on that. When Start fails, the run ends without a job.
  if (!g_view.Start(nullptr, make, month, filter, sort, 2)) return;
  auto* view = static_cast<VLQoTTableIndexFilter*>(g_view.View());
  view->Month = month;
  // The selection may have let the parameters go.
  g_run.params.Ensure();
  // Column 65005 takes the department names from this list and stays blank without it. A view that
  // already has the list keeps it and does not load it again.
  if (!view->EOLNazUt) {
    view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
    (void)view->EOLNazUt->Load({});
  }
  view->EnsureLevyLists(1);
  // The job is given the view by reference, so the view needs its month and lists beforehand and
  // has to stay alive until the job is reset.
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildPayslipQoLayout, *view);
  PreparePayslipQoJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreePayslipQo() {
  // The order counts: the job goes first because it refers to the view, then the view, and the
  // parameters last.
  g_run.job.reset();
  g_view.Free();
  g_run.params.Free();
}


}  // namespace pel::reports
