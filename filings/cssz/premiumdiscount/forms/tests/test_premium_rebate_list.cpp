// The list of employees with a premium discount opened as form 204 through
// the table dispatcher over a written discount list: the rows shown, a row
// edited by its cells and saved back through the list file, the list that
// cannot be edited, the checks before saving, and a damaged list file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/editors/editor_test_support.h"
#include "filings/cssz/premiumdiscount/PremiumRebateRows.h"
#include "filings/cssz/premiumdiscount/forms/PremiumRebateList.h"
#include "mainwindow/engine/TableDispatch.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/constants/LegalConstants.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/killed_child.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Rows = std::vector<std::vector<std::string>>;

// One row as a test states it, before WriteList turns it into a file record. `hours` of 0 reads
// back as an empty cell, while 12.5 reads back as "12,50".
struct Rebate {
  std::int32_t id;
  std::string birth_number;
  std::int32_t base;
  char reason;
  double hours;
};

// Sets up a company of three employees, a discount list written as a file, and the table
// dispatcher with form 204 registered. WriteList makes the new list, Open shows it and lets a test
// act on the screen, and ReadList loads what the file holds afterwards. The openers, the average
// wage and the company parameters live outside the fixture, so TearDown resets them.
class PremiumRebateList : public ::testing::Test {
 protected:
  void SetUp() override {
    company.WriteParamFile();
    // The two birth number parts join to the ten digits the lists carry: "800315" and "0001" give
    // "8003150001". A row whose ID is not 101, 102 or 103 has no employee here.
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 1, .ppos = 1,
                              .born = core::PackDate(15, 3, 1980), .birth_number1 = "800315", .birth_number2 = "0001"},
                             {.id = 102, .number = 2, .surname = "Adamec", .status = 1, .ppos = 1,
                              .born = core::PackDate(2, 7, 1999), .birth_number1 = "990702", .birth_number2 = "0002"},
                             {.id = 103, .number = 3, .surname = "Bartoš", .status = 1, .ppos = 1,
                              .born = core::PackDate(9, 1, 1960), .birth_number1 = "600109", .birth_number2 = "0003"}});
    // The program keeps a new list and an edited one under separate paths. Both are removed, so
    // that a test sees no list but the one it writes and can tell from the edited path whether a
    // save took place.
    fresh = base::StartParams().GetSsPremiumStatementNewFilePath();
    edited = base::StartParams().GetSsPremiumStatementEditedFilePath();
    fs::remove(fresh);
    fs::remove(edited);
    tableview::ClearTableFormOpeners();
    RegisterPremiumRebateList();
    // Without a fixed wage the limit of the assessment base would follow the program's own figure
    // for the year, and the 60000 the tests expect would not hold.
    base::CurrentAppContext().LayerOpeners<TPremiumDiscountFormOpeners>().average_wage = [] { return 40000; };
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    base::CurrentAppContext().LayerOpeners<TPremiumDiscountFormOpeners>().average_wage = program_average_wage_;
    params::ResetCompanyParams();
  }
  void WriteList(const std::vector<Rebate>& rows) {
    std::string bytes;
    for (const Rebate& r : rows) {
      pd::TWVetaSezSlevZam w;
      w.IDZam = r.id;
      w.RodCis = r.birth_number;
      w.VymerovaciZaklad = r.base;
      w.DuvodSlevy = r.reason;
      w.KratsiPracovniDoba = r.hours;
      // RebateToFileRecord writes through a bare pointer, so the buffer must already have the full
      // record length. The records follow one another without a header or separator.
      std::string record(pd::kSezSlevZamRecordLength, '\0');
      pd::RebateToFileRecord(pd::Type_SezSlevZamPVPOJ_obj(w), reinterpret_cast<std::uint8_t*>(record.data()));
      bytes += record;
    }
    WriteBytes(bytes);
  }
  // The stream is a temporary and closes at the end of the statement, so the whole list is on disk
  // before a form opens it. Binary mode keeps the bytes unchanged.
  void WriteBytes(const std::string& bytes) { std::ofstream(fresh, std::ios::binary) << bytes; }
  // A missing file also gives an empty string, so a test that expects an empty list has to check
  // first that the file exists.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // ID, birth number, base, reason, hours of every record the list file
  // holds now.
  Rows ReadList() {
    // No path is given: the list finds its file itself, so after a save and close this reads the
    // edited list without a change here.
    pd::TExtObjectListSezSlevZamPVPOJ list(2026);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    Rows out;
    for (int i = 0; i < list.Count(); ++i) {
      pd::Type_SezSlevZamPVPOJ_obj& r = *list.RecordAt(i);
      out.push_back({std::to_string(r.EmployeeId()), r.ItemText("RodCis"), r.ItemText("VymerovaciZaklad"),
                     r.ItemText("DuvodSlevy"), r.ItemText("kratsiPracovniDoba")});
    }
    return out;
  }
  // Opens form 204 through the dispatcher; `during` runs on the shown
  // screen, which then closes.
  void Open(const std::function<void(TSZPVPOJKovraRoluj&)>& during) {
    // A test must check this flag after Open. It stays false when no screen came up, and then
    // `during` never ran and its results are still the starting values.
    shown = false;
    // Queued before the form opens, because OpenTableForm comes back after the screen has closed
    // and the tests read their results straight after Open.
    QTimer::singleShot(0, [&] {
      TSZPVPOJKovraRoluj* s = PremiumRebateListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      // Closing is where an unsaved change is asked about, so `during` has to install its exit
      // dialog answer before it returns.
      s->Form->close();
    });
    mainwindow::OpenTableForm(kPremiumRebateForm, false, "", nullptr, nullptr, -1);
  }
  // Grid columns count one higher than the screen's own column index, so the tests go through this
  // shift.
  static int Col(TSZPVPOJKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TSZPVPOJKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  // A cell typed through the form's own check and commit; a refusal is
  // shown as a warning.
  static bool Type(TSZPVPOJKovraRoluj& s, const char* ident, int row, std::string text) {
    return s.Form->CheckAndCommitCell(Col(s, ident), row, true, ident, text);
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& e : company.host().entries())
      if (e.message.kind == 'W') out.push_back(e.message.text);
    return out;
  }

  // The program's own average wage (the company year's), put back after each test.
  const std::function<std::int32_t()> program_average_wage_ =
      base::CurrentAppContext().LayerOpeners<TPremiumDiscountFormOpeners>().average_wage;
  // Members are initialised in the order of declaration, so the Qt application exists before
  // `company` and the forms are built. The comma expression runs the call for its effect and
  // stores true.
  bool app_ = (static_cast<void>(qt_test_app()), true);  // before any widget
  editors::master::testing::EditorCompany company;
  std::string fresh, edited;
  bool shown = false;
};

