// The preview window driven offscreen on a laid-out report: paging within
// the output's start and end page, the page choice, the zoom levels and
// steps, the search with and without wrap, the keys and the wheel (also
// over an output whose pages stay packed), the language commands and the
// release through the preview host.

#include <gtest/gtest.h>
#include "samples/TempDir.h"
#include <QImage>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>
#include <optional>

#include "printtemplates/KovraSes.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/tests/report_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

using reportengine::TSestava;
using reportengine::TSestError;
using reportengine::TSestVystup;
using namespace reportengine::testing;

// A report of one row a page; rows 2 and 5 carry the searched word.
class PreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    reportengine::ResetPageSettings();
    auto owned = std::make_unique<platform::RecordingDialogHost>();
    dialogs = owned.get();
    scoped_host = std::make_unique<platform::ScopedDialogHost>(std::move(owned));
    report.SetData({"F0"}, {}, {{"jedna"}, {"Žluťoučký kůň"}, {"tři"}, {"čtyři"}, {"ŽLUŤOUČKÝ"}, {"šest"}});
    report.SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 50, 1),
                        TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), 6);
    // A4 portrait with half-inch margins all round.
    auto& ps = reportengine::PageSettings();
    ps.page_width = 826;
    ps.page_height = 1169;
    ps.left = ps.top = ps.right = ps.bottom = 50;
  }
  void TearDown() override { reportengine::ResetPageSettings(); }

  // A modal window showing the output from page `first` to `last`.
  std::unique_ptr<TFormSestP> Open(int first = 1, int last = 9999) {
    report.output->first_page = first;
    report.output->last_page = last;
    auto w = std::make_unique<TFormSestP>();
    w->SetReport(&report);
    TSestVystup* out = report.output.get();
    w->SetOutput(out);
    EXPECT_EQ(out, report.output.get());  // a modal window leaves the output to its caller
    return w;
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host;
  TSestava report;
};

TEST_F(PreviewWindow, NavigationStopsAtTheStartAndEndPage) {
  // Pages 2 to 5: the sixth page is dropped, the window opens on page 2.
  auto w = Open(2, 5);
  EXPECT_EQ(report.output->PageCount(), 5);
  EXPECT_EQ(w->CurrentPage(), 1);
  EXPECT_EQ(w->EdAktStrana->text(), "2");
  EXPECT_EQ(w->EdCelkemStran->text(), "5");

  struct Step {
    void (TFormSestP::*command)();
    int expected;
    bool back_enabled, forward_enabled;
  };
  const Step steps[] = {
      {&TFormSestP::ActionPgUpExecute, 1, false, true},  // at the start: nothing moves
      {&TFormSestP::ActionPgFiExecute, 1, false, true},
      {&TFormSestP::ActionPgDnExecute, 2, true, true},
      {&TFormSestP::ActionPgLaExecute, 4, true, false},
      {&TFormSestP::ActionPgDnExecute, 4, true, false},  // at the end: nothing moves
      {&TFormSestP::ActionPgLaExecute, 4, true, false},
      {&TFormSestP::ActionPgUpExecute, 3, true, true},
      {&TFormSestP::ActionPgFiExecute, 1, false, true},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    (w.get()->*s.command)();
    EXPECT_EQ(w->CurrentPage(), s.expected);
    EXPECT_EQ(w->EdAktStrana->text(), QString::number(s.expected + 1));
    EXPECT_EQ(w->ActionPgFi->isEnabled(), s.back_enabled);
    EXPECT_EQ(w->ActionPgUp->isEnabled(), s.back_enabled);
    EXPECT_EQ(w->ActionPgDn->isEnabled(), s.forward_enabled);
    EXPECT_EQ(w->ActionPgLa->isEnabled(), s.forward_enabled);
  }
}

