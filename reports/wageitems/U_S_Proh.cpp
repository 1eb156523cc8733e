/*
 * Prints a sheet of wage items per employee for one month. RunWageItemBrowsingReport settles the
 * month, fills a TMPTTableIndexFilter with the matching employees and passes the whole set or a
 * chosen index list to ShowSheets. There PrepareWageItemSheetJob declares the columns, has
 * CollectRows write a row per employee through SheetWriter, and builds the layout. Cells are
 * matched to columns by position, so SheetWriter and DeclareWageItemSheetColumns must keep the
 * same order and number of cells. The view carries the month and the name lists that the labels
 * are taken from, and must outlive the job.
 */
#include "reports/wageitems/U_S_Proh.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/AbsenceTexts.h"

namespace pel::reports {

namespace {

constexpr const char* kTitle = "Prohlížení mzdových položek";
// The master record's work status 40 (the character "(" in its byte) is
// never printed.
constexpr std::uint8_t kSkippedWorkStatus = 40;

// One item group of the sheet: where its items live in the payroll sheet
// and how many there are.
struct Group {
  int slot;
  const char* list;
  int count;
};
// Indexed by section number minus one, in the order of the headings. Sections 4 and 5 share slot 3
// and differ just in the list name.
constexpr Group kGroups[kWageItemSheetSections] = {
    {0, "MzlHo", 80}, {1, "MzlHo", 180}, {2, "MzlHo", 90}, {3, "MzlKD", 60}, {3, "MzlPD", 60}};

// Item numbers count from 1, so item 1 is labels[0]; a number outside the list gives an empty
// label instead of an access past its end.
std::string Label(const std::vector<std::string>& labels, int n) {
  return n >= 1 && n <= static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(n - 1)] : std::string();
}

TReportMonthChooser& MonthChooser() {
  // This local type is distinct from the TState in EmployeeChooser although the names are equal,
  // so each function asks the context for a state of its own type.
  struct TState : TReportMonthChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}
TWageItemSheetEmployeeChooser& EmployeeChooser() {
  struct TState : TWageItemSheetEmployeeChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

std::string Fixed72(double v) { return core::FormatRealFixed(7, 2, false, v); }

}  // namespace

// ---- labels --------------------------------------------------------------------

std::string WageItemSheetHeading(int section) {
  static const char* const kHeadings[kWageItemSheetSections] = {"Hodinové položky", "Mzdové položky",
                                                                "Srážkové položky", "Kalendářní dny", "Pracovní dny"};
  return section >= 1 && section <= kWageItemSheetSections ? kHeadings[section - 1] : std::string();
}

bool WageItemSheetShows(int section, int n) {
  // The bounds come first because section - 1 indexes kGroups. Sections 2 and 3 then show each
  // number within their count; the others show a selection, so section 1 counts 80 items but hides
  // 39, 47 and those from 67 on.
  if (section < 1 || section > kWageItemSheetSections || n < 1 || n > kGroups[section - 1].count) return false;
  switch (section) {
    case 1: return n <= 66 && n != 39 && n != 47;
    case 4: return n <= 24 || n == 32 || n == 33 || n == 37 || n == 38 || n == 43;
    case 5:
      return n <= 28 || n == 30 || n == 31 || (n >= 37 && n <= 39) || n == 41 || n == 43 || n == 59 || n == 60;
    default: return true;
  }
}

std::string ComputedWageItemShortName(int n) {
  // Numbers 10 to 96 give an empty name here: WageItemSheetLabel takes those from the wage item
  // list instead.
  if (!((n >= 1 && n <= 9) || (n >= 97 && n <= payrolldata::kWageItemCount))) return {};
  // The names the users know with their diacritics; the others are the
  // items' aliases without the "M_".
  switch (n) {
    case 6: return "OpravaDaňBon";
    case 7: return "VyplacenáMzd";
    case 111: return "HrubýPříjem";
    case 112: return "ČistýPříjem";
    default: break;
  }
  std::string alias = core::TrimSpaces(payrolldata::WageItemAlias(n));
  // Removes the prefix just at the start, so "M_Xyz" becomes "Xyz" and an alias without it stays
  // whole.
  if (alias.rfind("M_", 0) == 0) alias.erase(0, 2);
  return alias;
}

// Gives the text printed before a value. Item 6 of section 2 becomes "M 006 OpravaDaňBon", and
// kind 7 of section 3 becomes "S 07 " with its abbreviation. A null list costs the name but not
// the number, so the line can still be identified.
std::string WageItemSheetLabel(int section, int n, payrolldata::TExtObjectListNazMPol* wage_items,
                               const payrolldata::TExtObjectListUcSraz* deduction_kinds) {
  switch (section) {
    case 1: return Label(HourItemLabels(), n);
    case 2: {
      std::string name;
      if (n >= 10 && n <= 96) name = wage_items ? wage_items->ItemAbbreviation(n) : std::string();
      else name = ComputedWageItemShortName(n);
      return "M " + core::IntToStrPadLeft("0", n, 3) + " " + name;
    }
    case 3:
      return "S " + core::IntToStrPadLeft("0", n, 2) + " " +
             (deduction_kinds ? deduction_kinds->GetAbbreviationOfKind(n) : std::string());
    case 4: return Label(CalendarDayItemLabels(), n);
    case 5: return Label(WorkingDayItemLabels(), n);
    default: return {};
  }
}

// Kinds 2 and 22 share a text; an unknown kind prints as an empty cell.
std::string ActivityKindText(std::int32_t kind) {
  switch (kind) {
    case 0: return "zaměstnanec";
    case 1: return "dohoda o pracovní činnosti";
    case 2:
    case 22: return "dohoda o provedení práce";
    case 3: return "společník";
    case 4: return "člen statutárního orgánu";
    case 5: return "člen družstva";
    case 6: return "student/žák";
    case 7: return "jednatel";
    case 8: return "smluvní zaměstnanec";
    case 9: return "člen orgánu družstva";
    default: return {};
  }
}

// ---- the view --------------------------------------------------------------------

TMPTTableIndexFilter::TMPTTableIndexFilter() = default;
TMPTTableIndexFilter::~TMPTTableIndexFilter() = default;

// Without loaded employees the view counts as empty, which also makes the row test in
// GetRowItemByKey fail.
int TMPTTableIndexFilter::RowCount(int list) { return EOLKmen ? EOLKmen->CountOf(list) : 0; }

namespace {

// The employee's own columns of the wage-item sheet.
namespace sheet_items {

// Bundles the arguments of a column function. The members are references into the caller's call,
// so a Row must not be kept; value and text are the outputs.
struct Row {
  const TMPTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  double& value;
  std::string& text;
};

// A headcount of the month's working-day items, to two decimals.
template <const char* Item>
bool Headcount(const Row& r) {
  // The text from the wage list is dropped and made again from the rounded value, so number and
  // text agree. Since v starts at 0, a lookup that writes nothing prints as zero.
  std::string t;
  double v = 0;
  (void)payrolldata::WageListData(r.e, r.view.Month, 3, payrolldata::WorkingDayItemIndex(Item), {}, "MzlPD", t, v, 0);
  r.value = core::RoundReal(2, v);
  r.text = Fixed72(r.value);
  return true;
}

// Named arrays, because a string literal cannot be a template argument of Headcount.
constexpr char kSProhRegistered[] = "pd_EvidStav";
constexpr char kRecalculated[] = "pd_PrepStav";

// Columns computed from the employee, looked up by exact key in Item. _ZkratkaZdr is absent
// because SheetWriter::Header writes that cell itself.
constexpr auto kSProhItems = platform::MakeComputedItems<bool (*)(const Row&)>({
    {"_MistoVyplaty",
     [](const Row& r) {
       // Rounded to a whole number first, so the text carries no decimals and equals the value.
       r.value = std::nearbyint(r.e.ItemValue("Y7a"));
       r.text = core::Int64ToString(static_cast<std::int64_t>(r.value));
       return true;
     }},
    {"_KZAM",
     [](const Row& r) {
       r.value = r.e.ItemInteger("Y6a");
       r.text = std::to_string(r.e.ItemInteger("Y6a"));
       return true;
     }},
    {"_EvidPocet", Headcount<kSProhRegistered>},
    {"_PrepPocet", Headcount<kRecalculated>},
    {"_Soubeh",
     [](const Row& r) {
       r.value = r.e.ItemInteger("Y3j");
       r.text = r.value != 0 ? "Souběh" : "Hlavní činnost";
       return true;
     }},
    {"_DruhCinnosti",
     [](const Row& r) {
       r.value = r.e.ItemInteger("Y3f");
       r.text = ActivityKindText(r.e.ItemInteger("Y3f"));
       return true;
     }},
    {"_SkutUvazek",
     [](const Row& r) {
       // The weekly hours are kept in hundredths of an hour.
       const double weekly = r.e.ItemValue("Y5a") / 100;
       // A fifth of the week is the daily figure: 4000 in Y5a is 40 hours a week and 8 a day. A
       // zero leaves the text empty but still counts as answered.
       r.value = weekly / 5;
       r.text = weekly != 0 ? Fixed72(r.value) : std::string();
       return true;
     }},
});

}  // namespace sheet_items

}  // namespace

bool TMPTTableIndexFilter::Item(master::Type_Kmen_obj& e, std::string_view key, double& value,
                                std::string& text) const {
  // A false result means "not one of these columns" and sends the caller on to the base class.
  if (const auto* item = sheet_items::kSProhItems.Find(key)) return item->fn({*this, e, value, text});
  return false;
}

// Offers a column to the sheet's own items first and then to the base class, so a key in
// kSProhItems hides an equal one there.
bool TMPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Both outputs are reset up front, so a key that nobody answers does not leave the values of the
  // previous cell.
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  // The row is tested against the given list before the record is fetched; a row outside it yields
  // null and goes to the base class.
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr && Item(*e, key, value, text)) return true;
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// ---- the job ---------------------------------------------------------------------

