// The entry rules of a monthly deduction row as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/monthly/wageitems/engine/DeductionRules.h"

namespace pel::editors::wageitems {
namespace {

using D = TDeductionScreen;

// Runs one table through the typed and the loaded check, because the two answer differently for
// the same kind: 59 on the Deductions screen is refused when typed and passes when loaded, while
// 74 is refused even when loaded. Kind 26 is the row showing that the ban for a leased employee
// has an exception.
TEST(DeductionRules, KindsByScreenAndEmployee) {
  const TDeductionEmployee found{true, 0, 0};
  const TDeductionEmployee leased{true, 8, 0};
  const TDeductionEmployee secondary{true, 0, 1};
  // Value-initialised, so its first member stays at the default instead of the true given to the
  // other three. With it the typed check has two messages, one for an empty number and one quoting
  // the number, here 77.
  const TDeductionEmployee missing{};
  const struct {
    D screen;
    bool loaded;
    int kind;
    std::string pn;
    TDeductionEmployee e;
    std::string message;  // empty: accepted
  } cases[] = {
      {D::Deductions, false, 59, "12", found, "Druh srážku ze mzdy : 59 zde nelze zadat !!!"},
      {D::Deductions, true, 59, "12", found, ""},  // loaded from the file it passes
      {D::Employee, false, 59, "", found, "Druh srážky ze mzdy : 59 zde nelze zadat !!!"},
      {D::Deposited, false, 3, "12", found, "Lze zadat pouze druh srážky 1, 2, 11,25,27 !!!"},
      {D::Deposited, false, 27, "12", found, ""},
      {D::Deductions, false, 3, "", missing,
       "Ukončete přes escape a vyplňte prosím nejdřív identifikační údaje zaměstnance."},
      {D::Deductions, false, 3, "77", missing, "Zaměstnanec ( Osobní čís.:77 ) nenalezen"},
      {D::Deductions, false, 3, "12", leased, "U pronajatých zaměstnanců nelze zadat srážky"},
      {D::Deductions, false, 26, "12", leased, ""},
      {D::Employee, false, 3, "", leased, "U pronajatých zaměstnanců nelze zadat srážky"},
      {D::Deductions, true, 3, "", missing, "Nevyplněny údaje zaměstnance. !!!"},
      {D::Deductions, true, 3, "12", secondary,
       "Zaměstnanec ve vedlejším pracovním poměru ....nelze zadat srážky(zadejte si na hlavním pracovním poměru)."},
      {D::Deductions, true, 74, "12", found, "Druh srážky ze mzdy : 74 zde nelze zadat !!!"},
  };
  for (const auto& c : cases) {
    const TCellVerdict v =
        c.loaded ? CheckLoadedKind(c.screen, c.kind, c.pn, c.e) : CheckTypedKind(c.screen, c.kind, c.pn, c.e);
    // The expected acceptance is derived from the message, so this table cannot hold a refusal
    // that comes without a text.
    EXPECT_EQ(v.accepted, c.message.empty()) << c.kind << "/" << c.pn;
    EXPECT_EQ(v.message, c.message) << c.kind << "/" << c.pn;
  }
}

// The same text can give different results by origin: an empty PjKod is refused and rewritten to
// "0" when typed, but passes and stays empty when loaded.
TEST(DeductionRules, ValueCells) {
  const struct {
    std::string column, typed;
    bool loaded;
    std::string kept, message;
  } cases[] = {
      {"KcS", "-", false, "0", "Pozor nulová částka !!!"},
      {"KcS", "", true, "0", "Nepovolena nulová částka !!!"},
      {"KcS", " 350 ", false, "350", ""},
      {"bcKVy", "0", false, "0", "Kód výstupní banky nesmí být nulový!!!"},
      {"PjKod", "", false, "0", "Kód příjemce nesmí být nulový!!!"},
      {"PjKod", "", true, "", ""},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, since the check rewrites the text it is given.
    std::string text = c.typed;
    const TCellVerdict v = CheckDeductionValueCell(c.column, text, c.loaded);
    EXPECT_EQ(v.message, c.message) << c.column << " '" << c.typed << "'";
    EXPECT_EQ(v.accepted, c.message.empty()) << c.column;
    // The rewritten text is compared for refused cells too: a typed "-" in KcS is refused and
    // still leaves "0" in the cell.
    EXPECT_EQ(text, c.kept) << c.column;
  }
  // The creditor cell goes the opposite way to the amount: a zero, here with spaces around it,
  // becomes empty instead of an empty text becoming "0".
  std::string creditor = " 0 ";
  NormaliseCreditorCell(creditor);
  EXPECT_EQ(creditor, "");
}

TEST(DeductionRules, CreditorCellFollowsTheKind) {
  EXPECT_EQ(CreditorCellForKind(""), TCreditorCell::Locked);
  EXPECT_EQ(CreditorCellForKind("23"), TCreditorCell::CurrentMonth);
  EXPECT_EQ(CreditorCellForKind("46"), TCreditorCell::Reconciliation);
  EXPECT_EQ(CreditorCellForKind("49"), TCreditorCell::MonthCorrection);
  EXPECT_EQ(CreditorCellForKind("7"), TCreditorCell::Typed);

  // The year lines run from 2010 to the year before the processed one, and only the last is worded
  // as the current year. For 2011 that is 2010 alone; for 2013 it is 2010, 2011 and 2012.
  EXPECT_EQ(CreditorListItems(TCreditorCell::Reconciliation, 5, 2011),
            (std::vector<std::string>{"99 [RZD]", "2010 [oprava RZD za aktuální rok]"}));
  EXPECT_EQ(CreditorListItems(TCreditorCell::Reconciliation, 5, 2013),
            (std::vector<std::string>{"99 [RZD]", "2010 [oprava RZD za rok]", "2011 [oprava RZD za rok]",
                                      "2012 [oprava RZD za aktuální rok]"}));
  // January: only the year lines.
  const auto january = CreditorListItems(TCreditorCell::MonthCorrection, 1, 2001);
  EXPECT_EQ(january, (std::vector<std::string>{"1999 [Oprava Rok]", "2000 [Oprava Rok]"}));
  const auto current = CreditorListItems(TCreditorCell::CurrentMonth, 1, 2001);
  // Stops here on a wrong size, so that the index below cannot read past the end.
  ASSERT_EQ(current.size(), 3U);
  EXPECT_EQ(current[0], "0 [Oprava Akt.měsíc ]");
  // In March 2000 the second entry is month 2, a month line that the January list above does not
  // have.
  EXPECT_EQ(CreditorListItems(TCreditorCell::MonthCorrection, 3, 2000)[1], "2 [Oprava Únor]");
}

// The rows hold personal number, kind, amount and creditor in that order. A check answers with an
// empty optional when nothing is refused, hence EXPECT_FALSE for the good rows.
TEST(DeductionRules, BeforeAndAtTheSave) {
  EXPECT_FALSE(CheckCreditorsBeforeSave({{"12", "48", "100", "3"}, {"12", "7", "100", ""}}));
  // Kind 7 without a creditor comes first and must be passed over, so the refusal names row 2,
  // counted from 1.
  const auto r = CheckCreditorsBeforeSave({{"12", "7", "100", ""}, {"12", "48", "100", ""}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row, 2);
  EXPECT_EQ(r->column, "Verit");
  EXPECT_EQ(r->message, "Doplňte si prosím věřitele( období ) na řádku 2\r\n(pro srážky 46,48,49,50 musí být uveden věřitel)");

  const auto exists = [](std::int32_t n) { return n == 12; };
  EXPECT_FALSE(CheckDeductionRowsReadable(D::Deductions, {{"12", "7", "100", ""}}, exists));
  const auto nobody = CheckDeductionRowsReadable(D::Deductions, {{"13", "7", "100", ""}}, exists);
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->column, "Y1a");
  // The Employee screen has no number in its rows, so the empty first field is not refused and the
  // check goes on to the amount, where "1.5" is not a whole number.
  const auto amount = CheckDeductionRowsReadable(D::Employee, {{"", "7", "1.5", ""}}, exists);
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->column, "KcS");
  EXPECT_NE(amount->message.find("ve sloupci KcS"), std::string::npos) << amount->message;
}

}  // namespace
}  // namespace pel::editors::wageitems
