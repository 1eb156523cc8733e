#pragma once
// The small code lists built into the program: the kinds of a special
// employment relationship, the ways of claiming the tax rebate, the wage-rate
// types and the holiday categories. Each list owns its entries and builds
// them in a fixed order; the texts are one table per list, filled once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TObjectList.h"
#include "records/builtin/TCodeListItem.h"

namespace pel::records {

// The amounts the two tables insert as decimal text, those of the build's
// year from the statutory table: the decisive income of employment of small
// extent and the taxpayer's monthly credit.
[[nodiscard]] std::int32_t SicknessDecisiveIncome();
[[nodiscard]] std::int32_t MonthlyTaxpayerRebate();

// ---- the text tables (index 1 upwards, as the program fills them) ----------------

[[nodiscard]] const std::vector<std::string>& SpecPracPomTexts();   // 7 texts
[[nodiscard]] const std::vector<std::string>& UplatneniSlevyTexts();  // codes 0-7
[[nodiscard]] const std::vector<std::string>& KatProDovTexts();     // codes 0-9

// ---- entries -----------------------------------------------------------------------

class Type_SpecPracPom_obj : public TCodeListItem {
 public:
  Type_SpecPracPom_obj(std::uint16_t code, std::uint8_t text_index);
  [[nodiscard]] std::uint16_t Code() { return static_cast<std::uint16_t>(ItemValue("KodSpecPracPom")); }
};
class Type_UplatneniSlevy_obj : public TCodeListItem {
 public:
  Type_UplatneniSlevy_obj(std::uint16_t code, std::uint8_t text_index);
};
class Type_TypSaz_obj : public TCodeListItem {
 public:
  Type_TypSaz_obj(std::uint16_t code, std::string text);
};
class Type_KatProDov_obj : public TCodeListItem {
 public:
  Type_KatProDov_obj(std::uint16_t code, std::uint8_t text_index);
};

// ---- lists ---------------------------------------------------------------------------

class TCodeList : public core::TObjectList {
 public:
  // The entry at an index; nullptr when the index is not below the count.
  [[nodiscard]] TCodeListItem* RecordAt(int index) const;
  // The first entry with the code; nullptr when none.
  [[nodiscard]] TCodeListItem* FindCode(std::int32_t code) const;
};

class TObjectListSpecPracPom : public TCodeList {
 public:
  TObjectListSpecPracPom();
};
class TObjectListUplatneniSlevy : public TCodeList {
 public:
  TObjectListUplatneniSlevy();
};
class TObjectListTypSaz : public TCodeList {
 public:
  TObjectListTypSaz();
};
class TObjectListKatProDov : public TCodeList {
 public:
  explicit TObjectListKatProDov(bool reduced = false);
};

}  // namespace pel::records
