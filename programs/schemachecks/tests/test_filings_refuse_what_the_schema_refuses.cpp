// The filings keep no file the published schema refuses: one case a row,
// each a small input run through the writer the program uses. A row either
// keeps a file the shipped schema accepts, without an error, or keeps none
// and tells the error in its protocol with the employee and the item (and
// the value where one was given).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regzec/PrezecXml.h"
#include "filings/cssz/registrations/regzec/RegZecXml.h"
#include "filings/cssz/registrations/regzec/tests/regzec_fixture.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/tax/dpfdp6/tests/dpfdp6_fixture.h"
#include "sickleave/xml/tests/nempri25_fixture.h"
#include "testsupport/fixtures/published_schemas.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings {
namespace {

namespace fs = std::filesystem;
namespace jf = jmhz::writer::fixture;
namespace rf = cssz::regzec::test;
namespace nf = sickleave::xml::fixture;
namespace df = tax::dpfdp6::fixture;

// What a run kept and said.
struct Outcome {
  std::string schema;              // the shipped schema of the filing, relative to its folder
  std::vector<std::string> kept;   // the files written
  std::vector<std::string> bytes;  // and what they hold, read before the run's folder goes
  std::vector<std::string> errors; // the protocol's error lines
  std::string protocol;            // every line, for a failure's message
};

// Gathers what one run left behind. A path with no file is skipped, so `kept` and `bytes` grow
// together and entry i of one belongs to entry i of the other, which the test's schema loop relies
// on. It has to be called while the run's folder still exists, because nothing is read from disk
// later.
Outcome Of(const core::TExtInfotext& protocol, std::vector<std::string> files, std::string schema) {
  Outcome out;
  out.schema = std::move(schema);
  for (std::string& file : files) {
    if (!fs::exists(file)) continue;
    // Read before the move below, which leaves `file` without its path.
    out.bytes.push_back(jf::ReadAll(file));
    out.kept.push_back(std::move(file));
  }
  for (const auto& line : protocol.Lines()) {
    // Lines of other kinds reach `protocol` alone, so a note or warning neither fails an accepted
    // row nor counts as the explanation of a refused one.
    if (line.Kind == core::kLineError) out.errors.push_back(line.Text);
    out.protocol += line.Text + "\n";
  }
  return out;
}

// ---- the writers over a small input ----

// `code_lists`: items the shipped catalogue types as code lists, whose "0"
// is no value.
Outcome Jmhz(const std::function<void(jf::FakeData&)>& change, const std::vector<std::string>& code_lists = {}) {
  // The change is applied before the run is built and exported, so the writer sees the altered
  // input from the start. The rows rely on this input being the employee whom the protocol calls
  // 7.
  jf::FakeData data;
  change(data);
  jf::ExportRun run;
  // Set on this run's own catalogue and before the export, so one row's retyping cannot reach
  // another. Row B4 passes 10274_01 and 10274_02: its "0" then counts as no value, and the refusal
  // has to name 10274.
  for (const std::string& code : code_lists) run.catalogue.types[code] = "číselník";
  run.Export(data, jf::FormsOnly());
  return Of(run.protocol, {run.file}, "cssz/jmhz-1.4.3.4/jmhzPodani.xsd");
}

// Works on the first row of the input, which must therefore exist. Dates do not go through here:
// the rows set them with SetDate.
void Items(jf::FakeData& data, const std::map<std::string, std::string>& items) {
  for (const auto& [code, value] : items) jf::Put(data.rows[0], code, value);
}

// The test fixture of the registration writers, run as a row.
struct RegistrationRun : rf::RegzecTest {
  // gtest leaves TestBody pure virtual, and without this empty body the fixture could not be
  // created as a plain object outside a TEST_F.
  void TestBody() override {}
};

// One notice of `items` changed, `number` its personal number, through the
// writer of a registration filing.
template <typename Writer>
Outcome Registration(rf::Items items, std::int32_t number, const std::function<void(rf::Items&)>& change,
                     const std::string& name, int kind, const char* schema) {
  // gtest does not drive this object, so SetUp and TearDown are called by hand around the run.
  RegistrationRun run;
  run.SetUp();
  // `items` came in by value, so the change edits this call's copy of the preset notice.
  change(items);
  run.notices.Add(number, items);
  const std::string file = run.dir.path() + "/" + name;
  {
    // The inner block ends the writer's life before the file and the protocol are read, so
    // whatever its destructor still does is included in the outcome.
    Writer writer(&run.notices.source, run.protocol);
    writer.RunExport(file, kind);
  }
  // Has to come before TearDown: the outcome holds copies of the texts, not paths to be read
  // afterwards.
  Outcome out = Of(run.protocol, {file}, schema);
  run.TearDown();
  return out;
}

Outcome Regzec(const std::function<void(rf::Items&)>& change) {
  // The personal number 77 comes back in the rows as "os.č. 77"; changing one means changing the
  // other. The same holds for 21 in Prezec.
  return Registration<cssz::regzec::TRegZecXml>(rf::CzechHire(), 77, change, "RegZec_Nast_0326.XML", 1,
                                                "cssz/REGZEC25.xsd");
}

Outcome Prezec(const std::function<void(rf::Items&)>& change) {
  return Registration<cssz::regzec::TPrezecXml>(rf::PreRegistration(), 21, change, "PredRegZec_0127.XML", 14,
                                                "cssz/PREZEC26.xsd");
}

// The change is handed the run as well as the case, because the attachment row has to write its
// files into the run's folder before the export.
Outcome Nempri(const std::function<void(nf::FakeCase&, nf::ExportRun&)>& change) {
  nf::FakeCases cases;
  cases.cases = {nf::SicknessCase()};
  nf::ExportRun run;
  change(cases.cases[0], run);
  run.Export(cases);
  return Of(run.protocol, {run.file}, "cssz/nempri25-1.0/NEMPRI25.xsd");
}

// A care benefit claimed at its start for the person of `birth_number`.
void CareFor(nf::FakeCase& c, const std::string& birth_number) {
  // Assigning by key replaces what the preset sickness case holds under the same item. Item 12610
  // is turned to "2" here, while the maternity row turns it to "3".
  for (const auto& [code, value] : std::map<int, std::string>{{12610, "2"}, {12628, "1"}, {12626, "01.03.2025"},
                                                             {12622, "Jan"}, {12623, "Říha"}, {12625, birth_number}})
    c.items[code] = value;
}

Outcome Dpfdp7(const std::function<void(df::Confirmation&, df::Employee&)>& change) {
  df::Dpfdp6Files run;
  df::Confirmation confirmation;
  df::Employee employee;
  // Both records are changed before Add hands them to the run; a change made later might not reach
  // the writer. The run lists the files it wrote itself, so there may be more than one to check.
  change(confirmation, employee);
  run.Add(confirmation);
  run.Add(employee);
  run.Run();
  return Of(run.protocol_, run.written_, "mfcr/dpfdp7_epo2.xsd");
}

// ---- the table ----

struct Row {
  // Not unique: "B5" and "RČ" head several rows, and `what` tells them apart in the trace.
  const char* name;  // the case: "A1" ...
  const char* what;
  // A function rather than a finished outcome, so that building the table runs no writer and each
  // run happens under its own row's trace.
  std::function<Outcome()> run;
  // Refused: one error line names them all and no file is kept; all
  // empty: a file the schema accepts.
  std::vector<std::string> told;
};

const std::string kJmhz7 = "Zaměstnanec ID_zam.č.: 7";

// The ten-digit birth numbers turn on division by 11: 8501011234 leaves 1, 1501011234 leaves 8 and
// 2552010001 leaves 2, so they are refused, while 1501011226 leaves 0 and passes. The nine-digit
// 530101123 has no check digit and is expected to pass. In row A6 the letter outside Windows-1250
// is expected as "?" in the protocol.
std::vector<Row> Rows() {
  return {
      {"A1", "JMHZ child benefit without the answer whether another person maintains the children",
       [] {
         return Jmhz([](jf::FakeData& d) {
           // Item 10453 is blanked while the child's data are filled in. The birth number agrees
           // with the date below: 1554010117 is year 15, month 04 plus 50 for a girl, day 01, and
           // it divides by 11, so it gives no second reason for a refusal.
           Items(d, {{"10303", "1267"}, {"10453", ""}, {"10435_01", "Eva"}, {"10436_01", "Dvořáková"},
                     {"10438_01", "1554010117"}, {"10440_01", "1"}, {"10304", "1267"}});
           d.rows[0].SetDate("10437_01", core::PackDate(1, 4, 2015));
         });
       },
       {kJmhz7, "10453"}},
      {"A2", "JMHZ prisoner whose record-line code is a tab",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10502", "2"}, {"10240_01", "\t"}}); }); },
       {}},
      {"A3", "JMHZ foreign user's register ID of other than eight digits",
       [] {
         return Jmhz([](jf::FakeData& d) {
           Items(d, {{"10251", "A"}, {"10492_01", "DE"}, {"10493_01", "HRB 1"}, {"10494_01", "Werk GmbH"}});
         });
       },
       {kJmhz7, "10493", "HRB 1"}},
      {"A4", "JMHZ APZ tool code of letters",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10232", "A"}, {"10233", "X1"}}); }); },
       {kJmhz7, "10233", "X1"}},
      {"A5", "JMHZ place of work with characters to escape",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10229", "Brno & <Jih> \"1\""}}); }); },
       {kJmhz7, "10229", "Brno & <Jih> \"1\""}},
      {"A6", "JMHZ place of work with a letter Windows-1250 lacks",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10229", "Plzeň 中"}}); }); },
       {kJmhz7, "10229", "Plzeň ?"}},
      {"A7", "JMHZ hours worked not a number",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10268", "abc"}}); }); },
       {kJmhz7, "10268", "abc"}},
      {"A8", "NEMPRI attachments in PNG, JPEG, TIFF and GIF",
       [] {
         return Nempri([](nf::FakeCase& c, nf::ExportRun& run) {
           int item = 12590;
           // The four names fill items 12590 to 12593 in turn. All hold the same text "DATA", so
           // the files differ by name alone, in both the case and the spelling of the extension.
           for (const char* name : {"scan.PNG", "foto.JPEG", "fax.TIF", "logo.GIF"})
             c.items[item++] = run.dir.write_file(std::string("files/") + name, "DATA");
         });
       },
       {}},
      {"A9", "DPFDP7 of an employee without a house number",
       [] { return Dpfdp7([](df::Confirmation&, df::Employee& e) { e.items.erase(386); }); }, {}},
      {"B1", "JMHZ run whose every form is refused (no insurance period end)",
       [] { return Jmhz([](jf::FakeData& d) { d.rows[0].SetDate("10355", {}); }); }, {kJmhz7, "10355"}},
      {"B2", "JMHZ form without its wage totals",
       [] {
         return Jmhz([](jf::FakeData& d) {
           // Two items are blanked, but the row asks for an error naming 10328; a mention of 10337
           // is not required.
           Items(d, {{"10328", ""}, {"10337", ""}, {"10338", "3000"}, {"10342", "900"}});
         });
       },
       {kJmhz7, "10328"}},
      {"B3", "JMHZ form without the taxpayer's declaration",
       [] { return Jmhz([](jf::FakeData& d) { Items(d, {{"10419", ""}}); }); }, {kJmhz7, "10419"}},
      {"B4", "JMHZ prisoner with risk category 0",
       [] {
         return Jmhz([](jf::FakeData& d) { Items(d, {{"10502", "2"}, {"10273_01", "1"}, {"10274_01", "0"}}); },
                     {"10274_01", "10274_02"});
       },
       {kJmhz7, "10274"}},
      {"B5", "REGZEC without the municipality of the address",
       [] { return Regzec([](rf::Items& i) { i.erase("10080"); }); }, {"os.č. 77", "10080"}},
      {"B5", "REGZEC without the post code of a foreign address",
       [] {
         return Regzec([](rf::Items& i) {
           // Moves the preset address abroad and blanks 10082 in the same step. The other items
           // are filled so that the error can be pinned on the post code.
           for (const auto& [k, v] : rf::Items{{"10083", "SK"}, {"10082", ""}, {"10067", "SK"}, {"10248", "M"},
                                                {"10526", "Praha"}, {"10069", "P"}, {"10070", "AB1"},
                                                {"10071", "MV"}, {"10072", "SK"}, {"10414", "A"}, {"10105", "1"}})
             i[k] = v;
         });
       },
       {"os.č. 77", "10082"}},
      {"B6", "PREZEC without the form ID", [] { return Prezec([](rf::Items& i) { i["10012"] = ""; }); },
       {"os.č. 21", "10012"}},
      // A birth number the authorities' modulo 11 refuses (from 1954).
      {"RČ", "REGZEC with a wrong birth number", [] { return Regzec([](rf::Items& i) { i["10057"] = "8501011234"; }); },
       {"os.č. 77", "10057", "8501011234"}},
      {"RČ", "PREZEC with a wrong birth number", [] { return Prezec([](rf::Items& i) { i["10057"] = "8501011234"; }); },
       {"os.č. 21", "10057", "8501011234"}},
      {"RČ", "NEMPRI with a wrong birth number of the insured",
       [] { return Nempri([](nf::FakeCase& c, nf::ExportRun&) { c.items[12617] = "850101/1234"; }); },
       {"o.č.: 1001", "12617", "8501011234"}},
      {"RČ", "NEMPRI care with a wrong birth number of the person cared for",
       [] { return Nempri([](nf::FakeCase& c, nf::ExportRun&) { CareFor(c, "150101/1234"); }); },
       {"o.č.: 1001", "ošetřované osoby Jan Říha", "12625", "1501011234"}},
      {"RČ", "NEMPRI care with a right birth number of the person cared for",
       [] { return Nempri([](nf::FakeCase& c, nf::ExportRun&) { CareFor(c, "150101/1226"); }); }, {}},
      {"RČ", "NEMPRI maternity with a wrong birth number of a child",
       [] {
         return Nempri([](nf::FakeCase& c, nf::ExportRun&) {
           // The number is entered with a slash, but the error is expected to show the ten digits
           // without it. Its 2552 and 01 stand for 1 February 2025 with 50 added to the month,
           // matching item 12639, so the remainder after division by 11 is what is wrong.
           for (const auto& [code, value] : std::map<int, std::string>{{12610, "3"}, {12626, "01.03.2025"},
                                                                      {12635, "Eva"}, {12637, "Říhová"},
                                                                      {12639, "01.02.2025"}, {12641, "255201/0001"}})
             c.items[code] = value;
         });
       },
       {"o.č.: 1001", "dítěte Eva Říhová", "12641", "2552010001"}},
      {"RČ", "REGZEC with a birth number before 1954 of nine digits",
       [] { return Regzec([](rf::Items& i) { i["10057"] = "530101123"; }); }, {}},
      {"RČ", "PREZEC with a birth number before 1954 of nine digits",
       [] { return Prezec([](rf::Items& i) { i["10057"] = "530101123"; }); }, {}},
      {"RČ", "NEMPRI with a birth number before 1954 of nine digits",
       [] { return Nempri([](nf::FakeCase& c, nf::ExportRun&) { c.items[12617] = "530101/123"; }); }, {}},
  };
}

