/*
 * Runs three grid screens for the bank tables of payment orders: paying accounts, recipients and
 * the bank code list. An opener creates a screen over the caller's table view, declares its
 * columns, builds the form and shows it modally; while it is shown, cell texts are read from the
 * list's records and a save writes the grid rows back over them. The payer and recipient screens
 * work on lists held by the view, where recipients refer to payers, so the payer list must be
 * loaded first and recipients relinked after it is read again. The bank code list is private to
 * its screen and is not edited.
 */
#include "codelists/forms/BankTables.h"

#include <algorithm>
#include <stdexcept>

#include "codelists/engine/BankTableRules.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/OpenSources.h"

namespace pel::codelists {

namespace {

// Gives the one state object of a screen class within the current application context. TSlot is
// local to the template, so each Screen yields a distinct slot type, and the open, close and
// accessor functions of one screen all reach the same state.
template <class Screen>
TScreenState<Screen>& StateOf() {
  struct TSlot {
    TScreenState<Screen> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Any result other than Loaded becomes an exception whose text starts with the given name, for
// example "the payers cannot be read", so a caller that goes on has a list that was read.
void MustLoadBankTables(core::TExtObjectList& list, const char* what) {
  if (list.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error(std::string(what) + " cannot be read");
}

// Reads a whole number from trimmed text. Text that is empty or that ValInt reports as an error
// gives the fallback, so a caller picks a value that suits it: -1 where a real 0 must stay
// distinguishable, 0 where blanks may sort first.
int IntOrBankTables(const std::string& text, int fallback) {
  const std::string t = core::TrimSpaces(text);
  int error = 0;
  const int v = core::ValInt(t, error);
  return error != 0 || t.empty() ? fallback : v;
}

// The grid row by column identifier, with the cell being typed in place.
TBankRow RowOf(tableview::TKovraRol& screen, int grid_row, const std::string& typed_ident = {},
               const std::string* typed = nullptr) {
  TBankRow row;
  // Without a form there are no cells to read, and the caller gets a row with no columns at all
  // rather than one with empty values.
  if (!screen.Form) return row;
  ui::TKovraGrid& g = *screen.Form->Stringgrid;
  for (int c = 1; c <= screen.Columns.Count(); ++c) {
    const std::string ident = g.GetColumnName(c);
    // The text being checked replaces the grid's own text for its column, so rules that compare
    // several columns judge the row as it would be after the entry. With a null pointer every
    // value comes from the grid.
    row[ident] = typed != nullptr && ident == typed_ident ? *typed : g.GetCells(c, grid_row);
  }
  return row;
}

// Collects the data rows in grid order. Grid rows count from 1 and the vector from 0, so element 0
// is grid row 1; the checks before saving add the 1 back.
std::vector<TBankRow> AllRows(tableview::TKovraRol& screen) {
  std::vector<TBankRow> rows;
  for (int r = 1; r <= screen.GetDataRowCount(); ++r) rows.push_back(RowOf(screen, r));
  return rows;
}


// Shortens the column declarations by supplying the common defaults. The identifier is passed on
// twice, as the column's name and as its data identifier, which is why the same string later
// serves to read a cell from a record and to write it back. The length goes with the mask: "!990"
// has three places and is declared with 4.
void AddPlain(tableview::TKovraRol& s, const char* ident, const char* caption, std::string mask, int width,
              int max_length, bool editable, const char* hint, bool required, std::uint8_t format = 0,
              std::uint8_t align = 1, bool unique = false, std::uint8_t editor = 0, std::uint8_t group = 228,
              const ui::TStringList* values = nullptr, const char* lookup = "",
              const ui::TStringList* links = nullptr) {
  s.AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, editor, group, values, hint, lookup, links, unique, required));
}

}  // namespace

void OpenRelatedTable(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                      int mode, const std::string& alias) {
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(unit);
  // A unit without a registered opener is passed over silently; nothing is opened and no message
  // appears.
  if (opener == nullptr) return;
  tableview::TTableFormCall call;
  call.form = unit;
  // The table code counts from 1 while units count from 0: unit 0 gives "W1T", unit 1 gives "W2T"
  // and unit 12 gives "W13T".
  call.table_code = "W" + std::to_string(unit + 1) + "T";
  call.read_only = !editable;
  call.parameter = alias;
  call.filter = data;
  call.mode = mode;
  // The link is a local object and the call keeps only its address, so it has to stay alive until
  // the opener returns. Without an asking form the call carries no link.
  tableview::TParentFormOpenSource link;
  link.Parent = form;
  call.link = form != nullptr ? &link : nullptr;
  // A named object, so the link stays held for the whole call below; an unnamed temporary would be
  // gone at the end of this statement.
  const tableview::TOpeningLink held(call.link);
  // The related screen is opened once; its reopen request is for the
  // dispatcher of the menu, not for a look-up.
  (void)(*opener)(call);
}

void EnsureBankListsLoaded(tableview::TExtTableIndexFilter& view, bool with_recipients) {
  // These screens change the lists they show: never the shared ones.
  view.OwnBankOrderLists();
  // The list is put into the view only after it has been read. If reading throws, the view still
  // has no payers and a later opening tries again instead of finding a half-read list.
  if (!view.EOLBankPrik) {
    auto payers = std::make_unique<payrolldata::TExtObjectListBankPrik>();
    MustLoadBankTables(*payers, "the payers");
    view.EOLBankPrik = std::move(payers);
  }
  if (with_recipients && !view.EOLBankPrij) {
    // The recipients are constructed over the view's payer list, so this must come after the
    // payers are in place. A view that already has its recipients keeps them, including changes
    // not yet saved.
    auto recipients = std::make_unique<payrolldata::TExtObjectListBankPrij>(view.EOLBankPrik.get(), false);
    MustLoadBankTables(*recipients, "the recipients");
    view.EOLBankPrij = std::move(recipients);
  }
}

// ---- payers ------------------------------------------------------------------------

TBankPrikKovraRoluj::TBankPrikKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // The view is dereferenced here, so a null one is not allowed. Loading comes before the pointer
  // is taken; payers_ does not own the list and is valid as long as the view keeps it.
  EnsureBankListsLoaded(*data, false);
  payers_ = data->EOLBankPrik.get();
  // The row count is asked from the list each time, so records added or deleted by a save are
  // counted without further notice.
  RowSource = [this] { return payers_->Count(); };
}

// The form is released here, while the members and overrides of this class still exist; by the
// time the base destructor runs they are gone.
TBankPrikKovraRoluj::~TBankPrikKovraRoluj() { FreeForm(); }

// The identifiers are also the keys by which GetCellText reads a payer's items and SaveChanges
// writes them, and the checks look at columns by the same names. Changing one here alone would cut
// the column off from its data.
void TBankPrikKovraRoluj::DeclareColumns() {
  AddPlain(*this, "PkKod", "Kód", "!990", 40, 4, true, "Osobní číslo příkazce", true, 0, 1, true);
  AddPlain(*this, "PkPre", "Předčíslí", "!999990", 60, 7, true, "Předčíslí účtu příkazce", false);
  // A payer paying only abroad has no domestic account: the save's own
  // check asks for one account of either kind instead of both cells.
  AddPlain(*this, "PkCUc", "Číslo Účtu", "!0000000000", 80, 11, true, "Číslo účtu přikazce", false);
  AddPlain(*this, "PkSmK", "Směrový Kód", "!0000", 85, 5, true, "SMKód banky příkazce", false);
  AddPlain(*this, "PkBan", "Název Banky", "!C" + std::string(19, 'c'), 180, 21, true, "Název banky příkazce", true,
           1, 0);
  AddPlain(*this, "PkPob", "Název Pobočky", "!C" + std::string(19, 'c'), 180, 21, true, "Název pobočky příkazce",
           false, 1, 0);
  AddPlain(*this, "PkIBA", "IBAN", "!" + std::string(34, 'c'), 240, 35, true,
           "mezinárodní číslo bankovního účtu (International Bank Account Number) ", false, 1, 0);
  AddPlain(*this, "PkSwi", "Swift(BIC)", "!" + std::string(11, 'c'), 200, 12, true, "identifikační kód banky", false,
           1, 0);
}

void TBankPrikKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // Rows are positions in the list, counted from 0. A row outside it leaves the text empty, as it
  // was cleared above.
  if (row < 0 || row >= payers_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(payers_->RecordAt(row)->ItemText(id));
  // No bank code is stored as 0; shown as "0000" it would count as a
  // domestic account of a payer that pays only abroad.
  if (id == "PkSmK" && IntOrBankTables(text, -1) == 0) text.clear();
}

// Rows of this table are not looked up by number; every id is answered with -1.
int TBankPrikKovraRoluj::FindRowById(int) { return -1; }

bool TBankPrikKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Marked without comparing any cells. The recipients screen also reads this flag after a payer
  // look-up returns, to learn whether its own rows have to be shown anew.
  payers_->Changed = true;
  // Copies one grid row into the record at position i, column by column. It goes by the column's
  // name and not by a fixed position, so the order of the declarations does not matter here.
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_BankPrik_obj& payer = *payers_->RecordAt(i);
    for (int c = 1; c <= Columns.Count(); ++c) {
      const std::string ident = g.GetColumnName(c);
      (void)payer.SetItemByKey(ident, core::TrimRepeated(" ", g.GetCells(c, grid_row), false, true));
    }
  };
  // Records are matched to grid rows by position, not by payer code. The list's length may differ
  // from the grid's, hence the ways to delete and to append a record are handed over together with
  // the one that fills it.
  WriteGridOverList(GetDataRowCount(), payers_->Count(),
                    {[this](int i) { payers_->Delete(i); },
                     [this] { payers_->Add(std::make_unique<payrolldata::Type_BankPrik_obj>()); }, write});
  // SaveAll runs first, being an argument; its result is then noted in the same watch that
  // LockData uses.
  return payrolldata::NoteListSave(watch_, *payers_, payers_->SaveAll());
}

