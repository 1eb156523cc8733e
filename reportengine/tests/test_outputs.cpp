#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "core/codepages/code_pages.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reportwords/ReportWords.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;
using pel::testsupport::ExpectPdfReadAsTheReport;
using pel::testsupport::ReportLines;
using pel::testsupport::SortedWords;
using pel::testsupport::WordDifference;

namespace {

class Outputs : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
  }
  void TearDown() override { ResetPageSettings(); }

  // One page with the given body element lines over one row of texts.
  void Run(TSestava& r, const std::vector<std::string>& body, const std::vector<std::string>& row,
           int page_height = 1069) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < row.size(); ++i) names.push_back("F" + std::to_string(i));
    r.SetData(names, {}, {row});
    std::vector<std::string> lines = {"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 200)};
    (void)page_height;
    lines.insert(lines.end(), body.begin(), body.end());
    r.SetPredloha(lines);
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  }
};

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFileBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Cp(const std::string& utf8) { return pel::core::FromUtf8(pel::core::CodeTable::Windows1250, utf8); }

// pdffonts lists every font of the file as embedded, and at least one.
void ExpectFontsEmbedded(const std::string& file) {
  const auto fonts = pel::testsupport::RunTool({"pdffonts", file});
  ASSERT_EQ(fonts.exit_code, 0) << fonts.output;
  int listed = 0;
  std::size_t at = fonts.output.find("\n---");
  at = at == std::string::npos ? fonts.output.size() : fonts.output.find('\n', at + 1);
  while (at < fonts.output.size()) {
    const std::size_t end = std::min(fonts.output.find('\n', at + 1), fonts.output.size());
    const std::string line = fonts.output.substr(at + 1, end - at - 1);
    if (!line.empty()) {
      ++listed;
      EXPECT_NE(line.find(" yes "), std::string::npos) << line;
    }
    at = end;
  }
  EXPECT_GT(listed, 0) << fonts.output;
}

// A ledger of several pages as a recipient gets it: a heading and a label
// with its value in one box on every page, and rows of names with Czech
// letters, separators and quotes beside amounts with hellers, thousands and
// minus signs.
void RunLedger(TSestava& r) {
  const std::vector<std::string> names = {"Dvořák Přemysl", "Šťastná Žofie \"Žofka\"", "Novák; Jan, ml.",
                                          "Ďurčík Ľubomír (A|B)", "Úředníček Řehoř"};
  const std::vector<std::string> amounts = {"-1 234 567,89", "12 345,50", "0,05", "-417 284", "1 651 851,00"};
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 80; ++i)
    rows.push_back({names[static_cast<std::size_t>(i) % names.size()] + " " + std::to_string(i + 1),
                    amounts[static_cast<std::size_t>(i) % amounts.size()]});
  r.SetData({"F0", "F1"}, {}, rows);
  r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osPageHeader, 90),
                 TextLine("H", 1, "0", 0, 0, 700, 30, "Mzdový list za rok 2026", 0, 0, "Arial", 12, 1),
                 TextLine("H", 1, "1", 0, 40, 300, 20, "Narozen:"),
                 TextLine("H", 1, "2", 0, 40, 300, 20, "12.03.1980 v Ústí nad Labem", 1),
                 SectionLine(osBody, 25), TextLine("T", 2, "0", 0, 0, 380, 20),
                 TextLine("T", 2, "1", 400, 0, 200, 20, "", 1)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_GE(r.output->PageCount(), 2);
}

}  // namespace

TEST_F(Outputs, EveryWordOfAReportPdfInEveryReader) {
  TSestava r;
  RunLedger(r);
  std::string out, error;
  ASSERT_TRUE(r.output->WritePdf(out, &error)) << error;
  pel::samples::TempDir dir;
  ExpectPdfReadAsTheReport(dir.write_file("r.pdf", out), ReportLines(*r.output));
}

