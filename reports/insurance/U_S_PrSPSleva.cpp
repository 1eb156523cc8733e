/*
 * Prints, for a chosen range of months, the employees with a premium discount entered, and shows
 * the monthly reports as one. PrintPremiumDiscountEmployees settles the range, then each month
 * gets its own filter object and its own job, rendered before the months are joined. The layout
 * refers to cells by key, and GetRowItemByKey answers each key from a running total, from a table
 * of small functions or from the base class. Amounts come through ValueOfKind, which needs the
 * month, the month's list and the rate set on the filter beforehand. Two file-level flags carry
 * the month's place in the range to the layout builder, so months have to be prepared one after
 * another.
 */
#include "reports/insurance/U_S_PrSPSleva.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// A column's place in this array, counted from 1, is its kind number: "_SPoleZakladSP" stands
// ninth and is summed by ValueOfKind(e, 9). Moving an entry would detach it from ComputedKind,
// from the switch in ValueOfKind and from its slots in running_ and Sums.
constexpr const char* kSumColumns[kPremiumDiscountSums] = {
    "_SPoleHrubyPrijem", "_SPoleTydUvaz",     "_SPoleHodCelkem",   "_SPoleHodPrumVZSP",
    "_SPoleDatumRegistrace", "_SPoleNahradyUraz", "_SPoleDatnar",   "_SPoleNeUcast_NP",
    "_SPoleZakladSP",    "_SPolePojistVypoc5", "_SPoleNadMaxVz",   "_SPSlevaPojVZ",
    "_SPSlevapojPocet",  "_SPZachrHasVZ",     "_SPNezapoceSlevPocet", "_SPVzNormZam"};

// The kinds the filter works out; the other sum columns are items.
bool ComputedKind(int k) { return k == 1 || k == 6 || k == 9 || k == 10 || k == 12 || k == 13 || k == 15; }

// Read by the layout builder of the month being built.
bool g_single_month = true;
bool g_last_month = true;

// The item is found by its name, with the number left at 0. Kind 1 in ValueOfKind makes the same
// call the other way round, with a number and an empty name.
std::int32_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, 1, 0, key, "MzlHo", 0);
}
// The day section's items go by their number in the calendar-day list.
std::int32_t Days(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, 3, payrolldata::CalendarDayItemIndex(key), {}, "MzlKD", 0);
}
// Only the value 2 counts as entered; 0 and other values leave the employee out of the report and
// out of both counts.
bool DiscountEntered(master::Type_Kmen_obj& e, int month) { return Days(e, month, "KD_SrazitPojistneSoc") == 2; }

// A year of 0 marks a missing date, which prints as an empty cell.
std::string DateCell(records::Type_Data_obj& record, int code) {
  const core::TYPDATUM d = record.ItemDateByCode(code, 1, true);
  return d.ROK == 0 ? std::string() : core::DateToDotText(d);
}

// Gives 3 as "03" and 12 as "12". The legend's anchor names are both defined and looked up through
// this function, so the two spellings agree.
std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

// The tests run from left to right, so the month's wage list is read only for a record that has a
// position and a zero load marker. Being listed requires the discount to be entered, not that it
// was granted: a listed employee may still show "Ne".
bool PremiumDiscountEmployeeFilter(master::Type_Kmen_obj& employee, int month) {
  return employee.VfPos() != -1 && employee.LoadMarker() == 0 && DiscountEntered(employee, month);
}

PSPTTableIndexFilter::PSPTTableIndexFilter() = default;
PSPTTableIndexFilter::~PSPTTableIndexFilter() = default;

// A record whose "Y3j" is 0 stands for itself. Otherwise "Y3g" gives the number of the main
// record, which is looked up in the month's list and not among the printed employees, as the
// filter may have left it out. The result can be null, when there is no number, no list or no
// match, so callers have to test it. The pointer belongs to the list it came from.
master::Type_Kmen_obj* PSPTTableIndexFilter::MainEmployment(master::Type_Kmen_obj& employee) {
  if (employee.ItemInteger("Y3j") == 0) return &employee;
  const std::int32_t main = employee.ItemInteger("Y3g");
  if (main <= 0 || !MonthList) return nullptr;
  return MonthList->FindById(main);
}

