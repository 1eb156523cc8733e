#pragma once
// Row marks of the grid edit form without its window: the row key column
// that makes bookmarks and check marks outlive the form, the key lists, the
// clipboard text of marked cells, the text width rule, the sum row of a
// printed table and the read-mark index file shared by the users of a
// company year.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::tableview {

// Column identifiers and captions as the key rules see them (1-based data
// columns; column 0 is the row numbers).
struct TKeyColumnSource {
  int col_count = 0;
  std::function<std::string(int col)> ident;
  std::function<std::string(int col)> caption;
};
struct TKeyColumn {
  int col = -1;
  std::string kind;  // "OC" or "ID"
};
// The column of one key kind: "OC" the personal number ("Y1a", else a
// caption holding "Os.Číslo", else "Oscis"); any other kind the employee ID
// ("Y1e", else "Id Zam.", else "Id_Zam"); captions case-insensitively.
[[nodiscard]] TKeyColumn FindKeyColumnOfKind(const TKeyColumnSource& src, const std::string& kind);
// Personal number first, or the employee ID first when prefer_id is set.
[[nodiscard]] TKeyColumn FindRowKeyColumn(const TKeyColumnSource& src, bool prefer_id);

// A key list of the form: absent until first used; the kind of key it holds.
struct TKeyList {
  std::optional<std::vector<std::string>> items;
  std::string kind;
  [[nodiscard]] bool Contains(const std::string& key) const;
  void Add(const std::string& key);
  void Remove(const std::string& key);
  // Empty but present, so that the next save writes an empty value.
  void Clear() { items.emplace(); }
};

// The width rule of copy and right-padded alignment: with N = max_length - 1
// the text is padded with blanks or cut to N characters; 1 gives an empty
// text, 0 or -1 leaves the text as it is.
[[nodiscard]] std::string FitCellWidth(std::string_view text, int max_length);

// The cells of a grid as the copy sees them.
struct TCopySource {
  int col_count = 0;
  int row_count = 0;
  std::function<bool(int col, int row)> marked;
  std::function<std::string(int col, int row)> text;
  std::function<int(int col)> max_length;  // of the column's cell in row 1
};
// The marked cells row by row, each brought to its width and followed by a
// blank; each row ends with CR LF (also when its last column is not
// marked). Nothing (nullopt) when no cell is marked.
[[nodiscard]] std::optional<std::string> CopyMarkedCells(const TCopySource& src);

// The sum of a printed column: "Nelze sečíst" when a text is not a number;
// blanks count as 0.
[[nodiscard]] std::string SumColumnText(const std::vector<std::string>& texts);
// A number in the general format: up to 15 significant digits, the locale
// decimal separator, no thousands separators, no trailing zeros.
[[nodiscard]] std::string FormatGeneralNumber(long double v);

// The read-mark index: one entry per line ("name" or "name=value"),
// Windows-1250, CR LF, sorted case-insensitively without duplicates.
class TReadMarkIndex {
 public:
  std::string FIndexFileName;
  int FReadMarkColumn = -1;
  int FReadKeyColumn = -1;
  bool FUnreadByDefault = false;  // true: an entry means read

  // (Re)loads the file (name empty: the stored name); a missing file is an
  // empty list; marks set here and not yet saved stay set; false when
  // unreadable or without columns.
  bool NactiIndexFile(const std::string& name = {});
  // Writes the marks set here when there are any: into the file as it is
  // now, under its update lock (platform/files/update_lock.h), so that the
  // marks another user or the notice import saved meanwhile stay; false
  // otherwise or on failure (the marks are kept for a later try). Under
  // another name the list is written as it is.
  bool UlozIndexFile(const std::string& name = {});
  // True when a loaded file was changed on disk since (by another user).
  [[nodiscard]] bool ChangedOnDisk() const;

  [[nodiscard]] bool JePolozkaNePrectena(const std::string& entry);
  [[nodiscard]] bool JePolozkaNePrectenaValue(const std::string& value);
  // The entry of a row: name, or name "=" value with a key column.
  [[nodiscard]] std::string EntryOf(const std::string& name, const std::string& value) const;
  // Records an entry read or unread; true when the list changed.
  bool SetEntryRead(const std::string& entry, bool read);

  [[nodiscard]] const std::vector<std::string>& Entries() const { return list_; }
  [[nodiscard]] bool Changed() const { return changed_; }

 private:
  [[nodiscard]] bool answer(bool found) const { return FUnreadByDefault ? !found : found; }
  void ensureLoaded();
  [[nodiscard]] int find(const std::string& entry) const;
  // Puts the marks set here (not yet saved) into list_.
  void applyEdits();

  std::vector<std::string> list_;
  // The marks set here since the last save, in order: the entry, and
  // whether it is to be in the list.
  std::vector<std::pair<std::string, bool>> edits_;
  bool loaded_ = false;
  bool changed_ = false;
  std::int64_t stamp_ = 0;
  std::int64_t size_ = -1;
};

// Index of the first entry with "=" whose value part equals value
// (case-insensitive); -1 when none.
[[nodiscard]] int IndexOfValuePart(const std::vector<std::string>& list, const std::string& value);

}  // namespace pel::tableview
