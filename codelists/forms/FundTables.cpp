/*
 * Runs two table screens over pension and insurance funds, a fixed list and the company's editable
 * table, each kept in its own slot of the application context. An opening creates the screen,
 * declares its columns, builds the form from them and then shows it modally. Cells are filled from
 * the records by column ident, and edits stay in the grid until SaveChanges copies them back by
 * row position. Beginning an edit can replace the whole set of loaded lists, so the company table
 * reaches its records through funds_ at each use. Sorted pick lists keep the source position of
 * each entry to lead back from a picked line to a record.
 */
#include "codelists/forms/FundTables.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "platform/bytes/computed_items.h"

namespace pel::codelists {

namespace {

// TSlot is local to this function and so a different type from the TSlot in TableState, which lets
// the two screens ask LayerState for separate states.
TScreenState<TFondSKovraRoluj>& CodeListState() {
  struct TSlot {
    TScreenState<TFondSKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

TScreenState<TSpolFondKovraRoluj>& TableState() {
  struct TSlot {
    TScreenState<TSpolFondKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Passes the text to ValInt as it stands, whereas IntOrZero trims it first. An empty text is not a
// number here, though IntOrZero reads it as 0.
bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  int error = 0;
  (void)core::ValInt(text, error);
  return error == 0;
}

// An unreadable number counts as 0.
int IntOrZero(const std::string& text) {
  int error = 0;
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return 0;
  const int value = core::ValInt(t, error);
  return error == 0 ? value : 0;
}

// The columns picked from a list, each with what it shows of the picked record.
enum class PickFundTables { BankName, BankOutput, Payee };
// Both payee columns map to one value, so employee and employer payees are picked from the same
// list and turned into text the same way.
constexpr auto kFundTablesPickColumns = platform::MakeComputedItems<PickFundTables>({
    {"bcZkr", PickFundTables::BankName},
    {"bcKVy", PickFundTables::BankOutput},
    {"PjKod@1", PickFundTables::Payee},
    {"PjKod@2", PickFundTables::Payee},
});

std::optional<PickFundTables> FundTablesPickOf(const std::string& ident) {
  return kFundTablesPickColumns.ValueOf(ident);
}

// The columns SaveChanges writes back. The fund number and abbreviation are among them although
// their cells are not open to typing.
constexpr const char* kFundTableColumns[] = {"fCisF", "fZkr",  "DeaF",    "JPlat",  "KodF",
                                             "bcKVy", "bcZkr", "PjKod@1", "PjKod@2"};

// A loader registered with the form openers takes precedence over LoadCreditorFunds. The opening
// and the reload in LockData both come through here, so they read the table the same way.
std::unique_ptr<TCreditorFunds> FundTablesScreenFunds() {
  const auto* openers = CurrentCodeListFormOpeners();
  return openers && openers->fund_table_funds ? openers->fund_table_funds() : LoadCreditorFunds();
}

}  // namespace

// ---- the fund code list ----------------------------------------------------------

TFondSKovraRoluj::TFondSKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_(std::make_unique<payrolldata::TExtObjectListFondyC>()) {
  // Throwing here means that a constructed screen has a loaded list, which is why the other
  // methods use list_ without a null test.
  if (list_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the fund codes cannot be read");
  RowSource = [this] { return list_->Count(); };
}

// The form must go while list_ still exists: members are destroyed after this body, and both
// RowSource and GetCellText read the list.
TFondSKovraRoluj::~TFondSKovraRoluj() { FreeForm(); }

void TFondSKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, const char* hint) {
    // The false after max_length is the editable flag, so no column of this list takes typing.
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length, false,
                                      0, 228, nullptr, hint, "", nullptr, false, true));
  };
  column("fCisF", "č.fondu", "!0000", 70, 1, 0, 3, "číslo fondu");
  column("fZkr", "Zkratka fondu", "!Ccccc", 90, 0, 1, 5, "Zkratka názvu fondu");
  column("fNaz", "Název fondu", "!C" + std::string(39, 'c'), 200, 0, 1, 41, "Název fondu");
  column("fTypP", "Typ fondu", "!Ccccccccc", 80, 0, 0, 9, "Typ fondu");
}

// Rows count from 0 here. A row outside the list leaves the text empty instead of failing.
void TFondSKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

int TFondSKovraRoluj::FindRowById(int) { return -1; }

// The unnamed bool is the read-only request. It has no effect, since the form is made read-only
// below in either case.
void OpenFundCodeList(const std::string& form_key, bool, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = CodeListState();
  if (!CreateScreen(st, kFundCodeListTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TFondSKovraRoluj>(view);
      }))
    return;
  TFondSKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(form_key, "Kovradesk", kFundCodeListTitle, false, kFundCodeListMaxRows, true, false, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, kFundHelpContext,
              true);
  // These settings belong to the form, so they can be made only after BuildForm has created it and
  // before the modal run starts.
  if (s.Form) {
    s.Form->FMaxRows = kFundCodeListMaxRows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  // The screen is closed on both ways out, and an exception is passed on only after that. The
  // reference s points into st, so it must not be used once CloseScreen has run.
  try {
    (void)s.ShowModalAndSave();
  } catch (...) {
    (void)CloseScreen(st);
    throw;
  }
  (void)CloseScreen(st);
}

TFondSKovraRoluj* FundCodeListScreen() { return CodeListState().screen.get(); }

// ---- sorted pick lists -----------------------------------------------------------

void TSortedPickList::Assign(const std::vector<std::string>& unsorted) {
  // Sorts positions instead of texts, so that each entry's origin survives. From "10", "2", "1"
  // the positions become 2, 1, 0 and the texts "1", "2", "10"; comparing them as text would put
  // "10" before "2". The stable sort leaves equal entries in their source order.
  positions.resize(unsorted.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
    const std::string& x = unsorted[static_cast<std::size_t>(a)];
    const std::string& y = unsorted[static_cast<std::size_t>(b)];
    if (IsNumber(x) && IsNumber(y)) return IntOrZero(x) < IntOrZero(y);
    return core::utf8_compare_czech(x, y) < 0;
  });
  // Cleared first because the loop appends. Texts and positions must stay the same length, as an
  // index checked against one is used on the other.
  texts.clear();
  for (int p : positions) texts.push_back(unsorted[static_cast<std::size_t>(p)]);
}

