/*
 * Produces the P1-04 statement as a series of one-page print jobs and shows them in one joined
 * preview. The page 1 run fixes the period and the department choice, loads the filtered employees
 * and collects their figures into the run state. The later runs reuse that view and those totals,
 * so page 1 has to succeed first. While a job renders, the view answers the statement's names from
 * the totals according to the current page kind. The view has to outlive the jobs built on it and
 * is released at the end of the run.
 */
#include "reports/statements/U_S_PMP.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "reportengine/run/TSestava.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/CompositeReport.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSPMPReport = "Čtvrtletní výkaz P1-04";
constexpr const char* kNoSheets = "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.";

int Checked(int number, const char* name) { return KnownWageSheetItem(number, kSPMPReport, name); }

// The three readers differ in the index function that resolves the name and in the group number
// passed on: 3 for calendar-day and working-day items, 0 for hours. Wage items use group 1 and are
// read by number in P104MonthFacts.
double KD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::CalendarDayItemIndex(name), name), {}, "MzlKD", 0);
}
double PD(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 3, Checked(payrolldata::WorkingDayItemIndex(name), name), {}, "MzlPD", 0);
}
double H(master::Type_Kmen_obj& e, int m, const char* name) {
  return payrolldata::WageListValue(e, m, 0, Checked(payrolldata::HourItemIndex(name), name), {}, "MzlHo", 0);
}
// Codes arrive as doubles, so they are rounded and not truncated: 100.9999 becomes 101. Exact
// halves go to the even neighbour, 2.5 to 2 and 3.5 to 4.
std::int32_t SPMPWhole(double v) { return static_cast<std::int32_t>(core::RoundHalfEvenToInt64(v)); }

// A date whose year is 0 counts as not filled in.
bool HoldsDate(master::Type_Kmen_obj& e, const char* key) {
  const core::TYPDATUM d = e.ItemDate(key, true);
  return d.ROK != 0;
}

// The local type gives LayerState a type argument that no other code can name. The chooser thus
// belongs to the current application context and may be empty, which page 1 tests before calling
// it.
TP104DepartmentChooser& Chooser() {
  struct TState : TP104DepartmentChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Each page job is built on a reference to this view, so the view may be replaced or reset only
// when no job uses it any more.
struct TPmpUnitState {
  std::unique_ptr<PMPTTableIndexFilter> view;
  TReportCompanyParams params;
};
TPmpUnitState& SPMPUnit() { return base::CurrentAppContext().LayerState<TPmpUnitState>(); }

// The kind is an internal number, not the printed page number: kind 8 prints as page 2B, kind 5 as
// page 4 and kind 7 as page 5. Kind 6, the P1C-01 page, falls to the default.
const char* PageTitle(int kind) {
  switch (kind) {
    case 1: return "Čtvrtletní výkaz P1-04 - 1. strana";
    case 2: return "Čtvrtletní výkaz P1-04 - 2. strana";
    case 8: return "Čtvrtletní výkaz P1-04 - 2B. strana";
    case 3: return "Čtvrtletní výkaz P1-04 - 3. strana";
    case 5: return "Čtvrtletní výkaz P1-04 - 4. strana";
    case 7: return "P1-04 - 5. strana";
    default: return "Čtvrtletní výkaz P1C-01 - 1. strana";
  }
}

// Kinds that share a name group (2 with 8, 3 with 5) declare the same columns. The default kind
// declares a grid of 14 rows by 16 columns, 224 cells.
void DeclareColumns(PMPTKovraSes& job, int kind) {
  std::vector<std::string> names;
  const auto add = [&names](int group) {
    for (std::string& n : P104FieldNames(group)) names.push_back(std::move(n));
  };
  switch (kind) {
    case 1: add(5); break;
    case 2:
    case 8: add(1); break;
    case 3:
    case 5: add(3); break;
    case 7: add(2), add(6), add(7); break;
    default:
      for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 16; ++c) names.push_back(P104CellName(r, c));
      break;
  }
  for (const std::string& n : names) job.AddColumn(n, 0);
}

