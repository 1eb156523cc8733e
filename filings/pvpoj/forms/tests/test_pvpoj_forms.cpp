// The premium statement's dialog and edit form, driven by their controls'
// object names.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/pvpoj/forms/PvpojForms.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::pvpoj {
namespace {

// The expected amounts below follow from these rates: 0.248 of a base of 100000 is 24800, and a
// rebate of 0.05 on 40000 is 2000.
PvpojRates Rates2026() {
  PvpojRates r;
  r.period = {3, 2026};
  r.employer_ordinary = 0.248;
  r.employer_rescue = 0.268;
  r.employer_high_risk = 0.298;
  r.employer_rebate = 0.05;
  return r;
}

// Gives each test its own app context, folder, recorded messages and a payroll source with one
// employee. A test usually lets PreparePvpojDialog write the computed statement into the folder
// and then checks the windows against the files.
struct PvpojWindows : ::testing::Test {
  // The windows' company: the openers the test sets go with it.
  base::AppContext context;
  // Declared after the context and therefore destroyed before it; the members below that use
  // Openers() also rely on this order.
  base::ScopedAppContext in_context{context};
  TPvpojFormOpeners& Openers() { return context.LayerOpeners<TPvpojFormOpeners>(); }
  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  PvpojSource source;
  // Counts the calls of source.header, which the tests read as the number of computations.
  int computed = 0;

  void SetUp() override {
    (void)qt_test_app();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the move empties d. The scope owns the recorder from then on, so
    // dialogs is usable only while the scope lives.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    source.header = [this] {
      ++computed;
      PvpojHeader h;
      h.period = {3, 2026};
      h.office_code = 1234;
      h.company_name = "Firma";
      h.variable_symbol = "123";
      h.house_number = "1";
      h.town = "Brno";
      h.postcode = "60200";
      h.filled_on = {1, 3, 2026};
      return std::optional<PvpojHeader>(h);
    };
    // A single employee with a base of 100000, which is why the computed statement's ordinary base
    // is 100000 as well.
    source.employees = [] {
      std::vector<PvpojEmployeeFigures> staff(1);
      staff[0].participation = 1;
      staff[0].base = 100000;
      return staff;
    };
    // A fixed contact and a fixed day make the stamp predictable. Both differ from the header,
    // which has no contact and was filled on 1 March, so a test can see that the form has stamped
    // its own.
    Openers().current_contact = [] { return PvpojContact{"Nováková", "Eva", "123456789", ""}; };
    Openers().today = [] { return core::TYPDATUM{29, 12, 2026}; };
  }
  void TearDown() override { Openers().print_statement = print_; }
  // Kept from the fixture's construction and put back by TearDown, because a test replaces the
  // opener with a lambda that refers to its own local variables.
  std::function<void(QWidget*, const std::string&)> print_ = Openers().print_statement;
  // Uses EXPECT because ASSERT cannot leave a function that returns a value; after a failed read
  // the caller goes on with whatever the record holds.
  TPvpSPRec Stored(const std::string& path) const {
    TPvpSPRec r;
    EXPECT_EQ(ReadStatementFile(path, r), PvpojFileError::None) << path;
    return r;
  }
};

TEST_F(PvpojWindows, OpeningRecomputesUnlessAnEditedStatementExists) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(Stored(NewStatementPath(dir.path())).i32(pvpsp::BEZNI_ZAKLAD), 100000);

  TPvpSPRec edited = Stored(NewStatementPath(dir.path()));
  // An amount the computation would not give for this base, so finding 7 again at the end shows
  // that the edited file was left alone.
  edited.set(pvpsp::POJISTNE_UHRADA, 7);
  ASSERT_EQ(WriteStatementFile(EditedStatementPath(dir.path()), edited), PvpojFileError::None);
  // The counter shows that nothing was computed, the write time that the computed file was not
  // written again either.
  const auto before = std::filesystem::last_write_time(NewStatementPath(dir.path()));
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(std::filesystem::last_write_time(NewStatementPath(dir.path())), before);
  EXPECT_EQ(Stored(EditedStatementPath(dir.path())).i32(pvpsp::POJISTNE_UHRADA), 7);
}

