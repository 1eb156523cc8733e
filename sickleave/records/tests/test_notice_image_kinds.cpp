/*
 * Checks that the named field constants of two sickness notice images, the 2025 one (dpn25) and
 * the older one (dpn), reach the bytes they are meant to. BytesWrittenBy and CheckKind hold a
 * layout against its own lookup table and size; the later tests hold it against offsets written as
 * literals, so a layout that agrees with itself but has shifted still fails. Values go in through
 * a field constant, a setter or a conversion and are looked for in the raw bytes: numbers lie low
 * byte first, a date takes four bytes (day, month, 16-bit year) and a text starts with its length
 * byte. Variants of a notice share bytes, so tables with overlapping fields write each entry to a
 * fresh image. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "records/layouts/dpn25attachment.h"
#include "records/layouts/dpn25attachmentfile.h"
#include "records/layouts/dpn25benefitclaim.h"
#include "records/layouts/dpn25benefitclaimfile.h"
#include "records/layouts/dpn25file.h"
#include "records/layouts/dpnattachment.h"
#include "records/layouts/dpnattachmentfile.h"
#include "records/layouts/dpnfile.h"

namespace pel::sickleave {
namespace {

// The bytes of a zeroed image that writing the first element of the field
// through its constant changes: all ones, or a full-width text.
template <std::size_t N, class F>
std::vector<std::size_t> BytesWrittenBy(const F& f) {
  platform::ByteRecord<N> r;
  using V = typename F::value_type;
  // Picks, by the field's value type, a value without a zero byte, because written bytes are
  // recognised below by being non-zero and a zero inside the value would look unwritten. The
  // double is built from its bits, since all ones is a NaN that no ordinary literal gives.
  auto value = [] {
    // A text of kWidth characters is one longer than fits beside the length byte. With a width of
    // 13 it is cut to 12 characters, the length byte becomes 12 and all 13 bytes come out
    // non-zero.
    if constexpr (std::is_same_v<V, std::string>) return std::string(F::kWidth, 'x');
    else if constexpr (std::is_same_v<V, double>) return std::bit_cast<double>(~std::uint64_t{0});
    else if constexpr (std::is_same_v<V, core::TYPDATUM>) return core::TYPDATUM{0xFF, 0xFF, 0xFFFF};
    else if constexpr (std::is_same_v<V, core::TYPHODMINSEK>) return core::TYPHODMINSEK{0xFF, 0xFF, 0xFF};
    else return static_cast<V>(-1);
  };
  // The rank decides at compile time how many indices set() gets. An array is written at its
  // lowest index, which must come from kDims because arrays differ in it: the rows of an
  // attachment count from 1, its decisive periods from -1.
  if constexpr (F::kRank == 0) r.set(f, value());
  else if constexpr (F::kRank == 1) r.set(f, F::kDims[0].first, value());
  else r.set(f, F::kDims[0].first, F::kDims[1].first, value());
  std::vector<std::size_t> changed;
  // Going upwards leaves the offsets sorted, so CheckKind can compare them with its own ascending
  // list by plain equality.
  for (std::size_t i = 0; i < N; ++i) {
    if (r.Bytes()[i] != 0) changed.push_back(i);
  }
  return changed;
}

// Each key and code reaches its own entry of the kind's table, the entry is
// its constant's and the constant writes exactly its own bytes; the fields
// of the common part and of each variant lie inside the image.
template <std::size_t N, class Walk>
void CheckKind(const char* kind, std::span<const platform::FieldInfo> table, Walk walk) {
  // The same field names recur in several layouts, so a failure that prints the key alone would
  // not tell which kind it belongs to.
  SCOPED_TRACE(kind);
  // Position of the current field in the walk. It serves as the expected index into the table and,
  // after the walk, as the number of fields seen.
  std::size_t walked = 0;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const platform::FieldInfo* by_key = platform::FindFieldByKey(table, f.key);
    // ASSERT leaves only this lambda, not CheckKind: the walk goes on with the next field, but
    // walked is not raised. After one missing key the later fields are therefore compared with the
    // entry before theirs, so the first failure is the one to look at.
    ASSERT_NE(by_key, nullptr) << f.key;
    EXPECT_EQ(by_key, platform::FindFieldByCode(table, f.code)) << f.key;
    // Comparing addresses demands that the walk runs in table order and that keys are unique: of
    // two equal keys the lookup can return one entry only, and the other field fails here.
    EXPECT_EQ(by_key, &table[walked]) << f.key;
    EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
    EXPECT_EQ(by_key->width, F::kWidth) << f.key;
    EXPECT_EQ(by_key->span, F::kSpan) << f.key;
    // The span covers all elements of an array where the width covers one, so this bounds the last
    // element too. Nine paths of 61 bytes, for example, have a width of 61 and a span of 549.
    EXPECT_LE(F::kOffset + F::kSpan, N) << f.key;
    std::vector<std::size_t> want;
    // The expected bytes stop at the width, not the span, because BytesWrittenBy writes a single
    // element.
    for (std::size_t b = F::kOffset; b < F::kOffset + F::kWidth; ++b) want.push_back(b);
    EXPECT_EQ(BytesWrittenBy<N>(f), want) << f.key;
    ++walked;
  });
  // An equal count shows that the table has no entry which the walk leaves out.
  EXPECT_EQ(walked, table.size());
  // Codes are the table position counted from 1: entry 0 has code 1. Inserting a field in the
  // middle therefore shifts the codes of those after it.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, static_cast<int>(i + 1)) << table[i].key;
}

TEST(NoticeImageKinds, EachKeyAndCodeReachesItsFieldAndTheKindIsTheImage) {
  // The lambda gives CheckKind one object to call, which passes the checking callback on to
  // ForEachField of the layout's namespace. The size N has to be a template argument because it
  // sets the size of the record that is probed.
  CheckKind<dpn25::kSize>("dpn25", dpn25::kFields, [](auto fn) { dpn25::ForEachField(fn); });
  EXPECT_EQ(dpn25::kSize, 3442u);
  // Equality holds only while the image object consists of its record bytes alone; another data
  // member or padding would make it larger.
  EXPECT_EQ(sizeof(dpn25::Image), dpn25::kSize);
  CheckKind<dpn::kSize>("dpn", dpn::kFields, [](auto fn) { dpn::ForEachField(fn); });
  EXPECT_EQ(dpn::kSize, 2434u);
  EXPECT_EQ(sizeof(dpn::Image), dpn::kSize);
  // The doctors' views lie over the same images.
  CheckKind<dpn25doctor::kSize>("dpn25doctor", dpn25doctor::kFields, [](auto fn) { dpn25doctor::ForEachField(fn); });
  EXPECT_EQ(dpn25doctor::kSize, dpn25::kSize);
  CheckKind<dpndoctor::kSize>("dpndoctor", dpndoctor::kFields, [](auto fn) { dpndoctor::ForEachField(fn); });
  EXPECT_EQ(dpndoctor::kSize, dpn::kSize);
}

// Hand-counted places of the doctors' and the addresses' texts (a length
// byte and the characters), as the file conversion and the import fill
// them: each writes its own bytes and no others.
TEST(NoticeImageKinds, TheDoctorsAndAddressesSitWhereTheConversionPutsThem) {
  // One expected text: the field, the offset of its length byte and its width including that byte,
  // so a width of 101 holds 100 characters.
  struct Place {
    platform::StoredTextField field;
    std::size_t at, width;
  };
  // Writes one text into a copy of the blank image and compares the changed offsets with the
  // expected run. The comparison is with the blank rather than with zero, so bytes which
  // construction may already have set do not count as written.
  const auto check = [](const auto& blank, const Place& p) {
    auto image = blank;
    image.Fields().set(p.field, std::string(p.width, 'x'));  // one too many, cut
    std::vector<std::size_t> changed, want;
    // Scans the whole buffer, so a write outside the expected run is caught wherever it lands.
    for (std::size_t i = 0; i < image.RecordBuffer().size(); ++i)
      if (image.RecordBuffer()[i] != blank.RecordBuffer()[i]) changed.push_back(i);
    for (std::size_t i = p.at; i < p.at + p.width; ++i) want.push_back(i);
    EXPECT_EQ(changed, want) << p.field.key;
  };
  const auto& d25 = dpn25::kDoctor;
  const auto& h25 = dpn25::kHandoverDoctor;
  const auto& s25 = dpn25::kStayAddress;
  // Within a doctor the texts follow one another without gaps: 240 + 156 = 396 for the name, 396 +
  // 101 = 497 for the street. The second stay address lies 410 bytes after the first, 1205 + 410 =
  // 1615 for the street, and so falls inside the handover doctor's provider text (1612 to 1767).
  const Place newer[] = {
      {d25.provider, 240, 156},    {d25.name, 396, 101},        {d25.street, 497, 101},  {d25.house, 598, 13},
      {d25.orientation, 611, 5},   {d25.town, 616, 101},        {d25.postcode, 717, 12}, {d25.country, 729, 3},
      {dpn25doctor::DOCTOR_TELEPHONE, 732, 21},                 {dpn25doctor::DOCTOR_EMAIL, 753, 51},
      {h25.provider, 1612, 156},   {h25.name, 1768, 101},       {h25.street, 1869, 101}, {h25.house, 1970, 13},
      {h25.orientation, 1983, 5},  {h25.town, 1988, 101},       {h25.postcode, 2089, 12}, {h25.country, 2101, 3},
      {dpn25doctor::HANDOVER_DOCTOR_TELEPHONE, 2104, 21},       {dpn25doctor::HANDOVER_DOCTOR_EMAIL, 2125, 51},
      {s25[0].street, 1205, 101},  {s25[0].house, 1306, 13},    {s25[0].orientation, 1319, 5},
      {s25[0].town, 1324, 101},    {s25[0].supplement, 1425, 51}, {s25[0].postcode, 1476, 12},
      {s25[0].country, 1488, 3},   {s25[1].street, 1615, 101},  {s25[1].house, 1716, 13},
      {s25[1].orientation, 1729, 5}, {s25[1].town, 1734, 101},  {s25[1].supplement, 1835, 51},
      {s25[1].postcode, 1886, 12}, {s25[1].country, 1898, 3},
  };
  // Passing a new object for each place keeps the overlapping texts apart; on a shared image an
  // earlier text would hide which bytes a later one changes.
  for (const Place& p : newer) check(dpn25::Type_Dpn_obj(), p);
  const auto& d = dpn::kDoctor;
  const auto& s = dpn::kStayAddress;
  // The older layout is no plain shift of the newer one. Its postcode takes 6 bytes instead of 12,
  // so the doctor's texts lie 141 bytes further on up to the postcode (240 to 381) but the country
  // only 135 (729 to 864). The stay addresses are 338 bytes apart instead of 410.
  const Place older[] = {
      {d.provider, 381, 156},     {d.name, 537, 101},          {d.street, 638, 101},     {d.house, 739, 13},
      {d.orientation, 752, 5},    {d.town, 757, 101},          {d.postcode, 858, 6},     {d.country, 864, 3},
      {s[0].street, 1087, 101},   {s[0].house, 1188, 13},      {s[0].orientation, 1201, 5},
      {s[0].town, 1206, 101},     {s[0].supplement, 1307, 51}, {s[0].postcode, 1358, 6}, {s[0].country, 1364, 3},
      {s[1].street, 1425, 101},   {s[1].house, 1526, 13},      {s[1].orientation, 1539, 5},
      {s[1].town, 1544, 101},     {s[1].supplement, 1645, 51}, {s[1].postcode, 1696, 6}, {s[1].country, 1702, 3},
  };
  for (const Place& p : older) check(dpn::Type_Dpn_obj(), p);
}

// The file records' kinds are the streams' record lengths, and the fields
// they name are the ones the conversion moves to the image's fields of the
// same name.
TEST(NoticeImageKinds, TheFileRecordsKindsAreTheirFilesRecords) {
  CheckKind<dpn25file::kSize>("dpn25file", dpn25file::kFields, [](auto fn) { dpn25file::ForEachField(fn); });
  EXPECT_EQ(dpn25file::kSize, static_cast<std::size_t>(dpn25::kFileRecordLength));
  // The literal holds the length still if both constants compared above were to change together.
  EXPECT_EQ(dpn25file::kSize, 4001u);
  CheckKind<dpn25attachmentfile::kSize>("dpn25attachmentfile", dpn25attachmentfile::kFields,
                                        [](auto fn) { dpn25attachmentfile::ForEachField(fn); });
  // Attachments and benefit claims are other views of a record of the same stream, so they must
  // keep the notice record's length even where their fields end earlier.
  EXPECT_EQ(dpn25attachmentfile::kSize, dpn25file::kSize);
  CheckKind<dpn25benefitclaimfile::kSize>("dpn25benefitclaimfile", dpn25benefitclaimfile::kFields,
                                          [](auto fn) { dpn25benefitclaimfile::ForEachField(fn); });
  EXPECT_EQ(dpn25benefitclaimfile::kSize, dpn25file::kSize);
  CheckKind<dpnfile::kSize>("dpnfile", dpnfile::kFields, [](auto fn) { dpnfile::ForEachField(fn); });
  EXPECT_EQ(dpnfile::kSize, static_cast<std::size_t>(dpn::kFileRecordLength));
  EXPECT_EQ(dpnfile::kSize, 3307u);
  CheckKind<dpnattachmentfile::kSize>("dpnattachmentfile", dpnattachmentfile::kFields,
                                      [](auto fn) { dpnattachmentfile::ForEachField(fn); });
  EXPECT_EQ(dpnattachmentfile::kSize, dpnfile::kSize);

  // A current state of a sickness, its extra values marked: each named
  // field of the file comes back in the image's field of its name.
  dpn25::Type_Dpn_obj newer = dpn25::test::notice("D1", 0, "X");
  newer.Fields().set(dpn25::EMPLOYEE_ID, 4711);
  newer.Fields().set(dpn25::EXTRA_VALUES_IN_USE, std::uint8_t{1});
  // Four different bytes make a wrong byte order or a shifted field visible, where a small number
  // would leave mostly zeros to compare.
  newer.Fields().set(dpn25::PRECEDING_CASE_ID, 0x01020304);
  newer.Fields().set(dpn25::PRECEDING_DAYS, std::uint16_t{0x0506});
  // The conversion writes into memory owned by the caller, which is exactly one file record long.
  std::array<std::uint8_t, dpn25::kFileRecordLength> newer_file{};
  dpn25::ImageToFile(newer.RecordBuffer(), newer_file);
  // The view is built over a span that does not own the bytes, so newer_file has to outlive it.
  const platform::ConstByteView nf{std::span<const std::uint8_t>(newer_file)};
  // Reading with the file layout's constants, not the image's, is what ties the two together: a
  // value comes back only if the conversion moved it to the place which the file layout gives that
  // name.
  EXPECT_EQ(nf.i32(dpn25file::INTERNAL_ID), 1);
  EXPECT_EQ(nf.i32(dpn25file::EMPLOYEE_ID), 4711);
  EXPECT_EQ(nf.u8(dpn25file::KIND), 0);
  EXPECT_EQ(nf.u8(dpn25file::EXTRA_VALUES_IN_USE), 1);
  EXPECT_EQ(nf.i32(dpn25file::PRECEDING_CASE_ID), 0x01020304);
  EXPECT_EQ(nf.u16(dpn25file::PRECEDING_DAYS), 0x0506);

  dpn::Type_Dpn_obj older = dpn::test::notice("D1", 0, "X");
  older.Fields().set(dpn::EMPLOYEE_ID, 4712);
  older.Fields().set(dpn::EXTRA_VALUES_IN_USE, std::uint8_t{1});
  older.Fields().set(dpn::EXTRA_PAYMENT, 0x01020304);
  older.Fields().set(dpn::PRECEDING_DAYS, std::uint16_t{0x0506});
  // Kept in a named variable because the span in the next line refers to its storage; over a
  // temporary it would dangle.
  const auto older_file = dpn::test::to_file(older);
  const platform::ConstByteView of{std::span<const std::uint8_t>(older_file)};
  EXPECT_EQ(of.i32(dpnfile::INTERNAL_ID), 1);
  EXPECT_EQ(of.i32(dpnfile::EMPLOYEE_ID), 4712);
  EXPECT_EQ(of.u8(dpnfile::KIND), 0);
  EXPECT_EQ(of.u8(dpnfile::EXTRA_VALUES_IN_USE), 1);
  EXPECT_EQ(of.i32(dpnfile::EXTRA_PAYMENT), 0x01020304);
  EXPECT_EQ(of.u16(dpnfile::PRECEDING_DAYS), 0x0506);
}

// Hand-counted places of the 2025 image, as the file conversion and the
// import fill them.
TEST(NoticeImageKinds, TheNewerImagesFieldsSitWhereTheConversionPutsThem) {
  dpn25::Type_Dpn_obj r;
  r.SetInternalId(0x01020304);
  r.SetRecordNumber(0x0A0B0C0D);
  // The setter takes the day in word form, yet the image holds it as day, month and year, as the
  // bytes from 228 on show.
  r.SetIncapacityFrom(core::DateToWord(core::TYPDATUM{9, 4, 2026}));
  r.SetRemark("abc");
  r.SetBenefitKind(5);
  const auto b = r.RecordBuffer();
  // 0x01020304 is stored low byte first, so the first byte is 0x04 and the fourth 0x01. The record
  // number follows the same order at 3430.
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  EXPECT_EQ(b[3430], 0x0D);
  EXPECT_EQ(b[3433], 0x0A);
  EXPECT_EQ(b[228], 9);
  EXPECT_EQ(b[229], 4);
  // The shift binds tighter than the or: 0xEA | 0x07 << 8 gives 0x07EA, which is 2026.
  EXPECT_EQ(b[230] | b[231] << 8, 2026);
  // The remark's length byte comes first, so the third character of "abc" is at 3183 + 3 = 3186.
  EXPECT_EQ(b[3183], 3);
  EXPECT_EQ(b[3186], 'c');
  EXPECT_EQ(b[3284], 5);
  // The third hospitalisation's last day: two pairs of dates further on.
  r.Fields().set(dpn25::HOSPITALISED_TO, 3, core::TYPDATUM{1, 2, 2026});
  // The index counts from 1, so the third pair starts 2 * 8 bytes after the first. A pair is two
  // dates of four bytes and the last day is its second: 1559 + 16 + 4 = 1579 holds the day and
  // 1580 the month.
  EXPECT_EQ(r.RecordBuffer()[1559 + 2 * 8 + 4], 1);
  EXPECT_EQ(r.RecordBuffer()[1559 + 2 * 8 + 5], 2);
  // A sickness end notice's day of return and that day's hours worked.
  r.Fields().set(dpn25::RETURN_DAY_HOURS_WORKED, 0x0102);
  EXPECT_EQ(r.RecordBuffer()[1937], 0x02);
  EXPECT_EQ(r.RecordBuffer()[1938], 0x01);
}

// Hand-counted places of the older image.
TEST(NoticeImageKinds, TheOlderImagesFieldsSitWhereTheConversionPutsThem) {
  dpn::Type_Dpn_obj r;
  // The hex escape ends before the k, which is no hex digit, so the surname has five bytes. Its
  // length byte is at 169 and the escaped character, the fourth, at 173.
  r.SetPerson("Jan", "Nov\xE1k", "8001011234", core::DateToWord(core::TYPDATUM{1, 1, 1980}));
  r.SetSecondDate(core::DateToWord(core::TYPDATUM{30, 6, 2026}));
  r.SetRecordNumber(0x01020304);
  r.SetCancelled(true);
  const auto b = r.RecordBuffer();
  EXPECT_EQ(b[68], 3);
  EXPECT_EQ(b[69], 'J');
  EXPECT_EQ(b[169], 5);
  EXPECT_EQ(b[173], 0xE1);
  EXPECT_EQ(b[270], 1);
  // The birth date follows the surname directly: 169 + 101 = 270 for the day, 271 for the month
  // and 272 and 273 for the year. The birth number's length byte comes next, at 274.
  EXPECT_EQ(b[272] | b[273] << 8, 1980);
  EXPECT_EQ(b[274], 10);
  EXPECT_EQ(b[377], 30);
  EXPECT_EQ(b[378], 6);
  EXPECT_EQ(b[2422], 0x04);
  EXPECT_EQ(b[2425], 0x01);
  EXPECT_EQ(b[2413], 1);
  // An end notice's report date and a start's injury flag share bytes.
  r.Fields().set(dpn::END_REPORT_DATE, core::TYPDATUM{2, 3, 2026});
  // The flag reads 2 because it lies on the date's first byte, the day, at 1085. Nothing in the
  // bytes tells the two apart: a reader must know the kind of notice first, and writing one field
  // overwrites the other.
  EXPECT_EQ(r.Fields().u8(dpn::INJURY_BY_OTHER), 2);
  EXPECT_EQ(r.RecordBuffer()[1086], 3);
}

// Hand-counted places of a start's last day worked in both images: the
// day, that day's hours and the shift's length, as the manual entry of a
// start writes them.
TEST(NoticeImageKinds, TheStartsLastDayWorkedSitsWhereTheEntryPutsIt) {
  // One layout with the first byte of the date, of the hours and of the shift's length.
  struct Case {
    const char* what;
    std::size_t date, hours, shift;
  };
  // In the 2025 image the three fields are neighbours in reverse order (829, 831, 833); in the
  // older one the shift's length lies far from the other two, so none of them can be derived from
  // another's place.
  const Case cases[] = {{"dpn25", 833, 831, 829}, {"dpn", 1411, 1415, 1757}};
  const core::TYPDATUM day{7, 8, 2026};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both buffers are copies because the records below live only inside their branch, while the
    // checks for the two layouts are shared.
    std::vector<std::uint8_t> b, fresh;
    // The two records are unrelated types and cannot share a table column, so the name selects the
    // branch. It is compared as a string_view, since comparing the pointers would compare
    // addresses.
    if (std::string_view(c.what) == "dpn25") {
      dpn25::Type_Dpn_obj r;
      // The baseline must be taken before the first write, or the count of changed bytes at the
      // end would come out too small.
      fresh.assign(r.RecordBuffer().begin(), r.RecordBuffer().end());
      r.Fields().set(dpn25::LAST_DAY_WORKED, day);
      r.Fields().set(dpn25::HOURS_LAST_DAY_WORKED, 0x0105);
      r.Fields().set(dpn25::SHIFT_LAST_DAY_WORKED, 0x0206);
      b.assign(r.RecordBuffer().begin(), r.RecordBuffer().end());
    } else {
      dpn::Type_Dpn_obj r;
      fresh.assign(r.RecordBuffer().begin(), r.RecordBuffer().end());
      r.Fields().set(dpn::LAST_DAY_WORKED, day);
      r.Fields().set(dpn::HOURS_LAST_DAY_WORKED, 0x0105);
      r.Fields().set(dpn::SHIFT_LAST_DAY_WORKED, 0x0206);
      b.assign(r.RecordBuffer().begin(), r.RecordBuffer().end());
    }
    EXPECT_EQ(b[c.date], 7);
    EXPECT_EQ(b[c.date + 1], 8);
    EXPECT_EQ(b[c.date + 2] | b[c.date + 3] << 8, 2026);
    EXPECT_EQ(b[c.hours], 0x05);
    EXPECT_EQ(b[c.hours + 1], 0x01);
    EXPECT_EQ(b[c.shift], 0x06);
    EXPECT_EQ(b[c.shift + 1], 0x02);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < b.size(); ++i) changed += b[i] != fresh[i] ? 1 : 0;
    // Four bytes of date and two each for the hours and the shift's length. None of the values
    // written has a zero byte, so over zeroed places all eight show up, and a ninth would mean
    // that a write ran into a neighbour.
    EXPECT_EQ(changed, 8u);
  }
}

// Hand-counted places of the fields a notice's conversion and its merge
// write by name: the 2025 attachment's pension code (a length byte and two
// characters) and each notice's day entered by hand and day of the last
// update.
TEST(NoticeImageKinds, TheNamedDatesAndThePensionSitWhereTheStreamsPutThem) {
  dpn25::Type_Dpn_obj newer;
  newer.Fields().set(dpn25::PENSION, "I3");
  EXPECT_EQ(newer.RecordBuffer()[3163], 2);
  EXPECT_EQ(newer.RecordBuffer()[3164], 'I');
  EXPECT_EQ(newer.RecordBuffer()[3165], '3');
  // The field ends after its length byte and two characters, 3163 to 3165; the byte behind it must
  // stay untouched.
  EXPECT_EQ(newer.RecordBuffer()[3166], 0);
  EXPECT_EQ(newer.Fields().text(dpn25::REMARK), "");

  newer.Fields().set(dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{1, 2, 2025});
  // The update day begins right behind the day entered by hand, 809 + 4 = 813. As it is written
  // second, the checks of 809 and 810 also show that it leaves the earlier date alone.
  newer.Fields().set(dpn25::UPDATE_DATE, core::TYPDATUM{9, 10, 2025});
  // The byte before the first date stays zero, which rules out a date starting one byte too early.
  // The older image is checked the same way at 871.
  EXPECT_EQ(newer.RecordBuffer()[808], 0);
  EXPECT_EQ(newer.RecordBuffer()[809], 1);
  EXPECT_EQ(newer.RecordBuffer()[810], 2);
  EXPECT_EQ(newer.RecordBuffer()[813], 9);
  EXPECT_EQ(newer.RecordBuffer()[814], 10);
  EXPECT_EQ(newer.RecordBuffer()[815] | newer.RecordBuffer()[816] << 8, 2025);

  dpn::Type_Dpn_obj older;
  older.Fields().set(dpn::MANUAL_ENTRY_DATE, core::TYPDATUM{3, 4, 2026});
  older.Fields().set(dpn::UPDATE_DATE, core::TYPDATUM{5, 6, 2027});
  const auto b = older.RecordBuffer();
  EXPECT_EQ(b[871], 0);
  EXPECT_EQ(b[872], 3);
  EXPECT_EQ(b[873], 4);
  EXPECT_EQ(b[874] | b[875] << 8, 2026);
  EXPECT_EQ(b[876], 5);
  EXPECT_EQ(b[877], 6);
  EXPECT_EQ(b[878] | b[879] << 8, 2027);
  // Shows that neither date reaches into the notice's time stamp, whose bits would then no longer
  // read as zero.
  EXPECT_EQ(older.Fields().f64(dpn::NOTICE_DATETIME), 0.0);
}

// Hand-counted places of an attachment's assessment in both images: the
// shift, the thirteenth row's income and excluded days, the probable
// income and the rate; a row is eight bytes (month, year, income,
// excluded days).
TEST(NoticeImageKinds, AnAttachmentsAssessmentSitsWhereTheBuilderPutsIt) {
  struct Case {
    const char* what;
    std::size_t shift, rows, probable_income, rate;
  };
  // Up to the probable income the older places lie 141 bytes after the newer ones (250 to 391, 388
  // to 529), but the rate lies 144 after (392 to 536), so it needs its own number.
  const Case cases[] = {{"dpn25", 250, 276, 388, 392}, {"dpn", 391, 417, 529, 536}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> b;
    // The fields of the two layouts are constants of different types, so the lambda is generic and
    // takes them as arguments. It copies the bytes out to b because r ends with the caller's
    // branch.
    const auto fill = [&](auto& r, const auto& shift, const auto& amount, const auto& excluded, const auto& income,
                          const auto& rate) {
      // Minus one in two's complement sets both bytes to 0xFF, which also shows that the shift can
      // be negative.
      r.Fields().set(shift, std::int16_t{-1});
      r.Fields().set(amount, 13, 0x01020304);
      r.Fields().set(excluded, 13, std::uint8_t{9});
      r.Fields().set(income, 0x0A0B0C0D);
      r.Fields().set(rate, std::uint16_t{0x0607});
      b.assign(r.RecordBuffer().begin(), r.RecordBuffer().end());
    };
    if (std::string_view(c.what) == "dpn25") {
      dpn25::Type_Dpn_obj r;
      fill(r, dpn25::SHIFT, dpn25::ROW_AMOUNT, dpn25::ROW_EXCLUDED, dpn25::PROBABLE_INCOME, dpn25::RATE);
    } else {
      dpn::Type_Dpn_obj r;
      fill(r, dpn::SHIFT, dpn::ROW_AMOUNT, dpn::ROW_EXCLUDED, dpn::PROBABLE_INCOME, dpn::RATE);
    }
    EXPECT_EQ(b[c.shift], 0xFF);
    EXPECT_EQ(b[c.shift + 1], 0xFF);
    // Rows count from 1, so row 13 begins 12 rows of eight bytes on: 276 + 96 = 372 in the 2025
    // image. Its income then takes 375 to 378 and its excluded days 379.
    const std::size_t row13 = c.rows + 12 * 8;
    // The year's high byte, directly before the income, must stay zero; an income written one byte
    // too early would put 0x04 here.
    EXPECT_EQ(b[row13 + 2], 0);
    EXPECT_EQ(b[row13 + 3], 0x04);
    EXPECT_EQ(b[row13 + 6], 0x01);
    EXPECT_EQ(b[row13 + 7], 9);
    EXPECT_EQ(b[c.probable_income], 0x0D);
    EXPECT_EQ(b[c.probable_income + 3], 0x0A);
    EXPECT_EQ(b[c.rate], 0x07);
    EXPECT_EQ(b[c.rate + 1], 0x06);
    // The fourteen rows end where the probable income begins.
    EXPECT_EQ(c.rows + 14 * 8, c.probable_income);
  }
  // What only one layout states: the hours worked on the day of the event
  // and the further record's base (2025), the month's amount (older).
  dpn25::Type_Dpn_obj newer;
  newer.Fields().set(dpn25::WORKED_HOURS, std::uint16_t{0x0102});
  newer.Fields().set(dpn25::FURTHER_BASE, 7);
  EXPECT_EQ(newer.RecordBuffer()[395], 0x02);
  EXPECT_EQ(newer.RecordBuffer()[396], 0x01);
  EXPECT_EQ(newer.RecordBuffer()[400], 7);
  dpn::Type_Dpn_obj older;
  older.Fields().set(dpn::WORK_MONTH_AMOUNT, 8);
  // The older month's amount follows the two bytes of the rate, 536 + 2 = 538.
  EXPECT_EQ(older.RecordBuffer()[538], 8);
}

// The attachment's views are kinds over the whole image, and their fields
// sit at the places the builder, the creation and the file check counted by
// hand (an array its first element and its step).
TEST(NoticeImageKinds, AnAttachmentsViewsSitWhereTheBuilderAndTheCreationPutThem) {
  CheckKind<dpn25attachment::kSize>("dpn25attachment", dpn25attachment::kFields,
                                    [](auto fn) { dpn25attachment::ForEachField(fn); });
  EXPECT_EQ(dpn25attachment::kSize, dpn25::kSize);
  CheckKind<dpnattachment::kSize>("dpnattachment", dpnattachment::kFields,
                                  [](auto fn) { dpnattachment::ForEachField(fn); });
  EXPECT_EQ(dpnattachment::kSize, dpn::kSize);
  CheckKind<dpn25benefitclaim::kSize>("dpn25benefitclaim", dpn25benefitclaim::kFields,
                                      [](auto fn) { dpn25benefitclaim::ForEachField(fn); });
  EXPECT_EQ(dpn25benefitclaim::kSize, dpn25::kSize);

  // A field constant reduced to plain numbers, so that constants of many types fit in one table.
  struct Place {
    const char* what;
    std::size_t offset, width, step;
  };
  // Reads offset and width from the constant's type, without touching an image. For an array the
  // offset is that of its first element, whatever index that element has.
  const auto place = [](const char* what, const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    std::size_t step = 0;
    // A field of rank 0 has no dimension to read a stride from, so its step stays 0. The branch
    // must be chosen at compile time for that reason.
    if constexpr (F::kRank > 0) step = F::kDims[0].stride;
    return Place{what, F::kOffset, F::kWidth, step};
  };
  namespace a = dpn25attachment;
  namespace o = dpnattachment;
  namespace c = dpn25benefitclaim;
  // Equal and overlapping offsets are expected, as variants share bytes: the account prefix, the
  // IBAN and the postal street all start at 431, and the school's name and the first child's name
  // at 2429. A reader has to know which variant applies before taking the value.
  const struct {
    Place field;
    // A step larger than the width means that elements are interleaved with other fields. The
    // decisive dates are four bytes wide with a step of 8, from at 252 and to at 256; a child is
    // 101 + 101 + 4 + 11 = 217 bytes, which is the step of its four fields.
    std::size_t offset, width, step;
  } cases[] = {
      {place("foreign case", a::FOREIGN_CASE), 240, 1, 0},
      {place("employment from", a::EMPLOYMENT_FROM), 241, 4, 0},
      {place("employment's last day", a::EMPLOYMENT_LAST_DAY), 245, 4, 0},
      {place("mark", a::MARK), 249, 1, 0},
      {place("decisive from", a::DECISIVE_FROM), 252, 4, 8},
      {place("decisive to", a::DECISIVE_TO), 256, 4, 8},
      {place("worked", a::WORKED), 394, 1, 0},
      {place("student", a::STUDENT), 406, 1, 0},
      {place("student's holiday", a::STUDENT_HOLIDAY), 407, 1, 0},
      {place("holiday job", a::HOLIDAY_JOB), 408, 1, 0},
      {place("unpaid leave", a::UNPAID_LEAVE), 409, 1, 0},
      {place("unpaid from", a::UNPAID_FROM), 410, 4, 0},
      {place("unpaid to", a::UNPAID_TO), 414, 4, 0},
      {place("starts within four", a::STARTS_WITHIN_FOUR), 418, 1, 0},
      {place("other work", a::OTHER_WORK), 423, 1, 0},
      {place("other work's day", a::OTHER_WORK_DATE), 424, 4, 0},
      {place("last child's birth", a::LAST_CHILD_BIRTH), 419, 4, 0},
      {place("deduction kind", a::DEDUCTION_KIND), 428, 1, 0},
      {place("insolvency debt", a::INSOLVENCY_DEBT), 429, 1, 0},
      {place("payment method", a::PAYMENT_METHOD), 430, 1, 0},
      {place("account prefix", a::ACCOUNT_PREFIX), 431, 7, 0},
      {place("account number", a::ACCOUNT_NUMBER), 438, 11, 0},
      {place("bank code", a::BANK_CODE), 449, 5, 0},
      {place("specific symbol", a::SPECIFIC_SYMBOL), 454, 11, 0},
      {place("further information", a::FURTHER_INFORMATION), 691, 201, 0},
      {place("contact first name", a::CONTACT_FIRST_NAME), 892, 21, 0},
      {place("contact surname", a::CONTACT_SURNAME), 913, 29, 0},
      {place("contact phone", a::CONTACT_PHONE), 942, 21, 0},
      {place("contact e-mail", a::CONTACT_EMAIL), 963, 51, 0},
      {place("sign place", a::SIGN_PLACE), 1075, 51, 0},
      {place("child code", a::CHILD_CODE), 1130, 1, 0},
      {place("unpaid days", a::UNPAID_DAYS), 1132, 1, 1},
      {place("row days", a::ROW_DAYS), 1146, 1, 1},
      {place("file path", a::FILE_PATH), 1160, 61, 61},
      {place("file description", a::FILE_DESCRIPTION), 1709, 51, 51},
      {place("combination", a::COMBINATION), 2168, 1, 0},
      {place("creation period", a::CREATION_PERIOD), 2169, 3, 0},
      {place("creation date", a::CREATION_DATE), 2172, 4, 0},
      {place("abroad", a::ABROAD), 2177, 1, 0},
      {place("mother care", a::MOTHER_CARE), 2178, 1, 0},
      {place("care reason", a::CARE_REASON), 2179, 1, 0},
      {place("corrective filing", a::CORRECTIVE_FILING), 397, 1, 0},
      {place("iban", a::IBAN), 431, 35, 0},
      {place("abroad account's byte", a::ABROAD_ACCOUNT_KIND), 466, 1, 0},
      {place("bic", a::BIC), 467, 12, 0},
      {place("bank country", a::BANK_COUNTRY), 688, 3, 0},
      {place("postal street", a::POSTAL_STREET), 431, 101, 0},
      {place("postal house", a::POSTAL_HOUSE), 532, 5, 0},
      {place("postal orientation", a::POSTAL_ORIENTATION), 537, 5, 0},
      {place("postal town", a::POSTAL_TOWN), 542, 101, 0},
      {place("postal postcode", a::POSTAL_POSTCODE), 643, 7, 0},
      {place("paper filing reason", a::PAPER_FILING_REASON), 1014, 61, 0},
      {place("dated on", a::DATED_ON), 1126, 4, 0},
      {place("claim from", a::CLAIM_FROM), 2398, 4, 0},
      {place("relation code", a::RELATION_CODE), 2402, 1, 0},
      {place("shared household", a::SHARED_HOUSEHOLD), 2403, 1, 0},
      {place("lives alone", a::LIVES_ALONE), 2404, 1, 0},
      {place("child under 16", a::CHILD_UNDER_16), 2405, 1, 0},
      {place("other person entitled", a::OTHER_PERSON_ENTITLED), 2406, 1, 0},
      {place("alternating care", a::ALTERNATING_CARE), 2407, 1, 0},
      {place("claim reason", a::CLAIM_REASON), 2428, 1, 0},
      {place("claim to", a::CLAIM_TO), 2863, 4, 0},
      {place("cared personally", a::CARED_PERSONALLY), 2867, 1, 0},
      {place("care day from", a::CARE_DAY_FROM), 2868, 4, 8},
      {place("care day to", a::CARE_DAY_TO), 2872, 4, 8},
      {place("planned shifts", a::PLANNED_SHIFTS), 2964, 1, 0},
      {place("planned shifts worked", a::PLANNED_SHIFTS_WORKED), 2965, 1, 0},
      {place("schedule from", a::SCHEDULE_FROM), 2966, 4, 8},
      {place("schedule to", a::SCHEDULE_TO), 2970, 4, 8},
      {place("worked day from", a::WORKED_DAY_FROM), 3038, 4, 8},
      {place("worked day to", a::WORKED_DAY_TO), 3042, 4, 8},
      {place("substitute leave", a::SUBSTITUTE_LEAVE), 3102, 1, 0},
      {place("substitute from", a::SUBSTITUTE_FROM), 3103, 4, 8},
      {place("substitute to", a::SUBSTITUTE_TO), 3107, 4, 8},
      {place("last day's working time", a::LAST_DAY_WORKING_TIME), 3155, 2, 0},
      {place("last day's hours worked", a::LAST_DAY_HOURS_WORKED), 3157, 2, 0},
      {place("other person by law", c::OTHER_PERSON_BY_LAW), 2429, 1, 0},
      {place("school name", c::SCHOOL_NAME), 2430, 201, 0},
      {place("school id", c::SCHOOL_ID), 2631, 11, 0},
      {place("other person no leave", c::OTHER_PERSON_NO_LEAVE), 2642, 1, 0},
      {place("child first name", c::CHILD_FIRST_NAME), 2429, 101, 217},
      {place("child surname", c::CHILD_SURNAME), 2530, 101, 217},
      {place("child birth date", c::CHILD_BIRTH_DATE), 2631, 4, 217},
      {place("child birth number", c::CHILD_BIRTH_NUMBER), 2635, 11, 217},
      {place("older foreign case", o::FOREIGN_CASE), 381, 1, 0},
      {place("older employment from", o::EMPLOYMENT_FROM), 382, 4, 0},
      {place("older employment's last day", o::EMPLOYMENT_LAST_DAY), 386, 4, 0},
      {place("older mark", o::MARK), 390, 1, 0},
      {place("older decisive from", o::DECISIVE_FROM), 393, 4, 8},
      {place("older decisive to", o::DECISIVE_TO), 397, 4, 8},
      {place("older worked", o::WORKED), 533, 1, 0},
      {place("older worked hours", o::WORKED_HOURS), 534, 2, 0},
      {place("older student", o::STUDENT), 544, 1, 0},
      {place("older student's holiday", o::STUDENT_HOLIDAY), 545, 1, 0},
      {place("older holiday job", o::HOLIDAY_JOB), 546, 1, 0},
      {place("older unpaid leave", o::UNPAID_LEAVE), 547, 1, 0},
      {place("older unpaid from", o::UNPAID_FROM), 548, 4, 0},
      {place("older unpaid to", o::UNPAID_TO), 552, 4, 0},
      {place("older starts within four", o::STARTS_WITHIN_FOUR), 556, 1, 0},
      {place("older last child's birth", o::LAST_CHILD_BIRTH), 557, 4, 0},
      {place("older other work", o::OTHER_WORK), 561, 1, 0},
      {place("older other work's day", o::OTHER_WORK_DATE), 562, 4, 0},
      {place("older deduction kind", o::DEDUCTION_KIND), 566, 1, 0},
      {place("older insolvency debt", o::INSOLVENCY_DEBT), 567, 1, 0},
      {place("older payment method", o::PAYMENT_METHOD), 568, 1, 0},
      {place("older account prefix", o::ACCOUNT_PREFIX), 569, 7, 0},
      {place("older account number", o::ACCOUNT_NUMBER), 576, 11, 0},
      {place("older bank code", o::BANK_CODE), 587, 5, 0},
      {place("older specific symbol", o::SPECIFIC_SYMBOL), 592, 11, 0},
      {place("older contact first name", o::CONTACT_FIRST_NAME), 1030, 21, 0},
      {place("older contact surname", o::CONTACT_SURNAME), 1051, 29, 0},
      {place("older contact phone", o::CONTACT_PHONE), 1080, 16, 0},
      {place("older contact e-mail", o::CONTACT_EMAIL), 1096, 51, 0},
      {place("older unpaid days", o::UNPAID_DAYS), 1265, 1, 1},
      {place("older row days", o::ROW_DAYS), 1279, 1, 1},
      {place("older file path", o::FILE_PATH), 1293, 61, 61},
      {place("older file description", o::FILE_DESCRIPTION), 1842, 51, 51},
      {place("older creation period", o::CREATION_PERIOD), 2302, 3, 0},
      {place("older iban", o::IBAN), 569, 35, 0},
      {place("older abroad account's byte", o::ABROAD_ACCOUNT_KIND), 604, 1, 0},
      {place("older bic", o::BIC), 605, 12, 0},
      {place("older bank country", o::BANK_COUNTRY), 826, 3, 0},
      {place("older postal street", o::POSTAL_STREET), 569, 101, 0},
      {place("older postal house", o::POSTAL_HOUSE), 670, 5, 0},
      {place("older postal orientation", o::POSTAL_ORIENTATION), 675, 5, 0},
      {place("older postal town", o::POSTAL_TOWN), 680, 101, 0},
      {place("older postal postcode", o::POSTAL_POSTCODE), 781, 7, 0},
      {place("older further information", o::FURTHER_INFORMATION), 829, 201, 0},
      {place("older paper filing reason", o::PAPER_FILING_REASON), 1147, 61, 0},
      {place("older sign place", o::SIGN_PLACE), 1208, 51, 0},
      {place("older dated on", o::DATED_ON), 1259, 4, 0},
      {place("older child code", o::CHILD_CODE), 1263, 2, 0},
      {place("older corrective filing", o::CORRECTIVE_FILING), 2301, 1, 0},
      {place("older creation date", o::CREATION_DATE), 2305, 4, 0},
  };
  // Inside the loop c is the table row and hides the namespace alias of the same name.
  for (const auto& c : cases) {
    EXPECT_EQ(c.field.offset, c.offset) << c.field.what;
    EXPECT_EQ(c.field.width, c.width) << c.field.what;
    EXPECT_EQ(c.field.step, c.step) << c.field.what;
  }
  // The decisive period of no shift is the pair the builder writes, the
  // nine paths end where their descriptions begin.
  dpn25::Type_Dpn_obj newer;
  // Index 0 is not the first element. The first lies at 256, and index 0 lands one step of 8
  // later, at 264, because this array's index starts at -1. Code that counts from 0 or 1 would hit
  // a neighbouring period.
  newer.Fields().set(a::DECISIVE_TO, 0, core::TYPDATUM{1, 2, 0x0304});
  EXPECT_EQ(newer.RecordBuffer()[264], 1);
  EXPECT_EQ(newer.RecordBuffer()[266], 0x04);
  // Nine paths of 61 bytes: 1160 + 549 = 1709. In the older image 1293 + 549 = 1842.
  EXPECT_EQ(a::FILE_PATH.kOffset + a::FILE_PATH.kSpan, a::FILE_DESCRIPTION.kOffset);
  EXPECT_EQ(o::FILE_PATH.kOffset + o::FILE_PATH.kSpan, o::FILE_DESCRIPTION.kOffset);
}

// Hand-counted places of what the newer image keeps for the case forms and
// the attachments: the care details of the other benefits (the hand-over
// day, the details, the hand-over flag, the benefit's dates), the notice's
// person and the person an attachment of a benefit for someone else keeps,
// the employee's birth date and contacts and an end's titles; each field
// writes its own bytes in the image (a text its length byte, then the text).
TEST(NoticeImageKinds, TheCareDetailsPersonsAndContactsSitWhereTheFormsReadThem) {
  // One field of the newer image: the write, the offset where it must begin and the bytes expected
  // from there on. The list may be shorter than the field; the rest must then be zero.
  struct Case {
    const char* what;
    std::function<void(dpn25::Image&)> write;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
  };
  // Years stand low byte first: 2026 is 0x07EA and appears as 0xEA, 0x07. A birth number of seven
  // characters gives the length byte 7 and seven characters, and the remaining three of the
  // field's eleven bytes stay zero.
  const Case cases[] = {
      {"hand-over day", [](dpn25::Image& i) { i.set(dpn25::HANDOVER_DATE, core::TYPDATUM{11, 3, 2026}); }, 1555,
       {11, 3, 0xEA, 0x07}},
      {"third detail", [](dpn25::Image& i) { i.set(dpn25::CARE_DETAILS, 3, std::uint8_t{2}); }, 1601, {2}},
      {"handed over", [](dpn25::Image& i) { i.set(dpn25::HANDED_OVER, std::uint8_t{1}); }, 1603, {1}},
      {"benefit from", [](dpn25::Image& i) { i.set(dpn25::BENEFIT_FROM, core::TYPDATUM{2, 3, 2026}); }, 1604,
       {2, 3, 0xEA, 0x07}},
      {"benefit to", [](dpn25::Image& i) { i.set(dpn25::BENEFIT_TO, core::TYPDATUM{20, 3, 2026}); }, 1608,
       {20, 3, 0xEA, 0x07}},
      {"person's first name", [](dpn25::Image& i) { i.set(dpn25::PERSON_FIRST_NAME, "Eva"); }, 988,
       {3, 'E', 'v', 'a'}},
      {"person's surname", [](dpn25::Image& i) { i.set(dpn25::PERSON_SURNAME, "Mal\xE1"); }, 1089,
       {4, 'M', 'a', 'l', 0xE1}},
      {"person's birth number", [](dpn25::Image& i) { i.set(dpn25::PERSON_BIRTH_NUMBER, "1501011234"); }, 1194,
       {10, '1', '5', '0', '1', '0', '1', '1', '2', '3', '4'}},
      {"titles of an end", [](dpn25::Image& i) { i.set(dpn25::EMPLOYEE_TITLES, "Ing."); }, 1567,
       {4, 'I', 'n', 'g', '.'}},
      {"benefit person's first name", [](dpn25::Image& i) { i.set(dpn25::BENEFIT_PERSON_FIRST_NAME, "Jan"); }, 2181,
       {3, 'J', 'a', 'n'}},
      {"benefit person's surname", [](dpn25::Image& i) { i.set(dpn25::BENEFIT_PERSON_SURNAME, "Kos"); }, 2282,
       {3, 'K', 'o', 's'}},
      {"benefit person's birth date",
       [](dpn25::Image& i) { i.set(dpn25::BENEFIT_PERSON_BIRTH_DATE, core::TYPDATUM{5, 6, 2020}); }, 2383,
       {5, 6, 0xE4, 0x07}},
      {"benefit person's birth number", [](dpn25::Image& i) { i.set(dpn25::BENEFIT_PERSON_BIRTH_NUMBER, "2006054"); },
       2387, {7, '2', '0', '0', '6', '0', '5', '4'}},
      {"employee's birth date",
       [](dpn25::Image& i) { i.set(dpn25::EMPLOYEE_BIRTH_DATE, core::TYPDATUM{31, 12, 1980}); }, 3341,
       {31, 12, 0xBC, 0x07}},
      {"telephone", [](dpn25::Image& i) { i.set(dpn25::TELEPHONE, "+420"); }, 3356, {4, '+', '4', '2', '0'}},
      {"e-mail", [](dpn25::Image& i) { i.set(dpn25::EMAIL, "a@b.cz"); }, 3377, {6, 'a', '@', 'b', '.', 'c', 'z'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dpn25::Image image;
    c.write(image);
    // The expected image is built at full size, so the comparison below covers the bytes which the
    // write must not touch as well as those it must set.
    std::vector<std::uint8_t> expected(dpn25::kSize, 0);
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.Bytes().begin()));
  }
}

// An attachment of a benefit for someone else takes the notice's person as
// it stands: the texts with their stored length bytes, the birth date's
// bytes even where they are no date; nothing else of either image changes.
TEST(NoticeImageKinds, TheBenefitPersonIsTheNoticesPersonByteForByte) {
  dpn25::Image notice;
  notice.set(dpn25::PERSON_FIRST_NAME, "Eliška");
  notice.set(dpn25::PERSON_SURNAME, "Horáková");
  // These bytes form no calendar date, and they are written raw because the date setter takes a
  // date. A copy that read and rewrote the field as a date could alter them; a copy of bytes
  // cannot.
  const std::uint8_t born[] = {0xFF, 0x00, 0x12, 0x34};
  std::copy(std::begin(born), std::end(born), notice.writable_bytes(dpn25::PERSON_BIRTH_DATE).begin());
  notice.set(dpn25::PERSON_BIRTH_NUMBER, "1552011234");
  // Taken after the last write to the notice and before the copy. It is the source of the expected
  // bytes and the proof, at the end, that the notice itself did not change.
  const std::vector<std::uint8_t> before(notice.Bytes().begin(), notice.Bytes().end());
  dpn25::Image attachment;
  // Gives the attachment content of its own, so that a copy which cleared or replaced the whole
  // image would be noticed.
  attachment.set(dpn25::EMAIL, "x@y.cz");
  std::vector<std::uint8_t> expected(attachment.Bytes().begin(), attachment.Bytes().end());
  // Moves a run of bytes from the notice's snapshot into the expected attachment by literal
  // offsets, independently of the constants that the copy may use.
  const auto place = [&](std::size_t to, std::size_t from, std::size_t width) {
    std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(from), width,
                expected.begin() + static_cast<std::ptrdiff_t>(to));
  };
  // The four runs are contiguous on both sides: 101 + 101 + 4 + 11 = 217 bytes, from 988 to 1204
  // in the notice and from 2181 to 2397 in the attachment. The stored length bytes and whatever
  // follows a text are included.
  place(2181, 988, 101);
  place(2282, 1089, 101);
  place(2383, 1190, 4);
  place(2387, 1194, 11);

  dpn25::CopyBenefitPerson(notice, attachment);

  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), attachment.Bytes().begin()));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), notice.Bytes().begin()));
}

// Hand-counted places of an attachment's pensioner marks: the newer image's
// mark, the older image's mark and its kind of pension right behind it.
TEST(NoticeImageKinds, TheAttachmentsPensionerMarksSitWhereTheBuilderPutsThem) {
  // One mark: its offset and a function that writes it and returns a view of the image's bytes.
  struct Case {
    const char* what;
    std::size_t at;
    std::function<std::span<const std::uint8_t>()> write;
  };
  // Both images live outside the table because the functions capture them by reference and return
  // spans into them. A span's content lasts until the next write to the same image, so each result
  // is checked before the next case runs.
  dpn25::Image newer;
  dpn::Image older;
  const Case cases[] = {
      {"newer pensioner", 404,
       [&] {
         newer = {};
         newer.set(dpn25::PENSIONER, std::uint8_t{0xA5});
         return std::span<const std::uint8_t>(newer.Bytes());
       }},
      {"older pensioner", 542,
       [&] {
         older = {};
         older.set(dpn::PENSIONER, std::uint8_t{0xA5});
         return std::span<const std::uint8_t>(older.Bytes());
       }},
      {"older kind of pension", 543,
       [&] {
         // The reset is needed because the case before wrote its mark at 542 in this same image;
         // that byte would otherwise still be set and fail the check for zero.
         older = {};
         older.set(dpn::PENSION, std::uint8_t{0xA5});
         return std::span<const std::uint8_t>(older.Bytes());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::span<const std::uint8_t> bytes = c.write();
    // Compares the whole image, so the mark must be exactly one byte wide; the index is printed
    // because the failing byte tells where a write went astray.
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i == c.at ? 0xA5 : 0) << i;
  }
}

}  // namespace
}  // namespace pel::sickleave
