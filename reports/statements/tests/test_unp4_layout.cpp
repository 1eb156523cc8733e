/*
 * Each test computes the statement for one worker, prepares the print job of a sub-report and
 * compares what comes out as text. The figures reach the page through the fixture's view, which
 * Compute creates and Render dereferences, so Compute has to run first. An expected line is the
 * cells of one printed row joined by two spaces. The third test also reads the template file, to
 * see whether it names the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/statements/U_S_UNP4.h"
#include "reports/statements/tests/unp4_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::ReportPage;
using pel::testsupport::unp4::Worker;

class Unp4Layout : public pel::testsupport::unp4::Unp4Period {
 protected:
  // The job was created on *view, and the base's TearDown resets that view, so the job has to go
  // first.
  void TearDown() override {
    job.reset();
    Unp4Period::TearDown();
  }
  // Only sub-report 1 gets a title, and it is fixed at months 1 to 3 of 2026 whatever range
  // Compute was given. A test of that sub-report over other months would still read 01/2026 -
  // 03/2026.
  std::vector<ReportPage> Render(int sub) {
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildUnp4Layout, *view);
    job->SetOutputFile(period.data_dir() + "unp4.pts");
    pel::reports::PrepareUnp4Job(*job, sub, sub == 1 ? pel::reports::Unp4Title(1, 3, 2026) : "");
    return pel::testsupport::recap::RenderRowLines(*job);
  }
  // Outlives Render, so that a test can still ask it for TemplatePath().
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

}  // namespace

namespace {

// The line that starts with the text, or "".
std::string LineStarting(const ReportPage& page, const std::string& start) {
  // rfind with position 0 can match only at the start of the line. The first matching line of the
  // page wins, so a label that several tables share needs a longer start or a count.
  for (const auto& l : page)
    if (l.rfind(start, 0) == 0) return l;
  return {};
}

std::string TemplateText(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Sub-report 1: the title, the annex frame and A101 to A103, each row its
// label, its number ("99" the control sum) and its value; indented rows
// share the side text "z toho ".
TEST_F(Unp4Layout, FirstPrintsA101ToA103WithTheirRowNumbers) {
  // The headcount of 1.00 stands in month 1 only, so over three months it averages 1.00 / 3 =
  // 0.33; the wage of 30000 prints as 30 thousand.
  Compute({Worker{.sheet = {{"pd_EvidStav", 100, 1}, {"M_MesMzd", 30000, 1}}}}, 1, 3);
  const auto pages = Render(1);
  ASSERT_EQ(pages.size(), 1u);
  const ReportPage& p = pages[0];
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[0], "Podklad pro Výkaz ÚNP 4-01 za období 01/2026 - 03/2026");
  EXPECT_EQ(p[1], "Příloha ÚNP 4-01");
  const struct {
    const char* start;
    const char* line;
  } rows[] = {
      {"A101", "A101  Počet zaměstnanců, odpracované a placené hodiny  Čís.  Za sledovaný rok"},
      {"Průměrný evidenční počet zaměstnanců ve fyzických", "Průměrný evidenční počet zaměstnanců ve fyzických osobách  01  0.33"},
      {"z toho  zaměstnanci", "z toho  zaměstnanci s kratší pracovní dobou  02  0.00"},
      {"Stanovená", "Stanovená týdenní pracovní doba (nejtypičtější pro zpravodajskou jednotku) v hod./týden [1]  09  40.0"},
      {"A102", "A102  Osoby pracující na dohody  Čís.  Za sledovaný rok"},
      {"Počet osob pracujících na dohodu o provedení", "Počet osob pracujících na dohodu o provedení práce  01  0"},
      {"A103", "A103  Mzdy a OON  Čís.  Za sledovaný rok"},
      {"Mzdy bez ostatních", "Mzdy bez ostatních osobních nákladů  01  30"},
      {"z toho  odměny", "z toho  odměny osobám pracujícím na dohodu o provedení práce  04  0"},
  };
  for (const auto& r : rows) EXPECT_EQ(LineStarting(p, r.start), r.line) << r.start;
  // The three tables share this label, and LineStarting would return only the first of them, so
  // the lines are counted.
  int control_sums = 0;
  for (const auto& l : p)
    if (l.rfind("Kontrolní součet (součet všech řádků)  99  ", 0) == 0) ++control_sums;
  EXPECT_EQ(control_sums, 3);
  EXPECT_EQ(LineStarting(p, "A104"), "") << "sub-report 2's table";
}

// Sub-report 2: A104 and A105a in thousands; A105a's rows are numbered 01,
// 02, 04 and 99; no title.
TEST_F(Unp4Layout, SecondPrintsA104AndA105a) {
  Compute({Worker{.sheet = {{"pd_EvidStav", 100, 1}, {"M_MesMzd", 30000, 1}}}}, 1, 1);
  const auto pages = Render(2);
  ASSERT_EQ(pages.size(), 1u);
  const ReportPage& p = pages[0];
  EXPECT_EQ(p[0], "Příloha ÚNP 4-01");
  EXPECT_EQ(LineStarting(p, "A105a"),
            "A105a  Sociální náklady/výdaje na zaměstnance v evid. počtu (v tis. Kč)  Čís.  Za sledovaný rok");
  EXPECT_EQ(LineStarting(p, "tarifní mzdy"), "tarifní mzdy (smluvní mzda, mzdový/platový tarif)  03  30");
  EXPECT_EQ(LineStarting(p, "Sociální náklady/výdaje celkem"), "Sociální náklady/výdaje celkem  01  0");
  EXPECT_EQ(LineStarting(p, "náhrady mzdy za dobu trvání"),
            "náhrady mzdy za dobu trvání dočasné pracovní neschopnosti placené zaměstnavatelem  04  0");
  // The figure is part of the start searched for: A105a has a row 99 too, and a wrong sum gives ""
  // here.
  EXPECT_EQ(LineStarting(p, "Kontrolní součet (součet všech řádků)  99  90"),
            "Kontrolní součet (součet všech řádků)  99  90")
      << "A104's rows as printed: 30 + 30 + 30";
  EXPECT_EQ(LineStarting(p, "A101"), "");
}

// Sub-report 3: the 64 numbers alone, column 1 with two decimals; without
// the form's picture the page prints all the same and the template names
// no picture, with it the template lays the picture under the page.
TEST_F(Unp4Layout, ThirdPrintsTheRegionsOverThePictureWhenThere) {
  // District CZ0201 belongs to region row 2, index 1 on the page. Its headcount is 1.00 / 2 months
  // = 0.50, and the total in row 16, index 15, repeats it because there is no other worker.
  Compute({Worker{.sheet = {{"pd_EvidStav", 100, 1}, {"M_MesMzd", 30000, 1}}, .district = "CZ0201"}}, 1, 2);
  const std::string picture = pel::base::StartParams().GetA108ImagePath();
  // Removing a file that is not there is no error, so the test does not depend on whether a
  // picture was left behind.
  std::filesystem::remove(picture);
  auto pages = Render(3);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 16u);
  EXPECT_EQ(pages[0][0], "0.00  0  0  0");
  EXPECT_EQ(pages[0][1], "0.50  30  0  0");
  EXPECT_EQ(pages[0][15], "0.50  30  0  0");
  EXPECT_EQ(TemplateText(job->TemplatePath()).find("A108"), std::string::npos);

  std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next template is prepared. Its bytes are no JPEG, and this second job is prepared but not
  // rendered.
  std::ofstream(picture, std::ios::binary) << "not really a picture";
  // Without the reset, the assignment below would create the new job while the old one still
  // existed, both with the same output file.
  job.reset();
  job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildUnp4Layout, *view);
  job->SetOutputFile(period.data_dir() + "unp4.pts");
  pel::reports::PrepareUnp4Job(*job, 3, "");
  EXPECT_NE(TemplateText(job->TemplatePath()).find("A108.JPG"), std::string::npos);
}
