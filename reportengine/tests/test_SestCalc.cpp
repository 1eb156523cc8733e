/*
 * Checks the expression evaluator from outside: a text goes into Evaluate, which returns an error
 * code and fills a value and a position, while EvaluateToText and EvaluateCondition wrap the same
 * work and turn failures into an empty text or false. Fields, parameters and functions reach the
 * evaluator through a resolver registered with SetCalcResolver, so a test registers its own before
 * evaluating and unregisters it before that object dies. The decimal separator is shared in the
 * same way, and tests that change it put the comma back. The later tests drive the accumulating
 * report functions and the helpers that build references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "reportengine/expression/SestCalc.h"

using namespace pel::reportengine;

namespace {

// A resolver with two fields, one parameter and one function value.
class TableResolver : public ICalcResolver {
 public:
  // Names are resolved in two steps: code 2 or 3 turns the name in v.text into a zero-based index
  // or -1, and the value is then asked for under a base code plus that index. So #Plat gives index
  // 0 and then code 4000, which is 150, the same value #1 reads. Unlisted codes return 0 and leave
  // v untouched.
  int Resolve(int code, TCalcType& v) override {
    if (code == 2) return v.text == "Plat" ? 0 : (v.text == "Jmeno" ? 1 : -1);
    if (code == 3) return v.text == "Soucet" ? 0 : -1;
    if (code == 4000) {
      v.kind = kCalcNumber;
      v.number = 150;
      v.text = "150";
    } else if (code == 4001) {
      v.kind = kCalcText;
      v.text = "Novák";
    } else if (code == 2000) {
      v.kind = kCalcText;
      v.text = "P1";
    } else if (code == 6000) {
      v.kind = kCalcNumber;
      v.number = 42;
      v.text = "42";
    }
    return 0;
  }
};

// The evaluator is given the address of the member r, so the guard must outlive each evaluation in
// its test. The destructor body runs before r is destroyed, which leaves no moment with a dangling
// pointer, even when a test ends early.
struct ResolverGuard {
  TableResolver r;
  ResolverGuard() { SetCalcResolver(&r); }
  ~ResolverGuard() { SetCalcResolver(nullptr); }
};

// The number and value_text are compared only when error is 0; for failing cases the 0 in number
// is a filler.
struct SestCalcCase {
  const char* text;
  int error;
  double number;
  const char* value_text;  // nullptr: not checked
  int error_pos;           // -1: not checked
};

}  // namespace

TEST(SestCalc, EvaluatesTheLanguagesCases) {
  ResolverGuard g;
  // Cases worth knowing before changing the grammar: 2^3^2 is 64, so powers group from the left,
  // (2^3)^2, not 512. A plus keeps both readings of its operands, so 1+2 has the number 3 and the
  // text "12". EXROUND goes up to the next multiple for a positive step (-2.3 becomes -2.0) and
  // down for a negative one. LENGTH counts letters, 9 for a word of 13 UTF-8 bytes. Error
  // positions count from zero, and an unclosed MAX(1,2 reports 7, the end of the text.
  const SestCalcCase cases[] = {
      {"1+2*3", 0, 7, nullptr, -1},
      {"(1+2)*3", 0, 9, nullptr, -1},
      {"2^3^2", 0, 64, nullptr, -1},
      {"-2^2", 6, 0, nullptr, -1},
      {"2*-3", 2, 0, nullptr, 2},
      {"2*(-3)", 0, -6, nullptr, -1},
      {"MAX(1,-2)", 0, 1, nullptr, -1},
      {"'ab'+'cd'", 0, 0, "abcd", -1},
      {"1+2", 0, 3, "12", -1},
      {"'b'>'a'", 0, 0, nullptr, -1},
      {"'b'='b'", 0, 1, nullptr, -1},
      {"IIF(#1>100,'big','small')", 0, 0, "big", -1},
      {"IIF(#Plat<100,'big','small')", 0, 0, "small", -1},
      {"IIF(1,2)", 10, 0, nullptr, -1},
      {"ABS(1,2)", 11, 0, nullptr, 5},
      {"LOG(0)", 6, 0, nullptr, -1},
      {"1/0", 6, 0, nullptr, -1},
      {"1.5E123", 7, 0, nullptr, 0},
      {"12abc", 7, 0, nullptr, 0},
      {"MAX(1,2", 5, 0, nullptr, 7},
      {"1)", 4, 0, nullptr, 1},
      {"1,2", 11, 0, nullptr, 1},
      {"'abc", 12, 0, nullptr, 0},
      {"1 IN [2,3", 13, 0, nullptr, 5},
      {"FOO(1)", 1, 0, nullptr, 0},
      {"&Jmeno", 1, 0, nullptr, 0},
      {"#Nikdo", 1, 0, nullptr, 0},
      {"1 $ 2", 2, 0, nullptr, 2},
      {"ROUND(-2.5)", 0, -2, nullptr, -1},
      {"ROUND(2.51)", 0, 3, nullptr, -1},
      {"EXROUND(2.3,0.5)", 0, 2.5, nullptr, -1},
      {"EXROUND(2.5,0.5)", 0, 2.5, nullptr, -1},
      {"EXROUND(2.3,-0.5)", 0, 2.0, nullptr, -1},
      {"EXROUND(-2.3,0.5)", 0, -2.0, nullptr, -1},
      {"2 IN [1,2,3]", 0, 1, nullptr, -1},
      {"#2 IN ['Novák','Svoboda']", 0, 1, nullptr, -1},
      {"NOT 0 AND 1", 0, 1, nullptr, -1},
      {"LEFT(#2,3)", 0, 0, "Nov", -1},
      {"RIGHT('abcdef',2)", 0, 0, "ef", -1},
      {"SUBSTR('abcdef',2,3)", 0, 0, "bcd", -1},
      {"LENGTH('Žluťoučký')", 0, 9, nullptr, -1},
      {"POS('c','abcd')", 0, 3, nullptr, -1},
      {"@1+&1", 0, 42, "42P1", -1},
      {"@Soucet*2", 0, 84, nullptr, -1},
      {"UPPER('čaj')", 0, 0, "ČAJ", -1},
      {"ALLTRIM('  12  ')", 0, 12, "12", -1},
      {"'1.5x'+0", 0, 15, nullptr, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TCalcType v;
    // Starts at -1 so that an expected position of 0 passes only if Evaluate really wrote it.
    int pos = -1;
    int err = Evaluate(c.text, v, pos);
    EXPECT_EQ(err, c.error);
    if (c.error == 0) {
      EXPECT_NEAR(v.number, c.number, 1e-9);
      if (c.value_text) {
        EXPECT_EQ(v.text, c.value_text);
      }
    }
    if (c.error_pos >= 0) {
      EXPECT_EQ(pos, c.error_pos);
    }
  }
}

TEST(SestCalc, AbortsWithoutACodeAndTheCallersTreatItAsAFailure) {
  ResolverGuard g;
  TCalcType v;
  int pos = 0;
  // Fields count from one in an expression, so #0 refers to none, and this ends in an exception
  // instead of an error code.
  EXPECT_THROW((void)Evaluate("#0", v, pos), EvaluationAborted);
  EXPECT_THROW((void)Evaluate(std::string(256, '1'), v, pos), EvaluationAborted);
  EXPECT_THROW((void)Evaluate(std::string(41, '(') + "1" + std::string(41, ')'), v, pos), EvaluationAborted);
  // The quotient here is 2E20, more than a 64-bit integer can hold (about 9.2E18).
  EXPECT_THROW((void)Evaluate("EXROUND(1E20,0.5)", v, pos), EvaluationAborted);
  // The two wrappers must absorb the exception that Evaluate throws for the same text just above.
  EXPECT_EQ(EvaluateToText("#0"), "");
  EXPECT_FALSE(EvaluateCondition("#0"));
  // Forty levels are still evaluated.
  EXPECT_EQ(Evaluate(std::string(40, '(') + "1" + std::string(40, ')'), v, pos), 0);
}

// A text read for its text alone (a group's key) gives what the
// evaluator's value of it holds, and asks the run the same, whatever it
// reads: a field's name as MakeFieldReference makes it, one the run does
// not know, a name of letters Windows-1250 or UTF-8 bytes give, one that is
// not a name, a field by number, more than a reference, one too long.
TEST(SestCalc, ATextReadForItsTextAloneIsWhatItsValueHolds) {
  struct Recording : TableResolver {
    std::vector<std::pair<int, std::string>> asked;
    int Resolve(int code, TCalcType& v) override {
      // Recorded before delegating, because the base class may overwrite v.text with the answer:
      // asking 4001 turns it into "Novák".
      asked.emplace_back(code, v.text);
      return TableResolver::Resolve(code, v);
    }
  };
  const std::vector<std::string> texts = {
      MakeFieldReference("Jmeno"), MakeFieldReference("Plat"), "#Neznama", "#Jmeno$", "#_Jmeno", "#$Jmeno",
      "#Jm\xC3\xA9no", "#2", "#1x", "#Jmeno ", " #Jmeno", "#Jmeno+1", "#Jmeno#Plat", "#Jm eno", "#", "#0",
      "@Soucet", "&1", "#" + std::string(254, 'a'), "#" + std::string(255, 'a'), ""};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t.substr(0, 20));
    // Two separate recorders, one for each way of reading, so that the questions can be compared
    // in content and order afterwards.
    Recording general, read;
    SetCalcResolver(&general);
    TCalcType v;
    int pos = 0;
    std::string want;
    try {
      // An error code or an abort leaves want empty, which is also what EvaluateToText has to
      // return for such a text.
      if (Evaluate(t, v, pos) == 0) want = v.text;
    } catch (const EvaluationAborted&) {
    }
    SetCalcResolver(&read);
    EXPECT_EQ(EvaluateToText(t), want);
    // Both recorders die at the end of this pass, so the pointer is cleared first.
    SetCalcResolver(nullptr);
    EXPECT_EQ(read.asked, general.asked);
  }
  // Without a run nothing is read.
  EXPECT_EQ(EvaluateToText("#Jmeno"), "");
}

TEST(SestCalc, AnyTextEvaluatesWithoutCrashing) {
  ResolverGuard g;
  // Malformed input has to come back as a result or an error code, not as an exception; which code
  // it is does not matter here. The last entry holds a control byte and a byte that is not valid
  // UTF-8.
  const char* junk[] = {"", "(", ")", ",", "((((", "#", "@", "%", "&", "[", "]", "'", "NOT", "-", "--1",
                        "1 2", "ABS", "ABS 1", "()", "1+", "IN [1]", "%1", "MAX(,)", "\x01\xff"};
  for (const char* t : junk) {
    SCOPED_TRACE(t);
    TCalcType v;
    int pos = 0;
    EXPECT_NO_THROW((void)Evaluate(t, v, pos));
  }
}

TEST(SestCalc, TextToNumberFollowsTheProgramsSeparatorNotTheLocale) {
  // Every expectation holds under both separators: comma and point are each accepted as the
  // decimal mark whichever is set. Leading blanks are skipped, a trailing blank makes the text 0,
  // and so do two separators in one number.
  for (char sep : {',', '.'}) {
    SCOPED_TRACE(sep);
    pel::core::SetDecimalSeparator(sep);
    EXPECT_EQ(TextToNumber("1.234,5"), 0);
    EXPECT_EQ(TextToNumber("  12"), 12);
    EXPECT_EQ(TextToNumber("12 "), 0);
    EXPECT_DOUBLE_EQ(TextToNumber("-3,5"), -3.5);
    EXPECT_DOUBLE_EQ(TextToNumber("-3.5"), -3.5);
    EXPECT_EQ(TextToNumber("+3"), 0);
    EXPECT_EQ(TextToNumber(""), 0);
    // Texts that cannot start a number: blanks only, a name, a separator.
    EXPECT_EQ(TextToNumber("   "), 0);
    EXPECT_EQ(TextToNumber("Novák 12"), 0);
    EXPECT_EQ(TextToNumber(" ,5"), 0);
    EXPECT_EQ(TextToNumber(" -7"), -7);
  }
  // Writing, unlike reading, does follow the setting, so the comma is set before formatting; it
  // also stays in force for the tests that follow.
  pel::core::SetDecimalSeparator(',');
  EXPECT_EQ(FormatGeneral(2.5), "2,5");
}

// The short way for plain amounts gives, bit for bit, what the general
// reader gives, and the general reader's answer for whatever it does not
// take: the number a field's text is read as on a report.
TEST(SestCalc, TextToNumberReadsPlainAmountsAsTheGeneralReaderDoes) {
  struct SestCalcCase {
    const char* text;
    double number;
  };
  const SestCalcCase cases[] = {
      {"0", 0},
      {"7", 7},
      {"25919", 25919},
      {"007", 7},
      {"123456789012345", 123456789012345.0},  // fifteen digits
      {"1234567890123456", 1234567890123456.0},  // sixteen: the general reader
      {"12345678901234567890123", 12345678901234567890123.0},  // past a word
      {"168,00", 168},
      {"168.00", 168},
      {"0,1", 0.1},
      {"0.3", 0.3},
      {"2,675", 2.675},
      {"1234567,89", 1234567.89},
      {"0,000000000000001", 1e-15},
      {"9999999999999,99", 9999999999999.99},
      {"-3", -3},
      {"-0", -0.0},
      {"-0,00", -0.0},
      {"-12345,67", -12345.67},
      {"  -7,5", -7.5},
      {"   12", 12},
      {"25 919", 0},  // thousands spaces are no number
      {"1 234,50", 0},
      {"-25 919,50", 0},
      {"25 919 Kč", 0},
      {"168,00 Kč", 0},
      {"1,5E3", 1500},
      {"3e", 0},
      {"--5", 0},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"5,", 5},
      {"5.", 5},
      {",5", 0},
      {"-,5", -0.5},
      {"1,2,3", 0},
      {"1.234,5", 0},
      {"12 ", 0},
      {"12a", 0},
      {"12-", 0},
      {"1-2", 0},
      {"1E3", 1000},
      {"2,5e-1", 0},
      {"+3", 0},
      {"Novák", 0},
      {"1\t", 0},
  };
  for (char sep : {',', '.'}) {
    pel::core::SetDecimalSeparator(sep);
    for (const SestCalcCase& c : cases) {
      SCOPED_TRACE(std::string(1, sep) + " " + c.text);
      const double fast = TextToNumber(c.text), general = TextToNumberInGeneral(c.text);
      EXPECT_EQ(fast, c.number);
      // -0.0 compares equal to 0.0, so the sign of "-0" and "-0,00" needs a check of its own.
      EXPECT_EQ(std::signbit(fast), std::signbit(c.number));
      // Comparing bytes also tells the two zeros apart, which the equality operator would not.
      EXPECT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << fast << " " << general;
    }
  }
  pel::core::SetDecimalSeparator(',');
}

TEST(SestCalc, ReportFunctionsAccumulate) {
  // Plays the run's cursor: the test moves at, and #1, asked for as code 4000, reads the row it
  // stands on.
  struct Values : ICalcResolver {
    std::vector<TCalcType> rows;
    std::size_t at = 0;
    int Resolve(int code, TCalcType& v) override {
      if (code == 4000) v = rows[at];
      return 0;
    }
  } values;
  TCalcType one, null, three, two, four;
  one.number = 1;
  null.null = true;
  three.number = 3;
  two.number = 2;
  four.number = 4;
  SetCalcResolver(&values);
  // The same rows one, null, three run through both settings. The sum is 4 either way, but the
  // count is 3 when the null row counts and 2 when null_aware leaves it out.
  for (bool aware : {false, true}) {
    TRadekFunkce sum(1);
    // Sum and count differ in the sixth argument, 2 against 1, which selects the calculation;
    // below, 6 gives the deviation and 0 the plain value.
    sum.SetProperties("S", "S", 2, 0, 15, 2, 0, "0", 0, "#1");
    TRadekFunkce count(2);
    count.SetProperties("C", "C", 2, 0, 15, 1, 0, "0", 0, "#1");
    sum.null_aware = count.null_aware = aware;
    sum.RequestReset(-1);
    count.RequestReset(-1);
    values.rows = {one, null, three};
    for (values.at = 0; values.at < 3; ++values.at) {
      sum.Compute();
      count.Compute();
    }
    EXPECT_EQ(sum.value.number, 4);
    EXPECT_EQ(count.value.number, aware ? 2 : 3);
  }
  TRadekFunkce dev(3);
  dev.SetProperties("D", "D", 0, 0, 15, 6, 0, "0", 0, "#1");
  dev.RequestReset(-1);
  values.rows = {two, four};
  values.at = 0;
  dev.Compute();
  // One value has no deviation yet, so the text is empty instead of a zero.
  EXPECT_EQ(dev.value.text, "");
  values.at = 1;
  dev.Compute();
  // Sample deviation of 2 and 4: the mean is 3, the squares add up to 2, and dividing by n - 1 = 1
  // leaves the root of 2. Dividing by n would give 1.
  EXPECT_NEAR(dev.value.number, std::sqrt(2.0), 1e-12);

  TRadekFunkce value(4);
  value.SetProperties("V", "V", 0, 0, 15, 0, 0, "0", 0, "#1");
  value.null_aware = true;
  values.rows = {null};
  values.at = 0;
  value.Compute();
  EXPECT_EQ(value.ValueText(), "");
  // The resolver is a local of this test and must be unregistered before it goes out of scope.
  SetCalcResolver(nullptr);
}

TEST(SestCalc, FieldReferencesAndLists) {
  // A bare number is a zero-based field index and becomes the one-based reference, 0 to #1. A name
  // just gets the sign, and a text that already starts with it passes unchanged.
  EXPECT_EQ(MakeFieldReference("0"), "#1");
  EXPECT_EQ(MakeFieldReference("Jmeno"), "#Jmeno");
  EXPECT_EQ(MakeFieldReference("#2+1"), "#2+1");
  EXPECT_EQ(FunctionTemplate(9), "SUBSTR(,,)");
  EXPECT_EQ(FunctionTemplate(42), "");
  TListFunkci list;
  list.Add(std::make_unique<TRadekFunkce>(1));
  list.Add(std::make_unique<TRadekFunkce>(2));
  // Add returns a reference to the stored function, so a name given after adding is seen by the
  // list.
  auto& f = list.Add(std::make_unique<TRadekFunkce>(3));
  f.name = "Soucet";
  // Index 2 in the list is written as @3, since references count from one; the name lookup below
  // ignores case and gives the zero-based index back.
  EXPECT_EQ(list.ReferenceText(2), "@3  Soucet");
  EXPECT_EQ(list.IndexOfName("SOUCET"), 2);
}