namespace {

// One sheet's cells: the header, then line by line a heading and three
// pairs. Lines are counted from 1; "advance" opens the next line after the
// third pair of a line.
class SheetWriter {
 public:
  SheetWriter(core::TRadkySloupceSes& rows, TMPTTableIndexFilter& view, master::Type_Kmen_obj& e)
      : rows_(rows), view_(view), e_(e) {}

  // Fills one table row. The header has 11 cells and a line has 7, a heading and three pairs, so a
  // sheet of 50 lines comes to 11 + 50 x 7 = 361 cells, the number of columns declared.
  void Write(int row, int list) {
    rows_.NewItem();
    Header(row, list);
    for (int section = 1; section <= kWageItemSheetSections; ++section) {
      // The counters move at the first heading and at every section's end;
      // a later heading follows the separator line without moving them.
      if (section == 1) {
        ++line_;
        pair_ = 1;
      }
      // With seven items a section takes five lines: the heading, two full lines, one with a
      // single item and two empty pairs, and the separator. With six items the line opened after
      // the sixth stays empty, which again makes five.
      HeadingLine(section);
      Items(section);
      // The section's end: the rest of the line stays empty, then one
      // empty separator line.
      for (; pair_ <= 3; ++pair_) EmptyPair();
      pair_ = 1;
      EmptyLine();
      // EmptyLine has moved the counter onto the separator; this step moves it to the next
      // unwritten line, where the following heading goes.
      ++line_;
    }
    while (line_ <= kWageItemSheetLines) EmptyLine();
    // The filling before this runs while the counter is at most 50: if five empty sections took 15
    // lines, it stands at 16 and 35 empty lines follow.
    rows_.CommitItem();
  }