// The spreadsheet exports keep every word the pages print: a label and its
// value in one box share their cell, and the heading of each page keeps its
// row below the last row of the page before.
TEST_F(Outputs, EveryWordOfAReportInItsWorkbooks) {
  TSestava r;
  RunLedger(r);
  std::vector<std::string> texts;
  for (const std::string& line : ReportLines(*r.output))
    if (std::any_of(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      texts.push_back(line);
  const std::vector<std::string> expected = SortedWords(texts);
  pel::samples::TempDir dir;
  std::string xls;
  ASSERT_TRUE(r.output->WriteXls(xls, -1, {}, false));
  const std::string xlsx = dir.path() + "/r.xlsx";
  ASSERT_TRUE(r.output->SaveXlsx(xlsx, -1, {}, false, pel::testsupport::BuiltPath(CELLVANE_PATH)));
  for (const auto& cells : {pel::testsupport::OldWorkbookCells(dir.write_file("r.xls", xls)),
                            pel::testsupport::WorkbookCells(xlsx)}) {
    ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
    std::vector<std::string> read;
    for (const auto& [ref, value] : cells)
      if (value.rfind("str:", 0) == 0) read.push_back(value.substr(4));
    EXPECT_TRUE(SortedWords(read) == expected) << WordDifference(SortedWords(read), expected);
    const auto label = std::find_if(cells.begin(), cells.end(), [](const auto& c) {
      return c.second == "str:Narozen: 12.03.1980 v Ústí nad Labem";
    });
    EXPECT_NE(label, cells.end());
  }
}

// The RTF export as a word processor lays it out, and as it converts it to
// text, keeps every word the pages print, a label and its value in one box
// too.
TEST_F(Outputs, EveryWordOfAReportInItsRtfAsLibreOfficeReadsIt) {
  TSestava r;
  RunLedger(r);
  std::string out;
  r.output->WriteRtf(out);
  pel::samples::TempDir dir;
  const std::string file = dir.write_file("r.rtf", out);
  const std::vector<std::string> expected = SortedWords(ReportLines(*r.output));
  for (const auto& [how, read] : {std::pair<const char*, std::string>{"printed", pel::testsupport::DocumentAsText(file)},
                                  {"as text", pel::testsupport::DocumentConvertedToText(file)}}) {
    SCOPED_TRACE(how);
    ASSERT_FALSE(read.empty());
    const std::vector<std::string> got = SortedWords({read});
    EXPECT_TRUE(got == expected) << WordDifference(got, expected);
  }
}

TEST_F(Outputs, CzechLettersInEveryCodePageOfTheTextOutput) {
  // The table of the character page agrees with the suite's code pages.
  const std::string letters = "ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ";
  std::string cp1250 = Cp(letters);
  EXPECT_EQ(ConvertSestText(4, 2, cp1250), pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, letters));
  EXPECT_EQ(ConvertSestText(4, 3, cp1250), pel::core::FromUtf8(pel::core::CodeTable::PcLatin2, letters));
  EXPECT_EQ(ConvertSestText(4, 2, "\xE8"), "\x87");
  EXPECT_EQ(ConvertSestText(4, 3, "\xE8"), "\x9F");
  EXPECT_EQ(ConvertSestText(4, 1, "\xE8"), "c");
  EXPECT_EQ(ConvertSestText(4, 2, "\xDF"), "\xE1");  // ß
  // The signs of payslips and reports: § ° – „ “ € ß × ÷ ±.
  struct Signs {
    int code_page;
    std::string bytes;
  };
  const std::string signs = Cp("§°–„“€ß×÷±");
  const Signs expected_signs[] = {
      {2, "\xAD\xF8-\"\"E\xE1x\xF6\xF1"},
      {3, "\xF5\xF8-\"\"E\xE1\x9E\xF6 "},  // code page 852 has no ±
  };
  for (const Signs& e : expected_signs) EXPECT_EQ(ConvertSestText(4, e.code_page, signs), e.bytes) << e.code_page;

  for (auto cp : {TSestLanguage::slUndefined, TSestLanguage::slASCII, TSestLanguage::slCP867,
                  TSestLanguage::slCP852, TSestLanguage::slCP1250}) {
    TSestava r;
    r.ExportLanguage = cp;
    Run(r, {TextLine("T", 2, "0", 0, 0, 300, 20), TextLine("T", 1, "0", 0, 40, 300, 20, "konec", 1)},
        {"Příliš žluťoučký"});
    std::string out;
    ASSERT_TRUE(r.output->WriteText(out, 1, 99, 1, {}));
    int table = cp == TSestLanguage::slUndefined ? 4 : static_cast<int>(cp);
    std::string expected_name = table == 1 ? "Prilis zlutoucky" : ConvertSestText(4, table, Cp("Příliš žluťoučký"));
    // 12 characters per inch for a 10-point font, six lines per inch.
    // A cell is filled with blanks to the end of its element's box.
    std::string expected = expected_name + std::string(36 - expected_name.size(), ' ') + "\r\n\r\n" +
                           std::string(31, ' ') + "konec\r\n";
    EXPECT_EQ(out, expected);
  }
}

// The text file in each code page iconv knows, read back by iconv: the
// Czech letters and the signs the page holds come out as printed
// (Kamenický is known to no iconv and checked by its table above).
TEST_F(Outputs, TheTextOutputAsIconvReadsIt) {
  const std::string printed = "Příliš žluťoučký kůň § 5 ° ß ÷";
  struct Case {
    TSestLanguage language;
    const char* iconv_name;
  };
  for (const Case& c : {Case{TSestLanguage::slCP852, "CP852"}, Case{TSestLanguage::slCP1250, "CP1250"},
                        Case{TSestLanguage::slUndefined, "CP1250"}}) {
    SCOPED_TRACE(c.iconv_name);
    TSestava r;
    r.ExportLanguage = c.language;
    Run(r, {TextLine("T", 2, "0", 0, 0, 500, 20)}, {printed});
    std::string out;
    ASSERT_TRUE(r.output->WriteText(out, 1, 99, 1, {}));
    const auto read = pel::testsupport::RunTool({"iconv", "-f", c.iconv_name, "-t", "UTF-8"}, out);
    ASSERT_EQ(read.exit_code, 0) << read.output;
    EXPECT_EQ(read.output.substr(0, read.output.find("  ")), printed);
  }
}

TEST_F(Outputs, CharacterPagePlacement) {
  TZnakovePole page;
  page.Init(1169, 0);
  EXPECT_EQ(page.lines.size(), 70u);
  page.Init(1169, 1);
  EXPECT_EQ(page.lines.size(), 46u);
  page.Init(1169, 2);
  EXPECT_EQ(page.lines.size(), 35u);
  EXPECT_EQ(TZnakovePole::PitchOfSize(12), 0);
  EXPECT_EQ(TZnakovePole::PitchOfSize(9), 1);
  EXPECT_EQ(TZnakovePole::PitchOfSize(8), 2);
  page.Init(1169, 0);
  page.PlacePage({{Bounds(0, 0, 30, 10), "abcdef", 0, 12, 0, 1},
                  {Bounds(0, 17, 30, 10), "abcdef", 0, 12, 0, 2},
                  {Bounds(2500, 34, 30, 10), "x", 0, 12, 0, 0}});
  // A text wider than its box is written whole, past its box (a text file
  // has no edge to cut it at), and so is one far right on the grid.
  EXPECT_EQ(page.lines[0].cells[0], "abcdef");
  EXPECT_EQ(page.lines[1].cells[0], "abcdef");
  EXPECT_EQ(page.lines[2].cells[0], std::string(250, ' ') + "x  ");  // to its box's end
  EXPECT_EQ(page.used_lines, 3);
  EXPECT_EQ(OverlayText("AB", "XYZ"), "ABZ");
  std::string out;
  bool cancelled = false;
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 0, 300, 20)}, {"x"});
  EXPECT_FALSE(r.output->WriteText(out, 1, 1, 1, [&] { return cancelled = true; }));
}

TEST_F(Outputs, HtmlEscapesTextsAndWritesBoxes) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 10, 20, 300, 20, "", 0, 15, "Arial", 10, 1 + 4),
          "T,7,0,0,120,700,3,,2,9,1,15,15,0"},
      {"a < b & c > d"});
  std::string out;
  r.output->BeginHtml(out);
  r.output->WriteHtmlPage(out, "", 0, "x1_.bmp");
  r.output->EndHtml(out);
  EXPECT_EQ(out.rfind("<HTML> <HEAD> <TITLE> </TITLE>\n<META NAME=\"Creator\" CONTENT=\"KovraReportGenerator\">\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
                      "</HEAD> <BODY BGCOLOR = \"#FFFFFF\"><PRE>\n", 0),
            0u);
  EXPECT_NE(out.find("<DIV STYLE=\"font: 0pt; position: absolute; top: 120px; left: 0px; width: 700px; height: 3px;"
                     " border-top: 2px solid #FF0000; border-right: 2px solid #FF0000; border-bottom: 2px solid "
                     "#FF0000; border-Left: 2px solid #FF0000;\"></DIV>\n"),
            std::string::npos);
  EXPECT_NE(out.find("<DIV STYLE=\"position: absolute; top: 20px; left: 10px; width: 300px; height: 20px; "
                     "border-top: 1px solid #000000; border-right: 1px solid #000000; border-bottom: 1px solid "
                     "#000000; border-Left: 1px solid #000000; font: 10pt Arial; color: #000000\">"
                     "<b><u>a &lt; b &amp; c &gt; d</u></b></DIV>\n"),
            std::string::npos);
  EXPECT_EQ(out.find("a < b"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 22), "</PRE></BODY> </HTML>\n");
}

