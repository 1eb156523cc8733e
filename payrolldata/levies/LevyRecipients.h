#pragma once
// The levy recipients of a period (MZ_ODVOD.TAB in the period's table
// folder): one 1900-byte record, no label. Bytes 0-49 are ten entries of the
// other levies (social insurance, tax advance, withholding tax, union,
// statutory insurance; five in use), bytes 50-1899 fifty entries of the
// health insurers. Each entry names the payee of the payee table and the
// bank output of the bank code list through which the levy is paid.
//
// The two lists each own one half of the record: a save reads the record
// as the file holds it now, under the file's lock and through the stream
// that holds the file for update, replaces its own half and puts the whole
// file in place in one step, so an edit of one list never overwrites the
// other's half and a failed write leaves the old file. The bytes are those
// of TOdvodyRec (payrolldata/layouts), which the computation reads too.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::params {
class TParam;
}

namespace pel::payrolldata {

// The shape of the levy table, as its layout (odvod) gives it.
inline constexpr std::int32_t kLevyFileLength = static_cast<std::int32_t>(odvod::kSize);
inline constexpr int kOtherLevyEntries = odvod::OS_PRIJEMCE.kDims[0].count;
inline constexpr int kOtherLeviesInUse = 5;
inline constexpr int kHealthLevyEntries = odvod::KODZP.kDims[0].count;
inline constexpr std::size_t kOtherLevyEntryLength = odvod::OS_PRIJEMCE.kDims[0].stride;
inline constexpr std::size_t kHealthLevyEntryLength = odvod::KODZP.kDims[0].stride;
inline constexpr std::size_t kHealthTableOffset = odvod::KODZP.kOffset;

// The label of other levy 1..5 ("Sociální pojištění" ...); empty otherwise.
[[nodiscard]] std::string OtherLevyLabel(int number);

// ---- health insurer recipient ------------------------------------------------------

class Type_OdvodZdrPoj_obj : public records::Type_Data_obj {
 public:
  // A recipient without links; without a payee list it keeps none of the
  // three lists, after "Interní chyba, nealokováno "zvenku": Příjemci".
  Type_OdvodZdrPoj_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                       TExtObjectListPojistovna* insurers);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // PjKod, bcKVy (0..255), KodPojistovna (0..65535, a code the insurer
  // table lacks kept as the recipient's own; std::out_of_range
  // beyond), ZpZkr (padded or cut to 8); other keys are ignored.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint16_t InsurerCode() const;
  [[nodiscard]] std::int32_t RecipientPayeeCode() const;
  [[nodiscard]] std::uint8_t OutputCode() const;
  [[nodiscard]] std::string InsurerShortName() const;  // trimmed
  [[nodiscard]] Type_Pojistovna_obj* LinkedInsurer() const { return insurer_; }
  [[nodiscard]] Type_BankPrij_obj* LinkedPayee() const { return payee_; }
  [[nodiscard]] Type_BankyC_obj* LinkedBank() const { return bank_; }
  void SetShortName(std::string_view text);
  // Links the three records; the kept code of an unknown insurer goes.
  void Link(Type_Pojistovna_obj* insurer, Type_BankPrij_obj* payee, Type_BankyC_obj* bank);
  // Without a linked insurer the recipient keeps this code as its own
  // (an insurer the built-in table does not know): InsurerCode answers it
  // and the save writes it.
  void KeepInsurerCode(std::uint16_t code);

  [[nodiscard]] static int CompareByInsurerCode(core::TObject* a, core::TObject* b);

 private:
  std::string short_name_ = std::string(8, ' ');
  std::uint16_t kept_code_ = 0;
  Type_Pojistovna_obj* insurer_ = nullptr;
  Type_BankyC_obj* bank_ = nullptr;
  Type_BankPrij_obj* payee_ = nullptr;
  TExtObjectListBankPrij* payees_ = nullptr;
  TExtObjectListBankyC* banks_ = nullptr;
  TExtObjectListPojistovna* insurers_ = nullptr;
};

// ---- other levy recipient ----------------------------------------------------------