// Every command of the left column is a whole button on it: none is cut
// off into the tool bar's overflow, whatever its caption's width.
TEST_F(PreviewWindow, TheLeftColumnShowsEveryCommandWhole) {
  auto w = Open();
  w->ActionUser->setText(QString::fromUtf8("Uložit do dokumentů zaměstnance"));
  w->ActionUser->setVisible(true);
  w->show();
  QApplication::processEvents();
  for (QToolBar* bar : {w->ToolBarAkce, w->ToolBarZoom, w->ToolBarStrany}) {
    for (QAction* a : bar->actions()) {
      if (!a->isVisible()) continue;
      // The page boxes keep their own fixed size.
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      if (button == nullptr) continue;
      EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString() << " is only in the overflow";
      EXPECT_GE(button->width(), button->sizeHint().width()) << a->objectName().toStdString() << " is cut";
    }
  }
  EXPECT_GE(w->findChild<QWidget*>("PanelLevy")->width(), 26);
}

TEST_F(PreviewWindow, PageChoiceClampsAndFallsBackToTheStartPage) {
  auto w = Open(2);
  struct Case {
    std::optional<std::string> answer;
    int from, expected;
  };
  const Case cases[] = {
      {"abc", 4, 1},         // not a number: the start page
      {std::nullopt, 4, 1},  // cancelled: the offered start page
      {"0", 4, 0},           // below the first page: page index 0
      {"99", 0, 5},          // past the end: the last page
      {" 4 ", 0, 3},
      {"4x", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    dialogs->queue_text(std::to_string(c.from + 1));
    w->ActionPageExecute();
    ASSERT_EQ(w->CurrentPage(), c.from);
    dialogs->queue_text(c.answer);
    w->ActionPageExecute();
    EXPECT_EQ(w->CurrentPage(), c.expected);
  }
  const auto& asked = dialogs->text_requests().back();
  EXPECT_EQ(asked.caption, "Výběr stránky");
  EXPECT_EQ(asked.prompt, "Stránka číslo:");
  EXPECT_EQ(asked.initial, "2");
}

TEST_F(PreviewWindow, ZoomLevelsAndStepsCheckTheNearestLevelAtOrAbove) {
  auto w = Open();
  // A4 with 50 margins at 1.0, then 1.1 after one step up.
  w->SetZoomLevel(6);
  EXPECT_TRUE(w->ActionZoom[6]->isChecked());
  EXPECT_EQ(w->PanelCanvas->size(), QSize(826, 1169));
  EXPECT_EQ(w->PageRect().left, 50);
  EXPECT_EQ(w->PageRect().right, 776);
  w->SetZoomPlusMin(true);
  EXPECT_DOUBLE_EQ(w->Zoom(), 1.1);
  EXPECT_TRUE(w->ActionZoom[7]->isChecked());
  EXPECT_EQ(w->ActionZoom[7]->text(), "120 %");
  EXPECT_EQ(w->PanelCanvas->size(), QSize(909, 1286));
  EXPECT_EQ(w->PageRect().left, 55);
  EXPECT_EQ(w->PageRect().bottom, 1231);  // (1069 + 50) x 1.1 = 1230.9

  // The limits: 3.0 does not grow, 0.1 does not shrink, 2.9 still reaches 3.0.
  w->SetZoomLevel(10);
  w->SetZoomPlusMin(true);
  EXPECT_DOUBLE_EQ(w->Zoom(), 3.0);
  EXPECT_TRUE(w->ActionZoom[10]->isChecked());
  w->SetZoomPlusMin(false);
  w->SetZoomPlusMin(true);
  EXPECT_NEAR(w->Zoom(), 3.0, 1e-9);
  EXPECT_TRUE(w->ActionZoom[10]->isChecked());
  w->SetZoomLevel(6);
  for (int i = 0; i < 9; ++i) w->SetZoomPlusMin(false);
  EXPECT_NEAR(w->Zoom(), 0.1, 1e-9);
  EXPECT_TRUE(w->ActionZoom[0]->isChecked());
  w->SetZoomPlusMin(false);
  EXPECT_NEAR(w->Zoom(), 0.1, 1e-9);
  // A level chosen from the tool bar.
  w->ActionZoom[9]->trigger();
  EXPECT_DOUBLE_EQ(w->Zoom(), 2.0);
}

TEST_F(PreviewWindow, SearchMovesFromHitToHitAndWrapsOnlyWhenAsked) {
  auto w = Open();
  // Empty text: nothing searched, the dialog has nothing to say.
  EXPECT_TRUE(w->SearchText("", false, false, true, true));
  EXPECT_TRUE(w->Hits().empty());

  EXPECT_TRUE(w->SearchText("žluťoučký", false, false, true, true));
  EXPECT_EQ(w->Hits().size(), 3u);
  EXPECT_EQ(w->CurrentPage(), 1);
  ASSERT_EQ(w->MarkedFrames().size(), 1u);
  // The hit (5,13)-(305,30) from the printable area's corner at 50,50.
  EXPECT_EQ(w->MarkedFrames()[0].topLeft(), QPoint(55, 63));

  struct Step {
    bool up, wrap;
    int expected;
  };
  const Step steps[] = {{false, true, 4}, {false, false, 4}, {false, true, 1}, {true, false, 1}, {true, true, 4},
                        {true, true, 1}};
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    EXPECT_TRUE(w->SearchText("žluťoučký", s.up, false, true, s.wrap));
    EXPECT_EQ(w->CurrentPage(), s.expected);
  }
  // Case-sensitive: only the page with the word as typed; a new text starts
  // a new list.
  EXPECT_TRUE(w->SearchText("ŽLUŤOUČKÝ", false, true, true, true));
  EXPECT_EQ(w->Hits().size(), 2u);
  EXPECT_EQ(w->CurrentPage(), 4);
  EXPECT_FALSE(w->SearchText("nikde", false, false, true, true));
  EXPECT_EQ(w->CurrentPage(), 4);
}

