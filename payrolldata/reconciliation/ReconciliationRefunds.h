#pragma once
// Refunds of the annual tax reconciliation RZ25VRD.DTA (no label, 2927-byte
// records 0 .. n-1): per settled employee the computed rebates, tax, refund
// and tax-bonus difference. Only the reconciliation run writes the file, and
// always whole.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/vyprzd.h"

namespace pel::payrolldata {

// The composed items of a settlement's records (names and birth numbers put
// together from their parts): a key that is one of `items` gives the
// record's ComposedItem text.
template <class Record>
bool ComposedItemByKey(const Record& record, std::string_view key, std::initializer_list<int> items,
                       std::string& text, double& value) {
  key = key.substr(0, 50);
  value = 0;
  for (int item : items) {
    if (key == std::to_string(item)) {
      text = record.ComposedItem(item);
      return true;
    }
  }
  text.clear();
  return false;
}

inline constexpr std::size_t kVypRzdRecordSize = vyprzd::kSize;
inline constexpr std::size_t kVypRzdFileRecordLength = 2927;

class Type_VypRZD_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kVypRzdRecordSize>;
  Type_VypRZD_obj() = default;

  void SetRecord(const Buffer& record) { rec_ = record; }
  [[nodiscard]] const Buffer& GetRecord() const { return rec_; }
  [[nodiscard]] Buffer& Record() { return rec_; }
  // The record's fields (vyprzd::NAME) over its bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(rec_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(rec_));
  }

  [[nodiscard]] std::int32_t EmployeeId() const { return Fields().i32(vyprzd::ID_ZAM); }
  [[nodiscard]] std::int32_t PersonalNumber() const { return Fields().i32(vyprzd::OSCIS); }
  [[nodiscard]] std::int32_t TaxToRefund() const { return Fields().i32(vyprzd::VRATKA_DANE); }
  [[nodiscard]] std::int32_t BonusToPay() const { return Fields().i32(vyprzd::BONUS_DOPLATEK); }
  [[nodiscard]] std::uint8_t ProcessingMonth() const { return Fields().u8(vyprzd::MESIC_ZPRACOVANI); }
  [[nodiscard]] std::uint8_t RequestMonth() const { return Fields().u8(vyprzd::MESIC_ZADOSTI); }
  // Items 5352 to 5355: the composed names and the birth number.
  [[nodiscard]] std::string ComposedItem(int item) const;
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // The file record: the in-memory bytes with the texts trimmed and padded.
  [[nodiscard]] std::array<std::uint8_t, kVypRzdFileRecordLength> ToFileRecord(std::int32_t number) const;
  // From a file record read as record `number`.
  void FromFileRecord(const std::uint8_t* file_record, std::int32_t number);

 private:
  Buffer rec_{};
};

// The refunds as the file holds them, in file order; false (and the list
// empty) when the file cannot be read or is not a whole number of records.
[[nodiscard]] bool ReadRefundFile(const std::string& path, std::vector<Type_VypRZD_obj>& refunds);
// The whole file's bytes for the refunds, numbered 0, 1, ...
[[nodiscard]] std::vector<std::uint8_t> RefundFileBytes(const std::vector<Type_VypRZD_obj>& refunds);

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// What the transfer of refunds needs of the company parameters: the state,
// the month, the mark P310 of a transfer done, and the record lock under
// which the mark is written.
class IRefundTransferParams {
 public:
  virtual ~IRefundTransferParams() = default;
  [[nodiscard]] virtual bool IsStateOut() = 0;
  [[nodiscard]] virtual std::uint8_t Month() = 0;
  // P310 read as a byte.
  [[nodiscard]] virtual std::uint8_t TransferMark() = 0;
  // Reads the parameter record and keeps it locked.
  [[nodiscard]] virtual bool ReadLocked() = 0;
  // Sets P310 to "1" and writes the record, releasing its lock.
  [[nodiscard]] virtual bool WriteTransferMark() = 0;
  virtual void Unlock() = 0;
};

