#pragma once
// The territorial code tables of the tax forms and statistical outputs: the
// tax offices, their territorial workplaces and the offices' numbers in the
// electronic forms, and the municipalities (ZÚJ) with their districts. The
// workplaces, form numbers and municipalities the program ships are the
// rows it knows for certain; an installation imports the published lists
// (code_table_import.h), which then replace them.

#include <string>
#include <string_view>
#include <vector>

namespace pel::records {

// "code...name" entries.
[[nodiscard]] const std::vector<std::string>& TaxOffices();
[[nodiscard]] std::vector<std::string> TaxWorkplaces();

// The name of the office (workplace) whose code equals the number's decimal
// text; empty when none.
[[nodiscard]] std::string TaxOfficeName(int code);
[[nodiscard]] std::string TaxWorkplaceName(int code);
// The office's number in the electronic forms; 0 for a code not listed.
[[nodiscard]] int TaxOfficeFormCode(int code);

struct ZujRow {
  std::string code, name, district, district_code;
};
[[nodiscard]] std::vector<ZujRow> Municipalities();
// The index of the municipality with the trimmed code; -1 for an empty
// text, "0" or an unknown code.
[[nodiscard]] int FindZujIndex(std::string_view text);
// Throws core::RangeError for an index outside the table.
void FormatZujEntry(int index, bool bracketed, std::string& text);
// The same text of a row already at hand (a whole list of entries).
[[nodiscard]] std::string FormatZujRow(const ZujRow& row, bool bracketed);
// The index of a text made by FormatZujEntry; -1 for "" and "nenastaveno".
[[nodiscard]] int ParseZujText(std::string_view text);

}  // namespace pel::records
