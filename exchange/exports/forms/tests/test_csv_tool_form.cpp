// The personal-number tool's dialog offscreen: it remembers both names per
// company in the shared settings file, refuses the same file as input and
// output before touching anything, and converts over the master file.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "core/protocol/ExtInfotext.h"
#include "exchange/exports/forms/PersonalNumberCsvDialog.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "ui/tests/qt_test_app.h"

namespace pel::exchange::exports {
namespace {

namespace fs = std::filesystem;
using editors::master::testing::EditorCompany;

// Drives TFormCSVImport without a user: the tests fill the edits, call BtRefreshClick and judge
// the result by file bytes, the settings file and the messages held by the company's host. SetUp
// creates the Qt application before the first widget and writes the employees whose names the
// conversion looks up. GoogleTest builds a new fixture for each test, so the files in dir_ do not
// pass from one test to another.
class CsvToolForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // Both employees have the same surname, so one name in the input has to yield two numbers.
    co_.WriteMasterFile({{.id = 1, .number = 12, .surname = "Novák"}, {.id = 2, .number = 57, .surname = "Novák"}});
  }
  std::string Cp1250(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

  EditorCompany co_;
  samples::TempDir dir_;
  core::ScopedProtocolViewer viewer_{std::make_unique<core::RecordingProtocolViewer>()};
};

TEST_F(CsvToolForm, ConvertsAndRemembersTheNamesOfTheCompany) {
  const std::string in = dir_.write_file("in.csv", Cp1250("Jméno\r\nNovák Jan\r\n"));
  const std::string out = dir_.path() + "/out.csv";
  {
    TFormCSVImport form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Přidání osobního čísla  do csv souboru podle jména a příjmení");
    EXPECT_EQ(form.findChild<QPushButton*>("BtRefresh")->text().toStdString(), "Převést a doplnit");
    form.LoadSettings();
    EXPECT_EQ(form.DEditIn->text().toStdString(), "");
    // The blanks and quotes around the path must be stripped before the file is opened, or the
    // conversion below would find no input.
    form.DEditIn->setText(QString::fromStdString(" \"" + in + "\" "));
    form.DEditOut->setText(QString::fromStdString(out));
    EXPECT_TRUE(form.BtRefreshClick());
  }
  // "Novák Jan" fits employees 12 and 57, so both numbers go into one field, joined by an
  // asterisk.
  EXPECT_EQ(core::ReadFileToString(out), Cp1250("Jméno;OsCis\r\nNovák Jan;12*57\r\n"));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(CsvToolSettingsFile()));
  EXPECT_EQ(ini.ReadString(CsvToolSettingsSection(), "CSVImportCSVImportPathOut", ""), out);
  // The first dialog is gone by now, so this one can get the name only from the settings file.
  TFormCSVImport again;
  again.LoadSettings();
  EXPECT_EQ(again.DEditOut->text().toStdString(), out);
}

TEST_F(CsvToolForm, SameFileTwiceIsRefusedAndLeftAlone) {
  const std::string in = dir_.write_file("in.csv", Cp1250("Jméno\r\nNovák Jan\r\n"));
  const std::string bytes = core::ReadFileToString(in);
  TFormCSVImport form;
  form.DEditIn->setText(QString::fromStdString(in));
  // The added "/./" makes the two texts differ while the file is the same, so comparing the
  // strings alone would not be enough.
  form.DEditOut->setText(QString::fromStdString(dir_.path() + "/./in.csv"));
  EXPECT_FALSE(form.BtRefreshClick());
  EXPECT_TRUE(co_.host().saw("Vstupní a výstupní soubor je stejný. Převod přerušen."));
  EXPECT_EQ(core::ReadFileToString(in), bytes);
}

TEST_F(CsvToolForm, TheHelpMenuOpensTheContentsTopic) {
  TFormCSVImport form;
  form.show();
  std::vector<int> topics;
  base::CurrentAppContext().openers.show_help = [&topics](int topic) { topics.push_back(topic); };
  QAction* contents = form.findChild<QAction*>("MObsah");
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->text(), "&Obsah");
  EXPECT_TRUE(contents->isEnabled());
  contents->trigger();
  // The callback refers to the local vector, so it is removed before the vector goes out of scope.
  base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(topics, std::vector<int>{50000});
}

}  // namespace
}  // namespace pel::exchange::exports
