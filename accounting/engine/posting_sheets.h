#pragma once
// What the posting sheets of the run share: the page state of a
// character-mode sheet (line counter, page number, first-page mark, the
// document totals), the column formats of its lines and its saving. Lines
// are held as UTF-8 and stored in Kamenický; widths count characters, not
// bytes, and numbers never follow the process locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

class MessageLines;

// A page breaks before a printed line when the counter is above this.
inline constexpr int kSheetPageBreakLine = 64;
inline constexpr std::string_view kFormFeedLine = "\f";
inline constexpr std::string_view kSignatureLine =
    "    Dne:                    Kontroloval:                  Schválil:";

// The heading values of every sheet.
struct SheetHeading {
  std::string company_name{};
  std::string period_text{};  // "MM/YYYY"
  int plant = 0;
  std::string plant_name{};
  std::string date_text{};  // today's date, short form
  int month = 0;
};

struct SheetState {
  std::vector<std::string> lines;
  int line_counter = 0;
  std::uint8_t page = 0;
  bool first_page = true;
  std::int64_t debit_total = 0;
  std::int64_t credit_total = 0;
  std::int64_t subtotal = 0;
  int subtotal_lines = 0;

  // A new page: the page number counts on, a form-feed line unless first.
  void StartPage();
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // A line that counts on the page.
  void AddCounted(std::string line) {
    lines.push_back(std::move(line));
    ++line_counter;
  }
  [[nodiscard]] bool NeedsBreak() const { return line_counter > kSheetPageBreakLine; }
};

// The number of characters of a UTF-8 text.
[[nodiscard]] std::size_t TextWidth(std::string_view text);
// N(w): right-aligned in w, w spaces for 0.
[[nodiscard]] std::string SheetNumber(std::int64_t value, int width);
// A(w): an account left-aligned in w, w spaces for 0.
[[nodiscard]] std::string SheetAccount(std::int64_t value, int width);
// R(w): the text right-aligned in w, cut at the right when longer.
[[nodiscard]] std::string SheetRight(std::string_view text, int width);
// L(w): the text left-aligned in w, cut when longer.
[[nodiscard]] std::string SheetLeft(std::string_view text, int width);
// The sign column after an absolute amount.
[[nodiscard]] std::string SheetSign(std::int64_t value);
// N(w) of the absolute value followed by its sign.
[[nodiscard]] std::string SheetAmount(std::int64_t value, int width);
// Hours from hours x 100, rounded half away from zero, as N(6).
[[nodiscard]] std::string SheetHours(std::int64_t hundredths);

// Converts the lines to Kamenický and saves them (report names scrambled);
// nothing is written for no lines. False, after the red line, when the file
// could not be written.
bool SaveSheet(const std::vector<std::string>& lines, const std::string& path, int format_number,
               MessageLines& messages);

}  // namespace pel::accounting
