// The tag language of the letter templates and the merge over grid rows,
// read back with the house's RTF reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rtf/rtf.h"
#include "printtemplates/rtf/TemplateMerge.h"

using namespace pel::printtemplates::rtf;
using pel::core::RtfToken;

namespace {

// A template of one part, the body, over the rows.
std::string MergeBody(std::string_view body, const TemplateGrid& grid, const TemplateValues& values,
                      bool only_selected = false) {
  return MergeTemplateParts(TemplateParts{"", std::string(body), ""}, grid, values, only_selected);
}

TemplateGrid SmallGrid() {
  TemplateGrid g;
  g.cells = {{"Poř.", "Příjmení", "Částka", "Poznámka"},
             {"1", "Novák", "1234567", " první "},
             {"2", "Svoboda", "80", "druhá"},
             {"3", "Dvořák", "5", "třetí"}};
  g.marked = {false, false, false, false};
  return g;
}

TemplateCompanyValues Company() {
  TemplateCompanyValues c;
  c.post_code = "11000";
  c.period_text = "03/2026";
  c.company_name = "Firma {a} \\ s.r.o.";
  return c;
}

// Thursday, 5 March 2026, 14:07.
TemplateClock March5() { return TemplateClock{2026, 3, 5, 14, 7, 4}; }

std::string Doc(const std::string& body) {
  return "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}\r\n\\pard\\f0\\fs20 " + body +
         "\\par\r\n}";
}

// The group depth never drops below the document's own group and ends at 0.
bool Balanced(const std::string& rtf) {
  int depth = 0;
  bool closed = false;
  for (const RtfToken& t : pel::core::RtfTokenize(rtf)) {
    if (closed && t.kind != RtfToken::Kind::Text) return false;
    if (t.kind == RtfToken::Kind::GroupOpen) ++depth;
    if (t.kind == RtfToken::Kind::GroupClose && --depth == 0) closed = true;
    if (depth < 0) return false;
  }
  return closed && depth == 0;
}

}  // namespace

