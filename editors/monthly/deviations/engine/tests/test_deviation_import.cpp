// The attendance rows completed before they replace the screen's rows: a
// file without its identifiers imports nothing, unknown employees and rows
// without a code are dropped with their lines, the rest is completed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"

namespace pel::editors::deviations {
namespace {

// Feeds small grids to CompleteImportedRows, which edits them in place and reports through a list
// of lines. Row 0 holds these identifiers and the data rows follow, with stub look-ups standing in
// for the staff and code definitions. The tests address cells by position in this list (1 code, 9
// abbreviation, 10 name, 11 department), so a changed order must be carried through to those
// indexes.
const std::vector<std::string> kIds = {"Y1a", "OdKod", "DenZa", "DenKo", "Hod",   "min",  "ZvlDN",
                                       "MPrDatum", "Dnu", "OdZkr", "Jmeno", "Y1b", "Y10d"};

std::vector<std::string> Line(const char* pn, const char* code) {
  std::vector<std::string> r(kIds.size());
  r[0] = pn;
  r[1] = code;
  // A marker that shows later whether the abbreviation was replaced or left alone.
  r[9] = "read";
  return r;
}

struct Lookups {
  int employee_lookups = 0;
  TImportLookups Make() {
    TImportLookups l;
    // The lambda captures this to count its calls, so the Lookups object must outlive the look-ups
    // made from it.
    l.employee = [this](std::int32_t pn, std::string& name, std::string& dept) {
      ++employee_lookups;
      if (pn != 101) return false;
      name = "Nováková Jana";
      dept = "310";
      return true;
    };
    l.abbreviation = [](int code, std::string& a) {
      if (code != 9) return false;
      a = "C Dovolená";
      return true;
    };
    return l;
  }
};

TEST(AttendanceImport, MissingIdentifiersImportNothing) {
  for (const char* missing : {"Y1a", "Jmeno", "OdZkr", "OdKod", "Y1b"}) {
    TImportGrid grid = {kIds, Line("101", "9")};
    std::erase(grid[0], missing);
    // Copied after the identifier is erased, so the comparison proves that a refused import leaves
    // the grid untouched.
    const TImportGrid before = grid;
    Lookups l;
    std::vector<TImportLine> lines;
    EXPECT_FALSE(CompleteImportedRows(grid, l.Make(), lines)) << missing;
    EXPECT_EQ(grid, before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Chybný soubor docházky, import nebude proveden");
    EXPECT_TRUE(lines[0].error);
  }
  // With no data rows the import succeeds silently, even though x is none of the required
  // identifiers and no look-ups are set.
  TImportGrid only_ids = {{"x"}};
  std::vector<TImportLine> lines;
  EXPECT_TRUE(CompleteImportedRows(only_ids, {}, lines));
  EXPECT_TRUE(lines.empty());
}

TEST(AttendanceImport, UnknownEmployeesAndBadCodesAreDroppedWithTheirLines) {
  TImportGrid grid = {kIds,           Line("101", "9"),  Line("555", "2"), Line("555", "2"),
                      Line("555", "9"), Line("101", "x"), Line("101", "1777")};
  Lookups l;
  std::vector<TImportLine> lines;
  ASSERT_TRUE(CompleteImportedRows(grid, l.Make(), lines));
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[1][1], "9");
  EXPECT_EQ(grid[1][9], "C Dovolená");
  EXPECT_EQ(grid[1][10], "Nováková Jana");
  EXPECT_EQ(grid[1][11], "310");
  // A numeric code without a definition keeps its row, whereas the code x cost its row.
  EXPECT_EQ(grid[2][1], "1777");
  EXPECT_EQ(grid[2][9], "read");  // no definition: the cell as read
  // Last row first; three rows of one unknown number, one look-up.
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Odstraněna data pro zaměstnance: 101- chybný kód odchylky",
                       "Odstraněna data pro zaměstnance: 555- zaměstnanec ve mzdách nenalezen",
                       "Odstraněna data pro zaměstnance: 555- zaměstnanec ve mzdách nenalezen",
                       "Odstraněna data pro zaměstnance: 555- zaměstnanec ve mzdách nenalezen",
                   }));
  // From the bottom up: 101 with 1777, 101 with x, 555 once for its three rows, then 101 with 9. A
  // known number is thus looked up again for each row, and before its code is judged.
  EXPECT_EQ(l.employee_lookups, 4);
}

TEST(AttendanceImport, CodeConversionWithoutATableKeepsTheTrimmedText) {
  EXPECT_EQ(ConvertImportedCode("  X1 ", nullptr), "X1");
  EXPECT_EQ(ConvertImportedCode("", nullptr), "");
}

}  // namespace
}  // namespace pel::editors::deviations
