/*
 * Keeps a table of decisions in a semicolon-separated file with one header line. Load turns the
 * bytes into rows_ and gathers notes on values that do not fit their column, yet keeps those
 * values as read. Save writes rows_ back after copying the old file to a rotating set of backups,
 * and does so only while changed_ is set. Values stay in the bytes of the file, which the notes
 * convert from Windows-1250. DayNumber and DayNumberText turn dates into a count of days from 30
 * December 1899 and back.
 */
#include "clients/registered/RegisteredTable.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/files/shared_file.h"

namespace pel::clients::registered {
namespace {

// The order must match the Column values: names, widths and fields are all reached by position,
// and the header of a file read in is not compared with these names.
constexpr const char* kNames[kColumnCount] = {
    "CISLOROZHODNUTI", "POJJMENO", "POJPRIJMENI", "POJDATUMNAR", "POJRC",  "DRUHDAVKY", "ISREG",    "OSCIS",
    "ZAMPRIJMENI",     "ZAMJMENO", "AGE",         "DATUMZRUSENI", "RADEK", "STAV",      "REZS1",    "REZS2",
    "REZS3",           "REZI1",    "REZI2",       "REZI3",        "REZDATE1", "REZDATE2", "REZDATE3"};

// 0 for a column that holds no text.
constexpr std::size_t kWidths[kColumnCount] = {18, 80, 80, 0, 12, 18, 80, 0, 80, 80, 0, 0,
                                               0,  30, 80, 80, 80, 0, 0, 0, 0, 0, 0};

enum class Kind { Text, Number, Date, DateTime };
// A column not listed here counts as text, and text is never reported as unreadable.
Kind KindOf(Column c) {
  switch (c) {
    case kPojDatumNar: return Kind::Date;
    case kOsCis: case kRadek: case kRezI1: case kRezI2: case kRezI3: return Kind::Number;
    case kAge: case kDatumZruseni: case kRezDate1: case kRezDate2: case kRezDate3: return Kind::DateTime;
    default: return Kind::Text;
  }
}

// Columns the table keeps but never writes.
bool Unwritten(Column c) { return c == kRadek || (c >= kRezS1 && c <= kRezDate3); }

// Days from 1 January 1970, negative before it. The year is taken to begin in March, so the leap
// day falls at its end and the month lengths follow one formula. For 30 December 1899: era 4, yoe
// 299, doy 304, doe 109511, which gives -25569.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}
// 30 December 1899 counted from 1 January 1970.
const long kDayZero = DaysFromCivil(1899, 12, 30);

// Accepts "2024-05-10" and, when with_time is set, "2024-05-10 08:30:00". Lengths are exact, so
// "2024-5-10" is refused. The outputs may be partly filled when it returns false.
bool ReadDate(std::string_view text, int& y, int& m, int& d, int& hh, int& nn, int& ss, bool with_time) {
  hh = nn = ss = 0;
  char tail = 0;
  const std::string s(text);
  int got = std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail);
  if (got < 3 || m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return false;
  if (s.size() == 10) return true;
  if (!with_time || s.size() != 19 || tail != ' ') return false;
  if (std::sscanf(s.c_str() + 11, "%2d:%2d:%2d", &hh, &nn, &ss) != 3) return false;
  return hh < 24 && nn < 60 && ss < 60;
}

bool Readable(Column c, const std::string& v) {
  // An empty field means no value and is fine in every column, numbers and dates included.
  if (v.empty()) return true;
  int y, m, d, hh, nn, ss;
  switch (KindOf(c)) {
    case Kind::Text: return true;
    case Kind::Number: {
      std::size_t i = v[0] == '-' ? 1 : 0;
      if (i == v.size()) return false;
      for (; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
      // At most 11 characters, the minus sign included.
      return v.size() <= 11;
    }
    case Kind::Date: return ReadDate(v, y, m, d, hh, nn, ss, false);
    case Kind::DateTime: return ReadDate(v, y, m, d, hh, nn, ss, true);
  }
  return true;
}

bool NeedsQuotes(const std::string& v) { return v.find_first_of(";\"\r\n") != std::string::npos; }

// Doubles inner quotes and wraps the value: a"b becomes "a""b", which the reader turns back into
// a"b.
std::string Quoted(const std::string& v) {
  if (!NeedsQuotes(v)) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string LineNote(std::size_t line, const std::string& what) {
  return "Soubor " + std::string(kTableFileName) + ", řádek " + std::to_string(line) + ": " + what;
}

}  // namespace


// Cuts by bytes and without notice. Reading a file does not pass through here, so longer values
// from the file are kept whole.
void RegisteredRow::Set(Column column, std::string_view text) {
  std::string value(text);
  if (kWidths[column] != 0 && value.size() > kWidths[column]) value.resize(kWidths[column]);
  values[column] = std::move(value);
}

// Never fails: a damaged row is kept with its notes, so one bad line does not cost the others.
TableRead ReadRegisteredTable(std::string_view bytes) {
  TableRead read;
  std::size_t pos = 0;
  std::size_t line = 1;
  // The header is skipped without being looked at.
  while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
  if (pos < bytes.size()) ++pos;
  while (pos < bytes.size()) {
    ++line;
    const std::size_t first_line = line;
    std::vector<std::string> fields(1);
    bool unterminated = false;
    bool stray = false;
    bool field_start = true;
    while (pos < bytes.size()) {
      const char c = bytes[pos];
      // Quotes have a meaning only at the start of a field; later ones are kept as text and noted
      // as stray.
      if (field_start && c == '"') {
        ++pos;
        field_start = false;
        bool closed = false;
        while (pos < bytes.size()) {
          if (bytes[pos] == '"') {
            if (pos + 1 < bytes.size() && bytes[pos + 1] == '"') {
              fields.back() += '"';
              pos += 2;
              continue;
            }
            ++pos;
            closed = true;
            break;
          }
          // Counted inside quotes too, or later notes would name lines too low.
          if (bytes[pos] == '\n') ++line;
          fields.back() += bytes[pos++];
        }
        if (!closed) unterminated = true;
        continue;
      }
      field_start = false;
      if (c == ';') {
        fields.emplace_back();
        field_start = true;
        ++pos;
      } else if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
        pos += 2;
        break;
      } else if (c == '\n') {
        ++pos;
        break;
      } else {
        if (c == '"') stray = true;
        fields.back() += c;
        ++pos;
      }
    }
    if (fields.size() == 1 && fields[0].empty() && !unterminated) continue;  // an empty line
    RegisteredRow row;
    std::vector<std::string> notes;
    if (unterminated) notes.push_back("hodnota v uvozovkách není ukončena (soubor je nejspíš useknutý)");
    if (stray) notes.push_back("uvozovky uprostřed hodnoty");
    if (fields.size() > kColumnCount)
      notes.push_back("řádek má " + std::to_string(fields.size()) + " hodnot místo " +
                      std::to_string(static_cast<int>(kColumnCount)));
    // Surplus fields are dropped, with a note; a row that is too short leaves its remaining
    // columns empty without one.
    for (std::size_t i = 0; i < fields.size() && i < kColumnCount; ++i) {
      const Column c = static_cast<Column>(i);
      if (!Readable(c, fields[i])) notes.push_back("hodnotu \"" + core::ToUtf8(core::CodeTable::Windows1250, fields[i]) + "\" sloupce " + kNames[i] + " nelze přečíst");
      row.values[i] = std::move(fields[i]);
    }
    for (const std::string& note : notes) read.problems.push_back(LineNote(first_line, note));
    read.rows.push_back(std::move(row));
  }
  return read;
}

std::string WriteRegisteredTable(const std::vector<RegisteredRow>& rows) {
  std::string out;
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (i != 0) out += ';';
    out += kNames[i];
  }
  out += "\r\n";
  for (const RegisteredRow& row : rows) {
    for (std::size_t i = 0; i < kColumnCount; ++i) {
      if (i != 0) out += ';';
      // Unwritten columns still get their separators, so the later ones keep their positions.
      if (!Unwritten(static_cast<Column>(i))) out += Quoted(row.values[i]);
    }
    out += "\r\n";
  }
  return out;
}

// Gives 0 for text it cannot read, which is also the number of 30 December 1899. "1900-01-01
// 12:00:00" gives 2.5.
double DayNumber(std::string_view text) {
  int y, m, d, hh, nn, ss;
  if (!ReadDate(core::TrimSpaces(text), y, m, d, hh, nn, ss, true)) return 0;
  return static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kDayZero) +
         (hh * 3600 + nn * 60 + ss) / 86400.0;
}

