// The quarter's end: the average hourly earnings for the next quarter and
// the quarter's weekly working time of employments and agreements, through
// the steps and through whole computation runs at a quarter's end.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "kontroly/base/U_MZPFLB.h"
#include "master/kmen/KmenLayout.h"
#include "testsupport/fixtures/param_fields.h"
#include "samples/run_fixture.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/tests/run_test_support.h"

namespace pel::vypoc::outputs_test {
namespace {

const std::string kNulovyDelitel = "POZOR! Nulový dělitel";

TEST(QuarterAverage, FromTheQuartersGrossAndHours) {
  struct Case {
    const char* name;
    int rok;
    std::int32_t hruba, hodiny, iq, fond;
    int zakon = 4000;
    int typorg = 0, trida = 0, pp = 0, spec = 0;
    std::int32_t prumer;
    bool instrukce = false;
  };
  const std::vector<Case> cases = {
      // 40000 / 176 h = 227.2727 crowns an hour
      {"gross over hours", 2026, 40000, 17600, 0, 0, 4000, 0, 0, 0, 0, 22727},
      // a third of the bonus share: 176 of the fund's 528 hours
      {"bonus share by the fund worked", 2026, 40000, 17600, 9000, 52800, 4000, 0, 0, 0, 0, 24432},
      {"bonus share whole without a fund", 2026, 40000, 17600, 9000, 0, 4000, 0, 0, 0, 0, 27841},
      {"earnings but no hours", 2026, 40000, 0, 0, 0, 4000, 0, 0, 0, 0, 0},
      {"hours taken back", 2026, 40000, -800, 0, 0, 4000, 0, 0, 0, 0, 0},
      {"hours but no earnings", 2026, 0, 17600, 0, 0, 4000, 0, 0, 0, 0, 0},
      {"raised to the minimum 2025", 2025, 1000, 17600, 0, 0, 4000, 0, 0, 0, 0, 12440},
      {"raised to the minimum 2026", 2026, 1000, 17600, 0, 0, 4000, 0, 0, 0, 0, 13440},
      // 12440 x 40/37.5 = 13269.33 hellers, up to whole tens
      {"minimum for a shorter week 2025", 2025, 1000, 17600, 0, 0, 3750, 0, 0, 0, 0, 13270},
      {"minimum for a shorter week 2026", 2026, 1000, 17600, 0, 0, 3750, 0, 0, 0, 0, 14340},
      {"guaranteed wage of the tariff group", 2026, 1000, 17600, 0, 0, 4000, 2, 7, 0, 0, 18820},
      {"guaranteed wage, kind 3 special 3", 2026, 1000, 17600, 0, 0, 4000, 2, 7, 3, 3, 18820},
      {"no guaranteed wage for kind 3 special 1", 2026, 1000, 17600, 0, 0, 4000, 2, 7, 3, 1, 13440},
      {"no guaranteed wage for an agreement", 2026, 1000, 17600, 0, 0, 4000, 2, 7, 1, 0, 13440},
      {"no guaranteed wage in a private company", 2026, 1000, 17600, 0, 0, 4000, 0, 7, 0, 0, 13440},
      {"no guarantee group above class 16", 2026, 1000, 17600, 0, 0, 4000, 2, 17, 0, 0, 13440},
      {"above the guaranteed wage", 2026, 40000, 17600, 0, 0, 4000, 2, 7, 0, 0, 22727},
      // A damaged record without statutory hours: nothing is raised.
      {"no statutory week", 2026, 1000, 17600, 0, 0, 0, 0, 0, 0, 0, 568, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, 3);
    pel::testsupport::SetParamNumber(m.ctx().PR, "TYPORGANIZACE", c.typorg);
    m.ctx().TABZARMZD(3).SAZBA_HOD = 18820;
    kontroly::TKmenVeta mz = m.mz();
    mz.set_i32(kmen::HRUBAMZDACTVRTLETI, c.hruba);
    mz.set_i32(kmen::HODCTVRTLETI, c.hodiny);
    mz.set_i32(kmen::HRUBAMZDAIQ, c.iq);
    mz.set_i32(kmen::FONDPD_Q, c.fond);
    mz.set_num(kmen::ZAKONUVAZEK, c.zakon);
    mz.set_u8(kmen::TARIFTRIDA, static_cast<std::uint8_t>(c.trida));
    mz.set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(c.pp));
    mz.set_u8(kmen::SPECPRACPOM, static_cast<std::uint8_t>(c.spec));
    EXPECT_EQ(PRUMER_ZP(m.ctx()), c.prumer);
    EXPECT_EQ(m.HasInstruction(kNulovyDelitel), c.instrukce);
  }
}

TEST(QuarterAverage, WeeklyHoursOfTheQuarter) {
  struct Case {
    const char* name;
    int rok, mes;
    std::array<int, 3> tydny;  // TYDENUVAZVMES of the quarter's three months
    int nastup_d, nastup_m, nastup_r;
    std::int32_t tpd;
  };
  const std::vector<Case> cases = {
      {"the same week all quarter", 2026, 3, {4000, 4000, 4000}, 1, 1, 2020, 40000},
      {"the same shorter week", 2025, 12, {3750, 3750, 3750}, 1, 1, 2020, 37500},
      // (30 x 40 + 31 x 40 + 30 x 20) / 91 days = 33.4066 hours
      {"halved in the last month", 2026, 6, {4000, 4000, 2000}, 1, 1, 2020, 33407},
      // February 2025 has 28 days: (31 x 40 + 28 x 20 + 31 x 20) / 90 days
      {"halved from February 2025", 2025, 3, {4000, 2000, 2000}, 1, 1, 2020, 26889},
      {"February 2024 has 29 days", 2024, 3, {4000, 2000, 2000}, 1, 1, 2020, 26814},
      // from 15 May: (17 x 20 + 30 x 40) / 47 days
      {"started on the 15th of the second month", 2026, 6, {0, 2000, 4000}, 15, 5, 2026, 32766},
      {"started mid-quarter, the same week since", 2026, 6, {0, 3000, 3000}, 15, 5, 2026, 30000},
      {"started in the quarter's last month", 2026, 9, {0, 0, 4000}, 10, 9, 2026, 40000},
      {"started in the first month", 2026, 6, {2000, 4000, 4000}, 11, 4, 2026, 35062},
      {"started a year before: the whole quarter", 2026, 6, {4000, 4000, 2000}, 15, 5, 2025, 33407},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, c.mes);
    kontroly::TKmenVeta mz = m.mz();
    for (int i = 0; i < 3; ++i) mz.set_num(kmen::TYDENUVAZVMES, c.tydny[static_cast<std::size_t>(i)], c.mes - 2 + i);
    mz.set_u8(kmen::NASTUPD, static_cast<std::uint8_t>(c.nastup_d));
    mz.set_u8(kmen::NASTUPM, static_cast<std::uint8_t>(c.nastup_m));
    mz.set_u16(kmen::NASTUPR, static_cast<std::uint16_t>(c.nastup_r));
    EXPECT_EQ(VYPOCETTPD_Q(m.ctx()), c.tpd);
    EXPECT_FALSE(m.HasInstruction(kNulovyDelitel));
  }
}

