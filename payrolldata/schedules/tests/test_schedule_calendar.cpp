// The month calendar of a schedule: where the days lie, how typed cells are
// read, checked and stored, the fills, the totals beside the grid, the
// check before a save, and the stored record as the schedule file holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/schedules/ScheduleCalendar.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

TScheduleCalendar Editing(int year, int month, std::function<bool(int)> holiday = nullptr) {
  Type_RozvrhPD_obj empty;
  TScheduleCalendar c(empty, TCalendarLayout::For(year, month), std::move(holiday), 7);
  c.SetEditing(true);
  return c;
}

}  // namespace

TEST(ScheduleCalendar, DaysLieByWeekdayInTheGrid) {
  struct Case {
    int year, month;
    int first_cell, last_day, last_cell;
  };
  // February 2026 starts on a Sunday, March 2026 too and needs cell 37,
  // June 2026 starts on a Monday.
  for (const Case& c : {Case{2026, 2, 7, 28, 34}, Case{2026, 3, 7, 31, 37}, Case{2026, 6, 1, 30, 30},
                        Case{2026, 1, 4, 31, 34}, Case{2026, 8, 6, 31, 36}}) {
    SCOPED_TRACE(std::to_string(c.month));
    const TCalendarLayout l = TCalendarLayout::For(c.year, c.month);
    EXPECT_EQ(l.days, c.last_day);
    EXPECT_EQ(l.CellOfDay(1), c.first_cell);
    EXPECT_EQ(l.CellOfDay(c.last_day), c.last_cell);
    EXPECT_FALSE(l.IsCellHidden(c.last_cell));
    for (int cell = c.last_cell + 1; cell <= kCalendarGridCells; ++cell) EXPECT_TRUE(l.IsCellHidden(cell));
    // The three cells of a day, and the same weekday a row further down.
    const int t = l.HoursTagOfDay(1);
    EXPECT_EQ(t, 3 * c.first_cell - 2);
    EXPECT_EQ(l.DayOfTag(t), 1);
    EXPECT_EQ(l.DayOfTag(t + 2), 1);
    EXPECT_EQ(l.DayOfTag(t - 1), 0);
    EXPECT_EQ(l.DayOfTag(t + 21), 8);
    EXPECT_EQ(l.DayOfTag(l.LastTag()), c.last_day);
    EXPECT_EQ(l.DayOfTag(l.LastTag() + 1), 0);
  }
  EXPECT_EQ(TCalendarLayout::KindOfTag(19), TCellKind::Hours);
  EXPECT_EQ(TCalendarLayout::KindOfTag(20), TCellKind::Shift);
  EXPECT_EQ(TCalendarLayout::KindOfTag(21), TCellKind::Indicator);
  EXPECT_EQ(TCalendarLayout::WeekdayOfTemplateTag(112), 1);
  EXPECT_EQ(TCalendarLayout::WeekdayOfTemplateTag(132), 7);
}

