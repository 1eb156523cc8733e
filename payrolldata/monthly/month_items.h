#pragma once
// The month's items of the employees as the payroll program edits them: one
// item (wage item, deduction or deviation) in memory, the stream of the
// item files by document (MZ_MESPM/S/O/P/E.DTA, 29-byte records after an
// 'M' label) and of the employee blocks (MZ_MESP.DTA), and the list that
// loads, saves and merges them into the employees' blocks.
//
// The 29-byte slot and the 1914-byte block are the bytes of
// payrolldata/layouts (TVetaMesp) and of month_input_file, which the computation
// console reads as well: this unit only converts them.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/deductionkinds/IDeductionAccounts.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/mso.h"

namespace pel::master {
class Type_Kmen_obj;
class TKmenStream;
}  // namespace pel::master

namespace pel::payrolldata {

class Type_NazMPol_obj;
class TExtObjectListNazMPol;
class Type_BankyC_obj;
class TExtObjectListBankyC;
class Type_BankPrij_obj;
class TExtObjectListBankPrij;

// Item kinds (TypPo).
inline constexpr std::uint8_t kMsoWageItem = 1;
inline constexpr std::uint8_t kMsoDeduction = 2;
inline constexpr std::uint8_t kMsoDayDeviation = 5;   // code up to 1000
inline constexpr std::uint8_t kMsoHourDeviation = 6;  // code above 1000

// List modes: 1 wage items, 2 deductions, 3 deviations (item files), 4 the
// items of one employee's block, 5 wage items with a deduction of kind 21,
// 6 deductions with bank links.
inline constexpr int kMsoRecordSize = 56;
using TMsoRecord = std::array<std::uint8_t, kMsoRecordSize>;
static_assert(mso::kSize == kMsoRecordSize, "an item is its layout's length");

// The links an item needs to answer its codes; none is owned.
struct TMsoLinks {
  master::Type_Kmen_obj* master = nullptr;
  TExtObjectListNazMPol* wage_items = nullptr;
  IDeductionAccounts* accounts = nullptr;
  TExtObjectListBankyC* banks = nullptr;
  TExtObjectListBankPrij* payees = nullptr;
  TExtObjectListOdchylky* deviations = nullptr;
};

class Type_MSO_obj : public records::Type_Data_obj {
 public:
  Type_MSO_obj(int mode, const TMsoLinks& links);
  [[nodiscard]] static std::unique_ptr<Type_MSO_obj> CreateWageItem(TExtObjectListNazMPol* definitions);
  [[nodiscard]] static std::unique_ptr<Type_MSO_obj> CreateDeduction(IDeductionAccounts* accounts,
                                                                     TExtObjectListBankyC* banks,
                                                                     TExtObjectListBankPrij* payees);
  [[nodiscard]] static std::unique_ptr<Type_MSO_obj> CreateDeviation(TExtObjectListOdchylky* deviations);

  // The 56 bytes; the links of the code object, bank and payee travel with
  // the object, the image keeps their places zero.
  void SetRecord(const TMsoRecord& image) { record_.Bytes() = image; }
  void CopyRecordTo(TMsoRecord& out) const { out = record_.Bytes(); }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() { return record_.Span(); }

  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] const TMsoLinks& Links() const { return links_; }
  [[nodiscard]] master::Type_Kmen_obj* Master() const { return links_.master; }
  void SetMaster(master::Type_Kmen_obj* master) { links_.master = master; }

