// The shipped data files: found in the installed tree, their rows read into
// the lists and definitions (help texts joined from their pieces), and a
// missing or damaged file refused with its name and line while the data
// read before stay.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/catalogue/tests/catalogue_fixture.h"
#include "base/start/StartContext.h"
#include "records/builtin/code_table_import.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"

namespace pel::filings::jmhz {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class JmhzCatalogueData : public ::testing::Test {
 protected:
  void TearDown() override { ResetCatalogueData(); }

  // A small data folder: one long list, two JMHZ items, two registration items.
  void WriteSmallFolder() {
    Write(dir_.path() + kCodeListFileName,
          "# comment\nSTAT\t0\tNezadáno\nSTAT\tCZ\tČesko\r\nOBCE\t554979\tAbertamy\tKarlovy Vary\n");
    // The help text of the first item was cut at a space between "pieces" and "of".
    Write(dir_.path() + kJmhzItemsFileName,
          "O\t10016\ttypFormulare\tTyp formuláře\tFormulář\t\t\t1\tčíselník\t\tCIS Typ formuláře\tx\tP\t-1\t"
          "jmhz/formularOsoby/hlavicka/typFormulare\t  Text in pieces \tof the help\t\t text.\n"
          "F\t10001\tidPodani\tGUID podání\tPodání\t\t\t38\ttext\t\t\tx\tP\t-1\tjmhz/hlavicka/idPodani\n");
    Write(dir_.path() + kRegItemsFileName,
          "10004\tPPPPPPPPPPPPPPPP..\temployee.dep\tTitul\tFormulář\t\tN\t3\tdatum\t\t\t7\t"
          "Povinný\t pouze pro A 5\tkontrola\t\tnote one\t note two\t\t\t\tdescribed\n"
          "10008\tPPPPPPPPPPPPPPPPPP\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tonly a description\n");
  }

  samples::TempDir dir_;
};

TEST_F(JmhzCatalogueData, TheInstalledTreeHoldsTheFilesTheProgramsRead) {
  const std::string prefix = dir_.path() + "root";
  const std::string command = "cmake -DCMAKE_INSTALL_PREFIX=" + prefix + " -P " +
                              testsupport::BuiltPath("filings/cmake_install.cmake") + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The programs' start parameters name the folder; the first use reads it.
  int year = 0;
  for (const auto& entry : fs::directory_iterator(prefix + "/KOVRA")) year = std::stoi(entry.path().filename().string());
  ASSERT_GT(year, 2000);
  auto previous = base::SetStartParams(base::TParamSpust_obj::CreateForCompanyAndYear(
      prefix + "/", dir_.path() + "data/", 1, static_cast<std::uint16_t>(year)));
  EXPECT_EQ(JmhzPersonItems().size(), 719u);
  EXPECT_EQ(JmhzEmployerItems().size(), 46u);
  EXPECT_EQ(RegItems().size(), 154u);
  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("CIS Stát", rows));
  EXPECT_EQ(rows.size(), 250u);
  (void)base::SetStartParams(std::move(previous));
}

TEST_F(JmhzCatalogueData, RowsAreReadWithTheirFieldsAndHelpTextsJoinFromTheirPieces) {
  WriteSmallFolder();
  LoadCatalogueData(dir_.path());
  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("CIS C STAT", rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Name, "Česko");  // a Windows line end is no part of the name
  ASSERT_TRUE(FindCodeList("CIS Obce", rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ShortName, "Karlovy Vary");
  ASSERT_TRUE(FindCodeList("CIS Kódy bank", rows));  // known, no rows in this folder
  EXPECT_TRUE(rows.empty());

  ASSERT_EQ(JmhzPersonItems().size(), 1u);
  EXPECT_EQ(JmhzPersonItems()[0].MaxLength, 1);
  EXPECT_EQ(JmhzEmployerItems()[0].MaxLength, 38);

  const auto reg = RegItems();
  ASSERT_EQ(reg.size(), 2u);
  EXPECT_EQ(reg[0].SampleValue, "7");
  EXPECT_EQ(reg[0].ActionMarks[16], "");
  EXPECT_EQ(reg[0].ActionMarks[0], "P");
  EXPECT_EQ(RegItemKind(0), 9);
  // Notes, then the description, the obligation note and the check rule,
  // each block on a line of its own.
  EXPECT_EQ(RegItemDescription(0), "note onenote two\ndescribed\nPovinnýpouze pro A 5\nkontrola");
  // Without notes the description starts the text.
  EXPECT_EQ(RegItemDescription(1), "only a description");
}

TEST_F(JmhzCatalogueData, ImportedPublishedListsStandInForTheShippedRows) {
  samples::TempDir tables;
  records::SetCodeTableFolder(tables.path());
  Write(tables.path() + records::CodeTableSpecOf(records::CodeTableId::Municipalities).file_name,
        "582786\tBrno\tBrno-město\t3702\n571164\tChrudim\tChrudim\t3603\n"
        "554979\tAbertamy\tKarlovy Vary\t3403\n597601\tHorní Benešov\tBruntál\t3801\n");
  Write(tables.path() + records::CodeTableSpecOf(records::CodeTableId::Occupations).file_name,
        "111\tZákonodárci\n1111\tPředstavitelé\n");
  LoadCatalogueData(testing::BuiltDataFolder());
  records::SetCodeTableFolder("");

  std::span<const TCisRow> rows;
  ASSERT_TRUE(FindCodeList("CIS Obce", rows));
  ASSERT_EQ(rows.size(), 5u);
  // "Ch" comes after "H" in Czech order.
  const char* names[] = {"Nezadáno", "Abertamy", "Brno", "Horní Benešov", "Chrudim"};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Name, names[i]) << i;
  EXPECT_EQ(rows[2].Code, "582786");
  EXPECT_EQ(rows[2].ShortName, "Brno-město");
  ASSERT_TRUE(FindCodeList("CIS Klasifikace v zaměstnání", rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].ShortName, "Představitelé");
  // Nothing imported: the shipped rows.
  ASSERT_TRUE(FindCodeList("CIS GFŘ pracoviště", rows));
  EXPECT_EQ(rows[1].Code, "2000");
}

