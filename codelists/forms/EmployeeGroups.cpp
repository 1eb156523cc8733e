/*
 * Shows the computation groups in a grid, either for editing or for marking some of them. Opening
 * creates the screen in the context's state; its constructor reads the groups anew and hands them
 * to the data view, then the columns are declared, the form is built and shown modally. Edits go
 * from the grid back into that same list and are saved as a whole, between LockData and
 * UnlockData. The screen stays in the state after the modal run, so the marked rows can still be
 * read until CloseEmployeeGroups.
 */
#include "codelists/forms/EmployeeGroups.h"

#include <optional>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

// One screen per application context; opening, closing and reading the marks all go through this
// state.
TScreenState<TSkupZamKovraRoluj>& EmployeeGroupsState() {
  struct TSlot {
    TScreenState<TSkupZamKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The columns picked from the users: the login and the user's number.
enum class UserColumn { Login, Id };
constexpr auto kUserColumns = platform::MakeComputedItems<UserColumn>({
    {"Login", UserColumn::Login},
    {"ID", UserColumn::Id},
});

// Gives a value only for the two user columns, so it also serves as the test that separates them
// from the group's own columns.
std::optional<UserColumn> UserColumnOf(const std::string& ident) {
  return kUserColumns.ValueOf(ident);
}

void OpenEmployeeGroups(const std::string& form_key, bool read_only, const std::string& parameter_text,
          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode, bool selecting) {
  auto& st = EmployeeGroupsState();
  // Both modes name the list by its own title when it cannot be read.
  if (!CreateScreen(st, kEmployeeGroupListTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        // The constructor throws when the groups cannot be read. No screen is used after a failed
        // creation.
        return std::make_unique<TSkupZamKovraRoluj>(view, selecting);
      }))
    return;
  TSkupZamKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  tableview::TFrameOptions frames{};
  int form_mode = mode;
  bool view_only = read_only;
  if (!selecting) {
    frames = {1, 0, 1, 0, 0, 0};
  } else {
    // The frames follow the mode as it was passed, while form_mode is changed separately: mode 14
    // gets the frames starting with 7 but opens as 4, and modes 5 and 6 open as 4 with all frames
    // zero.
    if (mode == 4) frames = {2, 1, 1, 0, 0, 0};
    if (mode == 14) frames = {7, 1, 1, 0, 0, 0};
    if (mode == 5 || mode == 6 || mode == 14) form_mode = 4;
    // The selection never edits, whatever read_only says.
    view_only = true;
  }
  const char* title = selecting ? kEmployeeGroupSelectionTitle : kEmployeeGroupListTitle;
  s.BuildForm(form_key, "Kovradesk", title, true, kEmployeeGroupMaxRows, view_only, !selecting, true, 1, 1,
              parameter_text, form_mode, selection, frames, nullptr, kEmployeeGroupHelpContext, true);
  // The form is tested before its fields are set, because the row lock below needs a grid to act
  // on.
  if (s.Form) {
    s.Form->FMaxRows = kEmployeeGroupMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !selecting;
    // Group 0 is the payroll's own "no group".
    s.SetRowEditable(1, false);
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

// The view must be given, since the loaded list is moved into it. The list is replaced only after
// a successful load, so a failure leaves the view's previous groups in place.
TSkupZamKovraRoluj::TSkupZamKovraRoluj(tableview::TExtTableIndexFilter* data, bool selection)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      selection_(selection) {
  // Read anew at each opening, so that other users' changes are seen.
  auto groups = std::make_unique<records::TExtObjectListSkupZam>();
  if (groups->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the groups cannot be read");
  data->ReplaceEmployeeGroups(std::move(groups));
  // Taken after the replacement: the view owns the list, and this pointer must refer to the new
  // one.
  list_ = data->EOLSkupZam.get();
  // Asks the list at each call, so the row count follows a reload or a save.
  RowSource = [this] { return list_->Count(); };
  PickIndexObjects = true;
  // Kept in the order of the user list, parallel to the logins. Both pick lists lead back to
  // positions in this vector.
  user_ids_ = list_->UserIdTexts();
  std::vector<std::string> logins = list_->UserLoginTexts();
  // The ID is appended to each login, so login "abc" with ID 7 is offered as "abc [7]". A login
  // without a matching ID gets empty brackets.
  for (std::size_t i = 0; i < logins.size(); ++i)
    logins[i] += " [" + core::TrimSpaces(i < user_ids_.size() ? user_ids_[i] : std::string()) + "]";
  logins_.Assign(logins);
  ids_.Assign(user_ids_);
  // These are the lookup texts of the Login and ID columns declared below; both columns share this
  // list.
  links_ = {"3", "4"};
}

// The form goes while the pick lists its columns point to still exist. The base destructor would
// run only after these members are gone.
TSkupZamKovraRoluj::~TSkupZamKovraRoluj() { FreeForm(); }

// The columns hold pointers to logins_, ids_ and links_, so these members must not be replaced
// while the form lives. The identifiers are also the item keys that GetCellText and SaveChanges
// use.
void TSkupZamKovraRoluj::DeclareColumns() {
  const bool editable = !selection_;
  AddColumn(ui::TSloupecRol::Create("SKZ01", "Výp.sk.", "!999999990", 90, 1, "SKZ01", 0, 10, editable, 0, 228,
                                    nullptr, "Výpočtová skupina zaměstnanců", "1", nullptr, false, true));
  AddColumn(ui::TSloupecRol::Create("SKZ02", "Popis výpočtové skupiny", "!C" + std::string(29, 'c'), 260, 0, "SKZ02",
                                    1, 31, editable, 0, 228, nullptr, "Popis výpočtové skupiny", "2", nullptr, false,
                                    false));
  AddColumn(ui::TSloupecRol::Create("Login", "Patří pod účetní - uživatelské jméno", "!Cccccccc", 210, 0, "Login", 1,
                                    10, editable, 2, 122, &logins_.texts,
                                    "Uživatelské jméno účetní pod kterou patří výpočtová skupina", "3", &links_, false,
                                    false));
  AddColumn(ui::TSloupecRol::Create("ID", "ID účetní", "!999999990", 90, 0, "ID", 0, 10, editable, 2, 122,
                                    &ids_.texts, "Identifikátor účetní", "4", &links_, false, false));
}

// The text is cleared first, so a row outside the list shows as empty. The column's data
// identifier serves as the key of the record's item.
void TSkupZamKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

// Gives -1 for any id, so no row is found by id on this screen.
int TSkupZamKovraRoluj::FindRowById(int) { return -1; }

bool TSkupZamKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Takes the grid row and the record index separately, because the grid counts its header row and
  // the list does not.
  const auto write = [&](int grid_row, int i) {
    records::Type_SkupZam_obj& group = *list_->RecordAt(i);
    // The order counts: ID is written after Login, and both are resolved against the same user
    // list.
    for (const char* ident : {"SKZ01", "SKZ02", "Login", "ID"}) {
      // Grid columns are one higher than column indexes. A missing column gives -1 + 1 = 0 and is
      // skipped, so column 0 is never read as data.
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0)
        (void)group.SetItemWithUsers(ident, list_->UserList(), core::TrimSpaces(g.GetCells(col, grid_row)));
    }
  };
  // The first two callbacks let the number of records follow the number of rows, by deleting or
  // appending; the third fills a record from its row.
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<records::Type_SkupZam_obj>()); }, write});
  // Whoever shows the list's entries builds them anew.
  list_->Changed = true;
  // The save result passes through the same watch that LockData uses, so taking the list for
  // editing and saving it share one record of its state.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// The reload fills the existing list object, so list_ and the view's pointer stay valid. Changed
