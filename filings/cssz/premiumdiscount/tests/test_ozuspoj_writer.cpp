// The premium-discount notice as it leaves the program: the record object
// the editor fills, the file the export names and writes (element by
// element, code page, checked against ČSSZ's published schema), the values
// ČSSZ refuses, which stop it before a file is written, the protocol lines
// and the save dialog's answers.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "editors/master/engine/DiscountNoticeCommand.h"
#include "filings/cssz/premiumdiscount/OZUSPOJ23.h"
#include "filings/cssz/premiumdiscount/OzuspojPrintValues.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/clock/clock.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/bytes/record.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/param.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "xml/writers/FilingProgram.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::filings {
namespace {

namespace kmen = master::kmen;
using Fields = std::function<void(master::KmenImage&)>;

// ČSSZ's published schema of the notice, a copy kept with the tests.
std::string PublishedSchemaPath() { return testsupport::SourcePath("filings/schemas/cssz/OZUSPOJ23.xsd"); }

// Callback for libxml2's structured errors. `into` is the std::string handed over with it in
// Parse, and messages are appended, so one run can leave several. They end up in the failure text
// of the test.
void CollectError(void* into, xmlErrorPtr error) {
  if (error != nullptr && error->message != nullptr) *static_cast<std::string*>(into) += error->message;
}

// The published schema, parsed once with the shared types it imports.
xmlSchemaPtr PublishedSchema() {
  // The function-local static runs the parse once for the whole process, and a null result is kept
  // too: a schema that could not be read is not tried again. The schema is shared by later calls,
  // so callers must not free it; the parser context is needed for the parse alone and is released
  // at once.
  static xmlSchemaPtr schema = [] {
    const std::string path = PublishedSchemaPath();
    if (!std::filesystem::exists(path)) return xmlSchemaPtr{};
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(path.c_str());
    xmlSchemaPtr parsed = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    return parsed;
  }();
  return schema;
}

// A missing schema fails the test: a check that is not made passes nothing.
#define REQUIRE_PUBLISHED_SCHEMA() \
  ASSERT_NE(PublishedSchema(), nullptr) << "the published schema is missing or does not parse: " << PublishedSchemaPath()

// Noon of 15 January 2026: the same day in every time zone of Europe.
platform::WallTime Jan15() {
  using namespace std::chrono;
  return sys_days{year{2026} / 1 / 15} + hours{12};
}

// A missing file gives an empty vector, which Parse turns into a result without elements. Tests
// that care about the difference ask the file system.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Parsed file: the path of every element below the root ("zamer/typPodani")
// with its text, in document order.
struct Parsed {
  std::vector<std::pair<std::string, std::string>> elements;
  std::string root_name;
  std::string root_namespace;
  std::string partial_accept;
  std::string vendor_name;
  std::string vendor_version;
  // Against the published schema; false without it.
  bool valid = false;
  std::string schema_errors;

  // Returns the first element of that path, so a repeated one is not seen. The marker "<absent>"
  // keeps an element left out apart from one written empty, which gives "".
  [[nodiscard]] std::string Text(const std::string& path) const {
    for (const auto& [p, t] : elements)
      if (p == path) return t;
    return "<absent>";
  }
  [[nodiscard]] bool Has(const std::string& path) const { return Text(path) != "<absent>"; }
};

// Visits a parent before its children, which gives document order. `prefix` is empty for the
// root's children and grows by a name and a slash per level, as in
// "formularOzuspoj/zamer/typPodani". xmlNodeGetContent joins the text of the whole subtree, so an
// entry with children holds their texts run together; compare texts on leaf elements. The text is
// a copy and has to be freed.
void Walk(xmlNode* n, const std::string& prefix, Parsed& out) {
  for (xmlNode* c = n->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    const std::string path = prefix + reinterpret_cast<const char*>(c->name);
    xmlChar* text = xmlNodeGetContent(c);
    out.elements.emplace_back(path, reinterpret_cast<const char*>(text));
    xmlFree(text);
    Walk(c, path + "/", out);
  }
}

// A missing attribute gives null from xmlGetProp and "<absent>" here; xmlFree accepts the null.
std::string Prop(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string s = v ? reinterpret_cast<const char*>(v) : "<absent>";
  xmlFree(v);
  return s;
}

// Turns the file into a Parsed and checks it against the schema. libxml2 holds text as UTF-8
// whatever the file's encoding, so a Windows-1250 file can be compared with plain literals.
// XML_PARSE_NONET keeps the parser off the network. Bytes that are not well-formed XML give the
// default result: no elements and `valid` false.
Parsed Parse(const std::vector<std::uint8_t>& bytes) {
  Parsed out;
  xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                                nullptr, nullptr, XML_PARSE_NONET);
  if (doc == nullptr) return out;
  xmlNode* root = xmlDocGetRootElement(doc);
  out.root_name = reinterpret_cast<const char*>(root->name);
  out.root_namespace = root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
  out.partial_accept = Prop(root, "partialAccept");
  // The vendor's data are attributes, which Walk does not record, so they are read here.
  for (xmlNode* c = root->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(c->name)) == "VENDOR") {
      out.vendor_name = Prop(c, "productName");
      out.vendor_version = Prop(c, "productVersion");
    }
  Walk(root, "", out);
  if (xmlSchemaPtr schema = PublishedSchema()) {
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vc, CollectError, &out.schema_errors);
    // Zero means valid. A positive code for a schema error and -1 for an internal failure both
    // count as invalid.
    out.valid = xmlSchemaValidateDoc(vc, doc) == 0;
    xmlSchemaFreeValidCtxt(vc);
  }
  xmlFreeDoc(doc);
  return out;
}

std::vector<std::string> Paths(const Parsed& p) {
  std::vector<std::string> out;
  for (const auto& e : p.elements) out.push_back(e.first);
  return out;
}

// Runs the XML writer on one employee, one set of company parameters and the shared record object.
// A test prepares these with Employee, Company and Intent; Write exports into the temporary
// folder, keeps the error count and returns the parsed file. The field definitions loaded in the
// constructor and the record object live outside the fixture, so the destructor releases both.
struct OzuspojWriter : ::testing::Test {
  OzuspojWriter() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~OzuspojWriter() override {
    FreeOzuspojRecObj();
    records::FreeDfdFiles();
  }

