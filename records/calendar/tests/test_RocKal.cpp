/*
 * Checks the annual calendar against facts worked out apart from the code under test: complete
 * file images, hand-computed offsets and day counts for 2024 and 2026. The two years complement
 * each other, one being a leap year and the two having different weekdays and Easter dates. The
 * later tests follow a calendar file through its life: saved edits, reinitialising, a file of
 * another year, damaged and empty files, and the default path. The fixture gives each test a
 * temporary folder and a dialog host that records messages, so a test can check what the user was
 * told.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison and not as an exception.
std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, since an output stream does not, and replaces whatever the
// file held.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What a year's file must hold, put together from facts looked up by hand:
// the weekday of 1 January, the month lengths and the dates of the public
// holidays (Easter Monday and Good Friday included).
struct YearFacts {
  int year;
  int jan1_weekday;  // 0 Monday .. 6 Sunday
  std::array<int, 12> month_days;
  std::vector<std::pair<int, int>> holidays;  // month, day
};

// 1 January 2024 is a Monday. Good Friday and Easter Monday move each year, here to 29 March and 1
// April.
const YearFacts kYear2024 = {
    2024, 0, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {{1, 1}, {3, 29}, {4, 1}, {5, 1}, {5, 8}, {7, 5}, {7, 6}, {9, 28}, {10, 28}, {11, 17},
     {12, 24}, {12, 25}, {12, 26}}};
// 1 January 2026 is a Thursday, and the Easter holidays fall on 3 and 6 April.
const YearFacts kYear2026 = {
    2026, 3, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {{1, 1}, {4, 3}, {4, 6}, {5, 1}, {5, 8}, {7, 5}, {7, 6}, {9, 28}, {10, 28}, {11, 17},
     {12, 24}, {12, 25}, {12, 26}}};

// Builds the image with its own arithmetic and none of the calendar's functions or constants, so a
// mistake there cannot repeat itself in the expected bytes.
std::vector<std::uint8_t> ExpectedFile(const YearFacts& f) {
  static const char* const kNames[7] = {"Po", "Ut", "St", "Ct", "Pa", "So", "Ne"};
  std::vector<std::uint8_t> b(1875, 0);
  const std::string yy = std::to_string(f.year % 100);
  b[0] = static_cast<std::uint8_t>(yy.size());
  for (std::size_t i = 0; i < yy.size(); ++i) b[1 + i] = static_cast<std::uint8_t>(yy[i]);
  int weekday = f.jan1_weekday;
  for (int m = 1; m <= 12; ++m) {
    b[2 + m] = static_cast<std::uint8_t>(f.month_days[m - 1]);
    // The weekday runs on across the month ends. From Thursday (3), the 31 days of January 2026
    // lead to (3 + 31) % 7 = 6, so 1 February is a Sunday.
    for (int d = 1; d <= f.month_days[m - 1]; ++d, weekday = (weekday + 1) % 7) {
      bool holiday = false;
      for (auto [hm, hd] : f.holidays) holiday = holiday || (hm == m && hd == d);
      // A month spans 31 * 5 = 155 bytes. For 31 December that is 15 + 11 * 155 + 30 * 5 = 1870,
      // the last entry of the record.
      const std::size_t at = 15 + (m - 1) * 155 + (d - 1) * 5;
      b[at] = 2;
      b[at + 1] = static_cast<std::uint8_t>(kNames[weekday][0]);
      b[at + 2] = static_cast<std::uint8_t>(kNames[weekday][1]);
      b[at + 3] = 1;
      // The weekend is tested before the holiday: 5 July 2026 is a holiday on a Sunday and must be
      // stored as free.
      b[at + 4] = weekday >= 5 ? ' ' : holiday ? 'S' : 'P';
    }
  }
  return b;
}

class CalendarTest : public ::testing::Test {
 protected:
  CalendarTest() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move empties host. It serves to read the recorded
    // messages while guard_ keeps the host alive.
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  samples::TempDir dir_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  // Declared last and so destroyed first: the host is released before the temporary folder goes.
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

TEST_F(CalendarTest, GeneratedFileIsByteExact) {
  for (const YearFacts* f : {&kYear2024, &kYear2026}) {
    SCOPED_TRACE(f->year);
    // Each year has its own subfolder, so the second round does not find the first year's file.
    // Nothing creates these folders beforehand, which makes saving responsible for them.
    const std::string path = dir_.path() + std::to_string(f->year) + "/MZ_RKAL.DTA";
    auto calendar = TRocKalData_obj::Create(f->year, false, path);
    EXPECT_EQ(calendar->Year(), f->year);
    EXPECT_EQ(read_bytes(path), ExpectedFile(*f));
  }
}

// The same bytes once more, at offsets worked out from the layout by hand.
TEST_F(CalendarTest, FileSpotChecks) {
  struct Spot {
    int year;
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // The picks cover each kind of entry: working days, holidays on weekdays, holidays lost to a
  // weekend, and days that do not exist. The 15 zeros for February 2026 span the entries of the
  // 29th to the 31st.
  const std::vector<Spot> spots = {
      {2026, "year text", 0, {2, '2', '6'}},
      {2026, "month lengths", 3, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
      {2026, "1.1. Thursday holiday", 15, {2, 'C', 't', 1, 'S'}},
      {2026, "2.1. Friday", 20, {2, 'P', 'a', 1, 'P'}},
      {2026, "3.1. Saturday", 25, {2, 'S', 'o', 1, ' '}},
      {2026, "6.1. Tuesday", 40, {2, 'U', 't', 1, 'P'}},
      {2026, "28.2. Saturday", 15 + 155 + 27 * 5, {2, 'S', 'o', 1, ' '}},
      {2026, "29.2. missing", 15 + 155 + 28 * 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2026, "3.4. Good Friday", 15 + 3 * 155 + 2 * 5, {2, 'P', 'a', 1, 'S'}},
      {2026, "6.4. Easter Monday", 15 + 3 * 155 + 5 * 5, {2, 'P', 'o', 1, 'S'}},
      {2026, "31.4. missing", 15 + 3 * 155 + 30 * 5, {0, 0, 0, 0, 0}},
      {2026, "5.7. Sunday holiday", 15 + 6 * 155 + 4 * 5, {2, 'N', 'e', 1, ' '}},
      {2026, "26.12. Saturday holiday", 15 + 11 * 155 + 25 * 5, {2, 'S', 'o', 1, ' '}},
      {2026, "31.12. Thursday", 1870, {2, 'C', 't', 1, 'P'}},
      {2024, "year text", 0, {2, '2', '4'}},
      {2024, "February", 4, {29}},
      {2024, "29.2. Thursday", 15 + 155 + 28 * 5, {2, 'C', 't', 1, 'P'}},
      {2024, "30.2. missing", 15 + 155 + 29 * 5, {0, 0, 0, 0, 0}},
      {2024, "29.3. Good Friday", 15 + 2 * 155 + 28 * 5, {2, 'P', 'a', 1, 'S'}},
      {2024, "1.4. Easter Monday", 15 + 3 * 155, {2, 'P', 'o', 1, 'S'}},
      {2024, "28.9. Saturday holiday", 15 + 8 * 155 + 27 * 5, {2, 'S', 'o', 1, ' '}},
      {2024, "24.12. Tuesday holiday", 15 + 11 * 155 + 23 * 5, {2, 'U', 't', 1, 'S'}},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::to_string(s.year) + " " + s.what);
    const TRocKalRecord record = TRocKalData_obj::CreateGenerated(s.year)->ToFileRecord();
    // An assertion that stops the test, because the iterators below would otherwise run past the
    // record.
    ASSERT_LE(s.offset + s.bytes.size(), record.size());
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + s.offset,
                                        record.begin() + s.offset + s.bytes.size()),
              s.bytes);
  }
}

TEST_F(CalendarTest, CountsOfTheYear) {
  struct Case {
    int year;
    int working_days;
    int weekday_holidays;
    std::array<int, 12> working_by_month;
    std::array<int, 12> holidays_by_month;
  };
  // The totals can be cross-checked: 2024 has 262 weekdays, 252 + 10, and 2026 has 261, 250 + 11.
  // Of the 13 holidays, three fall on weekends in 2024 and two in 2026.
  const std::vector<Case> cases = {
      {2024, 252, 10, {22, 21, 20, 21, 21, 20, 22, 22, 21, 22, 21, 19},
       {1, 0, 1, 1, 2, 0, 1, 0, 0, 1, 0, 3}},
      {2026, 250, 11, {21, 20, 22, 20, 19, 22, 22, 21, 21, 21, 20, 21},
       {1, 0, 0, 2, 2, 0, 1, 0, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    auto cal = TRocKalData_obj::CreateGenerated(c.year);
    EXPECT_EQ(cal->WorkingDaysInYear(), c.working_days);
    EXPECT_EQ(cal->WeekdayHolidaysInYear(), c.weekday_holidays);
    // Running sum of the expected months, so the cumulative count is checked at every month and
    // not just at the year's end.
    int through = 0;
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(cal->WorkingDaysInMonth(m), c.working_by_month[m - 1]) << m;
      EXPECT_EQ(cal->WeekdayHolidaysInMonth(m), c.holidays_by_month[m - 1]) << m;
      EXPECT_EQ(cal->WeekdaysInMonth(m), c.working_by_month[m - 1] + c.holidays_by_month[m - 1]);
      through += c.working_by_month[m - 1];
      EXPECT_EQ(cal->WorkingDaysThroughMonth(m), through) << m;
    }
  }
}

TEST_F(CalendarTest, RangesAndHours) {
  auto c2026 = TRocKalData_obj::CreateGenerated(2026);
  auto c2024 = TRocKalData_obj::CreateGenerated(2024);
  // 27 February 2026 is a Friday and the 28th a Saturday, so only the 27th counts here and nothing
  // in the next range. In 2024 the 28th and 29th are Wednesday and Thursday, which gives 2.
  EXPECT_EQ(c2026->WeekdaysInRange(2, 27, 31), 1);  // 29.-31.2. hold character 0
  EXPECT_EQ(c2026->WeekdaysInRange(2, 28, 31), 0);
  EXPECT_EQ(c2024->WeekdaysInRange(2, 28, 31), 2);
  EXPECT_EQ(c2026->WeekdaysInRange(4, 10, 9), 0);
  EXPECT_EQ(c2026->DayKind(2, 29), '\0');
  EXPECT_TRUE(c2026->IsWeekdayHoliday(1, 1));
  EXPECT_FALSE(c2026->IsWorkingDay(1, 1));
  EXPECT_TRUE(c2026->IsWorkingDay(1, 2));

  c2026->SetDayKind(1, 2, ' ');  // January down to 20 working days
  // 20 days * 40 / 5 = 160; without the edit above, 21 days would give 168.
  EXPECT_DOUBLE_EQ(c2026->HoursThroughMonth(1, 40), 160);
  EXPECT_DOUBLE_EQ(c2024->HoursThroughMonth(12, 37.5), 1890);

  // Each pair lies one step outside a single limit. Reading and writing have separate checks, so
  // both are tried.
  for (auto [m, d] : std::vector<std::pair<int, int>>{{0, 1}, {13, 1}, {1, 0}, {1, 32}}) {
    EXPECT_THROW((void)c2026->DayKind(m, d), core::RangeError) << m << "/" << d;
    EXPECT_THROW(c2026->SetDayKind(m, d, 'P'), core::RangeError) << m << "/" << d;
  }
}

TEST_F(CalendarTest, EditedDaysSurviveSaveAndLoad) {
  const std::string path = dir_.path() + "MZ_RKAL.DTA";
  {
    // The block destroys the edited object, so the edits found later can only have come from the
    // file.
    auto calendar = TRocKalData_obj::Create(2026, false, path);
    calendar->SetDayKind(1, 2, ' ');
    // 14 March 2026 is a Saturday. Marking it as working shows that loading keeps the stored kind
    // and does not derive it from the weekday again.
    calendar->SetDayKind(3, 14, 'P');
    calendar->SaveToFile();
  }
  // Kept to show that opening a calendar of the right year leaves the file's bytes alone.
  const std::vector<std::uint8_t> saved = read_bytes(path);
  auto again = TRocKalData_obj::Create(2026, false, path);
  EXPECT_EQ(again->DayKind(1, 2), ' ');
  EXPECT_EQ(again->DayKind(3, 14), 'P');
  EXPECT_EQ(again->WorkingDaysInMonth(1), 20);
  EXPECT_EQ(read_bytes(path), saved) << "a second creation must not rewrite the file";
  EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();

  // Reinitialising throws the edits away.
  auto fresh = TRocKalData_obj::Create(2026, true, path);
  // Both edits must be gone: this day is working again, and the whole file equals the generated
  // image.
  EXPECT_EQ(fresh->DayKind(1, 2), 'P');
  EXPECT_EQ(read_bytes(path), ExpectedFile(kYear2026));
}

TEST_F(CalendarTest, YearTextOfASingleDigitYear) {
  const std::string path = dir_.path() + "MZ_RKAL.DTA";
  auto calendar = TRocKalData_obj::Create(2005, false, path);
  const std::vector<std::uint8_t> bytes = read_bytes(path);
  ASSERT_EQ(bytes.size(), 1875u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], '5');
  // Month lengths start at byte 3, so byte 2 is the unused second digit and stays 0.
  EXPECT_EQ(bytes[2], 0);
  // Reading must accept the one-digit text as well: "5" becomes 2000 + 5.
  calendar->LoadFromFile();
  EXPECT_EQ(calendar->Year(), 2005);
}

// An older year's file left in the folder is replaced by this year's, and
// the user is told; a later year's file is never overwritten by a request
// for an earlier year.
TEST_F(CalendarTest, ACalendarOfAnotherYearIsNotTakenForThisYears) {
  const std::string path = dir_.path() + "MZ_RKAL.DTA";
  {
    auto old = TRocKalData_obj::CreateGenerated(2025);
    // An edit in the old file gives a trace to look for: 2 January 2026 is a working Friday, so a
    // carried-over blank would break the byte comparison below.
    old->SetDayKind(1, 2, ' ');
    const TRocKalRecord record = old->ToFileRecord();
    write_bytes(path, std::vector<std::uint8_t>(record.begin(), record.end()));
  }
  auto calendar = TRocKalData_obj::Create(2026, false, path);
  EXPECT_EQ(calendar->Year(), 2026);
  EXPECT_EQ(calendar->DayKind(1, 3), ' ');  // Saturday in 2026, a Friday in 2025
  EXPECT_EQ(read_bytes(path), ExpectedFile(kYear2026));
  ASSERT_EQ(dialogs_->entries().size(), 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.text,
            "Soubor ročního kalendáře byl pro rok 2025:\r" + path +
                "\rRoční kalendář roku 2026 byl vytvořen znovu.");

  dialogs_->clear();
  auto earlier = TRocKalData_obj::Create(2024, false, path);
  EXPECT_EQ(earlier->Year(), 2024);
  // The 29th of February exists in 2024 but not in the file's year 2026, so these checks fail if
  // the file's table is handed out.
  EXPECT_EQ(earlier->DaysInMonth(2), 29);
  EXPECT_EQ(earlier->DayKind(2, 29), 'P');
  EXPECT_EQ(read_bytes(path), ExpectedFile(kYear2026));
}

TEST_F(CalendarTest, ShortOrDamagedFileIsAClearErrorAndStaysAsItWas) {
  const std::vector<std::uint8_t> good = ExpectedFile(kYear2026);
  std::vector<std::uint8_t> damaged = good;
  // Byte 1 is the first digit of the year. The file keeps its full length, so reading succeeds and
  // the refusal comes from interpreting the record.
  damaged[1] = 'X';
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The short file has an intact year text but lacks part of the days; the single byte announces
  // two digits that do not follow. Neither is empty, so neither may be generated anew.
  const std::vector<Case> cases = {
      {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 1000)},
      {"one byte", {2}},
      {"year text not a number", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.path() + c.what + "/MZ_RKAL.DTA";
    write_bytes(path, c.bytes);
    try {
      (void)TRocKalData_obj::Create(2026, false, path);
      FAIL() << "the file was taken";
    } catch (const base::TVeryCommonFileStreamException& e) {
      EXPECT_EQ(e.ErrorCode(), 8);
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
    }
    // The error must leave the file untouched, so that whatever it still holds is not lost.
    EXPECT_EQ(read_bytes(path), c.bytes);
  }
}

TEST_F(CalendarTest, AnEmptyFileIsGeneratedAnew) {
  const std::string path = dir_.path() + "MZ_RKAL.DTA";
  // Zero bytes is the one short length that leads to a new calendar; a single byte already counts
  // as damage in the test above.
  write_bytes(path, {});
  auto calendar = TRocKalData_obj::Create(2026, false, path);
  EXPECT_EQ(read_bytes(path), ExpectedFile(kYear2026));
}

TEST_F(CalendarTest, TheCalendarLiesInThePeriodDataFolder) {
  // The company has to be set up first, because Create without a path asks the start parameters
  // for the calendar's location.
  samples::CompanyFixture company({.company = 7, .month = 3, .state = 1});
  auto calendar = TRocKalData_obj::Create(2026, false);
  EXPECT_EQ(calendar->FilePath(), company.params().GetAnnualCalendarFilePath());
  EXPECT_EQ(fs::path(calendar->FilePath()).filename(), "MZ_RKAL.DTA");
  EXPECT_EQ(read_bytes(calendar->FilePath()), ExpectedFile(kYear2026));
}

}  // namespace
}  // namespace pel::records
