/*
 * Builds and prints the wage and attendance composition report for a chosen span of months. The
 * view's Collect walks the employees month by month, sums their wage items, headcounts and hours
 * into a matrix of groups and lines, and hands one block per department and category to a sorted
 * list. The job's CollectRows turns those blocks into print rows and adds department, category and
 * organisation totals. Matrix cells are addressed by 1-based group g and line k everywhere, stored
 * at [g - 1][k - 1], and the label tables fix what each k means. The job refers to the view, so
 * the view has to outlive it.
 */
#include "reports/statements/U_S_SKLP.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::sklp {

namespace {

constexpr const char* kSSKLPReport = "Skladba mezd";
constexpr const char* kOverflowNotice = "===== DALŠÍ ŘÁDKY SE NA SESTAVU JIŽ NEVEJDOU =====";

std::vector<std::string> SSKLPItems(std::initializer_list<std::pair<int, int>> ranges, const char* title) {
  std::vector<std::string> out;
  for (const auto& [first, last] : ranges)
    for (int n = first; n <= last; ++n) out.push_back("M" + std::to_string(n));
  out.emplace_back(title);
  return out;
}

// What a line of a group reads: a wage item by number (groups 1-6), or
// hour and day items by name with how they combine.
enum class TSource { Wage, Hours, Headcount };
struct TLineSource {
  TSource source = TSource::Wage;
  int item = 0;                       // wage item
  std::vector<const char*> plus{};    // hour items added
  std::vector<const char*> minus{};   // hour items taken away
};

int Known(int number, const char* name) { return KnownWageSheetItem(number, kSSKLPReport, name); }

// Resolves an hour item's name to its number once per name and keeps it in a static map, because
// this runs for every employee, month and line. The transparent comparator lets the map be
// searched with the plain character pointer.
double HoursOf(master::Type_Kmen_obj& e, int m, const char* name) {
  static std::map<std::string, int, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, Known(payrolldata::HourItemIndex(name), name)).first;
  return payrolldata::WageListValue(e, m, 0, it->second, {}, "MzlHo", 0);
}

// The hour items of groups 7 and 9 to 12, line by line.
const std::array<std::vector<std::vector<const char*>>, kSklpGroups>& HourLines() {
  static const std::array<std::vector<std::vector<const char*>>, kSklpGroups> lines = [] {
    std::array<std::vector<std::vector<const char*>>, kSklpGroups> a;
    a[6] = {{"h_ZFPDplny"}, {"h_ZFPDskutecny"}};
    // The empty second entry keeps later lines in step with their labels; CellValue computes that
    // line before it reaches this table.
    a[8] = {{"h_HodUkol"}, {},  // worked in time wage: computed
            {"h_Prescas1"}, {"h_Prescas2"}, {"h_Prescas3"}, {"h_SvatekSmena", "h_SvatekPresc1", "h_SvatekPresc2"},
            {"h_HodNoc"}, {"h_HodSoNe1"}, {"h_HodSoNe2"}};
    a[9] = {{"h_Materska"}, {"h_Nemoc"}, {"h_OCR"}, {"h_UrazNeprac"}, {"h_UrazPrac"}, {"h_Karantena"}};
    a[10] = {{"h_Prostoje"},      {"h_Dovolena"},     {"h_VolnoPlacPrac"}, {"h_StudiumPlac"},
             {"h_VolnoPlacOrga"}, {"h_Refundace"},    {"h_Vojna"},         {"h_HodPrekPocasi"},
             {"h_HodVyluky"},     {"h_SvatekPlac"},   {"h_HodSickDays"},   {"h_HodFreeDays"}};
    a[11] = {{"h_ZakVolnoNepl"}, {"h_Absence"}, {"h_MimVolnoNepl"}, {"h_Trest"},
             {"h_StudiumNepl"},  {"h_MimoEvStav"}, {"h_RodDovol"}};
    return a;
  }();
  return lines;
}

// The wage item a line of groups 1-6 reads: the number in its label.
int WageItemOfLabel(const std::string& label) { return std::stoi(label.substr(1)); }

