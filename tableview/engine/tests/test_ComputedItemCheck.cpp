// The choice of a computed, composed or external column: which formulas and
// texts pass, which rows they bind and with what marks, and the refusals
// the user sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tableview/engine/ComputedItemCheck.h"
#include "tableview/engine/ViewFormulas.h"

namespace pel::tableview {
namespace {

// From index 26 on, the first letter is index / 26 - 1 and the second index % 26: 52 gives B and
// A, 675 gives Y and Z. The names end with ZZ at 701, so 702 has none.
TEST(ComputedItemNames, RowsAndVariablesAreNamedBothWays) {
  const struct {
    int index;
    const char* name;
  } rows[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {675, "YZ"}, {701, "ZZ"}};
  for (const auto& r : rows) EXPECT_EQ(VariableNameOfIndex(r.index), r.name) << r.index;
  EXPECT_EQ(VariableNameOfIndex(27 * 26), "");
  // The sum columns' own token agrees with the row names.
  for (int mark = 1; mark <= 676; ++mark) ASSERT_EQ(VariableToken(mark), VariableNameOfIndex(mark - 1)) << mark;

  // A two-letter name counts its first letter plus 1000 times its second: AB is 1 + 2000, BA is 2
  // + 1000. This is not the row index, which is 27 for AB. Lower case is accepted; other lengths
  // and digits give 0.
  const struct {
    const char* name;
    int number;
  } numbers[] = {{"A", 1}, {"z", 26}, {"AB", 2001}, {"BA", 1002}, {"ZZ", 26026}, {"", 0}, {"ABC", 0}, {"1", 0}};
  for (const auto& n : numbers) EXPECT_EQ(VariableNumberOfName(n.name), n.number) << n.name;
}

// Function names become lower case and single letters upper case, so the letters of "abs" or "exp"
// are not taken for variables. Two letters side by side that form no function make FormulaWithOnes
// return an empty text. FormulaVariables lists letters in order of first use, without repeats.
TEST(ComputedItemFormula, NormalisingLeavesOnlyVariablesUpperCase) {
  EXPECT_EQ(NormalizeFormula("  abs(A) "), "abs(A)");
  EXPECT_EQ(NormalizeFormula("ABS(a)"), "abs(A)");
  EXPECT_EQ(NormalizeFormula("Sqrt(b)+sqr(c)*ArcSin(d)"), "sqrt(B)+sqr(C)*arcsin(D)");
  EXPECT_EQ(NormalizeFormula("max(a;b)-Round(c)"), "max(A;B)-round(C)");
  EXPECT_EQ(FormulaWithOnes("abs(A)+B*C"), "abs(1)+1*1");
  EXPECT_EQ(FormulaWithOnes("AB+C"), "");
  EXPECT_EQ(FormulaVariables(NormalizeFormula("c+a*C-exp(b)")), (std::vector<char>{'C', 'A', 'B'}));
}

// A comma is a decimal sign in "1,5*2" but separates arguments in "min(2,3)". In
// "round(2.5)+int(1.9)" the half goes up and the fraction is cut, 3 + 1. A bare "A" is refused
// because variables have to be replaced by ones before evaluation.
TEST(ComputedItemFormula, TheEvaluatorReadsArithmeticAndFunctions) {
  const struct {
    const char* text;
    double value;
  } good[] = {{"1+2", 3},          {"2+3*4", 14},           {"(2+3)*4", 20},     {"-2*-3", 6},
              {"10/4", 2.5},       {"1,5*2", 3},            {"abs(1-3)", 2},     {"sqr(3)", 9},
              {"sqrt(16)", 4},     {"trunc(2.7)", 2},       {"frac(2.75)", 0.75}, {"round(2.5)+int(1.9)", 4},
              {"max(1;4)-min(2,3)", 2}, {" sign( -7 ) ", -1},   {"not(0)", 1}};
  for (const auto& g : good) {
    const auto v = EvaluateFormula(g.text);
    ASSERT_TRUE(v.has_value()) << g.text;
    EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
  }
  for (const char* bad : {"", "1+", "(1", "1)", "1 2", "foo(1)", "abs 1", "max(1)", "max(1,5;2)", "1..2", ".", "1+*2", "A"})
    EXPECT_FALSE(EvaluateFormula(bad).has_value()) << bad;
  // Every variable is 1, so a sound formula may divide by zero.
  EXPECT_TRUE(std::isinf(*EvaluateFormula("1/(1-1)")));
}

TEST(ComputedItemFormula, TheCheckRefusesWithTheUsersMessages) {
  // With ones in place of the letters this is abs((1+1*1/23)-100), about 98.96, so the formula
  // passes.
  EXPECT_FALSE(CheckFormulaText("abs((A+B*F/23)-100)").has_value());
  EXPECT_FALSE(CheckFormulaText("1+2").has_value());  // passes the test, refused on accepting
  const struct {
    // A blank text is refused with an empty message, which AcceptComputedChoice turns into no
    // message at all.
    const char* text;
    std::string_view message;
  } refused[] = {{"   ", ""}, {"AB+C", "Vzorec není dobře zadán, povolené proměnné jsou A..Z."}, {"A+", "Vzorec není dobře zadán..opravte si"}, {"A+$", "Vzorec není dobře zadán..opravte si"}};
  for (const auto& r : refused) {
    const auto m = CheckFormulaText(r.text);
    ASSERT_TRUE(m.has_value()) << r.text;
    EXPECT_EQ(m->text, r.message) << r.text;
    EXPECT_EQ(m->kind, 'E');
  }
}

// A used row is marked with its own position plus one, not with the order of use: C comes first in
// the formula, yet row C gets 3 and row A gets 1. The old marks of 2 are overwritten, and unused
// row B falls to 0.
TEST(ComputedItemAccept, FormulaModeBindsRowsByLetter) {
  std::vector<int> marks(3, 2);
  TComputedAccept a = AcceptComputedChoice(true, " c*abs(a) ", marks);
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.formula, "C*abs(A)");
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 3}));

  marks.assign(3, 0);
  a = AcceptComputedChoice(true, "1+2", marks);
  EXPECT_FALSE(a.ok);
  ASSERT_TRUE(a.message.has_value());
  EXPECT_EQ(a.message->text, "Ve vzorci musí být alespoň jedna proměnná !!!");

  // Three rows offer A to C, so D has no row to bind. The refusal clears the marks altogether,
  // including that of the valid A.
  marks.assign(3, 1);
  a = AcceptComputedChoice(true, "A+D", marks);
  EXPECT_FALSE(a.ok);
  ASSERT_TRUE(a.message.has_value());
  EXPECT_EQ(a.message->text, "Chyba proměnné D nelze zadat.\r\nOpravte si prosím.");
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 0}));

  a = AcceptComputedChoice(true, "AB+C", marks);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.message->text, "Vzorec není dobře zadán, povolené proměnné jsou A..Z.");
  a = AcceptComputedChoice(true, "", marks);
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(a.message.has_value());  // nothing to say about an empty edit
}

