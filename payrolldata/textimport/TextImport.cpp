/*
 * Turns payroll import files into a grid of text cells whose row 0 is the header, and logs what
 * was read, changed or refused in a protocol. A file's bytes are decoded to UTF-8, cut into lines
 * and then into cells, by fixed columns or by semicolons. Attendance, wage item and deduction rows
 * are then checked, which drops or corrects faulty ones; costing units get just their header, and
 * a posting template keeps the header of its own file. The parser leaves row 0 blank for the
 * checks to fill, so parsing has to come first. When an import fails, the grid is emptied and the
 * protocol closes with an end line.
 */
#include "payrolldata/textimport/TextImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/codepages/code_pages.h"

namespace pel::payrolldata::textimport {
namespace {

using core::kLineError;
using core::kLineErrorEmphasised;
using core::kLineInfoEmphasised;
using core::kLinePlain;

constexpr const char* kImportEnded = "Import ukončen.";

// The unsigned char parameter matters: toupper is undefined for negative values, which bytes of
// accented letters have where char is signed. In the "C" locale those bytes pass unchanged, so
// UTF-8 text stays intact.
std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Strips spaces and tabs, no other white space. The result points into the caller's text and must
// not outlive it; Trim makes a copy for that case.
std::string_view TrimView(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Packs the code point's bits, six per trailing byte, behind a lead byte that tells the length.
// For example 0x159 gives 0xC0 | 5 and 0x80 | 0x19, the bytes C5 99. Surrogates aren't tested
// here; FromUtf16 replaces unpaired ones before calling.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads two bytes at a time in the given order and re-encodes them as UTF-8. What can't be decoded
// becomes "?", so a damaged file still yields text. The byte-order mark must already be removed.
std::string FromUtf16(std::string_view bytes, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) {
    const auto lo = static_cast<unsigned char>(bytes[little_endian ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little_endian ? i + 1 : i]);
    return static_cast<std::uint32_t>(hi << 8 | lo);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t u = unit(i);
    // A high surrogate counts only with a low one after it, and i + 3 makes sure both bytes of
    // that second unit exist. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low surrogate; the loop's own step skips the high one.
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner has no UTF-8 form.
    if (u >= 0xD800 && u <= 0xDFFF) out += '?';
    else AppendUtf8(out, u);
  }
  if (i < bytes.size()) out += '?';  // an odd byte at the end
  return out;
}

// Valid UTF-8 as it is; every byte of a broken sequence becomes "?".
std::string CleanUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that can't start a
    // character, such as a stray continuation byte.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= bytes.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    if (!ok) {
      out += '?';
      // Moves on by one byte, not by the expected length, so a good character after a cut sequence
      // survives: C5 41 becomes "?A".
      ++i;
      continue;
    }
    out.append(bytes.substr(i, len));
    i += len;
  }
  return out;
}

// Accepts an optional sign and digits, with blanks around them. On false, value is left as it was.
bool ParseInteger(std::string_view text, long long& value) {
  std::string t = Trim(text);
  // Eighteen characters always fit a long long, so stoll below can't throw for overflow.
  if (t.empty() || t.size() > 18) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // A sign alone is no number.
  if (i == t.size()) return false;
  for (std::size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  value = std::stoll(t.substr(i));
  if (t[0] == '-') value = -value;
  return true;
}

// Unreadable text counts as 0. For personal numbers, codes and kinds that falls below their lower
// limit of 1, so one range check catches both faults.
long long IntegerOr0(std::string_view text) {
  long long v = 0;
  return ParseInteger(text, v) ? v : 0;
}

// A number with "." or "," as decimal point, as its whole part and its
// fraction times 100 (7.30 gives 7 and 30, 7.5 gives 7 and 50, 7.305 gives
// 7 and 30.5). False when unreadable.
bool SplitDecimalHours(std::string_view text, long long& whole, double& part) {
  // A sign or a second point makes the text unreadable, since both parts may hold digits only. One
  // part may be missing: ".5" gives 0 and 50. The outputs are written only after the checks have
  // passed.
  const std::string t = Trim(text);
  const std::size_t point = t.find_first_of(".,");
  const std::string int_text = t.substr(0, point);
  const std::string frac_text = point == std::string::npos ? std::string() : t.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
  };
  // Twelve digits keep stoll in range and leave room for the later multiplication by 100.
  if ((int_text.empty() && frac_text.empty()) || int_text.size() > 12 || !digits(int_text) || !digits(frac_text))
    return false;
  whole = int_text.empty() ? 0 : std::stoll(int_text);
  // Digits past the twelfth are ignored; they are far below a hundredth.
  const std::string frac = frac_text.substr(0, 12);
  part = 0.0;
  // The first decimal is worth ten hundredths, the next one, and so on: 305 adds 30 + 0 + 0.5.
  double scale = 10.0;
  for (char c : frac) {
    part += (c - '0') * scale;
    scale /= 10.0;
  }
  return true;
}

