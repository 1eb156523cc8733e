#include "programs/wiring/PayslipWiring.h"

#include <set>

#include "core/inform/F_Inform.h"
#include "editors/monthly/EmployeeSelection.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/U_VlOdeslani.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/U_S_VLbvst.h"
#include "reports/payslips/U_S_VlF.h"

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
    if (view == pt::PayslipView::OntoForms)
      reports::FreePayslipReport();
    else
      reports::FreeHolidayPayslips();
  }
};

}  // namespace

bool ChoosePayslipEmployees(tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice,
                             int& index_list) {
  if (!view.EOLKmen) return false;
  bool cancelled = false;
  int chosen = -1;
  bool taken = false;
  try {
    editors::SelectEmployees(choice.table_code, true, "", choice.kind, nullptr, &view, choice.personal_flag);
    taken = editors::ApplyEmployeeSelectionDefault(choice.key_column, {}, chosen, cancelled);
  } catch (...) {
    (void)editors::CloseEmployeeSelection();
    throw;
  }
  (void)editors::CloseEmployeeSelection();
  if (!taken || cancelled) return false;
  index_list = chosen;
  return true;
}

bool RunDistributionPayslips(const std::vector<int>& rows, int mode, const pt::PayslipRun& run,
                             pt::TQJFFileSetObject* out) {
  pt::TabAkKmUdKovraRoluj* screen = pt::PayslipDistributionScreen();
  tableview::TExtTableIndexFilter* view = screen ? screen->GetDataFilter() : nullptr;
  if (view == nullptr || !view->EOLKmen) return false;
  if (run.view == pt::PayslipView::PlainPaper) {
    (void)core::InformOk("Info", "Výplatní lístky na čistý papír nejsou v této verzi programu k dispozici.");
    return false;
  }
  std::set<std::int32_t> ids;
  const auto& all = screen->Distribution().Rows();
  for (int r : rows)
    if (r >= 0 && r < static_cast<int>(all.size())) ids.insert(all[static_cast<std::size_t>(r)].id);
  if (ids.empty()) return false;
  const bool storing = mode == 2;
  // A stored set is the run's own, never one of an earlier run.
  reports::PayslipMemberSet().reset();
  TRowsOfTheRun only(*view, ids);
  bool done = false;
  {
    TFreeRun free{run.view};
    if (run.view == pt::PayslipView::OntoForms) {
      reports::RunPayslipReport(-1, view, storing ? 2 : run.argument);
      done = true;
    } else {
      done = reports::RunHolidayPayslips(view, storing ? 2 : 1);
    }
    if (!storing) return done;
    auto* stored = dynamic_cast<pt::TQjfMemberSet*>(reports::PayslipMemberSet().get());
    if (out == nullptr || stored == nullptr) return false;
    *out = std::move(stored->FileSet());
  }
  reports::PayslipMemberSet().reset();
  return done && out->StreamCount() > 0;
}

void InstallPayslipWiring() {
  (void)reports::SetEmployeeChooser(ChoosePayslipEmployees);
  (void)reportdesigner::SetStoredPagesMailer(pt::MailStoredPages);
  pt::DistributionHooks hooks;
  hooks.run_payslips = RunDistributionPayslips;
  pt::InstallPayslipDistribution(std::move(hooks), [](pt::PayslipView kind) -> std::unique_ptr<tableview::TExtTableIndexFilter> {
    switch (kind) {
      case pt::PayslipView::OntoForms: return std::make_unique<reports::VlFTTableIndexFilter>();
      case pt::PayslipView::Vl2:
      case pt::PayslipView::Bvst: return reports::NewHolidayPayslipView();
      case pt::PayslipView::PlainPaper: break;
    }
    return nullptr;
  });
}

}  // namespace pel::programs
