#pragma once
// A payment order of the bank module and the order-set files that keep the
// orders of one bank and one kinds set: "B" + bank type (two digits) + five
// kind letters + ".DTA" in the bank data folder, 499-byte records without a
// label, texts in the Kamenický code page. The same records hold the
// Česká spořitelna module files MZ_SPORB.DTA and MZ_SPORZ.DTA.
//
// In memory an order is a 279-byte image (amounts, accounts, symbols, the
// order's group and codes) and the records it was made from (employee,
// deduction kind, wage item, bank), which are not stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/obecb.h"
#include "records/layouts/obecbfile.h"

namespace pel::payrolldata {
class Type_BankyC_obj;
}

namespace pel::payments::bank {

using core::TYPDATUM;

// ---- kinds sets -----------------------------------------------------------------------

inline constexpr std::uint16_t kKindAdvances = 0x0001;
inline constexpr std::uint16_t kKindAllDeductions = 0x0002;
inline constexpr std::uint16_t kKindFunds = 0x0004;
inline constexpr std::uint16_t kKindLevies = 0x0008;
inline constexpr std::uint16_t kKindSavingsSettlement = 0x0010;
inline constexpr std::uint16_t kKindSavingsAdvances = 0x0040;
inline constexpr std::uint16_t kKindOtherDeductions = 0x0100;
inline constexpr std::uint16_t kKindPayouts = 0x0200;

// "B" + bank type as two digits + the five kind letters + ".DTA".
[[nodiscard]] std::string OrderSetFileName(int bank_type, std::uint16_t kinds);
// The eight characters before the extension.
[[nodiscard]] std::string OrderSetBaseName(int bank_type, std::uint16_t kinds);
// The kinds of an order-set file name (the five letters after "Bnn").
[[nodiscard]] std::uint16_t KindsFromFileName(std::string_view name);

class Type_SestavaMnozina_obj {
 public:
  explicit Type_SestavaMnozina_obj(std::uint16_t kinds);
  [[nodiscard]] std::uint16_t Kinds() const { return kinds_; }
  [[nodiscard]] const std::string& Caption() const { return caption_; }

 private:
  std::uint16_t kinds_;
  std::string caption_;
};

class TObjectListSestavaMnozina {
 public:
  void Add(std::uint16_t kinds) { sets_.emplace_back(kinds); }
  [[nodiscard]] std::uint16_t AllCreatedKinds() const;
  [[nodiscard]] const std::vector<Type_SestavaMnozina_obj>& Sets() const { return sets_; }

 private:
  std::vector<Type_SestavaMnozina_obj> sets_;
};

// ---- the order -------------------------------------------------------------------------

inline constexpr std::size_t kObecBImageLength = obecb::kSize;
inline constexpr std::int32_t kObecBFileRecordLength = static_cast<std::int32_t>(obecbfile::kSize);

// Order groups (OBB14).
inline constexpr std::int32_t kGroupPayout = 0;
inline constexpr std::int32_t kGroupFund = -1;
inline constexpr std::int32_t kGroupLevy = -2;
inline constexpr std::int32_t kGroupAdvance = -5;
inline constexpr std::int32_t kGroupOtherDeduction = -8;

class Type_ObecB_obj : public records::Type_Data_obj {
 public:
  using Image = std::array<std::uint8_t, kObecBImageLength>;

  Type_ObecB_obj(std::uint8_t bank_type, std::uint16_t kinds);
  [[nodiscard]] static std::unique_ptr<Type_ObecB_obj> CreateFromRecord(const Image& image, std::uint8_t bank_type,
                                                                       std::uint16_t kinds);
  [[nodiscard]] static std::unique_ptr<Type_ObecB_obj> CreateCopy(const Type_ObecB_obj& order);
  // A summary order standing for the orders summed into it; its amount is
  // set by the caller.
  [[nodiscard]] static std::unique_ptr<Type_ObecB_obj> CreateSummary(const Type_ObecB_obj& order);

  void SetRecord(const Image& image) { image_.Bytes() = image; }
  void GetRecord(Image& image) const { image = image_.Bytes(); }
  [[nodiscard]] const Image& RecordImage() const { return image_.Bytes(); }
  [[nodiscard]] std::uint16_t Kinds() const { return kinds_; }

