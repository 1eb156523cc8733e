// The ZP Škoda payment overview run by its number over a period of wage
// sheets: which employees count, the totals in the form's boxes, the form
// picture under them (or plain paper without it) and the shift of the whole
// form, read back from the rendered page and its PDF.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/insurerforms/U_S_SkPr.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"

namespace pel::reports::insurerforms {
namespace {

using testsupport::PageHas;
using testsupport::recap::Value;
using testsupport::statistics::SheetEmployee;

constexpr int kMonth = 2;

SheetEmployee InsurerPaymentOverviewInsured(std::int32_t insurer, std::vector<Value> sheet, bool concurrent = false) {
  sheet.push_back({"KD_JePojisten", 1, kMonth});
  SheetEmployee e{1, std::move(sheet), {{master::kmen::POJISTOVNA, insurer}}};
  if (concurrent) e.fields.push_back({master::kmen::SOUBEH, 1});
  return e;
}

class SkodaPaymentOverview : public testsupport::insurerforms::InsurerFormRun {
 protected:
  void TearDown() override {
    FreeInsurerPaymentOverview();
    InsurerFormRun::TearDown();
  }
  // The usual company: two ZP Škoda employees with bases, one of ZP Škoda
  // off sick all month, and the ones that do not count (another insurer, a
  // concurrent employment, a ZP Škoda employee without anything that month).
  void UsualCompany() {
    Sheets(kMonth,
           {InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 20000, kMonth}, {"M_HrubyPrijem", 20000, kMonth}}),
            InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 15001, kMonth}, {"M_HrubyPrijem", 15001, kMonth}}),
            InsurerPaymentOverviewInsured(209, {{"KD_Nemoc", 28, kMonth}}),
            InsurerPaymentOverviewInsured(111, {{"M_ZaklPojZdrav", 40000, kMonth}, {"M_HrubyPrijem", 40000, kMonth}}),
            InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 7000, kMonth}, {"M_HrubyPrijem", 7000, kMonth}}, true),
            InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 9000, 1}, {"M_HrubyPrijem", 9000, 1}})},
           kMonth, kMonth);
  }
  // Runs the report with its preview taken over; the job stays until the
  // free procedure, with its rendered output.
  std::vector<testsupport::ReportPage> RunOverview() {
    return testsupport::CapturePreviewPages([] { RunInsurerPaymentOverview(); });
  }
  const reportengine::TSestVystup* Output() const { return OutputOf(InsurerPaymentOverviewJob()); }
  // Where the text element that reads `text` (blanks around it aside) lies
  // on the first page; {-1, -1} when there is none.
  std::pair<int, int> Where(const std::string& text) const {
    const reportengine::TSestVystup* out = Output();
    if (out == nullptr || out->PageCount() == 0) return {-1, -1};
    for (const auto& e : out->Page(0).Elements()) {
      if (!e->IsTextElement()) continue;
      std::string t = core::ToUtf8(core::CodeTable::Windows1250, e->Text());
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.front() == ' ') t.erase(0, 1);
      if (t == text) return {e->left, e->top};
    }
    return {-1, -1};
  }
  bool HasPicture() const { return InsurerFormRun::HasPicture(Output()); }
  // The rendered overview as the filed PDF: sound, with its totals as text.
  void ExpectSoundPdf(const std::string& name) const {
    const std::string text = PdfText(*Output(), name);
    EXPECT_NE(text.find("35001"), std::string::npos) << text;
    EXPECT_NE(text.find("4726"), std::string::npos) << text;
  }
  std::string Picture() const { return ProgramFile("Skoda_Pr.jpg"); }
  void WritePicture() const { InsurerFormRun::WritePicture(Picture()); }
};

// The premium of a base is the statutory whole rate with the levy rounding
// ("rate x base + 0.499", exact halves to even).
TEST(SkodaPaymentOverviewPremium, WholeRateWithTheLevyRounding) {
  const struct {
    std::int32_t base, premium;
  } cases[] = {{0, 0}, {20000, 2700}, {20001, 2701}, {15001, 2026}, {10001, 1351}, {35001, 4726}, {7, 1}};
  for (const auto& c : cases) EXPECT_EQ(HealthPremiumOfBase(c.base, 2026), c.premium) << c.base;
}