// Works out one kind for one record in the report's month; kinds without a case give 0. The rows
// and the running totals both go through here, which keeps a column and its sum on the same rule.
// Nothing is cached, so each call reads the wage list or the record again.
std::int64_t PSPTTableIndexFilter::ValueOfKind(master::Type_Kmen_obj& e, int kind) {
  const int m = ReportMonth;
  switch (kind) {
    case 1: {
      std::int64_t sum = 0;
      // Both ends of a range are included, so the three calls add 74, 1 and 4 items. Items 84, 85
      // and 87 to 89 stay out of the gross income.
      const auto add = [&](int from, int to) {
        for (int n = from; n <= to; ++n) sum += payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0);
      };
      add(10, 83);
      add(86, 86);
      add(90, 93);
      return sum;
    }
    case 2: return payrolldata::WageListInteger(e, m, 0, 0, "h_SumaTydUvaz", "MzlHl", 0);
    case 3:
    case 6: {
      // Hours and the base over all employments are read from the main record, so a concurrent
      // employment shows the main one's figures. Without a main record the value is 0, which kind
      // 4 then treats as no worked time.
      master::Type_Kmen_obj* main = MainEmployment(e);
      return main ? main->ItemInteger(kind == 3 ? "Y955d" : "Y955e") : 0;
    }
    case 4: {
      const std::int64_t worked = ValueOfKind(e, 3);
      // No worked time gives no average rather than a division by zero.
      if (worked <= 0) return 0;
      // The average is kept in thousandths so that it fits an integer: a base of 30050 over 200
      // hours is 150.25 and is returned as 150250. The cast to long double comes before the
      // division, as an integer division would drop the fraction.
      return core::RoundHalfEvenToInt64(static_cast<long double>(ValueOfKind(e, 6)) / worked * 1000);
    }
    case 9: return Money(e, m, "M_ZaklSPSkutecny");
    // Both kinds give the base of the discount, not the discount itself. They differ in what
    // GetRowItemByKey does with the sum: kind 10 is multiplied by the rate, kind 12 is printed as
    // it is.
    case 10:
    case 12: return Money(e, m, "M_VZSocPojSleva");
    // A 1 or 0 for each employee, so that the running total becomes a count. Kinds 13 and 15 split
    // the employees with an entered discount between them: a base of 12000 counts in 13, a base of
    // 0 in 15, and nobody counts in both.
    case 13: return DiscountEntered(e, m) && Money(e, m, "M_VZSocPojSleva") > 0 ? 1 : 0;
    case 15: return DiscountEntered(e, m) && Money(e, m, "M_VZSocPojSleva") <= 0 ? 1 : 0;
    default: return 0;
  }
}

