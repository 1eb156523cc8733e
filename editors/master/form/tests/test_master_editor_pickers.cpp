// The editor's pick buttons and control states, driven by their names: a
// button opens the code-list screen of its field on the field's value and
// writes the choice back, refuses codes its field may not hold, opens for
// viewing only in read-only mode and under a concurrent employment; the
// header panel travels with the page and is editable only on the first.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include <filesystem>
#include <fstream>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"

namespace pel::editors::master::testing {
namespace {

// What a stand-in code-list screen was opened with.
struct Opened {
  // Below every form number used here, the lowest of which is 0 for the recipients' table, so a
  // reset value cannot be taken for a screen that was opened.
  int form = -1;
  // Negative when the editor opened the screen for viewing only, otherwise zero or above.
  int mode = 0;
  // The first entry of the selection handed over, which is the field's value at the click; it
  // stays empty when the editor passes no selection or an empty one.
  std::string current;
  int calls = 0;
};

class EditorPickers : public EditorFormTest {
 protected:
  // The pickers read the company's settings.
  EditorPickers() {
    company.WriteParamFile();
    samples::write_file_at(company.dir() + "MZ_PARAM.LCK", "");
  }
  ~EditorPickers() override { tableview::ClearTableFormOpeners(); }
  // The screen of `form` answers `chosen` (empty: closed without a choice)
  // and may change what the editor's table holds.
  void Screen(int form, std::string chosen, std::function<void()> act = {}) {
    tableview::RegisterTableFormOpener(form, {});  // the screen of an earlier step goes
    tableview::RegisterTableFormOpener(form, [this, chosen, act](const tableview::TTableFormCall& c) {
      ++opened.calls;
      opened.form = c.form;
      opened.mode = c.mode;
      // Read before the selection is overwritten below, since the answer is handed back in the
      // same list.
      if (c.selection != nullptr && !c.selection->empty()) opened.current = c.selection->front();
      // Runs before the answer is given, so by the time the editor gets control back the table
      // already holds the change, as it would after a user edited the list and then picked from
      // it.
      if (act) act();
      // A screen opened for viewing only hands nothing back.
      if (c.selection != nullptr && c.mode >= 0 && !chosen.empty()) *c.selection = {opened.current, chosen};
      // The same result with or without a choice: the answer travels in the selection alone, as
      // two entries, the value on entry and then the chosen code. With "1" in the field and "2"
      // chosen that is {"1", "2"}.
      return false;
    });
  }
  // Replaces the combo's entries after the record is open, so a test does not depend on the code
  // lists the opening loaded. The selection goes by the number at the start of an entry and not by
  // its position: 41 selects "41 - jiná". Selecting can run the combo's change handling, so tests
  // that watch the page marks clear them after this call.
  void Entries(const char* combo, const std::vector<std::string>& entries, int number) {
    auto* c = Control<ui::TDFDCmbBxEdit>(combo);
    c->SetItemsFromArray(entries);
    c->SelectByNumber(number);
  }
  Opened opened;
};

// Every case starts from 1, so an expected 1 means that the field was left alone. The limit
// belongs to the field and not to the screen: 0 is accepted for cb_PP_Druh_1 but refused for
// cb_SR_Druh_3, and form 4 serves two fields of which each has a refused code here.
TEST_F(EditorPickers, APickWritesTheChosenCodeOrRefusesOneItsFieldMayNotHold) {
  struct Case {
    const char* button;
    const char* field;
    int form;
    const char* chosen;
    int expected;     // the field's number afterwards
    // True when the choice must be turned down with exactly one message naming the code.
    bool refused;
  } cases[] = {
      {"b_KatZprac", "cb_KatZprac", 27, "2", 2, false},
      {"b_PracStav", "cb_PracStav", 28, "3", 3, false},
      {"b_PP_Druh_1", "cb_PP_Druh_1", 4, "41", 1, true},
      {"b_PP_Druh_1", "cb_PP_Druh_1", 4, "0", 0, false},
      {"b_SR_Druh_3", "cb_SR_Druh_3", 38, "0", 1, true},
      {"b_SR_Druh_3", "cb_SR_Druh_3", 38, "9", 9, false},
      {"b_PremMesKod_2", "cb_PremMesKod_2", 4, "99", 1, true},
  };
  // One opened record serves all cases, which is why the field, the marks and opened are set anew
  // in each round.
  OpenEmployee(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.chosen);
    Entries(c.field, {"0 - žádná", "1 - první", "2 - druhá", "3 - třetí", "9 - devátá", "41 - jiná", "99 - x"}, 1);
    f.PageChecks().PageChanged = {};
    // Messages pile up over the whole test, so a case is judged by what came after this count.
    const std::size_t told = company.Messages().size();
    opened = {};
    Screen(c.form, c.chosen);
    Click(c.button);
    EXPECT_EQ(opened.calls, 1);
    EXPECT_EQ(opened.current, "1");  // opened on the field's value
    EXPECT_EQ(Control<ui::TDFDCmbBxEdit>(c.field)->SelectedNumber(), c.expected);
    const std::vector<std::string> messages = company.Messages();
    // Only a refusal is tied to a message; for an accepted code the number of messages is not
    // checked.
    if (c.refused) {
      ASSERT_EQ(messages.size(), told + 1);
      EXPECT_EQ(messages.back(), std::string("Nepovolená hodnota: Hodnotu ") + c.chosen + " nelze vybrat v této nabídce");
    }
    // The binding table knows the page of a control, so the case table need not repeat it.
    const TEditorBinding* b = FindEditorBinding(c.field);
    ASSERT_NE(b, nullptr);
    // The page is marked only if the value really moved away from 1: choosing 0 marks it, the
    // refused 41 does not.
    EXPECT_EQ(f.PageChecks().PageChanged[b->page], c.expected != 1);
  }
}

// The choice always comes back as text, and the kind of field decides how it is taken: as a number
// in a plain edit, as the first character of an entry, or as the whole code in front of the dots.
TEST_F(EditorPickers, PlainNumberCodeTextAndFirstCharacterFields) {
  OpenEmployee(10);
  Screen(41, "2512");
  Click("b_KZAM");
  EXPECT_EQ(Control<ui::TDFDNumEdit>("ne_KZAM")->AsInteger(), 2512);
  Entries("cb_DuvodSlevaPoj", {"0...bez slevy", "A...první", "B...druhá"}, 0);
  // The code is a letter here, so the field is checked by its character; there is no number to
  // compare.
  Screen(203, "B");
  Click("b_DuvodSlevaPoj");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_DuvodSlevaPoj")->SelectedCodeChar(), 'B');
  Entries("cb_Lau1", {"CZ0100...Praha", "CZ0201...Benešov"}, 0);
  Screen(42, "CZ0201");
  Click("b_Lau1");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_Lau1")->SelectedCode(), "CZ0201");
  // Closing the screen without a choice leaves the field.
  Screen(42, "");
  Click("b_Lau1");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_Lau1")->SelectedCode(), "CZ0201");
}

// The limit covers the deduction page alone, and it takes effect as soon as the mark is set,
// without opening the record again.
TEST_F(EditorPickers, AConcurrentEmploymentsDeductionPageIsForViewingOnly) {
  OpenEmployee(10);
  Entries("cb_SR_Druh_3", {"0 - žádná", "1 - první", "9 - devátá"}, 1);
  Control<ui::TDFDYesNoEdit>("yn_Soubeh")->SetYes(true);
  Screen(38, "9");
  Click("b_SR_Druh_3");
  EXPECT_EQ(opened.calls, 1);
  EXPECT_LT(opened.mode, 0);  // for viewing
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SR_Druh_3")->SelectedNumber(), 1);
  // A sample of the page's controls, from the first row to row 49 and beyond the rows. A Tag below
  // zero is how a control shows that it is for viewing only; the header panel test reads it the
  // same way.
  for (const char* name : {"cb_SR_Druh_0", "ne_SR_Sazba_49", "se_SR_Poznamka_7", "cb_PrijemceBankrot", "cb_ROH"}) {
    auto* w = Control<QWidget>(name);
    EXPECT_LT(w->property("Tag").toInt(), 0) << name;
  }
  // The other pages' pickers still write.
  Entries("cb_KatZprac", {"0 - žádná", "1 - první", "2 - druhá"}, 1);
  // The same kind of pick as above on another page: the choice is written, so the mark has not put
  // the whole editor into viewing.
  Screen(27, "2");
  Click("b_KatZprac");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_KatZprac")->SelectedNumber(), 2);
}

// This button shows the table behind the selected scale and picks nothing. Entry 3 lies outside
// the tables, so there is nothing to open and the user is told instead.
TEST_F(EditorPickers, SalaryScaleButtonOpensTheTableOfTheScale) {
  OpenEmployee(10);
  Entries("cb_StupnicePT", {"0 - nic", "1 - první", "2 - druhá", "3 - mimo", "4 - čtvrtá"}, 3);
  Screen(57, "");
  Click("b_StupnicePT");
  EXPECT_EQ(opened.calls, 0);
  ASSERT_FALSE(company.Messages().empty());
  EXPECT_EQ(company.Messages().back(), "Info: Stupnici máte vybránu mimo tabulky");
  Control<ui::TDFDCmbBxEdit>("cb_StupnicePT")->SelectByNumber(1);
  Click("b_StupnicePT");
  EXPECT_EQ(opened.calls, 1);
  // For viewing although the record itself is open for editing.
  EXPECT_LT(opened.mode, 0);
}

// After the unit screen closes the editor looks at whether the list was changed in it. A unit that
// is still there leaves the field and the marks alone; a unit that is gone puts the field to 0,
// which counts as a change of the page.
TEST_F(EditorPickers, AUnitCancelledInItsScreenIsPutToZeroAndOneStillThereKeepsTheMarks) {
  tableview::TExtTableIndexFilter table;
  // Set before the opening, because the opening fills the cost centres of this table; the test
  // puts its own list in place afterwards.
  f.EditorTable = &table;
  OpenEmployee(10);
  // The opening reads the cost centres anew from the company's file; the
  // screen's list is the one the test makes here.
  table.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  // The order gives the positions used further down: unit 1 stands at 0 and unit 2 at 1.
  for (const auto& [number, name] : {std::pair{1, "Výroba"}, std::pair{2, "Sklad"}}) {
    auto unit = std::make_unique<payrolldata::Type_NazUt_obj>();
    unit->SetNumber(number);
    unit->SetName(name);
    table.EOLNazUt->Add(std::move(unit));
  }
  Entries("cb_Utvar", {"0...nenastaveno", "1...Výroba", "2...Sklad"}, 2);
  // Edited in the screen, nothing chosen, the unit still there: the value
  // and the marks stay.
  f.PageChecks().PageChanged = {};
  // The flag alone says that the list was edited in the screen; the units themselves are
  // untouched.
  Screen(15, "", [&] { table.EOLNazUt->Changed = true; });
  Click("b_Utvar");
  EXPECT_EQ(opened.calls, 1);
  EXPECT_EQ(opened.current, "2");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_Utvar")->SelectedNumber(), 2);
  EXPECT_FALSE(f.PageChecks().PageChanged[0]);
  EXPECT_FALSE(f.PageChecks().RecordChanged);
  // Unit 2 deleted in the screen: told, and the field put to 0.
  Screen(15, "", [&] {
    // Delete takes a position and not a unit number, so 1 removes unit 2.
    table.EOLNazUt->Delete(1);
    table.EOLNazUt->Changed = true;
  });
  Click("b_Utvar");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_Utvar")->SelectedNumber(), 0);
  // The combo has been filled again from the shortened list: the entry for no unit and unit 1
  // remain of the former three.
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_Utvar")->count(), 2);
  EXPECT_TRUE(f.PageChecks().PageChanged[0]);
  ASSERT_FALSE(company.Messages().empty());
  // A search that may match at position 0 only, that is, a test of how the message begins; the
  // text after the line break is left open.
  EXPECT_EQ(company.Messages().back().rfind("Chyba: V číselníku Útvarů jste zrušili řádek s hodnotou: 2\r", 0), 0U);
  // The form belongs to the fixture and outlives the local table, so the pointer must be taken
  // back before the table goes.
  f.EditorTable = nullptr;
}

// There is a single header panel, moved from page to page. Off the first page it is only shown:
// its fields get a Tag below zero and the pick button disappears, and coming back must undo both.
TEST_F(EditorPickers, HeaderPanelTravelsWithThePageAndIsEditableOnlyOnTheFirst) {
  OpenEmployee(10);
  auto* panel = Control<QWidget>("PanelHorni");
  // It heads the first page at the opening, where the clerk sees the
  // working state without scrolling.
  auto* first = Control<QWidget>("S_Zakladni_Udaje");
  // Position 0 matters as well as the parent: a panel added at the end of the page would be on the
  // page but below its fields.
  EXPECT_EQ(first->layout()->indexOf(panel), 0);
  auto* category = Control<ui::TDFDCmbBxEdit>("cb_KatZprac");
  EXPECT_FALSE(category->IsReadOnly());
  EXPECT_TRUE(Control<QPushButton>("b_KatZprac")->isVisible());
  f.PageControl1->setCurrentIndex(3);
  // The event loop runs before the checks, so that whatever the page change posted has been
  // carried out.
  QApplication::processEvents();
  EXPECT_TRUE(Control<QWidget>("S_Prumerne_vydelky")->isAncestorOf(panel));
  for (const char* name : {"cb_Utvar", "cb_SkupZam", "ne_OsCis", "cb_KatZprac", "cb_PracStav"})
    EXPECT_LT(Control<QWidget>(name)->property("Tag").toInt(), 0) << name;
  EXPECT_FALSE(Control<QPushButton>("b_KatZprac")->isVisible());
  // Page 7 has a header of its own: the panel stays where it was.
  f.PageControl1->setCurrentIndex(7);
  QApplication::processEvents();
  // Still on the page visited before, the one with index 3, and not on page 7.
  EXPECT_TRUE(Control<QWidget>("S_Prumerne_vydelky")->isAncestorOf(panel));
  f.PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(first->isAncestorOf(panel));
  // Coming back must insert the panel at the top again and not append it.
  EXPECT_EQ(first->layout()->indexOf(panel), 0);
  for (const char* name : {"cb_Utvar", "cb_SkupZam", "ne_OsCis", "cb_KatZprac", "cb_PracStav"})
    EXPECT_GE(Control<QWidget>(name)->property("Tag").toInt(), 0) << name;
  EXPECT_TRUE(Control<QPushButton>("b_KatZprac")->isVisible());
}

// Three controls steer others on the form: the foreigner mark changes a label and shows extra
// fields, the start of maternity leave puts years into two labels, and the employee's category
// sets, locks or releases the holiday category.
TEST_F(EditorPickers, LabelsAndFieldsFollowTheForeignerMarkCategoryAndMaternityLeave) {
  OpenEmployee(10);
  Entries("cb_Cizinec", {"0 - ne", "1 - ano"}, 0);
  EXPECT_EQ(Control<QLabel>("L_Rodne_cislo")->text(), QString::fromUtf8("2f - Rodné číslo :"));
  // isHidden asks whether the control itself was hidden. isVisible would also be false for any
  // control on a page that is not shown, and so would prove nothing here.
  EXPECT_TRUE(Control<QWidget>("se_CisProZP1")->isHidden());
  EXPECT_TRUE(Control<QWidget>("L_DocasnaOchranaCizinec")->isHidden());
  Control<ui::TDFDCmbBxEdit>("cb_Cizinec")->SelectByNumber(1);
  EXPECT_EQ(Control<QLabel>("L_Rodne_cislo")->text(), QString::fromUtf8("2f - RČ pro ČSSZ"));
  EXPECT_FALSE(Control<QWidget>("se_CisProZP1")->isHidden());
  EXPECT_FALSE(Control<QWidget>("L_CisProZP_Lom")->isHidden());

  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* start = Control<QLineEdit>("de_MD_Od");
  // Without a start date the label carries no year.
  EXPECT_EQ(Control<QLabel>("L_ZustDovPoMDhod")->text(), QString::fromUtf8("54r - Zůstatek\ndovolené po MD"));
  start->setText("01.02.2025");
  // Called directly because setText does not leave the field, so nothing else brings the labels up
  // to date here.
  f.ShowHolidayAfterMaternityLabels();
  EXPECT_EQ(Control<QLabel>("L_ZustDovPoMDhod")->text(), QString::fromUtf8("54r - Zůstatek dov.\npo MD 2025"));
  // The second label takes the year after the start of the leave: 2025 gives 2026.
  EXPECT_EQ(Control<QLabel>("L_NarokDovPoMDPristiRokHod")->text(), QString::fromUtf8("54s - Nárok dovolené\npo MD 2026"));

  f.PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  // These entries have no 0, so position and number differ: index 1 is category 3 and index 2 is
  // category 9.
  Entries("cb_KatZprac", {"1 - první", "3 - třetí", "9 - devátá"}, 1);
  Entries("cb_KatProDov", {"0 - nic", "1 - první", "9 - devátá"}, 1);
  auto* category = Control<ui::TDFDCmbBxEdit>("cb_KatZprac");
  category->setCurrentIndex(1);
  // Qt emits activated only when a user picks an entry; after setCurrentIndex it has to be sent by
  // hand to run the handling of a user's choice.
  emit category->activated(1);
  // Category 3 puts the holiday category to 9, away from the 1 selected above, and locks it.
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_KatProDov")->SelectedNumber(), 9);
  EXPECT_TRUE(Control<ui::TDFDCmbBxEdit>("cb_KatProDov")->IsReadOnly());
  category->setCurrentIndex(2);
  emit category->activated(2);
  EXPECT_TRUE(Control<QWidget>("ne_SkutUvazek")->isHidden());
  EXPECT_TRUE(Control<QWidget>("L_SkutUvazek")->isHidden());
  // Category 9 releases the field that category 3 had locked.
  EXPECT_FALSE(Control<ui::TDFDCmbBxEdit>("cb_KatProDov")->IsReadOnly());
}

// Covers the typing filter of the first part, the jump to the second part once it is full, and the
// month shift that marks a woman in a Czech birth number.
TEST_F(EditorPickers, BirthNumberFirstPartTakesSixDigitsAndSexSetsThePrefix) {
  OpenEmployee(10);
  f.PageControl1->setCurrentIndex(6);
  QApplication::processEvents();
  auto* first = Control<QLineEdit>("se_RodneCIS1");
  // The jump to the second part can only be observed if the focus starts in the first.
  first->setFocus();
  QApplication::processEvents();
  first->clear();
  // The keys go to the first part whatever has the focus. The letter is dropped, 9 0 0 3 0 1 fill
  // the six places, and the last two nines no longer fit.
  QTest::keyClicks(first, "9a0030199");
  EXPECT_EQ(first->text(), "900301");
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("se_RodneCis2"));
  // A woman born on 1 March 1990 who is no foreigner.
  TypeAndLeave(Control<QLineEdit>("de_Narozen"), "01.03.1990", Control<QWidget>("se_RodneCis2"));
  Entries("cb_Pohlavi", {"0 - muž", "1 - žena"}, 0);
  auto* sex = Control<ui::TDFDCmbBxEdit>("cb_Pohlavi");
  sex->setCurrentIndex(1);
  emit sex->activated(1);
  // For a woman 50 is added to the month: 03 becomes 53, so 900301 turns into 905301.
  EXPECT_EQ(first->text(), "905301");
  EXPECT_FALSE(core::IsEmptyDate(Control<ui::TDFDDateEdit>("de_VypocNarokDuch")->AsDate()));
  // A foreigner's birth number is left alone.
  Entries("cb_Cizinec", {"0 - ne", "1 - ano"}, 1);
  // The sex goes back to the first entry, yet the month keeps its added 50 because the person is
  // now marked as a foreigner.
  sex->setCurrentIndex(0);
  emit sex->activated(0);
  EXPECT_EQ(first->text(), "905301");
}

