/*
 * Shows the employees with three editable items, each beside a read-only column holding its stored
 * value. The opening loads the records and the activity types, declares the columns, builds the
 * form, rewires two buttons of the selection frame and shows the table modally. SaveChanges hands
 * stored and edited texts of every row to SaveJmhzIdentifierRows and then refreshes the stored
 * columns. The import button changes only the grid and leaves saving to the user, while the copy
 * button works from the records, so both refuse to run over unsaved edits.
 */
#include "codelists/forms/JmhzIdentifierTable.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <exception>

#include "codelists/engine/JmhzIdentifiers.h"
#include "codelists/engine/RegistrationAnswers.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "records/builtin/registration_code_tables.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::codelists {

namespace {

// The flag notes whether the company parameters were absent before the opening. It travels with
// the screen to CloseScreenWithParams.
struct TJmhzState {
  std::unique_ptr<TabEdJMHZUdKovraRoluj> screen;
  bool created_params = false;
};

TJmhzState& JmhzIdentifierTableState() { return pel::base::CurrentAppContext().LayerState<TJmhzState>(); }

void SayJmhzIdentifierTable(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

// "-" first, then each activity type as its code and its text in brackets.
ui::TStringList ActivityValues() {
  ui::TStringList values{"-"};
  for (const std::string& entry : records::ActivityTypePickList()) {
    // Splits at the first run of three dots: "12...text" becomes "12 [text]", the 3 skipping the
    // dots themselves. An entry without dots is kept whole.
    const std::size_t dots = entry.find("...");
    values.push_back(dots == std::string::npos
                         ? entry
                         : entry.substr(0, dots) + " [" + entry.substr(dots + 3) + "]");
  }
  return values;
}

}  // namespace


TabEdJMHZUdKovraRoluj::TabEdJMHZUdKovraRoluj(const tableview::TKovraRolArgs& args) : TKovraRol(args) {
  // Asks for the list at each call. A missing data object or list means 0 rows, so the form can be
  // built without data.
  RowSource = [this] {
    master::TExtObjectListKmen* list = EmployeeRecords();
    return list ? list->Count() : 0;
  };
}

// RowSource captures this, so the form has to go before the members are destroyed.
TabEdJMHZUdKovraRoluj::~TabEdJMHZUdKovraRoluj() { FreeForm(); }

// Null when there is no data object or it holds no list; callers test for that before using it.
master::TExtObjectListKmen* TabEdJMHZUdKovraRoluj::EmployeeRecords() const {
  return DataObject ? DataObject->EOLKmen.get() : nullptr;
}

void TabEdJMHZUdKovraRoluj::DeclareColumns() {
  // Kept in a member because the column receives a pointer to it. It must be filled before the
  // column is declared.
  activity_values_ = ActivityValues();
  const auto column = [this](const char* ident, const char* caption, const char* hint, const char* lookup, int width,
                             int max_length, const char* mask, std::uint8_t format, std::uint8_t align,
                             std::uint8_t editor, std::uint8_t group, bool editable, int numeric_id,
                             const ui::TStringList* values = nullptr) {
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, ident, format, max_length, editable,
                                          editor, group, values, hint, lookup, nullptr, false, false, numeric_id));
  };
  const char* oic = "OIČ(IK MPSV)";
  const char* oic_hint = "IK MPSV (Osobní identifikační číslo - OIČ)";
  const char* ppv_hint = "ID pracovněprávního vztahu (Identifikátor zaměstnání)";
  column("Y1a", "Os.Číslo", "Osobní Číslo", "", 60, 7, "!999990", 0, 1, 0, 228, false, 20011);
  column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "", 60, 7, "!999990", 0, 1, 0, 228, false, 20014);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno", "", 140, 29, "!Cccccccccccccccccccccccccccc", 1, 0, 0, 228,
         false, -1);
  column("STR_RodneCisN", "Rodné číslo", "Rodné číslo", "", 95, 12, "!ccccccccccc", 6, 1, 0, 228, false, -1);
  // Three idents are declared twice, first read-only for the stored value, then editable.
  // SaveChanges depends on each pair being adjacent and on the order Y112a, Y113a, Y62m, so a
  // column put between two twins makes every save fail with a message.
  column("Y112a", oic, oic_hint, "", 95, 11, "!ccccccccccc", 0, 1, 0, 228, false, 10051);
  column("Y112a", oic, oic_hint, "", 95, 11, "!ccccccccccc", 0, 1, 0, 228, true, 10051);
  column("Y113a", "ID PPV", ppv_hint, "", 110, 23, "!cccccccccccccccccccccc", 0, 1, 0, 228, false, 10028);
  column("Y113a", "ID PPV", ppv_hint, "", 110, 23, "!cccccccccccccccccccccc", 0, 1, 0, 228, true, 10028);
  column("yVstupRev", "Vstup", "Datum vstupu do zaměsnání", "", 90, 12, "!Ccccccccccc", 6, 2, 0, 228, false, -1);
  column("YVystupRev", "Výstup", "Datum výstupu", "", 95, 11, "!9999999990", 6, 1, 0, 228, false, -1);
  column("Y62m", "DČ ČSSZ(62m)", "Druh činnosti ČSSZ", "", 35, 3, "!00", 0, 1, 1, 228, false, 10239);
  // Only the editable twin gets the pick list; the stored one just shows its text.
  column("Y62m", "DČ ČSSZ(62m)", "Druh činnosti ČSSZ", "", 35, 3, "!00", 0, 1, 1, 228, true, 10239,
         &activity_values_);
  column("STR_MR", "MR", "Malý rozsah", "", 30, 2, "!0", 0, 1, 0, 228, false, 20035);
  column("Y1b", "Útvar", "Útvar", "NUT01", 60, 7, "!999990", 0, 1, 1, 15, false, 20012);
  column("Y10d", "Stav", "Pracovní stav", "KodPracStav", 42, 3, "!90", 0, 1, 1, 28, false, 20104);
  column("Y1f", "Výp.sk.", "Výpočtová skupina zaměstnance", "1", 90, 10, "!999999990", 0, 1, 1, 122, false, -1);
  column("YVystupSmall", "CSV Výstup", "Datum výstupu", "", 95, 11, "!9999999990", 1, 1, 0, 228, false, -1);
}

