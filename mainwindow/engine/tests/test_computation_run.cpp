// The computation from the main window over a company in IN of 01/2026,
// with a stand-in console: a shell script in the payroll program folder
// that notes its arguments, exits with the code the test gives for the
// action and leaves the completion flag and the OUT state in the parameter
// file of the folder it works on, as the real console does.
#include "mainwindow/engine/ComputationRun.h"
#include "testsupport/main/test_dirs.h"
#include "mainwindow/engine/InstructionProtocol.h"

#include "mainwindow/engine/ComputationChecks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/company_log.h"
#include "samples/run_fixture.h"
#include "samples/sample_company.h"
#include "samples/sample_users.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace fs = std::filesystem;
using namespace pel;
using pel::mainwindow::TComputationRun;
using pel::mainwindow::TComputationSteps;

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class ComputationRunTest : public ::testing::Test {
 public:
  void SetUp() override {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    sp().SetPeriod(1, 1);
    run_->write_period_files(samples::RunFixture::three_employees());
    // The rest of the files every period has.
    for (const char* name : {"MZ_RKAL.DTA", "MZ_NAZMZ.DTA", "MZ_NAZUT.DTA", "MZ_ZMKMA.DTA"})
      write(run_->data_dir() + name, "");
    // The department list names the one department of the employees.
    std::string department(35, '\0');
    department[0] = 1;
    department[4] = 2;
    department.replace(5, 2, "HQ");
    write(run_->data_dir() + "MZ_NAZUT.DTA", department);
    sp().EnsurePayrollLockFiles();
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    in_dir_ = sp().GetPeriodDataDir(0);
    base::TParamSpust_obj out(sp());
    out.SetPeriod(1, 2);
    out_dir_ = out.GetPeriodDataDir(0);
    out.SetKindDigit(3);
    pre_dir_ = out.GetPeriodDataDir(0);
    control_ = run_->company().root() + "console/";
    // The company starts before its first computation: nothing in OUT.
    fs::remove_all(fs::path(out_dir_).parent_path());
    install_console();
    // The backup before the computation is declined; its own tests lie
    // with the data maintenance.
    steps_.backup = [](int) { return true; };
    steps_.create_report_sets = [this] { return note("report sets"); };
    steps_.add_log_event = [this] { return note("log 2"); };
    steps_.show_stored_report = [this](std::int32_t code) { (void)note("stored " + std::to_string(code)); };
  }
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  bool note(const std::string& what) {
    calls_.push_back(what);
    return true;
  }

  // The stand-in console. Per action (and optionally per run kind) the test
  // may set the exit code (rc.<action>) and the completion flag it leaves
  // (runw.<action>); by default both actions end well.
  void install_console() {
    const std::string path = sp().GetPayrollExeDir() + "Gorvax";
    const auto p = std::to_string(params::mzparam::VYPOCETMEZD.file_offset);
    const auto w = std::to_string(params::mzparam::RUNWIN.file_offset);
    const std::string script =
        "#!/bin/sh\n"
        "C='" + control_ + "'\n"
        "echo \"$1 $2\" >> \"$C/log\"\n"
        "kind=$(printf %s \"$1\" | cut -c9)\n"
        "if [ \"$kind\" = 0 ]; then dir='" + out_dir_ + "'; else dir='" + pre_dir_ + "'; fi\n"
        "rc=$(cat \"$C/rc.$kind.$2\" 2>/dev/null || cat \"$C/rc.$2\" 2>/dev/null || echo 0)\n"
        "runw=$(cat \"$C/runw.$kind.$2\" 2>/dev/null || echo 1)\n"
        "[ \"$runw\" = 1 ] && printf '\\001' | dd of=\"$dir/MZ_PARAM.DTA\" bs=1 seek=" + w +
        " conv=notrunc 2>/dev/null\n"
        "printf '\\001' | dd of=\"$dir/MZ_PARAM.DTA\" bs=1 seek=" + p + " conv=notrunc 2>/dev/null\n"
        "[ \"$2\" = 225 ] && [ \"$kind\" != 0 ] && echo pre > \"$dir/MZ_VZDPP.DTA\"\n"
        "exit $rc\n";
    write(path, script);
    fs::permissions(path, fs::perms::owner_all);
    fs::create_directories(control_);
  }
  // The start parameters of another run mode, as a mode change makes them.
  void with_run_mode(int mode) {
    std::string code = sp().BuildStartArgument();
    code[code.find('*') + 4] = static_cast<char>('0' + mode);
    (void)base::SetStartParams(base::TParamSpust_obj::CreateFromArgument(code));
  }
  void set(const std::string& name, const std::string& value) { write(control_ + name, value); }
  [[nodiscard]] std::vector<std::string> console_calls() const {
    std::vector<std::string> lines;
    std::istringstream in(read_all(control_ + "log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::int32_t compute() {
    TComputationRun run(steps_);
    const std::int32_t r = run.Command(0);
    poslstav_ = run.PoslStav;
    return r;
  }
  // The company's own period in IN again, with nothing left in OUT.
  void expect_back_in_in() {
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_EQ(sp().GetKindDigit(), 0);
    EXPECT_FALSE(fs::exists(out_dir_ + "MZ_PARAM.DTA")) << out_dir_;
    EXPECT_TRUE(fs::exists(in_dir_ + "MZ_KMEN.DTA"));
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  TComputationSteps steps_;
  std::vector<std::string> calls_;
  std::string in_dir_, out_dir_, pre_dir_, control_;
  int poslstav_ = 0;
};

TEST_F(ComputationRunTest, ConsoleCodeNamesTheFolderOfTheRun) {
  EXPECT_EQ(mainwindow::ConsoleComputationCode(sp()), "C00101200005");
  base::TParamSpust_obj pre(sp());
  pre.SetKindDigit(3);
  pre.SetPeriod(1, 2);
  EXPECT_EQ(mainwindow::ConsoleComputationCode(pre), "C00101203005");
}

TEST(ConsoleOutcome, OnlyAnOrdinaryZeroExitIsSuccess) {
  using base::RunProgramOutcome;
  struct Case {
    RunProgramOutcome outcome;
    int code;
    bool ok;
    std::string message;
  };
  const Case cases[] = {
      {RunProgramOutcome::Exited, 0, true, ""},
      {RunProgramOutcome::Exited, 252, false, ""},
      {RunProgramOutcome::Exited, 3, false, "Chyba č.: 3"},
      {RunProgramOutcome::NotFound, 1, false, "Chyba č.: 1"},
      {RunProgramOutcome::StartFailed, 13, false, "Chyba č.: 13"},
      {RunProgramOutcome::Signalled, 137, false, "Chyba č.: 137"},
      {RunProgramOutcome::WaitFailed, -1, false, "Chyba č.: -1"},
      // started without waiting: nothing is known of its end
      {RunProgramOutcome::Started, 0, false, "Chyba č.: 0"},
  };
  for (const Case& c : cases) {
    platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
    auto& dialogs = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
    base::RunProgramResult r;
    r.outcome = c.outcome;
    r.code = c.code;
    EXPECT_EQ(mainwindow::ConsoleActionSucceeded(r), c.ok) << c.code;
    if (c.message.empty())
      EXPECT_EQ(dialogs.texts(), "") << c.code;
    else
      EXPECT_NE(dialogs.texts().find(c.message), std::string::npos) << dialogs.texts();
  }
}

TEST_F(ComputationRunTest, NormalComputationRunsThePreRunThenTheCompanyAndEndsInOut) {
  EXPECT_EQ(compute(), 0) << dialogs().texts();
  EXPECT_EQ(console_calls(), (std::vector<std::string>{"C00101203005 224", "C00101203005 225",
                                                       "C00101200005 224", "C00101200005 225"}))
      << dialogs().texts();
  EXPECT_EQ(sp().GetState(), 2);
  EXPECT_EQ(sp().GetKindDigit(), 0);
  EXPECT_EQ(read_all(out_dir_ + "MZ_VZDPP.DTA"), "pre\n");
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_KMEN.DTA"));
  EXPECT_NE(params::MemI32(params::CompanyParams().Record(), params::item::P023), 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"report sets", "log 2"}));
  EXPECT_EQ(poslstav_, 2);
  // the IN data stay as they were for a return before the computation
  EXPECT_TRUE(fs::exists(in_dir_ + "MZ_KMEN.DTA"));
}

TEST_F(ComputationRunTest, EveryFailureOfTheCompanyRunDiscardsOutAndLeavesIn) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> control;
    std::string message;  // empty: none of the main window
    bool stale_flag = false;
  };
  const Case cases[] = {
      {"reported by the console", {{"rc.0.224", "252"}}, ""},
      {"exit code", {{"rc.0.225", "7"}}, "Chyba č.: 7"},
      {"pre-processing flag", {{"runw.0.224", "0"}}, "Předzpracování výpočtu neprošlo v pořádku"},
      {"computation flag", {{"runw.0.225", "0"}}, "Výpočet neproběhl v pořádku"},
      // A flag an earlier run left in the parameter file passes for nothing.
      {"pre-processing flag left from an earlier run", {{"runw.0.224", "0"}},
       "Předzpracování výpočtu neprošlo v pořádku", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(control_);
    fs::create_directories(control_);
    for (const auto& [file, value] : c.control) set(file, value);
    if (c.stale_flag) {
      std::fstream param(in_dir_ + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
      param.seekp(static_cast<std::streamoff>(params::mzparam::RUNWIN.file_offset));
      param.put('\001');
      ASSERT_TRUE(param.good());
    }
    dialogs().clear();
    calls_.clear();
    EXPECT_EQ(compute(), 0);
    if (c.message.empty())
      EXPECT_EQ(dialogs().texts().find("Chyba"), std::string::npos) << dialogs().texts();
    else
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    expect_back_in_in();
    EXPECT_TRUE(calls_.empty());
  }
}

TEST_F(ComputationRunTest, AFailedPreRunStopsBeforeTheCompanyRunAndRemovesItsFolder) {
  set("rc.3.225", "9");
  EXPECT_EQ(compute(), 0);
  EXPECT_EQ(console_calls(), (std::vector<std::string>{"C00101203005 224", "C00101203005 225"}));
  EXPECT_NE(dialogs().texts().find("Chyba č.: 9"), std::string::npos) << dialogs().texts();
  EXPECT_FALSE(fs::exists(pre_dir_ + "MZ_PARAM.DTA"));
  expect_back_in_in();
}

TEST_F(ComputationRunTest, AMissingConsoleIsNoSuccess) {
  fs::remove(sp().GetPayrollExeDir() + "Gorvax");
  EXPECT_EQ(compute(), 0);
  EXPECT_NE(dialogs().texts().find("Chyba č.: 1"), std::string::npos) << dialogs().texts();
  expect_back_in_in();
}

TEST_F(ComputationRunTest, ShortOrMissingOrUnpostedInputStopsTheRunWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(const std::string& in)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"short parameter file", [](const std::string& in) { write(in + "MZ_PARAM.DTA", "short"); },
       "Chybná délka souboru parametrů"},
      {"no parameter file", [](const std::string& in) { fs::remove(in + "MZ_PARAM.DTA"); }, "Soubor je povinný: "},
      {"no master file", [](const std::string& in) { fs::remove(in + "MZ_KMEN.DTA"); }, "Soubor je povinný: "},
      // of two unposted batches only the first in order is told
      {"unposted batches",
       [](const std::string& in) {
         write(in + "MZ_MESPS.DTA", "");
         write(in + "MZ_MESPM.DTA", "");
       },
       "Není přihrána dávka Srážek do měsíčního souboru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(in_dir_);
    EXPECT_EQ(compute(), 0);
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_EQ(dialogs().texts().find("Mzdových položek do"), std::string::npos);
    EXPECT_FALSE(fs::exists(control_ + "log")) << "the console must not start";
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_EQ(sp().GetKindDigit(), 0);
    EXPECT_FALSE(fs::exists(out_dir_ + "MZ_PARAM.DTA"));
    EXPECT_FALSE(fs::exists(pre_dir_ + "MZ_PARAM.DTA"));
  }
}

