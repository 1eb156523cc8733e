/*
 * Checks that values picked in a grid become an index list over the employees in the order they
 * were picked. The employees stay in one list; an index list is a numbered view of it, created,
 * read through that number and then freed or left as the last one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mainwindow/engine/EmployeeSelectionOrder.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

using namespace pel;

namespace {

// Reads the view in its own order, not in the order the employees were added.
std::vector<std::int32_t> PersonalNumbers(master::TExtObjectListKmen& list, int number) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < list.CountOf(number); ++i)
    out.push_back(static_cast<master::Type_Kmen_obj*>(list.GetItemChecked(i, number))->PersonalNumber());
  return out;
}

// Supplies an employee's text for a grid column; false means the column is not known.
bool ByPersonalNumber(master::Type_Kmen_obj& e, const std::string& column, std::string& value) {
  if (column != "Y1a") return false;
  value = std::to_string(e.PersonalNumber());
  return true;
}

TEST(EmployeeSelectionOrder, MarkedRowsGiveTheirGridOrderAndOnlyThoseEmployees) {
  master::TExtObjectListKmen list;
  for (std::int32_t n : {10, 20, 30, 40}) {
    auto e = std::make_unique<master::Type_Kmen_obj>();
    e->m().set_i32(master::kmen::OSCIS, n);
    list.Add(std::move(e));
  }
  const struct {
    std::vector<std::string> chosen;
    std::vector<std::int32_t> order;
  } cases[] = {
      {{"30", "10", "20"}, {30, 10, 20}},
      {{" 40 ", "10"}, {40, 10}},          // values come trimmed or not
      {{"20", "99", "20", "10"}, {20, 10}},  // unknown values and repeats add nobody
      {{}, {}},
  };
  for (const auto& c : cases) {
    const int number = mainwindow::CreateChosenIndexList(list, c.chosen, "Y1a", ByPersonalNumber);
    EXPECT_EQ(PersonalNumbers(list, number), c.order);
    // Frees the case's view only after it was read, so views do not pile up between cases.
    list.FreeLastIndexList();
  }
  // The new list is made from the current index list, not from the whole list.
  const int only_low = list.CreateFilteredIndexList(
      [](core::TObject* item, int) { return static_cast<master::Type_Kmen_obj*>(item)->PersonalNumber() < 25; });
  (void)list.NastavAktualIndexOL(only_low);
  // Employee 30 is in the full list but not in the current view of numbers below 25, so choosing
  // him adds nobody.
  const int number = mainwindow::CreateChosenIndexList(list, {"30", "20", "10"}, "Y1a", ByPersonalNumber);
  EXPECT_EQ(PersonalNumbers(list, number), (std::vector<std::int32_t>{20, 10}));
}

}  // namespace
