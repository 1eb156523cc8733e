/*
 * Runs the import of new employees from text and DBF files end to end: a test writes an input file
 * into a temporary folder, builds a context whose lookups are small functions, runs the import and
 * checks the records, the protocol text and the folder the file was moved to. Tests without a file
 * first pin the choice of the variant and the column table, on which the file writers rely. A
 * failed file must hand over no row. The last fixture swaps some of the lookups for lists read
 * from company files.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "editors/master/newemployee/ImportNewEmployees.h"
#include "editors/master/newemployee/tests/import_company_lists.h"
#include "editors/personnel/engine/EducationFields.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "params/users/installation_switches.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/groups/EmployeeGroupFile.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/damaged_dbf.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel::editors::master;
namespace fs = std::filesystem;
namespace km = pel::master::kmen;

namespace {

TEST(ImportVariantTest, ParameterAndClientListsChooseTheVariant) {
  // One company per list is enough for A and C; 202 is put into both B and D so that the order of
  // the tests shows. The parameter letters are case-sensitive: 'c' gives 8, while 'C' is unknown
  // and falls back to 0.
  const TImportClientLists lists{{101}, {202}, {303}, {404, 405, 202}};
  struct Case {
    char p124;
    std::int32_t company;
    std::uint8_t variant;
  } cases[] = {
      {' ', 1, 0}, {'Q', 1, 2}, {'c', 1, 8}, {'C', 1, 0},
      {' ', 101, 3}, {' ', 303, 7}, {' ', 405, 6},
      // A later test wins: list D over list B, a client list over P124.
      {' ', 202, 6}, {'Q', 101, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.p124) + " " + std::to_string(c.company));
    EXPECT_EQ(ImportVariant(c.p124, c.company, lists), c.variant);
  }
}

// The entry form takes lists A-D from the installation's client lists,
// whose IDs are eight-digit texts.
TEST(ImportVariantTest, TheInstallationsClientListsReachTheVariant) {
  using pel::params::ClientIdSet;
  pel::params::SetClientIdList(ClientIdSet::A, {"00000101"});
  pel::params::SetClientIdList(ClientIdSet::D, {"00000404", "12345678"});
  pel::params::SetClientIdList(ClientIdSet::E, {"00000505"});
  const TImportClientLists lists = InstallationImportClientLists();
  // The lists were taken over as numbers, so the process-wide texts can be cleared at once; the
  // checks below use the copy, and a later test does not meet these clients.
  pel::params::ResetClientIdLists();
  EXPECT_EQ(lists.a, std::vector<std::int32_t>{101});
  EXPECT_TRUE(lists.b.empty() && lists.c.empty());
  EXPECT_EQ(lists.d, (std::vector<std::int32_t>{404, 12345678}));
  EXPECT_EQ(ImportVariant(' ', 404, lists), 6);
  // Set E was filled too, but the four lists do not take it in, so its client 505 gets the default
  // variant.
  EXPECT_EQ(ImportVariant(' ', 505, lists), 0);
}

TEST(ImportColumnsTest, VariantsRequireTheirColumns) {
  const auto& cols = ImportColumns();
  const auto number = [&](const std::string& name) {
    for (int i = 0; i < kImportColumnCount; ++i)
      if (cols[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
  };
  // Fixed positions guard the order of the table. The text files written here carry no column
  // names, so their cells are matched by this order, and an inserted or moved column would shift
  // the values after it.
  EXPECT_EQ(cols[149].name, "DCERP2020D");
  EXPECT_EQ(cols[143].name, "EMAILZAM");
  EXPECT_EQ(cols[76].name, "SLEVDRODC1");
  EXPECT_EQ(cols[117].name, "SLEVDDZAM6");
  // A pair of neighbouring columns marks a limit: in variant 2 SLEVDRODC5 is required and
  // SLEVDRODC6 is not. The SLEVDZTP columns follow a rule of their own, since variant 3 requires
  // number 4 while variants 2 and 5 do not require even number 1.
  struct Case {
    const char* column;
    std::uint8_t variant;
    bool required;
  } cases[] = {
      {"OSOBNI_CIS", 8, true}, {"PRIJMENI", 8, true}, {"UTVAR", 8, false}, {"NASTUP", 8, false},
      {"UTVAR", 0, true},      {"REZIDENT", 2, false}, {"REZIDENT", 5, true}, {"PLATTRIDA", 6, true},
      {"PLATSTUPEN", 6, false}, {"DCERP2020D", 0, false}, {"DCERP2020D", 6, false},
      // Children: six in the default variant, five in 2, four in 3, none in 6.
      {"SLEVDRODC6", 0, true}, {"SLEVDRODC6", 2, false}, {"SLEVDRODC5", 2, true}, {"SLEVDRODC5", 3, false},
      {"SLEVDZTP4", 3, true},  {"SLEVDZTP1", 2, false}, {"SLEVDZTP1", 5, false}, {"SLEVDJMEN6", 5, true},
      {"SLEVDRODC1", 6, false},
      // An unknown variant reads as the default one.
      {"PLATSTUPEN", 4, true}, {"HRMZDA4Q", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " in " + std::to_string(c.variant));
    ASSERT_GE(number(c.column), 0);
    EXPECT_EQ(IsImportColumnRequired(number(c.column), c.variant), c.required);
  }
}

TEST(ImportColumnsTest, DefaultSettingsFollowTheVariant) {
  // Variants 2 and 6 build their folder under the first path, the default under the second. The
  // fixture below passes one directory for both and expects DBF/ in it, so tests of variants 2 and
  // 6 have to set the folder themselves.
  const auto s2 = DefaultImportSettings(2, "/firma/", "/firma/mzdy/");
  EXPECT_EQ(s2.Folder, "/firma/ImportPP/");
  EXPECT_EQ(s2.CodePage, 4);
  const auto s6 = DefaultImportSettings(6, "/firma/", "/firma/mzdy/");
  EXPECT_EQ(s6.Folder, "/firma/DBF/NASTUPY/");
  EXPECT_EQ(s6.CodePage, 4);
  const auto s0 = DefaultImportSettings(0, "/firma/", "/firma/mzdy/");
  EXPECT_EQ(s0.Folder, "/firma/mzdy/DBF/");
  EXPECT_EQ(s0.CodePage, 1);
  EXPECT_EQ(s0.FileKind, 2);
  EXPECT_EQ(s0.FieldSeparator, 1);
}

// Common ground of the import tests: writers for both file kinds, a context with small lookup
// functions, and recorders for dialogs and protocols. Some of the context's functions hold a
// pointer to the fixture, so an import made from it must not outlive the test. The two maps are
// read at call time and may still be filled after Context() was called.
class ImportTest : public ::testing::Test {
 protected:
  ImportTest()
      : host_(std::make_unique<platform::RecordingDialogHost>()),
        viewer_(std::make_unique<pel::core::RecordingProtocolViewer>()) {}
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  std::string Folder() const { return dir_.path() + "DBF/"; }
  // A text file of variant 8 (personal number; first name; surname) in PC 852.
  void WriteText(const std::string& name, const std::vector<std::string>& lines) {
    fs::create_directories(Folder());
    std::string bytes;
    // The texts stand in UTF-8 in this source and are turned into PC 852 here, to match the code
    // page setting Context() gives text files. Each line ends in CR LF, the last one too.
    for (const auto& l : lines) bytes += pel::core::FromUtf8(pel::core::CodeTable::PcLatin2, l) + "\r\n";
    std::ofstream(Folder() + name, std::ios::binary) << bytes;
  }
  // A DBF of the default variant with every required column (but `renamed`);
  // `rows` give the cells that are not empty, by column name.
  void WriteDbf(const std::string& base, const std::vector<std::map<std::string, std::string>>& rows,
                const std::string& renamed = "", std::uint8_t variant = 0) {
    fs::create_directories(Folder());
    pel::payrolldata::Type_Db_obj out("");
    // ASSERT_TRUE leaves this helper but not the calling test, which then goes on to its own
    // checks with an incomplete file.
    ASSERT_TRUE(out.PrepareOutput(Folder() + base, false, false, 4));
    std::vector<std::string> names;
    for (int c = 0; c < kImportColumnCount; ++c) {
      const TImportColumn& col = ImportColumns()[static_cast<std::size_t>(c)];
      // A cell whose column the variant does not require is dropped without notice, because it
      // never gets a field. A case that sets such a cell tests nothing about its value.
      if (!IsImportColumnRequired(c, variant)) continue;
      // A value longer than the column widens it (the import only warns).
      std::size_t length = col.length;
      // Lets a case write a value that exceeds the column: the field is widened to the longest
      // value among the rows, for example to 11 for 99999999.99, so the value reaches the file
      // whole.
      for (const auto& row : rows)
        if (const auto it = row.find(col.name); it != row.end()) length = std::max(length, it->second.size());
      // A renamed column stands where the required one would.
      pel::payrolldata::TDbfFieldDef f{-1,
                                       'S',
                                       col.name == renamed ? std::string("POZNAMKA") : col.name,
                                       col.dbf_type,
                                       static_cast<std::int32_t>(length),
                                       col.decimals};
      // The kind follows the column: a numeric one with decimals becomes R, without them L, a date
      // D, and the rest keep S. The rows give dates as eight digits, 19900315 for 15 March 1990.
      if (col.dbf_type == 'N') f.InputKind = col.decimals ? 'R' : 'L';
      if (col.dbf_type == 'D') f.InputKind = 'D';
      ASSERT_TRUE(out.AddField(f)) << col.name;
      // The required name is kept even for the renamed column, so the row's value lands in that
      // field and the heading is the only difference. The position in this list is also the field
      // number for StoreFieldValue.
      names.push_back(col.name);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < names.size(); ++c) {
        const auto it = rows[r].find(names[c]);
        if (it == rows[r].end()) continue;
        ASSERT_TRUE(out.StoreFieldValue(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), true, it->second));
      }
    ASSERT_TRUE(out.ZapisData());
  }
  TImportContext Context(std::uint8_t variant, bool dbf) {
    TImportContext ctx;
    ctx.variant = variant;
    ctx.settings = DefaultImportSettings(variant, dir_.path(), dir_.path());
    ctx.settings.FileKind = dbf ? 1 : 2;
    ctx.settings.CodePage = dbf ? 4 : 1;
    // The lookups give fixed answers: unit 99 is missing, levy rows exist for insurers 111 and
    // 211, and employee group 7 is missing. Cases that expect a refusal use a code on the wrong
    // side of these, so a change here changes what they test.
    ctx.unit_exists = [](std::int32_t unit) { return unit != 99; };
    // An empty result means the number is free; otherwise the text is the holder's name, which the
    // finding quotes.
    ctx.employee_with_number = [this](std::int32_t n) -> std::optional<std::string> {
      const auto it = company_.find(n);
      return it == company_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    ctx.insurer_has_levy_row = [](std::uint8_t insurer) { return insurer == 111 || insurer == 211; };
    ctx.employee_group_exists = [](std::int32_t group) { return group != 7; };
    ctx.holiday_days_category2 = 35;
    // March 2025 is the base of the period cases: the decisive period is the same month a year
    // earlier, and the processed month decides which month of a child's rebate gets the file's
    // mark.
    ctx.processed_month = 3;
    ctx.processed_year = 2025;
    ctx.employee_with_birth_number = [this](const std::string& p1,
                                            const std::string& p2) -> std::optional<std::string> {
      const auto it = company_birth_numbers_.find(p1 + "/" + p2);
      return it == company_birth_numbers_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    return ctx;
  }
  // A clean row of the default variant.
  static std::map<std::string, std::string> Row(const std::string& number, const std::string& surname) {
    // The row has to agree with itself: 905315 means 15 March 1990 with 50 added to the month for
    // a woman, matching NAROZEN and POHLAVI. The personal number ends the birth number, so two
    // rows of one file do not collide. The start date lies in the processed month, so an empty
    // decisive period gives no finding, and the street is filled because leaving it out brings a
    // warning.
    return {{"UTVAR", "1"},         {"OSOBNI_CIS", number}, {"JMENO", "Jana"},       {"PRIJMENI", surname},
            {"POHLAVI", "1"},       {"NAROZEN", "19900315"}, {"ADRULICE", "Dlouhá"},  {"ADRCISPOP", "5"},
            {"ADRCISORI", "7"},     {"ADROBEC", "Brno"},    {"ADRPSC", "602 00"},    {"RODSTAV", "2"},
            {"RODNEJMENO", "Nová"}, {"MISTONAR", "Brno"},   {"NASTUP", "20250301"}, {"MZDSOUST", "0"},
            {"MZDZAKLAD", "32000.00"}, {"SKUTUVAZ", "40.00"}, {"ZAKONUVAZ", "40.00"},
            {"EMAILZAM", "jana@firma.cz"},  {"RODNECIS", "905315/0" + number}};
  }
  static bool Exists(const std::string& p) { return fs::exists(p); }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  pel::core::ScopedProtocolViewer viewer_;
  std::map<std::int32_t, std::string> company_;
  std::map<std::string, std::string> company_birth_numbers_;
};

TEST_F(ImportTest, CleanFileHandsOverItsRowsInOrderAndMovesToSuccess) {
  WriteText("MZ_ZAVL1.TXT", {"12;Jana;Nováková", "13;Petr;Šťastný", "14;Eva;Malá"});
  TNewEmployeeImport import(Context(8, false));
  ASSERT_TRUE(import.RunImport("MZ_ZAVL1.TXT")) << import.LastProtocol() << Host().texts();
  ASSERT_EQ(import.Masters().size(), 3u);
  ASSERT_EQ(import.Personnel().size(), 3u);
  const auto& second = import.Masters()[1].rec;
  // The rows keep the order of the file: the second line becomes the second record. Its surname
  // passed through PC 852 and the record's own code page, so the accented letters check both
  // conversions.
  EXPECT_EQ(second.f().i32(km::OSCIS), 13);
  EXPECT_EQ(second.f().text(km::KRESTNI), "Petr");
  EXPECT_EQ(second.f().text(km::PRIJMENI), "Šťastný");
  // Variant 8 reads nothing else: the unit and the start date stay zero.
  EXPECT_EQ(second.f().i32(km::UTVAR), 0);
  EXPECT_EQ(second.f().u8(km::NASTUPM), 0);
  EXPECT_EQ(import.Masters()[2].rec.f().i32(km::OSCIS), 14);
  // The input file is moved, not copied: it leaves the folder, so a second run does not offer it
  // again, and its protocol lies beside it under the same base name.
  EXPECT_FALSE(Exists(Folder() + "MZ_ZAVL1.TXT"));
  EXPECT_TRUE(Exists(Folder() + "Uspech/MZ_ZAVL1.TXT"));
  EXPECT_TRUE(Exists(Folder() + "Uspech/MZ_ZAVL1.rtf"));
  EXPECT_TRUE(Host().saw("byl zkontrolován a data budou přidána do kmenových údajů"));

  TNewEmployeeEntry entry;
  import.HandOverTo(entry);
  // The hand-over marks the entry as coming from an import and empties the import's own list, so
  // the same rows cannot be handed over twice.
  EXPECT_EQ(entry.kind, kEntryImport);
  EXPECT_EQ(entry.records.size(), 3u);
  EXPECT_TRUE(import.Masters().empty());
}

TEST_F(ImportTest, AnErrorRowFailsTheWholeFileAndNothingIsHandedOver) {
  company_[20] = "Dvořák Jan";
  // In each case the first row is good and a later one is wrong, which shows that rows accepted
  // before the error are withdrawn too. A duplicate is reported with the name from the row that
  // used the number first, and a number of the company with the text the lookup returns. The box
  // character passes the reading from PC 852 and fails only at the store into the record.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string finding;
  } cases[] = {
      {"same number twice in the file", {"12;Jana;Nováková", "13;Petr;Malý", "12;Eva;Malá"},
       "Osobní číslo již použito v tomto importním souboru jiným zaměstnancem: Jana Nováková"},
      {"number of an employee of the company", {"12;Jana;Nováková", "20;Petr;Malý"},
       "Osobní číslo je již použito jiným zaměstnancem: Dvořák Jan"},
      {"empty surname", {"12;Jana;Nováková", "13;Petr;"}, "PRIJMENI\rNení vyplněno - je prázdné"},
      // PC 852 holds it, the master record's Windows-1250 does not.
      {"letter the master record cannot hold", {"12;Jana;Nováková", "13;Petr;Malý╬"},
       "Chyba: {záznam č.: 2 osobního čísla: 13 } data položky - PRIJMENI [Malý╬]\r"
       "nelze uložit znak „╬“ (kódování Windows-1250 ho nemá)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "MZ_ZAVL" + std::to_string(++n) + ".TXT";
    const std::string base = "MZ_ZAVL" + std::to_string(n);
    WriteText(name, c.lines);
    TNewEmployeeImport import(Context(8, false));
    EXPECT_FALSE(import.RunImport(name));
    EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
    // The rows before the error row are not left in the hand-over lists.
    EXPECT_TRUE(import.Masters().empty());
    EXPECT_TRUE(import.Personnel().empty());
    EXPECT_TRUE(Exists(Folder() + "Neuspech/" + name));
    EXPECT_TRUE(Exists(Folder() + "Neuspech/" + base + ".rtf"));
    EXPECT_FALSE(Exists(Folder() + name));
  }
}

TEST_F(ImportTest, AFailedFileLeavesNoRowsForTheNextImport) {
  WriteText("MZ_ZAVL1.TXT", {"12;Jana;Nováková", "12;Eva;Malá"});
  WriteText("MZ_ZAVL2.TXT", {"30;Petr;Malý"});
  // One import object serves both files. The second file holds the single number 30, so a size of
  // 1 proves that the accepted row 12 of the first file was dropped when its duplicate failed the
  // file.
  TNewEmployeeImport import(Context(8, false));
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.TXT"));
  ASSERT_TRUE(import.RunImport("MZ_ZAVL2.TXT")) << import.LastProtocol();
  ASSERT_EQ(import.Masters().size(), 1u);
  EXPECT_EQ(import.Masters()[0].rec.f().i32(km::OSCIS), 30);
}

TEST_F(ImportTest, OnlyListedFilesOfTheFolderAreReadOrMoved) {
  WriteText("MZ_ZAVL1.TXT", {"12;Jana;Nováková"});
  fs::create_directories(dir_.path() + "jinde");
  std::ofstream(dir_.path() + "jinde/MZ_ZAVL9.TXT") << "40;Karel;Cizí\r\n";
  std::ofstream(Folder() + "DATA.TXT") << "41;Karel;Cizí\r\n";
  // The link has a fitting name and sits in the right folder, but its target lies outside; it is
  // neither offered nor read.
  fs::create_symlink(dir_.path() + "jinde/MZ_ZAVL9.TXT", Folder() + "MZ_ZAVL8.TXT");
  // Read by its name up to the first dot, this one would be MZ_ZAVL1.TXT.
  std::ofstream(Folder() + "MZ_ZAVL1.OLD.TXT") << "42;Karel;Starý\r\n";
  TNewEmployeeImport import(Context(8, false));
  EXPECT_EQ(import.CandidateFiles(), std::vector<std::string>{"MZ_ZAVL1.TXT"});
  // Each name fails for its own reason: a path out of the folder, a name outside the pattern, an
  // absolute path, a file that does not exist, a link, and a name with a second dot. The one valid
  // file is not asked for, so it must still be in place afterwards.
  for (const std::string name : {"../jinde/MZ_ZAVL9.TXT", "DATA.TXT", "/etc/MZ_ZAVL1.TXT", "MZ_ZAVL7.TXT",
                                 "MZ_ZAVL8.TXT", "MZ_ZAVL1.OLD.TXT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(import.RunImport(name));
  }
  EXPECT_TRUE(import.Masters().empty());
  EXPECT_TRUE(Exists(dir_.path() + "jinde/MZ_ZAVL9.TXT"));
  EXPECT_TRUE(Exists(Folder() + "DATA.TXT"));
  EXPECT_TRUE(Exists(Folder() + "MZ_ZAVL1.TXT"));
  EXPECT_TRUE(Exists(Folder() + "MZ_ZAVL1.OLD.TXT"));
  // A refused name is not a failed import: no file is moved and the Neuspech folder is not even
  // created.
  EXPECT_FALSE(Exists(Folder() + "Neuspech"));
}

TEST_F(ImportTest, MissingFolderOrNoCandidateIsReported) {
  TNewEmployeeImport import(Context(8, false));
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.TXT"));
  EXPECT_TRUE(Host().saw("Složka: " + Folder() + "neexistuje"));
  // The same call now gets past the folder check and meets the next one: the folder exists but
  // holds no file that fits the pattern, which is reported with the pattern itself.
  fs::create_directories(Folder());
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.TXT"));
  EXPECT_TRUE(Host().saw("není jediný vstupní soubor dle specifikací, typu: MZ_ZAVL*.TXT"));
}

TEST_F(ImportTest, DbfRowOfTheDefaultVariantFillsTheMasterRecord) {
  WriteDbf("MZ_ZAVL1", {Row("12", "Nováková"), Row("13", "Malá")});
  TNewEmployeeImport import(Context(0, true));
  ASSERT_TRUE(import.RunImport("MZ_ZAVL1.DBF")) << import.LastProtocol();
  ASSERT_EQ(import.Masters().size(), 2u);
  // The row's text is scaled to the record: 40.00 hours become 4000 hundredths, while a monthly
  // wage of 32000.00 stays in whole crowns. The one start date fills both the NASTUP and the VSTUP
  // fields, and the post code keeps its space.
  const auto f = import.Masters()[0].rec.f();
  EXPECT_EQ(f.i32(km::UTVAR), 1);
  EXPECT_EQ(f.u8(km::NASTUPD), 1);
  EXPECT_EQ(f.u8(km::VSTUPM), 3);
  EXPECT_EQ(f.u16(km::NAROZENR), 1990);
  EXPECT_EQ(f.i16(km::SKUTUVAZEK), 4000);
  EXPECT_EQ(f.i16(km::ZAKONUVAZEK), 4000);
  EXPECT_EQ(f.i32(km::MZDZAKLAD), 32000);
  EXPECT_EQ(f.text(km::ADRESASTAT), "CZ");  // not a foreigner
  EXPECT_EQ(f.text(km::ADRESAPSC), "602 00");
  EXPECT_EQ(import.Personnel()[0].text(pel::master::persmem::SOUKROMY_E_MAIL), "jana@firma.cz");
  EXPECT_TRUE(Exists(Folder() + "Uspech/MZ_ZAVL1.DBF"));
}

// A table whose header's sizes the file does not bear is refused whole,
// with the file named: no row reaches the hand-over.
TEST_F(ImportTest, ADbfWhoseHeaderTheFileDoesNotBearHandsOverNothing) {
  WriteDbf("MZ_ZAVL1", {Row("12", "Nováková"), Row("13", "Malá")});
  const std::string path = Folder() + "MZ_ZAVL1.DBF";
  // The intact bytes are kept in memory, since each damaged form is written over the same path.
  // The inner block closes the reader before that.
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const pel::testsupport::DamagedDbf& d : pel::testsupport::DamagedDbfForms(good)) {
    SCOPED_TRACE(d.what);
    Host().clear();
    // Written anew each round, with truncation, because a damaged form may be shorter than the
    // previous one and the path has to exist whether or not the last run moved the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
    TNewEmployeeImport import(Context(0, true));
    EXPECT_FALSE(import.RunImport("MZ_ZAVL1.DBF"));
    EXPECT_TRUE(import.Masters().empty());
    EXPECT_TRUE(import.Personnel().empty());
    EXPECT_TRUE(Host().saw(pel::testsupport::DbfRefusalOf(path))) << Host().texts();
    EXPECT_TRUE(Host().saw(d.why)) << Host().texts();
  }
}

TEST_F(ImportTest, ItemRulesOfTheDefaultVariant) {
  // Each case changes one cell of a good row, so the expected finding can be traced to that cell.
  // Some values lie just outside: 34 is one above the highest DUVVYSTUP, 39.00 falls between two
  // permitted weekly hours, and 32000.50 has hellers while the row's MZDSOUST of 0 stands for the
  // monthly wage system.
  struct Case {
    const char* column;
    const char* value;
    std::string finding;
    bool fails;
  } cases[] = {
      {"POHLAVI", "2", "POHLAVI [2]\rnení správná hodnota 0 nebo 1", true},
      {"ZAKONUVAZ", "39.00", "ZAKONUVAZ [39.00]\rmusí nabývat pouze hodnot: [ 35,00 36,75 37,50 38,75 40,00 ]", true},
      {"MZDZAKLAD", "32000.50", "MZDZAKLAD [32000.50]\rmusí být pro měsíční mzdovou soustavu celočíselné", true},
      {"ADRPSC", "6O2 00", "ADRPSC [6O2 00]\rNení číslem", true},
      {"EMAILZAM", "jana.firma.cz", "EMAILZAM [jana.firma.cz]\rBuď obsahuje nepovolené znaky", true},
      {"RODSTAV", "7", "RODSTAV [7]. Hodnota mimo číselník", true},
      {"DUVVYSTUP", "34", "DUVVYSTUP [34]\rnení 0 až 33", true},
      {"UTVAR", "99", "UTVAR [99] chybí v číselníku středisek/útvarů", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    auto row = Row("12", "Nováková");
    row[c.column] = c.value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row});
    TNewEmployeeImport import(Context(0, true));
    EXPECT_EQ(import.RunImport(base + ".DBF"), !c.fails);
    EXPECT_NE(import.LastProtocol().find("Chyba: {záznam č.: 1 osobního čísla: 12 } data položky - " + c.finding),
              std::string::npos)
        << import.LastProtocol();
    EXPECT_TRUE(import.Masters().empty());
  }
}

// The birth number: its form, its date part against the birth date (which
// it fills when empty), and one active employment per number.
TEST_F(ImportTest, BirthNumbersAreReadCheckedAndUnique) {
  company_birth_numbers_["905315/7777"] = "DVOŘÁK JANA";
  struct Case {
    const char* what;
    const char* birth_number;
    const char* born;
    const char* second_row_birth_number;  // "" for a file of one row
    std::string finding;                  // "" for a clean file
  } cases[] = {
      {"clean, birth date from the number", "905315/1234", "", "", ""},
      {"clean, no slash", "9053151234", "19900315", "", ""},
      {"slash out of place", "90531/51234", "19900315", "", "Lomítko není na správném místě"},
      {"date part not a number", "9O5315/1234", "19900315", "", "1. část rodného čísla není správně"},
      {"second part not a number", "905315/12a4", "19900315", "", "2. část rodného čísla není správně"},
      {"date part against the birth date", "905316/1234", "19900315", "",
       "1. část rodného čísla nesouhlasí se zadaným datem narození [15.03.1990]"},
      {"active employment of the company", "905315/7777", "19900315", "",
       "RODNECIS [905315/7777]\rRodné číslo je již použito jiným zaměstnancem: DVOŘÁK JANA"},
      {"twice in the file", "905315/1234", "19900315", "905315/1234",
       "Chyba: {záznam č.: 2 osobního čísla: 13 } data položky - RODNECIS [905315/1234]\r"
       "Rodné číslo již použito v tomto importním souboru jiným zaměstnancem: Jana Nováková"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    row["RODNECIS"] = c.birth_number;
    // With NAROZEN left out, the date has to come from the birth number. Erasing is needed because
    // the good row already has one.
    if (*c.born) row["NAROZEN"] = c.born;
    else row.erase("NAROZEN");
    std::vector<std::map<std::string, std::string>> rows{row};
    // The second row repeats the birth number under another personal number, so the birth number
    // is what collides; the finding names record 2 and the person of record 1.
    if (*c.second_row_birth_number) {
      auto second = Row("13", "Malá");
      second["RODNECIS"] = c.second_row_birth_number;
      rows.push_back(second);
    }
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, rows);
    TNewEmployeeImport import(Context(0, true));
    const bool clean = c.finding.empty();
    EXPECT_EQ(import.RunImport(base + ".DBF"), clean) << import.LastProtocol();
    if (!clean) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
      EXPECT_TRUE(import.Masters().empty());
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    const auto f = import.Masters()[0].rec.f();
    EXPECT_EQ(f.text(km::RODNECIS1), "905315");
    EXPECT_EQ(f.text(km::RODNECIS2), "1234");
    // Worked out from 905315: year 90 gives 1990, month 53 less 50 is 3, and the day is 15. The
    // clean cases without a birth date and without a slash must both end in these same fields.
    EXPECT_EQ(f.u8(km::NAROZEND), 15);
    EXPECT_EQ(f.u8(km::NAROZENM), 3);
    EXPECT_EQ(f.u16(km::NAROZENR), 1990);
  }
}

// A value that does not fit its item is an error of its column and fails
// the file; the item is never wrapped. The exchange refuses a value beyond
// the column's type or width before the rules scale it (the rules' own
// guard is met by variant 3's daily hours below).
TEST_F(ImportTest, AValueThatDoesNotFitItsItemIsAnErrorOfItsColumn) {
  // 300 exceeds the byte's 255. With MZDSOUST 1 the wage base may have hellers; in hundredths
  // 99999999.99 would be 9999999999, beyond a 32-bit number. WriteDbf widens the field, so the
  // long values reach the file whole and it is the import that refuses them.
  struct Case {
    const char* what;
    std::map<std::string, std::string> cells;
    std::string finding;
  } cases[] = {
      {"insurer code beyond a byte", {{"POJISTOVNA", "300"}},
       "data položky - POJISTOVNA [300] nejsou v rozsahu 0-255"},
      {"wage base beyond its width", {{"MZDSOUST", "1"}, {"MZDZAKLAD", "99999999.99"}},
       "data položky - MZDZAKLAD [99999999.99] jsou delší než je povoleno"},
      {"holiday balance beyond its width", {{"DOVZUS2020", "5000.0"}},
       "data položky - DOVZUS2020 [5000.0] jsou delší než je povoleno"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    for (const auto& [column, value] : c.cells) row[column] = value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row});
    TNewEmployeeImport import(Context(0, true));
    EXPECT_FALSE(import.RunImport(base + ".DBF"));
    EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol() << Host().texts();
    EXPECT_TRUE(import.Masters().empty());
    EXPECT_TRUE(Exists(Folder() + "Neuspech/" + base + ".DBF"));
  }
}

// Insurer, tariff, holiday and the quarter's averages: what each stores
// and what it refuses.
TEST_F(ImportTest, InsurerTariffHolidayAndAverageItems) {
  using Read = std::function<long long(const pel::master::KmenImage&)>;
  // The three helpers turn a field of the record into a reading function, one per stored width, so
  // the table can hold them in one type. They keep a reference to the field, so pass the named
  // constants of the layout and not a temporary.
  const auto u8 = [](const auto& field) {
    return Read([&field](const pel::master::KmenImage& m) { return m.rec.f().u8(field); });
  };
  const auto i16 = [](const auto& field) {
    return Read([&field](const pel::master::KmenImage& m) { return m.rec.f().i16(field); });
  };
  const auto i32 = [](const auto& field) {
    return Read([&field](const pel::master::KmenImage& m) { return m.rec.f().i32(field); });
  };
  // A case with a finding fails the file and leaves read empty; a clean one names the field and
  // the number expected in it. Scales differ: holiday entitlement is in tenths, so 22.5 is 225;
  // holiday hours and averages are in hundredths, so 12.25 is 1225; the quarter's days stay as
  // they are. The category settles whose entitlement counts: 0 gives 200, 2 the company's 35 days,
  // 5 the file's. Variant 7 first translates its own codes, 4 to 9 and 9 to 5.
  struct Case {
    const char* what;
    std::uint8_t variant;
    std::map<std::string, std::string> cells;
    std::string finding;  // "" for a clean file
    Read read = {};
    long long stored = 0;
  } cases[] = {
      {"insurer 0 is none", 0, {{"POJISTOVNA", "0"}}, "", u8(km::POJISTOVNA), 99},
      {"insurer with its levy row", 0, {{"POJISTOVNA", "211"}}, "", u8(km::POJISTOVNA), 211},
      {"insurer without a levy row", 0, {{"POJISTOVNA", "205"}},
       "POJISTOVNA [205]\rnení 0, 99 nebo chybí naplněný řádek pro pojišťovnu: 205 v tabulce odvodů 2.6.1"},
      {"tariff grade", 0, {{"PLATSTUPEN", "12"}}, "", u8(km::TARIFST), 12},
      {"tariff grade too high", 0, {{"PLATSTUPEN", "13"}}, "PLATSTUPEN [13]\rnemá správnou hodnotu z číselníku"},
      {"tariff class too high", 0, {{"PLATTRIDA", "17"}}, "PLATTRIDA [17]\rnemá správnou hodnotu z číselníku"},
      {"tariff scale too high", 0, {{"STUPLATAR", "5"}}, "STUPLATAR [5]\rnemá správnou hodnotu z číselníku"},
      {"unknown employee group", 0, {{"SKUPINAZAM", "7"}}, "SKUPINAZAM [7]\rchybí v číselníku skupin zaměstnanců"},
      {"holiday category 3 is not offered", 0, {{"KATPRODOV", "3"}},
       "KATPRODOV [3]\rnemá správnou hodnotu z číselníku"},
      {"category 0 ignores the file's entitlement", 0, {{"KATPRODOV", "0"}, {"ROCNARDOV", "30.0"}}, "",
       i16(km::ROCNINAROKDOV), 200},
      {"category 2 takes the company's days", 0, {{"KATPRODOV", "2"}, {"ROCNARDOV", "30.0"}}, "",
       i16(km::ROCNINAROKDOV), 350},
      {"category 5 takes the file's entitlement", 0, {{"KATPRODOV", "5"}, {"ROCNARDOV", "22.5"}}, "",
       i16(km::ROCNINAROKDOV), 225},
      {"category 5 without an entitlement", 0, {{"KATPRODOV", "5"}, {"ROCNARDOV", "0.0"}},
       "ROCNARDOV [0.0]\rnesmí být nulová pro Kategorii dovolené: 5"},
      {"category 9 with an entitlement", 0, {{"KATPRODOV", "9"}, {"ROCNARDOV", "5.0"}},
       "ROCNARDOV [5.0]\rje nenulové. Ale pro Kategorii dovolené: 9 musí být 0. Přenastavíme na 0 podle kategorie 9"},
      {"variant 7 reads its 4 as category 9", 7, {{"KATPRODOV", "4"}, {"ROCNARDOV", "5.0"}},
       "je nenulové. Ale pro Kategorii dovolené: 9 musí být 0"},
      {"variant 7 reads its 9 as category 5", 7, {{"KATPRODOV", "9"}, {"ROCNARDOV", "12.5"}}, "",
       i16(km::ROCNINAROKDOV), 125},
      {"holiday hours in hundredths", 0, {{"DOVCERPHOD", "12.25"}}, "", i32(km::DOVCERPANIHOD), 1225},
      {"days of the quarter", 0, {{"DNYCTVRLET", "-99"}}, "", i16(km::DNYCTVRTLETI), -99},
      {"days of the quarter out of range", 0, {{"DNYCTVRLET", "193"}},
       "DNYCTVRLET [193]\rnení z intervalu -99 až 192"},
      {"average in hundredths", 0, {{"PRUMZP", "215.37"}}, "", i32(km::PRUMZP), 21537},
      {"gross wage of the fourth quarter", 0, {{"HRMZDA4Q", "98765"}}, "", i32(km::HRUBAMZDAIVQ), 98765},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    for (const auto& [column, value] : c.cells) row[column] = value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", c.variant);
    TNewEmployeeImport import(Context(c.variant, true));
    const bool clean = c.finding.empty();
    EXPECT_EQ(import.RunImport(base + ".DBF"), clean) << import.LastProtocol();
    if (!clean) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
      EXPECT_TRUE(import.Masters().empty());
      // Leaves before the read below: a failed case has no record, and calling its empty function
      // would throw.
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    EXPECT_EQ(c.read(import.Masters()[0]), c.stored);
  }
}

// The variants that do not read the holiday category take the company's;
// variant 5 still reads the entitlement and checks it by that category.
TEST_F(ImportTest, VariantsWithoutTheCategoryTakeTheCompanys) {
  // Variant 5 reads ROCNARDOV: 0.0 is refused under category 5, and 21.5 is stored as 215. Variant
  // 6 does not check it, so the same 0.0 passes and the record keeps 0.
  struct Case {
    std::uint8_t variant;
    const char* entitlement;
    bool passes;
    std::int16_t stored;
  } cases[] = {{5, "0.0", false, 0}, {5, "21.5", true, 215}, {6, "0.0", true, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + " " + c.entitlement);
    auto row = Row("12", "Nováková");
    row["ROCNARDOV"] = c.entitlement;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", c.variant);
    TImportContext ctx = Context(c.variant, true);
    // The company's category, the same for each case; it has to reach the record although the row
    // gives none. With 5 an entitlement that is read must not be zero, which is what splits the
    // cases.
    ctx.holiday_category = 5;
    ctx.settings.Folder = Folder();  // variant 6 has a folder of its own
    TNewEmployeeImport import(ctx);
    EXPECT_EQ(import.RunImport(base + ".DBF"), c.passes) << import.LastProtocol();
    if (!c.passes) continue;
    ASSERT_EQ(import.Masters().size(), 1u);
    EXPECT_EQ(import.Masters()[0].rec.f().u8(km::KATPRODOV), 5);
    EXPECT_EQ(import.Masters()[0].rec.f().i16(km::ROCNINAROKDOV), c.stored);
  }
}

// Hourly rate, rebate and insurance switches, the classifications and the
// function: what each stores and what it refuses or warns of.
TEST_F(ImportTest, ClassificationItems) {
  using Read = std::function<std::string(const pel::master::KmenImage&)>;
  const auto number = [](const auto& field) {
    return Read([&field](const pel::master::KmenImage& m) {
      using F = std::decay_t<decltype(field)>;
      // Picks the accessor from the field's type while compiling. It has to be if constexpr: a
      // branch that does not fit the field is discarded and need not compile, whereas a plain if
      // would demand that each accessor take each field type. The number is returned as text so
      // that one column of the table serves numbers and texts.
      if constexpr (std::is_same_v<F, pel::master::FieldOf<pel::master::FieldType::UInt8>>)
        return std::to_string(m.rec.f().u8(field));
      else if constexpr (std::is_same_v<F, pel::master::FieldOf<pel::master::FieldType::Int16>>)
        return std::to_string(m.rec.f().i16(field));
      else return std::to_string(m.rec.f().i32(field));
    });
  };
  const Read text = [](const pel::master::KmenImage& m) { return m.rec.f().text(km::LAU1); };
  const Read level = [](const pel::master::KmenImage& m) { return std::string(1, static_cast<char>(m.rec.f().u8(km::VZDELANI))); };
  // fails separates the two kinds of finding: an error refuses the file, a warning is written and
  // the row is stored. What a warning stores differs: function 6, missing from the list, becomes
  // 0, while CZ-ISCO 99999 is kept. The hourly rate follows the wage system, 150 in whole crowns
  // under the monthly one and 18025 in hundredths with MZDSOUST 1. Education level 0 turns into a
  // dash, and the district keeps the letter case of the file.
  struct Case {
    const char* what;
    std::map<std::string, std::string> cells;
    std::string finding;  // an error fails the file, a warning does not
    bool fails = false;
    Read read = {};
    std::string stored = {};
  } cases[] = {
      {"hourly rate in crowns", {{"OSOBOHOD", "150.00"}}, "", false, number(km::OSOHOD), "150"},
      {"hourly rate in hundredths", {{"MZDSOUST", "1"}, {"MZDZAKLAD", "152.50"}, {"OSOBOHOD", "180.25"}}, "", false,
       number(km::OSOHOD), "18025"},
      {"hourly rate with hellers", {{"OSOBOHOD", "150.50"}},
       "OSOBOHOD [150.50]\rmusí být pro měsíční mzdovou soustavu celočíselné", true},
      {"rebate switch", {{"UPLATSLEVY", "2"}}, "UPLATSLEVY [2]\rnení 0 nebo 1", true},
      {"health insurance deduction", {{"SRAZETZP", "3"}}, "", false, number(km::SRAZITZDRAVPOJ), "3"},
      {"pension kind 4 from 2025", {{"DUCHODCE", "4"}}, "", false, number(km::DUCHODCE), "4"},
      {"student", {{"STUDUJICI", "2"}}, "STUDUJICI [2]\rNemá správnou hodnotu z číselníku", true},
      {"processing category", {{"KATZPRAC", "5"}}, "KATZPRAC [5]\rnení 0 nebo správnou hodnotou z číselníku", true},
      {"activity kind", {{"DRUHCINN", "7"}}, "", false, number(km::PRACPOMER), "7"},
      {"special activity", {{"SPECCINN", "2"}}, "SPECCINN [2]\rnemá správnou hodnotu z číselníku", true},
      {"function of the list", {{"FUNKCE", "5"}}, "", false, number(km::PROFESE), "5"},
      {"function not in the list", {{"FUNKCE", "6"}},
       "Varování: {záznam č.: 1 osobního čísla: 12 } data položky - FUNKCE [6]\r"
       "Není v číselníku funkcí - přidejte hodnotu nejdříve sem",
       false, number(km::PROFESE), "0"},
      {"CZ-ISCO not in the list", {{"KZAM", "99999"}}, "KZAM [99999]\rnení v číselníku vydaném ČSÚ", false,
       number(km::KZAM), "99999"},
      {"CZ-ISCO required", {{"KZAM", "0"}}, "KZAM [0]\rNení vyplněno", false},
      {"accounting category empty", {{"KATZUCT", "0"}}, "Varování: {záznam č.: 1 osobního čísla: 12 } data položky - "
                                                        "KATZUCT [0]\rNení vyplněno", false},
      {"education level", {{"VZDELANI", "K"}}, "", false, level, "K"},
      {"education level 0 is none", {{"VZDELANI", "0"}}, "", false, level, "-"},
      {"education level unknown", {{"VZDELANI", "F"}}, "VZDELANI [F]\rnení naplněna nebo správnou hodnotou z číselníku",
       true},
      {"district", {{"LAU1", "cz0642"}}, "", false, text, "cz0642"},
      {"district dash", {{"LAU1", "--"}}, "", false, text, "      "},
      {"district 0", {{"LAU1", "0"}}, "LAU1 [0]\rnení naplněna", false, text, ""},
      {"district unknown", {{"LAU1", "CZ0999"}}, "LAU1 [CZ0999]\rnemá správnou hodnotu z číselníku", true},
      {"position in employment", {{"ICSE", "1311"}}, "", false, number(km::POSTAVENIICSE), "1311"},
      {"position in employment unknown", {{"ICSE", "1300"}},
       "ICSE [1300]\rnení nula nebo nemá správnou hodnotu z číselníku", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    for (const auto& [column, value] : c.cells) row[column] = value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row});
    TImportContext ctx = Context(0, true);
    // These settings apply to each case: function 5 is the one known, 99999 the one unknown
    // CZ-ISCO code. As the code is required and the good row has none, rows without KZAM carry a
    // warning too, which must not fail them.
    ctx.function_exists = [](std::int32_t function) { return function == 5; };
    ctx.kzam_exists = [](std::int32_t code) { return code != 99999; };
    ctx.kzam_required = true;
    TNewEmployeeImport import(ctx);
    EXPECT_EQ(import.RunImport(base + ".DBF"), !c.fails) << import.LastProtocol();
    if (!c.finding.empty()) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
    }
    if (c.fails) {
      EXPECT_TRUE(import.Masters().empty());
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    if (c.read) {
      EXPECT_EQ(c.read(import.Masters()[0]), c.stored);
    }
  }
}

// Variant 6 adds a missing function to the code list and keeps it.
TEST_F(ImportTest, Variant6AddsAMissingFunction) {
  auto row = Row("12", "Nováková");
  row["FUNKCE"] = "77";
  WriteDbf("MZ_ZAVL1", {row}, "", 6);
  TImportContext ctx = Context(6, true);
  ctx.settings.Folder = Folder();
  std::vector<std::int32_t> added;
  // The lookup reports each function as missing, so 77 goes to add_function, which records the
  // call. Its true means the function was added and lets the record keep the number.
  ctx.function_exists = [](std::int32_t) { return false; };
  ctx.add_function = [&added](std::int32_t function) {
    added.push_back(function);
    return true;
  };
  TNewEmployeeImport import(ctx);
  ASSERT_TRUE(import.RunImport("MZ_ZAVL1.DBF")) << import.LastProtocol();
  EXPECT_EQ(added, std::vector<std::int32_t>{77});
  EXPECT_EQ(import.Masters()[0].rec.f().i32(km::PROFESE), 77);
  EXPECT_NE(import.LastProtocol().find("FUNKCE [77]\rNebyl v číselníku. Přidali jsme. Změňte si zkratku+název"),
            std::string::npos)
      << import.LastProtocol();
}

// The functions variant 6 adds are written to the code list at the end of
// the attempt, also when another row fails the file; a function the list
// holds, or added by an earlier row, is not added again.
TEST_F(ImportTest, Variant6SavesTheFunctionsItAddedToTheCodeListEvenWhenTheFileFails) {
  const std::string table = dir_.path() + "MZ_EFUNC.TAB";
  auto load = [&](pel::payrolldata::TExtObjectListExtMzdyCis& list) {
    list.SetFileName(table);
    return list.LoadFromFile(nullptr) == pel::core::LoadResult::Loaded;
  };
  {
    pel::payrolldata::TExtObjectListExtMzdyCis seed(1);
    ASSERT_TRUE(load(seed));
    // The entry is added and saved between BeginEdit and EndEdit, and the block ends this list's
    // life before the working one loads the file.
    ASSERT_TRUE(seed.BeginEdit());
    auto held = std::make_unique<pel::payrolldata::Type_ExtCis_obj>();
    (void)held->SetItemByKey("ID", "5");
    (void)held->SetItemByKey("Zkr", "Mistr");
    (void)held->SetItemByKey("Obsah", "Mistr výroby");
    seed.Add(std::move(held));
    ASSERT_TRUE(seed.SaveAll());
    (void)seed.EndEdit();
  }
  std::vector<std::map<std::string, std::string>> rows{Row("12", "Nováková"), Row("13", "Dvořáková"),
                                                        Row("14", "Malá"), Row("15", "Velká")};
  // Four situations in one file: 77 is new, 5 is held, 77 comes again, and 123456 is new in the
  // very row whose unit 99 fails the file. The last shows that a function is saved even when its
  // own row is refused.
  rows[0]["FUNKCE"] = "77";
  rows[1]["FUNKCE"] = "5";
  rows[2]["FUNKCE"] = "77";
  rows[3]["FUNKCE"] = "123456";
  rows[3]["UTVAR"] = "99";  // fails the file
  WriteDbf("MZ_ZAVL1", rows, "", 6);
  pel::payrolldata::TExtObjectListExtMzdyCis functions(1);
  ASSERT_TRUE(load(functions));
  TImportContext ctx = Context(6, true);
  ctx.settings.Folder = Folder();
  // The lookups work on this list through its address, so it must live until both imports are
  // done. A function added for one row is found there by the lookup of a later row.
  LookUpInLists(ctx, {.functions = &functions});
  TNewEmployeeImport import(ctx);
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.DBF"));
  EXPECT_NE(import.LastProtocol().find("FUNKCE [77]\rNebyl v číselníku. Přidali jsme. Změňte si zkratku+název"),
            std::string::npos)
      << import.LastProtocol();
  EXPECT_EQ(import.LastProtocol().find("FUNKCE [5]"), std::string::npos) << import.LastProtocol();

  // A fresh list shows what reached the file and not what the working list holds in memory.
  pel::payrolldata::TExtObjectListExtMzdyCis saved(1);
  ASSERT_TRUE(load(saved));
  std::vector<std::string> entries;
  for (int i = 0; i < saved.Count(); ++i) {
    const pel::payrolldata::Type_ExtCis_obj* e = saved.RecordAt(i);
    if (e->GetId() == 0) continue;
    entries.push_back(std::to_string(e->GetId()) + " " + pel::core::TrimSpaces(e->GetAbbreviation()) + " / " +
                      pel::core::TrimSpaces(e->GetContent()));
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"5 Mistr / Mistr výroby", "77 Funkce č. 77 / Funkce č. 77",
                                               "123456 Funkce č. 123456 / Funkce č. 123456"}));
  // Nothing added: the list is not written again.
  const auto written = fs::last_write_time(table);
  // The second run uses the same context and thus the same list, and its row names no function.
  // The write time was taken before it, so an unneeded save would show as a change.
  TNewEmployeeImport again(ctx);
  WriteDbf("MZ_ZAVL2", {Row("16", "Krátká")}, "", 6);
  EXPECT_TRUE(again.RunImport("MZ_ZAVL2.DBF")) << again.LastProtocol();
  EXPECT_EQ(fs::last_write_time(table), written);
}

// Variant 6's pay supplement goes into the first slot by the editor's
// supplement rules; a half-filled supplement is refused.
TEST_F(ImportTest, Variant6PaySupplement) {
  namespace pp = pel::master::pp_row;
  using pel::master::Member;
  // The rate type decides the scale: type 3 takes whole numbers, so 500.00 is stored as 500 and
  // 12.50 is refused, while type 1 stores 12.50 as 1250. Three zeros mean no supplement; kind 13
  // with the other two at zero is half-filled. Kind 55 is refused for itself, and kind 21 for its
  // rate type 5.
  struct Case {
    const char* kind;
    const char* rate_type;
    const char* rate;
    std::string finding;  // "" for a clean file
    std::int32_t stored = 0;
  } cases[] = {
      {"0", "0", "0.00", "", 0},
      {"13", "3", "500.00", "", 500},
      {"13", "1", "12.50", "", 1250},
      {"13", "3", "12.50", "PRIPLSAZBA\rPodle hodnoty údaje Typ sazby [3] očekáváme celé číslo a ne desetinné [12.50]"},
      {"55", "3", "500.00", "{záznam č.: 1 osobního čísla: 12 } data položky - PRIPLDRUH\r"},
      {"21", "5", "500.00", "Pro Druh mzdy 21, 95, 96 je přípustný Typ sazby pouze 3 nebo 19"},
      {"13", "0", "0.00", "PRIPLDRUH, PRIPLTSAZ, PRIPLSAZBA\rněkterá z položek je nulová a jiná nenulová"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.rate_type + " " + c.rate);
    auto row = Row("12", "Nováková");
    row.insert({{"PRIPLDRUH", c.kind}, {"PRIPLTSAZ", c.rate_type}, {"PRIPLSAZBA", c.rate}});
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", 6);
    TImportContext ctx = Context(6, true);
    ctx.settings.Folder = Folder();
    TNewEmployeeImport import(ctx);
    const bool clean = c.finding.empty();
    EXPECT_EQ(import.RunImport(base + ".DBF"), clean) << import.LastProtocol();
    if (!clean) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
      // A refused kind or rate type is not reported again as a half-filled supplement.
      EXPECT_EQ(import.LastProtocol().find("nulová a jiná nenulová") != std::string::npos,
                c.finding.find("nulová a jiná nenulová") != std::string::npos)
          << import.LastProtocol();
      continue;
    }
    const auto f = import.Masters()[0].rec.f();
    EXPECT_EQ(f.u8(Member(pel::master::kmen::PP, 1, pp::DRUH)), std::stoi(c.kind));
    EXPECT_EQ(f.i32(Member(pel::master::kmen::PP, 1, pp::SAZBA)), c.stored);
  }
}

// The decisive period (processed period 03/2025) and its months: 99 days
// are computed from the start date, a period that does not follow from the
// processed, start and end periods is refused.
TEST_F(ImportTest, DecisivePeriodAndItsMonths) {
  // The decisive period lies a year before the processed month or, in the case with an earlier end
  // date, before the month of the end: 03/2025 gives 03/2024, and an end on 31 December 2024 gives
  // 12/2023. The numbered columns count its months from 1, so NPKALDNY02 is April 2024 with 30
  // days, and 31 is too many. Month 13 cannot be read and is reported as if no period were filled
  // in.
  struct Case {
    const char* what;
    std::map<std::string, std::string> cells;
    std::string finding;  // an error fails the file, a warning does not
    bool fails = false;
    int period_month = 0, period_year = 0;
    std::vector<int> days = {};  // KDNYPRUMNP[1..]
  } cases[] = {
      {"given, days computed around the start",
       {{"NASTUP", "20240610"}, {"DAVNPOBDOD", "03/2024"}, {"NPKALDNY01", "99"}, {"NPKALDNY04", "99"},
        {"NPKALDNY05", "99"}, {"NPKALDNY06", "31"}, {"NPVYMZAK06", "42000"}},
       "", false, 3, 2024, {0, 0, 0, 21, 31, 31}},
      {"empty with an earlier start",
       {{"NASTUP", "20240610"}},
       "DAVNPOBDOD\rnení naplněno. Ale datum nástupu je nižší než období zpracování.\r"
       "Tuto položku tedy plníme hodnotou Období zpracování mínus rok: 03/2024",
       false, 3, 2024},
      {"empty with a start in the processed month", {}, "", false, 3, 2024},
      {"an end date moves the period", {{"NASTUP", "20230110"}, {"VYSTUP", "20241231"}, {"DAVNPOBDOD", "12/2023"}},
       "", false, 12, 2023},
      {"another period", {{"DAVNPOBDOD", "04/2024"}},
       "DAVNPOBDOD [04/2024]\rje různé od období vyplývajícího z období zpracování, nástupu a výstupu: 03/2024", true},
      {"more days than the month has", {{"DAVNPOBDOD", "03/2024"}, {"NPKALDNY02", "31"}, {"NPVYMZAK02", "100"}},
       "NPKALDNY02 [31]\rje větší jak počet dnů v období: [04/2024]", true},
      {"days without a base", {{"DAVNPOBDOD", "03/2024"}, {"NPKALDNY01", "31"}},
       "NPVYMZAK01 [0]\ra počet kalendářních dnů je nenulový: [31]", true},
      {"unreadable period", {{"DAVNPOBDOD", "13/2024"}},
       "DAVNPOBDOD\rnení naplněno. Tím pádem budeme ignorovat všechny následující (i vyplněné) sloupce:", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    for (const auto& [column, value] : c.cells) row[column] = value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row});
    TNewEmployeeImport import(Context(0, true));
    EXPECT_EQ(import.RunImport(base + ".DBF"), !c.fails) << import.LastProtocol();
    if (!c.finding.empty()) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
    }
    if (c.fails) continue;
    ASSERT_EQ(import.Masters().size(), 1u);
    const auto f = import.Masters()[0].rec.f();
    EXPECT_EQ(f.u8(km::PRODLRO_M), c.period_month);
    EXPECT_EQ(f.u16(km::PRODLRO_R), c.period_year);
    // Traced for the first case, with the start on 10 June 2024 and the period 03/2024: month 1 is
    // March, before the start, so 99 becomes 0; month 4 is June, the 10th to the 30th, so 21;
    // month 5 is July, whole, so 31; month 6 has its 31 from the file. Months 2 and 3 were left
    // out and stay 0. The computed days pass without a base, unlike 31 days written in the file.
    for (std::size_t m = 0; m < c.days.size(); ++m) EXPECT_EQ(f.u8(km::KDNYPRUMNP, static_cast<int>(m) + 1), c.days[m]) << m;
    if (c.days.size() >= 6) {
      EXPECT_EQ(f.i32(km::VYMZAKLNP, 6), 42000);
    }
  }
}

// Variant 2's education field is decoded against the register's database
// without a window: a code it does not know is stored with a warning.
TEST_F(ImportTest, EducationFieldIsDecodedWithoutThePicker) {
  pel::samples::CompanyFixture company;
  fs::create_directories(company.params().GetIspvDir());
  fs::copy_file(std::string(PEL_SOURCE_DIR) + "/editors/personnel/engine/tests/data/LOborVzdelani.csv",
                company.params().GetEducationFieldsCsvPath());
  // Drops a database that an earlier test may have loaded; the import then has to read the copy
  // just put in place.
  pel::editors::personnel::ResetEducationDatabase();
  const std::string unknown =
      "\rneodpovídají žádné platné kombinaci roku, školy, města, oboru. Hodnotu naplníme, ale překontrolujte si "
      "prosím";
  struct Case {
    std::string code;
    std::string warning;  // empty: none
  };
  // The unknown codes are each one step from a known one: another second part, another third part,
  // and a code cut short. They are stored as given with a warning, so the file passes in each
  // case; the empty code gets a wording of its own.
  const Case cases[] = {
      {"1990.00000.110SSS00.00000.0000", ""},
      {"2010.62000.630VSB62.08R00.0000", ""},
      {"2010.99999.630VSB62.08R00.0000", "OBORVZDEL [2010.99999.630VSB62.08R00.0000]" + unknown},
      {"1990.00000.999SSS00.00000.0000", "OBORVZDEL [1990.00000.999SSS00.00000.0000]" + unknown},
      {"1990.00000.110SSS", "OBORVZDEL [1990.00000.110SSS]" + unknown},
      {"", "OBORVZDEL []\rnení naplněna"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto row = Row("12", "Nováková");
    if (!c.code.empty()) row["OBORVZDEL"] = c.code;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", 2);
    TImportContext ctx = Context(2, true);
    ctx.settings.Folder = Folder();  // variant 2 has a folder of its own
    // ... where only the stamped files of the outside system are offered.
    const std::string stamped = "MZ_ZAVL_2026010" + std::to_string(n) + "_120000.txt";
    // The file keeps its DBF content under a .txt name: the context says DBF, and that setting,
    // not the extension, decides how it is read. The counter is the last digit of the stamp's
    // date, which leaves room for nine cases.
    fs::rename(Folder() + base + ".DBF", Folder() + stamped);
    TNewEmployeeImport import(ctx);
    EXPECT_EQ(import.CandidateFiles(), std::vector<std::string>{stamped});
    EXPECT_TRUE(import.RunImport(stamped)) << import.LastProtocol() << Host().texts();
    const std::string& protocol = import.LastProtocol();
    const bool warned = protocol.find("neodpovídají žádné platné kombinaci") != std::string::npos ||
                        protocol.find("OBORVZDEL []") != std::string::npos;
    EXPECT_EQ(warned, !c.warning.empty()) << protocol;
    if (!c.warning.empty()) {
      EXPECT_NE(protocol.find("6 Varování: {záznam č.: 1 osobního čísla: 12 } data položky - " + c.warning),
                std::string::npos)
          << protocol;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    EXPECT_EQ(import.Masters()[0].rec.f().text(km::OBORVZDELANI), c.code);
  }
  // The database is process-wide and was read from this test's directory, so it must not stay for
  // the next test.
  pel::editors::personnel::FreeEducationDatabase();
}

// The children go into the rebate rows of their own number; a child
// without a usable birth number is skipped even with its names filled.
TEST_F(ImportTest, ChildrenFillTheirRebateRows) {
  namespace sl = pel::master::sleva_row;
  using pel::master::Member;
  auto row = Row("12", "Nováková");
  // Three children, one for each path: the first is complete, the second has names but no birth
  // number, and the third has a number without a slash, which is split after six digits into
  // 175201 and 4567. The gap left by the second must not move the third up.
  row.insert({{"SLEVDRODC1", "150312/1234"}, {"SLEVDJMEN1", "Petr"}, {"SLEVDPRIJ1", "Novák"},
              {"SLEVDODOB1", "03/2025"}, {"SLEVDDOOB1", "12/2025"}, {"SLEVDZTP1", "1"}, {"SLEVDDZAM1", "2"},
              {"SLEVDJMEN2", "Bez"}, {"SLEVDPRIJ2", "Čísla"}, {"SLEVDDZAM2", "1"},
              {"SLEVDRODC3", "1752014567"}, {"SLEVDJMEN3", "Eva"}, {"SLEVDPRIJ3", "Nováková"}, {"SLEVDDZAM3", "N"}});
  WriteDbf("MZ_ZAVL1", {row});
  TNewEmployeeImport import(Context(0, true));
  ASSERT_TRUE(import.RunImport("MZ_ZAVL1.DBF")) << import.LastProtocol();
  ASSERT_EQ(import.Masters().size(), 1u);
  const auto f = import.Masters()[0].rec.f();
  // The rebate rows count from 1.
  const auto at = [](int child, const auto& field) { return Member(pel::master::kmen::SLEVANADETI, child, field); };
  EXPECT_EQ(f.text(at(1, sl::RODCIS1)), "150312");
  EXPECT_EQ(f.text(at(1, sl::RODCIS2)), "1234");
  EXPECT_EQ(f.text(at(1, sl::KRESTNI)), "Petr");
  EXPECT_EQ(f.text(at(1, sl::PRIJMENI)), "Novák");
  EXPECT_EQ(f.u8(at(1, sl::ODMES)), 3);
  EXPECT_EQ(f.u16(at(1, sl::ODROK)), 2025);
  EXPECT_EQ(f.u8(at(1, sl::DOMES)), 12);
  EXPECT_EQ(f.u8(at(1, sl::ZTPP), 0), 1);
  // The processed month (3) carries the file's mark, every other month X.
  std::string marks;
  // The marks are characters, so the file's 2 is stored as the letter '2' and not as the number.
  // The fourteen entries count from 0 and month 3 has index 3, which puts the mark behind three X
  // and leaves ten after it.
  for (int m = 0; m < 14; ++m) marks += static_cast<char>(f.u8(at(1, sl::MESVYSEDANZVYH), m));
  EXPECT_EQ(marks, "XXX2XXXXXXXXXX");
  EXPECT_EQ(f.text(at(2, sl::KRESTNI)), "");  // skipped
  // An untouched row holds 0 here, not X, which tells a skipped child from a stored one without a
  // mark in that month.
  EXPECT_EQ(f.u8(at(2, sl::MESVYSEDANZVYH), 3), 0);
  EXPECT_EQ(f.text(at(3, sl::RODCIS1)), "175201");
  EXPECT_EQ(f.text(at(3, sl::KRESTNI)), "Eva");
  EXPECT_EQ(f.u8(at(3, sl::MESVYSEDANZVYH), 3), 'N');
}

TEST_F(ImportTest, ChildRebateMarksAndPeriodsByVariant) {
  namespace sl = pel::master::sleva_row;
  using pel::master::Member;
  // The mark is read by the variant's own rules: 0 is refused by the default and becomes N in
  // variant 3. Variant 3 also wants the year first, so 2025/03 is right and 03/2025 is not, while
  // the default wants the month first. Variant 5 gets empty values for mark and start here and
  // puts a dash on the processed month.
  struct Case {
    const char* what;
    std::uint8_t variant;
    const char* mark;
    const char* from;
    std::string finding;  // "" for a clean file
    char stored = 0;
  } cases[] = {
      {"default variant refuses 0", 0, "0", "03/2025", "SLEVDDZAM1 [0]\rnení -, 1, 2, 3, N"},
      {"default variant refuses an empty mark", 0, "", "03/2025", "SLEVDDZAM1 []\rnení -, 1, 2, 3, N"},
      {"period the reader refuses", 0, "1", "13/2025", "Typ období: MM/RRRR - není správně naplněno"},
      {"variant 3 reads 0 as N", 3, "0", "2025/03", "", 'N'},
      {"variant 3 refuses another mark", 3, "4", "2025/03", "SLEVDDZAM1 [4]\rnení -, 1, 2, 3, N nebo 0"},
      {"variant 3 reads periods year first", 3, "1", "03/2025", "SLEVDODOB1 [03/2025]\nnemá správnou délku"},
      {"variant 5 marks the month with a dash", 5, "", "", "", '-'},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    row.insert({{"SLEVDRODC1", "150312/1234"}, {"SLEVDJMEN1", "Petr"}, {"SLEVDPRIJ1", "Novák"},
                {"SLEVDODOB1", c.from}, {"SLEVDDZAM1", c.mark}});
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", c.variant);
    TNewEmployeeImport import(Context(c.variant, true));
    const bool clean = c.finding.empty();
    EXPECT_EQ(import.RunImport(base + ".DBF"), clean) << import.LastProtocol();
    if (!clean) {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    const auto f = import.Masters()[0].rec.f();
    const auto marks = Member(pel::master::kmen::SLEVANADETI, 1, sl::MESVYSEDANZVYH);
    EXPECT_EQ(f.u8(marks, 3), static_cast<std::uint8_t>(c.stored));
    EXPECT_EQ(f.u8(marks, 4), 'X');
    if (c.variant == 3) {
      EXPECT_EQ(f.u8(Member(pel::master::kmen::SLEVANADETI, 1, sl::ODMES)), 3);
    }
  }
}

// Variant 3 gives daily hours, kept as five days in hundredths: 70 hours a
// day would wrap the 16-bit item into a negative week, so it is an error of
// the column instead.
TEST_F(ImportTest, DailyHoursOfVariant3MustFitTheWeeklyItem) {
  // Weekly hundredths are the daily hours times 500. 8.00 gives 4000; 65.53 gives 32765 and is the
  // last to stay within 32767; 65.54 gives 32770 and 70.00 gives 35000, both beyond the 16-bit
  // item.
  struct Case {
    const char* hours;
    std::int16_t weekly;  // 0: refused
  } cases[] = {{"8.00", 4000}, {"65.53", 32765}, {"65.54", 0}, {"70.00", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    auto row = Row("12", "Nováková");
    row["SKUTUVAZ"] = c.hours;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row}, "", 3);
    TNewEmployeeImport import(Context(3, true));
    EXPECT_EQ(import.RunImport(base + ".DBF"), c.weekly != 0) << import.LastProtocol();
    if (c.weekly == 0) {
      // The finding already gives the changed personal number 912 for the file's 12, while the
      // hours are quoted as the file has them and not as the weekly product.
      EXPECT_NE(import.LastProtocol().find("Chyba: {záznam č.: 1 osobního čísla: 912 } data položky - SKUTUVAZ [" +
                                           std::string(c.hours) + "]\rhodnota se nevejde do údaje"),
                std::string::npos)
          << import.LastProtocol();
      EXPECT_TRUE(import.Masters().empty());
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    const auto f = import.Masters()[0].rec.f();
    EXPECT_EQ(f.i32(km::OSCIS), 912);  // numbers below 100 get 900 added
    EXPECT_EQ(f.i16(km::SKUTUVAZEK), c.weekly);
    // Follows the daily hours as well, although the row's ZAKONUVAZ says 40.00.
    EXPECT_EQ(f.i16(km::ZAKONUVAZEK), c.weekly);
  }
}

TEST_F(ImportTest, WarningsImportUnlessTheUserCancels) {
  auto row = Row("12", "Nováková");
  // An empty street is worth a warning and not an error, so the outcome is up to the user's
  // answer.
  row.erase("ADRULICE");
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "accepted");
    const std::string base = cancel ? "MZ_ZAVL2" : "MZ_ZAVL1";
    WriteDbf(base, {row});
    // Yes cancels the import and No lets it go on, the reverse of a plain request to continue. The
    // answer must be queued before the run.
    Host().queue_answer(cancel ? platform::Answer::Yes : platform::Answer::No);
    TNewEmployeeImport import(Context(0, true));
    EXPECT_EQ(import.RunImport(base + ".DBF"), !cancel) << import.LastProtocol();
    EXPECT_NE(import.LastProtocol().find("6 Varování: {záznam č.: 1 osobního čísla: 12 } data položky - ADRULICE\r"
                                         "Není vyplněno - je prázdné"),
              std::string::npos)
        << import.LastProtocol();
    EXPECT_EQ(import.Masters().size(), cancel ? 0u : 1u);
    EXPECT_TRUE(Exists(Folder() + (cancel ? "Neuspech/" : "Uspech/") + base + ".DBF"));
  }
}

TEST_F(ImportTest, AFileWithoutARequiredColumnFailsBeforeAnyRow) {
  // The column is there under the heading POZNAMKA with its values, so the file has the usual
  // number of fields and the name alone gives the lack away.
  WriteDbf("MZ_ZAVL1", {Row("12", "Nováková")}, "NASTUP");
  TNewEmployeeImport import(Context(0, true));
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.DBF"));
  EXPECT_NE(import.LastProtocol().find("Povinná položka: NASTUP nebyla v souboru nalezena"), std::string::npos)
      << import.LastProtocol() << Host().texts();
  // No finding with a record number may appear: the missing column ends the import before a row is
  // checked.
  EXPECT_EQ(import.LastProtocol().find("záznam č.:"), std::string::npos) << import.LastProtocol();
  EXPECT_TRUE(import.Masters().empty());
  EXPECT_TRUE(Exists(Folder() + "Neuspech/MZ_ZAVL1.DBF"));
}


// The lookups through the company's own lists, read from its files as the
// form's import reads them: the insurers' levy table, the employee groups,
// the CZ-ISCO list and the functions.
class ImportLookupTest : public ImportTest {
 protected:
  // Writes the company's files that the lookups will read. Groups 2 and 9 exist, and for the users
  // a group list refers to, an empty directory is installed process-wide; the destructor takes it
  // out again. Function 4 is added to the list in memory and is not saved here.
  ImportLookupTest() {
    // Levy rows of insurers 111 and of the retired 217, which a load skips.
    test::WriteLevyTable(company_.params(), {111, 217});
    test::WriteEmployeeGroups(company_.params(), {2, 9});
    pel::records::SetGroupUserDirectoryFactory([] { return std::make_unique<test::GroupsWithoutUsers>(); });
    EXPECT_EQ(functions_.Load(nullptr), pel::core::LoadResult::Loaded);
    auto clerk = std::make_unique<pel::payrolldata::Type_ExtCis_obj>();
    (void)clerk->SetItemByKey("ID", "4");
    (void)clerk->SetItemByKey("Zkr", "Účetní");
    functions_.Add(std::move(clerk));
  }
  ~ImportLookupTest() override { pel::records::SetGroupUserDirectoryFactory({}); }

  // Takes out two of the fixed answers so that MakeReady has to supply them from the lists; the
  // rest of Context(), such as the missing unit 99, stays. The function refers to the fixture's
  // lists_, so the context must not outlive it.
  TImportContext ListContext(std::uint8_t variant, bool dbf) {
    TImportContext ctx = Context(variant, dbf);
    ctx.insurer_has_levy_row = {};
    ctx.employee_group_exists = {};
    ctx.kzam_required = true;
    ctx.make_lists_ready = [this](TImportContext& c) { lists_.MakeReady(c); };
    return ctx;
  }
  // A text file of the variant: the required columns in their order,
  // decimals with a comma.
  void WriteTextRows(const std::string& name, const std::vector<std::map<std::string, std::string>>& rows,
                     std::uint8_t variant) {
    std::vector<std::string> lines;
    for (const auto& row : rows) lines.push_back(test::ImportTextLine(row, variant));
    WriteText(name, lines);
  }

  // Hides the map of the same name in ImportTest; Context() still reads that map. Order matters
  // below: payees_ takes the address of payers_, and lists_ the addresses of three lists, so those
  // stand before it and are destroyed after it.
  pel::samples::CompanyFixture company_;
  pel::payrolldata::TExtObjectListBankPrik payers_;
  pel::payrolldata::TExtObjectListBankPrij payees_{&payers_, false};
  pel::payrolldata::TExtObjectListBankyC banks_;
  pel::payrolldata::TExtObjectListExtMzdyCis functions_{1};
  TCompanyImportLists lists_{&payees_, &banks_, &functions_};
};

TEST_F(ImportLookupTest, EachLookupFindsTheCompanysCodesAndNamesTheMissingOnes) {
  const auto i32 = [](const auto& field) {
    return [&field](const pel::master::KmenImage& m) { return static_cast<long>(m.rec.f().i32(field)); };
  };
  const auto u8 = [](const auto& field) {
    return [&field](const pel::master::KmenImage& m) { return static_cast<long>(m.rec.f().u8(field)); };
  };
  // For each list there is a code it has, one it lacks and an empty cell. A missing insurer or
  // group is an error, a missing CZ-ISCO code or function a warning; the CZ-ISCO number is stored
  // all the same, while the function becomes 0. Insurer 217 is in the levy file, but the load
  // skips it, so it counts as missing. An empty insurer is stored as 99.
  struct Case {
    const char* what;
    const char* column;
    const char* value;  // "" leaves the cell empty
    std::string finding;  // empty: the column gives no finding
    bool fails;
    std::function<long(const pel::master::KmenImage&)> read;
    long stored;
  } cases[] = {
      {"insurer with its levy row", "POJISTOVNA", "111", "", false, u8(km::POJISTOVNA), 111},
      {"insurer without a levy row", "POJISTOVNA", "205",
       "2 Chyba: {záznam č.: 1 osobního čísla: 12 } data položky - POJISTOVNA [205]\r"
       "není 0, 99 nebo chybí naplněný řádek pro pojišťovnu: 205 v tabulce odvodů 2.6.1",
       true, {}, 0},
      {"insurer whose levy row is retired", "POJISTOVNA", "217",
       "POJISTOVNA [217]\rnení 0, 99 nebo chybí naplněný řádek pro pojišťovnu: 217 v tabulce odvodů 2.6.1", true, {},
       0},
      {"no insurer", "POJISTOVNA", "", "", false, u8(km::POJISTOVNA), 99},
      {"group of the list", "SKUPINAZAM", "9", "", false, i32(km::SKUPZAM), 9},
      {"group not in the list", "SKUPINAZAM", "5",
       "2 Chyba: {záznam č.: 1 osobního čísla: 12 } data položky - SKUPINAZAM [5]\r"
       "chybí v číselníku skupin zaměstnanců",
       true, {}, 0},
      {"no group", "SKUPINAZAM", "", "", false, i32(km::SKUPZAM), 0},
      {"CZ-ISCO of the list", "KZAM", "3109", "", false, i32(km::KZAM), 3109},
      {"CZ-ISCO not in the list", "KZAM", "99999",
       "6 Varování: {záznam č.: 1 osobního čísla: 12 } data položky - KZAM [99999]\rnení v číselníku vydaném ČSÚ",
       false, i32(km::KZAM), 99999},
      {"no CZ-ISCO while it is required", "KZAM", "", "KZAM [0]\rNení vyplněno", false, i32(km::KZAM), 0},
      {"function of the list", "FUNKCE", "4", "", false, i32(km::PROFESE), 4},
      {"function not in the list", "FUNKCE", "6",
       "6 Varování: {záznam č.: 1 osobního čísla: 12 } data položky - FUNKCE [6]\r"
       "Není v číselníku funkcí - přidejte hodnotu nejdříve sem",
       false, i32(km::PROFESE), 0},
      {"no function", "FUNKCE", "", "", false, i32(km::PROFESE), 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Row("12", "Nováková");
    if (*c.value) row[c.column] = c.value;
    const std::string base = "MZ_ZAVL" + std::to_string(++n);
    WriteDbf(base, {row});
    TNewEmployeeImport import(ListContext(0, true));
    EXPECT_EQ(import.RunImport(base + ".DBF"), !c.fails) << import.LastProtocol();
    if (c.finding.empty()) {
      EXPECT_EQ(import.LastProtocol().find(std::string("- ") + c.column), std::string::npos) << import.LastProtocol();
    } else {
      EXPECT_NE(import.LastProtocol().find(c.finding), std::string::npos) << import.LastProtocol();
    }
    if (c.fails) {
      EXPECT_TRUE(import.Masters().empty());
      EXPECT_TRUE(Exists(Folder() + "Neuspech/" + base + ".DBF"));
      continue;
    }
    ASSERT_EQ(import.Masters().size(), 1u);
    EXPECT_EQ(c.read(import.Masters()[0]), c.stored);
  }
}

// A DBF and a text file whose middle row names an insurer without a levy
// row: the file fails as a whole, nothing of it is handed over and it lies
// in "Neuspech/" with its protocol.
TEST_F(ImportLookupTest, ALookupErrorFailsTheWholeFileWithItsProtocol) {
  // The wrong insurer goes into the middle row, so the rows on both sides can show that they are
  // not blamed and are nevertheless withheld.
  std::vector<std::map<std::string, std::string>> rows = {Row("12", "Nováková"), Row("13", "Malá"), Row("14", "Veselá")};
  for (auto& row : rows) row["POJISTOVNA"] = "111";
  rows[1]["POJISTOVNA"] = "205";
  for (const bool dbf : {true, false}) {
    SCOPED_TRACE(dbf ? "DBF" : "text");
    const std::string base = dbf ? "MZ_ZAVL1" : "MZ_ZAVL2", name = base + (dbf ? ".DBF" : ".TXT");
    if (dbf) WriteDbf(base, rows);
    else WriteTextRows(name, rows, 0);
    TNewEmployeeImport import(ListContext(0, dbf));
    EXPECT_FALSE(import.RunImport(name));
    const std::string& protocol = import.LastProtocol();
    EXPECT_NE(protocol.find("{záznam č.: 2 osobního čísla: 13 } data položky - POJISTOVNA [205]"), std::string::npos)
        << protocol;
    EXPECT_EQ(protocol.find("osobního čísla: 12 } data položky - POJISTOVNA"), std::string::npos) << protocol;
    EXPECT_EQ(protocol.find("osobního čísla: 14 } data položky - POJISTOVNA"), std::string::npos) << protocol;
    EXPECT_TRUE(import.Masters().empty());
    EXPECT_TRUE(import.Personnel().empty());
    EXPECT_TRUE(Exists(Folder() + "Neuspech/" + name));
    ASSERT_TRUE(Exists(Folder() + "Neuspech/" + base + ".rtf"));
    // The protocol beside the moved file must carry the finding too. The search keeps to plain
    // ASCII, because RTF does not hold accented letters as the UTF-8 text used in this source.
    std::ifstream rtf(Folder() + "Neuspech/" + base + ".rtf", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(rtf)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("POJISTOVNA [205]"), std::string::npos);
    EXPECT_FALSE(Exists(Folder() + name));
  }
  // With the row mended the same rows pass.
  rows[1]["POJISTOVNA"] = "111";
  WriteTextRows("MZ_ZAVL3.TXT", rows, 0);
  TNewEmployeeImport import(ListContext(0, false));
  ASSERT_TRUE(import.RunImport("MZ_ZAVL3.TXT")) << import.LastProtocol();
  ASSERT_EQ(import.Masters().size(), 3u);
  EXPECT_EQ(import.Masters()[1].rec.f().u8(km::POJISTOVNA), 111);
}

// Variant 6 adds a missing function to the company's code list once, and
// the list keeps it even when the file fails on a later row.
TEST_F(ImportLookupTest, Variant6AddsAMissingFunctionToTheCodeListOnceEvenWhenTheFileFails) {
  std::vector<std::map<std::string, std::string>> rows = {Row("12", "Nováková"), Row("13", "Malá")};
  for (auto& row : rows) row["FUNKCE"] = "77", row["POJISTOVNA"] = "111";
  // Class 17 is beyond the code list and fails the second row, after 77 has already been added for
  // the first.
  rows[1]["PLATTRIDA"] = "17";
  WriteDbf("MZ_ZAVL1", rows, "", 6);
  TImportContext ctx = ListContext(6, true);
  ctx.settings.Folder = Folder();
  TNewEmployeeImport import(ctx);
  EXPECT_FALSE(import.RunImport("MZ_ZAVL1.DBF"));
  const std::string& protocol = import.LastProtocol();
  EXPECT_NE(protocol.find("osobního čísla: 12 } data položky - FUNKCE [77]\r"
                          "Nebyl v číselníku. Přidali jsme. Změňte si zkratku+název"),
            std::string::npos)
      << protocol;
  // The second row finds 77 in the list, where the first put it, and gives no finding about it.
  EXPECT_EQ(protocol.find("osobního čísla: 13 } data položky - FUNKCE"), std::string::npos) << protocol;
  EXPECT_TRUE(Exists(Folder() + "Neuspech/MZ_ZAVL1.DBF"));
  pel::payrolldata::TExtObjectListExtMzdyCis saved(1);
  ASSERT_EQ(saved.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_NE(saved.FindById(77), nullptr);
  EXPECT_EQ(saved.AbbreviationById(77), "Funkce č. 77");
  EXPECT_EQ(saved.ContentById(77), "Funkce č. 77");
  // Function 4 was added by the fixture in memory alone; it is in the file because the save writes
  // the list as a whole.
  EXPECT_NE(saved.FindById(4), nullptr);
  EXPECT_EQ(saved.Count(), 3);  // "--", 4 and 77
}

}  // namespace
