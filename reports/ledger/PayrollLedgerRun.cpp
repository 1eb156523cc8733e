// The run of "Mzdový list": the employees with a wage list, the choice,
// the ledger job and, for more than one ledger, the register job.

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/file_creation.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

TLedgerMonthAsker& AskerSlot() {
  struct TState : TLedgerMonthAsker {};
  return base::CurrentAppContext().LayerState<TState>();
}

TLedgerCostCentreChooser& CostCentreSlot() {
  struct TState : TLedgerCostCentreChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Frees what a run made, however it ends.
struct TLedgerRun {
  std::unique_ptr<MZLTTableIndexFilter> view = std::make_unique<MZLTTableIndexFilter>();
  TReportCompanyParams params;
  ~TLedgerRun() {
    SetPayrollLedgerView(nullptr);
    view.reset();
    params.Free();
  }
};

void DeclareLedgerColumns(printtemplates::TExtKovraSes& job, int rows) {
  for (const auto& [id, kind] :
       {std::pair{65007, 0}, {10998, 0}, {65016, 1}, {2992, 1}, {65012, 1}, {65004, 0}, {65008, 1},
        {65006, 1},          {65001, 1}, {65009, 1}, {65010, 1}, {65015, 1}, {65013, 1}, {65011, 1},
        {65005, 1},          {260, 1},   {65003, 1}, {65002, 1}, {65014, 1}, {65017, 1}, {65018, 1}})
    job.AddColumnById(id, kind);
  for (int r = 1; r <= rows; ++r) {
    for (int m = 1; m <= kLedgerTotal; ++m) job.AddColumnById(LedgerCellColumn(r, m), 0);
    job.AddColumnById(LedgerTitleColumn(r), 1);
  }
}

std::string Today() { return core::FormatShortDate(core::TodayDate()); }

}  // namespace

TLedgerMonthAsker SetLedgerMonthAsker(TLedgerMonthAsker asker) { return std::exchange(AskerSlot(), std::move(asker)); }

TLedgerCostCentreChooser SetLedgerCostCentreChooser(TLedgerCostCentreChooser chooser) {
  return std::exchange(CostCentreSlot(), std::move(chooser));
}

void LedgerMonthRange(bool all_employees, bool& refusal_shown, int& from, int& to) {
  params::TParam& p = params::CompanyParams();
  from = 1;
  to = p.GetMonth();
  if (p.IsStateOut()) {
    if (!p.IsParamP024Set()) {
      if (!refusal_shown) (void)core::InformOk("Nejsou sestavy", "Nebyly vytvořeny sestavy. Nelze zpracovávat poslední měsíc!");
      refusal_shown = true;
      --to;
    }
  } else {
    if (all_employees && !refusal_shown) {
      (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nelze zpracovávat poslední měsíc!");
      refusal_shown = true;
    }
    --to;
  }
}

void PreparePayrollLedgerJob(printtemplates::TExtKovraSes& job, MZLTTableIndexFilter& view, int mode) {
  view.LayoutVariant = 1;
  view.Recompute();
  SetPayrollLedgerView(&view);
  job.BeginProgress(mode == 4 ? "Loňský Mzdový list" : "Mzdový list", 2500);
  view.Register.clear();
  const int rows = view.RowCount(view.AktIndexOL);
  view.Register.reserve(static_cast<std::size_t>(std::max(rows, 0)));
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = view.RowEmployee(r, view.AktIndexOL);
    if (e == nullptr) continue;
    view.Register.push_back({core::TrimSpaces(e->ItemTextByCode(2992, 0)), view.DepartmentText(*e),
                             core::TrimSpaces(e->ItemTextByCode(2, 0)), static_cast<int>(view.Register.size()) + 1});
  }
  DeclareLedgerColumns(job, LedgerRowCount(view.Settings.book));
  job.ProgressInitialized();
  job.BuildLayout();
  // A page a ledger: the engine's last page (9,999 unless set) would end
  // the run of a larger company short of its last employees.
  reportengine::TSestava& report = job.Report();
  report.EndPage = std::max(report.EndPage, rows + 1);
  // Shown whole in the preview: the pages stay packed but for those shown.
  report.keep_pages_packed = true;
  const TLedgerSettings& s = view.Settings;
  const std::string year = std::to_string(s.year);
  job.SetParameter(0, "Organizace: " + CompanyParameterText("P001"));
  job.SetParameter(1, Today());
  job.SetParameter(2, "Útvar:");
  job.SetParameter(3, mode == 3 ? "Mzdový list za vybrané období " + std::to_string(s.from_month) + "-" +
                                      std::to_string(s.to_month) + "/" + year
                                : "Mzdový list za rok " + year);
  job.SetParameter(4, mode == 4 ? " " : "Vyživované děti:");
  job.SetParameter(5, "Celkem:");
  for (int m = 1; m <= 12; ++m) job.SetParameter(5 + m, std::to_string(m));
  job.SetParameter(18, "Místo narození:");
  job.AllowSaveToEmployeeDocuments(true);
  job.PublishColumnNames();
}

