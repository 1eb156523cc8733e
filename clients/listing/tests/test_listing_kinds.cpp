// The kind listings: one small filing of each family with the lines it must
// give, the unknown codes, the house-number check of the old sheets, the
// sections of the premium statement by version and the sick-leave client's
// older forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "clients/listing/SubmissionListing.h"
#include "clients/listing/tests/listing_test_support.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::clients::listing {
namespace {

using testing::Details;
using testing::HasInOrder;
using testing::HasLine;
using testing::HasLineStarting;


// One sheet with a single address, so the house-number check has nothing to compare. Of the months
// only M1 and M10 are marked, which lets the expected row show the marks under their own columns
// with blanks between them, and inc has twelve digits to overrun its column.
const char kSheetsBefore2009[] =
    R"(<RELDP nam="Firma s.r.o." id="12345678" vs="777" str="Dlouhá" num="5" cit="Brno" pnu="60200">)"
    R"(<reldp typ="1" yer="2008"><client bno="8001011234"/><name fir="Jan" sur="Novák" tit="Ing."/>)"
    R"(<birth nam="Novák" dat="01.01.1980" cit="Praha"/><adr str="Krátká" num="1" cit="Brno" pnu="60300" pos="Brno"/>)"
    R"(<t1 cod="1" fro="01.01.2008" to="31.12.2008" din="366" M1="X" M10="X" M13="12" dex="0" inc="123456789012" dar="0"/>)"
    R"(<t2 cod="5" fro="01.02.2008" to="28.02.2008"/><items sdex="0" sinc="250000" sdar="0"/>)"
    R"(<comp cre="15.01.2009" fro="01.01.2000"/></reldp></RELDP>)";

// No month marks, excluded days or base are given, so the expected row ends after 365 with 68
// blanks: absent values still take up their columns. The empty dre likewise keeps its label on the
// line, "Oprava ze dne: ".
const char kSheets2009[] =
    R"(<RELDP version="1"><eldp09 typ="1" yer="2010" dre="" dep="777" nam="Jihlava"><client bno="8001011234"/>)"
    R"(<name fir="Jan" sur="Novák" tit=""/><adr str="Krátká" num="1" cit="Brno" pnu="60300" pos="Brno" cnt="CZ"/>)"
    R"(<t1 cod="1" sre="A" fro="01.01.2010" to="31.12.2010" din="365"/><comp nam="Firma" id="1" vs="2" fro="2000" cre="2011"/>)"
    R"(</eldp09></RELDP>)";

// The padded mal=" m " must still read as "muž", so blanks around a code may not spoil its lookup.
// In comp the codes cni and cnt differ, CZ against DE, so that the state that issued the number
// and the state of the address cannot be swapped unnoticed.
const char kRegistration[] =
    R"(<PRIHL><employee act="1" dep="777" fro="01.03.2008" dat="02.03.2008"><client bno="8001011234"/>)"
    R"(<name fir="Jan" sur="Novák" tit="" ona="Starý"/><birth nam="Novák" dat="01.01.1980" cit="Praha"/>)"
    R"(<stat cnt="CZ" mal=" m " sta="2" chl="1"/><job fro="01.03.2008" to="" rel="6" per="SK" tim="40" day="5" ear="30000"/>)"
    R"(<pens typ="2" tak="01.01.2007"/><comp nam="Firma" id="1" vs="2" cni="CZ" str="Dlouhá" num="5" cit="Brno" pnu="60200" cnt="DE"/>)"
    R"(</employee></PRIHL>)";

// act, dep, mal and the cnt of stat hold codes that come out as bare labels, while rel, per and
// typ hold codes that are put into words. Two pension periods check the numbering 1) and 2). The
// older sick-leave client reads this same text as kind 4.
const char kNotice[] =
    R"(<ONZ version="1.4"><employee act="4" dep="999" fro="01.03.2022" dat="02.03.2022"><client bno="8001011234"/>)"
    R"(<name fir="Eva" sur="Malá" tit=""/><stat cnt="XX" mal="Z"/><job fro="01.03.2022" rel="ZB" per="CZ"/>)"
    R"(<pens typ="8" tak=""/><insh cnr="111"/><comp nam="Firma" id="1" vs="2" nvs="3" oid="42"/>)"
    R"(<unemplcomp rsn="" typeempl="1"><pensionperiod fro="2001" to="2005"/><pensionperiod fro="2010" to="2012"/></unemplcomp>)"
    R"(</employee></ONZ>)";

// The first item has a year and no month and gives just "/2024"; the second is complete and gives
// the full line with income and excluded days. The obec element is there to be left out of the
// listing.
const char kAttachment[] =
    R"(<NEMPRI><datovaVeta><cisloPotvrzeni>Z123</cisloPotvrzeni><prijmeni>Nová</prijmeni><rodneCislo>855101/1234</rodneCislo>)"
    R"(<polozka><kalendarniRok>2024</kalendarniRok></polozka>)"
    R"(<polozka><kalendarniMesic>5</kalendarniMesic><kalendarniRok>2024</kalendarniRok><zapocitatelnyPrijem>100</zapocitatelnyPrijem><vylouceneDny>2</vylouceneDny></polozka>)"
    R"(<vyplatitUcetCR>A</vyplatitUcetCR><platba><ucetCislo>123</ucetCislo><bankaKod>0100</bankaKod></platba>)"
    R"(<vyplatitAdresa>a</vyplatitAdresa><obec>Brno</obec><kontaktniPracovnik>Petr</kontaktniPracovnik>)"
    R"(</datovaVeta></NEMPRI>)";

// The second form holds nothing but a birth number: its name line must still come, with the label
// alone, and the count must still be 2.
const char kEndNotice[] =
    R"(<PodaniHZUPN><FormularHZUPN><cisloPotvrzeni>C1</cisloPotvrzeni><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni>)"
    R"(<rodCislo>8001011234</rodCislo><pracovalDo>10.05.2024</pracovalDo></FormularHZUPN>)"
    R"(<FormularHZUPN><rodCislo>2</rodCislo></FormularHZUPN></PodaniHZUPN>)";

// jmeno and prijmeni occur twice, directly under the root for the employee and again inside
// pracovnik for whoever filled the form in. The names differ, so a line read from the wrong pair
// fails the test. The employee is listed given name first, the other surname first.
const char kDiscountNotice[] =
    R"(<podaniOzuspoj><typpodani>2</typpodani><datumOd>01.01.2023</datumOd><nazev>Firma</nazev><vs>99</vs>)"
    R"(<jmeno>Jan</jmeno><prijmeni>Novák</prijmeni><pracovnik><jmeno>Eva</jmeno><prijmeni>Mzdová</prijmeni>)"
    R"(<email>e@x.cz</email></pracovnik></podaniOzuspoj>)";

// The first form has month and year, the second a month only. That pins the separator: "4\2024"
// with both, a plain "5" without a trailing backslash when the year is absent.
const char kWorkAgreements[] =
    R"(<podaniVpdpp><formularVpdpp><obdobiMesic>4</obdobiMesic><obdobiRok>2024</obdobiRok><jmeno>Jan</jmeno>)"
    R"(<kodDpp>T</kodDpp></formularVpdpp><formularVpdpp><obdobiMesic>5</obdobiMesic></formularVpdpp></podaniVpdpp>)";

// Runs one fixture of each family through Details and compares the result with the lines written
// out in the table. A change of a label, a blank or an underline in a listing has to be repeated
// here.
TEST(ClientListingKinds, EachFamilyGivesItsLines) {
  struct Case {
    const char* family;
    // Picks the form by which the XML is read; the text itself does not decide it, as the
    // statement tests below show by listing one text under several kinds.
    int kind;
    std::string xml;
    // Labels keep their trailing blanks, and a line of one blank, " ", is a real line of the
    // listing that separates two blocks.
    std::vector<std::string> in_order;
  };
  // Besides the wording, the table fixes how codes are put into words. In the registration dep 777
  // becomes "Jihlava", sta 2 "ženatý (vdaná)" and per SK "Slovensko"; in the notice dep 999 is not
  // known and leaves "Pro ČSSZ : " with nothing after it. The 2009 sheets print the number 777 and
  // take the office's name from nam instead.
  const Case cases[] = {
      {"sheets before 2009", 1, kSheetsBefore2009,
       {"Elektronické podání evidenčních listů : ", kMainSeparator, "Název organizace : Firma s.r.o.", "ičo:12345678",
        "var s. : 777", "Adresa org.: ", " Dlouhá 5", " Brno", " 60200", " ", "Počet ev.listů : 1", " ", kMainSeparator,
        std::string(29, ' ') + "Výpis Ev.Listů" + std::string(23, ' '), kMainSeparator, "Typ ELDP: 1 Rok: 2008",
        "IDENTIFIKACE POJIŠTĚNCE :", std::string(26, '-'), "Jméno : Jan  Příjmení : Novák Titul : Ing.",
        "Rodné příjmení: Novák", " ", "RČ: 8001011234", "Datum nar. : 01.01.1980", "Místo nar. : Praha", " ",
        "Adresa : ", "Ulice: Krátká 1", "Obec : Brno", "Psč  : 60300", "Pošta: Brno", " ",
        "PRŮBĚH POJIŠTĚNÍ V DANÉM ROCE :", std::string(32, '-'),
        "Kód  Od          Do          Dny  1 2 3 4 5 6 7 8 9 10 11 12 1-12  Vyl.Doby  Vym. základ  Doby odečt.",
        // inc is cut to its column of 11.
        "  1  01.01.2008  31.12.2008  366  X                  X         12         0  12345678901           0",
        "Druh  Od          Do", "   5  01.02.2008  28.02.2008", "Vylouč.doby celkem : 0",
        "Vym.  zákl. celkem : 250000", "Doby odečt. celkem : 0", "Datum vyhotovění ELDP : 15.01.2009",
        "Výdělečná činnost v organizaci od : 01.01.2000", " ", kMainSeparator, " "}},
      {"sheets 2009", 3, kSheets2009,
       {"Elektronické podání evidenčních listů (2009 a novější): ", kMainSeparator, kMainSeparator,
        "Typ ELDP: 1 Rok: 2010 Oprava ze dne: ", "Kód OSSZ: 777 Název OSSZ: Jihlava", "Stát : CZ", " ",
        "Kód MR  Od          Do          Dny  1 2 3 4 5 6 7 8 9 10 11 12 1-12  Vyl.Doby  Vym. základ  D.odečt.",
        "  1  A  01.01.2010  31.12.2010  365" + std::string(68, ' '),
        "Identifikační údaje zaměstnavatele a popisky :", std::string(47, '-'), "Název zaměstnavatele : Firma",
        "IČ : 1 Variabilní symbol :2", "Výdělečná činnost v organizaci od : 2000", "Datum vyhotovění ELDP : 2011"}},
      {"registration", 2, kRegistration,
       {"Elektronické podání přihlášek a odhlášek zaměstnanců - organizací : ", kMainSeparator,
        "Počet odesílaných položek : 1", kMainSeparator, " ", "Typ podání : přihláška  Pro ČSSZ : Jihlava",
        "Platnost od : 01.03.2008", "Datum vyhotovení : 02.03.2008", std::string(56, '*'), " ",
        "Základní identifikace pojištěnce : ", std::string(34, '-'), "Jméno : Jan  Příjmení : Novák Titul : ",
        "Rodné příjmení : Novák", "Všechna předch. příjmení : Starý", " ", "RČ : 8001011234",
        "Státní občanství : Česko", " ", "Pohlaví : muž  Rodinný stav : ženatý (vdaná)", "Počet vych. dětí : 1",
        "Informace o zaměstnání :", "Druh výdělečné činnosti : dohoda o prac. činn.",
        "Místo výkonu(stát) : Slovensko", "Hodin : 40 Dnů : 5", "Předpokládaný hrubý měs. příjem : 30000",
        "Druh důchodu : invalidní plný", "Důchodu pobírán od : 01.01.2007", " ", kMainSeparator, " ",
        "Identifikace zaměstnavatele : ", std::string(29, '*') + " ", "Název zaměstnavatele : Firma",
        "IČ : 1 Variabilní symbol :2", "Stát, který IČ vydal : Česko", "Ulice : Dlouhá 5", "Obec  : Brno",
        "Psč   : 60200", "Stát  : Německo"}},
      {"notice of employment, unknown codes show their label alone", 22, kNotice,
       {"Elektronické podání oznámení o nástupu do zaměstnání/skončení(ONZ): ", kMainSeparator,
        "Typ podání :   Pro ČSSZ : ", "Státní občanství : ", "Pohlaví : ",
        "Druh výdělečné činnosti : devátá dohoda o provedení práce u téhož zaměstnavatele",
        "Místo výkonu(stát) : Česko", "Druh důchodu : invalidní 1. nebo 2. stupně",
        "Údaje o zdravotním pojištění a jiném nem poj. :", "Kód zdr. poj. : 111", " ", kMainSeparator, " ",
        "Identifikace zaměstnavatele : ", "Nový variabilní symbol :3", "ID pojistného vztahu :42",
        "Podpora v nezaměstnanosti – :", "Důvod neposkytnutí podkladů: ", "Druh zaměstnání : 1",
        "doba důchodového pojištění – :", "1) od :2001", "1) do :2005", "2) od :2010", "2) do :2012"}},
      {"sick-benefit attachment", 8, kAttachment,
       {"Elektronické podání příloh k žádosti o dávku nemocenského pojištění (NEMPRI): ", kMainSeparator,
        "Počet odesílaných položek : 1", kMainSeparator, "1)", "Číslo rozhodnutí : Z123", " ", "Zaměstnavatel : ", " ",
        "Zaměstnanec :  Nová", "rč. : 855101/1234", " ", "/2024",
        "Období : 5/2024 započítatelný příjem : 100 vyloučené dny : 2", " ", " ", "Platební údaje : ",
        "Vyplatit na účet ČR : A", "Číslo účtu : 123", "Id kód banky : 0100", "Vyplácení na adresu : a", " ",
        "Kontaktní pracovník : Petr", " ", " "}},
      {"end of sick leave", 19, kEndNotice,
       {"Elektronické podání hlášení zaměstnavatele pojištěné při ukončení DPN: ", kMainSeparator,
        "Počet odesílaných položek : 2", kMainSeparator, "1)", "Číslo potvrzení : C1", " ", "Zaměstnavatel : ", " ", " ",
        "Zaměstnanec : Jan Novák", "rč. : 8001011234", " ", "Datum práce do : 10.05.2024", "2)",
        "Zaměstnanec : ", "rč. : 2"}},
      {"sick-leave query", 17, R"(<DZDPN vs="1"><DatumOd>2024-01-01</DatumOd><DatumDo>2024-01-31</DatumDo></DZDPN>)",
       {"Dotaz na dočasnou pracovní neschopnost.", "Dotaz DPN od : 2024-01-01", "Dotaz DPN do : 2024-01-31"}},
      {"premium discount", 24, kDiscountNotice,
       {"Oznámení záměru uplatňovat slevu na pojistném.", "Skončení záměru",
        "Záměr uplatňovat slevu na pojistném ode dne : 01.01.2023", " ", "Zaměstnavatel : ", "Firma : Firma",
        "Variabilní symbol : 99", " ", "Zaměstnanec : Jan Novák", "Vyplnil : Mzdová Eva", "e-mail : e@x.cz"}},
      {"work agreements", 25, kWorkAgreements,
       {"Elektronické podání výkaz příjmů zaměstnancůna základě dohody o provedení práce : ", kMainSeparator,
        "Počet odesílaných položek : 2", kMainSeparator, "1)", "Za období : 4\\2024", "Zaměstnavatel : ", " ", " ",
        "Zaměstnanec : Jan", "Kód DPP: T", " ", "2)", "Za období : 5"}},
  };
  for (const Case& c : cases) {
    // The families share the same assertions, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.family);
    const auto d = Details(c.xml, c.kind);
    // A failed read ends the whole test, and the families after it are not run; comparing the
    // lines of a failed listing would only add noise.
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(HasInOrder(d.lines, c.in_order));
    // These filings carry no conflicting house numbers, so a raised flag here means that the check
    // fires where it should not.
    EXPECT_FALSE(d.data_error);
  }
}

// Tells apart lines that go away with their element from headings that stay without it. Several
// cases compare the complete list, so an extra line fails as well as a missing one.
TEST(ClientListingKinds, AbsentElementsDropTheirLines) {
  const auto attachment = Details(kAttachment, 8);
  // The fixture gives no kind of request, and the label must then be missing too, unlike the
  // unknown codes of the notice, which keep theirs.
  EXPECT_FALSE(HasLineStarting(attachment.lines, "Druh žádosti : "));
  // "a" is not the chosen mark: the address way shows no details.
  EXPECT_FALSE(HasLine(attachment.lines, "Obec : Brno"));
  // Type 2 gives "Skončení záměru", but code 4 has no wording: the complete list below has no type
  // line, no date line and no line for who filled it in. The employer and employee headings
  // remain, although their elements are absent too.
  const auto discount = Details("<podaniOzuspoj><typpodani>4</typpodani></podaniOzuspoj>", 24);
  EXPECT_EQ(discount.lines, (std::vector<std::string>{"Oznámení záměru uplatňovat slevu na pojistném.", " ",
                                                      "Zaměstnavatel : ", " ", "Zaměstnanec : "}));
  // Without their root the query and the notice keep their first line.
  EXPECT_EQ(Details("<X/>", 17).lines, std::vector<std::string>{"Dotaz na dočasnou pracovní neschopnost."});
  // The first line names the form and is written before the root is looked for, so a foreign
  // document still yields exactly this one line.
  EXPECT_EQ(Details("<X/>", 24).lines, std::vector<std::string>{"Oznámení záměru uplatňovat slevu na pojistném."});
  // A registration without a name keeps the birth-number line of its birth block.
  const auto reg = Details(R"(<PRIHL><employee act="9"><client bno="1"/><birth nam="X"/></employee></PRIHL>)", 2);
  // act 9 is unknown and dep is absent, so both labels share one line with empty values. The line
  // for former surnames comes from the birth block and appears even though no name element could
  // supply them.
  EXPECT_TRUE(HasInOrder(reg.lines, {"Typ podání :   Pro ČSSZ : ", "Všechna předch. příjmení : ", " ", "RČ : 1"}));
  // This heading belongs to the name element and goes away with it.
  EXPECT_FALSE(HasLine(reg.lines, "Základní identifikace pojištěnce : "));
  // The employer heading stands even when the last record has no employer.
  EXPECT_TRUE(HasLine(reg.lines, "Identifikace zaměstnavatele : "));
  // The heading of the employer block is unconditional, while its value lines need a comp element.
  EXPECT_FALSE(HasLineStarting(reg.lines, "Název zaměstnavatele"));
}

// Registrations and notices list the same two permanent addresses; only the
// notice names the post office of each street, and adds its contact address.
TEST(ClientListingKinds, PermanentAddressesOfRegistrationsAndNotices) {
  // Both addresses carry a post office, so its absence from the registration must come from the
  // form and not from the data. The second has no cnt, and neither family may print a state line
  // for it.
  const std::string addresses =
      R"(<adr str="Krátká" num="1" cit="Brno" pnu="60300" pos="Brno 3" cnt="DE"/>)"
      R"(<fdr str="Nová" num="7" cit="Jihlava" pnu="58601" pos="Jihlava 1"/>)";
  struct Case {
    const char* family;
    int kind;
    std::string xml;
    // A complete, unbroken run of lines from the first heading to the closing blank line.
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"registration", 2, "<PRIHL><employee act=\"1\">" + addresses + "</employee></PRIHL>",
       {"Adresa trvalý pobyt : ", "Ulice : Krátká 1", "Obec  : Brno", "Psč   : 60300", "Stát  : Německo", " ",
        "Adresa trvalý pobyt v ČR : ", "Ulice : Nová 7", "Obec  : Jihlava", "Psč   : 58601", " "}},
      {"notice of employment, with its contact address", 22,
       "<ONZ version=\"1.4\"><employee act=\"1\">" + addresses +
           R"(<cdr str="Úzká" num="2" cit="Tábor" pnu="39001" pos="Tábor 1" cnt="SK"/></employee></ONZ>)",
       {"Adresa trvalý pobyt : ", "Ulice : Krátká 1", "Obec  : Brno", "Psč   : 60300", "Pošta : Brno 3",
        "Stát  : Německo", " ", "Adresa trvalý pobyt v ČR : ", "Ulice : Nová 7", "Obec  : Jihlava", "Psč   : 58601",
        "Pošta : Jihlava 1", " ", "Kontaktní Adresa : ", "Ulice : Úzká 2", "Obec  : Tábor", "Psč   : 39001",
        "Pošta : Tábor 1", "Stát  : Slovensko", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const auto d = Details(c.xml, c.kind);
    ASSERT_TRUE(d.ok);
    // The first heading marks where the address blocks start; what the listing prints before it is
    // of no concern here.
    const auto at = std::find(d.lines.begin(), d.lines.end(), c.lines.front());
    // Guards the slice below. Were the heading missing, at would be the end of the list, zero
    // lines would be left, and building the range would run past the end.
    ASSERT_LE(c.lines.size(), static_cast<std::size_t>(d.lines.end() - at));
    // Exact equality is what proves that the registration leaves the post office out: a "Pošta :
    // Brno 3" in fifth place would stand where "Stát  : Německo" is expected.
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(c.lines.size())), c.lines);
  }
}