// Starting an edit takes a reading step of its own, because reading the payers again concerns more
// than this list.
bool TBankPrikKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*payers_, [this] {
                            // A failed reading ends the step with false before any recipient is
                            // relinked or the list is marked.
                            if (payers_->Load(nullptr) != core::LoadResult::Loaded) return false;
                            // The recipients of the same view point at payers
                            // of the list just read.
                            tableview::TExtTableIndexFilter* view = GetDataFilter();
                            // A view opened for payers alone has no recipients, and then there is
                            // nothing to relink.
                            if (view != nullptr && view->EOLBankPrij) view->EOLBankPrij->RelinkPayers();
                            payers_->Changed = true;
                            return true;
                          }));
}
bool TBankPrikKovraRoluj::UnlockData() { return payers_->EndEdit(); }

void TBankPrikKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenRelatedTable(unit, editable, data, form, mode, alias);
}

void TBankPrikKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                          const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  // The row is built from the text as typed before the check begins. The text itself is passed by
  // reference, so the check can hand back a corrected form of it.
  accepted = CheckPayerCell(alias, text, RowOf(*this, row, alias, &text), show_messages, message);
}

void TBankPrikKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                          const std::string& alias, const std::string& text,
                                          const tableview::TRolTexts&, const tableview::TRolTexts&) {
  // Loaded text is constant while the check wants text it may alter, so it works on a copy; an
  // alteration is dropped and only the verdict and the message go back. Messages are not shown at
  // this stage.
  std::string t = text;
  accepted = CheckPayerCell(alias, t, RowOf(*this, row, alias, &t), false, message);
}

void TBankPrikKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  // The general check goes first, and its refusal with its own column and row stands; the payer
  // rules across all rows are asked only when it has accepted.
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted || grid == nullptr) return;
  if (const auto refused = CheckPayersBeforeSave(AllRows(*this), true)) {
    accepted = false;
    // The refusal counts rows from 0 and the grid from 1: a refusal at row 2 points to grid row 3.
    // The column's index is moved by one in the same way.
    row = refused->row + 1;
    col = ColumnIndexByName(refused->column) + 1;
  }
}

// ---- recipients ----------------------------------------------------------------------

TBankPrijKovraRoluj::TBankPrijKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // Loads the payers too if the view lacks them, since the recipients cannot be constructed
  // without them.
  EnsureBankListsLoaded(*data, true);
  recipients_ = data->EOLBankPrij.get();
  RowSource = [this] { return recipients_->Count(); };
  PickIndexObjects = true;
}

TBankPrijKovraRoluj::~TBankPrijKovraRoluj() { FreeForm(); }

// Lists each payer code once, in numeric order: "10" comes after "2", where a comparison of texts
// would put it before. A code that is not a number counts as 0, and equal values keep their order.
void TBankPrijKovraRoluj::FillPayerCodes() {
  payer_codes_ = recipients_->PayerList()->DistinctPayerCodes();
  std::stable_sort(payer_codes_.begin(), payer_codes_.end(),
                   [](const std::string& a, const std::string& b) { return IntOrBankTables(a, 0) < IntOrBankTables(b, 0); });
}

