// The designer window driven as its user drives it, offscreen: tools and
// clicks on the paper, selection by click and rubber band, dragging, keys,
// the clipboard, deleting with its question, undo and redo, saving and
// closing, and the engine's edit operation through the designer host.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/designer/DesignerWindowHost.h"
#include "reportdesigner/design/forms/sestepr.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/paper/tests/section_elements.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/forms/ReportSettingsDialog.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/Papir.h"
#include "reportdesigner/paper/Pravitko.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportdesigner/wizard/forms/sest_new.h"
#include "reportengine/canvas/DesignerCursors.h"
#include "reportengine/definition/DesignerHost.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"
#include "reportengine/run/TSestava.h"
#include "ui/tests/qt_test_app.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::reportdesigner::designer {
namespace {

namespace engine = pel::reportengine;

// Section 0 is 60 high and holds one text, section 2 is 100 high and holds two elements, at 40,16
// and 200,16. Many expectations below are worked out from these places, for instance the distance
// of 160 between the two body elements, so a changed number here moves them too. Doubled quotes
// inside a quoted text stand for one quote: the description reads Mzdový "list".
const std::vector<std::string> kTemplate = {
    "I,0,\"Mzdový \"\"list\"\"\"",
    "I,1,6,50,10",
    "I,3,0,1,60,0",
    "I,3,2,1,100,0",
    "I,5,0",
    "I,6,0,8,8,0,1,1,1",
    "T,1,0,40,16,80,24,Arial,10,0,0,0,0,238,\"Jméno\",0,0,0,\"\",0,\"\"",
    "T,2,Mzda,200,16,80,24,Arial,10,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\"",
    "Z,1,0,0,8,120,24,Arial,12,0,1,0,0,238,\"Titulek\",0,0,0,\"\",0,\"\"",
};

// The window is not made in SetUp but by Open(), so that a test can first add lines to
// def.Predloha or empty it. Definition, settings and dialog host belong to the fixture and outlive
// the window, which borrows the first two by pointer.
class DesignerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    engine::ResetPageSettings();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer has to be taken before the move, because h is empty afterwards and
    // ScopedDialogHost owns the object.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // A field's number is its place in this list, counted from 0: Jmeno is 0 and Mzda is 1. Tests
    // that check an element's number or a "T,2,1," line depend on this order.
    def.SetFieldNames({"Jmeno", "Mzda"});
    def.Parametry = {"Období"};
    def.Popis = "Mzdový list";
    def.Predloha = kTemplate;
  }
  // The window goes first, while the definition, the settings and the dialog host it uses still
  // exist. The hooks cleared after it are static, and tests fill them with lambdas that capture
  // their own locals by reference, so a hook left set would reach into a finished test.
  void TearDown() override {
    w.reset();
    forms::SetModalRunner({});
    TFormSestE::SetHelpOpener({});
    TFormSestE::SetTemplateFileChooser({});
    engine::ResetPageSettings();
  }
  void Open() {
    w = std::make_unique<TFormSestE>(nullptr, &ds);
    ASSERT_TRUE(w->LoadReportType(&def, false));
    // Storing writes no file here. The callback copies the text it is handed into stored and
    // answers with store_result, so a test selects success or failure by setting that member
    // before it saves. The copy is made for a failing result as well.
    w->store_template = [this](engine::TSestavaTyp& d) {
      stored = d.Predloha;
      return store_result;
    };
    // Loading read the settings file (none here: the defaults).
    ds.MazaniJedne = true;
    // Visibility and focus settle only once the window is shown and its events are processed. The
    // paper gets the focus last, so that keys sent by Key() arrive there.
    w->show();
    QApplication::processEvents();
    w->FocusPaper();
  }
  paper::TOddil* Body() { return w->PaperSection(2); }
  // Control() gives the widget on the paper and El() the element in the model for the same section
  // and index. Tests compare the two sides to see that the paper follows the model.
  paper::TSesPrvek* Control(int section, int i) { return paper::testing::ElementAt(w->PaperSection(section), i); }
  // Looks the element up by its index on every call. After an undo or a deletion a test should ask
  // again rather than keep an earlier pointer.
  engine::TSiReportElement* El(int section, int i) {
    return w->Model()->sections[static_cast<std::size_t>(section)].elements[static_cast<std::size_t>(i)].get();
  }
  // Name of the history step the design stands on, which is also the one the undo hint offers to
  // cancel: "posun prvku" here appears there as "Zrušit posun prvku".
  std::string StepName() { return w->Model()->History().Name(w->Model()->History().Current()); }
  // Keys go to the widget that has the focus, as a user's would, so a test decides with
  // FocusPaper() or setFocus() who gets them. With no focused widget the paper receives them.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w->Papir();
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  }
  // Texts of the questions put to the user, in the order asked. Plain messages such as a failed
  // save are left out, so an empty result means that nothing was asked.
  std::vector<std::string> Questions() {
    std::vector<std::string> q;
    for (const auto& e : host->entries())
      if (e.question) q.push_back(e.message.text);
    return q;
  }

  // Not owned: it points into the object held by scoped and is valid as long as that is.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  engine::TSestava def;
  design::DesignerSettings ds;
  // Declared after def and ds, so it is destroyed before them even without the reset in TearDown.
  std::unique_ptr<TFormSestE> w;
  std::vector<std::string> stored;
  engine::TSestError store_result = engine::TSestError::seOK;
};

TEST_F(DesignerWindow, OpensWithCaptionAndToolsByWhatTheDefinitionHas) {
  Open();
  // The brackets at the end hold the definition's file name, empty here because the definition
  // came from no file. After a save under a chosen name the path stands there.
  EXPECT_EQ(w->windowTitle().toStdString(), "Oprava předlohy tiskové sestavy - Mzdový \"list\" ()");
  EXPECT_TRUE(w->ActionDb->isEnabled());
  EXPECT_TRUE(w->ActionPar->isEnabled());
  EXPECT_FALSE(w->ActionRadSk->isEnabled());  // no groups
  EXPECT_FALSE(w->ActionSkCis->isEnabled());
  EXPECT_FALSE(w->ActionFn->isEnabled());     // no functions
  // Tab 4 is the palette page for details. It is hidden while the definition has none and shown
  // once a detail is attached to it as its master.
  EXPECT_FALSE(w->PageControl->isTabVisible(4));
  EXPECT_FALSE(w->ActionDel->isEnabled());
  EXPECT_FALSE(w->ActionUndo->isEnabled());
  EXPECT_EQ(w->Papir()->ElementCount(), 3);

  // The opposite case: no field names and no parameters, but one group, so the group tools are on
  // and the field tools off. The group has no name of its own and is listed as "Skupina 1".
  engine::TSestava bare;
  bare.Predloha = {"I,0,\"x\"", "I,3,2,1,50,0", "I,4,0,\"#1\",1,20,1,20,0"};
  TFormSestE other(nullptr, &ds);
  ASSERT_TRUE(other.LoadReportType(&bare, false));
  EXPECT_FALSE(other.ActionDb->isEnabled());
  EXPECT_FALSE(other.ActionLb->isEnabled());
  EXPECT_FALSE(other.ActionPar->isEnabled());
  EXPECT_TRUE(other.ActionRadSk->isEnabled());
  EXPECT_EQ(other.CBSkupiny->count(), 1);
  EXPECT_EQ(other.CBSkupiny->itemText(0), "Skupina 1");
}

