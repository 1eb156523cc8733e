#pragma once
// The month calendar of one work schedule as the schedule screen edits it:
// where the days lie in the grid of 37 cells (Monday first), the tags of
// the hours, shift and indicator cells of each day and of the weekly
// template, the check and storing of one typed cell, the fill commands,
// the month totals shown beside it and the whole check before a save. It
// works on its own copy of the schedule record and never touches a file.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::payrolldata {

inline constexpr int kCalendarGridCells = 37;
inline constexpr int kCalendarLastGridTag = 111;  // 3 x 37
inline constexpr int kCalendarFirstTemplateTag = 112;
inline constexpr int kCalendarLastTemplateTag = 132;

enum class TCellKind : std::uint8_t { Indicator = 0, Hours = 1, Shift = 2 };

// The month as the grid lays it out.
// The keys that move between the calendar's cells.
enum class TCalendarKey { Back, Forward, Home, End, Up, Down };

struct TCalendarLayout {
  int year = 0, month = 0, days = 0;
  int first_weekday = 1;  // of day 1, 1 Monday .. 7 Sunday
  int offset = 0;         // tags before day 1's hours cell: 3 x (first_weekday - 1)

  [[nodiscard]] static TCalendarLayout For(int year, int month);
  [[nodiscard]] int CellOfDay(int day) const { return first_weekday - 1 + day; }
  // Cells after the last day are hidden; those before day 1 stay as empty cells.
  [[nodiscard]] bool IsCellHidden(int cell) const { return cell > first_weekday - 1 + days; }
  [[nodiscard]] int HoursTagOfDay(int day) const { return offset + 3 * (day - 1) + 1; }
  // The day of a grid tag, 0 outside the month (and for template tags).
  [[nodiscard]] int DayOfTag(int tag) const;
  [[nodiscard]] int LastTag() const { return offset + 3 * days; }
  // The cell a key moves to from `tag`: within the month's cells (and
  // within the weekly template), wrapping round at either end; up and down
  // go a week and wrap to the same weekday at the other end.
  [[nodiscard]] int MoveTag(int tag, TCalendarKey key) const;
  [[nodiscard]] static TCellKind KindOfTag(int tag) { return static_cast<TCellKind>(tag % 3); }
  [[nodiscard]] static bool IsTemplateTag(int tag) {
    return tag >= kCalendarFirstTemplateTag && tag <= kCalendarLastTemplateTag;
  }
  [[nodiscard]] static int WeekdayOfTemplateTag(int tag) { return (tag - kCalendarFirstTemplateTag) / 3 + 1; }
  // The grid column (1 Monday .. 7 Sunday) of a grid tag.
  [[nodiscard]] static int ColumnOfTag(int tag) { return ((tag - 1) / 3) % 7 + 1; }
};

// A cell's text as the calendar keeps it: shift and indicator without
// leading zeros and spaces ("0" becomes empty); hours with two decimals
// ("8.5" 8.50, ".5" 0.50, "12" 12.00, "" "." "," empty).
[[nodiscard]] std::string NormalizeCellText(std::string_view text, TCellKind kind);

// Whether an hours cell's text means no hours typed: empty, "." or ","
// once spaces and leading zeros are gone.
[[nodiscard]] bool IsEmptyHoursText(std::string_view text);

// An hours cell's editor after the separator key ("." or ","): the digits
// before the separator right-aligned in two places with the blank "_"
// ("_0" when there are none), then "." and what followed the separator;
// the caret goes behind the separator.
struct TCellTyping {
  std::string text;
  int caret = 0;
};
[[nodiscard]] TCellTyping TypeHoursSeparator(std::string_view text, int caret);

struct TCellCheck {
  bool accepted = true;
  std::string text;     // the normalised text to show
  std::string message;  // why it is refused
};

// What the final check found: the first failure, where it is, and whether
// the schedule is empty.
struct TScheduleCheck {
  bool ok = true;
  std::vector<std::string> messages;  // in the order they are shown
  int tag = 0;                        // the cell of the first failure
};

class TScheduleCalendar {
 public:
  // `holiday(day)`: a public holiday on that day of the layout's month;
  // `entered_by` stamps the schedule on every stored cell.
  TScheduleCalendar(const Type_RozvrhPD_obj& record, TCalendarLayout layout, std::function<bool(int day)> holiday,
                    std::uint8_t entered_by);

  [[nodiscard]] const TCalendarLayout& Layout() const { return layout_; }
  [[nodiscard]] const Type_RozvrhPD_obj& Record() const { return record_; }
  void Load(const Type_RozvrhPD_obj& record) { record_ = record; }
  void SetEditing(bool on) { editing_ = on; }
  [[nodiscard]] bool Editing() const { return editing_; }
  [[nodiscard]] bool IsHoliday(int day) const { return holiday_ && holiday_(day); }
  [[nodiscard]] bool ByWeek() const;
  void SetByWeek(bool on);

  // The text a cell shows for the record (empty for grid cells outside the month).
  [[nodiscard]] std::string CellText(int tag) const;
  // Checks a typed cell and stores it when valid; nothing while editing is off.
  [[nodiscard]] TCellCheck CheckCell(int tag, std::string_view text);
  // Stores into the day or weekday of the tag; a grid cell outside the month is never stored.
  void StoreCellValue(int tag, int number, double hours);
  // The value menus and day menus: the source cell's text (or empty) into
  // the cells of the same kind the menu tag picks (1, 2 without weekends;
  // 3, 4 all; 5, 6 Saturdays; 7, 8 Sundays). Stops at the first refused cell.
  [[nodiscard]] TCellCheck ApplyToDays(int source_tag, std::string_view text, int menu_tag);
  // The template's weekday stored into every day of that weekday in the
  // month; an indicator becomes 3 on a holiday and a template 3 becomes 0
  // on any other day.
  [[nodiscard]] TCellCheck ApplyTemplateCell(int tag);
  [[nodiscard]] TCellCheck RegenerateFromTemplate();
  // What the month's cells of the template's weekday show while `text` is
  // being typed into template cell `tag` (nothing is stored): hours and
  // shift cells take the text; indicator cells "0" on a day without hours,
  // "3" on a holiday, else the template's indicator unless that is 3.
  // Grid tag -> text.
  [[nodiscard]] std::map<int, std::string> TemplatePreview(int tag, std::string_view text) const;

  [[nodiscard]] TScheduleTotals Totals() const;
  [[nodiscard]] TScheduleCheck FinalCheck() const;

 private:
  Type_RozvrhPD_obj record_;
  TCalendarLayout layout_;
  std::function<bool(int)> holiday_;
  std::uint8_t entered_by_ = 0;
  bool editing_ = false;
};

inline constexpr const char* kEmptyScheduleMessage = "Prázdný rozvrh nelze uložit...zadejte hodnoty a uložte znovu!!!";

}  // namespace pel::payrolldata
