/*
 * Moves tables between UTF-8 text cells in table_ and dBASE or separated text files, checking
 * imported cells against a declared list of required fields. To write, PrepareOutput and the field
 * declarations come first, then StoreFieldValue formats values through row_ into table_, and
 * ZapisData sends the cells out through file_. To read, PrepareOutput in required mode and the
 * declarations are followed by PrepareRead, which matches the columns, OpenInput, which fills
 * table_, and CheckAllRows, which rewrites the cells into a normal form. ConvertFieldValue,
 * CheckPeriod and CheckBirthNumber then take typed values from those cells. Findings gather in the
 * logs and in ErrorsFlag and WarningsFlag until FinishReadReport shows them.
 */
#include "payrolldata/dbf/Type_Db_obj.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

// Starts with a space because it is joined directly to the field's name at the end of a warning.
constexpr const char* kWarningTail = " ale až podle reálných dat se zjistí, jde-li o chybu";
constexpr const char* kCheckRoutine = "Chyba: \"ZkontrolujPolozkyReadDBF\" - nesouhlasí typ pole: ";

// Lengths are counted in characters, not bytes: "č" takes two bytes in UTF-8 but one place in a
// field.
int Chars(const std::string& s) { return static_cast<int>(core::utf8_length(s)); }
// Gives the form in which field names are compared, so that case and spaces make no difference.
std::string NoSpaces(const std::string& s) { return core::utf8_upper(core::RemoveSpaces(s)); }

// The letters are case-sensitive: "I" is held to 16 bits by the checks below, while "i" has no
// range row in CheckFieldValue and is limited only by the 64-bit conversion.
bool IsIntegerType(char t) { return t == 'B' || t == 'I' || t == 'L' || t == 'W' || t == 'i'; }
bool IsNumberType(char t) { return IsIntegerType(t) || t == 'R' || t == 'd'; }

// A plain decimal number: an optional sign, digits, an optional point and
// digits; nothing else (no exponent, no spaces).
bool IsPlainNumber(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  // A sign or a point alone has no digit and is refused, while "5." and ".5" both pass; a second
  // point falls through to the refusal.
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') digits = true;
    else if (s[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

// Expects text already in upper case; "ano" as typed would not match.
bool IsTrueText(const std::string& upper) {
  return upper == "1" || upper == "A" || upper == "T" || upper == "ANO" || upper == "TRUE";
}
// Empty text counts as false, so a blank logical cell becomes "0" rather than an error.
bool IsFalseText(const std::string& upper) {
  return upper.empty() || upper == "0" || upper == "N" || upper == "F" || upper == "NE" || upper == "FALSE";
}

// The offsets let one test serve both orders: 0, 4, 6 for "20240131" and 4, 2, 0 for "31012024".
// The text must be eight characters long, which callers check first, as substr throws when an
// offset lies beyond the end.
bool ValidYmd(const std::string& s, int y0, int m0, int d0) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const int y = std::atoi(s.substr(y0, 4).c_str());
  const int m = std::atoi(s.substr(m0, 2).c_str());
  const int d = std::atoi(s.substr(d0, 2).c_str());
  if (y < 1901 || y > 2099) return false;
  return core::IsValidPackedDate(core::PackDate(d, m, y), true);
}

// CR, LF and the pair CR LF each end one line. Blank lines in the middle are kept, so "a", two
// line ends and "b" give three lines, the second empty.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  // Tells whether text follows the last line end, so that a closing line end does not add an empty
  // line while an unfinished last line is still kept.
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      open = false;
      // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
      open = true;
    }
  }
  if (open) lines.push_back(cur);
  return lines;
}

// A line with n separators gives n + 1 items, so an empty line gives one empty item. Quotes have
// no special meaning: a separator between them still splits.
std::vector<std::string> SplitItems(const std::string& line, char separator) {
  std::vector<std::string> items(1);
  for (char c : line) {
    if (c == separator) items.emplace_back();
    else items.back() += c;
  }
  return items;
}

}  // namespace

// ---- settings record ----------------------------------------------------------

void Type_ParamDb_obj::FormatText(std::string& text) const {
  text = FileKind == 1 ? "DBF" : FileKind == 2 ? "TXT" : "XXX";
}

// ---- the exchange object ------------------------------------------------------

Type_Db_obj::Type_Db_obj(std::string display_name) : display_name_(std::move(display_name)) {}

// Serves both directions. With required_mode set, later declarations describe what an import must
// contain; without it they build the output columns. Fields, cells and the column map of earlier
// work are dropped, so it has to come before any AddField.
bool Type_Db_obj::PrepareOutput(const std::string& file_name, bool text_form, bool required_mode,
                                std::uint8_t file_code_page) {
  required_mode_ = required_mode;
  DbfTxtWriterInit(file_, file_name, text_form, file_code_page);
  DbfTxtWriterSetTextCodeTable(file_, 4);
  // row_ takes the dBASE form even for a text export, because it serves to format the values and
  // not to write a file.
  DbfTxtWriterReset(row_, false);
  required_.clear();
  table_.clear();
  column_map_.clear();
  return true;
}

void Type_Db_obj::SetVersionByte(std::uint8_t version) { DbfTxtWriterSetVersion(file_, version); }

bool Type_Db_obj::SetSeparators(const std::string& field_separator, const std::string& line_end,
                                bool leading_zeros, bool keep_padding, char decimal_char) {
  // The writer takes these options in another order. The two flags are both bool, so swapping them
  // would compile without a word.
  return DbfTxtWriterSetTextOptions(file_, field_separator, line_end, decimal_char, keep_padding, leading_zeros);
}

bool Type_Db_obj::AddField(TDbfFieldDef& field) {
  std::int32_t number = 0;
  return AddFieldGetNumber(field, number);
}