// While a tool is chosen the paper shows the tool's own cursor; the pointer
// shows the arrow.
TEST_F(DesignerWindow, EachToolShowsItsCursorOverThePaper) {
  Open();
  // Cursors are compared by their pixels, since two separately made bitmap cursors can look the
  // same without being the same object.
  const auto image = [](const QCursor& c) { return c.pixmap().toImage(); };
  // The table holds pointers to members, so the cases name the actions without needing a window.
  // The number is the one DesignerCursor() takes for the expected picture.
  struct Case {
    QAction* TFormSestE::*action;
    int cursor;
  } cases[] = {{&TFormSestE::ActionDb, 2},      {&TFormSestE::ActionLb, 3},      {&TFormSestE::ActionDate, 6},
               {&TFormSestE::ActionStrCelk, 10}, {&TFormSestE::ActionGrText, 13}, {&TFormSestE::ActionGrRect, 15},
               {&TFormSestE::ActionElip, 17},    {&TFormSestE::ActionBarc, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    // Checked before triggering, so that a tool switched off by the definition's content is
    // reported as such and not as a wrong cursor.
    ASSERT_TRUE((w.get()->*(c.action))->isEnabled());
    (w.get()->*(c.action))->trigger();
    ASSERT_EQ(w->Papir()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(image(w->Papir()->cursor()), image(engine::DesignerCursor(c.cursor)));
  }
  w->ActionNoSelect->trigger();
  EXPECT_EQ(w->Papir()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DesignerWindow, ClickWithAToolInsertsOnTheRasterAndReturnsToThePointer) {
  Open();
  // The raster step is 8, and a click exactly between two lines goes to the even one. 20/8 = 2.5
  // gives 2, so left is 16; 44/8 = 5.5 gives 6, so top is 48; 28/8 = 3.5 gives 4, so left is 32.
  // The first case is plain rounding: 5 goes to 8 and 3 to 0.
  struct Case {
    QPoint click;
    int left, top;
  } cases[] = {{{5, 3}, 8, 0}, {{20, 44}, 16, 48}, {{28, 12}, 32, 16}};
  for (const Case& c : cases) {
    w->ActionGrRect->trigger();
    EXPECT_TRUE(w->ActionGrRect->isChecked());
    // Counted anew in each round, because the rectangles of the earlier rounds stay in the body.
    const int before = Body()->ElementCount();
    QTest::mouseClick(Body(), Qt::LeftButton, Qt::NoModifier, c.click);
    ASSERT_EQ(Body()->ElementCount(), before + 1);
    engine::TSiReportElement* e = w->Editor()->Current();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, engine::ekFrame);
    EXPECT_EQ(e->left, c.left);
    EXPECT_EQ(e->top, c.top);
    EXPECT_EQ(w->Editor()->tool, 0);  // the pointer again
    EXPECT_FALSE(w->ActionGrRect->isChecked());
  }
  EXPECT_EQ(w->ActionUndo->toolTip(), "Zrušit vložení prvku");
  // With Ctrl the tool stays and the chooser moves on.
  w->ActionDb->trigger();
  // The chooser becomes visible through the layout, so pending events are processed before looking
  // at it.
  QApplication::processEvents();
  EXPECT_TRUE(w->CBPolozky->isVisible());
  EXPECT_EQ(w->CBPolozky->itemText(0), "Položka Jmeno");
  // The first click inserts field 0 and moves the chooser from index 0 to 1. The following click
  // without Ctrl therefore inserts field 1 and gives the tool back to the pointer.
  QTest::mouseClick(Body(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 40));
  EXPECT_EQ(w->Editor()->tool, 2000);
  EXPECT_EQ(w->CBPolozky->currentIndex(), 1);
  QTest::mouseClick(Body(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 40));
  EXPECT_EQ(w->Editor()->Current()->number, 1);  // the second field
  QApplication::processEvents();
  EXPECT_FALSE(w->CBPolozky->isVisible());  // the pointer needs no chooser
}

TEST_F(DesignerWindow, ClicksAndTheRubberBandSelect) {
  Open();
  // Positions are relative to the widget clicked, so 5,5 lies inside the element wherever it
  // stands on the paper.
  QTest::mouseClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(w->Editor()->Current(), El(2, 0));
  EXPECT_TRUE(Control(2, 0)->Selected());
  EXPECT_TRUE(w->ActionDel->isEnabled());
  EXPECT_EQ(w->EditLevy->text(), "40");
  // Ctrl adds to the selection instead of replacing it. With two elements selected both controls
  // change to the multiple selection look, the first one included.
  QTest::mouseClick(Control(2, 1), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_EQ(w->Editor()->SelectedCount(), 2);
  EXPECT_TRUE(Control(2, 0)->MultiSelected());
  EXPECT_TRUE(Control(2, 1)->MultiSelected());
  // A click on the empty paper clears; a band over both selects both.
  QTest::mouseClick(Body(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 80));
  EXPECT_EQ(w->Editor()->SelectedCount(), 0);
  EXPECT_FALSE(w->ActionDel->isEnabled());
  // Touching is enough for the band: it ends at x = 250, while the second element reaches from 200
  // to 280. The press starts at 30,2, outside both elements, since a press on an element would
  // select or drag it.
  QTest::mousePress(Body(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 2));
  QTest::mouseMove(Body(), QPoint(250, 60));
  QTest::mouseRelease(Body(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 60));
  EXPECT_EQ(w->Editor()->SelectedCount(), 2);
  EXPECT_TRUE(w->Editor()->IsMarked(El(2, 0)));
  EXPECT_TRUE(w->Editor()->IsMarked(El(2, 1)));
}

TEST_F(DesignerWindow, KeysMoveAndSizeTheSelection) {
  Open();
  QTest::mouseClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  w->FocusPaper();
  // Kept through the whole test: moving and sizing change this element in place.
  engine::TSiReportElement* e = El(2, 0);
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(e->left, 41);
  // Shift together with Ctrl moves by a whole raster step but does not snap to the raster: 41 + 8
  // = 49, not 48.
  Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(e->left, 49);  // one raster step of 8
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(e->top, 17);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(e->width, 81);
  // From 81 the width reaches 3 after 78 presses, and the remaining 22 change nothing.
  for (int i = 0; i < 100; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(e->width, 3);  // never below 3
  EXPECT_EQ(w->EditLevy->text(), "49");
  EXPECT_EQ(w->EditSirka->text(), "3");
  EXPECT_EQ(Control(2, 0)->width(), 3);
  // Sizing by keys is recorded under the same name as moving.
  EXPECT_EQ(StepName(), "posun prvku");
}

TEST_F(DesignerWindow, DraggingRecordsAMoveAndTheSectionBarKeepsItsLeastHeight) {
  Open();
  paper::TSesPrvek* c = Control(2, 0);
  // Press, move and release together have to make exactly one history step, so the count is taken
  // before the press.
  const int before = w->Model()->History().Count();
  QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
  // 16 to the right is two raster steps, so 40 becomes 56 with no rounding involved.
  QTest::mouseMove(c, QPoint(46, 10));
  QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, QPoint(46, 10));
  EXPECT_EQ(El(2, 0)->left, 56);
  EXPECT_EQ(w->Model()->History().Count(), before + 1);
  EXPECT_EQ(StepName(), "posun prvku");
  // The bottom bar dragged far up stops at 14 (off the raster).
  w->Model()->settings.align_raster = false;
  w->LayoutSections();
  paper::TOddil* body = Body();
  // The bar by which a section is resized lies at its lower edge, within the control's own height.
  // Half the bar's height up from the bottom hits its middle.
  const int bar = body->height() - paper::kSectionBarHeight / 2;
  QTest::mousePress(body, Qt::LeftButton, Qt::NoModifier, QPoint(600, bar));
  // 300 up is far more than the body's height of 100, so the result comes from the lower limit and
  // not from the mouse position. With the raster on, 14 could not be told from a rounded value, as
  // it is no multiple of 8.
  QTest::mouseMove(body, QPoint(600, bar - 300));
  QTest::mouseRelease(body, Qt::LeftButton, Qt::NoModifier, QPoint(600, bar - 300));
  EXPECT_EQ(w->Model()->sections[2].height, 14);
  EXPECT_EQ(StepName(), "změna výšky oddílu");
}

TEST_F(DesignerWindow, DeleteAsksAndNoKeepsEverything) {
  Open();
  QTest::mouseClick(Control(2, 1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  w->FocusPaper();
  const int steps = w->Model()->History().Count();
  // Answers are queued before the action, because the question is asked and answered inside the
  // key press itself.
  host->queue_answer(platform::Answer::No);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Smazat vybraný prvek?"});
  // Yes is preselected for deleting the selection, whereas the question before a new template
  // preselects No.
  EXPECT_EQ(host->entries().back().default_answer, platform::Answer::Yes);
  EXPECT_EQ(w->Editor()->Current(), El(2, 1));
  EXPECT_EQ(w->Model()->History().Count(), steps);
  host->queue_answer(platform::Answer::Yes);
  // The second round goes through the action instead of the key; both lead to the same question
  // and the same deletion.
  w->ActionDel->trigger();
  EXPECT_EQ(w->Model()->sections[2].elements.size(), 1u);
  EXPECT_EQ(Body()->ElementCount(), 1);
  EXPECT_FALSE(w->ActionDel->isEnabled());
  EXPECT_EQ(StepName(), "zrušení prvku");
}

TEST_F(DesignerWindow, CopyAndPasteAtANewReference) {
  Open();
  QTest::mouseClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(Control(2, 1), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  w->FocusPaper();
  Key(Qt::Key_C, Qt::ControlModifier);
  // The elements travel as text on the system clipboard, marked by a first line of their own that
  // ends in CR LF.
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("PravelEditor\r\n"));
  // Pasting inserts nothing yet. It arms the paste as the active tool, reported to the paper as
  // -1, and the next click supplies the place.
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w->ActionPaste->isChecked());
  EXPECT_EQ(w->AnswerPaperQuery(paper::kQueryActiveTool, nullptr), -1);
  // A click in the report header: the current element (first copied, at
  // 40,16... the reference) goes to 64,8; the other keeps its distance.
  paper::TOddil* header = w->PaperSection(0);
  // The reference moves from 40,16 to 64,8, a shift of 24 across and -8 down. The same shift takes
  // the other element from 200,16 to 224,8.
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, QPoint(64, 8));
  ASSERT_EQ(w->Model()->sections[0].elements.size(), 3u);
  // Index 0 in the header is the title from the template; pasted elements are appended behind it
  // in the order they were copied.
  engine::TSiReportElement* a = El(0, 1);
  engine::TSiReportElement* b = El(0, 2);
  EXPECT_EQ(a->left, 64);
  EXPECT_EQ(a->top, 8);
  EXPECT_EQ(b->left, 224);
  EXPECT_EQ(b->top, 8);
  EXPECT_EQ(w->Editor()->SelectedCount(), 2);
  EXPECT_FALSE(w->ActionPaste->isChecked());
  EXPECT_EQ(StepName(), "vložení z úschovy");
  EXPECT_EQ(header->ElementCount(), 3);
  // Cut takes the pasted pair off again.
  w->FocusPaper();
  // Works because the paste left its two elements selected.
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(w->Model()->sections[0].elements.size(), 1u);
  EXPECT_EQ(StepName(), "vystřižení do úschovy");
}

TEST_F(DesignerWindow, UndoRedoKeepTenStepsWithTheirHints) {
  Open();
  QTest::mouseClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  w->FocusPaper();
  // The loaded state and twelve moves make 13 steps, with left running from 40 to 52. The history
  // holds ten, so the three oldest drop out and 43 to 52 remain.
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(w->Model()->History().Count(), 10);
  EXPECT_EQ(w->ActionUndo->toolTip(), "Zrušit posun prvku");
  EXPECT_EQ(w->ActionRedo->toolTip(), "Znovu změny");
  EXPECT_FALSE(w->ActionRedo->isEnabled());
  // Ctrl+Z in a coordinate edit belongs to the edit.
  w->EditLevy->setEnabled(true);
  // The key is sent to the edit itself. The step must stay at index 9, the last of the ten, since
  // an undo of the design here would take back a move while the user corrects a number.
  w->EditLevy->setFocus();
  QApplication::processEvents();
  QTest::keyClick(w->EditLevy, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->Model()->History().Current(), 9);
  w->FocusPaper();
  // Nine presses lead from 52 down to 43; the other three find no older step and do nothing.
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(El(2, 0)->left, 43);  // the oldest of the ten kept
  EXPECT_FALSE(w->ActionUndo->isEnabled());
  EXPECT_EQ(w->ActionUndo->toolTip(), "Zrušit změny");
  EXPECT_EQ(w->ActionRedo->toolTip(), "Znovu posun prvku");
  EXPECT_EQ(w->Papir()->ElementCount(), 3);  // the paper read again
  // Ctrl+Shift+Z goes forward again, and Alt+Backspace below is a second key for going back.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(El(2, 0)->left, 44);
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(El(2, 0)->left, 43);
}

TEST_F(DesignerWindow, ClosingAsksWhenModified) {
  // No closes and drops the changes, Cancel keeps the window open, Yes stores first and then
  // closes. After No and Cancel the design still counts as modified.
  struct Case {
    platform::Answer answer;
    bool stays_open, saved;
  } cases[] = {{platform::Answer::No, false, false},
               {platform::Answer::Cancel, true, false},
               {platform::Answer::Yes, false, true}};
  for (const Case& c : cases) {
    // What the previous round stored and asked is forgotten, so the checks below see their own
    // round alone.
    stored.clear();
    host->clear();
    Open();
    w->Editor()->SelectElement(El(2, 0));
    // The first argument is the way down and the second the way across, so this moves the element
    // 5 to the right.
    w->MoveSelection(0, 5);
    host->queue_answer(c.answer);
    w->ActionClose->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Questions(), std::vector<std::string>{"V předloze sestavy byly provedeny změny. Uložit?"});
    EXPECT_EQ(w->isVisible(), c.stays_open);
    EXPECT_EQ(w->Modified(), !c.saved);
    EXPECT_EQ(!stored.empty(), c.saved);
    // The dialog result is Rejected even after a successful save; whether something was stored is
    // not told by it.
    EXPECT_EQ(w->result(), QDialog::Rejected);
  }
}

TEST_F(DesignerWindow, SaveFailuresTellAndKeepTheDesignModified) {
  Open();
  w->Editor()->SelectElement(El(2, 0));
  w->MoveSelection(0, 5);
  // The step count of 2, the loaded state and the move, shows that a failed save keeps the
  // history, so the user can still undo.
  store_result = engine::TSestError::seUkladaniPredlohy;
  EXPECT_FALSE(w->SaveTemplate());
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.caption, "Chyba");
  EXPECT_EQ(host->entries().back().message.text, "Předlohu se nepodařilo uložit.");
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(w->Model()->History().Count(), 2);
  // A definition with no file to store into (its store-as answers 8).
  engine::TSestavaTyp plain;
  plain.Predloha = kTemplate;
  TFormSestE other(nullptr, &ds);
  ASSERT_TRUE(other.LoadReportType(&plain, false));
  // Cleared so that the last entry below must come from the failed save-as and not from the save
  // before it.
  host->clear();
  EXPECT_FALSE(other.SaveTemplateAs());
  EXPECT_EQ(host->entries().back().message.text, "Předlohu se nepodařilo uložit.");
  // Saved: the history keeps only the current step.
  store_result = engine::TSestError::seOK;
  // A successful save also empties the undo history: the user cannot go back behind a stored
  // state.
  EXPECT_TRUE(w->SaveTemplate());
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(w->Model()->History().Count(), 1);
  EXPECT_FALSE(w->ActionUndo->isEnabled());
}

TEST_F(DesignerWindow, WhatTheDesignerStoresTheEngineReadsAsTheSameDesign) {
  Open();
  w->ActionGrText->trigger();
  QTest::mouseClick(Body(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 40));
  ASSERT_TRUE(w->SaveTemplate());
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored[0], "I,0,\"Mzdový \"\"list\"\"\"");
  // The engine reads what was stored...
  engine::TSestava again;
  // The template refers to the field Mzda by name, so the definition that reads it back gets the
  // same field names.
  again.SetFieldNames(def.field_names);
  again.SetPredloha(stored);
  // The two body elements of the template and the inserted text, which is appended last. Its 400
  // is a multiple of 8, so the click position survived the raster unchanged.
  EXPECT_EQ(again.Section(engine::osBody).elements.size(), 3u);
  EXPECT_EQ(again.Section(engine::osBody).elements[2]->left, 400);
  // ...and a designer over it writes the same text again.
  TFormSestE second(nullptr, &ds);
  ASSERT_TRUE(second.LoadReportType(&again, false));
  design::TPredloha rewritten;
  // Written straight from the model without saving, and compared as a whole: reading and writing
  // must not add, drop or reorder a line.
  second.Model()->WriteTemplate(rewritten);
  EXPECT_EQ(rewritten, stored);
}