namespace {
namespace discount_items {

// One employee's row: his record, the record of the month the report is
// for (his own when the month list lacks him) and that month.
struct Row {
  PSPTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  master::Type_Kmen_obj& month_record;
  int m;
};

using Fn = std::string (*)(const Row&);

// The functions capture nothing, which lets them be stored as plain Fn pointers in a constant
// table. What they need arrives in Row, including the choice between the listed record and the
// month's record; swapping the two can change a cell when the month list holds different data.
constexpr auto kSPrSPSlevaItems = platform::MakeComputedItems<Fn>({
    {"_DruhZam", [](const Row& r) { return std::to_string(r.month_record.ItemInteger("Y3f")); }},
    {"_Soubeh", [](const Row& r) { return std::string(r.month_record.ItemInteger("Y3j") != 0 ? "S" : " "); }},
    {"_HrubyPrijem", [](const Row& r) { return std::to_string(r.view.ValueOfKind(r.e, 1)); }},
    {"_vnRodneCislo", [](const Row& r) { return r.e.ItemTextByCode(12, 1) + "/" + r.e.ItemTextByCode(13, 1); }},
    {"_TydUvaz",
     [](const Row& r) {
       // Zero weekly hours print as a blank, whereas the worked time beside it prints its zero.
       const std::int64_t v = r.view.ValueOfKind(r.e, 2);
       return v == 0 ? std::string() : std::to_string(v);
     }},
    {"_HodCelkem", [](const Row& r) { return std::to_string(r.view.ValueOfKind(r.e, 3)); }},
    {"_HodPrumVZSP",
     [](const Row& r) {
       // Adding 0.4999 before rounding to the nearest integer rounds the average up to the next
       // whole unit, yet keeps a whole one. With thousandths, 150250 becomes 150.7499 and prints
       // 151, while 150000 becomes 150.4999 and prints 150.
       const long double average = static_cast<long double>(r.view.ValueOfKind(r.month_record, 4)) / 1000;
       return std::to_string(core::RoundHalfEvenToInt64(average + 0.4999L));
     }},
    {"_DatumRegistrace", [](const Row& r) { return DateCell(r.month_record, 1691); }},
    {"_DatumUkonceniSlevy", [](const Row& r) { return DateCell(r.month_record, 399); }},
    {"_ZakladSPVse", [](const Row& r) { return std::to_string(r.view.ValueOfKind(r.month_record, 6)); }},
    {"_Datnar", [](const Row& r) { return DateCell(r.e, 6); }},
    {"_ZakladSP", [](const Row& r) { return std::to_string(r.view.ValueOfKind(r.e, 9)); }},
    {"_MaSlevuPoj",
     [](const Row& r) {
       // The cell has three states: blank when no discount is entered, "Ano" when it has a
       // positive base, "Ne" when it is entered without one. The legend explains the last two.
       if (!DiscountEntered(r.e, r.m)) return std::string();
       return std::string(Money(r.e, r.m, "M_VZSocPojSleva") > 0 ? "Ano" : "Ne");
     }},
    {"_KodSlevyPoj",
     [](const Row& r) {
       // The item holds the letter as a character number, so 65 prints as "[A]". The range check
       // keeps the cast within one byte and leaves the cell blank when there is no letter.
       const std::int32_t code = Days(r.e, r.m, "KD_DuvodSlevaPojKod");
       if (!DiscountEntered(r.e, r.m) || code <= 0 || code >= 256) return std::string();
       return "[" + std::string(1, static_cast<char>(code)) + "]";
     }},
    {"_SPSlevaPojOrg",
     [](const Row& r) {
       // Rounded for this employee alone, so the printed column need not add up exactly to the
       // company's total below it.
       return std::to_string(
           payrolldata::LevyRound(static_cast<long double>(r.view.ValueOfKind(r.e, 10)) * r.view.Rate));
     }},
});

}  // namespace discount_items
}  // namespace

