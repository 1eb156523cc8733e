/*
 * Checks the pure helpers behind the editor's fields: the read-only mark on a control's tag, the
 * field colours, the keys a locked combo lets through, the sickness base periods and the words for
 * a control's place on its page. The helpers keep no state between calls, so each test walks a
 * table of inputs and expected results. SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <string>

#include "editors/master/engine/ItemSearchPlace.h"

#include "editors/master/engine/EditorFieldStates.h"

namespace pel::editors::master {
namespace {

TEST(EditorFieldStates, ReadOnlyMarkRoundTripsEveryDesignTagAndLeavesMarkedOrFreeTagsAlone) {
  struct Case {
    int tag, marked, unmarked_again;
  };
  // The mark is the minus sign: 5 becomes -5, and a tag already at -7 stays -7, so marking twice
  // does no harm. Zero has no negative, hence its own kZeroTagMark, which unmarks back to 0.
  for (const Case c : {Case{0, kZeroTagMark, 0}, Case{5, -5, 5}, Case{1, -1, 1}, Case{-1, -1, 1},
                       Case{-7, -7, 7}, Case{kZeroTagMark, kZeroTagMark, 0}}) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(MarkReadOnlyTag(c.tag), c.marked);
    EXPECT_EQ(UnmarkReadOnlyTag(MarkReadOnlyTag(c.tag)), c.unmarked_again);
  }
  // Unmarking a free tag changes nothing.
  EXPECT_EQ(UnmarkReadOnlyTag(0), 0);
  EXPECT_EQ(UnmarkReadOnlyTag(5), 5);
}

TEST(EditorFieldStates, ColoursFollowFocusAndTheReadOnlyMark) {
  struct Case {
    bool read_only;
    TFieldColourCase when;
    std::optional<TRgb> colour;
  };
  // A free field that loses focus gets no colour at all, while a read-only one gets the same
  // colour whether left or switched.
  const Case cases[] = {
      {false, TFieldColourCase::Focused, TRgb{255, 255, 176}}, {true, TFieldColourCase::Focused, TRgb{50, 255, 28}},
      {false, TFieldColourCase::Left, std::nullopt},            {true, TFieldColourCase::Left, TRgb{192, 220, 193}},
      {false, TFieldColourCase::Switched, TRgb{255, 255, 255}}, {true, TFieldColourCase::Switched, TRgb{192, 220, 193}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.read_only << " " << static_cast<int>(c.when));
    EXPECT_EQ(FieldColour(c.read_only, c.when), c.colour);
  }
}

TEST(EditorFieldStates, ALockedComboLetsOnlyNavigationAndFunctionKeysThrough) {
  struct Case {
    int key;
    bool down, up;
  };
  // Keys 35 and 36 pass on the way down but not on the way up. 111 and 124 lie just outside the
  // passing range 112 to 123.
  const Case cases[] = {{35, true, false},  {36, true, false},  {37, true, true},    {39, true, true},
                        {112, true, true},  {123, true, true},  {38, false, false},  {40, false, false},
                        {111, false, false}, {124, false, false}, {'A', false, false}, {13, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ReadOnlyComboKeyDownPasses(c.key), c.down);
    EXPECT_EQ(ReadOnlyComboKeyUpPasses(c.key), c.up);
  }
}

TEST(EditorFieldStates, SicknessBasePeriodsRunAcrossTheYearEndAndKeepAnEmptyPeriodEmpty) {
  const TBasePeriod processing{5, 2026};
  // Rows start one month before the given period: 12/2024 gives 11/2024 in row 0 and 11/2025 in
  // row 12. Row 13 is the processing month.
  auto rows = SicknessBasePeriods({12, 2024}, processing);
  const char* labels[] = {"11/2024", "12/2024", "01/2025", "02/2025", "03/2025", "04/2025", "05/2025",
                          "06/2025", "07/2025", "08/2025", "09/2025", "10/2025", "11/2025", "05/2026"};
  for (int i = 0; i < kSicknessBaseRows; ++i) EXPECT_EQ(rows[i].label(), labels[i]) << i;
  EXPECT_EQ(rows[1].days(), 31);
  EXPECT_EQ(rows[3].days(), 28);

  // An empty period must not be counted on from, or month 0 would turn into real months.
  rows = SicknessBasePeriods({}, processing);
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ(rows[i].label(), "00/0") << i;
    EXPECT_EQ(rows[i].days(), 0) << i;
  }
  EXPECT_EQ(rows[13].label(), "05/2026");

  // February of leap and plain years, and January crossing back a year.
  rows = SicknessBasePeriods({1, 2024}, processing);
  EXPECT_EQ(rows[0].label(), "12/2023");
  EXPECT_EQ(rows[2].days(), 29);
  // A century year is a leap year only when 400 divides it.
  EXPECT_EQ((TBasePeriod{2, 1900}.days()), 28);
  EXPECT_EQ((TBasePeriod{2, 2000}.days()), 29);
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// The item search's place of a control: fifths of the page, rounded.
TEST(ItemSearchPlace, FifthsOfThePageNameThePlace) {
  const struct {
    int x, y;
    const char* text;
  } cases[] = {
      {0, 0, "vlevo nahoře"},
      {100, 100, "téměř vlevo skoro nahoře"},        // 1 / 1
      {250, 225, "téměř uprostřed"},                 // 2.5 rounds to 3, 2.25 to 2: the middle once
      {400, 400, "téměř vpravo skoro dole"},         // 4 / 4
      {500, 700, "vpravo dole"},                     // 5 / 7
      {349, 0, "téměř uprostřed nahoře"},            // 3.49 rounds to 3
      {450, 0, "vpravo nahoře"},                     // 4.5 rounds up
      {800, 800, ""},                                // beyond the page: nothing
      {100, 300, "téměř vlevo skoro uprostřed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "/" + std::to_string(c.y));
    EXPECT_EQ(ItemSearchPlaceText(c.x, c.y, 500, 500), c.text);
  }
  // A page without size has no fifths to measure by, so the text is empty.
  EXPECT_EQ(ItemSearchPlaceText(10, 10, 0, 0), "");
}

}  // namespace
}  // namespace pel::editors::master
