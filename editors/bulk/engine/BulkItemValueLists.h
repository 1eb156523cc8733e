#pragma once
// The data lists behind the value lists of the bulk item change, read from
// where the program keeps them: the built-in code lists (processing
// categories, employment kinds, special relationships, contact kinds,
// driving-licence groups), the occupation classification, the districts
// (LAU1, "6i") and the school staff categories ("6d"), the personnel code
// lists, the places of work of the period, and over the screen's table
// the insurers of the health-insurer levy list and the company's creditors.
// The lines are "code [meaning]"; the framing lines ("0", "--") are added by
// ItemColumnSetup. A list that cannot be read answers no lines, so it limits
// nothing.

#include <string>
#include <vector>

#include "editors/bulk/engine/BulkItemColumns.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::bulk {

// Empty for the sources kept by the screen (departments, work schedules,
// employee identifiers) and for the items' built-in code tables, which
// have no entries here yet; the table's lists only with a table.
[[nodiscard]] std::vector<std::string> StoredValueLines(TItemValueSource source,
                                                        tableview::TExtTableIndexFilter* table);

}  // namespace pel::editors::bulk
