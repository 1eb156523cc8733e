// The element control: dragging and sizing with the mouse, the raster
// snapping of the steps, the limits of size and section, what the window
// is told, the selection rule of a click and the drawing of the element
// as it prints.

#include <QImage>

#include "reportdesigner/paper/tests/paper_fixture.h"

namespace pel::reportdesigner::paper::testing {
namespace {

using design::TPredloha;

class DesignerElementControl : public PaperTest {
 protected:
  // One frame in the body (height 200, paper width 700).
  TSesPrvek* BuildOne(int left, int top, int width, int height, bool snap, float zoom = 1.0f) {
    TPredloha t = DesignHead();
    if (!snap) t.back() = "I,6,0,8,8,0,1,1,0";
    t.push_back(FrameLine("T", left, top, width, height));
    Build(t, zoom);
    return ElementAt(paper_->Section(2), 0);
  }
  // Presses at a point of the control, moves by the given pixels (the
  // point followed as the control moves under it) and releases.
  void Drag(TSesPrvek* e, QPoint grab, const std::vector<QPoint>& steps, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(e, Qt::LeftButton, keys, grab);
    QPoint in_section = e->pos() + grab;
    for (QPoint s : steps) {
      in_section += s;
      QTest::mouseMove(e, in_section - e->pos());
    }
    QTest::mouseRelease(e, Qt::LeftButton, keys, in_section - e->pos());
  }
  QPoint Handle(TSesPrvek* e, int zone) const {
    const int w = e->width(), h = e->height();
    const int xs[] = {0, 2, (w - 5) / 2 + 2, w - 3};
    const int ys[] = {0, 2, (h - 5) / 2 + 2, h - 3};
    static const int kx[] = {0, 1, 2, 3, 1, 3, 1, 2, 3};
    static const int ky[] = {0, 1, 1, 1, 2, 2, 3, 3, 3};
    if (zone == 0) return QPoint(w / 2 + 7, h / 2 + 3);
    return QPoint(xs[kx[zone]], ys[ky[zone]]);
  }
};

TEST_F(DesignerElementControl, SnappingRoundsEachStepToTheRasterHalvesToEven) {
  struct Case {
    int step;
    int moved;
  };
  // Raster 8: 5 -> 8, 3 -> 0, 4 -> 0 (half to even), 12 -> 16.
  const Case cases[] = {{5, 8}, {3, 0}, {4, 0}, {12, 16}, {-5, -8}, {20, 16}};
  for (const Case& c : cases) {
    TSesPrvek* e = BuildOne(101, 51, 40, 20, true);
    host_.calls.clear();
    Drag(e, QPoint(20, 10), {QPoint(c.step, c.step)});
    EXPECT_EQ(e->Left(), 101 + c.moved) << c.step;
    EXPECT_EQ(e->Top(), 51 + c.moved) << c.step;  // off the raster by as much as before
    EXPECT_EQ(e->geometry(), QRect(101 + c.moved, 51 + c.moved, 40, 20));
    EXPECT_EQ(host_.Notices(kNoticeRecordChange).size(), c.moved ? 1u : 0u) << c.step;
  }
}

TEST_F(DesignerElementControl, AMoveTellsThePositionAndRecordsOneStep) {
  TSesPrvek* e = BuildOne(100, 50, 40, 20, false, 2.0f);
  Drag(e, QPoint(30, 10), {QPoint(4, 0), QPoint(6, 2), QPoint(0, 0)});
  // At zoom 2 ten pixels across are five units, two down one.
  EXPECT_EQ(e->Left(), 105);
  EXPECT_EQ(e->Top(), 51);
  const std::vector<Call> positions = host_.Notices(kNoticePosition);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0], (Call{false, kNoticePosition, 102, 50, nullptr}));
  EXPECT_EQ(positions[1], (Call{false, kNoticePosition, 105, 51, nullptr}));
  EXPECT_TRUE(host_.Notices(kNoticeSize).empty());
  EXPECT_TRUE(host_.Notices(kNoticeMoveOthers).empty());
  const std::vector<Call> steps = host_.Notices(kNoticeRecordChange);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].a, kStepMoveElement);
  // The click made it the current element with the pointer tool first.
  const std::vector<int> q = host_.QueryCodes();
  ASSERT_GE(q.size(), 2u);
  EXPECT_EQ(q[0], kQueryPointerTool);
  EXPECT_EQ(q[1], kQueryMakeCurrent);
  EXPECT_TRUE(e->Selected());

  // A press and release without moving records nothing.
  host_.calls.clear();
  QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(host_.Notices(kNoticeRecordChange).empty());
}

