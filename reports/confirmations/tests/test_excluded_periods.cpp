// Report 200: which wage-list entries count as excluded periods, the rows
// of this and last year (this year only up to the processed month), the
// printed list read back, and the run by number twice in a row with the
// view freed after each.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reports/confirmations/U_S_VylDobyPrijmy.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Value;

class ExcludedPeriods : public pel::testsupport::recap::RecapPeriod {};

TEST(ExcludedPeriodEntries, OnlyInjuryAndQuarantineDaysWithDays) {
  struct Case {
    std::uint8_t item, group;
    std::int32_t calendar_days;
    bool kept;
  };
  const Case cases[] = {
      {4, 4, 3, true},  {5, 4, 1, true},   {6, 4, 31, true},
      {3, 4, 5, false},   // another day item
      {7, 4, 5, false},   // another day item
      {5, 4, 0, false},   // no day
      {5, 4, -2, false},  // a correction below zero
      {5, 1, 3, false},   // a wage item of the same number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.item) << "/" << int(c.group) << "/" << c.calendar_days);
    pel::payrolldata::Type_MzlPol_obj entry;
    // The calendar days stand in the entry's high half.
    entry.Set(41, 3, c.item, c.group, static_cast<std::int32_t>(static_cast<std::uint32_t>(c.calendar_days) << 16));
    EXPECT_EQ(pel::reports::IsExcludedPeriodEntry(&entry, 0), c.kept);
  }
  EXPECT_FALSE(pel::reports::IsExcludedPeriodEntry(nullptr, 0));
}

TEST_F(ExcludedPeriods, RowsOfBothYearsPrintedOnEveryPage) {
  Set("P001", "Firma s.r.o.");
  pel::reports::VdpTTableIndexFilter view;
  // Sickness (item 2) is no excluded period; November lies past the
  // processed month. The assessment bases are the months' incomes; July's
  // lies two months away from any excluded period.
  Fill(view, {{1,
               {{"KD_UrazNeprac", 3, 2}, {"KD_Nemoc", 10, 3}, {"KD_Karantena", 5, 4}, {"KD_UrazPrac", 9, 11},
                {"M_ZaklPojSoc", 24000, 1}, {"M_ZaklPojSoc", 25000, 2}, {"M_ZaklPojSoc", 26000, 3},
                {"M_ZaklPojSoc", 27000, 4}, {"M_ZaklPojSoc", 28000, 5}, {"M_ZaklPojSoc", 29000, 7}},
               {}},
              {1, {{"KD_Nemoc", 4, 1}, {"M_ZaklPojSoc", 30000, 1}}, {}}});
  // Last year's file: employee 1 had a work injury in December.
  const std::string last_path = period.company().params().GetWageListFilePath(true);
  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(last_path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    pel::payrolldata::TWageListDRecord r{};
    pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, 41);
    pel::testsupport::recap::PutValue(r, {"KD_UrazPrac", 7, 12});
    pel::testsupport::recap::PutValue(r, {"M_ZaklPojSoc", 22000, 12});
    pel::testsupport::recap::PutValue(r, {"M_ZaklPojSoc", 21000, 11});
    pel::testsupport::recap::PutValue(r, {"M_ZaklPojSoc", 20000, 10});
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForRead(last_path, 0);
    pel::master::Type_Kmen_obj& first = *view.EOLKmen->RecordAt(0);
    first.m().set_i32(pel::master::kmen::MZLPOSMINROK, 1);
    ASSERT_TRUE(pel::payrolldata::LoadWageListsForMaster(first, *s, 1, true));
  }

  auto job = pel::reports::VdpKovraSes::CreateOver(pel::reports::BuildExcludedPeriodsConfirmationLayout, view);
  job->SetOutputFile(period.data_dir() + "vyloucene.pts");
  const int year = pel::params::CompanyParams().GetYear();
  job->SetYears(year, 6);
  pel::reports::PrepareExcludedPeriodsConfirmationJob(*job);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "vyloucene.pdf";
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // Each row once, in order: last year first, then this year's months; the
  // months around the excluded periods with their income only.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < printed.size();) {
    const std::size_t end = printed.find('\n', at);
    const std::string line = printed.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.find("Zaměstnanec") != std::string::npos) lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 7u) << printed;
  const std::string y = std::to_string(year), previous = std::to_string(year - 1);
  const std::vector<std::string> expected[] = {{"11/" + previous, "21000"},
                                               {"12/" + previous, "pracovní úraz", "7", "22000"},
                                               {"01/" + y, "24000"},
                                               {"02/" + y, "úraz mimo zaměstnání", "3", "25000"},
                                               {"03/" + y, "26000"},
                                               {"04/" + y, "karanténa", "5", "27000"},
                                               {"05/" + y, "28000"}};
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const std::string& text : expected[i]) EXPECT_NE(lines[i].find(text), std::string::npos) << text << "\n" << lines[i];
  for (const char* text : {"Potvrzení o vyloučených dobách - příjmech", "Firma s.r.o.", "Vyloučená doba", "Vyměř. základ"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
  // Months away from the excluded periods, the second employee's without
  // any, and the months past the processed one stay out.
  for (const std::string& text : std::vector<std::string>{"11/" + y, "07/" + y, "10/" + previous, "20000", "29000", "30000"})
    EXPECT_EQ(printed.find(text), std::string::npos) << text << "\n" << printed;
}

class ExcludedPeriodsByNumber : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<::platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<::platform::ScopedDialogHost>(std::move(d));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    pel::reportengine::ResetPageSettings();
  }
  void TearDown() override {
    pel::reportengine::dispatch::ClearReportUnits();
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
    pel::reportengine::ResetPageSettings();
  }
  ::platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<::platform::ScopedDialogHost> scope;
};

