/*
 * Moves one notice between its 4001-byte file record and its 3442-byte image, with a single set of
 * rules for both directions. The tables pair the fields of the two layouts, and convert picks the
 * tables that apply from the notice's kind and benefit kind, handing each to a Copier that knows
 * its source, its target and the direction. FileToImage and ImageToFile clear the target, run
 * convert and then settle the cancellation mark, which the two sides hold under different values.
 * Reading, writing and merging of whole records are passed on to the shared detail templates, with
 * these converters or convert itself as arguments.
 */
#include "sickleave/records/Dpn25Stream.h"

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_STR.h"
#include "base/files/TCommonException.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn25attachment.h"
#include "records/layouts/dpn25attachmentfile.h"
#include "records/layouts/dpn25benefitclaim.h"
#include "records/layouts/dpn25benefitclaimfile.h"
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

// The benefit kinds that have a part of their own beside sickness (0). A value outside both
// groups, such as 1 or 4, gets neither the sickness part nor this one, so only the fields common
// to its kind are carried.
bool other_benefit(std::uint8_t b) { return b == 2 || b == 3 || b == 5 || b == 6; }

// Expects the kind with its deleted or replaced offset already taken off. A byte that decides
// about other fields has to be stored itself whenever it matters, because reading a record back
// repeats the same choices from the file: the benefit flag is stored for benefit 5, and the
// replaced kind for kind 5. A new condition on a byte that is not stored would write fields that
// are then not found again.
void notice_variant(Copier& c, std::uint8_t kind, std::uint8_t benefit) {
  c(kDoctorPart);
  // Kind 1 of benefit 0 is the one case among kinds 0 and 1 that goes without the shift: its hours
  // and last day worked are stored below, but its shift is zero after the record is read again.
  if (kind == 0 || (kind == 1 && benefit != 0)) c(Run(fl::SHIFT_LAST_DAY_WORKED, im::SHIFT_LAST_DAY_WORKED));
  if (kind == 0 || kind == 1) {
    c(Fields{Run(fl::HOURS_LAST_DAY_WORKED, im::HOURS_LAST_DAY_WORKED), Run(fl::LAST_DAY_WORKED, im::LAST_DAY_WORKED)});
  }
  if (kind == 0) {
    c(Fields{Run(fl::MERGED_END_ID, im::MERGED_END_ID, T::ScrTrim), Run(fl::EXTRA_VALUES_IN_USE, im::EXTRA_VALUES_IN_USE)});
    // The flag is stored for each notice of kind 0, but the preceding incapacity only for benefit
    // 0 with the flag set. Preceding days left in an image whose flag is 0 are therefore not
    // written, and come back as 0.
    if (benefit == 0 && c.image_byte(im::EXTRA_VALUES_IN_USE, fl::EXTRA_VALUES_IN_USE) != 0)
      c(Run(fl::PRECEDING_CASE_ID, fl::PRECEDING_DAYS, im::PRECEDING_CASE_ID, im::PRECEDING_DAYS));
  }
  if (other_benefit(benefit)) {
    // Read before it is known whether the field is stored, since its own value takes part in that
    // decision and in the one on the handover below. With kind 1, a value of 7 is stored while a
    // value of 5 is dropped and reads back as 0.
    const std::uint8_t last_kind = c.image_byte(im::REPLACED_KIND, fl::REPLACED_KIND);
    if (kind == 0 || kind == 5 || last_kind == 7) c(Run(fl::REPLACED_KIND, im::REPLACED_KIND));
    const std::uint8_t handover = c.image_byte(im::HANDED_OVER, fl::HANDED_OVER);
    const std::uint8_t flag = c.image_byte(im::BENEFIT_FLAG, fl::BENEFIT_FLAG);
    // Benefit 2 has the hospital dates in kinds 0 and 5, benefit 6 in each kind that comes here
    // but 3, and benefit 5 in whatever kind as long as its flag is exactly 1. Benefit 3 has none.
    // For example, benefit 5 with flag 2 stores the flag further down but no hospital dates.
    const bool hospital = (benefit == 2 && (kind == 0 || kind == 5)) || (benefit == 6 && kind != 3) ||
                          (benefit == 5 && flag == 1);
    if (hospital) c(Run(fl::HOSPITALISED_FROM, fl::HOSPITALISED_TO, im::HOSPITALISED_FROM, im::HOSPITALISED_TO));
    // Benefits 2 and 6 share the first two of these details, while the third belongs to benefit 2
    // alone. For benefit 2 the kind does not matter; a notice of kind 3 with benefit 6 carries
    // none of them.
    if (benefit == 2 || (benefit == 6 && kind != 3)) {
      c(Fields{Run(Element(fl::CARE_DETAILS, 1), Element(im::CARE_DETAILS, 1)),
               Run(Element(fl::CARE_DETAILS, 2), Element(im::CARE_DETAILS, 2))});
    }
    if (benefit == 2) c(Run(Element(fl::CARE_DETAILS, 3), Element(im::CARE_DETAILS, 3)));
    // A notice of kind 5 keeps the handover only when the kind it replaced was 0 or 5. With a
    // replaced kind of 1, both the flag and the doctor are left out, even if the image has them
    // filled in.
    const bool handover_kept =
        (benefit == 2 || benefit == 6) && (kind == 0 || (kind == 5 && (last_kind == 0 || last_kind == 5)));
    if (handover_kept) c(Run(fl::HANDED_OVER, im::HANDED_OVER));
    // Needs the stored flag as well as the permission above, so a doctor left in the image after
    // the flag was cleared does not reach the file.
    if (handover_kept && handover != 0) c(kTakenOver);
    // The two dates are chosen separately, so a notice may carry just one. With benefit 6, kind 1
    // stores only the start, kind 3 only the end, and kinds 0, 2 and 5 both. With benefit 2, kinds
    // 1 and 2 store only the start. Benefit 3 has both in each kind, and benefit 5 neither.
    if (benefit == 2 || benefit == 3 || (benefit == 6 && kind != 3)) c(Run(fl::BENEFIT_FROM, im::BENEFIT_FROM));
    if ((benefit == 2 && (kind == 0 || kind == 3 || kind == 5)) || benefit == 3 || (benefit == 6 && kind != 1))
      c(Run(fl::BENEFIT_TO, im::BENEFIT_TO));
    if (benefit == 2 || benefit == 3 || benefit == 5) c(Run(fl::BENEFIT_FLAG, im::BENEFIT_FLAG));
  }
  if (benefit == 0 && (kind == 0 || kind == 1 || kind == 5)) {
    c(kSicknessStay);
    // Kind 1 shares the stay and the outings but not the changed attributes or the replaced kind,
    // which stay zero in its record.
    if (kind == 0 || kind == 5) c(Run(fl::CHANGED_ATTRIBUTES, fl::REPLACED_KIND, im::CHANGED_ATTRIBUTES, im::REPLACED_KIND));
  }
  if (kind == 3 && benefit == 0) c(kEnd);
}

