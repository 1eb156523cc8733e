/*
 * Describes the overview grids as plain data and reads the employees' item lists to fill them.
 * LoadOverviewItems comes first, because rows, cells and totals all read the lists it loads.
 * LongestItemList then sizes the row index, and OverviewItem turns a row and a section into an
 * item or null. That null carries the uneven lengths of the three lists: OverviewCellText shows it
 * as an empty cell and the totals skip it. A column's section ties the rest together, since it
 * picks the list to read and groups the columns under one header label.
 */
#include "editors/monthly/overviews/engine/MonthlyItemOverview.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::overviews {

namespace {

using S = TOverviewSection;

// The braces fill TOverviewColumn by position, so they follow the field order of the struct and
// not the parameter order here: numeric_id comes last in the parameters but before section in the
// struct. A field added to the struct in the middle has to be added at the same place here.
TOverviewColumn Col(const char* key, std::string caption, const char* long_caption, int width, int max_length,
                    std::string mask, const char* lookup, S section, bool summed = false, int numeric_id = 0) {
  return {key, std::move(caption), long_caption, width, max_length, std::move(mask), lookup, numeric_id, section,
          summed};
}

std::string PaddedKc() { return core::PadRightToWidth(" ", "Kč", 10); }

// One "C" and 23 "c" give 24 character places, which matches the max_length of 24 of the `OdZkr`
// column that uses this mask.
std::string AbbreviationMask() { return "!C" + std::string(23, 'c'); }

// The three "entered by" columns differ just in key and section. The section is passed in because
// it decides under which header label the column falls.
TOverviewColumn EnteredBy(const char* key, S section) {
  return Col(key, "Zad.", "Zadal-a(Interní číslo účetní)", 50, 4, "!Ccc", "Zadal", section, false, 30006);
}

// Both ends belong to the range, so InRange(21, 1, 21) is true.
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

TOverviewSection SectionOf(const std::vector<TOverviewColumn>& columns, std::size_t i) { return columns[i].section; }

}  // namespace

// Compares the key with three fixed lists, so "KCM" and "kcm" both give WageItems, while "Jmeno"
// is in no list and falls through to Employee. A new item column has to be added to its list here
// as well, or its stored settings are taken for those of an employee column.
TOverviewSection MonthlyItemColumnKind(std::string_view key) {
  static constexpr std::string_view kWage[] = {"Kod", "KcM", "Obdob", "ZkrMP", "ZadalM"};
  static constexpr std::string_view kDeduction[] = {"DruhS", "KcS", "Verit", "bcKVy", "PjKod", "ZkrSr", "ZadalS"};
  static constexpr std::string_view kDeviation[] = {"OdKod", "DenZa", "DenKo", "MPrDatum", "Dnu",
                                                    "Hod",   "ZvlDN", "OdZkr", "ZadalO"};
  // Column names come from stored grid settings in any letter case.
  const auto same = [&](std::string_view name) {
    // The lengths are compared first because std::equal reads as many characters of the key as the
    // name has; a shorter key would be read past its end.
    return name.size() == key.size() &&
           std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
             // The cast to unsigned char is required: std::toupper is undefined for negative
             // values, which a byte of a non-ASCII letter can be where char is signed.
             return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
  };
  const auto in = [&](const auto& keys) { return std::any_of(std::begin(keys), std::end(keys), same); };
  if (in(kWage)) return S::WageItems;
  if (in(kDeduction)) return S::Deductions;
  if (in(kDeviation)) return S::Deviations;
  return S::Employee;
}

