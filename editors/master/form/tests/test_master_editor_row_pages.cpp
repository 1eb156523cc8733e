// The deduction page "Srážky" of the editor: the kind of an order-99 row
// corrected by its checks and saved so, the notices of a personal
// bankruptcy, and the popup of a row that empties or deletes it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
constexpr int kDeductionPage = 5;

class EditorDeductions : public testing::EditorFormTest {
 protected:
  // The page shown, with the repairs of the opening forgotten, so that
  // only the page's own count.
  void ShowDeductionPage() {
    f.Session().AutoRepaired = f.Session().SaveWithoutAsking = false;
    f.PageControl1->setCurrentIndex(kDeductionPage);
    QApplication::processEvents();
  }
  ui::TDFDCmbBxEdit* Combo(const char* column, int row) {
    return Control<ui::TDFDCmbBxEdit>((std::string(column) + std::to_string(row)).c_str());
  }
  ui::TDFDNumEdit* Number(const char* column, int row) {
    return Control<ui::TDFDNumEdit>((std::string(column) + std::to_string(row)).c_str());
  }
  // An order-99 row paid through output 2 to recipient 3.
  void Order99Row(int row, int kind) {
    Combo("cb_SR_Poradi_", row)->SelectByNumber(99);
    Combo("cb_SR_Druh_", row)->SelectByNumber(kind);
    Select(("cb_SR_Zapis_" + std::to_string(row)).c_str(), 2);
    Select(("cb_SR_PenUstav_" + std::to_string(row)).c_str(), 3);
  }
  void Leave(QWidget* control, QWidget* next) {
    control->setFocus();
    QApplication::processEvents();
    next->setFocus();
    QApplication::processEvents();
  }
  void ClickTab(int index) {
    QTabBar* bar = f.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QApplication::processEvents();
  }
  // The popup of a row's panel, opened as a right click does.
  QMenu* OpenPopup(int row) {
    auto* panel = Control<QGroupBox>(("P_SR_" + std::to_string(row)).c_str());
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panel, &click);
    QApplication::processEvents();
    return f.pm_PopupSrazky;
  }
  void Choose(QMenu* menu, const char* action, platform::Answer answer) {
    company.host().queue_answer(answer);
    menu->findChild<QAction*>(action)->trigger();
    menu->hide();
    QApplication::processEvents();
  }
  [[nodiscard]] const platform::RecordingDialogHost::Entry* LastEntry() {
    const auto& e = company.host().entries();
    return e.empty() ? nullptr : &e.back();
  }
};

// The kind combo left, or the page left: the kind of an order-99 row becomes
// 22 without a word, stays in its row and is saved with the record.
TEST_F(EditorDeductions, AnOrder99RowsKindIsCorrectedTo22InItsComboAndSavedSo) {
  OpenEmployee(0);
  ShowDeductionPage();
  struct Case {
    const char* name;
    int row;
    int kind;
    bool by_page;  // the page left instead of the kind combo
  };
  const Case cases[] = {{"kind 15, its combo left", 3, 15, false}, {"no kind, the page left", 8, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Order99Row(k.row, k.kind);
    f.Session().AutoRepaired = f.Session().SaveWithoutAsking = false;
    company.host().clear();
    auto* kind = Combo("cb_SR_Druh_", k.row);
    if (k.by_page) {
      f.PageChecks().MarkPageChanged(kDeductionPage);
      ClickTab(6);
      EXPECT_EQ(f.PageControl1->currentIndex(), 6) << ::testing::PrintToString(company.Messages());
      f.PageControl1->setCurrentIndex(kDeductionPage);
    } else {
      Leave(kind, Number("ne_SR_Sazba_", k.row));
      EXPECT_NE(QApplication::focusWidget(), kind);
    }
    EXPECT_TRUE(company.host().entries().empty()) << ::testing::PrintToString(company.Messages());
    EXPECT_EQ(kind->SelectedNumber(), 22);
    EXPECT_TRUE(f.Session().AutoRepaired);
    EXPECT_TRUE(f.Session().SaveWithoutAsking);
  }
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  for (const int row : {3, 8}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, row, sr::DRUH)), 22);
    EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, row, sr::PORADI)), 99);
  }
  EXPECT_FALSE(f.Session().SaveWithoutAsking) << "a save ends the repair";
  f.close();
}

