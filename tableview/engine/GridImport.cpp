/*
 * Takes values from separated text lines into the columns of a grid and writes a protocol of what
 * was taken and what was refused. The two-column imports share one path: StartFileImport checks
 * the grid and the header, ColumnOf resolves the key and value columns, and ImportValueLines pairs
 * the lines by key. The portal list goes its own way: its header and the company symbol are
 * checked first, then ImportEmployeeListRow looks for exactly one row per line. Row 0 of the grid
 * is passed over as the caption row in these searches. Nothing is kept between calls; grid and
 * protocol belong to the caller.
 */
#include "tableview/engine/GridImport.h"

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "tableview/engine/WU_RolujCore.h"

namespace pel::tableview {

namespace {

constexpr const char* kFailed = "Import se nezdařil";

// Control characters go as well as blanks. The unsigned cast matters: where char is signed, UTF-8
// bytes from 0x80 up would be negative and be cut off as blanks.
std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// "0123" gives "123" and "000" gives an empty text. It is applied to both sides of a comparison,
// so a number that lost its leading zeros still matches.
std::string WithoutLeadingZeros(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == '0') ++b;
  return std::string(s.substr(b));
}

void Error(core::TExtInfotext& p, const std::string& text) { p.AddLine(text, core::kLineErrorEmphasised); }
void Info(core::TExtInfotext& p, const std::string& text) { p.AddLine(text, core::kLineInfoEmphasised); }
void Heading(core::TExtInfotext& p, const std::string& text) { p.AddLine(text, core::kLineHeading); }
void Plain(core::TExtInfotext& p, const std::string& text) { p.AddLine(text, core::kLinePlain); }

// The column carrying the identifier; a lookup that fails leaves the
// identifier in upper case for the message.
int ColumnOf(const TImportGrid& g, std::string& ident, bool editable_in_row1, bool editable_column) {
  // The first column from the left that meets the conditions wins; one that fails them is passed
  // over, so a later column of the same identifier can still be found.
  for (int c = 0; c < g.ColCount(); ++c) {
    if (!SameIdent(g.ColumnName(c), ident)) continue;
    // Row 1 stands for the whole column here, so a grid without data rows finds no column.
    if (editable_in_row1 && (g.RowCount() < 2 || !g.CellEditable(c, 1))) continue;
    if (editable_column && !g.ColumnEditable(c)) continue;
    return c;
  }
  // The caller's string is changed only on failure, so a caller that tries again or needs the
  // original spelling must keep its own copy.
  ident = core::utf8_upper(ident);
  return -1;
}

// The caption is included, so that an index in the result is also the grid row.
std::vector<std::string> ColumnTexts(const TImportGrid& g, int col) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(g.RowCount()));
  for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.Cell(col, r));
  return out;
}

// Number cells take the program's decimal separator for both '.' and ','.
std::string ValueForCell(const TImportGrid& g, int col, int row, std::string value) {
  using core::TTypDat;
  // In text, memo, date and hour cells the points belong to the value: with a decimal comma,
  // 01.02.2024 would otherwise turn into 01,02,2024. In other cells 12.5 becomes 12,5.
  const TTypDat kind = g.CellKind(col, row);
  if (kind == TTypDat::TDString || kind == TTypDat::TDMemo || kind == TTypDat::TDDate || kind == TTypDat::TDHour)
    return value;
  const char sep = core::DecimalSeparator();
  for (char& ch : value)
    if (ch == '.' || ch == ',') ch = sep;
  return value;
}

// The common start of the two file imports; false after reporting why.
bool StartFileImport(TImportGrid& g, const std::vector<std::string>& lines, core::TExtInfotext& p,
                     std::vector<std::string>& header, const char* structure_error) {
  // A grid that is being saved must not be written to; this refusal shows the grid's own warning
  // and adds no protocol line.
  if (g.Saving()) {
    g.SaveWarning();
    return false;
  }
  if (lines.size() < 2) {
    Error(p, "Data nenalezena.");
    Info(p, kFailed);
    return false;
  }
  SplitImportLine(header, lines[0], ';');
  // A separator at the end of the header counts as one more, empty field, so "A;B;" has three
  // fields and is refused.
  if (header.empty() || header.size() > 2) {
    Error(p, structure_error);
    Info(p, kFailed);
    return false;
  }
  // The callers read header[1] without a check of their own, which relies on this.
  header.resize(2);  // a header of one field names no value column
  return true;
}

