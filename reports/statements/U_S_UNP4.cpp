/*
 * Computes the five tables A101 to A105a and the regional table A108 of the UNP4 statement from
 * employees' wage lists, and prints them as three sub-reports. RunUnp4Report1 asks for the months
 * and the wage items, loads the wage sheets and has ComputeStatement fill the one statement kept
 * in Unit(). Sub-reports 2 and 3 compute nothing: RunFollowing makes a new job that prints from
 * that same statement, so the first part has to run before them. While a job executes,
 * GetRowItemByKey takes each column name apart into a section and a row and answers from the
 * statement, guided by the sub-report number that PrepareUnp4Job has set.
 */
#include "reports/statements/U_S_UNP4.h"

#include <cstdio>
#include <memory>
#include <set>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "records/builtin/classifications.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

// A namespace of its own: the unit shares its compilation batches with
// other report units that have helpers of the same names.
namespace unp4 {

constexpr const char* kReport = "Výkaz UNP4";

// What the three sub-reports share. The statement lives here and not in a job, so releasing the
// first job leaves the numbers for the two that follow. Months 0 and 0 mean that no period is
// chosen, and a job sits at the index of its sub-report number less one.
struct TUnp4Unit {
  TUnp4Statement statement;
  int first = 0, last = 0;
  int sub_report = 1;
  std::array<std::unique_ptr<printtemplates::TExtKovraSes>, 3> jobs;
  TReportCompanyParams params;
};
// The state belongs to the current application context and comes back by reference, so what one
// sub-report sets the next one finds. TState is a local type, which keeps the key of this state
// distinct from that of other units.
TUnp4Unit& Unit() {
  struct TState : TUnp4Unit {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The reward sets of agreement workers over items 10 to 178.
struct TRange {
  int from, to;
};
// The ranges include both ends and must not overlap, since ComputeStatement adds up an item once
// for every time it is listed. Items 62, 67 and 82 are in none of the three sets: they are added
// separately as severance, and listing them here would count them twice in the other personnel
// costs.
constexpr TRange kDppRewards[] = {{10, 50}, {52, 59}, {61, 61}, {63, 66}, {68, 70}, {74, 74},  {79, 81},
                                  {90, 90}, {93, 94}, {178, 178}};
constexpr TRange kDpcRewards[] = {{10, 50}, {52, 60}, {63, 66}, {68, 70}, {74, 74}, {79, 81}, {90, 90},
                                  {93, 94}, {178, 178}};
constexpr TRange kOtherRewards[] = {{10, 50}, {52, 59}, {63, 66}, {68, 70}, {74, 74}, {79, 81}, {90, 90},
                                    {93, 94}, {178, 178}};

// Writes the inclusive ranges out as single item numbers in order: {52, 59} gives the eight items
// 52 to 59, and {61, 61} gives just 61.
template <std::size_t N>
std::vector<int> Expand(const TRange (&ranges)[N]) {
  std::vector<int> out;
  for (const TRange& r : ranges)
    for (int i = r.from; i <= r.to; ++i) out.push_back(i);
  return out;
}

// The item numbers of KD and PD are looked up by name, so they pass through here with the report
// and the name before they are used as an index. The fixed numbers in Money and Hours do not.
int Checked(int number, const char* name) { return KnownWageSheetItem(number, kReport, name); }

// Money and Hours read the same item numbers and differ only in the third argument, 1 for amounts
// and 0 for hours; mixing them up would still compile and yield plausible numbers.
double Money(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListValue(e, m, 1, item, {}, "MzlHo", 0);
}
double WholeMoney(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListInteger(e, m, 1, item, {}, "MzlHo", 0);
}
double Hours(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListValue(e, m, 0, item, {}, "MzlHo", 0);
}
double KD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListInteger(e, m, 3, Checked(payrolldata::CalendarDayItemIndex(name), name), {}, "MzlKD",
                                      0);
}
double PD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::WorkingDayItemIndex(name), name), {}, "MzlPD", 0);
}