// Halves to even, whatever the rounding mode in force.
long long RoundHalfEven(double v) {
  // Works from floor and the remainder instead of the library's rounding, which follows the
  // current mode.
  const double fl = std::floor(v);
  const double diff = v - fl;
  if (diff > 0.5) return static_cast<long long>(fl) + 1;
  if (diff < 0.5) return static_cast<long long>(fl);
  // An exact half goes to the even neighbour: 30.5 gives 30 and 31.5 gives 32.
  const auto f = static_cast<long long>(fl);
  return f % 2 == 0 ? f : f + 1;
}

// Writes hundredths with two decimals: 750 gives "7.50", and 705 needs the inserted zero to give
// "7.05". The value must not be negative, or the remainder would bring its own minus sign; the
// hours check passes sums of non-negative parts.
std::string HundredthsText(long long hundredths) {
  std::string frac = std::to_string(hundredths % 100);
  if (frac.size() < 2) frac.insert(0, "0");
  return std::to_string(hundredths / 100) + "." + frac;
}

// A layout pair that names no characters reads as an empty field.
std::string Column(const std::string& line, int first, int last) {
  // Positions count from 1 and include both ends, so 8 and 11 take four places from index 7. A
  // line ending inside the field gives what is there, and one ending before it gives an empty
  // text.
  if (first < 1 || last < first) return {};
  const auto from = static_cast<std::size_t>(first);
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(line.size(), static_cast<std::size_t>(last)) - (from - 1));
}

// Attendance columns.
enum { cY1a, cOdKod, cDenZa, cDenKo, cHod, cMin, cZvlDN, cMPrDatum, cDnu, cOdZkr, cJmeno, cY1b, cY10d };

// Rows are dropped after the checks in one pass: the checks run from the
// last row up, so a dropped row never renumbers one still to be checked,
// and thousands of rows are not shifted once per faulty one.
struct TDrops {
  explicit TDrops(const TImportGrid& grid) : drop(grid.size(), false) {}
  // One flag per grid row, sized when the object is made. Make it after SetHeader, which may add
  // row 0, and add no rows before Apply.
  std::vector<bool> drop;
  // Closes the gaps by moving kept rows down in their order. With row 2 of 0 to 3 dropped, row 3
  // moves to place 2 and the grid shrinks to three.
  void Apply(TImportGrid& grid) const {
    std::size_t to = 0;
    for (std::size_t r = 0; r < grid.size(); ++r)
      if (!drop[r]) {
        // A row already in place is skipped, because moving a vector onto itself may empty it.
        if (to != r) grid[to] = std::move(grid[r]);
        ++to;
      }
    grid.resize(to);
  }
};

// Widens a short row so that the cell exists. The reference holds until that row is widened again.
std::string& Cell(TImportGrid& grid, std::size_t row, std::size_t col) {
  if (grid[row].size() <= col) grid[row].resize(col + 1);
  return grid[row][col];
}

// The personal-number check shared by the three kinds with employees:
// false (the row to be dropped, with its line) outside 1-999999.
bool CheckPersonalNumber(TImportGrid& grid, std::size_t row, core::TExtInfotext& protocol, std::string& number) {
  std::string& cell = Cell(grid, row, 0);
  const long long pn = IntegerOr0(Trim(cell));
  if (pn < 1 || pn > 999999) {
    // Row 0 is the header, so the index equals the number of the data row counted from 1.
    protocol.AddLine("Odstraněna chybná položka osobního čísla " + cell + " - řádek : " + std::to_string(row),
                     kLineError);
    return false;
  }
  // Written back from the parsed value, so "+12" becomes "12".
  number = std::to_string(pn);
  protocol.AddLine("Načtena data pro zam. oč : " + number, kLinePlain);
  cell = number;
  return true;
}

