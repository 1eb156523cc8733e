// The electronic filings DPZVD6 and DPZMB1: which records and attributes
// are written by the value rules, the bytes of the document, and every
// written filing valid against the published schema of its form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/BonusRequestXml.h"
#include "filings/tax/TaxStatementXml.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;

// The document is in Windows-1250 with CR LF line ends, and binary mode hands over those bytes
// without conversion. Tests therefore compare accented letters by their single-byte codes.
std::string ReadFilingText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The schema of the form in the test data; a missing copy skips the test
// and names the file.
#define VALIDATE(xsd_name, bytes)                                                               \
  do {                                                                                          \
    const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/" xsd_name);        \
    if (!fs::exists(xsd)) FAIL() << "the published schema " << xsd << " is missing";      \
    EXPECT_EQ(xml::SchemaErrors(xsd, bytes), "") << bytes;                                      \
  } while (0)

// One line of the document (CR LF stripped) that starts with the text.
std::string LineStarting(const std::string& doc, const std::string& start) {
  // The search steps over both characters of each line break. A last line without a break runs to
  // the end of the document, and the next position then lies past the end and stops the loop. No
  // match gives an empty string, in which any search for an attribute also finds nothing; a check
  // that an attribute is absent therefore stands beside one that another is present in the same
  // line.
  std::size_t at = 0;
  while (at < doc.size()) {
    std::size_t end = doc.find("\r\n", at);
    if (end == std::string::npos) end = doc.size();
    const std::string line = doc.substr(at, end - at);
    if (line.rfind(start, 0) == 0) return line;
    at = end + 2;
  }
  return {};
}

// Callers mostly pass the tag with its trailing space, which keeps the count to records with that
// exact name. Without the space, as for the empty table, a record written without attributes is
// counted as well.
std::size_t Occurrences(const std::string& doc, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = doc.find(what); at != std::string::npos; at = doc.find(what, at + 1)) ++n;
  return n;
}

// Tests write the statement and annexes to files in dir_ and then export what a fresh object loads
// from them, so each filing has passed through the stored records and not just through memory.
class TaxStatementFiling : public ::testing::Test {
 protected:
  TaxStatementFiling() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    paths_ = TTaxStatementPaths::InFolder(dir_.path());
    // Creates each annex as an empty file, closed again at once. The files have to exist for
    // loading to succeed, and an empty one stands for an annex without rows.
    for (const auto& p : paths_.new_annex) std::ofstream(p, std::ios::binary);
  }

  // A statement as the generator leaves it: empty dates, one regular
  // statement of a legal person, two months with figures.
  void WriteStatement(void (*adjust)(Type_DanPrijVyuct_obj&) = nullptr) {
    TDanPrijVyuct_obj s(paths_.new_statement, paths_.edited_statement);
    // The value set here is not the one exported: 2000 comes out as c_ufo_cil="451". Likewise the
    // postcode "110 00" loses its space, and the two "--" codes are left out of the filing.
    s.SetInt(vd6::c_ufo_cil, 2000);
    s.SetText(vd6::vdadpz_typ, "B");
    s.SetText(vd6::typ_ds, "P");
    s.SetText(vd6::dic, "12345678");
    s.SetText(vd6::zkrobchjm, "Dvořák & <syn> s.r.o.");
    s.SetText(vd6::psc, "110 00");
    s.SetText(vd6::zast_kod, "--");
    s.SetText(vd6::k_rozl, "--");
    s.SetDate(vd6::zdobd_od, core::TYPDATUM{1, 1, 2026});
    s.SetDate(vd6::zdobd_do, core::TYPDATUM{31, 12, 2026});
    s.SetEmployees(1, 3);
    // Month 1 has figures in columns 1 and 4, month 8 only in column 5. The other ten months stay
    // empty and must not appear as records.
    s.SetMonthValue(1, 1, 90000);
    s.SetMonthValue(1, 4, 12000);
    s.SetText(Type_DanPrijVyuct_obj::MonthTextField(1), "01/2026");
    s.SetMonthValue(8, 5, 1500);
    // Row 1 stays empty, so the filing should hold a single refund record made from row 2.
    s.SetRefundRow(2, TTaxRefundRow{core::TYPDATUM{}, 0, 0, 250});
    // The adjustment has to come before the two checks: they work out the derived columns and the
    // summary lines, which would otherwise still rest on the figures from before the change.
    if (adjust) adjust(s);
    ASSERT_TRUE(CheckTaxStatementMonthTable(s));
    ASSERT_TRUE(CheckTaxStatementSummaryLines(s));
    // The stream is local to this function, so it is gone before Filing loads the same file.
    auto stream = TDanPrijVyuctStream::CreateForUpdate(paths_.new_statement, 1);
    ASSERT_TRUE(stream->WriteRecord(s));
  }

  std::string Filing() {
    // Loads everything anew from the files. The checks here are EXPECT and not ASSERT, because
    // ASSERT returns without a value and cannot be used in a function that returns a string.
    TDanPrij_obj all(paths_);
    EXPECT_EQ(all.LoadAll(), 0);
    const std::string path = dir_.path() + "/DPZVD6.XML";
    core::TExtInfotext protocol;
    all.SetProtocol(&protocol);
    all.ExportXml(path);
    EXPECT_FALSE(protocol.HasErrorLines());
    return ReadFilingText(path);
  }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  TTaxStatementPaths paths_;
};

