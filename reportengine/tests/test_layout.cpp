#include <gtest/gtest.h>

#include <QPicture>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "reportengine/tests/report_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::reportengine;
using namespace pel::reportengine::testing;

namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
  }
  void TearDown() override { ResetPageSettings(); }

  // A report over numbered rows.
  void Prepare(TSestava& r, const std::vector<std::string>& lines, int rows) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, NumberedRows(rows));
    r.clock = [] { return 46000.5; };
    r.SetPredloha(lines);
  }
};

// Each element of a page as its place and the lines it shows.
std::vector<std::string> PageTexts(const TStranaPrvku& page) {
  std::vector<std::string> v;
  for (const auto& e : page.Elements()) {
    std::string t = std::to_string(e->left) + "," + std::to_string(e->top) + "," + std::to_string(e->width) + ":";
    if (e->lines)
      for (int i = e->first_line; i <= e->last_line; ++i) t += e->lines->Line(i).Text() + "|";
    v.push_back(t);
  }
  return v;
}

}  // namespace

TEST_F(Layout, MaxRecordsOneAndEndPageOne) {
  TSestava r;
  Prepare(r, {PageLine(800, 100), SectionLine(osBody, 20), TextLine("T", 2, "0", 0, 0, 100, 20)}, 12);
  r.MaxRecords = 1;
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 1);
  EXPECT_EQ(r.output->Page(0).Count(), 1);

  TSestava p;
  Prepare(p, {PageLine(800, 100), SectionLine(osBody, 20), TextLine("T", 2, "0", 0, 0, 100, 20)}, 12);
  p.EndPage = 1;
  ASSERT_EQ(p.RunLayout(true), TSestError::seOK);
  EXPECT_EQ(p.output->PageCount(), 1);
  EXPECT_EQ(p.output->Page(0).Count(), 5);  // 100 / 20
  EXPECT_LT(p.record_count, 12);
}

TEST_F(Layout, BodiesBreakPagesWithFootersAndHeaders) {
  TSestava r;
  Prepare(r,
          {PageLine(800, 100), SectionLine(osPageHeader, 10), SectionLine(osBody, 30), SectionLine(osPageFooter, 10),
           TextLine("H", 1, "0", 0, 0, 100, 10, "hlava"), TextLine("T", 2, "0", 0, 0, 100, 20),
           TextLine("P", 5, "3", 0, 0, 100, 10)},
          5);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 3);  // 80 usable: two bodies a page
  auto p1 = PlacedTexts(*r.output, 1);
  ASSERT_NE(Find(p1, "hlava"), nullptr);
  EXPECT_EQ(Find(p1, "hlava")->top, 0);
  ASSERT_NE(Find(p1, "3"), nullptr);
  EXPECT_EQ(Find(p1, "3")->top, 10);
  ASSERT_NE(Find(p1, "2"), nullptr);  // the page number in the footer
  EXPECT_EQ(Find(p1, "2")->top, 90);
}

TEST_F(Layout, GroupFootersAndHeadersShowTheirRecords) {
  TSestava r;
  r.SetData({"Stredisko", "Jmeno"}, {TFieldTypeS::ftsString, TFieldTypeS::ftsString},
            {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"B", "b2"}});
  r.clock = [] { return 46000.5; };
  r.SetPredloha({PageLine(800, 1000), SectionLine(osBody, 10), "I,4,0,\"Stredisko\",1,10,1,10,0",
                 TextLine("T", 2, "1", 0, 0, 100, 10), TextLine("S0", 2, "0", 0, 0, 100, 10),
                 TextLine("U0", 2, "1", 0, 0, 100, 10), TextLine("U0", 5, "5", 200, 0, 100, 10)});
  ASSERT_EQ(r.groups[0]->expression, "#Stredisko");
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  auto p = PlacedTexts(*r.output, 0);
  std::vector<std::string> order;
  std::sort(p.begin(), p.end(), [](const Placed& a, const Placed& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  for (const auto& x : p) order.push_back(x.text);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "a1", "a2", "a2", "2", "B", "b1", "b2", "b2", "2"}));
}

// A group's key is read again once the record is counted and the page
// begun: a key that reads the row's number or the group's own count (and
// one read after a page footer printed) must give the groups today's
// breaks, whether the records share a page or each begins one.
TEST_F(Layout, GroupKeysReadTheRecordAsItStandsAfterItIsCounted) {
  struct Case {
    const char* expression;
    int page_height;
    bool page_footer;
    const char* pages;
    bool group_footer = true;
  };
  const std::vector<Case> cases = {
      {"#Stredisko", 1000, false, "A a1 a2 a2 2 B b1 b2 b2 2"},
      {"#Stredisko", 20, false, "A a1|a2 a2 2|B b1|b2 b2 2"},
      {"#Stredisko", 30, true, "A a1 P|a2 a2 2 P|B b1 P|b2 b2 2 P"},
      {"%3", 1000, false, "A a1 a2 b1 b2 b2 4"},
      {"%3", 20, false, "A a1|a2 b1|b2 b2 4"},
      {"%6", 1000, false, "A a1 a2 a2 2 B b1 b1 1 B b2 b2 1"},
      {"%6", 20, false, "A a1|a2 a2 2|B b1|b1 1|B b2|b2 1"},
      // Without a group footer nothing is printed between the key's two
      // reads when the group changes.
      {"#Stredisko", 1000, false, "A a1 a2 B b1 b2", false},
      {"#Stredisko", 20, false, "A a1|a2|B b1|b2", false},
      {"%3", 1000, false, "A a1 a2 b1 b2", false},
      {"%3", 20, false, "A a1|a2 b1|b2", false},
      {"%6", 20, false, "A a1|a2|B b1|B b2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " on pages of " + std::to_string(c.page_height));
    TSestava r;
    r.SetData({"Stredisko", "Jmeno"}, {TFieldTypeS::ftsString, TFieldTypeS::ftsString},
              {{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"B", "b2"}});
    r.clock = [] { return 46000.5; };
    std::vector<std::string> lines = {PageLine(800, c.page_height), SectionLine(osBody, 10),
                                      std::string("I,4,0,\"Stredisko\",1,10,") + (c.group_footer ? "1" : "0") +
                                          ",10,0",
                                      TextLine("T", 2, "1", 0, 0, 100, 10),
                                      TextLine("S0", 2, "0", 0, 0, 100, 10),
                                      TextLine("U0", 2, "1", 0, 0, 100, 10),
                                      TextLine("U0", 5, "5", 200, 0, 100, 10)};
    if (c.page_footer) {
      lines.push_back(SectionLine(osPageFooter, 10));
      lines.push_back(TextLine("P", 1, "0", 0, 0, 100, 10, "P"));
    }
    r.SetPredloha(lines);
    r.groups[0]->expression = c.expression;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    std::string pages;
    for (int page = 0; page < r.output->PageCount(); ++page) {
      auto p = PlacedTexts(*r.output, page);
      std::sort(p.begin(), p.end(), [](const Placed& a, const Placed& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
      });
      if (page > 0) pages += "|";
      for (std::size_t i = 0; i < p.size(); ++i) pages += (i ? " " : "") + p[i].text;
    }
    EXPECT_EQ(pages, c.pages);
  }
}

TEST_F(Layout, AGrowingTextSplitsOverTwoPagesAndPushesWhatIsBelow) {
  std::string words;
  for (int i = 0; i < 120; ++i) words += "slovo ";
  TSestava r;
  Prepare(r,
          {PageLine(800, 200), SectionLine(osBody, 40), TextLine("T", 1, "0", 0, 0, 300, 20, words, 16 + 64),
           TextLine("T", 1, "0", 0, 25, 100, 15, "pod")},
          1);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 2);
  auto p0 = PlacedTexts(*r.output, 0);
  auto p1 = PlacedTexts(*r.output, 1);
  EXPECT_EQ(Find(p0, "pod"), nullptr);
  ASSERT_NE(Find(p1, "pod"), nullptr);
  // The text's parts together hold every word once.
  std::string joined;
  for (const auto& x : p0) joined += x.text;
  for (const auto& x : p1)
    if (x.text != "pod") joined += x.text;
  EXPECT_EQ(joined, words);
  // "pod" stands below the second part, moved by the growth.
  int second_part_bottom = 0;
  for (const auto& x : p1)
    if (x.text != "pod") second_part_bottom = x.top + x.height;
  EXPECT_EQ(Find(p1, "pod")->top, second_part_bottom - 20 + 25);
}

TEST_F(Layout, OverlappingGrowingElementsAreAllPrinted) {
  TSestava r;
  Prepare(r,
          {PageLine(800, 1000), SectionLine(osBody, 100), TextLine("T", 1, "0", 400, 10, 300, 20, "druhy", 16 + 64),
           TextLine("T", 1, "0", 0, 0, 300, 50, "prvni", 16 + 64)},
          1);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  auto p0 = PlacedTexts(*r.output, 0);
  EXPECT_NE(Find(p0, "prvni"), nullptr);
  EXPECT_NE(Find(p0, "druhy"), nullptr);
}

TEST_F(Layout, ThreeColumnsOfLabels) {
  TSestava r;
  Prepare(r, {PageLine(900, 1000, 3, 30), SectionLine(osBody, 20), TextLine("T", 2, "0", 5, 0, 100, 20)}, 4);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  auto p = PlacedTexts(*r.output, 0);
  ASSERT_NE(Find(p, "4"), nullptr);
  EXPECT_EQ(Find(p, "4")->top, 20);
  EXPECT_EQ(Find(p, "4")->left, 5);
  EXPECT_EQ(Find(p, "2")->left, 5 + 310);
  EXPECT_EQ(Find(p, "3")->left, 5 + 620);
  EXPECT_EQ(Find(p, "3")->top, 0);
}

TEST_F(Layout, TotalPagesOnTheFirstPage) {
  TSestava r;
  Prepare(r,
          {PageLine(800, 100), SectionLine(osPageHeader, 20), SectionLine(osBody, 20),
           TextLine("H", 5, "4", 0, 0, 100, 20), TextLine("T", 2, "0", 200, 0, 100, 20)},
          20);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 5);
  EXPECT_NE(Find(PlacedTexts(*r.output, 0), "5"), nullptr);
}

TEST_F(Layout, CharacterModeSnapsToTheLineGrid) {
  TSestava r;
  Prepare(r,
          {PageLine(800, 1000), "I,6,1,0,0,0,1", SectionLine(osReportHeader, 20), SectionLine(osBody, 17),
           TextLine("Z", 1, "0", 0, 0, 100, 10, "zacatek"), TextLine("T", 2, "0", 0, 0, 100, 10)},
          1);
  ASSERT_FLOAT_EQ(r.line_height, 16.666666f);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  EXPECT_EQ(Find(PlacedTexts(*r.output, 0), "1")->top, 17);
}

TEST_F(Layout, ATwoPageDetailMovesTheRestOfTheMastersBody) {
  TSestava master;
  TSestava detail;
  detail.SetMaster(&master);
  detail.SetData({"Radek"}, {TFieldTypeS::ftsString}, NumberedRows(14));
  master.SetData({"Cislo"}, {TFieldTypeS::ftsString}, {{"M"}});
  master.clock = detail.clock = [] { return 46000.5; };
  master.SetPredloha({PageLine(800, 100), SectionLine(osBody, 40), TextLine("T", 2, "0", 0, 0, 100, 10),
                      "T,15,0,0,10,700,10", TextLine("T", 1, "0", 0, 25, 100, 10, "za detailem"),
                      "D0," + SectionLine(osBody, 10), "D0," + TextLine("T", 2, "0", 0, 0, 100, 10)});
  ASSERT_EQ(master.RunLayout(true), TSestError::seOK);
  // 14 detail rows of 10 starting at 10: rows 1-9 on page 0, 10-14 on page 1.
  ASSERT_EQ(master.output->PageCount(), 2);
  auto p1 = PlacedTexts(*master.output, 1);
  ASSERT_NE(Find(p1, "14"), nullptr);
  ASSERT_NE(Find(p1, "za detailem"), nullptr);
  // 5 below the detail's end, as it stood 5 below the sub-report's box.
  EXPECT_EQ(Find(p1, "za detailem")->top, Find(p1, "14")->top + 10 + 5);
}

TEST_F(Layout, TheProgressWindowsButtonStopsTheRun) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* h = host.get();
  platform::ScopedDialogHost scope(std::move(host));
  h->press_progress_cancel();
  TSestava r;
  Prepare(r, {PageLine(800, 100), SectionLine(osBody, 20), TextLine("T", 2, "0", 0, 0, 100, 20)}, 50);
  EXPECT_EQ(r.RunLayout(true), TSestError::sePreruseno);
  EXPECT_EQ(r.record_count, 1);
  EXPECT_EQ(h->open_progress_bars(), 0);
}

