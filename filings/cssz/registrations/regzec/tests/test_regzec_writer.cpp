// The REGZEC writer over notices made here: what the published schema
// accepts, the record checks and their texts, the numbering over completed
// notices, the findings that let a notice go on, and the saves that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/cssz/registrations/regzec/RegZecXml.h"
#include "filings/cssz/registrations/regzec/tests/regzec_fixture.h"
#include "platform/files/shared_file.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::regzec::test {
namespace {

// Runs the REGZEC writer over notices built in memory and checks the file against the published
// schema, along with the protocol lines, the message boxes and the counters. A test changes items
// of a valid notice, adds it to the fixture's list and calls Export, which runs a new writer and
// copies its results into the members read afterwards. Errors are counted, personal numbers listed
// and notices exported independently of each other, so the tests check these results side by side.
// The list, the protocol and the target file outlast a single Export, which matters wherever a
// test exports more than once.
struct RegzecWriter : RegzecTest {
  std::string file = dir.path() + "/RegZec_Nast_0326.XML";
  int errors = 0;
  int exported = 0;
  std::vector<std::string> failed;
  std::string xml;

  // The labour market setting has to reach the writer before the run, as it decides what is
  // written. If the writer is not ready, the ASSERT ends this helper but not the test, and the
  // members keep their earlier values.
  void Export(int kind_code = 1, bool protected_market = false) {
    TRegZecXml writer(&notices.source, protocol);
    ASSERT_TRUE(writer.Ready());
    writer.SetProtectedLabourMarket(protected_market);
    writer.RunExport(file, kind_code);
    errors = writer.ErrorCount();
    exported = writer.ExportedCount();
    failed = writer.FailedNotices();
    xml = ReadAll(file);
  }
  // SchemaErrors gives the findings as text, so an empty text means the file passed. It judges the
  // text read by the last Export.
  void ExpectValid() const { EXPECT_EQ(xml::SchemaErrors(XsdPath("REGZEC25.xsd"), xml), "") << xml; }
};

TEST_F(RegzecWriter, CompletedNoticesMakeAFileThePublishedSchemaAccepts) {
  notices.Add(101, CzechHire());
  Items second = CzechHire();
  second["10053"] = "Dvořák";
  second["10054"] = "Petr";
  second["10059"] = "M";
  notices.Add(102, second);
  Export();
  EXPECT_EQ(exported, 2);
  EXPECT_EQ(errors, 0) << Lines();
  EXPECT_TRUE(failed.empty());
  ExpectValid();
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REGZEC", 0), 0U) << xml;
  EXPECT_NE(xml.find("xmlns=\"http://schemas.cssz.cz/REGZEC/2025\""), std::string::npos);
  EXPECT_NE(xml.find("version=\"1.13\""), std::string::npos);
  EXPECT_NE(xml.find("partialAccept=\"A\""), std::string::npos);
  EXPECT_NE(xml.find(std::string("<VENDOR productName=\"Mzdy Kovra\" productVersion=\"") + pel::xml::FilingProductVersion() + "\"/>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<SENDER"), std::string::npos);
  // The department number comes from the employer of the notice source, the action and the date
  // from the notice: "15.01.2026" in 10005 is written as 2026-01-15.
  EXPECT_NE(xml.find("<employee sqnr=\"1\" dep=\"111\" act=\"1\" dat=\"2026-01-15\">"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<employee sqnr=\"2\""), std::string::npos);
  EXPECT_NE(xml.find("pnu=\"11000\""), std::string::npos) << "postcode without its space";
  EXPECT_NE(xml.find("<birth dat=\"1985-01-01\""), std::string::npos);
  EXPECT_NE(xml.find("<comp vs=\"1234567890\" nam=\"Pelmora s.r.o.\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("Nováková"), std::string::npos) << "UTF-8 text";
  // A Czech address has no residence of a foreigner, a Czech resident only
  // the state of residence.
  EXPECT_EQ(xml.find("<fdr"), std::string::npos);
  // The address and the tax residence of this notice are both in CZ, so just the state is written
  // and the foreign residence address stays out.
  EXPECT_EQ(xml.find("<rdr"), std::string::npos);
  EXPECT_NE(xml.find("<taxidrezid stat=\"CZ\"/>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<nocitizen"), std::string::npos);
  EXPECT_TRUE(HasLine("Export Regzec do XML"));
  EXPECT_TRUE(HasLine("Exportován do souboru : " + file));
  EXPECT_TRUE(HasLine("Zaměstnanec : Jana Nováková ( os.č. 101 )"));
  EXPECT_TRUE(HasLine("Počet exportovaných položek : 2"));
  // With no error the closing line is the success line; after errors the protocol ends with the
  // error count instead.
  EXPECT_EQ(protocol.Lines().back().Text, "Export do XML byl úspěšně proveden.");
  EXPECT_EQ(protocol.Lines().back().Kind, core::kLineInfoEmphasised);
}

// The counterpart of the test above: two notices give a line with their number, a single one does
// not.
TEST_F(RegzecWriter, OneNoticeGetsNoCountLine) {
  notices.Add(101, CzechHire());
  Export();
  EXPECT_EQ(exported, 1);
  EXPECT_EQ(Lines().find("Počet exportovaných položek"), std::string::npos);
  EXPECT_EQ(protocol.Lines().back().Text, "Export do XML byl úspěšně proveden.");
}

TEST_F(RegzecWriter, RecordChecksRejectTheNoticeWithTheirOwnTextOnly) {
  // The action is looked at first. The first case leaves three items unset and still gets one
  // line, while the same 10239 and 10067 each get their own line once the action is there. " 0 "
  // counts as not filled despite its spaces.
  const struct {
    Items changes;
    const char* line;
  } cases[] = {
      // An unset action says only that, whatever else is unset.
      {{{"10008", "0"}, {"10239", "0"}, {"10067", "0"}}, "Chyba...nevyplněn typ podání (akce 10008), nebude exportováno."},
      {{{"10239", "0"}}, "Chyba...nevyplněn druh výdělečné činnosti (10239 - kmen 62m), nebude exportováno."},
      {{{"10008", "11"}}, "Chyba...neznámý druh podání, nebude exportováno."},
      {{{"10008", "x1"}}, "Chyba...neznámý druh podání, nebude exportováno."},
      {{{"10067", " 0 "}}, "Chyba...nevyplněno státní občanství (10067 - kmen  61f), nebude exportováno."},
      {{{"10068", "0"}}, "Chyba...nevyplněno kód státu rezidentství (10068 - kmen 2w), nebude exportováno."},
  };
  for (const auto& c : cases) {
    // A new protocol and an empty list for each case, as the error lines are compared as a
    // complete list below.
    protocol = core::TExtInfotext{};
    notices.list.Clear();
    Items items = CzechHire();
    for (const auto& [k, v] : c.changes) items[k] = v;
    notices.Add(555, items);
    Export();
    // The only notice refused: no file, and the protocol says why.
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{c.line, xml::NothingExportedLine(file)})) << c.line;
    EXPECT_EQ(errors, 1) << c.line;
    EXPECT_EQ(failed, std::vector<std::string>{"555"}) << c.line;
    EXPECT_EQ(exported, 0);
    // The target must not exist even as an empty file when no notice is left to write.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.line;
    EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami."));
    EXPECT_EQ(protocol.Lines().back().Text, "Počet Chyb :1");
  }
}

// Four notices, two of them written: the first gets number 1, the second stops at its position
// code, the third is rejected for its action, and the fourth gets number 2. A number is used up
// only by a completed notice, so the file has no gap.
TEST_F(RegzecWriter, SequenceNumbersRunOverCompletedNoticesOnly) {
  notices.Add(1, CzechHire());
  Items abandoned = CzechHire();
  abandoned["10249"] = "121";  // the position code must have four characters
  notices.Add(2, abandoned);
  Items rejected = CzechHire();
  rejected["10008"] = "0";
  notices.Add(3, rejected);
  notices.Add(4, CzechHire());
  Export();
  EXPECT_EQ(exported, 2);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(failed, (std::vector<std::string>{"2", "3"}));
  EXPECT_TRUE(HasLine("Chyba...Postavení v zaměstnání employee/job/relat musí mít délku 4 znaky (10249 - kmen 6q)."));
  EXPECT_NE(xml.find("sqnr=\"1\""), std::string::npos);
  EXPECT_NE(xml.find("sqnr=\"2\""), std::string::npos);
  EXPECT_EQ(xml.find("sqnr=\"3\""), std::string::npos);
  // The half-filled notice would make the schema refuse the whole file.
  std::size_t employees = 0;
  // The space after the name keeps longer element names such as employees out of the count.
  for (auto at = xml.find("<employee "); at != std::string::npos; at = xml.find("<employee ", at + 1)) ++employees;
  EXPECT_EQ(employees, 2U) << xml;
  ExpectValid();
  EXPECT_TRUE(HasLine("Počet Chyb :2"));
}

// Shows three fates of an item without a value: a placeholder is left out silently, an optional
// item likewise, and a mandatory one is left out with an error line.
TEST_F(RegzecWriter, ItemRuleLeavesOutPlaceholdersAndReportsMissingMandatoryItems) {
  Items items = CzechHire();
  items["10055"] = "#";        // title: a placeholder
  items["10064"] = "#Novák";   // earlier surname: a placeholder too
  items.erase("10056");        // date of birth, mandatory for a hire
  items["10051"] = "";         // MPSV number: may stay empty
  notices.Add(77, items);
  Export();
  // The schema takes the notice without the date: partial acceptance asks
  // for the rest later.
  EXPECT_EQ(exported, 1) << "a missing item the schema lets go does not stop the notice";
  EXPECT_EQ(errors, 1);
  // The notice is listed as failed and also exported. The list names notices with a finding, not
  // notices missing from the file.
  EXPECT_EQ(failed, (std::vector<std::string>{"77"}));
  const std::vector<std::string> lines = ErrorLines();
  ASSERT_EQ(lines.size(), 1U) << Lines();
  EXPECT_EQ(lines[0].rfind("Chyba, nevyplněněná povinná položka : 10056(", 0), 0U) << lines[0];
  // The attributes are absent altogether, not written empty.
  EXPECT_EQ(xml.find("tit="), std::string::npos);
  EXPECT_EQ(xml.find("ona="), std::string::npos);
  EXPECT_EQ(xml.find("ikmpsv="), std::string::npos);
  EXPECT_EQ(xml.find("<birth dat"), std::string::npos);
  EXPECT_NE(xml.find("sqnr=\"1\""), std::string::npos);
  ExpectValid();
}

// A missing item the schema requires keeps the notice out: the finding
// names the employee, the element and the item; with no notice left there
// is no file.
TEST_F(RegzecWriter, AMissingItemTheSchemaRequiresKeepsTheNoticeOut) {
  const struct {
    const char* what;
    Items changes;
    std::vector<std::string> erased;
    // Compared by its start, because the item's name follows the bracket.
    const char* missing;  // the writer's own line, by its start
    const char* refusal;
  } cases[] = {
      {"no municipality of the permanent address", {}, {"10080"}, "Chyba, nevyplněněná povinná položka : 10080(",
       "Zaměstnanec os.č. 77 - schéma podání odmítá: řádek 10, prvek adr (údaj 10080): Element 'adr': The attribute "
       "'cit' is required but missing."},
      {"a foreign address without postcode or foreign details",
       {{"10083", "SK"}, {"10082", ""}, {"10067", "SK"}, {"10248", "M"}, {"10526", "Praha"}, {"10069", "P"},
        {"10070", "AB1"}, {"10071", "MV"}, {"10072", "SK"}, {"10414", "A"}, {"10105", "1"}},
       {},
       "Chyba, nevyplněněná povinná položka : 10082(",
       "Zaměstnanec os.č. 77 - schéma podání odmítá: řádek 10, prvek adr (údaj 10082): Element 'adr': The attribute "
       "'pnu' is required but missing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = core::TExtInfotext{};
    notices.list.Clear();
    Items items = CzechHire();
    for (const auto& [k, v] : c.changes) items[k] = v;
    // Erasing comes after the changes, so an item named in both would end up missing. An erased
    // item and one set to "" both read as empty through the test notice.
    for (const std::string& k : c.erased) items.erase(k);
    notices.Add(77, items);
    Export();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(exported, 0);
    // Two errors for one notice: the missing mandatory item and the refusal by the schema. The
    // line that tells the schema's finding is not counted by itself.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(failed, (std::vector<std::string>{"77", "77"}));
    const std::vector<std::string> lines = ErrorLines();
    // Four lines in a fixed order: the missing item, the schema's finding, the refusal of the
    // notice and the closing line that nothing was exported. The ASSERT protects the indexing
    // below.
    ASSERT_EQ(lines.size(), 4U) << Lines();
    EXPECT_EQ(lines[0].rfind(c.missing, 0), 0U) << lines[0];
    EXPECT_EQ(lines[1], c.refusal);
    EXPECT_EQ(lines[2], "Zaměstnanec os.č. 77 - oznámení neodpovídá schématu podání, nebude exportováno.");
    EXPECT_EQ(lines[3], xml::NothingExportedLine(file));
    EXPECT_EQ(protocol.Lines().back().Text, "Počet Chyb :2");
  }
}

// A refused notice leaves the others in the file, numbered on.
TEST_F(RegzecWriter, ARefusedNoticeLeavesTheOthersNumberedOn) {
  Items items = CzechHire();
  items.erase("10080");
  notices.Add(76, CzechHire());
  // The faulty notice stands between two good ones, so the test shows both that the one before it
  // stays and that the one after it closes up.
  notices.Add(77, items);
  notices.Add(78, CzechHire());
  Export();
  EXPECT_EQ(exported, 2);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(failed, (std::vector<std::string>{"77", "77"}));
  EXPECT_TRUE(HasLine("Zaměstnanec os.č. 77 - oznámení neodpovídá schématu podání, nebude exportováno.")) << Lines();
  ExpectValid();
  EXPECT_NE(xml.find("<employee sqnr=\"2\""), std::string::npos) << xml;
  // Notice 78 took number 2, so a third number would mean the refused notice had used one up.
  EXPECT_EQ(xml.find("sqnr=\"3\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("os.č. 77"), std::string::npos);
  EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami."));
}

// A change (kind 7) of a foreign citizen with an identity document, free
// access to the labour market and the items a foreigner's change asks for.
Items ForeignChange(const std::string& state) {
  Items items = CzechHire();
  items["10008"] = "3";
  items["10009"] = "01.03.2026";
  items["10228"] = "12345";
  items["10051"] = "1234567890";
  // The state goes into 10067, 10083 and 10072. The state of tax residence, 10068, keeps "CZ" from
  // the hire, so a caller that needs a foreign resident has to set it.
  items["10067"] = state;
  items["10083"] = state;
  items["10248"] = "M";
  items["10526"] = "Praha";
  items["10069"] = "P";
  items["10070"] = "AB123456";
  items["10071"] = "MV";
  items["10072"] = state;
  items["10414"] = "A";
  items["10105"] = "1";
  return items;
}

// One file of varied people: every notice written passes the published
// schema, names with Czech letters, "&" and "<" among them.
TEST_F(RegzecWriter, AFileOfVariedPeopleValidates) {
  Items diacritics = CzechHire();
  diacritics["10053"] = "Šťastná-Žďárská";
  diacritics["10054"] = "Řehoř";
  Items marks = CzechHire();
  marks["10053"] = "Dvořák & <Syn>";
  Items foreigner = ForeignChange("SK");
  // Mandatory, yet the schema lets the notice through without it: it costs an error line and an
  // entry in the failed list, not the place in the file.
  foreigner["10057"] = "";  // no Czech birth number
  foreigner["10068"] = "SK";
  foreigner["10083"] = "SK";
  foreigner["10082"] = "";
  foreigner["10088"] = "A";
  foreigner["10519"] = "Hlavná";
  foreigner["10520"] = "5";
  foreigner["10522"] = "811 01";
  foreigner["10523"] = "Bratislava";
  foreigner["10524"] = "SK";
  foreigner["10061"] = "T";
  foreigner["10062"] = "1234567890";
  notices.Add(101, CzechHire());
  notices.Add(102, diacritics);
  notices.Add(103, marks);
  notices.Add(104, foreigner);
  Export();
  // The portal takes no "&" or "<" in a name: that notice is refused; the
  // foreigner's missing birth number is the one gap of the others.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "Chyba...jméno (10053) obsahuje znak, který ČSSZ nepřijímá: Dvořák & <Syn>, nebude "
                              "exportováno.",
                              "Chyba, nevyplněněná povinná položka : 10057()"}))
      << Lines();
  // 103 was refused and 104 written with a gap; both are listed. Of the four notices 101, 102 and
  // 104 are exported, which makes three.
  EXPECT_EQ(failed, (std::vector<std::string>{"103", "104"}));
  EXPECT_EQ(exported, 3) << Lines();
  EXPECT_NE(xml.find("Šťastná-Žďárská"), std::string::npos) << xml;
  // Part of the refused surname, free of characters that XML would escape, so the search would
  // find it in whatever form the name was written.
  EXPECT_EQ(xml.find("Syn"), std::string::npos) << xml;
  ExpectValid();
}

TEST_F(RegzecWriter, ForeignerGetsResidenceDocumentAndPermitData) {
  // A Slovak citizen living and resident in Slovakia.
  Items items = ForeignChange("SK");
  items["10083"] = "SK";
  items["10068"] = "SK";
  items["10082"] = "";
  items["10088"] = "A";  // a foreign address: the placeholder postcode
  items["10519"] = "Hlavná";
  items["10520"] = "5";
  items["10522"] = "811 01";
  items["10523"] = "Bratislava";
  items["10524"] = "SK";
  items["10061"] = "T";
  items["10062"] = "1234567890";
  notices.Add(9, items);
  Export();
  EXPECT_EQ(exported, 1);
  // The birth number of the Czech hire is left in place here, so unlike the foreigner in the file
  // of varied people this notice gives no error line.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{}) << Lines();
  // The address postcode, 10082, is empty and 10088 is "A", so 99999 is written in its place. The
  // residence address has its own postcode: "811 01" in 10522 becomes 81101.
  EXPECT_NE(xml.find("pnu=\"99999\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<rdr"), std::string::npos);
  EXPECT_NE(xml.find("pnu=\"81101\""), std::string::npos);
  // No date from which the residence applies: the layout's year start.
  EXPECT_NE(xml.find("statchang=\"2026-01-01\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<proofid"), std::string::npos);
  EXPECT_NE(xml.find("<nocitizen freeacc=\"A\" perm=\"1\"/>"), std::string::npos) << xml;
  // Comes from 10009, set to "01.03.2026" by ForeignChange; the start dates of the hire are
  // 01.02.2026 and would give another text.
  EXPECT_NE(xml.find("fro=\"2026-03-01\""), std::string::npos);
  ExpectValid();
}

// Cases over one notice: the items changed, what the file must and must not
// hold, the line the protocol must show, and the findings counted and listed.
struct NoticeCase {
  const char* what;
  Items base;
  // Laid over base, so a case can replace one of its items as well as add new ones.
  Items changes;
  std::vector<std::string> present;
  std::vector<std::string> absent;
  // The start of an error line that has to appear; when empty, the protocol lines are not looked
  // at.
  std::string line;
  // Kept apart from listed because the two can differ: the ZTP/P card without a restriction counts
  // one error and lists nobody.
  int errors = 0;
  std::size_t listed = 0;
  bool protected_market = false;
};

TEST_F(RegzecWriter, ConditionalGroupsFollowTheNoticesData) {
  // Several cases come in pairs around one condition. An employment ending on 31.03.2026 with a
  // permit to 31.12.2026 gets the reason of early termination; one ending on 31.12.2026, the
  // permit's last day, does not. Item 10258 is written as place on the protected labour market and
  // left out off it. Payments of 1000 and 2000 are both positive, so neither is written.
  const NoticeCase cases[] = {
      {"a contact address: its postcode without spaces",
       CzechHire(),
       {{"10507", "5"}, {"10510", "602 00"}, {"10509", "Brno"}, {"10511", "CZ"}},
       {"<cdr num=\"5\" pnu=\"60200\" cit=\"Brno\" cnt=\"CZ\"/>"},
       {},
       ""},
      {"a German address needs no residence here",
       ForeignChange("DE"),
       {{"10082", "10115"}},
       {"cnt=\"DE\""},
       {"<fdr"},
       ""},
      {"the residence state differs from the address's state: shown, not counted",
       ForeignChange("SK"),
       {{"10068", "SK"}, {"10519", "Hlavná"}, {"10520", "5"}, {"10522", "81101"}, {"10523", "Bratislava"},
        {"10524", "AT"}, {"10061", "T"}, {"10062", "1234567890"}, {"10459", "01.02.2026"}},
       {"<rdr str=\"Hlavná\" num=\"5\" pnu=\"81101\" cit=\"Bratislava\" cnt=\"AT\"/>",
        "statchang=\"2026-02-01\""},
       {},
       "Chyba...Stát rezidenství(kmen 2w) se neschoduje se státem bydliště, kde je rezidentem (kmen 109)"},
      {"a residence in the Czech Republic written for a foreigner",
       ForeignChange("UA"),
       {{"10513", "Krátká"}, {"10514", "7"}, {"10517", "120 00"}, {"10516", "Praha"}},
       {"<fdr str=\"Krátká\" num=\"7\" pnu=\"12000\" cit=\"Praha\"/>"},
       {},
       ""},
      {"the place of work of a disabled employee on the protected labour market",
       CzechHire(),
       {{"10085", "2"}, {"10086", "01.01.2020"}, {"10258", "1"}, {"10090", "N"}},
       {"place=\"1\"", "<healtrest type=\"2\" fro=\"2020-01-01\"/>", "ztp=\"N\""},
       {},
       "",
       0,
       0,
       true},
      {"off the protected labour market there is no place of work",
       CzechHire(),
       {{"10085", "2"}, {"10258", "1"}, {"10090", "N"}},
       {"<healtrest type=\"2\"/>"},
       {" place="},
       ""},
      {"a ZTP/P card without a health restriction: counted, not listed",
       CzechHire(),
       {{"10090", "A"}},
       {},
       {"ztp="},
       "Chyba...nevyplněno zdravotní omezení (10085 - kmen 6o).",
       1,
       0},
      {"both payments positive: neither written",
       CzechHire(),
       {{"10008", "2"}, {"10224", "31.03.2026"}, {"10228", "1"}, {"10051", "1234567890"}, {"10225", "N"},
        {"10376", "1"}, {"10525", "1"}, {"10380", "4"},
        {"10378", "A"}, {"10379", "N"}, {"10530", "1000"}, {"10531", "2000"}},
       {"belong=\"A\" fullpay=\"N\""},
       {"replacement=", "goldenhandshake="},
       ""},
      {"an ending before the work permit's end gives the reason of early termination",
       ForeignChange("UA"),
       {{"10008", "2"}, {"10224", "31.03.2026"}, {"10225", "N"}, {"10106", "2"}, {"10110", "31.12.2026"},
        {"10534", "1"}, {"10376", "1"}, {"10525", "1"}},
       {"earlyterm=\"1\""},
       {},
       ""},
      {"an ending on the permit's end is no early termination",
       ForeignChange("UA"),
       {{"10008", "2"}, {"10224", "31.12.2026"}, {"10225", "N"}, {"10106", "2"}, {"10110", "31.12.2026"},
        {"10534", "1"}, {"10376", "1"}, {"10525", "1"}},
       {},
       {"earlyterm="},
       ""},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = core::TExtInfotext{};
    notices.list.Clear();
    Items items = c.base;
    for (const auto& [k, v] : c.changes) items[k] = v;
    notices.Add(31, items);
    // The market setting is given anew for each case, so it does not carry over from the case
    // before.
    Export(1, c.protected_market);
    for (const std::string& text : c.present) EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
    for (const std::string& text : c.absent) EXPECT_EQ(xml.find(text), std::string::npos) << text << "\n" << xml;
    if (!c.line.empty()) {
      const std::vector<std::string> lines = ErrorLines();
      // Searched for anywhere among the error lines, since a notice may give others too. The
      // differing residence state shows such a line while its expected error count is 0.
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&c](const std::string& l) { return l.rfind(c.line, 0) == 0; }))
          << Lines();
    }
    EXPECT_EQ(errors, c.errors) << Lines();
    EXPECT_EQ(failed.size(), c.listed);
    // No finding in this table keeps its notice out of the file.
    EXPECT_EQ(exported, 1);
    // A notice with a missing mandatory item is still written, as the
    // authority's partial acceptance expects; only a clean one must pass.
    if (c.errors == 0) ExpectValid();
  }
}

