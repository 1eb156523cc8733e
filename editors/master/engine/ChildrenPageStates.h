#pragma once
// What the children page of the master-record editor shows and locks,
// without a window: the month grid of the twelve child rows by its view
// and the employee's work status, and the page locked for a concurrent
// employment, whose children are kept on the main employment.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pel::editors::master {

inline constexpr int kChildGridRows = 12;
inline constexpr int kChildGridMonths = 13;  // 13: January of the next year

// One month column of the grid: shown or hidden with its caption, and for
// a shown column whether its cells take typing (none: a hidden column
// keeps its lock).
struct TChildMonthColumn {
  bool shown = false;
  std::optional<bool> editable{};
  friend bool operator==(const TChildMonthColumn&, const TChildMonthColumn&) = default;
};

// The view of the grid: the basic view shows no month but the special one
// (the next month of an employee starting then, or of a discount claimed
// as 3), the overview the months before the processed one, the
// corrections view the same with the past months and the special column
// open to typing. Work status 30 shows no month at all.
enum class TChildGridView { Basic, Overview, Corrections };

// Columns 1..13 (index 0 unused).
[[nodiscard]] std::array<TChildMonthColumn, kChildGridMonths + 1> ChildMonthColumns(TChildGridView view,
                                                                                     int work_status,
                                                                                     int discount_claim,
                                                                                     int processed_month,
                                                                                     bool read_only);
// The caption of a month column: its number, column 13 "1/" and the next year.
[[nodiscard]] std::string ChildMonthCaption(int month, int processing_year);

// One control of the children page and what the concurrent-employment
// state makes of it (enabled: none, left as it is).
struct TChildrenPageControl {
  std::string name;
  bool read_only = false;
  std::optional<bool> enabled{};
};
// The children page for a concurrent employment (locked: everything read-
// only, the view and report buttons also disabled) or for a main one
// (open again outside read-only mode; the "more than twelve children"
// mark and the overview button stay as the lock left them). In read-only
// mode only the overview button follows the concurrent mark; the archive
// changes nothing.
[[nodiscard]] std::vector<TChildrenPageControl> ChildrenPageForConcurrent(bool concurrent, bool read_only,
                                                                          bool archive);

}  // namespace pel::editors::master
