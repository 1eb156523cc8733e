#pragma once
// What one row of the shift table derives and checks: the total length of
// the shift, its length without breaks, the day/night mark, and where its
// two breaks lie against the shift and each other. The screen hands in the
// cell texts of the row and marks the cells the answer names.

#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {

// The time cells of one row, as typed or shown ("06:00").
struct TShiftRowTimes {
  std::string start, end;                // SzSOd, SzSDo
  std::string break1_from, break1_to;    // SzP1O, SzP1D
  std::string break2_from, break2_to;    // SzP2O, SzP2D
};

// A cell of the row that the check marks as faulty, with its message.
struct TShiftCellMark {
  std::string column;
  std::string message;
};

struct TShiftRowResult {
  std::string total;    // SzDSC, "8.00"; empty without both times
  std::string net;      // SzDSm, empty when a long shift has no break
  std::string night;    // SzSND, "D" or "N"
  std::vector<TShiftCellMark> marks;
  bool accepted = true;  // false when the edited cell itself is faulty
  std::string message;   // the last message set
  bool show = false;     // the message is to be shown at once
};

// A time cell's value as hours.minutes (6:30 as 6.30), or -1 when the cell
// is empty or no clock time (24:00, minutes above 59, outside 0-24).
[[nodiscard]] double ShiftClockTime(std::string_view text);
// The message that refuses a typed time which is no clock time; empty when
// the text is empty or a valid time.
[[nodiscard]] std::string ShiftTimeError(std::string_view text);

// `edited` is the column identifier of the edited cell and `edited_text`
// its new text (already in `row` for time columns).
[[nodiscard]] TShiftRowResult CheckShiftRow(const TShiftRowTimes& row, std::string_view edited,
                                            std::string_view edited_text = {});

inline constexpr const char* kShiftTooLong = "Chyba hodiny směny nemohou být delší než 24h(12h obvykle maximum ) !!!";
inline constexpr const char* kShiftTimeInvalid =
    "Chybný čas...hodiny 0 až 23 a minuty 00 až 59 (24:00 zadejte jako 00:00) ...Hodnota : [";

}  // namespace pel::payrolldata
