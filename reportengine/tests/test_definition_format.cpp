/*
 * Checks how the text lines of a report template are read into a report and written back. The
 * tests start with single fields and their quoting, go on to the lines that set up pages, sections
 * and elements, and then send a whole definition through memory and through a file. A line is read
 * from left to right, each read taking one field off its front, and earlier lines can change how
 * later ones are understood. Page lines write into settings shared by all reports, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::reportengine;

namespace {

// SetPredloha can change the shared page settings, so they are reset before a test, for its own
// expectations, and after it, for the next one.
class DefinitionFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
  }
  void TearDown() override { ResetPageSettings(); }
};

}  // namespace

TEST_F(DefinitionFormat, FieldsAreReadWithTheQuotingRules) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  // Inside quotes a doubled quote stands for one, and commas do not end the field. Text after the
  // closing quote is joined on, so "ab"cd reads as abcd. A quote that is not the first character
  // is an ordinary letter, as in a"b.
  const Case cases[] = {
      {",\"a\"\"b\",12", {"", "a\"b", "12"}},
      {"\"ab\"cd,x", {"abcd", "x"}},
      {"a\"b,c", {"a\"b", "c"}},
      {"\"a\"\"b\",c", {"a\"b", "c"}},
      {"x,y,z", {"x", "y", "z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string l = c.line;
    // ReadField shortens l with each call, so the fields have to be asked for in order, and
    // nothing may be left after the last one.
    for (const auto& f : c.fields) EXPECT_EQ(ReadField(l), f);
    EXPECT_TRUE(l.empty());
  }
  std::string empty;
  EXPECT_EQ(ReadField(empty), "");
  // Letters give the default, and so does a number too large to hold; it is neither cut off nor
  // wrapped round.
  std::string bad = "abc,";
  EXPECT_EQ(ReadIntField(bad, 7), 7);
  std::string huge = "99999999999999999999";
  EXPECT_EQ(ReadIntField(huge, 3), 3);
  // Only doubles the quotes inside the text; the pair around the field is not added here.
  EXPECT_EQ(QuoteField("a\"b"), "a\"\"b");
}

// A number field reads as strtoll reads the whole field, or not at all:
// the few digits nearly every template has, and every other form.
TEST_F(DefinitionFormat, NumberFieldsReadAsWholeNumbersOrTheDefault) {
  struct Case {
    const char* field;
    int value;
  };
  // The limits are those of a 32-bit int: 2147483647 is read, one more gives the default 7. The
  // lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
  // Length alone is no overflow, as the 13 digits of 0000000000042 show. A leading blank or plus
  // is accepted, a trailing blank is not. Quotes come off first, so "42" is a number, while "4""2"
  // becomes 4"2 and is none.
  const Case cases[] = {
      {"12", 12},           {"-12", -12},         {"0", 0},
      {"-0", 0},            {"007", 7},           {"123456789", 123456789},
      {"-123456789", -123456789},                 {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},           {"2147483648", 7},
      {"-2147483649", 7},   {"0000000000042", 42}, {" 5", 5},
      {"+5", 5},            {"5 ", 7},            {"-", 7},
      {"1-2", 7},           {"12abc", 7},         {"0x10", 7},
      {"\"42\"", 42},       {"\"4\"\"2\"", 7},    {"", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Alone, at the line's end, and before another field, which is then
    // what is left of the line.
    for (const std::string& line : {std::string(c.field), std::string(c.field) + ",x"}) {
      TFieldReader reader(line);
      EXPECT_EQ(reader.IntField(7), c.value);
      // The line is longer than the field only in the form with ",x" added. The comma must be gone
      // as well, even when the field was refused and the default returned.
      EXPECT_EQ(reader.Rest(), line.size() > std::strlen(c.field) ? "x" : "");
      // ReadIntField cuts the field off the string it is given, so it works on a copy; both ways
      // of reading must leave the same rest.
      std::string taken = line;
      EXPECT_EQ(ReadIntField(taken, 7), c.value);
      EXPECT_EQ(taken, std::string(reader.Rest()));
    }
  }
  // The comma inside the quotes does not split the field. The empty fourth field gives its default
  // 9, and a read past the end gives the default 8 instead of failing.
  TFieldReader several("3,-40,\"a,b\",,500");
  EXPECT_EQ(several.IntField(0), 3);
  EXPECT_EQ(several.IntField(0), -40);
  EXPECT_EQ(several.Field(), "a,b");
  EXPECT_EQ(several.IntField(9), 9);
  EXPECT_EQ(several.IntField(0), 500);
  EXPECT_EQ(several.IntField(8), 8);
}

TEST_F(DefinitionFormat, InformationLines) {
  TSestava r;
  r.SetPredloha({"I,6,1,0,0,2,2"});
  EXPECT_TRUE(r.IsCharacterMode());
  EXPECT_EQ(r.char_width, 6.0f);
  // The height is 100 / 3 as a float, and EXPECT_EQ compares exactly, hence the long literal. The
  // grid is in whole units, so 33.33 becomes 33.
  EXPECT_EQ(r.line_height, 33.333332f);
  EXPECT_EQ(r.grid_x, 6);
  EXPECT_EQ(r.grid_y, 33);

  TSestava old;
  // The first line gives version 0, and the page line after it is read by that version:
  // orientation, then at once the four margins, columns and gap. In newer versions the paper width
  // and height stand between orientation and margins, so the version line has to come first.
  old.SetPredloha({"I,1,0,0,0", "I,2,1,10,20,30,40,3,5"});
  EXPECT_EQ(PageSettings().orientation, 1);
  EXPECT_EQ(PageSettings().page_width, 826);  // not in the line of version 0
  EXPECT_EQ(PageSettings().left, 10);
  EXPECT_EQ(PageSettings().right, 20);
  EXPECT_EQ(PageSettings().top, 30);
  EXPECT_EQ(PageSettings().bottom, 40);
  EXPECT_EQ(old.columns, 3);
  EXPECT_EQ(old.column_gap, 5);

  TSestava bg;
  // The two zeros before the file name are the width and height; zero is replaced, here by 826 and
  // 1169.
  bg.SetPredloha({"I,7,1,1,1,5,6,0,0,logo.bmp"});
  EXPECT_EQ(bg.bg_width, 826);
  EXPECT_EQ(bg.bg_height, 1169);
  EXPECT_EQ(bg.own_background_file, "logo.bmp");

  TSestava fresh;
  EXPECT_EQ(fresh.Popis, "Tisková úloha PRAVEL");
  EXPECT_EQ(fresh.Nazev, "Tisk");
  EXPECT_EQ(fresh.IniFileName, "SestDLL.ini");
  EXPECT_EQ(fresh.PrintCopies, 1);
  EXPECT_EQ(fresh.EndPage, 9999);
  // The five sections exist from the start, so Section can be called before a template is loaded;
  // they are only not visible yet.
  EXPECT_EQ(fresh.sections.size(), 5u);
  for (const auto& s : fresh.sections) EXPECT_FALSE(s->visible);
}

TEST_F(DefinitionFormat, ElementLines) {
  TSestava r;
  // The field names must be known before the template is read, because elements are bound to
  // fields by name: Plat is the second field and gets number 1.
  r.SetData({"Jmeno", "Plat"}, {TFieldTypeS::ftsString, TFieldTypeS::ftsFloat}, {});
  r.SetPredloha({"I,1,1,0,2",
                 "P,4,1,0,5,726,26,Times New Roman,12,0,0,80,0,238,\"Parametr 2: \",0,0,0,\"\",0,\"\"",
                 "T,7,0,0,120,700,3,,1,0,0,8,15,0",
                 "T,2,Nikdo,0,0,10,10,Arial,10,0,0,0,0,238,\"\"",
                 "T,2,Plat,0,0,10,10,Arial,-50,0,0,0,0,238,\"\"",
                 "T,5,4,0,0,10,10,Arial,10,0,0,0,0,238,\"\"",
                 "T,7,0,0,0,10,10,,3,0,2,0,15,0",
                 "T,1,0,0,0,10,10,Arial CE,10,0,0,0,0,0,\"x\"",
                 "T,13,0,0,0,10,10,,1,0,0,0,15,9",
                 "T,14,0,0,0,10,10"});
  const auto& footer = r.Section(osPageFooter).elements;
  ASSERT_EQ(footer.size(), 1u);
  const TSiReportElement& p = *footer[0];
  EXPECT_EQ(p.kind, ekParameter);
  EXPECT_EQ(p.number, 1);
  // The line carries the text "Parametr 2: ", but a parameter element does not keep it.
  EXPECT_EQ(p.text, "");
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.top, 5);
  EXPECT_EQ(p.width, 726);
  EXPECT_EQ(p.height, 26);
  EXPECT_EQ(p.font.name, "Times New Roman");
  EXPECT_EQ(p.font.size, 12);
  EXPECT_EQ(p.font.colour, 0u);
  // Alignment, word wrap and growing all come out of the one flags value, 80 in this line.
  EXPECT_EQ(p.alignment, 0);
  EXPECT_TRUE(p.IsWordWrap());
  EXPECT_TRUE(p.Grows());
  EXPECT_EQ(p.font.charset, 238);
  EXPECT_TRUE(p.condition.empty());

  const auto& body = r.Section(osBody).elements;
  ASSERT_EQ(body.size(), 8u);
  EXPECT_EQ(body[0]->kind, ekLine);
  EXPECT_EQ(body[0]->top, 120);
  EXPECT_EQ(body[0]->width, 700);
  EXPECT_EQ(body[0]->line_width, 1);
  // The 8, 15 and 0 at the end of the line are the edge flags, the fill colour and the fill style;
  // colour 15 is read as white.
  EXPECT_EQ(body[0]->element_flags, efBottom);
  EXPECT_EQ(body[0]->fill_colour, 0xFFFFFFu);
  EXPECT_EQ(body[1]->number, 0);           // a name that is no field
  EXPECT_EQ(body[2]->number, 1);           // bound by name
  EXPECT_EQ(body[2]->font.size, 36);       // -50 hundredths
  EXPECT_EQ(body[3]->number, 5);           // old version: total pages did not exist
  EXPECT_EQ(body[4]->line_style, 0);       // a wide line is solid
  EXPECT_EQ(body[5]->font.name, "Arial");  // " CE" chooses the charset
  EXPECT_EQ(body[5]->font.charset, 238);
  // The line ends in 9, which is read as fill style 6.
  EXPECT_EQ(body[6]->fill_style, 6);
  // An element of kind 14 is loaded and takes its place in the list, but it is written back as an
  // empty string.
  EXPECT_EQ(body[7]->WriteElementLine("T"), "");
}

TEST_F(DefinitionFormat, EveryLineKindRoundTrips) {
  // The lines stand in the order in which WriteDefinition puts them out, because they are compared
  // one by one by position. A new line kind has to be added at the place where it is written, not
  // just at the end.
  const std::vector<std::string> lines = {
      "I,0,\"Výplatní listina\"",
      "I,1,6,50,10",
      "I,2,2,826,1169,40,45,50,55,2,10",
      "I,3,0,1,40,1",
      "I,3,1,1,30,2",
      "I,3,2,1,20,1",
      "I,3,3,0,0,3",
      "I,3,4,1,26,2",
      "I,4,0,\"#Stredisko\",1,20,1,25,1",
      "I,5,1",
      "I,6,0,8,8,0,1,1,1",
      "I,7,1,0,1,5,6,700,900,pozadi.bmp",
      "F,0,Soucet,\"Součet platů\",0,\"0\",3,\"#Plat*2+\"\"x\"\"\",2,15,2,3",
      "Z,1,0,0,0,500,30,Arial,12,9,1,2,0,238,\"Titul \"\"A\"\" – č\",0,0,0,\"\",0,\"\"",
      "H,5,3,10,0,100,20,Times New Roman,10,0,0,1,15,238,\"Strana %d\",0,0,0,\"\",0,\"\"",
      "T,2,Jmeno,0,0,200,20,Arial,10,0,0,82,0,238,\"\",25,0,7,\"#Plat>0\",1,\"jmeno\"",
      "T,7,0,0,120,700,3,,1,0,0,8,15,0,,,,,\"\",0,\"\"",
      "T,8,8,0,130,700,30,,2,12,0,15,11,1,,,,,\"\",0,\"\"",
      "T,11,0,0,160,100,50,,1,0,0,16,15,0,\"logo.bmp\",,,,\"\",0,\"\"",
      "T,12,0,10,30,200,50,,8,0,14,48,15,0,\"4006381333931\",0,90,0,\"\",0,\"\"",
      "T,15,0,0,200,700,20",
      "K,6,Soucet,0,0,200,20,Courier New,10,0,1,1,0,238,\"\",0,0,0,\"\",0,\"\"",
      "P,4,1,0,5,726,26,Times New Roman,12,0,0,80,0,238,\"\",0,0,0,\"\",0,\"\"",
      "S0,2,Plat,0,0,100,20,Arial,10,0,0,1,0,238,\"\",0,45,0,\"\",0,\"\"",
      "U0,6,Soucet,0,0,100,20,Arial,10,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\""};
  TSestava r;
  // Set first, so that Jmeno, Plat and Stredisko in the lines name real fields; an unknown name
  // would be bound to number 0.
  r.SetData({"Jmeno", "Plat", "Stredisko"}, {}, {});
  r.SetPredloha(lines);
  auto written = r.WriteDefinition();
  // Must hold before the loop, which indexes written by the positions of lines.
  ASSERT_EQ(written.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(written[i], lines[i]);
  EXPECT_EQ(r.Nazev, "Výplatní listina");

  // The same lines through a .pts file in Windows-1250.
  pel::samples::TempDir dir;
  // With this flag off the directory set below is used for the template file; the end of the test
  // turns it on again.
  r.ReportDirIgnore = false;
  r.SetReportDir(dir.path());
  // The extension given is replaced by .pts, and the bare name vyplata used further down leads to
  // the same file.
  r.SetReportName("vyplata.txt");
  EXPECT_EQ(r.GetDefinitionFileName(), dir.path() + "vyplata.pts");
  ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);
  // The second save is what finds an existing file to replace; the .BAK is looked for after it.
  ASSERT_EQ(r.SaveTemplate(), TSestError::seOK);
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/vyplata.BAK"));
  TSestava again;
  again.SetData({"Jmeno", "Plat", "Stredisko"}, {}, {});
  again.ReportDirIgnore = false;
  again.SetReportDir(dir.path());
  again.SetReportName("vyplata");
  ASSERT_EQ(again.LoadTemplate(), TSestError::seOK);
  // Compares the text too, so the accented letters and the dash must survive the way to the file's
  // encoding and back.
  EXPECT_EQ(again.WriteDefinition(), lines);

  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* h = host.get();
  platform::ScopedDialogHost scope(std::move(host));
  TSestError reported = TSestError::seOK;
  again.OnError = [&](TSestava&, TSestError e) { reported = e; };
  again.SetReportName("missing");
  EXPECT_EQ(again.LoadTemplate(), TSestError::seCteniPredlohy);
  EXPECT_EQ(reported, TSestError::seCteniPredlohy);
  EXPECT_TRUE(h->saw("Nebyl nalezen soubor s předlohou tiskové sestavy \"" + dir.path() + "missing.pts\""));
  // The report held elements from the load that worked. A failed load must not leave them there,
  // or the old template would be printed under the new name.
  EXPECT_TRUE(again.Section(osBody).elements.empty());
  again.ReportDirIgnore = true;
  EXPECT_NE(again.GetDefinitionFileName().find("/reportengine/missing.pts"), std::string::npos);
}

TEST_F(DefinitionFormat, DetailLinesGoToTheirDetails) {
  TSestava master, d0, d1_first, d1;
  // Details are numbered in the order they are attached, so under d0 the report d1_first is D0 and
  // d1 is D1.
  d0.SetMaster(&master);
  d1_first.SetMaster(&d0);
  d1.SetMaster(&d0);
  // Each D prefix goes one level down: D0,D1 means the second detail of the first detail. There is
  // no sixth detail, so the D5 line is dropped and must not fall back to the master.
  master.SetPredloha({"D0,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"v detailu\"",
                      "D0,D1,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"hlubsi\"",
                      "D5,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"nikam\""});
  ASSERT_EQ(d0.Section(osBody).elements.size(), 1u);
  EXPECT_EQ(d0.Section(osBody).elements[0]->text, "v detailu");
  ASSERT_EQ(d1.Section(osBody).elements.size(), 1u);
  EXPECT_EQ(d1.Section(osBody).elements[0]->text, "hlubsi");
  EXPECT_TRUE(master.Section(osBody).elements.empty());
  EXPECT_TRUE(d1_first.Section(osBody).elements.empty());
}

TEST_F(DefinitionFormat, AnyLineOfAnyLengthIsReadWithoutCrashing) {
  // Lines that stop early, an unknown kind, a quote that is never closed and section numbers 9 and
  // -1, where only 0 to 4 exist. The long lines check that no fixed length is assumed.
  std::vector<std::string> junk = {"", "I", "Q,1,2", "I,99,1", "I,3,9,1,1", "I,3,-1,1,1", "F", "F,,,,,,,,,,,,,,,",
                                   "T", "T,", "T,1", "T,2,\"", "T,12,,,,,,,,,,,,,,,,,,,,,,,,,,", "S7,1,0",
                                   "D", "D0", "I,4", "I,2,,,,,", std::string(100000, 'T'),
                                   "T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"" + std::string(70000, 'x') + "\""};
  TSestava r;
  EXPECT_NO_THROW(r.SetPredloha(junk));
  EXPECT_EQ(r.Section(osBody).elements.size(), 5u);  // every line that starts with the field T
}
