// Saving a bulk change of one master item over a company's master file with
// a second user holding a record: the others are saved and logged, the held,
// unknown and unchanged rows are not; clerks saving the same items at once
// never write over a change another saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editors/bulk/engine/BulkItemColumns.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/text/S_NUM.h"
#include "base/files/S_Soubor.h"
#include "records/logs/master_change_log.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::editors::bulk {
namespace {

using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
namespace kmen = pel::master::kmen;

class BulkItemSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<Person> people;
    for (int i = 1; i <= 4; ++i) people.push_back({.id = 100 + i, .number = i, .surname = "Novák", .unit = 1});
    co_.WriteMasterFile(people, 104);
    base::SetNetworkLockingOn(true);
  }
  void TearDown() override { base::SetNetworkLockingOn(false); }
  std::uintmax_t LogSize() const {
    std::error_code ec;
    const auto n = std::filesystem::file_size(co_.dir() + "MZ_ZMKMA.DTA", ec);
    return ec ? 0 : n;
  }
  std::int32_t Unit(int fpos) const { return co_.ReadBack(fpos).m().i32(kmen::UTVAR); }
  std::int32_t UnitOfMonth(int fpos, int month) const { return co_.ReadBack(fpos).m().i32(kmen::UTVARMES, month); }

  EditorCompany co_;
};

TEST_F(BulkItemSave, HeldAndUnknownRowsAreReportedAndSkippedTheOthersSavedAndLogged) {
  auto other = co_.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(102), false), base::TReadLockResult::Read);
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> rows{
      {"101", "1", " 5 "}, {"102", "1", "5"}, {"103", "1", "1 "}, {"999", "1", "5"}, {"50", "1", "5"}, {"104", "1", "6"}};
  EXPECT_FALSE(SaveBulkMasterItem(*list, "1b", rows, {.multi_user = true, .processing_month = 5}));
  EXPECT_EQ(Unit(1), 5);
  EXPECT_EQ(UnitOfMonth(1, 5), 5);
  EXPECT_EQ(Unit(2), 1);
  EXPECT_EQ(Unit(3), 1);
  EXPECT_EQ(Unit(4), 6);
  EXPECT_TRUE(rows[0].saved && rows[5].saved);
  EXPECT_FALSE(rows[1].saved || rows[2].saved || rows[3].saved || rows[4].saved);
  EXPECT_EQ(rows[0].old_value, "5");
  EXPECT_TRUE(co_.host().saw("právě někdo edituje, zkuste uložit později"));
  // The message names who else is logged in.
  EXPECT_TRUE(co_.host().saw("Přihlášení uživatelé (kromě Vás):\rKromě Vás - žádný přihlášený uživatel"));
  EXPECT_TRUE(co_.host().saw("Idzam :999 není v seznamu zaměstnanců"));
  EXPECT_TRUE(co_.host().saw("Interní chyba - chybné idzam50"));
  // Two changes, one 101-byte entry each; a second save of the same rows changes nothing.
  const auto logged = LogSize();
  EXPECT_GE(logged, 2u * 101u);
  rows.erase(rows.begin() + 1, rows.begin() + 5);
  EXPECT_TRUE(SaveBulkMasterItem(*list, "1b", rows, {.multi_user = true, .processing_month = 5}));
  EXPECT_EQ(LogSize(), logged);
  // The locks of the save are all gone: the other user may take employee 101.
  EXPECT_EQ(other->LockForChange(*other->FindById(101), false), base::TReadLockResult::Read);
}

TEST_F(BulkItemSave, EachChangeAppendsOneLogRecordAndTheAnnualCloseLeavesTheMonthsAlone) {
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> first{{"101", "1", "7"}};
  ASSERT_TRUE(SaveBulkMasterItem(*list, "1b", first, {.multi_user = true, .processing_month = 13}));
  const auto before = LogSize();
  std::vector<TBulkItemRow> second{{"102", "1", "7"}};
  ASSERT_TRUE(SaveBulkMasterItem(*list, "1b", second, {.multi_user = true, .processing_month = 13}));
  EXPECT_EQ(LogSize() - before, 101u);
  EXPECT_EQ(Unit(2), 7);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(UnitOfMonth(2, m), 0) << m;
}