TEST_F(DesignerWindow, WhatItReadsItStoresUnchangedAndAgainTheSame) {
  // A group by a field's number, a background placed in a rectangle whose
  // size was never set, a group element and a function with quotes.
  def.Predloha = kTemplate;
  // The group's plain "3" counts fields from 0 and is stored as "#4", counted from 1. It is kept
  // although the definition has just two fields. The background's zero width and height must also
  // come back as zeros and not as some default size.
  for (const char* l : {"I,4,0,\"3\",1,30,1,25,0", "I,7,1,1,1,5,6,0,0,pozadi.bmp",
                        "F,0,Soucet,\"Součet \"\"hrubé\"\"\",0,\"0\",1,\"#2\",0,15,2,2",
                        "S0,1,0,8,4,120,20,Arial,10,0,0,0,0,238,\"Středisko\",0,0,0,\"\",0,\"\""})
    def.Predloha.push_back(l);
  Open();
  ASSERT_TRUE(w->SaveTemplate());
  const std::vector<std::string> first = stored;
  // Looks for a complete line, so a change in one value of it counts as missing.
  auto has = [&](const std::string& line) { return std::find(first.begin(), first.end(), line) != first.end(); };
  EXPECT_EQ(first[0], "I,0,\"Mzdový \"\"list\"\"\"");
  EXPECT_TRUE(has("I,4,0,\"#4\",1,30,1,25,0"));
  EXPECT_TRUE(has("I,7,1,1,1,5,6,0,0,pozadi.bmp"));
  EXPECT_TRUE(has("F,0,Soucet,\"Součet \"\"hrubé\"\"\",0,\"0\",1,\"#2\",0,15,2,2"));
  EXPECT_TRUE(has("S0,1,0,8,4,120,20,Arial,10,0,0,0,0,238,\"Středisko\",0,0,0,\"\",0,\"\""));
  // The stored text opened again and stored unchanged is the same, line for line.
  w.reset();
  // The first save may still change the spelling, as with "3" and "#4". From then on the text must
  // be stable, which the second round checks over all lines and their order.
  def.Predloha = first;
  Open();
  ASSERT_TRUE(w->SaveTemplate());
  EXPECT_EQ(stored, first);
}

