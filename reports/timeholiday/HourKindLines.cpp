/*
 * Builds the rows of the hour-kind reports and the page template that prints them.
 * PrepareHourKindJob registers the columns, has the rows collected and sets the heading
 * parameters; THourKindsSes::CollectRows copies the rows made by HourKindLines into the job's
 * table. Three places have to agree: the order in which HourKindLines appends cells, the order of
 * names in HourKindColumns, and the column names used in FillHourKindLayout. The running sums live
 * in the view and are rebuilt with the rows.
 */
#include "reports/timeholiday/HourKindLines.h"

#include <cstdint>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/functions/ItemKeys.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string HourKindLinesFixed(double v) { return core::FormatRealFixed(10, 2, false, v); }

}  // namespace

std::string MonthRangeTitle(int first, int last, int year) {
  return TwoDigits(first) + (last != first ? " - " + TwoDigits(last) : std::string()) + " / " + std::to_string(year);
}

THourKindsView::THourKindsView() = default;
THourKindsView::~THourKindsView() = default;

// Zeroes the figures but keeps the table's size, so the indexes by kind stay valid for the next
// department. The organisation's sums are left alone.
void THourKindsView::ClearDepartmentSums() {
  for (auto& sums : DepartmentSums) sums.fill(0);
}

// Goes through the employees once and gives a row for each kind with a value in the period. A row
// has 18 cells of its own (five leading ones, twelve months, the total) and then 14 per kind for
// the department and 14 per kind for the organisation, so two kinds make 18 + 56 = 74 cells. A new
// cell needs its column at the same place in HourKindColumns.
std::vector<std::vector<std::string>> HourKindLines(THourKindsView& view, int list, const THourKindReport& report) {
  std::vector<std::vector<std::string>> rows;
  // Without an employee list there are no rows, and the sums keep whatever they held.
  if (!view.EOLKmen) return rows;
  const int kinds = static_cast<int>(report.kinds.size());
  // The sums start at zero on every build, so a second rendering cannot
  // add the period twice.
  view.DepartmentSums.assign(kinds + 1, {});
  // One entry more than there are kinds, because k counts from 1 and entry 0 stays unused.
  view.OrganisationSums.assign(kinds + 1, {});
  const int from = view.FirstMonth, to = view.LastMonth;
  // The item indexes are looked up once here, not again for each employee.
  std::vector<int> item_numbers(kinds + 1, 0);
  for (int k = 1; k <= kinds; ++k) item_numbers[k] = payrolldata::HourItemIndex(report.kinds[k - 1].item);
  // Months outside the period still get a cell, an empty one, so the twelve month columns keep
  // their places.
  auto in_period = [&](int m) { return m >= from && m <= to; };
  // Appends the fourteen cells of a sum table's kind: nothing to show
  // while the kind has no hours.
  auto sum_cells = [&](std::vector<std::string>& cells, const THourKindsView::TSums& sums, int k) {
    // Fourteen empty cells stand in for the label, the months and the total; leaving them out
    // would shift the cells of the following kinds into wrong columns.
    if (sums[k][13] == 0) {
      cells.insert(cells.end(), 14, std::string());
      return;
    }
    cells.push_back(report.kinds[k - 1].label);
    for (int j = 1; j <= 12; ++j) cells.push_back(in_period(j) ? HourKindLinesFixed(sums[k][j]) : std::string());
    cells.push_back(HourKindLinesFixed(sums[k][13]));
  };
  std::int32_t last_department = 0;
  bool seen = false;
  const int count = view.RowCount(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    const std::int32_t department = e->ItemInteger("Y1b");
    // Relies on the list keeping a department's employees together. In the order 10, 10, 20, 10
    // the last employee would start department 10 again from zero. The change is noticed even at
    // an employee who ends up with no row.
    if (seen && department != last_department) view.ClearDepartmentSums();
    last_department = department;
    seen = true;
    bool first_line = true;
    for (int k = 1; k <= kinds; ++k) {
      // A kind without a value gives no row and leaves first_line set, so the number and name move
      // to the first kind that is printed.
      if (!payrolldata::HasWageListValueInMonths(*e, from, to, 0, item_numbers[k], {}, "MzlHo", 0)) continue;
      std::vector<std::string> cells;
      const std::string number = core::TrimSpaces(e->ItemText("Y1b"));
      std::string name = number;
      // A department missing from the name list is shown by its number alone.
      if (view.EOLNazUt && view.EOLNazUt->FindByNumber(department))
        name += "  " + view.EOLNazUt->NameByNumber(department);
      cells.push_back(name);
      cells.push_back(number);
      cells.push_back(first_line ? std::to_string(e->ItemInteger("Y1a")) : std::string());
      cells.push_back(first_line ? core::TrimSpaces(e->ItemText(report.name_item)) : std::string());
      cells.push_back(report.kinds[k - 1].label);
      for (int j = 1; j <= 12; ++j) {
        if (!in_period(j)) {
          cells.emplace_back();
          continue;
        }
        std::string text;
        double value = 0;
        (void)payrolldata::WageListData(*e, j, 0, item_numbers[k], {}, "MzlHo", text, value, 0);
        // The text is what the row shows, the value is what the sums add; an empty text in a month
        // of the period is shown as 0.00.
        cells.push_back(text.empty() ? "0.00" : text);
        view.DepartmentSums[k][j] += value;
        view.OrganisationSums[k][j] += value;
      }
      // The period total is asked for separately rather than added up from the month cells, and
      // entry 13 of the sums collects these totals.
      const double total = payrolldata::WageListValueSum(*e, from, to, 0, item_numbers[k], {}, "MzlHo", 0);
      cells.push_back(HourKindLinesFixed(total));
      view.DepartmentSums[k][13] += total;
      view.OrganisationSums[k][13] += total;
      // Runs after this row's hours have been added, so a row includes itself: employees with 8
      // and 4 hours of a kind carry department totals of 8 and 12. Sums of all kinds go on every
      // row, but the employee's later kinds are still missing from them, so only the last row of a
      // department is complete.
      for (const auto* sums : {&view.DepartmentSums, &view.OrganisationSums})
        for (int s = 1; s <= kinds; ++s) sum_cells(cells, *sums, s);
      rows.push_back(std::move(cells));
      first_line = false;
    }
  }
  return rows;
}

