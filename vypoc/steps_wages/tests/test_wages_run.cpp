// The wage steps inside a whole computation run (actions 224 and 225) of a
// small company, read back from the files the run leaves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/codepages/code_pages.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/U_WDKJXR.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/run/GorvaxProgram.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::samples::RunFixture;

using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::kKmen;
using pel::vypoc::step_test::Put;

class WagesRunTest : public pel::vypoc::run_test::WholeRunTest {};

TEST_F(WagesRunTest, MonthlyHourlyAndLeaverThroughTheWholeRun) {
  RunFixture f;  // February 2026: 20 working days, the 1st a Sunday
  f.write_period_files(RunFixture::three_employees());

  // Every employee accumulates a quarterly bonus base from the month's basic
  // wage; the salaried one has an employer contribution M88 of 1 000 without
  // a deduction to carry it, the part-timer one with deduction 74 of order 1.
  std::string kmen_bytes = f.read_data_file("MZ_KMEN.DTA");
  for (int n = 1; n <= 3; ++n) {
    Put(kmen_bytes, At(n, kmen::PREMMESKOD), 36, 1);
    Put(kmen_bytes, At(n, kmen::PREMMESOBD), 3, 1);
    Put(kmen_bytes, At(n, kmen::PREMMESPROC), 10, 1);
    Put(kmen_bytes, At(n, kmen::PREMMESZAKLAD), 0, 4);
  }
  for (int n : {1, 2}) {
    const pel::master::Field pp = pel::master::Member(kmen::PP, 1, pel::master::pp_row::DRUH);
    Put(kmen_bytes, static_cast<std::size_t>(n) * kKmen + pp.offset, 88, 1);
    Put(kmen_bytes, static_cast<std::size_t>(n) * kKmen + pp.offset + 1, 3, 1);
    Put(kmen_bytes, static_cast<std::size_t>(n) * kKmen + pp.offset + 2, 1000, 4);
  }
  const pel::master::Field sr0 = pel::master::Member(kmen::SR, 0, pel::master::sr_row::PORADI);
  Put(kmen_bytes, 2 * kKmen + sr0.offset, 1, 1);
  Put(kmen_bytes, 2 * kKmen + sr0.offset + 1, 74, 1);
  pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_bytes);

  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

  const std::string kmen = f.read_data_file("MZ_KMEN.DTA");
  // The bonus base took February's basic wage: the whole monthly wage, 80
  // hours at 210.00, and 10 of 20 days of 36 000 before the exit on the 15th.
  EXPECT_EQ(Get(kmen, At(1, kmen::PREMMESZAKLAD), 4), 42000);
  EXPECT_EQ(Get(kmen, At(2, kmen::PREMMESZAKLAD), 4), 16800);
  EXPECT_EQ(Get(kmen, At(3, kmen::PREMMESZAKLAD), 4), 18000);
  // Mode 0 accumulates and pays nothing.
  EXPECT_EQ(host_->texts().find("prémií"), std::string::npos);
  // The contribution goes through the part-timer's deduction 74: the month's
  // deduction line carries it, and a contribution kind keeps no balance on
  // its row after the month.
  const pel::master::Field zust = pel::master::Member(kmen::SR, 0, pel::master::sr_row::ZUSTATEK);
  EXPECT_EQ(Get(kmen, 2 * kKmen + zust.offset, 4), 0);
  const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
  constexpr std::size_t kSraz = 401;
  ASSERT_EQ(sraz.size() % kSraz, 0u);
  int lines_of_74 = 0;
  for (std::size_t off = 0; off < sraz.size(); off += kSraz) {
    if (static_cast<std::uint8_t>(sraz[off + 41]) != 74) continue;
    ++lines_of_74;
    EXPECT_EQ(Get(sraz, off + 50, 4), 1000);
  }
  EXPECT_EQ(lines_of_74, 1);

  // The salaried employee's contribution without a deduction is reported.
  const std::string instr = f.read_data_file("MZ_INSTR.DTA");
  ASSERT_EQ(instr.size() % 3001, 0u);
  int nalezeno = 0;
  for (std::size_t off = 0; off < instr.size(); off += 3001) {
    pel::vypoc::TVetaMzInstr r;
    std::copy(instr.begin() + static_cast<std::ptrdiff_t>(off), instr.begin() + static_cast<std::ptrdiff_t>(off + 3001),
              r.Bytes().begin());
    const std::string text = pel::core::ToUtf8(pel::core::CodeTable::Kamenicky,
                                               pel::kontroly::JXRDEKODUJSTR(r.text(pel::vypoc::instr::POPIS)));
    if (text == "POZOR !!! Nenalezena srážka 74 s nenulovým pořadím pro příspěvek na dopl.penz.spoř. M88") {
      ++nalezeno;
      EXPECT_EQ(r.i32(pel::vypoc::instr::OSCIS), 11);
    }
  }
  EXPECT_EQ(nalezeno, 1);
}

}  // namespace
