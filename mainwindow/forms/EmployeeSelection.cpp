/*
 * Shows a table of employees and hands the rows that the user marks or picks back to the caller,
 * or to callbacks while the table is still open. The open table, the marks and the callbacks live
 * in one state object of the application context. A caller first shows the table, then reads the
 * choice through one of the apply, marked or option functions, and closes it last, because closing
 * destroys the screen they read from. Rows come from master records or, where the view has none,
 * from plain offered items.
 */
#include "mainwindow/forms/EmployeeSelection.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>

#include "core/app/app_helpers.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "core/dates/S_DATETEXT.h"
#include "mainwindow/forms/F_InpPeVymerDat.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/forms/WLForm.h"
#include "platform/state/process_state.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::mainwindow {

namespace {

// Column narrows the related form to a byte, so this and any other form number put in a
// TColumnSpec must stay within 0 to 255.
constexpr int kNoRelatedTable = 228;

// The screen outlives the call that shows it: the marks are read from it after the modal show has
// ended, and CloseEmployeeSelection lets it go.
struct TSelectionState {
  std::unique_ptr<TabAkKmUdKovraRoluj> screen;
  // What the last row action or MarkedPersonalNumbersToList took over. The numbers are employee
  // IDs or personal numbers depending on the table's kind, so a reader must know which one it
  // opened.
  std::vector<std::int32_t> marked;
  // Stands in for the modal show when set; it then gets the built screen.
  TSelectionShow show;
  // Set only while the wage-assessment table is open.
  std::function<void()> process;
  // Set by a report that prints from the list while it stays open.
  TSelectionPrintAction print_action;
  TAssessmentDatesAsk ask_dates;
};

TSelectionState& State() { return pel::base::CurrentAppContext().LayerState<TSelectionState>(); }

// Registers how to reset the state and how to tell that it is empty. A field added to
// TSelectionState needs a term in the second function too, or a leftover in it goes unnoticed; the
// reset covers new fields by itself.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the employee selection table", [] { State() = TSelectionState{}; },
    [] {
      return !State().screen && State().marked.empty() && !State().show && !State().process &&
             !State().print_action && !State().ask_dates;
    });

struct TColumnSpec {
  const char* ident;
  const char* field;
  const char* caption;
  const char* long_caption;
  int width;
  int max_length;
  const char* mask;
  bool required;
  int related;  // the dispatcher's form opened from the column; 228 none
  const char* second_name;
  std::uint8_t format;
  std::uint8_t alignment;  // 0 left, 1 right, 2 centred
};

std::unique_ptr<ui::TSloupecRol> Column(const TColumnSpec& c) {
  return ui::TSloupecRol::Create(c.ident, c.caption, c.mask, c.width, c.alignment, c.field, c.format, c.max_length,
                                 false, 0, static_cast<std::uint8_t>(c.related), nullptr, c.long_caption,
                                 c.second_name, nullptr, false, c.required);
}