// Rounds to whole thousands with ties to the even number: 2500 gives 2, 2501 gives 3 and 3500
// gives 4. Sums of rounded rows may therefore differ from a rounded sum, which makes the order of
// the steps at the end of ComputeStatement matter.
double Thousands(double v) { return static_cast<double>(core::RoundHalfEvenToInt64(static_cast<long double>(v) / 1000)); }
double Whole(double v) { return static_cast<double>(core::RoundHalfEvenToInt64(v)); }

// The number is formatted to a width of 14 and the padding is then trimmed, so the text has no
// leading spaces.
std::string Fixed(int decimals, double v) { return core::TrimSpaces(core::FormatRealFixed(14, decimals, false, v)); }
std::string WholeText(double v) { return std::to_string(core::RoundHalfEvenToInt64(v)); }

// Besides titles this builds the column names of the regional table, where GetRowItemByKey reads
// exactly two characters for the row: 3 must become "03".
std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The value columns of a section and their kinds of text.
const std::array<int, 5> kRows{10, 5, 6, 18, 4};

// Without company parameters the defaults of TUnp4Company are returned, so callers need no null
// check of their own.
TUnp4Company CurrentCompany() {
  TUnp4Company c;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    c.year = static_cast<int>(p->ItemValue("P015"));
    c.weekly_hours = p->GetWeeklyWorkingHours();
    c.accident_rate = p->ItemValue("P041");
    c.district = core::TrimSpaces(p->ItemText("P097"));
  }
  return c;
}

}  // namespace unp4


const TUnp4Statement& Unp4Statement() { return unp4::Unit().statement; }
// 0, like the last month, before the first choice of a period and after the user has cancelled it.
int Unp4FirstMonth() { return unp4::Unit().first; }
int Unp4LastMonth() { return unp4::Unit().last; }
int Unp4SubReport() { return unp4::Unit().sub_report; }

// A single month gives "03/2026"; a range gives both ends with the year, "01/2026 - 03/2026".
std::string Unp4Title(int first, int last, int year) {
  const std::string y = std::to_string(year);
  if (first == last) return "Podklad pro Výkaz ÚNP 4-01 za měsíc " + unp4::TwoDigits(first) + "/" + y;
  return "Podklad pro Výkaz ÚNP 4-01 za období " + unp4::TwoDigits(first) + "/" + y + " - " + unp4::TwoDigits(last) + "/" + y;
}