void TBankPrijKovraRoluj::DeclareColumns(bool lists) {
  // The lists are filled before the columns are declared with their addresses. Without them they
  // stay empty, which ReloadGrid later takes as the sign that no payer codes are to be kept up.
  if (lists) {
    payer_links_ = {"PkKod"};
    sum_values_ = {"A", "N"};
    FillPayerCodes();
  }
  AddPlain(*this, "PjKod", "Kód", "!999990", 50, 7, true, "Kód příjemce", true, 0, 1, true);
  AddPlain(*this, "PjPre", "Předčíslí", "!999990", 65, 7, true, "Předčíslí ůčtu příjemce", false);
  AddPlain(*this, "PjCUc", "Číslo Účtu", "!9999999990;", 75, 11, true, "Číslo účtu příjemce", false);
  AddPlain(*this, "PjSmK", "SMKód", "!9990", 60, 5, true, "SMKód banky příjemce", false);
  AddPlain(*this, "HddVS", "Variabilní s.", "!aaaaaaaaaa", 75, 11, true, "Variabilní symbol", false, 1);
  AddPlain(*this, "KonS", "Konst.s.", "!9990", 60, 5, true, "Konstantní symbol", false);
  AddPlain(*this, "SpecS", "Spec.s.", "!##########", 75, 11, true, "Specifický symbol", false);
  AddPlain(*this, "Souct", "Součtovat", "!C", 65, 2, true, "Součtovat příjemce", true, 1, 2, false, 2, 228,
           lists ? &sum_values_ : nullptr);
  // The recipient's payer column bears the same identifier as the code column of the payers table,
  // and the look-up and its link name that identifier too.
  AddPlain(*this, "PkKod", "Příkazce", "!990", 60, 4, true, "Kód příkazce", true, 0, 1, false, 1, 1,
           lists ? &payer_codes_ : nullptr, "PkKod", lists ? &payer_links_ : nullptr);
  AddPlain(*this, "Pozn", "Poznámka", "!C" + std::string(24, 'c'), 140, 26, true, "Poznámka", false, 1, 0);
  AddPlain(*this, "Swift", "Swift (BIC)", "!C" + std::string(10, 'c'), 80, 12, true, "Swift (BIC) kód banky", false,
           1, 0);
  AddPlain(*this, "IBAN", "IBAN", "!C" + std::string(33, 'c'), 140, 35, true,
           "IBAN - mezinárodní číslo bankovního účtu", false, 1, 0);
  AddPlain(*this, "Nakl", "Náklady", "!C", 60, 2, true, "Náklady na platbu - SHA/BEN/OUR/SLEV", false, 1, 0);
}

void TBankPrijKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= recipients_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(recipients_->RecordAt(row)->ItemText(id));
  // What counts as blank depends on the column, so the identifier is passed along with the text.
  if (IsBlankRecipientValue(id, text)) text.clear();
}

int TBankPrijKovraRoluj::FindRowById(int) { return -1; }

// Serves both the real save and the hand-over before a related form opens. Without save the rows
// go into the records in memory only: the list is not marked as changed and the file is not
// touched.
bool TBankPrijKovraRoluj::WriteRows(bool save) {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  if (save) recipients_->Changed = true;
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_BankPrij_obj& recipient = *recipients_->RecordAt(i);
    for (int c = 1; c <= Columns.Count(); ++c) {
      // The save flag goes into the conversion of the value as well, so a cell may be treated
      // differently in a hand-over and in a real save.
      const std::string ident = g.GetColumnName(c);
      (void)recipient.SetItemByKey(ident, BankRecipientCellValue(ident, g.GetCells(c, grid_row), save));
    }
  };
  WriteGridOverList(GetDataRowCount(), recipients_->Count(),
                    {[this](int i) { recipients_->Delete(i); },
                     [this] {
                       // A new recipient is given the same payer list that the existing ones are
                       // linked to.
                       recipients_->Add(std::make_unique<payrolldata::Type_BankPrij_obj>(recipients_->PayerList()));
                     },
                     write});
  // The hand-over has no file result to report and counts as done; it returns false only when
  // there is no form.
  return save ? payrolldata::NoteListSave(watch_, *recipients_, recipients_->SaveAll()) : true;
}

bool TBankPrijKovraRoluj::SaveChanges() { return WriteRows(true); }
bool TBankPrijKovraRoluj::LockData() {
  // Unlike the payers' edit, this one adds no reading step of its own.
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*recipients_));
}
bool TBankPrijKovraRoluj::UnlockData() { return recipients_->EndEdit(); }

void TBankPrijKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  payrolldata::TExtObjectListBankPrik& payers = *recipients_->PayerList();
  // Typed rows exist only in the grid until they are written, and GetCellText reads the records.
  // They are therefore stored in memory before the other form opens, so that showing the rows
  // again afterwards does not lose them. The flag is cleared so that finding it set later means
  // the payers were touched in between.
  if (editable) {
    SaveRows();
    payers.Changed = false;
  }
  // When the caller gives no view, this screen's own is used, so the related table works on the
  // same payer list and its changes are visible here.
  OpenRelatedTable(unit, editable, data != nullptr ? data : GetDataFilter(), form, mode, alias);
  if (editable && payers.Changed) {
    // The recipients are shown with the new payers and counted as edited, even though no cell of
    // theirs was typed in.
    payers.Changed = false;
    Refresh();
    SetChangedFlag(true);
  }
}

void TBankPrijKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                          const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  // The argument after the row tells a typed cell from a loaded one: false here, true in
  // CheckLoadedCell.
  accepted = CheckRecipientCell(alias, text, RowOf(*this, row, alias, &text), false, show_messages, message);
}

void TBankPrijKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                          const std::string& alias, const std::string& text,
                                          const tableview::TRolTexts&, const tableview::TRolTexts&) {
  std::string t = text;
  accepted = CheckRecipientCell(alias, t, RowOf(*this, row, alias, &t), true, false, message);
}

void TBankPrijKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted || grid == nullptr) return;
  // Works as for payers: the whole table is judged only after the general check, and the refused
  // position is moved from counting by 0 to counting by 1.
  if (const auto refused = CheckRecipientsBeforeSave(AllRows(*this), true)) {
    accepted = false;
    row = refused->row + 1;
    col = ColumnIndexByName(refused->column) + 1;
  }
}

core::TObject* TBankPrijKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  // Without a form, or with a column below 1, the name stays empty and the payer branch is not
  // taken.
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (ident == "PkKod") {
    if (index < 0 || index >= static_cast<int>(payer_codes_.size())) return nullptr;
    const int code = IntOrBankTables(payer_codes_[static_cast<std::size_t>(index)], -1);
    // Payer codes are held in one byte. Without the range test a code of 300 would be cut to 44
    // and find a different payer; -1 stands for a text that is not a number.
    return code < 0 || code > 255 ? nullptr
                                   : recipients_->PayerList()->FindByPayerCodeQuiet(static_cast<std::uint8_t>(code));
  }
  // In the other columns a positive index picks the recipient at that position, or nothing past
  // the end; zero and negative ones are left to the base class.
  if (index > 0) return index < recipients_->Count() ? recipients_->RecordAt(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void TBankPrijKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  // Any other object, a null one or a different column leaves the text empty, as the cast then
  // gives null or the name does not match.
  if (auto* payer = dynamic_cast<payrolldata::Type_BankPrik_obj*>(object); payer != nullptr && alias == "PkKod")
    text = std::to_string(payer->PayerCode());
}

void TBankPrijKovraRoluj::ReloadGrid(int grid_row, bool restore, bool remove_empty_rows) {
  // The locked row is noted before the base class rebuilds the grid, so that AfterReload can lock
  // it again. The payers are relinked before the rows are read, and the codes are collected last.
  read_only_row_ = FirstNonEditableRow();
  recipients_->RelinkPayers();
  TKovraRol::ReloadGrid(grid_row, restore, remove_empty_rows);
  // The links are tested as well as the codes: a table declared with lists while there were no
  // payers has no codes yet, but its links are filled, so payers added since still get into the
  // list.
  if (!payer_codes_.empty() || !payer_links_.empty()) FillPayerCodes();
}

void TBankPrijKovraRoluj::AfterReload() {
  // Grid rows start at 1, so the initial -1 means that no locked row was noted.
  if (read_only_row_ >= 1) SetRowEditable(read_only_row_, false);
}

// ---- bank code list ------------------------------------------------------------------

TBankyCKovraRoluj::TBankyCKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // This list belongs to the screen and not to the table view, so it is read at each construction
  // and released with the screen. A failed reading throws out of the constructor.
  banks_ = std::make_unique<payrolldata::TExtObjectListBankyC>();
  MustLoadBankTables(*banks_, "the bank code list");
  RowSource = [this] { return banks_->Count(); };
}