TEST(TemplateTagValue, WidthsMasksAndItemsOfTheTagLanguage) {
  const TemplateGrid grid = SmallGrid();
  const TemplateValues v(&grid, Company(), March5());
  struct Case {
    const char* tag;
    const char* value;
  };
  const Case cases[] = {
      {"vPříjmení-P10", "Novák     "},
      {"vPříjmení-L10", "     Novák"},
      {"vPříjmení-P03", "Nov"},
      {"vČástka-P05-M02", "1 234 567"},  // masks 1 and 2 are never cut
      {"vČástka-P03-M01", "123 456 7"},
      {"vČástka-P03", "123"},
      {"zADPSC-M01", "110 00"},
      {"zRR", "26"},
      {"zRRRR", "2026"},
      {"zMM", "03"},
      {"zmm", "07"},  // keys are case-sensitive: minutes
      {"zhh", "14"},
      {"zDD", "05"},
      {"zDD.MM.RRRR", "05.03.2026"},
      {"zMMN", "březen"},
      {"zMMN-M06", "Březen"},
      {"zMMN-M03", "BŘEZEN"},
      {"zDDT", "Čtvrtek"},
      {"zDDT-M05", "Ctvrtek"},
      {"zDDT-M04", "čtvrtek"},
      {"zOBD", "03/2026"},
      {"zKonecStr", "\n<Konec stranky>"},
      {"zXYZ", "..."},
      {"zdd", "..."},
      {"vNeníTakovýSloupec", "..."},
      {"vpříjmení", "Novák"},      // headers are matched regardless of case
      {"vPoř.", "1"},
      {"vPoznámka", "první"},      // cells are trimmed
      {"vPoznámka-L07", "  první"},
      {"vPříjmení-M07", "Novák"},  // the empty eighth mask entry changes nothing
      {"vPříjmení-Mxx", "Novák"},
      {"vPříjmení-Pxx", "..."},    // no width: the suffix stays part of the name
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(v.Value(TemplateValues::ParseTag(c.tag), 1), c.value) << c.tag;
  EXPECT_EQ(v.Value(TemplateValues::ParseTag("vPříjmení"), 3), "Dvořák");
  EXPECT_EQ(v.Value(TemplateValues::ParseTag("vPříjmení"), 4), "...");  // no such row
  const TemplateValues no_grid(nullptr, Company(), March5());
  EXPECT_EQ(no_grid.Value(TemplateValues::ParseTag("vPříjmení"), 1), "...");
}

TEST(TemplateTagValue, ItemListsAndTheTagsTheyInsert) {
  TemplateGrid grid = SmallGrid();
  grid.cells.push_back({"4", std::string(123, 'x'), "", "   "});
  EXPECT_EQ(GridItemList(grid), (std::vector<std::string>{"Poř.-P03", "Příjmení-P12", "Částka-P07", "Poznámka-P05"}));
  ASSERT_EQ(BasicItemList().size(), 24u);
  EXPECT_EQ(BasicItemList()[19], "ADPSC(Adr. psč )");
  EXPECT_EQ(BasicItemList()[20], "VOC(Organizace číslo )");
  ASSERT_EQ(MaskList().size(), 8u);
  EXPECT_EQ(MaskList()[7], "");

  EXPECT_EQ(ItemTag("ADPSC(Adr. psč )", 1, 1), "<zADPSC-M01>");
  EXPECT_EQ(ItemTag("DD.MM.RRRR(datum)", 2, 0), "<zDD.MM.RRRR>");
  EXPECT_EQ(ItemTag(" Příjmení-P05 ", 0, 7), "<vPříjmení-P05-M07>");
  EXPECT_EQ(ItemTag("bez závorky", 1, 0), "<zbez závorky>");
  // What the lists insert, the merge reads back.
  const TemplateValues v(&grid, Company(), March5());
  const std::string tag = ItemTag("Příjmení-P05", 0, 3);
  EXPECT_EQ(v.Value(TemplateValues::ParseTag(tag.substr(1, tag.size() - 2)), 1), "NOVÁK");
}

TEST(TemplateMerge, TagsInTheTextAsTheScanFindsThem) {
  const TemplateGrid grid = SmallGrid();
  const TemplateValues v(&grid, Company(), March5());
  struct Case {
    const char* body;  // RTF of the paragraph
    const char* text;  // the merged text of row 1
  };
  const Case cases[] = {
      {"a < b <zDD> c", "a < b 05 c"},
      {"pr\\'e1zdn\\'e9 <> z\\'f9st\\'e1v\\'e1", "prázdné <> zůstává"},
      {"<<zDD>>", "05>"},
      {"bez konce <zDD", "bez konce <zDD"},
      {"<a <zDD> c>", "..."},  // a tag inside a tag goes with the outer one
      {"{\\b <zD}D>-{\\i <vP\\'f8\\'edjmen\\'ed>}", "05-Novák"},
      {"\\u268?<zMM>\\u382?", "Č03ž"},
      {"<zRR><zMM><zDD>", "260305"},
      {"<zF\\par irma>", "..."},
      {"{\\uc2\\u268 Cx<zMM>}", "Č03"},  // the two fallback characters of \\uc2 are no text
  };
  for (const Case& c : cases) {
    const std::string out = MergeBody(Doc(c.body), grid, v, false);
    TemplateGrid one = grid;
    one.cells.resize(2);
    const std::string single = MergeBody(Doc(c.body), one, v, false);
    EXPECT_EQ(pel::core::RtfToPlainText(single), std::string(c.text) + "\n") << c.body;
    EXPECT_TRUE(Balanced(out)) << c.body;
  }
  // Positions count the characters with every earlier tag as one.
  const ScannedTemplatePart part = ScannedTemplatePart::FromContent("ab<zDD>c<vX>{\\b d}", 1250);
  ASSERT_EQ(part.Tags().size(), 2u);
  EXPECT_EQ(part.Tags()[0].position, 2u);
  EXPECT_EQ(part.Tags()[0].text, "zDD");
  EXPECT_EQ(part.Tags()[1].position, 4u);
  EXPECT_EQ(part.Tags()[1].text, "vX");
}

TEST(TemplateMerge, ValueKeepsTheFormattingOfTheTagsFirstCharacter) {
  const TemplateGrid grid = SmallGrid();
  const TemplateValues v(&grid, Company(), March5());
  TemplateGrid one = grid;
  one.cells.resize(2);
  const std::string out = MergeBody(Doc("x {\\b <vP\\'f8\\'edj}men\\'ed> y"), one, v);
  const std::vector<pel::core::RtfRun> runs = pel::core::RtfToRuns(out);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "x ");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].text, "Novák");
  EXPECT_FALSE(runs[2].bold);
  EXPECT_EQ(runs[2].text, " y\n");
}

