// Attendance files read into the import grid: the fixed-column and the
// separated forms, hours from minutes or hundredths, the company-heading
// export, the day-mark form, and the lines that are dropped with their
// protocol lines (bad personal number, bad or unconverted code, too many
// hours), a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "samples/TempDir.h"

namespace pel::editors::deviations {
namespace {

struct AttendanceFile : ::testing::Test {
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::path(dir.path()) / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The rows as "Y1a/OdKod/DenZa/DenKo/Hod/MPrDatum/Dnu".
  static std::vector<std::string> Rows(const TImportGrid& g) {
    std::vector<std::string> out;
    for (std::size_t r = 1; r < g.size(); ++r)
      out.push_back(g[r][0] + "/" + g[r][1] + "/" + g[r][2] + "/" + g[r][3] + "/" + g[r][4] + "/" + g[r][7] + "/" +
                    g[r][8]);
    return out;
  }
  static std::vector<std::string> Texts(const std::vector<TImportLine>& lines, bool errors_only) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (!errors_only || l.error) out.push_back(l.text);
    return out;
  }
  bool Read(const std::string& path, std::function<std::string(std::string_view)> convert = {}) {
    grid.clear(), lines.clear();
    return ReadAttendanceImportFile(path, grid, lines, convert);
  }
  samples::TempDir dir;
  TImportGrid grid;
  std::vector<TImportLine> lines;
};

TEST_F(AttendanceFile, FixedColumnsAndSeparatedFieldsGiveTheSameRows) {
  // personal number 1-6, code 8-11, days 13-14 and 16-17, hours 19-21,
  // minutes 22-23, mark 25-27
  const std::string fixed = "000011 0009 04 06 00000 000\r\n"
                            "000012 1024 00 07 00230 001\r\n";
  ASSERT_TRUE(Read(Write("180326.TXT", fixed)));
  EXPECT_EQ(grid[0].size(), 13u);
  EXPECT_EQ(grid[0][0], "Y1a");
  EXPECT_EQ(grid[0][12], "Y10d");
  // Rows are checked last to first; the grid keeps file order.
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"11/9/4/6/0.00/6/0", "12/1024/0/7/2.50/7/1"}));
  EXPECT_EQ(Texts(lines, false), (std::vector<std::string>{"Načteno 2 položek", "Načtena data pro zam. oč : 12",
                                                           "Načtena data pro zam. oč : 11"}));

  ASSERT_TRUE(Read(Write("dochazka.csv", "11;9;4;6;0;\n12;1024;0;7;2;1\n")));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"11/9/4/6/0.00/6/0", "12/1024/0/7/2.00/7/1"}));

  // Hundredths of an hour in the ".HXT" form.
  ASSERT_TRUE(Read(Write("180326.HXT", "000012 1024 00 07 00230 001\n")));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"12/1024/0/7/2.30/7/1"}));
}

TEST_F(AttendanceFile, BadLinesAreDroppedEachWithItsLine) {
  const std::string file = "abc;9;1;1;0;0\n"       // personal number not a number
                           "1000000;9;1;1;0;0\n"   // too large
                           "11;X1;1;2;0;0\n"       // code not a number after conversion
                           "11;0;1;2;0;0\n"        // code 0
                           "11;A7;3;3;0;0\n"       // converted to 7
                           "12;1024;0;5;1000;0\n"  // 1000 hours
                           "12;1024;0;5;999;0\n";
  ASSERT_TRUE(Read(Write("d.csv", file), [](std::string_view c) { return c == "A7" ? "7" : std::string(c); }));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"11/7/3/3/0.00/3/0", "12/1024/0/5/999.00/5/0"}));
  EXPECT_EQ(Texts(lines, true), (std::vector<std::string>{
                                    "Odstraněna položka importu - řádek : 6 chybné hodiny 1000.00 (max. 999.99) pro oč : 12",
                                    "Odstraněna položka importu - řádek : 4 chybný kód 0 pro os.č. : 11",
                                    "Odstraněna položka importu - řádek : 3 chybný kód X1 pro os.č. : 11",
                                    "Odstraněna chybná položka osobního čísla 1000000 - řádek : 2",
                                    "Odstraněna chybná položka osobního čísla abc - řádek : 1",
                                }));
}

TEST_F(AttendanceFile, CompanyHeadingExportAndDayMarks) {
  const std::string heading = "Spolecnost;ICO;Os.c.;Jmeno;Stredisko;Kod;Od;Do;Hod;Zvl\n"
                              "Firma;123;11;Novak;5;2;03T00:00;05T00:00;0;0\n";
  ASSERT_TRUE(Read(Write("export.csv", heading)));
  // The heading line is dropped; the days lose their six-character time.
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"11/2/3/5/0.00/5/0"}));

  // The day marks follow a header line; their hours are checked as those
  // of any separated line.
  ASSERT_TRUE(Read(Write("LDOVOL03.CSV", "Os.c.;1;2;3;4;5;6;7\n11;D;D;;d;d4;D;x\n")));
  EXPECT_EQ(Rows(grid), (std::vector<std::string>{"11/9/1/2/0.00/2/0", "11/1009/0/4/881.00/4/0",
                                                  "11/1009/0/5/4.00/5/0", "11/9/6/6/0.00/6/0"}));
  EXPECT_EQ(Texts(lines, true), (std::vector<std::string>{"Os.čis. 11 chybny údaj struktury importu x"}));
}

TEST_F(AttendanceFile, AMissingFileReadsNothing) {
  EXPECT_FALSE(Read((std::filesystem::path(dir.path()) / "nic.TXT").string()));
  EXPECT_TRUE(grid.empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_EQ(lines[1].text, "Import ukončen.");
  EXPECT_TRUE(lines[1].blue);
}

}  // namespace
}  // namespace pel::editors::deviations
