/*
 * Shows the accounting groups in an editable table and writes the edited grid back into the list
 * they came from. ShowAccountingGroupTable creates the screen held in the application context,
 * declares its columns, builds the form and runs it modally. The screen works directly on the
 * group and centre lists of the table view, so the view must outlive it. LockData takes the lists
 * for editing, SaveChanges copies the grid into the groups and saves them, and UnlockData ends the
 * edit.
 */
#include "codelists/forms/AccountingGroupTable.h"

#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

using TGroupState = TScreenState<TZuctSkUcKovraRoluj>;

// TSlot is local to this function, so no other screen can name the type and reach this state
// through the same context.
TGroupState& AccountingGroupTableState() {
  struct TSlot {
    TGroupState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

payrolldata::TExtObjectListZuctSk& LoadedGroups(tableview::TExtTableIndexFilter* data) {
  data->EnsureAccountingCentres();
  if (!data->EOLZuctSk || !data->EOLNazUt) throw std::runtime_error("the accounting groups cannot be read");
  return *data->EOLZuctSk;
}

// The first number is parameter P125 and the second the custom variant code. A function supplied
// by the form openers takes precedence over the company parameters.
std::pair<int, int> AccountingFormat() {
  if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->accounting_group_format)
    return openers->accounting_group_format();
  params::TParam& p = params::CompanyParams();
  return std::pair<int, int>{p.GetParamP125(), p.GetCustomVariantCode()};
}

}  // namespace

// LoadedGroups must run before centres_ is bound, because it loads both lists and throws when
// either is absent. Members are initialised in the order the class declares them, not in the order
// written here.
TZuctSkUcKovraRoluj::TZuctSkUcKovraRoluj(tableview::TExtTableIndexFilter* data, TAccountingGroupLayout layout,
                                         int p125)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      groups_(LoadedGroups(data)),
      centres_(*data->EOLNazUt),
      layout_(layout),
      p125_(p125) {
  RowSource = [this] { return groups_.Count(); };
  PickIndexObjects = true;
}

// The form is freed here, while the pick lists and links whose addresses the columns were given
// still exist; members are destroyed only after this body.
TZuctSkUcKovraRoluj::~TZuctSkUcKovraRoluj() { FreeForm(); }

void TZuctSkUcKovraRoluj::DeclareColumns(bool lists) {
  if (lists) {
    centres_.NewNumberAndNameLists(centre_numbers_, centre_names_);
    links_ = {"NUT01", "NUT02"};
  }
  for (const TAccountingGroupColumn& c : AccountingGroupColumns(layout_, p125_)) {
    const bool picked = lists && c.centre_pick;
    const std::string ident = c.ident;
    // Only a centre column declared with lists gets values to pick from: the numbers or the names,
    // depending on its identifier. Both kinds share links_, which ties the number column to the
    // name column.
    const ui::TStringList* values = !picked ? nullptr
                                    : CentreColumnOf(ident) == TCentreColumn::Number ? &centre_numbers_
                                                                                     : &centre_names_;
    AddColumn(ui::TSloupecRol::Create(ident, c.short_caption, c.mask, c.width, c.alignment, ident, c.format,
                                      c.max_length, c.editable, c.kind, c.centre_pick ? 15 : 228, values,
                                      c.long_caption, picked ? ident : "", picked ? &links_ : nullptr, c.unique,
                                      c.required));
  }
}

void TZuctSkUcKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // A row beyond the list gives an empty text, as the output was cleared first.
  if (row < 0 || row >= groups_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(groups_.RecordAt(row)->ItemText(id));
}

bool TZuctSkUcKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const bool special = params::CompanyParams().IsParamP125Five();
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_ZuctSk_obj& group = *groups_.RecordAt(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      // Grid columns are one higher than column indexes. A name that is not found ends up at 0 and
      // is skipped by the test below.
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) (void)group.SetItemByKey(ident, core::TrimRepeated(" ", g.GetCells(col, grid_row), false, true));
    }
  };
  WriteGridOverList(GetDataRowCount(), groups_.Count(),
                    {[this](int i) { groups_.Delete(i); },
                     [&] { groups_.Add(std::make_unique<payrolldata::Type_ZuctSk_obj>(&centres_, special ? 1 : 0)); },
                     write});
  return payrolldata::NoteListSave(watch_, groups_, groups_.SaveAll());
}

