// The pay history's rules: the cell checks, the check of the table before
// it is saved, the texts stored from the grid and shown again, the grid
// written over an employee's history file, and the pay page's figures.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/paydev/engine/PayHistoryRules.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::personnel::paydev {
namespace {

// The percent sign marks the place of the date; Future() fills it in. The rest must match the
// message of CheckValidFromCell character for character, line break included.
const std::string kFuture =
    "UPOZORNĚNÍ: Zadali jste \"budoucí\" datum: %.\n\rDatum by mělo být z minulého měsíce zpracování nebo starší";

std::string Future(const std::string& date) {
  std::string m = kFuture;
  m.replace(m.find('%'), 1, date);
  return m;
}

// Processed month: May 2026.
TEST(PayHistoryCellCheck, ValidFromDates) {
  // Acceptance and message are separate expectations, because a date can be accepted and still
  // carry a warning.
  struct Case {
    std::string typed, kept;
    bool accepted;
    std::string message;
  };
  const Case cases[] = {
      {" 2026.04.30 ", "2026.04.30", true, ""},  // the month before: no warning
      {"2026.05.01", "2026.05.01", true, Future("2026.05.01")},  // the processed month itself
      {"2027.01.01", "2027.01.01", true, Future("2027.01.01")},
      {"2025.12.31", "2025.12.31", true, ""},
      {".  .", "", true, ""},
      {"0000.00.00", "", true, ""},
      {"2026.02.31", "2026.02.31", false, "Chybné datum !!!"},
      {"", "", false, "Chybné datum !!!"},  // the empty date is no date here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Going through CheckHistoryCell instead of the date check itself also proves that the key
    // PFZmR is tied to that check.
    const TCellVerdict v = CheckHistoryCell("PFZmR", c.typed, 2026, 5);
    EXPECT_EQ(v.accepted, c.accepted);
    EXPECT_EQ(v.text, c.kept);
    EXPECT_EQ(v.message, c.message);
  }
}

// Covers both sides of the limit, both decimal separators, and the two different refusals: too
// many hours and a number that cannot be converted.
TEST(PayHistoryCellCheck, WorkingTimeUpTo40Hours) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string message;
  };
  const std::string over = "Chybný úvazek...přesahuje 40 hodin týdně !!!";
  // 40 and 40.00 sit exactly on the limit and pass. "1e999" exceeds the range of a double, so it
  // gets the conversion message rather than the one about 40 hours.
  const Case cases[] = {
      {"40", true, ""},       {"40.00", true, ""}, {"37,5", true, ""}, {"", true, ""}, {"   ", true, ""},
      {"abc", true, ""},  // no number counts as 0
      {"40,5", false, over},  {"40.5", false, over}, {"41", false, over},
      {"1e999", false, "Chybný skutečný úvazek :1e999 !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const TCellVerdict v = CheckHistoryCell("PFSkU", c.typed, 2026, 5);
    EXPECT_EQ(v.accepted, c.accepted);
    EXPECT_EQ(v.message, c.message);
  }
  // other columns take anything
  EXPECT_TRUE(CheckHistoryCell("PFMzd", "xyz", 2026, 5).accepted);
}

// Checks the three outcomes of the table check and the position reported with a refusal. Rows
// count from 1, so a bad date in the second entry is expected as row 2.
TEST(PayHistorySaveCheck, StopsAtTheFirstRowWithoutDate) {
  using K = TSaveCheck::Kind;
  struct Case {
    const char* name;
    std::vector<TSaveCheckRow> rows;
    K kind;
    int row;
    bool date_column;
    std::string message;
  };
  // In the "empty date" case the second row also holds 99 hours, which would be refused if the
  // empty date did not end the check first. The "zero date" case adds spaces to show that the date
  // is trimmed before it is compared with the masks.
  const Case cases[] = {
      {"no rows", {}, K::RunBaseCheck, 0, false, ""},
      {"all fine", {{"2025.01.01", "40"}, {"2026.01.01", ""}}, K::RunBaseCheck, 0, false, ""},
      {"bad date", {{"2025.01.01", "40"}, {"2026.13.01", "20"}}, K::Refused, 2, true, "Chybné datum !!!"},
      {"hours over", {{"2025.01.01", "40,5"}}, K::Refused, 1, false, "Chybný úvazek...přesahuje 40 hodin týdně !!!"},
      // the masked empty date ends the check: the bad row below is not examined
      {"empty date", {{"2025.01.01", "40"}, {".  .", "99"}, {"bad", "99"}}, K::Accepted, 0, false, ""},
      {"zero date", {{" 0000.00.00 ", "99"}}, K::Accepted, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSaveCheck r = CheckHistoryRowsBeforeSave(c.rows);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.row, c.row);
    EXPECT_EQ(r.date_column, c.date_column);
    EXPECT_EQ(r.message, c.message);
  }
}

