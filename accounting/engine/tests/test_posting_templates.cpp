// The posting templates: which rows refuse a save as duplicates, and how an
// imported template file is merged with the templates kept so far.
#include <gtest/gtest.h>

#include "accounting/engine/posting_templates.h"

namespace pel::accounting {
namespace {

TEST(AccountingPostingTemplates, DuplicatesRefuseTheSave) {
  struct Case {
    const char* what;
    std::vector<PostingTemplateRow> rows;
    std::string message;  // empty: saved
  };
  // Abbreviations compare without regard to case, Czech letters included. Accounts compare as a
  // trimmed pair, so " 331" with "221" equals "331 " with " 221", but a swapped pair is a
  // different one. A lone blank row has nothing to match.
  const Case cases[] = {
      {"letter case", {{"mzdy", "521", "331"}, {"SOC", "524", "336"}, {"MZDY", "527", "331"}},
       "Duplicitní údaj zkratky na řádku 1\r\n(schoduje se řádkem 3 )"},
      {"Czech letters", {{"žádost", "1", "2"}, {"ŽÁDOST", "3", "4"}},
       "Duplicitní údaj zkratky na řádku 1\r\n(schoduje se řádkem 2 )"},
      {"same accounts", {{"A", "100", "200"}, {"MZ", " 331", "221"}, {"SOC", "331 ", " 221"}},
       "Duplicitní účty MD-DAL na řádku 2\r\n(schoduje se řádkem 3 )"},
      {"swapped accounts differ", {{"A", "331", "221"}, {"B", "221", "331"}}, ""},
      {"a single row", {{"", "", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = FindDuplicatePostingTemplate(c.rows);
    EXPECT_EQ(found ? found->message : "", c.message);
  }
  // Rows are numbered from 1, and the earlier row of the pair is the one reported.
  EXPECT_EQ(FindDuplicatePostingTemplate({{"x", "1", "2"}, {"y", "3", "4"}, {"X", "5", "6"}})->first_row, 1);
}

TEST(AccountingPostingTemplates, AnImportKeepsTheTemplatesTheFileLacks) {
  std::vector<std::vector<std::string>> grid = {{"dal", "Zkratka", "md"}, {"331", "MZDY", "521"}};
  // The file wins over a kept template of the same abbreviation, so 999 and 998 are dropped. "SOC
  // " is added trimmed, in the file's column order, and the blank template is left out.
  const std::vector<PostingTemplateRow> kept = {{"mzdy", "999", "998"}, {"SOC ", "524", "336"}, {"  ", "1", "2"}};
  std::string error;
  ASSERT_TRUE(MergeExistingPostingTemplates(grid, kept, error));
  // The heading gets its standard names, and an empty row closes the grid once something was
  // added.
  const std::vector<std::vector<std::string>> expected = {
      {"UcetD", "Zkratka", "UceMD"}, {"331", "MZDY", "521"}, {"336", "SOC", "524"}, {"", "", ""}};
  EXPECT_EQ(grid, expected);

  // Nothing of the kept ones missing: no empty row either.
  std::vector<std::vector<std::string>> full = {{"ZKRATKA", "MD", "DAL"}, {"SOC", "1", "2"}};
  ASSERT_TRUE(MergeExistingPostingTemplates(full, {{"soc", "524", "336"}}, error));
  EXPECT_EQ(full.size(), 2U);

  // Without a DAL column the file is refused before anything in the grid changes.
  std::vector<std::vector<std::string>> wrong = {{"ZKRATKA", "MD"}, {"SOC", "1"}};
  EXPECT_FALSE(MergeExistingPostingTemplates(wrong, kept, error));
  EXPECT_EQ(error, "Chybný soubor předkontace, import nebude proveden");
  EXPECT_EQ(wrong[0][0], "ZKRATKA");  // left as it came
}

}  // namespace
}  // namespace pel::accounting
