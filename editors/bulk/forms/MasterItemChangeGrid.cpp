/*
 * Lets the user change one item for all employees of the caller's list in a grid, with one screen
 * kept per application context. RunBulkMasterDataChange builds the screen, and the callbacks it
 * gives the item chooser add and remove columns while the screen is open. Each such change alters
 * the column list first and then goes through ApplyColumns, which lays the grid out again. The
 * item being changed is a pair of neighbouring columns with the same ident, the current value and
 * then the editable one, and checking and saving find their data by that order. CheckCell judges
 * single cells and, before a save, the whole column; SaveChanges then picks the engine's save by
 * the prefix of the key. CloseBulkMasterDataChange must follow a run, as it frees the screen and
 * the frames.
 */
#include "editors/bulk/forms/MasterItemChangeGrid.h"

#include "master/kmen/KmenItems.h"

#include <QAction>
#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <vector>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "editors/bulk/engine/BulkItemValueLists.h"
#include "mainwindow/frames/FrameEdVybKmUd.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/files/TCommonException.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/ScreenState.h"

namespace pel::editors::bulk {

namespace {

// The chooser's callbacks, handed over to frames, hold a reference to the screen, so both are kept
// here until the close.
struct TBulkItemState {
  std::unique_ptr<TabEdAkKmUdKovraRoluj> screen;
  std::unique_ptr<core::TParamFramu> frames;
  // True when the run found no company parameters; the close then resets them, and otherwise
  // leaves them to whoever made them.
  bool created_params = false;
};

// Looked up on each call, so the state belongs to the context that is current at that moment.
TBulkItemState& State() { return pel::base::CurrentAppContext().LayerState<TBulkItemState>(); }

void Say(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

// The whole trimmed text must be a number, with a comma or a point as the decimal sign: "12,5"
// gives 12.5, while "12a", "1 000" and an empty text give no value. from_chars ignores the locale,
// which is why the comma is replaced first.
std::optional<double> NumberOf(const std::string& text) {
  std::string t = core::TrimSpaces(text);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

// Text that is no number counts as 0, and decimals are cut off, not rounded: "12,9" gives 12.
int IntOf(const std::string& text) { return static_cast<int>(NumberOf(text).value_or(0)); }

// The chooser's definition file of an item: master record, personnel
// record, user-defined data.
constexpr int kMasterFile = 1;
constexpr int kPersonnelFile = 34;
constexpr int kUserDataFile = 69;

// Without a definition for the key, width and data_type stay 0 and numeric_id stays -1; the column
// is still added.
struct TChosenItem {
  std::string key;
  std::string caption;
  int width = 0;
  int data_type = 0;
  int numeric_id = -1;
};

// The column key and what the definition says of the chooser's item; no
// key when nothing is left of it.
std::optional<TChosenItem> ChosenItem(const tableview::TColumnChoiceItem& item) {
  // Leading X characters are cut off, so "XX27a" becomes "27a". A key of nothing but X or blanks
  // leaves nothing, and the choice is then ignored.
  std::string key = item.key;
  key.erase(0, key.find_first_not_of('X'));
  if (key.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  TChosenItem c;
  c.caption = core::TrimSpaces(item.name);
  // The definition is searched with the key as it is in its own file, so this must come before the
  // prefixes below are put on.
  if (records::Type_DFDFiles_Cntnr* dfd = records::DfdFiles()) {
    if (const records::DfdDefinition* d = dfd->FindByKey(item.file, core::TrimSpaces(key))) {
      c.width = records::DefWidthByte(*d);
      c.data_type = records::DefTypeCode(*d);
      c.numeric_id = dfd->CodeOf(item.file, *d);
      if (c.caption.empty()) c.caption = core::TrimSpaces(records::DefName(*d));
    }
  }
  // The prefix keeps keys of the three files apart once they are column idents, and SaveChanges
  // picks the save by it. A personnel key "_KT" becomes "PE_KT", one that already starts with "PE"
  // stays, and a user-defined key gets "PEUD" in every case.
  if (item.file == kUserDataFile) key = "PEUD" + key;
  else if (item.file == kPersonnelFile && key.rfind("PE", 0) != 0) key = "PE" + key;
  key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
  c.key = key;
  return c;
}

}  // namespace

// The local struct gives the stored function a type of its own, so its place in the context is not
// shared with another user of TItemValueLines.
TItemValueLines& TabEdAkKmUdKovraRoluj::ValueLines() {
  struct TSlot {
    TItemValueLines value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

// The row count is read from the list at each call, not fixed here; without a list it is 0.
TabEdAkKmUdKovraRoluj::TabEdAkKmUdKovraRoluj(const tableview::TKovraRolArgs& args) : TKovraRol(args) {
  RowSource = [this] {
    master::TExtObjectListKmen* list = EmployeeRecords();
    return list ? list->Count() : 0;
  };
}

TabEdAkKmUdKovraRoluj::~TabEdAkKmUdKovraRoluj() { FreeForm(); }

master::TExtObjectListKmen* TabEdAkKmUdKovraRoluj::EmployeeRecords() const {
  return DataObject ? DataObject->EOLKmen.get() : nullptr;
}

// These columns must be declared before the form is built. Y1e is more than display:
// EmployeeOfGridRow and SaveChanges read the employee's ID from it, so RemoveItemColumns refuses
// to take it away.
void TabEdAkKmUdKovraRoluj::DeclareFixedColumns() {
  // The last argument goes where the editable column passes its code list kind. The value before
  // it is the edit kind, 1 for Útvar and Stav and 0 for the columns with 228.
  const auto column = [this](const char* ident, const char* caption, const char* hint, const char* lookup,
                             const char* mask, int width, std::uint8_t group) {
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, 1, ident, 0, 0, false, group == 228 ? 0 : 1,
                                          group, nullptr, hint, lookup, nullptr, false, false, -1));
  };
  column("Y1a", "Os.Číslo", "Osobní Číslo", "", "!999990", 60, 228);
  column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "", "!999990", 60, 228);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno", "", "!Cccccccccccccccccccccccccccc", 140, 228);
  column("Y1b", "Útvar", "Útvar", "NUT01", "!999990", 60, 15);
  column("Y10d", "Stav", "Pracovní stav", "KodPracStav", "!90", 42, 28);
  column("Y1f", "Výp.sk.", "Výpočtová skupina zaměstnance", "", "!999999990", 90, 228);
}

// Grid column 0 has no entry in the column list, so list index and grid column differ by one. With
// the six fixed columns and then the pair, the editable column has list index 7 and the result is
// 8; the current value is then grid column 7, list index 6. Other columns can come or go before
// the pair, so callers ask again each time instead of keeping the number.
int TabEdAkKmUdKovraRoluj::EditableGridColumn() const {
  for (int c = 0; c < Columns.Count(); ++c)
    if (Columns.Items(c)->Editable) return c + 1;
  return 0;
}

// The enabled state of the form's save action serves as the mark of unsaved changes; without a
// form there are none.
bool TabEdAkKmUdKovraRoluj::HoldsUnsavedChanges() const {
  return Form && Form->MUlozitZmeny != nullptr && Form->MUlozitZmeny->isEnabled();
}

// SaveChanges holds a reference to a column while it runs, so the column list must not change
// under it. Both adding and removing ask here first.
bool TabEdAkKmUdKovraRoluj::RefusedWhileSaving() const {
  if (!saving_) return false;
  Say("Počkejte prosím, probíhá ukládání dat.", 'W');
  return true;
}

void TabEdAkKmUdKovraRoluj::AddEditedItem(const tableview::TColumnChoiceItem& item) { AddItemColumns(item, true); }
void TabEdAkKmUdKovraRoluj::AddShownItem(const tableview::TColumnChoiceItem& item) { AddItemColumns(item, false); }

void TabEdAkKmUdKovraRoluj::AddItemColumns(const tableview::TColumnChoiceItem& item, bool edited) {
  if (RefusedWhileSaving()) return;
  const std::optional<TChosenItem> chosen = ChosenItem(item);
  if (!chosen) return;
  // The save writes master, personnel and user-defined items; of the
  // user-defined ones only the texts and dates (their item numbers and the
  // employee ID are only shown).
  if (edited && item.file != kMasterFile && item.file != kPersonnelFile &&
      !(item.file == kUserDataFile && payrolldata::Type_UzivData_obj::IsWritableKey(chosen->key)))
    return;
  // One item at most is being changed at a time, so a new one replaces the earlier pair. Answering
  // no leaves the grid as it was, because nothing has been touched yet.
  if (edited) {
    if (const int e = EditableGridColumn(); e > 0) {
      if (HoldsUnsavedChanges() &&
          !platform::ask_yes_no(platform::kInfoCaption,
                                "Pozor - nemáte uloženy předchozí změny, chcete opravdu načíst nová data ?", true))
        return;
      // Removing rebuilds the column list: each column is looked up afresh.
      RemoveColumn(Columns.Items(e - 1));
      // The editable column went first, so the index of the one before it has not moved: with e =
      // 8, index 7 is removed and then index 6.
      if (e >= 2) RemoveColumn(Columns.Items(e - 2));
    }
  }
  // Data type 13 is handled as a date: both columns get format code 6 and the editable one an
  // input mask.
  const bool date = chosen->data_type == 13;
  // FormatCellText looks the ident up here to show an empty date. The ident stays in the set when
  // its column is removed.
  if (date) date_columns_.insert(chosen->key);
  // The width is 8 for each byte of the item plus 20, but at least 80: 10 bytes give 100, and 5
  // bytes give 60, raised to 80.
  const int shown_width = std::max(chosen->width * 8 + 20, 80);
  // For an edited item this becomes the current-value column. It must come directly before the
  // editable column and carry the same ident, or SaveChanges refuses to save.
  AddColumn(ui::TSloupecRol::CreateFull(chosen->key, chosen->caption + " (" + chosen->key + ")", "", shown_width, 1,
                                        chosen->key, date ? 6 : 0, chosen->width + 1, false, 0, 228, nullptr,
                                        chosen->caption, "", nullptr, false, false, chosen->numeric_id));
  if (edited) {
    // A function installed through ValueLines takes precedence; without one the lists come from
    // PeriodValueLines.
    setup_ = ItemColumnSetup(chosen->key, true,
                             ValueLines() ? ValueLines() : [this](TItemValueSource source, const std::string&) {
                               return PeriodValueLines(source);
                             });
    // The column below is given a raw pointer to this list, so the member owns it. The earlier
    // editable column has been removed by now, so no column in the list still refers to the old
    // one.
    values_ = std::make_unique<ui::TStringList>(setup_.values);
    edited_definition_ = TItemDefinition{chosen->data_type, chosen->width,
                                         pel::master::kmen_items::StoredScale(chosen->key)};
    // The limit is carried from one checked cell to the next, so the one found for the previous
    // item must not remain.
    edited_limit_ = -1;
    auto column = ui::TSloupecRol::CreateFull(
        chosen->key, "Nová hodnota", date ? "!09/09/0000;1; " : "", std::max(chosen->width * 8, 90), 1, chosen->key,
        date ? 6 : 0, chosen->width + 1, true, static_cast<std::uint8_t>(setup_.edit_kind),
        static_cast<std::uint8_t>(setup_.code_list_kind), values_->empty() ? nullptr : values_.get(),
        chosen->caption, setup_.lookup, nullptr, false, false, chosen->numeric_id);
    column->PickListWidth = 100;
    AddColumn(std::move(column));
  }
  ApplyColumns();
  // The new editable column starts with the stored values, so there is nothing to save yet.
  if (edited) SetChangedFlag(false);
}

void TabEdAkKmUdKovraRoluj::RemoveItemColumns(int grid_col) {
  if (RefusedWhileSaving()) return;
  if (grid_col < 1 || grid_col > Columns.Count()) return;
  const ui::TSloupecRol* column = Columns.Items(grid_col - 1);
  if (column->ShortCaption == "Id Zam.") {
    Say("Položka Id Zam. je pevná a nelze smazat.", 'W');
    return;
  }
  const int e = EditableGridColumn();
  // Either column of the pair stands for both: with e = 8, grid columns 7 and 8 lead to the branch
  // that removes the two together, after asking about unsaved changes.
  if (e == 0 || (grid_col != e && grid_col != e - 1)) {
    RemoveColumn(column);
  } else {
    if (HoldsUnsavedChanges() &&
        !platform::ask_yes_no(platform::kInfoCaption,
                              "Pozor - nemáte uloženy předchozí změny, chcete opravdu odebrat sloupce ?", true))
      return;
    RemoveColumn(Columns.Items(e - 1));
    if (e >= 2) RemoveColumn(Columns.Items(e - 2));
    // Released after the column that was given a pointer to it is gone.
    values_.reset();
    setup_ = {};
    SetChangedFlag(false);
  }
  ApplyColumns();
}

// Must follow each change of the column list, because the grid holds pointers to the column
// definitions and gets them anew here. Texts are read from the employee records again, for the
// editable column too. Before the form exists there is nothing to lay out.
void TabEdAkKmUdKovraRoluj::ApplyColumns() {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int ncols = Columns.Count();
  const int rows = g.RowCount();
  std::vector<int> record_of_row(static_cast<std::size_t>(std::max(rows, 1)), -1);
  // The record index of a row is kept with its cell in column 1, so it is saved before the columns
  // are rebuilt and put back at the end. Rows thus keep their employee even when their order
  // differs from the list's.
  for (int r = 1; r < rows; ++r) record_of_row[static_cast<std::size_t>(r)] = g.GetCellRecordIndex(1, r);
  g.BeginUpdate();
  g.SetColObjectCount(ncols + 1);
  for (int j = 0; j < ncols; ++j) {
    ui::TSloupecRol& def = *Columns.Items(j);
    g.SetCells(j + 1, 0, def.ShortCaption);
    g.GetColumnParams(j + 1)->Definition = &def;
    g.SetColumnName(j + 1, def.Ident);
    g.ReloadCellParams(j + 1, 0);
    g.SetColWidths(j + 1, def.Width);
    for (int r = 1; r < rows; ++r) {
      const int record = record_of_row[static_cast<std::size_t>(r)];
      std::string text;
      // A row without a record stays blank, in a date column too, since the formatting is skipped
      // with the reading.
      if (record >= 0) {
        GetCellText(record, j, text);
        FormatCellText(def.Ident, def.FormatCode, text);
      }
      g.SetCells(j + 1, r, text);
    }
  }
  for (int r = 1; r < rows; ++r) g.SetCellRecord(1, r, nullptr, record_of_row[static_cast<std::size_t>(r)]);
  g.EndUpdate();
}

// Each line is the value followed by its name in brackets, such as "120 [Výroba]" for department
// 120; schedules and stored lists come with lines of their own. A list that cannot be read gives
// no lines, and the column is then added without a pick list.
std::vector<std::string> TabEdAkKmUdKovraRoluj::PeriodValueLines(TItemValueSource source) const {
  std::vector<std::string> lines;
  try {
    if (source == TItemValueSource::Departments) {
      payrolldata::TExtObjectListNazUt departments;
      if (departments.Load(nullptr) != core::LoadResult::Loaded) return {};
      for (int i = 0; i < departments.Count(); ++i) {
        const payrolldata::Type_NazUt_obj* d = departments.RecordAt(i);
        lines.push_back(std::to_string(d->GetNumber()) + " [" + core::TrimSpaces(d->GetName()) + "]");
      }
    } else if (source == TItemValueSource::WorkSchedules) {
      // Read afresh each time: the schedules may have changed meanwhile.
      payrolldata::TExtObjectListRozvrhPD schedules;
      const payrolldata::TScheduleLoadResult read = schedules.LoadGeneralSchedules(false);
      if (read != payrolldata::TScheduleLoadResult::Writable && read != payrolldata::TScheduleLoadResult::ReadOnly)
        return {};
      lines = schedules.NumberList();
    } else if (source == TItemValueSource::EmployeeIds) {
      if (master::TExtObjectListKmen* list = EmployeeRecords()) {
        for (int i = 0; i < list->Count(); ++i) {
          master::Type_Kmen_obj* k = list->RecordAt(i);
          if (k != nullptr)
            lines.push_back(core::TrimSpaces(k->ItemText("Y1e")) + " [" + core::TrimSpaces(k->NameField()) + "]");
        }
      }
    } else {
      lines = StoredValueLines(source, DataObject);
    }
  } catch (const std::exception&) {
    // Lines collected before the failure are dropped as well, so a half-read list is not offered.
    return {};
  }
  return lines;
}

void TabEdAkKmUdKovraRoluj::ExecuteAction(int) {}

// The row is an index into the employee list and the column an index into the column list, both
// from 0, unlike the grid's numbers. What is out of range leaves the text empty.
void TabEdAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (list == nullptr || row < 0 || row >= list->Count()) return;
  master::Type_Kmen_obj* record = list->RecordAt(row);
  if (record == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  // The coded personnel rows show their stored number, which their value
  // lists hold, not its meaning.
  for (const char* coded : {"PE_KT", "PE_JJ", "PE_JS", "PE_R"}) {
    // The code may stand anywhere in the ident, so a longer ident containing one of these is shown
    // as a number too. If the employee has no personnel record, the text stays empty and the
    // general reading below is not tried.
    if (id.find(coded) == std::string::npos) continue;
    if (auto* person = dynamic_cast<master::Type_Pers_obj*>(record->PersonalRecord())) {
      std::string shown;
      double value = 0;
      (void)person->GetItemByKey(id, shown, value);
      text = std::to_string(static_cast<int>(value));
    }
    return;
  }
  text = ShownItemValue(id, core::TrimSpaces(record->ItemText(id)));
}

// An empty date is shown as zeros, both when the grid is filled and when a save refreshes the
// current value.
void TabEdAkKmUdKovraRoluj::FormatCellText(const std::string& ident, int, std::string& text) {
  if (text.empty() && date_columns_.count(ident) != 0) text = "00.00.0000";
}

// The employee is found by the ID in the row, not by the row number, so the order of the grid does
// not matter. A missing ID column gives index -1, hence 0 after adding one, and no employee.
master::Type_Kmen_obj* TabEdAkKmUdKovraRoluj::EmployeeOfGridRow(int grid_row) const {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr) return nullptr;
  const int id_col = const_cast<TabEdAkKmUdKovraRoluj*>(this)->ColumnIndexByName("Y1e") + 1;
  if (id_col <= 0) return nullptr;
  return list->FindById(IntOf(Form->Stringgrid->GetCells(id_col, grid_row)));
}

// Collects what the rules need to know of the employee and the company and leaves the verdict to
// CheckEditedValue. The value goes by reference, and CheckBeforeSave writes it back to the grid
// afterwards. If no employee is found, the rules see the default fields and the limit of the cell
// checked before.
bool TabEdAkKmUdKovraRoluj::CheckCell(int grid_row, std::string& value, bool show) {
  const int e = EditableGridColumn();
  if (e == 0) return true;
  const std::string code = Columns.Items(e - 1)->Ident;
  TItemRuleEmployee employee;
  if (master::Type_Kmen_obj* k = EmployeeOfGridRow(grid_row)) {
    edited_limit_ = EmployeeItemLimit(*k, code, edited_limit_);
    // An item that holds no readable number counts as 0.
    const auto item = [k](const char* key) { return NumberOf(k->ItemText(key)).value_or(0); };
    employee.work_state = static_cast<int>(item("Y10d"));
    employee.category = static_cast<int>(item("Y1c"));
    employee.schedule = static_cast<int>(item("Y4d"));
    employee.meal_lump = item("Y27a");
    employee.meal_voucher = item("Y69a");
    employee.personal_days = item("Y51o");
    employee.start_month = static_cast<int>(item("Y41c"));
    employee.start_year = static_cast<int>(item("Y41d"));
  }
  TItemRuleContext context;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    context.processing_month = p->GetMonth();
    std::string text;
    double value_p901 = 0;
    if (p->GetItemByKey("P901", text, value_p901)) context.health_leave_entitlement = value_p901;
    // Only the meal lump sum is held against the year's statutory maximum; a
    // year the statutory table lacks has shown its message and takes no value.
    if (code == "27a") {
      try {
        context.meal_lump_maximum = payrolldata::MaxStravPausal(p->PeriodYear(), p->GetMonth());
      } catch (const core::statutory::StatutoryYearMissing&) {
        return false;
      }
    }
  }
  return CheckEditedValue(code, value, edited_definition_, edited_limit_, employee, context, show);
}

void TabEdAkKmUdKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string&, bool& accepted,
                                            const std::string&, std::string& text, const tableview::TRolTexts&,
                                            const tableview::TRolTexts&) {
  accepted = true;
  const int e = EditableGridColumn();
  // Cells outside the editable column are accepted unseen.
  if (e == 0 || col != e) return;
  accepted = CheckCell(row, text, show_messages);
}

