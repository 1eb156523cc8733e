#include "tableview/engine/GridSort.h"

#include <algorithm>
#include <numeric>

#include "core/files/base64.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

// Groups of characters (both cases) and the key character they share.
struct KeyGroup {
  std::u32string_view chars;
  char32_t key;
};

constexpr KeyGroup kGroups[] = {
    {U"0", U'Ž'}, {U"1", U'Z'}, {U"2", U'Ý'}, {U"3", U'Y'}, {U"4", U'X'}, {U"5", U'W'},
    {U"6", U'V'}, {U"7", U'Ú'}, {U"8", U'U'}, {U"9", U'Ť'},
    {U"Aa", U'T'}, {U"Bb", U'Š'}, {U"Cc", U'S'}, {U"Dd", U'R'}, {U"Ee", U'P'}, {U"Ff", U'Ň'},
    {U"Gg", U'N'}, {U"Hh", U'M'}, {U"Ii", U'L'}, {U"Jj", U'K'}, {U"Kk", U'J'}, {U"Ll", U'I'},
    {U"Mm", U'H'}, {U"Nn", U'G'}, {U"Oo", U'Ě'}, {U"Pp", U'E'}, {U"Qq", U'Ď'}, {U"Rr", U'D'},
    {U"Ss", U'C'}, {U"Tt", U'A'}, {U"Uu", U'8'}, {U"Vv", U'6'}, {U"Ww", U'5'}, {U"Xx", U'4'},
    {U"Yy", U'3'}, {U"Zz", U'1'},
    {U"ŠŚŞßšśş", U'B'}, {U"Ť™Ţťţ", U'9'}, {U"ŽŹŻžźż", U'0'}, {U"ŁĽĹłľĺ", U'I'},
    {U"ĄÁÂĂÄąáâăä", U'T'}, {U"ŔŘŕř", U'Č'}, {U"ĆÇČćçč", U'Ř'}, {U"ÉĘËĚéęëě", U'O'},
    {U"ÍÎíî", U'L'}, {U"ĎĐďđ", U'Q'}, {U"ŃŇńň", U'F'}, {U"ÓÔŐÖóôőö", U'Ě'},
    {U"ŮÚŰÜůúűü", U'7'}, {U"Ýý", U'2'},
};

char32_t DescendingChar(char32_t c) {
  // Control characters have no place in the table and are kept.
  if (c < 32) return c;
  for (const KeyGroup& g : kGroups)
    if (g.chars.find(c) != std::u32string_view::npos) return g.key;
  return U'*';
}

std::string Trimmed(std::string_view text) { return pel::core::TrimSpaces(text); }

std::string_view KeyTextTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool KeyTextIsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AppendKeyAsciiUpper(std::string& key, std::string_view text) {
  for (char c : text) key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendKeyAscii(std::string& key, std::string_view text, bool upper) {
  if (upper) AppendKeyAsciiUpper(key, text);
  else key.append(text);
}

// Appends the key piece of one cell, the bytes of PadSortText(text, column,
// fill), upper-cased when asked (as utf8_upper would). Most cells of a row
// are plain ASCII, where characters are bytes and upper case is a byte's:
// those are cut, padded and upper-cased in place, without a string of their
// own.
void AppendKeyPiece(std::string& key, std::string_view text, const TSortColumnInfo& column, char fill, bool upper) {
  std::string_view t = KeyTextTrimmed(text);
  if (!KeyTextIsAscii(t)) {
    key += upper ? pel::core::utf8_upper(PadSortText(t, column, fill)) : PadSortText(t, column, fill);
    return;
  }
  if (column.max_length < 0) {
    AppendKeyAscii(key, t, upper);
    return;
  }
  const auto width = static_cast<std::size_t>(column.max_length);
  if (t.size() > width) t = t.substr(0, width);
  const std::size_t pad = width - t.size();
  if (!column.text_kind) key.append(pad, fill);
  AppendKeyAscii(key, t, upper);
  if (column.text_kind) key.append(pad, ' ');
}

// Upper-cased identifier and direction letter of a sort item.
std::string ItemId(std::string_view item) {
  return pel::core::utf8_upper(item.substr(0, item.empty() ? 0 : item.size() - 1));
}

int ColumnOf(const std::vector<TSortColumnInfo>& columns, std::string_view id) {
  for (std::size_t j = 0; j < columns.size(); ++j)
    if (pel::core::utf8_upper(columns[j].id) == id) return static_cast<int>(j);
  return -1;
}

// Items joined as a comma-delimited list; items holding blanks, commas or
// quotes are quoted with inner quotes doubled.
std::string JoinDelimited(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    const std::string& s = items[i];
    if (s.empty() || s.find_first_of(" ,\"") != std::string::npos) {
      out += '"';
      for (char c : s) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    } else {
      out += s;
    }
  }
  return out;
}