// A filing without any reldp still lists its head: the count is printed as 0 instead of being
// dropped, and no sheet is begun.
TEST(ClientListingKinds, OldSheetsWithOnlyTheFilingCountNone) {
  const auto d = Details(R"(<RELDP nam="F"/>)", 1);
  EXPECT_TRUE(HasLine(d.lines, "Počet ev.listů : 0"));
  EXPECT_FALSE(HasLineStarting(d.lines, "Typ ELDP"));
}

// The employer block is written once, after the records, from the comp of the last employee. Two
// records with different employers show both halves of the rule: the second name is listed and the
// first is not.
TEST(ClientListingKinds, EmployerBlockComesFromTheLastRecordOnly) {
  const auto d = Details(R"(<PRIHL><employee act="1"><comp nam="První"/></employee>)"
                         R"(<employee act="2"><comp nam="Druhá"/></employee></PRIHL>)",
                         2);
  EXPECT_TRUE(HasLine(d.lines, "Název zaměstnavatele : Druhá"));
  EXPECT_FALSE(HasLine(d.lines, "Název zaměstnavatele : První"));
  // The count rules out a heading repeated for each record, which the two checks above would let
  // through.
  EXPECT_EQ(std::count(d.lines.begin(), d.lines.end(), "Identifikace zaměstnavatele : "), 1);
}