void PrepareLedgerRegisterJob(printtemplates::TExtKovraSes& job, MZLTTableIndexFilter& view) {
  view.LayoutVariant = 2;
  SetPayrollLedgerView(&view);
  for (int id : {63001, 63004, 63003, 63002}) job.AddColumnById(id, 1);
  job.BeginProgress("Seznam mzdových listů", 2500);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, "Organizace: " + CompanyParameterText("P001"));
  job.SetParameter(1, Today());
  job.SetParameter(2, "Seznam mzdových listů za rok " + std::to_string(view.Settings.year));
  job.PublishColumnNames();
  job.AllowSaveToEmployeeDocuments(false);
}

void PrintLedgersAndRegister(MZLTTableIndexFilter& view, int mode) {
  {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(WritePayrollLedgerLayout, view);
    PreparePayrollLedgerJob(*job, view, mode);
    (void)job->Execute(false);
  }
  if (view.Register.size() > 1) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(WritePayrollLedgerLayout, view);
    PrepareLedgerRegisterJob(*job, view);
    (void)job->Execute(false);
  }
}

bool FindLedgerEmployees(MZLTTableIndexFilter& view, const tableview::TEmployeeFilter& filter, int last_month,
                         std::vector<TPayslipBlockRow>& rows, tableview::TEmployeeChoiceRows* offer) {
  rows.clear();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (view.FillsFromSharedMaster() || sp == nullptr || !core::list_file_exists(sp->GetWageListFilePath(false)))
    return false;
  // Nobody is kept: each record goes as soon as the look is through, before
  // his sheets would be read.
  const auto look = [&](master::Type_Kmen_obj& e) {
    if (filter && !filter(e)) return false;
    rows.push_back({static_cast<std::int32_t>(e.FPos()), e.EmployeeId()});
    if (offer) offer->Add(e);
    return false;
  };
  view.LoadEmployeeRangeFromFiles(look, {}, 1, last_month, 2, false, false, false, false, 0, -1);
  view.ReleaseWageSheets(-1);
  view.EOLKmen.reset();
  return true;
}

void LoadLedgerCompanySettings(MZLTTableIndexFilter& view, int mode) {
  params::TParam& p = params::CompanyParams();
  TLedgerSettings& s = view.Settings;
  s.year = p.GetYear();
  s.p004 = p.ItemValue("P004") != 0;
  s.variant = p.GetCustomVariantCode();
  s.p124 = p.GetParamP124();
  s.cafeterie = s.variant == 38 && mode != 2;
  const auto& ids = LedgerVoucherCompanyIds();
  s.voucher = std::find(ids.begin(), ids.end(), core::TrimSpaces(p.GetCompanyId())) != ids.end();
  view.DepartmentNames = p.ItemValue("P325") != 0;
  if (view.DepartmentNames && !view.EOLNazUt) {
    view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
    (void)view.EOLNazUt->Load({});
  }
  view.EnsureLevyLists(1);
  view.Notice = [](const std::string& caption, const std::string& text) { (void)core::InformOk(caption, text); };
}

namespace {

// The ledgers of the view's current index list and, for more than one,
// their register (the refusal of the last month shown once per run).
void PrintLedgers(TLedgerRun& run, int mode, bool all_employees, bool& refusal_shown) {
  run.params.Ensure();
  MZLTTableIndexFilter& view = *run.view;
  TLedgerSettings& s = view.Settings;
  LedgerMonthRange(all_employees, refusal_shown, s.from_month, s.to_month);
  if (mode == 3 && s.from_month < s.to_month && AskerSlot()) {
    int from = s.from_month, to = s.to_month;
    if (!AskerSlot()(s.to_month, from, to)) return;
    s.from_month = std::clamp(from, 1, s.to_month);
    s.to_month = std::clamp(to, s.from_month, s.to_month);
  }
  LoadLedgerCompanySettings(view, mode);
  PrintLedgersAndRegister(view, mode);
}

// The employees of the chosen cost centres as the view's current index
// list, in the order of sort function 7, for the time of one print.
class TCostCentreEmployees {
 public:
  TCostCentreEmployees(MZLTTableIndexFilter& view, const std::vector<std::int32_t>& centres) : view_(view) {
    const std::set<std::int32_t> chosen(centres.begin(), centres.end());
    const int list = view.EOLKmen->CreateFilteredIndexListOf(
        [&chosen](core::TObject* item, int) {
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e != nullptr && chosen.contains(e->ItemIntegerByCodeFirst(1));
        },
        -1);
    view.EOLKmen->SortByIndex(7, list, false);
    view.AktIndexOL = list;
  }
  ~TCostCentreEmployees() {
    view_.EOLKmen->FreeLastIndexList();
    view_.AktIndexOL = -1;
  }
  TCostCentreEmployees(const TCostCentreEmployees&) = delete;
  TCostCentreEmployees& operator=(const TCostCentreEmployees&) = delete;

