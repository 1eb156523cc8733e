// An employee's own schedule made in the monthly calendar is the one the
// following computation works with: shortening one day of it lowers the
// month's working-time fund the console adds to the year's fund.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/EmployeeScheduleEdit.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"

using namespace pel;

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

// Computes February 2026 for one salaried employee on general schedule 5
// (eight hours every working day); with `own_day_hours` >= 0 the employee's
// calendar is edited first: 2 February gets those hours in his own schedule.
// Answers the year's fund hours (hundredths) of his master record after the run.
std::int64_t ComputedYearFund(double own_day_hours, int& calendar_after) {
  samples::RunFixture f(samples::RunOptions{.year = 2026, .month = 2});
  const samples::RunEmployee salaried = samples::RunFixture::three_employees({.year = 2026, .month = 2})[0];
  f.write_period_files({salaried});
  f.write_wage_item_names();
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  {
    records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN", std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
    platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
    base::StartParams().EnsurePayrollLockFiles();
    (void)params::SetCompanyParams(params::TParam::Create(base::StartParams().GetParamFilePath()));
    const std::string path = payrolldata::ScheduleFilePath();
    // The 99 general positions after the label, as the payroll program keeps them.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(99 * 199, '\0');
    payrolldata::Type_RozvrhPD_obj general;
    general.SetNumber(5);
    general.SetScheduleKind(4);
    (void)general.SetItemByKey("Fpos", "5");
    for (int day = 1; day <= 28; ++day)
      if ((day + 5) % 7 < 5) general.SetDay(day, 8, 0, 0);  // 1 February 2026 is a Sunday
    {
      auto s = payrolldata::TRozvrhPDStream::CreateForUpdate(path, 1);
      EXPECT_TRUE(s->WriteRecord(general, 5, false));
    }
    const payrolldata::TEmployeeScheduleOwner owner{base::StartParams().GetMasterFilePath(), 1, salaried.id};
    EXPECT_TRUE(payrolldata::WriteMasterScheduleReference(owner, 5, 5));
    calendar_after = 5;
    if (own_day_hours >= 0) {
      payrolldata::TEmployeeScheduleEdit edit(path, owner, 5, general);
      EXPECT_TRUE(edit.Begin());
      payrolldata::Type_RozvrhPD_obj edited(edit.Schedule().Record());
      edited.SetDay(2, own_day_hours, 0, 0);
      EXPECT_TRUE(edit.Save(edited));
      calendar_after = edit.Calendar();
    }
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    EXPECT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    EXPECT_EQ(r.exit_code, 0) << action;
  }
  const std::string master = f.read_data_file("MZ_KMEN.DTA");
  const std::size_t at = kmen::kSize + kmen::FONDHODROK.offset;
  if (master.size() < at + 4) return -1;
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(master[at + i])) << (8 * i);
  return static_cast<std::int32_t>(v);
}

}  // namespace

TEST(OwnScheduleRun, TheComputationUsesTheOwnScheduleMadeInTheCalendar) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  int general_calendar = 0, own_calendar = 0;
  const std::int64_t general = ComputedYearFund(-1, general_calendar);
  const std::int64_t own = ComputedYearFund(4, own_calendar);
  EXPECT_EQ(general_calendar, 5);
  EXPECT_EQ(own_calendar, 105);
  EXPECT_GT(general, 0);
  EXPECT_EQ(general - own, 400) << general << " " << own;
}
