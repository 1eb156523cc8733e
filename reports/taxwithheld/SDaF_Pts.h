#pragma once
// The print template "Vyúčtování daně" of the reports on the withheld tax
// by month: variant 1 a list per month and employee of the corrections and
// the annual-settlement refunds with month and year totals, variant 2 one
// page of the twelve months and their total against fifteen amount
// columns, every cell bound to a report column named in the cell table.

#include <iosfwd>
#include <string>

namespace pel::reports {

inline constexpr int kSupportColumns = 16;
inline constexpr int kSupportRows = 13;  // the months and their total

// Chosen by the calling report before the layout is built; another value
// than 1 or 2 builds a template with only its title and font.
void SetTaxStatementSupportVariant(int variant);
// The report column of grid cell (column 1..16, row 1..13); the caller
// declares a column of each name it puts here.
[[nodiscard]] std::string& TaxStatementSupportCell(int column, int row);
// Every entry named "_Sl" followed by its column and row ("_Sl213").
void NameTaxStatementSupportCells();

void BuildTaxStatementSupportLayout(std::ostream& out);

}  // namespace pel::reports