// Each list must have as many labels as kRows states for its section: GetRowItemByKey checks the
// row against kRows alone and then indexes the list. A section outside 1 to 5 gets an empty list.
const std::vector<std::string>& Unp4RowLabels(int section) {
  static const std::array<std::vector<std::string>, 5> labels{{
      {"Průměrný evidenční počet zaměstnanců ve fyzických osobách", "zaměstnanci s kratší pracovní dobou",
       "Průměrný evidenční počet zaměstnanců přepočtený",
       "Počet odpracovaných hodin zaměstnanci v evidenčním stavu (vztahuje se k ř.01)",
       "počet odpracovaných hodin zaměstnanci s kratší pracovní dobou (vztahuje se k ř.02)",
       "počet přesčasových hodin",
       "Počet placených neodprac. hodin zaměstnanci v evidenčním počtu (vztahuje se k ř.01)",
       "počet placených neodprac. hodin zaměstnanci s kratší pracovní dobou (vztahuje se k ř.02)",
       "Stanovená týdenní pracovní doba (nejtypičtější pro zpravodajskou jednotku) v hod./týden [1]",
       "Kontrolní součet (součet všech řádků)"},
      {"Počet osob pracujících na dohodu o provedení práce", "Počet osob pracujících na dohodu o pracovní činnosti",
       "Počet odpracovaných hodin osobami pracujícími na DPP (vztahuje se k ř.01)",
       "Počet odpracovaných hodin osobami pracujícími na DPČ (vztahuje se k ř.02)",
       "Kontrolní součet (součet všech řádků)"},
      {"Mzdy bez ostatních osobních nákladů", "Ostatní osobní náklady", "odstupné, odchodné, odbytné",
       "odměny osobám pracujícím na dohodu o provedení práce",
       "odměny osobám pracujícím na dohodu o pracovní činnosti", "Kontrolní součet (součet všech řádků)"},
      {"Mzdy bez ostatních osobních nákladů (ř.02+13)",
       "Mzdy za vykonanou práci (odpracovaný čas) celkem (ř.03 až 12)",
       "tarifní mzdy (smluvní mzda, mzdový/platový tarif)", "odměny vyplácené pravidelně",
       "odměny na základě výsledků hospodaření hrazené z nákladů", "odměny hrazené ze zisku",
       "mimořádné výplaty nevázané na výsledky hospodaření", "příplatky za přečasovou práci",
       "ostatní příplatky (mzdová zvýhodnění) a doplatky", "naturální mzdy vyjádřené v penězích",
       "odměny za pracovní pohotovost", "mzdy ostatní (mzdové formy neuvedené v předchozích řádcích)",
       "Náhrady mzdy (placené zaměstnavatelem) celkem (ř.14 až 17)", "náhrada mzdy za dovolenou",
       "náhrada mzdy za prostoje a ostatní překážky na straně zaměstnavatele",
       "náhrada mzdy za překážky na straně zaměstnance", "náhrada mzdy za svátky",
       "Kontrolní součet (součet všech řádků)"},
      {"Sociální náklady/výdaje celkem", "platby zákonného pojistného (sociálního, zdravotního a úrazového)",
       "náhrady mzdy za dobu trvání dočasné pracovní neschopnosti placené zaměstnavatelem",
       "Kontrolní součet (součet všech řádků)"},
  }};
  static const std::vector<std::string> none;
  return section >= 1 && section <= 5 ? labels[static_cast<std::size_t>(section - 1)] : none;
}

// An object of another type fails the cast and is refused, as is an employee whose MPPNM is zero
// or whose load marker is set.
bool Unp4AcceptEmployee(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && e->MPPNM() != 0 && e->LoadMarker() == 0;
}

TUNP4TableIndexFilter::TUNP4TableIndexFilter() = default;
TUNP4TableIndexFilter::~TUNP4TableIndexFilter() = default;

// Tries the employee's own LAU1 code first and the company's district second, so the district
// decides only where the employee's code leads to no listed region. The result counts from 1 in
// the order of records::Regions(); 16 stands for neither code being found and is not a region of
// its own.
int TUNP4TableIndexFilter::RegionRow(master::Type_Kmen_obj& employee, const std::string& company_district) const {
  for (const std::string& code : {employee.m().text(master::kmen::LAU1), company_district}) {
    const std::string region = records::RegionCodeOf(code);
    const auto& regions = records::Regions();
    for (std::size_t i = 0; i < regions.size(); ++i)
      if (regions[i].first == region) return static_cast<int>(i) + 1;
  }
  return 16;
}

