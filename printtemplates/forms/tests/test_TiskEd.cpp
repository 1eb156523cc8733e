// The text-report viewer driven through its controls: paging and the
// status bar, the code page by report position, pages 2-3 printed to PDF,
// RTF saving with its overwrite question, the printer kept in Print.cfg,
// editing and search, and the month choice of archived fund reports.
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/TestTisk.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTextBlock>

#include <filesystem>
#include <fstream>

#include "core/archive/stored_text_scrambler.h"
#include "core/rtf/rtf.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;

namespace {

// Static for the same reason as the arguments it refers to: Qt uses argc and argv after the
// constructor has returned. The test order does not matter, since whichever test comes first
// creates the object.
QApplication& App() {
  static int argc = 1;
  static char name[] = "text_viewer_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Binary mode keeps line ends and PDF bytes as they are on disk. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pages of a PDF written by Qt: one "/Type /Page" object each.
int PdfPageCount(const std::string& pdf) {
  // The search text also matches the page tree's "/Type /Pages", so the twelve characters at each
  // hit are compared to leave those out. A tree node with two pages below it counts as 2.
  int count = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++count;
  return count;
}

// A form feed on a line of its own separates pages, so three of them make four pages of two, one,
// two and two lines.
std::vector<std::string> FourPages() {
  return {"p1 a", "p1 b", "\f", "p2 a", "\f", "p3 a", "p3 b", "\f", "p4 a", "p4 b"};
}

}  // namespace

TEST(TextViewer, PagesAndStatusBarFollowTheCaret) {
  App();
  pel::samples::TempDir dir;
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back("radek " + std::to_string(i));
  TEditForm form(lines, dir.path());
  form.LoadLines("MZ_TEST.SES", 5, true);
  EXPECT_TRUE(form.Paged());
  // The text has no form feeds, so a page is closed after 80 lines and the remaining 20 make the
  // second one. The list holds the running line count at which a page ends.
  EXPECT_EQ(form.Pages().Ends(), (std::vector<int>{80, 100}));
  auto* pos = form.findChild<QLabel*>(QStringLiteral("PanelPozice"));
  auto* page = form.findChild<QLabel*>(QStringLiteral("PanelStrana"));
  ASSERT_TRUE(pos && page);
  EXPECT_EQ(pos->text(), QStringLiteral(" R:1 S:0"));
  QTextCursor c = form.Editor()->textCursor();
  // The row shown counts from 1 and the column from 0, so 85 steps down and 3 to the right give
  // R:86 S:3. Row 86 lies past the first page's 80 lines, hence page 2 of 2.
  c.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 85);
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
  // textCursor() returns a copy, so moving it changes nothing in the editor until it is set back.
  form.Editor()->setTextCursor(c);
  EXPECT_EQ(pos->text(), QStringLiteral(" R:86 S:3"));
  EXPECT_EQ(page->text(), QStringLiteral("Strana :2/2"));
  EXPECT_EQ(form.CurrentPage(), 2);
}

TEST(TextViewer, ErrorProtocolsOfPositions163To165AreShownAsStored) {
  App();
  pel::samples::TempDir dir;
  // Position 0 is the counterexample: the same bytes are converted there, while the other three
  // positions keep them as Windows-1250.
  for (const int position : {0, 163, 164, 165}) {
    TEditForm form({"chyba \x87", "dal\x9a\xed"}, dir.path());
    form.LoadLines("ISPPROT.SES", position, true);
    const QString first = form.Editor()->document()->firstBlock().text();
    // 0x87 is "č" in Kamenický and "‡" in Windows-1250.
    EXPECT_EQ(first, position == 0 ? QStringLiteral("chyba č") : QStringLiteral("chyba ‡")) << position;
  }
}