TEST_F(DesignerWindow, DefinitionsOfAnyContentOpenWithoutACrash) {
  // A fixed seed, together with the plain remainder in place of a distribution, gives the same
  // texts on every run and platform, so a failing round can be repeated.
  std::mt19937 rng(11);
  // Mostly letters that begin template lines, with digits, commas and quotes, so that many lines
  // get past a first look and reach the reading of single values.
  const std::string alphabet = "IFZHTKPSUD0123456789,-\"x ";
  for (int round = 0; round < 40; ++round) {
    engine::TSestava junk;
    junk.Predloha.clear();
    for (int l = 0; l < 12; ++l) {
      std::string line;
      // Lengths run from 0 to 39, so empty lines occur as well.
      const int n = static_cast<int>(rng() % 40);
      for (int i = 0; i < n; ++i) line += alphabet[rng() % alphabet.size()];
      junk.Predloha.push_back(line);
    }
    // One well-formed line gives the body a height of 40, so there is a section to lay out
    // whatever the other lines contain.
    junk.Predloha.push_back("I,3,2,1,40,0");
    TFormSestE window(nullptr, &ds);
    ASSERT_TRUE(window.LoadReportType(&junk, false));
    // Showing the window and processing events takes the content through layout and painting too,
    // not just through reading.
    window.show();
    QApplication::processEvents();
  }
}

