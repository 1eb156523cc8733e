#pragma once
// Two more kinds of rows of the master record: the standing wage items (a
// wage item with its rate type and rate, 14 bytes) and the children of the
// child tax rebate (101 bytes), each with its list. No definition file: the
// wage-item row answers its own keys, the child row its item codes.
//
// The wage-item row's link to the wage-item table is held beside its bytes;
// its slot in the image (bytes 3-6) stays zero. Texts of the child row are
// single-byte (Windows-1250) short strings, as in the master record.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/KmenRecord.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

class Type_NazMPol_obj;
class TExtObjectListNazMPol;

inline constexpr std::size_t kKmenRadekMzdPolLength = 14;
inline constexpr std::size_t kSlevaDetiLength = 101;

// The wage-item row's fields.
namespace mzdpol_row {
using master::FieldOf;
using master::FieldType;
inline constexpr FieldOf<FieldType::UInt8> TYPSAZBY{"TYPSAZBY", 0, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> DOPERS{"DOPERS", 1, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr std::size_t kRateOffset = 7;  // 6-byte real
inline constexpr FieldOf<FieldType::UInt8> SLOT{"SLOT", 13, 1, FieldType::UInt8, 1, 0, 1};
}  // namespace mzdpol_row

// The child row's fields.
namespace deti_row {
using master::FieldOf;
using master::FieldType;
inline constexpr FieldOf<FieldType::Text> RODCIS1{"RODCIS1", 0, 7, FieldType::Text, 1, 0, 7};
inline constexpr FieldOf<FieldType::Text> RODCIS2{"RODCIS2", 7, 5, FieldType::Text, 1, 0, 5};
inline constexpr FieldOf<FieldType::Date> DATUMNAR{"DATUMNAR", 12, 4, FieldType::Date, 1, 0, 4};
inline constexpr FieldOf<FieldType::Text> KRESTNI{"KRESTNI", 16, 21, FieldType::Text, 1, 0, 21};
inline constexpr FieldOf<FieldType::Text> PRIJMENI{"PRIJMENI", 37, 29, FieldType::Text, 1, 0, 29};
inline constexpr FieldOf<FieldType::Period> OD{"OD", 66, 3, FieldType::Period, 1, 0, 3};
inline constexpr FieldOf<FieldType::Period> DO{"DO", 69, 3, FieldType::Period, 1, 0, 3};
inline constexpr FieldOf<FieldType::UInt8> ZTP{"ZTP", 72, 1, FieldType::UInt8, 1, 0, 1};
inline constexpr FieldOf<FieldType::Char> PISMENA{"PISMENA", 73, 14, FieldType::Char, 14, 0, 1};
inline constexpr FieldOf<FieldType::UInt8> PRIZNAKY{"PRIZNAKY", 87, 14, FieldType::UInt8, 14, 0, 1};
}  // namespace deti_row

class Type_KmenRadekMzdPol_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kKmenRadekMzdPolLength>;

  Type_KmenRadekMzdPol_obj() = default;  // zeroed, no link
  [[nodiscard]] static std::unique_ptr<Type_KmenRadekMzdPol_obj> CreateFromRecord(
      std::span<const std::uint8_t, kKmenRadekMzdPolLength> image);
  // The link is left as it is; its slot in the image is ignored.
  void SetRecord(std::span<const std::uint8_t, kKmenRadekMzdPolLength> image);
  [[nodiscard]] const Buffer& Record() const { return record_; }

  [[nodiscard]] std::uint8_t RateType() const { return record_[mzdpol_row::TYPSAZBY.offset]; }
  [[nodiscard]] double Rate() const;
  [[nodiscard]] std::uint8_t SlotNumber() const { return record_[mzdpol_row::SLOT.offset]; }

  [[nodiscard]] Type_NazMPol_obj* WageItem() const { return wage_item_; }
  void SetWageItem(Type_NazMPol_obj* link) { wage_item_ = link; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // The linked wage item's number; 0 without a link.
  [[nodiscard]] std::uint8_t ItemCode() { return ItemByte("Kod"); }

 private:
  Buffer record_{};
  Type_NazMPol_obj* wage_item_ = nullptr;
};

class TExtObjectListKmenRadekMzdPol : public core::TExtObjectList {};

class Type_SlevaDeti_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kSlevaDetiLength>;

  Type_SlevaDeti_obj() = default;  // zeroed
  [[nodiscard]] const Buffer& Record() const { return record_; }
  [[nodiscard]] master::FieldBytes Fields() { return master::FieldBytes(record_); }

  // The key is ignored; item codes 3001-3036 select the field.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

  // The text the list sorts by: birth number (zero-padded parts), surname,
  // first name.
  [[nodiscard]] std::string SortKey() const;

 private:
  Buffer record_{};
};

class TExtObjectListSlevaDeti : public core::TExtObjectList {
 public:
  TExtObjectListSlevaDeti() { InitSortFunctions(); }
  // Sort 1: SortKey in Czech order.
  void InitSortFunctions() override;
  [[nodiscard]] Type_SlevaDeti_obj* RecordAt(int index) const;
  // Appends a row per child of the master record with a birth number, a
  // first name or a surname, when the filter (if any) accepts it; the
  // filter's index is the child's number 1-12.
  void FillFromMaster(const master::Type_Kmen_obj& master, const core::TItemFilter& filter = {});
};

// A new child-rebate list of the employee, filled from its record and kept
// by the employee object (a list built before is freed).
TExtObjectListSlevaDeti& BuildChildRebateList(master::Type_Kmen_obj& kmen, const core::TItemFilter& filter = {});

// ---- the five standing wage items of the record (salary components) ------------------

// Slot n (1-5) of the record as its row image; the wage item its code
// names in the definitions (null for code 0 or an unknown code). Any other
// n is a core::RangeError.
Type_NazMPol_obj* WageItemSlot(master::Type_Kmen_obj& kmen, int n, TExtObjectListNazMPol& items,
                               Type_KmenRadekMzdPol_obj::Buffer& image);
// Whether a row list of the kind keeps the slot: kind 1 every slot with a
// wage item, rate type and rate; kind 6 of those only the items 84, 85, 87,
// 88 and 89; any other kind keeps every slot after "Interní chyba".
[[nodiscard]] bool WageItemSlotMatchesFilling(int kind, const Type_KmenRadekMzdPol_obj::Buffer& image,
                                              Type_NazMPol_obj* item);
// A new wage-item row list of the slots the kind keeps, kept by the employee
// object in place of the one built before.
TExtObjectListKmenRadekMzdPol& BuildWageItemRows(master::Type_Kmen_obj& kmen, int kind, TExtObjectListNazMPol& items);

// The names of the rate kinds 1-16 ("1-hodinová" ...); index 0 is empty.
extern const std::array<std::string, 17> RateKindNames;

// The history text of salary component n of any record that answers the
// slot items ("Y13c" ...): the wage item's name cut to 48 characters, "; ",
// the rate kind's name and " sazba"; empty for rate kinds 0, 11, 13-15 and
// above 16 and for a code no wage item has.
[[nodiscard]] std::string SalaryComponentText(int n, records::Type_Data_obj& record, TExtObjectListNazMPol& items);

// Whether the master record carries salary component n (1-5) into the wage
// history ("_PP_DoPers_n").
[[nodiscard]] bool CarriedIntoHistory(records::Type_Data_obj& master, int n);

}  // namespace pel::payrolldata