TEST_F(Layout, TheOwnerFeedsTheReportThroughEvents) {
  TSestava r;
  int calls = 0;
  std::vector<std::string> values = {"1,5", "1.5", "abc"};
  std::size_t at = 0;
  r.SetFieldNames({"Castka"});
  r.OnStepData = [&](TSestava&, TStepDir dir) {
    if (dir == TStepDir::sdFirst) {
      at = 0;
      return TStepResult::srBof;
    }
    if (at + 1 >= values.size()) return TStepResult::srEof;
    ++at;
    return TStepResult::srOK;
  };
  r.OnGetData = [&](TSestava& s) {
    ++calls;
    s.field_captions[0] = values[at];
  };
  r.OnTiskOddilu = [&](TSestava&, int index, bool& print) { print = index != osReportFooter; };
  r.IsStored = true;
  r.SetPredloha({PageLine(800, 1000), SectionLine(osBody, 20), SectionLine(osReportFooter, 20),
                 TextLine("T", 2, "0", 0, 0, 100, 20), TextLine("K", 1, "0", 0, 0, 100, 20, "konec"),
                 "F,0,Soucet,\"\",0,\"0\",0,\"#1\",2,15,2,2", TextLine("T", 6, "Soucet", 200, 0, 100, 20)});
  for (char sep : {',', '.'}) {
    pel::core::SetDecimalSeparator(sep);
    ASSERT_EQ(r.Generate(), TSestError::seOK);
    auto p = PlacedTexts(*r.output, 0);
    EXPECT_EQ(Find(p, "konec"), nullptr);
    EXPECT_NE(Find(p, sep == ',' ? "3,00" : "3.00"), nullptr);  // 1.5 + 1.5 + 0
  }
  pel::core::SetDecimalSeparator(',');
  EXPECT_GE(calls, 3);

  TSestava none;
  EXPECT_EQ(none.StepData(TStepDir::sdFirst), TStepResult::srBoth);
}

// A field element reads a field's type, text and number in one call; for
// a report fed by its owner's events that call must answer what the three
// separate questions answer, whatever the caption holds.
TEST_F(Layout, AFieldFedByEventsReadsInOneCallAsItsSeparateAnswers) {
  struct Case {
    int index;
    TFieldTypeS type;
    std::string text;
    double number;
  };
  const std::vector<Case> cases = {
      {0, TFieldTypeS::ftsUnknown, "1,5", 1.5},       // a number in the caption
      {1, TFieldTypeS::ftsUnknown, "-", 0},           // the dash of an empty amount
      {2, TFieldTypeS::ftsUnknown, "abc", 0},         // a text
      {3, TFieldTypeS::ftsMemo, "", 7},               // a memo shows no caption, but counts it
      {4, TFieldTypeS::ftsUnknown, "", 0},            // an empty caption
      {5, TFieldTypeS::ftsUnknown, "Položka ?", 0},  // past the fields
      {-1, TFieldTypeS::ftsUnknown, "Položka ?", 0},
  };
  TSestava r;
  r.SetFieldNames({"A", "B", "C", "D", "E"});
  r.OnStepData = [](TSestava&, TStepDir) { return TStepResult::srOK; };
  r.OnGetData = [](TSestava& s) { s.field_captions = {"1,5", "-", "abc", "7", ""}; };
  r.OnGetDataType = [](TSestava&, int index, TFieldTypeS& t) {
    if (index == 3) t = TFieldTypeS::ftsMemo;
  };
  (void)r.StepData(TStepDir::sdFirst);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TCalcType v;
    v.kind = kCalcText;
    v.null = true;
    v.text = "the last record's text";
    v.number = 99;
    const TFieldTypeS t = r.GetFieldValue(c.index, v);
    EXPECT_EQ(t, c.type);
    EXPECT_EQ(v.text, c.text);
    EXPECT_DOUBLE_EQ(v.number, c.number);
    EXPECT_EQ(v.kind, kCalcAny);
    EXPECT_FALSE(v.null);

    EXPECT_EQ(t, r.GetFieldDataType(c.index));
    EXPECT_EQ(v.text, t == TFieldTypeS::ftsMemo ? r.GetFieldMemo(c.index) : r.GetFieldText(c.index));
    EXPECT_DOUBLE_EQ(v.number, r.GetFieldNumberOfType(c.index, t));
  }
}

// A field read as its caption holds, on every record, the number its
// caption reads as then, whatever the record before read: the same
// figure again, another, a text, back to a figure an earlier record read,
// the same caption under another decimal separator the owner sets, two
// fields of one caption, figures of every length that differ in a byte.
TEST_F(Layout, AFieldReadAsItsCaptionHoldsTheNumberItsCaptionReadsAsOnEveryRecord) {
  struct Record {
    std::vector<std::string> captions;
    char separator = ',';
  };
  const std::vector<Record> records = {
      {{"12", "1,5"}},          {{"12", "1,5"}},           {{"12,25", "1,5"}},     {{"12", "abc"}},
      {{"-", "1,5"}},           {{"", " 7"}},              {{"12", "1,5"}},        {{"12", "1,5"}, ';'},
      {{"12", "1,5"}, ';'},     {{"12", "1,5"}},           {{"1,5", "12"}},        {{"1,5", "1,5"}},
      {{"12345678901234567", "1,5"}}, {{"12345678901234567", "-3,5"}}, {{"-3,5", "-3,5"}},
      // Figures of every length the numbers are kept for and past it, each
      // followed by one that differs from it in one byte only, in the
      // middle of the figure.
      {{"123", "7"}},           {{"173", "7"}},            {{"123,45", "7"}},       {{"223,45", "7"}},
      {{"223,55", "7"}},        {{"12345,678901", "7"}},   {{"13345,678901", "7"}}, {{"13345,679901", "7"}},
      {{"1234567890,123456789", "7"}},                     {{"1234567891,123456789", "7"}},
      {{"1234567891,124456789", "7"}},                     {{"123456789012345678901234", "7"}},
      {{"123456789112345678901234", "7"}},                 {{"1234567890123456789012345", "7"}},
      {{"1234567891123456789012345", "7"}},                {{"1234567891123456789012345", "7"}},
  };
  const char kept_separator = pel::core::DecimalSeparator();
  TSestava r;
  r.SetFieldNames({"A", "B"});
  std::size_t at = 0;
  r.OnStepData = [&](TSestava&, TStepDir dir) {
    at = dir == TStepDir::sdFirst ? 0 : at + 1;
    return at < records.size() ? TStepResult::srOK : TStepResult::srEof;
  };
  r.OnGetData = [&](TSestava& s) {
    if (at >= records.size()) return;
    s.field_captions = records[at].captions;
    pel::core::SetDecimalSeparator(records[at].separator);
  };
  r.clock = [] { return 46000.5; };
  r.SetPredloha({PageLine(800, 2000), SectionLine(osBody, 10), TextLine("T", 2, "0", 0, 0, 100, 10),
                 TextLine("T", 2, "1", 100, 0, 100, 10), TextLine("T", 2, "0", 200, 0, 100, 10)});
  std::vector<std::vector<double>> numbers;
  std::vector<std::vector<std::string>> texts;
  r.OnTiskOddilu = [&](TSestava& s, int index, bool&) {
    if (index != osBody) return;
    numbers.emplace_back();
    texts.emplace_back();
    for (const auto& e : s.Section(osBody).elements) {
      numbers.back().push_back(e->value.number);
      texts.back().push_back(e->value.text);
    }
  };
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  pel::core::SetDecimalSeparator(kept_separator);
  ASSERT_EQ(numbers.size(), records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    SCOPED_TRACE(k);
    const Record& record = records[k];
    pel::core::SetDecimalSeparator(record.separator);
    const std::vector<double> want = {TextToNumber(record.captions[0]), TextToNumber(record.captions[1]),
                                      TextToNumber(record.captions[0])};
    pel::core::SetDecimalSeparator(kept_separator);
    ASSERT_EQ(numbers[k].size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(numbers[k][i], want[i]) << i;
    EXPECT_EQ(texts[k], (std::vector<std::string>{record.captions[0], record.captions[1], record.captions[0]}));
  }
}

TEST_F(Layout, AbsurdSizesInADefinitionAreHeldWithinBounds) {
  TSestava r;
  Prepare(r,
          {PageLine(800, 1000), SectionLine(osBody, 2000000000),
           "T,1,0,-2147483648,2147483647,2147483647,2147483647,Arial,2147483647,0,0,80,15,238,\"x y z\",2147483647,0,0,\"\",0,\"\"",
           "T,8,8,0,0,2147483647,2147483647,,2147483647,0,0,15,11,0"},
          2);
  const auto& e = *r.Section(osBody).elements[0];
  EXPECT_EQ(e.width, 1000000);
  EXPECT_EQ(e.font.size, 1638);
  EXPECT_EQ(r.Section(osBody).elements[1]->line_width, 1000);
  EXPECT_NO_THROW((void)r.RunLayout(true));
  std::string pdf;
  EXPECT_NO_THROW(r.output->WritePdf(pdf));
}

// A run whose caller takes finished pages (a data set written member by
// member) hands each page over whole, in order, while it still lays out
// the rest, and frees it; a report that prints its page count hands them
// over only at the end, once the count is written on them, and holds no
// more of them as objects while it lays out the rest.
TEST_F(Layout, FinishedPagesAreHandedOverWholeAndFreed) {
  const std::vector<std::string> with_footers = {
      PageLine(800, 100),         SectionLine(osPageHeader, 10), SectionLine(osBody, 30),
      SectionLine(osPageFooter, 10), TextLine("H", 1, "0", 0, 0, 100, 10, "hlava"), TextLine("T", 2, "0", 0, 0, 100, 20),
      TextLine("P", 5, "3", 0, 0, 100, 10)};
  const std::vector<std::string> with_page_count = {PageLine(800, 100), SectionLine(osPageHeader, 20),
                                                    SectionLine(osBody, 20), TextLine("H", 5, "4", 0, 0, 100, 20),
                                                    TextLine("T", 2, "0", 200, 0, 100, 20)};
  struct Case {
    const char* name;
    const std::vector<std::string>* lines;
    int rows, pages, handed;
    int most_open;  // pages with elements while it lays out: the page packed last too
  } cases[] = {{"page footers", &with_footers, 9, 5, 4, 2}, {"page count", &with_page_count, 20, 5, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava whole;
    Prepare(whole, *c.lines, c.rows);
    ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(whole.output->PageCount(), c.pages);

    TSestava r;
    Prepare(r, *c.lines, c.rows);
    std::vector<int> handed;
    int most_open = 0, most_open_laying_out = 0;
    r.OnTiskOddilu = [&](TSestava&, int, bool&) {
      int open = 0;
      for (int i = 0; i < r.output->PageCount(); ++i) open += r.output->Page(i).Count() > 0 ? 1 : 0;
      most_open_laying_out = std::max(most_open_laying_out, open);
    };
    r.output->finished_page_sink = [&](int page) {
      handed.push_back(page);
      const auto got = PlacedTexts(*r.output, page), want = PlacedTexts(*whole.output, page);
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].top, want[i].top);
      }
      int open = 0;
      for (int i = 0; i < r.output->PageCount(); ++i) open += r.output->Page(i).Count() > 0 ? 1 : 0;
      most_open = std::max(most_open, open);
    };
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), c.pages);
    std::vector<int> expected;
    for (int i = 0; i < c.handed; ++i) expected.push_back(i);
    EXPECT_EQ(handed, expected);
    EXPECT_LE(most_open, 2);
    EXPECT_LE(most_open_laying_out, c.most_open);
    for (int i = 0; i < c.pages; ++i) {
      SCOPED_TRACE(i);
      if (i < c.handed) {
        EXPECT_EQ(r.output->Page(i).Count(), 0);
      } else {
        EXPECT_EQ(PlacedTexts(*r.output, i).size(), PlacedTexts(*whole.output, i).size());
      }
    }
  }
}

// A run for an output shown whole that keeps its pages packed: none of
// them is held as objects after the run, and every reader, whatever the
// order it asks the pages in (on from page to page, backwards, jumping
// over the whole pages packed every so many), gets each page as a run that
// holds them all laid it out, the page count filled in, its metafile and
// text the same bytes. A print range cut short drops the last pages, and
// the pages put back in their places are again the same.
TEST_F(Layout, PagesKeptPackedReadAsTheRunLaidThemOut) {
  const std::vector<std::string> with_page_count = {
      PageLine(800, 100),        SectionLine(osPageHeader, 20),        SectionLine(osBody, 20),
      TextLine("H", 5, "4", 0, 0, 100, 20), TextLine("T", 2, "0", 200, 0, 100, 20),
      TextLine("T", 2, "1", 320, 0, 100, 20)};
  const std::vector<std::string> with_footers = {
      PageLine(800, 100),         SectionLine(osPageHeader, 10), SectionLine(osBody, 30),
      SectionLine(osPageFooter, 10), TextLine("H", 1, "0", 0, 0, 100, 10, "hlava"), TextLine("T", 2, "0", 0, 0, 100, 20),
      TextLine("P", 5, "3", 0, 0, 100, 10)};
  struct Case {
    const char* name;
    const std::vector<std::string>* lines;
    int rows, end_page, pages;
    const char* count_item;  // the page count as its item shows it, where it does
  } cases[] = {{"page count", &with_page_count, 200, 9999, 50, "0,0,100:50|"},
               {"page footers", &with_footers, 90, 9999, 45, nullptr},
               {"print range cut short", &with_page_count, 200, 37, 37, nullptr}};
  const auto texts_of = [](const TStranaPrvku& page) { return PageTexts(page); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava whole, kept;
    for (TSestava* r : {&whole, &kept}) {
      Prepare(*r, *c.lines, c.rows);
      r->EndPage = c.end_page;
    }
    kept.keep_pages_packed = true;
    ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(kept.RunLayout(true), TSestError::seOK);
    const TSestVystup& w = *whole.output;
    TSestVystup& o = *kept.output;
    ASSERT_EQ(w.PageCount(), c.pages);
    ASSERT_EQ(o.PageCount(), c.pages);
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(o.Page(i).Count(), 0) << "page " << i << " held as objects";
    std::vector<int> orders[3];
    for (int i = 0; i < c.pages; ++i) orders[0].push_back(i);
    orders[1].assign(orders[0].rbegin(), orders[0].rend());
    for (int i = 0; i < c.pages; ++i) orders[2].push_back((i * 17 + 5) % c.pages);
    for (const auto& order : orders)
      for (int i : order) {
        SCOPED_TRACE(i);
        const auto page = o.ReadPage(i);
        ASSERT_GT(page->Count(), 0);
        EXPECT_EQ(texts_of(*page), texts_of(*w.ReadPage(i)));
      }
    if (c.count_item) {
      const auto last_text = texts_of(*o.ReadPage(c.pages - 1));
      EXPECT_NE(std::find(last_text.begin(), last_text.end(), c.count_item), last_text.end());
    }
    for (int i : orders[2]) {
      std::string got, want;
      ASSERT_TRUE(o.WritePageMetafile(got, i, true));
      ASSERT_TRUE(w.WritePageMetafile(want, i, true));
      EXPECT_EQ(got, want) << "metafile of page " << i;
    }
    std::string got, want;
    ASSERT_TRUE(o.WriteText(got, 1, c.pages, 1, {}));
    ASSERT_TRUE(w.WriteText(want, 1, c.pages, 1, {}));
    EXPECT_EQ(got, want);
    std::string got_pdf, want_pdf;
    ASSERT_TRUE(o.WritePdf(got_pdf));
    ASSERT_TRUE(w.WritePdf(want_pdf));
    EXPECT_EQ(got_pdf.size(), want_pdf.size());
    // The two files are written a moment apart, and the creation time they
    // carry, and the identifier made from it, may fall on either side of a
    // second.
    const auto undated = [](std::string pdf) {
      const auto blank = [&pdf](const char* mark, const char* digits) {
        for (std::size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1))
          for (std::size_t i = at + std::char_traits<char>::length(mark);
               i < pdf.size() && std::char_traits<char>::find(digits, std::char_traits<char>::length(digits), pdf[i]);
               ++i)
            pdf[i] = '0';
      };
      blank("(D:", "0123456789");
      blank("/ID[<", "0123456789ABCDEFabcdef<>");
      return pdf;
    };
    EXPECT_TRUE(undated(got_pdf) == undated(want_pdf));
    o.UnpackKeptPages();
    for (int i = 0; i < c.pages; ++i) EXPECT_EQ(texts_of(o.Page(i)), texts_of(w.Page(i))) << "page " << i;
  }
}

