/*
 * Shows the confirmations of the processed period as a read-only grid and passes the rows the user
 * picks to an editor or to the print. The constructor loads the list and gives it to the view, so
 * the screen keeps only a plain pointer that holds as long as the view keeps that list. A print
 * runs from the action code through the choice of rows to an index list made current on the
 * confirmations, which is freed again once the print returns or throws. The open screen lies in a
 * state of the application context, through which the opening and closing functions reach it.
 */
#include "reports/incomeconfirmprintforms/IncomeConfirmationList.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "payrolldata/certificates/income_certificates.h"
#include "reports/incomeconfirmprint/IncomeConfirmationPrint.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/ChosenRows.h"

namespace pel::reports {

namespace {

// The last selection lies beside the screen, not in it, so opening a new screen does not clear it.
struct TListState {
  std::unique_ptr<TPotZdPKovraRoluj> screen;
  std::vector<std::string> selection;
  std::vector<int> selection_rows;
};

TListState& State() { return base::CurrentAppContext().LayerState<TListState>(); }

// A column of the screen: shown, never edited; its length is its mask's
// (the grid sorts on the texts padded to it).
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width, std::uint8_t align) {
  // The leading "!" of the mask is not counted: "!999990" has seven characters and gives length 6.
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  return ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, align == 1 ? 0 : 1, length, false, 0, 228,
                                 nullptr, long_caption, "", nullptr, false, false);
}

}  // namespace

std::string IncomeConfirmationListTitle(int mode) {
  return mode == 1 ? "Potrzení o zdanitelných příjmech-Aktualizace/Tisk sestavy/Export podkladů pro přiznání k dani"
                   : "Potrzení o zdanitelných příjmech (ukončení v aktuálním měsíci)-Aktualizace/Tisk "
                     "sestavy/Export podkladů pro přiznání k dani";
}

// Without a caller's view the screen makes and owns one, and the rest of the class works on
// DataObject either way.
TPotZdPKovraRoluj::TPotZdPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      title_(IncomeConfirmationListTitle(mode)) {
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  // The position of a text is the choice number GetExportData takes, so reordering these texts
  // changes which rows are printed.
  selections_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  exports_ = {"Sestavu k CSV souboru", "Sestavu k bezdatovému podání"};
  (void)DataObject->LoadPersonalData(false, true, -1);
  auto list = std::make_unique<payrolldata::TExtObjectListPotZdP>();
  core::TItemFilter filter;
  // Mode 1 leaves the filter unset and so takes in the whole file.
  if (mode != 1)
    filter = [](core::TObject* item, int) {
      auto* c = dynamic_cast<payrolldata::Type_PotZdP_obj*>(item);
      return c != nullptr && payrolldata::IsCertificateEndingThisMonth(*c);
    };
  // Thrown before the list is handed over, so a failed read leaves the view's former list in
  // place.
  if (list->Load(filter) != core::LoadResult::Loaded) throw std::runtime_error("the confirmation file cannot be read");
  // The pointer is taken before the move below, which empties the local owner.
  list_ = list.get();
  DataObject->EOLPotZdP = std::move(list);
  RowSource = [this] { return list_->Count(); };
}

// The form goes first, while the list its cells are read from still exists, then the index list
// made on that list. The list is dropped from the view only if it is still this screen's own; one
// put there since stays.
TPotZdPKovraRoluj::~TPotZdPKovraRoluj() {
  FreeForm();
  FreeChosenConfirmations();
  // The caller's view does not keep the screen's list.
  if (DataObject != nullptr && DataObject->EOLPotZdP.get() == list_) DataObject->EOLPotZdP.reset();
}

// Each identifier is an item code written as text; GetCellText turns it back into the number it
// asks the record for.
void TPotZdPKovraRoluj::DeclareColumns() {
  AddColumn(Column("5576", "Útvar", "Útvar", "!999990", 50, 1));
  AddColumn(Column(kIncomeConfirmationKey, "Os.Číslo", "Osobní Číslo", "!9999990", 60, 1));
  AddColumn(Column("5696", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 160, 0));
  AddColumn(Column("5647", "Rodné číslo", "Rodné číslo", "!Cccccccccccccccccccc", 90, 0));
  AddColumn(Column("5569", "Dat.ukon.z.", "Datum ukončení zaměsnání", "!Ccccccccccc", 80, 0));
}

void TPotZdPKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  payrolldata::Type_PotZdP_obj& c = *list_->GetItem(row);
  const int code = tableview::KeyNumber(Columns.Items(col)->Ident);
  double value = 0;
  // The record's own items answer first. Only the end of employment has a second source, and there
  // a year of 0 means no date and leaves the cell empty.
  if (c.GetItem({}, code, value, text, 0)) {
    text = core::TrimSpaces(text);
    return;
  }
  // The end of employment is a date of the record's own.
  if (code == payrolldata::kPzpEmployeeDate && c.EmployeeDate().ROK != 0) text = core::DateToDotText(c.EmployeeDate());
}

