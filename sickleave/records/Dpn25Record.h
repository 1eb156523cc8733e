#pragma once
// One sick-leave notice of the 2025 layout as the program holds it: a
// fixed in-memory image of 3442 bytes whose positions the file conversion
// (Dpn25Stream) and the import copy whole. Texts in the image are
// length-prefixed Windows-1250 bytes, numbers little-endian.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TObject.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn25.h"
#include "records/layouts/dpn25doctor.h"
#include "sickleave/records/NoticeLayouts.h"

namespace pel::sickleave::dpn25 {

inline constexpr std::size_t kImageLength = 3442;
static_assert(kSize == kImageLength, "the image is its layout's length");
using Image = platform::ByteRecord<kImageLength>;

// An attachment of a benefit for someone else takes the notice's person
// (names, birth date and number) as the notice holds them.
inline void CopyBenefitPerson(const Image& notice, Image& attachment) {
  attachment.set(BENEFIT_PERSON_FIRST_NAME, notice.text(PERSON_FIRST_NAME));
  attachment.set(BENEFIT_PERSON_SURNAME, notice.text(PERSON_SURNAME));
  const auto born = notice.field_bytes(PERSON_BIRTH_DATE);
  std::copy(born.begin(), born.end(), attachment.writable_bytes(BENEFIT_PERSON_BIRTH_DATE).begin());
  attachment.set(BENEFIT_PERSON_BIRTH_NUMBER, notice.text(PERSON_BIRTH_NUMBER));
}

// The doctor who issued, confirmed or decided (kinds 0, 1, 2, 3 and 5) and
// the doctor who took a care over (with the flag HANDED_OVER): fields of the
// image's doctor view.
inline constexpr DoctorFields kDoctor{
    dpn25doctor::DOCTOR_PROVIDER, dpn25doctor::DOCTOR_NAME,        dpn25doctor::DOCTOR_STREET,
    dpn25doctor::DOCTOR_HOUSE,    dpn25doctor::DOCTOR_ORIENTATION, dpn25doctor::DOCTOR_TOWN,
    dpn25doctor::DOCTOR_POSTCODE, dpn25doctor::DOCTOR_COUNTRY};
inline constexpr DoctorFields kHandoverDoctor{
    dpn25doctor::HANDOVER_DOCTOR_PROVIDER, dpn25doctor::HANDOVER_DOCTOR_NAME,
    dpn25doctor::HANDOVER_DOCTOR_STREET,   dpn25doctor::HANDOVER_DOCTOR_HOUSE,
    dpn25doctor::HANDOVER_DOCTOR_ORIENTATION, dpn25doctor::HANDOVER_DOCTOR_TOWN,
    dpn25doctor::HANDOVER_DOCTOR_POSTCODE, dpn25doctor::HANDOVER_DOCTOR_COUNTRY};
static_assert(dpn25doctor::kSize == kImageLength, "the doctor view lies over the whole image");

// The two addresses of stay of a start, a change or a current state.
inline constexpr StayAddressFields kStayAddress[2] = {
    {STAY_1_STREET, STAY_1_HOUSE, STAY_1_ORIENTATION, STAY_1_TOWN, STAY_1_SUPPLEMENT, STAY_1_POSTCODE,
     STAY_1_COUNTRY},
    {STAY_2_STREET, STAY_2_HOUSE, STAY_2_ORIENTATION, STAY_2_TOWN, STAY_2_SUPPLEMENT, STAY_2_POSTCODE,
     STAY_2_COUNTRY},
};

// The two sections of permitted outings as the conversion of the authority's
// messages places them; the image reads them through their fields.
inline constexpr OutingSectionLayout kOutingSection[2] = {
    {OUTING_FROM.kOffset, OUTING_TO.kOffset, OUTING_TIME_FROM.kOffset},
    {OUTING_FROM.kOffset + OUTING_FROM.kDims[0].stride, OUTING_TO.kOffset + OUTING_TO.kDims[0].stride,
     OUTING_TIME_FROM.kOffset + OUTING_TIME_FROM.kDims[0].stride}};
static_assert(OUTING_TIME_TO.kOffset == OUTING_TIME_FROM.kOffset + 3 && OUTING_TIME_FROM.kDims[1].stride == 6,
              "an interval is its time from and its time to");

class Type_Dpn_obj : public core::TObject {
 public:
  Type_Dpn_obj();
  explicit Type_Dpn_obj(std::span<const std::uint8_t, kImageLength> raw);