// A browser decodes the page by the charset it declares: the Czech letters
// and signs of Windows-1250 and the escaped ones come out as printed, and
// so do the letters of other scripts, as character references.
TEST_F(Outputs, HtmlAsABrowserShowsIt) {
  TSestava r;
  const std::string printed = "Řehoř Žák, § 5 – „ďábel“ a < b & c";
  const std::string cyrillic = "Олександр Шевченко & Ґанна?";  // outside the charset
  Run(r, {TextLine("T", 2, "0", 10, 20, 700, 20), TextLine("T", 2, "1", 10, 60, 700, 20)}, {printed, cyrillic});
  std::string out;
  r.output->BeginHtml(out);
  r.output->WriteHtmlPage(out, "", 0, "x1_.bmp");
  r.output->EndHtml(out);
  pel::samples::TempDir dir;
  const std::string shown = pel::testsupport::HtmlAsShown(dir.write_file("r.html", out));
  EXPECT_NE(shown.find(printed), std::string::npos) << shown;
  EXPECT_NE(shown.find(cyrillic), std::string::npos) << shown;
}

// The texts are Windows-1250 bytes, so a font of the default (1) or ANSI
// (0) charset is declared Eastern European: a reader (LibreOffice) decodes
// "č" right.
TEST_F(Outputs, RtfDeclaresItsFontsInTheCodePageOfItsBytes) {
  for (const char* charset : {"0", "1", "238"}) {
    SCOPED_TRACE(charset);
    TSestava r;
    r.SetData({"F0"}, {}, {{"Výplata č. 5"}});
    std::string text = TextLine("T", 2, "0", 10, 20, 300, 20, "", 0, 0, "Arial", 10, 0);
    const std::string own = ",238,\"";
    ASSERT_NE(text.find(own), std::string::npos);
    text.replace(text.find(own), own.size(), std::string(",") + charset + ",\"");
    r.SetPredloha({"I,2,1,826,1169,50,50,50,50,0,0", SectionLine(osBody, 200), text});
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    std::string out;
    r.output->WriteRtf(out);
    EXPECT_NE(out.find("{\\f0\\fnil\\fcharset238 Arial;}"), std::string::npos) << out.substr(0, 200);
    EXPECT_EQ(out.find("\\fcharset1 "), std::string::npos);
    EXPECT_EQ(out.find("\\fcharset0 "), std::string::npos);
    // And a word processor reads the letters back.
    pel::samples::TempDir dir;
    const std::string read = pel::testsupport::DocumentAsText(dir.write_file("r.rtf", out));
    EXPECT_NE(read.find("Výplata č. 5"), std::string::npos) << read;
  }
}

