#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "payrolldata/banks/BankSettings.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "records/dfd/DFDFiles.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

using testing::EditorCompany;

// The editor shown on one active employee of May 2026; the user types into
// named controls, leaves them and leaves pages.
class EditorChecksForm : public testing::EditorFormTest {
 protected:
  void Open() { OpenEmployee(0); }
  void ClickTab(int index) {
    QTabBar* bar = f.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
  }
  [[nodiscard]] std::string LastMessage() {
    const auto m = company.Messages();
    return m.empty() ? std::string{} : m.back();
  }
};

TEST_F(EditorChecksForm, ALeftFieldThatIsRefusedShowsTheMessageAndTakesTheFocusBackWithTheRedFrame) {
  // The account's dates are shown to the companies of the working-time
  // account only: the test company (ID 0) is one.
  params::SetClientIdList(params::ClientIdSet::A, {"00000000"});
  struct ListsBack {
    ~ListsBack() { params::SetClientIdList(params::ClientIdSet::A, {}); }
  } lists_back;
  Open();
  struct Case {
    const char* control;
    const char* typed;
    bool checks_off;
    const char* message_part;  // "": passes without a message
    const char* shown_after;   // the text the control then shows ("": as typed)
  };
  const Case cases[] = {
      {"se_Prijmeni", "No#vak", false, ": obsahuje nepovolené znaky \"#\"", ""},
      {"se_Prijmeni", "Novakova-Dvorakova", false, "", ""},
      {"se_Krestni", "", false, " Není vyplněno!", ""},
      // The days are kept whole: the edit takes no fraction to refuse later.
      {"ne_DovZustat2020dny", "2.5", false, "", "2."},
      {"ne_DovZustat2020dny", "2.5", true, "", "2."},
      {"de_KontoPD_Od", "31.02.2024", true, ": není správně zadáno", ""},
      {"de_KontoPD_Od", "1.2.2024", false, "", "01.02.2024"},
  };
  auto* elsewhere = Control<QWidget>("ne_MzdZaklad");
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + "=" + k.typed);
    f.PageChecks().Modes.checks_off = k.checks_off;
    auto* edit = Control<QLineEdit>(k.control);
    ASSERT_TRUE(edit->isEnabled());
    f.PageControl1->setCurrentIndex(f.PageControl1->indexOf(f.PageControl1->widget(0)));
    // Each control's page is shown so that it can take the focus.
    for (QWidget* p = edit->parentWidget(); p != nullptr; p = p->parentWidget()) {
      if (const int at = f.PageControl1->indexOf(p); at >= 0) f.PageControl1->setCurrentIndex(at);
    }
    QApplication::processEvents();
    const std::size_t before = company.Messages().size();
    TypeAndLeave(edit, QString::fromUtf8(k.typed), elsewhere->isVisible() ? elsewhere : f.e_Jmeno);
    if (*k.message_part == '\0') {
      EXPECT_EQ(company.Messages().size(), before) << LastMessage();
      EXPECT_NE(QApplication::focusWidget(), edit);
      EXPECT_EQ(edit->text().toStdString(), *k.shown_after != '\0' ? k.shown_after : k.typed);
    } else {
      EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
      EXPECT_EQ(QApplication::focusWidget(), edit);
      EXPECT_TRUE(f.Ramecek->property("error").toBool());
      EXPECT_EQ(edit->text().toStdString(), k.typed) << "a refusal keeps the value";
    }
  }
}

TEST_F(EditorChecksForm, OpeningAListOrAnotherWindowDoesNotLeaveTheField) {
  Open();
  f.PageControl1->setCurrentIndex(6);
  auto* surname = Control<QLineEdit>("se_Prijmeni");
  surname->setText("No#vak");
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent away(QEvent::FocusOut, reason);
    QApplication::sendEvent(surname, &away);
  }
  EXPECT_TRUE(company.Messages().empty()) << LastMessage();
  QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(surname, &left);
  EXPECT_NE(LastMessage().find("nepovolené znaky"), std::string::npos) << LastMessage();
}

TEST_F(EditorChecksForm, LeavingTheBasicPageWithActivityKindOneInCategoryThreeStaysOnTheKind) {
  Open();
  Select("cb_KatZprac", 3);
  Select("cb_DruhCinnosti", 1);
  Select("cb_Utvar", 1);
  // An agreement works at most 20 hours a week.
  Control<QLineEdit>("ne_SkutUvazek")->setText("20");
  ClickTab(1);
  EXPECT_EQ(f.PageControl1->currentIndex(), 0);
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3170 / 4");
  EXPECT_NE(LastMessage().find("Pro Druh činnosti 1 nebo 2 může být Kategorie zpracování pouze 1 nebo 2"),
            std::string::npos)
      << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>("cb_DruhCinnosti"));
  EXPECT_TRUE(f.Ramecek->property("error").toBool());

  // Corrected, the page lets the user go; with the checks off it would anyway.
  Select("cb_KatZprac", 1);
  ClickTab(1);
  EXPECT_EQ(f.PageControl1->currentIndex(), 1) << LastMessage();
}

// Ctrl+Tab and the other page keys leave the page only as a click on a tab
// does: a refused page keeps the user on it.
TEST_F(EditorChecksForm, CtrlTabDoesNotLeaveARefusedPage) {
  Open();
  Select("cb_KatZprac", 3);
  Select("cb_DruhCinnosti", 1);
  Select("cb_Utvar", 1);
  Control<QLineEdit>("ne_SkutUvazek")->setText("20");
  auto* field = Control<QWidget>("ne_MzdZaklad");
  field->setFocus();
  QApplication::processEvents();
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                       std::pair{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                       std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
    SCOPED_TRACE(key);
    company.host().clear();
    field->setFocus();
    QApplication::processEvents();
    QTest::keyClick(field, key, modifiers);
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    ASSERT_FALSE(company.host().entries().empty());
    EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3170 / 4");
  }
  Select("cb_KatZprac", 1);
  field->setFocus();
  QApplication::processEvents();
  QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(f.PageControl1->currentIndex(), 1);
}

