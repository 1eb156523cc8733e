/*
 * Shows employees with their payroll sheet items by month and writes changed values to the wage
 * list file. OpenPayrollItemChangeTable loads the employees and their sheets, and the frame's
 * buttons then add or remove item columns while the form is open. An edited month is a pair of
 * neighbouring columns with one identifier, the stored value on the left and the new value on the
 * right; marking, checking, saving and removing all rely on that layout. A position in Columns is
 * always one less than its grid column, and entries_ keeps the item description behind each
 * month's field.
 */
#include "codelists/forms/PayrollItemChangeTable.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "codelists/engine/PayrollItemChange.h"
#include "codelists/engine/PayrollItemValueCheck.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "master/kmen/KmenLayout.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/ViewColumn.h"

namespace pel::codelists {

namespace {

// created_params tells whether the company parameters were still missing when the screen was
// opened; the state is handed to CloseScreenWithParams at closing.
struct TPayrollItemState {
  std::unique_ptr<TabEdAkMzdUdKovraRoluj> screen;
  bool created_params = false;
};

TPayrollItemState& PayrollItemChangeTableState() {
  return pel::base::CurrentAppContext().LayerState<TPayrollItemState>();
}

void SayPayrollItemChangeTable(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

// A zero counts as a value, so "0" gives true, while blanks and "--" give false.
bool HasValue(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  return !t.empty() && t != "--";
}

constexpr const char* kSavingWait = "Počkejte prosím, probíhá ukládání dat.";

}  // namespace


// The row count is read from the employee list whenever it is asked for, and is 0 while there is
// no list. months_ is the last month AddColumns accepts as the end of a range.
TabEdAkMzdUdKovraRoluj::TabEdAkMzdUdKovraRoluj(const tableview::TKovraRolArgs& args, int months_available)
    : TKovraRol(args), months_(months_available) {
  RowSource = [this] {
    master::TExtObjectListKmen* list = EmployeeRecords();
    return list ? list->Count() : 0;
  };
}

// Frees the form while this class's overrides can still answer it.
TabEdAkMzdUdKovraRoluj::~TabEdAkMzdUdKovraRoluj() { FreeForm(); }

// The list belongs to DataObject, so callers borrow the pointer and must expect null.
master::TExtObjectListKmen* TabEdAkMzdUdKovraRoluj::EmployeeRecords() const {
  return DataObject ? DataObject->EOLKmen.get() : nullptr;
}

// These fixed columns are not editable, so FirstEditablePosition can find nothing but an item's
// new-value column. "Y1e" must be among them: SaveChanges identifies the employee of a row by it.
void TabEdAkMzdUdKovraRoluj::DeclareColumns() {
  const auto column = [this](const char* ident, const char* caption, const char* hint, const char* lookup, int width,
                             int max_length, const char* mask, std::uint8_t format, std::uint8_t align,
                             std::uint8_t editor, std::uint8_t group) {
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, ident, format, max_length, false, editor,
                                          group, nullptr, hint, lookup, nullptr, false, false, -1));
  };
  column("Y1a", "Os.Číslo", "Osobní Číslo", "", 60, 7, "!999990", 0, 1, 0, 228);
  column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "", 60, 7, "!999990", 0, 1, 0, 228);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno", "", 140, 29, "!Cccccccccccccccccccccccccccc", 1, 0, 0, 228);
  column("Y1b", "Útvar", "Útvar", "NUT01", 60, 7, "!999990", 0, 1, 1, 15);
  column("Y10d", "Stav", "Pracovní stav", "KodPracStav", 42, 3, "!90", 0, 1, 1, 28);
  column("Y1f", "Výp.sk.", "Výpočtová skupina zaměstnance", "1", 90, 10, "!999999990", 0, 1, 1, 122);
}

bool TabEdAkMzdUdKovraRoluj::Saving() const { return Form && Form->Edit.Saving(); }

// Gives a position in Columns, not a grid column; -1 means that no item is being edited.
int TabEdAkMzdUdKovraRoluj::FirstEditablePosition() const {
  for (int c = 0; c < Columns.Count(); ++c) {
    if (Columns.Items(c)->Editable) return c;
  }
  return -1;
}