TEST_F(PvpojWindows, AComputedStatementHeldByAnEditorIsNotRemoved) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  // The open statement file stays held until the end of the test. Preparing has to remove the
  // computed statement before making a new one, so it fails here and the old file remains.
  auto editor = PvpojStatementFile::Open(dir.path());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(PreparePvpojDialog(dir.path(), source));
  EXPECT_TRUE(dialogs->saw(" nelze smazat, kontaktujte firmu Kovra, s.r.o."));
  EXPECT_TRUE(std::filesystem::exists(NewStatementPath(dir.path())));
}

TEST_F(PvpojWindows, TheDialogsButtonsExportNothingAndReloadDiscardsTheEdits) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  TMPSV_PVPOJDIAL dialog(nullptr, dir.path(), source);
  EXPECT_EQ(dialog.windowTitle().toStdString(), " PVPOJ (verze 2025)");
  for (const char* name : {"BtTisk", "BtExport", "BtEditace", "BtObnovaData"})
    EXPECT_NE(dialog.findChild<QPushButton*>(name), nullptr) << name;

  dialog.findChild<QPushButton*>("BtExport")->click();
  EXPECT_TRUE(dialogs->saw(kExportWarning));
  // The one entry in the folder is the statement written by PreparePvpojDialog, so the export
  // button has added no file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

  int printed = 0;
  Openers().print_statement = [&](QWidget*, const std::string& d) {
    EXPECT_EQ(d, dir.path());
    ++printed;
  };
  dialog.findChild<QPushButton*>("BtTisk")->click();
  EXPECT_EQ(printed, 1);

  // The edited file gets a default record without the source's figures. Reading a base of 100000
  // afterwards therefore proves that the current statement is a newly computed one.
  ASSERT_EQ(WriteStatementFile(EditedStatementPath(dir.path()), TPvpSPRec()), PvpojFileError::None);
  dialogs->clear();
  dialog.findChild<QPushButton*>("BtObnovaData")->click();
  EXPECT_FALSE(std::filesystem::exists(EditedStatementPath(dir.path())));
  // One computation came from PreparePvpojDialog and one from the reload; exporting and printing
  // caused none.
  EXPECT_EQ(computed, 2);
  EXPECT_EQ(Stored(CurrentStatementPath(dir.path())).i32(pvpsp::BEZNI_ZAKLAD), 100000);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  // A computed statement another user edits stays, and no new one is made.
  auto editor = PvpojStatementFile::Open(dir.path());
  // With the file held, the reload reports both the failed removal and the failed creation, and
  // the payroll source is not asked again.
  dialog.findChild<QPushButton*>("BtObnovaData")->click();
  EXPECT_TRUE(dialogs->saw(" nelze odstranit, obnova se neprovede."));
  EXPECT_TRUE(dialogs->saw(" nelze vytvořit, kontaktujte firmu Kovra, s.r.o."));
  EXPECT_EQ(computed, 2);
}

TEST_F(PvpojWindows, TheDialogsMenuOpensItsHelpTopicAndCloses) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  TMPSV_PVPOJDIAL dialog(nullptr, dir.path(), source);
  dialog.show();
  std::vector<int> topics;
  // The lambda refers to the local topics, while the context belongs to the fixture and lives
  // longer; that is why the opener is cleared at the end of the test.
  context.openers.show_help = [&topics](int topic) { topics.push_back(topic); };
  QAction* help = dialog.findChild<QAction*>("Npov");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text(), QString::fromUtf8("Nápověda"));
  help->trigger();
  EXPECT_EQ(topics, std::vector<int>{60230});
  EXPECT_TRUE(dialog.isVisible());
  dialog.findChild<QAction*>("menuClose")->trigger();
  EXPECT_FALSE(dialog.isVisible());
  context.openers.show_help = nullptr;
}

