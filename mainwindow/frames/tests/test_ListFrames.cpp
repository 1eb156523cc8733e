#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "mainwindow/frames/ListFrames.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

class ListFramesTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(ListFramesTest, TitleSplitsAtTheMarkerIntoTwoLines) {
  TFrameMain f;
  f.SetTitle("Mzdové položky>>>Novák Jan");
  EXPECT_EQ(f.LabelHorni->text().toStdString(), "Mzdové položky");
  EXPECT_EQ(f.LabelDolni->text().toStdString(), "Novák Jan");
  EXPECT_FALSE(f.LabelDolni->isHidden());
  EXPECT_EQ(f.LabelHorni->toolTip().toStdString(), "Název : Mzdové položky Novák Jan");
  f.SetTitle("Banky");
  EXPECT_EQ(f.LabelHorni->text().toStdString(), "Banky");
  EXPECT_EQ(f.LabelDolni->text().toStdString(), "");
  EXPECT_TRUE(f.LabelDolni->isHidden());
  EXPECT_EQ(f.LabelHorni->toolTip().toStdString(), "Název : Banky");
}

TEST_F(ListFramesTest, EditSwitchTogglesAndCallsBackButMarkingDoesNot) {
  TFrameMain f;
  int toggled = 0, escaped = 0;
  f.OnEditToggled = [&](QObject*) { ++toggled; };
  f.OnEscape = [&](QObject*) { ++escaped; };
  QTest::mouseClick(f.EditCheck, Qt::LeftButton);
  EXPECT_TRUE(f.EditMode());
  EXPECT_TRUE(f.EditCheck->isChecked());
  EXPECT_EQ(f.EditCheck->palette().color(QPalette::WindowText), QColor(Qt::red));
  f.OznacEdit(false);
  EXPECT_FALSE(f.EditCheck->isChecked());
  EXPECT_EQ(f.EditCheck->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(toggled, 1);
  QTest::keyClick(f.EditCheck, Qt::Key_Escape);
  EXPECT_EQ(escaped, 1);
  f.EnableEdit(false);
  EXPECT_FALSE(f.EditCheck->isEnabled());
}

TEST_F(ListFramesTest, NavigationIgnoresAClickWhileTheCallbackRuns) {
  TFrameMain f;
  int next = 0;
  f.OnNext = [&](QObject*) {
    ++next;
    f.SPNextClick();  // re-entered while running
    f.SPPrevClick();
  };
  int prev = 0;
  f.OnPrev = [&](QObject*) { ++prev; };
  f.SPNextClick();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(prev, 0);
  // The guard is cleared afterwards, also after an exception.
  f.OnNext = [](QObject*) { throw std::runtime_error("x"); };
  EXPECT_THROW(f.SPNextClick(), std::runtime_error);
  f.SPPrevClick();
  EXPECT_EQ(prev, 1);
}

TEST_F(ListFramesTest, SelectionFrameButtonsPassTheirTags) {
  TFrameVyberN f(3);
  int tag = 0;
  f.OnButton = [&](int t) { tag = t; };
  f.findChild<QPushButton*>("BtZrus2")->click();
  EXPECT_EQ(tag, 3);
  EXPECT_TRUE(f.findChild<QPushButton*>("BtnVarSymb")->isHidden());

  TFrameVyberN four(4);
  four.DisEnButtons(false);
  EXPECT_FALSE(four.findChild<QPushButton*>("BtTiskF")->isEnabled());
  EXPECT_FALSE(four.findChild<QPushButton*>("BtTiskS")->isEnabled());
  int second = 0;
  four.OnSecondButton = [&](int t) { second = t; };
  four.findChild<QPushButton*>("BtImport")->click();
  EXPECT_EQ(second, 3);

  TFrameVyber one;
  one.NastavText("123");
  EXPECT_EQ(one.EditVyber->text().toStdString(), "123");
}

TEST_F(ListFramesTest, HeaderStripPlacesButtonsForNonEmptyCaptionsAndStopsAtABadWidth) {
  TFHStrNastav settings({"100", "50", "80"}, {"Jméno", "", "Útvar"});
  TFrameHStr1 strip(nullptr, &settings);
  EXPECT_EQ(settings.Frame, &strip);
  ASSERT_EQ(strip.Labels.size(), 2u);
  EXPECT_EQ(strip.Labels[0]->x(), 15);
  EXPECT_EQ(strip.Labels[1]->x(), 165);
  EXPECT_EQ(strip.Labels[1]->width(), 80);
  strip.HighlightLabel(1);
  EXPECT_EQ(strip.Labels[1]->palette().color(QPalette::ButtonText), QColor(Qt::blue));
  EXPECT_EQ(strip.Labels[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
  strip.SetLabelBounds(0, 70, 10);
  EXPECT_EQ(strip.Labels[0]->x(), 10 + strip.PRadek->x());
  EXPECT_EQ(strip.Labels[0]->width(), 70);
  strip.SetLabelBounds(5, 70, 10);  // beyond the buttons: nothing

  TFHStrNastav bad({"60", "x", "40"}, {"A", "B", "C"});
  TFrameHStr1 partial(nullptr, &bad);
  EXPECT_EQ(partial.Labels.size(), 1u);
}

// The frames as the grid form builds them through the factory.
TEST_F(ListFramesTest, GridFormBuildsThePrintFrameOfItsTopKindWithItsButtons) {
  RegisterListFrames();
  struct Unregister {
    ~Unregister() { UnregisterListFrames(); }
  } unregister;
  struct Case {
    int top_kind;
    const char* selected_caption;
    bool all_enabled;
    bool checked_visible;
    bool boxes_visible;
  };
  for (const Case& c : {Case{2, " Vybrané", true, true, false}, Case{3, "Zpracovat Vybraného", false, false, false},
                        Case{8, " Vybrané", true, true, true}}) {
    SCOPED_TRACE(c.top_kind);
    pel::tableview::THrprik form;
    form.FFormKind = 2;
    form.FFrameChoice.top_kind = c.top_kind;
    form.FFrameChoice.no_right_frame = true;
    form.Stringgrid->SetColObjectCount(2);
    form.Stringgrid->SetRowObjectCount(3);
    form.FormCreate();
    auto* tisk = qobject_cast<TFrameTisk*>(form.FTopFrame);
    ASSERT_NE(tisk, nullptr);
    EXPECT_EQ(tisk->objectName().toStdString(), "TFrameTisk");
    EXPECT_EQ(tisk->BTiskVybr->text().toStdString(), c.selected_caption);
    EXPECT_EQ(tisk->BTiskVse->isEnabled(), c.all_enabled);
    EXPECT_EQ(!tisk->btZatrhle->isHidden(), c.checked_visible);
    EXPECT_EQ(!tisk->ChBTiskRok->isHidden(), c.boxes_visible);
    if (c.boxes_visible) {
      EXPECT_EQ(tisk->ChBTiskRok->text().toStdString(), "V období uveden příští rok");
    }
    if (c.top_kind == 2) {
      form.show();
      tisk->BTiskVse->click();
      EXPECT_TRUE(form.IsRowMarked(1));
      EXPECT_TRUE(form.IsRowMarked(2));
    }
  }
}

}  // namespace

// The follow-up table's selection frame: "Převzít" hands the current row to
// the table that opened it and closes the table.
TEST_F(ListFramesTest, TheSelectionFramesTakeOverButtonHandsTheRowBack) {
  RegisterListFrames();
  pel::tableview::THrprik opener, related;
  related.FFormKind = 3;
  related.FOpenerForm = &opener;
  opener.FChoiceList.emplace();
  auto& g = *related.Stringgrid;
  g.SetColObjectCount(2);
  g.SetColumnName(1, "STR");
  g.SetRowObjectCount(3);
  g.SetCells(1, 1, "P1");
  g.SetCells(1, 2, "B2");
  related.FormCreate();
  related.show();
  g.SetRow(2);
  auto* take = related.findChild<QPushButton*>("BPrevzit");
  ASSERT_NE(take, nullptr);
  QTest::mouseClick(take, Qt::LeftButton);
  ASSERT_EQ(opener.FChoiceList->size(), 2U);
  EXPECT_EQ((*opener.FChoiceList)[1].text, "B2");
  EXPECT_EQ((*opener.FChoiceList)[1].ident, "STR");
  EXPECT_FALSE(related.isVisible());
}

// While changes are unsaved the printing selection frames close their print
// buttons and the last two items of "Tisk".
TEST_F(ListFramesTest, PrintingSelectionFramesCloseWhileChangesAreUnsaved) {
  RegisterListFrames();
  for (int variant : {4, 6, 3}) {
    pel::tableview::THrprik form;
    pel::tableview::TFrameRequest request;
    request.form = &form;
    const auto* build = pel::tableview::TGridFrameFactory::Instance().Find("TFrameVyber" + std::to_string(variant));
    ASSERT_NE(build, nullptr);
    QWidget* frame = (*build)(request);
    form.MTiskMenu->addAction("a");
    QAction* last = form.MTiskMenu->addAction("b");
    auto* print = frame->findChild<QPushButton*>("BtTiskF");
    form.NastavPriznakEdit(true);
    const bool closes = variant != 3;
    EXPECT_EQ(last->isEnabled(), !closes) << variant;
    if (print) {
      EXPECT_EQ(print->isEnabled(), !closes) << variant;
    }
    form.NastavPriznakEdit(false);
    EXPECT_TRUE(last->isEnabled());
    if (print) {
      EXPECT_TRUE(print->isEnabled());
    }
  }
  UnregisterListFrames();
}