// Both columns of a pair share the field name and so find the same entry. The pointer leads into
// entries_ and must not be kept across adding or removing columns.
const TPayrollItemEntry* TabEdAkMzdUdKovraRoluj::EntryOfColumn(int position) const {
  if (position < 0 || position >= Columns.Count()) return nullptr;
  const std::string& field = Columns.Items(position)->FieldName;
  for (const auto& [name, entry] : entries_) {
    if (name == field) return &entry;
  }
  return nullptr;
}

// The grid holds plain pointers to the column definitions, so it must be rebound after columns are
// added or removed, or its pointers and headings would no longer match Columns. Grid column 0 has
// no definition: the six fixed columns need seven grid columns.
void TabEdAkMzdUdKovraRoluj::RebindGridColumns() {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  g.SetColObjectCount(Columns.Count() + 1);
  for (int j = 0; j < Columns.Count(); ++j) {
    ui::TSloupecRol& def = *Columns.Items(j);
    g.GetColumnParams(j + 1)->Definition = &def;
    g.SetColumnName(j + 1, def.Ident);
    g.SetCells(j + 1, 0, def.ShortCaption);
    g.SetColWidths(j + 1, def.Width);
  }
}

// A month without a sheet shows an empty or "--" cell, which cannot take a
// value.
void TabEdAkMzdUdKovraRoluj::MarkEditableCells() {
  if (!Form || Saving()) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  for (int p = 1; p < Columns.Count(); ++p) {
    if (!Columns.Items(p)->Editable) continue;
    // The new value at position p is grid column p + 1 and its stored value is grid column p. With
    // a pair at positions 6 and 7, column 7 is read and column 8 is opened or closed.
    for (int r = 1; r < g.RowCount(); ++r) g.SetCellEditable(p + 1, r, HasValue(g.GetCells(p, r)));
  }
}

void TabEdAkMzdUdKovraRoluj::AddEditedItemColumns(const TPayrollItemEntry* item, int from_month, int to_month) {
  AddColumns(item, from_month, to_month, true);
}

void TabEdAkMzdUdKovraRoluj::AddItemColumns(const TPayrollItemEntry* item, int from_month, int to_month) {
  AddColumns(item, from_month, to_month, false);
}

// Adds one column per month for viewing, or a pair per month for editing. The item is copied into
// entries_, so the caller's object need only last for the call.
void TabEdAkMzdUdKovraRoluj::AddColumns(const TPayrollItemEntry* item, int from_month, int to_month, bool edit) {
  if (item == nullptr) return;
  if (to_month > months_ || to_month == 0 || from_month == 0) {
    SayPayrollItemChangeTable("Chybný rozsah od - do, sloupec nebude přidán.", 'W');
    return;
  }
  if (Saving()) {
    SayPayrollItemChangeTable(kSavingWait, 'W');
    return;
  }
  // Only one item is edited at a time.
  if (edit && !RemoveEditedPairs()) return;
  const std::string code = PayrollItemCode(item->key);
  if (code.empty()) return;
  // Type 13 gets format 6, for which FormatCellText shows an empty value as 00.00.0000; other
  // non-numeric items are plain text.
  const std::uint8_t format = item->numeric ? 0 : item->type_code == 13 ? 6 : 1;
  const std::uint8_t align = item->numeric ? 1 : item->type_code == 13 ? 2 : 0;
  // A range given backwards is turned round: with six months available, 5 to 3 adds months 3, 4
  // and 5 in rising order.
  for (int m = std::min(from_month, to_month); m <= std::max(from_month, to_month); ++m) {
    const std::string ident = PayrollItemColumnIdent(code, m);
    const std::string field = PayrollItemFieldName(code, m);
    const std::string month = std::to_string(m);
    // The stored-value column comes first because the code for pairs looks for it directly left of
    // the editable one. An item of length 8 gets a width of 84 here (8 * 8 + 20) and 105 for its
    // new-value column.
    AddColumn(ui::TSloupecRol::CreateFull(ident, item->short_name + " (" + month + ")", "",
                                          std::max(8 * item->length + 20, 80), align, field, format, item->length + 1,
                                          false, 0, 228, nullptr, item->long_name, "", nullptr, false, false, -1));
    if (edit) {
      // Has the same identifier and field as the column before it, so after a reload both show the
      // same value, and a difference between them means that the user changed it.
      auto column = ui::TSloupecRol::CreateFull(ident, "Nová hodnota (" + month + ")", "",
                                                std::max(8 * item->length, 105), align, field, format,
                                                item->length + 1, true, 0, 228, nullptr, item->long_name, "", nullptr,
                                                false, false, -1);
      column->PickListWidth = 70;
      // DefaultValue carries the item's maximum here: CheckEditedCell reads it as the limit, and
      // SaveChanges passes on whether it differs from -1.
      column->DefaultValue = item->maximum;
      AddColumn(std::move(column));
    }
    entries_.emplace_back(field, *item);
  }
  // The order matters: the grid must know its new columns before it is reloaded, and
  // MarkEditableCells must come last because it decides by the loaded text.
  RebindGridColumns();
  if (Form) {
    ReloadGrid(-1, false, false);
    if (edit) Form->EditDatOff();
    MarkEditableCells();
  }
}

