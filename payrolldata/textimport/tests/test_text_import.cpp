// The text import engine read back through its result grid and protocol:
// the hours by file kind, the personal-number, code and amount checks of
// the three employee kinds, the leave matrix, the company export, the
// encodings and the header mode, and files that must not crash it.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "payrolldata/textimport/TextImport.h"
#include "samples/TempDir.h"

namespace pel::payrolldata::textimport {
namespace {

// "B" bold red, "R" red, "I" bold blue, "P" plain.
std::string KindMark(std::uint8_t kind) {
  // A kind outside the four gives "?", so an unexpected one shows up in the compared text instead
  // of vanishing.
  switch (kind) {
    case core::kLineErrorEmphasised: return "B";
    case core::kLineError: return "R";
    case core::kLineInfoEmphasised: return "I";
    case core::kLinePlain: return "P";
    default: return "?";
  }
}

// Each test runs on a fresh instance, so directory, grid and protocol start empty. A test that
// imports several files resets the protocol itself wherever it compares the marked lines of one
// import alone.
struct TextImportFixture : ::testing::Test {
  std::string Write(const std::string& name, const std::string& bytes) { return dir.write_file(name, bytes); }
  // Lines other than the plain ones, as "<kind mark> <text>".
  std::vector<std::string> Marked() const {
    // The order of the protocol is kept, so comparisons also pin the order in which rows were
    // checked. An empty result means no complaint, not an empty protocol: plain lines such as the
    // count of loaded items are skipped.
    std::vector<std::string> out;
    for (const auto& l : protocol.Lines())
      if (l.Kind != core::kLinePlain) out.push_back(KindMark(l.Kind) + " " + l.Text);
    return out;
  }
  // Attendance rows as "Y1a/OdKod/DenZa/DenKo/Hod/MPrDatum/Dnu".
  std::vector<std::string> AttendanceRows() const {
    // Starts at 1 because row 0 holds the column codes. Columns 5 and 6 are left out, and a row
    // needs at least nine cells for the indexes used.
    std::vector<std::string> out;
    for (std::size_t r = 1; r < grid.size(); ++r)
      out.push_back(grid[r][0] + "/" + grid[r][1] + "/" + grid[r][2] + "/" + grid[r][3] + "/" + grid[r][4] + "/" +
                    grid[r][7] + "/" + grid[r][8]);
    return out;
  }
  // The first four cells joined, which is all that the wage item and deduction tests compare.
  std::vector<std::string> FourFieldRows() const {
    std::vector<std::string> out;
    for (std::size_t r = 1; r < grid.size(); ++r)
      out.push_back(grid[r][0] + "/" + grid[r][1] + "/" + grid[r][2] + "/" + grid[r][3]);
    return out;
  }
  samples::TempDir dir;
  TImportGrid grid;
  core::TExtInfotext protocol;
};

// One line of an outside file with the hours it must end up with; the file name matters because
// its extension decides how the fraction is read.
struct HoursCase {
  const char* file;
  const char* line;
  const char* hours;  // nullptr: the row is deleted
};

TEST_F(TextImportFixture, AttendanceHoursFollowTheFileKind) {
  // A fraction in minutes is divided by 60: 7.30 gives 7 + 30/60 = 7.50. A lone digit counts as
  // tens, so 7.5 means 50 minutes and gives 7 + 50/60 = 7.83, while hundredths leave the same
  // texts at 7.30 and 7.50. The limit applies to the converted value: 999.59 becomes 999.98 and
  // stays, 999.60 becomes 1000 and costs the row.
  const HoursCase cases[] = {
      {"a.CSV", "11;9;1;1;7.30;0", "7.50"},
      {"a.HSV", "11;9;1;1;7.30;0", "7.30"},
      {"a.CSV", "11;9;1;1;7.5;0", "7.83"},
      {"a.HSV", "11;9;1;1;7,5;0", "7.50"},
      {"a.csv", "11;9;1;1;7.30;0", "7.50"},  // extensions compare in upper case
      {"a.hsv", "11;9;1;1;7.30;0", "7.30"},
      {"a.dat", "11;9;1;1;7.30;0", "7.50"},  // any other: delimited minutes
      {"a.HSV", "11;9;1;1;999.99;0", "999.99"},
      {"a.HSV", "11;9;1;1;1000.00;0", nullptr},
      {"a.CSV", "11;9;1;1;999.59;0", "999.98"},
      {"a.CSV", "11;9;1;1;999.60;0", nullptr},  // 60 minutes make the 1000th hour
      {"a.CSV", "11;9;1;1;8;0", "8.00"},
      {"a.CSV", "11;9;1;1;x;0", "0.00"},  // unreadable hours are none
      {"a.CSV", "11;9;1;1", "0.00"},      // missing trailing fields
      {"a.TXT", "000011 0009 01 01 0085 ", "8.83"},  // 8 hours, a lone 5 is 50 minutes
      {"a.txt", "000011 0009 01 01 00805", "8.08"},  // written 05 stays five minutes
      {"a.HXT", "000011 0009 01 01 00830", "8.30"},
      {"a.hxt", "000011 0009 01 01 0085", "8.50"},
      {"a.TXT", "000011 0009 01 01 9995900", "999.98"},
      {"a.TXT", "000011 0009 01 01", "0.00"},  // short line: hours read as 0
  };
  for (const HoursCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.line);
    // Grid and protocol are emptied for each case, since the checks below count the rows and
    // marked lines of this one import.
    grid.clear();
    protocol = {};
    // The import succeeds even when its only row is dropped. ASSERT stops here on failure, because
    // grid[0] is read next and would not exist in an empty grid.
    ASSERT_TRUE(ImportAttendanceFile(Write(c.file, std::string(c.line) + "\r\n"), grid, protocol));
    ASSERT_EQ(grid[0], ColumnCodesOf(TImportKind::Attendance));
    // A dropped row leaves only the column codes and exactly one red line. The message is matched
    // in two parts around the printed hours, so the digits after the leading "10" stay open.
    if (c.hours == nullptr) {
      EXPECT_EQ(grid.size(), 1u);
      ASSERT_EQ(Marked().size(), 1u);
      EXPECT_NE(Marked()[0].find("R Odstraněna položka importu - řádek : 1 chybné hodiny 10"), std::string::npos);
      EXPECT_NE(Marked()[0].find(" (max. 999.99) pro oč : 11"), std::string::npos);
    } else {
      ASSERT_EQ(grid.size(), 2u);
      EXPECT_EQ(grid[1][4], c.hours);
      // Column 5 ends as "0" for fixed and delimited files alike: by then the fraction is part of
      // the hours in column 4.
      EXPECT_EQ(grid[1][5], "0");
      EXPECT_TRUE(Marked().empty());
    }
  }
}

TEST_F(TextImportFixture, AttendanceRowsCheckedFromTheLastWithTheirLines) {
  // Five of the eight rows break one rule each; the three good ones cover leading zeros, a
  // converted code, and quoted cells with a decimal comma.
  const std::string file = "abc;9;1;1;0;0\n"       // text
                           "0;9;1;1;0;0\n"         // zero
                           "1000000;9;1;1;0;0\n"   // too large
                           "000123;9;4;6;2;7\n"    // leading zeros
                           "11;X1;1;2;0;0\n"       // code not a number after conversion
                           "11;10000;1;2;0;0\n"    // code too large
                           "11;A7;3;3;0;0\n"       // converted to 7
                           "\"12\";\"1024\";0;5;2,5;\"0\"\n";
  // The conversion runs before the number check: "A7" becomes 7 and its row stays, while "X1"
  // comes back unchanged and its row is dropped.
  const TCodeConversion convert = [](std::string_view c) { return c == "A7" ? std::string("7") : std::string(c); };
  ASSERT_TRUE(ImportAttendanceFile(Write("d.csv", file), grid, protocol, convert));
  // The surviving rows keep their file order although they are checked backwards. Column 7 repeats
  // the last day, 6 in the first row. The hours 2,5 are 2 hours 50 minutes, hence 2.83, and the
  // fields missing at the end of the last line read as 0.
  EXPECT_EQ(AttendanceRows(), (std::vector<std::string>{"123/9/4/6/2.00/6/7", "11/7/3/3/0.00/3/0",
                                                        "12/1024/0/5/2.83/5/0"}));
  // The reports run from row 6 down to row 1. Going backwards, a deleted row does not shift the
  // ones still to be checked, so the numbers match the lines of the file.
  EXPECT_EQ(Marked(), (std::vector<std::string>{
                          "R Odstraněna položka importu - řádek : 6 chybný kód 10000 pro os.č. : 11",
                          "R Odstraněna položka importu - řádek : 5 chybný kód X1 pro os.č. : 11",
                          "R Odstraněna chybná položka osobního čísla 1000000 - řádek : 3",
                          "R Odstraněna chybná položka osobního čísla 0 - řádek : 2",
                          "R Odstraněna chybná položka osobního čísla abc - řádek : 1",
                      }));
  ASSERT_FALSE(protocol.Lines().empty());
  // The count is of the lines read, all 8, not of the 3 rows kept. The next line names employee
  // 12, whose row is the last of the file and so the first one checked.
  EXPECT_EQ(protocol.Lines()[0].Text, "Načteno 8 položek");
  EXPECT_EQ(protocol.Lines()[1].Text, "Načtena data pro zam. oč : 12");
}

TEST_F(TextImportFixture, DeductionKindsAndAmounts) {
  // Code 90 passes and 91 is refused with a bold red line of its own, while 0 and 100 get the bold
  // blue one. The amount 12.50 is set to 0 but its row stays; the whole amount -300 is kept with
  // its sign.
  const std::string file = "11;91;500;1\n"
                           "11;100;500;1\n"
                           "11;0;500;1\n"
                           "11;90;12.50;3\n"
                           "000012;0005;-300;0007\n";
  ASSERT_TRUE(ImportDeductionsFile(Write("SR012026.csv", file), grid, protocol));
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Y1a", "DruhS", "KcS", "Verit", "ZkrSr", "Jmeno", "Y1b", "Y10d"}));
  EXPECT_EQ(FourFieldRows(), (std::vector<std::string>{"11/90/0/3", "12/5/-300/7"}));
  EXPECT_EQ(Marked(), (std::vector<std::string>{
                          "B Vynulována částka mzdové položky (12.50)- řádek : 4 chybná hodnota pro oč : 11",
                          "I Odstraněna položka importu - řádek : 3 chybný kód 0 pro oč : 11",
                          "I Odstraněna položka importu - řádek : 2 chybný kód 100 pro oč : 11",
                          "B Odstraněna položka importu - řádek : 1 chybný kód: 91 pro oč : 11",
                      }));
}

TEST_F(TextImportFixture, WageItemCodesAndAmountsFixedAndDelimited) {
  // personal number 1-6, code 8-11, amount 13-19, period 21-24
  const std::string fixed = "000011 0012 0012.50 0001\n"
                            "000011 0100 0000500 0001\n"
                            "000012 0099 0001500\n";
  ASSERT_TRUE(ImportWageItemsFile(Write("MZ012026.txt", fixed), grid, protocol));
  EXPECT_EQ(FourFieldRows(), (std::vector<std::string>{"11/12/0/1", "12/99/1500/0"}));
  EXPECT_EQ(Marked(), (std::vector<std::string>{
                          "I Odstraněna položka importu - řádek : 2 chybný druh 100 pro oč : 11",
                          "B Vynulována částka mzdové položky (12.50) - řádek : 1 chybná hodnota pro oč : 11",
                      }));
  grid.clear();
  protocol = {};
  // The same good rows in delimited form must give the same grid; the last line again has no
  // period and reads it as "0".
  ASSERT_TRUE(ImportWageItemsFile(Write("MZ012026.CSV", "11;12;12.50;1\n12;99;1500\n"), grid, protocol));
  EXPECT_EQ(FourFieldRows(), (std::vector<std::string>{"11/12/0/1", "12/99/1500/0"}));
}

TEST_F(TextImportFixture, LeaveMatrixGivesRunsAndHourDays) {
  // Employee 123: "D" on days 1 and 2 makes one row 1-2, the empty day 3 ends the run, "d" on day
  // 4 takes hours 881, and "d3,5" on day 5 is 3 hours 50 minutes, so 3.83. Employee 124 shows that
  // blanks around a "D" do not break a run.
  const std::string file = "Os.c.;1;2;3;4;5;6;7\n"
                           "123;D;D;;d;d3,5;x\n"
                           "124; D ;D;D\n";
  ASSERT_TRUE(ImportAttendanceFile(Write("LDovol01.CSV", file), grid, protocol));
  EXPECT_EQ(AttendanceRows(), (std::vector<std::string>{"123/9/1/2/0.00/2/0", "123/1009/0/4/881.00/4/0",
                                                        "123/1009/0/5/3.83/5/0", "124/9/1/3/0.00/3/0"}));
  // The unknown "x" on day 6 costs one line in the protocol, not the rows already made for the
  // same employee.
  EXPECT_EQ(Marked(), (std::vector<std::string>{"B Os.čis. 123 chybny údaj struktury importu x"}));

  // Hundredths in the ".HSV" form.
  grid.clear();
  // The file name is recognised in small letters too. Row 3 is the "d3,5" day, which with
  // hundredths gives 3.50 instead of 3.83.
  ASSERT_TRUE(ImportAttendanceFile(Write("ldovol01.hsv", file), grid, protocol));
  EXPECT_EQ(grid[3][4], "3.50");

  // A matrix needs its header and one line; without a record only the codes.
  protocol = {};
  // A single line counts as the header, so no matrix is left and the import ends. With a header
  // and a line of empty days it succeeds, and the grid holds row 0 alone.
  EXPECT_FALSE(ImportAttendanceFile(Write("LDOVOL02.CSV", "123;D\n"), grid, protocol));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"I Import ukončen."}));
  ASSERT_TRUE(ImportAttendanceFile(Write("LDOVOL03.CSV", "hlavicka\n123;;;\n"), grid, protocol));
  EXPECT_EQ(grid.size(), 1u);

  // The same lines in a ".TXT" file are fixed-width deviation lines.
  protocol = {};
  ASSERT_TRUE(ImportAttendanceFile(Write("LDOVOL01.TXT", file), grid, protocol));
  EXPECT_EQ(grid.size(), 1u);
  // One report for each of the three lines: here the header of the matrix is read as a data line
  // too and dropped like the others.
  EXPECT_EQ(Marked().size(), 3u);
}

