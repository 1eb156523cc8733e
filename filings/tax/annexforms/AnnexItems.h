#pragma once
// What the annex screens and the annex-1 print know of the rows of the tax
// statement's four annexes beyond their file: a row's item as the grid
// shows it and back, by item code, and the texts of the screens' value
// lists and captions.

#include <span>
#include <string>
#include <vector>

#include "filings/tax/TaxStatementAnnexes.h"

namespace pel::filings::tax::annexforms {

// The fields of annex N (1 to 4) and the one with the item code (nullptr
// when the annex has none).
template <int N>
[[nodiscard]] std::span<const TTaxField> AnnexFields();
template <int N>
[[nodiscard]] const TTaxField* AnnexField(int item);

// The item as the grid shows it: whole numbers in digits, a date as
// DD.MM.RRRR (empty for the empty date), texts without blanks at the ends.
// Empty for an item the annex does not have.
template <int N>
[[nodiscard]] std::string AnnexItemText(const Type_DanPrijPril_obj<N>& row, int item);
// Stores the text under the item: a number that does not read as a whole
// number within the field's range is refused (false, the item unchanged),
// so is a date that is not DD.MM.RRRR; an empty text is 0 or the empty
// date; a text is cut to the field's capacity.
template <int N>
bool SetAnnexItem(Type_DanPrijPril_obj<N>& row, int item, const std::string& text);

// Whether the annex's item is a number column (an empty cell stores "0").
template <int N>
[[nodiscard]] bool IsAnnexNumberItem(int item);
// Whether the item is a date (typed or kept as a text column).
template <int N>
[[nodiscard]] bool IsAnnexDateItem(int item);

// The text of a grid cell as the item stores it: numbers trimmed, an empty
// one "0"; annex 1's municipality cell read as a municipality entry, which
// also sets the municipality code, district code and district name of the
// row when the entry is in the table (else the item is empty and those
// three stay); every other text unchanged.
template <int N>
[[nodiscard]] std::string AnnexCellTextToItem(Type_DanPrijPril_obj<N>& row, int item, const std::string& cell);

// Annex 1's municipality cell: the table's entry for the row's code, empty
// when the code is empty, 0 or not in the table.
[[nodiscard]] std::string Annex1MunicipalityCell(const Type_DanPrijPril1_obj& row);

// The caption of annex N's screen.
[[nodiscard]] std::string AnnexTitle(int annex);

// Value lists.
[[nodiscard]] std::vector<std::string> MunicipalityValueList();
[[nodiscard]] std::vector<std::string> CountryValueList();
[[nodiscard]] std::vector<std::string> TaxIdentificationTypeValueList();
[[nodiscard]] std::vector<std::string> DocumentTypeValueList();
// Annex 3 or 4.
[[nodiscard]] std::vector<std::string> CorrectionSubjectValueList(int annex);
[[nodiscard]] std::vector<std::string> CorrectionMonthValueList();
// The processing year and the one before it, then none; the year of a
// correction: the processing year only, then none.
[[nodiscard]] std::vector<std::string> YearsBackValueList(int year);
[[nodiscard]] std::vector<std::string> CorrectionYearValueList(int year);

}  // namespace pel::filings::tax::annexforms