// In required mode the field is only recorded in required_. Otherwise it goes to row_ and file_
// alike, whose columns have to stay parallel because ZapisData uses a cell's position as the index
// in file_.
bool Type_Db_obj::AddFieldGetNumber(TDbfFieldDef& field, std::int32_t& number) {
  // The caller's own definition is changed here: its name passes through the Ascii table and is
  // cut to 11 bytes before anything is checked or stored.
  field.Name = core::ToUtf8(core::CodeTable::Ascii, core::FromUtf8(core::CodeTable::Ascii, field.Name)).substr(0, 11);
  if (required_mode_) {
    // The checks of the writer's field declaration, on a definition of its own.
    TypStruktDBF check;
    // A scratch definition keeps the trial out of file_ and row_. It starts empty for each field,
    // so required fields are not compared with one another here.
    DbfTxtWriterReset(check, false);
    if (!DbfTxtWriterAddField(check, field.Name, field.InputKind, field.Decimals, field.Length, field.FieldType))
      return false;
    TDbfFieldDef stored = field;
    // Takes the name as the writer stored it, since MapRequiredFields and CheckFieldTypes compare
    // it with names from the file.
    stored.Name = check.Fields[0].Name;
    stored.Index = static_cast<std::int32_t>(required_.size());
    required_.push_back(stored);
    field.Index = stored.Index;
    number = field.Index;
    return true;
  }
  if (!DbfTxtWriterAddFieldDef(row_, field)) return false;
  // row_ keeps the real input kind and does the formatting. file_ gets the same column as plain
  // text, because by the time ZapisData runs the cells are finished texts.
  TDbfFieldDef text = field;
  text.InputKind = 'S';
  if (!DbfTxtWriterAddFieldDef(file_, text)) return false;
  number = field.Index;
  return true;
}

// Stores one cell as trimmed UTF-8. A raw value must be a string and skips the field's formatting;
// any other is converted by row_ according to the input kind.
bool Type_Db_obj::StoreFieldValue(std::int32_t row, std::int32_t column, bool raw, const TDbfValue& value) {
  if (row < 0 || column < 0 || column >= static_cast<std::int32_t>(row_.Fields.size())) return false;
  // Rows may arrive in any order, and skipped ones are filled with empty cells. A row gets its
  // width when it is created, so all fields must be declared before the first value is stored.
  if (row >= static_cast<std::int32_t>(table_.size()))
    table_.resize(static_cast<std::size_t>(row) + 1, std::vector<std::string>(row_.Fields.size()));
  std::string text;
  if (raw) {
    const auto* s = std::get_if<std::string>(&value);
    if (!s) return false;
    text = *s;
  } else {
    if (!DbfTxtWriterStoreValue(row_, column, value)) return false;
    // The buffer holds bytes in row_'s file code table. They are turned back to UTF-8 because
    // file_ may use a different table and does its own conversion when writing.
    text = core::ToUtf8(row_.FileCodeTable, row_.Fields[static_cast<std::size_t>(column)].ValueBuffer);
  }
  table_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = core::TrimSpaces(text);
  return true;
}

// Writes table_ row by row, cell c going to field c. The first failure stops the work and answers
// false; Close is reached only when all records were written.
bool Type_Db_obj::ZapisData() {
  if (!DbfTxtWriterCreateFile(file_, "ZapisData - OtevriWO_DBF")) return false;
  for (const auto& cells : table_) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      if (!DbfTxtWriterStoreValue(file_, static_cast<std::int32_t>(c), cells[c])) return false;
    if (!DbfTxtWriterWriteRecord(file_, "ZapisData - WriteDBF")) return false;
  }
  return DbfTxtWriterClose(file_, "ZapisData - ZavriWO_DBF");
}

// ---- reading --------------------------------------------------------------------

void Type_Db_obj::AddError(const std::string& text, bool to_errors_window) {
  (to_errors_window ? errors_log_ : log_).AddLine(text, 2);
  // Raised whichever log took the line. CheckFieldTypes and CheckAllRows return its negation, so
  // an earlier error of the same read makes them answer false too.
  ErrorsFlag = true;
}

// Leaves WarningsFlag alone. CheckBirthNumber sets that flag for its own warnings, and
// FinishReadProtocol uses it to choose the closing dialog.
void Type_Db_obj::AddWarning(const std::string& text) { log_.AddLine(text, 6); }

// A dBASE file may have extra columns because its fields are found by name. A text file is matched
// by position and needs the exact count: with 5 required and 7 present, the dBASE file passes and
// the text file is refused.
bool Type_Db_obj::CheckColumnCount(std::int32_t n) {
  const auto e = static_cast<std::int32_t>(required_.size());
  const std::string counts = "\nOčekáváme: " + std::to_string(e) + " a v souboru je: " + std::to_string(n);
  if (n < e) {
    core::InformOk("Chyba", "Ve vstupním souboru je očekáván vyšší počet položek (\"sloupců\")" + counts);
    return false;
  }
  if (file_.TextForm && n > e) {
    core::InformOk("Chyba", "Ve vstupním souboru je očekáván předepsaný počet položek (\"sloupců\")" + counts);
    return false;
  }
  return true;
}

