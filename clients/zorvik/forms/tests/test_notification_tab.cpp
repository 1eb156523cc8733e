// The main window's tab of received notifications: the page sits in it and
// fills from the kept answers attached to it once the tab is shown.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>

#include "clients/zorvik/forms/WinDownForm.h"
#include "clients/zorvik/notifications/tests/kept_fixture.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::zorvik::forms {
namespace {

using namespace notifications::testing;

// The window is built but FormCreate is not called, so the tab is tried without the lock, the
// store or a loaded query list. The setup's two seams answer in place of message boxes, so the run
// cannot stop on one.
TEST(ZorvikNotificationTab, TheTabShowsTheAttachedNotifications) {
  qt_test_app();
  samples::TempDir dir;
  const std::string client = dir.path() + "001/Febrix/";
  std::filesystem::create_directories(client + "Data/Set");
  WinDownSetup setup;
  setup.places = {client, client + "Archiv/", client + "Data/", client + "Data/Set/"};
  setup.seams.show_box = [](const std::string&, char, const void*) { return true; };
  setup.seams.ask_yes_no = [](const std::string&) { return false; };
  TWinDownForm window(setup);

  // Two kept notifications differ in identifier and date, A from March and B from January, so the
  // row that appears later tells which of them passed the page's date choice.
  KeptFixture kept(KeptDocument(Incapacity("VznikDpnInfo", "A", "1", "2026-03-05 07:00:00") +
                                Incapacity("TrvaniDpnInfo", "B", "2", "2026-01-05 07:00:00")));
  notifications::forms::NotificationPageSources sources;
  sources.kept = &kept.kept;
  sources.clock = [] { return answers::LocalTime{2026, 3, 5, 12, 0, 0}; };
  // The sources point into kept, which is declared after the window and therefore goes first; the
  // page must not be refreshed once the test body has ended.
  window.notification_list().Attach(std::move(sources));

  auto* pages = window.findChild<QTabWidget*>("PageControl");
  ASSERT_NE(pages, nullptr);
  const int tab = pages->indexOf(window.findChild<QWidget*>("TsNotifikace"));
  ASSERT_GE(tab, 0);
  EXPECT_EQ(pages->tabText(tab).toStdString(), "Seznam obdržených notifikací neschopenek");
  auto* list = pages->widget(tab)->findChild<QTableWidget*>("listboxDictionary");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rowCount(), 0);

  window.show();
  pages->setCurrentIndex(tab);
  // The clock given to the page says 5.3.2026, the day of A, while B dates from 5.1.2026. The list
  // was empty after Attach, so it was showing the tab that filled it.
  ASSERT_EQ(list->rowCount(), 1);  // today's only
  EXPECT_EQ(list->item(0, 8)->text().toStdString(), "A");
  window.hide();
}

}  // namespace
}  // namespace pel::clients::zorvik::forms
