// The payment overview's text and XML exports: the three text layouts byte
// for byte, the checks of a record and of the payer with their protocol
// lines, the XML document against the schema, and the files a failed run
// leaves as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/healthoverview/HealthPaymentOverview.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "payrolldata/accounting/premium_overview.h"
#include "platform/files/shared_file.h"
#include "records/dfd/Data_obj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

using namespace pel;
using namespace pel::filings::healthoverview;

namespace {

// Binary mode keeps the \r\n pairs as they are on disk, which the byte comparisons and sizes need.
// A file that cannot be opened reads as an empty text.
std::string ReadExportedText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Joins the protocol into one text, for searching part of a line and for showing the whole
// protocol when an expectation fails.
std::string ProtocolText(const core::TExtInfotext& p) {
  std::string out;
  for (const auto& l : p.Lines()) out += l.Text + "\n";
  return out;
}

// Kind and whole text must both match. Comparing the result with 1 therefore proves that the line
// is there and also that it was not written twice.
int CountLinesOfKind(const core::TExtInfotext& p, std::uint8_t kind, std::string_view text) {
  int n = 0;
  for (const auto& l : p.Lines())
    if (l.Kind == kind && l.Text == text) ++n;
  return n;
}

// The valid payer the tests start from. Several values need work before they fit the document: the
// ampersand is escaped, the postcode loses its blank, the phone becomes 420541000111 and the
// company number is filled to eight digits.
TOverviewPayer Payer() {
  return {"1234567", "1", "Stavby & syn s.r.o.", "Dlouhá", "12/3a", "602 00", "Brno", "+420 541 000 111"};
}

// An empty correction date, the default, makes the row a regular overview; a filled one makes it a
// correction.
TPaymentOverviewRow Row(std::string code, std::string employees, std::string bases, std::string premium,
                        std::string due, std::string corrected = "") {
  return {std::move(code), std::move(employees), std::move(bases), std::move(premium), std::move(due),
          std::move(corrected)};
}

// One fixture serves the text, XML and input suites through the aliases below, so each suite
// reports under its own name. It replaces the dialog host for the length of a test, which lets the
// tests read message boxes as recorded entries instead of having them shown.
struct Export : ::testing::Test {
  Export() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, because h no longer points to the host after it.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The rows are given for any insurer; the tests call SetInsurerCode afterwards to choose whose
  // rows and which layout are exported. The exporter writes into the fixture's protocol through a
  // pointer, so both have to live equally long.
  TPlehledDat Exporter(std::vector<TPaymentOverviewRow> rows, TOverviewPayer payer = Payer(),
                       TOverviewPeriod period = {"2026", "3"}) {
    return TPlehledDat(std::move(rows), &protocol, std::move(payer), std::move(period));
  }
  // An empty result means that the document is valid; otherwise the text names what the schema
  // rejects, and the failing expectation prints it.
  std::string SchemaErrors(const std::string& bytes) const {
    return xml::SchemaErrors(
        testsupport::SourcePath("filings/schemas/vzp/prehledPlatbyZamestnavatele_2025_v8.xsd"), bytes);
  }

