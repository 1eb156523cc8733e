/*
 * Shows one employee's standing deductions in a grid and lets the user change their order. The
 * opener registered for form 180 calls the show function, which creates the screen, declares the
 * columns, builds the form and adds the buttons if reordering is allowed. Moving a row changes the
 * grid alone; the master record is touched only on confirmation, when the row numbers are read
 * from the grid from top to bottom and applied. The single screen object is kept in the
 * application context and shared by the show, close and query functions.
 */
#include "editors/monthly/overviews/forms/DeductionOrderScreen.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <memory>
#include <stdexcept>

#include "core/app/message_box.h"
#include "editors/monthly/overviews/engine/DeductionOrder.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::overviews {

namespace {

// Returns the slot by reference, because the show function fills it and the close function hands
// it on to be closed. It is empty while no screen exists.
std::unique_ptr<TabAkSrZamUdKovraRoluj>& Screen() {
  struct TSlot {
    std::unique_ptr<TabAkSrZamUdKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// One grid column. The mask is a std::string since the masks of the text columns are built by
// repeating a character; a numeric_id of 0 means that none is set.
struct TColumnSpec {
  const char* key;
  const char* caption;
  const char* long_caption;
  int width;
  int max_length;
  std::string mask;
  const char* lookup;
  int numeric_id;
};

std::vector<TColumnSpec> Specs() {
  return {
      {"KknSR_Poradi", "Pořadí", "Pořadí srážky", 60, 3, "!99", "", 0},
      {"KknSR_Radek", "Ř.", "Řádek v kmenových datech", 60, 3, "!99", "", 0},
      {"KknSR_Druh", "Druh", "Druh srážky kód", 60, 3, "!99", "DruhS", 30009},
      {"KknSR_Prijemce", "Věřitel", "Věřitel...kód věřitele", 60, 5, "!9990", "Veritel", 0},
      {"KknSR_Zapis", "Výstup", "Výstup...kód výstupní banky", 60, 3, "!99", "bcKVy", 0},
      {"KknSR_PenUstav", "Kód příjemce", "Kód příjemce", 60, 7, "!999990", "PjKod", 0},
      {"KknSR_Sazba", "Sazba", "Sazba", 60, 8, "!9999990", "", 0},
      {"KknSR_Zustatek", "Zůstatek", "Zůstatek", 60, 8, "!9999990", "", 0},
      {"KknSR_DosudUhrazeno", "Dosud uhrazeno", "Dosud uhrazeno", 60, 8, "!9999990", "", 0},
      {"KknSR_Deponovano", "Deponováno", "Deponováno", 60, 8, "!9999990", "", 0},
      {"KknSR_DatumDoruceni", "Datum doručení", "Datum doručení", 95, 11, "!9999999990", "", 0},
      {"knSR_CisDokl", "Číslo dokladu", "Číslo dokladu", 95, 51, "!" + std::string(51, 'c'), "", 0},
      {"KknSR_Doplneni", "Doplnění", "Doplnění", 60, 51, "!" + std::string(50, 'c'), "", 0},
      {"KknSR_Poznamka", "Poznámka", "Poznámka", 60, 91, "!" + std::string(85, 'c'), "", 0},
  };
}

// Adds the bar with the two move buttons and the confirm button. The bar is the context of the
// connections and a child of the form, so the handlers that refer to the screen end together with
// the form.
void AddButtons(TabAkSrZamUdKovraRoluj& s) {
  auto* bar = new QWidget(s.Form.get());
  bar->setObjectName("FrameSrazKmen");
  auto* row = new QHBoxLayout(bar);
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), bar);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
  };
  auto* up = button("BtNahoru", "Posun řádku se srážkou nahoru");
  auto* down = button("BtDolu", "Posun řádku se srážkou dolů");
  auto* confirm = button("BtPotvrdit", "Potvrdit pořadí srážek");
  row->addStretch();
  // The confirm button waits for a change of order, and again after each
  // confirmation.
  confirm->setEnabled(false);
  QObject::connect(up, &QPushButton::clicked, bar, [&s, confirm] {
    s.MoveRowUp();
    confirm->setEnabled(true);
  });
  QObject::connect(down, &QPushButton::clicked, bar, [&s, confirm] {
    s.MoveRowDown();
    confirm->setEnabled(true);
  });
  QObject::connect(confirm, &QPushButton::clicked, bar, [&s, confirm] {
    (void)s.ConfirmOrderClick();
    confirm->setEnabled(false);
  });
  if (s.Form->FTopFrame != nullptr && s.Form->FTopFrame->layout() != nullptr)
    s.Form->FTopFrame->layout()->addWidget(bar);
}

}  // namespace