TEST_F(TaxStatementFiling, TheDocumentFollowsTheValueRulesAndIsValid) {
  WriteStatement();
  const std::string doc = Filing();
  // rfind with position 0 can match only at the start, so a result of 0 means that the document
  // begins with exactly this text.
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
                      "<Pisemnost nazevSW=\"Kovra\" verzeSW=\"" + std::string(pel::xml::FilingProductVersion()) + "\">\r\n<DPZVD6 verzePis=\"09.03\">\r\n",
                      0),
            0u)
      << doc;
  // The two closing tags have 9 and 12 characters and each is followed by CR LF, which makes 25.
  // Nothing may come after them.
  EXPECT_EQ(doc.substr(doc.size() - 25), "</DPZVD6>\r\n</Pisemnost>\r\n");

  const std::string d = LineStarting(doc, "<VetaD ");
  EXPECT_NE(d.find("c_ufo_cil=\"451\""), std::string::npos) << d;
  EXPECT_NE(d.find("kc_dpzii01=\"90000\""), std::string::npos);
  EXPECT_NE(d.find("kc_dpzii03=\"0\""), std::string::npos) << "zeros stay in VetaD";
  // In byte order poc_zam10 comes directly after poc_zam1, ahead of poc_zam2. The 3 is the number
  // given to SetEmployees for row 1.
  EXPECT_NE(d.find("poc_zam1=\"3\" poc_zam10=\"0\""), std::string::npos) << "names in byte order";
  // Attributes are sorted by name, so the end of the period comes before its start. Day and month
  // are padded to two digits.
  EXPECT_NE(d.find("zdobd_do=\"31.12.2026\" zdobd_od=\"01.01.2026\""), std::string::npos);
  // Empty dates and the code "--" give no attribute at all, unlike the zero amounts above.
  for (const char* absent : {"d_ins=", "d_zjist=", "d_srazky=", "k_rozl="})
    EXPECT_EQ(d.find(absent), std::string::npos) << absent;

  const std::string p = LineStarting(doc, "<VetaP ");
  EXPECT_NE(p.find("psc=\"11000\""), std::string::npos) << p;
  // The letters ř and á are the single bytes F8 and E1 in Windows-1250. Each hex escape ends at
  // the first character that is not a hex digit, so the "k" after E1 is safely read as text.
  EXPECT_NE(p.find("zkrobchjm=\"Dvo\xF8\xE1k &amp; &lt;syn&gt; s.r.o.\""), std::string::npos) << p;
  EXPECT_EQ(p.find("zast_kod="), std::string::npos);

  EXPECT_EQ(Occurrences(doc, "<VetaO "), 2u);
  // Only column 5 was entered. Columns 8 and 9 were worked out by the month table check, the
  // second as 0 - 1500 = -1500, so a negative amount has to survive the export.
  EXPECT_EQ(LineStarting(doc, "<VetaO kc_dpzi05"), "<VetaO kc_dpzi05=\"1500\" kc_dpzi08=\"1500\" kc_dpzi09=\"-1500\" mesic=\"8\"/>");
  EXPECT_EQ(doc.find("mesic=\"7\""), std::string::npos);
  EXPECT_EQ(Occurrences(doc, "<VetaG "), 1u) << "an empty refund row is left out";
  // Zero amounts are written here, while the empty date of the row is left out.
  EXPECT_EQ(LineStarting(doc, "<VetaG "), "<VetaG mesic_06=\"0\" uhrnprepl_c=\"0\" uhrnprepl_z=\"250\"/>");
  // The sum over the months equals the January figure, as no other month has a value in column 1.
  EXPECT_NE(LineStarting(doc, "<VetaS ").find("s_kc_dpzi01=\"90000\""), std::string::npos);
  VALIDATE("dpzvd6.xsd", doc);
}

