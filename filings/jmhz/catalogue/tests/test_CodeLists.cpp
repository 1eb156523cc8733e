// The code lists: look-up names and their case rule, the lists sharing
// rows, a code's text, the ELDP codes, and the countries from the shipped data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/catalogue/tests/catalogue_fixture.h"

namespace pel::filings::jmhz {
namespace {

// One load of the built data serves the whole suite, and the data are reset after its last test.
// The tests share these rows and only read them. The spans they get are views that own nothing, so
// a span must not be kept past the reset.
class JmhzCodeLists : public testing::BuiltCatalogue {};

// Asks for each name and checks both the answer and the row count. Folding covers the plain
// letters a to z only: "CIS DRUH DůCHODU" is found, while a capital Ů makes the name a different
// one. The spellings without accents are found as names in their own right.
TEST_F(JmhzCodeLists, LookUpNamesIgnoreTheCaseOfPlainLettersOnly) {
  struct Case {
    const char* name;
    bool found;
    int count;
  };
  // Spaces at the end count. "C_DUVUKSLUZPOM " carries one in its name and is not found without
  // it, while "C_ZPOJ " is refused because that name has none. Found with a count of 0 means a
  // known list that has no rows, which is a different answer from an unknown name.
  const Case cases[] = {
      {"c_zpoj", true, 10},
      {"C_ZPOJ", true, 10},
      {"c zpoj", true, 10},
      {"C_ZPOJ ", false, 0},
      {"CIS Druh důchodu", true, 7},
      {"cis druh duchodu", true, 7},
      {"CIS DRUH DůCHODU", true, 7},   // plain letters in capitals, ů as written
      {"CIS DRUH DŮCHODU", false, 0},  // Ů is not ů
      {"C_DUVUKSLUZPOM ", true, 7},
      {"C_DUVUKSLUZPOM", false, 0},
      {"C DUVUKSLUZPOM", true, 7},
      {"CIS Důvod pro volný přístup na ", true, 22},
      {"CIS Důvod pro volný přístup na", false, 0},
      {"CIS Duvod pro volny pristup na", true, 22},
      {"CIS Druh činnosti", true, 45},
      {"CIS Druhů činností", true, 43},
      {"CIS Klasif. postavení v zaměstn", true, 35},
      {"CIS Typ akce2", true, 3},
      {"cis c_stat", true, 250},
      {"CIS Klasifikace ekonomických či", true, 0},
      {"CIS Klasifikace ekonomickych ci", true, 0},
      {"", false, 0},
      {"Nic", false, 0},
  };
  for (const Case& c : cases) {
    // A fresh span for each case, so the count of 0 expected for an unknown name also proves that
    // no rows were handed out.
    std::span<const TCisRow> rows;
    EXPECT_EQ(FindCodeList(c.name, rows), c.found) << '"' << c.name << '"';
    EXPECT_EQ(static_cast<int>(rows.size()), c.count) << '"' << c.name << '"';
  }
}

// Pins the size and both ends of each list, so a row added, lost or moved at an end shows up here.
// Accented and plain spellings stand as separate cases, because each must lead to the list by
// itself.
TEST_F(JmhzCodeLists, EveryBuiltInNameGivesItsListWithItsFirstAndLastCode) {
  struct Case {
    const char* name;
    std::size_t count;
    const char* first;
    const char* last;
  };
  // The counts include the row with code "0" that most lists start with: "C_AN" has 3 rows, from
  // "0" to "N". The rows keep their own order and are not sorted by code, as "CIS Pracovní režim"
  // shows by running from "4" to "3".
  const Case cases[] = {
      {"C_DUVUKSLUZPOM ", 7, "0", "6"},
      {"C DUVUKSLUZPOM", 7, "0", "6"},
      {"C_ZPOJ", 10, "0", "999"},
      {"C ZPOJ", 10, "0", "999"},
      {"CIS Bližší určení pracovněprávn", 4, "0", "3"},
      {"CIS Blizsi urceni pracovnepravn", 4, "0", "3"},
      {"CIS Druh činnosti", 45, "0", "ZC"},
      {"CIS Druh cinnosti", 45, "0", "ZC"},
      {"CIS Druh důchodu", 7, "0", "C"},
      {"CIS Druh duchodu", 7, "0", "C"},
      {"CIS Druh pracovního oprávnění", 5, "0", "4"},
      {"CIS Druh pracovniho opravneni", 5, "0", "4"},
      {"CIS Druh zaměstnání", 3, "0", "2"},
      {"CIS Druh zamestnani", 3, "0", "2"},
      {"CIS Druhů činností", 43, "0", "ZC"},
      {"CIS Druhu cinnosti", 43, "0", "ZC"},
      {"CIS Důvod neposkytnutí podkladů", 3, "0", "3"},
      {"CIS Duvod neposkytnuti podkladu", 3, "0", "3"},
      {"CIS Důvod předčasného ukončení", 4, "0", "3"},
      {"CIS Duvod predcasneho ukonceni", 4, "0", "3"},
      {"CIS Důvod pro volný přístup na ", 22, "0", "21"},
      {"CIS Duvod pro volny pristup na", 22, "0", "21"},
      {"CIS Důvod ukončení PPV", 16, "0", "15"},
      {"CIS Duvod ukonceni PPV", 16, "0", "15"},
      {"CIS Důvod ukončení služ. poměru", 7, "0", "6"},
      {"CIS Duvod ukonceni sluz pomeru", 7, "0", "6"},
      {"CIS Důvod uplatnění slevy", 8, "0", "G"},
      {"CIS Duvod uplatneni slevy", 8, "0", "G"},
      {"CIS Hospodářská a finanční kont", 5, "0", "4"},
      {"CIS Hospodarska a financni kont", 5, "0", "4"},
      {"CIS Kategorie dosaženého vzdělá", 17, "0", "Z"},
      {"CIS Kategorie dosazeneho vzdela", 17, "0", "Z"},
      {"CIS Kategorizace rizika", 4, "0", "7"},
      {"CIS Klasif. postavení v zaměstn", 35, "0", "6110"},
      {"CIS Klasif postaveni v zamestn", 35, "0", "6110"},
      {"CIS Kolektivní smlouva", 6, "0", "5"},
      {"CIS Kolektivni smlouva", 6, "0", "5"},
      {"CIS Krajské pobočky ÚP ČR", 15, "0", "ZLK"},
      {"CIS Krajske pobocky UP CR", 15, "0", "ZLK"},
      {"CIS Nástroj (opatření)", 5, "0", "4"},
      {"CIS Nastroj opatreni", 5, "0", "4"},
      {"CIS Pohlaví", 5, "0", "Ž"},
      {"CIS Pohlavi", 5, "0", "Ž"},
      {"C_POHL", 5, "0", "Ž"},
      {"C POHL", 5, "0", "Ž"},
      {"CIS Pořadí dítěte", 5, "0", "N"},
      {"CIS Poradi ditete", 5, "0", "N"},
      {"CIS poživatel důchodu", 4, "0", "3"},
      {"CIS pozivatel duchodu", 4, "0", "3"},
      {"CIS Pracovní režim", 4, "4", "3"},
      {"CIS Pracovni rezim", 4, "4", "3"},
      {"CIS Průběh práce", 5, "0", "4"},
      {"CIS Prubeh prace", 5, "0", "4"},
      {"CIS Rozhodná skutečnost", 13, "0", "12"},
      {"CIS Rozhodna skutecnost", 13, "0", "12"},
      {"CIS Sektor", 9, "0", "08"},
      {"CIS Specifikace cizozemského no", 4, "0", "N"},
      {"CIS Specifikace cizozemskeho no", 4, "0", "N"},
      {"CIS Stav formuláře", 4, "0", "C"},
      {"CIS Stav formulare", 4, "0", "C"},
      {"CIS Typ akce", 11, "0", "10"},
      {"CIS Typ akce2", 3, "0", "10"},
      {"CIS Typ daňové identifikace", 5, "0", "J"},
      {"CIS Typ danove identifikace", 5, "0", "J"},
      {"CIS Typ dokladu", 4, "0", "O"},
      {"CIS Typ formuláře", 4, "0", "S"},
      {"CIS Typ formulare", 4, "0", "S"},
      {"CIS Typ podání", 4, "0", "S"},
      {"CIS Typ podani", 4, "0", "S"},
      {"CIS Typ přihlášky", 3, "0", "2"},
      {"CIS Typ prihlasky", 3, "0", "2"},
      {"CIS Typ odhlášky", 3, "0", "2"},
      {"CIS Typ odhlasky", 3, "0", "2"},
      {"CIS Typ zaměstnavatele", 4, "0", "3"},
      {"CIS Typ zamestnavatele", 4, "0", "3"},
      {"CIS Typ zdravotního omezení", 6, "0", "5"},
      {"CIS Typ zdravotniho omezeni", 6, "0", "5"},
      {"CIS Zdravotní pojišťovny", 10, "0", "999"},
      {"CIS Zdravotni pojistovny", 10, "0", "999"},
      {"CIS Odlozeny prijem", 7, "0", "6"},
      {"C_AN", 3, "0", "N"},
      {"C AN", 3, "0", "N"},
      {"CIS Stát", 250, "0", "ZW"},
      {"CIS Okresy", 90, "0", "894"},
  };
  for (const Case& c : cases) {
    std::span<const TCisRow> rows;
    // A failed ASSERT ends the whole test, not just this case. That is needed here, since front()
    // and back() below are undefined on an empty span.
    ASSERT_TRUE(FindCodeList(c.name, rows)) << '"' << c.name << '"';
    ASSERT_EQ(rows.size(), c.count) << c.name;
    EXPECT_EQ(rows.front().Code, c.first) << c.name;
    EXPECT_EQ(rows.back().Code, c.last) << c.name;
    for (const TCisRow& row : rows) EXPECT_FALSE(row.Code.empty()) << c.name;
  }
}

// Compares the addresses of the rows as well as their number, so a second list with equal texts
// would not pass. The names of a group must lead to one stored list.
TEST_F(JmhzCodeLists, NamesOfOneListGiveTheSameRows) {
  // The first group joins two subjects, přihlášky and odhlášky, so a change to the rows of one
  // changes the other as well.
  const std::vector<std::vector<const char*>> groups = {
      {"CIS Typ přihlášky", "CIS Typ prihlasky", "CIS Typ odhlášky", "CIS Typ odhlasky"},
      {"CIS Pohlaví", "CIS Pohlavi", "C_POHL", "C POHL"},
      {"CIS C_STAT", "CIS C STAT", "CIS Stát", "CIS Stat"},
  };
  for (const auto& names : groups) {
    // The rows of the group's first name are the measure for the rest; the inner loop compares
    // that name with itself too, which costs nothing.
    std::span<const TCisRow> first;
    ASSERT_TRUE(FindCodeList(names[0], first));
    for (const char* name : names) {
      std::span<const TCisRow> rows;
      ASSERT_TRUE(FindCodeList(name, rows)) << name;
      EXPECT_EQ(rows.data(), first.data()) << name;
      EXPECT_EQ(rows.size(), first.size()) << name;
    }
  }
  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("CIS Typ odhlášky", rows));
  ASSERT_EQ(rows.size(), 3u);
  // Positions count from 0, so 2 is the last of three rows; the size is asserted first to keep the
  // position within the list.
  EXPECT_EQ(CisRowAt(rows, 2).Name, "Mzdová účtárna");
  ASSERT_TRUE(FindCodeList("C_POHL", rows));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(CisRowAt(rows, 4).Code, "Ž");
}

TEST_F(JmhzCodeLists, CountriesComeFromTheIsoListWithCzechNames) {
  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("CIS Stát", rows));
  ASSERT_EQ(rows.size(), 250u);
  // Row 0 is the entry for "not given", which leaves 249 countries in rows 1 to 249.
  EXPECT_EQ(rows[0].Code, "0");
  EXPECT_EQ(rows[0].Name, "Nezadáno");
  EXPECT_EQ(rows[1].Code, "AD");
  EXPECT_EQ(rows[1].Name, "Andorra");
  EXPECT_EQ(rows[2].Code, "AE");
  EXPECT_EQ(rows[2].Name, "Spojené arabské emiráty");
  EXPECT_EQ(rows[248].Code, "ZM");
  EXPECT_EQ(rows[248].Name, "Zambie");
  EXPECT_EQ(rows[249].Code, "ZW");
  EXPECT_EQ(rows[249].Name, "Zimbabwe");
  // Starts at 2 so that rows[i - 1] is a country from the first step on; the one-character code
  // "0" in row 0 stands outside the order and the length rule. The strict comparison also rules
  // out the same code twice.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    EXPECT_LT(rows[i - 1].Code, rows[i].Code) << "row " << i;
    EXPECT_EQ(rows[i].Code.size(), 2u) << "row " << i;
    EXPECT_EQ(rows[i].ShortName, rows[i].Name) << "row " << i;
  }
  std::string text;
  // The code is given in small letters and still finds "CZ"; the answer shows the stored name and
  // code, not the spelling asked for.
  ASSERT_TRUE(CodeListText("CIS Stat", "cz", kCisFormatNameCode, text));
  EXPECT_EQ(text, "Česko (CZ)");
}

