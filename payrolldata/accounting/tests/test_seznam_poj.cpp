// The insured-person list: dates completed with the list's year, the two
// sort orders, and saves that rewrite the file whole or keep it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes;
namespace fs = std::filesystem;

namespace {

// Builds a file record through the program's own InsuredToFileRecord, so these tests check loading
// and saving against that conversion and not against hand-placed bytes. The year 2026 is needed to
// fill the dates but does not bind the reader: the same bytes load as 2024 dates in the second
// test.
std::vector<std::uint8_t> insured(std::int32_t number, std::uint16_t insurer, int from_day, int from_month,
                                  int to_day, int to_month) {
  std::vector<std::uint8_t> r(kSeznamPojRecordLength, 0);
  TWVetaSeznamPoj p;
  p.OsCis = number;
  p.Poj = insurer;
  p.DatOd = {static_cast<std::uint8_t>(from_day), static_cast<std::uint8_t>(from_month), 2026};
  p.DatDo = {static_cast<std::uint8_t>(to_day), static_cast<std::uint8_t>(to_month), 2026};
  InsuredToFileRecord(p, r.data());
  return r;
}

// A master record that answers the two name items.
class Person : public records::Type_Data_obj {
 public:
  Person(std::string surname, std::string first) : surname_(std::move(surname)), first_(std::move(first)) {}
  // Answers the surname for Y104a and the first name for Y104b. Other keys give empty text and
  // still return true, so an unexpected key does not look like a failure.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = 0;
    text = key == "Y104a" ? surname_ : key == "Y104b" ? first_ : "";
    return true;
  }

 private:
  std::string surname_, first_;
};

// Each test gets a fresh company and a recording host. SetUp can use company because the fixture
// members are constructed before it runs.
struct Insured : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    path = company.params().GetSezpFilePath();
  }
  samples::CompanyFixture company{{.company = 11, .month = 5}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

TEST_F(Insured, DatesOfTheYearSortOrdersAndAWholeRewrite) {
  // Person 7 has two periods with the same insurer, the July one placed first, so the sort has to
  // order them by start date as well.
  write_bytes(path, joined({insured(7, 211, 1, 7, 31, 12), insured(7, 211, 1, 1, 30, 6), insured(3, 111, 1, 1, 31, 12),
                            insured(5, 211, 15, 2, 28, 2), insured(9, 201, 1, 1, 31, 12)}));
  TExtObjectListSeznamPoj list(2026);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.RecordAt(0)->ItemText("DatOd"), "01.07.2026");
  EXPECT_EQ(list.RecordAt(0)->ItemText("Poj"), "211");
  EXPECT_EQ(list.RecordAt(0)->ItemText("OsCis"), "");  // a value only
  EXPECT_EQ(list.RecordAt(0)->ItemValue("OsCis"), 7);
  // Order 1 goes by insurer, then personal number, then start date: 111, 201, and within 211
  // person 5 before the two periods of person 7.
  list.SortByIndex(1, -1, false);
  std::vector<int> order;
  // Packs number and starting month into one value, so person 7 from July reads as 707 and the two
  // periods can be told apart.
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.RecordAt(i)->PersonalNumber() * 100 + list.RecordAt(i)->Record().DatOd.MES);
  EXPECT_EQ(order, (std::vector<int>{301, 901, 502, 701, 707}));

  Person nova("Nová", "Eva"), cerna("Černá", "Iva"), chmel("Chmelová", "Ada"), hala("Hálová", "Ema");
  records::Type_Data_obj* people[] = {&nova, &nova, &cerna, &chmel, &hala};
  // Names are handed out by position after the first sort, so the two records of person 7 get
  // different surnames: 701 becomes Chmelová and 707 Hálová. The second order can then be seen to
  // follow names, not numbers.
  for (int i = 0; i < list.Count(); ++i) list.RecordAt(i)->SetMasterRecord(people[i]);
  list.SortByIndex(2, -1, false);  // insurer first, then Czech order of the names
  order.clear();
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.RecordAt(i)->PersonalNumber() * 100 + list.RecordAt(i)->Record().DatOd.MES);
  // In Czech "Ch" is a letter of its own after "H", so Hálová (707) precedes Chmelová (701). A
  // plain byte comparison would put them the other way round.
  EXPECT_EQ(order, (std::vector<int>{301, 901, 502, 707, 701}));  // 211: Černá, Hálová, Chmelová

  // Deleting from the end keeps the lower indices valid. Persons 3 and 9 remain.
  list.Delete(4);
  list.Delete(3);
  list.Delete(2);
  ASSERT_TRUE(list.SaveAll());
  // Two records of 52 bytes. The file had five, so the rewrite also has to shorten it.
  EXPECT_EQ(file_bytes(path).size(), 104u);
}

TEST_F(Insured, BadDatesStopTheLoadAndNothingIsSavedOver) {
  // The second record starts on 29 February, which does not exist in 2026; the first and third are
  // valid in any year.
  const auto original = joined({insured(1, 111, 1, 1, 31, 1), insured(2, 111, 29, 2, 31, 3), insured(3, 111, 1, 1, 1, 1)});
  write_bytes(path, original);
  TExtObjectListSeznamPoj list(2026);  // not a leap year
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  // The load stops at the bad date and keeps what came before it: the first record stays in the
  // list and the valid third one is not reached.
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.text, "Čtení dat seznamu pojištěnců. Chybné datum OD:\r29.02.2026");
  EXPECT_EQ(host->entries()[1].message.caption, "Info");
  // The list now holds one of three records, so writing it would lose the other two. The save is
  // refused even though the list is not empty.
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(file_bytes(path), original);

  // The same bytes read with the leap year 2024 give a valid 29 February, so all three records
  // load.
  TExtObjectListSeznamPoj leap(2024);
  ASSERT_EQ(leap.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(leap.Count(), 3);
  // A failed rewrite keeps the old file.
  fs::rename(path, path + ".real");
  // The link replaces the file after the load, so it is the rewrite that fails, and the data under
  // the moved name must be untouched.
  fs::create_symlink(path + ".real", path);
  host->clear();
  EXPECT_FALSE(leap.SaveAll());
  EXPECT_EQ(file_bytes(path + ".real"), original);
  EXPECT_TRUE(host->saw("Akce bude zrušena"));
}
