// The completion dialogs offscreen, by their controls' names: the actual
// dates filling and checking each other, the checks of a close, the next
// due date of a repeat, and what the caller receives.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "editors/personnel/courses/forms/CompletionDialogs.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel::courses {
namespace {

// Expected both when a date field is left and when the dialog is asked to close, so the two tests
// share one text.
constexpr const char* kOrder = "Skutečné datum konání OD je větší než DO";

// Each test gets a dialog over a course built in memory, and its messages land in the recording
// host instead of opening boxes that would wait for a user.
class CourseCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move below, which leaves h empty.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Both lists need their entries before MakeDialog, which looks up numbers 3 and 8 and stores
    // the found entries in the course image.
    kinds.SetEntry(3, "Školení řidičů");
    firms.SetEntry(8, "Autoškola Jih");
    MakeDialog();
  }
  void TearDown() override {
    dialog.reset();
    records::FreeDfdFiles();
  }

  void MakeDialog() {
    // The old dialog was built over the course that is replaced below, so it has to go before that
    // course does.
    dialog.reset();
    payrolldata::TKursImage image;
    payrolldata::ClearNewCourseImage(image);
    image.SetName("Referentské vozidlo");
    // Date 1 is the due date. The dialog's own results go into dates 2 (actual start) and 3
    // (actual end).
    image.SetDate(1, {31, 3, 2026});
    image.kind = kinds.FindByNumber(3);
    image.company = firms.FindByNumber(8);
    course = std::make_unique<payrolldata::Type_Kurs_obj>(image, &kinds, &firms);
    dialog = std::make_unique<TF_ZpracujKursy>(*course);
  }

  QLineEdit* Field(const char* name) {
    auto* e = dialog->findChild<QLineEdit*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  std::string Text(const char* name) { return Field(name)->text().toStdString(); }
  // Types into a field and leaves it.
  void Enter(const char* name, const char* text) {
    Field(name)->setText(QString::fromUtf8(text));
    // QLineEdit emits editingFinished on Return or on losing focus, not on setText, so the handler
    // for leaving a field runs just because of this line.
    emit Field(name)->editingFinished();
  }
  void Click(const char* name) { dialog->findChild<QPushButton*>(name)->click(); }
  void Choose(const char* combo, const char* text) {
    auto* c = dialog->findChild<QComboBox*>(combo);
    // An unknown text gives index -1, which clears the selection instead of choosing anything.
    c->setCurrentIndex(c->findText(QString::fromUtf8(text)));
  }
  // focusWidget() names the child that last took the focus inside the dialog, so it works even
  // while the window is hidden or not active.
  std::string Focused() { return dialog->focusWidget() ? dialog->focusWidget()->objectName().toStdString() : ""; }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  payrolldata::TExtObjectListCis kinds{5};
  payrolldata::TExtObjectListCis firms{8};
  std::unique_ptr<payrolldata::Type_Kurs_obj> course;
  std::unique_ptr<TF_ZpracujKursy> dialog;
};

TEST_F(CourseCompletion, ShowsTheRequiredCourseReadOnly) {
  EXPECT_EQ(dialog->findChild<QComboBox*>("cb_TextCis")->currentText().toStdString(), "Školení řidičů");
  EXPECT_EQ(dialog->findChild<QComboBox*>("cb_Firma")->currentText().toStdString(), "Autoškola Jih");
  EXPECT_EQ(Text("e_TextUpresneni"), "Referentské vozidlo");
  EXPECT_EQ(Text("de_TerminDO"), "31.03.2026");
  EXPECT_FALSE(Field("de_TerminDO")->isEnabled());
  EXPECT_EQ(Text("de_SkutekOD"), "");
  // The controls for the next due date stay disabled until chb_Opakovat is checked.
  EXPECT_FALSE(Field("de_DalsiTerminDO")->isEnabled());
  EXPECT_FALSE(dialog->findChild<QComboBox*>("cb_PocetMesicu")->isEnabled());
}

