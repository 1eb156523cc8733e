#pragma once
// The shipped data as the build lays it out, read once per suite.

#include <gtest/gtest.h>

#include "filings/jmhz/catalogue/CatalogueData.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::testing {

inline std::string BuiltDataFolder() { return testsupport::BuiltPath("suite/GLOBAL/TAB/"); }

class BuiltCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadCatalogueData(BuiltDataFolder()); }
  static void TearDownTestSuite() { ResetCatalogueData(); }
};

}  // namespace pel::filings::jmhz::testing
