#pragma once
// What the master-record editor shows, locks and writes in its labels while
// the user works, without a window: the header panel by page, the labels
// that carry a year or follow the foreigner mark, the fields that follow
// the processing category and the activity kind, and the typing aid of the
// birth number's first part.
#include <optional>
#include <string>

namespace pel::editors::master {

// The header panel (unit, group, personal number, category, work status):
// it travels with the page shown except page 7, which has its own header,
// and its fields are editable only on page 0 outside read-only mode.
struct THeaderPanelState {
  bool move_to_page = false;
  bool change_locks = false;      // read-only mode and page 7 leave the locks as they are
  bool editable = false;          // the five fields, the unit, group and category buttons
  bool status_button_shown = false;
};
[[nodiscard]] THeaderPanelState HeaderPanelState(int page, bool read_only, int work_status, bool check_all);

// "54r" and "54s" with the year of the start of maternity leave (none: no start).
struct THolidayAfterMaternityLabels {
  std::string remaining;
  std::string next_year;
};
[[nodiscard]] THolidayAfterMaternityLabels HolidayAfterMaternityLabels(std::optional<int> maternity_year);

// "2f": the birth number's caption by the foreigner mark.
[[nodiscard]] std::string BirthNumberCaption(bool foreigner);

// The processing category's hold on other fields: the actual weekly hours
// are not shown for category 9, categories 3 and 4 take holiday category 9
// and keep it locked.
struct TCategoryStates {
  bool weekly_hours_shown = true;
  std::optional<int> holiday_category;
  bool holiday_category_locked = false;
};
[[nodiscard]] TCategoryStates CategoryStates(int category, bool read_only);

// The fruit-grower's discount group is shown only for activity kind 22.
[[nodiscard]] inline bool FruitGrowerGroupShown(int activity_kind) { return activity_kind == 22; }

// The activity kind and its sub-kind of an employee already paid are
// no longer changed by hand: locked at the opening when the work status is
// not 10, 30 or 31 and the entry month (0 and 0: no entry date) lies before
// the processed month, unless the marker of changed agreements is there.
[[nodiscard]] bool ActivityChangeLockedAt(int work_status, int entry_month, int entry_year, int processed_month,
                                          int processed_year, bool changed_agreements_marker);

// A key typed into the first part of a birth number (or of the health-
// insurance number): a key other than a digit or Backspace is swallowed; a
// digit over a selection is typed as usual; any other digit is swallowed
// and added to the field's digits (every other character dropped) while
// they are fewer than six, and the sixth moves on to the second part.
struct TFirstPartKey {
  bool swallow = false;
  std::optional<std::string> text;  // the field's new text
  bool to_second_part = false;
};
[[nodiscard]] TFirstPartKey FirstPartKey(const std::string& text, bool has_selection, char key, bool backspace);

}  // namespace pel::editors::master
