#pragma once
// What every code-list screen does alike: making the screen over the
// caller's table view or one of its own, the warning of an opening that
// failed, freeing it at the close, and writing the grid back over the
// records of its list.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "params/company/TParam.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::tableview {
class TKovraRol;
}  // namespace pel::tableview

namespace pel::codelists {

// The employee record on a row of a screen over the master list, with the
// trimmed text of the item the cell's column shows; null, and an empty
// text, for a row the list does not hold.
master::Type_Kmen_obj* EmployeeCellText(tableview::TKovraRol& screen, master::TExtObjectListKmen* list, int row,
                                        int col, std::string& text);

// Warns (kind W) that the form of `title` is not shown; `cause` is the file
// layer's own text, empty for any other failure.
void ShowCodeListOpeningFailure(const std::string& title, const std::string& cause);

// The one screen of a kind that is open, and the table view it made for
// itself when the caller gave none.
template <class Screen>
struct TScreenState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<Screen> screen;
};

// Creates the screen over the caller's view or one of its own; a failure
// warns under `title`, frees what was made and answers false. `make` may
// read what the screen needs first and throw as the file layer does;
// `other_failure` as in tableview::CreateScreen.
template <class Screen, class Make>
bool CreateScreen(TScreenState<Screen>& st, const std::string& title, tableview::TExtTableIndexFilter* table_view,
                  Make make, const std::string& other_failure = {}) {
  return tableview::CreateScreen(
      title,
      [&] {
        if (table_view == nullptr) {
          st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
          table_view = st.own_view.get();
        }
        st.screen = make(table_view);
      },
      [&] {
        st.screen.reset();
        st.own_view.reset();
      },
      other_failure);
}

// Frees the screen and what it made; answers its reopen request (false
// without a screen, or when freeing the form failed).
template <class Screen>
bool CloseScreen(TScreenState<Screen>& st) {
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

// Frees a screen whose opening made the company parameters for itself
// (`created_params`), and those parameters with it; answers the screen's
// reopen request (false without a screen).
template <class State>
bool CloseScreenWithParams(State& st) {
  return tableview::CloseScreenAndParams(st);
}

// Writes n grid rows over m records: equal counts rewrite every record,
// fewer rows delete the records beyond them (from the last), more rows
// append new records after the existing ones. Grid rows are 1-based,
// records 0-based.
struct TGridOverList {
  std::function<void(int index)> remove;
  std::function<void()> append;
  std::function<void(int grid_row, int index)> write;
};
void WriteGridOverList(int rows, int records, const TGridOverList& list);

// The cost centre picked into a row from the centres' list: its number
// under one column, its name under the other; none for any other column.
enum class TCentreColumn { Number, Name };
[[nodiscard]] std::optional<TCentreColumn> CentreColumnOf(std::string_view ident);

// The screens' LockData over their lists through the watch.
using tableview::TakeListsForEdit;

}  // namespace pel::codelists
