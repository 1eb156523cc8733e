/*
 * Tests the list of partners and statutory members from single rules up to the whole report. The
 * first fixture fills the view with records made in memory and checks who qualifies, which months
 * are shown and how persons spread over sheets, including a PDF read back with outside tools. The
 * second writes a small company to disk and runs report 82 by its number, where recorded dialogs
 * show what the user would be told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"
#include "reports/insurance/U_S_SezS.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::testsupport::PageHas;

struct PartnerSpec {
  std::string surname;
  int kind;           // Y3f
  std::string start;  // Y3abc
  std::string end;    // Y10abc, empty: none
  int function = 0;   // Y6c
};

// Keys are set through SetItemByKey with EXPECT_TRUE, so a key or value the record refuses shows
// up here and not as a puzzling result later.
std::unique_ptr<pel::master::Type_Kmen_obj> MakePartner(const PartnerSpec& s, int id) {
  auto k = std::make_unique<pel::master::Type_Kmen_obj>();
  k->m().set_i32(pel::master::kmen::ID_ZAM, id);
  k->m().set_text(pel::master::kmen::PRIJMENI, s.surname);
  k->m().set_text(pel::master::kmen::KRESTNI, "Jan");
  EXPECT_TRUE(k->SetItemByKey("Y3f", std::to_string(s.kind)));
  EXPECT_TRUE(k->SetItemByKey("Y3abc", s.start));
  // With no end given the field is not touched and keeps the state of a new record.
  if (!s.end.empty()) {
    EXPECT_TRUE(k->SetItemByKey("Y10abc", s.end));
  }
  EXPECT_TRUE(k->SetItemByKey("Y6c", std::to_string(s.function)));
  return k;
}

class CompanyPartners : public pel::testsupport::ReportCompanyTest {
 protected:
  // Returns a view with its input lists filled but nothing collected; the test calls
  // CollectPartners itself with the month and year it needs. Persons are numbered from 1 in the
  // order given.
  std::unique_ptr<pel::reports::SezSTTableIndexFilter> View(const std::vector<PartnerSpec>& people) {
    auto view = std::make_unique<pel::reports::SezSTTableIndexFilter>();
    view->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& p : people) view->EOLKmen->Add(MakePartner(p, id++));
    view->Functions = std::make_unique<pel::payrolldata::TExtObjectListExtMzdyCis>(1);
    // The only entry in the list of functions: a person with function 6 should print this text.
    auto f = std::make_unique<pel::payrolldata::Type_ExtCis_obj>();
    (void)f->SetItemByKey("ID", "6");
    (void)f->SetItemByKey("Obsah", "Jednatel společnosti");
    view->Functions->Add(std::move(f));
    return view;
  }
};

}  // namespace

// Kinds 3, 4 and 7 qualify; 0, 1 and 5 do not. All cases share the same start and have no end, so
// only the kind can decide.
TEST_F(CompanyPartners, OnlyPartnersMembersAndExecutivesAreListed) {
  const struct {
    int kind;
    bool listed;
  } cases[] = {{0, false}, {1, false}, {3, true}, {4, true}, {5, false}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto e = MakePartner({"Novák", c.kind, "01.01.2020", ""}, 1);
    EXPECT_EQ(pel::reports::IsPartnerOrStatutoryMember(e.get(), 0), c.listed);
  }
}

TEST_F(CompanyPartners, EmploymentOfTheYearFromTheStartToTheDayBeforeTheEnd) {
  const struct {
    const char* what;
    PartnerSpec p;
    const char* employed;  // nullptr: not listed
  } cases[] = {
      {"started earlier, no end", {"A", 4, "10.06.2019", ""}, "01 / 2026 - 05 / 2026"},
      {"started this year", {"A", 4, "15.03.2026", ""}, "03 / 2026 - 05 / 2026"},
      {"ends on the first of March: February is the last month", {"A", 3, "01.01.2020", "01.03.2026"},
       "01 / 2026 - 02 / 2026"},
      {"ends later this year", {"A", 7, "01.02.2026", "01.12.2026"}, "02 / 2026 - 11 / 2026"},
      {"the day before the end lies last year", {"A", 4, "01.01.2020", "01.01.2026"}, nullptr},
      {"left in an earlier year", {"A", 4, "01.01.2020", "30.06.2024"}, nullptr},
      // An end agreed for next year: still employed up to the month.
      {"ends next year", {"A", 4, "01.01.2020", "01.02.2027"}, "01 / 2026 - 05 / 2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new view for each case keeps the persons of one case out of the next.
    auto view = View({c.p});
    view->CollectPartners(5, 2026);
    if (!c.employed) {
      EXPECT_TRUE(view->Partners.empty());
      continue;
    }
    // Must stop the test on failure, as the first element is read right after it.
    ASSERT_EQ(view->Partners.size(), 1u);
    EXPECT_EQ(view->Partners[0].employed, c.employed);
    EXPECT_EQ(view->Partners[0].month_year, "5 / 2026");
  }
}

// A row of this view is a whole sheet of 15 persons, so 18 persons need two rows and two pages.
TEST_F(CompanyPartners, MoreThanFifteenPersonsPrintOnFurtherSheets) {
  std::vector<PartnerSpec> people;
  // Names run from Osoba101 to Osoba117. The sixteenth person alone has a function, and as the
  // first on the second sheet should show it under "_Funkce_1".
  for (int i = 1; i <= 17; ++i) people.push_back({"Osoba" + std::to_string(100 + i), 4, "01.01.2020", "", i == 16 ? 6 : 0});
  // Kind 0 would not pass IsPartnerOrStatutoryMember, yet the person is expected in the result:
  // CollectPartners takes whoever is in the list.
  people.push_back({"Dělník", 0, "01.01.2020", ""});  // collected from the list as it is
  auto view = View(people);
  view->CollectPartners(3, 2026);
  ASSERT_EQ(view->Partners.size(), 18u);
  EXPECT_EQ(view->RowCount(-1), 2);

  // Past the persons the cells are empty; no key past the fifteenth.
  std::string text = "x";
  double value = 0;
  // Row 1 is the second sheet with persons 16 to 18, so its fourth cell has nobody. The call must
  // still succeed and clear the "x" left in text.
  ASSERT_TRUE(view->GetRowItemByKey(1, "_Jmeno_4", -1, value, text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(view->GetRowItemByKey(1, "_Funkce_1", -1, value, text));
  EXPECT_EQ(text, "Jednatel společnosti");

  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildCompanyPartnersLayout, *view);
  job->SetOutputFile(period.data_dir() + "spolecnici.pts");
  pel::reports::PrepareCompanyPartnersJob(*job);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  // The output is dereferenced below, so a missing one has to end the test here.
  ASSERT_NE(output, nullptr);
  const auto pages = pel::testsupport::PageTextLines(*output);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  // The printed sheets, read back: the whole from-to text fits its column.
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "spolecnici.pdf";
  // The stream is a temporary, closed at the end of this statement; the file is therefore complete
  // before qpdf opens it.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto read_back = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"});
  EXPECT_NE(read_back.output.find("01 / 2026 - 03 / 2026"), std::string::npos) << read_back.output;
  EXPECT_EQ(std::count(read_back.output.begin(), read_back.output.end(), '\f'), 2);  // one after each page
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(page, "Seznam společníků a členů statutárního orgánu a dozorčí rady:"));
    EXPECT_TRUE(PageHas(page, "Jméno a příjmení"));
    // March: three months in the grid, none after.
    EXPECT_TRUE(PageHas(page, "03 / 2026"));
    EXPECT_FALSE(PageHas(page, "04 / 2026"));
  }
  // The sheet boundary from both sides: 115 is the last name on the first page, 116 appears only
  // on the second.
  EXPECT_TRUE(PageHas(pages[0], "Osoba101"));
  EXPECT_TRUE(PageHas(pages[0], "Osoba115"));
  EXPECT_FALSE(PageHas(pages[0], "Osoba116"));
  EXPECT_TRUE(PageHas(pages[1], "Osoba116"));
  EXPECT_TRUE(PageHas(pages[1], "Osoba117"));
  EXPECT_TRUE(PageHas(pages[1], "Jednatel společnosti"));
  EXPECT_TRUE(PageHas(pages[1], "Dělník"));
}

namespace {

class CompanyPartnersRun : public pel::testsupport::ReportRunTest {};

// The employment code plays the part of the kind in the tests above: 0 and 1 are ordinary
// employees, 4 and 7 belong on the list.
pel::samples::RunEmployee CompanyPartnersEmployee(std::int32_t id, std::uint8_t employment) {
  auto e = pel::testsupport::NumberedEmployee(id);
  e.employment = employment;
  return e;
}

}  // namespace

// Neither employee qualifies, so the run must end with exactly one message, no pages and nothing
// shown.
TEST_F(CompanyPartnersRun, WithoutMembersItSaysSoAndPrintsNothing) {
  pel::samples::RunFixture run;
  WriteCompany(run, {CompanyPartnersEmployee(101, 0), CompanyPartnersEmployee(102, 1)});
  pel::reports::RegisterReportUnits();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(82, &shown).empty());
  EXPECT_EQ(shown, 0);
  // Checked with ASSERT because the entry at index 0 is read next.
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Sestava nevytvořena");
  EXPECT_EQ(dialogs->entries()[0].message.text,
            "V organizaci nejsou zadáni společníci ani jednatelé. Sestava nebude vytvořena.");
}

// Employee 101 is ordinary, 102 and 103 are members. Running the report twice in one process would
// reveal state kept from the first round, such as members listed double.
TEST_F(CompanyPartnersRun, NumberPrintsTheMembersTheSameTwiceInARow) {
  pel::samples::RunFixture run;
  WriteCompany(run, {CompanyPartnersEmployee(101, 0), CompanyPartnersEmployee(102, 4), CompanyPartnersEmployee(103, 7)});
  pel::reports::RegisterReportUnits();
  // The first run's free procedure leaves nothing behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(82, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Seznam společníků a členů statutárního orgánu a dozorčí rady:")) << ::testing::PrintToString(pages);
    // The two members, not the ordinary employee, with their months of
    // the year (the captured page cuts the column's last character).
    int listed = 0;
    // Counts lines with the month range and not names, so a third person on the list would raise
    // the count above 2.
    for (const auto& line : pages[0]) listed += line.find("01 / 2026 - 02 / 202") != std::string::npos ? 1 : 0;
    EXPECT_EQ(listed, 2) << ::testing::PrintToString(pages);
  }
  // No message is expected in either round; any that was recorded fails the test and prints its
  // caption and text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}