// The record is opened with editing refused by the company. Every button must still open its list,
// but with a negative mode, and no field or page mark may move.
TEST_F(EditorPickers, InReadOnlyModeEveryPickerOnlyShowsItsList) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 10, .ppos = 1}});
  // Opened anew because the file was just rewritten; the list is kept in the fixture, since the
  // session works on an employee out of it.
  list = company.OpenList();
  f.OpenRecord(*list, *list->FindById(101), {.company_allows_editing = false}, env);
  f.show();
  ASSERT_TRUE(f.Session().ReadOnlyMode);
  struct Case {
    const char* button;
    const char* field;
    int form;
  } cases[] = {{"b_KatZprac", "cb_KatZprac", 27}, {"b_PP_Druh_1", "cb_PP_Druh_1", 4},
               {"b_SR_Druh_0", "cb_SR_Druh_0", 38}, {"b_Utvar", "cb_Utvar", 15},
               {"b_SR_PenUstav_0", "cb_SR_PenUstav_0", 0}, {"b_SkupZam", "cb_SkupZam", 122}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Entries(c.field, {"0 - žádná", "1 - první", "2 - druhá"}, 1);
    opened = {};
    Screen(c.form, "2");
    Click(c.button);
    EXPECT_EQ(opened.calls, 1);
    EXPECT_LT(opened.mode, 0);
    EXPECT_EQ(Control<ui::TDFDCmbBxEdit>(c.field)->SelectedNumber(), 1);
  }
  // A value-initialised array is all false: not a single page was marked by the six rounds, and
  // neither by the selections Entries made.
  EXPECT_EQ(f.PageChecks().PageChanged, (std::array<bool, kEditorPageCount>{}));
}