// Works in two phases. The loops over employees and months add up raw crowns, hours and counts;
// only after them come averages, subtotals, rounding and control totals. The wage sheets of the
// range must be loaded beforehand and the months must lie within 1 to 12, as they index the arrays
// of rates and insurance. The result replaces the stored statement as a whole at the very end.
void TUNP4TableIndexFilter::ComputeStatement(int first, int last, const TUnp4ItemLists& lists,
                                             const TUnp4Company& company) {
  TUnp4Statement s;
  s.a101[8] = company.weekly_hours;
  // Employees whose region is unknown: kept apart and converted like the
  // regions before they join the total row.
  std::array<double, 4> regionless{};
  // Persons with an agreement, kept as sets so that someone with several months or several
  // employee records counts once. One person may be in both sets and then counts in each.
  std::set<std::string> dpp, dpc;
  static const std::vector<int> dpp_rewards = unp4::Expand(unp4::kDppRewards), dpc_rewards = unp4::Expand(unp4::kDpcRewards),
                                 other_rewards = unp4::Expand(unp4::kOtherRewards);
  // A104 rows 03..11 in the order an item is given to the first that lists it.
  static const std::pair<const char*, int> kWageRows[] = {{"Ed03", 3}, {"Ed04", 4}, {"Ed05", 5}, {"Ed06", 6},
                                                          {"Ed07", 7}, {"Ed10", 10}, {"Ed08", 8}, {"Ed09", 9},
                                                          {"Ed11", 11}};
  static const std::pair<const char*, int> kCompensationRows[] = {
      {"Ed14", 14}, {"Ed15", 15}, {"Ed16", 16}, {"Ed17", 17}};
  std::vector<int> wage_items, compensation_items;
  std::array<int, 179> wage_row{}, compensation_row{};
  // Sorts the items into rows once, before the employees are read. An item of "Pol1" that no row
  // list names stays in row 12, so each such item has exactly one row; one listed in both "Ed10"
  // and "Ed08" goes to row 10, which is tried first. An item of "Pol2" that no row list names
  // keeps row 0: it counts in the employee's wages but in none of the rows 14 to 17.
  for (int i = 1; i <= 178; ++i) {
    if (Unp4ListHas(lists, "Pol1", i)) {
      wage_items.push_back(i);
      wage_row[static_cast<std::size_t>(i)] = 12;
      for (const auto& [suffix, row] : kWageRows)
        if (Unp4ListHas(lists, suffix, i)) {
          wage_row[static_cast<std::size_t>(i)] = row;
          break;
        }
    }
    if (Unp4ListHas(lists, "Pol2", i)) {
      compensation_items.push_back(i);
      for (const auto& [suffix, row] : kCompensationRows)
        if (Unp4ListHas(lists, suffix, i)) {
          compensation_row[static_cast<std::size_t>(i)] = row;
          break;
        }
    }
  }
  // Row 16 is diverted to the separate array because the last row of A108 is the total and is put
  // together only at the end.
  const auto region_cell = [&](int row) -> std::array<double, 4>& {
    return row == 16 ? regionless : s.a108[static_cast<std::size_t>(row - 1)];
  };

  // The employer's rates of each month of the range, looked up once.
  struct TRates {
    double normal = 0, rescue = 0, high_risk = 0;
  };
  std::array<TRates, 12> rates{};
  for (int m = first; m <= last; ++m) {
    const core::TYPOBDOBI period{static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(company.year)};
    rates[static_cast<std::size_t>(m - 1)] = {payrolldata::ProcSPOrgBezny(period),
                                              payrolldata::ProcSPOrgZachranar(period),
                                              payrolldata::ProcSPOrgizikove(period)};
  }
  const int count = EOLKmen ? EOLKmen->CountOf(AktIndexOL) : 0;
  for (int index = 0; index < count; ++index) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(index, AktIndexOL);
    if (!e) continue;
    double wages = 0, oon = 0;
    int row = 0;
    // Two weekly working times of the employee; where they differ, the month also counts in the
    // rows for shorter working time.
    const double week1 = e->ItemIntegerByCodeFirst(28), week2 = e->ItemIntegerByCodeFirst(29);
    const std::string person = e->ItemText("Y2f") + core::utf8_upper(e->ItemText("Y104a"));
    for (int m = first; m <= last; ++m) {
      row = RegionRow(*e, company.district);
      const payrolldata::WageListMonthReader read = [&](int kind, std::string_view name) -> double {
        // A string_view need not end with a zero, and the readers take a C string, hence the copy.
        const std::string n(name);
        if (kind == payrolldata::kWageListStatistics) return unp4::PD(*e, m, n.c_str());
        return unp4::KD(*e, m, n.c_str());
      };
      const int state =
          payrolldata::StatisticalActivityKind(read, true, payrolldata::HasWageListOfMonth(*e, m, 0, 0) ? 1 : 0);
      // A month of kind -1 is left out of everything below, the insurance and the accident base
      // included. Kind 1 fills the employee rows of A101 and the wages of A104; kind 0 can only
      // add to the other personnel costs.
      if (state == -1) continue;
      const auto h = [&](int n) { return unp4::Hours(*e, m, n); };
      const auto money = [&](int n) { return unp4::Money(*e, m, n); };
      if (state == 1) {
        const double evid = unp4::PD(*e, m, "pd_EvidStav");
        s.a101[0] += evid;
        region_cell(row)[0] += evid;
        if (week1 != week2) s.a101[1] += evid;
        s.a101[2] += unp4::PD(*e, m, "pd_PrepStav");
        s.a101[3] += h(36);
        if (week1 != week2) s.a101[4] += h(36);
        s.a101[5] += h(24) + h(25) + h(26) + h(28) + h(29);
        double paid = 0;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 42, 37, 38, 64, 66}) paid += h(n);
        s.a101[6] += paid;
        if (h(54) != h(47)) s.a101[7] += paid;
      }
      // Kind 1 is an agreement on work activity, kinds 2 and 22 an agreement on work performance.
      // Hours are added every month, but the regional head count only when insert reports a new
      // person, so the person stays in the region where they were first met.
      const int kind = static_cast<int>(unp4::KD(*e, m, "KD_DruhCinnosti"));
      if (kind == 1) {
        s.a102[3] += h(36);
        if (dpc.insert(person).second) region_cell(row)[3] += 1;
      } else if (kind == 2 || kind == 22) {
        s.a102[2] += h(36);
        if (dpp.insert(person).second) region_cell(row)[3] += 1;
      }
      // Goes both into its own row of A103 and into the employee's other personnel costs, whatever
      // the kind of activity.
      const double severance = money(67) + money(82) + money(62);
      s.a103[2] += severance;
      oon += severance;
      if (kind == 2 || kind == 22) {
        for (int i : dpp_rewards) {
          s.a103[3] += money(i);
          oon += money(i);
        }
      } else if (kind == 1) {
        for (int i : dpc_rewards) {
          s.a103[4] += money(i);
          oon += money(i);
        }
      } else if (state == 0) {
        // These rewards have no row of their own in A103, so its row 2 can exceed the sum of rows
        // 3 to 5.
        for (int i : other_rewards) oon += money(i);
      }
      if (state == 1) {
        for (int i : wage_items) {
          const double v = money(i);
          wages += v;
          s.a104[static_cast<std::size_t>(wage_row[static_cast<std::size_t>(i)] - 1)] += v;
        }
        for (int i : compensation_items) {
          const double v = money(i);
          wages += v;
          if (const int r = compensation_row[static_cast<std::size_t>(i)]) s.a104[static_cast<std::size_t>(r - 1)] += v;
        }
      }
      // The base is gathered by quarter, as the premium is later worked out per quarter: months 1
      // to 3 go to index 0, month 4 to index 1. Kind 3 takes part only when KD_SpecCinnosti is 0.
      if (kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8 ||
          (kind == 3 && unp4::KD(*e, m, "KD_SpecCinnosti") == 0))
        s.accident_base[static_cast<std::size_t>((m - 1) / 3)] += money(100);
      if (unp4::KD(*e, m, "KD_Soubeh") <= 0) {
        const double m4 = unp4::WholeMoney(*e, m, 4), m8 = unp4::WholeMoney(*e, m, 8), m98 = unp4::WholeMoney(*e, m, 98);
        // Rounded for each employee and month before it is added. With item 4 at 30000, item 8 at
        // 20000 and item 98 at 0, the first part is 4050 and the second 0.045 * 10000 = 450, so
        // 3600 is added.
        s.a105a[1] += unp4::Whole(0.135 * m4 + 0.499) - unp4::Whole(0.135 * m98 + 0.499 + 0.045 * (m4 - m8 - m98));
      }
      s.a105a[2] += money(86) + money(51);
      const TRates& r = rates[static_cast<std::size_t>(m - 1)];
      // A positive item 154 takes five percentage points off whichever rates apply: at a normal
      // rate of 0.25, a base of 40000 gives 8000 instead of 10000.
      const double d = money(154) > 0 ? 0.05 : 0;
      // A positive item 173 is charged at the rescue rate in place of the split. Otherwise item
      // 137 is the high-risk part of base item 3 and the rest takes the normal rate: of 30000 with
      // 10000 high-risk, 20000 is charged at the normal rate. Nothing is rounded here, since the
      // sum of the month is rounded later.
      if (money(173) > 0)
        s.social[static_cast<std::size_t>(m - 1)] += money(173) * (r.rescue - d);
      else
        s.social[static_cast<std::size_t>(m - 1)] += money(137) * (r.high_risk - d) + (money(3) - money(137)) * (r.normal - d);
    }
    // The region does not depend on the month, so the row left by the month loop holds for the
    // whole range. It stays 0 only if the loop did not run at all.
    if (row > 0) {
      region_cell(row)[1] += wages;
      region_cell(row)[2] += oon;
    }
    s.a103[1] += oon;
  }
  s.a102[0] = static_cast<double>(dpp.size());
  s.a102[1] = static_cast<double>(dpc.size());

  // Only the three head count rows become monthly averages; hours stay sums over the range. A
  // double keeps the divisions below from being whole-number ones.
  const double months = last - first + 1;
  for (int r : {0, 1, 2}) s.a101[static_cast<std::size_t>(r)] /= months;
  for (int r = 0; r < 9; ++r) s.a101[9] += s.a101[static_cast<std::size_t>(r)];
  for (int r = 0; r < 4; ++r) s.a102[4] += s.a102[static_cast<std::size_t>(r)];
  // The subtotals are taken from crowns before the rows are rounded: two rows of 1400 print as 1
  // and 1 while their subtotal of 2800 prints as 3. The control total in row 18 instead adds the
  // rounded rows, so that it agrees with what is printed.
  for (int r = 2; r < 12; ++r) s.a104[1] += s.a104[static_cast<std::size_t>(r)];
  for (int r = 13; r < 17; ++r) s.a104[12] += s.a104[static_cast<std::size_t>(r)];
  s.a104[0] = s.a104[1] + s.a104[12];
  for (int r = 0; r < 17; ++r) {
    s.a104[static_cast<std::size_t>(r)] = unp4::Thousands(s.a104[static_cast<std::size_t>(r)]);
    s.a104[17] += s.a104[static_cast<std::size_t>(r)];
  }
  // Copied after A104 has been rounded, so it is already in thousands; the loop after it therefore
  // starts at row 2, or the wages would be divided twice.
  s.a103[0] = s.a104[0];
  for (int r = 1; r < 5; ++r) s.a103[static_cast<std::size_t>(r)] = unp4::Thousands(s.a103[static_cast<std::size_t>(r)]);
  for (int r = 0; r < 5; ++r) s.a103[5] += s.a103[static_cast<std::size_t>(r)];
  // Adding 0.499 before rounding takes a month's premium up to the next crown: 12345.2 becomes
  // 12345.699 and then 12346, while 12345 stays. Months outside the range hold 0 and still give 0.
  for (double v : s.social) s.a105a[1] += unp4::Whole(v + 0.499);
  // The accident rate is per thousand of the base: 1000000 at 4.2 gives 4200. An amount below 100
  // is raised to 100.
  for (double base : s.accident_base) s.a105a[1] += std::max<double>(100, unp4::Whole(base / 1000 * company.accident_rate));
  s.a105a[1] = unp4::Thousands(s.a105a[1]);
  s.a105a[2] = unp4::Thousands(s.a105a[2]);
  s.a105a[0] = s.a105a[1] + s.a105a[2];
  s.a105a[3] = s.a105a[0] + s.a105a[1] + s.a105a[2];
  // Column 1 becomes a monthly average and columns 2 and 3 thousands. Column 4 counts persons over
  // the whole range and is left alone.
  const auto convert = [months](std::array<double, 4>& cell) {
    cell[0] /= months;
    cell[1] = unp4::Thousands(cell[1]);
    cell[2] = unp4::Thousands(cell[2]);
  };
  for (int r = 0; r < 15; ++r) convert(s.a108[static_cast<std::size_t>(r)]);
  convert(regionless);
  // The total row starts from the converted employees without a region and then adds the fifteen
  // converted rows. Adding before the conversion would let rounding part the total from the
  // printed rows.
  s.a108[15] = regionless;
  for (int r = 0; r < 15; ++r)
    for (std::size_t c = 0; c < 4; ++c) s.a108[15][c] += s.a108[static_cast<std::size_t>(r)][c];
  unp4::Unit().statement = s;
}

