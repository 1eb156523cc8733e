// The teaching-staff worksheet's rules: who makes a row, the category of a
// job code, the share in the salary-class column and the cells read from a
// master record.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/S_NUM.h"
#include "filings/statistics/p1c01/P1cTeachingStaff.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::statistics::p1c01 {
namespace p1c_rules_tests {

// The rules compare a leaving date with both month and year of this period, so the dates in the
// cases below depend on it.
constexpr core::TYPOBDOBI kSeptember{9, 2026};

// Facts not named in a case stay at their defaults, so each case differs from a plain teacher in
// the point its text names. Status 25 counts only with a leaving date in the processing month: 30
// September 2026 makes a row, while the same day in 2027 doesn't.
TEST(P1cRules, WhoMakesARow) {
  const TP1cFacts teacher{.mppnm = 1, .y3f = 0, .y6d = 101, .y10d = 1};
  const struct {
    const char* what;
    TP1cFacts facts;
    bool row;
  } cases[] = {
      {"teacher at work", teacher, true},
      {"no wage list this year", {.mppnm = 0, .y6d = 101, .y10d = 1}, false},
      {"an agreement", {.mppnm = 1, .y3f = 2, .y6d = 101, .y10d = 1}, false},
      {"job code 103", {.mppnm = 1, .y6d = 103, .y10d = 1}, false},
      {"last code 218", {.mppnm = 1, .y6d = 218, .y10d = 9}, true},
      {"status 10", {.mppnm = 1, .y6d = 101, .y10d = 10}, false},
      {"status 19", {.mppnm = 1, .y6d = 101, .y10d = 19}, false},
      {"status 25 leaving this month", {.mppnm = 1, .y6d = 101, .y10d = 25, .left = {30, 9, 2026}}, true},
      {"status 25 left in August", {.mppnm = 1, .y6d = 101, .y10d = 25, .left = {31, 8, 2026}}, false},
      {"status 25 leaving a year on", {.mppnm = 1, .y6d = 101, .y10d = 25, .left = {30, 9, 2027}}, false},
      {"status 28", {.mppnm = 1, .y6d = 101, .y10d = 28, .left = {30, 9, 2026}}, false},
      {"status 30", {.mppnm = 1, .y6d = 101, .y10d = 30}, false},
      {"status 31", {.mppnm = 1, .y6d = 101, .y10d = 31}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(P1cQualifies(c.facts, kSeptember), c.row) << c.what;
}

// The category "0" of job code 153 is a real one and differs from the empty text, which marks a
// code outside the teaching ones. Codes 103 and 113 show that the range from 101 to 218 has gaps.
TEST(P1cRules, CategoryOfEveryTeachingJobCode) {
  const struct {
    const char* category;
    std::vector<int> codes;
  } cases[] = {
      {"1", {101, 110, 111, 112, 116, 131, 152}}, {"2", {102, 140}}, {"3", {206}}, {"4", {151}},
      {"5", {148}}, {"6", {149}}, {"7", {147, 150, 218}}, {"8", {212}}, {"9", {154, 155}}, {"0", {153}},
      {"", {0, 103, 113, 219, 999}},
  };
  for (const auto& c : cases)
    for (int code : c.codes) EXPECT_EQ(P1cCategory(code), c.category) << code;
}

// The share is y5a / y5b rounded to thousandths, without trailing zeros, so 20 / 40 gives 0,5 and
// 2 / 3 gives 0,667. A share exists only if the column equals the class y4a, y1c lies from 1 to 4
// and y5b isn't zero; otherwise the cell is empty.
TEST(P1cRules, ShareInTheColumnOfTheSalaryClass) {
  core::SetDecimalSeparator(',');
  const struct {
    int column, y4a, y1c;
    double y5a, y5b;
    const char* text;
  } cases[] = {
      {8, 8, 1, 20, 40, "0,5"},   {8, 8, 4, 1, 3, "0,333"}, {8, 8, 2, 40, 40, "1"}, {8, 8, 1, 2, 3, "0,667"},
      {8, 8, 1, 1, 2000, "0"},    // 0.5 thousandths: halves to even
      {8, 8, 1, 3, 2000, "0,002"},  // 1.5 thousandths
      {9, 8, 1, 20, 40, ""},      // another class's column
      {8, 8, 0, 20, 40, ""},      {8, 8, 5, 20, 40, ""},    {8, 8, 1, 20, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(P1cShareText(c.column, c.y4a, c.y1c, c.y5a, c.y5b), c.text)
        << c.column << " " << c.y5a << "/" << c.y5b;
  // The separator is a setting shared by the whole process, so it is put back to the comma for the
  // tests that follow.
  core::SetDecimalSeparator('.');
  EXPECT_EQ(P1cShareText(8, 8, 1, 1, 3), "0.333");
  core::SetDecimalSeparator(',');
}

TEST(P1cRules, ColumnsInTheirOrderAndTheUnsummedOnes) {
  const auto& columns = P1cColumns();
  ASSERT_EQ(columns.size(), 20u);
  EXPECT_EQ(columns[0].key, "Y1a");
  EXPECT_EQ(columns[5].key, "xP1CIVaKategorie");
  EXPECT_EQ(columns[5].numeric_id, 20013);
  EXPECT_EQ(columns[9].key, "4");
  EXPECT_EQ(columns[9].long_caption, "4.platová třída");
  EXPECT_EQ(columns[19].header, "14.");
  // every key column is left out of the totals; no salary class is
  for (const auto& c : columns) {
    // A key made only of digits is a salary class and gets summed. A key with any other character,
    // such as Y1a, has to be in the unsummed list.
    const bool unsummed = std::find(P1cNotSummedColumns().begin(), P1cNotSummedColumns().end(), c.key) !=
                          P1cNotSummedColumns().end();
    EXPECT_EQ(unsummed, c.key.find_first_not_of("0123456789") != std::string::npos) << c.key;
  }
}

// The tests that reach a master record's items by key need the file descriptions loaded; the pure
// rules above do without them.
class P1cCells : public ::testing::Test {
 protected:
  void SetUp() override { records::InitDfdFiles(testsupport::DfdDir(), testsupport::DfdDir()); }
  void TearDown() override { records::FreeDfdFiles(); }
};

// With Y4a set to 11 the share 30 / 40 = 0.75 stands under key "11", while "10" stays empty.
// Category 6 comes from job code 149. The facts are read from the same record, so the wage-list
// field set to 3 must come back as mppnm.
TEST_F(P1cCells, CellsFromTheMasterRecord) {
  core::SetDecimalSeparator(',');
  master::Type_Kmen_obj e;
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 3);
  for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
           {"Y1a", "123"}, {"Y6d", "149"}, {"Y4a", "11"}, {"Y4b", "5"}, {"Y4g", "12"}, {"Y1c", "2"},
           {"Y5a", "30"}, {"Y5b", "40"}, {"Y10d", "1"}})
    ASSERT_TRUE(e.SetItemByKey(key, text)) << key;
  EXPECT_EQ(P1cCellText(e, "Y1a"), "123");
  EXPECT_EQ(P1cCellText(e, "xP1CIVaKategorie"), "6");
  EXPECT_EQ(P1cCellText(e, "xP1CIVaCisloRad"), "4a01");
  EXPECT_EQ(P1cCellText(e, "xP1CIVaDruhCin"), "");
  EXPECT_EQ(P1cCellText(e, "11"), "0,75");
  EXPECT_EQ(P1cCellText(e, "10"), "");
  EXPECT_EQ(P1cCellText(e, "Y4b"), "5");
  const TP1cFacts f = P1cFactsOf(e);
  EXPECT_EQ(f.mppnm, 3);
  EXPECT_EQ(f.y6d, 149);
  EXPECT_TRUE(P1cQualifies(f, kSeptember));
}

}  // namespace p1c_rules_tests
}  // namespace pel::filings::statistics::p1c01