void TZuctSkUcKovraRoluj::FixBuiltInGroup() {
  if (!Form) return;
  // The built-in group 101 keeps its number and name wherever a sort put its row.
  const int number_col = ColumnIndexByName("ZuctS") + 1;
  for (int r = 0; r < GetDataRowCount(); ++r) {
    // The text is read by grid row, which counts from 1, while SetCellEditable takes the data row,
    // which counts from 0.
    if (core::TrimSpaces(GetGridCellText(r + 1, number_col)) != "101") continue;
    SetCellEditable(number_col, r, false);
    SetCellEditable(ColumnIndexByName("Nazev") + 1, r, false);
  }
}

bool TZuctSkUcKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(groups_), [this] { FixBuiltInGroup(); });
}
bool TZuctSkUcKovraRoluj::UnlockData() { return groups_.EndEdit(); }

void TZuctSkUcKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// Only the group number is checked; other columns are accepted as typed. The number is trimmed in
// place even when it is refused, and the message is returned to the caller whether or not the box
// is shown.
void TZuctSkUcKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                          const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  if (alias != "ZuctS") return;
  text = core::TrimSpaces(text);
  if (AccountingGroupNumberAccepted(text)) return;
  accepted = false;
  message = kAccountingGroupNumberWarning;
  if (show_messages) core::ShowInfoBox(message, 'W');
}

core::TObject* TZuctSkUcKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  // In a centre column index 0 is the first centre and an index outside the list gives null.
  if (CentreColumnOf(ident).has_value()) return index >= 0 && index < centres_.Count() ? centres_.Items(index) : nullptr;
  // In other columns index 0 is left to the base class and the groups answer from 1 up: with three
  // groups, 2 gives the third and 3 gives null.
  if (index > 0) return index < groups_.Count() ? groups_.Items(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void TZuctSkUcKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  // A null object or one of another type leaves the text empty. The alias chooses number or name,
  // so one picked centre can fill both linked columns.
  auto* centre = dynamic_cast<payrolldata::Type_NazUt_obj*>(object);
  if (centre == nullptr) return;
  const std::optional<TCentreColumn> column = CentreColumnOf(alias);
  if (column == TCentreColumn::Number) text = std::to_string(centre->GetNumber());
  if (column == TCentreColumn::Name) text = core::TrimSpaces(centre->GetName());
}

void ShowAccountingGroupTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                              int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view) {
  TGroupState& st = AccountingGroupTableState();
  if (!CreateScreen(st, kAccountingGroupTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        const auto [p125, p018] = AccountingFormat();
        return std::make_unique<TZuctSkUcKovraRoluj>(view, AccountingGroupLayoutFor(p125, p018), p125);
      }))
    return;
  TZuctSkUcKovraRoluj& s = *st.screen;
  // The columns must exist before BuildForm uses them. A negative mode gives the centre columns
  // their pick lists.
  s.DeclareColumns(mode < 0);
  s.ComputeWidths = false;
  s.BuildForm(form_key, "Kovradesk", kAccountingGroupTitle, false, kAccountingGroupMaxRows, read_only, true, true, 1,
              1, parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr,
              kAccountingGroupHelpContext, true);
  // BuildForm may leave no form, so the settings are guarded. The built-in group is locked last,
  // when its row can be found in the grid.
  if (s.Form) {
    s.Form->FMaxRows = kAccountingGroupMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
    s.FixBuiltInGroup();
  }
  (void)s.ShowModalAndSave();
}

bool CloseAccountingGroupTable() { return CloseScreen(AccountingGroupTableState()); }

// The state keeps ownership; the pointer is null while no screen exists and must not be kept past
// closing.
TZuctSkUcKovraRoluj* AccountingGroupScreen() { return AccountingGroupTableState().screen.get(); }

}  // namespace pel::codelists