// One recipient can be used by several deduction rows. When its code disappears from the table,
// the clicked row takes the new choice and any other row still holding the code is put to 0, with
// a message.
TEST_F(EditorPickers, ARecipientCancelledInItsTableIsPutToZeroInEveryOtherRow) {
  tableview::TExtTableIndexFilter table;
  // The positions follow this order, so code 5 stands at position 1.
  GiveRecipients(table, {0, 5, 6, 8});
  f.EditorTable = &table;
  OpenEmployee(10);
  const std::vector<std::string> codes{"0", "5", "6", "8"};
  // Rows 3 and 7 share the code that will go, while row 9 holds another and must come through
  // unchanged.
  Entries("cb_SR_PenUstav_3", codes, 5);
  Entries("cb_SR_PenUstav_7", codes, 5);
  Entries("cb_SR_PenUstav_9", codes, 8);
  // The order number of row 7 reappears in the message, which names the row by its order 4 and not
  // by its index 7.
  Entries("cb_SR_Poradi_7", {"0", "1", "2", "4"}, 4);
  f.PageChecks().PageChanged = {};
  f.PageChecks().RecordChanged = false;
  // Code 5 deleted in the table, 6 chosen for row 3.
  Screen(0, "6", [&] {
    // By position: this removes code 5.
    table.EOLBankPrij->Delete(1);
    table.EOLBankPrij->Changed = true;
  });
  Click("b_SR_PenUstav_3");
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_3")->SelectedNumber(), 6);
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_7")->SelectedNumber(), 0);
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_9")->SelectedNumber(), 8);
  // Filled again from the table, now with the codes 0, 6 and 8, and with row 9's selection kept.
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_9")->count(), 3);
  std::vector<std::string> cancelled;
  for (const std::string& m : company.Messages())
    if (m.find("zrušili") != std::string::npos) cancelled.push_back(m);
  // Exactly one such message: row 7 is reported, while row 3, which also held 5, is silent because
  // it received 6.
  ASSERT_EQ(cancelled.size(), 1U);
  EXPECT_EQ(cancelled[0], "Chyba: V tabulce příjemců jste zrušili řádek s hodnotou kódu příjemce: 5\r"
                          "(v pořadí: 4 ) a tento kód příjemce již nemůže být použit pro srážky.\r"
                          "Hodnotu tedy vynulujeme !");
  EXPECT_TRUE(f.PageChecks().PageChanged[5]);
  EXPECT_TRUE(f.PageChecks().RecordChanged);
  f.EditorTable = nullptr;
}

