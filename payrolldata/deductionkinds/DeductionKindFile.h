#pragma once
// The deduction kinds (1-90) with their names and accounting assignment:
// MZ_UCET3.TAB of the period table folder, one record of 9810 bytes holding
// 90 slots of 109 bytes, texts in Kamenický.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "payrolldata/deductionkinds/IDeductionAccounts.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucsraz.h"

namespace pel::payrolldata {

class Type_NazUt_obj;
class TExtObjectListNazUt;

inline constexpr int kDeductionKinds = 90;
inline constexpr std::size_t kUcSrazSlotLength = 109;
inline constexpr std::int32_t kUcSrazTableLength = kDeductionKinds * kUcSrazSlotLength;  // 9810
inline constexpr std::size_t kUcSrazRecordLength = 123;
inline constexpr int kUcSrazDfdFile = 16;

using TWVetaUcSraz = std::array<std::uint8_t, kUcSrazRecordLength>;
using TUcSrazTable = std::array<std::uint8_t, kUcSrazTableLength>;

class Type_UcSraz_obj : public TFixedStdRec_obj<kUcSrazRecordLength> {
 public:
  explicit Type_UcSraz_obj(TExtObjectListNazUt* departments);
  Type_UcSraz_obj(TExtObjectListNazUt* departments, const TWVetaUcSraz& record, std::string personal_account);

  // "NUT01"/"NUT02" from the linked department ("--" without one); "OsUcP"
  // the whole personal account right-aligned in 6 characters.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint8_t GetKind() const { return Fields().u8(ucsraz::DRUHS); }
  [[nodiscard]] std::string GetName();
  [[nodiscard]] std::string GetAbbreviation();
  [[nodiscard]] std::string GetLongName();
  [[nodiscard]] Type_NazUt_obj* Department() const { return department_; }
  [[nodiscard]] const std::string& PersonalAccount() const { return personal_account_; }

 private:
  void LinkDepartment(std::int32_t number);

  TExtObjectListNazUt* departments_;
  Type_NazUt_obj* department_ = nullptr;
  std::string personal_account_;
};

// Slot N (1-90) of the table as a record, and back; core::RangeError for
// another N.
[[nodiscard]] std::unique_ptr<Type_UcSraz_obj> GetKindRecord(const TUcSrazTable& table, int n,
                                                             TExtObjectListNazUt* departments);
void PutKindRecord(TUcSrazTable& table, int n, const Type_UcSraz_obj& record);
// The table of a new file: slot N holds kind N and nothing else.
[[nodiscard]] TUcSrazTable EmptyDeductionKindTable();

class TUcSraz : public base::TExtFixedFileStream {
 public:
  TUcSraz(const std::string& path, const base::TOpenSpec& open);
  ~TUcSraz() override;
  [[nodiscard]] bool ReadTable(TUcSrazTable& table);
  [[nodiscard]] bool WriteTable(const TUcSrazTable& table);
};

class TExtObjectListUcSraz : public core::TExtObjectListStream, public IDeductionAccounts {
 public:
  // Loading modes 0, 3922 and 3044 start with the empty kind 0; 3044 takes
  // kinds 30-44, 3922 kinds 1-17, 22, 24, 27, 30-44, 59, 61-90, others all.
  TExtObjectListUcSraz(TExtObjectListNazUt* departments, std::uint16_t mode);
  ~TExtObjectListUcSraz() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;
  // The kinds of the list into their slots; kinds missing from the list and
  // the slots 51-58 and 60 keep what the file holds.
  [[nodiscard]] bool SaveAll() override;
  void FillCodeList() override;

  [[nodiscard]] Type_UcSraz_obj* RecordAt(int index) const {
    return static_cast<Type_UcSraz_obj*>(core::TExtObjectList::RecordAt(index));
  }
  [[nodiscard]] Type_UcSraz_obj* FindByKind(int kind) const;
  // The monthly items link their deductions to the kind records here.
  [[nodiscard]] records::Type_Data_obj* FindDeductionAccount(int kind) override { return FindByKind(kind); }
  [[nodiscard]] std::string GetNameOfKind(int kind) const;
  [[nodiscard]] std::string GetAbbreviationOfKind(int kind) const;

 private:
  std::unique_ptr<TUcSraz> stream_;
  TExtObjectListNazUt* departments_;
  std::uint16_t mode_;
};

// The text a bank payment file carries for a deduction of a kind, so that
// the receiving bank sees what the payment is: the first width - 8
// characters of the text and " VÝŽIVNÉ", " EXEpřed", " VÝŽdluh",
// " BANKROT" or " EXEnepř" for kinds 1, 2, 11, 25 and 27; "MZDA" for kind
// 22 with `wages` (else the text); for any other kind the text cut to
// leave room for a blank and the kind's abbreviation in `kinds` (none when
// the kind is not there, or without a list). With `ascii` in plain letters
// without diacritics. A width too small for the mark keeps the mark alone.
[[nodiscard]] std::string MarkPaymentText(const TExtObjectListUcSraz* kinds, int kind, bool wages,
                                          std::string_view text, int width, bool ascii);

// ---- the company's debit accounts of deductions (MZ_UCET5.TAB) -------------------

inline constexpr std::int32_t kUcMDSrazRecordLength = 71;

class Type_UcMDSraz_obj : public records::Type_Data_obj {
 public:
  // "UcZam", "UcSpo", "UcDep", "UcDPP" as number and text; others empty.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // The four accounts from the text's number; other keys ignored; true.
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  [[nodiscard]] std::int32_t GetEmployeeAccount() const;
  [[nodiscard]] std::int32_t GetPartnerAccount() const;
  [[nodiscard]] std::int32_t GetDepositAccount() const;
  [[nodiscard]] std::int32_t GetDppAccount() const;

 protected:
  // Read and written through its layout (records/layouts/ucmdsraz.h).
  platform::ByteRecord<kUcMDSrazRecordLength> record_;
};

// The accounts with their file, open for reading while the object lives. A
// missing file is created with four zero accounts; a file of the older form
// (not 71 bytes: three accounts) is read and rewritten in the current form.
class TUcMDSraz : public Type_UcMDSraz_obj {
 public:
  TUcMDSraz();
  ~TUcMDSraz() override;
  [[nodiscard]] bool OpenForWrite();
  // The record at position 0 with a cleared reserve.
  [[nodiscard]] bool Save();
  bool CloseFile();
  [[nodiscard]] const std::string& FilePath() const { return path_; }
  // Reads the record again from the file as it is now (opened for reading,
  // as after the construction); false when it cannot be read.
  [[nodiscard]] bool Reread();

 private:
  std::string path_;
  std::unique_ptr<base::TFixedFileStream> stream_;
};

// The name by which reports name the deductions of a kind ("S_Vyzivne").
[[nodiscard]] std::string DeductionVariableName(int kind);
// The kind (1-90) of a variable name, 0 when none.
[[nodiscard]] int DeductionVariableIndex(std::string_view name);

// The deduction kind a carried-out deduction of kind 51-55 stands for
// (51 -> 1, 52 -> 2, 53 -> 11, 54 -> 27, 55 -> 25); 0 for any other.
[[nodiscard]] int DeductionKindOfItemCode(int code);

}  // namespace pel::payrolldata
