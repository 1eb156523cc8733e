/*
 * Checks the grid exporters against exact text or bytes and against independent readers.
 * SampleGrid builds a small grid that many tests adjust; it goes either through the GridTo
 * functions, whose result is compared in memory, or through SaveGridToFile, whose first argument
 * picks the format, for files that are read back. The width, alignment, kind and mark vectors run
 * parallel to the columns and rows of the cells, so a test that adds a row adds its mark too.
 * Tests that provoke an error install a recording dialog host first.
 */
#include "tableview/engine/GridExport.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/rtf/rtf.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::tableview {
namespace {

using core::TTypDat;
namespace fs = std::filesystem;

// Row numbers, a name, an amount, a hidden column and a date; row 2 is
// marked and holds the characters that break naive CSV and HTML.
TGridExportData SampleGrid() {
  TGridExportData g;
  // Row 0 holds the captions and column 0 the row numbers. The blanks around "Novák" show
  // trimming, and the blank in "1 234,50" shows which formats still take it as a number.
  g.cells = {{"", "Jméno", "Částka", "X", "Datum"},
             {"1", " Novák ", "1234,50", "x", "16.03.2026"},
             {"2", "O\"Brien <a&b>", "1 234,50", "x", ""}};
  // Width 0 hides a column: "X" must not appear in any output, and the columns after it close up.
  g.col_widths = {20, 80, 60, 0, 70};
  // 0 is left, 1 right and 2 centred, as the HTML test spells out.
  g.col_align = {1, 0, 1, 0, 2};
  g.col_kind = {TTypDat::TDString, TTypDat::TDString, TTypDat::TDCurrency, TTypDat::TDString, TTypDat::TDDate};
  // Counted in characters. These are the column widths of the TXT export and the lengths of the
  // text fields in the DBF.
  g.col_max_length = {3, 8, 9, 2, 11};
  // The first entry belongs to the caption row, which is written with the marked rows although it
  // is not marked itself.
  g.marked = {false, false, true};
  g.grid_width = 230;
  g.grid_height = 60;
  g.font_name = "Arial";
  g.font_colour = 0x1020A0;
  return g;
}

// Turns an expected text into Windows-1250 bytes, the table the exporters use unless code_table is
// changed.
std::string W(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder removed at scope end. The process id keeps parallel runs apart, but two objects
// alive in one process would share the folder, and the first to go would delete the other's files.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("gridexport_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(GridExport, TxtFitsEachColumnByItsAlignmentAndCodeTable) {
  const auto g = SampleGrid();
  TGridExportOptions opt;
  // The shown columns are 8, 9 and 11 characters wide. "O\"Brien <a&b>" gets a leading blank and
  // is cut to 7 characters to fit 8; "1234,50" is pushed right in 9; the date has 10 characters in
  // 11, so its single spare blank goes in front.
  EXPECT_EQ(GridToTxt(g, opt, false), W(" Jméno     Částka   Datum   \r\n"
                                         " Novák    1234,50 16.03.2026\r\n"
                                         " O\"Brien 1 234,50           \r\n"));
  // Table 3 replaces accented letters by plain ones, one for one, so the columns keep their
  // widths.
  opt.code_table = 3;
  EXPECT_EQ(GridToTxt(g, opt, true), " Jmeno     Castka   Datum   \r\n"
                                     " O\"Brien 1 234,50           \r\n");
}

TEST(GridExport, RtfCarriesTheTxtLinesInTheTableFont) {
  const auto g = SampleGrid();
  const std::string rtf = GridToRtf(g, TGridExportOptions{}, true);
  EXPECT_NE(rtf.find("Arial"), std::string::npos);
  // Lines come back as UTF-8, parted by \n with none at the end, while the TXT ends each line with
  // \r\n.
  EXPECT_EQ(core::RtfToPlainText(rtf), " Jméno     Částka   Datum   \n O\"Brien 1 234,50           ");
  // A word processor reads the same lines, Czech letters included.
  TempDir dir;
  const std::string path = (dir.path / "a.rtf").string();
  // The unnamed stream closes at the end of this statement, so the file is complete before another
  // program opens it. The other tests that write a file this way rely on the same thing.
  std::ofstream(path, std::ios::binary) << rtf;
  const std::string read = pel::testsupport::DocumentAsText(path);
  for (const char* text : {"Jméno", "Částka", "Datum", "O\"Brien", "1 234,50"})
    EXPECT_NE(read.find(text), std::string::npos) << text << " in\n" << read;
}

// A name in a script the code table lacks goes into the RTF as Unicode and a
// word processor shows it, while the TXT of the same grid has the table's
// "?" and the columns of both keep their widths in characters.
TEST(GridExport, RtfKeepsNamesTheCodeTableLacks) {
  auto g = SampleGrid();
  // Six Cyrillic letters and a real question mark make 7 characters, which fill the column of 8
  // with the leading blank. In the TXT this becomes seven "?"; in the RTF the real one must
  // survive next to the escapes.
  g.cells[2][1] = "Шевчук?";
  TGridExportOptions ascii;
  ascii.code_table = 3;
  for (const TGridExportOptions& opt : {TGridExportOptions{}, ascii}) {
    const std::string rtf = GridToRtf(g, opt, true);
    // The cast is needed because char may be signed; a byte such as 0xC8 would then compare as
    // negative and slip through.
    EXPECT_TRUE(std::none_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        << "7-bit RTF";
    // Ш is U+0428, 1064 in decimal. The "?" after the number is what a reader without Unicode
    // support shows instead, and it must not turn up in the plain text.
    EXPECT_NE(rtf.find("\\u1064?"), std::string::npos) << rtf;  // Ш
    const std::string czech = opt.code_table == 3 ? "Castka" : "Částka";
    EXPECT_EQ(core::RtfToPlainText(rtf), " Jm" + std::string(opt.code_table == 3 ? "e" : "é") + "no     " + czech +
                                             "   Datum   \n Шевчук? 1 234,50           ");
  }
  EXPECT_EQ(GridToTxt(g, TGridExportOptions{}, true), W(" Jméno     Částka   Datum   \r\n") +
                                                          " ??????? 1 234,50           \r\n");
  TempDir dir;
  const std::string path = (dir.path / "cyr.rtf").string();
  std::ofstream(path, std::ios::binary) << GridToRtf(g, TGridExportOptions{}, true);
  const std::string read = pel::testsupport::DocumentAsText(path);
  for (const char* text : {"Шевчук?", "Částka"}) EXPECT_NE(read.find(text), std::string::npos) << text << " in\n" << read;
}

TEST(GridExport, CsvSettings) {
  struct Case {
    const char* name;
    TGridExportOptions opt;
    bool only_marked;
    std::string expected;
  };
  TGridExportOptions header_off;
  header_off.csv_header = false;
  TGridExportOptions decimal;
  decimal.csv_decimal = ",";
  decimal.csv_separator = "\t";
  TGridExportOptions ascii;
  ascii.code_table = 3;
  // With an apostrophe as delimiter the double quote in "O\"Brien" is an ordinary character and is
  // not doubled, unlike in the default case.
  ascii.csv_delimiter = "'";
  const Case cases[] = {
      {"defaults, quote doubled", {}, false,
       W("\"Jméno\";\"Částka\";\"Datum\"\r\n\"Novák\";\"1234,50\";\"16.03.2026\"\r\n"
         "\"O\"\"Brien <a&b>\";\"1 234,50\";\"\"\r\n")},
      {"no header, marked only", header_off, true, "\"O\"\"Brien <a&b>\";\"1 234,50\";\"\"\r\n"},
      {"decimal comma for numbers only", decimal, false,
       W("\"Jméno\"\t\"Částka\"\t\"Datum\"\r\n\"Novák\"\t\"1234,50\"\t\"16.03.2026\"\r\n"
         "\"O\"\"Brien <a&b>\"\t\"1 234,50\"\t\"\"\r\n")},
      {"own delimiter, plain letters", ascii, true, "'Jmeno';'Castka';'Datum'\r\n'O\"Brien <a&b>';'1 234,50';''\r\n"},
  };
  const auto g = SampleGrid();
  for (const auto& c : cases) EXPECT_EQ(GridToCsv(g, c.opt, c.only_marked), c.expected) << c.name;

  // The decimal option turns the point of an amount, never that of a date
  // or of a text in a number column ("č. 5").
  auto points = SampleGrid();
  points.cells[1][2] = "1234.50";
  points.cells[2][2] = "č. 5";
  points.cells[1][1] = "Nám. Míru";
  EXPECT_EQ(GridToCsv(points, decimal, false),
            W("\"Jméno\"\t\"Částka\"\t\"Datum\"\r\n\"Nám. Míru\"\t\"1234,50\"\t\"16.03.2026\"\r\n"
              "\"O\"\"Brien <a&b>\"\t\"č. 5\"\t\"\"\r\n"));
  // Without a delimiter only the fields that need it are quoted (RFC 4180).
  TGridExportOptions bare;
  // A cleared delimiter still quotes a field that holds the separator, a quote or a line break,
  // using the double quote. The amount keeps its point here because bare sets no decimal sign.
  bare.csv_delimiter.clear();
  points.cells[1][1] = "Nám. Míru; vchod B";
  EXPECT_EQ(GridToCsv(points, bare, false),
            W("Jméno;Částka;Datum\r\n\"Nám. Míru; vchod B\";1234.50;16.03.2026\r\n\"O\"\"Brien <a&b>\";č. 5;\r\n"));
}

TEST(GridExport, CsvWithFirstColumnHiddenStartsWithADelimiter) {
  auto g = SampleGrid();
  // Hides the first data column. The line must then open with the next field and not with a
  // separator left over from the hidden one.
  g.col_widths[1] = 0;
  EXPECT_EQ(GridToCsv(g, {}, true), W("\"Částka\";\"Datum\"\r\n\"1 234,50\";\"\"\r\n"));
}

TEST(GridExport, HtmlEscapesTextsAndMarksTheHeaderBold) {
  auto g = SampleGrid();
  g.font_italic = true;
  const std::string td = "    <td width=\"";
  const std::string font = "\"><font color=\"#1020A0\" face=\"Arial\">";
  // Builds one expected cell. HTML keeps the row-number column, unlike TXT and CSV, so a row has
  // four cells; the hidden column gives none. An empty text is written as a single blank.
  auto cell = [&](int w, const char* align, bool bold, const std::string& text) {
    return td + std::to_string(w) + "\" height=\"18" + font + "<p align=\"" + align + "\">" + (bold ? "<b>" : "") +
           "<i>" + text + (bold ? "</b>" : "") + "</i></font></td>\r\n";
  };
  const std::string expected = "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=windows-1250\">\r\n</head>\r\n<body>\r\n  <table border=\"2\" width=\"230\" height=\"60\">\r\n"
                               "  <tr>\r\n" +
                               cell(20, "right", true, " ") + cell(80, "left", true, W("Jméno")) +
                               cell(60, "right", true, W("Částka")) + cell(70, "center", true, "Datum") +
                               "  </tr>\r\n  <tr>\r\n" + cell(20, "right", false, "2") +
                               cell(80, "left", false, "O&quot;Brien &lt;a&amp;b&gt;") +
                               cell(60, "right", false, "1 234,50") + cell(70, "center", false, " ") +
                               "  </tr>\r\n  </table>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(GridToHtml(g, true), expected);
}

// A browser decodes the table by the charset it declares: Czech letters
// and the escaped signs come out as they stand in the grid.
TEST(GridExport, HtmlAsABrowserShowsIt) {
  auto g = SampleGrid();
  g.cells[1][1] = "Řehoř Šťastný";
  g.cells.push_back({"3", "Олександр Шевченко", "0", "x", ""});  // letters Windows-1250 lacks
  // Keeps the marks as long as the rows after the push above.
  g.marked.push_back(false);
  g.col_widths[1] = 300;  // wide enough that no name is wrapped
  g.grid_width = 500;
  TempDir dir;
  const std::string path = (dir.path / "a.html").string();
  // The page declares windows-1250, so the Cyrillic name cannot be stored as plain bytes of that
  // table and still has to come out readable.
  std::ofstream(path, std::ios::binary) << GridToHtml(g, false);
  const std::string shown = pel::testsupport::HtmlAsShown(path);
  for (const char* text : {"Jméno", "Částka", "Řehoř Šťastný", "Олександр Шевченко", "O\"Brien <a&b>", "16.03.2026"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << " in\n" << shown;
}

// The bytes of one record.
std::string Rec(std::initializer_list<int> words, const std::string& tail = {}) {
  std::string s;
  // Each word is written as 16 bits, low byte first: 0x0809 becomes the bytes 09 08. A text or a
  // double follows as the tail.
  for (int w : words) {
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>((w >> 8) & 0xFF);
  }
  return s + tail;
}

std::string Dbl(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);  // the test machines are little-endian, as the format
  return s;
}

TEST(GridExport, XlsWritesItsRecordsAndSwapsWhenTransposed) {
  const auto g = SampleGrid();
  // In each record the first word is the type and the second the byte count of what follows: 8 for
  // four more words, 2 for one. 0x04E2 is 1250, the code page of the label texts.
  const std::string head = Rec({0x0809, 8, 0, 0x10, 0, 0}) + Rec({0x42, 2, 0x04E2}) + Rec({0, 8, 0, 0x4000, 0, 0xFF});
  auto label = [](int r, int c, const std::string& t) {
    // The length is 8 bytes for four words plus the text. The text is counted after conversion to
    // Windows-1250, so "Jméno" has 5 bytes, not the 6 of UTF-8, and the record length is 13.
    return Rec({0x0204, static_cast<int>(t.size()) + 8, r, c, 0, static_cast<int>(t.size())}, t);
  };
  // Three words and an eight-byte double make 14; the blank record below has just the three words,
  // 6 bytes.
  auto number = [](int r, int c, double v) { return Rec({0x0203, 14, r, c, 0}, Dbl(v)); };
  auto blank = [](int r, int c) { return Rec({0x0201, 6, r, c, 0x17}); };
  const std::string end = Rec({0x0A, 0});
  // "1234,50" is a number, "1 234,50" with its thousands blank stays a text;
  // header cells of a number column are texts.
  EXPECT_EQ(GridToXls(g, false, false),
            head + label(0, 0, W("Jméno")) + label(0, 1, W("Částka")) + label(0, 2, "Datum") +
                label(1, 0, W("Novák")) + number(1, 1, 1234.5) + label(1, 2, "16.03.2026") +
                label(2, 0, "O\"Brien <a&b>") + label(2, 1, "1 234,50") + blank(2, 2) + end);
  // Transposing swaps the row and column in each record, but the records keep their order: the
  // captions come first and now run down column 0.
  EXPECT_EQ(GridToXls(g, true, true), head + label(0, 0, W("Jméno")) + label(1, 0, W("Částka")) +
                                          label(2, 0, "Datum") + label(0, 1, "O\"Brien <a&b>") +
                                          label(1, 1, "1 234,50") + blank(2, 1) + end);
  // With no row marked, an export of marked rows still writes the captions.
  auto none = g;
  none.marked = {false, false, false};
  EXPECT_EQ(GridToXls(none, true, false),
            head + label(0, 0, W("Jméno")) + label(0, 1, W("Částka")) + label(0, 2, "Datum") + end);
}

TEST(GridExport, DbfFieldsTakeTheCaptionsAndTheirKinds) {
  auto g = SampleGrid();
  // The caption of column 4 now repeats that of column 2, so the later field gets its grid column
  // index added: CASTKA4. Field names must differ, or a reader could not tell the columns apart.
  g.cells[0][4] = "Částka";
  g.col_kind[4] = TTypDat::TDString;
  EXPECT_EQ(GridDbfFieldNames(g), (std::vector<std::string>{"JMENO", "CASTKA", "CASTKA4"}));
  // A name is limited to 10 characters, so the cut makes room for the index: "VELMI DLO" is 9
  // characters and the 2 of the second column fills the tenth.
  g.cells[0][1] = "Velmi dlouhý název";
  g.cells[0][2] = "Velmi dlouhý název";
  EXPECT_EQ(GridDbfFieldNames(g)[1], "VELMI DLO2");

  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  TempDir dir;
  // Column 1 allows 8 characters and "O\"Brien <a&b>" has 13. The save fails, and the message
  // names the field.
  auto data = SampleGrid();
  // A text longer than its column's widest is refused by the writer.
  EXPECT_FALSE(SaveGridToFile(5, (dir.path / "BAD.DBF").string(), data, {}, false));
  EXPECT_TRUE(rec->saw("JMENO"));
  // Six characters fit the limit of 8, so from here on the same grid can be saved.
  data.cells[2][1] = "Dvořák";
  data.cells[2][2] = "99.5";
  // Both passes write the same path, so the second must replace the first table; a leftover record
  // would spoil the count of 1.
  for (bool only_marked : {false, true}) {
    const std::string path = (dir.path / "OUT.DBF").string();
    ASSERT_TRUE(SaveGridToFile(5, path, data, {}, only_marked));
    payrolldata::TypStruktDBF def;
    // Prepares def for this path; it has to come before the reader is opened on it.
    ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, path, false, 4));
    ASSERT_TRUE(payrolldata::DbfReaderOpen(def, "test"));
    EXPECT_EQ(def.RecordCount, only_marked ? 1 : 2);
    ASSERT_GE(def.Fields.size(), 3u);
    const auto amount = def.Fields[1];
    EXPECT_EQ(amount.Name, "CASTKA");
    EXPECT_EQ(amount.FieldType, 'N');
    // An amount gets 13 places with 4 decimals whatever the column's own maximum, which is 9 here.
    // The date column is a text field and keeps its 11.
    EXPECT_EQ(amount.Length, 13);
    EXPECT_EQ(amount.Decimals, 4);
    EXPECT_EQ(def.Fields[2].Length, 11);
    ASSERT_TRUE(payrolldata::DbfReaderReadRecord(def, "test"));
    const std::string first = payrolldata::DbfReaderFieldValue(def, 0);
    // Compares just the start of the value, so padding up to the field length does no harm. rfind
    // with position 0 can match at the beginning and nowhere else.
    EXPECT_EQ(first.rfind(only_marked ? "Dvořák" : "Novák", 0), 0u) << first;
    payrolldata::DbfReaderClose(def);
  }
}

// What dbfread takes from the grid's table, the code page found from the
// header's language driver: amounts with their hellers as numbers, names
// with their letters, dates as the text the grid shows (the table has
// numeric and character fields only).
TEST(GridExport, DbfAsDbfreadReadsIt) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(host));
  TempDir dir;
  auto g = SampleGrid();
  // This row has a decimal comma and the next a point with a minus sign; both must arrive as
  // numbers.
  g.cells[1][2] = "28543,50";
  g.cells[2][1] = "Dvořák";
  g.cells[2][2] = "-99.5";
  const std::string path = (dir.path / "OUT.DBF").string();
  ASSERT_TRUE(SaveGridToFile(5, path, g, {}, false));
  // The script prints repr, so the output also shows the type: 28543.5 without quotes is a number,
  // '16.03.2026' is a text.
  const auto r = pel::testsupport::RunTool(
      {pel::testsupport::kSystemPython, "-c",
       "import sys, dbfread\n"
       "t = dbfread.DBF(sys.argv[1])\n"
       "print(t.encoding)\n"
       "for rec in t: print(repr(list(rec.values())))\n",
       path});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output,
            "cp1250\n"
            "['Novák', 28543.5, '16.03.2026']\n"
            "['Dvořák', -99.5, '']\n");
}

