#pragma once
// The menus, leave dialogs, rights and company values the code-list windows
// ask through the current context (base::AppContext::LayerOpeners); unset,
// each window runs its own dialog or asks the user's rights and the company
// parameters itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/app/AppContext.h"
#include "params/users/user_rights.h"
#include "tableview/engine/GridEditCycle.h"

class QMenu;
class QPoint;
class QWidget;

namespace pel::codelists {

struct TCreditorFunds;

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
  // Whether the code-list screens may be edited; unset, each screen asks
  // the logged-in user's rights.
  std::function<bool()> may_edit;
  // The fund table the creditor list reads; unset, LoadCreditorFunds.
  std::function<std::unique_ptr<TCreditorFunds>()> creditor_list_funds;
  // The fund table the fund tables' screen reads and reads again before an
  // edit; unset, LoadCreditorFunds.
  std::function<std::unique_ptr<TCreditorFunds>()> fund_table_funds;
  // The accounting format (P125) and variant code (P018) the accounting
  // group table's layout follows; unset, the company parameters'.
  std::function<std::pair<int, int>()> accounting_group_format;
  // The accounting-output code (P125) that names the deduction kinds'
  // account columns; unset, the company parameters'.
  std::function<std::uint8_t()> deduction_accounting_code;
  // The variant code (P018) that names further editable wage types of the
  // wage type table; unset, the company parameters'.
  std::function<int()> wage_type_variant_code;
};

[[nodiscard]] inline const TCodeListFormOpeners* CurrentCodeListFormOpeners() {
  return base::CurrentAppContext().FindLayerOpeners<TCodeListFormOpeners>();
}

// Whether a code-list screen opens for editing: the context's answer, else
// the logged-in user's edit right (params::UserMayEdit, lenient or strict).
[[nodiscard]] inline bool CodeListMayEdit(bool lenient = true) {
  if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->may_edit) return openers->may_edit();
  return params::UserMayEdit(true, lenient);
}

}  // namespace pel::codelists