std::string DayNumberText(double days) {
  // Rounding to whole seconds first keeps a fraction just below a second from showing the second
  // before.
  long long seconds = std::llround(days * 86400.0);
  long long day = seconds / 86400;
  long long rest = seconds % 86400;
  // Before day zero the remainder is negative: -0.25 becomes day -1 with 64800 seconds, 1899-12-29
  // 18:00:00.
  if (rest < 0) {
    rest += 86400;
    --day;
  }
  // Civil date of a day count (days since 1970-01-01).
  long z = static_cast<long>(day) + kDayZero + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y0 = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long y = y0 + (m <= 2);
  char out[96];
  std::snprintf(out, sizeof out, "%04ld-%02u-%02u %02lld:%02lld:%02lld", y, m, d, rest / 3600, rest / 60 % 60,
                rest % 60);
  return out;
}

// A missing file is an empty table, not an error. The old rows are dropped first, so a failed read
// leaves none of them behind.
bool RegisteredTable::Load(std::string* error) {
  rows_.clear();
  problems_.clear();
  changed_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return true;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    if (error) *error = "Soubor " + path_ + " nelze přečíst.";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TableRead read = ReadRegisteredTable(bytes);
  rows_ = std::move(read.rows);
  problems_ = std::move(read.problems);
  return true;
}

