#pragma once
// Export of what a grid shows to a file: XLS (BIFF worksheet records, also
// transposed), XLSX through the Cellvane library, CSV, dBASE, HTML, RTF and
// fixed-width text. The writers work on a snapshot of the grid's texts and
// column properties, so they run without any window.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/S_Typ.h"

namespace pel::tableview {

// The grid as the user sees it. Row 0 holds the captions, column 0 the row
// numbers; texts are UTF-8. Every per-column vector has one entry per grid
// column; a column of width 0 is hidden and takes no part.
struct TGridExportData {
  std::vector<std::vector<std::string>> cells;  // [row][column]
  std::vector<int> col_widths;                  // pixels
  std::vector<int> col_align;                   // 0 left, 1 right, 2 centred
  std::vector<core::TTypDat> col_kind;          // data kind of the column's cells
  std::vector<int> col_max_length;              // longest text the column takes
  std::vector<bool> marked;                     // per row: column 1 marked
  int row_height = 18;
  int grid_width = 0;
  int grid_height = 0;
  std::string font_name = "MS Sans Serif";
  int font_points = 8;
  std::uint32_t font_colour = 0;  // 0xRRGGBB
  bool font_bold = false;
  bool font_italic = false;
  bool font_underline = false;
};

struct TGridExportOptions {
  int code_table = 4;  // of TXT, RTF and CSV (1..5)
  std::string csv_delimiter = "\"";
  std::string csv_separator = ";";
  std::string csv_decimal;  // replaces every "." of a CSV field when set
  bool csv_header = true;
  bool trim_single_blank = false;  // XLSX: a cell of one blank is dropped too
};

// The file types of the save dialog, in its order (1..8).
enum class TGridExportKind { Xls = 1, Xlsx, XlsTransposed, Csv, Dbf, Html, Rtf, Txt };

// The filter of the save dialog and the default extension of an index
// (0 and 1 "XLS", none above 8).
[[nodiscard]] const std::string& GridExportFilter();
[[nodiscard]] std::string GridExportDefaultExt(int index);

// The rows an export takes: row 0 and every data row, or only the marked ones.
[[nodiscard]] std::vector<int> GridExportRows(const TGridExportData& grid, bool only_marked);

// The bytes of each text format.
[[nodiscard]] std::string GridToTxt(const TGridExportData& grid, const TGridExportOptions& opt, bool only_marked);
[[nodiscard]] std::string GridToCsv(const TGridExportData& grid, const TGridExportOptions& opt, bool only_marked);
[[nodiscard]] std::string GridToHtml(const TGridExportData& grid, bool only_marked);
[[nodiscard]] std::string GridToRtf(const TGridExportData& grid, const TGridExportOptions& opt, bool only_marked);
// Throws std::length_error when a row, column or text does not fit 16 bits.
[[nodiscard]] std::string GridToXls(const TGridExportData& grid, bool only_marked, bool transposed);

// A cell text of a number column as a number: "." and "," both read as the
// decimal point, the whole text must be the number.
[[nodiscard]] bool GridCellNumber(std::string_view trimmed, double& value);

// The dBASE field names of the taking-part columns, in order.
[[nodiscard]] std::vector<std::string> GridDbfFieldNames(const TGridExportData& grid);

// Writes the file of an index (1..8). Every format but XLSX and DBF is built
// in memory and put in place atomically, so a failure leaves the old file.
// library: the Cellvane library to load for XLSX (empty: the one beside the
// program). Failures of the library and of replacing the file are shown.
// `writer_raised` (when given) tells a writer that could not run to its
// end (a cell past what the format holds, a library without its entry
// points) from one that answered a failure.
[[nodiscard]] bool SaveGridToFile(int index, const std::string& path, const TGridExportData& grid,
                                  const TGridExportOptions& opt, bool only_marked,
                                  const std::string& library = {}, bool* writer_raised = nullptr);
[[nodiscard]] bool SaveGridToDbf(const std::string& path, const TGridExportData& grid, bool only_marked);
// Throws std::runtime_error when the library lacks one of its entry points.
[[nodiscard]] bool SaveGridToXlsx(const std::string& path, const TGridExportData& grid,
                                  const TGridExportOptions& opt, bool only_marked,
                                  const std::string& library = {});

// The file name of a single-format export: the part from the name's first
// "." to its end must be the extension (compared case-sensitively), else the
// extension is appended (a.TXT with ".txt" gives a.TXT.txt).
[[nodiscard]] std::string WithExportExtension(const std::string& name, const std::string& ext);

// "DD.MM.YYYY" <-> "YYYY.MM.DD"; any other text (not 10 characters or not
// exactly two points) comes back unchanged.
[[nodiscard]] std::string ReverseDottedDate(std::string_view text);

}  // namespace pel::tableview
