// The re-posted items file and its moves between centres.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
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

// The screen's rules: which wage item an employee may have re-posted, the
// zero amount, the save that refuses a row of no employee and the import
// that lets no row without an employee into the grid.
TEST(AccountingRePostedItems, WageItemEntryRulesRefuseInTheirOrder) {
  const RePostedEmployee ordinary{.processing_category = 1, .rebate = 1, .activity_kind = 0};
  RePostedEmployee statutory = ordinary;
  statutory.activity_kind = 4;
  RePostedEmployee statutory_concurrent = statutory;
  statutory_concurrent.concurrent = 1;
  RePostedEmployee secondary = ordinary;
  secondary.concurrent = 1;
  RePostedEmployee no_rebate = ordinary;
  no_rebate.rebate = 3;
  RePostedEmployee brigade = ordinary;
  brigade.processing_category = 9;
  struct Case {
    int number;
    const RePostedEmployee* employee;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases = {
      {6, &ordinary, std::nullopt},
      {10, &ordinary, std::nullopt},
      {99, &ordinary, std::nullopt},
      {5, &ordinary, "Mzdová položka M5 nelze zadat."},
      {7, &ordinary, "Mzdová položka M7 nelze zadat."},
      {9, &ordinary, "Mzdová položka M9 nelze zadat."},
      {100, &ordinary, "Mzdová položka M100 nelze zadat."},
      {6, &no_rebate, "Zaměstnanec neuplatňuje slevu, nelze zadat opravu daň.bonusu"},
      {6, &brigade, "U hromadných brigád nelze zadat MP 6,63,65,66,77,80,81,87,88,89"},
      {70, &ordinary, "MP 70 nelze zadat..zrušena"},
      {95, &statutory, std::nullopt},
      {95, &statutory_concurrent, "U druhu činnost = 4 (statutáři) lze zadat pouze MP 95 pouze, když není v souběhu."},
      {95, &secondary, "U vedlejší činnosti nelze zadat MP 6,63,65,77,87,88,89,94 a 95"},
      {12, &statutory,
       "U druhu činnost = 4 (statutáři) lze zadat pouze MP 47,58,59,66,71..73,80,81,87..89,91,92,94,95,96 "},
  };
  for (const Case& c : cases) EXPECT_EQ(RePostedWageItemRefusal(c.number, *c.employee), c.refusal) << c.number;
  for (const char* zero : {"", " 0 ", "-"}) EXPECT_EQ(RePostedAmountRefusal(zero), "Pozor nulová částka !!!") << zero;
  EXPECT_EQ(RePostedAmountRefusal("-150"), std::nullopt);
}

struct RePostedStaff {
  std::vector<RePostedEmployee> staff = {{.employee_id = 501, .personal_number = 12, .name = "Novák Jan"},
                                         {.employee_id = 502, .personal_number = 13, .name = "Dvořák Petr"}};
  RePostedEmployeeLookup lookup = [this](std::int32_t number) -> const RePostedEmployee* {
    for (const RePostedEmployee& e : staff)
      if (e.personal_number == number) return &e;
    return nullptr;
  };
};

TEST(AccountingRePostedItems, ASaveRefusesTheFirstRowOfNoEmployee) {
  const RePostedStaff s;
  struct Case {
    std::vector<RePostedRow> rows;
    std::optional<int> refused_row;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{"12", "10", "1500", "20"}, {" 13", "11", "-150", "30"}}, std::nullopt, ""},
      {{{"12", "10", "1500", "20"}, {"77", "11", "150", "30"}}, 1,
       "Zaměstnanec s os. číslem 77 ve mzdách nenalezen, řádek nelze uložit."},
      {{{"", "10", "1500", "20"}}, 0, "Nezadané os. číslo"},
      {{{"0", "10", "1500", "20"}}, 0, "Nezadané os. číslo"},
  };
  for (const Case& c : cases) {
    const auto refusal = CheckRePostedRowsBeforeSave(c.rows, s.lookup);
    ASSERT_EQ(refusal.has_value(), c.refused_row.has_value()) << c.message;
    if (!refusal) continue;
    EXPECT_EQ(refusal->row, *c.refused_row);
    EXPECT_EQ(refusal->message, c.message);
  }
  // What is saved carries each row's employee ID.
  const std::vector<RePostedItem> items =
      RePostedRowsToItems({{"12", "10", "1500", "20"}, {" 13", "11", "-150", "30"}}, s.lookup);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].employee_id, 501);
  EXPECT_EQ(items[1].employee_id, 502);
  EXPECT_EQ(items[1].amount, -150);
  EXPECT_EQ(items[1].new_centre, 30);
  EXPECT_EQ(items[1].wage_item, 11);
}

TEST(AccountingRePostedItems, AnImportKeepsOnlyRowsOfKnownEmployees) {
  const RePostedStaff s;
  const auto abbreviation = [](int item) -> std::optional<std::string> {
    if (item == 10) return std::string("Mzda");
    return std::nullopt;
  };
  std::vector<std::vector<std::string>> grid = {
      {"Hms00", "Jmeno", "ZkrMP", "Hms04", "Hms10"},
      {"12", "", "", "10", "1500"},
      {"", "Bez čísla", "", "10", "100"},
      {"abc", "", "", "10", "100"},
      {"77", "", "", "10", "100"},
      {" 13 ", "", "", "", "200"},
  };
  std::vector<RePostedImportLine> lines;
  ASSERT_TRUE(CheckImportedRePostedRows(grid, s.lookup, abbreviation, lines));
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[1], (std::vector<std::string>{"12", "Novák Jan", "Mzda", "10", "1500"}));
  // No wage item, no abbreviation.
  EXPECT_EQ(grid[2], (std::vector<std::string>{" 13 ", "Dvořák Petr", "", "", "200"}));
  std::vector<std::string> errors;
  for (const RePostedImportLine& l : lines)
    if (l.error) errors.push_back(l.text);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Odstraněna data pro zaměstnance: 77- zaměstnanec ve mzdách nenalezen",
                        "Odstraněna data řádku 3: os. číslo \"abc\" není platné číslo zaměstnance",
                        "Odstraněna data řádku 2: os. číslo \"\" není platné číslo zaměstnance",
                    }));
  EXPECT_EQ(lines.front().text, "Doplňují se navazující údaje");

  std::vector<std::vector<std::string>> wrong = {{"Hms00", "Jmeno", "Hms04"}, {"12", "", "10"}};
  lines.clear();
  EXPECT_FALSE(CheckImportedRePostedRows(wrong, s.lookup, abbreviation, lines));
  EXPECT_EQ(wrong.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "Chybný soubor mzdových položek, import nebude proveden");
  EXPECT_TRUE(lines[1].error);
}

}  // namespace