// The weekly hours are typed in hours and judged in hours when the basic
// page is left: actual hours above the legal ones are refused in category 1.
TEST_F(EditorChecksForm, LeavingTheBasicPageWithActualWeeklyHoursAboveTheLegalOnesStaysOnTheActualHours) {
  Open();
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  auto* actual = Control<ui::TDFDNumEdit>("ne_SkutUvazek");
  auto* legal = Control<ui::TDFDNumEdit>("ne_ZakonUvazek");
  const QString sep(QChar(core::DecimalSeparator()));
  struct Case {
    const char* actual;
    bool leaves;
  };
  for (const Case& c : {Case{"45", false}, Case{"40|01", false}, Case{"37|5", true}, Case{"40", true}}) {
    SCOPED_TRACE(c.actual);
    f.PageControl1->setCurrentIndex(0);
    QApplication::processEvents();
    legal->setText("40");
    actual->setText(QString::fromUtf8(c.actual).replace('|', sep));
    f.PageChecks().MarkPageChanged(0);
    company.host().clear();
    ClickTab(1);
    EXPECT_EQ(f.PageControl1->currentIndex(), c.leaves ? 1 : 0);
    if (!c.leaves) {
      ASSERT_FALSE(company.host().entries().empty());
      EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3262 / 1");
      EXPECT_NE(LastMessage().find("5a-Skutečný týdenní úvazek nesmí být větší než 5b-zákonný úvazek"),
                std::string::npos)
          << LastMessage();
      EXPECT_EQ(QApplication::focusWidget(), actual);
      EXPECT_TRUE(f.Ramecek->property("error").toBool());
    } else {
      // Leaving changed hours may offer the daily hours; nothing is refused.
      for (const auto& e : company.host().entries()) EXPECT_NE(e.message.caption.rfind("Chyba", 0), 0u) << LastMessage();
    }
  }
}

// A legal week left at 0 takes the company's week, which the company keeps
// in hundredths of an hour: 40 hours, not 4000.
TEST_F(EditorChecksForm, ALegalWeekLeftAtZeroTakesTheCompanysWeekInHours) {
  company.WriteParamFile();
  auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
  ASSERT_TRUE(param->SetItemByKey("P017", "4000"));
  struct Installed {
    std::unique_ptr<params::TParam> previous;
    ~Installed() { (void)params::SetCompanyParams(std::move(previous)); }
  } installed{params::SetCompanyParams(std::move(param))};
  Open();
  Select("cb_KatZprac", 1);
  auto* legal = Control<ui::TDFDNumEdit>("ne_ZakonUvazek");
  TypeAndLeave(legal, "0", Control<QLineEdit>("ne_SkutUvazek"));
  EXPECT_DOUBLE_EQ(legal->Value(), 40);
}

// An employee on maternity leave (working state 1) needs the leave's balance
// before the holiday page may be left; the refusal returns to the balance.
TEST_F(EditorChecksForm, LeavingTheHolidayPageOfAMaternityLeaveWithoutItsBalanceStaysOnTheBalance) {
  OpenEmployee(1);
  Select("cb_KatZprac", 1);
  Select("cb_PracStav", 1);
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* balance = Control<ui::TDFDNumEdit>("ne_ZustatMatDov");
  ASSERT_TRUE(balance->isEnabled());
  Control<QLineEdit>("ne_KdnyNemoc")->setText("10");
  company.host().clear();
  ClickTab(3);
  EXPECT_EQ(f.PageControl1->currentIndex(), 2);
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3830");
  EXPECT_NE(LastMessage().find("Není vyplněn zůstatek mateřské dovolené"), std::string::npos) << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), balance);
  EXPECT_TRUE(f.Ramecek->property("error").toBool());
  // With the balance given the page lets the user go.
  balance->setText("120");
  f.PageChecks().MarkPageChanged(2);
  ClickTab(3);
  EXPECT_EQ(f.PageControl1->currentIndex(), 3);
}

// A birth number of another day than the date of birth asks whether to
// correct it when the personal page is left: Yes keeps the user on the
// first part with the red frame, No lets him go with the value.
TEST_F(EditorChecksForm, LeavingThePersonalPageWithABirthNumberOfAnotherDayAsksToCorrectIt) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(6);
  QApplication::processEvents();
  auto* first = Control<QLineEdit>("se_RodneCIS1");
  ASSERT_EQ(first->text(), "800315");
  ASSERT_EQ(Control<QLineEdit>("se_RodneCis2")->text(), "0001");
  first->setText("800316");
  f.PageChecks().MarkPageChanged(6);
  company.host().clear();
  company.host().queue_answer(platform::Answer::Yes);
  ClickTab(7);
  EXPECT_EQ(f.PageControl1->currentIndex(), 6);
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Opravit? Rodné číslo - datum narození");
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_TRUE(f.Ramecek->property("error").toBool());
  company.host().queue_answer(platform::Answer::No);
  ClickTab(7);
  EXPECT_EQ(f.PageControl1->currentIndex(), 7);
}

// Leaving the actual weekly hours judges them at once: category 1 must
// have some; the refusal keeps the user on the hours with the red frame.
TEST_F(EditorChecksForm, LeavingActualWeeklyHoursOfZeroInCategoryOneIsRefusedThere) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  auto* actual = Control<QLineEdit>("ne_SkutUvazek");
  company.host().clear();
  TypeAndLeave(actual, "0", Control<QWidget>("ne_MzdZaklad"));
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3261 / 2");
  EXPECT_NE(LastMessage().find("Není vyplněno"), std::string::npos) << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), actual);
  EXPECT_TRUE(f.Ramecek->property("error").toBool());
  // Forty hours pass.
  company.host().clear();
  TypeAndLeave(actual, "40", Control<QWidget>("ne_MzdZaklad"));
  for (const auto& e : company.host().entries()) EXPECT_NE(e.message.caption.rfind("Chyba", 0), 0u) << LastMessage();
  EXPECT_NE(QApplication::focusWidget(), actual);
}