// Fills column_map_ so that entry i is the file column of required field i.
bool Type_Db_obj::MapRequiredFields() {
  column_map_.clear();
  bool ok = true;
  for (std::size_t i = 0; i < required_.size(); ++i) {
    // No field names are used for the text form, so the columns must stand in the order in which
    // the fields were declared.
    if (file_.TextForm) {
      column_map_.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    const std::string name = NoSpaces(required_[i].Name);
    std::int32_t found = -1;
    // The search stops at the first match, so of two file columns with the same name the left one
    // is used.
    for (std::size_t f = 0; f < file_.Fields.size() && found < 0; ++f)
      if (NoSpaces(file_.Fields[f].Name) == name) found = static_cast<std::int32_t>(f);
    if (found < 0) {
      AddError("Povinná položka: " + required_[i].Name + " nebyla v souboru nalezena");
      ok = false;
      // The placeholder keeps the map aligned with required_, and the loop goes on so that the log
      // names each missing field. PrepareRead stops on the false result before -1 could serve as
      // an index.
      column_map_.push_back(-1);
    } else {
      log_.AddLine("Povinná položka: " + required_[i].Name + " v souboru nalezena - OK", 0);
      column_map_.push_back(found);
    }
  }
  return ok;
}

// Compares the declared fields with the columns found, which PrepareRead has put into row_ in the
// order of required_. Warnings let the import continue, as the data itself decides later; errors
// stop at the first one.
bool Type_Db_obj::CheckFieldTypes() {
  for (std::size_t i = 0; i < required_.size() && i < row_.Fields.size(); ++i) {
    const TDbfFieldDef& r = required_[i];
    const TDbfFieldDesc& f = row_.Fields[i];
    if (NoSpaces(r.Name) != NoSpaces(f.Name)) {
      AddError("Interní chyba: \"ZkontrolujPolozkyReadDBF\" - nesouhlasí název RO a IN položek: " + r.Name + " - " +
               f.Name);
      return false;
    }
    bool finding = false;
    // Different type letters give just a warning and skip the table below. The table therefore
    // runs when file and declaration agree, and tests whether the input kind suits that type: kind
    // "D" over type "C" warns, over type "N" is an error.
    if (r.FieldType != f.FieldType) {
      AddWarning(std::string("Varování: nesouhlasí typ položek: ") + r.FieldType + " - " + f.FieldType +
                 " pro položku: " + r.Name + kWarningTail);
      finding = true;
    } else {
      const char p = r.InputKind, t = f.FieldType;
      std::string warning, error;
      if (IsNumberType(p) && t == 'C') warning = "Číslo x Text";
      else if (IsNumberType(p) && t == 'D') error = "Číslo x Datum";
      else if ((p == 'R' || p == 'd') && t == 'N' && r.Decimals == 0) warning = "Desetinné číslo x Celé číslo";
      else if (IsIntegerType(p) && t == 'N' && r.Decimals != 0) warning = "Celé číslo x Desetinné číslo";
      else if (p == 'C' && t == 'D') error = "Text délky 1  x Datum";
      else if (p == 'C' && t == 'N') warning = "Text délky 1  x Číslo";
      else if (p == 'D' && t == 'C') warning = "Datum x Text";
      else if (p == 'D' && t == 'L') error = "Datum x Ano/Ne";
      else if (p == 'D' && t == 'N') error = "Datum x Číslo";
      else if (p == 'b' && t == 'C') warning = "Ano/Ne x Text";
      else if (p == 'b' && t == 'D') error = "Ano/Ne x Datum";
      else if (p == 'b' && t == 'N') warning = "Ano/Ne x Číslo";
      if (!error.empty()) {
        AddError(kCheckRoutine + error + " pro položku: " + r.Name);
        return false;
      }
      if (!warning.empty()) {
        AddWarning("Varování: nesouhlasí přesně typ pole: " + warning + " pro položku: " + r.Name + kWarningTail);
        finding = true;
      }
    }
    // Only the direction that can bring oversized values is reported: 10 declared against 20 in
    // the file warns, 20 against 10 does not.
    if (r.Length < f.Length) {
      AddWarning("Varování: nesouhlasí délka položek: " + std::to_string(r.Length) + " < " +
                 std::to_string(f.Length) + " pro položku: " + r.Name + kWarningTail);
      finding = true;
    }
    if (r.Decimals < f.Decimals) {
      AddWarning("Varování: nesouhlasí \"desetiny\" u položek: " + std::to_string(r.Decimals) + " < " +
                 std::to_string(f.Decimals) + " pro položku: " + r.Name + kWarningTail);
      finding = true;
    }
    if (!finding) log_.AddLine("Položka: " + core::utf8_substr(r.Name, 0, 11) + "je v pořádku", 0);
  }
  return !ErrorsFlag;
}

// Reads the structure of a dBASE file and matches it to the required fields, leaving the records
// to OpenInput. For the text form nothing is opened here: the map goes by position and the column
// count is checked with the first line.
bool Type_Db_obj::PrepareRead() {
  if (!file_.TextForm) {
    // The name, extension and code table are kept aside and put back after the open, so that
    // OpenInput starts from the caller's settings whatever the reader left in file_.
    const std::string name = file_.FileName, ext = file_.Extension;
    const std::uint8_t code = file_.FileCodeTable;
    if (!DbfReaderOpen(file_, "ZiskejStrukturuDBF")) return false;
    file_.Stream.reset();
    file_.FileName = name;
    file_.Extension = ext;
    file_.FileCodeTable = code;
    // A wrong count is shown in a message at once and not logged, as the protocol of this read has
    // not been started yet.
    if (!CheckColumnCount(file_.FieldCount)) return false;
  }
  // Flags and both logs start afresh here, so anything logged before this point is gone.
  ErrorsFlag = false;
  WarningsFlag = false;
  log_ = core::TExtInfotext();
  errors_log_ = core::TExtInfotext();
  // Allows FinishReadReport to show the protocol once for this read.
  windows_ = true;
  if (!MapRequiredFields()) return false;
  if (file_.TextForm) return true;
  // Rebuilds row_ from the matched file columns in the order of required_, which CheckFieldTypes
  // relies on when it pairs the two by index.
  row_.Fields.clear();
  for (std::int32_t column : column_map_) row_.Fields.push_back(file_.Fields[static_cast<std::size_t>(column)]);
  row_.FieldCount = static_cast<std::int32_t>(row_.Fields.size());
  row_.RecordCount = file_.RecordCount;
  return CheckFieldTypes();
}

// Loads the whole input into table_. PrepareRead must have succeeded first, since the rows are
// filled through column_map_.
bool Type_Db_obj::OpenInput() {
  table_.clear();
  if (file_.TextForm) {
    std::string bytes;
    try {
      auto stream = base::TCommonFileStream::CreateForRead(file_.Path(), 0);
      const std::int64_t size = stream->GetSize();
      bytes.resize(static_cast<std::size_t>(size));
      if (size > 0) stream->ReadExact(bytes.data(), static_cast<std::int32_t>(size));
    } catch (const base::TCommonException& e) {
      // This exception brings its own message with detail; other failures, such as a failed
      // allocation in resize, get the general text below.
      e.ShowWithDetail("NactiData");
      return false;
    } catch (const std::exception&) {
      core::InformOk("Chyba", "Nelze načíst data ze vstupního souboru\n" + file_.Path());
      return false;
    }
    return ReadTextRows(bytes);
  }
  const std::string name = file_.FileName, ext = file_.Extension;
  const std::uint8_t code = file_.FileCodeTable;
  // PrepareRead released its stream after reading the structure, so the file is opened again here.
  // The stream is released and the settings are put back on failure as well as on success.
  const bool ok = DbfReaderOpen(file_, "NactiData") && ReadDbfRows();
  file_.Stream.reset();
  file_.FileName = name;
  file_.Extension = ext;
  file_.FileCodeTable = code;
  return ok;
}

// The first line is data, not a heading, and its item count is the measure for all later lines. An
// empty file gives no rows and answers true without a column check.
bool Type_Db_obj::ReadTextRows(const std::string& bytes) {
  const std::vector<std::string> lines = SplitLines(bytes);
  // Only the first byte of the configured separator is used to split, with a semicolon when none
  // is set.
  const char separator = file_.FieldSeparator.empty() ? ';' : file_.FieldSeparator[0];
  std::size_t columns = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::vector<std::string> items = SplitItems(lines[l], separator);
    if (l == 0) {
      columns = items.size();
      if (!CheckColumnCount(static_cast<std::int32_t>(columns))) return false;
    } else if (items.size() != columns) {
      core::InformOk("Chyba", "Řádek č.: " + std::to_string(l + 1) +
                                  " nemá shodný počet položek jako první řádek\nData nelze použít " + file_.Path());
      // Rows already taken are dropped, so that no part of a refused file stays behind for the
      // later checks.
      table_.clear();
      return false;
    }
    std::vector<std::string> cells(columns);
    // Splitting works on the file's bytes; the conversion to UTF-8 and the trimming follow for
    // each item.
    for (std::size_t j = 0; j < column_map_.size() && j < columns; ++j)
      cells[j] = core::TrimSpaces(core::ToUtf8(file_.FileCodeTable, items[static_cast<std::size_t>(column_map_[j])]));
    table_.push_back(std::move(cells));
  }
  row_.RecordCount = static_cast<std::int32_t>(table_.size());
  return true;
}