TEST_F(PreviewWindow, SearchDialogReportsAMissAndClosingClearsTheFrames) {
  auto w = Open();
  w->show();
  w->Hledat1->trigger();
  ui::TFsynDialog* find = w->SearchDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->isVisible());
  find->Edit1->setText(QString::fromUtf8("kůň"));
  QTest::mouseClick(find->BtHledat, Qt::LeftButton);
  EXPECT_EQ(w->CurrentPage(), 1);
  EXPECT_TRUE(find->Zprava->text().isEmpty());
  // Paging with the search open marks the hits of the new page again.
  w->ActionPgDnExecute();
  EXPECT_TRUE(w->MarkedFrames().empty());
  w->ActionPgUpExecute();
  EXPECT_EQ(w->MarkedFrames().size(), 1u);

  find->Edit1->setText(QStringLiteral("xyz"));
  QTest::mouseClick(find->BtHledat, Qt::LeftButton);
  EXPECT_EQ(find->Zprava->text(), QString::fromUtf8("Hledaný text nenalezen."));
  find->Edit1->clear();
  QTest::mouseClick(find->BtHledat, Qt::LeftButton);
  EXPECT_TRUE(find->Zprava->text().isEmpty());

  find->Edit1->setText(QString::fromUtf8("kůň"));
  QTest::mouseClick(find->BtHledat, Qt::LeftButton);
  EXPECT_FALSE(w->MarkedFrames().empty());
  find->close();
  EXPECT_TRUE(w->MarkedFrames().empty());
  w->ActionPgDnExecute();
  w->ActionPgUpExecute();
  EXPECT_TRUE(w->MarkedFrames().empty());
}

