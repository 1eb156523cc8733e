// The wizard's layout proposal: the exact lines of each layout, the row
// wrapping and cutting of the column style, the page limit of the row style,
// the label and reference choices, and the engine reading what it wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdesigner/wizard/NewReportWizard.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportdesigner::wizard {
namespace {

using Lines = std::vector<std::string>;

// The default paper: A4 less 0.5" margins on every side.
constexpr std::int32_t kW = 726;
// The paper is counted in hundredths of an inch: A4 is 826 x 1169, and two margins of 50 leave 726
// x 1069. Most positions expected below follow from these two numbers.
constexpr std::int32_t kHp = 1069;

// Each entry gives name, description, width in characters and alignment. A field's place in this
// list, counted from 0, is the number by which a generated line refers to it, so reordering the
// entries changes the expected text.
WizardSource Fields(std::initializer_list<WizardField> fields, bool detail = false) {
  WizardSource s;
  s.fields = fields;
  s.detail = detail;
  return s;
}

// Everything but the names keeps its default, and the expectations rely on that: column style,
// labels on and printed as field descriptions, references by number.
WizardChoice Chosen(std::vector<std::string> names) {
  WizardChoice c;
  c.chosen = std::move(names);
  return c;
}

// The vector starts empty on each call, so the result holds the generator's lines alone. Tests
// about lines that already exist have to call GenerateDefinition themselves.
Lines Generate(const WizardSource& source, const WizardChoice& choice, const WizardStyle& style = {},
               std::int32_t W = kW, std::int32_t Hp = kHp) {
  Lines lines;
  GenerateDefinition(lines, source, choice, style, W, Hp);
  return lines;
}

// The lines of one section letter, in order.
Lines Section(const Lines& lines, char letter) {
  // The order of generation is kept, so comparing the result with a list checks the sequence of
  // the elements as well as their content.
  Lines out;
  for (const auto& l : lines)
    if (!l.empty() && l[0] == letter) out.push_back(l);
  return out;
}

// The part may match anywhere in a line, not just at its start, so callers pass enough of a line
// to make it distinct, such as the prefix "I,3,1,".
Lines Containing(const Lines& lines, const std::string& part) {
  Lines out;
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

// An element line starts with its section: Z report header, H page header, T body, P page footer.
// Then come the kind (1 text, 2 field, 3 field label, 5 system value, 7 line), the reference,
// left, top, width, height, font, size, colour, style, alignment, one more number and the
// character set, with a fixed text quoted at the end. "I,3," lines give section number, visibility
// and height. The whole text is compared, so this test also fixes the order: settings first, each
// label before its data, the page footer last.
TEST(NewReportWizardLayout, OneNarrowFieldInColumnStyleGivesTheWholeTextUnderDefaultSettings) {
  const Lines lines = Generate(Fields({{"Jmeno", "Jméno", 10, 0}}), Chosen({"Jmeno"}));
  // k = 7, w = 10 x 7 + 2 x 10 = 90; one row: body RH high, no body rule,
  // the page-head rule at RH and the page head RH + 8 high.
  EXPECT_EQ(lines, (Lines{
                       "I,5,0",
                       "I,6,0,8,8",
                       "I,3,0,1,96",
                       "I,3,1,1,28",
                       "I,3,2,1,20",
                       "I,3,3,0,16",
                       "I,3,4,1,32",
                       "Z,1,0,0,40,726,40,Arial,24,0,1,2,0,1,\"Nadpis sestavy\"",
                       "Z,5,0,654,0,72,20,Arial,10,0,2,0,0,1",
                       "Z,1,0,598,0,56,20,Arial,10,0,2,0,0,1,\"Datum:\"",
                       "H,3,0,0,0,90,20,Arial,10,0,0,0,0,1",
                       "T,2,0,0,0,90,20,Arial,10,0,0,0,0,1",
                       "H,7,0,0,20,726,3,,1,0,0,8,15,0",
                       "P,1,0,582,8,96,20,Arial,10,0,2,1,0,1,\"Stránka číslo:\"",
                       "P,5,3,678,8,32,20,Arial,10,0,2,1,0,1",
                   }));
}

TEST(NewReportWizardLayout, ColumnStyleWrapsRowsAndCutsAFieldWiderThanThePaper) {
  // 40 characters: 40 x 7 + 20 = 300, two fit side by side in 726.
  const WizardSource two_rows = Fields({{"A", "", 40, 1}, {"B", "", 40, 2}, {"C", "", 40, 0}});
  // A and B fill 600 of 726, and C would reach 900, so it starts a second row at top 20. Labels
  // wrap in the same way, which keeps each heading at the same left and top as its data.
  const Lines lines = Generate(two_rows, Chosen({"A", "B", "C"}));
  EXPECT_EQ(Section(lines, 'T'), (Lines{"T,2,0,0,0,300,20,Arial,10,0,0,1,0,1", "T,2,1,300,0,300,20,Arial,10,0,0,2,0,1",
                                        "T,2,2,0,20,300,20,Arial,10,0,0,0,0,1", "T,7,0,0,40,726,3,,1,0,0,8,15,0"}));
  EXPECT_EQ(Section(lines, 'H'), (Lines{"H,3,0,0,0,300,20,Arial,10,0,0,1,0,1", "H,3,1,300,0,300,20,Arial,10,0,0,2,0,1",
                                        "H,3,2,0,20,300,20,Arial,10,0,0,0,0,1", "H,7,0,0,48,726,3,,1,0,0,8,15,0"}));
  // With more than one row the body gets a closing rule at 2 x 20 = 40 and is 40 + 8 = 48 high.
  // The page-head rule stands at that same 48, and the page head ends 8 below it, at 56.
  EXPECT_EQ(Containing(lines, "I,3,1,"), Lines{"I,3,1,1,56"});
  EXPECT_EQ(Containing(lines, "I,3,2,"), Lines{"I,3,2,1,48"});

  // 200 characters would be 1420 wide: cut to the paper and alone on its
  // row, the next field starting a row of its own again; the alignment's
  // high bit is dropped.
  const WizardSource wide = Fields({{"A", "", 10, 0}, {"Wide", "", 200, 128 + 1}, {"B", "", 10, 0}});
  // Three rows put the rule at 3 x 20 = 60. The body width of Wide is 726 instead of 200 x 7 + 20
  // = 1420, and its alignment 129 is written as 1.
  EXPECT_EQ(Section(Generate(wide, Chosen({"A", "Wide", "B"})), 'T'),
            (Lines{"T,2,0,0,0,90,20,Arial,10,0,0,0,0,1", "T,2,1,0,20,726,20,Arial,10,0,0,1,0,1",
                   "T,2,2,0,40,90,20,Arial,10,0,0,0,0,1", "T,7,0,0,60,726,3,,1,0,0,8,15,0"}));
  // As the first field it stays on the first row.
  EXPECT_EQ(Section(Generate(wide, Chosen({"Wide"})), 'T'), Lines{"T,2,1,0,0,726,20,Arial,10,0,0,1,0,1"});
}

// In row style every field takes a row of its own, so the page height limits how many fit. The
// same five fields run through a main and a detail report to show that the body is identical and
// only the sections around it differ.
TEST(NewReportWizardLayout, RowStyleDropsTheFieldsBeyondThePageInMainAndDetailReports) {
  const WizardSource five = Fields(
      {{"A", "a", 10, 0}, {"B", "b", 10, 1}, {"C", "c", 200, 0}, {"D", "d", 10, 0}, {"E", "e", 10, 0}});
  // Hp - 144 = 70: after the third row y + RH = 80 passes it.
  const std::int32_t short_page = 214;
  for (bool detail : {false, true}) {
    SCOPED_TRACE(detail ? "detail" : "main");
    WizardSource source = five;
    // The flag is set on a copy, so the shared field list stays the same for both passes.
    source.detail = detail;
    WizardChoice choice = Chosen({"A", "B", "C", "D", "E"});
    choice.column_style = false;
    const Lines lines = Generate(source, choice, {}, kW, short_page);
    // Labels 12 characters (84) wide at the left, right-aligned; data at
    // 92, cut to the width right of the labels (634).
    EXPECT_EQ(Section(lines, 'T'),
              (Lines{"T,3,0,0,0,84,20,Arial,10,0,0,1,0,1", "T,2,0,92,0,90,20,Arial,10,0,0,0,0,1",
                     "T,3,1,0,20,84,20,Arial,10,0,0,1,0,1", "T,2,1,92,20,90,20,Arial,10,0,0,1,0,1",
                     "T,3,2,0,40,84,20,Arial,10,0,0,1,0,1", "T,2,2,92,40,634,20,Arial,10,0,0,0,0,1",
                     "T,7,0,0,68,726,3,,1,0,0,8,15,0"}));
    // Three rows end at 60, the closing rule follows 8 lower at 68, and the body ends another 8
    // below, at 76. D and E leave neither a label nor a data line.
    EXPECT_EQ(Containing(lines, "I,3,2,"), Lines{"I,3,2,1,76"});
    // A detail report has no title, date or page number, and its page header and footer are
    // switched off at height 16. The rule above the data therefore moves from the page header to
    // the report header, at the same top of 5 in a section 16 high.
    if (detail) {
      EXPECT_EQ(Section(lines, 'Z'), Lines{"Z,7,0,0,5,726,3,,1,0,0,8,15,0"});
      EXPECT_TRUE(Section(lines, 'H').empty());
      EXPECT_TRUE(Section(lines, 'P').empty());
      EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
                (Lines{"I,5,0", "I,6,0,8,8", "I,3,0,1,16", "I,3,1,0,16", "I,3,2,1,76", "I,3,3,0,16", "I,3,4,0,16"}));
    } else {
      EXPECT_EQ(Section(lines, 'H'), Lines{"H,7,0,0,5,726,3,,1,0,0,8,15,0"});
      EXPECT_EQ(Section(lines, 'P').size(), 2u);
      EXPECT_EQ(Section(lines, 'Z').size(), 3u);
      EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
                (Lines{"I,5,0", "I,6,0,8,8", "I,3,0,1,96", "I,3,1,1,16", "I,3,2,1,76", "I,3,3,0,16", "I,3,4,1,32"}));
    }
  }
}