// Answers a column by its name: "Text4_10" is the label and "_Pole410" the value of row 10 in
// section 4, "_8_03Pole2" the second column of regional row 3. The value goes out unrounded, the
// text in its printed form. A name of a section that the current sub-report does not print, or
// with a row out of range, falls through to the base class.
bool TUNP4TableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  const TUnp4Statement& s = unp4::Unit().statement;
  const int sub = unp4::Unit().sub_report;
  const auto answer = [&](double v, std::string t) {
    value = v;
    text = std::move(t);
    return true;
  };
  // "Text<section>_<row>": the label of a section the sub-report prints.
  if (key.size() > 6 && key.starts_with("Text") && key[5] == '_') {
    const int section = key[4] - '0';
    const int n = std::atoi(std::string(key.substr(6)).c_str());
    // The section is tested before the row on purpose: a character that is no digit from 1 to 5
    // would otherwise index kRows out of its bounds.
    const bool printed = (sub == 1 && section >= 1 && section <= 3) || (sub == 2 && (section == 4 || section == 5));
    if (printed && n >= 1 && n <= unp4::kRows[static_cast<std::size_t>(section - 1)])
      return answer(0, Unp4RowLabels(section)[static_cast<std::size_t>(n - 1)]);
  }
  if (sub == 3 && key.size() == 10 && key.starts_with("_8_") && key.substr(5, 4) == "Pole") {
    const int r = std::atoi(std::string(key.substr(3, 2)).c_str());
    const int c = key[9] - '0';
    if (r >= 1 && r <= 16 && c >= 1 && c <= 4) {
      const double v = s.a108[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      return answer(v, c == 1 ? unp4::Fixed(2, v) : unp4::WholeText(v));
    }
  }
  if (key.size() >= 7 && key.starts_with("_Pole")) {
    const int section = key[5] - '0';
    const int n = std::atoi(std::string(key.substr(6)).c_str());
    const bool printed = (sub == 1 && section >= 1 && section <= 3) || (sub == 2 && (section == 4 || section == 5));
    if (printed && n >= 1 && n <= unp4::kRows[static_cast<std::size_t>(section - 1)]) {
      const std::size_t i = static_cast<std::size_t>(n - 1);
      switch (section) {
        // Row 9, the weekly working time, prints with one decimal; the other rows of the section
        // have two.
        case 1: return answer(s.a101[i], unp4::Fixed(n == 9 ? 1 : 2, s.a101[i]));
        case 2: return answer(s.a102[i], n == 1 ? unp4::WholeText(s.a102[i]) : unp4::Fixed(2, s.a102[i]));
        case 3: return answer(s.a103[i], unp4::WholeText(s.a103[i]));
        case 4: return answer(s.a104[i], unp4::WholeText(s.a104[i]));
        default: return answer(s.a105a[i], unp4::WholeText(s.a105a[i]));
      }
    }
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// The sub-report number is set first, as it decides which names GetRowItemByKey answers. The
// columns declared here must have the very names that method takes apart, and they are declared
// before the layout is built.
void PrepareUnp4Job(printtemplates::TExtKovraSes& job, int sub_report, const std::string& title) {
  unp4::Unit().sub_report = sub_report;
  job.BeginProgress("Výkaz UNP4 - " + std::to_string(sub_report) + ".sestava", 500);
  const auto declare = [&job](int section) {
    for (int n = 1; n <= unp4::kRows[static_cast<std::size_t>(section - 1)]; ++n) {
      job.AddColumn("_Pole" + std::to_string(section) + std::to_string(n), 3);
      job.AddColumn("Text" + std::to_string(section) + "_" + std::to_string(n), 1);
    }
  };
  if (sub_report == 1) {
    for (int section : {1, 2, 3}) declare(section);
  } else if (sub_report == 2) {
    for (int section : {4, 5}) declare(section);
  } else {
    for (int r = 1; r <= 16; ++r)
      for (int c = 1; c <= 4; ++c) job.AddColumn("_8_" + unp4::TwoDigits(r) + "Pole" + std::to_string(c), 3);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  // The title is the first part's only parameter.
  if (sub_report == 1) job.SetParameter(0, title);
  job.PublishColumnNames();
}

namespace unp4 {

std::unique_ptr<printtemplates::TExtKovraSes> CreateJob() {
  return printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildUnp4Layout, [] { return std::make_unique<TUNP4TableIndexFilter>(); }, Unp4AcceptEmployee, {}, 0);
}

// Needs the statement and the months of an earlier RunUnp4Report1 and does nothing when the choice
// of months was cancelled. The new job takes the place of a previous one of the same number, which
// is destroyed with the assignment.
void RunFollowing(int sub) {
  TUnp4Unit& unit = Unit();
  unit.params.Ensure();
  if (unit.first == 0 && unit.last == 0) return;
  auto& job = unit.jobs[static_cast<std::size_t>(sub - 1)];
  job = CreateJob();
  PrepareUnp4Job(*job, sub, {});
  (void)job->Execute(false);
}

// Frees the shared company parameters together with the job, which is why each run begins with
// Ensure.
void Release(int sub) {
  TUnp4Unit& unit = Unit();
  unit.jobs[static_cast<std::size_t>(sub - 1)].reset();
  unit.params.Free();
}

}  // namespace unp4

// True only when the first part was handed to Execute; whatever Execute itself returns is ignored.
// A missing wage sheet file, a cancelled dialog or an empty selection of employees gives false.
bool RunUnp4Report1() {
  unp4::TUnp4Unit& unit = unp4::Unit();
  if (!WageSheetFileExists()) return false;
  unit.params.Ensure();
  unit.sub_report = 1;
  const int month = static_cast<int>(params::CompanyParams().ItemValue("P016"));
  int from = month, to = month;
  // In January there is no range to choose from, so the question is skipped.
  if (month < 2) {
    from = to = 1;
  } else if (!AskReportMonths(month, from, to)) {
    // Zero months are the sign by which RunFollowing refuses to print the other two parts.
    unit.first = unit.last = 0;
    return false;
  }
  unit.first = from;
  unit.last = to;
  if (ShowUnp4ItemSelection() != kUnp4DialogOk || !Unp4ItemLists()) return false;
  auto& job = unit.jobs[0];
  job = unp4::CreateJob();
  // The cast holds because CreateJob has the job make its filter as a TUNP4TableIndexFilter.
  auto& view = static_cast<TUNP4TableIndexFilter&>(*job->GetFilter());
  if (view.RowCount(view.AktIndexOL) == 0) {
    // Nothing to state: said once, and the other two parts stay unprinted
    // rather than each refusing an empty job of its own.
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return false;
  }
  // The order is fixed: the sheets are loaded, the statement is computed from them, and only then
  // is the job prepared and executed, as its cells are read from the finished statement.
  view.LoadWageSheets(from, to, 1, view.AktIndexOL, false, {});
  const TUnp4Company company = unp4::CurrentCompany();
  view.ComputeStatement(from, to, *Unp4ItemLists(), company);
  PrepareUnp4Job(*job, 1, Unp4Title(from, to, company.year));
  (void)job->Execute(false);
  return true;
}

void RunUnp4Report2() { unp4::RunFollowing(2); }
void RunUnp4Report3() { unp4::RunFollowing(3); }
void ReleaseUnp4Report1() { unp4::Release(1); }
void ReleaseUnp4Report2() { unp4::Release(2); }
void ReleaseUnp4Report3() { unp4::Release(3); }

}  // namespace pel::reports