 private:
  void Header(int row, int list) {
    // The cell is added whether or not the view knows the key; leaving one out would shift the
    // remaining cells into wrong columns.
    auto view_cell = [&](std::string_view key) {
      double v = 0;
      std::string t;
      (void)view_.GetRowItemByKey(row, key, list, v, t);
      rows_.AddCell(t);
    };
    auto* insurer = view_.EOLOdvodZdrPoj
                        ? view_.EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(e_.ItemInteger("Y65c")))
                        : nullptr;
    view_cell("Y1b");
    view_cell("_MistoVyplaty");
    view_cell("Y1a");
    view_cell("JmenoTituly");
    view_cell("Y6a");
    // An insurer that is not found still gets its cell, left empty, to keep the position of
    // _ZkratkaZdr.
    rows_.AddCell(insurer ? insurer->InsurerShortName() : std::string());
    for (const char* key : {"_DruhCinnosti", "_Soubeh", "_EvidPocet", "_PrepPocet", "_SkutUvazek"}) view_cell(key);
  }

  void EmptyPair() {
    rows_.AddCell({});
    rows_.AddCell({});
  }
  void EmptyLine() {
    // Counts before writing, so the loop in Write that fills the sheet moves towards its end with
    // each call.
    ++line_;
    rows_.AddCell({});
    for (int p = 0; p < 3; ++p) EmptyPair();
  }
  void HeadingLine(int section) {
    rows_.AddCell(WageItemSheetHeading(section));
    for (int p = 0; p < 3; ++p) {
      EmptyPair();
      // The third call opens the next line, so the items of the section start on a fresh line at
      // pair 1.
      Advance();
    }
  }
  void Advance() {
    if (pair_ == 3) {
      pair_ = 1;
      ++line_;
      // A new line starts with its heading cell, empty on an item line, so the next pair lands in
      // the text column and not in the heading.
      rows_.AddCell({});
    } else {
      ++pair_;
    }
  }

