/*
 * Checks the list of insured persons, report 44, which joins a binary file of insurance periods
 * with the employees. WriteInsured makes that file from short period descriptions; Render writes
 * it, fills a view with people, loads the sorted periods and renders the job. Tests on
 * InsuredPersonsReport use this path to check order, bad dates and page breaks. InsuredPersonsRun
 * tests start the report by its number instead, with the file present or absent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insured_persons.h"
#include "printtemplates/KovraSes.h"
#include "reports/levybases/U_S_spo.h"
#include "reports/levybases/tests/levybases_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"

namespace {

using namespace pel;
using pel::reports::levybases::SezPojTTableIndexFilter;
using pel::testsupport::recap::Person;

// A period without years: WriteInsured puts 2026 into both dates. Days and months are not checked
// here, so a test can describe a date that does not exist.
struct InsuredPersonsListPeriod {
  std::uint16_t insurer;
  std::int32_t personal_number;
  int from_day, from_month, to_day, to_month;
};

// Replaces the whole file with the given periods, in the order given; sorting is left to the
// loader.
void WriteInsured(const std::vector<InsuredPersonsListPeriod>& periods) {
  std::string file;
  for (const InsuredPersonsListPeriod& p : periods) {
    payrolldata::TWVetaSeznamPoj r;
    r.Poj = p.insurer;
    r.OsCis = p.personal_number;
    r.DatOd.DEN = static_cast<std::uint8_t>(p.from_day);
    r.DatOd.MES = static_cast<std::uint8_t>(p.from_month);
    r.DatOd.ROK = 2026;
    r.DatDo.DEN = static_cast<std::uint8_t>(p.to_day);
    r.DatDo.MES = static_cast<std::uint8_t>(p.to_month);
    r.DatDo.ROK = 2026;
    std::uint8_t bytes[payrolldata::kSeznamPojRecordLength];
    payrolldata::InsuredToFileRecord(r, bytes);
    // `bytes` is an array, so sizeof gives the full record length. The records follow each other
    // with nothing between them.
    file.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  // Binary mode keeps the record bytes from being translated as line ends. The temporary stream
  // closes at the end of the statement, so the data is on disk before a loader opens the file.
  std::ofstream(base::StartParams().GetSezpFilePath(), std::ios::binary) << file;
}

class InsuredPersonsReport : public testsupport::levybases::LevyPeriod {
 protected:
  // Same order as creation reversed: the job was made over *view and has to go before it.
  void TearDown() override {
    job.reset();
    view.reset();
    LevyPeriod::TearDown();
  }
  // The order matters: the file must exist before LoadSortedInsuredPersons reads it, and the view
  // must be filled and loaded before the job renders it.
  std::vector<testsupport::ReportPage> Render(const std::vector<Person>& people, const std::vector<InsuredPersonsListPeriod>& periods) {
    WriteInsured(periods);
    view = std::make_unique<SezPojTTableIndexFilter>();
    Fill(*view, people);
    view->LoadSortedInsuredPersons();
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::levybases::BuildInsuredPersonsLayout, *view);
    job->SetOutputFile(period.data_dir() + "spo.pts");
    reports::levybases::PrepareInsuredPersonsJob(*job);
    return testsupport::recap::RenderRowLines(*job);
  }
  std::unique_ptr<SezPojTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// Three cases of the birth number: the first has only Y2fg; the second has Y2h set and its 2ij
// value is printed with a slash, 901234/5678, in place of Y2fg; the third has none, and its line
// goes from the name straight to the dates.
const std::vector<Person> kInsuredPersonsListPeople = {
    {1, {}, {{"Y1a", "11"}, {"Y2fg", "800101/1234"}}},
    {1, {}, {{"Y1a", "12"}, {"Y2fg", "800101/1234"}, {"2ij", "901234 5678"}, {"Y2h", "1"}}},
    {1, {}, {{"Y1a", "13"}}}};

TEST_F(InsuredPersonsReport, PeriodsByInsurerNameAndFirstDay) {
  // The second employee's two periods with insurer 201 come in the
  // wrong order; personal number 99 has no employee.
  const auto pages = Render(kInsuredPersonsListPeople, {{201, 12, 1, 7, 31, 12}, {111, 11, 1, 1, 31, 12}, {201, 12, 1, 1, 30, 6},
                                      {111, 99, 1, 3, 31, 3}, {111, 13, 1, 1, 31, 12}});
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = testsupport::levybases::Joined(pages);
  // The lines from the first insurer's heading on.
  std::vector<std::string> body;
  // Collecting starts at the first insurer heading and then takes each line to the end of the
  // page, so an unexpected extra line after the list also fails the comparison.
  for (const std::string& line : pages[0])
    if (!body.empty() || line.starts_with("Pojišťovna  ")) body.push_back(line);
  // Number 99 comes before the named employees of insurer 111, and the January period of employee
  // 2 precedes the July one although the file has them the other way round.
  const std::vector<std::string> expected = {
      "Pojišťovna  111",
      "01.03.2026  -  31.03.2026",  // no employee: dates only
      "Zaměstnanec 1  800101/1234  01.01.2026  -  31.12.2026",
      "Zaměstnanec 3  01.01.2026  -  31.12.2026",
      "Pojišťovna  201",
      "Zaměstnanec 2  901234/5678  01.01.2026  -  30.06.2026",
      "Zaměstnanec 2  901234/5678  01.07.2026  -  31.12.2026"};
  EXPECT_EQ(body, expected) << all;
  for (const char* text : {"Seznam pojištěnců za období 01/2026 - 03/2026", "Pojištěn v roce 2026", "Jméno",
                           "Rodné číslo"})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

TEST_F(InsuredPersonsReport, ARecordWithABadDateStopsTheLoadWithTheLoadersWord) {
  // 31 February is a bad start date and 32 December a bad end date; each must be reported with its
  // own text.
  for (const auto& [p, said] : {std::pair{InsuredPersonsListPeriod{111, 11, 31, 2, 31, 12}, "Čtení dat seznamu pojištěnců. Chybné datum OD:"},
                                {InsuredPersonsListPeriod{111, 11, 1, 1, 32, 12}, "Čtení dat seznamu pojištěnců. Chybné datum DO:"}}) {
    // Without clearing, the second round could see the first round's dialog. The old job is
    // dropped before the view it was made over, because Render replaces the view first.
    dialogs->clear();
    job.reset();
    view.reset();
    (void)Render(kInsuredPersonsListPeople, {p});
    EXPECT_NE(dialogs->texts().find(said), std::string::npos) << dialogs->texts();
  }
}

using InsuredPersonsRun = testsupport::statistics::StatisticsRun;

// No file of periods is written here, so the run must say that there is no data and show nothing.
TEST_F(InsuredPersonsRun, WithoutTheListThereIsNoData) {
  Start(3);
  int shown = 0;
  (void)testsupport::recap::RunReportRowLines(44, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

TEST_F(InsuredPersonsRun, ByNumberListsTheInsured) {
  Start(3);
  // Written after Start, since the path comes from the start parameters. The second period covers
  // February alone and must print with padded days and months.
  WriteInsured({{111, 101, 1, 1, 31, 12}, {201, 102, 1, 2, 28, 2}});
  int shown = 0;
  const auto pages = testsupport::recap::RunReportRowLines(44, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  const std::string all = testsupport::levybases::Joined(pages);
  for (const char* text : {"Pojišťovna  111", "Pojišťovna  201", "01.02.2026  -  28.02.2026"})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

}  // namespace

namespace {

TEST_F(InsuredPersonsReport, APagePerInsurerWhenTheCompanyAsks) {
  // With PL108 at N both insurers share one page; at A each gets its own, so two insurers make two
  // pages. The parameter is set before Render, which builds the layout and prepares the job.
  for (const auto& [flag, pages] : {std::pair{"N", 1u}, {"A", 2u}}) {
    SCOPED_TRACE(flag);
    ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("PL108", flag));
    job.reset();
    view.reset();
    EXPECT_EQ(Render(kInsuredPersonsListPeople, {{111, 11, 1, 1, 31, 12}, {201, 12, 1, 1, 31, 12}}).size(), pages);
  }
}

}  // namespace
