#include "programs/wiring/PayslipWiring.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/CostCentreTable.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/levies/forms/F_Obdobi.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/U_S_VLbvst.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/PlainPayslip.h"

namespace pel::programs {

namespace {

namespace pt = printtemplates;

// The screen's view shows only the rows' employees for the time of a run.
class TRowsOfTheRun {
 public:
  TRowsOfTheRun(tableview::TExtTableIndexFilter& view, const std::set<std::int32_t>& ids)
      : view_(view), view_list_(view.AktIndexOL), kmen_list_(view.EOLKmen->PrectiIndexOL()) {
    const int list = view.EOLKmen->CreateFilteredIndexListOf(
        [&ids](core::TObject* item, int) {
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e != nullptr && ids.contains(e->EmployeeId());
        },
        -1);
    view.AktIndexOL = view.EOLKmen->NastavAktualIndexOL(list);
  }
  ~TRowsOfTheRun() {
    view_.EOLKmen->FreeLastIndexList();
    (void)view_.EOLKmen->NastavAktualIndexOL(kmen_list_);
    view_.AktIndexOL = view_list_;
  }
  TRowsOfTheRun(const TRowsOfTheRun&) = delete;
  TRowsOfTheRun& operator=(const TRowsOfTheRun&) = delete;

 private:
  tableview::TExtTableIndexFilter& view_;
  int view_list_;
  int kmen_list_;
};

// Frees what a payslip run made, however the run ended.
struct TFreeRun {
  pt::PayslipView view;
  ~TFreeRun() {
    switch (view) {
      case pt::PayslipView::OntoForms: reports::FreePayslipReport(); break;
      case pt::PayslipView::PlainPaper: reports::FreePlainPayslips(); break;
      case pt::PayslipView::Vl2:
      case pt::PayslipView::Bvst: reports::FreeHolidayPayslips(); break;
    }
  }
};

// The data set a store-mode run of this payslip kind filled.
std::unique_ptr<pt::IReportMemberSet>& MemberSetOf(pt::PayslipView view) {
  return view == pt::PayslipView::PlainPaper ? reports::PlainPayslipMemberSet() : reports::PayslipMemberSet();
}

}  // namespace

bool ChoosePayslipEmployees(tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice,
                             int& index_list) {
  if (!view.EOLKmen && !view.ChoiceRows) return false;
  bool cancelled = false;
  int chosen = -1;
  bool taken = false;
  try {
    mainwindow::SelectEmployees(choice.table_code, true, "", choice.kind, nullptr, &view, choice.personal_flag);
    taken = mainwindow::ApplyEmployeeSelectionDefault(choice.key_column, {}, chosen, cancelled);
  } catch (...) {
    (void)mainwindow::CloseEmployeeSelection();
    throw;
  }
  (void)mainwindow::CloseEmployeeSelection();
  if (!taken || cancelled) return false;
  index_list = chosen;
  return true;
}

bool RunDistributionPayslips(const std::vector<int>& rows, int mode, const pt::PayslipRun& run,
                             pt::TQJFFileSetObject* out) {
  pt::TabAkKmUdKovraRoluj* screen = pt::PayslipDistributionScreen();
  tableview::TExtTableIndexFilter* view = screen ? screen->GetDataFilter() : nullptr;
  if (view == nullptr || !view->EOLKmen) return false;
  std::set<std::int32_t> ids;
  const auto& all = screen->Distribution().Rows();
  for (int r : rows)
    if (r >= 0 && r < static_cast<int>(all.size())) ids.insert(all[static_cast<std::size_t>(r)].id);
  if (ids.empty()) return false;
  const bool storing = mode == 2;
  std::unique_ptr<pt::IReportMemberSet>& member_set = MemberSetOf(run.view);
  // A stored set is the run's own, never one of an earlier run.
  member_set.reset();
  // The form and plain payslips read the rows' employees from the period's
  // files a block at a time (their IDs in the order the view holds them),
  // so that the run's own memory does not grow with the company; where the
  // files cannot be read so, and for the holiday payslips, the run goes
  // over the screen's view narrowed to the rows. The narrowing outlives the
  // run's free procedure, which hands the view its list back.
  std::vector<std::int32_t> listed;
  for (int r = 0; r < view->EOLKmen->Count(); ++r)
    if (const master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, -1); e && ids.contains(e->EmployeeId()))
      listed.push_back(e->EmployeeId());
  std::optional<TRowsOfTheRun> only;
  const auto over_view = [&]() -> tableview::TExtTableIndexFilter* {
    only.emplace(*view, ids);
    return view;
  };
  // The stored run's set keeps its members in a spool in the program's
  // temporary folder as the run makes them, so that neither the run nor
  // the screen holding the set after it grows with the company. The set
  // is still made by the factory installed; before start-up there is no
  // temporary folder, and the set is held.
  std::string spool_error;
  const std::string spool_folder = storing ? pt::ProgramTempFolder() : std::string();
  pt::TMemberSetFactory made_by = pt::MemberSetFactory();
  struct TRestoreFactory {
    pt::TMemberSetFactory previous;
    ~TRestoreFactory() { (void)pt::SetMemberSetFactory(std::move(previous)); }
  } restore{spool_folder.empty() ? pt::MemberSetFactory()
                                 : pt::SetMemberSetFactory([&]() -> std::unique_ptr<pt::IReportMemberSet> {
                                     std::unique_ptr<pt::IReportMemberSet> set = made_by ? made_by() : pt::NewQjfMemberSet();
                                     auto* qjf = dynamic_cast<pt::TQjfMemberSet*>(set.get());
                                     if (qjf && !qjf->FileSet().SpoolMembers(spool_folder, &spool_error)) return nullptr;
                                     return set;
                                   })};
  const auto spool_failed = [&](const std::string& why) {
    core::ShowWarningBox("Výstup výplatních lístků nelze připravit: " + why + ".");
    member_set.reset();
    return false;
  };
  bool done = false;
  {
    TFreeRun free{run.view};
    switch (run.view) {
      case pt::PayslipView::OntoForms:
        if (!reports::RunPayslipReportOf(listed, storing ? 2 : run.argument))
          reports::RunPayslipReport(-1, over_view(), storing ? 2 : run.argument);
        done = true;
        break;
      case pt::PayslipView::PlainPaper:
        // The variant comes negated when storing. A failed store is
        // swallowed: the screen then finds no set to take over.
        try {
          if (!reports::RunPlainPayslipsOf(listed, run.argument))
            reports::RunPlainPayslips(-1, over_view(), run.argument);
          done = true;
        } catch (...) {
          if (!storing) throw;
        }
        break;
      case pt::PayslipView::Vl2:
      case pt::PayslipView::Bvst:
        done = reports::RunHolidayPayslips(over_view(), storing ? 2 : 1);
        break;
    }
    if (!storing) return done;
    auto* stored = dynamic_cast<pt::TQjfMemberSet*>(member_set.get());
    if (out == nullptr || stored == nullptr) {
      if (!spool_error.empty()) return spool_failed(spool_error);
      member_set.reset();
      return false;
    }
    // A member the spool did not take leaves no set: half a month paired
    // with the grid would send some employees another's payslip or none.
    if (!stored->FileSet().SpoolError().empty()) return spool_failed(stored->FileSet().SpoolError());
    *out = std::move(stored->FileSet());
  }
  member_set.reset();
  return done && out->StreamCount() > 0;
}