// The table is sized from the header's record count. If the reader stops earlier, by error or by
// reaching the end, the rows read so far are thrown away and the load fails.
bool Type_Db_obj::ReadDbfRows() {
  table_.assign(static_cast<std::size_t>(file_.RecordCount), std::vector<std::string>(required_.size()));
  for (std::int32_t r = 0; r < file_.RecordCount; ++r) {
    if (!DbfReaderReadRecord(file_, "NactiData 1 " + std::to_string(r))) {
      table_.clear();
      return false;
    }
    for (std::size_t i = 0; i < column_map_.size(); ++i)
      table_[static_cast<std::size_t>(r)][i] = core::TrimSpaces(DbfReaderFieldValue(file_, column_map_[i]));
  }
  return true;
}

// Checks each cell and rewrites it in place, so it should run before ConvertFieldValue, which
// expects decimal points and dates as eight digits.
bool Type_Db_obj::CheckAllRows() {
  core::TShowObject& show = core::ShowObject();
  core::TProgresPanel* bar = nullptr;
  show.AddBar(bar);
  show.SetWindowAndBarText(bar, "Čtení databáze: " + display_name_);
  const auto count = static_cast<std::int32_t>(table_.size());
  show.SetBarRange(bar, 0, count);
  for (std::int32_t i = 0; i < count; ++i) {
    show.SetBarText(bar, std::to_string(i) + "/" + std::to_string(count - 1));
    show.SetBarPosition(bar, i);
    // The result of a single check is ignored on purpose of completeness: the loop goes on so that
    // the protocol lists the faults of all rows, and ErrorsFlag carries the outcome.
    for (std::size_t j = 0; j < required_.size() && j < table_[static_cast<std::size_t>(i)].size(); ++j)
      CheckFieldValue(i, static_cast<std::int32_t>(j), table_[static_cast<std::size_t>(i)][j]);
  }
  show.RemoveBar(bar);
  return !ErrorsFlag;
}

// Returns false so that a check can log and refuse in one statement. The suffix has to begin with
// the closing bracket, because the bracket before the cell is opened here.
bool Type_Db_obj::CellError(std::int32_t row, const TDbfFieldDef& f, const std::string& cell,
                            const std::string& suffix, const std::string& where) {
  AddError("Chyba: {záznam č.: " + std::to_string(row + 1) + where + f.Name + " [" + cell + suffix);
  return false;
}