// Only main employments with ZP Škoda that have something in the processed
// month count; the premium is each employee's own rounded premium summed,
// the insured count follows the month's insurance mark.
TEST_F(SkodaPaymentOverview, TotalsOfTheInsurersEmployeesInTheFormsBoxes) {
  UsualCompany();
  int shown = 0;
  const auto pages = testsupport::RunReportPages(103, &shown);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "35001")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "4726"));  // 2700 + 2026, not the premium of 35001 rounded once
  EXPECT_FALSE(PageHas(page, "40000"));
  EXPECT_FALSE(PageHas(page, "42001"));  // the concurrent employment's base stays out
  EXPECT_TRUE(PageHas(page, "Zkusebni firma s.r.o.") || PageHas(page, "Zkušební firma s.r.o."));

  // The count of insured employees (the two with bases and the one off
  // sick) in its box of the fourth row, left of the base.
  RunOverview();
  const auto count = Where("3"), base = Where("35001"), premium = Where("4726");
  ASSERT_NE(count.first, -1);
  EXPECT_LT(count.first, base.first);
  EXPECT_LT(base.second, count.second);     // row 6 lies above row 4
  EXPECT_LT(count.second, premium.second);  // and row 7 below it
}

// Without the form picture in the program folder the values print on
// plain paper; with it the picture covers the page under them. P074 and
// P075 move the picture and every value by the same amount.
TEST_F(SkodaPaymentOverview, FormPictureAndTheShiftOfTheWholeForm) {
  UsualCompany();
  std::filesystem::remove(Picture());
  ASSERT_EQ(RunOverview().size(), 1u) << dialogs->texts();
  ASSERT_NE(Output(), nullptr);
  EXPECT_FALSE(HasPicture());
  const auto plain = Where("35001");
  ASSERT_NE(plain.first, -1);
  ExpectSoundPdf("skoda_bez_obrazu.pdf");
  FreeInsurerPaymentOverview();

  WritePicture();
  ASSERT_EQ(RunOverview().size(), 1u) << dialogs->texts();
  ASSERT_TRUE(HasPicture());
  const reportengine::TRect at_origin = Output()->background_rect;
  EXPECT_EQ(Where("35001"), plain);
  FreeInsurerPaymentOverview();

  params::TParam& p = params::CompanyParams();
  ASSERT_TRUE(p.SetItemByKey("P074", "15"));
  ASSERT_TRUE(p.SetItemByKey("P075", "-10"));
  ASSERT_EQ(RunOverview().size(), 1u) << dialogs->texts();
  ASSERT_TRUE(HasPicture());
  const auto moved = Where("35001");
  const int dx = moved.first - plain.first, dy = moved.second - plain.second;
  EXPECT_GT(dx, 0);
  EXPECT_LT(dy, 0);
  EXPECT_EQ(Output()->background_rect.left - at_origin.left, dx);
  EXPECT_EQ(Output()->background_rect.top - at_origin.top, dy);

  // The filed PDF over the picture is sound and its values are text.
  ExpectSoundPdf("skoda_obraz.pdf");
  std::filesystem::remove(Picture());
}

// Nobody with ZP Škoda: the frame's message and no form.
TEST_F(SkodaPaymentOverview, NoEmployeeOfTheInsurerPrintsNoForm) {
  Sheets(kMonth, {InsurerPaymentOverviewInsured(111, {{"M_ZaklPojZdrav", 40000, kMonth}})}, kMonth, kMonth);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(103, &shown).empty());
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

// Totals beyond the form's 32-bit boxes end the run with the dispatcher's
// message instead of printing a wrapped number.
TEST_F(SkodaPaymentOverview, TotalsBeyondTheFormEndTheRun) {
  Sheets(kMonth,
         {InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 2000000000, kMonth}}),
          InsurerPaymentOverviewInsured(209, {{"M_ZaklPojZdrav", 2000000000, kMonth}})},
         kMonth, kMonth);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(103, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Chyba při spuštění sestavy"), std::string::npos) << dialogs->texts();
}

}  // namespace
}  // namespace pel::reports::insurerforms
