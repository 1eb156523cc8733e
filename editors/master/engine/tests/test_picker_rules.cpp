// The editor's pick buttons without a window: which list a button opens
// and which field it writes, the codes refused, the salary-scale button and
// what a pick over a list edited in its screen leaves in the field; the
// control states by page, category and foreigner mark, and the birth
// number's typing aid.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/master/engine/ControlStates.h"
#include "editors/master/engine/PickerRules.h"

namespace pel::editors::master {
namespace {

// A lookup gives the list's kind, the field to write and the row, with -1 as the row of a button
// that has none. A row is the number that ends the button's name, and the field keeps it:
// b_SR_Druh_49 writes cb_SR_Druh_49 in row 49. Most fields are the button's name with cb_ for b_,
// but b_JKP writes ne_JKP and Bt_ZujSmlouva a field of quite another name, so swapping the prefix
// would not be enough.
TEST(PickerRules, ButtonsFindTheirListAndField) {
  struct Case {
    const char* button;
    int kind;
    const char* field;
    int row;
  } cases[] = {
      {"b_KatZprac", 1, "cb_KatZprac", -1},
      {"b_SR_Druh_0", 15, "cb_SR_Druh_0", 0},
      {"b_SR_Druh_49", 15, "cb_SR_Druh_49", 49},
      {"b_PP_TypSaz_5", 7, "cb_PP_TypSaz_5", 5},
      {"b_PremCasKod_2", 18, "cb_PremCasKod_2", 2},
      {"b_Lau1", 17, "cb_Lau1", -1},
      {"b_JKP", 127, "ne_JKP", -1},
      {"b_SR_PenUstav_7", 13, "cb_SR_PenUstav_7", 7},
      {"b_PrijemceBankrot", 24, "cb_PrijemceBankrot", -1},
      {"Bt_ZujSmlouva", 177, "cb_FU_KodMistoVykonuZUJobceSmlouva", -1},
  };
  for (const Case& c : cases) {
    const auto t = FindPicker(c.button);
    // Must be an ASSERT: the lines below dereference the optional, which is undefined when the
    // button was not found.
    ASSERT_TRUE(t.has_value()) << c.button;
    EXPECT_EQ(t->picker->kind, c.kind) << c.button;
    EXPECT_EQ(t->field, c.field) << c.button;
    EXPECT_EQ(t->row, c.row) << c.button;
  }
  // Rows past the columns and names that only start like a button are none.
  for (const char* none : {"b_SR_Druh_50", "b_PP_Druh_0", "b_PP_Druh_6", "b_SR_Druh_", "b_SR_Druh_1x", "b_KatZprac2"})
    EXPECT_FALSE(FindPicker(none).has_value()) << none;
}

// A pick is judged by the set, the code and the variant together. Code 99 shows all three at work:
// a supplement wage kind admits it, a monthly premium refuses it under variant 64, and a time
// premium refuses it under variant 0 but admits it under 64. Zero is no general "empty" value
// either: SupplementWageKind admits it and DeductionKind refuses it.
TEST(PickerRules, AdmissibleSetsRefuseWhatTheirFieldMayNotHold) {
  struct Case {
    TPickSet set;
    int code;
    int variant;
    bool admitted;
  } cases[] = {
      {TPickSet::SupplementWageKind, 0, 0, true},   {TPickSet::SupplementWageKind, 41, 0, false},
      {TPickSet::SupplementWageKind, 13, 0, true},  {TPickSet::SupplementWageKind, 15, 0, false},
      {TPickSet::SupplementWageKind, 99, 0, true},  {TPickSet::SupplementWageKind, 97, 0, false},
      {TPickSet::MonthlyPremium, 38, 0, true},      {TPickSet::MonthlyPremium, 47, 0, false},
      {TPickSet::MonthlyPremium, 99, 64, false},    {TPickSet::TimePremium, 99, 0, false},
      {TPickSet::TimePremium, 99, 64, true},        {TPickSet::TimePremium, 88, 64, true},
      {TPickSet::TimePremium, 90, 64, false},       {TPickSet::DeductionKind, 0, 0, false},
      {TPickSet::DeductionKind, 17, 0, true},       {TPickSet::DeductionKind, 18, 0, false},
      {TPickSet::DeductionKind, 59, 0, true},       {TPickSet::DeductionKind, 60, 0, false},
      {TPickSet::DeductionKind, 90, 0, true},       {TPickSet::DeductionKind, 91, 0, false},
      {TPickSet::Any, 255, 0, true},                {TPickSet::Any, 256, 0, false},
      {TPickSet::SupplementWageKind, 256 + 13, 0, false},
  };
  // The deduction codes sit on both sides of each limit: 17 and 18, 59 and 60, 90 and 91. The last
  // row gives 256 + 13 = 269, which cut to one byte would be the admitted 13, so the range has to
  // be checked on the full number. Any has the same upper limit: 255 passes, 256 does not.
  for (const Case& c : cases)
    EXPECT_EQ(IsAdmissiblePick(c.set, c.code, c.variant), c.admitted)
        << static_cast<int>(c.set) << " " << c.code << " variant " << c.variant;
  EXPECT_EQ(RefusedPickText("41"), "Hodnotu 41 nelze vybrat v této nabídce");
}

// A kind other than 0 is the table to open; with kind 0 there is only a text to show. The kinds
// run as 122 plus the scale (1 gives 123, 4 gives 126), but scale 3 has no table, so the sum alone
// would wrongly yield 125 for it.
TEST(PickerRules, SalaryScaleButtonShowsTheTableOfTheScaleOrSaysWhyNot) {
  EXPECT_EQ(SalaryScaleAction(1).kind, 123);
  EXPECT_EQ(SalaryScaleAction(2).kind, 124);
  EXPECT_EQ(SalaryScaleAction(4).kind, 126);
  const TSalaryScaleAction outside = SalaryScaleAction(3);
  EXPECT_EQ(outside.kind, 0);
  EXPECT_EQ(outside.text, "Stupnici máte vybránu mimo tabulky");
  // Position 0 means the text starts with these words; the rest of the message is left open.
  EXPECT_EQ(SalaryScaleAction(0).text.find("Abychom mohli zobrazit"), 0U);
  EXPECT_EQ(SalaryScaleAction(5).caption, "Chyba");
  EXPECT_EQ(SalaryScaleAction(5).text, "Interní chyba");
}

// The rules apply in order. A chosen value wins, even when the old one is missing from the list.
// Without a choice, a list neither changed nor multi-user leaves the field alone. Otherwise the
// entries are rebuilt and the previous value is looked up: found, it is selected again with its
// marks; missing, the field goes to 0 and the row counts as cancelled. A previous value of 0 is
// never reported as cancelled, though it is not in the list.
TEST(PickerRules, AMaintainedListEditedInItsScreenIsCheckedAgainstTheField) {
  struct Case {
    bool changed, multi_user;
    std::optional<int> chosen;
    int previous;
    bool previous_in_list;
    bool rebuild;
    // No value means the field is not written at all, which differs from 0, which empties it.
    std::optional<int> select;
    bool restore, cancelled;
  } cases[] = {
      {false, false, 4, 2, true, false, 4, false, false},              // plain choice
      {false, false, std::nullopt, 2, false, false, std::nullopt, false, false},  // closed: nothing
      {true, false, 4, 2, false, true, 4, false, false},               // chosen wins over the check
      {true, false, std::nullopt, 0, false, true, 0, false, false},
      {true, false, std::nullopt, 2, true, true, 2, true, false},      // still there: marks as before
      {false, true, std::nullopt, 2, true, true, 2, true, false},      // multi-user rebuilds always
      {true, false, std::nullopt, 2, false, true, 0, false, true},     // cancelled row
  };
  for (const Case& c : cases) {
    const TMaintainedPickOutcome o =
        MaintainedPickOutcome(c.changed, c.multi_user, c.chosen, c.previous, c.previous_in_list);
    EXPECT_EQ(o.rebuild_entries, c.rebuild);
    EXPECT_EQ(o.select, c.select);
    EXPECT_EQ(o.restore_marks, c.restore);
    EXPECT_EQ(o.cancelled, c.cancelled);
  }
  // rfind with position 0 matches at the start only, so this compares the beginning of the
  // message.
  EXPECT_EQ(CancelledValueMessage(TMaintainedList::Units, 7)
                .rfind("V číselníku Útvarů jste zrušili řádek s hodnotou: 7\ra tato hodnota již nemůže", 0),
            0U);
  // The last argument, 3, appears as the order in brackets, next to the recipient's code 12.
  EXPECT_EQ(CancelledValueMessage(TMaintainedList::Recipients, 12, false, 3),
            "V tabulce příjemců jste zrušili řádek s hodnotou kódu příjemce: 12\r"
            "(v pořadí: 3 ) a tento kód příjemce již nemůže být použit pro srážky.\rHodnotu tedy vynulujeme !");
  // The third argument set to true adds the words in brackets about the bankruptcy.
  EXPECT_EQ(CancelledValueMessage(TMaintainedList::Creditors, 5, true),
            "V tabulce věřitelů jste zrušili řádek s hodnotou: 5\r"
            "(věřitelé - bankrot) a tato hodnota již nemůže být použita.\rHodnotu tedy vynulujeme !");
}

TEST(ControlStates, HeaderPanelIsEditableOnlyOnTheFirstPage) {
  struct Case {
    int page;
    bool read_only;
    int status;
    bool check_all;
    THeaderPanelState want;
  } cases[] = {
      {0, false, 10, false, {true, true, true, true}},
      {0, false, 30, false, {true, true, true, false}},
      {0, false, 30, true, {true, true, true, true}},
      {3, false, 10, false, {true, true, false, false}},
      {7, false, 10, false, {false, false, false, false}},
      {3, true, 10, false, {true, false, false, false}},
  };
  // The wanted states are listed by position and are all bool, so a change in the order of the
  // members of THeaderPanelState would shift them without a compile error.
  for (const Case& c : cases) {
    const THeaderPanelState s = HeaderPanelState(c.page, c.read_only, c.status, c.check_all);
    EXPECT_EQ(s.move_to_page, c.want.move_to_page) << c.page;
    EXPECT_EQ(s.change_locks, c.want.change_locks) << c.page;
    EXPECT_EQ(s.editable, c.want.editable) << c.page;
    EXPECT_EQ(s.status_button_shown, c.want.status_button_shown) << c.page << " " << c.status;
  }
}

// Without a year the labels stay general. With 2025 the remaining holiday names that year and the
// next year's claim names 2025 + 1 = 2026.
TEST(ControlStates, LabelsAndCategoryStates) {
  EXPECT_EQ(HolidayAfterMaternityLabels(std::nullopt).remaining, "54r - Zůstatek\ndovolené po MD");
  EXPECT_EQ(HolidayAfterMaternityLabels(std::nullopt).next_year, "54s - Nárok dovolené\npo MD pro příští rok");
  EXPECT_EQ(HolidayAfterMaternityLabels(2025).remaining, "54r - Zůstatek dov.\npo MD 2025");
  EXPECT_EQ(HolidayAfterMaternityLabels(2025).next_year, "54s - Nárok dovolené\npo MD 2026");
  EXPECT_EQ(BirthNumberCaption(true), "2f - RČ pro ČSSZ");
  EXPECT_EQ(BirthNumberCaption(false), "2f - Rodné číslo :");
  EXPECT_FALSE(CategoryStates(9, false).weekly_hours_shown);
  EXPECT_TRUE(CategoryStates(1, false).weekly_hours_shown);
  // Categories 3 and 4 both prescribe holiday category 9 and lock the field. Category 1 prescribes
  // none, yet its field is still locked when the second argument is true: the value and the lock
  // are separate results.
  for (int category : {3, 4}) {
    EXPECT_EQ(CategoryStates(category, false).holiday_category, 9);
    EXPECT_TRUE(CategoryStates(category, false).holiday_category_locked);
  }
  EXPECT_FALSE(CategoryStates(1, false).holiday_category.has_value());
  EXPECT_FALSE(CategoryStates(1, false).holiday_category_locked);
  EXPECT_TRUE(CategoryStates(1, true).holiday_category_locked);
  EXPECT_TRUE(FruitGrowerGroupShown(22));
  EXPECT_FALSE(FruitGrowerGroupShown(2));
}

TEST(ControlStates, TheActivityOfAnEmployeeEnteredBeforeTheProcessedMonthIsLocked) {
  struct Case {
    int status, entry_month, entry_year;
    bool marker, locked;
  };
  // Processed month 05/2026.
  const Case cases[] = {
      {0, 4, 2026, false, true},   {0, 12, 2025, false, true}, {0, 5, 2026, false, false},
      {0, 6, 2026, false, false},  {0, 0, 0, false, false},    {0, 4, 2026, true, false},
      {10, 4, 2026, false, false}, {30, 1, 2020, false, false}, {31, 1, 2020, false, false},
      {20, 1, 2020, false, true},
  };
  // The year counts before the month: 12/2025 is earlier than 05/2026 although 12 is greater than
  // 5. The processed month itself does not lock, nor does an entry date of 0/0. The marker lifts
  // the lock, and statuses 10, 30 and 31 stay open even for old entries, while 20 locks like 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.status) + " " + std::to_string(k.entry_month) + "/" + std::to_string(k.entry_year) +
                 (k.marker ? " marker" : ""));
    EXPECT_EQ(ActivityChangeLockedAt(k.status, k.entry_month, k.entry_year, 5, 2026, k.marker), k.locked);
  }
}