// One 29-byte deduction item of the month's document batch.
inline constexpr std::int32_t kDeductionItemLength = 29;
inline constexpr std::uint16_t kRefundTaxKind = 250;
inline constexpr std::uint16_t kRefundBonusKind = 246;
inline constexpr std::uint16_t kRefundCreditor = 99;

// Writes the refunds of the month into a new deduction batch `items_path`
// (MZ_MESPS.DTA) and marks the transfer in the parameters; the number of
// employees transferred, 0 when nothing was written.
[[nodiscard]] int TransferRefunds(const std::vector<Type_VypRZD_obj>& refunds, IRefundTransferParams& params,
                                  const std::string& items_path);

// The company parameters of the program (params::CompanyParams()) as the
// transfer needs them; the mark is P310, the first byte of the record's old
// reserve.
class TCompanyRefundTransferParams : public IRefundTransferParams {
 public:
  [[nodiscard]] bool IsStateOut() override;
  [[nodiscard]] std::uint8_t Month() override;
  [[nodiscard]] std::uint8_t TransferMark() override;
  [[nodiscard]] bool ReadLocked() override;
  [[nodiscard]] bool WriteTransferMark() override;
  void Unlock() override;
};

// The transfer of the period: the refunds of the reconciliation folder's
// RZ25VRD.DTA into the period's MZ_MESPS.DTA under the company parameters;
// the number of employees transferred. A refund file that cannot be read
// is said so and nothing is transferred.
[[nodiscard]] int TransferPeriodRefunds();

// ---- sort orders and the selection of the refund list ------------------------------
// The department number as six digits, then the name (item 5355) trimmed and
// brought to exactly 48 characters: the order of the overpayment list's
// department groups, so one department's refunds stay together.
[[nodiscard]] std::string RefundSortKeyNumberName(const Type_VypRZD_obj& refund);
// The name alone, brought to 48 characters as above.
[[nodiscard]] std::string RefundSortKeyName(const Type_VypRZD_obj& refund);
// Czech, case-sensitive comparisons of the two keys: negative, 0 or positive.
[[nodiscard]] int CompareRefundsByNumberName(const Type_VypRZD_obj& a, const Type_VypRZD_obj& b);
[[nodiscard]] int CompareRefundsByName(const Type_VypRZD_obj& a, const Type_VypRZD_obj& b);
// Whether the refund's employee ID (item 5302) is the value at the index;
// an index outside the values raises core::RangeError.
[[nodiscard]] bool RefundMatchesIdAt(int index, std::span<const std::int32_t> ids, const Type_VypRZD_obj& refund);

// ---- anonymised copies ----------------------------------------------------------
// Where the personal texts of a reconciliation record lie and how their
// placeholders are stored; the refund file and the reconciliation file keep
// the same fields at different offsets and code pages.
struct RefundAnonLayout {
  std::size_t employee_id, first_name, address, postcode, surname, title1, title2, note, birth1, birth2;
  std::size_t children;  // entry of child 1; 12 entries of 127 bytes follow
  int first_name_width;  // 0: not padded
  bool note_kamenicky;
  int note_width;
  bool child_names_kamenicky;
};
inline constexpr RefundAnonLayout kRefundAnonLayout{
    vyprzd::ID_ZAM.kOffset,    vyprzd::JMENO.kOffset,      vyprzd::ADRESA.kOffset,  vyprzd::PSC.kOffset,
    vyprzd::PRIJMENI.kOffset,  vyprzd::TITUL_PRED.kOffset, vyprzd::TITUL_ZA.kOffset, vyprzd::POZNAMKA.kOffset,
    vyprzd::RC1.kOffset,       vyprzd::RC2.kOffset,        vyprzd::DITE_RC1.kOffset - 1,
    0,                         false,                      254,                      true};
// Replaces names, titles, note, address, postcode and birth numbers of one
// stored record in place, with the placeholders and replacement birth numbers
// of the running anonymisation; empty fields stay empty.
void AnonymiseReconciliationTexts(std::span<std::uint8_t> record, const RefundAnonLayout& layout);
// RZ25VRD.DTA, a 2927-byte refund record.
void AnonymiseRefundRecord(std::span<std::uint8_t> record);

}  // namespace pel::payrolldata
