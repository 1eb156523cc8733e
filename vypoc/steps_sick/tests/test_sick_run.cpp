// Sickness and holiday inside a whole computation run (actions 224 and 225)
// of a small company in February, read back from the files the run leaves:
// the compensation file, the instructions and the master record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/files/U_WDKJXR.h"
#include "master/kmen/KmenLayout.h"
#include "testsupport/fixtures/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/steps_inputs/tests/inputs_test_support.h"
#include "vypoc/tests/run_test_support.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::testsupport::RunFixture;
using pel::testsupport::RunOptions;

constexpr std::size_t kKmen = 16381;
constexpr std::size_t kMesp = 29;

std::int64_t Get(const std::string& s, std::size_t off, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(s.at(off + i))) << (8 * i);
  if (width == 4) return static_cast<std::int32_t>(v);
  if (width == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int64_t>(v);
}

void Put(std::string& s, std::size_t off, std::int64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) s.at(off + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::size_t At(int n, const pel::master::Field& f) { return static_cast<std::size_t>(n) * kKmen + f.offset; }

class SickRunTest : public pel::vypoc::run_test::WholeRunTest {
 protected:
  // Deviation items of master record fpos: slot 1-22, code, first and last day.
  static void WriteItems(const RunFixture& f, int fpos, std::int32_t id,
                         const std::vector<std::array<int, 4>>& items) {
    std::string mesp = f.read_data_file("MZ_MESP.DTA");
    const std::size_t need = kMesp * (static_cast<std::size_t>(fpos) * 66 + 1);
    if (mesp.size() < need) mesp.resize(need, '\0');
    for (const auto& [slot, code, od, do_] : items) {
      const std::size_t off = kMesp * static_cast<std::size_t>(fpos * 66 - 65 + slot - 1);
      Put(mesp, off, id, 4);
      Put(mesp, off + 15, code, 2);
      Put(mesp, off + 19, do_, 1);
      Put(mesp, off + 20, od, 1);
    }
    pel::testsupport::write_file_at(f.data_dir() + "MZ_MESP.DTA", mesp);
  }
  static std::vector<std::string> Instructions(const RunFixture& f, std::int32_t oscis) {
    std::vector<std::string> out;
    const std::string instr = f.read_data_file("MZ_INSTR.DTA");
    for (std::size_t off = 0; off + 3001 <= instr.size(); off += 3001) {
      pel::vypoc::TVetaMzInstr r;
      std::copy(instr.begin() + static_cast<std::ptrdiff_t>(off),
                instr.begin() + static_cast<std::ptrdiff_t>(off + 3001), r.Bytes().begin());
      if (r.OSCIS() != oscis) continue;
      out.push_back(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, pel::kontroly::JXRDEKODUJSTR(r.POPIS())));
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
    pel::testsupport::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_bytes);

    // Sick from the first Monday for 20 calendar days, then holiday on the
    // Monday and Tuesday after.
    int pondeli = 1;
    while (pel::vypoc::inputs_test::DenTydne(year, 2, pondeli) != 1) ++pondeli;
    WriteItems(f, 1, 101, {{1, 2, pondeli, pondeli + 19}, {2, 9, pondeli + 21, pondeli + 22}});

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
    EXPECT_EQ(zaznamy[0].ID_ZAM(), 101);
    EXPECT_EQ(zaznamy[0].MESIC(), 2);
    EXPECT_EQ(zaznamy[0].KODODCH(), 2);
    EXPECT_EQ(zaznamy[0].DNYKALMES(), 20);
    EXPECT_EQ(zaznamy[0].HODNAHR(), 8000);
    EXPECT_EQ(zaznamy[0].NAHRADAVYPLAC(), 10800);
    EXPECT_EQ(zaznamy[0].REDPRUMNP(), 2250000);
    EXPECT_EQ(zaznamy[0].DAT21DNE().DEN, pondeli + 13);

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