std::string Decimals2(double v) { return core::TrimSpaces(core::FormatRealFixed(8, 2, false, v)); }
// Rounds half to even, so 2.5 prints as 2 and 3.5 as 4.
std::string SSKLPWhole(double v) { return std::to_string(core::RoundHalfEvenToInt64(v)); }

[[noreturn]] void OutOfRange(const std::string& what) { throw core::RangeError(std::string(kSSKLPReport) + ": " + what); }

// Reads the department for the given month, not one fixed for the employee, so someone who moves
// during the period contributes to several blocks.
std::int32_t Department(master::Type_Kmen_obj& e, int m) {
  return payrolldata::WageListInteger(e, m, 4, 0, "u_UtvarMes", "MzlHo", 0);
}
std::int32_t Category(master::Type_Kmen_obj& e, int m) {
  static const int item = Known(payrolldata::CalendarDayItemIndex("KD_SkladbaMzd"), "KD_SkladbaMzd");
  return payrolldata::WageListInteger(e, m, 3, item, {}, "MzlKD", 0);
}

// Adds the cells of lines 1 to the group's count.
void MergeInto(TSklpMatrix& into, const TSklpMatrix& from) {
  const auto& groups = SklpGroups();
  for (int g = 0; g < kSklpGroups; ++g)
    for (int k = 0; k < groups[static_cast<std::size_t>(g)].Count(); ++k)
      into[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)] +=
          from[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)];
}

// The view is declared before the job on purpose: members are destroyed in reverse order, so the
// job goes first while the view it refers to still exists.
struct TSklpUnitState {
  std::unique_ptr<SKLMTTableIndexFilter> view;
  std::unique_ptr<SKLMTKovraSes> job;
  TReportCompanyParams params;
};
TSklpUnitState& SSKLPUnit() { return base::CurrentAppContext().LayerState<TSklpUnitState>(); }

}  // namespace

void ClearSklpMatrix(TSklpMatrix& m) { m = {}; }

// Built once and shared by collection and printing. The label order defines the matrix layout:
// item lines first, then the title line, then any summaries. Group 6 is the longest, with 33 items
// and a title, so a matrix row needs room for at least 34 cells. Inserting a label shifts every
// later line, and in the hour groups HourLines must shift with it.
const std::array<TSklpGroup, kSklpGroups>& SklpGroups() {
  static const std::array<TSklpGroup, kSklpGroups> groups = [] {
    std::array<TSklpGroup, kSklpGroups> g;
    g[0].labels = SSKLPItems({{10, 16}, {19, 19}}, "Základní mzdy");
    g[1].labels = SSKLPItems({{17, 17}, {20, 29}, {40, 40}}, "Příplatky, doplatky, pohotovost");
    g[2].labels = SSKLPItems({{50, 59}, {80, 81}, {86, 86}, {93, 93}}, "Náhrady");
    g[3].labels = SSKLPItems({{30, 39}}, "Prémie");
    g[4].labels = SSKLPItems({{41, 49}}, "Odměny, podíly");
    g[4].labels.insert(g[4].labels.end(),
                       {"Základní mzdy, příplatky, doplatky, pohotovost, náhrady", "Prémie, odměny, podíly",
                        "Základní mzdy, příplatky, doplatky, pohotovost, náhrady, prémie, odměny, podíly"});
    g[4].summaries = 3;
    g[5].labels = SSKLPItems({{18, 18}, {60, 79}, {82, 85}, {87, 92}, {94, 94}, {178, 178}}, "Ostatní mzdy");
    g[6].labels = {"Fond pracovní doby plný", "Fond pracovní doby skutečný", "Skladba docházky do práce"};
    g[7].labels = {"Evidenční počet",
                   "Přepočtený počet",
                   "Evidenční počet ke konci období",
                   "Evidenční počet ke konci období - z toho ZPS",
                   "Evidenční počet ke konci období - z toho TZP",
                   "Počty pracovníků"};
    g[8].labels = {"Odpracováno v úkolové mzdě",
                   "Odpracováno v časové (měsíční) mzdě",
                   "Přesčas 1",
                   "Přesčas 2",
                   "Přesčas 3",
                   "Svátek",
                   "Noc",
                   "Sobota + Neděle I",
                   "Sobota + Neděle II",
                   "Odpracováno, přesčas, svátek, noc, sobota + neděle"};
    g[9].labels = {"H01 - Mateřská dovolená",
                   "H02 - Nemoc",
                   "H03 - Ošetřování člena rodiny",
                   "H04 - Nepracovní úraz",
                   "H05 - Pracovní úraz, nemoc z povolání",
                   "H06 - Pracovní úraz, organizace neodpovídá",
                   "Pracovní neschopnost:"};
    g[10].labels = {"H07 - Prostoje volno placené organizací",
                    "H09 - Dovolená",
                    "H10 - Zákonné volno",
                    "H11 - Studijní volno placené",
                    "H12 - Překážky ze strany organizace",
                    "H13 - Volno refundace",
                    "H20 - Základní vojenská služba",
                    "H37 - Hodiny překážky přesčas",
                    "H38 - Výluka",
                    "H42 - Placený svátek",
                    "H64 - Hodiny zdravotní volno",
                    "H66 - Hodiny osobní volno",
                    "Placené volno:"};
    g[11].labels = {"H14 - Zákonné volno neplacené",
                    "H15 - Neomluvená absence",
                    "H16 - Mimořádné volno",
                    "H17 - Výkon trestu",
                    "H18 - Studijní volno neplacené",
                    "H19 - Vynětí z evidenčního stavu",
                    "H21 - Další mateřská dovolená",
                    "Neplacené volno:"};
    return g;
  }();
  return groups;
}

