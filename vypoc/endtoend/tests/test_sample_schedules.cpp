// Where the computation stores the schedule it makes for an employee who
// enters or leaves in the month: the payroll program keeps the general
// schedules at positions 1 to 99 and reads the employees' own from 100 on,
// so the computed one must stand there, under the employee's ID, at the
// position the master record names, and the payroll program's start-up
// repair then finds each employee's own schedule.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "samples/sample_company.h"

using namespace pel;

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
constexpr std::size_t kScheduleRecord = 199;

std::uint32_t LittleEndian(const std::string& s, std::size_t at, std::size_t bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return v;
}

TEST(SampleSchedules, TheLeaversComputedScheduleStandsAmongTheEmployeeSchedules) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  pel::samples::RunFixture f(pel::samples::RunOptions{.year = 2026, .month = 1});
  std::vector<pel::samples::RunEmployee> employees;
  for (const auto& e : pel::samples::SampleCompany::Employees(2026, 1)) employees.push_back(e.employee);
  // Beside the sample: an employee without weekly hours who starts on 12
  // January, whose computed schedule has no hours at all.
  pel::samples::RunEmployee no_hours = employees.front();
  no_hours.id = 108;
  no_hours.personal_number = 108;
  no_hours.actual_hours = 0;
  no_hours.start_day = 12;
  no_hours.start_month = 1;
  no_hours.start_year = 2026;
  employees.push_back(no_hours);
  f.write_period_files(employees);
  f.write_wage_item_names();
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    ASSERT_EQ(r.exit_code, 0) << action;
  }

  const std::string master = f.read_data_file("MZ_KMEN.DTA");
  const std::string schedules = f.read_data_file("MZ_ROZPD.DTA");
  ASSERT_EQ(schedules.size() % kScheduleRecord, 0u);
  int own = 0;
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= master.size(); off += kmen::kSize) {
    const std::uint32_t id = LittleEndian(master, off + kmen::ID_ZAM.offset, 4);
    const std::uint32_t number = LittleEndian(master, off + kmen::KALENDAR.offset, 1);
    const std::uint32_t position = LittleEndian(master, off + kmen::KALPOS.offset, 2);
    SCOPED_TRACE("employee " + std::to_string(id));
    if (number < 100) continue;
    ++own;
    EXPECT_GE(position, 100u);
    ASSERT_LT(position * kScheduleRecord, schedules.size());
    EXPECT_EQ(LittleEndian(schedules, position * kScheduleRecord, 4), id);
  }
  EXPECT_EQ(own, 2) << "the leaver of 15 January and the employee starting on 12 January get schedules of their own";
  // The general positions hold no employee's schedule.
  for (std::size_t n = 1; n < 100 && (n + 1) * kScheduleRecord <= schedules.size(); ++n)
    EXPECT_EQ(LittleEndian(schedules, n * kScheduleRecord, 4), 0u) << "position " << n;

  // The payroll program's start-up repair over the same period: every
  // employee with a schedule of his own takes it, nothing is reported
  // missing and nothing is cancelled; the schedule without hours is told,
  // not an error that would end the start.
  records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN", std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // The fixture's start parameters name the period the console computed;
  // the payroll program makes its lock files at its start.
  base::StartParams().EnsurePayrollLockFiles();
  (void)params::SetCompanyParams(params::TParam::Create(base::StartParams().GetParamFilePath()));
  master::TExtObjectListKmen list;
  ASSERT_EQ(list.LoadWithStatuses({}, 31, true, true, true), core::LoadResult::Loaded);
  const int view = list.CreateFilteredIndexList(
      [](core::TObject* o, int) { return master::IsNotState40NotCancelled(*static_cast<master::Type_Kmen_obj*>(o)); });
  payrolldata::TScheduleFillState state;
  payrolldata::TExtObjectListMzErrorLog log(true);
  EXPECT_TRUE(payrolldata::NaplnObjectListRozPrD(&list, state, payrolldata::kFillOrphanRepair, 0, view, &log));
  ASSERT_EQ(state.findings.size(), 1u);
  EXPECT_EQ(state.findings[0].code, 4004);
  EXPECT_EQ(state.findings[0].severity, 2) << state.findings[0].text;
  int attached = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const auto* e = static_cast<master::Type_Kmen_obj*>(list.Items(i));
    if (e->m().u8(kmen::KALENDAR) >= 100) {
      EXPECT_NE(e->WorkSchedule(), nullptr) << e->EmployeeId();
      ++attached;
    }
  }
  EXPECT_EQ(attached, 2);
  EXPECT_EQ(f.read_data_file("MZ_ROZPD.DTA"), schedules) << "nothing was cancelled";
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