// A save is refused while the page on screen has an error, and the page stays marked; once the
// error is mended the same menu action goes through.
TEST_F(EditorPickers, ASaveInNormalModeChecksThePageShownFirst) {
  OpenEmployee(0);
  Select("cb_KatZprac", 1);
  Select("cb_Utvar", 1);
  Select("cb_KatZuct", 1);
  // An order and a rate without a kind: the row has been started but is incomplete, which is what
  // the check must find.
  Select("cb_SR_Poradi_0", 2);
  Select("cb_SR_Druh_0", 0);
  Control<QLineEdit>("ne_SR_Sazba_0")->setText("10");
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  // Marked by hand, so that the save treats the page as edited whatever the settings above have
  // triggered.
  f.PageChecks().MarkPageChanged(5);
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(f.Session().SavedWhileOpen);
  ASSERT_FALSE(company.Messages().empty());
  EXPECT_NE(company.Messages().back().find("Nevyplněn druh srážky"), std::string::npos) << company.Messages().back();
  // The refusal must not clear the mark, or the page would count as unchanged although its values
  // are not on disk.
  EXPECT_TRUE(f.PageChecks().PageChanged[5]);
  const QString saved = QString::fromUtf8("  Údaje zaměstnance uloženy v ");
  EXPECT_FALSE(f.SB_AktKmene->currentMessage().startsWith(saved)) << "a refused save says nothing was saved";
  Select("cb_SR_Druh_0", 1);
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(f.Session().SavedWhileOpen) << company.Messages().back();
  // The status bar says the record went to disk, with the time.
  EXPECT_TRUE(f.SB_AktKmene->currentMessage().startsWith(saved)) << f.SB_AktKmene->currentMessage().toStdString();
  // The eight further characters are the time, written like 12:34:56.
  EXPECT_EQ(f.SB_AktKmene->currentMessage().size(), saved.size() + 8);
}

// The control holds the same stored whole number throughout and only its presentation follows the
// rate type: with type 11 the number is shown in hundredths, with type 3 as it is.
TEST_F(EditorPickers, AChangeOfRateTypeReformatsTheSupplementRate) {
  OpenEmployee(10);
  f.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  Entries("cb_PP_TypSaz_1", {"0 - nic", "3 - Kč", "11 - procento", "14 - procento"}, 3);
  auto* rate = Control<ui::TDFDNumEdit>("ne_PP_Sazba_1");
  auto* mark = Control<QLabel>("L_PP_Sazba_PripProc_1");
  rate->SetValue(1250);
  EXPECT_TRUE(mark->isHidden());
  // Taken from the program's own setting, so the expected texts hold with a comma as well as with
  // a point.
  const QString sep(QChar(core::DecimalSeparator()));
  Control<ui::TDFDCmbBxEdit>("cb_PP_TypSaz_1")->SelectByNumber(11);
  // 1250 hundredths are 12 and 50 hundredths; the stored number has not changed.
  EXPECT_EQ(rate->text(), "12" + sep + "50");
  EXPECT_EQ(rate->maxLength(), 9);
  EXPECT_FALSE(mark->isHidden());
  // Saved in hundredths, as the whole-number types keep it.
  auto saved = pel::master::Type_Kmen_obj::CreateFromRecord(f.Session().EditedRecord()->Image());
  // Writes the control into a copy of the edited record, so the session's own record is untouched
  // by the check.
  ASSERT_TRUE(rate->GET_Value(*saved));
  std::string text;
  double value = 0;
  ASSERT_TRUE(saved->GetItemByKey("13a", text, value));
  EXPECT_EQ(value, 1250);
  Control<ui::TDFDCmbBxEdit>("cb_PP_TypSaz_1")->SelectByNumber(3);
  // Switching back loses nothing: 1250 was shown as 12.50 and is 1250 again.
  EXPECT_EQ(rate->text(), "1250");
  EXPECT_EQ(rate->maxLength(), 8);
  EXPECT_TRUE(mark->isHidden());
}

