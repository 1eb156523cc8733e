// Year-bound cases through the installed computation console (actions 224
// and 225), each worked by hand from the published figures.
//
// Executions (deductions from pay ordered by a court or an executor) by the
// month of the pay: June 2025 and January 2026 on the same net pay, the debtor alone
// and with two dependants, below and above the limit from which the rest of
// the net pay is seized without limit.  The execution is of the kind that
// takes the first third and everything above the limit (kind 27), with a
// debt far larger than any month's deduction.
//
// The terms, from the published figures:
//   pay of June 2025 (until the pay of November 2025): basis 19 540 Kč,
//     the debtor keeps two thirds, 13 026.67 -> 13 027 Kč (the
//     non-seizable amount is raised to whole crowns), each dependant a
//     quarter of that, 3 256.67; with two dependants
//     13 026.67 x 1.5 = 19 540.00; seized without limit above 1.5 x 19 540
//     = 29 310 Kč, whose third is 9 770;
//   pay of January 2026 (from the pay of December 2025): basis 16 590 Kč,
//     85 %, 14 101.50 -> 14 102, dependant 3 525.38; with two dependants
//     14 101.50 x 1.5 = 21 152.25 -> 21 153; the limit 1.9 x 16 590 =
//     31 521 Kč, whose third is 10 507.
//
// The net pay is the same in both years (no limit of the year is reached):
//   42 000 Kč: social 7.1 % 2 982, health 4.5 % 1 890, tax 15 % 6 300 less
//     the rebate 2 570 = 3 730; net 33 398;
//   80 000 Kč: social 5 680, health 3 600, tax 12 000 - 2 570 = 9 430;
//     net 61 290.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"
#include "samples/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/steps_inputs/tests/inputs_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;
using pel::vypoc::step_test::At;
using pel::vypoc::step_test::FullDayDeviation;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::Put;
using pel::vypoc::step_test::WriteItems;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
constexpr std::size_t kSrazSize = 401;
constexpr std::int32_t kDebt = 1000000;

struct Case {
  const char* what;
  std::int32_t wage;
  int dependants;
  std::int32_t june_2025, january_2026;  // the month's execution
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // 33 398 - 13 027 = 20 371, a third 6 790;  33 398 - 14 102 = 19 296, 6 432.
      {"below the limit, alone", 42000, 0, 6790, 6432},
      // 33 398 - 19 540 = 13 858, 4 619;  33 398 - 21 153 = 12 245, 4 081.
      {"below the limit, two dependants", 42000, 2, 4619, 4081},
      // 61 290 - 13 027 = 48 263: 9 770 + (48 263 - 29 310 = 18 953) = 28 723;
      // 61 290 - 14 102 = 47 188: 10 507 + (47 188 - 31 521 = 15 667) = 26 174.
      {"above the limit, alone", 80000, 0, 28723, 26174},
      // 61 290 - 19 540 = 41 750: 9 770 + 12 440 = 22 210;
      // 61 290 - 21 153 = 40 137: 10 507 + 8 616 = 19 123.
      {"above the limit, two dependants", 80000, 2, 22210, 19123},
  };
  return cases;
}

// Copies the built console where the suite's program folder expects it and
// runs the month's two actions as the payroll program starts them.
void RunConsole(const RunFixture& f) {
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;  // as the payroll program starts it
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    ASSERT_EQ(r.exit_code, 0) << action;
  }
}

pel::master::Field Row(const pel::master::Field& f) { return pel::master::Member(kmen::SR, 0, f); }

void SetField(std::string& k, int n, const pel::master::Field& f, std::int64_t v) {
  Put(k, At(n, f), v, f.width > 4 ? 4 : f.width);
}