  // Builds an employee whose notice passes the checks: number 1234, born on 9 November 1985. The
  // birth number 856109/1234 fits that date, since a woman's month is written with 50 added, 11 +
  // 50 = 61. `change` runs last, before the image is stored in the record, so a test can override
  // these fields.
  std::unique_ptr<master::Type_Kmen_obj> Employee(const Fields& change = {}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(kmen::ID_ZAM, 7);
    f.set_i32(kmen::OSCIS, 1234);
    f.set_text(kmen::PRIJMENI, "Nováková");
    f.set_text(kmen::KRESTNI, "Jana");
    f.set_u8(kmen::NAROZEND, 9);
    f.set_u8(kmen::NAROZENM, 11);
    f.set_u16(kmen::NAROZENR, 1985);
    f.set_text(kmen::RODNECIS1, "856109");
    f.set_text(kmen::RODNECIS2, "1234");
    if (change) change(image);
    k->SetRecord(image, false);
    return k;
  }
  // Writes the four items the notice takes from the parameters, replacing earlier values, so a
  // call at the start of a round undoes what the round before changed. The ASSERTs return from
  // this helper alone; the test itself goes on.
  void Company(const char* office = "111", const char* ico = "12345678", const char* name = "Stavby Brno s.r.o.") {
    ASSERT_TRUE(company.SetItemByKey("P001", name));
    ASSERT_TRUE(company.SetItemByKey("P002", ico));
    ASSERT_TRUE(company.SetItemByKey("P088", "4801234567"));
    ASSERT_TRUE(company.SetItemByKey("P059", office));
  }
  // A notice of intent from 1 March 2026, as the form leaves it.
  static TOzuspojRecObj& Intent() {
    TOzuspojRecObj& rec = CreateOzuspojRecObj();
    rec.SubmissionType = 1;
    rec.StartDate = {1, 3, 2026};
    rec.EndDate = {};
    return rec;
  }
  // One writer run into the temporary folder; the file parsed.
  Parsed Write(master::Type_Kmen_obj& employee, std::optional<TOzuspojContact> contact = TOzuspojContact{
                                                     "Eva", "Malá", " 777 123 456 ", " eva@firma.cz "}) {
    // Two things carry over between runs. A refused export leaves an older file in place, and this
    // would parse that one, so tests of a refusal remove `path` first. The protocol is not reset
    // here either, so a test that compares its lines after several exports replaces it in between.
    TOzuspojXml20 writer(employee, protocol);
    writer.Company = &company;
    // An empty contact stands for no user, and the file then has no pracovnik element.
    writer.Contact = std::move(contact);
    writer.Export(path);
    errors = writer.ErrorCount;
    return Parse(ReadBytes(path));
  }

  // The declaration order matters: `installed` points at `period` and has to go first when the
  // fixture is destroyed, and `path` can be built only after `dir`.
  samples::TestCompanyPeriod period{{.year = 2026, .month = 3}};
  base::ScopedCompanyPeriod installed{&period};
  params::Type_Param_obj company;
  samples::TempDir dir;
  std::string path = dir.path() + "OZUSPOJ_P_150126.XML";
  core::TExtInfotext protocol;
  int errors = 0;
};

TEST_F(OzuspojWriter, EachKindIsWrittenElementByElementInSchemaOrder) {
  REQUIRE_PUBLISHED_SCHEMA();
  Company();
  // Kind 1 writes the start and, when held, the end; kind 2 writes the end alone; kind 3 writes
  // whichever dates are held and is valid with none. `datum_od` and `datum_do` are the texts
  // expected in the file.
  struct Case {
    int type;
    core::TYPDATUM start, end;
    const char* datum_od;  // "<absent>" when left out
    const char* datum_do;
  } cases[] = {
      {1, {1, 3, 2026}, {}, "2026-03-01", "<absent>"},
      {1, {1, 3, 2026}, {30, 9, 2026}, "2026-03-01", "2026-09-30"},
      // The end of the discount never carries a start, even when one is held.
      {2, {1, 3, 2026}, {31, 3, 2026}, "<absent>", "2026-03-31"},
      {3, {1, 3, 2026}, {31, 3, 2026}, "2026-03-01", "2026-03-31"},
      {3, {}, {}, "<absent>", "<absent>"},
  };
  auto employee = Employee();
  for (const Case& c : cases) {
    // The writer gets no record argument; it reads this shared object, which therefore has to be
    // filled before Write.
    TOzuspojRecObj& rec = CreateOzuspojRecObj();
    rec.SubmissionType = c.type;
    rec.StartDate = c.start;
    rec.EndDate = c.end;
    const Parsed p = Write(*employee);
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(p.valid) << p.schema_errors;
    EXPECT_EQ(p.root_name, "podaniOzuspoj");
    EXPECT_EQ(p.root_namespace, ozuspoj23::kOzuspojNamespace);
    EXPECT_EQ(p.partial_accept, "N");
    EXPECT_EQ(p.vendor_name, "Mzdy Kovra");
    EXPECT_EQ(p.vendor_version, pel::xml::FilingProductVersion());
    EXPECT_EQ(p.Text("formularOzuspoj/zamer/typPodani"), std::to_string(c.type));
    EXPECT_EQ(p.Text("formularOzuspoj/zamer/kodOSSZ"), "111");
    EXPECT_EQ(p.Text("formularOzuspoj/zamer/datumOd"), c.datum_od);
    EXPECT_EQ(p.Text("formularOzuspoj/zamer/datumDo"), c.datum_do);
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/vs"), "4801234567");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/IC"), "12345678");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/nazev"), "Stavby Brno s.r.o.");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnanec/jmeno"), "Jana");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnanec/prijmeni"), "Nováková");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnanec/datumNarozeni"), "1985-11-09");
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnanec/rodneCislo"), "8561091234");
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/jmeno"), "Eva");
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/prijmeni"), "Malá");
    // The contact is given as " 777 123 456 ": the blanks at the ends go, those between the digits
    // stay.
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/telefon"), "777 123 456");
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/email"), "eva@firma.cz");
    // VENDOR before the form, no SENDER.
    const std::vector<std::string> paths = Paths(p);
    // front() on an empty vector is undefined, so the test stops here when nothing was parsed.
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "VENDOR");
    EXPECT_FALSE(p.Has("SENDER"));
    EXPECT_EQ(errors, 0);
  }
}