// An advance paid to an account needs a deduction row of order 99 that
// pays it: without one the deduction page keeps the user there.
TEST_F(EditorChecksForm, LeavingTheDeductionPageWithAnAdvanceToAnAccountButNoRowOfOrder99IsRefused) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  auto* advance = Control<QWidget>("cb_ZalohaNaUcet");
  Select("cb_ZalohaNaUcet", 1);
  f.PageChecks().MarkPageChanged(5);
  company.host().clear();
  ClickTab(6);
  EXPECT_EQ(f.PageControl1->currentIndex(), 5);
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3982");
  EXPECT_NE(LastMessage().find("chybí srážka s pořadím 99"), std::string::npos) << LastMessage();
  // The user is put on the advance.
  EXPECT_TRUE(advance->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), advance);
  Select("cb_ZalohaNaUcet", 0);
  f.PageChecks().MarkPageChanged(5);
  ClickTab(6);
  EXPECT_EQ(f.PageControl1->currentIndex(), 6) << LastMessage();
}

// An order-99 row left without a kind gets kind 22 and, when the bank
// module has a default bank, that bank as its output.
TEST_F(EditorChecksForm, AnOrder99RowGetsKind22AndTheBankModulesDefaultBank) {
  {
    std::filesystem::create_directories(std::filesystem::path(base::StartParams().GetBanksTablePath()).parent_path());
    payrolldata::TBankParam settings;
    settings.OpenForUpdate();
    settings.default_bank = 2;
    settings.WriteSettings();
    settings.Close();
  }
  Open();
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  const auto offer = [this](const char* name, std::vector<std::string> entries, int number) {
    auto* c = Control<ui::TDFDCmbBxEdit>(name);
    c->SetItemsFromArray(entries);
    c->SelectByNumber(number);
    return c;
  };
  // The second row keeps its order and bank: only the corrected row moves.
  auto* output = offer("cb_SR_Zapis_0", {"0 - hotově", "1 - banka", "2 - jiná banka"}, 1);
  auto* other_output = offer("cb_SR_Zapis_1", {"0 - hotově", "1 - banka", "2 - jiná banka"}, 1);
  auto* kind = offer("cb_SR_Druh_0", {"0 - žádný", "1 - exekuce", "22 - doplatek na účet"}, 0);
  ASSERT_EQ(offer("cb_SR_Poradi_0", {"0", "1", "49", "99"}, 99)->SelectedNumber(), 99);
  f.PageChecks().MarkPageChanged(5);
  ClickTab(6);
  EXPECT_EQ(kind->SelectedNumber(), 22) << LastMessage();
  EXPECT_EQ(output->SelectedNumber(), 2) << LastMessage();
  EXPECT_EQ(other_output->SelectedNumber(), 1);
}

// A child's birth number without the child's first name keeps the user on
// the children page until the name is given.
TEST_F(EditorChecksForm, LeavingTheChildrenPageWithAChildWithoutItsFirstNameIsRefused) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(kChildrenPage);
  QApplication::processEvents();
  auto* first_name = Control<QLineEdit>("se_SlevaNaDeti_Krestni_1");
  Control<QLineEdit>("se_SlevaNaDeti_RodCis1_1")->setText("150610");
  Control<QLineEdit>("se_SlevaNaDeti_Prijmeni_1")->setText("Zikmundova");
  f.PageChecks().MarkPageChanged(kChildrenPage);
  company.host().clear();
  ClickTab(8);
  EXPECT_EQ(f.PageControl1->currentIndex(), kChildrenPage);
  EXPECT_NE(LastMessage().find("Není vyplněno Jméno dítěte"), std::string::npos) << LastMessage();
  // The user is put back on the missing first name.
  EXPECT_TRUE(first_name->isEnabled());
  EXPECT_TRUE(first_name->hasFocus());
  first_name->setText("Eva");
  f.PageChecks().MarkPageChanged(kChildrenPage);
  ClickTab(8);
  EXPECT_EQ(f.PageControl1->currentIndex(), 8) << LastMessage();
}

// Leaving a child's birth number fills the child's date of birth from it;
// a child born after the processed month (05/2026) is refused with 3500.
TEST_F(EditorChecksForm, LeavingAChildsBirthNumberFillsItsDateOfBirth) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(kChildrenPage);
  QApplication::processEvents();
  auto* number = Control<QLineEdit>("se_SlevaNaDeti_RodCis1_3");
  auto* born = Control<QLineEdit>("De_NarozenD3");
  struct Case {
    const char* typed;
    bool checks_off;
    const char* message_part;  // "": passes without a message
    const char* born_after;    // De_NarozenD3 afterwards
  };
  const Case cases[] = {
      {"150610", false, "", "10.06.2015"},
      {"155610", false, "", "10.06.2015"},  // a girl: month plus 50
      {"260531", false, "", "31.05.2026"},  // born in the processed month
      {"260601", false, "datum z rodného čísla je větší než aktuální datum zpracovnání mezd", "01.01.2001"},
      {"151310", false, "Chybné rodné číslo", "01.01.2001"},
      {"260601", true, "", "01.01.2001"},  // checks off: neither judged nor filled
      {"", false, "", "  .  .    "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.typed) + (k.checks_off ? " checks off" : ""));
    f.PageChecks().Modes.checks_off = k.checks_off;
    born->setText("01.01.2001");
    number->setText(QString::fromUtf8(k.typed));
    company.host().clear();
    // The child rows are unbound (disabled) in the test build: the field is
    // left by its focus event.
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(number, &left);
    if (*k.message_part == '\0') {
      EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
    } else {
      ASSERT_FALSE(company.host().entries().empty());
      EXPECT_EQ(company.host().entries().back().message.caption, "Chyba č. 3500");
      EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
    }
    EXPECT_EQ(born->text().toStdString(), k.born_after);
    EXPECT_EQ(number->text().toStdString(), k.typed) << "the birth number stays as typed";
  }
}