  samples::TempDir dir;
  core::TExtInfotext protocol;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

using HealthOverviewText = Export;
using HealthOverviewXml = Export;
using HealthOverviewInput = Export;

// ---- text ---------------------------------------------------------------------------------

TEST_F(HealthOverviewText, EachInsurerGetsItsLayoutByteForByte) {
  struct Case {
    int insurer;
    std::vector<TPaymentOverviewRow> rows;
    std::string file;
  };
  // The layouts differ in more than order. 211 has a header and amounts with two decimals, 111
  // fills its numbers with zeros from the left (6075 ends the line as 000000006075), and 205 fills
  // with blanks from the right. The 205 line opens with 01234567, 01, 205 and 202603, and a
  // correction adds the letter O and its date after the due date.
  const std::vector<Case> cases = {
      {211,
       {Row("211", "12", "250000", "33750", "20.04.2026")},
       "%H76R01234567   032026"
       "12   250000.00   33750.00    \r\n"},
      // A correction for VZP ČR carries no correction data in its line.
      {111,
       {Row("111", "3", "45000", "6075", "20.04.2026", "25.04.2026")},
       "0123456701032026"
       "0000000003000000045000000000006075\r\n"},
      // The regular line after a correction of the same insurer ends in nine blanks.
      {205,
       {Row("205", "4", "80000", "10800", "20.04.2026", "28.04.2026"), Row("205", "5", "90000", "12150", "20.04.2026")},
       "0123456701205202603"
       "4    80000     10800     20042026O28042026\r\n"
       "0123456701205202603"
       "5    90000     12150     20042026         \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insurer);
    // The protocol is emptied in place, so its address stays valid for the exporter made next and
    // lines of the previous case cannot be counted again.
    protocol = {};
    auto exporter = Exporter(c.rows);
    // The code has to be set before the export, as it decides both the layout and the rows taken.
    exporter.SetInsurerCode(c.insurer);
    const std::string path = dir.path() + "overview_" + std::to_string(c.insurer);
    EXPECT_TRUE(exporter.ExportText(path)) << ProtocolText(protocol);
    EXPECT_EQ(ReadExportedText(path), c.file);
    // The 111 case writes a line of the error kind about its correction, yet the count stays 0.
    EXPECT_EQ(exporter.ErrorCount(), 0);
    EXPECT_EQ(exporter.ExportedCount(), static_cast<int>(c.rows.size()));
    // FileName gives the last part of the path without the folder.
    EXPECT_EQ(exporter.FileName(), "overview_" + std::to_string(c.insurer));
  }
}

// The hint has the error kind in the protocol, but the run still returns true and ends with the
// success line. Code that judges a run by the kinds of its lines would get this case wrong.
TEST_F(HealthOverviewText, TheVzpCorrectionHintIsShownButNotCounted) {
  auto exporter = Exporter({Row("111", "3", "45000", "6075", "20.04.2026", "25.04.2026")});
  exporter.SetInsurerCode(111);
  EXPECT_TRUE(exporter.ExportText(dir.path() + "vzp"));
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "U VZP nelze přihrát opravu elektronicky."), 1);
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineInfoEmphasised,
                             "Export do souboru : " + dir.path() + "vzp byl úspěšně proveden."),
            1);
  // The protocol still shows the correction date, although the exported line for 111 leaves it
  // out.
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineInfo,
                             "Kód poj.: 111/ Počet zam.: 3/ Vym. zákl. : 45000/ Pojistné: 6075/ Dat.spl.:20.04.2026"
                             "/ Dat.opr.: 25.04.2026"),
            1);
}

// The text export checks a record but writes it all the same; the errors show in the result, the
// count and the failed list. The XML export differs, as it writes no file when a check fails.
TEST_F(HealthOverviewText, ARecordWithErrorsIsWrittenAndTheRunFails) {
  struct Case {
    TPaymentOverviewRow row;
    std::vector<std::string> errors;
  };
  // An empty due date breaks two checks and counts twice, while 00.00.0000 counts as not filled in
  // and gives one error. 31.02.2026 has the right form but is no day of the calendar, and
  // 20.14.2026 has no such month. Three empty numbers give three separate errors.
  const std::vector<Case> cases = {
      {Row("207", "4", "80000", "10800", ""),
       {"Chyba : není vyplněn datum splatnosti pojistného", "Chyba : není vyplněn datum splatnosti"}},
      {Row("207", "4", "80000", "10800", "00.00.0000"), {"Chyba : není vyplněn datum splatnosti pojistného"}},
      {Row("207", "4", "80000", "10800", "31.02.2026"), {"Chybně zadané datum splatnosti"}},
      {Row("207", "4", "80000", "10800", "20.04.2026", "20.14.2026"), {"Chybně zadané datum opravy"}},
      // A correction on the due date itself is no later than it.
      {Row("207", "4", "80000", "10800", "20.04.2026", "20.04.2026"),
       {"Datum opravy musí být větší ( pozdější ) než datum splatnosti"}},
      {Row("207", "", "", "", "20.04.2026"),
       {"Chyba : není vyplněn počet pojištěnců", "Chyba : není vyplněn součet vyměřovacích základů",
        "Chyba : není vyplněna celková výše pojistného"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errors.front());
    protocol = {};
    auto exporter = Exporter({c.row});
    exporter.SetInsurerCode(207);
    const std::string path = dir.path() + "ozp";
    // The same path serves all cases, so each run replaces the file of the one before it.
    EXPECT_FALSE(exporter.ExportText(path));
    EXPECT_EQ(exporter.ErrorCount(), static_cast<int>(c.errors.size())) << ProtocolText(protocol);
    for (const auto& e : c.errors) EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, e), 1) << e;
    // The failed list names the overview by insurer, not by file. The line length checked next is
    // 61 columns plus \r\n, the same for empty fields as for filled ones, because each field keeps
    // its width.
    EXPECT_EQ(exporter.FailedList(), std::vector<std::string>{"PPPZ_207"});
    // The line is still in the file.
    EXPECT_EQ(ReadExportedText(path).size(), 63u);
    EXPECT_EQ(CountLinesOfKind(protocol, core::kLineErrorEmphasised,
                               "Počet Chyb :" + std::to_string(c.errors.size())),
              1);
  }
  // Record errors are no transfer failure: no message box.
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