int TSortedPickList::PositionAt(int index) const {
  if (index < 0 || index >= static_cast<int>(positions.size())) return -1;
  return positions[static_cast<std::size_t>(index)];
}

// ---- the company fund table ------------------------------------------------------

bool TSpolFondKovraRoluj::FundPaymentsMade() {
  // Outside state OUT the answer is no, whether or not a payment file exists.
  if (!params::CompanyParams().IsStateOut()) return false;
  std::error_code ec;
  // The error_code form does not throw for a file system error. A path that cannot be examined
  // counts as payments not made.
  return std::filesystem::exists(base::StartParams().GetFundsFilePath(), ec);
}

TSpolFondKovraRoluj::TSpolFondKovraRoluj(tableview::TExtTableIndexFilter* data, std::unique_ptr<TCreditorFunds> funds)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      funds_(std::move(funds)) {
  // Guarantees that the fund list exists, and LockData keeps that true when it swaps the lists.
  // The bank and payee lists carry no such promise and are tested at each use.
  if (!funds_ || !funds_->funds) throw std::runtime_error("the fund table is missing");
  // Goes through funds_ at each call, so the count is still right after LockData has replaced the
  // lists.
  RowSource = [this] { return funds_->funds->Count(); };
  PickIndexObjects = true;
}

// RowSource and GetCellText read funds_, so the form is released before that member is destroyed.
TSpolFondKovraRoluj::~TSpolFondKovraRoluj() { FreeForm(); }

