#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_P304.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class P304Layout : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // The report's pages over the people of month 3, by variant.
  std::vector<ReportPage> Pages(const std::vector<Person>& people, int p124) {
    Set("P124", std::to_string(p124));
    Set("P006", "Závod Jih");
    view = std::make_unique<pel::reports::P304TTableIndexFilter>();
    Fill(*view, people);
    for (std::size_t i = 0; i < people.size(); ++i)
      view->EOLKmen->RecordAt(static_cast<int>(i), -1)->m().set_i32(pel::master::kmen::MZLPOSNENUL_A,
                                                                    static_cast<std::int32_t>(i + 1), 3);
    view->EOLNazUt = std::make_unique<pel::payrolldata::TExtObjectListNazUt>();
    auto d = std::make_unique<pel::payrolldata::Type_NazUt_obj>();
    d->SetNumber(1);
    d->SetName("Výroba");
    view->EOLNazUt->Add(std::move(d));
    view->Run.P124 = p124;
    view->Run.FirstMonth = view->Run.LastMonth = 3;
    view->FillDepartments();
    view->FillMode = false;
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildP304Layout, *view);
    job->SetOutputFile(period.data_dir() + "p304.pts");
    pel::reports::PrepareP304Job(*job, 2026);
    return pel::testsupport::RenderReportPages(*job);
  }
  std::unique_ptr<pel::reports::P304TTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

const std::vector<Value> kWorker = {{"u_KZAM", 71111}, {"pd_EvidStav", 100}, {"pd_PrepStav", 100},
                                    {"pd_EvStav", 1},  {"M_MesMzd", 23456},  {"KD_ZFPDskutecny", 21}};

// The page's lines, one a line, for a failure's message.
std::string Lines(const ReportPage& page) {
  std::string out;
  for (const std::string& line : page) out += line + "\n";
  return out;
}

bool AnyPageHas(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const ReportPage& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

}  // namespace

// A page per department and the organisation's last, each with every
// heading and label of the three tables, the figures bound to their
// columns.
TEST_F(P304Layout, APagePerDepartmentWithTheTotalLast) {
  const auto pages = Pages({{1, kWorker}, {4, kWorker}}, 0);
  ASSERT_EQ(pages.size(), 3u);
  // The longer texts of the narrow label column run past it, whole.
  for (const char* text : {"Zkušební firma s.r.o.", "Závod Jih",
                           "Podklad pro výkaz práce P3-04 za období 03/2026 (zrušen)",
                           "P O Č T Y   P R A C O V N Í K Ů", "Dohody", "Refunda 0.00 0.00", "Učni", "Součet", "THP", "POP",
                           "Dělník", "10 - 90", "CELKEM", "V.   V Y U Ž I T Í   P R A C O V N Í  D O B Y",
                           "VI.   Z Á K L A D N Í   S L O Ž K Y", "Položky:", "Řádek", "Dělníci", "1 /  3"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Lines(pages[0]);
  // Employees of class 7: the wage in column 8 and 12, section V row 1
  // and 2 from the working-time fund, section VI from its basic wage.
  EXPECT_TRUE(PageHas(pages[0], "70    1.00 1.00    1    0    0    0    0  23456     0      0     0  23456"));
  EXPECT_TRUE(PageHas(pages[0], "Řádek 1    21      21       0"));
  EXPECT_TRUE(PageHas(pages[0], "Dělníci 23456       0"));
  // A department the name list does not know keeps its number alone.
  EXPECT_EQ(view->Utvary[0]->Title, "Útvar:      1  Výroba");
  EXPECT_EQ(view->Utvary[1]->Title, "Útvar:      4  ");
  EXPECT_TRUE(PageHas(pages[0], "Útvar:      1  Výroba"));
  EXPECT_TRUE(PageHas(pages[1], "Útvar:      4"));
  EXPECT_TRUE(PageHas(pages[2], "Organizace celkem:"));
  EXPECT_TRUE(PageHas(pages[0], "23456"));
  EXPECT_TRUE(PageHas(pages[2], "46912"));
  EXPECT_TRUE(PageHas(pages[2], "2.00"));
  // Without variant 40 the rows of classes 6 and 7 are not printed.
  EXPECT_FALSE(AnyPageHas(pages, "Řádek 1 - 6"));
  EXPECT_FALSE(AnyPageHas(pages, "Dělníci - 6"));
}

TEST_F(P304Layout, VariantFortyPrintsTheRowsOfClassesSixAndSeven) {
  const auto pages = Pages({{1, kWorker}}, 40);
  ASSERT_EQ(pages.size(), 2u);
  // A label that runs into the first figure keeps its class, the figure
  // follows after a blank; class 7 fills its rows under every variant,
  // class 6 has none here.
  for (const char* text : {"Řádek 1 - 60 0      0", "Řádek 1 - 70 21    21", "Řádek 2 - 60 0", "Řádek 2 - 70 0",
                           "Dělníci - 60 0      0", "Dělníci 23456       0"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << Lines(pages[0]);
}

// The template holds no anchor the layout does not define: it is written
// whole under either variant.
TEST_F(P304Layout, TheTemplateIsWrittenUnderEitherVariant) {
  for (const char* variant : {"0", "40"}) {
    Set("P124", variant);
    std::ostringstream out;
    pel::reports::BuildP304Layout(out);
    EXPECT_NE(out.str().find("Vykaz P3_04"), std::string::npos) << variant;
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
}

// The printed statement read back from its PDF: a valid file with the
// department's figures and the organisation's total.
TEST_F(P304Layout, ThePdfReadsBack) {
  ASSERT_EQ(Pages({{1, kWorker}, {4, kWorker}}, 0).size(), 3u);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = period.data_dir() + "p304.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* expected : {"Podklad pro výkaz práce P3-04 za období 03/2026 (zrušen)", "Útvar:      1 Výroba",
                               "Organizace celkem:", "23456", "46912", "2.00", "CELKEM"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}