// The changed lines are a part of the loaded ones: a line whose value the cell already holds
// counts as loaded only.
struct TImportCounts {
  int loaded = 0, changed = 0, not_loaded = 0;
};

void Summary(core::TExtInfotext& p, const TImportCounts& n, bool not_loaded_as_error) {
  Heading(p, "Počet načtených položek :" + std::to_string(n.loaded));
  Heading(p, "Počet změněných položek :" + std::to_string(n.changed));
  const std::string line = "Počet nenačtených položek :" + std::to_string(n.not_loaded);
  if (not_loaded_as_error) Error(p, line);
  else Plain(p, line);
  Heading(p, "Import ukončen");
}

// A data line must carry the key and the value; blank lines are passed over.
enum class TLineShape { Blank, Short, Ok };
// The blank test has to come before the split, since an empty line splits into one empty field and
// would be reported as short. For Blank, fields still holds the previous line. Fields after the
// second are accepted and ignored.
TLineShape SplitDataLine(std::vector<std::string>& fields, const std::string& line) {
  if (Trimmed(line).empty()) return TLineShape::Blank;
  SplitImportLine(fields, line, ';');
  return fields.size() < 2 ? TLineShape::Short : TLineShape::Ok;
}

}  // namespace

// The separator added at the end closes the last field, so find always succeeds: "a;b" becomes
// "a;b;" and gives a and b, and an empty line gives one empty field. Quotes are stripped from both
// ends of a field but do not protect a separator inside them. The line must not point into fields,
// which is cleared before the line is copied.
void SplitImportLine(std::vector<std::string>& fields, std::string_view line, char separator) {
  fields.clear();
  std::string text(line);
  text += separator;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t at = text.find(separator, from);
    std::string_view field(text.data() + from, at - from);
    while (!field.empty() && field.front() == '"') field.remove_prefix(1);
    while (!field.empty() && field.back() == '"') field.remove_suffix(1);
    fields.emplace_back(field);
    from = at + 1;
  }
}

// The search starts below the caption, and the first of several equal rows wins. Apart from blanks
// at the ends the texts must be identical, so "007" does not find "7".
int FindValueRow(const std::vector<std::string>& column, std::string_view text) {
  const std::string wanted = Trimmed(text);
  for (std::size_t r = 1; r < column.size(); ++r)
    if (Trimmed(column[r]) == wanted) return static_cast<int>(r);
  return -1;
}

namespace {

// The data lines of a two-column import: each line's key looked up in the
// key column and its value put into the value column (only into an editable
// cell when `editable_only`); every line that is not taken is reported, and
// the counts end the protocol.
void ImportValueLines(TImportGrid& g, const std::vector<std::string>& lines, core::TExtInfotext& p, int key_col,
                      int value_col, const std::string& key_ident, const std::string& row_label,
                      const std::string& short_line_message, bool editable_only) {
  // The keys are read once before any cell is written, so pairing does not depend on values set by
  // earlier lines.
  const std::vector<std::string> keys = ColumnTexts(g, key_col);
  TImportCounts n;
  std::vector<std::string> fields;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const TLineShape shape = SplitDataLine(fields, lines[i]);
    if (shape == TLineShape::Blank) continue;
    if (shape == TLineShape::Short) {
      Error(p, short_line_message);
      ++n.not_loaded;
      continue;
    }
    const int row = FindValueRow(keys, fields[0]);
    if (row < 0) {
      Error(p, "Hodnota " + fields[0] + " ve sloupci " + key_ident + " nenalezena.");
      ++n.not_loaded;
      continue;
    }
    // Editability is tested per cell, because it can differ between the rows of one column.
    if (editable_only && !g.CellEditable(value_col, row)) {
      Error(p, "Hodnota " + fields[0] + " v " + std::to_string(value_col) + "sloupci není editační.");
      ++n.not_loaded;
      continue;
    }
    const std::string value = ValueForCell(g, value_col, row, Trimmed(fields[1]));
    ++n.loaded;
    // The value is compared in the form the cell would take. With a decimal comma, the line
    // "12;3.5" for a cell holding 3,5 raises loaded but not changed, and the cell is not written.
    // When a key repeats in the file, the later line overwrites the earlier one.
    if (Trimmed(g.Cell(value_col, row)) != value) {
      g.SetCell(value_col, row, value);
      Plain(p, "Pro " + row_label + " " + Trimmed(fields[0]) + " přidána hodnota " + value);
      ++n.changed;
    }
  }
  // The grid is marked once after all lines, and not at all when every value was already there.
  if (n.changed > 0) g.MarkChanged();
  Summary(p, n, n.not_loaded != 0);
}

}  // namespace

