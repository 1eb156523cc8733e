// The design model against the definition text: what it writes the
// engine's reader reads back as the same design, what it reads back it
// writes unchanged, and the undo/redo of recorded changes.

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"

namespace pel::reportdesigner::design {
namespace {

namespace engine = pel::reportengine;

// A definition with a bit of everything the designer writes: quotes in the
// texts, two groups (one by field number, one by name), functions, elements
// in fixed and group sections.
const TPredloha kRichTemplate = {
    "I,0,\"Výplatní \"\"páska\"\" 2026\"",
    "I,1,6,50,10",
    "I,2,3,1169,826,40,41,42,43,2,15",
    "I,3,0,1,120,1",
    "I,3,1,1,80,3",
    "I,3,2,1,40,0",
    "I,3,3,0,60,2",
    "I,3,4,1,50,1",
    "I,4,0,\"3\",1,30,1,25,1",
    "I,4,1,\"Stredisko\",0,20,1,22,0",
    "I,5,1",
    "I,6,0,20,10,0,1,1,0",
    "I,7,1,0,1,5,6,300,400,pozadi.bmp",
    "F,0,Soucet,\"Součet \"\"hrubé\"\"\",0,\"0\",2,\"#3+#4\",2,15,2,3",
    "F,1,Nazev,\"Text\",1,\"a,\"\"b\"\"\",0,\"'x'+#Jmeno\",0,20,0,0",
    "Z,1,0,10,10,300,40,Arial,12,0,1,2,0,238,\"Přehled \"\"mezd\"\", měsíc\",0,0,0,\"\",0,\"\"",
    "H,5,4,10,0,200,20,Arial,8,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\"",
    "T,2,Jmeno,10,0,250,18,Arial,10,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\"",
    "T,7,0,0,20,700,3,,1,0,0,8,15,0,,,,,\"\",0,\"\"",
    "K,1,0,0,0,100,20,Arial,10,1,1,1,0,238,\"Konec\",0,0,0,\"\",0,\"\"",
    "P,5,1,600,0,100,20,Arial,8,0,0,1,0,238,\"\",0,0,0,\"\",0,\"\"",
    "S0,2,Stredisko,0,0,200,20,Arial,10,0,1,0,0,238,\"\",0,0,0,\"\",0,\"\"",
    "U1,6,Soucet,400,0,150,20,Arial,10,0,1,1,0,238,\"\",0,0,0,\"\",0,\"\"",
};

// Common ground for the tests: one engine definition and one set of designer settings. A design
// model is built on definition_, reads a template into itself and writes it out again through
// Written(). The paper is held by neither object but sits behind engine::PageSettings().
class DesignModelText : public ::testing::Test {
 protected:
  // The page settings are reached without any object, so a paper read in one test would still be
  // there in the next. Resetting on both sides keeps the tests independent of their order.
  void SetUp() override { engine::ResetPageSettings(); }
  void TearDown() override { engine::ResetPageSettings(); }

  // A failed write is reported with EXPECT because the ASSERT macros need a function returning
  // void. The test then goes on with whatever text was produced.
  TPredloha Written(const TDesignModel& m) const {
    TPredloha t;
    EXPECT_TRUE(m.WriteTemplate(t));
    return t;
  }
  // Design sections and engine sections are different types, so their elements are compared as the
  // text lines they write. The same code has to be passed for both sides, since it goes into the
  // call that makes the line.
  static std::vector<std::string> Lines(const TDesignSection& s, const std::string& code) {
    std::vector<std::string> out;
    for (const auto& e : s.elements) out.push_back(e->WriteElementLine(code));
    return out;
  }
  static std::vector<std::string> Lines(const engine::TOddilSestavy& s, const std::string& code) {
    std::vector<std::string> out;
    for (const auto& e : s.elements) out.push_back(e->WriteElementLine(code));
    return out;
  }

