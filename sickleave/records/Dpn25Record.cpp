#include "sickleave/records/Dpn25Record.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "platform/bytes/le_bytes.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn25 {

namespace le = platform::le;

Type_Dpn_obj::Type_Dpn_obj() { SetRecordNumber(-1); }

Type_Dpn_obj::Type_Dpn_obj(std::span<const std::uint8_t, kImageLength> raw) { LoadRecord(raw); }

void Type_Dpn_obj::LoadRecord(std::span<const std::uint8_t, kImageLength> raw) {
  std::copy(raw.begin(), raw.end(), buf_.begin());
}

void Type_Dpn_obj::CopyRecordTo(std::span<std::uint8_t, kImageLength> target) const {
  std::copy(buf_.begin(), buf_.end(), target.begin());
}

std::int32_t Type_Dpn_obj::GetInternalId() const { return le::get_i32(&buf_[at::kInternalId]); }
void Type_Dpn_obj::SetInternalId(std::int32_t id) { le::put_i32(&buf_[at::kInternalId], id); }
std::int32_t Type_Dpn_obj::GetEmployeeId() const { return le::get_i32(&buf_[at::kEmployeeId]); }
void Type_Dpn_obj::SetEmployeeId(std::int32_t id) { le::put_i32(&buf_[at::kEmployeeId], id); }

std::string Type_Dpn_obj::GetNotificationId() const {
  return core::TrimSpaces(Text(at::kNotificationId, 38));
}
void Type_Dpn_obj::SetNotificationId(std::string_view id) { SetText(at::kNotificationId, 38, id); }
std::string Type_Dpn_obj::GetDecisionNumber() const { return Text(at::kDecisionNumber, 18); }
void Type_Dpn_obj::SetDecisionNumber(std::string_view number) {
  SetText(at::kDecisionNumber, 18, number);
}

double Type_Dpn_obj::GetNoticeDateTime() const {
  double v = 0;
  std::memcpy(&v, &buf_[at::kNoticeDateTime], sizeof v);
  return v;
}
void Type_Dpn_obj::SetNoticeDateTime(double value) {
  std::memcpy(&buf_[at::kNoticeDateTime], &value, sizeof value);
}
void Type_Dpn_obj::SetExportMark(std::int32_t mark) { le::put_i32(&buf_[at::kExportMark], mark); }
std::uint32_t Type_Dpn_obj::GetSecondDate() const { return le::get_u32(&buf_[at::kAsOfDate]); }
void Type_Dpn_obj::SetSecondDate(std::uint32_t packed) { le::put_u32(&buf_[at::kAsOfDate], packed); }
std::uint32_t Type_Dpn_obj::GetIncapacityFrom() const { return le::get_u32(&buf_[at::kIncapacityFrom]); }
void Type_Dpn_obj::SetIncapacityFrom(std::uint32_t packed) { le::put_u32(&buf_[at::kIncapacityFrom], packed); }
std::string Type_Dpn_obj::GetRemark() const { return Text(at::kRemark, 99); }
void Type_Dpn_obj::SetRemark(std::string_view remark) { SetText(at::kRemark, 99, remark); }

void Type_Dpn_obj::ClearRecord() {
  buf_.fill(0);
  SetRecordNumber(-1);
}

std::int32_t Type_Dpn_obj::GetRecordNumber() const { return le::get_i32(&buf_[at::kRecordNumber]); }
void Type_Dpn_obj::SetRecordNumber(std::int32_t n) { le::put_i32(&buf_[at::kRecordNumber], n); }

std::string Type_Dpn_obj::EmployeeName() const {
  return Text(at::kEmployeeSurname, 28) + " " + Text(at::kEmployeeFirstName, 20);
}

std::string Type_Dpn_obj::Text(std::size_t offset, std::size_t max) const {
  return std::string(le::text_view(&buf_[offset], max));
}
void Type_Dpn_obj::SetText(std::size_t offset, std::size_t max, std::string_view bytes) {
  le::put_text(&buf_[offset], max, bytes);
}

