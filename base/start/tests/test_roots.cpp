/*
 * Checks how the start code finds the suite's root folders and how small files below the root
 * steer it. A test builds folders in a temporary directory, calls the start code, then reads two
 * results: the process-wide start context and the dialogs caught by a recording host. Since the
 * context outlives a test, it is reset before and after each one. Tests that need a parameter
 * object set the roots by hand first, which skips the search by program path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;
using pel::samples::TempDir;

namespace {

class RootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move. It stays usable only while scope holds the
    // host.
    rec = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    pel::base::ResetStartContext();
  }
  void TearDown() override { pel::base::ResetStartContext(); }
  platform::RecordingDialogHost* rec = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  TempDir dir;
};

TEST_F(RootsTest, ProgramRootFromTheInstalledFolderOfEachProgram) {
  struct Case {
    const char* program;  // below the root
    bool found;
  };
  // The found rows cover the accepted folder and program pairs, one of them in lower case, so
  // letter case must not matter. Each refused row breaks one thing: the year, WIN against EXE, the
  // whole suite path, or the program name.
  const Case cases[] = {
      {"KOVRA/2026/MZDY/WIN/Pelmora", true},     {"KOVRA/2026/GLOBAL/EXE/Kovra", true},
      {"KOVRA/2026/GLOBAL/EXE/HALVEX.EXE", true}, {"kovra/2026/mzdy/win/pelmora", true},
      {"KOVRA/2026/GLOBAL/WIN/Refresko", true},  {"KOVRA/2026/KOVRAWIRE/WIN/Kovralink", true},
      {"KOVRA/2026/DAZUD/WIN/Grovix", true},     {"KOVRA/2026/FEBRIX/WIN/Zorvik", true},
      {"KOVRA/2025/MZDY/WIN/Pelmora", false},    {"KOVRA/2026/MZDY/EXE/Pelmora", false},
      {"bin/Pelmora", false},                    {"KOVRA/2026/MZDY/WIN/Other", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    rec->clear();
    // No file is created here, so a hit has to come from the names in the path. The temporary path
    // already ends in a separator and can be joined directly.
    const std::string path = dir.path() + c.program;
    EXPECT_EQ(pel::base::NaplnGlobProgRootPath(path), c.found);
    if (c.found) {
      EXPECT_EQ(pel::base::GlobalRoots().program_root, dir.path());
      EXPECT_EQ(pel::base::GlobalRoots().data_root, dir.path());
      EXPECT_TRUE(rec->entries().empty());
    } else {
      // The roots are not reset between rows. The first refused row follows a found one, so the
      // call itself must clear what was set before.
      EXPECT_EQ(pel::base::GlobalRoots().program_root, "");
      EXPECT_EQ(pel::base::GlobalRoots().data_root, "");
      ASSERT_EQ(rec->entries().size(), 1u);
      EXPECT_EQ(rec->entries()[0].message.caption, "Chyba");
      const std::string name = fs::path(path).filename().string();
      EXPECT_EQ(rec->entries()[0].message.text,
                "Na disku: / jsme nenalezli správnou cestu ke spouštěcímu programu [NaplnGlobProgRootPath]\r"
                "Aplikace : " + name + "- cesta " + path);
    }
  }
}

TEST_F(RootsTest, ParamStr0BesideTheProgramWins) {
  const std::string other = dir.make_dir("elsewhere");
  const std::string program = dir.path() + "KOVRA/2026/MZDY/WIN/Pelmora";
  // The line end has to be stripped from the content, or the root would not equal the folder's
  // path.
  dir.write_file("KOVRA/2026/MZDY/WIN/_ParamStr0.txt", other + "\r\n");
  EXPECT_TRUE(pel::base::NaplnGlobProgRootPath(program));
  EXPECT_EQ(pel::base::GlobalRoots().program_root, other);
  EXPECT_TRUE(rec->entries().empty());

  // Without trailing separator it still names the folder.
  dir.write_file("KOVRA/2026/MZDY/WIN/_ParamStr0.txt", other.substr(0, other.size() - 1));
  EXPECT_TRUE(pel::base::NaplnGlobProgRootPath(program));
  EXPECT_EQ(pel::base::GlobalRoots().data_root, other);
}

TEST_F(RootsTest, ParamStr0NamingNoSoundFolderIsRefused) {
  const std::string program = dir.path() + "KOVRA/2026/MZDY/WIN/Pelmora";
  // KOVRA/../KOVRA/ does exist, because writing the file below creates KOVRA. It is refused for
  // its dots, not for being absent.
  for (const std::string& content :
       {std::string("relative/folder"), dir.path() + "missing/", dir.path() + "KOVRA/../KOVRA/", std::string("")}) {
    SCOPED_TRACE(content);
    rec->clear();
    dir.write_file("KOVRA/2026/MZDY/WIN/_ParamStr0.txt", content);
    // A refused file does not fail the search. The call still succeeds with the root taken from
    // the program's path, and one dialog tells the user.
    EXPECT_TRUE(pel::base::NaplnGlobProgRootPath(program));
    EXPECT_EQ(pel::base::GlobalRoots().program_root, dir.path());  // the program's own place
    ASSERT_EQ(rec->entries().size(), 1u);
    EXPECT_EQ(rec->entries()[0].message.caption, "Chyba");
    EXPECT_NE(rec->entries()[0].message.text.find("Cesta musí být existující absolutní adresář"), std::string::npos);
  }
}

TEST_F(RootsTest, StartWithoutArgumentsIsRefused) {
  // Only the program path is passed, so no parameter object comes into being: one accessor then
  // answers null, the other throws.
  EXPECT_FALSE(pel::base::InitStartUnit({"/x/Pelmora"}));
  EXPECT_TRUE(rec->saw("Program musí být spuštěn s parametry"));
  EXPECT_EQ(pel::base::StartParamsOrNull(), nullptr);
  EXPECT_THROW((void)pel::base::StartParams(), std::logic_error);
}

TEST_F(RootsTest, SleepDelayFromTheSuiteFolder) {
  pel::base::SetGlobalRoots({dir.path(), dir.path()});
  auto p = pel::base::TParamSpust_obj::CreateFromArgument("C001@001");
  struct Case {
    const char* content;  // nullptr: no file
    int delay;
    const char* message;  // fragment, nullptr: none
  };
  // Values above 1500 are cut to 1500 with a message, and only the first line counts, so "250\nx"
  // gives 250. -1 is answered like text that is no number, while -7 counts as a number and ends as
  // 0 without a message.
  const Case cases[] = {
      {nullptr, 1, nullptr},
      {"1500\r\n", 1500, nullptr},
      {"1501", 1500, "je nezvykle vysoká hodnota: 1501\rOmezíme ji na 1500"},
      {"slovo", 1, "není na prvním řádku číslo."},
      {"", 1, "není na prvním řádku číslo."},
      {"250\nx", 250, nullptr},
      {"-1", 1, "není na prvním řádku číslo."},
      {"-7", 0, nullptr},  // the file layer cannot wait a negative time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(none)");
    rec->clear();
    fs::remove(dir.path() + "KOVRA/Sleep.txt");
    if (c.content) dir.write_file("KOVRA/Sleep.txt", c.content);
    p->ReadSleepDelay(1);
    // The delay is process-wide and survives from row to row. Expecting 1 for "slovo" right after
    // 1500 shows that the old value is replaced.
    EXPECT_EQ(pel::base::FileCreationDelay(), c.delay);
    if (c.message) {
      ASSERT_EQ(rec->entries().size(), 1u);
      EXPECT_EQ(rec->entries()[0].message.caption, "Chyba");
      EXPECT_NE(rec->entries()[0].message.text.find(c.message), std::string::npos) << rec->texts();
    } else {
      EXPECT_TRUE(rec->entries().empty()) << rec->texts();
    }
  }
}

TEST_F(RootsTest, MetafileMarkerSwitchesTheCorrectionOff) {
  pel::base::SetGlobalRoots({dir.path(), dir.path()});
  auto p = pel::base::TParamSpust_obj::CreateFromArgument("C001@001");
  EXPECT_FALSE(p->ApplyNoFileServerMarker());
  // The marker is empty, so its presence alone counts. The same object answers differently before
  // and after, so the answer may not be kept from the first call.
  dir.write_file("KOVRA/nmfsv.DTA", "");
  EXPECT_TRUE(p->ApplyNoFileServerMarker());
}

}  // namespace