// The result is false only when the import could not start or a column was not found; lines
// refused later are reported and counted, and the result is still true.
bool NactiDataZeStrings(TImportGrid& g, const std::vector<std::string>& lines, core::TExtInfotext& p) {
  std::vector<std::string> header;
  if (!StartFileImport(g, lines, p, header, "Chybná struktura importního souboru.")) return false;
  const std::string key_header = Trimmed(header[0]);
  std::string key_ident = key_header;
  int key_col = ColumnOf(g, key_ident, false, false);
  if (key_col < 0) {
    // The personal number and the employee ID under their export names, and
    // under the identifiers of screens without the leading "Y".
    key_ident = key_header;
    if (SameIdent(key_header, "OSCIS")) key_ident = "Y1a";
    else if (SameIdent(key_header, "ID_ZAM")) key_ident = "Y1e";
    key_col = ColumnOf(g, key_ident, false, false);
    // For the header OSCIS the lookups run OSCIS, Y1a, 1a. A failed ColumnOf has just put
    // key_ident into upper case, so it is tested with SameIdent and not by plain comparison.
    if (key_col < 0 && (SameIdent(key_ident, "Y1a") || SameIdent(key_ident, "Y1e"))) {
      key_ident = SameIdent(key_ident, "Y1a") ? "1a" : "1e";
      key_col = ColumnOf(g, key_ident, false, false);
    }
  }
  if (key_col < 0) {
    Error(p, "Hlavní, přiřazovací alias - nadpis sloupce (OsCis nebo ID_Zam)" + core::utf8_upper(key_header) +
                 " nenalezen.");
    Info(p, kFailed);
    return false;
  }
  std::string value_ident = Trimmed(header[1]);
  // The value column is accepted by its cell in row 1, which is why ImportValueLines is then told
  // not to test each cell.
  const int value_col = ColumnOf(g, value_ident, true, false);
  if (value_col < 0) {
    Error(p, "Alias hodnoty importované hodnoty " + value_ident + " v editačním sloupci nenalezen.");
    Info(p, kFailed);
    return false;
  }
  // The two names differ after a fallback: a key not found is reported under the column's
  // identifier, such as Y1a, while a change is reported under the header's own name.
  ImportValueLines(g, lines, p, key_col, value_col, key_ident, key_header, "Chybná struktura importního souboru.",
                   false);
  return true;
}

// The key column comes from main_ident; the first header field is not compared with it. The value
// column is looked up without an editability condition, and each cell is tested when its line is
// taken.
bool ImportByPayeeCode(TImportGrid& g, const std::vector<std::string>& lines, core::TExtInfotext& p,
                       const std::string& main_ident) {
  std::vector<std::string> header;
  if (!StartFileImport(g, lines, p, header,
                       "Chybná struktura importního souboru.(v importu povoleny pouze dva sloupce)"))
    return false;
  std::string key_ident = main_ident;
  const int key_col = ColumnOf(g, key_ident, false, false);
  if (key_col < 0) {
    Error(p, "Hlavní, přiřazovací alias " + key_ident + " nenalezen.");
    Info(p, kFailed);
    return false;
  }
  std::string value_ident = Trimmed(header[1]);
  const int value_col = ColumnOf(g, value_ident, false, false);
  if (value_col < 0) {
    Error(p, "Alias hodnoty importované hodnoty " + value_ident + " v editačním sloupci nenalezen.");
    Info(p, kFailed);
    return false;
  }
  ImportValueLines(g, lines, p, key_col, value_col, main_ident, main_ident,
                   "Chybná struktura importního souboru.(v importu povoleny pouze dva sloupce)", true);
  return true;
}

