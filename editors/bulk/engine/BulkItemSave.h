#pragma once
// Saving the bulk change of one master item: every changed row written into
// the employee's master record under its record lock, the dependent items
// set, and each change appended to the master change log MZ_ZMKMA.DTA. A row
// that fails (its employee held by another user, unknown, a failed write) is
// reported, counted and left unsaved while the others go on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::editors::bulk {

struct TBulkItemRow {
  std::string id_text;    // the row's "Y1e" cell
  std::string old_value;  // the current-value cell
  std::string new_value;  // the editable cell; receives nothing back
  bool saved = false;     // set when the row's record was written
};

struct TBulkItemSaveContext {
  bool multi_user = true;
  int processing_month = 0;  // 1-12; 13 in the annual close
  bool has_default_value = false;  // an empty new value becomes "0"
  // "Vyskytlo se již několik problémů během ukládání..." - true goes on.
  std::function<bool()> ask_go_on{};
};

// Saves the rows of the master item `key` (a code such as "4d" or "1b").
// True when no row failed.
bool SaveBulkMasterItem(pel::master::TExtObjectListKmen& list, const std::string& key, std::vector<TBulkItemRow>& rows,
                        const TBulkItemSaveContext& context);

}  // namespace pel::editors::bulk