// is set before the load, so it is set even when the load fails.
bool TSkupZamKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] {
                            list_->Changed = true;
                            return list_->Load(nullptr) == core::LoadResult::Loaded;
                          }));
}
bool TSkupZamKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TSkupZamKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// The row is read before the form closes. The result is cleared first, so it holds nothing from an
// earlier action, and it stays readable on the screen object afterwards.
void TSkupZamKovraRoluj::ExecuteAction(int code) {
  TKovraRol::ExecuteAction(code);
  SelectionResult.clear();
  GetCurrentRowInteger("SKZ01", SelectionResult);
  if (Form) Form->close();
}

// In the Login and ID columns the entry stands for a user, elsewhere for a group of the list.
core::TObject* TSkupZamKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (const std::optional<UserColumn> column = UserColumnOf(ident)) {
    // The index counts the entries as the pick list shows them. PositionAt turns it into the
    // position in user_ids_: if entry 0 came from the third user, it gives 2, and that user's ID
    // is looked up.
    const int at = (*column == UserColumn::Login ? logins_ : ids_).PositionAt(index);
    if (at < 0 || at >= static_cast<int>(user_ids_.size()) || list_->UserList() == nullptr) return nullptr;
    int error = 0;
    const int id = core::ValInt(core::TrimSpaces(user_ids_[static_cast<std::size_t>(at)]), error);
    // An ID text that is not a number gives no object instead of a search for a wrong user.
    return error == 0 ? list_->UserList()->FindById(id) : nullptr;
  }
  if (index >= 0 && index < list_->Count()) return list_->RecordAt(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

// Only a user object in a user column yields text. A group object, another column or a null object
// leaves the cell text empty.
void TSkupZamKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  if (!UserColumnOf(alias).has_value() || dynamic_cast<records::Type_SkupZam_obj*>(object) != nullptr) return;
  if (auto* user = dynamic_cast<records::Type_Data_obj*>(object); user != nullptr)
    text = core::TrimSpaces(user->ItemText(alias));
}

void OpenEmployeeGroupList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  OpenEmployeeGroups(form_key, read_only, parameter_text, table_view, selection, mode, false);
}

void OpenEmployeeGroupSelection(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  OpenEmployeeGroups(form_key, read_only, parameter_text, table_view, selection, mode, true);
}

// Works on the screen left in the state, so it has to be called before CloseEmployeeGroups.
// Without a screen the result is empty and not locked, just as when no row is marked.
std::vector<std::int32_t> MarkedEmployeeGroups(const std::string& column, bool& locked) {
  std::vector<std::int32_t> values;
  locked = false;
  TSkupZamKovraRoluj* s = EmployeeGroupScreen();
  if (s == nullptr) return values;
  std::uint8_t lock = 0;
  (void)s->GetMarkedColumnIntegers(column, values, lock);
  locked = lock != 0;
  return values;
}

bool CloseEmployeeGroups() { return CloseScreen(EmployeeGroupsState()); }

// Null before the first opening and after a failed one, so callers have to test it.
TSkupZamKovraRoluj* EmployeeGroupScreen() { return EmployeeGroupsState().screen.get(); }

}  // namespace pel::codelists
