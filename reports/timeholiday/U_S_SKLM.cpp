/*
 * Adds up wages, hours, days and headcounts over a range of months and prints them by department
 * and category. RunWageStructureReport asks for the range, fills the view and creates the job;
 * PrepareSklmJob adds the columns and has CollectRows fill the row table. The work is in
 * CollectSklmRows, which first gathers blocks month by month and then turns them into rows with
 * their totals. Values are addressed by section 1 to 12 and item from 1, and the static tables,
 * captions, column keys and sums share that numbering, so they must change together.
 */
#include "reports/timeholiday/U_S_SKLM.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// Cells per section, with element 0 as a filler. A count covers the regular items and the total
// lines: section 1 has 8 wage kinds and 1 total, section 5 has 9 kinds and 4 totals. An item added
// to a table below without raising its count here would push the total's title past the end of the
// section.
constexpr std::array<int, 13> kCounts = {0, 9, 13, 15, 11, 13, 34, 3, 6, 10, 7, 13, 8};

// The wage kinds of sections 1 to 6: number shown and item.
struct TWageKind {
  // Used for the caption alone, as in "M10 :"; the value is found through the key.
  int number;
  const char* key;
};
const std::vector<std::vector<TWageKind>>& WageKinds() {
  // The empty first entry lets the section number serve as the index. The order within a section
  // fixes the item numbers, and with them the column keys.
  static const std::vector<std::vector<TWageKind>> kinds = {
      {},
      {{10, "M_MesMzd"}, {11, "M_CasMzd"}, {12, "M_UkolMzd"}, {13, "M_PodilMzd"}, {14, "M_StalaMzda"},
       {15, "M_ZaklMzdPresc"}, {16, "M_ZaklMzdOstat"}, {19, "M_DoplMinMzda"}},
      {{17, "M_MOsOhod"}, {20, "M_PripSvatek"}, {21, "M_PripPresc"}, {22, "M_PripSobNed"}, {23, "M_PripPreferen"},
       {24, "M_PripProstredi"}, {25, "M_PripVedeni"}, {26, "M_PripRezimy"}, {27, "M_PripValor"},
       {28, "M_PripNoc"}, {29, "M_DoplTarifPrum"}, {40, "M_OdmPohotovost"}},
      {{50, "M_NahrPriVyluce"}, {51, "M_NahrNPNadZakVysi"}, {52, "M_NahrDovolena"}, {53, "M_NahrPrekPrac"},
       {54, "M_NahrStudium"}, {55, "M_NahrPrekOrg"}, {56, "M_NahrSvatek"}, {57, "M_NahrNevybrDov"},
       {58, "M_Naturalie1"}, {59, "M_Naturalie2"}, {80, "M_NahrSickDays"}, {81, "M_NahrFreeDays"},
       {86, "M_NahrNPVZakVysi"}, {93, "M_NahrRefund"}},
      {{30, "M_Prem_Nakl"}, {31, "M_Premie1"}, {32, "M_Premie2"}, {33, "M_Premie3"}, {34, "M_Premie4"},
       {35, "M_Premie5"}, {36, "M_Premie6"}, {37, "M_Premie7"}, {38, "M_Premie8"}, {39, "M_OdmJPodnikat"}},
      {{41, "M_Podily1"}, {42, "M_Podily2"}, {43, "M_Odmena1"}, {44, "M_Odmena2"}, {45, "M_Odmena3"},
       {46, "M_Odmena4"}, {47, "M_TantiemyStatOrg"}, {48, "M_Odmena6"}, {49, "M_OdmStatOrg"}},
      {{18, "M_OdmenaUcnu"}, {60, "M_OdmDohCinn"}, {61, "M_OdmDohPrace"}, {62, "M_OdmZN"}, {63, "M_Volit63"},
       {64, "M_Volit64"}, {65, "M_Dividendy"}, {66, "M_OdmenyStatOrg"}, {67, "M_Odstupne"},
       {68, "M_Odstupne_Ost"}, {69, "M_Volit69"}, {70, "M_VernostOdm"}, {71, "M_NahrSluzVyl1"},
       {72, "M_NahrSluzVyl2"}, {73, "M_NahrSluzVyl3"}, {74, "M_Stipendia"}, {75, "M_SluzVydDan"},
       {76, "M_NahrZtrataVyd"}, {77, "M_NahrSkody"}, {78, "M_PronajemZamest"}, {79, "M_StatniPrisp"},
       {82, "M_KonkurencniDol"}, {83, "M_PrispStravne"}, {84, "M_OstPrispPPoj"}, {85, "M_DIP"},
       {87, "M_PrispZivotPoj"}, {88, "M_PrispDPS"}, {89, "M_PrispPPucet"}, {90, "M_Volit90"},
       {91, "M_VedlCin_FV"}, {92, "M_VedlCin_Pod"}, {94, "M_Benefity"}, {178, "M_BenefityZdr"}},
  };
  return kinds;
}

