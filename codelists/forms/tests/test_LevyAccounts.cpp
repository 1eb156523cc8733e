// Where the levies are paid, over a period with two payees, the bank code
// list and a levy file holding insurers 111 and 201: the fixed shape of the
// other levies' table, the payee code an output code needs, the paired bank
// columns, the fixed insurer-99 row, and the levy file written as the list
// layer writes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/LevyAccounts.h"
#include "codelists/forms/tests/code_list_test.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that comparisons cover the exact bytes on disk. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<std::uint8_t> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lists the levy file is read with, from the period's files.
struct Lists {
  // The loads are checked with EXPECT because gtest's fatal ASSERT macros return from the function
  // and cannot be used in a constructor. A failed load is reported and the test runs on.
  Lists() {
    EXPECT_EQ(banks.Load(nullptr), pel::core::LoadResult::Loaded);
    EXPECT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
    EXPECT_EQ(payees.Load(nullptr), pel::core::LoadResult::Loaded);
    EXPECT_EQ(insurers.Load(nullptr), pel::core::LoadResult::Loaded);
  }
  pd::TExtObjectListBankyC banks;
  pd::TExtObjectListBankPrik payers;
  // Holds the address of payers, so it must stay declared after it: members are built in
  // declaration order and destroyed in reverse, which keeps that pointer valid for the whole life
  // of this list.
  pd::TExtObjectListBankPrij payees{&payers, false};
  pd::TExtObjectListPojistovna insurers;
};

// Builds a small period in dependency order: directories, bank code list, payee file, then the
// levy file, whose records are made over the three lists before it. Each test opens a screen
// through Open, acts on it inside the modal loop and compares the levy file's bytes afterwards.
struct LevyAccounts : cl::testing::CodeListTest {
  cl::testing::ManualOpening manual_opening;
  LevyAccounts() {
    auto& sp = fixture.company().params();
    // The directories come first because an output file stream does not create missing ones.
    fs::create_directories(sp.GetBankTabDir());
    fs::create_directories(sp.GetGlobalTabDir());
    fs::create_directories(fs::path(sp.GetLeviesTablePath()).parent_path());
    levies_path = sp.GetLeviesTablePath();
    // Bank format i has the output code 10 + i (format 5, "KB", is 15).
    std::vector<std::uint8_t> banks;
    for (int i = 0; i < pd::kBankFormatCount; ++i) {
      const pd::Type_BankyC_obj& f = pd::BankFormatTable(i);
      const auto e = pd::Type_BankyC_obj::Make(static_cast<std::uint8_t>(10 + i), f.BankCode(), f.ShortName(),
                                               f.Name(), f.KindByte());
      // The records are laid end to end with nothing between them, one per bank format, in the
      // order of the format table.
      banks.insert(banks.end(), e.RecordBuffer().begin(), e.RecordBuffer().end());
    }
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before Lists loads it further down.
    std::ofstream(sp.GetGlobalTabDir() + "TBANCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(banks.data()), static_cast<std::streamsize>(banks.size()));
    {
      // These lists live only inside this block. The payees are saved here so that the fresh Lists
      // below reads them from the file.
      pd::TExtObjectListBankPrik payers;
      EXPECT_EQ(payers.Load(nullptr), pel::core::LoadResult::Loaded);
      pd::TExtObjectListBankPrij payees(&payers, false);
      EXPECT_EQ(payees.Load(nullptr), pel::core::LoadResult::Loaded);
      // The two payees differ only in their code. The other levies' test uses 40 and the health
      // test uses 12.
      for (const int code : {12, 40}) {
        auto p = std::make_unique<pd::Type_BankPrij_obj>(&payers);
        p->SetRecipientCode(code);
        p->SetAccount("123457");
        p->SetBankCode(100);
        payees.Add(std::move(p));
      }
      EXPECT_TRUE(payees.BeginEdit());
      EXPECT_TRUE(payees.SaveAll());
      payees.EndEdit();
    }
    // Declared before the health list and so destroyed after it, because that list and its records
    // keep pointers to these members.
    Lists l;
    pd::TExtObjectListOdvodZdrPoj health(&l.payees, &l.banks, &l.insurers);
    EXPECT_EQ(health.Load(nullptr), pel::core::LoadResult::Loaded);
    // No record is added for insurer 99, yet the health table shows it as its third and last row.
    for (const char* code : {"111", "201"}) {
      auto r = std::make_unique<pd::Type_OdvodZdrPoj_obj>(&l.payees, &l.banks, &l.insurers);
      (void)r->SetItemByKey("KodPojistovna", code);
      (void)r->SetItemByKey("ZpZkr", "ZP");
      health.Add(std::move(r));
    }
    EXPECT_TRUE(health.BeginEdit());
    EXPECT_TRUE(health.SaveAll());
    health.EndEdit();
  }
  // Form openers and company parameters are shared by the whole program, so they are put back
  // here, or a later test would start with what this one left.
  ~LevyAccounts() override {
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
  }

  // Column indexes count from 0 while grid column 0 lies before the first of them, hence the + 1.
  // The row is the grid's own: row 0 is the header, so row 2 is the second data row, the record
  // RecordAt(1) returns.
  static void Type(cl::TLevyAccountsScreen& s, int row, const char* ident, const std::string& text) {
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, row, text);
  }
  // The show call blocks in a modal loop, so the work is queued first and runs from inside that
  // loop, which it then ends by closing the form. Changes that `during` leaves flagged are in the
  // levy file by the time this returns.
  void Open(bool health, const std::function<void(cl::TLevyAccountsScreen&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = health ? cl::HealthLevyAccountsScreen() : cl::LevyAccountsScreen();
      // If no screen came up, `during` does not run and the caller's variables keep their starting
      // values. The tests therefore start many of them at values their expectations reject.
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    if (health) {
      cl::ShowHealthLevyAccountsTable("W4T", false, "", nullptr, nullptr, -1);
      (void)cl::CloseHealthLevyAccountsTable();
    } else {
      cl::ShowLevyAccountsTable("W3T", false, "", nullptr, nullptr, -1);
      (void)cl::CloseLevyAccountsTable();
    }
  }
  // The levy file as the list layer writes it after `change`, from a copy
  // of the file as it is now.
  template <class List, class... Extra>
  std::vector<std::uint8_t> WrittenByTheList(const std::function<void(List&)>& change, Extra... extra) {
    // Works on a copy beside the levy file, so building the reference leaves the file under test
    // untouched.
    const std::string copy = levies_path + ".ref";
    fs::copy_file(levies_path, copy, fs::copy_options::overwrite_existing);
    Lists l;
    // Each extra argument is a function that takes the loaded lists and returns one more
    // constructor argument. The health list uses this to get the address of this call's insurers;
    // the social list passes none.
    List list(&l.payees, &l.banks, extra(l)...);
    // Set before loading, so that both the load and the save go to the copy.
    list.SetFileName(copy);
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    change(list);
    EXPECT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
    return Slurp(copy);
  }

  std::string levies_path;
};

}  // namespace