// The older pension code of an attachment stored before the text of the
// kind of pension.
std::string pension_from_old_code(std::uint8_t code) {
  // Every code not listed, 0 included, gives "N", so the caller always gets a text that is not
  // empty.
  switch (code) {
    case 1: return "S";
    case 2: return "I3";
    case 8: return "I1";
    default: return "N";
  }
}

namespace fa = dpn25attachmentfile;
namespace fc = dpn25benefitclaimfile;
namespace att = dpn25attachment;
namespace claim = dpn25benefitclaim;

// A maternity's two children.
constexpr Fields kChildren = {
    Run(Element(fc::CHILD_FIRST_NAME, 1), Element(claim::CHILD_FIRST_NAME, 1), T::ScrTrim),
    Run(Element(fc::CHILD_SURNAME, 1), Element(claim::CHILD_SURNAME, 1), T::ScrTrim),
    Run(Element(fc::CHILD_BIRTH_DATE, 1), Element(claim::CHILD_BIRTH_DATE, 1)),
    Run(Element(fc::CHILD_BIRTH_NUMBER, 1), Element(claim::CHILD_BIRTH_NUMBER, 1), T::ScrTrim),
    Run(Element(fc::CHILD_FIRST_NAME, 2), Element(claim::CHILD_FIRST_NAME, 2), T::ScrTrim),
    Run(Element(fc::CHILD_SURNAME, 2), Element(claim::CHILD_SURNAME, 2), T::ScrTrim),
    Run(Element(fc::CHILD_BIRTH_DATE, 2), Element(claim::CHILD_BIRTH_DATE, 2)),
    Run(Element(fc::CHILD_BIRTH_NUMBER, 2), Element(claim::CHILD_BIRTH_NUMBER, 2), T::ScrTrim),
};

