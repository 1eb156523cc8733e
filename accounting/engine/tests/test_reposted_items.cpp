// The re-posted items file and its moves between centres.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/reposted_items.h"
#include "accounting/engine/wage_posting.h"
#include "accounting/engine/work_files.h"
#include "records/layouts/educpol.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Takes the re-posted items from the bytes of one record up to the behaviour of several processes.
// Item lists go to disk through RePostedItemsFile and come back through ReadRePostedItems, so most
// checks compare what was written with what is read. In between, items become postings that move
// amounts between centres, and the entry, save and import rules are compared by their full Czech
// texts. The last tests share a fixture with one temporary file: a RePostedItemsFile object holds
// that file from its construction to its end, and child processes play the other programs.
TEST(AccountingRePostedItems, TheRecordCountIsTheSizeDividedBy42) {
  samples::TempDir dir;
  const std::string path = dir.path() + std::string(kRePostedItemsFile);
  const std::vector<RePostedItem> items = {{81, 20, 10, 1000}, {0, 30, 11, 50}, {82, 40, 83, -300}};
  // Write stores the item of employee 0 like the others, which is why the size is three records;
  // it is the reader that drops it. The temporary object ends with this statement and gives up the
  // file.
  RePostedItemsFile(path).Write(items);
  ASSERT_EQ(std::filesystem::file_size(path), 3 * kRePostedRecordLength);

  struct Case {
    std::size_t tail;  // bytes after the records
    std::size_t read;
  };
  // Each round sets the size anew: 126, then 126 + 41 = 167, then 127 bytes. Whole division by 42
  // gives 3 records every time, and leaving out employee 0 makes two items.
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
  // A file that does not exist counts as no items and raises no error, unlike the damaged file
  // below.
  EXPECT_TRUE(ReadRePostedItems(dir.path() + "none.DTA").empty());

  // 41 bytes are one short of a single record. With no whole record before it, such a rest is
  // reported as damage and not ignored as a tail.
  const std::string short_file = dir.write_file("SHORT.DTA", std::string(41, '\1'));
  EXPECT_THROW((void)ReadRePostedItems(short_file), AccountingIoError);
  EXPECT_EQ(std::filesystem::file_size(short_file), 41u) << "a damaged file is left as it is";
}

// The layout's keys reach the places counted by hand in the file's record,
// and an item is written there and nowhere else.
TEST(AccountingRePostedItems, EachItemLiesAtItsPlaceInTheRecord) {
  // Offsets count from 0. The last field ends at 38 + 4 = 42, the record length, and bytes 0 to 4
  // and 14 to 37 belong to no key.
  const struct {
    const char* key;
    std::size_t offset, width;
  } cases[] = {{"Hms00", 5, 4}, {"Hms03", 9, 4}, {"Hms04", 13, 1}, {"Hms10", 38, 4}};
  // Equal counts mean the layout has no further field that this table would leave unchecked.
  EXPECT_EQ(std::size(educpol::kFields), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const ::platform::FieldInfo* f = ::platform::FindFieldByKey(educpol::kFields, c.key);
    ASSERT_NE(f, nullptr);
    // Comparing pointers shows that the code leads back to the very same entry, so no two of these
    // fields can share a code.
    EXPECT_EQ(::platform::FindFieldByCode(educpol::kFields, f->code), f);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->width, c.width);
  }
  samples::TempDir dir;
  const std::string path = dir.path() + std::string(kRePostedItemsFile);
  // Every byte of the two larger numbers differs, so a swapped byte order or an exchanged field
  // shows. The lowest byte goes first: 0x01020304 is stored as 04 03 02 01, and -2 as FE FF FF FF.
  RePostedItemsFile(path).Write({{0x01020304, 0x05060708, 9, -2}});
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The whole record starts as zeros and just the 13 bytes of the four fields are filled in, so a
  // stray byte elsewhere fails the comparison, as does a record of another length.
  std::vector<std::uint8_t> want(42, 0);
  const std::uint8_t filled[][2] = {{5, 4}, {6, 3}, {7, 2}, {8, 1}, {9, 8}, {10, 7}, {11, 6}, {12, 5}, {13, 9},
                                    {38, 0xFE}, {39, 0xFF}, {40, 0xFF}, {41, 0xFF}};
  for (const auto& b : filled) want[b[0]] = b[1];
  EXPECT_EQ(bytes, want);
}