// A word processor keeps the texts of the RTF in their boxes: a title and
// the date beside it in one box stay two texts on one line (not the second
// stacked below the first, where the box's height hides it), and a bold
// label in the condensed grid font, which just fits its box, is not broken
// in a wider font of the word processor's own.
TEST_F(Outputs, RtfTextsStayInTheirBoxesAsLibreOfficeLaysThemOut) {
  TSestava r;
  r.SetData({"F0"}, {}, {{"x"}});
  r.SetPredloha({"I,2,1,826,1169,50,50,50,50,0,0", SectionLine(osBody, 200),
                 TextLine("T", 1, "0", 0, 20, 723, 20, "Přehled vyplacených mezd", 0, 0, "Arial", 12),
                 TextLine("T", 1, "1", 0, 20, 723, 20, "02.01.2027", 1, 0, "Arial", 12),
                 TextLine("T", 1, "2", 0, 60, 70, 15, "Kategorie :", 0, 0, "Fulvia Condensed", 10, 1)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string out;
  r.output->WriteRtf(out);
  EXPECT_NE(out.find("Liberation Sans Narrow{\\*\\falt Fulvia Condensed};"), std::string::npos) << out.substr(0, 300);
  pel::samples::TempDir dir;
  const std::string read = pel::testsupport::DocumentAsText(dir.write_file("r.rtf", out));
  const std::vector<std::string> got = SortedWords({read}), expected = SortedWords(ReportLines(*r.output));
  EXPECT_TRUE(got == expected) << WordDifference(got, expected);
}

// A word processor shows in its frames the words the pages print: a DEL
// in a name, which the pages print as a blank, parts two words; a text
// wider than its narrow box, which the pages print whole past the box's
// edges or just fits it, is not broken within its frame and hidden below
// it; a number
// padded with blanks to its box keeps its last digit and the padded number
// beside a label stays off the label.
TEST_F(Outputs, RtfTextsReadWholeAsLibreOfficeLaysThemOut) {
  // The width of a box that holds the text in 10-point Arial and no more.
  const auto JustFits = [](const std::string& text) {
    TFontSpec font;
    font.name = "Arial";
    font.size = 10;
    return MeasureTextWidth(font, Cp(text));
  };
  struct Case {
    const char* what;
    std::vector<std::string> values, elements, expected;
  };
  const Case cases[] = {
      {"a DEL in a name",
       {"Dvořák\x7FPřemysl"},
       {TextLine("T", 2, "0", 10, 20, 400, 20, "", 0, 0, "Times New Roman")},
       {"Dvořák", "Přemysl"}},
      {"texts that just fit their boxes, each alignment",
       {"za 2020 přepočteným", "r2020zůst/čerp", "Celkem"},
       {TextLine("T", 2, "0", 100, 20, JustFits("za 2020 přepočteným"), 15, "", 0, 0, "Arial", 10),
        TextLine("T", 2, "1", 100, 60, JustFits("r2020zůst/čerp"), 15, "", 1, 0, "Arial", 10),
        TextLine("T", 2, "2", 100, 100, JustFits("Celkem"), 15, "", 2, 0, "Arial", 10)},
       {"za", "2020", "přepočteným", "r2020zůst/čerp", "Celkem"}},
      {"numbers padded with blanks to their boxes",
       {"        101", "         1"},
       {TextLine("T", 2, "0", 10, 20, 60, 15, "", 1, 0, "Times New Roman", 10),
        TextLine("T", 2, "1", 10, 60, 83, 15, "", 0, 0, "Times New Roman", 10),
        TextLine("T", 1, "2", 94, 60, 90, 15, "Osobní číslo:", 0, 0, "Times New Roman", 10)},
       {"101", "1", "Osobní", "číslo:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSestava r;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.values.size(); ++i) names.push_back("F" + std::to_string(i));
    r.SetData(names, {}, {c.values});
    std::vector<std::string> definition = {"I,2,1,826,1169,50,50,50,50,0,0", SectionLine(osBody, 200)};
    definition.insert(definition.end(), c.elements.begin(), c.elements.end());
    r.SetPredloha(definition);
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    std::string out;
    r.output->WriteRtf(out);
    pel::samples::TempDir dir;
    const std::vector<std::string> got = SortedWords({pel::testsupport::DocumentAsText(dir.write_file("r.rtf", out))});
    const std::vector<std::string> expected = SortedWords(c.expected);
    // The page prints these words (a DEL as a blank), none cut to its box.
    std::vector<std::string> printed = ReportLines(*r.output);
    for (std::string& line : printed) std::replace(line.begin(), line.end(), '\x7F', ' ');
    ASSERT_EQ(SortedWords(printed), expected);
    EXPECT_TRUE(got == expected) << WordDifference(got, expected);
  }
}

// A box that prints nothing gets no frame in the RTF (a ledger's empty
// cells would be thousands of frames for a word processor to lay out),
// but a bordered one keeps its frame, which draws the borders.
TEST_F(Outputs, RtfSetsItsTextsInParagraphsAndItsBordersAsLines) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 10, 20, 300, 20), TextLine("T", 2, "0", 10, 60, 300, 20, "", 0, 15),
          TextLine("T", 2, "1", 10, 100, 300, 20)},
      {"", "Novák"});
  std::string out;
  r.output->WriteRtf(out);
  // No frame, which a conversion to text and many editors drop.
  EXPECT_EQ(out.find("\\absw"), std::string::npos) << out;
  // The empty box's four borders, as lines on the page.
  std::size_t lines = 0;
  for (std::size_t at = out.find("{\\sv 20}"); at != std::string::npos; at = out.find("{\\sv 20}", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u) << out;
  EXPECT_NE(out.find("\\shpleft864\\shptop1584\\shpright5184\\shpbottom1584"), std::string::npos) << out;
  EXPECT_NE(out.find("Nov\\'E1k\\par}}"), std::string::npos) << out;
}

// Letters Windows-1250 lacks go into the RTF as Unicode: a word processor
// shows the Cyrillic name beside the Czech one, and a "?" that was printed
// stays a "?".
TEST_F(Outputs, RtfKeepsNamesOfOtherScripts) {
  TSestava r;
  r.SetData({"F0", "F1"}, {}, {{"Олександр Шевченко?", "Řehoř Žák"}});
  r.SetPredloha({"I,2,1,826,1169,50,50,50,50,0,0", SectionLine(osBody, 200),
                 TextLine("T", 2, "0", 10, 20, 400, 20), TextLine("T", 2, "1", 10, 60, 400, 20)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string out;
  r.output->WriteRtf(out);
  pel::samples::TempDir dir;
  const std::string read = pel::testsupport::DocumentAsText(dir.write_file("r.rtf", out));
  EXPECT_NE(read.find("Олександр Шевченко?"), std::string::npos) << read;
  EXPECT_NE(read.find("Řehoř Žák"), std::string::npos) << read;
}

TEST_F(Outputs, RtfEscapesTextsAndDeclaresThePage) {
  PageSettings().orientation = 1;
  TSestava r;
  r.SetData({"F0"}, {}, {{"a{b}\\c\tč"}});
  r.SetPredloha({"I,2,1,826,1169,50,50,50,50,1,0", SectionLine(osBody, 200),
                 TextLine("T", 2, "0", 10, 20, 300, 20, "", 1, 0, "Arial", 10, 1 + 2),
                 "T,8,8,0,130,700,30,,0,12,0,15,11,1"});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  std::string out;
  r.output->WriteRtf(out);
  EXPECT_EQ(out.rfind("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}"
                      "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}",
                      0),
            0u);
  EXPECT_NE(out.find("\\viewkind1\\paperw16833\\paperh11894\\margl720\\margr720\\margt720\\margb360\\lndscpsxn"
                     "\\headery0\\footery0\r\n"),
            std::string::npos);
  // The right-aligned text at a right tab stop on its box's right edge
  // (10 + 300 hundredths of an inch), in a paragraph of its own.
  EXPECT_NE(out.find("\\tqr\\tx4464 "), std::string::npos) << out;
  EXPECT_NE(out.find("\\tab \\f0\\cf0\\fs20\\b\\i a\\{b\\}\\\\c\\'E8\\i0\\b0"), std::string::npos) << out;
  EXPECT_EQ(out.find("\\absw"), std::string::npos) << out;
  EXPECT_NE(out.find("{\\sp{\\sn fLine}{\\sv 0}}"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 6), "\\par}}");
}

TEST_F(Outputs, PdfOfTheReportAsTheReadersSeeIt) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 50, 700, 20), TextLine("T", 2, "1", 0, 100, 700, 20, "", 0, 0, "Arial", 10, 1)},
      {"Řeka (č) \\ ďábel", "tučně"});
  std::string out;
  std::string error;
  ASSERT_TRUE(r.output->WritePdf(out, &error)) << error;
  pel::samples::TempDir dir;
  const std::string file = dir.write_file("r.pdf", out);
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = pel::testsupport::RunTool({"pdftotext", "-q", file, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  EXPECT_NE(text.output.find("Řeka (č) \\ ďábel"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("tučně"), std::string::npos) << text.output;
  // Every font is in the file: the page looks alike wherever it is opened.
  ExpectFontsEmbedded(file);
}

// A name in a script Windows-1250 lacks keeps its letters wherever a page
// is drawn: the PDF export, the printer form, and the page as the preview
// and the print dialog paint it (here on a device of 1200 per inch); a "?"
// of the name stays one, its letters are measured as themselves, so no word
// of the line runs over the next and none breaks, and the text keeps its
// size on every device.
TEST_F(Outputs, ANameOfAnotherScriptSurvivesEveryDrawnPage) {
  std::string turned = TextLine("T", 2, "2", 600, 200, 60, 400);
  turned.replace(turned.rfind(",0,0,0,"), 7, ",0,90,0,");  // a quarter turn
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 50, 700, 20), TextLine("T", 2, "1", 0, 100, 700, 20, "", 0, 0, "Arial", 10, 1),
          turned},
      {"Олександр Шевченко? Жук", "Řehoř Žák", "Ярослава"});
  struct Drawn {
    const char* how;
    std::string pdf;
  };
  std::vector<Drawn> drawn(3);
  std::string error;
  drawn[0].how = "PDF export";
  ASSERT_TRUE(r.output->WritePdf(drawn[0].pdf, &error)) << error;
  drawn[1].how = "printer form";
  ASSERT_TRUE(r.output->WritePrinterForm(drawn[1].pdf, 1, 1, "r", 1));
  drawn[2].how = "page painted on a printer";
  {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);  // a printer's resolution
    QPainter painter(&writer);
    r.output->PaintPage(painter, 0, TRect{0, 0, writer.width() - 1, writer.height() - 1});
    painter.end();
    drawn[2].pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  pel::samples::TempDir dir;
  for (const Drawn& d : drawn) {
    SCOPED_TRACE(d.how);
    const std::string file = dir.write_file("r.pdf", d.pdf);
    const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto text = pel::testsupport::RunTool({"pdftotext", "-q", file, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    EXPECT_NE(text.output.find("Олександр Шевченко? Жук"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Řehoř Žák"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Ярослава"), std::string::npos) << text.output;
    ExpectFontsEmbedded(file);
    const auto words = pel::testsupport::PdfWords(file);
    const auto first = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Олександр"; });
    ASSERT_NE(first, words.end());
    // Ten points high on every device, whatever its resolution.
    EXPECT_NEAR(first->y_max - first->y_min, 11, 3);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (std::abs(words[i].y_max - words[i + 1].y_max) < 1) {
        EXPECT_LE(words[i].x_max, words[i + 1].x_min + 0.5) << words[i].text << " over " << words[i + 1].text;
      }
  }
  // The enhanced metafile of the page writes its texts in UTF-16.
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  const std::u16string name = u"Шевченко?";
  EXPECT_NE(emf.find(std::string(reinterpret_cast<const char*>(name.data()), name.size() * 2)), std::string::npos);
}

// A character beyond 16 bits goes into the enhanced metafile as its two
// UTF-16 units, its advance on the first and none on the second, and the
// record's counts and offsets name the string and the advances as written.
TEST_F(Outputs, TheEnhancedMetafileWritesACharacterBeyondSixteenBitsAsTwoUnits) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 50, 700, 20)}, {"A\U0001D11EB"});
  std::string emf;
  ASSERT_TRUE(r.output->WritePageMetafile(emf, 0, true));
  const std::u16string units = u"A\U0001D11EB";
  ASSERT_EQ(units.size(), 4u);
  const std::size_t text = emf.find(std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2));
  ASSERT_NE(text, std::string::npos);
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, emf.data() + at, 4);
    return v;
  };
  // The text record that holds the string: walk the records from the header.
  std::size_t at = u32(4), record = std::string::npos;
  while (at + 8 <= emf.size() && u32(at + 4) >= 8) {
    if (u32(at) == 84 && text > at && text < at + u32(at + 4)) record = at;
    at += u32(at + 4);
  }
  ASSERT_NE(record, std::string::npos);
  EXPECT_EQ(at, emf.size()) << "the records fill the file";
  EXPECT_EQ(u32(record + 44), 4u);                  // UTF-16 units
  EXPECT_EQ(record + u32(record + 48), text);       // where the string is
  const std::size_t dx = record + u32(record + 72);  // the advances behind it
  EXPECT_EQ(dx, text + 8);
  ASSERT_LE(dx + 16, record + u32(record + 4));
  EXPECT_GT(u32(dx), 0u);
  EXPECT_GT(u32(dx + 4), 0u);
  EXPECT_EQ(u32(dx + 8), 0u);
  EXPECT_GT(u32(dx + 12), 0u);
  EXPECT_EQ(u32(48), emf.size()) << "the header's size";
}