void TSpolFondKovraRoluj::DeclareColumns(bool lists) {
  // The lists are filled before the columns are declared, because the columns are handed pointers
  // to these members. Without lists the columns get null pointers instead.
  if (lists) {
    yes_no_ = {"Ano", "Ne"};
    bank_links_ = {"bcKVy", "bcZkr"};
    payee_links_ = {"PjKod"};
    // A missing payee or bank list gives an empty pick list, not an error, so the table can still
    // be opened.
    payee_codes_.Assign(funds_->payees ? funds_->payees->DistinctRecipientCodes() : std::vector<std::string>{});
    bank_names_.Assign(funds_->banks ? funds_->banks->ShortNameList() : std::vector<std::string>{});
    bank_outputs_.Assign(funds_->banks ? funds_->banks->OutputCodeList() : std::vector<std::string>{});
    CheckLoadedData = true;
  }
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, bool editable, std::uint8_t editor,
                          std::uint8_t group, const ui::TStringList* values, const char* hint, const char* lookup,
                          const ui::TStringList* links, bool required) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, editor, group, lists ? values : nullptr, hint, lookup,
                                      lists ? links : nullptr, false, required));
  };
  column("fCisF", "č.fondu", "!0000", 55, 1, 0, 3, false, 1, 25, nullptr, "číslo fondu", "fCisF", nullptr, false);
  column("fZkr", "Zkratka fondu", "!Ccccc", 95, 0, 1, 5, false, 1, 25, nullptr, "Zkratka názvu fondu", "fZkr",
         nullptr, false);
  column("DeaF", "Deaktivovat", "!Cccc", 90, 2, 1, 4, true, 2, 228, &yes_no_, "Deaktivovat fond", "", nullptr,
         false);
  column("JPlat", "Jednot.platby", "!Cccc", 90, 2, 1, 4, true, 2, 228, &yes_no_, "Jednotlivé/hromadné platby", "",
         nullptr, false);
  column("KodF", "Kód fondu(věřitel)", "!00000", 115, 1, 0, 5, true, 0, 228, nullptr, "Kód fondu(věřitel ve mzdách)",
         "", nullptr, true);
  column("bcKVy", "Banka vý.", "!00", 70, 1, 0, 3, true, 1, 12, &bank_outputs_.texts, "Kód výstupu Banky", "bcKVy",
         &bank_links_, true);
  column("bcZkr", "Zkr. banka", "!CCCC", 80, 0, 1, 5, true, 1, 12, &bank_names_.texts,
         "Zkratka Banky pro kód výstupu", "bcZkr", &bank_links_, true);
  // The suffix after "@" tells the two payee columns apart by ident. They share the link name
  // "PjKod" and one list of codes.
  column("PjKod@1", "Kód Příjemce Z.", "!999990", 105, 1, 0, 7, true, 1, 0, &payee_codes_.texts,
         "Kód příjemce zaměstnanec (srážky)", "PjKod", &payee_links_, true);
  column("PjKod@2", "Kód Příjemce O.", "!999990", 105, 1, 0, 7, true, 1, 0, &payee_codes_.texts,
         "Kód příjemce organizace(příspěvky)", "PjKod", &payee_links_, true);
}

void TSpolFondKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= funds_->funds->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(funds_->funds->RecordAt(row)->ItemText(id));
}

int TSpolFondKovraRoluj::FindRowById(int) { return -1; }

// Copies the grid back by position alone: grid row i + 1 belongs to record i, so grid row 3 goes
// to record 2. This holds only while both counts agree, and a difference therefore stops the save
// before any record is touched.
bool TSpolFondKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  payrolldata::TExtObjectListSpolFond& funds = *funds_->funds;
  const int rows = GetDataRowCount();
  const int records = funds.Count();
  if (rows == records) {
    for (int i = 0; i < rows; ++i) {
      payrolldata::Type_SpolFond_obj& fund = *funds.RecordAt(i);
      for (const char* ident : kFundTableColumns) {
        // Column indexes count from 0 and grid columns from 1. An index of -1 becomes 0 and fails
        // the test below, so an undeclared column is skipped.
        const int col = ColumnIndexByName(ident) + 1;
        if (col > 0) (void)fund.SetItemByKey(ident, core::TrimSpaces(g.GetCells(col, i + 1)));
      }
    }
    if (rows == 0)
      for (int i = records - 1; i >= 0; --i) funds.Delete(i);
  } else {
    // No row is written, and the edit cycle must not take the changes for saved.
    core::ShowInfoBox(rows < records ? "WPZFondy: Nastala chyba při ukládání dat..snížen počet položek "
                                     : "WPZFondy: Nastala chyba při ukládání dat..zvíšen počet položek ",
                      'W');
    return false;
  }
  // The same watch_ serves LockData, so the outcome of this save is noted where the next edit
  // looks.
  return payrolldata::NoteListSave(watch_, funds, funds.SaveAll());
}

