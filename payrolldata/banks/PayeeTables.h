#pragma once
// The payee table ("Tabulka příjemců", PRIJNOVA.TAB or the archive
// PRIJARCH.TAB: 401-byte records from the first byte on, no label) and the
// payer table ("Tabulka příkazců", PRIKAZCI.TAB: 199-byte records) of the
// bank-order module. Deductions and funds name a payee by its code; a payee
// names the payer whose account pays it.
//
// Both files are saved whole: the new content replaces the old file in one
// step while the list holds it open for update, so a failed write leaves
// the old table and no other user writes in between.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/bankprij.h"
#include "records/layouts/bankprik.h"
#include "records/layouts/prikazci.h"
#include "records/layouts/prijnova.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPayeeFileRecordLength = static_cast<std::int32_t>(kontroly::prijnova::kSize);
inline constexpr std::int32_t kPayerFileRecordLength = static_cast<std::int32_t>(prikazci::kSize);
inline constexpr std::size_t kPayeeRecordLength = 140;
inline constexpr std::size_t kPayerRecordLength = 155;
static_assert(bankprij::kSize == kPayeeRecordLength && bankprik::kSize == kPayerRecordLength,
              "the records in memory are their layouts' length");

class TExtObjectListBankPrik;

// The account as "prefix-account/bank": the prefix part only for a prefix
// that is neither empty nor "0", the bank code as four digits.
[[nodiscard]] std::string FormatAccountNumber(std::string_view prefix, std::string_view account,
                                              std::uint16_t bank_code);

// ---- payer -----------------------------------------------------------------------

class Type_BankPrik_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kPayerRecordLength>;
  explicit Type_BankPrik_obj(bool code_mode = false) : code_mode_(code_mode) {}
  Type_BankPrik_obj(const Buffer& record, bool code_mode) : code_mode_(code_mode) { record_.Bytes() = record; }

  void SetRecord(const Buffer& r) { record_.Bytes() = r; }
  void CopyRecordTo(Buffer& r) const { r = record_.Bytes(); }
  [[nodiscard]] const Buffer& RecordBuffer() const { return record_.Bytes(); }
  [[nodiscard]] bool IsCodeMode() const { return code_mode_; }

  // PkKod, PkPre, PkCUc, PkSmK (four digits), PkBan, PkPob, PkIBA, PkSwi,
  // PkFpo, PkMEN ("CZK"), Pk_Uc (the formatted account).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // By item code: 6601 code, 6602 prefix, 6603 account, 6604 bank code,
  // 6611 "CZK", 6699 the formatted account; by key otherwise.
  bool GetItem(std::string_view key, int code, double& value, std::string& text,
               int occurrence) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint8_t PayerCode() const { return record_.u8(bankprik::KODPRIK); }
  [[nodiscard]] std::string Prefix() const;
  [[nodiscard]] std::string Account() const;
  [[nodiscard]] std::uint16_t BankCode() const;
  [[nodiscard]] std::string BankName() const;
  [[nodiscard]] std::string BranchName() const;
  [[nodiscard]] std::string Iban() const;
  [[nodiscard]] std::string Swift() const;
  [[nodiscard]] std::int32_t RecordNumber() const;

  void SetPayerCode(std::uint8_t code) { record_.set(bankprik::KODPRIK, code); }
  void SetPrefix(std::string_view text);
  void SetAccount(std::string_view text);
  void SetBankCode(std::uint16_t code);
  void SetBankName(std::string_view text);
  void SetBranchName(std::string_view text);
  void SetIban(std::string_view text);
  void SetSwift(std::string_view text);
  void SetRecordNumber(std::int32_t n);

  // Prefix right-aligned in 6 and account right-aligned in 10 characters.
  [[nodiscard]] std::string AccountSortKey() const;
  [[nodiscard]] static int CompareByCode(core::TObject* a, core::TObject* b);
  [[nodiscard]] static int CompareByAccount(core::TObject* a, core::TObject* b);

 private:
  platform::ByteRecord<kPayerRecordLength> record_;
  bool code_mode_ = false;
};

class TExtObjectListBankPrik : public TPayrollRecordList<Type_BankPrik_obj> {
 public:
  TExtObjectListBankPrik();
  ~TExtObjectListBankPrik() override;

  void InitSortFunctions() override;
  // PRIKAZCI.TAB of the bank table folder (unless a file name was set),
  // created when missing; payers with code 0 are left out unless a filter
  // decides; sorted by code. NotLoaded after the message for a damaged file.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Every payer with a code, in list order; the file then holds exactly
  // those. The list must be open for update (BeginEdit); false when it is
  // not or the write failed (the old file stays).
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_BankPrik_obj* RecordAt(int index) const;
  [[nodiscard]] Type_BankPrik_obj* FindByPayerCodeQuiet(std::uint8_t code) const;
  // As the quiet form; a miss is reported (or counted while the list
  // collects errors) and answers nullptr.
  [[nodiscard]] Type_BankPrik_obj* FindByPayerCode(std::uint8_t code);
  [[nodiscard]] std::vector<std::string> DistinctPayerCodes() const;

  // The 199-byte file record of a payer, and back.
  [[nodiscard]] static std::array<std::uint8_t, kPayerFileRecordLength> ToFileRecord(
      const Type_BankPrik_obj& payer);
  [[nodiscard]] static std::unique_ptr<Type_BankPrik_obj> FromFileRecord(
      std::span<const std::uint8_t> raw, std::int32_t record_number);

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
};

// ---- payee -----------------------------------------------------------------------

