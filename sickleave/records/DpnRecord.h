#pragma once
// One sick-leave notice of the older layout (MZ_DPN.DTA) as the program
// holds it: a fixed in-memory image of 2434 bytes whose positions the file
// conversion (DpnStream) reads and writes. Texts in the image are
// length-prefixed Windows-1250 bytes, numbers little-endian. The 2025
// layout has a class of the same name in its own namespace; both can be
// loaded in one run and never meet.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TObject.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn.h"
#include "records/layouts/dpndoctor.h"
#include "sickleave/records/NoticeLayouts.h"

namespace pel::sickleave::dpn {

inline constexpr std::size_t kImageLength = 2434;
static_assert(kSize == kImageLength, "the image is its layout's length");
using Image = platform::ByteRecord<kImageLength>;

// The doctor who issued, confirmed or decided (kinds 0, 1, 2, 3 and 5):
// fields of the image's doctor view.
inline constexpr DoctorFields kDoctor{
    dpndoctor::DOCTOR_PROVIDER, dpndoctor::DOCTOR_NAME,        dpndoctor::DOCTOR_STREET,
    dpndoctor::DOCTOR_HOUSE,    dpndoctor::DOCTOR_ORIENTATION, dpndoctor::DOCTOR_TOWN,
    dpndoctor::DOCTOR_POSTCODE, dpndoctor::DOCTOR_COUNTRY};
static_assert(dpndoctor::kSize == kImageLength, "the doctor view lies over the whole image");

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
  // The image read and written through its fields (dpn::KIND, ...).
  [[nodiscard]] Image& Fields() { return buf_; }
  [[nodiscard]] const Image& Fields() const { return buf_; }

  [[nodiscard]] std::int32_t GetInternalId() const;
  void SetInternalId(std::int32_t id);
  [[nodiscard]] std::int32_t GetEmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] std::uint8_t GetKind() const { return buf_.u8(dpn::KIND); }
  void SetKind(std::uint8_t kind) { buf_.set(dpn::KIND, kind); }
  // Blanks at both ends removed.
  [[nodiscard]] std::string GetNotificationId() const;
  void SetNotificationId(std::string_view id);
  [[nodiscard]] std::string GetDecisionNumber() const;
  // Cut to 18 characters.
  void SetDecisionNumber(std::string_view number);
  [[nodiscard]] double GetNoticeDateTime() const;
  void SetNoticeDateTime(double value);
  void SetExportMark(std::int32_t mark);
  // The as-of date of a duration confirmation, the end of the incapacity
  // of the other kinds, packed (0 = empty).
  [[nodiscard]] std::uint32_t GetSecondDate() const;
  void SetSecondDate(std::uint32_t packed);
  [[nodiscard]] std::uint32_t GetIncapacityFrom() const;
  void SetIncapacityFrom(std::uint32_t packed);
  [[nodiscard]] std::string GetRemark() const;
  // Cut to 99 characters.
  void SetRemark(std::string_view remark);
  [[nodiscard]] bool GetCancelled() const { return buf_.u8(dpn::CANCELLED) != 0; }
  void SetCancelled(bool cancelled) { buf_.set(dpn::CANCELLED, cancelled ? 1 : 0); }
  [[nodiscard]] std::uint8_t GetBenefitKind() const { return buf_.u8(dpn::BENEFIT_KIND); }
  void SetBenefitKind(std::uint8_t kind) { buf_.set(dpn::BENEFIT_KIND, kind); }
  [[nodiscard]] std::uint8_t GetOrigin() const { return buf_.u8(dpn::ORIGIN); }
  void SetOrigin(std::uint8_t origin) { buf_.set(dpn::ORIGIN, origin); }
  [[nodiscard]] bool GetModified() const { return buf_.u8(dpn::MODIFIED) != 0; }
  void SetModified(bool modified) { buf_.set(dpn::MODIFIED, modified ? 1 : 0); }
  [[nodiscard]] std::int32_t GetRecordNumber() const;
  void SetRecordNumber(std::int32_t n);

  // The person of the notice, whose identity the employee matching uses.
  [[nodiscard]] std::string GetFirstName() const { return buf_.text(dpn::FIRST_NAME); }
  [[nodiscard]] std::string GetSurname() const { return buf_.text(dpn::SURNAME); }
  [[nodiscard]] std::string GetBirthNumber() const { return buf_.text(dpn::BIRTH_NUMBER); }
  [[nodiscard]] std::uint32_t GetBirthDate() const;
  void SetPerson(std::string_view first_name, std::string_view surname, std::string_view birth_number,
                 std::uint32_t birth_date);
  // The surname, a blank and the first name (Windows-1250).
  [[nodiscard]] std::string EmployeeName() const;

  // Every byte of the image zero, the record number -1 again.
  void ClearRecord() {
    buf_.Clear();
    SetRecordNumber(-1);
  }

  // The matched employee and the candidates of an ambiguous match belong to
  // the caller's lists; the record only points at them.
  [[nodiscard]] const void* GetEmployee() const { return employee_; }
  void SetEmployee(const void* employee) { employee_ = employee; }
  [[nodiscard]] const void* GetCandidates() const { return candidates_; }
  void SetCandidates(const void* candidates) { candidates_ = candidates; }

  // A current-state record ended by hand.
  void SetStateForManualEnd();
  // The creation way after a change by hand (HandEditedCreationWay).
  void MarkOriginEdited();

 private:
  Image buf_;
  const void* employee_ = nullptr;
  const void* candidates_ = nullptr;
};

}  // namespace pel::sickleave::dpn