void SetCompanyParameters(PMPTKovraSes& job) {
  params::TParam& p = params::CompanyParams();
  const TP104RunState& s = P104State();
  // The quarter number comes from its last month: 9 / 3 gives 3. Kinds 2 and 8 don't come through
  // here and use parameter 0 for the year instead.
  job.SetParameter(0, std::to_string(s.quarter_end / 3));
  job.SetParameter(1, CompanyParameterText("P001"));
  job.SetParameter(2, CompanyParameterText("P012"));
  job.SetParameter(3, CompanyParameterText("P013"));
  job.SetParameter(4, core::TrimSpaces(p.GetStreet()));
  job.SetParameter(5, p.GetHouseNumberPair());
  job.SetParameter(6, CompanyParameterText("P002"));
  job.SetParameter(7, std::to_string(s.year));
}

// A fresh view of the filtered employees in sort order 2; null after the
// message when nobody passes the filter.
std::unique_ptr<PMPTTableIndexFilter> LoadView(int last_month) {
  auto view = std::make_unique<PMPTTableIndexFilter>();
  // PMPIncludeEmployee reads the selection mode and the departments from the run state, so both
  // must be set before this load. The upper month is kept at 1 or more.
  view->NaplnData_Kmen_MzlPol(PMPIncludeEmployee, {}, 1, std::max(last_month, 1), 1, false, false, false, false);
  if (!view->EOLKmen || view->EOLKmen->CountOf(view->AktIndexOL) == 0) {
    (void)core::InformOk("Info", "Sestava ukončena, pro sestavu nejsou data.");
    return nullptr;
  }
  view->EOLKmen->SortByIndex(2, view->AktIndexOL, false);
  return view;
}

// Takes the job over and gives it back only if it rendered at least one page; otherwise the job is
// destroyed here and the caller gets null. The output pointer is merely inspected.
std::unique_ptr<PMPTKovraSes> Rendered(std::unique_ptr<PMPTKovraSes> job) {
  reportengine::TSestVystup* output = job->Execute(true);
  if (output == nullptr || output->PageCount() == 0) return nullptr;
  // A job rendered without a window loads its form picture only when it is
  // shown; the joined preview takes each page's picture from its output.
  job->Report().PrepareBackground();
  return job;
}

void ShowCorrections(const std::vector<std::string>& lines) {
  core::TExtInfotext text;
  text.AddLine("Pozor v sestavě budou automaticky upravené kategorie..doporučujeme u těchto zaměstnanců opravit "
               "údaj 6d-JKP.",
               core::kLineHeading);
  text.AddLine("", core::kLineError);
  for (const std::string& l : lines) text.AddLine(l, core::kLineError);
  (void)core::ProtocolViewer().ShowProtocol(text, core::TProtocolWindowSettings{});
}

}  // namespace

