// The connection settings dialog: controls filled from the object, "&Uložit"
// enabled by a change, saved back (passwords enciphered), the question on
// closing with unsaved changes, and the owned object freed when another
// one is handed over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "services/net/net_settings.h"
#include "services/windows/F_NastavPrip.h"
#include "services/windows/tests/services_ui_app.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::services {
namespace {

class NetSettingsDialogTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previous_ = params::SetStartParams(nullptr);
    ResetConnectionLog();
  }
  void TearDown() override {
    ResetConnectionLog();
    (void)params::SetStartParams(std::move(previous_));
  }
  std::string ini() const { return dir_.path() + "Refresko.INI"; }

  testsupport::TempDir dir_;
  std::unique_ptr<params::TParamSpust_obj> previous_;
};

TEST_F(NetSettingsDialogTest, FillsEditsAndSavesOnlyAfterAChange) {
  TKovraNetSet set(ini());
  set.PortalUser = "firma";
  set.PortalPassword = "p&w";
  set.DoLog = false;
  TFNastavPrip d;
  EXPECT_EQ(d.Pages->currentIndex(), 2);  // "Připojení" at the first opening
  d.Prepare(&set, false, 1);
  EXPECT_EQ(d.Pages->currentIndex(), 1);
  EXPECT_EQ(d.Pages->tabText(1), QString::fromUtf8("Uživatel"));
  EXPECT_EQ(d.edLUsername->text(), "firma");
  EXPECT_EQ(d.edLPassword->text(), "p&w");
  EXPECT_EQ(d.edLPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d.ChBUseSSL->isChecked());
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_FALSE(b->isEnabled());

  d.edProxyServer->setText("gate");
  d.edPassword->setText("  sec ");
  d.ChbDomenLogin->setChecked(true);
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_TRUE(b->isEnabled());
  QTest::mouseClick(d.BtS2, Qt::LeftButton);
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_FALSE(b->isEnabled());

  TKovraNetSet loaded(ini());
  EXPECT_EQ(loaded.ProxyServer, "gate");
  EXPECT_EQ(loaded.ProxyPassword, "sec");
  EXPECT_EQ(loaded.PortalPassword, "p&w");
  EXPECT_TRUE(loaded.DomainLogin);

  // An index outside the pages keeps the page shown last.
  d.Prepare(&set, false, 7);
  EXPECT_EQ(d.Pages->currentIndex(), 1);
}

TEST_F(NetSettingsDialogTest, ClosingWithUnsavedChangesAsksAndSavesOnYesOnly) {
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    TKovraNetSet set(ini());
    TFNastavPrip d;
    d.Prepare(&set, false, 0);
    d.edProxyPort->setText(answer == platform::Answer::Yes ? "8080" : "9999");
    host_->clear();
    host_->queue_answer(answer);
    auto* close = d.Pages->currentWidget()->findChildren<QPushButton*>().last();
    ASSERT_EQ(close->text(), QString::fromUtf8("&Zavřít"));
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_EQ(host_->entries().size(), 1u);
    EXPECT_EQ(host_->entries()[0].message.caption, "Ukládání");
    EXPECT_EQ(host_->entries()[0].message.text, "Chcete před odchodem uložit nastavení ?");
    EXPECT_EQ(TKovraNetSet(ini()).ProxyPort, answer == platform::Answer::Yes ? "8080" : "")
        << static_cast<int>(answer);
  }
  // Nothing changed: no question.
  TKovraNetSet set(ini());
  TFNastavPrip d;
  d.Prepare(&set, false, 0);
  host_->clear();
  QTest::mouseClick(d.Pages->currentWidget()->findChildren<QPushButton*>().last(), Qt::LeftButton);
  EXPECT_TRUE(host_->entries().empty());
}

}  // namespace
}  // namespace pel::services
