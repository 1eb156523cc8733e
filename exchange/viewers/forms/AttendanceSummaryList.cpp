/*
 * Shows one month's summary rows in a modal grid that cannot be edited. The registered opener
 * looks for rows that a transfer has already left behind; without them the screen loads the
 * period's file itself. The single screen object lives in the state of the current application
 * context, so the open, close and lookup functions all work on the same slot, and each opening has
 * to be followed by a close. Column identifiers are decimal item codes: the cell reader turns the
 * identifier back into a number and asks the row for that item.
 */
#include "exchange/viewers/forms/AttendanceSummaryList.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "core/text/S_STR.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::exchange::viewers {

namespace {

// One slot per application context; it owns the screen from its creation until the close empties
// it.
struct TSummaryState {
  std::unique_ptr<TIferDbfKovraRoluj> screen;
};
TSummaryState& State() { return pel::base::CurrentAppContext().LayerState<TSummaryState>(); }

// Accepts a text only when all of it is one number: "8304" gives 8304, while "83a", an empty text
// or a value too large for an int gives 0.
int NumberOf(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

// Read-only, plain text, number format, right-aligned; the identifier is
// the data item.
std::unique_ptr<ui::TSloupecRol> IferDbfRolujColumn(const char* ident, const char* caption, const char* hint, const char* mask,
                                        int width, int max_length) {
  return ui::TSloupecRol::Create(ident, caption, mask, width, 1, ident, 0, max_length, false, 0, 228, nullptr, hint, "",
                                 nullptr, false, false);
}

// The period's data folder (empty without start parameters) and the name
// of its summary file.
std::pair<std::string, std::string> PeriodSummaryFile() {
  // The folder comes from the start parameters but the year and month from the company parameters.
  // Without start parameters the name is still filled in, so callers test the folder to learn
  // whether there is a file to look for.
  std::string folder;
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) folder = start->GetPeriodDataDir(0);
  params::TParam& param = params::CompanyParams();
  return {folder, DbfSummaryFileName(param.GetYear(), param.GetMonth())};
}

}  // namespace

std::string DbfSummaryFileName(int year, int month) {
  char buf[48];
  // Year 2026 and month 3 give "MU_souhrn_202603_Mzdy.dbf". The buffer holds even the longest int
  // values, so the name is not cut.
  std::snprintf(buf, sizeof buf, "MU_souhrn_%04d%02d_Mzdy.dbf", year, month);
  return buf;
}

TIferDbfKovraRoluj::TIferDbfKovraRoluj(tableview::TExtTableIndexFilter* data,
                                       payrolldata::TExtObjectListIferDbf* given_rows)
    : TKovraRol(tableview::TKovraRolArgs::CreateFull(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                     data, {}, false, false, true, false)),
      given_(given_rows != nullptr) {
  // Without the caller's data object the screen makes one of its own. own_view_ keeps ownership
  // and DataObject only points to it.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  // Given rows are borrowed, so they must outlive the screen. Otherwise the list object is created
  // even when there is no folder to read, which keeps rows_ non-null for Rows() and the cell
  // reader.
  if (given_rows != nullptr) {
    rows_ = given_rows;
  } else {
    const auto [folder, name] = PeriodSummaryFile();
    own_rows_ = std::make_unique<payrolldata::TExtObjectListIferDbf>(folder, kDbfSummaryCaption, name);
    // A missing or unreadable file leaves the screen without rows; the
    // list's reader tells what it found.
    if (!folder.empty() && !name.empty()) (void)own_rows_->Load(nullptr);
    rows_ = own_rows_.get();
  }
  // The count is taken at each call through rows_, not stored here, so it follows the list as it
  // stands.
  RowSource = [this] { return rows_->Count(); };
}

// The form goes first, while the rows and the view it was built over still exist; these members
// are destroyed before the base class destructor runs.
TIferDbfKovraRoluj::~TIferDbfKovraRoluj() { FreeForm(); }

