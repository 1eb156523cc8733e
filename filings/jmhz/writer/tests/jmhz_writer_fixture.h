/*
 * Builds report records in memory, runs a whole export over them and keeps what it left behind for
 * the tests to check. OrdinaryEmployee and RegularHeader fill records through Put, which turns the
 * UTF-8 of the test sources into the Windows-1250 of the records. FakeData hands those records to
 * the writer and FakeCatalogue answers its item lookups. ExportRun puts recorders in place of the
 * dialogs and the protocol viewer, runs a TJMHZXml26 and copies its counts, employee ids and file
 * text into its fields. Tests change the catalogue, the blocks or the data before Export and read
 * the fields after it.
 */
#pragma once
// Report records, a small item catalogue and an export run for the tests
// of the JMHZ writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"
#include "filings/jmhz/writer/JmhzPersonBlocks.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::jmhz::writer::fixture {

// Every code is known unless listed; a few carry a code-list or flag type;
// the letters are "P" unless set for an item number.
class FakeCatalogue : public IJmhzItemCatalogue {
 public:
  std::set<std::string> unknown;
  // Keys are whole codes with their row, so an entry for 10240 does not cover 10240_01. A test
  // that needs a row typed adds that row itself; what is not listed counts as a number.
  std::map<std::string, std::string> types{{"10016", "číselník"}, {"10007", "číselník"}, {"10495", "příznak"},
                                           {"10419", "příznak"},  {"10239", "číselník"}, {"10214", "číselník"},
                                           {"10116", "příznak"}};
  // One letter per form kind, the kind being the index into the string.
  std::map<int, std::string> letters;

  TJmhzItemDefinition FindItem(std::string_view code) const override {
    TJmhzItemDefinition definition;
    // An unknown code gives the definition as constructed, with neither code, title nor type
    // filled.
    if (unknown.count(std::string(code)) != 0) return definition;
    definition.Code = std::string(code);
    definition.Title = "Název " + std::string(code);
    const auto it = types.find(std::string(code));
    definition.DataType = it == types.end() ? "číslo" : it->second;
    return definition;
  }
  char ObligationLetter(int form_kind, int item_number) const override {
    const auto it = letters.find(item_number);
    if (it == letters.end()) return 'P';
    // A string shorter than the form kind throws here, so a test's letters must reach as far as
    // the kinds it exports.
    return it->second.at(static_cast<std::size_t>(form_kind));
  }
};