TEST_F(CourseCompletion, OnlyODFillsDOAndTheWrongOrderIsReportedOnEitherSide) {
  Enter("de_SkutekOD", "12.03.2026");
  EXPECT_EQ(Text("de_SkutekDO"), "12.03.2026");
  // Copying OD into the empty DO happens silently.
  EXPECT_EQ(host->entries().size(), 0u);

  struct Case {
    const char* leave;
  } cases[] = {{"de_SkutekOD"}, {"de_SkutekDO"}};
  for (const Case& c : cases) {
    host->clear();
    // Both dates are set without leaving either field, so the wrong pair stands before any check
    // runs and the one emit below decides which side reports it.
    Field("de_SkutekOD")->setText("15.03.2026");
    Field("de_SkutekDO")->setText("12.03.2026");
    emit Field(c.leave)->editingFinished();
    EXPECT_TRUE(host->saw(kOrder)) << c.leave;
    EXPECT_EQ(Focused(), c.leave);
    EXPECT_EQ(Text("de_SkutekOD"), "15.03.2026") << "nothing is overwritten";
  }
  // And OK keeps the dialog open with the focus on OD.
  host->clear();
  // The dialog has to be shown first, otherwise isVisible() could not tell a refused OK from a
  // successful one.
  dialog->show();
  Click("b_OK");
  EXPECT_TRUE(host->saw(kOrder));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->Confirmed());
  EXPECT_EQ(Focused(), "de_SkutekOD");
}

TEST_F(CourseCompletion, ARepeatComputesTheNextDueDateFromTheActualEnd) {
  Enter("de_SkutekOD", "30.01.2026");
  // Entering OD has already put 30.01.2026 into DO. Overwriting it with the 31st makes the two
  // ends differ, so the results below show that the count starts from DO.
  Field("de_SkutekDO")->setText("31.01.2026");
  dialog->findChild<QCheckBox*>("chb_Opakovat")->setChecked(true);
  EXPECT_TRUE(Field("de_DalsiTerminDO")->isEnabled());
  Choose("cb_PocetMesicu", "3");
  // 31.01.2026 plus 3 months falls in April, which has no 31st. The day expected then is 28, not
  // April's last day.
  EXPECT_EQ(Text("de_DalsiTerminDO"), "28.04.2026");
  // Months and years add up, so the months go back to 0 before the year is chosen. One year on,
  // the 31st exists again and is kept: 31.01.2027.
  Choose("cb_PocetMesicu", "0");
  Choose("cb_PocetRoku", "1");
  EXPECT_EQ(Text("de_DalsiTerminDO"), "31.01.2027");
  // A typed next date stays until months or years change again.
  Field("de_DalsiTerminDO")->setText("01.02.2027");
  Field("de_SkutekDO")->setText("15.02.2026");
  EXPECT_EQ(Text("de_DalsiTerminDO"), "01.02.2027");
  // Unchecking disables but keeps the values; the caller then gets none.
  dialog->findChild<QCheckBox*>("chb_Opakovat")->setChecked(false);
  EXPECT_FALSE(Field("de_DalsiTerminDO")->isEnabled());
  EXPECT_EQ(Text("de_DalsiTerminDO"), "01.02.2027");
  EXPECT_TRUE(core::IsEmptyDate(dialog->NextDueDate()));
}

TEST_F(CourseCompletion, ClosingChecksTheFieldsInOrderButStornoAlwaysCloses) {
  // Each row passes the checks that the rows above it fail, which pins their order: OD missing, DO
  // missing, OD after DO, repeat without a next date. The last one gives no message and just moves
  // the focus.
  struct Case {
    const char *from, *to;
    bool repeat;
    const char* message;  // "" none
    const char* focus;
  } cases[] = {
      {"", "", false, "Není vyplněno datum skutečného konání kursu (zkoušky) - OD", "de_SkutekOD"},
      {"12.03.2026", "", false, "Není vyplněno datum skutečného konání kursu (zkoušky) - DO", "de_SkutekDO"},
      {"15.03.2026", "12.03.2026", false, kOrder, "de_SkutekOD"},
      {"12.03.2026", "12.03.2026", true, "", "de_DalsiTerminDO"},
  };
  for (const Case& c : cases) {
    // A new dialog for each row keeps dates and the repeat box of the previous row out of this
    // one.
    MakeDialog();
    Field("de_SkutekOD")->setText(c.from);
    Field("de_SkutekDO")->setText(c.to);
    dialog->findChild<QCheckBox*>("chb_Opakovat")->setChecked(c.repeat);
    for (bool close_box : {false, true}) {
      host->clear();
      dialog->show();
      // close() sends the same close event as the window's close box, so a dialog that refuses the
      // event stays visible.
      if (close_box) dialog->close();
      else Click("b_OK");
      SCOPED_TRACE(std::string(c.focus) + (close_box ? " close box" : " OK"));
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(Focused(), c.focus);
      if (*c.message) EXPECT_TRUE(host->saw(c.message)) << host->texts();
      else EXPECT_EQ(host->entries().size(), 0u) << host->texts();
    }
    // The fields are still as incomplete as when OK was refused.
    Click("b_Storno");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Confirmed());
  }
}