// A save that breaks at its last step must leave the previous export readable, and the user has to
// learn of it both in the protocol and in a message box.
TEST_F(HealthOverviewText, AFailedSaveLeavesTheOldFileAndSaysSo) {
  const std::string path = dir.write_file("ozp", "the export of last month\r\n");
  // The hook is a plain function pointer, to which a lambda without captures converts. Returning
  // true makes the given stage fail. Here this is the rename, the step that would put the new
  // content in place of the old file.
  static bool (*const fail_rename)(platform::SafeWriteStage) = [](platform::SafeWriteStage s) {
    return s == platform::SafeWriteStage::Rename;
  };
  // The former hook is put back directly after the export and before the checks. An ASSERT that
  // leaves the test early would otherwise keep the failing hook set for the tests that follow.
  const auto previous = platform::set_safe_write_failure_hook(fail_rename);
  auto exporter = Exporter({Row("207", "4", "80000", "10800", "20.04.2026")});
  exporter.SetInsurerCode(207);
  const bool ok = exporter.ExportText(path);
  (void)platform::set_safe_write_failure_hook(previous);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadExportedText(path), "the export of last month\r\n");
  // The text begins with a blank of its own, so the message box below, which adds it after another
  // blank, shows two in a row.
  const std::string failure = " soubor : " + path + " je poškozen nebo nepřístupný";
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, failure), 1);
  // The failed save itself counts as one error; the record had none.
  EXPECT_EQ(exporter.ErrorCount(), 1);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Chyba v převáděných datech " + failure + ", převod dat bude přerušen.");
  // Nothing but the old file and no leftover temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// The letter stands in the bases field because the text export copies that field without testing
// that it is a number, which brings a non-ASCII letter into the line.
TEST_F(HealthOverviewText, LettersOfTheLineAreCodePage852) {
  auto exporter = Exporter({Row("209", "1", "Š", "1", "20.04.2026")});
  exporter.SetInsurerCode(209);
  EXPECT_TRUE(exporter.ExportText(dir.path() + "skoda"));
  const std::string file = ReadExportedText(dir.path() + "skoda");
  // Š takes two bytes in UTF-8 but one here. A line converted after its fields were filled by byte
  // count would come out shorter than 63.
  ASSERT_EQ(file.size(), 63u);
  // Offset 24 is the first byte of the bases: 19 bytes of company, insurer and period, then 5 for
  // the number of employees.
  EXPECT_EQ(static_cast<unsigned char>(file[24]), 0xE6);  // Š in code page 852
}

// ---- XML ----------------------------------------------------------------------------------

