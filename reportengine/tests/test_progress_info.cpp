// The progress window "Informace" of a print run: its texts, and that a stop
// asked for while the data go to the printer is not taken until the button
// may be pressed again.

#include <gtest/gtest.h>

#include <memory>

#include "reportengine/progress/TFormInfo.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reportengine {
namespace {

TEST(ProgressInfo, StopIsTakenOnlyWhileTheButtonMayBePressed) {
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& host = *owned;
  platform::ScopedDialogHost scoped(std::move(owned));
  {
    TFormInfo info;
    EXPECT_EQ(host.open_progress_bars(), 1);
    info.ShowPreparingItem(12);  // the first refresh always shows
    EXPECT_EQ(host.last_progress_text(), "Připravuji tisk položky číslo: 12");
    info.ShowPreparingItem(13);  // the next record, well within half a second: not shown
    EXPECT_EQ(host.last_progress_text(), "Připravuji tisk položky číslo: 12");

    info.ShowSendingToPrinter();
    EXPECT_EQ(host.last_progress_text(), "Odesílám data do tiskárny ...");
    host.press_progress_cancel();
    EXPECT_FALSE(info.Cancelled());

    info.ShowSavingReport();
    EXPECT_EQ(host.last_progress_text(), "Ukládám sestavu ...");
    EXPECT_TRUE(info.Cancelled());
  }
  EXPECT_EQ(host.open_progress_bars(), 0);
}

}  // namespace
}  // namespace pel::reportengine