inline void Put(TJMHZHlasRec& record, const std::string& code, const std::string& utf8) {
  record.SetText(code, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}
inline void Put(TParJMHZHlasRec& record, const std::string& code, const std::string& utf8) {
  record.SetText(code, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}

// A few ELDP codes, compared as the code list does (trimmed, any case).
inline bool FakeEldpCode(std::string_view text) {
  std::string code(text);
  // The cast to unsigned char is needed because toupper takes no negative value, which a code page
  // letter above 127 would be where char is signed.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code == "0" || code == "1D+" || code == "101";
}

// An ordinary employee with every item the program's block writers
// require, whose form the published schema accepts.
inline TJMHZHlasRec OrdinaryEmployee(std::int32_t id) {
  TJMHZHlasRec r;
  r.SetIdzam(id);
  // The last two digits of 10012 come from the id, 10 + id % 90, so they stay two digits: id 7
  // ends in 17, id 9 in 19. Ids 90 apart would share one value.
  const std::map<std::string, std::string> items = {
      {"10012", "3f2504e0-4f89-11d3-9a0c-0305e82c33" + std::to_string(10 + id % 90)},
      {"10016", "R"}, {"10495", "A"}, {"10051", "1234567884"}, {"10228", "77"}, {"10053", "Dvořák"},
      {"10054", "Jiří"}, {"10239", "1"}, {"10370", "3010"}, {"10481", "10500"}, {"10490", "N"},
      {"10546", "N"}, {"10372", "N"}, {"10229", "Brno"}, {"10230", "582786"}, {"10231", "CZ"},
      {"10259", "168"}, {"10260", "168"}, {"10261", "40"}, {"10265", "31"}, {"10268", "160"},
      {"10328", "42000"}, {"10345", "250,5"}, {"10286", "42000"}, {"10419", "A"}, {"10068", "CZ"},
      {"10299", "2570"}, {"10344", "32000"}, {"10116", "N"}, {"10482", "3780"}, {"10371", "1890"},
      {"10232", "N"}, {"10247", "N"}, {"10251", "N"}, {"10275", "0"}, {"10329", "30000"},
      {"10330", "5000"}, {"10331", "2000"}, {"10332", "5000"}, {"10337", "0"}, {"10535", "42000"},
      {"10320", "N"}};
  for (const auto& [code, value] : items) Put(r, code, value);
  // Dates are set as packed dates, not as text. The second is the end of March 2026, the month
  // RegularHeader takes by default; another month in the header does not move it.
  r.SetDate("10354", core::PackDate(1, 1, 2020));
  r.SetDate("10355", core::PackDate(31, 3, 2026));
  return r;
}

// The employer header of a regular filing for March 2026.
inline TParJMHZHlasRec RegularHeader(const std::string& month = "3") {
  // Only 10010 follows the parameter, so a header for February still carries the year and the sums
  // of the March one. The sums fit together: 15376 in 10027 and 4340 in 10028 make the 19716 of
  // 10029.
  TParJMHZHlasRec h;
  const std::map<std::string, std::string> items = {
      {"10001", "0f8fad5b-d9cb-469f-a165-70867728950e"}, {"10007", "R"}, {"10010", month}, {"10011", "2026"},
      {"10221", "1234567884"}, {"10034", "3730"}, {"10035", "0"}, {"10036", "1200"}, {"10037", "0"},
      {"10220", "1"}, {"10038", "12,5"}, {"10039", "1,25"}, {"10452", "4,00"}, {"10214", "P"},
      {"10023", "62000"}, {"10024", "15376"}, {"10025", "0"}, {"10026", "0"}, {"10483", "0"},
      {"10484", "0"}, {"10027", "15376"}, {"10028", "4340"}, {"10029", "19716"}, {"10030", "1"},
      {"10031", "42000"}, {"10032", "100"}, {"10485", "1"}, {"10486", "42000"}, {"10487", "100"},
      {"10543", "1"}, {"10544", "42000"}, {"10545", "100"}, {"10033", "19516"}};
  for (const auto& [code, value] : items) Put(h, code, value);
  return h;
}

// Serves the rows by position and the header by copy. A test replaces the fields before the
// export.
class FakeData : public IJmhzExportData {
 public:
  TParJMHZHlasRec header = RegularHeader();
  std::vector<TJMHZHlasRec> rows{OrdinaryEmployee(7)};
  bool header_readable = true;
  bool restored = false;

  int CurrentCount() const override { return static_cast<int>(rows.size()); }
  bool HasIndexToRestore() const override { return true; }
  void RestoreIndex() override { restored = true; }
  bool ReReadHeader(TParJMHZHlasRec& out) override {
    // On failure the caller's record stays as it was.
    if (!header_readable) return false;
    out = header;
    return true;
  }
  // The pointer goes into the vector, so it holds only until rows is changed; a position outside
  // the rows throws.
  const TJMHZHlasRec* RecordAt(int position) override { return &rows.at(static_cast<std::size_t>(position)); }
};

inline std::string ReadAll(const std::string& path) {
  // Binary mode keeps the line ends as the writer put them.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string JmhzXsd() { return testsupport::BuiltSchemaFolder() + "cssz/jmhz-1.4.3.4/jmhzPodani.xsd"; }

inline int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The text between the first `open` and the next "<".
inline std::string ValueOf(const std::string& text, const std::string& open) {
  const auto at = text.find(open);
  // A missing element gives a text no element can hold, which tells it from an empty one.
  if (at == std::string::npos) return "<none>";
  const auto from = at + open.size();
  return text.substr(from, text.find('<', from) - from);
}

// The order of the fields matters: host is made before scoped takes it over, and file is built
// from the path of dir.
struct ExportRun {
  testsupport::ScopedPublishedSchemas schemas;
  core::TExtInfotext protocol;
  // Owned by the unique_ptr passed to scoped on the next line; this plain pointer is only for
  // looking at what was recorded and must not be deleted.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  std::string file = dir.path() + "JMHZ_310326.XML";
  FakeCatalogue catalogue;
  TJmhzBlockWriters blocks = JmhzPersonBlockWriters(FakeEldpCode);
  bool disabled_wage_data = false;
  int errors = 0;
  int forms = 0;
  int parts = 0;
  std::vector<std::string> ids;
  std::string xml;

  void Export(FakeData& data, TJmhzExportSwitches switches, int kind = 0, const std::string& zip = {}) {
    TJMHZXml26 writer(&data, protocol, catalogue, blocks);
    // A failed assertion leaves this method only, with the results below still at their earlier
    // values.
    ASSERT_TRUE(writer.HasData());
    writer.SetDisabledWageData(disabled_wage_data);
    writer.Export(kind, file, zip, switches);
    errors = writer.ErrorCount();
    forms = writer.ExportedForms();
    parts = writer.OtherPartsCount();
    ids = writer.ErrorItems();
    // An export may rightly leave no file. The text is then set empty, so the block checks find
    // nothing instead of an earlier run's text.
    xml = std::filesystem::exists(file) ? ReadAll(file) : std::string();
  }
  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
  [[nodiscard]] bool HasLine(const std::string& text, std::uint8_t kind) const {
    for (const auto& line : protocol.Lines())
      if (line.Text == text && line.Kind == kind) return true;
    return false;
  }
  [[nodiscard]] std::string SchemaErrors() const { return pel::xml::SchemaErrors(JmhzXsd(), xml); }
};

// A run whose every form was refused and that had nothing else to file:
// no file, the errors counted and the line that says so.
inline void ExpectNoFile(const ExportRun& run) {
  EXPECT_FALSE(std::filesystem::exists(run.file)) << run.xml;
  EXPECT_EQ(run.forms, 0);
  EXPECT_GT(run.errors, 0);
  EXPECT_TRUE(run.HasLine(pel::xml::NothingExportedLine(run.file), core::kLineError)) << run.Lines();
  EXPECT_TRUE(run.HasLine("Export do XML souboru : " + run.file + " byl proveden s chybami.", core::kLineErrorEmphasised))
      << run.Lines();
}

// The switches go by position; the fourth alone gives the person forms.
inline TJmhzExportSwitches AllParts() { return {true, true, true, true}; }
inline TJmhzExportSwitches FormsOnly() { return {false, false, false, true}; }

}  // namespace pel::filings::jmhz::writer::fixture