// A control character in the payer's name has no place in XML: the file is
// refused with the text named, never written with it.
TEST_F(HealthOverviewXml, AControlCharacterInTheNameRefusesTheFile) {
  TOverviewPayer payer = Payer();
  // The escape ends at the s, which is no hexadecimal digit; a letter from a to f in its place
  // would become part of the character's code.
  payer.name = "Stavby\x02syn";
  auto exporter = Exporter({Row("205", "007", "12 345,5", "1500,00", "20.04.2026")}, payer);
  exporter.SetInsurerCode(205);
  const std::string path = dir.path() + "01234567.XML";
  EXPECT_FALSE(exporter.ExportXml(path));
  // The protocol shows a blank in place of the control character, so the line itself stays
  // printable.
  EXPECT_NE(ProtocolText(protocol).find("Text \"Stavby syn\" obsahuje řídicí znak, který XML nepřenese."),
            std::string::npos)
      << ProtocolText(protocol);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(HealthOverviewXml, TheDocumentIsTheSchemasAndItsValuesNormalised) {
  // The three numbers are written as a user might type them: leading zeros, a blank between
  // thousands, a decimal comma and needless decimals.
  auto exporter = Exporter({Row("205", "007", "12 345,5", "1500,00", "20.04.2026")});
  exporter.SetInsurerCode(205);
  const std::string path = dir.path() + "01234567.XML";
  ASSERT_TRUE(exporter.ExportXml(path)) << ProtocolText(protocol);
  const std::string bytes = ReadExportedText(path);
  // The comparison fixes element order, tabs and line ends as well as values. 12 345,5 becomes
  // 12345.50 and 1500,00 becomes 1500, while 007 keeps its zeros. The month is 3 in its own
  // element but 03 in the internal identification. The payer's number is 01234567 followed by 01.
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<prehledPlatbyZamestnavatele xmlns=\"" + OverviewNamespaceUri() + "\">\r\n"
            "\t<identifikacePredmetuPodaniText>Přehled platby zaměstnavatele pro ZP 2026+</identifikacePredmetuPodaniText>\r\n"
            "\t<identifikacePredmetuPodaniKod>1079e224-84f4-46e4-99e8-6095bd282301</identifikacePredmetuPodaniKod>\r\n"
            "\t<interniIdentifikacePodaniPodavatele>PPPZ-205-2026-03</interniIdentifikacePodaniPodavatele>\r\n"
            "\t<kodZdravotniPojistovny>205</kodZdravotniPojistovny>\r\n"
            "\t<typPrehledu>radny</typPrehledu>\r\n"
            "\t<identifikaceZamestnavatele>\r\n"
            "\t\t<identifikacniCisloPlatce>0123456701</identifikacniCisloPlatce>\r\n"
            "\t\t<nazevPlatce>Stavby &amp; syn s.r.o.</nazevPlatce>\r\n"
            "\t\t<adresaPlatceUlice>Dlouhá</adresaPlatceUlice>\r\n"
            "\t\t<adresaPlatceCisloPopisneOrientacni>12/3a</adresaPlatceCisloPopisneOrientacni>\r\n"
            "\t\t<adresaPlatcePsc>60200</adresaPlatcePsc>\r\n"
            "\t\t<adresaPlatceObec>Brno</adresaPlatceObec>\r\n"
            "\t\t<adresaPlatceTelefon>420541000111</adresaPlatceTelefon>\r\n"
            "\t</identifikaceZamestnavatele>\r\n"
            "\t<udajePlatby>\r\n"
            "\t\t<mesicHlaseni>3</mesicHlaseni>\r\n"
            "\t\t<rokHlaseni>2026</rokHlaseni>\r\n"
            "\t\t<pocetZamestnancu>007</pocetZamestnancu>\r\n"
            "\t\t<soucetZakladuPojistneho>12345.50</soucetZakladuPojistneho>\r\n"
            "\t\t<soucetPojistneho>1500</soucetPojistneho>\r\n"
            "\t</udajePlatby>\r\n"
            "</prehledPlatbyZamestnavatele>\r\n");
  // The schema is asked separately, because a text equal to the expected one would not show that
  // the expected one is itself valid.
  EXPECT_EQ(SchemaErrors(bytes), "");
  EXPECT_EQ(exporter.ExportedCount(), 1);
  // The protocol line carries the normalised values, the same as in the document, and not the
  // texts of the row.
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineInfo,
                             "Kód poj.: 205 / Typ: radny / Počet zam.: 007 / Vym. zákl.: 12345.50 / Pojistné: 1500"),
            1);
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineInfoEmphasised,
                             "Export do XML souboru : " + path + " byl úspěšně proveden."),
            1);
}

// Empty optional items take two different ways: a missing organisation number is filled to 00, so
// the payer's number still has ten digits, while a missing phone leaves its element out
// altogether.
TEST_F(HealthOverviewXml, ACorrectionWithoutPhoneAndWithAnotherHostStillValidates) {
  TOverviewPayer payer = Payer();
  payer.phone = "";
  payer.org_number = "";
  auto exporter = Exporter({Row("111", "3", "45000", "6075", "20.04.2026", "25.04.2026")}, payer, {"2026", "12"});
  exporter.SetInsurerCode(111);
  const std::string path = dir.path() + "vzp.XML";
  ASSERT_TRUE(exporter.ExportXml(path)) << ProtocolText(protocol);
  const std::string bytes = ReadExportedText(path);
  // The correction date alone turns the type from radny to opravny.
  EXPECT_NE(bytes.find("\t<typPrehledu>opravny</typPrehledu>\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("<identifikacniCisloPlatce>0123456700<"), std::string::npos);
  // A month of two digits goes into the identification as it is.
  EXPECT_NE(bytes.find("PPPZ-111-2026-12<"), std::string::npos);
  EXPECT_EQ(bytes.find("adresaPlatceTelefon"), std::string::npos);
  EXPECT_EQ(SchemaErrors(bytes), "");
  // As in the text export, the note about VZP has the error kind but does not make the run fail.
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "!!! POZOR VZP zatím import XML nepodporuje !!!"), 1);

  EXPECT_EQ(OverviewNamespaceUri(), "http://xmlns.vzp.cz/PrehledPlatbyZamestnavatele/v1") << "the published namespace";
}

