// The payroll data of an earlier month held for an attachment's assessment,
// and the processing month's data given back on every way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "sickleave/screens/engine/AssessmentMonthData.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::sickleave::screens {
namespace {

namespace fs = std::filesystem;

// The processing month is March 2026 (IN) with employee 11; January's
// computed data (OUT) also hold employee 12, who has left since.
class SickLeaveAssessmentMonth : public ::testing::Test {
 protected:
  // The order makes the difference between the months: the master file is written with both
  // employees, copied to January, and only then rewritten with employee 11 alone. Copying after
  // the rewrite would leave January without employee 12.
  void SetUp() override {
    period_.WriteParam();
    base::StartParams().EnsurePayrollLockFiles();
    period_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK EMIL"}});
    base::TParamSpust_obj january = base::StartParams();
    // Set on a copy, so the shared start parameters stay on March; the copy only serves to find
    // January's folder and create its lock files.
    january.SetPeriod(1, 2);
    const std::string dir = january.GetPeriodDataDir(0);
    fs::create_directories(dir);
    Copy("MZ_PARAM.DTA", dir, {{629, 1}, {689, 'O'}});
    Copy("MZ_KMEN.DTA", dir, {{3, 1}, {12, 'O'}});
    january.EnsurePayrollLockFiles();
    period_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    // The addresses are taken once the files are ready and are what ExpectOwnData later compares
    // with.
    start_ = &base::StartParams();
    company_ = &params::CompanyParams();
  }
  // A file of the processing month copied into `dir` with some bytes set.
  void Copy(const char* name, const std::string& dir, const std::vector<std::pair<std::size_t, char>>& bytes) {
    // Reads the processing month's file as it is at this moment. The offsets are not checked, so
    // they must lie inside the file.
    std::vector<std::uint8_t> data = period_.ReadFile(name);
    for (const auto& [at, value] : bytes) data[at] = static_cast<std::uint8_t>(value);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the next step reads it. `dir` must end with its separator.
    std::ofstream(dir + name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                      static_cast<std::streamsize>(data.size()));
  }
  // The processing month's start parameters, company parameters and table.
  void ExpectOwnData() {
    // Compares addresses, not contents: an equal copy left in place of the original object would
    // fail here.
    EXPECT_EQ(&base::StartParams(), start_);
    EXPECT_EQ(base::StartParams().GetMonth(), 3);
    EXPECT_EQ(&params::CompanyParams(), company_);
    EXPECT_EQ(table_, &own_table_);
  }