// The backup comes first, and if it fails the table is left untouched with changed_ still set, so
// the save can be repeated.
bool RegisteredTable::Save(std::string* error) {
  if (!changed_) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path table(path_);
  if (fs::exists(table, ec)) {
    const fs::path backup = table.parent_path() / "Backup";
    fs::create_directories(backup, ec);
    auto copy_name = [&](int n) { return backup / (table.filename().string() + "." + std::to_string(n) + ".bak"); };
    int n = 0;
    while (n < 10 && fs::exists(copy_name(n), ec)) ++n;
    if (n == 10) n = 1;
    // Removes the copy after the one about to be written, which leaves a gap for the next save to
    // find. With 0 to 8 present, n is 9 and copy 0 goes, so the next save writes 0.
    fs::remove(copy_name((n + 1) % 10), ec);
    std::ifstream in(table, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      if (error) *error = "Soubor " + path_ + " nelze přečíst.";
      return false;
    }
    if (!platform::write_file_atomically(copy_name(n).string(), std::vector<std::uint8_t>(old.begin(), old.end()),
                                         error))
      return false;
  }
  const std::string text = WriteRegisteredTable(rows_);
  if (!platform::write_file_atomically(path_, std::vector<std::uint8_t>(text.begin(), text.end()), error)) return false;
  changed_ = false;
  return true;
}

// Only the stored number is trimmed, so the caller must pass one without blanks. Of duplicates the
// first row wins; -1 means none.
int RegisteredTable::Find(std::string_view decision_number) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (core::TrimSpaces(rows_[i][kCisloRozhodnuti]) == decision_number) return static_cast<int>(i);
  return -1;
}

}  // namespace pel::clients::registered
