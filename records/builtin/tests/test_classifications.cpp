// The classifications and the lists built at start: shipped rows, imported
// rows replacing them, look-ups and pick lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/text/utf8.h"
#include "records/builtin/classifications.h"
#include "records/builtin/start_lists.h"
#include "records/builtin/code_table_import.h"
#include "testsupport/fixtures/code_tables.h"

using namespace pel::records;
namespace fs = std::filesystem;

TEST(Classifications, DistrictsAndRegions) {
  TObjectListLau lau;
  // Blanks around the code are ignored.
  const int i = lau.IndexOfCode(" CZ0806 ");
  ASSERT_GE(i, 0);
  EXPECT_EQ(lau.FormatDistrictEntryBracketed(1), "CZ0100 [Praha]");
  std::string text;
  double value = 1;
  lau.RecordAt(0)->GetItemByKey("TxtLau", text, value);
  EXPECT_EQ(text, "Praha              ");  // padded to 19
  // The extra-regional code has a number of its own, 15, while a code of no known region gives -1.
  EXPECT_EQ(RegionNumberOf("CZ0806"), 14);
  EXPECT_EQ(RegionNumberOf("CZZZZZ"), 15);
  EXPECT_EQ(RegionNumberOf("XX000"), -1);
  // The region is the district code without its last character, after trimming: CZ0201 lies in
  // CZ020.
  EXPECT_EQ(RegionCodeOf("  CZ0201 "), "CZ020");
  EXPECT_EQ(lau.IndexOfCode("CZ9999"), -1);
}

TEST(Classifications, OccupationsActivitiesAndSchoolStaff) {
  TObjectListKZam kzam;
  ASSERT_NE(kzam.FindByCode(3109), nullptr);
  const auto pick = kzam.PickList();
  EXPECT_EQ(pick[0], "0");
  EXPECT_EQ(pick[1],
            "111 [Zákonodárci a nejvyšší úředníci veřejné správy, politických a zájmových "
            "organizací]");
  std::string text;
  double value = 0;
  kzam.FindByCode(111)->GetItemByKey("TxtKZam", text, value);
  // Counted in characters, not bytes; the accented letters would make size() larger than 100.
  EXPECT_EQ(pel::core::utf8_length(text), 100u);  // padded
  // Thirteen bytes are the eleven letters of "Zákonodárci", as each "á" takes two in UTF-8.
  EXPECT_EQ(kzam.FindByCode(111)->ItemText("TxtKZam").substr(0, 13), "Zákonodárci");
  EXPECT_NE(kzam.FindByCode(111)->ItemText("TxtKZam").back(), ' ');

  TObjectListCzNace nace;
  ASSERT_NE(nace.FindByCodeText(" 99.00 "), nullptr);
  // The whole code has to match; a beginning such as "99.0" is not enough.
  EXPECT_EQ(nace.FindByCodeText("99.0"), nullptr);
  nace.RecordAt(0)->GetItemByKey("KodCzNace", text, value);
  EXPECT_EQ(text, "0");
  EXPECT_EQ(value, 0.0);

  TObjectListJKP jkp;
  EXPECT_NE(jkp.FindCode(1131), nullptr);
  EXPECT_EQ(jkp.FindCode(1131)->StoredText(), "OZD - Učitelé mateřských škol");
  EXPECT_EQ(jkp.FindCode(2999)->StoredText(), "ESF - Dohody, studenti");
  EXPECT_EQ(jkp.PickList()[0], "0");
}

TEST(Classifications, ImportedRowsReplaceTheShippedOnes) {
  const fs::path dir = fs::temp_directory_path() / ("pel_klas_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The folder and its table must be in place before the list is constructed, because the list
  // takes its rows then.
  SetCodeTableFolder(dir.string());
  pel::testsupport::WriteCodeTable(CodeTableId::Occupations,
                                   {{"111", "Zákonodárci"}, {"1111", "Zákonodárci obecně"}, {"210", "Generálové"}});
  TObjectListKZam kzam;
  EXPECT_EQ(kzam.Count(), 3);
  ASSERT_NE(kzam.FindByCode(210), nullptr);
  // Row numbers start at 1, so the third imported row has number 3, while the pick list has four
  // entries with its leading "0".
  EXPECT_EQ(kzam.FindByCode(210)->Row(), 3);
  EXPECT_EQ(kzam.PickList().size(), 4u);
  // The setting is not tied to this test's objects, so it is changed back before the directory is
  // removed.
  SetCodeTableFolder("");
  fs::remove_all(dir);
}

TEST(StartLists, CountsAndTellingEntries) {
  // Sixteen levels and the unset entry in front, which puts the last level at index 16.
  ASSERT_EQ(EducationPickList().size(), 17u);
  EXPECT_EQ(EducationPickList()[16], "Z...Nerelevantní");
}