// Each row breaks one rule, so one error is expected and no file may appear. All of the cases end
// in the same message box; the reason itself is found in the protocol.
TEST_F(HealthOverviewXml, AFailedOverviewCheckWritesNoFile) {
  struct Case {
    TPaymentOverviewRow row;
    TOverviewPeriod period;
    std::string message;
  };
  const TOverviewPeriod march{"2026", "3"};
  // The limits lie close to the values: month 13, year 1999 and 0 employees are each just outside.
  // 1234.567 has a third decimal, which is refused and not rounded, and 123456789012345 is a plain
  // number but too long. The premium 10800,50 fails because it must be whole. A correction on the
  // due date is not later than it.
  const std::vector<Case> cases = {
      {Row("213", "4", "80000", "10800", "20.04.2026"), {"2026", "13"}, "měsíc hlášení musí být 1 až 12"},
      {Row("213", "4", "80000", "10800", "20.04.2026"), {"1999", "3"}, "rok hlášení musí být 2000 až 2099"},
      {Row("213", "0", "80000", "10800", "20.04.2026"), march, "počet zaměstnanců musí být kladné celé číslo"},
      {Row("213", "4", "1234.567", "10800", "20.04.2026"), march,
       "součet základů pojistného musí být nezáporná částka s dvěma desetinnými místy"},
      {Row("213", "4", "123456789012345", "10800", "20.04.2026"), march,
       "součet základů pojistného musí být nezáporná částka s dvěma desetinnými místy"},
      {Row("213", "4", "80000", "10800,50", "20.04.2026"), march, "součet pojistného musí být nezáporné celé číslo"},
      {Row("213", "4", "80000", "10800", "20.04.2026", "32.04.2026"), march, "chybně zadané datum opravy"},
      {Row("213", "4", "80000", "10800", "20.04.2026", "20.04.2026"), march,
       "datum opravy musí být větší / pozdější než datum splatnosti"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + " " + c.row.bases);
    protocol = {};
    // The recorded boxes are cleared for each case, as exactly one is expected below and entries
    // would otherwise add up over the loop.
    host->clear();
    auto exporter = Exporter({c.row}, Payer(), c.period);
    exporter.SetInsurerCode(213);
    const std::string path = dir.path() + "rbp.XML";
    EXPECT_FALSE(exporter.ExportXml(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "Chyba : " + c.message), 1) << ProtocolText(protocol);
    EXPECT_EQ(exporter.ErrorCount(), 1);
    // A refused record does not count as exported, unlike in the text export, where its line is
    // written.
    EXPECT_EQ(exporter.ExportedCount(), 0);
    EXPECT_EQ(exporter.FailedList(), std::vector<std::string>{"PPPZ_213"});
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.text, "Chyba v převáděných datech , převod dat bude přerušen.");
  }
}

// The payer is checked apart from the record. Most faults refuse the document, but a name that is
// too long is shortened with a warning and the document is written.
TEST_F(HealthOverviewXml, ThePayersItemsAreReducedCutAndChecked) {
  struct Case {
    const char* what;
    TOverviewPayer payer;
    std::string error;  // empty: the document is written
  };
  // Starts from the valid payer and changes one item, so an error found can come from that item
  // alone.
  auto with = [](auto change) {
    TOverviewPayer p = Payer();
    change(p);
    return p;
  };
  // The checks apply to the reduced texts. Nine digits and the 01 of the organisation make 11
  // instead of 10, a name of blanks counts as empty, and "602 0" leaves four digits. The long name
  // has 81 characters.
  const std::vector<Case> cases = {
      {"nine-digit company ID", with([](auto& p) { p.company_id = "123456789"; }),
       "identifikační číslo plátce musí mít přesně 10 číslic = IČ + číslo účtárny"},
      {"no name", with([](auto& p) { p.name = "   "; }), "není vyplněn název plátce"},
      {"no street", with([](auto& p) { p.street = ""; }), "není vyplněna ulice plátce"},
      {"no house number", with([](auto& p) { p.house_number = ""; }),
       "není vyplněno číslo popisné/orientační plátce"},
      {"short postcode", with([](auto& p) { p.postcode = "602 0"; }), "PSČ plátce musí mít přesně 5 číslic bez mezery"},
      {"no town", with([](auto& p) { p.town = ""; }), "není vyplněna obec plátce"},
      {"31-digit phone", with([](auto& p) { p.phone = std::string(31, '5'); }),
       "telefon plátce smí obsahovat jen 1 až 30 číslic"},
      {"long name", with([](auto& p) { p.name = std::string(79, 'a') + "čč"; }), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = {};
    auto exporter = Exporter({Row("201", "4", "80000", "10800", "20.04.2026")}, c.payer);
    exporter.SetInsurerCode(201);
    const std::string path = dir.path() + "vozp.XML";
    // All cases share one path, so a file left by an earlier case must not pass for one written by
    // this one. Removing a file that is not there does no harm.
    std::filesystem::remove(path);
    EXPECT_EQ(exporter.ExportXml(path), c.error.empty()) << ProtocolText(protocol);
    if (c.error.empty()) {
      const std::string bytes = ReadExportedText(path);
      // The cut counts characters and not bytes: 79 letters a and one č make 80 characters but 81
      // bytes. Cutting at 80 bytes would split the č and leave invalid UTF-8.
      EXPECT_NE(bytes.find("<nazevPlatce>" + std::string(79, 'a') + "č</nazevPlatce>"), std::string::npos);
      EXPECT_EQ(SchemaErrors(bytes), "");
      EXPECT_EQ(CountLinesOfKind(protocol, core::kLineWarning,
                                 "Upozornění : položka název plátce byla zkrácena na 80 znaků"),
                1);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "Chyba : " + c.error), 1) << ProtocolText(protocol);
    }
  }
}