// Removes the pairs one by one, so an item edited for three months takes three rounds. False means
// that the user chose to keep the unsaved changes, and the caller must then add nothing.
bool TabEdAkMzdUdKovraRoluj::RemoveEditedPairs() {
  while (FirstEditablePosition() >= 0) {
    if (Form && Form->MUlozitZmeny != nullptr && Form->MUlozitZmeny->isEnabled() &&
        !platform::ask_yes_no(platform::kInfoCaption,
                              "Pozor - nemáte uloženy předchozí změny, chcete opravdu načíst nová data ?", false))
      return false;
    if (Form) {
      Form->EditDatOff();
      SetChangedFlag(false);
    }
    const int p = FirstEditablePosition();
    // The right column goes first, so that p - 1 still names its stored value. With a pair at 6
    // and 7, removing 6 first would move the new value to 6.
    DeleteColumnAt(p);
    if (p - 1 >= 0) DeleteColumnAt(p - 1);
  }
  return true;
}

// The employee identifier is refused because SaveChanges cannot work without it. The grid is
// rebound here but not refilled, so the callers reload it once their removals are done.
void TabEdAkMzdUdKovraRoluj::DeleteColumnAt(int position) {
  if (position < 0 || position >= Columns.Count()) return;
  if (Columns.Items(position)->ShortCaption == "Id Zam.") {
    SayPayrollItemChangeTable("Položka Id Zam. je pevná a nelze smazat.", 'W');
    return;
  }
  // Copied, not referenced, because the name is still needed after its column has been removed.
  const std::string field = Columns.Items(position)->FieldName;
  RemoveColumn(Columns.Items(position));
  // An entry stays while another column of its field is left.
  bool used = false;
  for (int c = 0; c < Columns.Count(); ++c) used = used || Columns.Items(c)->FieldName == field;
  if (!used) std::erase_if(entries_, [&](const auto& e) { return e.first == field; });
  RebindGridColumns();
}

void TabEdAkMzdUdKovraRoluj::RemoveItemColumns() {
  if (Saving()) {
    SayPayrollItemChangeTable(kSavingWait, 'W');
    return;
  }
  if (!Form) return;
  const int c = Form->Stringgrid->Col() - 1;
  if (c < 0 || c >= Columns.Count()) return;
  // The cursor may stand on either half of a pair: on the new value itself, or on the stored value
  // just left of it with the same identifier. In both cases the edited item goes with all its
  // months, since half a pair would make SaveChanges refuse to save.
  const bool in_edited_pair =
      Columns.Items(c)->Editable || (c + 1 < Columns.Count() && Columns.Items(c + 1)->Editable &&
                                     Columns.Items(c + 1)->Ident == Columns.Items(c)->Ident);
  if (FirstEditablePosition() >= 0 && in_edited_pair) {
    (void)RemoveEditedPairs();
  } else {
    DeleteColumnAt(c);
  }
  ReloadGrid(-1, false, false);
  MarkEditableCells();
}