// Names the cells of a HourKindLines row from left to right; nothing but the position ties a name
// to its cell.
std::vector<std::pair<std::string, int>> HourKindColumns(const THourKindReport& report) {
  const std::string cell = "_" + report.stem;
  std::vector<std::pair<std::string, int>> c = {
      {"_UtvarNaz", 1}, {"Y1b", 0}, {"_OsCisEmpty", 1}, {"_JmenoEmpty", 1}, {report.stem + "Zkratka", 1}};
  for (int j = 1; j <= 12; ++j) c.emplace_back(cell + std::to_string(j), 0);
  c.emplace_back(cell + "Suma", 0);
  const int kinds = static_cast<int>(report.kinds.size());
  // Department blocks come first, then the organisation's, as the rows append them. Kind and month
  // are joined without a separator, month 12 of kind 1 being "_Hodnota112", which stays
  // unambiguous for up to ten kinds.
  for (const char* stem : {"_SkupinaUtvar", "_Hodnota"})
    for (int k = 1; k <= kinds; ++k) {
      // The organisation's code column has its own name.
      c.emplace_back((std::string(stem) == "_Hodnota" ? "_Nadpis" : stem) + std::to_string(k), 0);
      for (int j = 1; j <= 13; ++j) c.emplace_back(stem + std::to_string(k) + std::to_string(j), 0);
    }
  return c;
}

// The report description is copied, but the view is held by reference and must outlive the job.
THourKindsSes::THourKindsSes(printtemplates::TLayoutBuilder builder, THourKindsView& view,
                             const THourKindReport& report)
    : TExtKovraSes(std::move(builder), &view, false), view_(view), report_(report) {
  view.ResetAliases();
}

THourKindsSes::~THourKindsSes() = default;

