// The collective notice read back as its recipients read it: the text file
// through iconv from code page 852, the XML through libxml2 against the
// insurers' published schema.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file_utils.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "filings/healthnotices/CollectiveNotice.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::healthnotices {
namespace {

namespace fs = std::filesystem;


// The ampersand, the blank in the postcode and the plus sign and blanks in the phone number are
// deliberate: the XML test expects them escaped or stripped.
PayerData CollectivePayer() {
  return {"1234567", "", "Strojírny & syn", "Dlouhá", "12", "602 00", "Brno", "+420 541 000 111"};
}

// A notice that passes the checks of both formats, so a test changes just the field it is about.
// The date is day, month and year without separators, and the postcode carries a blank that the
// export has to drop.
ChangeNoticeRow Notice(std::string personal, std::string surname, std::string date = "01022026") {
  ChangeNoticeRow r;
  r.insurer = 201;
  r.code = "P";
  r.identifier = "8001011234";
  r.surname = std::move(surname);
  r.first_name = "Jan";
  r.change_date = std::move(date);
  r.street = "Nádražní";
  r.house_number = "5";
  r.town = "Žďár";
  r.postcode = "591 01";
  r.personal_number = std::move(personal);
  return r;
}

// Everything a test may ask about one export, copied out because the exporter and its temporary
// directory are gone when Export returns. The return value and the file's existence are kept
// apart: a text export can return false and still leave a file.
struct ExportRun {
  bool ok = false;
  bool file = false;
  std::string bytes;
  std::vector<std::string> failed;
  std::vector<core::TDisplayLine> protocol;
  std::vector<std::string> messages;
  int errors = 0;
  int exported = 0;