std::vector<TOverviewColumn> EmployeeOverviewColumns() {
  return {
      Col("Kod", "Kód", "Kód mzdové položky", 40, 3, "!99", "Kod", S::WageItems),
      Col("KcM", PaddedKc(), "Částka mzdové položky", 140, 8, "!#######", "", S::WageItems, true),
      Col("Obdob", "Obd.", "Období výplaty...rok, dny podle kódu mzdové položky", 60, 5, "!0000", "", S::WageItems),
      Col("ZkrMP", "Zkratka kódu m.pol.", "Zkratka kódu mzdové položky", 180, 14, "!Ccccccccccccc", "ZkrMP",
          S::WageItems),
      Col("DruhS", "Druh", "Druh srážky ze mzdy", 50, 3, "!99", "DruhS", S::Deductions),
      Col("KcS", PaddedKc(), "Částka mzdové položky", 120, 8, "!#######", "", S::Deductions, true),
      Col("Verit", "Věř.", "Příjemce srážky - Věřitel", 50, 5, "!0000", "", S::Deductions),
      Col("bcKVy", "Vý.", "Kód výstupní banky", 40, 3, "!00", "bcKVy", S::Deductions),
      Col("PjKod", "Kód", "Kód příjemce", 50, 7, "!999990", "PjKod", S::Deductions),
      Col("ZkrSr", "Zkratka druhu sr.", "Zkratka druhu srážky ze mzdy", 120, 14, "!Ccccccccccccc", "ZkrSr",
          S::Deductions),
      Col("OdKod", "Kód", "Kód odchylky", 50, 5, "!0000", "OdKod", S::Deviations),
      Col("DenZa", "DZ", "Datum začátku odchylky", 40, 3, "!00", "", S::Deviations),
      Col("DenKo", "DK", "Datum konce odchylky", 40, 3, "!00", "", S::Deviations),
      Col("MPrDatum", "Den", "Den(Datum)", 80, 3, "!00", "", S::Deviations),
      Col("Dnu", "Dnů", "Počet dnů", 40, 4, "!000", "", S::Deviations, true),
      Col("Hod", "Hod", "Počet hodin trvání odchylky", 50, 8, "#999.90", "", S::Deviations, true),
      Col("ZvlDN", "ZVL", "Zvláštnosti počítání dávek nemoc. poj.", 50, 5, "!0000", "", S::Deviations),
      Col("OdZkr", "Zkratka kódu odch.", "Zkratka kódu odchylky - H..hod / C..celodenní", 140, 24, AbbreviationMask(),
          "OdZkr", S::Deviations),
  };
}

// Builds the list in two steps: the ticked employee columns are made here, then the item columns
// are copied from EmployeeOverviewColumns and partly recaptioned. With nothing ticked and no kind
// chosen the result is empty.
std::vector<TOverviewColumn> AllItemsColumns(const TMonthlyItemChoices& c) {
  std::vector<TOverviewColumn> out;
  for (const auto& entry : c.ChListPolozky) {
    if (!entry.ticked) continue;
    // The entries are recognised by their exact displayed text, so rewording one in the choice
    // list without changing it here makes its column disappear without any message.
    if (entry.text == "Osobní číslo")
      out.push_back(Col("Y1a", "Os.Číslo", "Osobní číslo zaměstnance", 60, 7, "!000000", "", S::Employee, false, 30012));
    else if (entry.text == "Pracoviště")
      out.push_back(
          Col("PE009", "Pracovište", "Pracovište z personalistiky", 60, 7, "!000000", "", S::Employee, false, 30012));
    else if (entry.text == "Jméno a příjmení")
      out.push_back(Col("Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", 200, 29,
                        "!C" + std::string(27, 'c'), "", S::Employee, false, 30036));
    else if (entry.text == "IdZam")
      out.push_back(Col("Y1e", "Id zam.", "Identifikátor zaměstnance", 60, 7, "!999990", "", S::Employee, false, 50000));
    else if (entry.text == "Útvar")
      out.push_back(Col("Y1b", "Útvar", "Útvar", 60, 7, "!999990", "", S::Employee, false, 50000));
  }
  const auto base = EmployeeOverviewColumns();
  // Copies one column of the single-employee overview to the end of the list. The key must be one
  // of EmployeeOverviewColumns, since the search result is dereferenced without a test for "not
  // found".
  const auto take = [&](const char* key) {
    auto col = *std::find_if(base.begin(), base.end(), [&](const TOverviewColumn& b) { return b.key == key; });
    out.push_back(std::move(col));
    // The pointer lets the caller change the caption of the copy, and is good just until the next
    // push_back, which may move the vector's elements. Use it within the same statement, as the
    // calls below do.
    return &out.back();
  };
  if (c.ChbMzdove) {
    // `Kod` and `OdKod` are both captioned "Kód" in the single-employee overview; here they get
    // different captions.
    take("Kod")->caption = "Kód m.pol.";
    take("KcM")->caption = "Kč";
    take("Obdob");
    if (c.ChbShowZkratky) take("ZkrMP");
    if (c.ChBZadal) out.push_back(EnteredBy("ZadalM", S::WageItems));
  }
  if (c.ChbSrazky) {
    take("DruhS")->caption = "Druh sr.";
    take("KcS")->caption = "Kč";
    for (const char* key : {"Verit", "bcKVy", "PjKod"}) take(key);
    if (c.ChbShowZkratky) take("ZkrSr");
    if (c.ChBZadal) out.push_back(EnteredBy("ZadalS", S::Deductions));
  }
  // The deviations put "entered by" before the abbreviation, while the wage items and deductions
  // above put it after. Both stay inside their section, so the header label still spans them.
  if (c.ChbOdchylky) {
    take("OdKod")->caption = "Kód od.";
    take("DenZa")->caption = "Dz";
    take("DenKo")->caption = "Dk";
    for (const char* key : {"MPrDatum", "Dnu", "Hod"}) take(key);
    take("ZvlDN")->caption = "Zvl";
    if (c.ChBZadal) out.push_back(EnteredBy("ZadalO", S::Deviations));
    if (c.ChbShowZkratky) take("OdZkr");
  }
  return out;
}