  // ---- fields ----
  [[nodiscard]] std::int32_t SortValue() const;
  [[nodiscard]] std::uint8_t TypPo() const { return record_.u8(mso::TYPPO); }
  void SetTypPo(std::uint8_t v) { record_.set(mso::TYPPO, v); }
  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t v);
  [[nodiscard]] std::int32_t Amount() const;
  void SetAmount(std::int32_t v);
  [[nodiscard]] std::uint8_t EnteredBy() const { return record_.u8(mso::ZADAL); }
  void SetEnteredBy(std::uint8_t v) { record_.set(mso::ZADAL, v); }
  [[nodiscard]] std::int32_t CostCentre() const;
  void SetCostCentre(std::int32_t v);
  // Obdob (wage item), Verit (deduction), ZvlDN (deviation).
  [[nodiscard]] std::uint16_t Shared16() const;
  void SetShared16(std::uint16_t v);
  [[nodiscard]] std::uint8_t FirstDay() const { return record_.u8(mso::DENZAC); }
  void SetFirstDay(std::uint8_t v) { record_.set(mso::DENZAC, v); }
  [[nodiscard]] double Hours() const;
  void SetHours(double h);
  [[nodiscard]] std::int16_t Days() const;
  void SetDays(std::int16_t v);
  [[nodiscard]] std::uint8_t LastDay() const { return record_.u8(mso::DENKON); }
  void SetLastDay(std::uint8_t v) { record_.set(mso::DENKON, v); }

  // ---- code objects ----
  [[nodiscard]] Type_NazMPol_obj* WageItemDefinition() const { return wage_item_; }
  void SetWageItemDefinition(Type_NazMPol_obj* d) { wage_item_ = d; }
  [[nodiscard]] records::Type_Data_obj* DeductionAccount() const { return account_; }
  void SetDeductionAccount(records::Type_Data_obj* a) { account_ = a; }
  [[nodiscard]] Type_Odchylka_obj* Deviation() const { return deviation_; }
  void SetDeviation(Type_Odchylka_obj* d) { deviation_ = d; }
  [[nodiscard]] Type_BankyC_obj* Bank() const { return bank_; }
  void SetBank(Type_BankyC_obj* b) { bank_ = b; }
  [[nodiscard]] Type_BankPrij_obj* Payee() const { return payee_; }
  void SetPayee(Type_BankPrij_obj* p) { payee_ = p; }
  // The wage-item number of the definition (low byte), 0 without one.
  [[nodiscard]] int WageItemNumber() const;
  // The deduction kind of the account (its "DruhS"), 0 without one.
  [[nodiscard]] int DeductionKind() const;
  [[nodiscard]] int DeviationCode() const;
  // The code the item was read with, kept for a code the code lists lack;
  // the deviation's code when the item has one.
  [[nodiscard]] int DeviationCodeOrKept() const;
  void SetKeptCode(std::uint16_t code);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  // "code;first;last;hours;special;" with the hours as hours and minutes
  // (7.5 -> 7.3) or as they stand.
  [[nodiscard]] std::string DeviationExportText() const;
  [[nodiscard]] std::string DeviationExportTextDecimal() const;

  // ---- the 29-byte file slot ----
  void ReadWageItem(const TVetaMesp& slot);
  void ReadDeduction(const TVetaMesp& slot);
  void ReadDeviation(const TVetaMesp& slot);
  // The slot of the item's kind (the user who writes it as ZADAL).
  [[nodiscard]] TVetaMesp ToSlot() const;

 private:
  [[nodiscard]] std::string ExportText(bool hours_and_minutes) const;
  platform::ByteRecord<kMsoRecordSize> record_;
  int mode_ = 0;
  TMsoLinks links_;
  Type_NazMPol_obj* wage_item_ = nullptr;
  records::Type_Data_obj* account_ = nullptr;
  Type_Odchylka_obj* deviation_ = nullptr;
  Type_BankyC_obj* bank_ = nullptr;
  Type_BankPrij_obj* payee_ = nullptr;
};

// The number a written item carries as its author: the logged-in user's, 2
// when nobody is logged in.
[[nodiscard]] std::uint8_t MonthlyItemAuthor();

