#pragma once
// Which pages of an output a print job puts on paper, and the texts of the
// page header and footer lines. Kept free of any printer so that the rules
// are the same for every device and testable as plain values.

#include <string>
#include <vector>

namespace pel::reportengine {

// Digits and ",", "-", "." only; an empty text is valid.
[[nodiscard]] bool IsValidRangeText(const std::string& text);

// The pages a range text such as "1-9,10,15..16" names, as decimal texts
// sorted as texts, without duplicates. A span is given in either order;
// when page_limit > 0 a span is cut to 1..page_limit, so "1-999999999"
// lists the report's pages instead of a billion numbers. An item that is
// not a span stays as written.
[[nodiscard]] std::vector<std::string> ParsePageRange(const std::string& text, int page_limit);

// The page indexes (from 0) printed for pages first..last (from 1) of an
// output of `page_count` pages: cut to the output, only the pages of a
// non-empty page list, and with odd_even 1 only even page numbers, 2 only
// odd ones (ignored when a single page is printed).
[[nodiscard]] std::vector<int> PrintedPages(int first, int last, int page_count, int odd_even,
                                            const std::vector<std::string>& page_list);

// The bounds of a row span such as "10..15" (either order): false when the
// first dot opens the item or a bound is not a number.
bool ParseRowRange(const std::string& item, int& lower, int& upper);

// The rows a spreadsheet export leaves out, from a text such as
// "1,3, 10..15": numbers as texts sorted as texts, without duplicates;
// spans are listed number by number up to kMaxRowNumber (no page has more
// rows than a worksheet), any other item stays as written.
inline constexpr int kMaxRowNumber = 65536;
[[nodiscard]] std::vector<std::string> ParseRowList(const std::string& text);

// "mzdy.wmf", 2 gives "mzdy2.wmf": the number goes before the chosen name's
// own extension, so every page of an all-pages export has its own file.
[[nodiscard]] std::string NumberedFileName(const std::string& name, int n);

// A page picture is an enhanced metafile unless the chosen name ends
// exactly in ".wmf" (lower case, as typed).
[[nodiscard]] bool WantsEnhancedMetafile(const std::string& name);

// How a report page larger than the printer's sheet is printed: cut at
// the sheet's edge, shrunk to one sheet, or tiled over columns x rows
// sheets that overlap by the page margins. Lengths in hundredths of an
// inch; zoom in percent.
struct TOversizedPagePlan {
  enum Option { Cut = 0, Shrink = 1, Tiles = 2 };
  int report_width = 0, report_height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int sheet_width = 0, sheet_height = 0;
  bool landscape = false;
  int columns = 1, rows = 1, zoom = 100;
  Option option = Cut;

  [[nodiscard]] int Scaled(int v) const { return v * zoom / 100; }
  // A sheet no larger than the scaled margins grows to one unit more.
  void Fit();
  void Apply(Option chosen);
  // The sheet turned: width and height swap and the option runs again.
  void Turn();
};

// The user-side placeholders of a header or footer mask, replaced in this
// order: "[D]" date, "[O]" year, "[o]" month, "[U]" user, "[C]" time.
// "[s]", "[S]" and "[N]" stay for the page output.
[[nodiscard]] std::string ExpandMask(const std::string& mask, const std::string& date, int year, int month,
                                     const std::string& user, const std::string& time);
// The same with today's date and time and the print context's period and user.
[[nodiscard]] std::string ExpandMask(const std::string& mask);

// The page-side placeholders: "[s]" the page number, "[S]" the last page of
// the job, "[N]" the job's title.
[[nodiscard]] std::string ExpandPageMask(const std::string& text, int page_number, int last_page,
                                         const std::string& title);

}  // namespace pel::reportengine
