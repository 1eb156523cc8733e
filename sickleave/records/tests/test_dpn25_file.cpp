#include <gtest/gtest.h>

#include <random>

#include "core/archive/stored_text_scrambler.h"
#include "base/files/tests/file_test_support.h"
#include "platform/bytes/le_bytes.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpn25file.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"

namespace pel::sickleave::dpn25 {
namespace {

using test::image_of;
using test::notice;

std::array<std::uint8_t, kFileRecordLength> to_file(const Type_Dpn_obj& r) {
  std::array<std::uint8_t, kFileRecordLength> f{};
  ImageToFile(r.RecordBuffer(), f);
  return f;
}
Type_Dpn_obj to_image(const std::array<std::uint8_t, kFileRecordLength>& f) {
  Type_Dpn_obj r;
  FileToImage(f, r.RecordBuffer());
  return r;
}
std::string file_text(const std::array<std::uint8_t, kFileRecordLength>& f, std::size_t at, std::size_t max) {
  return std::string(platform::le::text_view(&f[at], max));
}
// The image's text at a place counted by hand: the table of positions below
// pins the places themselves, so it reads the image's bytes, not a field.
std::string image_text(const Type_Dpn_obj& r, std::size_t at, std::size_t max) {
  return platform::ConstByteView(std::span<const std::uint8_t>(r.RecordBuffer())).RawText(at, max);
}

// Every kind and benefit kind, every byte of the image random: what the
// file keeps of a record reads back the same and writes back the same, so
// reading and writing agree on every field and every condition.
TEST(Dpn25File, EveryKindAndBenefitKindRoundTrips) {
  std::mt19937 random(67);
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 203, 222}) {
    for (int benefit : {0, 1, 2, 3, 4, 5, 6}) {
      Type_Dpn_obj r;
      for (std::size_t b = 0; b < dpn25::MODIFIED.kOffset; ++b) r.RecordBuffer()[b] = static_cast<std::uint8_t>(random());
      r.SetKind(static_cast<std::uint8_t>(kind));
      r.SetBenefitKind(static_cast<std::uint8_t>(benefit));
      const Type_Dpn_obj once = to_image(to_file(r));
      const Type_Dpn_obj twice = to_image(to_file(once));
      EXPECT_TRUE(std::equal(once.RecordBuffer().begin(), once.RecordBuffer().end(), twice.RecordBuffer().begin()))
          << "kind " << kind << " benefit " << benefit;
      EXPECT_EQ(to_file(once), to_file(twice)) << "kind " << kind << " benefit " << benefit;
      EXPECT_EQ(once.GetKind(), kind);
      EXPECT_EQ(once.GetInternalId(), r.GetInternalId());
      EXPECT_EQ(once.GetEmployeeId(), r.GetEmployeeId());
    }
  }
}

// Where a field lies in the file and whether it is scrambled.
TEST(Dpn25File, FieldsLieAtTheirFilePositions) {
  struct Case {
    int kind, benefit;
    std::size_t image, file, max;
    bool scrambled;
  } cases[] = {
      {1, 0, 87, 87, 18, true},       // decision number
      {1, 0, 140, 180, 10, true},     // variable symbol
      {1, 0, 192, 232, 35, false},    // organisation number, plain
      {1, 0, 988, 1088, 100, true},   // the person of the notice
      {1, 0, 717, 777, 11, true},     // the doctor's postcode
      {1, 0, 729, 789, 2, false},     // country code, plain
      {1, 0, 1205, 1305, 100, true},  // address of stay 1
      {5, 0, 1886, 1986, 11, true},   // postcode of address of stay 2
      {3, 0, 1629, 1729, 200, true},  // reason for not returning
      {0, 2, 1493, 1593, 38, true},   // the merged end notice
      {4, 0, 691, 751, 200, true},    // attachment: 60 bytes behind
      {4, 0, 3163, 3223, 2, false},   // attachment: kind of pension
      {6, 0, 3291, 3351, 20, true},   // the employee's first name
  };
  for (const Case& c : cases) {
    Type_Dpn_obj r = notice("D1", c.kind, "X", 1, 0, static_cast<std::uint8_t>(c.benefit));
    platform::ByteView(std::span<std::uint8_t>(r.RecordBuffer())).SetRawText(c.image, c.max, "Ab");
    const auto f = to_file(r);
    EXPECT_EQ(file_text(f, c.file, c.max), c.scrambled ? core::ScrambleStoredText("Ab") : "Ab")
        << "image byte " << c.image;
    EXPECT_EQ(image_text(to_image(f), c.image, c.max), "Ab") << "image byte " << c.image;
  }
}

