#pragma once
// The character-mode reports (.SES, .TXT) as the text viewer shows and
// prints them: the page ends found by the form feeds (or the fixed page
// lengths of reports without them), the code-page conversion of the lines,
// the lines of each printed page for a page range or a selection, and the
// printer choice kept in Print.cfg. No Qt: the viewer window draws what
// these give.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::printtemplates {

// The page ends of a text: for each page the index of the line that ends it.
class TStrankaList {
 public:
  void AddPage(int line_index) { ends_.push_back(line_index); }
  void Clear() { ends_.clear(); }
  [[nodiscard]] int Count() const { return static_cast<int>(ends_.size()); }
  [[nodiscard]] bool Empty() const { return ends_.empty(); }
  // 0 when there are no pages.
  [[nodiscard]] int LastPageEnd() const;
  // The end of page i (from 0): 0 without pages or for i < 0, the last
  // page's end for i beyond the pages.
  [[nodiscard]] int PageEnd(int i) const;
  // The 1-based number of the first page ending after the line; 0 when none.
  [[nodiscard]] int PageOfLine(int line) const;
  // True when a page ends exactly at the line.
  [[nodiscard]] bool IsPageEnd(int line) const;
  [[nodiscard]] const std::vector<int>& Ends() const { return ends_; }

 private:
  std::vector<int> ends_;
};

inline constexpr char kFormFeed = '\f';

// A text file's lines as stored bytes (split at CR LF, a lone LF too; no
// end-of-line characters kept). nullopt when the file cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> ReadTextReportBytes(const std::string& path);

// The page scan and conversion of a report's stored lines, which become
// UTF-8 in place: trailing blank lines go (when there is more than one
// line), a line beginning with a form feed becomes a lone form feed and
// ends a page, the others are read as Kamenický (convert) or as
// Windows-1250. A text without form feeds gets the fixed page ends of
// 64 or 80 lines. A single line is never converted.
void Prekoduj(std::vector<std::string>& lines, bool convert, TStrankaList& pages);

// The lines of each sheet when pages from..to (1-based) of a paged text are
// printed: from the line after the form feed that ends the page before
// `from`, to the form feed that ends page `to`; a form-feed line prints
// empty. Nothing outside the range.
[[nodiscard]] std::vector<std::vector<std::string>> PrintPageLines(const std::vector<std::string>& lines,
                                                                   const TStrankaList& pages, int from,
                                                                   int to);

// The lines of each sheet when a selection is printed: from (line, column)
// to (line, column), the first line blanked up to its start column, the last
// cut after its end column; a selection that ends at column 0 ends with the
// line before, whole. A sheet holds lines_per_sheet lines.
struct TextSelection {
  int start_line = 0;
  int start_column = 0;
  int end_line = 0;
  int end_column = 0;
};
[[nodiscard]] std::vector<std::vector<std::string>> PrintSelectionLines(const std::vector<std::string>& lines,
                                                                        const TextSelection& selection,
                                                                        int lines_per_sheet);

// The file name the RTF is saved under: ".rtf" appended unless the part
// from the first "." on is ".RTF" in any case.
[[nodiscard]] std::string RtfSaveName(const std::string& chosen);

// The program's printer choice, kept in Print.cfg: three names of 33 bytes
// (zero-terminated), a filler, the size of the device-mode block and the
// block. Here the device name is the CUPS queue; driver and port stay
// empty and the device-mode block has no meaning on this system, so it is
// written empty and a block read from a file is kept but not used.
class TPrinterSetup {
 public:
  static constexpr std::size_t kNameBytes = 33;
  static constexpr std::size_t kRecordBytes = 104;

  std::string Device;  // UTF-8 in memory, Windows-1250 in the file
  std::string Driver;
  std::string Port;
  std::string DeviceMode;  // raw bytes

  // Writes the file (whole, through a temporary file). False when it could
  // not be written or the device name is longer than the 32 bytes the
  // file holds (a cut name would choose another printer).
  [[nodiscard]] bool SaveToFile(const std::string& path) const;
  // Reads the file into this choice. A missing file changes nothing (false);
  // so does a short or damaged one.
  [[nodiscard]] bool LoadFromFile(const std::string& path);
};

// The one printer choice of the program, created on first use.
[[nodiscard]] TPrinterSetup& SharedPrinterSetup();
// Forgets the shared choice (a fresh one is made on the next use).
void ResetSharedPrinterSetup();

}  // namespace pel::printtemplates