TEST_F(ComputationRunTest, RefusalsStartNothing) {
  struct Case {
    const char* name;
    int run_mode;
    int number;
    std::string message;
  };
  const Case cases[] = {
      {"period change", 1, 0, "V režimu změny období nelze opětovně provést výpočet"},
      {"anonymous mode", 3, 0, "V Anonymním režimu nelze provést výpočet"},
      {"number above 9", 0, 10, "Neznámý druh výpočtu: 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    with_run_mode(c.run_mode);
    TComputationRun run(steps_);
    EXPECT_EQ(run.Command(c.number), 0);
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_FALSE(fs::exists(control_ + "log"));
    with_run_mode(0);
  }
}

// A group computation of chosen employees: the first run in the pre-run
// folder, the second in the user's group folder, and each computes only the
// chosen employee; the company's own folders are left alone.
TEST_F(ComputationRunTest, AGroupComputationComputesOnlyTheChosenEmployees) {
  constexpr std::size_t kRecord = 16381;
  std::vector<std::string> calls;
  std::map<std::string, std::set<std::int32_t>> computed;  // "kind action" -> IDs not left out
  steps_.start = [&](const std::string&, const std::vector<std::string>& args) {
    const std::string kind_action = args[0].substr(8, 1) + " " + args[1];
    calls.push_back(kind_action);
    const std::string dir = sp().GetPeriodDataDir(0);
    const std::string master = read_all(dir + "MZ_KMEN.DTA");
    for (std::size_t at = kRecord; at + kRecord <= master.size(); at += kRecord) {
      const auto* r = reinterpret_cast<const std::uint8_t*>(master.data() + at);
      if (r[master::kmen::PRACSTAV.offset] == 40) continue;
      computed[kind_action].insert(static_cast<std::int32_t>(r[master::kmen::ID_ZAM.offset] |
                                                             (r[master::kmen::ID_ZAM.offset + 1] << 8)));
    }
    std::fstream par(dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    par.seekp(params::mzparam::RUNWIN.file_offset);
    par.put(1);
    par.seekp(params::mzparam::VYPOCETMEZD.file_offset);
    par.put(1);
    if (args[1] == "225" && args[0][8] == '7') write(dir + "MZ_VZDPP.DTA", "pre\n");
    return base::RunProgramResult{.code = 0, .outcome = base::RunProgramOutcome::Exited};
  };
  const std::string company_master = read_all(in_dir_ + "MZ_KMEN.DTA");
  TComputationRun run(steps_);
  run.VybraneIDStrings = {"102"};
  EXPECT_EQ(run.Command(6), 0) << dialogs().texts();
  EXPECT_EQ(calls, (std::vector<std::string>{"7 224", "7 225", "6 224", "6 225"})) << dialogs().texts();
  // The group's first run keeps only who needs it: nobody of the fixture
  // holds an agreement; the second run computes the chosen employee.
  for (const std::string& c : calls)
    EXPECT_EQ(computed[c], c[0] == '7' ? std::set<std::int32_t>{} : std::set<std::int32_t>{102}) << c;
  // The program now shows the group's result; the company's month is untouched.
  EXPECT_EQ(sp().GetKindDigit(), 6);
  EXPECT_EQ(sp().GetState(), 2);
  EXPECT_EQ(read_all(in_dir_ + "MZ_KMEN.DTA"), company_master);
  EXPECT_FALSE(fs::exists(out_dir_ + "MZ_PARAM.DTA"));

  // Nobody marked and no choice: nothing runs, the company folder is current again.
  sp().SetKindDigit(0);
  sp().SetPeriod(sp().GetMonth(), 1);
  calls.clear();
  TComputationRun again(steps_);
  again.VybraneIDStrings = {"999"};
  EXPECT_EQ(again.Command(6), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sp().GetKindDigit(), 0);
  EXPECT_EQ(sp().GetState(), 1);

  // A group's result is there and nobody is marked: the user is asked, and
  // "Předchozí" starts nothing.
  TComputationRun asked(steps_);
  asked.GroupResultShown = true;
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::No);
  EXPECT_EQ(asked.Command(6), 0);
  EXPECT_NE(dialogs().texts().find("Výpočet za vybrané zaměstnance/skupinu byl již dříve proveden."),
            std::string::npos)
      << dialogs().texts();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sp().GetKindDigit(), 0);
}

