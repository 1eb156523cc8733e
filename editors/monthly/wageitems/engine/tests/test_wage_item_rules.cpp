// The entry rules of a wage-item row as tables of cases: what each screen
// accepts, the message it refuses with and the text the cell keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/monthly/wageitems/engine/WageItemRules.h"

namespace pel::editors::wageitems {
namespace {

using S = TWageScreen;

// The check may rewrite the cell. A dash, an empty cell and a zero become "0" and are refused, "
// 2500 " loses its blanks, and text that is not an amount stays as typed: "12a" is kept, and so is
// "-0".
TEST(WageItemRules, AmountCell) {
  const struct {
    std::string typed, kept;
    bool accepted;
  } cases[] = {
      {"-", "0", false}, {"", "0", false}, {" 0 ", "0", false}, {"-150", "-150", true},
      {" 2500 ", "2500", true}, {"12a", "12a", false}, {"-0", "-0", false},
  };
  for (const auto& c : cases) {
    // A copy, because the check changes its argument and the typed text is still needed to name
    // the case.
    std::string text = c.typed;
    const TCellVerdict v = CheckAmountCell(text);
    EXPECT_EQ(v.accepted, c.accepted) << c.typed;
    EXPECT_EQ(text, c.kept) << c.typed;
    if (!c.accepted) {
      EXPECT_FALSE(v.message.empty()) << c.typed;
    }
  }
  std::string dash = "-";
  EXPECT_EQ(CheckAmountCell(dash).message, "Pozor nulová částka !!!");
}

// Each row gives a screen, a code and an employee with the exact answer. The same pair of code and
// employee may end differently by screen: code 85 in a concurrent employment is refused on the
// documents and accepted in the day columns.
TEST(WageItemRules, CodeRulesByScreen) {
  const TWageEmployee plain{};                        // category 0, activity 0, main employment
  // The values follow the order category, activity, concurrent employment. Activity 8 admits codes
  // 78 and 95 alone, and in turn 78 is refused to everybody else.
  const TWageEmployee leased{1, 8, 0, 0};
  // Activity 3 would open code 65, but the concurrent employment closes it again; the same
  // activity in a main employment is accepted on the one-employee screen.
  const TWageEmployee partner_secondary{1, 3, 1, 0};
  const TWageEmployee collective{9, 0, 0, 0};
  // Activity 22 counts as an agreement for code 61 on three screens; the day columns want activity
  // 2 and refuse it.
  const TWageEmployee dpp22{1, 22, 0, 0};
  const TWageEmployee secondary{1, 0, 1, 0};
  // The set of codes for activity 4 differs by screen: the documents list 85, the one-employee
  // screen leaves it out, and the day columns also lack 67. Code 70 is refused with its own
  // message before this set is looked at.
  const TWageEmployee statutory{1, 4, 0, 0};
  const std::string sb10 = "U hromadných brigád nelze zadat MP 6,65,66,77,80,81,83,84,85,87,88,89,99";
  // The messages are compared whole, with their spelling, final blanks and full stops. A change to
  // a text in the rules has to be made here as well.
  const struct {
    S screen;
    int code;
    TWageEmployee e;
    std::string message;  // empty: accepted
  } cases[] = {
      {S::Documents, 70, plain, "MP 70 nelze zadat..zrušena"},
      {S::Employee, 70, statutory, "MP 70 nelze zadat..zrušena"},
      {S::Documents, 78, leased, ""},
      {S::Documents, 95, leased, ""},
      {S::Documents, 10, leased, "U pronajatých zaměstnanců lze zadat pouze MP 78, MP 95 "},
      {S::Documents, 78, plain, "MP 78 lze zadat pouze u pronajatých zaměstnanců ( drun činnosti = 8 )"},
      {S::Employee, 78, plain, "MP 78 lze zadat pouze u pronajatých zaměstnanců ( drun činnosti = 8 )."},
      {S::Documents, 65, partner_secondary,
       "MP 65 lze zadat pouzem u druhu činnost = 3 (společmíků) a nelze zadat v souběhu"},
      // R1 before R2 on the documents, R2 first on the one-employee screen.
      {S::Documents, 80, collective, "MP 80 a 81  lze zadat jen u kategorie zpracování 1 a 2."},
      {S::Employee, 80, collective, sb10},
      {S::CashDesk, 99, collective, ""},
      {S::Documents, 61, dpp22, ""},
      {S::CashDesk, 61, dpp22, ""},
      {S::Employee, 61, dpp22, ""},
      {S::Documents, 61, plain,
       "Odměna z dohody o provedení práce pouze pro A3f-DruhCinnosti=2(dohoda o provedení práce)"},
      // The meal allowance of a concurrent employment: only the cash desk refuses it.
      {S::CashDesk, 83, secondary, "MP 83 stavenkový příspěvek lze zadat pouze na hlavní pracovní poměr."},
      {S::Documents, 83, secondary, ""},
      {S::Documents, 85, secondary, "MP 85 (DIP) lze zadat pouze na hlavní pracovní poměr."},
      {S::Documents, 66, plain, "Odměny členu lze zadat jen pouze u členů.org - druhu činnosti = 4 a 9"},
      {S::Employee, 66, plain, "MP 66 lze zadat pouze u druhu činnosti = 4 a 9"},
      {S::Employee, 47, TWageEmployee{1, 1, 0, 0}, "MP 47 lze zadat pouze u druhu činnosti = 0 nebo 4 "},
      {S::Documents, 49, plain, "Odměny jednatele lze zadat pouze u činnosti 7"},
      {S::Documents, 10, statutory,
       "U druhu činnosti = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,67,71..73,80,81,83,84,85,86..89,91..97,99 "},
      {S::Employee, 85, statutory,
       "U druhu činnosti = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,67,71..73,80,81,83,84,86..89,91..97,99 "},
      {S::Documents, 95, TWageEmployee{1, 4, 1, 0},
       "U druhu činnost = 4 (statutáři) lze zadat pouze MP 95 pouze, když není v souběhu."},
      {S::Documents, 99, secondary, "U vedlejší činnosti nelze zadat MP 6,65,77,84,85,87,88,89,94,95,99"},
      {S::CashDesk, 94, secondary, "U vedlejší činnosti nelze zadat MP 6,65,77,84,85,87,88,89,94 a 95"},
      {S::Employee, 65, TWageEmployee{1, 3, 0, 0}, ""},
      // The day-column documents: their own sets, R5 for activity 2 only, no R9.
      {S::DayColumns, 61, dpp22,
       "Odměna z dohody o provedení práce pouze pro A3f-DruhCinnosti=2(dohoda o provedení práce)"},
      {S::DayColumns, 85, secondary, ""},
      {S::DayColumns, 83, collective, ""},
      {S::DayColumns, 87, collective, "U hromadných brigád nelze zadat MP 6,65,66,77,80,81,87,88,89"},
      {S::DayColumns, 67, statutory,
       "U druhu činnost = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,71..73,80,81,83,87..89,91..97 "},
      {S::DayColumns, 97, statutory, ""},
      {S::DayColumns, 84, secondary, ""},
      {S::DayColumns, 65, TWageEmployee{1, 3, 1, 0},
       "MP 65 lze zadat pouzem u druhu činnost = 3 (společmíků) a nelze zadat v souběhu"},
      {S::DayColumns, 94, secondary, "U vedlejší činnosti nelze zadat MP 6,65,77,87,88,89,94 a 95"},
  };
  for (const auto& c : cases) {
    const TCellVerdict v = CheckCodeCell(c.screen, std::to_string(c.code), &c.e);
    // In this table an accepted code has no message, so the empty text gives the expected verdict,
    // and the next check also fails a code that is accepted with a message.
    EXPECT_EQ(v.accepted, c.message.empty()) << static_cast<int>(c.screen) << " code " << c.code;
    EXPECT_EQ(v.message, c.message) << static_cast<int>(c.screen) << " code " << c.code;
  }
}

TEST(WageItemRules, CodeCellAdmissibilityAndMissingEmployee) {
  const TWageEmployee e{};
  // The two screens word the same refusal differently: M5 is written together on the documents, M
  // 100 with a blank on the one-employee screen.
  EXPECT_EQ(CheckCodeCell(S::Documents, "5", &e).message, "Mzdová položka M5 nelze zadat.");
  EXPECT_EQ(CheckCodeCell(S::Employee, "100", &e).message, "Mzdová položka M 100 nelze zadat.");
  EXPECT_FALSE(CheckCodeCell(S::Documents, "x1", &e).accepted);
  // Passes without an employee, so the blank code has to be recognised before the employee is
  // asked for. The same null with code 10 is refused below.
  EXPECT_TRUE(CheckCodeCell(S::Documents, "  ", nullptr).accepted) << "an empty code only unlocks the amount";
  // A row whose personal number names nobody: refused, not let through.
  const TCellVerdict orphan = CheckCodeCell(S::Documents, "10", nullptr);
  EXPECT_FALSE(orphan.accepted);
  EXPECT_EQ(orphan.message, "Nezadané os. číslo");
}

// What the period means depends on the code: an order of deductions for 88, a month or an earlier
// year for 6, the last month of a quarter for 40. A refused period stays in the cell as typed; an
// empty one for code 95 becomes "0".
TEST(WageItemRules, PeriodByCode) {
  const TWageEmployee main{};
  const TWageEmployee secondary{1, 0, 1, 0};
  // Deduction orders run from 0 to 49 and from 100 to 149, so for code 88 the 105 passes while 75
  // and 150 fall outside. The cash desk does not treat 99 as such a code and takes the 75.
  const struct {
    S screen;
    std::string code, period;
    const TWageEmployee* e;
    bool accepted;
    std::string kept;
  } cases[] = {
      {S::Documents, "88", "105", &main, true, "105"},
      {S::Documents, "88", "75", &main, false, "75"},
      {S::Documents, "88", "150", &main, false, "150"},
      {S::CashDesk, "99", "75", &main, true, "75"},  // not a deduction order there
      {S::Documents, "95", "-1", &main, false, "-1"},
      {S::Documents, "95", "", &main, true, "0"},
      {S::Documents, "6", "2009", &main, false, "2009"},
      {S::Documents, "6", "2010", &main, true, "2010"},
      {S::Documents, "6", "2026", &main, false, "2026"},  // processed year 2026
      {S::Documents, "6", "12", &main, true, "12"},
      {S::Documents, "40", "6", &main, true, "6"},
      {S::Documents, "40", "4", &main, false, "4"},
      {S::Documents, "51", "6", &main, true, "6"},
      {S::Documents, "86", "3", &main, false, "3"},
      {S::Documents, "67", "0", &main, true, "0"},
      {S::Documents, "67", "-2", &main, false, "-2"},
      {S::Documents, "96", "3", &main, true, "3"},
      {S::Documents, "96", "3", &secondary, false, "3"},
      {S::Documents, "96", "3", nullptr, true, "3"},
      {S::Documents, "96", "4", &main, false, "4"},
      {S::Documents, "98", "77", &main, true, "77"},
      {S::Documents, "40", "abc", &main, false, "abc"},
  };
  for (const auto& c : cases) {
    TPeriodContext ctx;
    // The upper bound for code 6: years count from 2010 to the one before the processed year, so
    // 2010 passes while 2009 and 2026 itself do not.
    ctx.year = 2026;
    // May be null. Code 96 is then judged by its value alone: 3 passes with no employee and in the
    // main employment, but not in a concurrent one.
    ctx.employee = c.e;
    std::string text = c.period;
    const TCellVerdict v = CheckPeriodCell(c.screen, text, c.code, ctx);
    EXPECT_EQ(v.accepted, c.accepted) << "code " << c.code << " period " << c.period;
    EXPECT_EQ(text, c.kept) << "code " << c.code << " period " << c.period;
    if (!c.accepted) {
      EXPECT_FALSE(v.message.empty()) << "code " << c.code;
    }
  }
  TPeriodContext ctx;
  ctx.year = 2026;
  // Code 84 shares the ranges of the deduction orders, and here the wording is checked too; the
  // table above only asks that a refusal says something.
  std::string t = "75";
  EXPECT_EQ(CheckPeriodCell(S::Documents, t, "84", ctx).message,
            "Chybné pořadí srážky - přípustné hodnoty jsou 0..49 a 100..149 (sloupec Obd.) !!!");
}

// Code 15 takes no period, so the typed 12 is replaced by "0" and the cell is locked. The verdict
// is accepted and carries a message all the same: a caller has to look at accepted and must not
// read a message as a refusal.
TEST(WageItemRules, PeriodOfTheFixedCodesIsResetAndLocked) {
  TPeriodContext ctx;
  ctx.year = 2026;
  std::string text = "12";
  const TCellVerdict v = CheckPeriodCell(S::Documents, text, "15", ctx);
  EXPECT_TRUE(v.accepted);
  EXPECT_TRUE(v.lock_period);
  EXPECT_EQ(text, "0");
  EXPECT_EQ(v.message, "Chyba Kovra v kódu (WMesMDokl..62)!!!");
}

// For code 83 the period holds the number of days, and the amount may not exceed the days times
// the daily rate. With 129.5 and 20 days that is 2590.00: 2590 passes, 2590.01 does not, and a
// decimal comma is read like a point. For one day 130 is above 129.50 and gets a message of its
// own.
TEST(WageItemRules, MealAllowance) {
  const struct {
    std::string amount;
    long long days;
    // When set, an amount over the maximum is taken: 5000 for 20 days passes. With 0 days it still
    // passes but brings a message that the days have to be filled in; without the flag no message
    // is expected in the table.
    bool above_limit;
    bool accepted;
    std::string message;
    bool program_box;
  } cases[] = {
      {"2590", 20, false, true, "", false},
      {"2590.01", 20, false, false,
       "Chybný počet dnů období nebo částka příspěvku stravného - přípustná hodnota na den je 129.50 Kč.\n\r"
       "Má tedy být max. 2590.00 Kč. ",
       false},
      {"2590,01", 20, false, false, "", false},
      {"130", 1, false, false,
       "Chybný počet dnů nebo částka příspěku stravného - přípustná hodnota na den je 129.50 Kč.", true},
      {"5000", 20, true, true, "", false},
      {"5000", 0, true, true, "Počet dnů u příspěvku stravného musí být vyplněn.", true},
      {"5000", 0, false, true, "", false},
  };
  for (const auto& c : cases) {
    TPeriodContext ctx;
    ctx.year = 2026;
    ctx.meal_rate = 129.5;
    ctx.meal_above_limit = c.above_limit;
    // The rule checks the period cell, so the amount of the same row has to reach it through the
    // context.
    ctx.amount_text = c.amount;
    std::string period = std::to_string(c.days);
    const TCellVerdict v = CheckPeriodCell(S::Documents, period, "83", ctx);
    EXPECT_EQ(v.accepted, c.accepted) << c.amount << " / " << c.days;
    // An empty message here means that the text is not checked, unlike in the table of codes,
    // where it stands for an accepted cell. The row with 2590,01 is refused and only its verdict
    // counts.
    if (!c.message.empty()) {
      EXPECT_EQ(v.message, c.message) << c.amount << " / " << c.days;
      EXPECT_EQ(v.program_box, c.program_box) << c.amount << " / " << c.days;
    }
  }
}

// A year the statutory table lacks has no meal maximum: an allowance held
// against it is refused with the message that names the missing year, one
// the limit does not reach is taken as before.
TEST(WageItemRules, MealAllowanceOfAYearWithoutItsMaximum) {
  // The missing maximum matters only where it would be applied, that is with an amount, with days
  // and without the flag. Even 1 for one day is refused then, while 0 for 20 days and 5000 for 0
  // days pass.
  const struct {
    std::string amount;
    long long days;
    bool above_limit;
    bool accepted;
  } cases[] = {
      {"1", 1, false, false},
      {"2590", 20, false, false},
      {"5000", 20, true, true},
      {"5000", 0, false, true},
      {"0", 20, false, true},
  };
  for (const auto& c : cases) {
    TPeriodContext ctx;
    // A year without an entry in the table. The context gets no meal_rate either, unlike in the
    // case before, which set 129.5.
    ctx.year = 1900;
    ctx.meal_above_limit = c.above_limit;
    ctx.amount_text = c.amount;
    std::string period = std::to_string(c.days);
    const TCellVerdict v = CheckPeriodCell(S::Documents, period, "83", ctx);
    EXPECT_EQ(v.accepted, c.accepted) << c.amount << " / " << c.days;
    if (!c.accepted) {
      EXPECT_EQ(v.message, "funkce MaxStravPausal (chybí aktuální rok), kontaktujte naši firmu prosím");
      EXPECT_TRUE(v.program_box);
    }
  }
}

TEST(WageItemRules, PeriodListsFollowTheCode) {
  using L = TPeriodList;
  const struct {
    S screen;
    int code;
    // Matters for some codes only: 40 offers the quarters with it and is locked without it, while
    // 94 offers them without it too.
    bool has_period;
    L list;
  } cases[] = {
      {S::Documents, 40, true, L::Quarter},     {S::Documents, 40, false, L::Locked},
      {S::Documents, 94, false, L::Quarter},    {S::Documents, 89, true, L::DeductionOrder},
      {S::CashDesk, 89, true, L::DeductionOrderExtended}, {S::CashDesk, 99, true, L::Locked},
      {S::Employee, 99, true, L::DeductionOrder}, {S::Documents, 6, true, L::BonusMonth},
      {S::Documents, 20, true, L::Locked},      {S::Documents, 96, true, L::BaseIncrease},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PeriodListForCode(c.screen, c.code, c.has_period), c.list) << c.code;

  // The arguments are the processed month and year. Only months before the processed one are
  // offered, none in January and 1 and 2 in March, followed by the years from 2010 to the one
  // before. These are the bounds that the check of code 6 applies.
  EXPECT_EQ(PeriodListItems(L::BonusMonth, 1, 2012), (std::vector<std::string>{"2010 [Rok]", "2011 [Rok]"}))
      << "no month item in January";
  EXPECT_EQ(PeriodListItems(L::BonusMonth, 3, 2011),
            (std::vector<std::string>{"1 [Leden]", "2 [Únor]", "2010 [Rok]"}));
  const auto meal = PeriodListItems(L::MealDays, 5, 2026);
  // One entry for each number from 0 to 31, so the index equals the number of days. The assertion
  // protects the two accesses that follow, which check the Czech plural: 2 dny, but 5 dnů.
  ASSERT_EQ(meal.size(), 32U);
  EXPECT_EQ(meal[2], "2 [dny]");
  EXPECT_EQ(meal[5], "5 [dnů]");
  EXPECT_EQ(PeriodListItems(L::DeductionOrderExtended, 5, 2026).size(), 100U);
}

// The items already stored and the rows of the screen count together, and the employee is full
// once they reach 22. Blanks around a number do not make it another one.
TEST(WageItemRules, AtMostTwentyTwoItemsOfAnEmployee) {
  const std::vector<std::string> column{"12", " 12", "13", "12 "};
  // Three cells of the column name 12; with 18 stored that is 21.
  EXPECT_TRUE(CheckEmployeeItemCount("12", column, 18, false).accepted);
  // Three cells and 19 stored items make 22, one more than in the accepted case above.
  const TCellVerdict full = CheckEmployeeItemCount("12", column, 19, false);
  EXPECT_FALSE(full.accepted);
  EXPECT_EQ(full.message, "U zaměstnance ( Osobní čís.:12 ) již zádán maximální počet položek( 22 )!!!");
  // With the last flag set the employee is found by name and upper or lower case does not matter:
  // one cell and 21 stored items make 22. The message then shows the name as given and not a
  // personal number.
  EXPECT_EQ(CheckEmployeeItemCount("Nováková Jana", {"nováková jana"}, 21, true).message,
            "U zaměstnance ( Nováková Jana ) již zádán maximální počet položek( 22 )!!!");
  // A personal number of 0 is not counted at all, so even 40 stored items do not refuse it.
  EXPECT_TRUE(CheckEmployeeItemCount("0", column, 40, false).accepted) << "no employee chosen yet";
  EXPECT_FALSE(CheckEmployeeItemCount("13", {}, 22, false).accepted) << "the stored items alone";
}

TEST(WageItemRules, ChecksBeforeSaving) {
  // The values are personal number, code, amount and period. Row 2 lacks the days of code 83 and
  // row 3 the period of code 6, so the first problem found depends on which codes a screen asks
  // about.
  const std::vector<TWageRow> rows{{"1", "10", "100", "0"}, {"1", "83", "500", ""}, {"2", "6", "300", ""}};
  const auto meal = CheckRowsBeforeSave(S::Documents, rows, true);
  // The result is empty when all rows pass, so it is asserted before it is read. Only the first
  // bad row is reported, counted from 1: row 2 here, although row 3 has no period either.
  ASSERT_TRUE(meal);
  EXPECT_EQ(meal->row, 2);
  EXPECT_EQ(meal->message,
            "Doplňte si prosím období (počet dnů) na řádku 2\r\n( pro mzdovou položku 83 musí být odbobí vyplněno)");
  const auto bonus = CheckRowsBeforeSave(S::CashDesk, rows, true);
  ASSERT_TRUE(bonus) << "the cash desk does not ask for the meal days";
  EXPECT_EQ(bonus->row, 3);
  EXPECT_EQ(bonus->column, "Obdob");
  EXPECT_FALSE(CheckRowsBeforeSave(S::Documents, {{"1", "6", "300", "3"}}, false));
}

// For code 67 a period of 0 and a blank one are not the same: 0 is the exception the message names
// and gets through, the blank in row 2 refuses the save. One warning is gathered on the way.
TEST(WageItemRules, SeveranceAtTheSave) {
  std::vector<std::string> warnings;
  const auto refused = CheckSeveranceRows(S::Documents, {{"1", "67", "9000", "0"}, {"1", "67", "9000", " "}}, warnings);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->row, 2);
  EXPECT_EQ(refused->message,
            "Chybné období (řádek 2)\n\r - počet měsíců odstupného musí být vyplněn (0 - vyjímka pro odstupné při "
            "exekuci )  !!!");
  EXPECT_EQ(warnings.size(), 1U);
  // The list is filled by the check and not emptied by this test in any other way, so it is
  // cleared to let the next call prove that it adds nothing.
  warnings.clear();
  EXPECT_FALSE(CheckSeveranceRows(S::CashDesk, {{"1", "67", "9000", ""}}, warnings)) << "no severance check there";
  EXPECT_TRUE(warnings.empty());
}

// The last check of the texts before they become numbers. The message names the row, and the
// column tells which cell it was: Y1a, Kod, KcM or Obdob. An empty period is no error here, while
// 3.5 is not a whole number and 99999999999 does not fit into 32 bits.
TEST(WageItemRules, RowsNamingNoEmployeeOrUnreadableNumbersAreNotSaved) {
  // Stands in for the employee list, in which only number 12 exists; 99 is readable and still
  // refused.
  const auto exists = [](std::int32_t n) { return n == 12; };
  const struct {
    S screen;
    TWageRow row;
    std::string column;  // empty: saved
  } cases[] = {
      {S::Documents, {"12", "10", "100", ""}, ""},
      {S::Documents, {"", "10", "100", "0"}, "Y1a"},
      {S::Documents, {"0", "10", "100", "0"}, "Y1a"},
      {S::Documents, {"99", "10", "100", "0"}, "Y1a"},
      {S::CashDesk, {"12a", "10", "100", "0"}, "Y1a"},
      {S::Documents, {"12", "1x", "100", "0"}, "Kod"},
      {S::Documents, {"12", "10", "99999999999", "0"}, "KcM"},
      {S::Documents, {"12", "10", "100", "3.5"}, "Obdob"},
      {S::Employee, {"", "10", "100", "0"}, ""},
  };
  for (const auto& c : cases) {
    // The one-employee screen accepts a row without a personal number, which the documents refuse.
    // Each case passes a single row, so the reported row must be 1.
    const auto r = CheckRowsReadable(c.screen, {c.row}, exists);
    EXPECT_EQ(r.has_value(), !c.column.empty()) << c.row.personal_number << "/" << c.row.code;
    if (r) {
      EXPECT_EQ(r->column, c.column);
      EXPECT_EQ(r->row, 1);
      EXPECT_NE(r->message.find("Řádek 1"), std::string::npos) << r->message;
    }
  }
}

}  // namespace
}  // namespace pel::editors::wageitems
