#pragma once
// The deduction rows of an employee as small record objects: the editable
// row (a byte copy of one 233-byte deduction row of the master record) and
// the report row (a 241-byte widened copy that also refers to the code-list
// records of the deduction). Neither has a definition file: each answers its
// own keys. The lists own their rows.
//
// Texts in the row images are single-byte (Windows-1250) short strings, as
// the master record holds them in memory; the keys answer UTF-8.
//
// The report row's links are held beside its bytes: the image keeps their
// slots (bytes 216-239) zero, so an image copied out and in again never
// carries an address.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectList.h"
#include "payrolldata/rows/RowAtOrReport.h"
#include "master/kmen/KmenRecord.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

class Type_UcSraz_obj;
class Type_BankyC_obj;
class Type_BankPrij_obj;
class Type_SpolFond_obj;
class Type_Srazky_obj;
class Type_KmenRadekMzdPol_obj;

inline constexpr std::size_t kWKmenRadekSrazkyLength = master::sr_row::kSize;  // 233
inline constexpr std::size_t kKmenRadekSrazkyLength = 241;

// The report row's fields (offsets within its 241 bytes).
namespace report_row {
using master::FieldOf;
using master::FieldType;
inline constexpr FieldOf<FieldType::UInt8> PORADI{"PORADI", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt16> PRIJEMCE{"PRIJEMCE", 1, 2, FieldType::UInt16, 1, 0, 2};
inline constexpr FieldOf<FieldType::Int32> SAZBA{"SAZBA", 3, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> ZUSTATEK{"ZUSTATEK", 7, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Int32> DOSUDUHRAZENO{"DOSUDUHRAZENO", 11, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> CISDOKL{"CISDOKL", 15, 51, FieldType::Text, 1, 0, 51};
inline constexpr FieldOf<FieldType::Int32> DEPONOVANO{"DEPONOVANO", 66, 4, FieldType::Int32, 1, 0, 4};
inline constexpr FieldOf<FieldType::Date> DATUMDORUCENI{"DATUMDORUCENI", 70, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> DOPLNENI{"DOPLNENI", 74, 51, FieldType::Text, 1, 0, 51};
inline constexpr FieldOf<FieldType::Text> POZNAMKA{"POZNAMKA", 125, 91, FieldType::Text, 1, 0, 91};
// Bytes 216-239: the six link slots (kept zero in the image).
inline constexpr FieldOf<FieldType::UInt8> CISLORADKU{"CISLORADKU", 240, 1, FieldType::UInt8, 1, 0, 1};
}  // namespace report_row

class Type_WKmenRadekSrazky_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kWKmenRadekSrazkyLength>;

  Type_WKmenRadekSrazky_obj() = default;  // zeroed
  [[nodiscard]] static std::unique_ptr<Type_WKmenRadekSrazky_obj> CreateFromRecord(
      std::span<const std::uint8_t, kWKmenRadekSrazkyLength> image);

  void SetRecord(std::span<const std::uint8_t, kWKmenRadekSrazkyLength> image);
  [[nodiscard]] const Buffer& Record() const { return record_; }
  [[nodiscard]] master::FieldBytes Fields() { return master::FieldBytes(record_); }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  Buffer record_{};
};

class Type_KmenRadekSrazky_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kKmenRadekSrazkyLength>;

  Type_KmenRadekSrazky_obj() = default;  // zeroed, no links
  [[nodiscard]] static std::unique_ptr<Type_KmenRadekSrazky_obj> CreateFromRecord(
      std::span<const std::uint8_t, kKmenRadekSrazkyLength> image);

  // The links are left as they are; the link slots of the image are ignored.
  void SetRecord(std::span<const std::uint8_t, kKmenRadekSrazkyLength> image);
  [[nodiscard]] const Buffer& Record() const { return record_; }
  [[nodiscard]] master::FieldBytes Fields() { return master::FieldBytes(record_); }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::uint8_t OrderNumber() { return ItemByte("Poradi"); }
  // The deduction kind's number from link 1; 0 without it.
  [[nodiscard]] std::uint8_t KindCode() { return ItemByte("DruhS"); }

  // The links (none = nullptr); the row never owns them.
  [[nodiscard]] Type_UcSraz_obj* DeductionKind() const { return kind_; }
  [[nodiscard]] Type_BankyC_obj* OutputBank() const { return bank_; }
  [[nodiscard]] Type_BankPrij_obj* Payee() const { return payee_; }
  [[nodiscard]] Type_KmenRadekMzdPol_obj* PairedWageItemRow() const { return paired_; }
  [[nodiscard]] Type_SpolFond_obj* FundLink() const { return fund_; }
  [[nodiscard]] Type_Srazky_obj* MonthDeduction() const { return month_; }
  void SetDeductionKind(Type_UcSraz_obj* link) { kind_ = link; }
  void SetOutputBank(Type_BankyC_obj* link) { bank_ = link; }
  void SetPayee(Type_BankPrij_obj* link) { payee_ = link; }
  void SetPairedWageItemRow(Type_KmenRadekMzdPol_obj* link) { paired_ = link; }
  void SetFundLink(Type_SpolFond_obj* link) { fund_ = link; }
  void SetMonthDeduction(Type_Srazky_obj* link) { month_ = link; }

 private:
  Buffer record_{};
  Type_UcSraz_obj* kind_ = nullptr;
  Type_BankyC_obj* bank_ = nullptr;
  Type_BankPrij_obj* payee_ = nullptr;
  Type_KmenRadekMzdPol_obj* paired_ = nullptr;
  Type_SpolFond_obj* fund_ = nullptr;
  Type_Srazky_obj* month_ = nullptr;
};

class TExtObjectListWKmenRadekSrazky : public core::TExtObjectList {
 public:
  TExtObjectListWKmenRadekSrazky() { InitSortFunctions(); }
  // Sort 1: order number; sort 2: order number, then remaining balance.
  void InitSortFunctions() override;
  // The row at the index; nullptr after the plain message box when the
  // index is not within the list.
  [[nodiscard]] Type_WKmenRadekSrazky_obj* RecordAt(int index) const;
};

class TExtObjectListKmenRadekSrazky : public core::TExtObjectList {
 public:
  TExtObjectListKmenRadekSrazky() { InitSortFunctions(); }
  void InitSortFunctions() override;
  [[nodiscard]] Type_KmenRadekSrazky_obj* RecordAt(int index) const;
};


}  // namespace pel::payrolldata
