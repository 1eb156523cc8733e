/*
 * Finds a code list by one of its look-up names and turns its rows into text. FindCodeList is the
 * centre: it looks through the built-in lists, then the long ones, whose rows come from the office
 * table or from CatalogueData. CodeListText and IsEldpCode go through it and then search the rows
 * one by one. The spans do not own their rows, so those from CatalogueData last until its data are
 * replaced or reset.
 */
#include "filings/jmhz/catalogue/CodeLists.h"

#include <algorithm>
#include <array>
#include <vector>

#include "records/builtin/registration_code_tables.h"

namespace pel::filings::jmhz {

namespace {

struct TBuiltInList {
  std::array<const char*, 4> names;  // unused places nullptr
  std::span<const TCisRow> rows;
};

#include "filings/jmhz/catalogue/CodeListTables.inc"

// The long lists: their names, their key in the shipped data and the count
// of rows the full published list has.
struct TLongList {
  std::array<const char*, 4> names;
  const char* key;
  int published_rows;
};

const TLongList kLongLists[] = {
#include "filings/jmhz/catalogue/LongCodeLists.inc"
};

bool HasName(const std::array<const char*, 4>& names, std::string_view name) {
  // The null test must come first: unused places are nullptr, from which no string_view may be
  // made.
  return std::any_of(names.begin(), names.end(),
                     [&](const char* n) { return n != nullptr && SameTextAsciiCase(n, name); });
}

// The districts are the suite's one table of social-security offices.
std::span<const TCisRow> DistrictRows() {
  // Built once, on the first request. The rows are views, so the texts of the office table must
  // live as long as the program uses them.
  static const std::vector<TCisRow> rows = [] {
    std::vector<TCisRow> r{{"0", "Nezadáno", "Nezadáno"}};
    for (const auto& [code, name] : records::SocialSecurityOffices()) r.push_back({code, name, name});
    return r;
  }();
  return rows;
}

}  // namespace

bool SameTextAsciiCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, which also keeps b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string_view TrimBlanksAndControls(std::string_view text) {
  // The cast matters: where char is signed, the bytes of UTF-8 letters such as "č" are negative
  // and would count as blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string UpperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    // Bytes outside a to z stay as they are, so multi-byte UTF-8 letters are not damaged, nor put
    // in capitals.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool FindCodeList(std::string_view name, std::span<const TCisRow>& rows) {
  // Cleared at the start, so an unknown name and a known list without rows both leave an empty
  // span; the return value tells them apart.
  rows = {};
  for (const TBuiltInList& list : kBuiltInLists) {
    if (HasName(list.names, name)) {
      rows = list.rows;
      return true;
    }
  }
  for (const TLongList& list : kLongLists) {
    if (!HasName(list.names, name)) continue;
    // The districts need no catalogue files. An entry with an empty key, or one whose key the data
    // lack, is a known list without rows.
    if (std::string_view(list.key) == "OKRESY") {
      rows = DistrictRows();
    } else if (*list.key != '\0') {
      const auto& lists = CatalogueData().LongLists;
      const auto it = lists.find(std::string_view(list.key));
      if (it != lists.end()) rows = it->second;
    }
    return true;
  }
  return false;
}

std::string FormatCisRow(const TCisRow& row, int format) {
  switch (format) {
    case kCisFormatName:
      return std::string(row.Name);
    case kCisFormatShortName:
      return std::string(row.ShortName);
    case kCisFormatCodeDotsName:
      // Trimming tidies up empty parts: an empty name with code "111" gives "111..." here and
      // "(111)" in the next format. The outer std::string copies the text while the temporary it
      // views still exists.
      return std::string(TrimBlanksAndControls(std::string(row.Code) + "..." + std::string(row.Name)));
    case kCisFormatNameCode:
      return std::string(TrimBlanksAndControls(std::string(row.Name) + " (" + std::string(row.Code) + ")"));
    default:
      return std::string(row.Code);
  }
}

bool CodeListText(std::string_view name, std::string_view code, int format, std::string& text) {
  text.clear();
  std::span<const TCisRow> rows;
  if (!FindCodeList(name, rows)) return false;
  for (const TCisRow& row : rows) {
    // The first matching row wins. The code is compared untrimmed, unlike in IsEldpCode, so " 111"
    // does not find "111".
    if (SameTextAsciiCase(row.Code, code)) {
      text = FormatCisRow(row, format);
      return true;
    }
  }
  return false;
}

bool IsEldpCode(std::string_view text) {
  std::span<const TCisRow> rows;
  if (!FindCodeList("CIS Kód ELDP", rows)) return false;
  // Both sides are trimmed and put in capitals, so " b " and "B" compare as equal.
  const std::string wanted = UpperAscii(TrimBlanksAndControls(text));
  return std::any_of(rows.begin(), rows.end(),
                     [&](const TCisRow& row) { return UpperAscii(TrimBlanksAndControls(row.Code)) == wanted; });
}

}  // namespace pel::filings::jmhz
