#pragma once
// The shipped data as the build lays it out, read once per suite.

#include <gtest/gtest.h>

#include <string_view>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::testing {

// The row of a registration item in the catalogue; -1 when it has none.
inline int RegItemPosition(std::string_view item_code) {
  const auto items = RegItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].ItemCode == item_code) return static_cast<int>(i);
  return -1;
}

inline std::string BuiltDataFolder() { return testsupport::BuiltPath("suite/GLOBAL/TAB/"); }

class BuiltCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadCatalogueData(BuiltDataFolder()); }
  static void TearDownTestSuite() { ResetCatalogueData(); }
};

}  // namespace pel::filings::jmhz::testing
