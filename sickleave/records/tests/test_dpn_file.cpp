#include <gtest/gtest.h>

#include <random>

#include "core/archive/stored_text_scrambler.h"
#include "base/files/tests/file_test_support.h"
#include "platform/bytes/le_bytes.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpnattachment.h"
#include "records/layouts/dpnfile.h"
#include "sickleave/records/RecordCopier.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave::dpn {
namespace {

using test::image_of;
using test::notice;
using test::to_file;
using test::to_image;

std::string file_text(const std::array<std::uint8_t, kFileRecordLength>& f, std::size_t at, std::size_t max) {
  return std::string(platform::le::text_view(&f[at], max));
}
// The image's text at a place counted by hand: the table of positions below
// pins the places themselves, so it reads the image's bytes, not a field.
std::string image_text(const Type_Dpn_obj& r, std::size_t at, std::size_t max) {
  return platform::ConstByteView(std::span<const std::uint8_t>(r.RecordBuffer())).RawText(at, max);
}

// Every kind and benefit kind, every byte of the image random: what the
// file keeps of a record reads back the same and writes back the same.
TEST(DpnFile, EveryKindAndBenefitKindRoundTrips) {
  std::mt19937 random(67);
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 201, 203, 222, 226}) {
    for (int benefit : {0, 1, 2, 3, 4, 5, 6}) {
      Type_Dpn_obj r;
      for (std::size_t b = 0; b < dpn::MODIFIED.kOffset; ++b) r.RecordBuffer()[b] = static_cast<std::uint8_t>(random());
      r.SetKind(static_cast<std::uint8_t>(kind));
      r.SetBenefitKind(static_cast<std::uint8_t>(benefit));
      r.Fields().set(dpnattachment::PAYMENT_METHOD, static_cast<std::uint8_t>(benefit % 5));  // every payment method
      const Type_Dpn_obj once = to_image(to_file(r));
      const Type_Dpn_obj twice = to_image(to_file(once));
      EXPECT_TRUE(std::equal(once.RecordBuffer().begin(), once.RecordBuffer().end(), twice.RecordBuffer().begin()))
          << "kind " << kind << " benefit " << benefit;
      EXPECT_EQ(to_file(once), to_file(twice)) << "kind " << kind << " benefit " << benefit;
      EXPECT_EQ(once.GetKind(), kind);
      EXPECT_EQ(once.GetInternalId(), r.GetInternalId());
      EXPECT_EQ(once.GetEmployeeId(), r.GetEmployeeId());
      EXPECT_EQ(once.GetBenefitKind(), benefit);
    }
  }
}

// Where a field lies in the file and whether it is scrambled.
TEST(DpnFile, FieldsLieAtTheirFilePositions) {
  struct Case {
    int kind;
    std::size_t image, file, max;
    bool scrambled;
  } cases[] = {
      {1, 48, 48, 18, true},       // decision number
      {2, 274, 274, 10, true},     // birth number
      {1, 337, 337, 35, false},    // organisation number, plain
      {3, 537, 537, 100, true},    // doctor
      {1, 864, 864, 2, false},     // doctor's country code, plain
      {6, 888, 888, 38, true},     // the authority's case of a cancellation
      {1, 1087, 1373, 100, true},  // address of stay 1
      {5, 1364, 1650, 2, false},   // its country code, plain
      {0, 1702, 1988, 2, false},   // country code of address of stay 2
      {0, 1759, 2045, 38, true},   // the end notice merged into the state
      {3, 1090, 1377, 60, true},   // titles in the end notice
      {3, 1457, 1744, 100, true},  // text of the end notice
      {4, 829, 829, 200, true},    // attachment text
      {4, 1293, 1293, 60, true},   // first attached file
      {2, 2313, 2512, 99, true},   // remark
  };
  for (const Case& c : cases) {
    Type_Dpn_obj r = notice("D1", c.kind, "X");
    platform::ByteView(std::span<std::uint8_t>(r.RecordBuffer())).SetRawText(c.image, c.max, "Ab");
    const auto f = to_file(r);
    EXPECT_EQ(file_text(f, c.file, c.max), c.scrambled ? core::ScrambleStoredText("Ab") : "Ab")
        << "image byte " << c.image;
    EXPECT_EQ(image_text(to_image(f), c.image, c.max), "Ab") << "image byte " << c.image;
  }
}