// Overwrites row 0, which must therefore hold no data, and brings the other rows to the header's
// width. Afterwards the grid has at least one row and the checks can index the kind's columns
// directly.
void SetHeader(TImportGrid& grid, TImportKind kind) {
  if (grid.empty()) grid.emplace_back();
  grid[0] = ColumnCodesOf(kind);
  for (std::size_t r = 1; r < grid.size(); ++r) grid[r].resize(grid[0].size());
}

// An unreadable amount is set to "0" and reported, but its row stays. Amounts are whole numbers
// here, so "12.50" is zeroed too, while a readable one keeps its text. The row_part text closes
// the bracket that the message opens.
void CheckAmount(TImportGrid& grid, std::size_t row, std::size_t col, const std::string& row_part,
                 const std::string& number, core::TExtInfotext& protocol) {
  std::string& cell = Cell(grid, row, col);
  long long amount = 0;
  if (ParseInteger(cell, amount)) return;
  protocol.AddLine("Vynulována částka mzdové položky (" + Trim(cell) + row_part + " chybná hodnota pro oč : " + number,
                   kLineErrorEmphasised);
  cell = "0";
}

// Keeps rows with a valid personal number and a code from 1 to 99, and hands the amount to
// CheckAmount. Faulty rows are only marked in the loop and removed at the end.
void CheckWageItemRows(TImportGrid& grid, core::TExtInfotext& protocol) {
  SetHeader(grid, TImportKind::WageItems);
  TDrops drops(grid);
  // SetHeader guarantees row 0, so size() - 1 can't wrap round, and stopping at 1 spares the
  // header. Protocol lines come out from the last row to the first.
  for (std::size_t r = grid.size() - 1; r >= 1; --r) {
    std::string number;
    if (!CheckPersonalNumber(grid, r, protocol, number)) {
      drops.drop[r] = true;
      continue;
    }
    const std::string code = Trim(Cell(grid, r, 1));
    const long long c = IntegerOr0(code);
    if (c < 1 || c > 99) {
      protocol.AddLine("Odstraněna položka importu - řádek : " + std::to_string(r) + " chybný druh " + code +
                           " pro oč : " + number,
                       kLineInfoEmphasised);
      drops.drop[r] = true;
      continue;
    }
    Cell(grid, r, 1) = std::to_string(c);
    CheckAmount(grid, r, 2, ") - řádek : " + std::to_string(r), number, protocol);
  }
  drops.Apply(grid);
}

// Works like the wage item check, but accepts kinds 1 to 90.
void CheckDeductionRows(TImportGrid& grid, core::TExtInfotext& protocol) {
  SetHeader(grid, TImportKind::Deductions);
  TDrops drops(grid);
  for (std::size_t r = grid.size() - 1; r >= 1; --r) {
    std::string number;
    if (!CheckPersonalNumber(grid, r, protocol, number)) {
      drops.drop[r] = true;
      continue;
    }
    const std::string kind = Trim(Cell(grid, r, 1));
    const long long k = IntegerOr0(kind);
    if (k < 1 || k >= 100) {
      protocol.AddLine("Odstraněna položka importu - řádek : " + std::to_string(r) + " chybný kód " + kind +
                           " pro oč : " + number,
                       kLineInfoEmphasised);
      drops.drop[r] = true;
      continue;
    }
    // Kinds 91 to 99 are refused as well, with a message line of their own style; 100 and above
    // were caught before.
    if (k >= 91) {
      protocol.AddLine("Odstraněna položka importu - řádek : " + std::to_string(r) + " chybný kód: " + kind +
                           " pro oč : " + number,
                       kLineErrorEmphasised);
      drops.drop[r] = true;
      continue;
    }
    Cell(grid, r, 1) = std::to_string(k);
    CheckAmount(grid, r, 2, ")- řádek : " + std::to_string(r), number, protocol);
  }
  drops.Apply(grid);
}

// Protocol lines, at most one per line of the file, for the lines that
// were too long to read.
void ReportLongLines(const std::vector<std::size_t>& long_lines, core::TExtInfotext& protocol) {
  for (std::size_t n : long_lines)
    protocol.AddLine("Řádek " + std::to_string(n) + " je delší než " + std::to_string(kMaxImportLineLength) +
                         " znaků, nebyl načten.",
                     kLineError);
}

// Returns false in every case, so a failing import can log its last line and leave in one
// statement.
bool Ended(core::TExtInfotext& protocol) {
  protocol.AddLine(kImportEnded, kLineInfoEmphasised);
  return false;
}

