// The update window over rows built from an update list: both lists in step,
// checks by Enter and the install button, the states' colours, the
// description with its link, the inputs locked during an operation, the
// stop button, and the window action of an empty file name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QStatusBar>

#include <memory>
#include <string>

#include "core/ini/ini_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "launcher/engine/InstalledVersions.h"
#include "services/net/download_progress.h"
#include "services/windows/DownloadWindows.h"
#include "tools/refresko/engine/U_Refresko.h"
#include "tools/refresko/window/U_UpdateForm.h"

namespace pel::refresko {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "refresko_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::string Record(int task, const std::string& version) {
  std::string rec(20, '\0');
  rec[0] = static_cast<char>(task);
  rec[1] = static_cast<char>(version.size());
  rec.replace(2, version.size(), version);
  return rec;
}

class UpdateFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)App();
    dir_.write_file("SETLOOM.EXE", Record(1, "2601.5") + Record(3, "2601.5") + Record(9, "2601.5"));
    list_ = "[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.8\r\n[V_MZDY2602.1]\r\nSoubor2=M2.exe\r\nText=Unor\r\n"
            "WebOdkaz=https://portal/unor\r\n[V_MZDY2601.8]\r\nSoubor2=M1.exe\r\n"
            "[FONDY]\r\nVerze=2601.5\r\n";
    run_.interactive = false;  // nothing of the engine asks here
    updater_ = std::make_unique<TUpdater>(run_, UpdaterSettings{}, dir_.path() + "Refresko");
    updater_->list.LoadFromBytes(list_);
    updater_->account_files = {"M2.EXE", "M1.EXE"};
    updater_->versions = std::make_unique<TAktVerzionSet>(dir_.path() + "SETLOOM.EXE", true);
    updater_->BuildRows(true);
    form_ = std::make_unique<TUpdateForm>(*updater_);
  }
  void TearDown() override {
    form_.reset();
    updater_.reset();
  }

  samples::TempDir dir_;
  std::string list_;
  UpdaterRunState run_;
  std::unique_ptr<TUpdater> updater_;
  std::unique_ptr<TUpdateForm> form_;
};

TEST_F(UpdateFormTest, ListsChecksAndDescription) {
  QListView* rows = form_->findChild<QListView*>("MemAktVerze");
  QListView* states = form_->findChild<QListView*>("LbStav");
  ASSERT_TRUE(rows && states);
  ASSERT_EQ(rows->model()->rowCount(), 3);
  struct Expect {
    const char* state;
    bool checked, enabled;
  };
  const Expect expected[] = {
      {" Více dostupných aktualizací", true, true}, {" Je aktuální", false, false}, {" Není dostupná", false, false}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QModelIndex r = rows->model()->index(i, 0), s = states->model()->index(i, 0);
    EXPECT_EQ(s.data().toString().toStdString(), expected[i].state);
    EXPECT_EQ(r.data(Qt::CheckStateRole).toInt() == Qt::Checked, expected[i].checked);
    EXPECT_EQ(static_cast<bool>(r.flags() & Qt::ItemIsEnabled), expected[i].enabled);
  }
  EXPECT_EQ(states->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
  EXPECT_TRUE(states->model()->index(2, 0).data(Qt::ForegroundRole).isValid());  // grey
  EXPECT_FALSE(states->model()->index(1, 0).data(Qt::ForegroundRole).isValid());

  QPushButton* install = form_->findChild<QPushButton*>("BtNainstaluj");
  EXPECT_TRUE(install->isEnabled());
  // Enter toggles the current row's check; the state list follows the row.
  rows->setCurrentIndex(rows->model()->index(0, 0));
  EXPECT_EQ(states->currentIndex().row(), 0);
  QTest::keyClick(rows, Qt::Key_Return);
  EXPECT_FALSE(updater_->rows[0].checked);
  EXPECT_FALSE(install->isEnabled());
  // A disabled row keeps its check.
  EXPECT_FALSE(rows->model()->setData(rows->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(updater_->rows[1].checked);
  states->setCurrentIndex(states->model()->index(0, 0));
  EXPECT_EQ(rows->currentIndex().row(), 0);
  QTest::keyClick(rows, Qt::Key_Enter);
  EXPECT_TRUE(install->isEnabled());

  const QString text = form_->findChild<QTextBrowser*>("RichPopis")->toPlainText();
  EXPECT_TRUE(text.startsWith("MZDY\n"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("Pořadí scházejících aktualizací :")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("- Unor...více viz. odkaz : https://www.kovra.cz\\V_MZDY2602.1")));
  EXPECT_TRUE(form_->findChild<QTextBrowser*>("RichPopis")->toHtml().contains("href=\"V_MZDY2602.1\""));
}

TEST_F(UpdateFormTest, InputsLockedDuringAnOperationAndStop) {
  form_->NastavVstupy(false);
  EXPECT_FALSE(form_->findChild<QMenu*>("MNainstaluj")->isEnabled());
  EXPECT_FALSE(form_->findChild<QMenu*>("MStahni")->isEnabled());
  EXPECT_FALSE(form_->MemAktVerze->isEnabled());
  EXPECT_TRUE(form_->Konec->isEnabled());
  EXPECT_TRUE(form_->MVerze->isEnabled());
  QPushButton* stop = form_->findChild<QPushButton*>("BtPrerusit");
  ASSERT_TRUE(stop->isEnabled());
  // The frame is the portal client's host frame; its status bar shows
  // while the operation runs, and the stop reaches a running download.
  ASSERT_EQ(services::HostProgressFrame(), form_->DownLoadPanel);
  EXPECT_TRUE(form_->DownLoadPanel->StatusBar->isVisibleTo(form_.get()));
  bool download_stopped = false;
  form_->DownLoadPanel->SetStopCallback([&] { download_stopped = true; });
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_TRUE(updater_->stop);
  EXPECT_TRUE(download_stopped);
  form_->NastavVstupy(true);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(form_->DownLoadPanel->StatusBar->isVisibleTo(form_.get()));
  EXPECT_TRUE(form_->findChild<QMenu*>("MNainstaluj")->isEnabled());
}

TEST_F(UpdateFormTest, WindowActionWithoutAFileName) {
  struct Case {
    int action;
    const char* status;
  };
  for (const Case& c : {Case{2, "Není zadán soubor pro instalaci !!!"}, Case{3, "Není zadán soubor pro stažení !!!"}}) {
    run_.window_action = c.action;
    TUpdateForm form(*updater_);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.findChild<QLabel*>("LbAktStav")->text().toStdString(), c.status);
    form.close();
  }
}

// "Texty Instalací" opens the launcher's versions window over the record
// file this run loaded: its current versions list the three tasks.
TEST_F(UpdateFormTest, InstallationTextsOpenTheVersionsWindow) {
  QAction* texts = form_->findChild<QAction*>("MTextyInstalaci");
  ASSERT_TRUE(texts);
  int rows = -1;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "FDosVerForm" || !w->isVisible()) continue;
      seen = true;
      if (auto* current = w->findChild<QTreeView*>("lv_Aktualni")) rows = current->model()->rowCount();
      w->close();
    }
  });
  texts->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(rows, 3);
}

}  // namespace
}  // namespace pel::refresko