TEST_F(PremiumRebateList, ARowEditedByItsCellsIsSavedIntoTheEditedList) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}, {102, "9907020002", 20000, 'g', 0}});
  Rows grid;
  // The flags start at the opposite of what is expected, so a screen that never came up cannot
  // pass the checks after Open.
  bool hours_open_first = false, hours_open_second = true, hours_open_after_g = true;
  // Holds what Type returned, so false at the end means the cell was refused.
  bool refused = true;
  std::vector<std::string> picked;
  Open([&](TSZPVPOJKovraRoluj& s) {
    EXPECT_TRUE(s.Complete());
    EXPECT_TRUE(s.HasPickLists());
    EXPECT_EQ(s.Form->windowTitle().isEmpty(), false);
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      grid.push_back({Cell(s, "Y1a", r), Cell(s, "Jmeno", r), Cell(s, "RodCis", r), Cell(s, "VymerovaciZaklad", r),
                      Cell(s, "DuvodSlevy", r), Cell(s, kShorterHoursColumn, r), Cell(s, "ZkrDuvodSlevy", r)});
    EXPECT_EQ(s.ShorterHoursPlace(), Col(s, kShorterHoursColumn));
    // Rows count from 0 here but from 1 in Cell and Type. The first row has reason 'b' and its
    // hours are open; the second has 'g' and they are closed.
    hours_open_first = s.IsCellEditable(Col(s, kShorterHoursColumn), 0);
    hours_open_second = s.IsCellEditable(Col(s, kShorterHoursColumn), 1);
    // The assessment base is capped by 1.5 times the average wage (40000).
    refused = Type(s, "VymerovaciZaklad", 1, "60001");
    // 60000 is the limit itself and is still accepted; the 60001 typed before it is not.
    EXPECT_TRUE(Type(s, "VymerovaciZaklad", 1, "60000"));
    EXPECT_FALSE(Type(s, kShorterHoursColumn, 1, "7,5"));
    EXPECT_TRUE(Type(s, kShorterHoursColumn, 1, "30"));
    // A lower-case "g" closes the row's shorter working time.
    EXPECT_TRUE(Type(s, "DuvodSlevy", 1, " G "));
    hours_open_after_g = s.IsCellEditable(Col(s, kShorterHoursColumn), 0);
    // The reason typed back on the second row opens it again.
    EXPECT_TRUE(Type(s, "DuvodSlevy", 2, "a"));
    EXPECT_TRUE(Type(s, kShorterHoursColumn, 2, "8"));
    EXPECT_TRUE(s.IsCellEditable(Col(s, kShorterHoursColumn), 1));
    // The third employee picked by name fills the whole employee group;
    // a reason picked by its text fills its code.
    core::TObject* employee = s.GetPickListObject(Col(s, "Jmeno"), 2, "");
    // The last alias belongs to the reason and not to the employee, so it must come back empty.
    for (const char* alias : {"Y1a", "Jmeno", "RodCis", "STR_RodneCisN", "Y2abc", "DuvodSlevy"}) {
      std::string text;
      s.PickObjectToCellText(employee, alias, text);
      picked.push_back(text);
    }
    // With "a" at entry 1 of the reasons, entry 6 is reason "f".
    core::TObject* reason = s.GetPickListObject(Col(s, "ZkrDuvodSlevy"), 6, "");
    for (const char* alias : {"DuvodSlevy", "DuvodSlevaPojTxt"}) {
      std::string text;
      s.PickObjectToCellText(reason, alias, text);
      picked.push_back(text);
    }
    // Marks the list as changed and answers the question at closing with save; Open closes the
    // screen right after this function.
    s.SetChangedFlag(true);
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(grid, (Rows{{"1", "Zikmund Jan", "8003150001", "30000", "b", "12,50", "pečuje o dítě mladší 10 let"},
                        {"2", "Adamec Jan", "9907020002", "20000", "g", "", "je mladší 21 let"}}));
  EXPECT_TRUE(hours_open_first);
  EXPECT_FALSE(hours_open_second);
  EXPECT_FALSE(refused);
  // Two refusals, two warnings, in the order typed: 60001 over the limit and then "7,5" out of the
  // range of hours.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Tento údaj nesmí být větší 60000.", kHoursOutOfRange}));
  EXPECT_EQ(picked, (std::vector<std::string>{"3", "Bartoš Jan", "6001090003", "6001090003", "09.01.1960", "", "f",
                                              "je osobou se zdravotním postižením"}));
  EXPECT_FALSE(hours_open_after_g);
  // Saved into the new list, which the close made the edited one.
  EXPECT_FALSE(fs::exists(fresh));
  ASSERT_TRUE(fs::exists(edited));
  // For the first employee 30 hours were typed before the reason became "g", and the saved record
  // holds none: closing the hours drops the value. The reason typed as " G " arrives trimmed and
  // in lower case.
  EXPECT_EQ(ReadList(), (Rows{{"101", "8003150001", "60000", "g", ""}, {"102", "9907020002", "20000", "a", "8,00"}}));
}

// Each column of a group takes its own text from the picked object, and a
// column of the other group gets none.
TEST_F(PremiumRebateList, EveryColumnOfAGroupTakesItsTextFromThePickedObject) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}});
  const struct {
    const char* list;  // the column whose pick list gives the object
    int index;
    const char* alias;
    const char* text;
  } cases[] = {
      {"Y1a", 0, "Y1a", "1"},
      {"Y1a", 0, "Jmeno", "Zikmund Jan"},
      {"Y1a", 0, "RodCis", "8003150001"},
      {"Y1a", 0, "STR_RodneCisN", "8003150001"},
      {"Y1a", 0, "Y2abc", "15.03.1980"},
      // The master record holds no discount period: a new employee's row
      // starts without one.
      {"Y1a", 0, "Y65j", ""},
      {"Y1a", 0, "Y65k", ""},
      {"Y1a", 0, "ZkrDuvodSlevy", ""},
      {"DuvodSlevy", 1, "DuvodSlevy", "a"},
      {"DuvodSlevy", 1, "DuvodSlevaPojKod", "a"},
      {"DuvodSlevy", 1, "ZkrDuvodSlevy", "je starší 55 let"},
      {"DuvodSlevy", 1, "DuvodSlevaPojTxt", "je starší 55 let"},
      {"DuvodSlevy", 1, "Jmeno", ""},
  };
  std::vector<std::string> texts;
  Open([&](TSZPVPOJKovraRoluj& s) {
    for (const auto& c : cases) {
      // The start text tells an emptied cell from one PickObjectToCellText left alone: the cases
      // that expect "" would fail with "not filled".
      std::string text = "not filled";
      s.PickObjectToCellText(s.GetPickListObject(Col(s, c.list), c.index, ""), c.alias, text);
      texts.push_back(text);
    }
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  // Fewer texts would shorten the loop below and let missing cases pass.
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], cases[i].text) << cases[i].list << " " << cases[i].index << " " << cases[i].alias;
}