namespace {
// Whether the point of a page poppler drew in grey at 72 dots an inch is dark.
bool Dark(const pel::testsupport::GreyPage& page, int x, int y) {
  return x >= 0 && y >= 0 && x < page.width && y < page.height &&
         static_cast<unsigned char>(page.pixels[static_cast<std::size_t>(y * page.width + x)]) < 128;
}

bool Overlap(const pel::testsupport::PdfWord& a, const pel::testsupport::PdfWord& b) {
  // Boxes that only touch are apart: the glyph boxes of one line meet.
  const double dx = std::min(a.x_max, b.x_max) - std::max(a.x_min, b.x_min);
  const double dy = std::min(a.y_max, b.y_max) - std::max(a.y_min, b.y_min);
  return dx > 0.5 && dy > 0.5;
}
}  // namespace

// The PDF of a framed report as a reader draws it: the frame stands where
// the report puts it, with nothing filled inside, and the amount beside its
// caption in its own bordered box, right-aligned, over nothing else.
TEST_F(Outputs, TheFramesAndTheAmountOfAReportPdfStandWhereTheReportPutsThem) {
  TSestava r;
  Run(r, {"T,8,0,100,100,400,200,,3,0,0,0,0,1",
          TextLine("T", 2, "0", 120, 240, 200, 20), TextLine("T", 2, "1", 320, 240, 150, 20, "", 1, 15, "Arial", 10, 1)},
      {"Částka k výplatě", "33 398"});
  std::string out, error;
  ASSERT_TRUE(r.output->WritePdf(out, &error)) << error;
  pel::samples::TempDir dir;
  const std::string file = dir.write_file("r.pdf", out);
  const pel::testsupport::GreyPage page = pel::testsupport::PdfPageInGrey(file, 1, 72, dir.path() + "page");
  ASSERT_GT(page.width, 0) << "pdftoppm drew nothing";
  const double scale = page.width / 826.0;  // points of a report unit on A4
  // Everything drawn lies in the frame: its bounds are the frame's.
  int left = page.width, right = -1, top = page.height, bottom = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Dark(page, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "an empty page";
  EXPECT_NEAR(right - left, 400 * scale, 3);
  EXPECT_NEAR(bottom - top, 200 * scale, 3);
  // Its four sides are drawn whole, and the inside away from the texts is blank.
  int drawn = 0, blank = 0;
  for (int x = left + 3; x < right - 3; ++x) drawn += Dark(page, x, top + 1) && Dark(page, x, bottom - 1);
  for (int y = top + 3; y < bottom - 3; ++y) drawn += Dark(page, left + 1, y) && Dark(page, right - 1, y);
  EXPECT_EQ(drawn, (right - left - 6) + (bottom - top - 6));
  for (int y = top + 5; y < top + static_cast<int>(120 * scale); ++y)
    for (int x = left + 5; x < right - 5; ++x) blank += !Dark(page, x, y);
  EXPECT_EQ(blank, (top + static_cast<int>(120 * scale) - top - 5) * (right - left - 10));

  const auto words = pel::testsupport::PdfWords(file);
  auto find = [&](const std::string& text) {
    const pel::testsupport::PdfWord* w = nullptr;
    for (const auto& x : words)
      if (x.text == text) w = &x;
    return w;
  };
  const auto* caption = find("výplatě");
  const auto *thousands = find("33"), *units = find("398");
  ASSERT_TRUE(caption && thousands && units) << words.size() << " words";
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j)
      EXPECT_FALSE(Overlap(words[i], words[j])) << words[i].text << " over " << words[j].text;
  // The amount's box ends 470 units from the report's left, 370 from the
  // frame's; right-aligned, its last digit ends at the border (the glyph's
  // box may reach a fraction of a point past it).
  const double box_right = left + 370 * scale;
  EXPECT_LT(units->x_max, box_right + 1);
  EXPECT_GT(units->x_max, box_right - 6);
  EXPECT_LT(caption->x_max, thousands->x_min);
  EXPECT_LT(thousands->x_max, units->x_min);
  EXPECT_NEAR(units->y_max, caption->y_max, 1.0);  // one line
  EXPECT_NEAR(units->y_min, top + 140 * scale, 6);
}