bool TSpolFondKovraRoluj::LockData() {
  // The table is read again as the opening read it (its lists and any
  // filter with them), through the screen, whose lists the reading replaces.
  payrolldata::TListEditSteps steps;
  // The steps capture this and reach the lists through funds_. A pointer taken here would dangle
  // once the reload step has replaced the object.
  steps.files = [this] { return std::vector<std::string>{funds_->funds->GetFileName()}; };
  steps.begin_edit = [this] { return funds_->funds->BeginEdit(); };
  steps.end_edit = [this] { (void)funds_->funds->EndEdit(); };
  steps.reload = [this] {
    // The fresh lists are loaded and tested before they replace the old ones. A failed reload thus
    // leaves the screen with the table it was showing.
    std::unique_ptr<TCreditorFunds> fresh = FundTablesScreenFunds();
    if (!fresh || !fresh->funds) return false;
    funds_ = std::move(fresh);
    return true;
  };
  return TakeListsForEdit(*this, watch_, steps, [this] {
    // Rows read again are fixed or opened by their own deactivation, as
    // the editing that is starting finds them.
    if (!Form) return;
    // Grid column of the deactivation flag; 0 means the column is not declared, and then no row is
    // changed.
    const int flag_col = ColumnIndexByName("DeaF") + 1;
    if (flag_col <= 0) return;
    // Passes true for editing, so active rows are opened as well as deactivated ones fixed.
    for (int r = 1; r <= GetDataRowCount(); ++r) ApplyDeactivation(r, Form->Stringgrid->GetCells(flag_col, r), true);
  });
}
bool TSpolFondKovraRoluj::UnlockData() { return funds_->funds->EndEdit(); }

void TSpolFondKovraRoluj::ApplyDeactivation(int grid_row, const std::string& value, bool editing) {
  if (!Form) return;
  const int flag_col = ColumnIndexByName("DeaF") + 1;
  // A flag cell that is not editable leaves the whole row as it is. The cell calls take the row
  // counted from 0, so grid row 1 is passed as 0, while SetRowEditable is given the grid row
  // unchanged.
  if (flag_col <= 0 || !IsCellEditable(flag_col, grid_row - 1)) return;
  const std::string v = core::TrimSpaces(value);
  // An empty flag counts as deactivated. With another value the row is opened only when editing;
  // otherwise its state is left alone.
  if (v == "Ano" || v.empty()) {
    SetRowEditable(grid_row, false);
  } else if (editing) {
    SetRowEditable(grid_row, true);
    // Opening the row would open these two cells as well, so they are closed again afterwards.
    for (const char* fixed : {"fCisF", "fZkr"}) {
      const int col = ColumnIndexByName(fixed) + 1;
      if (col > 0) SetCellEditable(col, grid_row - 1, false);
    }
  }
  // Comes last so that the flag stays open whatever was done to the row. If it were closed, the
  // test at the top would return early and the row could not be activated again.
  SetCellEditable(flag_col, grid_row - 1, true);
}

// Refuses no value. A change of the flag takes effect on the rest of its row at once, before
// anything is saved.
void TSpolFondKovraRoluj::CheckEditedCell(int, int row, bool, std::string&, bool& accepted, const std::string& alias,
                                          std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  if (alias == "DeaF") ApplyDeactivation(row, text, true);
}

// Passes false for editing: loading fixes the deactivated rows but does not open the active ones.
void TSpolFondKovraRoluj::CheckLoadedCell(int, int row, int, std::string&, bool& accepted, const std::string& alias,
                                          const std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  if (alias == "DeaF") ApplyDeactivation(row, text, false);
}