TEST_F(PreviewWindow, KeysPageCloseAndReturnToTheEditor) {
  auto w = Open();
  w->show();
  QTest::keyClick(w.get(), Qt::Key_PageDown);
  EXPECT_EQ(w->CurrentPage(), 1);
  QTest::keyClick(w.get(), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(w->CurrentPage(), 5);
  QTest::keyClick(w.get(), Qt::Key_PageUp);
  EXPECT_EQ(w->CurrentPage(), 4);
  QTest::keyClick(w.get(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(w->CurrentPage(), 0);

  struct Case {
    bool edit_allowed;
    int result;
  };
  for (const Case c : {Case{true, 2}, Case{false, 1}}) {
    SCOPED_TRACE(c.edit_allowed);
    w->SetEditAllowed(c.edit_allowed);
    w->show();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), c.result);
  }
  // Ctrl+E does nothing while editing is not allowed.
  w->show();
  QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(PreviewWindow, CtrlAltF5KeepsThePrintJobsOpeningTheDesigner) {
  namespace pt = printtemplates;
  auto w = Open();
  w->show();
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  struct Case {
    Qt::KeyboardModifiers mods;
    bool keeps;
  } cases[] = {
      {Qt::ControlModifier | Qt::AltModifier, true},
      {Qt::ControlModifier, false},
      {Qt::AltModifier, false},
      {Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mods.toInt());
    pt::SetKeepDesigning(false);
    QTest::keyClick(w.get(), Qt::Key_F5, c.mods);
    EXPECT_EQ(pt::KeepDesigning(), c.keeps);
    EXPECT_FALSE(pt::DesignNextReport());  // the lists' one-shot switch stays as it was
    EXPECT_TRUE(w->isVisible());           // the preview goes on
  }
  pt::SetKeepDesigning(false);
  // A hidden command: on no bar and in no menu.
  for (QObject* o : w->ActionEditace->associatedObjects()) EXPECT_EQ(o, w.get());
}

TEST_F(PreviewWindow, TheWheelPagesToTheEndsAndZoomsWithShift) {
  auto w = Open(3);
  w->show();
  auto wheel = [&](int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = w->ScrollBox->viewport();
    QPointF at(10, 10);
    QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(vp, &e);
  };
  EXPECT_EQ(w->CurrentPage(), 2);
  wheel(-240);
  EXPECT_EQ(w->CurrentPage(), 4);
  wheel(-240);
  EXPECT_EQ(w->CurrentPage(), 5);  // only to the end page
  wheel(360);
  EXPECT_EQ(w->CurrentPage(), 2);
  // Turned away, the wheel reaches page 0 even with a later start page.
  wheel(600);
  EXPECT_EQ(w->CurrentPage(), 0);
  w->SetZoomLevel(6);
  wheel(-120, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(w->Zoom(), 1.1);
  wheel(120, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(w->Zoom(), 1.0);
  EXPECT_EQ(w->CurrentPage(), 0);
}

TEST_F(PreviewWindow, ALanguageCommandClosesForARebuildUnlessAlreadyInUse) {
  auto w = Open();
  report.regeneration_done = true;
  report.preview_language = 0;
  w->show();
  w->Zkladnjazyk1->trigger();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(report.regeneration_done);

  w->Peloitdojazyka22->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), 0);
  EXPECT_EQ(report.preview_language, 2);
  EXPECT_FALSE(report.regeneration_done);
}

TEST_F(PreviewWindow, CommandsCarryTheirHints) {
  auto w = Open();
  const struct {
    const char* object;
    const char* hint;
  } cases[] = {
      {"AktulnstrnkujakoPDF2", "Aktuální stránku jako PDF(image)...obraz"},
      {"VechnystrnkyjakoPDF2", "Všechny stránky jako PDF image ...obraz"},
      {"MnEmail", "Odešle sestavu jako soubor emailem"},
      {"Pesunoutsestavunapozad1", "Uvolní okno sestavy z pozice hlavního okna"},
      {"MnSpustitSestDoProhl", "Přesune sestavu do externí prohlížečky"},
      {"Peloitdojazyka22", "Přeloží sestavu do jazyku 2 dle tabulky"},
  };
  for (const auto& c : cases) {
    QAction* a = w->findChild<QAction*>(QString::fromLatin1(c.object));
    if (!a)
      if (auto* m = w->findChild<QMenu*>(QString::fromLatin1(c.object))) a = m->menuAction();
    ASSERT_NE(a, nullptr) << c.object;
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.hint)) << c.object;
  }
}

TEST_F(PreviewWindow, TheDocumentsGroupsNeedTheDocumentsFolder) {
  for (const std::string folder : {"", "/srv/dokumenty"}) {
    SCOPED_TRACE(folder);
    SetDocumentsFolder(folder);
    auto w = Open();
    EXPECT_EQ(w->MnDokZam->menuAction()->isVisible(), !folder.empty());
    EXPECT_EQ(w->MnDokFirmy->menuAction()->isVisible(), !folder.empty());
  }
  SetDocumentsFolder("");
  // The employees' group follows the definition's storing switch.
  auto w = Open();
  w->SetMenuState(true, true, false, true);
  EXPECT_TRUE(w->MnDokZam->isEnabled());
  EXPECT_TRUE(w->MnVechnystrjednotlivmzam->isEnabled());
  EXPECT_FALSE(w->MnVechnystrjednomu->isEnabled());
  w->SetMenuState(false, false, true, false);
  EXPECT_FALSE(w->MnDokZam->isEnabled());
  EXPECT_FALSE(w->MnModul->isEnabled());
}

