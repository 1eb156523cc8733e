// Views of the employee list in the order of a list of values, the
// personal numbers an archive load has met, and the activity type of the
// social-security filings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/kmen_sort.h"
#include "master/kmen/tests/master_test_support.h"

namespace pel::master {
namespace {

using testing::Employee;
using testing::MasterEnv;

// Loads the master file that the test's environment has written. The source kind and the file name
// are set before Load, which works from them. The result is checked with EXPECT, because the
// ASSERT macros return without a value and do not compile in a function that returns a list.
std::unique_ptr<TExtObjectListKmen> Loaded(const MasterEnv& env) {
  auto list = std::make_unique<TExtObjectListKmen>();
  list->SourceKind = 3;
  list->SetFileName(env.master_path());
  EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
  return list;
}

// Employee IDs in view order, so a comparison checks both membership and order. The cast is
// unchecked: the view may hold nothing but Type_Kmen_obj.
std::vector<std::int32_t> Ids(core::TExtObjectList* view) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < view->Count(); ++i) out.push_back(static_cast<Type_Kmen_obj*>(view->Items(i))->EmployeeId());
  return out;
}

TEST(KmenViews, ViewsInTheOrderOfTheValues) {
  MasterEnv env;
  env.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák", .first_name = "Jan"}, {.id = 2, .number = 102, .surname = "Novák", .first_name = "Jan"}, {.id = 3, .number = 103, .surname = "Novák", .first_name = "Jan"}});
  auto list = Loaded(env);
  // Employees 2 and 3 are concurrent employments of employee 1.
  for (int id : {2, 3}) {
    Type_Kmen_obj* k = list->FindById(id);
    k->m().set_u8(kmen::SOUBEH, 1);
    k->m().set_i32(kmen::SOUBEHOSCIS_ID, 1);
  }
  // The filter is built from employee 2. The expected view holds 3 alone, so neither the main
  // employment 1 nor employee 2 itself may appear in it.
  const auto concurrent = core::TExtObjectList::CreateMultiFilteredList(*list, IsConcurrentOfMain(list->FindById(2)), {"1"});
  EXPECT_EQ(Ids(concurrent.get()), (std::vector<std::int32_t>{3}));
}

TEST(KmenViews, ArchiveLoadsSkipAPersonalNumberMetAgain) {
  MasterEnv env;
  // Employee 3 repeats personal number 101 of employee 1; the IDs all differ, so only the number
  // can make the load skip a record.
  env.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák", .first_name = "Jan"}, {.id = 2, .number = 102, .surname = "Novák", .first_name = "Jan"}, {.id = 3, .number = 101, .surname = "Novák", .first_name = "Jan"}});
  auto list = std::make_unique<TExtObjectListKmen>();
  EXPECT_EQ(list->SeenPersonalNumbers(), nullptr);
  list->SourceKind = 3;
  list->ArchiveNumber = 1;
  list->SetFileName(env.master_path());
  ASSERT_EQ(list->Load({}), core::LoadResult::Loaded);
  // The first record met with a number stays: 1 brings 101, 2 brings 102, and 3 is dropped because
  // 101 is already in the set.
  EXPECT_EQ(Ids(list.get()), (std::vector<std::int32_t>{1, 2}));
  ASSERT_NE(list->SeenPersonalNumbers(), nullptr);
  EXPECT_EQ(*list->SeenPersonalNumbers(), (std::set<std::int32_t>{101, 102}));
}

TEST(KmenActivityType, DerivedFromTheActivityAndTheMainEmployment) {
  MasterEnv env;
  env.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák", .first_name = "Jan"}});
  auto list = Loaded(env);
  // With "-" as its own item the text is derived: concurrent 1, kind 2 and main kind 2 give "U".
  // Any other own value comes back as it is, so the first row stays empty although its kind 3 and
  // spec 1 give "S" under "-".
  struct Case {
    const char* own;  // item 62m
    int concurrent, kind, spec;
    int main_kind;  // -1: the main employment is not in the list
    const char* text;
  } const cases[] = {
      {"", 0, 3, 1, 0, ""},      {"X", 0, 0, 0, 0, "X"},    {"-", 0, 3, 1, 0, "S"},
      {"-", 0, 3, 0, 0, "1"},    {"-", 0, 0, 0, 0, "1"},    {"-", 0, 2, 0, 0, "T"},
      {"-", 1, 0, 0, 0, "2"},    {"-", 1, 2, 0, 2, "U"},    {"-", 1, 1, 0, 1, "B"},
      {"-", 1, 5, 0, 1, "O"},    {"-", 1, 0, 0, -1, " "},   {"-", 0, 6, 0, 0, " "},
      {"-", 0, 8, 0, 0, "N"},    {"-", 0, 4, 0, 0, "Q"},
  };
  for (const Case& c : cases) {
    Type_Kmen_obj k;
    ASSERT_TRUE(k.SetItemByKey("Y62m", c.own));
    ASSERT_TRUE(k.SetItemByKey("Y3j", std::to_string(c.concurrent)));
    ASSERT_TRUE(k.SetItemByKey("Y3f", std::to_string(c.kind)));
    ASSERT_TRUE(k.SetItemByKey("Y3e", std::to_string(c.spec)));
    // The list holds employee 1 only, so 7 stands for a main employment that cannot be found.
    ASSERT_TRUE(k.SetItemByKey("Y3g", c.main_kind < 0 ? "7" : "1"));
    if (c.main_kind >= 0) {
      // Employee 1 is shared by all rows, so its kind is set again for each row that refers to it.
      ASSERT_TRUE(list->FindById(1)->SetItemByKey("Y3f", std::to_string(c.main_kind)));
    }
    EXPECT_EQ(list->ActivityTypeTextOf(k), c.text)
        << c.own << " c" << c.concurrent << " f" << c.kind << " s" << c.spec << " m" << c.main_kind;
  }
}

}  // namespace
}  // namespace pel::master
