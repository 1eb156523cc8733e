// The installed payroll program on the sample company: the suite installed
// by cmake --install into a temporary root, the month computed by the
// installed console, then Pelmora started with the company's start code.
// A scripted run (console dialog host) builds the main window offscreen and
// writes what it shows.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "params/users/user_rights.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"
#include "samples/sample_company.h"

namespace fs = std::filesystem;
using namespace pel;

namespace {

// Runs the program and gives what it wrote on standard output; the exit
// code through rc.
std::string RunAndRead(const std::string& program, const std::string& argument, int& rc) {
  const std::string command = "env PEL_DIALOG_HOST=console QT_QPA_PLATFORM=offscreen '" + program + "' '" +
                              argument + "' 2>&1 < /dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace

TEST(PelmoraEndToEnd, InstalledProgramShowsTheComputedMonthOfTheSampleCompany) {
  if (!fs::exists(std::string(PEL_BINARY_DIR) + "/programs/Pelmora/Pelmora")) GTEST_SKIP() << "the program is not built";
  samples::TempDir dir;
  const std::string root = dir.path();
  platform::ProcessResult install = platform::run_process(
      PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root});
  ASSERT_EQ(install.status, platform::ProcessStatus::Exited);
  ASSERT_EQ(install.exit_code, 0);

  samples::SampleCompany company({.root = root, .month = 1});
  company.lay_out();
  auto session = company.hold_session();
  platform::SpawnOptions options;
  options.pass_session_token = true;
  for (const char* action : {"224", "225"}) {
    const auto r = platform::run_process(company.run().program_path(), {company.run().period_code(), action}, options);
    ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    ASSERT_EQ(r.exit_code, 0) << action;
  }

  const std::string pelmora = company.run().company().program_path();
  ASSERT_EQ(pelmora, root + "KOVRA/2026/MZDY/Win/Pelmora");
  int rc = -1;
  const std::string shown = RunAndRead(pelmora, company.run().company().start_code(), rc);
  EXPECT_EQ(rc, 0) << shown;
  EXPECT_NE(shown.find("Okno: Mzdy  2026   " + root + " 001   Ukázková firma s.r.o.\n"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Měsíc/Rok: 01 / 2026\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Stav: OUT - po výpočtu\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Uživatel: " + std::string(samples::kSampleUserLogin)), std::string::npos) << shown;
  // after the computation the month may go back before it, and the period
  // may change
  EXPECT_NE(shown.find("[x] Před výpočet\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[x] Změna období\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[ ] Pomocná editace a výpočet\n"), std::string::npos) << shown;

  // without the launcher's session the program refuses before any window
  session.reset();
  const std::string refused = RunAndRead(pelmora, company.run().company().start_code(), rc);
  EXPECT_EQ(rc, 1) << refused;
  EXPECT_EQ(refused.find("Okno: "), std::string::npos) << refused;
}