// The group folder left by an earlier group computation goes before the
// company's data come in; when it cannot be deleted (here a file the system
// refuses to delete even for its owner) the run stops with the group
// folder's own message and starts no second run.
TEST_F(ComputationRunTest, AGroupFolderThatCannotBeDeletedStopsTheGroupComputation) {
  base::TParamSpust_obj group(sp());
  group.SetKindDigit(6);
  const std::string stuck = group.GetPeriodDataDir(0) + "MZ_KMEN.DTA";
  write(stuck, "from an earlier group run");
  struct Undeletable {
    explicit Undeletable(const std::string& path) : fd(::open(path.c_str(), O_RDONLY)) {
      int flags = 0;
      set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
            (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    }
    ~Undeletable() {
      int flags = 0;
      if (set && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    int fd;
    bool set = false;
  } undeletable(stuck);
  if (!undeletable.set) GTEST_SKIP() << "this file system or account cannot make a file undeletable";

  std::vector<std::string> calls;
  steps_.start = [&](const std::string&, const std::vector<std::string>& args) {
    calls.push_back(args[0].substr(8, 1) + " " + args[1]);
    const std::string dir = sp().GetPeriodDataDir(0);
    std::fstream par(dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    par.seekp(params::mzparam::RUNWIN.file_offset);
    par.put(1);
    par.seekp(params::mzparam::VYPOCETMEZD.file_offset);
    par.put(1);
    if (args[1] == "225") write(dir + "MZ_VZDPP.DTA", "pre\n");
    return base::RunProgramResult{.code = 0, .outcome = base::RunProgramOutcome::Exited};
  };
  TComputationRun run(steps_);
  run.VybraneIDStrings = {"102"};
  (void)run.Command(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"7 224", "7 225"}));
  EXPECT_TRUE(dialogs().saw("Nelze smazat adresáře v PrihlUC-IN\rInformujte naši firmu, nelze zaručit správnou "
                            "funkci programu\rv akci - výpočet mezd za skupinu zaměstnanců\r{Např. máte aktuální "
                            "adresář nastaven někam do KOVRA\\DATA\\ACC\\Axxx?}"))
      << dialogs().texts();
  EXPECT_EQ(dialogs().texts().find("pre-vyp UC-Out"), std::string::npos);
  EXPECT_EQ(read_all(stuck), "from an earlier group run");
}

TEST_F(ComputationRunTest, OutHoldingAnotherComputationIsNotOverwritten) {
  write(out_dir_ + "MZ_PARAM.DTA", "older");
  write(out_dir_ + "MZ_KMEN.DTA", "older");
  base::TParamSpust_obj out(sp());
  out.SetPeriod(1, 2);
  EXPECT_EQ(mainwindow::PrepareOutFolders(sp(), out), 2);
  EXPECT_NE(dialogs().texts().find("V adresáři již existují důležité soubory."), std::string::npos);
  EXPECT_EQ(read_all(out_dir_ + "MZ_KMEN.DTA"), "older");

  // a leftover without both files is cleared and filled afresh
  fs::remove(out_dir_ + "MZ_PARAM.DTA");
  EXPECT_EQ(mainwindow::PrepareOutFolders(sp(), out), 0) << dialogs().texts();
  EXPECT_TRUE(read_all(out_dir_ + "MZ_KMEN.DTA") == read_all(in_dir_ + "MZ_KMEN.DTA"));
}

}  // namespace

namespace {

TEST_F(ComputationRunTest, ReturnBeforeTheComputationAsksThenDropsOutOnly) {
  ASSERT_EQ(compute(), 0) << dialogs().texts();
  ASSERT_EQ(sp().GetState(), 2);

  dialogs().queue_answer(platform::Answer::No);
  EXPECT_FALSE(mainwindow::ReturnToStateIn(true));
  EXPECT_EQ(sp().GetState(), 2);
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_KMEN.DTA"));

  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(mainwindow::ReturnToStateIn(true)) << dialogs().texts();
  EXPECT_NE(dialogs().texts().find("Chcete se vrátit před výpočet?"), std::string::npos);
  expect_back_in_in();
  EXPECT_FALSE(fs::exists(out_dir_ + "MZ_KMEN.DTA"));

  // pressed again in IN it deletes nothing: those are the month's input
  EXPECT_TRUE(mainwindow::ReturnToStateIn(false));
  EXPECT_TRUE(fs::exists(in_dir_ + "MZ_KMEN.DTA"));
  EXPECT_TRUE(fs::exists(in_dir_ + "MZ_PARAM.DTA"));
}

// The run frees the company parameters for fresh values just before it
// logs; the events still reach the company log of the period.
// The parameters of the period as the run leaves them in the file.
void change_period_params(const std::function<void(std::span<std::uint8_t>)>& change) {
  params::ResetCompanyParams();
  std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
  ASSERT_TRUE(p && p->ReadRecord(true) == base::TReadLockResult::Read);
  change(p->RecordBuffer());
  ASSERT_TRUE(p->WriteRecord(true));
  params::ResetCompanyParams();
}

// The day of the backup before the computation stays in the parameters
// (P077), also when the backup failed and the user went on; a computation
// without a backup clears it, and the run clears P078 in every case.
TEST_F(ComputationRunTest, TheBackupBeforeTheComputationLeavesItsDayInTheParameters) {
  using platform::Answer;
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    bool backed_up;
    bool dated;
  };
  for (const Case& c : {Case{"no backup", {Answer::No}, true, false}, Case{"backed up", {Answer::Yes}, true, true},
                        Case{"failed, the user goes on", {Answer::Yes, Answer::Yes}, false, true}}) {
    SCOPED_TRACE(c.name);
    change_period_params([](std::span<std::uint8_t> r) {
      params::SetMemI32(r, params::item::P077, 1012025);
      params::SetMemI32(r, params::item::P078, 5);
    });
    steps_.backup = [&c](int) { return c.backed_up; };
    dialogs().clear();
    for (const Answer a : c.answers) dialogs().queue_answer(a);
    ASSERT_EQ(compute(), 0) << dialogs().texts();
    ASSERT_EQ(sp().GetState(), 2) << dialogs().texts();
    params::ResetCompanyParams();
    const auto record = params::CompanyParams().Record();
    EXPECT_EQ(params::MemI32(record, params::item::P077), c.dated ? core::TodayDmyNumber() : 0);
    EXPECT_EQ(params::MemI32(record, params::item::P078), 0);
    ASSERT_TRUE(mainwindow::ReturnToStateIn(false)) << dialogs().texts();
  }
}

// Errors found by a checked transfer of the attendance data are shown, and
// the user decides whether the month is computed; an unchecked transfer
// or one without errors asks nothing.
TEST_F(ComputationRunTest, ErrorsOfACheckedAttendanceTransferAreShownAndAskedAbout) {
  using platform::Answer;
  struct Case {
    const char* name;
    std::uint8_t checked;  // P079
    bool errors;           // MZ_HCHYB.TXT
    Answer answer;
    bool asked;
    bool computed;
  };
  write(in_dir_ + "MZ_DAZUD.DTA", "");
  for (const Case c : {Case{"errors, stop", 1, true, Answer::No, true, false},
                       Case{"errors, go on", 1, true, Answer::Yes, true, true},
                       Case{"not checked", 0, true, Answer::No, false, true},
                       Case{"no errors", 1, false, Answer::No, false, true}}) {
    SCOPED_TRACE(c.name);
    change_period_params([&c](std::span<std::uint8_t> r) { params::SetMemU8(r, params::item::P079, c.checked); });
    if (c.errors) write(sp().GetPeriodSesDir() + "MZ_HCHYB.TXT", "Chyba převodu");
    else fs::remove(sp().GetPeriodSesDir() + "MZ_HCHYB.TXT");
    dialogs().clear();
    calls_.clear();
    fs::remove(control_ + "log");
    dialogs().queue_answer(c.answer);
    EXPECT_EQ(compute(), 0);
    const bool asked = dialogs().texts().find("V převodu z SU DADURO byly zjištěny chyby") != std::string::npos;
    EXPECT_EQ(asked, c.asked) << dialogs().texts();
    EXPECT_EQ(std::find(calls_.begin(), calls_.end(), "stored 3359") != calls_.end(), c.asked);
    EXPECT_EQ(sp().GetState(), c.computed ? 2 : 1) << dialogs().texts();
    EXPECT_EQ(console_calls().empty(), !c.computed);
    if (c.computed) {
      ASSERT_TRUE(mainwindow::ReturnToStateIn(false));
    }
  }
}

TEST_F(ComputationRunTest, TheComputationAndTheReturnReachTheCompanyLog) {
  steps_.add_log_event = {};
  ASSERT_EQ(compute(), 0) << dialogs().texts();
  params::ResetCompanyParams();
  ASSERT_TRUE(mainwindow::ReturnToStateIn(false)) << dialogs().texts();
  EXPECT_EQ(dialogs().texts().find("není naplněn"), std::string::npos) << dialogs().texts();
  records::TExtObjectListFirmaLog log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  std::vector<int> events;
  for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
  EXPECT_EQ(events, (std::vector<int>{2, 5}));
}

TEST_F(ComputationRunTest, ReturnNeedsTheParameterFileOfIn) {
  ASSERT_EQ(compute(), 0) << dialogs().texts();
  fs::remove(in_dir_ + "MZ_PARAM.DTA");
  EXPECT_FALSE(mainwindow::ReturnToStateIn(false));
  EXPECT_NE(dialogs().texts().find("V adresáři IN chybí soubor parametrů"), std::string::npos);
  EXPECT_EQ(sp().GetState(), 2);
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_KMEN.DTA"));
}

}  // namespace