TEST(ScheduleCalendar, CellTextsAreNormalisedByKind) {
  struct Case {
    const char* typed;
    TCellKind kind;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"8.5", TCellKind::Hours, "8.50"},   {".5", TCellKind::Hours, "0.50"},     {"12", TCellKind::Hours, "12.00"},
      {" 7.123", TCellKind::Hours, "7.12"}, {"00.00", TCellKind::Hours, "0.00"}, {".", TCellKind::Hours, ""},
      {",", TCellKind::Hours, ""},          {"", TCellKind::Hours, ""},          {"0", TCellKind::Shift, ""},
      {"03", TCellKind::Indicator, "3"},    {" 5", TCellKind::Indicator, "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeCellText(c.typed, c.kind), c.shown) << "'" << c.typed << "'";
}

TEST(ScheduleCalendar, TypedCellsAreCheckedBeforeTheyAreStored) {
  const std::string indicator = "Chybné číslo noční směny...lze zadat 0 a 5 ...Hodnota : [";
  struct Case {
    int tag_offset;  // 0 hours, 1 shift, 2 indicator of day 2
    const char* typed;
    const char* message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {0, "24.00", ""},
      {0, "24.01", "Počet hodin nemůže být větší než 24 !!! ...Hodnota : [24.01]"},
      {0, "8,5", "Chybná hodnota ...Hodnota : [8,50]"},
      {2, "4", ""},
      {2, "1", "Chybné číslo noční směny...lze zadat 0 a 5 ...Hodnota : [1]"},
      {2, "2", "Chybné číslo noční směny...lze zadat 0 a 5 ...Hodnota : [2]"},
      {2, "6", "Chybné číslo noční směny...lze zadat 0 a 5 ...Hodnota : [6]"},
      {1, "1", "Chybné číslo směny...lze zadat 2 až 4 ...Hodnota : [1]"},
      {1, "3", ""},
  };
  TScheduleCalendar c = Editing(2026, 2);
  const int hours_tag = c.Layout().HoursTagOfDay(2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const TCellCheck r = c.CheckCell(hours_tag + k.tag_offset, k.typed);
    EXPECT_EQ(r.accepted, *k.message == 0);
    EXPECT_EQ(r.message, k.message);
  }
  EXPECT_DOUBLE_EQ(c.Record().DayHours(2), 24.0);
  EXPECT_EQ(c.Record().DayIndicator(2), 4);
  EXPECT_EQ(c.Record().DayShift(2), 3);
  EXPECT_EQ(c.CellText(hours_tag), "24.00");
  EXPECT_EQ(c.CellText(hours_tag + 2), "4");
  // Stored cells carry who entered them.
  EXPECT_EQ(c.Record().Record()[7], 7);
  // With editing off a cell is neither checked nor stored.
  c.SetEditing(false);
  EXPECT_TRUE(c.CheckCell(hours_tag, "99").accepted);
  EXPECT_DOUBLE_EQ(c.Record().DayHours(2), 24.0);
}

TEST(ScheduleCalendar, CellsOutsideTheMonthAreNeverStored) {
  TScheduleCalendar c = Editing(2026, 2);
  const TRozvrhPDRecord before = c.Record().Record();
  // Cell 1 lies before 1 February, tag 103 after the 28th.
  EXPECT_TRUE(c.CheckCell(1, "8").accepted);
  EXPECT_TRUE(c.CheckCell(103, "8").accepted);
  TRozvrhPDRecord after = c.Record().Record();
  after[7] = before[7];  // the stamp of the entry
  EXPECT_EQ(after, before);
  // Working days only: Monday 2 February to Friday 27 February.
  const int monday = c.Layout().HoursTagOfDay(2);
  ASSERT_TRUE(c.CheckCell(monday, "8").accepted);
  ASSERT_TRUE(c.ApplyToDays(monday, "8", 1).accepted);
  for (int day = 1; day <= 28; ++day) {
    const bool weekend = day % 7 == 0 || day % 7 == 1;
    EXPECT_DOUBLE_EQ(c.Record().DayHours(day), weekend ? 0 : 8) << day;
  }
  for (int day = 29; day <= 31; ++day) EXPECT_DOUBLE_EQ(c.Record().DayHours(day), 0) << day;
  // Sundays only, and a refused value stops the fill.
  ASSERT_TRUE(c.ApplyToDays(monday, "4", 7).accepted);
  EXPECT_DOUBLE_EQ(c.Record().DayHours(1), 4);
  EXPECT_DOUBLE_EQ(c.Record().DayHours(7), 0);
  EXPECT_FALSE(c.ApplyToDays(monday, "25", 3).accepted);
}

TEST(ScheduleCalendar, TotalsBesideTheGrid) {
  TScheduleCalendar c = Editing(2026, 2);
  Type_RozvrhPD_obj r;
  r.SetDay(2, 10, 2, 5);  // night shift of ten hours
  r.SetDay(3, 8, 0, 4);   // outside the employment
  r.SetDay(4, 0, 0, 3);   // a holiday without hours
  r.SetDay(5, 8, 0, 3);
  r.SetDay(6, 8, 3, 0);
  c.Load(r);
  const TScheduleTotals t = c.Totals();
  EXPECT_DOUBLE_EQ(t.HNoc, 8);
  EXPECT_DOUBLE_EQ(t.HSkut, 26);
  EXPECT_DOUBLE_EQ(t.Hplny, 34);
  EXPECT_DOUBLE_EQ(t.HSvatek, 8);
  EXPECT_EQ(t.DPrac, 3);
  EXPECT_EQ(t.DKalend, 27);
  EXPECT_EQ(t.DSvatek, 2);
  EXPECT_EQ(t.D2sm, 1);
  EXPECT_EQ(t.D3sm, 1);
}

TEST(ScheduleCalendar, TheWholeScheduleIsCheckedBeforeASave) {
  struct Case {
    const char* name;
    std::function<void(Type_RozvrhPD_obj&)> fill;
    std::vector<std::string> messages;
    int tag;  // of February 2026: day n's hours cell is 18 + 3n - 2
  };
  const auto save = [](const char* why) { return "Nelze uložit: " + std::string(why) + " ...opravte a uložte znovu."; };
  const std::vector<Case> cases = {
      {"a day of a paid holiday without hours passes",
       [](Type_RozvrhPD_obj& r) {
         r.SetDay(2, 8, 0, 0);
         r.SetDay(3, 0, 0, 3);
       },
       {}, 0},
      {"a template holiday without hours fails",
       [](Type_RozvrhPD_obj& r) {
         r.SetUseTemplate(true);
         r.SetDay(2, 8, 0, 0);
         r.SetTemplateDay(3, 0, 0, 3);
       },
       {save("Je-li placený svátek (3), musí být hodiny větší než 0 ...Hodnota : [0.00]")}, 118},
      {"a night shift without hours",
       [](Type_RozvrhPD_obj& r) { r.SetDay(4, 0, 0, 5); },
       {save("Pro noční směnu (5) nesmí být nulové hodiny ...Hodnota : [0.00]")}, 28},
      {"a shift on a free day",
       [](Type_RozvrhPD_obj& r) {
         r.SetDay(2, 8, 0, 0);
         r.SetDay(5, 0, 3, 0);
       },
       {save("Chybná indikace směny - nepracovní den ...Hodnota : [3]")}, 32},
      {"an empty schedule", [](Type_RozvrhPD_obj&) {}, {kEmptyScheduleMessage}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TScheduleCalendar c = Editing(2026, 2);
    Type_RozvrhPD_obj r;
    k.fill(r);
    c.Load(r);
    const TScheduleCheck check = c.FinalCheck();
    EXPECT_EQ(check.ok, k.messages.empty());
    EXPECT_EQ(check.messages, k.messages);
    EXPECT_EQ(check.tag, k.tag);
  }
}

TEST(ScheduleCalendar, TheTemplateFillsItsWeekdayWithTheHolidays) {
  // May 2026: Friday the 1st and the 8th are public holidays.
  TScheduleCalendar c = Editing(2026, 5, [](int day) { return day == 1 || day == 8; });
  c.SetByWeek(true);
  const int friday = kCalendarFirstTemplateTag + 3 * 4;
  ASSERT_TRUE(c.CheckCell(friday, "8").accepted);
  ASSERT_TRUE(c.CheckCell(friday + 2, "3").accepted);
  ASSERT_TRUE(c.RegenerateFromTemplate().accepted);
  for (int day : {1, 8, 15, 22, 29}) {
    EXPECT_DOUBLE_EQ(c.Record().DayHours(day), 8) << day;
    EXPECT_EQ(c.Record().DayIndicator(day), day <= 8 ? 3 : 0) << day;
  }
  EXPECT_DOUBLE_EQ(c.Record().DayHours(4), 0);
}

// What the calendar stores is written as the schedule file's record.
TEST(ScheduleCalendar, TheStoredScheduleIsTheFileRecord) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost dialogs(std::move(h));
  samples::CompanyFixture company{{.company = 2, .month = 2}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 2, .state = 'I', .plant = 3}};
  auto installed = period.Install();
  const std::string path = company.period_data_dir() + "MZ_ROZPD.DTA";
  {
    auto s = TRozvrhPDStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('R', false));
  }
  TScheduleCalendar c = Editing(2026, 2);
  Type_RozvrhPD_obj start;
  start.SetNumber(5);
  start.SetScheduleKind(4);
  (void)start.SetItemByKey("Fpos", "5");
  c.Load(start);
  ASSERT_TRUE(c.CheckCell(c.Layout().HoursTagOfDay(2), "7.5").accepted);
  ASSERT_TRUE(c.CheckCell(c.Layout().HoursTagOfDay(2) + 2, "5").accepted);
  ASSERT_TRUE(c.CheckCell(c.Layout().HoursTagOfDay(3) + 1, "2").accepted);
  {
    auto s = TRozvrhPDStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteRecord(c.Record(), -1, false));
  }
  const auto bytes = test::file_bytes(path);
  ASSERT_EQ(bytes.size(), 100u * 199);
  const TVetaRozvrhuPracovniDoby expected = ScheduleToFileRecord(c.Record().Record(), 28);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 5 * 199));
  // KALENDAR 5, day 2 as 750 hundredths with indicator 5, day 3 shift 2.
  EXPECT_EQ(bytes[5 * 199], 5);
  EXPECT_EQ(bytes[5 * 199 + 8] | bytes[5 * 199 + 9] << 8, 750);
  EXPECT_EQ(bytes[5 * 199 + 11], 5);
  EXPECT_EQ(bytes[5 * 199 + 14], 2);
  Type_RozvrhPD_obj back;
  auto s = TRozvrhPDStream::CreateShared(path);
  ASSERT_EQ(s->ReadRecord(back, 5, false), TScheduleReadResult::Read);
  EXPECT_DOUBLE_EQ(back.DayHours(2), 7.5);
  EXPECT_EQ(back.DayIndicator(2), 5);
  EXPECT_EQ(back.DayShift(3), 2);
}

