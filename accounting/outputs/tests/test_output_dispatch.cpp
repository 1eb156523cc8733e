// Whole outputs of a month written into a folder and read back the way the
// receiving programs read them: byte for byte, code pages through iconv,
// XML through libxml2.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "accounting/outputs/output_dispatch.h"
#include "accounting/outputs/record909.h"
#include "accounting/outputs/tests/iconv_check.h"
#include "accounting/outputs/tests/output_fixture.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"

using namespace pel;
using namespace pel::accounting;
using namespace pel::accounting::outputs;
using namespace pel::accounting::outputs::testing;

namespace {

namespace fs = std::filesystem;

// Opened in binary so that \r\n and code page bytes arrive unchanged. A file that cannot be opened
// reads as an empty string and raises no error, so a missing output shows up as a wrong size or
// text. Tests about absence ask Month::Exists instead.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The listing is stored scrambled like every report of the run.
std::string ReadListing(const std::string& path) {
  std::string bytes = ReadAll(path);
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Cuts the bytes at \r\n and steps over both of its bytes, so the last line must end in \r\n
  // like the others. The pieces go into the list without their line end; an empty file gives an
  // empty list and an empty result.
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  // The list is unscrambled in one call after the whole file is split, and the line ends come back
  // only when the text is joined below. Callers can therefore search across lines, as with the
  // count line followed by a form feed.
  core::UnscrambleStringList(&lines);
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// One month's run in folders of its own. A test builds it with the format code, changes settings,
// lists and scripted answers, calls Run once and then looks at the files, the window lines and the
// services. Names are appended to the folder strings directly, so those strings must already end
// in a separator.
struct Month {
  explicit Month(int code) : settings(May2026(code)) {
    settings.accounting_dir = dir.make_dir("ucto");
    settings.report_dir = dir.make_dir("ses");
  }
  // Nothing is returned: a run is judged by the files it left, by the lines in window, and by what
  // services recorded, such as warnings and questions asked. Settings changed after this call have
  // no effect on the output.
  void Run() { WriteOutputsByFormat(settings, lists, services, window); }
  std::string File(const std::string& name) const { return ReadAll(settings.accounting_dir + name); }
  bool Exists(const std::string& name) const { return fs::exists(settings.accounting_dir + name); }

  pel::samples::TempDir dir;
  OutputSettings settings;
  PostingLists lists;
  ScriptedServices services;
  MessageLines window;
};

// The text of the first element of this name, or nothing when the document
// is not well formed.
std::optional<std::string> XmlText(const std::string& document, const char* xpath,
                                   std::vector<std::pair<const char*, const char*>> namespaces = {}) {
  // The parser is silenced and kept off the network, so a document that is not well formed shows
  // itself solely by the null result, which becomes nullopt. The name out.xml is just a label for
  // the parser; no such file is read.
  xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), "out.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return std::nullopt;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  // XPath 1.0 matches elements of a namespace only through a registered prefix, even where the
  // document uses a default namespace. The match is by URI, so the prefixes here need to agree
  // with the expression, not with the document.
  for (const auto& [prefix, uri] : namespaces)
    xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefix), reinterpret_cast<const xmlChar*>(uri));
  xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
  std::string text;
  // No match leaves the text empty instead of returning nullopt. Comparing with a filled optional
  // therefore fails differently for a broken document (nullopt) and for a missing element (an
  // empty string).
  if (found && found->nodesetval && found->nodesetval->nodeNr > 0) {
    // The content comes back with entities resolved, so &lt; in the file reads as < here, and it
    // works for attributes such as //Group/@ID too. libxml2 allocates the string for the caller,
    // hence the copy into text and the xmlFree.
    xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
    text = reinterpret_cast<const char*>(content);
    xmlFree(content);
  }
  // The node set points into the document, so the result and the context are released before the
  // document itself.
  xmlXPathFreeObject(found);
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return text;
}

TEST(AccountingOutputDispatch, Code95WritesRecordsFixedCopyAndListing) {
  // Both settings of the spreadsheet switch must give the same files for this format; the company
  // is put on the spreadsheet list only in the second round, so that the switch really applies to
  // it there.
  for (const bool spreadsheet : {false, true}) {
    Month m(95);
    m.settings.spreadsheet_switch = spreadsheet;
    if (spreadsheet) m.settings.spreadsheet_company_ids = {m.settings.company_id};
    // Four postings go in, one of them with neither debit nor credit, and three records are
    // expected. The deduction shows that the second list is written to the same files as the wage
    // items.
    m.lists.wage_items = std::vector{MakePosting(331000, 0, 500), MakePosting(521000, 0, 0), MakePosting(521000, 700, 0)};
    m.lists.deductions = std::vector{MakePosting(336000, 20, 0)};
    m.Run();
    // The last two digits of the name follow the month: M1338605 for May here, M1338612 in the
    // December test further down. The records stand back to back with no line ends, so the size is
    // an exact multiple of the record length.
    const std::string records = m.File("M1338605.PSC");
    ASSERT_EQ(records.size(), 3 * kRecord909Length) << spreadsheet;
    const std::string fixed = m.File("M1111605.TXT");
    // The fixed copy holds the same records as text lines of 140 characters plus \r\n, that is 3 *
    // 142 = 426 bytes.
    EXPECT_EQ(fixed.size(), 3 * (140 + 2U)) << spreadsheet;
    EXPECT_EQ(fixed.substr(0, 20), "90926 5 0 3932 03310");
    EXPECT_FALSE(m.Exists("MZUCE05.TXT"));
    const std::string listing = ReadListing(m.settings.report_dir + kListingFileName);
    // The listing closes with the record count, right-aligned, followed by a form feed on a line
    // of its own.
    EXPECT_NE(listing.find("   3\r\n\f\r\n"), std::string::npos);
    // The zero posting reaches no writer: three control lines and the header.
    const std::string control = m.File(kWindowsControlFileName);
    EXPECT_EQ(std::count(control.begin(), control.end(), '\n'), 4);
    // The header is cut at the first \r and converted from Windows-1250 for the comparison. Its
    // column names are padded with blanks, so the blanks in the expected text count.
    EXPECT_EQ(Iconv(control.substr(0, control.find('\r')), "CP1250"),
              "Učet  ;ZuSk;Vykon   ;NakStr;OsUcet;Fakthod ;KcMD      ;KcD       ;Kalk. jedn;Km.Str;Doklad      ;"
              "Název položky                 ");
  }
}

TEST(AccountingOutputDispatch, ListingOf64RecordsEndsWithASecondHeader) {
  // Builds the listing directly from encoded records, without a run. The records are default ones
  // and so identical, which is what allows a line of the second page to be compared with one of
  // the first.
  const auto listing_of = [](std::size_t count) {
    std::vector<std::uint8_t> records;
    for (std::size_t i = 0; i < count; ++i) {
      const auto r = EncodeRecord909(Record909{});
      records.insert(records.end(), r.begin(), r.end());
    }
    return RecordListing(records);
  };
  const auto l64 = listing_of(64);
  // Two header lines, 64 records, three lines for the page break (form feed and a repeated
  // two-line header) and three closing lines make 72. The break comes as soon as the 64th record
  // is out, although no record follows it.
  ASSERT_EQ(l64.size(), 2 + 64 + 3 + 3U);
  EXPECT_EQ(l64[66], "\f");
  EXPECT_EQ(l64[68], std::string(130, '='));
  EXPECT_EQ(l64[70], core::FromUtf8(core::CodeTable::Windows1250, "Počet vět v souboru :    64"));
  const auto l65 = listing_of(65);
  EXPECT_EQ(l65[66], "\f");
  EXPECT_EQ(l65[69], l65[2]);
  EXPECT_EQ(l65.size(), 2 + 65 + 3 + 3U);
}