// Python's csv reader gets every field of the grid's CSV back whole, with
// the separator, a quote or a line break inside, quoted or not.
TEST(GridExport, CsvAsPythonsReaderReadsIt) {
  auto g = SampleGrid();
  g.cells[1][1] = "Nám. Míru; vchod B";
  // A line break inside a field: the reader must still return three rows, not four.
  g.cells[2][1] = "O\"Brien\r\n2. patro";
  TGridExportOptions bare;
  bare.csv_delimiter.clear();
  for (const TGridExportOptions& opt : {TGridExportOptions{}, bare}) {
    TempDir dir;
    const std::string path = (dir.path / "a.csv").string();
    // The script opens this with newline='', which stops Python from changing the \r\n inside the
    // field before the csv reader sees it.
    std::ofstream(path, std::ios::binary) << GridToCsv(g, opt, false);
    const auto r = pel::testsupport::RunTool(
        {pel::testsupport::kSystemPython, "-c",
         "import csv, sys\n"
         "for row in csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'):\n"
         "    print(repr(row))\n",
         path});
    EXPECT_EQ(r.output,
              "['Jméno', 'Částka', 'Datum']\n"
              "['Nám. Míru; vchod B', '1234,50', '16.03.2026']\n"
              "['O\"Brien\\r\\n2. patro', '1 234,50', '']\n")
        << opt.csv_delimiter;
  }
}

