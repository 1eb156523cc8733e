// The DPSVD2 filing: the document as a parser reads it, which lines and attributes
// the value rules leave out, and the export with its protocol lines; every
// written filing valid against the tax portal's published schema.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/tests/tax_test_files.h"
#include "filings/withholding/WithholdingSettlementXml.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::withholding {
namespace {

namespace fs = std::filesystem;

// Opened as binary so the CR LF pairs come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Schema() { return testsupport::SourcePath("filings/schemas/mfcr/dpsvd2.xsd"); }

// A macro, because FAIL leaves the calling function: without the schema the test fails and stops
// there instead of passing unchecked. It can therefore stand just in functions that return void.
// On a schema error the argument is evaluated a second time for the message.
#define VALIDATE(bytes)                                                                          \
  do {                                                                                           \
    if (!fs::exists(Schema())) FAIL() << "the published schema " << Schema() << " is missing"; \
    EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes;                                  \
  } while (0)

bool HasLine(const core::TExtInfotext& p, const std::string& text, std::uint8_t kind) {
  for (const auto& l : p.Lines())
    if (l.Text == text && l.Kind == kind) return true;
  return false;
}

// A legal entity's settlement for January to March: tax of 1000 and 500
// withheld, a decision of 200 in March, a column-4 amount the filing does
// not carry in February.
Type_SrazDanPrijVyuct_obj Settlement() {
  Type_SrazDanPrijVyuct_obj r;
  r.SetInt(vd2::c_drp, 772);
  // 2000 is the office's number in the record; the document shows 451 for it, looked up in a
  // table, and 0 when the table has no such number, as the case with 1234 shows.
  r.SetInt(vd2::c_ufo_cil, 2000);
  r.SetText(vd2::dapdps_forma, "B");
  // "--" here, and "--" and "-" for the representative below, mark a value as unset, and the
  // document leaves those attributes out.
  r.SetText(vd2::k_rozl, "--");
  r.SetDate(vd2::zdobd_od, core::TYPDATUM{1, 1, 2026});
  r.SetDate(vd2::zdobd_do, core::TYPDATUM{31, 3, 2026});
  r.SetText(vd2::c_orient, "5");
  r.SetInt(vd2::c_pop, 1520);
  r.SetInt(vd2::c_pracufo, 3001);
  r.SetText(vd2::dic, "12345678");
  r.SetText(vd2::naz_obce, "Praha 1");
  r.SetText(vd2::opr_jmeno, "Jan");
  r.SetText(vd2::opr_postaveni, "jednatel");
  r.SetText(vd2::opr_prijmeni, "Novák");
  // The blank goes when the filing is written: the document has 11000.
  r.SetText(vd2::psc, "110 00");
  r.SetText(vd2::sest_email, "mzdy@firma.cz");
  r.SetText(vd2::sest_jmeno, "Eva");
  r.SetText(vd2::sest_prijmeni, "Malá");
  r.SetText(vd2::sest_telef, "224000111");
  r.SetText(vd2::typ_ds, "P");
  r.SetText(vd2::ulice, "Vodičkova");
  r.SetText(vd2::zast_kod, "--");
  r.SetText(vd2::zast_typ, "-");
  r.SetText(vd2::zkrobchjm, "Dvořák & syn s.r.o.");
  // Columns 1, 2 and 10 agree month by month, so row 5 of part II, column 10 less column 1, is 0
  // in the document.
  for (const int c : {1, 2, 10}) {
    r.SetMonthValue(1, c, 1000);
    r.SetMonthValue(3, c, 500);
    r.SetTotalValue(c, 1500);
  }
  r.SetMonthValue(2, 4, 50);
  r.SetTotalValue(4, 50);
  r.SetMonthValue(3, 7, 200);
  r.SetText(vd2::Reference(3), "FU-7/2026");
  r.SetTotalValue(7, 200);
  // The computed amounts are set by hand, because storing a record does not fill them in. Column
  // 8a is column 1 less column 7: 1000 in January, 500 less 200 in March, 1300 together.
  r.SetInt(vd2::Column8a(1), 1000);
  r.SetInt(vd2::Column8a(3), 300);
  r.SetInt(vd2::total_8a, 1300);
  return r;
}

class WithholdingFiling : public tax::testfiles::TaxFileTest {
 protected:
  WithholdingFiling() : paths(TWithholdingPaths::InFolder(dir_.path())) {}
  // The chooser stays set after a test unless it is reset, and one of them holds a reference to a
  // local vector of its test, which would dangle afterwards.
  ~WithholdingFiling() override { (void)tax::SetTaxFilingSaveChooser(nullptr); }
  // The stream is freed on return, so the file is closed before Document() opens it. Storing again
  // on the same path replaces the record, as the table of cases does.
  void Store(const Type_SrazDanPrijVyuct_obj& r) {
    auto stream = TSrazDanPrijVyuctStream::CreateForUpdate(paths.new_file, 1);
    ASSERT_TRUE(stream->WriteRecord(r));
  }
  // Reads the stored file with a new holder, so the document shows what went through the file and
  // not a record in memory. It uses EXPECT, since ASSERT cannot stand in a function that returns a
  // value.
  std::string Document() {
    TSrazDanPrij_obj holder(paths);
    EXPECT_EQ(holder.Load(), kWithholdingRead);
    return holder.XmlBytes();
  }
  TWithholdingPaths paths;
};

TEST_F(WithholdingFiling, TheDocumentReadsAsBefore) {
  Store(Settlement());
  const std::string doc = Document();
  // February has no VetaO line and VetaS no column 4, since the 50 in that column is not carried.
  // Rows 1 and 4 of part II repeat the totals of columns 1 and 10.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
      "<Pisemnost nazevSW=\"Kovra\" verzeSW=\"" + std::string(pel::xml::FilingProductVersion()) + "\">\r\n"
      "<DPSVD2 verzePis=\"09.03\">\r\n"
      "<VetaD c_drp=\"772\" c_ufo_cil=\"451\" dapdps_forma=\"B\" dokument=\"VD2\" k_uladis=\"DPS\" "
      "kc_dpsii01=\"1500\" kc_dpsii04=\"1500\" kc_dpsii05=\"0\" zdobd_do=\"31.03.2026\" zdobd_od=\"01.01.2026\" />\r\n"
      "<VetaP c_orient=\"5\" c_pop=\"1520\" c_pracufo=\"3001\" dic=\"12345678\" naz_obce=\"Praha 1\" "
      "opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\" opr_prijmeni=\"Nov\xE1k\" psc=\"11000\" "
      "sest_email=\"mzdy@firma.cz\" sest_jmeno=\"Eva\" sest_prijmeni=\"Mal\xE1\" sest_telef=\"224000111\" "
      "typ_ds=\"P\" ulice=\"Vodi\xE8kova\" zkrobchjm=\"Dvo\xF8\xE1k &amp; syn s.r.o.\" />\r\n"
      "<VetaO kc_dpsi01=\"1000\" kc_dpsi02=\"1000\" kc_dpsi08a=\"1000\" kc_dpsi10=\"1000\" mesic=\"1\" />\r\n"
      "<VetaO kc_dpsi01=\"500\" kc_dpsi02=\"500\" cj_dpsi07=\"FU-7/2026\" kc_dpsi07=\"200\" kc_dpsi08a=\"300\" "
      "kc_dpsi10=\"500\" mesic=\"3\" />\r\n"
      "<VetaS s_kc_dpsi01=\"1500\" s_kc_dpsi02=\"1500\" s_kc_dpsi07=\"200\" s_kc_dpsi08a=\"1300\" "
      "s_kc_dpsi10=\"1500\" />\r\n"
      "</DPSVD2>\r\n"
      "</Pisemnost>\r\n";
  EXPECT_EQ(testsupport::CanonicalXml(doc), testsupport::CanonicalXml(expected));
  // The comparison above works on canonical forms, so the declaration with its encoding and the CR
  // LF after it are checked here on the raw bytes.
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<Pisemnost ", 0), 0u);
  VALIDATE(doc);
}

// One line of the document (CR LF stripped) that starts with the text;
// empty when there is none.
std::string LineStarting(const std::string& doc, const std::string& start) {
  // Searching with the CR LF in front finds the text just at the start of a line; the document's
  // first line cannot be found this way.
  const std::size_t at = doc.find("\r\n" + start);
  if (at == std::string::npos) return {};
  // With the CR LF before the line at 10 and the next one at 50, this takes 38 characters from 12,
  // without either line end.
  return doc.substr(at + 2, doc.find("\r\n", at + 2) - at - 2);
}

TEST_F(WithholdingFiling, TheValueRulesLeaveOutWhatTheFilingDoesNotTake) {
  struct Case {
    const char* what;
    void (*change)(Type_SrazDanPrijVyuct_obj&);
    const char* line;      // the start of the line looked at
    const char* expected;  // the whole line; empty: no such line
  };
  // In VetaD and VetaP numbers are written even when 0, as for the office, c_drp and c_pop, while
  // an unset text is left out with its name. An empty post code leaves its separating blank
  // behind, hence the two blanks in the third expected line.
  const Case cases[] = {
      {"an office missing from the table", [](Type_SrazDanPrijVyuct_obj& r) { r.SetInt(vd2::c_ufo_cil, 1234); },
       "<VetaD ", "<VetaD c_drp=\"772\" c_ufo_cil=\"0\" dapdps_forma=\"B\" dokument=\"VD2\" k_uladis=\"DPS\" "
                  "kc_dpsii01=\"1500\" kc_dpsii04=\"1500\" kc_dpsii05=\"0\" zdobd_do=\"31.03.2026\" "
                  "zdobd_od=\"01.01.2026\" />"},
      {"kind of income 0, a distinction", [](Type_SrazDanPrijVyuct_obj& r) {
         r.SetText(vd2::typ_ds, "F");
         r.SetInt(vd2::c_drp, 0);
         r.SetText(vd2::k_rozl, "A1");
       },
       "<VetaD ", "<VetaD c_drp=\"0\" c_ufo_cil=\"451\" dapdps_forma=\"B\" dokument=\"VD2\" k_rozl=\"A1\" "
                  "k_uladis=\"DPS\" kc_dpsii01=\"1500\" kc_dpsii04=\"1500\" kc_dpsii05=\"0\" "
                  "zdobd_do=\"31.03.2026\" zdobd_od=\"01.01.2026\" />"},
      {"no post code keeps its blank", [](Type_SrazDanPrijVyuct_obj& r) {
         r.SetText(vd2::psc, "");
         r.SetText(vd2::zkrobchjm, "A");
         r.SetInt(vd2::c_pop, 0);
         r.SetText(vd2::sest_email, "");
       },
       "<VetaP ", "<VetaP c_orient=\"5\" c_pop=\"0\" c_pracufo=\"3001\" dic=\"12345678\" naz_obce=\"Praha 1\" "
                  "opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\" opr_prijmeni=\"Nov\xE1k\"  "
                  "sest_jmeno=\"Eva\" sest_prijmeni=\"Mal\xE1\" sest_telef=\"224000111\" typ_ds=\"P\" "
                  "ulice=\"Vodi\xE8kova\" zkrobchjm=\"A\" />"},
      {"a representative", [](Type_SrazDanPrijVyuct_obj& r) {
         r.SetText(vd2::zkrobchjm, "A");
         r.SetText(vd2::zast_typ, "F");
         // Replaces the "--" of the base settlement; with the type, names and date set as well,
         // five zast_ attributes appear in the line.
         r.SetText(vd2::zast_kod, "2");
         r.SetText(vd2::zast_jmeno, "Petr");
         r.SetText(vd2::zast_prijmeni, "Svoboda");
         r.SetDate(vd2::zast_dat_nar, core::TYPDATUM{2, 7, 1970});
       },
       "<VetaP ", "<VetaP c_orient=\"5\" c_pop=\"1520\" c_pracufo=\"3001\" dic=\"12345678\" naz_obce=\"Praha 1\" "
                  "opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\" opr_prijmeni=\"Nov\xE1k\" psc=\"11000\" "
                  "sest_email=\"mzdy@firma.cz\" sest_jmeno=\"Eva\" sest_prijmeni=\"Mal\xE1\" "
                  "sest_telef=\"224000111\" typ_ds=\"P\" ulice=\"Vodi\xE8kova\" zast_dat_nar=\"02.07.1970\" "
                  "zast_jmeno=\"Petr\" zast_kod=\"2\" zast_prijmeni=\"Svoboda\" zast_typ=\"F\" zkrobchjm=\"A\" />"},
      {"all totals 0", [](Type_SrazDanPrijVyuct_obj& r) {
         for (int c = 1; c <= 10; ++c) r.SetTotalValue(c, 0);
         // total_8a is not one of the ten columns, so it has to be cleared on its own; left at
         // 1300 it would give VetaS an attribute.
         r.SetInt(vd2::total_8a, 0);
       },
       "<VetaS ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type_SrazDanPrijVyuct_obj r = Settlement();
    c.change(r);
    Store(r);
    const std::string doc = Document();
    const std::string line = LineStarting(doc, c.line);
    // An empty expected text means that no such line may exist; it is compared as plain text,
    // because there is no element to put in canonical form.
    if (*c.expected == '\0')
      EXPECT_EQ(line, "") << doc;
    else
      EXPECT_EQ(testsupport::CanonicalXml(line), testsupport::CanonicalXml(c.expected)) << doc;
    VALIDATE(doc);
  }
}

TEST_F(WithholdingFiling, AMonthWithOnlyAReferenceHasItsLineWithItsOwnNumber) {
  Type_SrazDanPrijVyuct_obj r = Settlement();
  r.SetText(vd2::Reference(11), "FU-1/2026");
  Store(r);
  const std::string doc = Document();
  // The start picks out November: March has a reference too, but its line begins with kc_dpsi01.
  EXPECT_EQ(testsupport::CanonicalXml(LineStarting(doc, "<VetaO cj_dpsi07")),
            testsupport::CanonicalXml("<VetaO cj_dpsi07=\"FU-1/2026\" mesic=\"11\" />"));
  EXPECT_EQ(doc.find("mesic=\"2\""), std::string::npos) << "February carries only column 4";
  VALIDATE(doc);
}

TEST_F(WithholdingFiling, ASettlementNeverCreatedIsToldAndTheFilingKeepsItsFrame) {
  TSrazDanPrij_obj holder(paths);
  EXPECT_EQ(holder.Load(), kWithholdingNotOpened);
  EXPECT_TRUE(host().saw("Při otevírání {pro čtení} souboru : Vyúčtování DP došlo k chybě"));
  // After the failed load the holder still gives a document: VetaD and VetaP stay with their zero
  // numbers, and there is no month line and no VetaS.
  const std::string doc = holder.XmlBytes();
  EXPECT_EQ(testsupport::CanonicalXml(doc),
            testsupport::CanonicalXml("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
            "<Pisemnost nazevSW=\"Kovra\" verzeSW=\"" + std::string(pel::xml::FilingProductVersion()) + "\">\r\n"
            "<DPSVD2 verzePis=\"09.03\">\r\n"
            "<VetaD c_drp=\"0\" c_ufo_cil=\"0\" kc_dpsii01=\"0\" kc_dpsii04=\"0\" kc_dpsii05=\"0\" />\r\n"
            "<VetaP c_pop=\"0\" c_pracufo=\"0\"  />\r\n"
            "</DPSVD2>\r\n"
            "</Pisemnost>\r\n"));
}

TEST_F(WithholdingFiling, TheExportWritesWhereTheUserChoseAndTellsHowItWent) {
  Store(Settlement());
  const std::string export_folder = dir_.path() + "/EXPORT/";
  // The folder has to be there first: a save into a missing one fails, as the next test shows.
  fs::create_directories(export_folder);
  std::vector<std::string> offered;
  (void)tax::SetTaxFilingSaveChooser([&](std::string& name, std::string& folder, const std::string& ext) {
    // Records the proposal and accepts it unchanged by returning true. Name and folder come by
    // reference, so a chooser can change both.
    offered.push_back(folder + name + " " + ext);
    return true;
  });
  core::TExtInfotext protocol;
  EXPECT_TRUE(ExportWithholdingSettlementXml(protocol, paths, export_folder));
  const std::string path = export_folder + "DPSVD2.XML";
  EXPECT_EQ(offered, (std::vector<std::string>{path + " XML"}));
  EXPECT_TRUE(HasLine(protocol, "Xml export do souboru : " + path, core::kLineHeading));
  EXPECT_TRUE(HasLine(protocol, "Export do XML souboru : " + path + " byl úspěšně proveden.", core::kLineInfoEmphasised));
  const std::string doc = ReadText(path);
  EXPECT_EQ(doc, Document());
  VALIDATE(doc);
}

TEST_F(WithholdingFiling, CancelWritesNothingAndAFailedSaveIsToldAsAnError) {
  Store(Settlement());
  const std::string missing = dir_.path() + "/no/such/folder/";
  {
    (void)tax::SetTaxFilingSaveChooser([](std::string&, std::string&, const std::string&) { return false; });
    core::TExtInfotext protocol;
    // A cancel counts as not exported but not as an error: nothing is put in the protocol.
    EXPECT_FALSE(ExportWithholdingSettlementXml(protocol, paths, dir_.path()));
    EXPECT_TRUE(protocol.Lines().empty());
    EXPECT_FALSE(fs::exists(dir_.path() + "/DPSVD2.XML"));
  }
  (void)tax::SetTaxFilingSaveChooser(nullptr);
  core::TExtInfotext protocol;
  // With no chooser set the proposed path is used as it is; its folder does not exist, so the save
  // fails.
  EXPECT_FALSE(ExportWithholdingSettlementXml(protocol, paths, missing));
  const std::string path = missing + "DPSVD2.XML";
  EXPECT_TRUE(HasLine(protocol, " soubor : " + path + " je poškozen nebo nepřístupný", core::kLineError));
  EXPECT_TRUE(HasLine(protocol, "Export do XML souboru : " + path + " byl proveden s chybami.",
                      core::kLineErrorEmphasised));
  EXPECT_TRUE(HasLine(protocol, "Počet Chyb :1", core::kLineErrorEmphasised));
  EXPECT_TRUE(host().saw("Chyba v převáděných datech  soubor : " + path +
                         " je poškozen nebo nepřístupný, převod dat bude přerušen."));
  EXPECT_FALSE(fs::exists(path));
}

// A control character in a name has no place in XML: the filing is refused
// with the text named, and no file is left.
TEST_F(WithholdingFiling, ANameWithAControlCharacterIsRefusedNotFiled) {
  Type_SrazDanPrijVyuct_obj r = Settlement();
  // The escape ends at s, which is not a hex digit, so this is one byte of value 1. The record
  // takes it; the refusal comes from the export, whose message shows a blank in its place.
  r.SetText(vd2::zkrobchjm, "Dvořák\x01syn");
  Store(r);
  (void)tax::SetTaxFilingSaveChooser(nullptr);
  core::TExtInfotext protocol;
  EXPECT_FALSE(ExportWithholdingSettlementXml(protocol, paths, dir_.path() + "/"));
  EXPECT_TRUE(HasLine(protocol, "Text \"Dvořák syn\" obsahuje řídicí znak, který XML nepřenese.", core::kLineError));
  EXPECT_FALSE(fs::exists(dir_.path() + "/DPSVD2.XML"));
}

}  // namespace

// The settlement names no employee: its varied cases are who files it
// (a legal or a natural person, a representative), the months and the
// texts of its people. Every document passes the published schema.
struct Dpsvd2VariedCase {
  // Also serves as the name of the test instance, so it may hold letters, digits and underscores,
  // and no two cases may share one.
  const char* what;
  void (*change)(Type_SrazDanPrijVyuct_obj&);
};

struct Dpsvd2VariedSettlements : WithholdingFiling, ::testing::WithParamInterface<Dpsvd2VariedCase> {};

TEST_P(Dpsvd2VariedSettlements, EveryDocumentValidates) {
  Type_SrazDanPrijVyuct_obj r = Settlement();
  GetParam().change(r);
  Store(r);
  VALIDATE(Document());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dpsvd2VariedSettlements,
    ::testing::Values(
        Dpsvd2VariedCase{"as_it_stands", [](Type_SrazDanPrijVyuct_obj&) {}},
        Dpsvd2VariedCase{"natural_person", [](Type_SrazDanPrijVyuct_obj& r) {
                           r.SetText(vd2::typ_ds, "F");
                           r.SetText(vd2::zkrobchjm, "");
                         }},
        Dpsvd2VariedCase{"representative_with_czech_letters", [](Type_SrazDanPrijVyuct_obj& r) {
                           r.SetText(vd2::zast_typ, "F");
                           r.SetText(vd2::zast_kod, "2");
                           r.SetText(vd2::zast_jmeno, "Řehoř");
                           r.SetText(vd2::zast_prijmeni, "Šťastný-Žďárský");
                           r.SetDate(vd2::zast_dat_nar, core::TYPDATUM{2, 7, 1970});
                         }},
        Dpsvd2VariedCase{"ampersand_and_less_than_in_names", [](Type_SrazDanPrijVyuct_obj& r) {
                           // In an attribute value & and < have to be escaped; left raw they would
                           // make the document malformed, and the schema check would fail.
                           r.SetText(vd2::zkrobchjm, "Dvořák & <Syn> s.r.o.");
                           r.SetText(vd2::sest_prijmeni, "O'Brien & <Malá>");
                         }},
        Dpsvd2VariedCase{"a_whole_year", [](Type_SrazDanPrijVyuct_obj& r) {
                           r.SetDate(vd2::zdobd_do, core::TYPDATUM{31, 12, 2026});
                           // The totals stay at 1500 although column 1 now adds up to 2400; the
                           // document still validates, since the schema does not compare sums.
                           for (int m = 4; m <= 12; ++m) r.SetMonthValue(m, 1, 100);
                         }},
        Dpsvd2VariedCase{"corrective_with_distinction", [](Type_SrazDanPrijVyuct_obj& r) {
                           r.SetText(vd2::dapdps_forma, "O");
                           r.SetText(vd2::k_rozl, "A1");
                         }},
        Dpsvd2VariedCase{"no_contact_clerk", [](Type_SrazDanPrijVyuct_obj& r) {
                           // With these four texts empty, no sest_ attribute is left in VetaP.
                           r.SetText(vd2::sest_jmeno, "");
                           r.SetText(vd2::sest_prijmeni, "");
                           r.SetText(vd2::sest_telef, "");
                           r.SetText(vd2::sest_email, "");
                         }}),
    [](const ::testing::TestParamInfo<Dpsvd2VariedCase>& info) { return std::string(info.param.what); });

}  // namespace pel::filings::withholding
