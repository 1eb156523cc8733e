// The wage assessment letters from the main window's table actions: 1180
// opens the parameter letter's form, the letters 1178 creates take what was
// typed there, and the list's "Aktualizace údajů" opens the current row's
// letter, where only the rows the parameters gave take typing and a change
// kept through the close question moves the letters to the edited file
// once the list closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "editors/monthly/overviews/engine/WageAssessmentDocuments.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "platform/state/process_state.h"
#include "reports/wagelettersforms/WageLetterList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace fs = std::filesystem;

constexpr const char* kCaption = "Aktualizace údajů pro mzdový (platový) výměr";

// The modal form, made the active window so that it takes the keys.
QWidget* ActiveForm() {
  QWidget* form = QApplication::activeModalWidget();
  if (form == nullptr) return nullptr;
  form->activateWindow();
  return QTest::qWaitForWindowActive(form) ? form : nullptr;
}

template <class W>
W* Find(QWidget* form, const char* name) {
  W* w = form->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Key by key, the accented letters too (the test key map knows only ASCII).
void Keys(QWidget* to, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
  }
}

// As a person types into a field: click into it, select what it holds and
// type over it.
void Type(QWidget* form, const char* name, const QString& text) {
  auto* e = Find<QLineEdit>(form, name);
  if (e == nullptr) return;
  QTest::mouseClick(e, Qt::LeftButton);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, e) << name;
  QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
  Keys(focused, text);
}

void Click(QWidget* form, const char* name) {
  if (auto* b = Find<QAbstractButton>(form, name)) QTest::mouseClick(b, Qt::LeftButton);
}

class WageAssessmentLetterForm : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    company.WriteParamFile();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adámek"}, {.id = 102, .number = 2, .surname = "Bílá"}});
    mainwindow::RegisterListFrames();
    reports::wagelettersforms::RegisterWageAssessmentForms();
    editors::overviews::RegisterWageAssessmentPreparations();
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<reports::wagelettersforms::TWageLetterFormOpeners>() = {};
    tableview::ClearTableFormOpeners();
    platform::reset_process_state();
  }
  static std::string Prepared() { return base::StartParams().GetWageAssessmentPreparedFilePath(); }
  static std::string Edited() { return base::StartParams().GetWageAssessmentUserEditedFilePath(); }

  // Action 1180: runs `during` on the parameter letter's form while it is open.
  void OpenParameters(const std::function<void(QWidget&)>& during) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      QWidget* form = ActiveForm();
      ASSERT_NE(form, nullptr);
      shown = true;
      during(*form);
      if (form->isVisible()) form->close();
    });
    mainwindow::RunTableAction(180);
    EXPECT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  }
  // Action 1178: the letters are created and their list opens; `during`
  // runs on it before it closes.
  void OpenList(const std::function<void(reports::wagelettersforms::TMzdVymKovraRoluj&)>& during) {
    bool listed = false;
    QTimer::singleShot(0, [&] {
      reports::wagelettersforms::TMzdVymKovraRoluj* s = reports::wagelettersforms::WageAssessmentListScreen();
      ASSERT_NE(s, nullptr);
      ASSERT_NE(s->Form, nullptr);
      listed = true;
      struct Close {
        reports::wagelettersforms::TMzdVymKovraRoluj* s;
        ~Close() { s->Form->close(); }
      } close{s};
      during(*s);
    });
    mainwindow::RunTableAction(178);
    EXPECT_TRUE(listed) << ::testing::PrintToString(company.Messages());
  }
  // The list on `row`, whose button `name` is clicked; returns the row's
  // employee ID.
  std::string ClickOnRow(reports::wagelettersforms::TMzdVymKovraRoluj& s, int row, const char* name) {
    s.Form->Stringgrid->SetRow(row);
    auto* b = s.Form->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
    return s.Form->Stringgrid->GetCells(4, row);  // "ID Zam."
  }
  // The list's "Aktualizace údajů" on `row` opens that row's letter and
  // `during` runs on the letter's form. Returns the row's employee ID.
  std::string OpenLetter(int row, const std::function<void(QWidget&)>& during) {
    std::string id;
    bool shown = false;
    OpenList([&](reports::wagelettersforms::TMzdVymKovraRoluj& s) {
      auto* update = s.Form->findChild<QPushButton*>(QStringLiteral("BtPrevzit1"));
      ASSERT_NE(update, nullptr);
      EXPECT_EQ(update->text().toStdString(), "Aktualizace údajů");
      QTimer::singleShot(0, [&] {
        QWidget* form = ActiveForm();
        ASSERT_NE(form, nullptr);
        shown = true;
        during(*form);
        if (form->isVisible()) form->close();
      });
      id = ClickOnRow(s, row, "BtPrevzit1");
    });
    EXPECT_TRUE(shown) << ::testing::PrintToString(company.Messages());
    return id;
  }

  editors::master::testing::EditorCompany company;
};

