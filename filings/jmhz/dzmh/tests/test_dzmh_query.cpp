/*
 * Checks the DZMH state query from its XML text to the exported file. The first tests call the
 * builders, file names and month functions directly. The later ones run TDzmhQueryExport on a
 * fixture whose bindings stand in for the save dialog, the date, the company's variable symbol and
 * the sending, and record what they were asked. An export asks for the target, has the query
 * checked by the schema, writes the file and tells the outcome in its protocol; sending is offered
 * only after a successful write.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/DzmhQuery.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::jmhz::dzmh {
namespace {

// A form the schema accepts: lower-case hexadecimal with hyphens. The value cases below show that
// upper case passes as well.
const char kGuid[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::string QuerySchema() { return testsupport::SourcePath("filings/schemas/cssz/DZMH25.xsd"); }

// Binary mode keeps the closing CR LF as written, so files compare byte for byte with the
// builders. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The element children of the document element as name and text.
std::vector<std::pair<std::string, std::string>> Children(const std::string& bytes, std::string* ns = nullptr) {
  std::vector<std::pair<std::string, std::string>> out;
  // The document is freed on every return path. Text that does not parse gives an empty list,
  // which the callers' size checks then report.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
  if (!doc) return out;
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (ns != nullptr && root->ns != nullptr) *ns = reinterpret_cast<const char*>(root->ns->href);
  for (xmlNode* c = root->children; c != nullptr; c = c->next) {
    // Text nodes between the elements are skipped, so the indexes count elements only.
    if (c->type != XML_ELEMENT_NODE) continue;
    // libxml2 returns a newly allocated copy with the entities resolved; it has to be released
    // with xmlFree once the string is copied.
    xmlChar* text = xmlNodeGetContent(c);
    out.emplace_back(reinterpret_cast<const char*>(c->name), reinterpret_cast<const char*>(text));
    xmlFree(text);
  }
  return out;
}

TEST(DzmhQueryDocument, PeriodAndIdQueriesAreOneLineAndValidAgainstTheSchema) {
  // A missing schema gets a message of its own, so that it is not taken for an invalid query.
  if (!std::filesystem::exists(QuerySchema())) FAIL() << "schema missing: " << QuerySchema();
  const std::string by_period = BuildDzmhQueryByPeriod(" 1234567890 ", 3, 2026);
  // The whole text is compared: the symbol loses its blanks, the month has no leading zero and a
  // single CR LF ends the line.
  EXPECT_EQ(by_period,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><DZMH xmlns=\"http://schemas.cssz.cz/JMHZ/dotazNaStav/2025\" "
            "verze=\"2025.0\"><VENDOR productName=\"Mzdy Kovra;\" productVersion=\"" + std::string(pel::xml::FilingProductVersion()) + "\"/>"
            "<variabilniSymbol>1234567890</variabilniSymbol><mesic>3</mesic><rok>2026</rok></DZMH>\r\n");
  EXPECT_EQ(pel::xml::SchemaErrors(QuerySchema(), by_period), "");

  const std::string by_id = BuildDzmhQueryById("1234567890", std::string("  ") + kGuid + " ");
  EXPECT_EQ(pel::xml::SchemaErrors(QuerySchema(), by_id), "");
  std::string ns;
  const auto children = Children(by_id, &ns);
  EXPECT_EQ(ns, kDzmhQueryNamespace);
  ASSERT_EQ(children.size(), 3U);
  EXPECT_EQ(children[0].first, "VENDOR");
  EXPECT_EQ(children[2], (std::pair<std::string, std::string>{"idPodani", kGuid}));
  // The first line feed is also the last byte, so the query is one line.
  EXPECT_EQ(by_id.find('\n'), by_id.size() - 1);
}

// Whatever the user or the company parameters hold stays text of its element.
TEST(DzmhQueryDocument, MarkupAndPlaceholderLookalikesStayElementText) {
  // The &amp; in the value must itself be escaped, or it would come back as a bare ampersand. The
  // XX texts look like placeholders and must survive even when the other value is filled in after
  // them.
  const std::string hostile_vs = "12<rok>1999</rok>&amp;XXR";
  const std::string hostile_id = "</idPodani><mesic>1</mesic>XXP&XXV";
  const auto period = Children(BuildDzmhQueryByPeriod(hostile_vs, 7, 2025));
  ASSERT_EQ(period.size(), 4U);
  EXPECT_EQ(period[1], (std::pair<std::string, std::string>{"variabilniSymbol", hostile_vs}));
  EXPECT_EQ(period[2], (std::pair<std::string, std::string>{"mesic", "7"}));
  EXPECT_EQ(period[3], (std::pair<std::string, std::string>{"rok", "2025"}));
  // Here the symbol itself is XXV and the id contains XXV too, so replacing one by the other would
  // show in either element.
  const auto by_id = Children(BuildDzmhQueryById("XXV", hostile_id));
  ASSERT_EQ(by_id.size(), 3U);
  EXPECT_EQ(by_id[1].second, "XXV");
  EXPECT_EQ(by_id[2], (std::pair<std::string, std::string>{"idPodani", hostile_id}));
}

TEST(DzmhQueryNames, ProposedNamesCarryTodayAndTheMonth) {
  // TYPDATUM holds day, month and year. The name takes two digits of each, so 15 December 2026
  // gives 151226, and then the queried month without padding.
  const core::TYPDATUM today{15, 12, 2026};
  EXPECT_EQ(DzmhPeriodQueryFileName(today, 3), "DZMH_151226_3.XML");
  EXPECT_EQ(DzmhPeriodQueryFileName(today, 12), "DZMH_151226_12.XML");
  EXPECT_EQ(DzmhPeriodQueryFileName({1, 2, 2030}, 1), "DZMH_010230_1.XML");
  EXPECT_EQ(DzmhIdQueryFileName(today), "DZMH_151226_P.XML");
}

TEST(DzmhQueryMonths, TheListRunsNewestFirstDownToJanuary2025) {
  const auto december = DzmhMonthList({12, 2026});
  // Two full years, 2026 and 2025, make 24 months; index 12 is therefore the first entry of the
  // older year.
  ASSERT_EQ(december.size(), 24U);
  EXPECT_EQ(december.front(), "12/2026");
  EXPECT_EQ(december[1], "11/2026");
  EXPECT_EQ(december[12], "12/2025");
  EXPECT_EQ(december.back(), "01/2025");
  EXPECT_EQ(DzmhMonthList({1, 2025}), std::vector<std::string>{"01/2025"});
  // A period before January 2025, or one without a year, gives an empty list rather than an error.
  EXPECT_TRUE(DzmhMonthList({12, 2024}).empty());
  EXPECT_TRUE(DzmhMonthList({3, 0}).empty());
  EXPECT_EQ(DzmhMonthYearText({3, 2026}), "03/2026");

  struct Case {
    const char* text;
    int month, year;
  };
  // The text has to be exactly two digits, a slash and four digits, with a month from 1 to 12.
  // Anything else, even a trailing blank, gives the period 0/0, which ExportQueryByPeriod refuses.
  for (const Case& c : {Case{"03/2026", 3, 2026}, Case{"12/2025", 12, 2025}, Case{"", 0, 0},
                        Case{"3/2026", 0, 0}, Case{"13/2026", 0, 0}, Case{"03-2026", 0, 0},
                        Case{"03/2026 ", 0, 0}}) {
    const core::TYPOBDOBI p = ParseDzmhMonthYear(c.text);
    EXPECT_EQ(p.MES, c.month) << c.text;
    EXPECT_EQ(p.ROK, c.year) << c.text;
  }
}

class DzmhQueryExportRun : public ::testing::Test {
 protected:
  // The lambdas hold a pointer to the fixture, so settings changed after the query was built still
  // take effect, and the fixture has to outlive the query.
  TDzmhQueryBindings Bindings() {
    TDzmhQueryBindings b;
    b.export_folder = [this] { return dir.path(); };
    // The blanks show that the symbol is trimmed before it is checked and written.
    b.variable_symbol = [] { return "  4455667788 "; };
    b.today = [] { return core::TYPDATUM{15, 12, 2026}; };
    // Name and folder are references: what the dialog leaves in them is where the file goes. The
    // proposal is recorded before the folder is replaced.
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      asked.push_back(folder + name + "|" + extension);
      if (!answer_folder.empty()) folder = answer_folder;
      return confirm;
    };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    b.eportal_host = "https://eportal.example/";
    return b;
  }
  static std::vector<std::string> Texts(const core::TExtInfotext& protocol) {
    std::vector<std::string> out;
    for (const auto& line : protocol.Lines()) out.push_back(line.Text);
    return out;
  }

  // Message boxes go to a recording host, so the tests need no display and can ask afterwards what
  // was shown.
  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::ScopedPublishedSchemas schemas;
  samples::TempDir dir;
  std::vector<std::string> asked, sent;
  std::string answer_folder;
  bool confirm = true;
};

TEST_F(DzmhQueryExportRun, APeriodQueryWritesTheFileFillsTheProtocolAndOffersSending) {
  TDzmhQueryExport query(Bindings());
  ASSERT_TRUE(query.ExportQueryByPeriod({3, 2026}));
  const std::string path = dir.path() + "DZMH_151226_3.XML";
  EXPECT_EQ(asked, std::vector<std::string>{path + "|XML"});
  // The file has to equal the builder's text for the trimmed symbol, which ties the export to the
  // documents tested above.
  EXPECT_EQ(ReadBytes(path), BuildDzmhQueryByPeriod("4455667788", 3, 2026));
  EXPECT_EQ(Texts(query.Protocol()),
            (std::vector<std::string>{kDzmhPeriodHeading, std::string(62, '*'), kDzmhExportedTo + path}));
  EXPECT_EQ(query.Protocol().Lines()[2].Kind, core::kLineHeading);
  const TDzmhProtocolWindow& w = query.Window();
  EXPECT_EQ(w.caption, "Protokol exportu DZMH");
  EXPECT_EQ(w.portal_address, "https://eportal.example/web/portal/-/sluzby/podani-nahranim-dat-z-ucetniho-systemu");
  EXPECT_TRUE(w.send_panel);
  EXPECT_FALSE(w.mark_button);
  // SendFile takes no path; it passes on the one the last export wrote.
  EXPECT_TRUE(query.SendFile());
  EXPECT_EQ(sent, std::vector<std::string>{path});

  // The second query reuses the window: the first one's lines are gone.
  ASSERT_TRUE(query.ExportQueryById(kGuid));
  EXPECT_EQ(query.Window().times_prepared, 2);
  EXPECT_EQ(Texts(query.Protocol()), (std::vector<std::string>{kDzmhIdHeading, std::string(62, '*'),
                                                               kDzmhExportedTo + dir.path() + "DZMH_151226_P.XML"}));
}

// A missing period or a blank id ends the query before the dialog, a declined dialog ends it
// after. The folder stays empty in both cases.
TEST_F(DzmhQueryExportRun, NothingIsAskedOrWrittenWithoutAPeriodAnIdOrAConfirmedDialog) {
  TDzmhQueryExport query(Bindings());
  EXPECT_FALSE(query.ExportQueryByPeriod({0, 0}));
  EXPECT_FALSE(query.ExportQueryById(""));
  EXPECT_FALSE(query.ExportQueryById("   "));
  EXPECT_TRUE(asked.empty());
  confirm = false;
  EXPECT_FALSE(query.ExportQueryByPeriod({3, 2026}));
  EXPECT_FALSE(query.ExportQueryById(kGuid));
  // Only the two declined queries reached the dialog; the three calls before them asked nothing.
  EXPECT_EQ(asked.size(), 2U);
  EXPECT_FALSE(query.Window().shown);
  EXPECT_FALSE(query.SendFile());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DzmhQueryExportRun, AFailingSaveDialogIsReportedAndEndsTheQuery) {
  auto* host = dynamic_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  TDzmhQueryBindings b = Bindings();
  // The return type is spelled out because a body that only throws would be deduced as void.
  b.ask_output_file = [](std::string&, std::string&, const std::string&) -> bool {
    throw std::runtime_error("no display");
  };
  TDzmhQueryExport query(std::move(b));
  EXPECT_FALSE(query.ExportQueryByPeriod({3, 2026}));
  // The exception does not leave the export. Its text is added to the message the user sees.
  EXPECT_TRUE(host->saw("Chyba ukládací dialog no display"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DzmhQueryExportRun, AFailedWriteIsToldInTheProtocolAndNothingIsOfferedForSending) {
  // The export does not create missing folders, so this target makes the write fail after the
  // dialog was confirmed.
  answer_folder = dir.path() + "missing/folder/";
  TDzmhQueryExport query(Bindings());
  EXPECT_FALSE(query.ExportQueryByPeriod({3, 2026}));
  const auto& lines = query.Protocol().Lines();
  ASSERT_EQ(lines.size(), 4U);
  // Looking for the text at position 0 only is a prefix test, as the line may go on after the
  // path.
  EXPECT_EQ(lines[3].Text.rfind(kDzmhWriteFailed + answer_folder + "DZMH_151226_3.XML", 0), 0U);
  EXPECT_TRUE(query.Protocol().HasErrorLines());
  EXPECT_FALSE(query.Window().send_panel);
  EXPECT_FALSE(query.SendFile());
}

// The query is kept only once the installation's schema has passed it: an
// installation without the schema keeps none and tells why.
TEST_F(DzmhQueryExportRun, AQueryTheSchemaCannotCheckIsNotKept) {
  // Points the check at a folder that does not exist, as on an installation without schemas.
  pel::xml::SetPublishedSchemaFolder(dir.path() + "XSD/");
  TDzmhQueryExport query(Bindings());
  EXPECT_FALSE(query.ExportQueryByPeriod({3, 2026}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "DZMH_151226_3.XML"));
  // A schema that cannot be read counts as one error, just like a refused value, and the protocol
  // names the missing schema file.
  EXPECT_EQ(query.ErrorCount(), 1);
  const auto texts = Texts(query.Protocol());
  ASSERT_EQ(texts.size(), 5U);
  EXPECT_EQ(texts[3].rfind("Schéma dotazu odmítá: ", 0), 0U) << texts[3];
  EXPECT_NE(texts[3].find("DZMH25.xsd"), std::string::npos) << texts[3];
  EXPECT_EQ(texts[4], "Soubor " + dir.path() + "DZMH_151226_3.XML nebyl uložen: opravte uvedené údaje a dotaz opakujte.");
  EXPECT_FALSE(query.Window().send_panel);
}

// The query names no employee: its cases are the company's variable symbol,
// the month and the ID the clerk types. Every file written passes the
// published schema; a value ČSSZ refuses writes none and counts its error.
struct DzmhQueryCase {
  const char* what;
  const char* variable_symbol;
  core::TYPOBDOBI period;  // year 0: a query by ID
  const char* id;
  const char* refusal;  // nullptr: written
};

// Joins the fixture with the parameter, so each case gets its own folder, bindings and records.
struct DzmhQueryValues : DzmhQueryExportRun, ::testing::WithParamInterface<DzmhQueryCase> {};

TEST_P(DzmhQueryValues, WrittenFileValidatesRefusedOneLeavesNone) {
  const DzmhQueryCase& c = GetParam();
  TDzmhQueryBindings b = Bindings();
  const std::string vs = c.variable_symbol;
  b.variable_symbol = [vs] { return vs; };
  TDzmhQueryExport query(std::move(b));
  // The year selects the kind of query, and the expected file name below has to follow the same
  // choice.
  const bool written = c.period.ROK != 0 ? query.ExportQueryByPeriod(c.period) : query.ExportQueryById(c.id);
  const std::string path = dir.path() + (c.period.ROK != 0 ? "DZMH_151226_" + std::to_string(c.period.MES) + ".XML"
                                                           : std::string("DZMH_151226_P.XML"));
  if (c.refusal == nullptr) {
    ASSERT_TRUE(written);
    EXPECT_EQ(query.ErrorCount(), 0);
    EXPECT_EQ(pel::xml::SchemaErrors(QuerySchema(), ReadBytes(path)), "");
    return;
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(query.ErrorCount(), 1);
  const auto texts = Texts(query.Protocol());
  // The refusal must be a complete protocol line, so the quoted value is compared exactly as the
  // clerk would see it, with markup unescaped.
  EXPECT_NE(std::find(texts.begin(), texts.end(), c.refusal), texts.end()) << ::testing::PrintToString(texts);
  EXPECT_FALSE(query.Window().send_panel);
}

// The first field becomes part of the test name, so it has to be unique and use only letters,
// digits and underscores. The symbol 0455667788 shows that a leading zero is kept. 12<3>&4567 is
// ten characters long, so it is refused for its characters and not its length, while 445566778 has
// only nine digits. Month 13 still goes through the period query because its year is not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DzmhQueryValues,
    ::testing::Values(
        DzmhQueryCase{"month", "4455667788", {3, 2026}, "", nullptr},
        DzmhQueryCase{"december_of_the_first_year", " 0455667788 ", {12, 2025}, "", nullptr},
        DzmhQueryCase{"submission_id", "4455667788", {0, 0}, kGuid, nullptr},
        DzmhQueryCase{"upper_case_id", "4455667788", {0, 0}, "0F8FAD5B-D9CB-469F-A165-70867728950E", nullptr},
        DzmhQueryCase{"short_variable_symbol", "445566778", {3, 2026}, "",
                      "Variabilní symbol zaměstnavatele \"445566778\" musí mít 10 číslic, opravte si jej v "
                      "parametrech (P088)."},
        DzmhQueryCase{"no_variable_symbol", "", {0, 0}, kGuid,
                      "Variabilní symbol zaměstnavatele \"\" musí mít 10 číslic, opravte si jej v parametrech "
                      "(P088)."},
        DzmhQueryCase{"markup_in_the_variable_symbol", "12<3>&4567", {3, 2026}, "",
                      "Variabilní symbol zaměstnavatele \"12<3>&4567\" musí mít 10 číslic, opravte si jej v "
                      "parametrech (P088)."},
        DzmhQueryCase{"month_thirteen", "4455667788", {13, 2026}, "",
                      "Chybné období dotazu 13/2026, ČSSZ přijímá měsíce 1 až 12 let 2023 až 2100."},
        DzmhQueryCase{"id_with_markup", "4455667788", {0, 0}, "</idPodani>&x",
                      "Id podání \"</idPodani>&x\" nemá tvar, který ČSSZ přijímá (např. "
                      "0f8fad5b-d9cb-469f-a165-70867728950e)."}),
    [](const ::testing::TestParamInfo<DzmhQueryCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