void TabEdJMHZUdKovraRoluj::ExecuteAction(int) {}

// Rows count from 0. A missing list, a row out of range or a null record leaves the cell empty.
void TabEdJMHZUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (list == nullptr || row < 0 || row >= list->Count()) return;
  master::Type_Kmen_obj* record = list->RecordAt(row);
  if (record == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(record->ItemText(id));
}

// Texts are shown as they are: an empty date stays empty.
void TabEdJMHZUdKovraRoluj::FormatCellText(const std::string&, int, std::string&) {}

// Gives grid column numbers, one more than the column index. As declared, the editable columns
// have indexes 5, 7 and 11, so the result is 6, 8 and 12.
std::vector<int> TabEdJMHZUdKovraRoluj::EditableGridColumns() const {
  std::vector<int> out;
  for (int c = 0; c < Columns.Count(); ++c) {
    if (Columns.Items(c)->Editable) out.push_back(c + 1);
  }
  return out;
}

// All column checks come before the first row is read, so a wrong layout ends with a message and
// nothing saved.
bool TabEdJMHZUdKovraRoluj::SaveChanges() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int id_col = ColumnIndexByName("Y1e") + 1;
  const std::vector<int> editable = EditableGridColumns();
  // The comma expression shows the message and then returns false.
  if (id_col <= 0) return SayJmhzIdentifierTable("Chyba při ukládání položek, IDZam nenalezeno.", 'E'), false;
  static const char* const kMissing[] = {"Chyba při ukládání položek, editovaná položka nenalezena.",
                                         "Chyba při ukládání položek, druhá editovaná položka nenalezena.",
                                         "Chyba při ukládání položek, třetí editovaná položka nenalezena."};
  // Confirms that three editable columns exist, with a message for the first one missing. The
  // loops below index editable up to 2 without further tests.
  for (std::size_t k = 0; k < 3; ++k) {
    if (editable.size() <= k) return SayJmhzIdentifierTable(kMissing[k], 'E'), false;
  }
  // The stored value stands right in front of its editable twin, and the
  // twins are the three items in the order the save writes them.
  for (std::size_t k = 0; k < 3; ++k) {
    // For grid column 6, p is 5 and the stored twin has index 4, which is grid column 5. A p below
    // 1 would leave no column in front to compare with.
    const int p = editable[k] - 1;
    if (p < 1 || Columns.Items(p - 1)->Ident != Columns.Items(p)->Ident || Columns.Items(p)->Ident != JmhzItemKeys()[k])
      return SayJmhzIdentifierTable("Chyba při ukládání položek, původní položka nenalezena.", 'E'), false;
  }
  const int rows = GetDataRowCount();
  std::vector<editors::bulk::TBulkItemsRow> changes;
  std::vector<int> grid_rows;
  for (int r = 1; r <= rows; ++r) {
    editors::bulk::TBulkItemsRow row;
    row.id_text = core::TrimSpaces(g.GetCells(id_col, r));
    for (std::size_t k = 0; k < 3; ++k) {
      // Stored and edited text go through the same trimming, so the trimming alone cannot make
      // them differ.
      row.old_values.push_back(core::TrimRepeated(" ", g.GetCells(editable[k] - 1, r), false, true));
      row.new_values.push_back(core::TrimRepeated(" ", g.GetCells(editable[k], r), false, true));
    }
    // Every row is handed over, changed or not. Entry i of changes and entry i of grid_rows
    // describe the same grid row, which the refresh after the save relies on.
    changes.push_back(std::move(row));
    grid_rows.push_back(r);
  }
  const int bar = platform::dialog_host().progress_begin("Ukládání dat", 0, rows);
  const bool ok = SaveJmhzIdentifierRows(*list, changes, MultiUser);
  platform::dialog_host().progress_end(bar);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Only rows reported as saved get their stored columns refreshed, from old_values as the save
    // left them. This happens even if the save as a whole failed, so the next attempt compares
    // against what each row really holds.
    if (!changes[i].saved) continue;
    for (std::size_t k = 0; k < 3; ++k) g.SetCells(editable[k] - 1, grid_rows[i], changes[i].old_values[k]);
  }
  return ok;
}