// A page kept packed whose file failed under the output (cut short, a
// byte changed, the file gone) is no page: reading it, and every writer,
// the page picture and the search that would take it, stop with the
// page's message instead of giving what could be read as the page. Pages
// before the damage read on as the run laid them out, again after the
// failure too.
TEST_F(Layout, APageKeptPackedThatItsFileNoLongerGivesBackIsAnErrorNotAWrongPage) {
  const std::vector<std::string> lines = {
      PageLine(800, 100),         SectionLine(osPageHeader, 10), SectionLine(osBody, 30),
      SectionLine(osPageFooter, 10), TextLine("H", 1, "0", 0, 0, 100, 10, "hlava"), TextLine("T", 2, "0", 0, 0, 100, 20),
      TextLine("P", 5, "3", 0, 0, 100, 10)};
  struct Case {
    const char* name;
    TFileDamage damage;
    bool early_pages_read;  // the pages before the damage
  } cases[] = {{"cut short", TFileDamage::kCut, true},
               {"a byte changed", TFileDamage::kByteChanged, true},
               {"gone", TFileDamage::kGone, false}};
  TSestava whole;
  Prepare(whole, lines, 90);
  ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
  const TSestVystup& w = *whole.output;
  ASSERT_EQ(w.PageCount(), 45);
  const int last = w.PageCount() - 1;
  const auto texts_of = [](const TSestVystup& o, int page) { return PageTexts(*o.ReadPage(page)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava kept;
    Prepare(kept, lines, 90);
    kept.keep_pages_packed = true;
    const std::set<int> before = UnnamedFiles();
    ASSERT_EQ(kept.RunLayout(true), TSestError::seOK);
    const std::vector<int> made = UnnamedFilesSince(before);
    ASSERT_EQ(made.size(), 1u) << "the file the pages are kept in";
    TSestVystup& o = *kept.output;
    ASSERT_EQ(o.PageCount(), 45);
    // The first page read puts every packed byte in the file.
    ASSERT_EQ(texts_of(o, 0), texts_of(w, 0));
    ASSERT_TRUE(DamageFile(made[0], c.damage));

    try {
      (void)o.ReadPage(last);
      ADD_FAILURE() << "the last page read as if whole";
    } catch (const TPageUnreadable& e) {
      EXPECT_NE(std::string(e.what()).find("Stránku 45 sestavy nelze načíst"), std::string::npos) << e.what();
    }
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"text", [&] { std::string s; (void)o.WriteText(s, 1, o.PageCount(), 1, {}); }},
        {"RTF", [&] { std::string s; o.WriteRtf(s); }},
        {"HTML", [&] { std::string s; o.WriteHtmlPage(s, "", last, "strana"); }},
        {"metafile", [&] { std::string s; (void)o.WritePageMetafile(s, last, true); }},
        {"XLS", [&] { std::string s; (void)o.WriteXls(s, -1, {}, false); }},
        {"PDF", [&] { std::string s; (void)o.WritePdf(s); }},
        {"printer form", [&] { std::string s; (void)o.WritePrinterForm(s, last + 1, last + 1, "t", 1); }},
        {"page picture", [&] { QPicture p; (void)o.RenderPage(last, false, 1.0, p); }},
        {"search", [&] { (void)o.Search(1, o.PageCount(), {}, false, "HLAVA"); }}};
    for (const auto& [name, read] : readers) {
      SCOPED_TRACE(name);
      EXPECT_THROW(read(), TPageUnreadable);
    }
    if (c.early_pages_read) {
      for (int i : {5, 1, 20}) EXPECT_EQ(texts_of(o, i), texts_of(w, i)) << "page " << i;
    } else {
      EXPECT_THROW((void)o.ReadPage(5), TPageUnreadable);
    }
  }
}

// A run that hands its pages over once it knows their count packs them
// into a file of its own meanwhile: a file cut short, changed or gone
// under it by the time they come back fails the run, the pages handed
// over before the damage being the ones laid out.
TEST_F(Layout, APageTheRunsOwnFileNoLongerGivesBackFailsTheRun) {
  const std::vector<std::string> with_page_count = {PageLine(800, 100), SectionLine(osPageHeader, 20),
                                                    SectionLine(osBody, 20), TextLine("H", 5, "4", 0, 0, 100, 20),
                                                    TextLine("T", 2, "0", 200, 0, 100, 20)};
  TSestava whole;
  Prepare(whole, with_page_count, 2000);
  ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(whole.output->PageCount(), 500);
  for (TFileDamage damage : {TFileDamage::kCut, TFileDamage::kByteChanged, TFileDamage::kGone}) {
    SCOPED_TRACE(static_cast<int>(damage));
    TSestava r;
    Prepare(r, with_page_count, 2000);
    const std::set<int> before = UnnamedFiles();
    bool damaged = false;
    int taken = 0;
    r.output->finished_page_sink = [&](int page) {
      // The first page comes back once every page is packed and the file
      // written out; it is read a buffer at a time, the pages far smaller.
      if (!damaged)
        for (int fd : UnnamedFilesSince(before)) damaged = DamageFile(fd, damage);
      // A page not read back goes without its elements, never with others.
      if (r.output->Page(page).Count() > 0) {
        const auto got = PlacedTexts(*r.output, page), want = PlacedTexts(*whole.output, page);
        EXPECT_EQ(got.size(), want.size()) << "page " << page;
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i].text, want[i].text);
      }
      ++taken;
    };
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_TRUE(damaged);
    // What the page-by-page run answers seWriteFile for.
    EXPECT_TRUE(r.output->packed_pages_lost);
    EXPECT_EQ(taken, 499);  // the last page, never packed, the run hands over after
  }
}

// A figure that changes from record to record (one line, several cut to
// its box, none) while finished pages are handed over: the elements of
// every second page, held by whoever took them (a series that draws them
// later) after the run let go of the page, show their own records' texts
// to the end, as the pages of a run that keeps every page do; so do the
// pages as they are handed over. Whatever the run does with the lines of
// texts it laid out before must leave lines still held as they were.
TEST_F(Layout, FiguresOfPagesStillHeldShowTheirOwnTextsWhileLaterRecordsAreLaidOut) {
  const std::vector<std::string> definition = {
      PageLine(800, 110), SectionLine(osPageHeader, 10), SectionLine(osBody, 40), SectionLine(osPageFooter, 10),
      TextLine("T", 2, "1", 200, 0, 60, 35, "", tfWordWrap), TextLine("T", 2, "0", 0, 0, 100, 20)};
  const std::vector<std::string> figures = {"25 9", "Mzda za říjen a listopad a prosinec", "", "7"};
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 24; ++i) {
    const std::string& f = figures[static_cast<std::size_t>(i) % figures.size()];
    rows.push_back({std::to_string(i), f.empty() ? f : f + " " + std::to_string(i)});
  }
  const auto prepare = [&](TSestava& r) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, rows);
    r.clock = [] { return 46000.5; };
    r.SetPredloha(definition);
  };
  const auto texts_of = [](const std::vector<std::unique_ptr<TVystPrvek>>& elements) {
    std::vector<std::string> v;
    for (const auto& e : elements) {
      std::string t = std::to_string(e->left) + "," + std::to_string(e->top) + ":";
      if (e->lines)
        for (int i = e->first_line; i <= e->last_line; ++i) t += e->lines->Line(i).Text() + "|";
      v.push_back(t);
    }
    return v;
  };
  TSestava whole;
  prepare(whole);
  ASSERT_EQ(whole.RunLayout(true), TSestError::seOK);
  ASSERT_GT(whole.output->PageCount(), 8);

  TSestava r;
  prepare(r);
  std::vector<std::vector<std::unique_ptr<TVystPrvek>>> held(static_cast<std::size_t>(whole.output->PageCount()));
  int handed = 0;
  r.output->finished_page_sink = [&](int page) {
    ++handed;
    const auto& elements = r.output->Page(page).Elements();
    EXPECT_EQ(texts_of(elements), texts_of(whole.output->Page(page).Elements())) << "page " << page;
    if (page % 2 == 1)
      for (const auto& e : elements) held[static_cast<std::size_t>(page)].push_back(e->Share());
  };
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), whole.output->PageCount());
  ASSERT_GT(handed, 6);
  for (int page = 1; page < handed; page += 2) {
    SCOPED_TRACE(page);
    EXPECT_EQ(r.output->Page(page).Count(), 0);
    EXPECT_EQ(texts_of(held[static_cast<std::size_t>(page)]), texts_of(whole.output->Page(page).Elements()));
  }
  // The figures' texts did come in their lengths: a cut one shows two lines.
  bool several = false;
  for (const auto& e : whole.output->Page(0).Elements())
    several = several || (e->lines && e->last_line > e->first_line);
  for (int page = 1; page < whole.output->PageCount() && !several; ++page)
    for (const auto& e : whole.output->Page(page).Elements())
      several = several || (e->lines && e->last_line > e->first_line);
  EXPECT_TRUE(several);
}

