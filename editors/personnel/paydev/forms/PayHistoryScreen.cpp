/*
 * Edits a salary history list in a modal grid and writes the rows back over it on saving. The list
 * arrives through a slot in the application context's state: HandPayHistoryToScreen fills it, and
 * RunPayHistoryScreen takes it, builds the screen and runs it. ClosePayHistoryScreen then frees
 * the screen, and RegisterPayHistoryScreen ties running and closing together under the table
 * form's number. In between, the screen's overrides supply the cell texts, check single cells and
 * then the whole grid, and collect the rows for saving.
 */
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"

#include <memory>
#include <vector>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/personnel/paydev/engine/PayHistoryRules.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/history/SalaryHistory.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::personnel::paydev {

namespace {

// The handed list is borrowed, while the view and the screen are owned. Members are destroyed in
// reverse order, so the screen goes before the view it was built on; keep them declared in this
// order.
struct TScreenState {
  payrolldata::TExtObjectListMZVHist* handed = nullptr;
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<THPriplKovraRoluj> screen;
};

TScreenState& State() { return pel::base::CurrentAppContext().LayerState<TScreenState>(); }

ui::TStringList ToList(const std::vector<std::string>& entries) { return {entries.begin(), entries.end()}; }

}  // namespace

THPriplKovraRoluj::THPriplKovraRoluj(tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListMZVHist& list)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_(list),
      wage_systems_(ToList(WageSystemEntries())),
      grades_(ToList(NumberEntries(12))),
      classes_(ToList(NumberEntries(16))),
      scales_(ToList(TariffScaleEntries())) {
  // Asks the list on each call, so the row count follows the list as it changes.
  RowSource = [this] { return list_.Count(); };
}

// The form is freed here, while the pick lists that the columns point to still exist.
THPriplKovraRoluj::~THPriplKovraRoluj() { FreeForm(); }

void THPriplKovraRoluj::DeclareColumns() {
  // The list each picked column offers.
  using List = ui::TStringList THPriplKovraRoluj::*;
  static constexpr auto kLists = platform::MakeComputedItems<List>({
      {"PFMzS", &THPriplKovraRoluj::wage_systems_},
      {"PFTSt", &THPriplKovraRoluj::grades_},
      {"PFTTr", &THPriplKovraRoluj::classes_},
      {"PFSPT", &THPriplKovraRoluj::scales_},
  });
  for (const TPayHistoryColumn& c : PayHistoryColumns()) {
    const auto* list = kLists.Find(c.ident);
    // The column receives a pointer to this object's own list, not a copy made here, so the lists
    // have to outlive the columns. "PFTSt", for example, gets grades_; a column missing from the
    // table gets null.
    const ui::TStringList* values = list != nullptr ? &(this->*list->fn) : nullptr;
    AddColumn(ui::TSloupecRol::Create(c.ident, c.caption, c.mask, c.width, c.value_type == 1 ? 1 : 0, c.ident,
                                      static_cast<std::uint8_t>(c.format), c.max_length, true,
                                      static_cast<std::uint8_t>(c.editor), 228, values, c.long_caption, "", nullptr,
                                      c.unique, c.required));
  }
}

// Row and column count from 0 here, unlike the grid rows read when checking and saving, which
// start at 1. A position out of range yields an empty text.
void THPriplKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_.Count() || col < 0 || col >= Columns.Count()) return;
  const std::string& ident = Columns.Items(col)->Ident;
  text = HistoryCellText(ident, list_.EntryAt(row)->ItemText(ident));
}

void THPriplKovraRoluj::FormatCellText(const std::string&, int, std::string&) {}

void THPriplKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  params::TParam& p = params::CompanyParams();
  const TCellVerdict v = CheckHistoryCell(alias, text, p.GetYear(), p.GetMonth());
  accepted = v.accepted;
  message = v.message;
  // Only these two columns take over the text returned by the check; in the others the typed text
  // stays as it is. The message is handed back even when no box is shown.
  if (alias == "PFZmR" || alias == "PFSkU") text = v.text;
  if (show_messages && !v.message.empty()) core::ShowInfoBox(v.message, 'W');
}

int THPriplKovraRoluj::PreviousRowValueMode(const std::string&, std::string&) { return 3; }

