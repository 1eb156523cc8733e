// The employee list of a filing and the code lists the listings use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/listing/CodeLists.h"
#include "clients/listing/SubmissionListing.h"
#include "clients/listing/tests/listing_test_support.h"

namespace pel::clients::listing {
namespace {

using testing::Employees;
using testing::HasInOrder;

// Rows and headers are compared as whole lines, so the trailing space is part of the expected
// text.
const std::string kSheetHeader = "Poř.     RČ.         Příjmení a Jméno ";
const std::string kRegistrationHeader =
    "Poř.  RČ.          Příjmení a Jméno                                    Typ podání ";

// Each case holds the complete list, so a surplus line fails as surely as a missing one.
TEST(ClientListingEmployees, RowsOfEachKind) {
  // Ten letters more than the name column holds, so the cut also removes the first name "J" that
  // follows.
  const std::string long_name(60, 'x');
  struct Case {
    const char* name;
    int kind;
    // An owned string rather than a pointer, because one case is put together from `long_name`.
    std::string xml;
    std::vector<std::string> lines;
  };
  // In the sheet rows of kind 1 the number is right-aligned in 11 characters and followed by 4
  // spaces, so the sheet without a number shows 15 blanks before the name. Registration rows use
  // 11 characters and 3 spaces, then the name cut or padded to 50 and 2 spaces before the action:
  // "A B" is followed by 47 blanks of padding. The attachment row differs again, with its number
  // left-aligned and the first name before the surname.
  const Case cases[] = {
      {"old sheets skip the filing element", 1,
       R"(<RELDP><reldp><client bno="123"/><name sur="Novák" fir="Jan"/></reldp><reldp><name sur="Malá" fir="Eva"/></reldp></RELDP>)",
       {kMainSeparator, "Seznam zaměstnanců v ELDP  : ", kMainSeparator, kSheetHeader, kMainSeparator, "   1)        123    Novák Jan",
        "   2)               Malá Eva"}},
      {"registration name cut to 50", 2,
       R"(<PRIHL><employee act="2"><client bno="8001011234"/><name sur=")" + long_name + R"(" fir="J"/></employee></PRIHL>)",
       {kMainSeparator, "Seznam zaměstnanců pro elektronické podání PRIHL: ", kMainSeparator, kRegistrationHeader, std::string(82, '*'),
        "   1) 8001011234   " + std::string(50, 'x') + "  odhláška"}},
      {"registration without a name has no row", 36,
       R"(<REGZEC><employee act="1"><client bno="1"/></employee></REGZEC>)",
       {kMainSeparator, "Seznam zaměstnanců pro elektronické podání registrace zaměstnance: ", kMainSeparator, kRegistrationHeader,
        std::string(82, '*')}},
      {"notice uses the notice actions", 22,
       R"(<ONZ><employee act="6"><name sur="A" fir="B"/></employee></ONZ>)",
       {kMainSeparator, "Seznam zaměstnanců pro elektronické podání ONZ: ", kMainSeparator, kRegistrationHeader, std::string(82, '*'),
        "   1)" + std::string(14, ' ') + "A B" + std::string(47, ' ') + "  Převod zaměstnance k jinému VS"}},
      {"attachment forms", 29,
       "<NEMPRI><datovaVeta><rodneCislo>855101</rodneCislo><jmeno>Jana</jmeno><prijmeni>Nová</prijmeni>"
       "</datovaVeta></NEMPRI>",
       {kMainSeparator, "Seznam zaměstnanců v NEMPRI  : ", kMainSeparator, kSheetHeader, kMainSeparator, "   1)    855101  Jana Nová"}},
      {"end notices", 19, "<PodaniHZUPN><FormularHZUPN><rodCislo>9</rodCislo></FormularHZUPN></PodaniHZUPN>",
       {kMainSeparator, "Seznam zaměstnanců v HZUPN  : ", kMainSeparator, kSheetHeader, kMainSeparator, "   1)    9"}},
      {"monthly report identifiers", 34,
       "<jmhz><hlavicka><idPodani>P7</idPodani></hlavicka><formularOsoby><ikMpsv>IK1</ikMpsv><idPpv>PP2</idPpv>"
       "<idFormulare>F3</idFormulare></formularOsoby></jmhz>",
       {"idPodani JMHZ : P7", kMainSeparator, kMainSeparator, "Seznam zaměstnanců v JMHZ  : ", kMainSeparator, kSheetHeader, kMainSeparator,
        "   1)    ikMpsv :IK1 idPpv :PP2", "         idFormuláře osoby : F3"}},
      {"query", 17, "<DZDPN/>", {"DZDPN", "- jeden dotaz"}},
      {"status query", 35, "<DZMH/>", {"DZMH", "- jeden dotaz"}},
      {"discount notice", 24, "<podaniOzuspoj/>", {"PVPOJ neobsahuje seznam zaměstnanců: "}},
      {"statement 2025", 30, "<PVPOJ/>", {"PVPOJ neobsahuje seznam zaměstnanců: "}},
      {"foreigners", 33, "<CizSdeleniUkonceni/>", {"Seznam - Hlášení cizinců pro ÚP  - neobsahuje seznam zaměstnanců "}},
      {"employer registration", 37, "<REGZELDOPL/>", {"REGZELDOPL neobsahuje seznam zaměstnanců"}},
      {"none recognised", 0, "<X/>", {}},
      {"above the kinds", 39, "<X/>", {}},
  };
  // `Employees` also expects success, so kinds 0 and 39 must return true with an empty list rather
  // than fail.
  for (const Case& c : cases) EXPECT_EQ(Employees(c.xml, c.kind), c.lines) << c.name;
}

TEST(ClientListingEmployees, OldSheetsWithoutSheetsGiveTheHeaderAlone) {
  // The five lines are three separators, the title and the column header; the sheets print them
  // even when there is nobody to list. A registration filing without an employee element prints
  // nothing at all, whereas one whose employee merely lacks a name still gets its header.
  EXPECT_EQ(Employees("<RELDP/>", 1).size(), 5U);
  EXPECT_TRUE(Employees("<PRIHL/>", 2).empty());
}

// A kind number has a meaning only together with the client. Kind 19 lists end notices for the
// default client but is a query here, and the ONZ list answers to kind 4 instead of 22.
TEST(ClientListingEmployees, SickLeaveClientKinds) {
  const auto older = TListingClient::SickLeave;
  for (int kind : {17, 18, 19})
    EXPECT_EQ(Employees("<DZDPN/>", kind, older), (std::vector<std::string>{"DZDPN", "- jeden dotaz"})) << kind;
  EXPECT_EQ(Employees("<PVPOJ/>", 13, older), std::vector<std::string>{"PVPOJ neobsahuje seznam zaměstnanců: "});
  // The filing does contain an employee with a name element, so the empty result comes from the
  // kind and not from missing data.
  EXPECT_TRUE(Employees("<ONZ><employee><name/></employee></ONZ>", 22, older).empty());
  EXPECT_TRUE(HasInOrder(Employees("<ONZ><employee><name/></employee></ONZ>", 4, older),
                         {"Seznam zaměstnanců pro elektronické podání ONZ: "}));
}

TEST(ClientListingCodes, LookupsTrimIgnoreCaseAndGiveEmptyForUnknown) {
  struct Case {
    // The look-ups share one signature, so a single table can drive them all.
    std::string (*lookup)(std::string_view);
    const char* code;
    const char* text;
  };
  // The same code can differ between lists: pension kind "2" gives one text in the general list
  // and another in the ONZ list. Two codes can also share a text, as "3" and "6" do for the
  // employment kind. The padded " m " and " 884 " check the trimming, and "cz" and "zc" the letter
  // case.
  const Case cases[] = {
      {SexText, " m ", "muž"},
      {SexText, "ž", "žena"},
      {SexText, "X", ""},
      {OnzActionText, "4", ""},
      {OnzActionText, "10", "Skončení příslušnosti k českým právním předpisům"},
      {RegistrationActionText, "5", "oprava chybně uvedených údajů zaměstnance"},
      {EmploymentKindText, "3", "dohoda o prac. činn."},
      {EmploymentKindText, "6", "dohoda o prac. činn."},
      {EmploymentKindText, "z", "student"},
      {OnzEmploymentKindText, "zc", "desátá dohoda o provedení práce u téhož zaměstnavatele"},
      {PensionKindText, "2", "invalidní plný"},
      {OnzPensionKindText, "2", "invalidní 3. stupně"},
      {MaritalStatusText, "3", ""},
      {CountryName, "cz", "Česko"},
      {CountryName, "XK", "Kosovo"},
      {OsszName, " 884 ", "Jeseník"},
      {OsszName, "100", ""},
  };
  // The failure message names only the code; for "2", which occurs twice, the expected text tells
  // the cases apart.
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace pel::clients::listing
