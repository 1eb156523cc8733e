/*
 * Prints the confirmation for the other parent as a month form (report 181) and a year form
 * (report 186), both fed by one table view that answers the children's columns. A run chooses
 * employees, stores the layout settings, prepares the job and executes it; while the job reads the
 * surname column, the view notes in FurtherPage whoever has children left over. Those IDs decide
 * whether another page follows and for whom. The job and its bookkeeping live in g_run, shared by
 * both reports, so one run must be freed before the next page or report starts.
 */
#include "reports/taxdeclarations/U_S_PZDZ.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/taxdeclarations/FormParameters.h"
#include "reports/taxdeclarations/MonthChoice13.h"

namespace pel::reports::taxdecl {

namespace {

const char* const kMonthTitle = "Potvrzení zaměstnavatele druhého z poplatníků pro uplatnění nároku na daňové zvýhodnění";
const char* const kYearTitle =
    "Potvrzení zaměstnavatele druhého z poplatníků pro uplatnění nároku na daňové zvýhodnění pro přiznání k dani";
const char* const kFurtherTitle = "Další strana..Více než 7 dětí..Potvrzení zaměstnavatele druhého z poplatníků";

// The run of one report: its job, the view it prints from (its own for the
// year form) and the index list a further page narrowed it to.
struct TPzdzRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  // Borrowed, not owned. The year run leaves it null, because its view comes from the job itself.
  PZDZTableIndexFilter* view = nullptr;
  int previous_list = -1;
  // True from the moment a further page adds its index list until FreePZDZReport removes it, so a
  // first page never frees a list it did not make.
  bool narrowed = false;
  TReportCompanyParams params;
};
TPzdzRun g_run;

// The year form's further pages need the employees its first page noted.
std::set<std::int32_t> g_year_further;

// The layout builders are passed without any settings, so the page's settings are left here before
// a job is created or reinitialised.
TPzdzSettings g_layout;

// Returns a reference into the current application context, so callers can assign to it and
// replace the installed callbacks.
TPzdzSelectionList& SelectionList() {
  struct TState : TPzdzSelectionList {};
  return base::CurrentAppContext().LayerState<TState>();
}
// The view of report 181 while its selection list is on screen.
PZDZTableIndexFilter* g_listed = nullptr;

// The first function puts the start state back; the second reports whether it holds, that is, no
// show callback installed and no view on screen.
[[maybe_unused]] const bool kListRegistered = platform::register_process_state(
    "the selection list of the confirmation for the other parent",
    [] {
      SelectionList() = TPzdzSelectionList{};
      g_listed = nullptr;
    },
    [] { return !SelectionList().show && !g_listed; });

const char* const kNoData = "Pro sestavu nejsou vybrána žádná data.";

// The pages for the view's current rows: the first, then a further one
// while somebody has children left over.
void PrintPages(PZDZTableIndexFilter& view) {
  // With seven places on a form, an employee with 16 children gets three pages: 16 > 7 and 16 > 14
  // each ask for another, 16 > 21 does not.
  for (int page = 0;; ++page) {
    // The destructor frees the page on the break and on an exception too. FurtherPage belongs to
    // the view and survives it, so the next page still finds the noted IDs.
    struct Free {
      ~Free() { FreePZDZReport(); }
    } free_page;
    if (!RunPZDZReport(view, page)) break;
  }
}

// An unchecked cast, valid only for items of an employee list.
master::Type_Kmen_obj& Employee(core::TObject* item) { return *static_cast<master::Type_Kmen_obj*>(item); }

}  // namespace

// The order of the result decides each child's place on the form. The month counts for the month
// form only.
std::vector<TChildClaim> CountedChildren(master::Type_Kmen_obj& employee, const TPzdzSettings& s) {
  const std::vector<TChildClaim> all = ReadChildClaims(employee);
  return s.form == TPzdzForm::Year ? ClaimedInYear(all) : ClaimedInMonth(all, s.month);
}

bool HasClaimedChild(master::Type_Kmen_obj& employee, int month) {
  return !ClaimedInMonth(ReadChildClaims(employee), month).empty();
}
// The exact complement of HasClaimedChild, so an employee without any children falls here as well.
bool HasNoClaimedChild(master::Type_Kmen_obj& employee, int month) { return !HasClaimedChild(employee, month); }
bool HasClaimedChildInYear(master::Type_Kmen_obj& employee) {
  return !ClaimedInYear(ReadChildClaims(employee)).empty();
}

