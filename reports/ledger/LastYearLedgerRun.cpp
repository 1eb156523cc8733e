// The run of last year's "Mzdový list" (report 214): for its time the
// program's period is last December in state OUT, so the view, the wage
// lists and the company parameters read last year's files; afterwards the
// program's own objects are back, however the run ended.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/file_creation.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

constexpr const char* kNotCreated = "loňský mzdový list nebude vytvořen.";

// Holds last December as the program's period and puts the program's own
// start parameters, company parameters and shared-master flags back when
// it goes: the current year's shared data must not stand in for last
// year's, and nothing of last year may outlive the run.
class TLastDecember {
 public:
  TLastDecember() {
    if (base::TGlobal* g = base::Global()) {
      use_shared_ = g->UseVirtualMaster;
      shared_loaded_ = g->VirtualMasterLoaded;
      g->UseVirtualMaster = false;
      g->VirtualMasterLoaded = false;
    }
    own_params_ = params::SetCompanyParams(nullptr);
  }
  ~TLastDecember() {
    (void)params::SetCompanyParams(std::move(own_params_));
    if (own_start_) (void)base::SetStartParams(std::move(own_start_));
    if (base::TGlobal* g = base::Global()) {
      g->UseVirtualMaster = use_shared_;
      g->VirtualMasterLoaded = shared_loaded_;
    }
  }
  TLastDecember(const TLastDecember&) = delete;
  TLastDecember& operator=(const TLastDecember&) = delete;

  // Last year's start parameters at month 12, OUT, made current.
  void Switch() {
    const base::TParamSpust_obj& own = base::StartParams();
    auto last = base::TParamSpust_obj::CreateForCompanyAndYear(
        own.GetProgramRoot(), own.GetDataRoot(), own.GetCompanyNumber(), static_cast<std::uint16_t>(own.GetYear() - 1));
    last->SetPeriod(12, 2);
    own_start_ = base::SetStartParams(std::move(last));
  }

 private:
  std::unique_ptr<base::TParamSpust_obj> own_start_;
  std::unique_ptr<params::TParam> own_params_;
  bool use_shared_ = false;
  bool shared_loaded_ = false;
};

bool Missing(const std::string& path) { return !core::list_file_exists(path); }

void Refuse(const std::string& what) { (void)core::InformOk("Info", what + "\r" + kNotCreated); }

// Fills a new view with last year's employees that have a wage list, their
// wage lists of the year, personnel records and department names.
std::unique_ptr<MZLTTableIndexFilter> NewLastYearView() {
  auto view = std::make_unique<MZLTTableIndexFilter>();
  view->Settings.book = TLedgerBook::LastYear;
  // Each employee's sheets are read as his ledger is worked out (see
  // RunPayrollLedger), from the file of the period held now.
  view->NaplnData_Kmen_SheetsOnDemand([](master::Type_Kmen_obj& e) { return e.MPPNM() != 0; }, {}, 1, 12, 2, false,
                                      false, false);
  if (view->EOLKmen)
    for (int i = 0; i < view->EOLKmen->Count(); ++i)
      if (auto* e = view->EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
  const base::TParamSpust_obj& sp = base::StartParams();
  if (view->EOLKmen && core::list_file_exists(sp.GetPersonnelMasterPathByKind(view->PersonalDataKind())))
    (void)view->LoadPersonalData(false, true, -1);
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  return view;
}

// The ledgers of the view's current index list and, for more than one,
// their register.
void PrintLastYearLedgers(MZLTTableIndexFilter& view, int mode) {
  TLedgerSettings& s = view.Settings;
  s.book = TLedgerBook::LastYear;
  if (mode == 4) {
    s.from_month = 1;
    s.to_month = 12;
  } else {
    bool refusal_shown = false;
    LedgerMonthRange(true, refusal_shown, s.from_month, s.to_month);
  }
  LoadLedgerCompanySettings(view, mode);
  PrintLedgersAndRegister(view, mode);
  SetPayrollLedgerView(nullptr);
  view.ResetAliases();
}

// The chosen employees as the view's current index list for one print,
// the previous one current again afterwards.
class TChosenList {
 public:
  TChosenList(MZLTTableIndexFilter& view, int list) : view_(view), previous_(view.AktIndexOL) {
    view.AktIndexOL = list;
  }
  ~TChosenList() {
    view_.EOLKmen->FreeLastIndexList();
    view_.AktIndexOL = previous_;
  }
  TChosenList(const TChosenList&) = delete;
  TChosenList& operator=(const TChosenList&) = delete;

 private:
  MZLTTableIndexFilter& view_;
  int previous_;
};

}  // namespace

