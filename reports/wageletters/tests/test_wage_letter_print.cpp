// The printed wage assessment letters as the employee reads them: the
// title the company's kind of pay gives, a page per chosen letter in the
// list's order, only the used text rows, the amounts where the letter puts
// them (within the page), and the PDF through qpdf and pdftotext.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/wageassessment/U_MzdVym.h"
#include "reports/leavercertprint/tests/leaver_certificate_fixture.h"
#include "reports/wageletters/WageLetterPrint.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::reports {
namespace {

namespace kmen = master::kmen;
using leavercerttest::PrintOutputs;
using testsupport::PageHas;

class WageLetterPrint : public testsupport::ReportCompanyTest {
 protected:
  void TearDown() override {
    FreeWageAssessmentLetterJob();
    ReportCompanyTest::TearDown();
  }
  // A letter linked to an employee of its own, rows 1 and 3 used.
  payrolldata::Type_MzdVym_obj& AddLetter(int id, const char* surname, const char* first, std::int32_t base) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::FieldBytes m = k->m();
    m.set_i32(kmen::OSCIS, 500 + id);
    m.set_i32(kmen::ID_ZAM, id);
    m.set_text(kmen::PRIJMENI, surname);
    m.set_text(kmen::KRESTNI, first);
    employees.push_back(std::move(k));
    auto l = std::make_unique<payrolldata::Type_MzdVym_obj>();
    l->SetEmployeeId(id);
    l->SetLinkedRecord(employees.back().get());
    l->SetBaseWage(base);
    l->SetText(1, "Osobní ohodnocení");
    l->SetAmount(1, 1500);
    l->SetOption(1, true);
    l->SetText(2, "Nepoužitý příplatek");
    l->SetAmount(2, 777);
    l->SetText(3, "Příplatek za vedení");
    l->SetAmount(3, 2400);
    l->SetOption(3, true);
    l->SetValidFrom({1, 4, 2026});
    l->SetLetterDate({15, 3, 2026});
    l->SetPayDay(12);
    l->SetAmountPosition(120);
    payrolldata::Type_MzdVym_obj& ref = *l;
    (void)letters.Add(std::move(l));
    return ref;
  }
  PrintOutputs Print(tableview::TExtTableIndexFilter* on) {
    PrintOutputs host;
    reportengine::ScopedReportHost scope(&host);
    PrintWageAssessmentLetters(on, letters);
    return host;
  }
  void P004(const char* value) { ASSERT_TRUE(params::CompanyParams().SetItemByKey("P004", value)); }
  static std::string SavedPdf(const std::string& bytes, const char* name) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  tableview::TExtTableIndexFilter view;
  payrolldata::TExtObjectListMzdVym letters;
};

