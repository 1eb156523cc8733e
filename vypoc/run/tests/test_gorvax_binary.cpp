// Runs the built computation console as the payroll program starts it: from
// its place in an installed suite, with a period code and an action code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "testsupport/fixtures/CompanyFixture.h"

namespace fs = std::filesystem;
using pel::testsupport::CompanyFixture;

namespace {

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

// Installs the built program into the fixture's suite and returns its path.
std::string Install(const CompanyFixture& f) {
  const std::string target = f.root() + "KOVRA/2026/MZDY/EXE/Gorvax";
  fs::create_directories(fs::path(target).parent_path());
  fs::copy_file(kBuiltProgram, target, fs::copy_options::overwrite_existing);
  return target;
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const platform::ProcessResult r = platform::run_process(program, args);
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited) << program;
  return r.exit_code;
}

}  // namespace

TEST(GorvaxProgram, ExitCodes) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  CompanyFixture f({.company = 1, .month = 2, .state = 2});
  const std::string program = Install(f);
  const std::string param_file = f.root() + "KOVRA/DATA/001/2026/MZDY/02/OUT/DTA/MZ_PARAM.DTA";
  const std::string code = "C00102200005";

  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
  };
  const std::vector<Case> without_parameters = {
      {"no action", {code}, 220},
      {"action not a number", {code, "abc"}, 220},
      {"action zero", {code, "0"}, 220},
      {"action above 255", {code, "300"}, 220},
      {"obsolete action", {code, "226"}, 252},
      {"unknown action", {code, "100"}, 252},
      {"missing parameter file", {code, "224"}, 252},
      {"missing parameter file", {code, "225"}, 252},
      {"network mark on a local disk", {"\\00102200005", "224"}, 230},
      {"company above 255", {"C25602200005", "224"}, 224},
  };
  for (const Case& c : without_parameters) EXPECT_EQ(RunProgram(program, c.args), c.exit_code) << c.what;

  pel::testsupport::write_file_at(param_file, std::string(3000, '\0'));
  const std::vector<Case> with_parameters = {
      {"checks not built in", {code, "223"}, 252},
      {"pre-processing without a period in the parameters", {code, "224"}, 252},
      {"computation without a pre-processing", {code, "225"}, 252},
      {"arguments between are not used", {code, "x", "y", "abc"}, 220},
  };
  for (const Case& c : with_parameters) EXPECT_EQ(RunProgram(program, c.args), c.exit_code) << c.what;

  // Outside the suite's payroll program folder the program refuses to run.
  EXPECT_EQ(RunProgram(kBuiltProgram, {code, "224"}), 230);
}
