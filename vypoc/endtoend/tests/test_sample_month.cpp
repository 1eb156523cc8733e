// The sample company's January 2026 through the built computation console:
// with the average earnings of the fourth quarter of 2025 in its master
// records the month pays the compensations that need them, at amounts
// worked out by hand; without them it pays nothing for those hours.
//
// By hand: the hourly employee (210 Kč an hour, 4 hours a day) has the
// public holiday of 1 January on a working day: 4 h x 210.00 = 840 Kč.
// The leaver (36 000 a month, his last day 15 January) is paid 11 of the 22
// working days of January: 2 to 15 January and the holiday of 1 January,
// which does not lower a monthly salary (Labour Code § 115): 18 000 Kč.
// Two weeks of work in the year give no holiday (four weeks at least, §
// 213 (3)), so nothing of it is compensated on leaving (§ 222). No other
// employee has such hours in January, so nobody else's gross changes.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "platform/process/process.h"
#include "samples/run_fixture.h"
#include "samples/sample_company.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

std::int32_t Int32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// Each employee's taxable income of the computed month.
std::map<std::int32_t, std::int32_t> GrossOfJanuary(bool with_averages) {
  RunFixture f(RunOptions{.year = 2026, .month = 1});
  std::vector<RunEmployee> employees;
  for (const auto& e : pel::samples::SampleCompany::Employees(2026, 1)) {
    employees.push_back(e.employee);
    if (!with_averages) employees.back().average_hourly = 0;
  }
  f.write_period_files(employees);
  f.write_wage_item_names();
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    EXPECT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    EXPECT_EQ(r.exit_code, 0) << action;
  }
  std::map<std::int32_t, std::int32_t> gross;
  const std::string file = f.read_data_file("MZ_KMEN.DTA");
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= file.size(); off += kmen::kSize)
    gross[Int32At(file, off + kmen::ID_ZAM.offset)] =
        Int32At(file, off + kmen::ZDANPRIJEM.offset) + Int32At(file, off + kmen::PRIJEMSRAZDAN.offset);
  return gross;
}

TEST(SampleMonth, CompensationsArePaidAtTheAverageOfThePreviousQuarter) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  // The averages the sample carries, as worked out by hand above.
  std::map<std::int32_t, std::int32_t> averages;
  for (const auto& e : pel::samples::SampleCompany::Employees(2026, 1))
    averages[e.employee.id] = e.employee.average_hourly;
  EXPECT_EQ(averages[101], 25820);   // 126 000 / 488 = 258.196...
  EXPECT_EQ(averages[102], 21000);   // by the hour
  EXPECT_EQ(averages[103], 22132);   // 108 000 / 488 = 221.311...
  EXPECT_EQ(averages[106], 110656);  // 540 000 / 488 = 1 106.557...
  EXPECT_EQ(averages[107], 0);       // an agreement records no hours

  const auto without = GrossOfJanuary(false);
  const auto with = GrossOfJanuary(true);
  ASSERT_EQ(with.size(), 7u);
  const std::map<std::int32_t, std::int32_t> paid_more = {{102, 840}};
  for (const auto& [id, gross] : with) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(without.count(id));
    const auto more = paid_more.find(id);
    EXPECT_EQ(gross - without.at(id), more == paid_more.end() ? 0 : more->second);
  }
  // The leaver: eleven of the month's 22 working days of his salary, the
  // holiday of 1 January among them, and no unused holiday.
  EXPECT_EQ(with.at(103), 18000);
}

}  // namespace
