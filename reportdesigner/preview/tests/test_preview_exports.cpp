// The preview's file exports on a laid-out report: the chosen files and
// their kinds, numbered all-pages files, the page shown kept, failed writes
// that leave nothing behind, the PDF password questions, the ZIP packing
// and the filing into the company's and the employees' documents.

#include <gtest/gtest.h>
#include <podofo/podofo.h>
#include <zip.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "platform/files/shared_file.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportdesigner/settings/sest_lib.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using reportengine::TSestava;
using reportengine::TSestError;
using namespace reportengine::testing;

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A report of one row a page titled "Výplatní lístky [mzdy]".
class PreviewExports : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    PoDoFo::PdfError::EnableDebug(false);
    reportengine::ResetPageSettings();
    auto owned = std::make_unique<platform::RecordingDialogHost>();
    dialogs = owned.get();
    scoped_host = std::make_unique<platform::ScopedDialogHost>(std::move(owned));
    report.SetData({"F0"}, {}, {{"jedna"}, {"dva"}, {"tři"}, {"čtyři"}});
    report.SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 1000, 1),
                        TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), 4);
    report.output->title = "Výplatní lístky [mzdy]";
    PrintSettings().PdfDotaznaHeslo = true;
    PrintSettings().ZipDotaznaHeslo = true;
    PrintSettings().DotaznaPodpisPdf = false;
    window = std::make_unique<TFormSestP>();
    window->SetReport(&report);
    reportengine::TSestVystup* out = report.output.get();
    window->SetOutput(out);
    AnswerSaveDialogs();
  }
  // The window's save dialogs answered from `answers`, each in `dir`.
  void AnswerSaveDialogs() {
    window->ChooseSaveFile = [this](const TFormSestP::TSaveFileRequest& r) {
      requests.push_back(r);
      if (answers.empty()) return std::string();
      std::string a = answers.front();
      answers.erase(answers.begin());
      return a.empty() ? a : dir.path() + a;
    };
  }
  void TearDown() override {
    (void)platform::set_safe_write_failure_hook(nullptr);
    reportengine::ResetPageSettings();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }

  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host;
  TSestava report;
  std::unique_ptr<TFormSestP> window;
  std::vector<std::string> answers;
  std::vector<TFormSestP::TSaveFileRequest> requests;
};

TEST_F(PreviewExports, EachCommandWritesItsKindOfFileUnderTheChosenName) {
  window->ActionPgDnExecute();  // page 2 is shown
  struct Case {
    const char* item;
    const char* chosen;
    const char* written;
    const char* extension;
    const char* default_name;
    std::string begins;
  } cases[] = {
      {"Textovsoubor1", "r", "r.txt", ".txt", "Výplatní_lístky", ""},
      {"AktulnstrnkujakoRTF1", "r.rtf", "r.rtf", ".rtf", "Výplatní_lístky", "{\\rtf1"},
      {"AktulnstrnkujakoHTML1", "p.html", "p.html", ".html", "Výplatní_lístky", "<HTML>"},
      {"AktulnstrnkujakoWMF1", "s.wmf", "s.wmf", ".wmf", "Výplatní_lístky", std::string("\xD7\xCD\xC6\x9A", 4)},
      {"AktulnstrnkujakoWMF1", "s.emf", "s.emf", ".wmf", "Výplatní_lístky", std::string("\x01\0\0\0", 4)},
      {"VechnystrnkyjakoXLS2", "t.xls", "t.xls", ".xls", "Výplatní_lístky", std::string("\x09\x02", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    answers = {c.chosen};
    Item(c.item)->trigger();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().default_extension, c.extension);
    EXPECT_EQ(requests.back().title, "Výběr souboru");
    EXPECT_EQ(requests.back().file_name, c.default_name);
    std::string bytes = Read(dir.path() + c.written);
    EXPECT_EQ(bytes.substr(0, c.begins.size()), c.begins);
  }
  EXPECT_NE(Read(dir.path() + "r.txt").find("jedna"), std::string::npos);
  EXPECT_EQ(Read(dir.path() + "p.html").find("jedna"), std::string::npos);  // only the page shown
  EXPECT_NE(Read(dir.path() + "p.html").find("dva"), std::string::npos);
  // A cancelled dialog writes nothing.
  const auto before = Files(dir.path());
  answers.clear();
  for (const char* item : {"Textovsoubor1", "AktulnstrnkujakoPdf1", "VechnystrnkyjakoHTML1"}) Item(item)->trigger();
  EXPECT_EQ(Files(dir.path()), before);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(PreviewExports, AllPagesGetNumberedFilesAndThePageShownStays) {
  window->ActionPgDnExecute();
  window->ActionPgDnExecute();
  answers = {"h.html", "m.WMF", "w.wmf"};
  Item("VechnystrnkyjakoHTML1")->trigger();
  Item("VechnystrnkyjakoWMF1")->trigger();
  Item("VechnystrnkyjakoWMF1")->trigger();
  EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"h1.html", "h2.html", "h3.html", "h4.html", "m1.WMF",
                                                         "m2.WMF", "m3.WMF", "m4.WMF", "w1.wmf", "w2.wmf", "w3.wmf",
                                                         "w4.wmf"}));
  EXPECT_FALSE(requests[0].overwrite_prompt);
  EXPECT_NE(Read(dir.path() + "h2.html").find("dva"), std::string::npos);
  EXPECT_EQ(Read(dir.path() + "h2.html").find("jedna"), std::string::npos);
  // ".WMF" as typed is no lower-case ".wmf": enhanced metafiles.
  EXPECT_EQ(Read(dir.path() + "m2.WMF").substr(40, 4), " EMF");
  EXPECT_EQ(Read(dir.path() + "w2.wmf").substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
  EXPECT_EQ(window->CurrentPage(), 2);
  EXPECT_EQ(report.output->current_page, 2);
}