TEST_F(OzuspojWriter, FileIsWindows1250AndNamedByTheKind) {
  REQUIRE_PUBLISHED_SCHEMA();
  // An employer's name may carry "&", "<" and ">"; the same signs in an employee's surname are
  // refused, as a later test shows.
  Company("111", "12345678", "Řezník & syn <s.r.o.>");
  (void)Intent();
  auto employee = Employee();
  const Parsed p = Write(*employee);
  EXPECT_TRUE(p.valid) << p.schema_errors;
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  // rfind with position 0 can match at the start of the text alone, so the declaration has to be
  // the very first bytes of the file.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>", 0), 0u) << text.substr(0, 60);
  // "Nováková" in Windows-1250: á is 0xE1; no UTF-8 pair anywhere.
  EXPECT_NE(text.find("Nov\xE1kov\xE1"), std::string::npos) << text;
  EXPECT_EQ(text.find("\xC3\xA1"), std::string::npos);
  // The company name keeps its "&" and "<" as text.
  EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/nazev"), "Řezník & syn <s.r.o.>");

  // Fixes the date part of the names at 150126. Types 1, 2 and 3 add the letter P, O or S; types 0
  // and 7, and no record object, leave out the letter and its underscore.
  platform::ScopedFixedClock clock(Jan15());
  struct Case {
    int type;
    const char* name;
  } names[] = {{1, "OZUSPOJ_P_150126.XML"}, {2, "OZUSPOJ_O_150126.XML"}, {3, "OZUSPOJ_S_150126.XML"},
               {0, "OZUSPOJ_150126.XML"}, {7, "OZUSPOJ_150126.XML"}};
  for (const Case& c : names) {
    CreateOzuspojRecObj().SubmissionType = c.type;
    EXPECT_EQ(OzuspojFileName(OzuspojRecObj()), c.name);
  }
  FreeOzuspojRecObj();
  EXPECT_EQ(OzuspojFileName(nullptr), "OZUSPOJ_150126.XML");
}

