#pragma once
// The extra columns a user adds to a list screen's table: the master-data
// items offered by group, the chosen items in their order, and their section
// of "PolTabulky.dat", which the list screens read back (ReadSavedSearch).

#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/ini/ini_file.h"
#include "tableview/engine/ViewColumn.h"

namespace pel::tableview {

// Groups of the item list in order; the last lists every master-data item.
[[nodiscard]] const std::vector<std::string>& TableItemGroups();
// The master-data items of a group, cancelled and reserve items left out.
// A definition file that cannot be read gives none.
[[nodiscard]] std::vector<TSerchPolozkaObj> TableItemsOfGroup(int group_index, const TViewNameSources& names = {});
// The fixed-width text of an entry of the item list (number from 1).
[[nodiscard]] std::string TableItemLineText(int number, const TSerchPolozkaObj& item);
// The next entry after `from` holding the text (trimmed, any case, without
// diacritics), wrapping to the top once; -1 when none.
[[nodiscard]] int SearchTableItems(const std::vector<TSerchPolozkaObj>& items, std::string_view text, int from);
// Which entries hold the search text (compared as SearchTableItems does),
// for the list to draw them apart; none while the text is blank.
[[nodiscard]] std::vector<bool> TableItemsContaining(const std::vector<TSerchPolozkaObj>& items, std::string_view text);

// Whether a table name can stand as its section of the file: brackets or
// line breaks would end the section header early and let the name write
// into, or read from, another table's section.
[[nodiscard]] bool IsTableSectionName(std::string_view table);
// The row numbers of a table's section worth reading: 1 to one less than
// this. "VybCount" as stored, but never past the highest row that names an
// item, so a damaged count cannot make a reader walk billions of rows.
[[nodiscard]] long SavedItemRowLimit(const core::IniFile& ini, std::string_view section);

// An item the definitions do not hold (kind 1), made on the master item
// "104a": key and short name the alias, "X" + alias as its alias.
[[nodiscard]] TSerchPolozkaObj ExternalTableItem(std::string_view alias, std::string_view name, int width,
                                                 bool numeric, int file, const TViewNameSources& names = {});

// One chosen item, the name the table shows for it, and whether the user
// marked the row (Shift with the arrows or a click).
struct TTableItemRow {
  TSerchPolozkaObj item;
  std::string sesName;
  bool marked = false;
};

class TTableItemChoice {
 public:
  [[nodiscard]] const std::vector<TTableItemRow>& Rows() const { return rows_; }
  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] TTableItemRow& Row(int i) { return rows_.at(static_cast<std::size_t>(i)); }

  // A new copy of the item below row `after` (-1: on top); its index.
  int Add(const TSerchPolozkaObj& item, int after);
  void Remove(int row);
  void ToggleMark(int row);
  // Removes every marked row, from the last up; how many went.
  int RemoveMarked();
  // Moves a row by `delta` places; false when it would leave the list.
  bool Move(int row, int delta);

  // The table's section of the file; rows that name no item the definitions
  // hold, or of an unknown kind, are left out. A missing file or section
  // gives no rows.
  void Read(const std::string& path, std::string_view table);
  // Writes the table's section (erased when there are no rows) and
  // `*default*`, keeping the other sections. False when the file cannot be
  // read intact or written, or the name cannot be a section; the file then
  // keeps its old contents. Other programs' saves of the file wait for it
  // (or this one for theirs), so no save drops another table's section.
  [[nodiscard]] bool Save(const std::string& path, std::string_view table, const std::string& user_id,
                          core::TDateTime now) const;

 private:
  void WriteSection(core::IniFile& ini, const std::string& sec, const std::string& user_id) const;
  std::vector<TTableItemRow> rows_;
};

}  // namespace pel::tableview
