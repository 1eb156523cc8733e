// The paper and its section panels: what a design puts on them, the order
// the panels stack in, what a panel draws, and the height drag, rubber
// band and tool clicks of a panel.

#include <QImage>
#include <QScrollBar>

#include "reportdesigner/paper/tests/paper_fixture.h"

namespace pel::reportdesigner::paper::testing {
namespace {

using design::TPredloha;

// Two groups, numbered from 0, with header and footer heights 30/22 and 26/18, plus four elements:
// two in the body, one in the second group's header (the S1 line) and the Z line in a further
// section. The tests below count on these positions and heights, so a changed line here shifts
// their expected numbers.
TPredloha WithGroups() {
  TPredloha t = DesignHead();
  t.push_back("I,4,0,\"#1\",1,30,1,22,0");
  t.push_back("I,4,1,\"#2\",1,26,1,18,0");
  t.push_back(FrameLine("T", 10, 10, 100, 20));
  t.push_back(FrameLine("T", 200, 40, 50, 30));
  t.push_back(FrameLine("S1", 5, 5, 40, 10));
  t.push_back("Z,1,0,10,10,300,20,Arial,12,0,1,2,0,238,\"Přehled mezd\",0,0,0,\"\",0,\"\"");
  return t;
}

using DesignerPaper = PaperTest;

TEST_F(DesignerPaper, ADesignPutsItsSectionsAndElementsOnThePaper) {
  Build(WithGroups(), 1.5f);
  ASSERT_EQ(paper_->SectionCount(), 9);
  const QStringList captions = {"Začátek sestavy", "Hlava stránky", "Tělo sestavy", "Konec sestavy", "Pata stránky",
                                "Začátek skupiny 1", "Konec skupiny 1", "Začátek skupiny 2", "Konec skupiny 2"};
  // Positions 0 to 4 are the fixed sections; group g, counted from 0, has its header at 5 + 2g and
  // its footer at 6 + 2g. IndexOdd must equal the position, since the panel's notices carry it as
  // the section number.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(paper_->Section(i)->caption, captions[i]);
    EXPECT_EQ(paper_->Section(i)->IndexOdd, i);
  }
  // A position outside the list gives null at both ends instead of an out-of-range access.
  EXPECT_EQ(paper_->Section(9), nullptr);
  EXPECT_EQ(paper_->Section(-1), nullptr);
  EXPECT_EQ(paper_->Section(2)->caption_colour, QColor(255, 0, 0));
  EXPECT_EQ(paper_->Section(5)->caption_colour, QColor(0, 128, 0));
  EXPECT_EQ(paper_->Section(7)->SectionHeight(), 26);

  EXPECT_EQ(paper_->ElementCount(), 4);
  EXPECT_EQ(paper_->Section(2)->ElementCount(), 2);
  EXPECT_EQ(paper_->Section(7)->ElementCount(), 1);
  // Pixel bounds are the element's units times the zoom, halves to even.
  TSesPrvek* second = ElementAt(paper_->Section(2), 1);
  // 200, 40, 50, 30 units times 1.5.
  EXPECT_EQ(second->geometry(), QRect(300, 60, 75, 45));
  TSesPrvek* in_group = ElementAt(paper_->Section(7), 0);
  EXPECT_EQ(in_group->geometry(), QRect(8, 8, 60, 15));  // 7.5 -> 8
  EXPECT_TRUE(paper_->Section(7)->HasElement(in_group));
  // The paper is 700 units wide, so 1050 pixels here. A panel is one pixel narrower than the
  // paper, while SectionWidth stays in units whatever the zoom.
  EXPECT_EQ(paper_->width(), 1050);
  EXPECT_EQ(paper_->Section(0)->width(), 1049);
  EXPECT_EQ(paper_->Section(2)->SectionWidth(), 700);
  EXPECT_EQ(paper_->Section(2)->height(), 316);  // 1.5 x 200 + the bar