// Each page into its own spreadsheet: numbered files, each with its page's
// rows only; a folder that cannot be written is said.
TEST_F(PreviewExports, EachPageGetsASpreadsheetOfItsOwn) {
  answers = {"s.xls"};
  Item("KadoustrnkudosamostatnhoXLS1")->trigger();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].default_extension, ".xls");
  EXPECT_FALSE(requests[0].overwrite_prompt);
  EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"s1.XLS", "s2.XLS", "s3.XLS", "s4.XLS"}));
  const std::string second = Read(dir.path() + "s2.XLS");
  EXPECT_EQ(second.substr(0, 2), std::string("\x09\x02", 2));  // the old-form sheet's BOF
  EXPECT_NE(second.find("dva"), std::string::npos);
  EXPECT_EQ(second.find("jedna"), std::string::npos);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  answers = {"none/s.xls"};
  Item("KadoustrnkudosamostatnhoXLS1")->trigger();
  EXPECT_TRUE(dialogs->saw("Výstupní soubor se nepodařilo uložit."));
}

TEST_F(PreviewExports, AFailedWriteLeavesNoFileAndSaysSo) {
  (void)platform::set_safe_write_failure_hook([](platform::SafeWriteStage s) {
    return s == platform::SafeWriteStage::Rename;
  });
  PrintSettings().PdfDotaznaHeslo = false;
  answers = {"r.txt", "r.pdf", "h.html"};
  Item("Textovsoubor1")->trigger();
  std::string pdf = "unchanged";
  // The PDF's name comes back only for a file that exists.
  window->ExportPdf(true, false, {}, true, -1, false, pdf);
  EXPECT_EQ(pdf, "");
  Item("VechnystrnkyjakoHTML1")->trigger();
  EXPECT_TRUE(Files(dir.path()).empty());
  int failures = 0;
  for (const auto& e : dialogs->entries()) {
    EXPECT_EQ(e.message.caption, "Chyba");
    failures += e.message.text == "Výstupní soubor se nepodařilo uložit.";
  }
  EXPECT_EQ(failures, 3);  // the all-pages export stops at its first page
}