// Answers a cell by its column name. The computed sums are tried first, then the items of this
// report, and a name found in neither goes to the base class. The own columns deliver their result
// in text and leave value at 0. An own column without a record at the row gives an empty text and
// still counts as answered.
bool PSPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  value = 0;
  text = "0";
  int sum_number = 0;
  // A sum column is taken here only if ComputedKind accepts it. The others, such as
  // "_SPoleTydUvaz", keep sum_number at 0 and pass on to the item table and the base class.
  for (int k = 1; k <= kPremiumDiscountSums; ++k)
    if (key == kSumColumns[k - 1] && ComputedKind(k)) sum_number = k;
  // With no employees the function answers here for every key, own or not, so the code below can
  // rely on at least one row and clamp to count - 1.
  const int count = EOLKmen ? EOLKmen->Count() : 0;
  if (count == 0) {
    // A month without employees prints its empty table and zero counts.
    static constexpr std::string_view kCounts[] = {"_SPSlevapojPocet", "_SPNezapoceSlevPocet", "_SPolePojistVypoc5"};
    text = std::find(std::begin(kCounts), std::end(kCounts), key) != std::end(kCounts) ? "0" : "";
    return true;
  }
  const auto* item = sum_number == 0 ? discount_items::kSPrSPSlevaItems.Find(key) : nullptr;
  const bool own = sum_number != 0 || item;
  if (!own) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);

  master::Type_Kmen_obj* e = EOLKmen->RecordAt(row, list);
  if (!e) {
    text.clear();
    return true;
  }
  // The listed record stands in when the month list is missing or lacks the employee, so
  // month_record can be used without a test.
  master::Type_Kmen_obj* month_record = e;
  if (MonthList)
    if (master::Type_Kmen_obj* r = MonthList->FindById(e->ItemInteger("Y1e"))) month_record = r;
  const int m = ReportMonth;

  if (sum_number != 0) {
    // The running total up to this row, worked out from the rows before it
    // rather than added up call by call: the engine may ask a row twice.
    std::vector<std::int64_t>& running = running_[static_cast<std::size_t>(sum_number)];
    // The totals of a kind are built on the first request and kept while the number of employees
    // stays the same. Values of 100, 0 and 50 give 100, 100 and 150. Only the length is compared,
    // so the list must not be reordered or exchanged for one of equal length once totals have been
    // asked for.
    if (static_cast<int>(running.size()) != count) {
      running.assign(static_cast<std::size_t>(count), 0);
      std::int64_t total = 0;
      for (int r = 0; r < count; ++r) {
        // A row without a record adds nothing and repeats the total before it, which keeps the
        // vector aligned with the row numbers.
        if (master::Type_Kmen_obj* x = EOLKmen->RecordAt(r, list)) total += ValueOfKind(*x, sum_number);
        running[static_cast<std::size_t>(r)] = total;
      }
    }
    // A row before the start reads the first total and a row past the end reads the last one,
    // which is the whole month's sum.
    const std::int64_t sum = running[static_cast<std::size_t>(row < 0 ? 0 : row >= count ? count - 1 : row)];
    // The plain sum is kept: for kind 10 this is the discounted base, while the text returned
    // below holds the discount worked out from it.
    Sums[static_cast<std::size_t>(sum_number)] = sum;
    // The company's discount is worked out once from the summed base, not
    // summed from the employees' rounded discounts.
    text = std::to_string(sum_number == 10 ? payrolldata::LevyRound(static_cast<long double>(sum) * Rate) : sum);
    return true;
  }
  text = item->fn(discount_items::Row{*this, *e, *month_record, m});
  return true;
}