TEST_F(PvpojWindows, AnEditedBaseRecomputesStampsTheUserAndIsSavedAsTheEditedStatement) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  // Read before the form opens, because the computed file no longer exists once the edit is done.
  const TPvpSPRec before = Stored(NewStatementPath(dir.path()));
  {
    TF_25PrehledVysePojistneho form(nullptr, dir.path(), Rates2026());
    EXPECT_FALSE(form.ViewOnly());
    EXPECT_EQ(form.findChild<QLabel*>("L_Obd")->text().toStdString(), "03/2026");
    auto* save = form.findChild<QAction*>("m_Ulozit");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    // The amount to pay is derived from the other fields and cannot be typed in, even by the user
    // who may edit.
    EXPECT_FALSE(form.findChild<QLineEdit*>("ne_pojistneUhrada")->isEnabled());
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pojistneZamestnavateleBezni")->text().toStdString(), "24800");

    form.findChild<QLineEdit*>("ne_uhrnVymerovacichZakladuBezni")->setText("100001");
    // 0.248 of 100001 is 24800.248, and the premium is rounded up to the next whole crown, hence
    // 24801.
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pojistneZamestnavateleBezni")->text().toStdString(), "24801");
    // The amount to pay rises by exactly the crown added to the employer's premium; no other part
    // of the sum moves.
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pojistneUhrada")->text().toStdString(),
              std::to_string(before.i32(pvpsp::POJISTNE_UHRADA) + 1));
    EXPECT_EQ(form.findChild<QLineEdit*>("se_Prijmeni")->text().toStdString(), "Nováková");
    EXPECT_EQ(form.findChild<QLineEdit*>("de_DatumVyplneni")->text().toStdString(), "29.12.2026");
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    // Saving makes the form unchanged again, which disables the action until the next edit.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
  // Checked only after the form is destroyed. While a form is open, a save goes into the computed
  // file, as UnsavedChangesAreAskedForOnClosing reads it; afterwards the statement is found under
  // the edited name alone.
  EXPECT_FALSE(std::filesystem::exists(NewStatementPath(dir.path())));
  const TPvpSPRec saved = Stored(EditedStatementPath(dir.path()));
  EXPECT_EQ(saved.i32(pvpsp::BEZNI_POJISTNE), 24801);
  EXPECT_EQ(saved.i32(pvpsp::POJISTNE_UHRADA), before.i32(pvpsp::POJISTNE_UHRADA) + 1);
}