pel::samples::RunEmployee ExcludedPeriodsEmployee(std::int32_t id) {
  pel::samples::RunEmployee e;
  e.id = id;
  e.personal_number = id;
  e.name_key = "ZAMESTNANEC" + std::to_string(id);
  e.surname = "Zamestnanec" + std::to_string(id);
  e.first_name = "Jan";
  e.basic_wage = 30000;
  return e;
}

void WriteWageLists(const std::string& path, const std::vector<std::vector<Value>>& sheets) {
  auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
  ASSERT_TRUE(s->WriteFileLabel('L', false));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    pel::payrolldata::TWageListDRecord r{};
    pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(101 + i));
    for (const Value& v : sheets[i]) pel::testsupport::recap::PutValue(r, v);
    ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
  }
}

// Each master record after the label gets its wage lists of both years.
void LinkWageLists(const std::string& master_file, int count) {
  std::fstream f(master_file, std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(f.good()) << master_file;
  for (int r = 1; r <= count; ++r)
    pel::master::testing::EditStoredMasterRecord(f, r, [r](pel::master::StoredFieldBytes& m) {
      for (const auto* field : {&pel::master::kmen::MZLPOSPRVNINENULMES, &pel::master::kmen::MZLPOSMINROK})
        m.set_i32(*field, r);
    });
  ASSERT_TRUE(f.good());
}

TEST_F(ExcludedPeriodsByNumber, TheSameRowsTwiceInARow) {
  pel::samples::RunOptions options;
  options.company_name = "Firma s.r.o.";
  pel::samples::RunFixture run(options);
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  run.write_period_files({ExcludedPeriodsEmployee(101), ExcludedPeriodsEmployee(102), ExcludedPeriodsEmployee(103)});
  pel::base::StartParams().EnsureParamLockFile();
  LinkWageLists(run.data_dir() + "MZ_KMEN.DTA", 3);
  // The period is February: March's quarantine is not yet part of it.
  WriteWageLists(
      pel::base::StartParams().GetWageListFilePath(false),
      {{{"KD_Karantena", 4, 1}, {"KD_Karantena", 6, 3}, {"M_ZaklPojSoc", 31000, 1}, {"M_ZaklPojSoc", 32000, 2}},
       {{"KD_Nemoc", 4, 2}},
       {}});
  // The incomes around last year's injury come from last year's file;
  // August's lies too far from it.
  WriteWageLists(pel::base::StartParams().GetWageListFilePath(true), {{},
                                                                      {},
                                                                      {{"KD_UrazNeprac", 12, 10},
                                                                       {"M_ZaklPojSoc", 33000, 9},
                                                                       {"M_ZaklPojSoc", 34000, 11},
                                                                       {"M_ZaklPojSoc", 35000, 8}}});
  pel::reports::RegisterReportUnits();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(200, &shown);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    for (const char* text : {"01/2026", "karanténa", "10/2025", "úraz mimo zaměstnání", "12", "31000", "32000",
                             "33000", "34000"})
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
    for (const char* text : {"03/2026", "35000", "08/2025"})
      EXPECT_FALSE(pel::testsupport::PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
  }
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

}  // namespace

namespace {

TEST(MonthsAroundExcludedPeriods, EachExcludedMonthWithItsNeighboursWithinTheRange) {
  const auto months = [](std::vector<int> excluded, int last) {
    std::vector<bool> flags(24, false);
    for (int m : excluded) flags[m] = true;
    return pel::reports::MonthsAroundExcludedPeriods(flags, last);
  };
  const struct Case {
    std::vector<int> excluded;
    int last;
    std::vector<int> shown;
  } cases[] = {
      {{}, 23, {}},
      {{5}, 23, {4, 5, 6}},
      // Last year's January has no month before it; the processed month
      // none after it.
      {{0}, 23, {0, 1}},
      {{13}, 13, {12, 13}},
      // Neighbours shared by two periods are shown once; December and
      // January join the years.
      {{11, 13}, 23, {10, 11, 12, 13, 14}},
      {{3, 4}, 23, {2, 3, 4, 5}},
      // A period past the processed month is not shown, nor its neighbours.
      {{20}, 15, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.excluded));
    EXPECT_EQ(months(c.excluded, c.last), c.shown);
  }
}

}  // namespace