// In check-all mode the save checks every page first: the kind it corrects
// is the kind saved.
TEST_F(EditorDeductions, ASaveInCheckAllModeSavesTheKindItsCheckCorrected) {
  OpenEmployee(0);
  // The fixture's employee passes the other pages once he has his
  // categories and unit.
  Select("cb_KatZprac", 1);
  Select("cb_KatZuct", 1);
  Select("cb_Utvar", 1);
  ShowDeductionPage();
  Order99Row(4, 15);
  f.PageChecks().Modes.check_all = true;
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(Combo("cb_SR_Druh_", 4)->SelectedNumber(), 22);
  EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::Member(kmen::SR, 4, sr::DRUH)), 22);
  f.close();
}

// A kind that is not allowed for a regular order is refused, not corrected.
TEST_F(EditorDeductions, AKindNotAllowedForItsOrderIsRefusedWithItsCodeAndKeptInItsCombo) {
  OpenEmployee(0);
  ShowDeductionPage();
  Combo("cb_SR_Poradi_", 2)->SelectByNumber(3);
  auto* kind = Combo("cb_SR_Druh_", 2);
  // 22 is a kind of the list, but not one of a regular order.
  kind->SelectByNumber(22);
  Leave(kind, Number("ne_SR_Sazba_", 2));
  ASSERT_NE(LastEntry(), nullptr);
  EXPECT_EQ(LastEntry()->message.caption, "Chyba č. 3922");
  EXPECT_NE(LastEntry()->message.text.find("Přípustný druh srážky je 1 až 17, 24, 27, 30 až 44, 59, 61 až 90\r a zadáno je \"22\""),
            std::string::npos)
      << LastEntry()->message.text;
  EXPECT_EQ(QApplication::focusWidget(), kind);
  EXPECT_EQ(kind->SelectedNumber(), 22) << "a refusal keeps the value";
  EXPECT_FALSE(f.Session().AutoRepaired);
  f.close();
}

// An order chosen in a row is judged at once: for a kind paid in turn it
// may stand in one row only.
TEST_F(EditorDeductions, AnOrderChosenTwiceForKindsPaidInTurnIsRefusedAsSoonAsItIsChosen) {
  OpenEmployee(0);
  ShowDeductionPage();
  Combo("cb_SR_Poradi_", 0)->SelectByNumber(5);
  Combo("cb_SR_Druh_", 0)->SelectByNumber(3);
  struct Case {
    int kind_of_row_7;
    bool refused;
  } cases[] = {{3, true}, {1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind_of_row_7);
    Combo("cb_SR_Poradi_", 7)->SelectByNumber(0);
    Combo("cb_SR_Druh_", 7)->SelectByNumber(k.kind_of_row_7);
    QWidget* elsewhere = Number("ne_SR_Sazba_", 9);
    elsewhere->setFocus();
    QApplication::processEvents();
    company.host().clear();
    auto* order = Combo("cb_SR_Poradi_", 7);
    order->SelectByNumber(5);
    emit order->activated(order->currentIndex());
    QApplication::processEvents();
    if (!k.refused) {
      EXPECT_TRUE(company.host().entries().empty()) << ::testing::PrintToString(company.Messages());
      continue;
    }
    ASSERT_NE(LastEntry(), nullptr);
    EXPECT_EQ(LastEntry()->message.caption.rfind("Chyba", 0), 0u) << LastEntry()->message.caption;
    EXPECT_NE(LastEntry()->message.caption.find("3911"), std::string::npos) << LastEntry()->message.caption;
    EXPECT_NE(LastEntry()->message.text.find(" (Duplicita)"), std::string::npos) << LastEntry()->message.text;
    EXPECT_EQ(QApplication::focusWidget(), order);
    EXPECT_TRUE(f.Ramecek->property("error").toBool());
    EXPECT_EQ(order->SelectedNumber(), 5) << "a refusal keeps the value";
  }
  f.close();
}