// Nothing is locked when an edit begins, and the edit is always allowed.
bool TabEdJMHZUdKovraRoluj::LockData() { return true; }

bool TabEdJMHZUdKovraRoluj::UnlockData() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  // Releases the locks on the employee file, and only in multi-user mode with an open file stream.
  if (MultiUser && list != nullptr && list->FileStream() != nullptr) list->FileStream()->UnlockAll();
  return true;
}

void TabEdJMHZUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                            tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// No column carries a field definition: every typed value passes.
void TabEdJMHZUdKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                            std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

core::TObject* TabEdJMHZUdKovraRoluj::GetPickListObject(int, int, const std::string&) { return nullptr; }

// Reads the state from the form's save menu item: while it is enabled, there are changes to save.
// Without a form there are none.
bool TabEdJMHZUdKovraRoluj::HoldsUnsavedChanges() const {
  return Form && Form->MUlozitZmeny != nullptr && Form->MUlozitZmeny->isEnabled();
}

// Shows the reason itself, so a caller has only to return on true. Unsaved changes are reported
// first, and missing start parameters count as a run that is not normal.
bool TabEdJMHZUdKovraRoluj::RefusedOutsideNormalRun() const {
  if (HoldsUnsavedChanges()) {
    SayJmhzIdentifierTable("Nejdříve prosím uložte data.", 'W');
    return true;
  }
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr || !start->IsNormalRunMode()) {
    SayJmhzIdentifierTable("Tuto akci lze provést jen v hlavní výpočetní ose programu (nelze v pomocné editaci ani mimo období)", 'W');
    return true;
  }
  return false;
}

