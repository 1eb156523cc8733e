// The installed updater run with the launcher's command lines on a suite
// below a temporary folder, against a local stand-in of the portal: the
// silent check's result for the launcher, and the launcher started again
// after an interactive run only while it is not running.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/archive/signatures.h"
#include "core/ini/ini_file.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/https_stand_in.h"

namespace {
namespace fs = std::filesystem;
using pel::samples::TempDir;
using pel::samples::write_file_at;

const std::string kBuilt = std::string(PEL_BINARY_DIR) + "/programs/Refresko/Refresko";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct InstalledUpdater {
  TempDir dir;
  std::string root = dir.path();
  std::string win = root + "KOVRA/2026/GLOBAL/WIN/";
  std::string exe = root + "KOVRA/2026/GLOBAL/EXE/";
  InstalledUpdater(const std::string& portal, const std::string& ca, const std::string& key_pem) {
    fs::create_directories(win);
    fs::copy_file(kBuilt, win + "Refresko");
    write_file_at(root + "drives.ini", "C=" + root + "\n");
    write_file_at(win + "UPDATE.INI", "[Update]\r\nPortal=" + portal + "\r\nCaFile=" + ca + "\r\n");
    write_file_at(win + "UpdateKey.pem", key_pem);
    write_file_at(win + "Refresko.INI", "[Downloader]\r\nTempPath=" + root + "inst/\r\n");
    write_file_at(exe + "SETLOOM.EXE", std::string("\x01\x06" "2601.5", 8) + std::string(12, '\0'));
    write_file_at(exe + "Kovra", "#!/bin/sh\necho \"$@\" > '" + root + "kovra.tmp'\nmv '" + root + "kovra.tmp' '" +
                                     root + "kovra.txt'\n");
    fs::permissions(exe + "Kovra", fs::perms::owner_all);
  }
  int run(const std::vector<std::string>& args) const {
    std::string command = "PEL_DIALOG_HOST=console exec '" + win + "Refresko'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + root + "run.out' 2>&1 </dev/null";
    const platform::ProcessResult r = platform::run_process("/bin/sh", {"-c", command});
    EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
    return r.exit_code;
  }
  // The launcher's arguments once it has run (it was started without waiting).
  std::string launcher_arguments() const {
    for (int i = 0; i < 1000 && !fs::exists(root + "kovra.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Read(root + "kovra.txt");
  }
};

#define SKIP_UNLESS_BUILT() \
  if (!fs::exists(kBuilt)) GTEST_SKIP() << "Refresko is not built (no GUI build)"

TEST(RefreskoProgram, SilentCheckLeavesTheResultForTheLauncher) {
  SKIP_UNLESS_BUILT();
  TempDir served;
  pel::testsupport::HttpsStandIn stub(std::string(PEL_SOURCE_DIR) + "/tools/refresko/engine/tests/update_portal_stub.py",
                                      {served.path()});
  ASSERT_TRUE(stub.ok()) << "openssl or python3 missing";
  const std::string k = served.path();
  ASSERT_EQ(std::system(("cd '" + k + "' && openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out maker.key >/dev/null 2>&1 && "
                         "openssl pkey -in maker.key -pubout -out maker.pub").c_str()),
            0);
  served.write_file("account.xml", "<r><Zakaznik ID=\"5\"/><soubor nazev=\"M2.sh\"><odkaz href=\"x\"/></soubor></r>");
  const std::string list =
      served.write_file("new1/aktuality/Update/v26x.ini",
                        "[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1\r\n[V_MZDY2602.1]\r\nSoubor2=M2.sh\r\nS2Hash=A\r\n");
  ASSERT_EQ(std::system(("openssl dgst -sha256 -sign '" + k + "maker.key' -out '" + list + ".sig' '" + list + "'").c_str()),
            0);
  InstalledUpdater s(stub.base(), stub.ca(), Read(k + "maker.pub"));
  EXPECT_EQ(s.run({"C", "T"}), 0);
  pel::core::IniFile status;
  ASSERT_TRUE(status.Load(s.win + "Skyhop.INI")) << Read(s.root + "run.out");
  EXPECT_EQ(status.ReadString("WebUpdate", "NewVezionS"), "-MZDY");
  EXPECT_EQ(status.ReadString("WebUpdate", "NewVezionB"), "1");
  EXPECT_EQ(status.ReadString("WebUpdate", "ErrorVezionS"), "");
  EXPECT_EQ(Read(s.win + "Refresko.log"), Read(list));
  EXPECT_FALSE(fs::exists(s.root + "kovra.txt"));  // a silent run never starts the launcher

  // Without the portal the message stays for the launcher.
  InstalledUpdater offline("https://127.0.0.1:1", stub.ca(), Read(k + "maker.pub"));
  EXPECT_EQ(offline.run({"C", "t"}), 0);
  ASSERT_TRUE(status.Load(offline.win + "Skyhop.INI"));
  EXPECT_NE(status.ReadString("WebUpdate", "ErrorVezionS").find("Nelze stáhnout seznam dostupných soborů z "),
            std::string::npos);
  EXPECT_EQ(status.ReadString("WebUpdate", "NewVezionB"), "0");
}

TEST(RefreskoProgram, InteractiveRunRestartsTheLauncherWhenItIsNotRunning) {
  SKIP_UNLESS_BUILT();
  struct Case {
    std::vector<std::string> args;
    const char* launcher;
  };
  const std::vector<Case> cases = {
      {{"C", "H", "novak"}, "C novak\n"},
      {{"C", "I", "Akt.exe", "novak"}, "C novak\n"},
      {{"C", "i", "Akt.exe"}, "C\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    InstalledUpdater s("https://127.0.0.1:1", "", "");
    write_file_at(s.win + "Skyhop.INI", "[WebUpdate]\r\nNewVezionS=-MZDY\r\nNewVezionB=1\r\n");
    EXPECT_EQ(s.run(c.args), 0);
    EXPECT_EQ(s.launcher_arguments(), c.launcher) << Read(s.root + "run.out");
    pel::core::IniFile status;
    ASSERT_TRUE(status.Load(s.win + "Skyhop.INI"));
    EXPECT_EQ(status.ReadString("WebUpdate", "NewVezionS"), "");  // the last silent result is cleared
  }
  // A launcher that runs (its file held) is not started a second time.
  InstalledUpdater s("https://127.0.0.1:1", "", "");
  platform::SharedFile held;
  ASSERT_EQ(held.open_existing(s.exe + "Kovra", platform::FileAccess::Read, platform::FileShare::Read),
            platform::OpenError::None);
  EXPECT_EQ(s.run({"C", "H", "novak"}), 0);
  (void)held.close();
  EXPECT_FALSE(fs::exists(s.root + "kovra.txt"));
  InstalledUpdater fresh("https://127.0.0.1:1", "", "");
  EXPECT_EQ(fresh.run({"C"}), 0);  // too few arguments: nothing done
  EXPECT_FALSE(fs::exists(fresh.win + "Skyhop.INI"));
  EXPECT_FALSE(fs::exists(fresh.root + "kovra.txt"));
}

}  // namespace
