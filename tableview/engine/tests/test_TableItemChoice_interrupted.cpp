// "PolTabulky.dat" holds the extra columns of every list-screen table of
// every user. A save killed part way must leave the file as it was, and two
// programs saving their tables at once must both keep their columns.

#include <gtest/gtest.h>

#include <filesystem>

#include "tableview/engine/TableItemChoice.h"
#include "tableview/engine/tests/view_fixture.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::tableview {
namespace {

class TableItemChoiceSaves : public testing::ViewFolder {
 protected:
  std::string File() const { return PathOf("PolTabulky.dat"); }
  static TTableItemChoice Choice(const std::vector<std::string>& keys) {
    TTableItemChoice c;
    for (const auto& k : keys) c.Add(TSerchPolozkaObj::CreateByKey(1, k), c.Count() - 1);
    return c;
  }
  std::vector<std::string> Keys(std::string_view table) const {
    TTableItemChoice c;
    c.Read(File(), table);
    std::vector<std::string> out;
    for (const auto& r : c.Rows()) out.push_back(r.item.IdentPol);
    return out;
  }
};

TEST_F(TableItemChoiceSaves, AKilledSaveLeavesTheOldFileWholeAndTheNextSaveClearsItsTemporary) {
  for (const bool existed : {true, false}) {
    for (const auto stage : pel::testsupport::KillStages()) {
      SCOPED_TRACE(std::string(pel::testsupport::StageName(stage)) + (existed ? ", file there" : ", no file"));
      std::filesystem::remove(File());
      for (const auto& t : pel::testsupport::LeftoverWriteFiles(File())) std::filesystem::remove(t);
      if (existed) {
        ASSERT_TRUE(Choice({"1a"}).Save(File(), "W14T", "5", 46000.0));
      }
      const std::string before = existed ? ReadBytes(File()) : "";

      ASSERT_TRUE(pel::testsupport::SaveKilledAt(
          [&] { (void)Choice({"1e", "104a"}).Save(File(), "W14T", "5", 46000.0); }, stage));
      EXPECT_EQ(std::filesystem::exists(File()), existed);
      if (existed) {
        EXPECT_EQ(ReadBytes(File()), before);
      }
      EXPECT_EQ(Keys("W14T"), existed ? std::vector<std::string>{"1a"} : std::vector<std::string>{});
      // What the killed save left is hidden under a name of its own, which
      // no look-up of the file's name (in any case) finds.
      EXPECT_EQ(pel::testsupport::LeftoverWriteFiles(File()).size(), 1U);

      ASSERT_TRUE(Choice({"2abc"}).Save(File(), "W24T", "5", 46000.0));
      EXPECT_EQ(Keys("W14T"), existed ? std::vector<std::string>{"1a"} : std::vector<std::string>{});
      EXPECT_EQ(Keys("W24T"), std::vector<std::string>{"2abc"});
      EXPECT_TRUE(pel::testsupport::LeftoverWriteFiles(File()).empty());
    }
  }
}

// Before, each save read the file, changed its table's section and wrote the
// whole file back with no lock: a save that read the file before another
// program's save wrote it put its old copy back, the other table's columns
// gone. Now the second program's save waits for the first one's and reads
// what it wrote.
TEST_F(TableItemChoiceSaves, TwoProgramsSavingTheirTablesAtOnceKeepBoth) {
  ASSERT_TRUE(Choice({"1a"}).Save(File(), "W97T", "3", 46000.0));
  const auto raced = pel::testsupport::SaveWhileAnotherIsHeld(
      [&] { return Choice({"1e", "104a"}).Save(File(), "W14T", "5", 46000.0); },
      [&] { return Choice({"2abc"}).Save(File(), "W24T", "7", 46000.0); });
  EXPECT_TRUE(raced.first_ok);
  EXPECT_TRUE(raced.second_ok);
  EXPECT_TRUE(raced.second_waited) << "the second save did not wait for the first one's lock";
  EXPECT_EQ(Keys("W97T"), std::vector<std::string>{"1a"});
  EXPECT_EQ(Keys("W14T"), (std::vector<std::string>{"1e", "104a"}));
  EXPECT_EQ(Keys("W24T"), std::vector<std::string>{"2abc"});
}

}  // namespace
}  // namespace pel::tableview
