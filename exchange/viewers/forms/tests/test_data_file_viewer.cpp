// The data-file viewer's window: the listed files with their label columns,
// and no window for a missing folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "exchange/viewers/forms/DatView2.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

namespace ev = pel::exchange::viewers;

TEST(DataFileViewerForm, ListsTheDataFilesWithTheirLabels) {
  (void)qt_test_app();
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  pel::samples::TempDir dir;
  // Exactly 13 bytes, the shortest file whose label can be read. The checks below expect them to
  // come out as 01/2026 and IN.
  std::array<char, 13> label{};
  label[1] = 3, label[2] = 26, label[3] = 1, label[12] = 'I';
  dir.write_file("MZ_KMEN.DTA", std::string(label.data(), label.size()));
  dir.write_file("NOTES.TXT", "x");
  dir.write_file("X.DAT", "x");
  ev::TFileViewForm form(nullptr, dir.path());
  EXPECT_TRUE(form.windowTitle().startsWith(QString::fromUtf8("Seznam datových souborů ") +
                                            QString::fromStdString(dir.path()) + QString::fromUtf8(" ( volné místo: ")));
  EXPECT_GE(form.minimumWidth(), 650);
  QTreeWidget* list = form.findChild<QTreeWidget*>("LVDat");
  ASSERT_NE(list, nullptr);
  // NOTES.TXT matches neither pattern, so two of the three files are listed.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  const QTreeWidgetItem* kmen = list->topLevelItem(0);
  // The column numbers follow the viewer's enumeration: 0 is the name, 1 the size, 5 the period, 6
  // the state and 8 the description.
  EXPECT_EQ(kmen->text(0), "MZ_KMEN.DTA");
  EXPECT_EQ(kmen->text(1), "13");
  EXPECT_EQ(kmen->text(5), "01/2026");
  EXPECT_EQ(kmen->text(6), "IN");
  EXPECT_EQ(kmen->text(8), QString::fromUtf8("Kmenové údaje ( 0 ) "));
  EXPECT_EQ(list->topLevelItem(1)->text(0), "X.DAT");
  // A ".DAT" file is listed but gets no label columns, which are for ".DTA" files only.
  EXPECT_TRUE(list->topLevelItem(1)->text(5).isEmpty());
  EXPECT_EQ(list->headerItem()->text(7), "Podnik ( ID1 )");
  // A file added appears after F5.
  dir.write_file("MZ_MESP.DTA", "");
  form.Refresh();
  // The two earlier files and the new empty one; a file too short for a label is still listed.
  EXPECT_EQ(list->topLevelItemCount(), 3);
  // The pop-up menu's views; the details show the label columns.
  const QList<QAction*> views = form.PopupMenu->actions();
  ASSERT_EQ(views.size(), 4);
  EXPECT_EQ(views[2]->text(), "List");
  views[2]->trigger();
  EXPECT_EQ(form.View(), 2);
  // The icon list is filled on every refresh, even while the details are in front.
  EXPECT_EQ(form.LVIcons->count(), 3);
  EXPECT_EQ(form.Views->currentWidget(), form.LVIcons);
  views[3]->trigger();
  EXPECT_EQ(form.Views->currentWidget(), list);
  // "Tisk" asks the print dialog first; cancelled, nothing is printed.
  int asked = 0;
  ui::SetPrintDialogAsk([&](QPrinter&, QWidget*) { return ++asked, false; });
  form.Print();
  // The hook outlives this test and refers to the local counter, so it has to be taken away before
  // the test ends.
  ui::SetPrintDialogAsk(nullptr);
  EXPECT_EQ(asked, 1);
}

