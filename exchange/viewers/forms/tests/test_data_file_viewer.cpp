// The data-file viewer's window: the listed files with their label columns,
// and no window for a missing folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>
#include <array>
#include <memory>
#include <string>

#include "exchange/viewers/forms/DatView2.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::exchange::viewers;

TEST(DataFileViewerForm, ListsTheDataFilesWithTheirLabels) {
  (void)qt_test_app();
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  pel::testsupport::TempDir dir;
  std::array<char, 13> label{};
  label[1] = 3, label[2] = 26, label[3] = 1, label[12] = 'I';
  dir.write_file("MZ_KMEN.DTA", std::string(label.data(), label.size()));
  dir.write_file("NOTES.TXT", "x");
  dir.write_file("X.DAT", "x");
  TFileViewForm form(nullptr, dir.path());
  EXPECT_TRUE(form.windowTitle().startsWith(QString::fromUtf8("Seznam datových souborů ") +
                                            QString::fromStdString(dir.path()) + QString::fromUtf8(" ( volné místo: ")));
  EXPECT_GE(form.minimumWidth(), 650);
  QTreeWidget* list = form.findChild<QTreeWidget*>("LVDat");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  const QTreeWidgetItem* kmen = list->topLevelItem(0);
  EXPECT_EQ(kmen->text(0), "MZ_KMEN.DTA");
  EXPECT_EQ(kmen->text(1), "13");
  EXPECT_EQ(kmen->text(5), "01/2026");
  EXPECT_EQ(kmen->text(6), "IN");
  EXPECT_EQ(kmen->text(8), QString::fromUtf8("Kmenové údaje ( 0 ) "));
  EXPECT_EQ(list->topLevelItem(1)->text(0), "X.DAT");
  EXPECT_TRUE(list->topLevelItem(1)->text(5).isEmpty());
  EXPECT_EQ(list->headerItem()->text(7), "Podnik ( ID1 )");
  // A file added appears after F5.
  dir.write_file("MZ_MESP.DTA", "");
  form.Refresh();
  EXPECT_EQ(list->topLevelItemCount(), 3);
  // The pop-up menu's views; the details show the label columns.
  const QList<QAction*> views = form.PopupMenu->actions();
  ASSERT_EQ(views.size(), 4);
  EXPECT_EQ(views[2]->text(), "List");
  views[2]->trigger();
  EXPECT_EQ(form.View(), 2);
  EXPECT_EQ(form.LVIcons->count(), 3);
  EXPECT_EQ(form.Views->currentWidget(), form.LVIcons);
  views[3]->trigger();
  EXPECT_EQ(form.Views->currentWidget(), list);
  // "Tisk" asks the print dialog first; cancelled, nothing is printed.
  int asked = 0;
  ui::SetPrintDialogAsk([&](QPrinter&, QWidget*) { return ++asked, false; });
  form.Print();
  ui::SetPrintDialogAsk(nullptr);
  EXPECT_EQ(asked, 1);
}

TEST(DataFileViewerForm, OpensOnlyOverAnExistingFolder) {
  (void)qt_test_app();
  pel::testsupport::TempDir dir;
  EXPECT_FALSE(OpenDataFileViewer(dir.path() + "chybi/"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_TRUE(OpenDataFileViewer(dir.path()));
}