TEST_F(HealthOverviewXml, OneOverviewPerDocumentAndNoneWithoutARecord) {
  // Two rows of the same insurer and period cannot share a document. The second is not just left
  // out: the whole run fails and no file is written.
  auto exporter = Exporter(
      {Row("209", "4", "80000", "10800", "20.04.2026"), Row("209", "5", "90000", "12150", "20.04.2026")});
  exporter.SetInsurerCode(209);
  EXPECT_FALSE(exporter.ExportXml(dir.path() + "a.XML"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "a.XML"));
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError,
                             "Chyba : XSD povoluje v jednom XML pouze jeden přehled platby pro jednu pojišťovnu a "
                             "období. Další záznam byl přeskočen."),
            1);
  EXPECT_EQ(exporter.FailedList(), std::vector<std::string>{"PPPZ_209"});

  // The same exporter runs again for an insurer without any row, which fails in its own way.
  exporter.SetInsurerCode(201);
  EXPECT_FALSE(exporter.ExportXml(dir.path() + "b.XML"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "b.XML"));
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "Chyba : nebyla nalezena data pro pojišťovnu 201"), 1);
  // The count covers the second run alone; it does not go on from the first.
  EXPECT_EQ(exporter.ErrorCount(), 1);
  // The protocol, in contrast, was not emptied in between, so each of the two runs has left its
  // line with 0 items.
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "Počet exportovaných položek : 0"), 2);
}

// ---- what the exports read ------------------------------------------------------------------

class Params : public records::Type_Data_obj {
 public:
  explicit Params(std::map<std::string, std::string> items) : items_(std::move(items)) {}
  // A missing key empties the text and returns false. The number is 0 in either case, so what the
  // tests read comes from the text alone. The key is copied into a string because this map cannot
  // be searched with a string_view, and upper and lower case are told apart.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = 0;
    auto it = items_.find(std::string(key));
    text = it == items_.end() ? "" : it->second;
    return it != items_.end();
  }

 private:
  std::map<std::string, std::string> items_;
};

// Follows values from a stored record into a row and on into both files, then reads payer and
// period from a parameter source.
TEST_F(HealthOverviewInput, RecordsAndParametersAreReadAsTrimmedTexts) {
  payrolldata::Type_PrehledPlatPoj_obj record;
  for (const auto& [key, value] : {std::pair{"P_PojK", "211"}, std::pair{"P_PocetZamPrehled", "12"},
                                   std::pair{"P_VymZakladZP", "250000"}, std::pair{"P_Pojistne", "33750"},
                                   std::pair{"P_Splatnost", "20.04.2026"}, std::pair{"P_DatOpravy", "28.04.2026"}})
    ASSERT_TRUE(record.SetItemByKey(key, value)) << key;
  // The expectations below pin which key feeds which field; two swapped fields would still
  // compile, as all of them are strings.
  const TPaymentOverviewRow row = OverviewRowOf(record);
  EXPECT_EQ(row.insurer_code, "211");
  EXPECT_EQ(row.employees, "12");
  EXPECT_EQ(row.bases, "250000");
  EXPECT_EQ(row.premium, "33750");
  EXPECT_EQ(row.due_date, "20.04.2026");
  EXPECT_EQ(row.correction_date, "28.04.2026");
  // A record without a correction date is a regular overview in both exports.
  payrolldata::Type_PrehledPlatPoj_obj regular;
  ASSERT_TRUE(regular.SetItemByKey("P_PojK", "205"));
  ASSERT_TRUE(regular.SetItemByKey("P_PocetZamPrehled", "4"));
  ASSERT_TRUE(regular.SetItemByKey("P_VymZakladZP", "80000"));
  ASSERT_TRUE(regular.SetItemByKey("P_Pojistne", "10800"));
  ASSERT_TRUE(regular.SetItemByKey("P_Splatnost", "20.04.2026"));
  auto exporter = Exporter({OverviewRowOf(regular)});
  exporter.SetInsurerCode(205);
  ASSERT_TRUE(exporter.ExportText(dir.path() + "regular.H01")) << ProtocolText(protocol);
  // The correction field starts at offset 52, after 19, 5, 10, 10 and 8 bytes. Its nine blanks
  // stand for the letter O and the eight digits of a date.
  EXPECT_EQ(ReadExportedText(dir.path() + "regular.H01").substr(52), std::string(9, ' ') + "\r\n");
  ASSERT_TRUE(exporter.ExportXml(dir.path() + "regular.XML")) << ProtocolText(protocol);
  EXPECT_NE(ReadExportedText(dir.path() + "regular.XML").find("<typPrehledu>radny<"), std::string::npos);

  // Blanks are put around some values to show that they are trimmed at both ends.
  Params params({{"P001", " Stavby s.r.o. "}, {"P002", "1234567 "}, {"P003", "1"}, {"p053", "Dlouhá"},
                 {"P073", "12"}, {"P013", "602 00"}, {"P012", "Brno"}, {"P015", "2026"}, {"P016", " 3"}});
  const TOverviewPayer payer = OverviewPayerOf(params, " 541000111 ");
  EXPECT_EQ(payer.name, "Stavby s.r.o.");
  EXPECT_EQ(payer.company_id, "1234567");
  EXPECT_EQ(payer.street, "Dlouhá");
  // The blank inside the postcode stays at this point; it is taken out later, when the XML
  // document is made.
  EXPECT_EQ(payer.postcode, "602 00");
  // The phone is handed in as an argument of its own and is trimmed like the parameters.
  EXPECT_EQ(payer.phone, "541000111");
  const TOverviewPeriod period = OverviewPeriodOf(params);
  EXPECT_EQ(period.year, "2026");
  EXPECT_EQ(period.month, "3");
}

