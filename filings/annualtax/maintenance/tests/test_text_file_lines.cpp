// The import files' lines (any line end, sorted without repeats when asked,
// a byte-order mark off the header), their semicolon fields and the whole
// numbers in them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/annualtax/maintenance/TextFileLines.h"
#include "samples/TempDir.h"

namespace pel::filings::annualtax {
namespace {

using LineFields = std::vector<std::string>;

TEST(AnnualTaxCsvFields, SplitAtSemicolonsOnly) {
  struct TCase {
    const char* line;
    LineFields expected;
  };
  // Spaces belong to the field and commas do not split. A closing semicolon yields an empty last
  // field, and an empty line still yields one field. Inside quotes a semicolon is text and a
  // doubled quote stands for one.
  const TCase cases[] = {
      {"a;b;c", {"a", "b", "c"}},
      {"a;", {"a", ""}},
      {"", {""}},
      {" a ; b", {" a ", " b"}},
      {"\"x;y\";z", {"x;y", "z"}},
      {"\"a\"\"b\";c", {"a\"b", "c"}},
      {"1,5;2", {"1,5", "2"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(SplitSemicolonFields(c.line), c.expected) << c.line;
}

TEST(AnnualTaxCsvFields, WholeNumbersOnly) {
  struct TCase {
    const char* field;
    std::optional<std::int32_t> expected;
  };
  // Spaces are accepted before the number but not after it. 99999999999 is refused because it
  // exceeds the 32-bit limit of 2147483647, and "+-3" because only one sign may stand there.
  const TCase cases[] = {
      {"12", 12},          {"   12", 12},     {"-5", -5},         {"-1", -1},       {"0", 0},
      {"12 ", std::nullopt}, {"1.5", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
      {"", std::nullopt},  {" ", std::nullopt}, {"99999999999", std::nullopt}, {"+-3", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParseWholeNumber(c.field), c.expected) << "[" << c.field << "]";
}

class AnnualTaxTextFileLines : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const std::string path = dir.path() + "/in.csv";
    // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
    // closed before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  samples::TempDir dir;
  core::TExtInfotext protocol;
  // The leftover entry shows that loading replaces the contents and does not append to them.
  std::vector<std::string> lines{"left over"};
};

TEST_F(AnnualTaxTextFileLines, EveryLineEndCounts) {
  ASSERT_TRUE(LoadTextFileLines(Write("h\r\nb\nc\rd"), lines, protocol, false));
  EXPECT_EQ(lines, (LineFields{"h", "b", "c", "d"}));
  // An empty line in the middle is kept, while the line end after x does not open another line.
  ASSERT_TRUE(LoadTextFileLines(Write("h\r\n\r\nx\r\n"), lines, protocol, false));
  EXPECT_EQ(lines, (LineFields{"h", "", "x"}));
  EXPECT_EQ(protocol.Count(), 0);
}

TEST_F(AnnualTaxTextFileLines, SortedKeepsTheHeaderFirstAndDropsRepeats) {
  // The header loses its mark and stays on top while the rest is sorted, so a;1 comes before a;2.
  // "B;ŠÍR" repeats "b;Šír" regardless of case, accented letters included, and the spelling that
  // came first in the file survives.
  ASSERT_TRUE(LoadTextFileLines(Write("\xEF\xBB\xBFOsobní číslo;x\nb;Šír\na;2\nB;ŠÍR\na;1\n"), lines, protocol, true));
  EXPECT_EQ(lines, (LineFields{"Osobní číslo;x", "a;1", "a;2", "b;Šír"}));
  // A header alone keeps its mark: nothing is sorted.
  ASSERT_TRUE(LoadTextFileLines(Write("\xEF\xBB\xBFh"), lines, protocol, true));
  EXPECT_EQ(lines, (LineFields{"\xEF\xBB\xBFh"}));
}

TEST_F(AnnualTaxTextFileLines, MissingFileSaysSo) {
  const std::string path = dir.path() + "/none.csv";
  EXPECT_FALSE(LoadTextFileLines(path, lines, protocol, false));
  // A failed load also empties the list, so a caller cannot go on with the lines of an earlier
  // file.
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(protocol.Count(), 1);
  EXPECT_EQ(protocol.GetStoredLine(0).Text, "Soubor :" + path + " neexistuje.");
  EXPECT_EQ(protocol.GetStoredLine(0).Kind, core::kLineErrorEmphasised);
}

}  // namespace
}  // namespace pel::filings::annualtax
