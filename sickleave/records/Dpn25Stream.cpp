#include "sickleave/records/Dpn25Stream.h"

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_STR.h"
#include "params/files/TCommonException.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn25file.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn25 {
namespace {

using detail::Copier;
using detail::Element;
using detail::F;
using detail::Fields;
using detail::Run;
using detail::T;

namespace fl = dpn25file;
namespace im = dpn25;
namespace doc = dpn25doctor;

// The common part, stored for every kind.
constexpr Fields kCommon = {
    Run(fl::INTERNAL_ID, fl::KIND, im::INTERNAL_ID, im::KIND),
    Run(fl::NOTIFICATION_ID, im::NOTIFICATION_ID, T::Scr),
    Run(fl::CASE_ID, im::CASE_ID, T::Scr),
    Run(fl::DECISION_NUMBER, im::DECISION_NUMBER, T::Scr),
    Run(fl::NOTICE_DATETIME, fl::ISSUE_DATE, im::NOTICE_DATETIME, im::ISSUE_DATE),
    Run(fl::VARIABLE_SYMBOL, im::VARIABLE_SYMBOL, T::Scr),
    Run(fl::ACTIVITY_KIND, im::ACTIVITY_KIND, T::Scr),
    Run(fl::ORGANISATION_ID, im::ORGANISATION_ID, T::Pln),
    Run(fl::INCAPACITY_FROM, fl::INCAPACITY_TO, im::INCAPACITY_FROM, im::INCAPACITY_TO),
    Run(fl::REMARK, im::REMARK, T::Scr),
    Run(fl::BENEFIT_KIND, fl::ABROAD, im::BENEFIT_KIND, im::ABROAD),
    Run(fl::STATE, im::STATE),
    Run(fl::EMPLOYEE_FIRST_NAME, im::EMPLOYEE_FIRST_NAME, T::Scr),
    Run(fl::EMPLOYEE_SURNAME, im::EMPLOYEE_SURNAME, T::Scr),
    Run(fl::EMPLOYEE_BIRTH_DATE, im::EMPLOYEE_BIRTH_DATE),
    Run(fl::EMPLOYEE_BIRTH_NUMBER, im::EMPLOYEE_BIRTH_NUMBER, T::Scr),
    Run(fl::TELEPHONE, im::TELEPHONE, T::Scr),
    Run(fl::EMAIL, im::EMAIL, T::Scr),
    Run(fl::KEPT_MARK, im::KEPT_MARK),
};

// Every kind but the attachment.
constexpr Fields kNotAttachment = {
    Run(fl::DOWNLOADED, im::DOWNLOADED),
    Run(fl::EXPORT_MARK, im::EXPORT_MARK),
    Run(fl::AUTHORITY_NOTE, im::AUTHORITY_NOTE, T::Scr),
    Run(fl::PERSON_FIRST_NAME, im::PERSON_FIRST_NAME, T::Scr),
    Run(fl::PERSON_SURNAME, im::PERSON_SURNAME, T::Scr),
    Run(fl::PERSON_BIRTH_DATE, im::PERSON_BIRTH_DATE),
    Run(fl::PERSON_BIRTH_NUMBER, im::PERSON_BIRTH_NUMBER, T::Scr),
};

// The doctor's part of kinds 0, 1, 2, 3 and 5.
constexpr Fields kDoctorPart = {
    Run(fl::DOCTOR_PROVIDER, doc::DOCTOR_PROVIDER, T::Scr),
    Run(fl::DOCTOR_NAME, doc::DOCTOR_NAME, T::Scr),
    Run(fl::DOCTOR_STREET, doc::DOCTOR_STREET, T::Scr),
    Run(fl::DOCTOR_HOUSE, doc::DOCTOR_HOUSE, T::Scr),
    Run(fl::DOCTOR_ORIENTATION, doc::DOCTOR_ORIENTATION, T::Scr),
    Run(fl::DOCTOR_TOWN, doc::DOCTOR_TOWN, T::Scr),
    Run(fl::DOCTOR_POSTCODE, doc::DOCTOR_POSTCODE, T::Scr),
    Run(fl::DOCTOR_COUNTRY, doc::DOCTOR_COUNTRY, T::Pln),
    Run(fl::DOCTOR_TELEPHONE, doc::DOCTOR_TELEPHONE, T::Scr),
    Run(fl::DOCTOR_EMAIL, doc::DOCTOR_EMAIL, T::Scr),
    Run(fl::ORIGIN, fl::UPDATE_DATE, im::ORIGIN, im::UPDATE_DATE),
};

// The sickness part of kinds 0, 1 and 5 (benefit kind 0): the kind of
// disease and the first section of outings in one run, the second section
// behind the second address's days in another.
constexpr Fields kSicknessStay = {
    Run(fl::STAY_1_STREET, im::STAY_1_STREET, T::Scr),
    Run(fl::STAY_1_HOUSE, im::STAY_1_HOUSE, T::Scr),
    Run(fl::STAY_1_ORIENTATION, im::STAY_1_ORIENTATION, T::Scr),
    Run(fl::STAY_1_TOWN, im::STAY_1_TOWN, T::Scr),
    Run(fl::STAY_1_SUPPLEMENT, im::STAY_1_SUPPLEMENT, T::Scr),
    Run(fl::STAY_1_POSTCODE, im::STAY_1_POSTCODE, T::Scr),
    Run(fl::STAY_1_COUNTRY, im::STAY_1_COUNTRY, T::Pln),
    Run(fl::DISEASE_KIND, Element(fl::OUTING_TIME_TO, 0, 5), im::DISEASE_KIND, Element(im::OUTING_TIME_TO, 0, 5)),
    Run(fl::STAY_1_VALID_FROM, fl::STAY_1_VALID_TO, im::STAY_1_VALID_FROM, im::STAY_1_VALID_TO),
    Run(fl::STAY_2_STREET, im::STAY_2_STREET, T::Scr),
    Run(fl::STAY_2_HOUSE, im::STAY_2_HOUSE, T::Scr),
    Run(fl::STAY_2_ORIENTATION, im::STAY_2_ORIENTATION, T::Scr),
    Run(fl::STAY_2_TOWN, im::STAY_2_TOWN, T::Scr),
    Run(fl::STAY_2_SUPPLEMENT, im::STAY_2_SUPPLEMENT, T::Scr),
    Run(fl::STAY_2_POSTCODE, im::STAY_2_POSTCODE, T::Scr),
    Run(fl::STAY_2_COUNTRY, im::STAY_2_COUNTRY, T::Pln),
    Run(fl::STAY_2_VALID_FROM, fl::OUTING_TIME_TO, im::STAY_2_VALID_FROM, im::OUTING_TIME_TO),
};

// The end part of kind 3 (benefit kind 0).
constexpr Fields kEnd = {
    Run(fl::END_DATA, im::END_DATA),
    Run(fl::END_REPORT_DATE, fl::CORRECTIVE_REPORT, im::END_REPORT_DATE, im::CORRECTIVE_REPORT),
    Run(fl::EMPLOYEE_TITLES, im::EMPLOYEE_TITLES, T::Scr),
    Run(fl::RETURN_TO_WORK, im::RETURN_TO_WORK),
    Run(fl::NOT_RETURNED_REASON, im::NOT_RETURNED_REASON, T::Scr),
    Run(fl::PAPER_REPORT_REASON, im::PAPER_REPORT_REASON, T::Scr),
    Run(fl::RETURN_DAY, fl::WORKED_LAST_DAY, im::RETURN_DAY, im::WORKED_LAST_DAY),
    Run(fl::WORKED_FROM, fl::WORKED_TO, im::WORKED_FROM, im::WORKED_TO),
};

// The doctor who took over a care or a long-term care (with its flag).
constexpr Fields kTakenOver = {
    Run(fl::HANDOVER_DATE, im::HANDOVER_DATE),
    Run(fl::HANDOVER_DOCTOR_PROVIDER, doc::HANDOVER_DOCTOR_PROVIDER, T::Scr),
    Run(fl::HANDOVER_DOCTOR_NAME, doc::HANDOVER_DOCTOR_NAME, T::Scr),
    Run(fl::HANDOVER_DOCTOR_STREET, doc::HANDOVER_DOCTOR_STREET, T::Scr),
    Run(fl::HANDOVER_DOCTOR_HOUSE, doc::HANDOVER_DOCTOR_HOUSE, T::Scr),
    Run(fl::HANDOVER_DOCTOR_ORIENTATION, doc::HANDOVER_DOCTOR_ORIENTATION, T::Scr),
    Run(fl::HANDOVER_DOCTOR_TOWN, doc::HANDOVER_DOCTOR_TOWN, T::Scr),
    Run(fl::HANDOVER_DOCTOR_POSTCODE, doc::HANDOVER_DOCTOR_POSTCODE, T::Scr),
    Run(fl::HANDOVER_DOCTOR_COUNTRY, doc::HANDOVER_DOCTOR_COUNTRY, T::Pln),
    Run(fl::HANDOVER_DOCTOR_TELEPHONE, doc::HANDOVER_DOCTOR_TELEPHONE, T::Scr),
    Run(fl::HANDOVER_DOCTOR_EMAIL, doc::HANDOVER_DOCTOR_EMAIL, T::Scr),
};

bool other_benefit(std::uint8_t b) { return b == 2 || b == 3 || b == 5 || b == 6; }

void notice_variant(Copier& c, std::uint8_t kind, std::uint8_t benefit) {
  c(kDoctorPart);
  if (kind == 0 || (kind == 1 && benefit != 0)) c(Run(fl::SHIFT_LAST_DAY_WORKED, im::SHIFT_LAST_DAY_WORKED));
  if (kind == 0 || kind == 1) {
    c(Fields{Run(fl::HOURS_LAST_DAY_WORKED, im::HOURS_LAST_DAY_WORKED), Run(fl::LAST_DAY_WORKED, im::LAST_DAY_WORKED)});
  }
  if (kind == 0) {
    c(Fields{Run(fl::MERGED_END_ID, im::MERGED_END_ID, T::ScrTrim), Run(fl::EXTRA_VALUES_IN_USE, im::EXTRA_VALUES_IN_USE)});
    if (benefit == 0 && c.image_byte(im::EXTRA_VALUES_IN_USE, fl::EXTRA_VALUES_IN_USE) != 0)
      c(Run(fl::EXTRA_PAYMENT, fl::PRECEDING_DAYS, im::EXTRA_PAYMENT, im::PRECEDING_DAYS));
  }
  if (other_benefit(benefit)) {
    const std::uint8_t last_kind = c.image_byte(im::REPLACED_KIND, fl::REPLACED_KIND);
    if (kind == 0 || kind == 5 || last_kind == 7) c(Run(fl::REPLACED_KIND, im::REPLACED_KIND));
    const std::uint8_t handover = c.image_byte(im::HANDED_OVER, fl::HANDED_OVER);
    const std::uint8_t flag = c.image_byte(im::BENEFIT_FLAG, fl::BENEFIT_FLAG);
    const bool hospital = (benefit == 2 && (kind == 0 || kind == 5)) || (benefit == 6 && kind != 3) ||
                          (benefit == 5 && flag == 1);
    if (hospital) c(Run(fl::HOSPITALISED_FROM, fl::HOSPITALISED_TO, im::HOSPITALISED_FROM, im::HOSPITALISED_TO));
    if (benefit == 2 || (benefit == 6 && kind != 3)) {
      c(Fields{Run(Element(fl::CARE_DETAILS, 1), Element(im::CARE_DETAILS, 1)),
               Run(Element(fl::CARE_DETAILS, 2), Element(im::CARE_DETAILS, 2))});
    }
    if (benefit == 2) c(Run(Element(fl::CARE_DETAILS, 3), Element(im::CARE_DETAILS, 3)));
    const bool handover_kept =
        (benefit == 2 || benefit == 6) && (kind == 0 || (kind == 5 && (last_kind == 0 || last_kind == 5)));
    if (handover_kept) c(Run(fl::HANDED_OVER, im::HANDED_OVER));
    if (handover_kept && handover != 0) c(kTakenOver);
    if (benefit == 2 || benefit == 3 || (benefit == 6 && kind != 3)) c(Run(fl::BENEFIT_FROM, im::BENEFIT_FROM));
    if ((benefit == 2 && (kind == 0 || kind == 3 || kind == 5)) || benefit == 3 || (benefit == 6 && kind != 1))
      c(Run(fl::BENEFIT_TO, im::BENEFIT_TO));
    if (benefit == 2 || benefit == 3 || benefit == 5) c(Run(fl::BENEFIT_FLAG, im::BENEFIT_FLAG));
  }
  if (benefit == 0 && (kind == 0 || kind == 1 || kind == 5)) {
    c(kSicknessStay);
    if (kind == 0 || kind == 5) c(Run(fl::CHANGED_ATTRIBUTES, fl::REPLACED_KIND, im::CHANGED_ATTRIBUTES, im::REPLACED_KIND));
  }
  if (kind == 3 && benefit == 0) c(kEnd);
}

// The older pension code of an attachment stored before the text of the
// kind of pension.
std::string pension_from_old_code(std::uint8_t code) {
  switch (code) {
    case 1: return "S";
    case 2: return "I3";
    case 8: return "I1";
    default: return "N";
  }
}

void attachment_variant(Copier& c, std::uint8_t benefit) {
  // Every field lies 60 bytes behind its place in the image.
  auto f = [](std::size_t image, std::size_t width, T type = T::Raw) { return F{image + 60, image, width, type}; };
  // 397: the corrective filing, in the reserve behind 396.
  c(Fields{f(240, 158), f(400, 5), f(406, 25)});
  switch (c.image_byte(430, 490)) {
    case 1: c(Fields{f(431, 6, T::Scr), f(438, 10, T::Scr), f(449, 4, T::Scr), f(454, 10, T::Scr)}); break;
    case 3:
      c(Fields{f(431, 100, T::Scr), f(532, 4, T::Scr), f(537, 4, T::Scr), f(542, 100, T::Scr), f(643, 6, T::Scr)});
      break;
    case 4: c(Fields{f(431, 34, T::Scr), f(466, 1), f(467, 11, T::Scr), f(688, 2, T::Scr)}); break;
    default: break;
  }
  c(Fields{f(691, 200, T::Scr), f(892, 20, T::Scr), f(913, 28, T::Scr), f(942, 20, T::Scr), f(963, 50, T::Scr),
           f(1014, 60, T::Scr), f(1075, 50, T::Scr), f(1126, 34)});
  c.texts(1220, 1160, 9, 60, T::Scr);
  c.texts(1769, 1709, 9, 50, T::Scr);
  c(f(2168, 13));
  c(f(3163, 2, T::Pln));
  if (!other_benefit(benefit)) return;
  if (benefit != 3) c(Fields{f(2181, 100, T::ScrTrim), f(2282, 100, T::ScrTrim), f(2383, 4), f(2387, 10, T::ScrTrim)});
  c(f(2398, 4));
  if (benefit == 2 || benefit == 6) c(Fields{f(2402, 2), f(2406, 1)});
  if (benefit == 2) c(f(2404, 2));
  if (benefit == 6) c(f(2407, 1));
  const std::uint8_t choice = benefit == 6 ? 0 : c.image_byte(2428, 2488);
  if (benefit != 6) c(f(2428, 1));
  const bool detail = (benefit == 2 || benefit == 6) && c.image_byte(2406, 2466) != 0;
  if (detail) c(f(2429, 1));
  // The closed school of a care: the reason as the attachment form and the
  // filing number it (2), and as older records stored it (3).
  if (benefit == 2 && (choice == 2 || choice == 3)) c(Fields{f(2430, 200, T::ScrTrim), f(2631, 10, T::Pln)});
  if (benefit == 2 && detail) c(f(2642, 1));
  if (benefit == 3 && choice != 0) {
    for (std::size_t child : {std::size_t{2429}, std::size_t{2646}})
      c(Fields{f(child, 100, T::ScrTrim), f(child + 101, 100, T::ScrTrim), f(child + 202, 4),
               f(child + 206, 10, T::ScrTrim)});
  }
  if (benefit == 2 || benefit == 6) c(f(2863, 101));
  if (benefit != 3) {
    c(f(2964, 1));
    const bool flag = c.image_byte(2964, 3024) != 0;
    if (flag && (benefit == 2 || benefit == 5)) c(f(2965, 1));
    if (flag && benefit == 6) c(f(2966, 72));
    c(f(3038, 64));
    if (benefit == 6) {
      c(f(3102, 1));
      if (c.image_byte(3102, 3162) != 0) c(f(3103, 32));
    }
    c(f(3155, 4));
    if (benefit == 5 || benefit == 6) c(f(3159, 4));
    if (benefit == 2) c(f(3159, 1));
  }
}

void convert(Copier& c) {
  c(kCommon);
  // A deleted or replaced record keeps the variant part of its kind.
  std::uint8_t kind = c.image_byte(im::KIND, fl::KIND);
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  if (kind == kKindDuration) c(Run(fl::SECOND_DATE, im::SECOND_DATE));
  const std::uint8_t benefit = c.image_byte(im::BENEFIT_KIND, fl::BENEFIT_KIND);
  if (kind != kKindAttachment) c(kNotAttachment);
  if (kind <= kKindEnd || kind == kKindChange) notice_variant(c, kind, benefit);
  if (kind == kKindAttachment) attachment_variant(c, benefit);
}

}  // namespace

