// The change history of whole definition texts: limit, undo, redo, hints.

#include <gtest/gtest.h>

#include "reportdesigner/design/ChangeHistory.h"

namespace pel::reportdesigner::design {
namespace {

// A history with steps named "1".."n" after the base, each snapshot
// holding its own name as its one line.
TListVariant HistoryWith(int steps, int limit = 10) {
  TListVariant h;
  h.SetLimit(limit);
  // A new history already holds the base, so Count() is steps + 1 until the limit is reached.
  // AddStep returns the new snapshot to be filled, and it is filled at once, before the next step
  // is added.
  for (int i = 1; i <= steps; ++i) h.AddStep(std::to_string(i)).push_back(std::to_string(i));
  return h;
}

std::vector<std::string> Names(const TListVariant& h) {
  std::vector<std::string> out;
  for (int i = 0; i < h.Count(); ++i) out.push_back(h.Name(i));
  return out;
}

TEST(DesignerChangeHistory, StartsWithTheBaseAndGivesTheIdleHints) {
  TListVariant h;
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(h.Limit(), 10);
  EXPECT_EQ(h.Name(0), "Základní varianta");
  EXPECT_TRUE(h.CurrentSnapshot().empty());
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.UndoHint(), "Zrušit změny");
  EXPECT_EQ(h.RedoHint(), "Znovu změny");
  // At either end of the history a step is simply ignored; with the base alone both ends are the
  // same entry.
  h.StepBack();
  h.StepForward();
  EXPECT_EQ(h.Current(), 0);
}

TEST(DesignerChangeHistory, HintsNameTheStepsUndoAndRedoWouldTake) {
  TListVariant h;
  h.AddStep(StepName(1));
  h.AddStep(StepName(7));
  // The undo hint takes its name from the current entry, the redo hint from the one after it. With
  // no such step, or at the base, the general wording appears.
  EXPECT_EQ(h.UndoHint(), "Zrušit posun prvku");
  EXPECT_EQ(h.RedoHint(), "Znovu změny");
  h.StepBack();
  EXPECT_EQ(h.UndoHint(), "Zrušit vložení prvku");
  EXPECT_EQ(h.RedoHint(), "Znovu posun prvku");
  h.StepBack();
  EXPECT_EQ(h.UndoHint(), "Zrušit změny");
  EXPECT_EQ(h.RedoHint(), "Znovu vložení prvku");
  h.StepForward();
  h.StepForward();
  h.StepForward();  // nothing left to redo
  EXPECT_EQ(h.Current(), 2);
}

TEST(DesignerChangeHistory, TheTenthChangeDropsTheBase) {
  TListVariant h = HistoryWith(9);
  EXPECT_EQ(h.Count(), 10);
  EXPECT_EQ(h.Name(0), "Základní varianta");
  // The limit counts the base as well: nine steps and the base make ten. The tenth step pushes the
  // oldest entry out, so undoing ends at "1" after nine steps back.
  h.AddStep("10");
  EXPECT_EQ(h.Count(), 10);
  EXPECT_EQ(h.Name(0), "1");
  int undone = 0;
  while (h.CanUndo()) {
    h.StepBack();
    ++undone;
  }
  EXPECT_EQ(undone, 9);
  EXPECT_EQ(h.CurrentSnapshot(), (TPredloha{"1"}));
}

TEST(DesignerChangeHistory, ARecordedChangeDropsTheRedoSteps) {
  TListVariant h = HistoryWith(4);
  h.StepBack();
  h.StepBack();
  EXPECT_EQ(h.CurrentSnapshot(), (TPredloha{"2"}));
  // The current entry is "2", so "3" and "4" are cut off before the new step is appended behind
  // it.
  h.AddStep("new").push_back("n");
  EXPECT_EQ(Names(h), (std::vector<std::string>{"Základní varianta", "1", "2", "new"}));
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.CurrentSnapshot(), (TPredloha{"n"}));
}

TEST(DesignerChangeHistory, LoweringTheLimitKeepsTheCurrentEntry) {
  struct Case {
    int steps, back, limit;
    std::vector<std::string> kept;
    int current;
  };
  const Case cases[] = {
      {9, 0, 3, {"7", "8", "9"}, 2},                 // at the last entry: the oldest go
      {9, 9, 3, {"Základní varianta", "1", "2"}, 0},  // at the base: the newest go
      {9, 4, 3, {"5", "6", "7"}, 0},                  // the older ones first, then newer
      {4, 0, 0, {"4"}, 0},                            // below 1 is 1
      {2, 0, 10, {"Základní varianta", "1", "2"}, 2},  // nothing to drop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.steps << " steps, " << c.back << " back, limit " << c.limit);
    TListVariant h = HistoryWith(c.steps);
    for (int i = 0; i < c.back; ++i) h.StepBack();
    // Entries older than the current one are dropped first, newer ones only if that is not enough.
    // For 9 steps, 4 back and limit 3, the current entry is "5": the base and "1" to "4" go, then
    // "9" and "8", leaving "5", "6", "7" with index 0.
    h.SetLimit(c.limit);
    EXPECT_EQ(Names(h), c.kept);
    EXPECT_EQ(h.Current(), c.current);
    EXPECT_EQ(h.Limit(), std::max(c.limit, 1));
  }
}

TEST(DesignerChangeHistory, NeverGrowsPastItsLimit) {
  for (int limit : {1, 2, 3, 10}) {
    SCOPED_TRACE(limit);
    TListVariant h = HistoryWith(0, limit);
    for (int i = 0; i < 25; ++i) {
      // Stepping back now and then mixes both ways of dropping entries: redo steps cut off by a
      // new step and old ones pushed out by the limit. With limit 1 there is nothing to go back
      // to, and the step back does nothing.
      if (i % 4 == 3) h.StepBack();
      h.AddStep("s" + std::to_string(i));
      ASSERT_LE(h.Count(), limit);
      ASSERT_EQ(h.Current(), h.Count() - 1);
      ASSERT_EQ(h.Name(h.Current()), "s" + std::to_string(i));
    }
  }
}

TEST(DesignerChangeHistory, KeepCurrentOnlyKeepsItsNameAndText) {
  TListVariant h = HistoryWith(5);
  h.StepBack();
  h.StepBack();
  h.KeepCurrentOnly();
  // Neither the base nor the redo steps remain. The kept entry becomes the first one but does not
  // take over the base's name.
  EXPECT_EQ(Names(h), (std::vector<std::string>{"3"}));
  EXPECT_EQ(h.CurrentSnapshot(), (TPredloha{"3"}));
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.CanRedo());
}

TEST(DesignerChangeHistory, StepNamesByCode) {
  EXPECT_EQ(StepName(1), "vložení prvku");
  EXPECT_EQ(StepName(4), "nastavení oddílů a skupin");
  EXPECT_EQ(StepName(12), "vystřižení do úschovy");
  EXPECT_EQ(StepName(16), "změna měrných jednotek");
  // Codes run from 1 to 16; a code just outside gives an empty name rather than an error.
  EXPECT_EQ(StepName(0), "");
  EXPECT_EQ(StepName(17), "");
}

}  // namespace
}  // namespace pel::reportdesigner::design
