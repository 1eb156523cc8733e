// Page selection and the header and footer texts of a print job.

#include "reportengine/output/PrintPlan.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "reportengine/definition/PrintContext.h"

namespace pel::reportengine {
namespace {

// Accepts plain unsigned decimals, with blanks around them allowed. The limit of 18 digits keeps
// the sum below the top of long long, so the loop needs no overflow check. On a bad character,
// value is left holding the digits read so far, so use it only after true.
bool ParseNumber(const std::string& text, long long& value) {
  std::string t = core::TrimSpaces(text);
  if (t.empty() || t.size() > 18) return false;
  value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Cuts at the first separator; further separators right after it are
// skipped, so "15..16" splits into "15" and "16".
bool SplitRange(const std::string& text, std::string& low, std::string& high, char separator) {
  auto at = text.find(separator);
  // A separator in first place gives no low bound, so "-5" is not a span.
  if (at == std::string::npos || at == 0) return false;
  low = text.substr(0, at);
  auto rest = at;
  while (rest < text.size() && text[rest] == separator) ++rest;
  // May be empty: "15-" splits into "15" and "", and ParseNumber then refuses the empty bound.
  high = text.substr(rest);
  return true;
}

// The items of a list text: commas at both ends dropped, then the blanks;
// commas and spaces separate.
std::vector<std::string> ListItems(const std::string& text) {
  std::string t = core::TrimSpaces(core::TrimRepeated(",", text, true, true));
  std::vector<std::string> items;
  std::string item;
  for (char c : t) {
    if (c == ',' || c == ' ') {
      // A comma followed by a blank pushes an empty item, so "1, 3" gives "1", "" and "3"; both
      // list parsers skip the empty ones.
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  items.push_back(item);
  return items;
}

}  // namespace

// Looks at characters only, not at their arrangement: "5-" passes here, and ParsePageRange then
// drops it.
bool IsValidRangeText(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.'; });
}

std::vector<std::string> ParsePageRange(const std::string& text, int page_limit) {
  std::vector<std::string> items = ListItems(text);
  std::set<std::string> pages;
  // The direction does not show in the result, since the set does the ordering.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    std::string one = core::TrimRepeated(".", *it, true, true);
    if (one.empty()) continue;
    // A dot wins over a dash, so "1-3..5" is split at the dots, its low bound "1-3" is no number
    // and the item is dropped.
    char separator = one.find('.') != std::string::npos ? '.' : one.find('-') != std::string::npos ? '-' : 0;
    if (separator == 0) {
      // Not checked against page_limit; PrintedPages looks up only pages that exist, so a number
      // past the end selects nothing.
      pages.insert(one);
      continue;
    }
    std::string low_text, high_text;
    long long low = 0, high = 0;
    if (!SplitRange(one, low_text, high_text, separator) || !ParseNumber(low_text, low) ||
        !ParseNumber(high_text, high))
      continue;
    if (low > high) std::swap(low, high);
    // With a limit of 10, "0-3" becomes 1..3, while "20-30" becomes 20..10 and the loop below adds
    // nothing.
    if (page_limit > 0) {
      low = std::max(low, 1LL);
      high = std::min(high, static_cast<long long>(page_limit));
    }
    for (long long p = low; p <= high; ++p) pages.insert(std::to_string(p));
  }
  // Text order puts "10" before "9", so don't read the result as ascending page numbers.
  return {pages.begin(), pages.end()};
}

bool ParseRowRange(const std::string& item, int& lower, int& upper) {
  std::string low_text, high_text;
  long long low = 0, high = 0;
  if (!SplitRange(item, low_text, high_text, '.')) return false;
  high_text = core::TrimRepeated(".", high_text, true, true);
  if (!ParseNumber(low_text, low) || !ParseNumber(high_text, high)) return false;
  if (low > high) std::swap(low, high);
  // The low bound may reach one past the highest row, so a span wholly above it comes out empty:
  // "70000..80000" gives 65537 and 65536. With the same cap on both, row 65536 would be listed by
  // mistake. Capping before the cast also keeps long numbers within int.
  lower = static_cast<int>(std::min<long long>(low, kMaxRowNumber + 1LL));
  upper = static_cast<int>(std::min<long long>(high, kMaxRowNumber));
  return true;
}

std::vector<std::string> ParseRowList(const std::string& text) {
  std::set<std::string> rows;
  for (const std::string& raw : ListItems(text)) {
    std::string one = core::TrimRepeated(".", raw, true, true);
    if (one.empty()) continue;
    // Only dots make a row span; "3-5" is kept as one text.
    if (one.find('.') == std::string::npos) {
      rows.insert(one);
      continue;
    }
    int low = 0, high = 0;
    if (!ParseRowRange(one, low, high)) continue;
    for (int r = low; r <= high; ++r) rows.insert(std::to_string(r));
  }
  return {rows.begin(), rows.end()};
}

std::string NumberedFileName(const std::string& name, int n) {
  // The extension is the part after the last dot of the file's own name.
  auto slash = name.find_last_of('/');
  auto dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/page" with 2 gives "a.b/page2".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return name + std::to_string(n);
  return name.substr(0, dot) + std::to_string(n) + name.substr(dot);
}

bool WantsEnhancedMetafile(const std::string& name) {
  // The size test comes first because the unsigned subtraction would wrap for a name under four
  // characters.
  return !(name.size() >= 4 && name.compare(name.size() - 4, 4, ".wmf") == 0);
}

// Margins count at the current zoom: 100 units of them at 50 percent need 50, so a sheet width of
// 50 becomes 51. Apply can change the zoom and does not call this itself.
void TOversizedPagePlan::Fit() {
  if (sheet_width <= Scaled(left + right)) sheet_width = Scaled(left + right) + 1;
  if (sheet_height <= Scaled(top + bottom)) sheet_height = Scaled(top + bottom) + 1;
}

void TOversizedPagePlan::Apply(Option chosen) {
  option = chosen;
  // Starting from the defaults lets the option be changed or run again without traces of the
  // previous one.
  columns = rows = 1;
  zoom = 100;
  if (chosen == Shrink && report_width > 0 && report_height > 0) {
    // The tighter direction decides: a sheet of 800 x 1100 and a report of 1600 x 1100 give 50 and
    // 100, so zoom is 50. Division rounds down, which keeps the scaled page within the sheet.
    zoom = std::min(sheet_width * 100 / report_width, sheet_height * 100 / report_height);
  } else if (chosen == Tiles) {
    // Each further sheet covers what lies between the margins of one.
    const int across = std::max(sheet_width - left - right, 1), down = std::max(sheet_height - top - bottom, 1);
    // An overhang of up to a hundredth of the sheet gets no sheet of its own. With a sheet of 800,
    // margins of 50 and a report of 2000, d runs 1200, 500, -200, giving 3 columns. The step is at
    // least 1, so the loop ends even when margins fill the sheet.
    for (int d = report_width - sheet_width; sheet_width / 100 < d; d -= across) ++columns;
    for (int d = report_height - sheet_height; sheet_height / 100 < d; d -= down) ++rows;
  }
}

void TOversizedPagePlan::Turn() {
  std::swap(sheet_width, sheet_height);
  landscape = !landscape;
  // Must follow the swap, as zoom and tile counts are worked out from the sheet size.
  Apply(option);
}

std::vector<int> PrintedPages(int first, int last, int page_count, int odd_even,
                              const std::vector<std::string>& page_list) {
  std::vector<int> result;
  if (page_count <= 0) return result;
  first = std::max(first, 1);
  last = std::min(last, page_count);
  for (int j = first - 1; j <= last - 1; ++j) {
    // Compared as decimal text, the form in which ParsePageRange lists the pages of a span.
    if (!page_list.empty() && std::find(page_list.begin(), page_list.end(), std::to_string(j + 1)) == page_list.end())
      continue;
    // Tested after the cut to the output, so 1..9 of a one-page output counts as a single page and
    // prints whatever the parity.
    if (odd_even != 0 && first != last) {
      // j counts from 0, so an odd index is an even page number: j = 1 is page 2.
      bool even_number = (j % 2) == 1;
      if (odd_even == 1 ? !even_number : even_number) continue;
    }
    result.push_back(j);
  }
  return result;
}

// Each replacement scans the result of the one before, so the order matters when an inserted text
// itself contains a placeholder.
std::string ExpandMask(const std::string& mask, const std::string& date, int year, int month,
                       const std::string& user, const std::string& time) {
  std::string s = core::ReplaceAllText(mask, "[D]", date);
  s = core::ReplaceAllText(s, "[O]", std::to_string(year));
  s = core::ReplaceAllText(s, "[o]", std::to_string(month));
  s = core::ReplaceAllText(s, "[U]", user);
  return core::ReplaceAllText(s, "[C]", time);
}

std::string ExpandMask(const std::string& mask) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the local struct rather than the shared buffer that localtime returns.
  localtime_r(&now, &local);
  char time_text[16];
  std::strftime(time_text, sizeof time_text, "%H:%M:%S", &local);
  return ExpandMask(mask, core::FormatShortDate(core::TodayDate()), PrintContextYear(), PrintContextMonth(),
                    PrintContextUser(), time_text);
}

std::string ExpandPageMask(const std::string& text, int page_number, int last_page, const std::string& title) {
  std::string s = core::ReplaceAllText(text, "[s]", std::to_string(page_number));
  s = core::ReplaceAllText(s, "[S]", std::to_string(last_page));
  // The title goes in last, so a "[s]" or "[S]" within it is printed as it stands.
  return core::ReplaceAllText(s, "[N]", title);
}

}  // namespace pel::reportengine