  // A new zoom works from the stored units, not from the rounded pixels, so nothing drifts. The
  // caption bar keeps its 16 pixels: 200 + 16 here against 300 + 16 above.
  paper_->SetZoom(1.0f);
  EXPECT_EQ(second->geometry(), QRect(200, 40, 50, 30));
  EXPECT_EQ(paper_->Section(2)->height(), 216);
}

// Position in the list and place on the paper differ: headers run from the outer group to the
// inner one, footers the other way round, with the body between them.
TEST_F(DesignerPaper, SectionsStackInPrintOrderAndHiddenOnesLeaveNoGap) {
  TPredloha t = WithGroups();
  t.push_back("I,3,3,0,20,0");  // report end hidden
  Build(t);
  // report start, page head, header 1, header 2, body, footer 2, footer 1,
  // (report end hidden), page foot
  const std::vector<int> order = {0, 1, 5, 7, 2, 8, 6, 4};
  int y = 0;
  // y gathers the full panel heights, bars included. Section 3 is left out of the order, so any
  // room kept for it would put the page foot at the wrong y.
  for (int position : order) {
    TOddil* s = paper_->Section(position);
    EXPECT_EQ(s->y(), y) << "section " << position;
    y += s->height();
  }
  EXPECT_TRUE(paper_->Section(3)->isHidden());
  // The paper ends one pixel below the last visible panel.
  EXPECT_EQ(paper_->height(), y + 1);
}

// Adds a group to a paper that is already built. The hidden header still takes position 9, so the
// footer is 10 and the numbering by pairs holds.
TEST_F(DesignerPaper, AGroupsSectionsStandAmongTheOthers) {
  Build(WithGroups());
  design::TPolSkupE third;
  // Counted from 0, so the caption below says 3.
  third.number = 2;
  third.header.visible = false;
  third.header.height = 24;
  third.footer.visible = true;
  third.footer.height = 24;
  paper_->AddGroupSections(third);
  ASSERT_EQ(paper_->SectionCount(), 11);
  EXPECT_EQ(paper_->Section(9)->caption, "Začátek skupiny 3");
  EXPECT_EQ(paper_->Section(10)->IndexOdd, 10);
  EXPECT_TRUE(paper_->Section(9)->isHidden());
  // The new footer stands first among the footers, right under the body.
  EXPECT_EQ(paper_->Section(10)->y(), paper_->Section(2)->y() + paper_->Section(2)->height());
}

// The section's own list and Qt's child list have to agree: the first gives the element's index,
// the second the painting order, where a later child covers an earlier one.
TEST_F(DesignerPaper, StackingOrderMovesTheElementInItsSectionList) {
  Build(WithGroups());
  TOddil* body = paper_->Section(2);
  TSesPrvek* first = ElementAt(body, 0);
  TSesPrvek* second = ElementAt(body, 1);
  // True moves the element to the end of the list, on top of the others; false moves it to the
  // front, beneath them.
  paper_->ChangeZOrder(first, true);
  EXPECT_EQ(ElementAt(body, 1), first);
  EXPECT_EQ(body->children().indexOf(first) > body->children().indexOf(second), true);
  paper_->ChangeZOrder(first, false);
  EXPECT_EQ(ElementAt(body, 0), first);
  // Removal only takes the element out of its section. The object lives on and belongs to the
  // caller, hence the delete at the end, after the last comparison with its pointer.
  paper_->RemoveElement(second);
  EXPECT_EQ(body->ElementCount(), 1);
  for (int s = 0; s < paper_->SectionCount(); ++s) EXPECT_FALSE(paper_->Section(s)->HasElement(second)) << s;
  delete second;
}

TEST_F(DesignerPaper, TheScrollBoxTellsEachScrollWithItsPosition) {
  Build(WithGroups(), 2.0f);
  TScrollBoxPravel box;
  box.resize(300, 200);
  std::vector<std::pair<char, int>> told;
  box.OnScrollH = [&](QObject* sender, int, int& position) {
    EXPECT_EQ(sender, &box);
    told.emplace_back('H', position);
  };
  box.OnScrollV = [&](QObject*, int, int& position) { told.emplace_back('V', position); };
  // The scroll box takes ownership of the widget it is given, so the fixture must let go of the
  // paper or it would be deleted twice. paper_ is null from here on.
  box.setWidget(paper_.release());
  box.show();
  // The scroll bars get their ranges when the box is laid out; without this, setValue could be
  // clamped to a stale range and no scroll would be told.
  QApplication::processEvents();
  box.horizontalScrollBar()->setValue(120);
  box.verticalScrollBar()->setValue(35);
  // Exactly one call per scroll, with the new position; showing the box has told nothing.
  EXPECT_EQ(told, (std::vector<std::pair<char, int>>{{'H', 120}, {'V', 35}}));
  EXPECT_EQ(box.widget()->x(), -120);
}

// Numbers without a kind, such as 14 just after the last one checked here, fall back to the
// "unknown" name.
TEST(DesignerPaperTables, KindNames) {
  EXPECT_EQ(KindName(2), "Položka tabulky");
  EXPECT_EQ(KindName(9), "Zaoblený rámeček");
  EXPECT_EQ(KindName(13), "Kreslicí plocha");
  EXPECT_EQ(KindName(15), "Neznámý");
  EXPECT_EQ(KindName(14), "Neznámý");
}

// ---- a section panel ----

using DesignerSectionPanel = PaperTest;

// Renders the widget together with its children. The fixed RGB32 format makes each pixel opaque,
// so it can be compared directly with a qRgb value.
QImage GrabPaperImage(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The raster step is 8 units and the zoom 1, so dots fall on pixels whose x and y are both
// multiples of 8: (16, 32) is one, (9, 8) is not.
TEST_F(DesignerSectionPanel, RasterDotsStandInTheCaptionColourAndTheBarCarriesTheCaption) {
  Build(DesignHead(40));
  TOddil* body = paper_->Section(2);
  const QImage img = GrabPaperImage(body);
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(img.pixel(8, 8), red);
  EXPECT_EQ(img.pixel(16, 32), red);
  EXPECT_EQ(img.pixel(9, 8), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(12, 12), qRgb(255, 255, 255));
  // The bar: black at its top, silver inside.
  const int H = body->height();
  // 40 units of section and 16 pixels of bar; the bar therefore covers rows 40 to 55.
  EXPECT_EQ(H, 56);
  EXPECT_EQ(img.pixel(300, H - 16), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(300, H - 15), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(300, H - 1), qRgb(0, 0, 0));
  // Counts what is not silver inside the bar, where the caption text stands. The low threshold
  // keeps the check independent of the font in use.
  int caption_pixels = 0;
  for (int y = H - 14; y < H - 2; ++y)
    for (int x = 5; x < 100; ++x) caption_pixels += img.pixel(x, y) != qRgb(192, 192, 192);
  EXPECT_GT(caption_pixels, 20);

  body->SetRaster(0, false, 8, 8, true, false);
  const QImage plain = GrabPaperImage(body);
  EXPECT_EQ(plain.pixel(8, 8), qRgb(255, 255, 255));
}

// With a width of 600 and two gaps of 30, each column gets (600 - 60) / 3 = 180. ColumnWidth
// counts the gap as well, 180 + 30 = 210, so the first gap covers x 180 to 209 and the hatch
// starts at 210.
TEST_F(DesignerSectionPanel, AMultiColumnBodyHatchesWhatLiesRightOfTheFirstColumn) {
  TPredloha t = DesignHead(80);
  t.push_back("I,2,0,826,1169,50,50,50,50,3,30");  // three columns, gap 30
  Build(t, 1.0f, 600);
  TOddil* body = paper_->Section(2);
  EXPECT_EQ(body->ColumnWidth(), 210);
  const QImage img = GrabPaperImage(body);
  // Left of the column edge the raster shows; right of it no dot, only
  // the checkered hatch.
  EXPECT_EQ(img.pixel(200, 40), qRgb(255, 0, 0));
  // 216 and 40 are multiples of 8, so a raster dot would stand here if the area were not hatched.
  // Its neighbour has the other colour of the checker pattern.
  EXPECT_EQ(img.pixel(216, 40), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(217, 40), qRgb(128, 128, 128));
  // Another raster point, further right, that must stay without its dot.
  EXPECT_EQ(img.pixel(400, 40) == qRgb(255, 0, 0), false);
  // The gap before the edge is the white hatch.
  EXPECT_EQ(img.pixel(190, 30), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(191, 30), qRgb(255, 255, 255));
  // Right of the column edge nothing can be dropped.
  QTest::mouseMove(body, QPoint(300, 40));
  EXPECT_EQ(body->cursor().shape(), Qt::ForbiddenCursor);
  QTest::mouseMove(body, QPoint(100, 40));
  EXPECT_NE(body->cursor().shape(), Qt::ForbiddenCursor);
  // Five pixels above the lower edge lies in the 16-pixel bar, where the height can be dragged.
  QTest::mouseMove(body, QPoint(100, body->height() - 5));
  EXPECT_EQ(body->cursor().shape(), Qt::SplitVCursor);
  // Other sections are not hatched.
  EXPECT_EQ(GrabPaperImage(paper_->Section(0)).pixel(400, 10), qRgb(255, 255, 255));
}

TEST_F(DesignerSectionPanel, DraggingTheBarUpStopsAtFourteenUnits) {
  TPredloha t = DesignHead(60);
  // Replaces the last line of DesignHead, which must therefore stay the raster line.
  t.back() = "I,6,0,8,8,0,1,1,0";  // no snapping
  Build(t);
  TOddil* body = paper_->Section(2);
  TOddil* report_end = paper_->Section(3);
  // The middle of the 16-pixel bar: 60 + 16 - 8 = 68.
  const int bar = body->height() - 8;
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(50, bar));
  QTest::mouseMove(body, QPoint(50, bar - 20));
  EXPECT_EQ(body->SectionHeight(), 40);
  // The sections below move along during the drag, not just at its end.
  EXPECT_EQ(report_end->y(), body->y() + 40 + 16);
  QTest::mouseMove(body, QPoint(50, bar - 200));
  EXPECT_EQ(body->SectionHeight(), 14);
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(50, bar - 200));
  // Both moves changed the height, yet the host is told once, at the release, with section 2 and
  // the final height 14.
  ASSERT_EQ(host_.Notices(kNoticeSectionHeight).size(), 1u);
  EXPECT_EQ(host_.Notices(kNoticeSectionHeight)[0], (Call{false, kNoticeSectionHeight, 2, 14, nullptr}));
  EXPECT_EQ(host_.QueryCodes().front(), kQueryPointerTool);