TEST_F(CourseCompletion, TheCallerReceivesTheDatesThePriceAndTheRepeat) {
  struct Case {
    bool ok;
    bool repeat;
  } cases[] = {{true, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    // Needed here for its fresh course. The dialog under test is the one RunCourseCompletionDialog
    // opens itself.
    MakeDialog();
    // The modal call below blocks, so the input is queued beforehand and runs once the dialog's
    // event loop starts. The captured locals are still alive then, because the call returns after
    // the dialog closes.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TF_ZpracujKursy*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->de_SkutekOD->setText("31.01.2026");
      // Leaving OD also fills DO, which is why dates 2 and 3 are both expected to be 31.01.2026.
      emit d->de_SkutekOD->editingFinished();
      d->ne_Cena->setText("1250,60");
      d->chb_Opakovat->setChecked(c.repeat);
      d->cb_PocetMesicu->setCurrentIndex(d->cb_PocetMesicu->findText("3"));
      (c.ok ? d->b_OK : d->b_Storno)->click();
    });
    // Both outputs start with values that differ from the expected ones, so an output the call
    // failed to write would be noticed.
    core::TYPDATUM next{1, 1, 2000};
    bool repeat = !c.repeat;
    const bool done = RunCourseCompletionDialog(*course, next, repeat);
    EXPECT_EQ(done, c.ok);
    if (!c.ok) {
      EXPECT_TRUE(core::IsEmptyDate(course->Image().Date(2))) << "a cancelled dialog leaves the record";
      continue;
    }
    EXPECT_EQ(repeat, c.repeat);
    // Three months stay chosen in either case, but without the repeat the caller gets an empty
    // date.
    EXPECT_EQ(core::DateToDotTextBlank(next), c.repeat ? "28.04.2026" : "");
    EXPECT_EQ(core::DateToDotText(course->Image().Date(2)), "31.01.2026");
    EXPECT_EQ(core::DateToDotText(course->Image().Date(3)), "31.01.2026");
    EXPECT_EQ(core::DateToDotText(course->Image().Date(1)), "31.03.2026") << "the due date is the caller's";
    double price = 0;
    std::string text;
    ASSERT_TRUE(course->GetItemByKey("UH003", text, price));
    // 1250,60 was typed and 1251 is stored.
    EXPECT_EQ(price, 1251) << "whole crowns, rounded: " << text;
  }
}

// A check has a single actual date where a course has a start and an end. This test stands outside
// the fixture, so it loads and frees the DFD files itself.
TEST(MedicalCheckCompletion, OneActualDateAndTheRepeat) {
  (void)qt_test_app();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = h.get();
  platform::ScopedDialogHost scoped(std::move(h));
  payrolldata::TLekProhlImage image;
  payrolldata::ClearNewExaminationImage(image);
  image.SetName("Vstupní prohlídka");
  image.SetDate(1, {30, 6, 2026});
  payrolldata::Type_LekProhl_obj check(image, nullptr, nullptr);

  TF_ZpracujLekProhl dialog(check);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("de_TerminDO")->text().toStdString(), "30.06.2026");
  dialog.show();
  dialog.b_OK->click();
  EXPECT_TRUE(host->saw("Není vyplněno datum skutečného konání lékařské prohlídky"));
  EXPECT_EQ(dialog.focusWidget(), dialog.de_Skutek_d);
  EXPECT_TRUE(dialog.isVisible());

  dialog.de_Skutek_d->setText("31.08.2026");
  dialog.chb_Opakovat->setChecked(true);
  dialog.cb_PocetRoku->setCurrentIndex(dialog.cb_PocetRoku->findText("2"));
  dialog.cb_PocetMesicu->setCurrentIndex(dialog.cb_PocetMesicu->findText("6"));
  // 31.08.2026 plus 2 years and 6 months falls in February 2029, which has 28 days.
  EXPECT_EQ(dialog.de_DalsiTerminDO->text().toStdString(), "28.02.2029");
  dialog.de_DalsiTerminDO->clear();
  // Drops the message about the missing actual date, so the count below covers the second OK
  // alone.
  host->clear();
  dialog.b_OK->click();
  EXPECT_TRUE(dialog.isVisible()) << "an empty next date keeps it open";
  EXPECT_EQ(host->entries().size(), 0u);
  EXPECT_EQ(dialog.focusWidget(), dialog.de_DalsiTerminDO);
  dialog.de_DalsiTerminDO->setText("31.08.2027");
  dialog.b_OK->click();
  EXPECT_TRUE(dialog.Confirmed());
  // The record receives the actual date through this call. The next due date is not part of it and
  // is read from the dialog separately.
  dialog.StoreInto(check);
  EXPECT_EQ(core::DateToDotText(check.Image().Date(2)), "31.08.2026");
  EXPECT_EQ(core::DateToDotText(dialog.NextDueDate()), "31.08.2027");
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::editors::personnel::courses
