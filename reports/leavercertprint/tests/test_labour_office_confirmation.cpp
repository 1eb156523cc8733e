// The labour-office confirmation read back as its recipient reads it: the
// values its variables get from the certificate items, the template over
// the form's picture, the previews' pages as text and the PDF through qpdf
// and pdftotext.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"
#include "reports/leavercertprint/tests/leaver_certificate_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::reports {
namespace {

using leavercerttest::CertificateView;
using leavercerttest::MakeCertificate;
using leavercerttest::PrintOutputs;
using testsupport::PageHas;

class LabourOfficeConfirmationPrint : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P085", "Ing. Petr Dvořák")); }
  PrintOutputs Print() {
    PrintOutputs host;
    reportengine::ScopedReportHost scope(&host);
    PrintLabourOfficeConfirmation(&cv.view, cv.list);
    return host;
  }
  std::string Value(int record, int column) { return ConfirmationItemValue(cv.list, record, column); }
  static std::string Layout() {
    std::ostringstream out;
    BuildConfirmationLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  }

  CertificateView cv;
};

// The boxes and texts each certificate item gives, over the cases the form
// tells apart: the kinds of relationship, an empty insurance period, the
// two severance rows, the listed reasons with their texts.
TEST_F(LabourOfficeConfirmationPrint, BoxesAndTextsFollowTheItems) {
  auto& a = cv.Add(MakeCertificate(7, "Novák Jan"));
  a.Set({{8102, "22"}, {17, "01.02.2020"}, {8104, "30.04.2026"}, {8105, "01.02.2020"},
                  {8106, "30.04.2026"}, {8113, "1"}, {8114, "3"}, {8115, "2"}, {8117, "1"}, {8118, "6"},
                  {8119, "Odchod do zahraničí"}, {8120, "Dohoda nemá být vidět"}, {8122, "02.05.2026"}});
  auto& b = cv.Add(MakeCertificate(8, "Malá Eva"));
  b.Set({{8102, "1"}, {8113, "2"}, {8114, "12"}, {8115, "1"}, {8117, "2"}, {8118, "7"},
                  {8119, "Vlastní důvod nemá být vidět"}, {8120, "Dohodou stran"}});
  auto& c = cv.Add(MakeCertificate(9, "Černý Ota"));
  c.items[8102] = "2";
  struct Case {
    int record, column;
    std::string expected;
  } cases[] = {
      {0, 65001, ""},  {0, 65002, "X"}, {0, 65003, ""},  // DPP for seasonal work
      {1, 65001, ""},  {1, 65002, ""},  {1, 65003, "X"},  // DPČ
      {2, 65001, ""},  {2, 65002, "X"}, {2, 65003, ""},   // DPP
      {0, 65031, "01.02.2020"}, {0, 65032, "30.04.2026"}, {1, 65031, ""}, {1, 65032, ""},
      {0, 65004, "01.02.2020"}, {0, 65008, "30.04.2026"},
      {0, 65005, "---"}, {0, 65009, "---"}, {0, 65007, "---"}, {0, 65011, "---"},  // empty periods
      {0, 65012, "X"}, {0, 65013, "3"}, {0, 65014, ""}, {0, 65015, ""},         // severance kind 1
      {1, 65012, ""},  {1, 65013, ""},  {1, 65014, "X"}, {1, 65015, "12"},      // kind 2
      {2, 65012, ""},  {2, 65014, ""},
      {0, 65026, ""},  {0, 65027, "X"}, {1, 65026, "X"}, {1, 65027, ""},
      {0, 8116, "25430"}, {0, 65016, "dvacetpěttisícčtyřistatřicet"},
      {0, 65017, "X"}, {0, 65018, ""}, {1, 65017, ""}, {1, 65018, "X"},
      {0, 65024, "X"}, {0, 65019, ""}, {0, 65025, ""},  // reason 6
      {0, 65029, "Odchod do zahraničí"}, {0, 65030, ""},
      {1, 65025, "X"}, {1, 65024, ""},  // reason 7
      {1, 65029, ""}, {1, 65030, "Dohodou stran"},
      {2, 65019, ""}, {2, 65029, ""}, {2, 65030, ""},
      {0, 65028, "02.05.2026"}, {1, 65028, ""},
      {0, kLeaverGroupKey, "OsCis_7 [107]"},
      {0, 2999, "Novák Jan"}, {0, 6, "12.03.1980"},  // any other column is the item
      {3, 2999, ""},                                 // beyond the chosen records
  };
  for (const Case& k : cases) EXPECT_EQ(Value(k.record, k.column), k.expected) << k.record << " " << k.column;
}

// The representative's line: the name, ", " and the function's text in
// the profession list, even when either is missing ("--" counts as no
// function); nothing when both are.
TEST_F(LabourOfficeConfirmationPrint, RepresentativeNameAndFunction) {
  params::SetExtCodeListHook([](int kind, std::int32_t id) {
    if (kind != 1) return std::string();
    return id == 3 ? std::string(" jednatel ") : id == 4 ? std::string("--") : std::string();
  });
  struct Case {
    const char* name;
    const char* function;
    std::string expected;
  } cases[] = {
      {"Ing. Petr Dvořák", "3", "Ing. Petr Dvořák, jednatel"},
      {"Ing. Petr Dvořák", "0", "Ing. Petr Dvořák, "},
      {"Ing. Petr Dvořák", "4", "Ing. Petr Dvořák, "},
      {"   ", "3", ", jednatel"},
      {"   ", "4", ""},
      {"", "0", ""},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", k.name));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P086", k.function));
    EXPECT_EQ(ConfirmationRepresentative(), k.expected) << k.name << " " << k.function;
  }
  params::SetExtCodeListHook(nullptr);
}