  // A drag back to where it started tells nothing.
  host_.calls.clear();
  // Taken anew, because the bar has moved with the height: 14 + 16 - 8 = 22.
  const int bar2 = body->height() - 8;
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(50, bar2));
  QTest::mouseMove(body, QPoint(50, bar2 + 30));
  QTest::mouseMove(body, QPoint(50, bar2));
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(50, bar2));
  EXPECT_TRUE(host_.Notices(kNoticeSectionHeight).empty());
}

// The new height is the height at the press plus the whole mouse distance, rounded to the nearest
// multiple of 8. Counting from the last snapped height instead, the second move would give 72 - 2
// = 70 and stay at 72.
TEST_F(DesignerSectionPanel, HeightDragSnapsToTheRasterWhenTheSectionSnaps) {
  Build(DesignHead(64));
  TOddil* body = paper_->Section(2);
  const int bar = body->height() - 8;
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(50, bar));
  QTest::mouseMove(body, QPoint(50, bar + 5));  // 69 -> 72
  EXPECT_EQ(body->SectionHeight(), 72);
  QTest::mouseMove(body, QPoint(50, bar + 3));  // 67 -> 64
  EXPECT_EQ(body->SectionHeight(), 64);
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(50, bar + 3));
  // The drag ends at 64, where it began, so there is nothing to tell.
  EXPECT_TRUE(host_.Notices(kNoticeSectionHeight).empty());
}