TEST_F(TextImportFixture, CompanyExportIsBroughtToDeviationLines) {
  // Ten columns shrink to the deviation fields: number " 11" is trimmed, "03_00:00" and "05_00:00"
  // keep only the days 3 and 5, and 7.30 is read as minutes and becomes 7.50. The closing 1 lands
  // in the last compared column.
  const std::string file = "Spolecnost;ICO;Os.c.;Jmeno;Stredisko;Kod;Od;Do;Hod;Zvl\n"
                           "Firma;123; 11;Novak Jan;5;2;03_00:00;05_00:00;7.30;1\n";
  ASSERT_TRUE(ImportAttendanceFile(Write("export.csv", file), grid, protocol));
  EXPECT_EQ(AttendanceRows(), (std::vector<std::string>{"11/2/3/5/7.50/5/1"}));
  EXPECT_TRUE(Marked().empty());
}

TEST_F(TextImportFixture, EncodingsReadTheSame) {
  // "Žluťoučký kůň" in the four forms an outside program writes.
  const std::string cp1250 = "000123   \x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n";
  const std::string utf8 = "000123   Žluťoučký kůň\r\n";
  const auto utf16 = [&](bool little) {
    const std::u16string text = u"000123   Žluťoučký kůň\r\n";
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    // Every character of the text fits one 16-bit unit, so swapping the two bytes is all that
    // separates the forms. The high byte of plain letters and digits is zero, so the bytes are
    // appended singly to a std::string, not handled as a C string.
    for (char16_t ch : text) {
      const char lo = static_cast<char>(ch & 0xFF), hi = static_cast<char>(ch >> 8);
      out += little ? lo : hi;
      out += little ? hi : lo;
    }
    return out;
  };
  // The first form has no mark and is therefore read as Windows-1250; the other three are told
  // apart by their leading bytes.
  const std::string forms[] = {cp1250, "\xEF\xBB\xBF" + utf8, utf16(true), utf16(false)};
  for (const std::string& bytes : forms) {
    grid.clear();
    ASSERT_TRUE(ImportCostingUnitsFile(Write("Zakazky.TXT", bytes), grid, protocol));
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"HK_1KJ", "HK_2NazevKJ"}));
    EXPECT_EQ(grid[1], (std::vector<std::string>{"123", "Žluťoučký kůň"}));
  }
  // The protocol is not reset inside the loop, so this one check covers all four imports.
  EXPECT_FALSE(protocol.HasErrorLines());
}