  // ---- the items --------------------------------------------------------------------
  [[nodiscard]] std::uint8_t BankType() const { return image_.u8(obecb::BANKTYPE); }
  void SetBankType(std::uint8_t type) { image_.set(obecb::BANKTYPE, type); }
  [[nodiscard]] std::int32_t Amount() const;             // OBB01, whole crowns
  void SetAmount(std::int32_t crowns);
  [[nodiscard]] std::string Text(int item) const;         // OBB02 ... OBB28 short strings, trimmed
  void SetText(int item, std::string_view text);
  [[nodiscard]] std::uint16_t OrdererBankCode() const;    // OBB04
  void SetOrdererBankCode(std::uint16_t code);
  [[nodiscard]] std::uint16_t RecipientBankCode() const;  // OBB09
  void SetRecipientBankCode(std::uint16_t code);
  [[nodiscard]] std::uint16_t ConstantSymbol() const;     // OBB11
  void SetConstantSymbol(std::uint16_t symbol);
  [[nodiscard]] std::int32_t OrderGroup() const;          // OBB14
  void SetOrderGroup(std::int32_t group);
  [[nodiscard]] std::int32_t Creditor() const;            // OBB15
  void SetCreditor(std::int32_t creditor);
  [[nodiscard]] bool IsSummedOrder() const { return image_.u8(obecb::OBB16) != 0; }  // OBB16
  void SetSummed(bool summed) { image_.set(obecb::OBB16, static_cast<std::uint8_t>(summed ? 1 : 0)); }
  [[nodiscard]] std::uint8_t OrdererCode() const { return image_.u8(obecb::OBB17); }  // OBB17
  void SetOrdererCode(std::uint8_t code) { image_.set(obecb::OBB17, code); }
  [[nodiscard]] std::int32_t RecipientCode() const;       // OBB18
  void SetRecipientCode(std::int32_t code);
  [[nodiscard]] std::int32_t EmployeeId() const;          // OBB19
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] bool IsSummary() const { return image_.u8(obecb::OBB20) != 0; }  // OBB20
  [[nodiscard]] std::uint8_t Charges() const { return image_.u8(obecb::OBB23); }  // OBB23
  void SetCharges(std::uint8_t nakl) { image_.set(obecb::OBB23, nakl); }
  [[nodiscard]] TYPDATUM IssueDate() const;               // OBB24
  void SetIssueDate(TYPDATUM date);
  [[nodiscard]] TYPDATUM DueDate() const;                 // OBB25
  void SetDueDate(TYPDATUM date);
  [[nodiscard]] std::uint8_t DeductionKind() const { return image_.u8(obecb::OBB26); }  // OBB26
  void SetDeductionKind(std::uint8_t kind) { image_.set(obecb::OBB26, kind); }

  // Prefix (6) "-" number (10) "/" bank code (4), zero-filled.
  [[nodiscard]] std::string OrdererAccountText() const;

  // The records the order was made from (not owned, not stored).
  void SetEmployee(records::Type_Data_obj* employee) { employee_ = employee; }
  void SetDeductionKindRecord(records::Type_Data_obj* kind) { deduction_kind_ = kind; }
  void SetWageItem(records::Type_Data_obj* item) { wage_item_ = item; }
  void SetBank(payrolldata::Type_BankyC_obj* bank) { bank_ = bank; }
  [[nodiscard]] records::Type_Data_obj* Employee() const { return employee_; }
  [[nodiscard]] records::Type_Data_obj* DeductionKindRecord() const { return deduction_kind_; }
  [[nodiscard]] records::Type_Data_obj* WageItem() const { return wage_item_; }
  [[nodiscard]] payrolldata::Type_BankyC_obj* Bank() const { return bank_; }
  // The debit account its accounting link gives ("UcetD" of the deduction
  // kind, else "THPr.UcetD" of the wage item); empty without a link.
  [[nodiscard]] std::string LinkDebitAccount() const;
  // A summary order's debit account common to its whole run ("0" when the
  // run's accounts differ); empty for other orders.
  [[nodiscard]] const std::string& CommonDebitAccount() const { return common_debit_; }
  void SetCommonDebitAccount(std::string account) { common_debit_ = std::move(account); }

  // The order's own items ("OBB01" ...), the virtual ones ("v_ob_Veritel",
  // "vg_HPucetPJ" ...) and those of the records it was made from ("Y1a" of
  // the employee, "UcetD" of the deduction kind ...).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::string ItemText(std::string_view key);

 private:
  platform::ByteRecord<obecb::kSize> image_;
  std::uint16_t kinds_ = 0;
  records::Type_Data_obj* employee_ = nullptr;
  records::Type_Data_obj* deduction_kind_ = nullptr;
  records::Type_Data_obj* wage_item_ = nullptr;
  payrolldata::Type_BankyC_obj* bank_ = nullptr;
  std::string common_debit_;
};

// ---- the order-set file ---------------------------------------------------------------

// The 499-byte file record of an order and back. Texts are trimmed; the bank
// and branch names and the order text go into the Kamenický code page. A
// levy is never stored as summed.
[[nodiscard]] std::array<std::uint8_t, kObecBFileRecordLength> ObecBFileRecord(const Type_ObecB_obj::Image& image);
[[nodiscard]] Type_ObecB_obj::Image ObecBImageFromFile(std::span<const std::uint8_t> record);

class TObecBStream : public base::TExtFixedFileStream {
 public:
  TObecBStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TObecBStream> CreateForRead(const std::string& path, int mode);

  // 0 read, 3 failed (after "Chyba -" and the file layer's message).
  [[nodiscard]] int ReadOrder(Type_ObecB_obj::Image& image, std::int32_t n);
};

// Writes the orders as a whole order-set file, in place of the old one in one
// step; false (the old file kept) when the write failed.
[[nodiscard]] bool WriteOrderSetFile(const std::string& path, const std::vector<const Type_ObecB_obj*>& orders);
// The orders of an order-set file; a file that is not whole records is
// refused with the file layer's exception.
[[nodiscard]] std::vector<std::unique_ptr<Type_ObecB_obj>> ReadOrderSetFile(const std::string& path,
                                                                          std::uint16_t kinds);

}  // namespace pel::payments::bank
