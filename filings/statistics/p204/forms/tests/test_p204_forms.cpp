// The P2-04 windows offscreen, found by their object names: the dialog of
// action 1112 made over a period without a statement file, the edit form
// with and without the edit right, the export read back by libxml2 against
// the statement's schema, the recomputation and the printed worksheet read
// back from its pages and its PDF.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/statistics/p204/forms/CsuP204Tab.h"
#include "filings/statistics/p204/forms/F_CsuP204.h"
#include "filings/statistics/p204/forms/P204Print.h"
#include "mainwindow/engine/HelpFile.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::filings::statistics::p204 {
namespace p204_forms_tests {

namespace wt = worktickets;

// Staff of `n` registered employees in every month of the quarter, each
// paid 3000 CZK of wage kind 10 a month.
std::vector<wt::TP204Employee> Staff(int n) {
  std::vector<wt::TP204Employee> staff(static_cast<std::size_t>(n));
  for (auto& e : staff)
    for (auto& m : e.Months) {
      m.Class = 1;
      m.ShareNatural = 1;
      m.ShareConverted = 1;
      m.Hours = 160;
      m.Paid = {{10, 3000}};
    }
  return staff;
}

// Puts a made-up staff and a fixed date behind the windows, through openers kept in the
// application context, so that the tests need no wage sheets and their results do not depend on
// the day they run.
class P204Windows : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // The export test finds this number again as 00001234, padded with zeros to eight digits.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P002", "1234"));
    path = base::StartParams().GetStatisticsP204FilePath();
    // EnsureP204File computes a statement only when the file is absent, so one left over would be
    // taken as it is and hide the staff given here.
    std::filesystem::remove(path);
    // Captures the fixture and not a number: headcount is read at each computation, so a test can
    // change it between two of them.
    Openers().employees = [this](int) { return Staff(headcount); };
    Openers().today = [] { return core::TYPDATUM{15, 1, 2026}; };
  }
  void TearDown() override {
    // The openers hold a pointer to this fixture, and the context they sit in does not end with
    // it, so they are cleared before the fixture goes away.
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  // Reading empties the list, so each call returns just the messages told since the previous one.
  std::string Said() {
    std::string out = dialogs->texts();
    dialogs->clear();
    return out;
  }
  // Loads the file anew on each call, so the tests compare what is on disk and not what a form
  // holds in memory. The check is an EXPECT because a fatal ASSERT cannot stand in a function that
  // returns a value.
  wt::TCsuP204 Stored() const {
    wt::TCsuP204 r;
    EXPECT_EQ(r.Load(path), wt::kP204Read);
    return r;
  }
  // Looks a child up by both its widget type and its object name, and puts the name in the failure
  // text.
  template <class W>
  static W* Find(QWidget& w, const char* name) {
    W* found = w.findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static TP204FormOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TP204FormOpeners>(); }
  std::string path;
  int headcount = 4;
};

// The opener blocks while its dialog is open. The checks therefore run from a timer inside the
// dialog's own event loop, which leaves its findings in flags that are asserted once the opener
// has returned.
TEST_F(P204Windows, ActionOpensTheDialogOverAStatementMadeFirst) {
  RegisterP204Dialog();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kP204DialogForm);
  ASSERT_NE(opener, nullptr);
  bool shown = false, reload_visible = false, existed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TCsuP204Dial*>(QApplication::activeModalWidget());
    // With another window or none active the flags stay false, and the expectations below fail.
    if (dialog == nullptr) return;
    shown = dialog->windowTitle() == QString::fromUtf8("ČSÚ P-204");
    existed = std::filesystem::exists(path);
    reload_visible = !dialog->findChild<QPushButton*>("BtZnovuNacist")->isHidden() &&
                     !dialog->findChild<QFrame*>("Bevel1")->isHidden();
    // The help action is triggered while the dialog is still open; the Esc that follows ends the
    // event loop and lets the opener return.
    for (QAction* a : dialog->findChildren<QAction*>())
      if (a->objectName() == "menuNapoveda") a->trigger();
    QTest::keyClick(dialog, Qt::Key_Escape);  // Esc closes it
  });
  int help = 0;
  pel::base::CurrentAppContext().openers.show_help = [&](int context) { help = context; };
  tableview::TTableFormCall call;
  call.form = kP204DialogForm;
  EXPECT_FALSE((*opener)(call));
  // The handler refers to the local variable help, so it is taken out before that variable goes
  // out of scope.
  pel::base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(help, 60230);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(existed);
  EXPECT_TRUE(reload_visible);
  EXPECT_TRUE(mainwindow::ApplicationHelpFile().ends_with("Kovradesk.chm")) << mainwindow::ApplicationHelpFile();
  // the closer freed the company parameters for the next action
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
  wt::TCsuP204 r;
  ASSERT_EQ(r.Load(path), wt::kP204Read);
  EXPECT_EQ(r.Quarter(), 1);  // processing month 3
  EXPECT_EQ(r.R01(), 4);
  EXPECT_EQ(r.R03(), 36);  // 4 × 3 × 3000 CZK in thousands
}

