#include <QApplication>
#include <QLabel>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/MailFrameList.h"
#include "printtemplates/forms/FrameTPostrel.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::printtemplates {
namespace {

void App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

std::time_t local(int y, int m, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

struct MailFrame : ::testing::Test {
  MailFrame() {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
  }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

TEST_F(MailFrame, OutputNamesAreShownByPeriodDateAndOrder) {
  const std::time_t march15 = local(2026, 3, 15);
  struct Case {
    const char* name;
    const char* shown;  // "" not listed
  };
  const Case cases[] = {{"001_0226.LEF", "02/26-15.03.2026-001"},
                        {"12_0126.LEF", ""},
                        {"archiv.LEF", ""},
                        {"0001_0226.LEF", ""},
                        {"999_1225.LEF", "12/25-15.03.2026-999"}};
  for (const Case& c : cases)
    EXPECT_EQ(MailOutputDisplayText(c.name, march15).value_or(""), c.shown) << c.name;
}

TEST_F(MailFrame, TheListFillsFromTheKindsFolderAndButtonsCallTheScreensFunctions) {
  const std::string data = dir.path();
  std::filesystem::create_directories(data + "Export/");
  for (const char* n : {"001_0226.LEF", "archiv.LEF", "0001_0226.LEF"}) std::ofstream(data + "Export/" + n) << "x";
  std::string filled, deleted;
  TFFuncNastav f;
  f.fill_from_disk = [&](const std::string& p) { filled = p; };
  TFrameMail frame(nullptr, 8, &f, data);
  EXPECT_EQ(frame.ExportFolder(), data + "Export/");
  ASSERT_EQ(frame.Vystupy->rowCount(), 1);

  QTest::mouseClick(frame.BtnNaplnit, Qt::LeftButton);  // nothing selected yet
  EXPECT_TRUE(host->saw("Není výbran výstup pro naplnění!!!"));
  frame.LbVystupy->setCurrentIndex(frame.Vystupy->index(0, 0));
  QTest::mouseClick(frame.BtnNaplnit, Qt::LeftButton);
  EXPECT_EQ(filled, data + "Export/001_0226.LEF");
  host->clear();
  QTest::mouseClick(frame.BtnSmazat, Qt::LeftButton);  // no delete function registered
  EXPECT_TRUE(host->saw("Zatím nezadáno !!!"));

  // A change notification of the screen refreshes the list.
  std::ofstream(data + "Export/002_0226.LEF") << "x";
  f.Changed();
  EXPECT_EQ(frame.Vystupy->rowCount(), 2);
  frame.AktPozRadek(3, 12);
  EXPECT_EQ(frame.StatusPanel1->text(), QStringLiteral("  3/12"));
}

// Right-clicks the list's first row and clicks the pop-up menu's item.
void ChooseFromPopup(TFrameMail& frame, const QString& item) {
  QListView& list = *frame.LbVystupy;
  const QPoint at = list.visualRect(frame.Vystupy->index(0, 0)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QContextMenuEvent right(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &right);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  QAction* chosen = nullptr;
  for (QAction* a : popup->actions())
    if (a->text() == item) chosen = a;
  ASSERT_NE(chosen, nullptr) << item.toStdString();
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
}

TEST_F(MailFrame, TheListsPopupMenuCallsTheScreensFunctions) {
  const std::string data = dir.path();
  std::filesystem::create_directories(data + "Export/");
  std::ofstream(data + "Export/001_0226.LEF") << "x";
  std::vector<std::string> calls;
  TFFuncNastav f;
  f.fill_new = [&] { calls.push_back("new"); };
  f.fill_from_disk = [&](const std::string& p) { calls.push_back("disk " + p); };
  f.sending_settings = [&] { calls.push_back("settings"); };
  f.delete_output = [&](const std::string& p) { calls.push_back("delete " + p); };
  TFrameMail frame(nullptr, 8, &f, data);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ASSERT_EQ(frame.Vystupy->rowCount(), 1);
  const std::string path = data + "Export/001_0226.LEF";
  struct Case {
    const char* item;
    std::string call;
  };
  const Case cases[] = {{"Naplnit nový výstup", "new"},
                        {"Výstup z disku ", "disk " + path},
                        {"Nastavení odesílání", "settings"},
                        {"Smazat položku", "delete " + path}};
  for (const Case& c : cases) {
    calls.clear();
    ChooseFromPopup(frame, QString::fromUtf8(c.item));
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.item;
  }
  // A screen that registered no settings function is told so.
  f.sending_settings = nullptr;
  ChooseFromPopup(frame, QString::fromUtf8("Nastavení odesílání"));
  EXPECT_TRUE(host->saw("Zatím nezadáno !!!"));
}

TEST_F(MailFrame, KindsSetFolderAndButtonsAndAFrameWithoutFunctionsDoesNothing) {
  TFrameMail other(nullptr, 21, nullptr, dir.path());
  EXPECT_EQ(other.ExportFolder(), dir.path() + "ExportOst/");
  EXPECT_TRUE(other.BTkmenS->isHidden());
  EXPECT_TRUE(other.BtZmenUt->isHidden());
  EXPECT_EQ(other.BtnNaplnit->text(), QStringLiteral("Načíst z vybrané odeslané"));
  // Without function settings the list is not filled and buttons stay silent.
  std::filesystem::create_directories(dir.path() + "ExportOst/");
  std::ofstream(dir.path() + "ExportOst/001_0126.LEF") << "x";
  TFrameMail silent(nullptr, 21, nullptr, dir.path());
  EXPECT_EQ(silent.Vystupy->rowCount(), 0);
  QTest::mouseClick(silent.BtKmenPred, Qt::LeftButton);
  QTest::mouseClick(silent.BtnNaplnit, Qt::LeftButton);
  EXPECT_TRUE(host->entries().empty());

  TFrameMail records(nullptr, 17, nullptr, dir.path());
  EXPECT_EQ(records.ExportFolder(), dir.path() + "ExportEvid/");
  EXPECT_FALSE(records.BTkmenS->isHidden());
  EXPECT_EQ(records.BTkmenS->text(), QStringLiteral("Tisk sestavy"));
  TFrameMail none(nullptr, 5, nullptr, dir.path());
  EXPECT_TRUE(none.ExportFolder().empty());
  EXPECT_EQ(none.BtZmenUt->text(), QStringLiteral("Naplnit nový výstup výpl. lístků"));
}

}  // namespace
}  // namespace pel::printtemplates