TEST_F(TaxStatementFiling, AnEmptyTableHasNoMonthsNorSumsButVetaDKeepsItsZeros) {
  WriteStatement([](Type_DanPrijVyuct_obj& s) {
    // Clears all eleven columns, derived ones included. WriteStatement then runs its checks on the
    // zeros, so the sums become zero as well.
    for (int m = 1; m <= 12; ++m)
      for (int k = 1; k <= 11; ++k) s.SetMonthValue(m, k, 0);
    // The month's text and the refund row are cleared along with the figures, so that nothing
    // entered for them is left to call for a record.
    s.SetText(Type_DanPrijVyuct_obj::MonthTextField(1), "");
    s.SetRefundRow(2, TTaxRefundRow{});
  });
  const std::string doc = Filing();
  EXPECT_EQ(Occurrences(doc, "<VetaO"), 0u);
  EXPECT_EQ(Occurrences(doc, "<VetaS"), 0u);
  EXPECT_EQ(Occurrences(doc, "<VetaG"), 0u);
  // The zero totals are still written in VetaD, although the month, sum and refund records are
  // gone.
  EXPECT_NE(LineStarting(doc, "<VetaD ").find("kc_dpzii01=\"0\""), std::string::npos);
  VALIDATE("dpzvd6.xsd", doc);
}

TEST_F(TaxStatementFiling, AnnexRowsBecomeTheirRecordsInListOrder) {
  WriteStatement();
  {
    // The rows are added to an object loaded from the empty annex files and saved from there. The
    // block ends before Filing, which reads them back with an object of its own.
    TDanPrij_obj all(paths_);
    ASSERT_EQ(all.LoadAll(), 0);
    auto place = std::make_unique<Type_DanPrijPril1_obj>();
    place->SetInt(annex1::c_obce_zuj, 500054);
    place->SetText(annex1::naz_obce_zuj, "Praha 1");
    place->SetInt(annex1::poc_zam, 4);
    all.Annex1().Add(std::move(place));
    auto foreigner = std::make_unique<Type_DanPrijPril2_obj>();
    foreigner->SetText(annex2::h_k_stat, "DE");
    foreigner->SetText(annex2::h_prijmeni, "Müller");
    foreigner->SetText(annex2::h_naz_obce, "Berlin");
    foreigner->SetDate(annex2::h_d_naroz, core::TYPDATUM{2, 1, 1980});
    foreigner->SetInt(annex2::h_kc_prijmy, 120000);
    foreigner->SetInt(annex2::h_kc_mzdy, 120000);
    foreigner->SetText(annex2::h_typ_pasu, "P");
    all.Annex2().Add(std::move(foreigner));
    // Two rows that differ in all but year and kind: month 3 gives an amount of 300 corrected in
    // month 4, month 5 gives 500 corrected in month 6. The amounts make the order of the records
    // visible in the document.
    for (const int month : {3, 5}) {
      auto c = std::make_unique<Type_DanPrijPril3_obj>();
      c->SetInt(annex3::kc_castka, 100 * month);
      c->SetInt(annex3::mesic_nespr, month);
      c->SetInt(annex3::rok_nespr, 2026);
      c->SetInt(annex3::mesic_opr, month + 1);
      c->SetInt(annex3::rok_opr, 2026);
      c->SetText(annex3::pr_opr, "Z");
      all.Annex3().Add(std::move(c));
    }
    auto b = std::make_unique<Type_DanPrijPril4_obj>();
    b->SetInt(annex4::b_kc_castka, 700);
    b->SetInt(annex4::b_mesic_nespr, 2);
    b->SetInt(annex4::b_rok_nespr, 2026);
    b->SetInt(annex4::b_mesic_opr, 4);
    b->SetInt(annex4::b_rok_opr, 2026);
    b->SetText(annex4::b_pr_opr, "M");
    all.Annex4().Add(std::move(b));
    // Each annex is saved on its own; a row that is only added would not be seen by the object
    // that exports.
    ASSERT_TRUE(all.Annex1().SaveAll());
    ASSERT_TRUE(all.Annex2().SaveAll());
    ASSERT_TRUE(all.Annex3().SaveAll());
    ASSERT_TRUE(all.Annex4().SaveAll());
  }
  const std::string doc = Filing();
  // c_zko was not set and is still written as 0, so an integer zero counts as a value in this
  // record.
  EXPECT_EQ(LineStarting(doc, "<VetaB "), "<VetaB c_obce_zuj=\"500054\" c_zko=\"0\" naz_obce_zuj=\"Praha 1\" poc_zam=\"4\"/>");
  EXPECT_EQ(Occurrences(doc, "<VetaE "), 2u);
  // Rows keep the order in which they were added. Should one of the amounts be missing, the record
  // count above or this comparison fails.
  EXPECT_LT(doc.find("kc_castka=\"300\""), doc.find("kc_castka=\"500\""));
  EXPECT_NE(LineStarting(doc, "<VetaF ").find("b_kc_castka=\"700\""), std::string::npos);
  const std::string h = LineStarting(doc, "<VetaH ");
  // The letter ü is the byte FC in Windows-1250.
  EXPECT_NE(h.find("h_prijmeni=\"M\xFCller\""), std::string::npos) << h;
  EXPECT_NE(h.find("h_typ_pasu=\"P\""), std::string::npos);
  EXPECT_EQ(h.find("h_typ_dic="), std::string::npos) << "a zero character is left out";
  // Records in the schema's order: F, E, B, G, S, H.
  EXPECT_LT(doc.find("<VetaF"), doc.find("<VetaE"));
  // find gives the first place of each tag, so these comparisons show which kind of record starts
  // first.
  EXPECT_LT(doc.find("<VetaB"), doc.find("<VetaG"));
  EXPECT_LT(doc.find("<VetaS"), doc.find("<VetaH"));
  VALIDATE("dpzvd6.xsd", doc);
}


