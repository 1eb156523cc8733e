#pragma once
// What the column-choice frames of the bulk-edit tables decide without a
// window: the item groups and the items each lists from the data-field
// definitions, which items the table may edit, the line each item shows,
// the period entries, the search through the lines, and the numbers of the
// master-data item keys.

#include <optional>
#include <string>
#include <vector>

namespace pel::records {
class Type_DFDFiles_Cntnr;
}

namespace pel::tableview {

// One item a frame lists: the definition file, key, name, short export
// name and whether the table may edit it.
struct TColumnChoiceItem {
  int file = 0;
  std::string key;
  std::string name;
  std::string short_name;
  bool editable = false;
};

// The number of a master-data item key ("PE_" in front is dropped), or -1;
// the comparison is exact. The number is the key's place in the table,
// except "PE018", which answers 94.
[[nodiscard]] int MasterItemNumber(std::string key);
[[nodiscard]] int MasterKeyCount();
// The key at a number of that table (1 upwards); empty outside it.
[[nodiscard]] std::string MasterItemKeyAt(int number);

// The ten wage-item keys the wage-item table may edit, sorted.
void LoadEditableKeys(std::vector<std::string>& list);
// The master-data item keys of MasterItemNumber's table, sorted.
void LoadEditableMasterKeys(std::vector<std::string>& list);

// "   *Editační*" for an editable item, else nothing.
[[nodiscard]] std::string EditableMark(bool editable);
// The line number padded to 5, the key to 6, the name to 31, the short
// name to 10, then the editable mark; a longer text is never cut.
[[nodiscard]] std::string ColumnChoiceLine(int line_number, const TColumnChoiceItem& item);

// The group lists of the two frames.
[[nodiscard]] const std::vector<std::string>& WageItemGroups();
[[nodiscard]] const std::vector<std::string>& MasterItemGroups();

// The items of a wage-item group (definition file 2): the first and the
// last group list the whole file (the first only the editable items), the
// others the items of group byte 1..6. Keys beginning with "x" and names
// with "ZRUŠ" or "REZERVA" are left out. A failure while the whole file is
// listed keeps the items listed so far and is shown as "1".
[[nodiscard]] std::vector<TColumnChoiceItem> ListWageItems(records::Type_DFDFiles_Cntnr& dfd, int group,
                                                           const std::vector<std::string>& editable_keys);
// The same for the 15 master-data groups over files 1, 34 and 69; a failure
// in one of the three files is shown as its place (0, 1, 2) and the next
// file is listed.
[[nodiscard]] std::vector<TColumnChoiceItem> ListMasterItems(records::Type_DFDFiles_Cntnr& dfd, int group,
                                                             const std::vector<std::string>& editable_keys);

// "01/2026" .. for the months before the processing month.
[[nodiscard]] std::vector<std::string> PeriodList(int month, int year);
// The month of a period entry: its first two characters, 1 when they are
// not a number.
[[nodiscard]] int PeriodMonth(const std::string& entry);

// The line the search goes to: the next one after `selected` holding the
// trimmed text (ignoring case); with none and a line after the first
// selected, the first hit from the top; else `selected`.
[[nodiscard]] int FindNextLine(const std::vector<std::string>& lines, int selected, const std::string& text);

}  // namespace pel::tableview
