// The export folder the survey dialogs remember per company in the shared
// settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "filings/statistics/common/SurveyExportFolder.h"
#include "samples/TempDir.h"

using namespace pel;
using pel::filings::statistics::TSurveyExportFolder;
namespace fs = std::filesystem;

namespace {

struct Folders {
  samples::TempDir dir;
  std::string global = dir.make_dir("GLOBAL/WIN");
  std::string payroll = dir.make_dir("MZDY/WIN");
};

std::string ReadKey(const std::string& path, const std::string& section) {
  core::IniFile ini;
  EXPECT_TRUE(ini.Load(path));
  return ini.ReadString(section, "ISPaISPVISPaISPVPath");
}

TEST(SurveyExportFolder, SectionNamesTheCompany) {
  EXPECT_EQ(filings::statistics::SurveyExportFolderSection(5), "M5Uc_");
  EXPECT_EQ(filings::statistics::SurveyExportFolderSection(123), "M123Uc_");
}

// A folder chosen in one dialog is proposed by the next dialog of the same
// company (whichever survey it is for), not by another company's, and the
// other keys of the shared file survive the write.
TEST(SurveyExportFolder, SharedPerCompanyAndKeepsOtherKeys) {
  Folders f;
  samples::write_file_at(f.global + "HMainTab.ini", "[M5Uc_]\r\nOther=keep\r\n[X]\r\nA=1\r\n");
  TSurveyExportFolder isp;
  isp.Load(f.global, f.payroll, 5);
  EXPECT_EQ(isp.Folder(), "");
  EXPECT_FALSE(isp.NeedsSaving());
  isp.SetFolder("/data/export/ISP/");
  ASSERT_TRUE(isp.SaveIfChanged());

  TSurveyExportFolder ispv;
  ispv.Load(f.global, f.payroll, 5);
  EXPECT_EQ(ispv.Folder(), "/data/export/ISP/");
  EXPECT_EQ(ispv.LoadedFolder(), "/data/export/ISP/");
  TSurveyExportFolder other_company;
  other_company.Load(f.global, f.payroll, 6);
  EXPECT_EQ(other_company.Folder(), "");

  core::IniFile ini;
  ASSERT_TRUE(ini.Load(f.global + "HMainTab.ini"));
  EXPECT_EQ(ini.ReadString("M5Uc_", "Other"), "keep");
  EXPECT_EQ(ini.ReadString("X", "A"), "1");
}

// Only a folder that is set and differs from the one read is written.
TEST(SurveyExportFolder, WritesOnlyAChangedFolder) {
  Folders f;
  samples::write_file_at(f.global + "HMainTab.ini", "[M1Uc_]\r\nISPaISPVISPaISPVPath=/old/\r\n");
  TSurveyExportFolder folder;
  folder.Load(f.global, f.payroll, 1);
  folder.SetFolder("");
  EXPECT_FALSE(folder.NeedsSaving());
  ASSERT_TRUE(folder.SaveIfChanged());
  EXPECT_EQ(ReadKey(f.global + "HMainTab.ini", "M1Uc_"), "/old/");
  folder.SetFolder("/old/");
  EXPECT_FALSE(folder.NeedsSaving());
  folder.SetFolder("/new/");
  EXPECT_TRUE(folder.NeedsSaving());
  ASSERT_TRUE(folder.SaveIfChanged());
  EXPECT_FALSE(folder.NeedsSaving());
  EXPECT_EQ(ReadKey(f.global + "HMainTab.ini", "M1Uc_"), "/new/");
}

// A shared folder without the file takes the payroll program's copy first;
// one that has its own file keeps it.
TEST(SurveyExportFolder, CopiesThePayrollProgramsFileWhenMissing) {
  Folders f;
  samples::write_file_at(f.payroll + "HMainTab.ini", "[M2Uc_]\r\nISPaISPVISPaISPVPath=/from/payroll/\r\n");
  TSurveyExportFolder folder;
  folder.Load(f.global, f.payroll, 2);
  EXPECT_EQ(folder.Folder(), "/from/payroll/");
  ASSERT_TRUE(fs::exists(f.global + "HMainTab.ini"));
  EXPECT_EQ(ReadKey(f.global + "HMainTab.ini", "M2Uc_"), "/from/payroll/");

  samples::write_file_at(f.payroll + "HMainTab.ini", "[M2Uc_]\r\nISPaISPVISPaISPVPath=/changed/\r\n");
  folder.Load(f.global, f.payroll, 2);
  EXPECT_EQ(folder.Folder(), "/from/payroll/");
}

// Neither file present: no folder, and the first save creates the shared
// file. A shared file that cannot be written is reported, not ignored.
TEST(SurveyExportFolder, NoFileAndUnwritableFile) {
  Folders f;
  TSurveyExportFolder folder;
  folder.Load(f.global, f.payroll, 3);
  EXPECT_EQ(folder.Folder(), "");
  folder.SetFolder("/x/");
  ASSERT_TRUE(folder.SaveIfChanged());
  EXPECT_EQ(ReadKey(f.global + "HMainTab.ini", "M3Uc_"), "/x/");

  TSurveyExportFolder lost;
  lost.Load(f.dir.path() + "missing/", f.payroll, 3);
  lost.SetFolder("/y/");
  std::string why;
  EXPECT_FALSE(lost.SaveIfChanged(&why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(lost.NeedsSaving());
}

}  // namespace
