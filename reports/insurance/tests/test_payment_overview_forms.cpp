// The health-insurance payment overview pages: which overview of the list
// each report prints, the values in their boxes and the box of a
// corrective overview, read back from the rendered page and its PDF.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/premium_overview.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"
#include "reports/insurance/U_S_ZPPr.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::reports {
namespace {

using payrolldata::TExtObjectListPrehledPlatPoj;
using payrolldata::Type_PrehledPlatPoj_obj;
using testsupport::PageHas;

class PaymentOverviewForms : public testsupport::ReportCompanyTest {
 protected:
  void TearDown() override {
    FreeVzpPaymentOverview();
    FreeHealthInsurancePaymentOverview();
    ReportCompanyTest::TearDown();
  }
  void Add(int code, int base, int premium, int employees, const std::string& corrected = {}) {
    auto o = std::make_unique<Type_PrehledPlatPoj_obj>();
    ASSERT_TRUE(o->SetItemByKey("P_PojK", std::to_string(code)));
    ASSERT_TRUE(o->SetItemByKey("P_VymZakladZP", std::to_string(base)));
    ASSERT_TRUE(o->SetItemByKey("P_Pojistne", std::to_string(premium)));
    ASSERT_TRUE(o->SetItemByKey("P_PocetZamPrehled", std::to_string(employees)));
    if (!corrected.empty()) {
      ASSERT_TRUE(o->SetItemByKey("P_DatOpravy", corrected));
    }
    list.Add(std::move(o));
  }
  // The left edge of the one "x" mark of the page; -1 when there is none
  // or more than one.
  static int MarkLeft(const reportengine::TSestVystup& out) {
    int left = -1, marks = 0;
    for (const auto& e : out.Page(0).Elements())
      if (e->IsTextElement() && e->Text() == "x") {
        left = e->left;
        ++marks;
      }
    return marks == 1 ? left : -1;
  }
  TExtObjectListPrehledPlatPoj list;
};

TEST_F(PaymentOverviewForms, TheGeneralInsurersOverviewAndTheBoxOfACorrection) {
  Add(205, 1000, 135, 1);
  Add(111, 84200, 11367, 3);
  reportengine::TSestVystup* regular = PrintVzpPaymentOverview(&list);
  ASSERT_NE(regular, nullptr) << dialogs->texts();
  ASSERT_EQ(regular->PageCount(), 1);
  const auto pages = testsupport::PageTextLines(*regular);
  EXPECT_TRUE(PageHas(pages[0], "84200")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "11367"));
  EXPECT_TRUE(PageHas(pages[0], "3 / 2026"));
  EXPECT_TRUE(PageHas(pages[0], "Zkušební firma s.r.o."));
  EXPECT_FALSE(PageHas(pages[0], "1000"));  // the other insurer's overview
  const int first_box = MarkLeft(*regular);
  ASSERT_GE(first_box, 0);

  std::string pdf;
  ASSERT_TRUE(regular->WritePdf(pdf));
  const std::string file = period.data_dir() + "prehled.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  EXPECT_NE(text.find("11367"), std::string::npos) << text;
  FreeVzpPaymentOverview();

  list.Clear();
  Add(111, 84200, 11367, 3, "15.04.2026");
  reportengine::TSestVystup* corrective = PrintVzpPaymentOverview(&list);
  ASSERT_NE(corrective, nullptr);
  EXPECT_GT(MarkLeft(*corrective), first_box);  // the second box
}

TEST_F(PaymentOverviewForms, EachOtherInsurerPrintsItsOwnOverviewAndNoneWithoutOne) {
  for (int code : {201, 205, 207, 209, 211, 213}) Add(code, 10000 + code, code, 1);
  Add(0, 99999, 1, 1);  // an overview without an insurer is no insurer 7 or 8
  const struct {
    int number;
    const char* base;  // nullptr: no page
    const char* picture;
  } cases[] = {{1, "10201", "VOZP_PPPZ.jpg"}, {2, "10205", "CPZP_PPPZ.jpg"}, {3, "10207", "OZP_PPPZ.jpg"},
               {4, "10209", "Skoda_PPPZ.jpg"}, {5, "10211", "ZPMV_PPPZ.jpg"}, {6, "10213", "RBP_PPPZ.jpg"},
               {7, nullptr, "ZPMA_PPPZ.jpg"},  {8, nullptr, "Media_PPPZ.jpg"}, {9, nullptr, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(PaymentOverviewPicture(c.number), c.picture);
    reportengine::TSestVystup* out = PrintHealthInsurancePaymentOverview(&list, c.number);
    if (c.base == nullptr) {
      EXPECT_EQ(out, nullptr);
    } else {
      ASSERT_NE(out, nullptr) << dialogs->texts();
      const auto pages = testsupport::PageTextLines(*out);
      EXPECT_TRUE(PageHas(pages[0], c.base)) << ::testing::PrintToString(pages);
      EXPECT_FALSE(PageHas(pages[0], "99999"));
      EXPECT_GE(MarkLeft(*out), 0);
    }
    FreeHealthInsurancePaymentOverview();
  }
  // From the dispatcher: no list, nothing.
  EXPECT_EQ(PrintHealthInsurancePaymentOverview(nullptr, 1), nullptr);
  EXPECT_EQ(PrintVzpPaymentOverview(nullptr), nullptr);
  list.Clear();
  EXPECT_EQ(PrintVzpPaymentOverview(&list), nullptr);
}

// Reports 149 and 151 by number, as a menu row starts them: the program's
// units answer, there is no list to print, so nothing is shown at all.
TEST_F(PaymentOverviewForms, ByNumberTheOverviewsRunAndShowNothing) {
  RegisterReportUnits();
  for (int number : {149, 151}) {
    SCOPED_TRACE(number);
    dialogs->clear();
    reportengine::dispatch::RunReportByActionCode(number + 1);
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
  reportengine::dispatch::ClearReportUnits();
}

}  // namespace
}  // namespace pel::reports