TEST(TemplateMerge, DataNeverChangesTheDocument) {
  const std::vector<std::string> hostile = {
      "{", "}", "\\", "}}}{\\rtf1", "\\par\\page", "<zDD>", "<vPříjmení>", "a\\'e1{\\b x}", "✓ {\\uc0 ☺}",
      "\\b", "1}"};
  TemplateGrid grid;
  grid.cells.push_back({"Poř.", "Jméno"});
  for (std::size_t i = 0; i < hostile.size(); ++i) grid.cells.push_back({std::to_string(i + 1), hostile[i]});
  const TemplateValues v(&grid, Company(), March5());
  // Tags after open control words (\par, \b1 ended by the "<"), in a
  // document whose \uc is 2.
  const std::string tpl =
      "{\\rtf1\\ansi\\ansicpg1250\\uc2{\\fonttbl{\\f0 Arial;}}\\pard A\\par<vJm\\'e9no>\\b1<zFirma>\\b0 Z\\par}";
  const std::string out = MergeBody(tpl, grid, v);
  EXPECT_TRUE(Balanced(out));
  std::string expected;
  for (std::size_t i = hostile.size(); i-- > 0;) expected += "A\n" + hostile[i] + "Firma {a} \\ s.r.o.Z\n";
  EXPECT_EQ(pel::core::RtfToPlainText(out), expected);
  // Bold only where the template has it.
  for (const pel::core::RtfRun& r : pel::core::RtfToRuns(out)) {
    if (r.bold) {
      EXPECT_EQ(r.text, "Firma {a} \\ s.r.o.");
    }
  }
}

TEST(TemplateMerge, RowsOrderSelectionAndFirstAndLastPage) {
  TemplateGrid grid = SmallGrid();
  const TemplateValues v(&grid, Company(), March5());
  TemplateParts parts{Doc("Za\\'e8\\'e1tek <vP\\'f8\\'edjmen\\'ed>"), Doc("Dopis <vP\\'f8\\'edjmen\\'ed>\\page"),
                      Doc("Konec <vPo\\'f8.>")};
  EXPECT_EQ(pel::core::RtfToPlainText(MergeTemplateParts(parts, grid, v)),
            "Začátek Novák\nDopis Dvořák\nDopis Svoboda\nDopis Novák\nKonec 1\n");
  const std::string merged = MergeTemplateParts(parts, grid, v);
  EXPECT_TRUE(Balanced(merged));
  for (const RtfToken& t : pel::core::RtfTokenize(merged)) EXPECT_FALSE(t.kind == RtfToken::Kind::Word && t.word == "page");

  // Only the marked rows; the first and last page take the first of them.
  grid.marked = {false, false, true, true};
  EXPECT_EQ(pel::core::RtfToPlainText(MergeTemplateParts(parts, grid, v, true)),
            "Začátek Svoboda\nDopis Dvořák\nDopis Svoboda\nKonec 2\n");
  // Blank first and last pages are left out.
  parts.first_page = Doc("   ");
  parts.last_page.clear();
  EXPECT_EQ(pel::core::RtfToPlainText(MergeTemplateParts(parts, grid, v, true)), "Dopis Dvořák\nDopis Svoboda\n");

  // No eligible row: nothing, not even the first and last page.
  grid.marked = {false, false, false, false};
  parts.first_page = Doc("Za\\'e8\\'e1tek");
  EXPECT_EQ(pel::core::RtfToPlainText(MergeTemplateParts(parts, grid, v, true)), "");
  grid.cells.resize(1);
  const std::string empty = MergeTemplateParts(parts, grid, v, false);
  EXPECT_EQ(pel::core::RtfToPlainText(empty), "");
  EXPECT_TRUE(Balanced(empty));
}