// The columns of the table, in the order they are added.
void AddColumns(TabAkKmUdKovraRoluj& s, int kind, int form_type, bool departments_by_name, int personal_flag) {
  const auto add = [&s](const TColumnSpec& c) { s.AddColumn(Column(c)); };
  // With names the column reads UtvrS, with numbers Y1b, and the mask, width and alignment follow.
  // Both lead to the related form 15.
  if (departments_by_name)
    add({"UtvrS", "UtvrS", "Útvar", "Útvar", 90, 10, "!999999990", true, 15, "NUT02", 1, 0});
  else
    add({"Y1b", "Y1b", "Útvar", "Útvar", 60, 7, "!999990", true, 15, "NUT01", 0, 1});
  add({"Y1a", "Y1a", "Os.Číslo", "Osobní Číslo", 60, 7, "!999990", true, kNoRelatedTable, "", 0, 1});
  add({"Jmeno", "Jmeno", "Příjmení a Jméno", "Příjmení a jméno", 140, 29, "!Cccccccccccccccccccccccccccc", true,
       kNoRelatedTable, "", 1, 0});
  add({"Y1e", "Y1e", "Id Zam.", "Identifikátor zaměstnance", 60, 7, "!999990", true, kNoRelatedTable, "", 0, 1});
  add({"Y2abc", "YNarozenRev", "Dat. Narození", "Dat. Narození", 95, 11, "Y2b", true, kNoRelatedTable, "", 6, 1});
  add({"Y10d", "Y10d", "Stav", "Pracovní stav", 42, 3, "!90", true, 28, "KodPracStav", 0, 1});
  add({"Y1f", "Y1f", "Výp.sk.", "Výpočtová skupina zaměstnance", 90, 10, "!999999990", false, 122, "1", 0, 1});
  if (personal_flag == 1) {
    add({"Y7a", "Y7a", "Místo výpl.", "Místo výlaty", 60, 7, "!999990", false, kNoRelatedTable, "", 0, 1});
    add({"PE020", "PE020", "List.e-mail.", "Výplatní lístek se zasílá e-mailem", 50, 2, "!Cc", false,
         kNoRelatedTable, "", 1, 2});
  }
  const TColumnSpec activity{"Y3f", "Y3f", "DČ", "Druh činnosti", 35, 3, "!00", false, 29, "PracPomerKod", 0, 1};
  const TColumnSpec specification{"Y3e", "Y3e", "SČ", "Specifikace činnosti", 35, 2, "!0", false, 30,
                                  "KodSpecPracPom", 0, 1};
  const TColumnSpec cancelled{"Zrusen", "Zrusen", "Zrušen", "Identifikace zrušení zaměstnanců", 50, 7, "!Cccccc",
                              false, kNoRelatedTable, "", 1, 0};
  if (form_type == 10 || form_type == 18) {
    add({"Y1c", "Y1c", "Kat.", "Kat.", 42, 2, "!0", false, 27, "KatZpKod", 0, 1});
    add({"Y4d", "Y4d", "Roz.", "Číslo rozvrhu pracovní doby", 42, 4, "!900", false, kNoRelatedTable, "", 0, 1});
    add(activity);
    add(specification);
    add({"Y3j", "AN_Soubeh", "S", "Souběh", 40, 2, "!0", false, kNoRelatedTable, "", 1, 1});
    add({"Mesp", "Mesp", "MPol.", "Počet zadaných měsíčních položek", 42, 3, "!90", false, kNoRelatedTable, "", 0, 1});
    add(cancelled);
  }
  // Asked by kind and not by form type: kind 20 has form type 4, which kinds 4, 5, 6, 14, 19 and
  // 41 have as well. It therefore gets these columns and then those of the form type 4 branch.
  if (kind == 20) {
    add(activity);
    add(specification);
    add({"Y10h", "Y10h", "Výpověď z.", "Datum výpovědi ze dne", 95, 11, "!9999999990", false, kNoRelatedTable, "",
         6, 1});
    add({"ZDVypov", "ZDVypov", "Výpověď dův.", "Důvod výpovědi - zkratka", 40, 25, "!Cccccccccccccccccccccccc",
         false, kNoRelatedTable, "", 1, 2});
  }
  if (form_type == 4) {
    add({"YVystupRev", "YVystupRev", "Výstup", "Datum výstupu", 95, 11, "!9999999990", false, kNoRelatedTable, "",
         6, 1});
    add(cancelled);
  }
  // The two dates that ChangeWageAssessmentDates writes for the marked employees, so the table
  // shows the result after a refresh.
  if (form_type == 15) {
    add({"PE030", "PE030", "Datum vystavení mzdov. vym.", "Datum vystavení mzdového výměru", 90, 12,
         "!Ccccccccccc", true, kNoRelatedTable, "", 6, 2});
    add({"PE029", "PE029", "Platnost mzdov. vym. od", "Platnost mzdového výměru od data", 90, 12, "!Ccccccccccc",
         true, kNoRelatedTable, "", 6, 2});
  }
}

master::TExtObjectListKmen* EmployeesOf(tableview::TExtTableIndexFilter* data) {
  return data != nullptr ? data->EOLKmen.get() : nullptr;
}

