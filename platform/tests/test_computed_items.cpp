// The table of computed items: every key and code reaches its own row's
// function whatever the order the rows were declared in, an unknown key or
// code reaches nothing, and a key or code given twice is refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bytes/computed_items.h"

namespace {

using Fn = int (*)(int);

// Declared out of order, with keys that share a prefix or differ only in
// case, so a search that stops early or compares loosely picks a neighbour.
constexpr auto kTable = platform::MakeComputedItems<Fn>({
    {"_Dov", [](int x) { return x + 1; }},
    {"Y51k", [](int x) { return x + 2; }, 1610},
    {"_DovZustatekDen", [](int x) { return x + 3; }},
    {"_DovZustatekDenHv", [](int x) { return x + 4; }},
    {"Jmeno", [](int x) { return x + 5; }, 7},
    {"JmenoTituly", [](int x) { return x + 6; }},
    {"jmeno", [](int x) { return x + 7; }, 1650},
    {"_?AllPripl", [](int x) { return x + 8; }},
});

// Resolved while compiling: a constexpr table is made (and checked) then.
static_assert(kTable.Find("Y51k") != nullptr && kTable.Find("Y51k")->fn(0) == 2);
static_assert(kTable.FindByCode(1650) == kTable.Find("jmeno") && kTable.FindByCode(7) == kTable.Find("Jmeno"));

TEST(ComputedItemTable, EveryKeyAndCodeReachesItsOwnFunction) {
  struct Case {
    std::string_view key;
    int code;
    int result;
  };
  const Case cases[] = {
      {"_Dov", 0, 11},         {"Y51k", 1610, 12},       {"_DovZustatekDen", 0, 13}, {"_DovZustatekDenHv", 0, 14},
      {"Jmeno", 7, 15},        {"JmenoTituly", 0, 16},   {"jmeno", 1650, 17},        {"_?AllPripl", 0, 18},
  };
  ASSERT_EQ(kTable.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    const auto* item = kTable.Find(c.key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->key, c.key);
    EXPECT_EQ(item->fn(10), c.result);
    ASSERT_TRUE(kTable.ValueOf(c.key).has_value());
    EXPECT_EQ((*kTable.ValueOf(c.key))(10), c.result);
    if (c.code != 0) {
      ASSERT_NE(kTable.FindByCode(c.code), nullptr);
      EXPECT_EQ(kTable.FindByCode(c.code), item);
    }
  }
  // The rows keep their declared order for those who list them.
  EXPECT_EQ(kTable.Items().front().key, "_Dov");
  EXPECT_EQ(kTable.Items().back().key, "_?AllPripl");
}

TEST(ComputedItemTable, UnknownKeysAndCodesReachNothing) {
  for (std::string_view key : {"", "_Do", "_DovZ", "_DovZustatekDenH", "_DovZustatekDenHvX", "JMENO", "Y51", "Y51k ",
                               "~", "\x01"})
    EXPECT_EQ(kTable.Find(key), nullptr) << key;
  EXPECT_FALSE(kTable.ValueOf("_DovZ").has_value());
  // Code 0 is the rows reached by key only, never one of them.
  for (int code : {0, -1, 6, 8, 1609, 1611, 65536}) EXPECT_EQ(kTable.FindByCode(code), nullptr) << code;
}

TEST(ComputedItemTable, AKeyOrCodeGivenTwiceIsRefused) {
  const auto f = [](int x) { return x; };
  const auto make_refused = [&](std::string_view first, int first_code, std::string_view second, int second_code) {
    try {
      (void)platform::MakeComputedItems<Fn>({{"A", f}, {first, f, first_code}, {"Z", f}, {second, f, second_code}});
    } catch (const std::logic_error& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_NE(make_refused("_Utvar", 0, "_Utvar", 0).find("_Utvar"), std::string::npos);
  EXPECT_NE(make_refused("A2", 0, "A", 3).find("A"), std::string::npos);  // the first row's key again
  EXPECT_NE(make_refused("B", 28, "C", 28).find("28"), std::string::npos);
  EXPECT_FALSE(make_refused("", 0, "C", 0).empty());
  // Keys that differ in case only, and several rows without a code, stand.
  EXPECT_EQ(make_refused("b", 0, "B", 0), "");
  EXPECT_EQ(make_refused("B", 28, "C", 29), "");
}

}  // namespace