// Keeps the children per record address, so the records must stay loaded while the view is in use.
// A change of form or month empties the cache and ends the references handed out before; a change
// of page does not, as every page cuts from the same list.
const std::vector<TChildClaim>& PZDZTableIndexFilter::ChildrenOf(master::Type_Kmen_obj& employee) {
  if (cached_for_.form != Settings.form || cached_for_.month != Settings.month) {
    children_.clear();
    cached_for_ = Settings;
  }
  auto it = children_.find(&employee);
  if (it == children_.end()) it = children_.emplace(&employee, CountedChildren(employee, Settings)).first;
  return it->second;
}

bool PZDZTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                          std::string& text) {
  // While a selection list shows the view, the base answers everything, so browsing the rows notes
  // nobody for a further page.
  if (Plain) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  key = key.substr(0, 50);
  // Stays null without an employee list; the computed items and the children's columns then answer
  // with blank text instead of reading a record.
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  struct Row {
    PZDZTableIndexFilter& view;
    master::Type_Kmen_obj* e;
    int row, list;
    std::string_view key;
    double& value;
    std::string& text;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      // The surname is the employee's own; reading it notes an employee
      // whose children run over onto a further form.
      {"Y104a",
       [](const Row& r) {
         const bool answered = r.view.TExtTableIndexFilter::GetRowItemByKey(r.row, r.key, r.list, r.value, r.text);
         // On page 0 an employee with 8 children is noted, since 8 > 7; on page 1 he is not, since
         // 8 > 14 fails. This happens only when "Y104a" is read, so dropping that column from the
         // job would end the further pages. Repeated reads are harmless because the IDs form a
         // set.
         if (r.e && static_cast<int>(r.view.ChildrenOf(*r.e).size()) > kChildrenPerForm * (r.view.Settings.page + 1))
           r.view.FurtherPage.insert(r.e->EmployeeId());
         return answered;
       }},
      {"STR_Adresa",
       [](const Row& r) {
         r.value = 0;
         r.text = r.e ? r.e->AddressText(3) : std::string();
         return true;
       }},
      {"_OsCisId",
       [](const Row& r) {
         r.value = 0;
         r.text = r.e ? "OsCis_" + std::to_string(r.e->PersonalNumber()) + " [" + std::to_string(r.e->EmployeeId()) + "]"
                      : std::string();
         return true;
       }},
  });
  if (const auto* item = kItems.Find(key)) return item->fn({*this, e, row, list, key, value, text});
  // The children's columns: a stem and the child's place on the form.
  const bool month_children = Settings.form == TPzdzForm::Month && Settings.variant == 1;
  const bool year = Settings.form == TPzdzForm::Year;
  enum class Col { Name, Birth, Surname, Since, Mark, A, B, C };
  const struct {
    const char* prefix;
    Col col;
    // A column that does not belong to the current form or variant is answered blank here and is
    // not passed to the base.
    bool shown;
  } columns[] = {{"_IndikaceDanA", Col::A, year},       {"_IndikaceDanB", Col::B, year},
                 {"_IndikaceDanC", Col::C, year},       {"_IndikaceDan", Col::Mark, month_children},
                 {"_Jmeno", Col::Name, true},           {"_RodCis", Col::Birth, true},
                 {"_Prijmeni", Col::Surname, true},     {"_Datum", Col::Since, month_children}};
  for (const auto& c : columns) {
    const int k = NumberedKey(key, c.prefix, kChildrenPerForm);
    if (k == 0) continue;
    value = 0;
    text.clear();
    if (!e || !c.shown) return true;
    const std::vector<TChildClaim>& children = ChildrenOf(*e);
    // On page 1, place 3 gives 7 * 1 + 3 - 1 = 9, the tenth child.
    const std::size_t at = static_cast<std::size_t>(kChildrenPerForm * Settings.page + k - 1);
    // Places beyond the last child are answered as blank, so a half-filled form prints empty
    // fields.
    if (at >= children.size()) return true;
    const TChildClaim& child = children[at];
    switch (c.col) {
      case Col::Name: text = child.first_name; break;
      case Col::Birth: text = ChildBirthNumberText(child); break;
      case Col::Surname: text = child.surname; break;
      // Shows where the indicator run at the chosen month began, which can be earlier than that
      // month.
      case Col::Since: text = ClaimMonthText(FirstMonthOfIndicatorRun(child, Settings.month), Settings.year); break;
      // The clamp keeps the index within 0 to 13; 13 does occur, when the month after December is
      // chosen.
      case Col::Mark: text = child.indicator[std::clamp(Settings.month, 0, 13)]; break;
      // In the year form the processed month is 12, as RunPZDZDeti refuses to print in another
      // month.
      case Col::A: text = std::to_string(CountIndicatorMonths(child, '1', Settings.processed_month)); break;
      case Col::B: text = std::to_string(CountIndicatorMonths(child, '2', Settings.processed_month)); break;
      case Col::C: text = std::to_string(CountIndicatorMonths(child, '3', Settings.processed_month)); break;
    }
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Stores a copy, so a later change of the view's settings, such as the page number, takes effect
// for the layout only after another call.
void SetPZDZLayoutSettings(const TPzdzSettings& settings) { g_layout = settings; }
const TPzdzSettings& PZDZLayoutSettings() { return g_layout; }

// Pages count from 0, and the further pages of both forms share one title.
std::string PZDZPageTitle(const TPzdzSettings& s) {
  if (s.page > 0) return kFurtherTitle;
  return s.form == TPzdzForm::Year ? kYearTitle : kMonthTitle;
}

// Used by both reports for every page. The columns are all added before BuildLayout, while the
// parameters are set after it.
void PreparePZDZJob(printtemplates::TExtKovraSes& job, const TPzdzSettings& s) {
  job.BeginProgress(PZDZPageTitle(s), 60);
  for (const char* c : {"STR_Adresa", "Y104a", "Y104b", "STR_RodneCis", "Y109d"}) job.AddColumn(c, 1);
  const bool month_children = s.form == TPzdzForm::Month && s.variant == 1;
  // A month form with a variant other than 1 gets no children's columns at all.
  for (int k = 1; k <= kChildrenPerForm && (month_children || s.form == TPzdzForm::Year); ++k) {
    const std::string n = std::to_string(k);
    job.AddColumn("_Jmeno" + n, 1);
    job.AddColumn("_RodCis" + n, 0);
    job.AddColumn("_Prijmeni" + n, 1);
    // This split has to match the "shown" flags in GetRowItemByKey; a column added here but not
    // shown there would print blank.
    if (month_children) {
      job.AddColumn("_Datum" + n, 1);
      job.AddColumn("_IndikaceDan" + n, 1);
    } else {
      for (const char* abc : {"_IndikaceDanA", "_IndikaceDanB", "_IndikaceDanC"}) job.AddColumn(abc + n, 1);
    }
  }
  job.AddColumn("_OsCisId", 1);
  job.ProgressInitialized();
  job.AllowSaveToEmployeeDocuments(true);
  job.BuildLayout();
  SetEmployerParameters(job, s.form == TPzdzForm::Year ? "P604" : "P029");
  job.SetParameter(6, "");
  if (s.form == TPzdzForm::Year) job.SetParameter(7, std::to_string(s.year));
  job.PublishColumnNames();
}

// ---- report 181 ---------------------------------------------------------------------

bool RunPZDZReport(PZDZTableIndexFilter& view, int page) {
  // Drops a job left from an earlier page before g_run turns to the given view.
  g_run.job.reset();
  g_run.view = &view;
  g_run.params.Ensure();
  if (page > 0) {
    // Only the employees the page before noted as having more children.
    const std::set<std::int32_t> further = std::move(view.FurtherPage);
    // A moved-from set may still hold elements, so it is emptied explicitly.
    view.FurtherPage.clear();
    // Remembered before the view is switched to the narrowed list, so that FreePZDZReport can
    // switch it back. Running two pages without freeing between them would overwrite this value
    // with the narrowed list.
    g_run.previous_list = view.AktIndexOL;
    // Narrows the current list rather than the whole one, so employees the user did not choose
    // cannot come back on a further page.
    const int narrowed = view.EOLKmen->CreateFilteredIndexListOf(
        [&further](core::TObject* item, int) { return further.count(Employee(item).EmployeeId()) != 0; },
        view.AktIndexOL);
    // Set before the count is tested, so the new index list is freed even when the page turns out
    // empty.
    g_run.narrowed = true;
    view.AktIndexOL = narrowed;
    if (view.EOLKmen->CountOf(narrowed) == 0) return false;
  }
  view.FurtherPage.clear();
  view.Plain = false;
  view.Settings.page = page;
  // Must come before the job is created, because the layout is built from these settings.
  SetPZDZLayoutSettings(view.Settings);
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildPZDZLayout, view);
  PreparePZDZJob(*g_run.job, view.Settings);
  (void)g_run.job->Execute(false);
  // The set was filled while Execute read the rows; true asks the caller for the next page.
  return !view.FurtherPage.empty();
}