TEST(TextViewer, PagesTwoToThreePrintAsTwoSheets) {
  App();
  pel::samples::TempDir dir;
  TEditForm form(FourPages(), dir.path());
  form.LoadLines("MZ_TEST.SES", 5, false);
  const std::string pdf = dir.path() + "pages.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  form.PrintPages(printer, 2, 3);
  // Both bounds are included, so 2 to 3 is two sheets. The file is read while the printer object
  // still exists, which means PrintPages has to finish its painting before it returns.
  EXPECT_EQ(PdfPageCount(ReadAll(pdf)), 2);

  const std::string all = dir.path() + "all.pdf";
  QPrinter whole(QPrinter::HighResolution);
  whole.setOutputFormat(QPrinter::PdfFormat);
  whole.setOutputFileName(QString::fromStdString(all));
  form.PrintPages(whole, 1, form.Pages().Count());
  EXPECT_EQ(PdfPageCount(ReadAll(all)), 4);
}

TEST(TextViewer, SavesRtfAndAsksBeforeOverwriting) {
  App();
  pel::samples::TempDir dir;
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The guard takes over the host, so this plain pointer is kept for queueing answers and reading
  // the record. It stays usable as long as the guard does.
  platform::RecordingDialogHost* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  // The second literal is split because a hex escape takes in as many hex digits as follow, and
  // the "de" of "dek" would be read as part of it.
  TEditForm form({"Mzdov\xFD list", "\xF8\xE1" "dek dva"}, dir.path());  // as stored
  form.LoadLines("a.SES", 5, false);
  // A name without an extension gets .rtf. The file is new, so no question may be recorded.
  ASSERT_TRUE(form.SaveAsChosen(dir.path() + "vystup"));
  const std::string saved = dir.path() + "vystup.rtf";
  EXPECT_EQ(pel::core::RtfToPlainText(ReadAll(saved)).rfind("Mzdový list\nřádek dva", 0), 0u);
  EXPECT_TRUE(rec->entries().empty());

  const std::string kept = dir.write_file("stare.RTF", "old");
  // The answer is queued before the save, because the question is asked within the call. "No" has
  // to leave the old contents untouched, and the extension in capitals is accepted as it stands.
  rec->queue_answer(platform::Answer::No);
  EXPECT_FALSE(form.SaveAsChosen(kept));
  EXPECT_EQ(ReadAll(kept), "old");
  EXPECT_TRUE(rec->saw("Opravdu přepsat " + kept));
  rec->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(form.SaveAsChosen(kept));
  EXPECT_NE(ReadAll(kept), "old");
}

TEST(TextViewer, ChosenPrinterIsKeptInPrintCfgForTheNextViewer) {
  App();
  pel::samples::TempDir dir;
  ResetSharedPrinterSetup();
  {
    TEditForm form({"a"}, dir.path());
    ASSERT_TRUE(form.SavePrinterChoice("Ucetni_HP"));
  }
  // The printer setup is shared by the process, so it is cleared here. The next viewer can then
  // know the chosen name from Print.cfg alone.
  ResetSharedPrinterSetup();
  TEditForm next({"a"}, dir.path());
  EXPECT_EQ(SharedPrinterSetup().Device, "Ucetni_HP");
  // A queue that is gone is not forced on the printer.
  QPrinter printer;
  const QString before = printer.printerName();
  EXPECT_FALSE(ApplySharedPrinter(printer));
  EXPECT_EQ(printer.printerName(), before);
  EXPECT_EQ(std::filesystem::file_size(dir.path() + "Print.cfg"), 104u);
  ResetSharedPrinterSetup();
}

// Without configured character printers the editor's printer choice
// offers the one entry that stands for none, already chosen.
TEST(TextViewer, CharacterPrinterChoiceOffersOnlyTheUnsetEntry) {
  App();
  pel::samples::TempDir dir;
  TEditForm form({"a"}, dir.path());
  auto* choice = form.findChild<QDialog*>(QStringLiteral("ZnakTisk"));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->windowTitle().toStdString(), "Volba znakové tiskárny");
  auto* first = choice->findChild<QRadioButton*>(QStringLiteral("RB1"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text().toStdString(), "1. nenastaveno");
  EXPECT_TRUE(first->isEnabled());
  EXPECT_TRUE(first->isChecked());
  for (const char* other : {"RB2", "RB3", "RB4", "RB5", "RB6"})
    EXPECT_FALSE(choice->findChild<QRadioButton*>(QString::fromLatin1(other))->isEnabled()) << other;
}