// The fields come from several layouts laid over the same record: the notice's own, the
// attachment's and the benefit claim's. As in notice_variant, each byte that decides about further
// fields is stored too, so that reading takes the same branches as writing did.
void attachment_variant(Copier& c, std::uint8_t benefit) {
  // The assessment runs from the foreign case to the corrective filing,
  // over the image's own rows and the view's decisive periods alike.
  c(Fields{Run(fa::FOREIGN_CASE, fa::CORRECTIVE_FILING, att::FOREIGN_CASE, att::CORRECTIVE_FILING),
           Run(fa::FURTHER_BASE, fa::PENSIONER, im::FURTHER_BASE, im::PENSIONER),
           Run(fa::STUDENT, fa::PAYMENT_METHOD, att::STUDENT, att::PAYMENT_METHOD)});
  // Only the details of the chosen method are carried. If an attachment goes from method 1 to
  // method 3, the account number may still stand in the image, but the file gets the postal
  // address alone. Methods other than 1, 3 and 4 have no details.
  switch (c.image_byte(att::PAYMENT_METHOD, fa::PAYMENT_METHOD)) {
    case 1:
      c(Fields{Run(fa::ACCOUNT_PREFIX, att::ACCOUNT_PREFIX, T::Scr), Run(fa::ACCOUNT_NUMBER, att::ACCOUNT_NUMBER, T::Scr),
               Run(fa::BANK_CODE, att::BANK_CODE, T::Scr), Run(fa::SPECIFIC_SYMBOL, att::SPECIFIC_SYMBOL, T::Scr)});
      break;
    case 3:
      c(Fields{Run(fa::POSTAL_STREET, att::POSTAL_STREET, T::Scr), Run(fa::POSTAL_HOUSE, att::POSTAL_HOUSE, T::Scr),
               Run(fa::POSTAL_ORIENTATION, att::POSTAL_ORIENTATION, T::Scr),
               Run(fa::POSTAL_TOWN, att::POSTAL_TOWN, T::Scr), Run(fa::POSTAL_POSTCODE, att::POSTAL_POSTCODE, T::Scr)});
      break;
    case 4:
      c(Fields{Run(fa::IBAN, att::IBAN, T::Scr), Run(fa::ABROAD_ACCOUNT_KIND, att::ABROAD_ACCOUNT_KIND),
               Run(fa::BIC, att::BIC, T::Scr), Run(fa::BANK_COUNTRY, att::BANK_COUNTRY, T::Scr)});
      break;
    default: break;
  }
  c(Fields{Run(fa::FURTHER_INFORMATION, att::FURTHER_INFORMATION, T::Scr),
           Run(fa::CONTACT_FIRST_NAME, att::CONTACT_FIRST_NAME, T::Scr),
           Run(fa::CONTACT_SURNAME, att::CONTACT_SURNAME, T::Scr), Run(fa::CONTACT_PHONE, att::CONTACT_PHONE, T::Scr),
           Run(fa::CONTACT_EMAIL, att::CONTACT_EMAIL, T::Scr),
           Run(fa::PAPER_FILING_REASON, att::PAPER_FILING_REASON, T::Scr),
           Run(fa::SIGN_PLACE, att::SIGN_PLACE, T::Scr),
           Run(fa::DATED_ON, fa::ROW_DAYS, att::DATED_ON, att::ROW_DAYS)});
  c.texts(fa::FILE_PATH, att::FILE_PATH, T::Scr);
  c.texts(fa::FILE_DESCRIPTION, att::FILE_DESCRIPTION, T::Scr);
  c(Run(fa::COMBINATION, fa::KEPT_BYTE, att::COMBINATION, att::KEPT_BYTE));
  c(Run(fa::PENSION, im::PENSION, T::Pln));
  // Sickness attachments, and those of an unlisted benefit kind, are complete here; what follows
  // depends on one of the benefits 2, 3, 5 and 6.
  if (!other_benefit(benefit)) return;
  // Benefit 3 has no person here; its children are carried further down instead.
  if (benefit != 3) {
    c(Fields{Run(fa::BENEFIT_PERSON_FIRST_NAME, im::BENEFIT_PERSON_FIRST_NAME, T::ScrTrim),
             Run(fa::BENEFIT_PERSON_SURNAME, im::BENEFIT_PERSON_SURNAME, T::ScrTrim),
             Run(fa::BENEFIT_PERSON_BIRTH_DATE, im::BENEFIT_PERSON_BIRTH_DATE),
             Run(fa::BENEFIT_PERSON_BIRTH_NUMBER, im::BENEFIT_PERSON_BIRTH_NUMBER, T::ScrTrim)});
  }
  c(Run(fa::CLAIM_FROM, att::CLAIM_FROM));
  if (benefit == 2 || benefit == 6) {
    c(Fields{Run(fa::RELATION_CODE, fa::SHARED_HOUSEHOLD, att::RELATION_CODE, att::SHARED_HOUSEHOLD),
             Run(fa::OTHER_PERSON_ENTITLED, att::OTHER_PERSON_ENTITLED)});
  }
  if (benefit == 2) c(Run(fa::LIVES_ALONE, fa::CHILD_UNDER_16, att::LIVES_ALONE, att::CHILD_UNDER_16));
  if (benefit == 6) c(Run(fa::ALTERNATING_CARE, att::ALTERNATING_CARE));
  // Benefit 6 does not store a claim reason, so whatever stands in that field is ignored and the
  // choice is 0. Benefit 5 stores its reason, but no further field depends on it.
  const std::uint8_t choice = benefit == 6 ? 0 : c.image_byte(att::CLAIM_REASON, fa::CLAIM_REASON);
  if (benefit != 6) c(Run(fa::CLAIM_REASON, att::CLAIM_REASON));
  // The answers about the other entitled person are carried only when there is such a person: one
  // for benefits 2 and 6, and a second, further down, for benefit 2 alone.
  const bool detail =
      (benefit == 2 || benefit == 6) && c.image_byte(att::OTHER_PERSON_ENTITLED, fa::OTHER_PERSON_ENTITLED) != 0;
  if (detail) c(Run(fc::OTHER_PERSON_BY_LAW, claim::OTHER_PERSON_BY_LAW));
  // The closed school of a care: the reason as the attachment form and the
  // filing number it (2), and as older records stored it (3).
  if (benefit == 2 && (choice == 2 || choice == 3)) {
    c(Fields{Run(fc::SCHOOL_NAME, claim::SCHOOL_NAME, T::ScrTrim), Run(fc::SCHOOL_ID, claim::SCHOOL_ID, T::Pln)});
  }
  if (benefit == 2 && detail) c(Run(fc::OTHER_PERSON_NO_LEAVE, claim::OTHER_PERSON_NO_LEAVE));
  // With a claim reason of 0 the children are not stored, even if the image has them.
  if (benefit == 3 && choice != 0) c(kChildren);
  if (benefit == 2 || benefit == 6) c(Run(fa::CLAIM_TO, fa::CARE_DAY_TO, att::CLAIM_TO, att::CARE_DAY_TO));
  if (benefit != 3) {
    c(Run(fa::PLANNED_SHIFTS, att::PLANNED_SHIFTS));
    // What the planned shifts bring with them depends on the benefit: the mark of shifts worked
    // for 2 and 5, the schedule's dates for 6. With the flag at 0 neither is stored, while the
    // worked day after them is stored in either case.
    const bool flag = c.image_byte(att::PLANNED_SHIFTS, fa::PLANNED_SHIFTS) != 0;
    if (flag && (benefit == 2 || benefit == 5)) c(Run(fa::PLANNED_SHIFTS_WORKED, att::PLANNED_SHIFTS_WORKED));
    if (flag && benefit == 6) c(Run(fa::SCHEDULE_FROM, fa::SCHEDULE_TO, att::SCHEDULE_FROM, att::SCHEDULE_TO));
    c(Run(fa::WORKED_DAY_FROM, fa::WORKED_DAY_TO, att::WORKED_DAY_FROM, att::WORKED_DAY_TO));
    if (benefit == 6) {
      c(Run(fa::SUBSTITUTE_LEAVE, att::SUBSTITUTE_LEAVE));
      if (c.image_byte(att::SUBSTITUTE_LEAVE, fa::SUBSTITUTE_LEAVE) != 0)
        c(Run(fa::SUBSTITUTE_FROM, fa::SUBSTITUTE_TO, att::SUBSTITUTE_FROM, att::SUBSTITUTE_TO));
    }
    c(Run(fa::LAST_DAY_WORKING_TIME, fa::LAST_DAY_HOURS_WORKED, att::LAST_DAY_WORKING_TIME,
          att::LAST_DAY_HOURS_WORKED));
    if (benefit == 5 || benefit == 6) c(Run(fa::RETURN_DAY, att::RETURN_DAY));
    if (benefit == 2) c(Run(fc::LAST_DAY_WORKED, claim::LAST_DAY_WORKED));
  }
}

