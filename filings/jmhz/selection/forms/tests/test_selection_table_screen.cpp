// The selection table's result screen: the grid it builds from the column
// definitions and the cells the engine computes, the rows the conditions
// remove, its closing, and the column view's output built over a company's
// master file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <filesystem>

#include "filings/jmhz/selection/forms/TVyberTabKovraRoluj.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/engine/ViewColumn.h"
#include "tableview/forms/WLForm.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhzselection {
namespace {
namespace rzd = ::pel::payrolldata::rzd;

// Three employees; the wage lists hold item M1 of each month.
class FakeData : public SelectionData {
 public:
  // Keyed by row and item code. Rows count from 0, so "Zaměstnanec 1" is row 0.
  std::map<std::pair<int, std::string>, std::string> master;
  // Keyed by row, table letter, item number and month. Months 1 to 12 are this year's and negative
  // ones last year's, so {0, 'M', 1, -10} is the first employee's item M1 of last October.
  std::map<std::tuple<int, char, int, int>, std::string> wage;

  int EmployeeCount() const override { return 3; }
  // `at` throws for an item no test has filled in, so a column that reads an unexpected master
  // item fails loudly instead of showing a blank. The names of a month's master column must come
  // from here too, because MasterItemInMonth gives no value for any month.
  std::string MasterItem(int row, const std::string& code) override { return master.at({row, code}); }
  std::optional<std::string> MasterItemInMonth(int, const std::string&, int) override { return std::nullopt; }
  // Unlike a master item, an absent wage entry is normal: it gives an empty text, so a test fills
  // in just the months it needs.
  std::string WageListText(int row, char table, int item, int month) override {
    auto it = wage.find({row, table, item, month});
    return it == wage.end() ? std::string() : it->second;
  }
  std::string CompanyParameter(const std::string&) override { return {}; }
  std::string CalendarValue(const std::string&, int) override { return {}; }
  std::string TaxRefundItem(int, const std::string&) override { return {}; }
  std::string AnnualSettlementItem(int, const std::string&) override { return {}; }
  // Code texts are not looked up: the number comes back as its own text, as the value does in
  // CodeListText.
  std::string PersonalCodeListText(int, const std::string& n) override { return n; }
  std::string BankPayeeField(const std::string&, const std::string&) override { return {}; }
  std::string CodeListText(const std::string&, const std::string& v, bool) override { return v; }
};

// The code "M1" leads to the entries that `data.wage` keeps under table 'M', item 1. In these
// tests mode 3 gives a column for each month of the run, and mode 0 a single wage column.
SelectionColumn Wage(std::int32_t mode) {
  SelectionColumn c;
  c.item_code = "M1";
  c.source_kind = kSourceWageSheet;
  c.item_name = "XM1";
  c.short_caption = "Mzda";
  c.long_caption = "Hrubá mzda";
  c.month_mode = mode;
  c.numeric = true;
  return c;
}

// A text column, since `numeric` keeps its default. The tests put it first, so the name is
// `row[0]` in whatever OpenAndRead returns and can identify the employee.
SelectionColumn Name() {
  SelectionColumn c;
  c.item_code = "Y105";
  c.source_kind = kSourceMasterOfMonth;
  c.item_name = "XY105";
  c.short_caption = "Jméno";
  c.long_caption = "Jméno";
  return c;
}

// Positions are one less than in the grid: `header[0]` and `rows[r][0]` come from grid column 1,
// and `rows[0]` from grid row 1.
struct Shown {
  std::string title;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Opens the screen, reads its grid while it is shown and closes it.
Shown OpenAndRead(std::vector<SelectionColumn> defs, const SelectionTableRun& run, SelectionData& data,
                  int month = 2, int year = 2026) {
  Shown shown;
  // The timer has to be set before the screen opens, because OpenSelectionTable shows it modally
  // and returns after it has been closed. The callback runs inside that modal event loop, so
  // `shown` is filled by the time the call returns.
  QTimer::singleShot(0, [&] {
    TVyberTabKovraRoluj* s = SelectionTableScreen();
    // Without a screen there is nothing to read, and `shown` keeps its empty title, header and
    // rows.
    if (s == nullptr || !s->Form) return;
    ui::TKovraGrid& g = *s->Form->Stringgrid;
    shown.title = s->Form->windowTitle().toStdString();
    // GetCells takes the column first, then the row. Row 0 holds the captions; column 0 is left
    // out here and in the rows below.
    for (int c = 1; c < g.ColCount(); ++c) shown.header.push_back(g.GetCells(c, 0));
    for (int r = 1; r < g.RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c < g.ColCount(); ++c) row.push_back(g.GetCells(c, r));
      shown.rows.push_back(row);
    }
    // Closing the form ends the modal loop; without it the test would hang in OpenSelectionTable.
    // The screen object itself stays until CloseSelectionTable.
    s->Form->close();
  });
  OpenSelectionTable("VyberTisk", "", std::move(defs), run, data, month, year);
  return shown;
}

// The screen reads the program's start parameters: the company fixture's.
class SelectionTableScreenTest : public testsupport::ReportCompanyTest {
 protected:
  // The Qt application must exist before a timer or a widget is made, and the company fixture must
  // be set up before a screen reads its start parameters.
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    for (int r = 0; r < 3; ++r) {
      // Wages are built so that each cell tells its employee and month: (row + 1) * 100 plus the
      // month without its sign. Row 0 has 110 for last October and 101 for January; row 2 has 302
      // for February.
      data.master[{r, "Y105"}] = "Zaměstnanec " + std::to_string(r + 1);
      for (int m : {-10, -11, -12, 1, 2}) data.wage[{r, 'M', 1, m}] = std::to_string((r + 1) * 100 + (m < 0 ? -m : m));
    }
  }
  // Frees a screen the test left behind, before the base class takes down the company it reads
  // from. The result is dropped because a test may have closed its screen already or never opened
  // one.
  void TearDown() override {
    std::string sort;
    (void)CloseSelectionTable(sort);
    ReportCompanyTest::TearDown();
  }
  // A member rather than a local of the test: the screen gets it by reference and lives on after
  // OpenAndRead returns, until TearDown frees it.
  FakeData data;
};