// Keeps the list ordered by department, then category, with one block per pair. The search stops
// at the first key not below the new one: an equal key absorbs the values and the passed block is
// discarded, otherwise the block is inserted there. This is how the same pair from several months
// becomes one block, and CollectRows relies on the order to detect a change of department.
void TEOLUtvarSklMzHodnoty::AddOrMerge(std::unique_ptr<Type_UtvarSklMzHodnoty_obj> block) {
  const auto key = [](const Type_UtvarSklMzHodnoty_obj& b) { return std::pair{b.Department, b.Category}; };
  auto at = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return key(*i) >= key(*block); });
  if (at != items_.end() && key(**at) == key(*block)) MergeInto((*at)->Values, block->Values);
  else items_.insert(at, std::move(block));
}

// Returns a pointer still owned by the list. An index outside the list shows an error box and
// gives null, so callers test the result.
Type_UtvarSklMzHodnoty_obj* TEOLUtvarSklMzHodnoty::GetItem(int index) const {
  if (index < 0 || index >= Count()) {
    (void)core::ShowInfoBox("CHYBA: Počet prvků \"EOLUtvarSklMzHodnoty\" je menší než hledaný Index: " +
                                std::to_string(Count() - 1) + " < " + std::to_string(index),
                            'E');
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)].get();
}

// Same ordered insert or merge as for the department blocks, keyed by category alone, so a
// category's values add up across departments.
void TEOLSklMzHodnoty::AddOrMerge(std::unique_ptr<Type_SklMzHodnoty_obj> block) {
  auto at = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i->Category >= block->Category; });
  if (at != items_.end() && (*at)->Category == block->Category) MergeInto((*at)->Values, block->Values);
  else items_.insert(at, std::move(block));
}

Type_SklMzHodnoty_obj* TEOLSklMzHodnoty::GetItem(int index) const {
  if (index < 0 || index >= Count()) {
    (void)core::ShowInfoBox("CHYBA: Počet prvků \"EOLSklMzHodnoty\" je menší než hledaný Index: " +
                                std::to_string(Count() - 1) + " < " + std::to_string(index),
                            'E');
    return nullptr;
  }
  return items_[static_cast<std::size_t>(index)].get();
}

