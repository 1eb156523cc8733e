#pragma once
// The annual tax reconciliation of 2025, RZ25RD.DTA (label 'D' of the year
// 2026, 3190-byte records): one record per employee with the year's incomes,
// advances, bonuses, deductions and children, the computation that turns a
// record into its refund (RZ25VRD.DTA) and the run over the whole list.

#include <array>
#include <cstdint>
#include <string>

#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/rzd.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

inline constexpr std::size_t kRzdRecordSize = rzd::kSize;
inline constexpr std::int32_t kRzdFileRecordLength = 3190;
// The year the file's label must hold.
inline constexpr std::uint16_t kRzdLabelYear = 2026;
// The tax year settled.
inline constexpr int kRzdTaxYear = 2025;

// The part of a year's own contributions to the pension products with a
// state contribution (supplementary pension insurance with the state
// contribution and supplementary pension savings, together) that the tax
// base is reduced by: what is above the law's yearly threshold, 0 up to it
// (and for a year the table does not know).
[[nodiscard]] std::int64_t DeductiblePensionContributions(std::int64_t contributions, int tax_year);

class Type_RZD_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kRzdRecordSize>;
  Type_RZD_obj() = default;

  void SetRecord(const Buffer& record) { rec_ = record; }
  void GetRecord(Buffer& record) const { record = rec_; }
  [[nodiscard]] Buffer& Record() { return rec_; }
  [[nodiscard]] const Buffer& Record() const { return rec_; }
  // The record's fields (rzd::NAME) over its bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(rec_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(rec_));
  }
  [[nodiscard]] master::Type_Kmen_obj* GetEmployee() const { return employee_; }
  void SetEmployee(master::Type_Kmen_obj* employee) { employee_ = employee; }
  void SetDepartmentAndPersonalNumber(std::int32_t department, std::int32_t personal_number);

  [[nodiscard]] std::int32_t EmployeeId() const { return Fields().i32(rzd::ID_ZAM); }
  [[nodiscard]] std::int32_t PersonalNumber() const { return Fields().i32(rzd::OSCIS); }
  [[nodiscard]] bool Settles() const { return Fields().u8(rzd::ZUCTOVAT) != 0; }
  [[nodiscard]] std::uint8_t RequestMonth() const { return Fields().u8(rzd::MESIC_ZADOSTI); }
  [[nodiscard]] std::int32_t BonusStillToPay() const { return Fields().i32(rzd::BONUS_DOPLATEK); }
  [[nodiscard]] std::int32_t TaxToRefund() const { return Fields().i32(rzd::VRATKA_DANE); }
  // Items 10146 to 10149: the composed names and the birth number.
  [[nodiscard]] std::string ComposedItem(int item) const;
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // The file record and back (the texts trimmed; see the unit).
  [[nodiscard]] std::array<std::uint8_t, kRzdFileRecordLength> ToFileRecord(std::int32_t number) const;
  void FromFileRecord(const std::uint8_t* file_record, std::int32_t number);

 private:
  Buffer rec_{};
  master::Type_Kmen_obj* employee_ = nullptr;
};

class TExtObjectListRZD : public TPayrollRecordList<Type_RZD_obj> {
 public:
  explicit TExtObjectListRZD(std::uint16_t year);
  ~TExtObjectListRZD() override;

  // Loads the file of the reconciliation folder (or the one set); a label of
  // another year than 2026 is refused with its message and an exception.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Takes the file for writing; a file another user holds says "Soubor je
  // zamknutý, nelze uložit." and gives false.
  [[nodiscard]] bool BeginEdit() override;
  [[nodiscard]] Type_RZD_obj* GetItem(int index, int index_list = -1) const;
  [[nodiscard]] Type_RZD_obj* FindByKey(std::int32_t employee_id, int index_list = -1) const;
  [[nodiscard]] Type_RZD_obj* FindByPersonalNumber(std::int32_t personal_number, int index_list = -1) const;

  // The refund of one record into `refund`; the record's two results are
  // updated. False (the record unchanged) on an amount out of range.
  [[nodiscard]] static bool ComputeReconciliation(Type_RZD_obj& record, Type_VypRZD_obj& refund);
  [[nodiscard]] bool ComputeRecord(Type_RZD_obj& copy) const;
  bool RecomputeAll();
  // Computes every settled record and replaces the refund file; the old
  // file stays until every refund was computed and the new file written.
  [[nodiscard]] bool RunReconciliation(bool show_final_message);
  // Where the refund file lies (beside the reconciliation file).
  [[nodiscard]] std::string RefundFilePath() const;

  [[nodiscard]] std::uint16_t Year() const { return year_; }

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  std::uint16_t year_;
};

// The anonymised copy of a stored 3190-byte reconciliation record (the basis
// of the refunds): its personal texts are replaced as in a refund record, but
// the names and the note are kept in this file's Kamenický code page.
inline constexpr RefundAnonLayout kRzdAnonLayout{
    rzd::ID_ZAM.kOffset,   rzd::JMENO.kOffset,      rzd::ADRESA.kOffset,   rzd::PSC.kOffset,
    rzd::PRIJMENI.kOffset, rzd::TITUL_PRED.kOffset, rzd::TITUL_ZA.kOffset, rzd::POZNAMKA.kOffset,
    rzd::RC1.kOffset,      rzd::RC2.kOffset,        rzd::DITE_RC1.kOffset - 1,
    28,                    true,                    0,                     false};
void AnonymizeReconciliationRecord(std::span<std::uint8_t> record);

// Makes sure the reconciliation file of the year change exists in the tax
// reconciliation folder: the next year's ("RZ26RD.DTA") or this one's. A
// missing file is made with its label from the company period; an existing
// one is not even opened. False after "Nelze založit jmenovku souboru
// ročního zúčtování" when it could not be made, with nothing left behind.
[[nodiscard]] bool EnsureReconciliationFile(bool next_year);

}  // namespace pel::payrolldata