tableview::TExtTableIndexFilter* TPotZdPKovraRoluj::GetExportData(int choice) {
  TListState& st = State();
  std::vector<int> rows;
  // The selection is stored before the test for emptiness, so an empty choice also replaces the
  // one remembered.
  const tableview::TRolTexts values = tableview::ChosenKeyTexts(*this, kIncomeConfirmationKey, choice, &rows);
  st.selection = values;
  st.selection_rows = rows;
  if (values.empty()) {
    core::ShowInfoBox(kNoChosenConfirmation, 'W');
    return nullptr;
  }
  // The confirmations in the order their personal numbers have in the grid.
  chosen_.MakeByKeyTexts<payrolldata::Type_PotZdP_obj>(*list_, values, &payrolldata::Type_PotZdP_obj::PersonalNumber);
  // The selection travels as the current index list of the view's confirmations; the returned
  // pointer is the same view as before.
  return DataObject;
}

// Free has to accept a call with no selection held, since the destructor comes here even after a
// print has freed its own.
void TPotZdPKovraRoluj::FreeChosenConfirmations() { chosen_.Free(); }

void TPotZdPKovraRoluj::ExecuteAction(int code) {
  // A grid with only its header has a row count of 1, so an empty list stops here for each action.
  if (!Form || Form->Stringgrid->RowCount() < 2 || list_->Count() == 0) return;
  if (code == 1) {
    tableview::TRolTexts values;
    std::vector<int> rows;
    GetCurrentRowValue(kIncomeConfirmationKey, values, rows);
    // Looked up by personal number, because a sorted grid row says nothing about the position in
    // the list.
    payrolldata::Type_PotZdP_obj* c =
        values.empty() ? nullptr : list_->FindByPersonalNumber(tableview::KeyNumber(values.front()));
    const auto* openers = Context.FindLayerOpeners<TIncomeConfirmationOpeners>();
    if (c == nullptr || openers == nullptr || !openers->open_confirmation_editor) return;
    // Both positions are read before the editor runs, so the refresh goes to the row that was
    // opened.
    const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
    openers->open_confirmation_editor(*list_, *c);
    // The row shows what the editor left in the confirmation.
    if (Form) RefreshRowTexts(grid_row, data_row);
    return;
  }
  if (code != 2 && code != 3) return;
  const auto* openers = Context.FindLayerOpeners<TIncomeConfirmationOpeners>();
  const int choice =
      tableview::ChoosePrintedRows(*this, selections_, openers ? openers->choose_rows : nullptr);
  if (choice < 0) return;
  tableview::TExtTableIndexFilter* view = GetExportData(choice);
  if (view == nullptr) return;
  // Key texts were chosen but no confirmation matched them. The empty index list is already
  // current by now and has to be freed here too.
  if (list_->CountOf(list_->PrectiIndexOL()) == 0) {
    FreeChosenConfirmations();
    core::ShowInfoBox(kNoChosenConfirmationRows, 'W');
    return;
  }
  // The index list must go on failure as well, or the view would stay limited to the chosen rows.
  try {
    if (openers && openers->print_confirmations)
      openers->print_confirmations(*view, code == 3);
    else
      PrintChosenConfirmations(*view, code == 3);
  } catch (...) {
    FreeChosenConfirmations();
    throw;
  }
  FreeChosenConfirmations();
}

// ---- opening and closing -------------------------------------------------------------------

void ShowIncomeConfirmationList(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                                tableview::TExtTableIndexFilter* filter, QWidget* owner, bool extra) {
  (void)owner;
  (void)extra;
  TListState& st = State();
  const std::string title = IncomeConfirmationListTitle(mode);
  if (!tableview::CreateScreen(
          title, [&] { st.screen = std::make_unique<TPotZdPKovraRoluj>(filter, mode); }, [&] { st.screen.reset(); }))
    return;
  TPotZdPKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // The grid gets one row more for its header: two confirmations make three rows.
  const int rows = s.Confirmations().Count();
  tableview::ShowReadOnlyList(s, table_code, title, rows + 1, read_only, parameter, mode);
}

bool CloseIncomeConfirmationList() { return tableview::CloseScreen(State().screen); }

TPotZdPKovraRoluj* IncomeConfirmationListScreen() { return State().screen.get(); }

void RegisterIncomeConfirmationList() {
  tableview::RegisterTableFormOpener(kIncomeConfirmationListForm, [](const tableview::TTableFormCall& c) {
    // A screen left in the state by an exception is closed before the exception goes on to the
    // dispatcher.
    try {
      ShowIncomeConfirmationList(c.table_code, c.read_only, c.parameter, c.mode, c.filter, nullptr, c.has_extra);
    } catch (...) {
      (void)CloseIncomeConfirmationList();
      throw;
    }
    return CloseIncomeConfirmationList();
  });
}

}  // namespace pel::reports