TEST(AccountingRePostedItems, MonthlyItemsOfAForeignCentreBecomeRePostedItems) {
  // The list already holds an item, to show that new ones are appended behind it and that the
  // result counts the added ones, 2, and not the 3 in the list.
  std::vector<RePostedItem> items = {{5, 9, 10, 1}};
  // The employee's own centre is 100. The row of centre 0 and the row of centre 100 move nothing
  // and are skipped; centres 200 and 300 are foreign and become items, the negative amount
  // included.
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
  // Postings need a group for the wage type, so wage type 10 gets one here; otherwise its amounts
  // would have nowhere to go.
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
  // Employee 81 gives 1000 from centre 7 to 20, and 82 gives 300 from centre 8 to 20. Number 83 is
  // unknown to the lookup and the last item has no new centre, so neither leaves a posting.
  PostRePostedItems(posting, model.context, {{81, 20, 10, 1000}, {82, 20, 10, 300}, {83, 20, 10, 99}, {81, 0, 10, 5}},
                    [&](std::int32_t id) -> const WageEmployee* {
                      // A null result is how the lookup says that an employee is unknown. The
                      // pointer leads into the map, which is not changed while the items are
                      // posted.
                      const auto it = employees.find(id);
                      return it == employees.end() ? nullptr : &it->second;
                    },
                    1);
  // Summed by centre, a move must balance: -1000 - 300 + 1300 = 0. A posting to some other centre
  // would add a key and fail the comparison.
  std::map<std::int32_t, std::int32_t> by_centre;
  for (const GeneralPosting& p : model.general.Entries()) by_centre[p.centre] += p.amount;
  EXPECT_EQ(by_centre, (std::map<std::int32_t, std::int32_t>{{7, -1000}, {8, -300}, {20, 1300}}));
}

// The screen's rules: which wage item an employee may have re-posted, the
// zero amount, the save that refuses a row of no employee and the import
// that lets no row without an employee into the grid.
TEST(AccountingRePostedItems, WageItemEntryRulesRefuseInTheirOrder) {
  // The other employees are copies that differ from this one in a single property, so a refusal
  // can be traced to it. Only the statutory concurrent one differs in two.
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
  // An empty refusal means that the wage item may be entered. The employee pointers lead to the
  // locals above, which outlive the loop.
  struct Case {
    int number;
    const RePostedEmployee* employee;
    std::optional<std::string> refusal;
  };
  // The order of the rules shows at item 95: the concurrent statutory employee has concurrent = 1
  // like the secondary one, yet receives the text for activity kind 4. Numbers such as 5 and 100
  // are refused even for the ordinary employee, while 6 depends on rebate and category. The blank
  // at the end of the last text is part of it.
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
  // An empty text, a zero between blanks and a lone minus all count as a zero amount.
  for (const char* zero : {"", " 0 ", "-"}) EXPECT_EQ(RePostedAmountRefusal(zero), "Pozor nulová částka !!!") << zero;
  EXPECT_EQ(RePostedAmountRefusal("-150"), std::nullopt);
}

// The lookup captures the address of its own object, so a copy would still search the staff of the
// object it came from. The tests therefore create one in place and pass its lookup on.
struct RePostedStaff {
  // Employee IDs differ from personal numbers, so a test notices when one is stored in place of
  // the other.
  std::vector<RePostedEmployee> staff = {{.employee_id = 501, .personal_number = 12, .name = "Novák Jan"},
                                         {.employee_id = 502, .personal_number = 13, .name = "Dvořák Petr"}};
  // Searches by personal number and returns a pointer into the staff list, valid as long as the
  // list is not changed.
  RePostedEmployeeLookup lookup = [this](std::int32_t number) -> const RePostedEmployee* {
    for (const RePostedEmployee& e : staff)
      if (e.personal_number == number) return &e;
    return nullptr;
  };
};

