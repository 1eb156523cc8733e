// Rights revisions: the stored form of "REVZRQ.EXE", which user and kind a
// revision narrows, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/engine/RightsRevisions.h"
#include "launcher/engine/tests/revision_records.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/layouts/revwright.h"
#include "samples/CompanyFixture.h"

namespace pel::launcher {
namespace {

// Builds a whole file image. A record's position takes part in its encoding, so Fpos is set from
// the index here and the value given by the caller is ignored.
std::string stored(const std::vector<TRevWRightRecord>& records, const TRevisionEncoding& e = {}) {
  std::string out;
  for (std::size_t n = 0; n < records.size(); ++n) {
    TRevWRightRecord r = records[n];
    r.Fpos = static_cast<std::int32_t>(n);
    const auto b = EncodeRevisionRecord(r, e);
    out.append(b.begin(), b.end());
  }
  return out;
}

class RevisionTest : public ::testing::Test {
 protected:
  // The path functions give full paths while the fixture writes below its root, so the root is cut
  // off the front.
  std::string relative(const std::string& path) const { return path.substr(fixture_.root().size()); }
  void write_revisions(const std::string& bytes) {
    fixture_.write_file(relative(RightsRevisionFilePath(fixture_.params())), bytes);
  }
  std::unique_ptr<TExtObjectListRevWRight> load(std::int32_t user) {
    std::unique_ptr<TExtObjectListRevWRight> list;
    // Loading is expected to succeed for missing and damaged files too; what went wrong is told by
    // the list itself.
    EXPECT_TRUE(LoadRevisions(list, user, fixture_.params()));
    return list;
  }
  samples::CompanyFixture fixture_;
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // Bound before owned_ is moved into host_, so that the tests can still ask which messages were
  // shown.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST(RevisionRecord, StoredFormByteForByte) {
  const TRevisionEncoding e;
  // User 5, payroll, company 12, record 2: 1987654321 - 5 + 2 * 7919,
  // 255 - 15, 65535 - 12, six zero bytes.
  const auto b = EncodeRevisionRecord({5, 15, 12, 2}, e);
  // The user is 1987670154, or 0x7679708a, stored low byte first; the kind is 240 and the company
  // 65523, or 0xfff3.
  const std::array<std::uint8_t, 13> expected = {0x8a, 0x70, 0x79, 0x76, 240, 0xf3, 0xff, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(b, expected);
  const TRevWRightRecord back = DecodeRevisionRecord(b, 2, e);
  EXPECT_EQ(back.UsrID, 5);
  EXPECT_EQ(back.Uloha, 15);
  EXPECT_EQ(back.Multi, 12);
  EXPECT_EQ(back.Fpos, 2);
  // The same bytes read as another record are another user.
  EXPECT_NE(DecodeRevisionRecord(b, 3, e).UsrID, 5);
  // A far record number still decodes (the user field wraps as stored).
  const auto far = EncodeRevisionRecord({123, 3, 65535, 400000}, e);
  EXPECT_EQ(DecodeRevisionRecord(far, 400000, e).UsrID, 123);
  // Fields outside their ranges.
  std::array<std::uint8_t, 13> bad = b;
  // Each encoding puts just one field out of range. With the first the kind becomes 100 - 200 =
  // -100; with the second the company becomes 0 - 32767, while the kind is a valid 55.
  for (const TRevisionEncoding& wrong : {TRevisionEncoding{{0, 0}, {100, 0}, {65535, 0}},
                                         TRevisionEncoding{{0, 0}, {255, 0}, {0, 0}}}) {
    bad[4] = 200;
    bad[5] = 0xff;
    bad[6] = 0x7f;
    EXPECT_THROW((void)DecodeRevisionRecord(bad, 0, wrong), core::RangeError);
  }
}

// The revision layout's fields by key and code reach the places the
// stored form above keeps them at.
TEST(RevisionRecord, TheLayoutsFieldsLieWhereTheFileKeepsThem) {
  const struct {
    const char* key;
    std::size_t offset, width;
  } cases[] = {{"USER", 0, 4}, {"TASK", 4, 1}, {"COMPANY", 5, 2}};
  // Comparing the counts makes the test fail when the layout gains a field that has no row here.
  EXPECT_EQ(std::size(revwright::kFields), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const platform::FieldInfo* f = platform::FindFieldByKey(revwright::kFields, c.key);
    ASSERT_NE(f, nullptr);
    // The search by code must lead back to the very same entry, which also shows that no earlier
    // field shares its code.
    EXPECT_EQ(platform::FindFieldByCode(revwright::kFields, f->code), f);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->width, c.width);
  }
  // The three fields fill bytes 0-6; the size also counts the six zero bytes behind them.
  EXPECT_EQ(revwright::kSize, 13u);
}

TEST(RevisionRecord, ItemsAnswerTheirNumbers) {
  Type_RevWRight_obj o(TRevWRightRecord{.UsrID = 70001, .Uloha = 255, .Multi = 65535, .Fpos = 12});
  const struct {
    const char* key;
    double value;
    const char* text;
  } cases[] = {
      {"UsrID", 70001, "70001"}, {"Uloha", 255, "255"}, {"Multi", 65535, "65535"}, {"Fpos", 12, "12"},
      // Keys are exact; an unknown one answers nothing and is not an error.
      {"usrid", 0, ""},          {"Y1a", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Both outputs start with values no case expects, so the rows for unknown keys prove that they
    // are really cleared.
    std::string text = "stale";
    double value = -1;
    EXPECT_TRUE(o.GetItemByKey(c.key, text, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(RevisionTest, EncodingComesFromTheSettings) {
  // All six numbers are set explicitly, so a loader that mixed up two settings or ignored the file
  // could not find user 5 again.
  TRevisionEncoding own;
  own.user = {424242, 3};
  own.kind = {250, 1};
  own.company = {60000, 2};
  fixture_.write_file(relative(RevisionSettingsPath(fixture_.params())),
                      "[Encoding]\r\nUserConstant=424242\r\nUserMultiplier=3\r\nKindConstant=250\r\n"
                      "KindMultiplier=1\r\nCompanyConstant=60000\r\nCompanyMultiplier=2\r\n");
  const TRevisionEncoding read = LoadRevisionEncoding(RevisionSettingsPath(fixture_.params()));
  EXPECT_EQ(read.user.constant, 424242);
  EXPECT_EQ(read.kind.multiplier, 1);
  EXPECT_EQ(read.company.constant, 60000);
  // Two records are needed for the multipliers to show: record 0 stores user 424237, record 1
  // stores 424240 for the same user 5, because 3 is added per position.
  write_revisions(stored({{5, 15, 7, 0}, {5, 15, 8, 0}}, own));
  auto list = load(5);
  ASSERT_EQ(list->CountOf(2), 2);
  EXPECT_EQ(static_cast<Type_RevWRight_obj*>(list->GetIndexList(2)->Items(1))->Record().Multi, 8);
  // Company 9 is in neither record, and a user with payroll revisions keeps only the companies
  // listed in them.
  EXPECT_TRUE(RevisionNarrows(list.get(), 15, 9));
}

TEST_F(RevisionTest, OnlyTheUsersRevisedKindsAreNarrowed) {
  // Four of the five records belong to user 5; the one of user 7 must neither be counted nor
  // narrow anything for user 5.
  write_revisions(stored({{5, 15, 1, 0}, {7, 3, 1, 0}, {5, 15, 2, 0}, {5, 18, 4, 0}, {5, 16, 9, 0}}));
  auto list = load(5);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->CountOf(0), 0);  // bank orders
  EXPECT_EQ(list->CountOf(2), 2);  // payroll
  EXPECT_EQ(list->CountOf(3), 1);  // communication client
  struct Case {
    int kind;
    int company;
    // True means that the company is shut out: the kind has revisions for this user and none of
    // them names the company. A kind without revisions stays open for every company.
    bool narrowed;
  } const cases[] = {
      {15, 1, false}, {15, 2, false}, {15, 3, true}, {0, 3, true},  // the old payroll code
      {16, 9, false}, {16, 1, true},  {3, 5, false},               // another user's bank revision
      {5, 5, false},  {17, 5, false}, {18, 5, false},              // kind 18 narrows nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.company));
    EXPECT_EQ(RevisionNarrows(list.get(), c.kind, c.company), c.narrowed);
  }
  // User 1 loads none; neither does a missing or empty file.
  EXPECT_EQ(load(1)->Count(), 0);
  EXPECT_FALSE(RevisionNarrows(load(1).get(), 15, 3));
  // An empty file holds no revisions and is not damage, so nothing is narrowed and no message
  // appears.
  write_revisions("");
  EXPECT_FALSE(RevisionNarrows(load(5).get(), 15, 3));
  std::filesystem::remove(RightsRevisionFilePath(fixture_.params()));
  EXPECT_FALSE(RevisionNarrows(load(5).get(), 15, 3));
  EXPECT_TRUE(rec_.entries().empty()) << rec_.texts();
}

// A damaged file must not widen anyone's rights: the list then narrows every kind and company
// asked for, even company 1, which an intact record names, and kind 3, which has no record at all.
TEST_F(RevisionTest, DamagedFileNarrowsEverything) {
  const std::string good = stored({{5, 15, 1, 0}, {5, 15, 2, 0}});
  // Record 1 stores company 0, which under a multiplier of 1 decodes to 65536.
  std::string out_of_range = good;
  // Records are 13 bytes long and the company lies at bytes 5 and 6, so these are the company
  // bytes of the second record.
  out_of_range[13 + 5] = 0;
  out_of_range[13 + 6] = 0;
  struct Case {
    const char* name;
    std::string bytes;
    const char* settings;
    const char* shown;
  } const cases[] = {
      {"a cut record", good.substr(0, 20), nullptr, "Soubor REVZRQ.EXE není regulérní soubor {délka}"},
      {"a company number out of range", out_of_range, "[Encoding]\r\nCompanyMultiplier=1\r\n",
       "Revize práv nelze načíst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    write_revisions(c.bytes);
    // The settings file stays for later cases, so the case that relies on the default encoding has
    // to come first.
    if (c.settings != nullptr) fixture_.write_file(relative(RevisionSettingsPath(fixture_.params())), c.settings);
    auto list = load(5);
    EXPECT_TRUE(list->Damaged());
    EXPECT_TRUE(RevisionNarrows(list.get(), 15, 1));
    EXPECT_TRUE(RevisionNarrows(list.get(), 3, 1));
    EXPECT_TRUE(rec_.saw(c.shown)) << rec_.texts();
    // The cut file keeps the whole record read before the cut, whereas a number out of range
    // leaves the list empty.
    EXPECT_EQ(list->CountOf(2), c.settings == nullptr ? 1 : 0);
  }
}

}  // namespace
}  // namespace pel::launcher