// In the program nobody sets the stamp's person: the first change takes the
// logged-in user's name and phone; without anybody logged in the contact
// fields are emptied, as the form always did.
TEST_F(PvpojWindows, TheFirstChangeStampsTheLoggedInUserWhenNoContactIsGiven) {
  // Without this opener the form has to take the stamp from the logged-in user.
  Openers().current_contact = nullptr;
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  struct Case {
    const char* name;
    std::optional<core::TCurrentUserFacts> user;
    const char *surname, *first_name, *phone;
  };
  // The surname is given with a trailing space and expected without it, so the stamp trims the
  // name. The second case has no user at all, which differs from a user with empty facts.
  const Case cases[] = {
      {"logged in", core::TCurrentUserFacts{.Login = "svobodova", .First = "Jana", .Last = "Svobodová ",
                                            .Phone = "777111222"},
       "Svobodová", "Jana", "777111222"},
      {"nobody", std::nullopt, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestCurrentUser user(core::TCurrentUserFacts{});
    // Replaces the empty facts from the constructor, since only the assignment can also express
    // that nobody is logged in.
    user.facts = c.user;
    TF_25PrehledVysePojistneho form(nullptr, dir.path(), Rates2026());
    form.show();
    auto* base = form.findChild<QLineEdit*>("ne_uhrnVymerovacichZakladuBezni");
    ASSERT_NE(base, nullptr);
    base->setFocus();
    // Selecting the old value lets the typed digits replace it; otherwise they would be inserted
    // into 100000. Real key events drive the field here, where other tests call setText.
    base->selectAll();
    QTest::keyClicks(base, "100001");
    EXPECT_EQ(form.findChild<QLineEdit*>("se_Prijmeni")->text().toStdString(), c.surname);
    EXPECT_EQ(form.findChild<QLineEdit*>("se_Jmeno")->text().toStdString(), c.first_name);
    EXPECT_EQ(form.findChild<QLineEdit*>("se_Telefon")->text().toStdString(), c.phone);
    EXPECT_TRUE(form.findChild<QAction*>("m_Ulozit")->isEnabled());
  }
}

// The rebate list's button: refused while the form holds changes; after
// the list was edited, a new count and base go into the form, are
// recomputed and saved, and what changed is told.
TEST_F(PvpojWindows, TheRebateListButtonTakesTheEditedListIntoTheStatement) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  int edited = 0;
  // Count and base sum. The opener below refers to this variable, so assigning to it later plays
  // the part of the user editing the list.
  PvpojRebateList list{0, 0};
  Openers().edit_rebate_list = [&] { ++edited; };
  Openers().rebate_list = [&] { return std::optional<PvpojRebateList>(list); };
  {
    TF_25PrehledVysePojistneho form(nullptr, dir.path(), Rates2026());
    auto* button = form.findChild<QPushButton*>("BtnSlevaSeznam");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("Editace seznamu zaměstnanců se slevou"));
    button->click();  // the list as the statement has it: nothing changes
    EXPECT_EQ(edited, 1);
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

    list = {2, 40000};
    // Any unsaved change blocks the button, even one in a field that has nothing to do with the
    // rebate.
    form.findChild<QLineEdit*>("se_bankaCisloUctu")->setText("123");
    button->click();
    EXPECT_EQ(edited, 1) << "nothing is opened over unsaved changes";
    EXPECT_TRUE(dialogs->saw("Než začnete editovat tabulku zaměstnanců se slevou, uložte nejdříve změny v tomto "
                             "formuláři"));
    form.findChild<QAction*>("m_Ulozit")->trigger();
    dialogs->clear();
    // Taken after the save and before the list is read, as the starting point for the difference
    // checked below.
    const std::string to_pay_before = form.findChild<QLineEdit*>("ne_pojistneUhrada")->text().toStdString();
    button->click();
    EXPECT_EQ(edited, 2);
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pocetZamestnancuSlevaZamestnavatele")->text().toStdString(), "2");
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_UhrnVymerovacichZakladuSlevaZamestnavatele")->text().toStdString(),
              "40000");
    // 0.05 of the new base 40000 is 2000, and the amount to pay falls by the same 2000.
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pojistneSlevaZamestnavatele")->text().toStdString(), "2000");
    EXPECT_EQ(std::stoi(form.findChild<QLineEdit*>("ne_pojistneUhrada")->text().toStdString()),
              std::stoi(to_pay_before) - 2000);
    EXPECT_TRUE(dialogs->saw("Změnu počtu zaměstnanců se slevou a jejich Sumy vyměřovacích základů (z poeditované "
                             "tabulky) \ra z ní vyplývající změny Slevy na pojistném a Pojistného k úhradě jsme "
                             "promítli do formuláře"))
        << dialogs->texts();
    // The action is disabled although nobody triggered it: taking over the list has already saved
    // the statement.
    EXPECT_FALSE(form.findChild<QAction*>("m_Ulozit")->isEnabled());

    // A list that cannot be read again changes nothing.
    Openers().rebate_list = []() -> std::optional<PvpojRebateList> { throw std::runtime_error("damaged"); };
    dialogs->clear();
    // The exception from the opener ends in a message and does not leave the click; the count from
    // the earlier list stays in the form.
    button->click();
    EXPECT_TRUE(dialogs->saw("Nepodařilo se přenačíst údaje zaměstnanců se slevou, kontaktujte prosím naši firmu"));
    EXPECT_EQ(form.findChild<QLineEdit*>("ne_pocetZamestnancuSlevaZamestnavatele")->text().toStdString(), "2");
  }
  const TPvpSPRec saved = Stored(EditedStatementPath(dir.path()));
  EXPECT_EQ(saved.i32(pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD), 40000);
  // The openers belong to the fixture's context and outlive this body, while edit_rebate_list
  // refers to the local counter.
  Openers().edit_rebate_list = nullptr;
  Openers().rebate_list = nullptr;
}

