#pragma once
// How the bulk item change sets up the editable column of an item (look-up
// list name, picker kind, edit kind and the list of allowed values), and the
// check of the whole editable column before it is saved. The item's number
// is its place in the item table of the item-choice frame
// (tableview::MasterItemNumber); the lists that come from the period's data
// are handed in by the screen.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pel::editors::bulk {

// The number of an item code (1-598), -1 when unknown. Personnel codes such
// as "PE_KT01" are found under the table's own spelling ("_KT01").
[[nodiscard]] int BulkItemNumber(const std::string& code);

// The items the master record keeps in hundredths of an hour
// (pel::master::kmen_items::StoredScale) are shown and typed in hours with
// two decimals. ShownItemValue turns the stored text into what the grid
// shows ("4000" as "40,00" or "40.00" with the program's separator); any
// other item, and a text that is no whole number, stays as it is.
// StoredItemValue turns a typed value back ("37,5" or "37.5" into "3750");
// nullopt when the text is no number, the text itself for other items.
[[nodiscard]] std::string ShownItemValue(const std::string& key, const std::string& stored);
[[nodiscard]] std::optional<std::string> StoredItemValue(const std::string& key, const std::string& shown);

// " " for an empty text of the month items 548 to 583 (kept as a blank
// there), else the text.
[[nodiscard]] std::string BlankForMonthItems(int number, const std::string& text);

// The lists an item's values may come from.
enum class TItemValueSource {
  None,
  ProcessingCategories,      // "1c"
  SpecialRelationKinds,      // "3e"
  RelationKinds,             // "3f"
  Occupations,               // "6a"
  Departments,               // "1b", "59b"
  HealthInsurers,            // "65c"
  PlacesOfWork,              // "40a", "40b"
  EmployeeIds,               // "3h"
  PersonnelCodeList1,        // "PE008"
  PersonnelCodeList2,        // "PE009"
  PersonnelCodeList4,        // "PE018"
  PersonnelCodeList3,        // "PE_JJ.."
  PersonnelCodeList6,        // "PE_JS.."
  WorkSchedules,             // "4d"
  CareKinds,                 // "PE_KT.." codes 0-11
  RelationshipKinds,         // "PE_R.." codes 0-12
  DaysOfMonth,               // "41-1" .. "41-12": "0" .. "31", built here
  List6i,
  List6d,
  Creditors,                 // "700a" .. "749a"
  ItemCodeTable,             // the item's built-in code table
};

struct TItemColumnSetup {
  std::string lookup;        // look-up list name
  int code_list_kind = 228;  // picker kind, 228 = none
  int edit_kind = 0;         // 0 plain, 1 code list with picker, 2 fixed list, 5 work schedules
  TItemValueSource source = TItemValueSource::None;
  // One line per allowed code: the code, " [", its meaning and "]".
  std::vector<std::string> values;
};

// The lines of a data list (for ItemCodeTable the item's code is given);
// the framing lines ("0", "--") are added by ItemColumnSetup.
using TItemValueLines = std::function<std::vector<std::string>(TItemValueSource source, const std::string& code)>;

// Without `build` the defaults; with it the item's set-up and value list.
[[nodiscard]] TItemColumnSetup ItemColumnSetup(const std::string& code, bool build, const TItemValueLines& lines = {});

// The code of a value-list line: the part before " [".
[[nodiscard]] std::string ValueListCode(const std::string& line);

// The check of the editable column before saving, row by row: a changed
// value that is not in the value list is refused (an empty one of the month
// items becomes " "), then `check_cell` (the typed-value check with its
// messages) may refuse or replace it. Answers the first refused row, or -1.
[[nodiscard]] int CheckColumnBeforeSave(const std::string& code, const TItemColumnSetup& setup,
                                        const std::vector<std::string>& old_values,
                                        std::vector<std::string>& new_values,
                                        const std::function<bool(std::size_t row, std::string& value)>& check_cell,
                                        bool show);

}  // namespace pel::editors::bulk