TEST_F(DesignerSectionPanel, RubberBandSelectsWhatItOverlapsByAUnit) {
  TPredloha t = DesignHead();
  t.push_back(FrameLine("T", 100, 50, 40, 20));   // right edge at 140
  t.push_back(FrameLine("T", 300, 50, 40, 20));
  Build(t);
  TOddil* body = paper_->Section(2);
  TSesPrvek* a = ElementAt(body, 0);
  TSesPrvek* b = ElementAt(body, 1);

  // One drag and the selection expected after it. Without Shift a case starts from nothing marked;
  // the Shift case builds on what the case before it has left, so the order of the rows matters.
  struct Case {
    QPoint from, to;
    Qt::KeyboardModifiers keys;
    bool a_selected, b_selected;
  };
  const Case cases[] = {
      {QPoint(10, 10), QPoint(101, 60), {}, true, false},             // one unit into a
      {QPoint(140, 10), QPoint(200, 100), {}, false, false},          // only a's edge
      {QPoint(10, 90), QPoint(500, 150), {}, false, false},           // below both
      {QPoint(500, 150), QPoint(120, 60), {}, true, true},            // drawn backwards over both
      {QPoint(320, 60), QPoint(330, 65), Qt::ShiftModifier, true, true},  // Shift keeps, b stays
  };
  for (const Case& c : cases) {
    if (!(c.keys & Qt::ShiftModifier)) host_.Clear();
    host_.calls.clear();
    // The event is sent to the panel itself, so a band can start even at a point covered by an
    // element, as in the Shift case, which begins inside b.
    QTest::mousePress(body, Qt::LeftButton, c.keys, c.from);
    EXPECT_TRUE(body->RubberBandActive());
    QTest::mouseMove(body, (c.from + c.to) / 2);
    QTest::mouseMove(body, c.to);
    QTest::mouseRelease(body, Qt::LeftButton, c.keys, c.to);
    EXPECT_FALSE(body->RubberBandActive());
    EXPECT_EQ(host_.marked.count(a) > 0, c.a_selected) << c.to.x();
    EXPECT_EQ(host_.marked.count(b) > 0, c.b_selected) << c.to.x();
    // Without Shift or Ctrl the selection is cleared first.
    EXPECT_EQ(host_.Notices(kNoticeClickInSection + 2).size(), c.keys ? 0u : 1u);
  }
  // Ctrl toggles: a band over both with Ctrl held takes both off.
  QTest::mousePress(body, Qt::LeftButton, Qt::ControlModifier, QPoint(90, 40));
  // No move comes before this release, so the band must take its end from the release point. Both
  // elements are still marked from the last case.
  QTest::mouseRelease(body, Qt::LeftButton, Qt::ControlModifier, QPoint(400, 80));
  EXPECT_TRUE(host_.marked.empty());
}

