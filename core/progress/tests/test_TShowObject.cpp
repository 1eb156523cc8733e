/*
 * Drives a progress manager through a recording dialog host and a clock the tests move by hand, so
 * no test waits or draws. Calls go in through show_, and the results are read back from the bar,
 * from the window and from what the host recorded. The three tests cover the range arithmetic, the
 * throttling of reports, and the life of the window from its first bar to its closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/progress/TShowObject.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;

namespace {

class ShowObjectTest : public ::testing::Test {
 protected:
  ShowObjectTest()
      : guard_(std::make_unique<platform::RecordingDialogHost>()),
        show_([this] { return now_; }) {}
  platform::RecordingDialogHost& Host() {
    // The unchecked cast holds because guard_ was given a RecordingDialogHost; a test that
    // installs another host must not call this.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  std::int64_t now_ = 1000;
  // Stays above show_: members are destroyed in reverse order, so the manager goes while the guard
  // still exists.
  platform::ScopedDialogHost guard_;
  TShowObject show_;
};

TEST_F(ShowObjectTest, RangesKeepTheirOffset) {
  TProgresPanel* bar = nullptr;
  show_.AddBar(bar);
  ASSERT_NE(bar, nullptr);
  show_.SetBarRange(bar, 5, 5);  // equal ends: three below the maximum
  // The minimum becomes 5 - 3 = 2 and turns into the offset, which leaves a gauge of 0 to 3.
  EXPECT_EQ(bar->Offset, 2);
  EXPECT_EQ(bar->GaugeMin, 0);
  EXPECT_EQ(bar->GaugeMax, 3);

  show_.SetBarRange(bar, 100, 200);
  show_.SetBarPosition(bar, 150);
  // Positions are kept without the offset: 150 - 100 = 50.
  EXPECT_EQ(bar->Position, 50);
  EXPECT_EQ(bar->GaugeMax, 100);
  // Outside the range nothing is shown.
  now_ += 1000;
  // The clock was moved on first, so it is the range that holds these back: 201 is one above the
  // maximum, 99 one below the minimum.
  show_.SetBarPosition(bar, 201);
  show_.SetBarPosition(bar, 99);
  EXPECT_EQ(bar->Position, 50);

  show_.SetBarRange(bar, 10, 5);
  EXPECT_TRUE(Host().saw("Chybně zadané Min Max"));
  // The reversed range is reported and dropped; offset and gauge are still those of 100 to 200.
  EXPECT_EQ(bar->Offset, 100);
  EXPECT_EQ(bar->GaugeMax, 100);

  show_.SetBarRange(bar, -4, 6);  // no offset below zero
  EXPECT_EQ(bar->Offset, 0);
  EXPECT_EQ(bar->GaugeMin, -4);
  show_.RemoveBar(bar);
  EXPECT_EQ(bar, nullptr);
}

TEST_F(ShowObjectTest, ReportsAreThrottled) {
  TProgresPanel* bar = nullptr;
  show_.AddBar(bar);
  show_.SetBarRange(bar, 0, 100);
  show_.SetBarPosition(bar, 10);
  now_ += 100;
  show_.SetBarPosition(bar, 20);  // 100 ms later: not shown
  EXPECT_EQ(bar->Position, 10);
  now_ += 201;
  // now_ stands at 1301 here, 201 ms after the report that was not shown.
  show_.SetBarPosition(bar, 30);  // 301 ms after the first
  EXPECT_EQ(bar->Position, 30);
}

TEST_F(ShowObjectTest, BarStackCaptionAndHeight) {
  EXPECT_FALSE(show_.IsStopRequested());  // no window yet
  TProgresPanel* outer = nullptr;
  TProgresPanel* inner = nullptr;
  show_.AddBar(outer);
  // The window outlives its bars, so w holds until CloseWindow and must not be used after it.
  TProgressScreen& w = *show_.Window();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Caption, "...");
  show_.SetWindowAndBarText(outer, "Export");
  EXPECT_EQ(w.Caption, "Export");
  show_.AddBar(inner);
  show_.SetWindowAndBarText(inner, "Soubor");  // the caption is taken
  EXPECT_EQ(w.Caption, "Export");
  EXPECT_EQ(inner->Title, "Soubor");
  EXPECT_EQ(Host().open_progress_bars(), 2);

  show_.RemoveBar(outer);  // the caption goes to the last bar left
  EXPECT_EQ(outer, nullptr);
  EXPECT_EQ(w.Caption, "Soubor");
  // One bar adds 64 to the 37 of an empty window.
  EXPECT_EQ(w.Height, 64 + 37);
  show_.RemoveBar(inner);
  EXPECT_FALSE(w.Visible);
  EXPECT_EQ(w.Caption, "...");
  EXPECT_EQ(w.Height, 37);
  EXPECT_EQ(Host().open_progress_bars(), 0);

  // The stop request is polled, and a new bar clears it.
  show_.AddBar(outer);
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Caption, "...");
  Host().press_progress_cancel();
  EXPECT_TRUE(show_.IsStopRequested());
  show_.AddBar(inner);
  EXPECT_FALSE(w.StopRequested);
  // Both bars are still open here. CloseWindow gets no reference to outer and inner, so it cannot
  // clear them, and neither may be used afterwards.
  show_.CloseWindow();
  EXPECT_EQ(show_.Window(), nullptr);
  EXPECT_EQ(Host().open_progress_bars(), 0);
  EXPECT_FALSE(show_.IsStopRequested());
}

}  // namespace
