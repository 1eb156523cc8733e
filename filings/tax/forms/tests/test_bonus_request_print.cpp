// The printed tax-bonus request read back as its recipient reads it: the
// parameters of the boxes, the PDF through qpdf and pdftotext, and the
// shift of the whole sheet by the company's print offsets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "filings/tax/BonusRequest.h"
#include "filings/tax/forms/BonusRequestPrint.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"
#include "printtemplates/PtsSestava.h"

namespace pel::filings::tax {
namespace {

using testing::PdfHost;
using testing::ReadPdf;
using testing::WordOrigin;

Type_MesDanBon_obj Request(const char* kind, const char* way) {
  Type_MesDanBon_obj b;
  b.SetInt(mb1::bonus_rok, 2026);
  b.SetInt(mb1::bonus_mesic, 3);
  b.SetText(mb1::dic, "12345678");
  b.SetInt(mb1::kc_bonus_celk, 15204);
  b.SetInt(mb1::kc_zalohy, 9000);
  b.SetInt(mb1::kc_bonus_vl, 6204);
  b.SetInt(mb1::kc_vraceni, 6204);
  b.SetDate(mb1::d_bonus, core::TYPDATUM{10, 4, 2026});
  b.SetText(mb1::sest_prijmeni, "Malá");
  b.SetText(mb1::sest_jmeno, "Eva");
  b.SetText(mb1::sest_telef, "777123456");
  b.SetText(mb1::zad_typ, kind);
  b.SetText(mb1::vr_zpusob, way);
  b.SetText(mb1::vr_prijmeni, "Zkušební firma");
  b.SetText(mb1::vr_ulice, "Dlouhá");
  b.SetInt(mb1::vr_c_pop, 12);
  b.SetText(mb1::vr_psc, "12000");
  b.SetText(mb1::vr_naz_obce, "Praha");
  b.SetText(mb1::vr_naz_bank, "Česká banka");
  b.SetText(mb1::vr_c_komds, "123456789");
  b.SetText(mb1::vr_k_bank, "0800");
  return b;
}

class BonusRequestPrint : public testing::TaxPrintTest {
 protected:
  void TearDown() override {
    FreeBonusRequestReport();
    TaxPrintTest::TearDown();
  }
};

// The boxes of the request kind and of the way the money goes: one cross
// only, the recipient line or the bank lines, never both.
TEST_F(BonusRequestPrint, BoxesOfKindAndPaymentWay) {
  struct Case {
    const char* kind;
    const char* way;
    const char* prefix;
    const char* regular;
    const char* additional;
    bool to_address;
    const char* account;
  } cases[] = {
      {"B", "A", "", "X", " ", true, " "},
      {"D", "A", "", " ", "X", true, " "},
      {"B", "U", "", "X", " ", false, "123456789"},
      {"D", "U", "0", " ", "X", false, "123456789"},
      {"B", "U", " 19 ", "X", " ", false, "19-123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.way + "[" + c.prefix + "]");
    Type_MesDanBon_obj b = Request(c.kind, c.way);
    b.SetText(mb1::vr_pbu, c.prefix);
    const std::vector<std::string> p = BonusRequestReportParameters(b, params::CompanyParamsOrNull());
    ASSERT_EQ(p.size(), 21u);
    EXPECT_EQ(p[14], c.regular);
    EXPECT_EQ(p[15], c.additional);
    EXPECT_EQ(p[19], c.account);
    if (c.to_address) {
      EXPECT_NE(p[17].find("Zkušební firma, "), std::string::npos) << p[17];
      EXPECT_NE(p[17].find("Dlouhá 12"), std::string::npos) << p[17];
      EXPECT_NE(p[17].find("Praha"), std::string::npos) << p[17];
      EXPECT_EQ(p[18], " ");
      EXPECT_EQ(p[20], " ");
    } else {
      EXPECT_EQ(p[17], " ");
      EXPECT_EQ(p[18], "Česká banka");
      EXPECT_EQ(p[20], "0800");
    }
  }
}

TEST_F(BonusRequestPrint, ValuesOfTheRequest) {
  Type_MesDanBon_obj b = Request("B", "A");
  b.SetText(mb1::sest_titul, "Ing.");
  b.SetText(mb1::vr_prijmeni, "");
  const std::vector<std::string> p = BonusRequestReportParameters(b, params::CompanyParamsOrNull());
  EXPECT_EQ(p[0], "2026");
  EXPECT_EQ(p[1], "3");
  EXPECT_EQ(p[2], "Zkušební firma s.r.o.");
  EXPECT_EQ(p[4], "15204");
  EXPECT_EQ(p[5], "9000");
  EXPECT_EQ(p[6], "6204");
  EXPECT_EQ(p[7], "Malá Eva Ing.");
  EXPECT_EQ(p[9], "12345678");
  EXPECT_EQ(p[11], "10.04.2026");
  EXPECT_EQ(p[12].rfind("0 - ", 0), 0u) << p[12];
  EXPECT_EQ(p[16], "6204");
  // Without a recipient's name the line is the address alone.
  EXPECT_EQ(p[17].rfind("Dlouhá 12", 0), 0u) << p[17];
}

// The print as the tax office gets it: a valid PDF of one page with the
// request's values, although the form's picture is not installed.
TEST_F(BonusRequestPrint, ThePdfReadsBackWithoutThePicture) {
  ASSERT_FALSE(std::filesystem::exists(base::StartParams().GetForm5241ImagePath(0)));
  PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    RunBonusRequestReport(Request("D", "U"));
  }
  ASSERT_EQ(host.pages, std::vector<int>{1});
  const auto pdf = ReadPdf(host.pdfs[0], "bonus_request");
  EXPECT_TRUE(pdf.valid) << pdf.check;
  for (const char* expected : {"15204", "9000", "6204", "10.04.2026", "12345678", "Česká banka", "123456789",
                               "Zkušební firma s.r.o.", "Malá Eva"})
    EXPECT_NE(pdf.text.find(expected), std::string::npos) << expected << "\n" << pdf.text;
}

// "p063" and "p064" move the picture and the values by the same amount, so
// the values stay in their boxes of the form.
TEST_F(BonusRequestPrint, OffsetsMovePictureAndValuesTogether) {
  const auto run = [&](int dx, int dy) {
    SetShift(dx, dy);
    std::ostringstream layout;
    BuildZadBLayout(layout);
    PdfHost host;
    {
      reportengine::ScopedReportHost scope(&host);
      RunBonusRequestReport(Request("B", "A"));
    }
    FreeBonusRequestReport();
    EXPECT_EQ(host.pdfs.size(), 1u);
    return std::pair{layout.str(), host.pdfs.empty() ? std::string() : ReadPdf(host.pdfs[0], "bonus_shift").bbox};
  };
  const auto [plain_layout, plain] = run(0, 0);
  const auto [shifted_layout, shifted] = run(40, 25);
  EXPECT_NE(plain_layout.find("I,7,1,1,1,0,0,826,1169,"), std::string::npos);
  EXPECT_NE(shifted_layout.find("I,7,1,1,1,40,25,826,1169,"), std::string::npos);
  const auto a = WordOrigin(plain, "15204");
  const auto b = WordOrigin(shifted, "15204");
  ASSERT_TRUE(a && b) << plain;
  // 826 template units across an A4 sheet of 595.28 points.
  const double scale = 595.28 / 826.0;
  EXPECT_NEAR(b->first - a->first, 40 * scale, 1.0);
  EXPECT_NEAR(b->second - a->second, 25 * scale, 1.0);
}

}  // namespace
}  // namespace pel::filings::tax
