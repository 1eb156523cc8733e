// The levies, tax and net pay through the whole computation (actions 224 and
// 225) of a small company, read back from the files the run leaves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/PeriodRecords.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "vypoc/run/GorvaxProgram.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;
namespace kmen = pel::master::kmen;

using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::kKmen;
using pel::vypoc::step_test::Put;

constexpr std::size_t kSraz = 401;

std::int64_t Field(const std::string& kmen_file, int n, const pel::master::Field& f, int index = 0) {
  return Get(kmen_file, static_cast<std::size_t>(n) * kKmen + f.at(index), f.elem > 4 ? 4 : f.elem);
}

void SetField(std::string& k, int n, const pel::master::Field& f, std::uint32_t v) {
  Put(k, At(n, f), v, f.width > 4 ? 4 : f.width);
}

// The names of the wage items with their insurance flags, as the payroll
// program keeps them in the period.
void WriteItemNames(const RunFixture& f) {
  std::string file;
  for (int code = 10; code <= 96; ++code) {
    pel::kontroly::TVetaNazvuMzdovychPolozek r;
    r.set(pel::payrolldata::nazmz::KOD, std::to_string(code));
    const bool insured = (code >= 10 && code <= 17) || (code >= 19 && code <= 61) || code == 93 || code == 96;
    r.SetFlags("A", insured ? "A" : "N", "A");
    file += std::string(r.Bytes().begin(), r.Bytes().end());
  }
  pel::samples::write_file_at(f.data_dir() + "MZ_NAZMZ.DTA", file);
}

class LeviesRunTest : public pel::vypoc::run_test::WholeRunTest {};

TEST_F(LeviesRunTest, SalariedEmployeesMonthInTheFiles) {
  struct Case {
    int year;
    std::int32_t vzsocpoj_before;
    std::int32_t social, health, tax, vzsocpoj_after;
  };
  // 42 000 a month with the taxpayer's rebate: 7.1 % and 4.5 % of the wage,
  // 15 % less 2 570; in the second month the social base reaches the
  // ceiling.  (The console computes the months of its own year; the rules of
  // 2025 are tested on the steps.)
  const std::vector<Case> cases = {
      {2026, 0, 2982, 1890, 3730, 42000},
      {2026, 2350416 - 10000, 710, 1890, 3730, 2350416 + 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    RunFixture f(RunOptions{.year = c.year, .month = 2});
    RunEmployee e = RunFixture::three_employees(f.options())[0];
    f.write_period_files({e});
    WriteItemNames(f);
    std::string k = f.read_data_file("MZ_KMEN.DTA");
    SetField(k, 1, kmen::SRAZITPOJISTNESOC, 1);
    SetField(k, 1, kmen::SRAZITZDRAVPOJ, 1);
    SetField(k, 1, kmen::UPLATNENISLEVY, 1);
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", k);

    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    // The pre-processing starts the year's totals afresh only in January.
    k = f.read_data_file("MZ_KMEN.DTA");
    SetField(k, 1, kmen::VZSOCPOJ, static_cast<std::uint32_t>(c.vzsocpoj_before));
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", k);
    ClearRunWin(f);
    ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

    k = f.read_data_file("MZ_KMEN.DTA");
    EXPECT_EQ(Field(k, 1, kmen::POJISTNEZAMNEC), c.social + c.health);
    EXPECT_EQ(Field(k, 1, kmen::DANZALOHA), c.tax);
    EXPECT_EQ(Field(k, 1, kmen::DANSLEVAPOPL), 2570);
    EXPECT_EQ(Field(k, 1, kmen::VZSOCPOJ), c.vzsocpoj_after);
    EXPECT_EQ(Field(k, 1, kmen::VZZDRPOJ), 42000);
    EXPECT_EQ(static_cast<char>(Field(k, 1, kmen::ROCNIUCASTDP, 2)), 'A');

    // The premiums' deduction lines.
    const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
    std::int64_t social = -1, health = -1;
    for (std::size_t off = 0; off + kSraz <= sraz.size(); off += kSraz) {
      const auto druh = Get(sraz, off + 41, 1);
      if (druh == 18) social = Get(sraz, off + 42, 4);
      if (druh == 19) health = Get(sraz, off + 42, 4);
    }
    EXPECT_EQ(social, c.social);
    EXPECT_EQ(health, c.health);
  }
}

}  // namespace

