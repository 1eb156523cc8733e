/*
 * Turns the grid's cells into a file of one of eight kinds, chosen by index in SaveGridToFile. The
 * XLS, CSV, HTML, RTF and TXT builders return the whole content as bytes, which WriteAtomically
 * stores; the dBase and XLSX writers produce their files themselves. Rows come from
 * GridExportRows, with row 0 as the heading, and columns from DataColumns, except that HTML walks
 * the columns itself and keeps column 0. Cell texts are UTF-8 and are converted on the way to what
 * the format needs. A writer's exception ends as a false answer in SaveGridToFile.
 */
#include "tableview/engine/GridExport.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/rtf/rtf.h"
#include "core/text/csv_field.h"
#include "core/text/utf8.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "platform/bytes/le_stream.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::tableview {

namespace {

using core::TTypDat;

// Blanks and control characters off both ends, as the grid's texts are
// compared everywhere.
std::string Trim(std::string_view s) {
  // The unsigned cast matters: the bytes of accented UTF-8 letters are 0x80 and above, and as a
  // signed char they would be negative and trimmed off as blanks.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Rows may differ in length, so a position outside the data reads as empty. The empty string is
// static because a reference to it is returned.
const std::string& Cell(const TGridExportData& g, int row, int col) {
  static const std::string empty;
  if (row < 0 || row >= static_cast<int>(g.cells.size())) return empty;
  const auto& r = g.cells[static_cast<std::size_t>(row)];
  return col >= 0 && col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : empty;
}

template <typename T>
T ColValue(const std::vector<T>& v, int col, T def) {
  // The per-column lists may be shorter than the grid; a missing entry takes the default.
  // Returning by value lets this serve the vector<bool> of row marks as well.
  return col >= 0 && col < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(col)] : def;
}

int ColumnCount(const TGridExportData& g) {
  // The widest of the width list and all rows, so a cell beyond the listed widths is still
  // counted.
  std::size_t n = g.col_widths.size();
  for (const auto& r : g.cells) n = std::max(n, r.size());
  return static_cast<int>(n);
}

// Width 0 means a hidden column. A column with no width listed counts as 64 wide and so takes
// part.
bool TakesPart(const TGridExportData& g, int col) { return ColValue(g.col_widths, col, 64) != 0; }

// The columns that go to a file: visible ones, the row numbers left out.
std::vector<int> DataColumns(const TGridExportData& g) {
  std::vector<int> cols;
  // Starts at 1 because column 0 holds the row numbers.
  for (int c = 1; c < ColumnCount(g); ++c)
    if (TakesPart(g, c)) cols.push_back(c);
  return cols;
}

bool IsNumberKind(TTypDat k) { return k == TTypDat::TDReal || k == TTypDat::TDCurrency || k == TTypDat::TDCurrency3; }

// Counts bytes, so the text must already be in a single-byte code table. Align 1 is right, 2 is
// centred, anything else left: "abc" in width 6 becomes "   abc", " abc  " or "abc   ". The odd
// blank of a centred text goes behind it.
std::string Fit(const std::string& text, int width, int align) {
  // A column without a maximum length arrives as -1; turned into size_t unchecked, it would ask
  // for an enormous padding.
  if (width < 0) width = 0;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t missing = text.size() < w ? w - text.size() : 0;
  switch (align) {
    case 1: return (std::string(missing, ' ') + text).substr(0, w);
    case 2: return std::string(missing / 2, ' ') + text + std::string(missing - missing / 2, ' ');
    default: return (text + std::string(missing, ' ')).substr(0, w);
  }
}

// The same in UTF-8, counted and cut by characters.
std::string FitUtf8(const std::string& text, int width, int align) {
  if (width < 0) width = 0;
  const auto w = static_cast<std::size_t>(width);
  // Counted in characters: "č" is two bytes but fills one place.
  const std::size_t length = core::utf8_length(text);
  const std::size_t missing = length < w ? w - length : 0;
  switch (align) {
    case 1: return core::utf8_substr(std::string(missing, ' ') + text, 0, w);
    case 2: return std::string(missing / 2, ' ') + text + std::string(missing - missing / 2, ' ');
    default: return core::utf8_substr(text + std::string(missing, ' '), 0, w);
  }
}

// A text as the code table gives it, in UTF-8; a character the table has
// no form for at all (a Cyrillic letter in Windows-1250) stays itself
// instead of the table's "?".
std::string KeptInTable(int table, const std::string& utf8) {
  std::string out;
  for (char32_t c : core::utf8_chars(utf8)) {
    const std::string one = core::utf8_encode(c);
    // A "?" out of the conversion means the character was lost, unless it was a "?" to begin with.
    // Anything else goes back to UTF-8, which shows the form the table gave it.
    const std::string byte = core::FromUtf8(table, one);
    out += byte == "?" && c != U'?' ? one : core::ToUtf8(table, byte);
  }
  return out;
}

// The TXT lines as bytes of the code table, or (`keep_lost`) in UTF-8 with
// the characters the table lacks kept, for a format that holds any script.
std::vector<std::string> TxtLines(const TGridExportData& g, const TGridExportOptions& opt, bool only_marked,
                                  bool keep_lost = false) {
  std::vector<std::string> lines;
  const auto cols = DataColumns(g);
  for (int row : GridExportRows(g, only_marked)) {
    std::string line;
    for (int c : cols) {
      const std::string cell = Trim(Cell(g, row, c));
      // One place of the maximum length goes to the blank put before each cell: a length of 10
      // makes that blank and 9 characters.
      const int width = ColValue(g.col_max_length, c, 0) - 1;
      const int align = ColValue(g.col_align, c, 0);
      line += ' ';
      if (keep_lost) line += FitUtf8(KeptInTable(opt.code_table, cell), width, align);
      else line += Fit(core::FromUtf8(opt.code_table, cell), width, align);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
  // An empty search text is found at every position, so the loop would not end.
  if (what.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
}

// One pass over the input, so the "&" of an entity just written is not escaped a second time.
void HtmlEscape(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  s.swap(out);
}

// A row, a column or a length past 16 bits is refused (std::length_error).
using platform::le::append_u16_fitting;

// Writes one cell as a record: its number, the byte length of what follows, then the contents. A
// number takes 14 bytes, three 16-bit fields and an 8-byte double; an empty cell takes the three
// fields alone, 6 bytes. Text in a number column that does not read as a number is written as
// text.
void XlsCell(std::string& out, int row, int col, const std::string& text, bool number_kind) {
  double value = 0;
  if (number_kind && GridCellNumber(text, value)) {
    append_u16_fitting(out, 0x0203, 14, row, col, 0);
    platform::le::append_f64(out, value);
  } else if (text.empty()) {
    append_u16_fitting(out, 0x0201, 6, row, col, 0x0017);
  } else {
    const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
    // The record length is the text plus four 16-bit fields, so the text must leave 8 bytes of the
    // 16-bit range: 65527 is the longest that fits.
    if (bytes.size() > 0xFFFF - 8) throw std::length_error("a worksheet text does not fit 16 bits");
    const int n = static_cast<int>(bytes.size());
    append_u16_fitting(out, 0x0204, n + 8, row, col, 0, n);
    out += bytes;
  }
}

std::string ProgramFolder() {
  // The link names the running program's own file, so the folder does not depend on the current
  // directory; that directory is only the fallback when the link cannot be read.
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : p.parent_path().string() + "/";
}

// The caller tells a failure ("Ukládání souboru se nezdařilo.").
bool WriteAtomically(const std::string& path, const std::string& bytes) {
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

const std::string& GridExportFilter() {
  // The order of these entries is the numbering used by GridExportDefaultExt, counted from 1; an
  // entry moved here must move there too.
  static const std::string filter =
      "XLS  soubor (*.xls)|*.XLS|XLSX soubor (*.xlsx)|*.XLSX|XLS soubor  transponovaně (*.xls)|*.XLS|"
      "CSV soubor (*.csv)|*.CSV|dBase soubor (*.dbf)|*.DBF|HTML dokument (*.html)|*.HTML;*.HTM|"
      "RTF dokument (*.rtf)|*.RTF|Textový soubor (*.txt)|*.TXT";
  return filter;
}

std::string GridExportDefaultExt(int index) {
  // Entry 0 stands before the eight filter entries, so index 1 is the first of them and 8 the
  // last: index 4 gives "CSV".
  static const char* const ext[] = {"XLS", "XLS", "XLSX", "XLS", "CSV", "DBF", "HTML", "RTF", "TXT"};
  return index >= 0 && index <= 8 ? ext[index] : "";
}

std::vector<int> GridExportRows(const TGridExportData& g, bool only_marked) {
  std::vector<int> rows;
  const int n = static_cast<int>(g.cells.size());
  // The heading row goes along even when only marked rows are wanted. Writers that do not want it
  // as a record skip row 0 themselves.
  for (int r = 0; r < n; ++r)
    if (r == 0 || !only_marked || ColValue(g.marked, r, false)) rows.push_back(r);
  return rows;
}

std::string GridToTxt(const TGridExportData& g, const TGridExportOptions& opt, bool only_marked) {
  std::string out;
  for (const auto& line : TxtLines(g, opt, only_marked)) out += line + "\r\n";
  return out;
}

std::string GridToRtf(const TGridExportData& g, const TGridExportOptions& opt, bool only_marked) {
  core::RtfWriter rtf(g.font_name, g.font_points);
  bool first = true;
  // The lines of the TXT form, but a letter the code table lacks goes as
  // Unicode: the document holds any script.
  for (const auto& line : TxtLines(g, opt, only_marked, true)) {
    // Paragraphs go between lines, so the document does not end with an empty one.
    if (!first) rtf.Paragraph();
    first = false;
    rtf.Text(line);
  }
  return rtf.Finish();
}

std::string GridToCsv(const TGridExportData& g, const TGridExportOptions& opt, bool only_marked) {
  std::string out;
  const auto cols = DataColumns(g);
  // The chosen delimiter encloses every field; without one, a field is
  // enclosed in quotes only where it holds the separator, a quote or a line
  // break.
  const bool always = !opt.csv_delimiter.empty();
  const std::string quote = always ? opt.csv_delimiter : std::string("\"");
  for (int row : GridExportRows(g, only_marked)) {
    // Without the heading option, row 0 is left out here, as GridExportRows includes it
    // regardless.
    if (row == 0 && !opt.csv_header) continue;
    bool first = true;
    for (int c : cols) {
      const std::string cell = Trim(Cell(g, row, c));
      std::string text = core::FromUtf8(opt.code_table, cell);
      // The decimal option is for the numbers of number columns: a date
      // "31.12.2025" or an address "Nám. Míru 5" keeps its dots.
      double number = 0;
      // The test reads the original cell, while the replacement works on the converted text. With
      // "," as the decimal option, "1234.50" in a number column becomes "1234,50"; the heading is
      // left alone.
      if (!opt.csv_decimal.empty() && row != 0 && IsNumberKind(ColValue(g.col_kind, c, TTypDat::TDString)) &&
          GridCellNumber(cell, number))
        ReplaceAll(text, ".", opt.csv_decimal);
      if (!first) out += opt.csv_separator;
      first = false;
      // Comes after the decimal replacement, so that a decimal comma equal to the separator is
      // noticed and the field enclosed.
      out += core::CsvField(text, opt.csv_separator, quote, always);
    }
    out += "\r\n";
  }
  return out;
}

namespace {
// A cell's text in the page's Windows-1250, escaped (a "<" in a name would
// otherwise open a tag); a character the code page lacks (a Cyrillic name)
// is its numeric reference, which a browser shows as itself, not a "?".
std::string HtmlText(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t from = i;
    // utf8_next moves i past the character, which is also what drives the loop; from keeps the
    // start so that its bytes can be cut out.
    const char32_t c = core::utf8_next(utf8, i);
    const std::string one = utf8.substr(from, i - from);
    std::string byte = core::FromUtf8(core::CodeTable::Windows1250, one);
    // Converting there and back must give the same character. This catches a "?" as well as a mere
    // look-alike from the table. The letter U+0416 is written as "&#1046;".
    if (c >= 0x80 && core::ToUtf8(core::CodeTable::Windows1250, byte) != one) {
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
      continue;
    }
    // Only the converted character is escaped; the "&" of a numeric reference has to stay as it
    // is.
    HtmlEscape(byte);
    out += byte;
  }
  return out;
}
}  // namespace

std::string GridToHtml(const TGridExportData& g, bool only_marked) {
  static const char hex[] = "0123456789ABCDEF";
  std::string colour;
  // Takes four bits at a time from the top, giving exactly six digits with leading zeros: 0x00FF80
  // becomes "00FF80".
  for (int shift = 20; shift >= 0; shift -= 4) colour += hex[(g.font_colour >> shift) & 0xF];
  const std::string font_name = core::FromUtf8(core::CodeTable::Windows1250, g.font_name);
  // The cells are written in Windows-1250, and the page says so.
  std::string out =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
      "</head>\r\n<body>\r\n";
  out += "  <table border=\"2\" width=\"" + std::to_string(g.grid_width) + "\" height=\"" +
         std::to_string(g.grid_height) + "\">\r\n";
  const int ncols = ColumnCount(g);
  for (int row : GridExportRows(g, only_marked)) {
    out += "  <tr>\r\n";
    // Counts from 0, unlike DataColumns, so the row numbers appear on the page unless their column
    // is hidden.
    for (int c = 0; c < ncols; ++c) {
      if (!TakesPart(g, c)) continue;
      std::string text = HtmlText(Trim(Cell(g, row, c)));
      // An empty cell gets a blank so that its tags enclose some text.
      if (text.empty()) text = " ";
      out += "    <td width=\"" + std::to_string(ColValue(g.col_widths, c, 64)) + "\" height=\"" +
             std::to_string(g.row_height) + "\"><font color=\"#" + colour + "\" face=\"" + font_name + "\">";
      switch (ColValue(g.col_align, c, 0)) {
        case 0: out += "<p align=\"left\">"; break;
        case 1: out += "<p align=\"right\">"; break;
        case 2: out += "<p align=\"center\">"; break;
        default: break;
      }
      // The heading row is bold whatever the grid's font.
      const bool bold = g.font_bold || row == 0;
      if (bold) out += "<b>";
      if (g.font_italic) out += "<i>";
      if (g.font_underline) out += "<u>";
      out += text;
      if (bold) out += "</b>";
      if (g.font_italic) out += "</i>";
      if (g.font_underline) out += "</u>";
      out += "</font></td>\r\n";
    }
    out += "  </tr>\r\n";
  }
  out += "  </table>\r\n</body>\r\n</html>\r\n";
  return out;
}

// The caller trims first. A comma is taken as a decimal point, and the whole text has to be used
// up: "+1,5" gives 1.5, while "12 kg" stops at the blank and "1,234.5" at its second dot, and both
// are refused. Rely on value only when the answer is true, since a refused text may already have
// changed it.
bool GridCellNumber(std::string_view trimmed, double& value) {
  std::string s(trimmed);
  std::replace(s.begin(), s.end(), ',', '.');
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts a minus but no leading plus, so the plus is skipped here.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, value);
  return ec == std::errc() && p == e;
}

std::string GridToXls(const TGridExportData& g, bool only_marked, bool transposed) {
  std::string out;
  // Each opening record is a number, a byte length and that many bytes; the length must be kept in
  // step when a field is added. The 1250 in the second record matches the code page XlsCell writes
  // its texts in.
  append_u16_fitting(out, 0x0809, 8, 0, 0x0010, 0, 0);
  append_u16_fitting(out, 0x0042, 2, 1250);
  append_u16_fitting(out, 0x0000, 8, 0, 0x4000, 0, 0x00FF);
  const auto cols = DataColumns(g);
  // Counts the rows written rather than the grid's rows, so leaving out unmarked rows leaves no
  // gaps in the sheet.
  int out_row = 0;
  for (int row : GridExportRows(g, only_marked)) {
    for (int oc = 0; oc < static_cast<int>(cols.size()); ++oc) {
      const int c = cols[static_cast<std::size_t>(oc)];
      const bool number = row != 0 && IsNumberKind(ColValue(g.col_kind, c, TTypDat::TDString));
      const std::string text = Trim(Cell(g, row, c));
      // Swapping the two positions is all that transposing takes: the second column of the third
      // exported row goes to row 1, column 2 instead of row 2, column 1, counted from 0.
      if (transposed) XlsCell(out, oc, out_row, text, number);
      else XlsCell(out, out_row, oc, text, number);
    }
    ++out_row;
  }
  // A record of length 0 closes the sheet and has to come last.
  append_u16_fitting(out, 0x000A, 0);
  return out;
}

std::vector<std::string> GridDbfFieldNames(const TGridExportData& g) {
  std::vector<std::string> names;
  for (int c : DataColumns(g)) {
    // Converted before the cut, so the ten places are counted in the bytes that go to the file.
    std::string name = core::FromUtf8(core::CodeTable::Ascii, Trim(Cell(g, 0, c))).substr(0, 10);
    // Upper case comes before the comparison, so "Cena" and "CENA" count as the same name.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      const std::string num = std::to_string(c);
      // A repeated name gets its grid column number and stays within 10 characters: "CENA" in
      // column 7 becomes "CENA7", while the full-length "ZAMESTNANE" in column 12 gives up its
      // last two letters and becomes "ZAMESTNA12".
      if (name.size() + num.size() < 11) name += num;
      else name = name.substr(0, 10 - num.size()) + num;
    }
    names.push_back(name);
  }
  return names;
}

bool SaveGridToDbf(const std::string& path, const TGridExportData& g, bool only_marked) {
  payrolldata::TypStruktDBF def;
  if (!payrolldata::DbfTxtWriterInit(def, path, false, 4)) return false;
  const auto cols = DataColumns(g);
  // Both lists come from DataColumns in the same order, so names[i] belongs to cols[i] throughout.
  const auto names = GridDbfFieldNames(g);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const int c = cols[i];
    const auto kind = ColValue(g.col_kind, c, TTypDat::TDString);
    const int len = ColValue(g.col_max_length, c, 0);
    const bool num = kind == TTypDat::TDReal || kind == TTypDat::TDCurrency;
    // Number columns are declared four places wider than their longest text, so 8 becomes 12; the
    // others keep their length.
    if (!payrolldata::DbfTxtWriterAddField(def, names[i], 'S', num ? 4 : 0, num ? len + 4 : len, num ? 'N' : 'C'))
      return false;
  }
  if (!payrolldata::DbfTxtWriterCreateFile(def, "SaveAsDbfFile")) return false;
  for (int row : GridExportRows(g, only_marked)) {
    // The heading has already served as the field names and is not a record.
    if (row == 0) continue;
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (!payrolldata::DbfTxtWriterPutField(def, names[i], Trim(Cell(g, row, cols[i])))) return false;
    if (!payrolldata::DbfTxtWriterWriteRecord(def, "SaveAsDbfFile")) return false;
  }
  return payrolldata::DbfTxtWriterClose(def, "SaveAsDbfFile");
}

namespace {
using ZalozFn = void (*)(const char*, const char*, const char*);
using StringFn = void (*)(int, int, const char*, int, int);
using ValueFn = void (*)(int, int, int, double, int);

// An amount as the grid shows it, "1 234,50", with the blanks (and
// no-break spaces) between its digit groups gone.
std::string WithoutDigitGroups(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // The no-break space is two bytes in UTF-8; the extra step here and the loop's own pass both.
    // At the last byte compare sees a single character, so it neither matches nor reads past the
    // end.
    if (text.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}
using EndFn = void (*)();
}  // namespace

// Loads the spreadsheet library at run time, hands it the cells one by one and puts the finished
// workbook in place of the target. A missing library or a target that cannot be replaced is told
// to the user and answered false; a library without the needed entry points throws.
bool SaveGridToXlsx(const std::string& path, const TGridExportData& g, const TGridExportOptions& opt,
                    bool only_marked, const std::string& library) {
  const std::string lib_name = "libCellvane.so";
  const std::string lib_path = library.empty() ? ProgramFolder() + lib_name : library;
  // RTLD_NOW makes unresolved functions fail here, where it can be reported, rather than in the
  // middle of an export.
  void* lib = dlopen(lib_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    platform::show_message("Kovra", "Export neproveden, nenalezena externí knihovna " + ProgramFolder() + lib_name,
                           'W');
    return false;
  }
  // Closes the library on every way out, the exception below included. It is declared before the
  // staged file's guard and so is destroyed after it.
  struct Closer {
    void* h;
    ~Closer() { dlclose(h); }
  } closer{lib};
  auto zaloz = reinterpret_cast<ZalozFn>(dlsym(lib, "ZalozExportSoubor"));
  auto add_string = reinterpret_cast<StringFn>(dlsym(lib, "PridejStringPrvek"));
  auto add_number = reinterpret_cast<ValueFn>(dlsym(lib, "PridejNumberPrvek"));
  auto add_date = reinterpret_cast<ValueFn>(dlsym(lib, "PridejDateTimePrvek"));
  auto finish = reinterpret_cast<EndFn>(dlsym(lib, "UkonciExport"));
  // Thrown before any file is begun. SaveGridToFile turns it into false with writer_raised set,
  // which sets it apart from the failures already shown to the user.
  if (!zaloz || !add_string || !add_number || !add_date || !finish)
    throw std::runtime_error("the spreadsheet library lacks an entry point");
  // The UTF-8 entry keeps every name; a library without it gets the
  // system code page.
  auto add_utf8 = reinterpret_cast<StringFn>(dlsym(lib, "PridejStringPrvekUtf8"));
  auto add_text = [&](int row, int col, const std::string& utf8, int width) {
    if (add_utf8)
      add_utf8(row, col, utf8.c_str(), width, 0);
    else
      add_string(row, col, core::FromUtf8(core::CodeTable::Windows1250, utf8).c_str(), width, 0);
  };
  std::error_code ec;
  // An existing directory or device is refused before any work is done.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    platform::show_message("Kovra", "Soubor " + path + " nelze přepsat !!!", 'W');
    return false;
  }
  // The workbook goes beside the target under a name of its own and replaces
  // it only when complete: a failed export keeps the old file.
  const std::string staged = path + ".~" + std::to_string(::getpid());
  // After a successful rename nothing is left under this name and the removal does nothing; on any
  // other way out it clears the unfinished workbook.
  struct Staged {
    const std::string& p;
    ~Staged() {
      std::error_code e;
      std::filesystem::remove(p, e);
    }
  } cleanup{staged};
  zaloz(staged.c_str(), nullptr, nullptr);
  const auto cols = DataColumns(g);
  int r = 0;
  for (int row : GridExportRows(g, only_marked)) {
    for (int oc = 0; oc < static_cast<int>(cols.size()); ++oc) {
      const int c = cols[static_cast<std::size_t>(oc)];
      const int w = ColValue(g.col_widths, c, 64);
      std::string text = Cell(g, row, c);
      // A cell of exactly one blank is kept as that blank unless the option says otherwise. It
      // then passes the date and number branches by and is written as text.
      if (text != " " || opt.trim_single_blank) text = Trim(text);
      // Empty cells are not sent, but oc still counts them, so later cells keep their columns.
      if (text.empty()) continue;
      const auto kind = ColValue(g.col_kind, c, TTypDat::TDString);
      if (row != 0 && text != " " && kind == TTypDat::TDDate) {
        double value = 0;
        core::TYPDATUM d{};
        // "1.3.2026" is as much a date as "01.03.2026".
        if (text != "0" && core::TypedDotTextToDate(text, false, d)) value = core::PackedDateToDateTime(d);
        // Zero stands for "no date": "0" and a text that does not read as a date are written as
        // text and so not lost.
        if (value != 0) add_date(r, oc, w, value, 0);
        else add_text(r, oc, text, w);
        continue;
      }
      double number = 0;
      // "1 234,50" loses its blank and is stored as the number 1234.5; a text that still does not
      // read as a number falls through to add_text unchanged.
      if (row != 0 && text != " " && IsNumberKind(kind) && GridCellNumber(WithoutDigitGroups(text), number)) {
        add_number(r, oc, w, number, 0);
        continue;
      }
      add_text(r, oc, text, w);
    }
    ++r;
  }
  // The library has to end the export before the rename, or an unfinished workbook would take the
  // target's place.
  finish();
  std::filesystem::rename(staged, path, ec);
  if (ec) {
    platform::show_message("Kovra", "Soubor " + path + " nelze přepsat !!!", 'W');
    return false;
  }
  return true;
}

bool SaveGridToFile(int index, const std::string& path, const TGridExportData& g, const TGridExportOptions& opt,
                    bool only_marked, const std::string& library, bool* writer_raised) {
  // Reset first, so that a plain false can be told from an exception afterwards.
  if (writer_raised) *writer_raised = false;
  try {
    // An index that matches no kind falls through to the last return and writes nothing.
    switch (static_cast<TGridExportKind>(index)) {
      case TGridExportKind::Xls: return WriteAtomically(path, GridToXls(g, only_marked, false));
      case TGridExportKind::Xlsx: return SaveGridToXlsx(path, g, opt, only_marked, library);
      case TGridExportKind::XlsTransposed: return WriteAtomically(path, GridToXls(g, only_marked, true));
      case TGridExportKind::Csv: return WriteAtomically(path, GridToCsv(g, opt, only_marked));
      case TGridExportKind::Dbf: return SaveGridToDbf(path, g, only_marked);
      case TGridExportKind::Html: return WriteAtomically(path, GridToHtml(g, only_marked));
      case TGridExportKind::Rtf: return WriteAtomically(path, GridToRtf(g, opt, only_marked));
      case TGridExportKind::Txt: return WriteAtomically(path, GridToTxt(g, opt, only_marked));
    }
  } catch (const std::exception&) {
    // This is also where a worksheet row, column or text too large for 16 bits ends up.
    if (writer_raised) *writer_raised = true;
    return false;
  }
  return false;
}

std::string WithExportExtension(const std::string& name, const std::string& ext) {
  const auto slash = name.find_last_of('/');
  // The search starts behind the last slash, so a dot in a folder name is not taken for an
  // extension: "/data.old/mzdy" with ".CSV" becomes "/data.old/mzdy.CSV". The ext passed in must
  // include its dot.
  const auto dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  const std::string tail = dot == std::string::npos ? std::string() : name.substr(dot);
  return tail == ext ? name : name + ext;
}

// Works in both directions: "31.12.2025" becomes "2025.12.31" and the other way round, the third
// character telling which form came in. Year-first texts sort in date order. A text of another
// length, or without exactly two dots, comes back unchanged.
std::string ReverseDottedDate(std::string_view t) {
  if (t.size() != 10 || std::count(t.begin(), t.end(), '.') != 2) return std::string(t);
  if (t[2] == '.')
    return std::string(t.substr(6, 4)) + "." + std::string(t.substr(3, 2)) + "." + std::string(t.substr(0, 2));
  return std::string(t.substr(8, 2)) + "." + std::string(t.substr(5, 2)) + "." + std::string(t.substr(0, 4));
}

}  // namespace pel::tableview
