/*
 * Prints a two-page tax form, the declaration or the settlement request, for employees of a given
 * view or chosen by the user. BuildPage1 runs the data page through a view whose GetRowItemByKey
 * computes the form's own items; BuildPage2 makes the second pages, and InterleaveFormPages joins
 * both before the composite job shows or stores them. RunTaxFormForRecords narrows a view to
 * chosen records for one such run, and FillMailSet hands the stored pages over only after matching
 * them to the employees.
 */
#include "reports/taxdeclarations/TaxForms.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/StoredReports.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/taxdeclarations/ChildClaims.h"
#include "reports/taxdeclarations/FormParameters.h"
#include "core/app/message_box.h"

namespace pel::reports::taxdecl {

namespace {

TTaxFormSelector& Selector() {
  struct TState : TTaxFormSelector {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The settings of the latest run that got past the selection. BuildPage1 writes them before it
// builds the layout, and TaxFormLayoutSettings() reads them.
TTaxFormSettings g_layout;

master::Type_Kmen_obj& Employee(core::TObject* item) { return *static_cast<master::Type_Kmen_obj*>(item); }

// The qualified call goes past the override. A virtual call would land in the form's own
// GetRowItemByKey again, which would call the same item function without end.
std::string BaseText(tableview::TExtTableIndexFilter& view, int row, std::string_view key, int list) {
  double value = 0;
  std::string text;
  (void)view.TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  return text;
}

const char* Title(TTaxForm form) {
  return form == TTaxForm::Declaration ? "Prohlášení poplatníka daně z příjmů fyzických osob ze závislé činnosti"
                                       : "ŽÁDOST o roční zúčtování záloh a daňového zvýhodnění za zdaňovací období";
}

namespace declaration_items {

// What an item function gets for one cell. The text arrives empty, so a function that leaves it
// alone prints an empty field.
struct Own {
  tableview::TExtTableIndexFilter& view;
  int row;
  int list;
  std::string_view key;
  master::Type_Kmen_obj& e;
  bool foreigner;
  std::string& text;
};

// A foreigner's identity document of his personal record; nothing for
// anybody else.
void Document(Own& o, std::string (*part)(const master::TPersIdentityDocument&)) {
  if (!o.foreigner) return;
  // A missing record or one of another type makes the cast null, and the field stays empty.
  if (auto* pers = dynamic_cast<master::Type_Pers_obj*>(o.e.PersonalRecord()))
    o.text = part(pers->PrimaryIdentityDocument(false));
}

// The employee's own items the declaration shows otherwise than the base.
constexpr auto kOwn = platform::MakeComputedItems<void (*)(Own&)>({
    {"STR_Adresa", [](Own& o) { o.text = o.e.AddressText(2); }},
    // A foreigner's field shows his foreign number when it is his birth number.
    {"STR_RodneCis",
     [](Own& o) {
       // A foreigner whose Y2m is not "R" gets an empty field here, though his Y2k still shows
       // under its own key.
       if (!o.foreigner) o.text = BaseText(o.view, o.row, o.key, o.list);
       else if (core::TrimSpaces(BaseText(o.view, o.row, "Y2m", o.list)) == "R")
         o.text = BaseText(o.view, o.row, "Y2k", o.list);
     }},
    // The date of birth, foreign number and state of a foreigner only.
    {"Y2abc",
     [](Own& o) {
       if (o.foreigner) o.text = BaseText(o.view, o.row, o.key, o.list);
     }},
    {"Y2k",
     [](Own& o) {
       if (o.foreigner) o.text = BaseText(o.view, o.row, o.key, o.list);
     }},
    {"Y109e",
     [](Own& o) {
       if (o.foreigner) o.text = BaseText(o.view, o.row, o.key, o.list);
     }},
    {"_Doklad",
     [](Own& o) {
       Document(o, [](const master::TPersIdentityDocument& doc) {
         // Without a number the abbreviation is dropped too, so it never stands alone in the
         // field.
         return doc.number.empty() ? std::string() : doc.number + " " + doc.abbreviation;
       });
     }},
    {"_Stat", [](Own& o) { Document(o, [](const master::TPersIdentityDocument& doc) { return doc.country; }); }},
});

// Holds references only and is built for a single call of a column function, which must not keep
// it.
struct Child {
  const TChildClaim& child;
  const TTaxFormSettings& settings;
};

// The columns of a claimed child, keyed by the column's name; a row's key
// is the name with the child's line 1..5 appended ("_Jmeno1").
using ChildColumn = platform::ComputedItem<std::string (*)(const Child&)>;
// Named because GetRowItemByKey also uses this column to decide when to warn about too many
// children.
constexpr std::string_view kFirstChildColumn = "_Jmeno";
// A new entry is answered for each child line at once, but BuildPage1 must also add its numbered
// columns to the job.
constexpr auto kChildColumns = platform::MakeComputedItems<std::string (*)(const Child&)>({
    {kFirstChildColumn, [](const Child& c) { return c.child.first_name; }},
    {"_Prijmeni", [](const Child& c) { return c.child.surname; }},
    {"_RodCis", [](const Child& c) { return ChildBirthNumberText(c.child); }},
    {"_ZTPD", [](const Child& c) { return std::string(IsDisabledClaimedChild(c.child, c.settings.month) ? "X" : ""); }},
    {"_ZleDite",
     [](const Child& c) {
       return std::string(IsDependantInEducation(c.child, c.settings.month, c.settings.year) ? "X" : "");
     }},
    {"_IndikaceDan", [](const Child& c) { return c.child.indicator[std::clamp(c.settings.month, 0, 13)]; }},
});

}  // namespace declaration_items

}  // namespace

TTaxFormSelector SetTaxFormSelector(TTaxFormSelector selector) { return std::exchange(Selector(), std::move(selector)); }

const TTaxFormSettings& TaxFormLayoutSettings() { return g_layout; }

int TaxFormYear(const TTaxFormSettings& s) {
  if (!s.options.other_year) return s.year;
  // With 2024 processed and other_year set, the declaration is for 2025 and the settlement request
  // for 2023.
  return s.form == TTaxForm::Declaration ? s.year + 1 : s.year - 1;
}

bool IsForeignEmployee(master::Type_Kmen_obj& employee) { return employee.m().u8(master::kmen::CIZINEC) != 0; }

// BuildPage1 uses this as the row filter of a view it creates itself; a view given by the caller
// does not pass through it.
bool IncludeDeclarationEmployee(master::Type_Kmen_obj& employee) { return !employee.ExcludedFlag(); }
bool IncludeSettlementEmployee(master::Type_Kmen_obj& employee) { return !employee.ExcludedFlag(); }

// An own item is looked up first, then a numbered child column; a key that is neither goes to the
// base view.
bool PPDPFO18TableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  // While the selection list is open the view has to answer like its base class, because the run's
  // settings are not in it yet.
  if (Plain) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  key = key.substr(0, 50);
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  const auto* own = declaration_items::kOwn.Find(key);
  int k = 0;
  const declaration_items::ChildColumn* column = nullptr;
  // "_Prijmeni3" matches the column "_Prijmeni" with k = 3. "_Prijmeni6" matches none, as the form
  // has five lines, and is left to the base.
  for (const auto& c : declaration_items::kChildColumns.Items())
    if ((k = NumberedKey(key, c.key, kDeclarationChildren)) != 0) {
      column = &c;
      break;
    }
  if (!own && !column) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  value = 0;
  text.clear();
  // The key is known, so the answer is true with an empty text even when the row has no record.
  if (!e) return true;
  const bool foreigner = IsForeignEmployee(*e);
  if (own) {
    declaration_items::Own o{*this, row, list, key, *e, foreigner, text};
    own->fn(o);
    return true;
  }
  // Without the children (report 195) every child row stays empty.
  if (Settings.variant != 0) return true;
  const std::vector<TChildClaim> children = ClaimedInMonth(ReadChildClaims(*e), Settings.month);
  // Tested only at the first name of the last line, so one cell per form can warn. The insert
  // stands last because it marks the employee as warned; placed earlier it would use up the
  // warning before the count is known.
  if (column->key == declaration_items::kFirstChildColumn && k == kDeclarationChildren &&
      children.size() > kDeclarationChildren && warned_.insert(e->EmployeeId()).second)
    core::ShowWarningBox("Upozornění - počet dětí přesahuje počet 5-ti řádků formuláře (Os.číslo " +
                         std::to_string(e->PersonalNumber()) + ")");
  // Lines beyond the last claimed child stay empty; this test also guards the index below.
  if (static_cast<std::size_t>(k) > children.size()) return true;
  text = column->fn({children[static_cast<std::size_t>(k - 1)], Settings});
  return true;
}

// The request differs from the base view in the address alone, which it takes in layout 2 as the
// declaration does.
bool ZRZZDZ18TableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  if (Plain || key.substr(0, 50) != "STR_Adresa")
    return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  value = 0;
  text.clear();
  if (master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr) text = e->AddressText(2);
  return true;
}

// Joins page 2 into page 1's output. Pages A1 A2 and B1 B2 are first joined as A1 A2 B1 B2 and
// then dealt out as A1 B1 A2 B2; with page2_once they stay in joined order.
void InterleaveFormPages(reportengine::TSestVystup& page1, reportengine::TSestVystup& page2, bool page2_once) {
  // Taken before the join, which adds page 2's pages to the same list; afterwards the border
  // between the two could not be told.
  const std::size_t first = page1.pages.size();
  JoinReportOutputs(page1, {&page2});
  if (page2_once) return;
  std::vector<std::unique_ptr<reportengine::TStranaPrvku>> joined = std::move(page1.pages);
  page1.pages.clear();
  const std::size_t second = joined.size() - first;
  // Runs to the longer of the two counts, so when they differ the surplus pages follow at the end
  // and none is lost.
  for (std::size_t i = 0; i < std::max(first, second); ++i) {
    if (i < first) page1.pages.push_back(std::move(joined[i]));
    if (i < second) page1.pages.push_back(std::move(joined[first + i]));
  }
  page1.last_page = std::max(page1.last_page, page1.PageCount());
}

namespace {

struct TTaxFormRun {
  TTaxFormSettings settings;
  std::unique_ptr<printtemplates::TExtKovraSes> page1, page2;
  TReportCompanyParams params;
  TTaxFormRun() = default;
  TTaxFormRun(const TTaxFormRun&) = delete;
  TTaxFormRun& operator=(const TTaxFormRun&) = delete;
  // Left to themselves the members would go in reverse order, params first. The explicit resets
  // end both jobs before the company parameters are freed.
  ~TTaxFormRun() {
    // The caller's view is never freed with the job.
    page2.reset();
    page1.reset();
    params.Free();
  }
};

// Page 1 over the given view or a view of its own with the employees the
// user chooses; null when nothing was chosen or page 1 went to the
// preview directly.
reportengine::TSestVystup* BuildPage1(TTaxFormRun& run, tableview::TExtTableIndexFilter* given) {
  // A reference into the run: options changed by the selector are seen by the rest of the run too.
  TTaxFormSettings& s = run.settings;
  const bool declaration = s.form == TTaxForm::Declaration;
  const auto layout = declaration ? BuildDeclarationLayout1 : BuildSettlementLayout1;
  tableview::TExtTableIndexFilter* view = given;
  if (given) {
    run.page1 = printtemplates::TExtKovraSes::CreateWithFilter(layout, *given);
  } else {
    run.page1 = printtemplates::TExtKovraSes::CreateFull(
        0, 0, layout,
        [declaration]() -> std::unique_ptr<tableview::TExtTableIndexFilter> {
          if (declaration) return std::make_unique<PPDPFO18TableIndexFilter>();
          return std::make_unique<ZRZZDZ18TableIndexFilter>();
        },
        [declaration](core::TObject* item, int) {
          return declaration ? IncludeDeclarationEmployee(Employee(item)) : IncludeSettlementEmployee(Employee(item));
        },
        {}, 0);
    view = run.page1->GetFilter();
  }
  // At most one of the casts succeeds. A view of neither class leaves both null and answers with
  // base items only.
  auto* decl_view = dynamic_cast<PPDPFO18TableIndexFilter*>(view);
  auto* request_view = dynamic_cast<ZRZZDZ18TableIndexFilter*>(view);
  const auto plain = [&](bool on) {
    if (decl_view) decl_view->Plain = on;
    if (request_view) request_view->Plain = on;
  };
  if (!given) {
    plain(true);
    int chosen = -1;
    bool taken = false;
    const std::string key = declaration ? "S195T" : "S200T";
    // An installed selector returns the chosen list in `chosen` and may change the options; the
    // plain selection leaves its list in the view's AktIndexOL.
    if (Selector()) {
      taken = Selector()(*view, key, declaration ? 41 : 42, chosen, s.options);
    } else {
      taken = SelectReportEmployees(*view, key);
      chosen = view->AktIndexOL;
    }
    plain(false);
    if (!taken) return nullptr;
    view->AktIndexOL = chosen;
    // An empty choice ends the run like a cancelled one, before any personal data is loaded.
    if (!view->EOLKmen || view->EOLKmen->CountOf(chosen) == 0) return nullptr;
    (void)view->LoadPersonalData(false, false, chosen);
  }
  // The view works from its own copy, made only now because the selector may have changed the
  // options.
  if (decl_view) decl_view->Settings = s;
  g_layout = s;
  run.params.Ensure();
  // Needed for a given view, which skipped the selection above and may have come with Plain on.
  plain(false);
  printtemplates::TExtKovraSes& job = *run.page1;
  job.BeginProgress(std::string(Title(s.form)) + " (str.1) ", 60);
  job.AddColumn("Y1e", 0);
  for (const char* c : {"STR_Adresa", "Y104a", "Y104b", "Y2abc", "STR_RodneCis"}) job.AddColumn(c, 1);
  if (declaration) {
    for (const char* c : {"_Doklad", "_Stat", "Y2k", "Y109e"}) job.AddColumn(c, 1);
    // Six columns for each of the five lines. The names must be those of kChildColumns with the
    // line number appended, or the view passes them to the base.
    for (int k = 1; k <= kDeclarationChildren; ++k) {
      const std::string n = std::to_string(k);
      job.AddColumn("_Jmeno" + n, 1);
      job.AddColumn("_RodCis" + n, 0);
      for (const char* c : {"_Prijmeni", "_ZTPD", "_ZleDite", "_IndikaceDan"}) job.AddColumn(c + n, 1);
    }
  }
  job.ProgressInitialized();
  job.BuildLayout();
  SetEmployerParameters(job, "P029");
  // SetEmployerParameters fills 0 to 5, so the form's year takes the next number.
  job.SetParameter(6, std::to_string(TaxFormYear(s)));
  job.PublishColumnNames();
  // Page 1 goes out alone here; the null result stops RunTaxForm before it makes any page 2.
  if (s.options.page1_directly) {
    (void)job.Execute(false);
    return nullptr;
  }
  reportengine::TSestVystup* output = job.Execute(true);
  return output && output->PageCount() > 0 ? output : nullptr;
}

// Page 2 has no view behind it: the record count alone decides how many pages come out.
reportengine::TSestVystup* BuildPage2(TTaxFormRun& run, int pages) {
  const bool declaration = run.settings.form == TTaxForm::Declaration;
  run.page2 = printtemplates::TExtKovraSes::CreateForRows(declaration ? BuildDeclarationLayout2
                                                                      : BuildSettlementLayout2);
  printtemplates::TExtKovraSes& job = *run.page2;
  // A blank page has no data to refuse it for.
  job.Force = true;
  job.BuildLayout();
  job.SetRecordCount(pages);
  job.BeginProgress(std::string(Title(run.settings.form)) + " (str.2) ", 60);
  job.ProgressInitialized();
  job.PublishColumnNames();
  reportengine::TSestVystup* output = job.Execute(true);
  return output && output->PageCount() > 0 ? output : nullptr;
}

// The settings of a run of the processed period.
void Prepare(TTaxFormRun& run, TTaxForm form, int variant, const TTaxFormOptions& options) {
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.settings.form = form;
  // Only the declaration has variants; a request always runs as variant 0, whatever the caller
  // passes.
  run.settings.variant = form == TTaxForm::Declaration ? variant : 0;
  run.settings.options = options;
  // Only the selection list may send page 1 alone to the preview.
  run.settings.options.page1_directly = false;
  run.settings.month = p.GetMonth();
  run.settings.year = p.GetYear();
}

// With `page2_once` the pages go, page 2 once after all page-1 pages, into
// the stored-report set (`CompositeStoredReportSet`), each page 1 keyed by
// the employee ID of its row of page 1's view; without it they are shown.
// The number of page-1 pages (0 when nothing was printed).
int RunTaxForm(TTaxForm form, tableview::TExtTableIndexFilter* view, int variant, bool page2_once,
               const TTaxFormOptions& options) {
  TTaxFormRun run;
  Prepare(run, form, variant, options);
  reportengine::TSestVystup* page1 = BuildPage1(run, view);
  if (!page1) return 0;
  // Counted before the interleaving, which makes page1 longer. Three employees give 3 here, while
  // the joined output has 6 pages, or 4 with page2_once.
  const int pages = page1->PageCount();
  // The blank second page once, or once for every page-1 page.
  reportengine::TSestVystup* page2 = BuildPage2(run, page2_once ? 1 : pages);
  // When page 2 yields nothing, page 1 still goes on alone.
  if (page2) InterleaveFormPages(*page1, *page2, page2_once);
  // Page 1's view lends the stored pages their keys; it stays page 1's.
  tableview::TExtTableIndexFilter* keys = page2_once ? run.page1->GetFilter() : nullptr;
  // The composite job gets the view in a unique_ptr although page 1 still owns it. release() gives
  // the pointer up without deleting it, so the view is not freed twice. The guard is declared
  // after `run` and therefore acts before the run's jobs are destroyed.
  struct FreeComposite {
    bool keep;
    ~FreeComposite() { (void)FreeCompositeReportJob(keep).release(); }
  } free_composite{keys != nullptr};
  (void)OpenCompositeReportJob(*page1, run.page1->Report().Nazev,
                               std::unique_ptr<tableview::TExtTableIndexFilter>(keys), page2_once ? -1 : 0);
  return pages;
}

// Empty when the record does not supply the item, which FillMailSet takes as a reason to stop.
std::string TaxFormsEmployeeId(master::Type_Kmen_obj& employee) {
  std::string text;
  double value = 0;
  return employee.GetItemByKey("Y1e", text, value) ? core::TrimSpaces(text) : std::string();
}

// Page 1 of every employee as his own member keyed by his ID, then page 2
// once for all: the forms stored as one run of the composite job.
bool FillMailSet(TTaxForm form, tableview::TExtTableIndexFilter& view,
                 const std::vector<master::Type_Kmen_obj*>& employees, const TTaxFormOptions& options,
                 printtemplates::TQJFFileSetObject& out) {
  std::vector<std::string> ids;
  for (master::Type_Kmen_obj* e : employees) {
    // The IDs are collected in list order before the run, since the stored pages are compared with
    // them position by position.
    ids.push_back(TaxFormsEmployeeId(*e));
    if (ids.back().empty()) return false;  // a form keyed by nobody reaches nobody
  }
  std::unique_ptr<printtemplates::IReportMemberSet>& stored = CompositeStoredReportSet();
  stored = printtemplates::NewQjfMemberSet();
  // Empties the shared slot on every way out, so no later run finds this set. `made` below points
  // into the slot and is valid only until then.
  struct Drop {
    std::unique_ptr<printtemplates::IReportMemberSet>& set;
    ~Drop() { set.reset(); }
  } drop{stored};
  const int pages = RunTaxForm(form, &view, 0, true, options);
  auto* made = dynamic_cast<printtemplates::TQjfMemberSet*>(stored.get());
  if (pages == 0 || !made) return false;
  // Page 1 fills one page a row: a count that differs would hand one
  // employee's form to another.
  if (pages != static_cast<int>(employees.size())) {
    core::ShowWarningBox("Počet stran sestavy (" + std::to_string(pages) + ") neodpovídá počtu vybraných zaměstnanců (" +
                         std::to_string(employees.size()) + ") - výstup nebyl naplněn");
    return false;
  }
  printtemplates::TQJFFileSetObject& set = made->FileSet();
  // One member per page 1 and one for the common page 2: three employees need four members.
  if (set.StreamCount() != pages + 1) return false;
  // The common last member is nobody's own: the job keyed it by its number,
  // which may be some employee's ID, whose entry it would take over.
  const std::string common = std::to_string(pages);
  // "I" with a member number holds its ID, "A" with an ID holds the member number. The "A" name is
  // read from the "I" entry, so it must be cleared first. Both go before the loop, which writes an
  // employee's "A" entry again if this clearing hit it.
  set.SetHeaderValue("A" + core::TrimSpaces(set.GetHeaderValue("I" + common)), "");
  set.SetHeaderValue("I" + common, "");
  for (int k = 0; k < pages; ++k) {
    const std::string n = std::to_string(k);
    // The count alone does not prove the order. One ID out of place rejects the whole set, and the
    // caller's `out` stays untouched.
    if (core::TrimSpaces(set.GetHeaderValue("I" + n)) != ids[static_cast<std::size_t>(k)]) return false;
    set.SetHeaderValue("A" + ids[static_cast<std::size_t>(k)], n);
  }
  out = std::move(set);
  return true;
}

}  // namespace

void RunTaxpayerDeclaration(tableview::TExtTableIndexFilter* view, int variant, bool page2_once,
                            const TTaxFormOptions& options) {
  (void)RunTaxForm(TTaxForm::Declaration, view, variant, page2_once, options);
}

void RunSettlementRequest(tableview::TExtTableIndexFilter* view, int variant, bool page2_once,
                          const TTaxFormOptions& options) {
  (void)RunTaxForm(TTaxForm::Settlement, view, variant, page2_once, options);
}

// Kind 1 shows the form with a page 2 for each page 1; kind 2 fills `out` with stored forms and
// needs it non-null. Other kinds are refused.
bool RunTaxFormForRecords(TTaxForm form, tableview::TExtTableIndexFilter& view, const std::vector<int>& records,
                          int kind, const TTaxFormOptions& options, printtemplates::TQJFFileSetObject* out) {
  if (!view.EOLKmen || (kind == 2 && !out) || (kind != 1 && kind != 2)) return false;
  const int count = view.EOLKmen->CountOf(-1);
  std::vector<master::Type_Kmen_obj*> employees;
  // Row numbers outside the list and rows without a record are skipped; the run is refused only
  // when none remains.
  for (const int r : records)
    if (r >= 0 && r < count)
      if (master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(r)) employees.push_back(e);
  if (employees.empty()) return false;
  // The form's items (address, children, identity document) come from the
  // form's own view class: a list screen's plain view lends it its records
  // for the run.
  std::unique_ptr<tableview::TExtTableIndexFilter> lent;
  const bool declaration = form == TTaxForm::Declaration;
  if (declaration ? dynamic_cast<PPDPFO18TableIndexFilter*>(&view) == nullptr
                  : dynamic_cast<ZRZZDZ18TableIndexFilter*>(&view) == nullptr) {
    if (declaration) lent = std::make_unique<PPDPFO18TableIndexFilter>();
    else lent = std::make_unique<ZRZZDZ18TableIndexFilter>();
    // The lists are moved, not copied, so the caller's view is without them until Restore returns
    // them.
    lent->EOLKmen = std::move(view.EOLKmen);
    lent->EOLPers = std::move(view.EOLPers);
  }
  tableview::TExtTableIndexFilter& run_view = lent ? *lent : view;
  // The chosen employees as the current list of this run only.
  const int own = run_view.EOLKmen->CreateEmptyIndexList();
  for (master::Type_Kmen_obj* e : employees) run_view.EOLKmen->AddToIndexList(e, own);
  // Undoes the changes on every exit. The temporary index list is freed first, through whichever
  // view holds the records then, and the lists go back afterwards. Declared after `lent`, it runs
  // while that view still exists.
  struct Restore {
    tableview::TExtTableIndexFilter& view;
    std::unique_ptr<tableview::TExtTableIndexFilter>& lent;
    std::int32_t kept;
    ~Restore() {
      tableview::TExtTableIndexFilter& used = lent ? *lent : view;
      used.EOLKmen->FreeLastIndexList();
      if (lent) {
        view.EOLPers = std::move(lent->EOLPers);
        view.EOLKmen = std::move(lent->EOLKmen);
      }
      view.AktIndexOL = kept;
    }
  } restore{view, lent, view.AktIndexOL};
  // Without a lent view this overwrites the caller's own AktIndexOL, so Restore has to have saved
  // the old value by now.
  run_view.AktIndexOL = own;
  if (kind == 1) {
    (void)RunTaxForm(form, &run_view, 0, false, options);
    // True means the run took place; the number of printed pages is not reported.
    return true;
  }
  return FillMailSet(form, run_view, employees, options, *out);
}

}  // namespace pel::reports::taxdecl
