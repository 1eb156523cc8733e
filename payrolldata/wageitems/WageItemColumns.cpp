/*
 * Maps a screen column's identifier to its wage item column through a constant table, and yields
 * none for an identifier the table lacks.
 */
#include "payrolldata/wageitems/WageItemColumns.h"

#include "platform/bytes/computed_items.h"

namespace pel::payrolldata {

namespace {

constexpr auto kWageItemColumns = platform::MakeComputedItems<WageItemColumn>({
    {"Kod", WageItemColumn::Number},
    {"ZkrMP", WageItemColumn::Abbreviation},
});

}  // namespace

std::optional<WageItemColumn> WageItemColumnOf(std::string_view ident) {
  return kWageItemColumns.ValueOf(ident);
}

}  // namespace pel::payrolldata