TEST(Dpn25File, BytesTheKindDoesNotStoreReadBackAsZero) {
  // The shift length on the last day worked belongs to a start of another
  // benefit only; the payment of a current state counts only for sickness.
  Type_Dpn_obj start = notice("D1", 1, "X");
  start.Fields().set(SHIFT_LAST_DAY_WORKED, std::uint16_t{480});
  EXPECT_EQ(to_image(to_file(start)).Fields().u16(SHIFT_LAST_DAY_WORKED), 0);

  Type_Dpn_obj care = notice("D1", 0, "X", 1, 0, 2);
  care.Fields().set(EXTRA_VALUES_IN_USE, std::uint8_t{1});
  care.Fields().set(PRECEDING_CASE_ID, 77);
  care.Fields().set(PRECEDING_DAYS, std::uint16_t{5});
  const auto f = to_file(care);
  const platform::ConstByteView file{std::span<const std::uint8_t>(f)};
  EXPECT_EQ(file.i32(dpn25file::PRECEDING_CASE_ID), 0);
  EXPECT_EQ(file.u16(dpn25file::PRECEDING_DAYS), 0);

  Type_Dpn_obj sickness = care;
  sickness.SetBenefitKind(0);
  EXPECT_EQ(to_image(to_file(sickness)).Fields().u16(PRECEDING_DAYS), 5);
}

// The abroad mark of a start or current state (12725) has its own byte in
// the reserve behind the benefit kind: written by code as "A"/"N", kept by
// the file 60 bytes further on, and refused by the kinds that have none.
TEST(Dpn25File, TheAbroadMarkOfAStartOrStateSurvivesTheFile) {
  struct Case {
    int kind;
    const char* written;
    bool taken;
    const char* read;
  } cases[] = {
      {1, "A", true, "1"}, {0, "A", true, "1"}, {1, "N", true, "0"}, {3, "A", false, "<none>"},
      {4, "A", false, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + c.written);
    Type_Dpn_obj r = notice("D1", c.kind, "X", 1, 0, 2);
    EXPECT_EQ(SetNoticeItemByCode(r, 12725, c.written), c.taken);
    const auto f = to_file(r);
    EXPECT_EQ(f[3345], c.taken && std::string(c.written) == "A" ? 1 : 0);
    const Type_Dpn_obj back = to_image(f);
    EXPECT_EQ(back.GetBenefitKind(), 2);
    std::string text;
    double value = 0;
    EXPECT_EQ(NoticeItemByCode(back, 12725, text, value) ? text : "<none>", c.read);
  }
}

TEST(Dpn25File, CancelledIsStoredAs200AndOnlyThatReadsAsCancelled) {
  Type_Dpn_obj r = notice("D1", 2, "X");
  r.SetCancelled(true);
  auto f = to_file(r);
  EXPECT_EQ(f[3343], 200);
  EXPECT_TRUE(to_image(f).GetCancelled());
  f[3343] = 1;
  EXPECT_FALSE(to_image(f).GetCancelled());
}

TEST(Dpn25File, AttachmentWithoutPensionTextTakesTheOlderCode) {
  struct Case {
    std::uint8_t code;
    const char* pension;
  } cases[] = {{1, "S"}, {2, "I3"}, {8, "I1"}, {0, "N"}, {5, "N"}};
  for (const Case& c : cases) {
    auto f = to_file(notice("D1", 4, "X"));
    f[465] = c.code;
    const Type_Dpn_obj r = to_image(f);
    EXPECT_EQ(r.Fields().text(PENSION), c.pension);
    const auto back = to_file(r);
    EXPECT_EQ(file_text(back, 3223, 2), c.pension);
    EXPECT_EQ(back[465], 0);
  }
}