TEST(GridExport, XlsxNeedsItsLibraryAndReplacesTheFileWhole) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  TempDir dir;
  const std::string path = (dir.path / "a.xls").string();
  // Index 2 writes a workbook whatever the name's extension.
  EXPECT_FALSE(SaveGridToFile(2, path, SampleGrid(), {}, false, (dir.path / "missing.so").string()));
  EXPECT_TRUE(rec->saw("Export neproveden, nenalezena externí knihovna "));
  EXPECT_TRUE(rec->saw("libCellvane.so"));
  // The missing library is noticed before anything is left under the target name.
  EXPECT_FALSE(fs::exists(path));

  const std::string lib = pel::testsupport::BuiltPath(PEL_CELLVANE_LIB);
  // Skips just the rest of the test; the checks for a missing library above have already run and
  // need no library.
  if (!fs::exists(lib)) GTEST_SKIP() << "no spreadsheet library built";
  { std::ofstream(path) << "old"; }
  ASSERT_TRUE(SaveGridToFile(2, path, SampleGrid(), {}, false, lib));
  const std::string bytes = ReadAll(path);
  // "PK" opens a ZIP container, which an XLSX workbook is. It also proves that the "old" text was
  // replaced although the name ends in .xls.
  EXPECT_EQ(bytes.substr(0, 2), "PK");
  EXPECT_EQ(fs::directory_iterator(dir.path)->path().filename(), "a.xls");  // nothing staged is left
}