class Type_OdvodSocPoj_obj : public records::Type_Data_obj {
 public:
  Type_OdvodSocPoj_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // PjKod, bcKVy (0..255), SpKod, SpNaz (cut to 18).
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint8_t RecipientCode() const { return number_; }
  [[nodiscard]] std::string Label() const { return label_; }
  [[nodiscard]] std::int32_t RecipientPayeeCode() const;
  [[nodiscard]] std::uint8_t OutputCode() const;
  [[nodiscard]] Type_BankPrij_obj* LinkedPayee() const { return payee_; }
  [[nodiscard]] Type_BankyC_obj* LinkedBank() const { return bank_; }
  void SetNumberAndLabel(std::uint8_t number, std::string_view label);
  void Link(Type_BankPrij_obj* payee, Type_BankyC_obj* bank);

 private:
  std::uint8_t number_ = 0;
  std::string label_;
  Type_BankyC_obj* bank_ = nullptr;
  Type_BankPrij_obj* payee_ = nullptr;
  TExtObjectListBankPrij* payees_ = nullptr;
  TExtObjectListBankyC* banks_ = nullptr;
};

// The company values the payment variable symbol is made of.
struct TLevyCompany {
  std::int32_t number = 0;          // P002 as a number
  std::string id;                   // the company ID text
  std::string organisation_number;  // the organisation number text
  [[nodiscard]] static TLevyCompany From(params::TParam& param);
};

// ---- the lists ---------------------------------------------------------------------

// What both lists share: the file, its creation with an empty record, the
// read of the record and the save of one half.
class TLevyListBase : public TPayrollFileList {
 public:
  TLevyListBase();
  void WriteNewFileHeader() override;

 protected:
  // Sets the file name, creates a missing file and opens it for reading;
  // false (after the file's message, the file closed) when it cannot be
  // opened or is shorter than one record.
  [[nodiscard]] bool OpenAndRead(TOdvodyRec& record);
  // Under the whole file's lock reads the record through the open update
  // stream as the file holds it now, lets `fill` replace its own half and
  // puts the file in place through the same stream, which goes on holding
  // it; false when the list is not open for update or a step fails (after
  // the file's message; the file unchanged).
  [[nodiscard]] bool SaveHalf(const std::function<void(TOdvodyRec&)>& fill);

  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
};

class TExtObjectListOdvodZdrPoj : public TLevyListBase {
 public:
  TExtObjectListOdvodZdrPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                            TExtObjectListPojistovna* insurers);
  ~TExtObjectListOdvodZdrPoj() override;

  void InitSortFunctions() override;
  // The file's health entries in file order (codes 0, 217, 222, 227, 228
  // and 99 skipped), then the one recipient of the unset insurer 99; payee
  // codes missing from the payee table are reported once at the end.
  // NotLoaded after the message when the file cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Writes the recipients as health entries 1, 2 ... (insurer 99 only the
  // first time); the other half of the file stays. std::out_of_range with
  // nothing written for more than 50.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] TExtObjectListBankPrij* PayeeList() const { return payees_; }
  [[nodiscard]] Type_OdvodZdrPoj_obj* RecordAt(int index) const;
  [[nodiscard]] Type_OdvodZdrPoj_obj* FindByInsurerCode(std::uint16_t code) const;
  [[nodiscard]] std::string VariableSymbolOf(std::uint16_t insurer_code) const;
  [[nodiscard]] std::string PaymentVariableSymbol(std::uint16_t insurer_code,
                                                  const TLevyCompany& company) const;
  void FillCodeTexts(bool with_empty_entry);
  [[nodiscard]] std::vector<std::string> InsurerPickList(bool without_unset_insurer) const;

 private:
  TExtObjectListBankPrij* payees_;
  TExtObjectListBankyC* banks_;
  TExtObjectListPojistovna* insurers_;
};

class TExtObjectListOdvodSocPoj : public TLevyListBase {
 public:
  TExtObjectListOdvodSocPoj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks);
  ~TExtObjectListOdvodSocPoj() override;

  // The five other levies, numbered 1 to 5 with their labels.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Recipient i fills other-levy entry i + 1, entries behind them become
  // zero; the health half stays. std::out_of_range for more than 10.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] TExtObjectListBankPrij* PayeeList() const { return payees_; }
  [[nodiscard]] Type_OdvodSocPoj_obj* RecordAt(int index) const;
  [[nodiscard]] Type_OdvodSocPoj_obj* FindByRecipientCode(std::uint8_t number) const;

 private:
  TExtObjectListBankPrij* payees_;
  TExtObjectListBankyC* banks_;
};

}  // namespace pel::payrolldata
