// The small payroll functions: code validators, names, joining, time texts
// and the label renewal that reports the steps it could not do.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/S_NUM.h"
#include "params/company/param_services.h"
#include "payrolldata/functions/U_MzFunc.h"
#include "records/dfd/Data_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/CompanyFixture.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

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

// Every step runs, the master file's first; what failed is named, and
// nothing is left out as unavailable.
TEST(PayrollFunctions, RestoringLabelsRunsEveryStepAndNamesTheFailedOnes) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost dialogs(std::move(h));
  testsupport::CompanyFixture company{{.company = 2, .month = 4}};
  testsupport::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  auto installed = period.Install();
  const bool restored = RestoreFileLabels();
  ASSERT_FALSE(host->entries().empty());
  const std::string text = host->entries().back().message.text;
  EXPECT_EQ(text.find("není k dispozici"), std::string::npos) << text;
  if (restored) {
    EXPECT_EQ(text, "Obnova jmenovek byla v pořádku provedena.");
  } else {
    EXPECT_EQ(text.rfind("Obnova jmenovek se nezdařila chyba :", 0), 0u) << text;
    EXPECT_NE(text.find(" - nezdařilo se"), std::string::npos) << text;
  }
}