namespace {

// The same command with the suite's own console in place of the stand-in.
TEST_F(ComputationRunTest, TheBuiltConsoleComputesBothRuns) {
  const std::string built = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
  ASSERT_TRUE(fs::exists(built)) << built;
  fs::copy_file(built, sp().GetPayrollExeDir() + "Gorvax", fs::copy_options::overwrite_existing);
  EXPECT_EQ(compute(), 0);
  EXPECT_EQ(sp().GetState(), 2) << dialogs().texts();
  EXPECT_EQ(sp().GetKindDigit(), 0);
  EXPECT_TRUE(fs::exists(out_dir_ + "MZ_VZDPP.DTA"));
  // The console's instructions become the month's protocol, which is shown.
  EXPECT_EQ(calls_, (std::vector<std::string>{"report sets", "log 2", "stored 3202"})) << dialogs().texts();
  const std::string protocol = read_all(sp().GetPeriodSesDir() + "MZ_INSTR.SES");
  EXPECT_FALSE(protocol.empty());
  // The month's error protocol with the instructions goes back to IN too.
  ASSERT_TRUE(fs::exists(out_dir_ + "WM_CHYBY.DTA"));
  EXPECT_EQ(read_all(in_dir_ + "WM_CHYBY.DTA"), read_all(out_dir_ + "WM_CHYBY.DTA"));
  // Built once a month: a second build leaves it as it is.
  dialogs().clear();
  EXPECT_EQ(mainwindow::BuildInstructionProtocol(true), -1);
  EXPECT_EQ(read_all(sp().GetPeriodSesDir() + "MZ_INSTR.SES"), protocol);
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
  // Without the console's instructions there is nothing to build.
  fs::remove(sp().GetPeriodSesDir() + "MZ_INSTR.SES");
  fs::remove(out_dir_ + "MZ_INSTR.DTA");
  EXPECT_EQ(mainwindow::BuildInstructionProtocol(true), 0);
  EXPECT_FALSE(fs::exists(sp().GetPeriodSesDir() + "MZ_INSTR.SES"));
  params::ResetCompanyParams();
  EXPECT_EQ(params::MemU8(params::CompanyParams().Record(), params::item::RunW), 1);
}

}  // namespace

namespace {

using mainwindow::TComputationCheckSteps;

// The computation with its checks before the first run: the check run over
// the fixture company decides, the protocol is noted instead of shown.
class ComputationChecksTest : public ComputationRunTest {
 public:
  void SetUp() override {
    ComputationRunTest::SetUp();
    checks_.show = [this](payrolldata::TExtObjectListMzErrorLog& protocol, bool after) {
      for (int i = 0; i < protocol.Count(); ++i) shown_.push_back(protocol.RecordAt(i)->MzErrorLogCode());
      shown_after_ = after;
      return show_result_;
    };
    steps_.run_checks = [this](const std::string& saved_items_path) {
      EXPECT_EQ(saved_items_path, in_dir_ + "SAVE_MZ_MESP.DTA");
      bool to_master = false;
      const bool go_on = mainwindow::RunComputationChecks(checks_, saved_items_path, to_master);
      to_master_data_ = to_master;
      return go_on;
    };
  }
  // Changes the master record of an employee in the period's file.
  void edit_employee(int fpos, const std::function<void(master::FieldBytes)>& change) {
    auto stream = master::TKmenStream::CreateWithSecondFile(in_dir_ + "MZ_KMEN.DTA");
    master::KmenImage image;
    ASSERT_EQ(stream->ReadRecord(image, fpos, false, false), base::TReadLockResult::Read);
    change(image.rec.f());
    ASSERT_TRUE(stream->WriteRecord(image, false));
  }
  [[nodiscard]] bool shown(int code) const { return std::find(shown_.begin(), shown_.end(), code) != shown_.end(); }