// The same texts come back record after record (a payslip's captions, a
// name printed again): each record's element shows its own text broken
// into the lines a report of that record alone gives it, whichever texts
// came before.
// Every record's fields show what the run reads for that record, the
// captions its rows fill or what the owner makes of them: a caption that
// differs from the record before in one byte anywhere (of the lengths read
// in one, two or more words) or not at all, a type event making a memo of
// every second record (wrapped in its narrow box), a class made from the
// run answering its own text. Their pages are those of a class made from
// the run that reads every field through its own answer.
TEST_F(Layout, EachRecordsFieldsShowWhatTheRunReadsForThatRecord) {
  std::vector<std::string> names;
  for (const auto& [base, changed] : std::vector<std::pair<std::string, std::string>>{
           {"a", "b"},
           {"ab", "ac"},
           {"abc", "aXc"},
           {"ab de", "abXde"},
           {"abc efg", "abc efX"},
           {"abcd fgh", "abcdXfgh"},
           {"abcdef hijkl", "abcdefXhijkl"},
           {"abcdefghijkl", "abcdefghijXl"},
           {"abcdefgh jklmnop", "Xbcdefgh jklmnop"},
           {"abcdefgh jklmnopq", "abcdefgh jklmnoXq"},
           {"abcdefghijk mnopqrstuvwx", "abcdefghijkXmnopqrstuvwx"},
           {"abcdefghijkl", ""}}) {
    names.push_back(base);
    names.push_back(changed);
    names.push_back(changed);
  }
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({std::to_string(i + 1), names[i]});
  const auto memo_event = [](TSestava& s, int index, TFieldTypeS& t) {
    if (index == 1 && std::stoi(s.field_captions.at(0)) % 2 == 0) t = TFieldTypeS::ftsMemo;
  };
  // Reads every field through its own answer, `answer` making of it what
  // it will, and types it as `type` does.
  struct Answering : TSestava {
    std::function<TFieldTypeS(TSestava&, int, TCalcType&, TFieldTypeS)> answer;
    std::function<TFieldTypeS(TSestava&, int, TFieldTypeS)> type = [](TSestava&, int, TFieldTypeS t) { return t; };
    TFieldTypeS GetFieldValue(int index, TCalcType& value) override {
      return answer(*this, index, value, TSestava::GetFieldValue(index, value));
    }
    TFieldTypeS GetFieldDataType(int index) override { return type(*this, index, TSestava::GetFieldDataType(index)); }
  };
  const auto answering = [](auto answer, auto type) {
    auto r = std::make_unique<Answering>();
    r->answer = answer;
    r->type = type;
    return std::unique_ptr<TSestava>(std::move(r));
  };
  const auto as_read = [](TSestava&, int, TFieldTypeS t) { return t; };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TSestava>()> make;
    // What shows each record's field, where told, and a run whose pages
    // these are, where told: a class made from the run reads its fields
    // through its own answer, whatever the run's shortcuts.
    std::function<std::string(std::size_t record, const std::string& caption)> shown;
    std::function<std::unique_ptr<TSestava>()> same_as;
  };
  const std::vector<Case> cases = {
      {"fed by its rows", [] { return std::make_unique<TSestava>(); },
       [](std::size_t, const std::string& caption) { return caption; },
       [&] { return answering([](TSestava&, int, TCalcType&, TFieldTypeS t) { return t; }, as_read); }},
      {"a type event making a memo of every second record",
       [&] {
         auto r = std::make_unique<TSestava>();
         r->OnGetDataType = memo_event;
         return r;
       },
       nullptr,
       [&] {
         auto r = answering([](TSestava&, int, TCalcType&, TFieldTypeS t) { return t; }, as_read);
         r->OnGetDataType = memo_event;
         return r;
       }},
      {"a class made from the run",
       [&] {
         return answering(
             [](TSestava&, int index, TCalcType& v, TFieldTypeS t) {
               if (index == 1) v.text = "> " + v.text;
               return t;
             },
             as_read);
       },
       [](std::size_t, const std::string& caption) { return "> " + caption; }, nullptr},
  };
  const auto run = [&](TSestava& r) {
    // The rows untyped, as an owner feeding the run its captions reads
    // them; the case's own type event stays.
    const auto type_event = r.OnGetDataType;
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, rows);
    r.OnGetDataType = type_event;
    r.clock = [] { return 46000.5; };
    r.SetPredloha({PageLine(800, 2000), SectionLine(osBody, 40), TextLine("T", 2, "1", 0, 0, 300, 40),
                   TextLine("T", 2, "1", 320, 0, 45, 40), TextLine("T", 2, "0", 400, 0, 100, 20)});
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TSestava> r = c.make();
    ASSERT_NO_FATAL_FAILURE(run(*r));
    const auto placed = PlacedTexts(*r->output, 0);
    const std::size_t n = names.size();
    if (c.same_as) {
      const std::unique_ptr<TSestava> want = c.same_as();
      ASSERT_NO_FATAL_FAILURE(run(*want));
      std::string want_page, got_page;
      ASSERT_TRUE(want->output->WritePageMetafile(want_page, 0, true));
      ASSERT_TRUE(r->output->WritePageMetafile(got_page, 0, true));
      EXPECT_TRUE(got_page == want_page);
    }
    if (!c.shown) continue;
    std::vector<std::string> shown(n);
    for (const Placed& p : placed)
      if (p.left == 0 && static_cast<std::size_t>(p.top / 40) < n) shown[static_cast<std::size_t>(p.top / 40)] = p.text;
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(shown[i], c.shown(i + 1, names[i])) << "record " << i + 1;
  }
}

// A wrapped text longer than its box shows the lines that fit, the first
// of those it gives in a box tall enough for all; a growing one in the
// page's header shows all of them, whatever its box; a text of one line
// that one line. So for every record, new names and a name again alike.
TEST_F(Layout, ATextShowsTheLinesOfItsBoxThatFitAndAGrowingOneAllOfThem) {
  const std::vector<std::string> names = {"Jana Nováková Dvořáková Svobodová Procházková", "Petr Malý",
                                          "Eva Horáková Černá Veselá", "Eva Horáková Černá Veselá", ""};
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({std::to_string(i + 1), names[i]});
  TSestava r;
  r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, rows);
  r.clock = [] { return 46000.5; };
  // A page a record, its name in the header too.
  r.SetPredloha({PageLine(800, 400), SectionLine(osPageHeader, 30), SectionLine(osBody, 300, 1),
                 TextLine("H", 2, "1", 0, 0, 60, 12, "", tfWordWrap | tfGrows),
                 TextLine("T", 2, "1", 0, 0, 60, 25, "", tfWordWrap),
                 TextLine("T", 2, "1", 100, 0, 60, 250, "", tfWordWrap), TextLine("T", 2, "1", 200, 0, 400, 25)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), static_cast<int>(names.size()));
  // The lines each element of a page shows, by its left edge and top.
  const auto lines_at = [&](int page, int left, int top) {
    std::vector<std::string> shown;
    for (const auto& e : r.output->Page(page).Elements()) {
      if (e->left != left || e->top != top) continue;
      EXPECT_TRUE(shown.empty());
      if (e->lines)
        for (int i = e->first_line; i <= e->last_line; ++i) shown.push_back(e->lines->Line(i).Text());
      if (shown.empty()) shown.emplace_back();
    }
    return shown;
  };
  for (int page = 0; page < static_cast<int>(names.size()); ++page) {
    SCOPED_TRACE(names[static_cast<std::size_t>(page)]);
    const auto all = lines_at(page, 100, 30);
    const auto fit = lines_at(page, 0, 30);
    ASSERT_FALSE(all.empty());
    ASSERT_FALSE(fit.empty());
    EXPECT_LE(fit.size(), all.size());
    EXPECT_TRUE(std::equal(fit.begin(), fit.end(), all.begin()));
    EXPECT_EQ(lines_at(page, 0, 0), all);
    const std::string name = pel::core::FromUtf8(pel::core::CodeTable::Windows1250, names[static_cast<std::size_t>(page)]);
    EXPECT_EQ(lines_at(page, 200, 30), std::vector<std::string>{name});
  }
  // The long names take more lines than the short box holds.
  EXPECT_LT(lines_at(0, 0, 30).size(), lines_at(0, 100, 30).size());
  EXPECT_LT(lines_at(2, 0, 30).size(), lines_at(2, 100, 30).size());
}

TEST_F(Layout, TextsThatRepeatFromRecordToRecordAreLaidOutAsIfAlone) {
  const std::vector<std::string> names = {"Jan Novák", "Jan Novák", "Jan Novák", "Petra Dvořáková Svobodová",
                                          "Jan Novák", "Jan Novák", "Petra Dvořáková Svobodová"};
  const std::vector<std::string> definition = {
      PageLine(800, 1000), SectionLine(osBody, 40), TextLine("T", 1, "0", 0, 0, 150, 15, "Výplatní lístek"),
      TextLine("T", 2, "1", 200, 0, 90, 40, "", tfWordWrap)};
  // Each element's lines by record (its top over the body's height).
  const auto lines_by_record = [](const TSestVystup& o, int left) {
    std::vector<std::vector<std::string>> by_record;
    for (const auto& e : o.Page(0).Elements()) {
      if (e->left != left || !e->lines) continue;
      const auto record = static_cast<std::size_t>(e->top / 40);
      if (by_record.size() <= record) by_record.resize(record + 1);
      for (int i = e->first_line; i <= e->last_line; ++i) by_record[record].push_back(e->lines->Line(i).Text());
    }
    return by_record;
  };
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({std::to_string(i + 1), names[i]});
  TSestava r;
  r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, rows);
  r.SetPredloha(definition);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 1);
  const auto captions = lines_by_record(*r.output, 0);
  const auto placed = lines_by_record(*r.output, 200);
  ASSERT_EQ(captions.size(), names.size());
  ASSERT_EQ(placed.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i + 1));
    TSestava alone;
    alone.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, {rows[i]});
    alone.SetPredloha(definition);
    ASSERT_EQ(alone.RunLayout(true), TSestError::seOK);
    EXPECT_EQ(captions[i], lines_by_record(*alone.output, 0).at(0));
    EXPECT_EQ(placed[i], lines_by_record(*alone.output, 200).at(0));
  }
  // The long name does not fit one line of the narrow box.
  EXPECT_GT(placed[3].size(), placed[0].size());
}

// A cell's UTF-8 text becomes the Windows-1250 bytes of its lines as the
// suite's conversion gives them, whatever it holds: Czech letters, the
// signs of three UTF-8 bytes, letters Windows-1250 lacks (kept in UTF-8
// beside the bytes) and bytes that are no UTF-8 at all. Each record's line
// is also what the same text gives when laid out alone, so a text does not
// take over what the cell before it left behind.
TEST_F(Layout, CellTextsBecomeTheBytesOfTheirLinesWhateverTheyHold) {
  struct Case {
    std::string text;
    std::optional<std::string> kept;  // the line's UTF-8 form; unchecked for bytes that are no UTF-8
  };
  const std::vector<Case> cases = {
      {"Řehoř Žák", ""},                          // two-byte letters only
      {"Ďábelská Ťuťu 1234", ""},                 // more of them, and digits
      {"„Cena“ – 5 €", ""},                       // signs of three bytes, in Windows-1250
      {"Ωmega", "Ωmega"},                         // a two-byte letter Windows-1250 lacks
      {"Jiří Олександр", "Jiří Олександр"},       // Czech beside Cyrillic
      {"plain ASCII", ""},
      {"a\xC3", std::nullopt},                   // a lead byte at the end
      {"b\xC3(c", std::nullopt},                 // a lead byte before no continuation
      {"\xC1\xA1x", std::nullopt},              // an overlong form of "a"
  };
  const std::vector<std::string> definition = {PageLine(800, 2000), SectionLine(osBody, 40),
                                               TextLine("T", 2, "0", 0, 0, 700, 20)};
  const auto lines_of = [](const TSestVystup& o) {
    std::vector<std::pair<std::string, std::string>> lines;  // bytes, UTF-8 kept
    for (const auto& e : o.Page(0).Elements())
      if (e->lines && e->lines->Count() > 0) lines.emplace_back(e->lines->Line(0).Text(), e->lines->Line(0).utf8);
    return lines;
  };
  std::vector<std::vector<std::string>> rows;
  for (const auto& c : cases) rows.push_back({c.text});
  TSestava r;
  r.SetData({"Text"}, {TFieldTypeS::ftsString}, rows);
  r.SetPredloha(definition);
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  auto all = lines_of(*r.output);
  ASSERT_EQ(all.size(), cases.size());
  // The page holds its elements in drawing order; by record they are the
  // lines of their texts in any order.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string bytes = pel::core::FromUtf8(pel::core::CodeTable::Windows1250, c.text);
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& l) { return l.first == bytes; });
    ASSERT_NE(it, all.end());
    if (c.kept) {
      EXPECT_EQ(it->second, *c.kept);
    }
    TSestava alone;
    alone.SetData({"Text"}, {TFieldTypeS::ftsString}, {{c.text}});
    alone.SetPredloha(definition);
    ASSERT_EQ(alone.RunLayout(true), TSestError::seOK);
    const auto single = lines_of(*alone.output);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], *it);
    all.erase(it);
  }
}

