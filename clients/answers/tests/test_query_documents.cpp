/*
 * Checks the query builders and the submit steps through their results alone. A builder's text is
 * validated against an XSD from the test data, then parsed again by ReadBack so that element texts
 * and root attributes can be compared with the inputs. Settings supplies the common QuerySettings,
 * and its message callback records each message in a vector the test can inspect. The submit steps
 * run against FakeImport, which keeps what it is handed and returns a step number chosen by the
 * test.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "clients/answers/QueryDocuments.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::clients::answers {
namespace {

// A certificate body of 100 characters: laid out in lines of 64.
const std::string kCertificate(100, 'Q');

// The callback keeps the bare pointer, so the vector must outlive the returned settings and their
// copies. With null the messages are dropped.
QuerySettings Settings(std::vector<std::string>* messages = nullptr) {
  QuerySettings settings;
  settings.variable_symbol = "0012345678";
  settings.default_answer_certificate = kCertificate;
  settings.message = [messages](char kind, const std::string& text) {
    // The kind becomes the first character: kind 'E' with text "abc" is stored as "Eabc", which is
    // why expected messages start with an extra letter.
    if (messages != nullptr) messages->push_back(std::string(1, kind) + text);
  };
  return settings;
}

// The text of the first element of a name anywhere in the document, and
// whether there was one; the document read back as the portal reads it.
struct ReadBack {
  // XML_PARSE_NONET keeps the parser off the network. Text that cannot be parsed leaves doc null,
  // so a test has to check doc before it relies on the root.
  explicit ReadBack(const std::string& bytes)
      : doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
  // xmlFreeDoc accepts null, so a failed parse needs no special case here.
  ~ReadBack() { xmlFreeDoc(doc); }
  // The object owns doc; a copy would free the same tree twice.
  ReadBack(const ReadBack&) = delete;
  ReadBack& operator=(const ReadBack&) = delete;

  // Depth-first search in document order over node, its following siblings and their descendants,
  // so with repeated names the first opening tag wins. The name is compared without prefix or
  // namespace. The result belongs to the document, and a null start gives null.
  static xmlNode* Find(xmlNode* node, const std::string& name) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) return node;
      if (xmlNode* found = Find(node->children, name)) return found;
    }
    return nullptr;
  }
  bool Has(const std::string& name) const { return Find(xmlDocGetRootElement(doc), name) != nullptr; }
  std::string Text(const std::string& name) const {
    xmlNode* node = Find(xmlDocGetRootElement(doc), name);
    if (node == nullptr) return "<none>";
    // libxml2 hands back an allocated copy that the caller has to release, hence the std::string
    // made before xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return text;
  }
  std::string RootAttribute(const char* name, const char* ns = nullptr) const {
    // A prefixed attribute such as xsi:schemaLocation is looked up by its namespace URI, a plain
    // one such as verze by its name only.
    xmlChar* value = ns != nullptr ? xmlGetNsProp(xmlDocGetRootElement(doc), reinterpret_cast<const xmlChar*>(name),
                                                  reinterpret_cast<const xmlChar*>(ns))
                                   : xmlGetProp(xmlDocGetRootElement(doc), reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "<none>";
    xmlFree(value);
    return text;
  }
  // Dereferences the root without a test, so it may be called only after a successful parse.
  std::string RootNamespace() const {
    xmlNode* root = xmlDocGetRootElement(doc);
    return root->ns != nullptr ? reinterpret_cast<const char*>(root->ns->href) : "";
  }
  xmlDoc* doc;
};

std::string Xsd(const char* name) { return testsupport::SourcePath(std::string("clients/answers/tests/data/") + name); }

// Month and day have a single digit on purpose of the check: {2025, 1, 5} has to come out padded
// as "2025-01-05".
const QueryDate kFrom{2025, 1, 5};
const QueryDate kTo{2025, 2, 4};

TEST(ClientQueryDocuments, EveryDocumentIsValidAndCarriesItsValues) {
  struct Case {
    const char* what;
    std::optional<std::string> document;
    const char* xsd;
    std::vector<std::pair<std::string, std::string>> values;  // element, text ("<none>": absent)
  };
  const QuerySettings settings = Settings();
  // A birth number and a surname are both given here; the expected values show that the birth
  // number is written and the surname left out.
  DecisionQuery by_birth_number{"1234567890L", "8501011234", "A", "Říha", "", {1985, 1, 1}};
  // Without a birth number the person goes by surname and date of birth. Here the date comes as
  // text; in the next query that text is empty and {1985, 3, 9} is written as "1985-03-09".
  DecisionQuery by_name{"1234567890L", "", "A", "Říha", "1985-01-01", {}};
  DecisionQuery by_name_date{"1234567890L", "", "A", "Říha", "", {1985, 3, 9}};
  // A decision number ending in "Z" leaves the person out even with a birth
  // number given.
  DecisionQuery school{"1234567890z", "8501011234", "A", "Říha", "", {}};
  // Only the third value differs in kind: "O" yields the cancelling form, without
  // DzNpDleCislaRozhodnuti, where "A" yields the request for a decision.
  DecisionQuery cancel{"1234567890L", "8501011234", "O", "", "", {}};
  // The 100 characters split into 64 and 36 with CR LF between them and none at the end.
  const std::string certificate_lines = kCertificate.substr(0, 64) + "\r\n" + kCertificate.substr(64);
  const std::vector<Case> cases = {
      {"interval", BuildDzdpnQuery(settings, kFrom, kTo), "DZDPN20-V2-query.xsd",
       {{"VS", "0012345678"}, {"DatumOd", "2025-01-05"}, {"DatumDo", "2025-02-04"}}},
      {"period", BuildDznpPeriodQuery(settings, kFrom, kTo), "DZNP25-query.xsd",
       {{"CisloRozhodnuti", "<none>"}, {"DatumOd", "2025-01-05"}, {"DatumDo", "2025-02-04"}}},
      {"by birth number", BuildDznpDecisionQuery(settings, by_birth_number), "DZNP25-query.xsd",
       {{"CisloRozhodnuti", "1234567890L"}, {"RodneCislo", "8501011234"}, {"Prijmeni", "<none>"},
        {"VracetZmeny", "true"}}},
      {"by name", BuildDznpDecisionQuery(settings, by_name), "DZNP25-query.xsd",
       {{"RodneCislo", "<none>"}, {"Prijmeni", "Říha"}, {"DatumNarozeni", "1985-01-01"}}},
      {"by name, date from the date argument", BuildDznpDecisionQuery(settings, by_name_date), "DZNP25-query.xsd",
       {{"DatumNarozeni", "1985-03-09"}}},
      {"without a person", BuildDznpDecisionQuery(settings, school), "DZNP25-query.xsd",
       {{"Osoba", "<none>"}, {"VracetZmeny", "true"}, {"SifrovaciCertifikat", "<none>"}}},
      {"cancelling", BuildDznpDecisionQuery(settings, cancel), "DZNP25-query.xsd",
       {{"CisloRozhodnuti", "1234567890L"}, {"DzNpDleCislaRozhodnuti", "<none>"}, {"VracetZmeny", "<none>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to stop the test, since the lines below dereference the optional.
    ASSERT_TRUE(c.document.has_value());
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(c.document->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0U);
    EXPECT_EQ(xml::SchemaErrors(Xsd(c.xsd), *c.document), "");
    ReadBack back(*c.document);
    // ASSERT leaves the whole test, not just this case, before RootNamespace would follow a null
    // root.
    ASSERT_NE(back.doc, nullptr);
    // The schema's file name selects the expected root values: "DZDPN20-V2-query.xsd" gives true,
    // "DZNP25-query.xsd" false.
    const bool dzdpn = std::string(c.xsd).rfind("DZDPN", 0) == 0;
    EXPECT_EQ(back.RootNamespace(), dzdpn ? kDzdpnQueryNamespace : kDznpQueryNamespace);
    EXPECT_EQ(back.RootAttribute("schemaLocation", kXsiNamespace),
              dzdpn ? "http://schemas.cssz.cz/nem/DZDPN20-V2 ./xsd/DZDPN20-V2.xsd"
                    : "http://schemas.cssz.cz/DZNP/2025 ./xsd/DZNP25.xsd");
    EXPECT_EQ(back.RootAttribute("verze"), dzdpn ? "2020.1" : "2025.0");
    for (const auto& [element, text] : c.values) EXPECT_EQ(back.Text(element), text) << element;
    // A case that must omit the certificate says so in its own values; wherever one is present its
    // line layout is checked. An XML parser turns a literal CR LF into LF, so reading "\r\n" back
    // means the CR was written as a character reference.
    if (back.Has("SifrovaciCertifikat")) {
      EXPECT_EQ(back.Text("SifrovaciCertifikat"), certificate_lines);
    }
  }
}

TEST(ClientQueryDocuments, TheSchemaCatchesAWrongOrder) {
  // The schemas themselves must refuse what the writer must not produce.
  const std::string swapped =
      "<DZNP xmlns=\"http://schemas.cssz.cz/nem/DZNP/2025\" verze=\"2025.0\"><SifrovaciCertifikat>QQ==</SifrovaciCertifikat>"
      "<Zamestnavatel><VS>1</VS></Zamestnavatel><ZrusVraceniZmen><CisloRozhodnuti>1</CisloRozhodnuti>"
      "</ZrusVraceniZmen></DZNP>";
  // SchemaErrors gives an empty string for a valid document, so any text here is a refusal.
  EXPECT_NE(xml::SchemaErrors(Xsd("DZNP25-query.xsd"), swapped), "");
}

TEST(ClientQueryDocuments, AnswerCertificateComesFromTheSettingsOrNoDocumentIsMade) {
  // Neither a commercial certificate nor a default one: a clear message and
  // no document from any builder.
  std::vector<std::string> messages;
  QuerySettings none = Settings(&messages);
  // Blanks and line ends alone count as no certificate.
  none.default_answer_certificate = " \r\n ";
  EXPECT_FALSE(BuildDzdpnQuery(none, kFrom, kTo));
  EXPECT_FALSE(BuildDznpPeriodQuery(none, kFrom, kTo));
  // The number does not end in "Z", so this query includes a person; the query without a person
  // carries no certificate at all.
  EXPECT_FALSE(BuildDznpDecisionQuery(none, {"1L", "1", "A", "", "", {}}));
  // One message from each of the three builders. The ASSERT protects the index below.
  ASSERT_EQ(messages.size(), 3U);
  EXPECT_EQ(messages[0], std::string("E") + kNoAnswerCertificateMessage);

  // A commercial certificate the settings name wins over the default; one
  // that fails to load stops the builder without a message of its own.
  QuerySettings commercial = Settings(&messages);
  // Drops the three messages from above, so the final emptiness check covers only the commercial
  // certificate.
  messages.clear();
  commercial.commercial_certificate_named = true;
  commercial.load_commercial_certificate = [] { return std::optional<std::string>("Q09NTUVSQ0lBTA=="); };
  const auto document = BuildDzdpnQuery(commercial, kFrom, kTo);
  ASSERT_TRUE(document);
  // At 16 characters the value fits in one line and reads back without a break.
  EXPECT_EQ(ReadBack(*document).Text("SifrovaciCertifikat"), "Q09NTUVSQ0lBTA==");
  // The default certificate is still set in these settings, so the missing document also shows
  // that a failed load does not fall back to it.
  commercial.load_commercial_certificate = [] { return std::optional<std::string>(); };
  EXPECT_FALSE(BuildDznpPeriodQuery(commercial, kFrom, kTo));
  EXPECT_TRUE(messages.empty());
}

TEST(ClientQueryDocuments, OddLengthGainsOneBlankBeforeEncoding) {
  // The declaration has 38 characters, the newline one and the element four: 43 in all, padded to
  // 44.
  const std::string odd = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>";  // 44 + 1
  ASSERT_EQ(odd.size() % 2, 1U);
  const std::string even = EvenLengthDocument(odd);
  EXPECT_EQ(even.size(), odd.size() + 1);
  // The extra blank goes between the version and encoding attributes, where XML allows more white
  // space, so the content is unchanged.
  EXPECT_EQ(even.rfind("<?xml version=\"1.0\"  encoding=\"UTF-8\"?>", 0), 0U);
  // An even text comes back as it was, so a second call adds nothing.
  EXPECT_EQ(EvenLengthDocument(even), even);
}

// The import step as the submit steps see it.
struct FakeImport : IQueryImport {
  // Returned by each envelope run: 0 stands for success, another value for the number of the step
  // that failed.
  int failing_step = 0;
  std::vector<ImportFields> fields;
  std::vector<std::string> documents;
  std::vector<std::string> created;
  int RunEnvelopeSteps(const ImportFields& f, std::string_view document) override {
    // Recorded before the result is returned, so failed runs count in fields and documents too.
    fields.push_back(f);
    documents.emplace_back(document);
    return failing_step;
  }
  bool CreateAndSend(const std::string& name) override {
    created.push_back(name);
    return true;
  }
};

TEST(ClientQueryDocuments, SubmitHandsTheDocumentOverAndReportsAFailingStep) {
  std::vector<std::string> messages;
  std::vector<std::string> notices;
  int synchronizations = 0;
  SubmitContext context;
  context.program_dir = "/prog/";
  context.user_name = "0012345678";
  context.user_uid = "uid";
  context.user_email = "a@b.cz";
  context.message = [&](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + text); };
  context.desktop_notice = [&](const std::string& text) { notices.push_back(text); };
  context.synchronize = [&] { ++synchronizations; };

  FakeImport import;
  const std::string odd = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>";
  // The last argument asks for a synchronization afterwards; the later call with false leaves the
  // counter alone.
  EXPECT_EQ(SubmitDznpQuery(import, context, odd, "OstDavky_1", true), 0);
  ASSERT_EQ(import.fields.size(), 1U);
  EXPECT_EQ(import.fields[0].source_name, "/prog/DZNP.XML");
  EXPECT_EQ(import.fields[0].output_name, "1.xml");
  EXPECT_EQ(import.fields[0].ident_pvs, "AAA");
  EXPECT_EQ(import.fields[0].reldp_user, "0012345678");
  EXPECT_EQ(import.fields[0].user_email, "a@b.cz");
  EXPECT_FALSE(import.fields[0].interactive);
  EXPECT_EQ(import.documents[0].size() % 2, 0U);
  EXPECT_EQ(import.created, std::vector<std::string>{"OstDavky_1"});
  EXPECT_EQ(synchronizations, 1);

  // The DZDPN step (also the monthly DZNP query's) sends the text as it is.
  EXPECT_TRUE(SubmitDzdpnQuery(import, context, odd, "M2025-01_A"));
  EXPECT_EQ(import.fields[1].source_name, "/prog/DZDPN.XML");
  EXPECT_EQ(import.documents[1], odd);
  EXPECT_EQ(synchronizations, 2);

  // A failing step: its number, the message, a desktop notice when hidden,
  // and no item.
  import.failing_step = 4;
  context.hidden = true;
  // Of the two failing calls only the DZDPN one synchronizes, which takes the counter from 2 to 3.
  EXPECT_EQ(SubmitDznpQuery(import, context, odd, "x", false), 4);
  EXPECT_FALSE(SubmitDzdpnQuery(import, context, odd, "y"));
  EXPECT_EQ(import.created.size(), 2U);
  ASSERT_EQ(messages.size(), 2U);
  EXPECT_EQ(messages[0], "EDotaz na ostatní dávky e-neschopenky nelze vytvořit (Chyba :4).");
  EXPECT_EQ(messages[1], "EDotaz na e-neschopenky nelze vytvořit (Chyba :4).");
  EXPECT_EQ(notices.size(), 2U);
  EXPECT_EQ(synchronizations, 3);

  // Without a document nothing is handed over.
  EXPECT_EQ(SubmitDznpQuery(import, context, std::nullopt, "z", true), -1);
  EXPECT_FALSE(SubmitDzdpnQuery(import, context, std::nullopt, "z"));
  // Four envelope runs so far, two good and two failing; the two calls without a document add
  // none, yet both synchronize, hence 5.
  EXPECT_EQ(import.fields.size(), 4U);
  EXPECT_EQ(synchronizations, 5);
}

}  // namespace
}  // namespace pel::clients::answers
