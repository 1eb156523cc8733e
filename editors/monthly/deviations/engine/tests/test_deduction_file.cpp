// Deduction files read into the grid the deduction screen imports (and the
// wage-item rows' completion, which is the same): the
// fixed-column and the separated forms give the same rows; bad personal
// numbers, kinds outside 1-90 and amounts that are not whole are told line
// by line; a missing file reads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "samples/TempDir.h"

namespace pel::editors::deviations {
namespace {

struct DeductionFile : ::testing::Test {
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::path(dir.path()) / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The rows as "Y1a/DruhS/KcS/Verit".
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (std::size_t r = 1; r < grid.size(); ++r)
      out.push_back(grid[r][0] + "/" + grid[r][1] + "/" + grid[r][2] + "/" + grid[r][3]);
    return out;
  }
  // The protocol's lines; marked "!" red, "*" bold blue.
  std::vector<std::string> Told() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(std::string(l.error ? "!" : l.blue ? "*" : "") + l.text);
    return out;
  }
  bool Read(const std::string& path, bool wage_items = false) {
    grid.clear(), lines.clear();
    return wage_items ? ReadWageItemImportFile(path, grid, lines) : ReadDeductionImportFile(path, grid, lines);
  }
  samples::TempDir dir;
  TImportGrid grid;
  std::vector<TImportLine> lines;
};

TEST_F(DeductionFile, FixedColumnsAndSeparatedFieldsGiveTheSameRows) {
  // personal number 1-6, kind 8-11, amount 13-19, creditor 21-24
  ASSERT_TRUE(Read(Write("SR012026.TXT", "000011 0007 0000300 0000\r\n"
                                         "000012 0030 0001250 0004\r\n")));
  ASSERT_EQ(grid[0].size(), 13u);
  EXPECT_EQ(std::vector<std::string>(grid[0].begin(), grid[0].begin() + 8),
            (std::vector<std::string>{"Y1a", "DruhS", "KcS", "Verit", "ZkrSr", "Jmeno", "Y1b", "Y10d"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11/7/300/0", "12/30/1250/4"}));
  EXPECT_EQ(Told(), (std::vector<std::string>{"Načteno 2 položek", "Načtena data pro zam. oč : 12",
                                              "Načtena data pro zam. oč : 11"}));
  ASSERT_TRUE(Read(Write("srazky.csv", "11;7;300;\n12;030;1250;4\n")));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11/7/300/0", "12/30/1250/4"}));
}

TEST_F(DeductionFile, BadLinesAreToldAndDroppedOrZeroed) {
  ASSERT_TRUE(Read(Write("srazky.csv", "x1;7;300;0\n"     // 1: no personal number
                                       "11;0;300;0\n"     // 2: no kind
                                       "11;120;300;0\n"   // 3: kind from 100 up
                                       "11;95;300;0\n"    // 4: kind 91-99
                                       "11;7;12.50;0\n"   // 5: amount not whole
                                       "12;7;300;0\n")));  // 6: good
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11/7/0/0", "12/7/300/0"}));
  EXPECT_EQ(Told(),
            (std::vector<std::string>{
                "Načteno 6 položek", "Načtena data pro zam. oč : 12", "Načtena data pro zam. oč : 11",
                "!Vynulována částka mzdové položky (12.50)- řádek : 5 chybná hodnota pro oč : 11",
                "Načtena data pro zam. oč : 11", "!Odstraněna položka importu - řádek : 4 chybný kód: 95 pro oč : 11",
                "Načtena data pro zam. oč : 11", "*Odstraněna položka importu - řádek : 3 chybný kód 120 pro oč : 11",
                "Načtena data pro zam. oč : 11", "*Odstraněna položka importu - řádek : 2 chybný kód 0 pro oč : 11",
                "!Odstraněna chybná položka osobního čísla x1 - řádek : 1"}));
}

// A wage-item file is read as a deduction file is: the code in the second
// field (1-99), the period in the fourth; a code outside removes its line
// (bold blue), an amount that is not whole is zeroed (bold red).
TEST_F(DeductionFile, AWageItemFileGivesTheWageItemScreensRows) {
  ASSERT_TRUE(Read(Write("MZ012026.TXT", "000011 0010 0002500 0003\r\n"
                                         "000012 0100 0000100 0000\r\n"
                                         "000012 0005 0012.50 0000\r\n"),
                   true));
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Y1a", "Kod", "KcM", "Obdob", "ZkrMP", "Jmeno", "Y1b", "Y10d"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11/10/2500/3", "12/5/0/0"}));
  EXPECT_EQ(Told(),
            (std::vector<std::string>{
                "Načteno 3 položek", "Načtena data pro zam. oč : 12",
                "!Vynulována částka mzdové položky (12.50) - řádek : 3 chybná hodnota pro oč : 12",
                "Načtena data pro zam. oč : 12", "*Odstraněna položka importu - řádek : 2 chybný druh 100 pro oč : 12",
                "Načtena data pro zam. oč : 11"}));
  ASSERT_TRUE(Read(Write("mzdy.csv", "11;010;2500;3\nx;5;1;0\n12;0;1;0\n"), true));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"11/10/2500/3"}));
  EXPECT_FALSE(Read((std::filesystem::path(dir.path()) / "MZ022026.TXT").string(), true));
}