TEST_F(WageAssessmentLetterForm, TheParametersTypedAt1180FillTheLettersAndALetterTakesOnlyTheirRows) {
  OpenParameters([&](QWidget& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), kCaption);
    // The notes of the parameter letter stand by their fields.
    auto* wage_note = Find<QLabel>(&form, "l_PoznZaklMzda");
    EXPECT_TRUE(wage_note->isVisible());
    EXPECT_EQ(wage_note->text().toStdString(),
              "Pokud necháte základní mzdu = 0, tak se automaticky doplní z kmenového údaje 12a.");
    EXPECT_TRUE(Find<QLabel>(&form, "l_PoznPlatnostOd")->isVisible());
    EXPECT_FALSE(Find<QLabel>(&form, "l_Zamestnanec")->isVisible());
    auto* save = Find<QPushButton>(&form, "m_Ulozit");
    EXPECT_FALSE(save->isEnabled());
    Type(&form, "e_ZaklMzda", "25000");
    Click(&form, "chb_text3");
    Type(&form, "De_Text3", QString::fromUtf8("Osobní příplatek"));
    Type(&form, "De_Castka3", "1500");
    Type(&form, "De_PlatbaDoDne", "15");
    EXPECT_TRUE(save->isEnabled());
    Click(&form, "m_Ulozit");
    EXPECT_FALSE(save->isEnabled()) << ::testing::PrintToString(company.Messages());
    // Saved: closing asks nothing.
    Click(&form, "m_Zavrit");
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_TRUE(company.Messages().empty()) << ::testing::PrintToString(company.Messages());

  const std::string id = OpenLetter(1, [&](QWidget& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), kCaption);
    EXPECT_TRUE(Find<QLabel>(&form, "l_Zamestnanec")->isVisible());
    EXPECT_FALSE(Find<QLabel>(&form, "l_PoznZaklMzda")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(&form, "e_ZaklMzda")->text().toStdString(), "25000");
    EXPECT_EQ(Find<QLineEdit>(&form, "De_Text3")->text().toStdString(), "Osobní příplatek");
    // A letter cannot choose its rows; Enter from the base wage passes the
    // rows the parameters left out and lands on the third row's text.
    EXPECT_FALSE(Find<QCheckBox>(&form, "chb_text3")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(&form, "De_Text1")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(&form, "DE_PoziceCastek")->isEnabled());
    Type(&form, "e_ZaklMzda", "26000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(&form, "De_Text3"));
    // Entered by Enter the text stands selected: End, then add to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    Keys(QApplication::focusWidget(), QString::fromUtf8(" navíc"));
    // Escape asks; Yes saves and closes.
    company.host().queue_answer(platform::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  });
  const std::vector<std::string> said = company.Messages();
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find("Chcete uložit provedené změny?"), std::string::npos);

  // The list closed after a save: the letters are the edited ones now.
  EXPECT_FALSE(fs::exists(Prepared()));
  ASSERT_TRUE(fs::exists(Edited()));
  payrolldata::TExtObjectListMzdVym letters;
  ASSERT_EQ(letters.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(letters.Count(), 2);
  for (int i = 0; i < letters.Count(); ++i) {
    const payrolldata::Type_MzdVym_obj& l = *letters.GetItem(i);
    const bool changed = std::to_string(l.EmployeeId()) == id;
    SCOPED_TRACE(l.EmployeeId());
    EXPECT_EQ(l.BaseWage(), changed ? 26000 : 25000);
    EXPECT_EQ(l.Text(3), changed ? "Osobní příplatek navíc" : "Osobní příplatek");
    EXPECT_EQ(l.Amount(3), 1500);
    EXPECT_EQ(int{l.PayDay()}, 15);
    EXPECT_EQ(l.NthSelectedOption(1), 3);
    EXPECT_EQ(l.NthSelectedOption(2), 0);
  }
}