// Turns one matrix into the fixed number of print lines of a row and, when totals is given, adds
// the cells it visits to it. Item lines with a zero value are left out, while headings and total
// lines are printed even at zero.
TSklpBlockLines SklpEmitBlockLines(const TSklpMatrix& values, TSklpMatrix* totals, int months,
                                   const std::function<std::string(int)>& item_name) {
  TSklpBlockLines out;
  const auto& groups = SklpGroups();
  // A month count of zero or less divides by 1, which avoids a division by zero.
  const double per_month = months > 0 ? months : 1;
  // Lines past the block's end are dropped from the print only; their
  // values still go into the totals, so the totals stay whole.
  bool full = false;
  const auto put = [&](const std::string& title, TSklpLine line) {
    if (full) return;
    // The last slot is reserved for the notice, so at most kSklpRowLines - 1 real lines are
    // printed. The first line that would need that slot is replaced by the notice, and later ones
    // are ignored.
    if (static_cast<int>(out.lines.size()) == kSklpRowLines - 1) {
      out.lines.push_back({title, kOverflowNotice, ""});
      out.overflowed = true;
      full = true;
      return;
    }
    out.lines.push_back(std::move(line));
  };
  for (int g = 1; g <= kSklpGroups; ++g) {
    const TSklpGroup& group = groups[static_cast<std::size_t>(g - 1)];
    const auto& row = values[static_cast<std::size_t>(g - 1)];
    put(group.Title(), {group.Title(), "", ""});
    for (int k = 1; k < group.TitleLine(); ++k) {
      double v = row[static_cast<std::size_t>(k - 1)];
      if (v == 0) continue;
      // The raw sum goes into the totals before the headcount is divided, so a total is divided
      // only once, when it is printed itself. With a headcount of 10 in each of 3 months the cell
      // holds 30, the totals gain 30 and the line shows 10.00.
      if (totals) (*totals)[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k - 1)] += v;
      const std::string& label = group.labels[static_cast<std::size_t>(k - 1)];
      // Both headcounts are averages over the period's months.
      if (g == 8 && (k == 1 || k == 2)) v /= per_month;
      if (g <= 5) {
        const int n = WageItemOfLabel(label);
        put(group.Title(), {"", "M" + std::to_string(n) + " - " + item_name(n), SSKLPWhole(v)});
      } else {
        put(group.Title(), {"", label, Decimals2(v)});
      }
    }
    // Groups 7 to 9 get no total line; Collect does not fill their title cells either.
    if (g >= 7 && g <= 9) continue;
    for (int k = group.TitleLine(); k <= group.Count(); ++k) {
      const double v = row[static_cast<std::size_t>(k - 1)];
      if (totals) (*totals)[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k - 1)] += v;
      put(group.Title(),
          {"CELKEM " + group.labels[static_cast<std::size_t>(k - 1)], "", g <= 6 ? SSKLPWhole(v) : Decimals2(v)});
    }
  }
  // Pads short blocks with empty lines, so each row carries the same number of cells as there are
  // declared columns.
  out.lines.resize(kSklpRowLines);
  return out;
}

bool SklpAcceptEmployee(master::Type_Kmen_obj& e) { return e.LoadMarker() == 0 && e.MPPNM() != 0; }

// Builds a fixed-width text key whose text order equals the numeric order: department 12 and
// category 3 give "0000001203". Without the padding, "100" would sort before "12". A department
// above eight digits, a category above two, or a negative number would break the width, so these
// throw a RangeError naming the employee and month, which ends the collection.
std::string SklpSortKey(master::Type_Kmen_obj& e, int m) {
  const std::int32_t department = Department(e, m), category = Category(e, m);
  const auto who = [&] { return " zaměstnance " + core::TrimSpaces(e.ItemText("Y1e")) + " v měsíci " + std::to_string(m); };
  if (department < 0 || department > 99999999) OutOfRange("číslo útvaru " + std::to_string(department) + who());
  if (category < 0 || category > 99) OutOfRange("kategorie skladby mezd " + std::to_string(category) + who());
  char b[16];
  std::snprintf(b, sizeof b, "%08d%02d", department, category);
  return b;
}

SKLMTTableIndexFilter::SKLMTTableIndexFilter() = default;
SKLMTTableIndexFilter::~SKLMTTableIndexFilter() = default;