// The employees offered by their items alone, when the caller holds no
// master records.
tableview::TEmployeeChoiceRows* OfferedOf(tableview::TExtTableIndexFilter* data) {
  // Gives a result only where EmployeesOf gives null, so at most one of the two is set for a view
  // and callers may test them in either order.
  return data != nullptr && !data->EOLKmen ? data->ChoiceRows.get() : nullptr;
}

// The department's number stands for its name where no name list is kept.
std::string ItemKeyOfColumn(const std::string& id) { return id == "UtvrS" ? "Y1b" : id; }

// Null without an open screen, form or print frame, or when the frame has no box of that name; the
// option functions below read that as not ticked.
QCheckBox* PrintFrameBox(const char* name) {
  TabAkKmUdKovraRoluj* s = State().screen.get();
  if (!s || !s->Form || !s->Form->FTopFrame) return nullptr;
  return s->Form->FTopFrame->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Collects the key texts of the marked or bookmarked rows and narrows the view to them: for master
// records through an index list whose number goes to index_list, for offered rows in place. True
// means that at least one row was taken.
bool TakeChosen(const std::string& key_column, const TEmployeeKeyFunction& key, bool bookmarked, int& index_list,
                bool& cancelled) {
  TabAkKmUdKovraRoluj* s = State().screen.get();
  master::TExtObjectListKmen* employees = s ? EmployeesOf(s->GetDataFilter()) : nullptr;
  tableview::TEmployeeChoiceRows* offered = s ? OfferedOf(s->GetDataFilter()) : nullptr;
  // Nothing to choose from: index_list and cancelled keep what the caller put there.
  if (!s || (!employees && !offered)) return false;
  std::vector<std::string> chosen;
  // A set lock counts as a cancel. The choice then stays empty, but the narrowing below still runs
  // with no keys.
  if (s->Form && s->Form->FSelectionLock) {
    cancelled = true;
  } else {
    std::uint8_t lock = 0;
    tableview::TRolTexts values;
    const bool any = bookmarked ? s->GetBookmarkedColumnValues(key_column, values, lock)
                                : s->GetMarkedColumnValues(key_column, values, lock);
    if (any) {
      // Cleared only when values came back; with no marks the caller's own start value stands, so
      // it must be set beforehand.
      cancelled = false;
      for (const std::string& v : values) chosen.push_back(core::TrimSpaces(v));
    }
  }
  if (employees)
    index_list = CreateChosenIndexList(*employees, chosen, key_column, key);
  else
    (void)offered->ChooseByKey(chosen, key_column);
  return !chosen.empty();
}

// The selection frame's buttons (update, print, the current row) hand
// their number to the process callback as the action's code, as the print
// frame's buttons do: the marks count from then on. They are taken from the
// frame's own route to the row hand-over, which would also close the list.
void HandSelectionButtonsToPrintAction(TabAkKmUdKovraRoluj& s) {
  if (!s.Form || !s.Form->FSelectionFrame) return;
  QWidget* frame = s.Form->FSelectionFrame;
  for (QPushButton* b : frame->findChildren<QPushButton*>()) {
    const QVariant tag = b->property("Tag");
    if (!tag.isValid()) continue;
    const int code = tag.toInt();
    QObject::disconnect(b, &QPushButton::clicked, frame, nullptr);
    // The button is the context object, so the link ends with it. The screen is held by reference
    // and must outlive its buttons.
    QObject::connect(b, &QPushButton::clicked, b, [&s, code] {
      // TakeChosen and MarkedPersonalNumbersToList treat a set lock as a cancel, so it is lifted
      // before the callbacks read the marks.
      if (s.Form) s.Form->FSelectionLock = false;
      bool result = true;
      s.ProcessSelection(code, std::to_string(code), result);
    });
  }
}

}  // namespace

