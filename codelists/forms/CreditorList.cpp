/*
 * Shows the creditors in an editable grid and keeps the rows that stand for funds from being
 * changed. The screen owns the fund table and the creditor list built on it, and both are loaded
 * before the grid exists. FixFundRows makes the fund rows read-only, and SaveChanges later reads
 * that state back to decide which creditors are saved as funds. The locking must therefore be in
 * place before a save, which is why it runs after the form is built and is handed to the edit
 * start as well.
 */
#include "codelists/forms/CreditorList.h"

#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"

namespace pel::codelists {

namespace {

using TCreditorState = TScreenState<TVeritelKovraRoluj>;

TCreditorState& CreditorListState() {
  struct TSlot {
    TCreditorState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Turns a failed load into an exception that names the list, for example "the payees cannot be
// read", so that no screen is built on a partly read set of tables.
void MustLoadCreditorList(core::TExtObjectList& list, const char* what) {
  if (list.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error(std::string(what) + " cannot be read");
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares several of
// the list types, and a unique_ptr needs the complete type to delete its object.
TCreditorFunds::TCreditorFunds() = default;
TCreditorFunds::~TCreditorFunds() = default;

// The order follows the pointers: payees are given the payers, and the funds are given payees,
// fund codes and banks, so each list is loaded before one that refers to it. The lists live on the
// heap, so these pointers stay good when the whole set changes hands. If a load throws, what was
// read so far is freed.
std::unique_ptr<TCreditorFunds> LoadCreditorFunds() {
  auto f = std::make_unique<TCreditorFunds>();
  f->payers = std::make_unique<payrolldata::TExtObjectListBankPrik>();
  MustLoadCreditorList(*f->payers, "the payers");
  f->payees = std::make_unique<payrolldata::TExtObjectListBankPrij>(f->payers.get(), false);
  MustLoadCreditorList(*f->payees, "the payees");
  f->fund_codes = std::make_unique<payrolldata::TExtObjectListFondyC>();
  MustLoadCreditorList(*f->fund_codes, "the fund codes");
  f->banks = std::make_unique<payrolldata::TExtObjectListBankyC>();
  MustLoadCreditorList(*f->banks, "the banks");
  f->funds = std::make_unique<payrolldata::TExtObjectListSpolFond>(f->payees.get(), f->fund_codes.get(),
                                                                    f->banks.get());
  MustLoadCreditorList(*f->funds, "the fund table");
  return f;
}

namespace {

// An opener registered for the context may supply the fund table; otherwise it is read from the
// company's files. Whatever an opener returns is checked in the constructor of the screen.
std::unique_ptr<TCreditorFunds> CreditorListScreenFunds() {
  const auto* openers = CurrentCodeListFormOpeners();
  return openers && openers->creditor_list_funds ? openers->creditor_list_funds() : LoadCreditorFunds();
}

}  // namespace

TVeritelKovraRoluj::TVeritelKovraRoluj(tableview::TExtTableIndexFilter* data, std::unique_ptr<TCreditorFunds> funds)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      funds_(std::move(funds)) {
  // Checked before the next line uses the fund table: the creditor list keeps a pointer to it, so
  // funds_ must live at least as long as list_.
  if (!funds_ || !funds_->funds) throw std::runtime_error("the fund table is missing");
  list_ = std::make_unique<payrolldata::TExtObjectListVeritel>(funds_->funds.get());
  MustLoadCreditorList(*list_, "the creditors");
  RowSource = [this] { return list_->Count(); };
}

TVeritelKovraRoluj::~TVeritelKovraRoluj() { FreeForm(); }

// All three columns are editable as such; the exceptions are made row by row in FixFundRows.
void TVeritelKovraRoluj::DeclareColumns() {
  AddColumn(ui::TSloupecRol::Create("Veritel", "Kód", "!9990", 80, 1, "Veritel", 0, 5, true, 0, 228, nullptr,
                                    "Kód věřitele", "1", nullptr, false, false));
  AddColumn(ui::TSloupecRol::Create("NazVer", "Název věřitele", "!C" + std::string(39, 'c'), 260, 0, "NazVer", 1, 41,
                                    true, 0, 228, nullptr, "Název věřitele", "2", nullptr, false, false));
  AddColumn(ui::TSloupecRol::Create("ZkrVer", "Zkratka věřitele", "!C" + std::string(9, 'c'), 100, 0, "ZkrVer", 1,
                                    11, true, 0, 228, nullptr, "Zkratka věřitele", "3", nullptr, false, false));
}

void TVeritelKovraRoluj::FixFundRows() {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Grid row 1 is the first data row, where creditor 0 stands. It is locked without looking at its
  // number, and the loop starts at row 2.
  SetRowEditable(1, false);
  const int col = ColumnIndexByName("Veritel") + 1;
  for (int r = 2; r < g.RowCount(); ++r) {
    int error = 0;
    const std::string text = core::TrimSpaces(g.GetCells(col, r));
    int number = core::ValInt(text, error);
    // An empty or unreadable cell is looked up as -1, since 0 would find the built-in creditor.
    if (error != 0 || text.empty()) number = -1;
    // The creditor is found by the number shown in the row and not by the row's position, so the
    // grid need not be in the order of the list. Rows are only ever locked here, never opened
    // again.
    const payrolldata::Type_Veritel_obj* creditor = list_->FindByNumber(number);
    if (creditor != nullptr && creditor->JeFondem == -1) SetRowEditable(r, false);
  }
}

void TVeritelKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

int TVeritelKovraRoluj::FindRowById(int) { return -1; }

bool TVeritelKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int name_col = ColumnIndexByName("NazVer") + 1;
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_Veritel_obj& record = *list_->RecordAt(i);
    for (const char* ident : {"Veritel", "NazVer", "ZkrVer"}) {
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) (void)record.SetItemByKey(ident, core::TrimSpaces(g.GetCells(col, grid_row)));
    }
    (void)record.SetItemByKey("JeFondem", IsCellEditable(name_col, grid_row - 1) ? "0" : "1");
  };
  // A creditor added for a new grid row gets the same fund table as the loaded ones.
  WriteGridOverList(
      GetDataRowCount(), list_->Count(),
      {[this](int i) { list_->Delete(i); },
       [this] { list_->Add(std::make_unique<payrolldata::Type_Veritel_obj>(funds_->funds.get())); }, write});
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

bool TVeritelKovraRoluj::LockData() {
  // FixFundRows is passed along because a reread may bring other creditors into the rows.
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_), [this] { FixFundRows(); });
}
bool TVeritelKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TVeritelKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TVeritelKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                         const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                         const tableview::TRolTexts&) {
  accepted = true;
  if (alias != "Veritel") return;
  text = core::TrimSpaces(text);
  // An empty cell, 0 and a lone minus sign are let through without asking the funds.
  if (text.empty() || text == "0" || text == "-") return;
  int error = 0;
  const int number = core::ValInt(text, error);
  // The range is tested before the cast to 16 bits: 65537 would otherwise become 1 and be refused
  // on account of fund 1. Text that is no number is accepted here, as this check only looks for
  // numbers in use by a fund.
  if (error != 0 || number < 0 || number > 0xFFFF) return;
  if (funds_->funds->FindByFundCode(static_cast<std::uint16_t>(number)) == nullptr) return;
  message = "Věřitel " + text + " nelze zadat...již použit ve fondech.";
  accepted = false;
  if (show_messages) core::ShowInfoBox(message, 'W');
}

// No column of this table has a pick list, so there is no object to offer, and the counterpart
// below leaves the cell empty.
core::TObject* TVeritelKovraRoluj::GetPickListObject(int, int, const std::string&) { return nullptr; }

void TVeritelKovraRoluj::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) {
  text.clear();
}

void OpenCreditorList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TCreditorState& st = CreditorListState();
  if (!CreateScreen(st, kCreditorTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TVeritelKovraRoluj>(view, CreditorListScreenFunds());
      }))
    return;
  TVeritelKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Either the caller's wish or a missing right to edit makes the form read-only; the right is
  // asked at each opening.
  const bool view_only = read_only || !CodeListMayEdit();
  const int form_mode = mode == 5 || mode == 6 || mode == 14 ? 4 : mode;
  s.BuildForm(form_key, "Kovradesk", kCreditorTitle, true, kCreditorMaxRows, view_only, true, true, 1, 1,
              parameter_text, form_mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr,
              kCreditorHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kCreditorMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = true;
    // Needs the finished grid, since the numbers are read from its cells.
    s.FixFundRows();
  }
  (void)s.ShowModalAndSave();
}

bool CloseCreditorList() {
  return CloseScreen(CreditorListState());
}

TVeritelKovraRoluj* CreditorScreen() { return CreditorListState().screen.get(); }

}  // namespace pel::codelists