// The screen's totals and the schedule record's own (which the schedule
// file's readers use) count the same working days.
TEST(ScheduleCalendar, AScreenAndTheRecordCountTheSameWorkingDays) {
  struct Case {
    double hours;
    std::uint8_t indicator;
    int working_days;
  };
  const Case cases[] = {{0, 3, 0}, {8, 3, 1}, {0, 0, 0}, {8, 0, 1}, {0, 5, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.hours) + " h, indicator " + std::to_string(k.indicator));
    TScheduleCalendar c = Editing(2026, 2);
    Type_RozvrhPD_obj r;
    r.SetDay(4, k.hours, 0, k.indicator);
    c.Load(r);
    EXPECT_EQ(c.Totals().DPrac, k.working_days);
    EXPECT_EQ(ComputeScheduleTotals(r.Record(), 28).DPrac, k.working_days);
  }
}

// February 2026: day 1 (Sunday) has tags 19-21, day 28 (Saturday) 100-102.
TEST(ScheduleCalendar, KeysMoveWithinTheMonthsCellsAndWrapRound) {
  const TCalendarLayout l = TCalendarLayout::For(2026, 2);
  struct Case {
    int from;
    TCalendarKey key;
    int to;
  };
  const Case cases[] = {
      {19, TCalendarKey::Back, 102},    {102, TCalendarKey::Forward, 19}, {40, TCalendarKey::Forward, 41},
      {40, TCalendarKey::Home, 19},     {40, TCalendarKey::End, 102},     {22, TCalendarKey::Down, 43},
      {22, TCalendarKey::Up, 85},       {19, TCalendarKey::Up, 82},       {85, TCalendarKey::Down, 22},
      {100, TCalendarKey::Down, 37},    {112, TCalendarKey::Back, 132},   {132, TCalendarKey::Forward, 112},
      {115, TCalendarKey::Up, 115},     {5, TCalendarKey::Forward, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(static_cast<int>(c.key)));
    EXPECT_EQ(l.MoveTag(c.from, c.key), c.to);
  }
}