void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file, std::span<std::uint8_t, kImageLength> image) {
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  Copier c{file, image, true};
  convert(c);
  const std::uint8_t kind = platform::ConstByteView(file).u8(fl::KIND);
  if ((kind == kKindAttachment || kind == kKindDeletedOffset + kKindAttachment ||
       kind == kKindReplacedOffset + kKindAttachment) &&
      platform::ByteView(image).text(dpn25::PENSION).empty()) {
    platform::ByteView(image).set(dpn25::PENSION, pension_from_old_code(file[465]));
  }
  image[dpn25::CANCELLED.kOffset] = platform::ConstByteView(file).u8(fl::CANCELLED) == 200 ? 1 : 0;
}

void ImageToFile(std::span<const std::uint8_t, kImageLength> image, std::span<std::uint8_t, kFileRecordLength> file) {
  std::fill(file.begin(), file.end(), std::uint8_t{0});
  Copier c{image, file, false};
  convert(c);
  platform::ByteView(file).set(fl::CANCELLED, image[dpn25::CANCELLED.kOffset] != 0 ? 200 : 0);
}

TDpnStream::TDpnStream(const std::string& path, const params::TOpenSpec& spec)
    : TExtFixedFileStream(path, spec, kFileRecordLength) {}

TDpnStream::~TDpnStream() = default;