void THourKindsSes::CollectRows(int list) {
  // Without a row table nothing is collected and the view's sums are not touched.
  core::TRadkySloupceSes* table = RowTable();
  if (!table) return;
  const int n = view_.RowCount(list);
  BeginSubProgress("Práce s daty", 0, n);
  for (const auto& row : HourKindLines(view_, list, report_)) {
    table->NewItem();
    for (const std::string& cell : row) table->AddCell(cell);
    table->CommitItem();
  }
  // The rows are all built before the first is copied, so the progress goes to the end in one
  // step. It counts employees, not rows.
  SubProgressStep(std::to_string(n) + " / " + std::to_string(n), n);
  EndSubProgress();
}

// The columns are registered before the rows are collected. When no employee fits, the function
// stops before the parameters and column names are set, so the caller must not print after false.
bool PrepareHourKindJob(THourKindsSes& job, const THourKindReport& report, const std::string& period_title) {
  job.BeginProgress(report.layout_title, 60);
  for (const auto& [name, kind] : HourKindColumns(report)) job.AddColumn(name, kind);
  if (!CollectEmployeeRows(job)) return false;
  params::TParam* p = params::CompanyParamsOrNull();
  // The parameter numbers are those FillHourKindLayout places: 0 company, 1 today's date, 2
  // heading with period, 3 plant. Without company parameters 0 and 3 are empty. The plant is set
  // in any case but placed only with plant_in_header.
  job.SetParameter(0, p ? p->GetCompanyName() : std::string());
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, report.title + period_title);
  job.SetParameter(3, p ? p->GetPlantName() : std::string());
  job.PublishColumnNames();
  return true;
}

namespace {

using namespace printtemplates;
using namespace pts;

// Names the edges of a column, "CtsSloup03Z" the left and "CtsSloup03K" the right one of March.
// Number 0 is the kind's code and 13 the period total.
std::string Pair(int n, const char* end) { return std::string("CtsSloup") + (n < 10 ? "0" : "") + std::to_string(n) + end; }
std::string HourKindLinesBand(int r, const char* end) { return "CtsData" + std::to_string(r) + end; }

// A band per kind below a line, in a group footer or the report end.
void SumBands(TptsSestava& t, int section, TptsOddil_Skupina* group, int line_at, int kinds) {
  // Each band hangs 3 below the previous one and is 15 high. With two kinds and line_at 0 they lie
  // at 3 to 18 and 21 to 36, and UseckaK comes at 51. Bands are numbered from 1, and the elements
  // that name them can be placed only after this call.
  t.AddAnchor(line_at, "UseckaZ", group, section);
  std::string previous = "UseckaZ";
  for (int k = 1; k <= kinds; ++k) {
    t.AddAnchorRelative(HourKindLinesBand(k, "Z"), section, 3, previous, group);
    t.AddAnchorRelative(HourKindLinesBand(k, "K"), section, 15, HourKindLinesBand(k, "Z"), group);
    previous = HourKindLinesBand(k, "K");
  }
  t.AddAnchorRelative("UseckaK", section, 15, previous, group);
}

}  // namespace