TEST_F(LevyAccounts, TheOtherLeviesKeepTheirFiveFixedRowsAndAreWrittenAsTheListWritesThem) {
  const auto before = Slurp(levies_path);
  std::vector<std::string> names;
  std::vector<bool> name_editable;
  bool rows_insertable = true;
  std::string picked_output, picked_name;
  Open(false, [&](cl::TLevyAccountsScreen& s) {
    rows_insertable = s.Form->FRowsEditable;
    const int name = s.ColumnIndexByName("SpNaz") + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      names.push_back(s.Form->Stringgrid->GetCells(name, r));
      // The two arguments count differently: the column is the grid's, starting at 1, and the row
      // is a data row starting at 0, hence r - 1.
      name_editable.push_back(s.IsCellEditable(name, r - 1));
    }
    // Picking "KB" by its abbreviation gives its output code, and back.
    const int abbreviation = s.ColumnIndexByName("bcZkr") + 1;
    for (int i = 0; i < 40; ++i) {
      std::string text;
      pel::core::TObject* bank = s.GetPickListObject(abbreviation, i, {});
      s.PickObjectToCellText(bank, "bcZkr", text);
      if (text != "KB") continue;
      // The same bank object gives a different text for each column it is asked for. "KB" is
      // format 5, so its output code is 10 + 5 = 15.
      s.PickObjectToCellText(bank, "bcKVy", picked_output);
      break;
    }
    const int outputs = s.ColumnIndexByName("bcKVy") + 1;
    // The opposite direction: find the bank by output code 15 and ask it for its abbreviation. The
    // loop ends as soon as a name is found.
    for (int i = 0; i < 40 && picked_name.empty(); ++i) {
      std::string text;
      pel::core::TObject* bank = s.GetPickListObject(outputs, i, {});
      s.PickObjectToCellText(bank, "bcKVy", text);
      if (text == "15") s.PickObjectToCellText(bank, "bcZkr", picked_name);
    }
    s.Form->ZapVypEditClick();
    Type(s, 2, "bcZkr", "KB");
    Type(s, 2, "bcKVy", picked_output);
    // The trailing blanks are deliberate input: the reference sets plain "40" and the two files
    // must still match byte for byte.
    Type(s, 2, "PjKod", "40  ");
    s.SetChangedFlag(true);
  });
  EXPECT_FALSE(rows_insertable);
  EXPECT_EQ(names, (std::vector<std::string>{pd::OtherLevyLabel(1), pd::OtherLevyLabel(2), pd::OtherLevyLabel(3),
                                             pd::OtherLevyLabel(4), pd::OtherLevyLabel(5)}));
  EXPECT_EQ(name_editable, std::vector<bool>(5, false));
  EXPECT_EQ(picked_output, "15");
  EXPECT_EQ(picked_name, "KB");
  const auto stored = Slurp(levies_path);
  const auto wanted = WrittenByTheList<pd::TExtObjectListOdvodSocPoj>([](pd::TExtObjectListOdvodSocPoj& list) {
    (void)list.RecordAt(1)->SetItemByKey("bcKVy", "15");
    (void)list.RecordAt(1)->SetItemByKey("PjKod", "40");
  });
  EXPECT_EQ(stored, wanted);
  // Guards the comparison above: if neither the screen nor the reference had changed anything, the
  // two would also agree.
  EXPECT_NE(stored, before);
  EXPECT_EQ(stored.size(), 1900U);
}

