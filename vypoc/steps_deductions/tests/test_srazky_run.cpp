// Deductions through the whole computation (actions 224 and 225) of a small
// company, read back from the master file and the deduction file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "samples/run_fixture.h"
#include "vypoc/tests/run_test_support.h"
#include "vypoc/tests/step_test_support.h"

namespace {

using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;
namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;

using pel::vypoc::step_test::At;
using pel::vypoc::step_test::Get;
using pel::vypoc::step_test::Put;

constexpr std::size_t kSraz = 401;

std::int64_t Field(const std::string& k, int n, const pel::master::Field& f) {
  return Get(k, At(n, f), f.width > 4 ? 4 : f.width);
}

void SetField(std::string& k, int n, const pel::master::Field& f, std::uint32_t v) {
  Put(k, At(n, f), v, f.width > 4 ? 4 : f.width);
}

pel::master::Field Row(int i, const pel::master::Field& f) { return pel::master::Member(kmen::SR, i, f); }

class DeductionsRunTest : public pel::vypoc::run_test::WholeRunTest {};

TEST_F(DeductionsRunTest, ExecutionAndOneOffDeductionOfASalariedEmployee) {
  RunFixture f(RunOptions{.year = 2026, .month = 2});
  RunEmployee e = RunFixture::three_employees(f.options())[0];
  e.social_insurance = 1;
  e.health_insurance = 1;
  e.declaration = 1;
  // The fixture stores item 100 + number: 110 is the one-off deduction of kind 10.
  e.wage_items = {{110, 500}};
  f.write_period_files({e});
  f.write_wage_item_names();
  std::string k = f.read_data_file("MZ_KMEN.DTA");
  SetField(k, 1, kmen::VYZOSEXISTMIN, 2);
  SetField(k, 1, Row(0, sr::PORADI), 1);
  SetField(k, 1, Row(0, sr::DRUH), 27);
  SetField(k, 1, Row(0, sr::ZAPIS), 1);
  SetField(k, 1, Row(0, sr::ZUSTATEK), 100000);
  pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", k);

  ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
  ClearRunWin(f);
  ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

  // 42 000 less 2 982, 1 890 and 3 730 leaves 33 398; with two dependants
  // 21 153 is protected and a third of the rest, 4 081, goes to the execution.
  k = f.read_data_file("MZ_KMEN.DTA");
  EXPECT_EQ(Field(k, 1, Row(0, sr::ZUSTATEK)), 100000 - 4081);
  EXPECT_EQ(Field(k, 1, Row(0, sr::DOSUDUHRAZENO)), 4081);
  EXPECT_EQ(Field(k, 1, Row(0, sr::PORADI)), 1);

  const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
  std::int64_t execution = -1, one_off = -1;
  for (std::size_t off = 0; off + kSraz <= sraz.size(); off += kSraz) {
    const auto druh = Get(sraz, off + 41, 1);
    if (druh == 27) {
      execution = Get(sraz, off + 42, 4);
      EXPECT_EQ(Get(sraz, off + 50, 4), 100000 - 4081);
      EXPECT_EQ(Get(sraz, off + 267, 1), 1);
    }
    if (druh == 10) one_off = Get(sraz, off + 42, 4);
  }
  EXPECT_EQ(execution, 4081);
  EXPECT_EQ(one_off, 500);
}

}  // namespace