// An empty file counts as a failure too, although LoadImportFile accepts it. Lines keep the order
// of the file, and the count is taken before any heading is removed.
bool LoadAndReport(const std::string& file_name, std::vector<std::string>& lines, core::TExtInfotext& protocol) {
  if (!LoadImportFile(file_name, lines, protocol, false) || lines.empty()) return false;
  protocol.AddLine("Načteno " + std::to_string(lines.size()) + " položek", kLinePlain);
  return true;
}

// Keeps the dot and folds case, so "a.txt" gives ".TXT"; a name without an extension gives an
// empty text.
std::string Extension(const std::string& file_name) {
  return AsciiUpper(std::filesystem::path(file_name).extension().string());
}

// The company export: the heading line dropped, blanks removed, the fields
// 1, 2, 4 and 5 dropped, the dates of the (now) third and fourth fields cut
// of their last six characters (the time).
void ConvertCompanyExport(std::vector<std::string>& lines) {
  // Needs at least one line; the caller asks for more than one.
  lines.erase(lines.begin());
  for (std::string& l : lines) {
    // Blanks go first, so a blank between date and time isn't counted among the six characters cut
    // below.
    l.erase(std::remove(l.begin(), l.end(), ' '), l.end());
    const std::vector<std::string> f = SplitDelimitedLine(l);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < f.size(); ++i)
      if (i != 0 && i != 1 && i != 3 && i != 4) kept.push_back(f[i]);
    // The indexes refer to the kept fields. From a;b;c;d;e;f;g;h the fields c, f, g and h remain,
    // and g and h are cut. A value of six characters or fewer becomes empty.
    for (std::size_t i = 2; i <= 3 && i < kept.size(); ++i)
      kept[i] = kept[i].size() > 6 ? kept[i].substr(0, kept[i].size() - 6) : std::string();
    l.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) l += (i ? ";" : "") + kept[i];
  }
}

}  // namespace

// Layouts are pairs of first and last column, so {1, 6, 8, 11} means two fields with column 7
// skipped. Half the length is also the number of fields read from a delimited line. The returned
// reference is to a static and stays valid.
const TFieldLayout& LayoutOf(TImportKind kind) {
  static const TFieldLayout attendance = {1, 6, 8, 11, 13, 14, 16, 17, 19, 21, 22, 23, 25, 27};
  static const TFieldLayout four_fields = {1, 6, 8, 11, 13, 19, 21, 24};
  static const TFieldLayout costing = {1, 9, 10, 60};
  static const TFieldLayout none;
  switch (kind) {
    case TImportKind::Attendance: return attendance;
    case TImportKind::WageItems:
    case TImportKind::Deductions: return four_fields;
    case TImportKind::CostingUnits: return costing;
    case TImportKind::PostingTemplate: return none;
  }
  return none;
}

// The attendance codes must keep the order of the column enum, because the checks address cells by
// that enum while the header comes from here.
const std::vector<std::string>& ColumnCodesOf(TImportKind kind) {
  static const std::vector<std::string> attendance = {"Y1a", "OdKod", "DenZa", "DenKo", "Hod", "min", "ZvlDN",
                                                      "MPrDatum", "Dnu", "OdZkr", "Jmeno", "Y1b", "Y10d"};
  static const std::vector<std::string> wage = {"Y1a", "Kod", "KcM", "Obdob", "ZkrMP", "Jmeno", "Y1b", "Y10d"};
  static const std::vector<std::string> deduction = {"Y1a", "DruhS", "KcS", "Verit", "ZkrSr", "Jmeno", "Y1b", "Y10d"};
  static const std::vector<std::string> costing = {"HK_1KJ", "HK_2NazevKJ"};
  static const std::vector<std::string> none;
  switch (kind) {
    case TImportKind::Attendance: return attendance;
    case TImportKind::WageItems: return wage;
    case TImportKind::Deductions: return deduction;
    case TImportKind::CostingUnits: return costing;
    case TImportKind::PostingTemplate: return none;
  }
  return none;
}

// The mark itself is cut off before decoding. Text without a mark is read as Windows-1250, even
// where its bytes would also form UTF-8.
std::string DecodeImportText(std::string_view bytes) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE")) return FromUtf16(bytes.substr(2), true);
  if (starts("\xFE\xFF")) return FromUtf16(bytes.substr(2), false);
  if (starts("\xEF\xBB\xBF")) return CleanUtf8(bytes.substr(3));
  return core::ToUtf8(core::CodeTable::Windows1250, bytes);
}