// Stops at the first row whose payees break the rule and returns its grid position through col and
// row. The base class check runs only when every row has passed.
void TSpolFondKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int fund_col = ColumnIndexByName("fCisF") + 1;
  const int single_col = ColumnIndexByName("JPlat") + 1;
  const int employee_col = ColumnIndexByName("PjKod@1") + 1;
  const int employer_col = ColumnIndexByName("PjKod@2") + 1;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    // An empty or unreadable code goes into the payment rule as 0.
    const int fund = IntOrZero(grid->GetCells(fund_col, r));
    const bool single = core::TrimSpaces(grid->GetCells(single_col, r)) == "Ano";
    std::string message;
    if (payrolldata::KontrolaKodPrijemcuFondy(fund, single, IntOrZero(grid->GetCells(employee_col, r)), message,
                                              IntOrZero(grid->GetCells(employer_col, r))))
      continue;
    core::ShowInfoBox(message + " - řádek (" + std::to_string(r) + ")", 'W');
    accepted = false;
    // The employee payee cell is reported even where the employer's payee is the cause, since the
    // rule judges both together.
    col = employee_col;
    row = r;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// Turns a line of a pick list into the record behind it; PickObjectToCellText then takes the
// cell's text from that record. Without a form or a data column the ident is empty.
core::TObject* TSpolFondKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const std::optional<PickFundTables> pick = FundTablesPickOf(ident);
  if (pick == PickFundTables::BankName || pick == PickFundTables::BankOutput) {
    // The index refers to the sorted list, so it is translated to a position in the bank list
    // before that list is asked for a record.
    const int at = (pick == PickFundTables::BankOutput ? bank_outputs_ : bank_names_).PositionAt(index);
    return funds_->banks && at >= 0 && at < funds_->banks->Count() ? funds_->banks->RecordAt(at) : nullptr;
  }
  if (pick == PickFundTables::Payee) {
    // The list holds each payee code once: the first payee of that code.
    const int at = payee_codes_.PositionAt(index);
    if (!funds_->payees || at < 0) return nullptr;
    // PositionAt has already checked the index, so reading texts with it stays in range. Its
    // result cannot address a payee, because it counts distinct codes and not payee records, hence
    // the search by code.
    return funds_->payees->FindByRecipientCode(IntOrZero(payee_codes_.texts[static_cast<std::size_t>(index)]));
  }
  if (index > 0) return index < funds_->funds->Count() ? funds_->funds->RecordAt(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

// The object's type and the column must agree. A payee offered for a bank column, or a bank for a
// payee column, leaves the text empty.
void TSpolFondKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  const std::optional<PickFundTables> pick = FundTablesPickOf(alias);
  if (auto* payee = dynamic_cast<payrolldata::Type_BankPrij_obj*>(object); payee != nullptr) {
    if (pick == PickFundTables::Payee) text = std::to_string(payee->RecipientCode());
    return;
  }
  if (auto* bank = dynamic_cast<payrolldata::Type_BankyC_obj*>(object); bank != nullptr) {
    if (pick == PickFundTables::BankName) text = bank->ShortName();
    if (pick == PickFundTables::BankOutput) text = std::to_string(bank->OutputCode());
  }
}

void OpenFundTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                   tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = TableState();
  bool view_only = read_only;
  if (!CreateScreen(st, kFundTableTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        // Settled in the creation callback, before BuildForm and the form settings use it. The
        // rights and the payment file are consulted only if the caller did not already ask for
        // read-only.
        view_only = view_only || !CodeListMayEdit(false) || TSpolFondKovraRoluj::FundPaymentsMade();
        return std::make_unique<TSpolFondKovraRoluj>(view, FundTablesScreenFunds());
      }))
    return;
  TSpolFondKovraRoluj& s = *st.screen;
  s.DeclareColumns(mode < 0);
  // The present number of funds is also the row limit, and rows are not editable. The table keeps
  // one row for each fund, which SaveChanges relies on.
  const int rows = s.FundLists().funds->Count();
  s.BuildForm(form_key, "Kovradesk", kFundTableTitle, true, rows, view_only, false, true, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr, kFundHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

// OpenFundTable does not call CloseScreen after its modal run, unlike OpenFundCodeList, so the
// release is a separate call.
bool CloseFundTable() { return CloseScreen(TableState()); }

TSpolFondKovraRoluj* FundTableScreen() { return TableState().screen.get(); }

}  // namespace pel::codelists