TEST(FilingsRefuseWhatTheSchemaRefuses, EachCaseKeepsAValidFileOrNoneAndTellsWhy) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.name) + " " + row.what);
    const Outcome out = row.run();
    if (row.told.empty()) {
      // Compared with an empty list rather than tested for emptiness, so a failure prints the
      // unexpected errors themselves.
      EXPECT_EQ(out.errors, std::vector<std::string>{}) << out.protocol;
      // An ASSERT leaves the whole test, so the rows after this one do not run; the EXPECT checks
      // let the table go on.
      ASSERT_FALSE(out.kept.empty()) << out.protocol;
      // An empty string from SchemaErrors means the bytes fit the schema. The folder and
      // `out.schema` are joined as they are, so the folder's path has to end in a separator.
      for (std::size_t i = 0; i < out.kept.size(); ++i)
        EXPECT_EQ(xml::SchemaErrors(testsupport::BuiltSchemaFolder() + out.schema, out.bytes[i]), "") << out.kept[i];
      continue;
    }
    // A refused filing must leave no file at all, not even one beside a correct error.
    EXPECT_EQ(out.kept, std::vector<std::string>{}) << out.protocol;
    // One single error line has to contain all the parts: an employee named in one line and the
    // item in another do not count. Parts are found as substrings, so "10274" matches 10274_01
    // too.
    const bool told = std::any_of(out.errors.begin(), out.errors.end(), [&row](const std::string& line) {
      return std::all_of(row.told.begin(), row.told.end(),
                         [&line](const std::string& part) { return line.find(part) != std::string::npos; });
    });
    EXPECT_TRUE(told) << out.protocol;
  }
}

}  // namespace
}  // namespace pel::filings
