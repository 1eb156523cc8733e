// The small payroll functions: code validators, names, joining, time texts
// and the label renewal that reports the steps it could not do.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/text/S_NUM.h"
#include "params/company/param_services.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "records/dfd/Data_obj.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

TEST(PayrollFunctions, CodeValidators) {
  EXPECT_TRUE(IsKnownDistrictCode("  cz0642 ", false));
  EXPECT_TRUE(IsKnownDistrictCode("--", true));
  EXPECT_FALSE(IsKnownDistrictCode("--", false));
  EXPECT_FALSE(IsKnownDistrictCode("CZ0999", true));
  EXPECT_EQ(DistrictCodeList().size(), 78u);
  EXPECT_TRUE(IsKnownEducationCode("h", false));
  EXPECT_FALSE(IsKnownEducationCode("-", false));
  EXPECT_TRUE(IsKnownPositionInEmployment(1212, false));
  EXPECT_TRUE(IsDecimalRateType(20));
  EXPECT_FALSE(IsDecimalRateType(33));
}

TEST(PayrollFunctions, NamesJoinsAndTimes) {
  EXPECT_EQ(params::EmployeeCategoryName(0), "nezadáno");
  EXPECT_EQ(params::EmployeeCategoryName(9), "DPP");
  EXPECT_EQ(params::EmployeeCategoryName(6), "společník, člen družstva, komanditista");
  EXPECT_THROW((void)params::EmployeeCategoryName(10), core::RangeError);
  EXPECT_EQ(EducationLevelName("T"), "vysokoškolské vzdělání");
  EXPECT_EQ(EducationLevelName("-"), "");
  EXPECT_EQ(JoinNameParts("Bartoloměj", "Nepomucký", "ml.", "z Dvora"), "Bartoloměj Nepomucký");
  EXPECT_EQ(params::FormatAddress(2, "Dlouhá", "12", "110 00", "Praha", "", "3"), "Dlouhá 12/3, 110 00  Praha");
  std::string hours = "7:30";
  double v = 0;
  EXPECT_TRUE(ParseHoursText(hours, v));
  EXPECT_DOUBLE_EQ(v, 7.30);
  hours = "25";
  EXPECT_TRUE(ParseHoursText(hours, v));
  EXPECT_EQ(hours, "");
  EXPECT_EQ(v, -1);
  hours = ":";
  EXPECT_FALSE(ParseHoursText(hours, v));
}

// Every step runs, the master file's first, whatever one of them gives
// (each reports its own failures); only an exception stops the row.
TEST(PayrollFunctions, RestoringLabelsRunsEveryStepAndStopsOnlyOnAnException) {
  struct Case {
    const char* name;
    bool master_throws;
    bool restored;
    const char* last_text;
  };
  const Case cases[] = {
      {"a master step that fails", false, true, "Obnova jmenovek byla v pořádku provedena."},
      {"a master step that throws", true, false, "Obnova jmenovek se nezdařila chyba :zamčeno"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    auto* host = h.get();
    platform::ScopedDialogHost dialogs(std::move(h));
    samples::CompanyFixture company{{.company = 2, .month = 4}};
    samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
    auto installed = period.Install();
    std::size_t told_before_master = 99;
    const bool restored = RestoreFileLabels([&]() -> bool {
      told_before_master = host->entries().size();
      if (c.master_throws) throw std::runtime_error("zamčeno");
      return false;
    });
    EXPECT_EQ(told_before_master, 0u);  // the master file's step comes first
    EXPECT_EQ(restored, c.restored);
    ASSERT_FALSE(host->entries().empty());
    EXPECT_EQ(host->entries().back().message.text, c.last_text);
    // Stopped at once: nothing but the failure was said.
    if (c.master_throws) {
      EXPECT_EQ(host->entries().size(), 1u);
    }
  }
}