// Writes the page template in three sections: the heading, two lines for each employee, and the
// month's end with its totals. Elements are placed between named anchors, where a name ending in Z
// starts an area and one ending in K closes it. The column names given here have to match those
// the job registers and GetRowItemByKey recognises.
void BuildPremiumDiscountLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Zaměstnanci s uplatněním slevy na pojistném", [](pt::TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 10, 10, 10, 10, 1, 0);
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    for (const auto& [name, at] :
         {std::pair{"OsCisZ", 20}, {"OsCisK", 70}, {"DruhZamZ", 80}, {"DruhZamK", 100}, {"JmenoK", 120},
          {"RodneCisloZ", 120}, {"RodneCisloK", 188}, {"DatumRegistraceZ", 190}, {"DatumRegistraceK", 255},
          {"SlevaPojZ", 257}, {"SlevaPojK", 322}, {"HrubyPrijemZ", 323}, {"HrubyPrijemK", 388}, {"ZakladSPZ", 389},
          {"ZakladSPK", 454}, {"TydUvazZ", 456}, {"TydUvazK", 501}, {"HodCelkemZ", 503}, {"HodCelkemK", 558},
          {"ZakladSPVseZ", 560}, {"ZakladSPVseK", 625}, {"HodPrumVZSPZ", 630}, {"HodPrumVZSPK", 695},
          {"PojistVypoc35Z", 697}, {"PojistVypoc35K", 717}, {"PojistVypoc5Z", 719}, {"PojistVypoc5K", 769},
          {"Str1Z", 724}, {"Str1K", 744}, {"Str2Z", 749}, {"Str2K", 769}})
      t.AddAnchor(at, name, nullptr, 7);
    // These numbers are steps from the anchor before, unlike the absolute positions above, so
    // changing one moves whatever follows it in the chain.
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 15}, {"Nadpis3Z", 3},
                             {"Nadpis3K", 20}, {"Nadpis7Z", 3}, {"Nadpis7K", 15}, {"UseckaZ", 3}, {"Nadpis6Z", 3},
                             {"Nadpis6K", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 1}, {"Nadpis5K", 15},
                             {"UseckaK", 3}});
    t.SetSectionOption(1, nullptr, 10);
    t.AddAnchor(10, "Data1Z", nullptr, 2);
    t.AddAnchor(25, "Data1K", nullptr, 2);
    t.AddAnchor(26, "Data2Z", nullptr, 2);
    t.AddAnchor(41, "Data2K", nullptr, 2);

    t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "PojistVypoc5K", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    // Each month is rendered by its own job before the months are joined, so the page count is
    // placed only when the range is a single month.
    if (g_single_month) pts::PlacePageOfPages(t);
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistVypoc5K", "Nadpis2K", pts::Parameter(3, pts::kRight, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistVypoc5K", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "PojistVypoc5K", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "PojistVypoc5K", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(1, "TydUvazZ", "Nadpis6Z", "ZakladSPVseK", "Nadpis6K", pts::Parameter(4, pts::kCentre, 11));
    const char* const headings[][4] = {
        {"OsCisZ", "JmenoK", "Příjmení a jméno", "Osobní číslo"}, {"DruhZamZ", "DruhZamK", "", "DČ"},
        {"RodneCisloZ", "RodneCisloK", "Rodné číslo", "Datum narození"},
        {"DatumRegistraceZ", "DatumRegistraceK", "Datum registr.", "Datum ukon."},
        {"SlevaPojZ", "SlevaPojK", "Sleva uplatněna", "Kód slevy"}, {"HrubyPrijemZ", "HrubyPrijemK", "Hrubý", "příjem"},
        {"ZakladSPZ", "ZakladSPK", "Vym.základ", "soc.pojištění"}, {"TydUvazZ", "TydUvazK", "Týdenní", "úvazek"},
        {"HodCelkemZ", "HodCelkemK", "Odpracovaná", "doba"}, {"ZakladSPVseZ", "ZakladSPVseK", "Vym.základ", "soc.pojištění"},
        {"HodPrumVZSPZ", "HodPrumVZSPK", "Hod.průměr", "(VZ/Odpr.doba)"},
        {"PojistVypoc35Z", "PojistVypoc5K", "Uplatněná sleva", "na pojistném"}};
    for (const auto& h : headings) {
      // The upper caption may be empty, as for "DČ", and is then not placed; the lower one is
      // placed for each column.
      if (*h[2]) t.PlaceElement(1, h[0], "Nadpis4Z", h[1], "Nadpis4K", pts::Text(h[2], pts::kCentre));
      t.PlaceElement(1, h[0], "Nadpis5Z", h[1], "Nadpis5K", pts::Text(h[3], pts::kCentre));
    }
    const char* const first[][3] = {{"OsCisZ", "JmenoK", "JmenoTituly"},
                                    {"RodneCisloZ", "RodneCisloK", "_vnRodneCislo"},
                                    {"DatumRegistraceZ", "DatumRegistraceK", "_DatumRegistrace"},
                                    {"SlevaPojZ", "SlevaPojK", "_MaSlevuPoj"},
                                    {"HrubyPrijemZ", "HrubyPrijemK", "_HrubyPrijem"},
                                    {"ZakladSPZ", "ZakladSPK", "_ZakladSP"},
                                    {"TydUvazZ", "TydUvazK", "_TydUvaz"},
                                    {"HodCelkemZ", "HodCelkemK", "_HodCelkem"},
                                    {"ZakladSPVseZ", "ZakladSPVseK", "_ZakladSPVse"},
                                    {"HodPrumVZSPZ", "HodPrumVZSPK", "_HodPrumVZSP"},
                                    {"PojistVypoc35Z", "PojistVypoc5K", "_SPSlevaPojOrg"}};
    for (std::size_t i = 0; i < std::size(first); ++i) {
      const auto& c = first[i];
      // The first four entries are left-aligned and the rest, from the gross income on,
      // right-aligned. The choice goes by position, so a column inserted among the first four
      // shifts the alignment of those after it.
      t.PlaceElement(2, c[0], "Data1Z", c[1], "Data1K", pts::Column(c[2], c[2], i < 4 ? pts::kLeft : pts::kRight));
    }
    const char* const second[][3] = {{"OsCisZ", "OsCisK", "Y1a"},         {"DruhZamZ", "DruhZamK", "_DruhZam"},
                                     {"DruhZamK", "JmenoK", "_Soubeh"},    {"RodneCisloZ", "RodneCisloK", "_Datnar"},
                                     {"DatumRegistraceZ", "DatumRegistraceK", "_DatumUkonceniSlevy"},
                                     {"SlevaPojZ", "SlevaPojK", "_KodSlevyPoj"}};
    for (const auto& c : second) t.PlaceElement(2, c[0], "Data2Z", c[1], "Data2K", pts::Column(c[2], c[2], pts::kLeft));

    // The month's end: the counts, the discounted base and the totals.
    pts::ChainAnchors(t, 3, {{"Usecka1Z", 5}, {"Usecka1K", 1}, {"Data1aZ", 3}, {"Data1aK", 15}, {"Data1bZ", 3},
                             {"Data1bK", 15}, {"Data1Z", 3}, {"Data1K", 15}, {"UseckaK", 3}});
    t.PlaceElement(3, "OsCisZ", "Usecka1Z", "PojistVypoc5K", "Usecka1K",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    t.PlaceElement(3, "OsCisZ", "Data1aZ", "RodneCisloK", "Data1aK", pts::Text("S uplatněnou slevou", pts::kLeft));
    t.PlaceElement(3, "SlevaPojZ", "Data1aZ", "SlevaPojK", "Data1aK", pts::Column("_SPSlevapojPocet", "_SPSlevapojPocet", pts::kRight));
    t.PlaceElement(3, "ZakladSPZ", "Data1aZ", "ZakladSPK", "Data1aK", pts::Column("_SPSlevaPojVZ", "_SPSlevaPojVZ", pts::kRight));
    t.PlaceElement(3, "OsCisZ", "Data1bZ", "RodneCisloK", "Data1bK", pts::Text("S nezapočtenou slevou", pts::kLeft));
    t.PlaceElement(3, "SlevaPojZ", "Data1bZ", "SlevaPojK", "Data1bK",
                   pts::Column("_SPNezapoceSlevPocet", "_SPNezapoceSlevPocet", pts::kRight));
    t.PlaceElement(3, "OsCisZ", "Data1Z", "RodneCisloK", "Data1K", pts::Text("Celkem organizace", pts::kLeft, pts::kBold));
    t.PlaceElement(3, "HrubyPrijemZ", "Data1Z", "HrubyPrijemK", "Data1K",
                   pts::Column("_SPoleHrubyPrijem", "_SPoleHrubyPrijem", pts::kRight, pts::kBold));
    t.PlaceElement(3, "ZakladSPZ", "Data1Z", "ZakladSPK", "Data1K",
                   pts::Column("_SPoleZakladSP", "_SPoleZakladSP", pts::kRight, pts::kBold));
    t.PlaceElement(3, "PojistVypoc35Z", "Data1Z", "PojistVypoc5K", "Data1K",
                   pts::Column("_SPolePojistVypoc5", "_SPolePojistVypoc5", pts::kRight, pts::kBold));
    // Leaves the template early for all months but the last, so anything meant to appear under
    // each month has to be placed above this line.
    if (!g_last_month) return;
    // The legend closes the last month only.
    const char* const legend[] = {"Vysvětlivky :",
                                  "DČ - druh činnosti:  ",
                                  "1 - Dohoda o pracovní činnosti",
                                  "2 - Dohoda o provedení práce",
                                  "3 - Společník",
                                  "4 - Člen statutárního orgánu bez prac. smlouvy",
                                  "5 - Člen družstva (podmínkou členství je pracovní vztah)",
                                  "6 - Žák / student",
                                  "7 - Jednatel",
                                  "8 - Smluvní zaměstnanec",
                                  "9 - Člen orgánu družstva (podmínkou členství není pracovní vztah)",
                                  "S - Zaměstnanec v souběhu",
                                  "Sleva poj.: []...písmeno podmínky, podle které je uplatněna sleva pojistného; NE = "
                                  "sleva zadána; ANO = sleva zadána a uplatněna"};
    // Pair 00 carries no text and only sets the gap under the closing line: the first legend line
    // starts 20 + 5 + 5 = 30 below "UseckaK". Each further line follows 25 lower, a height of 20
    // and a space of 5.
    t.AddAnchorRelative("CtsData00Z", 3, 20, "UseckaK", nullptr);
    t.AddAnchorRelative("CtsData00K", 3, 5, "CtsData00Z", nullptr);
    std::string previous = "CtsData00K";
    for (int r = 1; r <= 18; ++r) {
      const std::string z = "CtsData" + TwoDigits(r) + "Z", k = "CtsData" + TwoDigits(r) + "K";
      t.AddAnchorRelative(z, 3, 5, previous, nullptr);
      t.AddAnchorRelative(k, 3, 20, z, nullptr);
      previous = k;
    }
    for (int r = 1; r <= 13; ++r) {
      const std::string z = "CtsData" + TwoDigits(r) + "Z", k = "CtsData" + TwoDigits(r) + "K";
      // The kinds of activity stand to the right of their heading.
      const bool kind_line = r >= 3 && r <= 11;
      const std::string at = kind_line ? "HrubyPrijemZ" : "OsCisZ";
      t.PlaceElement(3, at, z, "PojistVypoc5K", k, pts::Text(legend[r - 1], pts::kLeft));
      // Kind 0 shares the line of the "DČ" heading, which puts it directly above kinds 1 to 9 in
      // the same column.
      if (r == 2)
        t.PlaceElement(3, "HrubyPrijemZ", z, "PojistVypoc5K", k, pts::Text("0 - Zaměstnanec s pracovní smlouvou", pts::kLeft));
    }
  });
}