// Varied foreign employees in the statement's list of non-residents: a
// filing written passes the published schema; a row the schema cannot take
// writes no filing and is an error of the protocol.
struct Dpzvd6VariedCase {
  // Used as the name of the generated test, so it may hold only letters, digits and underscores
  // and must differ from case to case.
  const char* what;
  // A plain function pointer, so the lambdas of the cases cannot capture anything.
  void (*change)(Type_DanPrijPril2_obj&);
  const char* refusal;  // nullptr: written
};

// Joins the fixture with the parameter, so the cases can use WriteStatement and the paths as the
// other tests do.
struct Dpzvd6VariedEmployees : TaxStatementFiling, ::testing::WithParamInterface<Dpzvd6VariedCase> {};

TEST_P(Dpzvd6VariedEmployees, WrittenFilingValidatesRefusedOneLeavesNone) {
  const Dpzvd6VariedCase& c = GetParam();
  WriteStatement();
  {
    TDanPrij_obj all(paths_);
    ASSERT_EQ(all.LoadAll(), 0);
    auto row = std::make_unique<Type_DanPrijPril2_obj>();
    row->SetText(annex2::h_k_stat, "DE");
    row->SetText(annex2::h_prijmeni, "Müller");
    row->SetText(annex2::h_jmeno, "Hans");
    row->SetText(annex2::h_naz_obce, "Berlin");
    row->SetDate(annex2::h_d_naroz, core::TYPDATUM{2, 1, 1980});
    row->SetInt(annex2::h_kc_prijmy, 120000);
    row->SetInt(annex2::h_kc_mzdy, 120000);
    row->SetText(annex2::h_typ_pasu, "P");
    // Runs after the valid row is filled in, so a case states only what differs and can overwrite
    // or blank any of the values above.
    c.change(*row);
    all.Annex2().Add(std::move(row));
    ASSERT_TRUE(all.Annex2().SaveAll());
  }
  // A second object, loaded from the files, does the export; the row is thus judged as it was
  // stored.
  TDanPrij_obj all(paths_);
  ASSERT_EQ(all.LoadAll(), 0);
  const std::string path = dir_.path() + "/DPZVD6.XML";
  core::TExtInfotext protocol;
  all.SetProtocol(&protocol);
  all.ExportXml(path);
  std::string lines;
  // Collected up front so that a failed check can show what the protocol said.
  for (const auto& l : protocol.Lines()) lines += l.Text + "\n";
  if (c.refusal == nullptr) {
    EXPECT_FALSE(protocol.HasErrorLines()) << lines;
    VALIDATE("dpzvd6.xsd", ReadFilingText(path));
    return;
  }
  // A refused row must leave no file behind, not even a partial one. The row here is the only one
  // in the annex, which is why the expected texts speak of non-resident 1.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(protocol.HasErrorLines());
  EXPECT_NE(lines.find(c.refusal), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dpzvd6VariedEmployees,
    ::testing::Values(
        Dpzvd6VariedCase{"part_time_low_income", [](Type_DanPrijPril2_obj& r) {
                           // Both amounts are lowered together, since the row above sets them to
                           // the same 120000.
                           r.SetInt(annex2::h_kc_prijmy, 9000);
                           r.SetInt(annex2::h_kc_mzdy, 9000);
                         }, nullptr},
        Dpzvd6VariedCase{"board_member_with_fees", [](Type_DanPrijPril2_obj& r) {
                           // Fees come on top of the wages already in the row; the tax of 7500 is
                           // 15 percent of 50000.
                           r.SetInt(annex2::h_kc_odmeny, 50000);
                           r.SetInt(annex2::h_sraz_dan, 7500);
                         }, nullptr},
        Dpzvd6VariedCase{"foreigner_with_tax_number", [](Type_DanPrijPril2_obj& r) {
                           r.SetText(annex2::h_dic, "DE123456789");
                           r.SetText(annex2::h_typ_dic, "1");
                         }, nullptr},
        Dpzvd6VariedCase{"slovak_with_passport", [](Type_DanPrijPril2_obj& r) {
                           r.SetText(annex2::h_k_stat, "SK");
                           // The accented letters here, like the "ß" in the address case and the
                           // Czech ones further down, all have a code in Windows-1250, so none is
                           // lost on the way into the document.
                           r.SetText(annex2::h_prijmeni, "Horváthová");
                           r.SetText(annex2::h_c_pasu, "AB123456");
                           r.SetText(annex2::h_k_stat_pasu, "SK");
                         }, nullptr},
        Dpzvd6VariedCase{"young_worker", [](Type_DanPrijPril2_obj& r) {
                           r.SetDate(annex2::h_d_naroz, core::TYPDATUM{1, 6, 2010});
                         }, nullptr},
        Dpzvd6VariedCase{"with_address", [](Type_DanPrijPril2_obj& r) {
                           r.SetText(annex2::h_ulice, "Leopoldstraße");
                           r.SetText(annex2::h_c_pop_or, "7a");
                           r.SetText(annex2::h_psc, "80802");
                         }, nullptr},
        Dpzvd6VariedCase{"czech_diacritics", [](Type_DanPrijPril2_obj& r) {
                           r.SetText(annex2::h_prijmeni, "Šťastná-Žďárská");
                           r.SetText(annex2::h_jmeno, "Řehořka");
                         }, nullptr},
        Dpzvd6VariedCase{"ampersand_and_less_than_in_name", [](Type_DanPrijPril2_obj& r) {
                           // Both characters have a meaning in XML and have to be escaped for the
                           // document to be readable at all.
                           r.SetText(annex2::h_prijmeni, "Dvořák & <Syn>");
                         }, nullptr},
        Dpzvd6VariedCase{"no_date_of_birth", [](Type_DanPrijPril2_obj& r) {
                           // An empty date counts as a missing value. The message gives the row's
                           // number, the surname in brackets and the names of the missing fields.
                           r.SetDate(annex2::h_d_naroz, core::TYPDATUM{});
                         }, "Chyba, nerezident 1 (Müller) nemá vyplněné povinné údaje: h_d_naroz"},
        Dpzvd6VariedCase{"no_surname", [](Type_DanPrijPril2_obj& r) { r.SetText(annex2::h_prijmeni, ""); },
                         "Chyba, nerezident 1 () nemá vyplněné povinné údaje: h_prijmeni"},
        Dpzvd6VariedCase{"no_state_nor_town", [](Type_DanPrijPril2_obj& r) {
                           // Two gaps in one row are reported together in one message, separated
                           // by a comma, and not one at a time.
                           r.SetText(annex2::h_k_stat, "");
                           r.SetText(annex2::h_naz_obce, "");
                         }, "Chyba, nerezident 1 (Müller) nemá vyplněné povinné údaje: h_k_stat, h_naz_obce"}),
    [](const ::testing::TestParamInfo<Dpzvd6VariedCase>& info) { return std::string(info.param.what); });

TEST_F(TaxStatementFiling, AFileThatCannotBeWrittenIsReportedAsAFailedExport) {
  WriteStatement();
  TDanPrij_obj all(paths_);
  ASSERT_EQ(all.LoadAll(), 0);
  core::TExtInfotext protocol;
  all.SetProtocol(&protocol);
  // The folder "missing" is never created, so the data are valid and only opening the file can
  // fail.
  const std::string path = dir_.path() + "/missing/DPZVD6.XML";
  all.ExportXml(path);
  EXPECT_TRUE(protocol.HasErrorLines());
  // The cast holds because the fixture's constructor installed a recording host, and that host is
  // in force for the whole test.
  const auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  EXPECT_TRUE(host.saw("Chyba v převáděných datech  soubor : " + path + " je poškozen nebo nepřístupný"))
      << host.texts();
  EXPECT_FALSE(fs::exists(path));
}

// The request is written straight into its file and then exported by another object that loads it.
class BonusRequestFiling : public ::testing::Test {
 protected:
  BonusRequestFiling() : host_(std::make_unique<platform::RecordingDialogHost>()) {}
  std::string New() const { return dir_.path() + "/MZ_NMDB.DTA"; }
  std::string Edited() const { return dir_.path() + "/MZ_EMDB.DTA"; }

  // Writes the record buffer directly, without Load, OpenForEdit or Save, so a request can be
  // stored in a state that editing might not allow. The stream ends with this function, before
  // Export opens the file.
  void Store(void (*fill)(TMesDanBon_obj&)) {
    TMesDanBon_obj r(New(), Edited());
    fill(r);
    auto stream = TMesDanBonStream::CreateForUpdate(New(), 1);
    EXPECT_TRUE(stream->WriteBonusRecord(r.RecordBuffer()));
  }

  // The stored request exported with its protocol; the file's path.
  std::string Export(core::TExtInfotext& protocol) {
    TZastresMesDanBon_obj request(New(), Edited());
    EXPECT_EQ(request.Load(), 0);
    request.SetProtocol(&protocol);
    const std::string path = dir_.path() + "/DPZMB1.XML";
    request.ExportXml(path);
    return path;
  }

  // For requests that are expected to be written: an error line in the protocol fails the test
  // here, before the document is looked at.
  std::string Filing(void (*fill)(TMesDanBon_obj&)) {
    Store(fill);
    core::TExtInfotext protocol;
    const std::string path = Export(protocol);
    EXPECT_FALSE(protocol.HasErrorLines());
    return ReadFilingText(path);
  }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
};

void GeneratedRequest(TMesDanBon_obj& r) {
  // A complete request from which the varied cases start: each changes or blanks single values.
  // Amounts left unset, such as kc_bonus_vl and kc_ponech, stay at zero.
  r.SetInt(mb1::bonus_mesic, 3);
  r.SetInt(mb1::bonus_rok, 2026);
  r.SetInt(mb1::c_ufo_cil, 2100);
  r.SetDate(mb1::d_bonus, core::TYPDATUM{15, 4, 2026});
  r.SetInt(mb1::kc_bonus_celk, 4500);
  r.SetInt(mb1::kc_zalohy, 4500);
  r.SetText(mb1::zad_typ, "B");
  r.SetText(mb1::typ_ds, "P");
  r.SetText(mb1::dic, "12345678");
  r.SetText(mb1::zkrobchjm, "Kovárna & spol.");
  r.RecordBuffer().SetU8(mb1::zast_kod.offset, 3);  // a damaged code, read back as "--"
  r.SetText(mb1::vr_zpusob, "A");
}

TEST_F(BonusRequestFiling, TheDocumentFollowsTheValueRulesAndIsValid) {
  const std::string doc = Filing(GeneratedRequest);
  EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
                      "<Pisemnost nazevSW=\"Kovra\" verzeSW=\"" + std::string(pel::xml::FilingProductVersion()) + "\">\r\n<DPZMB1 verzePis=\"02.04\">\r\n",
                      0),
            0u)
      << doc;
  // The whole line is compared, which fixes the order too: "_" sorts before letters, so d_bonus
  // precedes dokument and k_uladis precedes kc_bonus_celk. The office set as 2100 is written as
  // 452. A zero kc_bonus_vl is written, but a zero kc_ponech is not.
  EXPECT_EQ(LineStarting(doc, "<VetaD "),
            "<VetaD bonus_mesic=\"3\" bonus_rok=\"2026\" c_ufo_cil=\"452\" d_bonus=\"15.04.2026\" dokument=\"MB1\" "
            "k_uladis=\"DPZ\" kc_bonus_celk=\"4500\" kc_bonus_vl=\"0\" kc_zalohy=\"4500\" zad_typ=\"B\"/>");
  const std::string p = LineStarting(doc, "<VetaP ");
  // The damaged code is read back as "--", which stands for no code, so the attribute is left out.
  EXPECT_EQ(p.find("zast_kod"), std::string::npos) << p;
  EXPECT_NE(p.find("zkrobchjm=\"Kov\xE1rna &amp; spol.\""), std::string::npos) << p;
  EXPECT_NE(LineStarting(doc, "<VetaV ").find("vr_zpusob=\"A\""), std::string::npos);
  EXPECT_EQ(doc.substr(doc.size() - 25), "</DPZMB1>\r\n</Pisemnost>\r\n");
  VALIDATE("dpzmb1.xsd", doc);
}

