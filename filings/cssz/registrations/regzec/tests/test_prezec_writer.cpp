// The PREZEC writer over pre-registrations made here: what the published
// schema accepts, its three record checks, numbering and a failed save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filings/cssz/registrations/regzec/PrezecXml.h"
#include "filings/cssz/registrations/regzec/tests/regzec_fixture.h"
#include "platform/files/shared_file.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::regzec::test {
namespace {

// Runs the pre-registration writer over notices built in memory and compares the written XML, the
// protocol lines, the message boxes and the counters. A test first fills the fixture's notice
// list, then calls Export, which makes a new writer, runs it and copies its results into the
// members the test reads afterwards. The notice list and the protocol belong to the fixture and
// not to the writer, so they live on from one Export to the next and a test that exports in a loop
// has to reset both.
struct PrezecWriter : RegzecTest {
  // The temporary folder is a member of the base fixture, so it exists before this initialiser
  // uses its path.
  std::string file = dir.path() + "/PredRegZec_0127.XML";
  int errors = 0;
  int exported = 0;
  std::vector<std::string> failed;
  std::string xml;

  // The ASSERT inside leaves this helper and not the calling test: if the writer is not ready, the
  // test goes on with the members as they stood before.
  void Export(int kind = 14) {
    TPrezecXml writer(&notices.source, protocol);
    ASSERT_TRUE(writer.Ready());
    writer.RunExport(file, kind);
    errors = writer.ErrorCount();
    exported = writer.ExportedCount();
    failed = writer.FailedNotices();
    // Read after the run, since the file exists only then. ReadAll gives an empty string for a
    // file that is not there, so tests for a refused notice ask the file system as well.
    xml = ReadAll(file);
  }
};

TEST_F(PrezecWriter, PreRegistrationsAndTheirCancellationsMakeAValidFile) {
  notices.Add(11, PreRegistration());
  Items rejected = PreRegistration();
  rejected["10008"] = "0";
  notices.Add(12, rejected);
  Items cancelled = PreRegistration();
  cancelled["10008"] = "10";  // the cancellation of a pre-registration
  notices.Add(13, cancelled);
  // The kind code goes with the run, while act comes from each notice's own item 10008: this one
  // run writes act 9 for the first notice and act 10 for the third.
  Export(15);
  EXPECT_EQ(exported, 2);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(failed, std::vector<std::string>{"12"});
  EXPECT_EQ(xml::SchemaErrors(XsdPath("PREZEC26.xsd"), xml), "") << xml;
  // rfind with position 0 matches only at the very start, so nothing may stand before the XML
  // declaration.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PREZEC", 0), 0U) << xml;
  EXPECT_NE(xml.find("xmlns=\"http://schemas.cssz.cz/PREZEC/2026\""), std::string::npos);
  EXPECT_NE(xml.find(std::string("<VENDOR productName=\"Mzdy Kovra\" productVersion=\"") + pel::xml::FilingProductVersion() + "\"/>"), std::string::npos) << xml;
  // The record's dates are turned round for the schema: 10005 "10.01.2026" becomes dat 2026-01-10
  // and 10223 "01.03.2026" becomes predat 2026-03-01.
  EXPECT_NE(xml.find("<employee sqnr=\"1\" act=\"9\" idform=\"6F9619FF-8B86-D011-B42D-00C04FC964FF\" dat=\"2026-01-10\" predat=\"2026-03-01\">"),
            std::string::npos)
      << xml;
  // The cancellation is third in the list but gets number 2, because the rejected notice before it
  // uses up no number.
  EXPECT_NE(xml.find("<employee sqnr=\"2\" act=\"10\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<comp vs=\"1234567890\"/>"), std::string::npos);
  EXPECT_LT(xml.find("<client"), xml.find("<comp"));
  EXPECT_EQ(xml.find("<SENDER"), std::string::npos);
  EXPECT_TRUE(HasLine("Export Prezec do XML"));
  EXPECT_TRUE(HasLine("Chyba...nevyplněn typ podání (akce 10008), nebude exportováno."));
  EXPECT_TRUE(HasLine("Počet exportovaných položek : 2"));
  EXPECT_TRUE(HasLine("Počet Chyb :1"));
}

// Each case spoils one item of a valid pre-registration. The first three fail the writer's record
// checks, the last two get as far as the schema.
TEST_F(PrezecWriter, RecordChecksAndWhatTheSchemaRefusesKeepTheNoticeOut) {
  const std::string refused = "Zaměstnanec os.č. 21 - oznámení neodpovídá schématu podání, nebude exportováno.";
  const struct {
    Items changes;
    std::vector<std::string> lines;  // the error lines before the last, the first by its start
    int errors;
  } cases[] = {
      {{{"10008", "12"}}, {"Chyba...neznámý druh podání, nebude exportováno."}, 1},
      {{{"10067", "0"}}, {"Chyba...nevyplněno státní občanství (10067 - kmen  61f), nebude exportováno."}, 1},
      {{{"10054", "Jana & <Eva>"}},
       {"Chyba...jméno (10054) obsahuje znak, který ČSSZ nepřijímá: Jana & <Eva>, nebude exportováno."},
       1},
      // Without its form ID the schema refuses the employee: counted, told
      // with the element and the item, and the notice stays out.
      {{{"10012", ""}},
       {"Chyba, nevyplněněná povinná položka : 10012(",
        "Zaměstnanec os.č. 21 - schéma podání odmítá: řádek 5, prvek employee (údaj 10012): Element 'employee': The "
        "attribute 'idform' is required but missing.",
        refused},
       2},
      // A form ID that is no GUID: the value is told.
      {{{"10012", "ID-21"}},
       {"Zaměstnanec os.č. 21 - schéma podání odmítá: řádek 5, prvek employee (údaj 10012): Element 'employee', "
        "attribute 'idform': [facet 'pattern'] The value 'ID-21' is not accepted by the pattern "
        "'[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}'.",
        refused},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    // Both outlive a pass of the loop. Old lines would spoil the line counts below, and the notice
    // of the case before would be exported again.
    protocol = core::TExtInfotext{};
    notices.list.Clear();
    Items items = PreRegistration();
    for (const auto& [k, v] : c.changes) items[k] = v;
    notices.Add(21, items);
    Export();
    // With the only notice refused no file is written, as the last line says.
    std::vector<std::string> lines = ErrorLines();
    // An ASSERT, because the lines are indexed below. The one extra line is the closing one that
    // says nothing was exported.
    ASSERT_EQ(lines.size(), c.lines.size() + 1) << Lines();
    EXPECT_EQ(lines.back(), xml::NothingExportedLine(file));
    EXPECT_EQ(lines[0].rfind(c.lines[0], 0), 0U) << lines[0];
    for (std::size_t i = 1; i < c.lines.size(); ++i) EXPECT_EQ(lines[i], c.lines[i]);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(exported, 0);
    // The personal number is listed once for each counted error. An empty 10012 counts twice, as a
    // missing mandatory item and as a refused notice, and gives {"21", "21"}; "ID-21" is filled
    // in, so only the refusal counts.
    EXPECT_EQ(failed, std::vector<std::string>(static_cast<std::size_t>(c.errors), "21"));
    EXPECT_EQ(errors, c.errors);
    // The count line closes the protocol but is not of the error kind, which is why ErrorLines
    // ends with the line before it.
    EXPECT_EQ(protocol.Lines().back().Text, "Počet Chyb :" + std::to_string(c.errors));
  }
}

// A refused notice leaves the others in the file, numbered on.
TEST_F(PrezecWriter, ARefusedNoticeLeavesTheOthersNumberedOn) {
  notices.Add(11, PreRegistration());
  Items without_form = PreRegistration();
  without_form["10012"] = "";
  notices.Add(12, without_form);
  notices.Add(13, PreRegistration());
  Export();
  EXPECT_EQ(exported, 2);
  // One entry for the missing form ID and one for the refusal, so the length of this list is not
  // the number of notices refused.
  EXPECT_EQ(failed, (std::vector<std::string>{"12", "12"}));
  EXPECT_TRUE(HasLine("Zaměstnanec os.č. 12 - oznámení neodpovídá schématu podání, nebude exportováno.")) << Lines();
  EXPECT_EQ(xml::SchemaErrors(XsdPath("PREZEC26.xsd"), xml), "") << xml;
  EXPECT_NE(xml.find("<employee sqnr=\"2\""), std::string::npos) << xml;
  // The third notice was written under number 2; the refused one gave its number back.
  EXPECT_EQ(xml.find("sqnr=\"3\""), std::string::npos) << xml;
  EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami."));
}

// Makes the save fail at the write stage and lets the other stages pass.
bool FailWrite(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Write; }

TEST_F(PrezecWriter, AFailedSaveIsAnErrorAndKeepsTheOldFile) {
  // The unnamed stream is closed at the end of this statement, so the old content is on the disk
  // before the export starts.
  std::ofstream(file, std::ios::binary) << "old";
  notices.Add(11, PreRegistration());
  // The fixture does not undo the hook, so the test keeps the previous one and puts it back
  // straight after the run; left in place it would make later saves fail too.
  const auto previous = platform::set_safe_write_failure_hook(&FailWrite);
  Export();
  (void)platform::set_safe_write_failure_hook(previous);
  // The old content read back whole shows that a failed write does not touch the file already
  // there.
  EXPECT_EQ(xml, "old");
  EXPECT_GE(errors, 1);
  EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami.")) << Lines();
  EXPECT_TRUE(host->saw("je poškozen nebo nepřístupný, převod dat bude přerušen.")) << host->texts();
}


// Varied people, one pre-registration each: a file written passes the
// published schema, a refused notice writes none and counts its error.
struct PrezecVariedCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  // Laid over PreRegistration: a number already there is replaced, and an empty text stands for an
  // item not filled.
  Items change;
  // Otherwise the whole text of the first error line, compared for equality.
  const char* refusal;  // nullptr: written
};

// PrezecWriter already derives from the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base in a second time.
struct PrezecVariedPeople : PrezecWriter, ::testing::WithParamInterface<PrezecVariedCase> {};

TEST_P(PrezecVariedPeople, WrittenFileValidatesRefusedOneLeavesNone) {
  const PrezecVariedCase& c = GetParam();
  Items items = PreRegistration();
  for (const auto& [k, v] : c.change) items[k] = v;
  notices.Add(21, items);
  Export();
  // A written notice must give no error at all. The checks after this branch are for refused
  // notices, where a single counted error is expected.
  if (c.refusal == nullptr) {
    EXPECT_EQ(errors, 0) << Lines();
    EXPECT_EQ(exported, 1);
    EXPECT_EQ(xml::SchemaErrors(XsdPath("PREZEC26.xsd"), xml), "") << xml;
    return;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(exported, 0);
  EXPECT_EQ(failed, std::vector<std::string>{"21"});
  const std::vector<std::string> lines = ErrorLines();
  ASSERT_FALSE(lines.empty()) << Lines();
  EXPECT_EQ(lines[0], c.refusal);
}

// The two foreigners show what decides: with citizenship UA and an empty 10057 the notice is
// refused, with UA and "9512310016" it is written. The function at the end names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrezecVariedPeople,
    ::testing::Values(
        PrezecVariedCase{"part_time_from_april", {{"10223", "01.04.2026"}}, nullptr},
        PrezecVariedCase{"cancelled_before_starting", {{"10008", "10"}}, nullptr},
        PrezecVariedCase{"foreigner_without_birth_number",
                         {{"10057", ""}, {"10067", "UA"}, {"10053", "Kovalenko"}, {"10054", "Oleksandr"},
                          {"10063", "Kovalenko"}, {"10066", "Lviv"}},
                         "Chyba...nevyplněno rodné číslo (10057), bez něj ČSSZ předregistraci nepřijme, nebude "
                         "exportováno."},
        PrezecVariedCase{"foreigner_with_an_insurance_number",
                         {{"10057", "9512310016"}, {"10067", "UA"}, {"10053", "Kovalenko"}, {"10054", "Oleksandr"}},
                         nullptr},
        PrezecVariedCase{"agreement_from_the_first_day", {{"10223", "01.01.2026"}}, nullptr},
        PrezecVariedCase{"child_of_fifteen", {{"10057", "1001010010"}, {"10054", "Tomáš"}}, nullptr},
        PrezecVariedCase{"spouse_with_her_birth_surname", {{"10053", "Nováková-Svobodová"}, {"10063", "Svobodová"}},
                         nullptr},
        PrezecVariedCase{"non_resident_citizen", {{"10067", "DE"}, {"10053", "Müller"}, {"10066", "München"}},
                         nullptr},
        PrezecVariedCase{"czech_diacritics",
                         {{"10053", "Šťastná-Žďárská"}, {"10054", "Řehořka"}, {"10066", "Ústí nad Orlicí"}}, nullptr},
        PrezecVariedCase{"ampersand_and_less_than_in_name", {{"10053", "Dvořák & <Syn>"}},
                         "Chyba...jméno (10053) obsahuje znak, který ČSSZ nepřijímá: Dvořák & <Syn>, nebude "
                         "exportováno."},
        PrezecVariedCase{"no_citizenship", {{"10067", "0"}},
                         "Chyba...nevyplněno státní občanství (10067 - kmen  61f), nebude exportováno."}),
    [](const ::testing::TestParamInfo<PrezecVariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::filings::cssz::regzec::test
