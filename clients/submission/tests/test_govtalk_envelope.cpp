/*
 * Builds envelopes for the two recipients and checks each from two sides: against the schema, and
 * by reading values back through XPath. The schema proves the structure, the read-back proves that
 * each value landed in its own element. SampleValues gives a complete set which the tests change
 * in one or a few fields, and one test breaks a good envelope on purpose to show that the schema
 * check can fail.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>

#include "clients/submission/GovTalkEnvelope.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::clients::submission {
namespace {

std::string EnvelopeXsd() { return testsupport::SourcePath("clients/submission/tests/data/GovTalkEnvelope.xsd"); }

// The written envelope read back the way the portal reads it: by namespace.
class ReadBack {
 public:
  // XPath 1.0 has no default namespace, so even elements written without a prefix are found only
  // through a registered one. NONET keeps the parser off the network.
  explicit ReadBack(const std::string& bytes)
      : doc_(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET)) {
    // Without a document there is no context either, so a test asserts Ok() first where the
    // parsing itself is in question.
    if (doc_ == nullptr) return;
    context_ = xmlXPathNewContext(doc_);
    xmlXPathRegisterNs(context_, BAD_CAST "g", BAD_CAST kGovTalkEnvelopeNamespace);
    xmlXPathRegisterNs(context_, BAD_CAST "c", BAD_CAST kCsszMessageNamespace);
    xmlXPathRegisterNs(context_, BAD_CAST "dt", BAD_CAST kDatatypesNamespace);
  }
  ~ReadBack() {
    // The context refers to the document, so it is freed first.
    if (context_ != nullptr) xmlXPathFreeContext(context_);
    if (doc_ != nullptr) xmlFreeDoc(doc_);
  }
  [[nodiscard]] bool Ok() const { return doc_ != nullptr; }
  // string() takes the first matching node and gives an empty text when nothing matches. A missing
  // element and an empty one look the same here; Count tells them apart.
  [[nodiscard]] std::string Text(const char* path) const {
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST(std::string("string(") + path + ")").c_str(), context_);
    std::string text = result != nullptr && result->stringval != nullptr
                           ? reinterpret_cast<const char*>(result->stringval)
                           : "";
    xmlXPathFreeObject(result);
    return text;
  }
  [[nodiscard]] int Count(const char* path) const {
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST(std::string("count(") + path + ")").c_str(), context_);
    // -1 marks an expression that could not be evaluated, so it cannot pass for a count of zero.
    const int count = result != nullptr ? static_cast<int>(result->floatval) : -1;
    xmlXPathFreeObject(result);
    return count;
  }

 private:
  xmlDocPtr doc_ = nullptr;
  xmlXPathContextPtr context_ = nullptr;
};

TCsszEnvelopeValues SampleValues() {
  TCsszEnvelopeValues v;
  v.govtalk_class = "CSSZ_DZDPN";
  v.etype = "DZDPN20-V2";
  // The blanks around the sender, the address and the variable number are deliberate: the tests
  // expect the trimmed values, for example "AAA".
  v.sender_id = "  AAA ";
  v.email = " mzdy@example.cz ";
  v.variable_number = " 1234567890 ";
  v.form_count = 3;
  v.signature_base64 = "TUlJQ1NpZ25hdHVyZQ==";
  v.data_base64 = "RW5jcnlwdGVkRGF0YQ==";
  return v;
}

TEST(GovTalkEnvelopeCssz, ValidAgainstTheSchemaAndReadsBack) {
  const TEnvelopeResult built = BuildCsszEnvelope(SampleValues());
  ASSERT_TRUE(built.error.empty()) << built.error;
  EXPECT_EQ(pel::xml::SchemaErrors(EnvelopeXsd(), built.bytes), "");
  // rfind with position 0 tests for a prefix: the declaration must be the very first thing in the
  // bytes.
  EXPECT_EQ(built.bytes.rfind("<?xml version=\"1.0\"", 0), 0u);

  ReadBack r(built.bytes);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Text("/g:GovTalkMessage/g:EnvelopeVersion"), "2.0");
  EXPECT_EQ(r.Text("//g:MessageDetails/g:Class"), "CSSZ_DZDPN");
  EXPECT_EQ(r.Text("//g:MessageDetails/g:Qualifier"), "request");
  EXPECT_EQ(r.Text("//g:MessageDetails/g:Function"), "submit");
  EXPECT_EQ(r.Text("//g:IDAuthentication/g:SenderID"), "AAA");
  EXPECT_EQ(r.Text("//g:Authentication/g:Method"), "clear");
  // The sender identifier appears twice, as SenderID and as the authentication value, both
  // trimmed.
  EXPECT_EQ(r.Text("//g:Authentication/g:Value"), "AAA");
  EXPECT_EQ(r.Text("//g:SenderDetails/g:EmailAddress"), "mzdy@example.cz");
  EXPECT_EQ(r.Text("//g:Keys/g:Key[@Type='vars']"), "1234567890");
  EXPECT_EQ(r.Text("//g:Statistics/g:FormCount"), "3");
  EXPECT_EQ(r.Text("//g:Routing/g:SubClass"), "CSSZ");
  EXPECT_EQ(r.Text("/g:GovTalkMessage/g:Body/c:Message/@eType"), "DZDPN20-V2");
  EXPECT_EQ(r.Text("/g:GovTalkMessage/g:Body/c:Message/@version"), "1.2");
  // The attribute is part of the path, so a signature without its data type reads as empty and
  // fails the comparison.
  EXPECT_EQ(r.Text("//c:Message/c:Header/c:Signature[@dt:dt='bin.base64']"), "TUlJQ1NpZ25hdHVyZQ==");
  EXPECT_EQ(r.Text("//c:Message/c:Body[@dt:dt='bin.base64' and @encrypted='yes']"), "RW5jcnlwdGVkRGF0YQ==");
  EXPECT_EQ(r.Text("//c:Vendor/@productName"), "Kovralink");
  // No placeholder of the template survives.
  for (const char* placeholder : {"XPodpis", "XData", "Varsymbol", "Heslo", "PRIHL"})
    EXPECT_EQ(built.bytes.find(placeholder), std::string::npos) << placeholder;
}

TEST(GovTalkEnvelopeCssz, BlankEmailLeavesNoAddressElement) {
  TCsszEnvelopeValues v = SampleValues();
  // Three blanks trim to nothing. The element has to be left out, not written empty, and the
  // envelope must still match the schema.
  v.email = "   ";
  const TEnvelopeResult built = BuildCsszEnvelope(v);
  ASSERT_TRUE(built.error.empty());
  EXPECT_EQ(pel::xml::SchemaErrors(EnvelopeXsd(), built.bytes), "");
  ReadBack r(built.bytes);
  EXPECT_EQ(r.Count("//g:EmailAddress"), 0);
}

TEST(GovTalkEnvelopeCssz, ValuesWithMarkupStayText) {
  // Values are set through the document model: markup in them is escaped,
  // never spliced into the envelope.
  TCsszEnvelopeValues v = SampleValues();
  // Reading back must give this string unchanged. Its "&amp;" is plain text as well, so it has to
  // be escaped once more on writing and must not come back as "&".
  v.sender_id = "a</SenderID><Injected/>&amp;";
  v.variable_number = "<x>";
  v.email = "účetní@firma.cz";
  const TEnvelopeResult built = BuildCsszEnvelope(v);
  ASSERT_TRUE(built.error.empty());
  ReadBack r(built.bytes);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Text("//g:SenderID"), "a</SenderID><Injected/>&amp;");
  EXPECT_EQ(r.Text("//g:Key"), "<x>");
  EXPECT_EQ(r.Count("//g:Injected"), 0);
  EXPECT_EQ(r.Text("//g:EmailAddress"), "účetní@firma.cz");
}

TEST(GovTalkEnvelopeCssz, TheSchemaCatchesABrokenEnvelope) {
  // The schema is strict enough to see a lost signature or a wrong version.
  const TEnvelopeResult built = BuildCsszEnvelope(SampleValues());
  std::string broken = built.bytes;
  // The signature text is 20 characters long, so exactly the content goes and the empty element
  // stays. Were the text not found, replace would throw instead of passing quietly.
  broken.replace(broken.find("TUlJQ1NpZ25hdHVyZQ=="), 20, "");
  EXPECT_NE(pel::xml::SchemaErrors(EnvelopeXsd(), broken), "");
  std::string wrong_version = built.bytes;
  // The angle brackets tie the match to element content, so the version in the XML declaration or
  // in an attribute is not touched.
  wrong_version.replace(wrong_version.find(">2.0<"), 5, ">1.0<");
  EXPECT_NE(pel::xml::SchemaErrors(EnvelopeXsd(), wrong_version), "");
}

// This envelope differs in form: no XML declaration, the message itself in the GovTalk namespace
// (g, not c), the certificate among the sender details, the key of type ico and a body marked as
// not encrypted.
TEST(GovTalkEnvelopeLabourOffice, ValidWithoutDeclarationAndReadsBack) {
  TLabourOfficeEnvelopeValues v;
  v.certificate_base64 = "Q0VSVA==";
  v.email = " ucetni@example.cz";
  v.ico = " 12345678 ";
  v.signature_base64 = "U0lHTg==";
  v.data_base64 = "PGE+PC9hPg==";
  const TEnvelopeResult built = BuildLabourOfficeEnvelope(v);
  ASSERT_TRUE(built.error.empty()) << built.error;
  EXPECT_EQ(built.bytes.find("<?xml"), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(EnvelopeXsd(), built.bytes), "");
  ReadBack r(built.bytes);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Text("//g:MessageDetails/g:Class"), "MPSV");
  EXPECT_EQ(r.Text("//g:SenderDetails/g:X509Certificate"), "Q0VSVA==");
  EXPECT_EQ(r.Text("//g:SenderDetails/g:EmailAddress"), "ucetni@example.cz");
  EXPECT_EQ(r.Text("//g:Key[@Type='ico']"), "12345678");
  EXPECT_EQ(r.Text("/g:GovTalkMessage/g:Body/g:Message/@eType"), "MPSV");
  EXPECT_EQ(r.Text("//g:Message/g:Header/g:Signature"), "U0lHTg==");
  EXPECT_EQ(r.Text("//g:Message/g:Header/g:Vendor/@productName"), "Mzdy Kovra");
  EXPECT_EQ(r.Text("//g:Message/g:Body[@encrypted='no']"), "PGE+PC9hPg==");
}

}  // namespace
}  // namespace pel::clients::submission
