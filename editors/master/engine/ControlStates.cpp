/*
 * Turns plain values, such as the page, the work status or a typed key, into small results that
 * say what to show, lock or write. No function here touches a window or keeps anything between
 * calls, so each result depends on its arguments alone and the order of calls does not matter.
 */
#include "editors/master/engine/ControlStates.h"

namespace pel::editors::master {

namespace {
constexpr int kHeaderPage = 0;
constexpr int kOwnHeaderPage = 7;
}  // namespace

THeaderPanelState HeaderPanelState(int page, bool read_only, int work_status, bool check_all) {
  THeaderPanelState s;
  s.move_to_page = page != kOwnHeaderPage;
  if (read_only || page == kOwnHeaderPage) return s;
  s.change_locks = true;
  s.editable = page == kHeaderPage;
  // Status 30 is changed by the link actions, not by hand, unless every
  // page is being checked.
  s.status_button_shown = s.editable && (work_status != 30 || check_all);
  return s;
}

THolidayAfterMaternityLabels HolidayAfterMaternityLabels(std::optional<int> maternity_year) {
  if (!maternity_year) return {"54r - Zůstatek\ndovolené po MD", "54s - Nárok dovolené\npo MD pro příští rok"};
  return {"54r - Zůstatek dov.\npo MD " + std::to_string(*maternity_year),
          "54s - Nárok dovolené\npo MD " + std::to_string(*maternity_year + 1)};
}

std::string BirthNumberCaption(bool foreigner) { return foreigner ? "2f - RČ pro ČSSZ" : "2f - Rodné číslo :"; }

TCategoryStates CategoryStates(int category, bool read_only) {
  TCategoryStates s;
  s.weekly_hours_shown = category != 9;
  if (category == 3 || category == 4) {
    s.holiday_category = 9;
    // Outside categories 3 and 4 holiday_category stays unset, which proposes no value.
    s.holiday_category_locked = true;
  } else {
    s.holiday_category_locked = read_only;
  }
  return s;
}

TFirstPartKey FirstPartKey(const std::string& text, bool has_selection, char key, bool backspace) {
  TFirstPartKey k;
  if (backspace) return k;
  if (key < '0' || key > '9') {
    k.swallow = true;
    return k;
  }
  if (has_selection) return k;
  k.swallow = true;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() < 6) {
    digits += key;
    // Text "12a34" and key 5 give "12345" and stay here; a sixth digit also sets to_second_part.
    // With six digits already there the key is swallowed and text stays unset.
    k.text = digits;
    k.to_second_part = digits.size() > 5;
  }
  return k;
}

bool ActivityChangeLockedAt(int work_status, int entry_month, int entry_year, int processed_month,
                            int processed_year, bool changed_agreements_marker) {
  if (changed_agreements_marker || work_status == 10 || work_status == 30 || work_status == 31) return false;
  if (entry_year == 0 && entry_month == 0) return false;
  // Counting in months carries the comparison over the turn of the year: entry 12/2023 is 24288,
  // processed 1/2024 is 24289, so it locks. An entry in the processed month itself does not.
  return entry_year * 12 + entry_month < processed_year * 12 + processed_month;
}

}  // namespace pel::editors::master
