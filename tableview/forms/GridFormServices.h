#pragma once
// Window, view, column and sort services of the grid edit form `THrprik`
// that list screens and the form's other parts call: kept beside the form
// as free functions over its public state so that the form's own unit
// stays small.

#include <functional>
#include <string>
#include <vector>

#include "tableview/forms/WLForm.h"

namespace pel::tableview {

// ---- cell messages ------------------------------------------------------------------
// Stores a cell's message (up to 255 characters).
void ZapisHlasku(THrprik& form, int row, int col, const std::string& text);

// ---- columns by identifier, caption or second name (first hit from column 0;
// identifiers compared ignoring the case of a to z only) -------------------------------
[[nodiscard]] int ZjistiPoradiSloupce(const THrprik& form, const std::string& ident, bool only_editable);
// Makes the column carrying the identifier current when exactly one does.
void PosunNaAliasSloupec(THrprik& form, const std::string& ident);

// ---- hiding and locking columns -----------------------------------------------------------
// Keeps the column's width in its definition and hides it.
void HideColumn(THrprik& form, int col);
void HideCurrentColumn(THrprik& form);
// Hidden columns get their kept width again (10 without a definition; the
// widest text's when the kept width is 0).
void ShowHiddenColumns(THrprik& form);
// Fixes the columns up to col (the row-number column and col).
void LockColumnsUpTo(THrprik& form, int col);
void UnlockColumns(THrprik& form);

// ---- zoom ---------------------------------------------------------------------------------
// Scales every column width and row height by the factor (held as the
// stored real type, so 1.025 then 0.97 does not give the sizes back), sets
// the font to 0.65 of the new header height and lays the sort button on
// the top-left cell again.
inline constexpr double kZoomIn = 1.025;
inline constexpr double kZoomOut = 0.97;
void GridZoom(THrprik& form, double factor);

// The read-only background colour, B0FFCF.
void NastavReadOnlyColor(THrprik& form);

// ---- sorting entries ---------------------------------------------------------------------------
// Sorts by the form's default order (the last single-column sort when there
// was one, else the sort items ascending) and puts the cursor on the row
// when it is a data row.
void SortByDefaultState(THrprik& form, int row);

}  // namespace pel::tableview