TEST_F(SelectionTableScreenTest, MonthsFromLastOctoberMakeFiveColumnsAndASumWithTheirCells) {
  SelectionTableRun run;
  // The range crosses the year end: -10 is October of last year, 2 is February of this one, which
  // makes the five months -10, -11, -12, 1 and 2.
  run.month_from = -10;
  run.month_to = 2;
  run.month_count = 2;
  // Adds the last column, "Mzda(L10-2)", after the columns of the single months.
  run.months_summed = true;
  run.zero_text_number = "-";
  // Replaces the 201 that SetUp gave the second employee for January.
  data.wage[{1, 'M', 1, 1}] = "--";
  const Shown s = OpenAndRead({Name(), Wage(3)}, run, data);
  // OpenAndRead passes 2026 as the processing year, so month -10 is named as October 2025. In the
  // captions the same months carry an L before their number.
  EXPECT_EQ(s.title, "Výběrová tabulka ( říjen 2025 - únor 2026 )");
  EXPECT_EQ(s.header, (std::vector<std::string>{"Jméno", "Mzda(L10)", "Mzda(L11)", "Mzda(L12)", "Mzda(1)", "Mzda(2)",
                                                "Mzda(L10-2)"}));
  ASSERT_EQ(s.rows.size(), 3U);
  // Rows are looked up by name, so the test does not depend on the order in which the grid shows
  // them.
  std::map<std::string, std::vector<std::string>> by_name;
  for (const auto& row : s.rows) by_name[row[0]] = row;
  // The sum is 110 + 111 + 112 + 101 + 102 = 536.
  EXPECT_EQ(by_name["Zaměstnanec 1"],
            (std::vector<std::string>{"Zaměstnanec 1", "110", "111", "112", "101", "102", "536"}));
  // Two hyphens from the wage list show the numeric zero text; the sum
  // counts them as nothing.
  EXPECT_EQ(by_name["Zaměstnanec 2"][4], "-");
}