// Gets a created job ready to execute: flags, columns, layout and parameters. The view must
// already have its employees, month, year and rate, since the title and the test for an empty
// month read them here.
void PreparePremiumDiscountMonthJob(printtemplates::TExtKovraSes& job, PSPTTableIndexFilter& view, bool single_month,
                                    bool last_month) {
  // The layout builder receives only a stream, so these globals are its way to learn about the
  // month. They have to be set before BuildLayout; otherwise the flags of the month prepared
  // earlier would decide on page numbers and legend.
  g_single_month = single_month;
  g_last_month = last_month;
  // A month without employees is still to be printed; GetRowItemByKey supplies its blanks and zero
  // counts.
  if (!view.EOLKmen || view.EOLKmen->Count() == 0) job.Force = true;
  view.Sums.fill(0);
  job.BeginProgress("Sleva na pojistném", 100);
  // The number beside a name is its column type: as used here, 1 goes with texts, 3 with numbers
  // and 6 with dates.
  for (const auto& [name, kind] :
       {std::pair{"Y1a", 1}, {"JmenoTituly", 1}, {"_DruhZam", 3}, {"_vnRodneCislo", 1}, {"_Soubeh", 1},
        {"_HrubyPrijem", 3}, {"_TydUvaz", 3}, {"_HodCelkem", 3}, {"_HodPrumVZSP", 3}, {"_DatumRegistrace", 6},
        {"_DatumUkonceniSlevy", 6}, {"_ZakladSPVse", 3}, {"_Datnar", 6}, {"_ZakladSP", 3}, {"_MaSlevuPoj", 1},
        {"_KodSlevyPoj", 1}, {"_SPSlevaPojOrg", 3}})
    job.AddColumn(name, kind);
  for (const char* c : kSumColumns) job.AddColumn(c, 3);
  job.ProgressInitialized();
  job.BuildLayout();
  // The numbers are those the layout names in pts::Parameter: 0 stands at the top left, 2 is the
  // centred title and 4 the caption over the columns covering all employments. For month 3 of 2024
  // the title ends in "03/2024".
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Zaměstnanci s uplatněním slevy na pojistném za měsíc " + TwoDigits(view.ReportMonth) + "/" +
                          std::to_string(view.ReportYear));
  job.SetParameter(3, "");
  job.SetParameter(4, "Za všechny poměry zaměstnance");
  job.SetParameter(5, "");
  job.PublishColumnNames();
}

