#pragma once
// The rules of the accounting code tables that need no window: which group
// numbers the user may type, which columns the accounting-group table shows
// for the company's accounting format, the checks of the wage types to
// groups before a save, the cost-centre number, and which indication of
// which wage type may be changed.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::codelists {

// ---- accounting groups ------------------------------------------------------------------

inline constexpr const char* kAccountingGroupNumberWarning =
    "Pro editaci povoleny jen zúčtovací skupiny do 99 ( 101 přidána automaticky programem ) !!!";

// Whether a typed group number (trimmed) may stand: "0", "" and "-" pass,
// so do 1 ... 99 and the built-in 101; 100, everything above 101, and what
// is no number at all (the file holds one byte) are refused.
[[nodiscard]] bool AccountingGroupNumberAccepted(const std::string& trimmed);

// Which columns follow the group number and name.
enum class TAccountingGroupLayout : std::uint8_t {
  Plain,        // the two accounts, 8 digits
  CostCentres,  // accounts, performance, action, the cost centre with its name
  Performance,  // performance, action, the cost centre without a pick list
  Means,        // accounts, performance, action, "Prostředek"
  Insurance,    // the two accounts and the employer's insurance accounts
};

// The layout for the accounting format (P125) and the variant code (P018).
[[nodiscard]] TAccountingGroupLayout AccountingGroupLayoutFor(int p125, int p018);

struct TAccountingGroupColumn {
  const char* ident;
  const char* long_caption;
  const char* short_caption;
  int width;
  int max_length;
  std::string mask;
  bool required;
  bool unique;
  bool editable;
  bool centre_pick;  // the cost-centre pick group (number or name)
  std::uint8_t kind, format, alignment;
};

// Every column of the layout in display order ("ZuctS", "Nazev" first).
[[nodiscard]] std::vector<TAccountingGroupColumn> AccountingGroupColumns(TAccountingGroupLayout layout, int p125);

// ---- wage types to accounting groups ----------------------------------------------------

// Values that occur more than once, other than `exception`, once each, in
// descending text order.
[[nodiscard]] std::vector<std::string> DuplicateTexts(std::vector<std::string> texts, const std::string& exception);

// What the check before a save decided: the failing cell (its column
// identifier and 1-based grid row) and the warning.
struct TWageAccountingVerdict {
  bool accepted = true;
  std::string column;
  int row = 0;
  std::string message;
};

inline constexpr const char* kWageType98SingleInsurerWarning =
    "Mzdovou položku 98 nelze zadat pouze na jednu zdravotní pojišťovnu !!!\n\rZadejte buď na kód pojišťovny 99, "
    "nebo rozepište na všechny ostatní zdr. pojišťovny";

// The rows' wage-type and insurer texts (one per grid row, untrimmed) and
// the number of health-insurance levy recipients. A single insurer row of
// wage type 98 is refused with its warning whatever the number of
// recipients: a refusal always says why.
[[nodiscard]] TWageAccountingVerdict CheckWageAccountingRows(const std::vector<std::string>& wage_types,
                                                             const std::vector<std::string>& insurers);

// Only wage type 98 carries an insurer; other rows show "--".
[[nodiscard]] inline bool WageTypeTakesInsurer(const std::string& trimmed_wage_type) {
  return trimmed_wage_type == "98";
}

// ---- cost centres -------------------------------------------------------------------

inline constexpr const char* kCostCentreZeroWarning = "Číslo střediska nesmí být nula !!!";

// The refusal of a typed cost-centre number (trimmed), empty when it passes.
[[nodiscard]] std::string CostCentreNumberRefusal(const std::string& trimmed);

// ---- wage types ----------------------------------------------------------------------

// Whether the cell of `column` may be changed for the wage type in the edit
// table; variant 40 (P018) names other wage types. "Kod" and "Dan" never.
[[nodiscard]] bool WageTypeCellEditable(const std::string& column, int wage_type, int variant_code);

}  // namespace pel::codelists
