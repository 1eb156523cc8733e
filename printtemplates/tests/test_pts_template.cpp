/*
 * Builds small templates in memory and compares the comma-separated lines they write with literal
 * ones. Elements are placed at fixed coordinates or between named anchors, and the area chooses
 * the line key: sections 0 to 4 give Z, H, T, K and P, a group's header gives S and its footer U,
 * followed by the group's index. LinesOf and SectionLine pick lines out of WriteAll, and Split
 * makes single fields addressable. The engine fixture then loads saved templates or lists of lines
 * into a TSestava and inspects the resulting sections and elements.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/codepages/code_pages.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"

using namespace pel::printtemplates;

namespace {

// Cuts at each comma without regard to quotes, so field counts hold only for lines whose quoted
// texts contain no comma. Empty fields are kept: "a,,b" gives three, and an empty line gives one
// empty field.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return f;
    start = comma + 1;
  }
}

// The element lines of an area key, in order.
std::vector<std::string> LinesOf(const TptsSestava& t, const std::string& key) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // added comma keeps key "S" from matching "S0".
  for (const auto& l : t.WriteAll())
    if (l.rfind(key + ",", 0) == 0) out.push_back(l);
  return out;
}

// Gives an empty string when the section has no line, so the caller's comparison fails without
// ending the test.
std::string SectionLine(const TptsSestava& t, int id) {
  for (const auto& l : t.WriteAll())
    if (l.rfind("I,3," + std::to_string(id) + ",", 0) == 0) return l;
  return {};
}

}  // namespace

// Pins the order that later tests count on: six template-wide lines, then the five section lines.
// An untouched section is written as hidden (0), 2 high and without options (0).
TEST(PtsTemplate, AnEmptyTemplateWritesExactlyTheDefaultLines) {
  TptsSestava t("Výplatní páska");
  const std::vector<std::string> expected = {
      "I,0,\"Výplatní páska\"", "I,1,4,39,120", "I,2,0,826,1169,50,70,50,70,1,0", "I,5,0", "I,6,0,8,8,0,1,1,1",
      "I,7,0,0,0,0,0,0,0,",     "I,3,0,0,2,0",  "I,3,1,0,2,0",                     "I,3,2,0,2,0", "I,3,3,0,2,0",
      "I,3,4,0,2,0"};
  EXPECT_EQ(t.WriteAll(), expected);

  // On disk: Windows-1250 with CR LF after every line.
  std::string bytes;
  for (const auto& l : expected) bytes += pel::core::FromUtf8(pel::core::CodeTable::Windows1250, l) + "\r\n";
  std::ostringstream out;
  t.SaveToStream(out);
  EXPECT_EQ(out.str(), bytes);
  // Eight bytes reach the p only if ý takes one byte; in UTF-8 it would take two. The hex escape
  // stops before p because p is no hexadecimal digit.
  EXPECT_EQ(out.str().substr(0, 8), "I,0,\"V\xFDp");
}

// Area 7 holds the horizontal anchors, area 1 the vertical ones of section 1. Left 100 and right
// 260 give the width 160, top 10 and bottom 30 the height 20.
TEST(PtsTemplate, ElementLinesCarryTheirAttributesInCodeOrder) {
  TptsSestava t("T");
  t.AddAnchor(100, "OsCisZ", nullptr, 7);
  t.AddAnchor(260, "OsCisK", nullptr, 7);
  t.AddAnchor(10, "R1", nullptr, 1);
  t.AddAnchor(30, "R2", nullptr, 1);
  t.PlaceElement(1, "OsCisZ", "R1", "OsCisK", "R2",
                 std::make_unique<TptsText_GrafText>(0, 0, 0, 0, "Arial", 8, "Os.číslo"));
  auto h = LinesOf(t, "H");
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0], "H,1,0,100,10,160,20,Arial,8,0,0,1,0,1,\"Os.číslo\",0,0,0,\"\",0,\"\"");
  EXPECT_EQ(Split(h[0]).size(), 21u);  // key and 20 attributes
  EXPECT_EQ(SectionLine(t, 1), "I,3,1,1,32,0");  // bottom 30 + spacing 2

  // Every other element kind, and the frame figure's 13 attributes.
  struct Case {
    std::unique_ptr<TptsObec_Prvek> element;
    std::string line;
  };
  TptsSestava g("G");
  auto& f = g.AddFunction(std::make_unique<TptsFunkce>("SUM", 1, "AA12", 1, 0, 0, 9));
  // A plain array, because an initializer list would hold const elements and the owning pointers
  // could not be moved out of it.
  Case cases[] = {
      {std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "Arial", 9, "AA12", "Příjmení"),
       "T,2,AA12,5,6,70,8,Arial,9,0,0,1,0,1,\"Příjmení\",0,0,0,\"\",0,\"\""},
      {[] {
         // The colour is not written as its own value: 0x0000FF comes out as 9, in the field after
         // the font size.
         auto e = TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "Arial", 9, 3, AlignMember(2), 1);
         e->SetColor(0x0000FF);
         return std::unique_ptr<TptsObec_Prvek>(std::move(e));
       }(),
       "T,4,3,5,6,70,8,Arial,9,9,1,2,0,1,\"\",0,0,0,\"\",0,\"\""},
      {std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "Arial", 9, AlignMember(1)),
       "T,5,3,5,6,70,8,Arial,9,0,0,1,0,1,\"\",0,0,0,\"\",0,\"\""},
      {std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "Arial", 9, AlignMember(7) | AlignMember(3)),
       "T,5,4,5,6,70,8,Arial,9,0,0,18,0,1,\"\",0,0,0,\"\",0,\"\""},
      {std::make_unique<TptsText_Funkce>(0, 0, 0, 0, "Arial", 9, f, "AA12", 1, nullptr),
       "T,6,SUM0,5,6,70,8,Arial,9,0,0,1,0,1,\"\"\"\",0,0,0,\"\",0,\"\""},
      {TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameTop | FrameMember(5), 3, 2),
       "T,7,0,5,6,70,8,,3,0,2,34,15,0,,,,,\"\",0,\"\""},
      {TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 1, 2), "T,9,0,5,6,70,8,,2,0,0,0,15,0"},
      {std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, "logo.bmp"),
       "T,11,0,5,6,70,8,,0,0,0,48,0,0,\"logo.bmp\",,,,\"\",0,\"\""},
  };
  // Ownership passes to the template, so the case's pointer is null from here on and only its line
  // is used below.
  for (auto& c : cases) g.PlaceElementAt(2, 5, 6, 70, 8, std::move(c.element));
  auto body = LinesOf(g, "T");
  ASSERT_EQ(body.size(), std::size(cases));
  for (std::size_t i = 0; i < body.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(body[i], cases[i].line);
    // Entry 6 is the frame, whose line stops after 13 attributes; the other kinds fill unused
    // places with empty fields up to 20.
    EXPECT_EQ(Split(body[i]).size(), i == 6 ? 14u : 21u);
  }
  // The function line comes before the sections; mode 9 is written as 0.
  EXPECT_EQ(g.WriteAll()[6], "F,0,SUM0,\"\",1,AA12,1,\"AA12\",1,0,0,0");
}

// An empty font name and size 0 mean "not set", and the area supplies both. In a text line field 7
// is the name, 8 the size and 13 the charset.
TEST(PtsTemplate, FontsComeFromTheAreaWhereTheElementLeftThemOpen) {
  TptsSestava t("T");
  t.SetFont("Courier New", 9, 0, 0);
  t.PlaceElementAt(2, 0, 0, 50, 10, std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "AA1", ""));
  t.PlaceElementAt(2, 0, 0, 50, 10, TptsText_GrafText::CreateWithFont(0, 0, 0, 0, "", 0, "x"));
  auto body = LinesOf(t, "T");
  ASSERT_EQ(body.size(), 2u);
  auto f = Split(body[0]);
  EXPECT_EQ(f[7], "Courier New");
  EXPECT_EQ(f[8], "9");
  EXPECT_EQ(f[13], "1");  // the constructor's charset stays
  EXPECT_EQ(Split(body[1])[13], "238");

  struct Case {
    std::string font;
    int charset;
  };
  // The charset follows from the font name: "fulvia" anywhere in it, in upper or lower case, gives
  // 1, the other names here give 238. "Fulvi" is one letter short and counts as an ordinary font.
  for (const Case& c : {Case{"Fulvia", 1}, Case{"FULVIA Mono", 1}, Case{"Kovra fulvia", 1}, Case{"Arial", 238},
                        Case{"Fulvi", 238}}) {
    SCOPED_TRACE(c.font);
    TptsSestava s("S");
    s.SetFont(c.font, 10, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Section(i).Font().charset, c.charset);
    s.PlaceElementAt(4, 0, 0, 10, 10, TptsText_GrafText::CreateWithFont(0, 0, 0, 0, "", 0, "x"));
    EXPECT_EQ(Split(LinesOf(s, "P")[0])[13], std::to_string(c.charset));
  }

  // A group part shown for the first time takes the body's font.
  TptsSestava g("G");
  // Only the body gets a font: Arial, size 7, style 1, charset 238. The header line checked below
  // must show all four, although nothing sets a font on the group itself.
  g.SetSectionFont(2, nullptr, 238, 1, 7, "Arial");
  auto& group = g.AddGroup(std::make_unique<TptsOddil_Skupina>("Y1b"));
  g.PlaceElementAt(2, 0, 0, 10, 10, std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "Y1b", ""));
  g.AddAnchor(0, "L", nullptr, 7);
  g.AddAnchor(40, "R", nullptr, 7);
  g.AddAnchor(0, "T", &group, 5);
  g.AddAnchor(12, "B", &group, 5);
  // Here false selects the group's header, which takes its vertical anchors from area 5.
  g.PlaceElementInGroup(group, false, "L", "T", "R", "B", TptsText_GrafText::CreateWithFont(0, 0, 0, 0, "", 0, "Útvar"));
  auto s0 = LinesOf(g, "S0");
  ASSERT_EQ(s0.size(), 1u);
  EXPECT_EQ(s0[0], "S0,1,0,0,0,40,12,Arial,7,0,1,1,0,238,\"Útvar\",0,0,0,\"\",0,\"\"");
}

// The error code tells the cases apart: 0 for a name that already exists, -1 for a base anchor
// that is not found, -2 for an empty base name.
TEST(PtsTemplate, AnchorsAreUniquePerAreaAndErrorsNameThem) {
  TptsSestava t("T");
  t.AddAnchor(100, "OsCisZ", nullptr, 7);
  try {
    t.AddAnchor(120, "OsCisZ", nullptr, 7);
    // FAIL leaves the test at once, while ADD_FAILURE in the loop below lets the next case still
    // run.
    FAIL() << "no error";
  } catch (const TTabException& e) {
    EXPECT_EQ(e.ErrorCode(), 0);
    EXPECT_EQ(e.Message(), "OsCisZ, OsCisZ\nTabulátor již existuje");
  }
  // The same name in another area is another anchor.
  EXPECT_NO_THROW(t.AddAnchor(5, "OsCisZ", nullptr, 2));

  t.AddAnchor(300, "Sl14K", nullptr, 7);
  EXPECT_EQ(t.AddAnchorRelative("Sl15K", 7, 40, "Sl14K", nullptr).Position, 340);
  EXPECT_EQ(t.FindAnchor(nullptr, "Sl15K")->Position, 340);

  struct Case {
    std::string base;
    int code;
    std::string message;
  };
  for (const Case& c : {Case{"", -2, "Interní chyba: Není zadáno jméno tabulátoru"},
                        Case{"Sl99", -1, "Nebylo nalezeno jméno tabulátoru: Sl99"}}) {
    try {
      t.AddAnchorRelative("X", 7, 1, c.base, nullptr);
      ADD_FAILURE() << "no error for " << c.base;
    } catch (const TTabException& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Message(), c.message);
    }
  }

  // Anchors at 100 and 60: 40 wide, starting at 100 (plus the origin).
  t.AddAnchor(60, "Vlevo", nullptr, 7);
  t.AddAnchor(0, "R1", nullptr, 2);
  t.AddAnchor(15, "R2", nullptr, 2);
  // The origin moves the place but not the size: left is 100 + 3 = 103 and top 0 + 4 = 4, while
  // the width stays 40 and the height 15.
  t.SetOrigin(3, 4);
  auto& e = t.PlaceElement(2, "OsCisZ", "R1", "Vlevo", "R2",
                           std::make_unique<TptsText_GrafText>(0, 0, 0, 0, "Arial", 8, "x"));
  EXPECT_EQ(e.Left(), 103);
  EXPECT_EQ(e.Width(), 40);
  EXPECT_EQ(e.Top(), 4);
  EXPECT_EQ(e.Height(), 15);

  // An unknown anchor abandons the placement and leaves the area as it was.
  EXPECT_THROW(t.PlaceElement(2, "OsCisZ", "R1", "Nikde", "R2",
                              std::make_unique<TptsText_GrafText>(0, 0, 0, 0, "Arial", 8, "y")),
               TTabException);
  EXPECT_EQ(LinesOf(t, "T").size(), 1u);
}

TEST(PtsTemplate, SectionsAndGroupsWriteVisibilityHeightAndTheirOwnOptionBits) {
  TptsSestava t("T");
  // All eight bits are offered, and the lines show which ones are kept: sections 0, 2 and 4 write
  // 1, sections 1 and 3 write 3, and the first group writes 1.
  for (int i = 0; i < 5; ++i) t.Section(i).SetOptions(0xFF);
  t.PlaceElementAt(0, 0, 0, 10, 10, TptsGraf_Usecka::CreateAt(0, 0, 1, 0, kFrameLeft));
  // An explicit height replaces the computed one, so section 2 is written 40 high although it is
  // empty and hidden.
  t.Section(2).ExplicitHeight = 40;
  // Sets the section's spacing: the frame placed next ends at 20 + 10 = 30, so the height is 30 +
  // 5 = 35, not the 32 that the default spacing of 2 would give.
  t.SetSectionOption(3, nullptr, 5);
  t.PlaceElementAt(3, 0, 20, 10, 10, TptsGraf_Ramecek::CreateAt(0, 0, 0, 0, 2));
  auto& g0 = t.AddGroup(std::make_unique<TptsOddil_Skupina>("Y1b"));
  g0.SetOptions(0xFF);
  TptsText_Promenna key(0, 0, 0, 0, "", 0, "AA3", "");
  auto& g1 = t.AddGroup(std::make_unique<TptsOddil_Skupina>(key));
  t.AddAnchor(0, "L", nullptr, 7);
  t.AddAnchor(50, "R", nullptr, 7);
  t.AddAnchor(0, "T", &g1, 6);
  t.AddAnchor(20, "B", &g1, 6);
  // Here true selects the footer, with the anchors of area 6 and the key U1. Its height is 20 + 2
  // = 22, while the header stays hidden.
  t.PlaceElementInGroup(g1, true, "L", "T", "R", "B", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameBottom));

  const auto lines = t.WriteAll();
  // Skips the six template-wide lines, which the empty-template test already pins.
  const std::vector<std::string> tail(lines.begin() + 6, lines.end());
  const std::vector<std::string> expected = {
      "I,3,0,1,12,1",
      "Z,7,0,0,0,10,10,,1,0,0,1,15,0,,,,,\"\",0,\"\"",
      "I,3,1,0,2,3",
      "I,3,2,0,40,1",
      "I,3,3,1,35,3",
      "K,10,0,0,20,10,10,,1,0,0,0,15,0",
      "I,3,4,0,2,1",
      "I,4,0,Y1b,0,2,0,2,1",
      "I,4,1,AA3,0,2,1,22,0",
      "U1,7,0,0,0,50,20,,1,0,0,8,15,0,,,,,\"\",0,\"\"",
  };
  EXPECT_EQ(tail, expected);
}

// Every kind of element a template writes is read back by the report
// engine into the same section, kind, place, font and text; the column
// elements find the data fields the job publishes and render their values.
class PtsTemplateInEngine : public ::testing::Test {
 protected:
  // Page settings outlive a single test, so they are reset before and after each one to keep
  // values from leaking between tests.
  void SetUp() override {
    pel::reportengine::EnsureGuiApplication();
    pel::reportengine::ResetPageSettings();
  }
  void TearDown() override { pel::reportengine::ResetPageSettings(); }
};

TEST_F(PtsTemplateInEngine, ReadsEveryTemplateKindBack) {
  pel::samples::TempDir dir;
  TptsSestava t("Přehled mezd");
  t.SetFont("Arial", 9, 0, 0);
  auto& sum = t.AddFunction(std::make_unique<TptsFunkce>("Soucet", 0, "Mzda", 1, 0, 0, 1));
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>("Utvar"));
  t.PlaceElementAt(0, 10, 0, 300, 20, TptsText_GrafText::CreateStyled(0, 0, 0, 0, "", 0, "Přehled mezd", 1));
  t.PlaceElementAt(1, 10, 0, 100, 15, std::make_unique<TptsText_Parametr>(0, 0, 0, 0, "", 0, 2));
  t.PlaceElementAt(1, 600, 0, 60, 15, std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, AlignMember(1)));
  t.PlaceElementAt(1, 670, 0, 60, 15, std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, AlignMember(1)));
  t.PlaceElementAt(2, 10, 0, 200, 15, std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "Jmeno", ""));
  t.PlaceElementAt(2, 220, 0, 100, 15,
                   TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 0, "Mzda", "", AlignMember(1)));
  t.PlaceElementAt(2, 0, 16, 700, 1, TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElementAt(3, 220, 0, 100, 15, std::make_unique<TptsText_Funkce>(0, 0, 0, 0, "", 0, sum, "Mzda", 0, nullptr));
  t.PlaceElementAt(3, 0, 0, 700, 20, TptsGraf_Ramecek::CreateAt(0, 0, 0, 0, 1));
  t.PlaceElementAt(4, 0, 0, 50, 50, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, "nic.bmp"));
  t.AddAnchor(0, "L", nullptr, 7);
  t.AddAnchor(200, "R", nullptr, 7);
  t.AddAnchor(0, "T", &group, 5);
  t.AddAnchor(15, "B", &group, 5);
  t.PlaceElementInGroup(group, false, "L", "T", "R", "B",
                        std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "Utvar", ""));
  dir.write_file("Novak.pts", t.SaveToBytes());

  pel::reportengine::TSestava r;
  r.ReportDirIgnore = false;
  r.SetReportDir(dir.path());
  r.SetReportName("Novak.pts");
  // The names must match those in the template's column elements; "Mzda" is the second, hence
  // number 1 further down. Both rows carry the same Utvar value.
  r.SetData({"Jmeno", "Mzda", "Utvar"}, {}, {{"Adam Řezník", "1 200,00", "1"}, {"Eva Malá", "300,00", "1"}});
  ASSERT_EQ(r.LoadTemplate(false), pel::reportengine::TSestError::seOK);

  // The text is compared only for kind 1 (fixed text) and kind 11 (picture file); for the other
  // kinds it stays empty and unused.
  struct Expect {
    int section;
    std::size_t index;
    int kind;
    int left, top, width, height;
    std::string text;
  };
  const Expect expected[] = {
      {0, 0, 1, 10, 0, 300, 20, "Přehled mezd"}, {1, 0, 4, 10, 0, 100, 15, ""},  {1, 1, 5, 600, 0, 60, 15, ""},
      {1, 2, 5, 670, 0, 60, 15, ""},             {2, 0, 2, 10, 0, 200, 15, ""},  {2, 1, 2, 220, 0, 100, 15, ""},
      {2, 2, 7, 0, 16, 700, 1, ""},              {3, 0, 6, 220, 0, 100, 15, ""}, {3, 1, 9, 0, 0, 700, 20, ""},
      {4, 0, 11, 0, 0, 50, 50, "nic.bmp"},
  };
  for (const auto& x : expected) {
    SCOPED_TRACE(std::to_string(x.section) + "/" + std::to_string(x.index));
    auto& s = r.Section(x.section);
    EXPECT_TRUE(s.visible);
    ASSERT_LT(x.index, s.elements.size());
    const auto& e = *s.elements[x.index];
    EXPECT_EQ(e.kind, x.kind);
    EXPECT_EQ(e.left, x.left);
    EXPECT_EQ(e.top, x.top);
    EXPECT_EQ(e.width, x.width);
    EXPECT_EQ(e.height, x.height);
    if (x.kind == 1) {
      EXPECT_EQ(e.text, x.text);
    }
    if (x.kind == 11) {
      EXPECT_EQ(e.picture_file, x.text);
    }
    // The elements were placed with an empty font name and size 0, so Arial 9 can only come from
    // the template's SetFont.
    if (e.IsTextKind()) {
      EXPECT_EQ(e.font.name, "Arial");
      EXPECT_EQ(e.font.size, 9);
    }
  }
  EXPECT_EQ(r.Section(0).elements[0]->font.style, 1);
  EXPECT_EQ(r.Section(1).elements[0]->number, 2);
  // Page number and page total share kind 5 and differ only in this number, 3 against 4.
  EXPECT_EQ(r.Section(1).elements[1]->number, 3);
  EXPECT_EQ(r.Section(1).elements[2]->number, 4);
  EXPECT_EQ(r.Section(2).elements[1]->number, 1);  // the data field "Mzda"
  // The lowest body element is the line at 16 with height 1, so 17 plus the spacing 2 makes 19.
  EXPECT_EQ(r.Section(2).height, 19);
  ASSERT_EQ(r.groups.size(), 1u);
  EXPECT_EQ(r.groups[0]->expression, "#Utvar");  // the engine's field reference
  ASSERT_TRUE(r.groups[0]->header);
  EXPECT_EQ(r.groups[0]->header->elements.size(), 1u);
  ASSERT_EQ(r.functions.Count(), 1);
  EXPECT_EQ(r.functions.IndexOfName("Soucet0"), 0);

  ASSERT_EQ(r.Generate(), pel::reportengine::TSestError::seOK);
  ASSERT_GE(r.output->PageCount(), 1);
  std::string text;
  std::string page;
  ASSERT_TRUE(r.output->WriteText(page, 1, 1, 1, {}));
  // The page text comes as Windows-1250 bytes and has to be converted before it can match the
  // UTF-8 literals.
  text = pel::core::ToUtf8(pel::core::CodeTable::Windows1250, page);
  EXPECT_NE(text.find("Adam Řezník"), std::string::npos) << text;
  EXPECT_NE(text.find("Eva Malá"), std::string::npos) << text;
}

// Lines a template file may hold after an edit by hand or a cut-off write:
// the engine reads what it can and never fails on them.
TEST_F(PtsTemplateInEngine, MalformedLinesNeverBreakTheReader) {
  // Covers lines cut off at various fields, section indexes 9 and -1, groups the template does not
  // have, an unknown key and kind, a column that is not published, negative sizes and unclosed
  // quotes.
  const std::vector<std::string> bad = {
      "",      "I",       "I,",          "I,3",         "I,3,9,1,10,0", "I,3,-1,1,10,0", "I,4",
      "I,4,x", "F",       "F,0",         "T",           "T,2",          "T,2,NeniTakove,1,1,1,1",
      "S5,1,0,0,0,10,10", "U0,1",        "Q,1,2,3",     "I,2,0,-5,-5,0,0,0,0,0,0",   "I,6,1,9,9,9,9",
      "T,99,0,0,0,10,10", "T,1,0,0,0,10,10,Arial,9,0,0,1,0,1,\"neuzavřený", "I,0,\"",
      "T,8,0,0,0,10,10,,-4,99,9,9,99,9",
  };
  for (const auto& line : bad) {
    SCOPED_TRACE(line);
    // A new report for each line, so that no bad line can hide or cause the effect of another.
    pel::reportengine::TSestava r;
    std::vector<std::string> lines = TptsSestava("T").WriteAll();
    lines.push_back(line);
    EXPECT_NO_THROW(r.SetPredloha(lines));
    // The valid lines come first, so the five standard sections must still be there after the bad
    // one.
    EXPECT_EQ(r.sections.size() >= 5, true);
  }
}