// Each supplement rate takes the format of its rate type, and a rate shown
// with decimals is saved in the hundredths the record keeps, in the first
// row and in the later ones alike, once the record knows the type too.
TEST_F(EditorPickers, SupplementRatesTakeTheFormatOfTheirRateTypesAndSaveInHundredths) {
  namespace kmen = pel::master::kmen;
  namespace pp = pel::master::pp_row;
  // Addresses a field of one supplement row, for reading and for writing alike.
  const auto rate_of = [](int row, const auto& field) { return pel::master::Member(kmen::PP, row, field); };
  // The types and rates are put in before the file is written, so the editor meets them as stored
  // data and not as an edit.
  company.WriteMasterFile({Employee(10)}, [&](pel::master::TExtObjectListKmen& l) {
    auto m = l.FindById(101)->m();
    m.set_u8(rate_of(1, pp::TYPSAZ), 11);
    m.set_i32(rate_of(1, pp::SAZBA), 1250);
    m.set_u8(rate_of(2, pp::TYPSAZ), 3);
    m.set_i32(rate_of(2, pp::SAZBA), 500);
  });
  OpenWritten(101);
  f.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  const std::vector<std::string> types = {"0 - nic", "3 - Kč", "11 - procento", "14 - procento"};
  // The same types as in the record; only the entries are replaced.
  Entries("cb_PP_TypSaz_1", types, 11);
  Entries("cb_PP_TypSaz_2", types, 3);
  const QString sep(QChar(core::DecimalSeparator()));
  struct Shown {
    const char* rate;
    QString text;
    int decimals, width;
  };
  // The same storage read in two ways: 1250 under type 11 appears with two decimals, 500 under
  // type 3 as a whole number.
  for (const Shown& c : {Shown{"ne_PP_Sazba_1", "12" + sep + "50", 2, 9}, Shown{"ne_PP_Sazba_2", "500", 0, 8}}) {
    SCOPED_TRACE(c.rate);
    auto* rate = Control<ui::TDFDNumEdit>(c.rate);
    EXPECT_EQ(rate->text(), c.text);
    EXPECT_EQ(rate->DecimalPlaces(), c.decimals);
    EXPECT_EQ(rate->maxLength(), c.width);
    EXPECT_GT(rate->MaxValue(), 1e9) << "a supplement rate has no upper limit";
  }
  // From a whole-number type to one with decimals: the stored 500 is now read as 5.00.
  Control<ui::TDFDCmbBxEdit>("cb_PP_TypSaz_2")->SelectByNumber(14);
  auto* second = Control<ui::TDFDNumEdit>("ne_PP_Sazba_2");
  EXPECT_EQ(second->text(), "5" + sep + "00");
  second->setText("7" + sep + "25");
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << (company.Messages().empty() ? "" : company.Messages().back());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().u8(rate_of(2, pp::TYPSAZ)), 14);
  // Row 1 was not touched. A save that took the shown 12.50 for whole units would leave 12 here,
  // not 1250.
  EXPECT_EQ(saved.m().i32(rate_of(1, pp::SAZBA)), 1250);
  // 7.25 times 100.
  EXPECT_EQ(saved.m().i32(rate_of(2, pp::SAZBA)), 725);
}

// Unlike the supplement rates, this rate is not converted when its type changes: it is put to 0,
// because an old number would mean something else in the new unit.
TEST_F(EditorPickers, TheMonthlyPremiumRateTakesTheDecimalsOfItsRateType) {
  OpenEmployee(10);
  f.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  Entries("cb_PremCasTypSazby1", {"0 - Kč/hod", "1 - procento", "2 - Kč"}, 2);
  auto* type = Control<ui::TDFDCmbBxEdit>("cb_PremCasTypSazby1");
  auto* rate = Control<ui::TDFDNumEdit>("ne_PremCasSazba1");
  // The whole number the record keeps, which the computation reads by the
  // rate type.
  const auto stored = [&] {
    // A fresh copy for each call, so one case cannot leave its rate behind for the next.
    auto saved = pel::master::Type_Kmen_obj::CreateFromRecord(f.Session().EditedRecord()->Image());
    EXPECT_TRUE(rate->GET_Value(*saved));
    return saved->m().i32(pel::master::kmen::PREMCASSAZBA);
  };
  struct Case {
    int type, decimals;
    const char* typed;
    std::int32_t stored;  // the typed rate as the record keeps it
  };
  // The factor follows the decimals: 12.5 with one decimal is kept as 125, 12.25 with two as 1225,
  // 300 with none as 300. The combo starts at 2 and no case repeats the type before it, so each
  // selection is a real change.
  for (const Case c : {Case{1, 1, "12,5", 125}, Case{0, 2, "12,25", 1225}, Case{2, 0, "300", 300}}) {
    SCOPED_TRACE(c.type);
    // Any rate other than 0 will do; without it the reset to 0 could not be seen.
    rate->SetValue(7);
    type->SelectByNumber(c.type);
    // Another type is another unit: the rate starts again.
    EXPECT_EQ(rate->DecimalPlaces(), c.decimals);
    EXPECT_EQ(rate->Value(), 0);
    // The cases are written with a comma, which is exchanged for the separator in use.
    rate->setText(QString::fromUtf8(c.typed).replace(',', QChar(core::DecimalSeparator())));
    EXPECT_EQ(stored(), c.stored);
  }
}

// Fields the file keeps under placeholder keys are edited and saved like any
// other: typed into their controls, they reach the master record's fields.
TEST_F(EditorPickers, FieldsOfPlaceholderKeysAreEditedAndSaved) {
  OpenEmployee(10);
  struct Case {
    const char* control;
    const char* typed;
  };
  for (const Case c : {Case{"ne_PuvOsCis", "4711"}, Case{"ne_SluzAuto", "1200"}, Case{"ne_DopocetZP", "35"},
                       Case{"ne_StravenkovyPausal", "90"}, Case{"se_DicNerezident", "DE811907980"},
                       Case{"ne_PrescasSazba", "250"}, Case{"ne_NezaplacHod", "16"}}) {
    SCOPED_TRACE(c.control);
    auto* edit = Control<QLineEdit>(c.control);
    // Qt does not deliver key input to a disabled control, so this stops the test here and not at
    // a puzzling comparison after the save.
    ASSERT_TRUE(edit->isEnabled());
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
  }
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << (company.Messages().empty() ? "" : company.Messages().back());
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().i32(pel::master::kmen::PUVOSCIS), 4711);
  EXPECT_EQ(saved.m().u16(pel::master::kmen::SLUZAUTO), 1200);
  EXPECT_EQ(saved.m().i16(pel::master::kmen::DOPOCETZP), 35);
  EXPECT_EQ(saved.m().u16(pel::master::kmen::STRAVENKOVYPAUSAL), 90);
  // Trimmed, so that blanks around the stored text do not count.
  EXPECT_EQ(pel::core::TrimSpaces(saved.m().text(pel::master::kmen::DICNEREZIDENT)), "DE811907980");
  EXPECT_EQ(saved.m().i16(pel::master::kmen::PRESCASSAZBA), 250);
  EXPECT_EQ(saved.m().i32(pel::master::kmen::NEZAPLACHOD), 16);
}

// The record keeps a unit per month besides the current one. Changing the current unit carries it
// into the processed month, 5, while a save without a change and the months before stay as they
// are.
TEST_F(EditorPickers, AUnitChangedInTheEditorIsAlsoTheUnitOfTheProcessedMonth) {
  OpenEmployee(10);
  const std::int32_t before = company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 5);
  // Held against the last save, to show that the earlier month was never written.
  const std::int32_t april = company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 4);
  Entries("cb_Utvar", {"0...nenastaveno", "1...Výroba", "2...Sklad"}, 1);
  // The unit as loaded: the month's unit is left as it is.
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 5), before);
  auto* unit = Control<ui::TDFDCmbBxEdit>("cb_Utvar");
  unit->setCurrentIndex(2);
  // Sent by hand, as the handling of a user's choice hangs on this signal and not on the index.
  emit unit->activated(2);
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 5), 2);
  // Picked back: the month follows again, also after the first save.
  Screen(15, "1");
  // This time through the pick button and not the combo, so both ways of choosing are seen to
  // reach the month's unit.
  Click("b_Utvar");
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 5), 1);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::kmen::UTVARMES, 4), april);
}