// A whole birth number that fails the modulo-11 test is asked about when
// the children page is left: "Yes" keeps the user on the page to correct
// it, "No" lets it stand.
TEST_F(EditorChecksForm, LeavingTheChildrenPageAsksAboutAnInvalidBirthNumber) {
  Open();
  Select("cb_KatZprac", 1);
  Control<QLineEdit>("se_SlevaNaDeti_RodCis1_2")->setText("150610");
  Control<QLineEdit>("se_SlevaNaDeti_Krestni_2")->setText("Eva");
  Control<QLineEdit>("se_SlevaNaDeti_Prijmeni_2")->setText("Zikmundova");
  struct Case {
    const char* second;
    platform::Answer answer;  // to the question, when asked
    const char* message_part;  // nullptr: no question
    bool stays;
  };
  const Case cases[] = {
      {"0002", platform::Answer::Yes, nullptr, false},
      {"0000", platform::Answer::Yes, nullptr, false},  // no second part: not checked
      {"0003", platform::Answer::Yes, ": chybné rodné číslo - kontrola modulo 11 \"1506100003\"", true},
      {"0003", platform::Answer::No, ": chybné rodné číslo - kontrola modulo 11 \"1506100003\"", false},
      {"12a4", platform::Answer::No, ": chybné rodné číslo, obsahuje neplatné znaky", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.second) + (k.answer == platform::Answer::Yes ? " yes" : " no"));
    f.PageControl1->setCurrentIndex(kChildrenPage);
    QApplication::processEvents();
    Control<QLineEdit>("se_SlevaNaDeti_RodCis2_2")->setText(QString::fromUtf8(k.second));
    f.PageChecks().MarkPageChanged(kChildrenPage);
    company.host().clear();
    if (k.message_part != nullptr) company.host().queue_answer(k.answer);
    ClickTab(8);
    EXPECT_EQ(f.PageControl1->currentIndex(), k.stays ? kChildrenPage : 8) << LastMessage();
    const auto& entries = company.host().entries();
    if (k.message_part == nullptr) {
      EXPECT_TRUE(entries.empty()) << LastMessage();
      continue;
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message.caption, "Chyba");
    EXPECT_NE(entries[0].message.text.find(k.message_part), std::string::npos) << entries[0].message.text;
    EXPECT_EQ(entries[1].message.caption, "Opravit? rodné číslo");
    EXPECT_EQ(entries[1].message.text, "Chcete rodné číslo opravit?");
    EXPECT_EQ(entries[1].default_answer, platform::Answer::Yes);
  }
}

// 23d claims more than twelve children: an unused row is asked about.
TEST_F(EditorChecksForm, MoreThanTwelveChildrenWithAnUnusedRowIsAskedAbout) {
  Open();
  Select("cb_KatZprac", 1);
  const auto fill_rows = [&](int rows) {
    for (int i = 1; i <= 12; ++i) {
      const std::string n = std::to_string(i);
      const bool used = i <= rows;
      Control<QLineEdit>(("se_SlevaNaDeti_RodCis1_" + n).c_str())->setText(used ? QString("1506%1").arg(i, 2, 10, QChar('0')) : QString());
      Control<QLineEdit>(("se_SlevaNaDeti_Krestni_" + n).c_str())->setText(used ? "Eva" : "");
      Control<QLineEdit>(("se_SlevaNaDeti_Prijmeni_" + n).c_str())->setText(used ? "Zikmundova" : "");
    }
  };
  const std::string question =
      "5. řádek v seznamu dětí není použit a přesto máte vyplněn 23d-Více jak 12 dětí\rDomníváme se, že by 23d "
      "mělo být nulové. Je to podle vás přesto v pořádku?";
  struct Case {
    const char* name;
    int more_than_12;
    int rows;
    platform::Answer answer;
    std::vector<std::string> shown;  // caption: text of each message
    bool stays;
  };
  const Case cases[] = {
      {"23d not set", 0, 4, platform::Answer::No, {}, false},
      {"twelve rows used", 1, 12, platform::Answer::No, {}, false},
      {"row 5 unused, not in order", 1, 4, platform::Answer::No, {"Varování - je v pořádku?: " + question}, true},
      {"row 5 unused, in order all the same",
       1,
       4,
       platform::Answer::Yes,
       {"Varování - je v pořádku?: " + question, "Info: Kontaktujte nás prosím k ujasnění situace"},
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.PageControl1->setCurrentIndex(kChildrenPage);
    QApplication::processEvents();
    Select("cb_SlevaViceDeti", k.more_than_12);
    fill_rows(k.rows);
    f.PageChecks().MarkPageChanged(kChildrenPage);
    company.host().clear();
    if (!k.shown.empty()) company.host().queue_answer(k.answer);
    ClickTab(8);
    EXPECT_EQ(company.Messages(), k.shown);
    EXPECT_EQ(f.PageControl1->currentIndex(), k.stays ? kChildrenPage : 8);
    if (!k.shown.empty()) {
      EXPECT_EQ(company.host().entries()[0].default_answer, platform::Answer::No);
    }
    // The refusal puts the clerk on 23d, where the value can be mended.
    if (k.stays) {
      EXPECT_TRUE(f.findChild<QWidget*>("cb_SlevaViceDeti")->isEnabled());
      EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>("cb_SlevaViceDeti"));
    }
  }
}

// Two children with one birth number, then a row without a child marked in
// the processed month: the full check stops on the children page each time
// and puts the user on the control at fault; corrected, the record saves.
TEST_F(EditorChecksForm, ASaveInCheckAllModeStopsOnTheChildrensMarksAndReturnsToTheControlAtFault) {
  Open();
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  for (const char* row : {"3", "7"}) {
    Control<QLineEdit>((std::string("se_SlevaNaDeti_RodCis1_") + row).c_str())->setText("150610");
    Control<QLineEdit>((std::string("se_SlevaNaDeti_RodCis2_") + row).c_str())->setText("0000");
    Control<QLineEdit>((std::string("se_SlevaNaDeti_Krestni_") + row).c_str())->setText("Eva");
    Control<QLineEdit>((std::string("se_SlevaNaDeti_Prijmeni_") + row).c_str())->setText("Zikmundova");
  }
  f.PageChecks().Modes.check_all = true;
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::PageRefused);
  EXPECT_EQ(f.PageControl1->currentIndex(), kChildrenPage);
  EXPECT_NE(LastMessage().find("Dítě na řádku: 3 má stejné Rodné číslo jako na řádku 7"), std::string::npos)
      << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>("se_SlevaNaDeti_RodCis1_3"));

  Control<QLineEdit>("se_SlevaNaDeti_RodCis1_7")->setText("170820");
  auto* current = Control<ui::TDFDCmbBxEdit>("cb_AktVyseDanZvyh_4");
  ASSERT_TRUE(current->isEnabled());
  current->SelectByFirstChar('1');
  ASSERT_EQ(current->SelectedCodeChar(), '1');
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::PageRefused);
  EXPECT_EQ(f.PageControl1->currentIndex(), kChildrenPage);
  EXPECT_NE(LastMessage().find("Dítě na řádku 4 v 05/2026: je jiný symbol než"), std::string::npos) << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), current);

  current->SelectByFirstChar('-');
  const std::size_t before = company.Messages().size();
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  EXPECT_EQ(company.Messages().size(), before) << LastMessage();
  EXPECT_EQ(f.PageControl1->currentIndex(), 9);
}

