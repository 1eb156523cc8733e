// The frame of the detailed listing: bad input, the encoding decision, the
// generic rendering and the labour-office kinds' request identifier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/listing/SubmissionListing.h"
#include "clients/listing/tests/listing_test_support.h"
#include "records/dfd/cp_text.h"

namespace pel::clients::listing {
namespace {

using testing::Details;
using testing::HasInOrder;
using testing::HasLine;

// Both listings must refuse the same inputs and give a reason.
TEST(ClientListingInput, BadFilingsListNothingAndSayWhy) {
  struct Case {
    const char* name;
    std::string xml;
  };
  const Case cases[] = {
      {"empty", ""},
      {"unclosed element", "<PVPOJ><pvpoj><prehled></pvpoj></PVPOJ>"},
      {"text only", "není to XML"},
      {"cut in a tag", "<?xml version=\"1.0\"?><NEMPRI><datovaVeta><jmeno>Jan</jm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start with values that a call could wrongly leave or wipe. The line "kept" must
    // survive untouched, while `data_error` and `request_id` must be reset even though the listing
    // fails.
    std::vector<std::string> lines{"kept"};
    bool data_error = true;
    std::string request_id = "old";
    std::string error;
    EXPECT_FALSE(ListSubmissionDetails(c.xml, &lines, 13, data_error, request_id, {}, &error));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    EXPECT_FALSE(data_error);
    EXPECT_TRUE(request_id.empty());
    EXPECT_NE(error.find("nelze zobrazit"), std::string::npos) << error;
    std::vector<std::string> employees;
    std::string employees_error;
    EXPECT_FALSE(ListSubmissionEmployees(c.xml, &employees, 13, {}, &employees_error));
    EXPECT_TRUE(employees.empty());
    EXPECT_FALSE(employees_error.empty());
  }
}

TEST(ClientListingInput, ErrorOfAMalformedFilingNamesItsLine) {
  std::vector<std::string> lines;
  bool data_error = false;
  std::string request_id, error;
  // The parser notices the open <b> only at </a>, which stands on the third line, and that is the
  // line the message has to name.
  EXPECT_FALSE(ListSubmissionDetails("<a>\n<b>\n</a>", &lines, 2, data_error, request_id, {}, &error));
  EXPECT_NE(error.find("řádek 3"), std::string::npos) << error;
}

TEST(ClientListingInput, MissingListAndOutOfRangeKinds) {
  bool data_error = false;
  std::string request_id;
  // The error argument is left out here, so these calls also check that a refusal works without a
  // place for its text.
  EXPECT_FALSE(ListSubmissionDetails("<PVPOJ/>", nullptr, 13, data_error, request_id));
  EXPECT_FALSE(ListSubmissionEmployees("<PVPOJ/>", nullptr, 13));
  // 0 and -1 lie below the kinds, 39 and 100 above them. The filing itself is a well-formed
  // statement, so only the kind can be the cause of the empty list.
  for (int kind : {0, 39, 100, -1}) {
    const auto d = Details("<PVPOJ><pvpoj><prehled typPrehledu=\"N\"/></pvpoj></PVPOJ>", kind);
    EXPECT_TRUE(d.ok) << kind;
    EXPECT_TRUE(d.lines.empty()) << kind;
  }
  // A kind whose root element the filing lacks lists nothing and succeeds.
  const auto d = Details("<NEMPRI><datovaVeta/></NEMPRI>", 2);
  EXPECT_TRUE(d.ok);
  EXPECT_TRUE(d.lines.empty());
}

TEST(ClientListingInput, NoEntityIsExpandedAndNoExternalFileRead) {
  // One entity points to a file and the other holds text of its own. Each has its own telltale,
  // "root:" and "rozvinuto", which must not turn up in any line.
  const std::string xml =
      "<?xml version=\"1.0\"?><!DOCTYPE DZDPN [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
      "<!ENTITY y \"rozvinuto\">]><DZDPN><DatumOd>&x;</DatumOd><DatumDo>&y;</DatumDo></DZDPN>";
  const auto d = Details(xml, 17);
  // A document type declaration alone does not make a filing unreadable.
  ASSERT_TRUE(d.ok);
  for (const auto& l : d.lines) {
    EXPECT_EQ(l.find("root:"), std::string::npos) << l;
    EXPECT_EQ(l.find("rozvinuto"), std::string::npos) << l;
  }
  // The loop above would also pass on an empty list, so this line proves that the date was listed.
  // It is blank after the colon because the unexpanded reference is not a text node.
  EXPECT_TRUE(HasLine(d.lines, "Dotaz DPN od : "));
}

TEST(ClientListingEncoding, Utf8IsDecidedByLengthAndTheDeclaration) {
  // The two declarations are 45 and 38 characters long. Without the padding both would fall under
  // the length limit and be read as single-byte; with it they have 115 and 108, so the named
  // encoding decides.
  const std::string pad(70, ' ');
  struct Case {
    std::string text;
    bool utf8;
  };
  // The first two cases sit on either side of the limit. In the last one "1250" begins at the 81st
  // character, just outside the part that is searched.
  const Case cases[] = {
      {std::string(80, 'x'), false},
      {std::string(81, 'x'), true},
      {"<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + pad, false},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + pad, true},
      {std::string(80, 'x') + "1250", true},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeUtf8(c.text), c.utf8) << c.text;
}

TEST(ClientListingEncoding, SingleByteFilingsAreShownInTheirLetters) {
  const std::string utf8 =
      "<?xml version=\"1.0\" encoding=\"windows-1250\"?>"
      "<NEMPRI><datovaVeta><jmeno>Jiří</jmeno><prijmeni>Žlutý</prijmeni></datovaVeta></NEMPRI>";
  // The same names arrive in two encodings, each with a declaration that fits its bytes, and both
  // must give the same UTF-8 line. The texts are all longer than 80 characters, so the declaration
  // makes the difference.
  const auto single_byte = Details(records::Utf8ToCp1250(utf8), 8);
  std::string declared_utf8 = utf8;
  // 12 is the length of "windows-1250".
  declared_utf8.replace(declared_utf8.find("windows-1250"), 12, "UTF-8");
  const auto as_utf8 = Details(declared_utf8, 8);
  // A UTF-8 text that calls itself windows-1250 is read as it says.
  EXPECT_FALSE(HasLine(Details(utf8, 8).lines, "Zaměstnanec : Jiří Žlutý"));
  EXPECT_TRUE(HasLine(single_byte.lines, "Zaměstnanec : Jiří Žlutý"));
  EXPECT_TRUE(HasLine(as_utf8.lines, "Zaměstnanec : Jiří Žlutý"));
}

TEST(ClientListingRender, LinesOfAnIndentedText) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // On a line, "<" is removed, ">" becomes ": " and the rest is cut at the first end tag, so "
  // <jmeno>Jan</jmeno>" gives "  jmeno: Jan". A line with only an end tag keeps its indentation,
  // which is why </b> leaves two spaces. The same cut loses <c> in the one-line case. A dropped
  // declaration still leaves an empty line in its place, and a final line break adds none.
  const Case cases[] = {
      {"element with text, start and end tags",
       "<a>\n  <jmeno>Jan</jmeno>\n  <b x=\"1\">\n  </b>\n</a>\n",
       {"a: ", "  jmeno: Jan", "  b x=\"1\": ", "  ", ""}},
      {"usual declaration dropped", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n", {"", "a/: "}},
      {"declaration with a byte-order mark dropped",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>\r\n",
       {"", "a/: "}},
      {"other declaration kept untrimmed", " <?xml version=\"1.1\"?>\n<a/>", {" ?xml version=\"1.1\"?: ", "a/: "}},
      {"one line stays one line", "<a><b>1</b><c>2</c></a>", {"a: b: 1"}},
      {"declaration only on a later line is not dropped",
       "<a/>\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
       {"a/: ", "?xml version=\"1.0\" encoding=\"UTF-8\"?: "}},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderXmlAsLines(c.text), c.lines) << c.name;
}

TEST(ClientListingGeneric, NewerKindsAreRenderedAsIndentedOutline) {
  // One line of UTF-8 longer than 80 characters: the document is written
  // back indented before it is rendered.
  const std::string jmhz =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><jmhz><hlavicka><idPodani>P-1</idPodani>"
      "<mesic>3</mesic></hlavicka><formularOsoby><prijmeni>Novák</prijmeni></formularOsoby></jmhz>";
  const auto d = Details(jmhz, 34);
  ASSERT_TRUE(d.ok);
  // The empty third line stands for the declaration of the rewritten document. The two-space lines
  // come from the end tags of hlavicka and formularOsoby, and the last empty one from </jmhz>.
  EXPECT_EQ(d.lines, (std::vector<std::string>{
                         std::string(35, ' ') + "JMHZ" + std::string(32, ' '), std::string(kMainSeparator), "",
                         "jmhz: ", "  hlavicka: ", "    idPodani: P-1", "    mesic: 3", "  ", "  formularOsoby: ",
                         "    prijmeni: Novák", "  ", ""}));
}

TEST(ClientListingGeneric, HeadingsAndCountsOfTheGenericKinds) {
  const std::string sep(kMainSeparator);
  struct Case {
    int kind;
    std::string xml;
    std::vector<std::string> in_order;
    std::string request_id;
  };
  // The request identifier is taken from UUID for kind 26 and from idPozadavku for the foreigners'
  // kinds, where the kind 28 case nests it one level deeper. Kinds 29 and 36 leave it empty. Lines
  // are matched whole, so the cases that end in "položek : " expect a blank count, while the two
  // datovaVeta elements of kind 29 give 2.
  const Case cases[] = {
      {26,
       "<PoskytnutiPrijmuRequest><hlavicka><UUID>u-26</UUID></hlavicka></PoskytnutiPrijmuRequest>",
       {"Elektronické podání - Příjmy zaměstnanců pro ÚP: ", sep, "Počet odesílaných položek : 1", sep,
        "PoskytnutiPrijmuRequest: ", "    UUID: u-26"},
       "u-26"},
      {31,
       "<CizInformace><idPozadavku>req-31</idPozadavku></CizInformace>",
       {"Elektronické podání - Hlášení cizinců pro ÚP: ", sep, "Počet odesílaných položek : ", sep,
        "  idPozadavku: req-31"},
       "req-31"},
      {28, "<CizSdeleni><a><idPozadavku>req-28</idPozadavku></a></CizSdeleni>", {"Počet odesílaných položek : "},
       "req-28"},
      {32, "<CizSdeleniNastup><idPozadavku>req-32</idPozadavku></CizSdeleniNastup>",
       {"Elektronické podání - Hlášení cizinců pro ÚP: "}, "req-32"},
      {29,
       "<NEMPRI><datovaVeta/><datovaVeta/></NEMPRI>",
       {"Elektronické podání příloh k žádosti o dávku nemocenského pojištění (NEMPRI): ", sep,
        "Počet odesílaných položek : 2", sep},
       ""},
      {36, "<REGZEC/>", {std::string(23, ' ') + "Registrace zaměstnance" + std::string(32, ' '), sep, "REGZEC/: "}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto d = Details(c.xml, c.kind);
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(HasInOrder(d.lines, c.in_order));
    EXPECT_EQ(d.request_id, c.request_id);
  }
}

// With nothing to list, these two kinds print neither the separator nor a count after the heading.
TEST(ClientListingGeneric, EmptyAttachmentAndStatementStopAfterTheirHeading) {
  EXPECT_EQ(Details("<NEMPRI><x/></NEMPRI>", 29).lines,
            std::vector<std::string>{"Elektronické podání příloh k žádosti o dávku nemocenského pojištění (NEMPRI): "});
  EXPECT_EQ(Details("<PVPOJ><pvpoj/></PVPOJ>", 30).lines,
            std::vector<std::string>{"Elektronické přehledu o výši pojistného (PVPOJ): "});
  // Kind 35 expects a DZMH root, so this filing does not even get a heading.
  EXPECT_TRUE(Details("<jmhz/>", 35).lines.empty());
}

TEST(ClientListingGeneric, ShortSingleByteFilingIsRenderedFromItsOwnText) {
  // Under 81 characters the text is not rewritten, so a one-line filing
  // stays one line.
  const auto d = Details("<DZMH><a>1</a></DZMH>", 35);
  // Only the last line is checked, since the heading comes before it. The single line is cut at
  // </a>, so the closing </DZMH> leaves no trace.
  EXPECT_EQ(d.lines.back(), "DZMH: a: 1");
}

}  // namespace
}  // namespace pel::clients::listing
