/*
 * Fills the tax statement layout with made-up rows and checks the text lines that come out. Render
 * picks a variant, builds a job over the layout, loads columns, rows and parameters and returns
 * the rendered lines, which the tests then search with Count or split into cells. The variant is
 * set through a free function and outlives a single job, so it has to be chosen before the layout
 * is built and put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/recordlist/TPoleObj.h"
#include "printtemplates/KovraSes.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/taxwithheld/SDaF_Pts.h"

namespace {

class TaxStatementSupportLayout : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    // The job goes before the base fixture takes down the period it was built in.
    job.reset();
    // Back to variant 1, so that a test which chose 2 or 3 does not pass its choice on to the next
    // one.
    pel::reports::SetTaxStatementSupportVariant(1);
    RecapPeriod::TearDown();
  }

  // A row job over the variant's layout with these columns and rows.
  std::vector<std::string> Render(int variant, const std::vector<std::string>& columns,
                                  const std::vector<std::vector<std::string>>& rows) {
    // The builder passed below takes only a stream, so the variant has to be in place before the
    // job builds its layout.
    pel::reports::SetTaxStatementSupportVariant(variant);
    job = pel::printtemplates::TExtKovraSes::CreateForRows(pel::reports::BuildTaxStatementSupportLayout);
    for (const auto& c : columns) job->AddColumn(c, 0);
    job->BuildLayout();
    job->BuildRowTable();
    // Cells carry no column name: the first cell of a row belongs to the first added column, and
    // so on.
    for (const auto& row : rows) {
      job->RowTable()->NewItem();
      for (const auto& cell : row) job->RowTable()->AddCell(cell);
      job->RowTable()->CommitItem();
    }
    for (int p = 0; p <= 5; ++p) job->SetParameter(p, "Parametr" + std::to_string(p));
    return pel::testsupport::recap::AllLines(pel::testsupport::recap::RenderRowLines(*job));
  }

  // Counts lines, not occurrences: a text standing twice on one line counts once, and a longer
  // number containing the text matches too.
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// Variant 1: one footer per month value with that month's totals, then
// the year's.
TEST_F(TaxStatementSupportLayout, ListTotalsEachMonthThenTheYear) {
  std::vector<std::string> columns = {"_Mesic", "Y1a", "JmenoTituly"};
  for (int k = 1; k <= 7; ++k) columns.push_back("_Sloup" + std::to_string(k));
  for (const char* stem : {"_PrepZ", "_NedZ", "_PrepC", "_NedC"})
    for (int k = 1; k <= 6; ++k) columns.push_back(stem + std::to_string(k));
  const auto row = [](const char* month, const char* number, const char* name, const char* month_over,
                      const char* year_over) {
    // 34 cells in the order of the columns above: 3 + 7 + 4 * 6. month_over lands in _PrepZ1 and
    // year_over in _PrepC1.
    std::vector<std::string> r = {month, number, name, "11", "12", "13", "14", "15", "16", "17"};
    for (int k = 1; k <= 6; ++k) r.push_back(k == 1 ? month_over : "0");
    for (int k = 1; k <= 6; ++k) r.push_back("0");
    for (int k = 1; k <= 6; ++k) r.push_back(k == 1 ? year_over : "0");
    for (int k = 1; k <= 6; ++k) r.push_back("0");
    return r;
  };
  const auto lines = Render(1, columns,
                            {row("01", "7", "Adam Karel", "501", "909"), row("01", "8", "Bílý Jan", "501", "909"),
                             row("02", "9", "Cibulka Petr", "408", "909")});
  // Two months and the year make three footers. Both rows of month 01 carry 501, yet it prints
  // once and unsummed: the totals arrive ready-made on each row.
  EXPECT_EQ(Count(lines, "Celkem přeplatky"), 3) << ::testing::PrintToString(lines);
  EXPECT_EQ(Count(lines, "Celkem nedoplatky"), 3);
  EXPECT_EQ(Count(lines, "Rok:"), 1);
  EXPECT_EQ(Count(lines, "501"), 1);
  EXPECT_EQ(Count(lines, "408"), 1);
  EXPECT_EQ(Count(lines, "909"), 1);
  EXPECT_EQ(Count(lines, "Opravy za běžné zdaň. období"), 1);
  EXPECT_EQ(Count(lines, "Cibulka Petr"), 1);
}

// Variant 2: the whole grid stands in the page header, each cell showing
// its own column; the employee count has no total.
TEST_F(TaxStatementSupportLayout, GridOfMonthsAndTotal) {
  pel::reports::NameTaxStatementSupportCells();
  EXPECT_EQ(pel::reports::TaxStatementSupportCell(2, 13), "_Sl213");
  std::vector<std::string> columns, values;
  for (int c = 1; c <= pel::reports::kSupportColumns; ++c)
    for (int r = 1; r <= pel::reports::kSupportRows; ++r) {
      columns.push_back(pel::reports::TaxStatementSupportCell(c, r));
      // The value tells its place: column 3, row 5 holds 3005, so a cell printed in the wrong spot
      // shows.
      values.push_back(std::to_string(1000 * c + r));
    }
  const auto lines = Render(2, columns, {values});
  const std::string all = ::testing::PrintToString(lines);
  for (const char* text : {"Úhrn", "Jak mělo být", "Parametr3", "Vratky z RZ"})
    EXPECT_EQ(Count(lines, text), 1) << text << all;
  // Twelve month lines of sixteen cells, the month label first, then the
  // total line of fourteen.
  std::vector<std::vector<std::string>> grid;
  for (const auto& l : lines) {
    std::vector<std::string> cells;
    std::istringstream in(l);
    for (std::string cell; in >> cell;) cells.push_back(cell);
    // Grid lines are known by their last cell, column 16: 16013 ends the total line, 16001 to
    // 16012 the month lines.
    if (!cells.empty() && (cells.back() == "16013" || (cells.size() == 16 && cells.back().starts_with("160"))))
      grid.push_back(cells);
  }
  ASSERT_EQ(grid.size(), 13u) << all;
  for (int r = 1; r <= 12; ++r) {
    const auto& cells = grid[static_cast<std::size_t>(r - 1)];
    EXPECT_EQ(cells.front().substr(0, 2), (r < 10 ? "0" : "") + std::to_string(r)) << all;
    // The label stands first and column 2 second, so index 2 is column 3.
    EXPECT_EQ(cells[2], std::to_string(3000 + r));
  }
  ASSERT_EQ(grid.back().size(), 15u) << all;
  EXPECT_EQ(grid.back()[0], "Úhrn");
  // Column 2, the employee count, is left out of the total line, so column 3 follows the label.
  EXPECT_EQ(grid.back()[1], "3013");
  EXPECT_THROW((void)pel::reports::TaxStatementSupportCell(17, 1), std::out_of_range);
}

// Another variant builds only the title and font: nothing to print.
TEST_F(TaxStatementSupportLayout, AnotherVariantIsEmpty) {
  pel::reports::SetTaxStatementSupportVariant(3);
  std::ostringstream out;
  pel::reports::BuildTaxStatementSupportLayout(out);
  // The template is written in Windows-1250, so it is converted before the search for Czech text;
  // the plain ASCII anchor name below can be sought in the raw bytes.
  const std::string text = pel::core::ToUtf8(pel::core::CodeTable::Windows1250, out.str());
  EXPECT_NE(text.find("Vyúčtování daně"), std::string::npos) << text.substr(0, 200);
  EXPECT_EQ(out.str().find("CtsSloup01Z"), std::string::npos);
}

}  // namespace