TEST_F(DesignerElementControl, SizingKeepsThreeUnitsAndTheSection) {
  struct Case {
    const char* what;
    int zone;
    QPoint by;
    QRect expected;  // left, top, width, height
  };
  const Case cases[] = {
      {"right handle past the left edge", 5, QPoint(-100, 0), QRect(100, 50, 3, 20)},
      {"left handle past the right edge", 4, QPoint(100, 0), QRect(137, 50, 3, 20)},
      {"top-left above the section", 1, QPoint(-10, -70), QRect(90, 0, 50, 70)},
      {"bottom past the section", 7, QPoint(0, 400), QRect(100, 50, 40, 150)},
      {"bottom-right past the paper", 8, QPoint(900, 5), QRect(100, 50, 600, 25)},
      {"left handle past the paper's left", 6, QPoint(-300, 10), QRect(0, 50, 140, 30)},
      {"top handle down past the bottom", 2, QPoint(0, 50), QRect(100, 67, 40, 3)},
      {"top-right", 3, QPoint(10, -10), QRect(100, 40, 50, 30)},
  };
  for (const Case& c : cases) {
    TSesPrvek* e = BuildOne(100, 50, 40, 20, false);
    host_.calls.clear();
    e->SetSelected(true);
    Drag(e, Handle(e, c.zone), {c.by});
    EXPECT_EQ(QRect(e->Left(), e->Top(), e->Width(), e->Height()), c.expected) << c.what;
    EXPECT_EQ(e->HitZone(Handle(e, c.zone)) >= 0, true);
    const std::vector<Call> sizes = host_.Notices(kNoticeSize);
    ASSERT_FALSE(sizes.empty()) << c.what;
    EXPECT_EQ(sizes.back().a, c.expected.width()) << c.what;
    EXPECT_EQ(sizes.back().b, c.expected.height()) << c.what;
    const bool moves_corner = c.zone <= 4 || c.zone == 6;
    EXPECT_EQ(host_.Notices(kNoticePosition).empty(), !moves_corner) << c.what;
  }
}

TEST_F(DesignerElementControl, HandleZonesOfASelectedElement) {
  TSesPrvek* e = BuildOne(0, 0, 40, 21, false);
  struct Case {
    QPoint p;
    int zone;
  };
  const Case cases[] = {{{0, 0}, 1},  {{4, 4}, 1},   {{5, 5}, 0},   {{17, 0}, 2}, {{39, 0}, 3},
                        {{0, 8}, 4},  {{39, 12}, 5}, {{0, 20}, 6},  {{20, 18}, 7}, {{36, 16}, 8},
                        {{20, 10}, 0}};
  for (const Case& c : cases) EXPECT_EQ(e->HitZone(c.p), c.zone) << c.p.x() << "," << c.p.y();
  // The cursor tells the handle under the mouse of the current element.
  const Qt::CursorShape shapes[] = {Qt::SizeAllCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                    Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                    Qt::SizeFDiagCursor};
  QTest::mouseMove(e, QPoint(20, 10));
  EXPECT_EQ(e->cursor().shape(), Qt::ArrowCursor);
  e->SetSelected(true);
  for (const Case& c : cases) {
    if (c.p.isNull()) continue;  // QTest reads (0, 0) as the control's centre
    QTest::mouseMove(e, c.p);
    EXPECT_EQ(e->cursor().shape(), shapes[c.zone]) << c.p.x() << "," << c.p.y();
  }
  e->SetMultiSelected(true);
  QTest::mouseMove(e, QPoint(1, 1));
  EXPECT_EQ(e->cursor().shape(), Qt::DragMoveCursor);
  // Overlapping squares of a tiny control: the higher zone wins.
  TSesPrvek* tiny = BuildOne(0, 0, 6, 6, false);
  EXPECT_EQ(tiny->HitZone(QPoint(2, 2)), 8);
  tiny->SetMultiSelected(true);
  EXPECT_EQ(tiny->HitZone(QPoint(2, 2)), 0);
}

