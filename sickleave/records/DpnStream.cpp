/*
 * Converts notices between the file's record and the in-memory image, and hands that conversion to
 * the shared code that reads, writes and merges records. One walk over field tables serves both
 * directions: a Copier holds source, target and direction, and convert picks the tables by the
 * notice's kind. Loading, saving and merging therefore go by the same set of fields. The cancelled
 * mark is the exception: its value differs between file and image, so it is handled outside the
 * walk.
 */
#include "sickleave/records/DpnStream.h"

#include <algorithm>

#include "platform/bytes/record.h"
#include "records/layouts/dpn.h"
#include "records/layouts/dpnattachment.h"
#include "records/layouts/dpnattachmentfile.h"
#include "records/layouts/dpndoctor.h"
#include "records/layouts/dpnfile.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn {
namespace {

using detail::Copier;
using detail::Element;
using detail::Fields;
using detail::Run;
using detail::T;

namespace fl = dpnfile;
namespace im = dpn;
namespace doc = dpndoctor;
namespace fa = dpnattachmentfile;
namespace att = dpnattachment;

// The common part and the tail, stored for every kind.
constexpr Fields kCommon = {
    Run(fl::INTERNAL_ID, fl::KIND, im::INTERNAL_ID, im::KIND),
    Run(fl::NOTIFICATION_ID, im::NOTIFICATION_ID, T::Scr),
    Run(fl::DECISION_NUMBER, im::DECISION_NUMBER, T::Scr),
    Run(fl::FIRST_NAME, im::FIRST_NAME, T::Scr),
    Run(fl::SURNAME, im::SURNAME, T::Scr),
    Run(fl::BIRTH_DATE, im::BIRTH_DATE),
    Run(fl::BIRTH_NUMBER, im::BIRTH_NUMBER, T::Scr),
    Run(fl::VARIABLE_SYMBOL, im::VARIABLE_SYMBOL, T::Scr),
    Run(fl::ACTIVITY_KIND, im::ACTIVITY_KIND, T::Scr),
    Run(fl::ORGANISATION, im::ORGANISATION, T::Pln),
    Run(fl::INCAPACITY_FROM, im::INCAPACITY_FROM),
    Run(fl::REMARK, im::REMARK, T::Scr),
    Run(fl::BENEFIT_KIND, im::BENEFIT_KIND),
    Run(fl::STATE, im::STATE),
};

// The download date, the time the notice arose, the authority's case and
// note and the absence-export mark. The attachment keeps its own texts on
// these bytes, so it goes without them.
constexpr Fields kNoticeTail = {
    Run(fl::DOWNLOAD_DATE, im::DOWNLOAD_DATE),         Run(fl::NOTICE_DATETIME, im::NOTICE_DATETIME),
    Run(fl::CASE_ID, im::CASE_ID, T::Scr),             Run(fl::NOTE, im::NOTE, T::Scr),
    Run(fl::EXPORT_MARK, im::EXPORT_MARK),
};

// The doctor and the provider of kinds 0, 1, 2, 3 and 5.
constexpr Fields kDoctorPart = {
    Run(fl::DOCTOR_PROVIDER, doc::DOCTOR_PROVIDER, T::Scr),
    Run(fl::DOCTOR_NAME, doc::DOCTOR_NAME, T::Scr),
    Run(fl::DOCTOR_STREET, doc::DOCTOR_STREET, T::Scr),
    Run(fl::DOCTOR_HOUSE, doc::DOCTOR_HOUSE, T::Scr),
    Run(fl::DOCTOR_ORIENTATION, doc::DOCTOR_ORIENTATION, T::Scr),
    Run(fl::DOCTOR_TOWN, doc::DOCTOR_TOWN, T::Scr),
    Run(fl::DOCTOR_POSTCODE, doc::DOCTOR_POSTCODE, T::Scr),
    Run(fl::DOCTOR_COUNTRY, doc::DOCTOR_COUNTRY, T::Pln),
    Run(fl::ORIGIN, fl::UPDATE_DATE, im::ORIGIN, im::UPDATE_DATE),
};

// A start, a change or a current state: the kind of disease, the two
// addresses of stay, and each section of outings in one run.
constexpr Fields kStartAndChange = {
    Run(fl::DISEASE_KIND, fl::ALCOHOL_OR_DRUGS, im::DISEASE_KIND, im::ALCOHOL_OR_DRUGS),
    Run(fl::STAY_1_STREET, im::STAY_1_STREET, T::Scr),
    Run(fl::STAY_1_HOUSE, im::STAY_1_HOUSE, T::Scr),
    Run(fl::STAY_1_ORIENTATION, im::STAY_1_ORIENTATION, T::Scr),
    Run(fl::STAY_1_TOWN, im::STAY_1_TOWN, T::Scr),
    Run(fl::STAY_1_SUPPLEMENT, im::STAY_1_SUPPLEMENT, T::Scr),
    Run(fl::STAY_1_POSTCODE, im::STAY_1_POSTCODE, T::Scr),
    Run(fl::STAY_1_COUNTRY, im::STAY_1_COUNTRY, T::Pln),
    Run(fl::OUTING_FROM, Element(fl::OUTING_TIME_TO, 0, 5), im::OUTING_FROM, Element(im::OUTING_TIME_TO, 0, 5)),
    Run(fl::STAY_1_VALID_FROM, fl::STAY_1_VALID_TO, im::STAY_1_VALID_FROM, im::STAY_1_VALID_TO),
    Run(fl::STAY_2_STREET, im::STAY_2_STREET, T::Scr),
    Run(fl::STAY_2_HOUSE, im::STAY_2_HOUSE, T::Scr),
    Run(fl::STAY_2_ORIENTATION, im::STAY_2_ORIENTATION, T::Scr),
    Run(fl::STAY_2_TOWN, im::STAY_2_TOWN, T::Scr),
    Run(fl::STAY_2_SUPPLEMENT, im::STAY_2_SUPPLEMENT, T::Scr),
    Run(fl::STAY_2_POSTCODE, im::STAY_2_POSTCODE, T::Scr),
    Run(fl::STAY_2_COUNTRY, im::STAY_2_COUNTRY, T::Pln),
    Run(fl::STAY_2_VALID_FROM, fl::STAY_2_VALID_TO, im::STAY_2_VALID_FROM, im::STAY_2_VALID_TO),
    Run(Element(fl::OUTING_FROM, 1), fl::OUTING_TIME_TO, Element(im::OUTING_FROM, 1), im::OUTING_TIME_TO),
};

// Expects the kind already freed of its deleted or replaced offset. A current state takes both
// extra groups, since it joins what a start and a change hold; a start takes just the first and a
// change just the second.
void start_and_change(Copier& c, std::uint8_t kind) {
  c(kStartAndChange);
  if (kind == kKindCurrentState || kind == kKindStart) {
    c(Fields{Run(fl::LAST_DAY_WORKED, im::LAST_DAY_WORKED), Run(fl::HOURS_LAST_DAY_WORKED, im::HOURS_LAST_DAY_WORKED)});
  }
  if (kind == kKindCurrentState || kind == kKindChange) {
    c(Fields{Run(fl::CHANGED_ATTRIBUTES, im::CHANGED_ATTRIBUTES), Run(fl::LAST_MERGED_KIND, im::LAST_MERGED_KIND)});
  }
}

// The end of the incapacity.
constexpr Fields kEnd = {
    Run(fl::END_DATA, im::END_DATA),
    Run(fl::END_REPORT_DATE, im::END_REPORT_DATE),
    Run(fl::CORRECTIVE_REPORT, im::CORRECTIVE_REPORT),
    Run(fl::END_TITLES, im::END_TITLES, T::Scr),
    Run(fl::RETURN_TO_WORK, im::RETURN_TO_WORK),
    Run(fl::NOT_RETURNED_REASON, im::NOT_RETURNED_REASON, T::Scr),
    Run(fl::RETURN_DAY, fl::WORKED_TO, im::RETURN_DAY, im::WORKED_TO),
    Run(fl::PAPER_REPORT_REASON, im::PAPER_REPORT_REASON, T::Scr),
    Run(fl::WORKED_LAST_DAY, im::WORKED_LAST_DAY),
};

// The fields use the attachment's own layouts, which lie over the same record bytes as the notice
// fields, so this part must not be combined with the notice tail or the doctor part.
void attachment(Copier& c) {
  c(Run(fa::FOREIGN_CASE, fa::PAYMENT_METHOD, att::FOREIGN_CASE, att::PAYMENT_METHOD));
  // The payment method decides which details are carried over: an account for 1, a postal address
  // for 3, an IBAN with its bank for 4. With another value none of them is copied, and their bytes
  // stay zero in the cleared target. Changing the method from 1 to 3 thus drops the old account at
  // the next save.
  switch (c.image_byte(att::PAYMENT_METHOD, fa::PAYMENT_METHOD)) {
    case 1:
      c(Fields{Run(fa::ACCOUNT_PREFIX, att::ACCOUNT_PREFIX, T::ScrTrim),
               Run(fa::ACCOUNT_NUMBER, att::ACCOUNT_NUMBER, T::ScrTrim), Run(fa::BANK_CODE, att::BANK_CODE, T::ScrTrim),
               Run(fa::SPECIFIC_SYMBOL, att::SPECIFIC_SYMBOL, T::ScrTrim)});
      break;
    case 3:
      c(Fields{Run(fa::POSTAL_STREET, att::POSTAL_STREET, T::ScrTrim),
               Run(fa::POSTAL_HOUSE, att::POSTAL_HOUSE, T::ScrTrim),
               Run(fa::POSTAL_ORIENTATION, att::POSTAL_ORIENTATION, T::ScrTrim),
               Run(fa::POSTAL_TOWN, att::POSTAL_TOWN, T::ScrTrim),
               Run(fa::POSTAL_POSTCODE, att::POSTAL_POSTCODE, T::ScrTrim)});
      break;
    case 4:
      c(Fields{Run(fa::IBAN, att::IBAN, T::ScrTrim), Run(fa::ABROAD_ACCOUNT_KIND, att::ABROAD_ACCOUNT_KIND),
               Run(fa::BIC, att::BIC, T::ScrTrim), Run(fa::BANK_COUNTRY, att::BANK_COUNTRY, T::ScrTrim)});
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
  c.texts(fa::FILE_PATH, att::FILE_PATH, T::ScrTrim);
  c.texts(fa::FILE_DESCRIPTION, att::FILE_DESCRIPTION, T::ScrTrim);
  c(Run(fa::CORRECTIVE_FILING, fa::KEPT_BYTES, att::CORRECTIVE_FILING, att::KEPT_BYTES));
}

// Runs in both directions, so a field added to a table here is both loaded and saved. The kind and
// the benefit kind, which choose the later parts, belong to the common part that every record has.
void convert(Copier& c) {
  c(kCommon);
  // A deleted or replaced record keeps the part of the kind it had, so that
  // nothing of it is lost when it is marked.
  std::uint8_t kind = c.image_byte(im::KIND, fl::KIND);
  // One offset at most is taken off, and only from the local copy: the kind byte itself has
  // already gone over with its mark. Without this step a deleted start would match none of the
  // kinds below and be converted as an attachment.
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  const std::uint8_t benefit = c.image_byte(im::BENEFIT_KIND, fl::BENEFIT_KIND);
  // Current states, starts, durations, ends and changes count as notices here; a cancellation does
  // not, which is why the tail below names it separately while the doctor part leaves it out.
  const bool notice = kind <= kKindEnd || kind == kKindChange;
  // A start is not in this list: a second date set on one does not reach the file and is empty
  // after loading.
  if (kind == kKindCurrentState || kind == kKindDuration || kind == kKindEnd || kind == kKindChange)
    c(Run(fl::SECOND_DATE, im::SECOND_DATE));
  if (notice || kind == kKindCancellation) c(kNoticeTail);
  if (notice) c(kDoctorPart);
  if (kind == kKindStart) {
    c(Fields{Run(fl::CARE_KIND, im::CARE_KIND), Run(fl::SHIFT_LAST_DAY_WORKED, im::SHIFT_LAST_DAY_WORKED)});
  }
  if (kind == kKindCurrentState || kind == kKindStart || kind == kKindChange) start_and_change(c, kind);
  if (kind == kKindCurrentState) {
    // The file has one place for the shift of the last day worked, but the image has two: a start
    // uses SHIFT_LAST_DAY_WORKED and a current state CURRENT_SHIFT_LAST_DAY_WORKED. Code that
    // reads the shift must choose the field by kind.
    c(Fields{Run(fl::MERGED_END_ID, im::MERGED_END_ID, T::ScrTrim),
             Run(fl::SHIFT_LAST_DAY_WORKED, im::CURRENT_SHIFT_LAST_DAY_WORKED),
             Run(fl::EXTRA_VALUES_IN_USE, im::EXTRA_VALUES_IN_USE)});
    // The extra payment and the preceding days count only for benefit kind 0 and with the flag
    // set. Clearing the flag is enough to drop both values at the next save, as the target then
    // keeps zeros there.
    if (benefit == 0 && c.image_byte(im::EXTRA_VALUES_IN_USE, fl::EXTRA_VALUES_IN_USE) != 0)
      c(Fields{Run(fl::EXTRA_PAYMENT, im::EXTRA_PAYMENT), Run(fl::PRECEDING_DAYS, im::PRECEDING_DAYS)});
  }
  if (kind == kKindEnd) c(kEnd);
  // A cancellation has no fields of its own beyond the tail; any other
  // kind goes with the attachment's part.
  if (!notice && kind != kKindCancellation) attachment(c);
}

}  // namespace

// The image is cleared first because convert writes only the parts of the record's kind; a buffer
// used before would otherwise keep, say, an end's fields under a start. The flag true makes the
// Copier run from file to image.
void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file, std::span<std::uint8_t, kImageLength> image) {
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  Copier c{file, image, true};
  convert(c);
  // Just the value 200 means cancelled in the file; a 1 stored there loads as not cancelled.
  image[dpn::CANCELLED.kOffset] = platform::ConstByteView(file).u8(fl::CANCELLED) == 200 ? 1 : 0;
}

