/*
 * Keeps one 2025 notice as its raw file image and works out how many days an incapacity lasted.
 * The accessors read and write fields directly in that image, so the buffer can be copied or
 * written to the file as it stands. DpnDurationDays only reads the image; it adjusts the first or
 * last day for a fully worked shift and counts both ends.
 */
#include "sickleave/records/Dpn25Record.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn25 {

// A record number of -1 marks a notice that has no place in the file yet.
Type_Dpn_obj::Type_Dpn_obj() { SetRecordNumber(-1); }

// The record number comes in with the raw bytes, so a copy meant for another place in the file
// needs SetRecordNumber afterwards.
Type_Dpn_obj::Type_Dpn_obj(std::span<const std::uint8_t, kImageLength> raw) { LoadRecord(raw); }

void Type_Dpn_obj::LoadRecord(std::span<const std::uint8_t, kImageLength> raw) {
  std::copy(raw.begin(), raw.end(), buf_.Bytes().begin());
}

std::int32_t Type_Dpn_obj::GetInternalId() const { return buf_.i32(dpn25::INTERNAL_ID); }
void Type_Dpn_obj::SetInternalId(std::int32_t id) { buf_.set(dpn25::INTERNAL_ID, id); }
std::int32_t Type_Dpn_obj::GetEmployeeId() const { return buf_.i32(dpn25::EMPLOYEE_ID); }
void Type_Dpn_obj::SetEmployeeId(std::int32_t id) { buf_.set(dpn25::EMPLOYEE_ID, id); }

std::string Type_Dpn_obj::GetNotificationId() const {
  // The spaces are trimmed because callers compare the identifier with short texts such as 1 and
  // test its length.
  return core::TrimSpaces(buf_.text(dpn25::NOTIFICATION_ID));
}
void Type_Dpn_obj::SetNotificationId(std::string_view id) { buf_.set(dpn25::NOTIFICATION_ID, id); }
std::string Type_Dpn_obj::GetDecisionNumber() const { return buf_.text(dpn25::DECISION_NUMBER); }
void Type_Dpn_obj::SetDecisionNumber(std::string_view number) { buf_.set(dpn25::DECISION_NUMBER, number); }

double Type_Dpn_obj::GetNoticeDateTime() const { return buf_.f64(dpn25::NOTICE_DATETIME); }
void Type_Dpn_obj::SetNoticeDateTime(double value) { buf_.set(dpn25::NOTICE_DATETIME, value); }
void Type_Dpn_obj::SetExportMark(std::int32_t mark) { buf_.set(dpn25::EXPORT_MARK, mark); }
// The date is returned packed, with 0 standing for an empty one.
std::uint32_t Type_Dpn_obj::GetSecondDate() const { return core::DateToWord(buf_.get(dpn25::SECOND_DATE)); }
std::uint32_t Type_Dpn_obj::GetIncapacityFrom() const { return core::DateToWord(buf_.get(dpn25::INCAPACITY_FROM)); }
void Type_Dpn_obj::SetIncapacityFrom(std::uint32_t packed) { buf_.set(dpn25::INCAPACITY_FROM, core::WordToDate(packed)); }
std::string Type_Dpn_obj::GetRemark() const { return buf_.text(dpn25::REMARK); }
void Type_Dpn_obj::SetRemark(std::string_view remark) { buf_.set(dpn25::REMARK, remark); }

void Type_Dpn_obj::ClearRecord() {
  buf_.Clear();
  // The record number is part of the cleared image, so it has to be set after the clearing.
  SetRecordNumber(-1);
}

std::int32_t Type_Dpn_obj::GetRecordNumber() const { return buf_.i32(dpn25::RECORD_NUMBER); }
void Type_Dpn_obj::SetRecordNumber(std::int32_t n) { buf_.set(dpn25::RECORD_NUMBER, n); }

std::string Type_Dpn_obj::EmployeeName() const {
  return buf_.text(dpn25::EMPLOYEE_SURNAME) + " " + buf_.text(dpn25::EMPLOYEE_FIRST_NAME);
}

std::uint8_t Type_Dpn_obj::MarkOriginEdited() {
  const int origin = buf_.u8(dpn25::ORIGIN);
  const int edited = HandEditedCreationWay(origin);
  // An origin above 5 that the edit rule leaves unchanged is reported as 5 but stays as it is in
  // the record: with 7 the caller gets 5 and the buffer keeps 7.
  if (edited == origin && origin > 5) return 5;
  buf_.set(dpn25::ORIGIN, static_cast<std::uint8_t>(edited));
  return static_cast<std::uint8_t>(edited);
}

void Type_Dpn_obj::SetStateForManualEnd() {
  if (GetKind() == 0) buf_.set(dpn25::STATE, 3);
}

}  // namespace pel::sickleave::dpn25

namespace pel::sickleave::dpn25 {
namespace {

bool same_date(core::TYPDATUM a, core::TYPDATUM b) { return a.DEN == b.DEN && a.MES == b.MES && a.ROK == b.ROK; }

}  // namespace

// Counts calendar days including the first and the last: 1 to 10 March gives a difference of 9 and
// a result of 10. An open incapacity runs to the day passed as today.
std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day, core::TYPDATUM today) {
  const Image& b = record.Fields();
  std::uint8_t kind = record.GetKind();
  // Replaced and deleted notices are counted by their original kind. The replaced offset is tested
  // first, which requires it to be the higher of the two.
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  const bool sickness = record.GetBenefitKind() == 0;
  core::TYPDATUM start = b.get(dpn25::INCAPACITY_FROM);
  if (start.ROK == 0) return 0;
  if (kind == kKindCurrentState || kind == kKindStart) {
    const std::uint16_t shift = b.u16(dpn25::SHIFT_LAST_DAY_WORKED);
    // If the incapacity starts on the last day worked and the whole shift was worked, counting
    // begins the next day: a shift of 8 with 8 worked moves the start, with 6 it does not. The
    // test for a positive shift keeps two empty fields from passing as a worked day.
    if (same_date(start, b.get(dpn25::LAST_DAY_WORKED)) && shift > 0 && shift <= b.u16(dpn25::HOURS_LAST_DAY_WORKED))
      start = core::DayAfter(start);
  }
  core::TYPDATUM end = b.get(dpn25::INCAPACITY_TO);
  // Only a sickness end notice holds the day of return: in the other
  // records those bytes belong to other fields.
  if (!keep_end_day && kind == kKindEnd && sickness && !core::IsEmptyDate(end)) {
    const core::TYPDATUM back = b.get(dpn25::RETURN_DAY);
    const std::uint16_t working_time = b.u16(dpn25::RETURN_DAY_WORKING_TIME);
    // The same rule at the other end: a return on the end day with the full working time worked
    // takes that day off the count.
    if (!core::IsEmptyDate(back) && same_date(back, end) && working_time > 0 &&
        working_time <= b.u16(dpn25::RETURN_DAY_HOURS_WORKED))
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
      kind == kKindCurrentState && sickness && b.u8(dpn25::EXTRA_VALUES_IN_USE) != 0 ? b.u16(dpn25::PRECEDING_DAYS) : 0;
  // The sum is made in 64 bits, so a result too large for the return type is caught and thrown
  // instead of wrapping round.
  const std::int64_t total = days + preceding;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw std::overflow_error("Délka neschopenky přetekla");
  return static_cast<std::int32_t>(total);
}

std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day) {
  // The result for an open incapacity grows from day to day; pass a fixed date to the other
  // overload when it must be repeatable.
  return DpnDurationDays(record, keep_end_day, core::TodayDate());
}

}  // namespace pel::sickleave::dpn25