// The children of a concurrent employment are kept on the main one: its
// children page is left without a check, however its rows stand.
TEST_F(EditorChecksForm, TheChildrenPageOfAConcurrentEmploymentIsLeftUnchecked) {
  Open();
  Select("cb_KatZprac", 1);
  f.PageControl1->setCurrentIndex(kChildrenPage);
  QApplication::processEvents();
  for (const char* row : {"3", "7"}) {
    Control<QLineEdit>((std::string("se_SlevaNaDeti_RodCis1_") + row).c_str())->setText("150610");
    Control<QLineEdit>((std::string("se_SlevaNaDeti_RodCis2_") + row).c_str())->setText("0000");
  }
  Control<ui::TDFDYesNoEdit>("yn_Soubeh")->SetYes(true);
  QApplication::processEvents();
  f.PageChecks().MarkPageChanged(kChildrenPage);
  company.host().clear();
  ClickTab(8);
  EXPECT_EQ(f.PageControl1->currentIndex(), 8) << LastMessage();
  EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
}

// A save in check-all mode takes the child's date of birth from the birth
// number, as leaving the children page does, and stores it.
TEST_F(EditorChecksForm, ASaveInCheckAllModeStoresTheChildsDateOfBirthFromTheBirthNumber) {
  Open();
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  Control<QLineEdit>("se_SlevaNaDeti_RodCis1_3")->setText("150610");
  Control<QLineEdit>("se_SlevaNaDeti_RodCis2_3")->setText("0000");
  Control<QLineEdit>("se_SlevaNaDeti_Krestni_3")->setText("Eva");
  Control<QLineEdit>("se_SlevaNaDeti_Prijmeni_3")->setText("Zikmundova");
  auto* born = Control<QLineEdit>("De_NarozenD3");
  born->setText("  .  .    ");
  f.PageChecks().Modes.check_all = true;
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  EXPECT_EQ(born->text().toStdString(), "10.06.2015");
  namespace kmen = pel::master::kmen;
  EXPECT_EQ(company.ReadBack(1).m().date(pel::master::Member(kmen::SLEVANADETI, 3, pel::master::sleva_row::DATUMNAR)),
            core::PackDate(10, 6, 2015));
}

// Every date control of the editor reads a date typed without its leading
// zeros as that date and shows it with them once left; the date of birth
// so typed is the one the record is saved with.
TEST_F(EditorChecksForm, EveryDateControlTakesADateTypedWithoutLeadingZeros) {
  Open();
  // The bound controls carry no meta-object of their own: found as edits.
  std::vector<ui::TDFDDateEdit*> dates;
  for (QLineEdit* edit : f.findChildren<QLineEdit*>()) {
    if (auto* date = dynamic_cast<ui::TDFDDateEdit*>(edit)) dates.push_back(date);
  }
  ASSERT_GT(dates.size(), 50u);
  for (ui::TDFDDateEdit* date : dates) {
    SCOPED_TRACE(date->objectName().toStdString());
    const QString before = date->text();
    // A date after the processed month (05/2026), which every rule that
    // follows a date takes.
    date->setText("1.2.2027");
    EXPECT_EQ(date->AsDate(), core::PackDate(1, 2, 2027));
    // Left for another window: the control's own leaving, not the field's check.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(date, &out);
    EXPECT_EQ(date->text(), "01.02.2027");
    date->setText(before);
  }

  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  f.PageControl1->setCurrentIndex(6);
  QApplication::processEvents();
  Control<QLineEdit>("se_RodneCIS1")->setText("900201");
  Control<QLineEdit>("se_RodneCis2")->setText("0006");
  auto* born = Control<QLineEdit>("de_Narozen");
  TypeAndLeave(born, "1.2.1990", Control<QWidget>("se_RodneCis2"));
  EXPECT_EQ(born->text().toStdString(), "01.02.1990");
  f.PageChecks().MarkPageChanged(6);
  company.host().clear();
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  namespace kmen = pel::master::kmen;
  EXPECT_EQ(company.ReadBack(1).m().date(kmen::NAROZEN), core::PackDate(1, 2, 1990)) << LastMessage();
}

// The sick days drawn are typed into the field they name and saved there,
// not into the first child's disability mark that another numbering of the
// items reaches.
TEST_F(EditorChecksForm, TypingTheSickDaysDrawnChangesOnlyTheirOwnField) {
  namespace kmen = pel::master::kmen;
  namespace sleva = pel::master::sleva_row;
  const auto ztpp = pel::master::Member(kmen::SLEVANADETI, 1, sleva::ZTPP);
  company.WriteMasterFile({{.id = 101,
                            .number = 1,
                            .surname = "Zikmund",
                            .ppos = 1,
                            .weekly_hundredths = 4000,
                            .actual_weekly_hundredths = 4000,
                            .born = core::PackDate(15, 3, 1980),
                            .birth_number1 = "800315",
                            .birth_number2 = "0001"}},
                          [&](pel::master::TExtObjectListKmen& l) {
                            auto m = l.FindById(101)->m();
                            m.set_u8(kmen::SICKDAYSNAROK, 5);
                            m.set_u8(ztpp, 0);
                          });
  OpenWritten(101);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  auto* drawn = Control<ui::TDFDNumEdit>("ne_SickDays");
  ASSERT_NE(drawn, nullptr);
  ASSERT_TRUE(drawn->isEnabled());
  EXPECT_EQ(records::DefName(drawn->Spec().Definition()), "SICKDAYSCERP");
  // Hidden with the day controls of a company that counts in days; bound
  // to the hours of its own field all the same.
  auto* drawn_hours = dynamic_cast<ui::TDfdBound*>(f.findChild<QWidget*>("ne_SickDaysHod"));
  ASSERT_NE(drawn_hours, nullptr);
  EXPECT_EQ(records::DefName(drawn_hours->Spec().Definition()), "SICKDAYSCERPHOD");

  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  // Saved once as opened, for what the save itself sets.
  f.PageChecks().MarkPageChanged(2);
  company.host().clear();
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  const pel::master::KmenImage before = company.ReadBack(1);
  TypeAndLeave(drawn, "3", Control<QWidget>("ne_SickDaysNarok"));
  f.PageChecks().MarkPageChanged(2);
  company.host().clear();
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  const pel::master::KmenImage after = company.ReadBack(1);
  EXPECT_EQ(after.m().u8(kmen::SICKDAYSCERP), 3);
  EXPECT_EQ(after.m().u8(ztpp), 0);
  EXPECT_EQ(after.m().u8(kmen::SICKDAYSNAROK), 5);
  // Nothing else of the record moved.
  const auto a = before.m().bytes();
  const auto b = after.m().bytes();
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(i);
  EXPECT_EQ(changed, (std::vector<std::size_t>{kmen::SICKDAYSCERP.offset}));
}

