// The rulers: the scale of each display unit, the sections' own scales on
// a vertical ruler, and how zoom, scroll and the vertical rulers' shown
// state move them; the red mark of the mouse position.

#include <gtest/gtest.h>

#include <QImage>

#include "reportdesigner/paper/Pravitko.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::paper {
namespace {

struct DesignerRulers : ::testing::Test {
  void SetUp() override {
    host.resize(800, 600);
    top.Attach(&host, Qt::AlignTop);
    left.Attach(&host, Qt::AlignLeft);
    top.resize(800, 16);
    left.resize(16, 600);
  }
  // The application first: the widgets below need it.
  bool app = (qt_test_app(), true);
  QWidget host;
  TPravitko top, left;
};

TPravitko::Tick FirstMajorAfterZero(const std::vector<TPravitko::Tick>& ticks) {
  for (std::size_t i = 1; i < ticks.size(); ++i)
    if (ticks[i].major) return ticks[i];
  return {};
}

TEST_F(DesignerRulers, EachUnitHasItsTickSpacingAndLabels) {
  top.SetPaperWidth(300);
  struct Case {
    int units;
    int first_tick;        // pixel of the first tick after 0, from the origin
    int first_label_pixel;  // pixel of the first labelled tick after 0
    int first_label;
  };
  const Case cases[] = {
      {0, 20, 100, 1},  // inches
      {1, 20, 39, 1},   // 5 mm ticks, 1 cm = 39 hundredths
      {2, 17, 100, 6},  // a tenth of a pica = 1/60 inch; labels every 6 picas
      {3, 14, 139, 100},  // 10 points; 100 points
      {4, 14, 69, 1},   // 200 twips; 1000 twips
  };
  for (const Case& c : cases) {
    top.units = c.units;
    const std::vector<TPravitko::Tick> ticks = top.DrawnTicks();
    ASSERT_GE(ticks.size(), 3u) << c.units;
    EXPECT_EQ(ticks[0].pixel, 2);
    EXPECT_TRUE(ticks[0].major);
    EXPECT_EQ(ticks[0].label, 0);
    EXPECT_EQ(ticks[1].pixel - 2, c.first_tick) << c.units;
    const TPravitko::Tick label = FirstMajorAfterZero(ticks);
    EXPECT_EQ(label.pixel - 2, c.first_label_pixel) << c.units;
    EXPECT_EQ(label.label, c.first_label) << c.units;
    // Nothing beyond the paper.
    EXPECT_LE(ticks.back().pixel - 2, 300) << c.units;
  }
  // "0,1 mm": 1 cm at 39, 2 cm at 79 (200 / 2.54 = 78.74).
  top.units = 1;
  const std::vector<TPravitko::Tick> mm = top.DrawnTicks();
  ASSERT_GE(mm.size(), 5u);
  EXPECT_EQ(mm[4].pixel - 2, 79);
  EXPECT_EQ(mm[4].label, 2);
  EXPECT_FALSE(mm[3].major);
}

TEST_F(DesignerRulers, ZoomScrollAndTheVerticalRulersMoveTheScale) {
  top.SetPaperWidth(400);
  top.SetVisibility(false, true);
  EXPECT_EQ(top.Origin(), 2);
  top.SetVisibility(true, true);
  EXPECT_EQ(top.Origin(), 18);
  EXPECT_EQ(top.DrawnTicks()[0].pixel, 18);
  EXPECT_TRUE(top.isVisibleTo(&host));
  left.SetVisibility(false, true);
  EXPECT_FALSE(left.isVisibleTo(&host));

  top.SetZoom(1.5f);
  top.SetScrollOffset(30);
  const std::vector<TPravitko::Tick> ticks = top.DrawnTicks();
  EXPECT_EQ(ticks[0].pixel, 18 - 30);
  EXPECT_EQ(FirstMajorAfterZero(ticks).pixel, 150 + 18 - 30);
  EXPECT_EQ(ticks[1].pixel, 30 + 18 - 30);
  top.SetMarker(2, 100, 5);
  EXPECT_EQ(top.MarkerPixel(), 150 + 18 - 30);
  top.SetMarker(2, -1, 5);
  EXPECT_EQ(top.MarkerPixel(), std::nullopt);
}

TEST_F(DesignerRulers, AVerticalRulerShowsEachVisibleSectionFromZero) {
  left.ClearSegments();
  left.AddSegment(0, 40);   // report start
  left.AddSegment(1, 30);   // page head (the hidden ones have no segment)
  left.AddSegment(2, 200);  // body
  const auto& s = left.Segments();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].pixel_start, 2);
  EXPECT_EQ(s[1].pixel_start, 2 + 40 + 16);
  EXPECT_EQ(s[2].pixel_start, 2 + 40 + 16 + 30 + 16);
  // Every segment's scale starts at 0 at its own start.
  std::vector<int> zeros;
  for (const TPravitko::Tick& t : left.DrawnTicks())
    if (t.label == 0 && t.major) zeros.push_back(t.pixel);
  EXPECT_EQ(zeros, (std::vector<int>{2, 58, 104}));

  left.SetZoom(2.0f);
  EXPECT_EQ(s[1].pixel_start, 2 + 80 + 16);
  EXPECT_EQ(s[2].pixel_start, 2 + 80 + 16 + 60 + 16);

  left.SetMarker(2, -1, 25);
  EXPECT_EQ(left.MarkerPixel(), 50 + 174);
  left.SetScrollOffset(20);
  EXPECT_EQ(left.MarkerPixel(), 50 + 174 - 20);
  left.SetMarker(3, -1, 25);  // a section without a segment
  EXPECT_EQ(left.MarkerPixel(), std::nullopt);
  left.SetMarker(2, -1, -1);
  EXPECT_EQ(left.MarkerPixel(), std::nullopt);
}

TEST_F(DesignerRulers, TheMarkAndTheTicksArePainted) {
  top.SetPaperWidth(300);
  top.SetMarker(0, 55, 0);
  QImage img = top.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(img.pixel(57, y), qRgb(255, 0, 0)) << y;
  // A minor tick at 20 from y 6 to 10 on the white band; the band ends
  // with the paper.
  EXPECT_EQ(img.pixel(22, 8), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(22, 4), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(102, 1), qRgb(0, 0, 0));  // the inch's major tick
  EXPECT_NE(img.pixel(400, 8), qRgb(255, 255, 255));

  left.AddSegment(0, 40);
  left.AddSegment(1, 30);
  left.SetMarker(1, -1, 10);
  img = left.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(img.pixel(x, 68), qRgb(255, 0, 0)) << x;
  EXPECT_EQ(img.pixel(8, 50), img.pixel(8, 300));  // the bar between sections: no band
  EXPECT_EQ(img.pixel(8, 30), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace pel::reportdesigner::paper
