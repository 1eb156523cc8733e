#pragma once
// What the fund module's menu items run: the command table (action number
// -> program and argument), the command code of an argument, and the
// argument vectors of the outside programs, passed word by word (never
// through a shell).

#include <string>
#include <string_view>
#include <vector>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::payments::fundforms {

inline constexpr const char* kKickRun = "KICKRUN.EXE";
inline constexpr const char* kTallyhub = "Tallyhub.exe";

struct TFundCommand {
  int action;
  const char* program;
  const char* argument;
};

// nullptr for an action the module does not run.
[[nodiscard]] const TFundCommand* FindFundCommand(int action);

// The fund program names, "PENSVAL.EXE 3" (30) and "PENSVOID.EXE" (40) by
// name; otherwise the argument as a whole decimal number; otherwise 0.
[[nodiscard]] int FundCommandCode(std::string_view argument);

// A started program: the folder it lies in, its file and its arguments.
struct TOutsideStart {
  std::string folder;
  std::string program;
  std::vector<std::string> arguments;
  bool direct = false;     // KICKRUN.EXE: the form stays visible
  bool exclusive = false;  // under the company's exclusive action
};

// The start of a command of the module (`module_code` "248" for the funds,
// "246" for the postal task; `module_folder` "MZDY\EXE\" or "VEVEVI\EXE\"):
// KICKRUN.EXE from GLOBAL\EXE\ with year, drive, company, module code,
// folder, program word, user ID, month, state and the program's own words;
// any other program from GLOBAL\WIN\ with the start code and the argument.
// An argument starting with "R0" runs without the exclusive action.
[[nodiscard]] TOutsideStart BuildOutsideStart(const base::TParamSpust_obj& sp, std::string_view program,
                                              std::string_view argument, int user_id, std::string_view module_code,
                                              std::string_view module_folder);

// The message of a start that failed or gave a code other than 0.
[[nodiscard]] std::string OutsideFailureText(const std::string& path);

}  // namespace pel::payments::fundforms

namespace pel::base {
class RunProgramOwner;
}

namespace pel::payments::fundforms {

// Runs a start: under the company's exclusive action (mode 'M', for the
// login) when it asks for one, which is refused with its own message (0,
// nothing started); the owner steps aside unless the start is direct. A
// code other than 0 is told with OutsideFailureText. The program's code.
int RunOutsideStart(base::RunProgramOwner* owner, const TOutsideStart& start, const std::string& login);

}  // namespace pel::payments::fundforms