TEST(QuarterAverage, WeeklyHoursOfAnAgreementOnWorkActivity) {
  struct Case {
    const char* name;
    int rok, mes;
    std::int32_t hodiny;
    int nastup_d, nastup_m, nastup_r;
    std::int32_t tpd;
  };
  const std::vector<Case> cases = {
      // 1 April - 30 June: 91 days, thirteen weeks
      {"130 hours in thirteen weeks", 2026, 6, 13000, 1, 1, 2020, 10000},
      // 1 January - 31 March 2026: 90 days, 60 hours
      {"60 hours in the first quarter", 2026, 3, 6000, 1, 1, 2020, 4667},
      {"the leap quarter has a day more", 2024, 3, 6000, 1, 1, 2020, 4616},
      // 15 May - 30 June: 47 days
      {"started on the 15th of the second month", 2026, 6, 4700, 15, 5, 2026, 7000},
      {"started a year before: the whole quarter", 2026, 6, 13000, 15, 5, 2025, 10000},
      {"no hours", 2026, 6, 0, 1, 1, 2020, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesic m(c.rok, c.mes);
    kontroly::TKmenVeta mz = m.mz();
    mz.set_u8(kmen::PRACPOMER, 1);
    mz.set_i32(kmen::HODCTVRTLETI, c.hodiny);
    mz.set_u8(kmen::NASTUPD, static_cast<std::uint8_t>(c.nastup_d));
    mz.set_u8(kmen::NASTUPM, static_cast<std::uint8_t>(c.nastup_m));
    mz.set_u16(kmen::NASTUPR, static_cast<std::uint16_t>(c.nastup_r));
    EXPECT_EQ(VYPOCETTYDENNIHOUVAZKUDPC(m.ctx()), c.tpd);
    EXPECT_FALSE(m.HasInstruction(kNulovyDelitel));
  }
}

}  // namespace
}  // namespace pel::vypoc::outputs_test

