// The service code of the restore in the period-change mode.
#include "mainwindow/engine/ServiceCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;

namespace {

// Blanks go first, then the entry is cut to six characters or filled up with A: "  xy12  " becomes
// "xy12" and then "xy12AA". Case is kept, and an empty entry gives six times A.
TEST(ServiceCode, AnEntryIsTrimmedCutAndPaddedWithA) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABC", "ABCAAA"}, {"  xy12  ", "xy12AA"}, {"ABCDEFGH", "ABCDEF"}, {"", "AAAAAA"}, {"QWERTZ", "QWERTZ"}};
  for (const auto& [typed, compared] : cases) EXPECT_EQ(mainwindow::ServiceCodeEntry(typed), compared) << typed;
}

// A wrong code is told and asked again for the same date and time, until
// the right one or a cancel.
TEST(ServiceCode, TheDialogComesBackWithTheSameDateAndTimeUntilTheRightCodeOrACancel) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  auto& told = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  struct Case {
    const char* name;
    // One answer per showing of the form, in order; nullopt is a cancel.
    std::vector<std::optional<std::string>> answers;  // "right" stands for the derived code
    bool unlocked;
    int wrong;
  };
  const Case cases[] = {
      {"right at once", {"right"}, true, 0},
      {"twice wrong, then right", {"ZZZZZZ", "zzz", "right"}, true, 2},
      {"wrong, then cancelled", {"ZZZZZZ", std::nullopt}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    told.clear();
    // The form callback holds references to these locals and to the case, so each round installs a
    // new one and the null after the loop takes the last away.
    std::vector<std::string> shown;
    std::size_t next = 0;
    (void)mainwindow::InstallServiceCodeForm([&](const std::string& date_time) -> std::optional<std::string> {
      shown.push_back(date_time);
      // at() throws if the dialog asks more often than the case has answers, so an endless repeat
      // cannot hang the test.
      const std::optional<std::string> a = c.answers.at(next++);
      if (a && *a == "right") {
        // The code is derived from the date and the time separately: "28.12.2026 09:00" is split
        // at its blank into "28.12.2026" and "09:00".
        const std::size_t blank = date_time.find(' ');
        return mainwindow::DeriveServiceCode(date_time.substr(0, blank), date_time.substr(blank + 1));
      }
      return a;
    });
    EXPECT_EQ(mainwindow::AskServiceCode(), c.unlocked);
    EXPECT_EQ(next, c.answers.size());
    for (const std::string& s : shown) EXPECT_EQ(s, shown.front());
    ASSERT_EQ(shown.front().size(), std::string("28.12.2026 09:00").size());
    std::size_t wrong = 0;
    // Counts the messages by searching on from one character past each hit.
    for (std::size_t at = told.texts().find("Chybný kód, zkuste znovu"); at != std::string::npos;
         at = told.texts().find("Chybný kód, zkuste znovu", at + 1))
      ++wrong;
    EXPECT_EQ(wrong, static_cast<std::size_t>(c.wrong));
  }
  (void)mainwindow::InstallServiceCodeForm(nullptr);
}

// The digits 2 and 3 stand before the 6 for the first and the second flag, so both together give
// 236.
TEST(ServiceCode, EachChoiceOfCopyTargetsHasItsCode) {
  EXPECT_EQ(mainwindow::CopyTargetCode({false, false}), 6);
  EXPECT_EQ(mainwindow::CopyTargetCode({true, false}), 26);
  EXPECT_EQ(mainwindow::CopyTargetCode({false, true}), 36);
  EXPECT_EQ(mainwindow::CopyTargetCode({true, true}), 236);
}

}  // namespace