TEST(AccountingRePostedItems, ASaveRefusesTheFirstRowOfNoEmployee) {
  const RePostedStaff s;
  // A row holds texts in the order personal number, wage item, amount, new centre, which is not
  // the field order of RePostedItem. The refused row counts from 0.
  struct Case {
    std::vector<RePostedRow> rows;
    std::optional<int> refused_row;
    std::string message;
  };
  // A blank before the number is accepted, as in " 13". An empty number and "0" are both told as
  // not entered, while 77 is a number that the lookup does not find.
  const std::vector<Case> cases = {
      {{{"12", "10", "1500", "20"}, {" 13", "11", "-150", "30"}}, std::nullopt, ""},
      {{{"12", "10", "1500", "20"}, {"77", "11", "150", "30"}}, 1,
       "Zaměstnanec s os. číslem 77 ve mzdách nenalezen, řádek nelze uložit."},
      {{{"", "10", "1500", "20"}}, 0, "Nezadané os. číslo"},
      {{{"0", "10", "1500", "20"}}, 0, "Nezadané os. číslo"},
  };
  for (const Case& c : cases) {
    const auto refusal = CheckRePostedRowsBeforeSave(c.rows, s.lookup);
    // Stops the test when just one side has a refusal, because the lines below read both values.
    ASSERT_EQ(refusal.has_value(), c.refused_row.has_value()) << c.message;
    if (!refusal) continue;
    EXPECT_EQ(refusal->row, *c.refused_row);
    EXPECT_EQ(refusal->message, c.message);
  }
  // What is saved carries each row's employee ID.
  const std::vector<RePostedItem> items =
      RePostedRowsToItems({{"12", "10", "1500", "20"}, {" 13", "11", "-150", "30"}}, s.lookup);
  ASSERT_EQ(items.size(), 2u);
  // The typed 12 became employee ID 501 through the lookup.
  EXPECT_EQ(items[0].employee_id, 501);
  EXPECT_EQ(items[1].employee_id, 502);
  EXPECT_EQ(items[1].amount, -150);
  EXPECT_EQ(items[1].new_centre, 30);
  EXPECT_EQ(items[1].wage_item, 11);
}

TEST(AccountingRePostedItems, AnImportKeepsOnlyRowsOfKnownEmployees) {
  const RePostedStaff s;
  // Knows wage item 10 alone; an empty result stands for a wage item without an abbreviation.
  const auto abbreviation = [](int item) -> std::optional<std::string> {
    if (item == 10) return std::string("Mzda");
    return std::nullopt;
  };
  // Row 0 holds the column keys and stays in the grid. Of the five data rows, 2, 3 and 4 are to be
  // dropped, for an empty, an unreadable and an unknown number.
  std::vector<std::vector<std::string>> grid = {
      {"Hms00", "Jmeno", "ZkrMP", "Hms04", "Hms10"},
      {"12", "", "", "10", "1500"},
      {"", "Bez čísla", "", "10", "100"},
      {"abc", "", "", "10", "100"},
      {"77", "", "", "10", "100"},
      {" 13 ", "", "", "", "200"},
  };
  std::vector<RePostedImportLine> lines;
  // Dropped rows do not make the import fail; they are told through the lines, and the result
  // stays true.
  ASSERT_TRUE(CheckImportedRePostedRows(grid, s.lookup, abbreviation, lines));
  ASSERT_EQ(grid.size(), 3u);
  // The name and the abbreviation were empty in the grid and are filled in from the two lookups;
  // the other cells stay as they came, blanks included.
  EXPECT_EQ(grid[1], (std::vector<std::string>{"12", "Novák Jan", "Mzda", "10", "1500"}));
  // No wage item, no abbreviation.
  EXPECT_EQ(grid[2], (std::vector<std::string>{" 13 ", "Dvořák Petr", "", "", "200"}));
  std::vector<std::string> errors;
  for (const RePostedImportLine& l : lines)
    if (l.error) errors.push_back(l.text);
  // The messages run from the last row to the first. Removing rows from the bottom up keeps the
  // numbers of those above, so "řádku 3" and "řádku 2" still mean the rows as imported.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Odstraněna data pro zaměstnance: 77- zaměstnanec ve mzdách nenalezen",
                        "Odstraněna data řádku 3: os. číslo \"abc\" není platné číslo zaměstnance",
                        "Odstraněna data řádku 2: os. číslo \"\" není platné číslo zaměstnance",
                    }));
  EXPECT_EQ(lines.front().text, "Doplňují se navazující údaje");

  // The columns ZkrMP and Hms10 are missing, so the import is refused as a whole and the grid
  // keeps both rows.
  std::vector<std::vector<std::string>> wrong = {{"Hms00", "Jmeno", "Hms04"}, {"12", "", "10"}};
  // Emptied so that the two lines counted below come from the second call.
  lines.clear();
  EXPECT_FALSE(CheckImportedRePostedRows(wrong, s.lookup, abbreviation, lines));
  EXPECT_EQ(wrong.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "Chybný soubor mzdových položek, import nebude proveden");
  EXPECT_TRUE(lines[1].error);
}

}  // namespace

