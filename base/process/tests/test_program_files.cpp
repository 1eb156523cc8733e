/*
 * Checks the name mapping on plain strings, then the path lookup and the existence test against a
 * real temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/process/program_files.h"
#include "samples/TempDir.h"

using namespace pel::base;

TEST(ProgramFiles, DocumentedNamesMapToTheInstalledFiles) {
  struct Case {
    const char* documented;
    const char* installed;
  };
  const Case cases[] = {
      {"Gorvax.EXE", "Gorvax"},    {"GROVIX.EXE", "GROVIX"},  {"Tallyhub.exe", "Tallyhub"},
      {"Pelmora", "Pelmora"},      {"DAZUD.BAT", "DAZUD.BAT"}, {"a.exe.exe", "a.exe"},
      {".exe", ""},                {"../Gorvax.EXE", ""},      {"EXE/Gorvax.EXE", ""},
      {"..\\Gorvax.EXE", ""},      {"", ""},                   {"..", ""},
      {"C:Gorvax.EXE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(InstalledProgramName(c.documented), c.installed) << c.documented;
}

TEST(ProgramFiles, FindsTheInstalledFileWhateverTheLetterCase) {
  pel::samples::TempDir dir;
  std::string root = dir.path();
  if (root.back() != '/') root += '/';
  const std::string folder = root + "EXE/";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookups.
  std::ofstream(folder + "Gorvax") << "x";
  std::filesystem::create_directories(folder + "Grovix");  // a folder is no program
  EXPECT_EQ(InstalledProgramPath(folder, "GORVAX.EXE"), folder + "Gorvax");
  // The folder comes without its final slash here; the lookup adds it, giving the same path.
  EXPECT_EQ(InstalledProgramPath(root + "EXE", "Gorvax.EXE"), folder + "Gorvax");
  EXPECT_TRUE(InstalledProgramExists(folder, "Gorvax.EXE"));
  EXPECT_TRUE(InstalledProgramExists(folder, "gorvax"));
  EXPECT_FALSE(InstalledProgramExists(folder, "Grovix.exe"));
  EXPECT_FALSE(InstalledProgramExists(folder, "Penvik.exe"));
  // A program that is not installed still gets a path, so a non-empty path does not prove that the
  // file exists.
  EXPECT_EQ(InstalledProgramPath(folder, "Penvik.exe"), folder + "Penvik");
  EXPECT_EQ(InstalledProgramPath(folder, "../Gorvax.EXE"), "");
  // This path would lead back to the installed file; it is refused for its folder part, not
  // because nothing is there.
  EXPECT_FALSE(InstalledProgramExists(folder, "../EXE/Gorvax"));
}