// The debt of the personal bankruptcy entered and cleared: each change
// between zero and non-zero gives its notice once; a debt the record had
// at the opening gives none when it is entered again.
TEST_F(EditorDeductions, EnteringAndClearingTheBankruptcyDebtGivesItsNoticeEachTime) {
  const std::string set =
      "Nastavili jste osobní bankrot. Většina srážek nebude provedena\ri když je u nich zadáno nenulové pořadí - "
      "nebude na to brán zřetel.";
  const std::string cleared = "Deaktivovali jste osobní bankrot. Srážky se budou provádět\rv tom pořadí, jaké mají zadáno.";
  OpenEmployee(0);
  ShowDeductionPage();
  auto* debt = Control<QLineEdit>("ne_DluhBankrot");
  QWidget* next = Control<QWidget>("ne_UhrazenoBankrot");
  struct Step {
    const char* typed;
    const std::string* shown;  // nullptr: no notice
  };
  const Step steps[] = {{"50000", &set}, {"60000", nullptr}, {"0", &cleared}, {"0", nullptr}, {"100", &set}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    company.host().clear();
    TypeAndLeave(debt, s.typed, next);
    if (s.shown == nullptr) {
      EXPECT_TRUE(company.host().entries().empty()) << ::testing::PrintToString(company.Messages());
      continue;
    }
    ASSERT_EQ(company.host().entries().size(), 1u) << ::testing::PrintToString(company.Messages());
    EXPECT_EQ(LastEntry()->message.caption, "Upozornění");
    EXPECT_EQ(LastEntry()->message.text, *s.shown);
    EXPECT_NE(QApplication::focusWidget(), debt);
  }
  // With the checks off nothing is told.
  f.PageChecks().Modes.checks_off = true;
  company.host().clear();
  TypeAndLeave(debt, "0", next);
  EXPECT_TRUE(company.host().entries().empty());
  f.close();
}

TEST_F(EditorDeductions, ADebtStoredAtTheOpeningIsNoNewBankruptcyWhenItIsEnteredAgain) {
  OpenEmployee(0);
  // The record and the control as an opening leaves them for a stored debt.
  f.Session().EditedRecord()->m().set_i32(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::DLUH), 77000);
  auto* stored = Control<ui::TDFDNumEdit>("ne_DluhBankrot");
  stored->SetAsInteger(77000);
  stored->MarkValueShown();
  ShowDeductionPage();
  auto* debt = Control<QLineEdit>("ne_DluhBankrot");
  QWidget* next = Control<QWidget>("ne_UhrazenoBankrot");
  TypeAndLeave(debt, "0", next);
  ASSERT_EQ(company.host().entries().size(), 1u) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(LastEntry()->message.text.rfind("Deaktivovali jste osobní bankrot.", 0), 0u);
  company.host().clear();
  TypeAndLeave(debt, "77000", next);
  EXPECT_TRUE(company.host().entries().empty()) << ::testing::PrintToString(company.Messages());
  f.close();
}