// A swallowed key is not passed on to the control, because the function hands back the whole new
// text itself. From "80 03" and 1 it drops the space and gives "80031", five digits, so the cursor
// stays; the sixth digit moves it to the second part. With a selection the key is let through, as
// the control replaces the selected text on its own.
TEST(ControlStates, FirstPartTakesSixDigitsAndMovesOn) {
  struct Case {
    const char* text;
    bool selection;
    char key;
    bool backspace;
    bool swallow;
    // No value means the field's text is to stay as it is.
    std::optional<std::string> text_after;
    bool to_second;
  } cases[] = {
      {"", false, '8', false, true, "8", false},
      {"80031", false, '5', false, true, "800315", true},
      {"800315", false, '9', false, true, std::nullopt, false},  // a seventh digit is ignored
      {"80 03", false, '1', false, true, "80031", false},      // other characters dropped
      {"800315", false, 'a', false, true, std::nullopt, false},
      {"800315", true, '1', false, false, std::nullopt, false},  // typed over the selection
      {"800315", false, '\0', true, false, std::nullopt, false}, // Backspace works
  };
  for (const Case& c : cases) {
    const TFirstPartKey k = FirstPartKey(c.text, c.selection, c.key, c.backspace);
    EXPECT_EQ(k.swallow, c.swallow) << c.text << " " << c.key;
    EXPECT_EQ(k.text, c.text_after) << c.text << " " << c.key;
    EXPECT_EQ(k.to_second_part, c.to_second) << c.text << " " << c.key;
  }
}

}  // namespace
}  // namespace pel::editors::master