// Both cases run the same condition over the same wages; just `remove_rows` differs. It decides
// whether a failing employee disappears or stays with a marked value.
TEST_F(SelectionTableScreenTest, RowsThatFailTheirConditionsAreRemoved) {
  struct Case {
    const char* name;
    bool remove;
    std::vector<std::string> kept;
  } cases[] = {
      {"removed", true, {"Zaměstnanec 2", "Zaměstnanec 3"}},
      {"kept with the prefix", false, {"Zaměstnanec 1", "Zaměstnanec 2", "Zaměstnanec 3"}},
  };
  for (const Case& c : cases) {
    SelectionTableRun run;
    // February alone, so the wages tested are 102, 202 and 302. With the condition below, the
    // first fails and the other two pass.
    run.month_from = run.month_to = run.month_count = 2;
    run.filter_rule = true;
    run.remove_rows = c.remove;
    run.condition_mode = 1;
    run.notmet_prefix = "!";
    SelectionColumn wage = Wage(0);
    wage.conditions = "060150";  // value > 150
    const Shown s = OpenAndRead({Name(), wage}, run, data);
    std::vector<std::string> names;
    for (const auto& row : s.rows) names.push_back(row[0]);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.kept) << c.name;
    // With the row kept, the failing cell shows the prefix in front of its value: 102 becomes
    // "!102".
    if (!c.remove) {
      for (const auto& row : s.rows) {
        if (row[0] == "Zaměstnanec 1") {
          EXPECT_EQ(row[1], "!102") << c.name;
        }
      }
    }
    // The second case opens a screen of its own, so the one from this case is freed first; closing
    // the form in OpenAndRead did not do that.
    std::string sort;
    (void)CloseSelectionTable(sort);
  }
}