  TComputationCheckSteps checks_;
  std::vector<int> shown_;
  bool shown_after_ = false;
  int show_result_ = 0;
  bool to_master_data_ = false;
};

// One employee's finding decides: an error stops the run before anything
// is computed or copied into OUT; warnings alone are the user's choice.
TEST_F(ComputationChecksTest, TheCheckRunsFindingsDecideWhetherTheMonthIsComputed) {
  struct Case {
    const char* name;
    std::uint8_t severity;  // 0: no finding
    platform::Answer answer;
    int show_result;
    bool computed;
  };
  for (const Case c : {Case{"an error", 1, platform::Answer::No, 0, false},
                       Case{"warnings, go on", 2, platform::Answer::No, 0, true},
                       Case{"warnings, correct them", 2, platform::Answer::Yes, 0, false},
                       Case{"to the master data", 2, platform::Answer::No, mainwindow::kProtocolMasterDataButton,
                            false},
                       Case{"nothing found", 0, platform::Answer::No, 0, true}}) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    shown_.clear();
    fs::remove(control_ + "log");
    show_result_ = c.show_result;
    checks_.check_run = [&c](payrolldata::TExtObjectListMzErrorLog& protocol, bool&) {
      return c.severity == 0 || protocol.AddEntry(1, 11, "Novák Jan", 3003, "Chyba (3003)", c.severity, 0);
    };
    dialogs().queue_answer(c.answer);
    EXPECT_EQ(compute(), 0);
    EXPECT_EQ(sp().GetState(), c.computed ? 2 : 1) << dialogs().texts();
    EXPECT_EQ(fs::exists(out_dir_ + "MZ_KMEN.DTA"), c.computed);
    EXPECT_EQ(console_calls().size(), c.computed ? 4u : 0u);
    EXPECT_EQ(shown(3003), c.severity != 0);
    EXPECT_FALSE(shown_after_);
    EXPECT_EQ(to_master_data_, c.show_result == mainwindow::kProtocolMasterDataButton);
    // Only warnings shown and the protocol closed are asked about.
    EXPECT_EQ(dialogs().texts().find("Byly zjištěny pouze povolené chyby") != std::string::npos,
              c.severity == 2 && c.show_result == 0);
    EXPECT_FALSE(fs::exists(in_dir_ + "MZ_CHYBY.DTA"));
    if (c.computed) {
      ASSERT_TRUE(mainwindow::ReturnToStateIn(false));
    }
  }
}

// Month items the checks changed in the first run's copy reach the
// company's own run.
TEST_F(ComputationChecksTest, ItemsChangedByTheChecksReachTheCompanyRun) {
  checks_.check_run = [](payrolldata::TExtObjectListMzErrorLog&, bool& converted) {
    write(base::StartParams().GetPeriodDataDir(0) + "MZ_MESP.DTA", "changed by the checks");
    converted = true;
    return true;
  };
  ASSERT_EQ(compute(), 0) << dialogs().texts();
  EXPECT_EQ(read_all(out_dir_ + "MZ_MESP.DTA"), "changed by the checks");
  EXPECT_FALSE(fs::exists(in_dir_ + "SAVE_MZ_MESP.DTA"));
}

// What the console cannot do without is told before any employee is
// checked, and the left-over protocols of an earlier run are gone.
TEST_F(ComputationChecksTest, MissingInputStopsTheChecksWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(const std::string& data, const std::string& tab)> spoil;
    const char* message;
  };
  const std::vector<Case> cases{
      {"master file", [](const std::string& d, const std::string&) { fs::remove(d + "MZ_KMEN.DTA"); },
       "Chybí kmenový soubor\r"},
      {"wage-item table", [](const std::string& d, const std::string&) { fs::remove(d + "MZ_NAZMZ.DTA"); },
       "Chybí tabulka mzdových položek \r"},
      {"schedule file cut short",
       [](const std::string& d, const std::string&) { write(d + "MZ_ROZPD.DTA", "xxxxx"); },
       "Soubor Rozvrhů pracovní doby není regulérní soubor"},
      {"schedule file that cannot be opened",
       [](const std::string& d, const std::string&) {
         fs::remove(d + "MZ_ROZPD.DTA");
         fs::create_directory(d + "MZ_ROZPD.DTA");
       },
       "Nelze pracovat se souborem rozvrhů pracovní doby"},
      {"unimported changes", [](const std::string&, const std::string& t) { write(t + "MZ_IMPZM.TAB", "x"); },
       "Není přihrán soubor smluvených změn údajů zaměstnanců"},
      {"levy variant",
       [](const std::string& d, const std::string&) {
         std::fstream f(d + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(params::mzparam::VARIANTAODVODUSP.file_offset);
         f.put('\0');
         params::ResetCompanyParams();
       },
       "Není nastavena Varianta odvodu SP v Parametrech - nabídka 2.1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_->write_period_files(samples::RunFixture::three_employees());
    write(in_dir_ + "MZ_NAZMZ.DTA", "");
    write(in_dir_ + "MZ_CHYBY.DTA", "old");
    write(in_dir_ + "WM_CHYBY.DTA", "old");
    dialogs().clear();
    bool checked = false;
    checks_.check_run = [&checked](payrolldata::TExtObjectListMzErrorLog&, bool&) { return checked = true; };
    c.spoil(in_dir_, sp().GetPeriodTabDir(false));
    bool to_master = true;
    EXPECT_FALSE(mainwindow::RunComputationChecks(checks_, "", to_master));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    EXPECT_FALSE(checked);
    EXPECT_FALSE(to_master);
    EXPECT_FALSE(fs::exists(in_dir_ + "MZ_CHYBY.DTA"));
    EXPECT_FALSE(fs::exists(in_dir_ + "WM_CHYBY.DTA"));
    fs::remove(sp().GetPeriodTabDir(false) + "MZ_IMPZM.TAB");
    fs::remove_all(in_dir_ + "MZ_ROZPD.DTA");
  }
}

// The suite's own check run over month items it cannot read stops the
// computation: no employee may go unchecked.
TEST_F(ComputationChecksTest, UnreadableMonthItemsStopTheComputation) {
  EXPECT_EQ(compute(), 0);
  EXPECT_NE(dialogs().texts().find("Nelze načíst měsíční položky zaměstnance"), std::string::npos)
      << dialogs().texts();
  expect_back_in_in();
  EXPECT_TRUE(console_calls().empty());
}

// The console's protocol after the run decides whether OUT stays: errors
// discard it, warnings are shown, a first run's warnings are not.
TEST_F(ComputationChecksTest, TheConsolesProtocolDecidesWhetherTheRunIsKept) {
  const auto record = [](const std::string& number, const std::string& code, const std::string& text) {
    std::vector<std::uint8_t> r(payrolldata::kConsoleProtocolRecordLength, 0);
    payrolldata::PutShortString(r, 0, 6, number, 4);
    payrolldata::PutShortString(r, 7, 4, code, 4);
    payrolldata::PutShortString(r, 12, 76, text, 2);
    return std::string(r.begin(), r.end());
  };
  struct Case {
    const char* name;
    bool error;
    int kind;
    int show_result;
    bool kept;
    bool shown;
  };
  for (const Case c : {Case{"an error", true, 0, 0, false, true},
                       Case{"warnings", false, 0, 0, true, true},
                       Case{"a first run's warnings", false, 3, 0, true, false},
                       Case{"a first run's error", true, 3, 0, false, true},
                       Case{"to the master data", false, 0, mainwindow::kProtocolMasterDataButton, false, true}}) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    shown_after_ = false;
    show_result_ = c.show_result;
    write(in_dir_ + "MZ_CHYBY.DTA", record("12", "501", "Upozornění: krátký úvazek") +
                                        (c.error ? record("11", "502", "Chybí číslo účtu") : std::string()));
    bool to_master = false;
    EXPECT_EQ(mainwindow::ShowComputationProtocol(checks_, c.kind, to_master), c.kept) << dialogs().texts();
    EXPECT_EQ(shown(501), c.shown);
    EXPECT_EQ(shown_after_, c.shown);
    EXPECT_EQ(to_master, c.show_result == mainwindow::kProtocolMasterDataButton);
    fs::remove(in_dir_ + "MZ_CHYBY.DTA");
    fs::remove(in_dir_ + "WM_CHYBY.DTA");
  }
}

