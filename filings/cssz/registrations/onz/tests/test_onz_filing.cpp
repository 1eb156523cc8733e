// The ONZ filing as ČSSZ receives it: notices of the older layout made here,
// written, read back with libxml2 and validated against the published
// ONZ2022 schema; the version by date, the employer's forms, the notices
// left out, the attachments and a save that fails.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/onz/OnzDocument.h"
#include "filings/cssz/registrations/onz/U_XmlONZ2022.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/builtin/registration_code_tables.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::filings::cssz::onz {
namespace {

using payrolldata::Type_ParSocPO_obj;
using payrolldata::Type_SocPO_obj;
using Items = std::map<std::string, std::string>;

// The schema is read from the source tree, so the validations of this file share one copy; a new
// edition of the schema is switched here.
std::string Schema() { return testsupport::SourcePath("filings/schemas/cssz/ONZ2022_20230616.xsd"); }

// Binary mode keeps the bytes as they stand on disk, which matters because the filings are
// Windows-1250 and tests compare whole files. A file that cannot be opened gives an empty string
// and no failure, so a test that must tell a missing file from an empty one has to ask for its
// existence itself.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An entry notice of a Czech employee that the schema accepts.
Items EntryItems(const std::string& number) {
  // The map is made anew at each call, so a test may overwrite or erase keys freely. The values
  // agree with one another: 8001010006 opens with 80-01-01 as SP010 says, and equals 11 times
  // 727364546, so it passes the modulo 11 check. Dates are in the day.month.year form of the
  // items, and the blank in "120 00" is deliberate, as the writer is expected to drop it.
  return {{"SP001", number},        {"SP002", "1"},         {"SP003", "02.03.2026"}, {"SP005", "8001010006"},
          {"SP006", "Dvořák"},      {"SP008", "Jiří"},      {"SP010", "01.01.1980"}, {"SP011", "Dvořák"},
          {"SP012", "Brno"},        {"SP013", "M"},         {"SP015", "CZ"},         {"SP017", "Dlouhá"},
          {"SP018", "12"},          {"SP019", "120 00"},    {"SP020", "Praha"},      {"SP049", "Praha"},
          {"SP021", "CZ"},          {"SP026", "02.03.2026"}, {"SP028", "1"},         {"SP057", "1"},
          {"SP059", "111"}};
}

// Fills a notice through its item keys. The map is sorted, so items are set in the order of their
// keys, however the test listed them.
std::unique_ptr<Type_SocPO_obj> Notice(const Items& items) {
  auto n = std::make_unique<Type_SocPO_obj>();
  // A refused value fails the test with its key and value but does not stop it: the notice is
  // still returned, without a guarantee that the item was taken.
  for (const auto& [key, value] : items) EXPECT_TRUE(n->SetItemByKey(key, value)) << key << "=" << value;
  return n;
}

// The parsed file; attribute of the n-th element of a name (document order).
class Parsed {
 public:
  explicit Parsed(const std::string& bytes)
      : doc_(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "onz.xml", nullptr, XML_PARSE_NONET)) {}
  // Frees the nodes that All() handed out too, so they must not be used after this object is gone;
  // xmlFreeDoc accepts null.
  ~Parsed() { xmlFreeDoc(doc_); }
  [[nodiscard]] bool Ok() const { return doc_ != nullptr; }
  // Collects over the whole document and not under one parent. An index into the result therefore
  // counts elements of the file: when only the second employee has an unemplcomp, that element has
  // index 0.
  [[nodiscard]] std::vector<xmlNodePtr> All(const std::string& name) const {
    std::vector<xmlNodePtr> out;
    Walk(xmlDocGetRootElement(doc_), name, out);
    return out;
  }
  [[nodiscard]] int Count(const std::string& name) const { return static_cast<int>(All(name).size()); }
  // "<none>" when the element or the attribute is not there.
  [[nodiscard]] std::string Attr(const std::string& element, const std::string& attribute, int n = 0) const {
    const auto nodes = All(element);
    if (n >= static_cast<int>(nodes.size())) return "<none>";
    // xmlGetProp returns a copy that the caller frees, or null for a missing attribute. An
    // attribute that is there but empty comes back as "", so tests can tell "written empty" (the
    // desc of an attachment) from "not written" (the cnt of a cdr).
    xmlChar* v = xmlGetProp(nodes[static_cast<std::size_t>(n)], BAD_CAST attribute.c_str());
    if (v == nullptr) return "<none>";
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
  }
  // A root without a namespace and a document that did not parse both give "".
  [[nodiscard]] std::string RootNamespace() const {
    xmlNodePtr root = xmlDocGetRootElement(doc_);
    return root && root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
  }
  // The names of the element's element children in order.
  [[nodiscard]] std::string Children(const std::string& element, int n = 0) const {
    std::string out;
    const auto nodes = All(element);
    if (n >= static_cast<int>(nodes.size())) return "<none>";
    for (xmlNodePtr c = nodes[static_cast<std::size_t>(n)]->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) out += std::string(reinterpret_cast<const char*>(c->name)) + " ";
    return out;
  }

 private:
  // Goes along the siblings in the loop and down by recursion, and takes a node before its
  // children, which is what makes the result document order. Names are compared without their
  // namespace. A null node, from an empty element or a missing root, ends the walk at once.
  static void Walk(xmlNodePtr node, const std::string& name, std::vector<xmlNodePtr>& out) {
    for (; node; node = node->next) {
      if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) out.push_back(node);
      Walk(node->children, name, out);
    }
  }
  xmlDocPtr doc_;
};

// The definition files the notices' items are read through.
struct Definitions {
  // The definitions are loaded for as long as this object lives. A fixture has to declare it
  // before the notices and headers it makes, so that they are destroyed while the definitions are
  // still loaded.
  Definitions() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~Definitions() { records::FreeDfdFiles(); }
};

// One export with all it needs. A test adds notices and changes the public members first, then
// calls Export once, then looks at the results and the protocol. The order of the members matters:
// later ones are built from earlier ones and are destroyed before them.
class OnzRun {
 public:
  samples::CompanyFixture company{};
  Definitions definitions;
  // The scoped host below takes ownership; this plain pointer stays only so that tests can ask
  // what was shown. It must be declared ahead of scoped, whose initializer reads it, and must not
  // be deleted here.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir{samples::TempDir::Short{}};  // attachments whose paths their fields hold
  // Built from dir, so it has to stay declared after it. The name carries the default date,
  // 02.03.26, and does not change when a test sets another date.
  std::string file = dir.path() + "ONZ_020326.XML";
  core::TExtInfotext protocol;
  payrolldata::TExtObjectListSocPO list{7};
  Type_ParSocPO_obj header;
  core::TYPDATUM date{2, 3, 2026};
  // From here on, copies of the writer's results, since the writer itself is gone when Export
  // returns. Before Export they say nothing about the notices.
  int errors = 0;
  int exported = 0;
  std::vector<std::string> failed;
  std::string bytes;

