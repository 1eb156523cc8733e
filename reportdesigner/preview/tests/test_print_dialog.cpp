// The print dialog driven through its controls: the range, the current
// page, the header and footer lines and a range text it refuses.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "reportdesigner/settings/sest_lib.h"
#include "samples/TempDir.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportdesigner/widgets/sestavyc.h"
#include "reportengine/definition/ExportPasswords.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/Printers.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

// Reports a single printer, already the default one. With default_duplex at 2 the duplex box
// starts checked, which the header and footer test relies on when it expects no request from an
// untouched box and DuplexOff from an unchecked one.
class OnePrinter : public reportengine::IPrinterSource {
 public:
  std::vector<reportengine::TPrinterInfo> Printers() override {
    reportengine::TPrinterInfo p;
    p.name = "kancelar";
    p.is_default = true;
    p.duplex_capable = true;
    p.default_duplex = 2;  // already prints two-sided
    return {p};
  }
};

// Shared ground for the tests below: a Qt application, a known printer list and a dialog host that
// records messages instead of showing them. Page settings and the printer source live outside the
// fixture, so TearDown has to put them back or they would reach the next test.
class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    reportengine::SetPrinterSource(std::make_shared<OnePrinter>());
    auto owned = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before ownership moves into the scoped host. It stays usable for as
    // long as scoped_host lives, which is until the fixture is destroyed.
    dialogs = owned.get();
    scoped_host = std::make_unique<platform::ScopedDialogHost>(std::move(owned));
  }
  void TearDown() override {
    // The dialog makes the chosen printer the current one.
    reportengine::ResetPageSettings();
    reportengine::SetPrinterSource(nullptr);
  }

  // Runs the dialog for pages from..to; `drive` sets the controls, then
  // the named button is clicked.
  int Run(TPrintDialogTyp& d, int from, int to, const std::function<void(TSestPrintDlg&)>& drive,
          const char* button = "BtnTisk") {
    d.FromPage = from;
    d.ToPage = to;
    // drive and button are copied into the handler, while the form is passed on by reference.
    // Execute does not return before the form is closed, so locals that a driver captures by
    // reference are still alive when it runs.
    d.OnShow = [&, drive, button](TSestPrintDlg& f) {
      // The zero timer puts the work off until the dialog's own event loop runs, so the controls
      // are driven on a form already shown. Passing the form as context drops the call if the form
      // is destroyed first.
      QTimer::singleShot(0, &f, [&f, drive, button] {
        drive(f);
        // The button is looked up by its object name, so the names given by the tests must match
        // those set in the form. Clicking a disabled button does nothing in Qt, and the form then
        // stays open for the next line to cancel.
        f.findChild<QPushButton*>(button)->click();
        if (f.isVisible()) f.BtnStorno->click();  // a refused close ends as cancelled
      });
    };
    // The result tells which button closed the form. The tests expect 0 for BtnStorno, 1 for
    // BtnNahled, 2 for BtnTisk, 3 for BtnTiskZZ and 4 for BtnUpravit.
    return d.Execute(false);
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host;
};

// A typed range ends up in PageList, while the job's first and last stay at the report's 1 and 6.
// The odd/even choice travels separately: "2-5" with index 1 still lists 2, 3, 4 and 5, and the
// filter is handed over in odd_even.
TEST_F(PrintDialog, RangeTextsGiveTheJobsPages) {
  struct Case {
    const char* range;
    int odd_even;
    int result;
    std::vector<std::string> pages;
  } cases[] = {
      {"1-999999999", 0, 2, {"1", "2", "3", "4", "5", "6"}},  // cut to the report
      {"3", 0, 2, {"3"}},
      {"2-5", 1, 2, {"2", "3", "4", "5"}},
      {"5-", 0, 0, {}},  // valid characters, but no page
      {"..", 0, 0, {}},
  };
  for (const auto& c : cases) {
    TPrintDialogTyp d;
    int r = Run(d, 1, 6, [&](TSestPrintDlg& f) {
      f.RBStranky->setChecked(true);
      f.EdRozsah->setText(QString::fromUtf8(c.range));
      f.CBSudeLiche->setCurrentIndex(c.odd_even);
    });
    EXPECT_EQ(r, c.result) << c.range;
    // A refused range was cancelled by Run, so there is no job to look at and the empty page lists
    // of those rows are not compared.
    if (r == 0) continue;
    EXPECT_EQ(d.PageList, c.pages) << c.range;
    TPrintJobOptions o = d.JobOptions(0);
    EXPECT_EQ(o.odd_even, c.odd_even);
    EXPECT_EQ(o.first, 1);
    EXPECT_EQ(o.last, 6);
  }
  // Texts such as "5-" and ".." end without a message, unlike the text with a wrong character in
  // the next test.
  EXPECT_TRUE(dialogs->entries().empty());
}

