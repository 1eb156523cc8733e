#pragma once
// The period of wage sheets the insurers' forms are run over by their
// numbers (see reports/statistics/tests/statistics_run_fixture.h), with what
// the forms' tests share: the rendered output of a unit run with its preview
// taken over, whether the form picture lies under it, and its filed PDF read
// back.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::testsupport::insurerforms {

class InsurerFormRun : public statistics::StatisticsRun {
 protected:
  void ResetHooks() override {
    StatisticsRun::ResetHooks();
    (void)reports::SetReportEmployeeSelector({});
  }
  // The bank code list the suite installs, here without banks: the levy
  // recipients are read over it.
  static void WriteBankCodeList() {
    const std::string path = base::StartParams().GetBankConsTablePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(payrolldata::kBankConsRecordLength, '\0');
  }
  // The output of the job after `run` rendered it with its preview taken
  // over; nullptr when nothing was rendered.
  static const reportengine::TSestVystup* OutputOf(printtemplates::TExtKovraSes* job) {
    return job ? job->Report().output.get() : nullptr;
  }
  // The form picture under the page: the engine keeps an empty one for a
  // named file it could not read.
  static bool HasPicture(const reportengine::TSestVystup* out) {
    return out && !out->backgrounds.empty() && out->backgrounds[0] && !out->backgrounds[0]->Empty();
  }
  // Whether a text element of the page holds the text; also one the text
  // rendering leaves out (an element without height).
  static bool ElementHas(const reportengine::TSestVystup& out, int page, const std::string& text) {
    for (const auto& e : out.Page(page).Elements())
      if (e->IsTextElement() && core::ToUtf8(core::CodeTable::Windows1250, e->Text()).find(text) != std::string::npos)
        return true;
    return false;
  }
  static std::string ProgramFile(const std::string& name) { return base::StartParams().GetGlobalWinDir() + name; }
  // A small plain picture standing in for an installation file.
  static void WritePicture(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    QImage image(83, 117, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
  }
  // The output as the filed PDF: sound by qpdf, and its text as pdftotext
  // reads it.
  static std::string PdfText(const reportengine::TSestVystup& out, const std::string& name) {
    std::string pdf;
    EXPECT_TRUE(out.WritePdf(pdf));
    const std::string file = ProgramFile(name);
    std::ofstream(file, std::ios::binary) << pdf;
    const auto check = RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const std::string text = RunTool({"pdftotext", "-layout", file, "-"}).output;
    std::filesystem::remove(file);
    return text;
  }
};

}  // namespace pel::testsupport::insurerforms