TEST(ComputedItemAccept, SumModeBuildsTheSignedFormula) {
  // A ticked "+", C ticked "-": +A-C, a formula over A and C.
  std::vector<int> marks{1, 0, 2, 0};
  // The formula text is ignored in sum mode. The marks go in as signs, 1 for plus and 2 for minus,
  // and come back as row numbers, so C changes from 2 to 3.
  TComputedAccept a = AcceptComputedChoice(false, "ignored", marks);
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.formula, "+A-C");
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 3, 0}));

  marks.assign(4, 0);
  a = AcceptComputedChoice(false, "A+B", marks);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.formula, "");
  ASSERT_TRUE(a.message.has_value());
  EXPECT_EQ(a.message->text, "Sumační - vypočítanou položku nelze vytvořit - není vybrána ( zatrhlá )žádná položka.\r\nOpravte si prosím.");
  // The missing tick is reported as kind 'W', whereas a malformed formula is kind 'E'.
  EXPECT_EQ(a.message->kind, 'W');

  // A ticked row past Z (AA) leaves no formula; the signs are the result.
  marks.assign(28, 0);
  marks[1] = 2;
  marks[26] = 1;
  a = AcceptComputedChoice(false, "", marks);
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.formula, "");
  EXPECT_EQ(marks[1], 2);
  EXPECT_EQ(marks[26], 1);
  // The 28 rows less the two ticked ones leave 26 zeros, so no other mark was touched.
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 0), 26);

  // Choosing the sign a row already has clears it to 0; choosing the other sign replaces it.
  const struct {
    int mark, sign, after;
  } toggles[] = {{0, 1, 1}, {0, 2, 2}, {1, 2, 2}, {2, 1, 1}, {1, 1, 0}, {2, 2, 0}};
  for (const auto& t : toggles) EXPECT_EQ(ToggledSign(t.mark, t.sign), t.after) << t.mark << " " << t.sign;
}