// The semicolon is not accepted as a separator, so BtnTisk leaves the form visible and Run cancels
// it. That gives 0 together with exactly one recorded message.
TEST_F(PrintDialog, AnInvalidRangeTextKeepsTheFormOpenWithTheMessage) {
  TPrintDialogTyp d;
  int r = Run(d, 1, 6, [](TSestPrintDlg& f) {
    f.RBStranky->setChecked(true);
    f.EdRozsah->setText(QStringLiteral("1;3"));
  });
  EXPECT_EQ(r, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_TRUE(dialogs->saw("Chybně zadaný rozsah, opravte si.(např. 1-9,10,15..16 atd.)"));
}

// With from and to both 3 there is no span to choose from: the current page is preselected and the
// range field shows "3". The job then runs from 3 to 3 with the two copies set here.
TEST_F(PrintDialog, OnePageOffersTheCurrentPageOnly) {
  TPrintDialogTyp d;
  bool span_enabled = true;
  QString shown;
  int r = Run(d, 3, 3, [&](TSestPrintDlg& f) {
    // Joined with "or", so the later check for false proves that both buttons are disabled. The
    // starting value true makes the test fail if the driver never ran.
    span_enabled = f.RBVsechny->isEnabled() || f.RBStranky->isEnabled();
    shown = f.EdRozsah->text();
    EXPECT_TRUE(f.RBAktualni->isChecked());
    f.SpinKopie->setValue(2);
  });
  EXPECT_EQ(r, 2);
  EXPECT_FALSE(span_enabled);
  EXPECT_EQ(shown, QStringLiteral("3"));
  TPrintJobOptions o = d.JobOptions(2);
  EXPECT_EQ(o.first, 3);
  EXPECT_EQ(o.last, 3);
  EXPECT_EQ(o.copies, 2);
  EXPECT_FALSE(o.header.print);
}

TEST_F(PrintDialog, HeaderAndFooterComeBackOnlyWithTheirButton) {
  TPrintDialogTyp d;
  int r = Run(
      d, 1, 6,
      [](TSestPrintDlg& f) {
        f.Zahlavi.Tisknout->setChecked(true);
        // Picking a preset fills the mask and locks it, here with "[s]/[S]" as checked below.
        // Index 0 leaves the mask open, so the footer text set by hand is taken over as typed.
        f.Zahlavi.Predvolba->setCurrentIndex(2);  // "Číslo stránky/Počet stránek"
        EXPECT_TRUE(f.Zahlavi.Maska->isReadOnly());
        f.Zahlavi.Zarovnani->setCurrentIndex(2);
        f.Zapati.Tisknout->setChecked(true);
        f.Zapati.Predvolba->setCurrentIndex(0);  // own mask
        f.Zapati.Maska->setText(QStringLiteral("Strana [s] z [S]"));
        f.Zapati.Pozice->setValue(7);
      },
      "BtnTiskZZ");
  // This button keeps the two lines and gives 3. In the second half the same header box is
  // checked, but BtnTisk gives 2 and the header comes back switched off.
  EXPECT_EQ(r, 3);
  EXPECT_TRUE(d.Header.print);
  EXPECT_EQ(d.Header.text, "[s]/[S]");
  EXPECT_EQ(d.Header.align, 2);
  EXPECT_TRUE(d.Footer.print);
  EXPECT_EQ(d.Footer.text, "Strana [s] z [S]");
  EXPECT_EQ(d.Footer.margin_mm, 7);
  // The printer already prints two-sided: leaving the box checked asks no change.
  EXPECT_FALSE(d.DuplexOn);
  EXPECT_FALSE(d.DuplexOff);

  // The plain print button drops the lines; unchecking duplex asks it off.
  TPrintDialogTyp plain;
  EXPECT_EQ(Run(plain, 1, 6,
                [](TSestPrintDlg& f) {
                  f.Zahlavi.Tisknout->setChecked(true);
                  f.CBDuplex->setChecked(false);
                }),
            2);
  EXPECT_FALSE(plain.Header.print);
  EXPECT_TRUE(plain.DuplexOff);
  EXPECT_FALSE(plain.DuplexOn);
}

// The order of the two entries matters, because the test picks them by index. The first has
// default_duplex 3 where OnePrinter has 2, and both values must count as two-sided; the second
// keeps the defaults and is expected to offer no duplex.
class TwoPrinters : public reportengine::IPrinterSource {
 public:
  std::vector<reportengine::TPrinterInfo> Printers() override {
    reportengine::TPrinterInfo two_sided, one_sided;
    two_sided.name = "kancelar";
    two_sided.is_default = true;
    two_sided.duplex_capable = true;
    two_sided.default_duplex = 3;
    one_sided.name = "sklad";
    return {two_sided, one_sided};
  }
};

// The duplex box follows the printer chosen in the box: offered and
// checked where it prints two-sided now, off where it cannot; the job asks
// a change only of a printer that can.
TEST_F(PrintDialog, TheDuplexBoxFollowsTheChosenPrinter) {
  // Replaces the source from SetUp, and has to happen before the dialog is run. TearDown withdraws
  // whichever source is set.
  reportengine::SetPrinterSource(std::make_shared<TwoPrinters>());
  TPrintDialogTyp d;
  std::vector<std::pair<bool, bool>> seen;
  EXPECT_EQ(Run(d, 1, 2,
                [&](TSestPrintDlg& f) {
                  // Going 0, 1, 0, 1 tests both directions: coming back to the first printer must
                  // check the box again after the second one cleared it. Ending on index 1 is why
                  // PrinterName is "sklad".
                  for (int printer : {0, 1, 0, 1}) {
                    f.ComboBoxPrinter->setCurrentIndex(printer);
                    seen.emplace_back(f.CBDuplex->isEnabled(), f.CBDuplex->isChecked());
                  }
                  // Qt lets code check a disabled box, so the box ends up checked on a printer
                  // without duplex, and DuplexOn must still stay false.
                  f.CBDuplex->setChecked(true);  // disabled: no change is asked of it
                }),
            2);
  const std::vector<std::pair<bool, bool>> expected = {{true, true}, {false, false}, {true, true}, {false, false}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(d.PrinterName, "sklad");
  EXPECT_FALSE(d.DuplexOn);
  EXPECT_FALSE(d.DuplexOff);
}

// The job's sheet turns with the report's page; a report that allows the
// orientation to change leaves the printer as it was set.
TEST_F(PrintDialog, TheSheetFollowsThePageUnlessTheReportLeavesItToThePrinter) {
  // Orientation 1 is landscape, both for the page and for the printer. Page 1 on a printer set to
  // 0 gives a landscape sheet; with the change allowed the same pair stays portrait, because the
  // printer's 0 wins.
  struct Case {
    int page;
    bool change_allowed;
    int printer_before;
    bool landscape;
  } cases[] = {{1, false, 0, true}, {0, false, 1, false}, {1, true, 0, false}, {0, true, 1, true}};
  for (const Case& c : cases) {
    // The page settings are shared between rows, so each row starts from a reset; otherwise the
    // orientation and the flag of the row before would still apply.
    reportengine::ResetPageSettings();
    reportengine::SelectPrinter(0);
    reportengine::SetPrinterOrientation(c.printer_before);
    reportengine::PageSettings().orientation = c.page;
    reportengine::PageSettings().orientation_change_allowed = c.change_allowed;
    TPrintDialogTyp d;
    EXPECT_EQ(Run(d, 1, 2, [](TSestPrintDlg&) {}), 2);
    EXPECT_EQ(d.Landscape, c.landscape) << c.page << c.change_allowed << c.printer_before;
  }
}

// The settings-only dialog: the "PDF" page instead of "Tisk", "Uložit"
// offered by a change, the settings written to "SestSet.ini" and edited
// passwords made current and handed to the engine's save hook (which the
// print job installs to write the company parameters), never to the file.
TEST_F(PrintDialog, SavedSettingsAndExportPasswords) {
  samples::TempDir dir;
  TPrintSettingObj& settings = PrintSettings();
  // PrintSettings() hands out a reference to the shared object. It is copied first and then
  // replaced by one rooted in the temporary folder, so saving writes there; the copy goes back at
  // the end of the test.
  const TPrintSettingObj kept = settings;
  settings = TPrintSettingObj(dir.path());
  std::vector<std::string> saved;
  // The hook holds a reference to the local list, so it must be taken out again before the test
  // returns.
  reportengine::SetExportPasswordsSaveHook(
      [&](const std::string& pdf, const std::string& zip) { saved.push_back(pdf + "/" + zip); });
  reportengine::SetExportPasswords("stare", "");
  TPrintDialogTyp d;
  // Set as the last step but one of the driver. Without it, a driver that never ran would skip the
  // expectations inside it and the test would still pass.
  bool checked = false;
  // Run is not used here, since the settings form is opened with Execute(true) and several buttons
  // are clicked before it closes.
  d.OnShow = [&](TSestPrintDlg& f) {
    QTimer::singleShot(0, &f, [&] {
      EXPECT_FALSE(f.PageControl->isTabVisible(0));
      EXPECT_TRUE(f.PageControl->isTabVisible(2));
      EXPECT_EQ(f.EdPdfHeslo->text(), "stare");
      EXPECT_EQ(f.EdPdfHeslo->echoMode(), QLineEdit::Password);
      EXPECT_FALSE(f.BtnUlozitPdf->isEnabled());
      f.CBPdfDotaznaHeslo->setChecked(false);
      EXPECT_TRUE(f.BtnUlozitPdf->isEnabled());
      f.BtnUlozitPdf->click();
      EXPECT_TRUE(saved.empty());  // no password edited: nothing to save
      // Real key events are sent because setText does not emit textEdited, the signal Qt keeps for
      // changes made by the user.
      QTest::keyClicks(f.EdZipHeslo, "Zip-1");
      f.Zapati.Predvolba->setCurrentIndex(9);
      EXPECT_TRUE(f.BtnUlozitZZ->isEnabled());
      f.BtnUlozitZZ->click();
      // One save covers both pages: after this click neither save button has a change left to
      // offer.
      EXPECT_FALSE(f.BtnUlozitZZ->isEnabled());
      EXPECT_FALSE(f.BtnUlozitPdf->isEnabled());
      checked = true;
      f.BtnStorno->click();
    });
  };
  EXPECT_EQ(d.Execute(true), 0);
  EXPECT_TRUE(checked);
  // The hook gets both passwords even though one was edited: the untouched "stare" goes along with
  // the new "Zip-1". The single entry also shows that the earlier click on BtnUlozitPdf did not
  // call it.
  EXPECT_EQ(saved, std::vector<std::string>{"stare/Zip-1"});
  EXPECT_EQ(reportengine::ExportZipPassword(), "Zip-1");
  EXPECT_EQ(reportengine::ExportPdfPassword(), "stare");
  // A fresh object loaded from disk proves that the values reached the file and were not just left
  // in memory. Footer preset 9 comes back with its mask "[N]".
  TPrintSettingObj reread(dir.path());
  reread.LoadFromIni(kPrintSettingsFile);
  EXPECT_FALSE(reread.PdfDotaznaHeslo);
  EXPECT_TRUE(reread.ZipDotaznaHeslo);
  EXPECT_EQ(reread.ZapatiIndex, 9);
  EXPECT_EQ(reread.ZapatiText, "[N]");
  std::ifstream in(dir.path() + kPrintSettingsFile);
  std::string file((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(file.find("Zip-1"), std::string::npos);
  EXPECT_EQ(file.find("stare"), std::string::npos);
  settings = kept;
  reportengine::SetExportPasswordsSaveHook({});
  reportengine::SetExportPasswords({}, {});
}

// Two companies opened in one process: the passwords given in the first
// company's dialog are never offered in the second's, what the second saves
// stays its own, and the first finds its passwords again.
TEST_F(PrintDialog, ExportPasswordsBelongToTheCompanyTheyWereGivenFor) {
  samples::TempDir dir;
  TPrintSettingObj& settings = PrintSettings();
  const TPrintSettingObj kept = settings;
  settings = TPrintSettingObj(dir.path());
  // The engine's passwords belong to the current context. Each ScopedAppContext makes one company
  // current for its block, and after the last block the process's own context is back.
  base::AppContext first, second;
  {
    base::ScopedAppContext in(first);
    reportengine::SetExportPasswords("prvni-pdf", "prvni-zip");
  }
  {
    base::ScopedAppContext in(second);
    TPrintDialogTyp d;
    // The question marks tell an empty field from a driver that never ran, which matters because
    // empty is the expected answer here.
    std::string shown_pdf = "?", shown_zip = "?";
    d.OnShow = [&](TSestPrintDlg& f) {
      QTimer::singleShot(0, &f, [&] {
        shown_pdf = f.EdPdfHeslo->text().toStdString();
        shown_zip = f.EdZipHeslo->text().toStdString();
        QTest::keyClicks(f.EdZipHeslo, "druha-zip");
        f.BtnUlozitZZ->click();
        f.BtnStorno->click();
      });
    };
    EXPECT_EQ(d.Execute(true), 0);
    EXPECT_EQ(shown_pdf, "");
    EXPECT_EQ(shown_zip, "");
    EXPECT_EQ(reportengine::ExportZipPassword(), "druha-zip");
    EXPECT_EQ(reportengine::ExportPdfPassword(), "");
  }
  {
    // Entering the first context again must bring back its own pair, untouched by the "druha-zip"
    // saved in between.
    base::ScopedAppContext in(first);
    EXPECT_EQ(reportengine::ExportPdfPassword(), "prvni-pdf");
    EXPECT_EQ(reportengine::ExportZipPassword(), "prvni-zip");
  }
  EXPECT_EQ(reportengine::ExportPdfPassword(), "") << "the process's own context was given none";
  EXPECT_EQ(reportengine::ExportZipPassword(), "");
  settings = kept;
  reportengine::SetExportPasswords({}, {});
}

// The company's saved export passwords: a print job loads them from the
// parameters, the settings dialog offers them, and what it saves there a
// later job loads and offers again.
TEST_F(PrintDialog, TheCompanysSavedPasswordsAreOfferedAndComeBack) {
  // The file definitions have to be loaded before the fixture writes the parameter file, and they
  // are released as the last step of the test.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period({.month = 2});
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  const std::string file = period.path("MZ_PARAM.DTA");
  testsupport::TestCurrentUser user({.ID = 5, .Login = "novak", .First = "Jana", .Last = "Nováková"});
  // The previous parameters are kept so that they can be handed back at the end; the object set
  // here is bound to the fixture's file.
  auto previous = params::SetCompanyParams(params::TParam::Create(file));
  printtemplates::SaveExportPasswordsToParameters("ulozene-pdf", "ulozene-zip");
  TPrintSettingObj& settings = PrintSettings();
  const TPrintSettingObj kept = settings;
  settings = TPrintSettingObj(period.path(""));

  // Reopens the parameters from the file, creates a print job for its effect of loading the
  // passwords, then opens the settings dialog. It returns what the two fields showed before the
  // driver touched them, as "pdf/zip".
  const auto job_then_dialog = [&](const std::function<void(TSestPrintDlg&)>& drive) {
    (void)params::SetCompanyParams(params::TParam::Create(file));
    (void)printtemplates::TExtKovraSes::CreateForRows([](std::ostream&) {});
    TPrintDialogTyp d;
    std::string shown_pdf = "?", shown_zip = "?";
    d.OnShow = [&](TSestPrintDlg& f) {
      QTimer::singleShot(0, &f, [&] {
        shown_pdf = f.EdPdfHeslo->text().toStdString();
        shown_zip = f.EdZipHeslo->text().toStdString();
        drive(f);
        f.BtnStorno->click();
      });
    };
    EXPECT_EQ(d.Execute(true), 0);
    return shown_pdf + "/" + shown_zip;
  };
  EXPECT_EQ(job_then_dialog([](TSestPrintDlg& f) {
              // The field already holds "ulozene-zip", so it is cleared first; otherwise the typed
              // text would be added to the old password.
              f.EdZipHeslo->clear();
              QTest::keyClicks(f.EdZipHeslo, "nove-zip");
              f.BtnUlozitZZ->click();
            }),
            "ulozene-pdf/ulozene-zip");
  // Read through a newly created TParam, so the value must have been written to the file and not
  // just kept by the open parameters.
  EXPECT_EQ(params::TParam::Create(file)->ItemText("P328"), "nove-zip");
  // Empties the engine's passwords, so that the second dialog can show "ulozene-pdf/nove-zip" only
  // if the new job loaded them from the parameters.
  reportengine::SetExportPasswords({}, {});
  EXPECT_EQ(job_then_dialog([](TSestPrintDlg&) {}), "ulozene-pdf/nove-zip");

  settings = kept;
  reportengine::SetExportPasswordsSaveHook({});
  reportengine::SetExportPasswords({}, {});
  (void)params::SetCompanyParams(std::move(previous));
  records::FreeDfdFiles();
}

// Clicking only the header or footer print box is remembered when the form
// closes, by those two keys alone; other unsaved changes write nothing.
TEST_F(PrintDialog, ThePrintBoxesAloneAreKeptOnClose) {
  // The text has no ZapatiTisknout key and carries a foreign section. The first lets the test see
  // that both print box keys are written, the second that unrelated content survives.
  const std::string original =
      "[ZahlaviZapati]\r\nZahlaviText=vlastni\r\nZahlaviTisknout=0\r\nZahlaviZarovnani=2\r\n[Jine]\r\nklic=hodnota\r\n";
  struct Case {
    const char* what;
    bool click_header, change_alignment;
    bool written;
  } cases[] = {
      {"the header box only", true, false, true},
      {"the header box and the alignment", true, true, false},
      {"nothing clicked", false, false, false},
  };
  TPrintSettingObj& settings = PrintSettings();
  const TPrintSettingObj kept = settings;
  for (const Case& c : cases) {
    samples::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded. Binary mode keeps the line ends as given, which the exact comparison below
    // needs.
    std::ofstream(dir.path() + kPrintSettingsFile, std::ios::binary) << original;
    settings = TPrintSettingObj(dir.path());
    settings.LoadFromIni(kPrintSettingsFile);
    TPrintDialogTyp d;
    d.OnShow = [&](TSestPrintDlg& f) {
      QTimer::singleShot(0, &f, [&] {
        // click() acts like the user and emits clicked, which setChecked would not. The box starts
        // at 0 from the file, so one click turns it on.
        if (c.click_header) f.Zahlavi.Tisknout->click();
        if (c.change_alignment) f.Zahlavi.Zarovnani->setCurrentIndex(0);
        f.BtnStorno->click();
      });
    };
    EXPECT_EQ(d.Execute(true), 0) << c.what;
    std::ifstream in(dir.path() + kPrintSettingsFile, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    if (!c.written) {
      // Compared byte for byte: with the alignment changed as well, even the header box click must
      // not reach the file.
      EXPECT_EQ(file, original) << c.what;
      continue;
    }
    TPrintSettingObj reread(dir.path());
    reread.LoadFromIni(kPrintSettingsFile);
    EXPECT_TRUE(reread.ZahlaviTisknout) << c.what;
    EXPECT_FALSE(reread.ZapatiTisknout) << c.what;
    EXPECT_EQ(reread.ZahlaviText, "vlastni") << c.what;
    EXPECT_EQ(reread.ZahlaviZarovnani, 2) << c.what;
    EXPECT_NE(file.find("ZapatiTisknout"), std::string::npos) << c.what;
    // This key would appear if the whole set of settings had been written, so its absence shows
    // that the close wrote less than a full save.
    EXPECT_EQ(file.find("PdfSFontem"), std::string::npos) << c.what;
    EXPECT_NE(file.find("klic=hodnota"), std::string::npos) << c.what;
  }
  settings = kept;
}

// The caller's "MZDY.pts" is matched to the file mzdy.pts regardless of case. Closing with print,
// preview or edit puts the chosen file's name into FormName, while cancelling leaves the caller's
// spelling as it was.
TEST_F(PrintDialog, TheTemplateIsChosenUsedOrOpenedForEditing) {
  samples::TempDir dir;
  std::ofstream(dir.path() + "mzdy.pts") << "I,0,Mzdy\r\n";
  std::ofstream(dir.path() + "listina.pts") << "I,0,Listina\r\n";
  // A file with another extension must not be offered, which is why the box is expected to hold
  // two entries and not three.
  std::ofstream(dir.path() + "jiny.txt") << "";
  struct Case {
    const char* what;
    const char* button;
    const char* choose;  // the caption picked in the box, or none
    bool allow_edit, refresh;
    int result;
    std::string form_name;
  } cases[] = {
      {"edit the offered template", "BtnUpravit", nullptr, true, false, 4, "mzdy.pts"},
      {"print with another template", "BtnTisk", "Listina", true, false, 2, "listina.pts"},
      {"preview after a refresh of the list", "BtnNahled", nullptr, true, true, 1, "jine/x.pts"},
      {"cancel keeps the caller's template", "BtnStorno", "Listina", true, false, 0, "MZDY.pts"},
      {"editing not allowed", "BtnUpravit", nullptr, false, false, 0, "MZDY.pts"},
  };
  for (const Case& c : cases) {
    TPrintDialogTyp d;
    d.ReportDir = dir.path();
    d.ReportDirIgnore = false;
    d.FormName = "MZDY.pts";
    d.AllowEdit = c.allow_edit;
    int list_events = 0;
    // Counts its calls and offers a template from outside the folder. After a refresh this entry
    // is the one selected, so the preview row ends with "jine/x.pts".
    d.OnLoadFormList = [&list_events](TComboBoxPredloha& box) {
      ++list_events;
      box.AddTemplate("jine/x.pts", "X");
    };
    int entries = -1;
    bool edit_enabled = true;
    std::string shown;
    const int result = Run(d, 1, 3, [&](TSestPrintDlg& f) {
      // The first filling is the folder's, with the caller's template chosen.
      entries = f.ComboBoxPredloha->count();
      shown = f.ComboBoxPredloha->SelectedTemplateFile();
      edit_enabled = f.BtnUpravit->isEnabled();
      // The box is searched by caption, and "Listina" is the text inside listina.pts, not its file
      // name.
      if (c.choose) f.ComboBoxPredloha->setCurrentIndex(f.ComboBoxPredloha->findText(QString::fromUtf8(c.choose)));
      // Only a later refresh goes through the caller's list event.
      if (c.refresh) f.ComboBoxPredloha->Reload();
    }, c.button);
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(d.FormName, c.form_name) << c.what;
    EXPECT_EQ(entries, 2) << c.what;
    EXPECT_EQ(shown, "mzdy.pts") << c.what;
    EXPECT_EQ(edit_enabled, c.allow_edit) << c.what;
    EXPECT_EQ(list_events, c.refresh ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace pel::reportdesigner