// Several kinds share one layout and differ in the first number only: 4, 5 and 6 give 2, 3 and 5
// before 4, 4. Kind 11 is the one whose last two numbers differ, 10 and 11, so it shares one with
// kind 10 and keeps its own in the other. An unlisted kind stands for itself: 7 gives 2, 7, 7.
TSelectionKind SelectionKindOf(int kind) {
  switch (kind) {
    case -1: return {0, -1, -1};
    case 4: return {2, 4, 4};
    case 5: return {3, 4, 4};
    case 6: return {5, 4, 4};
    case 10: return {0, 10, 10};
    case 11: return {0, 10, 11};
    case 14: return {4, 4, 4};
    case 15: return {6, 15, 15};
    case 18: return {0, 18, 18};
    case 19: return {2, 4, 4};
    case 20: return {4, 4, 4};
    case 33: return {0, 33, 33};
    case 41: return {8, 4, 4};
    case 42: return {8, 42, 42};
    default: return {2, kind, kind};
  }
}

TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* data, int kind)
    : TKovraRol(tableview::TKovraRolArgs::CreateFull(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                     data, {}, false, false, true, false)),
      kind_(kind) {
  // Worked out anew at each call, so the count follows the current index list or the offered rows
  // after a narrowing.
  RowSource = [this] {
    master::TExtObjectListKmen* e = EmployeesOf(GetDataFilter());
    if (tableview::TEmployeeChoiceRows* offered = OfferedOf(GetDataFilter())) return offered->Count();
    return e ? e->CountOf(e->PrectiIndexOL()) : 0;
  };
}

// Rows count within the list's current index list, so switching that list changes which employee a
// row number means. Null for a row outside it, without master records or for an item of another
// type.
master::Type_Kmen_obj* TabAkKmUdKovraRoluj::EmployeeOfRow(int row) const {
  master::TExtObjectListKmen* e = EmployeesOf(DataObject);
  if (!e || row < 0 || row >= e->CountOf(e->PrectiIndexOL())) return nullptr;
  return dynamic_cast<master::Type_Kmen_obj*>(e->GetItemChecked(row, e->PrectiIndexOL()));
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // Emptied first, so a row or item that cannot be read does not show the text the caller's string
  // held before.
  text.clear();
  std::string id;
  double value = 0;
  if (tableview::TEmployeeChoiceRows* offered = OfferedOf(DataObject)) {
    GetColumnDataId(row, col, id);
    (void)offered->Item(row, ItemKeyOfColumn(id), text, value);
    return;
  }
  master::Type_Kmen_obj* employee = EmployeeOfRow(row);
  if (!employee) return;
  GetColumnDataId(row, col, id);
  if (employee->GetItemByKey(ItemKeyOfColumn(id), text, value)) text = core::TrimSpaces(text);
}

int TabAkKmUdKovraRoluj::FindRowById(int id) {
  if (tableview::TEmployeeChoiceRows* offered = OfferedOf(DataObject)) {
    for (int i = 0; i < offered->Count(); ++i)
      if (offered->Row(i).id == id) return i;
    return -1;
  }
  master::TExtObjectListKmen* e = EmployeesOf(DataObject);
  if (!e) return -1;
  const int list = e->PrectiIndexOL();
  for (int i = 0; i < e->CountOf(list); ++i)
    if (auto* k = dynamic_cast<master::Type_Kmen_obj*>(e->GetItemChecked(i, list)); k && k->EmployeeId() == id)
      return i;
  return -1;
}

void TabAkKmUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik*, int mode, const std::string&) {
  mainwindow::OpenTableForm(unit, !editable, "", data, nullptr, mode);
}

void TabAkKmUdKovraRoluj::ExecuteAction(int) {
  std::vector<std::int32_t> current;
  // Kinds 11 and 18 hand over the employee ID, the others the personal number. The row is read
  // before CloseForm, and PickEmployee finds it in the state once the table is gone.
  GetCurrentRowInteger(kind_ == 11 || kind_ == 18 ? "Y1e" : "Y1a", current);
  State().marked = current;
  CloseForm();
}

