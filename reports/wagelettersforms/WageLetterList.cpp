/*
 * Lists the wage assessment letters of the employees in a grid, from which one letter can be
 * edited or a choice of them printed. The constructor loads letters_ for the employees in
 * DataObject, and the grid shows one row per letter. ExecuteAction opens the letter form for code
 * 1; for code 2 it narrows the list through GetExportData, prints, and releases the choice again.
 * The second registered form edits the parameter letter without a list screen. Openers found in
 * the application context can take the place of the form, the row choice and the printing.
 */
#include "reports/wagelettersforms/WageLetterList.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "reports/wageletters/WageLetterItems.h"
#include "reports/wageletters/WageLetterPrint.h"
#include "reports/wagelettersforms/WageLetterForm.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/ChosenRows.h"

namespace pel::reports::wagelettersforms {

namespace {

constexpr int kMzdVymRolujHelpContext = 50000;

tableview::TParamsScreenState<TMzdVymKovraRoluj>& MzdVymRolujState() {
  struct TState : tableview::TParamsScreenState<TMzdVymKovraRoluj> {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The ident serves both as the column id and as its data key. The length leaves out the first mask
// character: "!999990" has 7 characters and gives 6. A lookup name makes the column coded; it may
// be empty but not null, as its first character is read.
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width, std::uint8_t align, const char* lookup = "") {
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  const bool coded = *lookup != '\0';
  return ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, ident, align == 1 ? 0 : 1, length, false,
                                     coded ? 1 : 0, coded ? 15 : 228, nullptr, long_caption, lookup, nullptr, false,
                                     false, -1);
}

// The result may be null, and single openers inside it may be unset, so callers test both.
const TWageLetterFormOpeners* Openers() { return base::CurrentAppContext().FindLayerOpeners<TWageLetterFormOpeners>(); }

void OpenLetterForm(payrolldata::TExtObjectListMzdVym& letters, payrolldata::Type_MzdVym_obj& letter) {
  // An opener set in the context replaces the dialog entirely; otherwise the dialog runs modally
  // and returns once it is closed.
  if (const auto* openers = Openers(); openers && openers->open_letter_form) {
    openers->open_letter_form(letters, letter);
    return;
  }
  TF_MzVym form(nullptr, letter, letters);
  (void)form.exec();
}

}  // namespace

TMzdVymKovraRoluj::TMzdVymKovraRoluj(tableview::TExtTableIndexFilter* filter)
    : TKovraRol(tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 filter, true, true)),
      letters_(std::make_unique<payrolldata::TExtObjectListMzdVym>()) {
  // The position in this list is the choice number: GetExportData treats 0, the first entry, as
  // all letters.
  selections_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  if (DataObject == nullptr || !DataObject->EOLKmen) throw std::runtime_error("no employee list");
  // Any result but Loaded stops the construction, so a finished screen has had its letters read.
  if (letters_->LoadForEmployees(*DataObject->EOLKmen) != core::LoadResult::Loaded)
    throw std::runtime_error("the letters cannot be read");
  // Rows are counted by letters, not by employees, so a row number here is an index into letters_.
  RowSource = [this] { return letters_->Count(); };
}

TMzdVymKovraRoluj::~TMzdVymKovraRoluj() {
  // The form goes first, since its cells and row count read letters_; the choice goes next, while
  // the list it was made from still exists.
  FreeForm();
  FreeChosenLetters();
  // The list goes before the employees its letters point at; a list
  // written since it was read from the created file makes it the edited one.
  letters_.reset();
}

// Idents must be numeric, because GetCellText turns them into item numbers for LetterItemText: the
// column "2999" shows item 2999, the name. The grid reads cells by column position, so columns can
// be reordered here without touching GetCellText.
void TMzdVymKovraRoluj::DeclareColumns() {
  AddColumn(Column("1", "Útvar", "Útvar", "!999990", 50, 1, "NUT01"));
  AddColumn(Column("2", "Os.Číslo", "Osobní Číslo", "!9999990", 60, 1));
  AddColumn(Column("2999", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 160, 0));
  AddColumn(Column(wageletters::kLetterKeyColumn, "ID Zam.", "Identifikátor zaměstnance", "!9999990", 60, 1));
  AddColumn(Column("6", "Narozen", "Datum narození", "!Ccccccccccc", 80, 0));
  AddColumn(Column("19", "DČ", "Druh činnosti", "!990", 30, 1));
  AddColumn(Column("18", "SČ", "Specifikace činnosti", "!990", 30, 1));
  AddColumn(Column("47", "Stav", "Pracovní stav", "!990", 35, 1, "KodPracStav"));
}

void TMzdVymKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // A cell outside the list, a missing letter or an item without text stays blank.
  text.clear();
  if (row < 0 || row >= letters_->Count() || col < 0 || col >= Columns.Count()) return;
  const payrolldata::Type_MzdVym_obj* letter = letters_->GetItem(row);
  if (letter == nullptr) return;
  const std::optional<std::string> item =
      wageletters::LetterItemText(*letter, tableview::KeyNumber(Columns.Items(col)->Ident));
  if (item) text = core::TrimSpaces(*item);
}

