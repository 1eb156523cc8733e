// The signing form: its controls and settings, the signature box switch and
// colours, the close question, and signing by its button and for exports.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/ini/ini_file.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "reportengine/pdfsign/tests/signing_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::printtemplates {
namespace {

using namespace pel::pdfsign_test;

QColor base(QWidget* w) { return w->palette().color(QPalette::Base); }

struct PdfSignFormTest : ::testing::Test {
  samples::TempDir tmp;
  fs::path dir{tmp.path()};
  Pki pki{dir / "pki"};
  fs::path pfx = pki.write_pfx("ucetni.pfx", "heslo k pfx", true);
  fs::path pdf = write_pdf(dir / "vyplatnice.pdf", 1);
  std::string ini = (dir / "PdfSignSet.ini").string();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TPdfSignForm> form;

  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<TPdfSignForm>();
    form->SetSettingsPlace(ini, "M1Uc7");
    form->LoadNastaveni(ini);
  }
  template <typename T = QLineEdit>
  T* c(const char* name) {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QAction* save() { return form->findChild<QAction*>("MUlozitNastaveni"); }
};

TEST_F(PdfSignFormTest, ControlsCarryTheirNamesAndTheDefaults) {
  EXPECT_EQ(form->windowTitle(), "Kovra - podepisování pdf souborů");
  EXPECT_EQ(c("LEText1")->text(), "Elektronicky");
  EXPECT_EQ(c("LEText2")->text(), "podepsáno");
  EXPECT_EQ(c("LeLeft")->text(), "10");
  EXPECT_EQ(c("LeTop")->text(), "10");
  EXPECT_EQ(c("LeWidth")->text(), "20");
  EXPECT_EQ(c("LeHeight")->text(), "10");
  EXPECT_TRUE(c<QCheckBox>("ChbShowSign")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("chkPrintPodpis")->isChecked());
  for (const char* masked : {"LEPfxPass", "LePdfPassword"}) EXPECT_EQ(c(masked)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(c<QPushButton>("BtnPodepsat")->text(), "&Podepsat PDF");
  ASSERT_NE(save(), nullptr);
  EXPECT_EQ(save()->text(), "Uložit nastavení ");
  EXPECT_EQ(save()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_FALSE(save()->isEnabled());
  EXPECT_FALSE(form->Modified());
}

TEST_F(PdfSignFormTest, HidingTheBoxLocksItsFieldsAndRecoloursThem) {
  c<QCheckBox>("ChbShowSign")->setChecked(false);
  EXPECT_TRUE(save()->isEnabled());
  EXPECT_FALSE(c<QCheckBox>("chkPrintPodpis")->isEnabled());
  const char* box[] = {"LeLeft", "LeTop", "LeWidth", "LeHeight", "LEText1", "LEText2"};
  for (const char* name : box) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(c(name)->isReadOnly());
    EXPECT_EQ(base(c(name)), QColor(192, 220, 193));
  }
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(c("LeWidth"), &in);
  EXPECT_EQ(base(c("LeWidth")), QColor(50, 255, 28));
  QApplication::sendEvent(c("LeWidth"), &out);
  EXPECT_EQ(base(c("LeWidth")), QColor(192, 220, 193));

  c<QCheckBox>("ChbShowSign")->setChecked(true);
  EXPECT_TRUE(c<QCheckBox>("chkPrintPodpis")->isEnabled());
  EXPECT_FALSE(c("LeWidth")->isReadOnly());
  QApplication::sendEvent(c("LeWidth"), &in);
  EXPECT_EQ(base(c("LeWidth")), QColor(255, 255, 176));
  QApplication::sendEvent(c("LeWidth"), &out);
  EXPECT_EQ(base(c("LeWidth")), QApplication::palette().color(QPalette::Base));
}

TEST_F(PdfSignFormTest, ClosingWithChangesAsksAndSavesOnYes) {
  c("LEPfxPass")->setText("heslo k pfx");
  c("LeLeft")->setText("30");
  host->queue_answer(platform::Answer::Cancel);
  form->show();
  EXPECT_FALSE(form->close());  // Cancel keeps it open
  EXPECT_TRUE(host->saw("Chcete uložit provedené změny ?"));
  EXPECT_FALSE(fs::exists(ini));

  host->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(form->close());
  const auto bytes = read_bytes(ini);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("heslo k pfx"), std::string::npos);
  const auto back = reportengine::LoadPdfSignSettings(ini, "M1Uc7");
  EXPECT_EQ(back.PfxPass, "heslo k pfx");
  EXPECT_EQ(back.Left, "30");
  EXPECT_FALSE(save()->isEnabled());

  // Nothing changed: no question.
  host->clear();
  form->show();
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(host->saw("Chcete uložit"));
}

TEST_F(PdfSignFormTest, TheButtonSignsOrTellsWhyNot) {
  c("LEPdfFile")->setText(QString::fromStdString(pdf.string()));
  c("LEPfxPass")->setText("heslo k pfx");
  const auto unsigned_pdf = read_bytes(pdf);

  c("LEPfxFile")->setText(QString::fromStdString((dir / "chybi.pfx").string()));
  QTest::mouseClick(c<QPushButton>("BtnPodepsat"), Qt::LeftButton);
  EXPECT_TRUE(host->saw("Chyba - pfx soubor s certifikátem " + (dir / "chybi.pfx").string() + " neexistuje."));
  EXPECT_EQ(read_bytes(pdf), unsigned_pdf);

  c("LEPfxFile")->setText(QString::fromStdString(pfx.string()));
  c("LEPfxPass")->setText("spatne");
  host->clear();
  QTest::mouseClick(c<QPushButton>("BtnPodepsat"), Qt::LeftButton);
  EXPECT_TRUE(host->saw("Chyba načtení certifikátu: "));
  EXPECT_EQ(read_bytes(pdf), unsigned_pdf);

  c("LEPfxPass")->setText("heslo k pfx");
  host->clear();
  QTest::mouseClick(c<QPushButton>("BtnPodepsat"), Qt::LeftButton);
  EXPECT_EQ(host->texts(), "");
  const SignedCheck r = check_signed_pdf(read_bytes(pdf), pki.ca);
  EXPECT_TRUE(r.verifies && r.covers_all);
  EXPECT_EQ(r.signer_cn, "Mzdová účetní");  // the key's certificate, not the CA before it
}

TEST_F(PdfSignFormTest, ExportPathsSignTheFileOrTheAttachment) {
  EnsurePdfSignForm(false);
  TPdfSignForm* shared = PdfSignForm();
  ASSERT_NE(shared, nullptr);
  EnsurePdfSignForm(false);
  EXPECT_EQ(PdfSignForm(), shared);  // one form per run
  shared->findChild<QLineEdit*>("LEPfxFile")->setText(QString::fromStdString(pfx.string()));
  shared->findChild<QLineEdit*>("LEPfxPass")->setText("heslo k pfx");

  EXPECT_TRUE(SignExportedPdf(pdf.string(), ""));
  EXPECT_TRUE(check_signed_pdf(read_bytes(pdf), pki.ca).verifies);

  std::vector<std::uint8_t> attachment = read_bytes(write_pdf(dir / "priloha.pdf", 2));
  EXPECT_TRUE(SignAttachedPdf(attachment, ""));
  EXPECT_TRUE(check_signed_pdf(attachment, pki.ca).verifies);

  std::vector<std::uint8_t> junk{'%', 'P', 'D', 'F'};
  EXPECT_FALSE(SignAttachedPdf(junk, ""));
  EXPECT_TRUE(host->saw("Nepodařilo se elektronicky podepsat."));
  EXPECT_EQ(junk.size(), 4u);
  shared->setAttribute(Qt::WA_DeleteOnClose, false);
  delete shared;
  EXPECT_EQ(PdfSignForm(), nullptr);
}

}  // namespace
}  // namespace pel::printtemplates