// Captions and hour items of sections 7 to 12 (section 8 reads days and
// categories, sections 9's second and sixth items are computed).
struct THourItem {
  const char* caption;
  const char* key;
};
const std::vector<std::vector<THourItem>>& HourItems() {
  // Begins with section 7, so section s is found at s - 7. The fourth and fifth items of section 8
  // share a key; ItemValue tells them apart by position.
  static const std::vector<std::vector<THourItem>> items = {
      {{"ZFPDpl:", "h_ZFPDplny"}, {"ZFPDsk:", "h_ZFPDskutecny"}},
      {{"Evid:", "pd_EvidStav"}, {"Přepoč:", "pd_PrepStav"}, {"Konec obd.:", "pd_EvStav"},
       {"z toho ZPS:", "KD_StupenZPS"}, {"z toho TZP:", "KD_StupenZPS"}},
      {{"V úkole:", "h_HodUkol"}, {"V čase:", "h_HodCelkem"}, {"Přesčas 1:", "h_Prescas1"},
       {"Přesčas 2:", "h_Prescas2"}, {"Přesčas 3:", "h_Prescas3"}, {"Svátek:", "h_SvatekSmena"},
       {"Noc:", "h_HodNoc"}, {"So+Ne I:", "h_HodSoNe1"}, {"So+Ne II:", "h_HodSoNe2"}},
      {{"H1  :", "h_Materska"}, {"H2  :", "h_Nemoc"}, {"H3  :", "h_OCR"}, {"H4  :", "h_UrazNeprac"},
       {"H5  :", "h_UrazPrac"}, {"H6  :", "h_Karantena"}},
      {{"H7  :", "h_Prostoje"}, {"H9  :", "h_Dovolena"}, {"H10 :", "h_VolnoPlacPrac"}, {"H11 :", "h_StudiumPlac"},
       {"H12 :", "h_VolnoPlacOrga"}, {"H13 :", "h_Refundace"}, {"H20 :", "h_Vojna"}, {"H37 :", "h_HodPrekPocasi"},
       {"H38 :", "h_HodVyluky"}, {"H42 :", "h_SvatekPlac"}, {"H64 :", "h_HodSickDays"},
       {"H66 :", "h_HodFreeDays"}},
      {{"H14 :", "h_ZakVolnoNepl"}, {"H15 :", "h_Absence"}, {"H16 :", "h_MimVolnoNepl"}, {"H17 :", "h_Trest"},
       {"H18 :", "h_StudiumNepl"}, {"H19 :", "h_MimoEvStav"}, {"H21 :", "h_RodDovol"}},
  };
  return items;
}

const std::array<std::vector<std::string>, 13>& Totals() {
  // Titles of the lines after the regular items. Sections 7 to 9 have a title but no entry in
  // TotalCells, so the value beside it stays 0.
  static const std::array<std::vector<std::string>, 13> totals = {
      std::vector<std::string>{},
      {"Mzdy celkem:"},
      {"Příplatky, doplatky, pohotovost celkem:"},
      {"Náhrady celkem: "},
      {"Prémie celkem:"},
      {"Odměny, podíly celkem:", "Mzdy, příplatky, náhrady celkem:", "Prémie, odměny, podíly celkem:",
       "Mzdy, příplatky, náhrady, prémie, odměny celkem:"},
      {"Ostatní:"},
      {"Skladba docházky do práce:"},
      {"Počty pracovníků:"},
      {"Odpracováno, přesčas, svátek, noc, So+Ne:"},
      {"Pracovní neschopnost celkem:"},
      {"Placené volno celkem:"},
      {"Neplacené volno celkem:"},
  };
  return totals;
}