void TabEdAkMzdUdKovraRoluj::ExecuteAction(int) {}

// Fields whose name contains "MZDP" are item months and are read through the payroll sheet; the
// other columns come straight from the employee record. A name that cannot be parsed, a row out of
// range or an absent record gives an empty cell.
void TabEdAkMzdUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (list == nullptr || row < 0 || row >= list->Count()) return;
  master::Type_Kmen_obj* record = list->RecordAt(row);
  if (record == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  if (id.find("MZDP") != std::string::npos) {
    const std::optional<TPayrollItemField> f = ParsePayrollItemField(id);
    text = f ? PayrollItemCellText(*record, *f) : std::string();
    return;
  }
  text = core::TrimSpaces(record->ItemText(id));
}

void TabEdAkMzdUdKovraRoluj::FormatCellText(const std::string&, int format_code, std::string& text) {
  if (format_code == 6 && text.empty()) text = "00.00.0000";
}

// `col` is a grid column, hence the step down to a position. A column without an entry accepts
// what was typed. The message is returned even when it is not to be shown.
void TabEdAkMzdUdKovraRoluj::CheckEditedCell(int col, int, bool show_messages, std::string& message, bool& accepted,
                                             const std::string&, std::string& text, const tableview::TRolTexts&,
                                             const tableview::TRolTexts&) {
  accepted = true;
  const int position = col - 1;
  const TPayrollItemEntry* entry = EntryOfColumn(position);
  if (entry == nullptr) return;
  const double maximum = Columns.Items(position)->DefaultValue;
  const TItemValueCheck check = CheckNewItemValue(text, entry->type_code, entry->length, maximum);
  accepted = check.accepted;
  message = check.message;
  if (!accepted && show_messages) SayPayrollItemChangeTable(check.message, 'W');
}

// Stops at the first refused cell and returns its grid column and row, so with the first new value
// at position 7 the column given is 8.
void TabEdAkMzdUdKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted || grid == nullptr) return;
  // The later months' cells were checked when typed.
  const int p = FirstEditablePosition();
  if (p < 1) return;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    std::string value = core::TrimSpaces(grid->GetCells(p + 1, r));
    // Unchanged cells are passed over, so a stored value that would fail the check does not hold
    // up the saving of others.
    if (value == core::TrimSpaces(grid->GetCells(p, r))) continue;
    std::string message;
    bool ok = true;
    CheckEditedCell(p + 1, r, true, message, ok, Columns.Items(p)->Ident, value, {}, {});
    if (!ok) {
      accepted = false;
      col = p + 1;
      row = r;
      return;
    }
  }
}

