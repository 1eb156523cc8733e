// The application objects: which folders of a company-year they copy to
// another company and delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "launcher/engine/KovraUlohy.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace pel::launcher;
using pel::base::TParamSpust_obj;

// Every folder below the company-year's payroll folder that holds a file,
// relative to it.
std::set<std::string> FoldersWithFiles(const std::string& payroll) {
  std::set<std::string> out;
  if (!fs::exists(payroll)) return out;
  for (const auto& e : fs::recursive_directory_iterator(payroll))
    if (e.is_regular_file()) out.insert(fs::relative(e.path().parent_path(), payroll).string());
  return out;
}

TEST(KovraApplications, APayrollCopiesEveryPeriodOfTheYearToAnotherCompany) {
  pel::samples::TempDir dir;
  const std::string root = dir.path();
  auto source = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2026);
  auto target = TParamSpust_obj::CreateForCompanyAndYear(root, root, 2, 2026);
  // The source has a file in every folder of months 0 to 5 and both states.
  const std::string payroll = root + "KOVRA/DATA/001/2026/MZDY/";
  dir.write_file("KOVRA/DATA/001/2026/MZDY/DTA/f", "x");
  dir.write_file("KOVRA/DATA/001/2026/MZDY/RZD/f", "x");
  for (int m = 1; m <= 5; ++m) {
    const std::string month = "0" + std::to_string(m);
    dir.write_file("KOVRA/DATA/001/2026/MZDY/" + month + "/TAB/f", "x");
    dir.write_file("KOVRA/DATA/001/2026/MZDY/" + month + "/ARC/f", "x");
    for (const char* state : {"IN", "OUT"})
      for (const char* sub : {"DTA", "SES", "UCE"})
        dir.write_file("KOVRA/DATA/001/2026/MZDY/" + month + "/" + state + "/" + sub + "/f", "x");
  }
  source->SetPeriod(5, 2);
  target->SetPeriod(5, 2);

  TMzdy_obj payroll_app;
  ASSERT_TRUE(payroll_app.CopyAll(*source, *target));
  std::set<std::string> expected = {"DTA", "RZD", "05/TAB", "04/TAB", "03/TAB", "02/TAB", "01/TAB"};
  for (int m = 1; m <= 5; ++m)
    for (const char* state : {"IN", "OUT"})
      for (const char* sub : {"DTA", "SES", "UCE"})
        expected.insert("0" + std::to_string(m) + "/" + state + "/" + sub);
  EXPECT_EQ(FoldersWithFiles(root + "KOVRA/DATA/002/2026/MZDY/"), expected);

  // Deleting takes the same folders away again.
  ASSERT_TRUE(payroll_app.DeleteAll(*target));
  EXPECT_TRUE(FoldersWithFiles(root + "KOVRA/DATA/002/2026/MZDY/").empty());
  EXPECT_EQ(FoldersWithFiles(payroll).count("05/ARC"), 1u);  // the source stays whole

  // A new company needs its master file among the copied data.
  auto third = TParamSpust_obj::CreateForCompanyAndYear(root, root, 3, 2026);
  third->SetPeriod(5, 2);
  EXPECT_EQ(TMzdy_obj().CopyAsNewCompany(*source, *third), 2);
  dir.write_file("KOVRA/DATA/001/2026/MZDY/05/OUT/DTA/MZ_KMEN.DTA", "kmen");
  EXPECT_EQ(TMzdy_obj().CopyAsNewCompany(*source, *third), 0);
  EXPECT_TRUE(fs::exists(root + "KOVRA/DATA/003/2026/MZDY/05/OUT/DTA/MZ_KMEN.18"));
  EXPECT_FALSE(fs::exists(root + "KOVRA/DATA/003/2026/MZDY/04/OUT/DTA/f"));  // this period only
}

TEST(KovraApplications, FoldersThatDoNotExistAreNothingToCopyOrDelete) {
  pel::samples::TempDir dir;
  auto source = TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026);
  auto target = TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 2, 2026);
  for (int kind : {0, 2, 5, 15}) {
    SCOPED_TRACE(kind);
    auto app = CreateUlohaObject(kind);
    EXPECT_EQ(app->Kind(), kind);
    EXPECT_TRUE(app->CopyProgramFolder(*source, *target));
    EXPECT_TRUE(app->CopyDataFolder(*source, *target));
    EXPECT_TRUE(app->CopyAll(*source, *target));
  }
  EXPECT_TRUE(TPers_obj().DeleteAll(*source));
  EXPECT_FALSE(fs::exists(dir.path() + "KOVRA/DATA/002"));
}

}  // namespace
