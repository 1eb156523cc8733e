#pragma once
// One column of a user column view: the item it shows (a data-field
// definition of one of the definition files, a column the output table fills
// itself, or a value computed from other columns) with the names, flags and
// period mode the user gave it. The choice form owns one per grid row; the
// output builder reads them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/dfd/DFDFiles.h"

namespace pel::tableview {

// Column kinds (PolTyp).
inline constexpr int kViewItemKind = 0;
inline constexpr int kViewSpecialKind = 1;
inline constexpr int kViewComputedKind = 2;

// Text shown and stored for a name the user left empty.
inline constexpr std::string_view kNotFilled = "Nevyplněno";
inline constexpr std::string_view kNoCondition = "...";
inline constexpr std::string_view kFormatValue = "Hodnota";

// Where default names and the alternative forms of an item come from. Every
// member may be left empty: the entry then keeps the definition's name and
// offers no text or abbreviation form.
struct TViewNameSources {
  struct NamePair {
    std::string name;
    std::string abbrev;
  };
  // Name and abbreviation of a wage item by number.
  std::function<std::optional<NamePair>(int)> WageItemName;
  // Name and abbreviation of deduction kind n; nullopt for the whole list
  // missing is told by DeductionKindsLoaded.
  std::function<std::optional<NamePair>(int)> DeductionKind;
  std::function<bool()> DeductionKindsLoaded;
  // "TXT_"/"ZKR_" + key and the width of that form, or an empty name.
  std::function<std::string(std::string_view key, int& width)> TextItemName;
  std::function<std::string(std::string_view key, int& width)> AbbrevItemName;
};

class TSerchPolozkaObj {
 public:
  int DFDNameId = 0;
  std::string IdentPol;
  bool IsNumerical = false;
  bool IsDatum = false;
  bool Souctovat = false;
  std::int32_t ObdobiIndex = 0;
  bool Skryvat = false;
  std::int32_t Delka = 0;
  std::string Podminka;
  std::string Format;
  std::string Value;
  std::string DefaultName;
  std::string DefaultExpName;
  std::string Alias;
  std::string FormulaText;
  std::string AbbrevName;
  std::string TextName;
  std::string NameOnSest;
  std::string ExpName;
  std::int32_t AbbrevWidth = 0;
  std::int32_t TextWidth = 0;
  std::int32_t ItemNumber = 0;
  std::int32_t PolTyp = kViewItemKind;
  std::int32_t Work1 = 0;
  std::int32_t Work2 = 0;
  std::int32_t Mark = 0;
  std::int32_t GroupByte = 0;
  std::uint8_t Flag = 0;
  double MaxValue = -1;
  records::DfdDefinition Definition{};

  // The entry of a definition of file `file_number`.
  [[nodiscard]] static TSerchPolozkaObj CreateFromDefinition(int file_number, const records::DfdDefinition& def,
                                                             const TViewNameSources& names = {});
  // The entry of the key's definition in that file of the program's
  // definition container; empty apart from the file number when the
  // definition (or the container) is missing.
  [[nodiscard]] static TSerchPolozkaObj CreateByKey(int file_number, std::string_view key,
                                                    const TViewNameSources& names = {});
  // A copy that never carries a condition; the formula text is rebuilt from
  // the alias for a computed column and cleared otherwise. Without a source
  // the empty entry.
  [[nodiscard]] static TSerchPolozkaObj CreateCopy(const TSerchPolozkaObj* source);

  // Formats offered for the entry: "Hodnota" first, then "Popis", "Zkratka"
  // and the date parts as it has them; empty when it has none of them.
  [[nodiscard]] std::vector<std::string> FormatChoices() const;
  [[nodiscard]] bool HasFormatChoice() const { return !FormatChoices().empty(); }
};

// Largest value an item of that definition can hold; -1 when it states none
// or is not numeric.
[[nodiscard]] double MaxValueOfDefinition(const records::DfdDefinition& def);
// True for the numeric type codes.
[[nodiscard]] bool IsNumericTypeCode(int type_code);
// Decimal places a type code carries.
[[nodiscard]] int TypeCodeDecimals(int type_code);
[[nodiscard]] std::string PeriodModeText(int mode);
// The five texts of the period choice, modes 0 to 4.
[[nodiscard]] const std::vector<std::string>& PeriodModeChoices();
// "V:" + formula for a formula alias, "T:" + template for a composed text
// alias, empty for anything else.
[[nodiscard]] std::string FormulaDisplayText(std::string_view alias);
// The short export name made safe for export headers: trimmed, spaces
// removed, letters without diacritics.
[[nodiscard]] std::string PlainExportName(std::string_view utf8);

}  // namespace pel::tableview