// Three outcomes: accepted rows end the check at once, refused ones show the message and point the
// caller to the row and the column at fault, and any other verdict is left to the base class.
void THPriplKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  // Grid columns lie one to the right of the declared ones, so declared column 0 is grid column 1.
  const int date_col = ColumnIndexByName("PFZmR") + 1;
  const int hours_col = ColumnIndexByName("PFSkU") + 1;
  std::vector<TSaveCheckRow> rows;
  for (int r = 1; r <= GetDataRowCount(); ++r)
    rows.push_back({grid->GetCells(date_col, r), grid->GetCells(hours_col, r)});
  const TSaveCheck check = CheckHistoryRowsBeforeSave(rows);
  if (check.kind == TSaveCheck::Accepted) return;
  if (check.kind == TSaveCheck::Refused) {
    core::ShowInfoBox(check.message, 'W');
    accepted = false;
    row = check.row;
    col = check.date_column ? date_col : hours_col;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

bool THPriplKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    std::vector<std::string> cells;
    // Cells are collected in the order of PayHistoryColumns, whatever their place in the grid. A
    // column not found adds an empty string, so each row has the same number of cells and later
    // ones do not shift.
    for (const TPayHistoryColumn& c : PayHistoryColumns()) {
      const int grid_col = ColumnIndexByName(c.ident) + 1;
      std::string value = grid_col > 0 ? g.GetCells(grid_col, r) : std::string();
      // Removes trailing spaces. For a text of spaces alone the search gives npos, and npos + 1
      // wraps to 0, so the whole text is erased.
      value.erase(value.find_last_not_of(' ') + 1);
      cells.push_back(std::move(value));
    }
    rows.push_back(std::move(cells));
  }
  // A write that failed leaves the user told and the screen not saved.
  return WriteRowsOverHistory(list_, rows);
}

void HandPayHistoryToScreen(payrolldata::TExtObjectListMZVHist* list) { State().handed = list; }

void RunPayHistoryScreen(const std::string& table_code, bool read_only, const std::string& text, int,
                         tableview::TExtTableIndexFilter* view, QWidget*, int form_mode) {
  TScreenState& st = State();
  payrolldata::TExtObjectListMZVHist* list = st.handed;
  // The slot is emptied at once, so a handed list serves one run only; a further run without a new
  // hand-over gets the message below.
  st.handed = nullptr;
  if (list == nullptr) {
    core::ShowInfoBox(std::string(kPayHistoryMissingList) + table_code, 'W');
    return;
  }
  if (view == nullptr) {
    // Kept in the state and not in a local variable, because the screen holds on to the view until
    // ClosePayHistoryScreen.
    st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
    view = st.own_view.get();
  }
  st.screen = std::make_unique<THPriplKovraRoluj>(view, *list);
  THPriplKovraRoluj& s = *st.screen;
  // The columns have to be declared before the form is built from them.
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", kPayHistoryTitle, false, kPayHistoryRowLimit, read_only, true, true, 1, 1,
              text, form_mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 0, true);
  if (s.Form) {
    s.Form->FMaxRows = kPayHistoryRowLimit;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

bool ClosePayHistoryScreen() {
  TScreenState& st = State();
  bool reopen = false;
  if (st.screen) {
    // Freeing the form may throw; that counts as "do not reopen", and the resets below still run.
    // The closed flag is read before the screen is destroyed.
    try {
      st.screen->FreeForm();
      reopen = st.screen->GetClosedFlag() != 0;
    } catch (const std::exception&) {
      reopen = false;
    }
  }
  st.screen.reset();
  st.own_view.reset();
  return reopen;
}

// Null before the first run and again after closing.
THPriplKovraRoluj* PayHistoryScreen() { return State().screen.get(); }

void RegisterPayHistoryScreen() {
  tableview::RegisterTableFormOpener(
      kPayHistoryTableForm, tableview::ShownAndFreed(
                                [](const tableview::TTableFormCall& c) {
                                  // A call without a table code falls back to the page's standard
                                  // one.
                                  RunPayHistoryScreen(c.table_code.empty() ? kPayHistoryTableCode : c.table_code,
                                                      c.read_only, c.parameter, -1, c.filter, nullptr, c.mode);
                                },
                                ClosePayHistoryScreen));
}

}  // namespace pel::editors::personnel::paydev
