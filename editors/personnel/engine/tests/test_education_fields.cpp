// The education-field code and the national register's database: the
// school types by year and place, the decode of group and database codes,
// the picker's lists at their levels, the year index and a damaged or
// missing file.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "editors/personnel/engine/EducationFields.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"

namespace pel::editors::personnel {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(PEL_SOURCE_DIR) + "/editors/personnel/engine/tests/data/LOborVzdelani.csv";

EducationLines Fixture() {
  EducationLines lines = ReadEducationDatabase(kFixture);
  EXPECT_EQ(lines.size(), 9u);
  return lines;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SchoolTypes, OfferedByYearAndPlace) {
  struct Case {
    int year;
    bool foreign;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {1955, false, {"VSA", "SSB", "VOK", "SSS", "VSD", "VSM"}},
      {1991, false, {"VSA", "SSB", "VOK", "SSS", "VSD", "VSM"}},
      {1992, false, {"VSA", "SSB", "VOK", "SSS", "VSB", "VSD", "VSM"}},
      {1996, false, {"VSA", "SSB", "VOK", "SSS", "VSB", "VSD", "VSM", "VOS"}},
      {2003, false, {"SSB", "VOK", "SSS", "VSB", "VSD", "VSM", "VOS"}},
      {2026, true, {"SSC", "VSC"}},
      {1954, false, {}},
      {2027, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + (c.foreign ? " abroad" : ""));
    std::vector<std::string> codes;
    for (const std::string& text : SchoolTypeTexts(SchoolTypesForYear(c.year, PlaceOfStudyCode(c.foreign))))
      codes.push_back(BracketCode(text));
    EXPECT_EQ(codes, c.codes);
  }
  EXPECT_EQ(SchoolTypeFlagOf(" vsm "), 32u);
  EXPECT_EQ(SchoolTypeFlagOf("XYZ"), 0u);
  EXPECT_EQ(SchoolTypeText(2), "Střední škola s maturitou[SSS]");
  EXPECT_EQ(SchoolTypeText(0), "");
}

TEST(FieldGroups, ListHoldsEveryCodeOnceWithItsText) {
  const std::vector<FieldGroup>& groups = FieldGroups();
  ASSERT_EQ(groups.size(), 69u);
  EXPECT_STREQ(groups.front().code, "110");
  EXPECT_STREQ(groups.back().code, "950");
  for (std::size_t i = 1; i < groups.size(); ++i) EXPECT_LT(std::string(groups[i - 1].code), groups[i].code);
  EXPECT_STREQ(groups.front().name, "Matematika a statistika");
  EXPECT_EQ(FieldGroupText("180"), "Informatika, výpočetní technika[180]");
  EXPECT_EQ(FieldGroupText("999"), "");
  EXPECT_EQ(GroupEducationCode(1990, "110", "SSS"), "1990.00000.110SSS00.00000.0000");
}

TEST(EducationDecode, CodesOfTheGroupListAndOfTheDatabase) {
  const EducationLines db = Fixture();
  using Stage = EducationDecode::Stage;
  struct Case {
    const char* name;
    std::string code;
    Stage stage;
    bool recognised;
    bool foreign;
    std::string type_text, field_text, town;
  };
  const std::string sss = "Střední škola s maturitou[SSS]";
  const Case cases[] = {
      {"group code of 1990", "1990.00000.110SSS00.00000.0000", Stage::Decoded, true, false, sss,
       "Matematika a statistika[110]", ""},
      {"blanks around it", "  1990.00000.110SSS00.00000.0000 ", Stage::Decoded, true, false, sss,
       "Matematika a statistika[110]", ""},
      {"foreign secondary school", "2000.00000.290SSC00.00000.0000", Stage::Decoded, true, true,
       "Střední škola...zahraniční[SSC]", "Potravinářství a potravinářská chemie[290]", ""},
      {"foreign university", "2015.00000.180VSC00.00000.0000", Stage::Decoded, true, true,
       "Vysoká škola...zahraniční[VSC]", "Informatika, výpočetní technika[180]", ""},
      {"29 characters", "1990.00000.110SSS00.00000.000", Stage::TooShort, false, false, "", "", ""},
      {"year 1954", "1954.00000.110SSS00.00000.0000", Stage::BadYear, false, false, "", "", ""},
      {"year not a number", "19x0.00000.110SSS00.00000.0000", Stage::BadYear, false, false, "", "", ""},
      {"group not in the list", "1990.00000.999SSS00.00000.0000", Stage::Decoded, false, false, sss, "", ""},
      {"type not offered in 1990", "1990.00000.110VOS00.00000.0000", Stage::Decoded, false, false,
       "Vyšší odborná škola (titul DiS.)[VOS]", "Matematika a statistika[110]", ""},
      {"unknown type", "1990.00000.110XYZ00.00000.0000", Stage::Decoded, false, false, "",
       "Matematika a statistika[110]", ""},
      {"database line", "2010.62000.630VSB62.08R00.0000", Stage::Decoded, true, false,
       "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]",
       "Podniková ekonomika (6208R085)[2010.62000.630VSB62.08R00.0000]", "Brno"},
      {"database code of another year", "2006.62000.630VSB62.08R00.0000", Stage::Decoded, false, false, "", "", ""},
      {"year without index column", "2015.62000.630VSB62.08R00.0000", Stage::Decoded, false, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EducationDecode d = VyhledePolozkyDleOboruVzdelani(c.code, db);
    EXPECT_EQ(d.stage, c.stage);
    EXPECT_EQ(d.recognised, c.recognised);
    EXPECT_EQ(d.foreign, c.foreign);
    EXPECT_EQ(d.type_text, c.type_text);
    EXPECT_EQ(d.field_text, c.field_text);
    EXPECT_EQ(d.town, c.town);
  }
  EXPECT_EQ(VyhledePolozkyDleOboruVzdelani("2010.62000.630VSB62.08R00.0000", db).school,
            "Masarykova univerzita...Ekonomicko-správní fakulta [62000]");
}

TEST(SchoolCombos, LevelsNarrowTheListsAndOneEntryIsChosenAtOnce) {
  const EducationLines db = Fixture();
  // 2006, SSS: both schools lie in Brno, so the town is chosen at once; two
  // fields leave the code empty.
  SchoolComboFill sss = FillSchoolCombos(db, 2006, "SSS", 0, {}, {});
  ASSERT_TRUE(sss.filled);
  EXPECT_EQ(sss.collected.size(), 2u);
  EXPECT_EQ(*sss.towns, std::vector<std::string>{"Brno"});
  EXPECT_EQ(sss.selected.town, "Brno");
  EXPECT_EQ(sss.schools->size(), 2u);
  EXPECT_EQ(sss.selected.school, "");
  EXPECT_EQ(sss.code, "");
  // SSB has one line: its field, and so the code, is there at once.
  const SchoolComboFill ssb = FillSchoolCombos(db, 2006, "ssb", 0, {}, {});
  EXPECT_EQ(ssb.selected.field, "Kuchař - číšník (65-51-H/01)[2006.60003.651SSB65.51H01.0000]");
  EXPECT_EQ(ssb.code, "2006.60003.651SSB65.51H01.0000");

  // 2010, VSB: three lines (the VSM line after them ends the scan), two towns.
  const SchoolComboFill all = FillSchoolCombos(db, 2010, "VSB", 0, {}, {});
  ASSERT_EQ(all.collected.size(), 3u);
  EXPECT_EQ(*all.towns, (std::vector<std::string>{"Brno", "Praha"}));
  EXPECT_EQ(all.selected.town, "");
  EXPECT_EQ(all.fields->size(), 3u);
  // Level 1 in Praha: one school, chosen; the town list stays.
  const SchoolComboFill praha = FillSchoolCombos(db, 2010, "VSB", 1, {"Praha", "", ""}, all.collected);
  EXPECT_FALSE(praha.towns.has_value());
  ASSERT_EQ(praha.schools->size(), 1u);
  EXPECT_EQ(praha.selected.school, "Univerzita Karlova...Matematicko-fyzikální fakulta [11000]");
  EXPECT_EQ(*praha.fields, (std::vector<std::string>{
                               "Informatika (1801R008)...Informatika (B1801)[2010.11000.180VSB18.01R00.0000]",
                               "Matematika (1101R014)...Matematika (B1101)[2010.11000.110VSB11.01R00.0000]"}));
  // Level 2 keeps the chosen field that is still offered and gives its code.
  const SchoolComboFill field = FillSchoolCombos(
      db, 2010, "VSB", 2, {"Praha", praha.selected.school, praha.fields->back()}, all.collected);
  EXPECT_FALSE(field.schools.has_value());
  EXPECT_EQ(field.code, "2010.11000.110VSB11.01R00.0000");
  // Level 2 of a school in Brno: one field, its code at once.
  const SchoolComboFill brno = FillSchoolCombos(
      db, 2010, "VSB", 2, {"", "Masarykova univerzita...Ekonomicko-správní fakulta [62000]", ""}, all.collected);
  EXPECT_EQ(brno.code, "2010.62000.630VSB62.08R00.0000");
  // A later level without collected lines starts over at level 0.
  EXPECT_TRUE(FillSchoolCombos(db, 2010, "VSB", 2, {}, {}).towns.has_value());
}

TEST(SchoolCombos, MissingPiecesLeaveTheCombosAsTheyAre) {
  const EducationLines db = Fixture();
  EXPECT_FALSE(FillSchoolCombos(db, 2015, "VSB", 0, {}, {}).filled);  // no year column
  EXPECT_FALSE(FillSchoolCombos(db, 2010, "", 0, {}, {}).filled);
  EXPECT_FALSE(FillSchoolCombos(db, 0, "VSB", 0, {}, {}).filled);
  EXPECT_FALSE(FillSchoolCombos({}, 2010, "VSB", 0, {}, {}).filled);
  // A type with no line of the year: filled, but empty.
  const SchoolComboFill none = FillSchoolCombos(db, 2010, "VSD", 0, {}, {});
  EXPECT_TRUE(none.filled);
  EXPECT_TRUE(none.towns->empty());
  EXPECT_EQ(none.code, "");
}

TEST(EducationDatabase, DamagedLinesAndIndexGiveClearResults) {
  EducationLines db = Fixture();
  // A line cut short among the VSB lines of 2010 is passed over by the
  // lists and by the decode.
  db[6] = "2010;VSB;2010.11000.110VSB11.01R00.0000;Praha";
  const SchoolComboFill fill = FillSchoolCombos(db, 2010, "VSB", 0, {}, {});
  EXPECT_EQ(fill.collected.size(), 3u);
  EXPECT_EQ(fill.fields->size(), 2u);
  EXPECT_FALSE(VyhledePolozkyDleOboruVzdelani("2010.11000.110VSB11.01R00.0000", db).recognised);
  EXPECT_TRUE(VyhledePolozkyDleOboruVzdelani("2010.11000.180VSB18.01R00.0000", db).recognised);

  // Index values that do not name data lines of the file.
  for (const char* index : {"5/99", "1/4", "8/5", "x/8", "58", ""}) {
    SCOPED_TRACE(index);
    EducationLines bad = Fixture();
    bad[1] = std::string(";;;;;;;;;;;;15.11.2025;2/4;") + index;
    EXPECT_FALSE(YearRange(bad, 2010).has_value());
    EXPECT_FALSE(FillSchoolCombos(bad, 2010, "VSB", 0, {}, {}).filled);
    EXPECT_FALSE(VyhledePolozkyDleOboruVzdelani("2010.62000.630VSB62.08R00.0000", bad).recognised);
    EXPECT_TRUE(YearRange(bad, 2006).has_value());
  }
  // A file of the header alone, or a header missing the field columns.
  EXPECT_FALSE(FillSchoolCombos({db[0], db[1]}, 2006, "SSS", 0, {}, {}).filled);
  EducationLines no_columns = Fixture();
  no_columns[0] = "rok;typ_studia;kod_obvzd;obec_nazev;x;x;x;x;x;x;x;x;DatabazeDatum;CB2006;CB2010";
  EXPECT_FALSE(FillSchoolCombos(no_columns, 2006, "SSS", 0, {}, {}).filled);
  EXPECT_FALSE(VyhledePolozkyDleOboruVzdelani("2006.60001.630SSS63.41M02.0000", no_columns).recognised);
}

TEST(EducationDatabase, ReadsWindows1250AndTheDate) {
  const EducationLines db = Fixture();
  EXPECT_NE(db[3].find("Střední průmyslová škola"), std::string::npos);
  EXPECT_EQ(DatabaseDate(db), "15.11.2025");
  EXPECT_EQ(DatabaseDate({"rok;kod_obvzd", ";"}), "");
  EXPECT_EQ(YearRange(db, 2006), (std::pair<std::size_t, std::size_t>{2, 4}));
  EXPECT_TRUE(ReadEducationDatabase("/nonexistent/LOborVzdelani.csv").empty());
}

TEST(EducationDatabase, YearIndexRebuiltAndSavedInItsCodePage) {
  const EducationLines original = Fixture();
  // Already right: nothing changes.
  EducationLines same = original;
  EXPECT_FALSE(RebuildYearIndex(same));
  EXPECT_EQ(same, original);

  // A wrong range, a missing year column and a new year at the end.
  EducationLines db = original;
  db[0] = "rok;typ_studia;kod_obvzd;obec_nazev;kod_skoly;skola_nazev;fakulta_kod;fakulta_nazev;obor_kod;obor_nazev;"
          "program_kod;program_nazev;DatabazeDatum;CB2006";
  db[1] = ";;;;;;;;;;;;15.11.2025;3/3";
  db.push_back("2012;VSD;2012.11000.110VSD11.01V00.0000;Praha;11000;Univerzita Karlova;11320;"
               "Matematicko-fyzikální fakulta;1101V001;Matematika;P1101;Matematika;");
  ASSERT_TRUE(RebuildYearIndex(db));
  EXPECT_EQ(db[0], original[0] + ";CB2012");
  EXPECT_EQ(db[1], ";;;;;;;;;;;;15.11.2025;2/4;5/8;9/9");
  EXPECT_EQ(YearRange(db, 2012), (std::pair<std::size_t, std::size_t>{9, 9}));
  EXPECT_TRUE(VyhledePolozkyDleOboruVzdelani("2012.11000.110VSD11.01V00.0000", db).recognised);

  // Saved whole in Windows-1250 with CR LF: the fixture's own bytes again.
  samples::TempDir dir;
  const std::string path = dir.path() + "LOborVzdelani.csv";
  ASSERT_TRUE(SaveEducationDatabase(path, original));
  EXPECT_EQ(Bytes(path), Bytes(kFixture));
  // A folder that does not exist: a failure, nothing written.
  std::string error;
  EXPECT_FALSE(SaveEducationDatabase(dir.path() + "none/LOborVzdelani.csv", original, &error));
  EXPECT_FALSE(error.empty());
}

TEST(EducationDatabase, SharedDatabaseFromTheIspvFolder) {
  samples::CompanyFixture company;
  ResetEducationDatabase();
  // No file: an empty database; the group codes still decode.
  EXPECT_TRUE(EnsureEducationDatabase().empty());
  EXPECT_TRUE(IsEducationCodeRecognised("1990.00000.110SSS00.00000.0000"));
  EXPECT_FALSE(IsEducationCodeRecognised("2010.62000.630VSB62.08R00.0000"));

  // The file comes (an update): read only after the reset.
  const std::string path = company.params().GetEducationFieldsCsvPath();
  fs::create_directories(fs::path(path).parent_path());
  fs::copy_file(kFixture, path);
  EXPECT_FALSE(IsEducationCodeRecognised("2010.62000.630VSB62.08R00.0000"));
  ResetEducationDatabase();
  EXPECT_TRUE(IsEducationCodeRecognised("2010.62000.630VSB62.08R00.0000"));
  EXPECT_EQ(EnsureEducationDatabase().size(), 9u);
  FreeEducationDatabase();
}

}  // namespace
}  // namespace pel::editors::personnel
