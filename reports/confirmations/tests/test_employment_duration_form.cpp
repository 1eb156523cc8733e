// Report 201: the crossed months of the year up to the processed month, the
// whole year's box in December, and the identity fields of the form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/confirmations/U_S_DZam2.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;

// Tests report 201, mainly through the thirteen month boxes of its view. Boxes turns twelve
// letters into the employee's month items, sets the processed month and joins the boxes into one
// string, which the table of cases compares as a whole. The second test reads the identity fields
// by key and then renders the form over the same view.
class EmploymentDurationForm : public pel::testsupport::recap::RecapPeriod {
 protected:
  // One employee with "A" in the months of `employed`.
  std::string Boxes(const std::string& employed, int month) {
    Person p;
    // `employed` must hold at least twelve characters, one for each month; anything other than "A"
    // is stored as "N".
    for (int n = 1; n <= 12; ++n)
      p.master.emplace_back("Y64-" + std::to_string(n), employed[static_cast<std::size_t>(n - 1)] == 'A' ? "A" : "N");
    pel::reports::DZam2TTableIndexFilter view;
    Fill(view, {p});
    view.SetProcessedMonth(month);
    std::string boxes;
    for (int n = 1; n <= 13; ++n) {
      // A box that was never written would show up as "?" in the result, while one written empty
      // becomes a dot.
      std::string text = "?";
      double value = 0;
      EXPECT_TRUE(view.GetRowItemByKey(0, "_M" + std::to_string(n), -1, value, text));
      boxes += text.empty() ? "." : text;
    }
    return boxes;
  }
};

}  // namespace

TEST_F(EmploymentDurationForm, MonthsCrossedUpToTheProcessedMonthAndTheWholeYearInDecember) {
  const struct {
    const char* employed;  // the twelve month items, A: employed
    int month;
    // Box 13 stands for the whole year and replaces the single months. One missing month, as in
    // the fourth case, brings back the eleven separate crosses and leaves box 13 empty. Before
    // December, months still to come stay blank even when their item is "A".
    const char* boxes;     // boxes 1..13, X crossed
  } cases[] = {
      {"AAAAAAAAAAAA", 5, "XXXXX........"},
      {"NNAAAAAAAAAA", 5, "..XXX........"},
      {"AAAAAAAAAAAA", 12, "............X"},
      {"AAAAAAAAAAAN", 12, "XXXXXXXXXXX.."},
      {"NNNNNNNNNNNN", 12, "............."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.employed << " in month " << c.month);
    EXPECT_EQ(Boxes(c.employed, c.month), c.boxes);
  }
}

TEST_F(EmploymentDurationForm, TheIdentityFieldsAndThePrintedForm) {
  pel::reports::DZam2TTableIndexFilter view;
  Fill(view, {{1, {}, {{"Y104a", "Dvořáková"}, {"Y104b", "Jana"}, {"Y104c", "Ing."}, {"Y2abc", "17.05.1984"},
                       {"Y64-1", "A"}, {"Y64-2", "A"}}}});
  view.SetProcessedMonth(3);
  const struct {
    const char* key;
    const char* text;
  } cases[] = {{"_Prijmeni", "Dvořáková"}, {"_Jmeno", "Jana"}, {"_Titul", "Ing."}, {"_DatNar", "17.05.1984"}};
  for (const auto& c : cases) {
    std::string text;
    double value = 0;
    ASSERT_TRUE(view.GetRowItemByKey(0, c.key, -1, value, text));
    EXPECT_EQ(text, c.text) << c.key;
  }
  // The job is declared after the view and so is destroyed before it.
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildEmploymentDurationConfirmationLayout,
                                                                 view);
  job->SetOutputFile(period.data_dir() + "trvani.pts");
  pel::reports::PrepareEmploymentDurationConfirmationJob(*job);
  const auto pages = pel::testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  // The year and the company name are not among the items filled above; they come from the period
  // set up by the fixture.
  for (const char* expected : {"Dvořáková", "Jana", "17.05.1984", "2026", "Zkušební firma s.r.o."})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], expected)) << expected << ::testing::PrintToString(pages);
}