TEST_F(Outputs, BiffCellsAndTheSheetLimit) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 0, 100, 20), TextLine("T", 2, "1", 200, 0, 100, 20),
          TextLine("T", 2, "2", 0, 30, 100, 20)},
      {"1 234.50", "Novák", "1.2.2024"});
  std::string out;
  ASSERT_TRUE(r.output->WriteXls(out, -1, {}, false));
  // A worksheet of the third generation, in code page 1250.
  const unsigned char head[] = {0x09, 0x02, 6, 0, 0, 0, 0x10, 0, 0, 0, 0x42, 0, 2, 0, 0xE2, 0x04};
  ASSERT_GE(out.size(), sizeof head);
  EXPECT_EQ(std::memcmp(out.data(), head, sizeof head), 0);
  double v = 1234.5;
  std::string number("\x03\x02\x0e\x00\x00\x00\x00\x00\x00\x00", 10);
  number.append(reinterpret_cast<const char*>(&v), 8);
  EXPECT_NE(out.find(number), std::string::npos);
  std::string text = std::string("\x04\x02\x0d\x00\x00\x00\x01\x00\x00\x00\x05\x00", 12) + Cp("Novák");
  EXPECT_NE(out.find(text), std::string::npos);
  // The printed date is a number of days in the date format, cell format 1.
  double day = 45323;  // 1.2.2024
  std::string date("\x03\x02\x0e\x00\x01\x00\x00\x00\x01\x00", 10);
  date.append(reinterpret_cast<const char*>(&day), 8);
  EXPECT_NE(out.find(date), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 4), std::string("\x0a\x00\x00\x00", 4));

  std::string big;
  WriteXlsHeader(big);
  EXPECT_THROW(WriteXlsText(big, 0, 65536, "x"), std::out_of_range);
  EXPECT_THROW(WriteXlsNumber(big, 65536, 0, 1.0), std::out_of_range);
}

// What a spreadsheet reader takes from the old worksheet form: codes that
// only look like numbers stay text, amounts are numbers, printed dates are
// dates (cells in a date format, in Calc too), Czech names keep their
// letters.
TEST_F(Outputs, AnOldFormWorksheetAsXlrdAndCalcReadIt) {
  struct Case {
    const char* printed;
    const char* read;  // by xlrd
    const char* calc;  // by Calc, the XLSX it saves read by openpyxl
  };
  const Case cases[] = {
      {"0800", "str:0800", "str:0800"},
      {"12 345.50", "float:12345.5", "float:12345.5"},
      {"-1 417 284", "float:-1417284.0", "int:-1417284"},
      {"602 00", "str:602 00", "str:602 00"},  // a post code: its blank parts no thousands
      {"1.", "str:1.", "str:1."},              // the ordinal of a month
      {"1.2.2026", "datetime:2026-02-01T00:00:00", "datetime:2026-02-01T00:00:00"},
      {"15.05.1980", "datetime:1980-05-15T00:00:00", "datetime:1980-05-15T00:00:00"},
      {"29.2.2025", "str:29.2.2025", "str:29.2.2025"},  // no such day
      {"Dvořák Řehoř", "str:Dvořák Řehoř", "str:Dvořák Řehoř"},
  };
  std::vector<std::string> body, row;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    body.push_back(TextLine("T", 2, std::to_string(i), 0, static_cast<int>(30 * i), 300, 20));
    row.push_back(cases[i].printed);
  }
  TSestava r;
  Run(r, body, row);
  std::string out;
  ASSERT_TRUE(r.output->WriteXls(out, -1, {}, false));
  pel::samples::TempDir dir;
  const std::string file = dir.write_file("r.xls", out);
  const auto cells = pel::testsupport::OldWorkbookCells(file);
  ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
  const auto in_calc = pel::testsupport::WorkbookCellsInCalc(file);
  ASSERT_EQ(in_calc.count("error"), 0u) << in_calc.at("error");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].printed);
    const std::string ref = "A" + std::to_string(i + 1);
    EXPECT_EQ(cells.count(ref) ? cells.at(ref) : "(none)", cases[i].read);
    EXPECT_EQ(in_calc.count(ref) ? in_calc.at(ref) : "(none)", cases[i].calc);
  }
}