TEST_F(OzuspojWriter, TextsAreCutPaddedOrLeftOutByTheirRules) {
  REQUIRE_PUBLISHED_SCHEMA();
  (void)Intent();
  const std::string long_name(120, 'N');
  struct Case {
    const char* what;
    const char* ico;
    std::string name;
    const char* second_part;  // of the birth number
    std::optional<TOzuspojContact> contact;
    const char* ic;
    std::string nazev;
    const char* birth_number;
    const char* phone;
    const char* email;
    bool clerk;
  } cases[] = {
      {"short IČO", "1234", "Firma", "1234", TOzuspojContact{"Eva", "Malá", "1", "a@b.cz"}, "00001234", "Firma",
       "8561091234", "1", "a@b.cz", true},
      // The parameter record holds at most 70 characters of the name.
      {"long IČO and name", "1234567890", long_name, "1234", TOzuspojContact{"Eva", "Malá", "1", "a@b.cz"},
       "12345678", std::string(70, 'N'), "8561091234", "1", "a@b.cz", true},
      {"birth number of 7, blank phone, e-mail of 5", "1", "Firma", "1", TOzuspojContact{"Eva", "Malá", "   ", "a@b.c"},
       "00000001", "Firma", "<absent>", "<absent>", "<absent>", true},
      {"no user", "1", "Firma", "1234", std::nullopt, "00000001", "Firma", "8561091234", "<absent>", "<absent>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Company("111", c.ico, c.name.c_str());
    auto employee = Employee([&](master::KmenImage& i) { i.rec.f().set_text(kmen::RODNECIS2, c.second_part); });
    const Parsed p = Write(*employee, c.contact);
    EXPECT_TRUE(p.valid) << p.schema_errors;
    // Padded with zeros or cut to eight digits: "1234" becomes "00001234" and "1234567890" becomes
    // "12345678".
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/IC"), c.ic);
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnavatel/nazev"), c.nazev);
    EXPECT_EQ(p.Text("formularOzuspoj/zamestnanec/rodneCislo"), c.birth_number);
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/telefon"), c.phone);
    EXPECT_EQ(p.Text("formularOzuspoj/pracovnik/email"), c.email);
    // Asked on its own, because an absent phone and e-mail do not show whether the clerk was
    // written: the third case has the element, the fourth has not.
    EXPECT_EQ(p.Has("formularOzuspoj/pracovnik"), c.clerk);
  }
}

TEST_F(OzuspojWriter, ProtocolTellsSuccessOrTheMissingOfficeCode) {
  (void)Intent();
  auto employee = Employee();
  Company("111");
  (void)Write(*employee);
  using L = core::TInfoDruh;
  const auto lines = [&] {
    std::vector<std::pair<std::string, int>> out;
    for (const L& l : protocol.Lines()) out.emplace_back(l.Text, l.Kind);
    return out;
  };
  EXPECT_EQ(lines(), (std::vector<std::pair<std::string, int>>{
                         {"Xml export do souboru : " + path, core::kLineHeading},
                         {"- Export pro oznámení záměru uplatňovat slevu -", core::kLineHeading},
                         {"Zaměstnanec o.č.: 1234", core::kLineInfo},
                         {"Počet exportovaných položek : 1", core::kLineInfo},
                         {"Export do XML souboru : " + path + " byl úspěšně proveden.", core::kLineInfoEmphasised},
                     }));

  // Without the office code ČSSZ refuses the notice: nothing is written,
  // the file of the export before stays as it was.
  const std::vector<std::uint8_t> before = ReadBytes(path);
  // Without this, an empty file before and after would pass as unchanged.
  ASSERT_FALSE(before.empty());
  protocol = core::TExtInfotext();
  // Office "0" counts as not filled and gives the same message as an empty one.
  Company("0");
  (void)Write(*employee);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(lines(), (std::vector<std::pair<std::string, int>>{
                         {"Xml export do souboru : " + path, core::kLineHeading},
                         {"- Export pro oznámení záměru uplatňovat slevu -", core::kLineHeading},
                         {"Zaměstnanec o.č.: 1234", core::kLineInfo},
                         {"Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!", core::kLineError},
                         {"Soubor " + path + " nebyl uložen: opravte uvedené údaje a export opakujte.",
                          core::kLineError},
                         // Nothing was exported, as the line before says.
                         {"Počet exportovaných položek : 0", core::kLineInfo},
                         {"Export do XML souboru : " + path + " byl proveden s chybami.", core::kLineErrorEmphasised},
                         {"Počet Chyb :1", core::kLineErrorEmphasised},
                     }));
}

// The values a notice carries, changed one at a time from a valid notice.
struct NoticeChange {
  // Applied after Company(), so a listed item overrides the valid value.
  std::vector<std::pair<const char*, const char*>> params{};  // company items
  Fields employee{};
  std::optional<TOzuspojContact> contact = TOzuspojContact{"Eva", "Malá", "777 123 456", "eva@firma.cz"};
  // Receives the record object once the notice of intent is filled in; left empty when the case
  // does not change the record.
  std::function<void(TOzuspojRecObj&)> record{};
};

// Values at the edges of what ČSSZ takes are written, and the published
// schema takes the file.
TEST_F(OzuspojWriter, ValuesAtTheEdgesOfWhatCsszTakesAreWritten) {
  REQUIRE_PUBLISHED_SCHEMA();
  using K = master::KmenImage;
  // Each case moves a valid notice to an edge and names it in `what`. The edges have refused
  // neighbours in the next test: office 99 and 1000 against 100 and 999 here, and a variable
  // symbol of nine digits or with a leading zero against 1000000000.
  struct Case {
    const char* what;
    NoticeChange change;
  } cases[] = {
      {"lowest variable symbol and office", {.params = {{"P088", "1000000000"}, {"P059", "100"}}}},
      {"highest variable symbol and office", {.params = {{"P088", "9999999999"}, {"P059", "999"}}}},
      {"names with apostrophe, hyphen, full stop and two blanks",
       {.employee = [](K& i) {
          i.rec.f().set_text(kmen::KRESTNI, "Anna  Marie");
          i.rec.f().set_text(kmen::PRIJMENI, "O'Brien-Nováková st.");
        }}},
      {"a birth number of nine digits (born before 1954)",
       {.employee = [](K& i) {
          // Six and three digits join to the nine-digit number "535101123". The year goes to 1953
          // with it; day and month stay those of Employee().
          i.rec.f().set_text(kmen::RODNECIS1, "535101");
          i.rec.f().set_text(kmen::RODNECIS2, "123");
          i.rec.f().set_u16(kmen::NAROZENR, 1953);
        }}},
      {"a phone with the signs ČSSZ allows and a mail of a sub-domain",
       {.contact = TOzuspojContact{"Eva", "Malá", "+420 777/123-456", "eva.mala@posta.firma.cz"}}},
      {"the end of the discount on its first day",
       {.record = [](TOzuspojRecObj& r) {
          // The first day taken as an end; the form's own test has 31 January 2023 refused as one.
          r.SubmissionType = 2;
          r.EndDate = {1, 2, 2023};
        }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Company();
    for (const auto& [key, value] : c.change.params) ASSERT_TRUE(company.SetItemByKey(key, value));
    // Intent() fills the record object and returns it, so the change works on the very object the
    // writer reads.
    if (c.change.record) c.change.record(Intent());
    else (void)Intent();
    // Removed so that its presence afterwards proves this run wrote it.
    std::filesystem::remove(path);
    auto employee = Employee(c.change.employee);
    const Parsed p = Write(*employee, c.change.contact);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(p.valid) << p.schema_errors;
  }
}

// Each value ČSSZ refuses is told in the protocol, counted, and stops the
// notice before any file is written.
TEST_F(OzuspojWriter, EachValueCsszRefusesIsToldAndWritesNoFile) {
  using K = master::KmenImage;
  // One change to a valid notice and the line it must give. A new case should break a single rule,
  // because the loop expects exactly one counted error.
  struct Case {
    NoticeChange change;
    std::string line;
  } cases[] = {
      {{.params = {{"P088", "123456789"}}},
       "Variabilní symbol zaměstnavatele \"123456789\" musí mít 10 číslic a nesmí začínat nulou, opravte si jej v "
       "parametrech (P088)."},
      {{.params = {{"P088", "0123456789"}}},
       "Variabilní symbol zaměstnavatele \"0123456789\" musí mít 10 číslic a nesmí začínat nulou, opravte si jej v "
       "parametrech (P088)."},
      {{.params = {{"P088", "12345678AB"}}},
       "Variabilní symbol zaměstnavatele \"12345678AB\" musí mít 10 číslic a nesmí začínat nulou, opravte si jej v "
       "parametrech (P088)."},
      {{.params = {{"P059", ""}}}, "Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!"},
      {{.params = {{"P059", "99"}}}, "Kód OSSZ \"99\" není v rozsahu 100 až 999, opravte si jej v parametrech 2.1 !!!"},
      {{.params = {{"P059", "1000"}}},
       "Kód OSSZ \"1000\" není v rozsahu 100 až 999, opravte si jej v parametrech 2.1 !!!"},
      {{.params = {{"P002", ""}}}, "Nevyplněno IČO zaměstnavatele (P002)."},
      {{.params = {{"P001", ""}}}, "Nevyplněn název zaměstnavatele (P001)."},
      {{.record = [](TOzuspojRecObj& r) { r.SubmissionType = 0; }},
       "Nevyplněn typ podání (1 uplatnění, 2 skončení, 3 storno záměru) - typ \"0\"."},
      {{.record = [](TOzuspojRecObj& r) { r.SubmissionType = 4; }},
       "Nevyplněn typ podání (1 uplatnění, 2 skončení, 3 storno záměru) - typ \"4\"."},
      {{.record = [](TOzuspojRecObj& r) { r.StartDate = {}; }},
       "Nevyplněno datum záměru uplatňovat slevu na pojistném."},
      {{.record =
            [](TOzuspojRecObj& r) {
              // The loop sets the end to 30 September before the change runs, so it has to be
              // emptied here to reach the message about a missing end.
              r.SubmissionType = 2;
              r.EndDate = {};
            }},
       "Nevyplněno datum skončení uplatňování slevy na pojistném."},
      {{.record = [](TOzuspojRecObj& r) { r.StartDate = {31, 1, 2023}; }},
       "Chybné datum záměru uplatňovat slevu na pojistném (datum < 01.02.2023)."},
      {{.record = [](TOzuspojRecObj& r) { r.StartDate = {31, 2, 2026}; }},
       "Chybné datum záměru uplatňovat slevu na pojistném \"31.2.2026\"."},
      {{.record = [](TOzuspojRecObj& r) { r.EndDate = {28, 2, 2026}; }},
       "Skončení uplatňování slevy nemůže být dřív než počátek záměru."},
      {{.employee = [](K& i) { i.rec.f().set_text(kmen::KRESTNI, "Jana (Janička)"); }},
       "Jméno zaměstnance \"Jana (Janička)\" obsahuje znaky, které ČSSZ nepřijímá: \"(,)\"."},
      {{.employee = [](K& i) { i.rec.f().set_text(kmen::PRIJMENI, "Nováková2"); }},
       "Příjmení zaměstnance \"Nováková2\" obsahuje znaky, které ČSSZ nepřijímá: \"2\"."},
      {{.employee = [](K& i) { i.rec.f().set_text(kmen::PRIJMENI, ""); }}, "Nevyplněno příjmení zaměstnance."},
      {{.employee =
            [](K& i) {
              // Day, month and year all zero stand for no date of birth.
              i.rec.f().set_u8(kmen::NAROZEND, 0);
              i.rec.f().set_u8(kmen::NAROZENM, 0);
              i.rec.f().set_u16(kmen::NAROZENR, 0);
            }},
       "Nevyplněno datum narození zaměstnance."},
      // A day the calendar lacks reads as no date of birth.
      {{.employee = [](K& i) { i.rec.f().set_u8(kmen::NAROZEND, 31); }}, "Nevyplněno datum narození zaměstnance."},
      {{.employee = [](K& i) { i.rec.f().set_text(kmen::RODNECIS2, "12"); }},
       "Rodné číslo zaměstnance \"85610912\" musí mít 9 nebo 10 číslic."},
      {{.contact = TOzuspojContact{"Eva", "Malá", "(777) 123 456", "eva@firma.cz"}},
       "Telefon kontaktního pracovníka \"(777) 123 456\" obsahuje znaky, které ČSSZ nepřijímá: \"(,)\"."},
      {{.contact = TOzuspojContact{"Eva", "Malá", "777", "eva@firma"}},
       "E-mail kontaktního pracovníka \"eva@firma\" není platná adresa."},
      {{.contact = TOzuspojContact{"Eva_1", "Malá", "777", "eva@firma.cz"}},
       "Jméno kontaktního pracovníka \"Eva_1\" obsahuje znaky, které ČSSZ nepřijímá: \"_,1\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Company();
    for (const auto& [key, value] : c.change.params) ASSERT_TRUE(company.SetItemByKey(key, value));
    TOzuspojRecObj& rec = Intent();
    // Set before the change so that a case may replace it: an end of 28 February 2026 lies before
    // the start of 1 March and is refused.
    rec.EndDate = {30, 9, 2026};
    if (c.change.record) c.change.record(rec);
    std::filesystem::remove(path);
    // A fresh protocol, so that the red lines of the case before do not join the comparison below.
    protocol = core::TExtInfotext();
    auto employee = Employee(c.change.employee);
    (void)Write(*employee, c.change.contact);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Two red lines but a count of one: the closing line, that the file was not saved, is told and
    // not counted.
    EXPECT_EQ(errors, 1);
    std::vector<std::string> red;
    for (const core::TInfoDruh& l : protocol.Lines())
      if (l.Kind == core::kLineError) red.push_back(l.Text);
    EXPECT_EQ(red, (std::vector<std::string>{c.line, "Soubor " + path +
                                                         " nebyl uložen: opravte uvedené údaje a export opakujte."}));
  }
}

// Varied employees, one notice each: a written file passes the published
// schema, a refused one leaves no file and counts its error.
struct OzuspojVariedCase {
  // Also the name of the generated test, so it must be unique and made of letters, digits and
  // underscores.
  const char* what;
  Fields employee;
  const char* refusal;  // nullptr: the notice is written
};

// OzuspojWriter already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
struct OzuspojVariedEmployees : OzuspojWriter, ::testing::WithParamInterface<OzuspojVariedCase> {};

TEST_P(OzuspojVariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  REQUIRE_PUBLISHED_SCHEMA();
  const OzuspojVariedCase& c = GetParam();
  Company();
  (void)Intent();
  std::filesystem::remove(path);
  auto employee = Employee(c.employee);
  const Parsed p = Write(*employee);
  if (c.refusal == nullptr) {
    EXPECT_EQ(errors, 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(p.valid) << p.schema_errors;
    return;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(errors, 1);
  std::vector<std::string> red;
  for (const core::TInfoDruh& l : protocol.Lines())
    if (l.Kind == core::kLineError) red.push_back(l.Text);
  ASSERT_FALSE(red.empty());
  // The reason for the refusal comes first; the line that the file was not saved follows it and is
  // not compared here.
  EXPECT_EQ(red.front(), c.refusal);
}


// Nine employees are written and the last is refused. The written ones vary data that must not
// stop a notice, such as working hours, the kind of employment, a leaving date or an empty birth
// number, which is accepted where one of eight digits is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OzuspojVariedEmployees,
    ::testing::Values(
        OzuspojVariedCase{"part_time", [](master::KmenImage& i) {
                         i.rec.f().set_i16(kmen::SKUTUVAZEK, 2000);
                         i.rec.f().set_i16(kmen::ZAKONUVAZEK, 4000);
                       }, nullptr},
        OzuspojVariedCase{"leaver", [](master::KmenImage& i) {
                         i.rec.f().set_u8(kmen::VYSTUPD, 31);
                         i.rec.f().set_u8(kmen::VYSTUPM, 3);
                         i.rec.f().set_u16(kmen::VYSTUPR, 2026);
                       }, nullptr},
        OzuspojVariedCase{"foreigner_without_birth_number", [](master::KmenImage& i) {
                         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
                         i.rec.f().set_text(kmen::RODNECIS1, "");
                         i.rec.f().set_text(kmen::RODNECIS2, "");
                         i.rec.f().set_text(kmen::PRIJMENI, "Kovalenko");
                         i.rec.f().set_text(kmen::KRESTNI, "Oleksandr");
                       }, nullptr},
        OzuspojVariedCase{"agreement_to_perform_work", [](master::KmenImage& i) { i.rec.f().set_u8(kmen::PRACPOMER, 2); }, nullptr},
        OzuspojVariedCase{"agreement_on_work_activity", [](master::KmenImage& i) { i.rec.f().set_u8(kmen::PRACPOMER, 3); }, nullptr},
        OzuspojVariedCase{"child_of_fifteen", [](master::KmenImage& i) {
                         // The birth number changes with the year: "106109" is 2010, month 11 + 50
                         // and day 9, which matches the date of birth.
                         i.rec.f().set_u16(kmen::NAROZENR, 2010);
                         i.rec.f().set_text(kmen::RODNECIS1, "106109");
                       }, nullptr},
        OzuspojVariedCase{"spouse_with_double_surname",
                       [](master::KmenImage& i) { i.rec.f().set_text(kmen::PRIJMENI, "Nováková-Svobodová"); }, nullptr},
        OzuspojVariedCase{"non_resident", [](master::KmenImage& i) {
                         i.rec.f().set_u8(kmen::REZIDENT, 0);
                         i.rec.f().set_text(kmen::STOBCANSTVI, "DE");
                         i.rec.f().set_text(kmen::PRIJMENI, "Müller");
                         i.rec.f().set_text(kmen::RODNECIS1, "");
                         i.rec.f().set_text(kmen::RODNECIS2, "");
                       }, nullptr},
        OzuspojVariedCase{"czech_diacritics", [](master::KmenImage& i) {
                         // These letters exist in Windows-1250, so both names can be written in
                         // the file's code page.
                         i.rec.f().set_text(kmen::PRIJMENI, "Šťastná-Žďárská");
                         i.rec.f().set_text(kmen::KRESTNI, "Řehořka Ůrsula");
                       }, nullptr},
        OzuspojVariedCase{"ampersand_and_less_than_in_name",
                       [](master::KmenImage& i) { i.rec.f().set_text(kmen::PRIJMENI, "Dvořák & <Syn>"); },
                       "Příjmení zaměstnance \"Dvořák & <Syn>\" obsahuje znaky, které ČSSZ nepřijímá: \"&,<,>\"."}),
    [](const ::testing::TestParamInfo<OzuspojVariedCase>& info) { return std::string(info.param.what); });

TEST_F(OzuspojWriter, EditorFillsTheRecordObjectFromItsFields) {
  using editors::master::TDiscountNoticeEntry;
  struct Case {
    const char* what;
    // Held before the call, because some rules leave the type as it is. With March 2026 processed,
    // an end on 30.04.2026 keeps it, and so does one on 31.03.2025, which shows that the year
    // counts as well as the month.
    int held_type;
    // In order: the participation text, the reason text, start and end of the discount, the
    // registration date, the processed year and month, and the employee's ID. The record's start
    // is taken from the registration date, so the second case, which leaves that empty, gets no
    // start although the discount has one.
    TDiscountNoticeEntry entry;
    int type;
    core::TYPDATUM start, end;
    int participation;
    const char* reason;
  } cases[] = {
      {"both dates empty: intent", 3,
       {"1...účast", "b...pečuje o dítě", {}, {}, {1, 3, 2026}, 2026, 3, 7}, 1, {1, 3, 2026}, {}, 1, "b"},
      {"end in the processed month: end", 1,
       {"0...neúčast", "a...starší 55 let", {1, 2, 2026}, {31, 3, 2026}, {}, 2026, 3, 7}, 2, {}, {31, 3, 2026}, 0, "a"},
      {"end in another month: type kept", 3,
       {"x", "-", {1, 2, 2026}, {30, 4, 2026}, {1, 2, 2026}, 2026, 3, 7}, 3, {1, 2, 2026}, {30, 4, 2026}, 0, "-"},
      {"same month of another year: type kept", 1,
       {"", "", {1, 2, 2025}, {31, 3, 2025}, {}, 2026, 3, 7}, 1, {}, {31, 3, 2025}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOzuspojRecObj rec;
    rec.SubmissionType = c.held_type;
    FillOzuspojRecFromEditor(rec, c.entry);
    EXPECT_EQ(rec.SubmissionType, c.type);
    EXPECT_EQ(rec.StartDate, c.start);
    EXPECT_EQ(rec.EndDate, c.end);
    // The code is the number before the dots; a text without one, such as "x" or an empty text,
    // gives 0.
    EXPECT_EQ(rec.ParticipationCode, c.participation);
    EXPECT_EQ(rec.Reason, c.reason);
    EXPECT_EQ(rec.EmployeeId, 7);
  }
}

// The export command over an installed company: the save dialog, the
// protocol window with its send button, the remembered path.
struct OzuspojExport : OzuspojWriter {
  OzuspojExport() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointers are taken before ownership moves on to the scoped installers, and they stay
    // valid as long as those members live.
    host = h.get();
    scoped_host = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    auto v = std::make_unique<core::RecordingProtocolViewer>();
    viewer = v.get();
    scoped_viewer = std::make_unique<core::ScopedProtocolViewer>(std::move(v));
    // The company's parameter record of March 2026 with what the notice
    // needs of the employer.
    platform::ByteRecord<params::param::kSize> record;
    // The same March 2026 that TestCompanyPeriod installs, so the parameter file and the running
    // period agree.
    record.set(params::param::ROKZPRAC, std::int16_t{2026});
    record.set(params::param::MESZPRAC, std::uint8_t{3});
    samples::write_file_at(dir.path() + "MZ_PARAM.DTA",
                               std::string(record.Bytes().begin(), record.Bytes().end()));
    samples::write_file_at(dir.path() + "MZ_PARAM.LCK", std::string(16, '\0'));
    auto installed_params = params::TParam::Create(dir.path() + "MZ_PARAM.DTA");
    // EXPECT and not ASSERT is used in this loop, because an ASSERT returns from its function,
    // which gtest does not allow in a constructor.
    for (const auto& [key, value] : {std::pair{"P001", "Stavby Brno s.r.o."}, std::pair{"P002", "12345678"},
                                     std::pair{"P088", "4801234567"}, std::pair{"P059", "111"}})
      EXPECT_TRUE(installed_params->SetItemByKey(key, value)) << key;
    // Installing hands back the parameters in force before. The destructor returns them, so the
    // next test does not run on a file in this temporary folder.
    previous_params = params::SetCompanyParams(std::move(installed_params));
  }
  ~OzuspojExport() override {
    (void)SetOzuspojSaveChooser(nullptr);
    (void)params::SetCompanyParams(std::move(previous_params));
  }

  samples::CompanyFixture fixture;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host;
  core::RecordingProtocolViewer* viewer = nullptr;
  std::unique_ptr<core::ScopedProtocolViewer> scoped_viewer;
  std::unique_ptr<params::TParam> previous_params;
};

TEST_F(OzuspojExport, DialogIsPresetAndItsCancelWritesNothing) {
  platform::ScopedFixedClock clock(Jan15());
  CreateOzuspojRecObj().SubmissionType = 2;
  auto employee = Employee();
  std::string asked_name, asked_folder, asked_extension;
  (void)SetOzuspojSaveChooser([&](std::string& name, std::string& folder, const std::string& extension) {
    // The dialog gets the preset name and folder as arguments and may change them in place; its
    // answer false means the clerk cancelled.
    asked_name = name;
    asked_folder = folder;
    asked_extension = extension;
    return false;
  });
  // A cancel is no failure: the command returns true and stops without a message. False comes back
  // when data are missing, as a later test shows.
  EXPECT_TRUE(ExportOzuspojXml(employee.get()));
  EXPECT_EQ(asked_name, "OZUSPOJ_O_150126.XML");
  EXPECT_EQ(asked_folder, fixture.params().GetCompanyExportDir());
  EXPECT_EQ(asked_extension, "XML");
  EXPECT_TRUE(viewer->shown.empty()) << "no protocol";
  EXPECT_TRUE(LastOzuspojExportPath().empty());
  EXPECT_FALSE(std::filesystem::exists(asked_folder + asked_name));

  // An exception inside the dialog is told and writes nothing either.
  (void)SetOzuspojSaveChooser(
      [](std::string&, std::string&, const std::string&) -> bool { throw std::runtime_error("bez displeje"); });
  // Values unlike the real preset show that the failed dialog leaves both arguments as they were.
  std::string name = "a.XML", folder = "/x/";
  EXPECT_FALSE(AskOzuspojSaveFile(name, folder, "XML"));
  EXPECT_EQ(name, "a.XML");
  EXPECT_EQ(folder, "/x/");
  // The cancel above left no message, so the single entry is from the exception.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Chyba ukládací dialog bez displeje");
}

TEST_F(OzuspojExport, ChosenFileIsWrittenAndOfferedForSending) {
  (void)Intent();
  auto employee = Employee();
  (void)SetOzuspojSaveChooser([&](std::string& name, std::string& folder, const std::string&) {
    // Name and folder are joined without a separator, so the folder has to end with one, as
    // dir.path() and "missing/" below do.
    name = "notice.xml";
    folder = dir.path();
    return true;
  });
  EXPECT_TRUE(ExportOzuspojXml(employee.get()));
  EXPECT_EQ(LastOzuspojExportPath(), dir.path() + "notice.xml");
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_EQ(viewer->shown[0].settings.caption, "Výpis :");
  EXPECT_EQ(viewer->shown[0].settings.extra_button_caption, kOzuspojSendCaption);
  // The action is checked for presence and not run; starting the program has a test of its own.
  EXPECT_TRUE(viewer->shown[0].settings.extra_button_action);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "notice.xml"));

  // A file that cannot be written is told, counted and never offered: the
  // file of that name from before is not this notice.
  (void)SetOzuspojSaveChooser([&](std::string& name, std::string& folder, const std::string&) {
    name = "notice.xml";
    folder = dir.path() + "missing/";
    return true;
  });
  // The command returns true for a failed write as well, so the outcome has to be read from the
  // protocol and the remembered path.
  EXPECT_TRUE(ExportOzuspojXml(employee.get()));
  ASSERT_EQ(viewer->shown.size(), 2u);
  EXPECT_TRUE(viewer->shown[1].has_errors);
  EXPECT_TRUE(viewer->shown[1].settings.extra_button_caption.empty());
  // The successful export had set this path and the failed one empties it, so the older notice.xml
  // is not taken for the new notice.
  EXPECT_TRUE(LastOzuspojExportPath().empty());
  bool told = false;
  for (const auto& l : viewer->shown[1].lines)
    if (l.Text.rfind("Soubor " + dir.path() + "missing/notice.xml nelze uložit", 0) == 0) told = true;
  EXPECT_TRUE(told);
}

// The export command with a variable symbol ČSSZ refuses: the protocol
// tells it as erroneous, no file is written and none is offered for
// sending.
TEST_F(OzuspojExport, RefusedNoticeIsToldAndNeitherWrittenNorOffered) {
  (void)Intent();
  // Changes the parameters the fixture installed. Six digits break the rule of ten, and the other
  // data stay valid.
  ASSERT_TRUE(params::CompanyParamsOrNull()->SetItemByKey("P088", "998877"));
  auto employee = Employee();
  (void)SetOzuspojSaveChooser([&](std::string& name, std::string& folder, const std::string&) {
    name = "notice.xml";
    folder = dir.path();
    return true;
  });
  // True again: the command ran to its protocol, though the notice was refused.
  EXPECT_TRUE(ExportOzuspojXml(employee.get()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "notice.xml"));
  EXPECT_TRUE(LastOzuspojExportPath().empty());
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_TRUE(viewer->shown[0].has_errors);
  EXPECT_TRUE(viewer->shown[0].settings.extra_button_caption.empty());
  bool told = false;
  for (const auto& l : viewer->shown[0].lines)
    if (l.Text.find("Variabilní symbol zaměstnavatele \"998877\" musí mít 10 číslic") == 0) told = true;
  EXPECT_TRUE(told);
}

// The protocol's send button hands the file just written to Kovralink of
// the company: not running, it is started from its program folder with the
// start code and the file.
TEST_F(OzuspojExport, SendButtonStartsKovralinkWithTheWrittenFile) {
  (void)Intent();
  auto employee = Employee();
  (void)SetOzuspojSaveChooser([&](std::string& name, std::string& folder, const std::string&) {
    name = "OZUSPOJ_P_150126.XML";
    folder = dir.path();
    return true;
  });
  // The button's action looks for the program in this folder, so the test puts a shell script
  // there under the program's name.
  const std::filesystem::path program =
      std::filesystem::path(fixture.params().GetModuleWinDir(16)) / "KOVRALINK.EXE";
  const std::filesystem::path out = dir.path() + "kovralink.args";
  std::filesystem::create_directories(program.parent_path());
  // The script prints each argument on a line of its own into a ".tmp" file and then renames it.
  // The rename makes the final name appear with its full content, so the wait below cannot read a
  // half-written file.
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                         << ".tmp\" && mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  ASSERT_TRUE(ExportOzuspojXml(employee.get()));
  ASSERT_EQ(viewer->shown.size(), 1u);
  ASSERT_TRUE(viewer->shown[0].settings.extra_button_action);
  // Calls what the button would call; the viewer is a recorder and shows nothing to click.
  viewer->shown[0].settings.extra_button_action();
  // The stand-in writes its arguments once it has run.
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The wait ends after at most 1000 rounds of 20 ms, about 20 seconds; a program that never
  // started fails here.
  ASSERT_TRUE(std::filesystem::exists(out));
  const std::vector<std::uint8_t> args = ReadBytes(out.string());
  const std::string text(args.begin(), args.end());
  // The newline in front demands another argument before this one, and the newline behind shows
  // that the path was neither cut nor joined with more text.
  EXPECT_NE(text.find("\nTT" + dir.path() + "OZUSPOJ_P_150126.XML\n"), std::string::npos) << text;
}

TEST_F(OzuspojExport, MissingDataStopsWithAWarning) {
  (void)SetOzuspojSaveChooser([](std::string&, std::string&, const std::string&) { return true; });
  // No record object exists yet, so the first call stops there even though an employee is given.
  // The second call has the record and lacks the employee. The chooser would accept, so neither
  // stop can come from the dialog.
  auto employee = Employee();
  EXPECT_FALSE(ExportOzuspojXml(employee.get()));
  CreateOzuspojRecObj();
  EXPECT_FALSE(ExportOzuspojXml(nullptr));
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.text, "Chyba...nebyla obdržena data z editačního formuláře...export ukončen");
  EXPECT_EQ(host->entries()[1].message.text, " Neexistují data pro výstup...export ukončen");
  EXPECT_TRUE(viewer->shown.empty());
}

}  // namespace
}  // namespace pel::filings

