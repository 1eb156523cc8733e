#include <gtest/gtest.h>

#include "records/layouts/hmzzak.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace wt_file_tests {

TEST(WtNumbers, TypedNumbersBecomeHundredthsWithCommaOrPoint) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> hundredths;
  } cases[] = {{"7,5", 750},  {"7.5", 750},   {" 12 ", 1200},         {"", 0},
               {"-", 0},      {"-3,25", -325}, {"0.015", 2},          {"0.025", 2},
               {"1,2.3", {}}, {"abc", {}},    {"7 5", {}},            {",", {}}};
  for (const auto& c : cases) EXPECT_EQ(ParseHundredths(c.text), c.hundredths) << '"' << c.text << '"';
}

TEST(WtNumbers, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    double x;
    std::int64_t rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {749.5, 750}, {750.5, 750}};
  for (const auto& c : cases) EXPECT_EQ(RoundWt(c.x), c.rounded) << c.x;
  EXPECT_DOUBLE_EQ(RoundWtCents(6.005), 6.0);
}

// Several users opening a screen over a file nobody has made yet, all at
// once: one of them makes it, and every one works from that one file. A
// user who made his own over it would throw away what another user had
// saved into it in the meantime.
TEST(WtWholeFile, UsersMakingAMissingFileAtOnceAllWorkFromTheOneMade) {
  testing::WtFolder f;
  constexpr int kUsers = 6;
  constexpr int kFiles = 40;
  const auto name = [](int file) { return "F" + std::to_string(file) + ".DTA"; };
  const auto seen = [](int file, int user) { return "S" + std::to_string(file) + "_" + std::to_string(user); };
  const int failed = testsupport::RunConcurrentIncrements(kUsers, 1, [&](int user) {
    return testsupport::ConcurrentWorker{[] {}, [&, user] {
                                           for (int file = 0; file < kFiles; ++file) {
                                             const Bytes own{static_cast<std::uint8_t>(user),
                                                             static_cast<std::uint8_t>(file)};
                                             f.Write(seen(file, user), ReadOrCreateWholeFile(f.Path(name(file)), own));
                                           }
                                           return true;
                                         }};
  });
  ASSERT_EQ(failed, 0);
  for (int file = 0; file < kFiles; ++file) {
    const Bytes made = f.Read(name(file));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1], file);
    for (int user = 0; user < kUsers; ++user) EXPECT_EQ(f.Read(seen(file, user)), made) << name(file) << " user " << user;
  }
  // A file that is there is read as it stands, whatever the caller would make.
  f.Write("HERE.DTA", {7, 8, 9});
  EXPECT_EQ(ReadOrCreateWholeFile(f.Path("HERE.DTA"), {1}), (Bytes{7, 8, 9}));
  EXPECT_EQ(f.Read("HERE.DTA"), (Bytes{7, 8, 9}));
}

TEST(WtLabel, CarriesPlantPeriodLengthKindAndState) {
  const Bytes label = MakeLabelRecord({7, 2026, 11, true}, 67, 'C');
  ASSERT_EQ(label.size(), 67u);
  Bytes expected(67, 0);
  expected[1] = 7;
  expected[2] = 26;
  expected[3] = 11;
  expected[4] = 67;
  expected[7] = 'C';
  expected[12] = 'O';
  EXPECT_EQ(label, expected);
  EXPECT_EQ(MakeLabelRecord({7, 2026, 11, false}, 13, 'Y')[12], 'I');
  // A gross wage hand-over keeps its kind's value in byte 6, as the period's files do.
  EXPECT_EQ(MakeLabelRecord({7, 2026, 11, false}, 18, 'H')[6], 6);
}

// Stamped over a record 0 that is there, the label leaves the bytes each kind
// of file keeps in it (0, 6, 8 to 11) and everything after it as they were.
TEST(WtLabel, StampedOverARecordKeepsTheBytesOfTheKind) {
  Bytes record(20, 0xEE);
  PutLabel(record, {7, 2026, 11, false}, 20, 'U');
  Bytes expected(20, 0xEE);
  expected[1] = 7;
  expected[2] = 26;
  expected[3] = 11;
  expected[4] = 20;
  expected[5] = 0;
  expected[7] = 'U';
  expected[12] = 'I';
  EXPECT_EQ(record, expected);
  EXPECT_EQ(LabelRecordLength(record), 20);
  SetLabelRecordLength(record, 0x1234);
  EXPECT_EQ(LabelRecordLength(record), 0x1234);
  expected[4] = 0x34;
  expected[5] = 0x12;
  EXPECT_EQ(record, expected);
  // The length lies in bytes 4 and 5: a shorter buffer holds none.
  EXPECT_EQ(LabelRecordLength(Bytes{0, 0, 0, 0, 9, 1}), 0x0109);
  EXPECT_EQ(LabelRecordLength(Bytes{0, 0, 0, 0, 9}), 0);
  Bytes short_record(12, 0);
  EXPECT_THROW(PutLabel(short_record, {}, 12, 'U'), std::logic_error);
  EXPECT_THROW(SetLabelRecordLength(short_record, 1), std::logic_error);
  EXPECT_EQ(short_record, Bytes(12, 0));
}

// A short text through a field of a record's kind (a calculation unit's
// code, a length byte and ten characters).
TEST(WtShortText, StoredInKamenickyPaddedAndReadBackTrimmed) {
  Bytes field(hmzzak::UNIT_CODE.kWidth, 0);
  platform::ByteView f{std::span<std::uint8_t>(field)};
  const auto put = [&](std::string_view utf8) {
    f.set(hmzzak::UNIT_CODE, std::string_view(StoredShortText(utf8, hmzzak::UNIT_CODE.kWidth - 1)));
  };
  const auto get = [&] { return ShortTextFromStored(f.text(hmzzak::UNIT_CODE)); };
  put("Žluť");
  EXPECT_EQ(field, testing::StoredText("Žluť", 10, 10));
  EXPECT_EQ(get(), "Žluť");
  // A longer text is cut to the width; a length byte beyond it is taken as the width.
  put("ABCDEFGHIJKL");
  EXPECT_EQ(get(), "ABCDEFGHIJ");
  field[0] = 200;
  EXPECT_EQ(get(), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace pel::worktickets