// A text of several lines fills its one cell with all of them, one under
// another, never with its last line alone; blank lines under it add
// nothing, and a number broken over lines is no number.
TEST_F(Outputs, AWorksheetCellKeepsEveryLineOfItsText) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 0, 300, 80, "", 16), TextLine("T", 2, "1", 400, 0, 300, 80, "", 16),
          TextLine("T", 2, "2", 0, 100, 300, 80, "", 16)},
      {"Dvořák Řehoř\nvedoucí směny\nBrno", "12\n345", "1.2.2026\n\n"});
  std::string out;
  ASSERT_TRUE(r.output->WriteXls(out, -1, {}, false));
  pel::samples::TempDir dir;
  const std::string file = dir.write_file("r.xls", out);
  // xlrd's reading of each cell, its line breaks shown as "|".
  const auto read = pel::testsupport::RunTool(
      {pel::testsupport::kSystemPython, "-c",
       "import sys, xlrd\n"
       "ws = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
       "for r in range(ws.nrows):\n"
       "    for c in range(ws.ncols):\n"
       "        v = ws.cell(r, c)\n"
       "        if v.ctype != xlrd.XL_CELL_EMPTY:\n"
       "            sys.stdout.buffer.write((xlrd.formula.cellname(r, c) + '=' + str(v.ctype) + ':' +\n"
       "                                     str(v.value).replace('\\n', '|') + '\\n').encode())\n",
       file});
  ASSERT_EQ(read.exit_code, 0) << read.output;
  EXPECT_EQ(read.output, "A1=1:Dvořák Řehoř|vedoucí směny|Brno\nB1=1:12|345\nA2=3:46054.0\n");
}

TEST_F(Outputs, ARowPastTheSheetEndsTheFileWithAWriteError) {
  TSestava r;
  r.SetPredloha({TextLine("T", 1, "0", 0, 0, 100, 1, "x")});
  TSiReportElement* def = r.Section(osBody).elements[0].get();
  TRadky lines;
  LayoutRichText(TRect{0, 0, 100, 20}, "x", lines, false, 0, 0, 0, def->font, false);
  // 70 pages of 1000 rows: the sheet runs past row 65535.
  for (int page = 0; page < 70; ++page) {
    for (int top = 0; top < 1000; ++top) {
      auto e = std::make_unique<TVystPrvek>(def, 0, top, 100, 1);
      e->SetLines(&lines);
      r.output->AddElement(std::move(e), page);
    }
  }
  std::string out;
  EXPECT_FALSE(r.output->WriteXls(out, -1, {}, false));
  EXPECT_EQ(out.substr(out.size() - 4), std::string("\x0a\x00\x00\x00", 4));
  pel::samples::TempDir dir;
  // The definition's own export of the output as it stands.
  EXPECT_EQ(r.TSestavaTyp::SaveXls(dir.path(), "x.xls"), TSestError::seWriteFile);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/x.xls"));  // ended where it stopped
  EXPECT_EQ(r.TSestavaTyp::SaveXls("/nonexistent-folder", "x.xls"), TSestError::seWriteFile);
}

// The HTML and spreadsheet writers into memory and their files: a page of
// its own, the report as one continuous page, one spreadsheet per page.
TEST_F(Outputs, HtmlAndSpreadsheetWritersGoIntoMemoryOrTheirFiles) {
  TSestava r;
  r.SetData({"F0"}, {}, NumberedRows(40));
  r.SetPredloha({"I,2,0,826,1169,50,50,50,50,1,0", SectionLine(osBody, 100), TextLine("T", 2, "0", 0, 0, 300, 20)});
  r.IsStored = true;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_GE(r.output->PageCount(), 2);
  pel::samples::TempDir dir;

  std::string page;
  ASSERT_EQ(r.WriteHtml(page, dir.path(), 1, "x2_.bmp"), TSestError::seOK);
  EXPECT_EQ(page.rfind("<HTML>", 0), 0u);
  EXPECT_NE(page.find("</HTML>"), std::string::npos);
  ASSERT_EQ(r.SaveHtml(dir.path(), "page.html", 1, "x2_.bmp"), TSestError::seOK);
  EXPECT_EQ(ReadFileBytes(dir.path() + "/page.html"), page);
  EXPECT_EQ(r.SaveHtml(dir.path() + "/none", "page.html", 1, "x2_.bmp"), TSestError::seWriteFile);

  // The whole report on one page: every row, though it filled pages before.
  std::string single;
  ASSERT_EQ(r.WriteHtmlSingle(single, dir.path(), "s_.bmp"), TSestError::seOK);
  EXPECT_EQ(r.output->PageCount(), 1);
  EXPECT_FALSE(r.continuous_page);
  for (const char* row : {"1", "40"}) EXPECT_NE(single.find(">" + std::string(row) + "<"), std::string::npos) << row;

  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  const int pages = r.output->PageCount();
  std::string sheet;
  ASSERT_EQ(r.WriteXls(sheet, dir.path(), "list"), TSestError::seOK);
  EXPECT_FALSE(sheet.empty());
  // A page alone is a sheet of that page's rows, and each page has its file.
  std::string first;
  EXPECT_EQ(r.WriteXlsPage(first, dir.path(), 0, "list"), TSestError::seOK);
  EXPECT_EQ(first.substr(0, 2), std::string("\x09\x02", 2));
  EXPECT_LT(first.size(), sheet.size());
  ASSERT_EQ(r.SaveXlsPages(dir.path(), "list.xls", "pic.bmp"), TSestError::seOK);
  for (int n = 1; n <= pages; ++n) EXPECT_TRUE(std::filesystem::exists(dir.path() + "/list" + std::to_string(n) + ".XLS")) << n;
  EXPECT_EQ(ReadFileBytes(dir.path() + "/list1.XLS"), first);
  EXPECT_EQ(r.SaveXlsPages(dir.path() + "/none", "list.xls", "pic.bmp"), TSestError::seWriteFile);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/list" + std::to_string(pages + 1) + ".XLS"));
  TSestava empty;
  EXPECT_EQ(empty.SaveXlsPages(dir.path(), "none.xls", "pic.bmp"), TSestError::seJina);
}