// Both tests and normalises: on success the cell holds the form that ConvertFieldValue reads.
// After a failure it may already be partly rewritten, for example with its leading zeros gone.
bool Type_Db_obj::CheckFieldValue(std::int32_t row, std::int32_t field, std::string& cell) {
  const TDbfFieldDef& f = required_.at(static_cast<std::size_t>(field));
  const char type = f.InputKind;
  // Turns words such as "ANO" or "NE" into "1" or "0" for a logical column. Unknown text is left
  // as it is for the checks of the input kind to judge.
  const auto map_logical = [&] {
    if (f.FieldType != 'L') return;
    const std::string u = core::utf8_upper(cell);
    if (IsTrueText(u)) cell = "1";
    else if (IsFalseText(u)) cell = "0";
  };
  const auto too_long = [&] {
    return CellError(row, f, cell,
                     "] jsou delší než je povoleno - " + std::to_string(Chars(cell)) + " > " + std::to_string(f.Length));
  };
  // Decimal commas become points; false when the text holds several.
  const auto normalise_decimal = [&] {
    // An empty number becomes zero with the declared decimals, "0.00" for two of them.
    if (cell.empty()) {
      cell = f.Decimals > 0 ? "0." + std::string(f.Decimals, '0') : "0";
      return true;
    }
    const int commas = core::CountChar(U',', cell);
    if (commas > 1) {
      CellError(row, f, cell, "] není desetinným číslem {obsahuje více desetinných čárek}");
      return false;
    }
    if (commas == 1) cell = core::ReplaceCharByChar(U',', U'.', cell);
    // Gives a bare fraction its zero: ",5" becomes ".5" on the line before and "0.5" here.
    if (!cell.empty() && cell[0] == '.') cell = "0" + cell;
    return true;
  };
  // For a date column it leaves either eight digits, year first, or "00000000" for no date;
  // columns of other types pass untouched. The number of points decides which notation is assumed.
  const auto normalise_date = [&] {
    if (f.FieldType != 'D') return true;
    if (cell.empty()) {
      cell = "00000000";
      return true;
    }
    const int points = core::CountChar(U'.', cell);
    if (points == 1) return CellError(row, f, cell, "] musí být buď bez teček nebo se dvěma {je datum}");
    // Works on a copy, so that an error message still shows the text as it stood in the file.
    std::string s = cell;
    if (points >= 2) {
      // Only points and spaces, as in a blank date mask, mean no date.
      if (core::RemoveChar(core::RemoveSpaces(s), U'.').empty()) {
        cell = "00000000";
        return true;
      }
      // The one-based place of the first point tells the order: 2 or 3 means the day leads, 5
      // means the year leads.
      const auto p = s.find('.') + 1;
      if (p == 2 || p == 3) {
        // "1.2.2024" becomes "01.2.2024", then "01.02.2024", and is turned into "20240201". A
        // short year is not completed: "01.02.24" keeps its points and fails the digit test below.
        if (p == 2) s = "0" + s;
        if (s.size() > 4 && s.find('.', 3) == 4) s.insert(3, "0");
        s = s.size() >= 10 ? s.substr(6, 4) + s.substr(3, 2) + s.substr(0, 2) : s;
      } else if (p == 5) {
        // "2024.1.5" becomes "2024.01.5", then nine characters ask for the day's zero,
        // "2024.01.05", and without the points it is "20240105".
        if (s.find('.', 5) == 6) s.insert(5, "0");
        if (s.size() == 9) s.insert(8, "0");
        s = core::RemoveChar(s, U'.');
      } else {
        return CellError(row, f, cell, "] není správně zapsané datum");
      }
      if (s.size() != 8) return CellError(row, f, cell, "] by měly mít délku 8 {datum normalizován na typ RRRRMMDD}");
      // "00.00.0000" is how the text export writes no date: read it back as
      // the empty date, as "00000000" is.
      if (!ValidYmd(s, 0, 4, 6) && s != "00000000") return CellError(row, f, cell, "] netvoří správné datum");
      cell = s;
      return true;
    }
    if (s.size() != 8) return CellError(row, f, cell, "] by měly mít délku 8");
    if (s == "00000000") return true;
    // No text can be valid in both orders: a year from 1901 to 2099 begins with 19 or 20, and in
    // the other order those digits would be the month.
    const bool ymd = ValidYmd(s, 0, 4, 6);
    const bool dmy = ValidYmd(s, 4, 2, 0);
    if (ymd) return true;
    if (dmy) {
      // "31012024" is put together as "2024", "01", "31".
      cell = s.substr(4, 4) + s.substr(2, 2) + s.substr(0, 2);
      return true;
    }
    return CellError(row, f, cell, "] netvoří správné datum");
  };

  if (IsIntegerType(type) || type == 'R' || type == 'd') {
    // Leading zeros go before the length is measured, so "000123" fits a field of three. The
    // trimming may leave nothing of a zero, which the next line restores for integers.
    cell = core::TrimLeadingZeros(cell);
    if (IsIntegerType(type) && cell.empty()) cell = "0";
    map_logical();
    if (!normalise_decimal()) return false;
    if (Chars(cell) > f.Length) return too_long();
    if (!IsPlainNumber(cell)) return CellError(row, f, cell, "] nejsou číslem");
    if (IsIntegerType(type)) {
      // An integer may carry a fraction of zeros: "12.00" passes and "12.50" is refused.
      if (cell.find('.') != std::string::npos && cell.find_first_not_of('0', cell.find('.') + 1) != std::string::npos)
        return CellError(row, f, cell, "] nejsou celým číslem");
      const std::string whole = cell.substr(0, cell.find('.'));
      // A floating type lets a long row of digits compare as a large number instead of overflowing
      // an integer before the range test. Kinds without a row in the table pass.
      const long double v = std::strtold(whole.c_str(), nullptr);
      struct Range { char t; long double lo, hi; const char* text; };
      static const Range ranges[] = {
          {'B', 0, 255, "] nejsou v rozsahu 0-255"},
          {'I', -32768, 32767, "] nejsou v rozsahu -32768 až 32767"},
          {'L', -2147483648.0L, 2147483647.0L, "] nejsou v rozsahu -2147483648 až 2147483647"},
          {'W', 0, 65535, "] nejsou v rozsahu 0-65535"},
      };
      for (const Range& r : ranges)
        if (r.t == type && (v < r.lo || v > r.hi)) return CellError(row, f, cell, r.text);
      return true;
    }
    // A point is added even to whole numbers so that the places before and after it can be
    // counted; the loop below then fills the decimals with zeros.
    if (cell.find('.') == std::string::npos) cell += '.';
    const int p = static_cast<int>(cell.find('.')) + 1;
    while (Chars(cell) - p < f.Decimals) cell += '0';
    const int n = Chars(cell), w = f.Length, k = f.Decimals;
    // The point takes one place of the length. With length 8 and two decimals there is room for 5
    // characters before it: "123456" passes the earlier length test, but its point stands at 7,
    // beyond 6, and the message says 6 > 5.
    if (p > w - k)
      return CellError(row, f, cell,
                       "] jsou delší než je povoleno - " + std::to_string(p - 1) + " > " + std::to_string(w - k - 1),
                       " } data před desetinnou čárkou položky - ");
    // Surplus decimals are refused, not rounded: "1.234" with two declared gives 3 > 2.
    if (n - p > k)
      return CellError(row, f, cell, "] jsou delší než je povoleno - " + std::to_string(n - p) + " > " + std::to_string(k),
                       " } data za desetinnou čárkou položky - ");
    return true;
  }
  switch (type) {
    case 'C':
      map_logical();
      // ConvertFieldValue refuses empty text for this kind, so a blank cell is kept as one space.
      if (cell.empty()) cell = " ";
      if (Chars(cell) >= 2) return too_long();
      return true;
    case 'D':
      return normalise_date();
    case 'S':
      map_logical();
      // A text field over a date column is normalised like a date, so its text ends up with the
      // year first.
      if (!normalise_date()) return false;
      if (Chars(cell) > f.Length) return too_long();
      return true;
    // The cell becomes "1" or "0", which ConvertFieldValue later reads by the same path as the
    // integers.
    case 'b': {
      const std::string u = core::utf8_upper(cell);
      if (IsTrueText(u)) cell = "1";
      else if (IsFalseText(u)) cell = "0";
      else return CellError(row, f, cell, "] nejsou žádnou variantou typu ANO/NE");
      return true;
    }
    default:
      AddError("Interní chyba: {záznam č.: " + std::to_string(row + 1) +
               " } jedna z položek pro kontrolu vstupu má chybný typ - " + std::string(1, type));
      return false;
  }
}