  testsupport::PeriodFilesFixture period_{{.month = 3}};
  platform::ScopedDialogHost dialogs_guard_{std::make_unique<platform::RecordingDialogHost>()};
  // Must be declared after the guard: the cast is valid only because the guard has just installed
  // a RecordingDialogHost.
  platform::RecordingDialogHost* dialogs_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  base::TParamSpust_obj* start_ = nullptr;
  params::TParam* company_ = nullptr;
  tableview::TExtTableIndexFilter own_table_;
  // The pointer handed to the code under test, which redirects it to the month's table; own_table_
  // is where it has to point again.
  tableview::TExtTableIndexFilter* table_ = &own_table_;
};

TEST_F(SickLeaveAssessmentMonth, TheMonthsDataStandWhileHeldAndGoBackAfterwards) {
  {
    // The inner block ends the object's life, and the data must be back right after it.
    TAssessmentMonthData month(table_);
    // Employee 12 stands only in January's master file, so finding him proves that January's data
    // are read and not March's.
    ASSERT_TRUE(month.Open({1, 2026}, 12)) << dialogs_->texts();
    ASSERT_NE(month.Employee(), nullptr);
    EXPECT_EQ(month.Employee()->PersonalNumber(), 102);
    EXPECT_EQ(base::StartParams().GetMonth(), 1);
    EXPECT_EQ(base::StartParams().GetState(), 2);
    EXPECT_NE(&params::CompanyParams(), company_);
    EXPECT_NE(table_, &own_table_);
    ASSERT_NE(table_->EOLKmen, nullptr);
    EXPECT_NE(table_->EOLKmen->FindById(12), nullptr);
  }
  ExpectOwnData();
  EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
}

TEST_F(SickLeaveAssessmentMonth, AMonthThatCannotServeIsRefusedWithItsDataGivenBack) {
  // The rows fail at successive steps: no payroll folder for the month, no master file, and an
  // employee id that the month's file lacks.
  struct Row {
    core::TYPOBDOBI period;
    std::int32_t employee;
    const char* message;
  };
  const Row rows[] = {
      {{1, 2024}, 11, "V období:01/2024 není v datech k dispozici složka MZDY\rByla firma v tu dobu zavedená a počítaná?"},
      {{2, 2026}, 11, "V období:02/2026 není v datech k dispozici Kmenový soubor zaměstnanců"},
      {{1, 2026}, 99, "Nelze najít ID zaměstnance v kmenových údajích období:01/2026\rSlučovali jsme Vám kmenová data"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // Drops the messages of the row before, so only this row's refusal is searched.
    dialogs_->clear();
    TAssessmentMonthData month(table_);
    EXPECT_FALSE(month.Open(row.period, row.employee));
    EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
    EXPECT_EQ(month.Employee(), nullptr);
    // `month` is still alive here, so a refused Open has to give the data back itself and not
    // leave it to the destructor.
    ExpectOwnData();
  }
}

TEST_F(SickLeaveAssessmentMonth, AFailureOfTheWorkStillGivesTheDataBack) {
  int calls = 0;
  // The first argument is the number of months back and goes with the period: 2 for 01/2026, seen
  // from March.
  EXPECT_THROW((void)WithAssessmentMonthData(2, {1, 2026}, 12, table_,
                                             [&](master::Type_Kmen_obj* employee) -> bool {
                                               ++calls;
                                               EXPECT_NE(employee, nullptr);
                                               EXPECT_EQ(base::StartParams().GetMonth(), 1);
                                               throw std::runtime_error("the fill failed");
                                             }),
               std::runtime_error);
  // The work did run once, so the exception came from inside it and was passed on after the data
  // were restored.
  EXPECT_EQ(calls, 1);
  ExpectOwnData();
  // The work's refusal and a refused month likewise; the processing month
  // itself is worked on as it is.
  EXPECT_FALSE(WithAssessmentMonthData(2, {1, 2026}, 12, table_, [](master::Type_Kmen_obj*) { return false; }));
  ExpectOwnData();
  // The work would raise `calls` if it ran; it stays at 1, so a month that cannot be opened never
  // reaches the work.
  EXPECT_FALSE(WithAssessmentMonthData(1, {2, 2026}, 12, table_, [&](master::Type_Kmen_obj*) { return ++calls > 0; }));
  EXPECT_EQ(calls, 1);
  ExpectOwnData();
  // With 0 months back nothing is switched and the work gets a null employee even though id 11
  // exists, so it must cope with null.
  EXPECT_TRUE(WithAssessmentMonthData(0, {3, 2026}, 11, table_, [&](master::Type_Kmen_obj* employee) {
    EXPECT_EQ(employee, nullptr);
    EXPECT_EQ(&base::StartParams(), start_);
    return true;
  }));
  ExpectOwnData();
}

// Parameters of the month that cannot be read fail inside the switch: the
// data go back before the failure reaches the caller.
TEST_F(SickLeaveAssessmentMonth, AnUnreadableMonthFailsWithTheDataGivenBack) {
  base::TParamSpust_obj january = base::StartParams();
  january.SetPeriod(1, 2);
  // Cuts the file to five bytes but leaves January's folder and master file, so opening gets as
  // far as reading the parameters.
  std::ofstream(january.GetPeriodDataDir(0) + "MZ_PARAM.DTA", std::ios::binary | std::ios::trunc) << "short";
  TAssessmentMonthData month(table_);
  // As with a refusal, the data must be back while the object still lives.
  EXPECT_ANY_THROW((void)month.Open({1, 2026}, 12));
  ExpectOwnData();
}

}  // namespace
}  // namespace pel::sickleave::screens