TabAkSrZamUdKovraRoluj::TabAkSrZamUdKovraRoluj(tableview::TExtTableIndexFilter* data, int employee_id)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)) {
  // The screen does not own the employee but edits the object in the caller's list, so that list
  // must outlive it. A missing list and an unknown ID end in the same exception, so after
  // construction employee_ is never null and the other methods use it unchecked.
  employee_ = DataObject && DataObject->EOLKmen ? DataObject->EOLKmen->FindById(employee_id) : nullptr;
  if (employee_ == nullptr) throw wageitems::TOpeningDeclined();
  // The grid shows the master rows in their order: that order is what the
  // user changes and confirms.
  SortOnOpen = false;
  // Maps each grid row to a deduction row of the master record. It is filled once, here, and is
  // not changed by moves or by a confirmation.
  rows_ = DeductionRowIndex(*employee_);
  reorder_ = DeductionReorderAllowed(params::CompanyParams().IsStateOut(), *employee_);
  title_ = DeductionOrderCaption(reorder_, *employee_);
  RowSource = [this] { return static_cast<int>(rows_.size()); };
}

void TabAkSrZamUdKovraRoluj::DeclareColumns() {
  for (const auto& c : Specs()) {
    // The key is passed twice, as the column's name and as its data id. GetCellText gets it back
    // through GetColumnDataId and uses it to choose the value.
    auto col = ui::TSloupecRol::Create(c.key, c.caption, c.mask, c.width, 1, c.key, 0, c.max_length, false, 0, 228,
                                       nullptr, c.long_caption, c.lookup, nullptr, false, false);
    if (c.numeric_id != 0) col->NumericId = c.numeric_id;
    AddColumn(std::move(col));
  }
}

// Rows count from 0 here and index rows_ directly, unlike the grid rows in the move and confirm
// methods, where data starts at 1. A row outside the list gives an empty text.
void TabAkSrZamUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  std::string key;
  GetColumnDataId(row, col, key);
  text = DeductionRowCell(*employee_, rows_[static_cast<std::size_t>(row)], key);
}

void TabAkSrZamUdKovraRoluj::MoveRowUp() {
  if (!Form || !reorder_) return;
  auto& g = *Form->Stringgrid;
  const int row = g.Row();
  // The cursor follows the row only if the move took place, so repeated clicks carry the same
  // deduction further up.
  if (g.MoveRowUpDown(row, true)) g.SetRow(row - 1);
}

void TabAkSrZamUdKovraRoluj::MoveRowDown() {
  if (!Form || !reorder_) return;
  auto& g = *Form->Stringgrid;
  const int row = g.Row();
  // Data rows run from 1 to GetDataRowCount(), so the last one has nowhere to go: with three
  // deductions, row 3 stays.
  if (row < GetDataRowCount() && g.MoveRowUpDown(row, false)) g.SetRow(row + 1);
}

// Reads the row-number column as it now stands in the grid. If its cells show 3, 1, 2 from top to
// bottom, that sequence is what gets applied to the master record.
bool TabAkSrZamUdKovraRoluj::ConfirmOrderClick() {
  if (!Form || !reorder_) return false;
  auto& g = *Form->Stringgrid;
  const int col = ColumnIndexByName("KknSR_Radek") + 1;
  std::vector<std::string> cells;
  for (int r = 1; r <= GetDataRowCount(); ++r) cells.push_back(g.GetCells(col, r));
  const bool moved = ApplyDeductionRowOrder(*employee_, cells);
  // The cells are written back after the call so that the column shows the numbers as the call
  // left them. Grid row r belongs to cells[r - 1].
  for (int r = 1; r <= static_cast<int>(cells.size()); ++r) g.SetCells(col, r, cells[static_cast<std::size_t>(r - 1)]);
  return moved;
}

void ShowEmployeeDeductionOrder(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                                tableview::TExtTableIndexFilter* data, int employee_id) {
  // IDs below 100 are turned away before a screen is created.
  if (employee_id < 100) return;
  auto& screen = Screen();
  if (!wageitems::CreateScreen(screen, "Seznam kmenových srážek zaměstnance", data, employee_id)) return;
  TabAkSrZamUdKovraRoluj& s = *screen;
  // The columns must be declared before BuildForm, which builds the grid from them.
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  s.ComputeWidths = false;
  const tableview::TFrameOptions frames{1, 1, 1, 0, 0, 0};
  s.BuildForm(table_code, "Kovradesk", s.TitleText(), true, 50, read_only, true, true, 1, 1, parameter, mode, nullptr,
              frames, nullptr, 30022, true);
  // Cells stay read-only even when reordering is allowed: the order changes through the buttons
  // alone, and these are left out if it is not. The move and confirm methods check the same flag
  // themselves, so calling them directly changes nothing either.
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    if (s.ReorderAllowed()) AddButtons(s);
  }
  (void)s.ShowModalAndSave();
}

bool CloseEmployeeDeductionOrder() { return wageitems::CloseScreen(Screen()); }

TabAkSrZamUdKovraRoluj* EmployeeDeductionOrderScreen() { return Screen().get(); }

void RegisterDeductionOrderTableForm() {
  tableview::RegisterTableFormOpener(180, [](const tableview::TTableFormCall& c) {
    ShowEmployeeDeductionOrder(c.table_code, c.read_only, c.parameter, c.mode, c.filter, c.row_id);
    // Runs after the show function has returned, also when it returned early without showing
    // anything; the opener's result is that of closing.
    return CloseEmployeeDeductionOrder();
  });
}

}  // namespace pel::editors::overviews
