/*
 * Turns the cell texts of one shift row into minutes on a single time line, where an end at or
 * before the start lies a day later. The lengths, the day/night mark and the places of both breaks
 * are worked out on that line. A break fault is marked in its cell whichever cell was edited, but
 * it refuses the input only when the edited cell is one of those at fault.
 */
#include "payrolldata/schedules/ShiftRowCheck.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/text/S_NUM.h"
#include "payrolldata/functions/PayrollFunctions.h"

namespace pel::payrolldata {

namespace {

constexpr int kDay = 24 * 60;

// Minutes since midnight of a clock time, none for an empty or invalid one.
std::optional<int> Minutes(std::string_view text) {
  // The fraction holds minutes as hundredths, so 6.30 gives 6 * 60 + 30 = 390. Rounding is needed
  // because 6.30 - 6 is slightly below 0.30 in binary and would be cut to 29 minutes.
  const double v = ShiftClockTime(text);
  if (v < 0) return std::nullopt;
  const int hours = static_cast<int>(std::floor(v));
  return hours * 60 + static_cast<int>(std::lround((v - hours) * 100));
}

// The result is hours and minutes, not decimal hours: 450 minutes give "7.30".
std::string LengthText(int minutes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", minutes / 60, minutes % 60);
  return buf;
}

bool IsTimeColumn(std::string_view c) {
  return c == "SzSOd" || c == "SzSDo" || c == "SzP1O" || c == "SzP1D" || c == "SzP2O" || c == "SzP2D";
}

// A break as the check places it: its start and end in minutes on the
// shift's time line, and its length.
struct Break {
  bool given = false;
  bool empty_interval = false;
  int from = 0, to = 0, length = 0;
};

Break PlaceBreak(std::string_view from_text, std::string_view to_text, int shift_start, bool overnight) {
  Break b;
  const auto from = Minutes(from_text);
  const auto to = Minutes(to_text);
  // A break with a missing time keeps length 0, so the sums in CheckShiftRow can add it without
  // asking whether it was given.
  if (!from || !to) return b;
  b.given = true;
  b.from = *from;
  // An end before the start is past midnight: 23:45 to 0:15 becomes 1425 to 1455, a length of 30.
  b.to = *to >= *from ? *to : *to + kDay;
  if (*from == *to) {
    b.empty_interval = true;
    b.to = b.from;
  }
  b.length = b.to - b.from;
  // A break after midnight of a night shift lies on the shift's second day;
  // read on the first day it would always fall before the shift's start.
  if (overnight && b.from < shift_start) {
    // In a shift from 22:00 to 6:00 (1320 to 1800) a break from 2:00 to 2:30 moves from 120-150 to
    // 1560-1590.
    b.from += kDay;
    b.to += kDay;
  }
  return b;
}

}  // namespace

double ShiftClockTime(std::string_view text) {
  std::string s(text);
  double v = -1;
  if (!ParseHoursText(s, v) || v < 0) return -1;
  const int hours = static_cast<int>(std::floor(v));
  const long minutes = std::lround((v - hours) * 100);
  if (hours > 23 || minutes > 59) return -1;
  return v;
}

std::string ShiftTimeError(std::string_view text) {
  std::string s(text);
  double v = -1;
  if (!ParseHoursText(s, v)) return {};
  if (ShiftClockTime(text) >= 0) return {};
  std::string shown;
  for (char c : text)
    if (c != ' ') shown += c;
  // kShiftTimeInvalid ends with an opening bracket, which is closed here after the typed value.
  return std::string(kShiftTimeInvalid) + shown + "]";
}

TShiftRowResult CheckShiftRow(const TShiftRowTimes& row, std::string_view edited, std::string_view edited_text) {
  TShiftRowResult r;
  if (edited == "SzDSm") {
    std::string t(edited_text);
    for (char& c : t)
      if (c == ',') c = '.';
    int error = 0;
    if (core::ValReal(t, error) > 24 && error == 0) {
      r.message = kShiftTooLong;
      r.show = true;
    }
    return r;
  }
  // An edit of these columns leaves the result at its defaults, with empty lengths and no night
  // mark.
  if (edited == "SzSIn" || edited == "SzDSC" || edited == "SzSND" || edited == "SzISm") return r;

  if (IsTimeColumn(edited)) {
    const std::string why = ShiftTimeError(edited_text);
    if (!why.empty()) {
      r.accepted = false;
      r.message = why;
      r.marks.push_back({std::string(edited), why});
    }
  }

  // The mark is set before the times are read, so a row that lacks one of them still answers "D",
  // with an empty total.
  r.night = "D";
  const auto start = Minutes(row.start);
  const auto end = Minutes(row.end);
  if (!start || !end) return r;
  const bool overnight = *start >= *end;
  const int s1 = *start;
  const int e1 = overnight ? *end + kDay : *end;
  const int length = *start == *end ? 0 : (*start < *end ? *end - *start : *end + kDay - *start);
  r.total = LengthText(length);
  // The end is taken on the extended line, so every shift past midnight is a night shift. 14:00 to
  // 22:00 stays "D", 14:00 to 22:30 becomes "N".
  if (s1 >= 22 * 60 || s1 < 6 * 60 || e1 > 22 * 60) r.night = "N";

  // Each call replaces r.message, so the last fault found supplies it, while r.marks collects them
  // all.
  const auto mark = [&](const char* column, const std::string& message, bool refuses) {
    const std::string quoted = "\"" + message + "\"";
    r.marks.push_back({column, quoted});
    r.message = quoted;
    if (refuses) r.accepted = false;
  };
  const auto either = [&](const char* a, const char* b) { return edited == a || edited == b; };

  const Break b1 = PlaceBreak(row.break1_from, row.break1_to, s1, overnight);
  if (b1.given) {
    if (b1.empty_interval) {
      mark("SzP1O", "Chybně zadaný interval 1.přestávky.", either("SzP1O", "SzP1D"));
      mark("SzP1D", "Chybně zadaný interval 1.přestávky.", either("SzP1O", "SzP1D"));
    } else if (b1.length > length) {
      mark("SzP1O", "Chybná délka 1.přestávky..přesahuje pracovní dobu.", either("SzP1O", "SzP1D"));
      mark("SzP1D", "Chybná délka 1.přestávky..přesahuje pracovní dobu.", either("SzP1O", "SzP1D"));
    } else if (b1.from <= s1) {
      mark("SzP1O", "1.přestávka může být až po začátu směny.", edited == "SzP1O");
    } else if (b1.to >= e1) {
      mark("SzP1D", "1.přestávka může končit před koncem pracovní směny.", edited == "SzP1D");
    }
  }
  const Break b2 = PlaceBreak(row.break2_from, row.break2_to, s1, overnight);
  if (b2.given) {
    if (b2.empty_interval) {
      mark("SzP2O", "Chybně zadaný interval 2.přestávky.", either("SzP2O", "SzP2D"));
      mark("SzP2D", "Chybně zadaný interval 2.přestávky.", either("SzP2O", "SzP2D"));
    }
    // The first break counts in: breaks of 5 and 4 hours each fit an 8-hour shift but fail
    // together, 540 minutes against 480.
    if (b1.length + b2.length > length) {
      mark("SzP2O", "Chybná délka 2.přestávky..přesahuje pracovní dobu.", either("SzP2O", "SzP2D"));
      mark("SzP2D", "Chybná délka 2.přestávky..přesahuje pracovní dobu.", either("SzP2O", "SzP2D"));
    } else if (b2.from <= s1) {
      mark("SzP2O", "2.přestávka může být až po začátu směny.", edited == "SzP2O");
    } else if (b2.to >= e1) {
      mark("SzP2D", "2.přestávka může končit před koncem pracovní směny.", edited == "SzP2D");
    } else if (b1.given && b2.from < b1.to) {
      mark("SzP2O", "2.přestávka může začínat až po přestávce 1.", edited == "SzP2O");
    }
  }
  const int breaks = b1.length + b2.length;
  // A shift of more than 6 hours without a break gets no net length. 8 hours with 30 minutes of
  // breaks give 7.30.
  if (breaks > 0 || length <= 360) {
    const int net = length - breaks;
    if (net > 0) r.net = LengthText(net);
  }
  return r;
}

}  // namespace pel::payrolldata