// Fields that do not belong to the record's kind are written as zeros, whatever the image holds in
// them. A value must therefore have its place in a table for that kind, or it is gone after saving
// and loading again.
void ImageToFile(std::span<const std::uint8_t, kImageLength> image, std::span<std::uint8_t, kFileRecordLength> file) {
  std::fill(file.begin(), file.end(), std::uint8_t{0});
  Copier c{image, file, false};
  convert(c);
  // The counterpart of the loading rule: any nonzero mark in the image becomes 200, so a mark of 1
  // comes back as 1.
  platform::ByteView(file).set(fl::CANCELLED, image[dpn::CANCELLED.kOffset] != 0 ? 200 : 0);
}

void ReadNotice(TDpnStream& stream, Type_Dpn_obj& record, std::int32_t n) {
  detail::ReadNoticeRecord<kFileRecordLength>(stream, record, n, FileToImage);
}

std::int32_t ReadNotices(TDpnStream& stream, std::int32_t first, std::span<Type_Dpn_obj* const> records) {
  return detail::ReadNoticeRecords<kFileRecordLength>(stream, first, records, FileToImage);
}

// The record is written through ImageToFile, with its field for the titles at the end passed along
// to the shared writer. The caller's record is const and keeps its content.
bool WriteNotice(TDpnStream& stream, const Type_Dpn_obj& record, bool unlock) {
  return detail::WriteNoticeRecordWithTitles<kFileRecordLength>(stream, record, unlock, dpn::END_TITLES, -1, ImageToFile);
}

bool SameNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& now) { return detail::SameNoticeRecord(known, now); }

// The merge walks the fields with the same convert as loading and saving. The cancelled mark is
// missing from that walk, so its offset is passed separately.
bool MergeEditedNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& shown, const Type_Dpn_obj& ours,
                       const Type_Dpn_obj& disk, Type_Dpn_obj& merged) {
  return detail::MergeEditedNoticeRecord<kFileRecordLength, Copier>(known, shown, ours, disk, merged, convert,
                                                                    dpn::CANCELLED.kOffset);
}

}  // namespace pel::sickleave::dpn