// Without rows Ready returns false and tells the user so in a box.
TEST_F(HealthOverviewInput, NoRowsIsNotReadyAndTheInsurersAreListedOnce) {
  auto empty = Exporter({});
  EXPECT_FALSE(empty.Ready());
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, " Neexistují data pro výstup...export ukončen");

  auto exporter = Exporter({Row("205", "1", "1", "1", "20.04.2026"), Row("111", "1", "1", "1", "20.04.2026"),
                            Row("205", "1", "1", "1", "20.04.2026")});
  EXPECT_TRUE(exporter.Ready());
  // The insurers come in the order of their first row and are not sorted: 205 stays before 111,
  // and its second row adds nothing.
  EXPECT_EQ(exporter.Insurers(), (std::vector<std::string>{"205", "111"}));
}

TEST_F(HealthOverviewInput, NumbersAreNormalisedForTheDocument) {
  // Decimals are dropped when they are zeros. 15.50 is kept as it is, so that the later check can
  // refuse it and no amount is changed unnoticed. The no-break space is written in two literals
  // because the escape would otherwise swallow the digits 500.
  const std::vector<std::pair<std::string, std::string>> whole = {
      {"1500,00", "1500"}, {" 1 500 ", "1500"}, {"1\xC2\xA0" "500", "1500"}, {"15.50", "15.50"}, {"007", "007"}};
  for (const auto& [in, out] : whole) EXPECT_EQ(NormaliseWholeNumber(in), out) << in;
  // The result has two decimals where the input has at most two: 100, becomes 100.00. A third
  // decimal is left standing for the check to refuse.
  const std::vector<std::pair<std::string, std::string>> bases = {
      {"12 345,5", "12345.50"}, {"100", "100.00"}, {"100,", "100.00"}, {"1234.567", "1234.567"}, {"0,25", "0.25"}};
  for (const auto& [in, out] : bases) EXPECT_EQ(NormaliseBases(in), out) << in;
}


// Varied employees of one insurer, their month's totals taken to the
// overview as the list holds them: a file written passes the published
// schema, an overview without data writes none and counts its error.
struct PpzVariedCase {
  // Also used as the name of the generated test, so it may hold only letters, digits and
  // underscores and must differ from case to case.
  const char* what;
  // A plain function pointer, so the lambdas of the cases cannot capture anything.
  void (*change)(THealthOverviewEmployee&);
  TOverviewPayer payer;
  bool written;
};

// An employee of insurer 111 who counts in the overview without any change; 31 actual days cover
// the whole of March. Each case alters only what it is about.
THealthOverviewEmployee OverviewEmployee() {
  THealthOverviewEmployee e;
  e.insurer = 111;
  e.insured_kind = 1;
  e.base = 42000;
  e.actual_days = 31;
  e.identity_key = "8001011234";
  return e;
}

// Joins the shared fixture with the parameter, so the cases have the same exporter, protocol and
// folder as the tests above.
struct PpzVariedEmployees : Export, ::testing::WithParamInterface<PpzVariedCase> {};