  void Items(int section) {
    const Group& g = kGroups[section - 1];
    for (int n = 1; n <= g.count; ++n) {
      if (!WageItemSheetShows(section, n)) continue;
      std::string text;
      double value = 0;
      // The lookup has to run before value is tested. A missing or zero item adds no cell and does
      // not advance, so the printed items close up without gaps.
      if (!payrolldata::WageListData(e_, view_.Month, g.slot, n, {}, g.list, text, value, 0) || value == 0) continue;
      rows_.AddCell(WageItemSheetLabel(section, n, view_.EOLNazMPol.get(), view_.EOLUcSraz.get()));
      rows_.AddCell(text);
      Advance();
    }
  }

  core::TRadkySloupceSes& rows_;
  TMPTTableIndexFilter& view_;
  master::Type_Kmen_obj& e_;
  int line_ = 0;
  // The next pair to write, 1 to 3; it reaches 4 just at the end of the padding loop in Write and
  // is then set back.
  int pair_ = 1;
};

}  // namespace

MPTKovraSes::MPTKovraSes(printtemplates::TLayoutBuilder builder, TMPTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  // Starts the job with no aliases left over from an earlier job on the same view.
  view.ResetAliases();
}

MPTKovraSes::~MPTKovraSes() = default;

void MPTKovraSes::CollectRows(int list) {
  // Needs the row table, so BuildRowTable must have run before.
  if (!RowTable() || !view_.EOLKmen) return;
  const int count = view_.RowCount(list);
  BeginSubProgress(kTitle, 0, count);
  // True while the sub-progress is open; it keeps EndSubProgress from being called twice after a
  // stop.
  bool bar = true;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = view_.EOLKmen->RecordAt(r, list);
    if (e == nullptr) continue;
    if (bar) SubProgressStep(core::TrimSpaces(e->ItemText("Jmeno")), r);
    // A stop is noted once and closes the sub-progress. The loop itself goes on to the last
    // employee, and PrepareWageItemSheetJob then drops the job because of Stopped.
    if (!Stopped && core::ShowObject().IsStopRequested()) {
      Stopped = true;
      EndSubProgress();
      bar = false;
    }
    SheetWriter(*RowTable(), view_, *e).Write(r, list);
  }
  if (bar) EndSubProgress();
}

// ---- columns, layout parameters and the run -------------------------------------------

void DeclareWageItemSheetColumns(printtemplates::TExtKovraSes& job) {
  // This order is the contract with SheetWriter::Header: a column added or moved here needs the
  // same change there.
  for (const auto& [name, kind] : std::vector<std::pair<const char*, int>>{{"Y1b", 0},
                                                                           {"_MistoVyplaty", 0},
                                                                           {"Y1a", 0},
                                                                           {"JmenoTituly", 1},
                                                                           {"Y6a", 0},
                                                                           {"_ZkratkaZdr", 1},
                                                                           {"_DruhCinnosti", 1},
                                                                           {"_Soubeh", 1},
                                                                           {"_EvidPocet", 0},
                                                                           {"_PrepPocet", 0},
                                                                           {"_SkutUvazek", 0}})
    job.AddColumn(name, kind);
  for (int n = 1; n <= kWageItemSheetLines; ++n) {
    job.AddColumn("_Nadpis" + std::to_string(n), 1);
    for (int j = 1; j <= 3; ++j) {
      const std::string nj = std::to_string(n) + std::to_string(j);
      job.AddColumn("_Text" + nj, 1);
      job.AddColumn("_Hodnota" + nj, 1);
    }
  }
}

int WageItemSheetMonthAfterStateCheck(int chosen, bool after_computation, bool reports_made) {
  return LastMonthAfterStateCheck(chosen, after_computation, reports_made, "Sestavy nevytvořeny");
}