  void LoadRecord(std::span<const std::uint8_t, kImageLength> raw);
  [[nodiscard]] std::span<std::uint8_t, kImageLength> RecordBuffer() { return buf_.Bytes(); }
  [[nodiscard]] std::span<const std::uint8_t, kImageLength> RecordBuffer() const { return buf_.Bytes(); }
  // The image read and written through its fields (dpn25::KIND, ...).
  [[nodiscard]] Image& Fields() { return buf_; }
  [[nodiscard]] const Image& Fields() const { return buf_; }

  [[nodiscard]] std::int32_t GetInternalId() const;
  void SetInternalId(std::int32_t id);
  [[nodiscard]] std::int32_t GetEmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] std::uint8_t GetKind() const { return buf_.u8(dpn25::KIND); }
  void SetKind(std::uint8_t kind) { buf_.set(dpn25::KIND, kind); }
  // Blanks at both ends removed.
  [[nodiscard]] std::string GetNotificationId() const;
  void SetNotificationId(std::string_view id);
  [[nodiscard]] std::string GetDecisionNumber() const;
  // Cut to 18 characters.
  void SetDecisionNumber(std::string_view number);
  [[nodiscard]] double GetNoticeDateTime() const;
  void SetNoticeDateTime(double value);
  void SetExportMark(std::int32_t mark);
  // The as-of date of a duration confirmation, packed (0 = empty).
  [[nodiscard]] std::uint32_t GetSecondDate() const;
  [[nodiscard]] std::uint32_t GetIncapacityFrom() const;
  void SetIncapacityFrom(std::uint32_t packed);
  [[nodiscard]] std::string GetRemark() const;
  // Cut to 99 characters.
  void SetRemark(std::string_view remark);
  [[nodiscard]] bool GetCancelled() const { return buf_.u8(dpn25::CANCELLED) != 0; }
  void SetCancelled(bool cancelled) { buf_.set(dpn25::CANCELLED, cancelled ? 1 : 0); }
  [[nodiscard]] std::uint8_t GetBenefitKind() const { return buf_.u8(dpn25::BENEFIT_KIND); }
  void SetBenefitKind(std::uint8_t kind) { buf_.set(dpn25::BENEFIT_KIND, kind); }
  [[nodiscard]] std::uint8_t GetOrigin() const { return buf_.u8(dpn25::ORIGIN); }
  void SetOrigin(std::uint8_t origin) { buf_.set(dpn25::ORIGIN, origin); }
  [[nodiscard]] bool GetModified() const { return buf_.u8(dpn25::MODIFIED) != 0; }
  void SetModified(bool modified) { buf_.set(dpn25::MODIFIED, modified ? 1 : 0); }
  [[nodiscard]] std::int32_t GetRecordNumber() const;
  void SetRecordNumber(std::int32_t n);
  // The employee of the notice's tail (Windows-1250).
  [[nodiscard]] std::string GetSurname() const { return buf_.text(dpn25::EMPLOYEE_SURNAME); }
  [[nodiscard]] std::string GetFirstName() const { return buf_.text(dpn25::EMPLOYEE_FIRST_NAME); }
  [[nodiscard]] std::string GetBirthNumber() const { return buf_.text(dpn25::EMPLOYEE_BIRTH_NUMBER); }
  // The employee's surname, a blank and first name (Windows-1250).
  [[nodiscard]] std::string EmployeeName() const;

  // Every byte of the image zero, the record number -1 again.
  void ClearRecord();

  // The matched employee and the candidates of an ambiguous match belong to
  // the caller's lists; the record only points at them.
  [[nodiscard]] const void* GetEmployee() const { return employee_; }
  void SetEmployee(const void* employee) { employee_ = employee; }
  [[nodiscard]] const void* GetCandidates() const { return candidates_; }
  void SetCandidates(const void* candidates) { candidates_ = candidates; }

  // Origin 1, 4 or 5 becomes 4; 0, 2 or 3 becomes 5; 6 or more stays and 5
  // is answered.
  std::uint8_t MarkOriginEdited();
  // A current-state record ended by hand.
  void SetStateForManualEnd();

 private:
  Image buf_;
  const void* employee_ = nullptr;
  const void* candidates_ = nullptr;
};

// The calendar days of the incapacity a record states, the days of a
// preceding incapacity that count into it included. A first day fully
// worked (the shift no longer than the hours worked on the last day
// worked) does not count, nor, unless keep_end_day, a last day on which
// the employee returned and worked the whole shift (what an end notice
// reports); an open incapacity runs to today. 0 without a start, and no
// own day when the start comes after the end.
[[nodiscard]] std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day, core::TYPDATUM today);
[[nodiscard]] std::int32_t DpnDurationDays(const Type_Dpn_obj& record, bool keep_end_day);

}  // namespace pel::sickleave::dpn25