// Turns a checked cell into a typed value and fills only the members that belong to the field's
// kind. An index outside the table answers false without a log line; text that cannot be converted
// is logged, in the log chosen by to_errors_window.
bool Type_Db_obj::ConvertFieldValue(TDbValue& value, std::int32_t row, bool to_errors_window, std::int32_t field) {
  if (field < 0 || field >= static_cast<std::int32_t>(required_.size()) || row < 0 ||
      row >= static_cast<std::int32_t>(table_.size()))
    return false;
  const TDbfFieldDef& f = required_[static_cast<std::size_t>(field)];
  const std::string& text = table_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
  const auto fail = [&](const std::string& what) {
    AddError("Chyba: {záznam č.: " + std::to_string(row + 1) + " } data položky - " + f.Name + " [" + text +
                 "] se nepovedlo převést na typ: " + what,
             to_errors_window);
    return false;
  };
  const std::string quoted = std::string("\"") + f.InputKind + "\"";
  switch (f.InputKind) {
    case 'B': case 'W': case 'I': case 'L': case 'i': case 'b': {
      // Drops the fraction, so "12.00" is read as "12"; that only zeros stood there was checked by
      // CheckFieldValue.
      const std::string whole = core::TrimSpaces(text.substr(0, text.find('.')));
      std::int64_t v = 0;
      // from_chars takes a minus but not a plus, while the cell check admits both, so a plus is
      // stepped over.
      const char* begin = whole.data() + (!whole.empty() && whole[0] == '+' ? 1 : 0);
      const auto [end, ec] = std::from_chars(begin, whole.data() + whole.size(), v);
      // The end must be reached too, or "12a" would pass as 12. An empty text also fails here.
      if (ec != std::errc() || end != whole.data() + whole.size()) return fail(quoted);
      // Kinds "i" and "b" keep the full 64-bit range; the others are narrowed below.
      std::int64_t lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
      if (f.InputKind == 'B') lo = 0, hi = 255;
      if (f.InputKind == 'W') lo = 0, hi = 65535;
      if (f.InputKind == 'I') lo = -32768, hi = 32767;
      if (f.InputKind == 'L') lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
      if (v < lo || v > hi) return fail(quoted);
      value.Int = v;
      value.Bool = v != 0;
      return true;
    }
    case 'C':
      if (text.empty()) return fail(quoted);
      value.Text = core::utf8_substr(text, 0, 1);
      return true;
    case 'D': {
      core::TYPDATUM date{};
      // The normal form is rearranged for the parser: "20240131" is handed over as "31.01.2024".
      if (text.size() != 8 ||
          !core::DotTextToDate(text.substr(6, 2) + "." + text.substr(4, 2) + "." + text.substr(0, 4), true, date))
        return fail("\"D\" - DATUM");
      value.Date = date;
      return true;
    }
    case 'R':
    case 'd': {
      int code = 0;
      double v = 0;
      // An exception counts as a failed conversion, so one bad cell ends in a log line and does
      // not break off the import.
      try {
        v = f.InputKind == 'R' ? core::ValReal(text, code) : core::ValDouble(text, code);
      } catch (const std::exception&) {
        code = 1;
      }
      if (code != 0) return fail(f.InputKind == 'R' ? "\"R\" REÁLNÉ ČÍSLO" : "\"d\" REÁLNÉ ČÍSLO {double}");
      value.Real = v;
      return true;
    }
    case 'S':
      value.Text = text;
      return true;
    default:
      return fail(quoted);
  }
}