TEST(AccountingOutputDispatch, PohodaPacksAreWellFormedWhateverTheNames) {
  for (const int code : {55, 155, 255}) {
    Month m(code);
    // The table turns the account pair 521/331 into the code MZ1, and the second value becomes the
    // document's number. Both < and > are in it on purpose, so that escaping is tested outside the
    // posting's name as well.
    m.services.table = PreAssignmentTable{{{"MZ1", 521, 331}}, "ID<1>"};
    auto p = MakePosting(521, 1234, 0, "Mzdy & odvody <květen>");
    // The pair must match the row of the table above for MZ1 to be found.
    p.MDuc = 521, p.Ducet = 331, p.NaklS = 10;
    m.lists.wage_items = std::vector{p};
    m.Run();
    const std::string name = code == 55 ? "intDoc.XML" : code == 155 ? "OstatniZavazky.xml" : "MUCET.DTR";
    const std::string file = m.File(name);
    // Format 255 is plain text and skips the XML checks below. After a line with # comes the code
    // and the amount in hundredths without a point: MZ1 and 1234.00 give MZ1123400.
    if (code == 255) {
      EXPECT_EQ(file, "#\r\nMZ1123400\r\n");
      continue;
    }
    // The closing tag with its \r\n must be the very end of the file, so a pack that was cut short
    // or written to again after closing fails here.
    EXPECT_TRUE(file.ends_with("</dat:dataPack>\r\n")) << code;
    const char* prefix = code == 55 ? "int" : "inv";
    const char* uri = code == 55 ? "http://www.stormware.cz/schema/version_2/intDoc.xsd"
                                 : "http://www.stormware.cz/schema/version_2/invoice.xsd";
    // The two formats share the layout but keep their own elements in different namespaces, so the
    // paths are built from the prefix. The elements from typ are common to both.
    const std::string base = std::string("//") + prefix + ":";
    const std::vector<std::pair<const char*, const char*>> ns = {
        {prefix, uri}, {"typ", "http://www.stormware.cz/schema/version_2/type.xsd"}};
    // XmlText returns the text after the parser has resolved the entities, so equality with the
    // posting's name shows it was escaped exactly once. A name escaped twice would read back with
    // &amp; still in it.
    EXPECT_EQ(XmlText(file, (base + "text").c_str(), ns), std::optional<std::string>("Mzdy & odvody <květen>"));
    EXPECT_EQ(XmlText(file, (base + "number/typ:ids").c_str(), ns), std::optional<std::string>("ID<1>"));
    EXPECT_EQ(XmlText(file, "//typ:priceNone", ns), std::optional<std::string>("1234.00"));
    // The document date is the last day of the processed month.
    EXPECT_EQ(XmlText(file, (base + "date").c_str(), ns), std::optional<std::string>("2026-05-31"));
    // Declared and stored in Windows-1250.
    EXPECT_NE(Iconv(file, "CP1250").find("Mzdy &amp; odvody &lt;květen&gt;"), std::string::npos);
  }
}

