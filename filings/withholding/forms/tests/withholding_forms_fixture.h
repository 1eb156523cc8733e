#pragma once
// The company the settlement's windows and print work for: the settlement
// file where the forms find it, the record read back from it, another
// process holding it for writing, and the PDF of a print read back by qpdf
// and pdftotext.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filings/withholding/WithholdingSettlement.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::filings::withholding::testing {

// A settlement as the creation would leave it, with a few payer items.
inline Type_SrazDanPrijVyuct_obj Settlement() {
  Type_SrazDanPrijVyuct_obj s;
  s.SetText(vd2::dic, "12345678");
  s.SetText(vd2::typ_ds, "P");
  s.SetInt(vd2::c_drp, 771);
  s.SetText(vd2::dapdps_forma, "B");
  s.SetText(vd2::zkrobchjm, "Zkušební firma s.r.o.");
  s.SetText(vd2::ulice, "Dlouhá");
  s.SetInt(vd2::c_pop, 12);
  s.SetText(vd2::psc, "12000");
  s.SetText(vd2::naz_obce, "Praha");
  s.SetText(vd2::zast_typ, "-");
  s.SetText(vd2::zast_kod, "--");
  s.SetText(vd2::k_rozl, "--");
  s.SetInt(vd2::c_ufo_cil, 2000);
  s.SetDate(vd2::zdobd_od, core::TYPDATUM{1, 1, 2026});
  s.SetDate(vd2::zdobd_do, core::TYPDATUM{31, 12, 2026});
  return s;
}

// The PDF checked by qpdf and read by pdftotext.
struct PdfText {
  bool valid = false;
  std::string text, bbox, check;
};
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

// The previews' outputs as PDF files, one per preview.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  std::vector<std::string> pdfs;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

// Another process that holds the settlement file open for writing until
// the object goes.
class HeldByAnotherUser {
 public:
  explicit HeldByAnotherUser(const TWithholdingPaths& paths) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(done_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      int code = 0;
      {
        TSrazDanPrijVyuct_obj first(paths.new_file, paths.edited_file);
        if (first.Load() != kWithholdingRead || first.OpenForWrite("") != 0) code = 2;
        (void)!::write(ready[1], "r", 1);
        char c = 0;
        (void)!::read(done_[0], &c, 1);
      }
      ::_exit(code);
    }
    char c = 0;
    held_ = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~HeldByAnotherUser() {
    if (child_ <= 0) return;
    (void)!::write(done_[1], "d", 1);
    int status = 0;
    (void)::waitpid(child_, &status, 0);
    ::close(done_[0]);
    ::close(done_[1]);
  }
  [[nodiscard]] bool Held() const { return held_; }

 private:
  pid_t child_ = -1;
  int done_[2] = {-1, -1};
  bool held_ = false;
};

class WithholdingFormsTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    paths = TWithholdingPaths::FromStartParams();
    std::filesystem::create_directories(std::filesystem::path(paths.new_file).parent_path());
    std::filesystem::remove(paths.new_file);
    std::filesystem::remove(paths.edited_file);
  }
  void WriteSettlement(const Type_SrazDanPrijVyuct_obj& record) {
    auto stream = TSrazDanPrijVyuctStream::CreateForUpdate(paths.new_file, 1);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteRecord(record));
  }
  // The record as the file in use holds it now.
  [[nodiscard]] Type_SrazDanPrijVyuct_obj Stored() const {
    TSrazDanPrijVyuct_obj s(paths.new_file, paths.edited_file);
    EXPECT_EQ(s.Load(), kWithholdingRead);
    Type_SrazDanPrijVyuct_obj copy;
    copy.LoadFromBuffer(s.RecordBuffer());
    return copy;
  }
  template <class W>
  static W* Find(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void Type(QWidget& form, const char* name, const QString& text) {
    QLineEdit* e = Find<QLineEdit>(form, name);
    if (!e) return;
    e->setText(text);
    emit e->textEdited(text);
  }
  static QString Shown(QWidget& form, const char* name) {
    QLineEdit* e = Find<QLineEdit>(form, name);
    return e ? e->text() : QString();
  }
  [[nodiscard]] bool Asked(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text == text) return true;
    return false;
  }

  TWithholdingPaths paths;
};

}  // namespace pel::filings::withholding::testing
