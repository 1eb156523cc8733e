/*
 * Holds the two installable hooks for choosing employees and prepares the view a payslip run
 * prints from. The hooks are process-wide variables, and each setter hands back the previous one
 * so that a caller can reinstate it. Start either borrows a caller's view or fills its own, then
 * leaves the filtered, sorted employees as the current index list. Free undoes this according to
 * the flags and list numbers Start recorded.
 */
#include "reports/payslips/PayslipRun.h"

#include <cstdint>
#include <string>
#include <utility>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

TEmployeeChooser g_chooser;
TEmployeeChoiceKeys g_choice_keys;

}  // namespace

std::string PayslipClientLogoPath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::string id = CompanyParameterText("P002");
  std::uint32_t number = 0;
  for (char c : id) {
    // The bound is tested before the multiplication: 400000000 still passes and gives at most
    // 4000000009, which fits 32 bits unsigned. A character that is not a digit means no logo.
    if (c < '0' || c > '9' || number > 400000000u) return {};
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  // The path getter names a placeholder picture for companies without a
  // logo; the page label of those stays without a picture.
  if (!sp || id.empty() || base::ClientLogos().count(number) == 0) return {};
  return sp->GetClientLogoImagePath(number);
}

TEmployeeChooser SetEmployeeChooser(TEmployeeChooser chooser) { return std::exchange(g_chooser, std::move(chooser)); }

bool EmployeeChooserInstalled() { return static_cast<bool>(g_chooser); }

bool ChooseEmployees(tableview::TExtTableIndexFilter& view, const TEmployeeChoice& choice, int& index_list) {
  return g_chooser && g_chooser(view, choice, index_list);
}

TEmployeeChoiceKeys SetEmployeeChoiceKeys(TEmployeeChoiceKeys keys) {
  return std::exchange(g_choice_keys, std::move(keys));
}

std::vector<std::string> EmployeeChoiceKeys(const TEmployeeChoice& choice) {
  return g_choice_keys ? g_choice_keys(choice) : std::vector<std::string>{};
}

bool TPayslipView::Start(tableview::TExtTableIndexFilter* handed, const TMake& make, int month, const TFilter& filter,
                         int sort_number, int load_mode) {
  // Gives back the view of an earlier Start before its saved state is overwritten.
  Free();
  const auto passes = [&filter](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e != nullptr && filter(*e);
  };
  if (handed) {
    view_ = handed;
    // Saved ahead of the first return, because Free puts this list back even when the view has no
    // employees.
    previous_list_ = handed->AktIndexOL;
    if (!handed->EOLKmen) return false;
    previous_kmen_list_ = handed->EOLKmen->PrectiIndexOL();
    // Wage lists the caller loaded stay the caller's.
    loaded_sheets_ = !handed->EOLMzlPol;
    if (loaded_sheets_) handed->LoadWageSheets(1, month, 1, previous_list_, false, {});
    const int list = handed->EOLKmen->CreateFilteredIndexListOf(passes, previous_list_);
    made_list_ = true;
    handed->AktIndexOL = handed->EOLKmen->NastavAktualIndexOL(list);
  } else {
    owned_ = make();
    view_ = owned_.get();
    view_->NaplnData_Kmen_MzlPol({}, {}, 1, month, load_mode, false, true, true, false);
    if (!view_->EOLKmen) return false;
    // The mode is set on each record before the filter below looks at it.
    if (load_mode == 2)
      for (int i = 0; i < view_->EOLKmen->Count(); ++i)
        if (auto* e = view_->EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
    const int list = view_->EOLKmen->CreateFilteredIndexListOf(passes, -1);
    view_->AktIndexOL = view_->EOLKmen->NastavAktualIndexOL(list);
    int chosen = -1;
    // On a cancelled choice the own view stays held until Free, the next Start or destruction.
    if (!ChooseEmployees(*view_, {"W14T", 4, 0, "Y1e"}, chosen)) return false;
    view_->AktIndexOL = view_->EOLKmen->NastavAktualIndexOL(chosen);
  }
  view_->EOLKmen->SortByIndex(sort_number, view_->AktIndexOL, true);
  return true;
}

void TPayslipView::Free() {
  if (owned_) {
    owned_.reset();
  } else if (view_) {
    if (view_->EOLKmen) {
      // Released for the same list the sheets were loaded for, while the employees' records are
      // still there.
      if (loaded_sheets_) view_->ReleaseWageSheets(previous_list_);
      if (made_list_) view_->EOLKmen->FreeLastIndexList();
      view_->EOLKmen->NastavAktualIndexOL(previous_kmen_list_);
    }
    view_->AktIndexOL = previous_list_;
  }
  // With the pointer and flags cleared, a second call finds nothing to undo.
  view_ = nullptr;
  previous_list_ = previous_kmen_list_ = -1;
  made_list_ = loaded_sheets_ = false;
}

}  // namespace pel::reports
