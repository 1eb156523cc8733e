/*
 * Sends command texts and import timer ticks to ClientCommands and checks the answer codes, the
 * calls made on the host and the steps of the import run. The fake host writes its actions into
 * one list, so the order of effects is tested along with their presence. Commands do not run an
 * import themselves: they leave a refresh request or a pending file behind and start a timer, and
 * the tick does the work. Messages pumped during a run can bring in another command or tick, which
 * the last test provokes.
 */
#include <gtest/gtest.h>

#include <set>

#include "clients/sync/ClientCommands.h"

namespace pel::clients::sync {
namespace {

// Stands in for the window and its timers. The flags are set by a test to describe the window, and
// actions are recorded as short words.
struct FakeCommandHost : CommandHost {
  std::vector<std::string> calls;
  bool visible = false;
  bool minimized = false;
  bool active = true;
  bool import_enabled = true;
  std::function<void()> on_pump;
  void CloseWindow() override { calls.push_back("close"); }
  void StartImportTimer() override { calls.push_back("imp+"); }
  void StopImportTimer() override { calls.push_back("imp-"); }
  void StartEndTimer(std::optional<std::int64_t> ms) override {
    // The bare form records that no interval was given, which the tests tell apart from an
    // explicit one such as end+30000.
    calls.push_back(ms ? "end+" + std::to_string(*ms) : "end+");
  }
  void StopEndTimer() override { calls.push_back("end-"); }
  void SetQueryTimerInterval(std::int64_t ms) override { calls.push_back("dotaz=" + std::to_string(ms)); }
  void StartQueryTimer() override { calls.push_back("dotaz+"); }
  bool WindowVisible() const override { return visible; }
  bool WindowMinimized() const override { return minimized; }
  bool ApplicationActive() const override { return active; }
  // The one action that also changes a flag: a later command must find the window visible, as the
  // second restore below expects.
  void ShowHiddenWindow() override {
    calls.push_back("show");
    visible = true;
  }
  void RestoreApplication() override { calls.push_back("restore"); }
  void ShowNormal() override { calls.push_back("normal"); }
  void BringToFront() override { calls.push_back("front"); }
  void Repaint() override { calls.push_back("repaint"); }
  // Pumping is left out of the recorded calls, so the expected lists do not depend on how often a
  // run pumps. The hook lets a test act in the middle of a run.
  void PumpMessages() override {
    if (on_pump) on_pump();
  }
  bool ImportActionEnabled() const override { return import_enabled; }
  void Message(const std::string& text, char kind) override { calls.push_back(std::string(1, kind) + ":" + text); }
  [[nodiscard]] bool Has(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
};

constexpr const char* kRoot = "/opt/Kovra";

// Each row gets a fresh host and command object, so no state passes between rows. Names and the
// root match in either letter case. Number 0001 fits company 1, while 1234 fits company 123 but
// not 234, so surplus digits fall off at the end.
TEST(SickLeaveCommands, AnswersByNameRootCompanyAndFieldCount) {
  struct Case {
    const char* text;
    int company;
    int answer;
  };
  const std::vector<Case> cases = {
      {"febrix_answer;/OPT/kovra;1", 1, 777},
      {"febrix_answer;/OPT/kovra;1", 2, -1},
      {"  FEBRIX_ANSWER;/opt/Kovra;0001  ", 1, 777},
      {"FEBRIX_ANSWER;/opt/Kovra;1234", 123, 777},
      {"FEBRIX_ANSWER;/opt/Kovra;1234", 234, -1},
      {"FEBRIX_ANSWER;/opt/Other;1", 1, -1},
      {"FEBRIX_ANSWER;/opt/Kovra", 1, -1},
      {"FEBRIX_CLOSE;/opt/Kovra", 1, -1},
      {"FEBRIX_CLOSE;/opt/Kovra;1", 1, 777},
      {"FEBRIX_CLOSE;/opt/Kovra;2", 1, -1},
      {"FEBRIX_REFRESH;/opt/Kovra;1;F", 1, 0},
      {"FEBRIX_REFRESH;/opt/Kovra;3;F", 1, -1},
      {"FEBRIX_SENDFILE;/opt/Kovra;1;/t/a.x", 1, -1},    // seven characters
      {"FEBRIX_SENDFILE;/opt/Kovra;1;/t/missing.xml", 1, -1},
      {"FEBRIX_SENDFILE;/opt/Kovra;1", 1, -1},
      {"FEBRIX_SENDFILE;/opt/Kovra;1; /t/a.xml ", 1, 777},
      {"FEBRIX_OTHER;/opt/Kovra;1", 1, -1},
      {"FEBRIX_ANSWER", 1, -1},
      {"", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeCommandHost host;
    ImportRunServices services;
    // The short path is reported as existing, so its refusal in the table comes from the text of
    // the path and not from a missing file.
    services.file_exists = [](const std::string& p) { return p == "/t/a.x" || p == "/t/a.xml"; };
    ClientCommands commands(host, kRoot, c.company, services);
    EXPECT_EQ(commands.Handle(c.text), c.answer);
    // Only an accepted close closes.
    EXPECT_EQ(host.Has("close"), std::string_view(c.text).starts_with("FEBRIX_CLOSE") && c.answer == 777);
  }
  // The text is read up to its first zero byte.
  FakeCommandHost host;
  ClientCommands commands(host, kRoot, 1, {});
  // The explicit length keeps the part behind the zero byte: 26 characters of command, the zero
  // and four more make 31. Without it the string would end at the zero and the test would prove
  // nothing.
  const std::string with_zero("FEBRIX_ANSWER;/opt/Kovra;1\0;2;3", 31);
  EXPECT_EQ(commands.Handle(with_zero), 777);
  const std::string zero_first("\0FEBRIX_ANSWER;/opt/Kovra;1", 27);
  EXPECT_EQ(commands.Handle(zero_first), -1);
}

TEST(SickLeaveCommands, RefreshSendFileAndRestoreEffects) {
  ImportRunServices services;
  services.file_exists = [](const std::string&) { return true; };
  {
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, services);
    EXPECT_EQ(commands.Handle("FEBRIX_REFRESH;/opt/Kovra;1"), 0);
    EXPECT_TRUE(commands.RefreshRequested());
    // The quit timer is stopped before the import timer starts, so the client does not close while
    // the requested run is waiting.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"end-", "imp+"}));
    // The next command clears the request again.
    EXPECT_EQ(commands.Handle("FEBRIX_ANSWER;/opt/Kovra;1"), 777);
    EXPECT_FALSE(commands.RefreshRequested());
  }
  {
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, services);
    EXPECT_EQ(commands.Handle("FEBRIX_SENDFILE;/opt/Kovra;1;/data/filing.xml"), 777);
    EXPECT_EQ(commands.PendingImportFile(), "/data/filing.xml");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"restore", "front", "imp+"}));
    host.calls.clear();
    host.import_enabled = false;
    // The command is still answered with 777 although the file is declined. The user gets a
    // message, no timer starts and the earlier pending file is kept.
    EXPECT_EQ(commands.Handle("FEBRIX_SENDFILE;/opt/Kovra;1;/data/other.xml"), 777);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"restore", "I:Nejdříve dokončete předchozí import. "}));
    EXPECT_EQ(commands.PendingImportFile(), "/data/filing.xml");
    // The import timer forgets the file: it is not imported.
    commands.ImportTimerTick();
    EXPECT_FALSE(commands.PendingImportFile().has_value());
  }
  {
    // A hidden instance asked to show itself with "D".
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, services);
    EXPECT_EQ(commands.Handle("FEBRIX_RESTORE;/opt/Kovra;1;D"), 777);
    // The query timer gets its interval before it is started. A hidden window uses 3000 here,
    // while the RESTOREUH case below sets 1000.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"end-", "show", "dotaz=3000", "front", "dotaz+"}));
    EXPECT_TRUE(commands.Interactive());
    // Shown now: a second restore only brings it back.
    host.calls.clear();
    host.minimized = true;
    host.active = false;
    EXPECT_EQ(commands.Handle("FEBRIX_RESTORE;/opt/Kovra;1"), 777);
    // No timer is touched this time, in contrast to the first restore.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"restore", "normal", "front"}));
  }
  {
    FakeCommandHost host;
    host.visible = true;
    ClientCommands commands(host, kRoot, 1, services);
    EXPECT_EQ(commands.Handle("FEBRIX_RESTOREUH;/opt/Kovra;1;D"), 777);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"end-", "dotaz=1000", "front", "repaint", "dotaz+"}));
  }
}

