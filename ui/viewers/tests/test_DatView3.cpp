// The employee's documents: descriptions beside the documents, importing
// with free names, copying with the description, deleting both to the
// trash after one question, and a list that never shows descriptions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files/file_utils.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/DatView3.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {
// The names the window's list shows, sorted.
std::vector<std::string> ListedNames(const TFileViewFormDokumenty& viewer) {
  std::vector<std::string> names;
  const auto* list = viewer.findChild<QTreeView*>("List");
  if (list == nullptr) return names;
  const QModelIndex root = list->rootIndex();
  for (int r = 0; r < list->model()->rowCount(root); ++r)
    names.push_back(list->model()->index(r, 0, root).data().toString().toStdString());
  std::sort(names.begin(), names.end());
  return names;
}

class Documents : public ::testing::Test {
 protected:
  fs::path root_ = fs::temp_directory_path() / ("pel_docs_" + std::to_string(::getpid()));
  fs::path docs_ = root_ / "Dokumenty";
  fs::path outside_ = root_ / "jinde";
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec_ = *owned_;
  std::unique_ptr<platform::ScopedDialogHost> host_;
  void SetUp() override {
    qt_test_app();
    fs::create_directories(docs_);
    fs::create_directories(outside_);
    fs::create_directories(root_ / "data" / "Trash" / "files");
    fs::create_directories(root_ / "data" / "Trash" / "info");
    // The trash of this test, not the user's.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root_ / "data").string()));
    host_ = std::make_unique<platform::ScopedDialogHost>(std::move(owned_));
  }
  void TearDown() override {
    host_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string write(const fs::path& p, const std::string& content) const {
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  static std::string read(const fs::path& p) { return pel::core::ReadFileToString(p.string()); }
};
}  // namespace

TEST_F(Documents, DescriptionIsCreatedReadAndSaved) {
  const std::string doc = write(docs_ / "smlouva.pdf", "pdf");
  EXPECT_EQ(DescriptionPath(doc), (docs_ / "smlouva.LINF").string());
  ASSERT_TRUE(CreateDescription(doc, "Účetní ( ID: 7 )"));
  TDocDescription d = ReadDescription(doc);
  EXPECT_TRUE(d.exists);
  EXPECT_EQ(d.owner, "Účetní ( ID: 7 )");
  EXPECT_GT(d.time, 40000);
  EXPECT_EQ(d.note, "");
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Poznamka=A===\r\n"), std::string::npos);
  // Windows-1250 on disk.
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Owner=\xda\xe8" "etn\xed"), std::string::npos);

  ASSERT_TRUE(SaveDescriptionNote(doc, "Mzdová", "  podepsáno  "));
  d = ReadDescription(doc);
  EXPECT_EQ(d.note, "podepsáno");
  EXPECT_EQ(d.last_editor, "Mzdová");
  EXPECT_EQ(d.owner, "Účetní ( ID: 7 )");
  ASSERT_TRUE(SaveDescriptionNote(doc, "Mzdová", "   "));
  EXPECT_EQ(ReadDescription(doc).note, "");
  EXPECT_NE(read(docs_ / "smlouva.LINF").find("Poznamka=A===\r\n"), std::string::npos);
}

TEST_F(Documents, ImportProposesAFreeNameOrReplaces) {
  write(docs_ / "report.pdf", "old");
  write(docs_ / "report(1).pdf", "one");
  EXPECT_EQ(ProposeFreeName(docs_.string(), "report.pdf"), "report(2).pdf");
  const std::string incoming = write(outside_ / "report.pdf", "new");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");

  rec_.queue_answer(platform::Answer::No);
  viewer.ImportFiles({incoming});
  EXPECT_EQ(read(docs_ / "report(2).pdf"), "new");
  EXPECT_EQ(ReadDescription((docs_ / "report(2).pdf").string()).owner, "Novák");
  EXPECT_TRUE(rec_.saw("Chcete jej přepsat původní soubor report.pdf? Pokud zvolíte ne, tak bude nový "
                       "automaticky přejmenován na report(2).pdf."));

  CreateDescription((docs_ / "report.pdf").string(), "původní");
  rec_.queue_answer(platform::Answer::Yes);
  viewer.ImportFiles({incoming});
  EXPECT_EQ(read(docs_ / "report.pdf"), "new");
  EXPECT_EQ(ReadDescription((docs_ / "report.pdf").string()).owner, "Novák");

  rec_.queue_answer(platform::Answer::Cancel);
  const std::string other = write(outside_ / "dalsi.txt", "x");
  viewer.ImportFiles({incoming, other});
  EXPECT_FALSE(fs::exists(docs_ / "dalsi.txt"));
}

TEST_F(Documents, CopyTakesTheDescriptionAlong) {
  const std::string with = write(docs_ / "a.pdf", "a");
  CreateDescription(with, "x");
  const std::string without = write(docs_ / "b.pdf", "b");
  fs::create_directories(root_ / "kopie");
  ASSERT_TRUE(ShellFileOperationDual(TShellOperation::Copy, {with, without},
                                     {(root_ / "kopie" / "a.pdf").string(), (root_ / "kopie" / "b.pdf").string()},
                                     true));
  EXPECT_TRUE(fs::exists(root_ / "kopie" / "a.LINF"));
  EXPECT_TRUE(fs::exists(root_ / "kopie" / "b.pdf"));
  EXPECT_FALSE(fs::exists(root_ / "kopie" / "b.LINF"));
  ASSERT_TRUE(ShellFileOperationDual(TShellOperation::Rename, {with}, {(docs_ / "c.pdf").string()}, true));
  EXPECT_TRUE(fs::exists(docs_ / "c.LINF"));
  EXPECT_FALSE(fs::exists(docs_ / "a.LINF"));
}

TEST_F(Documents, DeleteAsksOnceAndTrashesDocumentsWithDescriptions) {
  const std::string a = write(docs_ / "a.pdf", "a");
  const std::string b = write(docs_ / "b.pdf", "b");
  CreateDescription(a, "x");
  CreateDescription(b, "x");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  QTRY_COMPARE(ListedNames(viewer).size(), std::size_t{2});
  EXPECT_EQ(ListedNames(viewer), (std::vector<std::string>{"a.pdf", "b.pdf"}));
  auto* list = viewer.findChild<QTreeView*>("List");
  ASSERT_NE(list, nullptr);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);  // both documents
  ASSERT_EQ(viewer.SelectedPaths().size(), 2u);