// Every XML document of the accounting outputs as the importer's parser
// reads it, on postings whose names carry XML's own signs and quotes: the
// same elements, attributes and texts as the documents written before.
TEST(AccountingOutputDispatch, EveryXmlDocumentReadsAsBefore) {
  // One run and the canonical form its file must have. Canonical XML drops the declaration, sorts
  // attributes, writes empty elements as a start and end tag and is in UTF-8, so these rows fix
  // the content and not the byte layout of the file.
  struct Case {
    int code;
    const char* file;
    bool received;  // the Money documents of a company the importer receives for
    const char* canonical;
  };
  // Czech letters are spelled as UTF-8 bytes. Where a hexadecimal digit follows, as in \x98 before
  // 00P or \xAD before 5/2026, the literal is split in two, because a \x escape would otherwise
  // swallow the digits after it. Keep these splits when editing a row.
  const Case cases[] = {
      {55, "intDoc.XML", false,
       "<dat:dataPack xmlns:dat=\"http://www.stormware.cz/schema/version_2/data.xsd\" xmlns:int=\"http://www.stormware.cz/schema/version_2/intDoc.xsd\" xmlns:inv=\"http://www.stormware.cz/schema/version_2/invoice.xsd\" xmlns:typ=\"http://www.stormware.cz/schema/version_2/type.xsd\" application=\"Mzdy Kovra\" ico=\"12345678\" id=\"0\" note=\"Import z mezd Kovra\" programVersion=\"2026\" version=\"2.0\">\n<dat:dataPackItem id=\"0\" version=\"2.0\"><int:intDoc version=\"2.0\"><int:intDocHeader><int:number><typ:ids>ID&lt;1&gt;</typ:ids></int:number><int:date>2026-05-31</int:date><int:dateTax>2026-05-31</int:dateTax><int:dateAccounting>2026-05-31</int:dateAccounting><int:accounting><typ:ids>MZ1</typ:ids></int:accounting><int:centre><typ:ids>5</typ:ids></int:centre><int:contract><typ:ids></typ:ids></int:contract><int:text>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"</int:text><int:note>na\xC4\x8Dteno z XML Mzdy Kovra</int:note><int:intNote>Import dokladu z mezd  (2026-12-28)</int:intNote></int:intDocHeader><int:intDocSummary><int:homeCurrency><typ:priceNone>1000.00</typ:priceNone></int:homeCurrency></int:intDocSummary></int:intDoc></dat:dataPackItem>\n<dat:dataPackItem id=\"0\" version=\"2.0\"><int:intDoc version=\"2.0\"><int:intDocHeader><int:number><typ:ids>ID&lt;1&gt;</typ:ids></int:number><int:date>2026-05-31</int:date><int:dateTax>2026-05-31</int:dateTax><int:dateAccounting>2026-05-31</int:dateAccounting><int:accounting><typ:ids>MZ1</typ:ids></int:accounting><int:centre><typ:ids>205</typ:ids></int:centre><int:contract><typ:ids></typ:ids></int:contract><int:text>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD</int:text><int:note>na\xC4\x8Dteno z XML Mzdy Kovra</int:note><int:intNote>Import dokladu z mezd  (2026-12-28)</int:intNote></int:intDocHeader><int:intDocSummary><int:homeCurrency><typ:priceNone>250.00</typ:priceNone></int:homeCurrency></int:intDocSummary></int:intDoc></dat:dataPackItem>\n</dat:dataPack>"},
      {155, "OstatniZavazky.xml", false,
       "<dat:dataPack xmlns:dat=\"http://www.stormware.cz/schema/version_2/data.xsd\" xmlns:int=\"http://www.stormware.cz/schema/version_2/intDoc.xsd\" xmlns:inv=\"http://www.stormware.cz/schema/version_2/invoice.xsd\" xmlns:typ=\"http://www.stormware.cz/schema/version_2/type.xsd\" application=\"Mzdy Kovra\" ico=\"12345678\" id=\"0\" note=\"Import z mezd Kovra\" programVersion=\"2026\" version=\"2.0\">\n<dat:dataPackItem id=\"0\" version=\"2.0\"><inv:invoice version=\"2.0\"><inv:invoiceHeader><inv:invoiceType>commitment</inv:invoiceType><inv:number><typ:ids>ID&lt;1&gt;</typ:ids></inv:number><inv:date>2026-05-31</inv:date><inv:dateTax>2026-05-31</inv:dateTax><inv:dateAccounting>2026-05-31</inv:dateAccounting><inv:accounting><typ:ids>MZ1</typ:ids></inv:accounting><inv:centre><typ:ids>5</typ:ids></inv:centre><inv:contract><typ:ids></typ:ids></inv:contract><inv:text>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"</inv:text><inv:note>na\xC4\x8Dteno z XML Mzdy Kovra</inv:note><inv:intNote>Import dokladu z mezd (2026-12-28)</inv:intNote></inv:invoiceHeader><inv:invoiceSummary><inv:homeCurrency><typ:priceNone>1000.00</typ:priceNone></inv:homeCurrency></inv:invoiceSummary></inv:invoice></dat:dataPackItem>\n<dat:dataPackItem id=\"0\" version=\"2.0\"><inv:invoice version=\"2.0\"><inv:invoiceHeader><inv:invoiceType>commitment</inv:invoiceType><inv:number><typ:ids>ID&lt;1&gt;</typ:ids></inv:number><inv:date>2026-05-31</inv:date><inv:dateTax>2026-05-31</inv:dateTax><inv:dateAccounting>2026-05-31</inv:dateAccounting><inv:accounting><typ:ids>MZ1</typ:ids></inv:accounting><inv:centre><typ:ids>205</typ:ids></inv:centre><inv:contract><typ:ids></typ:ids></inv:contract><inv:text>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD</inv:text><inv:note>na\xC4\x8Dteno z XML Mzdy Kovra</inv:note><inv:intNote>Import dokladu z mezd (2026-12-28)</inv:intNote></inv:invoiceHeader><inv:invoiceSummary><inv:homeCurrency><typ:priceNone>250.00</typ:priceNone></inv:homeCurrency></inv:invoiceSummary></inv:invoice></dat:dataPackItem>\n</dat:dataPack>"},
      {86, "UCEMZDY2605.XML", false,
       "<MoneyData ExpDate=\"2026-12-28\" ExpTime=\"14:05:00\" ExpZkratka=\"_ID\" HospRokDo=\"2026-12-31\" HospRokOd=\"2026-01-01\" ICAgendy=\"12345678\" KodAgendy=\"\" VyberZaznamu=\"0\" description=\"intern\xC3\xAD doklady\"><SeznamIntDokl><IntDokl><Doklad>ID26007</Doklad><Popis>Export Mezd05/2026</Popis><DatUcPr>2026-05-31</DatUcPr><DatPln>2026-05-31</DatPln><DatUplDPH>2026-05-31</DatUplDPH><CisloZapoc>0</CisloZapoc><Cleneni>19\xC5\x98" "00P</Cleneni><Vyroba>0</Vyroba><ZpVypDPH>1</ZpVypDPH><SSazba>12</SSazba><ZSazba>21</ZSazba><SouhrnDPH><Zaklad0>1250</Zaklad0><Zaklad5>0</Zaklad5><Zaklad22>0</Zaklad22><DPH5>0</DPH5><DPH22>0</DPH22></SouhrnDPH><Celkem>1250</Celkem><DRada>IDrr</DRada><DCislo>1</DCislo><Vyst>O'Neill &amp; \"syn\"</Vyst><Rezim>1</Rezim><KorekceCen>0</KorekceCen><RozuctPolozka><Popis>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"</Popis><UcMD>521</UcMD><UcD>331</UcD><Castka>1000</Castka><Stred>5</Stred><Cinnost>0012</Cinnost><TypCena>0</TypCena><SazbaDPH>0</SazbaDPH></RozuctPolozka><RozuctPolozka><Popis>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD</Popis><UcMD>524</UcMD><UcD>331</UcD><Castka>250</Castka><Stred>205</Stred><Cinnost>0</Cinnost><TypCena>0</TypCena><SazbaDPH>0</SazbaDPH></RozuctPolozka></IntDokl></SeznamIntDokl></MoneyData>"},
      {86, "UCEMZDY2605.XML", true,
       "<S5Data><InterniDokladList><InterniDoklad><PrijatyDoklad>ID202605</PrijatyDoklad><Group ID=\"{8B0A-'11'}\" Kod=\"MZDY\"></Group><DatumPlneni>2026-05-31</DatumPlneni><DatumUcetnihoPripadu>2026-05-31</DatumUcetnihoPripadu><DatumUplatneni>2026-05-31</DatumUplatneni><DatumVystaveni>2026-05-31</DatumVystaveni><DatumPlatby>2026-05-31</DatumPlatby><Mena><Kod>CZK</Kod></Mena><Nazev>Mzdy 5/2026</Nazev><Polozky><PolozkaInternihoDokladu><CisloPolozky>1</CisloPolozky><Nazev>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"5/2026</Nazev><Mnozstvi>1</Mnozstvi><Stredisko><Kod>1005</Kod></Stredisko><JednCena>1000</JednCena><TypCeny>2</TypCeny><DPH><Sazba>0.00</Sazba></DPH><TypObsahu>0</TypObsahu><UcetDal><CisloUctu>331</CisloUctu></UcetDal><UcetMD><CisloUctu>521</CisloUctu></UcetMD><CleneniDPH><Kod></Kod></CleneniDPH></PolozkaInternihoDokladu></Polozky><Polozky><PolozkaInternihoDokladu><CisloPolozky>2</CisloPolozky><Nazev>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD" "5/2026</Nazev><Mnozstvi>1</Mnozstvi><Stredisko><Kod>2005</Kod></Stredisko><JednCena>250</JednCena><TypCeny>2</TypCeny><DPH><Sazba>0.00</Sazba></DPH><TypObsahu>0</TypObsahu><UcetDal><CisloUctu>331</CisloUctu></UcetDal><UcetMD><CisloUctu>524</CisloUctu></UcetMD><CleneniDPH><Kod></Kod></CleneniDPH></PolozkaInternihoDokladu></Polozky></InterniDoklad></InterniDokladList></S5Data>"},
      {88, "UCEMZDY2605.XML", false,
       "<S5Data><InterniDokladList><InterniDoklad><CisloDokladu>ID26007</CisloDokladu><DatumPlneni>2026-05-31</DatumPlneni><DatumUcetnihoPripadu>2026-05-31</DatumUcetnihoPripadu><DatumUplatneni>2026-05-31</DatumUplatneni><DatumVystaveni>2026-05-31</DatumVystaveni><DatumPlatby>2026-05-31</DatumPlatby><Mena><Kod>CZK</Kod></Mena><Adresa><Firma><ICO>12345678</ICO></Firma></Adresa><Nazev>Mzdy 5/2026</Nazev><Polozky><PolozkaInternihoDokladu><CisloPolozky>2</CisloPolozky><Nazev>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"5/2026</Nazev><Mnozstvi>1</Mnozstvi><Stredisko><Kod>5</Kod></Stredisko><JednCena>1000</JednCena><TypCeny>2</TypCeny><DPH><Sazba>0.00</Sazba></DPH><TypObsahu>0</TypObsahu><UcetDal><CisloUctu>331</CisloUctu></UcetDal><UcetMD><CisloUctu>521</CisloUctu></UcetMD><CleneniDPH><Kod></Kod></CleneniDPH></PolozkaInternihoDokladu></Polozky><Polozky><PolozkaInternihoDokladu><CisloPolozky>3</CisloPolozky><Nazev>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD" "5/2026</Nazev><Mnozstvi>1</Mnozstvi><Stredisko><Kod>205</Kod></Stredisko><JednCena>250</JednCena><TypCeny>2</TypCeny><DPH><Sazba>0.00</Sazba></DPH><TypObsahu>0</TypObsahu><UcetDal><CisloUctu>331</CisloUctu></UcetDal><UcetMD><CisloUctu>524</CisloUctu></UcetMD><CleneniDPH><Kod></Kod></CleneniDPH></PolozkaInternihoDokladu></Polozky></InterniDoklad></InterniDokladList></S5Data>"},
      {87, "UCEMZDY2605.XML", false,
       "<MoneyData ExpDate=\"2026-12-28\" ExpTime=\"14:05:00\" ExpZkratka=\"_ID\" HospRokDo=\"2026-12-31\" HospRokOd=\"2026-01-01\" ICAgendy=\"12345678\" KodAgendy=\"\" VyberZaznamu=\"0\" description=\"intern\xC3\xAD doklady\"><SeznamIntDokl><IntDokl><Doklad>7</Doklad><Popis>Export Mezd05/2026</Popis><DatUcPr>2026-05-31</DatUcPr><DatPln>2026-05-31</DatPln><DatUplDPH>2026-05-31</DatUplDPH><CisloZapoc>0</CisloZapoc><Cleneni>19\xC5\x98" "00P</Cleneni><Vyroba>0</Vyroba><ZpVypDPH>1</ZpVypDPH><SSazba>12</SSazba><ZSazba>21</ZSazba><SouhrnDPH><Zaklad0>1250</Zaklad0><Zaklad5>0</Zaklad5><Zaklad22>0</Zaklad22><DPH5>0</DPH5><DPH22>0</DPH22></SouhrnDPH><Celkem>1250</Celkem><DRada>IDrr</DRada><DCislo>2</DCislo><Vyst>O'Neill &amp; \"syn\"</Vyst><Rezim>1</Rezim><KorekceCen>0</KorekceCen><RozuctPolozka><Popis>Mzda &amp; &lt;pr\xC3\xA9mie&gt; 'O'Brien' \"Q\"</Popis><UcMD>521</UcMD><UcD>331</UcD><Castka>1000</Castka><Stred>5</Stred><Cinnost>12</Cinnost><TypCena>0</TypCena><SazbaDPH>0</SazbaDPH></RozuctPolozka><RozuctPolozka><Popis>Poji\xC5\xA1t\xC4\x9Bn\xC3\xAD</Popis><UcMD>521</UcMD><UcD>331</UcD><Castka>250</Castka><Stred>205</Stred><Cinnost>0</Cinnost><TypCena>0</TypCena><SazbaDPH>0</SazbaDPH></RozuctPolozka></IntDokl></SeznamIntDokl></MoneyData>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.received ? " received" : ""));
    Month m(c.code);
    // Used by formats 55 and 155. Both postings carry the pair 521/331 and both documents show
    // MZ1, although the second posting's own account is 524: the lookup goes by MDuc and Ducet.
    m.services.table = PreAssignmentTable{{{"MZ1", 521, 331}}, "ID<1>"};
    // The formats use the two answers differently. The first gives ID26007 in 86 and 88 but stays
    // a bare 7 in 87. The second gives DCislo 1 in 86 and 2 in 87, and in 88 it is where the item
    // numbers start.
    m.services.answers = {std::string("7"), std::string("2")};
    m.settings.exporter_text = "O'Neill & \"syn\"";
    m.settings.money_group_id = "{8B0A-'11'}";
    // Naming the month's own company here switches format 86 to the other document, with root
    // S5Data and PrijatyDoklad. That is why two rows share code 86 and the file name, and why the
    // trace adds the word received.
    if (c.received) m.settings.money_received_company_ids = {m.settings.company_id};
    auto a = MakePosting(521, 1000, 0, "Mzda & <prémie> 'O'Brien' \"Q\"");
    a.MDuc = 521, a.Ducet = 331, a.NaklS = 5, a.Vykon = 12;
    // The account 524 differs from MDuc 521 so that the formats can be told apart: 86 and 88 write
    // 524 as the debit account of this item, 87 writes 521. With equal values a mix-up of the two
    // fields would go unnoticed.
    auto b = MakePosting(524, 250, 0, "Pojištění");
    b.MDuc = 521, b.Ducet = 331, b.NaklS = 205;
    m.lists.wage_items = std::vector{a, b};
    m.Run();
    const std::string file = m.File(c.file);
    EXPECT_EQ(pel::testsupport::CanonicalXml(file), c.canonical) << file;
  }
}

TEST(AccountingOutputDispatch, MoneyDocumentIsOneUtf8LineWithItsTotal) {
  Month m(86);
  // The processed month is December 2026 while the clock stands in January 2027. The business year
  // in the document must stay 2026, whereas the document number takes its two digits from today's
  // year: ID27007.
  m.settings.today_year = 2027;  // December exported in January
  m.settings.today_month = 1;
  m.settings.month = 12;
  m.settings.exporter_text = "Nováková ( ID: 3 )";
  // The first answer is padded to three digits, 007. The second is not a number, and DCislo then
  // comes out as 0.
  m.services.answers = {std::string("7"), std::string("x")};
  auto a = MakePosting(521, 1000, 0, "Mzda & <prémie>");
  a.Ducet = 331, a.NaklS = 5, a.Vykon = 12;
  auto b = MakePosting(524, 250, 0, "Pojištění");
  b.Ducet = 336, b.NaklS = 5;
  m.lists.wage_items = std::vector{a, b};
  m.Run();
  const std::string file = m.File("UCEMZDY2612.XML");
  ASSERT_FALSE(file.empty());
  EXPECT_NO_THROW(Iconv(file, "UTF-8"));
  EXPECT_TRUE(file.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MoneyData ICAgendy=\"12345678\" "
                               "KodAgendy=\"\" HospRokOd=\"2026-01-01\" HospRokDo=\"2026-12-31\""));
  // One line end after the XML declaration and one after the document, so the whole document lies
  // on a single line. A break between elements would raise the count.
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);
  EXPECT_EQ(XmlText(file, "//Doklad"), std::optional<std::string>("ID27007"));
  EXPECT_EQ(XmlText(file, "//DCislo"), std::optional<std::string>("0"));
  // The total is the sum of the items, 1000 + 250, written without decimals.
  EXPECT_EQ(XmlText(file, "//Celkem"), std::optional<std::string>("1250"));
  EXPECT_EQ(XmlText(file, "//Cleneni"), std::optional<std::string>("19Ř00P"));
  EXPECT_EQ(XmlText(file, "//RozuctPolozka/Popis"), std::optional<std::string>("Mzda & <prémie>"));
  // The first posting's Vykon of 12 is padded to four digits in this format; format 87 writes the
  // same value as a plain 12.
  EXPECT_EQ(XmlText(file, "//RozuctPolozka/Cinnost"), std::optional<std::string>("0012"));
  EXPECT_EQ(XmlText(file, "//Vyst"), std::optional<std::string>("Nováková ( ID: 3 )"));
  // The records still come first.
  EXPECT_EQ(m.File("M1338612.PSC").size(), 2 * kRecord909Length);
}

TEST(AccountingOutputDispatch, MoneyReceivedDocumentsNumberItemsAndRecodeCentres) {
  Month m(86);
  m.settings.money_received_company_ids = {m.settings.company_id};
  m.settings.money_group_id = "{8B0A-11}";
  std::vector<payrolldata::TWVetaUcSes> postings;
  // The centres are chosen for the three outcomes of the recoding: 205 becomes 2005, 50 becomes
  // 1050, and the four-digit 1200 stays as it is.
  for (const int centre : {205, 50, 1200}) {
    auto p = MakePosting(521, 10, 0, "Mzda");
    p.Ducet = 331, p.NaklS = centre;
    postings.push_back(p);
  }
  m.lists.wage_items = postings;
  m.Run();
  const std::string file = m.File("UCEMZDY2605.XML");
  EXPECT_EQ(XmlText(file, "//PrijatyDoklad"), std::optional<std::string>("ID202605"));
  EXPECT_EQ(XmlText(file, "//Group/@ID"), std::optional<std::string>("{8B0A-11}"));
  EXPECT_EQ(XmlText(file, "(//Stredisko/Kod)[1]"), std::optional<std::string>("2005"));
  EXPECT_EQ(XmlText(file, "(//Stredisko/Kod)[2]"), std::optional<std::string>("1050"));
  EXPECT_EQ(XmlText(file, "(//Stredisko/Kod)[3]"), std::optional<std::string>("1200"));
  // Items are numbered from 1 here, with no answer needed to set the start.
  EXPECT_EQ(XmlText(file, "(//CisloPolozky)[1]"), std::optional<std::string>("1"));
  // The document number is made of the processed year and month, ID202605, so this variant must
  // not put a question to the user. A normal format 86 run takes its two numbers from the scripted
  // answers.
  EXPECT_TRUE(m.services.asked.empty());
}

TEST(AccountingOutputDispatch, HRecordsOfFormat89) {
  Month m(89);
  auto p = MakePosting(521100, 1234, 0, "");
  p.Ducet = 331, p.NaklS = 5, p.Vykon = 7;
  m.lists.wage_items = std::vector{p};
  m.Run();
  // One posting becomes two pairs of lines after the two header lines. The 331 side comes first
  // with 1234.00 as 123400 in the second amount column, then 521100 as 5210100 with the amount in
  // the first column. Each H/@ line is followed by an H/$ text line, numbered 0001 and 0002. The
  // literal is split by field, so a wrong width is easier to find.
  const std::string want =
      "5/@1234567800050" "00MZZN\r\n"
      "6/@123456780500 0 2026\r\n"
      "H/@31000000005000" "3310000" "000000000000000" "000000007" "00" "0000000005" "0000000000000"
      "000000000000000000 " "000000000000123400" " \r\n"
      "H/$0001000000005mzdy\r\n"
      "H/@31000000005000" "5210100" "000000000000000" "000000007" "00" "0000000005" "0000000000000"
      "000000000000123400" " 000000000000000000 \r\n"
      "H/$0002000000005mzdy\r\n";
  EXPECT_EQ(m.File("MZUCE0526.H"), want);
}

TEST(AccountingOutputDispatch, ControlCopyOfAnEmptyMonthIsRemovedAndTheWindowsCopyKept) {
  Month m(53);
  // All three files are planted before the run, so afterwards it can be seen which of them the run
  // removed, which it left alone and which it read.
  pel::samples::write_file_at(m.settings.accounting_dir + kControlFileName, "old");
  pel::samples::write_file_at(m.settings.accounting_dir + kWindowsControlFileName, "old");
  pel::samples::write_file_at(m.settings.accounting_dir + "MZUCE05.TXT", "earlier run\r\n");
  // The one posting has neither debit nor credit, so the month counts as empty although its list
  // is not. That leads to the deletion of one control copy, while the other keeps its old text.
  m.lists.wage_items = std::vector{MakePosting(311, 0, 0)};
  m.Run();
  EXPECT_FALSE(m.Exists(kControlFileName));
  EXPECT_EQ(m.File(kWindowsControlFileName), "old");
  // The listing copies the main file of the earlier run.
  EXPECT_EQ(ReadListing(m.settings.report_dir + kListingFileName), "earlier run\r\n");
}

TEST(AccountingOutputDispatch, Format40WritesOnlyTheAdjustedWageItems) {
  Month m(40);
  m.lists.wage_items = std::vector{MakePosting(111111, 1, 0)};
  // The adjusted items take the place of the wage items: account 111111 must be missing and 222222
  // present. Production is not affected by this and still appears with 333333. Distinct accounts
  // make each list traceable in the one file.
  m.lists.adjusted_wage_items = std::vector{MakePosting(222222, 2, 0)};
  m.lists.production = std::vector{MakePosting(333333, 3, 0)};
  m.Run();
  const std::string file = m.File("MZ_UCETN.TXT");
  EXPECT_EQ(file.find("111111"), std::string::npos);
  EXPECT_NE(file.find("2   3 5222222"), std::string::npos);
  EXPECT_NE(file.find("1   3 5333333"), std::string::npos);
}

TEST(AccountingOutputDispatch, BlockedFormatsEndWithTheLastTrailer) {
  Month m(33);
  auto p = MakePosting(331, 100, 521);
  // The key is filled with ten blanks, the width the record expects of it.
  p.PKj = std::string(10, ' ');
  m.lists.wage_items = std::vector{p};
  m.Run();
  const std::string file = m.File("UCMZ0005.TXT");
  // The trailer must be the last thing in the file, with its \r\n and nothing behind it. The
  // posting's 100 appears in both sums as 10000, in hundredths and right-aligned to 14 characters.
  EXPECT_TRUE(file.ends_with("MZ0001999" + std::string(9, ' ') + "05" + std::string(20, ' ') + "         10000" +
                             "         10000\r\n"));
}

TEST(AccountingOutputDispatch, DosLinesAreStoredInKamenicky) {
  Month m(60);
  m.settings.variant_code = 56;
  // The name is looked up by the posting's centre, 12, and split at the dash into two columns,
  // Výroba and Dílna, without the blanks around it.
  m.services.departments = {{12, "Výroba - Dílna"}};
  auto p = MakePosting(521, 40, 0, "Příplatek");
  p.NaklS = 12;
  m.lists.wage_items = std::vector{p};
  m.Run();
  const std::string file = m.File("MZUCE05.CSV");
  // The file is decoded from Kamenicky before the comparison, so the expected line can stay
  // readable. A line stored in another code page would show wrong letters here even if its columns
  // were right.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, file),
            "909;2026; 5; 3;932;   521;  0;     0;    12;Výroba;Dílna;     0;         0;     0;25; 5;2026;"
            "          40.00;0;Příplatek;  1\r\n");
}

TEST(AccountingOutputDispatch, Format27WritesNothing) {
  Month m(27);
  m.lists.wage_items = std::vector{MakePosting(311, 1, 0)};
  m.Run();
  // Asserted and not merely expected, because the next check reads the first line. The posting has
  // an amount, so the empty folder is due to the format and not to an empty month.
  ASSERT_EQ(m.window.Lines().size(), 1U);
  EXPECT_EQ(m.window.Lines()[0].text, "...výstup do dbf teas byl zrušen");
  EXPECT_TRUE(fs::is_empty(m.settings.accounting_dir));
}

}  // namespace

