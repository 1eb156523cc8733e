// Employees with a social-insurance premium rebate: the file written back
// byte for byte, the shortened working time in hundredths (none for reason
// "g"), the reasons and their sort characters, and saves that keep the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/sezslev.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::save_in_edit;
using pel::payrolldata::test::write_bytes;
namespace fs = std::filesystem;

namespace {

// Builds the expected file image of one rebate record. The birth number is padded to ten
// characters and converted from UTF-8 before its length is taken, so "1" is stored with length
// byte 10, not 1. The length sits at offset 4, behind the employee number, and the text starts at
// offset 5.
std::vector<std::uint8_t> rebate(std::int32_t id, const std::string& birth_number, std::int32_t base,
                                 char reason, std::uint16_t hundredths, int day) {
  std::vector<std::uint8_t> r(kSezSlevZamRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(sezslev::ID_ZAM, id);
  const std::string bytes = core::FromUtf8(2, core::PadRightToWidth(" ", birth_number, 10));
  r[4] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + 5);
  rec.set(sezslev::VYMZAKLAD, base);
  rec.set(sezslev::DUVOD, reason);
  // The shortened time is a whole number of hundredths: 1250 stands for 12,50 hours. The field is
  // 16 bits wide, so it ends at 65535, or 655,35 hours.
  rec.set(sezslev::KRATSIDOBA, hundredths);
  rec.set(sezslev::DATZMENY, core::TYPDATUM{.DEN = static_cast<std::uint8_t>(day), .MES = 4, .ROK = 2026});
  return r;
}

// Gives each test its own company, a recording dialog host and the path of the statement file. The
// raw host pointer is for inspection and is usable as long as dialogs holds the host.
struct Rebates : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    path = company.params().GetSsPremiumStatementNewFilePath();
  }
  bool save(TExtObjectListSezSlevZamPVPOJ& list) { return save_in_edit(list, false); }
  samples::CompanyFixture company{{.company = 10, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

TEST_F(Rebates, HoursInHundredthsAndTheSameBytesBack) {
  const auto original = joined({rebate(1, "8001011234", 30000, 'b', 1250, 1),
                                rebate(2, "9912319999", 25000, 'a', 0, 2)});
  auto with_stale_hours = rebate(3, "0551010000", 12000, 'g', 777, 3);  // "g" has no shortened time
  write_bytes(path, joined({original, with_stale_hours}));
  TExtObjectListSezSlevZamPVPOJ list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  TObjectListDuvodSlevaPoj reasons;
  Type_SezSlevZamPVPOJ_obj& first = *list.RecordAt(0);
  // Links the first record to reason "b", whose short text is what ZkrDuvodSlevy is expected to
  // return below.
  first.SetReasonRecord(reasons.FindByCode("b"));
  struct Item {
    const char* key;
    const char* text;
  };
  // Hours come out with a decimal comma, and RevDatZm gives the date year first. An unknown key
  // such as "Cokoli" still answers true, with empty text, so a true result does not prove that the
  // item exists.
  for (const Item it : {Item{"kratsiPracovniDoba", "12,50"}, Item{"DuvodSlevy", "b"},
                        Item{"ZkrDuvodSlevy", "pečuje o dítě mladší 10 let"}, Item{"RodCis", "8001011234"},
                        Item{"VymerovaciZaklad", "30000"}, Item{"DatZmeny", "01.04.2026"},
                        Item{"RevDatZm", "2026.04.01"}, Item{"Y1e", "1"}, Item{"Cokoli", ""}}) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(first.GetItemByKey(it.key, text, value));
    EXPECT_EQ(text, it.text) << it.key;
  }
  // The file holds 777 for this record, but reason "g" makes the item read as empty.
  EXPECT_EQ(list.RecordAt(2)->ItemText("kratsiPracovniDoba"), "");

  // A decimal point is accepted on input although the item is shown with a comma: "7.5" becomes
  // 750 in the file.
  ASSERT_TRUE(list.RecordAt(1)->SetItemByKey("kratsiPracovniDoba", "7.5"));
  // Setting hours on a "g" record succeeds, yet the save writes 0: neither the new 2000 nor the
  // stale 777 reaches the file.
  ASSERT_TRUE(list.RecordAt(2)->SetItemByKey("kratsiPracovniDoba", "20"));
  ASSERT_TRUE(save(list));
  EXPECT_EQ(file_bytes(path), joined({rebate(1, "8001011234", 30000, 'b', 1250, 1),
                                      rebate(2, "9912319999", 25000, 'a', 750, 2),
                                      rebate(3, "0551010000", 12000, 'g', 0, 3)}));
}

TEST_F(Rebates, SavesThatWouldLoseRecordsKeepTheFile) {
  const auto original = joined({rebate(1, "1", 100, 'a', 0, 1), rebate(2, "2", 200, 'c', 800, 1)});
  // One row for each way a save is refused: a filtered list, a value too large for its field, and
  // a file path that has become a symbolic link.
  struct Case {
    const char* what;
    bool filtered;
    const char* hours;  // set on the second record, or nothing
    bool link;
  };
  for (const Case c : {Case{"filtered", true, nullptr, false}, Case{"hours out of range", false, "700", false},
                       Case{"failed write", false, nullptr, true}}) {
    SCOPED_TRACE(c.what);
    write_bytes(path, original);
    // Clearing the host for each row makes the count of one dialog below apply to that row alone.
    host->clear();
    const std::string real = path + ".real";
    {
      TExtObjectListSezSlevZamPVPOJ list;
      // The filter keeps index 1, so the record with number 2 becomes the first and sole one in
      // the list. Saving it would drop record 1 from the file.
      ASSERT_EQ(list.Load(c.filtered ? core::TItemFilter([](core::TObject*, int i) { return i == 1; })
                                     : core::TItemFilter()),
                core::LoadResult::Loaded);
      // The filter is asked by each record's place in the file.
      ASSERT_EQ(list.Count(), c.filtered ? 1 : 2);
      EXPECT_EQ(list.RecordAt(c.filtered ? 0 : 1)->Record().IDZam, 2);
      if (c.hours) {
        // The setter accepts the value and the save refuses it: 700 hours are 70000 hundredths,
        // above the 65535 the field can hold. The second record has reason "c"; with "g" the hours
        // would be written as 0.
        ASSERT_TRUE(list.RecordAt(1)->SetItemByKey("kratsiPracovniDoba", c.hours));
      }
      ASSERT_TRUE(list.BeginEdit());
      // The link is put in place after loading, so the load succeeds and the save is the step that
      // meets it.
      if (c.link) {
        fs::rename(path, real);
        fs::create_symlink(real, path);
      }
      EXPECT_FALSE(list.SaveAll());
    }
    // In the link case the data lives under the moved name, so that file is compared.
    EXPECT_EQ(file_bytes(c.link ? real : path), original);
    EXPECT_EQ(host->entries().size(), 1u);
    // Puts the plain file back under its own name, so that the link does not outlast the row.
    if (c.link) {
      fs::remove(path);
      fs::rename(real, path);
    }
  }
}

TEST_F(Rebates, AFileCutInsideARecordIsNotLoaded) {
  const auto whole = joined({rebate(1, "1", 100, 'a', 0, 1), rebate(2, "2", 200, 'c', 800, 1)});
  // The three cuts are one byte short of two records, one whole record plus 20 bytes, and 3 bytes,
  // which is less than a single record.
  for (const std::size_t size : {whole.size() - 1, kSezSlevZamRecordLength + std::size_t{20}, std::size_t{3}}) {
    SCOPED_TRACE(size);
    host->clear();
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    write_bytes(path, cut);
    TExtObjectListSezSlevZamPVPOJ list;
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
    // Even the complete first record of the longer cuts is not kept: the length is judged for the
    // whole file, so a partial list cannot be taken for a full one.
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(host->entries().size(), 1u);
    // The message must name the actual length in bytes, which is why the expected text is built
    // from the size of the row.
    EXPECT_NE(host->entries()[0].message.text.find("délka souboru " + std::to_string(size) + " B"), std::string::npos)
        << host->entries()[0].message.text;
    EXPECT_EQ(file_bytes(path), cut);
  }
}

TEST(RebateReasons, TableAndSortCharacters) {
  TObjectListDuvodSlevaPoj reasons;
  ASSERT_EQ(reasons.Count(), 8);
  EXPECT_EQ(reasons.CodeList(), (std::vector<std::string>{"-", "a", "b", "c", "d", "e", "f", "g"}));
  EXPECT_EQ(reasons.ItemAt(7)->ReasonShortText(), "je mladší 21 let");
  ASSERT_NE(reasons.FindByCode("c"), nullptr);
  EXPECT_EQ(reasons.FindByCode("c")->ItemText("DuvodSlevaPojZkratka"), "pečuje o osobu blízkou");
  // Look-up by code is exact, so "C" finds nothing, while the sort text below treats "C" and "c"
  // alike.
  EXPECT_EQ(reasons.FindByCode("C"), nullptr);
  EXPECT_EQ(reasons.ItemAt(8), nullptr);
  struct Case {
    const char* reason;
    const char* sort;
  };
  // The sort characters do not follow the letters of the codes: "g" gives "M", which comes before
  // the "u" of "c" in character order. The unknown code "h" gets a space, the same as "-".
  for (const Case c : {Case{"c", "u"}, Case{"C", "u"}, Case{"-", " "}, Case{"a", "*"}, Case{"g", "M"}, Case{"h", " "}}) {
    EXPECT_EQ(ReasonSortText(c.reason), c.sort) << c.reason;
  }
}
