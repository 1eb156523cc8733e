// The bank tables over a period with two payers and one recipient: what the
// payers and recipients forms write into their files, where their saves stop,
// the recipients' fixed first row and their payer look-up, the read-only
// bank code list, and a damaged file that keeps the form closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/BankTableRules.h"
#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/BankTables.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
namespace fs = std::filesystem;

namespace {

// Opens the bank payers and recipients screens over real table files, edits them through the grid
// and compares the stored bytes with records built by the file layer. The fixture writes two
// payers and then one recipient that points at the first of them. OpenPayers and OpenRecipients
// queue a callback, show the screen and close it, and the close is what saves a changed table.
// Tests that pass a view or open one screen from another queue timers of their own. Recipients
// hold pointers into a payer list, so that list has to outlive them.
std::vector<std::uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Codes are narrowed to the width of their fields, so a payer code has to fit a byte and a bank
// code 16 bits. The empty defaults for IBAN and Swift suit payers known by account number; payer 2
// is the reverse, with an IBAN and Swift but no account.
pd::Type_BankPrik_obj BankTablesPayer(int code, const char* prefix, const char* account, int bank, const char* name,
                            const char* iban = "", const char* swift = "") {
  pd::Type_BankPrik_obj p;
  p.SetPayerCode(static_cast<std::uint8_t>(code));
  p.SetPrefix(prefix);
  p.SetAccount(account);
  p.SetBankCode(static_cast<std::uint16_t>(bank));
  p.SetBankName(name);
  p.SetIban(iban);
  p.SetSwift(swift);
  return p;
}

// Joins the file form of the records in the given order with nothing before, between or after
// them, which is the layout the saved file is compared with.
template <class Record, class List>
std::vector<std::uint8_t> FileOf(const std::vector<const Record*>& records) {
  std::vector<std::uint8_t> bytes;
  for (const Record* r : records) {
    const auto raw = List::ToFileRecord(*r);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
  }
  return bytes;
}

struct BankTables : cl::testing::CodeListTest {
  // Held as a member so that the static switches are off before a screen opens and go back on only
  // after the fixture's destructor body has run.
  cl::testing::ManualOpening manual_opening;
  BankTables() {
    auto& sp = fixture.company().params();
    fs::create_directories(sp.GetBankTabDir());
    payers_path = sp.GetBankTabDir() + "PRIKAZCI.TAB";
    recipients_path = sp.GetBankTabDir() + "PRIJNOVA.TAB";
    pd::TExtObjectListBankPrik payers;
    // A gtest ASSERT cannot be used in a constructor, so failures here are reported with EXPECT
    // and the set-up goes on.
    EXPECT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
    payers.Add(std::make_unique<pd::Type_BankPrik_obj>(BankTablesPayer(1, "19", "123457", 100, "KB")));
    payers.Add(std::make_unique<pd::Type_BankPrik_obj>(
        BankTablesPayer(2, "", "", 0, "Raiffeisen", "CZ6508000000192000145399", "RZBCCZPP")));
    EXPECT_TRUE(payers.BeginEdit());
    EXPECT_TRUE(payers.SaveAll());
    payers.EndEdit();
    // Takes the payer list by address, and is declared after it so that it is destroyed first. The
    // payers have to be complete by now because the recipient below looks one up.
    pd::TExtObjectListBankPrij recipients(&payers, false);
    EXPECT_EQ(recipients.Load(nullptr), pel::core::LoadResult::Loaded);
    auto r = std::make_unique<pd::Type_BankPrij_obj>(&payers);
    r->SetRecipientCode(12);
    r->SetAccount("123457");
    r->SetBankCode(800);
    r->SetNote("Soud");
    // The link is a pointer to the record in the payer list, not a copied code.
    r->SetPayer(payers.FindByPayerCodeQuiet(1));
    recipients.Add(std::move(r));
    EXPECT_TRUE(recipients.BeginEdit());
    EXPECT_TRUE(recipients.SaveAll());
    recipients.EndEdit();
  }
  ~BankTables() override {
    // Some tests register form openers, which would otherwise stay registered for the tests that
    // follow.
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
  }

