// The master file under several users at once: changes of one employee by
// many programs, a save of the whole list while others change records, and
// a save stopped at any moment by kill -9.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/tests/master_test_support.h"
#include "base/files/S_Soubor.h"
#include "master/kmen/KmenRecord.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::master {
namespace {

using testing::Employee;
using testing::MasterEnv;

constexpr int kProcesses = 4;
constexpr int kRounds = 200;

std::vector<Employee> Staff(int count) {
  std::vector<Employee> out;
  for (int i = 1; i <= count; ++i)
    out.push_back({.id = i, .number = 100 + i, .surname = "Novák", .first_name = "Jan", .base_wage = 0});
  return out;
}

std::unique_ptr<TExtObjectListKmen> LoadedList(const MasterEnv& env, core::TItemFilter filter = {}) {
  auto list = std::make_unique<TExtObjectListKmen>();
  list->SourceKind = 3;
  list->SetFileName(env.master_path());
  list->KeepStatus30 = true;
  list->KeepStatus40 = true;
  if (list->Load(std::move(filter)) != core::LoadResult::Loaded) throw std::runtime_error("load");
  return list;
}

std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The base wage of every record of the master file, from its bytes.
std::vector<std::int32_t> StoredWages(const std::string& bytes) {
  std::vector<std::int32_t> out;
  std::vector<std::uint8_t> record(kmen::kSize);
  for (std::size_t at = kmen::kSize; at + kmen::kSize <= bytes.size(); at += kmen::kSize) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kmen::kSize, record.begin());
    out.push_back(FieldBytes(record).i32(kmen::MZDZAKLAD));
  }
  return out;
}

// Changes one employee under its record lock: read afresh, add one, write.
testsupport::ConcurrentWorker Incrementer(const MasterEnv& env, std::int32_t number) {
  auto list = std::make_shared<std::unique_ptr<TExtObjectListKmen>>();
  return {[list, &env] { *list = LoadedList(env); },
          [list, number] {
            TExtObjectListKmen& l = **list;
            Type_Kmen_obj* e = l.FindByPersonalNumber(number);
            if (l.LockForChange(*e, false) != TReadLockResult::Read) return false;
            e->m().set_i32(kmen::MZDZAKLAD, e->m().i32(kmen::MZDZAKLAD) + 1);
            return l.WriteChanged(*e, true);
          }};
}

class KmenManyUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.WriteMasterFile(Staff(3));
    base::SetNetworkLockingOn(true);
  }
  MasterEnv env_;
};

// A program holding several employees' records, one lock slot each, writes
// them one by one: no write may give up a lock another slot holds.
TEST_F(KmenManyUsers, WritingOneOfSeveralHeldRecordsKeepsTheOtherLocks) {
  auto list = LoadedList(env_);
  auto held = TKmenStream::CreateWithSecondFile(env_.master_path());
  held->InitLockSlots(3);
  for (std::int32_t n = 1; n <= 3; ++n) ASSERT_TRUE(held->LockRecordInSlot(static_cast<std::size_t>(n - 1), n));
  for (std::int32_t n = 3; n >= 1; --n) {
    Type_Kmen_obj* e = list->FindByPersonalNumber(100 + n);
    KmenImage img = e->Image();
    img.m().set_i32(kmen::MZDZAKLAD, 500 + n);
    ASSERT_TRUE(held->WriteRecord(img, false)) << n;
    auto other = TKmenStream::CreateWithSecondFile(env_.master_path());
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_FALSE(other->LockRecord(k)) << "record " << k << " after writing " << n;
  }
  held->UnlockAll();
  EXPECT_EQ(StoredWages(Slurp(env_.master_path())), (std::vector<std::int32_t>{501, 502, 503}));
}