namespace {

TEST(AccountingOutputDispatch, SpreadsheetCopyThroughTheLoadedLibrary) {
  Month m(10);
  m.settings.spreadsheet_switch = true;
  m.settings.spreadsheet_company_ids = {m.settings.company_id};
  // The workbook is written through a library loaded at run time, here the one made by the build.
  // The next test points the same setting at a path that does not exist.
  m.settings.spreadsheet_library = pel::testsupport::BuiltPath(CELLVANE_PATH);
  auto credit = MakePosting(331000, 0, 500);
  credit.NaklS = 12, credit.OsUc = 77;
  auto debit = MakePosting(521000, 700, 0);
  debit.Vykon = 4;
  m.lists.wage_items = std::vector{credit, debit};
  m.Run();
  const auto cells = pel::testsupport::WorkbookCells(m.settings.accounting_dir + "UC052026.XLSX");
  // The reader reports its own failure as a cell named error. The at() call is evaluated only when
  // the assertion fails, so it does not throw on a good workbook.
  ASSERT_EQ(cells.count("error"), 0U) << cells.at("error");
  // D2 and E3 are absent on purpose: the credit posting has no Vykon and the debit posting no
  // centre, and those cells stay empty. Zero amounts and a zero personal account are written as 0
  // (B2, C3, F3). The maps are compared whole, so a cell too many fails as well.
  const std::map<std::string, std::string> want = {
      {"A1", "str:UCET"},      {"B1", "str:MD"},        {"C1", "str:DAL"},        {"D1", "str:VYKON"},
      {"E1", "str:UTVAR"},     {"F1", "str:OS_UCET"},   {"G1", "str:DAN_MES"},    {"H1", "str:DAN_ROK"},
      {"A2", "int:331000"},    {"B2", "int:0"},         {"C2", "int:500"},        {"E2", "int:12"},
      {"F2", "int:77"},        {"G2", "int:5"},         {"H2", "int:2026"},       {"A3", "int:521000"},
      {"B3", "int:700"},       {"C3", "int:0"},         {"D3", "int:4"},          {"F3", "int:0"},
      {"G3", "int:5"},         {"H3", "int:2026"}};
  EXPECT_EQ(cells, want);
  // The record file keeps its own name beside the workbook.
  EXPECT_EQ(m.File("M1338605.PSC").size(), 2 * kRecord909Length);
}

TEST(AccountingOutputDispatch, MissingSpreadsheetLibraryStillWritesTheSemicolonFile) {
  Month m(10);
  m.settings.spreadsheet_switch = true;
  m.settings.spreadsheet_company_ids = {m.settings.company_id};
  m.settings.program_folder = "/opt/mzdy/";
  m.settings.spreadsheet_library = m.dir.path() + "/none/libCellvane.so";
  m.lists.wage_items = std::vector{MakePosting(331000, 0, 500), MakePosting(521000, 700, 0)};
  m.Run();
  ASSERT_EQ(m.services.warnings.size(), 1U);
  // The warning names the library in the program folder, not the path that was tried: the folder
  // /opt/mzdy/ plus the bare file name. That is why the test sets program_folder as well.
  EXPECT_EQ(m.services.warnings[0], "Export neproveden, nenalezena externí knihovna /opt/mzdy/libCellvane.so");
  const std::string csv = m.File("MZUCE05.CSV");
  // A header line and one line for each of the two postings. The run goes on after the warning; it
  // merely lacks the workbook.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_FALSE(m.Exists("UC052026.XLSX"));
}

}  // namespace