  // Models keep working with this object after construction (HandBack changes it), so it has to
  // outlive them. As a fixture member it does: the models are locals of the test bodies.
  engine::TSestavaTyp definition_;
  // Handed over by pointer, so a value changed here later in a test, such as PocetUndo, is seen by
  // a model already using it.
  DesignerSettings ds_;
};

TEST_F(DesignModelText, WhatTheDesignerWritesTheEngineReadsAsTheSameDesign) {
  TDesignModel m(definition_);
  m.designer_settings = &ds_;
  ASSERT_TRUE(m.ReadTemplate(kRichTemplate));
  const TPredloha text = Written(m);

  // The text is written before this reset. Afterwards the paper values checked below can come only
  // from the engine reading that text, not from what the design reader left behind.
  engine::ResetPageSettings();
  engine::TSestavaTyp read;
  read.SetPredloha(text);
  EXPECT_EQ(read.Popis, "Výplatní \"páska\" 2026");
  // The template's page line holds 3 in this field, which stands for two values: orientation 1 and
  // the permission to change it.
  EXPECT_EQ(engine::PageSettings().orientation, 1);
  EXPECT_TRUE(engine::PageSettings().orientation_change_allowed);
  EXPECT_EQ(engine::PageSettings().page_width, 1169);
  EXPECT_EQ(engine::PageSettings().bottom, 43);
  EXPECT_EQ(read.columns, 2);
  EXPECT_EQ(read.column_gap, 15);
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(read.Section(s).visible, m.sections[s].visible);
    EXPECT_EQ(read.Section(s).height, m.sections[s].height);
    EXPECT_EQ(read.Section(s).flags, m.sections[s].flags);
    EXPECT_EQ(Lines(read.Section(s), kSectionCodes[s]), Lines(m.sections[s], kSectionCodes[s]));
    // Every fixed section has one element line in the template, except section 2, which has two T
    // lines.
    EXPECT_EQ(read.Section(s).elements.size(), 1u + (s == 2 ? 1u : 0u));
  }
  ASSERT_EQ(read.groups.size(), 2u);
  // The template names this group by field number 3, counted from 0. The design turns it into
  // "#4", counted from 1, and that is what the engine gets to read.
  EXPECT_EQ(read.groups[0]->expression, "#4");
  EXPECT_EQ(read.groups[1]->expression, "#Stredisko");
  EXPECT_TRUE(read.groups[0]->new_page);
  EXPECT_EQ(read.groups[1]->footer->height, 22);
  EXPECT_EQ(Lines(*read.groups[0]->header, "S0"), Lines(m.groups[0]->header, "S0"));
  EXPECT_EQ(Lines(*read.groups[1]->footer, "U1"), Lines(m.groups[1]->footer, "U1"));
  ASSERT_EQ(read.functions.Count(), 2);
  EXPECT_EQ(read.functions.Functions(0)->description, "Součet \"hrubé\"");
  EXPECT_EQ(read.functions.Functions(0)->expression, "#3+#4");
  EXPECT_EQ(read.functions.Functions(0)->number_format, 3);
  EXPECT_EQ(read.functions.Functions(1)->initial_value, "a,\"b\"");
  EXPECT_EQ(read.display_unit, 1);
  EXPECT_EQ(read.grid_x, 20);
  EXPECT_EQ(read.own_background_file, "pozadi.bmp");
  EXPECT_EQ(read.bg_height, 400);
}

TEST_F(DesignModelText, HandingBackGivesTheDefinitionTheWrittenText) {
  TDesignModel m(definition_);
  m.ReadTemplate(kRichTemplate);
  m.settings.description = "Nový \"popis\"";
  m.groups[1]->expression = "#Usek";
  // Handing back does more than store the text: Popis and the group expressions of the definition
  // follow the edited design too, as the checks below show.
  m.HandBack();
  EXPECT_EQ(definition_.Predloha, Written(m));
  EXPECT_EQ(definition_.Popis, "Nový \"popis\"");
  ASSERT_EQ(definition_.groups.size(), 2u);
  EXPECT_EQ(definition_.groups[1]->expression, "#Usek");
  // The design keeps its own elements: the definition's are new ones.
  EXPECT_EQ(m.sections[2].elements.size(), 2u);
  EXPECT_EQ(definition_.Section(2).elements.size(), 2u);
  // Different addresses mean that neither side owns the other's elements, so editing the design
  // later does not reach into the definition.
  EXPECT_NE(definition_.Section(2).elements[0].get(), m.sections[2].elements[0].get());
}

TEST_F(DesignModelText, ReadingBackGivesTheSameDesign) {
  TDesignModel m(definition_);
  m.designer_settings = &ds_;
  m.ReadTemplate(kRichTemplate);
  const TPredloha first = Written(m);
  EXPECT_EQ(first[0], "I,0,\"Výplatní \"\"páska\"\" 2026\"");
  // Index 8 follows from the order of writing: one line each for I,0, I,1 and I,2, then five I,3
  // lines, take 0 to 7. The expression is written in its normalised form, so the first writing may
  // differ from the template; only later ones must match.
  EXPECT_EQ(first[8], "I,4,0,\"#4\",1,30,1,25,1");
  EXPECT_EQ(first[9], "I,4,1,\"#Stredisko\",0,20,1,22,0");
  EXPECT_EQ(first[12], "I,7,1,0,1,5,6,300,400,pozadi.bmp");
  EXPECT_EQ(first[14], "F,1,Nazev,\"Text\",1,\"a,\"\"b\"\"\",0,\"'x'+#Jmeno\",0,20,0,0");

  TDesignModel again(definition_);
  again.designer_settings = &ds_;
  again.ReadTemplate(first);
  // Reading the written text and writing it again must change nothing, which shows that
  // normalising is finished after one pass.
  EXPECT_EQ(Written(again), first);
  EXPECT_EQ(again.settings, m.settings);
  EXPECT_EQ(again.functions, m.functions);
  EXPECT_EQ(again.settings.description, "Výplatní \"páska\" 2026");

  // The paper cleared and read again is the same design once more.
  again.ClearPaper();
  EXPECT_TRUE(again.groups.empty());
  EXPECT_TRUE(again.functions.empty());
  EXPECT_TRUE(again.sections[2].elements.empty());
  // Anything left over from before the clearing, such as a group or an element, would show up as
  // an extra line in the comparison below.
  again.ReadTemplate(first);
  EXPECT_EQ(Written(again), first);
}

TEST_F(DesignModelText, GroupExpressionsAreNormalisedOnReading) {
  struct Case {
    const char* written;
    const char* read;
  };
  // A bare number n becomes "#n+1", so "0" gives "#1". A bare name, accented letters and a leading
  // underscore included, gets "#" in front. Text that already has the "#", is an expression or is
  // empty stays as it is.
  const Case cases[] = {
      {"3", "#4"},         {"0", "#1"},   {"Jmeno", "#Jmeno"}, {"_kod", "#_kod"},
      {"Příjmení", "#Příjmení"}, {"#4", "#4"}, {"A+B", "A+B"},     {"Jmeno*2", "Jmeno*2"},
      {"", ""},            {"$x", "$x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // A new model for each case, so that exactly one group is expected and its position is 0.
    TDesignModel m(definition_);
    m.ReadTemplate({std::string("I,4,7,") + QuotedField(c.written) + ",1,10,0,0,0"});
    ASSERT_EQ(m.groups.size(), 1u);
    EXPECT_EQ(m.groups[0]->expression, c.read);
    EXPECT_EQ(m.groups[0]->number, 0);  // the position, not the number on the line
  }
}

TEST_F(DesignModelText, ATemplateWithoutInformationLinesLeavesTheSettings) {
  TDesignModel m(definition_);
  m.settings.unit = 3;
  m.settings.raster_x = 5;
  m.settings.own_background = true;
  m.settings.bg_file = "x.bmp";
  m.settings.description = "Stará";
  // The copy is taken after the fields were given unusual values, so a reader that put defaults in
  // place of missing lines would be noticed.
  const TDesignSettings before = m.settings;
  // The T line is read as usual, while the unknown code X and the unknown information number 9 are
  // passed over without stopping the reading.
  m.ReadTemplate({"T,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"a\",0,0,0,\"\",0,\"\"", "X,1,2,3", "I,9,1"});
  EXPECT_EQ(m.settings, before);
  EXPECT_EQ(m.sections[2].elements.size(), 1u);
  EXPECT_TRUE(m.groups.empty());
  // An empty description on its line changes nothing either.
  m.ReadTemplate({"I,0,\"\""});
  EXPECT_EQ(m.settings.description, "Stará");
  // With this flag set even a filled description line is ignored, and the model keeps the text it
  // had.
  m.fixed_description = true;
  m.ReadTemplate({"I,0,\"Nová\""});
  EXPECT_EQ(m.settings.description, "Stará");
}

TEST_F(DesignModelText, PageLineOrientationAndOldVersions) {
  struct Case {
    TPredloha text;
    int orientation;
    bool allowed;
    int width, left, bottom, columns, gap;
  };
  // The first number after "I,2" joins orientation and permission: 1 is orientation 1 alone, 2 the
  // permission alone, 3 both, and -4 neither. On a version 0 line the margins come directly after
  // it, so 11 is the left one and the width stays at 826.
  const Case cases[] = {
      {{"I,2,-4,900,1000,1,2,3,4"}, 0, false, 900, 1, 4, 1, 0},
      {{"I,2,1,900,1000,1,2,3,4,3,7"}, 1, false, 900, 1, 4, 3, 7},
      {{"I,2,2,900,1000,1,2,3,4"}, 0, true, 900, 1, 4, 1, 0},
      {{"I,2,3,900,1000,1,2,3,4,0"}, 1, true, 900, 1, 4, 1, 0},  // no columns is one column
      // A version 0 definition has no paper size on the line.
      {{"I,1,0,0,0", "I,2,0,11,12,13,14,2,9"}, 0, false, 826, 11, 14, 2, 9},
      // A line cut short keeps the paper it does not name.
      {{"I,2,0,900"}, 0, false, 900, 50, 50, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.back());
    // Needed for each case, because a short line leaves the values it does not name. Without the
    // reset the last case would find the margins 11 and 14 of the case before it instead of 50.
    engine::ResetPageSettings();
    TDesignModel m(definition_);
    m.ReadTemplate(c.text);
    const auto& ps = engine::PageSettings();
    EXPECT_EQ(ps.orientation, c.orientation);
    EXPECT_EQ(ps.orientation_change_allowed, c.allowed);
    EXPECT_EQ(ps.page_width, c.width);
    EXPECT_EQ(ps.left, c.left);
    EXPECT_EQ(ps.bottom, c.bottom);
    // Columns and gap belong to the definition, not to the page settings, and definition_ is not
    // reset between cases. The last case therefore also shows that the 2 and 9 of the previous one
    // do not survive.
    EXPECT_EQ(definition_.columns, c.columns);
    EXPECT_EQ(definition_.column_gap, c.gap);
  }
}

TEST_F(DesignModelText, RasterLine) {
  // Values unlike those on the lines below, so that a fallback to the settings can be told from a
  // value that was read, and also from the fixed 8 used for steps that are not positive.
  ds_.RastrX = 12;
  ds_.RastrY = 6;
  ds_.RastrZobrazovat = false;
  ds_.RastrZarovnavat = true;
  struct Case {
    TPredloha text;
    int kind, x, y;
    double step_x, step_y;
    bool show, align;
  };
  // For the graphic kind the step is the raster divided by a factor of the unit: 8 / 2.54 for unit
  // 1. For the text kind it is 100 divided by the density: 17 characters per inch give 5.88, and
  // raster_x keeps the whole part, 5. Density codes outside the known ones fall back to 10 and 6.
  const Case cases[] = {
      {{"I,5,0", "I,6,0,10,20,0,1,1,0"}, 0, 10, 20, 10.0, 20.0, true, false},
      {{"I,5,1", "I,6,0,8,8"}, 0, 8, 8, 8 / 2.54, 8 / 2.54, false, true},  // missing flags: the settings
      {{"I,5,0", "I,6,0"}, 0, 12, 6, 12.0, 6.0, false, true},             // missing steps: the settings
      {{"I,5,0", "I,6,5,0,-3"}, 0, 8, 8, 8.0, 8.0, false, true},          // odd kind is graphic, bad steps 8
      {{"I,6,1,0,0,1,1,0,0"}, 1, 8, 25, 8.333333, 25.0, false, false},     // 12 cpi, 4 lines per inch
      {{"I,6,1,0,0,2,2,1,1"}, 1, 5, 33, 5.882353, 33.333332, true, true},  // 17 cpi, 3 lines
      {{"I,6,1,0,0,7,7"}, 1, 10, 16, 10.0, 16.666666, false, true},        // 10 cpi, 6 lines
      // The unit line after the raster still gives the graphic steps.
      {{"I,6,0,10,10", "I,5,3"}, 0, 10, 10, 10 / 0.72, 10 / 0.72, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.back());
    TDesignModel m(definition_);
    m.designer_settings = &ds_;
    m.ReadTemplate(c.text);
    EXPECT_EQ(m.settings.raster_kind, c.kind);
    EXPECT_EQ(m.settings.raster_x, c.x);
    EXPECT_EQ(m.settings.raster_y, c.y);
    // The steps are fractions and need a tolerance, while the raster itself is a whole number and
    // is compared exactly.
    EXPECT_NEAR(m.settings.step_x, c.step_x, 1e-6);
    EXPECT_NEAR(m.settings.step_y, c.step_y, 1e-6);
    EXPECT_EQ(m.settings.show_raster, c.show);
    EXPECT_EQ(m.settings.align_raster, c.align);
  }
}

TEST_F(DesignModelText, BackgroundOfNoSizeWritesBackAsReadAndPrintsOverThePaper) {
  TDesignModel m(definition_);
  m.ReadTemplate({"I,2,0,900,1000,1,2,3,4", "I,7,1,1,0,3,4,0,0,C:\\obr\\a,b.bmp"});
  // The design keeps the rectangle it read, so the line writes back unchanged...
  EXPECT_EQ(m.settings.bg_width, 0);
  EXPECT_EQ(m.settings.bg_height, 0);
  const TPredloha written = Written(m);
  EXPECT_NE(std::find(written.begin(), written.end(), "I,7,1,1,0,3,4,0,0,C:\\obr\\a,b.bmp"), written.end());
  // ...and the engine, given it back, prints the background over the paper.
  m.HandBack();
  // A size of 0 is replaced by the paper size from the I,2 line, 900 by 1000, but only in the
  // definition. The design still holds 0, or the line could not be written back unchanged.
  EXPECT_EQ(definition_.bg_width, 900);
  EXPECT_EQ(definition_.bg_height, 1000);
  EXPECT_EQ(m.settings.bg_file, "C:\\obr\\a,b.bmp");  // the rest of the line, commas and all
  EXPECT_TRUE(m.settings.own_background);
  EXPECT_TRUE(m.settings.print_background);
  EXPECT_FALSE(m.settings.not_whole_paper);
}

TEST_F(DesignModelText, FunctionLinesTakeTheirDefaults) {
  TDesignModel m(definition_);
  // The numbers 5, 0 and 1 on the lines do not decide the order; the functions stay in the order
  // of their lines. "F," still makes a function with empty fields, hence four in all.
  m.ReadTemplate({"F,5,A,\"a\",0,\"1\",1,\"#1\",2,10,1", "F,0,B,\"b\",1,\"\",0,\"x\",0,0,0,9",
                  "F,1,C,\"c\",0,\"0\",0,\"#2\",0,0,0,-1", "F,", "F"});  // a line of one character is none
  ASSERT_EQ(m.functions.size(), 4u);
  EXPECT_EQ(m.functions[0].name, "A");
  EXPECT_EQ(m.functions[0].format, 2);  // missing
  EXPECT_EQ(m.functions[0].width, 10);
  EXPECT_EQ(m.functions[0].decimals, 1);
  EXPECT_EQ(m.functions[1].format, 2);  // above 4
  EXPECT_EQ(m.functions[2].format, 2);  // below 0
  EXPECT_EQ(m.functions[3].name, "");
  // Written in list order, numbered from 0.
  const TPredloha t = Written(m);
  // With no elements and no details the functions end the text, so the four of them are the last
  // four lines. The missing format is written out as the 2 it was read as.
  EXPECT_EQ(t[t.size() - 4], "F,0,A,\"a\",0,\"1\",1,\"#1\",2,10,1,2");
  EXPECT_EQ(t[t.size() - 1], "F,3,,\"\",0,\"\",0,\"\",0,0,0,2");
}

TEST_F(DesignModelText, ADetailKeepsItsPageSectionsHidden) {
  engine::TSestavaTyp master;
  // Having a master is what makes this definition a detail, and it is set before the model is
  // built and the template read.
  definition_.SetMaster(&master);
  TDesignModel m(definition_);
  // A marker value: had the I,2 line below been applied to the paper, the width would be 900. The
  // columns and the gap of the same line are still taken.
  engine::PageSettings().page_width = 777;
  m.ReadTemplate({"I,2,1,900,1000,1,2,3,4,3,5", "I,3,1,1,40,0", "I,3,4,1,40,0", "I,3,2,1,30,0",
                  "H,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"h\",0,0,0,\"\",0,\"\"",
                  "P,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"p\",0,0,0,\"\",0,\"\"",
                  "T,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"t\",0,0,0,\"\",0,\"\""});
  EXPECT_EQ(engine::PageSettings().page_width, 777);  // a detail's paper is its master's
  EXPECT_EQ(engine::PageSettings().orientation, 0);
  EXPECT_EQ(definition_.columns, 3);
  EXPECT_EQ(definition_.column_gap, 5);
  // The template asks for sections 1 and 4 to be visible and puts an element in each. Both
  // requests are dropped, while section 2 is read normally.
  EXPECT_FALSE(m.sections[1].visible);
  EXPECT_FALSE(m.sections[4].visible);
  EXPECT_TRUE(m.sections[2].visible);
  EXPECT_TRUE(m.sections[1].elements.empty());
  EXPECT_TRUE(m.sections[4].elements.empty());
  EXPECT_EQ(m.sections[2].elements.size(), 1u);
  const TPredloha t = Written(m);
  // Only the visibility is forced to 0; the height 40 from the template is kept and written.
  EXPECT_EQ(t[4], "I,3,1,0,40,0");
  EXPECT_EQ(t[7], "I,3,4,0,40,0");
  // The master is a local and ends with this test body, while definition_ lives on in the fixture,
  // so the link is cut while both still exist.
  definition_.SetMaster(nullptr);
}

TEST_F(DesignModelText, DetailTemplatesFollowPrefixed) {
  engine::TSestavaTyp d0, d1;
  // Setting the master is enough to make these details part of what the model writes; they are
  // numbered in the order they were attached, D0 and then D1.
  d0.SetMaster(&definition_);
  d1.SetMaster(&definition_);
  d0.Predloha = {"I,0,\"Detail\"", "T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\""};
  d1.Predloha = {"I,5,2"};
  TDesignModel m(definition_);
  const TPredloha t = Written(m);
  ASSERT_GE(t.size(), 3u);
  // The two lines of d0 and the one of d1 close the text, each carrying its detail's prefix in
  // front of the unchanged line.
  EXPECT_EQ(t[t.size() - 3], "D0,I,0,\"Detail\"");
  EXPECT_EQ(t[t.size() - 1], "D1,I,5,2");
  // The design reader leaves them to the details.
  m.ReadTemplate(t);
  // The text read here contains a T line behind the prefix D0. Taken for the master's own, it
  // would have put an element in section 2.
  EXPECT_TRUE(m.sections[2].elements.empty());
  d0.SetMaster(nullptr);
  d1.SetMaster(nullptr);
}

TEST_F(DesignModelText, DefinitionTextsOfAnyContentOpen) {
  const TPredloha odd = {
      "", "I", "I,", "Z", "T,", "F", "I,2", "I,2,abc,def", "I,3,99,1,1,1", "I,3,-1", "I,3,2,1,99999999999",
      "I,4", "I,4,0", "I,5,77", "I,6,1,0,0,-5,-5", "I,7,1", "S5,1,0,0,0,10,10", "U,1", "D0,T,1",
      "T,999,1,2,3", "T,1,\"unclosed", "\"\"\"", ",,,,,,", std::string(5000, ','), std::string(3, '\0'),
      "I,2,2147483647,2147483647,-2147483648,9,9,9,9,2147483647,2147483647",
  };
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 rng(42);
  // Mostly line codes, digits, commas and quotes, so that random lines often get past the first
  // character and into the reading of fields. Their length runs from 0 to 59.
  const std::string alphabet = "IFZHTKPSUD0123456789,\"-#;x ";
  TPredloha random = odd;
  for (int i = 0; i < 2000; ++i) {
    std::string l;
    const int n = static_cast<int>(rng() % 60);
    for (int k = 0; k < n; ++k) l += alphabet[rng() % alphabet.size()];
    random.push_back(l);
  }
  // The cast gives both entries the type pointer to const, without which the list would have no
  // single element type. The second text starts with all the odd lines, so the random ones are
  // read on top of them.
  for (const TPredloha* text : {&odd, static_cast<const TPredloha*>(&random)}) {
    engine::ResetPageSettings();
    TDesignModel m(definition_);
    m.designer_settings = &ds_;
    ASSERT_TRUE(m.ReadTemplate(*text));
    const TPredloha written = Written(m);
    // What the designer made of it reads back unchanged, here and in the engine.
    TDesignModel again(definition_);
    again.designer_settings = &ds_;
    again.ReadTemplate(written);
    EXPECT_EQ(Written(again), written);
    engine::TSestavaTyp read;
    read.SetPredloha(written);
    EXPECT_EQ(read.groups.size(), m.groups.size());
    // One of the odd lines asks for a width of 2147483647, so the reader has to limit the paper
    // size it accepts.
    EXPECT_LE(engine::PageSettings().page_width, 1000000);
  }
}

// Adds the recording of changes to the fixture. A change is made on the model first and recorded
// afterwards, because a step holds the paper as it is after the change.
class DesignModelHistory : public DesignModelText {
 protected:
  // Puts one more text element in the body and records it.
  static void InsertElement(TDesignModel& m, int n) {
    // The line is given without its section code, since the section is passed separately. The
    // number n goes into a position and into the text, so no two inserted elements write the same
    // line.
    m.CreateElementFromLine(m.sections[2], "1,0," + std::to_string(n) + ",0,100,20,Arial,10,0,0,0,0,238,\"e" +
                                               std::to_string(n) + "\",0,0,0,\"\",0,\"\"");
    // The argument is the kind of change, from which the step gets its name: 1 is "vložení prvku",
    // and the 5 used further below is "změna výšky oddílu".
    m.RecordChange(1);
  }
};

TEST_F(DesignModelHistory, UndoAndRedoRestoreThePaper) {
  definition_.Predloha = kRichTemplate;
  TDesignModel m(definition_);
  m.designer_settings = &ds_;
  // Reads the definition's text and makes it the first step of the history, the one that undoing
  // cannot go behind.
  ASSERT_TRUE(m.LoadBaseVariant());
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.sections[2].elements.size(), 2u);
  const TPredloha base = Written(m);

  InsertElement(m, 1);
  m.sections[0].height = 300;
  m.RecordChange(5);
  EXPECT_TRUE(m.Modified());
  EXPECT_EQ(m.History().UndoHint(), "Zrušit změna výšky oddílu");
  const TPredloha last = Written(m);

  ASSERT_TRUE(m.Undo());
  // The first undo takes back only the height, from 300 to 120. The inserted element is a step of
  // its own, so the section still has three.
  EXPECT_EQ(m.sections[0].height, 120);
  EXPECT_EQ(m.sections[2].elements.size(), 3u);
  EXPECT_EQ(m.History().RedoHint(), "Znovu změna výšky oddílu");
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(Written(m), base);
  // At the base there is nothing left to undo: the call returns false, and the hint turns to the
  // general wording without a change name.
  EXPECT_FALSE(m.Undo());
  EXPECT_EQ(m.History().UndoHint(), "Zrušit změny");
  ASSERT_TRUE(m.Redo());
  ASSERT_TRUE(m.Redo());
  EXPECT_FALSE(m.Redo());
  EXPECT_EQ(Written(m), last);
  EXPECT_EQ(m.groups.size(), 2u);  // a redo does not add the groups twice
}

TEST_F(DesignModelHistory, TheLimitComesFromTheSettings) {
  TDesignModel m(definition_);
  m.designer_settings = &ds_;
  m.LoadBaseVariant();  // an empty definition: an empty base
  EXPECT_EQ(m.History().Limit(), 10);
  for (int i = 1; i <= 10; ++i) InsertElement(m, i);
  int undone = 0;
  while (m.Undo()) ++undone;
  // The base and ten insertions are 11 steps for a limit of 10, so the oldest was dropped. The ten
  // that remain allow nine undos, down to the paper with one element.
  EXPECT_EQ(undone, 9);  // the base is gone
  EXPECT_EQ(m.sections[2].elements.size(), 1u);

  // A shorter history from the settings keeps the newest steps and the paper.
  ds_.PocetUndo = 3;
  // Back to the newest step before shortening, so that the three kept steps are those with 8, 9
  // and 10 elements and the paper stays at 10.
  for (int i = 0; i < 9; ++i) m.Redo();
  m.ApplyHistoryLength();
  EXPECT_EQ(m.History().Limit(), 3);
  EXPECT_EQ(m.History().Count(), 3);
  EXPECT_EQ(m.sections[2].elements.size(), 10u);
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(m.sections[2].elements.size(), 9u);
  definition_.Predloha = kRichTemplate;
  m.LoadBaseVariant();
  // Loading twice must replace the paper and not add to it: two groups and two elements remain,
  // with nothing left of the nine elements from before.
  m.LoadBaseVariant();
  EXPECT_EQ(m.History().Limit(), 3);
  EXPECT_EQ(m.groups.size(), 2u);
  EXPECT_EQ(m.sections[2].elements.size(), 2u);
}

TEST_F(DesignModelHistory, SavingKeepsOnlyTheCurrentStepUnlessAskedNotTo) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    ds_.UndoSave = keep;
    TDesignModel m(definition_);
    m.designer_settings = &ds_;
    m.LoadBaseVariant();
    InsertElement(m, 1);
    InsertElement(m, 2);
    // Going back one step makes the middle one current, so the test can tell keeping the current
    // step from keeping the newest.
    m.Undo();
    m.Saved();
    EXPECT_FALSE(m.Modified());
    // Three steps are the base and both insertions. When only one is kept, it is the current step,
    // and the paper still shows its single element.
    EXPECT_EQ(m.History().Count(), keep ? 3 : 1);
    EXPECT_EQ(m.sections[2].elements.size(), 1u);
    EXPECT_EQ(m.History().Name(m.History().Current()), "vložení prvku");
  }
}

}  // namespace
}  // namespace pel::reportdesigner::design