TEST_F(PreviewWindow, PrintWithoutAPrinterWarnsAndPrintsNothing) {
  auto w = Open();
  int printed = 0;
  w->OnPrint = [&](TFormSestP&, bool) { ++printed; };
  ASSERT_EQ(reportengine::PrinterCount(), 0);
  w->ActionPrint->trigger();
  EXPECT_TRUE(dialogs->saw("V systému není nainstalovaná žádná tiskárna."));
  EXPECT_EQ(printed, 0);
  w->DisablePrint();
  dialogs->clear();
  w->ActionPrintExecute();
  EXPECT_TRUE(dialogs->entries().empty());
}

// The engine's preview through the installed host: closing, going back to
// the editor and releasing the window, which then owns the pages.
TEST_F(PreviewWindow, TheHostReportsTheResultAndAReleasedWindowOwnsItsOutput) {
  TPreviewHost host;
  reportengine::ScopedReportHost scoped(&host);
  report.Nazev = "Výplatní listina";
  std::function<void(TFormSestP&)> act;
  QString caption;
  host.OnWindowReady = [&](TFormSestP& w) {
    caption = w.windowTitle();
    QTimer::singleShot(0, &w, [&act, &w] { act(w); });
  };

  act = [](TFormSestP& w) { w.ActionKonec->trigger(); };
  EXPECT_EQ(report.Preview(reportengine::TRect{}, 0, 120, 2), TSestError::seClose);
  EXPECT_EQ(caption, QString::fromUtf8("Prohlížení sestavy před tiskem - Výplatní listina"));
  act = [](TFormSestP& w) {
    EXPECT_TRUE(w.ActionZoom[7]->isChecked());
    w.ActionEditExecute();
  };
  EXPECT_EQ(report.Preview(reportengine::TRect{}, 0, 120, 2), TSestError::seOK);
  EXPECT_TRUE(host.ReleasedWindows().empty());

  TSestVystup* shown = nullptr;
  act = [&shown](TFormSestP& w) {
    shown = w.Output();
    QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier);
  };
  EXPECT_EQ(report.Preview(reportengine::TRect{}, 0, 100, 2), TSestError::seOK);
  ASSERT_EQ(host.ReleasedWindows().size(), 1u);
  TFormSestP* released = host.ReleasedWindows()[0];
  EXPECT_FALSE(released->IsModalPreview());
  EXPECT_TRUE(released->isVisible());
  EXPECT_FALSE(released->MnSpustitSestDoProhl->isEnabled());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(released->Output(), shown);
  EXPECT_NE(report.output.get(), shown);
  EXPECT_EQ(released->Output()->PageCount(), 6);
  // Released once, the window is not released again.
  released->Pesunoutsestavunapozad1Click();
  EXPECT_TRUE(released->isVisible());
  // A released window shown an output takes it from its caller.
  auto other = std::make_unique<TSestVystup>();
  TSestVystup* handed = other.release();
  TSestVystup* ref = handed;
  released->SetOutput(ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(released->Output(), handed);
}

// What the definition says of the window: its own page background (one
// not printed into the pages) is drawn behind the page, and printing is
// withheld where the definition forbids it.
TEST_F(PreviewWindow, TheDefinitionsBackgroundAndPrintBanReachTheWindow) {
  TPreviewHost host;
  reportengine::ScopedReportHost scoped(&host);
  samples::TempDir dir;
  QImage red(20, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(dir.path() + "pozadi.bmp")));
  report.own_background_file = dir.path() + "pozadi.bmp";
  report.bg_left = report.bg_top = 0;
  report.bg_width = report.bg_height = 300;

  struct Case {
    bool own_background, print_disabled;
    bool red_seen, print_enabled;
  };
  const Case cases[] = {{true, false, true, true}, {false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own_background ? "own background" : "no background, printing forbidden");
    report.own_background = c.own_background;
    report.PrintDisabled = c.print_disabled;
    bool red_seen = false, print_enabled = false;
    host.OnWindowReady = [&](TFormSestP& w) {
      QTimer::singleShot(0, &w, [&] {
        const QImage shown = w.grab().toImage();
        for (int y = 0; y < shown.height() && !red_seen; ++y)
          for (int x = 0; x < shown.width() && !red_seen; ++x) red_seen = shown.pixelColor(x, y) == QColor(Qt::red);
        print_enabled = w.ActionPrint->isEnabled();
        w.ActionKonec->trigger();
      });
    };
    EXPECT_EQ(report.Preview(reportengine::TRect{}, 0, 100, 2), TSestError::seClose);
    EXPECT_EQ(red_seen, c.red_seen);
    EXPECT_EQ(print_enabled, c.print_enabled);
  }
}

