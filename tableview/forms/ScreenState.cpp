#include "tableview/forms/ScreenState.h"

#include "core/app/message_box.h"
#include "base/files/TCommonException.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

void ShowFormOpeningFailure(const std::string& title, const std::string& cause) {
  const std::string tail = "Chyba při načítání dat do formuláře: " + title + "\r" + "- formulář nebude spuštěn";
  core::ShowInfoBox(cause.empty() ? tail : cause + "\r" + tail, 'W');
}

void ShowReadOnlyList(TKovraRol& screen, const std::string& table_code, const std::string& title, int row_limit,
                      bool check_mark_table, const std::string& parameter, int form_kind, int help_context) {
  screen.BuildForm(table_code, "Kovradesk", title, false, row_limit, check_mark_table, false, true, 1, 1, parameter,
                   form_kind, nullptr, TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, help_context, true);
  if (screen.Form) {
    screen.Form->FReadOnly = true;
    screen.Form->FRowsEditable = false;
  }
  (void)screen.ShowModalAndSave();
}

bool CreateScreen(const std::string& title, const std::function<void()>& create, const std::function<void()>& drop,
                  const std::string& other_failure) {
  try {
    (void)params::CompanyParams();
    create();
    return true;
  } catch (const TOpeningDeclined&) {
    drop();
  } catch (const base::TCommonException& e) {
    drop();
    ShowFormOpeningFailure(title, e.what());
  } catch (const std::exception&) {
    drop();
    if (other_failure.empty()) ShowFormOpeningFailure(title, {});
    else core::ShowInfoBox(other_failure, 'W');
  }
  return false;
}

bool TakeListsForEdit(TKovraRol& screen, payrolldata::TListEditWatch& watch,
                      const payrolldata::TListEditSteps& steps, const std::function<void()>& shown_again) {
  payrolldata::TListEditSteps shown = steps;
  shown.reload = [&] {
    if (!steps.reload || !steps.reload()) return false;
    // The grid is the screen's copy of the rows: a save writes it over the
    // lists, so it must show the rows just read, in the order the screen
    // opens with.
    screen.ReloadGrid(-1, screen.SortOnOpen, true);
    if (shown_again) shown_again();
    return true;
  };
  const bool pending = screen.Form != nullptr && screen.Form->Edit.DataChanged();
  const payrolldata::TListEditStart start = watch.BeginEdit(shown, pending);
  if (start == payrolldata::TListEditStart::Changed) core::ShowInfoBox(payrolldata::kListChangedText, 'W');
  return start == payrolldata::TListEditStart::Current || start == payrolldata::TListEditStart::Reloaded;
}

}  // namespace pel::tableview