void TabAkKmUdKovraRoluj::ProcessSelection(int, const std::string& text, bool& result) {
  result = true;
  // Both callbacks may be unset. The first takes no text and does the whole work for the
  // wage-assessment table; the second gets the button's code as text.
  if (State().process) State().process();
  if (State().print_action) State().print_action(text);
}

// Works out the item keys that the table's cells ask for, by building the same columns on a table
// without data that is not shown. Columns and user extras must be added just as in
// ShowEmployeeSelection, or a cell could ask for a key that is not in the list.
std::vector<std::string> EmployeeSelectionItemKeys(const std::string& table_code, int kind, int personal_flag) {
  TabAkKmUdKovraRoluj s(nullptr, SelectionKindOf(kind).stored_kind);
  AddColumns(s, kind, SelectionKindOf(kind).form_type, params::CompanyParams().ItemValue("P325") != 0, personal_flag);
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    s.LoadSearchFromIni(sp->GetPayrollWinDir() + "PolTabulky.dat", table_code, true);
  std::vector<std::string> keys;
  for (int c = 0; c < s.Columns.Count(); ++c) {
    const ui::TSloupecRol* def = s.Columns.Items(c);
    if (def == nullptr) continue;
    // Both names are kept because they can differ, as with Y2abc and YNarozenRev; where they agree
    // the key simply appears twice.
    keys.push_back(ItemKeyOfColumn(def->FieldName.empty() ? def->Ident : def->FieldName));
    keys.push_back(ItemKeyOfColumn(def->Ident));
  }
  // The row action and the marked-employee array read these.
  keys.emplace_back("Y1a");
  keys.emplace_back("Y1e");
  return keys;
}

void ShowEmployeeSelection(const std::string& table_code, bool read_only, bool sort, const std::string& parameter,
                           int kind, core::TObject* selection, tableview::TExtTableIndexFilter* data,
                           int personal_flag) {
  TSelectionState& st = State();
  const TSelectionKind k = SelectionKindOf(kind);
  (void)params::CompanyParams();
  // Replaces and so destroys any screen that was still kept, which ends pointers taken from
  // EmployeeSelectionScreen.
  st.screen = std::make_unique<TabAkKmUdKovraRoluj>(data, k.stored_kind);
  TabAkKmUdKovraRoluj& s = *st.screen;
  const bool by_name = params::CompanyParams().ItemValue("P325") != 0;
  AddColumns(s, kind, k.form_type, by_name, personal_flag);
  // The user's own extra columns of this table ("Upravit položky tabulky").
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    s.LoadSearchFromIni(sp->GetPayrollWinDir() + "PolTabulky.dat", table_code, true);
  master::TExtObjectListKmen* employees = EmployeesOf(data);
  tableview::TEmployeeChoiceRows* offered = OfferedOf(data);
  const int rows = offered ? offered->Count() : employees ? employees->Count() : 0;
  const tableview::TFrameOptions frames{static_cast<std::uint8_t>(k.print_frame), 1, 1, 0, 0, 0};
  const std::string caption = k.form_type == 15 ? "Změna data pro mzdové výměry" : "";
  s.BuildForm(table_code, "Kovradesk", caption, false, rows, read_only, false, sort, 0, 0, parameter, k.form_type,
              selection, frames, nullptr, 50000, false);
  if (!s.Form) return;
  if (k.form_type == 33) HandSelectionButtonsToPrintAction(s);
  s.Form->PridejExpMenuTyp3();
  s.Form->MnUpravPolTab->setEnabled(true);
  // Comes last, since the buttons and menu must be ready before the user sees the table.
  if (st.show)
    st.show(s);
  else
    (void)s.ShowModalAndSave();
}

void SelectEmployees(const std::string& table_code, bool read_only, const std::string& parameter, int kind,
                     core::TObject* selection, tableview::TExtTableIndexFilter* data, int personal_flag) {
  ShowEmployeeSelection(table_code, read_only, true, parameter, kind, selection, data, personal_flag);
}

