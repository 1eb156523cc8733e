#include <gtest/gtest.h>

#include <string>

#include "base/app/AppContext.h"

namespace {

using pel::base::AppContext;
using pel::base::CurrentAppContext;
using pel::base::ScopedAppContext;

struct TRunSettings {
  std::string last_choice;
  int runs = 0;
};
struct TOtherRunSettings : TRunSettings {};

// A report keeps its settings in the context it runs for: a second
// company opened in the same process starts from nothing, and the first
// finds its own again when it is current once more.
TEST(AppContextState, EachContextKeepsItsOwnStateOfAType) {
  AppContext first, second;
  {
    ScopedAppContext in(first);
    auto& s = CurrentAppContext().LayerState<TRunSettings>();
    s.last_choice = "Praha";
    ++s.runs;
    EXPECT_EQ(&CurrentAppContext().LayerState<TRunSettings>(), &s) << "one object of a type";
    EXPECT_EQ(CurrentAppContext().LayerState<TOtherRunSettings>().runs, 0) << "a tag type is a state of its own";
  }
  {
    ScopedAppContext in(second);
    EXPECT_EQ(CurrentAppContext().LayerState<TRunSettings>().runs, 0);
    EXPECT_EQ(CurrentAppContext().LayerState<TRunSettings>().last_choice, "");
  }
  ScopedAppContext in(first);
  EXPECT_EQ(CurrentAppContext().LayerState<TRunSettings>().last_choice, "Praha");
  EXPECT_EQ(CurrentAppContext().LayerState<TRunSettings>().runs, 1);
}

}  // namespace