// The own items' file as the screen holds it while it is open, against other
// programs: they may read it but neither open it for a change nor save over
// it, even across the screen's saves; once the screen closes they may.
struct AccountingRePostedItemsFile : ::testing::Test {
  // Builds items that repeat from the count and amount alone, so a child process and its parent
  // can each make the same list. The employee IDs run from 81 to 87 and are never 0, so the reader
  // skips none and the count survives a round trip. The amount tells one save from another.
  static std::vector<RePostedItem> Items(int count, std::int32_t amount) {
    std::vector<RePostedItem> items;
    for (int i = 0; i < count; ++i) items.push_back({81 + i % 7, 20 + i % 5, static_cast<std::uint8_t>(10 + i % 80), amount});
    return items;
  }
  // Compares the sizes first, since the loop indexes both lists by the length of the first.
  static bool Same(const std::vector<RePostedItem>& a, const std::vector<RePostedItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].employee_id != b[i].employee_id || a[i].new_centre != b[i].new_centre ||
          a[i].wage_item != b[i].wage_item || a[i].amount != b[i].amount)
        return false;
    return true;
  }
  // In another program: whether the file can be opened for a change.
  bool OtherProgramOpens() const {
    // RunInChild gives 0 when the function returned true. The other object lives and ends in the
    // child, so a successful opening leaves no hold behind; an AccountingIoError is the expected
    // refusal.
    return testsupport::RunInChild([this] {
             try {
               RePostedItemsFile other(path);
               return true;
             } catch (const AccountingIoError&) {
               return false;
             }
           }) == 0;
  }
  // Must stand before path, whose initial value is made from it.
  samples::TempDir dir;
  std::string path = dir.path() + std::string(kRePostedItemsFile);
};

TEST_F(AccountingRePostedItemsFile, AnOpenScreenKeepsOtherProgramsFromChangingTheFile) {
  {
    // The hold lasts to the end of this block, so everything that needs the file held is checked
    // inside it.
    RePostedItemsFile screen(path);
    EXPECT_TRUE(std::filesystem::exists(path)) << "opening makes the empty file";
    EXPECT_TRUE(screen.Read().empty());
    EXPECT_FALSE(OtherProgramOpens());
    screen.Write(Items(3, 500));
    EXPECT_FALSE(OtherProgramOpens()) << "the new file is held as the old one was";
    // The accounting run of another program reads what was saved.
    EXPECT_EQ(testsupport::RunInChild([this] { return Same(ReadRePostedItems(path), Items(3, 500)); }), 0);
    // The hold also works within one process. Reaching ADD_FAILURE means the constructor did not
    // throw, and the message must tell the user that the file is blocked.
    try {
      RePostedItemsFile second(path);
      ADD_FAILURE() << "a second screen of this program opened the held file";
    } catch (const AccountingIoError& e) {
      EXPECT_NE(std::string(e.what()).find("blokován"), std::string::npos) << e.what();
    }
  }
  // Closed: the other program saves its items, which this one reads.
  EXPECT_EQ(testsupport::RunInChild([this] {
              RePostedItemsFile other(path);
              if (!Same(other.Read(), Items(3, 500))) return false;
              other.Write(Items(2, -150));
              return true;
            }),
            0);
  RePostedItemsFile again(path);
  EXPECT_TRUE(Same(again.Read(), Items(2, -150)));
}