// With the page header hidden, the column labels go to the report header. Each one has the left
// and top of its data, 0/0, 300/0 and 0/20, because a third 300 would pass 726. The rule stands at
// 48, the body height, and the section is 48 + 8 = 56 high.
TEST(NewReportWizardLayout, DetailColumnStylePutsTheLabelsInTheReportStartWithoutTitleOrPageNumber) {
  const WizardSource source = Fields({{"A", "Alfa", 40, 0}, {"B", "Beta", 40, 0}, {"C", "Gama", 40, 0}}, true);
  WizardChoice choice = Chosen({"A", "B", "C"});
  choice.labels_as_text = true;
  EXPECT_EQ(Generate(source, choice),
            (Lines{"I,5,0", "I,6,0,8,8", "I,3,0,1,56", "I,3,1,0,16", "I,3,2,1,48", "I,3,3,0,16", "I,3,4,0,16",
                   "Z,1,0,0,0,300,20,Arial,10,0,0,0,0,1,\"Alfa\"", "T,2,0,0,0,300,20,Arial,10,0,0,0,0,1",
                   "Z,1,0,300,0,300,20,Arial,10,0,0,0,0,1,\"Beta\"", "T,2,1,300,0,300,20,Arial,10,0,0,0,0,1",
                   "Z,1,0,0,20,300,20,Arial,10,0,0,0,0,1,\"Gama\"", "T,2,2,0,20,300,20,Arial,10,0,0,0,0,1",
                   "T,7,0,0,40,726,3,,1,0,0,8,15,0", "Z,7,0,0,48,726,3,,1,0,0,8,15,0"}));
}

