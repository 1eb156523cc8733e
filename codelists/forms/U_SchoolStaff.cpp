/*
 * Shows a two-column list, code and name, in a modal read-only form. The opener creates the screen
 * in the slot that State() returns, declares its columns, builds the form and runs it. While the
 * form is up, the row count comes from RowSource and the cell texts from GetCellText. The closer
 * and the accessor work on that same slot.
 */
#include "codelists/forms/U_SchoolStaff.h"

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "params/app/AppContext.h"

namespace pel::codelists {

namespace {

TScreenState<TJKPKovraRoluj>& State() {
  struct TSlot {
    TScreenState<TJKPKovraRoluj> value;
  };
  return pel::params::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TJKPKovraRoluj::TJKPKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // The list is asked at each call, so the row count follows list_. The lambda holds this and must
  // not outlive the screen.
  RowSource = [this] { return list_.Count(); };
  // The list keeps the order of the statement: the form ignores its first sort.
  SortOnOpen = false;
}

// FreeForm runs here because list_ still exists in this body; by the time the base destructor
// runs, list_ is gone and RowSource could not read it.
TJKPKovraRoluj::~TJKPKovraRoluj() { FreeForm(); }

void TJKPKovraRoluj::DeclareColumns() {
  AddColumn(ui::TSloupecRol::Create("KodJKP", "Numerický kód", "!000000", 100, 1, "KodJKP", 0, 6, false, 0, 228,
                                    nullptr, "Numerický kód kategorie školských pracovníků", "", nullptr, false,
                                    true));
  AddColumn(ui::TSloupecRol::Create("TxtJKP", "Název kategorie", "!C" + std::string(59, 'c'), 50, 0, "TxtJKP", 1, 61,
                                    false, 0, 228, nullptr, "Název kategorie školských pracovníků", "", nullptr,
                                    false, true));
}

void TJKPKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The text is already cleared, so a row outside 0 to Count() - 1 shows as an empty cell.
  if (row < 0 || row >= list_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_.RecordAt(row)->ItemText(id));
}

int TJKPKovraRoluj::FindRowById(int) { return -1; }

void OpenSchoolStaffCategoryList(const std::string& form_key, bool, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = State();
  if (!CreateScreen(st, kSchoolStaffCategoryTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TJKPKovraRoluj>(view);
      }))
    return;
  TJKPKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(form_key, "Kovradesk", kSchoolStaffCategoryTitle, false, kSchoolStaffCategoryMaxRows, true, false,
              true, 1, 1, parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 6, 0}, nullptr,
              kSchoolStaffCategoryHelpContext, true);
  if (s.Form) {
    // The opener's bool argument is not read: the form is made read-only whatever the caller
    // passes.
    s.Form->FMaxRows = kSchoolStaffCategoryMaxRows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseSchoolStaffCategoryList() { return CloseScreen(State()); }

TJKPKovraRoluj* SchoolStaffCategoryScreen() { return State().screen.get(); }

}  // namespace pel::codelists
