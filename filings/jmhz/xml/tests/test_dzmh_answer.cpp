/*
 * Checks how a saved DZMH answer is freed of its namespace prefixes and declarations, copied under
 * a derived name and then read through the typed binding. The text deletion is tested alone first,
 * then the whole chain from a file on disk to GetDzmhOdpoved, which here reads elements that have
 * no namespace. Files are written into a samples::TempDir, so the shared fixture is only read. The
 * last test goes the other way: it builds an answer in the published namespace and holds it, and
 * the untouched fixture, against the schema.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::jmhz::xml {
namespace {

using pel::xml::TXMLDocument;
using pel::xml::XmlError;

// Opens in binary mode so that no line end is translated and comparisons are byte for byte. A file
// that cannot be opened reads as an empty string.
std::string DzmhFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AnswerFixture() { return testsupport::SourcePath("filings/jmhz/xml/tests/data/dzmh_answer.xml"); }
std::string DzmhXsd() { return testsupport::SourcePath("filings/schemas/cssz/DZMH25.xsd"); }

// The leading blank belongs to the text: deleting the declaration must also take the blank before
// it, so "<a" + kNs + "/>" ends as "<a/>" and not "<a />".
const std::string kNs = " xmlns:ns0=\"http://schemas.cssz.cz/JMHZ/dotazNaStav/2025\"";

// Each deletion on its own, and the texts that look like one and stay.
TEST(DzmhStripNamespaces, DeletesExactlyTheTwelveTextsEverywhere) {
  // One row of the table: the text given and the exact text expected back.
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string uri = "http://schemas.cssz.cz/JMHZ/dotazNaStav/2025";
  // The twelve texts are six prefixes (ns0, ns1, ns2, SOAP-ENV, xsi and xsd, each with its colon)
  // and the six declarations of the same names. Two rows pin the order. In xmlns:ns1:ns0 the
  // prefix ns1: goes first, which leaves a whole ns0 declaration to delete. In "ns" + kNs + "0:"
  // the declaration goes last, and the ns0: that closes up behind it stays, as prefixes are not
  // searched again.
  const Case cases[] = {
      {"<ns0:a>ns0:</ns0:a>", "<a></a>"},
      {"<ns1:a/><ns1:b/>", "<a/><b/>"},
      {"<ns2:a ns2:t=\"ns2:x\"/>", "<a t=\"x\"/>"},
      {"<SOAP-ENV:Body/>", "<Body/>"},
      {"<a xsi:type=\"xsd:string\"/>", "<a type=\"string\"/>"},
      {"<a" + kNs + "/>", "<a/>"},
      {"<a xmlns:ns1=\"" + uri + "\" xmlns:ns2=\"" + uri + "\"/>", "<a/>"},
      {"<a xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>", "<a/>"},
      {"<a xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"/>", "<a/>"},
      {"<a xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", "<a/>"},
      // The prefixes go first, and a declaration holds none of them.
      {"<ns0:a" + kNs + "><ns0:b>1</ns0:b></ns0:a>", "<a><b>1</b></a>"},
      {"<a xmlns:ns1:ns0=\"" + uri + "\"/>", "<a/>"},
      {"<a>ns" + kNs + "0:</a>", "<a>ns0:</a>"},
      // Only the exact declarations: quotes, blanks and URI as published.
      {"<a xmlns:ns0='" + uri + "'/>", "<a xmlns:ns0='" + uri + "'/>"},
      {"<a xmlns:ns0 = \"" + uri + "\"/>", "<a xmlns:ns0 = \"" + uri + "\"/>"},
      {"<a xmlns:ns0=\"http://example.test/other\"/>", "<a xmlns:ns0=\"http://example.test/other\"/>"},
      {"<a  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>", "<a />"},
      // Case-sensitive, and other prefixes are not touched.
      {"<NS0:a/><ns3:b/><soap-env:c/>", "<NS0:a/><ns3:b/><soap-env:c/>"},
      {"", ""},
      {"<?xml version=\"1.0\"?><a>ns1:x</a>", "<?xml version=\"1.0\"?><a>x</a>"},
  };
  // The input is the failure message, so a failing row can be told from the others.
  for (const Case& c : cases) EXPECT_EQ(StripDzmhNamespaces(c.in), c.out) << c.in;
}

TEST(DzmhPrepareFile, TheCopyBearsTheNameWithAnUnderscoreAndReadsThroughTheBinding) {
  samples::TempDir dir;
  const std::string original = DzmhFileBytes(AnswerFixture());
  const std::string source = dir.write_file("odpoved.xml", original);
  const std::string target = PreparedDzmhResponseName(source);
  // The expected path keeps the folder with its slash: "/t/odpoved.xml" gives "/t/" and then
  // "odpoved_.xml". Without a slash, npos + 1 wraps to 0 and the folder part is empty.
  EXPECT_EQ(target, source.substr(0, source.rfind('/') + 1) + "odpoved_.xml");
  // Asserted, not just expected, because everything below reads the target.
  ASSERT_TRUE(PrepareDzmhResponseFile(source, target));
  EXPECT_EQ(DzmhFileBytes(source), original);

  const std::string prepared = DzmhFileBytes(target);
  EXPECT_EQ(prepared.find("ns0"), std::string::npos);
  EXPECT_EQ(prepared.find("xmlns"), std::string::npos);
  // With a start position of 0, rfind can match only at the very beginning, so this is a
  // starts-with test: the XML declaration must survive the deletions as the first bytes.
  EXPECT_EQ(prepared.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0U);

  auto document = TXMLDocument::Create();
  document->LoadFromBytes(prepared);
  TXMLDzmhOdpovedType& answer = GetDzmhOdpoved(*document);
  EXPECT_EQ(answer.LocalName(), "DZMHOdpoved");
  EXPECT_EQ(answer.Get_verze(), "1.1");
  EXPECT_EQ(answer.Get_variabilniSymbol(), "1234567890");
  EXPECT_EQ(answer.Get_idPodani(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(answer.Get_stavMH().Get_kod(), 3);
  EXPECT_EQ(answer.Get_stavMH().Get_nazev(), "Zpracováno s chybami");
  EXPECT_EQ(answer.Get_stavMH().Get_datumZpracovani(), "2026-02-10T08:15:00");
  auto& protocols = answer.Get_protokoly();
  // The counts are asserted before items are taken, since Get_Item throws for a position outside
  // the list.
  ASSERT_EQ(protocols.Count(), 2);
  TXMLProtokolType& first = protocols.Get_Item(0);
  EXPECT_EQ(first.Get_idKonkretnihoPodani(), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
  EXPECT_EQ(first.Get_datumPodani(), "2026-02-09T17:40:12");
  EXPECT_EQ(first.Get_nazev(), "Přijato s chybami");
  ASSERT_EQ(first.Get_chybySeznam().Count(), 2);
  TXMLChybaType& error = first.Get_chybySeznam().Get_Item(0);
  EXPECT_EQ(error.Get_typChyby(), "zpracovani");
  EXPECT_EQ(error.Get_castPodani(), "form");
  EXPECT_EQ(error.Get_idFormulare(), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
  EXPECT_EQ(error.Get_kod(), 10240);
  // The prefix inside a description goes with the others.
  EXPECT_EQ(error.Get_popis(), "Prvek kod chybí.");
  // Error codes are signed: a negative one is read as it stands.
  EXPECT_EQ(first.Get_chybySeznam().Get_Item(1).Get_kod(), -7);
  // A protocol without errors reads an empty list.
  EXPECT_EQ(protocols.Get_Item(1).Get_chybySeznam().Count(), 0);
  // Positions run from 0 to Count() - 1, so with two protocols position 2 is the first one
  // refused.
  EXPECT_THROW((void)protocols.Get_Item(2), XmlError);
}

TEST(DzmhPrepareFile, AnEmptySourceGivesAnEmptyTargetAndAFailureLeavesTheTargetAlone) {
  samples::TempDir dir;
  const std::string empty = dir.write_file("prazdna.xml", "");
  // An empty answer counts as success, and the target must still be created, with zero bytes.
  EXPECT_TRUE(PrepareDzmhResponseFile(empty, dir.path() + "/prazdna_.xml"));
  ASSERT_TRUE(std::filesystem::exists(dir.path() + "/prazdna_.xml"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() + "/prazdna_.xml"), 0U);

  // No source: false, and an earlier prepared copy stays as it was.
  const std::string kept = dir.write_file("chybi_.xml", "<earlier/>");
  EXPECT_FALSE(PrepareDzmhResponseFile(dir.path() + "/chybi.xml", kept));
  EXPECT_EQ(DzmhFileBytes(kept), "<earlier/>");
  // A target that cannot be made.
  EXPECT_FALSE(PrepareDzmhResponseFile(empty, dir.path() + "/no/such/folder/x_.xml"));

  // An answer saved without an extension names itself as its copy: refused,
  // so the caller never deletes the only copy as the prepared one's source.
  const std::string bare = dir.write_file("odpoved", "<ns0:a/>");
  // The underscore goes before a dot, so a name without one comes back unchanged and source and
  // target are the same path.
  ASSERT_EQ(PreparedDzmhResponseName(bare), bare);
  EXPECT_FALSE(PrepareDzmhResponseFile(bare, PreparedDzmhResponseName(bare)));
  EXPECT_EQ(DzmhFileBytes(bare), "<ns0:a/>");
}

TEST(DzmhPrepareFile, PreparedNamesPutAnUnderscoreBeforeEveryDotOfTheFileName) {
  struct Case {
    const char* name;
    const char* prepared;
  };
  // Only dots after the last slash count: in "/data/2026.01/stav.dotaz.xml" the folder keeps its
  // dot and the file name gains two underscores. Preparing a prepared name adds another, as
  // "odpoved_.xml" shows, so the function must be applied once.
  const Case cases[] = {
      {"odpoved.xml", "odpoved_.xml"},
      {"/data/2026.01/stav.dotaz.xml", "/data/2026.01/stav_.dotaz_.xml"},
      {"bez_pripony", "bez_pripony"},
      {"odpoved_.xml", "odpoved__.xml"},
      {"/data/a_.b/odpoved.xml", "/data/a_.b/odpoved_.xml"},
  };
  for (const Case& c : cases) EXPECT_EQ(PreparedDzmhResponseName(c.name), c.prepared) << c.name;
}

// The code is converted when its getter runs, not while loading. Bad text in one element therefore
// throws from that getter alone, and its neighbours can still be read afterwards.
TEST(DzmhOdpovedBinding, AnEmptyStateCodeFailsItsReadOnlyAndTheRestStaysReadable) {
  auto document = TXMLDocument::Create();
  document->LoadFromBytes(
      "<DZMHOdpoved verze=\"1.1\"><variabilniSymbol>1234567890</variabilniSymbol>"
      "<stavMH><kod></kod><nazev>Přijato</nazev></stavMH></DZMHOdpoved>");
  TXMLDzmhOdpovedType& answer = GetDzmhOdpoved(*document);
  // Caught by hand instead of with EXPECT_THROW because the message is checked too. It quotes the
  // refused text, which is empty here, hence the two adjacent quotes.
  try {
    (void)answer.Get_stavMH().Get_kod();
    ADD_FAILURE() << "an empty code was read";
  } catch (const XmlError& e) {
    EXPECT_STREQ(e.what(), "'' není platná celočíselná hodnota");
  }
  EXPECT_EQ(answer.Get_stavMH().Get_nazev(), "Přijato");
  EXPECT_EQ(answer.Get_variabilniSymbol(), "1234567890");
  // The document has no protokoly element at all, and this reads as an empty list, not as an
  // error.
  EXPECT_EQ(answer.Get_protokoly().Count(), 0);
}

// Written through the binding in the published namespace, in member order,
// the answer is what the published schema describes.
TEST(DzmhOdpovedBinding, AnAnswerWrittenInMemberOrderValidates) {
  auto document = TXMLDocument::Create();
  // Bound with the namespace given explicitly, because the schema check below needs the elements
  // in it.
  auto& answer = document->GetDocBindingAs<TXMLDzmhOdpovedType>("DZMHOdpoved", kDzmhNamespace);
  answer.Set_verze("1.1");
  answer.Set_variabilniSymbol("1234567890");
  answer.Set_mesic("1");
  answer.Set_rok("2026");
  answer.Get_stavMH().Set_kod(2);
  answer.Get_stavMH().Set_nazev("Zpracováno");
  answer.Get_stavMH().Set_datumZpracovani("2026-02-10T08:15:00");
  auto& protocol = answer.Get_protokoly().Add();
  protocol.Set_datumProtokolu("2026-02-10T08:15:00");
  protocol.Set_datumPodani("2026-02-09T17:40:12");
  protocol.Set_idKonkretnihoPodani("7c9e6679-7425-40de-944b-e07fc1f90ae7");
  protocol.Set_kod(2);
  protocol.Set_nazev("Zpracováno");
  // Inserting at 0 is valid on an empty list and gives the first item, just as Add would.
  auto& error = protocol.Get_chybySeznam().Insert(0);
  error.Set_id("9b2e1c3a-5d4f-4e6a-8b7c-1d2e3f4a5b6c");
  error.Set_typChyby("prijem");
  error.Set_castPodani("global");
  error.Set_kod(1);
  error.Set_popis("Chyba");
  // SchemaErrors returns its findings as text, so the empty string means valid, and a failure
  // prints the reasons.
  EXPECT_EQ(pel::xml::SchemaErrors(DzmhXsd(), document->SaveToBytes(true)), "");
  // The fixture of the saved answer is such an answer too.
  EXPECT_EQ(pel::xml::SchemaErrors(DzmhXsd(), DzmhFileBytes(AnswerFixture())), "");
}

}  // namespace
}  // namespace pel::filings::jmhz::xml
