#pragma once
// Drives a window the sick-leave case list brings up as the clerk does:
// the list opened, the case's row chosen, the list's action or button run,
// the modal window it opens handled, then both closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "sickleave/screens/forms/SickLeaveCaseList.h"

namespace pel::programs::test {

// The list's grid row of case `id`, -1 when the list lacks it.
template <class Screen>
int CaseRow(Screen& s, int id) {
  for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
    if (s.Form->Stringgrid->GetCells(s.ColumnIndexByName(sickleave::screens::kCaseKeyColumn) + 1, r) ==
        std::to_string(id))
      return r;
  return -1;
}

// While `show` opens the list `screen_of` finds: the row of case `id`
// chosen (the list's current one when `id` is 0; the list closed when it
// lacks the case), `open` run, and `during` given the modal window it
// brings up before that is closed; then the list closed. `shown` tells
// whether the window came up.
template <class Screen>
void WithListWindow(Screen* (*screen_of)(), const std::function<void()>& show, int id,
                    const std::function<void(Screen&)>& open, const std::function<void(QWidget&, Screen&)>& during,
                    bool& shown) {
  shown = false;
  QTimer::singleShot(0, [&] {
    Screen* s = screen_of();
    if (s == nullptr || !s->Form) return;
    if (id > 0) {
      const int row = CaseRow(*s, id);
      if (row < 0) {
        s->Form->close();
        return;
      }
      s->Form->Stringgrid->SetRow(row);
    }
    QTimer::singleShot(0, [&, s] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == s->Form.get()) return;
      shown = true;
      during(*w, *s);
      w->close();
    });
    open(*s);
    s->Form->close();
  });
  show();
}

}  // namespace pel::programs::test
