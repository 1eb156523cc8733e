/*
 * Exercises the wage and attendance composition report from employee-month values to printed rows.
 * The fixture turns lists of people into a table view. Tests then either collect that view into
 * blocks per department and category, or run the whole job over it and read the row table back.
 * The step between, from a matrix of groups and lines to the 90 text lines of a row, is also
 * tested alone with matrices filled by hand. The view has to be built, with its month range,
 * before anything is collected or printed from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_SKLP.h"

namespace {

using pel::reports::sklp::SKLMTKovraSes;
using pel::reports::sklp::SKLMTTableIndexFilter;
using pel::reports::sklp::TSklpMatrix;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// Repeats the values for each month, month by month. The inner loop takes each Value by copy,
// because initializer list elements are const and the month has to be written into it. Any month
// already set in a value is replaced.
std::vector<Value> Months(std::initializer_list<int> months, std::initializer_list<Value> values) {
  std::vector<Value> out;
  for (int m : months)
    for (Value v : values) {
      v.month = m;
      out.push_back(v);
    }
  return out;
}
// Takes the first list by value, so the caller's list stays as it was. It serves for a person
// whose items differ between months.
std::vector<Value> Join(std::vector<Value> a, const std::vector<Value>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

double& SklpCompositionCell(TSklpMatrix& m, int group, int line) {
  return m[static_cast<std::size_t>(group - 1)][static_cast<std::size_t>(line - 1)];
}

class SklpComposition : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The job is made over *view, so it goes first, and both go before the base fixture ends its
  // period. Left to the destructor, they would outlive RecapPeriod::TearDown.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Each call replaces the view, so a reference returned by an earlier call is no longer valid.
  // The year is fixed at 2026. The months first..last limit what is collected, whatever other
  // months the people have values in.
  SKLMTTableIndexFilter& Build(const std::vector<Person>& people, int first, int last) {
    view = std::make_unique<SKLMTTableIndexFilter>();
    Fill(*view, people);
    view->Year = 2026;
    view->FirstMonth = first;
    view->LastMonth = last;
    return *view;
  }
  // The report's rows: key and the 90 lines as heading | item | value.
  struct Row {
    // The key is department_category, with C in place of whatever is summed over: 10_C is
    // department 10 in total, C_2 category 2 in total, C_C the company.
    std::string key, org, department, category;
    std::vector<std::string> lines;
  };
  // Needs a view from Build, which it dereferences. It prepares the job first and only then reads
  // the row table, as text cells.
  std::vector<Row> Rows() {
    job = std::make_unique<SKLMTKovraSes>(pel::reports::sklp::BuildSklpLayout, *view);
    job->SetOutputFile(period.data_dir() + "sklp.pts");
    pel::reports::sklp::PrepareSklpJob(*job);
    std::vector<Row> rows;
    auto* table = job->RowTable();
    for (int r = 0; r < table->Count(); ++r) {
      Row row{table->GetCellText(r, 0), table->GetCellText(r, 1), table->GetCellText(r, 2), table->GetCellText(r, 3),
              {}};
      for (int n = 0; n < pel::reports::sklp::kSklpRowLines; ++n) {
        // Cells 0 to 3 identify the row, then each line takes three cells: line n starts at 4 +
        // 3n, so the last of the 90 lines uses cells 271 to 273.
        const std::string line = table->GetCellText(r, 4 + 3 * n) + "|" + table->GetCellText(r, 5 + 3 * n) + "|" +
                                 table->GetCellText(r, 6 + 3 * n);
        // A line with all three cells empty is only filler up to the fixed row size, so it is
        // dropped.
        if (line != "||") row.lines.push_back(line);
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::unique_ptr<SKLMTTableIndexFilter> view;
  std::unique_ptr<SKLMTKovraSes> job;
};

// Compares the whole joined text, so a right value under a wrong item or heading does not count as
// found.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

// A worker of department 10, category 1, in every month of the quarter.
const std::vector<Value> kWorker = Months({1, 2, 3}, {{"u_UtvarMes", 10},
                                                      {"KD_SkladbaMzd", 1},
                                                      {"M_MesMzd", 20000},
                                                      {"M_PripPresc", 500},
                                                      {"M_Prem_Nakl", 1000},
                                                      {"M_Podily1", 300},
                                                      {"M_NahrDovolena", 700},
                                                      {"M_OdmDohPrace", 150},
                                                      {"h_HodCelkem", 16000},
                                                      {"h_HodUkol", 4000},
                                                      {"h_Prescas1", 250},
                                                      {"h_Nemoc", 800},
                                                      {"h_Dovolena", 1600},
                                                      {"h_Absence", 100},
                                                      {"pd_EvidStav", 100},
                                                      {"pd_PrepStav", 50},
                                                      {"pd_EvStav", 1},
                                                      {"KD_StupenZPS", 2}});

}  // namespace

// Each employee-month into the block of its month's department and
// category and into the company: lines, the group titles and the summary
// lines of group 5; the period's end from the last month alone; a month
// without a department left out everywhere.
TEST_F(SklpComposition, EmployeeMonthsIntoBlocksAndTheCompany) {
  // The third person has no department in month 1, so those 5000 must appear nowhere. Month 2 puts
  // 40 into department 10, category 2, which makes the third block.
  Build({{1, kWorker},
         {1, Months({1, 2, 3}, {{"u_UtvarMes", 9}, {"KD_SkladbaMzd", 2}, {"M_MesMzd", 1000}})},
         {1, Join(Months({1}, {{"u_UtvarMes", 0}, {"KD_SkladbaMzd", 2}, {"M_MesMzd", 5000}}),
                  Months({2}, {{"u_UtvarMes", 10}, {"KD_SkladbaMzd", 2}, {"M_MesMzd", 40}}))}},
        1, 3);
  pel::reports::sklp::TEOLUtvarSklMzHodnoty blocks;
  view->Collect(blocks);
  ASSERT_EQ(blocks.Count(), 3);
  // Department 9 sorts before 10.
  EXPECT_EQ(blocks.GetItem(0)->Department, 9);
  EXPECT_EQ(blocks.GetItem(1)->Department, 10);
  EXPECT_EQ(blocks.GetItem(1)->Category, 1);
  EXPECT_EQ(blocks.GetItem(2)->Category, 2);
  struct Case {
    int block;  // -1 the company
    int group, line;
    double value;
  };
  const Case cases[] = {
      {1, 1, 1, 60000},  {1, 1, 9, 60000},   {1, 2, 3, 1500},    {1, 2, 13, 1500},   {1, 3, 3, 2100},
      {1, 3, 15, 2100},  {1, 4, 1, 3000},    {1, 4, 11, 3000},   {1, 5, 1, 900},     {1, 5, 10, 900},
      {1, 5, 11, 63600}, {1, 5, 12, 3900},   {1, 5, 13, 67500},  {1, 6, 3, 450},     {1, 6, 34, 450},
      {1, 8, 1, 3},      {1, 8, 2, 1.5},     {1, 8, 3, 1},       {1, 8, 4, 1},       {1, 8, 5, 1},
      {1, 8, 6, 0},      {1, 9, 1, 120},     {1, 9, 2, 360},     {1, 9, 3, 7.5},     {1, 9, 10, 0},
      {1, 10, 2, 24},    {1, 10, 7, 24},     {1, 11, 2, 48},     {1, 11, 13, 48},    {1, 12, 2, 3},
      {1, 12, 8, 3},     {0, 1, 1, 3000},    {2, 1, 1, 40},      {-1, 1, 1, 63040},  {-1, 8, 3, 1},
      {-1, 5, 13, 70540},
  };
  for (const Case& c : cases) {
    TSklpMatrix& m = c.block < 0 ? view->Company : blocks.GetItem(c.block)->Values;
    EXPECT_NEAR(SklpCompositionCell(m, c.group, c.line), c.value, 1e-9) << c.block << ": " << c.group << "/" << c.line;
  }
  // An index beyond the list says so and gives nothing.
  EXPECT_EQ(blocks.GetItem(3), nullptr);
  // The message gives the last valid index, 2, against the one asked for, not the count of 3.
  EXPECT_NE(dialogs->texts().find("CHYBA: Počet prvků \"EOLUtvarSklMzHodnoty\" je menší než hledaný Index: 2 < 3"),
            std::string::npos)
      << dialogs->texts();
}

// The lines of a block: titles, the values that are not zero, the totals
// also when zero; the headcounts averaged over the months.
TEST_F(SklpComposition, LinesOfABlock) {
  TSklpMatrix m{};
  SklpCompositionCell(m, 1, 1) = 20000.4;
  // Totals are cells of their own, set here by hand, because the emitter prints what they hold and
  // does not add up the lines. That is why group 6 below shows 12.50 in its item but 0 in its
  // total.
  SklpCompositionCell(m, 1, 9) = 20000.4;
  SklpCompositionCell(m, 5, 13) = 20000.4;
  SklpCompositionCell(m, 6, 1) = 12.5;
  SklpCompositionCell(m, 8, 1) = 3;
  SklpCompositionCell(m, 8, 2) = 2.5;
  SklpCompositionCell(m, 10, 2) = 16;
  SklpCompositionCell(m, 10, 7) = 16;
  TSklpMatrix totals{};
  // The 3 is the number of months dividing the headcounts: 3 / 3 = 1.00 and 2.5 / 3 = 0.83. The
  // callback supplies the names of wage items and here knows only number 10.
  const auto block = pel::reports::sklp::SklpEmitBlockLines(m, &totals, 3, [](int n) {
    return n == 10 ? std::string("Měsíční mzda") : std::string();
  });
  ASSERT_EQ(block.lines.size(), 90u);
  EXPECT_FALSE(block.overflowed);
  std::vector<std::string> lines;
  for (const auto& l : block.lines)
    if (!(l.heading + l.item + l.value).empty()) lines.push_back(l.heading + "|" + l.item + "|" + l.value);
  const std::vector<std::string> expected = {
      "Základní mzdy||",
      "|M10 - Měsíční mzda|20000",
      "CELKEM Základní mzdy||20000",
      "Příplatky, doplatky, pohotovost||",
      "CELKEM Příplatky, doplatky, pohotovost||0",
      "Náhrady||",
      "CELKEM Náhrady||0",
      "Prémie||",
      "CELKEM Prémie||0",
      "Odměny, podíly||",
      "CELKEM Odměny, podíly||0",
      "CELKEM Základní mzdy, příplatky, doplatky, pohotovost, náhrady||0",
      "CELKEM Prémie, odměny, podíly||0",
      "CELKEM Základní mzdy, příplatky, doplatky, pohotovost, náhrady, prémie, odměny, podíly||20000",
      "Ostatní mzdy||",
      "|M18|12.50",
      "CELKEM Ostatní mzdy||0",
      "Skladba docházky do práce||",
      "Počty pracovníků||",
      "|Evidenční počet|1.00",
      "|Přepočtený počet|0.83",
      "Odpracováno, přesčas, svátek, noc, sobota + neděle||",
      "Pracovní neschopnost:||",
      "|H02 - Nemoc|16.00",
      "CELKEM Pracovní neschopnost:||16.00",
      "Placené volno:||",
      "CELKEM Placené volno:||0.00",
      "Neplacené volno:||",
      "CELKEM Neplacené volno:||0.00",
  };
  EXPECT_EQ(lines, expected);
  // The totals take the lines as they are, before any average.
  EXPECT_EQ(SklpCompositionCell(totals, 8, 1), 3);
  // Still 2.5 and not 0.83: averaging a block before adding it would divide the sums a second time
  // when the total row is printed.
  EXPECT_EQ(SklpCompositionCell(totals, 8, 2), 2.5);
  EXPECT_EQ(SklpCompositionCell(totals, 5, 13), 20000.4);
  EXPECT_EQ(SklpCompositionCell(totals, 7, 3), 0);
}

// A block of more lines than the row holds ends with the notice; the
// totals still take every line.
TEST_F(SklpComposition, ABlockBeyondNinetyLinesEndsWithTheNotice) {
  TSklpMatrix m{};
  const auto& groups = pel::reports::sklp::SklpGroups();
  double sum = 0;
  for (int g = 1; g <= 12; ++g)
    for (int k = 1; k < groups[static_cast<std::size_t>(g - 1)].TitleLine(); ++k) {
      // Fills only the item lines, those below each group's title line, and leaves the totals at
      // zero. Ones add up exactly in a double, so the sums can be compared with EXPECT_EQ.
      SklpCompositionCell(m, g, k) = 1;
      sum += 1;
    }
  TSklpMatrix totals{};
  const auto block = pel::reports::sklp::SklpEmitBlockLines(m, &totals, 1, [](int) { return std::string(); });
  ASSERT_EQ(block.lines.size(), 90u);
  EXPECT_TRUE(block.overflowed);
  EXPECT_EQ(block.lines[88].item, "M82");
  // The notice takes the 90th line itself and keeps the heading of the group where the room ran
  // out, here group 6.
  EXPECT_EQ(block.lines[89].heading, "Ostatní mzdy");
  EXPECT_EQ(block.lines[89].item, "===== DALŠÍ ŘÁDKY SE NA SESTAVU JIŽ NEVEJDOU =====");
  double taken = 0;
  for (int g = 1; g <= 12; ++g)
    for (int k = 1; k < groups[static_cast<std::size_t>(g - 1)].TitleLine(); ++k) taken += SklpCompositionCell(totals, g, k);
  EXPECT_EQ(taken, sum);
  // The last item line of the last group, far behind the cut, has still reached the totals.
  EXPECT_EQ(SklpCompositionCell(totals, 12, 7), 1);
}

// The rows: a block per department and category, a department's total
// when it has more than one, the categories' totals when there is more
// than one, the company last; the headcount averaged in every row.
TEST_F(SklpComposition, RowsOfBlocksAndTotals) {
  Build({{1, kWorker},
         {1, Months({1, 2, 3}, {{"u_UtvarMes", 9}, {"KD_SkladbaMzd", 2}, {"M_MesMzd", 1000}, {"pd_EvidStav", 100}})},
         {1, Months({2}, {{"u_UtvarMes", 10}, {"KD_SkladbaMzd", 2}, {"M_MesMzd", 40}})}},
        1, 3);
  const auto rows = Rows();
  std::vector<std::string> keys;
  for (const auto& r : rows) keys.push_back(r.key);
  // Department 9 has one category and so no 9_C row, while department 10 has two and gets 10_C
  // after them.
  EXPECT_EQ(keys, (std::vector<std::string>{"9_2", "10_1", "10_2", "10_C", "C_1", "C_2", "C_C"}));
  EXPECT_EQ(rows[0].org, "Útvar");
  EXPECT_EQ(rows[0].department, "9");
  EXPECT_EQ(rows[0].category, "Kategorie skladba mezd: 2");
  EXPECT_EQ(rows[3].department, "10 celkem");
  EXPECT_EQ(rows[3].category, "");
  EXPECT_EQ(rows[5].org, "Kategorie skladba mezd: 2   celkem");
  EXPECT_EQ(rows[6].org, "Organizace");
  EXPECT_EQ(rows[6].department, "celkem");
  struct Case {
    std::size_t row;
    const char* line;
  };
  const Case cases[] = {
      {0, "|M10 - |3000"},   {1, "|M10 - |60000"},   {3, "|M10 - |60040"},
      {3, "CELKEM Základní mzdy||60040"},             {5, "|M10 - |3040"},   {6, "|M10 - |63040"},
      {1, "|Evidenční počet|1.00"},                   {1, "|Přepočtený počet|0.50"},
      {6, "|Evidenční počet|2.00"},                   {6, "|Evidenční počet ke konci období - z toho TZP|1.00"},
      {1, "|Odpracováno v časové (měsíční) mzdě|360.00"},
  };
  // Row 3 adds 60000 + 40, row 5 adds 3000 + 40. The company's headcount is (3 + 3) / 3 = 2.00,
  // but the count at the period's end is not divided by the months and stays 1.00.
  for (const Case& c : cases) EXPECT_TRUE(Has(rows[c.row].lines, c.line)) << c.row << " " << c.line;
}

// A company of one category in every department has no category totals;
// a department of one category no department total.
TEST_F(SklpComposition, OneCategoryGivesNoTotalsOfCategories) {
  // The range is month 3 alone, so the worker's values of months 1 and 2 do not count.
  Build({{1, kWorker}, {1, Months({3}, {{"u_UtvarMes", 11}, {"KD_SkladbaMzd", 1}, {"M_MesMzd", 5}})}}, 3, 3);
  const auto rows = Rows();
  std::vector<std::string> keys;
  for (const auto& r : rows) keys.push_back(r.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"10_1", "11_1", "C_C"}));
}

// A period in which nobody has a department still prints the company's
// row, of zeros.
TEST_F(SklpComposition, NobodyWithADepartmentGivesTheCompanyRowAlone) {
  Build({{1, Months({3}, {{"KD_SkladbaMzd", 1}, {"M_MesMzd", 5}})}}, 3, 3);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, "C_C");
  EXPECT_TRUE(Has(rows[0].lines, "CELKEM Základní mzdy||0"));
}

// Department and category numbers that do not fit the key end the run
// instead of mixing blocks.
TEST_F(SklpComposition, NumbersBeyondTheKeyEndTheRun) {
  struct Case {
    std::int32_t department, category;
    bool fits;
  };
  // The key has room for eight digits of department and two of category: 99999999 and 99 just fill
  // it, while a ninth digit, a third one or a minus sign does not fit.
  for (const Case& c : {Case{99999999, 99, true}, Case{100000000, 1, false}, Case{-3, 1, false},
                        Case{5, 100, false}}) {
    Build({{1, Months({3}, {{"u_UtvarMes", c.department}, {"KD_SkladbaMzd", c.category}})}}, 3, 3);
    auto& e = *view->EOLKmen->RecordAt(0, -1);
    if (c.fits) {
      EXPECT_EQ(pel::reports::sklp::SklpSortKey(e, 3), "9999999999");
    } else {
      EXPECT_THROW((void)pel::reports::sklp::SklpSortKey(e, 3), pel::core::RangeError) << c.department << "/" << c.category;
      pel::reports::sklp::TEOLUtvarSklMzHodnoty blocks;
      // Collecting has to pass the error on too, so that no block is made under a wrong key.
      EXPECT_THROW(view->Collect(blocks), pel::core::RangeError);
    }
  }
}

TEST(SklpPeriodText, OneMonthOrARange) {
  EXPECT_EQ(pel::reports::sklp::SklpPeriodText(3, 3, 2026), "Skladba mezd a docházky do práce za období  03 / 2026");
  EXPECT_EQ(pel::reports::sklp::SklpPeriodText(1, 3, 2026), "Skladba mezd a docházky do práce za období  01 - 03 / 2026");
}
