// The post-office abbreviation by postal code: spaces ignored, the first
// row of a code counts, unknown and malformed codes give nothing; the table
// is data read from its file, and a damaged file is refused with its line.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>

#include "reports/incomeconfirm/PostalAbbreviations.h"
#include "testsupport/fixtures/TempDir.h"

namespace {

using pel::reports::TPSCkratka;

class PostalAbbreviationLookup : public ::testing::Test {
 protected:
  void TearDown() override { pel::reports::ResetPostalAbbreviations(); }
};

TEST_F(PostalAbbreviationLookup, FindsByCode) {
  pel::reports::SetPostalAbbreviations(
      {{"36235", "Abert"}, {"10000", "Praha"}, {"41119", "Mšené"}, {"36235", "Jiná"}, {"79862", "Rozst"}});
  const TPSCkratka lookup;
  EXPECT_TRUE(lookup.Available());
  struct Case {
    const char* code;
    const char* abbreviation;
  } cases[] = {
      {"100 00", "Praha"}, {"10000", "Praha"}, {" 1 0 0 0 0 ", "Praha"}, {"36235", "Abert"},
      {"41119", "Mšené"},  {"79862", "Rozst"}, {"1000", ""},             {"99999", ""},
      {"100000", ""},      {"   ", ""},       {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup.Lookup(c.code), c.abbreviation) << '"' << c.code << '"';
}

TEST_F(PostalAbbreviationLookup, ReadsTheTableFile) {
  pel::testsupport::TempDir dir;
  const std::string path = dir.path() + "PSCZKRAT.TXT";
  std::ofstream(path, std::ios::binary) << "# comment\r\n67913;Sloup\r\n33101;Plasy\r\n";
  std::string error;
  ASSERT_TRUE(pel::reports::LoadPostalAbbreviations(path, &error)) << error;
  EXPECT_EQ(TPSCkratka().Lookup("679 13"), "Sloup");
  EXPECT_EQ(TPSCkratka().Lookup("33101"), "Plasy");

  struct Bad {
    const char* content;
    const char* line;
  } bad[] = {{"10000;Praha\n1000;Krátk\n", "řádek 2"}, {"10000;Praha\n10001;\n", "řádek 2"},
             {"1000a;Praha\n", "řádek 1"},            {"10000;Příliš dlouhá\n", "řádek 1"},
             {"10000 Praha\n", "řádek 1"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.content);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << b.content;
    EXPECT_FALSE(pel::reports::LoadPostalAbbreviations(path, &error));
    EXPECT_NE(error.find(b.line), std::string::npos) << error;
    EXPECT_FALSE(TPSCkratka().Available());
    EXPECT_EQ(TPSCkratka().Lookup("10000"), "");
  }
  EXPECT_FALSE(pel::reports::LoadPostalAbbreviations(dir.path() + "missing.txt", &error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

// The table the installation ships reads without a fault and begins with
// the entry of 36235.
TEST_F(PostalAbbreviationLookup, ShippedTableIsWellFormed) {
  std::string error;
  ASSERT_TRUE(pel::reports::LoadPostalAbbreviations(pel::testsupport::SourcePath("reports/incomeconfirm/PSCZKRAT.TXT"),
                                                    &error))
      << error;
  const TPSCkratka lookup;
  EXPECT_EQ(lookup.Lookup("36235"), "Abert");
  EXPECT_EQ(lookup.Lookup("100 00"), "Praha");
}

}  // namespace