std::unique_ptr<TDpnStream> TDpnStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TDpnStream>(path, params::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TDpnStream> TDpnStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TDpnStream>(path, params::TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TDpnStream> TDpnStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TDpnStream>(path, params::TOpenSpec::ForSharedReadWrite(path, true));
}

std::string TDpnStream::CheckWholeRecords() { return detail::CheckWholeRecords(*this, kFileRecordLength); }

void ReadNotice(TDpnStream& stream, Type_Dpn_obj& record, std::int32_t n) {
  detail::ReadNoticeRecord<kFileRecordLength>(stream, record, n, [](const auto& file, auto image) {
    FileToImage(file, image);
  });
}

bool WriteNotice(TDpnStream& stream, const Type_Dpn_obj& record, bool unlock) {
  return detail::WriteNoticeRecord<kFileRecordLength>(stream, record, unlock, [](const Type_Dpn_obj& r, auto& file) {
    // An end with its employee linked stores that employee's titles.
    const auto titles = detail::GetEmployeeTitlesSource();
    std::uint8_t kind = r.GetKind();
    if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
    else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
    if (titles && r.GetEmployee() && kind == kKindEnd && r.GetBenefitKind() == 0) {
      Type_Dpn_obj with_titles(r.RecordBuffer());
      with_titles.Fields().set(dpn25::EMPLOYEE_TITLES, titles(r.GetEmployee()));
      ImageToFile(with_titles.RecordBuffer(), file);
    } else {
      ImageToFile(r.RecordBuffer(), file);
    }
  });
}

namespace {
detail::FieldMap FieldsOf(std::span<const std::uint8_t, kImageLength> image) {
  return detail::FieldsOfImage<kFileRecordLength, Copier>(image, [](Copier& c) { convert(c); });
}
}  // namespace

bool SameNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& now) {
  return known.GetKind() == now.GetKind() && known.GetInternalId() == now.GetInternalId() &&
         known.GetNotificationId() == now.GetNotificationId() &&
         DecisionNumberFixedForm(known.GetDecisionNumber()) == DecisionNumberFixedForm(now.GetDecisionNumber());
}

bool MergeEditedNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& shown, const Type_Dpn_obj& ours,
                       const Type_Dpn_obj& disk, Type_Dpn_obj& merged) {
  return detail::MergeEditedRecord(known, shown, ours, disk, merged, FieldsOf, dpn25::CANCELLED.kOffset);
}

}  // namespace pel::sickleave::dpn25