TEST_P(PpzVariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const PpzVariedCase& c = GetParam();
  THealthOverviewEmployee e = OverviewEmployee();
  c.change(e);
  std::vector<TPaymentOverviewRow> rows;
  // The rows come from the computed totals and not from fixed texts, so the test covers the way
  // from an employee to the file. An employee who does not count leaves no totals at all.
  for (const THealthOverviewTotals& t : ComputeOverviewTotals({e}, {1, 3, 2026}, 2026, "20.04.2026"))
    rows.push_back(Row(std::to_string(t.insurer), std::to_string(t.counted), std::to_string(t.bases),
                       std::to_string(t.premium), t.due_date));
  // With no rows at all the test would meet the case of an empty list. A row of 205 keeps the list
  // filled, so the error must be that insurer 111 has no data.
  if (rows.empty()) rows.push_back(Row("205", "1", "1000", "135", "20.04.2026"));  // another insurer's only
  auto exporter = Exporter(rows, c.payer);
  exporter.SetInsurerCode(111);
  const std::string path = dir.path() + "01234567.XML";
  EXPECT_EQ(exporter.ExportXml(path), c.written) << ProtocolText(protocol);
  if (c.written) {
    EXPECT_EQ(exporter.ErrorCount(), 0) << ProtocolText(protocol);
    EXPECT_EQ(SchemaErrors(ReadExportedText(path)), "");
    return;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // One error and no more: the missing data must not bring further checks of an empty record with
  // it.
  EXPECT_EQ(exporter.ErrorCount(), 1);
  EXPECT_EQ(CountLinesOfKind(protocol, core::kLineError, "Chyba : nebyla nalezena data pro pojišťovnu 111"), 1);
}

// Nine cases change the employee and two the payer. The payer cases put Czech letters, an
// ampersand and angle brackets into names and streets, which must be encoded and escaped for the
// file to pass the schema.
INSTANTIATE_TEST_SUITE_P(
    Cases, PpzVariedEmployees,
    ::testing::Values(
        PpzVariedCase{"part_time", [](THealthOverviewEmployee& e) { e.base = 12500; }, Payer(), true},
        PpzVariedCase{"leaver_in_the_month", [](THealthOverviewEmployee& e) { e.end_date = {15, 3, 2026}; },
                      Payer(), true},
        PpzVariedCase{"foreigner_without_birth_number",
                      [](THealthOverviewEmployee& e) { e.identity_key = "9977"; }, Payer(), true},
        PpzVariedCase{"agreement_at_the_minimum_base", [](THealthOverviewEmployee& e) {
                        e.work_status = 22;
                        // The base of 4500 still counts for work status 22 and gives a file.
                        e.base = 4500;
                      }, Payer(), true},
        PpzVariedCase{"agreement_without_insurance", [](THealthOverviewEmployee& e) {
                        // Insured kind 4 keeps the employee out of the totals although the base is
                        // still 42000.
                        e.insured_kind = 4;
                      }, Payer(), false},
        PpzVariedCase{"child_in_its_holidays", [](THealthOverviewEmployee& e) {
                        e.work_status = 28;
                        // With work status 28 a base of 3000 is enough for the employee to be
                        // counted.
                        e.base = 3000;
                      }, Payer(), true},
        PpzVariedCase{"spouse_in_a_further_employment",
                      [](THealthOverviewEmployee& e) { e.further_employment = true; }, Payer(), true},
        PpzVariedCase{"non_resident_insured_by_item986", [](THealthOverviewEmployee& e) {
                        // Kind 0 is overridden by the item set on the next line, so the employee
                        // is counted.
                        e.insured_kind = 0;
                        e.item986 = 1;
                      }, Payer(), true},
        PpzVariedCase{"no_actual_days", [](THealthOverviewEmployee& e) {
                        e.actual_days = 0;
                        // Days and base are both 0, and then the employee adds no overview, not
                        // even one with zero amounts.
                        e.base = 0;
                      }, Payer(), false},
        PpzVariedCase{"czech_diacritics_in_the_payer", [](THealthOverviewEmployee&) {},
                      TOverviewPayer{"1234567", "1", "Šťastná & Žďárský v.o.s.", "Čelakovského", "7", "591 01",
                                     "Žďár nad Sázavou", "541 000 111"},
                      true},
        PpzVariedCase{"ampersand_and_less_than_in_the_payer", [](THealthOverviewEmployee&) {},
                      TOverviewPayer{"1234567", "1", "Dvořák & <Syn>", "Za & <před>", "5", "602 00", "Brno", ""},
                      true}),
    [](const ::testing::TestParamInfo<PpzVariedCase>& info) { return std::string(info.param.what); });

}  // namespace