// Children are painted over their parent, so a band drawn by the panel alone would vanish behind
// the filled element. Column 120 is the band's right edge and crosses the element, which spans x
// 100 to 140.
TEST_F(DesignerSectionPanel, TheRubberBandShowsOverTheElements) {
  TPredloha t = DesignHead();
  t.push_back("T,8,0,100,50,40,20,,1,0,0,0,9,0,,,,,\"\",0,\"\"");  // filled red
  Build(t);
  TOddil* body = paper_->Section(2);
  QTest::mousePress(body, Qt::LeftButton, {}, QPoint(80, 40));
  QTest::mouseMove(body, QPoint(120, 60));
  const auto black_in_column = [&](int x) {
    const QImage img = GrabPaperImage(body);
    int n = 0;
    // Rows 52 to 59 lie inside both the element and the band, clear of their horizontal edges.
    // Asking for two black pixels of eight allows a broken line.
    for (int y = 52; y < 60; ++y) n += img.pixel(x, y) == qRgb(0, 0, 0);
    return n;
  };
  EXPECT_GE(black_in_column(120), 2);  // the band's right edge across the red frame
  QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(120, 60));
  EXPECT_EQ(black_in_column(120), 0);
}

// With a tool chosen, a click places instead of starting a band. The nearest multiples of 8 to 45
// and 29 are 48 and 32.
TEST_F(DesignerSectionPanel, AToolClickPlacesAtTheNearestRasterPoint) {
  Build(DesignHead());
  TOddil* body = paper_->Section(2);
  host_.tool = 1;
  QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(45, 29));
  // The notice code carries the section's position, here 2 for the body, and its two values are
  // the point in units.
  std::vector<Call> clicks = host_.Notices(kNoticeClickInSection + 2);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].a, 48);
  EXPECT_EQ(clicks[0].b, 32);
  EXPECT_EQ(host_.QueryCodes().back(), kQueryPointerTool);
  EXPECT_FALSE(body->RubberBandActive());

  // With Ctrl the tool stays and the chooser moves on; at zoom 2 the point
  // is halved first (halves to even).
  paper_->SetZoom(2.0f);
  // Snapping is off here, otherwise 22 and 14 would become 24 and 16. What remains is the halving:
  // 22.5 goes to 22 and 13.5 to 14.
  body->SetRaster(0, true, 8, 8, false, false);
  host_.calls.clear();
  QTest::mouseClick(body, Qt::LeftButton, Qt::ControlModifier, QPoint(45, 27));
  clicks = host_.Notices(kNoticeClickInSection + 2);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].a, 22);
  EXPECT_EQ(clicks[0].b, 14);
  EXPECT_EQ(host_.QueryCodes().back(), kQueryNextChooserEntry);
}

// Position notices carry the point inside the section, and -1, -1 once the mouse is on the caption
// bar, which has no place in the section. The counts are lower bounds, as the double click may add
// notices of its own.
TEST_F(DesignerSectionPanel, MouseOverTheSectionTellsWhereItIs) {
  Build(DesignHead());
  TOddil* head = paper_->Section(1);
  QTest::mouseMove(head, QPoint(30, 20));
  QTest::mouseMove(head, QPoint(30, head->height() - 4));
  QTest::mouseDClick(head, Qt::LeftButton, {}, QPoint(30, 10));
  const std::vector<Call> over = host_.Notices(kNoticeOverSection);
  ASSERT_GE(over.size(), 2u);
  EXPECT_EQ(over[0].a, 1);
  const std::vector<Call> pos = host_.Notices(kNoticeMousePosition);
  ASSERT_GE(pos.size(), 2u);
  EXPECT_EQ(pos[0], (Call{false, kNoticeMousePosition, 30, 20, nullptr}));
  EXPECT_EQ(pos[1], (Call{false, kNoticeMousePosition, -1, -1, nullptr}));
  // A double click asks for the section's settings once, naming the section by its position.
  ASSERT_EQ(host_.Notices(kNoticeSectionSettings).size(), 1u);
  EXPECT_EQ(host_.Notices(kNoticeSectionSettings)[0].a, 1);
}

}  // namespace
}  // namespace pel::reportdesigner::paper::testing