  rec_.queue_answer(platform::Answer::No);
  viewer.DeleteToRecycleBin();
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(docs_ / "b.LINF"));

  rec_.queue_answer(platform::Answer::Yes);
  viewer.DeleteToRecycleBin();
  int questions = 0;
  for (const auto& e : rec_.entries())
    if (e.question && e.message.text == "Chcete položku opravdu vymazat do koše ?") ++questions;
  EXPECT_EQ(questions, 2);
  for (const char* gone : {"a.pdf", "b.pdf", "a.LINF", "b.LINF"}) EXPECT_FALSE(fs::exists(docs_ / gone)) << gone;
  EXPECT_TRUE(fs::exists(root_ / "data" / "Trash" / "files" / "a.LINF"));
}

TEST_F(Documents, NoteIsSavedWithCtrlSAndAfterTheQuestionOnLeaving) {
  const std::string a = write(docs_ / "a.pdf", "a");
  TFileViewFormDokumenty viewer(docs_.string(), docs_.string(), "Novák");
  viewer.ShowDescription(a, false);
  EXPECT_EQ(ReadDescription(a).owner, "-");  // a description is made for a document without one
  viewer.MemoPoznamka->setPlainText(QStringLiteral("první"));
  QTest::keyClick(&viewer, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadDescription(a).note, "první");
  EXPECT_EQ(ReadDescription(a).last_editor, "Novák");
  EXPECT_FALSE(viewer.BtUlozit->isEnabled());

  viewer.MemoPoznamka->setPlainText(QStringLiteral("druhá"));
  rec_.queue_answer(platform::Answer::Yes);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(viewer.MemoPoznamka, &out);
  EXPECT_TRUE(rec_.saw("Chcete poznámku uložit ? "));
  EXPECT_EQ(ReadDescription(a).note, "druhá");
}
