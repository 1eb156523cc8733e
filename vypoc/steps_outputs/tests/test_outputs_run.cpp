// The output items and attendance of a whole computation (actions 224 and
// 225) of a small company, read back from the files the run leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kontroly/files/PeriodRecords.h"
#include "master/kmen/KmenLayout.h"
#include "samples/TempDir.h"
#include "samples/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/steps_outputs/VetaVystupu.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

using pel::samples::RunFixture;
using pel::samples::RunOptions;
using pel::vypoc::TVetaDochazky;
using pel::vypoc::TVetaVystupu;
namespace kmen = pel::master::kmen;
namespace vystu = pel::vypoc::vystu;
namespace doch = pel::vypoc::doch;

using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;

std::int64_t Field(const std::string& kmen_file, int n, const pel::master::Field& f) {
  return Get(kmen_file, At(n, f), f.elem > 4 ? 4 : f.elem);
}

// Every record of the file, read through its record class and written back.
template <class Rec>
std::vector<Rec> Records(const std::string& bytes) {
  std::vector<Rec> out;
  for (std::size_t off = 0; off + Rec::kSize <= bytes.size(); off += Rec::kSize) {
    Rec r;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(off),
              bytes.begin() + static_cast<std::ptrdiff_t>(off + Rec::kSize), r.Bytes().begin());
    out.push_back(r);
  }
  return out;
}
template <class Rec>
std::string Bytes(const std::vector<Rec>& recs) {
  std::string s;
  for (const Rec& r : recs) s.append(r.Bytes().begin(), r.Bytes().end());
  return s;
}

class OutputsRunTest : public pel::vypoc::run_test::WholeRunTest {};

TEST_F(OutputsRunTest, EveryEmployeesBlockAndAttendanceAfterAWholeRun) {
  RunFixture f(RunOptions{.year = 2026, .month = 2});
  const auto employees = RunFixture::three_employees(f.options());
  f.write_period_files(employees);
  f.write_wage_item_names();
  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

  const std::string vystu = f.read_data_file("MZ_VYSTU.DTA");
  const std::string doch = f.read_data_file("MZ_DOCH.DTA");
  const std::string k = f.read_data_file("MZ_KMEN.DTA");
  ASSERT_EQ(vystu.size() % 6, 0u);
  ASSERT_EQ(doch.size(), employees.size() * 756u);  // all three have a schedule
  const std::vector<TVetaVystupu> v = Records<TVetaVystupu>(vystu);
  const std::vector<TVetaDochazky> d = Records<TVetaDochazky>(doch);
  EXPECT_EQ(Bytes(v), vystu);
  EXPECT_EQ(Bytes(d), doch);

  // Blocks one after another, each found from its master record.
  std::size_t pos = 0;
  int blocks = 0;
  while (pos < v.size()) {
    const TVetaVystupu& h = v[pos];
    int n = 0;
    for (int i = 1; i <= static_cast<int>(employees.size()); ++i) {
      if (Field(k, i, kmen::ID_ZAM) == h.i32(vystu::ID_ZAM)) n = i;
    }
    ASSERT_NE(n, 0) << "block of an unknown employee at " << pos;
    EXPECT_EQ(Field(k, n, kmen::VFPOS), static_cast<std::int32_t>(pos));
    ASSERT_LE(pos + 1 + h.u8(vystu::POCPOL), v.size());
    // Items in their order: codes, hours, amounts, deductions, days.
    int last_kind_rank = 0, last_index = 0;
    auto rank = [](int typ) { return typ == 5 ? 1 : typ == 2 ? 2 : typ == 1 ? 3 : typ == 3 ? 4 : 5; };
    std::int32_t hodcelkem = -1, mesmzd = 0;
    for (std::size_t i = pos + 1; i <= pos + h.u8(vystu::POCPOL); ++i) {
      const int r = rank(v[i].u8(vystu::TYP));
      ASSERT_TRUE(r > last_kind_rank || (r == last_kind_rank && v[i].u8(vystu::IDENT) > last_index)) << i;
      last_kind_rank = r;
      last_index = v[i].u8(vystu::IDENT);
      if (v[i].u8(vystu::TYP) == TVetaVystupu::kHodiny && v[i].u8(vystu::IDENT) == 36)
        hodcelkem = v[i].i32(vystu::HODN);
      if (v[i].u8(vystu::TYP) == TVetaVystupu::kCastka && v[i].u8(vystu::IDENT) == 10) mesmzd = v[i].i32(vystu::HODN);
    }
    EXPECT_GE(hodcelkem, 0);  // always written
    if (h.i32(vystu::ID_ZAM) == employees[0].id) {
      EXPECT_EQ(mesmzd, employees[0].basic_wage);
      EXPECT_EQ(hodcelkem, 16000);  // February 2026: 20 days of 8 hours
    }
    pos += 1 + h.u8(vystu::POCPOL);
    ++blocks;
  }
  EXPECT_EQ(blocks, static_cast<int>(employees.size()));

  // The salaried employee worked the whole schedule: 8 hours on each of the
  // month's 20 working days.
  int worked = 0;
  for (const TVetaDochazky& r : d) {
    if (r.i32(doch::ID_ZAM) != employees[0].id) continue;
    for (int day = 1; day <= 28; ++day) worked += r.i16(doch::ODPRACHOD, day);
  }
  EXPECT_EQ(worked, 16000);
}

}  // namespace