TEST_F(TextImportFixture, HeaderModeDropsTheMarkAndDuplicates) {
  // Without regard to case "a;3;4" equals "A;3;4" and "B;1;2" equals "b;1;2"; the one standing
  // earlier in the file survives. The blanks in the last line remain, since loading does not trim
  // and the parser does.
  const std::string file = "\xEF\xBB\xBFzkratka;md;dal\nB;1;2\na;3;4\nb;1;2\nA;3;4\nc; 021100 \n";
  std::vector<std::string> lines;
  ASSERT_TRUE(LoadImportFile(Write("PredkPU.txt", file), lines, protocol, true));
  EXPECT_EQ(lines, (std::vector<std::string>{"zkratka;md;dal", "a;3;4", "B;1;2", "c; 021100 "}));
  // Without header mode, equal lines both stay and nothing is sorted.
  ASSERT_TRUE(LoadImportFile(Write("one.txt", "a\na\n"), lines, protocol, false));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "a"}));

  ASSERT_TRUE(ImportPostingTemplateFile(Write("PredkPU.csv", file), grid, protocol));
  // An account keeps its leading zero; a missing field is empty.
  EXPECT_EQ(grid, (TImportGrid{{"ZKRATKA", "MD", "DAL"}, {"a", "3", "4"}, {"B", "1", "2"}, {"c", "021100", ""}}));
  // Here the count is taken after duplicates are dropped: five data lines, three items, the header
  // not counted.
  EXPECT_EQ(protocol.Lines().back().Text, "Načteno položek : 3");
}