std::uint8_t Type_Dpn_obj::MarkOriginEdited() {
  std::uint8_t& origin = buf_[at::kOrigin];
  switch (origin) {
    case 1:
    case 4:
    case 5: origin = 4; return 4;
    case 0:
    case 2:
    case 3: origin = 5; return 5;
    default: return 5;
  }
}

void Type_Dpn_obj::SetStateForManualEnd() {
  if (GetKind() == 0) buf_[at::kState] = 3;
}

}  // namespace pel::sickleave::dpn25

namespace pel::sickleave::dpn25 {
namespace {

// The fields the length of an incapacity reads: the last day worked before
// it with the shift's length and the hours worked (kinds 0 and 1), the day
// the employee returned with that day's working time and hours worked (the
// end part of a sickness end notice), the days of a preceding incapacity
// (a sickness current state, while its extra values are in use).
constexpr std::size_t kShiftOnLastDayWorked = 829;
constexpr std::size_t kHoursOnLastDayWorked = 831;
constexpr std::size_t kLastDayWorked = 833;
constexpr std::size_t kExtraValuesInUse = 1532;
constexpr std::size_t kPrecedingDays = 1537;
constexpr std::size_t kReturnDay = 1931;
constexpr std::size_t kReturnDayWorkingTime = 1935;
constexpr std::size_t kReturnDayHoursWorked = 1937;

bool same_date(core::TYPDATUM a, core::TYPDATUM b) { return a.DEN == b.DEN && a.MES == b.MES && a.ROK == b.ROK; }

}  // namespace

std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day, core::TYPDATUM today) {
  const std::uint8_t* b = record.RecordBuffer().data();
  std::uint8_t kind = record.GetKind();
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  const bool sickness = record.GetBenefitKind() == 0;
  core::TYPDATUM start = core::GetTypDatum(b + at::kIncapacityFrom);
  if (start.ROK == 0) return 0;
  if (kind == kKindCurrentState || kind == kKindStart) {
    const std::uint16_t shift = le::get_u16(b + kShiftOnLastDayWorked);
    if (same_date(start, core::GetTypDatum(b + kLastDayWorked)) && shift > 0 &&
        shift <= le::get_u16(b + kHoursOnLastDayWorked))
      start = core::DayAfter(start);
  }
  core::TYPDATUM end = core::GetTypDatum(b + at::kIncapacityTo);
  // Only a sickness end notice holds the day of return: in the other
  // records those bytes belong to other fields.
  if (!keep_end_day && kind == kKindEnd && sickness && !core::IsEmptyDate(end)) {
    const core::TYPDATUM back = core::GetTypDatum(b + kReturnDay);
    const std::uint16_t working_time = le::get_u16(b + kReturnDayWorkingTime);
    if (!core::IsEmptyDate(back) && same_date(back, end) && working_time > 0 &&
        working_time <= le::get_u16(b + kReturnDayHoursWorked))
      end = core::DayBefore(end);
  }
  // A start moved past the end (a one-day incapacity whose day was worked
  // in full) leaves no day: the difference is taken with its sign, since an
  // absolute one would count such a case two days.
  const core::TYPDATUM last = end.ROK == 0 ? today : end;
  const std::int64_t span = core::DaysBetweenDates(start, last);
  const bool start_after_end = span > 0 && core::CompareDates(start, last, ">", 0);
  const std::int64_t days = start_after_end ? 0 : span + 1;
  const std::int64_t preceding =
      kind == kKindCurrentState && sickness && b[kExtraValuesInUse] != 0 ? le::get_u16(b + kPrecedingDays) : 0;
  const std::int64_t total = days + preceding;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw std::overflow_error("Délka neschopenky přetekla");
  return static_cast<std::int32_t>(total);
}

std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day) {
  return DpnDurationDays(record, keep_end_day, core::TodayDate());
}

}  // namespace pel::sickleave::dpn25
