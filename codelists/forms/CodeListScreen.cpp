#include "codelists/forms/CodeListScreen.h"

#include "core/app/message_box.h"
#include "tableview/forms/TableScreens.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

void ShowCodeListOpeningFailure(const std::string& title, const std::string& cause) {
  tableview::ShowFormOpeningFailure(title, cause);
}

void WriteGridOverList(int rows, int records, const TGridOverList& list) {
  if (rows < records) {
    for (int i = records - 1; i >= 0; --i) {
      if (i >= rows) {
        list.remove(i);
      } else {
        list.write(i + 1, i);
      }
    }
    return;
  }
  for (int i = 0; i < rows; ++i) {
    if (i >= records) list.append();
    list.write(i + 1, i);
  }
}

bool TakeListsForEdit(tableview::TKovraRol& screen, payrolldata::TListEditWatch& watch,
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

}  // namespace pel::codelists
