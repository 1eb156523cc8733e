// The change of a personal number from two programs at once, each in a
// process of its own over the shared master file and its locks (a
// multi-user installation). Each program loaded its list before the other
// wrote, so the file, not the list, must decide: the number change takes
// the record afresh and writes only the number and the previous one, so an
// item another program wrote meanwhile stays; two changes of one employee
// leave the last number with the one it replaced as the previous; two
// employees never end with one number.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "payrolldata/masterrules/master_file_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

namespace kmen = master::kmen;

// What one program does to the employee at `index` of its list.
struct Step {
  enum Kind { Number, Surname } kind;
  int index;
  std::int32_t number = 0;      // Number: the new personal number
  const char* surname = "";     // Surname: the item another screen writes
};

struct PersonalNumberTwoProcessesCase {
  const char* what;
  Step first, second;
};

struct PersonalNumberTwoPrograms : ::testing::Test {
  void SetUp() override { base::SetNetworkLockingOn(false); }
  void TearDown() override { base::SetNetworkLockingOn(false); }

  std::unique_ptr<master::TExtObjectListKmen> Load() {
    return rules_test::LoadMasterFile(fixture.data_dir() + "MZ_KMEN.DTA");
  }

  // The program of one user: loads its list, says so, waits for the word
  // and a delay, then does its step. Exit 0 done, 1 refused.
  [[noreturn]] void RunProgram(const Step& step, useconds_t delay, int ready_fd, int go_fd) {
    int code = 9;
    try {
      auto h = std::make_unique<platform::RecordingDialogHost>();
      for (int i = 0; i < 4; ++i) h->queue_answer(platform::Answer::Yes);
      platform::ScopedDialogHost host(std::move(h));
      base::SetNetworkLockingOn(true);
      auto list = Load();
      master::Type_Kmen_obj* e = list->RecordAt(step.index);
      char c = 0;
      if (e == nullptr || ::write(ready_fd, "r", 1) != 1 || ::read(go_fd, &c, 1) != 1) ::_exit(8);
      ::usleep(delay);
      if (step.kind == Step::Number) {
        core::TRecHlasErr rec = rules_test::ProtocolRecord();
        code = ChangePersonalNumber(*list, *e, e->PersonalNumber(), "1a", step.number, rec) ? 0 : 1;
      } else {
        master::Type_Kmen_obj fresh;
        fresh.SetRecord(e->Image(), false);
        code = 1;
        if (list->LockForChange(fresh, false) == base::TReadLockResult::Read) {
          fresh.m().set_text(kmen::PRIJMENI, step.surname);
          code = list->WriteChanged(fresh, true) ? 0 : 7;
        }
      }
    } catch (...) {
      code = 9;
    }
    ::_exit(code);
  }

  // Both programs started together, the second after `delay`; their exit
  // codes.
  std::pair<int, int> RunBoth(const PersonalNumberTwoProcessesCase& c, useconds_t delay) {
    int ready[2], go[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(go), 0);
    std::vector<pid_t> pids;
    for (int k = 0; k < 2; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        RunProgram(k == 0 ? c.first : c.second, k == 0 ? 0 : delay, ready[1], go[0]);
      }
      pids.push_back(pid);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char r[2];
    EXPECT_EQ(::read(ready[0], r, 1) + ::read(ready[0], r + 1, 1), 2);
    EXPECT_EQ(::write(go[1], "gg", 2), 2);
    int codes[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
      int status = 0;
      (void)::waitpid(pids[static_cast<std::size_t>(k)], &status, 0);
      codes[k] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(ready[0]);
    ::close(go[1]);
    return {codes[0], codes[1]};
  }

  samples::RunFixture fixture{};
  rules_test::PeriodGuard period{2026, 2};
};

}  // namespace

TEST_F(PersonalNumberTwoPrograms, TheFileDecidesNotTheListEachProgramLoaded) {
  const PersonalNumberTwoProcessesCase cases[] = {
      {"the number and another item of one employee", {Step::Number, 0, 7001}, {Step::Surname, 0, 0, "Nováčková"}},
      {"another item and the number of one employee", {Step::Surname, 0, 0, "Nováčková"}, {Step::Number, 0, 7001}},
      {"two numbers for one employee", {Step::Number, 0, 7001}, {Step::Number, 0, 7002}},
      {"one number for two employees", {Step::Number, 0, 7001}, {Step::Number, 1, 7001}},
  };
  // From together to the second starting well after the first is done.
  const useconds_t delays[] = {0, 0, 0, 500, 2000, 10000, 50000, 200000};
  for (const PersonalNumberTwoProcessesCase& c : cases) {
    for (const useconds_t delay : delays) {
      SCOPED_TRACE(std::string(c.what) + ", the second after " + std::to_string(delay) + " us");
      fixture.write_period_files(samples::RunFixture::three_employees(fixture.options()));
      std::vector<std::int32_t> numbers;
      std::vector<std::string> names;
      {
        auto before = Load();
        for (int i = 0; i < before->Count(); ++i) {
          numbers.push_back(before->RecordAt(i)->PersonalNumber());
          names.push_back(before->RecordAt(i)->m().text(kmen::PRIJMENI));
        }
      }
      const auto [first, second] = RunBoth(c, delay);
      ASSERT_TRUE(first == 0 || first == 1) << first;
      ASSERT_TRUE(second == 0 || second == 1) << second;

      auto after = Load();
      ASSERT_EQ(after->Count(), static_cast<int>(numbers.size()));
      std::set<std::int32_t> seen;
      for (int i = 0; i < after->Count(); ++i) {
        EXPECT_TRUE(seen.insert(after->RecordAt(i)->PersonalNumber()).second)
            << "two employees with the number " << after->RecordAt(i)->PersonalNumber();
      }
      // What each employee must hold: the steps that were done, in the
      // order the file took them.
      const Step* done[2] = {first == 0 ? &c.first : nullptr, second == 0 ? &c.second : nullptr};
      for (int i = 0; i < after->Count(); ++i) {
        const master::Type_Kmen_obj& e = *after->RecordAt(i);
        std::vector<std::int32_t> taken;  // numbers given to this employee
        bool surname = false;
        for (const Step* s : done) {
          if (s == nullptr || s->index != i) continue;
          if (s->kind == Step::Number) taken.push_back(s->number);
          if (s->kind == Step::Surname) surname = true;
        }
        EXPECT_EQ(e.m().text(kmen::PRIJMENI), surname ? std::string("Nováčková") : names[static_cast<std::size_t>(i)])
            << "employee " << i;
        if (taken.empty()) {
          EXPECT_EQ(e.PersonalNumber(), numbers[static_cast<std::size_t>(i)]) << "employee " << i;
          continue;
        }
        // The last number given stands; the previous one is the number
        // the file held before it.
        const std::int32_t now = e.PersonalNumber();
        ASSERT_NE(std::find(taken.begin(), taken.end(), now), taken.end()) << "employee " << i << ": " << now;
        std::int32_t before_it = numbers[static_cast<std::size_t>(i)];
        if (taken.size() == 2) before_it = taken[0] == now ? taken[1] : taken[0];
        EXPECT_EQ(e.m().i32(kmen::PUVOSCIS), before_it) << "employee " << i;
      }
      if (c.first.index != c.second.index) {
        EXPECT_FALSE(first == 0 && second == 0) << "both employees were given " << c.first.number;
      }
    }
  }
}