// The totals a regular item of the section adds into.
const std::array<std::vector<std::pair<int, int>>, 13>& TotalCells() {
  // Each pair is the section and item of a total cell. An amount of section 1 goes into its own
  // total (1, 9) and into (5, 11) and (5, 13), the totals that span several sections. Section 6
  // feeds only its own total.
  static const std::array<std::vector<std::pair<int, int>>, 13> cells = {
      std::vector<std::pair<int, int>>{},
      {{1, 9}, {5, 11}, {5, 13}},
      {{2, 13}, {5, 11}, {5, 13}},
      {{3, 15}, {5, 11}, {5, 13}},
      {{4, 11}, {5, 12}, {5, 13}},
      {{5, 10}, {5, 12}, {5, 13}},
      {{6, 34}},
      {},
      {},
      {},
      {{10, 7}},
      {{11, 13}},
      {{12, 8}},
  };
  return cells;
}

double Hours(master::Type_Kmen_obj& e, int m, const char* key) {
  return payrolldata::WageListValue(e, m, 0, KnownWageSheetItem(payrolldata::HourItemIndex(key), "Skladba mezd", key),
                                    {}, "MzlHo", 0);
}
double Days(master::Type_Kmen_obj& e, int m, const char* key) {
  return payrolldata::WageListValue(
      e, m, 3, KnownWageSheetItem(payrolldata::WorkingDayItemIndex(key), "Skladba mezd", key), {}, "MzlPD", 0);
}
std::int32_t Category(master::Type_Kmen_obj& e, int m, const char* key) {
  return payrolldata::WageListInteger(
      e, m, 3, KnownWageSheetItem(payrolldata::CalendarDayItemIndex(key), "Skladba mezd", key), {}, "MzlKD", 0);
}
std::int32_t MonthDepartment(master::Type_Kmen_obj& e, int m) {
  return payrolldata::WageListInteger(e, m, 4, 0, "u_UtvarMes", "MzlHo", 0);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void WriteSklmValueCells(const TSklmValues& source, TSklmValues* target, int months,
                         std::vector<std::string>& cells) {
  // Appends a caption and a value per item in the order in which PrepareSklmJob adds its columns,
  // so the two loops must stay alike.
  for (int s = 1; s <= kSklmSections; ++s)
    for (int i = 1; i <= kCounts[s]; ++i) {
      double v = source[s][i];
      // The raw value is added before any rounding or averaging, so totals built from the target
      // do not inherit printed figures.
      if (target) (*target)[s][i] += v;
      cells.push_back(SklmCaption(s, i));
      if (s <= 6) {
        // Rounded for print only: two items of 100.4 show as 100 each, while their total of 200.8
        // shows as 201.
        cells.push_back(std::to_string(core::RoundHalfEvenToInt64(v)));
      } else {
        // The average headcounts of the range.
        if (s == 8 && i <= 2 && months > 0) v /= months;
        // The first two items of section 8 are averages by now: monthly counts of 10, 10 and 13
        // come as 33 and print as 11. The divisor is the whole range, even for a group that had
        // people in only some of its months.
        cells.push_back(core::FormatRealFixed(8, 2, false, v));
      }
    }
}

struct TSklmRun : TJobViewRunState<SKLMTKovraSes, SKLMTTableIndexFilter> {};
TSklmRun& Run() { return base::CurrentAppContext().LayerState<TSklmRun>(); }

}  // namespace

int SklmItemCount(int s) { return s >= 1 && s <= kSklmSections ? kCounts[s] : 0; }
int SklmExtraTotals(int s) { return s == 5 ? 3 : 0; }
// What is left after the total lines: 13 - 3 - 1 = 9 for section 5 and 3 - 0 - 1 = 2 for section
// 7. A section out of range gives 0, so loops up to this count do nothing.
int SklmRegularCount(int s) { return s >= 1 && s <= kSklmSections ? kCounts[s] - SklmExtraTotals(s) - 1 : 0; }

