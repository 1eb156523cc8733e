/*
 * Shows the built-in change codes as a read-only modal table and registers that table with the
 * form dispatcher. One screen object lives in a slot of the current application context, and the
 * free functions reach it only through that slot. The dispatcher's call creates the screen,
 * declares its columns, builds and shows the form, and then closes it. Cell texts are read on
 * demand from the code list that the constructor hangs on the view.
 */
#include "filings/healthnotices/forms/ChangeCodeList.h"

#include <string_view>
#include <utility>

#include "core/app/app_helpers.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "base/app/AppContext.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::healthnotices::forms {

namespace {

struct TCodeListState {
  std::unique_ptr<THrOzZamSKovraRoluj> screen;
};

TCodeListState& State() { return pel::base::CurrentAppContext().LayerState<TCodeListState>(); }

}  // namespace

// A null `data` makes the screen create and own a view; a view passed in stays the caller's, but
// its code list is replaced by a fresh one. The row source asks the context slot rather than this
// object, so it yields 0 until the screen has been stored there.
THrOzZamSKovraRoluj::THrOzZamSKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)) {
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  DataObject->OLHrOzZamS = std::make_unique<payrolldata::TObjectListHrOzZamS>();
  RowSource = [] { return ChangeCodeRowCount(); };
  // The codes stand in the notice's own order.
  SortOnOpen = false;
}

// The form goes first, while the frame settings and the owned view it was built on still exist;
// members are destroyed only after this body.
THrOzZamSKovraRoluj::~THrOzZamSKovraRoluj() { FreeForm(); }

void THrOzZamSKovraRoluj::DeclareColumns() {
  const auto column = [this](const char* ident, const char* caption, const char* long_caption, int width,
                             int max_length, const char* mask) {
    // `ident` is passed as the column's identifier, which GetCellText later uses as the key into a
    // code's items, so it must match an item key.
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, 0, ident, 1, max_length, false, 0, 228, nullptr,
                                      long_caption, "", nullptr, false, false));
  };
  column("KodHOZ", "Kód", "Kód změny", 40, 2, "!0");
  column("ZkrHOZ", "Zkrácený popis", "Zkrácený popis", 100, 35, "!Ccccccccccccccccccccccccccccccc");
  column("TxtHOZ", "Popis", "Popis kódu změny", 500, 45, "!Cccccccccccccccccccccccccccccc");
}

// Out-of-range cells, or a view without a code list, give an empty text, since the text is cleared
// before the checks.
void THrOzZamSKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const payrolldata::TObjectListHrOzZamS* codes = DataObject ? DataObject->OLHrOzZamS.get() : nullptr;
  if (codes == nullptr || row < 0 || row >= codes->Count() || col < 0 || col >= Columns.Count()) return;
  double value = 0;
  (void)codes->ItemAt(row)->GetItemByKey(Columns.Items(col)->Ident, text, value);
  text = core::TrimSpaces(text);
}

void ShowChangeCodeList(const std::string& table_code, bool read_only, const std::string& parameter,
                        tableview::TExtTableIndexFilter* filter, int mode) {
  (void)read_only;
  (void)mode;
  TCodeListState& st = State();
  // The screen must be in the slot before the rest runs: the row count below is read through it.
  if (!tableview::CreateScreen(
          kChangeCodeListTitle, [&] { st.screen = std::make_unique<THrOzZamSKovraRoluj>(filter); },
          [&] { st.screen.reset(); }))
    return;
  THrOzZamSKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // The screen keeps the settings because BuildForm gets only a raw pointer to them.
  s.FrameSettings = std::make_unique<core::TParamFramu>();
  s.FrameSettings->AddSettings(nullptr, nullptr, nullptr, nullptr,
                               std::make_unique<mainwindow::TFDolniNastav2>(kChangeCodeListNote, "", "", "", true,
                                                                            false, false, false, true, false, false,
                                                                            false, -1, -1),
                               nullptr, nullptr);
  const int rows = ChangeCodeRowCount();
  // Nothing can be typed: the list is the built-in table.
  s.BuildForm(table_code, "Kovradesk", kChangeCodeListTitle, false, rows, true, false, true, 1, 1, parameter, -1,
              nullptr, tableview::TFrameOptions{1, 0, 1, 0, 1, 0}, s.FrameSettings.get(), kChangeCodeListHelpContext,
              true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseChangeCodeList() { return tableview::CloseScreen(State().screen); }

THrOzZamSKovraRoluj* ChangeCodeListScreen() { return State().screen.get(); }

// Gives 0 when no screen is open, or when its view or code list is absent.
int ChangeCodeRowCount() {
  THrOzZamSKovraRoluj* s = State().screen.get();
  return s && s->DataObject && s->DataObject->OLHrOzZamS ? s->DataObject->OLHrOzZamS->Count() : 0;
}

void RegisterChangeCodeList() {
  tableview::RegisterTableFormOpener(kChangeCodeListForm, [](const tableview::TTableFormCall& c) {
    // A failure while showing still empties the slot before the exception travels on, so no
    // half-built screen is left for the next call.
    try {
      ShowChangeCodeList(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    } catch (...) {
      (void)CloseChangeCodeList();
      throw;
    }
    return CloseChangeCodeList();
  });
}

}  // namespace pel::filings::healthnotices::forms