class TMSOstream : public base::TExtFixedFileStream {
 public:
  TMSOstream(const std::string& path, const base::TOpenSpec& spec, std::int32_t record_length, int mode);
  [[nodiscard]] static std::unique_ptr<TMSOstream> CreateForRead(const std::string& path, int open_mode, int mode);
  [[nodiscard]] static std::unique_ptr<TMSOstream> CreateForUpdate(const std::string& path, int open_mode,
                                                                   int mode);
  // Mode 4: 1914-byte blocks; other modes 29-byte items.
  [[nodiscard]] static std::unique_ptr<TMSOstream> CreateNew(const std::string& path, int create_mode, int mode);
  // MZ_MESP.DTA shared read-write with its record locks (mode 4).
  [[nodiscard]] static std::unique_ptr<TMSOstream> Create(const std::string& path);

  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] std::string GetDisplayName() const override { return "Měsíční položky"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "měsíčních položek"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "měsíčním položkám"; }

  bool WriteItem(const Type_MSO_obj& item, std::int32_t n);

  [[nodiscard]] TMonthlyReadResult ReadEmployeeBlock(TDosMSORecord& out, std::int32_t position, bool lock);
  [[nodiscard]] bool WriteEmployeeBlock(const TDosMSORecord& block, bool unlock);

  // The 'M' label from the company period with its extra byte REZERVA2 = 1.
  bool WriteFileLabel(char kind_letter, bool release) override;

 private:
  int mode_;
};

