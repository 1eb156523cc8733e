#pragma once
// The menus and leave dialogs the code-list windows ask through the current
// context (params::AppContext::LayerOpeners); unset, each window runs its
// own.

#include <functional>
#include <string>

#include "params/app/AppContext.h"
#include "tableview/engine/GridEditCycle.h"

class QMenu;
class QPoint;
class QWidget;

namespace pel::codelists {

struct TCodeListFormOpeners {
  // The day menu of the schedule calendar: the chosen entry's tag, -1 when
  // closed.
  std::function<int(QMenu& menu, const QPoint& at)> calendar_day_menu;
  // The schedule button's menu of the schedule list: whether "Odeber
  // rozvrh" was chosen.
  std::function<bool(QMenu& menu, const QPoint& at)> schedule_button_menu;
  // The monthly calendar's leave question (kLeaveSave, kLeaveDiscard or
  // cancel).
  std::function<int(const std::string& text)> monthly_calendar_leave;
  // The year calendar's exit dialog.
  std::function<int(QWidget* owner, const tableview::TExitDialogRequest& request)> year_calendar_leave;
};

[[nodiscard]] inline const TCodeListFormOpeners* CurrentCodeListFormOpeners() {
  return params::CurrentAppContext().FindLayerOpeners<TCodeListFormOpeners>();
}

}  // namespace pel::codelists