// The order follows the codes and not the names, which is why Praha 10 with code 110 stands before
// Praha 1 with code 111.
TEST_F(JmhzCodeLists, DistrictsAreTheSocialSecurityOfficesInOrderOfTheirCodes) {
  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("cis okresy", rows));
  ASSERT_EQ(rows.size(), 90u);
  EXPECT_EQ(rows[0].Name, "Nezadáno");
  EXPECT_EQ(rows[1].Code, "110");
  EXPECT_EQ(rows[1].Name, "Praha 10");
  EXPECT_EQ(rows[2].Code, "111");
  EXPECT_EQ(rows[2].Name, "Praha 1");
  EXPECT_EQ(rows[89].Code, "894");
  EXPECT_EQ(rows[89].Name, "Vsetín");
  // Row 0 is skipped, because its code "0" does not have three digits. The codes are compared as
  // numbers, and std::stoi needs a std::string, hence the copies.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    EXPECT_LT(std::stoi(std::string(rows[i - 1].Code)), std::stoi(std::string(rows[i].Code))) << "row " << i;
    EXPECT_EQ(rows[i].Code.size(), 3u);
  }
}

// The five formats of one row, code "111", come first, followed by lists whose short name differs
// from the name and by look-ups that must fail.
TEST_F(JmhzCodeLists, ARowReadsInEachFormat) {
  struct Case {
    const char* name;
    const char* code;
    int format;
    bool found;
    const char* text;
  };
  // The answer and the text are separate matters: "n" in "C_AN" is found and its short name is
  // empty, while "112" in "C_ZPOJ" is not found and gives an empty text as well. A caller must
  // therefore go by the returned bool.
  const Case cases[] = {
      {"C_ZPOJ", "111", kCisFormatCode, true, "111"},
      {"C_ZPOJ", "111", kCisFormatName, true, "Všeobecná zdravotní pojišťovna ČR"},
      {"C_ZPOJ", "111", kCisFormatShortName, true, "Všeobecná zdravotní pojišťovna ČR"},
      {"C_ZPOJ", "111", kCisFormatCodeDotsName, true, "111...Všeobecná zdravotní pojišťovna ČR"},
      {"C_ZPOJ", "111", kCisFormatNameCode, true, "Všeobecná zdravotní pojišťovna ČR (111)"},
      {"CIS Kategorie dosaženého vzdělá", "e", kCisFormatShortName, true, "Nižší střed.odbor.vzděl."},
      {"CIS Kategorie dosaženého vzdělá", "E", kCisFormatName, true, "Nižší střední odborné vzdělání"},
      {"CIS Typ akce", "10", kCisFormatShortName, true, "Výmaz předregistrace"},
      {"C_AN", "n", kCisFormatShortName, true, ""},
      {"CIS Obce", "554979", kCisFormatShortName, true, "Karlovy Vary"},
      {"CIS Okresy", "772", kCisFormatCodeDotsName, true, "772...Brno - město"},
      {"CIS Klasifikace v zaměstnání", "3103", kCisFormatName, true, "Čekatelé v ozbrojených silách"},
      {"C_ZPOJ", "112", kCisFormatName, false, ""},
      {"C ZPOJ", "", kCisFormatName, false, ""},
      {"Nic", "0", kCisFormatName, false, ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand to prove that a failed look-up empties the text and does not leave the old
    // one standing.
    std::string text = "stale";
    EXPECT_EQ(CodeListText(c.name, c.code, c.format, text), c.found) << c.name << " " << c.code;
    EXPECT_EQ(text, c.text) << c.name << " " << c.code << " format " << c.format;
  }
}

// White space is cut at both ends only, then the code is compared in capitals: "\t1d+\r\n" becomes
// "1D+" and is accepted, while "1 D+" keeps its inner space and is refused.
TEST_F(JmhzCodeLists, EldpCodesAreTrimmedAndCompareInCapitals) {
  struct Case {
    const char* text;
    bool eldp;
  };
  // The plus signs belong to the code, so "1D" alone is refused, yet "0" is accepted without one.
  // An empty text is no code.
  const Case cases[] = {
      {" 1d+ ", true}, {"1D+", true}, {"\t1d+\r\n", true}, {"0", true}, {"zc++", true},
      {"1D", false},   {"1 D+", false}, {"", false},      {"111", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEldpCode(c.text), c.eldp) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pel::filings::jmhz