class TExtObjectListMSO : public core::TExtObjectListStream {
 public:
  TExtObjectListMSO(int mode, master::TKmenStream* master_stream, const TMsoLinks& links);
  ~TExtObjectListMSO() override;

  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateWageItems(master::TKmenStream* ms,
                                                                          TExtObjectListNazMPol* definitions);
  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateWageItemsWithDeduction(
      master::TKmenStream* ms, TExtObjectListNazMPol* definitions);
  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateDeductions(master::TKmenStream* ms,
                                                                           IDeductionAccounts* accounts);
  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateDeductionsWithBank(master::TKmenStream* ms,
                                                                                   IDeductionAccounts* accounts,
                                                                                   TExtObjectListBankyC* banks,
                                                                                   TExtObjectListBankPrij* payees);
  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateDeviations(master::TKmenStream* ms,
                                                                           TExtObjectListOdchylky* deviations);
  [[nodiscard]] static std::unique_ptr<TExtObjectListMSO> CreateForEmployee(master::TKmenStream* ms,
                                                                            const TMsoLinks& links);

  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] const TMsoLinks& Links() const { return links_; }
  [[nodiscard]] master::TKmenStream* MasterStream() const { return master_stream_; }

  void InitSortFunctions() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;

  // The item file of the list's mode (created with its label when missing).
  [[nodiscard]] core::LoadResult LoadFile(core::TItemFilter filter);
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override { return LoadFile(std::move(filter)); }
  // The slot read as the list's kind (a list of one employee's block: the
  // kind of the code list it links) and added when the filter accepts it.
  void AddFromSlot(const core::TItemFilter& filter, const TVetaMesp& slot);

  // The employee's block into three new lists of mode 4. An unreadable
  // block is reported and gives three empty lists (NotLoaded).
  [[nodiscard]] core::LoadResult LoadEmployeeItems(const core::TItemFilter& wage_filter,
                                                   const core::TItemFilter& deduction_filter,
                                                   const core::TItemFilter& deviation_filter,
                                                   std::unique_ptr<TExtObjectListMSO>& wage_items,
                                                   std::unique_ptr<TExtObjectListMSO>& deductions,
                                                   std::unique_ptr<TExtObjectListMSO>& deviations,
                                                   bool load_wage_items, bool load_deductions,
                                                   bool load_deviations);
  // The lists from a block already read.
  void SplitEmployeeBlock(const TDosMSORecord& block, const core::TItemFilter& wage_filter,
                          const core::TItemFilter& deduction_filter, const core::TItemFilter& deviation_filter,
                          std::unique_ptr<TExtObjectListMSO>& wage_items,
                          std::unique_ptr<TExtObjectListMSO>& deductions,
                          std::unique_ptr<TExtObjectListMSO>& deviations, bool load_wage_items,
                          bool load_deductions, bool load_deviations);
  // The block of the three lists (more than 22 of a kind are refused).
  [[nodiscard]] static bool BuildEmployeeBlock(std::int32_t position, TExtObjectListMSO* wage_items,
                                               TExtObjectListMSO* deductions, TExtObjectListMSO* deviations,
                                               TDosMSORecord& block);
  // The given lists into their groups of a block read before, each group
  // replaced whole; a group without a list keeps what the block holds (more
  // than 22 of a kind are refused, the block untouched).
  [[nodiscard]] static bool PutEmployeeGroups(std::int32_t position, TExtObjectListMSO* wage_items,
                                              TExtObjectListMSO* deductions, TExtObjectListMSO* deviations,
                                              TDosMSORecord& block);
  [[nodiscard]] bool WriteEmployeeItems(std::int32_t position, TMSOstream& stream, TExtObjectListMSO* wage_items,
                                        TExtObjectListMSO* deductions, TExtObjectListMSO* deviations);

  // Merges the rows into the employees' blocks (see the unit's notes).
  void MergeIntoEmployeeBlocks();
  [[nodiscard]] bool RemoveMatchingDeduction(const Type_MSO_obj& image);

  [[nodiscard]] Type_MSO_obj* RecordAt(int index) const;
  [[nodiscard]] bool LabelFlag() const;
  [[nodiscard]] TExtObjectListNazMPol* WageItemDefinitions() const { return links_.wage_items; }
  [[nodiscard]] IDeductionAccounts* DeductionAccounts() const { return links_.accounts; }
  [[nodiscard]] TExtObjectListOdchylky* DeviationList() const { return links_.deviations; }
  [[nodiscard]] TExtObjectListBankyC* Banks() const { return links_.banks; }
  [[nodiscard]] TExtObjectListBankPrij* Payees() const { return links_.payees; }

  // Records 1 .. n in list order, the file cut after them. While the list
  // holds its file open for update (between BeginEdit and EndEdit) the new
  // file is staged through that stream and put in place while it still
  // keeps other writers out, and the stream then stands on the new file;
  // otherwise a new file is staged and put in place in one step.
  [[nodiscard]] bool SaveAll() override;

  // How a list that is about to be edited stands against its file.
  enum class TEditStart : std::uint8_t {
    Current,   // the file holds what the list was read from (or last saved)
    Reloaded,  // another user had saved it since: the rows were read again
    Refused,   // the file could not be taken, or it changed under pending changes
  };
  // Takes the item file for update (no other user can write it until
  // EndEdit) and makes sure that a save builds on what it holds now: rows
  // another user saved since the list was read are read again through the
  // held stream (their masters are the caller's to link). With
  // `changes_pending` (the screen holds changes made over the old rows)
  // such a file is not read again: it is let go and the answer is Refused.
  [[nodiscard]] TEditStart BeginEditOnCurrentFile(bool changes_pending);
  // Rewrites from list index `first` on; a failure cuts the file at record
  // `first` and gives false.
  [[nodiscard]] bool SaveFrom(int first);

 private:
  void ReadSlotInto(Type_MSO_obj& item, const TVetaMesp& slot) const;
  [[nodiscard]] std::string ItemFilePath() const;
  // The records of the item file as its stream reads them from the file
  // now, for telling whether another user has saved it meanwhile.
  [[nodiscard]] static std::string StoredRows(TMSOstream& stream);
  // The rows of the file through the open stream (the stream stays open).
  [[nodiscard]] bool ReadRows(TMSOstream& stream);
  bool SaveThroughHeldStream();
  core::TItemFilter load_filter_;
  // The file's records as the list last read or wrote them; unknown after
  // a merge cut rows from the file.
  std::string loaded_rows_;
  bool loaded_rows_known_ = false;
  int mode_;
  master::TKmenStream* master_stream_;
  TMsoLinks links_;
  std::unique_ptr<TMSOstream> stream_;
};

}  // namespace pel::payrolldata
