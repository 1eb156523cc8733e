/*
 * Drives the employee editor like a user and checks what it does with the working-time account,
 * the supplement and premium marks, and the months of the children's grid. A test describes a
 * person, OpenPerson writes him to a master file and opens him in the form, and the helpers then
 * choose, type and click while the test reads back control states, messages and, after a save, the
 * record. Whether a control is locked is read from its Tag, apart from whether it is enabled or
 * hidden. The company parameters and the client list reach beyond one test, so SetUp and TearDown
 * install and put back what the account depends on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

#include "editors/master/engine/EditorFieldStates.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::Person;

// The editor of May 2026 on one employee the test describes, for a company
// with (or without) the working-time account over three months.
class AccountAndRows : public testing::EditorFormTest {
 protected:
  // The parameter file has to exist before TParam is created from its path. P919 set to 3 gives
  // the account its three months, on which the expected end dates below rest.
  void SetUp() override {
    company.WriteParamFile();
    auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
    ASSERT_TRUE(param->SetItemByKey("P919", "3"));
    previous_ = params::SetCompanyParams(std::move(param));
  }
  // The session is closed while the list and the company behind it still exist. The emptied client
  // list and the restored parameters keep the account of one test from showing up in the next.
  void TearDown() override {
    f.Session().Close();
    params::SetClientIdList(params::ClientIdSet::A, {});
    (void)params::SetCompanyParams(std::move(previous_));
  }
  // The test company has the ID 0.
  static void WithAccount() { params::SetClientIdList(params::ClientIdSet::A, {"00000000"}); }

  // Only the fields a test cares about need to be given: the identity, the position and the birth
  // data are overwritten here, so that OpenWritten finds ID 101. The amend callback reaches record
  // fields that Person is not used for, before the form opens the record. May be called repeatedly
  // in one test.
  void OpenPerson(Person p, const std::function<void(pel::master::TExtObjectListKmen&)>& amend = {}) {
    // An earlier opening lets go of the file first.
    f.Session().Close();
    // The form was handed this list when it opened the record, so the session is closed first and
    // the list dropped after it.
    list.reset();
    p.id = 101;
    p.number = 1;
    p.surname = "Zikmund";
    p.ppos = 1;
    p.born = core::PackDate(15, 3, 1980);
    p.birth_number1 = "800315";
    p.birth_number2 = "0001";
    if (amend) company.WriteMasterFile({p}, amend);
    else company.WriteMasterFile({p});
    OpenWritten(101);
  }
  // Climbs from the control through its parents until one of them is a page of the tab control;
  // indexOf gives -1 for the others. A control on a page that is not current is hidden and could
  // take neither the focus nor a click.
  void ShowPageOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
      if (const int at = f.PageControl1->indexOf(p); at >= 0) f.PageControl1->setCurrentIndex(at);
    }
    QApplication::processEvents();
  }
  // An empty text clears the date, because TypeAndLeave deletes the old content before typing. The
  // reaction under test comes from leaving the field, not from the typing.
  void TypeDateAndLeave(const char* name, const char* text) {
    auto* edit = Control<QLineEdit>(name);
    ShowPageOf(edit);
    TypeAndLeave(edit, QString::fromUtf8(text), f.e_Jmeno);
  }
  // A choice of the user: selected, then announced as chosen.
  void Choose(const char* combo, int number) {
    // Qt emits activated only for a choice made by the user, not for an index set by code, so the
    // signal is sent by hand. Select alone therefore prepares a value without announcing it as
    // chosen.
    Select(combo, number);
    auto* c = Control<ui::TDFDCmbBxEdit>(combo);
    emit c->activated(c->currentIndex());
    QApplication::processEvents();
  }
  // Hides the fixture's Click by name, so tests of this class pass the widget itself. It sends a
  // real mouse click, which a disabled control ignores. It works on the pages of f only, not on
  // those of a second form.
  void Click(QWidget* w) {
    ShowPageOf(w);
    // A check box takes a click on its box, at its left.
    const bool box = qobject_cast<QCheckBox*>(w) != nullptr;
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(4, w->height() / 2) : w->rect().center());
    QApplication::processEvents();
  }
  // A control without a Tag reads as 0. A control that is not found fails the test in Control and
  // counts as not locked here.
  [[nodiscard]] bool Locked(const char* name) {
    auto* w = Control<QWidget>(name);
    return w != nullptr && IsReadOnlyTag(w->property("Tag").toInt());
  }
  // The text as the field shows it after leaving, with two-digit day and month: "7.5.2026" typed
  // is expected back as "07.05.2026".
  [[nodiscard]] std::string DateText(const char* name) { return Control<QLineEdit>(name)->text().toStdString(); }
  // Gives an empty string when nothing was reported, so it can be searched or streamed into a
  // failure text without a check first.
  [[nodiscard]] std::string LastMessage() {
    const auto m = company.Messages();
    return m.empty() ? std::string{} : m.back();
  }

  // A supplement row with a wage kind, a rate type and a rate of 500.
  void FillRow(int row, int wage_kind, int rate_type) {
    // The row number completes the control names, as in cb_PP_Druh_2. The values are set by code
    // with no field entered or left, and the short lists hold just the numbers the tests select.
    const QString n = QString::number(row);
    auto* kind = f.findChild<ui::TDFDCmbBxEdit*>("cb_PP_Druh_" + n);
    kind->SetItemsFromArray({"0 - žádný", "84 - životní pojištění", "87 - penzijní", "88 - doplňkové"});
    kind->SelectByNumber(wage_kind);
    auto* type = f.findChild<ui::TDFDCmbBxEdit*>("cb_PP_TypSaz_" + n);
    type->SetItemsFromArray({"0 - žádný", "3 - paušál", "13 - procento"});
    type->SelectByNumber(rate_type);
    f.findChild<QLineEdit*>("ne_PP_Sazba_" + n)->setText("500");
  }

  // The parameters that were in force before SetUp, owned here until TearDown hands them back.
  std::unique_ptr<params::TParam> previous_;
};

TEST_F(AccountAndRows, TheAccountsGroupIsShownToTheCompaniesOfTheListAndItsMarkFollowsTheWorkStatus) {
  WithAccount();
  OpenPerson({.status = 0, .entry = core::PackDate(4, 5, 2026)});
  ASSERT_NE(f.chb_JE_vKPD, nullptr);
  EXPECT_FALSE(Control<QGroupBox>("P_KontoPD")->isHidden());
  // Started in the processed month: in the account, the fixed wage and the
  // average open.
  EXPECT_TRUE(f.chb_JE_vKPD->isEnabled());
  EXPECT_FALSE(f.chb_JE_vKPD->isChecked());
  EXPECT_FALSE(Locked("ne_StalaMzdaMes"));
  EXPECT_FALSE(Locked("ne_PrumKontoPD"));

  // Category 1 is set silently, so that the change of the work status on the next line is the only
  // announced choice behind the result.
  Select("cb_KatZprac", 1);
  Choose("cb_PracStav", 1);
  EXPECT_FALSE(f.chb_JE_vKPD->isEnabled()) << "only work status 0 or 10 enters the account";
  // A new category refreshes only in work status 0 or 10: the mark stays off.
  Choose("cb_KatZprac", 2);
  EXPECT_FALSE(f.chb_JE_vKPD->isEnabled());
  Choose("cb_PracStav", 0);
  EXPECT_TRUE(f.chb_JE_vKPD->isEnabled());
  // In category 3 a new work status leaves the account alone.
  Select("cb_KatZprac", 3);
  // Work status 1 switched the mark off in category 1 above; here the same choice must leave it as
  // it was.
  Choose("cb_PracStav", 1);
  EXPECT_TRUE(f.chb_JE_vKPD->isEnabled());

  // An account begun in another month cannot be entered any more.
  Select("cb_KatZprac", 1);
  // April lies before the processed month, May 2026. The mark is still enabled at this point, so
  // finding it disabled afterwards shows that the choice judged it anew.
  Control<ui::TDFDDateEdit>("de_KontoPD_Od")->SetAsDate(core::PackDate(1, 4, 2026));
  Choose("cb_PracStav", 0);
  EXPECT_FALSE(f.chb_JE_vKPD->isEnabled());
  // Begun this month with a fixed wage given: the wage is kept, the average open.
  Control<ui::TDFDDateEdit>("de_KontoPD_Od")->SetAsDate(core::PackDate(4, 5, 2026));
  Control<ui::TDFDNumEdit>("ne_StalaMzdaMes")->SetValue(25000);
  Choose("cb_PracStav", 0);
  EXPECT_TRUE(f.chb_JE_vKPD->isEnabled());
  EXPECT_TRUE(Locked("ne_StalaMzdaMes"));
  EXPECT_FALSE(Locked("ne_PrumKontoPD"));
}

TEST_F(AccountAndRows, AnEmployeeWhoStartedBeforeKeepsHisFixedWageUnlessHeStartsNextMonth) {
  WithAccount();
  for (const std::uint8_t status : {std::uint8_t{0}, std::uint8_t{10}}) {
    SCOPED_TRACE(static_cast<int>(status));
    OpenPerson({.status = status, .entry = core::PackDate(1, 3, 2026)});
    EXPECT_TRUE(f.chb_JE_vKPD->isEnabled());
    // Both people started in March 2026, before the processed month, and both may enter the
    // account. Only status 0 locks the fixed wage and the average; status 10 leaves them open.
    EXPECT_EQ(Locked("ne_StalaMzdaMes"), status == 0);
    EXPECT_EQ(Locked("ne_PrumKontoPD"), status == 0);
  }
}

TEST_F(AccountAndRows, LeavingTheActualEndEndsTheAccountWithinItsSpanAndTheStartMovesItsBeginning) {
  WithAccount();
  OpenPerson({.status = 0, .entry = core::PackDate(4, 5, 2026)});
  TypeDateAndLeave("de_KontoPD_Od", "1.5.2026");
  TypeDateAndLeave("de_KontoPD_Do", "31.12.2026");
  // Without the mark nothing follows.
  TypeDateAndLeave("de_SkutVystup", "15.6.2026");
  EXPECT_EQ(DateText("de_KontoPD_Do"), "31.12.2026");

  Click(f.chb_JE_vKPD);
  ASSERT_TRUE(f.chb_JE_vKPD->isChecked());
  struct Case {
    const char* actual_end;
    const char* account_end;
  };
  // The account begins on 1 May 2026 and lasts three months, so its span ends on 31 July. An
  // actual end of 15 June lies within it and ends the account that day; 10 September lies beyond
  // it and gives 31 July, as does no end at all. The cases share one form, so the second must also
  // replace the 15 June left by the first.
  for (const Case& k : {Case{"15.6.2026", "15.06.2026"}, Case{"10.9.2026", "31.07.2026"}, Case{"", "31.07.2026"}}) {
    SCOPED_TRACE(k.actual_end);
    TypeDateAndLeave("de_SkutVystup", k.actual_end);
    EXPECT_EQ(DateText("de_KontoPD_Do"), k.account_end) << company.host().texts();
  }
  // A start in the processed month moves the account's beginning to it.
  TypeDateAndLeave("de_Nastup", "7.5.2026");
  EXPECT_TRUE(company.Messages().empty()) << company.host().texts();
  EXPECT_EQ(DateText("de_KontoPD_Od"), "07.05.2026");
}

TEST_F(AccountAndRows, ACompanyOutsideTheListHasNoAccountAndItsDatesStay) {
  OpenPerson({.status = 0, .entry = core::PackDate(4, 5, 2026)});
  EXPECT_TRUE(Control<QGroupBox>("P_KontoPD")->isHidden());
  EXPECT_FALSE(f.chb_JE_vKPD->isEnabled());
  // Setting the mark by code works even though it is disabled. With the mark on, the account's end
  // stays put only because the company is not in the list.
  f.chb_JE_vKPD->setChecked(true);
  Control<ui::TDFDDateEdit>("de_KontoPD_Od")->SetAsDate(core::PackDate(1, 5, 2026));
  Control<ui::TDFDDateEdit>("de_KontoPD_Do")->SetAsDate(core::PackDate(31, 12, 2026));
  TypeDateAndLeave("de_SkutVystup", "15.6.2026");
  EXPECT_EQ(DateText("de_KontoPD_Do"), "31.12.2026");
  Choose("cb_PracStav", 0);
  EXPECT_FALSE(f.chb_JE_vKPD->isEnabled());
}

TEST_F(AccountAndRows, TheSupplementMarksAreJudgedWhenSetAndKeptInTheRecord) {
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)}, [](pel::master::TExtObjectListKmen& l) {
    auto m = l.FindById(101)->m();
    // Row n has bit n-1 in this field, so 0b10000 is row 5. The contract marks are kept
    // differently, one byte for each row: the 1 on the next line is the value and the 4 the row.
    m.set_u8(kmen::PPBITDOMZVH, 0b10000);  // row 5 goes to the history
    m.set_u8(kmen::PP_SMLOD2024, 1, 4);
  });
  EXPECT_TRUE(Control<QCheckBox>("chb_PP_DoPers_5")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chb_PP_SmlOd2024_4")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("chb_PP_DoPers_4")->isChecked());
  // Without variant 64 the monthly premiums' marks are not there to click.
  EXPECT_TRUE(Control<QCheckBox>("chb_PP_SmlOd2024_1_Mes")->isHidden());

  // Row 2 gets a wage kind and rate type that both marks accept. Row 3 offends against each mark
  // in its own way: the percentage bars the history, wage kind 87 bars the contract. Row 1 stays
  // empty for the refusal of missing data.
  FillRow(2, 84, 3);
  FillRow(3, 87, 13);
  struct Case {
    const char* mark;
    bool stays;
    const char* message_part;  // "": none
  };
  const Case cases[] = {
      {"chb_PP_DoPers_2", true, ""},
      {"chb_PP_SmlOd2024_2", true, ""},
      {"chb_PP_DoPers_1", false, "ale některý z údajů {druh,typ sazby,sazba} je nulový"},
      {"chb_PP_SmlOd2024_1", false, "Snažíte se zaškrtnout Smlouvu od 2024,"},
      {"chb_PP_DoPers_3", false, "ale typ sazby procentem nelze archivovat"},
      {"chb_PP_SmlOd2024_3", false, "Smlouvu od 2024 lze zakliknout pouze pro Druh mzdy [ 84, 85, 88 ]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mark);
    company.host().clear();
    // Messages and the page's changed flag are cleared for each case, otherwise an earlier click
    // could answer for this one. A refused mark must take itself back and leave the page
    // unchanged.
    f.PageChecks().PageChanged[1] = false;
    Click(Control<QCheckBox>(k.mark));
    EXPECT_EQ(Control<QCheckBox>(k.mark)->isChecked(), k.stays);
    EXPECT_EQ(f.PageChecks().PageChanged[1], k.stays);
    if (*k.message_part == '\0') EXPECT_TRUE(company.Messages().empty()) << LastMessage();
    else EXPECT_NE(LastMessage().find(k.message_part), std::string::npos) << LastMessage();
  }
  // Cleared, a mark only marks the page.
  company.host().clear();
  f.PageChecks().PageChanged[1] = false;
  Click(Control<QCheckBox>("chb_PP_DoPers_5"));
  EXPECT_FALSE(Control<QCheckBox>("chb_PP_DoPers_5")->isChecked());
  EXPECT_TRUE(f.PageChecks().PageChanged[1]);
  EXPECT_TRUE(company.Messages().empty()) << LastMessage();

  // The test company has no code lists for the page checks, so the save goes without them.
  f.PageChecks().Modes.check_all = false;
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
  const auto saved = company.ReadBack(1);
  // Row 5 was cleared and row 2 set, which turns 0b10000 into 0b00010; the refused marks of rows 1
  // and 3 leave no bit.
  EXPECT_EQ(saved.m().u8(kmen::PPBITDOMZVH), 0b00010);
  EXPECT_EQ(saved.m().u8(kmen::PP_SMLOD2024, 2), 1);
  EXPECT_EQ(saved.m().u8(kmen::PP_SMLOD2024, 4), 1);
  EXPECT_EQ(saved.m().u8(kmen::PP_SMLOD2024, 3), 0);
}

TEST_F(AccountAndRows, TheChildrensGridShowsItsPastMonthsInTheOverviewAndOpensThemForCorrections) {
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)});
  // "r" shown read-only, "S" shown editable, "." hidden; columns 1..13 of row 3.
  auto grid = [&] {
    // Builds one character for each column, so a whole row compares as one string. The child's
    // month code and its ZTPP mark must be shown or hidden together.
    std::string out;
    for (int m = 1; m <= 13; ++m) {
      auto* cell = Control<QWidget>(QString("cb_MesVyseDanZvyh_3_%1").arg(m).toStdString().c_str());
      auto* mark = Control<QWidget>(QString("yn_SlevaNaDeti_ZTPP_3_%1").arg(m).toStdString().c_str());
      EXPECT_EQ(cell->isHidden(), mark->isHidden()) << m;
      out += cell->isHidden() ? '.' : IsReadOnlyTag(cell->property("Tag").toInt()) ? 'r' : 'S';
    }
    return out;
  };
  EXPECT_EQ(grid(), ".............");
  EXPECT_FALSE(f.b_DetiOpravy->isEnabled());
  Click(f.b_DetiPrehled);
  // With May as the processed month, the past months are January to April, hence four shown
  // columns. The others stay hidden, among them column 13, the January of the next year labelled
  // "1/2027" below.
  EXPECT_EQ(grid(), "rrrr.........");
  EXPECT_EQ(f.b_DetiPrehled->text().toStdString(), "Základ");
  ASSERT_TRUE(f.b_DetiOpravy->isEnabled());
  EXPECT_EQ(Control<QLabel>("L_MesVyseDanZvyh_3_2")->text().toStdString(), "2");
  EXPECT_EQ(Control<QLabel>("L_MesVyseDanZvyh_3_13")->text().toStdString(), "1/2027");
  Click(f.b_DetiOpravy);
  EXPECT_EQ(grid(), "SSSS.........");
  // The caption names the view the button leads to, not the one shown: in the corrections it
  // offers the way back to the overview.
  EXPECT_EQ(f.b_DetiOpravy->text().toStdString(), "Přehled");
  Click(f.b_DetiOpravy);
  EXPECT_EQ(grid(), "rrrr.........");
  Click(f.b_DetiPrehled);
  EXPECT_EQ(grid(), ".............");
  EXPECT_EQ(f.b_DetiOpravy->text().toStdString(), "Opravy");
  EXPECT_FALSE(f.b_DetiOpravy->isEnabled());
}

// A mark typed in the corrections view is judged before the view is left:
// a refused one keeps the view with its captions and open cells and puts
// the user on the mark; a valid one lets either button leave the view.
TEST_F(AccountAndRows, TheCorrectionsViewIsLeftOnlyWithValidMonthMarks) {
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)});
  Click(f.b_DetiPrehled);
  Click(f.b_DetiOpravy);
  ASSERT_EQ(f.ChildGridView(), TChildGridView::Corrections);
  // Row 4 has no child: its February may only be "-" or "X".
  auto* february = Control<ui::TDFDCmbBxEdit>("cb_MesVyseDanZvyh_4_2");
  ASSERT_FALSE(Locked("cb_MesVyseDanZvyh_4_2"));
  february->setFocus();
  QTest::keyClick(february, Qt::Key_N);
  QApplication::processEvents();
  ASSERT_EQ(february->SelectedCodeChar(), 'N');
  for (QPushButton* button : {f.b_DetiPrehled, f.b_DetiOpravy}) {
    SCOPED_TRACE(button->objectName().toStdString());
    company.host().clear();
    // The focus is asked for elsewhere before the click, so that finding it on the mark at the end
    // of the turn is the work of the refusal.
    f.e_Jmeno->setFocus();
    Click(button);
    EXPECT_EQ(f.ChildGridView(), TChildGridView::Corrections);
    EXPECT_EQ(f.b_DetiPrehled->text().toStdString(), "Základ");
    EXPECT_EQ(f.b_DetiOpravy->text().toStdString(), "Přehled");
    EXPECT_FALSE(february->isHidden());
    EXPECT_FALSE(Locked("cb_MesVyseDanZvyh_4_2"));
    // Row 3 was not at fault, but its April must stay open too: a refusal keeps the whole view,
    // not just the offending row.
    EXPECT_FALSE(Locked("cb_MesVyseDanZvyh_3_4"));
    EXPECT_FALSE(Control<QWidget>("L_VyseDanZvyh_4")->isHidden());
    // Exactly one message is expected, so the refusal must not be reported once for the field and
    // again for the button.
    ASSERT_EQ(company.host().entries().size(), 1u) << LastMessage();
    EXPECT_EQ(company.host().entries()[0].message.caption, "Chyba č. 3561 / 1");
    EXPECT_NE(LastMessage().find("Dítě na řádku 4 v 02/2026: je jiný symbol než \"-\", \"X\" a RodČ není zadáno"),
              std::string::npos)
        << LastMessage();
    EXPECT_EQ(QApplication::focusWidget(), february);
  }
  // "-" may stand: the corrections button goes back to the overview, and
  // from a second corrections view the overview button to the basic view.
  QTest::keyClick(february, Qt::Key_Home);
  QApplication::processEvents();
  ASSERT_EQ(february->SelectedCodeChar(), '-');
  company.host().clear();
  Click(f.b_DetiOpravy);
  EXPECT_EQ(f.ChildGridView(), TChildGridView::Overview);
  EXPECT_EQ(f.b_DetiOpravy->text().toStdString(), "Opravy");
  EXPECT_TRUE(Locked("cb_MesVyseDanZvyh_4_2"));
  Click(f.b_DetiOpravy);
  Click(f.b_DetiPrehled);
  EXPECT_EQ(f.ChildGridView(), TChildGridView::Basic);
  EXPECT_EQ(f.b_DetiPrehled->text().toStdString(), "Přehled");
  EXPECT_TRUE(february->isHidden());
  EXPECT_TRUE(company.host().entries().empty()) << LastMessage();
}

// The three headings of a child row's grid stand with its months: hidden in
// the basic view, shown in the overview and the corrections view.
TEST_F(AccountAndRows, TheChildRowsHeadingsAreShownWithTheirMonths) {
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)});
  const std::pair<const char*, const char*> heads[] = {
      {"L_VyseDanZvyh_", "Daň. zvýh.:"}, {"L_SlevaNaDeti_Mesic_", "Měsíc:"}, {"L_SlevaNaDeti_ZTPP_", "ZTPP:"}};
  auto shown = [&](bool expected) {
    // Rows 1, 7 and 12 stand for the rest. isVisibleTo also takes account of hidden parents below
    // the tab control, so a heading counts as shown only while its page is the current one; Click
    // turns to that page for the buttons.
    for (int i : {1, 7, 12}) {
      for (const auto& [prefix, caption] : heads) {
        auto* label = Control<QLabel>((prefix + std::to_string(i)).c_str());
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->text().toStdString(), caption);
        EXPECT_EQ(label->isVisibleTo(f.PageControl1), expected);
      }
    }
  };
  shown(false);
  Click(f.b_DetiPrehled);
  shown(true);
  Click(f.b_DetiOpravy);
  shown(true);
  Click(f.b_DetiOpravy);
  Click(f.b_DetiPrehled);
  shown(false);
}

TEST_F(AccountAndRows, AConcurrentEmploymentLocksTheChildrenPageInEveryView) {
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)});
  Click(f.b_DetiPrehled);
  Click(f.b_DetiOpravy);
  // The cell is open before the switch, which makes the lock found below an effect of the
  // concurrent employment and not of the view.
  ASSERT_FALSE(Locked("cb_MesVyseDanZvyh_2_3"));
  auto* concurrent = Control<ui::TDFDYesNoEdit>("yn_Soubeh");
  concurrent->SetYes(true);
  QApplication::processEvents();
  for (const char* name : {"cb_MesVyseDanZvyh_2_3", "yn_SlevaNaDeti_ZTPP_2_3", "cb_MesVyseDanZvyh_12_13",
                           "cb_AktVyseDanZvyh_1", "se_SlevaNaDeti_RodCis1_4", "cb_SlevaViceDeti", "DE_RC1VO"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Locked(name));
  }
  EXPECT_FALSE(f.b_DetiPrehled->isEnabled());
  EXPECT_FALSE(f.b_DetiOpravy->isEnabled());
  EXPECT_FALSE(f.btb_SrazkyZamPreskup->isEnabled());
  // Back to a main employment: the rows open as the view has them; the
  // "more than twelve" mark and the overview button stay locked.
  concurrent->SetYes(false);
  QApplication::processEvents();
  // The cell opens again without another click because the form is still in the corrections view,
  // where March is a past month.
  EXPECT_FALSE(Locked("cb_MesVyseDanZvyh_2_3"));
  EXPECT_FALSE(Locked("se_SlevaNaDeti_RodCis1_4"));
  EXPECT_TRUE(Locked("cb_SlevaViceDeti"));
  EXPECT_FALSE(f.b_DetiPrehled->isEnabled());
  EXPECT_TRUE(f.btb_SrazkyZamPreskup->isEnabled());
}

TEST_F(AccountAndRows, AReadOnlyOpeningShowsTheOverviewButOpensNoMarkAndNoMonth) {
  WithAccount();
  OpenPerson({.status = 1, .entry = core::PackDate(4, 5, 2026)});
  // Another user's opening meanwhile only shows the record.
  auto other = company.OpenList();
  // The first form still holds the record for editing, with network locking on, so this second
  // opening from its own list comes out read-only.
  TF_Aktualizace_kmene g;
  g.OpenRecord(*other, *other->FindById(101), {}, env);
  ASSERT_TRUE(g.Session().ReadOnlyMode);
  g.show();
  QApplication::processEvents();
  auto* group = g.findChild<QGroupBox*>("P_KontoPD");
  EXPECT_FALSE(group->isHidden()) << "the companies of the list see their account";
  EXPECT_FALSE(g.chb_JE_vKPD->isEnabled());
  EXPECT_FALSE(g.findChild<QCheckBox*>("chb_PP_DoPers_1")->isEnabled());
  ASSERT_TRUE(g.b_DetiPrehled->isEnabled());
  // The helpers act on f, so the children's page of the second form is brought up by its index and
  // its button clicked directly.
  g.PageControl1->setCurrentIndex(7);
  QApplication::processEvents();
  QTest::mouseClick(g.b_DetiPrehled, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(g.ChildGridView(), TChildGridView::Overview);
  EXPECT_FALSE(g.findChild<QWidget*>("cb_MesVyseDanZvyh_1_4")->isHidden());
  EXPECT_TRUE(IsReadOnlyTag(g.findChild<QWidget*>("cb_MesVyseDanZvyh_1_4")->property("Tag").toInt()));
  EXPECT_FALSE(g.b_DetiOpravy->isEnabled());
  g.close();
}

TEST_F(AccountAndRows, LeavingTheWagePageWithAContractMarkOnAWrongWageKindReturnsToTheMark) {
  // The contract mark comes from the record because it could not be clicked on: with wage kind 87
  // the click itself would be refused. This leaves the check on leaving the page as the one to
  // find it.
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)},
             [](pel::master::TExtObjectListKmen& l) { l.FindById(101)->m().set_u8(kmen::PP_SMLOD2024, 1, 3); });
  FillRow(3, 87, 3);
  Select("cb_KatZprac", 1);
  Select("cb_KatZuct", 1);
  auto* mark = Control<QCheckBox>("chb_PP_SmlOd2024_3");
  ASSERT_TRUE(mark->isChecked());
  f.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  // The values above were set by code, so the page is marked as changed by hand, as an accepted
  // click of the user would do.
  f.PageChecks().MarkPageChanged(1);
  QTabBar* bar = f.PageControl1->tabBar();
  // The page is left through the tab bar as a user would. The refusal must keep page 1 current and
  // put the focus on the mark, not merely report it.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  QApplication::processEvents();
  EXPECT_EQ(f.PageControl1->currentIndex(), 1);
  EXPECT_NE(LastMessage().find("Smlouvu od 2024 lze zakliknout pouze pro Druh mzdy [ 84, 85, 88 ]"), std::string::npos)
      << LastMessage();
  EXPECT_EQ(QApplication::focusWidget(), mark);
}

TEST_F(AccountAndRows, TheMonthlyPremiumsContractMarksActForVariant64AndAreKeptInTheirRows) {
  // The variant is set in the parameters SetUp installed, before the form opens; without it these
  // marks are hidden. TearDown removes it together with those parameters.
  ASSERT_TRUE(params::CompanyParamsOrNull()->SetItemByKey("P018", "64"));
  OpenPerson({.status = 1, .entry = core::PackDate(1, 3, 2026)});
  auto* first = Control<QCheckBox>("chb_PP_SmlOd2024_1_Mes");
  auto* second = Control<QCheckBox>("chb_PP_SmlOd2024_2_Mes");
  ASSERT_FALSE(first->isHidden());
  // An empty premium row cannot have it.
  Click(second);
  EXPECT_FALSE(second->isChecked());
  EXPECT_NE(LastMessage().find("Snažíte se zaškrtnout Smlouvu od 2024,"), std::string::npos) << LastMessage();
  // The premium controls are not named alike: the kind has an underscore before the row number,
  // the rate type and the rate have none.
  auto* kind = Control<ui::TDFDCmbBxEdit>("cb_PremCasKod_1");
  kind->SetItemsFromArray({"0 - žádný", "84 - životní pojištění"});
  kind->SelectByNumber(84);
  auto* type = Control<ui::TDFDCmbBxEdit>("cb_PremCasTypSazby1");
  type->SetItemsFromArray({"0 - žádný", "2 - měsíční"});
  type->SelectByNumber(2);
  Control<QLineEdit>("ne_PremCasSazba1")->setText("300");
  company.host().clear();
  Click(first);
  EXPECT_TRUE(first->isChecked()) << LastMessage();
  f.PageChecks().Modes.check_all = false;
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
  // Each premium row has a flag of its own in the record. Only the first row's mark was accepted,
  // so the second flag must stay off after the refusal above.
  EXPECT_TRUE(company.ReadBack(1).m().flag(kmen::PP20COD2024));
  EXPECT_FALSE(company.ReadBack(1).m().flag(kmen::PP21COD2024));
}

}  // namespace
}  // namespace pel::editors::master