// The posting templates' own file: Windows-1250 unless it starts with the
// UTF-8 mark, the closing ";" of a line opening no field, empty lines left out.
TEST_F(TextImportFixture, APostingTemplateFileGivesItsHeaderAndSortedRows) {
  struct Case {
    const char* what;
    std::string content;
    TImportGrid grid;
  };
  // In the first case the SOC line stands twice and comes out once, sorted behind MZDY-VÝR. The
  // last case has neither data nor a line end and still succeeds, because the header alone fills
  // row 0.
  const Case cases[] = {
      {"Windows-1250 with closing separators",
       "Zkratka;md;Dal;\r\nSOC;524;336;\r\nMZDY-V\xDDR;521;331;\r\nSOC;524;336;\r\n\r\n",
       {{"ZKRATKA", "MD", "DAL"}, {"MZDY-VÝR", "521", "331"}, {"SOC", "524", "336"}}},
      {"UTF-8 after its byte-order mark", "\xEF\xBB\xBFzkratka;md;dal\nčistá;1;2\n",
       {{"ZKRATKA", "MD", "DAL"}, {"čistá", "1", "2"}}},
      {"a header alone", "ZKRATKA;MD;DAL", {{"ZKRATKA", "MD", "DAL"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = {};
    ASSERT_TRUE(ImportPostingTemplateFile(Write("PredkPU.txt", c.content), grid, protocol));
    // The grid is not cleared between the cases, so equality also requires that nothing of the
    // former result remains.
    EXPECT_EQ(grid, c.grid);
  }
  protocol = {};
  // An empty file has no line and so no header to make row 0 of: the import fails and empties the
  // grid that the last case had filled.
  EXPECT_FALSE(ImportPostingTemplateFile(Write("PredkPU.txt", ""), grid, protocol));
  EXPECT_TRUE(grid.empty());
}

TEST_F(TextImportFixture, FilesThatCannotBeReadEndTheImport) {
  const std::string missing = dir.path() + "nic.TXT";
  using TEntry = bool (*)(const std::string&, TImportGrid&, core::TExtInfotext&);
  // The attendance import is missing from this table because it takes a fourth parameter; its
  // default value is not part of the function type, so it does not fit TEntry.
  const TEntry entries[] = {ImportWageItemsFile, ImportDeductionsFile, ImportCostingUnitsFile,
                            ImportPostingTemplateFile};
  for (TEntry entry : entries) {
    protocol = {};
    EXPECT_FALSE(entry(missing, grid, protocol));
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(Marked(), (std::vector<std::string>{"B Soubor :" + missing + " neexistuje.", "I Import ukončen."}));
  }
  protocol = {};
  // An existing file without content gives only the closing line, unlike a missing file, which is
  // named in a bold red line first.
  EXPECT_FALSE(ImportAttendanceFile(Write("empty.CSV", ""), grid, protocol));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"I Import ukončen."}));
  protocol = {};
  // A directory exists under its name but cannot be read as a file, so it must be refused as well.
  EXPECT_FALSE(ImportAttendanceFile(dir.make_dir("folder.CSV"), grid, protocol));

  // A conversion that cannot answer hands nothing on.
  protocol = {};
  // The text of the exception is carried into the protocol line, and the grid must end empty
  // rather than hold rows whose codes were not converted.
  const TCodeConversion broken = [](std::string_view) -> std::string { throw std::runtime_error("MZ_PrevOdch.TAB"); };
  EXPECT_FALSE(ImportAttendanceFile(Write("d.CSV", "11;9;1;1;2;0\n"), grid, protocol, broken));
  EXPECT_TRUE(grid.empty());
  EXPECT_EQ(Marked(), (std::vector<std::string>{"B Chyba převodu kódu odchylky : MZ_PrevOdch.TAB", "I Import ukončen."}));

  // A fixed layout must come in pairs.
  protocol = {};
  // Three positions leave the 8 without its last character, so the whole parse is refused before
  // any row is made.
  EXPECT_FALSE(ParseImportLines({1, 6, 8}, {"000011 0012"}, TImportKind::WageItems, TLineForm::Fixed, protocol, grid));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"B Chybné pole konstant...převod nebude vytvořen"}));
  // Pairs that name no characters read "0".
  ASSERT_TRUE(ParseImportLines({0, 3, 5, 2, 1, 6}, {"000011 0012"}, TImportKind::CostingUnits, TLineForm::Fixed,
                               protocol, grid));
  // Pair (0, 3) starts before character 1 and pair (5, 2) ends before it starts, so both read "0";
  // (1, 6) gives 000011, that is "11". The row has one cell for each pair of the layout.
  EXPECT_EQ(grid[1], (std::vector<std::string>{"0", "0", "11"}));
}