TEST_F(JmhzCatalogueData, ABlockWhoseFirstPieceIsEmptyFollowsWithoutALineBreak) {
  WriteSmallFolder();
  Write(dir_.path() + kRegItemsFileName,
        "10004\tPPPPPPPPPPPPPPPP..\t\t\t\t\t\t\t\t\t\t\t"
        "\tsecond piece of the note\tcheck\t\tnote\t\t\t\t\t\tdescription from piece two\n");
  LoadCatalogueData(dir_.path());
  EXPECT_EQ(RegItemDescription(0), "notedescription from piece twosecond piece of the note\ncheck");
}

TEST_F(JmhzCatalogueData, AMissingOrDamagedFileIsRefusedAndTheDataReadBeforeStay) {
  WriteSmallFolder();
  LoadCatalogueData(dir_.path());
  struct Case {
    const char* file;
    const char* text;  // nullptr: the file is missing
    const char* where;
  };
  const Case cases[] = {
      {kCodeListFileName, nullptr, "JMHZCIS.TXT nelze otevřít"},
      {kCodeListFileName, "STAT\t0\n", "JMHZCIS.TXT, řádek 1"},
      {kCodeListFileName, "# x\n\t0\tNezadáno\n", "JMHZCIS.TXT, řádek 2"},
      {kJmhzItemsFileName, "X\t10016\n", "JMHZPOL.TXT, řádek 1"},
      {kJmhzItemsFileName, "O\t10016\t\t\t\t\t\tabc\n", "JMHZPOL.TXT, řádek 1: chybná délka \"abc\""},
      {kJmhzItemsFileName, "O\t10016\t\t\t\t\t\t1\t\t\t\t\t\tjedna\n", "chybné opakování \"jedna\""},
      {kRegItemsFileName, "10004\tPPP\n", "REGZAMPOL.TXT, řádek 1"},
      {kRegItemsFileName, "10004\tPPPPPPPPPPPPPPPPX.\n", "neznámá značka akce \"X\""},
  };
  for (const Case& c : cases) {
    samples::TempDir bad;
    for (const char* f : {kCodeListFileName, kJmhzItemsFileName, kRegItemsFileName}) {
      fs::copy_file(dir_.path() + f, bad.path() + f);
    }
    fs::remove(bad.path() + c.file);
    if (c.text != nullptr) Write(bad.path() + c.file, c.text);
    try {
      LoadCatalogueData(bad.path());
      ADD_FAILURE() << c.file << " accepted";
    } catch (const TCatalogueDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    EXPECT_EQ(JmhzPersonItems().size(), 1u) << c.where;
    EXPECT_EQ(RegItems().size(), 2u) << c.where;
  }
}

TEST_F(JmhzCatalogueData, WithoutStartParametersOrLoadedDataTheFirstUseSaysWhatIsMissing) {
  ResetCatalogueData();
  EXPECT_THROW((void)JmhzPersonItems(), TCatalogueDataError);
  std::span<const TCisRow> rows;
  // The built-in lists need no data.
  EXPECT_TRUE(FindCodeList("C_ZPOJ", rows));
  EXPECT_THROW((void)FindCodeList("CIS Stát", rows), TCatalogueDataError);
}

}  // namespace
}  // namespace pel::filings::jmhz