// Gives one employee's value for one month and item line. Title and summary lines, like any g or k
// out of range, give 0, because Collect derives those cells itself.
double SKLMTTableIndexFilter::CellValue(master::Type_Kmen_obj& e, int m, int g, int k) {
  if (g < 1 || g > kSklpGroups) return 0;
  const TSklpGroup& group = SklpGroups()[static_cast<std::size_t>(g - 1)];
  if (k < 1 || k >= group.TitleLine()) return 0;
  if (g <= 6) {
    const int n = WageItemOfLabel(group.labels[static_cast<std::size_t>(k - 1)]);
    return payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0);
  }
  if (g == 8) {
    static const int evid = Known(payrolldata::WorkingDayItemIndex("pd_EvidStav"), "pd_EvidStav");
    static const int prep = Known(payrolldata::WorkingDayItemIndex("pd_PrepStav"), "pd_PrepStav");
    static const int ev = Known(payrolldata::WorkingDayItemIndex("pd_EvStav"), "pd_EvStav");
    static const int zps = Known(payrolldata::CalendarDayItemIndex("KD_StupenZPS"), "KD_StupenZPS");
    if (k == 1) return payrolldata::WageListValue(e, m, 3, evid, {}, "MzlPD", 0);
    if (k == 2) return payrolldata::WageListValue(e, m, 3, prep, {}, "MzlPD", 0);
    // The end of the period counts in its last month only.
    if (m != LastMonth) return 0;
    if (k == 3) return payrolldata::WageListValue(e, m, 3, ev, {}, "MzlPD", 0);
    const std::int32_t degree = payrolldata::WageListInteger(e, m, 3, zps, {}, "MzlKD", 0);
    if (k == 4) return degree == 1 || degree == 2 ? 1 : 0;
    return degree == 2 ? 1 : 0;
  }
  // Time-wage hours are what remains of the total after piece-work hours: 160 in total with 40 in
  // piece work gives 120.
  if (g == 9 && k == 2) return HoursOf(e, m, "h_HodCelkem") - HoursOf(e, m, "h_HodUkol");
  const auto& lines = HourLines()[static_cast<std::size_t>(g - 1)];
  if (k > static_cast<int>(lines.size())) return 0;
  double v = 0;
  for (const char* name : lines[static_cast<std::size_t>(k - 1)]) v += HoursOf(e, m, name);
  return v;
}

void SKLMTTableIndexFilter::AddToBlock(int g, int k, double v) {
  Block[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k - 1)] += v;
}
void SKLMTTableIndexFilter::AddToCompany(int g, int k, double v) {
  Company[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(k - 1)] += v;
}

// Sorts the employees anew for each month and sums them with a control break: Block gathers the
// current department and category and is flushed into the list when either changes. Company
// gathers the same values over the whole period and is never reset in between. FirstMonth and
// LastMonth must be set and the employees loaded beforehand; without an employee list the result
// is empty.
void SKLMTTableIndexFilter::Collect(TEOLUtvarSklMzHodnoty& blocks) {
  ClearSklpMatrix(Block);
  ClearSklpMatrix(Company);
  const auto& groups = SklpGroups();
  const int count = EOLKmen ? EOLKmen->CountOf(AktIndexOL) : 0;
  const auto add = [&](int g, int k, double v) {
    AddToBlock(g, k, v);
    AddToCompany(g, k, v);
  };
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    // The month's order: by department, then category, as text keys.
    std::vector<std::pair<std::string, master::Type_Kmen_obj*>> order;
    order.reserve(static_cast<std::size_t>(count));
    // The key is computed for every employee before any summing, so a number out of range in a
    // month stops the run before that month adds anything.
    for (int i = 0; i < count; ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, AktIndexOL)) order.emplace_back(SklpSortKey(*e, m), e);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Department 0 and category -1 mean that no group has been started yet. They are reset for
    // each month, so a group never runs over from one month into the next.
    std::int32_t current_department = 0, current_category = -1;
    // Copies Block into a new list entry and clears it, so the next group starts from zero.
    const auto flush = [&] {
      auto block = std::make_unique<Type_UtvarSklMzHodnoty_obj>();
      block->Department = current_department;
      block->Category = current_category;
      block->Values = Block;
      blocks.AddOrMerge(std::move(block));
      ClearSklpMatrix(Block);
    };
    for (const auto& [key, e] : order) {
      const std::int32_t department = Department(*e, m), category = Category(*e, m);
      // Employees without a department in the month are left out of the blocks and also of the
      // organisation total.
      if (department == 0) continue;
      if (current_department == 0) current_department = department;
      if (current_category == -1) current_category = category;
      if (department != current_department || category != current_category) {
        flush();
        current_department = department;
        current_category = category;
      }
      for (int g = 1; g <= kSklpGroups; ++g) {
        const TSklpGroup& group = groups[static_cast<std::size_t>(g - 1)];
        const int title = group.TitleLine();
        for (int k = 1; k < title; ++k) {
          const double v = CellValue(*e, m, g, k);
          if (v == 0) continue;
          add(g, k, v);
          // Item values add up in the title cell as they arrive, except in groups 7 to 9, whose
          // lines are not summed.
          if (g <= 5 || g == 6 || g >= 10) add(g, title, v);
          if (g <= 3) {
            add(5, 11, v);
            add(5, 13, v);
          } else if (g <= 5) {
            add(5, 12, v);
            add(5, 13, v);
          }
        }
      }
    }
    // Writes the month's last group, which no later change of key would flush. The test skips
    // months in which nobody had a department.
    if (current_department > 0) flush();
  }
}