// What a spreadsheet program reads: names in any script, codes as text,
// dates as dates, amounts as numbers.
TEST(GridExport, XlsxAsOpenpyxlReadsIt) {
  const std::string lib = pel::testsupport::BuiltPath(PEL_CELLVANE_LIB);
  if (!fs::exists(lib)) GTEST_SKIP() << "no spreadsheet library built";
  TGridExportData g;
  // The first column holds the row numbers, which no file gets.
  g.cells = {{"", "Jméno", "Kód", "Nástup", "Mzda"},
             {"1", "Олександр Шевченко", "0800", "01.02.2026", "28543,50"},
             {"2", "Łukasz Wiśniewski", "+420 777 123 456", "1.3.2026", "1 234,50"},
             {"3", "Řehoř Šťastný", "12E4", "", "0"}};
  g.col_widths = {20, 80, 60, 70, 60};
  // The kind of the column decides the cell type, not the look of the text. "0800" and "12E4"
  // stand in a text column and stay texts, while "1 234,50" in the currency column becomes 1234.5,
  // although the XLS writer leaves that same text as a label.
  g.col_kind = {TTypDat::TDString, TTypDat::TDString, TTypDat::TDString, TTypDat::TDDate, TTypDat::TDCurrency};
  TempDir dir;
  const std::string path = (dir.path / "a.xlsx").string();
  ASSERT_TRUE(SaveGridToFile(2, path, g, {}, false, lib));
  // Maps a cell address to its type and value, joined by a colon. A failed read arrives under the
  // key "error", which the next line turns into a readable failure.
  const std::map<std::string, std::string> cells = pel::testsupport::WorkbookCells(path);
  ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
  // C4 is absent because the empty date of the third person writes no cell. The two dates agree in
  // form although one is typed 01.02.2026 and the other 1.3.2026. The map is compared whole, so an
  // extra cell fails the test too.
  const std::map<std::string, std::string> expected = {
      {"A1", "str:Jméno"},
      {"B1", "str:Kód"},
      {"C1", "str:Nástup"},
      {"D1", "str:Mzda"},
      {"A2", "str:Олександр Шевченко"},
      {"B2", "str:0800"},
      {"C2", "datetime:2026-02-01T00:00:00"},
      {"D2", "float:28543.5"},
      {"A3", "str:Łukasz Wiśniewski"},
      {"B3", "str:+420 777 123 456"},
      {"C3", "datetime:2026-03-01T00:00:00"},
      {"D3", "float:1234.5"},
      {"A4", "str:Řehoř Šťastný"},
      {"B4", "str:12E4"},
      {"D4", "int:0"},
  };
  EXPECT_EQ(cells, expected);
}