// Runs unchanged for reading, writing and merging, so a field added to a table takes part in all
// three. It leaves out the cancellation mark, which each caller handles or passes on separately.
void convert(Copier& c) {
  c(kCommon);
  // A deleted or replaced record keeps the variant part of its kind.
  std::uint8_t kind = c.image_byte(im::KIND, fl::KIND);
  // Only the local copy is reduced; the kind byte was already copied with its offset by the common
  // part. The replaced offset is tested first and at most one is subtracted, so a replaced kind
  // does not go on to the test for deleted ones.
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  if (kind == kKindDuration) c(Run(fl::SECOND_DATE, im::SECOND_DATE));
  const std::uint8_t benefit = c.image_byte(im::BENEFIT_KIND, fl::BENEFIT_KIND);
  if (kind != kKindAttachment) c(kNotAttachment);
  // A kind that is neither in this group nor the attachment keeps only the common fields and those
  // of kNotAttachment.
  if (kind <= kKindEnd || kind == kKindChange) notice_variant(c, kind, benefit);
  if (kind == kKindAttachment) attachment_variant(c, benefit);
}

}  // namespace

// The image is cleared first because convert touches only the fields that the kind and benefit
// use; a record object used again would otherwise keep bytes of the notice it held before.
void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file, std::span<std::uint8_t, kImageLength> image) {
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  Copier c{file, image, true};
  convert(c);
  const std::uint8_t kind = platform::ConstByteView(file).u8(fl::KIND);
  // Has to come after convert, which brings the stored text of the pension into the image; the
  // older code is consulted only when that text is empty. The kind is taken from the file with its
  // offset still on, hence the three comparisons.
  if ((kind == kKindAttachment || kind == kKindDeletedOffset + kKindAttachment ||
       kind == kKindReplacedOffset + kKindAttachment) &&
      platform::ByteView(image).text(dpn25::PENSION).empty()) {
    platform::ByteView(image).set(dpn25::PENSION,
                                  pension_from_old_code(platform::ConstByteView(file).u8(fa::OLD_PENSION_CODE)));
  }
  // Only the file value 200 means cancelled; a 1 in the file reads as not cancelled.
  image[dpn25::CANCELLED.kOffset] = platform::ConstByteView(file).u8(fl::CANCELLED) == 200 ? 1 : 0;
}