TEST(Dpn25File, TextsLoseTheirTrailingBlanksAndSomeBothEnds) {
  Type_Dpn_obj r = notice("D1", 0, "X");
  r.Fields().set(dpn25::EMPLOYEE_SURNAME, "  Nováková  ");
  r.Fields().set(MERGED_END_ID, "  E-7  ");
  const Type_Dpn_obj back = to_image(to_file(r));
  EXPECT_EQ(back.Fields().text(dpn25::EMPLOYEE_SURNAME), "  Nováková");
  EXPECT_EQ(back.Fields().text(MERGED_END_ID), "E-7");
}

// The installation ships the companion lock file beside the notice file.
class Dpn25Stream : public base::test::FileLayerTest {
 protected:
  std::string notices(const std::string& name, const std::string& bytes) {
    make(name + ".LCK", "");
    return make(name + ".DTA", bytes);
  }
};

TEST_F(Dpn25Stream, RecordsLieAtNTimesTheLengthWithoutALabel) {
  const std::string path = notices("MZ_DPN25", test::file_bytes({notice("A", 1, "1", 1), notice("B", 1, "2", 2),
                                                                   notice("C", 1, "3", 3)}));
  auto stream = TDpnStream::CreateSharedReadWrite(path);
  EXPECT_EQ(stream->GetRecordCount(), 3);
  Type_Dpn_obj r;
  ReadNotice(*stream, r, 2);
  EXPECT_EQ(r.GetDecisionNumber(), "C");
  EXPECT_EQ(r.GetRecordNumber(), 2);
  EXPECT_FALSE(r.GetModified());
  std::int32_t n = -1;
  ASSERT_TRUE(stream->LockNewRecord(n, false));
  EXPECT_EQ(n, 3);
  Type_Dpn_obj d = notice("D", 6, "4", 4);
  d.SetRecordNumber(n);
  EXPECT_TRUE(WriteNotice(*stream, d, true));
  EXPECT_FALSE(stream->IsRecordLocked(3));
  stream.reset();
  const std::string bytes = slurp(path);
  ASSERT_EQ(bytes.size(), 4u * kFileRecordLength);
  EXPECT_EQ(image_of(bytes, 3).GetDecisionNumber(), "D");
}

TEST_F(Dpn25Stream, AFileCutInsideARecordIsNamed) {
  const std::string whole = test::file_bytes({notice("A", 1, "1"), notice("B", 1, "2")});
  auto stream = TDpnStream::CreateSharedReadWrite(notices("MZ_DPN25", whole.substr(0, whole.size() - 10)));
  const std::string message = stream->CheckWholeRecords();
  EXPECT_NE(message.find("poškozen"), std::string::npos);
  EXPECT_NE(message.find("1. záznam je useknut"), std::string::npos);
  EXPECT_TRUE(TDpnStream::CreateSharedReadWrite(notices("WHOLE", whole))->CheckWholeRecords().empty());
}

}  // namespace
}  // namespace pel::sickleave::dpn25

