#pragma once
// The piece-rate tariff of the work-ticket module, HMZ_SAZ.DTA in the
// module's table folder: a 101-byte label (kind 'Y') and one 101-byte row
// per kind of work. Files of the older 54-byte layout are converted once
// by RestructureRateFile, the old file kept beside as the O_ file; until
// then the list reads them in the older layout, so a tariff whose
// conversion could not finish stays readable.

#include <cstdint>
#include <string>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kTariffRecordLength = 101;
inline constexpr std::size_t kOldTariffRecordLength = 54;
inline constexpr std::size_t kTariffNameWidth = 45;
inline constexpr std::size_t kOldTariffNameWidth = 30;
inline constexpr const char* kTariffFileName = "HMZ_SAZ.DTA";
// The company variant under which norm times are whole numbers.
inline constexpr std::int32_t kWholeNormTimeVariant = 37;

// One row of the tariff (UTF-8 name; amounts in hundredths; the norm time
// in thousandths).
struct Type_Hsazby_obj {
  std::int32_t WorkType = 0;       // HS_1DruhPrace, 0 = empty record
  std::string WorkName;            // HS_2Nazev
  std::uint8_t Workers = 0;        // HS_3PocPra
  std::uint8_t Tkk = 0;            // HS_4TKK
  std::uint8_t WageScale = 0;      // HS_5MzdStup
  std::uint8_t Tj = 0;             // HS_5TJ
  std::string NormType;            // HS_7TypNormy: "H", "M" or blank
  std::int32_t NormTime = 0;       // HS_8Normocas; 0 for a time-rate row
  std::int32_t Rate = 0;           // HS_9sazby
  std::int32_t Premium = 0;        // HS_10Premie
  std::uint8_t Carried = 0;        // byte 68, copied unchanged

  [[nodiscard]] bool IsPieceRate() const { return NormTime != 0; }
  // The norm time as shown: whole under variant 37, else three decimals.
  [[nodiscard]] std::string NormTimeText(std::int32_t variant_code) const;
  // A typed value for an item by key, with the tariff's defaults (an empty
  // number is 0, "-" as the norm type a blank); false for an unknown key
  // or a text that is not a number.
  bool SetItemByKey(const std::string& key, const std::string& text, std::int32_t variant_code);

  [[nodiscard]] Bytes ToRecord() const;
  [[nodiscard]] static Type_Hsazby_obj FromRecord(const std::uint8_t* record);
  [[nodiscard]] static Type_Hsazby_obj FromOldRecord(const std::uint8_t* record);

  bool operator==(const Type_Hsazby_obj&) const = default;
};

class TObjectListHsazby {
 public:
  // Loads the tariff of the folder (the table folder with its trailing
  // separator or not). A missing file is created with its label. Rows of
  // code 0 are skipped.
  TObjectListHsazby(std::string folder, const TWtLabel& label, std::int32_t variant_code);

  [[nodiscard]] const std::string& FileName() const { return path_; }
  [[nodiscard]] std::vector<Type_Hsazby_obj>& Rows() { return rows_; }
  [[nodiscard]] const std::vector<Type_Hsazby_obj>& Rows() const { return rows_; }
  [[nodiscard]] std::int32_t VariantCode() const { return variant_code_; }

  // Mode 0 or 2: among the time-rate rows; any other mode: piece-rate rows.
  [[nodiscard]] const Type_Hsazby_obj* FindByWorkType(std::int32_t code, int mode) const;
  // Mode 0 or 2 the time-rate rows, 6 all, others the piece-rate rows:
  // "code" or "code [name]".
  [[nodiscard]] std::vector<std::string> WorkTypeTexts(int mode, bool with_names) const;

  // Writes the rows of non-zero code in list order after a fresh label.
  void SaveAll(const TWtLabel& label) const;

 private:
  std::string path_;
  std::int32_t variant_code_;
  std::vector<Type_Hsazby_obj> rows_;
};

// Converts a tariff of the older layout in the folder. True when there was
// nothing to do or the conversion is complete; false, after the critical
// warning, when the old file could not be read, the new one not written or
// the old one not kept as the O_ file: HMZ_SAZ.DTA then still holds a
// readable tariff (the old one, or the converted one once the O_ file is
// safe) and a later run tries again.
bool RestructureRateFile(const std::string& folder);

// The folder joined with a file name.
[[nodiscard]] std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace pel::worktickets