TEST_F(DesignerWindow, HelpAndEscapeWhereverTheFocusIs) {
  std::vector<std::string> opened;
  TFormSestE::SetHelpOpener([&](const std::string& f) { opened.push_back(f); });
  Open();
  // The edit is enabled explicitly, since a disabled widget cannot take the focus.
  w->EditLevy->setEnabled(true);
  w->EditLevy->setFocus();
  QApplication::processEvents();
  QTest::keyClick(w->EditLevy, Qt::Key_F1);
  EXPECT_EQ(opened, std::vector<std::string>{"sestavy.hlp"});
  // Escape closes the window even from inside an edit, and the empty question list confirms that
  // an unchanged design closes without asking.
  QTest::keyClick(w->EditLevy, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(w->isVisible());  // not modified: no question
  EXPECT_TRUE(Questions().empty());
}

TEST_F(DesignerWindow, OnlyTheLastUserFunctionCanBeDeleted) {
  def.Predloha.push_back("F,0,Soucet,\"Součet\",0,\"0\",0,\"#1\",0,15,2,2");
  def.Predloha.push_back("F,1,Pocet,\"Počet\",0,\"0\",0,\"1\",1,15,0,2");
  Open();
  EXPECT_TRUE(w->ActionFn->isEnabled());
  ASSERT_EQ(w->CBFunkce->count(), 2);
  // The chooser shows a function's name and its description joined by a dash.
  EXPECT_EQ(w->CBFunkce->itemText(0), "Soucet - Součet");
  // With the first of two functions chosen it can be edited but not deleted. Deletion becomes
  // possible on the last index, so functions are taken away from the end.
  w->CBFunkce->setCurrentIndex(0);
  EXPECT_FALSE(w->ActionFnDelete->isEnabled());
  EXPECT_TRUE(w->ActionFnEdit->isEnabled());
  w->CBFunkce->setCurrentIndex(1);
  EXPECT_TRUE(w->ActionFnDelete->isEnabled());
  host->queue_answer(platform::Answer::Yes);
  w->ActionFnDelete->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Smazat vybranou funkci?"});
  EXPECT_EQ(w->Model()->functions.size(), 1u);
  EXPECT_EQ(StepName(), "zrušení funkce");
}

// An empty definition opens the wizard first: the designer opens after a
// proposal or "&Ručně" (designed by hand on the empty page; the Cancel key
// is that button), not after "Storno".
TEST_F(DesignerWindow, AnEmptyTemplateRunsTheWizard) {
  struct Case {
    const char* what;
    std::function<void(wizard::TDlgNovaSestava&)> act;
    bool opens;
  };
  // Escape is sent to the source list, which has no use for it, and ends like the by-hand button.
  // The button that ends the wizard as storno is the one called HelpBtn.
  const Case cases[] = {
      {"proposal", [](wizard::TDlgNovaSestava& d) {
         QTest::mouseClick(d.IncAllBtn, Qt::LeftButton);
         QTest::mouseClick(d.OKBtn, Qt::LeftButton);
       }, true},
      {"by hand", [](wizard::TDlgNovaSestava& d) { QTest::mouseClick(d.RucneBtn, Qt::LeftButton); }, true},
      {"cancel key", [](wizard::TDlgNovaSestava& d) { QTest::keyClick(d.SrcList, Qt::Key_Escape); }, true},
      {"storno", [](wizard::TDlgNovaSestava& d) { QTest::mouseClick(d.HelpBtn, Qt::LeftButton); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied in every round, because an empty template is what makes loading start the wizard.
    def.Predloha.clear();
    int wizard_runs = 0;
    // The runner stands in for the modal loop: it gets the dialog, plays the user's part and
    // returns the result the caller would have got. The dialog must be shown first so that the
    // clicks meet laid out buttons.
    forms::SetModalRunner([&](QDialog& dialog) {
      ++wizard_runs;
      EXPECT_EQ(dialog.windowTitle(), "Návrh nové předlohy");
      auto* d = qobject_cast<wizard::TDlgNovaSestava*>(&dialog);
      EXPECT_NE(d, nullptr);
      // The ASSERT macros need a function without a return value, so inside this lambda a failed
      // cast is reported by EXPECT and then left by hand.
      if (!d) return static_cast<int>(QDialog::Rejected);
      d->show();
      c.act(*d);
      return d->result();
    });
    TFormSestE window(nullptr, &ds);
    EXPECT_EQ(window.LoadReportType(&def, false), c.opens);
    EXPECT_EQ(wizard_runs, 1);
  }
}


TEST_F(DesignerWindow, UnitsShowRoundedValuesAndRecordTheSwitch) {
  Open();
  w->SelectElement(El(2, 0));
  // Set directly in the model, in hundredths of an inch, to get values where rounding shows: 1
  // becomes 2.54 and is displayed as 3, 2 becomes 5.08 and is displayed as 5.
  El(2, 0)->left = 1;
  El(2, 0)->top = 2;
  w->CBJednotky->setCurrentIndex(1);
  // Setting the index in code does not emit activated, which Qt reserves for the user's choice, so
  // the test emits it.
  emit w->CBJednotky->activated(1);
  EXPECT_EQ(w->EditLevy->text(), "3");  // 2.54 rounded
  EXPECT_EQ(w->EditHorni->text(), "5");
  EXPECT_EQ(StepName(), "změna měrných jednotek");
  // Typed in the unit shown: 100 is 39 hundredths of an inch.
  w->EditLevy->setText("100");
  // Return takes the value over: 100 / 2.54 = 39.37, kept as 39.
  QTest::keyClick(w->EditLevy, Qt::Key_Return);
  EXPECT_EQ(El(2, 0)->left, 39);
  w->EditLevy->setText("x1");
  QTest::keyClick(w->EditLevy, Qt::Key_Return);
  EXPECT_EQ(El(2, 0)->left, 39);  // not a number: kept
  // The refused text is replaced by the model's value converted back: 39 * 2.54 = 99.06, shown as
  // 99 and not as the 100 typed before.
  EXPECT_EQ(w->EditLevy->text(), "99");
  // The mouse position in the unit's own format.
  w->TakePaperNotice(paper::kNoticeMousePosition, 100, 50);
  QString expected = QStringLiteral("[ 2.54; 1.27] cm");
  // The label writes numbers with the system's decimal sign, so the expected text is adapted to
  // the machine the test runs on.
  expected.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
  EXPECT_EQ(w->LabelPozice->text(), expected);
  // The raster step keeps its number 8 in the new unit, so in hundredths of an inch it becomes
  // about 3.15.
  EXPECT_NEAR(w->Model()->settings.step_x, 8 / 2.54, 1e-4);
}

// The preview and print only borrow the definition's template.
class KeepingHost : public engine::TTakingReportHost {
 protected:
  // Counts the request and takes nothing out of it, so the definition's template can be checked
  // after the preview.
  void Take(engine::TPreviewRequest&) override { ++previews; }

 public:
  int previews = 0;
};

TEST_F(DesignerWindow, PreviewLeavesTheDesignWithTheDefinitionAndPrintRestoresIt) {
  KeepingHost report_host;
  engine::ScopedReportHost scoped_host(&report_host);
  Open();
  w->Editor()->SelectElement(El(2, 0));
  w->MoveSelection(0, 5);
  // Taken after the move, so it differs from kTemplate and shows which of the two texts the
  // definition holds afterwards.
  const auto snapshot = w->Model()->History().CurrentSnapshot();
  // Printing puts the old template back into the definition even though the design has been
  // changed, and switches the preview and print commands on again.
  w->Print();  // no printer here: the engine says so
  EXPECT_EQ(def.Predloha, kTemplate);
  EXPECT_TRUE(w->ActionPreview->isEnabled());
  EXPECT_TRUE(w->ActionPrint->isEnabled());
  // Queued before the preview, because the question about the changes comes when the preview's
  // result closes the designer.
  host->queue_answer(platform::Answer::No);
  w->Preview();
  EXPECT_EQ(report_host.previews, 1);
  EXPECT_EQ(def.Predloha, snapshot);
  // The preview closed with its OK result: the designer goes too, asking
  // first about the modified design.
  QApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Questions(), std::vector<std::string>{"V předloze sestavy byly provedeny změny. Uložit?"});
  EXPECT_TRUE(stored.empty());
}

TEST_F(DesignerWindow, TheElementTreeFollowsThePaper) {
  Open();
  // Set after Open(), since loading reads the settings and would overwrite it. Confirming the
  // environment dialog then brings the tree up.
  ds.ShowTree = true;
  forms::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  w->EditEnvironment();
  ASSERT_TRUE(w->TreeView->isVisible());
  QTreeWidgetItem* root = w->TreeView->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "Mzdový \"list\"");
  // The five fixed sections, hidden ones included, as the template has no groups.
  ASSERT_EQ(root->childCount(), 5);
  EXPECT_EQ(root->child(0)->text(0), "Oddil: Začátek sestavy");
  EXPECT_TRUE(root->child(0)->font(0).bold());
  EXPECT_TRUE(root->child(1)->font(0).italic());  // the page head is hidden
  QTreeWidgetItem* body = root->child(2);
  ASSERT_EQ(body->childCount(), 2);
  EXPECT_EQ(body->child(1)->text(0), "Položka Mzda");
  // Items under a collapsed parent have no rectangle in the view, so the body must be open before
  // the click position is asked for.
  body->setExpanded(true);
  QApplication::processEvents();
  const QRect r = w->TreeView->visualItemRect(body->child(1));
  QTest::mouseClick(w->TreeView->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(w->Editor()->Current(), El(2, 1));
  // Delete in the tree acts as on the paper.
  host->queue_answer(platform::Answer::Yes);
  QTest::keyClick(w->TreeView, Qt::Key_Delete);
  EXPECT_EQ(w->Model()->sections[2].elements.size(), 1u);
  // The tree is asked for its items again, because a deletion rebuilds it and the earlier item
  // pointers may be gone.
  EXPECT_TRUE(w->TreeView->topLevelItem(0)->child(2)->isExpanded());  // kept expanded
  EXPECT_EQ(w->TreeView->topLevelItem(0)->child(2)->childCount(), 1);
}

// "Nastavení prostředí...": the default font is chosen on the element
// dialog's font page, and "Tiskárna.." opens the printer dialog.
TEST_F(DesignerWindow, TheEnvironmentsFontAndPrinterButtonsOpenTheirDialogs) {
  Open();
  std::vector<std::string> opened;
  // The runner is entered again from within itself: a click in the settings dialog opens the font
  // or printer dialog, which arrives here as a new call. Hence the order settings, font, printer
  // in the list.
  forms::SetModalRunner([&](QDialog& d) {
    if (auto* settings = qobject_cast<design::TSestKonfigDlg*>(&d)) {
      opened.push_back("settings");
      settings->show();
      QTest::mouseClick(settings->findChild<QPushButton*>("BPismo"), Qt::LeftButton);
      EXPECT_TRUE(settings->SampleFont().style & 1) << "the bold font of the element dialog";
      QTest::mouseClick(settings->findChild<QPushButton*>("BTiskarna"), Qt::LeftButton);
      QTest::mouseClick(settings->findChild<QPushButton*>("BKonec"), Qt::LeftButton);
      return settings->result();
    }
    if (auto* element = dynamic_cast<forms::TDlgKonfPrvku*>(&d)) {
      opened.push_back("font");
      EXPECT_TRUE(element->PageShown(forms::TDlgKonfPrvku::kFontPage));
      EXPECT_FALSE(element->PageShown(forms::TDlgKonfPrvku::kBasicPage));
      element->show();
      QApplication::processEvents();
      // Clicked only when off, as a click on a default font that is already bold would turn it
      // off.
      if (!element->CBTucne->isChecked()) QTest::mouseClick(element->CBTucne, Qt::LeftButton);
      return static_cast<int>(QDialog::Accepted);
    }
    if (qobject_cast<QPrintDialog*>(&d) != nullptr) opened.push_back("printer");
    return static_cast<int>(QDialog::Rejected);
  });
  w->findChild<QAction*>("ActionKonfig")->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{"settings", "font", "printer"}));
  // Bit 1 of the style is bold. It reaches the settings record because the settings dialog was
  // left by BKonec.
  EXPECT_EQ(ds.ImplStylFontu & 1, 1);
}