// A loader that throws must end in messages and a false answer, before any window appears.
TEST_F(P204Windows, AStatementThatCannotBeMadeOpensNoDialog) {
  Openers().employees = [](int) -> std::vector<wt::TP204Employee> { throw std::runtime_error("bad sheet"); };
  bool shown = false;
  // A dialog opened by mistake would block the test; this closes it and records that it was there.
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = true;
      w->close();
    }
  });
  EXPECT_FALSE(ShowP204Dialog());
  EXPECT_FALSE(shown);
  // Two messages in a row: first the computation that failed, then the file that could not be made
  // because of it.
  EXPECT_EQ(Said(), "Nepodařilo se napočítat údaje pro ČSÚ P-204\nSoubor :" + path +
                        " nelze vytvořit, kontaktujte firmu Kovra, s.r.o.");
}

TEST_F(P204Windows, EditingSavesOnlyWhatTheUserConfirms) {
  ASSERT_TRUE(EnsureP204File(path, 3, [](int) { return Staff(4); }));
  TF_Aktualizace_CsuP204 form(nullptr, path, true);
  form.show();
  QAction* save = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->objectName() == "m_Ulozit") save = a;
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Aktualizace P-204 pro ČSÚ"));
  EXPECT_FALSE(form.Changed());
  EXPECT_FALSE(save->isEnabled());
  // The quarter cannot be typed over even by a user who has the edit right.
  EXPECT_TRUE(Find<QLineEdit>(form, "ne_Kvartal")->isReadOnly());
  EXPECT_EQ(Find<QLineEdit>(form, "ne_PrumEvPocZamFyzOs")->text(), "4");
  EXPECT_EQ(Find<QLineEdit>(form, "se_CisloSumare")->text(), "00");
  EXPECT_NE(Find<QLabel>(form, "L_CisloSumareHint"), nullptr);

  // In Qt setText emits textChanged but not textEdited, and the form still counts it as a change.
  Find<QLineEdit>(form, "ne_PrumEvPocZamFyzOs")->setText("9");
  EXPECT_TRUE(form.Changed());
  EXPECT_TRUE(save->isEnabled());
  // "Storno" keeps the form, No closes it and the file keeps its figures
  dialogs->queue_answer(platform::Answer::Cancel);
  // close() answers whether the widget really closed, so false shows that the form refused the
  // close event. The answer has to be queued beforehand, as the question is asked inside this
  // call.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(Stored().R01(), 4);
  // The question was asked twice by now, once for each close, so the text is searched for and not
  // compared whole.
  EXPECT_NE(Said().find("Chcete uložit provedené změny?"), std::string::npos);

  // The second form starts again from the file, where R01 is still 4. It is never shown;
  // CloseQuery is called directly, and the Yes makes it save.
  TF_Aktualizace_CsuP204 again(nullptr, path, true);
  Find<QLineEdit>(again, "ne_PrumEvPocZamFyzOs")->setText("9");
  Find<QLineEdit>(again, "ne_KodCzNace")->setText("25620");
  // The spaces around the note are there to be trimmed: the file gets "opraveno" alone.
  Find<QLineEdit>(again, "se_Poznamka")->setText("  opraveno  ");
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(again.CloseQuery());
  const wt::TCsuP204 r = Stored();
  EXPECT_EQ(r.R01(), 9);
  EXPECT_EQ(r.Nace(), 25620);
  EXPECT_EQ(r.Note(), "opraveno");
  EXPECT_EQ(r.Quarter(), 1);
}

