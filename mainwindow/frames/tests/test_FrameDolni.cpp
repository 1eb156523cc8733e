/*
 * Drives the lower status frames directly: a frame is built on the stack, its setters, edits and
 * check boxes are used, and the texts and states of its child widgets are read back. The fixture
 * swaps the platform's dialog host for a recording one, so a message to the user becomes a string
 * to compare. The totals frames take their layout from a settings object passed by pointer and
 * their sums through a function from column number to value. Two tests go through a whole grid
 * form, where the frames are registered and the bottom kind chosen before FormCreate builds the
 * frame.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QtTest/QTest>
#include <memory>

#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::mainwindow;

namespace {

// host_ is a member, so the recording host is installed before SetUp runs and stays until after
// the test body, when the frames that are locals of the test are already destroyed.
class FrameDolniTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  // The cast is unchecked. It holds because host_ has installed a RecordingDialogHost; a test that
  // installs another kind of host must not call this.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(FrameDolniTest, StatusBarShowsPositionMessageAndNoteAndTheSwitchPassesItsState) {
  TFrameDolniS f;
  f.AktPozRadek(4, 17);
  f.SetStatusMessage("Přepis");
  f.SetStatusNote("Chyba v řádku");
  EXPECT_EQ(f.PanelPosition->text().toStdString(), "  4/17");
  EXPECT_EQ(f.PanelMessage->text().toStdString(), "Přepis");
  EXPECT_EQ(f.PanelNote->text().toStdString(), "Chyba v řádku");
  EXPECT_EQ(f.PanelNote->palette().color(QPalette::WindowText), QColor(Qt::red));
  // isHidden reads the widget's own hidden flag. isVisible would be false for every child here,
  // because the frame itself is not shown.
  EXPECT_TRUE(f.ChbZobrZaskrtnute->isHidden());
  f.ShowCheckedOnlySwitch(true);
  EXPECT_TRUE(f.PanelPosition->alignment() & Qt::AlignHCenter);
  // OnCheckedOnly is still empty, so this click ends in the recorded message instead of a call.
  f.ChbZobrZaskrtnute->click();
  EXPECT_EQ(dialogs().texts(), "Zatím nezadáno !!!");
  std::vector<int> modes;
  f.OnCheckedOnly = [&](QObject*, int mode) { modes.push_back(mode); };
  f.ChbZobrZaskrtnute->click();
  f.ChbZobrZaskrtnute->click();
  // The click without a handler has already ticked the box. The two recorded clicks therefore
  // untick it first, which passes 2, and tick it again, which passes 3.
  EXPECT_EQ(modes, (std::vector<int>{2, 3}));
  EXPECT_TRUE(f.ChbZobrZaskrtnute->isEnabled());
}

TEST_F(FrameDolniTest, ShortSettingsHideTheLastTwoTotalsAndTheFormIsToldOnceUntilReset) {
  // The four texts are the two captions and the two starting values; the last two arguments are
  // the grid columns the totals come from, with -1 for no column.
  TFDolniNastav2 settings("Celkem mzdové p.:", "Celkem srážky:", "0", "0", true, true, true, true, true, true, true,
                          true, -1, -1);
  TFrameDolni2S f(nullptr, &settings);
  EXPECT_EQ(f.Labels[0]->text().toStdString(), "Celkem mzdové p.:");
  EXPECT_FALSE(f.Labels[2]->isEnabled());
  EXPECT_TRUE(f.Labels[2]->isHidden());
  EXPECT_TRUE(f.Edits[3]->isHidden());
  EXPECT_FALSE(f.Edits[1]->isHidden());
  // The count traced: "5" goes into a read-only edit and gives 0, "6" gives 1, "7" stays at 1
  // because the form has already been told, NulujEdit arms the notice again, and "8" gives 2.
  int told = 0;
  f.OnChange = [&] { ++told; };
  // Read-only edits tell nobody.
  f.Edits[0]->setText("5");
  EXPECT_EQ(told, 0);
  f.EnableAll(true);
  f.Edits[0]->setText("6");
  f.Edits[1]->setText("7");
  EXPECT_EQ(told, 1);
  f.NulujEdit();
  f.Edits[1]->setText("8");
  EXPECT_EQ(told, 2);
  // Columns of -1: the totals keep their values.
  f.FillTotals([](int) { return 99.0; });
  EXPECT_EQ(f.Edits[1]->text().toStdString(), "8");
}

TEST_F(FrameDolniTest, TotalsAreTheColumnSumsOrTheCustomTotal) {
  // The column numbers are crossed against the edits: the first one, 2, feeds Edits[1] and the
  // second, 3, feeds Edits[0]. With column * 10 as the sum this gives "20" and "30".
  TFDolniNastav2 settings("A", "B", "0", "0", true, true, true, true, true, true, true, true, 2, 3);
  TFrameDolni2S plain(nullptr, &settings);
  plain.FillTotals([](int column) { return column * 10.0; });
  EXPECT_EQ(plain.Edits[1]->text().toStdString(), "20");
  EXPECT_EQ(plain.Edits[0]->text().toStdString(), "30");
  // The same settings object serves all three frames, so what is set here also holds for the last
  // one. The custom function gets the column number: column 3 gives "3" in Edits[0], where the
  // grid's sum would be "30".
  settings.CustomTotal = [](int column) { return column + 0.0; };
  TFrameDolni2S custom(nullptr, &settings);
  int told = 0;
  custom.OnChange = [&] { ++told; };
  custom.EnableAll(true);
  custom.FillTotals([](int column) { return column * 10.0; });
  EXPECT_EQ(custom.Edits[0]->text().toStdString(), "3");
  EXPECT_EQ(told, 0);  // the frame's own totals are no change of the user's
  // A screen's own column total replaces the grid's sum of every total
  // column; edit 1's custom total still comes first.
  settings.ColumnTotal = [](int column) { return column * 100.0 + 1; };
  TFrameDolni2S screens(nullptr, &settings);
  screens.FillTotals([](int column) { return column * 10.0; });
  // Column 2 gives 2 * 100 + 1 = 201, although CustomTotal is still set: it decides Edits[0] and
  // leaves Edits[1] to the column total.
  EXPECT_EQ(screens.Edits[1]->text().toStdString(), "201");
  EXPECT_EQ(screens.Edits[0]->text().toStdString(), "3");
}

// The message of the cell the user moves to shows in the lower status
// frame's red panel; the bare frame of kind 2 is bound to nothing.
TEST_F(FrameDolniTest, TheCurrentCellsMessageShowsInTheStatusFramesNotePanel) {
  RegisterLowerFrames();
  RegisterCalendarFrame();
  // The registrations outlive a single form, so a local destructor takes them back. A failing
  // ASSERT returns from the test early, and the destructor runs then too.
  struct Unregister {
    ~Unregister() {
      UnregisterLowerFrames();
      UnregisterCalendarFrame();
    }
  } unregister;
  // Kinds 0 and 2 build the same class and differ in the binding alone, so the frame name cannot
  // tell them apart; the expected note does.
  const struct {
    int bottom_kind;
    const char* frame;
    const char* note;
  } cases[] = {
      {0, "TFrameDolniS", "Chybí kód"},   {1, "TFrameDolni2S", "Chybí kód"}, {2, "TFrameDolniS", ""},
      {5, "TFrameDolni3S", "Chybí kód"}, {6, "TFrameDolni4S", "Chybí kód"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bottom_kind);
    pel::tableview::THrprik form;
    // The choice has to be made before FormCreate, which builds the bottom frame from it.
    form.FFrameChoice.bottom_kind = c.bottom_kind;
    form.FFrameChoice.no_right_frame = true;
    auto& g = *form.Stringgrid;
    g.SetColObjectCount(3);
    g.SetRowObjectCount(4);
    form.FormCreate();
    ASSERT_NE(form.FBottomFrame, nullptr);
    EXPECT_EQ(form.FBottomFrame->objectName().toStdString(), c.frame);
    // The label is looked up by object name because the frame's class changes from case to case.
    auto* note = form.FBottomFrame->findChild<QLabel*>(QStringLiteral("PanelNote"));
    ASSERT_NE(note, nullptr);
    // The arguments are column, then row. The cursor is put on row 2 of the same column below, so
    // that one Down key is a real move into this cell.
    g.SetCellMessage(2, 3, "Chybí kód");
    form.MAutPustEed->setChecked(false);
    form.show();
    QApplication::setActiveWindow(&form);
    g.SetRow(2);
    g.SetCol(2);
    g.setFocus();
    QApplication::processEvents();
    QTest::keyClick(&g, Qt::Key_Down);
    // Without this check the case that expects an empty note would also pass if the key had not
    // moved the cursor at all.
    ASSERT_EQ(g.Row(), 3);
    EXPECT_EQ(note->text().toStdString(), c.note);
    // Moving on to a cell without a message clears it.
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(note->text().toStdString(), "");
  }
}

TEST_F(FrameDolniTest, GridFormBuildsTheTotalsFrameWithItsColumnSums) {
  RegisterLowerFrames();
  struct Unregister {
    ~Unregister() { UnregisterLowerFrames(); }
  } unregister;
  // Declared before the form, which is given its address, so the parameters are destroyed after
  // the form.
  pel::core::TParamFramu params;
  params.AddSettings(nullptr, nullptr, nullptr, nullptr,
                     std::make_unique<TFDolniNastav2>("Celkem:", "Srážky:", "0", "0", true, true, true, true, true,
                                                      true, true, true, 2, 1),
                     nullptr, nullptr);
  pel::tableview::THrprik form;
  form.FFrameParams = &params;
  form.FFrameChoice.bottom_kind = 1;
  form.FFrameChoice.no_right_frame = true;
  auto& g = *form.Stringgrid;
  // Row 0 and column 0 hold headings, so a count of 3 leaves two data rows. The cells are filled
  // before FormCreate because the totals are read straight after it, with no call to refresh them.
  g.SetColObjectCount(3);
  g.SetRowObjectCount(3);
  g.SetCells(1, 1, "10");
  g.SetCells(1, 2, "5");
  g.SetCells(2, 1, "1,5");
  g.SetCells(2, 2, "2");
  form.FormCreate();
  auto* frame = qobject_cast<TFrameDolni2S*>(form.FBottomFrame);
  ASSERT_NE(frame, nullptr);
  // The columns were given as 2, 1, so Edits[0] sums column 1, 10 + 5 = 15, and Edits[1] sums
  // column 2, 1,5 + 2 = 3,5. The decimal comma is both read and written.
  EXPECT_EQ(frame->Edits[0]->text().toStdString(), "15");
  EXPECT_EQ(frame->Edits[1]->text().toStdString(), "3,5");
  // The totals follow the grid's edit switch.
  EXPECT_TRUE(frame->Edits[0]->isReadOnly());
  form.Editace->trigger();
  // Edit mode may be refused with a message; the recorded texts are printed so that a failure
  // shows the reason.
  ASSERT_TRUE(form.Edit.EditMode()) << dialogs().texts();
  for (QLineEdit* e : frame->Edits) EXPECT_FALSE(e->isReadOnly());
  form.Editace->trigger();
  ASSERT_FALSE(form.Edit.EditMode());
  for (QLineEdit* e : frame->Edits) EXPECT_TRUE(e->isReadOnly());
}

}  // namespace

#include <QPushButton>
#include <QTextEdit>

namespace {

// This frame takes the first settings text as its note. Two line breaks make three lines and need
// no bar, a third break makes the fourth line and turns it on; the resize must leave that choice
// as it was.
TEST_F(FrameDolniTest, NoteBoxGetsItsScrollBarAboveThreeLines) {
  const struct {
    const char* note;
    bool scroll;
  } cases[] = {{"jedna\ndvě\ntři", false}, {"jedna\ndvě\ntři\nčtyři", true}};
  for (const auto& c : cases) {
    TFDolniNastav2 settings(c.note, "", "", "", true, false, false, false, true, false, false, false, -1, -1);
    TFrameDolni4S f(nullptr, &settings);
    EXPECT_EQ(f.MPozn->toPlainText().toStdString(), c.note);
    EXPECT_EQ(f.MPozn->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scroll) << c.note;
    f.resize(400, 200);
    EXPECT_EQ(f.MPozn->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scroll) << c.note;
  }
}

TEST_F(FrameDolniTest, AgreementFilterCallsItsHandlerOnlyWhileEnabled) {
  TFrameDolni10S f;
  int calls = 0;
  f.ChBFiltrujDPP->click();  // no handler: nothing
  f.SetFilterHandler([&](QObject*) { ++calls; });
  f.ChBFiltrujDPP->click();
  // QAbstractButton::click does nothing on a disabled button. Of the three clicks only the middle
  // one has both a handler and an enabled box, hence one call.
  f.ChBFiltrujDPP->setEnabled(false);
  f.ChBFiltrujDPP->click();
  EXPECT_EQ(calls, 1);
  f.AktPozRadek(1, 2);
  EXPECT_EQ(f.PanelPosition->text().toStdString(), "  1/2");
}

}  // namespace

#include <QTableWidget>

namespace {

TEST_F(FrameDolniTest, HeaderGridTakesTheTemplateOnlyWithMoreThanOneColumnAndRow) {
  // The arguments are column widths, header texts and the number of rows. With a single column the
  // table still gets its column count, but the header texts are not taken over.
  TFDolniNastGrid one_column({80}, {"A"}, 3);
  TFrameDolni5S narrow(nullptr, &one_column);
  EXPECT_FALSE(narrow.HeaderFilled());
  EXPECT_EQ(narrow.grTab->columnCount(), 1);
  TFDolniNastGrid one_row({80, 40}, {"A", "B"}, 1);
  EXPECT_FALSE(TFrameDolni5S(nullptr, &one_row).HeaderFilled());

  TFDolniNastGrid good({100, 50, 80}, {"Druh", "Hodiny", "Kč"}, 2);
  TFrameDolni5S f(nullptr, &good);
  EXPECT_TRUE(f.HeaderFilled());
  ASSERT_EQ(f.grTab->columnCount(), 3);
  EXPECT_EQ(f.grTab->columnWidth(1), 50);
  EXPECT_EQ(f.grTab->item(0, 2)->text().toStdString(), "Kč");
  // One pixel of border, then each column's width plus one pixel for its line: 1 + 101 + 51 + 81 =
  // 234.
  EXPECT_EQ(f.grTab->width(), 1 + 101 + 51 + 81);
  EXPECT_FALSE(f.grTab->isEnabled());
  // The sum goes into row 1, below the header texts in row 0; the argument is the column, counted
  // from 0.
  f.SetSumCell(1, "12,5");
  EXPECT_EQ(f.grTab->item(1, 1)->text().toStdString(), "12,5");
  EXPECT_TRUE(f.MEdit1->isHidden());

  // Settings without a grid hide it; no settings change nothing.
  TFDolniNastGrid no_grid({}, {}, 0);
  EXPECT_TRUE(TFrameDolni5S(nullptr, &no_grid).grTab->isHidden());
  EXPECT_FALSE(TFrameDolni5S(nullptr, nullptr).grTab->isHidden());
}

}  // namespace