TEST_F(DesignerWindow, ReportSettingsChangeTheSectionsAndRecordOneStep) {
  Open();
  // The runner acts as the user: it checks what the dialog was filled with, changes it and
  // confirms. The caller takes the values over after it returns.
  forms::SetModalRunner([](QDialog& d) {
    auto* dlg = qobject_cast<forms::TSestDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(dlg->EditPopis->text(), "Mzdový \"list\"");
    EXPECT_EQ(dlg->EditVyska[2]->text(), "100");
    dlg->EditPopis->setText("Nový popis");
    dlg->CBOddil[3]->setChecked(true);
    dlg->EditVyska[3]->setText("44");
    dlg->EditVyska[2]->setText("??");  // unreadable: kept
    return static_cast<int>(QDialog::Accepted);
  });
  w->ActionKonfSest->trigger();
  EXPECT_EQ(w->Model()->settings.description, "Nový popis");
  EXPECT_TRUE(w->Model()->sections[3].visible);
  EXPECT_EQ(w->Model()->sections[3].height, 44);
  EXPECT_EQ(w->Model()->sections[2].height, 100);
  // Description, visibility and height are changed in one dialog, and the current step carries one
  // common name for them.
  EXPECT_EQ(StepName(), "nastavení oddílů a skupin");
  EXPECT_EQ(w->windowTitle().toStdString(), "Oprava předlohy tiskové sestavy - Nový popis ()");
  EXPECT_TRUE(w->PaperSection(3)->isVisibleTo(w->Papir()));
  EXPECT_EQ(w->Papir()->ElementCount(), 3);
}

TEST_F(DesignerWindow, AddingAFunctionThroughItsDialog) {
  Open();
  forms::SetModalRunner([](QDialog& d) {
    EXPECT_NE(qobject_cast<forms::TFunkceDlg*>(&d), nullptr);
    return static_cast<int>(QDialog::Accepted);
  });
  // Confirming without a change keeps the proposed function under its generated name, and the
  // chooser jumps to it.
  w->ActionFnInsert->trigger();
  ASSERT_EQ(w->Model()->functions.size(), 1u);
  EXPECT_EQ(w->Model()->functions[0].name, "Funkce1");
  EXPECT_EQ(w->CBFunkce->currentIndex(), 0);
  EXPECT_TRUE(w->ActionFn->isEnabled());
  EXPECT_EQ(StepName(), "přidání funkce");
  forms::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  const int steps = w->Model()->History().Count();
  // The function exists in the model while its dialog is open, so cancelling has to remove it
  // again and must not leave a history step.
  w->ActionFnInsert->trigger();
  EXPECT_EQ(w->Model()->functions.size(), 1u);  // cancelled: dropped
  EXPECT_EQ(w->Model()->History().Count(), steps);
}

TEST_F(DesignerWindow, ZoomScalesThePaper) {
  Open();
  const int width = w->Papir()->width();
  // Index 9 stands for a factor of 2. The factor is kept in the settings record, not in the model,
  // so the element's own width stays 80 while its control is drawn 160 wide. The tolerances allow
  // for rounding to whole pixels.
  w->CBZoom->setCurrentIndex(9);
  emit w->CBZoom->activated(9);
  EXPECT_FLOAT_EQ(ds.zoom_x, 2.0f);
  EXPECT_NEAR(w->Papir()->width(), 2 * width, 2);
  EXPECT_NEAR(Control(2, 0)->width(), 160, 1);
}

TEST_F(DesignerWindow, RulersFollowTheSectionsAndTheMouse) {
  Open();
  ds.ShowRulesLR = true;  // loading read the (missing) settings file
  ds.ShowRulesTB = true;
  w->LayoutSections();
  ASSERT_NE(w->PravitkoLeft, nullptr);
  EXPECT_TRUE(w->PravitkoLeft->isVisibleTo(w.get()));
  EXPECT_TRUE(w->PravitkoTop->isVisibleTo(w.get()));
  // The side ruler has one segment per visible section, with the heights 60 and 100 from the
  // template; the top ruler has none, as it runs along the width.
  const auto& seg = w->PravitkoLeft->Segments();
  ASSERT_EQ(seg.size(), 2u);  // report header and body are the visible ones
  EXPECT_EQ(seg[0].section, 0);
  EXPECT_EQ(seg[0].height, 60);
  EXPECT_EQ(seg[1].section, 2);
  EXPECT_TRUE(w->PravitkoTop->Segments().empty());
  // The section is told before the position, as the paper does it, so that the label and the
  // marker refer to the same section.
  w->TakePaperNotice(paper::kNoticeOverSection, 2, 0);
  w->TakePaperNotice(paper::kNoticeMousePosition, 100, 20);
  EXPECT_TRUE(w->PravitkoTop->MarkerPixel().has_value());
  EXPECT_EQ(w->LabelOddil->text(), "Tělo sestavy");
  ds.ShowRulesLR = false;
  w->LayoutSections();
  EXPECT_FALSE(w->PravitkoLeft->isVisibleTo(w.get()));
}

TEST_F(DesignerWindow, KeepEditingIsOfferedOnlyWhileAPrintJobSentTheReport) {
  Open();
  EXPECT_FALSE(w->CBPonechat->isVisibleTo(w.get()));
  // Must be set before the second window is made; the first one, opened without it, does not offer
  // the check box.
  printtemplates::SetKeepDesigning(true);
  TFormSestE editing(nullptr, &ds);
  ASSERT_TRUE(editing.LoadReportType(&def, false));
  EXPECT_TRUE(editing.CBPonechat->isVisibleTo(&editing));
  EXPECT_TRUE(editing.CBPonechat->isChecked());
  // The box is wired to the flag outside the window: unchecking it clears the flag at once.
  editing.CBPonechat->click();
  EXPECT_FALSE(printtemplates::KeepDesigning());
  // This state lives outside the fixture and TearDown does not reset it, so it is put back here
  // for the tests that follow.
  printtemplates::SetDesignNextReport(false);
}

TEST_F(DesignerWindow, ANewTemplateAsksFirstAndRunsTheWizard) {
  Open();
  int wizard_runs = 0;
  forms::SetModalRunner([&](QDialog&) {
    ++wizard_runs;
    return static_cast<int>(QDialog::Rejected);
  });
  // No leaves everything as it was and does not even start the wizard.
  host->queue_answer(platform::Answer::No);
  w->ActionNew->trigger();
  EXPECT_EQ(Questions(), std::vector<std::string>{"Zrušit všechny prvky a začít s návrhem nové předlohy?"});
  EXPECT_EQ(host->entries().back().default_answer, platform::Answer::No);
  EXPECT_EQ(wizard_runs, 0);
  EXPECT_EQ(w->Papir()->ElementCount(), 3);
  host->queue_answer(platform::Answer::Yes);
  w->ActionNew->trigger();
  EXPECT_EQ(wizard_runs, 1);
  EXPECT_EQ(w->Papir()->ElementCount(), 0);
  // The new design starts a history of its own with an empty snapshot, so undo cannot bring the
  // old template back.
  EXPECT_EQ(w->Model()->History().Count(), 1);
  EXPECT_TRUE(w->Model()->History().CurrentSnapshot().empty());
}

