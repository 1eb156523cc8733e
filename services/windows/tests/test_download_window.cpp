// The portal client's window and frame: "Přerušit" stops the running
// transfer, the frame is made only when messages were shown, and the bar
// follows files of any size.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "services/net/cloud.h"
#include "services/net/download.h"
#include "services/net/download_progress.h"
#include "services/net/net_settings.h"
#include "services/net/tests/portal_stand_in.h"
#include "services/windows/DownloadWindows.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/TempDir.h"

namespace pel::services {
namespace {

using DownloadWindowTest = test::WindowTest;

TEST_F(DownloadWindowTest, TheStopButtonStopsTheRunningTransfer) {
  TDownLoadPanel host;
  // The host frame is registered before the request starts, because the start of the run is what
  // ties StopCallback to it.
  SetHostProgressFrame(&host);
  TDownLForm form(true);
  {
    TDownloadProgressRun run;  // a request starts: the host's stop is tied
    ASSERT_TRUE(static_cast<bool>(host.StopCallback));
    // The click goes to the form's button, yet its effect is checked on the run's own state, on
    // the general stop query and on the host frame, so a stop that reaches just one of them fails.
    QTest::mouseClick(form.findChild<QPushButton*>("btnStop"), Qt::LeftButton);
    EXPECT_TRUE(run.State().stop.load());
    EXPECT_TRUE(DownloadStopRequested());
    EXPECT_FALSE(static_cast<bool>(host.StopCallback));  // taken away by the stop
  }
  EXPECT_EQ(host.ProgressText->text(), QString::fromUtf8("Odpojeno"));
  // Takes back the pointer to the local panel before the panel is destroyed.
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
  // 6 x 2^30 is 6,442,450,944, while a 32-bit int ends at 2,147,483,647. The LL suffix makes the
  // shift itself run in 64 bits.
  const long long big = 6LL << 30;  // 6 GB: beyond the bar's int
  frame->SetProgressBar(0, big);
  frame->SetProgressBar(big / 2, big);
  auto* bar = frame->findChild<QProgressBar*>("ProgressBar");
  // The maximum is a divisor in the next check. Half of the size, 3,221,225,472, has to show as
  // half of the bar's own range, whatever that range is; the tolerance leaves room for rounding.
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_NEAR(static_cast<double>(bar->value()) / bar->maximum(), 0.5, 0.001);
  frame->ShowProgressText("Přenos: 12");
  EXPECT_EQ(frame->findChild<QLabel*>("ProgressText")->text(), QString::fromUtf8("Přenos: 12"));
}

// The cloud transfer's window against the portal's local stand-in: one
// window per request, always with its frame, and "Přerušit" stops an upload
// without losing the backup.
class CloudWindowTest : public test::WindowTest {
 protected:
  void SetUp() override {
    test::WindowTest::SetUp();
    ASSERT_TRUE(services::test::PortalStandIn().ok()) << "openssl or python3 missing";
    std::ofstream(dir_.path() + "net.ini") << "[Downloader]\r\nDoLog=0\r\n";
    set_ = std::make_unique<TKovraNetSet>(dir_.path() + "net.ini");
    SetCurrentNetSettings(set_.get());
    SetPortalCaFile(services::test::PortalStandIn().ca());
    SetCloudSettings(TCloudSettings{"", "cloud", "heslo", services::test::PortalStandIn().ca()});
    // The factory counts the forms made, those that carry their frame and title, and those freed.
    // The last count comes from the destroyed signal, which a QObject sends while it is deleted,
    // so equal counts of made and freed mean that no form outlived its request.
    SetCloudWindowFactory([this]() -> std::unique_ptr<TDownloadWindow> {
      auto form = std::make_unique<TDownUpLForm>();
      ++made_;
      if (form->OwnFrame() && form->windowTitle() == QString::fromUtf8("Datový přenos")) ++with_frame_;
      QObject::connect(form.get(), &QObject::destroyed, [this] { ++freed_; });
      return form;
    });
  }
  void TearDown() override {
    // The factory captures the fixture, and the net settings were given as a raw pointer to set_.
    // Both are withdrawn here, before the fixture's members are destroyed.
    SetCloudWindowFactory({});
    ResetDownloadWindow();
    SetCloudSettings(std::nullopt);
    SetPortalCaFile({});
    SetCurrentNetSettings(nullptr);
    (void)SetDownloadMessageMode("H");
  }
  std::string backup(const std::string& name, size_t size) {
    const std::string path = dir_.path() + name;
    std::ofstream(path, std::ios::binary) << std::string(size, 'z');
    return path;
  }
  // Searches Qt's own list of top-level widgets, so it does not depend on the factory's counters.
  static bool AnyCloudFormLeft() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("DownUpLForm")) return true;
    return false;
  }
  samples::TempDir dir_;
  std::unique_ptr<TKovraNetSet> set_;
  int made_ = 0, freed_ = 0, with_frame_ = 0;
};

TEST_F(CloudWindowTest, TwoUploadsMakeAndFreeTheFormTwice) {
  const std::string folder = services::test::PortalStandIn().base("https") + "/dav/";
  for (const char* name : {"ui-MZ202601.ZIP", "ui-MZ202602.ZIP"}) {
    std::string collected, content = "zaloha";
    ASSERT_TRUE(CloudRequest(collected, folder + name, WebMethod::Put, content)) << collected;
    // Checked after each upload and not just at the end, so a form kept until the next request is
    // noticed.
    EXPECT_EQ(made_, freed_);
    EXPECT_FALSE(AnyCloudFormLeft());
  }
  EXPECT_EQ(made_, 2);
  // Silent or not, the form has its own frame.
  (void)SetDownloadMessageMode("T");
  std::string collected;
  EXPECT_TRUE(CheckCloudUrl(collected, folder + "ui-MZ202601.ZIP")) << collected;
  EXPECT_EQ(made_, 3);
  EXPECT_EQ(freed_, 3);
  EXPECT_EQ(with_frame_, 3);
}

TEST_F(CloudWindowTest, StopButtonDuringAnUploadKeepsTheBackup) {
  const std::string big = backup("slow-ui-MZ202603.ZIP", 8 << 20);
  bool clicked = false;
  // The user presses "Přerušit" once the window shows the upload running.
  QTimer user;
  // The upload call returns only when the transfer is over, so the click has to come from a timer
  // that fires while the call handles events. Waiting for the speed text means the transfer has
  // begun, and the flag limits the timer, which fires about each millisecond, to one click.
  QObject::connect(&user, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TDownUpLForm*>(w);
      if (!form || clicked || !form->isVisible()) continue;
      auto* text = form->findChild<QLabel*>("ProgressText");
      if (text && text->text().contains(QLatin1String("KB/Sek."))) {
        clicked = true;
        QTest::mouseClick(form->findChild<QPushButton*>("btnStop"), Qt::LeftButton);
      }
    }
  });
  user.start(1);
  std::string collected;
  EXPECT_FALSE(SendBackupsToCloud(collected, services::test::PortalStandIn().base("https") + "/dav/", {big}));
  user.stop();
  // Shows that the button was really pressed, so the false result above is not just an upload that
  // failed by itself.
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(std::filesystem::exists(big));
  EXPECT_EQ(collected, " - Spojení přerušeno uživatelem");
  EXPECT_TRUE(host_->saw("Spojení přerušeno uživatelem"));
  EXPECT_EQ(made_, freed_);
  EXPECT_FALSE(AnyCloudFormLeft());
}

}  // namespace
}  // namespace pel::services
