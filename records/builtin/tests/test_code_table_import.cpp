// A published list's table file, as an installation places it, replaces
// the rows the program ships.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/builtin/registration_code_tables.h"
#include "records/builtin/territorial_code_tables.h"
#include "records/builtin/code_table_import.h"
#include "testsupport/fixtures/code_tables.h"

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
  fs::path dir_;
};

}  // namespace

TEST_F(Import, ATableFileReplacesTheShippedRows) {
  pel::testsupport::WriteCodeTable(CodeTableId::Municipalities,
                                   {{"500011", "ŽELEČ", "OKRES TÁBOR", "3306"},
                                    {"554979", "ABERTAMY", "OKRES KARLOVY VARY", "3403"}});
  EXPECT_EQ(FindZujIndex("500011"), 0);
  EXPECT_EQ(FindZujIndex("581291"), -1);  // shipped row, now replaced
  std::string text;
  FormatZujEntry(0, false, text);
  EXPECT_EQ(text, "ŽELEČ ( ZUJ 500011 ) okres OKRES TÁBOR");

  // A file placed by hand with Windows line ends reads the same.
  std::ofstream(dir_ / "TAB" / "FUKODY.TAB", std::ios::binary) << "2000\t451\r\n2401\t128\r\n";
  EXPECT_EQ(LoadCodeTable(CodeTableId::TaxFormCodes), (CodeTableRows{{"2000", "451"}, {"2401", "128"}}));
  EXPECT_EQ(TaxOfficeFormCode(2401), 128);
  EXPECT_EQ(TaxOfficeFormCode(4000), 0);  // not in the placed table
}