// For the lengths {2, 0, 1} the rows are (0,0), (0,1) and (2,0): the employee without items leaves
// no row, but the next one keeps his own position 2.
std::vector<TOverviewRow> BuildOverviewRows(const std::vector<int>& longest) {
  std::vector<TOverviewRow> rows;
  for (int e = 0; e < static_cast<int>(longest.size()); ++e)
    for (int i = 0; i < longest[static_cast<std::size_t>(e)]; ++i) rows.push_back({e, i});
  return rows;
}

// With three wage items, one deduction and no deviation list the result is 3, so the one deduction
// stands beside the first wage item and the two rows below it have no deduction.
int LongestItemList(const master::Type_Kmen_obj& employee) {
  const auto* items = payrolldata::MonthlyItemsOf(employee);
  if (items == nullptr) return 0;
  int n = 0;
  // Each of the three lists can be absent by itself, for instance when its kind was not loaded, so
  // each pointer is tested before Count.
  for (const auto* list : {items->wage_items.get(), items->deductions.get(), items->deviations.get()})
    if (list) n = std::max(n, list->Count());
  return n;
}

std::vector<TOverviewRow> BuildOverviewRows(master::TExtObjectListKmen& employees) {
  std::vector<int> longest;
  longest.reserve(static_cast<std::size_t>(employees.Count()));
  for (int e = 0; e < employees.Count(); ++e) {
    const auto* employee = employees.RecordAt(e);
    // A missing record still adds a length of 0. Skipping it would shift the later employees,
    // because the position in this vector becomes TOverviewRow::employee.
    longest.push_back(employee ? LongestItemList(*employee) : 0);
  }
  return BuildOverviewRows(longest);
}

payrolldata::Type_MSO_obj* OverviewItem(const master::Type_Kmen_obj& employee, TOverviewSection section, int index) {
  const auto* items = payrolldata::MonthlyItemsOf(employee);
  // A negative index is refused here and one past the end at the return, so callers may pass any
  // row index without knowing how long the section's list is.
  if (items == nullptr || index < 0) return nullptr;
  const payrolldata::TExtObjectListMSO* list = nullptr;
  // The switch names every section and has no default, which lets a compiler warn when a new
  // section is added without a list.
  switch (section) {
    case S::WageItems: list = items->wage_items.get(); break;
    case S::Deductions: list = items->deductions.get(); break;
    case S::Deviations: list = items->deviations.get(); break;
    case S::Employee: return nullptr;
  }
  return list && index < list->Count() ? list->RecordAt(index) : nullptr;
}

void FormatOverviewCell(std::string_view key, std::string& text) {
  // The columns whose zero means "none" and shows blank.
  static constexpr auto kBlankZero = platform::MakeComputedItems<bool>({
      {"ZvlDN", true},
      {"Dnu", true},
      {"MPrDatum", true},
      {"Verit", true},
      {"bcKVy", true},
      {"PjKod", true},
  });
  // The deviation rule runs first, and the table above then blanks further columns, among them
  // some of other sections. A text already emptied by the first step is not equal to "0" and stays
  // empty.
  deviations::BlankZeroDeviationCell(key, text);
  // The comparison is with the text "0" after trimming, so " 0" is cleared but "0.00" is left
  // alone by this step.
  if (kBlankZero.Find(key) != nullptr && core::TrimSpaces(text) == "0") text.clear();
}