TEST(TemplateMerge, PageBreaksPicturesAndDocumentInformation) {
  // Only the \page control word goes; words that merely start with it stay.
  const std::string t = "{\\rtf1 A\\page B\\pagebb C\\\\page\\page\r\n}";
  EXPECT_EQ(RemovePageBreaks(t), "{\\rtf1 AB\\pagebb C\\\\page\r\n}");

  TemplateGrid grid = SmallGrid();
  grid.cells.resize(2);
  const TemplateValues v(&grid, Company(), March5());
  // A picture's data is no text, the document information is not copied.
  const std::string tpl = Doc("<zDD>{\\pict\\wmetafile8 0102<zMM>}") ;
  std::string with_info = tpl;
  with_info.insert(with_info.size() - 3, "{\\info{\\doccomm QUJD}}");
  const std::string out = MergeBody(with_info, grid, v);
  EXPECT_NE(out.find("{\\pict\\wmetafile8 0102<zMM>}"), std::string::npos);
  EXPECT_EQ(out.find("doccomm"), std::string::npos);
  EXPECT_EQ(pel::core::RtfToPlainText(out), "05\n");
  // The \\uc of the header holds for the whole part: the "<" here is the
  // second fallback character of \\u268, so no tag starts.
  const std::string uc2 = "{\\rtf1\\ansi\\uc2{\\fonttbl{\\f0 Arial;}}\\pard \\u268 A<zDD> <zMM>\\par}";
  EXPECT_EQ(pel::core::RtfToPlainText(MergeBody(uc2, grid, v)), "ČzDD> 03\n");
  // Plain text is a template too.
  EXPECT_EQ(pel::core::RtfToPlainText(MergeBody("Dne <zDD.MM.RRRR>", grid, v)), "Dne 05.03.2026");
}

TEST(TemplateMerge, PartsOfOtherDocumentsKeepTheirFontsAndColours) {
  TemplateGrid grid = SmallGrid();
  grid.cells.resize(2);
  const TemplateValues v(&grid, Company(), March5());
  TemplateParts parts;
  parts.body = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
               "{\\stylesheet{\\s1 Nadpis;}}\\pard\\s1\\f0\\cf1 B <zDD>\\par}";
  parts.first_page = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}"
                     "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}{\\stylesheet{\\s1 Jiný;}}"
                     "\\pard\\s1\\f0\\cf1 F\\f1\\cf2 G\\par}";
  const std::string out = MergeTemplateParts(parts, grid, v);
  EXPECT_NE(out.find("{\\fonttbl{\\f0 \\fswiss Arial;}{\\f1 \\froman Times;}}"), std::string::npos) << out;
  EXPECT_NE(out.find("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"), std::string::npos) << out;
  // Times in blue, then Arial in red: the first page's numbers renumbered,
  // its foreign style number dropped; the body's own left as they were.
  EXPECT_NE(out.find("{\\pard\\f1\\cf2 F\\f0\\cf1 G\\par }"), std::string::npos) << out;
  EXPECT_NE(out.find("\\pard\\s1\\f0\\cf1 B 05\\par"), std::string::npos) << out;
  EXPECT_EQ(pel::core::RtfToPlainText(out), "FG\nB 05\n");
  EXPECT_TRUE(Balanced(out));
}