// The field names, the detail list, the picture files beside the template
// and the template saved under another name through the master.
TEST_F(Outputs, TheDefinitionAnswersItsFieldsDetailsAndPictures) {
  TSestavaTyp d;
  d.SetFieldNames({"Jmeno", "Mzda"});
  EXPECT_EQ(d.FieldCount(), 2);
  EXPECT_EQ(d.GetFieldName(1), "Mzda");
  EXPECT_EQ(d.GetFieldName(2), "2");
  EXPECT_EQ(d.GetFieldName(-1), "-1");

  TSestavaTyp detail, other;
  EXPECT_FALSE(d.HasDetails());
  detail.SetMaster(&d);
  detail.SetMaster(&d);
  EXPECT_TRUE(d.HasDetails());
  EXPECT_EQ(d.details.size(), 1u);
  EXPECT_EQ(detail.master, &d);
  detail.SetMaster(&other);  // a detail hangs under one master at a time
  EXPECT_FALSE(d.HasDetails());
  EXPECT_EQ(other.details.size(), 1u);
  detail.SetMaster(nullptr);
  EXPECT_FALSE(other.HasDetails());
  EXPECT_EQ(detail.master, nullptr);

  d.RequestNewPage();
  EXPECT_TRUE(d.new_page_request);

  // Without a master nothing saves the template; a detail asks its master.
  EXPECT_EQ(d.SaveTemplateAs(), TSestError::seJina);
  struct Saving : TSestavaTyp {
    int saved = 0;
    std::string folder;
    TSestError SaveTemplateAs() override {
      ++saved;
      return TSestError::seOK;
    }
    std::string GetTemplateFileName() const override { return folder + "/report.pts"; }
  } master;
  detail.SetMaster(&master);
  EXPECT_EQ(detail.SaveTemplateAs(), TSestError::seOK);
  EXPECT_EQ(master.saved, 1);

  pel::samples::TempDir dir;
  master.folder = dir.path();
  for (const char* name : {"logo.BMP", "foto.jpg", "report.pts", "podpis.png", "notes.txt"})
    WriteFileBytes(dir.path() + "/" + name, "x");
  std::filesystem::create_directories(dir.path() + "/old.bmp");
  std::vector<std::string> pictures;
  detail.LoadPictureList(pictures);
  EXPECT_EQ(pictures, (std::vector<std::string>{"logo.BMP", "foto.jpg", "podpis.png"}));
  detail.SetMaster(nullptr);
}

// A page picture into memory takes the report's background only when asked,
// whatever the output was set to, and leaves the output's switch as it was.
TEST_F(Outputs, APagePictureTakesTheBackgroundOnlyWhenAsked) {
  TSestava r;
  Run(r, {TextLine("T", 2, "0", 0, 0, 300, 20)}, {"x"});
  QImage red(60, 60, QImage::Format_RGB32);
  red.fill(Qt::red);
  TPicture picture;
  picture.SetImage(red);
  r.output->backgrounds = {&picture};
  r.output->background_rect = {0, 0, 600, 600};
  r.output->print_background = true;
  std::string with, without, by_switch;
  ASSERT_EQ(r.SavePageEmfToStreamEx(with, 0, true), TSestError::seOK);
  ASSERT_EQ(r.SavePageEmfToStreamEx(without, 0, false), TSestError::seOK);
  EXPECT_GT(with.size(), without.size());
  EXPECT_TRUE(r.output->print_background);
  r.print_own_background = false;
  ASSERT_EQ(r.SavePageEmfToStream(by_switch, 0), TSestError::seOK);
  EXPECT_EQ(by_switch.size(), without.size());
  std::string wmf_with, wmf_without;
  ASSERT_EQ(r.SavePageWmfToStreamEx(wmf_with, 0, true), TSestError::seOK);
  ASSERT_EQ(r.SavePageWmfToStreamEx(wmf_without, 0, false), TSestError::seOK);
  EXPECT_GT(wmf_with.size(), wmf_without.size());
  // A page the output does not have: the enhanced form says so, the
  // Windows form answers 0 whatever it made.
  std::string none;
  EXPECT_EQ(r.SavePageEmfToStreamEx(none, 5, true), TSestError::sePreruseno);
  EXPECT_EQ(r.SavePageWmfToStreamEx(none, 5, true), TSestError::seOK);

  pel::samples::TempDir dir;
  EXPECT_EQ(r.SavePageEmfEx(dir.path() + "/none/page.emf", 0, true), TSestError::seWriteFile);
  ASSERT_EQ(r.SavePageEmfEx(dir.path() + "/page.emf", 0, true), TSestError::seOK);
  EXPECT_EQ(ReadFileBytes(dir.path() + "/page.emf").size(), with.size());
  ASSERT_EQ(r.SavePageWmfEx(dir.path() + "/page.wmf", 0, false), TSestError::seOK);
  EXPECT_EQ(ReadFileBytes(dir.path() + "/page.wmf").size(), wmf_without.size());
}

// A layout may place a text past the printable area into the margin. The
// printed sheet holds it where the PDF export does, whole: a text right of
// the printable width, one below its height, and one inside it; on an
// upright page and on a landscape one, whose sheet is the paper turned.
TEST_F(Outputs, ThePrintedSheetKeepsWhatTheLayoutPlacesInTheMargin) {
  struct Case {
    int orientation;
    int page_width;  // the paper less two margins of 50
    int right_text_left, bottom_text_top;
  };
  for (const Case c : {Case{0, 726, 560, 1080}, Case{1, 1069, 900, 720}}) {
    SCOPED_TRACE(c.orientation == 1 ? "landscape" : "upright");
    TSestava r;
    r.SetData({"F0", "F1", "F2"}, {}, {{"2 550", "Dvořák Přemysl", "-1 234,50"}});
    // The layout's page: its orientation, paper and margins.
    r.SetPredloha({"I,2," + std::to_string(c.orientation) + ",826,1169,50,50,50,50,1,0", SectionLine(osBody, 200),
                   TextLine("T", 2, "0", c.right_text_left, 10, 200, 20, "", 1), TextLine("T", 2, "1", 0, 40, 200, 20),
                   TextLine("T", 2, "2", 300, c.bottom_text_top, 200, 20)});
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->page_width, c.page_width);
    std::string exported, printed, error;
    ASSERT_TRUE(r.output->WritePdf(exported, &error)) << error;
    ASSERT_TRUE(r.output->WritePrinterForm(printed, 1, 1, "r", 1));
    pel::samples::TempDir dir;
    const std::string export_file = dir.write_file("export.pdf", exported);
    const std::string print_file = dir.write_file("print.pdf", printed);
    for (const std::string& file : {export_file, print_file}) {
      SCOPED_TRACE(file);
      const auto text = pel::testsupport::RunTool({"pdftotext", "-q", "-layout", file, "-"});
      ASSERT_EQ(text.exit_code, 0) << text.output;
      for (const char* expected : {"2 550", "Dvořák Přemysl", "-1 234,50"})
        EXPECT_NE(text.output.find(expected), std::string::npos) << expected << " in\n" << text.output;
    }
    const auto in_export = pel::testsupport::PdfWords(export_file);
    const auto in_print = pel::testsupport::PdfWords(print_file);
    ASSERT_EQ(in_print.size(), in_export.size());
    for (std::size_t i = 0; i < in_print.size(); ++i) {
      EXPECT_EQ(in_print[i].text, in_export[i].text);
      EXPECT_NEAR(in_print[i].x_min, in_export[i].x_min, 1.0) << in_print[i].text;
      EXPECT_NEAR(in_print[i].y_min, in_export[i].y_min, 1.0) << in_print[i].text;
    }
  }
}
