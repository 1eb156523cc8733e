// The character-mode reports as the text viewer pages, converts and prints
// them, and the printer choice of Print.cfg.
#include "printtemplates/TextReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "records/layouts/prnsetup.h"
#include "samples/TempDir.h"

using namespace pel::printtemplates;

namespace {

// Makes lines "radek 0" to "radek count-1". None is blank or holds a form feed, so trimming takes
// nothing away and only the line count decides the paging.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("radek " + std::to_string(i));
  return lines;
}

// Binary mode keeps the zero bytes and line ends as they lie on disk, which the offset checks on
// the fixed record depend on.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(TextReportPaging, PageEndsFromFormFeedsOrFixedLengths) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> ends;
    std::size_t line_count;
  };
  // An end is the zero-based index of the form feed line. In the first case the form feeds stand
  // at 1 and 3, and the open last page ends at 5 + 2 = 7. Without form feeds the end can also lie
  // past the text: 70 lines give 80 and 10 lines give 64. The last form feed of the second case
  // carries text, so it isn't trimmed as a blank line.
  const std::vector<Case> cases = {
      {"form feeds end pages; an open last page ends past the text",
       {"A", "\fPokračování", "B", "\f", "C"}, {1, 3, 7}, 5},
      {"a closing form feed ends the last page", {"A", "\f", "B", "\f text"}, {1, 3}, 4},
      {"100 lines without form feeds", Numbered(100), {80, 100}, 100},
      {"70 lines", Numbered(70), {80}, 70},
      {"10 lines", Numbered(10), {64}, 10},
      {"trailing blanks go before paging", {"a", "b", "  ", ""}, {64}, 2},
      {"several blank lines become empty, no page", {" ", "", "  "}, {}, 0},
      {"one blank line stays", {"  "}, {64}, 1},
  };
  for (const Case& c : cases) {
    // Prekoduj trims and rewrites the vector it is given, so each case works on a copy.
    std::vector<std::string> lines = c.lines;
    TStrankaList pages;
    Prekoduj(lines, true, pages);
    EXPECT_EQ(pages.Ends(), c.ends) << c.what;
    EXPECT_EQ(lines.size(), c.line_count) << c.what;
  }
}

TEST(TextReportPaging, FormFeedLineLosesItsTextAndOthersAreConverted) {
  // 0x87 is "č" in Kamenický and "‡" in Windows-1250.
  std::vector<std::string> lines = {"ko\x87ka", "\f\x87 hidden", "x"};
  TStrankaList pages;
  Prekoduj(lines, true, pages);
  EXPECT_EQ(lines[0], "kočka");
  EXPECT_EQ(lines[1], "\f");
  // Two lines are needed here: a text of one line stays unconverted anyway, and the false flag
  // would then prove nothing.
  std::vector<std::string> stored = {"ko\x87ka", "y"};
  TStrankaList none;
  Prekoduj(stored, false, none);
  EXPECT_EQ(stored[0], "ko‡ka");
  std::vector<std::string> single = {"ko\x87ka"};
  TStrankaList one;
  Prekoduj(single, true, one);
  EXPECT_EQ(single[0], "ko‡ka") << "a single line is shown as stored";
}

