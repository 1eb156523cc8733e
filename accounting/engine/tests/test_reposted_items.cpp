// The re-posted items file and its moves between centres.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/reposted_items.h"
#include "accounting/engine/wage_posting.h"
#include "accounting/engine/work_files.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel;
using namespace pel::accounting;

namespace {

TEST(AccountingRePostedItems, TheRecordCountIsTheSizeDividedBy42) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + std::string(kRePostedItemsFile);
  const std::vector<RePostedItem> items = {{81, 20, 10, 1000}, {0, 30, 11, 50}, {82, 40, 83, -300}};
  WriteRePostedItems(path, items);
  ASSERT_EQ(std::filesystem::file_size(path), 3 * kRePostedRecordLength);

  struct Case {
    std::size_t tail;  // bytes after the records
    std::size_t read;
  };
  for (const Case& c : {Case{0, 2}, Case{41, 2}, Case{1, 2}}) {
    std::filesystem::resize_file(path, 3 * kRePostedRecordLength + c.tail);
    const std::vector<RePostedItem> got = ReadRePostedItems(path);
    ASSERT_EQ(got.size(), c.read) << "the record of no employee is skipped, the tail is no record";
    EXPECT_EQ(got[0].employee_id, 81);
    EXPECT_EQ(got[0].new_centre, 20);
    EXPECT_EQ(got[0].wage_item, 10);
    EXPECT_EQ(got[0].amount, 1000);
    EXPECT_EQ(got[1].amount, -300);
  }
  EXPECT_TRUE(ReadRePostedItems(dir.path() + "none.DTA").empty());

  const std::string short_file = dir.write_file("SHORT.DTA", std::string(41, '\1'));
  EXPECT_THROW((void)ReadRePostedItems(short_file), AccountingIoError);
  EXPECT_EQ(std::filesystem::file_size(short_file), 41u) << "a damaged file is left as it is";
}

TEST(AccountingRePostedItems, MonthlyItemsOfAForeignCentreBecomeRePostedItems) {
  std::vector<RePostedItem> items = {{5, 9, 10, 1}};
  const int added = AddRePostedItemsFromMonthlyItems(81, 100, {{0, 10, 500}, {100, 11, 600}, {200, 12, 700}, {300, 13, -80}}, items);
  EXPECT_EQ(added, 2);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].employee_id, 81);
  EXPECT_EQ(items[1].new_centre, 200);
  EXPECT_EQ(items[1].wage_item, 12);
  EXPECT_EQ(items[2].amount, -80);
}

TEST(AccountingRePostedItems, ItemsMoveTheRemainingAmountOfKnownEmployeesOnly) {
  PostingModel model;
  model.context.format_number = 21;
  WageTypeRow row;
  row.code = 10;
  row.groups[1] = 10;
  model.wage_types.Add(row);
  MessageLines messages;
  WagePosting posting(model, messages, {});
  std::map<std::int32_t, WageEmployee> employees;
  employees[81].employee_id = 81;
  employees[81].centre = 7;
  employees[82].employee_id = 82;
  employees[82].centre = 8;
  PostRePostedItems(posting, model.context, {{81, 20, 10, 1000}, {82, 20, 10, 300}, {83, 20, 10, 99}, {81, 0, 10, 5}},
                    [&](std::int32_t id) -> const WageEmployee* {
                      const auto it = employees.find(id);
                      return it == employees.end() ? nullptr : &it->second;
                    },
                    1);
  std::map<std::int32_t, std::int32_t> by_centre;
  for (const GeneralPosting& p : model.general.Entries()) by_centre[p.centre] += p.amount;
  EXPECT_EQ(by_centre, (std::map<std::int32_t, std::int32_t>{{7, -1000}, {8, -300}, {20, 1300}}));
}

}  // namespace