TEST_F(BulkItemSave, MoreThanFiveFailuresAskOnceAndNoStopsTheSave) {
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> rows;
  for (int i = 0; i < 8; ++i) rows.push_back({std::to_string(900 + i), "1", "5"});
  rows.push_back({"101", "1", "5"});
  int asked = 0;
  EXPECT_FALSE(SaveBulkMasterItem(*list, "1b", rows,
                                  {.multi_user = true, .processing_month = 5, .ask_go_on = [&] { return ++asked, true; }}));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Unit(1), 5);

  asked = 0;
  rows.back() = {"102", "1", "5"};
  EXPECT_FALSE(SaveBulkMasterItem(*list, "1b", rows,
                                  {.multi_user = true, .processing_month = 5, .ask_go_on = [&] { return ++asked, false; }}));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Unit(2), 1);
}

// Only employees of the first two categories keep a calendar of their own;
// for the others the calendar is stored as the company's, 0.
TEST_F(BulkItemSave, ACalendarIsKeptOnlyForTheFirstTwoCategories) {
  struct Setup {
    int fpos;
    std::uint8_t katzprac;
    std::uint8_t stored;
  };
  const Setup setups[] = {{1, 1, 7}, {2, 2, 7}, {3, 3, 0}, {4, 4, 0}};
  {
    base::SetNetworkLockingOn(false);
    auto prep = co_.OpenList();
    for (const Setup& s : setups) {
      auto* e = prep->FindById(100 + s.fpos);
      e->m().set_u8(kmen::KATZPRAC, s.katzprac);
      ASSERT_TRUE(prep->WriteChanged(*e, false));
    }
    base::SetNetworkLockingOn(true);
  }
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> rows;
  for (const Setup& s : setups) rows.push_back({std::to_string(100 + s.fpos), "0", "7"});
  ASSERT_TRUE(SaveBulkMasterItem(*list, "4d", rows, {.multi_user = true, .processing_month = 5}));
  for (const Setup& s : setups) EXPECT_EQ(co_.ReadBack(s.fpos).m().u8(kmen::KALENDAR), s.stored) << s.fpos;
}

TEST_F(BulkItemSave, WeeklyHoursChangeSetsTheDailyTimeOnlyOnTheCompanysCalendar) {
  struct Setup {
    int fpos;
    std::uint8_t katzprac;
    std::uint8_t kalendar;
    std::uint8_t katprodov;
    std::int16_t daily_after;
  };
  // The daily time follows the weekly hours just saved: 38 / 5.
  const Setup setups[] = {{1, 1, 0, 1, 760}, {2, 1, 3, 1, 600}, {3, 3, 0, 1, 600}, {4, 2, 0, 6, 600}};
  {
    base::SetNetworkLockingOn(false);
    auto prep = co_.OpenList();
    for (const Setup& s : setups) {
      auto* e = prep->FindById(100 + s.fpos);
      e->m().set_u8(kmen::KATZPRAC, s.katzprac);
      e->m().set_u8(kmen::KALENDAR, s.kalendar);
      e->m().set_u8(kmen::KATPRODOV, s.katprodov);
      e->m().set_i16(kmen::SKUTUVAZEK, 3753);
      e->m().set_i16(kmen::DENNIUVAZ, 600);
      ASSERT_TRUE(prep->WriteChanged(*e, false));
    }
    base::SetNetworkLockingOn(true);
  }
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> rows;
  for (const Setup& s : setups) rows.push_back({std::to_string(100 + s.fpos), ShownItemValue("5a", "3753"), "38"});
  ASSERT_TRUE(SaveBulkMasterItem(*list, "5a", rows, {.multi_user = true, .processing_month = 5}));
  for (const Setup& s : setups) EXPECT_EQ(co_.ReadBack(s.fpos).m().i16(kmen::DENNIUVAZ), s.daily_after) << s.fpos;
}