// The order of the calls is the order on the screen and does not follow the codes: 8304 comes
// first and 8306 closes the nine. Each identifier must stay a number the row object knows, because
// GetCellText looks the value up by it.
void TIferDbfKovraRoluj::DeclareColumns() {
  AddColumn(IferDbfRolujColumn("8304", "Pracovník (Os. číslo)", "Pracovník", "!Cccccccccc", 70, 11));
  AddColumn(IferDbfRolujColumn("8301", "Středisko", "Nákladové Středisko", "!Ccccccccccc", 50, 11));
  AddColumn(IferDbfRolujColumn("8302", "Výkon(KJ/Zakázka)", "Výkon", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8303", "Prostředek(Činnost)", "Prostředek", "!Cccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8305", "DruhMzdy(EMV)", "DruhMzdy", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8307", "Hodiny", "Hodiny", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8308", "DnySměny", "DnySměny", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8309", "NormoHodiny", "NormoHodiny", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8306", "Celk_KČ", "Kč celkem", "!Ccccccccccc", 60, 10));
  if (!given_) return;
  AddColumn(IferDbfRolujColumn("8321", "Načtené pořadí", "Načtené pořadí", "!Cccccccccc", 70, 11));
  AddColumn(IferDbfRolujColumn("8322", "DruhMzdy", "DruhMzdy v úloze Mzdy", "!Ccccccccccc", 60, 11));
  AddColumn(IferDbfRolujColumn("8323", "Kmenové středisko", "Kmenové středisko", "!Ccccccccccc", 60, 11));
}

// The text is cleared first, so a row or column out of range, or a row without an object, shows an
// empty cell.
void TIferDbfKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= rows_->Count() || col < 0 || col >= Columns.Count()) return;
  const payrolldata::Type_IferDbf_obj* r = rows_->GetItem(row);
  if (r == nullptr) return;
  const int code = NumberOf(Columns.Items(col)->Ident);
  // The lookup also hands back a numeric value, which is not used; the cell shows the text alone.
  double value = 0;
  (void)r->GetItemByCode(code, value, text);
  text = core::TrimSpaces(text);
  // The amounts and hours carry a decimal point whatever the file used.
  if (code >= 8306 && code <= 8309)
    for (char& c : text)
      if (c == ',') c = '.';
  // Only the exact text "0", after trimming, is blanked, and only in this column; a zero in the
  // others stays visible.
  if (code == 8321 && text == "0") text.clear();
}

void TIferDbfKovraRoluj::ExecuteAction(int) {}

tableview::TExtTableIndexFilter* TIferDbfKovraRoluj::GetExportData(int) { return nullptr; }

void TIferDbfKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void OpenDbfSummaryTable(const std::string& table_code, bool read_only, const std::string& param_text,
                         tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListIferDbf* given_rows,
                         std::vector<std::string>* selection, int mode) {
  (void)read_only;
  (void)selection;
  TSummaryState& st = State();
  // When no screen could be created the function returns here, before the slot is dereferenced.
  if (!tableview::CreateScreen(
          kDbfSummaryCaption, [&] { st.screen = std::make_unique<TIferDbfKovraRoluj>(data, given_rows); },
          [&] { st.screen.reset(); }))
    return;
  TIferDbfKovraRoluj& s = *st.screen;
  // The constructor has already settled whether rows were given, which decides between nine and
  // twelve columns here.
  s.DeclareColumns();
  const int rows = s.Rows().Count();
  s.BuildForm(table_code, "", kDbfSummaryCaption, false, rows + 1, true, false, true, 1, 1, param_text, mode, nullptr,
              tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 50000, true);
  // The form may be missing after the build, hence the test. Editing is switched off whatever the
  // caller's read_only says.
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseDbfSummaryTable() { return tableview::CloseScreen(State().screen); }
TIferDbfKovraRoluj* DbfSummaryScreen() { return State().screen.get(); }

void RegisterDbfSummaryTableForm() {
  tableview::RegisterTableFormOpener(kDbfSummaryTableForm, [](const tableview::TTableFormCall& c) {
    try {
      // After the period's file was transferred into the payroll the screen
      // shows the transfer's rows, with what the import assigned to them.
      const auto [folder, name] = PeriodSummaryFile();
      // A null result here, from an empty folder or from the lookup, makes the screen read the
      // file itself and leaves out the three assigned columns.
      payrolldata::TExtObjectListIferDbf* transferred =
          folder.empty() ? nullptr : payrolldata::TransferredSummaryRows(folder, name);
      OpenDbfSummaryTable(c.table_code, c.read_only, c.parameter, nullptr, transferred, c.selection, c.mode);
    } catch (...) {
      (void)CloseDbfSummaryTable();
      // The slot belongs to the context and would keep the screen after an exception, so it is
      // emptied before the exception goes on.
      throw;
    }
    return CloseDbfSummaryTable();
  });
}

}  // namespace pel::exchange::viewers
