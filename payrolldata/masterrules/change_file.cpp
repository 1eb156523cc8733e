/*
 * Turns the bytes of a change file into rows for the value rules. The bytes are cut into lines,
 * each line is split at ";" and must give eight fields, and the fields are converted to UTF-8,
 * trimmed and read from left to right until one cannot be read. A wrong field count refuses the
 * whole file; an unreadable field marks only its own row and adds a line to the sink. The new
 * value is carried over unjudged, because its rule depends on the item.
 */
#include "payrolldata/masterrules/change_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;

// Column order of the file: the position here is also the index into the split fields and the
// value of "bad" in ReadMasterChangeFile, so the two tables and the reading code must change
// together.
constexpr const char* kFieldNames[kChangeFileFields] = {"OSOBNI_CIS", "ID_UDAJE", "OZN_UDAJE", "DAT_EDIT",
                                                        "CAS_EDIT",   "OBD_OD",   "NOV_HODN",  "PRIJ_JMEN"};

// What a row of the list says of a field the reader could not take; the
// item's number has no words of its own, its reader's line tells it.
constexpr const char* kUnreadableRowMessages[kChangeFileFields] = {
    "Osobní číslo bylo už ve vstupním souboru chybně {obsahovalo písmena apod.}",
    "Chybný formát položky ID_UDAJE",
    "Označení údaje bylo už ve vstupním souboru chybně",
    "Datum, kdy ke změně došlo bylo už ve vstupním souboru chybně",
    "Čas, kdy ke změně došlo byl už ve vstupním souboru chybně",
    "Období, od kterého má být změna platná bylo už ve vstupním souboru chybně",
    "Nová hodnota byla už ve vstupním souboru chybně",
    "Chybný formát položky PRIJ_JMEN"};

// Empty text counts as not digits, which makes a lone "-" fail in ReadWhole. The unsigned char
// parameter matters: isdigit is undefined for negative char values, which bytes above 127 can be.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A whole number of at most max_digits digits (an optional minus sign in
// front); no blanks, no exponent, nothing cut.
bool ReadWhole(std::string_view text, std::size_t max_digits, std::int64_t& out) {
  // The sign does not count towards max_digits. On failure out keeps its old value.
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (!AllDigits(digits) || digits.size() > max_digits) return false;
  std::int64_t v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  out = negative ? -v : v;
  return true;
}

// "DD.MM.RRRR" (day and month of one or two digits) or "RRRRMMDD"; empty:
// the empty date.
bool ReadDate(std::string_view text, TYPDATUM& out) {
  if (text.empty()) {
    out = core::EmptyDate();
    return true;
  }
  std::int64_t d = 0, m = 0, y = 0;
  // "20240315" gives 2024, 3, 15. "1.3.2024" is also eight characters long, but its dots send it
  // to the other branch.
  if (text.size() == 8 && AllDigits(text)) {
    (void)ReadWhole(text.substr(0, 4), 4, y);
    (void)ReadWhole(text.substr(4, 2), 2, m);
    (void)ReadWhole(text.substr(6, 2), 2, d);
  } else {
    // ReadWhole accepts fewer digits than its limit, so the year needs the separate length test:
    // "1.3.24" is refused, not read as the year 24.
    const std::size_t p1 = text.find('.');
    const std::size_t p2 = p1 == std::string_view::npos ? p1 : text.find('.', p1 + 1);
    if (p2 == std::string_view::npos || !ReadWhole(text.substr(0, p1), 2, d) ||
        !ReadWhole(text.substr(p1 + 1, p2 - p1 - 1), 2, m) || !ReadWhole(text.substr(p2 + 1), 4, y) ||
        text.size() - p2 - 1 != 4)
      return false;
  }
  return core::TryPackDate(static_cast<int>(d), static_cast<int>(m), static_cast<int>(y), false, out);
}

// "HH:MM:SS"; empty allowed.
bool ReadTime(std::string_view text) {
  if (text.empty()) return true;
  std::int64_t h = 0, m = 0, s = 0;
  // The length is tested first, so the fixed positions after it exist. "09:05:00" passes;
  // "9:05:00" and "24:00:00" do not.
  return text.size() == 8 && text[2] == ':' && text[5] == ':' && ReadWhole(text.substr(0, 2), 2, h) &&
         ReadWhole(text.substr(3, 2), 2, m) && ReadWhole(text.substr(6, 2), 2, s) && h < 24 && m < 60 && s < 60;
}