// One combination of the four choices with the lines expected for a single field. The rules are
// left out of the comparison, since they do not depend on these choices.
struct LabelCase {
  const char* what;
  bool column_style, labels, as_text, by_name;
  Lines elements;  // the label and data lines of field 1
};

TEST(NewReportWizardLayout, LabelAndReferenceChoicesShapeTheFieldLines) {
  const WizardSource source = Fields({{"Os_cislo", "Osobní číslo", 5, 0}, {"Prijmeni", "Příjmení", 10, 0}});
  // Prijmeni is field 1 of the source, so its number stays 1 although it is the only name found. A
  // text label carries reference 0 and its quoted description, whatever the reference choice.
  // Switching labels off overrides the text choice, and in row style the data still starts at 92,
  // leaving the label column empty.
  const LabelCase cases[] = {
      {"description labels by number", true, true, false, false,
       {"H,3,1,0,0,90,20,Arial,10,0,0,0,0,1", "T,2,1,0,0,90,20,Arial,10,0,0,0,0,1"}},
      {"description labels by name", true, true, false, true,
       {"H,3,Prijmeni,0,0,90,20,Arial,10,0,0,0,0,1", "T,2,Prijmeni,0,0,90,20,Arial,10,0,0,0,0,1"}},
      {"text labels by name", true, true, true, true,
       {"H,1,0,0,0,90,20,Arial,10,0,0,0,0,1,\"Příjmení\"", "T,2,Prijmeni,0,0,90,20,Arial,10,0,0,0,0,1"}},
      {"no labels", true, false, true, false, {"T,2,1,0,0,90,20,Arial,10,0,0,0,0,1"}},
      {"row text labels", false, true, true, false,
       {"T,1,0,0,0,84,20,Arial,10,0,0,1,0,1,\"Příjmení\"", "T,2,1,92,0,90,20,Arial,10,0,0,0,0,1"}},
      {"row description labels by name", false, true, false, true,
       {"T,3,Prijmeni,0,0,84,20,Arial,10,0,0,1,0,1", "T,2,Prijmeni,92,0,90,20,Arial,10,0,0,0,0,1"}},
      {"row without labels", false, false, false, false, {"T,2,1,92,0,90,20,Arial,10,0,0,0,0,1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An unknown name in front produces nothing and takes no place.
    WizardChoice choice = Chosen({"Neni", "Prijmeni"});
    choice.column_style = c.column_style;
    choice.labels = c.labels;
    choice.labels_as_text = c.as_text;
    choice.refer_by_name = c.by_name;
    const Lines lines = Generate(source, choice);
    Lines elements;
    // The third character is the first digit of the element kind, so the test against 7 drops the
    // rules and keeps labels and data.
    for (const auto& l : lines)
      if ((l[0] == 'H' || l[0] == 'T') && l[2] != '7') elements.push_back(l);
    EXPECT_EQ(elements, c.elements);
    // Title, date and page number stay whatever the labels.
    EXPECT_EQ(Containing(lines, "Nadpis sestavy").size(), 1u);
    EXPECT_EQ(Containing(lines, "P,5,3,").size(), 1u);
  }
}

TEST(NewReportWizardLayout, SettingsFillEveryElementAndTheUnitAndRasterLines) {
  WizardStyle style;
  style.row_height = 24;
  style.font_name = "Courier New";
  style.font_size = 13;  // k = 39 div 4 = 9
  style.font_colour = 9;
  style.font_style = 3;
  style.charset = 238;
  style.units = 2;
  style.raster_x = 5;
  style.raster_y = 10;
  WizardChoice choice = Chosen({"A"});
  choice.refer_by_name = true;
  // A name of 40 characters is cut to 32.
  const std::string long_name(40, 'N');
  choice.chosen = {long_name};
  // The 40-character name is found in the source at full length; only the reference written into
  // the line is cut. The width is 4 x 9 + 2 x 13 = 62, and the row height of 24 gives a body of 24
  // and a page head of 24 + 8 = 32.
  const Lines lines = Generate(Fields({{long_name, "", 4, 0}}), choice, style, 1000, kHp);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
            (Lines{"I,5,2", "I,6,0,5,10", "I,3,0,1,96", "I,3,1,1,32", "I,3,2,1,24"}));
  const std::string ref(32, 'N');
  EXPECT_EQ(Section(lines, 'T'), Lines{"T,2," + ref + ",0,0,62,24,Courier New,13,9,3,0,0,238"});
  EXPECT_EQ(Section(lines, 'H'),
            (Lines{"H,3," + ref + ",0,0,62,24,Courier New,13,9,3,0,0,238", "H,7,0,0,24,1000,3,,1,0,0,8,15,0"}));
  // The fixed texts keep their own size, colour and style, the settings'
  // font and character set.
  EXPECT_EQ(Section(lines, 'Z')[0], "Z,1,0,0,40,1000,40,Courier New,24,0,1,2,0,238,\"Nadpis sestavy\"");
  // The page number keeps its distance of 48 from the right edge: 1000 - 48 = 952 here, 726 - 48 =
  // 678 on the default paper.
  EXPECT_EQ(Section(lines, 'P')[1], "P,5,3,952,8,32,20,Courier New,10,0,2,1,0,238");
}

// Extreme input must still yield the seven leading lines that describe units, raster and the five
// sections, with the data widths held to the paper.
TEST(NewReportWizardLayout, NothingFoundAPageTooShortAndWildSettingsStillGiveACompleteText) {
  const WizardSource source = Fields({{"A", "", 2147483647, 0}, {"B", "", -5, 0}});
  WizardStyle wild;
  wild.row_height = 2147483647;
  wild.font_size = 2147483647;
  struct Case {
    const char* what;
    WizardSource source;
    bool column_style;
    std::vector<std::string> chosen;
    WizardStyle style;
    std::int32_t Hp;
    std::size_t data_lines;
  };
  // The last number is the count of data lines. Unknown names give none. In row style the first
  // row is written before the limit is tested, so a page of 100, less than the 144 taken off it,
  // or an enormous row height still leaves one. In column style nothing is dropped, and A chosen
  // twice is written twice, which makes three.
  const Case cases[] = {
      {"nothing found, columns", source, true, {"X", "Y"}, {}, kHp, 0},
      {"nothing found, rows", source, false, {"X"}, {}, kHp, 0},
      {"page shorter than its fixed sections: one row", source, false, {"A", "B"}, {}, 100, 1},
      {"huge widths and sizes", source, true, {"A", "B", "A"}, wild, kHp, 3},
      {"huge widths and sizes, rows", source, false, {"A", "B"}, wild, kHp, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WizardChoice choice = Chosen(c.chosen);
    choice.column_style = c.column_style;
    const Lines lines = Generate(c.source, choice, c.style, kW, c.Hp);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "I,5,0");
    EXPECT_EQ(lines[1], "I,6,0,8,8");
    for (int s = 0; s < 5; ++s) EXPECT_EQ(lines[2 + s].substr(0, 6), "I,3," + std::to_string(s) + ",") << s;
    EXPECT_EQ(Containing(lines, "T,2,").size(), c.data_lines);
    // No data element is wider than the paper.
    for (const auto& l : Containing(lines, "T,2,")) {
      // Cutting "T,2," and then skipping reference, left and top brings the width to the front:
      // "T,2,1,300,0,300,20" becomes "300,20". This works because no reference in these cases
      // contains a comma. The 64-bit parse lets a width beyond 32 bits fail the comparison instead
      // of throwing.
      std::string rest = l.substr(4);
      for (int skip = 0; skip < 3; ++skip) rest = rest.substr(rest.find(',') + 1);
      EXPECT_LE(std::stoll(rest.substr(0, rest.find(','))), kW) << l;
    }
  }
  // Nothing found in column style: the sections shrink to the rule alone.
  const Lines none = Generate(source, Chosen({"X"}));
  // With no rows the body is 0 high but still marked visible, and the page head keeps just the 8
  // units added to the body height.
  EXPECT_EQ(Lines(none.begin() + 2, none.begin() + 5), (Lines{"I,3,0,1,96", "I,3,1,1,8", "I,3,2,1,0"}));
}

TEST(NewReportWizardLayout, GeneratedLinesGoAheadOfTheLinesAlreadyThere) {
  Lines lines{"I,0,\"Mzdy\"", "I,2,0,826,1169,50,50,50,50,1,0"};
  // Only the seven setting lines go in front. The lines already present follow them unchanged at 7
  // and 8, and the elements come after those, starting with the title at 9.
  GenerateDefinition(lines, Fields({{"A", "", 10, 0}}), Chosen({"A"}), {}, kW, kHp);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "I,5,0");
  EXPECT_EQ(lines[6], "I,3,4,1,32");
  EXPECT_EQ(lines[7], "I,0,\"Mzdy\"");
  EXPECT_EQ(lines[8], "I,2,0,826,1169,50,50,50,50,1,0");
  EXPECT_EQ(lines[9].substr(0, 4), "Z,1,");
}