// Two programs opening the screen and saving at the same instant: one of
// them is refused, so the file is the whole save of the other, never a mix
// and never a save lost without a word.
TEST_F(AccountingRePostedItemsFile, TwoProgramsSavingAtOnceLeaveOneWholeSave) {
  // The saves differ in length and in amount, so a file mixed from both equals neither of them.
  const std::vector<std::vector<RePostedItem>> saves = {Items(400, 111), Items(300, 222)};
  int both_saved = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    // Every round starts from five known items, which must still be there if neither child gets to
    // save.
    RePostedItemsFile(path).Write(Items(5, 1));
    // The pipe is a starting gate. Nothing is written to it: both children wait in read until the
    // last copy of the writing end is closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    // Output still in the buffers would be copied into each child by fork.
    std::fflush(nullptr);
    pid_t children[2];
    for (std::size_t k = 0; k < 2; ++k) {
      children[k] = fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) {
        // Without this the child would keep a writing end open itself and its read would not
        // return.
        close(gate[1]);
        char c;
        (void)read(gate[0], &c, 1);
        try {
          // The second child to get here is refused and leaves with 2. The pause before the save
          // keeps the file held for 20 ms, so that the other one arrives during the hold and not
          // after it, when it could rightly save too.
          RePostedItemsFile screen(path);
          // The screen stays open a moment, as a user types.
          usleep(20000);
          screen.Write(saves[k]);
          // _exit skips the destructors, so a child does not remove the temporary directory that
          // the parent still uses.
          _exit(0);
        } catch (const AccountingIoError&) {
          _exit(2);
        }
      }
    }
    close(gate[0]);
    // Opens the gate for both children.
    close(gate[1]);
    int saved = 0;
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      // A child ended by a signal fails the test here and is not mistaken for a refused one.
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 0) ++saved;
    }
    const std::vector<RePostedItem> left = ReadRePostedItems(path);
    EXPECT_LE(saved, 1) << "both programs saved over each other";
    if (saved == 2) ++both_saved;
    // One save must be there whole, whichever child won; with none, the five items from the start
    // of the round.
    if (saved == 1) {
      EXPECT_TRUE(Same(left, saves[0]) || Same(left, saves[1])) << left.size() << " items";
    } else if (saved == 0) {
      EXPECT_TRUE(Same(left, Items(5, 1)));
    }
  }
  EXPECT_EQ(both_saved, 0);
}

TEST_F(AccountingRePostedItemsFile, ASaveKilledAnywhereLeavesTheOldItemsOrTheNewOnes) {
  // 60000 items of 42 bytes make about 2.5 MB, so that the save takes long enough to be hit in the
  // middle. The old list has another length and amount, so the two cannot be confused.
  const std::vector<RePostedItem> old_items = Items(2000, 10), new_items = Items(60000, 20);
  const auto save = [this, &new_items] {
    RePostedItemsFile screen(path);
    screen.Write(new_items);
    return true;
  };
  RePostedItemsFile(path).Write(old_items);
  // One undisturbed save is timed, with the start of the child included, to know over which span
  // the kills must be spread.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(save), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(Same(ReadRePostedItems(path), new_items));
  std::mt19937 random(65u);
  // The range goes a tenth beyond the measured time, so some kills may come after the save: for
  // 50000 microseconds the delays run from 0 to 55000.
  std::uniform_int_distribution<long> at(0, span + span / 10);
  int killed = 0, neither = 0;
  for (int round = 0; round < 30; ++round) {
    RePostedItemsFile(path).Write(old_items);
    // The child is killed after the given delay, and -SIGKILL shows that it was. One that finished
    // earlier is not counted, but its file is checked all the same.
    if (testsupport::RunInChild(save, at(random)) == -SIGKILL) ++killed;
    const std::vector<RePostedItem> left = ReadRePostedItems(path);
    if (!Same(left, old_items) && !Same(left, new_items)) ++neither;
    // A killed screen holds nothing: the next one opens the file.
    EXPECT_NO_THROW(RePostedItemsFile next(path));
  }
  std::printf("re-posted items save: %d of 30 killed, %d neither old nor new\n", killed, neither);
  // With no child killed, the rounds would have shown nothing about broken saves.
  EXPECT_GT(killed, 0);
  EXPECT_EQ(neither, 0);
}