TEST(DpnFile, BytesTheKindDoesNotStoreReadBackAsZero) {
  // An all-zero area is a record of kind 0 and internal ID 0: not valid.
  const Type_Dpn_obj empty = to_image(std::array<std::uint8_t, kFileRecordLength>{});
  EXPECT_EQ(empty.GetKind(), 0);
  EXPECT_EQ(empty.GetInternalId(), 0);

  // The state's own values count only for sickness with their flag set.
  Type_Dpn_obj state = notice("D1", 0, "X");
  state.Fields().set(dpn::EXTRA_VALUES_IN_USE, std::uint8_t{1});
  state.Fields().set(dpn::EXTRA_PAYMENT, 77);
  EXPECT_EQ(to_image(to_file(state)).Fields().i32(dpn::EXTRA_PAYMENT), 77);
  Type_Dpn_obj care = state;
  care.SetBenefitKind(2);
  const auto care_file = to_file(care);
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(care_file)).i32(dpnfile::EXTRA_PAYMENT), 0);
  Type_Dpn_obj clear = state;
  clear.Fields().set(dpn::EXTRA_VALUES_IN_USE, std::uint8_t{0});
  EXPECT_EQ(to_image(to_file(clear)).Fields().i32(dpn::EXTRA_PAYMENT), 0);

  // A start has no end date; an attachment without a payment method keeps
  // nothing where the doctor's street would be.
  Type_Dpn_obj start = notice("D1", 1, "X", 1, test::packed_date(9, 3, 2024));
  start.Fields().set(kDoctor.street, "Ulice");
  EXPECT_EQ(to_image(to_file(start)).GetSecondDate(), 0u);
  EXPECT_EQ(to_image(to_file(start)).Fields().text(kDoctor.street), "Ulice");
  Type_Dpn_obj attachment = start;
  attachment.SetKind(4);
  EXPECT_EQ(to_image(to_file(attachment)).Fields().text(kDoctor.street), "");
}

TEST(DpnFile, MarkedRecordsKeepThePartOfTheirKind) {
  // Nothing is lost from the file when a case is deleted or a notice is
  // replaced: the mark changes the kind byte only.
  for (int mark : {200, 220}) {
    Type_Dpn_obj end = notice("D1", 3, "X", 1, test::packed_date(20, 3, 2024));
    end.Fields().set(NOT_RETURNED_REASON, "Důvod");
    end.SetKind(static_cast<std::uint8_t>(mark + 3));
    const Type_Dpn_obj back = to_image(to_file(end));
    EXPECT_EQ(back.GetKind(), mark + 3);
    EXPECT_EQ(back.Fields().text(NOT_RETURNED_REASON), "Důvod");
    EXPECT_EQ(back.GetSecondDate(), test::packed_date(20, 3, 2024));
  }
}

TEST(DpnFile, CancelledIsStoredAs200AndOnlyThatReadsAsCancelled) {
  Type_Dpn_obj r = notice("D1", 2, "X");
  r.SetCancelled(true);
  auto f = to_file(r);
  EXPECT_EQ(f[2612], 200);
  EXPECT_TRUE(to_image(f).GetCancelled());
  f[2612] = 1;
  EXPECT_FALSE(to_image(f).GetCancelled());
}

TEST(DpnFile, TextsLoseTheirTrailingBlanksAndSomeBothEnds) {
  Type_Dpn_obj r = notice("D1", 0, "X");
  r.Fields().set(dpn::SURNAME, "  Nováková  ");
  r.Fields().set(dpn::MERGED_END_ID, "  E-7  ");
  const Type_Dpn_obj back = to_image(to_file(r));
  EXPECT_EQ(back.GetSurname(), "  Nováková");
  EXPECT_EQ(back.Fields().text(dpn::MERGED_END_ID), "E-7");
  Type_Dpn_obj a = notice("D1", 4, "X");
  a.Fields().set(dpnattachment::FILE_PATH, 1, "  /data/pn.pdf  ");
  EXPECT_EQ(to_image(to_file(a)).Fields().text(dpnattachment::FILE_PATH, 1), "/data/pn.pdf");
}

class DpnStream : public base::test::FileLayerTest {
 protected:
  std::string notices(const std::string& name, const std::string& bytes) {
    make(name + ".LCK", "");
    return make(name + ".DTA", bytes);
  }
};