  // Fills the employer's header. Two values are given in a form the file must not show: "123" is
  // expected as "00000123" in comp/id, and "0012345678" as "12345678" in comp/vs.
  OnzRun() {
    // Taken from the code table itself, so the code-list check of the office accepts it whatever
    // the table holds, provided it is not empty.
    const std::string office(records::SocialSecurityOffices().front().first);
    for (auto [key, value] : {std::pair<std::string, std::string>{"PSP01", office},
                              {"PSP03", "123"},
                              {"PSP04", "Pekárna Čížek s.r.o."},
                              {"PSP13", "0012345678"}})
      EXPECT_TRUE(header.SetItemByKey(key, value)) << key;
  }
  // The order of the calls is the order of the notices in the list, which the sequence numbers in
  // the file follow.
  void Add(const Items& items) { list.Add(Notice(items)); }
  void Export() {
    // Selection and writer take addresses of list and header, so they live in this call only,
    // inside the lifetime of the members.
    TOnzNoticeSelection selection(&list, &header);
    TPrihXml_09 writer(&selection, protocol);
    // A fatal assertion leaves only this method and the test runs on with empty bytes and zero
    // counts. That is why several tests assert on bytes or on an element count before they read
    // attributes.
    ASSERT_TRUE(writer.HasData());
    // The date has to be set before the export, as the version attribute depends on it.
    writer.SetExportDate(date);
    writer.ExportToFile(file);
    errors = writer.ErrorCount();
    exported = writer.ExportedCount();
    failed = writer.ErrorItems();
    // No file is a valid outcome, when nothing could be exported, and gives empty bytes. If the
    // target is a link, the existence check and the read both follow it.
    bytes = std::filesystem::exists(file) ? ReadAll(file) : std::string();
  }
  // The whole protocol as one text, for failure messages and for searching a part of a line; the
  // kind of the lines is lost here.
  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
  // The text must match in full and the kind must match too, so a right message shown at the wrong
  // severity counts as missing.
  [[nodiscard]] bool HasLine(const std::string& text, std::uint8_t kind) const {
    for (const auto& line : protocol.Lines())
      if (line.Text == text && line.Kind == kind) return true;
    return false;
  }
  // Empty when the written bytes satisfy the schema, which is what tests compare with; otherwise
  // the text shows in the failure.
  [[nodiscard]] std::string SchemaErrors() const { return pel::xml::SchemaErrors(Schema(), bytes); }
};

// ---- the binding ------------------------------------------------------------------------

TEST(OnzFilingBinding, ChildrenStandInTheOrderFirstTouchedInTheSchemasNamespace) {
  // Uses the binding alone, without notices or a writer. VENDOR is touched before the first
  // employee and SENDER is never touched, so the file must have the one and not the other.
  pel::xml::TXMLDocument document;
  TXMLOnzType& root = GetONZ(document);
  root.Set_version("1.3");
  root.Get_VENDOR().Set_productName("Mzdy Kovra");
  TXMLEmployeeType& first = root.Get_employee().Add();
  first.Get_client().Get_name().Set_sur("Nová");
  // The two periods get different attributes, so reading "to" at index 1 proves that the second
  // Add made a new item and did not return the first.
  first.Get_unemplcomp().Add().Set_fro("2022-01-01");
  first.Get_unemplcomp().Add().Set_to("2022-02-01");
  first.Get_attachs().Add().Set_name("a.pdf");
  // The reference first is used again below, so adding an employee must leave the earlier ones
  // where they are.
  TXMLEmployeeType& second = root.Get_employee().Add();
  second.Set_sqnr("2");
  EXPECT_EQ(root.Get_employee().Count(), 2);
  EXPECT_EQ(&root.Get_employee()[1], &second);
  EXPECT_EQ(first.Get_unemplcomp().Count(), 2);
  EXPECT_EQ(first.Get_unemplcomp().Get_pensionperiod(1).Get_to(), "2022-02-01");
  // A getter of an attribute that was never set makes it, empty.
  EXPECT_EQ(root.Get_partialAccept(), "");
  // The declared encoding may differ from the literals here: libxml2 converts to UTF-8 while
  // parsing, so "Nová" is still compared as UTF-8 below.
  document.SetDeclaration("1.0", "Windows-1250");
  const Parsed p(document.SaveToBytes(false));
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.RootNamespace(), kOnz2022Namespace);
  EXPECT_EQ(p.Children("ONZ"), "VENDOR employee employee ");
  EXPECT_EQ(p.Children("employee"), "client unemplcomp attachs ");
  EXPECT_EQ(p.Attr("ONZ", "partialAccept"), "");
  EXPECT_EQ(p.Attr("name", "sur"), "Nová");
  EXPECT_EQ(p.Count("pensionperiod"), 2);
}

// ---- the writer -------------------------------------------------------------------------