// Blank lines inside the text are kept, so index + 1 is the line number in the file. A final line
// break adds no extra line: "a\r\nb\n" gives "a" and "b", and empty text gives none.
std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    // On the last line start becomes size() + 1 below, which ends the loop.
    if (last) end = text.size();
    std::string_view l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.emplace_back(l);
    start = end + 1;
  }
  return lines;
}

// Separators inside quotes belong to the field, and a doubled quote stands for one. An empty line
// gives one empty field, and "a;" gives two. Unquoted fields keep their blanks, so callers trim
// them.
std::vector<std::string> SplitDelimitedLine(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  std::size_t i = 0;
  while (true) {
    // A quoted field: up to the closing quote, then up to the separator.
    std::size_t lead = i;
    while (lead < line.size() && line[lead] == ' ') ++lead;
    // A quote opens a quoted field only at its start, after optional spaces; elsewhere it is an
    // ordinary character. Without a closing quote the field runs to the end of the line.
    if (lead < line.size() && line[lead] == '"') {
      std::size_t k = lead + 1;
      while (k < line.size()) {
        if (line[k] == '"') {
          if (k + 1 < line.size() && line[k + 1] == '"') {
            field += '"';
            k += 2;
            continue;
          }
          ++k;
          break;
        }
        field += line[k++];
      }
      // Whatever stands between the closing quote and the separator is dropped.
      const std::size_t sep = line.find(';', k);
      if (sep == std::string_view::npos) {
        fields.push_back(std::move(field));
        return fields;
      }
      fields.push_back(std::move(field));
      // A moved-from string has unspecified content, so it is cleared before the next field.
      field.clear();
      i = sep + 1;
      continue;
    }
    const std::size_t sep = line.find(';', i);
    if (sep == std::string_view::npos) {
      fields.emplace_back(line.substr(i));
      return fields;
    }
    fields.emplace_back(line.substr(i, sep - i));
    i = sep + 1;
  }
}

// Makes cells from padded columns comparable: "007" gives "7", while an empty or all-zero cell
// gives "0". "0.5" turns into ".5", which SplitDecimalHours still reads.
std::string NormaliseCell(std::string_view text) {
  std::string_view t = TrimView(text);
  const std::size_t nz = t.find_first_not_of('0');
  if (nz == std::string_view::npos) return "0";
  return std::string(t.substr(nz));
}

// Reads a whole file into lines. True means it was read, even when it held nothing, so callers
// also test for empty lines. In header mode the first line stays and the rest are sorted, with
// repeats removed.
bool LoadImportFile(const std::string& file_name, std::vector<std::string>& lines, core::TExtInfotext& protocol,
                    bool header_mode) {
  lines.clear();
  const std::filesystem::path path(file_name);
  std::error_code ec;
  // The error code form doesn't throw, so a bad path, and a directory too, ends in this message.
  if (!std::filesystem::is_regular_file(path, ec)) {
    protocol.AddLine("Soubor :" + file_name + " neexistuje.", kLineErrorEmphasised);
    return false;
  }
  std::string bytes;
  try {
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before memory is taken for it. The exceptions thrown here just lead to
    // the shared message below; their texts are not shown.
    if (ec || size > kMaxImportFileSize) throw std::runtime_error("size");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("open");
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than announced is an error, so a partly read file is never imported.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) throw std::runtime_error("read");
  } catch (const std::exception&) {
    protocol.AddLine("Chyba při čtení souboru :" + file_name, kLineErrorEmphasised);
    return false;
  }
  // Byte-order marks decide the text's encoding; the header mode's removal
  // of the UTF-8 mark is part of that.
  lines = SplitTextLines(DecodeImportText(bytes));
  std::vector<std::size_t> long_lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > kMaxImportLineLength) {
      // A long line is blanked, not removed, which keeps the numbers of the lines after it.
      lines[i].clear();
      long_lines.push_back(i + 1);
    }
  ReportLongLines(long_lines, protocol);
  if (!header_mode || lines.size() < 2) return true;
  std::vector<std::string> data(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(data.size());
  // The lower-case key is built before the line is moved: std::move is a mere cast, and the move
  // happens when the pair is constructed.
  for (std::string& l : data) keyed.emplace_back(AsciiLower(l), std::move(l));
  // The stable sort puts equal keys in file order, so unique keeps the first spelling: b, A, a
  // becomes A, b.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  keyed.erase(std::unique(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              keyed.end());
  lines.resize(1);
  for (auto& k : keyed) lines.push_back(std::move(k.second));
  return true;
}

