/*
 * Takes the P2-04 statement from staff built in memory through computation and the 2000-byte
 * period file to the exported XML. The small builders make months and persons, and each test that
 * touches files or messages works in its own WtFolder, which gives the paths, reads files back as
 * bytes and collects the messages shown. The file tests keep one order: the statement has to be
 * created before Load, Save or ExportXml can succeed, and edits have to be saved before an export
 * sees them, because the export reads the record from disk. The exported XML is checked as raw
 * bytes and again through libxml2.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/main/test_dirs.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/statistics/p204.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::worktickets {
namespace p204_tests {

using testing::WtFolder;

// The converted share is half the natural one, so R01 and R02 come out different and a mix-up of
// the two would show.
TP204Month Registered(double share, double hours, std::vector<std::pair<int, double>> paid = {}) {
  TP204Month m;
  m.Class = 1;
  m.ShareNatural = share;
  m.ShareConverted = share / 2;
  m.Hours = hours;
  m.Paid = std::move(paid);
  return m;
}

// Class 0 with both shares left at zero: such a month adds nothing to the head counts, and the
// activity alone decides where its hours and pay go.
TP204Month Agreement(int activity, double hours, std::vector<std::pair<int, double>> paid) {
  TP204Month m;
  m.Class = 0;
  m.Activity = activity;
  m.Hours = hours;
  m.Paid = std::move(paid);
  return m;
}

// The three months are given in calendar order. The first three strings form the person's key, by
// which entries of the same worker are recognised.
TP204Employee Person(const std::string& y2f, const std::string& surname, const std::string& name,
                     TP204Month a, TP204Month b, TP204Month c) {
  TP204Employee e;
  e.Y2f = y2f;
  e.Y104a = surname;
  e.Y104b = name;
  e.Months = {std::move(a), std::move(b), std::move(c)};
  return e;
}

// Both ends of each quarter are covered, together with month 13, which still belongs to the fourth
// quarter, and the months that have none.
TEST(WtP204, QuarterFollowsTheProcessedMonth) {
  const struct {
    int month, quarter, first;
  } cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 2, 4}, {8, 2, 4},
               {9, 3, 7}, {11, 3, 7}, {12, 4, 10}, {13, 4, 10}, {14, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(P204QuarterOfMonth(c.month), c.quarter) << c.month;
    EXPECT_EQ(P204FirstMonthOfQuarter(c.month), c.first) << c.month;
  }
}

// The expected values are worked out by hand from the amounts below. The amounts are picked so
// that a wrongly included month, wage kind or repeated person changes at least one result.
TEST(WtP204, ComputesTheStatementFromTheQuarter) {
  WtFolder f;
  std::vector<TP204Employee> staff;
  // Ten employees in all three months and one more in the third: 31 / 3 = 10.33 gives 10.
  for (int i = 0; i < 10; ++i) {
    staff.push_back(Person("Y" + std::to_string(i), "Zaměstnanec", "X", Registered(1, 160, {{10, 100}}),
                           Registered(1, 160), Registered(1, 160)));
  }
  // Large hours and pay make a leak obvious: the 999 hours would raise R06 and the million would
  // raise R03.
  TP204Month skipped = Registered(1, 999, {{10, 1e6}});
  skipped.Class = -1;  // outside the statement that month: nothing of it counts
  // Only the third month counts. Kinds 10 and 31 go to wages, kind 31 alone gives the 1500 behind
  // R04, kind 62 goes to the other costs, and kinds 51 and 18 must appear nowhere.
  staff.push_back(Person("N", "Nový", "Jan", skipped, skipped,
                         Registered(1, 100, {{10, 2000}, {31, 1500}, {62, 500}, {51, 7777}, {18, 7777}})));
  // A DPP worker paid in two months (once written in lower case) counts once; seasonal DPP is DPP.
  staff.push_back(Person("D", "Čermák", "Petr", Agreement(2, 10, {{10, 1000}, {60, 300}, {61, 200}}),
                         TP204Month{}, TP204Month{}));
  // The key differs from the entry above only in letter case, so A01 stays 1 while the hours and
  // rewards of both entries are added. The default months have class -1 and are skipped.
  staff.push_back(Person("D", "čermák", "petr", Agreement(22, 5, {{10, 500}}), TP204Month{}, TP204Month{}));
  staff.push_back(Person("C", "Dvořák", "Ivo", Agreement(1, 20, {{60, 1500}, {61, 999}}), TP204Month{},
                         TP204Month{}));
  // Not registered and no agreement: its rewards are other personal costs only.
  staff.push_back(Person("O", "Jiný", "Karel", Agreement(0, 50, {{10, 400}}), TP204Month{}, TP204Month{}));

  // Month 4 still reports the first quarter, since the second one is available only from month 6.
  Type_CsuP204_obj r;
  ASSERT_TRUE(ComputeP204(4, staff, r));
  EXPECT_EQ(r.Quarter(), 1);
  EXPECT_EQ(r.R01(), 10);
  EXPECT_EQ(r.R02(), 5);  // 15.5 / 3 = 5.17
  // Wages 10 × 100 + 2000 + 1500 = 4500 → 4.5 thousands, halves to even → 4.
  EXPECT_EQ(r.R03(), 4);
  EXPECT_EQ(r.R04(), 2);  // 1.5 → 2
  // Other: 500 + DPP 1000+300+200 + 500 + DPČ 1500+999 + 400 = 5399 → 5.
  EXPECT_EQ(r.R05(), 5);
  // Ten people with 3 × 160 hours and one with 100 give 4900. The hours of the agreements and of
  // the unregistered person stay out.
  EXPECT_EQ(r.R06(), 10 * 480 + 100);
  EXPECT_EQ(r.A01(), 1);
  EXPECT_EQ(r.A02(), 1);
  // Hours are summed over both entries of the DPP worker, 10 + 5, although the person is counted
  // once.
  EXPECT_EQ(r.A03(), 15);
  EXPECT_EQ(r.A04(), 20);
  EXPECT_EQ(r.A05(), 2);  // 1000 + 200 + 500 (kind 60 is not a DPP reward) = 1.7 → 2
  EXPECT_EQ(r.A06(), 2);  // 1500 (kind 61 is not a DPČ reward) = 1.5 → 2
  EXPECT_EQ(r.SummaryNumber(), "00");
  EXPECT_EQ(r.Nace(), 0);
  EXPECT_EQ(f.MessageCount(), 0u);

  // A refused month leaves the record zeroed, so the quarter still reads 0.
  Type_CsuP204_obj none;
  EXPECT_FALSE(ComputeP204(2, staff, none));
  EXPECT_NE(f.Messages().find("Sestava se vytváří po skončení alespoň 1. čtvrtletí"), std::string::npos);
  EXPECT_EQ(none.Quarter(), 0);
}

TEST(WtP204, AValueBeyondItsFieldIsAnErrorNotAWrappedNumber) {
  WtFolder f;
  std::vector<TP204Employee> staff(1);
  // The average is 210000 / 3 = 70000, above the 65535 that the 16-bit R01 can hold. Wrapped, it
  // would read 4464 and look plausible, so the computation has to fail with a message.
  staff[0].Months = {Registered(70000 * 3, 1), Registered(0, 0), Registered(0, 0)};
  Type_CsuP204_obj r;
  EXPECT_FALSE(ComputeP204(13, staff, r));
  EXPECT_NE(f.Messages().find("Nepodařilo se napočítat údaje pro ČSÚ P-204"), std::string::npos);
}

// Follows one file through its whole life: absent, created, refused a second time, edited,
// reloaded, and finally the empty file of an early month.
TEST(WtP204, TheFileIsCreatedOnceLoadedAndSaved) {
  WtFolder f;
  const std::string path = f.Path(kP204FileName);
  std::vector<TP204Employee> staff{Person("A", "B", "C", Registered(1, 8), Registered(1, 8), Registered(1, 8))};

  // The value 77 is a marker: it shows that a failed open leaves the object as it was, unlike the
  // short read at the end of this test, which clears it.
  TCsuP204 missing;
  missing.SetR06(77);
  EXPECT_EQ(missing.Load(path), kP204NotOpened);
  EXPECT_EQ(missing.R06(), 77);
  EXPECT_EQ(missing.Save(path), 0);  // a save only updates an existing file
  EXPECT_FALSE(std::filesystem::exists(path));

  // Month 7 falls in the second quarter, which the loaded record confirms below.
  ASSERT_TRUE(OpenCsuP204File(path, 7, staff));
  ASSERT_EQ(f.Read(kP204FileName).size(), kP204FileRecordLength);
  const Bytes created = f.Read(kP204FileName);
  EXPECT_FALSE(OpenCsuP204File(path, 7, staff));  // it exists: refused, left alone
  EXPECT_NE(f.Messages().find("Nelze pracovat se souborem ČSÚ P-204."), std::string::npos);
  EXPECT_EQ(f.Read(kP204FileName), created);

  TCsuP204 p;
  ASSERT_EQ(p.Load(path), kP204Read);
  EXPECT_EQ(p.Quarter(), 2);
  EXPECT_EQ(p.R01(), 1);
  // The outer blanks must be gone after saving and loading, and the accented letters must survive
  // the stored code table.
  p.SetNote("   Přírůstek žluťoučkých koní  ");
  p.SetNace(4120);
  p.SetSummaryNumber("");
  ASSERT_EQ(p.Save(path), 1);
  const Bytes saved = f.Read(kP204FileName);
  ASSERT_EQ(saved.size(), kP204FileRecordLength);
  // The record takes the first 154 bytes, and the remaining 1846 have to stay zero after an
  // update.
  EXPECT_TRUE(std::all_of(saved.begin() + kP204RecordLength, saved.end(), [](auto b) { return b == 0; }));

  TCsuP204 q;
  ASSERT_EQ(q.Load(path), kP204Read);
  EXPECT_EQ(q.Note(), "Přírůstek žluťoučkých koní");
  EXPECT_EQ(q.SummaryNumber(), "00");
  // Code 6509 is the NACE item. The codes 6500 and 6517 lie just outside the valid range on either
  // side and must give an empty text.
  EXPECT_EQ(q.ItemTextByCode(6509), "4120");
  EXPECT_EQ(q.ItemTextByCode(6500), "");
  EXPECT_EQ(q.ItemTextByCode(6517), "");
  // The buffer has to hold the full 154 bytes, as CopyRecordTo and SetRecord take a bare pointer
  // without a length.
  Bytes buffer(kP204RecordLength);
  q.CopyRecordTo(buffer.data());
  Type_CsuP204_obj copy;
  copy.SetRecord(buffer.data());
  EXPECT_EQ(copy.Raw(), q.Raw());

  // Months 1 and 2: no statement, the created file stays empty and loads as a short read.
  const std::string early = f.Path("early.dta");
  EXPECT_FALSE(OpenCsuP204File(early, 1, staff));
  ASSERT_TRUE(std::filesystem::exists(early));
  EXPECT_EQ(std::filesystem::file_size(early), 0u);
  TCsuP204 e;
  // A non-zero value beforehand proves that the short read really zeroes the object.
  e.SetR01(5);
  EXPECT_EQ(e.Load(early), kP204ShortRead);
  EXPECT_EQ(e.R01(), 0);
}

// Owns the parsed document and frees it at the end of the scope. A file that does not parse leaves
// doc null, so a test has to check that before calling Text.
struct XmlDoc {
  explicit XmlDoc(const std::string& path) : doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET)) {}
  ~XmlDoc() {
    if (doc != nullptr) xmlFreeDoc(doc);
  }
  // Looks exactly two levels below the root, where the items of ZAZNAM sit, and returns the first
  // match. A missing element gives a marker text, which keeps it apart from an empty one.
  [[nodiscard]] std::string Text(const char* element) const {
    for (xmlNodePtr z = xmlDocGetRootElement(doc)->children; z != nullptr; z = z->next) {
      if (z->type != XML_ELEMENT_NODE) continue;
      for (xmlNodePtr n = z->children; n != nullptr; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST element) == 0) {
          // libxml2 returns an allocated copy with the entities already resolved, so it must be
          // released with xmlFree and compared with the unescaped text.
          xmlChar* c = xmlNodeGetContent(n);
          std::string s(reinterpret_cast<const char*>(c));
          xmlFree(c);
          return s;
        }
      }
    }
    return "<missing>";
  }
  xmlDocPtr doc;
};

// The parser context can go as soon as the schema is parsed, but the validation context uses the
// schema and is freed first. Only a return code of 0 means valid; both a violation and an internal
// error of the validator give false.
bool ValidAgainstSchema(xmlDocPtr doc) {
  const std::string xsd = testsupport::SourcePath("worktickets/statistics/tests/data/P204.xsd");
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (schema == nullptr) return false;
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  const int rc = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
  return rc == 0;
}

TEST(WtP204, TheXmlIsEscapedValidAndInWindows1250) {
  WtFolder f;
  const std::string path = f.Path(kP204FileName);
  // A share of 3 in each month averages to R01 = 3. The converted share of 1.5 rounds to R02 = 2,
  // and 3 × 8 hours give R06 = 24.
  std::vector<TP204Employee> staff{Person("A", "B", "C", Registered(3, 8), Registered(3, 8), Registered(3, 8))};
  ASSERT_TRUE(OpenCsuP204File(path, 12, staff));
  TCsuP204 p;
  ASSERT_EQ(p.Load(path), kP204Read);
  // Holds every character the expected text shows escaped, with a leading blank and a trailing tab
  // that must both be trimmed.
  const std::string note = " Zisk <5 % & \"růst\" > plán\t";
  p.SetNote(note);
  p.SetNace(4120);
  ASSERT_EQ(p.Save(path), 1);

  const std::string xml = f.Path("P204_20261228.XML");
  // A fresh object is enough, since the export loads the record from the file by itself.
  TCsuP204 exporter;
  ASSERT_TRUE(exporter.ExportXml(path, xml, TP204Company{"12345678", 2026}));
  const Bytes raw = f.Read("P204_20261228.XML");
  const std::string text(raw.begin(), raw.end());
  // Line ends and the declaration are checked on the raw bytes because an XML parser turns CR LF
  // into LF and would hide a difference.
  EXPECT_EQ(text.rfind("<?xml version = \"1.0\" encoding = \"Windows-1250\"?>\r\n<P204>\r\n<ZAZNAM>\r\n\t<IC>", 0), 0u);
  // NACE is padded to six digits, so 4120 is written as 004120.
  EXPECT_NE(text.find("\t<NACE>004120</NACE>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\t<OBDOBI>2026Q4</OBDOBI>\r\n"), std::string::npos);
  EXPECT_NE(text.find("&lt;5 % &amp;"), std::string::npos);
  EXPECT_NE(text.find(core::FromUtf8(core::CodeTable::Windows1250, "růst")), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 20), "</ZAZNAM>\r\n</P204>\r\n");
  // The whole file as a parser reads it: every item on its line, in order.
  const std::string before = core::FromUtf8(
      core::CodeTable::Windows1250,
      "<?xml version = \"1.0\" encoding = \"Windows-1250\"?>\r\n<P204>\r\n<ZAZNAM>\r\n\t<IC>12345678</IC>\r\n"
      "\t<CSUM>00</CSUM>\r\n\t<NACE>004120</NACE>\r\n\t<OBDOBI>2026Q4</OBDOBI>\r\n\t<R01>3</R01>\r\n\t<R02>2</R02>\r\n"
      "\t<R03>0</R03>\r\n\t<R04>0</R04>\r\n\t<R05>0</R05>\r\n\t<R06>24</R06>\r\n\t<A01>0</A01>\r\n\t<A02>0</A02>\r\n"
      "\t<A03>0</A03>\r\n\t<A04>0</A04>\r\n\t<A05>0</A05>\r\n\t<A06>0</A06>\r\n"
      "\t<POZN>Zisk &lt;5 % &amp; &quot;růst&quot; &gt; plán</POZN>\r\n</ZAZNAM>\r\n</P204>\r\n");
  EXPECT_EQ(testsupport::CanonicalXml(text), testsupport::CanonicalXml(before));

  XmlDoc doc(xml);
  ASSERT_NE(doc.doc, nullptr);
  EXPECT_TRUE(ValidAgainstSchema(doc.doc));
  EXPECT_EQ(doc.Text("POZN"), "Zisk <5 % & \"růst\" > plán");  // trimmed
  EXPECT_EQ(doc.Text("CSUM"), "00");
  EXPECT_EQ(doc.Text("R01"), "3");
  EXPECT_EQ(doc.Text("A06"), "0");
  EXPECT_EQ(f.MessageCount(), 0u);
}

// A control character keyed into the note is refused with a message that
// shows the text, and no file is written: neither a new one nor over the
// one an earlier export left.
TEST(WtP204, AControlCharacterInTheNoteWritesNoFile) {
  // The blank in the second text ends the hexadecimal escape; without it the B would be read as
  // another digit of the character code.
  for (const char* note : {"Zisk\x01", "A\x1F B", "\x0B", "Pozn\x0Cka"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(note)));
    WtFolder f;
    const std::string path = f.Path(kP204FileName);
    ASSERT_TRUE(OpenCsuP204File(path, 12, {}));
    const std::string fresh = f.Path("P204_20261228.XML"), earlier = f.Path("P204_20261227.XML");
    // This export succeeds because the note is still empty, and it leaves the file that the later
    // refused export must not touch.
    ASSERT_TRUE(TCsuP204().ExportXml(path, earlier, TP204Company{"12345678", 2026}));
    const Bytes before = f.Read("P204_20261227.XML");
    TCsuP204 p;
    ASSERT_EQ(p.Load(path), kP204Read);
    p.SetNote(note);
    // Saving accepts the control character. The refusal comes only with the export.
    ASSERT_EQ(p.Save(path), 1);
    TCsuP204 exporter;
    EXPECT_FALSE(exporter.ExportXml(path, fresh, TP204Company{"12345678", 2026}));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_NE(f.Messages().find("Při ukládání do XML došlo k chybě"), std::string::npos) << f.Messages();
    EXPECT_NE(f.Messages().find("obsahuje řídicí znak, který XML nepřenese"), std::string::npos) << f.Messages();
    // The target exists this time. Equal bytes afterwards show that the refusal comes before the
    // old file is opened for writing.
    EXPECT_FALSE(exporter.ExportXml(path, earlier, TP204Company{"12345678", 2026}));
    EXPECT_EQ(f.Read("P204_20261227.XML"), before);
  }
}

// Separates the two failures: a record that cannot be loaded is silent, while a target that cannot
// be created brings a message.
TEST(WtP204, TheXmlIsNotWrittenWithoutARecordOrAFolder) {
  WtFolder f;
  TCsuP204 p;
  EXPECT_FALSE(p.ExportXml(f.Path("none.dta"), f.Path("a.xml"), {}));
  EXPECT_FALSE(std::filesystem::exists(f.Path("a.xml")));
  EXPECT_EQ(f.MessageCount(), 0u);

  const std::string path = f.Path(kP204FileName);
  // A statement without any employees is still valid and loads, so the failure below can come only
  // from the missing folder.
  ASSERT_TRUE(OpenCsuP204File(path, 3, {}));
  EXPECT_FALSE(p.ExportXml(path, f.Path("no/such/folder/a.xml"), {"1", 2026}));
  EXPECT_NE(f.Messages().find("Při vytváření souboru XML - Čsú P204 došlo k chybě"), std::string::npos);
}

}  // namespace p204_tests
}  // namespace pel::worktickets