// Two cases that both leave the document number alone: without the personnel file the user is
// told, while a personnel record with no number in it passes silently.
TEST_F(EditorPickers, IdentityDocumentFromThePersonnelRecord) {
  OpenEmployee(10);
  auto* number = Control<QLineEdit>("DFDStrEdit_DokladCislo");
  // A number of the test's own, so that an overwrite with a blank would show.
  number->setText("AB123");
  // Without the personnel file: told, nothing changed.
  Click("Bt_DoplnDokladPers");
  ASSERT_FALSE(company.Messages().empty());
  EXPECT_EQ(company.Messages().back(), "Chyba: Nelze pracovat se souborem personálních údajů");
  EXPECT_EQ(number->text(), "AB123");
  EXPECT_FALSE(f.PageChecks().PageChanged[8]);
  // His record (position 1) holds no document number: nothing changes.
  const std::string pers = base::StartParams().GetPersonnelMasterFilePath();
  (void)params::CompanyParams();
  std::filesystem::create_directories(std::filesystem::path(pers).parent_path());
  std::ofstream(std::filesystem::path(pers).replace_extension(".LCK")) << std::string(64, ' ');
  ASSERT_TRUE(pel::master::TPersStream::Create(pers, 1)->WriteFileLabel('W', false));
  {
    // Lives in its own block, so that the stream is gone before the editor reads the file.
    auto stream = pel::master::TPersStream::CreateShared(pers);
    std::int32_t position = -1;
    // Appending gives back the position of the new record, which starts at -1 here so that the
    // check below proves it was set.
    ASSERT_TRUE(stream->AppendRecord(101, position, true));
    ASSERT_EQ(position, 1);
  }
  const std::size_t told = company.Messages().size();
  Click("Bt_DoplnDokladPers");
  // No new message: an empty number is no error, unlike the missing file before.
  EXPECT_EQ(company.Messages().size(), told);
  EXPECT_EQ(number->text(), "AB123");
  EXPECT_FALSE(f.PageChecks().PageChanged[8]);
}

// "Kopie z Přechodného bydliště": the personnel record's temporary address
// fills the address of stay (its postcode as stored); filled fields are
// overwritten only when confirmed; without the personnel file the user is
// told and nothing changes.
TEST_F(EditorPickers, TheTemporaryAddressOfThePersonnelRecordFillsTheAddressOfStay) {
  OpenEmployee(10);
  Click("b_KopieZprechodneho");
  ASSERT_FALSE(company.Messages().empty());
  EXPECT_EQ(company.Messages().back(), "Chyba: Nelze pracovat se souborem personálních údajů");
  EXPECT_TRUE(Control<QLineEdit>("se_PobytCrObec")->text().isEmpty());

  const std::string pers = base::StartParams().GetPersonnelMasterFilePath();
  (void)params::CompanyParams();
  std::filesystem::create_directories(std::filesystem::path(pers).parent_path());
  std::ofstream(std::filesystem::path(pers).replace_extension(".LCK")) << std::string(64, ' ');
  ASSERT_TRUE(pel::master::TPersStream::Create(pers, 1)->WriteFileLabel('W', false));
  {
    auto stream = pel::master::TPersStream::CreateShared(pers);
    std::int32_t position = -1;
    ASSERT_TRUE(stream->AppendRecord(101, position, true));
    ASSERT_EQ(position, 1);
    pel::master::TPersMemRecord record;
    // The appended record is read back first, so that the changes are made on what the file holds
    // and not on an empty structure.
    ASSERT_EQ(stream->ReadRecord(record, 1, 101, true, "CZ", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj personal(record);
    // Where each key ends up is seen in the checks further down: PE005 in se_PobytCrUlice, PE032
    // in se_PobytCrCisloPop, PE033 in se_PobytCrCisloOri, PE004 in se_PobytCrObec and PE034 in
    // se_pobytCrPSC.
    for (const auto& [key, value] : {std::pair{"PE005", "Krátká"}, std::pair{"PE032", "5"},
                                     std::pair{"PE033", "2a"}, std::pair{"PE004", "Jihlava"},
                                     std::pair{"PE034", "586 01"}})
      ASSERT_TRUE(personal.SetItemByKey(key, value)) << key;
    ASSERT_TRUE(stream->WriteRecord(personal.Record(), true));
  }
  auto* town = Control<QLineEdit>("se_PobytCrObec");
  // One filled field is enough to make the editor ask before it copies.
  town->setText("Brno");
  const std::size_t told = company.Messages().size();
  // The answer is queued before the click, because the question is asked and answered within it.
  company.host().queue_answer(platform::Answer::No);
  Click("b_KopieZprechodneho");
  EXPECT_EQ(company.Messages().size(), told + 1);  // asked, refused
  EXPECT_EQ(town->text(), "Brno");
  company.host().queue_answer(platform::Answer::Yes);
  Click("b_KopieZprechodneho");
  EXPECT_EQ(Control<QLineEdit>("se_PobytCrUlice")->text(), QString::fromUtf8("Krátká"));
  EXPECT_EQ(Control<QLineEdit>("se_PobytCrCisloPop")->text(), "5");
  EXPECT_EQ(Control<QLineEdit>("se_PobytCrCisloOri")->text(), "2a");
  EXPECT_EQ(town->text(), "Jihlava");
  EXPECT_EQ(Control<QLineEdit>("se_pobytCrPSC")->text().trimmed(), "586 01");
  // The group says which address it is.
  auto* stay = f.findChild<QGroupBox*>("gb_PobytCR");
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->title(), QString::fromUtf8(" Adresa pobytu v ČR (je-li trvalý pobyt mimo ČR) "));
}

// The check boxes of one item each show the stored item, mark their page
// changed when clicked and store "1" or "0" with the save.
TEST_F(EditorPickers, ThePlainCheckBoxesStoreTheirItems) {
  // The control, the key its value is stored under and the index of the page it must stand on.
  const struct {
    const char* name;
    const char* item;
    int page;
  } marks[] = {{"ChB_VolnyPristupTrh", "K1427", 8},
               {"CkB_StarobniDuchodSnizenyVek", "K1430", 4},
               {"ChB_CiziPravniPredpis", "K1433", 8},
               {"ChB_JeZTP_PVO", "K1452", 7},
               {"ChB_JeVo", "K1453", 7}};
  OpenEmployee(10);
  for (const auto& m : marks) {
    SCOPED_TRACE(m.name);
    auto* box = Control<QCheckBox>(m.name);
    ASSERT_NE(box, nullptr);
    // On its page, where the clerk sees it.
    EXPECT_TRUE(f.PageControl1->widget(m.page)->isAncestorOf(box));
    // The page is brought to the front first, as the click is meant for a box that is on screen.
    f.PageControl1->setCurrentIndex(m.page);
    QApplication::processEvents();
    EXPECT_FALSE(box->isChecked());
    // On its mark: the row is wider than the box's text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(f.PageChecks().PageChanged[static_cast<std::size_t>(m.page)]);
  }
  // A single save after all five clicks, so marks on three different pages have to reach the file
  // together.
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  auto saved = pel::master::Type_Kmen_obj::CreateFromRecord(company.ReadBack(1));
  for (const auto& m : marks) {
    std::string text;
    double value = 0;
    ASSERT_TRUE(saved->GetItemByKey(m.item, text, value)) << m.name;
    EXPECT_EQ(value, 1) << m.name;
  }
  // Opened again, the first one is shown ticked; unticked it goes back to "0".
  f.close();
  OpenWritten(101);
  auto* free_access = Control<QCheckBox>("ChB_VolnyPristupTrh");
  EXPECT_TRUE(free_access->isChecked());
  QTest::mouseClick(free_access, Qt::LeftButton, {}, QPoint(free_access->height() / 2, free_access->height() / 2));
  EXPECT_FALSE(free_access->isChecked());
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved);
  saved = pel::master::Type_Kmen_obj::CreateFromRecord(company.ReadBack(1));
  std::string text;
  // Starts at a value the box cannot store, so the 0 checked below must have come from the record.
  double value = -1;
  ASSERT_TRUE(saved->GetItemByKey("K1427", text, value));
  EXPECT_EQ(value, 0);
  // The field the registration notices read the foreign legislation from.
  ASSERT_NE(saved->Companion(), nullptr);
  // K1433 is also kept in the companion record. It is still 1 after the second save, since only
  // the first box was unticked.
  EXPECT_EQ(saved->Companion()->f().u8(pel::master::kmen2::CIZIPRAVNIPREDPIS), 1);
}