// Builds the grid without judging its values. A posting template uses its first line as header and
// ignores layout and form; the other kinds treat every line as data and get a blank row 0.
bool ParseImportLines(const TFieldLayout& layout, const std::vector<std::string>& lines, TImportKind kind,
                      TLineForm form, core::TExtInfotext& protocol, TImportGrid& grid) {
  grid.clear();
  if (kind == TImportKind::PostingTemplate) {
    if (lines.empty()) return false;
    std::vector<std::string> header = SplitDelimitedLine(AsciiUpper(lines[0]));
    for (std::string& h : header) h = Trim(h);
    // Accounting programs close each line with ";", which names no column.
    if (header.size() > 1 && header.back().empty()) header.pop_back();
    grid.push_back(header);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // An empty line is no template.
      if (Trim(lines[i]).empty()) continue;
      const std::vector<std::string> f = SplitDelimitedLine(lines[i]);
      // Posting items carry account numbers, whose leading zeros are part
      // of the account (class 0): their cells are only trimmed.
      std::vector<std::string> row(header.size());
      // Surplus cells are dropped and missing ones stay empty, so rows are as wide as the header.
      for (std::size_t c = 0; c < row.size() && c < f.size(); ++c) row[c] = Trim(f[c]);
      grid.push_back(std::move(row));
    }
    return true;
  }
  // An odd count would leave a first column without its last.
  if (form == TLineForm::Fixed && layout.size() % 2 != 0) {
    protocol.AddLine("Chybné pole konstant...převod nebude vytvořen", kLineErrorEmphasised);
    return false;
  }
  // A delimited line ignores the layout passed in and takes its field count from the kind's own
  // one.
  const std::size_t fields = form == TLineForm::Fixed ? layout.size() / 2 : LayoutOf(kind).size() / 2;
  // The header may have more columns than the file has fields; attendance reads 7 but has 13, and
  // the rest start empty.
  const std::size_t columns = std::max(fields, ColumnCodesOf(kind).size());
  // Placeholder for the header, which SetHeader fills later.
  grid.emplace_back(columns);
  grid.reserve(lines.size() + 1);
  const bool attendance = kind == TImportKind::Attendance;
  for (const std::string& l : lines) {
    std::vector<std::string> row(columns);
    if (form == TLineForm::Fixed) {
      for (std::size_t f = 0; f < fields; ++f) {
        const std::string raw = Column(l, layout[2 * f], layout[2 * f + 1]);
        // The minutes keep their leading zero: "05" are five minutes, a
        // lone "5" fifty.
        row[f] = attendance && f == cMin ? Trim(raw) : NormaliseCell(raw);
      }
    } else {
      const std::vector<std::string> f = SplitDelimitedLine(l);
      // A missing field becomes "0", like an empty one. A blank line thus gives personal number 0,
      // which the checks drop.
      for (std::size_t c = 0; c < fields; ++c) row[c] = NormaliseCell(c < f.size() ? f[c] : std::string());
      if (attendance) {
        // personal number; code; first day; last day; hours; special rule
        row[cZvlDN] = row[cMin];
        row[cMin] = "0";
      }
    }
    grid.push_back(std::move(row));
  }
  return true;
}