// Both documents place the company's stamp only when the user asks for it.
TEST_F(LabourOfficeConfirmationPrint, StampOnlyWhenTheUserWantsIt) {
  const std::string stamp = base::StartParams().GetStampImagePath(2);
  std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
  std::ofstream(stamp) << "x";
  ASSERT_EQ(base::StartParams().GetStampImagePath(0), stamp);
  using Builder = void (*)(std::ostream&);
  const Builder builders[] = {BuildConfirmationLayout, BuildCreditCertificateLayout};
  for (Builder build : builders) {
    for (const auto answer : {platform::Answer::Yes, platform::Answer::No}) {
      SCOPED_TRACE(answer == platform::Answer::Yes);
      dialogs->clear();
      dialogs->queue_answer(answer);
      std::ostringstream out;
      build(out);
      EXPECT_EQ(out.str().find(stamp) != std::string::npos, answer == platform::Answer::Yes);
      ASSERT_EQ(dialogs->entries().size(), 1u);
      EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete tiskout i s razítkem ?");
    }
  }
  std::filesystem::remove(stamp);
}

// The page: A4 of 826 × 1169 without margins, one group per employee, and
// the form's picture the company's setting chooses when the installation
// has it; without it the values alone.
TEST_F(LabourOfficeConfirmationPrint, FormPictureChosenBySetting) {
  EXPECT_EQ(Layout().find(".jpg"), std::string::npos);  // no picture installed
  const std::string win = base::StartParams().GetGlobalWinDir();
  std::filesystem::create_directories(win);
  for (const char* picture : {"PotvUP1.jpg", "PotvUP2.jpg"}) std::ofstream(win + picture) << "x";
  struct Case {
    const char* setting;
    const char* picture;
  } cases[] = {{"0", "PotvUP1.jpg"}, {"1", "PotvUP2.jpg"}, {"2", "PotvUP2.jpg"}, {"5", "PotvUP1.jpg"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.setting);
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("p068", k.setting));
    const std::string t = Layout();
    EXPECT_NE(t.find(k.picture), std::string::npos);
    EXPECT_EQ(t.find(k.picture == std::string("PotvUP1.jpg") ? "PotvUP2.jpg" : "PotvUP1.jpg"), std::string::npos);
    EXPECT_NE(t.find("Potrzení úřad práce podpora"), std::string::npos);
    EXPECT_NE(t.find(LeaverCertificateColumn(kLeaverGroupKey)), std::string::npos);
    EXPECT_NE(t.find("826"), std::string::npos);
    EXPECT_NE(t.find("1169"), std::string::npos);
  }
}

// One page per employee, with the company, the employee and the earnings
// in figures and words, over the form's picture when the installation has
// one and on plain paper without; the same in the PDF.
TEST_F(LabourOfficeConfirmationPrint, OnePagePerEmployeeAndThePdfReadsBack) {
  auto& a = cv.Add(MakeCertificate(7, "Novák Jan"));
  a.Set({{8113, "1"}, {8114, "3"}, {8118, "6"}, {8119, "Odchod do zahraničí"}});
  cv.Add(MakeCertificate(8, "Malá Eva"));
  const std::string picture = base::StartParams().GetGlobalWinDir() + "PotvUP1.jpg";
  for (const bool with_picture : {false, true}) {
    SCOPED_TRACE(with_picture);
    if (with_picture) {
      std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
      QImage plain(83, 117, QImage::Format_RGB32);
      plain.fill(Qt::white);
      ASSERT_TRUE(plain.save(QString::fromStdString(picture), "JPG"));
    }
    PrintOutputs out = Print();
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.pictures[0], with_picture);
    ASSERT_EQ(out.pages[0].size(), 2u);
    const auto& first = out.pages[0][0];
    EXPECT_TRUE(PageHas(first, "Novák Jan"));
    EXPECT_FALSE(PageHas(first, "Malá Eva"));
    EXPECT_TRUE(PageHas(first, "Zkušební firma s.r.o."));
    EXPECT_TRUE(PageHas(first, "Odchod do zahraničí"));
    EXPECT_TRUE(PageHas(first, "dvacetpěttisícčtyřistatřicet"));
    EXPECT_TRUE(PageHas(first, "Ing. Petr Dvořák,"));
    EXPECT_TRUE(PageHas(first, "IČ: 00000000"));
    EXPECT_TRUE(PageHas(out.pages[0][1], "Malá Eva"));

    ASSERT_EQ(out.pdfs.size(), 1u);
    const std::string pdf = ::testing::TempDir() + "labour_office_confirmation.pdf";
    std::ofstream(pdf, std::ios::binary) << out.pdfs[0];
    const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    for (const char* e : {"Novák Jan", "Malá Eva", "25 430", "dvacetpěttisícčtyřistatřicet",
                          "Jméno, příjmení, funkce a podpis oprávněné osoby"})
      EXPECT_NE(text.output.find(e), std::string::npos) << e << "\n" << text.output;
  }
  std::filesystem::remove(picture);
}

// Nothing chosen: the warning and no job over the view's employees; no
// view: an internal error, no job.
TEST_F(LabourOfficeConfirmationPrint, NothingChosenOrNoViewPrintsNothing) {
  PrintOutputs out = Print();
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Výběru neodpovídají žádné položky."));
  cv.Add(MakeCertificate(7, "Novák Jan"));
  PrintOutputs host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintLabourOfficeConfirmation(nullptr, cv.list);
  }
  EXPECT_TRUE(host.pages.empty());
  EXPECT_TRUE(dialogs->saw("Interní chyba při vytváření sestavy - iETIF=nil"));
}

}  // namespace
}  // namespace pel::reports
