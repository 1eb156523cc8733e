// One row of the shift table: lengths, the night mark, the places of the
// breaks, and times that are no clock times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/schedules/ShiftRowCheck.h"

using namespace pel::payrolldata;

namespace {
TShiftRowTimes T(const char* start, const char* end, const char* b1_from = "", const char* b1_to = "",
                 const char* b2_from = "", const char* b2_to = "") {
  return {start, end, b1_from, b1_to, b2_from, b2_to};
}
}  // namespace

TEST(ShiftRow, LengthsAndNightMark) {
  struct Case {
    TShiftRowTimes row;
    const char* total;
    const char* net;
    const char* night;
  };
  const std::vector<Case> cases = {
      {T("22:00", "06:00"), "8.00", "", "N"},
      {T("06:00", "14:00"), "8.00", "", "D"},
      {T("14:00", "22:00"), "8.00", "", "D"},
      {T("14:00", "22:30"), "8.30", "", "N"},
      {T("05:30", "13:30"), "8.00", "", "N"},
      {T("14:00", "22:01"), "8.01", "", "N"},
      {T("06:00", "10:00"), "4.00", "4.00", "D"},
      {T("06:00", "12:00"), "6.00", "6.00", "D"},
      {T("06:00", "12:01"), "6.01", "", "D"},
      {T("06:00", "14:00", "10:00", "10:30"), "8.00", "7.30", "D"},
      {T("06:00", "18:00", "10:00", "10:30", "14:00", "14:15"), "12.00", "11.15", "D"},
      // Without both times there is nothing to derive.
      {T("", "14:00", "10:00", "10:30"), "", "", "D"},
      // A break after midnight belongs to the night shift's second day.
      {T("22:00", "06:00", "02:00", "02:30"), "8.00", "7.30", "N"},
  };
  for (const Case& c : cases) {
    const TShiftRowResult r = CheckShiftRow(c.row, "SzSDo", c.row.end);
    EXPECT_EQ(r.total, c.total) << c.row.start << "-" << c.row.end;
    EXPECT_EQ(r.net, c.net) << c.row.start << "-" << c.row.end;
    EXPECT_EQ(r.night, c.night) << c.row.start << "-" << c.row.end;
    EXPECT_TRUE(r.marks.empty()) << c.row.start << "-" << c.row.end << " " << r.message;
    EXPECT_TRUE(r.accepted);
  }
}

TEST(ShiftRow, MisplacedBreaksMarkTheirCells) {
  struct Case {
    TShiftRowTimes row;
    const char* edited;
    std::vector<std::string> columns;
    const char* message;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {T("06:00", "14:00", "06:00", "06:30"), "SzP1O", {"SzP1O"}, "\"1.přestávka může být až po začátu směny.\"",
       false},
      // The mark stands, but another cell's edit is not refused for it.
      {T("06:00", "14:00", "06:00", "06:30"), "SzSDo", {"SzP1O"}, "\"1.přestávka může být až po začátu směny.\"",
       true},
      {T("06:00", "14:00", "13:30", "14:00"), "SzP1D", {"SzP1D"},
       "\"1.přestávka může končit před koncem pracovní směny.\"", false},
      {T("06:00", "14:00", "10:00", "10:00"), "SzP1D", {"SzP1O", "SzP1D"}, "\"Chybně zadaný interval 1.přestávky.\"",
       false},
      {T("06:00", "10:00", "05:00", "10:00"), "SzP1O", {"SzP1O", "SzP1D"},
       "\"Chybná délka 1.přestávky..přesahuje pracovní dobu.\"", false},
      {T("06:00", "14:00", "10:00", "10:30", "10:15", "10:45"), "SzP2O", {"SzP2O"},
       "\"2.přestávka může začínat až po přestávce 1.\"", false},
      {T("06:00", "10:00", "07:00", "09:00", "07:00", "09:30"), "SzP2D", {"SzP2O", "SzP2D"},
       "\"Chybná délka 2.přestávky..přesahuje pracovní dobu.\"", false},
      {T("06:00", "14:00", "", "", "05:00", "05:30"), "SzP2O", {"SzP2O"},
       "\"2.přestávka může být až po začátu směny.\"", false},
  };
  for (const Case& c : cases) {
    const TShiftRowTimes& t = c.row;
    const std::string& text = std::string(c.edited) == "SzP1O"   ? t.break1_from
                              : std::string(c.edited) == "SzP1D" ? t.break1_to
                              : std::string(c.edited) == "SzP2O" ? t.break2_from
                              : std::string(c.edited) == "SzP2D" ? t.break2_to
                                                                 : t.end;
    const TShiftRowResult r = CheckShiftRow(t, c.edited, text);
    std::vector<std::string> columns;
    for (const auto& m : r.marks) columns.push_back(m.column);
    EXPECT_EQ(columns, c.columns) << c.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.accepted, c.accepted) << c.message;
  }
}

// 24:00 and minutes above 59 read as numbers but are no times of a day.
TEST(ShiftRow, TimesThatAreNoClockTimesAreRefused) {
  for (const char* bad : {"24:00", "10:75", "23:60"}) {
    const TShiftRowTimes row = T("06:00", bad);
    const TShiftRowResult r = CheckShiftRow(row, "SzSDo", bad);
    EXPECT_FALSE(r.accepted) << bad;
    EXPECT_EQ(r.message, std::string(kShiftTimeInvalid) + bad + "]");
    EXPECT_EQ(r.total, "") << bad;
  }
  for (const char* good : {"00:00", "23:59", "", "  :  "}) EXPECT_EQ(ShiftTimeError(good), "") << good;
  EXPECT_DOUBLE_EQ(ShiftClockTime("9:30"), 9.30);
  EXPECT_EQ(ShiftClockTime("25:00"), -1);
}

TEST(ShiftRow, LengthOverADayIsOnlyWarned) {
  TShiftRowResult r = CheckShiftRow(T("", ""), "SzDSm", "24,5");
  EXPECT_TRUE(r.accepted);
  EXPECT_TRUE(r.show);
  EXPECT_EQ(r.message, kShiftTooLong);
  r = CheckShiftRow(T("", ""), "SzDSm", "12.00");
  EXPECT_EQ(r.message, "");
}