// Rewrites a table with one person per line and one field per day as attendance records, then
// parses those. After a heading line, 12;D;D;;d4,5 gives 12;9;1;2;;; for days 1 to 2 and
// 12;1009;;4;4.5;; for day 4.
bool ParseLeaveMatrix(const std::vector<std::string>& lines, core::TExtInfotext& protocol, TImportGrid& grid) {
  grid.clear();
  if (lines.size() < 2) return false;
  std::vector<std::string> records;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = SplitDelimitedLine(lines[i]);
    if (f.empty()) continue;
    const std::string pn = Trim(f[0]);
    int run_from = 0, run_to = 0;
    // Writes the open run of "D" days, if there is one. Days start at 1, so 0 can mean that no run
    // is open.
    const auto close_run = [&] {
      if (run_from == 0) return;
      records.push_back(pn + ";9;" + std::to_string(run_from) + ";" + std::to_string(run_to) + ";;;");
      run_from = 0;
    };
    for (int day = 1; day <= 31 && static_cast<std::size_t>(day) < f.size(); ++day) {
      const std::string cell = Trim(f[static_cast<std::size_t>(day)]);
      if (cell == "D") {
        if (run_from == 0) run_from = day;
        run_to = day;
        continue;
      }
      // Any other cell ends the run, an empty one too, so D, blank, D gives two records.
      close_run();
      if (cell.empty()) continue;
      long long whole = 0;
      double part = 0;
      // The split serves only as a test of the number; its results are not used, and the text
      // itself goes into the record.
      if (cell == "d" || (cell[0] == 'd' && SplitDecimalHours(cell.substr(1), whole, part))) {
        // A bare "d" passes on 881 as its hours, which stays below the limit of the later check.
        std::string hours = cell == "d" ? std::string("881") : cell.substr(1);
        std::replace(hours.begin(), hours.end(), ',', '.');
        records.push_back(pn + ";1009;;" + std::to_string(day) + ";" + hours + ";;");
        continue;
      }
      protocol.AddLine("Os.čis. " + pn + " chybny údaj struktury importu " + cell, kLineErrorEmphasised);
    }
    // A run that reaches the last day has no later cell to close it.
    close_run();
  }
  (void)ParseImportLines(LayoutOf(TImportKind::Attendance), records, TImportKind::Attendance, TLineForm::Delimited,
                         protocol, grid);
  // Parsing delimited attendance has no failing path, so its result is ignored. Without any
  // records the grid holds just the blank header row.
  return true;
}

// Converts and checks codes and brings hours and minutes to one number with two decimals. The
// conversion may be unset, and may throw; then the grid is left half changed and the caller has to
// discard it.
void CheckAttendanceRows(TImportGrid& grid, core::TExtInfotext& protocol, const TCodeConversion& conversion,
                         bool hundredths, bool delimited) {
  SetHeader(grid, TImportKind::Attendance);
  TDrops drops(grid);
  for (std::size_t r = grid.size() - 1; r >= 1; --r) {
    std::string number;
    if (!CheckPersonalNumber(grid, r, protocol, number)) {
      drops.drop[r] = true;
      continue;
    }
    const std::string row_no = std::to_string(r);
    // Rows are moved only in Apply, so this reference holds for the whole pass.
    std::vector<std::string>& row = grid[r];
    const std::string trimmed = Trim(row[cOdKod]);
    // The range is checked on the converted code, which is also the one stored.
    const std::string code = conversion ? conversion(trimmed) : trimmed;
    const long long c = IntegerOr0(code);
    if (c < 1 || c > 9999) {
      protocol.AddLine("Odstraněna položka importu - řádek : " + row_no + " chybný kód " + code + " pro os.č. : " +
                           number,
                       kLineError);
      drops.drop[r] = true;
      continue;
    }
    row[cOdKod] = std::to_string(c);
    long long whole = 0;
    double part = 0;
    if (delimited) {
      // Unreadable hours count as zero and the row stays.
      if (!SplitDecimalHours(row[cHod], whole, part)) whole = 0, part = 0;
    } else {
      const auto strip = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == ',' || ch == '.' || ch == ';'; }),
                t.end());
        return t;
      };
      const long long h = IntegerOr0(strip(row[cHod]));
      std::string m = strip(row[cMin]);
      // Minutes are filled from the right to two digits: "5" becomes "50", "05" stays, and an
      // empty text becomes "00".
      m = (m + "00").substr(0, 2);
      whole = h < 0 ? 0 : h;
      part = static_cast<double>(std::max<long long>(0, IntegerOr0(m)));
    }
    // Without hundredths the part is minutes: 30 gives 50 and 20 gives 33, so "7.30" is stored as
    // 7.50. With hundredths it is stored as 7.30.
    const long long fraction = hundredths ? RoundHalfEven(part) : RoundHalfEven(part / 60.0 * 100.0);
    // Adding in hundredths carries by itself: 1 hour and 75 minutes give 100 + 125 = 225, which is
    // 2.25.
    const long long total = whole * 100 + fraction;
    if (total >= 100000) {
      protocol.AddLine("Odstraněna položka importu - řádek : " + row_no + " chybné hodiny " + HundredthsText(total) +
                           " (max. 999.99) pro oč : " + number,
                       kLineError);
      drops.drop[r] = true;
      continue;
    }
    row[cHod] = HundredthsText(total);
    // The hours now hold the fraction; the list screen must not add it twice.
    row[cMin] = "0";
    row[cMPrDatum] = row[cDenKo];
    row[cDnu] = row[cZvlDN];
  }
  drops.Apply(grid);
}

