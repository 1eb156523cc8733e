// The shift of the first day of an incapacity as an attachment's creation
// works it out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "sickleave/screens/engine/FirstDayShift.h"
#include "sickleave/screens/engine/ShiftLength.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave::screens {
namespace {

// Catches the dialogs raised during the calculation, so that a test can read them.
class SickLeaveFirstDayShift : public ::testing::Test {
 protected:
  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
  // Must come after guard_: members are initialised in order, and only once the guard is in place
  // does dialog_host() return the recording host that this unchecked cast relies on.
  platform::RecordingDialogHost* host_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
};

TEST_F(SickLeaveFirstDayShift, ResultsByTheMonthOfTheStartAndTheHoursWorked) {
  struct Row {
    const char* name;
    core::TYPDATUM start, last_worked;
    double hours, entered;
    bool by_schedule;
    std::optional<double> earlier;  // the earlier month's shift length, none: not found
    std::uint8_t result;
    double length;
    int months_back;
    core::TYPDATUM moved_start;
    const char* message;  // a part of the last message; none: silent
  };
  // The processed month is March 2026, so a start in January is 2 months back and one on
  // 31.12.2025 is 3. Working 8 of 8 hours on 31.3. moves the start to 1.4.; in the other rows it
  // stays. An entered length of 6 replaces the planned 8 with a notice, stands in for an earlier
  // length that was not found, also with a notice, and is used silently for April. On the boundary
  // day, missing work or hours refuse the case with length 0 although an earlier length of 8 is on
  // offer.
  const Row rows[] = {
      {"whole last shift of the month", {31, 3, 2026}, {31, 3, 2026}, 8, 0, true, {}, kFirstDayWholeShiftMoved, 8, 0,
       {1, 4, 2026}, nullptr},
      {"an earlier month", {15, 1, 2026}, {15, 1, 2026}, 4, 0, true, 8, 0, 8, 2, {15, 1, 2026}, nullptr},
      {"an earlier month without a length", {15, 1, 2026}, {15, 1, 2026}, 4, 0, true, {},
       kFirstDayEarlierShiftUnknown, 0, 2, {15, 1, 2026}, "Nelze zjistit Délku směny"},
      {"an earlier month with a length entered", {15, 1, 2026}, {15, 1, 2026}, 4, 6, true, {}, 0, 6, 2,
       {15, 1, 2026}, "nešla zjistit"},
      {"not worked on the start", {10, 3, 2026}, {9, 3, 2026}, 8, 0, true, {}, kFirstDayNotWorkedInMonth, 0, 0,
       {10, 3, 2026}, nullptr},
      {"daily hours on a weekday", {10, 3, 2026}, {10, 3, 2026}, 10, 0, false, {}, kFirstDayHoursAboveShift, 8, 0,
       {10, 3, 2026}, "10,00 > 8,00"},
      {"no hours worked", {10, 3, 2026}, {10, 3, 2026}, 0, 0, true, {}, kFirstDayNoHours, 8, 0, {10, 3, 2026},
       "není uveden počet hodin"},
      {"a length entered apart", {10, 3, 2026}, {10, 3, 2026}, 4, 6, true, {}, 0, 6, 0, {10, 3, 2026},
       "[8,00 hod.] je různá od zadané"},
      {"the next month, worked", {2, 4, 2026}, {2, 4, 2026}, 4, 0, true, {}, kFirstDayLaterNoLength, 0, 0,
       {2, 4, 2026}, nullptr},
      {"the next month, not worked", {2, 4, 2026}, {1, 4, 2026}, 4, 6, true, {}, kFirstDayLaterNotWorked, 0, 0,
       {2, 4, 2026}, nullptr},
      {"the next month with a length", {2, 4, 2026}, {2, 4, 2026}, 4, 6, true, {}, 0, 6, 0, {2, 4, 2026}, nullptr},
      {"before the version", {30, 12, 2025}, {30, 12, 2025}, 8, 0, true, 8, kShiftBeforeVersion, 0, 0,
       {30, 12, 2025}, "je nižší než 31.12.2025"},
      {"the boundary day not worked", {31, 12, 2025}, {30, 12, 2025}, 8, 0, true, 8, kShiftBoundaryNotWorked, 0, 0,
       {31, 12, 2025}, "nižší než 1.1.2026"},
      {"the boundary day without hours", {31, 12, 2025}, {31, 12, 2025}, 0, 0, true, 8, kShiftBoundaryNoHours, 0, 0,
       {31, 12, 2025}, "(Naposled odpracoval 0 hod.)"},
      {"the boundary day without a planned shift", {31, 12, 2025}, {31, 12, 2025}, 4, 0, true, {},
       kFirstDayBoundaryNoShift, 0, 3, {31, 12, 2025}, "BUĎ jde o Neschopenku z 31.12. přechozího roku"},
      {"the boundary day, part of the shift", {31, 12, 2025}, {31, 12, 2025}, 4, 0, true, 8,
       kFirstDayBoundaryFewerHours, 8, 3, {31, 12, 2025}, "jde o Neschopenku přechozího roku"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Entries pile up in the host over the whole loop. Without this a silent row after one with a
    // message would fail.
    host_->clear();
    TFirstDayInput in;
    in.entry_date = {1, 1, 2020};
    in.start = row.start;
    in.last_worked = row.last_worked;
    in.hours_worked = row.hours;
    in.entered_length = row.entered;
    in.by_schedule = row.by_schedule;
    in.processed = {3, 2026};
    // The schedule and the daily hours below both give 8, so the rows differ by their own values
    // and not by the source of the planned length.
    in.schedule_hours = [](core::TYPDATUM) { return std::optional<double>(8); };
    in.daily_work_hours = 8;
    // Captures the row by reference, which is enough because the input does not outlive this pass
    // of the loop. An empty optional stands for an earlier month whose length cannot be found.
    in.earlier_shift_length = [&row](core::TYPDATUM) { return row.earlier; };
    const TFirstDayShift out = DetermineFirstDayShiftLength(in);
    EXPECT_EQ(out.result, row.result);
    // Exact comparison of doubles is fine here, as the expected lengths are the whole numbers 0, 6
    // and 8.
    EXPECT_EQ(out.length, row.length);
    EXPECT_EQ(out.months_back, row.months_back);
    EXPECT_EQ(core::DateToYmdNumber(out.start), core::DateToYmdNumber(row.moved_start));
    if (row.message == nullptr) {
      EXPECT_TRUE(host_->entries().empty()) << host_->texts();
    } else {
      ASSERT_FALSE(host_->entries().empty());
      // Looks at the last message alone and for a part of it, so a row may raise others before it.
      EXPECT_NE(host_->entries().back().message.text.find(row.message), std::string::npos) << host_->texts();
    }
  }
}

}  // namespace
}  // namespace pel::sickleave::screens
