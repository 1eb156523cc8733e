#pragma once
// The one screen of a kind that is open at a time: making it (a failure
// warned under the screen's title), showing a list that only shows its
// records, and freeing it at the close with the answer whether it asked to
// be reopened.

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "params/company/TParam.h"
#include "payrolldata/pattern/list_edit_watch.h"

namespace pel::tableview {

class TKovraRol;

// Thrown by a screen's making that has already told the user why it does
// not open: no further warning follows.
class TOpeningDeclined : public std::runtime_error {
 public:
  TOpeningDeclined() : std::runtime_error("opening declined") {}
};

// Warns (kind W) that the form of `title` is not shown because its data
// could not be loaded; `cause` is the file layer's own text, put first,
// empty for any other failure.
void ShowFormOpeningFailure(const std::string& title, const std::string& cause);

// Runs `create` after the company's parameters are read; when either
// throws, `drop` runs and the failure is shown under `title` (nothing for
// TOpeningDeclined). A screen with a warning of its own for a failure that
// is not the file layer's gives it as `other_failure`. True when the
// screen was created.
bool CreateScreen(const std::string& title, const std::function<void()>& create, const std::function<void()>& drop,
                  const std::string& other_failure = {});

// Builds the window of a list screen whose rows are neither edited nor
// deleted (sorting allowed, the house frame, a status caption), then shows
// it modally. check_mark_table: the rows can be marked.
void ShowReadOnlyList(TKovraRol& screen, const std::string& table_code, const std::string& title, int row_limit,
                      bool check_mark_table, const std::string& parameter, int form_kind, int help_context = 0);

// Frees the window and drops the screen; answers its closed flag (false
// without a screen, or when freeing the form failed).
template <class S>
bool CloseScreen(std::unique_ptr<S>& screen) {
  if (!screen) return false;
  bool closed = false;
  try {
    screen->FreeForm();
    closed = screen->GetClosedFlag() != 0;
  } catch (const std::exception&) {
    closed = false;
  }
  screen.reset();
  return closed;
}

// A screen whose opening may make the company parameters for itself:
// those parameters go with it at the close, so a caller that had none
// before has none after.
template <class S>
struct TParamsScreenState {
  std::unique_ptr<S> screen;
  bool created_params = false;

  // Creates the screen with `make` as CreateScreen does.
  template <class Make>
  bool Open(const std::string& title, Make make) {
    created_params = params::CompanyParamsOrNull() == nullptr;
    return CreateScreen(
        title, [&] { screen = make(); }, [&] { screen.reset(); });
  }
};

// Frees the screen, then the parameters its opening made; answers its
// reopen request (false, and the parameters left alone, without a screen).
template <class State>
bool CloseScreenAndParams(State& st) {
  if (!st.screen) return false;
  const bool closed = CloseScreen(st.screen);
  if (st.created_params) params::ResetCompanyParams();
  st.created_params = false;
  return closed;
}

// The screen's LockData over its lists: takes their files for update through
// the watch, so that what the screen saves is built on what the files hold
// now. Rows another user saved since the screen read them are read again
// (steps.reload) and shown (the grid loaded again, then `shown_again` for
// what the screen fixes on its rows); with the user's changes over the old
// rows nothing is taken and the user is told why. True when the files are
// held.
bool TakeListsForEdit(TKovraRol& screen, payrolldata::TListEditWatch& watch,
                      const payrolldata::TListEditSteps& steps, const std::function<void()>& shown_again = {});

}  // namespace pel::tableview
