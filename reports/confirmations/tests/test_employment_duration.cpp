// Report 20: the dates of the employment within the year, the year's
// assessment base and sick-pay compensations, and the printed page read
// back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/confirmations/U_S_DZam.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::DZamTTableIndexFilter;
using pel::testsupport::recap::Person;

// Tests report 20 first through single items of its view, then through the finished PDF. Build
// makes a fresh view from a list of people and sets the processed month and variant; Key then
// reads one item of one row as text. The last test lays a print job over the same view and hands
// its PDF to outside tools, so qpdf and pdftotext must be installed. Where the employment gives no
// date within the year, the report prints the dots below.
constexpr const char* kDots = "........................";

class EmploymentDuration : public pel::testsupport::recap::RecapPeriod {
 protected:
  // Each call replaces the view, so a reference returned by an earlier call is no longer valid.
  // Row numbers follow the order of the people passed in.
  DZamTTableIndexFilter& Build(const std::vector<Person>& people, int month, int variant = 1) {
    view = std::make_unique<DZamTTableIndexFilter>();
    Fill(*view, people);
    view->SetPeriod(2026, month, variant);
    return *view;
  }
  // The text starts as "?" to tell an item that was never written from one that is written empty.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  std::string Key(int row, const char* key) {
    std::string text = "?";
    double value = 0;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text));
    return text;
  }
  std::unique_ptr<DZamTTableIndexFilter> view;
};

}  // namespace

TEST_F(EmploymentDuration, DatesOfTheEmploymentWithinTheYear) {
  // Y10abc is the first day after the employment, so 30.09.2026 prints as 29.09.2026 and
  // 01.01.2026 leaves no day in the year. Dates outside the range are cut to January 1 and to the
  // end of the processed month, here September 30.
  const struct {
    const char* what;
    const char* start;  // Y3abc, empty: none
    const char* end;    // Y10abc, empty: none
    const char* from;
    const char* to;
  } cases[] = {
      {"from March 3 to the day before September 30", "03.03.2026", "30.09.2026", "03.03.2026", "29.09.2026"},
      {"employed since an earlier year", "01.06.2019", "", "01.01.2026", "30.09.2026"},
      {"an end after the processed month", "01.06.2019", "01.12.2026", "01.01.2026", "30.09.2026"},
      {"ended last year", "01.06.2019", "01.07.2025", kDots, kDots},
      {"the last day was December 31", "01.06.2019", "01.01.2026", kDots, kDots},
      // Employed on January 1 alone: one day of the year.
      {"the last day was January 1", "01.06.2019", "02.01.2026", "01.01.2026", "01.01.2026"},
      {"no start date", "", "", kDots, "30.09.2026"},
  };
  std::vector<Person> people;
  // One person per case, in the same order, since the loop below uses the case index as the row
  // number.
  for (const auto& c : cases) {
    Person p;
    if (*c.start) p.master.emplace_back("Y3abc", c.start);
    if (*c.end) p.master.emplace_back("Y10abc", c.end);
    people.push_back(p);
  }
  Build(people, 9);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(Key(static_cast<int>(i), "_OdDateZam"), cases[i].from);
    EXPECT_EQ(Key(static_cast<int>(i), "_DoDateZam"), cases[i].to);
  }
}

TEST_F(EmploymentDuration, AssessmentBaseLeavesOutConcurrentMonthsAndStopsAtTheMaximum) {
  const std::int32_t maximum = pel::payrolldata::MaxVZSocPoj(2026);
  Build({// 30 000 in January and February, the concurrent March left out
         {1, {{"M_ZaklPojSoc", 30000, 1}, {"M_ZaklPojSoc", 30000, 2}, {"M_ZaklPojSoc", 5000, 3}, {"KD_Soubeh", 1, 3},
              {"M_NahrNPVZakVysi", 1200, 1}, {"M_NahrNPVZakVysi", 800, 3}}},
         // a high earner
         {1, {{"M_ZaklPojSoc", maximum - 1000, 1}, {"M_ZaklPojSoc", 5000, 2}}},
         {1, {}}},
        3);
  EXPECT_EQ(Key(0, "_VymZakladSP"), "60000");
  // The concurrent March drops out of the base only: the compensations still add up to 1200 + 800
  // = 2000.
  EXPECT_EQ(Key(0, "_VyseDavekNP"), "2000");
  // The two months come to maximum - 1000 + 5000, which is 4000 over, and the result is cut to the
  // maximum.
  EXPECT_EQ(Key(1, "_VymZakladSP"), std::to_string(maximum));
  // With variant 1 an employee without any amounts gets "0", not an empty text.
  EXPECT_EQ(Key(2, "_VymZakladSP"), "0");
  // The months after the processed one do not count.
  Build({{1, {{"M_ZaklPojSoc", 30000, 1}, {"M_ZaklPojSoc", 30000, 2}}}}, 1);
  EXPECT_EQ(Key(0, "_VymZakladSP"), "30000");
  // Without variant 1 both amounts stay empty.
  Build({{1, {{"M_ZaklPojSoc", 30000, 1}, {"M_NahrNPVZakVysi", 1200, 1}}}}, 3, 2);
  EXPECT_EQ(Key(0, "_VymZakladSP"), "");
  EXPECT_EQ(Key(0, "_VyseDavekNP"), "");
  // Other keys are the employee's items.
  EXPECT_EQ(Key(0, "STR_RodneCis"), view->EOLKmen->RecordAt(0)->ItemText("STR_RodneCis"));
}

TEST_F(EmploymentDuration, OnePrintedPagePerEmployee) {
  // The base is 3 * 31234 = 93702. January and February count although the start date is March 3:
  // the dates do not limit the sum. The second employee's end on 16.02.2026 prints as 15.02.2026.
  Build({{1, {{"M_ZaklPojSoc", 31234, 1}, {"M_ZaklPojSoc", 31234, 2}, {"M_ZaklPojSoc", 31234, 3}},
          {{"Y3abc", "03.03.2026"}}},
         {1, {{"M_NahrNPVZakVysi", 1500, 2}}, {{"Y3abc", "01.01.2010"}, {"Y10abc", "16.02.2026"}}}},
        3);
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildSelfEmployedBaseConfirmationLayout,
                                                                 *view);
  job->SetOutputFile(period.data_dir() + "osvc.pts");
  pel::reports::PrepareSelfEmployedBaseConfirmationJob(*job, 2026);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  const auto pages = pel::testsupport::PageTextLines(*output);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "P O T V R Z E N Í"));
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "osvc.pdf";
  // The unnamed stream closes at the end of this statement, so the file is complete before qpdf
  // opens it.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  // qpdf also returns a nonzero code for mere warnings, so these fail the test too.
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // The text covers the whole document, so these checks do not tell which page a string is on.
  for (const char* expected :
       {"za rok 2026, pro účely posouzení výkonu vedlejší samostatné", "Zaměstnanec 1",
        "03.03.2026", "31.03.2026", "93 702", "01.01.2026", "15.02.2026", "1 500",
        "podpis a razítko zaměstnavatele", "V roce 2026 zaměstnání trvalo"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  const std::string minimum = std::to_string(12 * pel::payrolldata::ZakMinMzdaMes(2026));
  EXPECT_NE(text.find("základu činí " + minimum + " Kč"), std::string::npos) << text;
}