namespace {
namespace cell_items {

using Item = payrolldata::Type_MSO_obj;
std::string Number(std::int64_t v) { return std::to_string(v); }

// The columns whose stored field has another name in each section; the
// others read the item's field of the column's key.
constexpr auto kCells = platform::MakeComputedItems<std::string (*)(Item&)>({
    {"ZadalM", [](Item& i) { return Number(i.EnteredBy()); }},
    {"ZadalS", [](Item& i) { return Number(i.EnteredBy()); }},
    {"ZadalO", [](Item& i) { return Number(i.EnteredBy()); }},
    {"MPrDatum", [](Item& i) { return Number(i.LastDay()); }},
    {"KcM", [](Item& i) { return Number(i.Amount()); }},
    {"KcS", [](Item& i) { return Number(i.Amount()); }},
    {"Obdob", [](Item& i) { return Number(i.Shared16()); }},
    {"Verit", [](Item& i) { return Number(i.Shared16()); }},
    {"ZvlDN", [](Item& i) { return Number(i.Shared16()); }},
    {"Kod", [](Item& i) { return Number(i.WageItemNumber()); }},
    {"DruhS", [](Item& i) { return Number(i.DeductionKind()); }},
    {"OdKod", [](Item& i) { return Number(i.DeviationCodeOrKept()); }},
});

}  // namespace cell_items
}  // namespace

// The key has to belong to the item's own section. `Obdob`, `Verit` and `ZvlDN` all read the same
// Shared16 field, so asking a wage item for `Verit` would show its period as a creditor.
std::string OverviewCellText(payrolldata::Type_MSO_obj* item, const std::string& key) {
  if (item == nullptr) return {};
  const auto* cell = cell_items::kCells.Find(key);
  // Keys in kCells go through their getter and the rest are read by name with ItemText. Both ways
  // end in FormatOverviewCell, so the blank-zero rule holds for either.
  std::string text = cell ? cell->fn(*item) : core::TrimSpaces(item->ItemText(key));
  FormatOverviewCell(key, text);
  return text;
}

// The ranges do not overlap, so a code meets one branch at most. Code 1009 gives `DenKo` for one
// employee and `DenZa` for all employees.
std::vector<std::string> EmptiedDayColumns(TOverviewKind kind, int code, int category) {
  const bool all = kind == TOverviewKind::AllEmployees;
  if (InRange(code, 1, 21) || InRange(code, 37, 39)) {
    // This has to be tested before the general return below, since code 9 lies within 1 to 21.
    // Code 9 with category 3 empties two columns for one employee, but just `MPrDatum` in the list
    // of all.
    if (!all && code == 9 && (category == 3 || category == 4)) return {"MPrDatum", "DenKo"};
    return {"MPrDatum"};
  }
  if (code == 1002 || InRange(code, 1004, 1006) || code == 1015 || (!all && (code == 1009 || code == 1010)))
    return {"DenKo"};
  if (code == 1007 || (all && (code == 1009 || code == 1010)) || InRange(code, 1011, 1014) ||
      InRange(code, 1016, 1018) || InRange(code, 1022, 1041) || code == 1052 || InRange(code, 9024, 9026))
    return {"DenZa"};
  // Codes outside the ranges, such as 22, 1003 or 1008, keep all their day cells.
  return {};
}

