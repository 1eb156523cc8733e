// Runs the built Viewora as the report preview starts it: installed in
// KOVRA/Spol with the installation's cipher settings beside it, the stored
// file as its only argument, offscreen and with the console for messages.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "printtemplates/StoredReports.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace pel::printtemplates;
namespace core = pel::core;

namespace {

const std::string kBuilt = std::string(PEL_BINARY_DIR) + "/programs/Viewora/Viewora";
// A key of this installation only: a program that did not read the
// settings beside it cannot open the containers.
const std::string kKey = "ZxCvBnMaSdFgHjKl";

struct RunResult {
  int exit_code = -1;
  std::string messages;  // what the console showed
  std::string report;    // what the viewer showed
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuilt)) GTEST_SKIP() << "Viewora is not built (no GUI build)";
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = kKey;
    core::SetCipherSettings(s);
    program = root() + "KOVRA/Spol/Viewora";
    fs::create_directories(fs::path(program).parent_path());
    fs::copy_file(kBuilt, program);
    std::ofstream(root() + "KOVRA/Spol/CIPHER.INI") << "[Cipher]\r\nContainerKey=" << kKey << "\r\n";
  }
  void TearDown() override { core::SetCipherSettings(saved); }
  std::string root() const { return dir.path(); }

  std::string Container(const std::string& name, int pages, const std::string& password = {}) {
    TQJOFileSetObject qjo;
    qjo.Extension = ".EMF";
    qjo.Password = password;
    qjo.ContentEnciphered = !password.empty();
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=Výplatní páska 01/2026");
    qjo.Header->Add("QJOOPCNT=" + std::to_string(pages));
    const int box[4] = {100, 100, 900, 900};
    const std::string page = pel::samples::MakeEmfPage(4961, 7016, box, 0xFF0000);
    if (pages < 2) {
      qjo.Content = std::make_unique<TByteStream>(page.begin(), page.end());
    } else {
      TQJFFileSetObject set;
      for (int i = 0; i < pages; ++i) set.AddStream(std::make_unique<TByteStream>(page.begin(), page.end()));
      qjo.Content = std::make_unique<TByteStream>();
      EXPECT_TRUE(set.WriteToStream(*qjo.Content, false, false));
    }
    qjo.OutputFile = root() + name;
    qjo.Save();
    return qjo.OutputFile;
  }

  // Runs the installed program with its messages on the console and the
  // text given as its input; it ends once its window has been shown.
  RunResult Start(const std::vector<std::string>& args, const std::string& input = {}) {
    const std::string report = root() + "shown.txt", messages = root() + "console.txt";
    fs::remove(report);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (v.rfind("PEL_DIALOG_HOST=", 0) != 0 && v.rfind("XDG_DATA_HOME=", 0) != 0 &&
          v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("PEL_VIEWORA_SHOW_ONCE=", 0) != 0)
        env_text.emplace_back(v);
    }
    env_text.push_back("PEL_DIALOG_HOST=console");
    env_text.push_back("QT_QPA_PLATFORM=offscreen");
    env_text.push_back("XDG_DATA_HOME=" + root() + "data");
    env_text.push_back("PEL_VIEWORA_SHOW_ONCE=" + report);
    std::vector<char*> env, argv{program.data()};
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> arg_copy = args;
    for (auto& a : arg_copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A typed answer comes through a terminal, as the console asks only
    // a terminal; it is typed once the question stands there.
    int master = -1;
    std::string slave;
    if (!input.empty()) {
      master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      EXPECT_GE(master, 0);
      EXPECT_EQ(::grantpt(master), 0);
      EXPECT_EQ(::unlockpt(master), 0);
      slave = ::ptsname(master);
    }
    const int in_fd = slave.empty() ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    const int out_fd = ::open(messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
      int fd = in_fd;
      if (!slave.empty()) {
        ::setsid();
        fd = ::open(slave.c_str(), O_RDWR);
      }
      ::dup2(fd, 0);
      ::dup2(out_fd, 1);
      ::dup2(out_fd, 2);
      ::execve(program.c_str(), argv.data(), env.data());
      ::_exit(127);
    }
    if (in_fd >= 0) ::close(in_fd);
    ::close(out_fd);
    int status = 0;
    RunResult r;
    bool ended = false;
    if (master >= 0) {
      for (int i = 0; i < 3000; ++i) {
        if (ReadAll(messages).find("Zadejte prosím heslo") != std::string::npos) break;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
          ended = true;
          break;
        }
        ::usleep(10000);
      }
      if (!ended) {
        EXPECT_EQ(::write(master, input.data(), input.size()), static_cast<ssize_t>(input.size()));
      }
    }
    if (!ended && pid > 0 && ::waitpid(pid, &status, 0) != pid) status = -1;
    if (master >= 0) ::close(master);
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.messages = ReadAll(messages);
    r.report = ReadAll(report);
    return r;
  }

  pel::samples::TempDir dir;
  core::CipherSettings saved;
  std::string program;
};

}  // namespace

