// Importing a published list from its CSV form into the suite's table file:
// a good file replaces the shipped rows, a malformed one is refused with a
// clear reason and leaves the old table as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/builtin/U_Staty.h"
#include "records/builtin/U_Uzemi.h"
#include "records/builtin/code_table_import.h"

using namespace pel::records;
namespace fs = std::filesystem;

namespace {

class Import : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pel_codes_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "TAB");
    SetCodeTableFolder((dir_ / "TAB").string());
  }
  void TearDown() override {
    SetCodeTableFolder("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string csv(const std::string& name, const std::string& content) const {
    const auto p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  fs::path dir_;
};

}  // namespace

TEST_F(Import, GoodFileReplacesTheShippedRows) {
  std::string error;
  ASSERT_TRUE(ImportCodeTableCsv(
      CodeTableId::Municipalities,
      csv("zuj.csv",
          "\xEF\xBB\xBF" "KODJAZ;CHODNOTA;TEXT;OKRES;KODOKRES\r\n"
          "CS;500011;\"ŽELEČ\";OKRES TÁBOR;3306\r\n"
          "CS;554979;ABERTAMY;OKRES KARLOVY VARY;3403\r\n"),
      error))
      << error;
  EXPECT_EQ(FindZujIndex("500011"), 0);
  EXPECT_EQ(FindZujIndex("581291"), -1);  // shipped row, now replaced
  std::string text;
  FormatZujEntry(0, false, text);
  EXPECT_EQ(text, "ŽELEČ ( ZUJ 500011 ) okres OKRES TÁBOR");

  // Windows-1250 input, comma-separated, quoted comma.
  ASSERT_TRUE(ImportCodeTableCsv(CodeTableId::CsszStates,
                                 csv("staty.csv", "KOD,ISO,NAZEV\n061,CZ,\"\xC8" "esk\xE1 republika\"\n"
                                                  "099,XK,\"Kosovo, republika\"\n"),
                                 error))
      << error;
  EXPECT_EQ(LoadCodeTable(CodeTableId::CsszStates)[0][2], "Česká republika");
}

TEST_F(Import, MalformedFilesAreRefusedAndTheOldTableKept) {
  std::string error;
  ASSERT_TRUE(ImportCodeTableCsv(CodeTableId::TaxFormCodes,
                                 csv("ok.csv", "KOD;CISLO\n2000;451\n2401;128\n"), error));
  const auto before = LoadCodeTable(CodeTableId::TaxFormCodes);
  struct Case {
    const char* content;
    const char* reason;
  };
  const Case cases[] = {
      {"KOD;NAZEV\n2000;x\n", "chybí sloupec CISLO"},
      {"KOD;CISLO\n2000;451;9\n", "Řádek 2"},
      {"KOD;CISLO\n20x0;451\n", "chybný kód \"20x0\""},
      {"KOD;CISLO\n2000;451\n2000;452\n", "uveden dvakrát"},
      {"KOD;CISLO\n\"2000;451\n", "Řádek 2"},
      {"KOD;CISLO\n", "neobsahuje žádné řádky"},
      {"", "je prázdný"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ImportCodeTableCsv(CodeTableId::TaxFormCodes, csv("bad.csv", c.content), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(LoadCodeTable(CodeTableId::TaxFormCodes), before);
  }
  EXPECT_FALSE(ImportCodeTableCsv(CodeTableId::TaxFormCodes, (dir_ / "none.csv").string(), error));
  EXPECT_EQ(TaxOfficeFormCode(2401), 128);
  EXPECT_EQ(TaxOfficeFormCode(4000), 0);  // not in the imported table
}