// A null result means that nothing was chosen and the user has been told. After any other result
// the caller has to call FreeChosenLetters, as a narrowed choice stays in force until then.
tableview::TExtTableIndexFilter* TMzdVymKovraRoluj::GetExportData(int choice) {
  const tableview::TRolTexts values = tableview::ChosenKeyTexts(*this, wageletters::kLetterKeyColumn, choice);
  if (values.empty()) {
    core::ShowInfoBox(wageletters::kNoChosenLetters, 'W');
    return nullptr;
  }
  // Every letter: the list as it stands.
  if (choice == 0) return DataObject;
  // The chosen letters in the order of their rows.
  chosen_.MakeByKeyTexts<payrolldata::Type_MzdVym_obj>(*letters_, values, &payrolldata::Type_MzdVym_obj::EmployeeId);
  // The same object is returned as for all letters; the narrowing lies in chosen_, made over
  // letters_, and not in the returned filter.
  return DataObject;
}

void TMzdVymKovraRoluj::FreeChosenLetters() {
  // With the list already gone there is no choice left to undo on it.
  if (letters_) chosen_.Free();
}

bool HasSelectedLetters(payrolldata::TExtObjectListMzdVym& letters, bool warn) {
  // Counts the letters under the list's current index, so the answer depends on a choice made
  // beforehand.
  if (letters.CountOf(letters.PrectiIndexOL()) > 0) return true;
  if (warn) core::ShowInfoBox(wageletters::kNoChosenLetterRows, 'W');
  return false;
}

void TMzdVymKovraRoluj::ExecuteAction(int code) {
  // One grid row is the heading, so fewer than 2 rows means there is no letter to act on.
  if (!Form || Form->Stringgrid->RowCount() < 2 || letters_->Count() == 0) return;
  if (code == 1) {
    std::vector<std::int32_t> ids;
    GetCurrentRowInteger(wageletters::kLetterKeyColumn, ids);
    // The letter is found by employee id rather than by row number; without an id or a match
    // nothing opens.
    payrolldata::Type_MzdVym_obj* letter = ids.empty() ? nullptr : letters_->FindByEmployeeId(ids.front());
    if (letter == nullptr) return;
    // Both row numbers are taken before the form opens, so the refresh afterwards hits the edited
    // row.
    const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
    OpenLetterForm(*letters_, *letter);
    // The letter form runs its own event loop, so Form is tested again before it is used.
    if (Form) RefreshRowTexts(grid_row, data_row);
    return;
  }
  if (code != 2) return;
  const auto* openers = Openers();
  const int choice =
      tableview::ChoosePrintedRows(*this, selections_, openers ? openers->choose_rows : nullptr);
  // A negative number stands for no choice, and nothing has been narrowed yet.
  if (choice < 0) return;
  if (GetExportData(choice) == nullptr) return;
  // Releases the choice on each way out from here on, including an exception during printing;
  // otherwise the list would stay narrowed.
  struct TRestore {
    TMzdVymKovraRoluj& s;
    ~TRestore() { s.FreeChosenLetters(); }
  } restore{*this};
  // Chosen key texts do not guarantee letters under the index, so the list itself is checked
  // before printing.
  if (!HasSelectedLetters(*letters_, true)) return;
  if (openers && openers->print_letters) {
    // Saying so rather than returning as if printed.
    if (!openers->print_letters(DataObject, *letters_)) core::ShowInfoBox(wageletters::kLetterPrintUnavailable, 'W');
    return;
  }
  PrintWageAssessmentLetters(DataObject, *letters_);
}

void TMzdVymKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                        tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void OpenWageAssessmentList(const std::string& table_code, bool read_only, const std::string& parameter,
                            tableview::TExtTableIndexFilter* filter, int mode) {
  auto& st = MzdVymRolujState();
  if (!st.Open(wageletters::kLetterListTitle, [&] { return std::make_unique<TMzdVymKovraRoluj>(filter); })) return;
  // The state owns the screen, which stays alive after this function returns until
  // CloseWageAssessmentList.
  TMzdVymKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const int rows = s.Letters().Count();
  // One row is added for the heading: 5 letters make a grid of 6 rows.
  tableview::ShowReadOnlyList(s, table_code, wageletters::kLetterListTitle, rows + 1, read_only, parameter, mode,
                              kMzdVymRolujHelpContext);
}

bool CloseWageAssessmentList() { return tableview::CloseScreenAndParams(MzdVymRolujState()); }

TMzdVymKovraRoluj* WageAssessmentListScreen() { return MzdVymRolujState().screen.get(); }

void OpenWageAssessmentParameters() {
  // The list is local and lives until the form has closed, which the form needs because it keeps
  // references to the list and its letter.
  payrolldata::TExtObjectListMzdVym parameters;
  try {
    if (parameters.LoadTemplates() != core::LoadResult::Loaded) return;
  } catch (const std::exception&) {
    return;  // the file layer has said why
  }
  if (parameters.Count() == 0) return;
  // The first record serves as the parameter letter; further ones are ignored.
  OpenLetterForm(parameters, *parameters.GetItem(0));
}

void RegisterWageAssessmentForms() {
  tableview::RegisterTableFormOpener(kLetterListForm, [](const tableview::TTableFormCall& c) {
    try {
      // The dispatcher opens both creating rows with this screen's settings.
      OpenWageAssessmentList(c.table_code.empty() ? "W178T" : c.table_code, c.read_only, c.parameter, c.filter,
                             c.mode);
    } catch (...) {
      (void)CloseWageAssessmentList();
      // The half-opened screen is closed before the exception goes on, so the state is free for
      // the next opening.
      throw;
    }
    return CloseWageAssessmentList();
  });
  tableview::RegisterTableFormOpener(kLetterParametersForm, [](const tableview::TTableFormCall&) {
    OpenWageAssessmentParameters();
    // There is no list screen to close here, so false is returned instead of a closing result.
    return false;
  });
}

}  // namespace pel::reports::wagelettersforms