// Follows texts in both directions: a picked entry shrinks to its code when stored, and the code
// grows back into the entry when shown.
TEST(PayHistoryTexts, StoredAndShownAgain) {
  struct Case {
    const char* ident;
    std::string cell, stored;
  };
  // Empty cells separate the column kinds: coded and numeric columns store "0", while the function
  // name and the premium texts stay empty.
  const Case cases[] = {
      {"PFMzS", "1...hodinová", "1"}, {"PFMzS", "", "0"},
      {"PFSPT", " 2...nař.vl. 466/2024 Sb §5 soc. služby ", "2"},
      {"PFTSt", "", "0"}, {"PFTTr", " 12 ", "12"},
      {"PFSkU", ".", "0"}, {"PFMzd", "", "0"}, {"PFMzd", "25000.50 ", "25000.50"},
      {"PFOsO", "", "0"}, {"PFPh3", "  ", "0"},
      {"PFPt3", "  text  ", "text"}, {"PFFun", "", ""}, {"PFZmR", " 2026.01.01 ", "2026.01.01"},
      // Every premium and the working time store none as 0.
      {"PFPh1", "", "0"}, {"PFPh2", "", "0"}, {"PFPh4", "", "0"}, {"PFPh5", " 150 ", "150"},
      {"PFSkU", "", "0"}, {"PFSkU", " 37.5 ", "37.5"}, {"PFOsO", " 1200 ", "1200"}, {"PFPt1", "", ""},
  };
  // The key and the cell are printed on failure, since the loop sets no trace for the single case.
  for (const Case& c : cases) EXPECT_EQ(HistoryTextForSave(c.ident, c.cell), c.stored) << c.ident << "|" << c.cell;

  EXPECT_EQ(HistoryCellText("PFMzS", "1"), "1...hodinová");
  EXPECT_EQ(HistoryCellText("PFSPT", "4"), "4...nař.vl. 466/2024 Sb §5 odst.4 pedagog");
  // The wage systems end at code 2, so 7 finds no entry.
  EXPECT_EQ(HistoryCellText("PFMzS", "7"), "7");  // no entry: its own text
  EXPECT_EQ(HistoryCellText("PFMzS", ""), "");
  // PFTSt has no value list, so its stored number is shown unchanged.
  EXPECT_EQ(HistoryCellText("PFTSt", "3"), "3");
}

TEST(PayHistoryTexts, ColumnsInGridOrder) {
  const auto& c = PayHistoryColumns();
  // Nine fixed columns and five pairs make 19. ASSERT stops the test here, because the indexes
  // below would otherwise reach outside a shorter vector.
  ASSERT_EQ(c.size(), 19u);
  EXPECT_EQ(c[0].ident, "PFZmR");
  EXPECT_TRUE(c[0].required && c[0].unique);
  EXPECT_EQ(c[8].ident, "PFFun");
  EXPECT_EQ(c[9].ident, "PFPh1");
  EXPECT_EQ(c[10].caption, "Txt. příplatku  č.1");
  EXPECT_EQ(c[18].ident, "PFPt5");
  EXPECT_EQ(c[4].mask, "!" + std::string(29, 'c'));
  // Two leading characters, "!C", and 64 times "c" make 66.
  EXPECT_EQ(c[18].mask.size(), 66u);
}

