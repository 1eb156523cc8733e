/*
 * Lists the confirmations of a period in a grid and, for the current or chosen rows, opens an
 * editor or prints. The dispatcher's call builds the screen, declares its columns, shows it and
 * then closes it. The constructor loads the confirmation list and hands it to a table view, while
 * the screen keeps a plain pointer through which cells, editing and printing reach the records.
 * Printing goes through an index list of the chosen rows, made just before the print and freed
 * after it. The open screen lives in the application context's layer state, and the openers found
 * there can replace the editor, the row choice and the print.
 */
#include "reports/withholdingconfirmforms/WithholdingConfirmationList.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "reports/withholdingconfirm/WithholdingConfirmationPrint.h"
#include "reports/withholdingconfirmforms/F_21PotZdPs.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/ChosenRows.h"

namespace pel::reports::withholdingconfirmforms {

namespace {

struct TListState {
  // Null while no list is open; opening, closing and the lookup of the open screen all work on
  // this one pointer.
  std::unique_ptr<TPotZdPsKovraRoluj> screen;
};

TListState& State() { return base::CurrentAppContext().LayerState<TListState>(); }

// A column of the screen: shown, never edited.
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width, int length, std::uint8_t align) {
  return ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, align == 1 ? 0 : 1, length, false, 0, 228,
                                 nullptr, long_caption, "", nullptr, false, false);
}

// The end of employment falls in the processing period.
bool EndsInProcessingMonth(const payrolldata::Type_PotZdPs_obj& c) {
  // Year and month must both match: in period 6/2026 an end on 30.6.2026 passes, while 31.5.2026
  // or 30.6.2025 does not. Without a period nothing passes, so the filtered list is empty.
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) return false;
  const core::TYPDATUM d = c.Date(payrolldata::kPzpsEndOfEmployment);
  return d.ROK == period->PeriodYear() && d.MES == period->PeriodMonth();
}

// Null when no openers are set in the context, so callers test the pointer first and then the
// single function they need.
const TWithholdingConfirmFormOpeners* Openers() {
  return base::CurrentAppContext().FindLayerOpeners<TWithholdingConfirmFormOpeners>();
}

}  // namespace

std::string WithholdingConfirmationListTitle(int mode) {
  return mode == 1 ? "Potrzení o zdanitelných příjmech-Aktualizace/Tisk sestavy/Export podkladů pro přiznání k dani"
                   : "Potrzení o zdanitelných příjmech (ukončení v aktuálním měsíci)-Aktualizace/Tisk "
                     "sestavy/Export podkladů pro přiznání k dani";
}

TPotZdPsKovraRoluj::TPotZdPsKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      title_(WithholdingConfirmationListTitle(mode)) {
  // A caller may pass no view; the screen then owns one, which lives as long as the screen does.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  selections_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek"};
  (void)DataObject->LoadPersonalData(false, true, -1);
  auto list = std::make_unique<payrolldata::TExtObjectListPotZdPs>();
  // Left empty in mode 1, the filter lets every record through.
  core::TItemFilter filter;
  if (mode != 1)
    filter = [](core::TObject* item, int) {
      auto* c = dynamic_cast<payrolldata::Type_PotZdPs_obj*>(item);
      return c != nullptr && EndsInProcessingMonth(*c);
    };
  // The list is still held locally here, so a failed read frees it and leaves the view's previous
  // list in place.
  if (list->Load(filter) != core::LoadResult::Loaded) throw std::runtime_error("the confirmation file cannot be read");
  list_ = list.get();
  // Ownership moves to the view and list_ only borrows from here on. Whatever replaces EOLPotZdPs
  // while the screen is open leaves list_ dangling.
  DataObject->EOLPotZdPs = std::move(list);
  RowSource = [this] { return list_->Count(); };
}

TPotZdPsKovraRoluj::~TPotZdPsKovraRoluj() {
  // The form goes first, since its grid reads rows through RowSource and list_, and the index list
  // goes before the list whose records it refers to. The pointer comparison below spares a list
  // that someone else has put into the view.
  FreeForm();
  FreeChosenConfirmations();
  // The caller's view does not keep the screen's list; freeing it makes an
  // edited generated file the edited one.
  if (DataObject != nullptr && DataObject->EOLPotZdPs.get() == list_) DataObject->EOLPotZdPs.reset();
}

// Must run before the screen is shown. The identifiers are item numbers in text form: GetCellText
// turns them back into numbers to fetch the value, so a new column needs an identifier the record
// knows.
void TPotZdPsKovraRoluj::DeclareColumns() {
  AddColumn(Column("8016", "Útvar", "Útvar", "!999990", 60, 7, 1));
  AddColumn(Column(kWithholdingConfirmationKey, "Os.Číslo", "Osobní Číslo", "!9999990", 60, 7, 1));
  AddColumn(Column("8099", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220, 29, 0));
  AddColumn(Column("8012", "RČ nebo DatNar", "RČ nebo DatNar", "!Ccccccccccc", 40, 12, 0));
  AddColumn(Column("8017", "Dat.ukon.z.", "Datum ukončení zaměsnání", "!Ccccccccccc", 90, 12, 0));
}

void TPotZdPsKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // Rows and columns count from 0 here. The text is already cleared, so a position outside the
  // list, such as row 5 of five records, gives an empty cell.
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  payrolldata::Type_PotZdPs_obj& c = *list_->GetItem(row);
  double value = 0;
  if (c.GetItem({}, tableview::KeyNumber(Columns.Items(col)->Ident), value, text, 0)) text = core::TrimSpaces(text);
}

// Turns the chosen rows into personal numbers in grid order, then into an index list over list_.
// With the rows sorted as 5, 4, 3, 2, 1 and 1, 2 and 5 marked, the index list holds 5, 2, 1. The
// caller must call FreeChosenConfirmations when done with the view.
tableview::TExtTableIndexFilter* TPotZdPsKovraRoluj::GetExportData(int choice) {
  const tableview::TRolTexts values = tableview::ChosenKeyTexts(*this, kWithholdingConfirmationKey, choice);
  if (values.empty()) {
    core::ShowInfoBox(kNoChosenWithholding, 'W');
    return nullptr;
  }
  // The confirmations in the order their personal numbers have in the grid.
  chosen_.MakeByKeyTexts<payrolldata::Type_PotZdPs_obj>(*list_, values, &payrolldata::Type_PotZdPs_obj::PersonalNumber);
  return DataObject;
}

void TPotZdPsKovraRoluj::FreeChosenConfirmations() { chosen_.Free(); }

void TPotZdPsKovraRoluj::ExecuteAction(int code) {
  // The grid's row count includes the heading, so fewer than 2 means there is no data row to act
  // on.
  if (!Form || Form->Stringgrid->RowCount() < 2 || list_->Count() == 0) return;
  if (code == 1) {
    tableview::TRolTexts values;
    std::vector<int> rows;
    GetCurrentRowValue(kWithholdingConfirmationKey, values, rows);
    // The record is found by the key shown in the row, not by the row's position, because sorting
    // makes the grid's order differ from the list's.
    payrolldata::Type_PotZdPs_obj* c = values.empty() ? nullptr : list_->FindByPersonalNumber(tableview::KeyNumber(values.front()));
    if (c == nullptr) return;
    // Both positions are taken before the editor opens, so the refresh afterwards goes to the
    // edited row even if the current row has moved. The form is tested again then, as it may be
    // gone by that time.
    const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
    if (const auto* openers = Openers(); openers && openers->open_confirmation_editor)
      openers->open_confirmation_editor(*list_, *c);
    else
      ShowWithholdingConfirmationEditor(*list_, c->PersonalNumber());
    // The row shows what the editor left in the confirmation.
    if (Form) RefreshRowTexts(grid_row, data_row);
    return;
  }
  if (code != 2) return;
  const auto* openers = Openers();
  const int choice =
      tableview::ChoosePrintedRows(*this, selections_, openers ? openers->choose_rows : nullptr);
  // A negative choice means the dialog was closed without one, which ends the action without a
  // message.
  if (choice < 0) return;
  tableview::TExtTableIndexFilter* view = GetExportData(choice);
  // The null test must come first, as no new index list exists then to be counted. In that case
  // GetExportData has already shown its own warning, so the user sees two messages in turn.
  if (view == nullptr || list_->CountOf(list_->PrectiIndexOL()) == 0) {
    FreeChosenConfirmations();
    core::ShowInfoBox(kNoChosenWithholdingRows, 'W');
    return;
  }
  try {
    if (openers && openers->print_confirmations)
      openers->print_confirmations(*view);
    else
      (void)withholdingconfirm::PrintChosenWithholdingConfirmations(*view);
  } catch (...) {
    // The index list is freed on failure too, so that a failed print does not leave the chosen
    // rows as the list's current index.
    FreeChosenConfirmations();
    throw;
  }
  FreeChosenConfirmations();
}

// ---- opening and closing -------------------------------------------------------------------

void ShowWithholdingConfirmationList(const std::string& table_code, bool read_only, const std::string& parameter,
                                     int mode, tableview::TExtTableIndexFilter* filter) {
  TListState& st = State();
  const std::string title = WithholdingConfirmationListTitle(mode);
  // When this answers false there is no screen to show, and st.screen must not be dereferenced.
  // The title is made beforehand because the screen does not exist yet to supply it.
  if (!tableview::CreateScreen(
          title, [&] { st.screen = std::make_unique<TPotZdPsKovraRoluj>(filter, mode); }, [&] { st.screen.reset(); }))
    return;
  TPotZdPsKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  tableview::ShowReadOnlyList(s, table_code, title, 50000, read_only, parameter, mode);
}

bool CloseWithholdingConfirmationList() { return tableview::CloseScreen(State().screen); }

TPotZdPsKovraRoluj* WithholdingConfirmationListScreen() { return State().screen.get(); }

void RegisterWithholdingConfirmationList() {
  tableview::RegisterTableFormOpener(kWithholdingConfirmationListForm, [](const tableview::TTableFormCall& c) {
    // An exception while showing would leave the screen in the layer state, so it is closed before
    // the error passes on. On the normal path the close's answer goes back to the dispatcher,
    // which opens the list again on true.
    try {
      ShowWithholdingConfirmationList(c.table_code, c.read_only, c.parameter, c.mode, c.filter);
    } catch (...) {
      (void)CloseWithholdingConfirmationList();
      throw;
    }
    return CloseWithholdingConfirmationList();
  });
}

}  // namespace pel::reports::withholdingconfirmforms