// Lays out the columns of HourKindColumns, so a renamed column has to be changed in both
// functions. The number of kinds fixes the height of the sum blocks when the template is made; a
// template therefore fits only the report it was filled for. At least one kind is needed, because
// the sum captions stand in band 1.
void FillHourKindLayout(TptsSestava& t, const THourKindReport& report, bool paging) {
  const int kinds = static_cast<int>(report.kinds.size());
  const std::string cell = "_" + report.stem;
  t.SetFont("Times New Roman", 10, 0, 0);
  t.AddAnchor(0, "UtvarZ", nullptr, 7);
  t.AddAnchorRelative("UtvarK", 7, 40, "UtvarZ", nullptr);
  t.AddAnchorRelative("UtvNaz", 7, 50, "UtvarZ", nullptr);
  t.AddAnchorRelative("JmenoZ", 7, 2, "UtvarK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 120, "JmenoZ", nullptr);
  t.AddAnchorRelative("CisUtv", 7, 70, "JmenoZ", nullptr);
  // The code and the total stand to the left of the months: the chain runs 0, 13, then 1 to 12.
  // Counted from UtvarZ, January begins at 253, each month takes 42, and December ends at 755.
  t.AddAnchorRelative(Pair(0, "Z"), 7, 2, "JmenoK", nullptr);
  t.AddAnchorRelative(Pair(0, "K"), 7, 35, Pair(0, "Z"), nullptr);
  t.AddAnchorRelative(Pair(13, "Z"), 7, 2, Pair(0, "K"), nullptr);
  t.AddAnchorRelative(Pair(13, "K"), 7, 50, Pair(13, "Z"), nullptr);
  std::string previous = Pair(13, "K");
  for (int j = 1; j <= 12; ++j) {
    t.AddAnchorRelative(Pair(j, "Z"), 7, 2, previous, nullptr);
    t.AddAnchorRelative(Pair(j, "K"), 7, 40, Pair(j, "Z"), nullptr);
    previous = Pair(j, "K");
  }
  // The last offset, 82, is two month widths of 40 and the gap of 2, which puts Str2K exactly on
  // December's right edge. Changed month widths need changed offsets here.
  for (const auto& [name, at] : {std::pair{"Str1Z", 37}, {"Str1K", 57}, {"Str2Z", 62}, {"Str2K", 82}})
    t.AddAnchorRelative(name, 7, at, Pair(11, "Z"), nullptr);
  const std::string right = Pair(12, "K");

  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  // The date takes the columns of months 10 to 12 either way; the plant ends at month 9 and so
  // does not run into it.
  if (report.plant_in_header) {
    t.PlaceElement(1, "UtvarZ", "Nadpis2Z", Pair(9, "K"), "Nadpis2K", Parameter(3, kLeft, 12));
    t.PlaceElement(1, Pair(10, "Z"), "Nadpis2Z", right, "Nadpis2K", Parameter(1, kRight, 12));
  } else {
    t.PlaceElement(1, Pair(10, "Z"), "Nadpis2Z", right, "Nadpis2K", Parameter(1, kRight, 11));
  }
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("OsČís", AlignMember(1)));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  t.PlaceElement(1, Pair(13, "Z"), "Nadpis4Z", Pair(13, "K"), "Nadpis4K", Text("Celkem", kLeft));
  // All twelve months are captioned whatever the period; the rows leave the cells outside it
  // empty.
  for (int j = 1; j <= 12; ++j)
    t.PlaceElement(1, Pair(j, "Z"), "Nadpis4Z", Pair(j, "K"), "Nadpis4K", Text(std::to_string(j) + ".", kRight));
  t.SetSectionOption(1, nullptr, 10);

  t.SetFont("Fulvia Condensed", 10, 0, 0);
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 10}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_OsCisEmpty", "_OSCISEMPTY", AlignMember(1)));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("_JmenoEmpty", "_JMENOEMPTY", kLeft));
  // The code is taken from the row, as the number and name are, but unlike those it is filled on
  // each row.
  t.PlaceElement(2, Pair(0, "Z"), "DataZ", Pair(0, "K"), "DataK",
                 Column(report.stem + "Zkratka", "SumaUtvarSkupina", kLeft, kBold));
  t.PlaceElement(2, Pair(13, "Z"), "DataZ", Pair(13, "K"), "DataK",
                 Column(cell + "Suma", "SumaUtvarSkupina", kRight, kBold));
  for (int j = 1; j <= 12; ++j)
    t.PlaceElement(2, Pair(j, "Z"), "DataZ", Pair(j, "K"), "DataK",
                   Column(cell + std::to_string(j), "SumaUtvarSkupina" + std::to_string(j), kRight));
  t.SetSectionOption(2, nullptr, 10);

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "_Utvar", kLeft)));
  // The page option belongs to the department group itself, so the choice does not alter the rows
  // or sums.
  group.SetOptions(paging ? 1 : 0);
  t.AddAnchor(5, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 15, "DataZ", &group);
  t.AddAnchorRelative("Usecka1Z", 5, 5, "DataK", &group);
  t.AddAnchorRelative("Usecka1K", 5, 5, "Usecka1Z", &group);
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft, kBold));
  // The name may run from UtvNaz to the right edge of the total column, across the employee
  // columns, which are not used in the group heading.
  t.PlaceElementInGroup(group, false, "UtvNaz", "DataZ", Pair(13, "K"), "DataK",
                        Column("_UtvarNaz", "_UtvarNaz", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", Pair(13, "K"), "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  // Section 6 is the group's footer, the place meant by `true` in the calls below, while `false`
  // puts an element in the heading in section 5.
  SumBands(t, 6, &group, 5, kinds);
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", right, "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElementInGroup(group, true, "UtvarZ", HourKindLinesBand(1, "Z"), "JmenoK", HourKindLinesBand(1, "K"),
                        Text("Celkem za útvar", kLeft, kBold));
  // CisUtv lies 70 units inside the name column, so the department's number follows the caption in
  // the same band.
  t.PlaceElementInGroup(group, true, "CisUtv", HourKindLinesBand(1, "Z"), "JmenoK", HourKindLinesBand(1, "K"),
                        Column("Y1b", "_Utvar", kLeft, kBold));
  // A kind without hours in the department has empty cells, but its band remains, so each kind is
  // found at the same height in every footer.
  for (int k = 1; k <= kinds; ++k) {
    const std::string col = "_SkupinaUtvar" + std::to_string(k), caption = "SumaSkupinaUtvar" + std::to_string(k);
    t.PlaceElementInGroup(group, true, Pair(0, "Z"), HourKindLinesBand(k, "Z"), Pair(0, "K"), HourKindLinesBand(k, "K"),
                          Column(col, caption, kLeft, kBold));
    t.PlaceElementInGroup(group, true, Pair(13, "Z"), HourKindLinesBand(k, "Z"), Pair(13, "K"), HourKindLinesBand(k, "K"),
                          Column(col + "13", caption + "13", kRight, kBold));
    for (int j = 1; j <= 12; ++j)
      t.PlaceElementInGroup(group, true, Pair(j, "Z"), HourKindLinesBand(k, "Z"), Pair(j, "K"), HourKindLinesBand(k, "K"),
                            Column(col + std::to_string(j), caption + "_" + std::to_string(j), kRight));
  }

  // The organisation.
  SumBands(t, 3, nullptr, 0, kinds);
  // The organisation's block repeats the footer's bands in section 3 without a group, starting at
  // 0 instead of 5.
  t.PlaceElement(3, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  t.PlaceElement(3, "UtvarZ", HourKindLinesBand(1, "Z"), "JmenoK", HourKindLinesBand(1, "K"), Text("Organizace celkem", kLeft, kBold));
  for (int k = 1; k <= kinds; ++k) {
    const std::string n = std::to_string(k), caption = "SumaCelkem" + n;
    // The code comes from "_Nadpis" and the figures from "_Hodnota", the one place where label and
    // figures differ in their stem; the department uses "_SkupinaUtvar" for both.
    t.PlaceElement(3, Pair(0, "Z"), HourKindLinesBand(k, "Z"), Pair(0, "K"), HourKindLinesBand(k, "K"), Column("_Nadpis" + n, caption, kLeft, kBold));
    t.PlaceElement(3, Pair(13, "Z"), HourKindLinesBand(k, "Z"), Pair(13, "K"), HourKindLinesBand(k, "K"),
                   Column("_Hodnota" + n + "13", caption + "13", kRight, kBold));
    // Months outside the period are empty here too, since the cells come from the same sum_cells
    // as the department's.
    for (int j = 1; j <= 12; ++j)
      t.PlaceElement(3, Pair(j, "Z"), HourKindLinesBand(k, "Z"), Pair(j, "K"), HourKindLinesBand(k, "K"),
                     Column("_Hodnota" + n + std::to_string(j), caption + "_" + std::to_string(j), kRight));
  }
}

}  // namespace pel::reports
