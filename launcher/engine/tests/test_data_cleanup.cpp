// The launcher's data-folder optimisation and clean-up of earlier years.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launcher/engine/WTichyUpdate.h"
#include "samples/TempDir.h"

namespace pel::launcher {
namespace {
namespace fs = std::filesystem;

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(DataCleanup, EmptyCompanyFoldersGoOthersStay) {
  samples::TempDir root;
  const fs::path data = fs::path(root.path()) / "KOVRA/DATA";
  touch(data / "001/MZ_PARAM.DTA");
  touch(data / "001/ROOT.LCK");
  fs::create_directories(data / "002");
  touch(data / "003/MZ_PARAM.DTA");
  touch(data / "003/MZ_KMEN.DTA");
  touch(data / "004/2026/MZDY/DTA/MZ_PARAM.DTA");
  touch(data / "9005/MZ_KMEN.DTA");
  fs::create_directories(data / "150");
  touch(data / "GLOBAL/ZUQ.EXE");
  // A link named as a company goes as a link; what it points to stays.
  touch(fs::path(root.path()) / "elsewhere/MZ_PARAM.DTA");
  fs::create_directory_symlink(fs::path(root.path()) / "elsewhere", data / "006");

  const std::vector<std::string> removed = OptimizeCompanyFolders(data.string() + "/");
  EXPECT_EQ(removed, (std::vector<std::string>{"9005", "002", "001"}));
  for (const char* gone : {"001", "002", "9005"}) EXPECT_FALSE(fs::exists(data / gone)) << gone;
  for (const char* kept : {"003", "004", "150", "GLOBAL"}) EXPECT_TRUE(fs::exists(data / kept)) << kept;
  EXPECT_TRUE(fs::exists(fs::path(root.path()) / "elsewhere/MZ_PARAM.DTA"));
}

TEST(DataCleanup, AccountingFoldersEveryYearMonthCopiesOnlyBefore) {
  samples::TempDir root;
  const fs::path company = fs::path(root.path()) / "KOVRA/DATA/001";
  for (const char* year : {"2025", "2026"}) {
    touch(company / year / "ACC/A/1005/x.txt");
    for (const char* task : {"MZDY", "BANKY", "FONDY"}) {
      touch(company / year / task / "03_20250301_20250331/MZ_KMEN.DTA");
      touch(company / year / task / "12_20251201_20251231");
      touch(company / year / task / "03_2025030_20250331");  // not the mask
      touch(company / year / task / "DTA/MZ_PARAM.DTA");
    }
  }
  const std::vector<std::string> protocol = CleanAllCompanyFolders(root.path(), root.path(), 2026);
  EXPECT_TRUE(protocol.empty());
  EXPECT_FALSE(fs::exists(company / "2025/ACC"));
  EXPECT_FALSE(fs::exists(company / "2026/ACC"));
  for (const char* task : {"MZDY", "BANKY", "FONDY"}) {
    SCOPED_TRACE(task);
    EXPECT_FALSE(fs::exists(company / "2025" / task / "03_20250301_20250331"));
    EXPECT_FALSE(fs::exists(company / "2025" / task / "12_20251201_20251231"));
    EXPECT_TRUE(fs::exists(company / "2025" / task / "03_2025030_20250331"));
    EXPECT_TRUE(fs::exists(company / "2025" / task / "DTA/MZ_PARAM.DTA"));
    // The processing year keeps its month copies.
    EXPECT_TRUE(fs::exists(company / "2026" / task / "03_20250301_20250331/MZ_KMEN.DTA"));
  }
}

}  // namespace
}  // namespace pel::launcher