const std::string& SklmCaption(int s, int i) {
  // Filled once, on the first call. The function returns references into this table, or to a
  // static empty string for a position outside the section, so callers may keep them.
  static const std::array<std::array<std::string, 37>, 13> captions = [] {
    std::array<std::array<std::string, 37>, 13> c{};
    for (int s = 1; s <= kSklmSections; ++s) {
      const int regular = SklmRegularCount(s);
      for (int i = 1; i <= regular; ++i)
        c[s][i] = s <= 6 ? "M" + std::to_string(WageKinds()[s][i - 1].number) + " :" : HourItems()[s - 7][i - 1].caption;
      // Titles follow the last regular item: in section 5, with 9 of those, they take positions 10
      // to 13, the cells TotalCells points to.
      for (std::size_t t = 0; t < Totals()[s].size(); ++t) c[s][regular + 1 + t] = Totals()[s][t];
    }
    return c;
  }();
  static const std::string none;
  return s >= 1 && s <= kSklmSections && i >= 1 && i <= kCounts[s] ? captions[s][i] : none;
}

// Both numbers go into the key, as in "_Text_Odd5_Pol10", which keeps section 1 item 11 apart from
// section 11 item 1.
std::string SklmCaptionKey(int s, int i) { return "_Text_Odd" + std::to_string(s) + "_Pol" + std::to_string(i); }
std::string SklmValueKey(int s, int i) { return "_Hodn_Odd" + std::to_string(s) + "_Pol" + std::to_string(i); }

// Resets just the cells within each section's count, the ones the sums and rows use.
void ClearSklmValues(TSklmValues& values) {
  for (int s = 1; s <= kSklmSections; ++s)
    for (int i = 1; i <= kCounts[s]; ++i) values[s][i] = 0;
}

// Keeps the list ascending by department, then category, with one entry per pair. A match takes
// the new values by addition and the passed object is destroyed; otherwise the object is inserted
// before the first greater entry, or at the end. Stopping at the first greater entry is correct
// only while this order holds. In this way the same department and category from several months
// become one block. The argument must not be null.
void TEOLUtvarSklMzHodnoty::AddOrMerge(std::unique_ptr<Type_UtvarSklMzHodnoty_obj> r) {
  auto at = items_.begin();
  for (; at != items_.end(); ++at) {
    Type_UtvarSklMzHodnoty_obj& item = **at;
    if (item.Department == r->Department && item.Category == r->Category) {
      for (int s = 1; s <= kSklmSections; ++s)
        for (int i = 1; i <= kCounts[s]; ++i) item.Values[s][i] += r->Values[s][i];
      return;
    }
    if (item.Department > r->Department || (item.Department == r->Department && item.Category > r->Category))
      break;
  }
  items_.insert(at, std::move(r));
}

// Outside the list a message names the last valid index and the one asked for, and null is
// returned. CollectSklmRows stays below Count() and dereferences the result without a test. The
// list keeps ownership.
Type_UtvarSklMzHodnoty_obj* TEOLUtvarSklMzHodnoty::GetItem(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků \"EOLUtvarSklMzHodnoty\" je menší než hledaný Index: " +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)].get();
}

// Works like the department list but is keyed by category alone, so it joins the blocks of
// different departments into the category totals.
void TEOLSklMzHodnoty::AddOrMerge(std::unique_ptr<Type_SklMzHodnoty_obj> r) {
  auto at = items_.begin();
  for (; at != items_.end(); ++at) {
    Type_SklMzHodnoty_obj& item = **at;
    if (item.Category == r->Category) {
      for (int s = 1; s <= kSklmSections; ++s)
        for (int i = 1; i <= kCounts[s]; ++i) item.Values[s][i] += r->Values[s][i];
      return;
    }
    if (item.Category > r->Category) break;
  }
  items_.insert(at, std::move(r));
}

// Has the range check and ownership of the department list's GetItem.
Type_SklMzHodnoty_obj* TEOLSklMzHodnoty::GetItem(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků \"EOLSklMzHodnoty\" je menší než hledaný Index: " +
                               std::to_string(Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)].get();
}

SKLMTTableIndexFilter::SKLMTTableIndexFilter() = default;
SKLMTTableIndexFilter::~SKLMTTableIndexFilter() = default;