// The weekly hours 5a are kept in hundredths: the grid shows and takes
// hours with the program's separator, the record and the change log keep
// hundredths, and the limit of a row is what the two-byte field holds, in
// hours.
TEST_F(BulkItemSave, HoursKeptInHundredthsAreShownAndTakenInHours) {
  struct Case {
    char separator;
    const char* shown;   // the current value as the grid shows 4000
    const char* typed;
    std::int16_t stored;  // in the record afterwards
    const char* shown_after;
  };
  const Case cases[] = {{',', "40,00", "37,5", 3750, "37,50"}, {'.', "40.00", "37.5", 3750, "37.50"},
                        {',', "40,00", " 38 ", 3800, "38,00"}};
  const char saved_separator = core::DecimalSeparator();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    core::SetDecimalSeparator(c.separator);
    {
      base::SetNetworkLockingOn(false);
      auto prep = co_.OpenList();
      auto* e = prep->FindById(101);
      e->m().set_i16(kmen::SKUTUVAZEK, 4000);
      ASSERT_TRUE(prep->WriteChanged(*e, false));
      base::SetNetworkLockingOn(true);
    }
    auto list = co_.OpenList();
    EXPECT_EQ(ShownItemValue("5a", list->FindById(101)->ItemText("5a")), c.shown);
    EXPECT_DOUBLE_EQ(EmployeeItemLimit(*list->FindById(101), "5a", -1), 327.67);
    std::vector<TBulkItemRow> rows{{"101", c.shown, c.typed}};
    ASSERT_TRUE(SaveBulkMasterItem(*list, "5a", rows, {.multi_user = true, .processing_month = 5}));
    EXPECT_EQ(co_.ReadBack(1).m().i16(kmen::SKUTUVAZEK), c.stored);
    EXPECT_EQ(rows[0].old_value, c.shown_after);
    // Saving the shown value again changes nothing.
    const auto logged = LogSize();
    rows[0].new_value = rows[0].old_value;
    ASSERT_TRUE(SaveBulkMasterItem(*list, "5a", rows, {.multi_user = true, .processing_month = 5}));
    EXPECT_EQ(LogSize(), logged);
  }
  core::SetDecimalSeparator(saved_separator);
  // The log keeps what the master editor logs: the stored hundredths.
  records::TExtObjectListZmenKmenUd log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 3);
  EXPECT_EQ(log.RecordAt(0)->OldValue(), "4000");
  EXPECT_EQ(log.RecordAt(0)->NewValue(), "3750");
  EXPECT_EQ(log.RecordAt(2)->NewValue(), "3800");
  // A typed text that is no number is refused at the row, nothing written.
  auto list = co_.OpenList();
  std::vector<TBulkItemRow> bad{{"101", "38,00", "3x"}};
  EXPECT_FALSE(SaveBulkMasterItem(*list, "5a", bad, {.multi_user = true, .processing_month = 5}));
  EXPECT_EQ(co_.ReadBack(1).m().i16(kmen::SKUTUVAZEK), 3800);
  // Items kept as they are pass through unchanged.
  EXPECT_EQ(ShownItemValue("1b", "4000"), "4000");
  EXPECT_EQ(StoredItemValue("1b", "37,5"), "37,5");
}