// The file name decides how the content is read. .TXT and .HXT have fixed columns and other
// extensions are delimited; .HSV and .HXT give hundredths of an hour, the rest minutes. True means
// the file was processed, even if every row was dropped.
bool ImportAttendanceFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol,
                          const TCodeConversion& conversion) {
  grid.clear();
  std::vector<std::string> lines;
  if (!LoadAndReport(file_name, lines, protocol)) return Ended(protocol);
  const std::string ext = Extension(file_name);
  const bool hundredths = ext == ".HSV" || ext == ".HXT";
  const bool fixed = ext == ".TXT" || ext == ".HXT";
  // Recognised by its heading, and rewritten before parsing so that its fields fall into the usual
  // order.
  if (lines.size() > 1 && lines[0].find("Spolecnost;ICO;") != std::string::npos) ConvertCompanyExport(lines);
  const std::string name = AsciiUpper(std::filesystem::path(file_name).filename().string());
  // A leave matrix is known by the start of its name, in either case, and only with a delimited
  // extension.
  const bool matrix = name.rfind("LDOVOL", 0) == 0 && (ext == ".CSV" || ext == ".HSV");
  bool parsed = false;
  if (matrix) parsed = ParseLeaveMatrix(lines, protocol, grid);
  else
    parsed = ParseImportLines(LayoutOf(TImportKind::Attendance), lines, TImportKind::Attendance,
                              fixed ? TLineForm::Fixed : TLineForm::Delimited, protocol, grid);
  if (!parsed) {
    grid.clear();
    return Ended(protocol);
  }
  try {
    CheckAttendanceRows(grid, protocol, conversion, hundredths, matrix || !fixed);
  } catch (const std::exception& e) {
    // A conversion that cannot answer (its table unreadable) would hand on
    // codes it was meant to change: nothing is handed on.
    grid.clear();
    protocol.AddLine(std::string("Chyba převodu kódu odchylky : ") + e.what(), kLineErrorEmphasised);
    return Ended(protocol);
  }
  return true;
}

namespace {

// Shared path of the wage item, deduction and costing unit imports. Only .TXT is read by fixed
// columns.
bool ImportFourFieldFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol,
                         TImportKind kind) {
  grid.clear();
  std::vector<std::string> lines;
  if (!LoadAndReport(file_name, lines, protocol)) return Ended(protocol);
  const TLineForm form = Extension(file_name) == ".TXT" ? TLineForm::Fixed : TLineForm::Delimited;
  if (!ParseImportLines(LayoutOf(kind), lines, kind, form, protocol, grid)) {
    grid.clear();
    return Ended(protocol);
  }
  // Costing units have no personal number to check, so their rows all stay.
  if (kind == TImportKind::WageItems) CheckWageItemRows(grid, protocol);
  else if (kind == TImportKind::Deductions) CheckDeductionRows(grid, protocol);
  else SetHeader(grid, kind);
  return true;
}

}  // namespace

bool ImportWageItemsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol) {
  return ImportFourFieldFile(file_name, grid, protocol, TImportKind::WageItems);
}

bool ImportDeductionsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol) {
  return ImportFourFieldFile(file_name, grid, protocol, TImportKind::Deductions);
}

bool ImportCostingUnitsFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol) {
  return ImportFourFieldFile(file_name, grid, protocol, TImportKind::CostingUnits);
}

// The file's own first line, in upper case, remains row 0. SetHeader must not run here: this kind
// has no column codes, so it would replace the header with an empty row.
bool ImportPostingTemplateFile(const std::string& file_name, TImportGrid& grid, core::TExtInfotext& protocol) {
  grid.clear();
  std::vector<std::string> lines;
  if (!LoadImportFile(file_name, lines, protocol, true) || lines.empty()) return Ended(protocol);
  // Counted without the header and after repeats were removed, but before the parser skips a blank
  // line.
  protocol.AddLine("Načteno položek : " + std::to_string(lines.size() - 1), kLinePlain);
  // The empty layout is enough, as the posting branch never reads it.
  if (!ParseImportLines({}, lines, TImportKind::PostingTemplate, TLineForm::Delimited, protocol, grid)) {
    grid.clear();
    return Ended(protocol);
  }
  return true;
}

}  // namespace pel::payrolldata::textimport