  // Compares whole protocol lines, so a message with one more blank or a different ending does not
  // match.
  [[nodiscard]] bool Says(std::string_view text) const {
    return std::any_of(protocol.begin(), protocol.end(), [&](const auto& l) { return l.text == text; });
  }
};

// Runs one export in a directory of its own, so no earlier file can be mistaken for its result.
// The sink and the insurer code are set before the export starts, and the results are read while
// the directory still exists.
ExportRun Export(const std::vector<ChangeNoticeRow>& rows, int insurer, bool xml, PayerData payer = CollectivePayer()) {
  samples::TempDir dir;
  // The XML test expects this file name without its extension, 12345670, as the submission's
  // internal identifier, so renaming it here changes the expected document as well.
  const std::string path = dir.path() + (xml ? "/12345670.XML" : "/12345670.00");
  ExportRun run;
  TVzpDat exporter(rows, std::move(payer));
  exporter.SetMessageSink([&](const std::string& m) { run.messages.push_back(m); });
  exporter.SetInsurerCode(insurer);
  run.ok = xml ? exporter.ExportXml(path) : exporter.ExportText(path);
  run.file = fs::exists(path);
  run.bytes = core::ReadFileToString(path);
  run.failed = exporter.FailedEmployees();
  run.protocol = exporter.Protocol();
  run.errors = exporter.ErrorCount();
  run.exported = exporter.ExportedCount();
  return run;
}

// Decoding with an outside tool keeps the check independent of the exporter's own code page table.
// A failed conversion is reported with the tool's output, and the test goes on.
std::string FromCp852(const std::string& bytes) {
  const auto result = testsupport::RunTool({"iconv", "-f", "CP852", "-t", "UTF-8"}, bytes);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  return result.output;
}

// An empty result means that the document is valid; comparing with an empty string makes a failing
// test print the schema errors themselves.
std::string SchemaErrors(const std::string& document) {
  return xml::SchemaErrors(testsupport::SourcePath("filings/schemas/vzp/hromadneOznameniZamestnavatele_2025_v8.xsd"),
                           document);
}

// Pads to a width in characters, not bytes, by counting the bytes that do not continue a UTF-8
// sequence. "Žďár" has 7 bytes but 4 characters, so a width of 30 adds 26 blanks. The text must
// not be longer than the width, since the unsigned subtraction would wrap round.
std::string Padded(std::string_view text, std::size_t chars) {
  std::string out(text);
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  out.append(chars - n, ' ');
  return out;
}

// ---- text file ---------------------------------------------------------------

TEST(CollectiveNoticeText, LineHasFixedFieldsInCodePage852) {
  const ExportRun run = Export({Notice("17", "Šťastná")}, 201, false);
  ASSERT_TRUE(run.ok);
  ASSERT_EQ(run.bytes.size(), 140u) << "138 characters and CR LF";
  EXPECT_EQ(run.bytes.substr(138), "\r\n");
  // Field widths are 1, 10, 30, 24, 8, 30, 30 and 5, together 138. The fields therefore start at
  // bytes 0, 1, 11, 41, 65, 73, 103 and 133, and the other text tests cut the line at these
  // offsets. Code page 852 has one byte per character, so accents do not shift them.
  const std::string expected = "P" + Padded("8001011234", 10) + Padded("Šťastná", 30) + Padded("Jan", 24) + "01022026" +
                               Padded("Nádražní 5", 30) + Padded("Žďár", 30) + "59101\r\n";
  EXPECT_EQ(FromCp852(run.bytes), expected);
  EXPECT_TRUE(run.Says("Zaměstnanec o.č.: 17 Jan Šťastná"));
  EXPECT_TRUE(run.Says("Počet exportovaných položek : 1"));
}

TEST(CollectiveNoticeText, PostcodeIsRightAlignedAndZeroFilled) {
  struct Case {
    std::string postcode;
    std::string field;
    bool warned;
  };
  // The blank inside "591 01" is dropped before the field is filled, and "1234" gets a leading
  // zero without a warning. An empty postcode and a plain "0" both end as 00000, and both are
  // warned about as missing.
  for (const Case& c : std::vector<Case>{{"591 01", "59101", false},
                                         {"1234", "01234", false},
                                         {"", "00000", true},
                                         {"0", "00000", true}}) {
    ChangeNoticeRow row = Notice("1", "Novák");
    row.postcode = c.postcode;
    const ExportRun run = Export({row}, 201, false);
    ASSERT_EQ(run.bytes.size(), 140u) << c.postcode;
    // The postcode is the last field, bytes 133 to 137, right before CR LF.
    EXPECT_EQ(run.bytes.substr(133, 5), c.field) << c.postcode;
    EXPECT_EQ(run.Says("Upozornění : nevyplněno PSČ"), c.warned) << c.postcode;
    EXPECT_TRUE(run.ok) << "a missing postcode is a warning only";
  }
}

TEST(CollectiveNoticeText, NoticeWithErrorsIsStillWrittenAndReported) {
  // One notice with three gaps: date, first name and house number. That gives three errors, but
  // the employee is listed once among the failed ones.
  ChangeNoticeRow bad = Notice("42", "Malá", "");
  bad.first_name = "";
  bad.house_number = "";
  const ExportRun run = Export({Notice("7", "Novák"), bad}, 201, false);
  EXPECT_FALSE(run.ok);
  // Two lines of 140 bytes. The text export keeps a faulty notice in the file, where the XML
  // export drops it.
  EXPECT_EQ(run.bytes.size(), 280u) << "both notices are in the file";
  EXPECT_EQ(run.errors, 3);
  EXPECT_EQ(run.failed, std::vector<std::string>{"42"});
  EXPECT_TRUE(run.Says("Chyba : není vyplněno jméno pojištěnce"));
  EXPECT_TRUE(run.Says("Chyba : není vyplněn datum změny"));
  EXPECT_TRUE(run.Says("Chyba : není vyplněno číslo popisné"));
  EXPECT_TRUE(run.Says("Počet Chyb :3"));
  // The sink receives failures that break off the transfer; record errors go to the protocol and
  // the error count.
  EXPECT_TRUE(run.messages.empty()) << "record errors do not interrupt the transfer";
}

TEST(CollectiveNoticeText, LongSurnameIsCutWithoutWarning) {
  // One character more than the surname field holds.
  const std::string surname(31, 'X');
  const ExportRun run = Export({Notice("1", surname)}, 201, false);
  // The 31 bytes from offset 11 cover the surname field and the first byte of the next one. The J
  // of "Jan" there proves that the surplus X was cut and did not push the first name along.
  EXPECT_EQ(run.bytes.substr(11, 31), std::string(30, 'X') + "J");
  EXPECT_TRUE(std::none_of(run.protocol.begin(), run.protocol.end(),
                           [](const auto& l) { return l.text.find("zkrácena") != std::string::npos; }));
}

TEST(CollectiveNoticeText, NoticesOfInsurerAreWrittenInDateOrder) {
  ChangeNoticeRow other = Notice("9", "Jiná");
  other.insurer = 205;
  // The rows come in with the later date first and a row of insurer 205 between them. Two lines in
  // the file mean that the foreign row was filtered out, and Alfa of 3 January must precede Beta
  // of 15 February.
  const ExportRun run = Export({Notice("1", "Beta", "15022026"), other, Notice("2", "Alfa", "03012026")}, 201, false);
  ASSERT_EQ(run.bytes.size(), 280u);
  EXPECT_EQ(run.bytes.substr(11, 4), "Alfa");
  // The second line begins at byte 140, so its surname is at 151.
  EXPECT_EQ(run.bytes.substr(140 + 11, 4), "Beta");
}

TEST(CollectiveNoticeText, InsurerWithoutNoticesGetsEmptyFile) {
  // The one row belongs to 201 while the export runs for 207. The text format treats this as
  // success with an empty file; the XML format writes no file in the same situation.
  const ExportRun run = Export({Notice("1", "Novák")}, 207, false);
  EXPECT_TRUE(run.file);
  EXPECT_TRUE(run.bytes.empty());
  EXPECT_TRUE(run.ok);
  const auto count = std::find_if(run.protocol.begin(), run.protocol.end(),
                                  [](const auto& l) { return l.text == "Počet exportovaných položek : 0"; });
  ASSERT_NE(count, run.protocol.end());
  // The zero count is shown in the error style although the export itself returned true.
  EXPECT_EQ(count->style, core::TextStyle::Error);
}

TEST(CollectiveNoticeText, FailedWriteIsReportedAndOldFileKept) {
  samples::TempDir dir;
  const std::string path = dir.write_file("12345670.00", "old notice\r\n");
  // Makes the atomic write fail at its last stage, when the finished file would take the place of
  // the old one. Installing the hook returns the previous one, and the destructor puts that back
  // even when an ASSERT leaves the test early, so later tests write normally.
  struct FailRename {
    platform::SafeWriteFailureHook previous = platform::set_safe_write_failure_hook(
        [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
    ~FailRename() { platform::set_safe_write_failure_hook(previous); }
  } failing;
  TVzpDat exporter({Notice("1", "Novák")}, CollectivePayer());
  std::vector<std::string> messages;
  exporter.SetMessageSink([&](const std::string& m) { messages.push_back(m); });
  exporter.SetInsurerCode(201);
  EXPECT_FALSE(exporter.ExportText(path));
  // The text starts with a blank of its own, so the message built from it has two blanks after
  // "datech". The protocol line is compared with the same leading blank.
  const std::string failure = " soubor : " + path + " je poškozen nebo nepřístupný";
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Chyba v převáděných datech " + failure + ", převod dat bude přerušen.");
  EXPECT_EQ(exporter.ErrorCount(), 1);
  // The old content survives because the target is replaced by the rename alone.
  EXPECT_EQ(core::ReadFileToString(path), "old notice\r\n");
  EXPECT_TRUE(std::any_of(exporter.Protocol().begin(), exporter.Protocol().end(),
                          [&](const auto& l) { return l.text == failure && l.style == core::TextStyle::Error; }));
}

// ---- both files --------------------------------------------------------------

TEST(CollectiveNoticeBoth, StreetlessAddressMovesHouseNumberToTown) {
  // An address of a village without street names: the house number has to move to the town, or it
  // would be lost together with the street.
  ChangeNoticeRow row = Notice("1", "Novák");
  row.street = "";
  row.town = "Lhota";
  row.house_number = "12";
  const ExportRun text = Export({row}, 201, false);
  // The 60 bytes from offset 73 are the street and town fields together. The street stays blank
  // over its full width, and "Lhota 12" fills the town field.
  EXPECT_EQ(text.bytes.substr(73, 60), std::string(30, ' ') + Padded("Lhota 12", 30));
  EXPECT_TRUE(text.Says("Upozornění : nevyplněna ulice byla nahrazena názvem obce"));
  const ExportRun xml = Export({row}, 201, true);
  // In XML the street element is left out altogether rather than written empty, and the schema
  // accepts the address without it.
  EXPECT_NE(xml.bytes.find("\t\t\t<adresa>\r\n\t\t\t\t<obec>Lhota 12</obec>\r\n\t\t\t\t<psc>59101</psc>\r\n\t\t\t</adresa>"),
            std::string::npos)
      << xml.bytes;
  EXPECT_EQ(xml.bytes.find("<ulice>"), std::string::npos);
  EXPECT_EQ(SchemaErrors(xml.bytes), "");
}

TEST(CollectiveNoticeBoth, ForeignerIdentifierDependsOnChangeCode) {
  struct Case {
    std::string code;
    bool accepted;
  };
  // The identifier Z and eight digits is accepted with code P and refused with the other three
  // codes. The text export reports the error and still writes the line, while the XML export, left
  // without a valid notice, writes no file.
  for (const Case& c : std::vector<Case>{{"P", true}, {"O", false}, {"J", false}, {"Z", false}}) {
    ChangeNoticeRow row = Notice("5", "Smith");
    row.identifier = "Z12345678";
    row.code = c.code;
    const ExportRun text = Export({row}, 201, false);
    EXPECT_EQ(text.ok, c.accepted) << c.code;
    EXPECT_EQ(text.bytes.size(), 140u) << "written either way";
    EXPECT_EQ(text.Says("Chyba : přihlášený cizinec by měl mít jiný tvar identifikátoru pojištěnce(rod.č.)"),
              !c.accepted)
        << c.code;
    const ExportRun xml = Export({row}, 201, true);
    EXPECT_EQ(xml.file, c.accepted) << c.code;
    // The two exporters word this error differently and only the XML one names the code, so the
    // texts are not interchangeable.
    EXPECT_EQ(xml.Says("Chyba : přihlášený cizinec má pro kód " + c.code + " špatný tvar identifikátoru pojištěnce"),
              !c.accepted)
        << c.code;
  }
}

TEST(CollectiveNoticeBoth, CodesECAndQAreRefusedForInsurer211Only) {
  // The row and the exporter get the same insurer, so the notice is not filtered out before the
  // check. The same code passes for 201, which shows that the refusal depends on the insurer and
  // not on the code alone.
  for (const int insurer : {201, 211}) {
    ChangeNoticeRow row = Notice("3", "Novák");
    row.insurer = insurer;
    row.code = "E";
    const ExportRun text = Export({row}, insurer, false);
    EXPECT_EQ(text.Says("Chyba : Zkontrolujte zda je kód : E podporovaný kód změny pro ZP MVCR"), insurer == 211);
    const ExportRun xml = Export({row}, insurer, true);
    EXPECT_EQ(xml.Says("Chyba : zkontrolujte, zda je kód E podporovaný pro ZP MVČR"), insurer == 211);
    // The refused notice was the only one, hence no XML file for 211; the text file is not
    // affected by this rule.
    EXPECT_EQ(xml.file, insurer != 211);
  }
}

// ---- XML ---------------------------------------------------------------------

TEST(CollectiveNoticeXml, DocumentIsValidUtf8WithTabsAndEscapes) {
  // The surname brings together the characters with a meaning in XML. Angle brackets and double
  // quotes are expected as entities and the apostrophe as it is.
  ChangeNoticeRow row = Notice("1", "O'Brien <\"Ž\">");
  row.street = "Za & před";
  const ExportRun run = Export({row, Notice("2", "Černá")}, 201, true);
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(run.file);
  EXPECT_EQ(run.exported, 2);
  EXPECT_EQ(SchemaErrors(run.bytes), "");
  // The expected head is compared byte by byte, since the schema check would not notice a changed
  // indent or line end. It also fixes the clean-up of the payer's data: 1234567 becomes
  // 0123456700, "602 00" becomes 60200 and the phone number keeps its digits only.
  const std::string start =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<hromadneOznameniZamestnavatele xmlns=\"http://xmlns.vzp.cz/hromadneOznameniZamestnavatele/v1\">\r\n"
      "\t<identifikacePredmetuPodaniText>Hromadné oznámení zaměstnavatele 2026+</identifikacePredmetuPodaniText>\r\n"
      "\t<identifikacePredmetuPodaniKod>882b97d9-3a41-4552-887b-3942ae92c3ea</identifikacePredmetuPodaniKod>\r\n"
      "\t<interniIdentifikacePodaniPodavatele>12345670</interniIdentifikacePodaniPodavatele>\r\n"
      "\t<kodZdravotniPojistovny>201</kodZdravotniPojistovny>\r\n"
      "\t<identifikaceZamestnavatele>\r\n"
      "\t\t<identifikacniCisloPlatce>0123456700</identifikacniCisloPlatce>\r\n"
      "\t\t<nazevPlatce>Strojírny &amp; syn</nazevPlatce>\r\n"
      "\t\t<adresaPlatceUlice>Dlouhá</adresaPlatceUlice>\r\n"
      "\t\t<adresaPlatceCisloPopisneOrientacni>12</adresaPlatceCisloPopisneOrientacni>\r\n"
      "\t\t<adresaPlatcePsc>60200</adresaPlatcePsc>\r\n"
      "\t\t<adresaPlatceObec>Brno</adresaPlatceObec>\r\n"
      "\t\t<adresaPlatceTelefon>420541000111</adresaPlatceTelefon>\r\n"
      "\t</identifikaceZamestnavatele>\r\n"
      "\t<seznamZmenZamestnancu>\r\n";
  EXPECT_EQ(run.bytes.substr(0, start.size()), start) << "no byte-order mark, tabs, CR LF";
  EXPECT_NE(run.bytes.find("\t\t\t<prijmeni>O'Brien &lt;&quot;Ž&quot;&gt;</prijmeni>\r\n"), std::string::npos);
  // As a parser reads it, the same surname as the house escape wrote.
  const std::string canonical = testsupport::CanonicalXml(run.bytes);
  // Parsing turns the quote entities back into plain quotes and CR LF into a single line feed, so
  // this string differs from the raw one above although the surname is the same.
  EXPECT_NE(canonical.find("\t\t\t<prijmeni>O'Brien &lt;\"Ž\"&gt;</prijmeni>\n"), std::string::npos) << canonical;
  // An apostrophe written as an entity parses to the same text, so leaving it plain in the file
  // loses nothing.
  EXPECT_EQ(testsupport::CanonicalXml("<a>O&apos;Brien &lt;&quot;Ž&quot;&gt;</a>"), "<a>O'Brien &lt;\"Ž\"&gt;</a>");
  EXPECT_NE(run.bytes.find("<ulice>Za &amp; před 5</ulice>"), std::string::npos);
  // The stored 01022026 is day first; the document needs year, month and day with hyphens.
  EXPECT_NE(run.bytes.find("\t\t\t<datumZmeny>2026-02-01</datumZmeny>\r\n"), std::string::npos);
  EXPECT_TRUE(run.bytes.ends_with("\t</seznamZmenZamestnancu>\r\n</hromadneOznameniZamestnavatele>\r\n"));
}

// A control character in a name has no place in XML: the file is refused
// with the text named, never written with it.
TEST(CollectiveNoticeXml, AControlCharacterInANameRefusesTheFile) {
  // The second notice is valid and still nothing is written: this refusal covers the whole file,
  // unlike a failed record check, which drops just its own notice. The protocol shows the control
  // character as a blank. The hex escape ends after 01 because the next letter is no hex digit.
  const ExportRun run = Export({Notice("1", "Nov\x01ák"), Notice("2", "Černá")}, 201, true);
  EXPECT_FALSE(run.ok);
  EXPECT_FALSE(run.file);
  EXPECT_TRUE(run.Says("Chyba : Text \"Nov ák\" obsahuje řídicí znak, který XML nepřenese."));
}

TEST(CollectiveNoticeXml, IdentifierFormsOfTheSchema) {
  struct Case {
    std::string given;
    std::string written;  // empty: refused
  };
  // Accepted are nine or ten digits, where a slash or hyphen is dropped, and the letter M or Z
  // with eight digits, where a small letter becomes a capital. Seven digits after the Z, another
  // letter or eleven digits are refused.
  for (const Case& c : std::vector<Case>{{"800101/1234", "8001011234"},
                                         {"530101-123", "530101123"},
                                         {"m12345678", "M12345678"},
                                         {"Z1234567", ""},
                                         {"X12345678", ""},
                                         {"80010112345", ""},
                                         {"", ""}}) {
    ChangeNoticeRow row = Notice("8", "Novák");
    row.identifier = c.given;
    // The second notice is valid, so a file exists in the refused cases too and the schema check
    // has a document to read. It also shows that one refused notice does not stop the others: one
    // exported instead of two.
    const ExportRun run = Export({row, Notice("9", "Valid")}, 201, true);
    if (c.written.empty()) {
      EXPECT_TRUE(run.Says("Chyba : identifikátor pojištěnce neodpovídá XSD: " + c.given)) << c.given;
      EXPECT_EQ(run.failed, std::vector<std::string>{"8"}) << c.given;
      EXPECT_EQ(run.exported, 1) << c.given;
    } else {
      EXPECT_NE(run.bytes.find("<cisloPojistence>" + c.written + "</cisloPojistence>"), std::string::npos) << c.given;
      EXPECT_EQ(run.exported, 2) << c.given;
    }
    EXPECT_EQ(SchemaErrors(run.bytes), "") << c.given;
  }
}

TEST(CollectiveNoticeXml, RecordChecksAndWarnings) {
  // One change to a valid notice, the protocol line it must cause and whether the notice is
  // dropped. An empty line means that no particular message is expected.
  struct Case {
    const char* what;
    void (*change)(ChangeNoticeRow&);
    std::string line;
    bool refused;
  };
  // A bad code, date or surname refuses the notice. A bad postcode, a missing house number or an
  // overlong surname is a warning, and the file is still written.
  const std::vector<Case> cases{
      {"unknown code", [](ChangeNoticeRow& r) { r.code = "B"; },
       "Chyba : kód změny není vyplněn nebo není povolený: B", true},
      {"two-letter code", [](ChangeNoticeRow& r) { r.code = "PA"; },
       "Chyba : kód změny není vyplněn nebo není povolený: PA", true},
      {"lower-case code", [](ChangeNoticeRow& r) { r.code = "p"; }, "", false},
      {"no date", [](ChangeNoticeRow& r) { r.change_date = ""; },
       "Chyba : datum změny není vyplněn nebo není ve tvaru RRRR-MM-DD", true},
      {"no surname", [](ChangeNoticeRow& r) { r.surname = " "; }, "Chyba : není vyplněno příjmení pojištěnce", true},
      {"short postcode", [](ChangeNoticeRow& r) { r.postcode = "1234"; },
       "Upozornění : PSČ pojištěnce není ve tvaru 5 číslic, nebude zapsáno: 1234", false},
      {"no house number", [](ChangeNoticeRow& r) { r.house_number = ""; },
       "Upozornění : není vyplněno číslo popisné pojištěnce", false},
      {"long surname", [](ChangeNoticeRow& r) { r.surname = std::string(61, 'Y'); },
       "Upozornění : položka příjmení pojištěnce byla zkrácena na 60 znaků", false},
  };
  // Each case exports a single notice, so a refused one leaves nothing to write: the file is
  // missing and a second protocol line says that no valid item was found.
  for (const Case& c : cases) {
    ChangeNoticeRow row = Notice("4", "Novák");
    c.change(row);
    const ExportRun run = Export({row}, 201, true);
    if (!c.line.empty()) {
      EXPECT_TRUE(run.Says(c.line)) << c.what;
    }
    EXPECT_EQ(run.file, !c.refused) << c.what;
    if (c.refused) {
      EXPECT_TRUE(run.Says("Chyba : pro pojišťovnu 201 nebyla nalezena žádná platná položka k exportu")) << c.what;
    } else {
      EXPECT_EQ(SchemaErrors(run.bytes), "") << c.what;
    }
  }
  // The text format would fill the same postcode up to 01234; in XML the element is dropped,
  // because the value does not have five digits.
  ChangeNoticeRow row = Notice("4", "Novák");
  row.postcode = "1234";
  EXPECT_EQ(Export({row}, 201, true).bytes.find("<psc>"), std::string::npos) << "a bad postcode is left out";
}

// Payer data stand in the head of the document, so one bad item stops the file even though the
// notice itself is valid.
TEST(CollectiveNoticeXml, PayerChecksKeepTheFileUnwritten) {
  struct Case {
    const char* what;
    void (*change)(PayerData&);
    std::string line;
  };
  // The nine-digit company ID fails on length: with the two digits of the organisation it makes 11
  // instead of 10. The phone number is one digit over its limit of 30.
  const std::vector<Case> cases{
      {"long IČO", [](PayerData& p) { p.company_id = "123456789"; },
       "Chyba : identifikační číslo plátce musí mít přesně 10 číslic"},
      {"no name", [](PayerData& p) { p.name = ""; }, "Chyba : není vyplněn název plátce"},
      {"no street", [](PayerData& p) { p.street = ""; }, "Chyba : není vyplněna ulice plátce"},
      {"no house number", [](PayerData& p) { p.house_number = ""; },
       "Chyba : není vyplněno číslo popisné/orientační plátce"},
      {"postcode", [](PayerData& p) { p.postcode = "6020"; }, "Chyba : PSČ plátce musí mít přesně 5 číslic"},
      {"no town", [](PayerData& p) { p.town = ""; }, "Chyba : není vyplněna obec plátce"},
      {"phone", [](PayerData& p) { p.phone = std::string(31, '1'); },
       "Chyba : telefon plátce smí obsahovat jen 1 až 30 číslic"},
  };
  for (const Case& c : cases) {
    PayerData payer = CollectivePayer();
    c.change(payer);
    const ExportRun run = Export({Notice("1", "Novák")}, 201, true, payer);
    EXPECT_FALSE(run.file) << c.what;
    EXPECT_TRUE(run.Says(c.line)) << c.what;
    // Exactly one message reaches the sink however the payer data fail. The protocol names the
    // faulty item, the message just says that the employer's details are incomplete.
    ASSERT_EQ(run.messages.size(), 1u) << c.what;
    EXPECT_EQ(run.messages[0],
              "Chyba v převáděných datech  nejsou vyplněny povinné údaje zaměstnavatele, převod dat bude přerušen.");
  }
}

TEST(CollectiveNoticeXml, PayerIdIsCompanyIdAndOrganisation) {
  // The company ID is padded to eight digits and the organisation to two, so "12345678" with "3"
  // gives 1234567803. Blanks inside the ID are removed before padding.
  EXPECT_EQ(PayerId("1234567", ""), "0123456700");
  EXPECT_EQ(PayerId("12345678", "3"), "1234567803");
  EXPECT_EQ(PayerId(" 123 456 78 ", "12"), "1234567812");
}

TEST(CollectiveNoticeXml, NamespaceHostIsASettingWithThePublishedDefault) {
  EXPECT_EQ(CollectiveNoticeNamespace(kDefaultNamespaceHost), "http://xmlns.vzp.cz/hromadneOznameniZamestnavatele/v1");
  samples::TempDir dir;
  TVzpDat exporter({Notice("1", "Nová")}, CollectivePayer());
  exporter.SetInsurerCode(201);
  // The host ends with a slash and the expected namespace has a single one before the path. The
  // setting has to be made before the export, which writes the namespace into the root element.
  exporter.SetNamespaceHost("https://portal.example/");
  ASSERT_TRUE(exporter.ExportXml(dir.path() + "/12345670.XML"));
  EXPECT_NE(core::ReadFileToString(dir.path() + "/12345670.XML")
                .find("<hromadneOznameniZamestnavatele xmlns=\"https://portal.example/hromadneOznameniZamestnavatele/v1\">"),
            std::string::npos);
}

TEST(CollectiveNoticeXml, NoFileWithoutValidNoticeOrForUnknownInsurer) {
  // The row is for 201 and the export for 205, so no notice is left; XML then reports an error and
  // makes no file, where the text export would leave an empty one.
  const ExportRun none = Export({Notice("1", "Novák")}, 205, true);
  EXPECT_FALSE(none.file);
  EXPECT_TRUE(none.Says("Chyba : pro pojišťovnu 205 nebyla nalezena žádná platná položka k exportu"));
  ChangeNoticeRow row = Notice("1", "Novák");
  // Row and exporter both carry 999, so a notice is there to export and the refusal comes from the
  // insurer code itself.
  row.insurer = 999;
  const ExportRun unknown = Export({row}, 999, true);
  EXPECT_FALSE(unknown.file);
  EXPECT_TRUE(unknown.Says("Chyba : nepodporovaný kód zdravotní pojišťovny 999"));
}

TEST(CollectiveNoticeXml, ExporterWithoutRowsIsNotReady) {
  std::string warning;
  // The warning goes to the callback given to the constructor, not to the message sink, and it
  // arrives without an export having been called.
  TVzpDat exporter({}, CollectivePayer(), [&](const std::string& w) { warning = w; });
  EXPECT_FALSE(exporter.Ready());
  EXPECT_EQ(warning, " Neexistují data pro výstup...export ukončen");
  TVzpDat filled({Notice("1", "A"), Notice("2", "B"), [] {
                    ChangeNoticeRow r = Notice("3", "C");
                    r.insurer = 111;
                    return r;
                  }()},
                 CollectivePayer());
  EXPECT_TRUE(filled.Ready());
  // Insurers are listed once each in the order in which the rows first name them: 201, 201 and 111
  // give 201 and 111.
  EXPECT_EQ(filled.Insurers(), (std::vector<std::string>{"201", "111"}));
}

TEST(CollectiveNoticeXml, StoredNoticeGivesItsRow) {
  payrolldata::TWVetaHlaseniZmen record;
  record.IDZam = 5;
  record.RodCis = "8001011234";
  record.Poj = 207;
  record.KodZmeny = 'O';
  // Day, month, year: the 3rd of February 2026 becomes the text 03022026, with both parts padded
  // to two digits, which is the form the exporter expects in a row.
  record.DatZmeny = {3, 2, 2026};
  record.Prijmeni = "Malá";
  record.Jmeno = "Eva";
  record.Obec = "Kladno";
  record.Psc = "27201";
  payrolldata::Type_HlaseniZmen_obj notice(record);
  const ChangeNoticeRow row = RowFromNotice(notice);
  EXPECT_EQ(row.insurer, 207);
  EXPECT_EQ(row.code, "O");
  EXPECT_EQ(row.change_date, "03022026");
  EXPECT_EQ(row.surname, "Malá");
  EXPECT_EQ(row.first_name, "Eva");
  EXPECT_EQ(row.town, "Kladno");
  EXPECT_EQ(row.postcode, "27201");
  record.DatZmeny = {};
  // The notice is built again from the changed record, so the second row shows the conversion of a
  // date whose parts are zero.
  payrolldata::Type_HlaseniZmen_obj undated(record);
  EXPECT_EQ(RowFromNotice(undated).change_date, "") << "the empty date is no date";
}


// Varied employees, one notice each in the XML file: a file written passes
// the published schema, a refused notice writes none and counts its error.
struct HozVariedCase {
  // Also becomes the name of the test case, and GoogleTest accepts only letters, digits and
  // underscores there and needs each name to be unique.
  const char* what;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*change)(ChangeNoticeRow&);
  const char* refusal;  // nullptr: written
};

struct HozVariedEmployees : ::testing::TestWithParam<HozVariedCase> {};

TEST_P(HozVariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const HozVariedCase& c = GetParam();
  ChangeNoticeRow row = Notice("4", "Novák");
  c.change(row);
  const ExportRun run = Export({row}, 201, true);
  // A written file must be free of errors and valid against the schema. ASSERT on its existence
  // stops the test before the remaining checks look at content that is not there.
  if (c.refusal == nullptr) {
    ASSERT_TRUE(run.file);
    EXPECT_EQ(run.errors, 0);
    EXPECT_EQ(run.exported, 1);
    EXPECT_EQ(SchemaErrors(run.bytes), "");
    return;
  }
  EXPECT_FALSE(run.file);
  // A lower bound, so the test does not depend on how many further errors follow from the refused
  // notice.
  EXPECT_GE(run.errors, 1);
  EXPECT_EQ(run.exported, 0);
  EXPECT_TRUE(run.Says(c.refusal));
}

// Each case starts from the valid notice for Novák and changes what its name describes. The two
// foreigner cases share one identifier: hired with code P it is written, leaving with code O it is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HozVariedEmployees,
    ::testing::Values(
        HozVariedCase{"part_time_hired", [](ChangeNoticeRow& r) { r.code = "P"; }, nullptr},
        HozVariedCase{"leaver", [](ChangeNoticeRow& r) {
                        r.code = "O";
                        r.change_date = "31032026";
                      }, nullptr},
        HozVariedCase{"foreigner_hired_without_birth_number", [](ChangeNoticeRow& r) {
                        r.identifier = "Z12345678";
                        r.surname = "Kovalenko";
                        r.first_name = "Oleksandr";
                      }, nullptr},
        HozVariedCase{"foreigner_leaving_without_birth_number", [](ChangeNoticeRow& r) {
                        r.identifier = "Z12345678";
                        r.code = "O";
                      }, "Chyba : přihlášený cizinec má pro kód O špatný tvar identifikátoru pojištěnce"},
        HozVariedCase{"agreement_with_insurance", [](ChangeNoticeRow& r) {
                        r.code = "P";
                        r.change_date = "01072026";
                      }, nullptr},
        HozVariedCase{"child_of_fifteen", [](ChangeNoticeRow& r) {
                        r.identifier = "1001010010";
                        r.first_name = "Tomáš";
                      }, nullptr},
        HozVariedCase{"spouse_with_double_surname",
                      [](ChangeNoticeRow& r) { r.surname = "Nováková-Svobodová"; }, nullptr},
        HozVariedCase{"non_resident_with_foreign_address", [](ChangeNoticeRow& r) {
                        r.identifier = "M12345678";
                        r.street = "Leopoldstraße";
                        r.town = "München";
                        r.postcode = "80802";
                      }, nullptr},
        HozVariedCase{"czech_diacritics", [](ChangeNoticeRow& r) {
                        r.surname = "Šťastná-Žďárská";
                        r.first_name = "Řehořka";
                        r.town = "Ústí nad Orlicí";
                      }, nullptr},
        HozVariedCase{"ampersand_and_less_than_in_name", [](ChangeNoticeRow& r) {
                        r.surname = "Dvořák & <Syn>";
                        r.street = "Za & <před>";
                      }, nullptr},
        HozVariedCase{"no_birth_number_at_all", [](ChangeNoticeRow& r) { r.identifier = ""; },
                      "Chyba : identifikátor pojištěnce neodpovídá XSD: "}),
    [](const ::testing::TestParamInfo<HozVariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::filings::healthnotices