// The column view's output carries the export entry first in its menu bar,
// no save item, and the sum and column items in its pop-up, which act on
// the rows shown.
TEST_F(SelectionTableScreenTest, TheOutputOffersTheExportEntryAndTheSumItems) {
  SelectionTableRun run;
  run.month_from = run.month_to = run.month_count = 2;
  // Gives the third employee the first one's name, so that grouping by name has two rows to add
  // up.
  data.master[{2, "Y105"}] = "Zaměstnanec 1";
  std::string first_entry;
  std::vector<std::string> export_items, popup;
  // Starts as the opposite of what is expected, like the -1 of `rows_after_removal`, so the test
  // fails if the callback never gets to read the form.
  bool save_visible = true;
  std::vector<std::vector<std::string>> grouped;
  int rows_after_removal = -1;
  QTimer::singleShot(0, [&] {
    TVyberTabKovraRoluj* s = SelectionTableScreen();
    if (s == nullptr || !s->Form) return;
    tableview::THrprik& f = *s->Form;
    const QList<QAction*> bar = f.menuBar()->actions();
    if (!bar.isEmpty() && bar[0]->menu()) {
      first_entry = bar[0]->text().toStdString();
      for (QAction* a : bar[0]->menu()->actions()) export_items.push_back(a->text().toStdString());
    }
    save_visible = f.MUlozitZmeny->isVisible();
    // Finds a pop-up entry by its caption. A missing entry gives null and its step is skipped; the
    // results then keep their initial values and the checks after the screen report it.
    auto item = [&](const std::string& caption) -> QAction* {
      for (QAction* a : f.PopMemu->actions())
        if (a->text().toStdString() == caption) return a;
      return nullptr;
    };
    // Separators are written as "-" so that the grouping of the menu is compared together with its
    // captions.
    for (QAction* a : f.PopMemu->actions()) popup.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    ui::TKovraGrid& g = *f.Stringgrid;
    // Puts the focus on the names column before the sum item is triggered; the expected result has
    // one row for each name.
    g.FocusCell(1, 1, true);
    if (QAction* sum = item("Sečti stejné položky sloupce")) {
      sum->trigger();
      // Read before the removal below, which takes these total rows away again.
      for (int r = 1; r < g.RowCount(); ++r) grouped.push_back({g.GetCells(1, r), g.GetCells(2, r)});
    }
    if (QAction* remove = item("Odeber součtové řádky")) {
      remove->trigger();
      // The header row is not counted.
      rows_after_removal = g.RowCount() - 1;
    }
    f.close();
  });
  OpenSelectionTable("VyberTisk", "", {Name(), Wage(0)}, run, data, 2, 2026);
  EXPECT_EQ(first_entry, "Export do souboru");
  EXPECT_EQ(export_items, (std::vector<std::string>{"Jen označené", "Všechny"}));
  EXPECT_FALSE(save_visible);
  // Must stop the test when there are fewer entries, because the next check builds a range from
  // the first 15. Entries after those are not compared.
  ASSERT_GE(popup.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(popup.begin(), popup.begin() + 15),
            (std::vector<std::string>{"Otoč datum", "-", "Přidej součtový řádek - Jen označené",
                                      "Přidej součtový řádek", "-", "Sečti stejné položky sloupce a přidej",
                                      "Sečti stejné položky sloupce", "Odeber součtové řádky", "-",
                                      "Zamkni po sloupec", "Odemkni všechny sloupce", "-",
                                      "Skryj nulové a prázdné sloupce", "Skryj sloupec",
                                      "Zobraz všechny skryté sloupce"}));
  // The first and the third employee share a name: their wages are added up.
  std::sort(grouped.begin(), grouped.end());
  // Rows 0 and 2 now share a name: 102 + 302 = 404. The second employee stays alone with 202.
  EXPECT_EQ(grouped, (std::vector<std::vector<std::string>>{{"Zaměstnanec 1", "404"}, {"Zaměstnanec 2", "202"}}));
  // every row is a total row after the grouping, so one blank row is left
  EXPECT_EQ(rows_after_removal, 1);
}

// An empty list of definitions makes OpenSelectionTable return without a screen, so there is
// nothing to close either.
TEST_F(SelectionTableScreenTest, NothingOpensWithoutColumnsAndClosingWithoutAScreenSaysSo) {
  SelectionTableRun run;
  run.month_from = run.month_to = 2;
  const Shown s = OpenAndRead({}, run, data);
  EXPECT_TRUE(s.header.empty());
  EXPECT_EQ(SelectionTableScreen(), nullptr);
  // A recognisable text shows that a close without a screen leaves the caller's `sort` as it was,
  // besides returning false.
  std::string sort = "untouched";
  EXPECT_FALSE(CloseSelectionTable(sort));
  EXPECT_EQ(sort, "untouched");
}

TEST(SelectionWageSheetMonths, WhatARunLoads) {
  // Each row gives the run's months, its month count, the processing month and whether that period
  // is still in input, then the expected last_from, last_to, this_from and this_to. A last year of
  // 0, 0 means none of its sheets are loaded; this year always has at least one month, even for a
  // run within last year.
  struct Case {
    int from, to, count, processing;
    bool in;
    WageSheetMonths want;
  } cases[] = {
      {-10, 2, 2, 2, true, {10, 12, 1, 2}},    // across the year end
      {-10, -12, -1, 2, true, {10, 12, 1, 1}},  // last year only
      {3, 5, 6, 6, false, {0, 0, 3, 6}},        // up to the processing month
      {2, 2, -1, 3, true, {0, 0, 2, 2}},
      {1, 1, 1, 1, true, {0, 0, 1, 1}},  // January still in input: nothing of this year is there
  };
  for (const Case& c : cases) {
    SelectionTableRun run;
    run.month_from = c.from;
    run.month_to = c.to;
    run.month_count = c.count;
    // Kept in a named variable because `std::tie` below binds references and cannot take members
    // of a temporary.
    const WageSheetMonths m = WageSheetMonthsOf(run, c.processing, c.in);
    // Compares the four bounds at once as tuples, since WageSheetMonths has no comparison of its
    // own.
    EXPECT_EQ(std::tie(m.last_from, m.last_to, m.this_from, m.this_to),
              std::tie(c.want.last_from, c.want.last_to, c.want.this_from, c.want.this_to))
        << c.from << ".." << c.to;
  }
}