TEST_F(PreviewExports, SpreadsheetRowsToOmitAreAskedAndAMissingLibraryIsSaid) {
  // Cancelling the row question ends the command before any dialog.
  dialogs->queue_text(std::nullopt);
  Item("VechnystrnkyjakoXLS1")->trigger();
  EXPECT_TRUE(requests.empty());
  answers = {"all.xls", "o.xls"};
  Item("VechnystrnkyjakoXLS2")->trigger();
  for (const char* word : {"jedna", "dva"}) EXPECT_NE(Read(dir.path() + "all.xls").find(word), std::string::npos);
  dialogs->queue_text("1..3");
  dialogs->queue_answer(Answer::Yes);
  Item("VechnystrnkyjakoXLS1")->trigger();
  EXPECT_EQ(dialogs->text_requests().back().caption, "Výběr vynechaných řádků");
  EXPECT_TRUE(dialogs->saw("Chcete vynechat řádky i z první stránky ?"));
  // Every page's only row is row 1, omitted on the first page too.
  std::string sheet = Read(dir.path() + "o.xls");
  ASSERT_FALSE(sheet.empty());
  for (const char* word : {"jedna", "dva"}) EXPECT_EQ(sheet.find(word), std::string::npos) << word;

  window->CellvaneLibrary = dir.path() + "none/libCellvane.so";
  answers = {"x.xlsx"};
  Item("VechnystrnkyjakoXLS3")->trigger();
  EXPECT_TRUE(dialogs->saw("Export neproveden, nenalezena externí knihovna"));
  EXPECT_FALSE(fs::exists(dir.path() + "x.xlsx"));
}

TEST_F(PreviewExports, PdfPasswordQuestions) {
  struct Case {
    const char* name;
    bool ask;
    std::optional<Answer> yes_no;
    std::optional<std::string> typed;
    bool written, encrypted;
    const char* said;
  } cases[] = {
      {"off.pdf", false, {}, {}, true, false, ""},
      {"no.pdf", true, Answer::No, {}, true, false, ""},
      {"yes.pdf", true, Answer::Yes, "  Heslo-1 ", true, true, ""},
      {"cancel.pdf", true, Answer::Yes, std::nullopt, false, false, "Export přerušen."},
      {"blank.pdf", true, Answer::Yes, "   ", false, false, "Export přerušen."},
      {"bad.pdf", true, Answer::Yes, "he slo", false, false, "Heslo pro pdf nesmí obsahovat znaky  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->clear();
    PrintSettings().PdfDotaznaHeslo = c.ask;
    if (c.yes_no) dialogs->queue_answer(*c.yes_no);
    if (c.yes_no == Answer::Yes) dialogs->queue_text(c.typed);
    answers = {c.name};
    std::string file;
    window->ExportPdf(true, false, {}, false, -1, false, file);
    const std::string path = dir.path() + c.name;
    EXPECT_EQ(fs::exists(path), c.written);
    EXPECT_EQ(file, c.written ? path : "");
    if (*c.said) {
      EXPECT_TRUE(dialogs->saw(c.said)) << dialogs->texts();
    }
    if (c.yes_no) {
      EXPECT_TRUE(dialogs->saw("Chcete výstupní PDF soubor " + path + " zašifrovat ?"));
    }
    if (c.yes_no == Answer::Yes) {
      EXPECT_TRUE(dialogs->text_requests().back().secret);
    }
    if (!c.written) continue;
    PoDoFo::PdfMemDocument doc;
    try {
      doc.Load(path.c_str());
      EXPECT_FALSE(c.encrypted);
    } catch (const PoDoFo::PdfError& e) {
      ASSERT_TRUE(c.encrypted);
      ASSERT_EQ(e.GetError(), PoDoFo::ePdfError_InvalidPassword);
      ASSERT_NO_THROW(doc.SetPassword("Heslo-1"));  // trimmed of its blanks
    }
    EXPECT_EQ(doc.GetPageCount(), 4);
    EXPECT_EQ(doc.GetEncrypt() != nullptr, c.encrypted);
  }
  // No text typed is ever shown back.
  EXPECT_FALSE(dialogs->saw("Heslo-1"));
}

TEST_F(PreviewExports, ZippedPdfReplacesThePdfAndAnEmptyZipPasswordKeepsIt) {
  // PDF without a password; ZIP with one.
  dialogs->queue_answer(Answer::No);
  dialogs->queue_answer(Answer::Yes);
  dialogs->queue_text("Zip-heslo");
  answers = {"a.pdf"};
  Item("AktulnstrnkujakoPDFzazipuj1")->trigger();
  EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"a.zip"});
  EXPECT_TRUE(dialogs->saw("Soubor " + dir.path() + "a.zip byl vytvořen."));
  int error = 0;
  zip_t* z = zip_open((dir.path() + "a.zip").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(z, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
  EXPECT_STREQ(st.name, "a.pdf");
  EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
  zip_close(z);

  dialogs->queue_answer(Answer::No);
  dialogs->queue_answer(Answer::Yes);
  dialogs->queue_text("  ");
  answers = {"b.pdf"};
  Item("VechnystrnkyjakoPDFzazipuj1")->trigger();
  EXPECT_TRUE(dialogs->saw("Export archivu přerušen."));
  EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"a.zip", "b.pdf"}));
}