TEST_F(EditorChecksForm, ASaveInCheckAllModeStopsOnTheDeductionPageAndResumesThereAfterTheCorrection) {
  Open();
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  Select("cb_SR_Poradi_0", 2);
  Select("cb_SR_Druh_0", 0);
  Control<QLineEdit>("ne_SR_Sazba_0")->setText("10");
  f.PageChecks().Modes.check_all = true;
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::PageRefused);
  EXPECT_EQ(f.PageControl1->currentIndex(), 5);
  EXPECT_NE(LastMessage().find("Nevyplněn druh srážky"), std::string::npos) << LastMessage();
  // The row's kind is bound to its field and takes the focus.
  EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>("cb_SR_Druh_0"));
  for (int p = 0; p < kEditorPageCount; ++p) EXPECT_EQ(f.PageChecks().PageDone[static_cast<std::size_t>(p)], p < 5) << p;

  Select("cb_SR_Druh_0", 1);
  const std::size_t before = company.Messages().size();
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << LastMessage();
  EXPECT_EQ(company.Messages().size(), before) << LastMessage();
  EXPECT_FALSE(f.PageChecks().Modes.check_all);
  EXPECT_EQ(f.PageControl1->currentIndex(), 9) << "the full check went on from page 5 to the last";
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

class EditorRowChecksForm : public testing::EditorFormTest {
 protected:
  void ClickTab(int index) {
    QTabBar* bar = f.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
  }
  void ShowPage(int index) {
    f.PageControl1->setCurrentIndex(index);
    QApplication::processEvents();
  }
  // Typed key by key and left by Tab. The leaving is sent to the field
  // itself: whether the window is the active one then does not matter.
  void TypeAndTab(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    Leave(edit);
  }
  void Leave(QWidget* field) {
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &left);
    QApplication::processEvents();
  }
  [[nodiscard]] std::string LastMessage() {
    const auto m = company.Messages();
    return m.empty() ? std::string{} : m.back();
  }
  // Whether a message shown since the host was cleared holds the text.
  [[nodiscard]] bool Shown(const std::string& part) {
    for (const std::string& m : company.Messages()) {
      if (m.find(part) != std::string::npos) return true;
    }
    return false;
  }
  [[nodiscard]] std::string LastCaption() {
    const auto& e = company.host().entries();
    return e.empty() ? std::string{} : e.back().message.caption;
  }
  void ExpectRefusedOn(QWidget* field) {
    // The window's focus field, active or not.
    EXPECT_EQ(f.focusWidget(), field) << LastMessage();
    EXPECT_TRUE(f.Ramecek->property("error").toBool());
  }
};

// A supplement rate without its wage kind keeps the user on the wage page at
// the row's wage kind. (The meal allowance and the voucher deduction are
// disabled for this employee: their exits are shown by the engine tests.)
TEST_F(EditorRowChecksForm, TheWagePageRefusesASupplementRateWithoutItsWageKind) {
  OpenEmployee(0);
  Select("cb_KatZprac", 1);
  Select("cb_KatZuct", 1);
  ShowPage(1);
  auto* rate = Control<QLineEdit>("ne_PP_Sazba_2");
  TypeAndTab(rate, "50");
  company.host().clear();
  ClickTab(2);
  EXPECT_EQ(f.PageControl1->currentIndex(), 1);
  EXPECT_EQ(LastCaption(), "Chyba č. 3290");
  EXPECT_NE(LastMessage().find("Není vyplněn druh mzdy v příplatku"), std::string::npos) << LastMessage();
  ExpectRefusedOn(Control<QWidget>("cb_PP_Druh_2"));
  // Without the rate the row is empty and the page lets the user go.
  TypeAndTab(rate, "0");
  f.PageChecks().MarkPageChanged(1);
  ClickTab(2);
  EXPECT_EQ(f.PageControl1->currentIndex(), 2) << LastMessage();
}

// Letters in a number field are no number: leaving the field says so by
// the field's caption and keeps the clerk there; "Uložit" refuses it and
// writes nothing; the number typed instead is saved.
TEST_F(EditorRowChecksForm, LettersInANumberFieldAreRefusedByItsCaptionAndNothingIsSaved) {
  OpenEmployee(0);
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  ShowPage(0);
  auto* wage = Control<ui::TDFDNumEdit>("ne_MzdZaklad");
  const std::int32_t stored = company.ReadBack(1).m().i32(pel::master::kmen::MZDZAKLAD);
  const std::string refusal = "Chyba: 12a - Základní mzda: není správně zadáno \"35OOOx\"";
  company.host().clear();
  TypeAndTab(wage, "35OOOx");
  EXPECT_EQ(LastMessage(), refusal);
  ExpectRefusedOn(wage);
  company.host().clear();
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LastMessage(), refusal);
  EXPECT_FALSE(f.Session().SavedWhileOpen);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::MZDZAKLAD), stored);
  EXPECT_EQ(f.focusWidget(), wage);
  TypeAndTab(wage, "35000");
  company.host().clear();
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(f.Session().SavedWhileOpen) << LastMessage();
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::MZDZAKLAD), 35000);
}