namespace {

using pel::samples::RunFixture;
using pel::samples::RunOptions;
namespace kmen = pel::master::kmen;

using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;

std::int32_t Field(const std::string& kmen_file, int n, const pel::master::Field& f) {
  return static_cast<std::int32_t>(Get(kmen_file, At(n, f), f.elem > 4 ? 4 : f.elem));
}

// TYDENUVAZVMES of months of employee n (1-based) in the period's master file.
void SetWeeklyHours(const RunFixture& f, int n, const std::vector<std::pair<int, int>>& months) {
  std::fstream file(f.data_dir() + "MZ_KMEN.DTA", std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(file.is_open());
  for (const auto& [mes, hodiny] : months) {
    file.seekp(static_cast<std::streamoff>(At(n, kmen::TYDENUVAZVMES) + static_cast<std::size_t>(mes - 1) * 2));
    const char bytes[2] = {static_cast<char>(hodiny & 0xFF), static_cast<char>((hodiny >> 8) & 0xFF)};
    file.write(bytes, 2);
  }
  ASSERT_TRUE(file.good());
}

class QuarterEndRunTest : public pel::vypoc::run_test::WholeRunTest {};

// At the end of March the next quarter's average comes from the quarter's
// gross and hours the run has just collected; the quarter's weekly time is
// kept only from June 2026 on (not in June 2025).
TEST_F(QuarterEndRunTest, NextQuartersAverageInTheMasterRecord) {
  struct Case {
    int rok, mes;
    bool tpd;
    int rules_year = 0;  // the rules of another year in this year's folder
  };
  for (const Case& c : std::vector<Case>{{2026, 3, false}, {2026, 6, true}, {2026, 6, false, 2025}}) {
    SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.rules_year ? c.rules_year : c.rok));
    RunFixture f(RunOptions{.year = c.rok, .month = c.mes, .rules_year = c.rules_year});
    const auto employees = RunFixture::three_employees(f.options());
    f.write_period_files(employees);
    f.write_wage_item_names();
    // The payroll program keeps each month's weekly time as the months
    // open; the salaried employee went to half time in the quarter's last.
    SetWeeklyHours(f, 1, {{c.mes - 2, 4000}, {c.mes - 1, 4000}, {c.mes, 2000}});
    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    ClearRunWin(f);
    ASSERT_EQ(Run(f, "225"), 0) << host_->texts();
    const std::string k = f.read_data_file("MZ_KMEN.DTA");

    // The salaried full-timer: a month's salary over the month's hours.
    const std::int32_t hodiny = Field(k, 1, kmen::HODCTVRTLETI);
    const std::int32_t hruba = Field(k, 1, kmen::HRUBAMZDACTVRTLETI);
    ASSERT_GT(hodiny, 0);
    EXPECT_GE(hruba, employees[0].basic_wage);
    const std::int32_t prumer = Field(k, 1, kmen::PRUMZPNASLQ);
    EXPECT_EQ(prumer, pel::kontroly::ROUNDORIG(static_cast<double>(hruba) / hodiny * 10000.0));
    if (c.mes == 3) {
      // 22 working days of 8 hours in March 2026
      EXPECT_EQ(hodiny, 17600);
      EXPECT_EQ(prumer, 23864);  // 42000 / 176
    }
    EXPECT_GT(Field(k, 2, kmen::PRUMZPNASLQ), 0);  // the hourly part-timer
    // The leaver's exit is dated in the folder's year, so only there does
    // the employee leave in the month.
    if (c.rules_year == 0) { EXPECT_EQ(Field(k, 3, kmen::PRUMZPNASLQ), 0); }
    // June: (30 x 40 + 31 x 40 + 30 x 20) / 91 days = 33.4066 hours a week
    EXPECT_EQ(Field(k, 1, kmen::TPD_NASLQ), c.tpd ? 33407 : 0);
  }
}

}  // namespace