TEST(ExecutionCases, JuneOf2025AndJanuaryOf2026ThroughTheInstalledConsole) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  struct Month {
    int year, month;
  };
  for (const Month m : {Month{2025, 6}, Month{2026, 1}}) {
    SCOPED_TRACE(std::to_string(m.month) + "/" + std::to_string(m.year));
    RunFixture f(RunOptions{.year = 2026, .month = m.month, .rules_year = m.year});
    std::vector<RunEmployee> employees;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      RunEmployee e;
      e.id = 201 + static_cast<std::int32_t>(i);
      e.personal_number = 1 + static_cast<std::int32_t>(i);
      e.name_key = "EXEKUCE";
      e.basic_wage = Cases()[i].wage;
      e.social_insurance = 1;
      e.health_insurance = 2;
      e.declaration = 1;
      employees.push_back(e);
    }
    f.write_period_files(employees);
    f.write_wage_item_names();
    std::string k = f.read_data_file("MZ_KMEN.DTA");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      const int n = 1 + static_cast<int>(i);
      SetField(k, n, kmen::VYZOSEXISTMIN, Cases()[i].dependants);
      SetField(k, n, Row(sr::PORADI), 1);
      SetField(k, n, Row(sr::DRUH), 27);
      SetField(k, n, Row(sr::ZAPIS), 1);
      SetField(k, n, Row(sr::ZUSTATEK), kDebt);
    }
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", k);
    RunConsole(f);
    if (HasFatalFailure()) return;
    const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      const Case& c = Cases()[i];
      std::int64_t execution = -1;
      for (std::size_t off = 0; off + kSrazSize <= sraz.size(); off += kSrazSize) {
        if (Get(sraz, off, 4) == 201 + static_cast<std::int64_t>(i) && Get(sraz, off + 41, 1) == 27)
          execution = Get(sraz, off + 42, 4);
      }
      EXPECT_EQ(execution, m.year == 2025 ? c.june_2025 : c.january_2026) << c.what;
    }
  }
}

// The employer's compensation of wage for the first days of a sickness,
// February 2025 and 2026, sick on the first Monday and the Tuesday after:
// 2 x 8 = 16 hours at 60 % of the reduced average.  The average is reduced
// to 90 % up to the first limit, 60 % of the part up to the second, 30 %
// up to the third and nothing above; the limits are 271.60 / 407.40 /
// 814.80 Kč in 2025 and 285.78 / 428.58 / 856.98 Kč in 2026.  The
// compensation is raised to whole crowns.
//   300.00 Kč (above the first 2025 limit):
//     2025: 0.9 x 271.60 = 244.44 + 0.6 x 28.40 = 17.04 -> 261.48;
//           x 16 x 0.6 = 2 510.21 -> 2 511;
//     2026: 0.9 x 285.78 = 257.202 + 0.6 x 14.22 = 8.532 -> 265.734;
//           2 551.05 -> 2 552;
//   500.00 Kč (above the second 2025 limit):
//     2025: 244.44 + 0.6 x 135.80 = 81.48 + 0.3 x 92.60 = 27.78 -> 353.70;
//           3 395.52 -> 3 396;
//     2026: 257.202 + 0.6 x 142.80 = 85.68 + 0.3 x 71.42 = 21.426 -> 364.308;
//           3 497.36 -> 3 498;
//   900.00 Kč (above the third 2025 limit):
//     2025: 244.44 + 81.48 + 0.3 x 407.40 = 122.22 -> 448.14; 4 302.14 -> 4 303;
//     2026: 257.202 + 85.68 + 0.3 x 428.40 = 128.52 -> 471.402; 4 525.46 -> 4 526.
TEST(SickPayCases, AboveEachLimitOf2025ThroughTheInstalledConsole) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  struct Case {
    std::int32_t average;               // hundredths of a crown an hour
    std::int32_t reduced[2];            // ten-thousandths of a crown, 2025 / 2026
    std::int32_t compensation[2];       // crowns, 2025 / 2026
  };
  const std::vector<Case> cases = {
      {30000, {2614800, 2657340}, {2511, 2552}},
      {50000, {3537000, 3643080}, {3396, 3498}},
      {90000, {4481400, 4714020}, {4303, 4526}},
  };
  for (const int year : {2025, 2026}) {
    SCOPED_TRACE(year);
    RunFixture f(RunOptions{.year = 2026, .month = 2, .rules_year = year});
    std::vector<RunEmployee> employees;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      RunEmployee e;
      e.id = 401 + static_cast<std::int32_t>(i);
      e.personal_number = 41 + static_cast<std::int32_t>(i);
      e.name_key = "NEMOC";
      e.basic_wage = 30000;
      e.daily_hours = 800;
      e.average_hourly = cases[i].average;
      e.social_insurance = 1;
      e.health_insurance = 1;
      e.declaration = 1;
      employees.push_back(e);
    }
    f.write_period_files(employees);
    f.write_wage_item_names();
    int monday = 1;
    while (pel::vypoc::inputs_test::DenTydne(year, 2, monday) != 1) ++monday;
    for (std::size_t i = 0; i < cases.size(); ++i)
      WriteItems(f, 1 + static_cast<int>(i), 401 + static_cast<std::int32_t>(i),
                 {FullDayDeviation(1, 2, monday, monday + 1)});
    RunConsole(f);
    if (HasFatalFailure()) return;
    const std::string nahpn = f.read_data_file("MZ_NAHPN.DTA");
    ASSERT_EQ(nahpn.size() % 79, 0u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      int found = 0;
      for (std::size_t off = 0; off + 79 <= nahpn.size(); off += 79) {
        pel::vypoc::TVetaNahradPriPN r;
        std::copy(nahpn.begin() + static_cast<std::ptrdiff_t>(off),
                  nahpn.begin() + static_cast<std::ptrdiff_t>(off + 79), r.Bytes().begin());
        if (r.i32(pel::payrolldata::nahpn::ID_ZAM) != 401 + static_cast<std::int32_t>(i)) continue;
        ++found;
        EXPECT_EQ(r.i32(pel::payrolldata::nahpn::HODNAHR), 1600) << c.average;
        EXPECT_EQ(r.i32(pel::payrolldata::nahpn::REDPRUMNP), c.reduced[year == 2025 ? 0 : 1]) << c.average;
        EXPECT_EQ(r.i32(pel::payrolldata::nahpn::NAHRADAVYPLAC), c.compensation[year == 2025 ? 0 : 1]) << c.average;
      }
      EXPECT_EQ(found, 1) << c.average;
    }
  }
}