// A report whose pages stay packed after its run (a ledger a page) and
// whose file then fails under it (cut short, a byte changed, gone): every
// command that would show, search, export or file a page it cannot read
// tells the user which page, and leaves no file behind; the window stays
// usable for the next command.
TEST_F(PreviewExports, APageItsFileNoLongerGivesBackIsSaidAndNothingIsWritten) {
  PrintSettings().PdfDotaznaHeslo = false;
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({"řádek " + std::to_string(i)});
  std::string docs = dir.path() + "dokumenty";
  fs::create_directories(docs + "/Firma");
  SetDocumentsFolder(docs);
  // A command writing a file a page leaves those of the pages before the
  // one it could not read, each whole: none for that page or the last.
  struct Command {
    const char* item;
    const char* chosen;     // the file name the dialog answers, where one is asked
    const char* last_file;  // of a file a page, the last page's
    std::string ends = {};  // and how each of its files ends
    const char* told = "nelze načíst";
  } commands[] = {{"Textovsoubor1", "r.txt", nullptr},
                  {"AktulnstrnkujakoRTF1", "r.rtf", nullptr},
                  {"AktulnstrnkujakoHTML1", "p.html", nullptr},
                  {"VechnystrnkyjakoHTML1", "h.html", "h40.html", "</HTML>\n"},
                  {"AktulnstrnkujakoWMF1", "s.emf", nullptr},
                  {"VechnystrnkyjakoWMF1", "m.emf", "m40.emf", std::string("\x14\0\0\0", 4)},
                  {"VechnystrnkyjakoXLS2", "t.xls", nullptr},
                  // The report's own export of a sheet a page says it failed.
                  {"KadoustrnkudosamostatnhoXLS1", "x.xls", "x40.XLS", std::string("\x0a\0\0\0", 4),
                   "Výstupní soubor se nepodařilo uložit."},
                  {"AktulnstrnkujakoPdf1", "a.pdf", nullptr},
                  {"VechnystrnkyjakoPDF1", "v.pdf", nullptr},
                  {"VechnystrnkyjakoPDF2", "i.pdf", nullptr},
                  {"AktulnstrnkujakoQJO1", "q.qjo", nullptr},
                  {"DokAktulnstrnkujakoPDF", nullptr, nullptr}};
  for (TFileDamage damage : {TFileDamage::kCut, TFileDamage::kByteChanged, TFileDamage::kGone}) {
    SCOPED_TRACE(static_cast<int>(damage));
    dialogs->clear();
    TSestava kept;
    kept.SetData({"F0"}, {}, rows);
    kept.SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 1000, 1),
                      TextLine("T", 2, "0", 5, 10, 300, 20)});
    kept.keep_pages_packed = true;
    const std::set<int> before = UnnamedFiles();
    ASSERT_EQ(kept.RunLayout(true), TSestError::seOK);
    const std::vector<int> made = UnnamedFilesSince(before);
    ASSERT_EQ(made.size(), 1u);
    window = std::make_unique<TFormSestP>();
    window->SetReport(&kept);
    reportengine::TSestVystup* out = kept.output.get();
    window->SetOutput(out);
    AnswerSaveDialogs();
    window->show();
    ASSERT_EQ(kept.output->ReadPage(0)->Count(), 1);  // every packed byte in the file
    ASSERT_TRUE(DamageFile(made[0], damage));
    window->ActionPgLaExecute();  // the last page, past the damage whatever it is
    ASSERT_EQ(window->CurrentPage(), 39);
    const std::string told = "Stránku 40 sestavy nelze načíst";

    auto* canvas = window->findChild<QWidget*>(QStringLiteral("PanelCanvas"));
    ASSERT_NE(canvas, nullptr);
    for (int k = 0; k < 2; ++k) {
      (void)canvas->grab();
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialogs->entries().size(), 1u) << "the page drawn is told once: " << dialogs->texts();
    EXPECT_TRUE(dialogs->saw(told)) << dialogs->texts();

    for (const Command& c : commands) {
      SCOPED_TRACE(c.item);
      dialogs->clear();
      const auto files = Files(dir.path());
      answers.clear();
      if (c.chosen) answers = {c.chosen};
      Item(c.item)->trigger();
      EXPECT_TRUE(dialogs->saw(c.told)) << dialogs->texts();
      if (!c.last_file) {
        EXPECT_EQ(Files(dir.path()), files);
        continue;
      }
      EXPECT_FALSE(fs::exists(dir.path() + c.last_file));
      for (const std::string& f : Files(dir.path())) {
        if (f[0] != c.last_file[0] || std::find(files.begin(), files.end(), f) != files.end()) continue;
        const std::string bytes = Read(dir.path() + f);
        EXPECT_TRUE(bytes.size() >= c.ends.size() && bytes.compare(bytes.size() - c.ends.size(), c.ends.size(), c.ends) == 0)
            << f << " is not whole";
      }
    }
    dialogs->clear();
    window->Hledat1->trigger();
    ASSERT_NE(window->SearchDialog(), nullptr);
    window->SearchDialog()->Edit1->setText(QString::fromUtf8("řádek"));
    QTest::mouseClick(window->SearchDialog()->BtHledat, Qt::LeftButton);
    EXPECT_TRUE(dialogs->saw("nelze načíst")) << dialogs->texts();
    EXPECT_FALSE(dialogs->saw("Chyba hledání textu.")) << dialogs->texts();
  }
  SetDocumentsFolder({});
}