TBankyCKovraRoluj::~TBankyCKovraRoluj() { FreeForm(); }

// All four columns are declared as not editable, and the class has no saving or locking of its
// own.
void TBankyCKovraRoluj::DeclareColumns() {
  AddPlain(*this, "bcKVy", "Vý.", "!00", 40, 3, false, "Kód výstupní banky", true);
  AddPlain(*this, "bcNaz", "Název", "!C" + std::string(39, 'c'), 200, 41, false, "Název Banky", true, 1, 0);
  AddPlain(*this, "bcZkr", "Zkr Banky", "!CCCC", 75, 5, false, "Zkratka Banky ", true, 1, 0);
  AddPlain(*this, "bcSmK", "SmKód banky", "!0000", 100, 5, false, "Směrový kód banky", true);
}

void TBankyCKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= banks_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(banks_->RecordAt(row)->ItemText(id));
}

int TBankyCKovraRoluj::FindRowById(int) { return -1; }

// ---- openers ----------------------------------------------------------------------------

void OpenBankRecipients(const std::string& form_key, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = StateOf<TBankPrijKovraRoluj>();
  // Their failure names the table on a line of its own.
  if (!CreateScreen(st, std::string("\r") + kBankRecipientsTitle, table_view,
                    [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TBankPrijKovraRoluj>(view); }))
    return;
  TBankPrijKovraRoluj& s = *st.screen;
  // Columns must exist before the form is built from them. Pick lists are given for a negative
  // mode or mode 3; the check of loaded data is likewise switched on before building.
  s.DeclareColumns(mode < 0 || mode == 3);
  s.CheckLoadedData = true;
  s.BuildForm(form_key, "Kovradesk", kBankRecipientsTitle, true, kBankRecipientsMaxRows, read_only, true, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 30032, true);
  // Building may leave no form, so the settings are applied only when there is one.
  if (s.Form) {
    s.Form->FMaxRows = kBankRecipientsMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
    // The first row is the placeholder recipient that payments without a
    // recipient point to.
    s.SetRowEditable(1, false);
    s.Form->MPovolVkladatSchranku(true);
  }
  (void)s.ShowModalAndSave();
}

bool CloseBankRecipients() { return CloseScreen(StateOf<TBankPrijKovraRoluj>()); }
// Gives the screen held in the state, or null when there is none; the caller does not own it.
TBankPrijKovraRoluj* BankRecipientsScreen() { return StateOf<TBankPrijKovraRoluj>().screen.get(); }

void OpenBankPayers(const std::string& form_key, bool read_only, const std::string& parameter_text,
                    tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = StateOf<TBankPrikKovraRoluj>();
  // Their failure names the table on a line of its own.
  if (!CreateScreen(st, std::string("\r") + kBankPayersTitle, table_view,
                    [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TBankPrikKovraRoluj>(view); }))
    return;
  TBankPrikKovraRoluj& s = *st.screen;
  // Payers need no pick lists, so the mode has no influence on their columns, and no row is locked
  // after building as the recipients' first one is.
  s.DeclareColumns();
  s.CheckLoadedData = true;
  s.BuildForm(form_key, "Kovradesk", kBankPayersTitle, false, kBankPayersMaxRows, read_only, true, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 30033, true);
  if (s.Form) {
    s.Form->FMaxRows = kBankPayersMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
    s.Form->MPovolVkladatSchranku(true);
  }
  (void)s.ShowModalAndSave();
}

bool CloseBankPayers() { return CloseScreen(StateOf<TBankPrikKovraRoluj>()); }
TBankPrikKovraRoluj* BankPayersScreen() { return StateOf<TBankPrikKovraRoluj>().screen.get(); }

// The read-only argument is left unnamed because it is not used: the form is built and set
// read-only whatever the caller asks.
void OpenBankCodeList(const std::string& form_key, bool, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = StateOf<TBankyCKovraRoluj>();
  if (!CreateScreen(st, kBankCodeListTitle, table_view, [](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TBankyCKovraRoluj>(view);
      }))
    return;
  TBankyCKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(form_key, "Kovradesk", kBankCodeListTitle, false, kBankCodeListMaxRows, true, false, false, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = kBankCodeListMaxRows;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseBankCodeList() { return CloseScreen(StateOf<TBankyCKovraRoluj>()); }
TBankyCKovraRoluj* BankCodeListScreen() { return StateOf<TBankyCKovraRoluj>().screen.get(); }

}  // namespace pel::codelists
