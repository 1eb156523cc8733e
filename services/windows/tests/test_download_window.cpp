// The portal client's window and frame: "Přerušit" stops the running
// transfer, the frame is made only when messages were shown, and the bar
// follows files of any size.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "services/net/download_progress.h"
#include "services/windows/F_DownLoad.h"
#include "services/windows/tests/services_ui_app.h"

namespace pel::services {
namespace {

using DownloadWindowTest = test::WindowTest;

TEST_F(DownloadWindowTest, TheStopButtonStopsTheRunningTransfer) {
  TDownLoadPanel host;
  SetHostProgressFrame(&host);
  TDownLForm form(true);
  {
    TDownloadProgressRun run;  // a request starts: the host's stop is tied
    ASSERT_TRUE(static_cast<bool>(host.StopCallback));
    QTest::mouseClick(form.findChild<QPushButton*>("btnStop"), Qt::LeftButton);
    EXPECT_TRUE(run.State().stop.load());
    EXPECT_TRUE(DownloadStopRequested());
    EXPECT_FALSE(static_cast<bool>(host.StopCallback));  // taken away by the stop
  }
  EXPECT_EQ(host.ProgressText->text(), QString::fromUtf8("Odpojeno"));
  SetHostProgressFrame(nullptr);
  ResetDownloadWindow();
}

TEST_F(DownloadWindowTest, FrameOnlyWhenMadeWithMessagesAndTheBarTakesBigFiles) {
  EXPECT_EQ(TDownLForm(false).OwnFrame(), nullptr);
  TDownLForm form(true);
  ASSERT_NE(form.OwnFrame(), nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Aktualizace"));
  auto* frame = form.findChild<TDownLoadPanel*>("DownLoadPanel");
  ASSERT_NE(frame, nullptr);
  const long long big = 6LL << 30;  // 6 GB: beyond the bar's int
  frame->SetProgressBar(0, big);
  frame->SetProgressBar(big / 2, big);
  auto* bar = frame->findChild<QProgressBar*>("ProgressBar");
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_NEAR(static_cast<double>(bar->value()) / bar->maximum(), 0.5, 0.001);
  frame->ShowProgressText("Přenos: 12");
  EXPECT_EQ(frame->findChild<QLabel*>("ProgressText")->text(), QString::fromUtf8("Přenos: 12"));
}

}  // namespace
}  // namespace pel::services