namespace {

// The agreements file's SLEVAPOJ (byte 17 of a 61-byte record) by employee.
std::int64_t SlevaPojVeSouboru(const RunFixture& f, std::int32_t id) {
  const std::string vz = f.read_data_file("MZ_VZDPP.DTA");
  for (std::size_t off = 0; off + 61 <= vz.size(); off += 61) {
    if (Get(vz, off, 4) == static_cast<std::uint32_t>(id)) return Get(vz, off + 17, 1);
  }
  return -1;
}

TEST_F(LeviesRunTest, PartTimerOf21OrMoreGetsTheEmployersPremiumDiscount) {
  // February 2026 computed in the run that sums the discount's figures
  // (mode 1).  Both employees are 45 and ask for the discount
  // (SRAZITPOJISTNESOC 2), with 24 000 Kč a month and the whole month in the
  // relation: KDTRVANIPP 28 of 28 days allows 28 / 28 x 138 + 0.499 -> 138
  // worked hours.
  // - 20 hours a week: 20 days x 4 h = 80 h, under 138; the week within 8 to
  //   30 hours; the base at most 24 000, under 1.5 x 48 967 + 0.49 -> 73 451
  //   (the average wage of 2026 holds from January); at most 300 Kč an hour,
  //   under 0.0115 x 48 967 + 0.499 -> 564: SLEVAPOJ 2.
  //   Before KDTRVANIPP was set the month allowed 0 hours: SLEVAPOJ 0.
  // - 35 hours a week is above the 30 hours of condition A: SLEVAPOJ 0.
  RunFixture f(RunOptions{.year = 2026, .month = 2, .computation_kind = 3});
  std::vector<RunEmployee> employees;
  for (const std::int16_t hours : {2000, 3500}) {
    RunEmployee e;
    e.id = hours == 2000 ? 301 : 302;
    e.personal_number = hours == 2000 ? 31 : 32;
    e.name_key = "SLEVA";
    e.basic_wage = 24000;
    e.actual_hours = hours;
    e.social_insurance = 2;
    e.health_insurance = 1;
    e.declaration = 1;
    e.birth_year = 1980;
    employees.push_back(e);
  }
  f.write_period_files(employees);
  WriteItemNames(f);
  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

  const std::string k = f.read_data_file("MZ_KMEN.DTA");
  EXPECT_EQ(Field(k, 1, kmen::KDTRVANIPP), 28);
  EXPECT_EQ(Field(k, 1, kmen::SUMATYDUVAZ), 2000);
  EXPECT_EQ(Field(k, 1, kmen::SUMAODPRDOBY), 8000);
  EXPECT_EQ(SlevaPojVeSouboru(f, 301), 2);
  EXPECT_EQ(SlevaPojVeSouboru(f, 302), 0);
  const std::string vzdpp = f.read_data_file("MZ_VZDPP.DTA");

  // The ordinary run of the month takes the file over: the part-timer's
  // discount is applied, the other is told it was not.
  RunFixture f2(RunOptions{.year = 2026, .month = 2});
  f2.write_period_files(employees);
  WriteItemNames(f2);
  pel::samples::write_file_at(f2.data_dir() + "MZ_VZDPP.DTA", vzdpp);
  ASSERT_EQ(Run(f2, "224"), 0) << host_->texts();
  EXPECT_EQ(Field(f2.read_data_file("MZ_KMEN.DTA"), 1, kmen::SLEVAPOJ), 2);
  EXPECT_EQ(Field(f2.read_data_file("MZ_KMEN.DTA"), 2, kmen::SLEVAPOJ), 0);
  ClearRunWin(f2);
  ASSERT_EQ(Run(f2, "225"), 0) << host_->texts();
  int neuplatnena_31 = 0, neuplatnena_32 = 0;
  for (const auto& [oscis, text] : pel::vypoc::step_test::RunInstructions(f2)) {
    if (text.rfind("UPOZORNĚNÍ! Sleva na pojistném nebyla uplatněna", 0) != 0) continue;
    neuplatnena_31 += oscis == 31;
    neuplatnena_32 += oscis == 32;
  }
  EXPECT_EQ(neuplatnena_31, 0);
  EXPECT_GE(neuplatnena_32, 1);
}

}  // namespace