// A refusal shows the refused field, scrolled into view on its page, and
// names its item; the clerk then reaches any other control: leaving the
// refused field again as it was refused raises no box, only the page check
// when the page is left and the save refuse it again.
TEST_F(EditorRowChecksForm, ARefusedFieldIsShownAndNamedAndTheClerkReachesOtherControls) {
  OpenEmployee(0);
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  // A window no taller than a screen shows the top of the wage page only.
  f.resize(900, 600);
  QApplication::processEvents();
  struct Case {
    int page;
    const char* refused;
    int value;
    const char* item;
    const char* elsewhere;
  } cases[] = {{1, "cb_KatZuct", 0, "(59a - Kategorie zúčtování)", "ne_PP_Sazba_1"},
               {0, "cb_PracStav", 30, "(10d - Pracovní stav)", "ne_MzdZaklad"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.refused);
    ShowPage(k.page);
    auto* refused = Control<ui::TDFDCmbBxEdit>(k.refused);
    refused->SetItemsFromArray({"0 - žádná", "1 - první", "30 - archiv"});
    refused->SelectByNumber(k.value);
    f.PageChecks().MarkPageChanged(k.page);
    company.host().clear();
    if (k.page == 1) {
      // The save checks the page shown: the category far down it.
      f.M_Ulozit->trigger();
    } else {
      refused->setFocus();
      Leave(refused);
    }
    QApplication::processEvents();
    ASSERT_EQ(company.host().entries().size(), 1u) << LastMessage();
    EXPECT_NE(LastMessage().find(k.item), std::string::npos) << LastMessage();
    ExpectRefusedOn(refused);
    auto* scroll = qobject_cast<QScrollArea*>(f.PageControl1->widget(k.page));
    ASSERT_NE(scroll, nullptr);
    const QRect shown(refused->mapTo(scroll->viewport(), QPoint(0, 0)), refused->size());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), scroll->viewport()->height()) << shown.y();
    // Another field, the search: reached without the box again.
    auto* other = Control<QLineEdit>(k.elsewhere);
    ui::RevealControl(other);
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), other);
    refused->setFocus();
    QApplication::processEvents();
    f.Hledat1->trigger();
    QApplication::processEvents();
    ASSERT_NE(f.FindMenuForm, nullptr);
    EXPECT_TRUE(f.FindMenuForm->isVisible());
    f.FindMenuForm->hide();
    EXPECT_EQ(company.host().entries().size(), 1u) << LastMessage();
    // Leaving the page still runs its check: one box, the page stays.
    if (k.page == 1) {
      ClickTab(2);
      EXPECT_EQ(f.PageControl1->currentIndex(), 1);
      EXPECT_EQ(company.host().entries().size(), 2u) << LastMessage();
    }
    refused->SelectByNumber(1);
    Leave(refused);
  }
}

// Working state 30 cannot be chosen; leaving the state refuses it.
TEST_F(EditorRowChecksForm, LeavingTheWorkingStateWith30IsRefusedAndKeepsTheUserOnIt) {
  OpenEmployee(0);
  ShowPage(0);
  auto* state = Control<ui::TDFDCmbBxEdit>("cb_PracStav");
  state->SetItemsFromArray({"0 - aktivní", "30 - archiv", "31 - nenastoupil"});
  company.host().clear();
  state->setFocus();
  state->SelectByNumber(30);
  ASSERT_EQ(state->SelectedNumber(), 30);
  Leave(state);
  EXPECT_TRUE(Shown("Chyba: Pracovní stav již nesmí mít hodnotu 30")) << LastMessage();
  ExpectRefusedOn(state);
  // A new employee who was never paid may be one who has not started.
  state->SelectByNumber(31);
  company.host().clear();
  Leave(state);
  EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
}

// Opening the list of the state that must be fixed does not leave it: the
// window system takes the focus into the open list (the focus goes out of
// the combo twice, the second time for no reason of its own), and the
// clerk must be able to pick the new state from it without the state's
// own error box coming back.
TEST_F(EditorRowChecksForm, OpeningTheStatesListToFixItRaisesNoErrorBox) {
  OpenEmployee(0);
  ShowPage(0);
  auto* state = Control<ui::TDFDCmbBxEdit>("cb_PracStav");
  state->SetItemsFromArray({"0 - aktivní", "30 - archiv", "31 - nenastoupil"});
  state->setFocus();
  state->SelectByNumber(30);
  company.host().clear();
  static_cast<QComboBox*>(state)->showPopup();
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QWidget* list = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
  ASSERT_NE(list, nullptr);
  list->setFocus(Qt::PopupFocusReason);
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::OtherFocusReason}) {
    QFocusEvent into_list(QEvent::FocusOut, reason);
    QApplication::sendEvent(state, &into_list);
  }
  QApplication::processEvents();
  EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
  static_cast<QComboBox*>(state)->hidePopup();
  // Left for good with 30 still chosen, it is refused as before.
  Leave(state);
  EXPECT_TRUE(Shown("Chyba: Pracovní stav již nesmí mít hodnotu 30")) << LastMessage();
}