TEST(SelectionColumnOfViewItem, TakesTheViewsNamesModesAndFormula) {
  tableview::TSerchPolozkaObj item;
  item.IdentPol = "Y10OSCIS";
  item.DFDNameId = 1;
  item.ObdobiIndex = 3;
  // The view's marker for "no condition" must not reach the engine as a condition; it becomes an
  // empty string.
  item.Podminka = std::string(tableview::kNoCondition);
  item.DefaultName = "Osobní číslo zaměstnance";
  item.NameOnSest = "Os.č.";
  item.IsNumerical = true;
  item.Delka = 7;
  SelectionColumn c = SelectionColumnOf(item);
  // For an ordinary item the name is an "X" followed by the item's code: "Y10OSCIS" gives
  // "XY10OSCIS".
  EXPECT_EQ(c.item_name, "XY10OSCIS");
  EXPECT_EQ(c.source_kind, 1);
  EXPECT_EQ(c.item_class, 1);
  EXPECT_EQ(c.conditions, "");
  EXPECT_EQ(c.short_caption, "Os.č.");
  EXPECT_EQ(c.long_caption, "Osobní číslo zaměstnance");
  // Nothing was set for the displayed part, so this is the value an item gets by default.
  EXPECT_EQ(c.displayed_part, "Hodnota");
  EXPECT_EQ(c.month_mode, 3);
  // Turns the same item into a computed one. Its class changes from 1 to 2, and its name is then
  // the formula text instead of the one made from the item's code.
  item.PolTyp = tableview::kViewComputedKind;
  item.FormulaText = "X###&A+B&Y10OSCISA1";
  c = SelectionColumnOf(item);
  EXPECT_EQ(c.item_class, 2);
  EXPECT_EQ(c.item_name, "X###&A+B&Y10OSCISA1");
}

// The output of a column view over the period's master file.
class SelectionOutputOfCompany : public testsupport::ReportCompanyTest {
 protected:
  // The column of the employees' personal numbers (master item 1a).
  static tableview::TSerchPolozkaObj PersonalNumberColumn() {
    tableview::TSerchPolozkaObj number;
    number.IdentPol = "1a";
    number.DFDNameId = 1;
    number.DefaultName = number.NameOnSest = "Os.č.";
    number.IsNumerical = true;
    number.Delka = 7;
    return number;
  }
};

TEST_F(SelectionOutputOfCompany, ShowsTheMasterItemsOfTheLoadedEmployees) {
  (void)qt_test_app();
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK IVO"}});
  // The request holds a pointer to this column, so it must live until Build has returned.
  const tableview::TSerchPolozkaObj number = PersonalNumberColumn();
  tableview::TViewOutputRequest request;
  request.columns = {&number};
  request.firstMonth = request.lastMonth = 3;
  std::vector<std::string> shown;
  // Set before Build for the same reason as in OpenAndRead: Build opens the screen modally and
  // comes back once the form is closed.
  QTimer::singleShot(0, [&] {
    TVyberTabKovraRoluj* s = SelectionTableScreen();
    if (s == nullptr || !s->Form) return;
    for (int r = 1; r < s->Form->Stringgrid->RowCount(); ++r) shown.push_back(s->Form->Stringgrid->GetCells(1, r));
    s->Form->close();
  });
  SelectionOutputBuilder builder;
  builder.Build(request);
  // Sorted because the order of the employees in the grid is not what is tested.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"101", "102"}));
  // The first Finish ends the output that Build opened and returns a value; the second finds no
  // output left and returns none.
  EXPECT_TRUE(builder.Finish().has_value());
  EXPECT_FALSE(builder.Finish().has_value());
}