// An element whose laid-out result follows from its definition alone is
// laid out once a run and its lines placed again on the later pages; any
// other is laid out on every page. Either way every page is the bytes a
// run gives in which no element is reused: the same definition with every
// element's print event asked (no handler is set, so nothing else
// changes). The report's own event may change a definition mid-run; what
// was laid out before must then not be placed again.
TEST_F(Layout, ElementsFixedByTheirDefinitionAreLaidOutOnceAndEveryPageIsItsBytesWithoutReuse) {
  enum Lines { kShared, kOwn, kNone };
  // Whether the pages hold the one placed element, one each, the first
  // page its own and the later two one (a field's text laid out twice the
  // same before its lines are kept), or the first and the last page the
  // one the run kept while the second showed another.
  enum Placed { kOnce, kEach, kFromTheSecond, kBackOnTheThird };
  using Adjust = std::function<void(TSiReportElement&)>;
  // The element as the body's print of a record (1, 2, 3) finds it.
  using OnRecord = std::function<void(TSiReportElement&, int)>;
  const std::string caption = TextLine("T", 1, "0", 10, 10, 200, 20, "Výplata", 0, 15, "Arial", 12, 1);
  struct Case {
    const char* name;
    std::string line;
    Lines lines;
    Placed placed;
    Adjust adjust;
    OnRecord on_record;
    // The records' names (the field "1" shows them), and the text the last
    // page's element shows when it is not the first's.
    std::vector<std::string> names = {"Jan", "Jan", "Jan"};
    std::string last_shows = {};
  };
  // The caption renamed on the second record to a text as long as its own
  // that differs in one byte past its first word.
  const auto renamed = [](std::string own, std::string second) -> OnRecord {
    return [own, second](TSiReportElement& e, int record) { e.text = record == 2 ? second : own; };
  };
  const std::vector<Case> cases = {
      {"a caption", caption, kShared, kOnce, {}, {}},
      {"a wrapped caption", TextLine("T", 1, "0", 10, 10, 60, 60, "Výplatní lístek za měsíc", tfWordWrap), kShared,
       kOnce, {}, {}},
      {"a line", "T,7,0,0,70,500,3,,1,0,0,8,15,0", kNone, kOnce, {}, {}},
      {"a frame", "T,8,8,0,100,200,50,,2,12,0,15,11,0", kNone, kOnce, {}, {}},
      {"an ellipse", "T,10,10,0,100,200,50,,1,0,0,15,11,0", kNone, kOnce, {}, {}},
      {"a field that changes", TextLine("T", 2, "0", 10, 10, 100, 20), kOwn, kEach, {}, {}},
      {"a field that repeats", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kFromTheSecond, {}, {}},
      {"a field that repeats and changes on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach,
       {}, {}, {"Jan", "Jan", "Petr"}, "Petr"},
      {"a field that repeats and becomes empty", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach, {}, {},
       {"Jan", "Jan", ""}, ""},
      {"a field that repeats and becomes as long", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach, {}, {},
       {"Jana", "Jana", "Jano"}, "Jano"},
      {"a repeating field an event moves on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach,
       {}, [](TSiReportElement& e, int record) { e.left = record == 3 ? 60 : 10; }},
      {"a repeating field an event widens on the third record",
       TextLine("T", 2, "1", 10, 10, 100, 20, "", 0, 15, "Arial", 12, 1), kOwn, kEach, {},
       [](TSiReportElement& e, int record) { e.width = record == 3 ? 30 : 100; }},
      {"a repeating field an event re-fonts on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn,
       kEach, {},
       [](TSiReportElement& e, int record) {
         e.font.size = record == 3 ? 14 : 10;
         e.font.style = record == 3 ? 1 : 0;
       }},
      {"a repeating field an event sets in a Roman font on the third record", TextLine("T", 2, "1", 10, 10, 100, 20),
       kOwn, kEach, {}, [](TSiReportElement& e, int record) { e.font.name = record == 3 ? "Roman 10cpi" : "Arial"; }},
      {"a repeating field an event aligns otherwise on the third record", TextLine("T", 2, "1", 10, 10, 100, 20),
       kOwn, kEach, {}, [](TSiReportElement& e, int record) { e.alignment = record == 3 ? 2 : 0; }},
      {"a page number", TextLine("T", 5, "3", 10, 10, 100, 20), kOwn, kEach, {}, {}},
      {"a growing caption", TextLine("T", 1, "0", 10, 10, 60, 20, "Výplatní lístek za měsíc", tfGrows | tfWordWrap),
       kOwn, kEach, {}, {}},
      {"a caption hidden on the first record", caption, kOwn, kEach,
       [](TSiReportElement& e) { e.condition = "#1-1"; }, {}},
      {"a turned caption", caption, kNone, kEach, [](TSiReportElement& e) { e.angle = 900; }, {}},
      {"a caption an event renames on the second record", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.text = record == 2 ? "Záloha" : "Výplata"; }},
      {"a caption an event renames to three bytes as long", caption, kNone, kEach, {}, renamed("a1b", "a2b")},
      {"a caption an event renames to six bytes as long", caption, kNone, kEach, {}, renamed("abcdXf", "abcdYf")},
      {"a caption an event renames to twelve bytes as long", caption, kNone, kEach, {},
       renamed("Vyplata 2026", "Vyplata 2126")},
      {"a caption an event renames to twenty bytes as long", caption, kNone, kEach, {},
       renamed("Vyplatni listek 2026", "Vyplatni_listek 2026")},
      {"a caption whose font an event changes", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) {
         e.font.size = record == 2 ? 14 : 12;
         e.font.name = record == 3 ? "Times New Roman" : "Arial";
       }},
      {"a caption an event widens", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.width = record == 2 ? 40 : 200; }},
      {"a caption an event moves right", caption, kShared, kBackOnTheThird, {},
       [](TSiReportElement& e, int record) { e.left = record == 2 ? 60 : 10; }},
      // A "Roman" font is laid out in the face it maps to: the caption laid
      // out before in its own face must not be placed again, nor the
      // "Roman" one in the face after it.
      {"a caption an event sets in a Roman font", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.font.name = record == 2 ? "Roman 10cpi" : "Arial"; }},
      // The colour is read from the definition as the page is drawn, by a
      // page's own element as by one it shares.
      {"a frame whose colour an event changes", "T,8,8,0,100,200,50,,2,12,0,15,11,0", kNone, kOnce, {},
       [](TSiReportElement& e, int record) { e.line_colour = record == 2 ? 0x0000FF : 0; }},
      {"a line an event moves down", "T,7,0,0,70,500,3,,1,0,0,8,15,0", kNone, kBackOnTheThird, {},
       [](TSiReportElement& e, int record) { e.top = record == 2 ? 20 : 0; }},
      // Everything else a caption is placed by, changed for the second
      // record only.
      {"a caption an event moves down", caption, kShared, kBackOnTheThird, {},
       [](TSiReportElement& e, int record) { e.top = record == 2 ? 40 : 10; }},
      {"a caption an event makes taller", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.height = record == 2 ? 45 : 20; }},
      {"a caption an event aligns otherwise", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.alignment = record == 2 ? 2 : 0; }},
      {"a caption an event justifies", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.text_flags = record == 2 ? tfJustify : 0; }},
      {"a caption an event wraps", TextLine("T", 1, "0", 10, 10, 40, 60, "Výplatní lístek", 0), kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.text_flags = record == 2 ? tfWordWrap : 0; }},
      {"a caption an event spaces otherwise", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.pitch = record == 2 ? 3 : 0; }},
      {"a caption an event colours", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.font.colour = record == 2 ? 0x0000FF : 0; }},
      {"a caption an event sets in bold", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.font.style = record == 2 ? 1 : 0; }},
      {"a caption an event gives another character set", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.font.charset = record == 2 ? 238 : 1; }},
      {"a caption an event sets in a fixed pitch", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { e.font.fixed_pitch = record == 2; }},
      {"a caption in a report whose line height an event changes", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) { static_cast<TSestavaTyp*>(e.owner)->line_height = record == 2 ? 30.0f : 0.0f; }},
      {"a caption an event renames to one byte", caption, kNone, kEach, {}, renamed("a", "b")},
      {"a caption an event renames to two bytes as long", caption, kNone, kEach, {}, renamed("ab", "aX")},
      {"a caption an event renames in the middle of three bytes", caption, kNone, kEach, {}, renamed("abc", "aXc")},
      // Laid out anew on the second page, the caption comes back on the
      // third as the run kept it; not so where the second page laid out
      // another text in its place.
      {"a caption an event turns", caption, kNone, kBackOnTheThird, {},
       [](TSiReportElement& e, int record) { e.angle = record == 2 ? 900 : 0; }},
      {"a caption an event makes grow", caption, kNone, kBackOnTheThird, {},
       [](TSiReportElement& e, int record) { e.text_flags = record == 2 ? tfGrows : 0; }},
      {"a caption an event makes a field", caption, kNone, kEach, {},
       [](TSiReportElement& e, int record) {
         e.kind = record == 2 ? ekField : ekText;
         e.value.text = "Záloha";
       }},
      // And everything else a field read as its text is placed by,
      // changed for the third record.
      {"a repeating field an event moves down on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn,
       kEach, {}, [](TSiReportElement& e, int record) { e.top = record == 3 ? 40 : 10; }},
      {"a repeating field an event makes taller on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn,
       kEach, {}, [](TSiReportElement& e, int record) { e.height = record == 3 ? 45 : 20; }},
      {"a repeating field an event wraps on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach,
       {}, [](TSiReportElement& e, int record) { e.text_flags = record == 3 ? tfWordWrap : 0; }},
      {"a repeating field an event spaces otherwise on the third record", TextLine("T", 2, "1", 10, 10, 100, 20),
       kOwn, kEach, {}, [](TSiReportElement& e, int record) { e.pitch = record == 3 ? 3 : 0; }},
      {"a repeating field an event colours on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach,
       {}, [](TSiReportElement& e, int record) { e.font.colour = record == 3 ? 0x0000FF : 0; }},
      {"a repeating field an event sets in a fixed pitch on the third record", TextLine("T", 2, "1", 10, 10, 100, 20),
       kOwn, kEach, {},
       [](TSiReportElement& e, int record) {
         e.font.fixed_pitch = record == 3;
         e.font.charset = record == 3 ? 238 : 1;
       }},
      {"a repeating field in a report whose line height an event changes on the third record",
       TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach, {},
       [](TSiReportElement& e, int record) { static_cast<TSestavaTyp*>(e.owner)->line_height = record == 3 ? 30.0f : 0.0f; }},
      {"a repeating field of one byte that changes on the third record", TextLine("T", 2, "1", 10, 10, 100, 20), kOwn,
       kEach, {}, {}, {"a", "a", "b"}, "b"},
      {"a repeating field of two bytes that changes in the last on the third record",
       TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach, {}, {}, {"ab", "ab", "aX"}, "aX"},
      {"a repeating field of three bytes that changes in the middle on the third record",
       TextLine("T", 2, "1", 10, 10, 100, 20), kOwn, kEach, {}, {}, {"abc", "abc", "aXc"}, "aXc"},
  };
  const auto run = [](TSestava& r, const Case& c, bool reuse) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString},
              {{"1", c.names[0]}, {"2", c.names[1]}, {"3", c.names[2]}});
    r.clock = [] { return 46000.5; };
    r.SetPredloha({PageLine(726, 200), SectionLine(osBody, 150), c.line});
    r.IsStored = true;
    TSiReportElement& e = *r.Section(osBody).elements.at(0);
    if (c.adjust) c.adjust(e);
    if (!reuse) e.print_event = 1;
    int record = 0;
    if (c.on_record)
      r.OnTiskOddilu = [&](TSestava&, int index, bool&) {
        if (index == osBody) c.on_record(e, ++record);
      };
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 3);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava reused, laid_out;
    ASSERT_NO_FATAL_FAILURE(run(reused, c, true));
    ASSERT_NO_FATAL_FAILURE(run(laid_out, c, false));
    TMetafilePageSeries series;
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE(page);
      std::string want, alone, in_series;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(alone, page, true));
      ASSERT_TRUE(series.Write(*reused.output, page, in_series));
      EXPECT_EQ(alone, want);
      EXPECT_EQ(in_series, want);
    }
    // The lines of the element on the pages that show it.
    std::vector<const TRadky*> shown;
    for (int page = 0; page < 3; ++page)
      if (reused.output->Page(page).Count() > 0) shown.push_back(reused.output->Page(page).Element(0).lines.get());
    ASSERT_GE(shown.size(), 2u);
    if (c.lines == kShared) {
      EXPECT_EQ(shown[1], shown[0]);
      EXPECT_EQ(shown.back(), shown[0]);
    } else if (c.lines == kOwn) {
      EXPECT_NE(shown[1], shown[0]);
    }
    std::vector<const TVystPrvek*> placed;
    for (int page = 0; page < 3; ++page)
      if (reused.output->Page(page).Count() > 0) placed.push_back(&reused.output->Page(page).Element(0));
    if (c.placed == kOnce) {
      ASSERT_EQ(placed.size(), 3u);
      EXPECT_EQ(placed[1], placed[0]);
      EXPECT_EQ(placed[2], placed[0]);
      EXPECT_TRUE(placed[0]->IsShared());
    } else if (c.placed == kFromTheSecond) {
      ASSERT_EQ(placed.size(), 3u);
      EXPECT_NE(placed[1], placed[0]);
      EXPECT_EQ(placed[2], placed[1]);
      EXPECT_FALSE(placed[0]->IsShared());
      EXPECT_TRUE(placed[1]->IsShared());
    } else if (c.placed == kBackOnTheThird) {
      ASSERT_EQ(placed.size(), 3u);
      EXPECT_NE(placed[1], placed[0]);
      EXPECT_EQ(placed[2], placed[0]);
      EXPECT_FALSE(placed[1]->IsShared());
    } else {
      for (std::size_t i = 1; i < placed.size(); ++i) EXPECT_NE(placed[i], placed[i - 1]) << i;
      // Nor does the finished run hold any of them.
      for (const TVystPrvek* e : placed) EXPECT_FALSE(e->IsShared());
    }
    if (c.names[2] != c.names[0]) {
      const TVystPrvek& last = reused.output->Page(2).Element(0);
      ASSERT_TRUE(last.lines);
      EXPECT_EQ(last.lines->Count() > 0 ? last.lines->Line(0).Text() : std::string(), c.last_shows);
    }
    // The first page freed, after the run let go of what it held, the
    // later pages still show what they showed.
    reused.output->Page(0).Release();
    laid_out.output->Page(0).Release();
    for (int page = 1; page < 3; ++page) {
      SCOPED_TRACE(page);
      std::string want, alone;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(alone, page, true));
      EXPECT_EQ(alone, want);
    }
  }
}