// The reverse: separators are commas and unquoted blanks or control bytes.
std::vector<std::string> SplitDelimited(std::string_view text) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  };
  skip_blanks();
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ')
        item += text[i++];
    }
    items.push_back(std::move(item));
    skip_blanks();
    if (i < text.size() && text[i] == ',') {
      ++i;
      skip_blanks();
    }
  }
  return items;
}

std::vector<int> OrderByKeys(std::vector<std::string>& keys, bool ascending) {
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // The collator compares two rows' texts directly: it stops at their first
  // difference, mostly within the first column, where a full collation key
  // of every row weighs all of its columns at every level first. Its order
  // is the order of those keys.
  const auto& collator = pel::core::SharedCzechCollator();
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return collator.compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]) < 0;
  });
  if (!ascending) std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

std::string DescendingTextKey(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) pel::core::utf8_append(out, DescendingChar(pel::core::utf8_next(text, i)));
  return out;
}

std::string DescendingNumberKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Number texts are plain ASCII; a byte past 105 would map outside it.
    out += c <= 105 ? static_cast<char>(105 - c) : '*';
  }
  return out;
}

std::string PadSortText(std::string_view text, const TSortColumnInfo& column, char fill) {
  std::string s = Trimmed(text);
  if (column.max_length < 0) return s;
  const auto width = static_cast<std::size_t>(column.max_length);
  const std::size_t len = pel::core::utf8_length(s);
  if (len > width) return pel::core::utf8_substr(s, 0, width);
  const std::string pad(width - len, column.text_kind ? ' ' : fill);
  return column.text_kind ? s + pad : pad + s;
}

std::vector<std::string> NastavSortPol(std::string_view stored,
                                       const std::vector<TSortColumnInfo>& columns) {
  std::vector<std::string> ids;
  ids.reserve(columns.size());
  for (const auto& c : columns) ids.push_back(pel::core::utf8_upper(c.id));
  std::vector<std::string> items;
  const std::string decoded = pel::core::Base64Decode(stored.empty() ? "A===" : stored);
  for (const std::string& item : SplitDelimited(decoded)) {
    if (item.size() < 2) continue;
    const auto it = std::find(ids.begin(), ids.end(), ItemId(item));
    if (it == ids.end()) continue;
    items.push_back(*it + item.back());
    ids.erase(it);
  }
  for (const auto& id : ids) items.push_back(id + "V");
  return items;
}

std::string PredejSortPol(const std::vector<std::string>& items) {
  if (items.empty()) return {};
  return pel::core::Base64Encode(JoinDelimited(items));
}

std::vector<int> SortByColumn(int rows, const std::vector<TSortColumnInfo>& columns,
                              const SortCellText& cell, int sort_col, bool ascending) {
  const int cols = static_cast<int>(columns.size());
  std::vector<std::string> keys(static_cast<std::size_t>(std::max(rows, 0)));
  // The collator is case-sensitive; this sort is not. Czech upper case
  // knows no context, so each cell is upper-cased on its own: the cells of
  // plain ASCII, most of a row, never go through ICU.
  std::size_t last_size = 0;
  for (int r = 0; r < rows; ++r) {
    std::string key;
    key.reserve(last_size);
    AppendKeyPiece(key, cell(r, sort_col), columns[static_cast<std::size_t>(sort_col)], ' ', true);
    for (int j = 0; j < cols; ++j)
      if (j != sort_col) AppendKeyPiece(key, cell(r, j), columns[static_cast<std::size_t>(j)], ' ', true);
    last_size = key.size();
    keys[static_cast<std::size_t>(r)] = std::move(key);
  }
  return OrderByKeys(keys, ascending);
}

std::vector<int> SortByItems(int rows, const std::vector<TSortColumnInfo>& columns,
                             const SortCellText& cell, const std::vector<std::string>& items,
                             bool ascending) {
  struct Resolved {
    int col;
    bool descending;
  };
  std::vector<Resolved> resolved;
  for (const auto& item : items) {
    if (resolved.size() >= columns.size()) break;
    const int col = ColumnOf(columns, ItemId(item));
    if (col >= 0) resolved.push_back({col, !item.empty() && item.back() == 'S'});
  }
  std::vector<std::string> keys(static_cast<std::size_t>(std::max(rows, 0)));
  std::size_t last_size = 0;
  for (int r = 0; r < rows; ++r) {
    std::string key;
    key.reserve(last_size);
    for (const Resolved& it : resolved) {
      const TSortColumnInfo& column = columns[static_cast<std::size_t>(it.col)];
      if (!it.descending) {
        AppendKeyPiece(key, cell(r, it.col), column, '0', false);
        continue;
      }
      std::string text = Trimmed(cell(r, it.col));
      text = column.text_kind ? DescendingTextKey(text) : DescendingNumberKey(text);
      key += PadSortText(text, column, '9');
    }
    last_size = key.size();
    keys[static_cast<std::size_t>(r)] = std::move(key);
  }
  return OrderByKeys(keys, ascending);
}

}  // namespace pel::tableview
