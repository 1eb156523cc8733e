// The premium payment overview: items set from texts, the file written back
// byte for byte and shortened, the insurer's abbreviation, and the loads and
// saves that would lose records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/prehledpoj.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes;

namespace {

// Record i: insurer 111 + i, counts and amounts from i, due date 15.i.2026,
// and the bytes nobody reads set to i + 1.
std::vector<std::uint8_t> overview_file(int records) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < records; ++i) {
    std::vector<std::uint8_t> r(kPrehledPlatPojRecordLength, static_cast<std::uint8_t>(i + 1));
    platform::ByteView rec(r);
    // Gives every field of every record its own value, so that two swapped fields show up: field 6
    // of record 2 is 111 + 2 + 6000 = 6113.
    const auto number = [&](const auto& field, int f) { rec.set(field, 111 + i + 1000 * f); };
    number(prehledpoj::POJK, 0);
    number(prehledpoj::POCETZAMPREHLED, 1);
    number(prehledpoj::POCETZAMPLATCI, 2);
    number(prehledpoj::VYMZAKLADZP, 3);
    number(prehledpoj::POJISTNE, 4);
    number(prehledpoj::POJISTNEO, 5);
    number(prehledpoj::POJISTNEZ, 6);
    // The month follows the record number, so more than 12 records would get months that do not
    // exist.
    rec.set(prehledpoj::SPLATNOST, core::TYPDATUM{.DEN = 15, .MES = static_cast<std::uint8_t>(i + 1), .ROK = 2026});
    // These four bytes are cleared again after the fill; the load test expects P_DatOpravy to read
    // as 00.00.0000.
    std::fill_n(r.data() + 32, 4, 0);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

// Stands in for an insurer: it answers ZpZkr with "VZP" and any other key with an empty text,
// reporting success in both cases.
class Insurer : public records::Type_Data_obj {
 public:
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = 0;
    text = key == "ZpZkr" ? "VZP" : "";
    return true;
  }
};

// SetUp supplies the path but creates no file, which the test of the missing file relies on.
struct Overview : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    path = company.params().GetPremiumPaymentsOverviewFilePath();
  }
  samples::CompanyFixture company{{.company = 5, .month = 2}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

// One record serves all the cases, each of which sets an item from a text and reads the same item
// back as text.
TEST(OverviewRecord, ItemsFromTexts) {
  Type_PrehledPlatPoj_obj r;
  struct Case {
    const char* key;
    const char* input;
    const char* text;
  };
  // Input that cannot be read is replaced and not refused: an insurer code becomes 99, an amount
  // 0, a date 00.00.0000. 99999999999 is a number but does not fit 32 bits, so it becomes 0 as
  // well, and 31.02.2026 is not a day of the calendar.
  const Case cases[] = {
      {"P_PojK", " 211 ", "211"},          {"P_PojK", "abc", "99"},
      {"P_Pojistne", "abc", "0"},          {"P_Pojistne", "-1250", "-1250"},
      {"P_PojistneZ", "99999999999", "0"}, {"P_VymZakladZP", "48000", "48000"},
      {"P_Splatnost", "20.03.2026", "20.03.2026"}, {"P_Splatnost", "", "00.00.0000"},
      {"P_DatOpravy", "31.02.2026", "00.00.0000"}, {"ZpZkr", "VoZP", ""},
      {"Cokoli", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.input);
    // The result is true for bad input and for the unknown key "Cokoli" too, so it does not tell a
    // caller whether the value was taken.
    EXPECT_TRUE(r.SetItemByKey(c.key, c.input));
    EXPECT_EQ(r.ItemText(c.key), c.text);
  }
  Insurer insurer;
  // The abbreviation comes from the attached insurer. The "VoZP" set above left no trace, and
  // without an insurer the item was empty.
  r.AttachInsurer(&insurer);
  EXPECT_EQ(r.ItemText("ZpZkr"), "VZP");
}

TEST_F(Overview, LoadsAndWritesTheSameBytesAndShrinks) {
  const auto original = overview_file(8);
  write_bytes(path, original);
  TExtObjectListPrehledPlatPoj list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 8);
  // Record 2 is the third one: 111 + 2 = 113, and its due month is 3.
  EXPECT_EQ(list.RecordAt(2)->ItemText("P_PojK"), "113");
  EXPECT_EQ(list.RecordAt(2)->ItemText("P_PojistneZ"), "6113");
  EXPECT_EQ(list.RecordAt(2)->ItemText("P_Splatnost"), "15.03.2026");
  EXPECT_EQ(list.RecordAt(2)->ItemText("P_DatOpravy"), "00.00.0000");
  EXPECT_EQ(list.RecordAt(8), nullptr);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  // Also proves that the save carries along the filler bytes that no item shows.
  EXPECT_EQ(file_bytes(path), original);

  // Taking away the last record leaves the others in place, so the file can be compared with the
  // front part of the original.
  list.Delete(7);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  // 7 * 66 = 462 bytes out of 528; an overwrite without shortening would leave the eighth record
  // at the end.
  EXPECT_EQ(file_bytes(path), std::vector<std::uint8_t>(original.begin(), original.begin() + 7 * 66));
}

TEST_F(Overview, LoadsThatWouldLoseRecords) {
  TExtObjectListPrehledPlatPoj missing;
  EXPECT_ANY_THROW((void)missing.Load(nullptr));  // callers create the file first

  const auto original = overview_file(3);
  write_bytes(path, original);
  TExtObjectListPrehledPlatPoj list;
  // The filter leaves out insurer 112, the middle one of three, and the load still counts as
  // successful.
  ASSERT_EQ(list.Load([](core::TObject* o, int) {
              return static_cast<Type_PrehledPlatPoj_obj*>(o)->ItemText("P_PojK") != "112";
            }),
            core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 2);
  ASSERT_TRUE(list.BeginEdit());
  // Editing may begin, but the save is refused, since writing two records over three would lose
  // insurer 112.
  EXPECT_FALSE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  EXPECT_EQ(file_bytes(path), original);
  // The refusal must also reach the user, with a message that contains the word "výběr".
  EXPECT_TRUE(host->saw("výběr"));
}
