/*
 * Gives typed access to the fixed image of one notice, which is the record's whole stored content.
 * Getters and setters convert at the edge: dates go in and out packed, and texts pass through the
 * image's fields. The links to an employee and to candidates lie outside the image, so loading an
 * image leaves them as they were. Setters do not touch the modified mark; whoever changes a notice
 * sets it separately.
 */
#include "sickleave/records/DpnRecord.h"

#include <algorithm>

#include "core/text/S_STR.h"
#include "sickleave/records/BenefitKinds.h"

namespace pel::sickleave::dpn {

Type_Dpn_obj::Type_Dpn_obj() { SetRecordNumber(-1); }

// The record number comes from the image here, not the -1 of the default constructor.
Type_Dpn_obj::Type_Dpn_obj(std::span<const std::uint8_t, kImageLength> raw) { LoadRecord(raw); }

void Type_Dpn_obj::LoadRecord(std::span<const std::uint8_t, kImageLength> raw) {
  std::copy(raw.begin(), raw.end(), buf_.Bytes().begin());
}

std::int32_t Type_Dpn_obj::GetInternalId() const { return buf_.i32(dpn::INTERNAL_ID); }
void Type_Dpn_obj::SetInternalId(std::int32_t id) { buf_.set(dpn::INTERNAL_ID, id); }
std::int32_t Type_Dpn_obj::GetEmployeeId() const { return buf_.i32(dpn::EMPLOYEE_ID); }
void Type_Dpn_obj::SetEmployeeId(std::int32_t id) { buf_.set(dpn::EMPLOYEE_ID, id); }

// Blanks are trimmed here but not in GetDecisionNumber, whose callers get the text as the image
// gives it.
std::string Type_Dpn_obj::GetNotificationId() const { return core::TrimSpaces(buf_.text(dpn::NOTIFICATION_ID)); }
void Type_Dpn_obj::SetNotificationId(std::string_view id) { buf_.set(dpn::NOTIFICATION_ID, id); }
std::string Type_Dpn_obj::GetDecisionNumber() const { return buf_.text(dpn::DECISION_NUMBER); }
void Type_Dpn_obj::SetDecisionNumber(std::string_view number) { buf_.set(dpn::DECISION_NUMBER, number); }

double Type_Dpn_obj::GetNoticeDateTime() const { return buf_.f64(dpn::NOTICE_DATETIME); }
void Type_Dpn_obj::SetNoticeDateTime(double value) { buf_.set(dpn::NOTICE_DATETIME, value); }
void Type_Dpn_obj::SetExportMark(std::int32_t mark) { buf_.set(dpn::EXPORT_MARK, mark); }
std::uint32_t Type_Dpn_obj::GetSecondDate() const { return core::DateToWord(buf_.get(dpn::SECOND_DATE)); }
void Type_Dpn_obj::SetSecondDate(std::uint32_t packed) { buf_.set(dpn::SECOND_DATE, core::WordToDate(packed)); }
std::uint32_t Type_Dpn_obj::GetIncapacityFrom() const { return core::DateToWord(buf_.get(dpn::INCAPACITY_FROM)); }
void Type_Dpn_obj::SetIncapacityFrom(std::uint32_t packed) { buf_.set(dpn::INCAPACITY_FROM, core::WordToDate(packed)); }
std::string Type_Dpn_obj::GetRemark() const { return buf_.text(dpn::REMARK); }
void Type_Dpn_obj::SetRemark(std::string_view remark) { buf_.set(dpn::REMARK, remark); }

std::int32_t Type_Dpn_obj::GetRecordNumber() const { return buf_.i32(dpn::RECORD_NUMBER); }
void Type_Dpn_obj::SetRecordNumber(std::int32_t n) { buf_.set(dpn::RECORD_NUMBER, n); }

std::uint32_t Type_Dpn_obj::GetBirthDate() const { return core::DateToWord(buf_.get(dpn::BIRTH_DATE)); }
// Replaces all four identity fields together, so an empty argument clears its field instead of
// keeping the former person's value.
void Type_Dpn_obj::SetPerson(std::string_view first_name, std::string_view surname, std::string_view birth_number,
                             std::uint32_t birth_date) {
  buf_.set(dpn::FIRST_NAME, first_name);
  buf_.set(dpn::SURNAME, surname);
  buf_.set(dpn::BIRTH_NUMBER, birth_number);
  buf_.set(dpn::BIRTH_DATE, core::WordToDate(birth_date));
}

// The blank stays even when one of the names is empty.
std::string Type_Dpn_obj::EmployeeName() const { return GetSurname() + " " + GetFirstName(); }

// Does nothing for a record of another kind, so callers need not check the kind first.
void Type_Dpn_obj::SetStateForManualEnd() {
  if (GetKind() == 0) buf_.set(dpn::STATE, 3);
}

// The new value depends on the one stored, so an origin must be set before this call, not after
// it.
void Type_Dpn_obj::MarkOriginEdited() {
  buf_.set(dpn::ORIGIN, static_cast<std::uint8_t>(HandEditedCreationWay(buf_.u8(dpn::ORIGIN))));
}

}  // namespace pel::sickleave::dpn
