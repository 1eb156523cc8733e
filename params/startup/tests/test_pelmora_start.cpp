/*
 * Drives the payroll's start from the task number to the exit code and checks what it leaves
 * behind: the dialogs, the company log, the stored parameter record and the calls to the recording
 * services. The plain tests call single functions or the application object; the fixture tests
 * prepare a sound company, change something in it and mostly call run(), which sets the command
 * line before the main block reads it. Some tests start the built program as a separate process
 * and are skipped where it does not exist. The tests of the installation's settings change tables
 * of the whole process, so they reset them before they end.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/app/current_user.h"
#include "core/archive/digests.h"
#include "params/company/param_services.h"
#include "params/users/installation_switches.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/sessions/session_locks.h"
#include "params/startup/PelmoraApp.h"
#include "params/startup/tests/startup_test_support.h"
#include "platform/files/shared_file.h"
#include "records/builtin/code_table_import.h"
#include "records/logs/log_record_io.h"

using namespace pel::params;
using namespace pel::params::test;
using pel::core::TYPOBDOBI;

namespace {

constexpr const char* kNoArguments = "Program musí být spuštěn s parametry";

}  // namespace

// ---- the task number --------------------------------------------------------------------

TEST(PelmoraTaskNumber, ModulesByTaskNumber) {
  struct Case {
    std::uint16_t task;
    PelmoraModule module;
  };
  // The rows sit on the edges of the ranges: 4000 is still the payroll and 4001 the bank, 4100
  // still the bank and 4101 the postal orders, 4199 still the funds and 4200 the payroll again.
  const std::vector<Case> cases = {
      {0, PelmoraModule::Payroll},      {4000, PelmoraModule::Payroll},   {4001, PelmoraModule::Bank},
      {4100, PelmoraModule::Bank},      {4101, PelmoraModule::PostalOrder}, {4102, PelmoraModule::ChangeLog},
      {4150, PelmoraModule::ChangeLog}, {4151, PelmoraModule::Funds},     {4199, PelmoraModule::Funds},
      {4200, PelmoraModule::Payroll},   {65535, PelmoraModule::Payroll},
  };
  for (const Case& c : cases) EXPECT_EQ(ModuleOfTask(c.task), c.module) << c.task;
  // The year follows the task number at a fixed distance of 2085: 4102 - 2085 = 2017, 4111 - 2085
  // = 2026 and 4150 - 2085 = 2065.
  EXPECT_EQ(ChangeLogYearOfTask(4102), 2017);
  EXPECT_EQ(ChangeLogYearOfTask(4111), 2026);
  EXPECT_EQ(ChangeLogYearOfTask(4150), 2065);
}

TEST(PelmoraTaskNumber, ReadFromTheSecondArgument) {
  struct Case {
    std::vector<std::string> args;
    std::uint16_t task;
  };
  // An argument that is missing, empty or not a number to its last character gives task 0, so
  // "41x" is not read as 41. A leading blank is accepted, and 65535 is the largest number that
  // fits the result.
  const std::vector<Case> cases = {
      {{"Pelmora", "C001@005"}, 0},          {{"Pelmora", "C001@005", "4101"}, 4101},
      {{"Pelmora", "C001@005", "abc"}, 0},   {{"Pelmora", "C001@005", "41x"}, 0},
      {{"Pelmora", "C001@005", ""}, 0},      {{"Pelmora", "C001@005", "65535"}, 65535},
      {{"Pelmora", "C001@005", " 4151"}, 4151},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTaskNumber(c.args), c.task) << c.args.back();
  // A real number outside 0..65535 must throw instead of wrapping round or falling back to 0,
  // because 0 would start the payroll. The last value does not fit 64 bits either, so the
  // conversion's own overflow is covered as well.
  for (const char* out_of_range : {"65536", "-1", "99999999999999999999"})
    EXPECT_THROW((void)ReadTaskNumber({"Pelmora", "C001@005", out_of_range}), TaskNumberRangeError)
        << out_of_range;
}

// ---- the new company's record and the period dialog ---------------------------------------

TEST(PelmoraNewCompany, PeriodDialogLinesAndPreselection) {
  // Both ends of the range get a line, so January to December gives 12 lines and not 11.
  const auto lines = PeriodDialogLines(pel::core::MakePeriod(1, 2026), pel::core::MakePeriod(12, 2026));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], std::string(14, ' ') + "01/2026");
  EXPECT_EQ(lines[11], std::string(14, ' ') + "12/2026");
  EXPECT_EQ(PeriodOfDialogLine(pel::core::MakePeriod(1, 2026), 4, 12), pel::core::MakePeriod(5, 2026));
  EXPECT_EQ(PeriodOfDialogLine(pel::core::MakePeriod(1, 2026), -1, 12), pel::core::MakePeriod(1, 2026));

  // January stays January; any later month is moved one back.
  EXPECT_EQ(NewCompanyPreselectedPeriod({10, 1, 2026}), pel::core::MakePeriod(1, 2026));
  EXPECT_EQ(NewCompanyPreselectedPeriod({10, 5, 2026}), pel::core::MakePeriod(4, 2026));
  // The year comes from the processing year and not from today's date: December 2027 moves back to
  // November, but of 2026.
  EXPECT_EQ(NewCompanyPreselectedPeriod({31, 12, 2027}), pel::core::MakePeriod(11, 2026));
}

TEST(PelmoraNewCompany, ReportFormatsRepaired) {
  TParamFileRecord r{};
  // An entry takes four bytes, with the sort code at offset 2 and the page letter at offset 3.
  // Entry 15 has index 14, so its page letter lies at fmts + 59.
  const std::size_t fmts = FindParamField("FMTS")->file_offset;
  // All twenty entries are made valid first, so that the first check has nothing to repair and the
  // later changes are the sole cause of a repair.
  for (int i = 0; i < 20; ++i) {
    r[fmts + 4 * i + 2] = 1;
    r[fmts + 4 * i + 3] = 'A';
  }
  EXPECT_TRUE(CheckReportFormats(r));
  r[fmts + 2] = 3;                // entry 1: sort code 3 -> 1
  r[fmts + 4 * 14 + 3] = 'x';     // entry 15: page letter -> N
  r[fmts + 4 * 15 + 2] = 7;       // entry 16 is not checked
  r[fmts + 4 * 3 + 2] = 12;       // a valid code stays
  // One call both repairs the record and reports it: false means that something was changed, not
  // that the record is still unusable.
  EXPECT_FALSE(CheckReportFormats(r));
  EXPECT_EQ(r[fmts + 2], 1);
  EXPECT_EQ(r[fmts + 4 * 14 + 3], 'N');
  // The 7 survives because the check ends with entry 15, which is index 14.
  EXPECT_EQ(r[fmts + 4 * 15 + 2], 7);
  EXPECT_EQ(r[fmts + 4 * 3 + 2], 12);
}

// ---- refusals ------------------------------------------------------------------------------------

// Every refusal shows its message, writes nothing to the company log and ends
// the program with a non-zero code.
TEST_F(StartupTest, RefusalsShowTheirMessageAndEndWithoutSuccess) {
  // The setup runs on a company already prepared for a successful start, so the refusal comes from
  // the one thing the case changes.
  struct Case {
    const char* name;
    std::function<void(StartupTest&)> setup;
    std::string caption;
    std::string text;
    PelmoraExit exit = PelmoraExit::Refused;
  };
  const std::vector<Case> cases = {
      {"month of the file differs",
       [](StartupTest& t) { t.write_params({.month = 3}); },
       "Chyba",
       "Soubor parametrů neodpovídá adresářové struktuře: MĚSÍC\r3/2026 <> 4/2026"},
      {"year of the file differs",
       [](StartupTest& t) { t.write_params({.year = 2025, .month = 4}); },
       "Chyba",
       "Soubor parametrů neodpovídá adresářové struktuře: ROK\r2025 <> 2026"},
      {"file after computation, started IN",
       [](StartupTest& t) { t.write_params({.month = 4, .computed = true}); },
       "Chyba",
       "Soubor parametrů neodpovídá adresářové struktuře: STAV (In x Out)\r4/2026\rOUT  x  IN"},
      {"unreadable parameter file",
       [](StartupTest& t) { t.fixture_->write_file(t.relative(t.sp().GetParamFilePath()), "short"); },
       "Chyba",
       "Nepodařilo se otevřít nebo přečíst soubor parametrů\r"},
      {"unknown user",
       [](StartupTest& t) {
         // User 1 is the one user given here, while the start code names user 5.
         t.write_users({{1, pel::params::kUserAdministrator, "admin", "xxxxxxxx", "Správce", "Systému"}});
       },
       "Chyba",
       "Prosíme - kontaktujte naši firmu.\rUživatele nelze přihlásit nebo zkontrolovat"},
      {"user without the payroll right",
       [](StartupTest& t) { t.write_rights({{5, kCompanyId, 0, 15, 0}, {2, kCompanyId, -1, 15, 0}}); },
       "Info",
       "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva"},
      {"user whose rights record gives viewing only",
       [](StartupTest& t) { t.write_rights({{5, kCompanyId, 6, 15, 0}, {2, kCompanyId, -1, 15, 0}}); },
       "Info",
       "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva"},
      {"launcher session ended",
       [](StartupTest& t) { t.end_sessions(); },
       "Chyba",
       "Program nebyl správně spuštěn [přihlášený uživatel]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp has prepared a company already, but each case damages its own, so it is prepared anew
    // to keep one case's files out of the next.
    Prepare(DefaultOptions());
    c.setup(*this);
    EXPECT_EQ(run(), c.exit);
    // The refusal is the last thing shown (a file layer's detail may come first).
    ASSERT_FALSE(dialogs_->entries().empty());
    const auto& shown = dialogs_->entries().back().message;
    EXPECT_EQ(shown.caption, c.caption);
    // rfind with position 0 matches at the beginning or not at all, which makes this a prefix
    // test. The message for an unreadable file goes on with details after its line break, and
    // those are not compared.
    EXPECT_EQ(shown.text.rfind(c.text, 0), 0u) << dialogs_->texts();
    // A refusal has to come before the restructure, which works on the company's data files.
    EXPECT_EQ(calls_.restructures, 0);
    EXPECT_EQ(calls_.main_windows, 0);
    EXPECT_TRUE(company_log_events().empty());
    // Whichever check refused, no user may stay logged in.
    EXPECT_EQ(LoggedInUser(), nullptr);
  }
}

// The launcher's rights word in the start code grants nothing by itself.
TEST_F(StartupTest, RightsWordOfTheStartCodeIsNotTrusted) {
  auto options = DefaultOptions();
  // 65535 has all sixteen bits set, so the start code claims every right while the rights file
  // below gives user 5 none. The file has to decide.
  options.rights = 65535;
  Prepare(options);
  // Written after Prepare, because Prepare itself writes a record with all rights for user 5 and
  // would replace this one.
  write_rights({{5, kCompanyId, 0, 15, 0}});
  EXPECT_EQ(run(), PelmoraExit::Refused);
  EXPECT_TRUE(dialogs_->saw("Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva"));
  EXPECT_EQ(calls_.main_windows, 0);
}

TEST_F(StartupTest, AnotherUsersExclusiveActionRefusesTheStart) {
  // Prepare switches network locking off, so it has to be turned on before the other user's lock
  // is taken.
  make_multi_user();
  std::unique_ptr<pel::base::TCommonFileStream> theirs;
  // The other user's lock is held through this stream during the whole run, until
  // EndRunExclusiveAction gives it back at the end of the test.
  ASSERT_TRUE(RunExclusiveAction([](auto...) {}, sp(), "dvorak", theirs, 'M'));
  EXPECT_EQ(run(), PelmoraExit::Refused);
  ASSERT_EQ(dialogs_->entries().size(), 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.text.rfind("Info č. 10002 / 2\rVýlučnou akci", 0), 0u)
      << dialogs_->entries()[0].message.text;
  EXPECT_EQ(calls_.restructures, 0);
  EXPECT_TRUE(company_log_events().empty());
  EndRunExclusiveAction(sp(), theirs);
}

TEST_F(StartupTest, TheLockIsHeldForTheRestructureAloneAndFreedWhenItFails) {
  // Both passes use this one multi-user company, so a lock left behind by the first pass would
  // still be there in the second.
  make_multi_user();
  const std::string lock = ExclusiveLockFilePath(sp(), "SEMIROOT", 'M');
  for (const bool raise : {false, true}) {
    SCOPED_TRACE(raise);
    dialogs_->clear();
    TPelmoraStartServices s = recording_services();
    bool held_during = false;
    // The lock can be observed from inside this service while the restructure is under way. It
    // then ends the step in one of two ways, by returning false or by throwing.
    s.restructure = [&] {
      held_during = platform::is_file_held(lock);
      if (raise) throw std::runtime_error("Soubor poškozen");
      return false;
    };
    set_task_argument("");
    // The block is called directly because run() would build its own recording services and lose
    // the replaced restructure.
    const PelmoraExit exit = RunPelmoraMainBlock(s);
    EXPECT_TRUE(held_during);
    // Holds after the exception as well: a lock that stayed would refuse later starts of the
    // company.
    EXPECT_FALSE(platform::is_file_held(lock));
    EXPECT_TRUE(company_log_events().empty());
    if (raise) {
      // An exception ends the start as Failed and its text is shown after the program and the
      // step; a returned false ends it as Refused.
      EXPECT_EQ(exit, PelmoraExit::Failed);
      EXPECT_TRUE(dialogs_->saw(
          "Pelmora - Úloha MZDY (PripRestrukturaPlusObnovyIndexu) Soubor poškozen"));
    } else {
      EXPECT_EQ(exit, PelmoraExit::Refused);
    }
  }
}

TEST_F(StartupTest, DefaultRestructureRunsTheDataFileCheckAndStopsOnItsRefusal) {
  for (const bool passes : {true, false}) {
    SCOPED_TRACE(passes);
    dialogs_->clear();
    TPelmoraStartServices s = recording_services();
    s.restructure = nullptr;  // the program's own: parameter file, then the check
    // Keeps the two arguments of each call in order, so the comparison below also proves that the
    // check was asked for exactly once.
    std::vector<std::pair<bool, bool>> asked;
    s.check_data_files = [&](bool allow, bool basic) {
      asked.emplace_back(allow, basic);
      return passes;
    };
    set_task_argument("");
    EXPECT_EQ(RunPelmoraMainBlock(s), passes ? PelmoraExit::Ok : PelmoraExit::Refused);
    // 04/2026 is no longer the old year's January: no year change, a full check.
    EXPECT_EQ(asked, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(calls_.main_windows, passes ? 1 : 0);
    // calls_ lives as long as the test, not the pass. Without this reset the second pass would
    // still see the 1 of the first where it expects 0.
    calls_.main_windows = 0;
  }
}

TEST_F(StartupTest, TaskNumberOutOfRangeEndsWithTheStepMessage) {
  // 70000 is above 65535, so the range error of the task number is raised inside the main block.
  // It must end there as a single message naming the step, not leave the block.
  EXPECT_EQ(run("70000"), PelmoraExit::Failed);
  ASSERT_EQ(dialogs_->entries().size(), 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(dialogs_->entries()[0].message.text,
            "Pelmora - Pelmora - Inicializace datových prostředků Číslo úlohy mimo rozsah 0..65535: 70000");
}

// ---- a successful start ------------------------------------------------------------------------------

TEST_F(StartupTest, PayrollStartWritesStartAndEndToTheCompanyLog) {
  // Without a task argument the task number is 0, which is the payroll.
  EXPECT_EQ(run(), PelmoraExit::Ok);
  EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
  EXPECT_EQ(calls_.restructures, 1);
  EXPECT_EQ(calls_.main_windows, 1);
  // Exactly two entries in this order; a second start entry or a missing end would fail the
  // comparison.
  EXPECT_EQ(company_log_events(), (std::vector<int>{kLogEventStarted, kLogEventFinished}));
  EXPECT_EQ(pel::records::FirmaLogEventText(kLogEventStarted), "Spuštěno");
  EXPECT_EQ(pel::records::FirmaLogEventText(kLogEventFinished), "Ukončeno");
  // The log's application kinds are named from the users' table of tasks.
  EXPECT_EQ(pel::records::logs::ApplicationKindName(15), "MZDY");
  // Kind 0 has a name of its own, while a kind that is not in the table, such as 20, gives an
  // empty text.
  EXPECT_EQ(pel::records::logs::ApplicationKindName(0), "DOS-MZDY");
  EXPECT_EQ(pel::records::logs::ApplicationKindName(20), "");
  // The run's company parameters and user leave with it.
  EXPECT_EQ(pel::base::CompanyPeriod(), nullptr);
  EXPECT_EQ(pel::core::CurrentUser(), nullptr);
}

TEST_F(StartupTest, AnnualCloseAcceptsTheParameterFileOfJanuaryNextYear) {
  auto options = DefaultOptions();
  // Month 13 is the annual close. Its parameter file is already that of the following period, so
  // 13/2026 goes with 01/2027 and neither the year check nor the month check may refuse it.
  options.month = 13;
  Prepare(options);
  // Replaces the file Prepare wrote with month 13 of 2026.
  write_params({.year = 2027, .month = 1});
  EXPECT_EQ(run(), PelmoraExit::Ok) << dialogs_->texts();
}

TEST_F(StartupTest, EmptyDayCountsAreFilledFromTheCalendar) {
  // Both counts are 0, which is the sign that they have not been filled yet.
  write_params({.month = 4, .days = 0, .working_days = 0});
  ASSERT_EQ(run(), PelmoraExit::Ok) << dialogs_->texts();
  // Read back from the disk, which proves that the filled counts were stored and not just kept in
  // memory.
  const auto stored = read_params();
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[FindParamField("MESPOCDNI")->file_offset], 30);
  EXPECT_EQ((*stored)[FindParamField("MESPOCPRACDNI")->file_offset], 22);  // April 2026: 22 weekdays
}

TEST_F(StartupTest, FilledDayCountsAreLeftAlone) {
  // Both values are wrong for April on purpose: a recalculation would turn them into 30 and 22 and
  // show itself.
  write_params({.month = 4, .days = 31, .working_days = 7});
  ASSERT_EQ(run(), PelmoraExit::Ok) << dialogs_->texts();
  const auto stored = read_params();
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[FindParamField("MESPOCDNI")->file_offset], 31);
  EXPECT_EQ((*stored)[FindParamField("MESPOCPRACDNI")->file_offset], 7);
}

// ---- the modules of the task numbers --------------------------------------------------------------

TEST_F(StartupTest, ModuleTasksRunTheirModuleWithoutCompanyLogEntries) {
  struct Case {
    const char* task;
    std::string module;
  };
  // The change log is tried at both ends of its range, because its service also receives the year
  // worked out from the task number.
  const std::vector<Case> cases = {
      {"4001", "bank"},           {"4101", "postal"},         {"4102", "changelog 2017"},
      {"4150", "changelog 2065"}, {"4151", "funds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // Cleared for each task, so that the list compared below holds this task's module alone.
    calls_ = {};
    EXPECT_EQ(run(c.task), PelmoraExit::Ok);
    EXPECT_EQ(calls_.modules, std::vector<std::string>{c.module});
    // A module task goes straight to its module; neither the restructure nor the log entries of
    // the payroll belong to it.
    EXPECT_EQ(calls_.restructures, 0);
    EXPECT_TRUE(company_log_events().empty());
  }
}

TEST_F(StartupTest, ModulesOfALaterStageSaySoAndEndWithoutSuccess) {
  set_task_argument("4101");
  // The services are left at their defaults here, so no recording function answers for the postal
  // task. The start has to say so in a message and refuse.
  EXPECT_EQ(RunPelmoraMainBlock({}), PelmoraExit::Refused);
  EXPECT_TRUE(dialogs_->saw("zatím není k dispozici"));
}

// ---- a company folder for restored data ------------------------------------------------------------

TEST_F(StartupTest, NewCompanyFolderIsMadeForThePeriodAndStateChosen) {
  // Without the period's parameter file the start asks whether to found a company instead of
  // comparing periods.
  std::filesystem::remove(sp().GetParamFilePath());
  // The answers and choices are set before run(), since the dialogs are answered while it is
  // running.
  dialogs_->queue_answer(platform::Answer::Yes);
  chosen_period_line_ = 5;  // June
  chosen_state_ = 1;        // OUT
  const PelmoraExit exit = run();
  // The question came first, with "Ne" as the default.
  ASSERT_FALSE(dialogs_->entries().empty());
  EXPECT_TRUE(dialogs_->entries()[0].question);
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "Chcete založit firmu?");
  EXPECT_EQ(calls_.preselected_line, 3);  // today is in May: April preselected
  ASSERT_EQ(calls_.period_lines.size(), 12u);

  // The start object moves to the chosen period as well. The fixture began with 04/2026 IN, and
  // read_params below takes its path from this object, so it finds June's file.
  EXPECT_EQ(sp().GetMonth(), 6);
  // The choice counts from 0 and the state from 1: choice 1 becomes state 2, stored in the record
  // as the letter O.
  EXPECT_EQ(sp().GetState(), 2);
  const auto stored = read_params();
  ASSERT_TRUE(stored);
  const auto at = [](const char* name) { return FindParamField(name)->file_offset; };
  EXPECT_EQ((*stored)[at("MESZPRAC")], 6);
  // The year takes two bytes, so it is read through the view and not as a single byte like the
  // month.
  const ::platform::ConstByteView fields{std::span<const std::uint8_t>(*stored)};
  EXPECT_EQ(fields.i16(param::ROKZPRAC), 2026);
  EXPECT_EQ((*stored)[at("MZDYIO")], 'O');
  EXPECT_EQ((*stored)[at("MESPOCDNI")], 30);
  // June 2026 begins on a Monday: four full weeks give 20 weekdays, and the 29th and 30th make 22.
  EXPECT_EQ((*stored)[at("MESPOCPRACDNI")], 22);  // June 2026
  EXPECT_EQ(fields.i16(param::ZAKONUVAZ), 4000);
  EXPECT_EQ((*stored)[at("PODNNAZEV")], 70);
  // The new company has no company ID and no rights record yet: the user has
  // every right in it, as the launcher shows him.
  EXPECT_EQ(exit, PelmoraExit::Ok);
}

TEST_F(StartupTest, NewCompanyRefusedByTheUser) {
  std::filesystem::remove(sp().GetParamFilePath());
  dialogs_->queue_answer(platform::Answer::No);
  EXPECT_EQ(run(), PelmoraExit::Refused);
  // A refusal must not leave a parameter file behind, or the next start would take the company as
  // existing.
  EXPECT_FALSE(std::filesystem::exists(sp().GetParamFilePath()));
  chosen_period_line_ = -1;  // the period dialog closed without OK
  // The question needs a new answer for the second run. It is Yes this time, so the refusal comes
  // from the period dialog and not from the question.
  dialogs_->queue_answer(platform::Answer::Yes);
  EXPECT_EQ(run(), PelmoraExit::Refused);
  EXPECT_FALSE(std::filesystem::exists(sp().GetParamFilePath()));
}

// ---- the application object and the program ----------------------------------------------------------

TEST(PelmoraApp, WithoutArgumentsItRefusesAndEndsWithNonZero) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the host is moved into the application, so the test can still read the messages
  // after Run.
  platform::RecordingDialogHost* dialogs = host.get();
  // The factory moves the host away and can therefore deliver it just once.
  TPelmoraApp app(std::vector<std::string>{"Pelmora"}, [&] { return std::move(host); });
  EXPECT_EQ(app.Run(), static_cast<int>(PelmoraExit::Refused));
  EXPECT_TRUE(dialogs->saw(kNoArguments)) << dialogs->texts();
  // No fixture clears up after this test, so the start context is reset here for the tests that
  // follow.
  pel::base::ResetStartContext();
}

TEST(PelmoraProgram, WithoutArgumentsTheProgramEndsWithNonZero) {
  const std::string program = std::string(PEL_BINARY_DIR) + "/programs/Pelmora/Pelmora";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built (no GUI build)";
  // The offscreen platform needs no display, and the empty standard input keeps a console dialog
  // from waiting for an answer.
  const std::string command = "env QT_QPA_PLATFORM=offscreen PEL_DIALOG_HOST=console '" + program +
                              "' > /dev/null 2>&1 < /dev/null";
  const int status = std::system(command.c_str());
  // The exit code is defined only when the process ended normally, so this is asserted before it
  // is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}

// The installed program on a company of the fixture: the start runs to the
// place of the main window and the company log has the start and the end.
TEST_F(StartupTest, InstalledProgramStartsOnAFixtureCompany) {
  const std::string program = std::string(PEL_BINARY_DIR) + "/programs/Pelmora/Pelmora";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built (no GUI build)";
  namespace fs = std::filesystem;
  // The program is started from the fixture's own program path, so that it works with the
  // fixture's folders and not with those of the build.
  fs::copy_file(program, fixture_->program_path(), fs::copy_options::overwrite_existing);
  // The program gets the build's definition files in the fixture's GLOBAL/WIN; subfolders are not
  // copied.
  for (const auto& e : fs::directory_iterator(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN"))
    if (e.is_regular_file())
      fs::copy_file(e.path(), sp().GetGlobalWinDir() + e.path().filename().string(),
                    fs::copy_options::overwrite_existing);
  // The child inherits the environment of the test, including the session token that the last run
  // below takes away.
  const std::string command = "env QT_QPA_PLATFORM=offscreen PEL_DIALOG_HOST=console '" +
                              fixture_->program_path() + "' '" + fixture_->start_code() +
                              "' > /dev/null 2>&1 < /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The events were written by the other process, so this reads them from the log file on the
  // disk.
  EXPECT_EQ(company_log_events(), (std::vector<int>{kLogEventStarted, kLogEventFinished}));

  // Without the launcher's session of the user the program refuses.
  end_sessions();
  const int refused = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);

  // So it does while the session is held but the program was not handed its
  // token (before, a held session file was enough).
  hold_session("novak");
  // The session is held again and only the variable is removed, so the missing token alone causes
  // the refusal.
  const int without_token = std::system(("env -u KOVRA_SESSION_TOKEN " + command).c_str());
  ASSERT_TRUE(WIFEXITED(without_token));
  EXPECT_EQ(WEXITSTATUS(without_token), 1);
}

// The installation's settings files are read at start; a damaged one leaves
// the built-in values and never stops the program.
TEST_F(StartupTest, ProgramWideSettingsComeFromTheInstallation) {
  // The settings belong to the whole process, so the built-in ones are kept for putting back and
  // for the comparison at the end.
  const pel::core::CipherSettings built_in = pel::core::GetCipherSettings();
  const std::string path = sp().GetGlobalWinDir() + "CIPHER.INI";
  {
    // The block closes the stream, so the whole file is on the disk before the settings are read.
    std::ofstream out(path, std::ios::binary);
    out << "[Cipher]\r\nKeyFiller16=0123456789ABCDEF\r\nKeyFiller32=00112233445566778899AABBCCDDEEFF\r\n"
           "DefaultKeyText=1234567890123456\r\n";
  }
  InitProgramWideSettings();
  EXPECT_EQ(pel::core::GetCipherSettings().key_filler16, "0123456789ABCDEF");
  EXPECT_EQ(pel::core::GetCipherSettings().default_key, "1234567890123456");
  EXPECT_EQ(pel::records::CodeTableFolder(), sp().GetGlobalTabDir());
  // The client lists of the installation, beside the distribution's lists.
  std::ofstream(sp().GetGlobalWinDir() + "DISTRIB.INI", std::ios::binary)
      << "[CompanyLists]\r\nA=12345678\r\n[ClientLists]\r\nB=87654321\r\n";
  InitProgramWideSettings();
  EXPECT_TRUE(pel::params::IsClientIdSetB("87654321"));
  // List A stands under another section name and must not be taken for a client list, although the
  // file holds the ID.
  EXPECT_FALSE(pel::params::IsClientIdSetA("12345678"));
  pel::params::ResetClientIdLists();

  // Put back before the damaged file is read. Otherwise the values of the first, valid file would
  // still be in force and the comparison below would fail.
  pel::core::SetCipherSettings(built_in);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The row has no section above it and its value is not hexadecimal.
    out << "KeyFiller16=not hex\r\n";
  }
  InitProgramWideSettings();
  EXPECT_EQ(pel::core::GetCipherSettings().key_filler16, built_in.key_filler16);
  pel::records::SetCodeTableFolder("");
}

// The client logo table comes from the installation's client file; a row
// that is mistyped or names another folder leaves the table as it was.
// The companies whose part-of-town field the parameters keep and those of
// the constant-wage rule are the installation's, like the other client
// lists; a row with a mistyped ID changes none of them.
TEST_F(StartupTest, TheParametersClientListsComeFromTheInstallationsClientFile) {
  const std::string file = sp().GetGlobalWinDir() + "DISTRIB.INI";
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the next call reads it.
  std::ofstream(file, std::ios::binary) << "[ClientLists]\r\nPartOfTown = 27654321, 00012345\r\n"
                                           "ConstantWage=12345678\r\n";
  InitProgramWideSettings();
  // The leading zeros belong to the ID, and the blank after the comma does not.
  EXPECT_TRUE(pel::params::IsPartOfTownClient("00012345"));
  EXPECT_FALSE(pel::params::IsPartOfTownClient("12345678"));
  EXPECT_TRUE(pel::params::IsConstantWageClient("12345678"));
  EXPECT_FALSE(pel::params::IsConstantWageClient("27654321"));

  // The ID of ConstantWage has seven digits instead of eight. The PartOfTown row is well formed,
  // yet it is not taken over either: one bad row keeps both lists as they were.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[ClientLists]\r\nPartOfTown=12345678\r\n"
                                                             "ConstantWage=1234567\r\n";
  InitProgramWideSettings();
  EXPECT_TRUE(pel::params::IsPartOfTownClient("27654321"));
  EXPECT_FALSE(pel::params::IsPartOfTownClient("12345678"));
  EXPECT_TRUE(pel::params::IsConstantWageClient("12345678"));
  // The lists, the logos and the code table folder outlive the fixture, so they are cleared for
  // the next test.
  pel::params::ResetParamServices();
  pel::params::ResetClientIdLists();
  pel::base::ClearClientLogos();
  pel::records::SetCodeTableFolder("");
}

TEST_F(StartupTest, ClientLogosComeFromTheInstallationsClientFile) {
  const std::string file = sp().GetGlobalWinDir() + "DISTRIB.INI";
  const std::string win = sp().GetGlobalWinDir();
  // The blanks around the file name are not part of it, as the path expected below shows.
  std::ofstream(file, std::ios::binary) << "[ClientLogos]\r\n27654321= LogoKlient.jpg \r\n";
  InitProgramWideSettings();
  EXPECT_EQ(sp().GetClientLogoImagePath(27654321), win + "LogoKlient.jpg");
  // A client without a row of its own gets the general picture.
  EXPECT_EQ(sp().GetClientLogoImagePath(12345678), win + "XXX.jpg");

  // Each text has one bad row: a name with a folder, an ID of seven digits, a good row followed by
  // a bad one, an empty name. The third shows that the section counts as a whole, because the good
  // row for 12345678 has no effect.
  for (const char* rows : {"27654321=../../etc/passwd\r\n", "2765432=Jiny.jpg\r\n",
                           "12345678=Jiny.jpg\r\n27654321=sub/Jiny.jpg\r\n", "27654321=\r\n"}) {
    SCOPED_TRACE(rows);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "[ClientLogos]\r\n" << rows;
    InitProgramWideSettings();
    // The logo from the first, valid file is still in force after each rejected one.
    EXPECT_EQ(sp().GetClientLogoImagePath(27654321), win + "LogoKlient.jpg");
    EXPECT_EQ(sp().GetClientLogoImagePath(12345678), win + "XXX.jpg");
  }
  // A section without the old row drops it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[ClientLogos]\r\n12345678=Jiny.jpg\r\n";
  InitProgramWideSettings();
  // A valid section replaces the table and is not merged into it: 27654321 has no row any more and
  // falls back to the general picture.
  EXPECT_EQ(sp().GetClientLogoImagePath(27654321), win + "XXX.jpg");
  EXPECT_EQ(sp().GetClientLogoImagePath(12345678), win + "Jiny.jpg");
  pel::base::ClearClientLogos();
  pel::params::ResetClientIdLists();
  pel::records::SetCodeTableFolder("");
}