namespace pel::sickleave::dpn25 {
namespace {

// The length of an incapacity from what the file keeps of a record: each
// case is written to its file record and read back before it is measured.
TEST(Dpn25Duration, CountsCalendarDaysWithoutFullyWorkedFirstAndLastDays) {
  const core::TYPDATUM today = core::PackDate(5, 3, 2026);
  auto date = [](int day) { return test::packed_date(day, 3, 2026); };
  struct Case {
    const char* what;
    int kind;
    std::uint32_t from, to;
    std::uint32_t last_worked;
    std::uint16_t shift, worked;
    std::uint32_t back;
    std::uint16_t back_time, back_worked;
    std::uint16_t preceding;
    bool keep_end_day;
    std::int32_t days;
  };
  const Case cases[] = {
      {"one day", 0, date(1), date(1), 0, 0, 0, 0, 0, 0, 0, false, 1},
      {"first day fully worked", 0, date(1), date(1), date(1), 480, 480, 0, 0, 0, 0, false, 0},
      {"first day worked in part", 0, date(1), date(1), date(1), 480, 240, 0, 0, 0, 0, false, 1},
      {"worked on another day", 1, date(1), date(3), date(2), 480, 480, 0, 0, 0, 0, false, 3},
      {"no shift length", 0, date(1), date(3), date(1), 0, 480, 0, 0, 0, 0, false, 3},
      {"open: up to today", 0, date(1), 0, 0, 0, 0, 0, 0, 0, 0, false, 5},
      {"preceding days count", 0, date(1), date(3), 0, 0, 0, 0, 0, 0, 4, false, 7},
      {"returned and worked the last day", 3, date(1), date(10), 0, 0, 0, date(10), 480, 480, 0, false, 9},
      {"the last day kept", 3, date(1), date(10), 0, 0, 0, date(10), 480, 480, 0, true, 10},
      {"returned and worked less", 3, date(1), date(10), 0, 0, 0, date(10), 480, 120, 0, false, 10},
      {"returned on another day", 3, date(1), date(10), 0, 0, 0, date(11), 480, 480, 0, false, 10},
      {"no start", 0, 0, date(10), 0, 0, 0, 0, 0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    Type_Dpn_obj r = notice("D", c.kind, "1");
    Image& b = r.Fields();
    r.SetIncapacityFrom(c.from);
    b.set(INCAPACITY_TO, core::WordToDate(c.to));
    b.set(LAST_DAY_WORKED, core::WordToDate(c.last_worked));
    b.set(SHIFT_LAST_DAY_WORKED, c.shift);
    b.set(HOURS_LAST_DAY_WORKED, c.worked);
    b.set(RETURN_DAY, core::WordToDate(c.back));
    b.set(RETURN_DAY_WORKING_TIME, c.back_time);
    b.set(RETURN_DAY_HOURS_WORKED, c.back_worked);
    if (c.preceding) {
      b.set(EXTRA_VALUES_IN_USE, std::uint8_t{1});
      b.set(PRECEDING_DAYS, c.preceding);
    }
    EXPECT_EQ(DpnDurationDays(to_image(to_file(r)), c.keep_end_day, today), c.days) << c.what;
  }
}

// The bytes a sickness end notice keeps its day of return in are outings in
// a current state, and the extra values of a current state are only in use
// with their flag: neither changes the length of another record.
TEST(Dpn25Duration, FieldsOfOtherRecordsAtTheSameBytesAreNotRead) {
  const core::TYPDATUM today = core::PackDate(5, 3, 2026);
  Type_Dpn_obj state = notice("D", 0, "1");
  state.SetIncapacityFrom(test::packed_date(1, 3, 2026));
  state.Fields().set(INCAPACITY_TO, core::WordToDate(test::packed_date(10, 3, 2026)));
  state.Fields().set(RETURN_DAY, core::WordToDate(test::packed_date(10, 3, 2026)));
  state.Fields().set(RETURN_DAY_WORKING_TIME, std::uint16_t{1});
  state.Fields().set(RETURN_DAY_HOURS_WORKED, std::uint16_t{1});
  state.Fields().set(PRECEDING_DAYS, std::uint16_t{9});  // its flag EXTRA_VALUES_IN_USE is not set
  EXPECT_EQ(DpnDurationDays(state, false, today), 10);
  Type_Dpn_obj care_end = state;
  care_end.SetKind(kKindEnd);
  care_end.SetBenefitKind(2);
  EXPECT_EQ(DpnDurationDays(care_end, false, today), 10);
}

// A notice edited in a form put over what another user or program wrote
// to its record meanwhile: what the form changed wins, everything else
// keeps what the file holds, and a field both changed is reported.
TEST(Dpn25File, AnEditedNoticeGoesOverTheFileFieldByField) {
  using Edit = void (*)(Type_Dpn_obj&);
  const Edit none = [](Type_Dpn_obj&) {};
  const Edit svoboda = [](Type_Dpn_obj& r) { r.Fields().set(dpn25::PERSON_SURNAME, "Svoboda"); };
  const Edit dvorak = [](Type_Dpn_obj& r) { r.Fields().set(dpn25::PERSON_SURNAME, "Dvorak"); };
  const Edit novak = [](Type_Dpn_obj& r) { r.Fields().set(dpn25::PERSON_SURNAME, "Novak"); };
  struct Row {
    const char* name;
    Edit filed;  // what a save of this form took from the file before (the controls still show the rest)
    Edit ours, disk;
    const char* surname;
    std::uint32_t from;
    std::int32_t mark;
    const char* remark;
    bool reported;
  };
  const std::uint32_t second_march = test::packed_date(2, 3, 2026);
  const Row rows[] = {
      {"the form's text beside the export's stamp", none, svoboda,
       [](Type_Dpn_obj& r) { r.SetExportMark(0x1234); }, "Svoboda", second_march, 0x1234, "puvodni", false},
      {"another's change where the form changed nothing", none, none,
       [](Type_Dpn_obj& r) { r.SetRemark("jiny"); }, "Novak", second_march, 0, "jiny", false},
      {"both changed one text: the form's", none, svoboda, dvorak, "Svoboda", second_march, 0, "puvodni", true},
      {"both wrote the same text", none, svoboda, svoboda, "Svoboda", second_march, 0, "puvodni", false},
      {"a date both changed stays the form's whole",
       none, [](Type_Dpn_obj& r) { r.SetIncapacityFrom(test::packed_date(5, 3, 2026)); },
       [](Type_Dpn_obj& r) { r.SetIncapacityFrom(test::packed_date(2, 4, 2026)); }, "Novak",
       test::packed_date(5, 3, 2026), 0, "puvodni", true},
      {"a control still showing what the file had before is no edit", dvorak, novak, none, "Dvorak", second_march,
       0, "puvodni", false},
  };
  for (const Row& row : rows) {
    Type_Dpn_obj shown = notice("123456789", kKindStart, "100");
    shown.Fields().set(dpn25::PERSON_SURNAME, "Novak");
    shown.SetIncapacityFrom(second_march);
    shown.SetRemark("puvodni");
    Type_Dpn_obj known(shown.RecordBuffer());
    row.filed(known);
    Type_Dpn_obj ours(known.RecordBuffer()), disk(known.RecordBuffer());
    row.ours(ours);
    row.disk(disk);
    ours.SetRecordNumber(7);  // the image's own bytes stay the form's
    disk.SetRecordNumber(-1);
    Type_Dpn_obj merged;
    EXPECT_EQ(MergeEditedNotice(known, shown, ours, disk, merged), row.reported) << row.name;
    EXPECT_EQ(merged.Fields().text(dpn25::PERSON_SURNAME), row.surname) << row.name;
    EXPECT_EQ(merged.GetIncapacityFrom(), row.from) << row.name;
    EXPECT_EQ(static_cast<std::uint32_t>(merged.Fields().i32(EXPORT_MARK)), static_cast<std::uint32_t>(row.mark))
        << row.name;
    EXPECT_EQ(merged.GetRemark(), row.remark) << row.name;
    EXPECT_EQ(merged.GetRecordNumber(), 7) << row.name;
    EXPECT_TRUE(SameNotice(known, disk)) << row.name;
  }
}

// What was deleted, or another notice in the place of this one, is no
// longer the notice the form holds.
TEST(Dpn25File, ADeletedOrReplacedRecordIsNotTheSameNotice) {
  const Type_Dpn_obj known = notice("123456789", kKindStart, "100", 4);
  using Edit = void (*)(Type_Dpn_obj&);
  const Edit changes[] = {
      [](Type_Dpn_obj& r) { r.SetKind(kKindStart + kKindDeletedOffset); },
      [](Type_Dpn_obj& r) { r.SetKind(kKindStart + kKindReplacedOffset); },
      [](Type_Dpn_obj& r) { r.SetInternalId(5); },
      [](Type_Dpn_obj& r) { r.SetNotificationId("101"); },
      [](Type_Dpn_obj& r) { r.SetDecisionNumber("987654321"); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    Type_Dpn_obj now(known.RecordBuffer());
    changes[i](now);
    EXPECT_FALSE(SameNotice(known, now)) << i;
  }
  Type_Dpn_obj padded(known.RecordBuffer());
  padded.SetDecisionNumber("  123456789");
  EXPECT_TRUE(SameNotice(known, padded));
}

}  // namespace
}  // namespace pel::sickleave::dpn25