// Loads the records as stored for the month, which supply the main employments and the month's own
// items. The caller receives ownership of a list that is not null, though it may be empty, as the
// result of the second load is not checked.
std::unique_ptr<master::TExtObjectListKmen> LoadPremiumDiscountMonthList(int month) {
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->MonthSelector = month;
  if (list->Load({}) != core::LoadResult::NotLoaded) return list;
  // A month that was never stored (its folder or file is missing) has no
  // records of its own; the current ones are the nearest there are.
  list = std::make_unique<master::TExtObjectListKmen>();
  (void)list->Load({});
  return list;
}

namespace {

// One month's report, kept rendered until the months are shown together.
struct TDiscountMonth {
  // The job works on the view by reference. Members are destroyed in reverse order, so declaring
  // the view first makes it outlive the job, and holding both by pointer keeps the view's address
  // unchanged when the vector of months grows.
  std::unique_ptr<PSPTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// Builds and renders one month. The result keeps its view in any case, but its job is null when
// execution failed or gave no pages.
TDiscountMonth BuildPremiumDiscountMonthReport(int month, int year, bool single_month, bool last_month) {
  TDiscountMonth m;
  m.view = std::make_unique<PSPTTableIndexFilter>();
  PSPTTableIndexFilter& view = *m.view;
  view.ReportMonth = month;
  view.ReportYear = year;
  // The rate is looked up for the reported month, not the current one, so a range crossing a
  // change of rate uses the right one for each month.
  view.Rate = payrolldata::ProcSPOrgSleva(core::MakePeriod(month, year));
  view.MonthList = LoadPremiumDiscountMonthList(month);
  view.NaplnData_Kmen_MzlPol([month](master::Type_Kmen_obj& e) { return PremiumDiscountEmployeeFilter(e, month); }, {},
                             month, month, 1, true, true, true, false);
  // Sorting has to come before the job runs, because the running totals are stored by row number
  // and would not notice a later change of order.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(5, -1, true);
  m.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildPremiumDiscountLayout, view);
  PreparePremiumDiscountMonthJob(*m.job, view, single_month, last_month);
  // The page count is read only after a successful run, since a failed one ends the test first.
  if (!m.job->Execute(true) || m.job->Report().output->PageCount() == 0) m.job.reset();
  return m;
}

}  // namespace

