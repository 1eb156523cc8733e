/*
 * Drives the import file frame through its real widgets, found by object name, over a temporary
 * folder with a few sample files. A recording dialog host takes the place of message boxes: it
 * keeps the texts shown and gives the queued answers, so refusals and questions can be tested
 * without a user. The cases cover what is shown and enabled, the checks with their messages,
 * leaving the folder field, storing the choice and removing files from the list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

using namespace pel::exchange;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, dialog host and settings record, so neither files nor recorded
// messages carry over. The frames refer to settings_, which outlives them because they are local
// to the test bodies.
class ReadDbfFrame : public ::testing::Test {
 protected:
  ReadDbfFrame() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    (void)qt_test_app();
    // Two files fit the prefix MZ_ZAVL as text, one fits it as DBF, and JINY.TXT has the right
    // extension but the wrong prefix, so both filters of the list are exercised.
    settings_.Folder = Folder();
    for (const char* name : {"MZ_ZAVL1.TXT", "MZ_ZAVL2.TXT", "MZ_ZAVL3.DBF", "JINY.TXT"})
      pel::samples::write_file_at(Folder() + name, "x");
  }
  // The cast holds because the constructor installed a RecordingDialogHost, which stays in place
  // as long as host_ lives.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  std::string Folder() const { return dir_.path() + "DBF/"; }
  template <class W>
  static W* Find(QWidget& frame, const char* name) {
    W* w = frame.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static std::vector<std::string> Listed(QWidget& frame) {
    std::vector<std::string> names;
    auto* list = Find<QListWidget>(frame, "Lb_Soubory");
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }
  // Uses key clicks and not setText, because setText would leave the edit unmodified and the frame
  // would then skip its check on leaving.
  static void Type(QWidget& frame, const std::string& folder) {
    auto* edit = Find<QLineEdit>(frame, "de_Adresar");
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(folder));
  }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  // List mode 4 picks files by prefix and extension; its defaults already select text input, which
  // the first test expects.
  pel::payrolldata::Type_ParamDb_obj settings_ = pel::payrolldata::DefaultExchangeSettings(4);
};

TEST_F(ReadDbfFrame, ShowsTheSettingsAndEnablesWhatTheDataTypeAllows) {
  TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 4, settings_);
  EXPECT_EQ(Find<QComboBox>(frame, "cb_TypDb")->currentText(), "2...TXT");
  EXPECT_EQ(Find<QComboBox>(frame, "cb_KodCS")->currentText(), "1...PC 852 (Latin 2)");
  EXPECT_EQ(Find<QComboBox>(frame, "cb_OddelVet")->currentText(), QString::fromUtf8("1...nový řádek (CR+LF)"));
  EXPECT_EQ(Find<QLineEdit>(frame, "de_Adresar")->text().toStdString(), Folder());
  EXPECT_EQ(Find<QLabel>(frame, "L_Soubory")->text(), "Soubor(y) pro Import");
  // MZ_ZAVL3.DBF is left out by its extension and JINY.TXT by its prefix.
  EXPECT_EQ(Listed(frame), (std::vector<std::string>{"MZ_ZAVL1.TXT", "MZ_ZAVL2.TXT"}));
  EXPECT_EQ(frame.SelectedFile(), "MZ_ZAVL1.TXT");
  // Separators start disabled; the record separator is never enabled.
  EXPECT_FALSE(Find<QComboBox>(frame, "cb_OddelPol")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(frame, "cb_OddelDes")->isEnabled());
  frame.EnableInputs();
  EXPECT_TRUE(Find<QComboBox>(frame, "cb_OddelPol")->isEnabled());
  EXPECT_TRUE(Find<QComboBox>(frame, "cb_OddelDes")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(frame, "cb_OddelVet")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(frame, "de_Adresar")->isEnabled());

  // DBF: no separators, and the folder's DBF files.
  Find<QComboBox>(frame, "cb_TypDb")->setCurrentIndex(0);
  // Changing the box from code fires the same signal as a user's choice, so the separators are
  // closed and the list refilled before this line.
  EXPECT_FALSE(Find<QComboBox>(frame, "cb_OddelPol")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(frame, "cb_OddelDes")->isEnabled());
  EXPECT_EQ(Listed(frame), std::vector<std::string>{"MZ_ZAVL3.DBF"});
  EXPECT_EQ(frame.DataTypeExtension(), "DBF");

  frame.DisableInputs();
  for (const char* name : {"cb_TypDb", "cb_KodCS", "de_Adresar", "cb_OddelPol", "cb_OddelDes", "L_TypDb",
                           "L_Adresar", "L_OddelovacDesetin", "L_Soubory"})
    EXPECT_FALSE(Find<QWidget>(frame, name)->isEnabled()) << name;
  // DisableInputs turns off the list's label but leaves the list usable, so a file can still be
  // picked while the settings are locked.
  EXPECT_TRUE(Find<QWidget>(frame, "Lb_Soubory")->isEnabled());
  // Nothing was written back by showing or switching.
  EXPECT_EQ(settings_.FileKind, 2);
}

TEST_F(ReadDbfFrame, StampedModeEnablesOnlyTheFileList) {
  // Mode 2 must offer this stamped name alone, although MZ_ZAVL1.TXT in the same folder shares its
  // prefix. The lower-case extension counts as text too.
  pel::samples::write_file_at(Folder() + "MZ_ZAVL_20260131_120000.txt", "x");
  TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 2, settings_);
  // Disabling comes first because EnableInputs in this mode opens the list and its label and does
  // not close anything else.
  frame.DisableInputs();
  frame.EnableInputs();
  EXPECT_TRUE(Find<QWidget>(frame, "Lb_Soubory")->isEnabled());
  EXPECT_TRUE(Find<QWidget>(frame, "L_Soubory")->isEnabled());
  for (const char* name : {"cb_TypDb", "cb_KodCS", "de_Adresar", "cb_OddelPol", "cb_OddelDes", "L_KodCS"})
    EXPECT_FALSE(Find<QWidget>(frame, name)->isEnabled()) << name;
  EXPECT_EQ(Listed(frame), std::vector<std::string>{"MZ_ZAVL_20260131_120000.txt"});
}

TEST_F(ReadDbfFrame, ChecksRefuseWithTheirMessages) {
  const std::string long_folder = [&] {
    // The padding fills the path up to exactly 128 characters. The temporary path plus "n" must
    // not be longer than that, as the unsigned subtraction would wrap round.
    std::string f = dir_.path() + "n";
    return f + std::string(128 - f.size(), 'a');  // 129 characters with its separator
  }();
  // One character less, so that the separator brings it to the limit of 128 and not beyond it.
  const std::string longest_folder = long_folder.substr(0, 127);  // 128 with its separator
  struct Case {
    const char* what;
    // These are box positions, not stored codes: code page 3 is the entry "4...Windows 1250", and
    // field 2 with decimal 0 is the comma in both boxes.
    int kind, code_page, field, decimal;
    std::string folder;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"DBF in Windows 1250", 0, 3, 0, 0, Folder(), "Pro formát DBF nesmí být kódování Win1250"},
      {"TXT in Windows 1250", 1, 3, 0, 0, Folder(), nullptr},
      {"comma twice", 1, 0, 2, 0, Folder(), "Oddělovač položek a desetin nesmí být shodné"},
      {"semicolon and comma", 1, 0, 0, 0, Folder(), nullptr},
      {"no folder", 1, 0, 0, 0, "", "Tento údaj není vyplněn a je povinný"},
      {"folder of 129", 1, 0, 0, 0, long_folder, "Údaj má počet znaků delší než \"128\""},
      {"folder of 128, created", 1, 0, 0, 0, longest_folder, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the host makes the messages seen below belong to this case alone.
    Host().clear();
    // A new frame for each case starts from the same settings, since ValidateInputs writes nothing
    // back to them.
    TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 4, settings_);
    frame.EnableInputs();
    Find<QComboBox>(frame, "cb_TypDb")->setCurrentIndex(c.kind);
    Find<QComboBox>(frame, "cb_KodCS")->setCurrentIndex(c.code_page);
    Find<QComboBox>(frame, "cb_OddelPol")->setCurrentIndex(c.field);
    Find<QComboBox>(frame, "cb_OddelDes")->setCurrentIndex(c.decimal);
    Type(frame, c.folder);
    const bool passed = frame.ValidateInputs();
    if (c.refusal == nullptr) {
      EXPECT_TRUE(passed) << Host().texts();
    } else {
      EXPECT_FALSE(passed);
      EXPECT_TRUE(Host().saw(c.refusal)) << Host().texts();
      // The refusal has to be the last message, which shows that no further check ran after the
      // failed one.
      EXPECT_EQ(Host().entries().back().message.caption, "Chyba");
    }
  }
  // The accepted folder did not exist before, so the check itself created it; the one over the
  // limit was refused without being created.
  EXPECT_TRUE(fs::is_directory(longest_folder));
  EXPECT_FALSE(fs::exists(long_folder));
}

// A folder typed and left is checked at once: a missing one is created only
// when the user agrees, and the list follows the folder.
TEST_F(ReadDbfFrame, LeavingTheFolderChecksItAndListsItsFiles) {
  // A second folder with a single matching file, so the list below can only have come from there.
  pel::samples::write_file_at(dir_.path() + "jinde/MZ_ZAVL9.TXT", "x");
  TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 4, settings_);
  frame.EnableInputs();
  auto* edit = Find<QLineEdit>(frame, "de_Adresar");
  Type(frame, dir_.path() + "jinde");
  // Return ends the editing, which is when the frame checks the folder and refills its list.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Listed(frame), std::vector<std::string>{"MZ_ZAVL9.TXT"});

  // Queued before the typing, because the question about the missing folder comes up inside the
  // key click below.
  Host().queue_answer(platform::Answer::No);
  Type(frame, dir_.path() + "nova");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(Host().saw("neexistuje\rChcete jej založit?"));
  EXPECT_FALSE(fs::exists(dir_.path() + "nova"));
  // The list still shows the last folder that passed; nothing was stored.
  EXPECT_EQ(Listed(frame), std::vector<std::string>{"MZ_ZAVL9.TXT"});
  EXPECT_EQ(settings_.Folder, Folder());
}

TEST_F(ReadDbfFrame, StoreWritesTheChoiceWithTheTrailingSeparator) {
  TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 4, settings_);
  frame.EnableInputs();
  // Positions 3, 2 and 1 are expected back as the codes 4, 3 and 2; the untouched record separator
  // keeps its code 1.
  Find<QComboBox>(frame, "cb_KodCS")->setCurrentIndex(3);
  Find<QComboBox>(frame, "cb_OddelPol")->setCurrentIndex(2);
  Find<QComboBox>(frame, "cb_OddelDes")->setCurrentIndex(1);
  // Typed without the final separator, yet the stored folder must equal Folder(), which has one.
  Type(frame, dir_.path() + "DBF");
  frame.StoreSettings();
  EXPECT_EQ(settings_.Folder, Folder());
  EXPECT_EQ(settings_.FileKind, 2);
  EXPECT_EQ(settings_.CodePage, 4);
  EXPECT_EQ(settings_.FieldSeparator, 3);
  EXPECT_EQ(settings_.RecordSeparator, 1);
  EXPECT_EQ(settings_.DecimalSeparator, 2);
  // A stored folder is shown again as it was stored.
  TFr_ReadDbf again(nullptr, "MZ_ZAVL", 4, settings_);
  EXPECT_EQ(Find<QLineEdit>(again, "de_Adresar")->text().toStdString(), Folder());
  EXPECT_EQ(Find<QComboBox>(again, "cb_OddelPol")->currentText(), QString::fromUtf8("3...čárka"));
}

TEST_F(ReadDbfFrame, RemovingTheChosenFileChoosesTheFirstLeft) {
  TFr_ReadDbf frame(nullptr, "MZ_ZAVL", 4, settings_);
  Find<QListWidget>(frame, "Lb_Soubory")->setCurrentRow(1);
  frame.RemoveSelectedFile();
  EXPECT_EQ(Listed(frame), std::vector<std::string>{"MZ_ZAVL1.TXT"});
  EXPECT_EQ(frame.SelectedFile(), "MZ_ZAVL1.TXT");
  frame.RemoveSelectedFile();
  EXPECT_EQ(frame.FileCount(), 0);
  EXPECT_EQ(frame.SelectedFile(), "");
  // Removing from an empty list must do nothing, so a caller can go on calling it after the last
  // file.
  frame.RemoveSelectedFile();
  EXPECT_EQ(frame.FileCount(), 0);
}

}  // namespace
