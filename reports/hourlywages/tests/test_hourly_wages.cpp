/*
 * Checks the hourly-wage reports at three levels: the plain rules and layouts, the cells of a
 * filled filter, and whole runs through the dispatcher. The first group needs no company data. The
 * others use a fixture that sets up a sample company for March 2026. There Build fills a filter
 * straight from Line values, for Cell to read single columns and Render to print pages, while
 * WriteSet writes the period's file for a real run. The expected levies use the rate 0.338, which
 * the first test checks on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "payrolldata/wageitems/WageItems.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/hourlywages/HourlyWageReports.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "worktickets/files/report_set.h"

namespace {

using namespace pel;
using pel::testsupport::ReportPage;
using worktickets::TType_HrubeMzdySes;

// One gross-wage line: hours and norm hours in hundredths.
struct Line {
  // The defaults let a test name only the fields it is about. The fields are set by designated
  // initializers, which must follow the order of declaration here.
  std::int32_t employee = 5001;
  std::int32_t centre = 150;
  int kind = 10;
  std::int32_t hours = 0;
  std::int32_t norm = 0;
  std::int32_t work_type = 0;
  std::string unit = "Z1";
  std::int32_t wage = 0;
};

// Goes through the setters of the real record, so the raw bytes that WriteSet takes from it have
// the layout of the file.
TType_HrubeMzdySes Record(const Line& l) {
  TType_HrubeMzdySes r;
  r.SetEmployee(l.employee);
  r.SetDepartment(l.centre);
  r.SetWageKind(static_cast<std::uint8_t>(l.kind));
  r.SetHours(l.hours);
  r.SetNormHours(l.norm);
  r.SetWorkType(l.work_type);
  r.SetUnitCode(l.unit);
  r.SetWage(l.wage);
  return r;
}

// Each printed line ends with a line break, so a text without one can only be found within a
// single line.
std::string Joined(const std::vector<ReportPage>& pages) {
  std::string all;
  for (const auto& page : pages)
    for (const auto& line : page) all += line + "\n";
  return all;
}

// The search goes on one character after each hit, so overlapping hits would count as well. An
// empty search text must not be passed.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The cases sit at the edges of the ranges, such as 16 and 17, 61 and 62, or 70 and 71, where a
// shifted limit would show first. Kind 94 is the one whose abbreviation depends on the flag.
TEST(HourlyWageRules, HoursAndAbbreviationsByWageKind) {
  struct Case {
    int kind;
    bool worked, abbreviated, abbreviated_without_94;
  };
  for (const Case& c : {Case{10, true, true, true}, Case{16, true, true, true}, Case{17, false, true, true},
                        Case{18, true, true, true}, Case{19, true, true, true}, Case{20, false, true, true},
                        Case{60, true, true, true}, Case{61, true, true, true}, Case{62, false, false, false},
                        Case{70, false, false, false}, Case{71, false, true, true}, Case{73, false, true, true},
                        Case{86, false, true, true}, Case{91, false, true, true}, Case{93, false, false, false},
                        Case{94, false, true, false}, Case{95, false, false, false}, Case{9, false, false, false}}) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(reports::IsWorkedHoursKind(c.kind), c.worked);
    EXPECT_EQ(reports::HasWageKindAbbreviation(c.kind, true), c.abbreviated);
    EXPECT_EQ(reports::HasWageKindAbbreviation(c.kind, false), c.abbreviated_without_94);
  }
  // The social and the health rate of the employer together; the levies expected further down are
  // computed from this number.
  EXPECT_NEAR(reports::ApproximateLevyRate({3, 2026}), 0.338, 1e-9);
}

// Pins down how a row's own items are written: hours to a width of six with two decimals, wages as
// bare numbers with their sign.
TEST(HourlyWageRules, TheReportRow) {
  worktickets::TWVetaDAzudSes row;
  row.HSes_09 = 7.5;
  row.HSes_13 = "ZAKAZKA-0001";
  row.HSes_14 = -20;
  const auto o = worktickets::Type_DAzudSes_obj::CreateFromRecord(row);
  std::string text;
  double value = 0;
  EXPECT_TRUE(o.GetItemByKey("HSes_09", text, value));
  EXPECT_EQ(text, "  7.50");
  EXPECT_EQ(value, 7.5);
  EXPECT_TRUE(o.GetItemByKey("HSes_13", text, value));
  // Ten characters of the costing unit are kept, so the last two of the twelve are gone.
  EXPECT_EQ(text, "ZAKAZKA-00");
  EXPECT_TRUE(o.GetItemByKey("HSes_14", text, value));
  EXPECT_EQ(text, "-20");
  EXPECT_TRUE(o.GetItemByKey("HSes_08", text, value));
  EXPECT_EQ(text, "  0.00");
  // An unknown item is not an error: the answer is true with an empty text and the value zero. The
  // filter passes names it does not compute on to this function.
  EXPECT_TRUE(o.GetItemByKey("HSes_99", text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
}

// Searches the layout text for names that must or must not be there. The absent ones matter as
// much, since they show that a report did not take over a group, the levy or the norm hours of its
// neighbours.
TEST(HourlyWageRules, TheLayoutsOfTheSixReports) {
  struct Case {
    int number;
    std::vector<std::string> has, lacks;
  };
  const std::vector<Case> cases = {
      {177, {"_DruhMzdyPripNaklStrK", "NaklSt", "ZavodNormHod", "_SumaMzdaSkupinaOsCis"}, {"_NaklStrZ", "SPZP"}},
      {167, {"_NaklStrZ", "NaklStrPriplNahr", "_SumaMzdaSkupinaNaklStr"}, {"SPZP", "_KalkJedniceZ"}},
      {168, {"Rejstrik nemocenske", "SPZPNaklStrCelkem", "SPZPKalkJednice", "CelkemCOPripNah", "Celkem se SP a ZP:"}, {"_OsCisZ"}},
      {169, {"SPZPNaklStr", "CelkemKalkJedniceMzda"}, {"_DruhPraceZ"}},
      {170, {"KalkJednicePriplNahr", "CelkemOCMzda", "ZavodMzda"}, {"NormHod", "SPZP", "Sl7K"}},
      {171, {"_DruhPraceZ", "CelkemDruhPraceNormHod", "CelkemKalkJednicePripNah", "NaklStrMzda"}, {"SPZP"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::ostringstream out;
    reports::BuildHourlyWageLayout(*reports::HourlyWageReport(c.number), out);
    const std::string layout = out.str();
    for (const std::string& text : c.has) EXPECT_NE(layout.find(text), std::string::npos) << text;
    for (const std::string& text : c.lacks) EXPECT_EQ(layout.find(text), std::string::npos) << text;
  }
  // A number outside the family gives a null pointer, not some default report.
  EXPECT_EQ(reports::HourlyWageReport(172), nullptr);
}

class HourlyWageRun : public testsupport::ReportRunTest {
 protected:
  // The base class is set up first. The company files must be written before a test loads a list
  // from them, and the units must be registered before the dispatcher can find a report by its
  // number.
  void SetUp() override {
    ReportRunTest::SetUp();
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    // Employee IDs 5001 and 5002 carry personal numbers 101 and 102.
    std::vector<samples::RunEmployee> people;
    // IDs and personal numbers differ on purpose, so a report that printed the ID in place of the
    // number would be noticed.
    for (const auto& [id, number] : {std::pair{5001, 101}, {5002, 102}}) {
      samples::RunEmployee e = testsupport::NumberedEmployee(number);
      e.id = id;
      e.surname = number == 101 ? "Novak" : "Dvorak";
      people.push_back(e);
    }
    WriteCompany(*run, people);
    run->write_wage_item_names();
    reports::RegisterHourlyWageReportUnits();
  }
  // The job works on the filter in view and its layout function reads it too, so the job goes
  // first. The sample company is removed only after everything that was loaded from it.
  void TearDown() override {
    job.reset();
    view.reset();
    reports::FreeHourlyWageReport();
    run.reset();
    ReportRunTest::TearDown();
  }
  std::string SetPath() const { return run->data_dir() + worktickets::kReportSetFileName; }
  // Writes the records one after another, with no header or separator, so the size of the file is
  // a multiple of the record length.
  void WriteSet(const std::vector<Line>& lines) const {
    std::string bytes;
    for (const Line& l : lines) {
      const auto raw = Record(l).Raw();
      bytes.append(reinterpret_cast<const char*>(raw.data()), raw.size());
    }
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the report opens the file.
    std::ofstream(SetPath(), std::ios::binary) << bytes;
  }
  // The filter of `report` over the lines, as the run fills it.
  reports::THMzTTableIndexFilter& Build(int report, const std::vector<Line>& lines) {
    (void)params::SetCompanyParams(params::TParam::Create());
    // Each call makes a new filter, so one test can fill several reports in turn. References to
    // the former filter are invalid from here on.
    view = std::make_unique<reports::THMzTTableIndexFilter>(*reports::HourlyWageReport(report));
    view->EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    (void)view->EOLNazMPol->Load({});
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view->EOLKmen->Load({});
    view->GrossWages = std::make_unique<worktickets::TExtObjectListHrubeMzdySes>();
    // Puts the lines into the list directly, so sorting and summing are tested without the file.
    for (const Line& l : lines) view->GrossWages->Records().push_back(Record(l));
    view->FillRows({3, 2026});
    return *view;
  }
  // The list number -1 is arbitrary, as the filter does not use it for a row within range. Row
  // numbers follow the sorted order, not the order in which the test gives the lines.
  std::string Cell(int row, const std::string& key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  // Prints the filter that Build left in view, with the same layout and preparation as a real run.
  // Build has to be called first.
  std::vector<ReportPage> Render() {
    job = printtemplates::TExtKovraSes::CreateWithFilter(
        [this](std::ostream& out) { reports::BuildHourlyWageLayout(view->Report(), out); }, *view);
    job->SetOutputFile(run->data_dir() + "hmz.pts");
    reports::PrepareHourlyWageJob(*job);
    return testsupport::RenderReportPages(*job);
  }

  std::unique_ptr<samples::RunFixture> run;
  std::unique_ptr<reports::THMzTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

TEST_F(HourlyWageRun, TheApproximateLevyOfTheOuterGroups) {
  // Centre 150: 6 000 + 4 000 insurable; centre 160: kind 18 (not
  // insurable) first, then 12 345 insurable; centre 170 only kind 18.
  Build(168, {{.centre = 150, .kind = 10, .wage = 6000},
              {.centre = 150, .kind = 20, .wage = 4000},
              {.centre = 160, .kind = 18, .wage = 900},
              {.centre = 160, .kind = 20, .wage = 12345},
              {.centre = 170, .kind = 18, .wage = 500}});
  struct Case {
    int row;
    const char *levy, *with_levy, *sum;
  };
  // In row 3 the sum of 13 245 includes the 900 of kind 18, but the levy does not: 12 345 × 0.338
  // is 4 172.61, printed as 4173, and 16 517.61 with its base as 16518. Rows 2 and 4 have no
  // insurable wage so far, so both levy cells stay empty.
  for (const Case& c : {Case{1, "3380", "13380", "10000"}, Case{2, "", "", "900"}, Case{3, "4173", "16518", "13245"},
                        Case{4, "", "", "500"}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(Cell(c.row, "_SPZPNaklStr"), c.levy);
    EXPECT_EQ(Cell(c.row, "_SPZPNaklStrCelkem"), c.with_levy);
    EXPECT_EQ(Cell(c.row, "_SumaMzdaSkupinaNaklStr"), c.sum);
    // One costing unit per centre: its levy runs with the centre's.
    EXPECT_EQ(Cell(c.row, "_SPZPKalkJednice"), c.levy);
  }
  // All five wages, insurable or not: 10 000 + 13 245 + 500.
  EXPECT_EQ(Cell(4, "_SumaMzdaSkupinaCelkem"), "23745");
}

// Guards the comparison of the outer keys. If only a group's own key were compared, the sum would
// run on into the next outer group and give 6000 where 4000 is right.
TEST_F(HourlyWageRun, AGroupAppearingAgainUnderTheNextOuterGroupStartsOver) {
  // Report 168: unit Z1 ends centre 150 and begins 151. Report 169: centre
  // 150 ends unit A and begins unit B.
  const std::vector<Line> lines = {{.centre = 150, .kind = 10, .unit = "A", .wage = 1000},
                                   {.centre = 150, .kind = 10, .unit = "B", .wage = 2000},
                                   {.centre = 151, .kind = 10, .unit = "B", .wage = 4000}};
  Build(168, lines);
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaKalkJednice"), "4000");
  // 4 000 × 0.338; the levy starts over together with the sum it is based on.
  EXPECT_EQ(Cell(2, "_SPZPKalkJednice"), "1352");
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaDruhMzdy"), "4000");
  Build(169, lines);
  // Sorted by unit: A/150, B/150, B/151.
  EXPECT_EQ(Cell(1, "_SumaMzdaSkupinaNaklStr"), "2000");
  EXPECT_EQ(Cell(1, "_SPZPNaklStr"), "676");
  // The outer group does run on over both centres: 2 000 + 4 000 for unit B.
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaKalkJednice"), "6000");
}

// Fills the same lines into both employee reports. Their wage-kind key, their blocks and their
// footers differ, while the lines themselves do not.
TEST_F(HourlyWageRun, EmployeeReportsByCostCentreOrNot) {
  // Employee 101 (ID 5001) in centres 150 and 160, the same wage kind.
  const std::vector<Line> lines = {{.employee = 5001, .centre = 160, .kind = 10, .hours = 800, .wage = 1600},
                                   {.employee = 5001, .centre = 150, .kind = 10, .hours = 400, .wage = 800},
                                   {.employee = 5001, .centre = 150, .kind = 17, .hours = 250, .wage = 100},
                                   {.employee = 777, .centre = 150, .kind = 10, .hours = 100, .wage = 50}};
  Build(177, lines);
  // By personal number: 101's lines (150/10, 150/17, 160/10), then 777.
  EXPECT_EQ(Cell(0, "HSes_03"), "101");
  EXPECT_EQ(Cell(0, "_OsCisZ"), "Osobní číslo:  101");
  // No employee has the ID 777, so the number is kept, and the name expected below is empty.
  EXPECT_EQ(Cell(3, "HSes_03"), "777");
  // The name of the employee the personal number belongs to.
  std::string name;
  double unused = 0;
  ASSERT_TRUE(view->EOLKmen->FindByPersonalNumber(101));
  (void)view->EOLKmen->FindByPersonalNumber(101)->GetItemByKey("Jmeno", name, unused);
  EXPECT_FALSE(core::TrimSpaces(name).empty());
  EXPECT_EQ(Cell(0, "HSes_04"), name);
  EXPECT_EQ(Cell(3, "HSes_04"), "");
  // The kind in two digits followed by the centre in six. The next line shows that the same kind
  // in another centre gives a different key.
  EXPECT_EQ(Cell(0, "_DruhMzdyPripNaklStrK"), "10000150");
  EXPECT_EQ(Cell(2, "_DruhMzdyPripNaklStrK"), "10000160");
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaDruhMzdy"), "1600");
  // The employee's sum runs on across the change of centre: 800 + 100 + 1 600.
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaOsCis"), "2500");
  // The 250 hundredths of kind 17 are premium hours. They leave the hours worked in the next line
  // at the 4.00 of row 0.
  EXPECT_EQ(Cell(1, "_SumaPripNahSkupinaDruhMzdy"), "2.50");
  EXPECT_EQ(Cell(1, "_SumaOdprHodSkupinaOsCis"), "4.00");
  const std::string all177 = Joined(Render());
  EXPECT_NE(all177.find("Celkem za zaměstnance:  101"), std::string::npos) << all177;
  // Printed pages separate the thousands with a space; the text of a cell does not, hence "2500"
  // above.
  EXPECT_NE(all177.find("2 500"), std::string::npos) << all177;
  EXPECT_EQ(Count(all177, "Osobní číslo:  101"), 1u) << all177;

  Build(167, lines);
  // With the centres as groups of their own, the wage kind alone is enough as the key.
  EXPECT_EQ(Cell(0, "_DruhMzdyPripNaklStrK"), "10");
  const std::string all167 = Joined(Render());
  // One block of employee 101 under each centre.
  EXPECT_EQ(Count(all167, "Osobní číslo:  101"), 2u) << all167;
  EXPECT_EQ(Count(all167, "Celkem nákladové středisko:  "), 2u) << all167;
  EXPECT_NE(all167.find("Hodinové mzdy zaměstnanců za období 03/2026"), std::string::npos) << all167;
  EXPECT_NE(all167.find("Celkem za závod:"), std::string::npos) << all167;
}

// The second kind of centre 150 is the trap: ordered by two digits of the centre and then by kind,
// the line of centre 151 would fall between the two lines of 150 and print a third block.
TEST_F(HourlyWageRun, WorkTypeReportKeepsEachCostCentreInOneBlock) {
  // Centres 150 and 151 share their first two digits; they come in turns.
  Build(171, {{.centre = 150, .kind = 10, .work_type = 0, .wage = 100},
              {.centre = 151, .kind = 10, .work_type = 0, .wage = 200},
              {.centre = 150, .kind = 20, .work_type = 0, .wage = 400},
              {.centre = 150, .kind = 10, .work_type = 7, .unit = "Z1", .wage = 800}});
  const std::string all = Joined(Render());
  EXPECT_NE(all.find("Druh práce - výkon:  0"), std::string::npos) << all;
  EXPECT_NE(all.find("Celkem druh práce - výkon:  7"), std::string::npos) << all;
  EXPECT_EQ(Count(all, "Nákladové středisko:  150"), 2u) << all;  // under work types 0 and 7
  EXPECT_EQ(Count(all, "Nákladové středisko:  151"), 1u) << all;
  // The same costing unit under two work types: two blocks.
  EXPECT_EQ(Count(all, "Celkem kalkulační jednice/zakázka:  Z1"), 2u) << all;
  // The company total over both work types: 100 + 200 + 400 + 800.
  EXPECT_NE(all.find("1 500"), std::string::npos) << all;
}

// The first line does carry norm hours, so the empty column comes from the report and not from the
// data.
TEST_F(HourlyWageRun, CostingUnitByEmployeeHasNoNormHours) {
  Build(170, {{.employee = 5001, .kind = 16, .hours = 1000, .norm = 900, .unit = "A", .wage = 1},
              {.employee = 5001, .kind = 17, .hours = 300, .unit = "A", .wage = 2},
              {.employee = 5001, .kind = 16, .hours = 200, .unit = "B", .wage = 4}});
  EXPECT_EQ(Cell(0, "HSes_08"), "  0.00");
  // 1 000 hundredths of kind 16. The 300 of kind 17 in the same row count only as premium hours,
  // checked in the next line.
  EXPECT_EQ(Cell(1, "_SumaOdprHodSkupinaOsCis"), "10.00");
  EXPECT_EQ(Cell(1, "_SumaPripNahSkupinaOsCis"), "3.00");
  // The same employee under unit B starts over with 4, while the company total goes on to 1 + 2 +
  // 4.
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaOsCis"), "4");
  EXPECT_EQ(Cell(2, "_SumaMzdaSkupinaCelkem"), "7");
  const std::string all = Joined(Render());
  EXPECT_EQ(all.find("Normohod."), std::string::npos) << all;
  EXPECT_EQ(Count(all, "Celkem za zaměstnance:  101"), 2u) << all;
}

// A negative wage leaves the sum cell empty, yet the footer of its centre must still be printed,
// as the last check shows.
TEST_F(HourlyWageRun, LargeSumsAreGroupedAndEmptyWhenNotPositive) {
  Build(168, {{.kind = 10, .hours = 123450, .wage = 1234567}, {.centre = 160, .kind = 10, .wage = -5}});
  EXPECT_EQ(Cell(0, "_SumaOdprHodSkupinaNaklStr"), "1234.50");
  EXPECT_EQ(Cell(1, "_SumaMzdaSkupinaNaklStr"), "");
  const std::string all = Joined(Render());
  EXPECT_NE(all.find("1 234 567"), std::string::npos) << all;
  EXPECT_NE(all.find("1 234.50"), std::string::npos) << all;
  EXPECT_NE(all.find("Celkem nákladové středisko:  160"), std::string::npos) << all;
}

// Sums are built up while the rows are read. The second pass goes over the same rows from the
// start, so the total must be 11 000 again; sums carried over from the first pass would reach 22
// 000.
TEST_F(HourlyWageRun, RenderingTwiceGivesTheSameSums) {
  Build(168, {{.centre = 150, .kind = 10, .wage = 6000}, {.centre = 150, .kind = 20, .wage = 4000},
              {.centre = 160, .kind = 10, .wage = 1000}});
  const auto first = Render();
  const auto second = testsupport::RenderReportPages(*job);
  EXPECT_EQ(first, second);
  const std::string all = Joined(second);
  EXPECT_NE(all.find("11 000"), std::string::npos) << all;
  EXPECT_EQ(all.find("22 000"), std::string::npos) << all;
  EXPECT_NE(all.find("Přibližný odvod SP a ZP:"), std::string::npos) << all;
  EXPECT_NE(all.find("3 380"), std::string::npos) << all;
  EXPECT_NE(all.find("13 380"), std::string::npos) << all;
}

// Takes the whole way from the file on disk to the printed page, for every registered report. Both
// lines add up to 1 900, a total each report must show however it groups them.
TEST_F(HourlyWageRun, EveryNumberRunsThroughTheDispatcher) {
  WriteSet({{.employee = 5001, .centre = 150, .kind = 10, .hours = 800, .work_type = 3, .wage = 1600},
            {.employee = 5002, .centre = 160, .kind = 20, .hours = 100, .work_type = 3, .wage = 300}});
  // Each number with its title, a text only it prints and one it does not.
  struct Case {
    int number;
    const char *title, *has, *lacks;
  };
  // Reports 167 and 177 share their title and their unit, so only the text that one prints and the
  // other lacks tells them apart. A wrong choice by the dispatcher's argument would show here.
  for (const Case& c : {Case{167, "Hodinové mzdy zaměstnanců za období 03/2026", "Celkem nákladové středisko:  150", " NS "},
                        Case{177, "Hodinové mzdy zaměstnanců za období 03/2026", " NS ", "Nákladové středisko:"},
                        Case{168, "Hodinové mzdy dle nákladových středisek za období 03/2026", "Přibližný odvod SP a ZP:",
                             "Osobní číslo:"},
                        Case{169, "Hodinové mzdy dle kalkulační jednice/zakázek za období 03/2026",
                             "Celkem se SP a ZP:", "Osobní číslo:"},
                        Case{170, "Kalkulační jednice/zakázka dle zaměstnanců za období 03/20", "Osobní číslo:  102",
                             "Normohod."},
                        Case{171, "Hodinové mzdy dle výkonu/druhu práce za období 03/2026", "Druh práce - výkon:  3",
                             "Přibližný odvod"}}) {
    SCOPED_TRACE(c.number);
    int shown = 0;
    const std::string all = Joined(testsupport::RunReportPages(c.number, &shown));
    // Exactly one report is shown per run.
    EXPECT_EQ(shown, 1);
    EXPECT_NE(all.find(c.title), std::string::npos) << all;
    EXPECT_NE(all.find(c.has), std::string::npos) << all;
    EXPECT_EQ(all.find(c.lacks), std::string::npos) << all;
    EXPECT_NE(all.find("1 900"), std::string::npos) << all;
  }
  // The file is only read.
  EXPECT_EQ(std::filesystem::file_size(SetPath()), 2 * worktickets::kReportSetRecordLength);
}

// Replaces the loaded wage items with three made here, so the result does not depend on the sample
// company's names.
TEST_F(HourlyWageRun, AbbreviationsAndInsurabilityFollowTheWageItems) {
  // Items 20 (insurable), 94 and 95 (not insurable) with their
  // abbreviations; kind 30 has no item at all.
  const std::vector<Line> lines = {{.kind = 20, .wage = 1000}, {.kind = 30, .wage = 2000},
                                   {.kind = 94, .wage = 4000}, {.kind = 95, .wage = 8000}};
  struct Case {
    int report;
    const char* abbreviation_94;
  };
  for (const Case& c : {Case{168, "Cafeterie"}, Case{169, ""}}) {
    SCOPED_TRACE(c.report);
    // Filled empty first, only to set up the filter. The items and lines are put in afterwards and
    // FillRows is called again, as it starts over each time.
    Build(c.report, {});
    view->EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    for (const auto& [kind, abbreviation, social] :
         {std::tuple{20, "Prémie", 0}, {94, "Cafeterie", 1}, {95, "Náhrada", 1}}) {
      auto item = std::make_unique<payrolldata::Type_NazMPol_obj>();
      item->SetNumber(static_cast<std::int16_t>(kind));
      item->SetAbbreviation(abbreviation);
      // The third argument is what the filter reads for insurability: 0 makes the wage insurable,
      // 1 does not.
      item->SetKinds(0, 0, static_cast<std::uint8_t>(social), 0);
      (void)view->EOLNazMPol->Add(std::move(item));
    }
    for (const Line& l : lines) view->GrossWages->Records().push_back(Record(l));
    view->FillRows({3, 2026});
    EXPECT_EQ(Cell(0, "HSes_05"), "Prémie");
    EXPECT_EQ(Cell(1, "HSes_05"), "");
    // The same item prints its abbreviation in report 168 and none in report 169, whose
    // description turns kind 94 off.
    EXPECT_EQ(Cell(2, "HSes_05"), c.abbreviation_94);
    // Item 95 has an abbreviation, but its kind is not among those that print one.
    EXPECT_EQ(Cell(3, "HSes_05"), "");
    // Only item 20 counts: 1 000 × 0.338.
    EXPECT_EQ(Cell(3, "_SPZPNaklStr"), "338");
    // The base added to the levy is the insurable 1 000, not the 15 000 of all wages that the next
    // line expects.
    EXPECT_EQ(Cell(3, "_SPZPKalkJedniceCelkem"), "1338");
    EXPECT_EQ(Cell(3, "_SumaMzdaSkupinaCelkem"), "15000");
  }
}

// One report with employees and one without, since they load different lists. The run ends with a
// message and no page.
TEST_F(HourlyWageRun, WithoutTheGrossWagesFileThereIsNoReport) {
  for (int number : {168, 177}) {
    SCOPED_TRACE(number);
    // Removed on each pass, because the run leaves an empty file behind, as the last two checks
    // expect. Otherwise the second report would start from an existing file.
    std::filesystem::remove(SetPath());
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data ... sestava nebude vytvořena !"), std::string::npos)
        << dialogs->texts();
    EXPECT_TRUE(std::filesystem::exists(SetPath()));
    EXPECT_EQ(std::filesystem::file_size(SetPath()), 0u);
  }
}

// The failure must reach the user as a message with the file's name, without any page, and the
// folder in its place must be left as it is.
TEST_F(HourlyWageRun, AFileThatCannotBeReadEndsTheRunWithItsMessage) {
  // A folder where the file should be: neither readable nor creatable.
  std::filesystem::create_directories(SetPath());
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(169, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find(worktickets::kReportSetFileName), std::string::npos) << dialogs->texts();
  EXPECT_TRUE(std::filesystem::is_directory(SetPath()));
}

}  // namespace
