/*
 * Checks the edit lock first by itself and then under two concurrent users who save tickets. The
 * first test walks several lock objects through one sequence in which each step relies on the
 * locks still held from the steps before. The second builds an employee list and its index, lets
 * two workers add tickets under the lock, and reads everything back to compare it with what was
 * added.
 */
#include <gtest/gtest.h>

#include <set>

#include "testsupport/fixtures/concurrent_rounds.h"
#include "worktickets/files/edit_lock.h"
#include "worktickets/files/employees.h"
#include "records/layouts/hmzidx.h"
#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace edit_lock_tests {

using testing::kLabel;
using testing::WtFolder;

TEST(WtEditLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  WtFolder f;
  const std::string tariff = f.Path("HMZ_SAZ.DTA");
  TWtFileLock first, second, other_key;
  ASSERT_TRUE(first.TryLock(tariff, kWholeFileEditKey));
  EXPECT_FALSE(second.TryLock(tariff, kWholeFileEditKey));
  EXPECT_FALSE(second.Held());
  // Keys of one file are independent: employee 11 can be locked while the whole-file key is held.
  // This lock stays held for the refusal tested further down.
  EXPECT_TRUE(other_key.TryLock(tariff, EmployeeEditKey(11)));
  EXPECT_FALSE(second.Lock(tariff, kWholeFileEditKey, 20));
  first.Unlock();
  EXPECT_TRUE(second.TryLock(tariff, kWholeFileEditKey));
  // Several keys are had all together or not at all.
  TWtFileLock several, probe;
  std::int64_t refused = -1;
  // Employee 11 is still held by other_key, so the call fails on the middle key and names it. The
  // probe then gets employee 10, which shows that the key before the refused one was not kept.
  EXPECT_FALSE(several.TryLockAll(tariff, {EmployeeEditKey(10), EmployeeEditKey(11), EmployeeEditKey(12)}, &refused));
  EXPECT_EQ(refused, EmployeeEditKey(11));
  EXPECT_FALSE(several.Held());
  EXPECT_TRUE(probe.TryLock(tariff, EmployeeEditKey(10)));
  probe.Unlock();
  other_key.Unlock();
  ASSERT_TRUE(several.TryLockAll(tariff, {EmployeeEditKey(10), EmployeeEditKey(11)}));
  EXPECT_FALSE(probe.TryLock(tariff, EmployeeEditKey(10)));
  EXPECT_FALSE(probe.TryLock(tariff, EmployeeEditKey(11)));
  several.Unlock();
  EXPECT_TRUE(probe.TryLock(tariff, EmployeeEditKey(11)));
  // The data file itself is not touched; the lock lives beside it.
  EXPECT_FALSE(FileExists(tariff));
  EXPECT_TRUE(FileExists(LockFileOf(tariff)));
}

// An employee row for the list; index_position must be the slot in the index file that holds the
// same personal number.
Type_DazudNdx_obj Listed(std::int32_t personal_number, std::uint16_t index_position) {
  Type_DazudNdx_obj e;
  e.PersonalNumber = personal_number;
  e.Name = "Zaměstnanec";
  e.IndexPosition = index_position;
  e.EmployeeId = 1000 + personal_number;
  e.Mark = kEmployeeRecordMark;
  return e;
}

