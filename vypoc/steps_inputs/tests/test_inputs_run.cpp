// The month's inputs inside a whole computation run (actions 224 and 225)
// of a small company, read back from the files the run leaves: the master
// record's balances, the deduction print lines and the instructions.
#include <gtest/gtest.h>

#include <string>

#include "master/kmen/KmenLayout.h"
#include "samples/TempDir.h"
#include "samples/run_fixture.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::samples::RunFixture;
using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::Put;
using pel::vypoc::step_test::WriteItems;

using InputsRunTest = pel::vypoc::run_test::WholeRunTest;

TEST_F(InputsRunTest, HolidayPersonalDaysAndADeductionThroughTheWholeRun) {
  // The installed suite is the program year's (2026); the rules of 2025 that
  // differ are tested on the steps.
  {
    RunFixture f;  // February 2026: the 10th to the 13th are Tuesday to Friday
    f.write_period_files(RunFixture::three_employees());

    // The salaried employee has 12 hours of last year's holiday and 1.5
    // personal days.
    std::string kmen_bytes = f.read_data_file("MZ_KMEN.DTA");
    Put(kmen_bytes, At(1, kmen::DOVZUSTPREDCHROKYHOD), 1200, 4);
    Put(kmen_bytes, At(1, kmen::FREEDAYSNAROK), 15, 1);
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_bytes);

    // Holiday on the 10th and 11th, personal days on the 12th and 13th, a
    // deduction of kind 21 to creditor 17.
    WriteItems(f, 1, 101, {{1, 9, 0, 0, 11, 10}, {2, 45, 0, 0, 13, 12}, {45, 221, 1200, 17, 0, 0}});

    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    ClearRunWin(f);
    ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

    const std::string kmen = f.read_data_file("MZ_KMEN.DTA");
    // Last year's 12 hours are drawn first; the rest of the holiday is this year's.
    EXPECT_EQ(Get(kmen, At(1, kmen::DOVCERPANILONSKEHOD), 4), 1200);
    // One whole personal day, then the last half day; the clerk is told once.
    EXPECT_EQ(Get(kmen, At(1, kmen::FREEDAYSCERP), 1), 15);

    const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
    int kind21 = 0;
    for (std::size_t off = 0; off + 401 <= sraz.size(); off += 401) {
      if (static_cast<std::uint8_t>(sraz[off + 41]) != 21) continue;
      ++kind21;
      EXPECT_EQ(Get(sraz, off + 0, 4), 101);
      EXPECT_EQ(Get(sraz, off + 42, 4), 1200);
      EXPECT_EQ(Get(sraz, off + 54, 2), 17);
    }
    EXPECT_EQ(kind21, 1);

    int zprav = 0;
    for (const auto& [oscis, text] : pel::vypoc::step_test::RunInstructions(f)) {
      if (text == "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, zbývající hodiny převedeny") {
        ++zprav;
        EXPECT_EQ(oscis, 11);
      }
    }
    EXPECT_EQ(zprav, 1);
  }
}

}  // namespace