SKLMTKovraSes::SKLMTKovraSes(printtemplates::TLayoutBuilder builder, SKLMTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

SKLMTKovraSes::~SKLMTKovraSes() = default;

// Appends one print row: four leading cells, then heading, item and value for each line. The cell
// order must match the column order declared in PrepareSklpJob. Without a row table it returns at
// once, and then totals receives nothing either.
void SKLMTKovraSes::AddRow(const std::string& key, const std::string& org, const std::string& department,
                           const std::string& category, const TSklpMatrix& values, TSklpMatrix* totals) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows) return;
  // An item missing from the name list, or a list that is not there, gives an empty name, so the
  // line still prints with its number.
  const auto name = [this](int n) -> std::string {
    if (!view_.EOLNazMPol) return {};
    const payrolldata::Type_NazMPol_obj* item = view_.EOLNazMPol->FindByNumber(n);
    return item ? item->GetName() : std::string();
  };
  const TSklpBlockLines block = SklpEmitBlockLines(values, totals, view_.MonthCount(), name);
  if (block.overflowed) {
    (void)core::InformOk("Interní info",
                         "Na některou(-é) stránku nevešel potřebný počet řádků, je to oznámeno na posledním řádku\n"
                         "Kontaktujte prosím naši firmu");
  }
  rows->NewItem();
  rows->AddCell(key);
  rows->AddCell(org);
  rows->AddCell(department);
  rows->AddCell(category);
  for (const TSklpLine& line : block.lines) {
    rows->AddCell(line.heading);
    rows->AddCell(line.item);
    rows->AddCell(line.value);
  }
  rows->CommitItem();
}

// Prints the blocks in list order and adds the total rows. Department 12 with categories 1 and 3
// gives keys "12_1", "12_3" and "12_C"; category totals follow as "C_1" and "C_3", and the
// organisation closes with "C_C".
void SKLMTKovraSes::CollectRows(int) {
  TEOLUtvarSklMzHodnoty blocks;
  view_.Collect(blocks);
  TEOLSklMzHodnoty categories;
  // Once Collect is done, Block is reused as the running department total, which AddRow fills
  // through its totals argument.
  ClearSklpMatrix(view_.Block);
  int in_department = 0;
  std::int32_t department = 0;
  // A department with a single category gets no total row, since it would only repeat the row
  // above.
  const auto department_total = [&] {
    if (in_department > 1)
      AddRow(std::to_string(department) + "_C", "Útvar", std::to_string(department) + " celkem", "", view_.Block,
             nullptr);
  };
  for (int i = 0; i < blocks.Count(); ++i) {
    const Type_UtvarSklMzHodnoty_obj* b = blocks.GetItem(i);
    if (!b) continue;
    // The finished department's total must be written before its number, sum and counter are
    // replaced, because the lambda reads all three by reference.
    if (i > 0 && b->Department != department) {
      department_total();
      ClearSklpMatrix(view_.Block);
      in_department = 0;
    }
    department = b->Department;
    ++in_department;
    auto category = std::make_unique<Type_SklMzHodnoty_obj>();
    category->Category = b->Category;
    category->Values = b->Values;
    categories.AddOrMerge(std::move(category));
    const std::string d = std::to_string(b->Department), c = std::to_string(b->Category);
    AddRow(d + "_" + c, "Útvar", d, "Kategorie skladba mezd: " + c, b->Values, &view_.Block);
  }
  department_total();
  // Category totals appear only when there is more than one category; with one they would equal
  // the organisation row, which is printed in any case, even when no block was collected.
  if (categories.Count() > 1)
    for (int i = 0; i < categories.Count(); ++i)
      if (const Type_SklMzHodnoty_obj* c = categories.GetItem(i)) {
        const std::string text = std::to_string(c->Category);
        AddRow("C_" + text, "Kategorie skladba mezd: " + text + "   celkem", "", "", c->Values, nullptr);
      }
  AddRow("C_C", "Organizace", "celkem", "", view_.Company, nullptr);
}

