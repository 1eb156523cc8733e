#include "payments/fundforms/FundCommands.h"

#include <cctype>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::payments::fundforms {

namespace {

constexpr TFundCommand kCommands[] = {
    {1, kTallyhub, "R0 1027"},     {3, kKickRun, "PENSVAL.EXE 3"}, {4, kKickRun, "RPS.EXE"},
    {6, kKickRun, "CQPS.EXE"},     {7, kTallyhub, "R0 3641"},      {8, kTallyhub, "R0 3642"},
    {9, kKickRun, "AXS.EXE"},      {10, kTallyhub, "R0 3643"},     {11, kKickRun, "SPF.EXE"},
    {12, kKickRun, "AXP.EXE"},     {13, kKickRun, "CPF.EXE"},      {14, kKickRun, "KBF.EXE"},
    {15, kKickRun, "NN.EXE"},      {16, kKickRun, "CSOS.EXE"},     {17, kKickRun, "COPS.EXE"},
    {18, kKickRun, "APF.EXE"},     {19, kTallyhub, "R0 3644"},     {20, kKickRun, "AZP.EXE"},
    {21, kKickRun, "CPPS.EXE"},    {22, kKickRun, "GEN.EXE"},      {23, kKickRun, "CPZ.EXE"},
    {24, kTallyhub, "R0 3645"},    {25, kKickRun, "AXZ.EXE"},      {26, kKickRun, "CQPF.EXE"},
    {27, kKickRun, "KBPS.EXE"},    {28, kTallyhub, "R0 3646"},     {29, kKickRun, "SPPS.EXE"},
    {30, kTallyhub, "R0 3622"},    {31, kTallyhub, "R0 3623"},     {32, kTallyhub, "R0 3624"},
    {33, kTallyhub, "R0 3647"},    {34, kKickRun, "REPS.EXE"},     {35, kTallyhub, "R0 3626"},
    {36, kTallyhub, "R0 3627"},    {37, kTallyhub, "R0 3628"},     {38, kTallyhub, "R0 3648"},
    {41, kTallyhub, "R0 3631"},    {43, kTallyhub, "R0 3633"},     {45, kTallyhub, "R0 3635"},
    {50, kTallyhub, "R0 3639"},    {51, kTallyhub, "R0 3640"},     {77, kKickRun, "PENSVOID.EXE"},
    {78, kTallyhub, "R0 3636"},
};

struct NamedCode {
  const char* name;
  int code;
};
constexpr NamedCode kNamedCodes[] = {
    {"SPF.EXE", 2},   {"AXP.EXE", 4},   {"CPF.EXE", 5},   {"KBF.EXE", 6},   {"NN.EXE", 7},
    {"CSOS.EXE", 9},  {"APF.EXE", 11},  {"AZP.EXE", 13},  {"GEN.EXE", 16},  {"CPZ.EXE", 17},
    {"CQPF.EXE", 20}, {"RPS.EXE", 21},  {"CQPS.EXE", 22}, {"AXS.EXE", 23},  {"COPS.EXE", 24},
    {"CPPS.EXE", 25}, {"KBPS.EXE", 26}, {"SPPS.EXE", 27}, {"REPS.EXE", 28}, {"PENSVAL.EXE 3", 30},
    {"PENSVOID.EXE", 40},
};

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text) {
    if (c == ' ') {
      if (!w.empty()) words.push_back(std::move(w));
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(std::move(w));
  return words;
}

}  // namespace

const TFundCommand* FindFundCommand(int action) {
  for (const TFundCommand& c : kCommands)
    if (c.action == action) return &c;
  return nullptr;
}

int FundCommandCode(std::string_view argument) {
  const std::string upper = Upper(argument);
  for (const NamedCode& n : kNamedCodes)
    if (upper == n.name) return n.code;
  if (argument.empty() || argument.size() > 9) return 0;
  int value = 0;
  for (char c : argument) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

TOutsideStart BuildOutsideStart(const base::TParamSpust_obj& sp, std::string_view program, std::string_view argument,
                                int user_id, std::string_view module_code, std::string_view module_folder) {
  TOutsideStart s;
  s.program = std::string(program);
  s.direct = Upper(program) == kKickRun;
  std::string_view rest = argument;
  s.exclusive = true;
  if (rest.substr(0, 2) == "R0") {
    s.exclusive = false;
    rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
  }
  const std::string user = core::IntToStrPadLeft("0", user_id, 3);
  const std::string month = core::IntToStrPadLeft("0", sp.GetMonth(), 2);
  const std::string company = core::IntToStrPadLeft("0", sp.GetCompanyNumber(), 3);
  const std::string state = std::to_string(sp.GetState());
  if (s.direct) {
    s.folder = sp.GetGlobalExeDir();
    const std::vector<std::string> words = Words(rest);
    s.arguments = {std::to_string(sp.GetYear()), std::string(1, sp.GetDriveLetter()), company, std::string(module_code),
                   std::string(module_folder)};
    if (!words.empty()) s.arguments.push_back(words.front());
    s.arguments.push_back(user);
    s.arguments.push_back(month);
    s.arguments.push_back(state);
    for (std::size_t i = 1; i < words.size(); ++i) s.arguments.push_back(words[i]);
  } else {
    s.folder = sp.GetGlobalWinDir();
    s.arguments = {std::string(1, sp.GetDriveLetter()) + company + "@" + user + "*" + month + state +
                   std::to_string(sp.GetRunMode())};
    for (std::string& w : Words(rest)) s.arguments.push_back(std::move(w));
  }
  return s;
}

std::string OutsideFailureText(const std::string& path) {
  return "Nepodařilo se najít NEBO spustit NEBO\rpři běhu došlo k chybě NEBO zrušení akce: \r" + path;
}

}  // namespace pel::payments::fundforms

#include <memory>

#include "base/files/S_Soubor.h"
#include "base/process/run_program.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::fundforms {

int RunOutsideStart(base::RunProgramOwner* owner, const TOutsideStart& start, const std::string& login) {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::unique_ptr<base::TCommonFileStream> lock;
  if (start.exclusive) {
    if (!sp || !base::RunExclusiveUserMulti(base::DefaultCheckErrorReporter(), *sp, login, lock, 'M', false)) return 0;
  }
  const std::string path = start.folder + start.program;
  std::int32_t code = 0;
  try {
    code = base::RunProgramAndWait(owner, path, start.arguments, start.direct, true).code;
  } catch (...) {
    if (lock && sp) base::EndRunExclusiveUserMulti(*sp, lock);
    throw;
  }
  if (lock && sp) base::EndRunExclusiveUserMulti(*sp, lock);
  if (code != 0) platform::show_message("", OutsideFailureText(path), 'I');
  return code;
}

}  // namespace pel::payments::fundforms
