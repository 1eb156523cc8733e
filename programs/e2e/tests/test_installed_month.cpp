// The clerk's month in the installed programs themselves, as processes of
// their own on the X server: the suite as `cmake --install` lays it out,
// the sample company as scripts/demo lays it, the launcher started from its
// installed file with a person loaded into it (programs/e2e/person), who
// logs in, starts her company with Enter, and in the payroll program the
// launcher starts computes the month from the tile menu by its keys,
// answering its questions, prints the payslips to a PDF from their preview
// and ends both programs. What she read and what the month wrote are read
// back here afterwards.
//
// It needs a real X server (scripts/xvfb-month runs it under Xvfb): with
// another platform it is skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/process.h"
#include "programs/e2e/tests/month_files.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/sample_company.h"
#include "testsupport/main/test_dirs.h"
#include "tools/democompany/democompany.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;

// Runs a program with more variables in its environment, in a process
// group of its own, until it ends or `seconds` have passed (then the group,
// the programs it started among them, is killed); its exit code, -1 when
// killed.
int RunWithin(const std::string& program, const std::vector<std::string>& env, int seconds, const std::string& log) {
  const pid_t pid = ::fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    ::setpgid(0, 0);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

TEST(InstalledMonth, TheClerkComputesAndPrintsThePayslipsInTheInstalledPrograms) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::string(platform) != "xcb" || std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "the installed programs by hand need a real X server (scripts/xvfb-month)";
  testsupport::TempDir dir;
  const std::string root = dir.path();
  ASSERT_EQ(platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root}).exit_code, 0);
  ASSERT_EQ(platform::run_process(testsupport::BuiltPath("tools/democompany/democompany"), {"layout", root, "1"}).exit_code,
            0);
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  ASSERT_TRUE(fs::is_regular_file(kovra));

  const std::string pdf = root + "vyplatni_listky.pdf";
  const std::string script = root + "person.txt";
  const std::string report = root + "person-report.txt";
  {
    std::ofstream out(script);
    out << "[Kovra]\n"
           "window F_EditPass\n"
           "shot login\n"
        << "type " << testsupport::kSampleUserLogin << "\n"
        << "key Tab\n"
        << "type " << testsupport::kSampleUserPassword << "\n"
        << "key Return\n"
           "row Lb_Multi | 001\n"
           "shot launcher\n"
           "key Return\n"
           // The launcher steps aside while the payroll program runs.
           "gone F_Application | 20\n"
           "window F_Application | 120\n"
           "click b_Konec\n"
           "answer Ano, OK | end | 10\n"
           "[Pelmora]\n"
           "window MzdyForm | 60\n"
           "shot payroll\n"
           "read L_Stav\n"
           // "Výpočet mezd a záloh", "Výpočet čistých mezd", "Výpočet -
           // všichni zaměstnanci": the tiles' keys.
           "focus KovraMenu1\n"
           "key 3\n"
           "key 3\n"
           "key 2\n"
           "message Provést K O P I I souborů IN | Ne\n"
           "message Výpočet proběhl | OK | 90\n"
           "shot computed\n"
           "read L_Stav\n"
           // The instructions the computation shows, read and closed.
           "press Zavřít | StoredReportView\n"
           // Back to the first level, "Vyúčtování", "Výplatní lístky",
           // "Jeden lístek na stránku", "Jeden lístek na stránku - A4".
           "window MzdyForm\n"
           "key Ctrl+D\n"
           "focus KovraMenu1\n"
           "key 5\n"
           "key 3\n"
           "key 2\n"
           "key 2\n"
           "press Všechny\n"
           "window FormSestP\n"
           "shot payslips\n"
           "rightclick\n"
           "popup Uložit do souboru\n"
           "popup Všechny stránky jako PDF\n"
           "window QFileDialog\n"
           "focus fileNameEdit\n"
           "key Ctrl+A\n"
        << "type " << pdf << "\n"
        << "key Return\n"
           "message zašifrovat | Ne\n"
           "press Zavřít náhled\n"
           "window MzdyForm\n"
           "menubar Konec\n"
           "message Provést K O P I I souborů do zálohy | Ne\n"
           "message Ukončit program | Ano\n";
  }
  const std::string log = root + "kovra.log";
  const int rc = RunWithin(kovra,
                           {"LD_PRELOAD=" + std::string(PEL_PERSON_PRELOAD), "PEL_PERSON_SCRIPT=" + script,
                            "PEL_PERSON_REPORT=" + report},
                           150, log);
  const std::string said = e2e::ReadAll(report);
  std::cout << "what the person did:\n" << said << "programs' output:\n" << e2e::ReadAll(log) << "\n";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(said.find(": FAIL "), std::string::npos);
  EXPECT_NE(said.find("Kovra: end\n"), std::string::npos);
  EXPECT_NE(said.find("Pelmora: end\n"), std::string::npos);
  // The payroll window showed her the month before the computation and
  // after it.
  const std::size_t before = said.find("Pelmora: read L_Stav: IN");
  EXPECT_NE(before, std::string::npos);
  EXPECT_NE(said.find("Pelmora: read L_Stav: OUT - po výpočtu", before), std::string::npos);
  // The launcher gave up her session as she ended it.
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));

  // The month computed: the company's period after the computation.
  const std::string master = e2e::ReadAll(root + "KOVRA/DATA/001/2026/MZDY/01/OUT/DTA/MZ_KMEN.DTA");
  ASSERT_FALSE(master.empty());
  std::map<std::int32_t, std::int32_t> net_of;
  for (const tools::DemoResult& r : tools::ReadDemoResults(master)) net_of[r.id] = r.net();

  // The payslips of this run, a page each: every employee's page holds his
  // name and his net pay as the computation stored it.
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
  const testsupport::ToolResult text = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  std::vector<std::string> pages;
  for (std::size_t from = 0; from < text.output.size();) {
    const std::size_t to = std::min(text.output.find('\f', from), text.output.size());
    pages.push_back(text.output.substr(from, to - from));
    from = to + 1;
  }
  const auto employees = testsupport::SampleCompany::Employees(2026, 1);
  ASSERT_FALSE(employees.empty());
  for (const testsupport::SampleEmployee& e : employees) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(net_of.contains(e.employee.id));
    const std::int32_t net = net_of[e.employee.id];
    EXPECT_GT(net, 0);
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(e.name) != std::string::npos; });
    ASSERT_NE(page, pages.end()) << text.output.substr(0, 2000);
    EXPECT_TRUE(std::regex_search(*page, e2e::PrintedAmount(net))) << net << "\n" << *page;
  }
}

}  // namespace