TEST(OnzFilingWriter, AWrittenFileIsValidWindows1250WithTheEmployersForms) {
  OnzRun run;
  // The first notice tries the default and the left-out values of an entry, the second the
  // unemployment data of a leaver. Both go into one file, so the indexes below also show that
  // nothing slips from one employee to the other.
  Items entry = EntryItems("77");
  entry["SP029"] = "";     // no country of work: CZ
  entry["SP055"] = "--";  // contact country "--": left out
  run.Add(entry);
  Items leaver = EntryItems("78");
  leaver["SP002"] = "2";
  leaver["SP006"] = "Malá";
  leaver["SP027"] = "30.04.2026";
  leaver["SP004"] = "30.04.2026";
  leaver["SP015"] = "--";
  leaver["SP065"] = "3";
  leaver["SP066"] = "1";
  // SP076 and SP088 are the start and end of the first pension period, SP077 the start of the
  // second. Two items that share a period are thus not neighbours by number.
  leaver["SP076"] = "01.01.2020";
  leaver["SP088"] = "31.12.2020";
  leaver["SP077"] = "01.01.2021";  // still open: no end date
  leaver["SP070"] = "2";
  leaver["SP075"] = "5";
  leaver["SP073"] = "28500";
  run.Add(leaver);
  run.Export();
  // Checked first, because empty bytes would make the later checks fail without telling why; the
  // protocol is printed instead.
  ASSERT_FALSE(run.bytes.empty()) << run.Lines();
  EXPECT_EQ(run.SchemaErrors(), "");
  // Searching backwards from position 0 can match only at the very start, so this is a test of the
  // prefix.
  EXPECT_EQ(run.bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>", 0), 0u) << run.bytes.substr(0, 80);
  // The search is in raw bytes, before any parser converts them. "Dvořák" takes 6 bytes in
  // Windows-1250 and 8 in UTF-8, where ř and á need two each, so the two searches cannot match the
  // same place.
  EXPECT_NE(run.bytes.find(core::FromUtf8(core::CodeTable::Windows1250, "Dvořák")), std::string::npos);
  EXPECT_EQ(run.bytes.find("Dvořák"), std::string::npos);  // not UTF-8
  const Parsed p(run.bytes);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.RootNamespace(), kOnz2022Namespace);
  EXPECT_EQ(p.Attr("ONZ", "version"), "1.3");
  EXPECT_EQ(p.Attr("ONZ", "partialAccept"), "N");
  EXPECT_EQ(p.Attr("VENDOR", "productName"), "Mzdy Kovra");
  EXPECT_EQ(p.Attr("VENDOR", "productVersion"), pel::xml::FilingProductVersion());
  // The writer must not touch SENDER at all: the binding makes a child at its first access, so
  // even a read would leave an empty element.
  EXPECT_EQ(p.Count("SENDER"), 0);
  ASSERT_EQ(p.Count("employee"), 2);
  EXPECT_EQ(p.Attr("employee", "sqnr", 1), "2");
  EXPECT_EQ(p.Attr("employee", "act", 1), "2");
  EXPECT_EQ(p.Attr("employee", "fro", 0), "<none>");  // unset date
  EXPECT_EQ(p.Attr("employee", "dat", 0), "2026-03-02");
  // The identification number "123" is filled up with zeros to eight digits, while the variable
  // symbol on the next line loses its leading zeros.
  EXPECT_EQ(p.Attr("comp", "id"), "00000123");
  EXPECT_EQ(p.Attr("comp", "vs"), "12345678");
  EXPECT_EQ(p.Attr("comp", "nam"), "Pekárna Čížek s.r.o.");
  EXPECT_EQ(p.Attr("job", "per", 0), "CZ");
  EXPECT_EQ(p.Attr("adr", "pnu", 0), "12000");
  EXPECT_EQ(p.Attr("cdr", "cnt", 0), "<none>");
  EXPECT_EQ(p.Attr("stat", "cnt", 1), "<none>");
  EXPECT_EQ(p.Attr("insh", "cnr", 0), "111");
  EXPECT_EQ(p.Attr("job", "sme", 0), "A");  // the yes/no byte as the schema's letter
  EXPECT_EQ(p.Count("fdr"), 0);  // no values, no element
  // The entry has no end, so no unemployment data; the leaver has them.
  EXPECT_EQ(p.Children("employee", 0), "client comp job insh ");
  // The only unemplcomp belongs to the second employee, so index 0 below means the leaver.
  ASSERT_EQ(p.Count("unemplcomp"), 1);
  EXPECT_EQ(p.Attr("unemplcomp", "rsn"), "3");
  EXPECT_EQ(p.Attr("unemplcomp", "typeempl"), "1");
  EXPECT_EQ(p.Attr("unemplcomp", "mltincomeZPA"), "2");
  EXPECT_EQ(p.Attr("unemplcomp", "rsnterempl"), "5");
  EXPECT_EQ(p.Attr("unemplcomp", "avgmonear"), "28500");
  ASSERT_EQ(p.Count("pensionperiod"), 2);
  // The first period is closed and the second open: its missing end must leave the attribute out,
  // since an empty text is not a date.
  EXPECT_EQ(p.Attr("pensionperiod", "to", 0), "2020-12-31");
  EXPECT_EQ(p.Attr("pensionperiod", "fro", 1), "2021-01-01");
  EXPECT_EQ(p.Attr("pensionperiod", "to", 1), "<none>");
  EXPECT_EQ(run.exported, 2);
  EXPECT_TRUE(run.HasLine("Počet exportovaných položek : 2", core::kLinePlain)) << run.Lines();
}