// Only the wizard's proposal button replaces the paper; leaving it by
// "&Ručně", the Cancel key or Storno starts from an empty paper.
TEST_F(DesignerWindow, TheWizardsProposalBecomesTheStoredTemplate) {
  struct Case {
    const char* what;
    std::function<void(wizard::TDlgNovaSestava&)> act;
    bool proposed;
  };
  const Case cases[] = {
      {"proposal", [](wizard::TDlgNovaSestava& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }, true},
      {"manual", [](wizard::TDlgNovaSestava& d) { QTest::mouseClick(d.RucneBtn, Qt::LeftButton); }, false},
      {"cancel key", [](wizard::TDlgNovaSestava& d) { QTest::keyClick(d.SrcList, Qt::Key_Escape); }, false},
      {"storno", [](wizard::TDlgNovaSestava& d) { QTest::mouseClick(d.HelpBtn, Qt::LeftButton); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    forms::SetModalRunner([&](QDialog& dialog) {
      auto* d = qobject_cast<wizard::TDlgNovaSestava*>(&dialog);
      EXPECT_NE(d, nullptr);
      if (!d) return static_cast<int>(QDialog::Rejected);
      d->show();
      // The fields and the row layout are chosen in every case, so the cases differ solely in how
      // the wizard is left, and an empty result cannot come from an empty choice.
      QTest::mouseClick(d->IncAllBtn, Qt::LeftButton);
      QTest::mouseClick(d->SBRadek, Qt::LeftButton);
      c.act(*d);
      return d->result();
    });
    host->queue_answer(platform::Answer::Yes);
    w->ActionNew->trigger();
    stored.clear();
    ASSERT_TRUE(w->SaveTemplate());
    const auto has = [&](const std::string& part) {
      // Searches for a part of a line, since position and font of the generated elements are the
      // wizard's own choice and not checked.
      return std::any_of(stored.begin(), stored.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // Both fields in the body, referred to by their number.
    EXPECT_EQ(has("T,2,0,"), c.proposed);
    EXPECT_EQ(has("T,2,1,"), c.proposed);
    EXPECT_EQ(w->Papir()->ElementCount() > 0, c.proposed);
    w.reset();
  }
}

// A definition whose sample data steps as a test says.
class SteppingDefinition : public engine::TSestava {
 public:
  // The directions asked for, in order; answer is what each step reports. The preset srBof says
  // that the data stands on its first record.
  std::vector<engine::TStepDir> steps;
  engine::TStepResult answer = engine::TStepResult::srBof;
  engine::TStepResult StepData(engine::TStepDir d) override {
    steps.push_back(d);
    return answer;
  }
};

TEST_F(DesignerWindow, SampleDataButtonsFollowTheStepResult) {
  SteppingDefinition data;
  data.Predloha = kTemplate;
  TFormSestE window(nullptr, &ds);
  ASSERT_TRUE(window.LoadReportType(&data, false));
  // Loading steps to the first record by itself, and its answer srBof switches off the two buttons
  // that go back.
  ASSERT_EQ(data.steps.size(), 1u);  // the first record at loading
  EXPECT_EQ(data.steps[0], engine::TStepDir::sdFirst);
  EXPECT_FALSE(window.BtnPrvni->isEnabled());
  EXPECT_FALSE(window.BtnPredch->isEnabled());
  EXPECT_TRUE(window.BtnDalsi->isEnabled());
  struct Case {
    QPushButton* TFormSestE::*button;
    engine::TStepDir dir;
    engine::TStepResult answer;
    // srOK leaves both directions open, srEof closes the way forward, and srBoth closes both, as
    // with a single record.
    bool first, next;
  } cases[] = {{&TFormSestE::BtnDalsi, engine::TStepDir::sdNext, engine::TStepResult::srOK, true, true},
               {&TFormSestE::BtnPosl, engine::TStepDir::sdLast, engine::TStepResult::srEof, true, false},
               {&TFormSestE::BtnPredch, engine::TStepDir::sdPrior, engine::TStepResult::srBoth, false, false}};
  for (const Case& c : cases) {
    data.answer = c.answer;
    QPushButton* b = window.*(c.button);
    // A disabled button ignores click(), so it is enabled whatever the previous round left behind.
    b->setEnabled(true);
    b->click();
    EXPECT_EQ(data.steps.back(), c.dir);
    EXPECT_EQ(window.BtnPrvni->isEnabled(), c.first);
    EXPECT_EQ(window.BtnPosl->isEnabled(), c.next);
  }
  // One record only: no stepping at loading, every button on.
  SteppingDefinition one;
  one.Predloha = kTemplate;
  one.TiskJedenZaznam = true;
  TFormSestE other(nullptr, &ds);
  ASSERT_TRUE(other.LoadReportType(&one, false));
  EXPECT_TRUE(one.steps.empty());
  EXPECT_TRUE(other.BtnPrvni->isEnabled());
  EXPECT_TRUE(other.BtnPosl->isEnabled());
}

// The report settings show the design's background (flags, picture and
// placement in the current unit) and a confirmed dialog hands the changed
// background back to the design.
TEST_F(DesignerWindow, TheBackgroundGoesIntoTheSettingsAndComesBack) {
  Open();
  // A reference into the model, read again after the dialog, so it shows directly what was handed
  // back.
  design::TDesignSettings& s = w->Model()->settings;
  s.own_background = true;
  s.print_background = true;
  s.not_whole_paper = true;
  s.bg_left = 50;
  s.bg_top = 100;
  s.bg_width = 400;
  s.bg_height = 300;
  s.bg_file = "logo.bmp";
  const int unit = s.unit;
  bool shown = false;
  forms::SetModalRunner([&](QDialog& d) {
    auto* dlg = qobject_cast<forms::TSestDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(QDialog::Rejected);
    shown = true;
    EXPECT_FALSE(dlg->CBVychozi->isChecked());
    EXPECT_TRUE(dlg->CBTiskPozadi->isChecked());
    EXPECT_FALSE(dlg->CBCelyPapir->isChecked());
    EXPECT_EQ(dlg->CBPozadi->currentText().toStdString(), "logo.bmp");
    EXPECT_EQ(dlg->SEBgLevy->value(), design::ToDisplay(unit, 50));
    EXPECT_EQ(dlg->SEBgHorni->value(), design::ToDisplay(unit, 100));
    EXPECT_EQ(dlg->SEBgSirka->value(), design::ToDisplay(unit, 400));
    EXPECT_EQ(dlg->SEBgVyska->value(), design::ToDisplay(unit, 300));
    EXPECT_TRUE(dlg->SEBgLevy->isEnabled());
    dlg->SEBgSirka->setValue(design::ToDisplay(unit, 500));
    dlg->CBTiskPozadi->setChecked(false);
    return static_cast<int>(QDialog::Accepted);
  });
  w->EditReportSettings(2);
  // Stays false when a different dialog or none was opened; without this check the expectations
  // inside the runner would be skipped unnoticed.
  ASSERT_TRUE(shown);
  EXPECT_TRUE(s.own_background);
  EXPECT_FALSE(s.print_background);
  EXPECT_TRUE(s.not_whole_paper);
  EXPECT_EQ(s.bg_file, "logo.bmp");
  // The dialog holds rounded display values, so a value left alone may still come back slightly
  // changed. The expected number therefore goes through the same conversion there and back.
  EXPECT_EQ(s.bg_left, design::FromDisplay(unit, design::ToDisplay(unit, 50)));
  EXPECT_EQ(s.bg_width, design::FromDisplay(unit, design::ToDisplay(unit, 500)));
  EXPECT_EQ(s.bg_height, design::FromDisplay(unit, design::ToDisplay(unit, 300)));
}

TEST_F(DesignerWindow, GroupsAddedInTheSettingsStayWhenTheDialogIsCancelled) {
  Open();
  EXPECT_FALSE(w->CBSkupiny->isEnabled());
  forms::SetModalRunner([](QDialog& d) {
    auto* dlg = qobject_cast<forms::TSestDlg*>(&d);
    // Inserting works on the design at once, so rejecting the dialog afterwards does not take the
    // group away.
    if (dlg) dlg->BtnIns->click();
    return static_cast<int>(QDialog::Rejected);
  });
  w->EditReportSettings(4);
  ASSERT_EQ(w->Model()->groups.size(), 1u);
  EXPECT_EQ(w->CBSkupiny->count(), 1);
  EXPECT_TRUE(w->CBSkupiny->isEnabled());
  EXPECT_TRUE(w->ActionRadSk->isEnabled());
  // Group sections follow the five fixed ones in pairs: the first group has 5 and 6, the second 7
  // and 8.
  EXPECT_NE(w->PaperSection(5), nullptr);  // the group's sections are on the paper
  EXPECT_NE(w->PaperSection(6), nullptr);
  EXPECT_EQ(w->Papir()->ElementCount(), 3);  // the elements stay
  // A variable for the group's row number now goes into the group.
  w->ActionRadSk->trigger();
  // The notice carries the section in its code, so adding 2 means a click in the body.
  w->TakePaperNotice(paper::kNoticeClickInSection + 2, 300, 40);
  ASSERT_NE(w->Editor()->Current(), nullptr);
  EXPECT_EQ(w->Editor()->Current()->number, 5);
}

TEST_F(DesignerWindow, SaveAsTakesTheChosenFileAndACancelTells) {
  Open();
  const std::string folder = ::testing::TempDir() + "h90g_saveas/";
  std::filesystem::create_directories(folder);
  std::string answer;
  // Returns the test's variable by reference to it, so the same chooser first cancels with an
  // empty path and later picks a file.
  TFormSestE::SetTemplateFileChooser([&](QWidget*, const std::string&) { return answer; });
  answer = "";
  // A cancelled choice ends like a failed save, with the same message.
  EXPECT_FALSE(w->SaveTemplateAs());
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text, "Předlohu se nepodařilo uložit.");
  answer = folder + "Jako.pts";
  w->ActionSaveAs->trigger();
  EXPECT_EQ(def.GetDefinitionFileName(), answer);
  // The file is really written, although the fixture's store callback is set: that one serves the
  // plain save.
  EXPECT_TRUE(std::filesystem::exists(answer));
  EXPECT_EQ(w->windowTitle().toStdString(), "Oprava předlohy tiskové sestavy - Mzdový \"list\" (" + answer + ")");
  EXPECT_FALSE(def.ChooseTemplateFile);  // only lent for the save
  TFormSestE::SetTemplateFileChooser({});
  std::filesystem::remove_all(folder);
}

TEST_F(DesignerWindow, ASectionsSettingsOpenOnItsPage) {
  def.Predloha.push_back("I,4,0,\"#1\",1,20,1,20,0");
  def.Predloha.push_back("I,4,1,\"#2\",1,20,1,20,0");
  Open();
  struct Case {
    int section, tab, group_row;
  } cases[] = {{2, 3, -1}, {0, 3, -1}, {7, 4, 1}, {6, 4, 0}};
  for (const Case& c : cases) {
    // -2 cannot come from the dialog, as Qt uses -1 for no current page or row, so a dialog that
    // was not opened shows up in the check.
    int shown_tab = -2, row = -2;
    forms::SetModalRunner([&](QDialog& d) {
      auto* dlg = qobject_cast<forms::TSestDlg*>(&d);
      if (dlg) {
        shown_tab = dlg->PageControl->currentIndex();
        row = dlg->LBSkupiny->currentRow();
      }
      return static_cast<int>(QDialog::Rejected);
    });
    w->TakePaperNotice(paper::kNoticeSectionSettings, c.section, 0);
    EXPECT_EQ(shown_tab, c.tab) << c.section;
    if (c.group_row >= 0) {
      EXPECT_EQ(row, c.group_row) << c.section;
    }
  }
  EXPECT_EQ(w->Model()->groups.size(), 2u);
}

// The engine's edit operation and the program's designer host.
class DesignerEditOperation : public DesignerWindow {
 protected:
  // The designer hosts are process-wide and are taken out before the base fixture destroys the
  // window. The base TearDown has to be called by name, since this one replaces it.
  void TearDown() override {
    engine::SetDesignerHost(nullptr);
    printtemplates::SetReportDesigner(nullptr);
    DesignerWindow::TearDown();
  }
};

TEST_F(DesignerEditOperation, WithoutAHostTheEditFailsWithAMessage) {
  engine::SetDesignerHost(nullptr);
  EXPECT_EQ(def.Edit({}, 0, 0), engine::TSestError::sePreruseno);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Nedostatek systémových prostředků");
  // The two ways in report differently without a host: Edit as interrupted, EditOwned as another
  // error.
  EXPECT_EQ(def.EditOwned(nullptr, false), engine::TSestError::seJina);
}

TEST_F(DesignerEditOperation, TheHostOpensTheDesignerModallyAndRestoresTheResolver) {
  InstallDesignerHost();
  def.PrintDisabled = true;
  bool print_enabled = true;
  engine::ICalcResolver* resolver_while_open = nullptr;
  std::string caption;
  forms::SetModalRunner([&](QDialog& d) {
    auto* designer = qobject_cast<TFormSestE*>(&d);
    EXPECT_NE(designer, nullptr);
    if (designer) {
      print_enabled = designer->ActionPrint->isEnabled();
      caption = designer->windowTitle().toStdString();
    }
    resolver_while_open = engine::CalcResolver();
    return static_cast<int>(QDialog::Rejected);
  });
  // Cleared first, so that the definition found as resolver after Edit must have been put there by
  // it. While the designer is open, its own resolver answers instead.
  engine::SetCalcResolver(nullptr);
  EXPECT_EQ(def.Edit({}, 0, 0), engine::TSestError::sePreruseno);
  // PrintDisabled on the definition reaches the window before it is shown.
  EXPECT_FALSE(print_enabled);
  EXPECT_NE(resolver_while_open, nullptr);
  EXPECT_NE(resolver_while_open, static_cast<engine::ICalcResolver*>(&def));
  EXPECT_EQ(engine::CalcResolver(), static_cast<engine::ICalcResolver*>(&def));
  EXPECT_EQ(caption, "Oprava předlohy tiskové sestavy - Mzdový \"list\" ()");

  // A detail whose empty template the wizard does not make answers seJina.
  engine::TSestava detail;
  detail.Predloha.clear();
  forms::SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  EXPECT_EQ(detail.EditOwned(nullptr, false), engine::TSestError::seJina);
  // The same cancelled wizard seen from both entries: EditOwned answers seJina, Edit answers
  // sePreruseno.
  EXPECT_EQ(detail.Edit({}, 0, 0), engine::TSestError::sePreruseno);
}

TEST_F(DesignerEditOperation, ADoubleClickOpensThePropertiesOrTheNestedDesigner) {
  InstallDesignerHost();
  engine::TSestava detail;
  detail.Popis = "Srážky";
  detail.Predloha = {"I,0,\"Srážky\"", "I,3,2,1,40,0", "T,1,0,0,0,50,20,Arial,10,0,0,0,0,238,\"x\",0,0,0,\"\",0,\"\""};
  // Linking the detail to its master makes it known to the designer, which then offers the detail
  // tool and lists it as "Detail 1".
  detail.SetMaster(&def);
  def.Predloha.push_back("T,15,0,0,60,300,30");
  std::vector<std::string> shown;
  forms::SetModalRunner([&](QDialog& d) {
    shown.push_back(d.metaObject()->className());
    // Both designers have the same class name, so the caption is added to tell that the nested one
    // edits the detail.
    if (auto* nested = qobject_cast<TFormSestE*>(&d)) shown.back() += " " + nested->windowTitle().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  Open();
  EXPECT_TRUE(w->ActionDetail->isEnabled());
  EXPECT_TRUE(w->PageControl->isTabVisible(4));
  EXPECT_EQ(w->CBDetaily->itemText(0), "Detail 1: Srážky");
  // A text: the element dialog (the press before the double-click selects).
  QTest::mouseClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseDClick(Control(2, 0), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "pel::reportdesigner::forms::TDlgKonfPrvku");
  // The detail: a nested designer owned by this one.
  paper::TSesPrvek* d = Control(2, 2);
  ASSERT_EQ(d->Element()->kind, engine::ekSubReport);
  QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // For a detail the properties command opens a designer instead of the element dialog. The step
  // is recorded even though the nested window was rejected.
  w->ActionKonfPrv->trigger();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "pel::reportdesigner::designer::TFormSestE Oprava předlohy tiskové sestavy - Srážky ()");
  EXPECT_EQ(StepName(), "změna detailu");
  // The detail is a local that dies before the fixture's definition, so the link between them is
  // cut here.
  detail.SetMaster(nullptr);
}

TEST_F(DesignerWindow, TheResolverAnswersTheDesignersNames) {
  def.Predloha.push_back("F,0,Soucet,\"Součet\",0,\"0\",0,\"#1\",0,15,2,2");
  Open();
  engine::TCalcType v;
  v.text = "SOUCET";
  // Code 3 looks among the functions and code 2 among the fields, both without regard to case; the
  // answer is the index found, or -1.
  EXPECT_EQ(w->ResolveIdentifier(3, v), 0);
  v.text = "mzda";
  EXPECT_EQ(w->ResolveIdentifier(2, v), 1);
  v.text = "nic";
  EXPECT_EQ(w->ResolveIdentifier(2, v), -1);
  EXPECT_EQ(w->ResolveIdentifier(1, v), -1);
  engine::TCalcType p;
  // From 2000 the code itself selects the parameter, so the value goes in empty and comes back
  // with the parameter's name as text.
  w->ResolveIdentifier(2000, p);
  EXPECT_EQ(p.text, "Období");
}

}  // namespace
}  // namespace pel::reportdesigner::designer