TEST_F(KmenManyUsers, ChangesOfOneEmployeeByManyUsersAreAllKept) {
  const int failed = testsupport::RunConcurrentIncrements(kProcesses, kRounds, [&](int) { return Incrementer(env_, 101); });
  EXPECT_EQ(failed, 0);
  const int lost = kProcesses * kRounds - StoredWages(Slurp(env_.master_path()))[0];
  EXPECT_EQ(lost, 0) << lost << " of " << kProcesses * kRounds << " changes lost";
}

TEST_F(KmenManyUsers, ASaveOfTheListWhileOthersChangeRecordsLosesNoneOfTheirChanges) {
  // Three users change employee 101; the fourth keeps a list of employee
  // 103 only and saves it again and again.
  const int failed = testsupport::RunConcurrentIncrements(kProcesses, kRounds, [&](int worker) {
    if (worker > 0) return Incrementer(env_, 101);
    auto list = std::make_shared<std::unique_ptr<TExtObjectListKmen>>();
    auto saves = std::make_shared<int>(0);
    return testsupport::ConcurrentWorker{
        [list, this] {
          *list = LoadedList(env_, [](core::TObject* o, int) {
            return dynamic_cast<Type_Kmen_obj*>(o)->PersonalNumber() == 103;
          });
        },
        [list, saves] {
          TExtObjectListKmen& l = **list;
          l.RecordAt(0)->m().set_i32(kmen::MZDZAKLAD, *saves + 1);
          if (!l.SaveAll()) return false;
          ++*saves;
          return true;
        }};
  });
  EXPECT_EQ(failed, 0);
  const std::vector<std::int32_t> wages = StoredWages(Slurp(env_.master_path()));
  ASSERT_EQ(wages.size(), 3u);
  const int lost = (kProcesses - 1) * kRounds - wages[0];
  EXPECT_EQ(lost, 0) << lost << " of " << (kProcesses - 1) * kRounds << " changes lost";
  EXPECT_EQ(wages[1], 0);
  EXPECT_EQ(wages[2], kRounds);
}

TEST_F(KmenManyUsers, ASaveStoppedByKillLeavesTheFileOfOneSave) {
  // Enough employees that a save takes a while; the saver marks every
  // employee with the number of its save.
  constexpr int kEmployees = 40;
  constexpr int kKills = 120;
  base::SetNetworkLockingOn(false);
  env_.WriteMasterFile(Staff(kEmployees));
  base::SetNetworkLockingOn(true);
  const std::size_t size = std::filesystem::file_size(env_.master_path());
  std::mt19937 random(20261217);
  int mixed = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        auto list = LoadedList(env_);
        const std::int32_t first = list->RecordAt(0)->m().i32(kmen::MZDZAKLAD);
        for (std::int32_t save = first + 1;; ++save) {
          for (int i = 0; i < list->Count(); ++i) list->RecordAt(i)->m().set_i32(kmen::MZDZAKLAD, save);
          if (!list->SaveAll()) ::_exit(3);
          // The kill comes after the first whole save, in the middle of
          // one of the following ones or between two of them.
          if (save == first + 1) (void)!::write(ready[1], "r", 1);
        }
      } catch (...) {
      }
      ::_exit(4);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<int>(0, 10'000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;
    const std::string bytes = Slurp(env_.master_path());
    const std::vector<std::int32_t> wages = StoredWages(bytes);
    const std::set<std::int32_t> saves(wages.begin(), wages.end());
    if (bytes.size() != size || wages.size() != kEmployees || saves.size() != 1) ++mixed;
  }
  EXPECT_EQ(mixed, 0) << mixed << " of " << kKills << " kills left a file mixing two saves";
  // The list still loads whole and saves.
  auto list = LoadedList(env_);
  EXPECT_FALSE(list->DataDamaged);
  EXPECT_EQ(list->Count(), kEmployees);
  EXPECT_TRUE(list->SaveAll());
  // Nothing of the stopped saves is left in the folder.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(env_.dir().path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"MZ_KMEN.DTA", "MZ_KMEN2.DTA", "MZ_KMEN.LCK"}));
}

}  // namespace
}  // namespace pel::master