TEST(TextViewer, EditModeAndSearch) {
  App();
  pel::samples::TempDir dir;
  TEditForm form({"Alfa beta", "gama Beta"}, dir.path());
  form.LoadLines("a.SES", 5, false);
  EXPECT_TRUE(form.Editor()->isReadOnly());
  auto* edit = form.findChild<QAction*>(QStringLiteral("MEditovat"));
  ASSERT_TRUE(edit);
  // The same action switches editing on and, triggered again, off.
  edit->trigger();
  EXPECT_FALSE(form.Editor()->isReadOnly());
  edit->trigger();
  EXPECT_TRUE(form.Editor()->isReadOnly());

  EXPECT_TRUE(form.FindText(QStringLiteral("Beta"), true, false, true));
  EXPECT_EQ(form.Editor()->textCursor().blockNumber(), 1);
  EXPECT_TRUE(form.FindText(QStringLiteral("beta"), false, false, true));
  EXPECT_EQ(form.Editor()->textCursor().blockNumber(), 0);
  EXPECT_FALSE(form.FindText(QStringLiteral("delta"), true, false, false));
}

TEST(TextViewer, MonthChoiceEnablesTheMonthsThatHoldTheReport) {
  App();
  pel::samples::TempDir dir;
  const std::string archive = dir.make_dir("archiv");
  // Folder 00 holds the report too, but the twelve buttons stand for 1 to 12, so it must not
  // enable one of them.
  dir.write_file("archiv/00/CPF/CPF_1.SES", "x");
  dir.write_file("archiv/03/CPF/CPF_1.SES", "x");
  std::vector<std::string> shown;
  TextReportHooks hooks;
  hooks.show = [&](const TextFileRequest& r) {
    shown.push_back(r.path);
    return true;
  };
  TVybMesForm form({archive, "CPF", "CPF_1.SES"}, hooks);
  for (int m = 1; m <= 12; ++m) {
    auto* b = form.findChild<QPushButton*>(QStringLiteral("BMes%1").arg(m));
    ASSERT_TRUE(b) << m;
    EXPECT_EQ(b->isEnabled(), m == 3) << m;
  }
  QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BMes3")), Qt::LeftButton);
  // The click builds the path from the archive folder, the two-digit month, the subfolder and the
  // file name, and passes it to the hook.
  EXPECT_EQ(shown, (std::vector<std::string>{archive + "03/CPF/CPF_1.SES"}));
}