// An employee's history file in May 2026.
struct PayHistoryFile : ::testing::Test {
  // The raw pointer is taken before the host is moved into the scoped holder; it stays usable for
  // as long as the holder owns the host. The employee number is set before the list is opened for
  // that employee.
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    employee = std::make_unique<master::Type_Kmen_obj>();
    employee->m().set_i32(master::kmen::ID_ZAM, 17);
    list = std::make_unique<payrolldata::TExtObjectListMZVHist>(employee.get(), &functions, &items);
    ASSERT_TRUE(list->OpenOrCreate(false));
  }
  void TearDown() override {
    // The list is released before the record definitions are freed; left to the fixture's
    // destructor, it would go only after them.
    list.reset();
    records::FreeDfdFiles();
  }
  // Fills four cells by grid position: 0 is the valid-from date, 1 the wage system, 6 the wage and
  // 8 the function. The vector has one text for every column, so the cells left empty are written
  // too and replace whatever a reused record held.
  static std::vector<std::string> Row(const std::string& date, const std::string& wage, const std::string& system) {
    std::vector<std::string> r(PayHistoryColumns().size());
    r[0] = date;
    r[1] = system;
    r[6] = wage;
    r[8] = "Účetní";
    return r;
  }
  // Derives the count from the file on disk, not from the list in memory. It includes the
  // kMZVHistFirstEntry records that precede the entries, which is why the tests add that constant
  // to the number of rows.
  std::int32_t RecordsInFile() {
    return static_cast<std::int32_t>(std::filesystem::file_size(list->FilePath()) /
                                     payrolldata::kMZVHistFileRecordLength);
  }
  // Loads the list again before reading it, so the returned texts come from what was saved rather
  // than from the objects just filled.
  std::vector<std::string> Reloaded(const char* key) {
    period.after_computation = true;  // no month state added to the load
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < list->Count(); ++i) out.push_back(list->EntryAt(i)->ItemText(key));
    return out;
  }

  // The order of the members matters, as they are destroyed in reverse: the list holds pointers
  // handed over from the employee and both code lists, so it is declared after them, and the
  // installed period comes after the period it was made from.
  samples::CompanyFixture company{{.year = 2026, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  payrolldata::TExtObjectListExtCis functions{1};
  payrolldata::TExtObjectListNazMPol items;
  std::unique_ptr<master::Type_Kmen_obj> employee;
  std::unique_ptr<payrolldata::TExtObjectListMZVHist> list;
};

// Grows the history from nothing to three records, then shrinks it to two, checking the file and
// the reloaded contents after each write.
TEST_F(PayHistoryFile, RowsWrittenByPositionAndOneRemoved) {
  ASSERT_TRUE(WriteRowsOverHistory(*list, {Row("2024.01.01", "20000", "0...měsíční"),
                                           Row("2025.01.01", "22000", "1...hodinová"),
                                           Row("2026.01.01", "24000", "2...měsíční na plný úvazek")}));
  EXPECT_EQ(RecordsInFile(), payrolldata::kMZVHistFirstEntry + 3);
  // The grid entries went out as their leading digits, so the reload gives plain codes.
  EXPECT_EQ(Reloaded("PFMzS"), (std::vector<std::string>{"0", "1", "2"}));

  // the middle row removed: the last row moves up, two records remain
  ASSERT_TRUE(WriteRowsOverHistory(*list, {Row("2024.01.01", "20000", "0...měsíční"),
                                           Row("2026.01.01", "24000", "2...měsíční na plný úvazek")}));
  EXPECT_EQ(RecordsInFile(), payrolldata::kMZVHistFirstEntry + 2);
  // 2025.01.01 is gone and 2026.01.01 now stands in the second record: the record is reused and
  // its texts replaced.
  EXPECT_EQ(Reloaded("PFZmR"), (std::vector<std::string>{"2024.01.01", "2026.01.01"}));
  // The wage was handed over as "20000" and comes back with two decimals.
  EXPECT_EQ(Reloaded("PFMzd"), (std::vector<std::string>{"20000.00", "24000.00"}));
  EXPECT_EQ(Reloaded("PFFun"), (std::vector<std::string>{"Účetní", "Účetní"}));
}

TEST_F(PayHistoryFile, AFailedWriteAnswersFalse) {
  // A first successful write shows that the later failure comes from the blocked path and not from
  // the setup.
  ASSERT_TRUE(WriteRowsOverHistory(*list, {Row("2024.01.01", "20000", "0")}));
  // a folder where the file should be: the write cannot replace it
  const std::string path = list->FilePath();
  std::filesystem::remove(path);
  // The inner folder makes the one at the file's path non-empty, so it cannot simply be removed or
  // replaced by a file.
  std::filesystem::create_directories(path + "/x");
  EXPECT_FALSE(WriteRowsOverHistory(*list, {Row("2025.01.01", "21000", "0")}));
  // A false result alone is not enough: the failure must also have been reported through the
  // dialog host.
  EXPECT_FALSE(host->entries().empty());
}

// One marked and one unmarked premium keep the sums apart: 30000 + 2000 + 1500 gives the total
// 33500, while only the marked 1000 goes into the 33000 for the history.
TEST(PayPageFigures, TotalsOfWageEvaluationAndPremiums) {
  const double premiums[5] = {1000, 500, 0, 0, 0};
  const bool marked[5] = {true, false, false, false, false};
  const TPayTotals t = ComputePayTotals(30000, 2000, premiums, marked);
  // Comparing texts checks the padding as well: "32000.00" has eight characters, so one space
  // precedes it.
  EXPECT_EQ(TotalText(t.without_premiums), " 32000.00");
  EXPECT_EQ(TotalText(t.premiums), "  1500.00");
  EXPECT_EQ(TotalText(t.total), " 33500.00");
  EXPECT_EQ(TotalText(t.marked_premiums), "  1000.00");
  EXPECT_EQ(TotalText(t.to_history), " 33000.00");

  EXPECT_DOUBLE_EQ(PanelNumber("1 234,50"), 1234.5);
  EXPECT_DOUBLE_EQ(PanelNumber("700"), 700);
  EXPECT_DOUBLE_EQ(PanelNumber(""), 0);
  EXPECT_DOUBLE_EQ(PanelNumber("x1"), 0);
}

TEST(PayPageFigures, NavigatorSteps) {
  TNavigator n{-1, 0};
  // A step with no records must leave the index at -1, which the counter and both direction flags
  // then reflect.
  n.Step(2);
  EXPECT_EQ(n.CounterText(), "počet:0");
  EXPECT_FALSE(n.CanGoBack() || n.CanGoForward());

  n.count = 3;
  struct Case {
    int step, index;
    bool back, forward;
    const char* counter;
  };
  // The cases form one walk on the same navigator, so each expected index depends on the row
  // before it and rows cannot be reordered. It starts at -1, where step 0 jumps to the last of
  // three records; the repeated steps at either end show that the index stays put.
  const Case cases[] = {{0, 2, true, false, "003/003"},  {-2, 0, false, true, "001/003"},
                        {-1, 0, false, true, "001/003"}, {1, 1, true, true, "002/003"},
                        {1, 2, true, false, "003/003"},  {1, 2, true, false, "003/003"},
                        {-1, 1, true, true, "002/003"},  {7, 2, true, false, "003/003"}};
  for (const Case& c : cases) {
    n.Step(c.step);
    EXPECT_EQ(n.index, c.index) << c.step;
    EXPECT_EQ(n.CanGoBack(), c.back) << c.step;
    EXPECT_EQ(n.CanGoForward(), c.forward) << c.step;
    EXPECT_EQ(n.CounterText(), c.counter) << c.step;
  }
  for (int kind : {1, 6, 8, 11, 14, 20}) EXPECT_TRUE(IsDecimalRateKind(kind)) << kind;
  // A sample of kinds outside the list, which must take the default branch.
  for (int kind : {0, 2, 3, 5, 16}) EXPECT_FALSE(IsDecimalRateKind(kind)) << kind;
}

}  // namespace
}  // namespace pel::editors::personnel::paydev
