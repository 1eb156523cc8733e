// The definitions form of the user-defined items driven offscreen: a row's
// check boxes show and hide its controls while their values are kept and
// saved, a second editor and a user without the right get a read-only form
// that never writes, and closing a changed form asks whether to save.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "editors/bulk/forms/F_DUzDat.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::bulk {
namespace {

// Fixture that gives every test its own definitions file with only item 0 filled in, and a
// recording dialog host, so messages are collected and answers queued instead of a dialog waiting
// for a user.
class UserDataForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The raw pointer is taken before the move, because afterwards the host is owned through
    // scoped_ and the tests reach it only through host_.
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // The running test's name is part of the folder name, so tests of this fixture never share a
    // file; clearing it first drops what an aborted run left behind.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("pel_duzd_form_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "WP_DUZD.DTA").string();
    // The seed lives only inside SetUp, as the tests open the same file for update themselves and
    // need it free by then.
    payrolldata::TDefUzivData seed(path_);
    ASSERT_EQ(seed.Load(), 0);
    ASSERT_TRUE(seed.OpenForUpdate());
    payrolldata::TUserDataEntry& first = seed.definitions[0];
    first.used = true;
    first.name = "Kurz";
    // The short text is switched on, while the long text gets a caption without its flag. The
    // first test needs this pair to tell a hidden caption from a lost one.
    first.short_text_used = true;
    first.short_text_caption = "Název";
    first.long_text_caption = "Poznámka";
    ASSERT_TRUE(seed.WriteDefinitions());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::vector<char> Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  template <typename T>
  static T* Control(QWidget& w, const QString& name) {
    // The lookup goes by object name and type through all nested children. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  // Visibility is asked relative to the form, so the result reflects the hiding done inside it and
  // not the state of the window itself.
  static bool Shown(QWidget& form, const QString& name) { return Control<QWidget>(form, name)->isVisibleTo(&form); }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(UserDataForm, RowChecksShowAndHideAndAnUnusedItemKeepsItsTexts) {
  payrolldata::TDefUzivData defs(path_);
  ASSERT_EQ(defs.Load(), 0);
  ASSERT_TRUE(payrolldata::OpenUserDataDefinitionsForEditing(defs, 0));
  TF_DUzivDat form(defs, false);
  form.show();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Uživatelská data"));
  EXPECT_EQ(Control<QCheckBox>(form, "chb_01")->text(), "01");
  EXPECT_EQ(Control<QLineEdit>(form, "se_Udaj_01")->text(), "Kurz");
  struct Case {
    const char* name;
    bool shown;
  };
  // Item 01 is in use, so its name and both text check boxes show, but only the checked short text
  // shows its caption field. Items 02 and 20 are unused and show nothing beyond their own row
  // check.
  for (const Case& c : {Case{"se_Udaj_01", true}, {"chb_LongText_01", true}, {"se_ShortText_01", true},
                        {"se_LongText_01", false}, {"se_Udaj_02", false}, {"chb_Datum2_20", false}})
    EXPECT_EQ(Shown(form, c.name), c.shown) << c.name;
  auto* save = Control<QAction>(form, "M_Ulozit");
  EXPECT_FALSE(save->isEnabled());

  Control<QCheckBox>(form, "chb_LongText_01")->click();
  EXPECT_TRUE(Shown(form, "se_LongText_01"));
  EXPECT_TRUE(save->isEnabled());
  // Unchecking the row must only hide its controls; the reload below still expects "Kurz" and both
  // captions.
  Control<QCheckBox>(form, "chb_01")->click();
  for (const char* hidden : {"se_Udaj_01", "chb_ShortText_01", "se_ShortText_01", "se_LongText_01"})
    EXPECT_FALSE(Shown(form, hidden)) << hidden;
  // Row 02 has to be checked first, since its name field is hidden until then.
  Control<QCheckBox>(form, "chb_02")->click();
  QTest::keyClicks(Control<QLineEdit>(form, "se_Udaj_02"), "Ridicsky prukaz skupiny C");  // 20 characters kept
  save->trigger();
  EXPECT_FALSE(form.Modified());
  EXPECT_FALSE(save->isEnabled());
  form.close();

  // A separate object reads the file again, so the checks see what was stored and not what the
  // form holds in memory.
  payrolldata::TDefUzivData back(path_);
  ASSERT_EQ(back.Load(), 0);
  EXPECT_FALSE(back.definitions[0].used);
  EXPECT_EQ(back.definitions[0].name, "Kurz");
  EXPECT_EQ(back.definitions[0].short_text_caption, "Název");
  EXPECT_TRUE(back.definitions[0].long_text_used);
  EXPECT_EQ(back.definitions[0].long_text_caption, "Poznámka");
  EXPECT_TRUE(back.definitions[1].used);
  // 25 characters were typed and the last five, "iny C", are dropped.
  EXPECT_EQ(back.definitions[1].name, "Ridicsky prukaz skup");
  // After the save the form is no longer modified, so closing it asked nothing.
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(UserDataForm, ReadOnlyFormsNeverWrite) {
  // This object stays alive to the end of the test and keeps the file open for update, which is
  // what refuses the case with access 0.
  payrolldata::TDefUzivData first(path_);
  ASSERT_EQ(first.Load(), 0);
  ASSERT_TRUE(payrolldata::OpenUserDataDefinitionsForEditing(first, 0));
  const auto before = Bytes();
  struct Case {
    int access;
    const char* message;
  };
  for (const Case& c : {Case{0, "Nelze otevřít výhradně - data pouze ke čtení"},
                        Case{2, "Nejsou práva pro editaci - data pouze ke čtení"}}) {
    // Without clearing, the internal-error message recorded in the first case would satisfy the
    // same check in the second.
    host_->clear();
    payrolldata::TDefUzivData second(path_);
    ASSERT_EQ(second.Load(), 0);
    const bool editable = payrolldata::OpenUserDataDefinitionsForEditing(second, c.access);
    EXPECT_FALSE(editable);
    EXPECT_TRUE(host_->saw(c.message)) << c.access;
    TF_DUzivDat form(second, !editable);
    form.show();
    auto* name = Control<QLineEdit>(form, "se_Udaj_01");
    EXPECT_TRUE(name->isEnabled());
    QTest::keyClicks(name, "X");
    Control<QAction>(form, "M_Ulozit")->trigger();
    EXPECT_TRUE(host_->saw("Interní chyba - data jsou pro čtení a program se snaží ukládat"));
    // Should closing ask about saving, the answer would be Yes, and even then the file must stay
    // byte for byte the same.
    host_->queue_answer(platform::Answer::Yes);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Bytes(), before);
  }
  // The first editor still holds the file.
  EXPECT_FALSE(payrolldata::TDefUzivData(path_).OpenForUpdate());
}

TEST_F(UserDataForm, ClosingAChangedFormAsks) {
  struct Case {
    platform::Answer answer;
    bool saved;
  };
  // The order matters because the file is shared by the cases: No and Cancel expect the seeded
  // "Kurz", so Yes, which overwrites it, comes last. Cancel closes the form without saving, just
  // as No does.
  for (const Case& c : {Case{platform::Answer::No, false}, Case{platform::Answer::Cancel, false},
                        Case{platform::Answer::Yes, true}}) {
    host_->clear();
    // Object and form are created anew in each round, so the file is released before the next
    // round opens it for update.
    payrolldata::TDefUzivData defs(path_);
    ASSERT_EQ(defs.Load(), 0);
    ASSERT_TRUE(payrolldata::OpenUserDataDefinitionsForEditing(defs, 0));
    TF_DUzivDat form(defs, false);
    form.show();
    auto* name = Control<QLineEdit>(form, "se_Udaj_01");
    // Selecting the text makes the typing replace it; otherwise the name would become "KurzJazyk".
    name->selectAll();
    QTest::keyClicks(name, "Jazyk");
    // The answer is queued before the trigger, because the question is asked and answered while
    // trigger() is still running.
    host_->queue_answer(c.answer);
    Control<QAction>(form, "M_Zavrit")->trigger();
    EXPECT_TRUE(host_->saw("Chcete uložit provedené změny?"));
    EXPECT_FALSE(form.isVisible());
    payrolldata::TDefUzivData back(path_);
    ASSERT_EQ(back.Load(), 0);
    EXPECT_EQ(back.definitions[0].name, c.saved ? "Jazyk" : "Kurz") << static_cast<int>(c.answer);
  }
}

}  // namespace
}  // namespace pel::editors::bulk