// A variable is exactly one letter in brackets. The bare "a" is passed over and the repeated "(a)"
// counts once, while "((C))" still yields C from its inner pair. A closing bracket missing at the
// end of the text is tolerated.
TEST(ComputedItemAccept, ComposedTextBindsItsBracketedLetters) {
  EXPECT_EQ(TextVariables("Jméno (a) (B) a (a)"), (std::vector<char>{'A', 'B'}));
  EXPECT_EQ(TextVariables("(AB) (1) () ((C))"), (std::vector<char>{'C'}));
  EXPECT_EQ(TextVariables("konec (D"), (std::vector<char>{'D'}));

  // The starting 7s show that marks are reset before binding: rows A and B get 1 and 2, and the
  // unused third row gets 0.
  std::vector<int> marks(3, 7);
  EXPECT_FALSE(AcceptComposedText(" Jméno (a) (B) ", marks).has_value());
  EXPECT_EQ(marks, (std::vector<int>{1, 2, 0}));

  marks.assign(3, 0);
  const auto refused = AcceptComposedText("text (AB)", marks);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "Ve textu musí být alespoň jedna proměnná !!!");

  // (Z) names no offered row: accepted, nothing bound, so no item follows.
  marks.assign(3, 5);
  EXPECT_FALSE(AcceptComposedText("(Z)", marks).has_value());
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 0}));
}

// The first failing field decides: the second case also has the bad length "x", but field 1, the
// name, is reported. A blank length and a malformed one have different messages. Zero, a fraction,
// the letter O in "1O" and a number too large to hold count as malformed.
TEST(ComputedItemAccept, ExternalItemFieldsAreCheckedInOrder) {
  const struct {
    const char* alias;
    const char* name;
    const char* length;
    int field;
    const char* text;
  } cases[] = {
      {"  ", "", "", 0, "Není zadaný alias...opravte si prosím."},
      {"Ext", " ", "x", 1, "Není zadaný název...opravte si prosím."},
      {"Ext", "Externí", "  ", 2, "Není zadána délka...opravte si prosím."},
      {"Ext", "Externí", "1O", 2, "Chybně zadaná délka...opravte si prosím."},
      {"Ext", "Externí", "2.5", 2, "Chybně zadaná délka...opravte si prosím."},
      {"Ext", "Externí", "0", 2, "Chybně zadaná délka...opravte si prosím."},
      {"Ext", "Externí", "99999999999999999999", 2, "Chybně zadaná délka...opravte si prosím."},
  };
  for (const auto& c : cases) {
    const auto r = CheckExternalItem(c.alias, c.name, c.length);
    ASSERT_TRUE(r.has_value()) << c.length;
    EXPECT_EQ(r->field, c.field) << c.length;
    EXPECT_EQ(r->text, c.text);
  }
  // Spaces around the length do no harm.
  EXPECT_FALSE(CheckExternalItem("Ext", "Externí", " 12 ").has_value());
}

}  // namespace
}  // namespace pel::tableview
