#pragma once
// The employee's personal-data record in memory (definition file 34): its
// items by key, the few values the personnel screens, filings and payslip
// mailing derive from it (address, identity document, contacts), and the
// link through which the employee object reads it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {

inline constexpr int kPersDfdFile = 34;

// The identity document that stands first for the employee.
struct TPersIdentityDocument {
  int kind = 0;  // 1 passport, 2 identity card, 3 other, 4 driving licence, 5 residence permit
  std::string name;
  std::string abbreviation;
  std::string number;
  core::TYPDATUM valid_until{};
  std::string country;
  std::string authority;
};

class Type_Pers_obj : public records::Type_DataStdRec_obj, public IPersonalRecord {
 public:
  Type_Pers_obj();
  explicit Type_Pers_obj(const TPersMemRecord& record);
  ~Type_Pers_obj() override;

  void SetRecord(const TPersMemRecord& record) { record_ = record; }
  void CopyRecordTo(TPersMemRecord& out) const { out = record_; }
  [[nodiscard]] const TPersMemRecord& Record() const { return record_; }

  [[nodiscard]] std::int32_t EmployeeId() const { return record_.i32(persmem::ID_ZAMESTNANCE); }
  // The record's number in the personnel file; -1 none.
  [[nodiscard]] std::int32_t RecordPosition() const { return record_.i32(persmem::POZICE); }

  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return record_.Span(); }
  // "PEPos" is the record position; "PE_..." keys are aliases (see
  // NormalisePersonalItemKey); contact kinds and licence groups read as
  // their names and "PE019" as hexadecimal digits of its bytes.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // "PE019" takes hexadecimal digits, two per stored byte; core::RangeError
  // for a text that is not hexadecimal (nothing is stored then).
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::string PersonalItemText(std::string_view key) override;
  // The address of the personal record (street "PE005", house number
  // "PE032", orientation number "PE033", postcode "PE034", town "PE004").
  [[nodiscard]] std::string AddressText(int layout) override;
  // Empty outputs (kind 0) when no document number is filled.
  [[nodiscard]] TPersIdentityDocument PrimaryIdentityDocument(bool residence_permit_counts);
  // The private mobile, else the private telephone of the contact rows.
  [[nodiscard]] std::string ContactPhone() const;
  // The private e-mail, else the work e-mail.
  [[nodiscard]] std::string ContactEmail() const;

  // The employee's course lists (kinds 1, 2) and examination lists (kinds
  // 5, 6), owned by the record; the personnel layer makes and loads them
  // (LoadCourseList, LoadExaminationList). core::RangeError for another kind.
  [[nodiscard]] core::TObject* LinkedList(int kind) const;
  void SetLinkedList(int kind, std::unique_ptr<core::TObject> list);
  // Frees the course and examination lists (not the code lists they use).
  void FreeLinkedLists();

 private:
  [[nodiscard]] static std::size_t LinkedListSlot(int kind);

  TPersMemRecord record_;
  std::array<std::unique_ptr<core::TObject>, 4> linked_lists_;
};

}  // namespace pel::master
