#pragma once
// The deductions the month's computation carried out: 401-byte records
// without a label in MZ_SRAZ.DTA (variant 0), MZ_FOND.DTA of the funds
// folder (1), MZ_SRZA.DTA (2) and MZ_UCETD.DTA (3). The file record is
// TVetaSrazekProTisk of PeriodLayouts.h; in memory a 288-byte record read
// through definition file 14, with links (not owned) to its payee, bank,
// creditor and master record held beside the bytes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

class TExtObjectListBankPrij;
class TExtObjectListBankyC;
class TExtObjectListVeritel;
class Type_BankPrij_obj;
class Type_BankyC_obj;
class Type_Veritel_obj;
struct TDeductionSelection;

inline constexpr std::size_t kSrazkyRecordLength = 288;
inline constexpr int kSrazkyDfdFile = 14;
inline constexpr std::int32_t kSrazkyFileRecordLength = 401;

class Type_Srazky_obj : public TFixedStdRec_obj<kSrazkyRecordLength> {
 public:
  // Without a payee list: "Interní chyba, nealokováno "zvenku": Příjemci",
  // and the record is made all the same.
  Type_Srazky_obj(TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks, TExtObjectListVeritel* creditors);

  // The file record field by field (texts unscrambled, the name from
  // Kamenický to Windows-1250); the links come from the lists.
  void ReadFileRecord(const TVetaSrazekProTisk& file);
  // Back in file order; the creditor number, payee code and output code
  // from their links, the employee fields from the master record, when
  // linked.
  void WriteFileRecord(TVetaSrazekProTisk& file);

  [[nodiscard]] std::int32_t EmployeeId() const;
  [[nodiscard]] std::uint8_t DeductionKind() const;
  [[nodiscard]] std::int32_t Amount() const;
  [[nodiscard]] std::int32_t NotDeducted() const;
  [[nodiscard]] std::int32_t Remaining() const;
  [[nodiscard]] std::int32_t PaidSoFar() const;
  [[nodiscard]] std::int16_t CreditorNumber() const;
  [[nodiscard]] std::uint8_t RowNumber() const;
  [[nodiscard]] std::int32_t PayeeCode() const;
  [[nodiscard]] std::uint8_t BankOutputCode() const;
  [[nodiscard]] std::int32_t Department() const;
  [[nodiscard]] std::int32_t PersonalNumber() const;
  [[nodiscard]] std::int32_t Position() const;
  void SetPosition(std::int32_t position);
  // UTF-8 texts, trimmed of nothing.
  [[nodiscard]] std::string DocumentNumber() const;
  [[nodiscard]] std::string Name() const;
  [[nodiscard]] std::string Supplement() const;
  [[nodiscard]] std::string Note() const;

  [[nodiscard]] records::Type_Data_obj* Master() const { return master_; }
  void SetMaster(records::Type_Data_obj* master) { master_ = master; }
  [[nodiscard]] Type_BankPrij_obj* Payee() const { return payee_; }
  void SetPayee(Type_BankPrij_obj* payee) { payee_ = payee; }
  [[nodiscard]] Type_BankyC_obj* Bank() const { return bank_; }
  void SetBank(Type_BankyC_obj* bank) { bank_ = bank; }
  [[nodiscard]] Type_Veritel_obj* Creditor() const { return creditor_; }
  void SetCreditor(Type_Veritel_obj* creditor) { creditor_ = creditor; }
  // The lists the record was made with (not owned).
  [[nodiscard]] TExtObjectListBankPrij* PayeeList() const { return payees_; }
  [[nodiscard]] TExtObjectListBankyC* BankList() const { return banks_; }
  [[nodiscard]] TExtObjectListVeritel* CreditorList() const { return creditors_; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TExtObjectListBankPrij* payees_ = nullptr;
  TExtObjectListBankyC* banks_ = nullptr;
  TExtObjectListVeritel* creditors_ = nullptr;
  records::Type_Data_obj* master_ = nullptr;
  Type_BankPrij_obj* payee_ = nullptr;
  Type_BankyC_obj* bank_ = nullptr;
  Type_Veritel_obj* creditor_ = nullptr;
};

class TSrazkyStream : public base::TExtFixedFileStream {
 public:
  TSrazkyStream(const std::string& path, const base::TOpenSpec& open);
  [[nodiscard]] static std::unique_ptr<TSrazkyStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TSrazkyStream> CreateNew(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TSrazkyStream> CreateForUpdate(const std::string& path, int mode);
  // 1 when record n was read and taken (its position stored in `out` even
  // when skipped); 0 when it could not be read or, with bank_only, goes to
  // no bank (output code 0 or 1).
  [[nodiscard]] int ReadRecord(bool bank_only, std::int32_t n, Type_Srazky_obj& out);
  // 1 when written at the record's position.
  [[nodiscard]] int WriteRecord(Type_Srazky_obj& record);
};

class TExtObjectListSrazky : public core::TExtObjectListStream {
 public:
  TExtObjectListSrazky(int variant, TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                       TExtObjectListVeritel* creditors);
  ~TExtObjectListSrazky() override;

  // The records the filter takes (all without one), bank transfers only
  // when asked; sorted by creditor and kind. A missing file loads empty;
  // missing payee codes are told once, under "Nenašli jsme v tabulce
  // příjemců".
  [[nodiscard]] core::LoadResult LoadSelected(core::TItemFilter filter, bool bank_only);
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override { return LoadSelected(filter, false); }
  // Through the deduction selection: every record, or bank transfers only
  // (defined with the selection, DeductionSelection.cpp).
  [[nodiscard]] core::LoadResult LoadWithSelection(const TDeductionSelection& selection);
  // Each record at the position of its list index, the file cut after the
  // last; the file is replaced in one step, so a failed save leaves it as
  // it was, and the failure is told (false).
  [[nodiscard]] bool SaveAll() override;
  [[nodiscard]] Type_Srazky_obj* RecordAt(int index) const {
    return static_cast<Type_Srazky_obj*>(core::TExtObjectList::RecordAt(index));
  }

  // Sorts 1-13 of the deduction selection (DeductionSortFunctions, defined
  // with it).
  void InitSortFunctions() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  [[nodiscard]] int Variant() const { return variant_; }

 private:
  int variant_;
  TExtObjectListBankPrij* payees_;
  TExtObjectListBankyC* banks_;
  TExtObjectListVeritel* creditors_;
  std::unique_ptr<TSrazkyStream> stream_;
};

}  // namespace pel::payrolldata