  template <class Screen>
  static void Type(Screen& s, int row, const char* ident, const std::string& text) {
    // Column indexes count from 0 but grid column 0 holds no data, hence the added 1; the row is a
    // grid row, where 1 is the first data row. The text goes in without keyboard events, so
    // callers set the changed flag themselves.
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, row, text);
  }
  void OpenPayers(const std::function<void(cl::TBankPrikKovraRoluj&)>& during) {
    // Has to be queued before the blocking call that shows the payers, as only the event loop of
    // that screen lets it run. The callback may edit the grid freely; the close that follows saves
    // if the changed flag is set.
    QTimer::singleShot(0, [&] {
      auto* s = cl::BankPayersScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenBankPayers("W2T", false, "", nullptr, nullptr, -1);
    (void)cl::CloseBankPayers();
  }
  void OpenRecipients(const std::function<void(cl::TBankPrijKovraRoluj&)>& during) {
    // Works as in OpenPayers. If the screen does not come up the callback is skipped without a
    // failure, so tests start their locals at values the checks would reject.
    QTimer::singleShot(0, [&] {
      auto* s = cl::BankRecipientsScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenBankRecipients("W1T", false, "", nullptr, nullptr, -1);
    (void)cl::CloseBankRecipients();
  }

  std::string payers_path;
  std::string recipients_path;
};

}  // namespace

TEST_F(BankTables, PayersAreSavedAsTheFileLayerWritesThem) {
  OpenPayers([&](cl::TBankPrikKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    // The trailing blanks must not reach the file: the expected record below is built without
    // them.
    Type(s, 1, "PkBan", "Komerční banka   ");
    Type(s, 1, "PkPob", "Praha 1");
    // Supplies an empty row to type a new payer into. With the heading and two payers it is grid
    // row 3, the last one.
    s.Form->EnsureTrailingRow();
    const int last = s.Form->Stringgrid->RowCount() - 1;
    // Code 254 is the highest that passes, since 255 is refused. The bank code typed as 0800 is
    // stored as the number 800.
    for (const auto& [ident, text] : std::vector<std::pair<const char*, const char*>>{
             {"PkKod", "254"}, {"PkCUc", "123457"}, {"PkSmK", "0800"}, {"PkBan", "Česká spořitelna"}})
      Type(s, last, ident, text);
    s.SetChangedFlag(true);
  });
  // Prefix, account and bank code repeat what the fixture stored, as the edit touched only the
  // bank and branch names.
  auto first = BankTablesPayer(1, "19", "123457", 100, "Komerční banka");
  first.SetBranchName("Praha 1");
  const auto second = BankTablesPayer(2, "", "", 0, "Raiffeisen", "CZ6508000000192000145399", "RZBCCZPP");
  const auto third = BankTablesPayer(254, "", "123457", 800, "Česká spořitelna");
  EXPECT_EQ(Slurp(payers_path), (FileOf<pd::Type_BankPrik_obj, pd::TExtObjectListBankPrik>({&first, &second, &third})));
  // Both sides of the comparison above use the same record conversion, so a changed record length
  // would go unnoticed there. The fixed length, 3 times 199 or 597 bytes, catches it.
  EXPECT_EQ(Slurp(payers_path).size(), 3U * 199U);
}

TEST_F(BankTables, PayersRefuseTheSaveAtTheFirstFaultyRowAndKeepTheFile) {
  const auto before = Slurp(payers_path);
  struct Case {
    const char* what;
    int row;
    const char* ident;
    const char* text;
    int stops_at;
    const char* column;
    std::string message;
  };
  // The row typed into is not always the row reported: typing code 1 into row 2 makes a duplicate,
  // and the save stops at row 1, the first of the pair. Row 2 is used for the Swift case because
  // that payer has an IBAN.
  const std::vector<Case> cases{
      {"two payers with code 1: the first of them", 2, "PkKod", "1", 1, "PkKod", cl::kPayerDuplicateMessage},
      {"code 255", 2, "PkKod", "255", 2, "PkKod", cl::kPayerCodeMessage},
      {"IBAN without Swift", 2, "PkSwi", "", 2, "PkSwi", cl::kNoSwiftMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool accepted = true;
    // The expected column starts at a value that differs from the reported one, so the comparison
    // fails if the screen never opened.
    int at_col = 0, at_row = 0, expected_col = -1;
    std::vector<std::string> messages;
    OpenPayers([&](cl::TBankPrikKovraRoluj& s) {
      // Cleared after opening, so that only messages from the save are collected.
      host->clear();
      s.Form->ZapVypEditClick();
      Type(s, c.row, c.ident, c.text);
      s.SetChangedFlag(true);
      s.Form->Edit.MUlozitZmenyClick();
      // Copied before the direct check that follows, which may show the same message a second
      // time.
      messages = Messages();
      // The save does not hand back where it stopped, so the check is called directly to get the
      // row and column.
      s.CheckBeforeSave(s.Form->Stringgrid, accepted, at_col, at_row);
      // Needs the live screen, so it is worked out here and not after the close.
      expected_col = s.ColumnIndexByName(c.column) + 1;
      // The faulty row is still in the grid; with the flag cleared, closing does not try to save
      // it again.
      s.SetChangedFlag(false);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(at_row, c.stops_at);
    EXPECT_EQ(at_col, expected_col);
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(Slurp(payers_path), before);
  }
}

TEST_F(BankTables, RecipientsKeepTheirFirstRowFixedAndAreSavedAsTheFileLayerWritesThem) {
  std::vector<bool> first_row, first_row_after_reload;
  OpenRecipients([&](cl::TBankPrijKovraRoluj& s) {
    // One recipient is stored, and the fixed first row makes it two. A failing ASSERT leaves only
    // this callback, after which OpenRecipients still closes the screen.
    ASSERT_EQ(s.GetDataRowCount(), 2);
    for (int c = 1; c <= s.Columns.Count(); ++c) first_row.push_back(s.IsCellEditable(c, 0));
    // A reload rebuilds the rows, and the first one has to be locked again afterwards.
    s.Refresh();
    for (int c = 1; c <= s.Columns.Count(); ++c) first_row_after_reload.push_back(s.IsCellEditable(c, 0));
    // Data row 1 is the stored recipient, which the grid calls row 2 in the edits below.
    EXPECT_TRUE(s.IsCellEditable(s.ColumnIndexByName("Pozn") + 1, 1));
    // Stored zeros show as empty cells.
    EXPECT_EQ(s.Form->Stringgrid->GetCells(s.ColumnIndexByName("KonS") + 1, 2), "");
    s.Form->ZapVypEditClick();
    // Shorter than its field: the six characters are stored with four blanks after them, as the
    // expected record spells out.
    Type(s, 2, "HddVS", "MMRRRR");
    Type(s, 2, "KonS", "0308");
    Type(s, 2, "Pozn", "Okresní soud   ");
    Type(s, 2, "PkKod", "2");
    // An emptied cell must store the same as a field never set, since the expected record leaves
    // this one alone.
    Type(s, 2, "Nakl", "");
    s.SetChangedFlag(true);
  });
  // Comparing with 13 values also pins the number of columns.
  EXPECT_EQ(first_row, std::vector<bool>(13, false));
  EXPECT_EQ(first_row_after_reload, std::vector<bool>(13, false));
  // Loaded afresh so that the expected record can point at payer 2, the one typed into the cell.
  pd::TExtObjectListBankPrik payers;
  ASSERT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
  pd::Type_BankPrij_obj expected(&payers);
  expected.SetRecipientCode(12);
  expected.SetAccount("123457");
  expected.SetBankCode(800);
  expected.SetVariableSymbol("MMRRRR    ");
  expected.SetConstantSymbol(308);
  expected.SetNote("Okresní soud");
  expected.SetPayer(payers.FindByPayerCodeQuiet(2));
  const auto stored = Slurp(recipients_path);
  // A single record is expected, so the fixed first row must not be written to the file.
  const auto wanted = FileOf<pd::Type_BankPrij_obj, pd::TExtObjectListBankPrij>({&expected});
  // Equal sizes are required first, because the loop indexes both buffers by the length of one.
  // Comparing byte by byte names the position of a difference.
  ASSERT_EQ(stored.size(), wanted.size());
  for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], wanted[i]) << "byte " << i;
}

// A view whose payers and payees are those another list holds (the shared
// master copy's): the recipients screen over it edits and saves lists of
// its own and leaves the records it referred to as they were.
TEST_F(BankTables, RecipientsOverAViewReferringToSharedListsEditListsOfTheirOwn) {
  pd::TExtObjectListBankPrik shared_payers;
  ASSERT_EQ(shared_payers.Load(nullptr), pel::core::LoadResult::Loaded);
  pd::TExtObjectListBankPrij shared_payees(&shared_payers, false);
  ASSERT_EQ(shared_payees.Load(nullptr), pel::core::LoadResult::Loaded);
  tv::TExtTableIndexFilter view;
  view.EOLBankPrik = std::make_unique<pd::TExtObjectListBankPrik>();
  // Set before records are added: the shared lists own them, and a view that owned them too would
  // delete them a second time.
  view.EOLBankPrik->SetOwnsObjects(false);
  for (int i = 0; i < shared_payers.Count(); ++i) view.EOLBankPrik->AddRef(shared_payers.Items(i));
  // Takes the view's payer list as its look-up, so that list has to exist first.
  view.EOLBankPrij = std::make_unique<pd::TExtObjectListBankPrij>(view.EOLBankPrik.get(), false);
  view.EOLBankPrij->SetOwnsObjects(false);
  for (int i = 0; i < shared_payees.Count(); ++i) view.EOLBankPrij->AddRef(shared_payees.Items(i));

  bool owned = false;
  // Queued by hand because OpenRecipients passes no view.
  QTimer::singleShot(0, [&] {
    auto* s = cl::BankRecipientsScreen();
    if (s == nullptr || !s->Form) return;
    // Read while the screen is up. Both lists started as mere references, so owning their records
    // now means the screen has given the view copies.
    owned = view.EOLBankPrik->OwnsObjects() && view.EOLBankPrij->OwnsObjects();
    s->Form->ZapVypEditClick();
    Type(*s, 2, "Pozn", "Krajský soud");
    s->SetChangedFlag(true);
    s->SetClosedFlag(1);
    s->Form->close();
  });
  cl::OpenBankRecipients("W1T", false, "", &view, nullptr, -1);
  (void)cl::CloseBankRecipients();
  EXPECT_TRUE(owned);
  // The edit went to the copy: the shared record keeps the old note, while the file read back
  // below has the new one.
  EXPECT_EQ(shared_payees.FindByRecipientCode(12)->Note(), "Soud");
  pd::TExtObjectListBankPrik payers;
  ASSERT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
  pd::TExtObjectListBankPrij stored(&payers, false);
  ASSERT_EQ(stored.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_NE(stored.FindByRecipientCode(12), nullptr);
  EXPECT_EQ(pel::core::TrimSpaces(stored.FindByRecipientCode(12)->Note()), "Krajský soud");
}

TEST_F(BankTables, SavingPayersFromTheRecipientsLookUpRefreshesAndMarksTheRecipients) {
  // The related form is found through the registered openers, so this has to come before the
  // look-up.
  cl::RegisterCodeListTableForms();
  std::vector<std::string> codes_before, codes_after;
  bool recipients_edited = false;
  int payer_rows_seen = -1;
  OpenRecipients([&](cl::TBankPrijKovraRoluj& s) {
    codes_before = s.PayerCodes();
    s.Form->ZapVypEditClick();
    // Queued just before the payers open, so it runs in their event loop while the recipients'
    // callback waits in OpenRelatedForm.
    QTimer::singleShot(0, [&] {
      auto* p = cl::BankPayersScreen();
      if (p == nullptr || !p->Form) return;
      // Two rows for two stored payers: unlike the recipients, this table has no fixed first row.
      payer_rows_seen = p->GetDataRowCount();
      p->Form->ZapVypEditClick();
      p->Form->EnsureTrailingRow();
      const int last = p->Form->Stringgrid->RowCount() - 1;
      Type(*p, last, "PkKod", "7");
      Type(*p, last, "PkCUc", "123457");
      Type(*p, last, "PkSmK", "0300");
      Type(*p, last, "PkBan", "ČSOB");
      p->SetChangedFlag(true);
      p->SetClosedFlag(1);
      p->Form->close();
    });
    s.OpenRelatedForm(1, true, s.GetDataFilter(), s.Form.get(), -1, "PkKod");
    // The payers are closed and saved by now, so code 7 has to be in the look-up without reopening
    // the recipients.
    codes_after = s.PayerCodes();
    // Either flag counts as marked. Both are read before the changed flag is cleared, which lets
    // the recipients close unsaved.
    recipients_edited = s.Form->Edit.ChangesPending() || s.Form->Edit.DataChanged();
    s.SetChangedFlag(false);
  });
  EXPECT_EQ(payer_rows_seen, 2);
  EXPECT_EQ(codes_before, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(codes_after, (std::vector<std::string>{"1", "2", "7"}));
  EXPECT_TRUE(recipients_edited);
  EXPECT_EQ(Slurp(payers_path).size(), 3U * 199U);
}

// "Dodat navazující data" on a recipient's payer: the payers start on the
// cell's payer, their box follows the row, and "Převzít" puts the chosen
// payer into the cell.
TEST_F(BankTables, APayerTakenFromThePayersFillsTheRecipientsPayer) {
  cl::RegisterCodeListTableForms();
  // Brings in the selection frame with the box and the take-over button that this test looks for
  // on the payers.
  pel::mainwindow::RegisterListFrames();
  {
    // A second recipient, the first row being fixed.
    pd::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
    pd::TExtObjectListBankPrij recipients(&payers, false);
    ASSERT_EQ(recipients.Load(nullptr), pel::core::LoadResult::Loaded);
    auto r = std::make_unique<pd::Type_BankPrij_obj>(&payers);
    r->SetRecipientCode(14);
    r->SetAccount("123457");
    r->SetBankCode(800);
    r->SetNote("Exekutor");
    r->SetPayer(payers.FindByPayerCodeQuiet(1));
    recipients.Add(std::move(r));
    ASSERT_TRUE(recipients.BeginEdit());
    ASSERT_TRUE(recipients.SaveAll());
    recipients.EndEdit();
  }
  std::vector<std::string> started, boxed;
  std::string payer;
  OpenRecipients([&](cl::TBankPrijKovraRoluj& s) {
    s.Form->Editace->trigger();
    ui::TKovraGrid& g = *s.Form->Stringgrid;
    const int col = s.ColumnIndexByName("PkKod") + 1;
    // CellRect is relative to the grid while the click goes to its viewport, so the viewport's
    // offset is subtracted. The click makes the payer cell of grid row 2 current before the action
    // is used.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                      g.CellRect(col, 2).center() - g.viewport()->geometry().topLeft());
    auto* supply = s.Form->findChild<QAction*>("PDodatNavazujcData");
    ASSERT_NE(supply, nullptr);
    ASSERT_TRUE(supply->isEnabled());
    // Has to be queued before the action is triggered, because the trigger returns only after the
    // payers have closed.
    QTimer::singleShot(0, [&] {
      auto* p = cl::BankPayersScreen();
      if (p == nullptr || !p->Form) {
        ADD_FAILURE() << "the payers did not open";
        return;
      }
      ui::TKovraGrid& pg = *p->Form->Stringgrid;
      auto* box = p->Form->findChild<QLineEdit*>("EditVyber");
      auto* take = p->Form->findChild<QPushButton*>("BPrevzit");
      // Closes the payers before giving up, as the trigger would otherwise never return and the
      // test would hang.
      if (box == nullptr || take == nullptr) {
        ADD_FAILURE() << "the payers opened without their selection frame, kind " << p->Form->FFormKind;
        p->Form->close();
        return;
      }
      // The current row must be the payer the cell already holds, code 1, and not just wherever
      // the table opens.
      started.push_back(pg.GetCells(p->ColumnIndexByName("PkKod") + 1, pg.Row()));
      boxed.push_back(box->text().toStdString());
      pg.setFocus();
      // One step down goes from payer 1 to payer 2, and the box must follow without further input.
      QTest::keyClick(&pg, Qt::Key_Down);
      boxed.push_back(box->text().toStdString());
      QTest::mouseClick(take, Qt::LeftButton);
      // Taking a payer normally closes the form; this covers the case where it stays open and
      // would block the test.
      if (p->Form->isVisible()) p->Form->close();
    });
    supply->trigger();
    payer = pel::core::TrimSpaces(g.GetCells(col, 2));
    s.SetChangedFlag(false);
  });
  EXPECT_EQ(started, std::vector<std::string>{"1"});
  EXPECT_EQ(boxed, (std::vector<std::string>{"1", "2"}));
  // On a mismatch the last message shown is printed, which may tell why the payer was not taken
  // over.
  EXPECT_EQ(payer, "2") << pel::core::TrimSpaces(Messages().empty() ? "" : Messages().back());
}

TEST_F(BankTables, TheBankCodeListIsReadOnlyWhateverTheCallerAsks) {
  std::vector<std::uint8_t> file;
  for (int i = 0; i < pd::kBankFormatCount; ++i) {
    const pd::Type_BankyC_obj& f = pd::BankFormatTable(i);
    // Numbering from 10 gives the entries output codes that can be recognised in the grid: the
    // first row must show 10.
    const auto e = pd::Type_BankyC_obj::Make(static_cast<std::uint8_t>(10 + i), f.BankCode(), f.ShortName(),
                                             f.Name(), f.KindByte());
    file.insert(file.end(), e.RecordBuffer().begin(), e.RecordBuffer().end());
  }
  auto& sp = fixture.company().params();
  fs::create_directories(sp.GetGlobalTabDir());
  std::ofstream(sp.GetGlobalTabDir() + "TBANCONS.TAB", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  cl::RegisterCodeListTableForms();
  // Goes through the registered opener, not a direct call, because the point is how the form
  // treats what a caller asks for.
  const tv::TTableFormOpener* opener = tv::TableFormOpener(12);
  ASSERT_NE(opener, nullptr);
  int rows = -1;
  bool read_only = false;
  std::string first_output;
  QTimer::singleShot(0, [&] {
    auto* s = cl::BankCodeListScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    read_only = s->Form->FReadOnly;
    first_output = s->Form->Stringgrid->GetCells(s->ColumnIndexByName("bcKVy") + 1, 1);
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 12;
  call.table_code = "W13T";
  // Asks for editing on purpose; the form must come up read-only all the same.
  call.read_only = false;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(rows, 30);  // formats 1 and 2 are never listed
  EXPECT_TRUE(read_only);
  EXPECT_EQ(first_output, "10");
}

TEST_F(BankTables, ADamagedPayersFileKeepsBothFormsClosedAndTheFileAsItWas) {
  {
    // The inner scope closes the stream, so the two extra bytes are on disk before the file is
    // read as the reference.
    std::ofstream out(payers_path, std::ios::binary | std::ios::app);
    out << "xx";  // no longer whole records
  }
  const auto before = Slurp(payers_path);
  // The recipients need the payers for their look-up, so damage to the payers file has to stop
  // both forms.
  for (const bool recipients : {false, true}) {
    SCOPED_TRACE(recipients ? "recipients" : "payers");
    host->clear();
    bool shown = false;
    // Should a form open after all, this closes the visible windows so that the opening call
    // returns and the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
      shown = cl::BankPayersScreen() != nullptr || cl::BankRecipientsScreen() != nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    });
    if (recipients) {
      cl::OpenBankRecipients("W1T", false, "", nullptr, nullptr, -1);
      EXPECT_FALSE(cl::CloseBankRecipients());
    } else {
      cl::OpenBankPayers("W2T", false, "", nullptr, nullptr, -1);
      EXPECT_FALSE(cl::CloseBankPayers());
    }
    // No form ran an event loop, so the timer is still pending. It has to fire here, while the
    // local it refers to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    // Guards the call to back() below, which needs at least one message.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), std::string("Chyba při načítání dat do formuláře: \r") +
                                     (recipients ? cl::kBankRecipientsTitle : cl::kBankPayersTitle) +
                                     "\r- formulář nebude spuštěn");
    EXPECT_EQ(Slurp(payers_path), before);
  }
}