// The base class checks first, and its refusal stands. The column check needs the old and new
// values of all rows together, so the pair is copied out, judged and written back.
void TabEdAkKmUdKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  const int e = EditableGridColumn();
  if (!accepted || grid == nullptr || e < 2) return;
  const int rows = GetDataRowCount();
  std::vector<std::string> old_values, new_values;
  for (int r = 1; r <= rows; ++r) {
    old_values.push_back(grid->GetCells(e - 1, r));
    new_values.push_back(grid->GetCells(e, r));
  }
  const int refused = CheckColumnBeforeSave(
      Columns.Items(e - 1)->Ident, setup_, old_values, new_values,
      [this](std::size_t r, std::string& value) { return CheckCell(static_cast<int>(r) + 1, value, true); }, true);
  // Written back even when a row was refused, so the grid shows the values as the check left them.
  for (int r = 1; r <= rows; ++r) grid->SetCells(e, r, new_values[static_cast<std::size_t>(r - 1)]);
  // The refused row counts from 0 and the grid's data rows from 1: a result of 4 sends the cursor
  // to grid row 5.
  if (refused >= 0) {
    accepted = false;
    col = e;
    row = refused + 1;
  }
}

// Copies the rows out of the grid, lets the engine save them and then refreshes the current values
// of those it marked as saved.
bool TabEdAkKmUdKovraRoluj::SaveChanges() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int id_col = ColumnIndexByName("Y1e") + 1;
  if (id_col <= 0) return Say("Chyba při ukládání položek, IDZam nenalezeno.", 'E'), false;
  const int e = EditableGridColumn();
  if (e == 0) return Say("Chyba při ukládání položek, editovaná položka nenalezena.", 'E'), false;
  // The column before the editable one must show the same item; otherwise foreign values would be
  // passed on as the old ones.
  if (e < 2 || Columns.Items(e - 2)->Ident != Columns.Items(e - 1)->Ident)
    return Say("Chyba při ukládání položek, původní položka nenalezena.", 'E'), false;
  const ui::TSloupecRol& edited = *Columns.Items(e - 1);
  const std::string key = edited.Ident;
  const int rows = GetDataRowCount();
  std::vector<TBulkItemRow> changes;
  for (int r = 1; r <= rows; ++r) {
    TBulkItemRow row;
    row.id_text = core::TrimSpaces(g.GetCells(id_col, r));
    row.old_value = g.GetCells(e - 1, r);
    row.new_value = g.GetCells(e, r);
    changes.push_back(std::move(row));
  }
  TBulkItemSaveContext context;
  context.multi_user = MultiUser;
  context.processing_month = params::CompanyParamsOrNull() ? params::CompanyParams().GetMonth() : 0;
  // -1: none; a limit also makes an empty value a 0.
  context.has_default_value = edited.DefaultValue >= 0 || edited_limit_ != -1;
  if (params::TParam* p = params::CompanyParamsOrNull()) context.holiday = payrolldata::HolidayCompanyOf(*p);
  context.ask_go_on = [] {
    return platform::ask_yes_no(platform::kInfoCaption,
                                "Vyskytlo se již několik problémů během ukládání..chcete stále pokračovat v "
                                "ukládání ?",
                                true);
  };
  // Set before the progress display starts and cleared after the catch, so a save that throws a
  // standard exception does not leave the column operations refused.
  saving_ = true;
  const int bar = platform::dialog_host().progress_begin("Ukládání dat", 0, rows);
  context.progress = [bar](int row) { platform::dialog_host().progress_step(bar, "Položka", row + 1); };
  bool ok = false;
  try {
    // "PEUD" also begins with "PE", so it has to be excluded in the second branch. A key "27a"
    // goes to the master save, "PE_KT" to the personnel save and a "PEUD" key to the user-defined
    // one; when the list a key needs is not loaded, the message at the end appears.
    if (key.rfind("PE", 0) != 0) {
      ok = SaveBulkMasterItem(*list, key, changes, context);
    } else if (key.rfind("PEUD", 0) != 0 && DataObject != nullptr && DataObject->EOLPers) {
      ok = SaveBulkPersonnelItem(*list, *DataObject->EOLPers, key, changes, context);
    } else if (DataObject != nullptr && DataObject->EOLPers && DataObject->EOLUzivData) {
      ok = SaveBulkUserDataItem(*list, *DataObject->EOLPers, *DataObject->EOLUzivData, key, changes, context);
    } else {
      Say("Chyba při ukládání položek, editovaná položka nenalezena.", 'E');
    }
  } catch (const std::exception&) {
    ok = false;
  }
  platform::dialog_host().progress_end(bar);
  saving_ = false;
  for (int r = 1; r <= rows; ++r) {
    const TBulkItemRow& row = changes[static_cast<std::size_t>(r - 1)];
    // Decided row by row and not by the overall result, so after a save that stopped midway the
    // rows already written still show their new state.
    if (!row.saved) continue;
    std::string shown = core::TrimSpaces(row.old_value);
    FormatCellText(key, edited.FormatCode, shown);
    g.SetCells(e - 1, r, shown);
  }
  return ok;
}

