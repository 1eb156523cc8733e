// The designer's INI file ("SestDLL.ini") holds the designer's settings, the
// user paper formats and other windows' keys, and the designers of several
// users may save it. A save killed part way leaves the file as it was; two
// saves at once keep both changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/ini/ini_file.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/definition/PageSettings.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::reportdesigner::design {
namespace {

namespace tw = pel::testsupport;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool SaveSettings(const std::string& path, int undo_count) {
  DesignerSettings s;
  s.ReadIni(path);
  s.PocetUndo = undo_count;
  return s.WriteIni(path);
}

bool SaveFormats(const std::string& path, const std::string& name) {
  reportengine::TListFormatu formats;
  formats.Load(path);
  formats.Append({name, 2100, 1480});
  return formats.Save(path);
}

std::vector<std::string> UserFormats(const std::string& path) {
  reportengine::TListFormatu formats;
  formats.Load(path);
  std::vector<std::string> out;
  for (int i = reportengine::TListFormatu::kBuiltIn; i < formats.Count(); ++i) out.push_back(formats.Format(i).name);
  return out;
}

int UndoCount(const std::string& path) {
  DesignerSettings s;
  s.ReadIni(path);
  return s.PocetUndo;
}

const char* const kStart =
    "[Tisk]\r\nPrinter=HP\r\n[EditorSestav]\r\nPocetUndo=4\r\n[FormatyPapiru]\r\nPocetFormatu=1\r\n"
    "Format1=Obalka,2200,1100\r\n";

TEST(DesignerIniSaves, AKilledSaveOfEitherSectionLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> save;
  };
  const Case cases[] = {
      {"designer settings", [](const std::string& p) { (void)SaveSettings(p, 9); }},
      {"paper formats", [](const std::string& p) { (void)SaveFormats(p, "Štítek"); }},
  };
  for (const Case& c : cases) {
    for (const auto stage : tw::KillStages()) {
      SCOPED_TRACE(std::string(c.what) + ", " + tw::StageName(stage));
      samples::TempDir dir;
      const std::string path = dir.write_file("SestDLL.ini", kStart);
      ASSERT_TRUE(tw::SaveKilledAt([&] { c.save(path); }, stage));
      EXPECT_EQ(ReadAll(path), kStart);
      EXPECT_EQ(UndoCount(path), 4);
      EXPECT_EQ(UserFormats(path), std::vector<std::string>{"Obalka"});
      EXPECT_EQ(tw::LeftoverWriteFiles(path).size(), 1U);
      // The next save goes through and takes the killed one's temporary away.
      ASSERT_TRUE(SaveSettings(path, 6));
      EXPECT_EQ(UndoCount(path), 6);
      EXPECT_EQ(UserFormats(path), std::vector<std::string>{"Obalka"});
      EXPECT_TRUE(tw::LeftoverWriteFiles(path).empty());
    }
  }
}

// Before, both saves read the file and wrote it back whole without a lock:
// whichever wrote last put back the other section as it had read it, and
// the other user's change was gone. Now the second save waits for the
// first one's lock and builds on what it wrote.
TEST(DesignerIniSaves, TwoDesignersSavingAtOnceKeepBothChanges) {
  struct Case {
    const char* what;
    bool settings_first;
  };
  for (const Case c : {Case{"settings held, formats saved meanwhile", true},
                       Case{"formats held, settings saved meanwhile", false}}) {
    SCOPED_TRACE(c.what);
    samples::TempDir dir;
    const std::string path = dir.write_file("SestDLL.ini", kStart);
    const std::function<bool()> settings = [&] { return SaveSettings(path, 9); };
    const std::function<bool()> formats = [&] { return SaveFormats(path, "Štítek"); };
    const auto raced = c.settings_first ? tw::SaveWhileAnotherIsHeld(settings, formats)
                                        : tw::SaveWhileAnotherIsHeld(formats, settings);
    EXPECT_TRUE(raced.first_ok);
    EXPECT_TRUE(raced.second_ok);
    EXPECT_TRUE(raced.second_waited);
    EXPECT_EQ(UndoCount(path), 9);
    EXPECT_EQ(UserFormats(path), (std::vector<std::string>{"Obalka", "Štítek"}));
    core::IniFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.ReadString("Tisk", "Printer"), "HP");
  }
}

}  // namespace
}  // namespace pel::reportdesigner::design