TEST_F(DeductionFile, AMissingFileReadsNothing) {
  const std::string path = (std::filesystem::path(dir.path()) / "SR022026.TXT").string();
  EXPECT_FALSE(Read(path));
  EXPECT_TRUE(grid.empty());
  EXPECT_EQ(Told(), (std::vector<std::string>{"!Soubor :" + path + " neexistuje.", "*Import ukončen."}));
}

// The rows read are completed for the deduction screen: names and the
// kinds' abbreviations, unknown employees removed; a grid without one of
// the four columns imports nothing.
TEST_F(DeductionFile, RowsAreCompletedForTheDeductionScreen) {
  ASSERT_TRUE(Read(Write("srazky.csv", "11;7;300;0\n99;7;100;0\n12;30;50;0\n")));
  TImportLookups lookups;
  lookups.employee = [](std::int32_t pn, std::string& name, std::string& department) {
    if (pn != 11 && pn != 12) return false;
    name = pn == 11 ? "Nováková Jana" : "Dvořák Petr";
    department = "7";
    return true;
  };
  std::vector<int> asked;
  lookups.abbreviation = [&asked](int kind, std::string& abbreviation) {
    asked.push_back(kind);
    if (kind != 7) return false;
    abbreviation = "Půjčka";
    return true;
  };
  lines.clear();
  ASSERT_TRUE(CompleteImportedDeductionRows(grid, lookups, lines));
  std::vector<std::string> rows;
  for (std::size_t r = 1; r < grid.size(); ++r) rows.push_back(grid[r][0] + "/" + grid[r][5] + "/" + grid[r][4]);
  EXPECT_EQ(rows, (std::vector<std::string>{"11/Nováková Jana/Půjčka", "12/Dvořák Petr/"}));
  EXPECT_EQ(Told(), (std::vector<std::string>{"!Odstraněna data pro zaměstnance: 99- zaměstnanec ve mzdách nenalezen"}));
  EXPECT_EQ(asked, (std::vector<int>{30, 7}));

  TImportGrid without_kind = {{"Y1a", "Jmeno", "ZkrSr", "KcS"}, {"11", "", "", "300"}};
  lines.clear();
  EXPECT_FALSE(CompleteImportedDeductionRows(without_kind, lookups, lines));
  EXPECT_EQ(without_kind.size(), 2u);
  EXPECT_EQ(Told(), (std::vector<std::string>{"!Chybný soubor srážek, import nebude proveden"}));
}

// Wage-item rows get the same completion: names, the abbreviation of a
// code 1-98 (a code above names nothing and keeps its cell), unknown
// employees removed; without the code column nothing is imported.
TEST(WageItemImport, RowsAreCompletedForTheWageItemScreen) {
  TImportLookups lookups;
  lookups.employee = [](std::int32_t pn, std::string& name, std::string&) {
    if (pn != 11) return false;
    name = "Nováková Jana";
    return true;
  };
  std::vector<int> asked;
  lookups.abbreviation = [&asked](int code, std::string& abbreviation) {
    asked.push_back(code);
    abbreviation = "Odměna";
    return true;
  };
  TImportGrid grid = {{"Y1a", "Jmeno", "ZkrMP", "Kod", "KcM"},
                      {"11", "", "", "10", "2500"},
                      {"12", "", "", "10", "100"},
                      {"11", "", "own", "99", "50"}};
  std::vector<TImportLine> lines;
  ASSERT_TRUE(CompleteImportedWageItemRows(grid, lookups, lines));
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[1], (std::vector<std::string>{"11", "Nováková Jana", "Odměna", "10", "2500"}));
  EXPECT_EQ(grid[2], (std::vector<std::string>{"11", "Nováková Jana", "own", "99", "50"}));
  EXPECT_EQ(asked, (std::vector<int>{10}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Odstraněna data pro zaměstnance: 12- zaměstnanec ve mzdách nenalezen");

  TImportGrid without_code = {{"Y1a", "Jmeno", "ZkrMP"}, {"11", "", ""}};
  lines.clear();
  EXPECT_FALSE(CompleteImportedWageItemRows(without_code, lookups, lines));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Chybný soubor mzdových položek, import nebude proveden");
}

}  // namespace
}  // namespace pel::editors::deviations