// Rows "1." to "5." with orders 1 to 5: the popup of a row empties it, or
// deletes it and moves the rows below up with their orders; "No" changes
// nothing, and a row the user cannot edit gets no popup.
TEST_F(EditorDeductions, ThePopupOfARowEmptiesItOrDeletesItAndMovesTheRowsBelowUp) {
  OpenEmployee(0);
  ShowDeductionPage();
  for (int r = 0; r < 5; ++r) {
    Combo("cb_SR_Poradi_", r)->SelectByNumber(r + 1);
    Combo("cb_SR_Druh_", r)->SelectByNumber(3);
    Number("ne_SR_Sazba_", r)->SetAsInteger(100 * (r + 1));
    Control<QLineEdit>(("se_SR_Poznamka_" + std::to_string(r)).c_str())->setText(QString("Radek %1").arg(r + 1));
  }
  auto orders = [&] {
    std::vector<int> out;
    for (int r = 0; r < 6; ++r) out.push_back(Combo("cb_SR_Poradi_", r)->SelectedNumber());
    return out;
  };
  auto rates = [&] {
    std::vector<int> out;
    for (int r = 0; r < 6; ++r) out.push_back(Number("ne_SR_Sazba_", r)->AsInteger());
    return out;
  };

  QMenu* menu = OpenPopup(2);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  Choose(menu, "pmsraz_ZruseniPosun", platform::Answer::No);
  EXPECT_EQ(orders(), (std::vector<int>{1, 2, 3, 4, 5, 0}));
  ASSERT_NE(LastEntry(), nullptr);
  EXPECT_TRUE(LastEntry()->question);
  EXPECT_EQ(LastEntry()->default_answer, platform::Answer::No);
  EXPECT_EQ(LastEntry()->message.caption, "Zrušit řádek č.3?");
  EXPECT_EQ(LastEntry()->message.text,
            "Chcete zrušit řádek č.3?\r[ Pořadí = 3, Druh srážky=3, atd. ]\r"
            "Řádky s vyšším číslem se posunou o jednu pozici vzhůru (tj. 4 => 3, 5 => 4, atd. )");
  EXPECT_FALSE(f.PageChecks().PageChanged[kDeductionPage]);

  Choose(OpenPopup(2), "pmsraz_ZruseniPosun", platform::Answer::Yes);
  EXPECT_EQ(orders(), (std::vector<int>{1, 2, 4, 5, 0, 0}));
  EXPECT_EQ(rates(), (std::vector<int>{100, 200, 400, 500, 0, 0}));
  EXPECT_EQ(Control<QLineEdit>("se_SR_Poznamka_2")->text(), QString("Radek 4"));
  EXPECT_EQ(Control<QLineEdit>("se_SR_Poznamka_4")->text(), QString());
  EXPECT_TRUE(f.PageChecks().PageChanged[kDeductionPage]);

  Choose(OpenPopup(1), "pmsraz_Nulovani", platform::Answer::Yes);
  EXPECT_EQ(LastEntry()->message.caption, "Vynulovat řádek č.2?");
  EXPECT_EQ(LastEntry()->message.text, "Chcete vynulovat řádek č.2?\r[ Pořadí = 2, Druh srážky=3, atd. ]");
  EXPECT_EQ(orders(), (std::vector<int>{1, 0, 4, 5, 0, 0}));
  EXPECT_EQ(Combo("cb_SR_Druh_", 1)->SelectedNumber(), 0);
  EXPECT_EQ(rates(), (std::vector<int>{100, 0, 400, 500, 0, 0}));

  // Row "50." only empties; its question still names the moves below it.
  Combo("cb_SR_Poradi_", 49)->SelectByNumber(7);
  Number("ne_SR_Sazba_", 49)->SetAsInteger(900);
  Choose(OpenPopup(49), "pmsraz_ZruseniPosun", platform::Answer::Yes);
  EXPECT_NE(LastEntry()->message.text.find("(tj. 51 => 50, 52 => 51, atd. )"), std::string::npos);
  EXPECT_EQ(Combo("cb_SR_Poradi_", 49)->SelectedNumber(), 0);
  EXPECT_EQ(Number("ne_SR_Sazba_", 49)->AsInteger(), 0);
  EXPECT_EQ(orders(), (std::vector<int>{1, 0, 4, 5, 0, 0}));

  // The page locked (as for a concurrent employment): no popup, and its
  // commands change nothing.
  f.ReadOnlyObrazovkaSrazek();
  company.host().clear();
  menu = OpenPopup(0);
  EXPECT_FALSE(menu->isVisible());
  company.host().queue_answer(platform::Answer::Yes);
  f.pmsraz_NulovaniClick();
  EXPECT_TRUE(company.host().entries().empty());
  EXPECT_EQ(orders(), (std::vector<int>{1, 0, 4, 5, 0, 0}));

  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, 2, sr::PORADI)), 4);
  EXPECT_EQ(saved.m().i32(pel::master::Member(kmen::SR, 2, sr::SAZBA)), 400);
  EXPECT_EQ(saved.m().text(pel::master::Member(kmen::SR, 2, sr::POZNAMKA)), "Radek 4");
  EXPECT_EQ(saved.m().u8(pel::master::Member(kmen::SR, 4, sr::PORADI)), 0);
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