// "MM/RRRR".
bool ReadPeriod(std::string_view text, core::TYPOBDOBI& out) {
  std::int64_t m = 0, y = 0;
  // The month needs its leading zero: "03/2024" is read, "3/2024" fails the length test.
  if (text.size() != 7 || text[2] != '/' || !ReadWhole(text.substr(0, 2), 2, m) ||
      !ReadWhole(text.substr(3, 4), 4, y) || m < 1 || m > 12 || y < 1900)
    return false;
  out = core::MakePeriod(static_cast<int>(m), static_cast<int>(y));
  return true;
}

}  // namespace

ChangeFileContents ReadMasterChangeFile(std::string_view bytes) {
  ChangeFileContents result;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line break ends with the bytes; start then moves past the end and the
    // loop stops.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  // The line break after the last line does not make another line.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // An empty file and one made only of line breaks both end here. Blank lines between records stay
  // in the list and face the field count like the others.
  if (lines.empty()) {
    result.message = "Soubor změn neobsahuje žádný záznam";
    return result;
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> raw = core::SplitFields(lines[n], ';');
    // Splitting before the conversion works because Windows-1250 has one byte per character, so a
    // ";" byte is a separator and not part of a letter.
    if (static_cast<int>(raw.size()) != kChangeFileFields) {
      result.rows.clear();
      result.message = "Soubor změn: řádek " + std::to_string(n + 1) + " má " + std::to_string(raw.size()) +
                       " položek, očekává se " + std::to_string(kChangeFileFields);
      return result;
    }
    std::vector<std::string> f;
    f.reserve(raw.size());
    for (const std::string& r : raw) f.push_back(core::TrimSpaces(core::ToUtf8(kCp1250, r)));

    TWVetaImportZmen row;
    // Index of the first unreadable field, -1 while there is none. Later fields are then not read
    // and keep their defaults, so a row gets one finding at most.
    int bad = -1;
    std::int64_t number = 0, item = 0;
    if (ReadWhole(f[0], 6, number))
      row.personal_number = static_cast<std::int32_t>(number);
    else
      bad = 0;
    // Five digits can exceed 16 bits: without the range test 70000 would be stored as item 4464.
    if (bad < 0) {
      if (ReadWhole(f[1], 5, item) && item >= 0 && item <= 65535)
        row.item_id = static_cast<std::uint16_t>(item);
      else
        bad = 1;
    }
    // The limit counts UTF-8 bytes, so an accented letter takes two of the five.
    if (bad < 0) {
      if (f[2].size() <= 5)
        row.label = f[2];
      else
        bad = 2;
    }
    if (bad < 0 && !ReadDate(f[3], row.changed_on)) bad = 3;
    if (bad < 0) {
      if (ReadTime(f[4]))
        row.changed_at = f[4];
      else
        bad = 4;
    }
    if (bad < 0 && !ReadPeriod(f[5], row.valid_from)) bad = 5;
    row.new_value = f[6];
    if (bad >= 0) {
      const std::string field = kFieldNames[bad];
      result.sink.Error("Chyba: {záznam č.: " + std::to_string(n + 1) + " pro osobní číslo: " + f[0] +
                        " } data položky - " + field + " nelze přečíst [" + f[static_cast<std::size_t>(bad)] + "]");
      row.Raise(kSeverityError, kUnreadableRowMessages[bad]);
    }
    // Error rows are kept too, so rows[i] stays line i + 1.
    result.rows.push_back(std::move(row));
  }
  result.ok = true;
  return result;
}

ChangeFileContents ReadMasterChangeFileAt(const std::string& path) {
  // Binary mode hands over the bytes as they are; the "\r" before a line break is removed by the
  // line loop.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ChangeFileContents refused;
    refused.message = "Soubor změn nelze otevřít: " + path;
    return refused;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    ChangeFileContents refused;
    refused.message = "Soubor změn nelze přečíst: " + path;
    return refused;
  }
  return ReadMasterChangeFile(bytes);
}

bool IsMasterChangeFileName(std::string_view name) {
  return core::MatchesFileMask("MZ_ZMEN_??_????_????????_??????.txt", name);
}

}  // namespace pel::payrolldata