// The base is held against the year's average wage; a year the statutory
// table lacks refuses the cell with the one message that names the year,
// and no base is judged against another year's wage.
TEST_F(PremiumRebateList, TheBaseOfAYearWithoutAnAverageWageIsRefused) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}});
  base::CurrentAppContext().LayerOpeners<TPremiumDiscountFormOpeners>().average_wage = [] {
    return payrolldata::PrumernaMzda(core::statutory::kYearWithoutStatutoryValues);
  };
  bool taken = true;
  std::size_t before = 0, after = 0;
  std::string base;
  Open([&](TSZPVPOJKovraRoluj& s) {
    // The counts are taken around the one typed cell, so messages from opening the form are kept
    // out and a second message from the check would show.
    before = company.host().entries().size();
    // With the fixture's wage 100 would be far below the limit of 60000, so the refusal comes from
    // the missing wage and not from the size of the base.
    taken = Type(s, "VymerovaciZaklad", 1, "100");
    after = company.host().entries().size();
    base = Cell(s, "VymerovaciZaklad", 1);
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_FALSE(taken);
  ASSERT_EQ(after, before + 1) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(company.host().entries().back().message.caption, "Interní chyba");
  EXPECT_EQ(company.host().entries().back().message.text,
            "funkce PrumernaMzda(chybí aktuální rok), kontaktujte naši firmu prosím");
  EXPECT_EQ(base, "30000");
}

TEST_F(PremiumRebateList, AnEmployeeMissingFromTheListLeavesItUnedited) {
  // 999 is not an employee of the company, so the list cannot be completed. The screen still
  // opens, but read-only and without pick lists, and the file keeps its bytes.
  WriteList({{101, "8003150001", 30000, 'b', 12.5}, {999, "0101010000", 10000, 'a', 0}});
  const std::string before = Bytes(fresh);
  bool read_only = false, rows_editable = true, birth_numbers = true, reasons = true, lists = true;
  Open([&](TSZPVPOJKovraRoluj& s) {
    EXPECT_FALSE(s.Complete());
    lists = s.HasPickLists();
    read_only = s.Form->FReadOnly;
    rows_editable = s.Form->FRowsEditable;
    birth_numbers = s.Form->Stringgrid->GetColumnEditable(Col(s, "RodCis"));
    reasons = s.Form->Stringgrid->GetColumnEditable(Col(s, "DuvodSlevy"));
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(read_only);
  EXPECT_FALSE(rows_editable);
  EXPECT_FALSE(birth_numbers);
  EXPECT_FALSE(reasons);
  EXPECT_FALSE(lists);
  EXPECT_EQ(Bytes(fresh), before);
  EXPECT_FALSE(fs::exists(edited));
}

TEST_F(PremiumRebateList, RepeatedEmployeesBlockTheSave) {
  // The two cases keep the checks apart. The first repeats a birth number under two IDs; the
  // second repeats ID 101 with an empty birth number, so the birth number check finds no pair and
  // the employee check has to catch it.
  struct Case {
    const char* what;
    std::vector<Rebate> rows;
    const char* warning;
    const char* column;
  } cases[] = {
      {"same birth number",
       {{101, "8003150001", 30000, 'b', 12.5}, {102, "8003150001", 20000, 'a', 10}},
       "Chyba - stejná rodná čísla - zaměstnanec může být v seznamu uveden jen jednou. ", "RodCis"},
      {"same employee",
       {{101, "8003150001", 30000, 'b', 12.5}, {101, "", 20000, 'a', 10}},
       "Chyba - zaměstnanec může být v seznamu uveden jen jednou. ", "Y1a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    company.host().clear();
    WriteList(c.rows);
    bool accepted = true;
    int col = -1, row = -1, expected_col = 0;
    Open([&](TSZPVPOJKovraRoluj& s) {
      // Called directly, so the answer can be read from its arguments: `accepted` turns false and
      // `col` becomes the grid column of the repeated value. They start at values the checks below
      // would not accept.
      s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
      expected_col = Col(s, c.column);
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(col, expected_col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
  }
}

TEST_F(PremiumRebateList, DeletingEveryRowLeavesAnEmptyList) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}, {102, "9907020002", 20000, 'g', 0}});
  int rows_left = -1;
  Open([&](TSZPVPOJKovraRoluj& s) {
    s.Form->activateWindow();
    // An ASSERT inside the lambda leaves the lambda and not the test. `rows_left` would then still
    // be -1, and the check after Open fails the test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.Form.get()));
    s.Form->ADellAllRows->trigger();
    rows_left = s.GetDataRowCount();
    s.SetChangedFlag(true);
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(rows_left, 0);
  ASSERT_TRUE(fs::exists(edited));
  // Saved with no rows, the list becomes a file of zero bytes and is not removed.
  EXPECT_EQ(Bytes(edited), "");
}

TEST_F(PremiumRebateList, ADamagedListIsNotShownAndKeepsItsBytes) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}, {102, "9907020002", 20000, 'g', 0}});
  const std::string whole = Bytes(fresh);
  // One cut takes 100 bytes off the end, the other keeps the first 200. In both cases the whole
  // list is turned down; no row that might still be readable is shown.
  for (const std::string& bytes : {whole.substr(0, whole.size() - 100), whole.substr(0, 200)}) {
    SCOPED_TRACE(bytes.size());
    company.host().clear();
    WriteBytes(bytes);
    Open([](TSZPVPOJKovraRoluj& s) {
      // Ready to save if the screen did come up, so that a damaged list shown by mistake would be
      // saved and the file checks below would catch it.
      s.SetChangedFlag(true);
      s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
    });
    EXPECT_FALSE(shown);
    const std::vector<std::string> warnings = Warnings();
    ASSERT_FALSE(warnings.empty()) << ::testing::PrintToString(company.Messages());
    EXPECT_NE(warnings.back().find("Chyba při načítání dat do formuláře: " + std::string(kPremiumRebateListTitle)),
              std::string::npos)
        << warnings.back();
    EXPECT_EQ(Bytes(fresh), bytes);
    EXPECT_FALSE(fs::exists(edited));
  }
}

}  // namespace
}  // namespace pel::filings