namespace pel::filings {
namespace {

// Asks for the columns of both prints by number, without templates or a preview. The same record
// and texts are changed step by step, so the expectations depend on the order of the statements.
TEST(OzuspojPrints, ColumnsOfBothPrintsFollowTheRecordEmployeeAndUser) {
  TOzuspojTexts e;
  e.Surname = "Nováková";
  e.FirstName = "Jana";
  e.BirthNumber = "856109";  // six characters: the confirmation only
  e.BirthDate = "1985-11-09";
  e.Contact = TOzuspojContact{"Eva", "Malá", "777", "eva@firma.cz"};
  TOzuspojRecObj rec;
  rec.SubmissionType = 2;
  rec.StartDate = {};
  rec.EndDate = {31, 3, 2026};
  rec.Reason = "g";
  const auto row = [](TOzuspojPrint print, const TOzuspojRecObj* r, const TOzuspojTexts* t) {
    std::vector<std::string> out;
    // Column numbers start at 1, so column n is element n - 1 of the row.
    for (int c = 1; c <= 15; ++c) out.push_back(OzuspojPrintValue(print, c, r, t));
    return out;
  };
  using V = std::vector<std::string>;
  // Type 2 marks column 2; the end appears as a mark in column 5 and a date in column 7. Column 10
  // is empty because the form does not take a birth number of six characters. The contact is
  // printed surname first, unlike the order in TOzuspojContact.
  EXPECT_EQ(row(TOzuspojPrint::Form, &rec, &e),
            (V{"", "X", "", "", "X", "", "2026-03-31", "Nováková", "Jana", "", "1985-11-09", "Malá", "Eva", "777",
               "eva@firma.cz"}));
  // The employee's notice does take the six characters. Its mark in column 12 belongs to reason
  // "g", and the type, the end date and the contact are left out.
  EXPECT_EQ(row(TOzuspojPrint::EmployeeNotice, &rec, &e),
            (V{"", "", "", "", "", "", "", "Nováková", "Jana", "856109", "1985-11-09", "X", "", "", ""}));
  // Now a notice of intent: type 1 moves the form's marks to columns 1 and 4, and the date to
  // column 6.
  rec.SubmissionType = 1;
  rec.StartDate = {1, 3, 2026};
  rec.Reason = "A";
  EXPECT_EQ(row(TOzuspojPrint::Form, &rec, &e)[0], "X");
  EXPECT_EQ(row(TOzuspojPrint::Form, &rec, &e)[3], "X");
  EXPECT_EQ(row(TOzuspojPrint::Form, &rec, &e)[5], "2026-03-01");
  EXPECT_EQ(row(TOzuspojPrint::EmployeeNotice, &rec, &e)[0], "X") << "a capital letter marks its box too";
  EXPECT_EQ(row(TOzuspojPrint::EmployeeNotice, &rec, &e)[5], "2026-03-01");
  // Without a record object: no type, dates or reasons; without a user no
  // contact; without an employee nothing at all.
  const V no_record = row(TOzuspojPrint::Form, nullptr, &e);
  // Elements 0 to 6 are columns 1 to 7, those that depend on the record; the employee's surname in
  // column 8 is still printed.
  EXPECT_EQ(V(no_record.begin(), no_record.begin() + 7), V(7, ""));
  EXPECT_EQ(no_record[7], "Nováková");
  e.Contact.reset();
  const V no_user = row(TOzuspojPrint::Form, &rec, &e);
  EXPECT_EQ(V(no_user.begin() + 11, no_user.end()), V(4, ""));
  EXPECT_EQ(row(TOzuspojPrint::EmployeeNotice, &rec, nullptr), V(15, ""));
  e.BirthNumber = "85610";
  // Five characters are too few even for the employee's notice, which printed six above.
  EXPECT_EQ(row(TOzuspojPrint::EmployeeNotice, &rec, &e)[9], "");

  struct Name {
    const char* name;
    int number;
  } names[] = {{"R1", 1}, {"R15", 15}, {"R16", 0}, {"R0", 0}, {"X1", 0}, {"R1a", 0}, {"R", 0}};
  // The whole name has to fit: "R" and a number from 1 to 15. "R1a" gives 0 although its start
  // would fit, and "R16" because it is past the last column.
  for (const Name& n : names) EXPECT_EQ(OzuspojPrintColumnNumber(n.name), n.number) << n.name;
}

}  // namespace
}  // namespace pel::filings