TEST_F(TextImportFixture, HostileBytesGiveRowsOrLinesNeverACrash) {
  // One character over the limit. The line is reported under its number and gives no row, while
  // the line after it is imported normally.
  std::string long_line(kMaxImportLineLength + 1, '1');
  ASSERT_TRUE(ImportAttendanceFile(Write("long.CSV", long_line + "\n11;9;1;1;2;0\n"), grid, protocol));
  EXPECT_EQ(AttendanceRows(), (std::vector<std::string>{"11/9/1/1/2.00/1/0"}));
  EXPECT_EQ(Marked()[0], "R Řádek 1 je delší než 65536 znaků, nebyl načten.");

  // The fixed seed makes a failing round come back on the next run with the same standard library;
  // the distribution's results may differ between libraries.
  std::mt19937 random(89);
  std::uniform_int_distribution<int> byte(0, 255);
  const char* names[] = {"r.TXT", "r.CSV", "r.HSV", "LDOVOLr.CSV", "r.HXT"};
  // Sizes run from 0 to 49 * 37 = 1813 bytes, so round 0 tries an empty file.
  for (int round = 0; round < 50; ++round) {
    std::string bytes;
    const int size = round * 37;
    // Every third round draws from 18 characters that mean something to the parser, which gets
    // further into it than bytes of any value. As 3 and 5 share no factor, each of the five file
    // names meets both sorts of content.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(round % 3 == 0 ? "0123456789;.,dD \n\""[byte(random) % 18]
                                                                              : byte(random));
    const std::string file = Write(names[round % 5], bytes);
    for (int kind = 0; kind < 4; ++kind) {
      grid.clear();
      const bool ok = kind == 0   ? ImportAttendanceFile(file, grid, protocol)
                      : kind == 1 ? ImportWageItemsFile(file, grid, protocol)
                      : kind == 2 ? ImportDeductionsFile(file, grid, protocol)
                                  : ImportPostingTemplateFile(file, grid, protocol);
      // Refusing such a file is a valid outcome; only a reported success has to keep the rules
      // below.
      if (!ok) continue;
      ASSERT_FALSE(grid.empty());
      // A successful grid is rectangular: code that addresses a cell by its column in row 0 may do
      // so in every row.
      for (const auto& row : grid) EXPECT_EQ(row.size(), grid[0].size());
    }
  }
}

}  // namespace
}  // namespace pel::payrolldata::textimport