TEST_F(PreviewExports, DocumentsOfTheCompanyAndOfEachEmployee) {
  PrintSettings().PdfDotaznaHeslo = false;
  // The stored folder lacks its delimiter; "Firma" must still be a folder in it.
  std::string docs = dir.path() + "dokumenty";
  fs::create_directories(docs + "/Firma");
  SetDocumentsFolder(docs);
  report.output->captions = {"Novák Jan [101]", "Svoboda Petr [102]", "Bez klíče", "Zlý [../../ven]"};
  window.reset(new TFormSestP);
  window->SetReport(&report);
  reportengine::TSestVystup* out = report.output.get();
  window->SetOutput(out);
  Item("DokVechnystrnkyjakoPDF")->trigger();
  EXPECT_TRUE(fs::exists(docs + "/Firma/Výplatní_lístky.pdf"));

  // Every page, the first one too, goes to its employee's folder; a key
  // that is no plain name stops the run before anything leaves the folder.
  Item("VechnystrnkyjednotlivmzamstnancmjakoPDF1")->trigger();
  EXPECT_EQ(Files(docs), (std::vector<std::string>{"101/Novák_Jan_Výplatní_lístky.pdf", "102/Svoboda_Petr_Výplatní_lístky.pdf",
                                                   "Bez_klíče_Výplatní_lístky.pdf", "Firma/Výplatní_lístky.pdf"}));
  EXPECT_TRUE(dialogs->saw("Exportní cesta " + docs + "/../../ven/ nenalezena."));
  EXPECT_TRUE(dialogs->saw("Ukládání přerušeno. "));
  EXPECT_FALSE(fs::exists(dir.path() + "../ven"));
  SetDocumentsFolder({});
}

}  // namespace
}  // namespace pel::reportdesigner

namespace pel::reportdesigner {
namespace {

// The three e-mail actions of "Odeslat sestavu e-mailem přes modul" hand
// the installed mailer the output with the page shown, every page to its
// own employee, or all pages to one employee.
TEST_F(PreviewExports, TheModuleMailActionsSendThePageShownOrEveryPage) {
  std::vector<std::pair<const reportengine::TSestVystup*, int>> calls;
  const TStoredPagesMailer previous = SetStoredPagesMailer(
      [&calls](const reportengine::TSestVystup& output, int page) { calls.emplace_back(&output, page); });
  window->SetMenuState(true, true, true, true);
  window->ActionPgDnExecute();  // page 2 is shown
  Item("Aktulnstrnkuzamstnanci1")->trigger();
  Item("MnVechnystrjednotlivmzam")->trigger();
  Item("MnVechnystrjednomu")->trigger();
  (void)SetStoredPagesMailer(previous);
  const reportengine::TSestVystup* out = report.output.get();
  EXPECT_EQ(calls,
            (std::vector<std::pair<const reportengine::TSestVystup*, int>>{{out, 1}, {out, -1}, {out, -2}}));
  // Without a mailer the user is told, nothing else happens.
  Item("Aktulnstrnkuzamstnanci1")->trigger();
  EXPECT_TRUE(dialogs->saw("Odeslání e-mailem není v této verzi programu k dispozici.")) << dialogs->texts();
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace pel::reportdesigner
