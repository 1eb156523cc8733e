/*
 * Exports ends of sick leave held in memory and checks what comes out: the bytes on disk, the
 * counters and the protocol text. A test takes a complete case from Ended, changes a few items and
 * passes an EndCases list to HuPNRun::Export, which picks the writer for the generation and copies
 * its results into the run. The code table given to Ended and the generation flag given to Export
 * must belong together, as each generation has its own table. Encoding checks look at the raw
 * Windows-1250 bytes, text searches at a UTF-8 copy, and written files are also held against a
 * schema.
 */
#include <gtest/gtest.h>
#include <tuple>
#include <filesystem>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "sickleave/xml/HuPNXml.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::sickleave::xml {
namespace {

// Answers as one stored case out of a map from item code to text. A code that is not in the map
// reads as empty text and as zero, so a test removes a value simply by erasing its entry.
struct EndCase : IFilingCase {
  std::map<int, std::string> items;
  bool has_master = true;
  std::string ItemText(int code) const override {
    const auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  double ItemValue(int code) const override {
    // stod reads the number a text starts with and throws std::invalid_argument when there is
    // none: "4" gives 4.0, "ano" throws. Nothing is caught here, so the exception goes on to the
    // caller.
    const std::string text = ItemText(code);
    return text.empty() ? 0.0 : std::stod(text);
  }
  bool HasMasterRecord() const override { return has_master; }
  // The key is ignored, so any text asked of the employee's record is "2002". That is the number
  // the findings test expects back in ErrorItems.
  std::string MasterText(const std::string&) const override { return "2002"; }
  double MasterValue(const std::string&) const override { return 0; }
  std::int32_t InternalId() const override { return 11; }
};

// Positions count from zero, and at() throws std::out_of_range past the end. CaseAt hands out
// references into the vector, so the list must not grow or shrink while an export reads it.
struct EndCases : IFilingCases {
  std::vector<EndCase> cases;
  int CurrentCount() const override { return static_cast<int>(cases.size()); }
  bool HasIndexToRestore() const override { return false; }
  void RestoreIndex() override {}
  const IFilingCase& CaseAt(int position) const override { return cases.at(static_cast<std::size_t>(position)); }
};

// An end of sick leave of the given generation's codes: reported by the
// employer, back at work, two intervals of work of which the second has no
// start.
EndCase Ended(const HuPNItemCodes& k) {
  // The parts of an interval sit at the base code plus an offset: offset 0 runs from 1 to 2 March,
  // offset 1 has only an end, offset 2 starts and ends on 7 March. The birth number 8501011234
  // leaves remainder 1 when divided by 11, yet cases with it are expected to be written without
  // errors, so this fixture also pins that the notice accepts such a number.
  EndCase c;
  c.items = {{k.case_id, "N-9"},       {kHuPNEmployeeName, "Říha Petr"}, {k.issued, "10.03.2025"},
             {k.employer_reports, "1"}, {k.decision, "1234-567-89"},    {kHuPNFirstName, "Petr"},
             {kHuPNSurname, "Říha"},    {kHuPNBirthNumber, "8501011234"}, {kHuPNBirthDate, "1.1.1985"},
             {k.returned, "1"},         {k.return_date, "11.03.2025"},  {k.hours_last_day, "4"},
             {k.shift_last_day, "8"},   {k.interval_from, "01.03.2025"}, {k.interval_to, "02.03.2025"},
             {k.interval_to + 1, "05.03.2025"}, {k.interval_from + 2, "07.03.2025"},
             {k.interval_to + 2, "07.03.2025"}};
  return c;
}

// The id has seven digits so that its padding to eight shows in the file, and the variable symbol
// has ten, the upper bound named in the refusal text. Each call returns a fresh value, so a test
// can change its copy freely.
FilingCompany HuPNCompany() {
  FilingCompany company;
  company.name = "Pelmora s.r.o.";
  company.ico = "1234567";
  company.ossz_code = "111";
  company.variable_symbol = "9876543210";
  return company;
}

std::string ReadAllHuPN(const std::string& path) {
  // Binary mode keeps line ends and code page bytes as they are on disk. A file that cannot be
  // opened yields an empty string, so a run without a file ends with empty bytes; tests that must
  // tell this from an empty file ask std::filesystem::exists.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Surroundings and results of one export. Members are initialised in the order they are declared,
// so host has to stand before scoped, which takes it over, and dir before file, whose path is
// built from it.
struct HuPNRun {
  core::TExtInfotext protocol;
  // Only a view for the checks: scoped owns the object through its unique_ptr, so host must not be
  // deleted here and is good only as long as the run lives.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::ScopedProtocolViewer viewer{std::make_unique<core::RecordingProtocolViewer>()};
  samples::TempDir dir;
  std::string file = dir.path() + "/HUZPN_100325.XML";
  int errors = 0;
  int exported = 0;
  std::vector<std::string> items;
  std::string bytes;  // as written
  std::string xml;    // the same in UTF-8, for the searches

  // Counters are read once the writer's own Export has returned, and the file is read while the
  // writer still exists, so the save has to be complete by then and not left to the destructor.
  // The company is taken by value because it is moved into the writer.
  void Export(EndCases& cases, bool generation25, FilingCompany company = HuPNCompany()) {
    std::unique_ptr<THuPNXml> writer;
    if (generation25) {
      writer = std::make_unique<THuPNXml25>(&cases, protocol, std::move(company));
    } else {
      writer = std::make_unique<THuPNXml20>(&cases, protocol, std::move(company));
    }
    writer->Export(file);
    errors = writer->ErrorCount();
    exported = writer->ExportedCount();
    items = writer->ErrorItems();
    bytes = ReadAllHuPN(file);
    xml = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  }
  // Every protocol line gets a newline at its end, so a search text with "\n" inside can check
  // that two lines directly follow one another.
  [[nodiscard]] std::string Lines() const {
    std::string all;
    for (const auto& line : protocol.Lines()) all += line.Text + "\n";
    return all;
  }
};

std::string HzupnXsd() { return testsupport::SourcePath("sickleave/xml/tests/data/HZUPN20.xsd"); }

TEST(HuPNWriter, EndsOfSickLeaveAreWrittenInWindows1250WithGapsForSkippedCases) {
  for (const bool generation25 : {false, true}) {
    SCOPED_TRACE(generation25 ? "2025 cases" : "older cases");
    const HuPNItemCodes& k = generation25 ? kHuPNCodes25 : kHuPNCodes20;
    EndCases cases;
    cases.cases = {Ended(k), Ended(k), Ended(k)};
    // Dropping the middle case and not the last one is what makes the gap visible: the file must
    // hold the numbers 1 and 3, while a writer that counted only written cases would give 1 and 2.
    cases.cases[1].items.erase(k.issued);
    HuPNRun run;
    run.Export(cases, generation25);
    EXPECT_EQ(run.exported, 2);
    // The case left out is a finding: the export never reads as a success.
    EXPECT_EQ(run.errors, 1);
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // check: nothing may stand before the XML declaration, and the root element follows it
    // directly on the next line.
    EXPECT_EQ(run.bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n<PodaniHZUPN", 0), 0U) << run.bytes;
    // D8 ED 68 61 is "Říha" in Windows-1250. This has to be looked up in the raw bytes, as the xml
    // member has already been converted to UTF-8.
    EXPECT_NE(run.bytes.find("<prijmeni>\xD8\xED\x68\x61</prijmeni>"), std::string::npos);
    EXPECT_NE(run.xml.find("<PodaniHZUPN xmlns=\"http://schemas.cssz.cz/nem/HZUPN20\" version=\"2020.0\" "
                           "partialAccept=\"A\"><VENDOR productVersion=\"" + std::string(pel::xml::FilingProductVersion()) + "\" productName=\"Mzdy Kovra\"/>"),
              std::string::npos)
        << run.xml;
    EXPECT_NE(run.xml.find("<FormularHZUPN poradoveCislo=\"1\">"), std::string::npos);
    EXPECT_EQ(run.xml.find("poradoveCislo=\"2\""), std::string::npos);
    EXPECT_NE(run.xml.find("<FormularHZUPN poradoveCislo=\"3\">"), std::string::npos);
    // The two flags are opposites: an employer's report gives A and N. The stored decision number
    // "1234-567-89" loses its dashes and becomes 123456789.
    EXPECT_NE(run.xml.find("<hlasZamest>A</hlasZamest><hlasOsoby>N</hlasOsoby><cisloPotvrzeni>123456789<"),
              std::string::npos);
    // Stored dates may come without leading zeros: "1.1.1985" is written as 1985-01-01.
    EXPECT_NE(run.xml.find("<datumNar>1985-01-01</datumNar>"), std::string::npos);
    // The seven digits 1234567 are filled up with a zero on the left to the eight the notice
    // carries.
    EXPECT_NE(run.xml.find("<ICZamestnavatel>01234567</ICZamestnavatel>"), std::string::npos);
    // The interval without a start is left out, the one after it written.
    EXPECT_NE(run.xml.find("<praceVeDnech><interval><pracovalOd>2025-03-01</pracovalOd><pracovalDo>2025-03-02"
                           "</pracovalDo></interval><interval><pracovalOd>2025-03-07</pracovalOd>"),
              std::string::npos)
        << run.xml;
    // The schema check gets the raw bytes and not the UTF-8 copy, because the declaration inside
    // the text names Windows-1250. An empty result means that no error was found.
    EXPECT_EQ(pel::xml::SchemaErrors(HzupnXsd(), run.bytes), "");
    EXPECT_NE(run.Lines().find(" byl proveden s chybami."), std::string::npos);
  }
}

TEST(HuPNWriter, TheConfirmationFollowsTheReturnAndTheGeneration) {
  struct Case {
    const char* name;
    bool generation25;
    std::function<void(EndCase&, const HuPNItemCodes&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The last two rows make the same change, employer_reports set to "0", and differ only in
  // generation: older cases still write the confirmation block, 2025 cases leave it out. The flags
  // turn to N and A.
  const std::vector<Case> table = {
      {"no return to work", false,
       [](EndCase& c, const HuPNItemCodes& k) {
         // The return date, hours and intervals of the fixture stay stored. The expected block
         // holds nothing but the N and the reason, so the row proves that those values are held
         // back when there is no return, not that they were missing.
         c.items[k.returned] = "0";
         c.items[k.reason] = "invalidita";
       },
       {"<potvrzeniZamestnavatele><navratDoPrace>N</navratDoPrace><duvodNavratDoPrace>invalidita"
        "</duvodNavratDoPrace></potvrzeniZamestnavatele>"},
       {"datumNavratDoPrace"}},
      {"older cases confirm without the employer's report", false,
       [](EndCase& c, const HuPNItemCodes& k) { c.items[k.employer_reports] = "0"; },
       {"<hlasZamest>N</hlasZamest><hlasOsoby>A</hlasOsoby>", "<potvrzeniZamestnavatele>"}, {}},
      {"2025 cases confirm only what the employer reports", true,
       [](EndCase& c, const HuPNItemCodes& k) { c.items[k.employer_reports] = "0"; },
       {"<hlasZamest>N</hlasZamest>"}, {"potvrzeniZamestnavatele"}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    const HuPNItemCodes& k = c.generation25 ? kHuPNCodes25 : kHuPNCodes20;
    EndCases cases;
    cases.cases = {Ended(k)};
    c.change(cases.cases[0], k);
    HuPNRun run;
    run.Export(cases, c.generation25);
    EXPECT_EQ(run.errors, 0);
    for (const auto& text : c.present) {
      EXPECT_NE(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    for (const auto& text : c.absent) {
      EXPECT_EQ(run.xml.find(text), std::string::npos) << text << "\n" << run.xml;
    }
    EXPECT_EQ(pel::xml::SchemaErrors(HzupnXsd(), run.bytes), "");
  }
}

// Answers true for the rename stage alone, so the failure comes at the step that would put the new
// file in the place of the old one.
bool FailTheHuPNRename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST(HuPNWriter, FindingsAndAFailedSaveAreCountedAndNeverReportedAsSuccess) {
  {
    // A missing office code refuses the form, which the schema would not
    // take with "0": no file.
    EndCases cases;
    cases.cases = {Ended(kHuPNCodes25)};
    FilingCompany company = HuPNCompany();
    company.ossz_code = "0";
    HuPNRun run;
    run.Export(cases, true, company);
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.exported, 0);
    EXPECT_FALSE(std::filesystem::exists(run.file));
    EXPECT_NE(run.Lines().find("Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!"), std::string::npos);
    // The search text spans two lines of the protocol, so the error count must come straight after
    // the closing line.
    EXPECT_NE(run.Lines().find(" byl proveden s chybami.\nPočet Chyb :1"), std::string::npos) << run.Lines();
  }
  {
    // A case whose data cannot be read is counted under the employee's
    // personal number; the next case is written whole.
    EndCases cases;
    cases.cases = {Ended(kHuPNCodes25), Ended(kHuPNCodes25)};
    // The text has no leading number, so ItemValue throws for this item. The second case stays
    // intact to show that one bad record does not end the export.
    cases.cases[0].items[kHuPNCodes25.returned] = "ano";
    HuPNRun run;
    run.Export(cases, true);
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.items, (std::vector<std::string>{"2002"}));
    EXPECT_EQ(run.exported, 1);
    EXPECT_NE(run.Lines().find("Chyba při načítání dat zaměstnance."), std::string::npos) << run.Lines();
    // The number belongs to the position in the list, so the surviving second case is written as 2
    // even though it is the first form in the file.
    EXPECT_NE(run.xml.find("<FormularHZUPN poradoveCislo=\"2\"><dokument>"), std::string::npos) << run.xml;
    EXPECT_NE(run.Lines().find(" byl proveden s chybami."), std::string::npos);
  }
  {
    // Every case skipped: no file, and the run never reads as a success.
    EndCases cases;
    cases.cases = {Ended(kHuPNCodes20)};
    cases.cases[0].has_master = false;
    HuPNRun run;
    run.Export(cases, false);
    EXPECT_EQ(run.errors, 1);
    const std::string lines = run.Lines();
    // With no employee record to name the person by, the protocol line identifies the case by its
    // own id, the "N-9" set in Ended.
    EXPECT_NE(lines.find("Neschopenka ID : N-9"), std::string::npos);
    EXPECT_NE(lines.find(pel::xml::NothingExportedLine(run.file)), std::string::npos) << lines;
    EXPECT_NE(lines.find("Počet exportovaných položek : 0"), std::string::npos);
    EXPECT_NE(lines.find(" byl proveden s chybami."), std::string::npos);
    EXPECT_TRUE(run.bytes.empty());
  }
  {
    EndCases cases;
    cases.cases = {Ended(kHuPNCodes25)};
    HuPNRun run;
    // The earlier file has to be in place before the export starts, under the very name the run
    // writes to; otherwise there would be nothing to show that a failed save leaves it alone.
    run.dir.write_file("HUZPN_100325.XML", "previous filing");
    const auto previous = platform::set_safe_write_failure_hook(&FailTheHuPNRename);
    run.Export(cases, true);
    // The setter returned the hook that was there before. Putting it back right after the export
    // keeps the forced failure out of later saves in the same process.
    platform::set_safe_write_failure_hook(previous);
    EXPECT_EQ(run.bytes, "previous filing");
    EXPECT_GE(run.errors, 1);
    EXPECT_NE(run.Lines().find(" byl proveden s chybami."), std::string::npos);
    EXPECT_TRUE(run.host->saw("převod dat bude přerušen"));
  }
}

// The records read an empty date as "00.00.0000": an end whose stored
// date of issue is empty is skipped like one without it.
TEST(HuPNWriter, AnEmptyStoredDateOfIssueIsNoDateOfIssue) {
  for (const bool generation25 : {false, true}) {
    SCOPED_TRACE(generation25 ? "2025 cases" : "older cases");
    const HuPNItemCodes& k = generation25 ? kHuPNCodes25 : kHuPNCodes20;
    EndCases cases;
    cases.cases = {Ended(k), Ended(k)};
    // This text is not empty, so a check for an empty string alone would let the case through. The
    // case is placed first so that the one written must carry number 2.
    cases.cases[0].items[k.issued] = "00.00.0000";
    HuPNRun run;
    run.Export(cases, generation25);
    EXPECT_EQ(run.exported, 1);
    // The case left out is a finding: the export never reads as a success.
    EXPECT_EQ(run.errors, 1);
    EXPECT_EQ(run.xml.find("poradoveCislo=\"1\""), std::string::npos) << run.xml;
    EXPECT_NE(run.xml.find("<FormularHZUPN poradoveCislo=\"2\">"), std::string::npos) << run.xml;
    EXPECT_NE(run.Lines().find("Nebude vyexportován...není zadáno datum vystavení."), std::string::npos);
    EXPECT_EQ(pel::xml::SchemaErrors(HzupnXsd(), run.bytes), "");
  }
}


// Varied employees, one end of sick leave each, in both generations: a file
// written passes the schema written from the notice's element tables, a
// refused case writes none and counts its error.
struct HuPNVariedCase {
  // The text goes into the test name, where GoogleTest takes only letters, digits and underscores,
  // and it must differ between entries.
  const char* what;
  // A plain function pointer, so the lambdas in the table must not capture anything. The code
  // table comes in as an argument, which lets one entry serve both generations.
  void (*change)(EndCase&, const HuPNItemCodes&);
  const char* refusal;  // nullptr: written
  // The company the case is filed for, changed.
  void (*company)(FilingCompany&) = nullptr;
  // Present in the written file (or absent, when it starts with "!").
  std::vector<std::string> texts = {};
};

// The bool of the pair picks the generation, true for 2025.
struct HuPNVariedEmployees : ::testing::TestWithParam<std::tuple<HuPNVariedCase, bool>> {};

TEST_P(HuPNVariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const auto& [c, generation25] = GetParam();
  const HuPNItemCodes& k = generation25 ? kHuPNCodes25 : kHuPNCodes20;
  EndCases cases;
  cases.cases = {Ended(k)};
  // Called without a null check, unlike the company change below, so an entry that alters only the
  // company still has to supply a function that does nothing.
  c.change(cases.cases[0], k);
  HuPNRun run;
  FilingCompany company = HuPNCompany();
  if (c.company != nullptr) c.company(company);
  run.Export(cases, generation25, company);
  if (c.refusal == nullptr) {
    EXPECT_EQ(run.errors, 0) << run.Lines();
    EXPECT_EQ(run.exported, 1);
    EXPECT_EQ(pel::xml::SchemaErrors(HzupnXsd(), run.bytes), "") << run.xml;
    for (const std::string& t : c.texts) {
      // front() needs a text of at least one character, so entries in texts must not be empty.
      // "!<titul>" searches for "<titul>" and expects not to find it.
      if (t.front() == '!') {
        EXPECT_EQ(run.xml.find(t.substr(1)), std::string::npos) << t << "\n" << run.xml;
      } else {
        EXPECT_NE(run.xml.find(t), std::string::npos) << t << "\n" << run.xml;
      }
    }
    return;
  }
  EXPECT_FALSE(std::filesystem::exists(run.file));
  // Exactly one error is expected, so an entry should break a single rule; a case refused for two
  // reasons could be counted differently.
  EXPECT_EQ(run.errors, 1) << run.Lines();
  EXPECT_EQ(run.exported, 0);
  EXPECT_NE(run.Lines().find(c.refusal), std::string::npos) << run.Lines();
}

// Combine runs each entry once per generation, so a value added here must hold for both. Text that
// only looks filled in counts as missing: a decision number of "--" and a surname of one space are
// both refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HuPNVariedEmployees,
    ::testing::Combine(
        ::testing::Values(
            HuPNVariedCase{"part_time_shift", [](EndCase& c, const HuPNItemCodes& k) {
                             c.items[k.hours_last_day] = "2";
                             c.items[k.shift_last_day] = "4";
                           }, nullptr},
            HuPNVariedCase{"leaver_not_back_at_work", [](EndCase& c, const HuPNItemCodes& k) {
                             c.items[k.returned] = "0";
                             // A return date is asked for only when the employee is back at work.
                             // Here its absence is fine, while the entry with returned still "1"
                             // and the date "00.00.0000" is refused.
                             c.items.erase(k.return_date);
                           }, nullptr},
            HuPNVariedCase{"foreigner_without_birth_number", [](EndCase& c, const HuPNItemCodes&) {
                             // The date of birth stays in the case and is enough to identify the
                             // person, so the element for the birth number is simply left out.
                             c.items[kHuPNBirthNumber] = "";
                             c.items[kHuPNFirstName] = "Oleksandr";
                             c.items[kHuPNSurname] = "Kovalenko";
                           }, nullptr, nullptr, {"!<rodCislo>", "<datumNar>1985-01-01</datumNar>"}},
            HuPNVariedCase{"no_title_no_hours_and_an_empty_stored_interval", [](EndCase& c, const HuPNItemCodes& k) {
                             // Of the three intervals the first now has an empty date as its start
                             // and the second never had one, so both are dropped even though their
                             // ends are stored. The third keeps its start of 7 March and loses its
                             // end, and is written as an open interval without pracovalDo.
                             c.items[k.hours_last_day] = "";
                             c.items[k.shift_last_day] = "";
                             c.items[k.interval_from] = "00.00.0000";
                             c.items[k.interval_to + 2] = "";
                           }, nullptr, nullptr,
                           {"!<titul>", "!pocetOdpracHodinPoslDenPD", "!pracovniDobaPoslDenPD",
                            "<praceVeDnech><interval><pracovalOd>2025-03-07</pracovalOd></interval></praceVeDnech>"}},
            HuPNVariedCase{"no_decision_number", [](EndCase& c, const HuPNItemCodes& k) { c.items[k.decision] = "--"; },
                           "Nebude vyexportován...není zadáno číslo rozhodnutí."},
            HuPNVariedCase{"birth_number_with_a_slash", [](EndCase& c, const HuPNItemCodes&) {
                             // A slash is not removed the way the dashes of the decision number
                             // are: the message quotes the text as stored and refuses it for not
                             // being 9 or 10 digits.
                             c.items[kHuPNBirthNumber] = "850101/1234";
                           }, "Nebude vyexportován...rodné číslo 850101/1234 není 9 nebo 10 číslic."},
            HuPNVariedCase{"no_date_of_birth", [](EndCase& c, const HuPNItemCodes&) { c.items[kHuPNBirthDate] = ""; },
                           nullptr, nullptr, {"!<datumNar>", "<rodCislo>8501011234</rodCislo>"}},
            HuPNVariedCase{"neither_birth_number_nor_date_of_birth", [](EndCase& c, const HuPNItemCodes&) {
                             // Either value alone is accepted by the entries around this one; only
                             // the lack of both leaves the person unidentified and refuses the
                             // case.
                             c.items[kHuPNBirthDate] = "";
                             c.items[kHuPNBirthNumber] = "";
                           }, "Nebude vyexportován...není zadáno rodné číslo ani datum narození."},
            HuPNVariedCase{"no_surname", [](EndCase& c, const HuPNItemCodes&) { c.items[kHuPNSurname] = " "; },
                           "Nebude vyexportován...není zadáno jméno a příjmení pojištěnce."},
            HuPNVariedCase{"back_at_work_without_the_date", [](EndCase& c, const HuPNItemCodes& k) {
                             c.items[k.return_date] = "00.00.0000";
                           }, "Nebude vyexportován...není zadáno datum návratu do práce."},
            HuPNVariedCase{"employer_without_variable_symbol", [](EndCase&, const HuPNItemCodes&) {},
                           "Nebude vyexportován...variabilní symbol zaměstnavatele není 8 až 10 číslic.",
                           [](FilingCompany& f) { f.variable_symbol = ""; }},
            HuPNVariedCase{"employer_with_a_long_id", [](EndCase&, const HuPNItemCodes&) {},
                           "Nebude vyexportován...IČ zaměstnavatele není nejvýše 8 číslic.",
                           [](FilingCompany& f) { f.ico = "123456789"; }},
            HuPNVariedCase{"reported_by_the_employee", [](EndCase& c, const HuPNItemCodes& k) {
                             c.items[k.employer_reports] = "0";
                           }, nullptr},
            HuPNVariedCase{"young_employee", [](EndCase& c, const HuPNItemCodes&) {
                             c.items[kHuPNBirthNumber] = "0601010003";
                             c.items[kHuPNBirthDate] = "1.1.2006";
                           }, nullptr},
            HuPNVariedCase{"spouse_with_double_surname", [](EndCase& c, const HuPNItemCodes&) {
                             c.items[kHuPNSurname] = "Říhová-Svobodová";
                           }, nullptr},
            HuPNVariedCase{"czech_diacritics", [](EndCase& c, const HuPNItemCodes&) {
                             c.items[kHuPNFirstName] = "Řehoř";
                             c.items[kHuPNSurname] = "Šťastný-Žďárský";
                           }, nullptr},
            HuPNVariedCase{"ampersand_and_less_than_in_name", [](EndCase& c, const HuPNItemCodes&) {
                             // Both characters are markup in XML. Unless the writer escapes them,
                             // the file is not well formed and the schema check fails.
                             c.items[kHuPNSurname] = "Dvořák & <Syn>";
                           }, nullptr},
            HuPNVariedCase{"no_date_of_issue", [](EndCase& c, const HuPNItemCodes& k) { c.items.erase(k.issued); },
                           "Nebude vyexportován...není zadáno datum vystavení."}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<HuPNVariedCase, bool>>& info) {
      // The suffix keeps the names apart, since the same entry is instantiated once for each
      // generation and GoogleTest needs unique names.
      return std::string(std::get<0>(info.param).what) + (std::get<1>(info.param) ? "_2025" : "_older");
    });

}  // namespace
}  // namespace pel::sickleave::xml