 private:
  MZLTTableIndexFilter& view_;
};

// Links the employees to their personnel records, read from the whole
// file by employee ID; the ledger only reads them. Without the file there
// is nothing to link (and nothing to make).
void LinkPersonalRecords(MZLTTableIndexFilter& view) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr || !core::list_file_exists(sp->GetPersonnelMasterPathByKind(view.PersonalDataKind()))) return;
  (void)view.LoadPersonalData(false, true, -1);
}

}  // namespace

void RunPayrollLedger(std::int32_t employee_id) {
  TLedgerRun run;
  try {
    run.params.Ensure();
    params::TParam& p = params::CompanyParams();
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    int mode = sp ? sp->GetActionParameter() : 0;
    // One employee's ledger is never one of chosen cost centres.
    if (employee_id >= 0 && mode != 3) mode = 1;
    if (mode != 1 && mode != 2 && mode != 3) return;
    if (mode == 2 && !CostCentreSlot()) return;

    MZLTTableIndexFilter& view = *run.view;
    const int last_month = std::max<int>(1, p.GetMonth());
    const tableview::TEmployeeFilter with_sheets = [employee_id](master::Type_Kmen_obj& e) {
      return e.MPPNM() != 0 && (employee_id < 0 || e.EmployeeId() == employee_id);
    };
    // The ledgers go a block of employees at a time, the selection list
    // offered the employees by the items it shows alone, so that a run
    // holds one block's master records however large the company; the cost
    // centres' table shows the employees whole, and so does a selection
    // list whose items are not known.
    const TEmployeeChoice choice{"S1T", 0, 0, "Y1a"};
    const bool choosing = mode != 2 && employee_id < 0;
    const std::vector<std::string> keys = choosing ? EmployeeChoiceKeys(choice) : std::vector<std::string>{};
    if (mode != 2 && (!choosing || !keys.empty())) {
      auto offer = choosing ? std::make_unique<tableview::TEmployeeChoiceRows>(keys) : nullptr;
      std::vector<TPayslipBlockRow> rows;
      if (FindLedgerEmployees(view, with_sheets, last_month, rows, offer.get())) {
        if (rows.empty()) return;
        if (offer && rows.size() > 1) {
          int chosen = -1;
          if (!KeepChosenRows(view, rows, std::move(offer), [&] { return ChooseEmployees(view, choice, chosen); }) ||
              rows.empty()) {
            core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
            return;
          }
        }
        const base::TParamSpust_obj* start = base::StartParamsOrNull();
        view.PersonalDataInBlocks = start != nullptr && core::list_file_exists(start->GetPersonnelMasterPathByKind(
                                                            view.PersonalDataKind()));
        view.ReadRowsInBlocks(std::move(rows), kLedgerBlock, last_month);
        view.AktIndexOL = -1;
        bool refusal_shown = false;
        PrintLedgers(run, mode, employee_id < 0, refusal_shown);
        return;
      }
    }
    // The ledgers go employee by employee: each one's wage sheets are read
    // as his ledger is worked out and freed with the next one's, so that a
    // run holds one employee's sheets however large the company.
    view.NaplnData_Kmen_SheetsOnDemand(with_sheets, {}, 1, last_month, 2, false, false, false);
    if (!view.EOLKmen || view.EOLKmen->Count() == 0) return;
    // The rows read the wage lists by item number: every place is kept.
    for (int i = 0; i < view.EOLKmen->Count(); ++i)
      if (auto* e = view.EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
    LinkPersonalRecords(view);
    view.AktIndexOL = -1;
    bool refusal_shown = false;

    if (mode == 2) {
      // The table stays open: each confirmation prints the ledgers of the
      // cost centres marked then.
      CostCentreSlot()(view, [&run, &view, &refusal_shown](const std::vector<std::int32_t>& centres) {
        if (centres.empty()) {
          core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
          return;
        }
        try {
          TCostCentreEmployees employees(view, centres);
          PrintLedgers(run, 2, true, refusal_shown);
        } catch (const std::exception& e) {
          core::ShowReportStartError(e.what());
        }
      });
      return;
    }

    if (view.EOLKmen->Count() > 1) {
      int chosen = -1;
      if (!ChooseEmployees(view, {"S1T", 0, 0, "Y1a"}, chosen) || view.RowCount(chosen) == 0) {
        core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
        return;
      }
      view.AktIndexOL = chosen;
    }
    PrintLedgers(run, mode, employee_id < 0, refusal_shown);
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
}

}  // namespace pel::reports