TP104RunState& P104State() {
  struct TState : TP104RunState {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The previous chooser is handed back, so a caller can put it back later.
TP104DepartmentChooser SetP104DepartmentChooser(TP104DepartmentChooser chooser) {
  return std::exchange(Chooser(), std::move(chooser));
}

bool PMPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  const TP104RunState& s = P104State();
  // The statement's names are tried first and ignore the row, because the totals are one set for
  // the whole run. A hit is delivered as text with value 0; other keys go on to the base view.
  if (P104ValueText(s.totals, s.page_kind, key, text)) {
    value = 0;
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

std::vector<std::string> PMPTTableIndexFilter::CollectStatement(int index) {
  TP104RunState& s = P104State();
  TP104Collector collector(s.quarter_end, s.year);
  if (EOLKmen) {
    const int count = EOLKmen->CountOf(index);
    // One buffer serves all employees. Its slots are all rewritten for each of them, so no month
    // carries over from the previous one. Month m sits in slot m - 1; with quarter end 6 the slots
    // are 0 to 5.
    std::vector<TP104Month> months(static_cast<std::size_t>(s.quarter_end));
    for (int i = 0; i < count; ++i) {
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, index);
      if (e == nullptr) continue;
      for (int m = 1; m <= s.quarter_end; ++m) months[static_cast<std::size_t>(m - 1)] = P104MonthFacts(*e, m);
      collector.AddEmployee(P104EmployeeFacts(*e), months);
    }
  }
  // The totals are taken after Finalise, and this assignment replaces the earlier ones as a whole.
  // Without a loaded list the result is that of a collection with no employees.
  collector.Finalise();
  s.totals = collector.Totals();
  return collector.Messages();
}

PMPTKovraSes::PMPTKovraSes(printtemplates::TLayoutBuilder builder, PMPTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false) {}

TP104Employee P104EmployeeFacts(master::Type_Kmen_obj& e) {
  TP104Employee f;
  f.sources.hjz = e.ItemBoolByCode(1910, 0);
  f.sources.esf = e.ItemBoolByCode(1912, 0);
  f.sources.npo = e.ItemBoolByCode(1913, 0);
  f.sources.esfx = e.ItemBoolByCode(1914, 0);
  f.sources.dc = e.ItemBoolByCode(1915, 0);
  f.sources.fo = e.ItemBoolByCode(1916, 0);
  f.sources.oz = e.ItemBoolByCode(1917, 0);
  f.message_prefix = "Os.číslo " + core::TrimSpaces(e.ItemText("Y1a")) + " " + e.FullName(false) + " ";
  f.y4f = e.ItemInteger("Y4f");
  f.y59a = e.ItemInteger("Y59a");
  f.y1c = e.ItemInteger("Y1c");
  f.y2e = e.ItemInteger("Y2e");
  f.y4a = e.ItemInteger("Y4a");
  f.y4b = e.ItemInteger("Y4b");
  f.y12b = e.ItemInteger("Y12b");
  f.y10d = e.ItemInteger("Y10d");
  f.y6g = e.ItemText("Y6g");
  // Y13c to Y17c go to slots 0 to 4.
  for (int k = 13; k <= 17; ++k)
    f.standing[static_cast<std::size_t>(k - 13)] = e.ItemInteger("Y" + std::to_string(k) + "c");
  f.y26_date = HoldsDate(e, "Y26f") || HoldsDate(e, "Y26h");
  core::TYPDATUM end;
  // Without an end date the three end fields keep the defaults of TP104Employee.
  if (e.EndDate(true, end)) {
    f.end_day = end.DEN;
    f.end_month = end.MES;
    f.end_year = end.ROK;
  }
  return f;
}

// Category and activity codes are rounded to whole numbers, while states, hours and sick days keep
// their fractions.
TP104Month P104MonthFacts(master::Type_Kmen_obj& e, int m) {
  TP104Month f;
  f.jkp = SPMPWhole(KD(e, m, "KD_JKP"));
  f.work_state = PD(e, m, "pd_PracStav");
  f.kind = SPMPWhole(KD(e, m, "KD_DruhCinnosti"));
  f.special = SPMPWhole(KD(e, m, "KD_SpecCinnosti"));
  f.converted = PD(e, m, "pd_PrepStav");
  f.registered = PD(e, m, "pd_EvidStav");
  f.concurrent = KD(e, m, "KD_Soubeh");
  f.hours_actual = H(e, m, "h_SkutUvazVMes");
  f.hours_statutory = H(e, m, "h_ZakonUvazVMes");
  f.paid_sick_days = KD(e, m, "KD_DnyPlacenPN");
  f.sick_days = KD(e, m, "KD_Nemoc");
  f.unpaid_sick_days = KD(e, m, "KD_NeplNemoc");
  // The wage item number is itself the index, so slot 0 is not written here and the array must
  // reach index kP104WageItems.
  for (int n = 1; n <= kP104WageItems; ++n) f.w[static_cast<std::size_t>(n)] =
      payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0);
  return f;
}

bool PMPIncludeEmployee(master::Type_Kmen_obj& e) {
  if (e.CancelFlag() == 1 || e.MPPNM() == 0) return false;
  const TP104RunState& s = P104State();
  // Departments matter in mode 1 alone. An empty list in that mode lets nobody through.
  if (s.selection_mode == 1) {
    const std::int32_t d = e.ItemInteger("Y1b");
    return std::find(s.departments.begin(), s.departments.end(), d) != s.departments.end();
  }
  return true;
}

std::string SelectedDepartmentsText() {
  const TP104RunState& s = P104State();
  if (s.selection_mode != 1) return {};
  std::string text = "Útvar : ";
  for (std::size_t i = 0; i < s.departments.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(s.departments[i]);
  }
  return text;
}

std::unique_ptr<PMPTKovraSes> RunP104Page1(int& processed_month) {
  TP104RunState& s = P104State();
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Without start parameters the run uses mode 0, which takes all departments.
  s.selection_mode = start ? start->GetActionParameter() : 0;
  if (!WageSheetFileExists()) return nullptr;
  SPMPUnit().params.Ensure();
  s.page_kind = 1;
  params::TParam& p = params::CompanyParams();
  s.year = p.GetYear();
  processed_month = p.GetMonth();
  s.quarter_end = P104QuarterEnd(processed_month);
  if (s.quarter_end == 0) {
    (void)core::InformOk("Info", "Sestava se vytváří po skončení alespoň 1. čtvrtletí");
    return nullptr;
  }
  // The run state outlives a run, so the title and departments of the previous one are cleared
  // even when no choice follows.
  s.title.clear();
  s.departments.clear();
  if (s.selection_mode == 1) {
    std::vector<std::int32_t> chosen;
    // A chooser that isn't installed counts as a cancelled choice. A confirmed choice with no
    // departments gets its own message below.
    if (!Chooser() || !Chooser()(chosen)) {
      (void)core::InformOk("Info", "Sestava ukončena.");
      return nullptr;
    }
    if (chosen.empty()) {
      (void)core::InformOk("Info", "Sestava ukončena, pro sestavu nebyla vybrána data.");
      return nullptr;
    }
    s.departments = std::move(chosen);
    s.title = SelectedDepartmentsText();
  }
  SPMPUnit().view = LoadView(s.quarter_end);
  if (!SPMPUnit().view) return nullptr;
  PMPTTableIndexFilter& view = *SPMPUnit().view;
  auto job = std::make_unique<PMPTKovraSes>(BuildP104Layout, view);
  job->BeginProgress(PageTitle(1), 800);
  s.totals = TP104Totals{};
  // Collection has to come before rendering, because the column values are looked up in the totals
  // it stores.
  const std::vector<std::string> corrections = view.CollectStatement(view.AktIndexOL);
  if (!corrections.empty()) ShowCorrections(corrections);
  // One form page whatever the number of employees: the figures are totals.
  job->SetRecordCount(1);
  DeclareColumns(*job, 1);
  job->ProgressInitialized();
  job->BuildLayout();
  SetCompanyParameters(*job);
  job->PublishColumnNames();
  return Rendered(std::move(job));
}

// Takes year, quarter end, totals and view as page 1 left them, and gives null when there is no
// view. The page kind is set before the job is built and rendered, since value lookup depends on
// it.
std::unique_ptr<PMPTKovraSes> RunP104Page(int page_kind) {
  TP104RunState& s = P104State();
  SPMPUnit().params.Ensure();
  s.page_kind = page_kind;
  if (!SPMPUnit().view) return nullptr;
  auto job = std::make_unique<PMPTKovraSes>(BuildP104Layout, *SPMPUnit().view);
  job->BeginProgress(PageTitle(page_kind), 600);
  job->SetRecordCount(1);
  DeclareColumns(*job, page_kind);
  if (page_kind == 2 || page_kind == 8) job->SetParameter(0, std::to_string(s.year));
  job->ProgressInitialized();
  job->BuildLayout();
  if (page_kind == 6) SetCompanyParameters(*job);
  job->PublishColumnNames();
  return Rendered(std::move(job));
}

void RunP104Statement() {
  if (!WageSheetFileExists()) return;
  std::vector<std::unique_ptr<PMPTKovraSes>> pages;
  // A page that throws is reported and left out, and the next pages still run. A null job is
  // skipped silently.
  const auto guarded = [&pages](const std::function<std::unique_ptr<PMPTKovraSes>()>& page) {
    try {
      if (auto job = page()) pages.push_back(std::move(job));
    } catch (const std::exception& e) {
      core::ShowReportStartError(e.what());
    }
  };
  int month = 0;
  guarded([&month] { return RunP104Page1(month); });
  if (!pages.empty()) {
    // The kinds are listed in printed order: 2, 2B, 3, 4 and 5.
    for (int kind : {2, 8, 3, 5, 7}) guarded([kind] { return RunP104Page(kind); });
    // This tests the processed month itself, not the quarter end, so no other month adds the
    // P1C-01 page.
    if (month == 9) guarded([] { return RunP104Page(6); });
    std::vector<printtemplates::TExtKovraSes*> rendered;
    // The preview gets bare pointers; the jobs stay owned by pages until it returns.
    for (auto& p : pages) rendered.push_back(p.get());
    (void)ShowReportsAsOne(rendered);
  }
  // Jobs go before the view they refer to.
  pages.clear();
  FreeP104Statement();
}

// The run state with its totals is left in place; only the view and the parameters are released.
void FreeP104Statement() {
  TPmpUnitState& unit = SPMPUnit();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