bool ApplyEmployeeSelection(const std::string& key_column, const TEmployeeKeyFunction& key,
                            const std::string& mode_text, int& index_list, bool& cancelled) {
  // The text "xxx" asks for the bookmarked rows, any other text for the marked ones.
  if (mode_text == "xxx") return ApplyBookmarkedEmployeeSelection(key_column, key, index_list, cancelled);
  return TakeChosen(key_column, key, false, index_list, cancelled);
}

bool ApplyEmployeeSelectionDefault(const std::string& key_column, const TEmployeeKeyFunction& key, int& index_list,
                                   bool& cancelled) {
  return ApplyEmployeeSelection(key_column, key, "", index_list, cancelled);
}

// Takes the current row whatever is marked or locked, and therefore has no cancelled flag. Its
// numbers are turned to text because both ways of narrowing the view take their keys as text.
bool ApplyEmployeeSelectionCurrentRow(const std::string& key_column, const TEmployeeKeyFunction& key,
                                      int& index_list) {
  TabAkKmUdKovraRoluj* s = State().screen.get();
  master::TExtObjectListKmen* employees = s ? EmployeesOf(s->GetDataFilter()) : nullptr;
  tableview::TEmployeeChoiceRows* offered = s ? OfferedOf(s->GetDataFilter()) : nullptr;
  if (!s || (!employees && !offered)) return false;
  std::vector<std::int32_t> current;
  s->GetCurrentRowInteger(key_column, current);
  std::vector<std::string> chosen;
  for (const std::int32_t v : current) chosen.push_back(std::to_string(v));
  if (employees)
    index_list = CreateChosenIndexList(*employees, chosen, key_column, key);
  else
    (void)offered->ChooseByKey(chosen, key_column);
  return !chosen.empty();
}

bool ApplyBookmarkedEmployeeSelection(const std::string& key_column, const TEmployeeKeyFunction& key,
                                      int& index_list, bool& cancelled) {
  return TakeChosen(key_column, key, true, index_list, cancelled);
}

// Fills the state's list with the marked personal numbers for ChangeWageAssessmentDates. The old
// content goes first, so a cancelled call leaves no earlier marks behind. With nothing marked it
// returns false and does not touch cancelled.
bool MarkedPersonalNumbersToList(bool& cancelled) {
  TSelectionState& st = State();
  st.marked.clear();
  if (!st.screen) return false;
  if (st.screen->Form && st.screen->Form->FSelectionLock) {
    cancelled = true;
    return false;
  }
  std::uint8_t lock = 0;
  const bool any = st.screen->GetMarkedColumnIntegers("Y1a", st.marked, lock);
  if (any) cancelled = false;
  return any;
}

// Like the two below, it must be asked while the screen is open; afterwards it is false.
bool EmployeeSelectionLabelOption() {
  QCheckBox* b = PrintFrameBox("ChbTiskLabel");
  return b && b->isChecked();
}
bool EmployeeSelectionColourLabelOption() {
  QCheckBox* b = PrintFrameBox("ChbBarevneTiskLabel");
  return b && b->isChecked();
}
bool EmployeeSelectionYearOption() {
  QCheckBox* b = PrintFrameBox("ChBTiskRok");
  return b && b->isChecked();
}

bool EmployeeSelectionHasMarkedRows() { return State().screen && State().screen->HasMarkedRows(); }

bool CloseEmployeeSelection() {
  TSelectionState& st = State();
  if (!st.screen) return false;
  st.screen->FreeForm();
  // Read after FreeForm and before the reset, which destroys the object that holds it. Form 70
  // returns it to the dispatcher as its wish to open again.
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  return closed;
}

TabAkKmUdKovraRoluj* EmployeeSelectionScreen() { return State().screen.get(); }

void SetEmployeeSelectionShow(TSelectionShow show) { State().show = std::move(show); }

// Returns the action it replaces, so a caller can put it back when its own report is done.
TSelectionPrintAction SetEmployeeSelectionPrintAction(TSelectionPrintAction action) {
  return std::exchange(State().print_action, std::move(action));
}