TEST(ReprintList, OpensLinesThroughTheLauncherAndKeepsItsFolders) {
  App();
  pel::samples::TempDir dir;
  TextReportFolders folders;
  folders.period_ses = dir.make_dir("ses");
  folders.payroll_win = dir.path() + "win/";
  dir.write_file("ses/MZ_VLCIS.SES", "x");
  dir.write_file("extra/prehled.txt", "x");
  std::vector<TextFileRequest> shown;
  TextReportHooks hooks;
  hooks.show = [&](const TextFileRequest& r) {
    shown.push_back(r);
    return true;
  };
  {
    TFtisksez form('A', folders, hooks);
    auto* catalogue = form.findChild<QListWidget*>(QStringLiteral("LBSestavy"));
    auto* others = form.findChild<QListWidget*>(QStringLiteral("LBDalsi"));
    auto* remove = form.findChild<QPushButton*>(QStringLiteral("BOdebrat"));
    ASSERT_TRUE(catalogue && others && remove);
    EXPECT_FALSE(remove->isEnabled());
    ASSERT_EQ(catalogue->count(), 169);
    // Entry 2 is MZ_VLCIS.SES, which was written to the period folder, so it is checked. Entry 3
    // has no file there and is disabled.
    EXPECT_EQ(catalogue->item(2)->checkState(), Qt::Checked);
    EXPECT_FALSE(catalogue->item(3)->flags() & Qt::ItemIsEnabled);
    // The signal is emitted directly, which runs the same handler as activating the line and needs
    // no visible window.
    emit catalogue->itemActivated(catalogue->item(2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].path, folders.period_ses + "MZ_VLCIS.SES");

    form.AddFolder(dir.path() + "extra");
    EXPECT_TRUE(remove->isEnabled());
    ASSERT_EQ(others->count(), 1);
    emit others->itemActivated(others->item(0));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].path, dir.path() + "extra/PREHLED.TXT") << "the name as listed, found without regard to case";
    form.reject();
  }
  // The form has been closed and destroyed, so the folder can come from disk alone. The test does
  // not create win/ itself, and the stored path carries a closing slash that AddFolder was not
  // given.
  EXPECT_EQ(LoadPrintavoFolders(folders.payroll_win), (std::vector<std::string>{dir.path() + "extra/"}));
  TFtisksez again('A', folders, hooks);
  auto* folder_list = again.findChild<QListWidget*>(QStringLiteral("LBSlozky"));
  ASSERT_EQ(folder_list->count(), 1);
  // Removal works on the selected folder, so a row has to be chosen first. With the folder its
  // files leave the list, and the remove button is disabled again.
  folder_list->setCurrentRow(0);
  again.RemoveSelectedFolder();
  EXPECT_EQ(again.findChild<QListWidget*>(QStringLiteral("LBDalsi"))->count(), 0);
  EXPECT_FALSE(again.findChild<QPushButton*>(QStringLiteral("BOdebrat"))->isEnabled());
}

TEST(TextViewer, ShowTextFileCaptionsWarningsAndInstructions) {
  App();
  pel::samples::TempDir dir;
  const std::string plain = dir.write_file("MZ_CHYBY.TXT", "chyba 1\r\nchyba 2\r\n");
  // Instructions are stored scrambled.
  const std::string scrambled =
      dir.write_file("Mz_Instr.ses", pel::core::ScrambleStoredText("chyba 1") + "\r\n" +
                                         pel::core::ScrambleStoredText("chyba 2") + "\r\n");
  struct Case {
    int kind;
    QString caption;
    bool yellow;
  };
  for (const Case& c : {Case{0, QStringLiteral("Tisk"), false}, Case{1, QStringLiteral("Upozornění"), true},
                        Case{2, QStringLiteral("Instrukce"), true}}) {
    QString caption;
    QColor base;
    QString text;
    // The viewer is modal, so it is inspected and closed from a timer queued beforehand. If
    // another window were active, the variables would stay empty and the checks below would fail.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TEditForm*>(QApplication::activeModalWidget());
      if (!form) return;
      caption = form->windowTitle();
      base = form->Editor()->palette().color(QPalette::Base);
      text = form->Editor()->toPlainText();
      form->close();
    });
    // Kind 2 reads the scrambled file and the others the plain one, yet the same two lines are
    // expected, so unscrambling has to happen on loading. The line end after the last line adds no
    // empty third line.
    EXPECT_TRUE(ShowTextFile({c.kind == 2 ? scrambled : plain, 10, c.kind != 2, c.kind, 0, false}));
    EXPECT_EQ(caption, c.caption) << c.kind;
    EXPECT_EQ(base == QColor(0xFF, 0xFF, 0xCA), c.yellow) << c.kind;
    EXPECT_EQ(text, QStringLiteral("chyba 1\nchyba 2"));
  }
  // For a missing file the call has to return false without opening the viewer, as no timer is
  // queued here to close it.
  EXPECT_FALSE(ShowTextFile({dir.path() + "chybi.TXT", 10, true, 0, 0, false}));
}