TEST_F(DesignerElementControl, MovingOutOfTheSectionFollowsTheSetting) {
  for (bool allowed : {false, true}) {
    design::TheDesignerSettings().PosunMimo = allowed;
    TSesPrvek* e = BuildOne(600, 150, 80, 30, false);
    Drag(e, QPoint(10, 10), {QPoint(50, 40)});
    if (allowed) {
      EXPECT_EQ(e->Left(), 650);
      EXPECT_EQ(e->Top(), 190);
    } else {
      EXPECT_EQ(e->Left(), 620);  // right edge on the paper's 700
      EXPECT_EQ(e->Top(), 170);   // bottom on the section's 200
    }
    Drag(e, QPoint(10, 10), {QPoint(-800, -400)});
    EXPECT_EQ(e->Left(), allowed ? -150 : 0);
    EXPECT_EQ(e->Top(), allowed ? -210 : 0);
  }
}

TEST_F(DesignerElementControl, AMarkedElementMovesOnlyAndPassesItsStepsOn) {
  TPredloha t = DesignHead();
  t.back() = "I,6,0,8,8,0,1,1,0";
  t.push_back(FrameLine("T", 100, 50, 40, 20));
  t.push_back(FrameLine("T", 300, 50, 40, 20));
  Build(t);
  TSesPrvek* a = ElementAt(paper_->Section(2), 0);
  TSesPrvek* b = ElementAt(paper_->Section(2), 1);
  host_.Mark(a);
  host_.Mark(b);
  // Grabbed at its bottom-right corner it still moves as a whole.
  Drag(a, QPoint(38, 18), {QPoint(6, 3), QPoint(4, 0)});
  EXPECT_EQ(QRect(a->Left(), a->Top(), a->Width(), a->Height()), QRect(110, 53, 40, 20));
  const std::vector<Call> others = host_.Notices(kNoticeMoveOthers);
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0], (Call{false, kNoticeMoveOthers, 6, 3, nullptr}));
  EXPECT_EQ(others[1], (Call{false, kNoticeMoveOthers, 4, 0, nullptr}));
  EXPECT_TRUE(host_.Notices(kNoticeSize).empty());

  // A Ctrl-click takes a marked element out of the selection, starts no
  // drag.
  QTest::mousePress(b, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_FALSE(b->Dragging());
  QTest::mouseRelease(b, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_FALSE(b->MultiSelected());
  EXPECT_EQ(host_.QueryCodes().back(), kQueryRemoveFromSelection);
}

TEST_F(DesignerElementControl, ShiftOrAToolPassTheClickToTheSection) {
  TPredloha t = DesignHead();
  t.push_back(FrameLine("T", 100, 50, 40, 20));
  t.push_back(FrameLine("T", 300, 50, 40, 20));
  Build(t);
  TOddil* body = paper_->Section(2);
  TSesPrvek* a = ElementAt(body, 0);
  TSesPrvek* b = ElementAt(body, 1);
  // Shift on a starts the section's rubber band; dragged over to b both
  // are selected.
  QTest::mousePress(a, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
  EXPECT_TRUE(body->RubberBandActive());
  EXPECT_FALSE(a->Dragging());
  QTest::mouseMove(a, QPoint(210, 12));
  QTest::mouseRelease(a, Qt::LeftButton, Qt::ShiftModifier, QPoint(210, 12));
  EXPECT_FALSE(body->RubberBandActive());
  EXPECT_TRUE(host_.marked.count(a));
  EXPECT_TRUE(host_.marked.count(b));
  EXPECT_EQ(QRect(a->Left(), a->Top(), a->Width(), a->Height()), QRect(100, 50, 40, 20));

  // With a tool chosen, a click on an element inserts in the section at
  // the point translated into it, snapped.
  host_.calls.clear();
  host_.tool = 1;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(13, 3));
  const std::vector<Call> clicks = host_.Notices(kNoticeClickInSection + 2);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].a, 312);
  EXPECT_EQ(clicks[0].b, 56);
  EXPECT_EQ(QRect(b->Left(), b->Top(), b->Width(), b->Height()), QRect(300, 50, 40, 20));
}

