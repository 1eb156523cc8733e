#include "reports/personnelpay/u_P_MVyv.h"

#include <cstdlib>
#include <vector>
#include <string>

#include "core/app/program_settings.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"
#include "params/users/installation_switches.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectList.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/history/SalaryHistory.h"
#include "reportengine/output/SestVystup.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelpay {

namespace {

constexpr const char* kCurrent = "aktuální";

std::string UPMVyvText(records::Type_Data_obj& d, std::string_view key) {
  std::string text;
  double value = 0;
  (void)d.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

int Period(TPayPeriod p) { return p.year * 12 + p.month; }

// The history records in range, each with whether it is the current one.
template <class Visit>
void ForEachRecordInRange(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from, TPayPeriod to,
                          Visit visit) {
  if (!view.EOLKmen) return;
  core::TExtObjectList* rows = view.EOLKmen->GetIndexList(index_list);
  if (rows == nullptr) return;
  for (int r = 0; r < rows->Count(); ++r) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(rows->Items(r));
    if (e == nullptr) continue;
    auto* history = dynamic_cast<payrolldata::TExtObjectListMZVHist*>(e->SalaryHistory());
    if (history == nullptr) continue;
    for (int i = 0; i < history->Count(); ++i) {
      payrolldata::Type_MZVHist_obj* h = history->EntryAt(i);
      if (h == nullptr) continue;
      const core::TYPDATUM date = h->ItemDate("PFZmD", true);
      if (!InPayDevelopmentRange(date.MES, date.ROK, from, to)) continue;
      visit(*e, *h, i == history->Count() - 1);
    }
  }
}

std::string DepartmentName(tableview::TExtTableIndexFilter& view, std::int32_t department) {
  if (!view.EOLNazUt) return {};
  const payrolldata::Type_NazUt_obj* d = view.EOLNazUt->FindByNumber(department);
  return d ? d->GetName() : std::string();
}

TJobRun<TMzVyvojKovraSes> g_run;

TPayDevelopmentSheetChooser& SheetChooser() {
  struct TState : TPayDevelopmentSheetChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

// The companies are the installation's list "PayDevelopmentSheet" of
// [ClientLists] in DISTRIB.INI, a setting, never code.
bool IsPayDevelopmentSheetCompany(const std::string& company_id) {
  const std::string id = core::TrimSpaces(company_id);
  return !id.empty() && params::IsPayDevelopmentSheetClient(id);
}

TPayDevelopmentSheetChooser SetPayDevelopmentSheetChooser(TPayDevelopmentSheetChooser chooser) {
  TPayDevelopmentSheetChooser old = std::move(SheetChooser());
  SheetChooser() = std::move(chooser);
  return old;
}

bool ExportPayDevelopmentSheet(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from,
                               TPayPeriod to) {
  std::string path;
  try {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    if (SheetChooser()) path = SheetChooser()(sp ? sp->GetSuiteDataDir() : std::string(), "PlatovyFunkcniVyvoj");
  } catch (const std::exception&) {
    (void)core::InformOk("Info", "Došlo k neočekáváné chybě - další akci rušíme");
    return false;
  }
  if (path.empty()) {
    (void)core::InformOk("Info", "Akce byla přerušena");
    return false;
  }
  try {
    const std::string sheet = PayDevelopmentSheet(view, index_list, from, to);
    std::string error;
    if (platform::write_file_atomically(path, std::vector<std::uint8_t>(sheet.begin(), sheet.end()), &error))
      return true;
  } catch (const std::exception&) {
  }
  (void)core::InformOk("Info", "Došlo k neočekáváné chybě při tvorbě XLS");
  return false;
}

std::unique_ptr<TMzVyvojKovraSes> TMzVyvojKovraSes::Create(printtemplates::TLayoutBuilder builder) {
  auto view = std::make_unique<tableview::TExtTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view->EOLKmen->Load([](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && AcceptPayDevelopmentEmployee(*e);
  });
  return std::unique_ptr<TMzVyvojKovraSes>(new TMzVyvojKovraSes(std::move(builder), view.release(), true));
}

void TMzVyvojKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* table = RowTable();
  tableview::TExtTableIndexFilter* view = GetFilter();
  if (table == nullptr || view == nullptr) return;
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, count);
  for (const TPayDevelopmentRow& row : PayDevelopmentRows(*view, list, from_, to_)) {
    table->NewItem();
    for (const std::string& cell : row) table->AddCell(cell);
    table->CommitItem();
  }
  SubProgressStep(std::to_string(count) + " / " + std::to_string(count), count);
  EndSubProgress();
}

void RunPayDevelopment() {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = TMzVyvojKovraSes::Create(BuildPayDevelopmentLayout);
  tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
  params::TParam& company = params::CompanyParams();
  const bool sheet = IsPayDevelopmentSheetCompany(company.GetCompanyId()) &&
                     core::InformYesNo("Tabulku?", "Chcete vytvořit raději excel tabulku místo sestavy?", false) ==
                         core::mrYes;
  auto [from, to] = PayDevelopmentRange(company.GetYear());
  const core::TYPDATUM today = core::TodayDate();
  // The one choice of all records or a period the personnel reports share.
  core::TYPOBDOBI first = core::MakePeriod(from.month, from.year), last = core::MakePeriod(to.month, to.year);
  if (!personnelcourses::ChooseAllOrPeriod(first, last, core::MakePeriod(today.MES, today.ROK))) return;
  from = {first.MES, first.ROK};
  to = {last.MES, last.ROK};
  view.AktIndexOL = -1;
  if (!SelectReportEmployees(view, "S08T")) return;
  g_run.params.Ensure();
  // An employee whose history cannot be read has no rows: the load stops
  // there and the employees after it have none either.
  (void)view.PrepareWageHistory(false, 3, view.AktIndexOL);
  view.EnsureAccountingCentres();
  if (sheet) {
    (void)ExportPayDevelopmentSheet(view, view.AktIndexOL, from, to);
    return;
  }
  PreparePayDevelopmentJob(*g_run.job, view.AktIndexOL, from, to);
  (void)g_run.job->Execute(false);
}

