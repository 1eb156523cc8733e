// Sickness and holiday inside a whole computation run (actions 224 and 225)
// of a small company in February, read back from the files the run leaves:
// the compensation file, the instructions and the master record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "samples/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/steps_inputs/tests/inputs_test_support.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::samples::RunFixture;
using pel::samples::RunOptions;
using pel::vypoc::step_test::At;
using pel::vypoc::step_test::FullDayDeviation;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::Put;
using pel::vypoc::step_test::WriteItems;

class SickRunTest : public pel::vypoc::run_test::WholeRunTest {
 protected:
  // The decoded instruction lines of one employee.
  static std::vector<std::string> Instructions(const RunFixture& f, std::int32_t oscis) {
    std::vector<std::string> out;
    for (const auto& [o, text] : pel::vypoc::step_test::RunInstructions(f)) {
      if (o == oscis) out.push_back(text);
    }
    return out;
  }
};

TEST_F(SickRunTest, TwentyDaysOfSicknessAndTwoDaysOfHolidayInFebruary) {
  for (const int year : {2025, 2026}) {
    SCOPED_TRACE(year);
    RunFixture f(RunOptions{.year = 2026, .month = 2, .rules_year = year});
    f.write_period_files(RunFixture::three_employees());

    // The salaried employee: 250.00 Kč average, 20 days of holiday a year.
    std::string kmen_bytes = f.read_data_file("MZ_KMEN.DTA");
    Put(kmen_bytes, At(1, kmen::PRUMZP), 25000, 4);
    Put(kmen_bytes, At(1, kmen::DOVNAROKHOD), 16000, 4);
    Put(kmen_bytes, At(1, kmen::DENNIUVAZ), 800, 2);
    pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_bytes);

    // Sick from the first Monday for 20 calendar days, then holiday on the
    // Monday and Tuesday after.
    int pondeli = 1;
    while (pel::vypoc::inputs_test::DenTydne(year, 2, pondeli) != 1) ++pondeli;
    WriteItems(f, 1, 101,
               {FullDayDeviation(1, 2, pondeli, pondeli + 19), FullDayDeviation(2, 9, pondeli + 21, pondeli + 22)});

    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    ClearRunWin(f);
    ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

    // One compensation record: ten working days of the first fourteen at
    // 60 % of 225.00 Kč.
    const std::string nahpn = f.read_data_file("MZ_NAHPN.DTA");
    ASSERT_EQ(nahpn.size() % 79, 0u);
    std::vector<pel::vypoc::TVetaNahradPriPN> zaznamy;
    for (std::size_t off = 0; off + 79 <= nahpn.size(); off += 79) {
      pel::vypoc::TVetaNahradPriPN r;
      std::copy(nahpn.begin() + static_cast<std::ptrdiff_t>(off), nahpn.begin() + static_cast<std::ptrdiff_t>(off + 79),
                r.Bytes().begin());
      zaznamy.push_back(r);
    }
    ASSERT_EQ(zaznamy.size(), 1u);
    EXPECT_EQ(zaznamy[0].i32(pel::payrolldata::nahpn::ID_ZAM), 101);
    EXPECT_EQ(zaznamy[0].u8(pel::payrolldata::nahpn::MESIC), 2);
    EXPECT_EQ(zaznamy[0].i16(pel::payrolldata::nahpn::KODODCH), 2);
    EXPECT_EQ(zaznamy[0].u8(pel::payrolldata::nahpn::DNYKALMES), 20);
    EXPECT_EQ(zaznamy[0].i32(pel::payrolldata::nahpn::HODNAHR), 8000);
    EXPECT_EQ(zaznamy[0].i32(pel::payrolldata::nahpn::NAHRADAVYPLAC), 10800);
    EXPECT_EQ(zaznamy[0].i32(pel::payrolldata::nahpn::REDPRUMNP), 2250000);
    EXPECT_EQ(zaznamy[0].get(pel::payrolldata::nahpn::DAT21DNE).DEN, pondeli + 13);

    const std::vector<std::string> zpravy = Instructions(f, 11);
    EXPECT_EQ(std::count(zpravy.begin(), zpravy.end(), "POZOR - Zaměstnanci náleží dávky NP - vystavte Přílohu"), 1);

    const std::string kmen = f.read_data_file("MZ_KMEN.DTA");
    // The sickness ended in the month: its counts start afresh next time.
    EXPECT_EQ(Get(kmen, At(1, kmen::KDNYNEMOC), 2), 0);
    EXPECT_EQ(Get(kmen, At(1, kmen::NEMOCVYLOUC), 1), 20);
    // Two days of holiday drawn, eighteen left.
    EXPECT_EQ(Get(kmen, At(1, kmen::DOVCERPANIHOD), 4), 1600);
    // The month's days of the pension record count the holiday as whole days.
    EXPECT_EQ(Get(kmen, At(1, kmen::ODPRACDNYREN), 2), 2 + (20 - 15 - 2));
  }
}

}  // namespace
