/*
 * Turns an employee's monthly wage-list items into the columns of a holiday payslip. Item keys are
 * resolved by PayslipItemOf to a slot, number and list, summed into numbered figures by VL2Figure,
 * and turned into holiday hours and days by VL2HolidayAccount. The view answers the print job's
 * column keys from these results, keeping one row's figures at a time, and hands keys it does not
 * know to its base class. Its own columns answer only in phase 3, which PrepareVL2PayslipJob sets
 * before it declares columns and builds the layout. The run object in g_run holds job and view
 * until FreeVL2Payslips is called.
 */
#include "reports/payslips/HolidayPayslip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/HolidayPayslipRun.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"

namespace pel::reports {

namespace {

// One wage-list item of a figure, added or taken away.
struct TTerm {
  // The prefix matters: PayslipItemOf picks the slot and list from it, so the key must keep its
  // exact case.
  const char* key;
  // 1 adds the item and -1 takes it away; SumOf multiplies by it, so a term written as a bare key
  // is added.
  int sign = 1;
};

// The figures read by name; figures 20, 24, 35, 42, 43 and 46 add rules of
// their own (FigureOf).
const std::vector<TTerm>& TermsOf(int n) {
  // Built once on the first call and then kept, so the returned references stay valid. Index 0 is
  // unused, and a figure with no entry, such as 5 or 28, has an empty list and sums to 0.
  static const std::vector<TTerm> none;
  static const std::array<std::vector<TTerm>, kVL2FigureCount + 1> terms = [] {
    std::array<std::vector<TTerm>, kVL2FigureCount + 1> t;
    t[1] = {{"pd_PocetOdprDnu"}};
    t[2] = {{"h_HodCelkem"}};
    t[3] = {{"KD_Materska"}, {"KD_Nemoc"}, {"KD_OCR"}, {"KD_UrazNeprac"}, {"KD_UrazPrac"}, {"KD_Karantena"}};
    t[4] = {{"pd_Refundace"},  {"pd_ZakVolnoNepl"}, {"pd_Absence"}, {"pd_MimVolnoNepl"}, {"pd_Trest"},
            {"pd_StudiumNepl"}, {"pd_MimoEvStav"},  {"pd_Vojna"},   {"pd_RodDovol"}};
    t[11] = {{"M_ZaklPojSoc"}};
    t[12] = {{"M_ZaklPojZdrav"}};
    t[13] = {{"M_ZaklDanMes"}, {"M_ZakladDan23"}, {"M_ZaklDanZvlSaz"}, {"M_ZaklSrazDaneDPP"}, {"M_ZaklSrazDaneM66"}};
    t[14] = {{"M_VypoctenaDan"}};
    // S_Srz48 is taken off here and added in figure 16, and S_Srz49 moves the same way from 37 to
    // 16. With a relief of 2000 and an S_Srz48 of 300, figure 15 shows 1700 and figure 16 is 300
    // higher. Change both sides together.
    t[15] = {{"M_SlevaNaPrac"}, {"M_SlevaNaInval"}, {"S_Srz48", -1}};
    t[16] = {{"S_DanZeMzdy"}, {"S_Srz48"}, {"S_Srz49"}};
    t[17] = {{"S_DanZvlSaz"}};
    t[18] = {{"M_CistyPrijem"}};
    t[19] = {{"M_MesMzd"},       {"M_CasMzd"},       {"M_UkolMzd"}, {"M_PodilMzd"},   {"M_StalaMzda"},
             {"M_ZaklMzdPresc"}, {"M_ZaklMzdOstat"}, {"M_MOsOhod"}, {"M_OdmDohCinn"}, {"M_OdmDohPrace"}};
    t[20] = {{"M_OdmenyStatOrg"}, {"M_Podily2"}, {"M_OdmStatOrg"}};
    t[21] = {{"M_NahrNPVZakVysi"}};
    t[22] = {{"M_NahrPriVyluce"}, {"M_NahrPrekPrac"}, {"M_NahrStudium"},
             {"M_NahrPrekOrg"},   {"M_NahrSickDays"}, {"M_NahrFreeDays"}};
    t[23] = {{"M_NahrDovolena"}, {"M_NahrNevybrDov"}};
    t[25] = {{"M_ZvysZaklDan"}};
    t[26] = {{"M_ZvysZaklPoj"}};
    t[27] = {{"S_PenzPripoj"}, {"S_DoplPenzSpor"}};
    t[29] = {{"S_SocPoj"}};
    t[30] = {{"S_ZdrPoj"}};
    t[31] = {{"S_Srz30"}};
    t[32] = {{"S_Srz32"}};
    t[33] = {{"S_Srz31"}};
    t[36] = {{"S_DoplatekNaUc"}};
    t[37] = {{"M_SlevaNaDeti"}, {"S_Srz49", -1}};
    t[38] = {{"M_OpravaDanBon"}, {"M_DanBonus"}};
    t[39] = {{"S_VratkaDane"}, {"S_Srz46"}};
    t[41] = {{"M_PrispPPucet"}, {"M_PrispPDP"}, {"M_PrispDPS"}};
    t[44] = {{"S_Srz15"}};
    t[45] = {{"M_PrispZivotPoj"}};
    t[47] = {{"M_Benefity"}};
    return t;
  }();
  // A number outside 1-47 gets the empty list, so the caller reads a sum of 0 rather than past the
  // array.
  return n >= 1 && n <= kVL2FigureCount ? terms[static_cast<std::size_t>(n)] : none;
}

// The concurrent-employment incomes: with board remuneration when "Y3j"
// is set, as secondary activity otherwise.
const std::vector<TTerm> kConcurrent = {{"M_PrijemSoubeh"}, {"M_OstPrijemSoubEH"}, {"M_OdmenaStatSoubeh"}};

// A key that resolves to number 0 is not looked up and counts as 0, without an error. That is why
// VL2FigureKeys exists.
std::int32_t SVL2Item(master::Type_Kmen_obj& e, int month, std::string_view key) {
  const TPayslipItem item = PayslipItemOf(key);
  return item.number == 0 ? 0 : payrolldata::WageListInteger(e, month, item.slot, item.number, {}, item.list, 0);
}

// The counterpart of SVL2Item for amounts with a fraction; the holiday account needs it for hours
// and half days.
double ItemValue(master::Type_Kmen_obj& e, int month, std::string_view key) {
  const TPayslipItem item = PayslipItemOf(key);
  return item.number == 0 ? 0 : payrolldata::WageListValue(e, month, item.slot, item.number, {}, item.list, 0);
}

// Both end months are included: from 1 to 3 adds three months, and a start after the end gives 0.
double ItemValueSum(master::Type_Kmen_obj& e, int from, int to, std::string_view key) {
  double sum = 0;
  for (int m = from; m <= to; ++m) sum += ItemValue(e, m, key);
  return sum;
}

std::int32_t Narrow(std::int64_t sum, int n) {
  // The sums are gathered in 64 bits and checked only here, so a large intermediate total that
  // later terms bring back into range is accepted. The row number goes into the message so the
  // failing figure can be found.
  if (sum < INT32_MIN || sum > INT32_MAX)
    throw core::RangeError("Přetečení součtu řádku " + std::to_string(n) + " výplatního lístku");
  return static_cast<std::int32_t>(sum);
}

std::int64_t SumOf(master::Type_Kmen_obj& e, int month, const std::vector<TTerm>& terms) {
  std::int64_t sum = 0;
  // The sign is widened before the multiplication, so negating the lowest 32-bit amount cannot
  // overflow.
  for (const TTerm& t : terms) sum += static_cast<std::int64_t>(t.sign) * SVL2Item(e, month, t.key);
  return sum;
}

// The bonuses (wage positions 30-39 and 43-48) and the other deductions
// (every deduction of 1-49 that has a row of its own left out).
std::int64_t PositionsOf(master::Type_Kmen_obj& e, int month, int slot, std::initializer_list<std::pair<int, int>> spans) {
  std::int64_t sum = 0;
  // Both ends of a span count, so {25, 25} is the single position 25. Spans must not overlap,
  // since a position listed twice would be added twice.
  for (const auto& [from, to] : spans)
    for (int p = from; p <= to; ++p) sum += payrolldata::WageListInteger(e, month, slot, p, {}, "MzlHo", 0);
  return sum;
}

double Rounded(int decimals, double v) { return core::RoundReal(decimals, v); }

std::string Padded(std::string text, std::size_t width) {
  // The labels keep their width in the print: padded by characters, not
  // bytes, so the Czech letters count once.
  std::size_t chars = 0;
  // In UTF-8 the bytes after a letter's first have the form 10xxxxxx; skipping them counts
  // letters.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  // "Překážky" has 8 letters in 11 bytes, so a width of 30 adds 22 spaces and gives 33 bytes. A
  // text already at or over the width is left whole, not cut.
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

// Shared by RunVL2Payslips and FreeVL2Payslips: the job and its view must outlive the call that
// made them, until they are freed.
THolidayPayslipRun g_run;

}  // namespace

// Starts from the named terms and then applies the figure's own rule. Figures 24, 35, 42, 43 and
// 46 have no named terms, so their rule supplies the whole amount.
std::int32_t VL2Figure(master::Type_Kmen_obj& e, int n, int month, int year) {
  std::int64_t sum = SumOf(e, month, TermsOf(n));
  switch (n) {
    case 20:
      // M_OdmenaStatSoubeh lands in exactly one row: here when "Y3j" is not zero, in figure 46
      // when it is zero. The two conditions must stay opposite or the amount would be shown twice
      // or not at all.
      if (e.ItemInteger("Y3j") != 0) sum += SVL2Item(e, month, "M_OdmenaStatSoubeh");
      break;
    case 24:
      // Slot 1 holds the wage amounts, read here by position number because these rows have no key
      // in the terms table.
      sum += PositionsOf(e, month, 1, {{30, 39}, {43, 48}});
      break;
    case 35:
      // Slot 2 holds the deductions. The gaps are 17-19, 22-24, 26, 30-32 and 46; a deduction
      // given a row of its own has to be cut out of these spans.
      sum += PositionsOf(e, month, 2, {{1, 16}, {20, 21}, {25, 25}, {27, 29}, {33, 45}, {47, 49}});
      break;
    case 42:
      // Assigned, not added: the employer's insurance is computed for the month from the wage list
      // instead of being read as one stored item. Figure 43 does the same for health insurance.
      sum = payrolldata::EmployerSocialInsuranceOfMonth(
          payrolldata::WageListReaderOf(e, month),
          core::TYPOBDOBI{static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)});
      break;
    case 43:
      sum = payrolldata::EmployerHealthInsuranceOfMonth(payrolldata::WageListReaderOf(e, month), year);
      break;
    case 46:
      // The counterpart of case 20; with "Y3j" set this figure stays 0.
      if (e.ItemInteger("Y3j") == 0) sum += SumOf(e, month, kConcurrent);
      break;
    default:
      break;
  }
  return Narrow(sum, n);
}

// The key's prefix alone decides the table, and the rest of the name only the number within it. A
// key with no known prefix gets the default, number 0, which the readers take as nothing to read.
TPayslipItem PayslipItemOf(std::string_view key) {
  // Only the wage amounts are named in the wage list itself; hours, days
  // and deductions are read by the number their name has in its own table.
  if (key.starts_with("h_")) return {0, payrolldata::HourItemIndex(key), "MzlHo"};
  if (key.starts_with("M_")) return {1, payrolldata::WageListItemNumberOfKey(5008, key), "MzlHo"};
  if (key.starts_with("S_")) return {2, payrolldata::DeductionVariableIndex(key), "MzlHo"};
  // Working days and calendar days share slot 3 and are told apart only by the list name, so
  // callers must pass the list on together with the slot and number.
  if (key.starts_with("pd_")) return {3, payrolldata::WorkingDayItemIndex(key), "MzlPD"};
  if (key.starts_with("KD_")) return {3, payrolldata::CalendarDayItemIndex(key), "MzlKD"};
  return {};
}

// Works like SumOf for keys chosen by the caller. A key given twice counts twice, and one given in
// both lists cancels out.
std::int32_t PayslipItemSum(master::Type_Kmen_obj& e, int month, const std::vector<std::string>& plus,
                            const std::vector<std::string>& minus) {
  std::int64_t sum = 0;
  for (const auto& k : plus) sum += SVL2Item(e, month, k);
  for (const auto& k : minus) sum -= SVL2Item(e, month, k);
  if (sum < INT32_MIN || sum > INT32_MAX) throw core::RangeError("Přetečení součtu položek výplatního lístku");
  return static_cast<std::int32_t>(sum);
}

// The result may repeat a key, for example S_Srz48 from figures 15 and 16. Positions that figures
// 24 and 35 read by number are not in it.
std::vector<std::string> VL2FigureKeys() {
  std::vector<std::string> keys;
  for (int n = 1; n <= kVL2FigureCount; ++n)
    for (const TTerm& t : TermsOf(n)) keys.emplace_back(t.key);
  for (const TTerm& t : kConcurrent) keys.emplace_back(t.key);
  // Keys read outside the terms table: three by VL2HolidayAccount and S_DoplatekNaUc by the
  // account number in the header. A new direct read by key belongs here too.
  for (const char* k : {"h_Dovolena", "h_HodNevybrDov", "S_DoplatekNaUc", "pd_DovolenaDny"}) keys.emplace_back(k);
  return keys;
}

bool VL2RowFilter(master::Type_Kmen_obj& e, int month) {
  // Checked first, so the wage list is searched only for an unmarked employee who has a record
  // there.
  if (e.LoadMarker() != 0 || e.VfPos() == -1) return false;
  const auto any = [&](int slot, int from, int to) {
    for (int p = from; p <= to; ++p)
      if (payrolldata::HasWageListValueInMonths(e, month, month, slot, p, {}, "MzlHo", 0)) return true;
    return false;
  };
  // Stops at the first value found, wages before deductions. Positions 97 and 98 are not looked
  // at, and hours or days alone do not bring an employee in.
  return any(1, 1, 96) || any(1, 99, 99) || any(2, 1, 50);
}

// Gathers the hours from the master record and the taken time from the wage list, and rounds late:
// the remainder is worked out from unrounded parts, so the shown figures may differ from it by a
// rounding step.
TVL2Holiday VL2HolidayAccount(master::Type_Kmen_obj& e, int month, bool bonus_folded) {
  // The master record keeps the holiday in hundredths of an hour; the
  // shared reading gives hours, so the account and the shift agree.
  const payrolldata::THolidayItems items = payrolldata::HolidayItemsOf(e);
  const double shift = payrolldata::ShiftLength(items, 1);
  const double own = items.entitlement_parts[0];
  const double adjustment = items.entitlement_parts[1];
  const double carried_over = items.entitlement_parts[2];
  const double additional = items.entitlement_parts[3];
  TVL2Holiday h;
  double entitlement = own + carried_over;
  // The additional part enters the remainder once either way, here or through bonus below. With
  // 160 own hours, 40 additional and nothing else, folding shows 200 and no bonus, otherwise 160
  // and 40; both add up to 200.
  if (bonus_folded) entitlement += adjustment + additional;
  const double bonus = bonus_folded ? 0 : additional;
  h.entitlement_hours = Rounded(2, entitlement);
  h.carried_hours = items.second_part_hours;
  h.bonus_hours = Rounded(2, bonus);
  h.bonus_days = Rounded(2, payrolldata::HoursInDays(bonus, shift, true));
  h.taken_month_hours = Rounded(2, ItemValue(e, month, "h_Dovolena") + ItemValue(e, month, "h_HodNevybrDov"));
  h.taken_month_days = Rounded(1, ItemValue(e, month, "pd_DovolenaDny"));
  // The year's totals run from January to the processed month, so later months do not count.
  h.taken_year_hours = ItemValueSum(e, 1, month, "h_Dovolena");
  h.taken_year_days = ItemValueSum(e, 1, month, "pd_DovolenaDny");
  const double remaining = entitlement + payrolldata::RemainingHolidayHoursOther(items) + bonus -
                           items.correction_hours - items.taken_hours;
  h.remaining_hours = Rounded(2, remaining);
  // Without a shift length hours cannot be turned into days, so 0 is given instead of dividing by
  // zero. With an 8-hour shift, 100 remaining hours give 12.5 days.
  h.remaining_days = shift > 0 ? Rounded(1, payrolldata::RoundToHalfUnits(remaining / shift)) : 0;
  return h;
}

// Labels have their own numbering, not that of the figures: label 2 names the calendar days of
// sickness, while figure 2 reads the hours. Blank entries such as 5-9 still give 30 spaces; a
// number outside 1-38 gives an empty string.
std::string VL2Label(int n) {
  static const char* const labels[38] = {
      "Odpracované hod / dny v měsíci", "Kalendářní dny nemoci", "Překážky", "Dovolená:", "", "", "", "", "",
      "Vyčerpané FAMILY DAYS", "Vyměřovací základ pro SP", "Vyměřovací základ pro ZP", "Základ pro odvod daně",
      "Daň vypočtená", "Sleva na poplatníka / děti", "Záloha na daň / daňový bonus", "Srážková daň / vratka daně",
      "Čistý příjem", "Základní mzda", "Odměna statutárů", "Náhrada mzdy při PN", "Náhrada - překážky",
      "Náhrada - dovolená", "Odměna, provize", "Zvýšení základu daně", "Vedlejší činnost",
      "PP zaměstnanec / firma", "ŽP zaměstnanec / firma", "SP zaměstnanec / firma", "ZP zaměstnanec / firma",
      "Srážky -", "", "", "", "", "Doplatek na účet", "Cafeterie", "Převod do cafeterie"};
  return n >= 1 && n <= 38 ? Padded(labels[n - 1], 30) : std::string();
}

// Labels 1-3 are built at their natural length and 4-11 are padded to 20. For 2024 the first two
// read "nárok 2024 hod" and "převod 2023 hod".
std::string VL2SubLabel(int n, int year) {
  switch (n) {
    case 1:
      return "nárok " + std::to_string(year) + " hod";
    case 2:
      return "převod " + std::to_string(year - 1) + " hod";
    case 3:
      return "bonusová hod / dny";
    default:
      break;
  }
  static const char* const labels[8] = {"čerp.v měs.hod / dny", "čerp.celk. hod / dny", "zůstatek   hod / dny",
                                        "stravenky", "PHM", "telefony", "", "ostatní"};
  return n >= 4 && n <= 11 ? Padded(labels[n - 4], 20) : std::string();
}

namespace {
namespace vl2_items {

// The keys a restricted company's payslip still shows.
constexpr std::array<std::string_view, 6> kIdentificationKeys = {"Y1a", "Jmeno", "JmenoTituly", "Y1e", "_Jmeno",
                                                                 "_OsCis"};

// Carries references to the caller's view, employee and text, so it may live only for the one call
// that fills the item.
struct HeaderRow {
  tableview::TExtTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  int month;
  int year;
  std::string& text;
};

// Each entry writes only the text. The lambdas capture nothing, which lets them be plain function
// pointers in a constant table; what they need comes through HeaderRow.
constexpr auto kHeaderItems = platform::MakeComputedItems<void (*)(HeaderRow&)>({
    {"_Obdobi", [](HeaderRow& r) { r.text = core::IntToStrPadLeft("0", r.month, 2) + "/" + std::to_string(r.year); }},
    {"_OsCis", [](HeaderRow& r) { r.text = core::TrimSpaces(r.e.ItemText("Y1a")); }},
    {"_Jmeno", [](HeaderRow& r) { r.text = r.e.ItemText("JmenoTituly"); }},
    {"_Pobocka", [](HeaderRow& r) { r.text = "Středisko: " + std::to_string(r.e.ItemInteger("Y1b")); }},
    {"_PrumNahr",
     [](HeaderRow& r) { r.text = "Průměr náhrady: " + core::FormatRealFixed(6, 2, false, r.e.ItemValue("Y38c")); }},
    {"_ZkratkaZdr",
     [](HeaderRow& r) {
       // If the insurer list is not loaded or does not hold the code, the caption is printed with
       // no name after it.
       const auto code = static_cast<std::uint16_t>(r.e.ItemInteger("Y65c"));
       const payrolldata::Type_OdvodZdrPoj_obj* insurer =
           r.view.EOLOdvodZdrPoj ? r.view.EOLOdvodZdrPoj->FindByInsurerCode(code) : nullptr;
       r.text = "Zdr. poj.: " + (insurer ? insurer->InsurerShortName() : std::string());
     }},
    {"_MzdovyVymer",
     [](HeaderRow& r) {
       // Widened before adding, so two large 32-bit pay parts cannot overflow the sum.
       const std::int64_t w = static_cast<std::int64_t>(r.e.ItemInteger("Y12a")) + r.e.ItemInteger("Y12b");
       r.text = "Mzd. výměr:  " + core::InsertThousandsSpaces(std::to_string(w)) + " Kč";
     }},
    {"_Ucet",
     [](HeaderRow& r) {
       std::string account;
       // The account number is fetched only when something is paid to the account this month;
       // otherwise just the caption is printed.
       if (SVL2Item(r.e, r.month, "S_DoplatekNaUc") != 0) r.view.EmployeeBankAccountText(r.e, account);
       r.text = "Číslo účtu:  " + account;
     }},
});

// The payslip's own items of an employee; true when answered.
struct Row {
  master::Type_Kmen_obj& e;
  int month;
  double& value;
  std::string& text;