TEST_F(P204Windows, AFailedSaveIsToldAndKeepsTheFormChanged) {
  ASSERT_TRUE(EnsureP204File(path, 3, [](int) { return Staff(4); }));
  TF_Aktualizace_CsuP204 form(nullptr, path, true);
  QAction* save = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->objectName() == "m_Ulozit") save = a;
  ASSERT_NE(save, nullptr);

  // a value its field cannot hold
  Find<QLineEdit>(form, "ne_PocetDPP")->setText("70000");
  EXPECT_FALSE(form.Save());
  EXPECT_EQ(Said(), std::string("Neplatná hodnota položky ") +
                        "Počet osob pracujících na dohodu o provedení práce (DPP)");
  EXPECT_TRUE(form.Changed());
  // The refused 70000 did not reach the file. A01 is 0 there because Staff makes registered
  // employees and no agreements.
  EXPECT_EQ(Stored().A01(), 0);

  // the file gone meanwhile: the write fails
  Find<QLineEdit>(form, "ne_PocetDPP")->setText("7");
  // The edit holds a valid 7 by now, so this save can fail only at the file. Saving does not make
  // a missing file anew, which the last check of the test confirms.
  std::filesystem::remove(path);
  EXPECT_FALSE(form.Save());
  EXPECT_EQ(Said(), kSaveFailed + path);
  EXPECT_TRUE(form.Changed());
  // The action stays enabled, so the user can try to save again.
  EXPECT_TRUE(save->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(P204Windows, WithoutTheEditRightNothingChangesOrSaves) {
  ASSERT_TRUE(EnsureP204File(path, 3, [](int) { return Staff(4); }));
  TF_Aktualizace_CsuP204 form(nullptr, path, false);
  EXPECT_EQ(Find<QStatusBar>(form, "StatusBar")->currentMessage(),
            QString::fromUtf8("  Nemáte dostatečná práva editovat údaje"));
  for (const TP204Item& item : P204Items())
    EXPECT_TRUE(Find<QLineEdit>(form, item.control)->isReadOnly()) << item.control;
  // A read-only QLineEdit stops typing but not setText, so these calls get past the first barrier
  // and show that the form itself ignores changes without the right.
  Find<QLineEdit>(form, "ne_KodCzNace")->setText("1");
  Find<QLineEdit>(form, "se_CisloSumare")->setText("07");
  EXPECT_FALSE(form.Changed());
  EXPECT_FALSE(form.Save());
  // No answer is queued: with nothing changed the form may close without a question.
  EXPECT_TRUE(form.CloseQuery());
  EXPECT_EQ(Stored().Nace(), 0);
  EXPECT_EQ(Stored().SummaryNumber(), "00");
}

// Answers false also when the document cannot be parsed or the schema cannot be loaded, so a
// missing schema file fails the test and does not pass unnoticed.
bool ValidP204(const std::string& file) {
  const std::string xsd = std::string(testsupport::SourceDir()) + "/worktickets/statistics/tests/data/P204.xsd";
  xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
  if (doc == nullptr) return false;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  // The parser context is needed only to build the schema and can go before the validation; the
  // schema itself has to outlive the validation context.
  xmlSchemaFreeParserCtxt(pc);
  bool valid = false;
  if (schema != nullptr) {
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    // libxml2 answers 0 for a valid document, a positive code for an invalid one and -1 for an
    // internal error.
    valid = xmlSchemaValidateDoc(vc, doc) == 0;
    xmlSchemaFreeValidCtxt(vc);
    xmlSchemaFree(schema);
  }
  xmlFreeDoc(doc);
  return valid;
}

TEST_F(P204Windows, ExportProposesTodaysNameAndWritesAValidStatement) {
  ASSERT_TRUE(EnsureP204File(path, 3, [](int) { return Staff(4); }));
  const std::string out = period.path("export/");
  std::filesystem::create_directories(out);
  std::string proposed_folder, proposed_name;
  // Notes what the dialog proposes but answers with a path in the test's own folder, so nothing is
  // written to the company's export folder.
  Openers().ask_save_file = [&](QWidget*, const std::string& folder, const std::string& name) {
    proposed_folder = folder;
    proposed_name = name;
    return std::optional<std::string>(out + name);
  };
  TCsuP204Dial dialog(nullptr, path, 3);
  Find<QPushButton>(dialog, "BtExport")->click();
  // the quarter is the first, the name is by today
  EXPECT_EQ(proposed_name, "P204_20260115.XML");
  EXPECT_EQ(proposed_folder, base::StartParams().GetCompanyExportDir());
  const std::string file = out + "P204_20260115.XML";
  // The streamed Said() runs only if the assertion fails, so on success the messages are still
  // there for the check that none was told.
  ASSERT_TRUE(std::filesystem::exists(file)) << Said();
  EXPECT_TRUE(ValidP204(file));
  // Binary mode keeps the CR LF line ends, which the searched texts include.
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\t<IC>00001234</IC>\r\n"), std::string::npos) << text;
  // The year comes from the period and Q1 from processing month 3.
  EXPECT_NE(text.find("\t<OBDOBI>2026Q1</OBDOBI>\r\n"), std::string::npos) << text;
  EXPECT_TRUE(Said().empty());

  // cancelled: nothing; a failing dialog and a statement that cannot be read are told
  std::filesystem::remove(file);
  // An empty optional stands for a cancelled dialog. The earlier export was removed first, so a
  // file found afterwards could only come from this click.
  Openers().ask_save_file = [](QWidget*, const std::string&, const std::string&) {
    return std::optional<std::string>();
  };
  Find<QPushButton>(dialog, "BtExport")->click();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(Said().empty());
  Openers().ask_save_file = [](QWidget*, const std::string&, const std::string&) -> std::optional<std::string> {
    throw std::runtime_error("bez displeje");
  };
  Find<QPushButton>(dialog, "BtExport")->click();
  EXPECT_EQ(Said(), "Chyba ukládací dialog bez displeje");
  // The chooser works again, so the next failure can come only from the statement.
  Openers().ask_save_file = [&](QWidget*, const std::string&, const std::string& name) {
    return std::optional<std::string>(out + name);
  };
  // Cuts the statement to five bytes, too short to be read as a record.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "short";
  Find<QPushButton>(dialog, "BtExport")->click();
  EXPECT_EQ(Said(), kLoadFailed + path);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(P204Windows, ReloadComputesTheFiguresAnew) {
  ASSERT_TRUE(EnsureP204File(path, 3, Openers().employees));
  TCsuP204Dial dialog(nullptr, path, 3);
  // Imitates a user's edits, R01 from 4 to 99 and a NACE code, so that the reload has something to
  // overwrite.
  wt::TCsuP204 edited = Stored();
  edited.SetR01(99);
  edited.SetNace(1234);
  ASSERT_EQ(edited.Save(path), 1);
  headcount = 6;
  Find<QPushButton>(dialog, "BtZnovuNacist")->click();
  // Six people in each of three months give 18 / 3 = 6. The typed 99 and the NACE code are both
  // gone, since a reload replaces the whole record.
  EXPECT_EQ(Stored().R01(), 6);
  EXPECT_EQ(Stored().Nace(), 0);
  // isHidden() tells whether the button itself was hidden, so it can be asked although this dialog
  // is never shown; isVisible() would be false for any child here.
  EXPECT_FALSE(Find<QPushButton>(dialog, "BtZnovuNacist")->isHidden());

  // a statement lost meanwhile hides the reload button after the next step
  std::filesystem::remove(path);
  // An opener that does nothing lets the edit button be pressed without opening a form; what
  // matters is that the dialog looks for the file again afterwards.
  Openers().edit = [](QWidget*, const std::string&) {};
  Find<QPushButton>(dialog, "BtEditace")->click();
  EXPECT_TRUE(Find<QPushButton>(dialog, "BtZnovuNacist")->isHidden());
  EXPECT_TRUE(Find<QFrame>(dialog, "Bevel1")->isHidden());
}

// The previews' outputs as PDF.
class PdfHost : public reportengine::TTakingReportHost {
 public:
  std::vector<std::string> pdfs;

 private:
  // Receives the preview request and keeps its output as PDF bytes. A request without an output
  // adds nothing, so the count of PDFs shows whether a print arrived.
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

TEST_F(P204Windows, TheWorksheetShowsTheQuarterAndTwelveLinesInTwoBlocks) {
  wt::TCsuP204 r;
  r.SetQuarter(3);
  r.SetR01(12);
  r.SetR03(4321);
  r.SetR06(1880);
  r.SetA01(2);
  r.SetA06(45);
  // The code and the note are filled in only to prove later that the worksheet leaves them out.
  r.SetNace(25620);
  r.SetNote("jen pro nás");
  r.SetSummaryNumber("07");
  // Save needs an existing file, so a blank one of the full record length is laid down first.
  std::ofstream(path, std::ios::binary) << std::string(wt::kP204FileRecordLength, '\0');
  ASSERT_EQ(r.Save(path), 1);

  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { EXPECT_TRUE(PrintP204Worksheet(path)); }, &shown);
  ASSERT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(testsupport::PageHas(page, "Podklad pro Výkaz P 2-04 za 3. čtvrtletí"));
  EXPECT_TRUE(testsupport::PageHas(page, "Zkušební firma s.r.o."));
  // (the text pages cut the longest labels at their column; the PDF below has them whole)
  for (const char* text : {"005", "A009", "Průměrný evidenční počet zaměstnanců ve fyzických",
                           "Počet odpracovaných hodin zaměstnanci v evidenčním",
                           "Počet osob pracujících na dohodu o provedení práce", "Mzdy - bez ostatních osobních",
                           "Odměny osobám pracujícím na dohodu o pracovní", "4321", "1880", "45"})
    EXPECT_TRUE(testsupport::PageHas(page, text)) << text;
  // "xx" is the cell of the placeholder row, which must not show on the page.
  for (const char* text : {"jen pro nás", "25620", "xx"}) EXPECT_FALSE(testsupport::PageHas(page, text)) << text;
  // twelve label lines: six in each block, each beside its value
  int labels = 0;
  // The conditions are joined by "or", so a line counts once even if two words match; twelve hits
  // mean twelve separate label lines. The search minds case, hence both spellings of one word.
  for (const std::string& line : page)
    if (line.find("Počet") != std::string::npos || line.find("Mzdy") != std::string::npos ||
        line.find("Průměrný") != std::string::npos || line.find("odměny") != std::string::npos ||
        line.find("Odměny") != std::string::npos || line.find("Ostatní") != std::string::npos)
      ++labels;
  EXPECT_EQ(labels, 12);
  EXPECT_NE(params::CompanyParamsOrNull(), nullptr);  // the fixture's stay

  // a print that had to make the company parameters frees them again
  params::ResetCompanyParams();
  (void)testsupport::CapturePreviewPages([&] { EXPECT_TRUE(PrintP204Worksheet(path)); });
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);

  // Declared outside the inner block because the scope object holds a pointer to it and the PDFs
  // are read after that block has ended.
  PdfHost host;
  {
    reportengine::ScopedReportHost scope(&host);
    ASSERT_TRUE(PrintP204Worksheet(path));
  }
  ASSERT_EQ(host.pdfs.size(), 1u);
  const std::string pdf = ::testing::TempDir() + "p204_worksheet.pdf";
  std::ofstream(pdf, std::ios::binary) << host.pdfs[0];
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The final "-" sends the text to standard output, where it is picked up, and -layout keeps the
  // words placed as on the page.
  const std::string text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"}).output;
  EXPECT_NE(text.find("3. čtvrtletí"), std::string::npos) << text;
  for (const char* whole : {"A009", "Průměrný evidenční počet zaměstnanců ve fyzických osobách",
                            "Počet odpracovaných hodin zaměstnanci v evidenčním stavu",
                            "Odměny osobám pracujícím na dohodu o pracovní činnosti (v tis. Kč)"})
    EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
}

}  // namespace p204_forms_tests
}  // namespace pel::filings::statistics::p204