// What a run reuses (the lines of a text that came as the last time, the
// elements fixed by their definition) never shows on a page: each page of
// a run is the bytes of the same run with reuse switched off, whether the
// element's lines were reused or had to be laid out anew.
TEST_F(Layout, ReusedLayoutGivesThePagesOfARunWithoutReuse) {
  // How the pages that show the element hold its lines (any way, where
  // only the bytes tell).
  enum Lines { kAllShared, kSharedFromTheThird, kEachOwn, kAny };
  using OnRecord = std::function<void(TSiReportElement&, int)>;
  const std::vector<std::vector<std::string>> same_name = {{"1", "Jan"}, {"2", "Jan"}, {"3", "Jan"}};
  struct Case {
    const char* name;
    std::vector<std::string> elements;  // the first is the one looked at
    Lines lines;
    std::size_t shown;  // on how many pages
    OnRecord on_record = {};
    std::vector<std::vector<std::string>> rows = {};
    // The print event of the section's last element, which is placed
    // first, by record: it may change what the elements after it are
    // placed by.
    std::function<void(TSestava&, int)> on_last_element = {};
    // Where the element stands on the second page, when that is looked at.
    std::optional<int> left_on_the_second = {};
    // The page's height: above 200 the body (150) prints more than once a
    // page, each record at a place of its own.
    int page_height = 200;
    // How many elements of its own the run made for the element, when
    // that is looked at: one for each place it shows unchanged at.
    std::optional<std::size_t> own_elements = {};
    // The report's other events, set before the run.
    std::function<void(TSestava&)> prepare = {};
  };
  const std::string caption = TextLine("T", 1, "0", 10, 60, 200, 20, "Výplata");
  const std::string name = TextLine("T", 2, "1", 10, 10, 100, 20);
  const std::string frame = "T,8,8,0,90,200,50,,2,12,0,15,11,0";
  // A parameter of the report, and the month it holds.
  const std::string parameter = TextLine("T", 4, "0", 10, 10, 100, 20);
  const std::function<void(TSestava&)> month = [](TSestava& r) { r.Parametry = {"Leden 2027"}; };
  // Seven, or eleven, records of one name.
  const std::vector<std::vector<std::string>> seven(7, {"1", "Jan"});
  const std::vector<std::vector<std::string>> eleven(11, {"1", "Jan"});
  // Three records a page, at three places; five, one more than the run
  // holds places of an element for.
  const int three_a_page = 460, five_a_page = 760;
  const std::vector<Case> cases = {
      {"a caption", {caption, name}, kAllShared, 3},
      {"a field whose text repeats", {name, caption}, kSharedFromTheThird, 3},
      {"a field whose text changes", {TextLine("T", 2, "0", 10, 10, 100, 20), caption}, kEachOwn, 3},
      {"a page number", {TextLine("T", 5, "3", 10, 10, 100, 20)}, kEachOwn, 3},
      {"the same text in another font", {name}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.font.size = record == 3 ? 14 : 10; }},
      {"the same text in another face", {name}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.font.name = record == 3 ? "Times New Roman" : "Arial"; }},
      {"the same text in a narrower box", {TextLine("T", 2, "1", 10, 10, 100, 20, "", tfWordWrap)}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.width = record == 3 ? 20 : 100; }},
      {"the same text aligned otherwise", {name}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.alignment = record == 3 ? 2 : 0; }},
      {"the same text in a Roman font", {name}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.font.name = record == 3 ? "Roman 10cpi" : "Arial"; }},
      // The face a "Roman" font maps to, in the size and pitch it maps to.
      {"the same text in a Roman font, then in the face it maps to", {name}, kEachOwn, 3,
       [](TSiReportElement& e, int record) {
         e.font.name = record < 3 ? "Roman 10cpi" : "Courier New";
         if (record == 3) {
           e.font.size = RomanFontSize(TFontSpec{"Roman 10cpi"});
           e.font.fixed_pitch = true;
           e.font.charset = 238;
           e.pitch = static_cast<int>(RomanCharWidth("Roman 10cpi", 0));
         }
       }},
      // Hidden on one page, the caption comes back on the next as it was.
      {"a caption an event hides on the second record", {caption, name}, kAllShared, 2,
       [](TSiReportElement& e, int record) { e.condition = record == 2 ? "#1-2" : ""; }},
      {"a growing text", {TextLine("T", 2, "1", 10, 10, 60, 15, "", tfGrows | tfWordWrap), caption}, kEachOwn, 3},
      {"a caption hidden when the first record prints", {TextLine("T", 1, "0", 10, 60, 200, 20, "Výplata"), name},
       kEachOwn, 2, [](TSiReportElement& e, int) { e.condition = "#1-1"; }},
      // The name grows on the second record and pushes the caption down:
      // its lines stay, its place does not.
      {"a caption below a growing name",
       {TextLine("T", 1, "0", 10, 40, 200, 20, "Výplata"), TextLine("T", 2, "1", 10, 10, 60, 15, "", tfGrows | tfWordWrap)},
       kAllShared, 3, {}, {{"1", "Jan"}, {"2", "Petra Dvořáková Svobodová Nováková"}, {"3", "Jan"}}},
      {"a caption placed after an event that changes the report's line height on the second record",
       {caption, name}, kEachOwn, 3, {}, {},
       [](TSestava& r, int record) { r.line_height = record == 2 ? 30.0f : 0.0f; }},
      {"a caption placed after an event that moves the column on the second record", {caption, name}, kAllShared, 3,
       {}, {}, [](TSestava& r, int record) { r.output->column_offset = record == 2 ? 50 : 0; }, 60},
      // A page of several records places the element at several places,
      // each page at the same ones: what the run placed at one of them is
      // shown again there, never at another place, nor once the element
      // reads otherwise.
      {"a caption at three places a page", {caption, name}, kAllShared, 7, {}, seven, {}, {}, three_a_page, 3},
      {"a field whose text repeats at three places a page", {name, caption}, kAny, 7, {}, seven, {},
       {}, three_a_page},
      {"a caption at five places a page", {caption, name}, kAllShared, 11, {}, eleven, {}, {}, five_a_page},
      // Hidden on one record, the caption is held for the places of a page
      // in another order than the name placed before it: it is still shown
      // again at each place as what the run placed there, one element for
      // each place.
      {"a caption hidden on the first record at three places a page", {caption, name}, kAny, 6,
       [](TSiReportElement& e, int record) { e.condition = record == 1 ? "#1-2" : ""; }, seven, {}, {}, three_a_page,
       3},
      {"a caption hidden on the second record at three places a page", {caption, name}, kAny, 6,
       [](TSiReportElement& e, int record) { e.condition = record == 2 ? "#1-2" : ""; }, seven, {}, {}, three_a_page,
       3},
      {"a caption an event renames on the fifth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.text = record == 5 ? "Záloha" : "Výplata"; }, seven, {}, {},
       three_a_page},
      {"a caption an event narrows at the second place of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.width = record % 3 == 2 ? 40 : 200; }, seven, {}, {}, three_a_page},
      {"a caption an event moves at the second place of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.left = record % 3 == 2 ? 60 : 10; }, seven, {}, {}, three_a_page},
      // Moved by a body's height, the caption stands where the next
      // record's stands: what the run placed there shows it.
      {"a caption an event moves onto the next place on the second record of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.top = record % 3 == 2 ? 210 : 60; }, seven, {}, {}, three_a_page},
      {"a caption an event makes taller at the second place of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.height = record % 3 == 2 ? 45 : 20; }, seven, {}, {}, three_a_page},
      {"a frame an event makes lower at the second place of every page", {frame, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.height = record % 3 == 2 ? 30 : 50; }, seven, {}, {}, three_a_page},
      {"a frame an event makes lower on the fifth record at three places a page", {frame, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.height = record == 5 ? 30 : 50; }, seven, {}, {}, three_a_page},
      {"a frame an event narrows on the fifth record at three places a page", {frame, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.width = record == 5 ? 120 : 200; }, seven, {}, {}, three_a_page},
      {"a caption an event aligns otherwise at the second place of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.alignment = record % 3 == 2 ? 2 : 0; }, seven, {}, {}, three_a_page},
      {"a caption an event spaces otherwise on the fourth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.pitch = record == 4 ? 3 : 0; }, seven, {}, {}, three_a_page},
      {"a caption an event re-fonts at the third place of every page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) {
         e.font.size = record % 3 == 0 ? 14 : 10;
         e.font.name = record % 3 == 0 ? "Times New Roman" : "Arial";
       },
       seven, {}, {}, three_a_page},
      {"a caption an event sets in bold on the sixth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.font.style = record == 6 ? 1 : 0; }, seven, {}, {}, three_a_page},
      // Each of the font's numbers alone, the only change: the first look
      // reads them as words, and each lies in a part of its own.
      {"a caption an event sets in italics on the fifth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.font.style = record == 5 ? kStyleItalic : 0; }, seven, {}, {},
       three_a_page},
      {"a caption an event colours on the fifth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.font.colour = record == 5 ? 0x00FF0000 : 0; }, seven, {}, {},
       three_a_page},
      {"a caption an event colours a little otherwise on the fifth record at three places a page", {caption, name},
       kAny, 7, [](TSiReportElement& e, int record) { e.font.colour = record == 5 ? 0x00000001 : 0; }, seven, {},
       {}, three_a_page},
      {"a caption an event sets in another charset on the fifth record at three places a page", {caption, name},
       kAny, 7, [](TSiReportElement& e, int record) { e.font.charset = record == 5 ? 204 : 238; }, seven, {}, {},
       three_a_page},
      {"a caption an event sets at a fixed pitch on the fifth record at three places a page", {caption, name}, kAny,
       7, [](TSiReportElement& e, int record) { e.font.fixed_pitch = record == 5; }, seven, {}, {}, three_a_page},
      {"a caption an event sets a point larger on the fifth record at three places a page", {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) { e.font.size = record == 5 ? 11 : 10; }, seven, {}, {}, three_a_page},
      {"a field whose text changes on the fifth record at three places a page", {name, caption}, kAny, 7, {},
       {{"1", "Jan"}, {"2", "Jan"}, {"3", "Jan"}, {"4", "Jan"}, {"5", "Petr"}, {"6", "Jan"}, {"7", "Jan"}}, {}, {},
       three_a_page},
      // A field whose figure changes is laid out anew from what it reads
      // then, never shown with the lines of what it read before: changed
      // in length only, back to what it read two records before, in
      // another font or box, at several places a page.
      {"a field whose text changes in length only", {name, caption}, kEachOwn, 3, {},
       {{"1", "Jan"}, {"2", "Jana"}, {"3", "Jan"}}},
      {"a field whose text changes to one of the same length", {name, caption}, kEachOwn, 3, {},
       {{"1", "1 250"}, {"2", "1 520"}, {"3", "1 250"}}},
      {"a field whose text changes in a font an event changes with it", {name, caption}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.font.size = record == 2 ? 14 : 10; },
       {{"1", "Jan"}, {"2", "Petr"}, {"3", "Jana"}}},
      {"a field whose text changes in a box an event narrows with it", {name, caption}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.width = record == 2 ? 30 : 100; },
       {{"1", "Jan"}, {"2", "Petr Novák"}, {"3", "Jana"}}},
      {"a field whose text changes in a Roman font", {name, caption}, kEachOwn, 3,
       [](TSiReportElement& e, int) { e.font.name = "Roman 10cpi"; }, {{"1", "Jan"}, {"2", "Petr"}, {"3", "Jana"}}},
      {"a field whose text changes at three places a page", {name, caption}, kAny, 7, {},
       {{"1", "Jan"}, {"2", "Petr"}, {"3", "Jan"}, {"4", "Jana"}, {"5", "Jana"}, {"6", "Petr"}, {"7", "Jan"}}, {},
       {}, three_a_page},
      {"a field whose text changes at three places a page while an event re-fonts it at the second", {name, caption},
       kAny, 7, [](TSiReportElement& e, int record) { e.font.size = record % 3 == 2 ? 14 : 10; },
       {{"1", "Jan"}, {"2", "Jan"}, {"3", "Petr"}, {"4", "Petr"}, {"5", "Petr"}, {"6", "Jan"}, {"7", "Jan"}}, {},
       {}, three_a_page},
      // A parameter shows the text the report holds for it when it is
      // placed, which the owner may change between two records.
      {"a parameter", {parameter, caption}, kSharedFromTheThird, 3, {}, {}, {}, {}, 200, {}, month},
      {"a parameter the owner changes on the third record", {parameter, caption}, kEachOwn, 3, {}, {},
       [](TSestava& r, int record) { r.Parametry.at(0) = record == 3 ? "Únor 2027" : "Leden 2027"; }, {}, 200, {},
       month},
      {"a parameter the owner changes in length only on the third record", {parameter, caption}, kEachOwn, 3, {},
       {}, [](TSestava& r, int record) { r.Parametry.at(0) = record == 3 ? "Leden 2027 " : "Leden 2027"; }, {}, 200,
       {}, month},
      {"a parameter in a font an event changes on the third record", {parameter, caption}, kEachOwn, 3,
       [](TSiReportElement& e, int record) { e.font.size = record == 3 ? 14 : 10; }, {}, {}, {}, 200, {}, month},
      {"a parameter past the report's parameters", {TextLine("T", 4, "3", 10, 10, 100, 20), caption}, kAny, 3, {},
       {}, {}, {}, 200, {}, month},
      {"a parameter at three places a page the owner changes on the fifth record", {parameter, caption}, kAny, 7, {},
       seven, [](TSestava& r, int record) { r.Parametry.at(0) = record == 5 ? "Únor 2027" : "Leden 2027"; }, {},
       three_a_page, {}, month},
      // Shown again while the owner holds the same text for it: pointed
      // at another of the report's parameters, it shows that one's.
      {"a parameter an event points at another one on the last record at three places a page", {parameter, caption},
       kAny, 7, [](TSiReportElement& e, int record) { e.number = record == 7 ? 1 : 0; }, seven, {}, {}, three_a_page,
       5, [](TSestava& r) { r.Parametry = {"Leden 2027", "Únor 2027"}; }},
      // A parameter the report does not hold shows the empty text, and is
      // placed again as one it holds, until the owner gives it one.
      {"a parameter of a report that holds none", {parameter, caption}, kSharedFromTheThird, 3, {}, {}, {}, {}, 200,
       2},
      {"a parameter the owner gives on the third record", {parameter, caption}, kEachOwn, 3, {}, {},
       [](TSestava& r, int record) {
         r.Parametry = record == 3 ? std::vector<std::string>{"Únor 2027"} : std::vector<std::string>{};
       }},
      {"a parameter the owner takes away on the third record", {parameter, caption}, kEachOwn, 3, {}, {},
       [](TSestava& r, int record) {
         if (record == 3) r.Parametry.clear();
       },
       {}, 200, {}, month},
      {"a parameter of a report that holds none at three places a page the owner gives on the fifth record",
       {parameter, caption}, kAny, 7, {}, seven,
       [](TSestava& r, int record) {
         r.Parametry = record == 5 ? std::vector<std::string>{"Únor 2027"} : std::vector<std::string>{};
       },
       {}, three_a_page},
      // An element given a print event is asked again, and its event may
      // hide it.
      {"a caption an event gives a print event that hides it on the fifth record at three places a page",
       {caption, name}, kAny, 6, [](TSiReportElement& e, int record) { e.print_event = record == 5 ? 1 : 0; },
       seven, {}, {}, three_a_page, {},
       [](TSestava& r) {
         r.OnPrintElement = [](TSestava&, const TFontSpec&, const std::string&, bool& print) { print = false; };
       }},
      // Aligned otherwise while justified, the caption shows as it did,
      // and the place that shows it keeps showing the one element; narrowed
      // at one place, it is laid out anew, and so placed anew at the other
      // places too.
      {"a justified caption an event aligns otherwise, then narrows on the fifth record at three places a page",
       {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) {
         e.text_flags = tfJustify;
         e.alignment = record >= 2 ? 2 : 0;
         e.width = record == 5 ? 40 : 200;
       },
       seven, {}, {}, three_a_page, 6},
      // Justified while aligned so already, the caption shows the same
      // lines, but a page draws a text in the order its flags give: placed
      // anew at each place, then shown again there.
      {"a caption an event justifies while it is aligned so from the second record at three places a page",
       {caption, name}, kAny, 7,
       [](TSiReportElement& e, int record) {
         e.alignment = 3;
         e.text_flags = record >= 2 ? tfJustify : 0;
       },
       seven, {}, {}, three_a_page, 4},
      {"a caption an event makes a line of its box on the fifth record at three places a page", {caption, name}, kAny,
       7, [](TSiReportElement& e, int record) { e.kind = record == 5 ? ekLine : ekText; }, seven, {}, {},
       three_a_page},
      // Placed after an element whose event moves the run a page on, the
      // caption goes to the page the run stands at then, not to the one
      // the element placed before the event went to.
      {"a caption placed after an event that moves the run a page on on the second record",
       {caption, name, TextLine("T", 1, "0", 10, 110, 200, 20, "Srážky")}, kAllShared, 3, {}, {}, {}, {}, 200, {},
       [](TSestava& r) {
         r.Section(osBody).elements.at(1)->print_event = 1;
         r.OnPrintElement = [printed = 0](TSestava& s, const TFontSpec&, const std::string&, bool&) mutable {
           if (++printed == 2) ++s.output->layout_page;
         };
       }},
  };
  const auto run = [&](TSestava& r, const Case& c, bool reuse) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString},
              c.rows.empty() ? same_name : c.rows);
    r.clock = [] { return 46000.5; };
    std::vector<std::string> definition = {PageLine(726, c.page_height), SectionLine(osBody, 150)};
    definition.insert(definition.end(), c.elements.begin(), c.elements.end());
    r.SetPredloha(definition);
    r.IsStored = true;
    r.reuse_laid_out = reuse;
    TSiReportElement& e = *r.Section(osBody).elements.at(0);
    int record = 0;
    r.OnTiskOddilu = [&](TSestava&, int index, bool&) {
      if (index != osBody) return;
      ++record;
      if (c.on_record) c.on_record(e, record);
    };
    if (c.prepare) c.prepare(r);
    if (c.on_last_element) {
      r.Section(osBody).elements.back()->print_event = 1;
      r.OnPrintElement = [&](TSestava& s, const TFontSpec&, const std::string&, bool&) {
        c.on_last_element(s, record);
      };
    }
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_GE(r.output->PageCount(), 3);
  };
  const auto shown = [](const TSestava& r) {
    const TSiReportElement* e = r.Section(osBody).elements.at(0).get();
    std::vector<const TRadky*> lines;
    for (int page = 0; page < r.output->PageCount(); ++page)
      for (const auto& item : r.output->Page(page).Elements())
        if (item->definition == e) lines.push_back(item->lines.get());
    return lines;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava reused, laid_out;
    ASSERT_NO_FATAL_FAILURE(run(reused, c, true));
    ASSERT_NO_FATAL_FAILURE(run(laid_out, c, false));
    ASSERT_EQ(reused.output->PageCount(), laid_out.output->PageCount());
    for (int page = 0; page < laid_out.output->PageCount(); ++page) {
      SCOPED_TRACE(page);
      std::string want, got;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(got, page, true));
      EXPECT_EQ(got, want);
      EXPECT_EQ(PlacedTexts(*reused.output, page).size(), PlacedTexts(*laid_out.output, page).size());
    }
    if (c.left_on_the_second) {
      const TSiReportElement* e = reused.Section(osBody).elements.at(0).get();
      const auto& on_page = reused.output->Page(1).Elements();
      const auto it =
          std::find_if(on_page.begin(), on_page.end(), [&](const auto& item) { return item->definition == e; });
      ASSERT_NE(it, on_page.end());
      EXPECT_EQ((*it)->left, *c.left_on_the_second);
    }
    const auto lines = shown(reused);
    ASSERT_EQ(lines.size(), c.shown);
    switch (c.lines) {
      case kAllShared:
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[0]) << i;
        break;
      case kSharedFromTheThird:
        EXPECT_NE(lines[1], lines[0]);
        EXPECT_EQ(lines[2], lines[1]);
        break;
      case kEachOwn:
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]) << i;
        break;
      case kAny:
        break;
    }
    if (c.own_elements) {
      const TSiReportElement* e = reused.Section(osBody).elements.at(0).get();
      std::set<const TVystPrvek*> own;
      for (int page = 0; page < reused.output->PageCount(); ++page)
        for (const auto& item : reused.output->Page(page).Elements())
          if (item->definition == e) own.insert(item.get());
      EXPECT_EQ(own.size(), *c.own_elements);
    }
    // Switched off, no page shares an element's lines with another (a
    // frame shows none, the empty set every such element holds).
    const auto own = shown(laid_out);
    for (std::size_t i = 1; i < own.size(); ++i) {
      if (own[i]->Count() > 0) {
        EXPECT_NE(own[i], own[i - 1]) << i;
      }
    }
  }
}

