/*
 * Runs a modal, read-only grid over the posting-group rows that a table view holds after its
 * accounting tables are joined. The opener creates the screen through CreateScreen, declares the
 * columns, builds the form and shows it; RowSource supplies the row count and GetCellText the
 * texts. Opener, closer and accessor share one state object per application context, which holds
 * the screen and, when the caller brings no view, a view of its own. The opener leaves the screen
 * in that state, so a close call has to follow; the registered handler makes both calls in that
 * order.
 */
#include "accounting/forms/AccountingGroupsBrowser.h"

#include <stdexcept>

#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::accounting {

namespace {

// The view stands before the screen because members are destroyed in reverse order: the screen
// keeps a plain pointer to the view and must go first.
struct TBrowserState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TMzZuctSKKovraRoluj> screen;
};

TBrowserState& AccountingGroupsBrowserState() { return pel::base::CurrentAppContext().LayerState<TBrowserState>(); }

// The data field of the group-name column, apart from the wage type's.
constexpr const char* kGroupNameField = "NazevSk";

}  // namespace

TMzZuctSKKovraRoluj::TMzZuctSKKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      view_(data) {
  // The join has to be requested before the list is tested; a view that still has no joined list
  // stops the construction with an exception.
  data->EnsureWageItemAccountingPerCentre();
  if (!data->EOLMzZuctSk) throw std::runtime_error("the accounting tables cannot be read");
  // The count is asked anew on each call, so it follows the view's list instead of the state at
  // construction.
  RowSource = [this] { return RowCount(); };
}

// The form is freed while this class is still whole; once the base destructor runs, virtual calls
// no longer reach the overrides here.
TMzZuctSKKovraRoluj::~TMzZuctSKKovraRoluj() { FreeForm(); }

int TMzZuctSKKovraRoluj::RowCount() const { return view_->EOLMzZuctSk ? view_->EOLMzZuctSk->Count() : 0; }

void TMzZuctSKKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* field, const char* caption, const char* hint,
                          std::string mask, int length, int width, std::uint8_t format, std::uint8_t align) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, field, format, length, false, 0,
                                      228, nullptr, hint, "", nullptr, false, false));
  };
  // The length passed beside a mask counts its leading "!" too: text(28) gives 29 characters and
  // goes with 29, as "!990" goes with 4.
  const auto text = [](int n) { return "!" + std::string(static_cast<std::size_t>(n), 'C'); };
  column("ZuctS", "ZuctS", "Zúč.sk", "Zúčtovací skupina", "!990", 4, 50, 0, 1);
  column("NazevSk", kGroupNameField, "Název zúčtovací skupiny", "Název zúčtovací skupiny", text(28), 29, 250, 1, 0);
  column("UceMD", "UceMD", "Účet MD", "Účet má dáti", "!99999990", 9, 100, 0, 1);
  column("UcetD", "UcetD", "Účet D", "Účet dal", "!99999990", 9, 100, 0, 1);
  column("Kod", "Kod", "Druh mzdy", "Číslo druhu mzdy", "!990", 4, 50, 0, 1);
  column("Nazev", "Nazev", "Název kódu mzdové položky", "Název kódu mzdové položky", text(43), 44, 300, 1, 0);
  column("SZkr", "SZkr", "Seznam skupin", "Seznam skupin", text(36), 37, 180, 1, 0);
}

// A row outside the list puts an error text into the cell instead of failing: with 5 rows, row 5
// shows "4 < 5" after the message. A missing list counts as 0 rows.
void TMzZuctSKKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::TExtObjectListMzZuctSk* rows = view_->EOLMzZuctSk.get();
  if (rows == nullptr || row < 0 || row >= rows->Count()) {
    text = "CHYBA: Počet prvků je menší než hledaný Index: " + std::to_string(RowCount() - 1) + " < " +
           std::to_string(row);
    return;
  }
  payrolldata::Type_MzZuctSk_obj* r = rows->RecordAt(row);
  std::string id;
  GetColumnDataId(row, col, id);
  // The row and its group both have an item "Nazev", so the group's name needs a field name of its
  // own; a row without a group shows an empty name.
  if (id == kGroupNameField)
    text = r->Group() ? core::TrimSpaces(r->Group()->ItemText("Nazev")) : std::string();
  else
    text = core::TrimSpaces(r->ItemText(id));
}

int TMzZuctSKKovraRoluj::FindRowById(int) { return -1; }
// An overview: nothing is saved.
bool TMzZuctSKKovraRoluj::SaveChanges() { return true; }
bool TMzZuctSKKovraRoluj::LockData() { return true; }
bool TMzZuctSKKovraRoluj::UnlockData() { return true; }

void TMzZuctSKKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TMzZuctSKKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                          std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

void OpenAccountingGroupsBrowser(const std::string& table_code, bool read_only, const std::string& parameter_text,
                                 int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view) {
  TBrowserState& st = AccountingGroupsBrowserState();
  if (!tableview::CreateScreen(
          kAccountingGroupsBrowserTitle,
          [&] {
            // The own view is stored in the state before the screen is built on it, since the
            // screen does not own its view.
            if (table_view == nullptr) {
              st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
              table_view = st.own_view.get();
            }
            st.screen = std::make_unique<TMzZuctSKKovraRoluj>(table_view);
          },
          [&] {
            st.screen.reset();
            st.own_view.reset();
          }))
    return;
  TMzZuctSKKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const int rows = s.RowCount();
  // The form gets one row more than there are records, while FMaxRows below gets the bare count:
  // 12 records give 13 and 12.
  s.BuildForm(table_code, "Kovradesk", kAccountingGroupsBrowserTitle, true, rows + 1, read_only, false, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr, 30014, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseAccountingGroupsBrowser() {
  TBrowserState& st = AccountingGroupsBrowserState();
  // The screen is closed before its view is dropped, as it still points to that view.
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TMzZuctSKKovraRoluj* AccountingGroupsBrowserScreen() { return AccountingGroupsBrowserState().screen.get(); }

void RegisterAccountingGroupsBrowser() {
  tableview::RegisterTableFormOpener(kAccountingGroupsBrowserForm, [](const tableview::TTableFormCall& c) {
    OpenAccountingGroupsBrowser(c.table_code, c.read_only, c.parameter, c.mode, nullptr, c.filter);
    return CloseAccountingGroupsBrowser();
  });
}

}  // namespace pel::accounting