// Reads one regular item of one employee for one month. Total positions answer 0, because
// CollectSklmRows builds the totals from the regular items.
double SKLMTTableIndexFilter::ItemValue(master::Type_Kmen_obj& e, int m, int i, int s) const {
  if (s < 1 || s > kSklmSections || i < 1 || i > SklmRegularCount(s)) return 0;
  if (s <= 6)
    return payrolldata::WageListValue(e, m, 1,
                                      KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(WageKinds()[s][i - 1].key),
                                                         "Skladba mezd", WageKinds()[s][i - 1].key),
                                      {}, "MzlHo", 0);
  const char* key = HourItems()[s - 7][i - 1].key;
  if (s == 8) {
    // Returned for each month and so summed over the range; the average is taken when the cells
    // are written.
    if (i <= 2) return Days(e, m, key);
    // The state at the end of the range.
    if (m != LastMonth) return 0;
    if (i == 3) return Days(e, m, key);
    // Degree 2 counts in both items and degree 1 only in the fourth, so the fifth is a part of the
    // fourth.
    const std::int32_t degree = Category(e, m, key);
    return i == 4 ? (degree == 1 || degree == 2 ? 1 : 0) : (degree == 2 ? 1 : 0);
  }
  // The hours in total less those of the first item: 160 and 60 give 100.
  if (s == 9 && i == 2) return Hours(e, m, "h_HodCelkem") - Hours(e, m, "h_HodUkol");
  // The shift hours on holidays are joined by two further items, so 8, 4 and 0 give 12.
  if (s == 9 && i == 6) return Hours(e, m, "h_SvatekSmena") + Hours(e, m, "h_SvatekPresc1") + Hours(e, m, "h_SvatekPresc2");
  return Hours(e, m, key);
}