// Two users at once, each round adding one ticket to employee 11 (whom they
// take turns at, through his edit lock) and one to an employee of his own
// (22 and 33), each save appending records to the one ticket file: every
// ticket of every round must be in the files afterwards.
TEST(WtEditLock, TwoUsersSavingTicketsLoseNoneOfEachOthersWork) {
  WtFolder f;
  // Four slots, of which slot 0 stays zero and slots 1 to 3 get 11, 22 and 33, matching the
  // positions given to Listed below.
  Bytes index(kIndexRecordLength * 4, 0);
  for (const std::int32_t n : {1, 2, 3}) {
    platform::ByteView(std::span<std::uint8_t>(index).subspan(n * kIndexRecordLength, kIndexRecordLength))
        .set(hmzidx::PERSONAL_NUMBER, 11 * n);
  }
  f.Write(kTimeIndexFileName, index);
  TExtObjectListDazudNda list;
  list.LoadIndexFile(f.Path(kEmployeeListFileName));
  list.Records() = {Listed(11, 1), Listed(22, 2), Listed(33, 3)};
  ASSERT_TRUE(list.SaveAll());
  const std::string tickets = f.Path(kTimeTicketFileName);
  constexpr int kRounds = 25;

  const auto add = [&](std::int32_t personal_number, std::int16_t hours) {
    TWtFileLock edit;
    // The lock is taken before anything is read and edit lives to the end of the call, so reading,
    // appending and saving form one step for this employee. Reading earlier could save a list that
    // lacks the other user's ticket. A refused lock returns false, while real errors throw.
    if (!edit.TryLock(tickets, EmployeeEditKey(personal_number))) return false;
    TExtObjectListDazudNda employees;
    employees.LoadIndexFile(f.Path(kEmployeeListFileName));
    TExtObjectListDazudIdx idx(f.Path(kTimeIndexFileName), 'c');
    if (idx.LoadFromEmployeeList(&employees) != 0) throw std::runtime_error("index");
    std::vector<Type_HCUM_obj> rows = LoadEmployeeTickets(tickets, kLabel, 'C', idx, personal_number);
    Type_HCUM_obj t;
    t.SetPersonalNumber(personal_number);
    t.SetHours(hours);
    rows.push_back(t);
    if (!SaveEmployeeTicketsShared(tickets, kLabel, 'C', employees, idx, personal_number, rows, 0))
      throw std::runtime_error("save");
    return true;
  };
  const int failed = testsupport::RunConcurrentIncrements(2, kRounds, [&](int user) {
    // The state sits behind shared pointers because the worker captures by value, and its copies
    // must see the same round.
    auto round = std::make_shared<int>(0);
    auto own_done = std::make_shared<bool>(false);
    return testsupport::ConcurrentWorker{[] {}, [=] {
                                           // Every round has its own hours value: user 0 writes 0
                                           // to 24, user 1 writes 100 to 124, so a ticket found
                                           // later tells whose it is.
                                           const auto hours = static_cast<std::int16_t>(user * 100 + *round);
                                           // Remembers that the own ticket is saved, so that a
                                           // call repeated after employee 11 was refused does not
                                           // add it twice.
                                           if (!*own_done) *own_done = add(user == 0 ? 22 : 33, hours);
                                           if (!*own_done || !add(11, hours)) return false;
                                           ++*round;
                                           *own_done = false;
                                           return true;
                                         }};
  });
  ASSERT_EQ(failed, 0);

  TExtObjectListDazudNda employees;
  employees.LoadIndexFile(f.Path(kEmployeeListFileName));
  TExtObjectListDazudIdx idx(f.Path(kTimeIndexFileName), 'c');
  ASSERT_EQ(idx.LoadFromEmployeeList(&employees), 0);
  const auto hours_of = [&](std::int32_t personal_number) {
    std::multiset<int> out;
    for (const auto& t : LoadEmployeeTickets(tickets, kLabel, 'C', idx, personal_number)) out.insert(t.Hours());
    return out;
  };
  // Multisets also catch a ticket saved twice. Employee 11 must end with 50 tickets, 25 from each
  // user, and the other two with 25 each.
  std::multiset<int> both, first, second;
  for (int r = 0; r < kRounds; ++r) {
    both.insert(r);
    both.insert(100 + r);
    first.insert(r);
    second.insert(100 + r);
  }
  EXPECT_EQ(hours_of(11), both);
  EXPECT_EQ(hours_of(22), first);
  EXPECT_EQ(hours_of(33), second);
}

}  // namespace edit_lock_tests
}  // namespace pel::worktickets