namespace {

TEST(AccountingCentrePostings, TextLinesOfFormats82And84) {
  // The zero posting is written by format 82, unlike in the record formats. Its centre 123456 is
  // cut to the first five digits, 12345, while a missing centre becomes 00000.
  auto zero = MakePosting(331000, 0, 0, "Mzda");
  zero.NaklS = 123456;
  auto both = MakePosting(331000, 7, 5, "Mzda ");
  auto no_account = MakePosting(0, 7, 0, "x");
  no_account.NaklS = 12;

  Month plain(82);
  plain.lists.wage_items = std::vector{zero, both};
  plain.Run();
  EXPECT_EQ(plain.File("Karat052026.csv"), "331000,2026/05/31,0.00,0.00,12345\r\n331000,2026/05/31,7.00,5.00,00000\r\n");

  Month listed(82);
  // With its company on this list format 82 writes the .txt layout instead of the .csv one.
  listed.settings.karat_text_company_ids = {"12345678"};
  listed.lists.deductions = std::vector{both, no_account};
  listed.Run();
  // A posting with both sides shows the credit alone, 2;5.00, and one with just a debit shows
  // 1;7.00. The account is split into 331 and 000, a zero account leaves its column empty, and the
  // trailing blank of the name is kept.
  EXPECT_EQ(listed.File("Karat052026.txt"), "2026;5;331;000;2;5.00;0;0;0;Mzda ;\r\n2026;5;;1;7.00;0;0;12;x;\r\n");

  Month quoted(84);
  quoted.lists.production = std::vector{no_account};
  quoted.Run();
  // The same posting in format 84 writes the zero account as 0 and pads the centre to 00012, both
  // in quotes, while the amounts stand without them.
  EXPECT_EQ(quoted.File("Mzdy202605.TXT"), "\"0\",\"2026/05/31\",7.00,0.00,\"00012\"\r\n");
}

// A centre DBF that cannot be made (here a folder stands in its place) is a
// red line in the run's window, not a silent gap the receiving program would
// only find empty.
TEST(AccountingCentrePostings, ADbfThatCannotBeMadeIsARedLine) {
  Month m(81);
  m.lists.wage_items = std::vector{MakePosting(331000, 0, 5, "Mzda")};
  const std::string file = m.settings.accounting_dir + "PAM052026.dbf";
  // Creates the folder under the DBF's own name with another folder inside. Being non-empty, it
  // cannot be removed by a plain delete to make room for the file.
  fs::create_directories(file + "/obsazeno");
  m.Run();
  int red = 0;
  // Style and full text must both match, and exactly one such line is wanted: none would hide the
  // failure, two would report it twice.
  for (const auto& line : m.window.Lines())
    red += line.style == LineStyle::Error && line.text == "Chyba přístupu k souboru " + file ? 1 : 0;
  EXPECT_EQ(red, 1);
  EXPECT_TRUE(fs::is_directory(file + "/obsazeno"));
}

TEST(AccountingCentrePostings, DbfOfFormat81AndItsListing) {
  Month m(81);
  m.settings.plant = 12;
  std::vector<payrolldata::TWVetaUcSes> postings;
  // 63 postings are one more than a page of this listing holds, so the page break is reached. The
  // first has a zero amount and no centre; the others have the amount i and a centre too wide for
  // the DBF column.
  for (int i = 0; i < 63; ++i) {
    auto p = MakePosting(331000, 0, i, "Mzda č. " + std::to_string(i));
    p.NaklS = i == 0 ? 0 : 123456;
    postings.push_back(p);
  }
  m.lists.wage_items = postings;
  m.Run();
  // An independent reader opens the table. With strict decoding a byte that does not fit the
  // declared code page stops the script, and its exit code fails the test. The first line printed
  // holds the language driver, the number of fields and the number of records.
  const std::string script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')\n"
      "print(t.header.language_driver, len(t.fields), len(t))\n"
      "for r in list(t)[:2]:\n"
      "    print(repr(r['ZAVOD']), repr(r['STREDISKO']), repr(r['UCET']), r['STRANA'], r['CASTKA'], r['TEXT'])\n";
  const auto r = pel::testsupport::RunTool({pel::testsupport::kSystemPython, "-c", script,
                                            m.settings.accounting_dir + "PAM052026.dbf"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The suite's DBF writer stores texts trimmed, the account too.
  EXPECT_EQ(r.output, "200 21 63\n'1' '' '331000' D 0.0 Mzda č. 0\n'1' '12345' '331000' D 1.0 Mzda č. 1\n");
  // The unit is a binary integer, which python-dbf reads as one too.
  const auto units = pel::testsupport::RunTool(
      {pel::testsupport::kSystemPython, "-W", "ignore", "-c",
       "import sys, dbf, dbfread\n"
       "t = dbf.Table(sys.argv[1], codepage='cp1250')\n"
       "t.open()\n"
       "print(len(t), sorted(set(r.jednotka for r in t)), t[1].text.strip(), t[1].castka)\n"
       "print(sorted(set(r['JEDNOTKA'] for r in dbfread.DBF(sys.argv[1]))))\n",
       m.settings.accounting_dir + "PAM052026.dbf"});
  ASSERT_EQ(units.exit_code, 0) << units.output;
  EXPECT_EQ(units.output, "63 [0] Mzda č. 1 1.0\n[0]\n");
  const std::string listing = ReadListing(m.settings.report_dir + kListingFileName);
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < listing.size();) {
    const std::size_t end = listing.find("\r\n", from);
    lines.push_back(listing.substr(from, end - from));
    from = end + 2;
  }
  // Two header lines, 62 records, three lines for the page break, the 63rd record and a closing
  // form feed: 69 lines. This page is shorter than the 64 records of the record listing.
  ASSERT_EQ(lines.size(), 2 + 62 + 3 + 1 + 1U);
  // The text column is 40 wide: nine characters of text and 31 blanks. The conversion to
  // Windows-1250 matters for this, as it makes č a single byte.
  EXPECT_EQ(lines[2], "1 0          331000 D            0.00 " + core::FromUtf8(core::CodeTable::Windows1250, "Mzda č. 0") +
                          std::string(31, ' '));
  EXPECT_EQ(lines[64], "\f");
  // The listing shows the centre in full, 123456, where the DBF holds just 12345.
  EXPECT_EQ(lines[67].substr(0, 19), "1 123456     331000");
  EXPECT_EQ(lines.back(), "\f");
}

}  // namespace

namespace {

TEST(AccountingInternalDocuments, LinesOfFormats83And85) {
  auto p = MakePosting(521, 7, 0, " Mzda ");
  p.MDuc = 521, p.Ducet = 331, p.NaklS = 12, p.Vykon = 3;
  Month bars(83);
  bars.lists.wage_items = std::vector{p};
  bars.Run();
  // The name loses its blanks on both sides. The document number carries the processed month,
  // 2026-5, while both dates are 2026-12-31.
  EXPECT_EQ(bars.File("UCEMZDY2605.TXT"),
            "Mzdy-2026-5||||||||||CZK|000||2026-12-31|2026-12-31|Mzda|7.00||12|3|521|331|0|000|000|\r\n");
  Month semis(85);
  // The second posting has no amount and no name and still gets a line. Its account 331 appears
  // nowhere in it: the last columns take the account pair, which was left unset.
  semis.lists.deductions = std::vector{p, MakePosting(331, 0, 0, "")};
  semis.Run();
  EXPECT_EQ(semis.File("UCEMZDY2605.CSV"),
            "Mzdy-2026-5;2026-12-31;2026-12-31;Mzda;7.00;12;3;521;331;\r\nMzdy-2026-5;2026-12-31;2026-12-31;;0.00;0;0;0;0;\r\n");
}

TEST(AccountingInternalDocuments, NatureLetterOfFormat26StaysFromTheLastAccountOf3Or5) {
  Month m(26);
  std::vector<payrolldata::TWVetaUcSes> postings;
  // The order is the test. 600000 comes before an account that sets a letter, 331000 sets P,
  // 611000 inherits P, 335000 sets A and 521000 sets N.
  for (const std::int32_t account : {600000, 331000, 611000, 335000, 521000})
    postings.push_back(MakePosting(account, 1, 0, "Mzda"));
  m.lists.wage_items = postings;
  m.Run();
  const std::string file = m.File("UCEMZDY.605");
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < file.size();) {
    const std::size_t end = file.find("\r\n", from);
    lines.push_back(file.substr(from, end - from));
    from = end + 2;
  }
  ASSERT_EQ(lines.size(), 5U);
  // The first line has no letter yet and leaves no blank for it, so it is one character shorter
  // and the rest of it stands one place further left.
  EXPECT_EQ(lines[1].size(), lines[0].size() + 1);
  // Position 57 follows the account and its two blanks. In the lines with a letter it holds that
  // letter; in the first line the zeros already begin there.
  const std::string letters = {lines[1][57], lines[2][57], lines[3][57], lines[4][57]};
  EXPECT_EQ(letters, "PPAN");
  EXPECT_EQ(lines[0].substr(0, 61), "06        051   605   " + std::string(19, ' ') + "20260531600000  0000");
}

TEST(AccountingInternalDocuments, MoneyDocumentOfFormat87TakesTheProcessedYear) {
  Month m(87);
  m.settings.month = 12;
  m.settings.today_year = 2027, m.settings.today_month = 1, m.settings.today_day = 5;
  // No answer to the first question gives a number from today's year and month, ID27-01. The
  // second answer is used as it is, so DCislo is 4.
  m.services.answers = {std::nullopt, std::string("4")};
  auto both = MakePosting(521, 100, 30, "A & <B>");
  both.MDuc = 521, both.Ducet = 331;
  m.lists.wage_items = std::vector{both, MakePosting(331, 0, 20, "x")};
  m.Run();
  const std::string file = m.File("UCEMZDY2612.XML");
  EXPECT_NO_THROW(Iconv(file, "UTF-8"));
  EXPECT_NE(file.find("HospRokOd=\"2026-01-01\" HospRokDo=\"2026-12-31\""), std::string::npos);
  EXPECT_EQ(XmlText(file, "//Doklad"), std::optional<std::string>("ID27-01"));
  EXPECT_EQ(XmlText(file, "//DCislo"), std::optional<std::string>("4"));
  // A posting with both sides counts with its debit only: 100 from the first and the credit 20
  // from the second make 120. The first one's credit of 30 is left out.
  EXPECT_EQ(XmlText(file, "//Zaklad0"), std::optional<std::string>("120"));
  EXPECT_EQ(XmlText(file, "//Celkem"), std::optional<std::string>("120"));
  EXPECT_EQ(XmlText(file, "//RozuctPolozka/Popis"), std::optional<std::string>("A & <B>"));
  EXPECT_EQ(XmlText(file, "//DatUcPr"), std::optional<std::string>("2026-12-31"));
}

}  // namespace

