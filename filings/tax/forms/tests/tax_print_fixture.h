#pragma once
// The company the tax forms print for, the statement and bonus-request
// files written where the prints read them, and the read-back of a print
// as its recipient reads it: the PDF through qpdf and pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "filings/tax/BonusRequest.h"
#include "filings/tax/TaxStatement.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::filings::tax::testing {

// The previews' outputs as PDF files, one per preview.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  std::vector<std::string> pdfs;
  std::vector<int> pages;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    pages.push_back(r.output->PageCount());
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

struct PdfText {
  bool valid = false;
  std::string text;
  std::string bbox;
  std::string check;
};

// The PDF checked by qpdf and read by pdftotext (plain text and the
// words' boxes).
inline PdfText ReadPdf(const std::string& bytes, const std::string& name) {
  PdfText out;
  const std::string path = ::testing::TempDir() + name + ".pdf";
  std::ofstream(path, std::ios::binary) << bytes;
  const auto check = testsupport::RunTool({"qpdf", "--check", path});
  out.check = check.output;
  out.valid = check.exit_code == 0;
  out.text = testsupport::RunTool({"pdftotext", "-layout", path, "-"}).output;
  out.bbox = testsupport::RunTool({"pdftotext", "-bbox", path, "-"}).output;
  return out;
}

// The left and top edge of the first word that is `word`, in points.
inline std::optional<std::pair<double, double>> WordOrigin(const std::string& bbox, const std::string& word) {
  const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
  std::smatch m;
  if (!std::regex_search(bbox, m, re)) return std::nullopt;
  return std::pair{std::stod(m[1]), std::stod(m[2])};
}

class TaxPrintTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
  }
  static void WriteStatement(const Type_DanPrijVyuct_obj& record) {
    const std::string path = base::StartParams().GetRz26NdpvFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(base::StartParams().GetRz26EdpvFilePath());
    auto stream = TDanPrijVyuctStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteRecord(record));
  }
  static void WriteBonus(const Type_MesDanBon_obj& record) {
    const std::string path = base::StartParams().GetNmdbFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(base::StartParams().GetEmdbFilePath());
    auto stream = TMesDanBonStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteBonusRecord(record.RecordBuffer()));
  }
  static void SetShift(int x, int y) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("p063", std::to_string(x)));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("p064", std::to_string(y)));
  }
};

}  // namespace pel::filings::tax::testing