// Works in two passes. The first goes through the months, sums employees of equal department and
// category and merges the groups into blocks. The second writes a row per block, followed where
// needed by the department's total, then the category totals and last the organisation. GroupSums
// and CompanySums of the view are overwritten, and its employee list is left in the order of the
// last month.
std::vector<std::vector<std::string>> CollectSklmRows(SKLMTTableIndexFilter& view, int list) {
  std::vector<std::vector<std::string>> rows;
  ClearSklmValues(view.GroupSums);
  ClearSklmValues(view.CompanySums);
  TEOLUtvarSklMzHodnoty blocks;
  const int count = view.EOLKmen ? view.TExtTableIndexFilter::RowCount(list) : 0;
  // The list is sorted anew for each month, because department and category are monthly values and
  // the grouping below notices only a change from one row to the next. Someone who moved from
  // department 3 to 4 is counted in each for the months spent there.
  for (int m = view.FirstMonth; m <= view.LastMonth && count > 0; ++m) {
    // Ascending department, then category of the month.
    view.EOLKmen->SortWithCompare(
        [m](core::TObject* a, core::TObject* b) {
          // Zero padding makes text order equal number order: department 12 with category 3 gives
          // "0000001203", which comes before "0000010001" for department 100 with category 1. An
          // object of another type gets an empty key and sorts first.
          auto key = [m](core::TObject* o) {
            auto* e = dynamic_cast<master::Type_Kmen_obj*>(o);
            char text[32] = {};
            if (e) std::snprintf(text, sizeof text, "%08d%02d", MonthDepartment(*e, m), Category(*e, m, "KD_SkladbaMzd"));
            return std::string(text);
          };
          return key(a).compare(key(b));
        },
        list, false);
    // 0 and -1 mean that no group has begun. They start over with each month, so a group does not
    // run on into the next; AddOrMerge joins the months.
    std::int32_t department = 0, category = -1;
    for (int r = 0; r < count; ++r) {
      master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(r, list);
      if (!e) continue;
      const std::int32_t d = MonthDepartment(*e, m);
      const std::int32_t k = Category(*e, m, "KD_SkladbaMzd");
      // Nobody's department of the month: counted nowhere.
      if (d == 0) continue;
      if (department == 0) department = d;
      if (category == -1) category = k;
      if (d != department || k != category) {
        // The finished group is stored under its old department and category, so these are changed
        // only afterwards, and the sums are cleared before the current employee is added.
        blocks.AddOrMerge(std::make_unique<Type_UtvarSklMzHodnoty_obj>(department, category, view.GroupSums));
        ClearSklmValues(view.GroupSums);
        department = d;
        category = k;
      }
      for (int s = 1; s <= kSklmSections; ++s)
        for (int i = 1; i <= SklmRegularCount(s); ++i) {
          const double v = view.ItemValue(*e, m, i, s);
          view.AddToGroupSums(s, i, v);
          view.AddToCompanySums(s, i, v);
          // Totals grow together with the regular items, in the group's sums and the company's
          // alike.
          for (const auto& [ts, ti] : TotalCells()[s]) {
            view.AddToGroupSums(ts, ti, v);
            view.AddToCompanySums(ts, ti, v);
          }
        }
    }
    // No change of group follows the last one, so it is stored here. If nobody had a department in
    // the month, nothing has been summed and no block arises.
    if (department > 0) {
      blocks.AddOrMerge(std::make_unique<Type_UtvarSklMzHodnoty_obj>(department, category, view.GroupSums));
      ClearSklmValues(view.GroupSums);
    }
  }
  const int months = view.LastMonth >= view.FirstMonth ? view.LastMonth - view.FirstMonth + 1 : 0;

  TEOLSklMzHodnoty categories;
  // GroupSums changes its role here: cleared after the last group, it now collects the blocks of
  // one department for the total row.
  std::int32_t previous = 0;
  int department_blocks = 0;
  // Takes the department number and the sums by reference, so it must be called before either is
  // changed for the next department.
  const auto department_total = [&] {
    std::vector<std::string> cells = {std::to_string(previous) + "_C", "Útvar", std::to_string(previous) + " celkem", ""};
    WriteSklmValueCells(view.GroupSums, nullptr, months, cells);
    rows.push_back(std::move(cells));
  };
  for (int b = 0; b < blocks.Count(); ++b) {
    const Type_UtvarSklMzHodnoty_obj& block = *blocks.GetItem(b);
    const std::int32_t d = block.Department, k = block.Category;
    if (previous == 0) previous = d;
    if (d != previous) {
      // A department with a single category gets no total row, which would only repeat the row
      // above it.
      if (department_blocks > 1) department_total();
      ClearSklmValues(view.GroupSums);
      previous = d;
      department_blocks = 1;
    } else {
      ++department_blocks;
    }
    std::string text = std::to_string(d);
    if (view.EOLNazUt && view.EOLNazUt->FindByNumber(d)) text += " - " + view.EOLNazUt->NameByNumber(d);
    // The block's unrounded values also go to the category totals, whose rows follow after the
    // departments.
    categories.AddOrMerge(std::make_unique<Type_SklMzHodnoty_obj>(k, block.Values));
    std::vector<std::string> cells = {std::to_string(d) + "_" + std::to_string(k), "Útvar", text,
                                      "Kategorie skladba mezd: " + std::to_string(k)};
    // Writes the row and in the same step adds the block to the department's sums.
    WriteSklmValueCells(block.Values, &view.GroupSums, months, cells);
    rows.push_back(std::move(cells));
  }
  if (department_blocks > 1) department_total();
  // With a single category its total would equal the organisation's row, so it is left out.
  if (categories.Count() > 1)
    for (int c = 0; c < categories.Count(); ++c) {
      const Type_SklMzHodnoty_obj& category = *categories.GetItem(c);
      std::vector<std::string> cells = {"C_" + std::to_string(category.Category),
                                        "Kategorie skladba mezd: " + std::to_string(category.Category) + "   celkem",
                                        "", ""};
      WriteSklmValueCells(category.Values, nullptr, months, cells);
      rows.push_back(std::move(cells));
    }
  // Written even when there are no employees; the result is then this one row, with zeros.
  std::vector<std::string> cells = {"C_C", "Organizace", "celkem", ""};
  WriteSklmValueCells(view.CompanySums, nullptr, months, cells);
  rows.push_back(std::move(cells));
  return rows;
}