// The master record keeps its texts in Windows-1250: a letter it lacks,
// typed into any row of the grid, refuses the whole save before anything
// is written, told with the item, the employee and the letter; the Czech
// letters it has are kept as typed.
TEST_F(BulkItemSave, ALetterWindows1250LacksRefusesTheSaveBeforeAnyRowIsWritten) {
  struct Case {
    const char* what;
    // Saves 101's "Dvořáková" (61a) with 102's `second` in `key`.
    std::function<bool(pel::master::TExtObjectListKmen&, const std::string& second)> save;
    const char* key;     // of the second row's value
    const char* item;    // how the message names it
    const char* bad;     // a value with a letter Windows-1250 lacks
    const char* letter;  // that letter
    const char* good;
  };
  const Case cases[] = {
      {"one item",
       [](pel::master::TExtObjectListKmen& list, const std::string& second) {
         std::vector<TBulkItemRow> rows{{"101", "Novák", "Dvořáková"}, {"102", "Novák", second}};
         return SaveBulkMasterItem(list, "61a", rows, {.multi_user = true, .processing_month = 5});
       },
       "61a", "61a - Rodné příjmení", "Larsø", "ø", "Larsen"},
      {"several items",
       [](pel::master::TExtObjectListKmen& list, const std::string& second) {
         std::vector<TBulkItemsRow> rows{{"101", {"Novák", ""}, {"Dvořáková", "Plzeň"}},
                                         {"102", {"Novák", ""}, {"Novák", second}}};
         return SaveBulkMasterItems(list, {"61a", "61b"}, rows, {.multi_user = true, .processing_month = 5});
       },
       "61b", "61b - MISTONAR", "Дніпро", "Д", "Kyjev"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    co_.WriteMasterFile({{.id = 101, .number = 1, .surname = "Novák"}, {.id = 102, .number = 2, .surname = "Novák"}},
                        102);
    std::filesystem::remove(co_.dir() + "MZ_ZMKMA.DTA");
    co_.host().clear();
    std::map<std::pair<int, std::string>, std::string> before;
    for (int id : {101, 102})
      for (const char* key : {"61a", c.key}) before[{id, key}] = co_.OpenList()->FindById(id)->ItemText(key);
    EXPECT_FALSE(c.save(*co_.OpenList(), c.bad));
    EXPECT_TRUE(co_.host().saw(std::string(c.item) + ": nelze uložit znak „" + c.letter +
                               "“ (kódování Windows-1250 ho nemá)"))
        << ::testing::PrintToString(co_.Messages());
    EXPECT_TRUE(co_.host().saw(std::string("Nelze uložit údaj - ") + c.key + " pro zaměstnance IdZam : 102"));
    for (int id : {101, 102})
      for (const char* key : {"61a", c.key})
        EXPECT_EQ(co_.OpenList()->FindById(id)->ItemText(key), before.at({id, key})) << id << key;
    EXPECT_EQ(LogSize(), 0u);

    EXPECT_TRUE(c.save(*co_.OpenList(), c.good));
    EXPECT_EQ(co_.OpenList()->FindById(101)->ItemText("61a"), "Dvořáková");
    EXPECT_EQ(co_.OpenList()->FindById(102)->ItemText(c.key), c.good);
  }
}

// Employees 101-103 in work since 2020, four months worked this year on a
// 40-hour week, no entitlement yet; 103 is in work state 30.
void PrepareHolidayRecords(const EditorCompany& co) {
  base::SetNetworkLockingOn(false);
  auto prep = co.OpenList();
  for (int id = 101; id <= 103; ++id) {
    auto m = prep->FindById(id)->m();
    m.set_u8(kmen::KATZPRAC, 1);
    m.set_u8(kmen::NASTUPD, 1);
    m.set_u8(kmen::NASTUPM, 1);
    m.set_u16(kmen::NASTUPR, 2020);
    m.set_i32(kmen::DOVHODODPRAC, 17 * 4000);
    m.set_i16(kmen::SKUTUVAZEK, 4000);
    m.set_i16(kmen::DENNIUVAZ, 800);
    if (id == 103) m.set_u8(kmen::PRACSTAV, 30);
    ASSERT_TRUE(prep->WriteChanged(*prep->FindById(id), false));
  }
  base::SetNetworkLockingOn(true);
}

TEST_F(BulkItemSave, AHolidayItemComputesTheEntitlementAgainOutsideWorkState30) {
  PrepareHolidayRecords(co_);
  auto list = co_.OpenList();
  std::vector<int> told;
  TBulkItemSaveContext ctx{.multi_user = true, .processing_month = 5};
  ctx.holiday = payrolldata::THolidayCompany{.year = 2026, .month = 5};
  ctx.progress = [&](int row) { told.push_back(row); };
  // "1b" leaves the entitlement alone; "1c" computes it.
  std::vector<TBulkItemRow> units{{"101", "1", "4"}};
  ASSERT_TRUE(SaveBulkMasterItem(*list, "1b", units, ctx));
  EXPECT_EQ(co_.ReadBack(1).m().i32(kmen::DOVNAROKHOD), 0);
  told.clear();
  std::vector<TBulkItemRow> rows{{"101", "1", "2"}, {"102", "1", "1"}, {"103", "1", "2"}};
  ASSERT_TRUE(SaveBulkMasterItem(*list, "1c", rows, ctx)) << ::testing::PrintToString(co_.Messages());
  EXPECT_EQ(told, (std::vector<int>{0, 1, 2}));  // each row, the unchanged one too
  EXPECT_EQ(co_.ReadBack(1).m().u8(kmen::KATZPRAC), 2);
  EXPECT_GT(co_.ReadBack(1).m().i32(kmen::DOVNAROKHOD), 0);
  EXPECT_EQ(co_.ReadBack(2).m().i32(kmen::DOVNAROKHOD), 0);
  EXPECT_EQ(co_.ReadBack(3).m().u8(kmen::KATZPRAC), 2);
  EXPECT_EQ(co_.ReadBack(3).m().i32(kmen::DOVNAROKHOD), 0);
}

TEST_F(BulkItemSave, AFailedHolidayComputationLeavesTheRowUnwrittenAndTheListAsItWas) {
  PrepareHolidayRecords(co_);
  auto list = co_.OpenList();
  TBulkItemSaveContext ctx{.multi_user = true, .processing_month = 5};
  ctx.holiday = payrolldata::THolidayCompany{};  // no processing month: the computation fails
  std::vector<TBulkItemRow> rows{{"101", "1", "2"}};
  EXPECT_FALSE(SaveBulkMasterItem(*list, "1c", rows, ctx));
  EXPECT_FALSE(rows[0].saved);
  EXPECT_TRUE(co_.host().saw("Chyba při stanovení nároku na dovolenou"));
  EXPECT_EQ(co_.ReadBack(1).m().u8(kmen::KATZPRAC), 1);
  EXPECT_EQ(list->FindById(101)->m().u8(kmen::KATZPRAC), 1);
  EXPECT_EQ(LogSize(), 0u);
  // Its lock is gone with it.
  auto other = co_.OpenList();
  EXPECT_EQ(other->LockForChange(*other->FindById(101), false), base::TReadLockResult::Read);
}

TEST_F(BulkItemSave, HolidayItemsAndTheLimitOfRatesThatFollowTheRecord) {
  for (const char* key : {"1c", "5a", "98a01", "98a12", "95601", "95612", "51g"}) EXPECT_TRUE(IsHolidayItem(key)) << key;
  for (const char* key : {"1b", "98a13", "98a00", "9561", "956123", "51k"}) EXPECT_FALSE(IsHolidayItem(key)) << key;
  auto list = co_.OpenList();
  auto& whole = *list->FindById(101);
  auto& cents = *list->FindById(102);
  cents.m().set_u8(kmen::MZDSOUST, 1);
  // The base rate holds whole crowns or crowns with hellers as the
  // employee's record says; an item without that keeps the column's limit.
  EXPECT_EQ(EmployeeItemLimit(whole, "12a", -1), 999999);
  EXPECT_EQ(EmployeeItemLimit(cents, "12a", -1), 9999.99);
  EXPECT_DOUBLE_EQ(EmployeeItemLimit(whole, "1b", 40), 40);
  EXPECT_DOUBLE_EQ(EmployeeItemLimit(whole, "1b", -1), -1);
}

// Four clerks at once, each with the bulk screen over the same employees:
// every round a clerk opens the screen, sets one employee's department to a
// number of his own and saves. A save over a department another clerk
// saved since the screen opened is refused and tried again. Each saved
// change notes the department its screen showed: two saves that started
// from the same department mean one was written over the other unseen.
TEST_F(BulkItemSave, ClerksChangingTheSameItemsAtOnceNeverWriteOverASavedChange) {
  constexpr int kClerks = 4;
  constexpr int kRounds = 25;
  const auto notes = [this](int clerk) { return co_.dir() + "clerk" + std::to_string(clerk) + ".txt"; };
  const int failed = testsupport::RunConcurrentIncrements(kClerks, kRounds, [&](int clerk) {
    auto turn = std::make_shared<int>(0);
    auto out = std::make_shared<std::ofstream>(notes(clerk));
    return testsupport::ConcurrentWorker{[] {}, [this, clerk, turn, out] {
                                           const int n = (*turn)++;
                                           const std::int32_t id = 101 + (clerk + n) % 4;
                                           auto list = co_.OpenList();
                                           pel::master::Type_Kmen_obj* e = list->FindById(id);
                                           if (e == nullptr) throw std::runtime_error("no employee");
                                           const std::string shown = e->ItemText("1b");
                                           std::vector<TBulkItemRow> rows{
                                               {std::to_string(id), shown, std::to_string((clerk + 1) * 1000 + n)}};
                                           if (!SaveBulkMasterItem(*list, "1b", rows,
                                                                   {.multi_user = true, .processing_month = 5}) ||
                                               !rows[0].saved)
                                             return false;
                                           *out << id << ' ' << shown << std::endl;
                                           return true;
                                         }};
  });
  EXPECT_EQ(failed, 0);
  std::set<std::pair<std::int32_t, std::string>> starts;
  int saved = 0;
  for (int clerk = 0; clerk < kClerks; ++clerk) {
    std::ifstream in(notes(clerk));
    std::int32_t id = 0;
    std::string shown;
    while (in >> id >> shown) {
      ++saved;
      starts.insert({id, shown});
    }
  }
  EXPECT_EQ(saved, kClerks * kRounds);
  EXPECT_EQ(saved - static_cast<int>(starts.size()), 0) << "saves written over another unseen";
}

}  // namespace
}  // namespace pel::editors::bulk