TEST(TextReportPaging, PageListQueries) {
  TStrankaList pages;
  // An empty list answers 0 to each of these queries, so 0 means "no page".
  EXPECT_EQ(pages.PageEnd(0), 0);
  EXPECT_EQ(pages.LastPageEnd(), 0);
  EXPECT_EQ(pages.PageOfLine(5), 0);
  for (const int end : {10, 20, 30}) pages.AddPage(end);
  const struct {
    int line, page;
    bool end;
  } cases[] = {{0, 1, false}, {9, 1, false}, {10, 2, true}, {25, 3, false}, {30, 0, true}, {31, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(pages.PageOfLine(c.line), c.page) << c.line;
    EXPECT_EQ(pages.IsPageEnd(c.line), c.end) << c.line;
  }
  // PageEnd takes a zero-based page index, unlike PageOfLine, whose answers start at 1. A negative
  // index gives 0 and one past the list gives the last end, so index 7 of three pages yields 30.
  EXPECT_EQ(pages.PageEnd(-1), 0);
  EXPECT_EQ(pages.PageEnd(1), 20);
  EXPECT_EQ(pages.PageEnd(7), 30);
}

TEST(TextReportPrinting, PagesTwoToThreeStartAfterTheFirstFormFeedAndStopAtTheThird) {
  std::vector<std::string> lines = {"p1 a", "p1 b", "\f", "p2 a", "\f", "p3 a", "p3 b", "\f", "p4 a", "\f"};
  TStrankaList pages;
  Prekoduj(lines, false, pages);
  // The closing form feed counts as a blank trailing line and goes; the
  // open last page ends past the text.
  ASSERT_EQ(pages.Ends(), (std::vector<int>{2, 4, 7, 11}));
  const auto sheets = PrintPageLines(lines, pages, 2, 3);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0], (std::vector<std::string>{"p2 a"}));
  EXPECT_EQ(sheets[1], (std::vector<std::string>{"", "p3 a", "p3 b"})) << "the form feed prints empty";
  // The recorded end of page 4 is 11 but only 9 lines are left, so the range must also stop at the
  // end of the text.
  const auto all = PrintPageLines(lines, pages, 1, 4);
  EXPECT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], (std::vector<std::string>{"p1 a", "p1 b"}));
}

TEST(TextReportPrinting, SelectionBlanksItsStartAndEndsBeforeAColumnZeroEnd) {
  const std::vector<std::string> lines = {"abcdef", "čtvrtek", "ghijkl", "mnopqr"};
  auto sheets = PrintSelectionLines(lines, {0, 2, 2, 0}, 50);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0], (std::vector<std::string>{"  cdef", "čtvrtek"}));
  // Columns count characters, not bytes: the two-byte "č" gives way to one blank. The three
  // selected lines at two per sheet make two sheets, and the last line keeps its first 3
  // characters.
  sheets = PrintSelectionLines(lines, {1, 1, 3, 3}, 2);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0], (std::vector<std::string>{" tvrtek", "ghijkl"}));
  EXPECT_EQ(sheets[1], (std::vector<std::string>{"mno"}));
}

TEST(TextReportSaving, RtfNameGetsItsExtensionUnlessItHasIt) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {{"/tmp/vystup", "/tmp/vystup.rtf"},
               {"/tmp/vystup.RTF", "/tmp/vystup.RTF"},
               {"/tmp/vystup.Rtf", "/tmp/vystup.Rtf"},
               {"/tmp/vystup.txt", "/tmp/vystup.txt.rtf"}};
  // The extension is compared without regard to case and the name is kept as typed. Any other
  // extension stays and ".rtf" is added behind it.
  for (const auto& c : cases) EXPECT_EQ(RtfSaveName(c.chosen), c.saved);
}

