// Which employees a group computation leaves to the console: everyone the
// run must not compute gets work status 40 in the work folder's master
// file, the chosen employees keep theirs together with the concurrent
// employments of their main record.
#include "mainwindow/engine/EmployeeSelection.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"

using namespace pel;

namespace {

// The state shared by the tests is the master file on disk: change() prepares it, the selection
// under test rewrites work statuses in it, and computed() reads the result back from it.
class EmployeeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3});
    auto employees = samples::RunFixture::three_employees();
    // A copy of the first employee, so 104 differs from 101 only in ID, personal number and name
    // until the groups and links are set below.
    samples::RunEmployee fourth = employees[0];
    fourth.id = 104;
    fourth.personal_number = 14;
    fourth.name_key = "CERNA ANNA";
    employees.push_back(fourth);
    run_->write_period_files(employees);
    base::StartParams().EnsurePayrollLockFiles();
    // Groups: 101 none, 102 group 1, 103 group 2, 104 group 2; 101 holds a
    // concurrent employment as 103; 104 is a record linked to its main
    // record 102.
    change([](master::Type_Kmen_obj& e) {
      // at() throws for an ID outside the table, so an employee added to the fixture must get a
      // group here too.
      static const std::map<std::int32_t, std::int32_t> kGroups{{101, 0}, {102, 1}, {103, 2}, {104, 2}};
      e.m().set_i32(master::kmen::SKUPZAM, kGroups.at(e.EmployeeId()));
      if (e.EmployeeId() == 101) e.m().set_i32(master::kmen::SOUBEHID, 103, 1);
      // ASSERT_TRUE returns from this lambda only; a failure is reported, but SetUp and the test
      // body still go on.
      if (e.EmployeeId() == 104) {
        ASSERT_TRUE(e.SetItemByKey("Y3j", "1"));
        ASSERT_TRUE(e.SetItemByKey("Y3g", "102"));
      }
    });
  }
  // Takes things down in the reverse order of SetUp: the record definitions are loaded before the
  // run's files are written and are freed last.
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  // Applies f to the records of the master file and writes them back. It loads with the same
  // arguments as computed(), so both see the same set of records.
  static void change(const std::function<void(master::Type_Kmen_obj&)>& f) {
    params::ResetCompanyParams();
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    for (int i = 0; i < list.Count(); ++i) f(*list.RecordAt(i));
    // The selection reads the master file itself, so an edit that stayed in this local list would
    // have no effect on it.
    ASSERT_TRUE(list.SaveAll());
  }
  // The IDs the console would compute: those not at status 40.
  static std::set<std::int32_t> computed() {
    // Loads a fresh list, so the answer comes from what was saved and not from objects in memory.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    params::ResetCompanyParams();
    master::TExtObjectListKmen list;
    EXPECT_EQ(list.LoadWithStatuses(nullptr, 31, true, true, true), core::LoadResult::Loaded);
    std::set<std::int32_t> ids;
    for (int i = 0; i < list.Count(); ++i)
      if (list.RecordAt(i)->WorkStatus() != mainwindow::kLeftOutOfRun) ids.insert(list.RecordAt(i)->EmployeeId());
    return ids;
  }
  // host_ owns this object; dialogs_ is only a second view of it for reading the recorded
  // messages. It must stay declared before host_, whose initialiser uses it, and must not be
  // deleted here.
  platform::RecordingDialogHost* dialogs_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host_{std::unique_ptr<platform::RecordingDialogHost>(dialogs_)};
  std::unique_ptr<samples::RunFixture> run_;
};

using Numbers = std::optional<std::vector<std::int32_t>>;