// A maternity balance of 260 days is refused when it is left; a maternity
// start without its end keeps the user on the holiday page at the end.
TEST_F(EditorRowChecksForm, TheHolidayPageRefusesALongMaternityBalanceAndAMaternityStartWithoutItsEnd) {
  // On maternity leave (working state 1), with its calendar days drawn.
  OpenEmployee(1);
  Select("cb_KatZprac", 1);
  Select("cb_PracStav", 1);
  ShowPage(2);
  auto* balance = Control<QLineEdit>("ne_ZustatMatDov");
  ASSERT_TRUE(balance->isEnabled());
  Control<QLineEdit>("ne_KdnyNemoc")->setText("10");
  company.host().clear();
  TypeAndTab(balance, "260");
  EXPECT_TRUE(Shown("Hodnota je větší než 259 \"260\"")) << LastMessage();
  ExpectRefusedOn(balance);
  TypeAndTab(balance, "120");
  // The balance moves the end (from 01.05.2026); the clerk clears it again.
  auto* end = Control<QLineEdit>("de_MD_Do");
  EXPECT_EQ(end->text(), "28.08.2026");
  end->clear();

  // A maternity start left alone passes; the page then wants its end.
  auto* start = Control<QLineEdit>("de_MD_Od");
  company.host().clear();
  TypeAndTab(start, "1.3.2026");
  EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
  EXPECT_EQ(start->text(), "01.03.2026");
  f.PageChecks().MarkPageChanged(2);
  ClickTab(3);
  EXPECT_EQ(f.PageControl1->currentIndex(), 2);
  EXPECT_NE(LastMessage().find("Není vyplněno datum konce"), std::string::npos) << LastMessage();
  ExpectRefusedOn(Control<QWidget>("de_MD_Do"));
}

// The dates of the employment are judged when the basic page is left, the
// start of work also when it is left; an empty place of payment takes the
// unit when it is left, and the record then saves without a question.
TEST_F(EditorChecksForm, TheBasicPagesEmploymentDatesKeepTheUserOnTheDateAtFault) {
  Open();
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* stays_on;  // nullptr: the page is left
    const char* caption;   // the message's caption starts so
  };
  const Case cases[] = {
      {"start of work before the employment was concluded", {{"de_Vstup", "01.01.2020"}}, "de_Vstup", "Chyba č. 3161"},
      {"a previous employment starting after its end",
       {{"de_Vstup", "01.02.2020"}, {"de_PredNast", "01.06.2019"}, {"de_SkutPredVyst", "31.12.2018"}}, "de_PredNast",
       "Chyba"},
      {"a previous employment ending after this one was concluded",
       {{"de_PredNast", "01.01.2019"}, {"de_SkutPredVyst", "01.03.2020"}}, "de_SkutPredVyst", "Chyba"},
      {"dates in order", {{"de_PredNast", "01.01.2019"}, {"de_SkutPredVyst", "31.12.2019"}}, nullptr, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.PageControl1->setCurrentIndex(0);
    QApplication::processEvents();
    for (const auto& [name, text] : k.typed) Control<QLineEdit>(name)->setText(QString::fromUtf8(text));
    f.PageChecks().MarkPageChanged(0);
    company.host().clear();
    ClickTab(1);
    if (k.stays_on == nullptr) {
      EXPECT_EQ(f.PageControl1->currentIndex(), 1) << LastMessage();
      continue;
    }
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    ASSERT_FALSE(company.host().entries().empty());
    EXPECT_EQ(company.host().entries().back().message.caption.rfind(k.caption, 0), 0u) << LastMessage();
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(k.stays_on));
    EXPECT_TRUE(f.Ramecek->property("error").toBool());
  }
  // Leaving the start of work judges it at once.
  f.PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  auto* start = Control<QLineEdit>("de_Vstup");
  company.host().clear();
  TypeAndLeave(start, "01.01.2020", Control<QWidget>("ne_SkutUvazek"));
  EXPECT_EQ(QApplication::focusWidget(), start);
  EXPECT_NE(LastMessage().find("Datum začátku výkonu práce nesmí být menší než uzavření PP"), std::string::npos)
      << LastMessage();
  TypeAndLeave(start, "01.02.2020", Control<QWidget>("ne_SkutUvazek"));
  EXPECT_NE(QApplication::focusWidget(), start);
  // An empty place of payment takes the unit.
  auto* place = Control<ui::TDFDNumEdit>("ne_MistoVyplaty");
  f.Session().AutoRepaired = f.Session().SaveWithoutAsking = false;
  TypeAndLeave(place, "0", Control<QWidget>("ne_SkutUvazek"));
  EXPECT_EQ(place->Value(), 1);
  EXPECT_TRUE(f.Session().AutoRepaired);
  EXPECT_TRUE(f.Session().SaveWithoutAsking);
}

// A new personal number is stored in the master file as soon as the user
// confirms it on leaving its field; one that another employee has, or one
// the user does not confirm, gives the old number back.
TEST_F(EditorChecksForm, LeavingANewPersonalNumberStoresItOnceConfirmed) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 0, .ppos = 1,
                            .entry = core::PackDate(1, 2, 2020), .born = core::PackDate(15, 3, 1980)},
                           {.id = 102, .number = 2, .surname = "Horák", .status = 0, .ppos = 2,
                            .entry = core::PackDate(1, 2, 2020), .born = core::PackDate(15, 3, 1980)}});
  OpenWritten(101);
  auto* number = Control<ui::TDFDNumEdit>("ne_OsCis");
  auto* previous = Control<ui::TDFDNumEdit>("ne_PuvOsCis");
  auto* elsewhere = Control<QWidget>("ne_MzdZaklad");
  ASSERT_TRUE(number->isEnabled() && !number->isReadOnly());
  struct Case {
    const char* typed;
    bool asked;         // "Uložit?" is asked
    bool confirm;       // and so answered
    const char* shown;  // part of the last message
    std::int32_t stored;  // the number the master file then holds
  };
  const Case cases[] = {
      {"2", false, false, "Osobní číslo: 2 již existuje.", 1},
      {"9", true, false, "Uložit nové osobní číslo?", 1},
      {"7", true, true, "Uložit nové osobní číslo?", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    company.host().clear();
    if (c.asked) company.host().queue_answer(c.confirm ? platform::Answer::Yes : platform::Answer::No);
    TypeAndLeave(number, c.typed, elsewhere);
    EXPECT_NE(LastMessage().find(c.shown), std::string::npos) << LastMessage();
    EXPECT_EQ(number->Value(), c.stored);
    auto reread = company.OpenList();
    ASSERT_NE(reread->FindById(101), nullptr);
    EXPECT_EQ(reread->FindById(101)->PersonalNumber(), c.stored);
    if (c.stored == 1) {
      EXPECT_EQ(QApplication::focusWidget(), number);
    } else {
      EXPECT_EQ(previous->Value(), 1);
      EXPECT_NE(QApplication::focusWidget(), number);
    }
  }
}

}  // namespace
}  // namespace pel::editors::master