// An output whose pages stay packed after its run (a ledger a page over
// thousands of employees) shows, pages and searches in the window as the
// same output held whole: the keys page it past the whole pages packed
// every so many, the page drawn is the same picture, and the search dialog
// finds the same hits on the same pages, up and down.
TEST_F(PreviewWindow, AnOutputKeptPackedShowsAndSearchesAsTheSameOutputHeldWhole) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({i % 13 == 4 ? "Žluťoučký kůň " + std::to_string(i) : "řádek " + std::to_string(i)});
  TSestava whole, kept;
  for (TSestava* r : {&whole, &kept}) {
    r->SetData({"F0"}, {}, rows);
    r->SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 50, 1),
                    TextLine("T", 2, "0", 5, 10, 300, 20)});
  }
  kept.keep_pages_packed = true;
  ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(kept.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(kept.output->PageCount(), 40);
  EXPECT_EQ(kept.output->Page(20).Count(), 0);  // not held as objects
  std::unique_ptr<TFormSestP> windows[2];
  TSestava* reports[2] = {&whole, &kept};
  for (int k = 0; k < 2; ++k) {
    windows[k] = std::make_unique<TFormSestP>();
    windows[k]->SetReport(reports[k]);
    TSestVystup* out = reports[k]->output.get();
    windows[k]->SetOutput(out);
    windows[k]->show();
  }
  const auto canvas_of = [](TFormSestP& w) {
    auto* canvas = w.findChild<QWidget*>(QStringLiteral("PanelCanvas"));
    return canvas ? canvas->grab().toImage() : QImage();
  };
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  };
  const Key keys[] = {{Qt::Key_PageDown, Qt::ControlModifier, 39}, {Qt::Key_PageUp, Qt::NoModifier, 38},
                      {Qt::Key_PageUp, Qt::ControlModifier, 0},    {Qt::Key_PageDown, Qt::NoModifier, 1}};
  std::vector<QImage> shown;
  for (const Key& k : keys) {
    SCOPED_TRACE(k.page);
    for (auto& w : windows) {
      QTest::keyClick(w.get(), k.key, k.modifiers);
      EXPECT_EQ(w->CurrentPage(), k.page);
    }
    shown.push_back(canvas_of(*windows[1]));
    EXPECT_FALSE(shown.back().isNull());
    EXPECT_TRUE(shown.back() == canvas_of(*windows[0]));
  }
  // The pages drawn are the pages' own: the last is not the first.
  EXPECT_FALSE(shown[0] == shown[2]);
  ui::TFsynDialog* finds[2];
  for (int k = 0; k < 2; ++k) {
    windows[k]->Hledat1->trigger();
    finds[k] = windows[k]->SearchDialog();
    ASSERT_NE(finds[k], nullptr);
    finds[k]->Edit1->setText(QString::fromUtf8("kůň"));
  }
  // From page 2 the hits are on rows 4, 17 and 30 (pages 3, 16, 29), then
  // 43 is past the end: wrapped back to page 3.
  for (int want : {3, 16, 29}) {
    SCOPED_TRACE(want);
    for (int k = 0; k < 2; ++k) {
      QTest::mouseClick(finds[k]->BtHledat, Qt::LeftButton);
      EXPECT_EQ(windows[k]->CurrentPage(), want);
      EXPECT_EQ(windows[k]->MarkedFrames().size(), 1u);
    }
    EXPECT_EQ(windows[1]->MarkedFrames(), windows[0]->MarkedFrames());
    EXPECT_EQ(windows[1]->Hits(), windows[0]->Hits());
  }
}

}  // namespace
}  // namespace pel::reportdesigner
