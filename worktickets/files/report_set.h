#pragma once
// The report set of the module's gross wages, HMZ_SES.DTA: one 42-byte
// record per ticket line, no label. The module's and the workplaces'
// files key the records by personal number, the period's merged file by
// employee ID.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes/record.h"
#include "records/layouts/hmzses.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kReportSetRecordLength = 42;
static_assert(hmzses::kSize == kReportSetRecordLength, "the record is its kind's length");
inline constexpr const char* kReportSetFileName = "HMZ_SES.DTA";

// Hundredths as a number with two decimals right-aligned in six characters
// (750 reads "  7.50").
[[nodiscard]] std::string HundredthsText(std::int64_t hundredths);

class TType_HrubeMzdySes {
 public:
  TType_HrubeMzdySes() { record_.fill(0); }
  [[nodiscard]] static TType_HrubeMzdySes FromRecord(const std::uint8_t* record);

  [[nodiscard]] std::uint8_t TicketType() const { return Fields().u8(hmzses::TICKET_TYPE); }
  [[nodiscard]] std::int32_t HomeCostCentre() const { return Fields().i32(hmzses::HOME_COST_CENTRE); }
  [[nodiscard]] std::int32_t Employee() const { return Fields().i32(hmzses::EMPLOYEE); }
  [[nodiscard]] std::int32_t Department() const { return Fields().i32(hmzses::DEPARTMENT); }
  [[nodiscard]] std::uint8_t WageKind() const { return Fields().u8(hmzses::WAGE_KIND); }
  // Hundredths.
  [[nodiscard]] std::int32_t Hours() const { return Fields().i32(hmzses::HOURS); }
  [[nodiscard]] std::int32_t NormHours() const { return Fields().i32(hmzses::NORM_HOURS); }
  [[nodiscard]] std::uint8_t Shift() const { return Fields().u8(hmzses::SHIFT); }
  [[nodiscard]] std::int32_t WorkType() const { return Fields().i32(hmzses::WORK_TYPE); }
  [[nodiscard]] std::string UnitCode() const { return ShortTextFromStored(Fields().text(hmzses::UNIT_CODE)); }
  [[nodiscard]] std::int32_t Wage() const { return Fields().i32(hmzses::WAGE); }

  void SetTicketType(std::uint8_t v) { Fields().set(hmzses::TICKET_TYPE, v); }
  void SetHomeCostCentre(std::int32_t v) { Fields().set(hmzses::HOME_COST_CENTRE, v); }
  void SetEmployee(std::int32_t v) { Fields().set(hmzses::EMPLOYEE, v); }
  void SetDepartment(std::int32_t v) { Fields().set(hmzses::DEPARTMENT, v); }
  void SetWageKind(std::uint8_t v) { Fields().set(hmzses::WAGE_KIND, v); }
  void SetHours(std::int32_t v) { Fields().set(hmzses::HOURS, v); }
  void SetNormHours(std::int32_t v) { Fields().set(hmzses::NORM_HOURS, v); }
  void SetShift(std::uint8_t v) { Fields().set(hmzses::SHIFT, v); }
  void SetWorkType(std::int32_t v) { Fields().set(hmzses::WORK_TYPE, v); }
  void SetUnitCode(const std::string& v) {
    Fields().set(hmzses::UNIT_CODE, std::string_view(StoredShortText(v, hmzses::UNIT_CODE.kWidth - 1)));
  }
  void SetWage(std::int32_t v) { Fields().set(hmzses::WAGE, v); }

  // The row's items as the reports read them: hours with two decimals in
  // a field of six, numbers in decimal, the unit as text; other keys empty.
  [[nodiscard]] std::string RowItemText(const std::string& key) const;
  [[nodiscard]] const std::array<std::uint8_t, kReportSetRecordLength>& Raw() const { return record_; }

  // The personal-number key of the sort orders (the stored number in a
  // file keyed by personal number; the bound employee's otherwise).
  std::int32_t PersonalNumberKey = -1;

 private:
  // The record's fields (hmzses::NAME) over its stored bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(record_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  std::array<std::uint8_t, kReportSetRecordLength> record_{};
};

class TExtObjectListHrubeMzdySes {
 public:
  // key_name "IdZam" for a file whose records carry employee IDs, empty
  // for personal numbers.
  explicit TExtObjectListHrubeMzdySes(std::string key_name = {}) : key_name_(std::move(key_name)) {}

  // Appends the records of the file whose employee is greater than 0 (a
  // missing file is created empty). A piece of a record at the end is
  // left out.
  void LoadFromFile(const std::string& path);
  [[nodiscard]] std::vector<TType_HrubeMzdySes>& Records() { return records_; }
  [[nodiscard]] const std::vector<TType_HrubeMzdySes>& Records() const { return records_; }
  // Sorts by order 1 to 6 (stable; 0 leaves the order).
  void SortBy(int order);
  // The key text of a sort order for one record.
  [[nodiscard]] static std::string SortKey(const TType_HrubeMzdySes& record, int order);

 private:
  std::string key_name_;
  std::string path_;
  std::vector<TType_HrubeMzdySes> records_;
};

// One row of the reports over the gross wages: what a report copies from
// a record (its wage-kind name, the hours split by kind, the employee's
// name). It starts zeroed, so an item a report leaves out reads as 0 or
// an empty text.
struct TWVetaDAzudSes {
  std::uint8_t HSes_01 = 0;
  std::int32_t HSes_02 = 0;
  std::int32_t HSes_03 = 0;  // personal number
  std::string HSes_04;       // employee's name
  std::string HSes_05;       // abbreviation of the wage kind
  std::int32_t HSes_06 = 0;  // cost centre
  std::uint8_t HSes_07 = 0;  // wage kind
  double HSes_08 = 0;        // norm hours
  double HSes_09 = 0;        // hours worked
  double HSes_10 = 0;        // premium and compensation hours
  std::uint8_t HSes_11 = 0;
  std::int32_t HSes_12 = 0;  // kind of work
  std::string HSes_13;       // calculation unit (order), at most 10 characters
  std::int32_t HSes_14 = 0;  // wage in crowns
};

class Type_DAzudSes_obj {
 public:
  Type_DAzudSes_obj() = default;
  [[nodiscard]] static Type_DAzudSes_obj CreateFromRecord(const TWVetaDAzudSes& row);
  // HSes_01 to HSes_14: numbers in decimal, the hours with two decimals
  // right-aligned in six characters, the texts as stored; any other key an
  // empty text and 0. Always true.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) const;
  [[nodiscard]] const TWVetaDAzudSes& Row() const { return row_; }

 private:
  TWVetaDAzudSes row_;
};

}  // namespace pel::worktickets
