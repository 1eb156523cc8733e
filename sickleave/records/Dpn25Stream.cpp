#include "sickleave/records/Dpn25Stream.h"

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_STR.h"
#include "params/files/TCommonException.h"
#include "platform/bytes/record.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn25 {
namespace {

using detail::Copier;
using detail::F;
using detail::Fields;
using detail::T;

// The common part, stored for every kind.
constexpr Fields kCommon = {
    {0, 0, 9},              {9, 9, 38, T::Scr},     {48, 48, 38, T::Scr},   {87, 87, 18, T::Scr},
    {107, 107, 12},         {180, 140, 10, T::Scr}, {191, 151, 40, T::Scr}, {232, 192, 35, T::Pln},
    {288, 228, 8},          {3243, 3183, 99, T::Scr}, {3344, 3284, 2},      {3350, 3290, 1},
    {3351, 3291, 20, T::Scr}, {3372, 3312, 28, T::Scr}, {3401, 3341, 4},    {3405, 3345, 10, T::Scr},
    {3416, 3356, 20, T::Scr}, {3437, 3377, 50, T::Scr}, {3488, 3428, 1},
};

// Every kind but the attachment.
constexpr Fields kNotAttachment = {
    {884, 804, 4}, {905, 825, 4}, {917, 837, 150, T::Scr}, {1088, 988, 100, T::Scr},
    {1189, 1089, 100, T::Scr}, {1290, 1190, 4}, {1294, 1194, 10, T::Scr},
};

// The doctor's part of kinds 0, 1, 2, 3 and 5, 60 bytes further in the file.
constexpr Fields kDoctorPart = {
    detail::TextOf(kDoctor.provider, 60),        detail::TextOf(kDoctor.name, 60),
    detail::TextOf(kDoctor.street, 60),          detail::TextOf(kDoctor.house, 60),
    detail::TextOf(kDoctor.orientation, 60),     detail::TextOf(kDoctor.town, 60),
    detail::TextOf(kDoctor.postcode, 60),        detail::TextOf(kDoctor.country, 60, T::Pln),
    detail::TextOf(dpn25doctor::DOCTOR_TELEPHONE, 60), detail::TextOf(dpn25doctor::DOCTOR_EMAIL, 60),
    {888, 808, 9},
};

// The sickness part of kinds 0, 1 and 5 (benefit kind 0).
// The addresses of stay lie 100 bytes further in the file.
constexpr Fields kSicknessStay = {
    detail::TextOf(kStayAddress[0].street, 100),      detail::TextOf(kStayAddress[0].house, 100),
    detail::TextOf(kStayAddress[0].orientation, 100), detail::TextOf(kStayAddress[0].town, 100),
    detail::TextOf(kStayAddress[0].supplement, 100),  detail::TextOf(kStayAddress[0].postcode, 100),
    detail::TextOf(kStayAddress[0].country, 100, T::Pln), {1659, 1559, 48}, {1707, 1607, 8},
    detail::TextOf(kStayAddress[1].street, 100),      detail::TextOf(kStayAddress[1].house, 100),
    detail::TextOf(kStayAddress[1].orientation, 100), detail::TextOf(kStayAddress[1].town, 100),
    detail::TextOf(kStayAddress[1].supplement, 100),  detail::TextOf(kStayAddress[1].postcode, 100),
    detail::TextOf(kStayAddress[1].country, 100, T::Pln), {2001, 2001 - 100, 52},
};

// The end part of kind 3 (benefit kind 0).
constexpr Fields kEnd = {
    {1659, 1559, 1},           {1662, 1562, 5},          {1667, 1567, 60, T::Scr},
    {1728, 1628, 1},           {1729, 1629, 200, T::Scr}, {1930, 1830, 100, T::Scr},
    {2031, 1931, 9},           {2043, 1943, 96},
};

// The doctor who took over a care or a long-term care (with its flag).
constexpr Fields kTakenOver = {
    {1655, 1555, 4},
    detail::TextOf(kHandoverDoctor.provider, 100),    detail::TextOf(kHandoverDoctor.name, 100),
    detail::TextOf(kHandoverDoctor.street, 100),      detail::TextOf(kHandoverDoctor.house, 100),
    detail::TextOf(kHandoverDoctor.orientation, 100), detail::TextOf(kHandoverDoctor.town, 100),
    detail::TextOf(kHandoverDoctor.postcode, 100),    detail::TextOf(kHandoverDoctor.country, 100, T::Pln),
    detail::TextOf(dpn25doctor::HANDOVER_DOCTOR_TELEPHONE, 100),
    detail::TextOf(dpn25doctor::HANDOVER_DOCTOR_EMAIL, 100),
};

bool other_benefit(std::uint8_t b) { return b == 2 || b == 3 || b == 5 || b == 6; }

void notice_variant(Copier& c, std::uint8_t kind, std::uint8_t benefit) {
  c(kDoctorPart);
  if (kind == 0 || (kind == 1 && benefit != 0)) c(F{909, 829, 2});
  if (kind == 0 || kind == 1) c(Fields{{911, 831, 2}, {913, 833, 4}});
  if (kind == 0) {
    c(Fields{{1593, 1493, 38, T::ScrTrim}, {1632, 1532, 1}});
    if (benefit == 0 && c.image_byte(1532, 1632) != 0) c(F{1633, 1533, 6});
  }
  if (other_benefit(benefit)) {
    const std::uint8_t last_kind = c.image_byte(1492, 1592);
    if (kind == 0 || kind == 5 || last_kind == 7) c(F{1592, 1492, 1});
    const std::uint8_t handover = c.image_byte(1603, 1703);
    const std::uint8_t flag = c.image_byte(2176, 2276);
    const bool hospital = (benefit == 2 && (kind == 0 || kind == 5)) || (benefit == 6 && kind != 3) ||
                          (benefit == 5 && flag == 1);
    if (hospital) c(F{1659, 1559, 40});
    if (benefit == 2 || (benefit == 6 && kind != 3)) c(Fields{{1699, 1599, 1}, {1700, 1600, 1}});
    if (benefit == 2) c(F{1701, 1601, 1});
    const bool handover_kept =
        (benefit == 2 || benefit == 6) && (kind == 0 || (kind == 5 && (last_kind == 0 || last_kind == 5)));
    if (handover_kept) c(F{1703, 1603, 1});
    if (handover_kept && handover != 0) c(kTakenOver);
    if (benefit == 2 || benefit == 3 || (benefit == 6 && kind != 3)) c(F{1704, 1604, 4});
    if ((benefit == 2 && (kind == 0 || kind == 3 || kind == 5)) || benefit == 3 || (benefit == 6 && kind != 1))
      c(F{1708, 1608, 4});
    if (benefit == 2 || benefit == 3 || benefit == 5) c(F{2276, 2176, 1});
  }
  if (benefit == 0 && (kind == 0 || kind == 1 || kind == 5)) {
    c(kSicknessStay);
    if (kind == 0 || kind == 5) c(F{1591, 1491, 2});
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
  std::uint8_t kind = c.image_byte(dpn25::KIND.kOffset, 8);
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  if (kind == kKindDuration) c(F{296, 236, 4});
  const std::uint8_t benefit = c.image_byte(dpn25::BENEFIT_KIND.kOffset, 3344);
  if (kind != kKindAttachment) c(kNotAttachment);
  if (kind <= kKindEnd || kind == kKindChange) notice_variant(c, kind, benefit);
  if (kind == kKindAttachment) attachment_variant(c, benefit);
}

}  // namespace

void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file, std::span<std::uint8_t, kImageLength> image) {
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  Copier c{file, image, true};
  convert(c);
  if ((file[8] == kKindAttachment || file[8] == kKindDeletedOffset + kKindAttachment ||
       file[8] == kKindReplacedOffset + kKindAttachment) &&
      platform::ByteView(image).text(dpn25::PENSION).empty()) {
    platform::ByteView(image).set(dpn25::PENSION, pension_from_old_code(file[465]));
  }
  image[dpn25::CANCELLED.kOffset] = file[3343] == 200 ? 1 : 0;
}

void ImageToFile(std::span<const std::uint8_t, kImageLength> image, std::span<std::uint8_t, kFileRecordLength> file) {
  std::fill(file.begin(), file.end(), std::uint8_t{0});
  Copier c{image, file, false};
  convert(c);
  file[3343] = image[dpn25::CANCELLED.kOffset] != 0 ? 200 : 0;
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