namespace {

// The lines of a separated file as Python's csv module splits them with the
// format's separator, each line's fields joined by a tab; the bytes read in
// the file's code page.
std::vector<std::string> CsvRows(const std::string& path, const char* separator, const char* encoding) {
  // Each row is printed as its field count and then the fields, so the caller can check the count
  // apart from the split. Strict mode raises an error on bad quoting, and newline='' leaves the
  // line ends to csv. The output is written as UTF-8 bytes, independent of the locale. Fields must
  // hold no tab or line break, as these separate the result.
  const std::string script =
      "import sys, csv\n"
      "with open(sys.argv[1], newline='', encoding=sys.argv[3]) as f:\n"
      "    for row in csv.reader(f, delimiter=sys.argv[2], strict=True):\n"
      "        sys.stdout.buffer.write((str(len(row)) + '\\t' + '\\t'.join(row) + '\\n').encode('utf-8'))\n";
  const auto r = pel::testsupport::RunTool({pel::testsupport::kSystemPython, "-c", script, path, separator, encoding});
  // A failed script is reported but the function goes on, so the caller's check of the row count
  // fails as well.
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> rows;
  for (std::size_t from = 0; from < r.output.size();) {
    const std::size_t end = r.output.find('\n', from);
    rows.push_back(r.output.substr(from, end - from));
    from = end + 1;
  }
  return rows;
}

// A posting text with every separator the formats use and quotes keeps each
// later column in place: csv finds the same number of fields on every line
// and the text whole, with its Czech letters.
TEST(AccountingTextOutputs, ATextWithSeparatorsAndQuotesKeepsTheColumnsInCsv) {
  const std::string awkward = "Příplatek A|B; C, \"D\"";
  // Built once by a lambda called on the spot, so the runs and the expected texts share the same
  // constant list. The document D;1 puts a separator into a second text field, and the negative
  // credit tests a signed amount.
  const auto postings = [&] {
    auto p = MakePosting(521100, 123456, 0, awkward);
    p.MDuc = 521, p.Ducet = 331, p.NaklS = 12, p.Vykon = 3, p.Doklad = "D;1";
    auto q = MakePosting(331000, 0, -1234567, "Srážka \"záloha\"");
    q.MDuc = 331, q.Ducet = 521;
    return std::vector{p, MakePosting(336000, 0, 99, "Zdravotní"), q};
  }();
  struct Case {
    int code;
    const char* file;
    const char* separator;
    std::size_t fields;
    std::size_t text_at;
  };
  // The field counts include the empty field after the trailing separator: format 85 has nine
  // semicolons and so ten fields. text_at counts from zero.
  for (const Case& c : {Case{85, "UCEMZDY2605.CSV", ";", 10, 3}, Case{83, "UCEMZDY2605.TXT", "|", 26, 15},
                        Case{82, "Karat052026.txt", ";", 11, 9}}) {
    SCOPED_TRACE(c.code);
    Month m(c.code);
    m.settings.karat_text_company_ids = {"12345678"};
    m.lists.wage_items = postings;
    m.Run();
    const auto rows = CsvRows(m.settings.accounting_dir + c.file, c.separator, "cp1250");
    ASSERT_EQ(rows.size(), postings.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].substr(0, rows[i].find('\t')), std::to_string(c.fields)) << rows[i];
      std::vector<std::string> fields;
      // The loop has no condition and ends after the piece that no tab follows, so an empty last
      // field is kept and text_at stays right.
      for (std::size_t from = rows[i].find('\t') + 1;;) {
        const std::size_t end = rows[i].find('\t', from);
        fields.push_back(rows[i].substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
      }
      ASSERT_GT(fields.size(), c.text_at);
      EXPECT_EQ(fields[c.text_at], postings[i].Nazev);
    }
  }
  // The control copy of the versioned formats, in PC Latin 2, and the
  // semicolon copy of the record formats, its header as wide as its lines.
  Month m(10);
  m.lists.wage_items = postings;
  m.Run();
  const auto rows = CsvRows(m.settings.accounting_dir + kControlFileName, ";", "cp852");
  ASSERT_EQ(rows.size(), postings.size());
  for (const std::string& row : rows) EXPECT_EQ(row.substr(0, row.find('\t')), "12") << row;
  // The document is padded to 12 characters and the text follows it. Both come back whole with
  // their semicolons, which shows that they were quoted in the file.
  EXPECT_NE(rows[0].find("\tD;1         \t" + awkward), std::string::npos) << rows[0];
  const auto copy = CsvRows(m.settings.accounting_dir + "MZUCE05.CSV", ";", "cp1250");
  // This copy has a header row, so the third posting is row 3. The header is checked for 29 fields
  // together with the lines.
  ASSERT_EQ(copy.size(), postings.size() + 1);
  for (const std::string& row : copy) EXPECT_EQ(row.substr(0, row.find('\t')), "29") << row;
  EXPECT_NE(copy[3].find("\t-1234567\t"), std::string::npos) << copy[3];
}