ui::TInfotextForm* TabEdJMHZUdKovraRoluj::ProtocolWindow() {
  // One window for every import of the company, left open for reading; it
  // goes with the application.
  struct TSlot {
    QPointer<ui::TInfotextForm> value;
  };
  // The QPointer turns null when the window is deleted, so a later import creates a new one
  // instead of using a dead pointer.
  QPointer<ui::TInfotextForm>& window = pel::base::CurrentAppContext().LayerState<TSlot>().value;
  if (window.isNull()) {
    window = new ui::TInfotextForm();
    window->setObjectName(QStringLiteral("JmhzImportProtocol"));
    window->setWindowTitle(QString::fromUtf8("Výpis :"));
    window->KeepTextOnClose();
    // The window has no parent to delete it, so its deletion is tied to the end of the
    // application.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
  }
  return window.data();
}

// Fills identifiers from the registration answers into the grid. Rows are passed with birth number
// and both identifiers, and those marked as changed are written back.
void TabEdJMHZUdKovraRoluj::ImportRegistrations() {
  if (RefusedOutsideNormalRun()) return;
  master::TExtObjectListKmen* list = EmployeeRecords();
  // In month 1, or without employees, the import ends silently.
  if (!Form || list == nullptr || list->Count() == 0 || params::CompanyParams().GetMonth() == 1) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int birth_col = ColumnIndexByName("STR_RodneCisN") + 1;
  const std::vector<int> editable = EditableGridColumns();
  if (birth_col <= 0 || editable.size() < 2) return;
  const int rows = GetDataRowCount();
  std::vector<TRegistrationRow> cells;
  // Grid row r becomes element r - 1, and the loop after the reading uses the same shift. The
  // first two editable columns are the ones declared for Y112a and Y113a.
  for (int r = 1; r <= rows; ++r)
    cells.push_back({g.GetCells(birth_col, r), g.GetCells(editable[0], r), g.GetCells(editable[1], r)});
  std::vector<core::TDisplayLine> protocol;
  const TRegistrationImport run = ReadRegistrationAnswers(base::StartParams().GetRegZecDir(), cells, protocol);
  bool changed = false;
  for (int r = 1; r <= rows; ++r) {
    const TRegistrationRow& row = cells[static_cast<std::size_t>(r - 1)];
    if (!row.changed) continue;
    // Writes to the editable columns and leaves the stored twins alone, so an imported value looks
    // to the save like a typed one.
    g.SetCells(editable[0], r, row.oic);
    g.SetCells(editable[1], r, row.id_ppv);
    changed = true;
  }
  // Cells set by code are marked as changes here, so that the user can save them. It also makes a
  // second import or a copy refuse to run until that is done.
  if (changed) SetChangedFlag(true);
  if (!protocol.empty()) {
    ui::TInfotextForm* window = ProtocolWindow();
    // The window is shared between imports, so the previous protocol is removed first. With an
    // empty protocol the window is not touched at all.
    window->Clear();
    for (const core::TDisplayLine& line : protocol) window->AppendStyled(line.text, line.style);
    window->show();
    window->raise();
  }
  // Depends on answers having been read, not on a row having changed, so the message can appear
  // with the grid unaltered.
  if (run.read) SayJmhzIdentifierTable("Nahráno.", 'I');
}

void TabEdJMHZUdKovraRoluj::CopyToPreviousMonths() {
  if (RefusedOutsideNormalRun()) return;
  master::TExtObjectListKmen* list = EmployeeRecords();
  const int month = params::CompanyParams().GetMonth();
  // Month 1 has no earlier month to copy to.
  if (list == nullptr || list->Count() == 0 || month <= 1) return;
  // Takes the values from the employee records, not from the grid. Edits not yet saved would be
  // missed, which is why they are refused above.
  CopyIdentifiersToPreviousMonths(*list, month);
  SayJmhzIdentifierTable("Nahráno a uloženo.", 'I');
}