// The period is cleared first and filled only when the text is right, so a true answer with an
// empty period means that the cell was blank and allowed to be.
bool Type_Db_obj::CheckPeriod(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled,
                              std::int32_t personal_number, std::int32_t field, bool month_first) {
  period = core::TYPOBDOBI{};
  if (field < 0 || field >= static_cast<std::int32_t>(required_.size()) || row < 0 ||
      row >= static_cast<std::int32_t>(table_.size()))
    return false;
  const std::string text = core::TrimSpaces(table_[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)]);
  const std::string form = month_first ? "MM/RRRR" : "RRRR/MM";
  const auto error = [&](const std::string& message) {
    std::string person = personal_number != 0 ? " osobního čísla: " + std::to_string(personal_number) : "";
    AddError("Chyba: {záznam č.: " + std::to_string(row + 1) + person + " } data položky - " +
             required_[static_cast<std::size_t>(field)].Name + " [" + text + "]\n" + message);
    return false;
  };
  const std::string length_error = "nemá správnou délku. Má být prázdná nebo naplněna jako typ období: " + form;
  // A lone slash and a period of zeros in the expected order count as blank, just like no text.
  const bool empty = text.empty() || text == "/" || text == (month_first ? "00/0000" : "0000/00");
  if (empty) return must_be_filled ? error(length_error) : true;
  // The slash stands at index 2 in "03/2024" and at index 4 in "2024/03"; both forms are seven
  // characters long.
  const std::size_t slash = month_first ? 2 : 4;
  if (text.size() != 7 || text[slash] != '/') return error(length_error);
  const std::string month = month_first ? text.substr(0, 2) : text.substr(5, 2);
  const std::string year = month_first ? text.substr(3, 4) : text.substr(0, 4);
  const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  const std::string month_error = "Typ období: " + form + " - na pozici měsíce není číslo";
  const std::string year_error = "Typ období: " + form + " - na pozici roku není číslo";
  // The parts are tested in the order in which they are written, so the message names the first
  // wrong one. This must precede atoi, which would quietly read "1x" as 1.
  if (month_first) {
    if (!digits(month)) return error(month_error);
    if (!digits(year)) return error(year_error);
  } else {
    if (!digits(year)) return error(year_error);
    if (!digits(month)) return error(month_error);
  }
  const int m = std::atoi(month.c_str()), y = std::atoi(year.c_str());
  if (m < 1 || m > 12 || y < 1901 || y > 2099) return error("Typ období: " + form + " - není správně naplněno");
  period = core::MakePeriod(m, y);
  return true;
}

// Splits a birth number into its two parts and reconciles it with the birth date, which is both
// input and output. The field needs input kind "S", the one that puts the whole cell into v.Text.
// Both parts stay empty unless the number is accepted or a prefix is made from the date. The
// second part is tested for digits only, not against the first.
bool Type_Db_obj::CheckBirthNumber(std::string& first_part, std::string& second_part, bool must_be_filled,
                                   std::int32_t personal_number, bool ignore_birth_date, bool woman,
                                   core::TYPDATUM& birth_date, std::int32_t field, std::int32_t row) {
  first_part.clear();
  second_part.clear();
  TDbValue v;
  if (!ConvertFieldValue(v, row, false, field)) return false;
  std::string cell = core::TrimSpaces(v.Text);
  if (cell == "/") cell.clear();
  // Fixed before the number is decoded, so a date filled in further down does not alter it.
  const bool no_birth_date = ignore_birth_date || birth_date == core::TYPDATUM{};
  const std::string& name = required_[static_cast<std::size_t>(field)].Name;
  const auto line = [&](bool error, const std::string& shown, const std::string& message) {
    std::string text = std::string(error ? "Chyba" : "Varování") + ": {záznam č.: " + std::to_string(row + 1) +
                       (personal_number != 0 ? " osobního čísla: " + std::to_string(personal_number) : "") +
                       " } data položky - " + name + (shown.empty() ? "" : " [" + shown + "]") + "\n" + message;
    if (error) {
      AddError(text);
    } else {
      log_.AddLine(text, 6);
      WarningsFlag = true;
    }
  };
  // Builds only the part before the slash and answers true with a warning; the caller must be
  // ready for an empty second part.
  const auto prefix_from_birth_date = [&](const std::string& shown) {
    line(false, shown, "Není vyplněno - je prázdné: doplníme dle data narození část před lomítkem");
    core::MakeBirthNumberPrefix(woman ? 1 : 0, birth_date, first_part);
    return true;
  };
  if (cell.empty()) {
    // Without a date to build from, a blank cell is accepted unless the number is mandatory.
    if (no_birth_date) {
      if (!must_be_filled) return true;
      line(true, "", "Není vyplněno");
      return false;
    }
    return prefix_from_birth_date("");
  }
  const auto slash = cell.find('/');
  if (slash != std::string::npos && slash != 6) {
    line(true, cell, "Lomítko není na správném místě");
    return false;
  }
  // Six characters, the slash and four at most: anything longer would lose
  // its tail unseen in the two parts.
  if (cell.size() > (slash == std::string::npos ? 10u : 11u)) {
    line(true, cell, "Není rodným číslem");
    return false;
  }
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  const std::string first = cell.substr(0, 6);
  if (first.size() != 6 || !digits(first)) {
    line(true, cell, "1. část rodného čísla není správně");
    return false;
  }
  // The second part starts at 6 without a slash and at 7 with one: "123456/7890" and "1234567890"
  // both give "7890".
  const std::string second =
      core::TrimSpaces(cell.size() > (slash == std::string::npos ? 6u : 7u)
                           ? cell.substr(slash == std::string::npos ? 6 : 7, 4)
                           : std::string());
  // Logged as a warning, so ErrorsFlag is not raised, yet the answer is false and both parts stay
  // empty.
  if (second.empty()) {
    line(false, cell, "2. část rodného čísla není zadaná");
    return false;
  }
  if (!digits(second)) {
    line(true, cell, "2. část rodného čísla není správně");
    return false;
  }
  std::uint8_t female = 0;
  core::TYPDATUM decoded{};
  core::BirthNumberToDate(first, female, decoded);
  const std::string shown = cell + " ; " + (decoded == core::TYPDATUM{} ? "00.00.0000" : core::DateToDotText(decoded));
  if (decoded != core::TYPDATUM{}) {
    // A missing birth date is taken over from the number; one already given must agree with it.
    // With ignore_birth_date neither happens and birth_date is left alone.
    if (!ignore_birth_date) {
      if (birth_date == core::TYPDATUM{}) {
        birth_date = decoded;
      } else if (birth_date != decoded) {
        line(true, shown,
             "1. část rodného čísla nesouhlasí se zadaným datem narození [" + core::DateToDotText(birth_date) + "]");
        return false;
      }
    }
    first_part = first;
    second_part = second;
    return true;
  }
  // Reached when the first part is six digits but gives no date. The number is then handled like a
  // blank cell, with the difference that the messages show what was entered.
  if (no_birth_date) {
    if (!must_be_filled) return true;
    line(true, shown, "Není vyplněno");
    return false;
  }
  return prefix_from_birth_date(cell);
}