void RunLastYearLedger(std::unique_ptr<MZLTTableIndexFilter>& cell, master::Type_Kmen_obj* employee) {
  if (employee != nullptr && employee->PosMzlMinRok() == 0) {
    (void)core::InformOk("Info", "Zaměstnanec " + employee->FullNameWithTitles(false) +
                                     " nemá žádný odkaz do souboru loňských mzdových listů.\r"
                                     "Jeho loňský mzdový list nebude vytvořen..");
    return;
  }
  const int mode = employee != nullptr ? 4 : 1;
  const std::int32_t employee_id = employee != nullptr ? employee->EmployeeId() : -1;
  TLastDecember december;
  // The selection run's view lives for this call only; the single
  // employee's stays with the caller.
  struct TDropView {
    std::unique_ptr<MZLTTableIndexFilter>& cell;
    bool drop;
    ~TDropView() {
      if (drop) {
        SetPayrollLedgerView(nullptr);
        cell.reset();
      }
    }
  } drop_view{cell, mode == 1};
  try {
    december.Switch();
    const base::TParamSpust_obj& sp = base::StartParams();
    if (Missing(sp.GetParamFilePath())) {
      Refuse("V loňském roce v prosinci OUT není k dispozici soubor parametrů.");
      return;
    }
    (void)params::SetCompanyParams(params::TParam::Create(sp.GetParamFilePath()));
    if (!cell) {
      if (mode == 4 && Missing(sp.GetMasterFilePath())) {
        Refuse("V loňském roce v prosinci OUT nejsou k dispozici kmenové údaje - neexistuje soubor.");
        return;
      }
      if (Missing(sp.GetWageListFilePath(false))) {
        Refuse("V loňském roce v prosinci OUT nejsou k dispozici dostupné podklady pro mzdové listy - neexistuje "
               "soubor.");
        return;
      }
      cell = NewLastYearView();
    }
    MZLTTableIndexFilter& view = *cell;
    if (!view.EOLKmen) view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    view.Settings.book = TLedgerBook::LastYear;

    if (mode == 4) {
      const int list = view.EOLKmen->CreateFilteredIndexList([employee_id](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && e->EmployeeId() == employee_id;
      });
      TChosenList chosen(view, list);
      PrintLastYearLedgers(view, mode);
      return;
    }

    int list = -1;
    bool taken = false;
    try {
      taken = ChooseEmployees(view, {"S1T", 14, 1, "Y1a"}, list);
    } catch (const std::exception& e) {
      core::ShowReportStartError(e.what());
      return;
    }
    if (!taken) {
      core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
      return;
    }
    TChosenList chosen(view, list);
    if (view.RowCount(list) == 0) {
      core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
      return;
    }
    PrintLastYearLedgers(view, mode);
  } catch (const std::exception& e) {
    // A failure of the run drops the view it worked on and is told; the
    // period is put back all the same.
    SetPayrollLedgerView(nullptr);
    cell.reset();
    core::ShowReportStartError(e.what());
  }
}
bool LastYearWageListExists() {
  const base::TParamSpust_obj& own = base::StartParams();
  auto last = base::TParamSpust_obj::CreateForCompanyAndYear(
      own.GetProgramRoot(), own.GetDataRoot(), own.GetCompanyNumber(), static_cast<std::uint16_t>(own.GetYear() - 1));
  last->SetPeriod(12, 2);
  return core::list_file_exists(last->GetWageListFilePath(false));
}

}  // namespace pel::reports