TEST_F(RegzecWriter, PlausibilityLinesAreShownButNotCounted) {
  // A Ukrainian living in Ukraine, resident in the Czech Republic, with no
  // residence here and the reason for free access meant for others.
  Items items = ForeignChange("UA");
  // Replaces the "1" that ForeignChange sets. For citizenship UA the writer expects 5, and 4
  // brings up the second line below.
  items["10105"] = "4";
  notices.Add(9, items);
  Export();
  const std::vector<std::string> lines = ErrorLines();
  // Both lines are of the error kind, and still the notice is exported and its number not listed.
  // The kind of a line alone does not tell whether a notice failed.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Chyba...doplňte si údaje bydliště cizince v ČR"), lines.end())
      << Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Chyba...Pravděpodobně chybný důvod pro volný přístup na trh prace ( 10105 -  kmen 2l)..měl "
                      "by být pro občany UA = 5."),
            lines.end())
      << Lines();
  EXPECT_EQ(exported, 1);
  EXPECT_TRUE(failed.empty()) << "plausibility lines list nobody";
}

TEST_F(RegzecWriter, EndedEmploymentGivesPensionPeriodsInOrder) {
  // A leaver (kind 4) with periods 01 and 03; 02 has only an end.
  Items items = CzechHire();
  items["10008"] = "2";
  items["10224"] = "31.03.2026";
  items["10009"] = "31.03.2026";
  items["10228"] = "12345";
  // A period is a pair of items with the same ending, its start in 10386 and its end in 10387. The
  // start decides: 02 has none and is dropped, 03 has no end and is written without the attribute
  // to.
  items["10386_01"] = "01.01.2020";
  items["10387_01"] = "31.12.2020";
  items["10387_02"] = "31.12.2021";
  items["10386_03"] = "01.01.2022";
  items["10376"] = "1";
  items["10525"] = "1";
  items["10380"] = "4";
  items["10378"] = "A";
  items["10379"] = "A";
  items["10377"] = "25400";
  // One payment is positive and the other "0", so the positive one is written as replacement and
  // the other left out. With both positive neither would be written.
  items["10530"] = "30000";
  items["10531"] = "0";
  notices.Add(9, items);
  Export();
  EXPECT_EQ(exported, 1) << Lines();
  const auto first = xml.find("<pensionperiod fro=\"2020-01-01\" to=\"2020-12-31\"/>");
  const auto third = xml.find("<pensionperiod fro=\"2022-01-01\"/>");
  // Checked before the order is compared: a missing element has the largest position there is, and
  // a missing third period would pass the comparison.
  EXPECT_NE(first, std::string::npos) << xml;
  EXPECT_NE(third, std::string::npos) << xml;
  EXPECT_LT(first, third);
  EXPECT_EQ(xml.find("2021-12-31"), std::string::npos);
  EXPECT_NE(xml.find("replacement=\"30000\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("goldenhandshake"), std::string::npos);
  EXPECT_NE(xml.find("to=\"2026-03-31\""), std::string::npos);
  ExpectValid();

  // Reason 2 keeps the documents' periods and averages out.
  protocol = core::TExtInfotext{};
  notices.list.Clear();
  // The periods and averages stay in the notice and just the reason changes, so their absence
  // below follows from the reason. The second run writes over the file of the first.
  items["10376"] = "2";
  notices.Add(9, items);
  Export();
  EXPECT_EQ(xml.find("<pensionperiod"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("avgmonear"), std::string::npos);
  EXPECT_EQ(xml.find("typeempl"), std::string::npos);
}

// Five attachments are entered and two written. The missing file, the empty one and the name too
// short for a path stay out, and none of this counts as an error or holds back the notice.
TEST_F(RegzecWriter, AMissingAttachmentIsReportedAndTheRestGoesOn) {
  const std::string attached = dir.path() + "/smlouva.pdf";
  std::ofstream(attached, std::ios::binary) << "%PDF-1.4 test";
  const std::string empty = dir.path() + "/prazdny.pdf";
  // Opening the stream creates the file, and as nothing is written it stays at zero bytes.
  std::ofstream(empty, std::ios::binary).flush();
  Items items = CzechHire();
  items["10396_01"] = dir.path() + "/chybi.pdf";
  // Quotation marks around a path are taken off before the file is looked for.
  items["10396_02"] = "\"" + attached + "\"";
  items["10397_02"] = "Pracovní smlouva";
  items["10396_03"] = empty;
  items["10396_04"] = "a.pdf";  // too short to be a path
  const std::string large = dir.path() + "/velky.pdf";
  // One byte over four million, the smallest size that brings the warning.
  std::ofstream(large, std::ios::binary) << std::string(4000001, 'x');
  items["10396_05"] = large;
  notices.Add(5, items);
  Export();
  EXPECT_EQ(exported, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(HasLine("Chybně zadaná příloha - ...soubor " + dir.path() + "/chybi.pdf nenalezen..nebude odeslán !!!"));
  EXPECT_TRUE(HasLine("Chybně zadaná příloha - ...soubor " + empty + " má nulovou velikost...nebude odeslán !!!"));
  // The folder is cut from the name, the description comes from the item with the same ending,
  // 10397_02, and the content is written in Base64: the 13 bytes of the test file make 20
  // characters.
  EXPECT_NE(xml.find("<attach name=\"smlouva.pdf\" desc=\"Pracovní smlouva\" data=\"JVBERi0xLjQgdGVzdA==\"/>"),
            std::string::npos)
      << xml;
  // Above four million bytes only a warning: the file still goes.
  EXPECT_TRUE(HasLine("Upozornění - soubor " + large + " je větší než 4MB (pravděpodobně nebude přijat)."));
  EXPECT_NE(xml.find("<attach name=\"velky.pdf\""), std::string::npos);
  ExpectValid();
  std::size_t attaches = 0;
  for (auto at = xml.find("<attach "); at != std::string::npos; at = xml.find("<attach ", at + 1)) ++attaches;
  EXPECT_EQ(attaches, 2U);
  ExpectValid();
}

// Kinds 14 and 15 are the ones the PREZEC writer's tests export with. Here they end with the
// success line and nothing exported, not with an error.
TEST_F(RegzecWriter, PreRegistrationKindsWriteNoFile) {
  notices.Add(1, CzechHire());
  for (const int kind : {14, 15}) {
    // The protocol is not reset between the two passes, which does no harm as just its last line
    // is read.
    Export(kind);
    EXPECT_FALSE(std::filesystem::exists(file)) << kind;
    EXPECT_EQ(protocol.Lines().back().Text, "Export do XML byl úspěšně proveden.");
    EXPECT_EQ(exported, 0);
  }
}

// Fails the save at its renaming stage, later than the write stage used in the PREZEC writer's
// test.
bool FailRename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST_F(RegzecWriter, AFailedSaveIsAnErrorAndKeepsTheOldFile) {
  std::ofstream(file, std::ios::binary) << "the filing sent last month";
  notices.Add(1, CzechHire());
  // The previous hook is kept and put back right after the run. Export returns here even when its
  // own ASSERT fails, so the restoring line is reached.
  const auto previous = platform::set_safe_write_failure_hook(&FailRename);
  Export();
  (void)platform::set_safe_write_failure_hook(previous);
  // The old file still holds its full text, so a save that fails when the new file should take its
  // place costs nothing of the earlier filing.
  EXPECT_EQ(xml, "the filing sent last month");
  EXPECT_GE(errors, 1);
  EXPECT_TRUE(HasLine(" soubor : " + file + " je poškozen nebo nepřístupný")) << Lines();
  EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami.")) << Lines();
  // The notice itself was in order, but the failed save alone turns the closing line from success
  // to errors.
  EXPECT_FALSE(HasLine("Export do XML byl úspěšně proveden."));
  EXPECT_TRUE(host->saw("Chyba v převáděných datech  soubor : " + file + " je poškozen nebo nepřístupný, převod dat bude přerušen."))
      << host->texts();
}

TEST_F(RegzecWriter, ATargetThatCannotBeReplacedStopsTheRun) {
  // A folder cannot be replaced by a file, so the run is stopped with its own line, without a
  // hook. It has to be in place before the writer runs.
  std::filesystem::create_directory(file);  // a folder of the file's name
  notices.Add(1, CzechHire());
  // The writer is used directly because no file comes out that Export could read back.
  TRegZecXml writer(&notices.source, protocol);
  writer.RunExport(file, 1);
  EXPECT_TRUE(HasLine("Chyba, soubor : " + file + "je již vytvořen a nelze smazat.... export byl přerušen."));
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_GE(writer.ErrorCount(), 1);
  EXPECT_TRUE(HasLine("Export do XML byl proveden s chybami."));
  EXPECT_TRUE(host->saw("Chyba v převáděných datech , převod dat bude přerušen.")) << host->texts();
}

// The list is empty, and an empty selection is made current as well, with its number in the
// source's index field. The writer must notice that there is nothing to export and leave both at
// -1.
TEST_F(RegzecWriter, NoNoticesNoExportAndTheIndexIsSetBack) {
  const int view = notices.list.CreateEmptyIndexList();
  notices.list.NastavAktualIndexOL(-1);
  notices.list.NastavAktualIndexOL(view);
  notices.source.index_field = view;
  TRegZecXml writer(&notices.source, protocol);
  EXPECT_FALSE(writer.Ready());
  EXPECT_TRUE(host->saw(" Neexistují data pro výstup...export ukončen"));
  // Checked while the writer still exists, so the index is set back without waiting for its
  // destructor, and without a run.
  EXPECT_EQ(notices.source.index_field, -1);
  EXPECT_EQ(notices.list.PrectiIndexOL(), -1);
}

}  // namespace
}  // namespace pel::filings::cssz::regzec::test

namespace pel::filings::cssz::regzec::test {
namespace {

TEST_F(RegzecWriter, EmployerItemsComeFromTheFilesHeader) {
  payrolldata::TParSocPO26Rec record;
  record.SetOfficeNumber(214);
  // The memory record keeps its texts in Windows-1250.
  record.set(payrolldata::parsocpo26::NAZEV_ZAMESTNAVATELE,
             core::FromUtf8(core::CodeTable::Windows1250, "Strojírny Kovra a.s."));
  record.set(payrolldata::parsocpo26::VARIABILNI_SYMBOL, "9876543210");
  payrolldata::Type_ParSocPO26_obj header(record);
  // Turns the header's values into the text the writer takes: the office number 214 becomes "214",
  // and the name is converted from Windows-1250 to UTF-8.
  const TRegEmployer employer = EmployerFromHeader(header);
  EXPECT_EQ(employer.office, "214");
  EXPECT_EQ(employer.variable_symbol, "9876543210");
  EXPECT_EQ(employer.name, "Strojírny Kovra a.s.");

  // Replaces the employer the fixture filled in, and must come before the export, which takes dep
  // and the comp element from here.
  notices.source.employer = employer;
  notices.Add(1, CzechHire());
  Export();
  EXPECT_NE(xml.find("dep=\"214\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<comp vs=\"9876543210\" nam=\"Strojírny Kovra a.s.\"/>"), std::string::npos) << xml;
  ExpectValid();
}

}  // namespace
}  // namespace pel::filings::cssz::regzec::test

namespace pel::filings::cssz::regzec::test {
namespace {

TEST_F(RegzecWriter, AnItemTheDefinitionsLackIsSkippedAfterItsBox) {
  // The shipped catalogue without the definition of the title (10055).
  const std::string folder = dir.path() + "/tab/";
  // The changed catalogue goes into the temporary folder, so the shipped tables stay as they are
  // for the other tests.
  std::filesystem::create_directories(folder);
  for (const char* name : {"JMHZCIS.TXT", "JMHZPOL.TXT", "REGZAMPOL.TXT"}) {
    std::ifstream in(testsupport::BuiltPath(std::string("suite/GLOBAL/TAB/") + name), std::ios::binary);
    std::ofstream out(folder + name, std::ios::binary);
    // The tab after the number keeps longer numbers with the same start. Binary mode leaves the
    // rest of each line as it is, and both streams close at the end of each pass, so the tables
    // are complete before they are loaded.
    for (std::string line; std::getline(in, line);)
      if (line.rfind("10055\t", 0) != 0) out << line << "\n";
  }
  // Takes the place of the catalogue loaded in SetUp. TearDown resets it and the next SetUp loads
  // the shipped one again.
  jmhz::LoadCatalogueData(folder);
  Items items = CzechHire();
  items["10055"] = "Ing.";
  notices.Add(1, items);
  Export();
  // The missing definition shows up in a message box with the item's number. It is not counted,
  // and the notice goes on without its title.
  EXPECT_TRUE(host->saw("Interní chyba vyhledávání: 10055")) << host->texts();
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(exported, 1);
  EXPECT_EQ(xml.find("tit="), std::string::npos);
  ExpectValid();
}

}  // namespace
}  // namespace pel::filings::cssz::regzec::test

namespace pel::filings::cssz::regzec::test {
namespace {

// The builder writes "0" for no reason of the unemployment block and no
// health restriction; the schema knows no such code. The shipped
// definitions give both their code-list type, so the item rule takes the
// "0" for not filled and leaves the attribute out.
TEST_F(RegzecWriter, ZerosOfCodeListItemsAreLeftOutByTheShippedDefinitions) {
  struct ZeroCase {
    const char* what;
    Items changes;
    std::vector<std::string> absent;
    std::vector<std::string> present;
  };
  // Has no reason item yet; the zero is added below. The other items are those of an ended
  // employment, so the block is written and just its rsn attribute has to be missing.
  const Items leaver = {{"10008", "2"}, {"10224", "31.03.2026"}, {"10228", "1"}, {"10225", "N"},
                        {"10525", "1"}, {"10380", "4"}, {"10378", "A"}, {"10379", "A"}};
  std::vector<ZeroCase> cases = {
      {"no health restriction", {{"10085", "0"}, {"10090", "N"}}, {"<healtrest", "ztp="}, {"sur="}},
      {"a health restriction is still written", {{"10085", "2"}, {"10086", "01.01.2020"}, {"10090", "N"}},
       {}, {"<healtrest type=\"2\"", "fro=\"2020-01-01\""}},
      {"no reason of the unemployment block", leaver, {"rsn="}, {"belong=\"A\""}},
  };
  // Reaches the third case by its position, so a case put in before it would take the zero
  // instead.
  cases[2].changes["10376"] = "0";
  for (const ZeroCase& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = core::TExtInfotext{};
    notices.list.Clear();
    Items items = CzechHire();
    for (const auto& [k, v] : c.changes) items[k] = v;
    notices.Add(31, items);
    Export();
    EXPECT_EQ(exported, 1) << Lines();
    // Absence alone would also hold for an empty text, so the exported count above and the texts
    // that must be present show that a real file was read.
    for (const std::string& text : c.absent) EXPECT_EQ(xml.find(text), std::string::npos) << text << "\n" << xml;
    for (const std::string& text : c.present) EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
    // Passing the schema is the point of the rule: a written "0" would be a code the schema does
    // not know.
    ExpectValid();
  }
}

}  // namespace
}  // namespace pel::filings::cssz::regzec::test