namespace pel::filings {
namespace {

// Another program's save of the list: read, add the employee's row, save
// under the hold.
bool OtherProgramAddsRebate(std::int32_t id, const char* birth_number) {
  pd::TExtObjectListSezSlevZamPVPOJ list(2026);
  // False comes back both for a list that does not load and for one that another program holds,
  // since BeginEdit takes the hold. RunInChild turns true into 0 and false into 1, the numbers the
  // test compares.
  if (list.Load(nullptr) != core::LoadResult::Loaded || !list.BeginEdit()) return false;
  pd::TWVetaSezSlevZam w;
  w.IDZam = id;
  w.RodCis = birth_number;
  w.VymerovaciZaklad = 20000;
  w.DuvodSlevy = 'g';
  list.Add(std::make_unique<pd::Type_SezSlevZamPVPOJ_obj>(w));
  // The result is kept while the hold is released, so EndEdit runs even when the save failed.
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

// With the list open before editing starts, another program adds a row:
// the clerk's save keeps it and the shorter hours of the row the clerk did
// not touch, and the list stays held after that save.
TEST_F(PremiumRebateList, ARowAnotherProgramSavedWhileTheListWasOpenIsKept) {
  WriteList({{101, "8003150001", 30000, 'b', 12.5}});
  // Editing must not start by itself, or the screen would hold the list before the other program
  // can save its row.
  tableview::THrprik::AutoEditOnStartAllowed = false;
  int other = -1, while_held = -1, rows_shown = -1;
  Open([&](TSZPVPOJKovraRoluj& s) {
    other = testsupport::RunInChild([] { return OtherProgramAddsRebate(102, "9907020002"); });
    // Switching editing on takes up the row saved meanwhile: the screen goes from the one row
    // written to two. The base typed next changes the first row alone.
    s.Form->ZapVypEditClick();
    rows_shown = s.GetDataRowCount();
    EXPECT_TRUE(Type(s, "VymerovaciZaklad", 1, "35000"));
    s.SetChangedFlag(true);
    // Saves while the screen stays open. The hold stays with it, so the second child gets false
    // and employee 103 never reaches the file.
    s.Form->Edit.MUlozitZmenyClick();
    while_held = testsupport::RunInChild([] { return OtherProgramAddsRebate(103, "6001090003"); });
  });
  // Reset before the ASSERT below, which could leave the test early and keep automatic editing off
  // for later tests.
  tableview::THrprik::AutoEditOnStartAllowed = true;
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(other, 0) << "the other program could not save";
  EXPECT_EQ(rows_shown, 2) << "the screen shows the other program's row once editing starts";
  EXPECT_EQ(while_held, 1) << "another program saved while the screen held the list";
  EXPECT_EQ(ReadList(), (Rows{{"101", "8003150001", "35000", "b", "12,50"}, {"102", "9907020002", "20000", "g", ""}}));
}

}  // namespace
}  // namespace pel::filings