// Shows the list, turns the marks into employee IDs and puts the view's index list back on each
// way out after the showing. nullopt means no master records, no screen or a cancel.
std::optional<std::vector<std::int32_t>> ChooseEmployeeIds(tableview::TExtTableIndexFilter& view, int kind) {
  master::TExtObjectListKmen* employees = view.EOLKmen.get();
  if (employees == nullptr) return std::nullopt;
  const int before = employees->PrectiIndexOL();
  int list = before;
  bool cancelled = false;
  try {
    SelectEmployees("W14T", true, "", kind, nullptr, &view, 0);
    (void)ApplyEmployeeSelectionDefault("Y1e", {}, list, cancelled);
  } catch (...) {
    (void)CloseEmployeeSelection();
    (void)employees->NastavAktualIndexOL(before);
    throw;
  }
  const bool shown = EmployeeSelectionScreen() != nullptr;
  (void)CloseEmployeeSelection();
  // Without a screen (a failed show) nobody was chosen.
  if (!shown || cancelled) {
    (void)employees->NastavAktualIndexOL(before);
    return std::nullopt;
  }
  std::vector<std::int32_t> ids;
  for (int i = 0; i < employees->CountOf(list); ++i)
    if (auto* e = dynamic_cast<master::Type_Kmen_obj*>(employees->GetItemChecked(i, list))) ids.push_back(e->EmployeeId());
  (void)employees->NastavAktualIndexOL(before);
  return ids;
}

std::optional<std::int32_t> PickEmployee(tableview::TExtTableIndexFilter& view, int kind, std::int32_t current_id) {
  TSelectionState& st = State();
  // -1 says that nobody was picked. A row action overwrites it: closing the table without one
  // leaves it, a pick of employee 205 makes it 205.
  st.marked.assign(1, -1);
  // The current employee's ID, searched in the ID column when the list opens.
  const auto preset = core::TSetFomType::CreateWithType(current_id != 0 ? std::to_string(current_id) : "");
  try {
    SelectEmployees("W14T", true, "Y1e", kind, preset.get(), &view, 0);
  } catch (...) {
    // A failure inside the list is no choice.
    st.marked.assign(1, -1);
  }
  (void)CloseEmployeeSelection();
  // An empty list counts as no pick as well, so front() is not called on one.
  const std::int32_t chosen = st.marked.empty() ? -1 : st.marked.front();
  st.marked.clear();
  if (chosen == -1) return std::nullopt;
  return chosen;
}

namespace {

// The caller's list, narrowed to the IDs, lent to a view for the time of
// one choice: the list's current index list is put back afterwards.
template <class Choose>
auto WithListAsView(master::TExtObjectListKmen& list, const std::vector<std::int32_t>& ids, Choose choose) {
  std::vector<std::string> chosen;
  for (const std::int32_t id : ids) chosen.push_back(std::to_string(id));
  const int before = list.PrectiIndexOL();
  (void)list.NastavAktualIndexOL(CreateChosenIndexList(list, chosen, "Y1e"));
  tableview::TExtTableIndexFilter view;
  // The view's owning pointer takes the list's address although the caller keeps the ownership,
  // which works only together with the release below.
  view.EOLKmen.reset(&list);
  // Declared after the view and therefore destroyed first: the release runs before the view's
  // pointer could delete the caller's list, also when choose throws.
  struct Borrowed {
    tableview::TExtTableIndexFilter& view;
    master::TExtObjectListKmen& list;
    int before;
    ~Borrowed() {
      (void)view.EOLKmen.release();
      (void)list.NastavAktualIndexOL(before);
    }
  } borrowed{view, list, before};
  return choose(view);
}

}  // namespace

std::optional<std::int32_t> PickEmployeeAmong(master::TExtObjectListKmen& list, const std::vector<std::int32_t>& ids,
                                              int kind, std::int32_t current_id) {
  return WithListAsView(list, ids, [&](tableview::TExtTableIndexFilter& view) {
    return PickEmployee(view, kind, current_id);
  });
}

std::optional<std::vector<std::int32_t>> ChooseEmployeeIdsAmong(master::TExtObjectListKmen& list,
                                                                const std::vector<std::int32_t>& ids, int kind) {
  return WithListAsView(list, ids, [&](tableview::TExtTableIndexFilter& view) { return ChooseEmployeeIds(view, kind); });
}