// The separator key in an hours cell right-aligns the hours typed before it
// in the two places before the point and puts the caret behind it.
TEST(ScheduleCalendar, TheSeparatorKeyAlignsTheHours) {
  const struct {
    const char* text;
    int caret;
    const char* result;
  } cases[] = {{"8", 1, "_8."},      {"", 0, "_0."},         {"12", 2, "12."},     {"8.5", 1, "_8.5"},
               {"08.50", 2, "08.50"}, {"123", 3, "23."},     {"75", 1, "_7.5"},     {".5", 0, "_0.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TCellTyping t = TypeHoursSeparator(c.text, c.caret);
    EXPECT_EQ(t.text, c.result);
    EXPECT_EQ(t.caret, 3);
  }
  // The blank and an empty point mean no hours, as do zeros before them.
  for (const char* empty : {"", " . ", ",", "00.", "0"}) EXPECT_TRUE(IsEmptyHoursText(empty)) << empty;
  for (const char* hours : {"0.00", "8", "_8.50"}) EXPECT_FALSE(IsEmptyHoursText(hours)) << hours;
}

// While a template cell is typed the month's days of its weekday show the
// text; their indicators follow the hours and the holidays; nothing is
// stored until the cell is left.
TEST(ScheduleCalendar, TheTemplatesTextIsShownInItsWeekdayWhileTyped) {
  // May 2026: Friday the 1st and the 8th are public holidays.
  TScheduleCalendar c = Editing(2026, 5, [](int day) { return day == 1 || day == 8; });
  c.SetByWeek(true);
  const int friday = kCalendarFirstTemplateTag + 3 * 4;
  const TCalendarLayout& l = c.Layout();
  const auto shown = [&](const std::map<int, std::string>& preview, int day, int place) {
    const auto at = preview.find(l.HoursTagOfDay(day) + place);
    return at == preview.end() ? std::string("-") : at->second;
  };
  ASSERT_TRUE(c.CheckCell(friday + 2, "5").accepted);  // the template's night shift
  const struct {
    int place;
    const char* typed;
    const char* hours_on_15, *indicator_on_1, *indicator_on_15, *shift_on_15;
  } cases[] = {
      {0, "7.5", "7.5", "3", "5", "-"},  // hours: a holiday gets 3, other days the template's 5
      {0, "", "", "0", "0", "-"},        // no hours, no indicator
      {1, "2", "-", "-", "-", "2"},      // a shift leaves the indicators alone
      {2, "3", "-", "3", "0", "-"},      // a typed 3 only on the holidays
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.place) + " " + k.typed);
    const std::map<int, std::string> p = c.TemplatePreview(friday + k.place, k.typed);
    EXPECT_EQ(shown(p, 15, 0), k.hours_on_15);
    EXPECT_EQ(shown(p, 1, 2), k.indicator_on_1);
    EXPECT_EQ(shown(p, 15, 2), k.indicator_on_15);
    EXPECT_EQ(shown(p, 15, 1), k.shift_on_15);
    EXPECT_EQ(shown(p, 14, 0), "-");  // Thursday
  }
  // Nothing was stored by the typing.
  EXPECT_DOUBLE_EQ(c.Record().DayHours(15), 0);
  EXPECT_EQ(c.Record().DayIndicator(1), 0);
  EXPECT_TRUE(c.TemplatePreview(l.HoursTagOfDay(15), "1").empty());  // a grid cell is no template
}