// Adapts the frame that BuildForm has made, so it must run after the build. A button the frame
// does not have is skipped.
void TabEdJMHZUdKovraRoluj::SetUpSelectionFrame() {
  if (!Form || Form->FSelectionFrame == nullptr) return;
  QWidget* frame = Form->FSelectionFrame;
  for (const char* name : {"BtTiskS", "BtTiskF"}) {
    if (auto* b = frame->findChild<QPushButton*>(QString::fromLatin1(name))) b->hide();
  }
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Copying is offered only after month 1, in a normal run and outside state OUT. The import
  // button stays enabled, and its refusals are explained on the click.
  const bool copy_allowed = params::CompanyParams().GetMonth() != 1 && start != nullptr &&
                            start->IsNormalRunMode() && !params::CompanyParams().IsStateOut();
  // The two buttons shown are this table's own, taken from the frame's route
  // to the row hand-over.
  if (auto* copy = frame->findChild<QPushButton*>(QStringLiteral("BtSave"))) {
    copy->show();
    copy->setEnabled(copy_allowed);
    // Removes all of the frame's own handlers for this button. Otherwise one click would run both
    // the frame's action and the copy.
    QObject::disconnect(copy, &QPushButton::clicked, frame, nullptr);
    // The button is the context object, so the connection ends with it. The lambda uses this
    // table, which must outlive the button; the destructor sees to that by freeing the form first.
    QObject::connect(copy, &QPushButton::clicked, copy, [this] { CopyToPreviousMonths(); });
  }
  if (auto* import = frame->findChild<QPushButton*>(QStringLiteral("BtImport"))) {
    import->show();
    import->setEnabled(true);
    QObject::disconnect(import, &QPushButton::clicked, frame, nullptr);
    QObject::connect(import, &QPushButton::clicked, import, [this] { ImportRegistrations(); });
  }
}

void OpenJmhzIdentifierTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TJmhzState& st = JmhzIdentifierTableState();
  try {
    // Has to be noted before the next statement asks for the parameters, because afterwards it
    // could no longer be told whether they had been there.
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    (void)params::CompanyParams();
    // Every employee the loader keeps, cancelled ones and status 30 too.
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::Create(
        0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, true, true);
    st.screen = std::make_unique<TabEdJMHZUdKovraRoluj>(args);
    st.screen->MultiUser = base::IsNetworkLockingOn();
    if (st.screen->DataObject != nullptr) (void)st.screen->DataObject->LoadPersonalData(false, true, -1);
    // Builds the list that ActivityValues reads, so it must come before DeclareColumns.
    records::BuildActivityTypePickList();
  } catch (const base::TCommonException& e) {
    // The half-opened screen is dropped before the message appears, so JmhzIdentifierScreen
    // returns null from then on.
    st.screen.reset();
    ShowCodeListOpeningFailure(kJmhzTitle, e.what());
    return;
  } catch (const std::exception&) {
    // Other exceptions are reported by the title alone, without their text.
    st.screen.reset();
    ShowCodeListOpeningFailure(kJmhzTitle, {});
    return;
  }
  TabEdJMHZUdKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.SetMinFormWidth(1000);
  // The caller can only restrict: a request to edit still needs the edit right.
  const bool view_only = read_only || !CodeListMayEdit();
  const tableview::TFrameOptions frames{1, 1, 1, 0, 0, 0};
  const int rows = s.RowSource ? s.RowSource() : 0;
  s.BuildForm(form_key, "Kovradesk", kJmhzTitle, !view_only, rows, view_only, false, true, 1, 1, parameter_text, mode,
              selection, frames, nullptr, kJmhzHelpContext, true);
  if (s.Form) {
    s.Form->FReadOnly = view_only;
    s.Form->PridejExpMenuTyp3();
    if (!params::CompanyParams().IsStateOut()) {
      // The paste items shown; replacing only in an editable table.
      s.Form->MPovolVkladatSchranku(true);
      s.Form->MNahradtext->setEnabled(!view_only);
    }
  }
  // Needs the frame created by BuildForm and has to be done before the modal run, when the buttons
  // can first be clicked.
  s.SetUpSelectionFrame();
  (void)s.ShowModalAndSave();
}

// Hands over the whole state, the created_params flag included, and not just the screen.
bool CloseJmhzIdentifierTable() { return CloseScreenWithParams(JmhzIdentifierTableState()); }

TabEdJMHZUdKovraRoluj* JmhzIdentifierScreen() { return JmhzIdentifierTableState().screen.get(); }

}  // namespace pel::codelists