TEST_F(LevyAccounts, AnOutputCodeWithoutAPayeeCodeRefusesTheSaveNamingTheRow) {
  const auto before = Slurp(levies_path);
  struct Case {
    const char* output;
    const char* payee;
    bool refused;
  };
  // Row 2 gets output code 15 without a payee, which must be refused, and then 0 with 0, which
  // must pass because no output code is given.
  for (const Case& c : {Case{"15", "0", true}, Case{"0", "0", false}}) {
    SCOPED_TRACE(std::string(c.output) + "/" + c.payee);
    std::vector<std::string> messages;
    bool accepted = true;
    int at_col = 0, at_row = 0, payee_col = -1;
    Open(false, [&](cl::TLevyAccountsScreen& s) {
      // Drops messages shown while opening, so that those collected below come from the check
      // alone.
      host->clear();
      s.Form->ZapVypEditClick();
      Type(s, 2, "bcKVy", c.output);
      Type(s, 2, "PjKod", c.payee);
      // Called directly, without a save. It reports through its last three arguments: whether
      // saving may go on, and the grid column and row of the offending cell.
      s.CheckBeforeSave(s.Form->Stringgrid, accepted, at_col, at_row);
      messages = Messages();
      payee_col = s.ColumnIndexByName("PjKod") + 1;
      // Lowers the flag so that closing writes nothing; each case must leave the file as it was.
      s.SetChangedFlag(false);
    });
    EXPECT_EQ(accepted, !c.refused);
    if (c.refused) {
      EXPECT_EQ(at_row, 2);
      EXPECT_EQ(at_col, payee_col);
      EXPECT_EQ(messages, std::vector<std::string>{"Doplňte si prosím kód příjemce na řádku 2\r\n( pokud je zadán kód "
                                                   "výstupu, tak musí být zadán i kód příjemce)"});
    } else {
      EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(Slurp(levies_path), before);
  }
}

TEST_F(LevyAccounts, TheHealthTableKeepsInsurer99FixedAndIsWrittenAsTheListWritesIt) {
  std::vector<std::string> codes;
  std::vector<bool> last_row;
  std::string picked_name;
  Open(true, [&](cl::TLevyAccountsScreen& s) {
    const int code = s.ColumnIndexByName("KodPojistovna") + 1;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) codes.push_back(s.Form->Stringgrid->GetCells(code, r));
    // Asks about each column of the last row, the one for insurer 99; all six must be locked.
    for (int c = 1; c <= s.Columns.Count(); ++c) last_row.push_back(s.IsCellEditable(c, s.GetDataRowCount() - 1));
    // Picking insurer 205 by its code names it in the other column.
    for (int i = 0; i < 10 && picked_name.empty(); ++i) {
      std::string text;
      pel::core::TObject* insurer = s.GetPickListObject(code, i, {});
      s.PickObjectToCellText(insurer, "KodPojistovna", text);
      if (text == "205") s.PickObjectToCellText(insurer, "TxtPojistovna", picked_name);
    }
    s.Form->ZapVypEditClick();
    // Grid row 2 held insurer 201, so this turns an existing record into 205 and adds no row.
    Type(s, 2, "KodPojistovna", "205");
    Type(s, 2, "TxtPojistovna", picked_name);
    Type(s, 2, "ZpZkr", "ČPZP");
    Type(s, 2, "bcKVy", "15");
    Type(s, 2, "bcZkr", "KB");
    Type(s, 2, "PjKod", "12");
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"111", "201", "99"}));
  EXPECT_EQ(last_row, std::vector<bool>(6, false));
  EXPECT_EQ(picked_name, "Česká průmyslová zdravotní pojišťovna");
  const auto stored = Slurp(levies_path);
  // Only the codes and the short name are set here; the insurer's full name and the bank
  // abbreviation typed on the screen are left out.
  const auto wanted = WrittenByTheList<pd::TExtObjectListOdvodZdrPoj>(
      [](pd::TExtObjectListOdvodZdrPoj& list) {
        pd::Type_OdvodZdrPoj_obj& r = *list.RecordAt(1);
        (void)r.SetItemByKey("KodPojistovna", "205");
        (void)r.SetItemByKey("ZpZkr", "ČPZP");
        (void)r.SetItemByKey("bcKVy", "15");
        (void)r.SetItemByKey("PjKod", "12");
      },
      [](Lists& l) { return &l.insurers; });
  EXPECT_EQ(stored, wanted);
}