// The job goes first because it prints from the view. Only the last index list is freed, so a list
// added after the narrowed one must be gone by then. A second call does nothing to the view, as
// the flag and the pointer are cleared.
void FreePZDZReport() {
  g_run.job.reset();
  if (g_run.narrowed && g_run.view) {
    g_run.view->EOLKmen->FreeLastIndexList();
    g_run.view->AktIndexOL = g_run.previous_list;
  }
  g_run.narrowed = false;
  g_run.view = nullptr;
  g_run.params.Free();
}

void RunPZDZ() {
  TReportCompanyParams params;
  params.Ensure();
  // Declared before the view and so destroyed after it. PrintPages has by then freed each page and
  // cleared g_run.view, so this last call does not touch the destroyed view.
  struct Free {
    TReportCompanyParams& p;
    ~Free() {
      FreePZDZReport();
      p.Free();
    }
  } free_run{params};
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam& p = params::CompanyParams();
  TPzdzSettings s;
  s.form = TPzdzForm::Month;
  // Variant 1 takes employees with a child claimed in the chosen month; any other value, including
  // 0 without start parameters, takes those without one.
  s.variant = sp ? sp->GetActionParameter() : 0;
  s.processed_month = p.GetMonth();
  s.year = p.GetYear();
  s.month = p.GetMonth();
  // The month after the processed one is allowed too, so processing December offers 13. Refusing
  // the choice ends the run before anything is loaded.
  if (!ChooseMonth(s.month, s.year, AllowMonthsUpTo(p.GetMonth() + 1))) return;

  PZDZTableIndexFilter view;
  view.Settings = s;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  view.EOLKmen->KeepCancelled = false;
  (void)view.EOLKmen->Load([&s](core::TObject* item, int) {
    master::Type_Kmen_obj& e = Employee(item);
    return s.variant == 1 ? HasClaimedChild(e, s.month) : HasNoClaimedChild(e, s.month);
  });
  // Nobody qualifies: no list to choose from, nothing printed.
  if (view.EOLKmen->Count() == 0) return;
  if (SelectionList().show) {
    // The user prints from the list as often as he likes; it stays open
    // until he leaves it.
    view.Plain = true;
    // PrintPZDZSelection receives only an action code and finds the view through this pointer.
    g_listed = &view;
    // Clears the pointer even when show throws, so it never outlives the local view.
    struct Unlist {
      PZDZTableIndexFilter& view;
      ~Unlist() {
        g_listed = nullptr;
        view.Plain = false;
      }
    } unlist{view};
    try {
      SelectionList().show(view, "S1T", 33, PrintPZDZSelection);
    } catch (const std::exception& e) {
      core::ShowReportStartError(e.what());
    }
    return;
  }
  view.Plain = true;
  const bool chosen = SelectReportEmployees(view, "S1T");
  view.Plain = false;
  if (!chosen) return;
  if (view.EOLKmen->CountOf(view.AktIndexOL) == 0) {
    core::ShowWarningBox("Pro sestavu nejsou vybrána žádná data.");
    return;
  }
  try {
    PrintPages(view);
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
}

// Returns the list installed before, so the caller can put it back later.
TPzdzSelectionList SetPZDZSelectionList(TPzdzSelectionList list) {
  return std::exchange(SelectionList(), std::move(list));
}

// The order must follow the enum in PrintPZDZSelection, which numbers these choices from 1.
const std::vector<std::string>& PZDZPrintChoices() {
  static const std::vector<std::string> choices = {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  return choices;
}

// Called from the open selection list; without one it does nothing. Code "2" asks which rows to
// print, "3" prints the current row at once, "1" only shows a message and other codes are ignored.
void PrintPZDZSelection(const std::string& action_code) {
  PZDZTableIndexFilter* view = g_listed;
  if (!view || !view->EOLKmen) return;
  const std::string code = core::TrimSpaces(action_code);
  if (code == "1") {
    core::ShowWarningBox("Editace není v této verzi zatím dostupná.");
    return;
  }
  if (code != "2" && code != "3") return;
  const TPzdzSelectionList& list = SelectionList();
  master::TExtObjectListKmen& employees = *view->EOLKmen;
  // Whatever index lists the choice and the pages add go again, and the
  // list shows what it showed before, plainly.
  struct Restore {
    PZDZTableIndexFilter& view;
    master::TExtObjectListKmen& employees;
    int previous;
    // The highest index list on entry; the destructor frees everything above it, whether the
    // choice callbacks or a page added it.
    int stacked;
    ~Restore() {
      while (employees.IndexListHighIndex() > stacked) employees.FreeLastIndexList();
      view.AktIndexOL = previous;
      // RunPZDZReport switches plain answers off for printing, and the list on screen needs them
      // back.
      view.Plain = true;
    }
  } restore{*view, employees, view->AktIndexOL, employees.IndexListHighIndex()};
  enum { kAll = 1, kMarked, kCurrent, kTicked };
  int chosen = restore.previous;
  bool taken = false;
  try {
    int choice = kCurrent;
    if (code == "2") {
      const bool marked = list.has_marked_rows && list.has_marked_rows();
      choice = ChooseSortOrderFrom(PZDZPrintChoices(), marked ? kMarked : kCurrent, "");
      if (choice <= 0) return;
    }
    switch (choice) {
      // Leaves the list as it is on screen, so "all" means the rows it currently shows.
      case kAll: taken = true; break;
      case kMarked: taken = list.marked && list.marked(chosen); break;
      case kCurrent: taken = list.current_row && list.current_row(chosen); break;
      case kTicked: taken = list.ticked && list.ticked(chosen); break;
      default: break;
    }
    // A choice that yields no rows is treated like no choice and gives the same warning.
    if (taken && employees.CountOf(chosen) == 0) taken = false;
    if (!taken) {
      core::ShowWarningBox(kNoData);
      return;
    }
    view->AktIndexOL = chosen;
    PrintPages(*view);
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
  // Reached after printing, failed or not; the earlier returns leave before the view was used for
  // a page.
  view->ResetAliases();
}

// ---- report 186 ---------------------------------------------------------------------

bool RunPZDZDeti(int page_flag) {
  g_run.job.reset();
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Tested before any job is made, and false tells the caller that no further pages are due.
  if (p.GetMonth() != 12) {
    core::InformOk("Info", "Sestava se vytváří až za celý rok - v měsíci 12(prosinec).Sestava nebude vytvořena.");
    return false;
  }
  TPzdzSettings s;
  s.form = TPzdzForm::Year;
  s.processed_month = p.GetMonth();
  s.month = p.GetMonth();
  s.year = p.GetYear();
  const bool first = page_flag == 0;
  // IDs from an earlier run would otherwise give further pages to the wrong employees. If the
  // selection is then abandoned, the set stays empty and a call for further pages prints nothing.
  if (first) g_year_further.clear();
  // A copy, because g_year_further is overwritten after each page below.
  const std::set<std::int32_t> further = first ? std::set<std::int32_t>{} : g_year_further;
  if (!first && further.empty()) return false;
  g_run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildPZDZDetiLayout, [] { return std::make_unique<PZDZTableIndexFilter>(); },
      [first, &further](core::TObject* item, int) {
        master::Type_Kmen_obj& e = Employee(item);
        return first ? HasClaimedChildInYear(e) : further.count(e.EmployeeId()) != 0;
      },
      {}, 0);
  // The job owns this view, and the factory above makes exactly this type, which the cast relies
  // on.
  auto* view = static_cast<PZDZTableIndexFilter*>(g_run.job->GetFilter());
  view->Settings = s;
  if (first) {
    view->Plain = true;
    const bool chosen = SelectReportEmployees(*view, "S187T");
    view->Plain = false;
    if (!chosen || view->EOLKmen->CountOf(view->AktIndexOL) == 0) return false;
  }
  // The further pages follow one another in this run: page 2 shows the
  // children 8 to 14, and whoever has still more gets one page more.
  for (int page = first ? 0 : 1;; ++page) {
    view->Settings.page = page;
    view->FurtherPage.clear();
    SetPZDZLayoutSettings(view->Settings);
    // Page 1 needs no narrowing: its job was loaded with the noted employees only. From page 2 on
    // the same job is reinitialised and given a list of those still left.
    if (page > 1) {
      g_run.job->Reinit(BuildPZDZDetiLayout);
      const std::set<std::int32_t> left = g_year_further;
      view->AktIndexOL = view->EOLKmen->CreateFilteredIndexListOf(
          [&left](core::TObject* item, int) { return left.count(Employee(item).EmployeeId()) != 0; }, -1);
    }
    PreparePZDZJob(*g_run.job, view->Settings);
    (void)g_run.job->Execute(false);
    // Saved before the next pass clears the view's set. For 16 children the first call prints page
    // 0 and returns true; the second prints pages 1 and 2 and stops, since 16 > 21 fails.
    g_year_further = view->FurtherPage;
    if (first || g_year_further.empty()) break;
  }
  return first && !g_year_further.empty();
}

// Leaves g_year_further alone, so the further pages can still be run after the first page's job is
// freed.
void FreePZDZDeti() {
  g_run.job.reset();
  g_run.params.Free();
}

}  // namespace pel::reports::taxdecl