// Asks for the months, renders them one by one and shows them together. It ends without a report
// when there is no wage sheet file, when the choice of months is not confirmed, or when the only
// chosen month has not been calculated yet.
void PrintPremiumDiscountEmployees() {
  if (!WageSheetFileExists()) return;
  // Has to stand before the parameters are fetched and stays in force until the function returns,
  // as the monthly reports read company parameters too.
  const TCompanyParamsScope company;
  params::TParam& p = params::CompanyParams();
  const int current = p.GetMonth();
  int from = 0, to = 0;
  if (!AskReportMonths(current, from, to)) return;
  // Only the current month can still be waiting for calculation. If it ends a longer range it is
  // dropped: with 5 as the current month, 3 to 5 becomes 3 to 4.
  if (to == current && !p.IsStateOut()) {
    if (from == to) {
      (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem...sestava nebude vytvořena");
      return;
    }
    (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
    --to;
  }
  std::vector<TDiscountMonth> months;
  // Both flags are worked out from the range after it may have been shortened. A choice of 4 to 5
  // cut down to 4 therefore counts as a single month and gets page numbers, and the legend goes to
  // the last month really printed.
  for (int m = from; m <= to; ++m) months.push_back(BuildPremiumDiscountMonthReport(m, p.GetYear(), from == to, m == to));
  std::vector<printtemplates::TExtKovraSes*> rendered;
  // These are borrowed pointers, null for a month whose job was dropped. The months vector owns
  // the jobs and has to stay alive and unchanged until the reports have been shown.
  for (auto& m : months) rendered.push_back(m.job.get());
  (void)ShowReportsAsOne(rendered);
}

}  // namespace pel::reports