TEST_F(LevyAccounts, BothTablesOpenByFormNumber) {
  cl::RegisterCodeListTableForms();
  for (const auto& [form, title, rows] :
       std::vector<std::tuple<int, std::string, int>>{{2, cl::kSocialLevyTitle, 5}, {3, cl::kHealthLevyTitle, 3}}) {
    SCOPED_TRACE(form);
    const tv::TTableFormOpener* opener = tv::TableFormOpener(form);
    ASSERT_NE(opener, nullptr);
    int seen_rows = -1;
    std::string seen_title;
    // The form number is copied under its own name because C++17 does not let a lambda capture a
    // structured binding directly.
    QTimer::singleShot(0, [&, form = form] {
      auto* s = form == 2 ? cl::LevyAccountsScreen() : cl::HealthLevyAccountsScreen();
      if (s == nullptr || !s->Form) return;
      // Five fixed rows are expected for form 2, and three for form 3: insurers 111 and 201 plus
      // the fixed 99.
      seen_rows = s->GetDataRowCount();
      seen_title = s->Setup.Title;
      s->Form->close();
    });
    tv::TTableFormCall call;
    call.form = form;
    // Form 2 gives "W3T" and form 3 gives "W4T", the same codes Open passes.
    call.table_code = "W" + std::to_string(form + 1) + "T";
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(seen_rows, rows);
    EXPECT_EQ(seen_title, title);
  }
}

TEST_F(LevyAccounts, ALevyFileCutShortKeepsEitherTableClosedWithItsOwnWarning) {
  // A saved levy file is 1900 bytes long, as the first test checks, so 1000 bytes cuts it off
  // partway.
  fs::resize_file(levies_path, 1000);
  const auto before = Slurp(levies_path);
  for (const bool health : {false, true}) {
    SCOPED_TRACE(health ? "health" : "other levies");
    bool shown = false;
    QTimer::singleShot(0, [&] {
      shown = cl::LevyAccountsScreen() != nullptr || cl::HealthLevyAccountsScreen() != nullptr;
      // Closes whatever window is up, so that a table opening against expectation fails the test
      // instead of blocking in its modal loop.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    });
    if (health) {
      cl::ShowHealthLevyAccountsTable("W4T", false, "", nullptr, nullptr, -1);
      EXPECT_FALSE(cl::CloseHealthLevyAccountsTable());
    } else {
      cl::ShowLevyAccountsTable("W3T", false, "", nullptr, nullptr, -1);
      EXPECT_FALSE(cl::CloseLevyAccountsTable());
    }
    // With the table refused there may have been no event loop to run the timer. This lets it fire
    // while `shown`, which it captures by reference, still exists.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              health ? std::string("Chyba při načítání dat do formuláře: \rTabulka účtů pro odvody ( Zdravotní "
                                   "Pojišťovny )\r- formulář nebude spuštěn\r( Beta verze - zřejmě zadaná "
                                   "neexistující zdravotní pojišťovna...prosím zatím editujte, případně opravte v "
                                   "Trobelin  )")
                     : std::string("Chyba při načítání dat do formuláře: Tabulka účtů pro odvody ( Ostatní "
                                   "Odvody)\r- formulář nebude spuštěn"));
    EXPECT_EQ(Slurp(levies_path), before);
  }
}
