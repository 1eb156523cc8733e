// The label renewal of the advance-change, gross-wage and sick-pay files
// after the plant number changed: the plant is renewed while the period
// stays (or moves with the period flag), nothing else of the file changes,
// and missing, empty or cut-off files are handled without damage.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/advances/AdvanceChangeFile.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;

namespace {

struct LabelledFile {
  const char* name;
  std::size_t record_length;
  char kind;
  std::function<bool(bool)> renew;
};

const std::vector<LabelledFile>& Files() {
  static const std::vector<LabelledFile> files = {
      {"MZ_ZALOH.DTA", 47, 'Z', ResetAdvanceChangesFile},
      {"MZ_DAZUD.DTA", 18, 'H', ResetGrossWageFile},
      {"MZ_PNROK.DTA", 79, 'P', ResetSickPayCompensationFile},
  };
  return files;
}

struct PeriodFileLabels : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
  }
  void TearDown() override { installed.reset(); }

  // A label of plant 1 for 12/2025 in state O, then `records` records of 0x5A.
  std::vector<std::uint8_t> Write(const LabelledFile& f, int records, std::size_t cut = 0) {
    std::vector<std::uint8_t> bytes(f.record_length * static_cast<std::size_t>(records + 1), 0x5A);
    std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(f.record_length), 0);
    bytes[1] = 1;
    bytes[2] = 25;
    bytes[3] = 12;
    bytes[4] = static_cast<std::uint8_t>(f.record_length);
    bytes[7] = static_cast<std::uint8_t>(f.kind);
    bytes[12] = 'O';
    bytes.resize(bytes.size() - cut);
    std::ofstream(Path(f), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  std::string Path(const LabelledFile& f) const { return company.period_data_dir() + f.name; }

  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(PeriodFileLabels, ThePlantIsRenewedAndThePeriodStaysUnlessAsked) {
  for (const LabelledFile& f : Files()) {
    SCOPED_TRACE(f.name);
    std::vector<std::uint8_t> expected = Write(f, 2);
    ASSERT_TRUE(f.renew(false));
    expected[1] = 3;  // only the plant changes
    EXPECT_EQ(file_bytes(Path(f)), expected);

    ASSERT_TRUE(f.renew(true));
    const std::vector<std::uint8_t> moved = file_bytes(Path(f));
    ASSERT_EQ(moved.size(), expected.size());
    EXPECT_EQ(moved[1], 3);
    EXPECT_EQ(moved[2], 26);
    EXPECT_EQ(moved[3], 4);
    EXPECT_EQ(moved[7], static_cast<std::uint8_t>(f.kind));
    EXPECT_TRUE(std::equal(moved.begin() + static_cast<std::ptrdiff_t>(f.record_length), moved.end(),
                           expected.begin() + static_cast<std::ptrdiff_t>(f.record_length)));
  }
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(PeriodFileLabels, MissingEmptyAndCutFilesAreHandledWithoutDamage) {
  for (const LabelledFile& f : Files()) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove(Path(f));
    EXPECT_TRUE(f.renew(false));
    EXPECT_FALSE(std::filesystem::exists(Path(f)));  // never made

    std::ofstream(Path(f), std::ios::binary).close();
    EXPECT_TRUE(f.renew(false));
    EXPECT_FALSE(std::filesystem::exists(Path(f)));  // an empty file goes

    const std::vector<std::uint8_t> cut = Write(f, 2, 5);
    EXPECT_FALSE(f.renew(false));
    EXPECT_EQ(file_bytes(Path(f)), cut);
    std::filesystem::remove(Path(f));
  }
}

// The month's compensation file has no label: its first record is data and
// must never be overwritten by a label.
TEST_F(PeriodFileLabels, TheMonthlyCompensationFileIsNeverLabelled) {
  const std::string monthly = company.period_data_dir() + "MZ_NAHPN.DTA";
  const std::vector<std::uint8_t> data(79 * 2, 0x41);
  std::ofstream(monthly, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), 158);
  EXPECT_TRUE(ResetSickPayCompensationFile(true));
  EXPECT_EQ(file_bytes(monthly), data);
}

}  // namespace