void SetWageAssessmentDatesAsk(TAssessmentDatesAsk ask) { State().ask_dates = std::move(ask); }

// False only when the dates were not given. Everything after that returns true, even without
// employees or after a failed write, so the table is refreshed with whatever was changed.
bool ChangeWageAssessmentDates(tableview::TExtTableIndexFilter& view) {
  core::TYPDATUM valid_from{}, issued{};
  const TAssessmentDatesAsk& ask = State().ask_dates;
  if (!(ask ? ask(valid_from, issued) : EditWageAssessmentDates(valid_from, issued))) return false;
  master::TExtObjectListKmen* employees = view.EOLKmen.get();
  master::TPersStream* stream = view.EOLPers ? view.EOLPers->Stream() : nullptr;
  if (employees == nullptr) return true;
  const std::string from_text = core::DateToDotText(valid_from);
  const std::string issued_text = core::DateToDotText(issued);
  // The marks are personal numbers here, so MarkedPersonalNumbersToList must have run first.
  // Numbers without an employee or personnel record are passed over silently.
  for (const std::int32_t number : State().marked) {
    master::Type_Kmen_obj* e = employees->FindByPersonalNumber(number);
    auto* pers = e ? dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord()) : nullptr;
    if (pers == nullptr) continue;
    (void)pers->SetItemByKey("PE029", from_text);
    (void)pers->SetItemByKey("PE030", issued_text);
    // The file is held whole by this table: the write keeps it so.
    if (stream == nullptr || !stream->WriteRecord(pers->Record(), false))
      (void)core::InformOk("Nelze zapsat data", "Nelze zapsat data - pro zaměstnance " +
                                                    core::TrimSpaces(e->ItemTextByCode(2999, 0)) + " (" +
                                                    std::to_string(number) + ") se neprovede");
  }
  return true;
}

void RegisterEmployeeSelectionTableForm() {
  tableview::RegisterTableFormOpener(70, [](const tableview::TTableFormCall& c) {
    SelectEmployees(c.table_code, c.read_only, c.parameter, -1, nullptr, c.filter, 0);
    return CloseEmployeeSelection();
  });
  // The employees with their personnel data, shown once while the personnel
  // file is held whole, so nobody changes it under the list.
  tableview::RegisterTableFormOpener(103, [](const tableview::TTableFormCall& c) {
    tableview::TExtTableIndexFilter view;
    if (!view.LoadPersonalData(false, false, -1) || !view.EOLPers) return false;
    if (view.EOLPers->Stream() == nullptr) view.EOLPers->OpenStream();
    master::TPersStream* stream = view.EOLPers->Stream();
    if (stream == nullptr || !stream->LockWholeFile()) {
      (void)core::InformOk("Info", "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
      return false;
    }
    // Declared after the view, so the file is unlocked while the view's stream still exists, on
    // return as well as on an exception.
    struct Unlock {
      master::TPersStream* stream;
      ~Unlock() { stream->UnlockAll(); }
    } unlock{stream};
    // The marked employees get the dates the user enters, and the table
    // shows them at once.
    TSelectionState& st = State();
    // Holds a reference to the local view, so it is cleared on both ways out, before the view
    // ends.
    st.process = [&view] {
      bool cancelled = false;
      if (!MarkedPersonalNumbersToList(cancelled) || cancelled) return;
      if (ChangeWageAssessmentDates(view))
        if (TabAkKmUdKovraRoluj* s = EmployeeSelectionScreen()) s->Refresh();
    };
    try {
      ShowEmployeeSelection(c.table_code, c.read_only, true, c.parameter, 15, nullptr, &view, 0);
    } catch (...) {
      st.process = nullptr;
      (void)CloseEmployeeSelection();
      throw;
    }
    st.process = nullptr;
    (void)CloseEmployeeSelection();
    // False keeps the dispatcher from opening the form again.
    return false;
  });
}

}  // namespace pel::mainwindow
