#pragma once
// The employee in memory: one master record with its companion record, the
// items of both reached by key or numeric code through definition file 1,
// the computed items by code, the name helpers and the small record helpers.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {

class Type_Kmen_obj : public records::Type_DataStdRec_obj {
 public:
  // Definition file 1, a zeroed record, no companion.
  Type_Kmen_obj();
  // Record bytes left undefined (no companion): only for a stream to read a
  // record into ImageForLoad() whole before anything else uses the object.
  explicit Type_Kmen_obj(ForOverwrite t);
  ~Type_Kmen_obj() override;
  // Employees come by the thousand: their memory is kept for the next load
  // (AllocateRecordMemory).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // An object whose record a stream reads next, into ImageForLoad(): its
  // bytes are undefined until then (no companion yet).
  [[nodiscard]] static std::unique_ptr<Type_Kmen_obj> CreateForLoad();

  // A copy of the image, normalised as if stored and read back, loaded with
  // a companion of its own.
  [[nodiscard]] static std::unique_ptr<Type_Kmen_obj> CreateFromRecord(const KmenImage& image);

  // Loads a record. With new_companion the object makes a companion of its
  // own (a copy of the image's, stamped with ID_ZAM, or zeros); without it
  // the object takes the image's companion as it is.
  void SetRecord(KmenImage image, bool new_companion);
  // The object's own image for a stream to read a record into in place (no
  // copy of 32 KB per employee on a load); RecordLoaded() then derives from
  // it what SetRecord derives, the companion taken as it is.
  [[nodiscard]] KmenImage& ImageForLoad() { return image_; }
  void RecordLoaded();
  void CopyRecordTo(KmenImage& out) const;
  [[nodiscard]] KmenImage Image() const;
  [[nodiscard]] bool HasRecord() const { return true; }

  // Typed access to the record's and the companion's fields.
  [[nodiscard]] FieldBytes m() { return image_.m(); }
  [[nodiscard]] FieldBytes m() const { return image_.m(); }
  [[nodiscard]] Kmen2Record* Companion() { return image_.companion.get(); }
  [[nodiscard]] const Kmen2Record* Companion() const { return image_.companion.get(); }

  [[nodiscard]] std::int32_t EmployeeId() const { return m().i32(kmen::ID_ZAM); }
  [[nodiscard]] std::int32_t PersonalNumber() const { return m().i32(kmen::OSCIS); }
  [[nodiscard]] std::uint8_t WorkStatus() const { return m().u8(kmen::PRACSTAV); }

  // ---- flags and small helpers ---------------------------------------------
  bool Cancelled = false;
  std::string CitizenshipCountryNumber = "000";
  std::uint8_t SpecMzl = 0;
  core::TYPOBDOBI BalancingPeriodStart{};
  core::TYPOBDOBI BalancingPeriodEnd{};

  [[nodiscard]] std::uint8_t CancelFlag() const { return m().u8(kmen::EINDIKACEZRUSENEVETY); }
  bool SetCancelFlag(std::uint8_t flag);
  void SetSpecMzl(std::uint8_t value) { SpecMzl = value; }
  // Exchanges two deduction rows (0-49) and numbers each by its index.
  void SwapDeductionRows(int a, int b);
  [[nodiscard]] int DeductionRowOfKind(int kind);
  [[nodiscard]] int DeductionRowOfKind99() { return DeductionRowOfKind(99); }
  [[nodiscard]] bool FindDeductionRow(int start, int kind, int order, bool fall_back, int& index,
                                      int& found_kind);
  void SetDepartmentOfMonth(int month, std::int32_t department);

  // What the payroll files hold for this employee while it is loaded (the
  // month's item lists): owned here, made and read by the upper layer.
  [[nodiscard]] core::TObject* MonthlyItems() const { return monthly_items_.get(); }
  void SetMonthlyItems(std::unique_ptr<core::TObject> items) { monthly_items_ = std::move(items); }
  // The same for the wage-list month tables and the output-item lists of
  // the year's result files.
  [[nodiscard]] core::TObject* WageListTables() const { return wage_lists_.get(); }
  void SetWageListTables(std::unique_ptr<core::TObject> tables) { wage_lists_ = std::move(tables); }
  [[nodiscard]] core::TObject* OutputItemLists() const { return output_items_.get(); }
  void SetOutputItemLists(std::unique_ptr<core::TObject> lists) { output_items_ = std::move(lists); }

  // ---- names ---------------------------------------------------------------
  [[nodiscard]] std::string FullName(bool first_name_first) const;
  [[nodiscard]] std::string FullNameWithTitles(bool first_name_first);
  [[nodiscard]] std::string NameField() const { return m().text(kmen::JMENOIDX); }

  // ---- item access ---------------------------------------------------------
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override;
  [[nodiscard]] std::span<std::uint8_t> SecondaryBuffer(const records::Type_Udaj_spec_obj& spec) override;
  // Items of array fields: the occurrence (1 = first element) picks the element.
  [[nodiscard]] std::uint8_t* ItemAddress(const records::Type_Udaj_spec_obj& spec) override;
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool GetItem(std::string_view key, int code, double& value, std::string& text,
               int occurrence) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;
  // The display of items whose format depends on the record (definitions
  // flagged 8): the type and picture that hold for this record.
  void ApplyRecordFormat(records::Type_Udaj_spec_obj& spec) const;

 private:
  void DeriveBalancingPeriod();
  [[nodiscard]] std::string ItemOrEmpty(int code);
  [[nodiscard]] std::string JoinedWithSlash(int first, int second);

  KmenImage image_;
  std::unique_ptr<core::TObject> monthly_items_;
  std::unique_ptr<core::TObject> wage_lists_;
  std::unique_ptr<core::TObject> output_items_;
};

}  // namespace pel::master
