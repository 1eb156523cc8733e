// A view's items taken a run at a time: the same list as item by item, in
// the order given, after what it held; a view emptied for its next fill;
// both refused by an owning list.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/recordlist/TObjectList.h"

using namespace pel::core;

namespace {

std::vector<TObject*> ItemsOf(const TObjectList& list) {
  std::vector<TObject*> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Items(i));
  return items;
}

TEST(ObjectListRuns, ARunOfItemsIsTheSameListAsItemByItem) {
  std::array<TObject, 40> objects;
  const auto at = [&](std::size_t i) { return &objects[i]; };
  struct Case {
    const char* name;
    std::vector<std::vector<std::size_t>> runs;
  };
  const Case cases[] = {
      {"one run into an empty view", {{0, 1, 2, 3, 4, 5, 6}}},
      {"an empty run", {{}, {3}, {}}},
      {"runs after items the view holds", {{7}, {1, 2}, {9, 9, 4}}},
      {"many short runs", {{0}, {1, 2}, {3}, {4, 5, 6}, {7}, {8}, {9, 10, 11, 12, 13}, {14}, {15, 16}, {17}}},
      {"a run longer than the room made so far", {{0, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                                           18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TObjectList by_runs(false), one_by_one(false);
    for (const auto& run : c.runs) {
      std::vector<TObject*> items;
      for (const std::size_t i : run) items.push_back(at(i));
      by_runs.AddRefs(items);
      for (TObject* o : items) one_by_one.AddRef(o);
      EXPECT_EQ(ItemsOf(by_runs), ItemsOf(one_by_one));
    }
    // The view can go on taking single items after its runs.
    by_runs.AddRef(at(39));
    EXPECT_EQ(by_runs.Items(by_runs.Count() - 1), at(39));
    // Emptied, it holds nothing of them and is filled anew from its start.
    by_runs.ClearView();
    EXPECT_EQ(by_runs.Count(), 0);
    std::vector<TObject*> again{at(5), at(6)};
    by_runs.AddRefs(again);
    EXPECT_EQ(ItemsOf(by_runs), again);
  }
}

TEST(ObjectListRuns, AnOwningListRefusesRunsAndEmptyingAsAViewAndStaysAsItWas) {
  TObjectList owner(true);
  owner.Add(std::make_unique<TObject>());
  TObject foreign;
  std::vector<TObject*> run{&foreign};
  EXPECT_THROW(owner.AddRefs(run), std::logic_error);
  EXPECT_THROW(owner.ClearView(), std::logic_error);
  EXPECT_EQ(owner.Count(), 1);
  EXPECT_NE(owner.Items(0), &foreign);
}

}  // namespace