TEST(OnzFilingWriter, TheVersionFollowsTheDateOfTheExport) {
  struct Case {
    core::TYPDATUM date;
    const char* version;
  };
  // The change falls between 30.6.2024 and 1.7.2024. The other two dates catch a comparison by
  // month alone: December 2023 has a later month than July but is still 1.2, January 2025 an
  // earlier one but is already 1.3.
  for (const Case& c : {Case{{30, 6, 2024}, "1.2"}, Case{{1, 7, 2024}, "1.3"}, Case{{31, 12, 2023}, "1.2"},
                        Case{{1, 1, 2025}, "1.3"}}) {
    SCOPED_TRACE(c.version + std::to_string(c.date.ROK) + "-" + std::to_string(c.date.MES));
    OnzRun run;
    run.Add(EntryItems("77"));
    // Must come before Export, which hands the date to the writer.
    run.date = c.date;
    run.Export();
    EXPECT_EQ(Parsed(run.bytes).Attr("ONZ", "version"), c.version);
    // Both versions have to pass the same schema file.
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(OnzFilingWriter, ALeaverEndingBeforeApril2022HasNoUnemploymentDataAndNothingCarriesOver) {
  struct Case {
    const char* end;
    const char* reason;
    int elements;  // unemplcomp elements of the two leavers
    const char* typeempl;
  };
  // The cutoff is the end of employment: 31.03.2022 gives no element, 01.04.2022 gives one for
  // each of the two leavers. The third case keeps the later date and changes the reason to "1",
  // which suppresses typeempl although SP066 is filled.
  for (const Case& c : {Case{"31.03.2022", "3", 0, "<none>"}, Case{"01.04.2022", "3", 2, "1"},
                        Case{"01.04.2022", "1", 2, "<none>"}}) {
    SCOPED_TRACE(std::string(c.end) + " rsn " + c.reason);
    OnzRun run;
    Items leaver = EntryItems("78");
    leaver["SP002"] = "2";
    leaver["SP027"] = c.end;
    leaver["SP065"] = c.reason;
    leaver["SP066"] = "1";
    leaver["SP076"] = "01.01.2020";
    run.Add(leaver);
    // A second leaver without unemployment data of its own.
    Items next = EntryItems("79");
    // The second leaver shares the kind and the end date, so it gets an element too, but has no
    // reason, type or period. Whatever appears there would have been left over from the first.
    next["SP002"] = "2";
    next["SP027"] = c.end;
    run.Add(next);
    run.Export();
    const Parsed p(run.bytes);
    EXPECT_EQ(p.Count("unemplcomp"), c.elements);
    EXPECT_EQ(p.Attr("unemplcomp", "typeempl"), c.typeempl);
    // One period at most: the first leaver's from SP076, written only when typeempl is. A count of
    // 2 would mean that the second leaver inherited it.
    EXPECT_EQ(p.Count("pensionperiod"), std::string(c.typeempl) == "1" ? 1 : 0);
    if (c.elements == 2) {
      // With rsn "1" only rsn is written (and the yes/no flags stay away).
      if (std::string(c.reason) == "1") {
        EXPECT_EQ(p.Attr("unemplcomp", "belong", 0), "<none>");
      }
      // Index 1 is the second leaver here, because both have an element in these cases.
      EXPECT_EQ(p.Attr("unemplcomp", "rsn", 1), "<none>");
      EXPECT_EQ(p.Attr("unemplcomp", "typeempl", 1), "<none>");
    }
    EXPECT_EQ(run.SchemaErrors(), "");
  }
}

TEST(OnzFilingWriter, ANoticeWithoutKindIsLeftOutListedAndLeavesAGapInTheNumbers) {
  OnzRun run;
  Items none = EntryItems("41");
  // "0" counts as no kind, the same as an empty item.
  none["SP002"] = "0";
  run.Add(none);
  run.Add(EntryItems("42"));
  run.Export();
  const Parsed p(run.bytes);
  ASSERT_EQ(p.Count("employee"), 1);
  // The number is the place in the list and not in the file: the left-out notice used up 1, so the
  // remaining one has 2.
  EXPECT_EQ(p.Attr("employee", "sqnr"), "2");
  EXPECT_EQ(run.exported, 1);
  EXPECT_EQ(run.errors, 1);
  // The failed list holds the employee number from SP001, not the position, so the user can find
  // the person.
  EXPECT_EQ(run.failed, std::vector<std::string>{"41"});
  EXPECT_TRUE(run.HasLine("Nevyplněn typ podání(přihláška/odhláška/změna/hromadný sběr/oprava...)", core::kLineError));
  EXPECT_TRUE(run.HasLine("Zaměstnanec o.č.: 41 ( Dvořák Jiří )", core::kLinePlain));
  EXPECT_TRUE(run.HasLine("Chyba v převáděných datech : nevyplněn typ podání - položka nebude exportována",
                          core::kLineErrorEmphasised));
  EXPECT_TRUE(run.HasLine("Export do XML souboru : " + run.file + " byl proveden s chybami.", core::kLineErrorEmphasised));
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(OnzFilingWriter, ANoticeWithFindingsTheSchemaTakesGoesWithItsFindingsListedAsErrors) {
  OnzRun run;
  Items faulty = EntryItems("41");
  // Without the sex the item check reports a finding, but the file still satisfies the schema, so
  // the notice is written. This is the counterpart of the test above, where a missing kind keeps
  // the notice out.
  faulty.erase("SP013");
  run.Add(faulty);
  run.Add(EntryItems("42"));
  run.Export();
  const Parsed p(run.bytes);
  ASSERT_EQ(p.Count("employee"), 2) << run.Lines();
  EXPECT_EQ(p.Attr("employee", "sqnr"), "1");
  // A notice can be counted as exported and as faulty at once, so the two numbers need not add up
  // to the count of notices: here 2 and 1 for two notices.
  EXPECT_EQ(run.exported, 2);
  EXPECT_EQ(run.errors, 1);
  EXPECT_EQ(run.failed, std::vector<std::string>{"41"});
  EXPECT_TRUE(run.HasLine("Nenaplněna povinná položka : pohlaví", core::kLineError)) << run.Lines();
  EXPECT_FALSE(run.HasLine("Chyba v převáděných datech : oznámení obsahuje chyby - položka nebude exportována",
                           core::kLineErrorEmphasised));
  EXPECT_TRUE(run.HasLine("Export do XML souboru : " + run.file + " byl proveden s chybami.", core::kLineErrorEmphasised));
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(OnzFilingWriter, TheOnlyNoticeWithoutKindWritesNoFile) {
  OnzRun run;
  Items none = EntryItems("41");
  none["SP002"] = "0";
  run.Add(none);
  run.Export();
  // With no notice left, no file may appear at all, not even a root without employees.
  EXPECT_FALSE(std::filesystem::exists(run.file));
  EXPECT_TRUE(run.HasLine(pel::xml::NothingExportedLine(run.file), core::kLineError)) << run.Lines();
  // The same count line is plain when something was exported, as with 2 above, and becomes an
  // error line at zero.
  EXPECT_TRUE(run.HasLine("Počet exportovaných položek : 0", core::kLineError)) << run.Lines();
  EXPECT_TRUE(run.HasLine("Počet Chyb :1", core::kLineErrorEmphasised));
}

TEST(OnzFilingWriter, AClearNoticeEndsWithTheSuccessLineAndAnEmptyErrorList) {
  OnzRun run;
  run.Add(EntryItems("77"));
  run.Export();
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_TRUE(run.failed.empty());
  // The heading and the closing line both carry the path, so the expected texts are put together
  // from run.file.
  EXPECT_TRUE(run.HasLine("Xml export do souboru : " + run.file, core::kLineHeading));
  EXPECT_TRUE(run.HasLine("Export do XML souboru : " + run.file + " byl úspěšně proveden.", core::kLineInfoEmphasised));
}

TEST(OnzFilingWriter, AttachmentsGoAsBase64WithTheirWarningsAndTheRestGoesOn) {
  OnzRun run;
  const std::string small = run.dir.write_file("potvrzeni.pdf", std::string("%PDF-1.4 \x01\x02 data", 18));
  const std::string large = run.dir.path() + "velka_priloha.pdf";
  // One byte over the limit, the smallest size that must warn. The stream is a temporary that
  // closes at the end of the statement, so the whole file is on disk before the export reads it.
  std::ofstream(large, std::ios::binary) << std::string(kOnzAttachmentWarnBytes + 1, 'x');
  const std::string empty = run.dir.write_file("prazdna.pdf", "");
  const std::string missing = run.dir.path() + "chybi_soubor.pdf";
  Items first = EntryItems("77");
  // A path in quotation marks has to work as the bare path does. SP104 is the description that
  // goes with SP100, and SP106 the one that goes with SP102.
  first["SP100"] = "\"" + small + "\"";
  first["SP104"] = "Potvrzení";
  first["SP101"] = missing;
  first["SP102"] = large;
  first["SP106"] = "";
  run.Add(first);
  Items second = EntryItems("78");
  second["SP100"] = empty;
  second["SP101"] = "a.pdf";  // seven characters or fewer: no attachment
  run.Add(second);
  run.Export();
  const Parsed p(run.bytes);
  ASSERT_EQ(p.Count("employee"), 2) << run.Lines();
  // Of the five paths given in the two notices two become elements: the small file and the large
  // one. Being too large only warns, while a missing or empty file is dropped.
  ASSERT_EQ(p.Count("attach"), 2);
  EXPECT_EQ(p.Attr("attach", "name", 0), "potvrzeni.pdf");
  EXPECT_EQ(p.Attr("attach", "desc", 0), "Potvrzení");
  EXPECT_EQ(p.Attr("attach", "data", 0), core::FileToBase64(small));
  // Index 1 although it came from the third path item: the missing file between them leaves no
  // empty element.
  EXPECT_EQ(p.Attr("attach", "name", 1), "velka_priloha.pdf");
  EXPECT_EQ(p.Attr("attach", "desc", 1), "");
  // The length of Base64 with padding: the integer division rounds up to whole groups of three
  // bytes, and each group gives four characters. For 4 bytes that is (4 + 2) / 3 * 4 = 8. So the
  // large file went in whole.
  EXPECT_EQ(p.Attr("attach", "data", 1).size(), (kOnzAttachmentWarnBytes + 1 + 2) / 3 * 4);
  // With both of its paths dropped, the second employee must have no attachs element, not an empty
  // one.
  EXPECT_EQ(p.Children("employee", 1).find("attachs"), std::string::npos);
  EXPECT_TRUE(run.HasLine("Chybně zadaná příloha - ...soubor " + missing + " nenalezen..nebude odeslán !!!",
                          core::kLineError))
      << run.Lines();
  EXPECT_TRUE(run.HasLine("Upozornění - soubor " + large + " je větší než 2MB (pravděpodobně nebude přijat).",
                          core::kLineError));
  EXPECT_TRUE(run.HasLine("Chybně zadaná příloha - ...soubor " + empty + " má nulovou velikost...nebude odeslán !!!",
                          core::kLineError));
  // None of them is a finding of the notice.
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.SchemaErrors(), "");
}

TEST(OnzFilingWriter, AFileJustAtTheLimitGivesNoWarning) {
  OnzRun run;
  const std::string exact = run.dir.path() + "presne_2MB.pdf";
  // Exactly the limit, one byte less than in the test above; together they fix that the comparison
  // is "greater than".
  std::ofstream(exact, std::ios::binary) << std::string(kOnzAttachmentWarnBytes, 'y');
  Items entry = EntryItems("77");
  entry["SP100"] = exact;
  run.Add(entry);
  run.Export();
  EXPECT_EQ(Parsed(run.bytes).Count("attach"), 1);
  EXPECT_EQ(run.Lines().find("Upozornění"), std::string::npos) << run.Lines();
}

TEST(OnzFilingWriter, AFailedSaveKeepsTheOldFileAndIsCountedNotReportedAsSuccess) {
  OnzRun run;
  run.Add(EntryItems("77"));
  // The target is a link: the atomic replace refuses it after the whole
  // document was built.
  const std::string old = run.dir.write_file("old.XML", "old filing");
  // The link has to stand before the export starts. Its target holds known text, so a write
  // through the link would show.
  std::filesystem::create_symlink(old, run.file);
  run.Export();
  // The bytes member also holds "old filing" now, as reading follows the link; this test therefore
  // looks at the files and the protocol and parses nothing.
  EXPECT_EQ(ReadAll(old), "old filing");
  EXPECT_TRUE(std::filesystem::is_symlink(run.file));
  // The notice itself has no finding, so this one error is the failed save.
  EXPECT_EQ(run.errors, 1);
  EXPECT_TRUE(run.HasLine(" soubor : " + run.file + " je poškozen nebo nepřístupný", core::kLineError)) << run.Lines();
  EXPECT_TRUE(run.host->saw("Chyba v převáděných datech , převod dat bude přerušen."));
  EXPECT_TRUE(run.HasLine("Export do XML souboru : " + run.file + " byl proveden s chybami.", core::kLineErrorEmphasised));
  EXPECT_EQ(run.Lines().find("úspěšně"), std::string::npos);
}

// The notice file as the period run left it, its last notice cut short:
// the reader says so, that notice goes without a kind and is left out, the
// others are written and the file itself stays as it was.
TEST(OnzFilingWriter, ANoticeFileCutShortTellsAndTheRestGoesOn) {
  // Of this fixture only the surroundings, the header, the dialog host, the protocol and the
  // target path are used. The notices come from a separate list loaded from disk, and the local
  // file is the content of that notice file, not a path.
  OnzRun run;
  using payrolldata::kSocPOOldFileRecordLength;
  // The header takes one full record length, padded with zero bytes behind its own data, and the
  // notices follow in records of the same length.
  std::string file(kSocPOOldFileRecordLength, '\0');
  const payrolldata::TParSocPOOldRec stored = payrolldata::ParSocPOOldToFile(run.header.Record());
  std::copy(stored.Bytes().begin(), stored.Bytes().end(), file.begin());
  for (const char* number : {"77", "78"}) {
    // Made from the same items as elsewhere and then converted to the stored form, so the check of
    // the surname below also covers the way to disk and back.
    auto notice = Notice(EntryItems(number));
    std::string record(kSocPOOldFileRecordLength, '\0');
    payrolldata::SocPOOldToFileRecord(
        notice->Record(), std::span<std::uint8_t, kSocPOOldFileRecordLength>(
                              reinterpret_cast<std::uint8_t*>(record.data()), record.size()));
    file += record;
  }
  // Three records less half of one: with a length of 100 the file would shrink from 300 to 250
  // bytes, so the header and notice 77 stay whole and notice 78 loses its second half.
  file.resize(file.size() - kSocPOOldFileRecordLength / 2);
  // The number must be the same 7 that the list below is made with, or the list would look for
  // another file.
  const std::string path = base::StartParams().GetPrhFilePath(7);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // A leftover of an earlier run at this second path is removed, so the file written here is the
  // one to load; removing a file that is not there is no error.
  std::filesystem::remove(base::StartParams().GetPrhaFilePath(7));
  std::ofstream(path, std::ios::binary) << file;

  payrolldata::TExtObjectListSocPO list(7);
  // The short file still counts as loaded, and the cut notice is in the count of 2. It drops out
  // later, at the export, for want of a kind.
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  ASSERT_FALSE(run.host->entries().empty());  // the reader told of the short notice
  TOnzNoticeSelection selection(&list);  // the employer from the file's own header
  TPrihXml_09 writer(&selection, run.protocol);
  ASSERT_TRUE(writer.HasData());
  writer.SetExportDate({2, 3, 2026});
  writer.ExportToFile(run.file);
  // The list is closed before the notice file is compared with what was written. Its count is
  // still needed after that, two lines down.
  list.CloseFile();
  const Parsed p(ReadAll(run.file));
  ASSERT_EQ(p.Count("employee"), static_cast<int>(list.Count()) - 1) << run.Lines();
  EXPECT_EQ(p.Attr("comp", "vs"), "12345678");
  EXPECT_EQ(p.Attr("name", "sur"), "Dvořák");
  EXPECT_EQ(writer.ExportedCount(), 1);
  EXPECT_EQ(writer.ErrorCount(), 1);
  EXPECT_TRUE(run.HasLine("Chyba v převáděných datech : nevyplněn typ podání - položka nebude exportována",
                          core::kLineErrorEmphasised));
  // Compared as a whole with the shortened content: neither loading nor exporting may repair or
  // rewrite the notice file.
  EXPECT_EQ(ReadAll(path), file);
  EXPECT_EQ(pel::xml::SchemaErrors(Schema(), ReadAll(run.file)), "");
}

// The chosen notices are the list's current index list; the writer sets
// the caller's index list back when asked.
TEST(OnzFilingWriter, OnlyTheCurrentIndexListIsWrittenAndTheIndexIsSetBack) {
  OnzRun run;
  run.Add(EntryItems("41"));
  run.Add(EntryItems("42"));
  const int before = run.list.PrectiIndexOL();
  // The filter goes by position from zero, so index 1 picks the second notice, number 42.
  const int chosen = run.list.CreateFilteredIndexList([](core::TObject*, int index) { return index == 1; });
  // Setting the old index and then the chosen one leaves the chosen one current with the old one
  // directly before it, and the old one is what RestoreListIndex has to bring back.
  run.list.NastavAktualIndexOL(before);
  run.list.NastavAktualIndexOL(chosen);
  {
    TOnzNoticeSelection selection(&run.list, &run.header, chosen);
    TPrihXml_09 writer(&selection, run.protocol);
    writer.SetExportDate({2, 3, 2026});
    writer.ExportToFile(run.file);
    const Parsed p(ReadAll(run.file));
    ASSERT_EQ(p.Count("employee"), 1);
    // The numbering runs over the chosen notices: 42 is second in the list but gets 1.
    EXPECT_EQ(p.Attr("employee", "sqnr"), "1");
    EXPECT_TRUE(run.HasLine("Zaměstnanec o.č.: 42 ( Dvořák Jiří )", core::kLinePlain)) << run.Lines();
    // The export alone does not switch the index back. That takes the explicit call that follows,
    // so a caller who wants the old index must make it.
    EXPECT_EQ(run.list.PrectiIndexOL(), chosen);
    writer.RestoreListIndex();
  }
  EXPECT_EQ(run.list.PrectiIndexOL(), before);
}

TEST(OnzFilingWriter, WithoutNoticesTheWriterIsNotReadyAndSaysSo) {
  // Builds its few parts itself, because the list has to stay empty and the employer's header is
  // not given.
  samples::CompanyFixture company{};
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::TExtInfotext protocol;
  payrolldata::TExtObjectListSocPO list{7};
  TOnzNoticeSelection selection(&list);
  TPrihXml_09 writer(&selection, protocol);
  EXPECT_FALSE(writer.HasData());
  EXPECT_TRUE(host->saw(" Neexistují data pro výstup...export ukončen"));
  // A null selection is allowed and gives a writer without data, the same answer as an empty list.
  TPrihXml_09 without(nullptr, protocol);
  EXPECT_FALSE(without.HasData());
}

TEST(OnzFilingWriter, TheAverageEarningsWarningComesBeforeTheQuartersPayroll) {
  struct Case {
    int month;
    bool computed;
    bool warned;
  };
  // Of these cases only March before its computation warns. The leaver ends on 30.04.2026, so
  // March closes the quarter before the end. Once March is computed the warning goes, and in
  // February or June it does not come.
  for (const Case& c : {Case{3, false, true}, Case{3, true, false}, Case{2, false, false}, Case{6, false, false}}) {
    SCOPED_TRACE(std::to_string(c.month) + (c.computed ? " computed" : ""));
    OnzRun run;
    samples::TestCompanyPeriod period({.year = 2026, .month = static_cast<std::uint8_t>(c.month)});
    period.after_computation = c.computed;
    // Declared after period, so the installed pointer is taken back before the period it points to
    // is destroyed.
    base::ScopedCompanyPeriod installed(&period);
    Items leaver = EntryItems("78");
    leaver["SP002"] = "2";
    leaver["SP027"] = "30.04.2026";
    leaver["SP065"] = "3";
    leaver["SP066"] = "1";
    leaver["SP073"] = "28500";
    run.Add(leaver);
    run.Export();
    EXPECT_EQ(run.Lines().find("!!! Pozor...pravděpodobně uveden chybný průměrný čistý měsíční výdělek") !=
                  std::string::npos,
              c.warned)
        << run.Lines();
    // The warning is advice and must not raise the error count, in the warned case either.
    EXPECT_EQ(run.errors, 0);
  }
}

}  // namespace
}  // namespace pel::filings::cssz::onz

namespace pel::filings::cssz::onz {
namespace {

// ---- the item checks --------------------------------------------------------------------

// A writer over one notice whose slots the test fills itself.
class CheckRun {
 public:
  samples::CompanyFixture company{};
  Definitions definitions;
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::TExtInfotext protocol;
  payrolldata::TExtObjectListSocPO list{7};
  // Declared before the writer, which keeps a plain pointer to it, and after the list it selects
  // from; destruction in reverse order keeps both pointers valid.
  std::unique_ptr<TOnzNoticeSelection> selection;
  std::unique_ptr<TPrihXml_09> writer;

  CheckRun() {
    // An empty notice is enough: the list must not be empty, and the values under test come
    // through SetSlot and not from the notice.
    list.Add(std::make_unique<Type_SocPO_obj>());
    selection = std::make_unique<TOnzNoticeSelection>(&list);
    writer = std::make_unique<TPrihXml_09>(selection.get(), protocol);
  }
  // An entry notice of a Czech employee without findings.
  void CleanSlots(const std::string& kind) {
    // Slots are numbered apart from the SP items: slot 26 is the employer's variable symbol, while
    // SP026 is a date. Their values are already in the form of the file, with dates as
    // year-month-day and a postal code without a blank.
    const std::map<int, std::string> slots = {
        {2, std::string(records::SocialSecurityOffices().front().first)},
        {3, "2026-03-02"}, {4, "2026-03-02"}, {5, "8001010006"}, {6, "Dvořák"}, {8, "Jiří"},
        {10, "1980-01-01"}, {11, "Dvořák"}, {12, "Brno"}, {13, "M"}, {15, "CZ"}, {18, "12"},
        {19, "12000"}, {20, "Praha"}, {21, "CZ"}, {26, "12345678"}, {29, "Firma s.r.o."}, {35, "2026-03-02"},
        {36, "2026-04-30"}, {37, "1"}, {38, "CZ"}, {51, "1"}, {53, "Praha"}, {61, "87654321"}, {62, "A"},
        {42, "Allianz"}, {47, "DE"}, {48, "DE123"}, {63, "P"}};
    // All slots are emptied before any is filled, so a slot missing from the table is surely
    // empty; in the other order the values would be wiped.
    for (int i = 1; i <= kOnzSlots; ++i) writer->SetSlot(i, "");
    for (const auto& [item, value] : slots) writer->SetSlot(item, value);
    writer->SetSlot(1, kind);
    // The kind goes in twice: into slot 1 for the item checks, and through this call, which makes
    // the writer remember it as its submission kind. Without the call the rules that depend on the
    // kind would have none to follow.
    ASSERT_TRUE(writer->CheckSubmissionKind(kind));
  }
  [[nodiscard]] std::vector<std::string> Findings() const {
    // Only lines of the plain error kind are findings. Emphasised errors, headings and the line
    // naming the employee stay out, so whole lists can be compared.
    std::vector<std::string> out;
    for (const auto& line : protocol.Lines())
      if (line.Kind == core::kLineError) out.push_back(line.Text);
    return out;
  }
};

TEST(OnzFilingItemChecks, WhatIsRequiredFollowsTheKind) {
  struct Case {
    const char* kind;
    std::vector<int> required, optional;
  };
  // Each kind is asked for items on both sides of the rule. Item 4 shows why: it is required for
  // kinds 10, 6 and 9 and optional for 1 and 2, so a rule that ignores the kind cannot pass.
  for (const Case& c : {
           Case{"10", {1, 2, 4, 42, 47, 48, 63}, {12, 13, 15, 18, 36, 61, 62}},
           Case{"1", {12, 13, 15, 18, 19, 20, 21, 38, 53, 62}, {4, 36, 42, 48, 61}},
           Case{"2", {36}, {4, 12, 61, 62}},
           Case{"6", {4, 61}, {36, 12}},
           Case{"9", {4, 42, 47, 63}, {48, 12}},
       }) {
    SCOPED_TRACE(c.kind);
    CheckRun run;
    run.CleanSlots(c.kind);
    for (int item : c.required) EXPECT_TRUE(run.writer->IsItemRequired(item)) << item;
    for (int item : c.optional) EXPECT_FALSE(run.writer->IsItemRequired(item)) << item;
  }
}

TEST(OnzFilingItemChecks, EachFindingIsOneRedLineWithItsOwnText) {
  struct Case {
    const char* name;
    const char* kind;
    std::map<int, std::string> slots;
    std::vector<std::string> findings;
    // With findings, the notice still goes into the file.
    bool kept = false;
  };
  // Overrides are laid over the clean slots of the kind. "0001234567" loses its zeros first and is
  // then 7 long, below the minimum of 8. The accented name has 43 characters but 54 bytes in UTF-8
  // and must give no finding. "de" in small letters is still recognised as a foreign country,
  // while a Slovak citizen without a birth number gets the strict wording.
  const std::vector<Case> cases = {
      {"clean", "1", {}, {}},
      {"Slovak without birth number", "1", {{5, ""}, {15, "SK"}}, {"Nenaplněna povinná položka : rodné číslo"}},
      {"German without birth number",
       "1",
       {{5, ""}, {15, "de"}},
       {"Nenaplněna povinná položka : rodné číslo (u cizinců nemusí jít o chybu)"},
       true},
      {"German without birth number nor sex",
       "1",
       {{5, ""}, {15, "de"}, {13, ""}},
       {"Nenaplněna povinná položka : rodné číslo (u cizinců nemusí jít o chybu)",
        "Nenaplněna povinná položka : pohlaví"}},
      {"variable symbol with leading zeros",
       "1",
       {{26, "0001234567"}},
       {"Chybná délka položky : variabilní symbol zaměstnavatele ( min. délka : 8 max. délka : 10 akt. délka : 7 )"}},
      {"optional item too long",
       "1",
       {{9, std::string(31, 'T')}},
       {"Chybná délka položky : titul ( min. délka : 1 max. délka : 30 akt. délka : 31 )"}},
      {"optional code-list item empty", "1", {{59, ""}}, {}},
      {"optional code-list item unknown",
       "1",
       {{59, "XX"}},
       {"kontaktní adresa - stát: údaj není v číselníku"}},
      {"foreign insurer details unknown",
       "10",
       {{63, "X"}},
       {"poslední nositel cizozemského pojištění - specifikace: údaj není v číselníku"}},
      {"kind 10 needs the foreign insurer",
       "10",
       {{42, ""}, {48, ""}},
       {"Nenaplněna povinná položka : poslední nositel cizozemského pojištění -název",
        "Nenaplněna povinná položka : číslo cizozemského pojištění"}},
      {"three findings",
       "1",
       {{2, "000"}, {13, ""}, {37, "$"}},
       {"číslo okresu (org. jednotky CSSZ): údaj není v číselníku", "Nenaplněna povinná položka : pohlaví",
        "druh výdělečné činnosti: údaj není v číselníku"}},
      {"pension kind 0 is none", "1", {{49, "0"}}, {}},
      {"pension kind unknown", "1", {{49, "Z"}}, {"druh pobíraného důchodu: údaj není v číselníku"}},
      {"missing new variable symbol of a transfer",
       "6",
       {{61, ""}},
       {"Nenaplněna povinná položka : nový variabilní symbol zaměstnavatele"}},
      {"accented name counted in characters", "1", {{6, std::string(16, 'x') + "Žluťoučký kůň úpěl ďábelské"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run per case, since the protocol, the error count and the error list build up in the
    // writer.
    CheckRun run;
    run.CleanSlots(c.kind);
    for (const auto& [item, value] : c.slots) run.writer->SetSlot(item, value);
    EXPECT_EQ(run.writer->CheckNoticeItems(), c.findings.empty());
    // Refusal belongs to the item checks and is milder in one case only: a foreigner's missing
    // birth number as the sole finding. A missing sex refuses the notice here, yet the export test
    // above expects such a notice in the file, so this flag alone does not decide about writing.
    EXPECT_EQ(run.writer->NoticeRefused(), !c.findings.empty() && !c.kept);
    // The order counts as well: findings come by ascending slot, as in the case with slots 2, 13
    // and 37.
    EXPECT_EQ(run.Findings(), c.findings);
    EXPECT_EQ(run.writer->ErrorCount(), static_cast<int>(c.findings.size()));
    // A notice is listed once however many findings it has.
    EXPECT_EQ(run.writer->ErrorItems().size(), c.findings.empty() ? 0u : 1u);
  }
}

TEST(OnzFilingItemChecks, AnInvalidBirthNumberGivesTheValidatorsText) {
  CheckRun run;
  run.CleanSlots("1");
  // One more than the valid number, so the division by 11 leaves 1.
  run.writer->SetSlot(5, "8001010007");
  EXPECT_FALSE(run.writer->CheckNoticeItems());
  const auto findings = run.Findings();
  ASSERT_EQ(findings.size(), 1u);
  // The expected text is asked from the validator itself, so the test shows that its message is
  // passed on unchanged and needs no edit when the wording changes.
  std::string expected;
  EXPECT_FALSE(core::IsValidBirthNumber("8001010007", expected));
  EXPECT_EQ(findings[0], expected);
}

TEST(OnzFilingItemChecks, TheSubmissionKindMustBeFilled) {
  // Blanks alone count as unfilled, like the empty text and "0".
  for (const char* kind : {"", "0", "  "}) {
    SCOPED_TRACE(std::string("'") + kind + "'");
    CheckRun run;
    EXPECT_FALSE(run.writer->CheckSubmissionKind(kind));
    EXPECT_EQ(run.Findings(),
              std::vector<std::string>{"Nevyplněn typ podání(přihláška/odhláška/změna/hromadný sběr/oprava...)"});
    EXPECT_EQ(run.writer->ErrorCount(), 1);
  }
  CheckRun run;
  // Blanks around the kind are trimmed before it is kept, so later comparisons see "10".
  EXPECT_TRUE(run.writer->CheckSubmissionKind(" 10 "));
  EXPECT_EQ(run.writer->SubmissionKind(), "10");
  EXPECT_EQ(run.writer->ErrorCount(), 0);
}

TEST(OnzFilingItemChecks, TheSlotsAsTheChecksAndTheFileSeeThem) {
  CheckRun run;
  run.CleanSlots("1");
  // Raw values go in and are changed on reading: variable symbols lose their leading zeros, "0" in
  // slot 49 becomes empty and "9" in slot 52 becomes "2".
  run.writer->SetSlot(26, "0012345678");
  run.writer->SetSlot(61, "0000000001");
  run.writer->SetSlot(49, "0");
  run.writer->SetSlot(52, "9");
  run.writer->SetSlot(3, "0000-00-00");
  EXPECT_EQ(run.writer->GetItemSlot(26), "12345678");
  EXPECT_EQ(run.writer->GetItemSlot(61), "1");
  EXPECT_EQ(run.writer->GetItemSlot(49), "");
  EXPECT_EQ(run.writer->GetItemSlot(52), "2");
  EXPECT_EQ(run.writer->GetItemValue(3), "");  // an unset date is left out
  // Slot 63 depends on the country in slot 47. It is hidden and not erased: "P" comes back below
  // as soon as the country is filled again, without being set anew.
  run.writer->SetSlot(47, "");
  EXPECT_EQ(run.writer->GetItemSlot(63), "");  // no country, no insurer details
  run.writer->SetSlot(47, "DE");
  EXPECT_EQ(run.writer->GetItemSlot(63), "P");
  run.writer->SetSlot(63, "0");
  EXPECT_EQ(run.writer->GetItemSlot(63), "");
}


// Varied employees, one notice each: a file written passes the published
// schema; a notice with findings the schema takes still goes with them
// counted, one the schema refuses writes no file and counts its error.
struct OnzVariedCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique among the cases.
  const char* what;
  // Laid over EntryItems: a listed key replaces the value, an empty text clears it, and the other
  // items stay valid.
  Items change;
  std::vector<std::string> findings;
  // Independent of the findings: a case may have findings and still be written, such as a
  // foreigner without a birth number. Cases that must leave no file set it to false.
  bool written = true;
};

struct OnzVariedEmployees : ::testing::TestWithParam<OnzVariedCase> {};

TEST_P(OnzVariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const OnzVariedCase& c = GetParam();
  OnzRun run;
  Items items = EntryItems("77");
  for (const auto& [k, v] : c.change) items[k] = v;
  run.Add(items);
  run.Export();
  // Each expected finding counts as one error, so a surplus one fails here even though the next
  // line looks only for those listed.
  EXPECT_EQ(run.errors, static_cast<int>(c.findings.size())) << run.Lines();
  for (const std::string& line : c.findings) EXPECT_TRUE(run.HasLine(line, core::kLineError)) << run.Lines();
  EXPECT_EQ(run.failed, c.findings.empty() ? std::vector<std::string>{} : std::vector<std::string>{"77"});
  // With a single notice in the list, refusing it means that no file is made; there is nothing to
  // validate, hence the early return.
  if (!c.written) {
    EXPECT_FALSE(std::filesystem::exists(run.file));
    EXPECT_EQ(run.exported, 0);
    EXPECT_TRUE(run.HasLine(pel::xml::NothingExportedLine(run.file), core::kLineError)) << run.Lines();
    return;
  }
  ASSERT_FALSE(run.bytes.empty()) << run.Lines();
  EXPECT_EQ(run.exported, 1);
  EXPECT_EQ(run.SchemaErrors(), "");
}

// The child's 1001010010 is 11 times 91000910 and fits the year 2010. The spouse keeps the birth
// number of the base notice although the sex is "Z", and expects no finding. An ampersand or "<"
// in a name refuses the notice although XML could escape it. 8001010007 leaves 1 when divided by
// 11 and is refused, whereas a foreigner's empty birth number is reported and written.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnzVariedEmployees,
    ::testing::Values(
        OnzVariedCase{"part_time_small_scope", {{"SP057", "1"}}, {}},
        OnzVariedCase{"leaver", {{"SP002", "2"}, {"SP027", "30.04.2026"}}, {}},
        OnzVariedCase{"foreigner_without_birth_number",
                      {{"SP005", ""}, {"SP006", "Kovalenko"}, {"SP008", "Oleksandr"}, {"SP011", "Kovalenko"},
                       {"SP012", "Lviv"}, {"SP015", "UA"}, {"SP017", "Shevchenka"}, {"SP018", "5"},
                       {"SP019", "79000"}, {"SP020", "Lviv"}, {"SP049", "Lviv"}, {"SP021", "UA"},
                       {"SP022", "Dlouhá"}, {"SP023", "12"}, {"SP024", "120 00"}, {"SP025", "Praha"}, {"SP050", "Praha"}},
                      {"Nenaplněna povinná položka : rodné číslo (u cizinců nemusí jít o chybu)"}},
        OnzVariedCase{"agreement_on_work_activity", {{"SP057", "0"}, {"SP026", "01.04.2026"}}, {}},
        OnzVariedCase{"child_of_fifteen",
                      {{"SP005", "1001010010"}, {"SP010", "01.01.2010"}, {"SP008", "Tomáš"}}, {}},
        OnzVariedCase{"spouse_with_another_surname", {{"SP006", "Dvořáková"}, {"SP007", "Svobodová"},
                                                      {"SP013", "Z"}, {"SP008", "Jana"}}, {}},
        OnzVariedCase{"non_resident_living_abroad",
                      {{"SP017", "Leopoldstraße"}, {"SP018", "7"}, {"SP019", "80802"}, {"SP020", "München"},
                       {"SP049", "München"}, {"SP021", "DE"}, {"SP022", "Dlouhá"}, {"SP023", "12"}, {"SP024", "120 00"}, {"SP050", "Praha"},
                       {"SP025", "Praha"}},
                      {}},
        OnzVariedCase{"living_abroad_without_post_office",
                      {{"SP017", "Leopoldstraße"}, {"SP018", "7"}, {"SP019", "80802"}, {"SP020", "München"},
                       {"SP049", ""}, {"SP021", "DE"}},
                      {"Nenaplněna povinná položka : trvalý pobyt - pošta"}},
        OnzVariedCase{"without_place_of_birth",
                      {{"SP012", ""}},
                      {"Nenaplněna povinná položka : místo narození"}},
        OnzVariedCase{"czech_diacritics",
                      {{"SP006", "Šťastná-Žďárská"}, {"SP008", "Řehořka"}, {"SP011", "Šťastná"},
                       {"SP012", "Ústí nad Orlicí"}, {"SP013", "Z"}},
                      {}},
        OnzVariedCase{"ampersand_and_less_than_in_name",
                      {{"SP006", "Dvořák & <Syn>"}},
                      {"Chyba...jméno (SP006) obsahuje znak, který ČSSZ nepřijímá: Dvořák & <Syn>, nebude "
                       "exportováno."},
                      false},
        OnzVariedCase{"ampersand_in_the_birth_surname",
                      {{"SP011", "Dvořák & Syn"}},
                      {"Chyba...jméno (SP011) obsahuje znak, který ČSSZ nepřijímá: Dvořák & Syn, nebude "
                       "exportováno."},
                      false},
        // The authority's modulo 11 refuses the number: the notice stays out.
        OnzVariedCase{"birth_number_failing_modulo_11",
                      {{"SP005", "8001010007"}},
                      {"Zaměstnanec o.č.: 77 - chybné rodné číslo (SP005 = \"8001010007\", kontrola modulo 11), "
                       "nebude exportováno."},
                      false}),
    [](const ::testing::TestParamInfo<OnzVariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::filings::cssz::onz