// The check compares the second adr of a sheet with the street and number of the filing itself. It
// reports a conflict only when the streets agree and the numbers do not, both taken without their
// surrounding blanks.
TEST(ClientListingHouseNumber, SecondAddressOfTheFilingsStreetMustKeepItsNumber) {
  struct Case {
    const char* name;
    // Placed after a first address "X" 1, which matches the filing's street in none of the cases,
    // so the outcome depends on this element alone.
    const char* second_address;
    bool flagged;
  };
  // The filing is at number 5. " Dlouhá " with 7 is the same street with another number and is
  // flagged; " 5 " trims to 5 and passes; with "Jiná" the 7 is never held against the 5.
  const Case cases[] = {
      {"same street, other number", R"(<adr str=" Dlouhá " num="7"/>)", true},
      {"same street, same number after trimming", R"(<adr str="Dlouhá" num=" 5 "/>)", false},
      {"other street, other number", R"(<adr str="Jiná" num="7"/>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading std::string is needed because two character pointers cannot be joined with +.
    const std::string sheet = std::string(R"(<reldp typ="1"><name fir="A" sur="B"/><adr str="X" num="1"/>)") +
                              c.second_address + "</reldp>";
    // Two such sheets: the message comes once, the listing goes on.
    const auto d = Details(R"(<RELDP str="Dlouhá" num="5">)" + sheet + sheet + "</RELDP>", 1);
    EXPECT_EQ(d.data_error, c.flagged);
    // Both sheets hold the same conflict, yet a flagged case must give one message and not two.
    EXPECT_EQ(d.messages.size(), c.flagged ? 1U : 0U);
    // The insurance heading is printed once for each sheet. Two of them show that neither sheet is
    // cut short by the message.
    EXPECT_EQ(std::count(d.lines.begin(), d.lines.end(), "PRŮBĚH POJIŠTĚNÍ V DANÉM ROCE :"), 2);
  }
}

// Calls ListSubmissionDetails directly, without the message list that Details returns, and expects
// the warning in the dialog host instead.
TEST(ClientListingHouseNumber, WithoutARouteTheWarningGoesToTheSuitesBox) {
  // The recording host has to be in place before the listing runs, as it stands in for a box that
  // would wait for a user.
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  // The cast holds only because the host installed on the line above is a RecordingDialogHost;
  // install another type and it is undefined behaviour.
  auto& recorded = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  std::vector<std::string> lines;
  bool data_error = false;
  std::string request_id;
  // Street "A" has number 1 in the filing and 2 in the second address. The call still returns
  // true: a conflict of numbers sets data_error but does not make the listing fail.
  ASSERT_TRUE(ListSubmissionDetails(R"(<RELDP str="A" num="1"><reldp><adr/><adr str="A" num="2"/></reldp></RELDP>)",
                                    &lines, 1, data_error, request_id));
  EXPECT_TRUE(data_error);
  // Looks for a fragment of the message, so the rest of its wording may change without breaking
  // the test.
  EXPECT_TRUE(recorded.saw("neshodují se č. popisná"));
}

// Carries the elements of all the versions at once, so what is listed depends on the kind alone.
// The amounts differ from one another, 10 and 100 for the bases, 3 and 4 for the differences, and
// so show which element a line was read from.
const char kStatement[] =
    R"(<PVPOJ><pvpoj><prehled typPrehledu="Z" corrIDStorna="c-1"/><mesic>3</mesic><rok>2023</rok>)"
    R"(<nazev>Firma</nazev><ulice>Dlouhá</ulice><cisloDomu>5</cisloDomu><uhrnVymerovacichZakladuPsDS>10</uhrnVymerovacichZakladuPsDS>)"
    R"(<uhrnVymerovacichZakladu>100</uhrnVymerovacichZakladu><pojistneZamestnance>7</pojistneZamestnance>)"
    R"(<pojistneCelkem>30</pojistneCelkem><slevyVyse>1</slevyVyse><uhrnZuctovanychNahrad>2</uhrnZuctovanychNahrad>)"
    R"(<rozdilPojistneNahrady>3</rozdilPojistneNahrady><rozdilPojistneSlevyDavky>4</rozdilPojistneSlevyDavky>)"
    R"(<sleva><pocetZamestnancu>1</pocetZamestnancu><zamestnanec><prijmeni>Nová</prijmeni><duvodSlevy>K</duvodSlevy></zamestnanec></sleva>)"
    R"(<jmeno>Eva</jmeno><prijmeni>Mzdová</prijmeni><poznamka></poznamka></pvpoj></PVPOJ>)";

// Lists one statement under seven kinds and checks which sections each prints. The first group of
// lines is common to all; the flags cover the sections that come and go.
TEST(ClientListingPremium, SectionsFollowTheSchemaVersion) {
  struct Case {
    int kind;
    // The flags are compared with what was found, so false means that the section must be absent,
    // not that it goes unchecked.
    bool base_with_ds, discount, section_21a, compensation, single_difference, benefits;
  };
  // Kind 23 alone has the discount section and alone lacks the base with ds. 6 and 7 behave alike,
  // as do 5 and 10. 13 differs from 5 by having no compensation section, and 21 drops the benefits
  // as well.
  const Case cases[] = {
      {23, false, true, true, false, false, false},
      {6, true, false, false, true, true, false},
      {7, true, false, false, true, true, false},
      {5, true, false, true, true, false, true},
      {10, true, false, true, true, false, true},
      {13, true, false, true, false, false, true},
      {21, true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto d = Details(kStatement, c.kind);
    const auto& l = d.lines;
    EXPECT_TRUE(HasInOrder(l, {"Elektronické přehledu o výši pojistného (PVPOJ): ", kMainSeparator, "Typ podání : opravný",
                               "CorrId stornovaneho zaznamu : c-1", "Období 3/2023", " ",
                               "Identifikační údaje zaměstnavatele :", "Název zaměstnavatele : Firma", "Adresa :",
                               "Ulice: Dlouhá 5", "Pojistné :", "Pojistné zaměstnance : 7", "Pojistné celkem : 30"}));
    EXPECT_EQ(HasLine(l, "Úhrn vyměřovacích základů s ds. : 10"), c.base_with_ds);
    // The underlines before and after the employee fix the frame of the list. "Nová " ends in a
    // blank because the fixture gives this employee no first name, and the joining blank stays.
    EXPECT_EQ(HasInOrder(l, {"Pojistné celkem : 30", "Počet zaměstnanců s upl. slevou : 1",
                             "Úhrn vyměřovacích základů s upl. slevou : 100", "Zaměstnanci se slevou :",
                             std::string(43, '-'), "Nová ", "Důvod uplatnění slevy : K", std::string(43, '-')}),
              c.discount);
    EXPECT_EQ(HasLine(l, "Úhrn slev na pojistném podle § 21a zákona - Výše slevy : 1"), c.section_21a);
    EXPECT_EQ(HasInOrder(l, {" ", "Náhrady mzdy :", "Úhrn zúčtovaných náhrad mzdy : 2"}), c.compensation);
    // The same label serves two sections, and only the amount tells them apart: 3 comes from
    // rozdilPojistneNahrady, the 4 checked below from rozdilPojistneSlevyDavky.
    EXPECT_EQ(HasLine(l, "Rozdíl mezi pojistným celkem : 3"), c.single_difference);
    EXPECT_EQ(HasInOrder(l, {"Dávky :", "Rozdíl mezi pojistným celkem : 4"}), c.benefits);
    EXPECT_TRUE(HasInOrder(l, {"OSSZ :", "Vyplnil : Nová Eva"}));
    // poznamka is present but empty, and an empty note must not leave a bare label.
    EXPECT_FALSE(HasLineStarting(l, "Poznámka"));
  }
}

// N and Storno have their own wording here, as Z has above. An unknown code and a missing
// attribute both end as "nezjištěno", so the type line is never left empty.
TEST(ClientListingPremium, StatementTypeAndMissingOverview) {
  struct Case {
    const char* attribute;
    const char* type;
  };
  const Case cases[] = {{R"(typPrehledu="N")", "řádný"},
                        {R"(typPrehledu="Storno")", "storno"},
                        {R"(typPrehledu="X")", "nezjištěno"},
                        {"", "nezjištěno"}};
  for (const Case& c : cases) {
    const auto d = Details(std::string("<PVPOJ><pvpoj><prehled ") + c.attribute + "/></pvpoj></PVPOJ>", 13);
    // The label of the cancelled record stays even though none of these statements names one.
    EXPECT_TRUE(HasInOrder(d.lines, {std::string("Typ podání : ") + c.type, "CorrId stornovaneho zaznamu : "}));
  }
  // Without the prehled element the listing stops after the title and its separator; not even the
  // type line is printed.
  EXPECT_EQ(Details("<PVPOJ><pvpoj/></PVPOJ>", 13).lines,
            (std::vector<std::string>{"Elektronické přehledu o výši pojistného (PVPOJ): ", kMainSeparator}));
}

// The same kind numbers can mean other forms for this client, so a change to a shared form has to
// be checked under both clients.
TEST(ClientListingOlderClient, SickLeaveClientKeepsItsOlderForms) {
  // Passed as the third argument of Details; the tests above leave it out and get the newer forms.
  const auto older = TListingClient::SickLeave;
  // Kind 19 is the end-of-sick-leave notice elsewhere; here it is a query that answers with two
  // fixed lines.
  EXPECT_EQ(Details("<DZNP/>", 19, older).lines,
            (std::vector<std::string>{"Dotaz na ostatní dávky pracovní neschopnosti", "zatím nezpracováno"}));
  // This client takes the sick-leave query under 18, where the tests above use 17.
  EXPECT_TRUE(HasLine(Details("<DZDPN><DatumOd>1</DatumOd></DZDPN>", 18, older).lines, "Dotaz DPN od : 1"));
  // The newer notice has no form here: the result is an empty list, without even a title.
  EXPECT_TRUE(Details(kNotice, 22, older).lines.empty());
  // The notice is listed under kind 4. It keeps the new variable symbol but leaves out the oid and
  // the unemployment block, both of which the fixture holds, so the form is what omits them.
  const auto notice = Details(kNotice, 4, older).lines;
  EXPECT_TRUE(HasLine(notice, "Nový variabilní symbol :3"));
  EXPECT_FALSE(HasLineStarting(notice, "ID pojistného vztahu"));
  EXPECT_FALSE(HasLineStarting(notice, "Podpora v nezaměstnanosti"));
  const auto attachment = Details(kAttachment, 8, older).lines;
  EXPECT_FALSE(HasLine(attachment, "Platební údaje : "));
  // The contact gets a heading of its own in place of the payment block, which this form does not
  // have.
  EXPECT_TRUE(HasInOrder(attachment, {" ", "Kontaktní pracovník :", "Kontaktní pracovník : Petr"}));
  const auto statement = Details(kStatement, 5, older).lines;
  // The order matters: the plain base of 100 follows the employee's premium, while the base with
  // ds. precedes it.
  EXPECT_TRUE(HasInOrder(statement, {"Úhrn vyměřovacích základů s ds. : 10", "Pojistné zaměstnance : 7",
                                     "Úhrn vyměřovacích základů : 100"}));
}

}  // namespace
}  // namespace pel::clients::listing