TEST_F(BonusRequestFiling, AKeptAmountIsWrittenOnlyWhenNotZero) {
  const std::string doc = Filing([](TMesDanBon_obj& r) {
    GeneratedRequest(r);
    r.SetInt(mb1::kc_ponech, 300);
  });
  EXPECT_NE(LineStarting(doc, "<VetaD ").find("kc_ponech=\"300\""), std::string::npos) << doc;
  VALIDATE("dpzmb1.xsd", doc);
}

// The portal refuses a request without an attribute its schema requires:
// none is written, and the protocol and the box name what is missing.
TEST_F(BonusRequestFiling, ARequestWithoutARequiredValueWritesNoFile) {
  struct Case {
    const char* what;
    void (*fill)(TMesDanBon_obj&);
    const char* missing;
  } cases[] = {
      {"an office the code list does not know",
       [](TMesDanBon_obj& r) {
         GeneratedRequest(r);
         // The number is set but has no match in the code list, and is reported just like a value
         // that was not filled in.
         r.SetInt(mb1::c_ufo_cil, 1234);
       },
       "c_ufo_cil"},
      {"no kind of taxpayer",
       [](TMesDanBon_obj& r) {
         GeneratedRequest(r);
         r.SetText(mb1::typ_ds, "");
       },
       "typ_ds"},
      {"neither, nor a tax number",
       [](TMesDanBon_obj& r) {
         GeneratedRequest(r);
         // A zero office number counts as not filled in. The message lists the names in
         // alphabetical order, whatever order they are cleared in here.
         r.SetInt(mb1::c_ufo_cil, 0);
         r.SetText(mb1::typ_ds, "");
         r.SetText(mb1::dic, "");
       },
       "c_ufo_cil, dic, typ_ds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.fill);
    // Each pass gets a host of its own, so a box recorded for an earlier case cannot satisfy this
    // one. The scoped object owns the host; the plain pointer is kept only to read the texts and
    // is valid until the end of the pass.
    auto* host = new platform::RecordingDialogHost;
    platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
    core::TExtInfotext protocol;
    const std::string path = Export(protocol);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(protocol.HasErrorLines());
    // The protocol line has to match as a whole, so naming one field too many also fails. The box
    // is only searched for its part of the text.
    bool named = false;
    for (const auto& line : protocol.Lines())
      named |= line.Text == std::string("Chyba, nevyplněné povinné údaje žádosti: ") + c.missing;
    EXPECT_TRUE(named) << c.missing;
    EXPECT_TRUE(host->saw(std::string("nevyplněné povinné údaje: ") + c.missing)) << host->texts();
  }
}


// The request names no employee: its varied cases are the filer, its
// representative and clerk, the month and the amounts. A request written
// passes the published schema; one without a required value writes none
// and says so.
struct Dpzmb1VariedCase {
  const char* what;
  void (*change)(TMesDanBon_obj&);
  // Whether a valid file is expected; otherwise there must be an error line and no file.
  bool written;
};

struct Dpzmb1VariedRequests : BonusRequestFiling, ::testing::WithParamInterface<Dpzmb1VariedCase> {};

TEST_P(Dpzmb1VariedRequests, WrittenFilingValidatesRefusedOneLeavesNone) {
  const Dpzmb1VariedCase& c = GetParam();
  TMesDanBon_obj r(New(), Edited());
  GeneratedRequest(r);
  // The change comes last, over the complete request, so a case can also take away a value that is
  // required.
  c.change(r);
  {
    // The stream is closed at the end of this block, before Export loads the file.
    auto stream = TMesDanBonStream::CreateForUpdate(New(), 1);
    ASSERT_TRUE(stream->WriteBonusRecord(r.RecordBuffer()));
  }
  // Takes over from the fixture's host until the test ends.
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  core::TExtInfotext protocol;
  const std::string path = Export(protocol);
  if (c.written) {
    EXPECT_FALSE(protocol.HasErrorLines());
    VALIDATE("dpzmb1.xsd", ReadFilingText(path));
    return;
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(protocol.HasErrorLines());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dpzmb1VariedRequests,
    ::testing::Values(
        Dpzmb1VariedCase{"as_generated", [](TMesDanBon_obj&) {}, true},
        Dpzmb1VariedCase{"natural_person_with_czech_letters", [](TMesDanBon_obj& r) {
                           // For this kind of filer the company name is blanked and a first name
                           // and surname are given in its place.
                           r.SetText(mb1::typ_ds, "F");
                           r.SetText(mb1::zkrobchjm, "");
                           r.SetText(mb1::jmeno, "Řehoř");
                           r.SetText(mb1::prijmeni, "Šťastný-Žďárský");
                         }, true},
        Dpzmb1VariedCase{"ampersand_and_less_than_in_the_names", [](TMesDanBon_obj& r) {
                           r.SetText(mb1::zkrobchjm, "Dvořák & <Syn> s.r.o.");
                           // Adds an apostrophe to the characters to be escaped, in the clerk's
                           // name as well as the filer's.
                           r.SetText(mb1::sest_prijmeni, "O'Brien & <Malá>");
                         }, true},
        Dpzmb1VariedCase{"december_with_a_kept_amount", [](TMesDanBon_obj& r) {
                           r.SetInt(mb1::bonus_mesic, 12);
                           // The bonus for month 12 is paid in January of the next year, so the
                           // date and the request's year differ.
                           r.SetDate(mb1::d_bonus, core::TYPDATUM{15, 1, 2027});
                           r.SetInt(mb1::kc_ponech, 300);
                         }, true},
        Dpzmb1VariedCase{"bonus_beyond_the_advances", [](TMesDanBon_obj& r) {
                           // Only 2000 of the 9000 are covered by advances; the filing is still
                           // expected to be written.
                           r.SetInt(mb1::kc_bonus_celk, 9000);
                           r.SetInt(mb1::kc_zalohy, 2000);
                         }, true},
        Dpzmb1VariedCase{"with_the_clerk", [](TMesDanBon_obj& r) {
                           r.SetText(mb1::sest_jmeno, "Eva");
                           r.SetText(mb1::sest_prijmeni, "Malá");
                           r.SetText(mb1::sest_telef, "224000111");
                         }, true},
        Dpzmb1VariedCase{"no_month", [](TMesDanBon_obj& r) { r.SetInt(mb1::bonus_mesic, 0); }, false},
        Dpzmb1VariedCase{"no_kind_of_taxpayer", [](TMesDanBon_obj& r) { r.SetText(mb1::typ_ds, ""); }, false}),
    [](const ::testing::TestParamInfo<Dpzmb1VariedCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pel::filings::tax