TEST(GridExport, AFailedWriteKeepsNothingHalfWritten) {
  TempDir dir;
  // The parent folders do not exist, so the file cannot be created; the export must report false
  // and not create them.
  const std::string path = (dir.path / "no" / "such" / "x.csv").string();
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(host));
  EXPECT_FALSE(SaveGridToFile(4, path, SampleGrid(), {}, false));
  EXPECT_FALSE(fs::exists(path));
  // 9 stands for no format, as its empty default extension in the next test shows, so the save is
  // refused.
  EXPECT_FALSE(SaveGridToFile(9, (dir.path / "x").string(), SampleGrid(), {}, false));
}

TEST(GridExport, DialogFilterAndExtensions) {
  EXPECT_EQ(GridExportDefaultExt(0), "XLS");
  EXPECT_EQ(GridExportDefaultExt(2), "XLSX");
  EXPECT_EQ(GridExportDefaultExt(6), "HTML");
  EXPECT_EQ(GridExportDefaultExt(9), "");
  // The two blanks in the caption are part of the filter text and are compared as they stand.
  EXPECT_NE(GridExportFilter().find("|XLS soubor  transponovaně (*.xls)|*.XLS|"), std::string::npos);
}

TEST(GridExport, SingleFormatNamesGetTheirExtension) {
  // The extension is compared with regard to case, so "a.TXT" gets a second one. A name with
  // another dot, "a.b.txt", gets it again as well, while a dot in a folder name does not count.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/d/a", ".txt", "/d/a.txt"},           {"/d/a.txt", ".txt", "/d/a.txt"},
      {"/d/a.TXT", ".txt", "/d/a.TXT.txt"},   {"/d/a.b.txt", ".txt", "/d/a.b.txt.txt"},
      {"/d.x/a", ".csv", "/d.x/a.csv"}};
  for (const auto& [name, ext, out] : cases) EXPECT_EQ(WithExportExtension(name, ext), out) << name;
}

TEST(GridExport, ReverseDottedDate) {
  // The swap goes by the position of the dots in a text of 10 characters, not by digits, so
  // "ab.cd.efgh" is turned too. It works both ways: applied twice it gives the first text back.
  // Short dates, other separators and a trailing dot leave the text unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"16.03.2026", "2026.03.16"}, {"2026.03.16", "16.03.2026"}, {"6.3.2026", "6.3.2026"},
      {"2026-03-16", "2026-03-16"}, {"16.03.2026.", "16.03.2026."}, {"ab.cd.efgh", "efgh.cd.ab"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ReverseDottedDate(in), out) << in;
}

}  // namespace
}  // namespace pel::tableview