TEST(PrintCfg, KeepsThePrinterInTheFixedRecord) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "Print.cfg";
  TPrinterSetup setup;
  setup.Device = "Kancelář_HP";
  ASSERT_TRUE(setup.SaveToFile(path));
  const std::string bytes = ReadAll(path);
  // Three names of 33 bytes, one filler byte and a four-byte block size make 99 + 1 + 4 = 104. An
  // empty device mode adds nothing after them.
  ASSERT_EQ(bytes.size(), 104u);
  EXPECT_EQ(bytes.substr(0, 12), std::string("Kancel\xE1\xF8_HP\0", 12)) << "Windows-1250, zero-terminated";
  EXPECT_EQ(bytes[33], '\0');
  EXPECT_EQ(bytes.substr(100, 4), std::string(4, '\0'));
  TPrinterSetup read;
  ASSERT_TRUE(read.LoadFromFile(path));
  EXPECT_EQ(read.Device, "Kancelář_HP");
  EXPECT_TRUE(read.DeviceMode.empty());

  // A file from elsewhere with a device-mode block: the names are read up to
  // their zeros, the block is kept as it is.
  std::string other(104, 'x');
  other.replace(0, 4, std::string("Lab\0", 4));
  other.replace(33, 4, std::string("drv\0", 4));
  other.replace(66, 5, std::string("LPT1\0", 5));
  // The size is stored low byte first, so these bytes mean 3, the length of the block appended
  // right behind the record.
  other.replace(100, 4, std::string("\x03\0\0\0", 4));
  other += "DMX";
  pel::samples::write_file_at(path, other);
  ASSERT_TRUE(read.LoadFromFile(path));
  EXPECT_EQ(read.Device, "Lab");
  EXPECT_EQ(read.Driver, "drv");
  EXPECT_EQ(read.Port, "LPT1");
  EXPECT_EQ(read.DeviceMode, "DMX");
}

// The record's fields lie where an older program's file has them: the
// three names side by side, the block's size after a filler byte.
TEST(PrintCfg, TheRecordKeepsItsFieldsInPlace) {
  EXPECT_EQ(prnsetup::kSize, TPrinterSetup::kRecordBytes);
  struct Place {
    std::string_view key;
    std::size_t offset, width;
  };
  const Place places[] = {{"DEVICE", 0, 33}, {"DRIVER", 33, 33}, {"PORT", 66, 33}, {"DEVICE_MODE_SIZE", 100, 4}};
  for (const Place& p : places) {
    const platform::FieldInfo* f = platform::FindFieldByKey(prnsetup::kFields, p.key);
    ASSERT_NE(f, nullptr) << p.key;
    EXPECT_EQ(f->offset, p.offset) << p.key;
    EXPECT_EQ(f->width, p.width) << p.key;
  }
}

TEST(PrintCfg, DamagedOrMissingFileLeavesTheChoiceAndTooLongANameIsNotWritten) {
  pel::samples::TempDir dir;
  TPrinterSetup setup;
  setup.Device = "Sklad";
  const std::string missing = dir.path() + "none/Print.cfg";
  EXPECT_FALSE(setup.LoadFromFile(missing));
  const std::string short_file = dir.write_file("short.cfg", std::string(60, 'a'));
  EXPECT_FALSE(setup.LoadFromFile(short_file));
  // The name "Xy" is readable in itself, so a load that stored fields before checking the block
  // size would replace "Sklad". The size asks for 104 + 50 = 154 bytes and the file ends at 104.
  std::string oversize(104, '\0');
  oversize.replace(0, 2, "Xy");
  oversize[100] = 50;  // a block of 50 bytes that is not there
  EXPECT_FALSE(setup.LoadFromFile(dir.write_file("over.cfg", oversize)));
  EXPECT_EQ(setup.Device, "Sklad");

  // A field of 33 bytes must also hold the closing zero, so 32 bytes is the longest name; 33 is
  // refused and no file is left behind.
  setup.Device = std::string(33, 'p');
  EXPECT_FALSE(setup.SaveToFile(dir.path() + "long.cfg"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "long.cfg"));
}

TEST(TextReportFile, LinesSplitAtLineEndsAsStored) {
  pel::samples::TempDir dir;
  // Both CR LF and a bare LF end a line, and the last line counts without one. The byte 0x87 comes
  // back unchanged because conversion is a separate step, done by Prekoduj.
  const auto lines = ReadTextReportBytes(dir.write_file("a.SES", "jedna\r\n\x0c\r\ndva\nt\x87i"));
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"jedna", "\f", "dva", "t\x87i"}));
  EXPECT_FALSE(ReadTextReportBytes(dir.path() + "missing.SES"));
}
