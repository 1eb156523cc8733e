#pragma once
// Values poured from import files into the grid of a list screen: a
// two-column semicolon file (the first column finds the row, the header's
// second field names the column to fill), the employee list of the
// social-security portal and the accepted registrations, which both supply
// the OIČ and the ID PPV of an employment. Every step is reported in the
// protocol; nothing is saved here, the user saves the grid as usual.
// Works on any grid through TImportGrid, so it runs without Qt.

#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_Typ.h"

namespace pel::tableview {

// What an import needs of the grid: row 0 holds the captions, rows 1 and up
// the data; column identifiers are compared ignoring the case of a to z.
class TImportGrid {
 public:
  virtual ~TImportGrid() = default;
  [[nodiscard]] virtual int ColCount() const = 0;
  [[nodiscard]] virtual int RowCount() const = 0;
  [[nodiscard]] virtual std::string ColumnName(int col) const = 0;
  [[nodiscard]] virtual bool ColumnEditable(int col) const = 0;
  [[nodiscard]] virtual std::string Cell(int col, int row) const = 0;
  [[nodiscard]] virtual bool CellEditable(int col, int row) const = 0;
  [[nodiscard]] virtual core::TTypDat CellKind(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const std::string& text) = 0;
  // A save is running: imports show the save warning and stop.
  [[nodiscard]] virtual bool Saving() const = 0;
  virtual void SaveWarning() = 0;
  // The data were changed (the save item comes on).
  virtual void MarkChanged() = 0;
};

// The fields of an import line: every field stripped of its leading and
// trailing double quotes; blanks and empty fields stay ("a;;b" gives three).
void SplitImportLine(std::vector<std::string>& fields, std::string_view line, char separator = ';');

// The first data row (1 and up) of a column's texts (index = grid row, 0 the
// caption) whose trimmed text equals the trimmed text; -1 when none.
[[nodiscard]] int FindValueRow(const std::vector<std::string>& column, std::string_view text);

// "Import dat do editačního sloupce": lines[0] is the header "key;column".
// True when the import ran to its end.
bool NactiDataZeStrings(TImportGrid& grid, const std::vector<std::string>& lines, core::TExtInfotext& protocol);

// "Import údajů": the key column is the main identifier ("PjKod").
bool ImportByPayeeCode(TImportGrid& grid, const std::vector<std::string>& lines, core::TExtInfotext& protocol,
                       const std::string& main_ident);

// The column identifiers of the employment identifiers' imports.
struct TEmploymentColumns {
  std::string birth_number = "STR_RodneCisN";
  std::string activity = "Y62m";
  std::string small_scope = "STR_MR";
  std::string insured_until = "YVystupSmall";
  std::string oic = "Y112a";
  std::string id_ppv = "Y113a";
};

// Results of the row-wise imports.
inline constexpr int kImportRowNotFound = 0;
inline constexpr int kImportRowUnchanged = 1;
inline constexpr int kImportRowWritten = 2;

// One line of the portal's employee list. key: birth number without leading
// zeros + "_" + activity + "_" + small scope; extended_key: key + "_" +
// insured-until value.
int ImportEmployeeListRow(TImportGrid& grid, const std::string& key, const std::string& extended_key,
                          const std::string& oic, const std::string& id_ppv, const TEmploymentColumns& columns,
                          core::TExtInfotext& protocol);

// "Import CSV souboru seznamu zaměstnanců": the portal's employee list,
// lines[0] its header of exactly the ten fields "Rodné číslo", "Příjmení",
// "Jméno", "Variabilní symbol", "Pojistný vztah do", "Druh činnosti -
// kód", "Druh činnosti - název", "ZMR", "Identifikátor zaměstnání", "OIČ"
// in this order. The first data line's variable symbol must be the
// company's (leading zeros aside). Every data line with a birth number goes
// through ImportEmployeeListRow; a result other than 0 counts as loaded,
// 2 as changed; the rest, and every line of fewer than ten fields (never
// paired), count as not loaded with their error line (blank lines are
// passed over), and the counts close the protocol. False, after the error
// lines, when the file has no data, the header is not the portal's or the
// symbol is another company's.
bool ImportPortalEmployeeList(TImportGrid& grid, const std::vector<std::string>& lines,
                              const TEmploymentColumns& columns, std::string_view company_symbol,
                              core::TExtInfotext& protocol);

}  // namespace pel::tableview
