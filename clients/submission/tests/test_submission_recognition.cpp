/*
 * Follows an XML filing from raw bytes to what the user is shown, for the two client variants
 * SickLeave and ESubmission. LoadSubmissionBytes settles the code page and may pad the text,
 * TSubmissionDocument::Parse turns the result into a document or fills an error list, and
 * RecognizeKind gives a number that KindInfo looks up. RecognizeSubmission reads the employer,
 * form count and display texts from the same document. The variant has to stay the same along the
 * whole path, because code page rules, kind numbers and table rows all depend on it. The larger
 * tests walk tables of short filings, so a new rule is usually covered by adding a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/submission/SubmissionDocument.h"
#include "clients/submission/SubmissionKinds.h"
#include "clients/submission/SubmissionRecognition.h"

namespace pel::clients::submission {
namespace {

// Returns null when parsing fails. The check inside is an EXPECT because gtest's ASSERT macros
// need a function returning void, so each caller must assert the pointer before using it.
std::unique_ptr<TSubmissionDocument> ParseUtf8(const std::string& xml) {
  std::vector<std::string> errors;
  // The false marks the bytes as not Windows-1250, so this helper bypasses the code page decision
  // of LoadSubmissionBytes. That matters for ESubmission, which would take texts as short as these
  // for Windows-1250.
  TSubmissionInput input{xml, false};
  auto doc = TSubmissionDocument::Parse(input, errors);
  // The list may be empty even after a failure, so front() is reached only behind the empty()
  // test.
  EXPECT_TRUE(doc) << (errors.empty() ? "" : errors.front());
  return doc;
}

// One filing with the kind expected for it and the table values behind that kind.
struct KindCase {
  const char* what;
  TClientVariant variant;
  const char* xml;
  // Meaningful only together with the variant: 19 is the other benefits query for SickLeave but
  // the end notice for ESubmission.
  int kind;
  // Not enough to tell that a filing was recognised: kind 0 carries CSSZ_RELDP too, the same class
  // as real record sheets.
  const char* govtalk_class;
  // Empty for kind 0 but also for the UP1, UP4 and UP5 rows, so an empty value does not by itself
  // mean an unknown filing. It can differ between variants for one kind: 17 gives DZDPN20 for
  // SickLeave and DZDPN20-V2 for ESubmission.
  const char* etype;
};

// The filings reduced to what decides their kind.
const KindCase kKindCases[] = {
    {"sick-leave query 2020.0", TClientVariant::SickLeave, R"(<DZDPN verze="2020.0" vs="123"/>)", 17, "CSSZ_DZDPN",
     "DZDPN20"},
    {"sick-leave query other version", TClientVariant::SickLeave, R"(<DZDPN verze="2020.1"/>)", 18, "CSSZ_DZDPN",
     "DZDPN20-V2"},
    {"sick-leave query without version", TClientVariant::SickLeave, R"(<DZDPN/>)", 18, "CSSZ_DZDPN", "DZDPN20-V2"},
    {"other benefits query", TClientVariant::SickLeave, R"(<x:DZNP xmlns:x="urn:n" vs="1"/>)", 19, "CSSZ_DZNP",
     "DZNP25"},
    {"record sheets without version", TClientVariant::SickLeave, R"(<RELDP><RELDP/></RELDP>)", 1, "CSSZ_RELDP",
     "RELDP"},
    {"record sheets with version", TClientVariant::SickLeave, R"(<RELDP version="1.0"/>)", 3, "CSSZ_RELDP", "ELDP09"},
    {"registration", TClientVariant::SickLeave, R"(<PRIHL><comp/></PRIHL>)", 2, "CSSZ_PRIHL", "PRIHL"},
    {"start notice", TClientVariant::SickLeave, R"(<ONZ/>)", 4, "CSSZ_ONZ", "ONZ"},
    {"premium statement without year", TClientVariant::SickLeave, R"(<PVPOJ/>)", 13, "CSSZ_PVPOJ", "PVPOJ16"},
    {"premium statement 2009", TClientVariant::SickLeave, R"(<PVPOJ><rok>2009</rok></PVPOJ>)", 5, "CSSZ_PVPOJ",
     "PVPOJ09"},
    {"premium statement 2011", TClientVariant::SickLeave, R"(<PVPOJ><rok>2011</rok></PVPOJ>)", 7, "CSSZ_PVPOJ",
     "PVPOJ10"},
    {"premium statement 2014", TClientVariant::SickLeave, R"(<PVPOJ><rok>2014</rok></PVPOJ>)", 10, "CSSZ_PVPOJ",
     "PVPOJ13"},
    {"premium statement 2015", TClientVariant::SickLeave, R"(<PVPOJ><rok>2015</rok></PVPOJ>)", 11, "CSSZ_PVPOJ",
     "PVPOJ15"},
    {"premium statement 2020", TClientVariant::SickLeave, R"(<PVPOJ><rok>2020</rok></PVPOJ>)", 13, "CSSZ_PVPOJ",
     "PVPOJ16"},
    {"attachment plain", TClientVariant::SickLeave, R"(<NEMPRI><datovaVeta/></NEMPRI>)", 8, "CSSZ_NEM_PRI",
     "NEMPRI10"},
    {"attachment with seizure", TClientVariant::SickLeave, R"(<NEMPRI><datovaVeta><exekuce/></datovaVeta></NEMPRI>)",
     12, "CSSZ_NEM_PRI", "NEMPRI15"},
    {"attachment with vendor", TClientVariant::SickLeave, R"(<NEMPRI><VENDOR/><datovaVeta><exekuce/></datovaVeta></NEMPRI>)",
     14, "CSSZ_NEM_PRI", "NEMPRI16"},
    {"attachment with vendor and e-mail", TClientVariant::SickLeave,
     R"(<NEMPRI><VENDOR/><kontaktniEmail/><datovaVeta><exekuce/></datovaVeta></NEMPRI>)", 16, "CSSZ_NEM_PRI",
     "NEMPRI18"},
    {"unknown filing", TClientVariant::SickLeave, R"(<Neco><dalsi/></Neco>)", 0, "CSSZ_RELDP", ""},
    // The element search takes the first name of the table that occurs.
    {"record sheets before registration", TClientVariant::SickLeave, R"(<PRIHL><RELDP/></PRIHL>)", 1, "CSSZ_RELDP",
     "RELDP"},

    {"e: premium statement any year", TClientVariant::ESubmission, R"(<PVPOJ><rok>2010</rok></PVPOJ>)", 30,
     "CSSZ_PVPOJ", "PVPOJ25"},
    {"e: attachment any version", TClientVariant::ESubmission, R"(<NEMPRI><VENDOR/></NEMPRI>)", 29, "CSSZ_NEM_PRI",
     "NEMPRI25"},
    {"e: record sheets", TClientVariant::ESubmission, R"(<RELDP/>)", 3, "CSSZ_RELDP", "ELDP09"},
    {"e: registration 1.2 goes as start notice", TClientVariant::ESubmission, R"(<PRIHL version="1.2"/>)", 22,
     "CSSZ_ONZ", "ONZ22"},
    {"e: registration other version", TClientVariant::ESubmission, R"(<PRIHL version="2.0"/>)", 2, "CSSZ_PRIHL",
     "PRIHL"},
    {"e: sick-leave query", TClientVariant::ESubmission, R"(<DZDPN verze="2020.0"/>)", 17, "CSSZ_DZDPN",
     "DZDPN20-V2"},
    {"e: end notice", TClientVariant::ESubmission, R"(<PodaniHZUPN/>)", 19, "CSSZ_NEM_PRI", "HZUPN20"},
    {"e: monthly report upper case", TClientVariant::ESubmission, R"(<JMHZ/>)", 34, "CSSZ_JMHZ", "JMHZ25"},
    {"e: monthly report", TClientVariant::ESubmission, R"(<p:jmhz xmlns:p="urn:j"/>)", 34, "CSSZ_JMHZ", "JMHZ25"},
    {"e: foreigner card any namespace", TClientVariant::ESubmission, R"(<CizInformace xmlns="urn:mpsv:x"/>)", 31, "UP4",
     ""},
    {"e: foreigner notice start", TClientVariant::ESubmission, R"(<CizSdeleniNastup/>)", 32, "UP5", ""},
    {"e: income of employees", TClientVariant::ESubmission, R"(<PoskytnutiPrijmuRequest/>)", 26, "UP1", ""},
    {"e: rebate notice", TClientVariant::ESubmission, R"(<podaniOzuspoj/>)", 24, "CSSZ_OZUSPOJ", "OZUSPOJ23"},
    {"e: agreement income", TClientVariant::ESubmission, R"(<podaniVpdpp/>)", 25, "CSSZ_VPDPP", "VPDPP24"},
    {"e: state query", TClientVariant::ESubmission, R"(<DZMH/>)", 35, "CSSZ_DZMH", "DZMH25"},
    {"e: employee registration", TClientVariant::ESubmission, R"(<REGZEC/>)", 36, "CSSZ_REGZEC", "REGZEC25"},
    {"e: employer registration", TClientVariant::ESubmission, R"(<REGZELDOPL/>)", 37, "CSSZ_REGZELDOPL",
     "REGZELDOPL25"},
    {"e: pre-registration before registration", TClientVariant::ESubmission, R"(<REGZEC><PREZEC/></REGZEC>)", 38,
     "CSSZ_PREZEC", "PREZEC26"},
    {"e: other benefits query is unknown here", TClientVariant::ESubmission, R"(<DZNP/>)", 0, "CSSZ_RELDP", ""},
};

// A document that fails to parse ends the whole test, while a wrong kind or text only marks its
// row and lets the later rows run.
TEST(SubmissionRecognitionKinds, RootElementsGiveKindClassAndEType) {
  for (const auto& c : kKindCases) {
    SCOPED_TRACE(c.what);
    auto doc = ParseUtf8(c.xml);
    ASSERT_TRUE(doc);
    // More than the root name can decide the result. For SickLeave, PVPOJ with rok 2014 gives 10
    // and with 2015 gives 11, while a missing rok gives 13, the same as 2020. For ESubmission the
    // year is ignored and the result is 30. A PREZEC nested in REGZEC wins over its parent and
    // gives 38.
    const int kind = RecognizeKind(c.variant, *doc);
    EXPECT_EQ(kind, c.kind);
    // The lookup uses the kind just recognised, not the expected one, so a wrong kind usually
    // shows up as several failures in the same row. The first one is the cause.
    EXPECT_EQ(KindInfo(c.variant, kind).govtalk_class, c.govtalk_class);
    EXPECT_EQ(KindInfo(c.variant, kind).etype, c.etype);
  }
}

// Pins the Czech texts and the labour office flag, which the kind table above does not check.
TEST(SubmissionRecognitionKinds, DescriptionsOfTheQueryKinds) {
  EXPECT_EQ(KindInfo(TClientVariant::SickLeave, 17).description, "Dotaz na data o pracovní neschopnosti zaměstnanců");
  EXPECT_EQ(KindInfo(TClientVariant::SickLeave, 18).description,
            "Dotaz na data o pracovní neschopnosti zaměstnanců V2");
  EXPECT_EQ(KindInfo(TClientVariant::SickLeave, 19).description, "Dotaz na ostatní dávky pracovní neschopnosti");
  EXPECT_EQ(KindInfo(TClientVariant::SickLeave, 0).description, "Nezjištěno");
  EXPECT_EQ(KindInfo(TClientVariant::ESubmission, 30).description, "Přehledu o výši pojistného-V2025");
  // Out of range falls back to the row of kind 0 instead of reading past the table.
  EXPECT_EQ(KindInfo(TClientVariant::SickLeave, 25).description, "Nezjištěno");
  // Covers the lower bound as well. The 25 tried before it is a real kind for ESubmission
  // (agreement income), so the upper bound has to come from the variant's own table and not from a
  // shared maximum.
  EXPECT_EQ(KindInfo(TClientVariant::ESubmission, -1).description, "Nezjištěno");
  // These loops have no scoped trace, so the kind is streamed into the message to show which
  // number failed. 27, 28 and 33 are checked only here, as no row of kKindCases leads to them.
  for (int kind : {26, 27, 28, 31, 32, 33}) EXPECT_TRUE(KindInfo(TClientVariant::ESubmission, kind).labour_office) << kind;
  for (int kind : {2, 3, 17, 22, 30, 34}) EXPECT_FALSE(KindInfo(TClientVariant::ESubmission, kind).labour_office) << kind;
}

// Where the values are found depends on the kind: attributes of the root for the queries, a comp
// child for registrations, and text elements for premium statements and attachments.
TEST(SubmissionRecognitionValues, EmployerFormCountAndLines) {
  struct Case {
    const char* what;
    TClientVariant variant;
    const char* xml;
    // Expected without surrounding blanks: the first row gives " 4711 " and wants "4711". Empty
    // when the filing holds no number, as in the foreigners row.
    const char* vs;
    const char* name;
    // Not always the number of repeated elements. Three employee elements give 3 and an outer
    // RELDP with two inner ones gives 2, but the monthly report stays at 1 with two formularOsoby,
    // whose count appears only in the info lines.
    int forms;
    // Compared as a whole, so order and number of lines count too. The premium statement and the
    // rebate notice expect none.
    std::vector<std::string> lines;
    // Either a code turned into words or the code itself: act 2 in a registration gives
    // "(odhláška)" and typpodani 2 in a rebate notice gives "(ukončení)", while the monthly report
    // passes its typPodani "R" through unchanged.
    const char* annotation;
    // Built from values of the filing: month 03 and year 2025 give "@03_2025", and act 6 of an
    // employee registration gives "&6". Empty in the other rows.
    const char* suffix;
  };
  const Case cases[] = {
      {"query", TClientVariant::SickLeave, R"(<DZDPN verze="2020.0" vs=" 4711 " nam="Firma"/>)", "4711", "Firma", 1,
       {"DZDPN"}, "", ""},
      {"other query", TClientVariant::SickLeave, R"(<DZNP vs="12" nam="F"/>)", "12", "F", 1, {"DZNP"}, "", ""},
      {"record sheets count the outer element out", TClientVariant::SickLeave,
       R"(<RELDP vs="9" nam="N"><RELDP/><RELDP/></RELDP>)", "9", "N", 2, {"Počet ev.listů :2"}, "", ""},
      {"registrations", TClientVariant::SickLeave,
       R"(<PRIHL><comp vs="5" nam="C"/><employee/><employee/><employee/></PRIHL>)", "5", "C", 3,
       {"Počet přihlášek - odhlášek :3"}, "", ""},
      {"attachment", TClientVariant::SickLeave,
       R"(<NEMPRI><datovaVeta><VSZamestnavatel>77</VSZamestnavatel><nazevZamestnavatel>Z</nazevZamestnavatel></datovaVeta></NEMPRI>)",
       "77", "Z", 1, {"Počet žádostí - NEMPRI :1"}, "", ""},
      {"premium statement", TClientVariant::SickLeave, R"(<PVPOJ><vs>3</vs><nazev>P</nazev></PVPOJ>)", "3", "P", 1, {},
       "", ""},
      {"e: single registration", TClientVariant::ESubmission,
       R"(<PRIHL version="2.0"><comp vs="8" nam="R"/><employee act="2"/></PRIHL>)", "8", "R", 1,
       {"Počet přihlášek - odhlášek :1"}, "(odhláška)", ""},
      {"e: monthly report", TClientVariant::ESubmission,
       R"(<jmhz><hlavicka><mesic>03</mesic><rok>2025</rok><variabilniSymbol>66</variabilniSymbol><typPodani>R</typPodani></hlavicka><formularOsoby/><formularOsoby/></jmhz>)",
       "66", "", 1, {"Období JMHZ :03/2025", "Počet zaměstnanců ve výkazu :2"}, "R", "@03_2025"},
      {"e: rebate notice", TClientVariant::ESubmission,
       R"(<podaniOzuspoj><vs>1</vs><nazev>O</nazev><typpodani>2</typpodani></podaniOzuspoj>)", "1", "O", 1, {},
       "(ukončení)", ""},
      {"e: employee registration", TClientVariant::ESubmission,
       R"(<REGZEC><comp vs="2" nam="E"/><employee act="6"/></REGZEC>)", "2", "E", 1,
       {"Počet přihlášek - odhlášek :1"}, "(VznikČPP)", "&6"},
      {"e: foreigners", TClientVariant::ESubmission, R"(<CizSdeleni/>)", "", "", 1, {"Hlášení cizinců na úřad práce"},
       "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = ParseUtf8(c.xml);
    ASSERT_TRUE(doc);
    // Takes only the variant and the document, so the kind is worked out inside the call and a
    // mistake in recognising it can surface here as wrong values.
    const TRecognition r = RecognizeSubmission(c.variant, *doc);
    EXPECT_EQ(r.variable_number, c.vs);
    EXPECT_EQ(r.employer_name, c.name);
    EXPECT_EQ(r.form_count, c.forms);
    EXPECT_EQ(r.info_lines, c.lines);
    EXPECT_EQ(r.annotation, c.annotation);
    EXPECT_EQ(r.name_suffix, c.suffix);
  }
}

// Shows that 401 forms are enough for the warning. The exact limit is not pinned, nor is the
// absence of the warning below it.
TEST(SubmissionRecognitionValues, ManyFormsWarnOfSlowness) {
  std::string xml = R"(<PRIHL><comp vs="1"/>)";
  for (int i = 0; i < 401; ++i) xml += "<employee/>";
  xml += "</PRIHL>";
  auto doc = ParseUtf8(xml);
  ASSERT_TRUE(doc);
  const TRecognition r = RecognizeSubmission(TClientVariant::SickLeave, *doc);
  EXPECT_EQ(r.form_count, 401);
  // Has to stop the test here, since back() on an empty vector is undefined behaviour.
  ASSERT_FALSE(r.info_lines.empty());
  // The warning must come last, after any line giving the count.
  EXPECT_EQ(r.info_lines.back(), "Vzhledem k velkému počtu dat bude snížena odezva programu.");
}

// The decision works on raw bytes before any parsing, so the inputs need not be well-formed XML.
// Two things matter: whether the text is longer than 80 bytes, and whether 1250 is named within
// the first 80. The first row is only 49 bytes long, so SickLeave takes it as UTF-8 despite its
// declaration.
TEST(SubmissionLoading, CodePageDecision) {
  // Lifts a row over the 80 byte limit so that its declaration, and not its length, decides the
  // result.
  const std::string long_tail(100, 'x');
  struct Case {
    TClientVariant variant;
    std::string bytes;
    bool windows1250;
  };
  const Case cases[] = {
      {TClientVariant::SickLeave, R"(<?xml version="1.0" encoding="windows-1250"?><a/>)", false},  // 80 or fewer: UTF-8
      {TClientVariant::SickLeave, R"(<?xml version="1.0" encoding="WINDOWS-1250"?>)" + long_tail, true},
      {TClientVariant::SickLeave, R"(<?xml version="1.0" encoding="utf-8"?>)" + long_tail, false},
      {TClientVariant::SickLeave, std::string(85, ' ') + "1250" + long_tail, false},  // beyond the first 80
      {TClientVariant::ESubmission, R"(<a/>)", true},  // the e-submission client: short texts are Windows-1250
      {TClientVariant::ESubmission, R"(<?xml version="1.0" encoding="utf-8"?>)" + long_tail, false},
      {TClientVariant::ESubmission, R"(<?xml version="1.0" encoding="Windows-1250"?>)" + long_tail, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 60));
    EXPECT_EQ(TakenAsWindows1250(c.variant, c.bytes), c.windows1250);
  }
}

// Lengths here are bytes, not characters: the six accented letters in the name take two bytes each
// in UTF-8. The text comes to 147 bytes and should be 148 after loading.
TEST(SubmissionLoading, OddUtf8LengthIsMadeEvenBeforeSigning) {
  std::string odd = R"(<?xml version="1.0" encoding="UTF-8"?><PVPOJ><nazev>Žluťoučký kůň</nazev>)" +
                    std::string(60, ' ') + "</PVPOJ>";
  // Keeps the test valid if the sample text is edited to an even length. White space after the
  // root element is still well-formed XML.
  if (odd.size() % 2 == 0) odd += " ";
  ASSERT_EQ(odd.size() % 2, 1u);
  // At this length the declaration is consulted, so the text stays UTF-8. A short one would be
  // taken as Windows-1250 by this variant.
  const TSubmissionInput input = LoadSubmissionBytes(TClientVariant::ESubmission, odd);
  EXPECT_FALSE(input.windows1250);
  EXPECT_EQ(input.bytes.size() % 2, 0u);
  // rfind with position 0 can match only at the start, so this is a prefix test. The added blank
  // sits between two attributes of the declaration, where XML allows extra white space, so the
  // content of the filing is unchanged.
  EXPECT_EQ(input.bytes.rfind(R"(<?xml version="1.0"  encoding="UTF-8"?>)", 0), 0u);

  // Any letter case of the declaration; an even text stays as it is.
  EXPECT_EQ(PadOddLengthDeclaration(R"(<?XML VERSION="1.0" ENCODING="utf-8"?><a/> )"),
            R"(<?XML VERSION="1.0"  ENCODING="utf-8"?><a/> )");
  const std::string even = R"(<?xml version="1.0" encoding="UTF-8"?><a/>)";
  // Guards the sample itself, 42 bytes long: with an odd length the next check would be testing
  // the wrong branch.
  ASSERT_EQ(even.size() % 2, 0u);
  EXPECT_EQ(PadOddLengthDeclaration(even), even);
  // The sick-leave client never pads.
  EXPECT_EQ(LoadSubmissionBytes(TClientVariant::SickLeave, odd).bytes, odd);
}

// A hex escape in a C++ literal swallows every hex digit that follows it. The escapes below work
// because the next characters (l, o, k and the angle bracket) are not hex digits, which needs
// watching when the word is changed.
TEST(SubmissionLoading, Windows1250FilingReadsItsTexts) {
  // "Žluťoučký" in Windows-1250.
  std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><PVPOJ><nazev>\x8Elu\x9Dou\xE8k\xFD</nazev>";
  bytes += std::string(60, ' ') + "</PVPOJ>";
  const TSubmissionInput input = LoadSubmissionBytes(TClientVariant::SickLeave, bytes);
  // Stops here if the code page was missed, because the byte 8E cannot start a character in UTF-8
  // and the later checks would only repeat the failure.
  ASSERT_TRUE(input.windows1250);
  std::vector<std::string> errors;
  // Parses directly instead of through ParseUtf8, which would drop the code page flag set by
  // loading.
  auto doc = TSubmissionDocument::Parse(input, errors);
  ASSERT_TRUE(doc);
  // The expected literal is UTF-8, so the text must have been converted on the way. A missing
  // element gives an empty string and a plain mismatch.
  EXPECT_EQ(doc->FirstText("nazev").value_or(""), "Žluťoučký");
}

// A refusal means both a null document and a first error that is not empty. The two DOCTYPE rows
// are well-formed, so a check of well-formedness alone would let them pass. Entity b would expand
// to just 30 characters, so a generous limit on size would not stop it either.
TEST(SubmissionLoading, MalformedAndUnsafeTextsAreRefused) {
  struct Case {
    const char* what;
    const char* xml;
  };
  const Case cases[] = {
      {"unclosed element", "<DZDPN><a></DZDPN>"},
      {"not XML", "just some text"},
      {"empty", ""},
      {"entity expansion", R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;">]><DZDPN>&b;</DZDPN>)"},
      {"outside entity", R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]><DZDPN>&x;</DZDPN>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that a message left by an earlier row cannot satisfy the checks
    // for this one.
    std::vector<std::string> errors;
    auto doc = TSubmissionDocument::Parse(TSubmissionInput{c.xml, false}, errors);
    EXPECT_FALSE(doc);
    // Must be an ASSERT, as front() on an empty vector is undefined. It also requires a message
    // for empty input, where the parser has no text to point at.
    ASSERT_FALSE(errors.empty());
    EXPECT_FALSE(errors.front().empty());
  }
}

}  // namespace
}  // namespace pel::clients::submission