  // Sets the number and its printed form together, so value keeps the precision that the text may
  // round away.
  bool real(int width, int decimals, double v) {
    value = v;
    text = core::FormatRealFixed(width, decimals, false, v);
    return true;
  }
  // When off, the text is left alone, so the caller must have cleared it first. The value is not
  // touched either way.
  bool star(bool on) {
    if (on) text = "*";
    return true;
  }
  // Worked out again for each holiday column, with the bonus kept apart from the entitlement;
  // nothing is stored between columns.
  [[nodiscard]] TVL2Holiday holiday() const { return VL2HolidayAccount(e, month); }
};

// The keys ending in "Hv" give the star that refers to the first footer notice, about values
// converted to an evenly spread working time.
constexpr auto kSVL2Items = platform::MakeComputedItems<bool (*)(Row&)>({
    {"_SickDays", [](Row& r) { return r.real(7, 1, r.e.ItemValue("Y51k")); }},
    {"_DovNarokLetosHod", [](Row& r) { return r.real(7, 2, r.holiday().entitlement_hours); }},
    {"_DovNarokLoniHod", [](Row& r) { return r.real(7, 2, r.holiday().carried_hours); }},
    {"_DovBonusovaHod", [](Row& r) { return r.real(7, 2, r.holiday().bonus_hours); }},
    {"_DovBonusovaDen", [](Row& r) { return r.real(7, 1, r.holiday().bonus_days); }},
    {"_DovBonusovaDenHv", [](Row& r) { return r.star(r.holiday().bonus_hours > 0); }},
    {"_DovCerpaniHod", [](Row& r) { return r.real(7, 2, r.holiday().taken_month_hours); }},
    {"_DovCerpaniDen", [](Row& r) { return r.real(7, 1, r.holiday().taken_month_days); }},
    {"_DCerpDenCelkHod", [](Row& r) { return r.real(7, 2, r.holiday().taken_year_hours); }},
    {"_DCerpDenCelkDen", [](Row& r) { return r.real(7, 1, r.holiday().taken_year_days); }},
    {"_DovZustatekHod", [](Row& r) { return r.real(7, 2, r.holiday().remaining_hours); }},
    {"_DovZustatekDen", [](Row& r) { return r.real(7, 1, r.holiday().remaining_days); }},
    {"_DovZustatekDenHv", [](Row& r) { return r.star(r.holiday().remaining_days != 0); }},
});

}  // namespace vl2_items
}  // namespace

bool PayslipIdentificationKey(std::string_view key) {
  return std::ranges::find(vl2_items::kIdentificationKeys, key) != vl2_items::kIdentificationKeys.end();
}

// Leaves value as it was, since the header items are texts. A caller that wants a number of 0 must
// set it beforehand, as GetRowItemByKey does.
bool PayslipHeaderItem(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& e, std::string_view key,
                       int month, int year, double& value, std::string& text) {
  (void)value;
  const auto* item = vl2_items::kHeaderItems.Find(key);
  if (item == nullptr) return false;
  vl2_items::HeaderRow row{view, e, month, year, text};
  item->fn(row);
  return true;
}

VL2TTableIndexFilter::VL2TTableIndexFilter() = default;
VL2TTableIndexFilter::~VL2TTableIndexFilter() = default;

// Tries the sources in a fixed order: restriction, phase, figures, labels, header items, holiday
// items, then the base class. A true with empty text means the key was answered as blank.
bool VL2TTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Tested before the phase, so a restricted view blanks other keys while employees are being
  // chosen as well. It answers true, so the base class is not asked for the real value.
  if (Restricted && !PayslipIdentificationKey(key)) {
    text.clear();
    value = 0;
    return true;
  }
  if (Phase != 3) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  // Reads "_Radek_12" as 12 and gives 0 for another prefix, no digits or a stray character. As 0
  // lies below each range tested later, it means no match.
  const auto number_after = [&key](std::string_view prefix) {
    if (!key.starts_with(prefix)) return 0;
    int n = 0;
    for (char c : key.substr(prefix.size())) {
      // The limit is tested before the next digit is added, so n cannot pass 10009 and a long run
      // of digits cannot overflow.
      if (c < '0' || c > '9' || n > 1000) return 0;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  if (const int n = number_after("_Radek_"); n >= 1 && n <= kVL2FigureCount) {
    // A row outside the list is answered as blank, not passed on to the base class.
    if (!EOLKmen || row < 0 || row >= RowCount(list)) return true;
    // The job asks a row's columns in declaration order, figure 1 first;
    // the figures are kept for the row so that no other order mixes rows.
    if (n == 1 || row != figures_row_ || list != figures_list_) {
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(row, list);
      if (!e) return true;
      // The whole row is worked out at once; figure f is kept at index f - 1.
      for (int f = 1; f <= kVL2FigureCount; ++f) figures_[f - 1] = VL2Figure(*e, f, Month, Year);
      figures_row_ = row;
      figures_list_ = list;
    }
    const std::int32_t v = figures_[n - 1];
    value = v;
    // A zero leaves the text empty, so the row prints blank instead of "0", while value still
    // holds 0.
    if (v != 0) text = std::to_string(v);
    return true;
  }
  // The labels need no employee and are answered before a record is looked up. "_Text1_3" does not
  // match here, because "1" stands where this prefix has its second underscore.
  if (const int n = number_after("_Text_"); n >= 1 && n <= 38) {
    text = VL2Label(n);
    return true;
  }
  if (const int n = number_after("_Text1_"); n >= 1 && n <= 11) {
    text = VL2SubLabel(n, Year);
    return true;
  }
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  if (PayslipHeaderItem(*this, *e, key, Month, Year, value, text)) return true;
  if (const auto* item = vl2_items::kSVL2Items.Find(key)) {
    vl2_items::Row r{*e, Month, value, text};
    return item->fn(r);
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Runs after the job has been created over the view, since it takes the view from the job. The
// column names must match the keys that GetRowItemByKey answers.
void PrepareVL2PayslipJob(printtemplates::TExtKovraSes& job) {
  // The phase has to change before data is read, or the payslip's own keys would go to the base
  // class. A job over another kind of view is left as it is.
  if (auto* view = dynamic_cast<VL2TTableIndexFilter*>(job.GetFilter())) view->Phase = 3;
  job.BeginProgress("Výplatní listky", 200);
  for (const auto& [name, kind] :
       {std::pair{"_OsCis", 0}, {"_Jmeno", 1}, {"_DovNarokLetosHod", 0}, {"_DovNarokLoniHod", 0},
        {"_DovBonusovaHod", 0}, {"_DovBonusovaDen", 0}, {"_DovBonusovaDenHv", 1}, {"_DovZustatekDen", 0},
        {"_DovZustatekHod", 0}, {"_DovZustatekDenHv", 1}, {"_DCerpDenCelkDen", 0}, {"_DCerpDenCelkHod", 0},
        {"_DovCerpaniDen", 0}, {"_DovCerpaniHod", 0}, {"_SickDays", 0}, {"_Ucet", 1}, {"_PrumNahr", 0},
        {"_ZkratkaZdr", 1}, {"_MzdovyVymer", 1}, {"_Pobocka", 1}, {"_Obdobi", 1}})
    job.AddColumn(name, kind);
  // Declared in rising order, so figure 1 comes first and refreshes the row's figures for the
  // columns after it. Labels stop at 38, while the figures go on to 47.
  for (int n = 1; n <= kVL2FigureCount; ++n) {
    job.AddColumn("_Radek_" + std::to_string(n), n < 11 ? 0 : 3);
    if (n <= 38) job.AddColumn("_Text_" + std::to_string(n), 1);
  }
  for (int n = 1; n <= 11; ++n) job.AddColumn("_Text1_" + std::to_string(n), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  SetHolidayPayslipNotices(job,
                           "** Podmínkou pro poskytnutí bonusové dovolené je vyčerpání ŘD do 31.12. Nevyčerpané "
                           "bonusové dny se neproplácejí.");
  job.PublishColumnNames();
}

// Parameter 1 is written even when the note is empty, so the other notices keep their numbers.
void SetHolidayPayslipNotices(printtemplates::TExtKovraSes& job, const std::string& bonus_note) {
  job.SetParameter(0, "* hodnoty přepočtené pro rovnoměrně rozvrženou pracovní dobu");
  job.SetParameter(1, bonus_note);
  job.SetParameter(2,
                   "Tento dokument obsahuje citlivé osobní údaje. Doporučujeme dokument nenechávat otevřený ve "
                   "Vašem počítači, netisknout, pokud to není nutné. Pokud jej tisknete, tak proveďte pečlivou "
                   "kontrolu výběru a nastavení tiskárny a ihned si vytisknutý dokument vyzvedněte.");
  job.SetParameter(3,
                   "Vytištěný výplatní list nenahrazuje potvrzení o příjmech pro účely čerpání úvěru, sociálních "
                   "dávek apod. Pro účely důchodového zabezpečení je Vám vystavován Evidenční list důchodového "
                   "pojištění za každý kalendářní rok nejpozději do 30.4. následujícího roku.");
  job.SetParameter(4, "Děkujeme za spolupráci!");
}

// Run itself releases nothing, whether it succeeds or gives up part of the way, so the caller ends
// with FreeVL2Payslips.
bool RunVL2Payslips(VL2TTableIndexFilter* handed, int mode) {
  return g_run.Run(handed, mode, VL2RowFilter, BuildVL2PayslipLayout, PrepareVL2PayslipJob);
}

// Drops the job before the view, because the job was created over that view.
void FreeVL2Payslips() { g_run.Free(); }


}  // namespace pel::reports