// The console's protocol after the run: an empty one is no finding.
TEST_F(ComputationChecksTest, AnEmptyConsoleProtocolKeepsTheRun) {
  write(in_dir_ + "MZ_CHYBY.DTA", "");
  bool to_master = true;
  EXPECT_TRUE(mainwindow::ShowComputationProtocol(checks_, 0, to_master));
  EXPECT_FALSE(to_master);
  EXPECT_FALSE(fs::exists(in_dir_ + "MZ_CHYBY.DTA"));
  EXPECT_TRUE(shown_.empty());
}

}  // namespace

namespace {

using mainwindow::TSettlementReportSteps;

class SettlementReportsTest : public ComputationRunTest {
 public:
  std::int32_t p024() {
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp().GetParamFilePath());
    return p ? params::MemI32(p->Record(), params::item::P024) : -1;
  }
  static std::int32_t today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_mday * 1000000 + (t.tm_mon + 1) * 10000 + t.tm_year + 1900;
  }
};

// The reports count as built only when the parameter file says so
// afterwards; the user is told once, in the words of the caller's case.
TEST_F(SettlementReportsTest, TheReportsCountOnlyWhenTheParameterFileHoldsThem) {
  enum class Builder { Fails, SkipsTheWork, Builds };
  struct Case {
    const char* name;
    std::int16_t rights;
    Builder builder;
    bool final_message, outside_menu;
    int kind;
    bool built;
    const char* message;  // nullptr: no message at all
    bool logged;
  };
  const char* kDone = "Výpočet proběhl a základní sestavy vyúčtování byly vytvořeny";
  for (const Case c : {
           Case{"without the reports right", ~std::int16_t{8}, Builder::Builds, false, false, 0, false,
                "Pro tuto akci nemáte přidělena", false},
           Case{"a failed builder", -1, Builder::Fails, false, false, 0, false, "Při vytváření sestav došlo k chybě",
                false},
           Case{"a builder that skipped its work", -1, Builder::SkipsTheWork, false, false, 0, false,
                "Při vytváření sestav došlo k chybě", true},
           Case{"after the computation", -1, Builder::Builds, false, false, 0, true, kDone, true},
           Case{"asked for by the user", -1, Builder::Builds, true, false, 0, true,
                "Základní sestavy vyúčtování byly vytvořeny", true},
           Case{"a group run of kind 6 outside the menu", -1, Builder::Builds, false, true, 6, true, nullptr, true},
           Case{"kind 6 from the menu", -1, Builder::Builds, false, false, 6, true, kDone, true},
       }) {
    SCOPED_TRACE(c.name);
    params::ResetLoggedInUser();
    samples::WriteRights(sp(), {{.user = samples::kRunUserId, .rights = c.rights, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    ASSERT_TRUE(mainwindow::BuildMonthReportSets(false));  // a value left from an earlier building
    dialogs().clear();
    calls_.clear();
    (void)params::CompanyParams();  // the object the program holds before the command
    TSettlementReportSteps steps;
    steps.build = [&c] {
      if (c.builder == Builder::Fails) return false;
      return c.builder == Builder::SkipsTheWork || mainwindow::BuildMonthReportSets(false);
    };
    if (c.builder == Builder::SkipsTheWork)
      steps.build = [] {
        std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
        if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) return false;
        params::SetMemI32(p->RecordBuffer(), params::item::P024, 0);
        return p->WriteRecord(true);
      };
    steps.add_log_event = [this] { return note("log 3"); };
    EXPECT_EQ(mainwindow::BuildSettlementReports(steps, c.final_message, c.outside_menu, c.kind), c.built);
    const std::string texts = dialogs().texts();
    if (c.message == nullptr) {
      EXPECT_TRUE(texts.empty()) << texts;
    } else {
      EXPECT_NE(texts.find(c.message), std::string::npos) << texts;
    }
    if (c.final_message) {
      EXPECT_EQ(texts.find("Výpočet proběhl"), std::string::npos);
    }
    EXPECT_EQ(calls_ == std::vector<std::string>{"log 3"}, c.logged);
    EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
    if (c.built) {
      EXPECT_EQ(p024(), today());
    }
  }
}

// A marker of the tests folder that switches report steps off leaves the
// month without its report date, so it cannot pass for a reported one;
// the quarter's postings are still rebuilt under SES2.CON, the levies not.
TEST_F(SettlementReportsTest, SwitchedOffReportStepsLeaveTheMonthWithoutItsReportDate) {
  struct Case {
    const char* marker;  // nullptr: none
    std::vector<std::string> calls;
    std::int32_t p024;
  };
  for (const Case& c : {Case{nullptr, {"quarter", "levies"}, today()}, Case{"SES2.CON", {"quarter"}, 0},
                        Case{"SES1B.CON", {"quarter", "levies"}, 0}}) {
    SCOPED_TRACE(c.marker ? c.marker : "none");
    std::filesystem::remove_all(sp().GetTestsDir());
    if (c.marker != nullptr) {
      std::filesystem::create_directories(sp().GetTestsDir());
      std::ofstream(sp().GetTestsDir() + c.marker).put('\n');
    }
    calls_.clear();
    mainwindow::TReportSetSteps steps;
    steps.quarterly_insurance = [this] {
      (void)note("quarter");
      return payrolldata::TQuarterlyInsurance{true, 0, 0};
    };
    steps.levies = [this](std::int32_t) { return note("levies"); };
    EXPECT_TRUE(mainwindow::BuildMonthReportSets(false, steps)) << dialogs().texts();
    EXPECT_EQ(calls_, c.calls);
    EXPECT_EQ(p024(), c.p024);
  }
  std::filesystem::remove_all(sp().GetTestsDir());
}

// At the end of a computation the reports are built in OUT and the new
// month may start: P024 holds the day, the computation and the reports
// are in the company log and the user reads one message.
TEST_F(SettlementReportsTest, TheComputationEndsWithTheReportsBuilt) {
  steps_.build_settlement_reports = [this](const std::string&) {
    TSettlementReportSteps reports;
    reports.build = [] { return mainwindow::BuildMonthReportSets(false); };
    reports.add_log_event = [this] { return note("log 3"); };
    return mainwindow::BuildSettlementReports(reports, false, false, sp().GetKindDigit());
  };
  ASSERT_EQ(compute(), 0) << dialogs().texts();
  ASSERT_EQ(sp().GetState(), 2);
  EXPECT_EQ(p024(), today());
  EXPECT_EQ(calls_, (std::vector<std::string>{"report sets", "log 2", "log 3"}));
  EXPECT_NE(dialogs().texts().find("Výpočet proběhl a základní sestavy vyúčtování byly vytvořeny"),
            std::string::npos);
}

}  // namespace

namespace {

// The sample company of the demo and of the end-to-end tests, before its
// first computation of January: what a real company holds after its month's
// input. The checks before the computation must let it through.
class SampleCompanyChecksTest : public ::testing::Test {
 public:
  void SetUp() override {
    base::StartParams().SetPeriod(1, 1);
    company_.lay_out();
    // The lock files the payroll program makes when it starts.
    base::StartParams().EnsurePayrollLockFiles();
    samples::WriteRights(base::StartParams(), {{.user = samples::kSampleUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
  }
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
  }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  samples::SampleCompany company_{{.month = 1, .state = 1}};
};

// The files every installed company has (the suite's bank code list, the
// master file's companion that the first opening makes) must not refuse
// the month by a message, and the sample holds what a real company holds
// (valid birth numbers, the levy table, daily hours, distinct children):
// the check run reaches every employee and finds nothing to report.
TEST_F(SampleCompanyChecksTest, TheSampleCompanyPassesTheChecksBeforeTheComputation) {
  std::vector<std::string> findings;
  mainwindow::TComputationCheckSteps checks;
  checks.show = [&findings](payrolldata::TExtObjectListMzErrorLog& protocol, bool) {
    for (int i = 0; i < protocol.Count(); ++i)
      findings.push_back(std::to_string(protocol.RecordAt(i)->MzErrorLogSubNumber()) + ": " +
                         protocol.RecordAt(i)->MzErrorLogMessage());
    return 0;
  };
  bool to_master = false;
  EXPECT_TRUE(mainwindow::RunComputationChecks(checks, "", to_master));
  EXPECT_EQ(dialogs().texts(), "");
  EXPECT_FALSE(to_master);
  EXPECT_EQ(findings, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(base::StartParams().GetPeriodDataDir(0) + "MZ_KMEN2.DTA"));
}

// The rules that ask whether a day is worked read each employee's month
// as his schedule lays it out (else the year's calendar with his weekly
// hours): January 2026 is worked from Monday the 12th to Friday the 16th,
// not on Saturday the 10th, and New Year's Day is a public holiday. Without
// it a holiday from Monday to Friday "started on a non-working day".
TEST_F(SampleCompanyChecksTest, TheChecksReadEachEmployeesScheduledDays) {
  master::TExtObjectListKmen list;
  ASSERT_EQ(list.LoadWithStatuses(nullptr, 0, true, false, false), core::LoadResult::Loaded);
  ASSERT_GT(list.Count(), 0);
  const auto calendar = records::TRocKalData_obj::Create(2026, false);
  ASSERT_NE(calendar, nullptr);
  payrolldata::TScheduleFillState schedules;
  int holiday_marked = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const master::Type_Kmen_obj& k = *list.ItemAs<master::Type_Kmen_obj>(i);
    SCOPED_TRACE(k.PersonalNumber());
    const auto month = mainwindow::MonthScheduleForChecks(list, schedules, calendar.get(), 2026, 1, k);
    ASSERT_TRUE(month.has_value());
    for (int day = 12; day <= 16; ++day) EXPECT_GT(month->hours[static_cast<std::size_t>(day)], 0) << day;
    EXPECT_EQ(month->hours[10], 0);
    // For agreements the holiday counts as a working day.
    if (month->kind[1] == 3) ++holiday_marked;
  }
  EXPECT_GT(holiday_marked, 0);
}

// The company's tables the checks read: the department list must hold a
// department and names the cost centres, the levy table the insurers, the
// wage-item table must have its length. Each spoiled table stops the month
// with its message or its finding.
TEST_F(SampleCompanyChecksTest, TheCompanysTablesDecideTheChecks) {
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string data = sp.GetPeriodDataDir(0);
  struct Case {
    const char* name;
    std::string file;
    std::function<void()> spoil;
    const char* message;  // nullptr: none
    std::uint16_t finding;  // 0: none
  };
  const std::vector<Case> cases{
      {"an empty department list", sp.GetDepartmentsFilePath(),
       [&] { write(sp.GetDepartmentsFilePath(), ""); }, "Není naplněn Seznam středisek - nabídka 2.9.1.", 0},
      {"a cost centre the list does not name", data + "MZ_KMEN.DTA",
       [&] {
         auto stream = master::TKmenStream::CreateWithSecondFile(data + "MZ_KMEN.DTA");
         master::KmenImage image;
         ASSERT_EQ(stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
         image.rec.f().set_i32(master::kmen::STREDZUCT, 7);
         ASSERT_TRUE(stream->WriteRecord(image, false));
       },
       nullptr, 3490},
      {"a levy table without the insurer", sp.GetLeviesTablePath(),
       [&] { write(sp.GetLeviesTablePath(), std::string(1900, '\0')); }, nullptr, 3284},
      {"a wage-item table of another length", data + "MZ_NAZMZ.DTA",
       [&] { write(data + "MZ_NAZMZ.DTA", std::string(100, '\0')); }, "mzdových položek", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = read_all(c.file);
    c.spoil();
    dialogs().clear();
    std::vector<int> findings;
    mainwindow::TComputationCheckSteps checks;
    checks.show = [&findings](payrolldata::TExtObjectListMzErrorLog& protocol, bool) {
      for (int i = 0; i < protocol.Count(); ++i) findings.push_back(protocol.RecordAt(i)->MzErrorLogCode());
      return 0;
    };
    bool to_master = false;
    EXPECT_FALSE(mainwindow::RunComputationChecks(checks, "", to_master));
    if (c.message != nullptr) {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    }
    EXPECT_EQ(findings.empty(), c.finding == 0);
    if (c.finding != 0) {
      EXPECT_NE(std::find(findings.begin(), findings.end(), c.finding), findings.end());
    }
    write(c.file, kept);
    params::ResetCompanyParams();
  }
}

// A deduction paid to a payee names him by his code in the payee table:
// the checks look the code up in the company's table, so a known payee of
// the savings bank passes and only an unknown code is reported.
TEST_F(SampleCompanyChecksTest, ADeductionsPayeeIsLookedUpInThePayeeTable) {
  {
    payrolldata::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij stored(&payers, false);
    ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
    payee->SetRecipientCode(7);
    payee->SetBankCode(800);
    stored.Add(std::move(payee));
    ASSERT_TRUE(stored.BeginEdit());
    ASSERT_TRUE(stored.SaveAll());
    ASSERT_TRUE(stored.EndEdit());
  }
  const std::string master_file = base::StartParams().GetPeriodDataDir(0) + "MZ_KMEN.DTA";
  const std::string kept = read_all(master_file);
  struct Case {
    std::int32_t payee;
    bool reported;
  };
  for (const Case c : {Case{7, false}, Case{9, true}}) {
    SCOPED_TRACE(c.payee);
    {
      auto stream = master::TKmenStream::CreateWithSecondFile(master_file);
      master::KmenImage image;
      ASSERT_EQ(stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
      namespace sr = master::sr_row;
      image.rec.f().set_u8(master::Member(master::kmen::SR, 0, sr::PORADI), 1);
      image.rec.f().set_u8(master::Member(master::kmen::SR, 0, sr::DRUH), 11);
      image.rec.f().set_i32(master::Member(master::kmen::SR, 0, sr::PENUSTAV), c.payee);
      ASSERT_TRUE(stream->WriteRecord(image, false));
    }
    std::string texts;
    mainwindow::TComputationCheckSteps checks;
    checks.show = [&texts](payrolldata::TExtObjectListMzErrorLog& protocol, bool) {
      for (int i = 0; i < protocol.Count(); ++i) texts += protocol.RecordAt(i)->MzErrorLogMessage() + "\n";
      return 0;
    };
    bool to_master = false;
    (void)mainwindow::RunComputationChecks(checks, "", to_master);
    EXPECT_EQ(texts.find("tabulce příjemců") != std::string::npos, c.reported) << texts;
    if (c.reported) {
      EXPECT_NE(texts.find("Hodnota=9 neexistuje v tabulce příjemců"), std::string::npos) << texts;
    }
    write(master_file, kept);
    params::ResetCompanyParams();
  }
}

// A finding of the checks names its master item as the field definitions
// do, by label and name, not by the definition's inner code.
TEST_F(SampleCompanyChecksTest, AFindingNamesItsItemByLabelAndName) {
  // The program reads the field definitions at its start.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::string master_file = base::StartParams().GetPeriodDataDir(0) + "MZ_KMEN.DTA";
  const std::string kept = read_all(master_file);
  {
    auto stream = master::TKmenStream::CreateWithSecondFile(master_file);
    master::KmenImage image;
    ASSERT_EQ(stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
    image.rec.f().set_i32(master::kmen::STREDZUCT, 7);
    ASSERT_TRUE(stream->WriteRecord(image, false));
  }
  std::string texts;
  mainwindow::TComputationCheckSteps checks;
  checks.show = [&texts](payrolldata::TExtObjectListMzErrorLog& protocol, bool) {
    for (int i = 0; i < protocol.Count(); ++i)
      if (protocol.RecordAt(i)->MzErrorLogCode() == 3490) texts += protocol.RecordAt(i)->MzErrorLogMessage();
    return 0;
  };
  bool to_master = false;
  (void)mainwindow::RunComputationChecks(checks, "", to_master);
  EXPECT_EQ(texts, "Chyba (3490/1): Není uvedeno v tabulce útvarů ( 7 ) [ Údaj(-e): 59b Středisko ]");
  write(master_file, kept);
  records::FreeDfdFiles();
}

// The menu's computation checks the month before its first run with the
// suite's own check run and the built console: an error stops the month
// with the protocol before anything is computed, warnings are asked about,
// the sample as it is computes.
TEST_F(SampleCompanyChecksTest, TheMenusComputationRunsTheChecksBeforeTheConsole) {
  // The run puts other start parameters in place: read them afresh.
  const auto sp = []() -> base::TParamSpust_obj& { return base::StartParams(); };
  const std::string built = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
  ASSERT_TRUE(fs::exists(built)) << built;
  fs::create_directories(sp().GetPayrollExeDir());
  fs::copy_file(built, sp().GetPayrollExeDir() + "Gorvax", fs::copy_options::overwrite_existing);
  const std::string in_dir = sp().GetPeriodDataDir(0);
  base::TParamSpust_obj out(sp());
  out.SetPeriod(1, 2);
  const std::string out_dir = out.GetPeriodDataDir(0);
  out.SetKindDigit(3);
  const std::string pre_dir = out.GetPeriodDataDir(0);
  const std::string kmen = in_dir + "MZ_KMEN.DTA";
  const std::string sample = read_all(kmen);
  const std::string levies = sp().GetLeviesTablePath();
  // Changes the stored record of the sample's first employee.
  const auto edit_first = [&kmen](const std::function<void(master::FieldBytes)>& change) {
    auto stream = master::TKmenStream::CreateWithSecondFile(kmen);
    master::KmenImage image;
    ASSERT_EQ(stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
    change(image.rec.f());
    ASSERT_TRUE(stream->WriteRecord(image, false));
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::uint16_t shown;  // the finding the protocol shows; 0: none
    bool computed;
    const char* told = nullptr;  // a message that stops the month
  };
  // The gross-wage hand-over file as the sample has it (or none).
  const std::string gross = in_dir + "MZ_DAZUD.DTA";
  const bool had_gross = fs::exists(gross);
  const std::string sample_gross = had_gross ? read_all(gross) : std::string();
  const auto gross_record = [](std::int32_t id, std::uint16_t count) {
    std::string r(18, '\0');
    std::memcpy(r.data(), &id, 4);
    std::memcpy(r.data() + 4, &count, 2);
    return r;
  };
  const std::vector<Case> cases{
      {"the first employee's gross-wage group carries another's ID",
       [&] {
         edit_first([](master::FieldBytes m) { m.set_u16(master::kmen::HFPOS, 1); });
         write(gross, std::string(18, 'H') + gross_record(777, 0));
       },
       0, false, "chybně navázáno ID(777)"},
      {"a birth number of another birth date",
       [&] { edit_first([](master::FieldBytes m) { m.set_u8(master::kmen::NAROZEND, 2); }); }, 3114, false},
      {"no daily hours, a warning the user goes on with",
       [&] { edit_first([](master::FieldBytes m) { m.set_i16(master::kmen::DENNIUVAZ, 0); }); }, 3871, true},
      {"the sample as it is", [] {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(kmen, sample);
    if (had_gross) write(gross, sample_gross);
    else fs::remove(gross);
    c.spoil();
    dialogs().clear();
    core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
    auto& shown = static_cast<core::RecordingProtocolViewer&>(core::ProtocolViewer()).shown;
    dialogs().queue_answer(platform::Answer::No);  // the warnings are not corrected now
    bool to_master = false;
    TComputationSteps steps;
    steps.run_checks = mainwindow::MenuComputationChecks([&to_master] { to_master = true; });
    steps.backup = [](int) { return true; };
    steps.create_report_sets = [] { return true; };
    steps.add_log_event = [] { return true; };
    TComputationRun run(steps);
    EXPECT_EQ(run.Command(0), 0);
    EXPECT_EQ(sp().GetState(), c.computed ? 2 : 1) << dialogs().texts();
    if (c.told != nullptr) {
      EXPECT_TRUE(dialogs().saw(c.told)) << dialogs().texts();
    }
    EXPECT_EQ(shown.size(), c.shown != 0 ? 1u : 0u);
    if (!shown.empty()) {
      std::string lines;
      for (const auto& line : shown.front().lines) lines += line.Text + "\n";
      EXPECT_NE(lines.find("(" + std::to_string(c.shown) + "/"), std::string::npos) << lines;
    }
    EXPECT_FALSE(to_master);
    // The console ran only when the checks let the month through; a
    // refused month leaves no work folder behind.
    EXPECT_EQ(fs::exists(out_dir + "MZ_VZDPP.DTA"), c.computed);
    EXPECT_EQ(fs::exists(out_dir + "MZ_KMEN.DTA"), c.computed);
    EXPECT_EQ(fs::exists(pre_dir + "MZ_VZDPP.DTA"), c.computed);
    // The company's own period tables outlive the work folder.
    EXPECT_TRUE(fs::exists(levies));
    if (sp().GetState() == 2) {
      ASSERT_TRUE(mainwindow::ReturnToStateIn(false)) << dialogs().texts();
    }
    params::ResetCompanyParams();
  }
}

}  // namespace
