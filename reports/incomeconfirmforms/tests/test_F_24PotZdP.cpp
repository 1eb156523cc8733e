// The editor of one confirmation of taxable income over a period's
// MZ_NPZP.DTA: the read-only opening, "Editovat" taking the file (a second
// process then cannot), the checks before saving, the save read back from
// the file, the close question, the scrolling and the launcher by number.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "reports/incomeconfirmforms/F_24PotZdP.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportRunTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

using payrolldata::TExtObjectListPotZdP;
using payrolldata::Type_PotZdP_obj;
using platform::Answer;

class IncomeConfirmationEditor : public testsupport::ReportRunTest {
 protected:
  void SetUp() override {
    qt_test_app();
    ReportRunTest::SetUp();
    samples::RunOptions options;
    options.month = 6;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101)});
    WriteFile({{101, "Novák"}, {102, "Svoboda"}});
    list = std::make_unique<TExtObjectListPotZdP>();
    ASSERT_EQ(list->Load({}), core::LoadResult::Loaded);
  }
  void TearDown() override {
    (void)SetIncomeConfirmationEditorHook({});
    form.reset();
    list.reset();
    run.reset();
    ReportRunTest::TearDown();
  }
  static std::string Generated() { return payrolldata::PeriodFilePath({}, "MZ_NPZP.DTA"); }
  static std::string Edited() { return payrolldata::PeriodFilePath({}, "MZ_EPZP.DTA"); }

  // The label slot and one confirmation per (number, surname).
  static void WriteFile(const std::vector<std::pair<std::int32_t, std::string>>& rows) {
    std::filesystem::remove(Generated());
    std::filesystem::remove(Edited());
    payrolldata::TPotZdPStream s(Generated(), base::TOpenSpec::ForNew(1));
    ASSERT_TRUE(s.WriteRawRecord(std::vector<std::uint8_t>(payrolldata::kPotZdPFileRecordLength, 0), 0));
    std::int32_t position = 1;
    for (const auto& [number, surname] : rows) {
      Type_PotZdP_obj r;
      r.SetPosition(position++);
      r.SetEmployeeId(number);
      r.SetPersonalNumber(number);
      r.SetName(payrolldata::kPzpSurname, surname);
      r.SetName(payrolldata::kPzpFirstName, "Jan");
      r.SetAmount(payrolldata::kPzpIncome, 250000);
      r.SetAmount(payrolldata::kPzpIncomeTo31, 250000);
      r.SetAmount(payrolldata::kPzpAdditionalIncome, 1000);
      r.SetAmount(payrolldata::kPzpAdvancesRow2, 30000);
      r.SetByte(payrolldata::kPzpFirstMonth, 1);
      r.SetByte(payrolldata::kPzpLastMonth, 6);
      r.SetByte(payrolldata::kPzpDeclared, 1);
      r.SetDate(payrolldata::kPzpIssuedOn, core::TYPDATUM{15, 1, 2027});
      ASSERT_TRUE(s.WriteCertificate(r));
    }
  }

  TF_24PZP& Open(std::int32_t number = 101) {
    record = list->FindByPersonalNumber(number);
    EXPECT_NE(record, nullptr);
    form = std::make_unique<TF_24PZP>(*list, *record);
    return *form;
  }
  template <class W = QWidget>
  W* Control(const char* name) {
    W* w = form->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Type(const char* name, const std::string& text) { Control<QLineEdit>(name)->setText(QString::fromStdString(text)); }
  void Pick(const char* name, const std::string& text) {
    QComboBox* c = Control<QComboBox>(name);
    c->setCurrentIndex(c->findText(QString::fromStdString(text)));
    ASSERT_GE(c->currentIndex(), 0) << text;
  }
  std::string Text(const char* name) { return Control<QLineEdit>(name)->text().toStdString(); }
  // The confirmation as a fresh reader finds it in the period's files.
  static std::string StoredSurname(std::int32_t number) {
    TExtObjectListPotZdP fresh;
    EXPECT_EQ(fresh.Load({}), core::LoadResult::Loaded);
    const Type_PotZdP_obj* r = fresh.FindByPersonalNumber(number);
    return r ? r->Name(payrolldata::kPzpSurname) : "(none)";
  }
  // Whether another process can take the file for writing now.
  static bool OtherProcessCanEdit() {
    const pid_t pid = fork();
    if (pid == 0) {
      bool took = false;
      try {
        TExtObjectListPotZdP other;
        if (other.Load({}) == core::LoadResult::Loaded) took = other.BeginEdit();
      } catch (...) {
      }
      _exit(took ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
  }

  std::unique_ptr<samples::RunFixture> run;
  std::unique_ptr<TExtObjectListPotZdP> list;
  Type_PotZdP_obj* record = nullptr;
  std::unique_ptr<TF_24PZP> form;
};

// Opened read-only over the record: every field disabled and filled, the
// sums and the radio pairs shown, "Uložit" off until something changes.
TEST_F(IncomeConfirmationEditor, OpensReadOnly) {
  TF_24PZP& f = Open();
  EXPECT_EQ(f.windowTitle().toStdString(), "Aktualizace potvrzení o zdanitelných příjmech");
  EXPECT_TRUE(f.IsReadOnly());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  EXPECT_TRUE(f.m_Editovat->isEnabled());
  for (const char* name : {"se_KmPrijmeni", "ne_UhrnPrij", "se_SlevaDeti_Krestni_4", "ne_SlevaInval_DoMes_2",
                           "de_Vystaveno", "ne_RocZuctZalPar15aPism_e"})
    EXPECT_FALSE(Control(name)->isEnabled()) << name;
  EXPECT_FALSE(Control("rb_Podepsal")->isEnabled());
  EXPECT_EQ(Text("se_KmPrijmeni"), "Novák");
  EXPECT_EQ(Text("ne_UhrnPrijDo31"), "250000");
  EXPECT_EQ(Text("de_Vystaveno"), "15.01.2027");
  EXPECT_EQ(Text("de_NahrazujeZe"), "");
  EXPECT_EQ(Control<QComboBox>("cb_ZaObdobiMesDo")->currentText().toStdString(), "6");
  EXPECT_EQ(Control<QComboBox>("cb_SlevaInval_Stupen_1")->currentText().toStdString(), "--");
  EXPECT_EQ(Control<QComboBox>("cb_SlevaInval_Stupen_1")->count(), 6);
  EXPECT_EQ(Control<QLabel>("p_ZakladDane")->text().toStdString(), "251000");
  EXPECT_EQ(Control<QLabel>("p_ZalohaCelkem")->text().toStdString(), "30000");
  EXPECT_EQ(Control<QLabel>("e_SlevaInval_DoRok_1")->text().toStdString(), "");
  EXPECT_TRUE(Control<QRadioButton>("rb_Podepsal")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>("rb_ZdanMesice")->isChecked());
  EXPECT_TRUE(Control<QRadioButton>("rb_RZNebylo")->isChecked());
  EXPECT_FALSE(f.IsModified());
  // Closing a read-only form asks nothing.
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(dialogs->entries().empty());
}

// "Editovat" takes the file: the fields open and a second process gets the
// file only read-only; a change recomputes the sums and a save writes the
// record; the list's close makes the generated file the edited one.
TEST_F(IncomeConfirmationEditor, EditingLocksAndSaveWrites) {
  TF_24PZP& f = Open();
  // Only reading, the form holds nothing against another user.
  ASSERT_TRUE(OtherProcessCanEdit());
  f.m_Editovat->trigger();
  EXPECT_FALSE(f.IsReadOnly());
  EXPECT_FALSE(f.m_Editovat->isEnabled());
  EXPECT_TRUE(Control("se_KmPrijmeni")->isEnabled());
  EXPECT_TRUE(Control("rb_RZBylo")->isEnabled());
  EXPECT_FALSE(OtherProcessCanEdit());

  Type("se_KmPrijmeni", "Nováková");
  Type("ne_DoplPrijRad4", "2500");
  Type("ne_SrazZalzRad4", "700");
  Type("ne_SlevaInval_OdMes_1", "2");
  Type("ne_SlevaInval_DoMes_1", "5");
  Pick("cb_SlevaInval_Stupen_1", "invalidita 3. stupně");
  Control<QLineEdit>("ne_SlevaInval_DoMes_1")->editingFinished();
  Control<QRadioButton>("rb_RZBylo")->setChecked(true);
  EXPECT_EQ(Control<QLabel>("p_ZakladDane")->text().toStdString(), "252500");
  EXPECT_EQ(Control<QLabel>("p_ZalohaCelkem")->text().toStdString(), "30700");
  EXPECT_EQ(Control<QLabel>("e_SlevaInval_DoRok_1")->text().toStdString(), "2026");
  EXPECT_TRUE(f.IsModified());
  EXPECT_TRUE(f.m_Ulozit->isEnabled());
  ASSERT_TRUE(f.m_UlozitClick());
  EXPECT_FALSE(f.IsModified());
  EXPECT_FALSE(f.m_Ulozit->isEnabled());
  EXPECT_EQ(StoredSurname(101), "Nováková");
  EXPECT_EQ(StoredSurname(102), "Svoboda");
  EXPECT_EQ(record->Byte(payrolldata::kPzpSettled), 1);
  EXPECT_EQ(record->SlotText(0), "invalidita 3. stupně");
  EXPECT_EQ(record->DisabilityMonth(1, true), 5);
  // Still editing after "Uložit": the file stays taken until the form closes.
  EXPECT_FALSE(OtherProcessCanEdit());
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(OtherProcessCanEdit());

  form.reset();
  list.reset();
  EXPECT_TRUE(std::filesystem::exists(Edited()));
  EXPECT_FALSE(std::filesystem::exists(Generated()));
  EXPECT_EQ(StoredSurname(101), "Nováková");
}

// While another process edits the file, "Editovat" leaves the form
// read-only and the fields closed.
TEST_F(IncomeConfirmationEditor, SecondEditorStaysReadOnly) {
  int taken[2], release[2];
  ASSERT_EQ(pipe(taken), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    char c = 0;
    try {
      TExtObjectListPotZdP other;
      if (other.Load({}) == core::LoadResult::Loaded && other.BeginEdit()) c = 1;
      (void)!write(taken[1], &c, 1);
      (void)!read(release[0], &c, 1);  // holds the file until the test is done
    } catch (...) {
      (void)!write(taken[1], &c, 1);
    }
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(taken[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  TF_24PZP& f = Open();
  f.m_Editovat->trigger();
  EXPECT_TRUE(f.IsReadOnly());
  EXPECT_TRUE(f.m_Editovat->isEnabled());
  EXPECT_FALSE(Control("se_KmPrijmeni")->isEnabled());
  EXPECT_TRUE(dialogs->saw("S daty se již pracuje nebo jiná chyba"));
  (void)!write(release[1], &c, 1);
  int status = 0;
  waitpid(pid, &status, 0);
  for (int fd : {taken[0], taken[1], release[0], release[1]}) close(fd);
  // Once the other editor is gone, the file can be taken.
  f.m_Editovat->trigger();
  EXPECT_FALSE(f.IsReadOnly());
}

// The checks of the children and disability rows: the message, the field
// that gets the focus, and whether the save goes on.
TEST_F(IncomeConfirmationEditor, ChecksBeforeSaving) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* degree;  // of row 1, nullptr: left as it is
    const char* message;  // nullptr: none
    const char* focus;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"surname pointing to the annex", {{"se_SlevaDeti_Prijmeni_1", "viz zvláštní příloze"}}, nullptr, nullptr,
       nullptr, true},
      {"child without benefit months",
       {{"se_SlevaDeti_Krestni_2", "Eva"}, {"se_SlevaDeti_Prijmeni_2", "Malá"}, {"se_SlevaDeti_RodCis_2", "150101/1234"}},
       nullptr, "Vyplňte prosím alespoň jeden sloupec (1. 2. nebo 3. dítě)", "se_SlevaDeti_VyseZvyhOdDo_2_1", true},
      {"child without a first name", {{"se_SlevaDeti_Prijmeni_1", "Malá"}, {"se_SlevaDeti_VyseZvyhOdDo_1_1", "1-6"}},
       nullptr, "Vyplňte prosím i Jméno", "se_SlevaDeti_Krestni_1", false},
      {"child without a surname", {{"se_SlevaDeti_Krestni_3", "Eva"}}, nullptr, "Vyplňte prosím i Příjmení",
       "se_SlevaDeti_Prijmeni_3", false},
      {"child without a birth number", {{"se_SlevaDeti_Krestni_4", "Eva"}, {"se_SlevaDeti_Prijmeni_4", "Malá"}},
       nullptr, "Vyplňte prosím i Rodné číslo", "se_SlevaDeti_RodCis_4", false},
      {"disability months without a degree", {{"ne_SlevaInval_OdMes_1", "3"}, {"ne_SlevaInval_DoMes_1", "5"}}, nullptr,
       "Vyplňte prosím i Stupeň invalidity", "cb_SlevaInval_Stupen_1", false},
      {"empty disability row", {{"ne_SlevaInval_OdMes_1", "0"}, {"ne_SlevaInval_DoMes_1", "0"}}, nullptr, nullptr,
       nullptr, true},
      {"last month beyond the processing month",
       {{"ne_SlevaInval_OdMes_1", "3"}, {"ne_SlevaInval_DoMes_1", "7"}}, "invalidita 3. stupně",
       "Měsíc DO nesmí být větší než aktuální měsíc zpracování", "ne_SlevaInval_DoMes_1", false},
      {"first month after the last", {{"ne_SlevaInval_OdMes_1", "5"}, {"ne_SlevaInval_DoMes_1", "3"}},
       "invalidita 3. stupně", "Měsíc OD je větší jak měsíc DO", "ne_SlevaInval_OdMes_1", false},
      {"no first month", {{"ne_SlevaInval_DoMes_1", "3"}}, nullptr, "Vyplňte prosím i měsíc OD",
       "ne_SlevaInval_OdMes_1", false},
      {"a degree without months", {}, "držitel průkazu ZTP-P", "Vyplňte prosím i měsíc OD", "ne_SlevaInval_OdMes_1",
       false},
      {"no last month", {{"ne_SlevaInval_OdMes_1", "3"}}, "invalidita 3. stupně", "Vyplňte prosím i měsíc DO",
       "ne_SlevaInval_DoMes_1", false},
      {"a date that is no date", {{"de_NahrazujeZe", "31.02.2026"}}, nullptr, "Chybné datum: 31.02.2026",
       "de_NahrazujeZe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->clear();
    form.reset();
    list.reset();  // a saved case leaves the edited file: each case starts afresh
    WriteFile({{101, "Novák"}});
    list = std::make_unique<TExtObjectListPotZdP>();
    ASSERT_EQ(list->Load({}), core::LoadResult::Loaded);
    TF_24PZP& f = Open();
    f.m_Editovat->trigger();
    for (const auto& [name, text] : c.typed) Type(name, text);
    if (c.degree) Pick("cb_SlevaInval_Stupen_1", c.degree);
    Type("se_KmTitul", "Bc.");
    EXPECT_EQ(f.m_UlozitClick(), c.saved);
    if (c.message) {
      ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
      EXPECT_EQ(dialogs->entries()[0].message.text, c.message);
      ASSERT_NE(f.focusWidget(), nullptr);
      EXPECT_EQ(f.focusWidget()->objectName().toStdString(), c.focus);
    } else {
      EXPECT_TRUE(dialogs->entries().empty());
    }
    EXPECT_EQ(f.IsModified(), !c.saved);
    form.reset();
  }
}

// Closing a changed record asks: "Storno" keeps the form, the change and
// the lock; No drops the change and gives the file back; Yes saves first.
TEST_F(IncomeConfirmationEditor, ClosingAChangedRecord) {
  TF_24PZP& f = Open();
  f.m_Editovat->trigger();
  Type("se_KmPrijmeni", "Dvořák");

  dialogs->queue_answer(Answer::Cancel);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(dialogs->saw("Chcete uložit provedené změny?"));
  EXPECT_EQ(Text("se_KmPrijmeni"), "Dvořák");
  EXPECT_TRUE(f.IsModified());
  EXPECT_FALSE(OtherProcessCanEdit());

  dialogs->queue_answer(Answer::No);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(OtherProcessCanEdit());
  EXPECT_EQ(StoredSurname(101), "Novák");
  EXPECT_EQ(record->Name(payrolldata::kPzpSurname), "Novák");

  TF_24PZP& g = Open(102);
  g.m_Editovat->trigger();
  Type("se_KmPrijmeni", "Černá");
  dialogs->queue_answer(Answer::Yes);
  EXPECT_TRUE(g.close());
  EXPECT_EQ(StoredSurname(102), "Černá");
  EXPECT_TRUE(OtherProcessCanEdit());

  // Yes with a check that fails keeps the form open and unsaved.
  TF_24PZP& h = Open(101);
  h.m_Editovat->trigger();
  Type("ne_SlevaInval_OdMes_2", "4");
  dialogs->queue_answer(Answer::Yes);
  EXPECT_FALSE(h.close());
  EXPECT_TRUE(h.IsModified());
  // An unchanged form in editing still has to pass the checks to close.
  list->FindByPersonalNumber(102)->SetDisabilityMonth(1, false, 3);
  TF_24PZP& u = Open(102);
  u.m_Editovat->trigger();
  dialogs->clear();
  EXPECT_FALSE(u.close());
  EXPECT_TRUE(dialogs->saw("Vyplňte prosím i měsíc DO"));
  Type("ne_SlevaInval_OdMes_1", "0");
  dialogs->queue_answer(Answer::No);
  EXPECT_TRUE(u.close());
}

// The scroll bar places the panel; the wheel moves the scroll bar only in
// the read-only view.
TEST_F(IncomeConfirmationEditor, Scrolling) {
  TF_24PZP& f = Open();
  f.show();
  QScrollBar* bar = Control<QScrollBar>("ScrollBar1");
  QWidget* panel = Control("PnNoBorderMoveable");
  QWidget* clip = Control("PnNoBorderParent");
  ASSERT_GT(panel->height(), clip->height());
  bar->setValue(50);
  EXPECT_EQ(panel->y(), 4 - (50 * (panel->height() - clip->height())) / 100);
  EXPECT_EQ(f.PanelTopFor(100), 4 - (panel->height() - clip->height()));

  const auto wheel = [&f](int notches) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f, &e);
  };
  wheel(-1);
  EXPECT_EQ(bar->value(), 51);
  wheel(2);
  EXPECT_EQ(bar->value(), 49);
  f.m_Editovat->trigger();
  wheel(-1);
  EXPECT_EQ(bar->value(), 49);
  bar->setValue(60);
  EXPECT_EQ(panel->y(), f.PanelTopFor(60));
  f.hide();
}

// The launcher opens the first confirmation of the number; a number that
// none has opens nothing and says nothing.
TEST_F(IncomeConfirmationEditor, LauncherByNumber) {
  WriteFile({{101, "Novák"}, {102, "Svoboda"}, {102, "Druhá"}});
  TExtObjectListPotZdP list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  std::vector<std::string> opened;
  (void)SetIncomeConfirmationEditorHook([&opened](TF_24PZP& form) {
    opened.push_back(form.findChild<QLineEdit*>("se_KmPrijmeni")->text().toStdString());
  });
  ShowIncomeConfirmationEditor(list, 102);
  ShowIncomeConfirmationEditor(list, 999);
  ShowIncomeConfirmationEditor(list, 101);
  EXPECT_EQ(opened, (std::vector<std::string>{"Svoboda", "Novák"}));
  EXPECT_TRUE(dialogs->entries().empty());
}

}  // namespace
}  // namespace pel::reports