// Gathers old and new texts from the grid for the data rows and leaves the comparing and writing
// to SavePayrollItemRows. The checks at the start return before the file is opened or a row is
// gathered.
bool TabEdAkMzdUdKovraRoluj::SaveChanges() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int id_col = ColumnIndexByName("Y1e") + 1;
  if (id_col <= 0) return SayPayrollItemChangeTable("Chyba při ukládání položek, IDZam nenalezeno.", 'E'), false;
  if (FirstEditablePosition() < 0) return SayPayrollItemChangeTable("Chyba při ukládání položek, editovaná položka nenalezena.", 'E'), false;
  std::vector<int> editable;
  for (int p = 0; p < Columns.Count(); ++p) {
    if (!Columns.Items(p)->Editable) continue;
    // The left neighbour must be the same item and month; otherwise another column's text would be
    // taken for the old value.
    if (p < 1 || Columns.Items(p - 1)->Ident != Columns.Items(p)->Ident)
      return SayPayrollItemChangeTable("Chyba při ukládání položek, původní položka nenalezena.", 'E'), false;
    editable.push_back(p);
  }
  std::vector<TPayrollItemRow> rows;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    TPayrollItemRow row;
    row.id_text = core::TrimSpaces(g.GetCells(id_col, r));
    for (const int p : editable) {
      const ui::TSloupecRol& def = *Columns.Items(p);
      // p is the position of the new value and therefore the grid column of the old one, so the
      // old text comes from p and the new text from p + 1.
      row.cells.push_back({def.FieldName, def.Ident, core::TrimRepeated(" ", g.GetCells(p, r), false, true),
                           core::TrimRepeated(" ", g.GetCells(p + 1, r), false, true), def.DefaultValue != -1});
    }
    rows.push_back(std::move(row));
  }
  std::unique_ptr<payrolldata::TMzlPolStream> stream;
  TPayrollItemSaveContext ctx;
  // The file is opened when SavePayrollItemRows asks for it, and a failed opening reaches it as
  // null instead of an exception. The stream stays owned by this method, so it must live until the
  // saving has ended.
  ctx.open_for_write = [&stream]() -> payrolldata::TMzlPolStream* {
    try {
      stream = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 0);
    } catch (const std::exception&) {
      stream.reset();
    }
    return stream.get();
  };
  ctx.ask_go_on = [] {
    return platform::ask_yes_no(platform::kInfoCaption,
                                "Vyskytlo se již několik problémů během ukládání..chcete stále pokračovat v "
                                "ukládání ?",
                                false);
  };
  const int bar = platform::dialog_host().progress_begin("Ukládání dat", 0, GetDataRowCount());
  ctx.progress = [bar](int row) { platform::dialog_host().progress_step(bar, "Položka", row); };
  const bool ok = SavePayrollItemRows(*list, rows, ctx);
  platform::dialog_host().progress_end(bar);
  stream.reset();
  // The stored value takes what was written.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // rows[i] came from grid row i + 1, and editable[k] is the grid column of the stored value.
    // Once refreshed, a written cell equals its new value and no longer counts as changed.
    for (std::size_t k = 0; k < editable.size(); ++k)
      g.SetCells(editable[k], static_cast<int>(i) + 1, rows[i].cells[k].old_value);
  }
  return ok;
}

// Nothing is taken when editing begins; the wage list file is opened for update during
// SaveChanges.
bool TabEdAkMzdUdKovraRoluj::LockData() { return true; }

bool TabEdAkMzdUdKovraRoluj::UnlockData() { return true; }

void TabEdAkMzdUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                             tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

core::TObject* TabEdAkMzdUdKovraRoluj::GetPickListObject(int, int, const std::string&) { return nullptr; }

// The choice gives names and a key; length, type and maximum come from the item definition found
// by that key. An empty IdentPol means there is no such item, and the buttons then do nothing. The
// entry is filled by position, so the order must follow its fields.
std::optional<TPayrollItemEntry> PayrollItemEntryOf(const tableview::TColumnChoiceItem& item) {
  const tableview::TSerchPolozkaObj e = tableview::TSerchPolozkaObj::CreateByKey(2, item.key);
  if (e.IdentPol.empty()) return std::nullopt;
  return TPayrollItemEntry{e.Alias,     item.name,      item.short_name, e.Delka,
                           e.IsNumerical, records::DefTypeCode(e.Definition), e.MaxValue};
}

namespace {

// The frame's three buttons: add the item as the edited one, add it to
// view, remove the current column.
std::unique_ptr<core::TParamFramu> MakeItemFrameSettings(TabEdAkMzdUdKovraRoluj& s) {
  // The handlers keep a reference to the screen, so the settings must not outlive it; the opener
  // stores them in the screen itself.
  auto settings = std::make_unique<mainwindow::TFuncNastavEdMzd>();
  const auto add = [&s](bool edit) {
    return [&s, edit](std::unique_ptr<tableview::TColumnChoiceItem> item, int from, int to) {
      if (!item) return;
      const std::optional<TPayrollItemEntry> entry = PayrollItemEntryOf(*item);
      if (!entry) return;
      if (edit)
        s.AddEditedItemColumns(&*entry, from, to);
      else
        s.AddItemColumns(&*entry, from, to);
    };
  };
  settings->AddEditable = add(true);
  settings->AddReadOnly = add(false);
  settings->Actions[2] = [&s](QObject*) { s.RemoveItemColumns(); };
  auto frames = std::make_unique<core::TParamFramu>();
  frames->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  return frames;
}

}  // namespace

void OpenPayrollItemChangeTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TPayrollItemState& st = PayrollItemChangeTableState();
  std::error_code marker_error;
  if (read_only &&
      std::filesystem::exists(platform::resolve_path_case(base::StartParams().GetTestsDir() + kPayrollItemEditMarker),
                              marker_error))
    read_only = false;
  try {
    // Must be asked before CompanyParams() is called below, or the answer would no longer tell
    // whether the parameters were there beforehand.
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    params::TParam& p = params::CompanyParams();
    // The current month has no sheet before the computation.
    const int months = p.IsStateOut() ? p.GetMonth() : p.GetMonth() - 1;
    if (p.IsStateOut()) SayPayrollItemChangeTable("VAROVÁNÍ: Chystáte se měnit Mzdové listy ve stavu OUT", 'W');
    // This only informs. In January before the computation `months` is 0, so the sheets are not
    // loaded and AddColumns turns down a range ending in January or later.
    if (months < 1) SayPayrollItemChangeTable("Mzdové listy, v lednu před výpočtem nelze zobrazit.", 'W');
    // Employees with a payroll sheet only.
    const tableview::TEmployeeFilter with_sheet = [](master::Type_Kmen_obj& e) {
      return e.m().i32(master::kmen::MZLPOSPRVNINENULMES) != 0;
    };
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::CreateWithEmployeeFilter(
        0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, with_sheet, false, true);
    st.screen = std::make_unique<TabEdAkMzdUdKovraRoluj>(args, months);
    const std::string sheets = base::StartParams().GetWageListFilePath(false);
    std::error_code ec;
    // The whole year with its zero values: a save writes each changed
    // employee's whole sheet record, and the months not shown must keep
    // what they hold; a zero is a value that may be changed.
    if (months >= 1 && st.screen->DataObject != nullptr && std::filesystem::exists(sheets, ec))
      st.screen->DataObject->LoadWageSheets(1, 12, 3, -1, false, {});
  } catch (const base::TCommonException& e) {
    // The screen is dropped before the message, so that PayrollItemChangeScreen returns null after
    // a failed opening. The text of a TCommonException is shown to the user; other exceptions are
    // reported without theirs.
    st.screen.reset();
    ShowCodeListOpeningFailure(kPayrollItemChangeTitle, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    ShowCodeListOpeningFailure(kPayrollItemChangeTitle, {});
    return;
  }
  TabEdAkMzdUdKovraRoluj& s = *st.screen;
  // Stored in the screen first because BuildForm receives just a plain pointer to the settings.
  // The columns must likewise be declared before the form is built from them.
  s.FrameSettings = MakeItemFrameSettings(s);
  s.DeclareColumns();
  s.SetMinFormWidth(1100);
  const bool view_only =
      read_only || !CodeListMayEdit();
  const tableview::TFrameOptions frames{1, 1, 1, 0, 15, 0};
  const int rows = s.RowSource ? s.RowSource() : 0;
  s.BuildForm(form_key, "Kovradesk", kPayrollItemChangeTitle, !view_only, rows, view_only, false, true, 1, 1,
              parameter_text, mode, selection, frames, s.FrameSettings.get(), 70013, true);
  if (s.Form) {
    s.Form->FReadOnly = view_only;
    // The paste items shown; replacing only in an editable table.
    s.Form->MPovolVkladatSchranku(true);
    s.Form->MNahradtext->setEnabled(!view_only);
    s.Form->ZapisStatusTextForm(" tip :  pro rychlejší nahrazování použíjte  editace - nahrad text (Ctrl+R).");
  }
  (void)s.ShowModalAndSave();
}

bool ClosePayrollItemChangeTable() { return CloseScreenWithParams(PayrollItemChangeTableState()); }

// Null while no screen is held in the current context.
TabEdAkMzdUdKovraRoluj* PayrollItemChangeScreen() { return PayrollItemChangeTableState().screen.get(); }

}  // namespace pel::codelists