namespace {

// The identifier is passed by value, so the upper case that ColumnOf gives it on failure reaches
// the message but not the caller's column settings.
bool FindOrReport(const TImportGrid& g, std::string ident, bool editable, const char* label, int& col,
                  core::TExtInfotext& p) {
  col = ColumnOf(g, ident, false, editable);
  if (col >= 0) return true;
  Error(p, std::string(label) + ident + " nenalezen.");
  Info(p, kFailed);
  return false;
}

// Writes the two identifiers where they differ: kImportRowWritten when one
// was written, else kImportRowUnchanged.
int WriteIdentifiers(TImportGrid& g, int row, int oic_col, const std::string& oic, int ppv_col,
                     const std::string& id_ppv) {
  int result = kImportRowUnchanged;
  const int cols[] = {oic_col, ppv_col};
  const std::string* values[] = {&oic, &id_ppv};
  for (int i = 0; i < 2; ++i) {
    // Only the grid's side is trimmed, so the caller has to pass trimmed identifiers; otherwise an
    // equal cell would be written again on each import.
    if (Trimmed(g.Cell(cols[i], row)) == *values[i]) continue;
    g.SetCell(cols[i], row, *values[i]);
    g.MarkChanged();
    result = kImportRowWritten;
  }
  return result;
}

// This must stay the same normalisation that ImportPortalEmployeeList applies to its key. Trimming
// comes first, as a leading blank would stop the removal of zeros.
std::string BirthNumberKey(const TImportGrid& g, int col, int row) {
  return WithoutLeadingZeros(Trimmed(g.Cell(col, row)));
}

}  // namespace

// Writes only when exactly one row fits; no match and several matches both give kImportRowNotFound
// and leave the grid alone.
int ImportEmployeeListRow(TImportGrid& g, const std::string& key, const std::string& extended_key,
                          const std::string& oic, const std::string& id_ppv, const TEmploymentColumns& cols,
                          core::TExtInfotext& p) {
  if (g.Saving()) {
    g.SaveWarning();
    return kImportRowNotFound;
  }
  int birth = -1, small = -1, activity = -1, oic_col = -1, ppv_col = -1;
  if (!FindOrReport(g, cols.birth_number, false, "Alias RČ ", birth, p)) return kImportRowNotFound;
  std::string until_ident = cols.insured_until;
  // This column is optional and its absence is not reported; without it, rows with the same short
  // key cannot be told apart.
  const int until = ColumnOf(g, until_ident, false, false);
  if (!FindOrReport(g, cols.small_scope, false, "Alias SČ ", small, p) ||
      !FindOrReport(g, cols.activity, false, "Alias DČ ", activity, p) ||
      !FindOrReport(g, cols.oic, true, "Alias OIČ ", oic_col, p) ||
      !FindOrReport(g, cols.id_ppv, true, "Alias ID PPV ", ppv_col, p))
    return kImportRowNotFound;
  int matches = 0, found = -1;
  std::vector<std::string> row_keys(static_cast<std::size_t>(g.RowCount()));
  for (int r = 1; r < g.RowCount(); ++r) {
    std::string& k = row_keys[static_cast<std::size_t>(r)];
    // The parts and their order must match the caller's key: birth number 012, activity 1 and
    // small scope N give "12_1_N".
    k = BirthNumberKey(g, birth, r) + "_" + Trimmed(g.Cell(activity, r)) + "_" + Trimmed(g.Cell(small, r));
    if (k == key) {
      ++matches;
      found = r;
    }
  }
  // The end date is consulted only to separate several matches, so a single match is accepted even
  // if its date differs. The count starts again from zero, and a found row left over from the
  // first pass is not used unless the second pass ends with one match.
  if (matches > 1 && until >= 0) {
    matches = 0;
    for (int r = 1; r < g.RowCount(); ++r)
      if (row_keys[static_cast<std::size_t>(r)] + "_" + Trimmed(g.Cell(until, r)) == extended_key) {
        ++matches;
        found = r;
      }
  }
  if (matches != 1) return kImportRowNotFound;
  return WriteIdentifiers(g, found, oic_col, oic, ppv_col, id_ppv);
}