TEST_F(ProgramRun, ShowsTheStoredFileNamedOnItsCommandLine) {
  struct Case {
    const char* name;
    std::function<std::vector<std::string>()> args;
    std::string input;
    std::string report;
    std::string message;  // a fragment of the console's text; empty: nothing said
  };
  const Case cases[] = {
      {"three pages", [&] { return std::vector<std::string>{Container("tri.qjo", 3)}; }, "",
       "pages=3\ntitle=Výplatní páska 01/2026\n", ""},
      {"one page, a path with spaces", [&] { return std::vector<std::string>{Container("páska 1 ; rm -rf.qjo", 1)}; },
       "", "pages=1\ntitle=Výplatní páska 01/2026\n", ""},
      {"no argument", [] { return std::vector<std::string>{}; }, "", "pages=0\ntitle=\n", ""},
      {"a file that does not exist", [&] { return std::vector<std::string>{root() + "chybi.qjo"}; }, "",
       "pages=0\ntitle=\n", ""},
      {"a folder", [&] { return std::vector<std::string>{root()}; }, "", "pages=0\ntitle=\n", ""},
      {"its password typed", [&] { return std::vector<std::string>{Container("heslo.qjo", 2, "Heslo-123")}; },
       "Heslo-123\n", "pages=2\ntitle=Výplatní páska 01/2026\n", ""},
      {"a wrong password", [&] { return std::vector<std::string>{Container("heslo.qjo", 2, "Heslo-123")}; },
       "spatne-heslo\n", "pages=0\ntitle=\n",
       "(Data nelze dešifrovat, pravděpodobně chybné heslo!!!)"},
      {"a damaged file",
       [&] {
         const std::string f = Container("poskozeny.qjo", 1);
         std::string b = ReadAll(f);
         b[b.size() / 2] ^= 0x33;
         std::ofstream(f, std::ios::binary) << b;
         return std::vector<std::string>{f};
       },
       "", "pages=0\ntitle=\n", "je pravděopodobně poškozený"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> args = c.args();
    const std::string before = args.empty() || !fs::is_regular_file(args[0]) ? "" : ReadAll(args[0]);
    const RunResult r = Start(args, c.input);
    EXPECT_EQ(r.exit_code, 0) << r.messages;
    EXPECT_EQ(r.report, c.report) << r.messages;
    if (c.message.empty()) EXPECT_EQ(r.messages.find("Soubor nebude"), std::string::npos) << r.messages;
    else EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
    // Passwords are never echoed or repeated.
    EXPECT_EQ(r.messages.find("Heslo-123"), std::string::npos);
    EXPECT_EQ(r.messages.find("spatne-heslo"), std::string::npos);
    if (!before.empty()) {
      EXPECT_EQ(ReadAll(args[0]), before);
    }
  }
}

TEST_F(ProgramRun, ReadsTheCipherSettingsBesideItself) {
  const std::string file = Container("tri.qjo", 3);
  fs::remove(root() + "KOVRA/Spol/CIPHER.INI");
  const RunResult r = Start({file});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.report, "pages=0\ntitle=\n");
  EXPECT_NE(r.messages.find("Soubor nebude zobrazen - chybné heslo"), std::string::npos) << r.messages;
}