// Before the screen opens the user is told which chosen months the period
// cannot give (they read as zeros), and a failed read of the personal data
// opens nothing.
TEST_F(SelectionOutputOfCompany, MonthsThePeriodCannotGiveAreToldBeforeTheScreenOpens) {
  (void)qt_test_app();
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  const tableview::TSerchPolozkaObj number = PersonalNumberColumn();
  struct Case {
    const char* name;
    int from, to;
    bool personal;
    std::string told;  // a piece of the one warning before the screen
    bool opens;
  };
  // The warning's last words depend on the state of the program's start parameters, so the
  // expected text is put together from the same state.
  const std::string state = base::StartParams().GetState() == 1 ? "výpočet a vytvoření sestav." : "vytvoření sestav.";
  // The elements name their type because a braced list in a range-for needs it to deduce one. The
  // case with the personal data stands last: the folder it creates is not removed, so cases placed
  // after it would find it too.
  for (const Case& c :
       {Case{"a later month", 5, 5, false, "máte vybrán měsíc(rozsah od - do) mimo dostupná data.", true},
        Case{"the processed month before its reports", 3, 3, false,
             "Za vybraný měsíc není dostupný mzdový list.\rData tohoto měsíce budou načtená jako nulová.\r"
             "Pro naplnění aktuálního měsíce proveďte " + state,
             true},
        Case{"months up to the processed one", 1, 3, false, "Za některý vybraný měsíc není dostupný mzdový list.\r", true},
        Case{"without the personal data", 3, 3, true, "Chyba při načítání personálních dat.", false}}) {
    SCOPED_TRACE(c.name);
    tableview::TViewOutputRequest request;
    request.columns = {&number};
    request.firstMonth = c.from;
    request.lastMonth = c.to;
    // The chosen months are judged against this one: 5 lies after it, 3 is the month itself, and 1
    // to 3 includes it.
    request.processingMonth = 3;
    request.needWageItems = true;
    request.warnEmptyMonths = true;
    request.needPersonnelData = c.personal;
    // A folder where the personnel file should be: it cannot be read.
    if (c.personal) std::filesystem::create_directories(base::StartParams().GetPersonnelMasterFilePath());
    // Drops the dialogs of the previous case, so that a text found below was shown in this one.
    dialogs->clear();
    bool opened = false;
    QTimer::singleShot(0, [&] {
      TVyberTabKovraRoluj* s = SelectionTableScreen();
      if (s == nullptr || !s->Form) return;
      opened = true;
      s->Form->close();
    });
    SelectionOutputBuilder builder;
    builder.Build(request);
    // When no screen opens, no modal loop has run the timer's callback. Pending events are handled
    // here, while `opened`, which the callback refers to, still exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->saw(c.told)) << dialogs->texts();
    EXPECT_EQ(opened, c.opens);
    (void)builder.Finish();
  }
}

// The view's own values besides the current master items: the master file
// of an earlier month, the bank payees and the annual settlements.
class SelectionViewDataOfCompany : public testsupport::ReportCompanyTest {
 protected:
  // A payee list with the placeholder and these payees (code, account).
  static void WritePayees(const std::vector<std::pair<std::int32_t, std::string>>& rows) {
    // The payers are loaded first because the payee list and its new records are built with a
    // pointer to them. A failed ASSERT leaves just this helper, not the test that called it.
    payrolldata::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij list(&payers, false);
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    for (const auto& [code, account] : rows) {
      auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
      payee->SetRecipientCode(code);
      payee->SetAccount(account);
      // The list takes ownership of the record, so `payee` is empty from here on.
      list.Add(std::move(payee));
    }
    // The records are so far added in memory; they are written by SaveAll, which stands between
    // BeginEdit and EndEdit.
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    ASSERT_TRUE(list.EndEdit());
  }
};