TEST_F(DpnStream, RecordsLieAtNTimesTheLengthWithoutALabel) {
  const std::string path =
      notices("MZ_DPN", test::file_bytes({notice("A", 1, "1", 1), notice("B", 1, "2", 2), notice("C", 1, "3", 3)}));
  auto stream = TDpnStream::CreateSharedReadWrite(path);
  EXPECT_EQ(stream->GetRecordCount(), 3);
  Type_Dpn_obj r;
  ReadNotice(*stream, r, 2);
  EXPECT_EQ(r.GetDecisionNumber(), "C");
  EXPECT_EQ(r.GetRecordNumber(), 2);
  std::int32_t n = -1;
  ASSERT_TRUE(stream->LockNewRecord(n, false));
  EXPECT_EQ(n, 3);
  Type_Dpn_obj d = notice("D", 6, "4", 4);
  d.SetRecordNumber(n);
  EXPECT_TRUE(WriteNotice(*stream, d, true));
  stream.reset();
  const std::string bytes = slurp(path);
  ASSERT_EQ(bytes.size(), 4u * kFileRecordLength);
  EXPECT_EQ(image_of(bytes, 3).GetDecisionNumber(), "D");
}

TEST_F(DpnStream, AnEndWithItsEmployeeLinkedStoresTheEmployeesTitles) {
  const std::string path = notices("MZ_DPN", test::file_bytes({notice("A", 3, "1"), notice("A", 2, "2")}));
  auto stream = TDpnStream::CreateSharedReadWrite(path);
  const int employee = 7;
  detail::SetEmployeeTitlesSource([](const void*) { return std::string("Ing. Ph.D."); });
  Type_Dpn_obj end = notice("A", 3, "1");
  end.Fields().set(dpn::END_TITLES, "stará");
  end.SetRecordNumber(0);
  Type_Dpn_obj unlinked = end;
  unlinked.SetRecordNumber(1);
  end.SetEmployee(&employee);
  const bool written = WriteNotice(*stream, end, false) && WriteNotice(*stream, unlinked, false);
  detail::SetEmployeeTitlesSource(nullptr);
  ASSERT_TRUE(written);
  stream.reset();
  const std::string bytes = slurp(path);
  EXPECT_EQ(image_of(bytes, 0).Fields().text(dpn::END_TITLES), "Ing. Ph.D.");
  EXPECT_EQ(image_of(bytes, 1).Fields().text(dpn::END_TITLES), "stará");
  EXPECT_EQ(end.Fields().text(dpn::END_TITLES), "stará");  // the record in memory keeps its own
}

TEST_F(DpnStream, AFileCutInsideARecordIsNamed) {
  const std::string whole = test::file_bytes({notice("A", 1, "1"), notice("B", 1, "2")});
  auto stream = TDpnStream::CreateSharedReadWrite(notices("MZ_DPN", whole.substr(0, whole.size() - 10)));
  EXPECT_NE(stream->CheckWholeRecords().find("1. záznam je useknut"), std::string::npos);
}

// The older notice edited in a form goes over its file record the same
// way: the form's fields, the rest as the file holds it.
TEST(DpnFile, AnEditedNoticeGoesOverTheFileFieldByField) {
  Type_Dpn_obj known = notice("987654321", sickleave::kKindStart, "100");
  known.Fields().set(dpn::SURNAME, "Dvorak");
  known.SetIncapacityFrom(test::packed_date(2, 3, 2026));
  Type_Dpn_obj ours(known.RecordBuffer()), disk(known.RecordBuffer()), merged;
  ours.Fields().set(dpn::SURNAME, "Kral");
  disk.SetExportMark(0x4321);
  EXPECT_FALSE(MergeEditedNotice(known, known, ours, disk, merged));
  EXPECT_EQ(merged.Fields().text(dpn::SURNAME), "Kral");
  EXPECT_EQ(static_cast<std::uint32_t>(merged.Fields().i32(EXPORT_MARK)), 0x4321u);

  disk.SetIncapacityFrom(test::packed_date(2, 4, 2026));
  ours.SetIncapacityFrom(test::packed_date(5, 3, 2026));
  EXPECT_TRUE(MergeEditedNotice(known, known, ours, disk, merged));
  EXPECT_EQ(merged.GetIncapacityFrom(), test::packed_date(5, 3, 2026));

  Type_Dpn_obj deleted(known.RecordBuffer());
  deleted.SetKind(kKindStart + kKindDeletedOffset);
  EXPECT_FALSE(SameNotice(known, deleted));
  EXPECT_TRUE(SameNotice(known, disk));
}

}  // namespace
}  // namespace pel::sickleave::dpn