// The expectations cover both the return value and the file: false goes with an unchanged master
// file in which everyone is still to be computed.
TEST_F(EmployeeSelectionTest, OnlyTheChosenEmployeesAndTheirConcurrentEmploymentsStay) {
  using Selection = mainwindow::TGroupRunSelection;
  auto pick = [](Numbers numbers) {
    return [numbers](const std::vector<master::Type_Kmen_obj*>&) { return numbers; };
  };
  auto group_one = [] { return std::set<std::int32_t>{1}; };
  struct Case {
    const char* what;
    int kind;
    std::function<void(Selection&)> set;
    // Expected return value of SelectEmployeesForGroupRun.
    bool written;
    std::set<std::int32_t> computed;
  };
  const std::set<std::int32_t> everyone{101, 102, 103, 104};
  const std::vector<Case> cases = {
      {"marked in the list, with his concurrent employment", 7, [](Selection& s) { s.marked_ids = {"101"}; }, true,
       {101, 103}},
      {"chosen in the dialog", 7, [&](Selection& s) { s.choose_employees = pick(std::vector<std::int32_t>{12}); },
       true, {102}},
      {"marked IDs the file does not hold", 7, [](Selection& s) { s.marked_ids = {"999", "x"}; }, false, everyone},
      {"dialog cancelled", 7, [&](Selection& s) { s.choose_employees = pick(std::nullopt); }, false, everyone},
      {"nobody chosen", 7, [&](Selection& s) { s.choose_employees = pick(std::vector<std::int32_t>{}); }, false,
       everyone},
      {"the user's groups: other groups go, no group stays", 4, [&](Selection& s) { s.user_groups = group_one; },
       true, {101, 102}},
      {"chosen within the user's groups: another group's employee goes", 5,
       [&](Selection& s) {
         // Employee 102 is in group 1 and 104 in group 2, so kind 5 drops 104. That 102 is the
         // main record of 104 does not bring 104 back: the link works from the linked record to
         // its main record.
         s.marked_ids = {"102", "104"};
         s.user_groups = group_one;
       },
       true, {102}},
      {"chosen employees ignore the user's groups and bring the main record along", 7,
       [&](Selection& s) {
         // With kind 7 the group set is present but has no effect: 104 of group 2 stays and pulls
         // in its main record 102.
         s.marked_ids = {"104"};
         s.user_groups = group_one;
       },
       true, {102, 104}},
      {"groups chosen in the list", 9, [](Selection& s) { s.choose_groups = [] { return Numbers{{2}}; }; }, true,
       {103, 104}},
      {"group list cancelled", 9, [](Selection& s) { s.choose_groups = [] { return Numbers{}; }; }, false, everyone},
      // The program's lists when the run brings no choice of its own: they
      // are offered the candidates' IDs and give IDs back.
      {"chosen in the installed employee list", 7,
       [](Selection&) {
         (void)mainwindow::SetGroupRunChoosers(
             {.employees = [](master::TExtObjectListKmen&, const std::vector<std::int32_t>& offered) {
                // The offer holds the candidates' IDs in ascending order. The answer contains 999,
                // which was not offered, and it is ignored without failing the selection.
                EXPECT_EQ(offered, (std::vector<std::int32_t>{101, 102, 103, 104}));
                return Numbers{{102, 999}};
              },
              .groups = {}});
       },
       true, {102}},
      {"the installed employee list cancelled", 7,
       [](Selection&) {
         (void)mainwindow::SetGroupRunChoosers(
             {.employees = [](master::TExtObjectListKmen&, const std::vector<std::int32_t>&) { return Numbers{}; },
              .groups = {}});
       },
       false, everyone},
      {"groups chosen in the installed group list", 9,
       [](Selection&) { (void)mainwindow::SetGroupRunChoosers({.employees = {}, .groups = [] { return Numbers{{1}}; }}); },
       true, {102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left status 40 in the file. Without this reset its left-out employees
    // would be missing from the next case's result as well.
    change([](master::Type_Kmen_obj& e) { e.m().set_u8(master::kmen::PRACSTAV, 0); });
    Selection selection;
    selection.kind = c.kind;
    c.set(selection);
    // The installed choosers are not part of the selection object and outlive the case. They are
    // cleared only after this call, which may need them, and before the next case, which must not
    // see them.
    EXPECT_EQ(mainwindow::SelectEmployeesForGroupRun(selection), c.written);
    (void)mainwindow::SetGroupRunChoosers({});
    EXPECT_EQ(computed(), c.computed);
  }
}

// The first run computes the incomes the company run takes over: only the
// agreements, the minor employments and the insurance discount need it,
// with the person's other employments; the variant code "?" keeps
// everybody. Employees of work status 10 and 30 never take part.
TEST_F(EmployeeSelectionTest, TheFirstRunKeepsTheAgreementsAndThePersonsOtherEmployments) {
  using Items = std::map<std::int32_t, std::vector<std::pair<const char*, const char*>>>;
  struct Case {
    const char* what;
    std::uint8_t variant;  // P018
    // Item keys and values to set, by employee ID. Employees not listed keep the zeroed fields.
    Items items;
    std::set<std::int32_t> computed;
  };
  // A status of 10 or 30 must itself be replaced: computed() leaves out status 40 only, so 101
  // with status 30 is absent from the expected set only if the run wrote 40 over it. His
  // concurrent employment 103 is still kept through him.
  const std::vector<Case> cases = {
      {"employment contracts only: nobody", 0, {}, {}},
      {"an agreement to perform work", 0, {{102, {{"Y3f", "2"}}}}, {102}},
      {"an agreement on work activity brings the concurrent employment along", 0, {{101, {{"Y3f", "1"}}}},
       {101, 103}},
      {"the seasonal agreement", 0, {{103, {{"Y3f", "22"}}}}, {103}},
      {"a minor employment of a linked record brings its main record along", 0, {{104, {{"Y3e", "3"}}}},
       {102, 104}},
      {"a short employment", 0, {{103, {{"Y3e", "4"}}}}, {103}},
      {"the insurance discount", 0, {{102, {{"Y65a", "2"}}}}, {102}},
      {"other activity codes are no reason", 0, {{101, {{"Y3f", "3"}, {"Y3e", "2"}, {"Y65a", "1"}}}}, {}},
      {"another variant code narrows as well", 40, {{103, {{"Y3f", "2"}}}}, {103}},
      {"an agreement holder who left stays out, his concurrent employment stays in", 0,
       {{101, {{"Y3f", "2"}, {"Y10d", "30"}}}}, {103}},
      {"variant \"?\": everybody", '?', {}, {101, 102, 103, 104}},
      {"variant \"?\" still leaves out work status 10 and 30", '?',
       {{101, {{"Y10d", "10"}}}, {102, {{"Y10d", "30"}}}}, {103, 104}},
  };
  const std::string param = base::StartParams().GetParamFilePath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the three fields that decide about the first run, and the work status, before
    // applying the case's items, because the same file serves all the cases.
    change([&c](master::Type_Kmen_obj& e) {
      e.m().set_u8(master::kmen::PRACPOMER, 0);
      e.m().set_u8(master::kmen::SPECPRACPOM, 0);
      e.m().set_u8(master::kmen::SRAZITPOJISTNESOC, 0);
      e.m().set_u8(master::kmen::PRACSTAV, 0);
      if (const auto it = c.items.find(e.EmployeeId()); it != c.items.end()) {
        for (const auto& [key, value] : it->second) {
          // The insurance deduction has no item name: written as the file holds it.
          if (std::string_view(key) == "Y65a")
            e.m().set_u8(master::kmen::SRAZITPOJISTNESOC, static_cast<std::uint8_t>(std::stoi(value)));
          else
            ASSERT_TRUE(e.SetItemByKey(key, value)) << key;
        }
      }
    });
    {
      // Opening for both reading and writing keeps the existing content; writing alone would
      // truncate the parameter file. Exactly one byte is replaced, and the block closes the stream
      // so that the byte is on disk before the parameters are read again.
      std::fstream f(param, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(params::mzparam::MODIFIKACEVYPOCTU.file_offset);
      f.put(static_cast<char>(c.variant));
    }
    // Drops the parameters held in memory, so the selection sees the variant code just written to
    // the file.
    params::ResetCompanyParams();
    dialogs_->clear();
    // The result is true even when nobody remains, as in the first case; an empty selection is no
    // error here and shows no message.
    EXPECT_TRUE(mainwindow::SelectEmployeesForFirstRun());
    EXPECT_EQ(computed(), c.computed);
    EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
  }
}

// False alone would not prove the point, since marked IDs that match nobody also give false. The
// recorded message tells a failed load from an empty choice, and its wording differs between the
// two entry points.
TEST_F(EmployeeSelectionTest, AMissingMasterFileIsToldAndSelectsNothing) {
  std::filesystem::remove(base::StartParams().GetPeriodDataDir(0) + "MZ_KMEN.DTA");
  mainwindow::TGroupRunSelection selection;
  selection.marked_ids = {"101"};
  EXPECT_FALSE(mainwindow::SelectEmployeesForGroupRun(selection));
  EXPECT_TRUE(dialogs_->saw("Při výběru zaměstnanců došlo k chybě"));
  // Forgets the first message, so the second check can be met only by the first run's own text.
  dialogs_->clear();
  EXPECT_FALSE(mainwindow::SelectEmployeesForFirstRun());
  EXPECT_TRUE(dialogs_->saw("Při výběru zaměstnanců pro první běh došlo k chybě"));
}

}  // namespace
