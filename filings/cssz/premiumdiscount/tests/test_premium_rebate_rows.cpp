// The row rules of the list of employees with a premium discount: the
// reason, shorter working time and assessment base a row may hold, the
// reasons that leave the shorter time open, the column's place in a row
// and the edited list file the first save leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "filings/cssz/premiumdiscount/PremiumRebateRows.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;

// Drives the three cell checks from one table, so a new rule costs one row. The rows show that the
// text is trimmed before it is judged, and that a refused cell still returns its cleaned text, as
// with "7,5".
TEST(PremiumRebateRows, CellsOfTheRow) {
  enum Kind { Reason, Hours, Base };
  // Hours run from 8 to 30 with both ends accepted and a comma or a point as decimal mark. Blank
  // and "0" count as missing, while "7,5" and the unreadable "1x" share the range message.
  struct Case {
    Kind kind;
    const char* typed;
    bool accepted;
    const char* text;     // the cell afterwards
    const char* message;  // "" when accepted
    bool hours_open;      // reason cells only
  } cases[] = {
      {Reason, " g ", true, "g", "", false},
      {Reason, "G", true, "g", "", false},
      {Reason, "b", true, "b", "", true},
      {Reason, " C", true, "c", "", true},
      {Reason, "x", true, "X", "", true},
      {Reason, "", false, "", kRequiredValue, false},
      {Reason, " - ", false, "-", kRequiredValue, false},
      {Hours, "8", true, "8", "", true},
      {Hours, "30", true, "30", "", true},
      {Hours, "12,50", true, "12,50", "", true},
      {Hours, "29.99", true, "29.99", "", true},
      {Hours, "7,5", false, "7,5", kHoursOutOfRange, true},
      {Hours, "30,5", false, "30,5", kHoursOutOfRange, true},
      {Hours, "1x", false, "1x", kHoursOutOfRange, true},
      {Hours, "  ", false, "", kRequiredHours, true},
      {Hours, "0", false, "0", kRequiredHours, true},
      {Base, "60000", true, "60000", "", true},
      {Base, " 1 ", true, "1", "", true},
      {Base, "60001", false, "60001", "Tento údaj nesmí být větší 60000.", true},
      {Base, "0", false, "0", kRequiredBase, true},
      {Base, "", false, "", kRequiredBase, true},
      {Base, "-5", false, "-5", kRequiredBase, true},
      {Base, "abc", false, "abc", kRequiredBase, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " (" + std::to_string(c.kind) + ")");
    // The base is checked against pay of 40000, whose limit is 60000, so 60000 passes and 60001 is
    // refused with the limit in its message.
    const TRebateCellVerdict v = c.kind == Reason  ? CheckReasonCell(c.typed)
                                 : c.kind == Hours ? CheckShorterHoursCell(c.typed)
                                                   : CheckAssessmentBaseCell(c.typed, 40000);
    EXPECT_EQ(v.accepted, c.accepted);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.message, c.message);
    // Only the reason check decides whether the hours cell opens. The flag in the other rows is a
    // filler and is not compared.
    if (c.kind == Reason) {
      EXPECT_EQ(v.shorter_hours_editable, c.hours_open);
    }
  }
}

TEST(PremiumRebateRows, LimitShorterHoursAndColumnPlace) {
  EXPECT_EQ(AssessmentBaseLimit(40000), 60000);
  EXPECT_EQ(AssessmentBaseLimit(46557), 69836);  // 69835.5 rounds up
  for (const char* closed : {"", " ", "-", "g", "G"}) EXPECT_FALSE(ShorterHoursApply(closed)) << closed;
  for (const char* open : {"a", "b", "F", "x"}) EXPECT_TRUE(ShorterHoursApply(open)) << open;
  // Positions count from zero, so the fourth name gives 3. A missing column and an empty header
  // both give 0, the place of the unnamed first column here.
  EXPECT_EQ(ShorterHoursPosition({"", "Y1a", "Jmeno", kShorterHoursColumn, "Y65j"}), 3);
  EXPECT_EQ(ShorterHoursPosition({"", "Y1a"}), 0);
  EXPECT_EQ(ShorterHoursPosition({}), 0);
}

struct RebateListFiles : ::testing::Test {
  void SetUp() override {
    // The process id in the name keeps test runs in parallel processes out of each other's folder.
    dir = fs::temp_directory_path() / ("rebate_rows_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    edited = (dir / "MZ_ESSPpvpoj.DTA").string();
    fresh = (dir / "MZ_NSSPpvpoj.DTA").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  static void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // code under test looks for the file.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
  std::string edited, fresh;
};

TEST_F(RebateListFiles, TheFirstSaveMakesTheNewListTheEditedOne) {
  struct Case {
    const char* what;
    bool saved;
    bool edited_exists;
    bool moved;
  } cases[] = {
      {"first save", true, false, true},
      {"not saved", false, false, false},
      {"edited list already there", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves an edited list behind, which would turn the next one into a different
    // case. Removing a file that does not exist is no error here.
    fs::remove(edited);
    Write(fresh, "new");
    if (c.edited_exists) Write(edited, "edited");
    EXPECT_EQ(PromoteSavedRebateList(c.saved, edited, fresh), c.moved);
    EXPECT_EQ(fs::exists(fresh), !c.moved);
    EXPECT_EQ(fs::exists(edited), c.moved || c.edited_exists);
    if (c.moved) {
      EXPECT_EQ(Read(edited), "new");
    }
    // An existing edited list must keep its own content, because the user's changes are in it.
    if (c.edited_exists) {
      EXPECT_EQ(Read(edited), "edited");
    }
  }
  // The last case leaves both files in place, so both go before the check that a save without a
  // new list moves nothing.
  fs::remove(fresh);
  fs::remove(edited);
  EXPECT_FALSE(PromoteSavedRebateList(true, edited, fresh)) << "nothing to move";
}

}  // namespace
}  // namespace pel::filings