// The employer's premium discount of a part-timer in February 2026: the
// average wage of 2026, 48 967 Kč, holds from January, so the limits are
// 1.5 x 48 967 = 73 450.5 -> 73 451 Kč of the month's base and
// 0.0115 x 48 967 = 563.12 Kč of the base per worked hour (raised to 564 as
// the run compares whole crowns); with the 2025 average, 46 557 Kč, the
// hourly limit would be 535.41 (536).  Both employees are 45, work 20 hours
// a week (within 8 to 30), 20 days x 4 h = 80 h in February (under the 138 h
// of a whole month) and ask for the discount; the run that sums the
// discount's figures (mode 3 of the period code) grants it (SLEVAPOJ 2 in
// the agreements file) or not (0):
//   44 000 Kč / 80 h = 550.00 Kč an hour, between 535.41 and 563.12: 2;
//   45 600 Kč / 80 h = 570.00 Kč an hour, above 564: 0.
TEST(PartTimeDiscountCases, FebruaryOf2026TakesTheAverageWageOf2026) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f(RunOptions{.year = 2026, .month = 2, .computation_kind = 3});
  struct Case {
    std::int32_t id, wage;
    std::int64_t discount;
  };
  const std::vector<Case> cases = {{311, 44000, 2}, {312, 45600, 0}};
  std::vector<RunEmployee> employees;
  for (const Case& c : cases) {
    RunEmployee e;
    e.id = c.id;
    e.personal_number = c.id - 300;
    e.name_key = "SLEVA";
    e.basic_wage = c.wage;
    e.actual_hours = 2000;
    e.social_insurance = 2;
    e.health_insurance = 1;
    e.declaration = 1;
    e.birth_year = 1980;
    employees.push_back(e);
  }
  f.write_period_files(employees);
  f.write_wage_item_names();
  RunConsole(f);
  if (HasFatalFailure()) return;
  const std::string vz = f.read_data_file("MZ_VZDPP.DTA");
  for (const Case& c : cases) {
    std::int64_t discount = -1;
    for (std::size_t off = 0; off + 61 <= vz.size(); off += 61)
      if (Get(vz, off, 4) == c.id) discount = Get(vz, off + 17, 1);
    EXPECT_EQ(discount, c.discount) << c.wage;
  }
}

}  // namespace