// With left 10 and the widths 40 and 140 for wage items, then 50 for a deduction, the first label
// starts at 10 and is 41 + 141 = 182 wide; the second starts at 192 and is 51 wide.
std::vector<TOverviewLabel> LayOverviewLabels(const std::vector<TOverviewColumn>& columns, int left,
                                             TOverviewKind kind) {
  std::vector<TOverviewLabel> labels;
  const bool one = kind == TOverviewKind::OneEmployee;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const S section = SectionOf(columns, i);
    // A label opens whenever the section differs from that of the column before, so the columns of
    // a section must stand together. A section split in two would get two labels with the same
    // caption.
    if (labels.empty() || labels.back().section != section) {
      const int start = labels.empty() ? left : labels.back().left + labels.back().width;
      labels.push_back({"", start, 0, section});
    }
    labels.back().width += columns[i].width + 1;
  }
  // Captions wait for a second pass because the employee caption depends on how many columns its
  // section has in total.
  for (auto& l : labels) {
    const int count = static_cast<int>(std::count_if(columns.begin(), columns.end(),
                                                     [&](const TOverviewColumn& c) { return c.section == l.section; }));
    switch (l.section) {
      case S::Employee: l.caption = count == 1 ? "Zam." : "Zaměstnanec"; break;
      case S::WageItems: l.caption = one ? "Mzdové položky (editace)" : "Mzdové položky"; break;
      case S::Deductions: l.caption = one ? "Srážky ze mzdy (editace)" : "Srážky ze mzdy"; break;
      case S::Deviations: l.caption = one ? "Odchylky od ZFPD (editace)" : "Odchylky od ZFPD"; break;
    }
  }
  return labels;
}

// The rows must come from this same employee list, as they hold positions in it. Each pair of
// employee and item should occur once, or its amounts are added twice.
TOverviewTotals OverviewTotals(master::TExtObjectListKmen& employees, const std::vector<TOverviewRow>& rows) {
  TOverviewTotals t;
  for (const auto& row : rows) {
    const auto* employee = employees.RecordAt(row.employee);
    if (employee == nullptr) continue;
    // A row goes as far as the longest list, so the shorter one gives null here and adds nothing.
    // Deviations have no total.
    if (const auto* w = OverviewItem(*employee, S::WageItems, row.item)) t.wage_items += w->Amount();
    if (const auto* d = OverviewItem(*employee, S::Deductions, row.item)) t.deductions += d->Amount();
  }
  return t;
}

TOverviewTotals OverviewTotals(const master::Type_Kmen_obj& employee) {
  TOverviewTotals t;
  // Walks the same item indexes as the row index of the list of all employees would, so an
  // employee gives the same sums in both overviews.
  for (int i = 0; i < LongestItemList(employee); ++i) {
    if (const auto* w = OverviewItem(employee, S::WageItems, i)) t.wage_items += w->Amount();
    if (const auto* d = OverviewItem(employee, S::Deductions, i)) t.deductions += d->Amount();
  }
  return t;
}

void LoadOverviewItems(tableview::TExtTableIndexFilter& view, const TMonthlyItemChoices& c,
                       const TMonthlyItemSelectionLists& lists) {
  // A list the view already holds is not filtered again, so a changed choice of departments takes
  // effect just when EOLKmen is empty.
  if (!view.EOLKmen) {
    auto list = std::make_unique<master::TExtObjectListKmen>();
    core::TItemFilter departments;
    // Without a department list the filter stays an empty function, and no employee is tested
    // against a selection.
    if (lists.departments) {
      departments = [&lists](core::TObject* item, int) {
        auto* employee = dynamic_cast<master::Type_Kmen_obj*>(item);
        return employee != nullptr && SelectionAllows(lists.departments, std::to_string(employee->ItemInteger("Y1b")));
      };
    }
    (void)list->Load(departments);
    view.EOLKmen = std::move(list);
  }
  // Makes a filter that compares the item's formatted cell text with the selection, so a code is
  // matched in the form the grid shows it. The filter keeps a reference to the selection list,
  // which therefore has to live until LoadMonthlyRecords is done with it.
  const auto by_code = [](const TSelectionList& list, const char* key) -> core::TItemFilter {
    if (!list) return {};
    return [&list, key](core::TObject* item, int) {
      auto* mso = dynamic_cast<payrolldata::Type_MSO_obj*>(item);
      // The null test comes first because OverviewCellText answers null with an empty text, which
      // would then be looked up in the selection as if it were a code.
      return mso != nullptr && SelectionAllows(list, OverviewCellText(mso, key));
    };
  };
  // The filters go in the order deductions, deviations, wage items, but the flags in the order
  // wage items, deductions, deviations. The filters share one type, as do the flags, so a swap
  // would compile and select by the wrong codes.
  view.LoadMonthlyRecords(1, by_code(lists.deductions, "DruhS"), by_code(lists.deviations, "OdKod"),
                          by_code(lists.wage_items, "Kod"), c.ChbMzdove, c.ChbSrazky, c.ChbOdchylky, -1);
}

}  // namespace pel::editors::overviews