const TSklpLineColumns& FillSklpLineColumnNames() {
  static const TSklpLineColumns names = [] {
    TSklpLineColumns n;
    for (int i = 1; i <= kSklpRowLines; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      n.heading[at] = "_Nadpis_" + std::to_string(i);
      n.item[at] = "_Polozka_" + std::to_string(i);
      n.value[at] = "_Hodnota_" + std::to_string(i);
    }
    return n;
  }();
  return names;
}

// A single month prints as "03 / 2024", a span as "01 - 03 / 2024".
std::string SklpPeriodText(int first, int last, int year) {
  char b[48];
  if (first == last) std::snprintf(b, sizeof b, "%02d / %d", first, year);
  else std::snprintf(b, sizeof b, "%02d - %02d / %d", first, last, year);
  return std::string("Skladba mezd a docházky do práce za období  ") + b;
}

// Declares the columns, builds the layout and row table, collects the rows and sets the
// parameters. The row table has to exist before CollectRows, because AddRow drops its row without
// one.
void PrepareSklpJob(SKLMTKovraSes& job) {
  // The cast relies on the job having been built over this view type, as its constructor requires.
  auto& view = static_cast<SKLMTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSSKLPReport, 1200);
  job.AddColumn("_UtvSklMz", 1);
  job.AddColumn("_Text_Org", 1);
  job.AddColumn("_Utvar", 0);
  job.AddColumn("_Kateg", 0);
  const TSklpLineColumns& names = FillSklpLineColumnNames();
  for (std::size_t i = 0; i < kSklpRowLines; ++i) {
    job.AddColumn(names.heading[i], 1);
    job.AddColumn(names.item[i], 1);
    job.AddColumn(names.value[i], 3);
  }
  job.ProgressInitialized();
  job.PublishColumnNames();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(-1);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, SklpPeriodText(view.FirstMonth, view.LastMonth, view.Year));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

// Discards the previous run, asks for the months, loads the employees, then prepares and executes
// the job. Cancelling the question, or having no employee list after loading, ends it without a
// printout. The job and view stay in the unit state afterwards, until the next run or
// ReleaseSklpReport.
void RunSklpReport() {
  TSklpUnitState& unit = SSKLPUnit();
  // The job goes before the view it refers to.
  unit.job.reset();
  unit.view.reset();
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // The current processing month is the default for both ends of the period.
  int first = p.GetMonth(), last = first;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  unit.view = std::make_unique<SKLMTTableIndexFilter>();
  SKLMTTableIndexFilter& view = *unit.view;
  view.Year = p.GetYear();
  // The same span is passed to the loading call below; Collect reads only these fields, so the two
  // must agree.
  view.FirstMonth = first;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol(SklpAcceptEmployee, {}, first, last, 1, false, true, true, true);
  if (!view.EOLKmen) return;
  view.EOLKmen->SortByIndex(7, view.AktIndexOL, false);
  // Item names have to be loaded before the job is prepared, because the rows, names included, are
  // built during preparation.
  view.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  (void)view.EOLNazMPol->Load({});
  unit.job = std::make_unique<SKLMTKovraSes>(BuildSklpLayout, view);
  PrepareSklpJob(*unit.job);
  (void)unit.job->Execute(false);
}

// Frees the job, then the view, then the company parameters that RunSklpReport ensured.
void ReleaseSklpReport() {
  TSklpUnitState& unit = SSKLPUnit();
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports::sklp