void PrintEmployeePayslip(const master::Type_Kmen_obj& employee, int code) {
  const bool plain = code == 118;
  try {
    if (plain)
      reports::RunPlainPayslips(employee.EmployeeId(), nullptr, 1);
    else
      reports::RunPayslipReportByAction(employee.EmployeeId());
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  } catch (...) {
    core::ShowReportStartError("");
  }
  if (plain)
    reports::FreePlainPayslips();
  else
    reports::FreePayslipReport();
}

void ChooseLedgerCostCentres(tableview::TExtTableIndexFilter& view, const reports::TLedgerCostCentreRun& run) {
  namespace cc = codelists::costcentres;
  // Each confirmation runs the ledger for the rows marked then; the table
  // stays open until the user closes it.
  cc::TCostCentreAction previous = std::exchange(cc::CostCentreActionHandler(), [&run](int) {
    std::vector<std::int32_t> marked;
    std::uint8_t lock = 0;
    if (!cc::CostCentreTableMarkedColumnIntegers("NUT01", marked, lock)) marked.clear();
    run(marked);
  });
  struct TRestore {
    cc::TCostCentreAction& previous;
    ~TRestore() {
      cc::CostCentreActionHandler() = std::move(previous);
      (void)cc::CloseCostCentreTable();
    }
  } restore{previous};
  cc::ShowCostCentreTable("W25T", true, "", 14, nullptr, &view);
}

void InstallPayslipWiring() {
  (void)reports::SetLedgerMonthAsker(
      [](int to, int& from_month, int& to_month) { return reports::AskReportMonthRange(to, from_month, to_month, false); });
  (void)reports::SetLedgerCostCentreChooser(ChooseLedgerCostCentres);
  (void)reports::SetEmployeeChooser(ChoosePayslipEmployees);
  (void)reports::SetEmployeeChoiceKeys([](const reports::TEmployeeChoice& choice) {
    std::vector<std::string> keys = mainwindow::EmployeeSelectionItemKeys(choice.table_code, choice.kind,
                                                                       choice.personal_flag);
    keys.push_back(choice.key_column);
    return keys;
  });
  (void)reports::SetPlainPayslipEmployeeChooser([](tableview::TExtTableIndexFilter& view, int& index_list) {
    return ChoosePayslipEmployees(view, {"SVC14T", 0, 4, "Y1a"}, index_list);
  });
  // The employee list's payslips and payroll ledger of its current
  // employee; its other reports stay with whatever was installed before.
  auto& report = codelists::TabAkKmUdKovraRoluj::Operations().EmployeeReport;
  report = [others = std::move(report)](const master::Type_Kmen_obj& employee, int code) {
    if (code == 117 || code == 118) {
      PrintEmployeePayslip(employee, code);
    } else if (code == 113) {
      reports::RunPayrollLedger(employee.EmployeeId());
    } else if (others) {
      others(employee, code);
    } else {
      core::ShowInfoBox("Zatím nezadáno !!!", 'I');
    }
  };
  (void)reportdesigner::SetStoredPagesMailer(pt::MailStoredPages);
  pt::DistributionHooks hooks;
  hooks.run_payslips = RunDistributionPayslips;
  pt::InstallPayslipDistribution(std::move(hooks), [](pt::PayslipView kind) -> std::unique_ptr<tableview::TExtTableIndexFilter> {
    switch (kind) {
      case pt::PayslipView::OntoForms: return std::make_unique<reports::VlFTTableIndexFilter>();
      case pt::PayslipView::Vl2:
      case pt::PayslipView::Bvst: return reports::NewHolidayPayslipView();
      case pt::PayslipView::PlainPaper: return std::make_unique<reports::VLTTableIndexFilter>();
    }
    return nullptr;
  });
}

}  // namespace pel::programs