// Choosing a schedule does two things: its number is remembered as chosen, and the record is
// linked to the matching object of the table's list. A number without a match is remembered all
// the same but leaves the record without a link.
TEST_F(EditorPickers, AChosenScheduleIsRememberedAndTheRecordLinkedToItOrToNone) {
  OpenEmployee(0);
  // The table's schedules as a fill leaves them: numbers 5 and 7.
  tableview::TExtTableIndexFilter table;
  // The accessor hands the fill state out as const; the test stands in for the fill and needs to
  // write to it.
  auto& fill = const_cast<payrolldata::TScheduleFillState&>(table.ScheduleFillState());
  fill.EOLRozvrhPD = std::make_unique<payrolldata::TExtObjectListRozvrhPD>();
  for (int number : {5, 7}) {
    auto schedule = std::make_unique<payrolldata::Type_RozvrhPD_obj>();
    schedule->SetNumber(number);
    fill.EOLRozvrhPD->Add(std::move(schedule));
  }
  f.EditorTable = &table;
  pel::master::Type_Kmen_obj* record = f.Session().EditedRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->WorkSchedule(), nullptr);
  Entries("cb_RozvrhPracDoby", {"0 - žádný", "5 - ranní", "7 - noční", "9 - jiný"}, 0);
  struct Case {
    int chosen;
    // Points into the list owned by the table, so the comparison is by identity and not by equal
    // content.
    payrolldata::Type_RozvrhPD_obj* linked;
  } cases[] = {{7, fill.EOLRozvrhPD->FindByNumber(7)},
               {5, fill.EOLRozvrhPD->FindByNumber(5)},
               {9, nullptr},  // not in the list
               {0, nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chosen);
    // Without this a failed lookup of 5 or 7 would give a null expectation, and a missing link
    // would pass as correct.
    ASSERT_TRUE(k.chosen == 9 || k.chosen == 0 || k.linked != nullptr);
    Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectByNumber(k.chosen);
    EXPECT_EQ(f.OrigOwnScheduleNo, k.chosen);
    EXPECT_EQ(record->WorkSchedule(), k.linked);
  }
  // Without the caller's table the record is linked to none.
  Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectByNumber(5);
  // Linked to 5 first, so that the null found at the end is a link taken away and not one that
  // never existed.
  ASSERT_NE(record->WorkSchedule(), nullptr);
  f.EditorTable = nullptr;
  Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectByNumber(7);
  EXPECT_EQ(f.OrigOwnScheduleNo, 7);
  EXPECT_EQ(record->WorkSchedule(), nullptr);
}

// The two activity fields are judged as a pair at the moment one of them is chosen. The steps run
// from a forbidden pair, over an allowed pair that still lacks the mark of a statutory
// representative, to a complete one.
TEST_F(EditorPickers, AChosenActivityIsJudgedAtOnceAndANewStatutoryKindWarnsWithoutItsMark) {
  OpenEmployee(0);
  Entries("cb_DruhCinnosti", {"0 - pracovní poměr", "4 - statutární orgán"}, 0);
  Entries("cb_SpecCinnosti", {"0 - žádná", "1 - jednatel"}, 0);
  Entries("cb_StatutarZast", {" ...Ne", "S...Ano"}, 0);
  // Acts as a user's choice would: the focus goes in, the entry is selected, activated is sent,
  // and the event loop runs, so that a focus moved by the judgement has settled before it is
  // checked.
  auto choose = [&](const char* combo, int number) {
    auto* c = Control<ui::TDFDCmbBxEdit>(combo);
    c->setFocus();
    c->SelectByNumber(number);
    emit c->activated(c->currentIndex());
    QApplication::processEvents();
  };
  auto* kind = Control<ui::TDFDCmbBxEdit>("cb_DruhCinnosti");
  auto* detail = Control<ui::TDFDCmbBxEdit>("cb_SpecCinnosti");
  const std::size_t before = company.Messages().size();
  // Kind 4 with detail 0 is a forbidden pair; the focus stays on the kind and the frame shows an
  // error.
  choose("cb_DruhCinnosti", 4);
  ASSERT_EQ(company.Messages().size(), before + 1);
  EXPECT_NE(company.Messages().back().find("Pro Druh činnosti 4 může být Specifikace činnosti pouze 1, 3, 6"),
            std::string::npos)
      << company.Messages().back();
  EXPECT_EQ(QApplication::focusWidget(), kind);
  EXPECT_TRUE(f.Ramecek->property("error").toBool());
  // The detail chosen then passes; the kind chosen again now warns that 62e lacks its "S".
  choose("cb_SpecCinnosti", 1);
  EXPECT_EQ(company.Messages().size(), before + 1) << company.Messages().back();
  EXPECT_EQ(QApplication::focusWidget(), detail);
  // The same kind again, now with detail 1: the pair is allowed, so the judgement gets as far as
  // the missing mark.
  choose("cb_DruhCinnosti", 4);
  ASSERT_EQ(company.Messages().size(), before + 2);
  EXPECT_NE(company.Messages().back().find("Chybí označení \"S\" v údaji 62e - statutární zástupce (Nápočty)"),
            std::string::npos)
      << company.Messages().back();
  Control<ui::TDFDCmbBxEdit>("cb_StatutarZast")->SelectByNumber(0);
  Control<ui::TDFDCmbBxEdit>("cb_StatutarZast")->SelectByCodeText("S");
  choose("cb_DruhCinnosti", 4);
  EXPECT_EQ(company.Messages().size(), before + 2) << company.Messages().back();
  // With the checks off nothing is judged.
  f.PageChecks().Modes.checks_off = true;
  // Detail 0 under kind 4 is the very pair that was refused at the start; this time the count of
  // messages must not grow.
  choose("cb_SpecCinnosti", 0);
  EXPECT_EQ(company.Messages().size(), before + 2) << company.Messages().back();
}

