#pragma once
// The sick-pay compensation cases the month's computation writes: the
// monthly MZ_NAHPN.DTA (no label) and the yearly MZ_PNROK.DTA (label 'P',
// cases from record 1), 79 bytes a case; in memory a 72-byte record read
// through definition file 36, and the twelve month tables of one employee.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_record.h"
#include "records/layouts/nahrpn.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

inline constexpr std::size_t kNahrPNRecordLength = 72;
inline constexpr int kNahrPNDfdFile = 36;
using TNahrPNRecord = std::array<std::uint8_t, kNahrPNRecordLength>;

class Type_NahrPN_obj : public TFixedStdRec_obj<kNahrPNRecordLength> {
 public:
  Type_NahrPN_obj() : TFixedStdRec_obj<kNahrPNRecordLength>(kNahrPNDfdFile) {}
  explicit Type_NahrPN_obj(const TNahrPNRecord& image) : Type_NahrPN_obj() { SetRecord(image); }

  // The file record field by field; the fields the computation keeps for
  // itself (X_DNYNIZ, the DOS_ fields, the reserve) are not taken over.
  void ReadFileRecord(const TVetaNahradPriPN& file);

  [[nodiscard]] std::uint8_t Month() const { return Fields().u8(nahrpn::MESIC); }
  [[nodiscard]] std::int32_t EmployeeId() const;
  [[nodiscard]] std::uint16_t AbsenceCode() const;
  [[nodiscard]] std::uint16_t SpecialKind() const;
  // "3" (the higher rate) or "V" (the basic rate).
  [[nodiscard]] char RateKind() const { return static_cast<char>(Record()[44]); }
  [[nodiscard]] std::int32_t BasicCompensation() const;
  [[nodiscard]] std::int32_t HigherCompensation() const;
  [[nodiscard]] std::uint16_t BasicPercentage() const;
  [[nodiscard]] std::uint8_t HigherPercentage() const { return Record()[56]; }
  [[nodiscard]] std::uint8_t CaseNumber() const { return Record()[49]; }
  [[nodiscard]] std::uint8_t CompensatedUpToDay() const { return Record()[57]; }
  [[nodiscard]] std::uint8_t LastDay() const { return Record()[12]; }
  [[nodiscard]] std::int32_t ReducedAverage() const;

  // The employee's master record, not owned; it answers the name items.
  [[nodiscard]] records::Type_Data_obj* Master() const { return master_; }
  void SetMaster(records::Type_Data_obj* master) { master_ = master; }

  // The case's kind as the sick-pay reports name it; empty for other codes.
  [[nodiscard]] std::string KindText() const;

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  records::Type_Data_obj* master_ = nullptr;
};

class TNahrPNstream : public base::TExtFixedFileStream {
 public:
  TNahrPNstream(const std::string& path, const base::TOpenSpec& open);
  [[nodiscard]] static std::unique_ptr<TNahrPNstream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TNahrPNstream> CreateForUpdate(const std::string& path, int mode);
  // Record n into the case; false when it cannot be read whole.
  [[nodiscard]] bool ReadRecord(std::int32_t n, Type_NahrPN_obj& out);
  bool WriteFileLabel(char kind_letter, bool release) override;
};

class TExtObjectListNahrPN : public core::TExtObjectListStream {
 public:
  // yearly: MZ_PNROK.DTA, else the month's MZ_NAHPN.DTA.
  explicit TExtObjectListNahrPN(bool yearly);
  ~TExtObjectListNahrPN() override;

  // The cases of months first-last that the filter accepts, in file order.
  // A missing monthly file gives an empty list; a missing yearly file is
  // made with its label.
  [[nodiscard]] core::LoadResult LoadMonths(core::TItemFilter filter, int first_month, int last_month);
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override { return LoadMonths(filter, 1, 12); }


  // Index orders 1-4 besides file order: 1 the last day of a case kind, or
  // the reduced average of items 51 and 86; 2 the item number; 3 month,
  // kind and last day; 4 the absence kind.
  void InitSortFunctions() override;

  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void WriteNewFileHeader() override;
  void CloseFile() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }

 private:
  bool yearly_;
  std::unique_ptr<TNahrPNstream> stream_;
};

// The text keys of index orders 1 and 3, compared as plain strings.
[[nodiscard]] std::string NahrPNSortKey1(const Type_NahrPN_obj& record);
[[nodiscard]] std::string NahrPNSortKey3(const Type_NahrPN_obj& record);

// Twelve month lists of one employee's cases, each made on first use; the
// cases are not owned.
class TNahrPNPosObj : public core::TObject {
 public:
  // Month 1-12, else core::RangeError.
  void Add(int month, Type_NahrPN_obj* record);
  [[nodiscard]] int Count(int month) const;
  // nullptr for a month without cases or an index beyond them.
  [[nodiscard]] Type_NahrPN_obj* Get(int month, int index) const;

 private:
  std::array<std::vector<Type_NahrPN_obj*>, 12> months_;
};

// The month table of one employee's cases (in their order), each linked to
// the master record; a case of a month outside 1-12 belongs to no table.
[[nodiscard]] std::unique_ptr<TNahrPNPosObj> MonthTableOfCases(const std::vector<Type_NahrPN_obj*>& cases,
                                                               records::Type_Data_obj* master);

// Renews the label of the period's yearly file MZ_PNROK.DTA after the
// company parameters changed (with_period: also its year, month and
// state); the monthly file has no label and is never touched. A missing
// file is left alone, an empty one deleted.
[[nodiscard]] bool ResetSickPayCompensationFile(bool with_period);

}  // namespace pel::payrolldata
