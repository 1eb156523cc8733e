/*
 * Drives the import dialog as a user would: it finds widgets by object name, clicks them and reads
 * back what they show. The fixture owns the fakes and the recording dialog host; a run points at
 * those fakes and the form at the run, so each test builds them in that order. Showing the form
 * loads the input, the import button runs the steps, and the hand-over puts an item into items_
 * and closes the form. Closing empties the views, so their content has to be checked before that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "clients/submission/tests/platform_import_dialogs.h"
#include "clients/submission/forms/FnactiForm.h"
#include "clients/submission/tests/import_fakes.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::submission::forms {
namespace {

using namespace fakes;

// The node test depends on this layout: no white space stands between the tags inside the root, so
// the root has two children, the comment and datumOd, and its three attributes give three table
// rows.
const char* const kQuery = R"(<?xml version="1.0" encoding="UTF-8"?>
<DZDPN verze="2020.0" vs="1234567890" nam="Pila"><!--dotaz--><datumOd>2025-02-07</datumOd></DZDPN>
)";

// Binary mode keeps the line ends as they are on disk, so the result can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SubmissionImportForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets need the application object, so it comes first. The raw host pointer is taken before
    // the move, because afterwards scoped_ holds the host.
    qt_test_app();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }

  // The seams point into the fixture, so the run must not outlive the test. No clock is set, which
  // is why the tests here compare an item's name with its identifier and not with a fixed value.
  std::unique_ptr<TSubmissionImport> MakeRun(TClientVariant variant) {
    TSubmissionImportSeams seams;
    seams.crypto = &crypto_;
    seams.certificates = &certificates_;
    seams.dialogs = &dialogs_;
    seams.store = &store_;
    seams.add_item = [this](const TNewQueryItem& item) {
      items_.push_back(item);
      return true;
    };
    auto run = std::make_unique<TSubmissionImport>(variant, std::move(seams), true);
    run->Settings().variable_number = "1234567890";
    run->Settings().sender_id = "AAA";
    run->Settings().email = "mzdy@example.cz";
    return run;
  }

  // EXPECT stands here because ASSERT cannot be used in a function that returns a value; a wrong
  // object name is reported by that name.
  template <class T>
  T* Find(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Entry 0 stands for the loading and entries 1 to 8 for the import steps, so a filing that is
  // loaded but not yet imported gives one true and eight false.
  std::vector<bool> Ticks(QWidget& form) {
    std::vector<bool> ticks;
    auto* list = Find<QListWidget>(form, "RxChStav");
    for (int i = 0; i < list->count(); ++i) ticks.push_back(list->item(i)->checkState() == Qt::Checked);
    return ticks;
  }

  samples::TempDir dir_;
  FakeCrypto crypto_;
  FakeCertificates certificates_;
  TPlatformImportDialogs dialogs_;
  MemoryStore store_;
  std::vector<TNewQueryItem> items_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(SubmissionImportForm, ImportSaveAndHandOver) {
  const std::string input = dir_.write_file("vstup/dotaz.xml", kQuery);
  auto run = MakeRun(TClientVariant::SickLeave);
  std::string stored_input_folder, stored_output_folder;
  const std::string saved_path = dir_.path() + "ulozeno.xml";
  TImportFormContext context;
  context.run = run.get();
  context.store_input_folder = [&](const std::string& f) { stored_input_folder = f; };
  context.store_output_folder = [&](const std::string& f) { stored_output_folder = f; };
  context.program_folder = dir_.path();
  std::string proposed;
  context.choose_save_path = [&](const std::string& p) {
    proposed = p;
    return std::optional<std::string>(saved_path);
  };
  // The form takes the context by value, so the callbacks have to be in it before this line.
  TFmNacti form(TClientVariant::SickLeave, context);
  form.SetInputFile(input);
  form.SetInputCaption("dotaz.xml");
  form.SetOutputCaption("1.xml");
  form.show();

  EXPECT_EQ(form.windowTitle(), "Import dat");
  EXPECT_EQ(Ticks(form), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
  auto* import = Find<QPushButton>(form, "BtImport");
  auto* send = Find<QPushButton>(form, "BtSend");
  auto* save = Find<QPushButton>(form, "BtSave");
  EXPECT_TRUE(import->isEnabled());
  EXPECT_FALSE(send->isEnabled());
  EXPECT_NE(Find<QPlainTextEdit>(form, "MemXMLIn")->toPlainText().indexOf("datumOd"), -1);

  QTest::mouseClick(import, Qt::LeftButton);
  EXPECT_EQ(Ticks(form), std::vector<bool>(9, true));
  EXPECT_FALSE(import->isEnabled());
  EXPECT_TRUE(send->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  EXPECT_NE(Find<QPlainTextEdit>(form, "MemEr")->toPlainText().indexOf("( OK ): DZDPN"), -1);
  EXPECT_EQ(Find<QPlainTextEdit>(form, "MemXmlOut")->toPlainText().toStdString(), run->Envelope());
  auto* tree_out = Find<QTreeWidget>(form, "TreeViewOut");
  ASSERT_EQ(tree_out->topLevelItemCount(), 1);
  EXPECT_EQ(tree_out->topLevelItem(0)->text(0), "GovTalkMessage");
  EXPECT_EQ(stored_input_folder, dir_.path() + "vstup/");

  QTest::mouseClick(save, Qt::LeftButton);
  // The output folder was left empty, so the proposal is the program folder followed by the output
  // caption, "1.xml". The folder stored afterwards comes from the path the callback chose, not
  // from this proposal.
  EXPECT_EQ(proposed, dir_.path() + "1.xml");
  EXPECT_EQ(ReadAll(saved_path), run->Envelope());
  EXPECT_EQ(stored_output_folder, dir_.path());

  // Queued before the click, because the name is asked for while the click is still being handled.
  host_->queue_text(std::nullopt);  // the item's name box cancelled: the identifier
  QTest::mouseClick(send, Qt::LeftButton);
  ASSERT_EQ(items_.size(), 1u);
  EXPECT_EQ(items_.front().name, items_.front().file_ident);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(std::filesystem::exists(input));  // "Vymazat vstupní soubor po načtení" is ticked by default
  // Closing cleared the run's views.
  EXPECT_EQ(Ticks(form), std::vector<bool>(9, false));
  EXPECT_TRUE(Find<QPlainTextEdit>(form, "MemXmlOut")->toPlainText().isEmpty());
  EXPECT_FALSE(send->isEnabled());
}

TEST_F(SubmissionImportForm, FailedImportKeepsTheFileAndOffersNoHandOver) {
  // The inner element is never closed: the file can be read, so entry 0 stays ticked, but parsing
  // it in step 1 fails.
  const std::string input = dir_.write_file("dotaz.xml", "<DZDPN><neuzavreno></DZDPN>");
  auto run = MakeRun(TClientVariant::SickLeave);
  TImportFormContext context;
  context.run = run.get();
  TFmNacti form(TClientVariant::SickLeave, context);
  form.SetInputFile(input);
  form.show();
  QTest::mouseClick(Find<QPushButton>(form, "BtImport"), Qt::LeftButton);
  EXPECT_EQ(Ticks(form), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
  const QString lines = Find<QPlainTextEdit>(form, "MemEr")->toPlainText();
  EXPECT_TRUE(lines.startsWith("( Error ): ")) << lines.toStdString();
  EXPECT_TRUE(lines.endsWith("( Error ): import dat přerušen")) << lines.toStdString();
  EXPECT_TRUE(host_->saw("Import dat přerušen !!!"));
  EXPECT_FALSE(Find<QPushButton>(form, "BtSend")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(form, "BtSave")->isEnabled());
  form.reject();
  // The deletion box is ticked by default, yet the input goes only with a completed hand-over, and
  // none took place here.
  EXPECT_TRUE(std::filesystem::exists(input));
  EXPECT_TRUE(items_.empty());
}

TEST_F(SubmissionImportForm, SelectedNodeShowsItsAttributesAndText) {
  const std::string input = dir_.write_file("dotaz.xml", kQuery);
  auto run = MakeRun(TClientVariant::SickLeave);
  TImportFormContext context;
  context.run = run.get();
  TFmNacti form(TClientVariant::SickLeave, context);
  form.SetInputFile(input);
  form.show();
  auto* tree = Find<QTreeWidget>(form, "TreeViewiN");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "DZDPN");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "[KOMENTÁŘ]dotaz");
  EXPECT_EQ(root->child(1)->child(0)->text(0), "[TEXT] 2025-02-07");
  tree->setCurrentItem(root);
  auto* values = Find<QTableWidget>(form, "ValueList");
  ASSERT_EQ(values->rowCount(), 3);
  EXPECT_EQ(values->item(0, 0)->text(), "verze");
  EXPECT_EQ(values->item(0, 1)->text(), "2020.0");
  tree->setCurrentItem(root->child(1));
  // datumOd has no attributes, so the rows of the root must be gone; the value field shows the
  // text held by its child node.
  EXPECT_EQ(values->rowCount(), 0);
  EXPECT_EQ(Find<QLineEdit>(form, "EdHodnota")->text(), "2025-02-07");

  auto* text = Find<QPlainTextEdit>(form, "MemXMLIn");
  QTextCursor cursor = text->textCursor();
  // Block 1 is the second line. The declaration takes 38 characters and a line end, so the block
  // starts at 39 and the cursor lands on 42: the row counts from one, while column and position
  // count from zero.
  cursor.setPosition(text->document()->findBlockByNumber(1).position() + 3);
  text->setTextCursor(cursor);
  EXPECT_EQ(Find<QLabel>(form, "LbCaretIn")->text(), QString("Ř:2 S:3 Pz:%1").arg(cursor.position()));
}

TEST_F(SubmissionImportForm, ESubmissionShowsTheIcoInsteadOfTheUid) {
  auto run = MakeRun(TClientVariant::ESubmission);
  run->Settings().sender_id = "12345678";
  TImportFormContext context;
  context.run = run.get();
  context.uid = "UID-1";
  TFmNacti form(TClientVariant::ESubmission, context);
  form.SetInputFile(dir_.write_file("x.xml", kQuery));
  form.show();
  // A child of a hidden window is never visible, so this check means something only after show().
  EXPECT_FALSE(Find<QLineEdit>(form, "EdUIDUser")->isVisible());
  auto* ico = Find<QLineEdit>(form, "EdIndentPvs");
  EXPECT_EQ(ico->text(), "12345678");
  bool labelled = false;
  // The caption alone is not enough: the label must also have the field as its buddy, which ties
  // the two together for the keyboard focus.
  for (auto* label : form.findChildren<QLabel*>()) labelled |= label->text() == "IČ organizace :" && label->buddy() == ico;
  EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace pel::clients::submission::forms