bool Type_Db_obj::CheckPeriodMonthYear(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled,
                                       std::int32_t personal_number, std::int32_t field) {
  return CheckPeriod(period, row, must_be_filled, personal_number, field, true);
}

bool Type_Db_obj::CheckPeriodYearMonth(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled,
                                       std::int32_t personal_number, std::int32_t field) {
  return CheckPeriod(period, row, must_be_filled, personal_number, field, false);
}

// Shows the protocol and saves it. Errors take precedence over warnings. False comes only from the
// user cancelling over a warning; with errors the answer is still true, so the caller has to look
// at the error flag itself.
bool FinishReadProtocol(core::TExtInfotext& protocol, bool errors, bool warnings, const std::string& protocol_file) {
  bool result = true;
  core::TProtocolWindowSettings settings;
  settings.caption = "Protokol případných varování a chyb";
  // An empty file name means that the protocol is not saved. An empty failure text makes an
  // unsuccessful save silent, as in the branch for errors.
  const auto save = [&](const std::string& failure) {
    if (protocol_file.empty()) return;
    const std::string rtf = core::LinesAsRtf(protocol.DisplayLines());
    if (!platform::write_file_atomically(protocol_file, std::vector<std::uint8_t>(rtf.begin(), rtf.end())) &&
        !failure.empty())
      core::InformOk("Chyba", failure + "\n" + protocol_file);
  };
  if (errors) {
    core::InformOk("Info",
                   "Vaše data nejsou ve správném formátu nebo obsahují chyby\n"
                   "v protokolu chyb klikněte na \"Zobraz pouze chybné\"");
    settings.show_error_filter = true;
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    save("");
  } else if (warnings) {
    core::InformOk("Info",
                   "Ve vašich datech nejsou chyby, ale věnujte prosím pozornost celému LOG-souboru\n"
                   "a jeho hlášením. V protokolu chyb klikněte na \"Zobraz pouze chybné (ve smyslu varování)\"");
    settings.show_error_filter = true;
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    // The question is asked only when a protocol file was named; without one, warnings let the
    // import go on.
    if (!protocol_file.empty() &&
        core::InformYesNo("Zrušit Akci?", "Chcete kvůli některému z varování zrušit Akci?", false) == core::mrYes) {
      result = false;
      // Added before the save, so that the stored protocol records the cancellation; the window
      // has been shown by then.
      protocol.AddLine("Uživatel zrušil import kvůli varovnému hlášení", 2);
    }
    save("Soubor Varování se nepodařilo uložit do předvoleného adresáře:");
  } else {
    core::InformOk("Info",
                   "Ve vašich datech nejsou chyby, LOG-soubor může obsahovat důležité údaje nebo seznam změn\"");
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
    save("Soubor LOG-seznam se nepodařilo uložit do předvoleného adresáře:");
  }
  return result;
}

// Shows the protocol at most once after a PrepareRead that got as far as starting one. Further
// calls answer true, even if the user cancelled the first time.
bool Type_Db_obj::FinishReadReport(const std::string& protocol_file) {
  if (!windows_) return true;
  const bool result = FinishReadProtocol(log_, ErrorsFlag, WarningsFlag, protocol_file);
  windows_ = false;
  return result;
}

// Any row or column outside the table gives an empty text, so callers need not check the bounds.
void Type_Db_obj::CellText(std::int32_t row, std::int32_t column, std::string& text) const {
  text.clear();
  if (row < 0 || row >= static_cast<std::int32_t>(table_.size())) return;
  const auto& cells = table_[static_cast<std::size_t>(row)];
  if (column >= 0 && column < static_cast<std::int32_t>(cells.size())) text = cells[static_cast<std::size_t>(column)];
}

}  // namespace pel::payrolldata
