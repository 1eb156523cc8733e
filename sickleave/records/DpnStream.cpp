#include "sickleave/records/DpnStream.h"

#include <algorithm>

#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn {
namespace {

using detail::Copier;
using detail::F;
using detail::Fields;
using detail::T;

// The common part and the tail, stored for every kind.
constexpr Fields kCommon = {
    {0, 0, 9},               {9, 9, 38, T::Scr},       {48, 48, 18, T::Scr},      {68, 68, 100, T::Scr},
    {169, 169, 100, T::Scr}, {270, 270, 4},            {274, 274, 10, T::Scr},    {285, 285, 10, T::Scr},
    {296, 296, 40, T::Scr},  {337, 337, 35, T::Pln},   {373, 373, 4},             {2512, 2313, 99, T::Scr},
    {2613, 2414, 1},         {2619, 2420, 1},
};

// The download date, the time the notice arose, the authority's case and
// note and the absence-export mark. The attachment keeps its own texts on
// these bytes, so it goes without them.
constexpr Fields kNoticeTail = {
    {867, 867, 4}, {880, 880, 8}, {888, 888, 38, T::Scr}, {927, 927, 150, T::Scr}, {1078, 1078, 4},
};

// The doctor and the provider of kinds 0, 1, 2, 3 and 5.
constexpr Fields kDoctorPart = {
    detail::TextOf(kDoctor.provider, 0),    detail::TextOf(kDoctor.name, 0),
    detail::TextOf(kDoctor.street, 0),      detail::TextOf(kDoctor.house, 0),
    detail::TextOf(kDoctor.orientation, 0), detail::TextOf(kDoctor.town, 0),
    detail::TextOf(kDoctor.postcode, 0),    detail::TextOf(kDoctor.country, 0, T::Pln),
    {871, 871, 9},
};

// An address of stay of kinds 0, 1 and 5: 286 bytes further in the file.
void stay(Copier& c, const StayAddressFields& s) {
  constexpr std::size_t kShift = 286;
  c(Fields{detail::TextOf(s.street, kShift), detail::TextOf(s.house, kShift), detail::TextOf(s.orientation, kShift),
           detail::TextOf(s.town, kShift), detail::TextOf(s.supplement, kShift), detail::TextOf(s.postcode, kShift),
           detail::TextOf(s.country, kShift, T::Pln)});
}

void start_and_change(Copier& c, std::uint8_t kind) {
  c(F{1369, 1083, 4});
  stay(c, kStayAddress[0]);
  c(Fields{{1653, 1367, 44}, {1703, 1417, 8}});
  stay(c, kStayAddress[1]);
  c(Fields{{1991, 1705, 8}, {1999, 1713, 44}});
  if (kind == kKindCurrentState || kind == kKindStart) c(Fields{{1697, 1411, 4}, {1701, 1415, 2}});
  if (kind == kKindCurrentState || kind == kKindChange) c(Fields{{2043, 1757, 1}, {2044, 1758, 1}});
}

// The end of the incapacity: 287 bytes further in the file.
constexpr Fields kEnd = {
    {1369, 1082, 1},  {1372, 1085, 4},           {1376, 1089, 1},  {1377, 1090, 60, T::Scr},
    {1438, 1151, 1},  {1439, 1152, 200, T::Scr}, {1640, 1353, 104}, {1744, 1457, 100, T::Scr},
    {1845, 1558, 1},
};

void attachment(Copier& c) {
  c(F{381, 381, 188});
  switch (c.image_byte(568, 568)) {
    case 1:
      c(Fields{{569, 569, 6, T::ScrTrim}, {576, 576, 10, T::ScrTrim}, {587, 587, 4, T::ScrTrim},
               {592, 592, 10, T::ScrTrim}});
      break;
    case 3:
      c(Fields{{569, 569, 100, T::ScrTrim}, {670, 670, 4, T::ScrTrim}, {675, 675, 4, T::ScrTrim},
               {680, 680, 100, T::ScrTrim}, {781, 781, 6, T::ScrTrim}});
      break;
    case 4:
      c(Fields{{569, 569, 34, T::ScrTrim}, {604, 604, 1}, {605, 605, 11, T::ScrTrim}, {826, 826, 2, T::ScrTrim}});
      break;
    default: break;
  }
  c(Fields{{829, 829, 200, T::Scr}, {1030, 1030, 20, T::Scr}, {1051, 1051, 28, T::Scr}, {1080, 1080, 15, T::Scr},
           {1096, 1096, 50, T::Scr}, {1147, 1147, 60, T::Scr}, {1208, 1208, 50, T::Scr}, {1259, 1259, 34}});
  c.texts(1293, 1293, 9, 60, T::ScrTrim);
  c.texts(1842, 1842, 9, 50, T::ScrTrim);
  c(F{2301, 2301, 12});
}

void convert(Copier& c) {
  c(kCommon);
  // A deleted or replaced record keeps the part of the kind it had, so that
  // nothing of it is lost when it is marked.
  std::uint8_t kind = c.image_byte(dpn::KIND.kOffset, 8);
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  const std::uint8_t benefit = c.image_byte(dpn::BENEFIT_KIND.kOffset, 2613);
  const bool notice = kind <= kKindEnd || kind == kKindChange;
  if (kind == kKindCurrentState || kind == kKindDuration || kind == kKindEnd || kind == kKindChange)
    c(F{377, 377, 4});
  if (notice || kind == kKindCancellation) c(kNoticeTail);
  if (notice) c(kDoctorPart);
  if (kind == kKindStart) c(Fields{{1368, 1082, 1}, {2084, 1757, 2}});
  if (kind == kKindCurrentState || kind == kKindStart || kind == kKindChange) start_and_change(c, kind);
  if (kind == kKindCurrentState) {
    c(Fields{{2045, 1759, 38, T::ScrTrim}, {2084, 1798, 2}, {2086, 1800, 1}});
    if (benefit == 0 && c.image_byte(dpn::EXTRA_VALUES_IN_USE.kOffset, 2086) != 0) c(Fields{{2087, 1801, 4}, {2091, 1805, 2}});
  }
  if (kind == kKindEnd) c(kEnd);
  // A cancellation has no fields of its own beyond the tail; any other
  // kind goes with the attachment's part.
  if (!notice && kind != kKindCancellation) attachment(c);
}

}  // namespace

void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file, std::span<std::uint8_t, kImageLength> image) {
  std::fill(image.begin(), image.end(), std::uint8_t{0});
  Copier c{file, image, true};
  convert(c);
  image[dpn::CANCELLED.kOffset] = file[2612] == 200 ? 1 : 0;
}

void ImageToFile(std::span<const std::uint8_t, kImageLength> image, std::span<std::uint8_t, kFileRecordLength> file) {
  std::fill(file.begin(), file.end(), std::uint8_t{0});
  Copier c{image, file, false};
  convert(c);
  file[67] = 0;
  file[2612] = image[dpn::CANCELLED.kOffset] != 0 ? 200 : 0;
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
    if (titles && r.GetEmployee() && kind == kKindEnd) {
      Type_Dpn_obj with_titles(r.RecordBuffer());
      with_titles.Fields().set(dpn::END_TITLES, titles(r.GetEmployee()));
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
  return detail::MergeEditedRecord(known, shown, ours, disk, merged, FieldsOf, dpn::CANCELLED.kOffset);
}

}  // namespace pel::sickleave::dpn
