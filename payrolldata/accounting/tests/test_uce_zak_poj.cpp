// Liability insurance bases: items by code, the four orders, and saves that
// rewrite the file whole or leave it as it was.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucezakpoj.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes;
namespace fs = std::filesystem;

namespace {

// Builds one raw base record. Month 3 and the output 1234567 are the same throughout, so records
// differ in department, centre, amount and employee number.
std::vector<std::uint8_t> base_record(std::int32_t department, std::int32_t centre, std::int32_t amount,
                                      std::int32_t id) {
  std::vector<std::uint8_t> r(kUceZakPojFileRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(ucezakpoj::UTVAR, department);
  rec.set(ucezakpoj::NAKLS, centre);
  rec.set(ucezakpoj::MESIC, 3);
  rec.set(ucezakpoj::VYMZA, amount);
  rec.set(ucezakpoj::VYKON, 1234567);
  rec.set(ucezakpoj::IDZAM, id);
  return r;
}

// The file path is put together from the period directory of the fixture's company. DFD files are
// initialised before any list is loaded.
struct LiabilityBases : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetPeriodDataDir(0) + "MZ_UCEZP.DTA";
  }
  samples::CompanyFixture company{{.company = 12, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

// Reduces a list to its employee numbers, read as item code 5406. They are unique within the test
// data, so they are enough to show the order of the records.
std::vector<std::int32_t> uceZakPojIds(TExtObjectListUceZakPoj& list) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.RecordAt(i)->ItemIntegerByCode(5406, 0));
  return out;
}

}  // namespace

TEST_F(LiabilityBases, OrdersAndAWholeRewrite) {
  TExtObjectListUceZakPoj empty;
  ASSERT_EQ(empty.Load(nullptr), core::LoadResult::Loaded);  // created when missing
  EXPECT_EQ(fs::file_size(path), 0u);

  // The file order by employee number is 3, 1, 2, which matches none of the four sorted orders
  // below.
  write_bytes(path, joined({base_record(10, 1, 500, 3), base_record(2, 10, 700, 1), base_record(2, 3, 900, 2)}));
  TExtObjectListUceZakPoj list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // Codes 5401 and 5402 give the department and the centre; record 1 is the one with department 2
  // and centre 10.
  EXPECT_EQ(list.RecordAt(1)->ItemIntegerByCode(5401, 0), 2);
  EXPECT_EQ(list.RecordAt(1)->ItemIntegerByCode(5402, 0), 10);
  EXPECT_EQ(list.RecordAt(1)->ItemInteger("VymZa"), 700);
  // Asking past the end gives null and also records a message with the last valid index and the
  // one asked for, here 2 < 3.
  EXPECT_EQ(list.RecordAt(3), nullptr);
  EXPECT_TRUE(host->saw("CHYBA: [EOLUceZakPoj] Počet prvků je menší než hledaný Index: 2 < 3"));
  struct Order {
    int sort;
    std::vector<std::int32_t> ids;
  };
  // Order 2 goes by centre (1, 3, 10) and order 3 by department, then centre. Both compare
  // numbers: as text, centre 10 would come before 3. The orders run one after another on the same
  // list, so each starts from the result of the one before.
  for (const Order& o : {Order{1, {1, 2, 3}}, Order{2, {3, 2, 1}}, Order{3, {2, 1, 3}}, Order{4, {1, 2, 3}}}) {
    list.SortByIndex(o.sort, -1, false);
    EXPECT_EQ(uceZakPojIds(list), o.ids) << o.sort;
  }
  // Sorted again because the loop ended with order 4, and the index deleted next depends on order
  // 3.
  list.SortByIndex(3, -1, false);
  list.Delete(1);  // department 2 / centre 10
  ASSERT_TRUE(list.SaveAll());
  // The file takes the order of the list at the time of saving: department 2 now comes first,
  // although department 10 led the original file.
  EXPECT_EQ(file_bytes(path), joined({base_record(2, 3, 900, 2), base_record(10, 1, 500, 3)}));
  EXPECT_EQ(list.RecordAt(1)->ItemInteger("K7"), 1);
}

TEST_F(LiabilityBases, SavesThatWouldLoseBasesKeepTheFile) {
  const auto original = joined({base_record(1, 1, 100, 1), base_record(2, 2, 200, 2)});
  write_bytes(path, original);
  TExtObjectListUceZakPoj filtered;
  // Keeps the first record alone; saving that would lose the second, so SaveAll refuses and the
  // file stays as it was.
  ASSERT_EQ(filtered.Load([](core::TObject*, int i) { return i == 0; }), core::LoadResult::Loaded);
  EXPECT_FALSE(filtered.SaveAll());
  EXPECT_EQ(file_bytes(path), original);

  TExtObjectListUceZakPoj list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // The deletion makes the list differ from the file, so a save that went through would show in
  // the bytes compared below.
  list.Delete(0);
  fs::rename(path, path + ".real");
  // The path becomes a link after the load, which makes the rewrite fail; the records under the
  // moved name must be intact and the user told that the file is unchanged.
  fs::create_symlink(path + ".real", path);
  host->clear();
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(file_bytes(path + ".real"), original);
  EXPECT_TRUE(host->saw("Soubor zůstal beze změny"));
}