TEST_F(WageLetterPrint, TitleFollowsTheKindOfPay) {
  const struct Case {
    const char* p004;
    const char* title;
  } cases[] = {{"", "Mzdový výměr"},  {"0", "Mzdový výměr"},  {"1", "Platový výměr"},
               {"3", "Platový výměr"}, {"4", "Mzdový výměr"}, {"5", "Platový výměr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p004);
    P004(c.p004);
    EXPECT_EQ(WageLetterTitle(), c.title);
  }
}

TEST_F(WageLetterPrint, OnlyUsedRowsPrintAndTheLinesFollowTheLetter) {
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  const auto value = [&](int column) { return WageLetterItemValue(letters, 0, column); };
  EXPECT_EQ(value(2999), "Novák Jan");
  EXPECT_EQ(value(2), "511");
  EXPECT_EQ(value(kWageLetterBaseWage), "25 000 Kč");
  EXPECT_EQ(value(kWageLetterRowText + 1), "Osobní ohodnocení");
  EXPECT_EQ(value(kWageLetterRowAmount + 1), "1 500 Kč");
  EXPECT_EQ(value(kWageLetterRowText + 2), "");  // row 2 not used
  EXPECT_EQ(value(kWageLetterRowAmount + 2), "");
  EXPECT_EQ(value(kWageLetterRowAmount + 3), "2 400 Kč");
  EXPECT_EQ(value(kWageLetterValidFromLine), "S platností od 01.04.2026 Vám stanovujeme tuto mzdu:");
  EXPECT_EQ(value(kWageLetterPayDayLine), "Mzda je splatná nejpozději do 12. dne následujícího měsíce.");
  EXPECT_EQ(value(kWageLetterPlaceDateLine), "V " + std::string(30, '.') + " dne 15.03.2026");
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P405", "Brně"));
  EXPECT_EQ(value(kWageLetterPlaceDateLine), "V Brně dne 15.03.2026");
  l.SetPayDay(0);
  EXPECT_EQ(value(kWageLetterPayDayLine), "");
  // outside the chosen letters nothing
  EXPECT_EQ(WageLetterItemValue(letters, 1, 2999), "");
  EXPECT_EQ(WageLetterItemValue(letters, -1, 2999), "");
}

TEST_F(WageLetterPrint, OnePagePerLetterInTheListsOrderAndThePdfReadsBack) {
  P004("2");
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Dvořák"));
  AddLetter(12, "Malá", "Eva", 31234);
  AddLetter(11, "Novák", "Jan", 25000);
  PrintOutputs out = Print(&view);
  ASSERT_EQ(out.pages.size(), 1u) << dialogs->texts();
  ASSERT_EQ(out.pages[0].size(), 2u);
  const auto& first = out.pages[0][0];
  const auto& second = out.pages[0][1];
  EXPECT_TRUE(PageHas(first, "Platový výměr"));
  EXPECT_TRUE(PageHas(first, "Malá Eva"));
  EXPECT_TRUE(PageHas(first, "31 234 Kč"));
  EXPECT_FALSE(PageHas(first, "Novák Jan"));
  EXPECT_TRUE(PageHas(second, "Novák Jan"));
  EXPECT_TRUE(PageHas(second, "25 000 Kč"));
  for (const auto& page : out.pages[0]) {
    EXPECT_TRUE(PageHas(page, "Příplatek za vedení"));
    EXPECT_FALSE(PageHas(page, "Nepoužitý příplatek"));
    EXPECT_FALSE(PageHas(page, "777"));
    EXPECT_TRUE(PageHas(page, "Ing. Petr Dvořák"));
    EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
  }

  ASSERT_EQ(out.pdfs.size(), 1u);
  const std::string pdf = SavedPdf(out.pdfs[0], "wage_letters.pdf");
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  const std::size_t eva = text.output.find("Malá Eva"), jan = text.output.find("Novák Jan");
  ASSERT_NE(eva, std::string::npos) << text.output;
  ASSERT_NE(jan, std::string::npos) << text.output;
  EXPECT_LT(eva, jan);
  for (const char* e : {"Platový výměr", "31 234 Kč", "1 500 Kč", "2 400 Kč", "Osobní ohodnocení"})
    EXPECT_NE(text.output.find(e), std::string::npos) << e << "\n" << text.output;
}

// Where the amounts begin on the page, read from the PDF's word boxes:
// the letter's millimetres, kept within 5 and 165 mm, and their texts
// still readable beside them.
TEST_F(WageLetterPrint, AmountsStandAtTheLettersPositionWithinThePage) {
  const struct Case {
    int stored_mm, printed_mm;
  } cases[] = {{0, 5}, {5, 5}, {100, 100}, {165, 165}, {200, 165}, {255, 165}};
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 31234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_mm);
    EXPECT_EQ(ClampedAmountPosition(c.stored_mm), c.printed_mm);
    l.SetAmountPosition(static_cast<std::uint8_t>(c.stored_mm));
    PrintOutputs out = Print(&view);
    ASSERT_EQ(out.pdfs.size(), 1u) << dialogs->texts();
    // the amounts never cover their texts, near the edge neither
    for (const char* e : {"Základní mzda", "31 234 Kč", "Osobní ohodnocení", "1 500 Kč"})
      EXPECT_TRUE(PageHas(out.pages[0][0], e)) << e;
    const std::string pdf = SavedPdf(out.pdfs[0], "wage_letter_position.pdf");
    ASSERT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
    const auto boxes = testsupport::RunTool({"pdftotext", "-bbox", pdf, "-"});
    ASSERT_EQ(boxes.exit_code, 0) << boxes.output;
    // The base wage's first word, "31", in points from the left edge.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boxes.output, m, std::regex(R"re(<word xMin="([0-9.]+)"[^>]*>31</word>)re")))
        << boxes.output;
    const double mm = std::stod(m[1].str()) * 25.4 / 72.0;
    EXPECT_NEAR(mm, c.printed_mm, 2.0);
  }
}

