/*
 * Pins down the file form of the registered case table: which bytes its rows become, how those
 * bytes are read back, how faults in them are told, and how saving rotates backups. The first
 * tests work on strings through WriteRegisteredTable and ReadRegisteredTable; the last one runs a
 * RegisteredTable against a temporary directory, where rows are changed through rows(), announced
 * with MarkChanged and then saved. Texts in the table are Windows-1250, written as hex escapes,
 * while the problem messages are compared with UTF-8 literals of this source.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clients/registered/RegisteredTable.h"
#include "samples/TempDir.h"

namespace pel::clients::registered {
namespace {

// Binary mode keeps the \r\n pairs as they are, so the results can be compared byte for byte. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 23 column names in the order of the values. A record therefore has 22 separators, and the
// \r\n belongs to the header line.
const std::string kHeader =
    "CISLOROZHODNUTI;POJJMENO;POJPRIJMENI;POJDATUMNAR;POJRC;DRUHDAVKY;ISREG;OSCIS;ZAMPRIJMENI;ZAMJMENO;AGE;"
    "DATUMZRUSENI;RADEK;STAV;REZS1;REZS2;REZS3;REZI1;REZI2;REZI3;REZDATE1;REZDATE2;REZDATE3\r\n";

TEST(RegisteredCaseTable, FileIsWrittenByteForByteAndReadsBack) {
  RegisteredRow row;
  row.Set(kCisloRozhodnuti, "1234567N");
  row.Set(kPojJmeno, "Ji\xF8\xED");                 // Jiří in Windows-1250
  row.Set(kPojPrijmeni, "Nov\xE1k; \"mlad\xB9\xED\"");  // needs quotes, inner quotes doubled
  row.Set(kPojDatumNar, "2019-04-02");
  row.Set(kPojRc, "1904021234");
  row.Set(kDruhDavky, "OSE");
  row.Set(kOsCis, "42");
  row.Set(kZamPrijmeni, "Nov\xE1kov\xE1");
  row.Set(kZamJmeno, "Eva\r\nMarie");  // a line break stays inside the quoted value
  row.Set(kAge, "2025-03-01 10:00:00");
  row.Set(kStav, kStateRegistered);
  // Columns the table keeps but does not write.
  row.Set(kRadek, "7");
  row.Set(kRezS1, "x");
  row.Set(kRezDate3, "2025-01-01 00:00:00");
  RegisteredRow empty;
  empty.Set(kCisloRozhodnuti, "7654321Z");

  const std::string bytes = WriteRegisteredTable({row, empty});
  EXPECT_EQ(bytes, kHeader +
                       "1234567N;Ji\xF8\xED;\"Nov\xE1k; \"\"mlad\xB9\xED\"\"\";2019-04-02;1904021234;OSE;;42;"
                       "Nov\xE1kov\xE1;\"Eva\r\nMarie\";2025-03-01 10:00:00;;;Registrov\xE1no;;;;;;;;;\r\n"
                       "7654321Z;;;;;;;;;;;;;;;;;;;;;;\r\n");
  const TableRead back = ReadRegisteredTable(bytes);
  EXPECT_TRUE(back.problems.empty());
  ASSERT_EQ(back.rows.size(), 2U);
  // RADEK, REZS1 and REZDATE3 were set above but written as empty values, so the row read back
  // equals the original with those three cleared.
  RegisteredRow expected = row;
  expected.Set(kRadek, "");
  expected.Set(kRezS1, "");
  expected.Set(kRezDate3, "");
  EXPECT_EQ(back.rows[0].values, expected.values);
  EXPECT_EQ(back.rows[1].values, empty.values);
}

// Set itself does the cutting, since the sizes are read straight from the row with no file
// involved: 25 characters become 18, 14 become 12 and 40 become 30.
TEST(RegisteredCaseTable, TextsAreCutToTheirColumnWidths) {
  RegisteredRow row;
  row.Set(kCisloRozhodnuti, std::string(25, '1'));
  row.Set(kPojRc, "12345678901234");
  row.Set(kStav, std::string(40, 's'));
  EXPECT_EQ(row[kCisloRozhodnuti].size(), 18U);
  EXPECT_EQ(row[kPojRc].size(), 12U);
  EXPECT_EQ(row[kStav].size(), 30U);
}

TEST(RegisteredCaseTable, FaultyLinesAreReportedAndNothingElseIsLost) {
  const std::string bytes = kHeader +
                            "1111111N;Anna;;;;;;12;;;;;;Registrov\xE1no\r\n"          // short: the rest null
                            "2222222N;;;31.12.2019;;;;x1;;;;;;\r\n"                     // unreadable date and number
                            "3333333N;;;;;;;;;;;;;;;;;;;;;;;extra\r\n"                  // one value too many
                            "\r\n"                                                       // an empty line
                            "4444444N;;;;;;;;;;2025-13-01 00:00:00;;;\r\n"              // no such month
                            "5555555L;\"Petr;;;;;;;;;;;;;;;;;;;;;;\r\n6666666L;cut";    // cut inside quotes
  const TableRead read = ReadRegisteredTable(bytes);
  ASSERT_EQ(read.rows.size(), 5U);
  EXPECT_EQ(read.rows[0][kCisloRozhodnuti], "1111111N");
  EXPECT_EQ(read.rows[0][kOsCis], "12");
  EXPECT_EQ(read.rows[1][kPojDatumNar], "31.12.2019");  // kept as it stands
  // The 24th value is dropped. REZDATE3 is the 23rd and last column and must not pick it up.
  EXPECT_EQ(read.rows[2][kRezDate3], "");
  EXPECT_EQ(read.rows[3][kAge], "2025-13-01 00:00:00");
  // The quoted value runs to the end of the cut file: nothing is dropped.
  EXPECT_EQ(read.rows[4][kPojJmeno], "Petr;;;;;;;;;;;;;;;;;;;;;;\r\n6666666L;cut");
  // Five problems for five rows, though not one apiece: the second row has two unreadable values,
  // while the short first row is accepted without a word.
  const std::vector<std::string> lines = {"řádek 3: hodnotu \"31.12.2019\" sloupce POJDATUMNAR",
                                          "řádek 3: hodnotu \"x1\" sloupce OSCIS",
                                          "řádek 4: řádek má 24 hodnot místo 23",
                                          "řádek 6: hodnotu \"2025-13-01 00:00:00\" sloupce AGE",
                                          "řádek 7: hodnota v uvozovkách není ukončena"};
  ASSERT_EQ(read.problems.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(read.problems[i].find(lines[i]), std::string::npos) << read.problems[i];
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(read.problems[i].rfind("Soubor TabNemPrihl.csv, ", 0), 0U) << read.problems[i];
  }
}

// Day numbers count from 1899-12-30, with the time of day as the fraction: 1900-01-01 is two days
// later, noon adds 0.5 and six o'clock 0.25. The chosen fractions are exact in binary, so
// converting back gives the same second.
TEST(RegisteredCaseTable, DayNumbersRoundTrip) {
  const struct {
    const char* text;
    double days;
  } cases[] = {{"1899-12-30 00:00:00", 0.0},
               {"1900-01-01 00:00:00", 2.0},
               {"2025-03-01 12:00:00", 45717.5},
               {"2024-02-29 06:00:00", 45351.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(DayNumber(c.text), c.days);
    EXPECT_EQ(DayNumberText(c.days), c.text);
  }
  EXPECT_DOUBLE_EQ(DayNumber("2025-03-01"), 45717.0);
  // Empty and unreadable texts both give 0.0, the number that 1899-12-30 00:00:00 has too.
  EXPECT_EQ(DayNumber(""), 0.0);
  EXPECT_EQ(DayNumber("01.03.2025"), 0.0);
}

TEST(RegisteredCaseTable, SavingKeepsAtMostNineBackupsOfTheFormerFile) {
  samples::TempDir dir;
  const std::string path = dir.path() + "/Set/TabNemPrihl.csv";
  std::filesystem::create_directories(dir.path() + "/Set");
  RegisteredTable table(path);
  // A file that does not exist yet is no failure: Load succeeds with no rows.
  ASSERT_TRUE(table.Load());
  EXPECT_TRUE(table.rows().empty());
  EXPECT_TRUE(table.Save());  // nothing changed: nothing written
  EXPECT_FALSE(std::filesystem::exists(path));

  std::vector<std::string> saved;
  // Twelve saves make eleven backups, enough to run past number 9 and wrap round. saved[i] holds
  // the file as save i + 1 left it.
  for (int i = 0; i < 12; ++i) {
    RegisteredRow row;
    row.Set(kCisloRozhodnuti, std::to_string(1000000 + i) + "N");
    table.rows().push_back(row);
    table.MarkChanged();
    ASSERT_TRUE(table.Save());
    saved.push_back(ReadAll(path));
    // The first save had no former file; the second keeps the first's bytes.
    if (i == 1) {
      EXPECT_EQ(ReadAll(dir.path() + "/Set/Backup/TabNemPrihl.csv.0.bak"), saved[0]);
    }
  }
  const std::string backup = dir.path() + "/Set/Backup/TabNemPrihl.csv.";
  int copies = 0;
  // Ten numbers are in use but one stays free, and that gap moves ahead of the newest copy.
  for (int n = 0; n < 10; ++n) copies += std::filesystem::exists(backup + std::to_string(n) + ".bak") ? 1 : 0;
  EXPECT_EQ(copies, 9);
  // Saves 2..10 made copies 0..8, save 11 copy 9 (deleting 0), save 12 copy
  // 0 again (deleting 1).
  EXPECT_EQ(ReadAll(backup + "9.bak"), saved[9]);
  // Save 12 copies the file as it stood before, which is the result of save 11, saved[10].
  EXPECT_EQ(ReadAll(backup + "0.bak"), saved[10]);
  EXPECT_FALSE(std::filesystem::exists(backup + "1.bak"));

  RegisteredTable again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.rows().size(), 12U);
  // Find gives the row's index, so the twelfth row is 11. The whole number has to match: without
  // its letter it is not found.
  EXPECT_EQ(again.Find("1000011N"), 11);
  EXPECT_EQ(again.Find("1000011"), -1);
}

}  // namespace
}  // namespace pel::clients::registered