// A field is placed by its type too: read as a memo it is wrapped in its
// box, whatever its text. The same name read as a memo on some records
// gives every page the bytes of a run without reuse, and the memo's pages
// show it wrapped.
TEST_F(Layout, AFieldReadAsAMemoIsWrappedOnThePagesOfARunWithOrWithoutReuse) {
  // Answers the name as it reads, typed as a memo on the records `memo`
  // tells (the record being read, from 1: the name is read once a record).
  struct Typed : TSestava {
    std::function<bool(int)> memo;
    int read = 0;
    TFieldTypeS GetFieldValue(int index, TCalcType& value) override {
      const TFieldTypeS t = TSestava::GetFieldValue(index, value);
      if (index != 1) return t;
      return memo(++read) ? TFieldTypeS::ftsMemo : t;
    }
  };
  struct Case {
    const char* name;
    std::function<bool(int)> memo;
  };
  const std::vector<Case> cases = {
      {"from the fifth record", [](int record) { return record >= 5; }},
      {"on the fifth record alone", [](int record) { return record == 5; }},
      {"on the first record alone", [](int record) { return record == 1; }},
  };
  const std::string long_name = "Jana Nováková Dvořáková";
  const auto run = [&](Typed& r, const Case& c, bool reuse) {
    r.memo = c.memo;
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString},
              std::vector<std::vector<std::string>>(7, {"1", long_name}));
    r.clock = [] { return 46000.5; };
    // Three records a page.
    r.SetPredloha({PageLine(726, 460), SectionLine(osBody, 150), TextLine("T", 2, "1", 10, 10, 40, 60),
                   TextLine("T", 1, "0", 10, 60, 200, 20, "Výplata")});
    r.IsStored = true;
    r.reuse_laid_out = reuse;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(r.output->PageCount(), 3);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Typed reused, laid_out;
    ASSERT_NO_FATAL_FAILURE(run(reused, c, true));
    ASSERT_NO_FATAL_FAILURE(run(laid_out, c, false));
    const TSiReportElement* name = reused.Section(osBody).elements.at(0).get();
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE(page);
      std::string want, got;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(got, page, true));
      EXPECT_EQ(got, want);
      for (const auto& item : reused.output->Page(page).Elements()) {
        if (item->definition != name) continue;
        const int record = page * 3 + (item->top - 10) / 150 + 1;
        ASSERT_TRUE(item->lines);
        EXPECT_EQ(item->lines->Count() > 1, c.memo(record)) << "record " << record;
      }
    }
  }
}

// A bar code shows the text it holds once the record's functions are
// computed, whatever code of the owner's runs before: the compute event, a
// class made from the run's own, a type event that runs while the
// record's fields are read (after the bar codes, in the order of the
// section's elements). Here that code makes a caption a bar code, on every
// record and across pages.
TEST_F(Layout, ABarCodeShowsTheTextItHoldsOnceTheRecordIsComputed) {
  auto become = [](TSestava& s, const char* prefix) {
    TSiReportElement& e = *s.Section(osBody).elements[1];
    e.kind = ekBarcode;
    e.text = prefix + s.GetFieldText(0) + ",x";
  };
  struct Computing : TSestava {
    std::function<void(TSestava&, const char*)> become;
    void DoComputeFunctions() override {
      TSestava::DoComputeFunctions();
      become(*this, "D");
    }
  };
  struct Case {
    const char* name;
    std::function<void(TSestava&)> hook;
    const char* seen;
    const char* text = "a,b";
  };
  const std::vector<Case> cases = {
      {"no code of the owner's", [](TSestava&) {}, "a/ a/ a/ a/ a/"},
      {"a field's reference", [](TSestava&) {}, "1/ 2/ 3/ 4/ 5/", "#Cislo,b"},
      {"the compute event", [&](TSestava& r) { r.OnVypoctiFunkce = [&](TSestava& s) { become(s, "K"); }; },
       "a/K1 a/K2 a/K3 a/K4 a/K5"},
      {"the type event",
       [&](TSestava& r) { r.OnGetDataType = [&](TSestava& s, int, TFieldTypeS&) { become(s, "G"); }; },
       "1/G1 2/G2 3/G3 4/G4 5/G5", "#Cislo"},
      {"a class of its own", nullptr, "a/D1 a/D2 a/D3 a/D4 a/D5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Computing own;
    own.become = become;
    TSestava plain;
    TSestava& r = c.hook ? plain : own;
    const std::string text = c.text;
    // Fed by the owner's events, as the payslips are: the fields read as
    // their captions.
    int at = 0;
    r.SetFieldNames({"Cislo"});
    r.OnStepData = [&](TSestava&, TStepDir dir) {
      at = dir == TStepDir::sdFirst ? 1 : at + 1;
      return at <= 5 ? TStepResult::srOK : TStepResult::srEof;
    };
    r.OnGetData = [&](TSestava& s) { s.field_captions = {std::to_string(at)}; };
    r.clock = [] { return 46000.5; };
    r.SetPredloha({PageLine(800, 20), SectionLine(osBody, 10), TextLine("T", 12, "0", 0, 0, 100, 10, text),
                   TextLine("T", 1, "0", 100, 0, 100, 10, "c"), TextLine("T", 2, "0", 200, 0, 100, 10)});
    if (c.hook) c.hook(r);
    std::string seen;
    r.OnTiskOddilu = [&](TSestava& s, int index, bool&) {
      const auto& e = s.Section(osBody).elements;
      if (index == osBody) seen += (seen.empty() ? "" : " ") + e[0]->value.text + "/" + e[1]->value.text;
    };
    ASSERT_EQ(r.Section(osBody).elements[0]->kind, ekBarcode);
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    EXPECT_EQ(r.output->PageCount(), 3);
    EXPECT_EQ(seen, c.seen);
  }
}

// A page's system values are read when the page starts, for every section:
// code of the owner's that runs before the record's values are read again
// (a type event, as the fields are read) sees the new page's number in an
// element after the field, the report header's and footer's too, with or
// without a type event, whose fields are read other than as captions.
TEST_F(Layout, ThePagesSystemValuesAreTheNewPagesWhenTheOwnersCodeReadsThem) {
  // A class of its own answers the system values itself: it is asked each
  // of them as often as ever.
  struct Asked : TSestava {
    std::string* asked = nullptr;
    void GetSystemValue(int index, TCalcType& v) override {
      TSestava::GetSystemValue(index, v);
      if (asked) *asked += std::to_string(index) + ":" + std::to_string(page_number) + " ";
    }
  };
  struct Case {
    bool type_event;
    bool own_class;
    const char* seen;
    const char* asked = "";
  };
  const std::vector<Case> cases = {
      {false, false, "1:-/1/1/ 2:-/2/2/2 3:-/2/2/2 4:-/3/3/4 5:-/3/3/4"},
      {true, false, "1:-/1/1/ 2:2/2/2/2 3:2/2/2/2 4:3/3/3/4 5:3/3/3/4"},
      {false, true, "1:-/1/1/ 2:-/2/2/2 3:-/2/2/2 4:-/3/3/4 5:-/3/3/4",
       "3:1 3:1 3:2 3:2 2:2 3:2 3:2 3:3 3:3 2:3 3:3 3:3 3:3 2:3 3:4 3:4 2:4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type_event ? "a type event" : "") + (c.own_class ? "a class of its own" : ""));
    Asked own;
    TSestava plain;
    std::string asked;
    if (c.own_class) own.asked = &asked;
    TSestava& r = c.own_class ? own : plain;
    int at = 0;
    std::string first_read = "-";
    r.SetFieldNames({"Cislo"});
    r.OnStepData = [&](TSestava&, TStepDir dir) {
      at = dir == TStepDir::sdFirst ? 1 : at + 1;
      return at <= 5 ? TStepResult::srOK : TStepResult::srEof;
    };
    r.OnGetData = [&](TSestava& s) {
      s.field_captions = {std::to_string(at)};
      first_read.clear();
    };
    r.clock = [] { return 46000.5; };
    r.SetPredloha({PageLine(800, 20), SectionLine(osReportHeader, 10), SectionLine(osBody, 10),
                   SectionLine(osReportFooter, 10), TextLine("Z", 5, "3", 0, 0, 100, 10),
                   TextLine("T", 2, "0", 0, 0, 100, 10), TextLine("T", 5, "3", 200, 0, 100, 10),
                   TextLine("K", 5, "2", 0, 0, 100, 10)});
    auto value = [&r](int section, std::size_t k) { return r.Section(section).elements[k]->value.text; };
    if (c.type_event)
      r.OnGetDataType = [&](TSestava&, int, TFieldTypeS&) {
        if (first_read.empty()) first_read = value(osBody, 1);
      };
    std::string seen;
    r.OnTiskOddilu = [&](TSestava& s, int index, bool&) {
      if (index != osBody) return;
      seen += (seen.empty() ? "" : " ") + s.GetFieldText(0) + ":" + (first_read.empty() ? "-" : first_read) + "/" +
              value(osReportHeader, 0) + "/" + value(osBody, 1) + "/" + value(osReportFooter, 0);
    };
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(asked, c.asked);
  }
}

// A body's elements are those its list holds as the record prints: the
// report's event for the section may add an element, drop one or make a
// text grow, and each record shows the list as that event left it, not
// as the record before found it. A page a record; the run keeping what it
// placed and the run laying out everything anew show the same.
TEST_F(Layout, ABodyPlacesTheElementsItsListHoldsAsEachRecordPrints) {
  const std::string first = TextLine("T", 1, "0", 0, 0, 40, 20, "Výplatní lístek za měsíc leden", tfWordWrap);
  const std::string below = TextLine("T", 1, "0", 0, 30, 100, 20, "Srážky");
  const std::string added = TextLine("T", 1, "0", 0, 60, 100, 20, "Prémie").substr(2);
  // What an event does to the body's list as record 1, 2, 3 prints; what
  // it takes out of the list is kept alive beside it.
  using OnRecord = std::function<void(TSestava&, int, std::vector<std::unique_ptr<TSiReportElement>>&)>;
  struct Case {
    const char* name;
    OnRecord on_record;
    // Per record: whether the first caption shows, whether the added one
    // does, and whether the caption below stands lower than its place.
    std::array<bool, 3> first_shown;
    std::array<bool, 3> added_shown;
    std::array<bool, 3> pushed;
  };
  const auto take_out = [](TOddilSestavy& s, std::size_t i, std::vector<std::unique_ptr<TSiReportElement>>& kept) {
    kept.push_back(std::move(s.elements.at(i)));
    s.elements.erase(s.elements.begin() + static_cast<std::ptrdiff_t>(i));
  };
  const std::vector<Case> cases = {
      {"an element added on the second record",
       [&](TSestava& r, int record, auto&) {
         if (record == 2) r.AddElement(r.Section(osBody), added);
       },
       {true, true, true}, {false, true, true}, {false, false, false}},
      {"an element added on the second record and dropped on the third",
       [&](TSestava& r, int record, auto& kept) {
         if (record == 2) r.AddElement(r.Section(osBody), added);
         if (record == 3) take_out(r.Section(osBody), 3, kept);
       },
       {true, true, true}, {false, true, false}, {false, false, false}},
      {"the first element dropped on the second record and put back on the third",
       [&](TSestava& r, int record, auto& kept) {
         auto& elements = r.Section(osBody).elements;
         if (record == 2) take_out(r.Section(osBody), 0, kept);
         if (record == 3) elements.insert(elements.begin(), std::move(kept.back()));
       },
       {true, false, true}, {false, false, false}, {false, false, false}},
      {"the first element made to grow on the second record only",
       [&](TSestava& r, int record, auto&) {
         TSiReportElement& e = *r.Section(osBody).elements.at(0);
         e.text_flags = record == 2 ? tfWordWrap | tfGrows : tfWordWrap;
       },
       {true, true, true}, {false, false, false}, {false, true, false}},
  };
  for (const Case& c : cases) {
    for (const bool reuse : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (reuse ? ", kept" : ", anew"));
      std::vector<std::unique_ptr<TSiReportElement>> kept;
      TSestava r;
      Prepare(r, {PageLine(800, 400), SectionLine(osBody, 300, 1), first, below, TextLine("T", 2, "1", 200, 0, 100, 20)},
              3);
      r.reuse_laid_out = reuse;
      int record = 0;
      r.OnTiskOddilu = [&](TSestava& s, int index, bool&) {
        if (index == osBody) c.on_record(s, ++record, kept);
      };
      ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
      ASSERT_EQ(r.output->PageCount(), 3);
      for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const auto p = static_cast<std::size_t>(page);
        const auto placed = PlacedTexts(*r.output, page);
        const auto text = [](const std::string& utf8) {
          return pel::core::FromUtf8(pel::core::CodeTable::Windows1250, utf8);
        };
        const Placed* name = Find(placed, text("Jméno " + std::to_string(page + 1)));
        ASSERT_NE(name, nullptr);
        // The first caption is told by its place: its lines are cut to its box.
        EXPECT_EQ(std::count_if(placed.begin(), placed.end(),
                                [&](const Placed& e) { return e.left == 0 && e.top == name->top; }),
                  c.first_shown[p] ? 1 : 0);
        EXPECT_EQ(Find(placed, text("Prémie")) != nullptr, c.added_shown[p]);
        const Placed* srazky = Find(placed, text("Srážky"));
        ASSERT_NE(srazky, nullptr);
        EXPECT_EQ(srazky->top > name->top + 30, c.pushed[p]);
      }
    }
  }
}