TEST_F(WageAssessmentLetterForm, ARefusedPayDayAndACancelledCloseKeepTheLetterAsItsFileHasIt) {
  OpenParameters([](QWidget&) {});
  (void)OpenLetter(2, [&](QWidget& form) {
    Type(&form, "De_PlatbaDoDne", "32");
    Click(&form, "m_Ulozit");
    EXPECT_TRUE(Find<QPushButton>(&form, "m_Ulozit")->isEnabled());
    // Cancel stays in the form; No leaves it without saving.
    company.host().queue_answer(platform::Answer::Cancel);
    Click(&form, "m_Zavrit");
    EXPECT_TRUE(form.isVisible());
    company.host().queue_answer(platform::Answer::No);
    Click(&form, "m_Zavrit");
    EXPECT_FALSE(form.isVisible());
  });
  const std::vector<std::string> said = company.Messages();
  ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find("Výplata do dne musí být den v měsíci (1 - 31)."), std::string::npos);
  // Nothing written: the created letters stay the created ones.
  EXPECT_TRUE(fs::exists(Prepared()));
  EXPECT_FALSE(fs::exists(Edited()));
  payrolldata::TExtObjectListMzdVym letters;
  ASSERT_EQ(letters.Load({}), core::LoadResult::Loaded);
  for (int i = 0; i < letters.Count(); ++i) EXPECT_EQ(int{letters.GetItem(i)->PayDay()}, 0);
}

// "Tisk sestavy " offers the choice of rows, proposing the current row
// when none is marked, and prints the letters of the chosen rows.
TEST_F(WageAssessmentLetterForm, TheListsPrintButtonPrintsTheLettersOfTheChosenRows) {
  auto& openers = base::CurrentAppContext().LayerOpeners<reports::wagelettersforms::TWageLetterFormOpeners>();
  std::vector<std::string> offered;
  int proposed = -1;
  std::vector<std::int32_t> printed;
  openers.choose_rows = [&](const std::vector<std::string>& choices, int start) {
    offered = choices;
    proposed = start;
    return start;
  };
  openers.print_letters = [&](tableview::TExtTableIndexFilter*, payrolldata::TExtObjectListMzdVym& letters) {
    core::TExtObjectList* chosen = letters.GetIndexList(letters.PrectiIndexOL());
    for (int i = 0; i < chosen->Count(); ++i)
      printed.push_back(static_cast<payrolldata::Type_MzdVym_obj*>(chosen->Items(i))->EmployeeId());
    return true;
  };
  OpenParameters([](QWidget&) {});
  std::string id;
  OpenList([&](reports::wagelettersforms::TMzdVymKovraRoluj& s) {
    EXPECT_EQ(s.Form->findChild<QPushButton*>(QStringLiteral("BtSes3"))->text().toStdString(), "Tisk sestavy ");
    id = ClickOnRow(s, 2, "BtSes3");
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"}));
  EXPECT_EQ(proposed, 2);  // "Aktuální řádek"
  EXPECT_EQ(printed, std::vector<std::int32_t>{std::stoi(id)});
}

}  // namespace