// Records the steps of an import run as short codes: RM for registrations, A and B with a number
// of days, M and N with year and month. The callbacks capture this, so the log has to outlive the
// commands using it.
struct RunLog {
  std::vector<std::string> steps;
  ImportRunServices Services(int year, int month, bool registrations, bool empty) {
    ImportRunServices s;
    s.registration_file_exists = [registrations] { return registrations; };
    s.send_registrations = [this] { steps.push_back("RM"); };
    s.recent_dzdpn = [this](int d) { steps.push_back("A" + std::to_string(d)); };
    s.recent_dznp = [this](int d) { steps.push_back("B" + std::to_string(d)); };
    s.month_dzdpn = [this](int m, int y) { steps.push_back("M" + std::to_string(y) + "-" + std::to_string(m)); };
    s.month_dznp = [this](int m, int y) { steps.push_back("N" + std::to_string(y) + "-" + std::to_string(m)); };
    // The pair holds the year first, while the monthly callbacks take the month first. Swapping
    // them would still compile.
    s.today = [year, month] { return std::pair<int, int>{year, month}; };
    s.list_empty = [empty] { return empty; };
    return s;
  }
};

TEST(SickLeaveCommands, ImportTimerRunsRequestsQueriesAndArmsTheQuitTimer) {
  {
    // A hidden run in February 2026: the twelve months before, newest
    // first, DZNP months only after 2024.
    RunLog log;
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, log.Services(2026, 2, true, false));
    commands.SetStartMode("S");
    commands.ImportTimerTick();
    // One registration step and two recent queries are followed by twelve months of two queries
    // each, 27 steps in all. The current month is left out: from February 2026 the months run from
    // January 2026 back to February 2025.
    const std::vector<std::string> expected = {"RM", "A31", "B31", "M2026-1", "N2026-1", "M2025-12", "N2025-12",
                                               "M2025-11", "N2025-11", "M2025-10", "N2025-10", "M2025-9", "N2025-9",
                                               "M2025-8", "N2025-8", "M2025-7", "N2025-7", "M2025-6", "N2025-6",
                                               "M2025-5", "N2025-5", "M2025-4", "N2025-4", "M2025-3", "N2025-3",
                                               "M2025-2", "N2025-2"};
    EXPECT_EQ(log.steps, expected);
    // The import timer is stopped first, so it cannot fire again during the run. The quit timer is
    // armed last and, as the list is not empty, without an explicit interval.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"imp-", "end-", "end+"}));
    EXPECT_FALSE(commands.ImportBusy());
  }
  {
    // Mode F: only the requests, then the quit timer (30 s, empty list).
    RunLog log;
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, log.Services(2026, 2, true, true));
    commands.SetStartMode("F");
    commands.ImportTimerTick();
    EXPECT_EQ(log.steps, std::vector<std::string>{"RM"});
    EXPECT_EQ(host.calls.back(), "end+30000");
  }
  {
    // Months of 2019 and before end the run without the quit timer; the
    // shown client creates no monthly queries.
    RunLog log;
    FakeCommandHost host;
    // From March 2020 the run reaches February and January and stops at December 2019.
    ClientCommands commands(host, kRoot, 1, log.Services(2020, 3, false, false));
    commands.ImportTimerTick();
    EXPECT_EQ(log.steps, (std::vector<std::string>{"A31", "B31", "M2020-2", "M2020-1"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"imp-", "end-"}));
    RunLog shown_log;
    FakeCommandHost shown;
    shown.visible = true;
    ClientCommands shown_commands(shown, kRoot, 1, shown_log.Services(2026, 2, false, false));
    shown_commands.ImportTimerTick();
    EXPECT_EQ(shown_log.steps, (std::vector<std::string>{"A31", "B31"}));
  }
  {
    // A refresh arriving during a run: the run does not arm the quit timer
    // (a new run follows), and a tick while busy waits one more interval.
    RunLog log;
    FakeCommandHost host;
    ClientCommands commands(host, kRoot, 1, log.Services(2026, 2, false, false));
    // The nested tick may pump messages as well, and without this guard the hook could call itself
    // again and again.
    bool once = true;
    host.on_pump = [&] {
      if (!once) return;
      once = false;
      EXPECT_EQ(commands.Handle("FEBRIX_REFRESH;/opt/Kovra;1"), 0);
      host.calls.push_back("tick");
      commands.ImportTimerTick();
    };
    commands.ImportTimerTick();
    // The first pair opens the outer run and the second belongs to the refresh. After the marker
    // the nested tick stops both timers and starts the import timer again. No end+ follows, so the
    // client stays open for the next run.
    const std::vector<std::string> expected = {"imp-", "end-", "end-", "imp+", "tick", "imp-", "end-", "imp+"};
    EXPECT_EQ(host.calls, expected);
    // The busy state must be cleared even after a nested tick, or later ticks would keep
    // postponing the import.
    EXPECT_FALSE(commands.ImportBusy());
  }
}

}  // namespace
}  // namespace pel::clients::sync