TEST_F(SelectionViewDataOfCompany, ReadsEarlierMonthsPayeesAndSettlementsByTheEmployee) {
  // February's master file knew employee 11 under another personal number
  // and not employee 12.
  period.WriteMaster({{.id = 11, .oscis = 201, .name = "NOVÁK JAN"}});
  // Month 2 gets its own master file by copying the one just written. File names are appended
  // directly to this path, so it has to end with a separator.
  const std::string february = base::StartParams().GetYearModulePeriodDataDir(2, 2);
  std::filesystem::create_directories(february);
  for (const char* name : {"MZ_KMEN.DTA", "MZ_KMEN.LCK"})
    std::filesystem::copy_file(period.path(name), february + name, std::filesystem::copy_options::overwrite_existing);
  // Must come after the copy: it replaces the period's master file, so March knows employee 11 as
  // 101 and February still as 201.
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  WritePayees({{5, "111"}, {6, "222"}});
  // Employee 11 settled his tax, employee 12 did not.
  {
    payrolldata::TExtObjectListRZD settlements(payrolldata::kRzdLabelYear);
    std::filesystem::create_directories(base::StartParams().GetTaxReconciliationDir());
    ASSERT_EQ(settlements.Load({}), core::LoadResult::Loaded);
    auto settled = std::make_unique<payrolldata::Type_RZD_obj>();
    // Ties the settlement to the employee by his ID, not by his personal number 101. The two name
    // fields come out joined as "Jan Novák" in item 10147.
    settled->Fields().set(rzd::ID_ZAM, 11);
    settled->Fields().set(rzd::JMENO, "Jan");
    settled->Fields().set(rzd::PRIJMENI, "Novák");
    settlements.Add(std::move(settled));
    ASSERT_TRUE(settlements.BeginEdit());
    ASSERT_TRUE(settlements.SaveAll());
    settlements.EndEdit();
  }

  tableview::TExtTableIndexFilter view;
  // The view is declared before `data` and so outlives it, which is needed because
  // ViewSelectionData keeps a reference to the view.
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  ASSERT_EQ(view.EOLKmen->Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(view.EOLKmen->Count(), 2);
  // The list's order is not taken for granted: `jan` is the row whose ID is 11. As the count was
  // checked to be 2, the other employee is at 1 - jan, so 0 gives 1 and 1 gives 0.
  const int jan = view.EOLKmen->RecordAt(0) != nullptr &&
                          static_cast<master::Type_Kmen_obj*>(view.EOLKmen->RecordAt(0))->EmployeeId() == 11
                      ? 0
                      : 1;
  const int eva = 1 - jan;
  // The processing month is March and the year is left at 0, which means the company's.
  ViewSelectionData data(view, 3);
  // Makes a missing value visible: "(none)" cannot be mistaken for a record whose item is empty.
  const auto in_month = [&data](int row, int month) {
    return data.MasterItemInMonth(row, "Y1a", month).value_or("(none)");
  };
  // The values are computed while this table is being built, so the payee and settlement files
  // must already be on disk. February's 201 against March's 101 shows that the employee is found
  // by ID. A payee code may have a leading space, while "0" and an unknown code both give an empty
  // text.
  struct Row {
    const char* what;
    std::string got, expected;
  } rows[] = {
      {"the processing month's record", in_month(jan, 3), "101"},
      {"February's record of the same employee", in_month(jan, 2), "201"},
      {"an employee February did not have", in_month(eva, 2), "(none)"},
      {"a month without a master file", in_month(jan, 1), "(none)"},
      {"last year's month without a file", in_month(jan, -12), "(none)"},
      {"a payee's account", data.BankPayeeField("6", "PjCUc"), "222"},
      {"a payee's code", data.BankPayeeField(" 5", "PjKod"), "5"},
      {"an unknown payee", data.BankPayeeField("9", "PjCUc"), ""},
      {"no payee", data.BankPayeeField("0", "PjCUc"), ""},
      {"the employee's settlement", data.AnnualSettlementItem(jan, "10147"), "Jan Novák"},
      {"an employee without a settlement", data.AnnualSettlementItem(eva, "10146"), ""},
      {"no refund file", data.TaxRefundItem(jan, "5352"), ""},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
  // A field the payee does not have cannot be computed.
  EXPECT_THROW((void)data.BankPayeeField("6", "Nonsense"), std::runtime_error);
}

// The calendar values of the company's year 2026 (the calendar made from
// its weekdays and public holidays: Good Friday and Easter Monday in April,
// eleven weekday holidays in all) and the texts of coded items: the fixed
// tables, the personnel code lists on disk, nothing for an item without a
// code list.
TEST_F(SelectionViewDataOfCompany, CalendarValuesAndCodeTextsComeFromTheYearsCalendarAndCodeLists) {
  {
    std::string file;
    for (const auto& [number, text] : std::vector<std::pair<std::int32_t, std::string>>{{3, "Dílna"}, {5, "Sklad"}}) {
      // A record has a fixed length: four bytes of number with the lowest first, one byte of text
      // length, then the text, and zeros up to the end. Number 3 is stored as 03 00 00 00.
      std::string record(payrolldata::kCisRecordLength, '\0');
      for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((number >> (8 * b)) & 0xFF);
      const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
      // The length is counted after the conversion: "Dílna" has 6 bytes in UTF-8 but 5 in
      // Windows-1250, so 5 is stored.
      record[4] = static_cast<char>(bytes.size());
      // Overwrites as many bytes as it inserts, so the record keeps its length and the next one
      // starts where it should.
      record.replace(5, bytes.size(), bytes);
      file += record;
    }
    // Written before `data` is asked for a text, because a code list is read on first use and then
    // kept.
    samples::write_file_at(payrolldata::PersonnelCodeListPath(2), file);
  }
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  tableview::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  ASSERT_EQ(view.EOLKmen->Load({}), core::LoadResult::Loaded);
  ViewSelectionData data(view, 3);
  // April 2026 has 22 weekdays, less Good Friday and Easter Monday, which gives 20. The year has
  // 261, less 11 holidays, which gives 250. Some codes follow the month passed in, while others
  // ignore it: "Pvr06" gives March and "Pvr33" February although month 1 is passed. "Pvr46" gives
  // an empty text, but a number beyond the table gives "0".
  struct Row {
    const char* what;
    std::string got, expected;
  } rows[] = {
      {"working days of the month asked for", data.CalendarValue("Pvr16", 4), "20"},
      {"working days of March by number", data.CalendarValue("Pvr06", 1), "22"},
      {"working days of the year", data.CalendarValue("Pvr17", 4), "250"},
      {"weekday holidays of the month asked for", data.CalendarValue("Pvr30", 4), "2"},
      {"weekday holidays of the year", data.CalendarValue("Pvr31", 1), "11"},
      {"days of February", data.CalendarValue("Pvr33", 1), "28"},
      {"days of the processing month", data.CalendarValue("Pvr44", 7), "31"},
      {"days of the year", data.CalendarValue("Pvr45", 1), "365"},
      {"the value without a meaning", data.CalendarValue("Pvr46", 1), ""},
      {"a number outside the table", data.CalendarValue("Pvr47", 1), "0"},
      {"a personnel code list's text", data.PersonalCodeListText(2, " 3"), "Dílna"},
      {"a number the list does not have", data.PersonalCodeListText(2, "4"), ""},
      {"a list without a file", data.PersonalCodeListText(4, "3"), ""},
      {"an item's code list by its code", data.CodeListText("PE009", "5", false), "Sklad"},
      {"the column's own text name", data.CodeListText("TXT_PE009", "3", false), "Dílna"},
      {"a yes/no item", data.CodeListText("3j", "1", false), "Ano"},
      {"an item without a code list", data.CodeListText("2a", "7", false), ""},
      {"an item without an abbreviation", data.CodeListText("PE009", "5", true), ""},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
}

}  // namespace
}  // namespace pel::filings::jmhzselection
