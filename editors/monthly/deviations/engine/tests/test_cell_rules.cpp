// The hours cell and the ZVL/days cell of a deviation row: each rule's
// boundary with its exact message, and the values that pass.
#include <gtest/gtest.h>

#include <string>

#include "editors/monthly/deviations/engine/CellRules.h"

namespace pel::editors::deviations {
namespace {

// Runs the hours check and the ZVL/days check over tables of rows, each pairing an input with the
// verdict and the exact message expected for it. Many rows sit in pairs on both sides of a limit,
// so a shifted comparison breaks one of the two. The last table keeps the inputs close and
// switches the one-employee flag, which pins where the two screens disagree. No month object or
// dialog host is set up: the returned verdict and the message string are all that is observed.
TEST(DeviationCellRules, HoursCell) {
  // The figure in the text is the hours worked so far, without those being entered, so it must
  // match the agreement value of the row that expects it. The limit includes 300 itself: 295.5 +
  // 4.5 = 300 passes, 295.5 + 5 = 300.5 does not.
  const std::string over_agreement =
      "Počet hodin na dohodu o provedení práce přesáhl 300!!!\n\rDoposud je odracováno : 295.5 hod.";
  struct Case {
    const char* text;
    // Activity matters only to the agreement limit here: the 5 hours refused for code 1036 with
    // activity 2 pass with activity 1.
    int code, activity, category;
    double agreement;
    bool ok;
    std::string message;
  } cases[] = {
      {"", 1001, 1, 1, 0, true, ""},
      {"999,99", 1024, 1, 1, 0, true, ""},
      {"1000", 1024, 1, 1, 0, false, "Počet hodin v hodinové odchylce musí být menší než 999,99"},
      {"0", 1009, 1, 1, 0, false, "Počet hodin v hodinové odchylce musí být větší než 0"},
      {"-1", 1052, 1, 1, 0, false, "Počet hodin v hodinové odchylce musí být větší než 0"},
      {"0", 1019, 1, 1, 0, true, ""},  // not among the codes that need hours
      {"48", 1027, 1, 1, 0, true, ""},
      {"48.5", 1027, 1, 1, 0, false, "Počet hodin v odchylce 1027 nesmí být větší než 48"},
      {"0", 1041, 1, 1, 0, false, "Počet hodin v hodinové odchylce musí být větší, nebo menší než 0"},
      {"-3", 1041, 1, 1, 0, true, ""},
      {"4.5", 1036, 2, 1, 295.5, true, ""},
      {"5", 1036, 2, 1, 295.5, false, over_agreement},
      {"5", 1036, 2, 9, 295.5, true, ""},  // category 9 has no limit
      {"5", 1036, 1, 1, 295.5, true, ""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that the text of one row cannot satisfy the comparison of the
    // next.
    std::string message;
    EXPECT_EQ(CheckHoursValue({c.text, c.code, c.activity, c.category, c.agreement, 2026}, message), c.ok)
        << c.code << " " << c.text;
    EXPECT_EQ(message, c.message) << c.code << " " << c.text;
  }
}

TEST(DeviationCellRules, BenefitCell) {
  const std::string over14 = "Přečerpaná otcovská - nesmí trvat déle než 14 dnů.";
  struct Case {
    const char* value;
    // As dk, 32 counts as the last day of the month: 16-32 is 16 days of a 31-day month and passes
    // for care, 15-32 is 17 and fails.
    int code, dz, dk;
    bool concurrent;
    // Paternity days already used. With dz 32 they are added to dk: 11 + 3 = 14 passes, 11 + 4 =
    // 15 fails. Code 1021 on a single day adds one: 13 + 1 passes, 14 + 1 fails. In the January
    // 2022 rows the range is measured alone against 7 days, so 3-9 passes although 2 are drawn.
    int drawn, year, month;
    // For the decimal value this decides whether the text is returned: both rows fail, but the one
    // that is not silent leaves the message empty. The other rules return their text without it.
    bool silent, ok;
    std::string message;
  } cases[] = {
      {"0", 2, 1, 31, false, 0, 2026, 3, false, true, ""},
      {"1.5", 2, 1, 3, false, 0, 2026, 3, true, false, "Desetinná hodnota není povolena."},
      {"1.5", 2, 1, 3, false, 0, 2026, 3, false, false, ""},
      // Care: at most 16 days; 32 reads as the month's edge; 33 continues.
      {"0", 3, 1, 16, false, 0, 2026, 3, false, true, ""},
      {"0", 3, 1, 17, false, 0, 2026, 3, false, false, "Upozornění - přečerpané očr...nesmí trvat déle než 16 dnů."},
      {"0", 3, 33, 17, false, 0, 2026, 3, false, true, ""},
      {"0", 3, 16, 32, false, 0, 2026, 3, false, true, ""},
      {"0", 3, 15, 32, false, 0, 2026, 3, false, false, "Upozornění - přečerpané očr...nesmí trvat déle než 16 dnů."},
      {"0", 3, 0, 30, false, 0, 2026, 3, false, true, ""},
      {"7", 10, 1, 2, true, 0, 2026, 3, false, false,
       "Chyba - volno placené zaměstnavatelem lze zadat jen na hlavním prac. poměru."},
      {"7", 10, 1, 2, false, 0, 2026, 3, false, true, ""},
      {"0", 21, 33, 5, false, 0, 2026, 3, false, false,
       "Rodičovská nemůže navazovat na otcovskou(pokud otcovská, tak si prosím zadejte ZVL=7 )"},
      {"0", 21, 32, 5, false, 0, 2026, 3, false, false,
       "Navazující odchylka z minulého měsísíce Dz = 32, lze použít jen u otcovské ZVL = 7)"},
      // Paternity.
      {"7", 21, 1, 14, false, 0, 2026, 3, false, true, ""},
      {"7", 21, 1, 15, false, 0, 2026, 3, false, false, over14},
      {"7", 21, 33, 20, false, 0, 2026, 3, false, true, ""},
      {"7", 21, 3, 10, false, 2, 2022, 1, false, false, "Přečerpaná otcovská s loňskou - nesmí trvat déle než 7 dnů."},
      {"7", 21, 3, 9, false, 2, 2022, 1, false, true, ""},
      {"7", 21, 1, 3, false, 2, 2026, 3, false, false,
       "(E525)Na otcovskou z min. měsíce lze navázat jen dnem začátku Dz = 32)"},
      {"7", 21, 32, 3, false, 0, 2026, 3, false, false,
       "Nelze navázat na otcovskou z min. měsíce, opravte si den začátku Dz.)"},
      {"7", 21, 32, 3, false, 11, 2026, 3, false, true, ""},
      {"7", 21, 32, 4, false, 11, 2026, 3, false, false,
       "Přečerpaná otcovská - nesmí trvat déle než 14 dnů.( 57g + zadaná > 14dní)"},
      {"7", 1021, 5, 5, false, 13, 2026, 3, false, true, ""},
      {"7", 1021, 5, 5, false, 14, 2026, 3, false, false,
       "Přečerpaná otcovská - nesmí trvat déle než 14 dnů.( 57g + zadaná > 14dní)"},
  };
  for (const Case& c : cases) {
    // Filled by position, so the order must follow the struct. The 31 is the month's length and
    // suits both months used, January 2022 and March 2026. The one-employee flag comes next and
    // keeps its default.
    TBenefitCellInput in{c.value, c.code, c.dz, c.dk, 31, c.concurrent, c.drawn, c.year, c.month, c.silent};
    std::string message;
    EXPECT_EQ(CheckBenefitValue(in, message), c.ok) << c.code << " " << c.value << " " << c.dz << "-" << c.dk;
    EXPECT_EQ(message, c.message) << c.code << " " << c.value << " " << c.dz << "-" << c.dk;
  }
}

TEST(DeviationCellRules, OneEmployeeScreenDifferences) {
  struct Case {
    const char* value;
    int code, dz, dk;
    bool one_employee, ok;
  } cases[] = {
      {"1.5", 2, 1, 3, true, true},    {"1.5", 2, 1, 3, false, false},
      {"0", 3, 32, 15, true, true},    {"0", 3, 32, 16, true, false},  // 16 days and the 31st before
      {"0", 3, 32, 16, false, true},
  };
  for (const Case& c : cases) {
    // Silent is set in each row, so the one-employee flag alone turns the refusal of 1.5 into a
    // pass.
    TBenefitCellInput in{c.value, c.code, c.dz, c.dk, 31, false, 0, 2026, 3, true, c.one_employee};
    std::string message;
    EXPECT_EQ(CheckBenefitValue(in, message), c.ok) << c.value << " " << c.dz << "-" << c.dk << " " << c.one_employee;
  }
}

}  // namespace
}  // namespace pel::editors::deviations