// The lock needs an entry before the processed month 05/2026: April locks, 1 May does not. Status
// 10 is exempt even with the April entry, while 20 locks like 0.
TEST_F(EditorPickers, AnEmployeeEnteredBeforeTheProcessedMonthCannotChangeHisActivity) {
  struct Case {
    std::uint8_t status;
    core::TYPDATUM entry;
    bool locked;
  } cases[] = {{0, core::PackDate(1, 4, 2026), true},
               {0, core::PackDate(1, 5, 2026), false},
               {10, core::PackDate(1, 4, 2026), false},
               {20, core::PackDate(15, 1, 2020), true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.status) + " " + std::to_string(k.entry.MES));
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = k.status, .ppos = 1,
                              .entry = k.entry}});
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    f.show();
    ASSERT_FALSE(f.Session().ReadOnlyMode);
    EXPECT_EQ(f.ActivityChangeLocked, k.locked);
    EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_DruhCinnosti")->IsReadOnly(), k.locked);
    EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_SpecCinnosti")->IsReadOnly(), k.locked);
    // Sets the entries from code, which works on a locked combo too, so every case starts from 0.
    Entries("cb_DruhCinnosti", {"0 - pracovní poměr", "2 - dohoda"}, 0);
    opened = {};
    Screen(29, "2");
    Click("b_DruhCinnosti");
    EXPECT_EQ(opened.calls, 1);
    // The button is not blocked by the lock; it opens the list for viewing, and the 2 on offer is
    // then not handed back.
    EXPECT_EQ(opened.mode < 0, k.locked);
    EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_DruhCinnosti")->SelectedNumber(), k.locked ? 0 : 2);
    // The next employee is written into the master file this one came from.
    f.Session().Close();
    // Let go only after the session is closed, because the session was opened on this list and on
    // an employee in it.
    list.reset();
  }
}

// The balance counts days from the first day of the processed month, that day included, so the end
// is the first day plus the balance less one. Leaving either field recomputes the other and tells
// the user.
TEST_F(EditorPickers, TheMaternityBalanceAndItsEndAreKeptInStepWhenEitherIsLeft) {
  OpenEmployee(0);
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* balance = Control<ui::TDFDNumEdit>("ne_ZustatMatDov");
  auto* end = Control<QLineEdit>("de_MD_Do");
  auto* elsewhere = Control<QWidget>("ne_DovNarokHod");
  // The focus starts outside both fields, so the first case enters and leaves its field like the
  // later ones.
  elsewhere->setFocus();
  QApplication::processEvents();
  // The first day of the processed month 05/2026.
  struct Case {
    QLineEdit* typed_into;
    const char* typed;
    const char* message_part;
    const char* end_after;
    int balance_after;
  } cases[] = {
      {balance, "10", "Změnili jste Zůstatek mateřské dovolené", "10.05.2026", 10},
      {end, "31.05.2026", "tuto změnu promítneme", "31.05.2026", 31},
      {end, "29.04.2026", "protože by byl záporný", "31.05.2026", 31},
      {end, "30.04.2026", "tuto změnu promítneme", "30.04.2026", 0},
      {balance, "1", "Změnili jste Zůstatek mateřské dovolené", "01.05.2026", 1},
  };
  // The cases build on each other. 10 days from 1 May end on 10 May, and an end of 31 May gives 31
  // days. An end of 29 April would give -1, so it is refused and 31 May comes back. 30 April gives
  // 0, the lowest balance allowed, and 1 day ends on 1 May.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.typed_into->objectName().toStdString()) + " " + k.typed);
    const std::size_t before = company.Messages().size();
    TypeAndLeave(k.typed_into, QString::fromUtf8(k.typed), elsewhere);
    ASSERT_GT(company.Messages().size(), before);
    // The first message since the case began is the one compared; others may follow it.
    EXPECT_NE(company.Messages()[before].find(k.message_part), std::string::npos) << company.Messages()[before];
    EXPECT_EQ(end->text().toStdString(), k.end_after);
    EXPECT_EQ(balance->AsInteger(), k.balance_after);
  }
  // Left unchanged, neither moves the other.
  const std::size_t before = company.Messages().size();
  // Typing the value already there is no change, so leaving the field says nothing.
  TypeAndLeave(balance, "1", elsewhere);
  EXPECT_EQ(company.Messages().size(), before) << company.Messages().back();
}

// Leaving the end of parental leave with a new date computes the entitlement again and overwrites
// what was typed there; with the checks off, or with an unchanged date, the typed value stays.
TEST_F(EditorPickers, AChangedEndOfParentalLeaveRecomputesTheHolidayEntitlement) {
  OpenEmployee(0);
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* entitlement = Control<ui::TDFDNumEdit>("ne_DovNarokHod");
  auto* parental_end = Control<QLineEdit>("de_KonRD");
  auto* elsewhere = Control<QWidget>("ne_DovCerpaniHod");
  // What the computation gives for the employee with the end of parental leave.
  pel::master::KmenImage expected = f.Session().EditedRecord()->Image();
  // Set in a copy of the record, so the editor still starts without this date and the typing below
  // is a real change.
  expected.m().set_date(pel::master::kmen::KONRD, core::PackDate(31, 1, 2026));
  ASSERT_TRUE(payrolldata::ComputeEmployeeHolidayEntitlement(
      1, expected.rec, true, payrolldata::HolidayCompanyOf(params::CompanyParams())));
  // The record keeps hundredths of an hour, while the control shows hours: 16000 would appear as
  // 160.
  const double computed = expected.m().i32(pel::master::kmen::DOVNAROKHOD) / 100.0;
  struct Case {
    bool checks_off;
    const char* end;
    bool recomputed;
  } cases[] = {{true, "31.01.2026", false}, {false, "31.01.2026", true}, {false, "31.01.2026", false}};
  // The same date is typed in all three rounds. With the checks off it is not taken as dealt with,
  // so the second round still finds a change and recomputes; the third finds none.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.end) + (k.checks_off ? " checks off" : ""));
    f.PageChecks().Modes.checks_off = k.checks_off;
    // 999 is a marker: it survives unless the computation replaces it. Leaving this field leads
    // straight into the date field.
    TypeAndLeave(entitlement, "999", parental_end);
    TypeAndLeave(parental_end, QString::fromUtf8(k.end), elsewhere);
    EXPECT_DOUBLE_EQ(entitlement->Value(), k.recomputed ? computed : 999);
    // A computed entitlement does not count as changed by the user, whereas the typed 999 does.
    EXPECT_EQ(entitlement->ValueChanged(), !k.recomputed);
  }
  // If the computation happened to give 999, the rounds above could not tell a recomputed value
  // from a typed one.
  EXPECT_NE(computed, 999);
}

}  // namespace
}  // namespace pel::editors::master::testing