bool SklmMonthRange(int processing_month, int& first, int& last) {
  // A month past December (the year's closing run) has no payroll-sheet
  // month of its own: the range stops at December.
  const int month = std::clamp(processing_month, 0, 12);
  // Up to January there is nothing to choose, so the range is set without a question.
  if (month <= 1) {
    first = last = 1;
    return true;
  }
  if (!AskReportMonths(month, first, last)) return false;
  // The first month is limited before the last, because it is the lower bound of the next clamp,
  // and that bound must not exceed 12. An answer of 5 to 3 becomes 5 to 5.
  first = std::clamp(first, 1, 12);
  last = std::clamp(last, first, 12);
  return true;
}

// One month is written alone, as "03 / 2026", unlike the night hours report, which keeps the range
// form.
std::string SklmPeriodText(int first, int last, int year) {
  if (first == last) return TwoDigits(first) + " / " + std::to_string(year);
  return TwoDigits(first) + " - " + TwoDigits(last) + " / " + std::to_string(year);
}

SKLMTKovraSes::SKLMTKovraSes(printtemplates::TLayoutBuilder builder, SKLMTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}
SKLMTKovraSes::~SKLMTKovraSes() = default;

void SKLMTKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* table = RowTable();
  // Without a row table the function leaves before the progress step is opened, so there is none
  // to close.
  if (!table) return;
  const int n = view_.EOLKmen ? view_.TExtTableIndexFilter::RowCount(list) : 0;
  BeginSubProgress("Práce s daty", 0, n);
  // The destructor closes the progress step on leaving the function, also when collecting the rows
  // throws.
  struct TClose {
    SKLMTKovraSes& job;
    ~TClose() { job.EndSubProgress(); }
  } close{*this};
  // A row has four leading cells and 142 pairs of caption and value, 288 in all, as many as
  // PrepareSklmJob adds columns.
  for (const auto& row : CollectSklmRows(view_, list)) {
    table->NewItem();
    for (const std::string& cell : row) table->AddCell(cell);
    table->CommitItem();
  }
  SubProgressStep(std::to_string(n) + " / " + std::to_string(n), n);
}

// Both conditions must hold: a load marker of 0 and a nonzero MPPNM.
bool SklmEmployeeTest(master::Type_Kmen_obj& e) { return e.LoadMarker() == 0 && e.MPPNM() != 0; }

// The steps depend on each other: columns come before the layout and the row table, and the table
// before CollectRows, which fills it. The view must already hold its month range, employees and
// department names.
void PrepareSklmJob(SKLMTKovraSes& job, int year) {
  auto& view = static_cast<SKLMTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress("Skladba mezd", 60);
  job.AddColumn("_UtvSklMz", 1);
  job.AddColumn("_Text_Org", 1);
  job.AddColumn("_Utvar", 0);
  job.AddColumn("_Kateg", 0);
  for (int s = 1; s <= kSklmSections; ++s)
    for (int i = 1; i <= kCounts[s]; ++i) {
      job.AddColumn(SklmCaptionKey(s, i), 1);
      job.AddColumn(SklmValueKey(s, i), 3);
    }
  job.ProgressInitialized();
  job.PublishColumnNames();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(-1);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Skladba mezd a docházky do práce za období  " +
                          SklmPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void FreeWageStructureReport() { Run().Free(); }

void RunWageStructureReport() {
  FreeWageStructureReport();
  TSklmRun& run = Run();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = 1, last = 1;
  // Asked before the view is made and filled, so a cancelled question costs no loading.
  if (!SklmMonthRange(p.GetMonth(), first, last)) return;
  run.view = std::make_unique<SKLMTTableIndexFilter>();
  SKLMTTableIndexFilter& view = *run.view;
  view.FirstMonth = first;
  view.LastMonth = last;
  // Collecting the rows looks up department names, so the list is loaded before the job is
  // prepared.
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return SklmEmployeeTest(e); }, {}, first, last, 1,
                             false, false, false, false);
  // An empty list takes the place of a missing one, so the sort has an object to work on and the
  // report still prints its organisation row.
  if (!view.EOLKmen) view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  view.EOLKmen->SortByIndex(7, -1, false);
  run.job = std::make_unique<SKLMTKovraSes>(BuildSklmLayout, view);
  PrepareSklmJob(*run.job, p.GetYear());
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