// Writing drops what the notice's kind and benefit do not use, so an image read back may hold
// zeros where the written one had values.
void ImageToFile(std::span<const std::uint8_t, kImageLength> image, std::span<std::uint8_t, kFileRecordLength> file) {
  std::fill(file.begin(), file.end(), std::uint8_t{0});
  Copier c{image, file, false};
  convert(c);
  // Any mark other than zero is written as 200, so an image mark of 2 comes back as 1.
  platform::ByteView(file).set(fl::CANCELLED, image[dpn25::CANCELLED.kOffset] != 0 ? 200 : 0);
}

void ReadNotice(TDpnStream& stream, Type_Dpn_obj& record, std::int32_t n) {
  detail::ReadNoticeRecord<kFileRecordLength>(stream, record, n, FileToImage);
}

// Uses the same converter as ReadNotice, so a record gets the same image whether it is read singly
// or in bulk.
std::int32_t ReadNotices(TDpnStream& stream, std::int32_t first, std::span<Type_Dpn_obj* const> records) {
  return detail::ReadNoticeRecords<kFileRecordLength>(stream, first, records, FileToImage);
}

bool WriteNotice(TDpnStream& stream, const Type_Dpn_obj& record, bool unlock) {
  return detail::WriteNoticeRecordWithTitles<kFileRecordLength>(stream, record, unlock, dpn25::EMPLOYEE_TITLES, 0, ImageToFile);
}

bool SameNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& now) { return detail::SameNoticeRecord(known, now); }

// Handing over convert ties the merge to the same choice of fields by kind and benefit as the file
// conversion. The position of the cancellation mark goes along separately because convert does not
// name that field.
bool MergeEditedNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& shown, const Type_Dpn_obj& ours,
                       const Type_Dpn_obj& disk, Type_Dpn_obj& merged) {
  return detail::MergeEditedNoticeRecord<kFileRecordLength, Copier>(known, shown, ours, disk, merged, convert,
                                                                    dpn25::CANCELLED.kOffset);
}

}  // namespace pel::sickleave::dpn25