TEST_F(DesignerElementControl, DoubleClickAsksForThePropertiesAndStartsNoDrag) {
  TSesPrvek* e = BuildOne(100, 50, 40, 20, false);
  QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(e->Dragging());
  EXPECT_EQ(host_.QueryCodes().back(), kQueryProperties);
  QTest::mouseMove(e, QPoint(30, 15));
  EXPECT_EQ(e->Left(), 100);
  const std::vector<Call> pos = host_.Notices(kNoticeMousePosition);
  ASSERT_FALSE(pos.empty());
  EXPECT_EQ(pos.back(), (Call{false, kNoticeMousePosition, 130, 65, nullptr}));
}

// ---- drawing ----

QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(DesignerElementControl, ElementsDrawAsTheyPrint) {
  TPredloha t = DesignHead();
  // A frame filled red (colour index 9) with a black pen, a diagonal line,
  // a text and a detail report.
  t.push_back("T,8,0,10,10,60,40,,3,0,0,0,9,0,,,,,\"\",0,\"\"");
  t.push_back("T,7,0,100,10,60,20,,1,0,0,16,15,0,,,,,\"\",0,\"\"");
  t.push_back("T,1,0,200,10,200,30,Arial,14,0,0,0,0,238,\"MMMM\",0,0,0,\"\",0,\"\"");
  t.push_back("T,15,0,450,10,50,50,,1,0,0,0,15,0,,,,,\"\",0,\"\"");
  Build(t);
  TOddil* body = paper_->Section(2);
  const QImage frame = Grab(ElementAt(body, 0));
  EXPECT_EQ(frame.pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(frame.pixel(2, 20), qRgb(0, 0, 0));  // a pen of 3, inset by 1
  EXPECT_EQ(frame.pixel(4, 20), qRgb(255, 0, 0));
  // The line's diagonal from bottom-left to top-right crosses the middle.
  const QImage line = Grab(ElementAt(body, 1));
  int on_diagonal = 0, elsewhere = 0;
  for (int y = 1; y < 19; ++y) {
    on_diagonal += (y >= 7 && y <= 12) && qGray(line.pixel(30, y)) < 100;
    elsewhere += (y < 6 || y > 13) && qGray(line.pixel(30, y)) < 100;
  }
  EXPECT_GE(on_diagonal, 1);
  EXPECT_EQ(elsewhere, 0);
  const QImage text = Grab(ElementAt(body, 2));
  int dark = 0;
  for (int y = 1; y < 29; ++y)
    for (int x = 1; x < 199; ++x) dark += qGray(text.pixel(x, y)) < 100;
  EXPECT_GT(dark, 100);
  // Text stays inside the element: its right part is white.
  int beyond = 0;
  for (int y = 1; y < 29; ++y)
    for (int x = 150; x < 199; ++x) beyond += qGray(text.pixel(x, y)) < 100;
  EXPECT_EQ(beyond, 0);
  const QImage detail = Grab(ElementAt(body, 3));
  int black = 0;
  for (int y = 5; y < 45; ++y)
    for (int x = 5; x < 45; ++x) black += detail.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(black, 100);
  EXPECT_LT(black, 1500);
}

TEST_F(DesignerElementControl, AFieldShowsItsPictureWhenItHoldsOneElseItsText) {
  Build(DesignHead());
  TOddil* body = paper_->Section(2);
  reportengine::TSiReportElement element(&definition_);
  auto* control = new TSesPrvek(body);
  control->SetElement(&element);
  reportengine::TSiReportElement& e = *control->Element();
  e.kind = reportengine::ekField;
  e.left = 20;
  e.top = 20;
  e.width = 80;
  e.height = 40;
  e.value.text = "WWWW";
  e.element_flags = reportengine::efBit4;  // stretched
  paper_->AddElement(body, control);
  const auto dark = [](const QImage& img) {
    int n = 0;
    for (int y = 2; y < img.height() - 2; ++y)
      for (int x = 2; x < img.width() - 2; ++x) {
        const QRgb c = img.pixel(x, y);
        n += qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
      }
    return n;
  };
  EXPECT_GT(dark(Grab(control)), 30);
  EXPECT_EQ(Grab(control).pixel(40, 20) == qRgb(0, 0, 255), false);

  QImage blue(10, 10, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  reportengine::TPicture picture;
  picture.SetImage(blue);
  e.SetPicture(&picture);
  const QImage shown = Grab(control);
  EXPECT_EQ(shown.pixel(40, 20), qRgb(0, 0, 255));
  EXPECT_EQ(dark(shown), 0);
  EXPECT_EQ(control->geometry(), QRect(20, 20, 80, 40));
}

TEST_F(DesignerElementControl, ElementsOfAnyContentPaintWithoutACrash) {
  TPredloha t = DesignHead();
  // Every kind, with sizes of nothing, negative and odd, rotated and rich
  // texts, a bar code of text it cannot code and lines of every flag.
  for (int kind = 0; kind <= 16; ++kind)
    t.push_back("T," + std::to_string(kind) + ",0,5,5,60,30,Arial,10,0,0,0,0,238,\"{\\\\rtf1 x\",0,0,0,\"\",0,\"\"");
  t.push_back("T,1,0,5,5,0,0,Arial,10,0,0,0,0,238,\"nic\",0,0,0,\"\",0,\"\"");
  t.push_back("T,1,0,5,5,-20,-5,Arial,10,0,0,0,0,238,\"záporně\",0,0,0,\"\",0,\"\"");
  t.push_back("T,1,0,5,5,80,80,Roman 12cpi,10,0,0,56,0,238,\"{\\\\rtf1{\\\\b tučně\",900,0,0,\"\",0,\"\"");
  t.push_back("T,7,0,5,5,40,40,,9,0,3,127,15,0,,,,,\"\",0,\"\"");
  t.push_back("T,12,0,5,5,90,30,,8,0,7,0,15,0,,,,,\"žluť ###\",0,\"\"");
  t.push_back("T,9,0,5,5,4,4,,0,0,0,0,5,1,,,,,\"\",0,\"\"");
  Build(t, 3.0f);
  TOddil* body = paper_->Section(2);
  ASSERT_EQ(body->ElementCount(), 23);
  for (int i = 0; i < body->ElementCount(); ++i) {
    TSesPrvek* e = ElementAt(body, i);
    e->SetSelected(i % 2 == 0);
    const QImage img = Grab(e);
    EXPECT_EQ(img.size(), e->size()) << i;
  }
  EXPECT_FALSE(Grab(paper_.get()).isNull());
}

TEST_F(DesignerElementControl, SelectionMarks) {
  TSesPrvek* e = BuildOne(10, 10, 60, 40, false);
  const QRgb grey = qRgb(128, 128, 128), silver = qRgb(192, 192, 192);
  // Not selected: a silver outline only.
  QImage img = Grab(e);
  EXPECT_EQ(img.pixel(30, 0), silver);
  EXPECT_NE(img.pixel(2, 2), grey);
  e->SetSelected(true);
  img = Grab(e);
  for (QPoint p : {QPoint(2, 2), QPoint(29, 2), QPoint(57, 2), QPoint(2, 19), QPoint(57, 19), QPoint(2, 37),
                   QPoint(29, 37), QPoint(57, 37)})
    EXPECT_EQ(img.pixel(p), grey) << p.x() << "," << p.y();
  // Marked: four corner squares, hollow unless it is also the current one.
  e->SetSelected(false);
  e->SetMultiSelected(true);
  img = Grab(e);
  EXPECT_EQ(img.pixel(0, 0), grey);
  EXPECT_NE(img.pixel(2, 2), grey);
  EXPECT_NE(img.pixel(29, 2), grey);
  e->SetSelected(true);
  img = Grab(e);
  EXPECT_EQ(img.pixel(2, 2), grey);
  EXPECT_EQ(img.pixel(57, 37), grey);
  EXPECT_NE(img.pixel(29, 2), grey);
}

}  // namespace
}  // namespace pel::reportdesigner::paper::testing