TEST_F(PvpojWindows, KindOfStatementDecidesTheCorrectionFieldsAndTheirChecks) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  TF_25PrehledVysePojistneho form(nullptr, dir.path(), Rates2026());
  auto* kind = form.findChild<QComboBox*>("cb_typPodani");
  auto* id = form.findChild<QLineEdit*>("se_corrIDstorna");
  auto* note = form.findChild<QLineEdit*>("se_Poznamka");
  kind->setCurrentIndex(2);  // cancelling
  EXPECT_FALSE(id->isHidden());
  note->setText("oprava");
  // The refused save names the missing field, and the form stays usable: once the ID is filled in,
  // the same call succeeds.
  EXPECT_FALSE(form.SaveStatement());  // the correction ID is missing
  EXPECT_TRUE(dialogs->saw("Doplňte si položku ID storna prosím."));
  id->setText("X-1");
  EXPECT_TRUE(form.SaveStatement());
  // Going back to the first kind not only hides the correction fields but empties them, in the
  // form and in the record, so no old ID or note remains in a statement that has no use for it.
  kind->setCurrentIndex(0);
  EXPECT_TRUE(id->isHidden());
  EXPECT_EQ(note->text().toStdString(), "");
  EXPECT_EQ(form.Record().Text(TPvpSPRec::kCorrIDstorna), "");

  // A refused number is not saved.
  dialogs->clear();
  // Text that is no number is kept in the field but stops the whole save with a message.
  form.findChild<QLineEdit*>("ne_pocetZamestnancuSlevaOvocnari")->setText("abc");
  EXPECT_FALSE(form.SaveStatement());
  EXPECT_TRUE(dialogs->saw("Doplňte si položku"));
}

TEST_F(PvpojWindows, ASecondUserGetsTheFormViewOnlyAndClosingAsksNothing) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  // The first form holds the statement file for the rest of the test, and this alone makes the
  // second one view only.
  TF_25PrehledVysePojistneho first(nullptr, dir.path(), Rates2026());
  TF_25PrehledVysePojistneho second(nullptr, dir.path(), Rates2026());
  EXPECT_TRUE(second.ViewOnly());
  EXPECT_TRUE(dialogs->saw(kViewOnlyText));
  // Only line edits and combo boxes are required to be disabled; other widgets are passed over.
  for (QWidget* w : second.findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
  EXPECT_FALSE(second.findChild<QAction*>("m_Ulozit")->isEnabled());
  dialogs->clear();
  EXPECT_TRUE(second.FormCloseQuery());
  EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(PvpojWindows, UnsavedChangesAreAskedForOnClosing) {
  ASSERT_TRUE(PreparePvpojDialog(dir.path(), source));
  TF_25PrehledVysePojistneho form(nullptr, dir.path(), Rates2026());
  form.findChild<QLineEdit*>("se_obec")->setText("Praha");
  // The answer must be queued before the call that asks, because the question is answered while
  // FormCloseQuery runs.
  dialogs->queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(form.FormCloseQuery());
  EXPECT_TRUE(dialogs->saw(kSaveQuestion));
  dialogs->queue_answer(platform::Answer::No);
  // No allows closing without writing, so the file still says Brno. The form object keeps its
  // change, which is why the next call asks again and has something to save.
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(Stored(NewStatementPath(dir.path())).Text(TPvpSPRec::kObec), "Brno");
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(Stored(NewStatementPath(dir.path())).Text(TPvpSPRec::kObec), "Praha");
}

TEST_F(PvpojWindows, AStatementThatCannotBeReadKeepsTheFormClosed) {
  // The folder is empty, as no statement was prepared. The constructor reports this by throwing,
  // while ShowPvpojStatementForm turns the same failure into false.
  EXPECT_THROW(TF_25PrehledVysePojistneho(nullptr, dir.path(), Rates2026()), std::runtime_error);
  EXPECT_FALSE(ShowPvpojStatementForm(nullptr, dir.path(), Rates2026()));
}

}  // namespace
}  // namespace pel::filings::pvpoj
