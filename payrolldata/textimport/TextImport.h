#pragma once
// The text import engine: the plain-text files in which attendance systems,
// other programs and the clerk deliver part of the month's input, read line
// by line, checked row by row and handed over as a table of texts whose row
// 0 holds the column codes of the list screen that takes the rows over.
// Five kinds: attendance deviations (with the leave matrix), wage items,
// deductions, costing units and posting pre-assignment items. Nothing is
// written to a data file here; every faulty row is dropped (or its amount
// zeroed) with one protocol line and the import goes on.
//
// Outside files are untrusted: any byte sequence gives rows or protocol
// lines, never a crash; a line too short reads its missing fields as "0",
// a line too long is reported and read as empty.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::payrolldata::textimport {

// Row 0: the column codes; every further row one imported record.
using TImportGrid = std::vector<std::vector<std::string>>;

enum class TImportKind { Attendance, WageItems, Deductions, CostingUnits, PostingTemplate };
enum class TLineForm { Fixed, Delimited };

// 1-based (first, last) character positions of the fixed-width fields.
using TFieldLayout = std::vector<int>;
[[nodiscard]] const TFieldLayout& LayoutOf(TImportKind kind);
// The column codes of a kind's result (none for the posting kind, whose
// file names its own).
[[nodiscard]] const std::vector<std::string>& ColumnCodesOf(TImportKind kind);

// Given the text of a deviation code, the text to use instead.
using TCodeConversion = std::function<std::string(std::string_view)>;

// Lines longer than this are reported and read as empty lines.
inline constexpr std::size_t kMaxImportLineLength = 65536;
// Files larger than this are refused as unreadable.
inline constexpr std::size_t kMaxImportFileSize = std::size_t{256} << 20;

// The bytes of an outside text file as UTF-8: a leading FF FE is UTF-16
// little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8 (the marks are
// dropped); anything else is Windows-1250. Broken UTF-16 or UTF-8 gives
// "?" in place of what cannot be read.
[[nodiscard]] std::string DecodeImportText(std::string_view bytes);
// The text split at LF (a CR before it dropped); a last line without a
// line end counts, an empty text has no line.
[[nodiscard]] std::vector<std::string> SplitTextLines(std::string_view text);

// Fields of a delimited line: ";" separates (blanks do not), a field may be
// enclosed in double quotes (a doubled quote inside stands for one).
[[nodiscard]] std::vector<std::string> SplitDelimitedLine(std::string_view line);
// Trimmed of blanks, without its leading "0" characters, "0" when nothing
// is left.
[[nodiscard]] std::string NormaliseCell(std::string_view text);

// The file's lines into `lines` (cleared first). Header mode: with two or
// more lines the first is the header (a UTF-8 byte-order mark removed), the
// others sorted without regard to letter case and those equal to an earlier
// one (also without regard to case) dropped. False, with a bold red line,
// for a missing or unreadable file.
bool LoadImportFile(const std::string& file_name, std::vector<std::string>& lines, core::TExtInfotext& protocol,
                    bool header_mode);

// Loaded lines into grid rows after row 0 (row 0 left empty for the kind's
// checks, except for the posting kind, whose upper-cased header becomes row
// 0; its cells are only trimmed, since account numbers keep their leading
// zeros). A fixed layout with an odd number of positions is refused (bold
// red line, false).
bool ParseImportLines(const TFieldLayout& layout, const std::vector<std::string>& lines, TImportKind kind,
                      TLineForm form, core::TExtInfotext& protocol, TImportGrid& grid);
// A leave matrix (header line, then personal number and the days 1-31)
// into delimited attendance rows: runs of "D" give code 9 over the run, "d"
// code 1009 for the day with hours 881 or the hours that follow. False for
// fewer than two lines.
bool ParseLeaveMatrix(const std::vector<std::string>& lines, core::TExtInfotext& protocol, TImportGrid& grid);

// The entry points: load, parse by the file's extension, check; false (and
// "Import ukončen.") when nothing can be handed on, also when the code
// conversion throws.
bool ImportAttendanceFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol,
                          const TCodeConversion& conversion = {});
bool ImportWageItemsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol);
bool ImportDeductionsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol);
bool ImportCostingUnitsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol);
bool ImportPostingTemplateFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol);

// Attendance rows already in the grid (13 columns of the attendance kind)
// checked from the last to the first. `hundredths`: the fraction of the
// hours is hundredths of an hour, else minutes; `delimited`: the hours cell
// holds hours and fraction together, else whole hours with the minutes
// (or hundredths) in the "min" cell.
void CheckAttendanceRows(TImportGrid& grid, core::TExtInfotext& protocol, const TCodeConversion& conversion,
                         bool hundredths, bool delimited);

}  // namespace pel::payrolldata::textimport