class Type_BankPrij_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kPayeeRecordLength>;
  // A new payee of the payer list (record number -1). Without a payer list
  // the payee is made all the same, after "Interní chyba, nealokováno
  // "zvenku": Příkazci".
  explicit Type_BankPrij_obj(TExtObjectListBankPrik* payers);
  Type_BankPrij_obj(TExtObjectListBankPrik* payers, const Buffer& record);
  // The placeholder payee: code 0, note "NEPOUŽIT".
  [[nodiscard]] static std::unique_ptr<Type_BankPrij_obj> CreateUnused(TExtObjectListBankPrik* payers);

  void SetRecord(const Buffer& r) { record_.Bytes() = r; }
  void CopyRecordTo(Buffer& r) const { r = record_.Bytes(); }
  [[nodiscard]] const Buffer& RecordBuffer() const { return record_.Bytes(); }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::int32_t RecipientCode() const;
  [[nodiscard]] std::string Prefix() const;
  [[nodiscard]] std::string Account() const;
  [[nodiscard]] std::uint16_t BankCode() const;
  [[nodiscard]] std::string VariableSymbol() const;  // as stored
  [[nodiscard]] std::int32_t ConstantSymbol() const;
  [[nodiscard]] bool AddUp() const { return record_.u8(bankprij::SCITAT) != 0; }
  [[nodiscard]] std::string Note() const;
  [[nodiscard]] std::string Swift() const;
  [[nodiscard]] std::string Iban() const;
  [[nodiscard]] std::uint8_t Charges() const { return record_.u8(bankprij::POPLATKY); }
  [[nodiscard]] std::string SpecificSymbol() const;
  // The payer code as stored in the file (kept when no payer was found).
  [[nodiscard]] std::int32_t StoredPayerCode() const;
  [[nodiscard]] std::int32_t RecordNumber() const;

  void SetRecipientCode(std::int32_t code);
  void SetPrefix(std::string_view text);
  void SetAccount(std::string_view text);
  void SetBankCode(std::uint16_t code);
  void SetVariableSymbol(std::string_view text);
  void SetConstantSymbol(std::int32_t value);
  void SetAddUp(bool on) { record_.set(bankprij::SCITAT, on ? 1 : 0); }
  void SetNote(std::string_view text);
  void SetSwift(std::string_view text);
  void SetIban(std::string_view text);
  void SetCharges(std::uint8_t value) { record_.set(bankprij::POPLATKY, value); }
  void SetSpecificSymbol(std::string_view text);
  void SetStoredPayerCode(std::int32_t code);
  void SetRecordNumber(std::int32_t n);

  // The linked payer (nullptr when none); linking one stores its code.
  [[nodiscard]] Type_BankPrik_obj* Payer() const { return payer_; }
  void SetPayer(Type_BankPrik_obj* payer);
  [[nodiscard]] TExtObjectListBankPrik* PayerList() const { return payers_; }

  [[nodiscard]] std::string AccountSortKey() const;
  [[nodiscard]] static int CompareByCode(core::TObject* a, core::TObject* b);
  [[nodiscard]] static int CompareByAccount(core::TObject* a, core::TObject* b);

 private:
  platform::ByteRecord<kPayeeRecordLength> record_;
  TExtObjectListBankPrik* payers_ = nullptr;
  Type_BankPrik_obj* payer_ = nullptr;
};

class TExtObjectListBankPrij : public TPayrollRecordList<Type_BankPrij_obj> {
 public:
  // The payer list must outlive the payee list and be loaded first.
  TExtObjectListBankPrij(TExtObjectListBankPrik* payers, bool archive);
  ~TExtObjectListBankPrij() override;

  void InitSortFunctions() override;
  // PRIJNOVA.TAB (PRIJARCH.TAB for the archive) of the bank table folder
  // unless a file name was set, created when missing. The current table
  // starts with the placeholder payee; payees with code 0 are left out
  // unless a filter decides; payer codes missing from the payer list are
  // reported once after the load; sorted by code. NotLoaded after the
  // message for a damaged file, with nothing of it in the list.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Every payee with a code, in list order (the placeholder is left out);
  // the file then holds exactly those. Open for update (BeginEdit) first;
  // false when it is not or the write failed (the old file stays).
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] bool IsArchive() const { return archive_; }
  [[nodiscard]] TExtObjectListBankPrik* PayerList() const { return payers_; }
  [[nodiscard]] Type_BankPrij_obj* RecordAt(int index) const;
  // nullptr for code 0, else the first payee with the code or nullptr.
  [[nodiscard]] Type_BankPrij_obj* FindByRecipientCode(std::int32_t code) const;
  // As above; a miss is reported, or counted while the list collects errors.
  [[nodiscard]] Type_BankPrij_obj* FindByRecipientCodeReported(std::int32_t code);
  // As the reported form, but code 0 finds the placeholder.
  [[nodiscard]] Type_BankPrij_obj* FindByRecipientCodeAnyReported(std::int32_t code);
  void RelinkPayers();
  [[nodiscard]] std::vector<std::string> DistinctRecipientCodes() const;
  void FillPickTexts();

  // The 401-byte file record of a payee, and back (the payer looked up in
  // the payer list, reported when missing).
  [[nodiscard]] static std::array<std::uint8_t, kPayeeFileRecordLength> ToFileRecord(
      const Type_BankPrij_obj& payee);
  [[nodiscard]] static std::unique_ptr<Type_BankPrij_obj> FromFileRecord(
      TExtObjectListBankPrik* payers, std::span<const std::uint8_t> raw, std::int32_t record_number);

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  Type_BankPrij_obj* FindReported(std::int32_t code, bool any);

  TExtObjectListBankPrik* payers_;
  bool archive_;
};

}  // namespace pel::payrolldata
