// Runs the built computation console as the payroll program starts it: from
// its place in an installed suite, with a period code and an action code.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "params/users/user_rights.h"
#include "samples/CompanyFixture.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"

namespace fs = std::filesystem;
using pel::samples::CompanyFixture;

namespace {

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

// Installs the built program into the fixture's suite and returns its path.
std::string Install(const CompanyFixture& f) {
  const std::string target = f.root() + "KOVRA/2026/MZDY/EXE/Gorvax";
  fs::create_directories(fs::path(target).parent_path());
  fs::copy_file(kBuiltProgram, target, fs::copy_options::overwrite_existing);
  return target;
}

// Started as the payroll program starts it: the session token handed on.
int RunProgram(const std::string& program, const std::vector<std::string>& args, bool pass_token = true) {
  platform::SpawnOptions options;
  options.pass_session_token = pass_token;
  const platform::ProcessResult r = platform::run_process(program, args, options);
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
  pel::samples::WriteUsers(f.params(), {{.id = 5, .type = 2, .login = "novak"}});
  auto session = pel::samples::HoldUserSession(f.params(), "novak");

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

  pel::samples::write_file_at(param_file, std::string(3000, '\0'));
  const std::vector<Case> with_parameters = {
      {"checks without a period in the parameters", {code, "223"}, 252},
      {"pre-processing without a period in the parameters", {code, "224"}, 252},
      {"computation without a pre-processing", {code, "225"}, 252},
      {"arguments between are not used", {code, "x", "y", "abc"}, 220},
  };
  for (const Case& c : with_parameters) EXPECT_EQ(RunProgram(program, c.args), c.exit_code) << c.what;

  // Outside the suite's payroll program folder the program refuses to run.
  EXPECT_EQ(RunProgram(kBuiltProgram, {code, "224"}), 230);
}

namespace {

std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace

// Before, the console computed for whoever started it, as the user of the
// period code (exit 0, the period recomputed). Now it ends with 252 and
// leaves the period as it was unless the user's launcher session of this
// account, with its token, stands behind the start and the user may compute.
TEST(GorvaxProgram, RefusesWithoutTheSessionOrTheComputationRight) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  pel::samples::RunFixture f;
  f.write_period_files(pel::samples::RunFixture::three_employees());
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  const auto before = FilesOf(f.data_dir());
  const std::string token = pel::samples::ProcessSessionToken();

  struct Case {
    const char* what;
    bool session;
    bool pass_token;
    const char* token;  // nullptr: the launcher's
    std::int16_t rights;
  };
  const std::vector<Case> cases = {
      {"no session", false, true, nullptr, -1},
      {"the token not handed on", true, false, nullptr, -1},
      {"another token", true, true, "00112233", -1},
      {"viewing, reports and editing only", true, true, nullptr, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.session) f.hold_session();
    else f.end_session();
    if (c.token != nullptr) ::setenv(platform::kSessionTokenVariable, c.token, 1);
    pel::samples::WriteRights(f.company().params(), {{.user = 5, .company = 0, .rights = c.rights}});
    EXPECT_EQ(RunProgram(f.program_path(), {f.period_code(), "224"}, c.pass_token), 252);
    EXPECT_EQ(RunProgram(f.program_path(), {f.period_code(), "225"}, c.pass_token), 252);
    ::setenv(platform::kSessionTokenVariable, token.c_str(), 1);
    EXPECT_TRUE(FilesOf(f.data_dir()) == before);
  }
  f.hold_session();
  pel::samples::WriteRights(f.company().params(), {{.user = 5, .company = 0, .rights = -1}});
  EXPECT_EQ(RunProgram(f.program_path(), {f.period_code(), "224"}), 0);
}
