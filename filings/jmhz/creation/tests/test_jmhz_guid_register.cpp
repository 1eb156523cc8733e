// The form GUID register: its numbers, the reuse of GUIDs when a month is
// built again, the history of replaced GUIDs and the search by GUID.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::jmhzcreation {
namespace {

// Gives each test an empty register and a dialog host that records messages. dialogs_ is taken
// before the host is moved into guard_, so it stays a borrowed pointer that is valid only while
// guard_ holds the host. The changed flag lives outside the fixture and has to be reset here, or
// one test's write would show in the next.
class JmhzGuidRegister : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    SetJmhzGuidRegisterChanged(false);
  }
  payrolldata::TExtObjectListCis reg_{10};
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

// The key is owner * 10000 + month * 100 + slot, so month and slot take two decimal digits each:
// 7, 1, 98 gives 70000 + 100 + 98 = 70198.
TEST_F(JmhzGuidRegister, KeyJoinsOwnerMonthAndSlotDigits) {
  struct Case {
    std::int32_t owner;
    int month, slot;
    std::int32_t key;
  };
  for (const Case& c : {Case{12345, 3, 0, 123450300}, Case{99999, 12, 1, 999991201}, Case{7, 1, 98, 70198}})
    EXPECT_EQ(FormGuidKey(c.owner, c.month, c.slot), c.key) << c.owner;
}

TEST_F(JmhzGuidRegister, SuffixIsStrippedOnlyAfterASlash) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Only a slash followed by one closing letter counts as a suffix, so "AB/CD" and a lone "/" come
  // back whole.
  for (const Case& c : {Case{"ABCD-1/R", "ABCD-1"}, Case{"A/O", "A"}, Case{"R", "R"}, Case{"/", "/"},
                        Case{"ABCD-1R", "ABCD-1R"}, Case{"AB/CD", "AB/CD"}, Case{"", ""}})
    EXPECT_EQ(StripFormTypeSuffix(c.in), c.out) << c.in;
}

TEST_F(JmhzGuidRegister, RebuildReusesGuidAndLetterAFirstBuildReplacesSlotZeroOnly) {
  std::string type = "R", guid;
  GetFormGuid(false, 12345, 3, guid, &reg_, type, 2026);
  ASSERT_EQ(guid.size(), 36u);
  EXPECT_EQ(reg_.ContentByNumber(123450300), guid + "/R");
  EXPECT_TRUE(JmhzGuidRegisterChanged());

  // Storing another letter than the caller passes in proves that the rebuild reads the letter from
  // the entry and overwrites the argument.
  reg_.SetEntry(123450300, guid + "/O");
  SetJmhzGuidRegisterChanged(false);
  std::string again, letter = "R";
  GetFormGuid(true, 12345, 3, again, &reg_, letter, 2026);
  EXPECT_EQ(again, guid);
  EXPECT_EQ(letter, "O");
  EXPECT_FALSE(JmhzGuidRegisterChanged());

  std::string fresh, fresh_letter = "R";
  GetFormGuid(false, 12345, 3, fresh, &reg_, fresh_letter, 2026);
  EXPECT_NE(fresh, guid);
  EXPECT_EQ(reg_.ContentByNumber(123450300), fresh + "/R");
  EXPECT_EQ(reg_.FindByNumber(123450301), nullptr) << "a first build keeps no history";

  // An entry without its letter gives no GUID on a rebuild.
  reg_.SetEntry(555550300, "NOLETTER");
  std::string none, none_letter = "R";
  GetFormGuid(true, 55555, 3, none, &reg_, none_letter, 2026);
  EXPECT_EQ(none, "");
  std::string missing, missing_letter = "R";
  // A rebuild accepts a null register and leaves the GUID empty instead of making one.
  GetFormGuid(true, 66666, 3, missing, nullptr, missing_letter, 2026);
  EXPECT_EQ(missing, "");
}

TEST_F(JmhzGuidRegister, ANewGuidMovesTheHistoryUpAndRefusesWhenFull) {
  for (int slot = 0; slot <= 5; ++slot) reg_.SetEntry(FormGuidKey(12345, 3, slot), "G" + std::to_string(slot) + "/R");
  // The lower-case spelling shows that GUIDs are compared without regard to case; the entry then
  // takes the caller's spelling.
  std::string same = "g0";
  EXPECT_TRUE(RecordFormGuid(12345, 3, same, &reg_, "O"));
  EXPECT_EQ(reg_.ContentByNumber(123450300), "g0/O") << "the same GUID only changes its letter";
  EXPECT_EQ(reg_.FindByNumber(123450306), nullptr);

  std::string other = "NEW";
  EXPECT_TRUE(RecordFormGuid(12345, 3, other, &reg_, "R"));
  EXPECT_EQ(reg_.ContentByNumber(123450300), "NEW/R");
  EXPECT_EQ(reg_.ContentByNumber(123450301), "g0/O");
  // Each older entry moves up one slot, so G1 goes from slot 1 to 2 and G5 from 5 to 6.
  for (int slot = 2; slot <= 6; ++slot)
    EXPECT_EQ(reg_.ContentByNumber(FormGuidKey(12345, 3, slot)), "G" + std::to_string(slot - 1) + "/R");

  // Slots 0 to 98 are all taken, so a shift would have nowhere to put H98. The call must fail
  // before it moves anything, leaving both ends and the changed flag as they were.
  for (int slot = 0; slot <= 98; ++slot) reg_.SetEntry(FormGuidKey(4, 3, slot), "H" + std::to_string(slot) + "/R");
  std::string refused = "LAST";
  SetJmhzGuidRegisterChanged(false);
  EXPECT_FALSE(RecordFormGuid(4, 3, refused, &reg_, "R"));
  EXPECT_TRUE(dialogs_->saw("Chyba ukládání GUID...kontaktujte Kovra, s.r.o."));
  EXPECT_EQ(reg_.ContentByNumber(FormGuidKey(4, 3, 0)), "H0/R");
  EXPECT_EQ(reg_.ContentByNumber(FormGuidKey(4, 3, 98)), "H98/R");
  EXPECT_FALSE(JmhzGuidRegisterChanged());

  std::string made;
  EXPECT_TRUE(RecordFormGuid(777, 1, made, &reg_, "R"));
  EXPECT_EQ(made.size(), 36u) << "an empty GUID is made and handed back";
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
