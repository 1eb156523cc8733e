// The suite's INI unit: Windows-1250 on disk, case-blind names, typed
// values, the atomic write and the "Old_"/"X_" chain of the shared files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"

using pel::core::IniFile;
namespace fs = std::filesystem;

namespace {
class Ini : public ::testing::Test {
 protected:
  fs::path root_ = fs::temp_directory_path() / ("pel_ini_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(root_); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string p(const std::string& name) const { return (root_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(p(name), std::ios::binary) << bytes;
  }
};
}  // namespace

TEST_F(Ini, ReadsWindows1250AndWritesItBack) {
  write("MainTab.ini", "[M1Uc_]\r\nPelmora_LogUser=\xe8" "ern\xfd\r\nPelmora_PoznamkaCount=3\r\n"
                       "\r\n[Jine]\nklic = hodnota s mezerou \n");
  IniFile ini;
  ASSERT_TRUE(ini.Load(p("MainTab.ini")));
  EXPECT_EQ(ini.ReadString("m1uc_", "PELMORA_LOGUSER"), "černý");
  EXPECT_EQ(ini.ReadInteger("M1Uc_", "Pelmora_PoznamkaCount", 0), 3);
  EXPECT_EQ(ini.ReadString("Jine", "klic"), " hodnota s mezerou ");
  EXPECT_EQ(ini.ReadInteger("Jine", "chybi", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Jine", "klic", 7), 7);

  ini.WriteString("M1Uc_", "Pelmora_LogUser", "Žofie");
  ini.WriteBool("Nová", "Ano", true);
  ASSERT_TRUE(ini.SaveAtomically(p("MainTab.ini")));
  const std::string bytes = pel::core::ReadFileToString(p("MainTab.ini"));
  EXPECT_NE(bytes.find("Pelmora_LogUser=\x8e" "ofie\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("[Nov\xe1]\r\nAno=1\r\n"), std::string::npos);
}

TEST_F(Ini, TypedValuesKeepTheirMeaning) {
  IniFile ini;
  ini.WriteBool("S", "B", false);
  ini.WriteInteger("S", "I", -12);
  const pel::core::TDateTime when = 46373.5;  // 17.12.2026 12:00
  ini.WriteDateTime("S", "T", when);
  EXPECT_EQ(ini.ReadString("S", "T"), "17.12.2026 12:00:00");
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "T", 0), when);
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "B", 1.5), 1.5);
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  EXPECT_TRUE(ini.ReadBool("S", "missing", true));
  EXPECT_EQ(ini.ReadInteger("S", "I", 0), -12);
  // A key with a trailing blank is stored and read back under its trimmed name.
  ini.WriteInteger("S", "LR_Width ", 640);
  EXPECT_EQ(ini.ReadInteger("S", "LR_Width ", 800), 640);
  EXPECT_EQ(ini.ToBytes().find("LR_Width =") , std::string::npos);
  IniFile again;
  again.LoadFromBytes(ini.ToBytes());
  EXPECT_EQ(again.ReadInteger("S", "LR_Width ", 800), 640);
  ini.DeleteKey("s", "i");
  EXPECT_FALSE(ini.ValueExists("S", "I"));
  ini.EraseSection("s");
  EXPECT_FALSE(ini.SectionExists("S"));
}

TEST_F(Ini, FallbackChainReadsTheLastCompleteVersion) {
  write("Old_MainTab.ini", "[A]\r\nk=old\r\n");
  EXPECT_EQ(IniFile::LocateWithFallback(p("MainTab.ini")), p("Old_MainTab.ini"));
  write("X_MainTab.ini", "[A]\r\nk=x\r\n");
  EXPECT_EQ(IniFile::LocateWithFallback(p("MainTab.ini")), p("Old_MainTab.ini"));
  fs::remove(p("Old_MainTab.ini"));
  EXPECT_EQ(IniFile::LocateWithFallback(p("MainTab.ini")), p("X_MainTab.ini"));
  fs::remove(p("X_MainTab.ini"));
  EXPECT_EQ(IniFile::LocateWithFallback(p("MainTab.ini")), p("MainTab.ini"));
}

TEST_F(Ini, SaveChainKeepsThePreviousVersionAsOld) {
  write("MainTab.ini", "[A]\r\nk=1\r\n");
  write("X_MainTab.ini", "stale");
  IniFile ini;
  ini.WriteString("A", "k", "2");
  ASSERT_TRUE(ini.SaveWithFallbackChain(p("MainTab.ini")));
  EXPECT_FALSE(fs::exists(p("X_MainTab.ini")));
  IniFile now, old;
  ASSERT_TRUE(now.Load(p("MainTab.ini")));
  ASSERT_TRUE(old.Load(p("Old_MainTab.ini")));
  EXPECT_EQ(now.ReadString("A", "k"), "2");
  EXPECT_EQ(old.ReadString("A", "k"), "1");

  // A folder that cannot be written leaves the file as it was.
  std::string error;
  EXPECT_FALSE(ini.SaveWithFallbackChain(p("missing/MainTab.ini"), &error));
  EXPECT_FALSE(error.empty());
}
