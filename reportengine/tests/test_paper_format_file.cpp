// The user paper formats in the designer's settings file: the section is
// rewritten whole, the file's other sections stay, an unreadable file is
// left alone, and names with commas read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ini/ini_file.h"
#include "reportengine/definition/PageSettings.h"
#include "samples/TempDir.h"

namespace pel::reportengine {
namespace {

// Binary mode keeps CR LF pairs and NUL bytes as they are, so the comparison with what was written
// is byte for byte.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PaperFormatFile, SavingRewritesTheFormatSectionAndKeepsTheOthers) {
  samples::TempDir dir;
  const std::string ini = dir.path() + "/SestDLL.ini";
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(ini, std::ios::binary) << "[EditorSestav]\r\nJednotky=1\r\n"
                                          "[FormatyPapiru]\r\nPocetFormatu=3\r\nFormat1=a,1,1\r\nFormat2=b,2,2\r\n"
                                          "Format3=c,3,3\r\nStary=x\r\n[Oddily]\r\nVyska0=24\r\n";
  TListFormatu list;
  list.Load(ini);
  // 17 built-in formats hold indices 0 to 16, so the file's a, b and c come in at 17, 18 and 19.
  ASSERT_EQ(list.Count(), 20);
  // Takes out b, and c moves down from 19 to 18.
  EXPECT_TRUE(list.Remove(18));
  EXPECT_FALSE(list.Remove(3));  // built in
  // The comma is also what separates name, width and height in a stored line, and the quotes must
  // survive next to it.
  EXPECT_TRUE(list.Replace(17, {"Štítek \"A\", malý", 300, 200}));
  // Index 16 is the last built-in one, the edge next to the first replaceable format.
  EXPECT_FALSE(list.Replace(16, {"x", 1, 1}));
  list.Append({std::string(40, 'N'), 500, 600});
  list.Append({"\"Q\" x", 7, 8});
  ASSERT_TRUE(list.Save(ini));

  core::IniFile back;
  ASSERT_TRUE(back.Load(ini));
  EXPECT_EQ(back.ReadString("EditorSestav", "Jednotky"), "1");
  EXPECT_EQ(back.ReadString("Oddily", "Vyska0"), "24");
  // Stary is gone, and the four user formats are numbered anew from 1: a's replacement, c, and the
  // two appended.
  EXPECT_EQ(back.ReadSection("FormatyPapiru"),
            (std::vector<std::string>{"PocetFormatu", "Format1", "Format2", "Format3", "Format4"}));
  EXPECT_EQ(back.ReadString("FormatyPapiru", "PocetFormatu"), "4");

  TListFormatu again;
  again.Load(ini);
  ASSERT_EQ(again.Count(), 21);
  EXPECT_EQ(again.Format(20).name, "\"Q\" x");
  EXPECT_EQ(again.Format(20).width, 7);
  EXPECT_EQ(again.Format(17).name, "Štítek \"A\", malý");
  EXPECT_EQ(again.Format(17).width, 300);
  EXPECT_EQ(again.Format(18).name, "c");
  // Of the 40 characters appended, 31 come back.
  EXPECT_EQ(again.Format(19).name, std::string(31, 'N'));
  EXPECT_EQ(again.Format(19).height, 600);
}

TEST(PaperFormatFile, AFileThatCannotBeReadWholeIsLeftAlone) {
  samples::TempDir dir;
  const std::string ini = dir.path() + "/SestDLL.ini";
  // The NUL is added as a char of its own, since inside the literal it would end the string there.
  const std::string damaged = std::string("[Oddily]\r\nVyska0=2") + '\0' + "4\r\n";
  std::ofstream(ini, std::ios::binary) << damaged;
  TListFormatu list;
  list.Load({});
  list.Append({"Moje", 100, 100});
  EXPECT_FALSE(list.Save(ini));
  EXPECT_EQ(Slurp(ini), damaged);
  // A missing file is made.
  const std::string fresh = dir.path() + "/Nove.ini";
  ASSERT_TRUE(list.Save(fresh));
  TListFormatu back;
  back.Load(fresh);
  // The 17 built-in formats and the appended one, which therefore stands at index 17.
  ASSERT_EQ(back.Count(), 18);
  EXPECT_EQ(back.Format(17).name, "Moje");
}

}  // namespace
}  // namespace pel::reportengine
