/*
 * Exports older benefit cases held in memory through TNemPriXml20 and checks the file, the
 * counters and the protocol. SicknessCase20 gives a case that is accepted as it stands; a test
 * changes single items by their numeric codes and Nempri20Run::Export writes the list and keeps
 * the results. Cases left out must show up as errors and as gaps in the numbering, and a run with
 * no case left must leave no file. Raw bytes serve the encoding and schema checks, their UTF-8
 * copy the text searches.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <iterator>
#include <map>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "sickleave/xml/NemPriXml20.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::sickleave::xml {
namespace {

// One case made of two maps, the items by code and the employee's record by key. A missing item
// reads as empty text or zero, whereas a missing key of the record throws, so the two are not
// interchangeable when a test wants to take a value away.
struct OlderCase : IFilingCase {
  std::map<int, std::string> items;
  // "3003" is the employee's number that the tests expect back in ErrorItems and in the refusal
  // texts.
  std::map<std::string, std::string> master{{"Y1a", "3003"}, {"Y3e", "0"}};
  // The kind as the case resolves it itself (from its start notice).
  std::string own_kind;
  std::string ItemText(int code) const override {
    const auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  double ItemValue(int code) const override {
    // Empty text counts as zero, but other text without a leading number makes stod throw
    // std::invalid_argument, which is passed on to the caller.
    const std::string text = ItemText(code);
    return text.empty() ? 0.0 : std::stod(text);
  }
  double OwnItemValue(int code) const override {
    // Only code 11735 can be overridden, and only when own_kind is set. With the item at "0" and
    // own_kind at "1", ItemValue(11735) gives 0 and OwnItemValue(11735) gives 1, which lets a test
    // make the two readings disagree.
    return code == 11735 && !own_kind.empty() ? std::stod(own_kind) : ItemValue(code);
  }
  bool HasMasterRecord() const override { return true; }
  // at() throws std::out_of_range for a key that is not in the map, so a key the writer newly
  // reads has to be added to the defaults of master.
  std::string MasterText(const std::string& key) const override { return master.at(key); }
  double MasterValue(const std::string& key) const override { return std::stod(master.at(key)); }
  std::int32_t InternalId() const override { return 5; }
};

struct OlderCases : IFilingCases {
  // CaseAt returns references into this vector, so it must keep its size while an export runs.
  std::vector<OlderCase> cases;
  int CurrentCount() const override { return static_cast<int>(cases.size()); }
  bool HasIndexToRestore() const override { return false; }
  void RestoreIndex() override {}
  const IFilingCase& CaseAt(int position) const override { return cases.at(static_cast<std::size_t>(position)); }
};

OlderCase SicknessCase20() {
  OlderCase c;
  // The birth number has to pass the modulo 11 check: 8501011233 is 11 times 772819203. The slash
  // in it, the dash in the decision number and the space in the postal code are left in on purpose
  // of the checks below, which expect the last two to be gone from the file.
  c.items = {{11504, "1234567-89"}, {11505, "Petr"},        {11506, "Říha"},       {11508, "850101/1233"},
             {11588, "01.02.2020"}, {11590, "1"},           {11638, "1"},          {11639, "4"},
             {11640, "8"},          {11656, "3"},           {11665, "Dlouhá"},     {11666, "12"},
             {11668, "Plzeň"},      {11669, "301 00"},      {11670, "Jana"},       {11671, "Nováková"},
             {11672, "777111222"},  {11673, "mzdy@pelmora.cz"}, {11675, "Plzeň"}, {11676, "03.03.2025"},
             {11735, "0"},          {11849, "28.02.2025"},  {11850, "01.03.2024"}, {11851, "03/2024"},
             {11863, "30000"},      {11875, "2"},           {11899, "Říha Petr"}};
  return c;
}

// An office code is set here because a case is expected to carry it as kodOSSZ; each call gives a
// new value for one writer.
FilingCompany Company20() {
  FilingCompany company;
  company.name = "Pelmora s.r.o.";
  company.ico = "1234";
  company.year = 2025;
  company.month = 3;
  company.ossz_code = "111";
  company.variable_symbol = "9876543210";
  return company;
}

std::string ReadAll20(const std::string& path) {
  // Reads without any translation of line ends or characters. When there is no file the stream
  // fails to open and the result is an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One export with its own directory, dialog host and protocol viewer. The declaration order
// matters: scoped is built from host and file from dir, so neither pair may be swapped.
struct Nempri20Run {
  core::TExtInfotext protocol;
  // scoped owns this object and deletes it with the run; the pointer itself must not be deleted.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  std::string file = dir.path() + "/NEM_030325.XML";
  int errors = 0;
  int exported = 0;
  std::vector<std::string> items;
  std::string bytes;
  std::string xml;

  // The file is read back before the writer goes out of scope, so ExportToFile must have finished
  // the save on return. The UTF-8 copy is made from the same bytes, which keeps both members in
  // step.
  void Export(OlderCases& cases) {
    TNemPriXml20 writer(&cases, protocol, Company20());
    writer.ExportToFile(file);
    errors = writer.ErrorCount();
    items = writer.ErrorItems();
    exported = writer.ExportedCount();
    bytes = ReadAll20(file);
    xml = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  }
  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
};

std::string Nempri20Xsd() { return testsupport::SourcePath("sickleave/xml/tests/data/NEMPRI20.xsd"); }

TEST(NemPri20Writer, OlderCasesAreFiledInWindows1250WithTheSecondPageOfAnswers) {
  OlderCases cases;
  cases.cases = {SicknessCase20()};
  Nempri20Run run;
  run.Export(cases);
  EXPECT_EQ(run.errors, 0) << run.Lines();
  EXPECT_EQ(run.exported, 1);
  // Matches only at position 0, so the declaration must be the first thing in the file, followed
  // by the root element on the next line.
  EXPECT_EQ(run.bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<NEMPRI", 0), 0U) << run.bytes;
  EXPECT_NE(run.bytes.find("<prijmeni>\xD8\xED\x68\x61</prijmeni>"), std::string::npos);
  EXPECT_NE(run.xml.find("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI20\" version=\"2020.0\""),
            std::string::npos);
  // The stored number "1234567-89" is written without its dash as 123456789.
  EXPECT_NE(run.xml.find("<dokument><zahranicni>N</zahranicni><cisloPotvrzeni>123456789</cisloPotvrzeni>"
                         "<kodOSSZ>111</kodOSSZ><nazevOSSZ>"),
            std::string::npos)
      << run.xml;
  EXPECT_NE(run.xml.find("<druhDavky>NEM</druhDavky><opravnePodani>N</opravnePodani></dokument>"),
            std::string::npos);
  // The period stored as "03/2024" is split at the slash into month 3, without the leading zero,
  // and year 2024.
  EXPECT_NE(run.xml.find("<polozky><polozka><kalendarniMesic>3</kalendarniMesic><kalendarniRok>2024"),
            std::string::npos);
  EXPECT_NE(run.xml.find("<potvrzeniZamestnavatele><pocetOdpracovanychHodin>4</pocetOdpracovanychHodin>"),
            std::string::npos);
  EXPECT_NE(run.xml.find("<prilohaStrana2><pracoval>A</pracoval><pobiraDuchod>N</pobiraDuchod>"),
            std::string::npos);
  // The postal code "301 00" is written without its space as 30100.
  EXPECT_NE(run.xml.find("<vyplatitAdresa>A</vyplatitAdresa><vyplatitHotovost>N</vyplatitHotovost><adresa>"
                         "<obec>Plzeň</obec><ulice>Dlouhá</ulice><cisloPopis>12</cisloPopis><psc>30100</psc>"),
            std::string::npos)
      << run.xml;
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "");
}

TEST(NemPri20Writer, KindsDecideTheDecisionNumberTheCodeAndThePaymentDetails) {
  struct Case {
    const char* name;
    std::function<void(OlderCase&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
    // Has no default, so a row states its errors, while exported is taken as 1 unless the row says
    // otherwise. The two are independent: a case can be written and still count an error.
    int errors;
    int exported = 1;
  };
  // An error does not always keep a case out: without a contact e-mail the element is written as
  // "@", one error is counted and the case is exported. A kind of "1" or a month 13 leaves the
  // case out, and as it is the only one, no file appears. Missing months are no error at all and
  // give an empty list with zero totals.
  const std::vector<Case> table = {
      {"sickness keeps a placeholder number", [](OlderCase& c) { c.items[11504] = "123456#89"; },
       {"<cisloPotvrzeni>123456#89<"}, {}, 0},
      {"care drops a placeholder number and is coded OCR",
       [](OlderCase& c) {
         // The same sort of number is kept as it stands for sickness, where "123456#89" reaches
         // the file. For care it is left out, and with item 11656 at "1" the payment details are
         // left out too.
         c.items[11504] = "123456*89";
         c.items[11735] = "2";
         c.items[11656] = "1";
       },
       {"<druhDavky>OCR</druhDavky>"}, {"cisloPotvrzeni", "platebniSpojeni"}, 0},
      {"maternity has no number", [](OlderCase& c) { c.items[11735] = "3"; }, {"<druhDavky>PPM<"},
       {"cisloPotvrzeni"}, 0},
      {"long-term care keeps its number", [](OlderCase& c) { c.items[11735] = "6"; },
       {"<cisloPotvrzeni>123456789<"}, {}, 0},
      {"months missing: empty list and zero totals",
       [](OlderCase& c) { c.items.erase(11851); },
       {"<polozky/><zapocitatelnyPrijemCelkem>0</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>0<"}, {}, 0},
      {"not at work on the first day", [](OlderCase& c) { c.items[11638] = "0"; },
       {"<prilohaStrana2><pracoval>N</pracoval>"}, {"potvrzeniZamestnavatele"}, 0},
      {"no contact e-mail", [](OlderCase& c) { c.items.erase(11673); }, {"<kontaktniEmail>@</kontaktniEmail>"}, {},
       1},
      // The only case refused: no file at all.
      {"a kind that is none", [](OlderCase& c) { c.own_kind = "1"; }, {}, {"datovaVeta"}, 1, 0},
      {"a month of the decisive period that is none", [](OlderCase& c) { c.items[11851] = "13/2024"; }, {},
       {"datovaVeta"}, 1, 0},
  };
  for (const Case& k : table) {
    SCOPED_TRACE(k.name);
    OlderCases cases;
    cases.cases = {SicknessCase20()};
    k.change(cases.cases[0]);
    Nempri20Run run;
    run.Export(cases);
    EXPECT_EQ(run.errors, k.errors) << run.Lines();
    EXPECT_EQ(run.exported, k.exported);
    for (const auto& text : k.present) {
      EXPECT_NE(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    for (const auto& text : k.absent) {
      EXPECT_EQ(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    // Without a file the text searched above is empty, so the rows that export nothing rest on the
    // file being absent, and there is nothing to hold against the schema.
    if (k.exported == 0) {
      EXPECT_FALSE(std::filesystem::exists(run.file));
    } else {
      EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "");
    }
  }
}

TEST(NemPri20Writer, SkippedCasesKeepTheirNumbersMissingAndFindingsNameTheirCase) {
  OlderCases cases;
  cases.cases = {SicknessCase20(), SicknessCase20(), SicknessCase20()};
  cases.cases[1].items.erase(11676);  // no date of issue: skipped, its number missing
  cases.cases[2].own_kind = "1";      // no kind: a finding, the record left out
  Nempri20Run run;
  run.Export(cases);
  EXPECT_EQ(run.exported, 1);
  // Both left out are findings: the export never reads as a success.
  EXPECT_EQ(run.errors, 2);
  // A finding can be named in two ways, by the employee's number or by the decision number. The
  // latter appears as stored, with its dash, and not in the form written to the file.
  EXPECT_EQ(run.items, (std::vector<std::string>{"3003", "1234567-89"}));
  EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"1\"><dokument>"), std::string::npos) << run.xml;
  EXPECT_EQ(run.xml.find("poradoveCislo=\"2\""), std::string::npos);
  EXPECT_EQ(run.xml.find("poradoveCislo=\"3\""), std::string::npos);
  const std::string lines = run.Lines();
  EXPECT_NE(lines.find("Nebude vyexportován...není zadáno datum vystavení."), std::string::npos);
  EXPECT_NE(lines.find(" byl proveden s chybami."), std::string::npos) << lines;
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "");
}

TEST(NemPri20Writer, AttachedFilesAreEmbeddedAsBase64OnTheSecondPage) {
  // The run comes first because its directory has to exist before the attachments can be written
  // into it.
  Nempri20Run run;
  const std::string pdf = run.dir.write_file("files/zprava.pdf", "PDFDATA");
  // One byte more than 2048000, enough to bring up the size warning. It remains a warning: the
  // file is still embedded, as the count of 2 below shows, and no error is counted.
  const std::string big = run.dir.write_file("files/velka.pdf", std::string(2048001, 'b'));
  OlderCases cases;
  cases.cases = {SicknessCase20()};
  cases.cases[0].items[11706] = pdf;
  cases.cases[0].items[11715] = "Zpráva lékaře";
  cases.cases[0].items[11707] = big;
  run.Export(cases);
  EXPECT_EQ(run.errors, 0) << run.Lines();
  // The seven bytes of "PDFDATA" split into 3, 3 and 1, so Base64 gives twelve characters with two
  // "=" at the end. The name is the last part of the path, without its directories.
  EXPECT_NE(run.xml.find("<prilohy coun=\"2\"><priloha><nazev>zprava.pdf</nazev><typ>application/pdf</typ>"
                         "<komentar>Zpráva lékaře</komentar><base64data>UERGREFUQQ==</base64data></priloha>"),
            std::string::npos)
      << run.xml.substr(run.xml.find("<prilohy"), 300);
  EXPECT_NE(run.Lines().find("Upozornění - soubor " + big + " je větší než 2MB (pravděpodobně nebude přijat)."),
            std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "");
}

// Lets the save go on until the rename and fails it there, when the old file would be replaced.
bool FailNempri20Rename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST(NemPri20Writer, AFailedSaveKeepsTheOldFileAndEndsTheProtocolWithErrors) {
  OlderCases cases;
  cases.cases = {SicknessCase20()};
  Nempri20Run run;
  run.dir.write_file("NEM_030325.XML", "older filing");
  const auto previous = platform::set_safe_write_failure_hook(&FailNempri20Rename);
  run.Export(cases);
  // The earlier hook is put back before the checks, so later saves in this process are not made to
  // fail.
  platform::set_safe_write_failure_hook(previous);
  // The export reads back the file under the target name whether or not the save worked, so
  // finding the old text proves that it was not touched.
  EXPECT_EQ(run.bytes, "older filing");
  EXPECT_GE(run.errors, 1);
  EXPECT_NE(run.Lines().find(" byl proveden s chybami."), std::string::npos);
}

// With both flags true the function gives the short code, with both false the Czech word. Kind 1
// has an empty text, in line with the case above whose own kind of "1" is refused.
TEST(BenefitKindTexts, TheOlderTableCodesCareAsOcr) {
  EXPECT_EQ(BenefitKindText20(2, true, true), "OCR");
  EXPECT_EQ(BenefitKindText20(0, true, true), "NEM");
  EXPECT_EQ(BenefitKindText20(1, true, true), "");
  EXPECT_EQ(BenefitKindText20(2, false, false), "Ošetřovné");
}

// The records read an empty date as "00.00.0000": a case whose stored
// date of issue is empty is skipped like one without it.
TEST(NemPri20Writer, AnEmptyStoredDateOfIssueIsNoDateOfIssue) {
  OlderCases cases;
  cases.cases = {SicknessCase20(), SicknessCase20()};
  // A filled-in text that still means no date, so testing for an empty string would not be enough.
  // The second case must keep its number 2.
  cases.cases[0].items[11676] = "00.00.0000";
  Nempri20Run run;
  run.Export(cases);
  EXPECT_EQ(run.exported, 1);
  EXPECT_EQ(run.xml.find("poradoveCislo=\"1\""), std::string::npos) << run.xml;
  EXPECT_NE(run.xml.find("<datovaVeta poradoveCislo=\"2\">"), std::string::npos) << run.xml;
  EXPECT_NE(run.Lines().find("Nebude vyexportován...není zadáno datum vystavení."), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "");
}


// Varied employees, one older case each: a file written passes the schema,
// a refused case writes none and counts its error.
struct Nempri20VariedCase {
  // Becomes the whole test name, so it must be unique in the table and made of letters, digits and
  // underscores.
  const char* what;
  void (*change)(OlderCase&);
  const char* refusal;  // nullptr: written
};

// One entry per test; these cases have a single code table, so no generation is paired with it.
struct Nempri20VariedEmployees : ::testing::TestWithParam<Nempri20VariedCase> {};

TEST_P(Nempri20VariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const Nempri20VariedCase& c = GetParam();
  OlderCases cases;
  cases.cases = {SicknessCase20()};
  c.change(cases.cases[0]);
  Nempri20Run run;
  run.Export(cases);
  if (c.refusal == nullptr) {
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.exported, 1);
    EXPECT_EQ(pel::xml::SchemaErrors(Nempri20Xsd(), run.bytes), "") << run.xml;
    return;
  }
  EXPECT_FALSE(std::filesystem::exists(run.file));
  // The count is exact, so an entry with a refusal text should break one rule only.
  EXPECT_EQ(run.errors, 1) << run.Lines();
  EXPECT_EQ(run.exported, 0);
  EXPECT_NE(run.Lines().find(c.refusal), std::string::npos) << run.Lines();
}

// The birth number decides several entries. 8501011234 leaves remainder 1 when divided by 11 and
// is refused, and the message quotes it without the slash. 530101/123 has nine digits and so no
// check digit: its remainder is 2 and it is still accepted. 0601010003 is 11 times 54637273 and
// passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Nempri20VariedEmployees,
    ::testing::Values(
        Nempri20VariedCase{"part_time", [](OlderCase& c) { c.items[11863] = "15000"; }, nullptr},
        Nempri20VariedCase{"foreigner_with_an_insurance_number", [](OlderCase& c) {
                             // Taking 20 from the month part 32 gives 12, so the number stands for
                             // 31 December 1995.
                             c.items[11508] = "9532310007";  // month + 20, divisible by 11
                             c.items[11505] = "Oleksandr";
                             c.items[11506] = "Kovalenko";
                           }, nullptr},
        // The older schema takes a person without a birth number.
        Nempri20VariedCase{"foreigner_without_birth_number", [](OlderCase& c) { c.items[11508] = ""; }, nullptr},
        Nempri20VariedCase{"young_employee", [](OlderCase& c) { c.items[11508] = "0601010003"; }, nullptr},
        Nempri20VariedCase{"spouse_with_double_surname",
                           [](OlderCase& c) { c.items[11506] = "Říhová-Svobodová"; }, nullptr},
        Nempri20VariedCase{"czech_diacritics", [](OlderCase& c) {
                             // Letters that all exist in Windows-1250, so the name can be written
                             // in the file's encoding without loss.
                             c.items[11505] = "Řehoř";
                             c.items[11506] = "Šťastný-Žďárský";
                           }, nullptr},
        Nempri20VariedCase{"ampersand_and_less_than_in_name", [](OlderCase& c) { c.items[11506] = "Dvořák & <Syn>"; },
                           nullptr},
        Nempri20VariedCase{"no_date_of_issue", [](OlderCase& c) { c.items.erase(11676); },
                           "Nebude vyexportován...není zadáno datum vystavení."},
        // The authority checks the birth number by modulo 11 in the older filing too.
        Nempri20VariedCase{"wrong_birth_number", [](OlderCase& c) { c.items[11508] = "850101/1234"; },
                           "Zaměstnanec o.č.: 3003 - nebude vyexportován...chybné rodné číslo pojištěnce (11508 = "
                           "\"8501011234\", kontrola modulo 11)."},
        Nempri20VariedCase{"birth_number_before_1954", [](OlderCase& c) { c.items[11508] = "530101/123"; }, nullptr}),
    [](const ::testing::TestParamInfo<Nempri20VariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::sickleave::xml
