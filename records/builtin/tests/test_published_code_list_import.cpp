// A classification imported from the statistical office's own file becomes
// the list's table file; a file the list cannot take is refused with its
// name and line, and the table file stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/archive/zip_helpers.h"
#include "records/builtin/classifications.h"
#include "records/builtin/territorial_code_tables.h"
#include "records/builtin/code_table_import.h"
#include "records/builtin/published_code_list_import.h"
#include "records/dfd/cp_text.h"

using namespace pel::records;
namespace fs = std::filesystem;

namespace {

// Gives a test its own directory. Source files lie directly in it and the imported tables in TAB
// below, so a test can compare what went in with what was written.
class PublishedImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time apart. Tests within one
    // process get the same path, so TearDown has to remove the directory for the next one to start
    // empty.
    dir_ = fs::temp_directory_path() / ("pel_published_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "TAB");
    SetCodeTableFolder((dir_ / "TAB").string());
  }
  void TearDown() override {
    SetCodeTableFolder("");
    std::error_code ec;
    // With an error code the removal reports a failure there and doesn't throw out of TearDown.
    fs::remove_all(dir_, ec);
  }
  // Writes the bytes unchanged, so line ends and Windows-1250 text reach the import as given. The
  // unnamed stream is closed at the end of its statement, before the path is returned; an existing
  // file of that name is overwritten.
  std::string Source(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // A missing file reads as an empty string, just like an empty one. A test that must tell the two
  // apart has to ask fs::exists.
  std::string Table(const char* name) {
    std::ifstream in(dir_ / "TAB" / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
};

// The office's open-data form of a code list: quoted, comma-separated, with
// the validity columns; a row no longer valid is left out.
constexpr const char* kIsco =
    "\"kodjaz\",\"akrcis\",\"kodcis\",\"chodnota\",\"zkrtext\",\"text\",\"admplod\",\"admnepo\"\n"
    "\"CS\",\"CZISCO\",5,\"1\",\"Zákonodárci a řídící pracovníci\",\"Zákonodárci a řídící pracovníci\","
    "\"2011-01-01\",\"9999-09-09\"\n"
    "\"CS\",\"CZISCO\",5,\"111\",\"Zákonodárci\",\"Zákonodárci a nejvyšší úředníci veřejné správy, politických a "
    "zájmových organizací\",\"2011-01-01\",\"9999-09-09\"\n"
    "\"CS\",\"CZISCO\",5,\"11110\",\"Zákonodárci\",\"Zákonodárci\",\"2011-01-01\",\"9999-09-09\"\n"
    "\"CS\",\"CZISCO\",5,\"11120\",\"Zrušený\",\"Zrušený kód\",\"2011-01-01\",\"2014-12-31\"\n"
    "\"CS\",\"CZISCO\",5,\"0210\",\"Poddůstojníci\",\"Poddůstojníci v ozbrojených silách\",\"2011-01-01\","
    "\"9999-09-09\"\n";

TEST_F(PublishedImport, OccupationsFromTheOfficesCodeListFile) {
  const auto r = ImportPublishedCodeList(CodeTableId::Occupations, Source("CIS0005_CS.csv", kIsco), "2026-04-01");
  ASSERT_TRUE(r.ok) << r.message;
  // Five rows go in and three are kept: the one-digit group "1" is left out, and so is 11120,
  // whose validity ended before the date passed to the import.
  EXPECT_EQ(r.rows, 3);
  // The text comes from the "text" column, not the shorter "zkrtext", as the row for 111 shows.
  // The rows keep the order of the source, and 0210 keeps its leading zero in the table.
  EXPECT_EQ(Table("CZISCO.TAB"),
            "111\tZákonodárci a nejvyšší úředníci veřejné správy, politických a zájmových organizací\n"
            "11110\tZákonodárci\n"
            "0210\tPoddůstojníci v ozbrojených silách\n");
  const TObjectListKZam list;
  ASSERT_EQ(list.Count(), 3);
  ASSERT_NE(list.FindByCode(210), nullptr);  // the armed forces' code without its leading zero
  EXPECT_EQ(list.PickList().size(), 4u);
}

TEST_F(PublishedImport, ActivitiesDistrictsAndMunicipalities) {
  // An older export: semicolons, Windows-1250, dotless codes and sections.
  const std::string nace = Utf8ToCp1250(
      "KODJAZ;AKRCIS;KODCIS;CHODNOTA;ZKRTEXT;TEXT\n"
      "CS;NACE;80004;A;Zemědělství;Zemědělství, lesnictví a rybářství\n"
      "CS;NACE;80004;01;Rostl.;Rostlinná a živočišná výroba\n"
      "CS;NACE;80004;011;Pěstování;Pěstování plodin jiných než trvalých\n"
      "CS;NACE;80004;9900;Exterit.;Činnosti exteritoriálních organizací a orgánů\n");
  // The column names are in capitals here and in small letters elsewhere; both are accepted. The
  // separator and the encoding are not passed in, so the import has to find them out from the
  // file.
  auto r = ImportPublishedCodeList(CodeTableId::Activities, Source("nace.csv", nace), "2026-04-01");
  ASSERT_TRUE(r.ok) << r.message;
  const TObjectListCzNace activities;
  ASSERT_EQ(activities.Count(), 4);
  EXPECT_EQ(activities.RecordAt(0)->CodeText(), "0");
  // The dot is put in after the second digit: 011 is found as "01.1" and 9900 as "99.00". The text
  // compared next is UTF-8 again, though the source was Windows-1250.
  ASSERT_NE(activities.FindByCodeText("01.1"), nullptr);
  EXPECT_EQ(activities.FindByCodeText("01.1")->ItemText("TxtCzNace"), "Pěstování plodin jiných než trvalých");
  ASSERT_NE(activities.FindByCodeText("99.00"), nullptr);

  r = ImportPublishedCodeList(CodeTableId::Districts,
                              Source("okresy.csv",
                                     "\"chodnota\",\"text\",\"cznuts\"\n\"40169\",\"Benešov\",\"CZ0201\"\n"
                                     "\"40177\",\"Beroun\",\"CZ0202\"\n"),
                              "2026-04-01");
  ASSERT_TRUE(r.ok) << r.message;
  // The code is taken from "cznuts", not from "chodnota". The extra-regional row is not in the
  // source; the import adds it at the end.
  EXPECT_EQ(Table("LAU1.TAB"), "CZ0201\tBenešov\nCZ0202\tBeroun\nCZZZZZ\tExtra-Regio\n");

  r = ImportPublishedCodeList(CodeTableId::Municipalities,
                              Source("vazba.csv",
                                     "\"typvaz\",\"akrcis1\",\"kodcis1\",\"chodnota1\",\"text1\",\"akrcis2\","
                                     "\"kodcis2\",\"chodnota2\",\"text2\"\n"
                                     "\"\",\"OBEC\",43,\"562424\",\"Županovice\",\"OKRES\",101,\"3303\","
                                     "\"Jindřichův Hradec\"\n"
                                     "\"\",\"OBEC\",43,\"554979\",\"Abertamy\",\"OKRES\",101,\"3403\","
                                     "\"Karlovy Vary\"\n"),
                              "2026-04-01");
  ASSERT_TRUE(r.ok) << r.message;
  // Abertamy is second in the source but first in the table. FindZujIndex sees the new rows
  // without any reload because it loads the table at each call.
  EXPECT_EQ(FindZujIndex("554979"), 0);  // in the order of the names
  std::string text;
  FormatZujEntry(1, true, text);
  // The import turns the name into capitals, accented letters included, and writes "OKRES" before
  // the district, which gives the rows the form of the shipped ones.
  EXPECT_EQ(text, "ŽUPANOVICE ( ZUJ 562424 ) [ okres OKRES JINDŘICHŮV HRADEC ]");
}

// Česká pošta's list of postal codes, a line per part of a municipality, in
// Windows-1250: a code's abbreviation is the first five letters of its post
// office, the first line of a code counting, in the order of the codes. The
// list is read as handed out, in its archive, or as the file taken out of it.
TEST_F(PublishedImport, PostOfficeAbbreviationsFromThePostsListOfPostalCodes) {
  const std::string list = Utf8ToCp1250(
      "NAZCOBCE;PSC;NAZPOST;KODOKRESU;NAZOKRESU;NAZOBCE\r\n"
      "Abertamy;36235;Abertamy;3403;Karlovy Vary;Abertamy\r\n"
      "Staré Město;11000;Praha 1;3100;Hlavní město Praha;Praha\r\n"
      "Hřebečná;36235;Hroznětín;3403;Karlovy Vary;Abertamy\r\n"
      "Mšené-lázně;411 19;Mšené-lázně;3506;Litoměřice;Mšené-lázně\r\n"
      "Veveří;60200;Brno 2;3702;Brno-město;Brno\r\n"
      "Aš;35201;Aš;3401;Cheb;Aš\r\n");
  // Six lines give five codes. For 36235 the line of Abertamy comes first, so Hroznětín is
  // ignored. The blank in "411 19" is dropped, "Mšené" is five letters though more bytes, and the
  // fifth character of "Brno 2" is a blank that is not kept.
  const std::string expected = "11000;Praha\n35201;Aš\n36235;Abert\n41119;Mšené\n60200;Brno\n";
  auto r = ImportPublishedCodeList(CodeTableId::PostOffices, Source("zv_pcobc.csv", list));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.rows, 5);
  EXPECT_EQ(Table("PSCZKRAT.TXT"), expected);

  // Without this, the table left by the first import would satisfy the comparison below even if
  // the archive had written nothing.
  fs::remove(dir_ / "TAB" / "PSCZKRAT.TXT");
  ASSERT_TRUE(pel::core::ZipFiles((dir_ / "db_pcobc.zip").string(), (dir_ / "zv_pcobc.csv").string(), false, false,
                                  true, ""));
  r = ImportPublishedCodeList(CodeTableId::PostOffices, (dir_ / "db_pcobc.zip").string());
  ASSERT_TRUE(r.ok) << r.message;
  // For an archive the message names both the archive and the file read from it.
  EXPECT_EQ(r.message, "Číselník Zkratky pošt podle PSČ byl načten ze souboru db_pcobc.zip (zv_pcobc.csv) (počet "
                       "řádků: 5).");
  EXPECT_EQ(Table("PSCZKRAT.TXT"), expected);

  // An archive without the list changes nothing.
  Source("jiny.csv", list);
  // The content is the valid list under another name, so the refusal depends on the name of the
  // file inside the archive.
  ASSERT_TRUE(pel::core::ZipFiles((dir_ / "jiny.zip").string(), (dir_ / "jiny.csv").string(), false, false, true, ""));
  r = ImportPublishedCodeList(CodeTableId::PostOffices, (dir_ / "jiny.zip").string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Archiv jiny.zip neobsahuje čitelný soubor zv_pcobc.csv. Číselník nebyl načten.");
  EXPECT_EQ(Table("PSCZKRAT.TXT"), expected);
}

TEST_F(PublishedImport, AFileTheListCannotTakeIsRefusedByNameAndLine) {
  Source("good.csv", kIsco);
  ASSERT_TRUE(ImportPublishedCodeList(CodeTableId::Occupations, (dir_ / "good.csv").string(), "2026-04-01").ok);
  // A good import comes first, so that there are real rows which the refused files could damage.
  const std::string before = Table("CZISCO.TAB");
  const struct {
    const char* what;
    CodeTableId id;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"a letter in a code", CodeTableId::Occupations,
       "\"chodnota\",\"text\"\n\"111\",\"Zákonodárci\"\n\"11X10\",\"Chyba\"\n",
       "Soubor bad.csv, řádek 3: \"11X10\" není kód CZ-ISCO. Číselník nebyl načten."},
      {"a quote left open", CodeTableId::Occupations, "\"chodnota\",\"text\"\n\"111\",\"Zákonodárci\n",
       "Soubor bad.csv, řádek 2: neuzavřené uvozovky. Číselník nebyl načten."},
      {"a column short", CodeTableId::Occupations, "chodnota;text;admnepo\n111;Zákonodárci\n",
       "Soubor bad.csv, řádek 2: 2 sloupců místo 3 ze záhlaví. Číselník nebyl načten."},
      {"not the office's form", CodeTableId::Occupations, "kod;nazev\n111;Zákonodárci\n",
       "Soubor bad.csv, řádek 1: chybí sloupec \"chodnota\", soubor není v tvaru, v jakém jej ČSÚ zveřejňuje. "
       "Číselník nebyl načten."},
      {"a municipality without its district", CodeTableId::Municipalities,
       "chodnota1,text1,chodnota2,text2\n554979,Abertamy,,Karlovy Vary\n",
       "Soubor bad.csv, řádek 2: \"\" není kód okresu. Číselník nebyl načten."},
      {"a postal code of four digits", CodeTableId::PostOffices,
       "NAZCOBCE;PSC;NAZPOST\nAbertamy;36235;Abertamy\nLhota;3623;Lhota\n",
       "Soubor bad.csv, řádek 3: \"3623\" není pětimístné PSČ. Číselník nebyl načten."},
      {"a part without its post office", CodeTableId::PostOffices, "NAZCOBCE;PSC;NAZPOST\nAbertamy;36235;\n",
       "Soubor bad.csv, řádek 2: chybí název pošty k PSČ 36235. Číselník nebyl načten."},
      {"not the post's form", CodeTableId::PostOffices, "PSC;NAZEV\n36235;Abertamy\n",
       "Soubor bad.csv, řádek 1: chybí sloupec \"nazpost\", soubor není v tvaru, v jakém jej Česká pošta "
       "zveřejňuje. Číselník nebyl načten."},
  };
  for (const auto& c : cases) {
    // Adds the label to a failure, since the cases share the same lines of code and the file name
    // bad.csv.
    SCOPED_TRACE(c.what);
    const auto r = ImportPublishedCodeList(c.id, Source("bad.csv", c.bytes), "2026-04-01");
    EXPECT_FALSE(r.ok);
    // The whole message is compared, so any change of its wording, the line number or the quoted
    // value has to be made here too.
    EXPECT_EQ(r.message, c.message);
  }
  EXPECT_EQ(Table("CZISCO.TAB"), before);
  // These two lists had no table before, and a refused file must not leave even an empty one
  // behind.
  EXPECT_FALSE(fs::exists(dir_ / "TAB" / "ZUJ.TAB"));
  EXPECT_FALSE(fs::exists(dir_ / "TAB" / "PSCZKRAT.TXT"));
  const auto missing = ImportPublishedCodeList(CodeTableId::Occupations, (dir_ / "none.csv").string(), "2026-04-01");
  EXPECT_FALSE(missing.ok);
  // Only part of the message is checked here: the name of the file and that it can't be opened.
  EXPECT_NE(missing.message.find("none.csv nelze otevřít"), std::string::npos);
}

}  // namespace
