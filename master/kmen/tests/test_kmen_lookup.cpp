// The employee look-up by ID and personal number answers what a search of
// the list would: the first employee in list order, nothing for key 0,
// only the employees of the chosen index list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "master/kmen/KmenLookup.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::master {
namespace {

TEST(KmenLookup, AnswersAsTheListSearchDoes) {
  TExtObjectListKmen list;
  // ID, personal number: a repeated ID (7) and a repeated number (105), and
  // an employee without either key.
  const std::vector<std::pair<int, int>> keys = {{7, 101}, {8, 105}, {7, 102}, {0, 0}, {9, 105}};
  for (auto [id, number] : keys) {
    auto k = std::make_unique<Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, id);
    k->m().set_i32(kmen::OSCIS, number);
    list.Add(std::move(k));
  }
  // Index list 0: the employees from the third on.
  int seen = 0;
  ASSERT_EQ(list.CreateFilteredIndexList([&](core::TObject*, int) { return seen++ >= 2; }), 0);

  struct Case {
    int index_list;
    bool by_id;
    int key;
  };
  const Case cases[] = {{-1, true, 7},  {-1, true, 8},     {-1, true, 0},     {-1, true, 42},
                        {-1, false, 105}, {-1, false, 102}, {-1, false, 0},   {0, true, 7},
                        {0, true, 8},   {0, false, 105},   {0, false, 101}};
  for (const Case& c : cases) {
    const TKmenLookup lookup(&list, c.index_list);
    Type_Kmen_obj* expected =
        c.by_id ? list.FindById(c.key, c.index_list) : list.FindByPersonalNumber(c.key, c.index_list);
    Type_Kmen_obj* found = c.by_id ? lookup.ById(c.key) : lookup.ByPersonalNumber(c.key);
    EXPECT_EQ(found, expected) << c.index_list << (c.by_id ? " id " : " number ") << c.key;
  }
  EXPECT_EQ(TKmenLookup(nullptr, -1).ById(7), nullptr);
  // The repeated ID gives the first of the two.
  EXPECT_EQ(TKmenLookup(&list, -1).ById(7), list.RecordAt(0));
}

}  // namespace
}  // namespace pel::master
