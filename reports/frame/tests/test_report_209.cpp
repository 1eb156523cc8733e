// Report 209, the repair of the links, run the way the menu and the start
// parameters run it: through the report dispatcher, with the start
// parameters' action parameter choosing the check. What it repaired is read
// back from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/startcheck/LinkRepairStage.h"
#include "payrolldata/startcheck/tests/link_repair_case.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"

namespace pel::payrolldata {
namespace {

namespace checks = startcheck_test;

struct Report209 : checks::LinkRepairCase {
  Report209() { reports::RegisterReportUnits(); }
  ~Report209() override { reportengine::dispatch::ClearReportUnits(); }

  void Run(int parameter) {
    start().SetActionParameter(parameter);
    reportengine::dispatch::DispatchReport(209, -1);
  }
  bool Shown(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Parameter 1: 11 points at 14's personal record and at 12's user-defined
// data, 12 left and cancelled keeps a link to nothing, 13 is active with no
// record at all, 14 is right. Afterwards every link leads to the employee's
// own records, on disk, and nothing of the repair's own is left behind.
TEST_F(Report209, ParameterOneRepairsThePersonalLinksOfTheWholeCompany) {
  WritePersonnel({14, 11});                      // 14 at 1, 11 at 2
  WriteUserData({{1, 14}, {2, 12}, {3, 11}});    // 11's data at 3, 12's at 2
  PatchMaster(1, 1, 1, 0);
  PatchMaster(2, 5, 25, 1);
  PatchMaster(3, -1, 1, 0);
  PatchMaster(4, 1, 1, 0);

  Run(1);

  EXPECT_EQ(caption, "Protokol kontrola Mzdy <=> PERS") << host->texts();
  EXPECT_TRUE(host->saw("V průběhu kontrol jsme zjistili nekonzistence dat")) << host->texts();
  EXPECT_EQ(StoredPpos(1), 2);
  EXPECT_EQ(StoredPpos(2), -1);
  EXPECT_EQ(StoredPpos(3), 3) << "a new record behind the two there were";
  EXPECT_EQ(StoredPpos(4), 1);

  master::TExtObjectListPers persons;
  ASSERT_EQ(persons.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(persons.Count(), 3);
  for (const auto& [id, position] : std::vector<std::pair<int, int>>{{11, 2}, {13, 3}, {14, 1}}) {
    const master::Type_Pers_obj* p = persons.FindByEmployeeId(id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_EQ(p->RecordPosition(), position) << id;
  }
  TExtObjectListUzivData user_data;
  user_data.Load();
  for (const auto& [number, id] : std::vector<std::pair<int, int>>{{1, 14}, {2, 11}, {3, 13}}) {
    const Type_UzivData_obj* u = user_data.FindByRecordNumber(number);
    ASSERT_NE(u, nullptr) << number;
    EXPECT_EQ(u->employee_id, id) << number;
  }
  EXPECT_FALSE(checks::Exists(f.path(kLinkRepairJournalName)));
  EXPECT_FALSE(checks::Exists(LinkRepairCopyOf(start().GetPersonnelMasterPathByKind(0))));

  // Run again, the company agrees with itself: no message, no file changed.
  host->clear();
  lines.clear();
  const auto master_before = checks::ReadAll(f.path("MZ_KMEN.DTA"));
  const auto personnel_before = checks::ReadAll(start().GetPersonnelMasterPathByKind(0));
  Run(1);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(checks::ReadAll(f.path("MZ_KMEN.DTA")), master_before);
  EXPECT_EQ(checks::ReadAll(start().GetPersonnelMasterPathByKind(0)), personnel_before);
}

// Parameter 2 repairs the links into last year's wage lists, which the
// file's label must show to be last year's: a label of this year is
// repaired only after the user says yes, any other year never, and a file
// with its label alone is only told about.
TEST_F(Report209, ParameterTwoRepairsTheLinksIntoLastYearsWageListsByTheFilesLabel) {
  struct Case {
    const char* name;
    int label_year_from_now;  // 0 this year, -1 last year
    std::vector<std::int32_t> records;
    platform::Answer answer;  // to the question asked about this year's label
    bool repaired;
    const char* message;
  };
  const Case cases[] = {
      {"last year's file", -1, {13, 12}, platform::Answer::No, true, "které jsme opravili."},
      {"this year's label, the user goes on", 0, {13, 12}, platform::Answer::Yes, true,
       "jmenovka má v hlavičce aktuální spuštěný rok"},
      {"this year's label, the user stops", 0, {13, 12}, platform::Answer::No, false,
       "jmenovka má v hlavičce aktuální spuštěný rok"},
      {"a label of two years ago", -2, {13, 12}, platform::Answer::Yes, false,
       "jmenovka má v hlavičce uveden rok: "},
      {"its label alone", -1, {}, platform::Answer::Yes, false, "soubor neobsahuje žádná data, pouze jmenovku"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->clear();
    lines.clear();
    caption.clear();
    WriteLastYearWageLists(c.records);
    auto bytes = checks::ReadAll(start().GetWageListFilePath(true));
    bytes[2] = static_cast<std::uint8_t>(start().GetYear() + c.label_year_from_now - 2000);
    checks::WriteAll(start().GetWageListFilePath(true), bytes);
    SetLastYearLink(1, 2);  // 11 points at 12's record
    SetLastYearLink(2, 0);  // 12 lacks his
    SetLastYearLink(3, 1);  // 13 is right
    SetLastYearLink(4, 1);  // 14 points at 13's record and had none last year
    if (c.label_year_from_now == 0) host->queue_answer(c.answer);
    const std::vector<std::int32_t> personal_links = {StoredPpos(1), StoredPpos(2), StoredPpos(3), StoredPpos(4)};
    const auto wage_lists_before = checks::ReadAll(start().GetWageListFilePath(true));

    Run(2);

    EXPECT_TRUE(host->saw(c.message)) << host->texts();
    const std::vector<std::int32_t> links = {StoredLastYearLink(1), StoredLastYearLink(2), StoredLastYearLink(3),
                                             StoredLastYearLink(4)};
    const std::vector<std::int32_t> repaired = {0, 2, 1, 0}, as_they_were = {2, 0, 1, 1};
    EXPECT_EQ(links, c.repaired ? repaired : as_they_were);
    EXPECT_EQ(caption, c.repaired ? "Protokol kontrola Mzdy <=> L_MZL" : "");
    if (c.repaired) {
      EXPECT_TRUE(Shown("V kmenových údajích je odkaz na loňská MZL data jiného zaměstnance"));
      EXPECT_TRUE(Shown("zaměstnanec loňská MZL data nemá. Odkaz jsme zrušili."));
    }
    EXPECT_EQ(checks::ReadAll(start().GetWageListFilePath(true)), wage_lists_before) << "the wage lists are only read";
    // The personal links are not this check's.
    EXPECT_EQ(personal_links, (std::vector<std::int32_t>{StoredPpos(1), StoredPpos(2), StoredPpos(3), StoredPpos(4)}));
  }
}

// A company without last year's wage lists: the check makes the file with
// this year's label, asks about it, and tells that it holds no data; the
// links stay as they are.
TEST_F(Report209, ParameterTwoWithoutLastYearsFileMakesItAndTellsItHoldsNoData) {
  const std::string path = start().GetWageListFilePath(true);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::remove(path);
  SetLastYearLink(1, 2);
  host->queue_answer(platform::Answer::Yes);

  Run(2);

  EXPECT_TRUE(host->saw("jmenovka má v hlavičce aktuální spuštěný rok")) << host->texts();
  EXPECT_TRUE(host->saw("soubor neobsahuje žádná data, pouze jmenovku")) << host->texts();
  EXPECT_FALSE(host->saw("Nepodařilo se načíst")) << host->texts();
  EXPECT_TRUE(checks::Exists(path));
  EXPECT_EQ(StoredLastYearLink(1), 2);
  EXPECT_EQ(caption, "");
}

}  // namespace
}  // namespace pel::payrolldata