// Where nothing may change an element's definition during a run (no event,
// no owner's code but data read into the fields), the captions, lines and
// frames fixed by their definitions are placed and drawn once for each of
// their places and taken as they stand by every later page. Each case's
// pages are the bytes of the same run without reuse: an owner's row event,
// another element's print event or a growing text above, each of which may
// change or move such an element, leave nothing taken as it stood.
TEST_F(Layout, ElementsFixedForTheRunShowWhatTheyReadOnEveryPage) {
  const std::string caption = TextLine("T", 1, "0", 10, 60, 200, 20, "Výplata");
  const std::string name = TextLine("T", 2, "1", 10, 10, 100, 20);
  const std::string line = "T,7,0,0,90,500,3,,1,0,0,8,15,0";
  const std::string frame = "T,8,8,0,100,200,40,,2,12,0,15,11,0";
  const std::string header = TextLine("H", 1, "0", 10, 2, 200, 15, "Výplatní lístky");
  const std::string growing = TextLine("T", 2, "1", 10, 10, 60, 20, "", tfGrows | tfWordWrap);
  const std::vector<std::vector<std::string>> seven(7, {"1", "Jan"});
  std::vector<std::vector<std::string>> lengthened = seven;
  lengthened[4][1] = "Jan Novák z Horní Dolní nad Vltavou";
  struct Case {
    const char* name;
    std::vector<std::string> body;  // the body's elements, the caption first
    // Set up before the run, the body's caption given.
    std::function<void(TSestava&, TSiReportElement&)> prepare = {};
    std::vector<std::vector<std::string>> rows = {};
    // A text some page shows.
    std::string shown = {};
    // The caption renamed so between two runs, the second one compared.
    std::string renamed_between_runs = {};
  };
  const std::vector<Case> cases = {
      {"captions, a line and a frame", {caption, name, line, frame}},
      {"a caption the row event renames from its fifth call on",
       {caption, name, line},
       [](TSestava& r, TSiReportElement& e) {
         r.OnGetData = [&e, calls = 0](TSestava&) mutable { e.text = ++calls >= 5 ? "Zaloha" : "Vyplata"; };
         r.row_events_fill_fields_only = false;
       },
       {},
       "Zaloha"},
      {"a caption a row event said to fill the fields alone leaves as it is",
       {caption, name, frame},
       [](TSestava& r, TSiReportElement&) {
         r.OnGetData = [](TSestava&) {};
         r.row_events_fill_fields_only = true;
       }},
      {"a caption another element's print event renames on the fifth record",
       {caption, line, name},
       [](TSestava& r, TSiReportElement& e) {
         r.Section(osBody).elements.back()->print_event = 1;
         r.OnPrintElement = [&e, printed = 0](TSestava&, const TFontSpec&, const std::string&, bool&) mutable {
           e.text = ++printed >= 5 ? "Zaloha" : "Vyplata";
         };
       },
       {},
       "Zaloha"},
      {"a caption and a line under a growing field the fifth record lengthens",
       {caption, growing, line},
       {},
       lengthened},
      {"a caption renamed between two runs of the report", {caption, name, frame}, {}, {}, "Srazky", "Srazky"},
  };
  const auto run = [&](TSestava& r, const Case& c, bool reuse) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, c.rows.empty() ? seven : c.rows);
    // Fed as the print jobs feed a run, which holds fixed parts: row events
    // that fill the captions alone, no event typing a field.
    r.OnGetDataType = nullptr;
    r.row_events_fill_fields_only = true;
    r.clock = [] { return 46000.5; };
    std::vector<std::string> definition = {PageLine(726, 480), SectionLine(osPageHeader, 20),
                                           SectionLine(osBody, 150), header};
    definition.insert(definition.end(), c.body.begin(), c.body.end());
    r.SetPredloha(definition);
    r.IsStored = true;
    r.reuse_laid_out = reuse;
    if (c.prepare) c.prepare(r, *r.Section(osBody).elements.at(0));
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
    ASSERT_GE(r.output->PageCount(), 3);
    if (c.renamed_between_runs.empty()) return;
    // The first run's pages drawn one after another, as a set stores them.
    std::string page;
    for (int p = 0; p < r.output->PageCount(); ++p) ASSERT_TRUE(r.output->WritePageMetafile(page, p, true));
    r.Section(osBody).elements.at(0)->text = c.renamed_between_runs;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSestava reused, laid_out;
    ASSERT_NO_FATAL_FAILURE(run(reused, c, true));
    ASSERT_NO_FATAL_FAILURE(run(laid_out, c, false));
    ASSERT_EQ(reused.output->PageCount(), laid_out.output->PageCount());
    bool shown = c.shown.empty();
    for (int page = 0; page < laid_out.output->PageCount(); ++page) {
      SCOPED_TRACE(page);
      std::string want, got;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(got, page, true));
      EXPECT_EQ(got, want);
      EXPECT_EQ(PageTexts(reused.output->Page(page)), PageTexts(laid_out.output->Page(page)));
      for (const std::string& t : PageTexts(reused.output->Page(page)))
        shown = shown || t.find(c.shown + "|") != std::string::npos;
    }
    EXPECT_TRUE(shown) << c.shown;
  }
}

// A run that changes no definition (its row events fill the captions
// alone) holds what it placed for a field at each of its places and shows
// it again where the field reads as it did. Each place of each page still
// shows its own record's texts, whether they change, repeat, come back,
// are empty or long, and the pages are the bytes of a run without reuse:
// at one record a page and at three, two fields bound to the same column
// among them.
TEST_F(Layout, EveryPlaceShowsItsRecordsFieldsInARunThatChangesNoDefinition) {
  const std::vector<std::string> names = {"Jan", "Petr", "Jan", "Jan", "Jana Svobodova Novakova", "",
                                          "Jana Svobodova Novakova", "Jan", "Jan", "Petr", "Petr"};
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < names.size(); ++i) rows.push_back({i % 4 == 3 ? "7" : std::to_string(i), names[i]});
  const auto run = [&](TSestava& r, int page_height, bool reuse) {
    r.SetData({"Cislo", "Jmeno"}, {TFieldTypeS::ftsInteger, TFieldTypeS::ftsString}, rows);
    r.clock = [] { return 46000.5; };
    r.SetPredloha({PageLine(726, page_height), SectionLine(osBody, 150), TextLine("T", 2, "1", 10, 10, 200, 20),
                   TextLine("T", 2, "0", 10, 40, 100, 20), TextLine("T", 2, "1", 10, 70, 200, 20),
                   TextLine("T", 1, "0", 10, 100, 200, 20, "Vyplata")});
    r.IsStored = true;
    r.reuse_laid_out = reuse;
    // As the print jobs feed a run: their row events step and fill the
    // captions alone, and no event types a field.
    r.OnGetDataType = nullptr;
    r.row_events_fill_fields_only = true;
    ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  };
  for (const int per_page : {1, 3}) {
    SCOPED_TRACE(per_page);
    TSestava reused, laid_out;
    ASSERT_NO_FATAL_FAILURE(run(reused, per_page * 150 + 10, true));
    ASSERT_NO_FATAL_FAILURE(run(laid_out, per_page * 150 + 10, false));
    const int pages = static_cast<int>((names.size() + per_page - 1) / per_page);
    ASSERT_EQ(reused.output->PageCount(), pages);
    ASSERT_EQ(laid_out.output->PageCount(), pages);
    for (const TSestava* r : {&reused, &laid_out})
      for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        const int page = static_cast<int>(i) / per_page, origin = static_cast<int>(i) % per_page * 150;
        std::vector<std::string> shown(3, "-");
        for (const Placed& p : PlacedTexts(*r->output, page))
          if (p.left == 10 && p.top >= origin + 10 && p.top <= origin + 70 && (p.top - origin - 10) % 30 == 0)
            shown[static_cast<std::size_t>((p.top - origin - 10) / 30)] = p.text;
        EXPECT_EQ(shown, (std::vector<std::string>{names[i], rows[i][0], names[i]}));
      }
    for (int page = 0; page < pages; ++page) {
      SCOPED_TRACE(page);
      std::string want, got;
      ASSERT_TRUE(laid_out.output->WritePageMetafile(want, page, true));
      ASSERT_TRUE(reused.output->WritePageMetafile(got, page, true));
      EXPECT_EQ(got, want);
    }
  }
}