TEST_F(WageLetterPrint, NothingChosenOrNoViewPrintsNothing) {
  PrintOutputs out = Print(&view);
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Výběru neodpovídají žádné položky."));
  AddLetter(11, "Novák", "Jan", 25000);
  out = Print(nullptr);
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Interní chyba při vytváření sestavy - iETIF=nil"));
  // the company parameters stay the program's
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
}

// Printing where the program had no company parameters yet: the print
// reads them for the run and lets them go again; parameters that were in
// place stay.
TEST_F(WageLetterPrint, TheRunFreesOnlyTheCompanyParametersItMade) {
  AddLetter(11, "Novák", "Jan", 25000);
  std::unique_ptr<params::TParam> installed = params::SetCompanyParams(nullptr);
  PrintOutputs out = Print(&view);
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
  (void)params::SetCompanyParams(std::move(installed));
  ASSERT_EQ(out.pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(out.pages[0][0], "Novák Jan"));
  out = Print(&view);
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);
}

// The logo and the power-of-attorney text belong to the customer variant
// 56 only; the logo is the installation's picture, left out when missing.
TEST_F(WageLetterPrint, LogoAndPowerOfAttorneyOnlyForTheirVariant) {
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Dvořák"));
  const std::string logo = params::StartParams().GetKonLogoImagePath(2);
  std::filesystem::create_directories(std::filesystem::path(logo).parent_path());
  const struct Case {
    const char* variant;
    int logo;
    bool picture_installed;
    int images;
    bool attorney_text;
  } cases[] = {
      {"56", 2, true, 1, true}, {"56", 0, true, 0, true}, {"56", 2, false, 0, true}, {"0", 2, true, 0, false}};
  payrolldata::Type_MzdVym_obj& l = AddLetter(11, "Novák", "Jan", 25000);
  l.SetPowerOfAttorney(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " logo " + std::to_string(c.logo));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P018", c.variant));
    l.SetLogo(static_cast<std::uint8_t>(c.logo));
    std::filesystem::remove(logo);
    if (c.picture_installed) {
      QImage plain(40, 20, QImage::Format_RGB32);
      plain.fill(Qt::blue);
      ASSERT_TRUE(plain.save(QString::fromStdString(logo), "JPG"));
    }
    PrintOutputs out = Print(&view);
    ASSERT_EQ(out.pdfs.size(), 1u) << dialogs->texts();
    EXPECT_EQ(PageHas(out.pages[0][0], "Ing. Petr Dvořák (na základě plné moci)"), c.attorney_text);
    EXPECT_TRUE(PageHas(out.pages[0][0], "Ing. Petr Dvořák"));
    const std::string pdf = SavedPdf(out.pdfs[0], "wage_letter_logo.pdf");
    ASSERT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
    const auto list = testsupport::RunTool({"pdfimages", "-list", pdf});
    ASSERT_EQ(list.exit_code, 0) << list.output;
    // two heading lines, then one line per image
    int lines = 0;
    for (char ch : list.output) lines += ch == '\n' ? 1 : 0;
    EXPECT_EQ(lines - 2, c.images) << list.output;
  }
  std::filesystem::remove(logo);
}

}  // namespace
}  // namespace pel::reports
