// The survey parameters form offscreen, by its controls' names: what it
// shows, what a save stores, the company side, the ISPV mode and closing
// with unsaved changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <string>

#include "filings/statistics/params/tests/survey_company_fixture.h"
#include "filings/statistics/params/forms/U_ISPParForm.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::statistics::surveyparams {
namespace {

// Counts the calls and reports success each time, so a new name reaches the record in these tests.
struct FakeCompany : SurveyCompanyLink {
  int calls = 0;
  bool StoreNameAndDistrict(const std::string&, const std::string&) override {
    ++calls;
    return true;
  }
};

class IspParForm : public statistics::testing::IspCompanyTest {
 protected:
  void SetUp() override {
    IspCompanyTest::SetUp();
    (void)qt_test_app();
  }

  // Opens a loaded form on its own copy of the record. The services refer back to the fixture, so
  // a test can still set save_result after the form is open and read saves and saved after each
  // save.
  std::unique_ptr<TIspForm> Open(int mode, worktickets::TISP record = statistics::testing::Survey()) {
    SurveyFormServices s;
    s.save = [this](const worktickets::TISP& r) {
      saved = r;
      ++saves;
      return save_result;
    };
    s.company = company;
    s.company_item = [this](const char* key) { return company_items[key]; };
    s.user_item = [](const char* key) {
      const std::map<std::string, std::string> user{{"UctJP", "Petr Novák"}, {"Email", "novak@obec.cz"},
                                                    {"Phone", "602 111 222"}};
      // at() throws for a key not listed here, so a form asking for another user item fails the
      // test; a missing company item above is just an empty text.
      return user.at(key);
    };
    auto form = std::make_unique<TIspForm>(nullptr, mode, std::make_unique<worktickets::TISP>(record), s);
    form->LoadControls();
    return form;
  }
  template <class W>
  static W* Find(TIspForm& f, const char* name) {
    auto* w = f.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QAction* Save(TIspForm& f) { return Find<QAction>(f, "MUlozit"); }

  std::shared_ptr<FakeCompany> company = std::make_shared<FakeCompany>();
  // The trailing space in VP009 and the short P002 are there to show that restoring trims the name
  // and pads the number to eight digits.
  std::map<std::string, std::string> company_items{{"P097", "CZ0100"}, {"VP009", "Obec Dolní Lhota "},
                                                   {"P002", "1234"}};
  worktickets::TISP saved;
  int saves = 0;
  int save_result = 1;
};

TEST_F(IspParForm, ShowsTheRecordCleanAndSavesWhatWasChosen) {
  worktickets::TISP r = statistics::testing::Survey();
  r.SetAA0017(0);
  r.SetAA0119(0);
  auto form = Open(kSurveyModeIsp, r);
  EXPECT_EQ(form->windowTitle().toStdString(), kSurveyFormCaption);
  // A zero number shows as eight zeros here, while a zero AA0119 shows as an empty edit.
  EXPECT_EQ(Find<QLineEdit>(*form, "LEAA0017")->text(), "00000000");
  EXPECT_EQ(Find<QLineEdit>(*form, "LeAA0119")->text(), "");
  EXPECT_EQ(Find<QComboBox>(*form, "CbKSmlouva")->currentText(), "4");
  auto* district = Find<QComboBox>(*form, "LedAA0179");
  EXPECT_EQ(district->count(), 77);
  EXPECT_EQ(district->currentText(), "CZ0207");
  EXPECT_FALSE(Save(*form)->isEnabled());

  // Picks the item with the code the record already has. The edit's text changes and enables the
  // save, but the code before "..." is equal, so the company isn't called.
  district->setCurrentIndex(district->findText(QString::fromUtf8("CZ0207...Mladá Boleslav")));
  auto* agreement = Find<QComboBox>(*form, "CbKSmlouva");
  agreement->setCurrentIndex(agreement->findText(QString::fromUtf8("5...podniková kolektivní smlouva")));
  Find<QLineEdit>(*form, "LeTelefon")->setText("777 123 456");
  EXPECT_TRUE(Save(*form)->isEnabled());
  Save(*form)->trigger();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(saved.AA0179(), "CZ0207");
  EXPECT_EQ(saved.AA0676(), 5);
  // The spaces typed inside the phone number are dropped on storing.
  EXPECT_EQ(saved.Phone(), "777123456");
  EXPECT_EQ(company->calls, 0);  // neither the name nor the district changed
  EXPECT_FALSE(Save(*form)->isEnabled());

  // One character passes the validator, but 3 is not among the accepted codes and is stored as 0.
  agreement->setEditText("3");
  Find<QLineEdit>(*form, "LeNazev")->setText("Obec Horní Lhota");
  ASSERT_TRUE(form->SaveChanges());
  EXPECT_EQ(saved.AA0676(), 0);
  EXPECT_EQ(company->calls, 1);
  // A typed code takes two characters at most.
  agreement->lineEdit()->clear();
  // Real key presses are needed, since they are what the validator can refuse: "3" and "34" pass,
  // "345" doesn't.
  QTest::keyClicks(agreement->lineEdit(), "345");
  EXPECT_EQ(agreement->currentText(), "34");
}

TEST_F(IspParForm, AFailedSaveIsToldAndKeepsTheFormChanged) {
  auto form = Open(kSurveyModeIsp);
  Find<QLineEdit>(*form, "LeEmail")->setText("jiny@obec.cz");
  // Anything but 1 counts as a failed save.
  save_result = 0;
  EXPECT_FALSE(form->SaveChanges());
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, kSurveySaveFailed);
  EXPECT_TRUE(form->Changed());
}

TEST_F(IspParForm, TheIspvModeHidesTheIspValuesAndRestoresWithoutTheIco) {
  auto form = Open(kSurveyModeIspv);
  // Children of a form not yet shown are never visible, so without this the checks for hidden
  // controls would prove nothing.
  form->show();
  for (const char* name : {"LEAA0017", "LeAA0019", "LEAA0116", "LeAA0119", "LEAA0123"})
    EXPECT_FALSE(Find<QLineEdit>(*form, name)->isVisible()) << name;
  EXPECT_FALSE(Find<QComboBox>(*form, "CbKSmlouva")->isVisible());
  EXPECT_FALSE(Find<QLabel>(*form, "LbCiselnik")->isVisible());
  EXPECT_TRUE(Find<QComboBox>(*form, "LedAA0179")->isVisible());
  Find<QPushButton>(*form, "BtObnovit")->click();
  EXPECT_EQ(Find<QLineEdit>(*form, "LEJmeno")->text().toStdString(), "Petr Novák");
  EXPECT_EQ(Find<QLineEdit>(*form, "LeNazev")->text().toStdString(), "Obec Dolní Lhota");
  EXPECT_EQ(Find<QComboBox>(*form, "LedAA0179")->currentText(), "CZ0100");
  // Restoring in this mode skips the number although P002 is "1234".
  EXPECT_EQ(Find<QLineEdit>(*form, "LEAA0017")->text(), "00004567");  // left as loaded
  ASSERT_TRUE(form->SaveChanges());
  EXPECT_EQ(saved.AA0017(), 4567);
  EXPECT_EQ(saved.AA0123(), 2500000);  // hidden values go back unchanged
  EXPECT_EQ(saved.Phone(), "602111222");

  // The same button in the ISP mode does replace the number, which shows that the mode makes the
  // difference.
  auto isp = Open(kSurveyModeIsp);
  Find<QPushButton>(*isp, "BtObnovit")->click();
  EXPECT_EQ(Find<QLineEdit>(*isp, "LEAA0017")->text(), "00001234");
  EXPECT_EQ(Find<QComboBox>(*isp, "CbKSmlouva")->currentText(), "0");
  EXPECT_TRUE(isp->Changed());
  EXPECT_EQ(isp->Record()->AA0017(), 4567);  // the record waits for a save
}

TEST_F(IspParForm, ClosingWithChangesAsksAndAFailedSaveKeepsItOpen) {
  const struct {
    platform::Answer answer;
    int save_result;
    bool stays_open;
    // The expected number of save attempts: a failed one counts as well, and after Cancel or No
    // there is none.
    int saves;
  } cases[] = {
      {platform::Answer::Cancel, 1, true, 0},
      {platform::Answer::Yes, 0, true, 1},
      {platform::Answer::Yes, 1, false, 1},
      {platform::Answer::No, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    saves = 0;
    save_result = c.save_result;
    // A new form for each case, since a form left open or already saved would carry its state into
    // the next one.
    auto form = Open(kSurveyModeIsp);
    form->show();
    Find<QLineEdit>(*form, "LEJmeno")->setText("Někdo jiný");
    // The answer must be waiting before close(), because closeEvent asks within that call.
    dialogs->queue_answer(c.answer);
    // The dialog list keeps growing over the cases, and a failed save adds its warning after the
    // question. The question is therefore found at the old size, not at the end.
    const std::size_t before = dialogs->entries().size();
    form->close();
    ASSERT_GT(dialogs->entries().size(), before);
    EXPECT_EQ(dialogs->entries()[before].message.text, kSurveyCloseQuestion);
    EXPECT_EQ(form->isVisible(), c.stays_open);
    EXPECT_EQ(saves, c.saves);
  }
  // Without changes it closes at once.
  auto form = Open(kSurveyModeIsp);
  form->show();
  const std::size_t before = dialogs->entries().size();
  // Escape reaches the form's eventFilter, which calls close(); with nothing changed there is no
  // question.
  QTest::keyClick(Find<QLineEdit>(*form, "LEJmeno"), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(dialogs->entries().size(), before);
}

TEST_F(IspParForm, TheSurveyDialogsOpenTheFormOverThePeriodsFile) {
  worktickets::TISP stored = statistics::testing::Survey();
  stored.SetPerson("Eva Skladná");
  ASSERT_EQ(SaveSurveyParameters(stored), 1);
  std::string person;
  bool ico_visible = true;
  // OpenSurveyParametersForm blocks in exec(), so the checks are queued beforehand and run inside
  // its event loop. The captured locals outlive the call because the form is closed from here,
  // which also lets the test go on.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TIspForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    person = form->findChild<QLineEdit*>("LEJmeno")->text().toStdString();
    ico_visible = form->findChild<QLineEdit*>("LEAA0017")->isVisible();
    form->close();
  });
  OpenSurveyParametersForm(nullptr, kSurveyModeIspv);
  EXPECT_EQ(person, "Eva Skladná");
  EXPECT_FALSE(ico_visible);
}

TEST_F(IspParForm, EnterMovesToTheNextControl) {
  auto form = Open(kSurveyModeIsp);
  form->show();
  // A widget has the focus only in the active window, so the form is made active before setFocus.
  QApplication::setActiveWindow(form.get());
  auto* person = Find<QLineEdit>(*form, "LEJmeno");
  person->setFocus();
  QTest::keyClick(person, Qt::Key_Return);
  // Enter must neither close the dialog nor leave the focus where it was.
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(person->hasFocus());
}

}  // namespace
}  // namespace pel::filings::statistics::surveyparams