// A line break in a text would split its posting's line in every format: the
// month is refused with the text named, and no file is left half written.
// A line break or another control character in a posting's text, in the
// text outputs and the XML ones (POHODA, Money) alike: the month is refused
// with the text, and no file is written.
TEST(AccountingTextOutputs, ATextWithALineBreakIsRefused) {
  for (const int code : {85, 20, 81, 55, 155, 86, 87}) {
    // Both texts have two control characters between the words, so the message must show two
    // blanks in either case. The literal is split before bonus because b is a hexadecimal digit
    // and would be read as part of the \x1F escape.
    for (const char* text : {"Mzda\r\nbonus", "Mzda\x01\x1F""bonus"}) {
      SCOPED_TRACE(std::to_string(code) + " " + ::testing::PrintToString(std::string(text)));
      Month m(code);
      m.services.table = PreAssignmentTable{{{"MZ1", 521, 331}}, "ID1"};
      // The good posting stands first. A writer that checked texts as it went would already have
      // left a file when it reached the second one, and the empty folder at the end rules that
      // out.
      m.lists.wage_items = std::vector{MakePosting(521100, 100, 0, "Mzda"), MakePosting(331000, 0, 100, text)};
      m.Run();
      ASSERT_FALSE(m.window.Lines().empty());
      EXPECT_EQ(m.window.Lines().back().style, LineStyle::Error);
      // The message quotes the text with its control characters replaced by blanks, so the refusal
      // itself stays on one line.
      EXPECT_NE(m.window.Lines().back().text.find("\"Mzda  bonus\""), std::string::npos) << m.window.Lines().back().text;
      EXPECT_TRUE(fs::is_empty(m.settings.accounting_dir));
    }
  }
}

}  // namespace