// Opening the screen locks nothing; the locks belong to the saving of the single records.
bool TabEdAkKmUdKovraRoluj::LockData() { return true; }

// Releases the record locks on the master file, which matters when several users work on it;
// success is reported in either case.
bool TabEdAkKmUdKovraRoluj::UnlockData() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (MultiUser && list != nullptr && list->FileStream() != nullptr) list->FileStream()->UnlockAll();
  return true;
}

void TabEdAkKmUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                            tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

core::TObject* TabEdAkKmUdKovraRoluj::GetPickListObject(int, int, const std::string&) { return nullptr; }

void RunBulkMasterDataChange(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, int mode) {
  TBulkItemState& st = State();
  // The half-built screen is dropped before the message, so BulkMasterDataScreen returns null
  // afterwards.
  const auto failed = [&st](const std::string& cause) {
    st.screen.reset();
    tableview::ShowFormOpeningFailure(kBulkItemTitle, cause);
  };
  try {
    // Has to be noted before the next line asks for the parameters, since they exist from then on.
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    (void)params::CompanyParams();
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::Create(
        0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, true, true);
    st.screen = std::make_unique<TabEdAkKmUdKovraRoluj>(args);
    st.screen->MultiUser = base::IsNetworkLockingOn();
    if (st.screen->DataObject != nullptr) {
      (void)st.screen->DataObject->LoadPersonalData(false, true, -1);
      st.screen->DataObject->LinkUserData();
    }
  } catch (const base::TCommonException& e) {
    // This cause is shown to the user; other exceptions are reported without one.
    failed(e.what());
    return;
  } catch (const std::exception&) {
    failed({});
    return;
  }
  TabEdAkKmUdKovraRoluj& s = *st.screen;
  // The item chooser below the grid runs the three column operations.
  auto settings = std::make_unique<mainwindow::TFuncNastavEdKm>();
  settings->AddEditable = [&s](std::unique_ptr<tableview::TColumnChoiceItem> item) {
    if (item) s.AddEditedItem(*item);
  };
  settings->AddReadOnly = [&s](std::unique_ptr<tableview::TColumnChoiceItem> item) {
    if (item) s.AddShownItem(*item);
  };
  // Removes the column the grid's cursor stands in. The form is tested because the callback is set
  // up before BuildForm runs.
  settings->Actions[2] = [&s](QObject*) {
    if (s.Form) s.RemoveItemColumns(s.Form->Stringgrid->Col());
  };
  st.frames = std::make_unique<core::TParamFramu>();
  st.frames->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  s.DeclareFixedColumns();
  s.SetMinFormWidth(1000);
  const tableview::TFrameOptions frames{1, 0, 0, 0, 12, 0};
  const int rows = s.RowSource ? s.RowSource() : 0;
  s.BuildForm(form_key, "Kovradesk", kBulkItemTitle, !read_only, rows, read_only, false, true, 1, 1, parameter_text,
              mode, nullptr, frames, st.frames.get(), kBulkItemHelpContext, true);
  if (s.Form) {
    s.Form->FReadOnly = read_only;
    s.Form->MNahradtext->setEnabled(!read_only);
    s.Form->MPovolVkladatSchranku(true);
    s.Form->ZapisStatusTextForm(" tip :  pro rychlejší nahrazování použíjte  editace - nahrad text (Ctrl+R).");
  }
  (void)s.ShowModalAndSave();
}

// Returns false when no screen was open. The closed flag is read after FreeForm but before the
// screen goes, as it is part of the screen.
bool CloseBulkMasterDataChange() {
  TBulkItemState& st = State();
  if (!st.screen) return false;
  if (st.created_params) params::ResetCompanyParams();
  st.created_params = false;
  st.screen->FreeForm();
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.frames.reset();
  return closed;
}

// Null before the first run, after a failed opening and after the close; the pointer must not be
// kept beyond that.
TabEdAkKmUdKovraRoluj* BulkMasterDataScreen() { return State().screen.get(); }

}  // namespace pel::editors::bulk