TEST(DataFileViewerForm, OpensOnlyOverAnExistingFolder) {
  (void)qt_test_app();
  pel::samples::TempDir dir;
  // The folder was not created, so the call must answer false and leave no modal window behind.
  EXPECT_FALSE(ev::OpenDataFileViewer(dir.path() + "chybi/"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The timer has to be set before the viewer opens, because that call blocks until the window
  // closes. It fires inside the window's own event loop and closes it.
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_TRUE(ev::OpenDataFileViewer(dir.path()));
}

// The file list's own commands, by their keys: copy and paste (a name
// already there takes the first free one), cut and paste from another
// folder, rename to a plain name only, delete into the trash after the
// question.
std::string Slurp(const std::string& path) {
  // Binary mode returns the bytes unchanged. A file that cannot be opened gives an empty text.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFileViewerForm, TheFileCommandsCopyPasteRenameAndDelete) {
  (void)qt_test_app();
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  // The reference is taken before ownership moves into the scope, so answers can still be queued
  // later.
  platform::RecordingDialogHost& host = *recording;
  platform::ScopedDialogHost scope(std::move(recording));
  pel::samples::TempDir dir, other, data;
  std::filesystem::create_directories(data.path() + "Trash/files");
  std::filesystem::create_directories(data.path() + "Trash/info");
  // Points the desktop's trash at a temporary folder, so the deletion below does not reach the
  // user's own trash. It must be set before the first delete.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
  dir.write_file("A.DTA", "obsah A");
  other.write_file("B.DTA", "obsah B");
  ev::TFileViewForm form(nullptr, dir.path());
  // The keys are sent to the dialog itself and so go straight to its key handler, whichever list
  // has the focus.
  const auto key = [&form](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&form, k, m); };
  const auto names = [&form] {
    std::vector<std::string> out;
    for (int i = 0; i < form.LVDat->topLevelItemCount(); ++i) out.push_back(form.LVDat->topLevelItem(i)->text(0).toStdString());
    return out;
  };
  form.SelectName("A.DTA");
  key(Qt::Key_C, Qt::ControlModifier);
  key(Qt::Key_V, Qt::ControlModifier);
  // The original keeps its name and the copy takes the first free one. "(" sorts before ".", which
  // puts the copy first.
  EXPECT_EQ(names(), (std::vector<std::string>{"A(1).DTA", "A.DTA"}));
  EXPECT_EQ(Slurp(dir.path() + "A(1).DTA"), "obsah A");

  // A second viewer over another folder; the two share nothing but the clipboard.
  ev::TFileViewForm source(nullptr, other.path());
  source.SelectName("B.DTA");
  QTest::keyClick(&source, Qt::Key_X, Qt::ControlModifier);
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(std::filesystem::exists(other.path() + "B.DTA")) << "a cut file moves";
  EXPECT_EQ(Slurp(dir.path() + "B.DTA"), "obsah B");

  // The refused names come first because they leave B.DTA in place for the next round; the only
  // accepted one is last and uses it up.
  struct Case {
    const char* wanted;
    bool renamed;
  } cases[] = {{"../C.DTA", false}, {"sub/C.DTA", false}, {"A.DTA", false}, {"C.DTA", true}};
  for (const Case& c : cases) {
    form.SelectName("B.DTA");
    // Each round has its own context, whose question answers with the wanted name instead of
    // opening an input box. It is current only until the end of the round.
    pel::base::AppContext context;
    context.LayerOpeners<ev::TViewerFormOpeners>().ask_name = [&c](QWidget*, const std::string&) {
      return std::optional<std::string>(c.wanted);
    };
    pel::base::ScopedAppContext in_context(context);
    key(Qt::Key_F2);
    EXPECT_EQ(std::filesystem::exists(dir.path() + "C.DTA"), c.renamed) << c.wanted;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "../C.DTA"));
  EXPECT_EQ(Slurp(dir.path() + "A.DTA"), "obsah A") << "an existing file is never renamed over";

  form.SelectName("C.DTA");
  // After No the file is still there and still current, so the second Delete key works on the same
  // file.
  host.queue_answer(platform::Answer::No);
  key(Qt::Key_Delete);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "C.DTA"));
  host.queue_answer(platform::Answer::Yes);
  key(Qt::Key_Delete);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "C.DTA"));
  EXPECT_TRUE(std::filesystem::exists(data.path() + "Trash/files/C.DTA"));
  // B.DTA became C.DTA and went into the trash, which leaves the two files from the first paste.
  EXPECT_EQ(names(), (std::vector<std::string>{"A(1).DTA", "A.DTA"}));
  // The temporary folder disappears with this test, so later tests must not find it as their data
  // folder.
  qunsetenv("XDG_DATA_HOME");
}