void PreparePayDevelopmentJob(TMzVyvojKovraSes& job, int list, TPayPeriod from, TPayPeriod to) {
  job.SetRange(from, to);
  job.BeginProgress("Platový/mzdový vývoj", 60);
  for (std::size_t c = 0; c < kPayDevelopmentColumns.size(); ++c) {
    const std::string name = kPayDevelopmentColumns[c];
    job.AddColumn(name, name == "PFMzd" || name == "PFOsO" || name == "_PriplHodn" ? 3 : 1);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(list);
  const bool wages = [] {
    const auto kind = static_cast<std::uint8_t>(std::atoi(CompanyParameterText("P004").c_str()));
    return kind == 0 || kind == 4;
  }();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, wages ? "Mzdový vývoj" : "Platový vývoj");
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void FreePayDevelopment() { g_run.Free(); }

std::pair<TPayPeriod, TPayPeriod> PayDevelopmentRange(int year) { return {{1, year - 20}, {12, year}}; }

bool InPayDevelopmentRange(int month, int year, TPayPeriod from, TPayPeriod to) {
  const int p = Period({month, year});
  return Period(from) <= p && p <= Period(to);
}

bool AcceptPayDevelopmentEmployee(master::Type_Kmen_obj& employee) { return employee.ItemByte("Y10d") != 20; }

std::vector<TPayDevelopmentRow> PayDevelopmentRows(tableview::TExtTableIndexFilter& view, int index_list,
                                                   TPayPeriod from, TPayPeriod to) {
  std::vector<TPayDevelopmentRow> rows;
  ForEachRecordInRange(view, index_list, from, to,
                       [&](master::Type_Kmen_obj& e, payrolldata::Type_MZVHist_obj& h, bool current) {
                         const std::int32_t number = e.ItemInteger("Y1a"), department = e.ItemInteger("Y1b");
                         const std::string name = DepartmentName(view, department);
                         std::string full_name;
                         double value = 0;
                         (void)e.GetItemByKey("JmenoTituly", full_name, value);
                         TPayDevelopmentRow main{core::TrimSpaces(full_name), std::to_string(number), std::to_string(department), name};
                         const char* items[] = {"PFMzS", "PFTSt", "PFTTr", "PFSPT", "PFMzd", "PFOsO", "PFSkU", "PFFun"};
                         for (int c = 0; c < 8; ++c) main[4 + c] = UPMVyvText(h, items[c]);
                         main[12] = current ? kCurrent : UPMVyvText(h, "PFZmD");
                         rows.push_back(main);
                         bool first = true;
                         for (int n = 1; n <= 5; ++n) {
                           if (h.ItemValue(payrolldata::HistAmountKeys[n]) == 0) continue;
                           TPayDevelopmentRow premium{"", std::to_string(number), std::to_string(department), name};
                           premium[13] = first ? "Příplatky:" : "";
                           premium[14] = UPMVyvText(h, payrolldata::HistAmountKeys[n]);
                           premium[15] = UPMVyvText(h, payrolldata::HistTextKeys[n]);
                           rows.push_back(premium);
                           first = false;
                         }
                       });
  return rows;
}

std::string PayDevelopmentSheet(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from,
                                TPayPeriod to) {
  std::string out;
  reportengine::WriteXlsHeader(out);
  // An empty text is a blank cell, not a label of no characters.
  const auto text = [&out](int column, int row, const std::string& utf8) {
    if (utf8.empty()) return reportengine::WriteXlsBlank(out, column, row);
    reportengine::WriteXlsText(out, column, row, core::FromUtf8(core::CodeTable::Windows1250, utf8));
  };
  int column = 0;
  for (const char* caption : {"OsČís", "Útvar", "Jméno", "DatZměny", "Úvazek", "Mzda", "OsOhod", "Třída", "Zařazení"})
    text(column++, 0, caption);
  int row = 1;
  ForEachRecordInRange(view, index_list, from, to,
                       [&](master::Type_Kmen_obj& e, payrolldata::Type_MZVHist_obj& h, bool current) {
                         reportengine::WriteXlsNumber(out, 0, row, e.ItemInteger("Y1a"));
                         reportengine::WriteXlsNumber(out, 1, row, e.ItemInteger("Y1b"));
                         std::string name;
                         double value = 0;
                         (void)e.GetItemByKey("JmenoTituly", name, value);
                         text(2, row, core::TrimSpaces(name));
                         text(3, row, current ? kCurrent : UPMVyvText(h, "PFZmD"));
                         int c = 4;
                         for (const char* key : {"PFSkU", "PFMzd", "PFOsO", "PFTTr", "PFFun"}) text(c++, row, UPMVyvText(h, key));
                         ++row;
                       });
  reportengine::WriteXlsEnd(out);
  return out;
}

}  // namespace pel::reports::personnelpay