// Takes the job up to the point where it can be executed; false means the user stopped it and
// there is no layout. The order matters: the lists are ensured before the rows need names, and
// columns are declared before the row table is built.
bool PrepareWageItemSheetJob(MPTKovraSes& job, int list) {
  // The cast relies on the constructor of MPTKovraSes, which accepts no other kind of view.
  auto& view = static_cast<TMPTTableIndexFilter&>(*job.GetFilter());
  view.AktIndexOL = list;
  if (view.EOLKmen) (void)view.EOLKmen->NastavAktualIndexOL(list);
  view.EnsureWageItems(0);
  view.EnsureDeductionAccountLists(1);
  view.EnsureLevyLists(1);
  job.BeginProgress(kTitle, 1200);
  DeclareWageItemSheetColumns(job);
  job.ProgressInitialized();
  job.BuildRowTable();
  // Cleared before collecting, so that a stop from an earlier run is not taken for one of this
  // run.
  job.Stopped = false;
  job.CollectRows(list);
  if (job.Stopped) return false;
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  // The month is padded to two digits, so March prints as "03/" and the text of P015 follows.
  job.SetParameter(1, core::IntToStrPadLeft("0", view.Month, 2) + "/" + CompanyParameterText("P015"));
  job.PublishColumnNames();
  return true;
}

TReportMonthChooser SetWageItemSheetMonthChooser(TReportMonthChooser chooser) {
  // After the swap the parameter holds the chooser installed before, so the caller can put it back
  // later.
  std::swap(chooser, MonthChooser());
  return chooser;
}

TWageItemSheetEmployeeChooser SetWageItemSheetEmployeeChooser(TWageItemSheetEmployeeChooser chooser) {
  std::swap(chooser, EmployeeChooser());
  return chooser;
}

namespace {

// Builds and shows the sheets of one index list of the view.
void ShowSheets(TMPTTableIndexFilter& view, int list) {
  MPTKovraSes job(BuildWageItemSheetLayout, view);
  // A stopped preparation skips the execution without a message of its own.
  if (PrepareWageItemSheetJob(job, list)) (void)job.Execute(false);
  // The view may serve again after this job, so the aliases are cleared once more.
  view.ResetAliases();
}

}  // namespace

// A negative employee_id stands for no restriction; zero or more limits the report to that
// employee. The run ends quietly when the wage sheet file, a usable month or a matching employee
// is missing.
void RunWageItemBrowsingReport(std::int32_t employee_id) {
  if (!WageSheetFileExists()) return;
  TReportCompanyParams company;
  company.Ensure();
  // The company parameters this run made go with it, however it ends.
  struct FreeParams {
    TReportCompanyParams& p;
    // Runs on each return below and on an exception. The guard is declared after company, so it is
    // destroyed while company still exists.
    ~FreeParams() { p.Free(); }
  } free_params{company};
  params::TParam& p = params::CompanyParams();
  std::uint8_t month = p.GetMonth();
  // A cancelled choice goes on with the processing month.
  if (MonthChooser()) MonthChooser()(month, p.GetMonth());
  const int printed = WageItemSheetMonthAfterStateCheck(month, p.IsStateOut(), p.IsParamP024Set());
  // A result below 1 means that there is no month to print.
  if (printed < 1) return;

  TMPTTableIndexFilter view;
  view.Month = printed;
  view.NaplnData_Kmen_MzlPol(
      [employee_id](master::Type_Kmen_obj& e) {
        // The tests narrow down in turn: the skipped work status, the requested employee, and last
        // a nonzero MPPNM for those left.
        if (e.WorkStatus() == kSkippedWorkStatus) return false;
        if (employee_id >= 0 && e.EmployeeId() != employee_id) return false;
        return e.MPPNM() != 0;
      },
      {}, printed, printed, 1, false, true, true, true);
  const int count = view.RowCount(-1);
  if (count == 0) return;
  // With one employee there is nothing to choose, so the sheet is shown at once.
  if (count == 1) {
    ShowSheets(view, -1);
    return;
  }
  if (!EmployeeChooser()) {
    ShowSheets(view, -1);
    return;
  }
  // Remembered because preparing a job switches the current index list of the shared employee
  // list; the end of this function puts it back.
  const int previous = view.EOLKmen->PrectiIndexOL();
  int chosen = -1;
  TSheetSelection selection = TSheetSelection::Closed;
  try {
    selection = EmployeeChooser()(view, chosen);
    // Runs inside the try, so an exception while building or showing the sheets also reaches the
    // cleanup below. A closed selection does nothing.
    if (selection == TSheetSelection::Chosen) ShowSheets(view, chosen);
    else if (selection == TSheetSelection::NothingMarked)
      core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
  // The list may have made an index list whatever it answered.
  if (chosen >= 0) view.EOLKmen->FreeLastIndexList();
  (void)view.EOLKmen->NastavAktualIndexOL(previous);
  // The view keeps its own copy of the index, which has to follow the employee list so that both
  // name the same one.
  view.AktIndexOL = previous;
}

void ShowEmployeeWageItemsReport(std::int32_t employee_id) { RunWageItemBrowsingReport(employee_id); }

}  // namespace pel::reports