// Here the engine parses the proposal, so the generator's text format and the engine's reading of
// it are checked against each other. A change to the line format on one side alone fails in this
// test.
TEST(NewReportWizardLayout, TheEngineReadsTheProposalIntoTheSameDesign) {
  reportengine::EnsureGuiApplication();
  reportengine::ResetPageSettings();
  reportengine::TSestavaTyp definition;
  definition.SetFieldNames({"Os_cislo", "Jmeno", "Mzda"});
  // Descriptions holding a quote and a comma, and a name with a comma.
  definition.field_descriptions = {"Osobní číslo", "Jméno \"celé\", příjmení", "Hrubá mzda"};
  definition.field_names[2] = "Mzda, hrubá";

  // The source is taken after the rename, so it already lists the name with the comma. No width
  // was set on the definition, and the source reports 10 characters, which gives the element width
  // of 10 x 7 + 20 = 90 expected below.
  WizardSource source = WizardSourceOf(definition);
  ASSERT_EQ(source.fields.size(), 3u);
  EXPECT_EQ(source.fields[2].name, "Mzda, hrubá");
  EXPECT_EQ(source.fields[1].width, 10);
  EXPECT_FALSE(source.detail);

  for (bool as_text : {false, true}) {
    SCOPED_TRACE(as_text ? "text labels" : "description labels");
    WizardChoice choice = Chosen({"Mzda, hrubá", "Jmeno"});
    choice.refer_by_name = true;
    choice.labels_as_text = as_text;
    WizardStyle style;
    style.units = 1;
    style.raster_x = 4;
    style.raster_y = 6;
    Lines lines;
    GenerateDefinition(lines, source, choice, style, reportengine::PrintableWidth(),
                       reportengine::PrintableHeight());
    // The same definition is loaded twice, once for each label choice. The exact element counts
    // below would fail if the elements of the first pass were still there in the second.
    definition.SetPredloha(lines);

    EXPECT_EQ(definition.display_unit, 1);
    EXPECT_EQ(definition.character_mode, 0);
    EXPECT_EQ(definition.grid_x, 4);
    EXPECT_EQ(definition.grid_y, 6);
    // Indexed by section number. The fourth section, number 3, is written as hidden but keeps a
    // height of 16.
    const int heights[] = {96, 28, 20, 16, 32};
    const bool visible[] = {true, true, true, false, true};
    for (int s = 0; s < 5; ++s) {
      EXPECT_EQ(definition.Section(s).height, heights[s]) << s;
      EXPECT_EQ(definition.Section(s).visible, visible[s]) << s;
    }
    const auto& body = definition.Section(reportengine::osBody).elements;
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0]->kind, reportengine::ekField);
    // Elements follow the chosen order, while the number is the field's index in the definition.
    // Mzda was chosen first and is number 2; Jmeno comes second, number 1, and starts at 90 where
    // the first one ends.
    EXPECT_EQ(body[0]->number, 2);
    EXPECT_EQ(body[0]->name, "Mzda, hrubá");
    EXPECT_EQ(body[1]->number, 1);
    EXPECT_EQ(body[1]->left, 90);
    EXPECT_EQ(body[1]->width, 90);
    EXPECT_EQ(body[1]->height, 20);
    EXPECT_EQ(body[1]->font.name, "Arial");
    EXPECT_EQ(body[1]->font.size, 10);

    const auto& head = definition.Section(reportengine::osPageHeader).elements;
    ASSERT_EQ(head.size(), 3u);
    if (as_text) {
      EXPECT_EQ(head[1]->kind, reportengine::ekText);
      // The quote marks and the comma inside the description must come back exactly, although both
      // characters also delimit the fields of a line.
      EXPECT_EQ(head[1]->text, "Jméno \"celé\", příjmení");
    } else {
      EXPECT_EQ(head[1]->kind, reportengine::ekFieldLabel);
      EXPECT_EQ(head[1]->number, 1);
    }
    EXPECT_EQ(head[2]->kind, reportengine::ekLine);
    EXPECT_EQ(head[2]->top, 20);
    EXPECT_EQ(head[2]->width, reportengine::PrintableWidth());
    EXPECT_EQ(head[2]->element_flags, reportengine::efBottom);
    EXPECT_EQ(head[2]->fill_colour, 0xFFFFFFu);

    const auto& start = definition.Section(reportengine::osReportHeader).elements;
    ASSERT_EQ(start.size(), 3u);
    EXPECT_EQ(start[0]->text, "Nadpis sestavy");
    EXPECT_EQ(start[0]->alignment, 2);
    EXPECT_EQ(start[1]->kind, reportengine::ekSystem);
    // System value 0 is the date beside "Datum:" in the report header; value 3, checked below, is
    // the page number in the footer.
    EXPECT_EQ(start[1]->number, 0);
    const auto& foot = definition.Section(reportengine::osPageFooter).elements;
    ASSERT_EQ(foot.size(), 2u);
    EXPECT_EQ(foot[0]->text, "Stránka číslo:");
    EXPECT_EQ(foot[1]->number, 3);
  }
}

TEST(NewReportWizardLayout, TheSourceListsANamelessFieldByItsNumberAndKnowsADetail) {
  reportengine::EnsureGuiApplication();
  reportengine::TSestavaTyp master, detail;
  detail.SetMaster(&master);
  detail.SetFieldNames({"A", "", "C"});
  const WizardSource source = WizardSourceOf(detail);
  ASSERT_EQ(source.fields.size(), 3u);
  EXPECT_EQ(source.fields[1].name, "1");
  EXPECT_TRUE(source.detail);
  // Chosen by that number it is found and referred to by number either way.
  WizardChoice choice = Chosen({"1"});
  choice.refer_by_name = true;
  EXPECT_EQ(Section(Generate(source, choice), 'T')[0], "T,2,1,0,0,90,20,Arial,10,0,0,0,0,1");
  detail.SetMaster(nullptr);
}

}  // namespace
}  // namespace pel::reportdesigner::wizard
