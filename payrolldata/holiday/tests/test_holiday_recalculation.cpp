// The holiday entitlement of all employees computed again: only before the
// computation, only for current employees, and the master file written in
// one step that never overwrites a record another user holds.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"

using namespace pel;

namespace {

constexpr std::size_t kKmen = 16381;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class HolidayRecalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3});
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto employees = samples::RunFixture::three_employees(fixture->options());
    employees[1].work_state = 10;  // starts next month
    employees[2].exit_month = 0;
    employees[2].exit_day = 0;
    employees[2].exit_year = 0;
    fixture->write_period_files(employees);
    // The third record carries the marker of a cancelled record.
    master_path = fixture->data_dir() + "MZ_KMEN.DTA";
    std::string m = ReadFile(master_path);
    m[kKmen * 3 + master::kmen::EINDIKACEZRUSENEVETY.offset] = 1;
    std::ofstream(master_path, std::ios::binary | std::ios::trunc) << m;
    std::ofstream(fixture->data_dir() + "MZ_PARAM.LCK", std::ios::binary);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    params::ResetCompanyParams();
    guard.reset();
    records::FreeDfdFiles();
  }
  std::string Record(const std::string& file, int n) const { return file.substr(kKmen * static_cast<std::size_t>(n), kKmen); }

  std::unique_ptr<samples::RunFixture> fixture;
  std::string master_path;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

}  // namespace

TEST_F(HolidayRecalculation, OnlyCurrentEmployeesAreComputedAgainAndEveryRecordIsWrittenBack) {
  // The file as a plain save writes it, every record in its stored form.
  (void)params::CompanyParams();
  {
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(list.SaveAll());
  }
  const std::string before = ReadFile(master_path);
  ASSERT_TRUE(payrolldata::RecalculateHolidayForAll()) << host->texts();
  const std::string after = ReadFile(master_path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(Record(after, 1), Record(before, 1));  // a current employee: his entitlement computed
  EXPECT_EQ(Record(after, 2), Record(before, 2));  // work state 10
  EXPECT_EQ(Record(after, 3), Record(before, 3));  // a cancelled record
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
}

TEST_F(HolidayRecalculation, AfterTheComputationNothingIsReadOrWritten) {
  std::vector<std::uint8_t> par = fixture->read_parameters();
  // The month was computed: the computation's date stamp is set.
  const std::size_t at = params::FindParamField("VYPOCETMEZD")->file_offset;
  par[at] = 1;
  par[at + 1] = 2;
  fixture->write_parameters(par);
  const std::string before = ReadFile(master_path);
  EXPECT_FALSE(payrolldata::RecalculateHolidayForAll());
  EXPECT_EQ(host->texts(), "Dovolenou lze přepočítat pouze ve stavu IN - před výpočtem");
  EXPECT_EQ(ReadFile(master_path), before);
}

TEST_F(HolidayRecalculation, ARecordAnotherUserHoldsStopsTheRunAndTheFileStaysAsItWas) {
  base::SetNetworkLockingOn(true);
  (void)params::CompanyParams();
  master::TExtObjectListKmen other;
  ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(other.LockForChange(*other.RecordAt(2), false), base::TReadLockResult::Read);
  const std::string before = ReadFile(master_path);
  host->clear();
  EXPECT_FALSE(payrolldata::RecalculateHolidayForAll());
  EXPECT_FALSE(host->entries().empty());
  EXPECT_EQ(ReadFile(master_path), before);
  base::SetNetworkLockingOn(false);
}