namespace {

// The portal's ten fields, in the portal's order.
constexpr const char* kEmployeeListFields[] = {"Rodné číslo",
                                               "Příjmení",
                                               "Jméno",
                                               "Variabilní symbol",
                                               "Pojistný vztah do",
                                               "Druh činnosti - kód",
                                               "Druh činnosti - název",
                                               "ZMR",
                                               "Identifikátor zaměstnání",
                                               "OIČ"};
// These are positions both in kEmployeeListFields and in a split line. A new field goes into both
// lists at the same place, before fCount; the header loop runs to fCount and would read past a
// shorter array.
enum { fBirth, fSurname, fFirstName, fSymbol, fUntil, fActivity, fActivityName, fSmall, fPpv, fOic, fCount };

// The width is counted in bytes, and a longer text is not cut.
std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

bool ImportPortalEmployeeList(TImportGrid& g, const std::vector<std::string>& lines, const TEmploymentColumns& cols,
                              std::string_view company_symbol, core::TExtInfotext& p) {
  if (lines.size() < 2) {
    Error(p, "Data nenalezena.");
    Info(p, kFailed);
    return false;
  }
  std::vector<std::string> f;
  SplitImportLine(f, lines[0]);
  // The header must have exactly fCount fields, whereas a data line may have more and is refused
  // only when it has fewer.
  if (f.size() != fCount) {
    Error(p, "Chybná struktura (počet sloupců) importního souboru.");
    Info(p, kFailed);
    return false;
  }
  for (std::size_t i = 0; i < fCount; ++i)
    if (Trimmed(f[i]) != kEmployeeListFields[i]) {
      Error(p, std::string("Chybná struktura importního souboru (") + kEmployeeListFields[i] + ")");
      return false;
    }
  // A file of another company would pair its people with ours.
  SplitImportLine(f, lines[1]);
  // The first data line speaks for the whole file; the symbols of later lines are not compared. A
  // line too short to have the field gives an empty symbol instead of an access out of range.
  const std::string symbol = f.size() > fSymbol ? Trimmed(f[fSymbol]) : std::string();
  if (WithoutLeadingZeros(symbol) != WithoutLeadingZeros(Trimmed(company_symbol))) {
    Error(p, "Nesouhlasí VS (" + symbol + ")...soubor je pravděpodobně pro jinou firmu.");
    Heading(p, "Import přerušen.");
    return false;
  }
  TImportCounts n;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // A blank line (a spreadsheet's last) carries no employee.
    if (Trimmed(lines[i]).empty()) continue;
    SplitImportLine(f, lines[i]);
    // The key parts and both identifiers are compared as they stand further on, so they have to be
    // trimmed here.
    for (std::string& field : f) field = Trimmed(field);
    // The pairing needs every field; a short line would match on empty ones.
    if (f.size() < fCount) {
      ++n.not_loaded;
      Error(p, "Neúplný řádek importu - řádek : " + std::to_string(i + 1) + " (" + std::to_string(f.size()) +
                   " polí z " + std::to_string(fCount) + ")");
      continue;
    }
    int r = kImportRowNotFound;
    // A line without a birth number is not looked up, since its key would start with "_" and could
    // fit a grid row whose birth number is empty too.
    if (!f[fBirth].empty()) {
      const std::string key = WithoutLeadingZeros(f[fBirth]) + "_" + f[fActivity] + "_" + f[fSmall];
      r = ImportEmployeeListRow(g, key, key + "_" + f[fUntil], f[fOic], f[fPpv], cols, p);
    }
    if (r != kImportRowNotFound) {
      ++n.loaded;
      // This counts rows, not cells: a row that gets both identifiers adds one, and a row that
      // already had them adds only to loaded.
      if (r == kImportRowWritten) ++n.changed;
      continue;
    }
    ++n.not_loaded;
    Error(p, "Import nespárován - RČ: " + PaddedTo(f[fBirth], 10) + ", Příjmení a jméno: " + f[fSurname] + " " +
                 f[fFirstName] + (f[fUntil].empty() ? std::string() : " (Do " + f[fUntil] + ")") +
                 ", Druh: " + f[fActivity] + ", MR: " + f[fSmall] + ", OIČ: " + f[fOic] + ", ID PPV:" + f[fPpv]);
  }
  Plain(p, "Počet načtených položek :" + std::to_string(n.loaded));
  Heading(p, "Počet změněných řádků :" + std::to_string(n.changed));
  if (n.not_loaded > 0) Error(p, "Počet nenačtených položek :" + std::to_string(n.not_loaded));
  Heading(p, "Import ukončen");
  // Unpaired lines do not make the import fail; the caller learns of them from the protocol.
  return true;
}

}  // namespace pel::tableview
