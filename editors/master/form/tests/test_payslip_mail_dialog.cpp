// "Výplatní lístky e-mailem..." in the editor: the dialog shows the saved
// address and whether a password is set, never the password itself, and
// saves what the clerk types into the personnel record at once.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

#include "editors/master/form/PayslipMailDialog.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"

namespace pel::editors::master::testing {
namespace {

namespace fs = std::filesystem;

// Runs the payslip e-mail dialog from a button click through to the stored data. The fixture seeds
// a personnel file with one person, the test drives the modal dialog from a queued callback, and
// the results are then read back from disk. Seeding and reading must agree on the path, on
// employee 101 and on position 1, or the lookup finds no record.
class PayslipMailDialogTest : public EditorFormTest {
 protected:
  std::string Path() const { return params::StartParams().GetPersonnelMasterFilePath(); }
  void WritePersonnel(const std::string& password) {
    fs::create_directories(fs::path(Path()).parent_path());
    samples::write_file_at(fs::path(Path()).replace_extension(".LCK").string(), std::string(64, ' '));
    auto p = pel::master::TPersStream::Create(Path(), 1);
    ASSERT_TRUE(p->WriteFileLabel('W', false));
    pel::master::TPersMemRecord r;
    r.set(pel::master::persmem::ID_ZAMESTNANCE, 101);
    r.set(pel::master::persmem::POZICE, 1);
    pel::master::Type_Pers_obj person(r);
    ASSERT_TRUE(person.SetItemByKey("PE010", "zikmund@firma.cz"));
    ASSERT_TRUE(person.SetItemByKey("PE042", "1"));
    ASSERT_TRUE(person.SetItemByKey("PE043", password));
    // The items were set on person, so they have to be copied back into r before r is written.
    person.CopyRecordTo(r);
    ASSERT_TRUE(p->WriteRecord(r, false));
  }
  // Opens the file afresh on each call, so the value compared is what was stored, not what a
  // widget holds. EXPECT is used because ASSERT cannot return from a function with a result.
  std::string Item(const char* key) {
    auto stream = pel::master::TPersStream::CreateForRead(Path());
    pel::master::TPersMemRecord r;
    EXPECT_EQ(stream->ReadRecord(r, 1, 101, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    return p.ItemText(key);
  }
};

TEST_F(PayslipMailDialogTest, TheSavedPasswordIsNeverShownAndWhatIsTypedIsSaved) {
  OpenEmployee(0);
  WritePersonnel("Puvodni7");
  bool seen = false;
  // Must be queued before the click: the modal dialog runs its own event loop inside Click, and
  // the zero timer fires there.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TPayslipMailDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "F_VyplListkyEmail");
    auto* email = dialog->findChild<QLineEdit*>("ed_Email");
    auto* password = dialog->findChild<QLineEdit*>("ed_HesloPdf");
    ASSERT_TRUE(email && password);
    EXPECT_EQ(email->text(), "zikmund@firma.cz");
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog->findChild<QLabel*>("L_HesloStav")->text().startsWith(QString::fromUtf8("Heslo je uloženo")));
    // Covers every line edit, so the old password turning up in a different field fails too.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
      EXPECT_NE(edit->text(), "Puvodni7");
    }
    email->setText("j.zikmund@firma.cz");
    dialog->findChild<QCheckBox*>("chb_ListkyEmailem")->setChecked(true);
    QTest::keyClicks(password, "Nove8");
    // Reached only if the ASSERTs above passed; they leave just the lambda, so the outer test
    // relies on this flag.
    seen = true;
    dialog->findChild<QPushButton*>("bt_Ulozit")->click();
  });
  Click("Bt_VyplListkyEmail");
  ASSERT_TRUE(seen);
  EXPECT_EQ(Item("PE010"), "j.zikmund@firma.cz");
  // WritePersonnel does not set PE020, unlike PE010 and PE043, which start with other values.
  EXPECT_EQ(Item("PE020"), "1");
  EXPECT_EQ(Item("PE043"), "Nove8");
  EXPECT_TRUE(company.host().saw("Údaje pro zasílání výplatních lístků byly uloženy"));
  EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::kmen::VYPLATNILISTKYMAILEM), 1);
}

}  // namespace
}  // namespace pel::editors::master::testing
