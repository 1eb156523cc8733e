// Synchronisation runs over a list of items on a clock the test moves: which
// items a run steps, when it waits within the run and when it leaves the
// next run to the timer, and how a failure, an error or a stop ends it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "clients/kovralink/sync/SyncRuns.h"
#include "clients/kovralink/sync/tests/item_fakes.h"
#include "clients/store/ClientMessages.h"

namespace pel::clients::kovralink::sync {
namespace {

using testing::FakeItemList;
using testing::Item;
using testing::ScriptedStep;

constexpr double kSecond = 1.0 / 86400.0;

class RecordingRunHost : public SyncRunHost {
 public:
  std::vector<std::string> statuses;
  std::string label = "old";
  bool sync_enabled = true;
  bool stop_enabled = false;
  bool closing = false;
  int closes = 0;
  std::int64_t timer_ms = -1;  // -1 off
  std::string timer_hint;
  bool online = false;
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void SetStateLabel(const std::string& text) override { label = text; }
  void SetSyncActionEnabled(bool on) override { sync_enabled = on; }
  [[nodiscard]] bool SyncActionEnabled() const override { return sync_enabled; }
  void SetStopActionEnabled(bool on) override { stop_enabled = on; }
  void EnableSyncActions(bool) override {}
  void StartSyncTimer(std::int64_t ms, const std::string& hint) override {
    timer_ms = ms;
    timer_hint = hint;
  }
  void StopSyncTimer() override { timer_ms = -1; }
  void SetOnlineIndicator(bool on) override { online = on; }
  [[nodiscard]] bool Closing() const override { return closing; }
  void CloseWindow() override { ++closes; }
};

class KovralinkSyncRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    // By default a step moves the item on by three minutes, as a sent
    // item waits 180 s for its first poll.
    step_.on_step = [this](int index, std::string&) {
      list_.items[static_cast<std::size_t>(index)].next_time = now_ + 180 * kSecond;
      return true;
    };
  }
  SyncRuns Runs(bool archive = false) {
    SyncRunServices services{[this] { return now_; },
                             [this](std::int64_t ms) {
                               slept_ += ms;
                               now_ += static_cast<double>(ms) / 86400000.0;
                             },
                             [this] { return online_; },
                             [this] { return forbidden_; },
                             [this](const std::string& text, char kind) { boxes_.push_back(std::string(1, kind) + text); },
                             [this](const std::string& text) {
                               questions_.push_back(text);
                               return answer_yes_;
                             }};
    return SyncRuns(list_, step_, host_, services, archive);
  }
  ItemFacts Waiting(const std::string& id, double seconds_from_now) {
    ItemFacts f = Item(id, kStateWaiting);
    f.next_time = now_ + seconds_from_now * kSecond;
    return f;
  }
  [[nodiscard]] std::vector<std::string> Stepped() const {
    std::vector<std::string> out;
    for (int i : step_.stepped) out.push_back(list_.items.at(static_cast<std::size_t>(i)).file_id);
    return out;
  }

  double now_ = store::DateTimeNumber({2026, 3, 16, 10, 0, 0, 0});
  std::int64_t slept_ = 0;
  bool online_ = true;
  bool forbidden_ = false;
  bool answer_yes_ = false;
  std::vector<std::string> boxes_;
  std::vector<std::string> questions_;
  FakeItemList list_;
  ScriptedStep step_;
  RecordingRunHost host_;
};

TEST_F(KovralinkSyncRuns, TheFirstFailedStepEndsTheRun) {
  list_.items = {Waiting("a", -60), Waiting("b", -60), Waiting("c", -60)};
  step_.on_step = [](int index, std::string& message) {
    message = "spojení odmítnuto";
    return index != 1;
  };
  SyncRuns runs = Runs();
  runs.SynchronizeAll(1);
  EXPECT_EQ(step_.stepped, (std::vector<int>{0, 1}));
  EXPECT_NE(std::find(host_.statuses.begin(), host_.statuses.end(), "Chyby připojení..synchronizace ukončena."),
            host_.statuses.end());
  EXPECT_EQ(host_.statuses.back(), "Synchronizace přerušena. spojení odmítnuto");
  EXPECT_EQ(host_.timer_ms, -1);
  EXPECT_EQ(list_.saves, 1);
  EXPECT_TRUE(host_.sync_enabled);
  EXPECT_FALSE(host_.stop_enabled);
  EXPECT_FALSE(runs.Running());
  EXPECT_FALSE(runs.StopRequested());
}

TEST_F(KovralinkSyncRuns, AForcedRunStepsWhatIsNotDueYetAnAutomaticOneDoesNot) {
  list_.items = {Waiting("a", 600)};
  Runs().SynchronizeAll(1);
  EXPECT_EQ(Stepped(), (std::vector<std::string>{"a"}));
  // After its step it waits 180 s: the timer is armed for then.
  EXPECT_EQ(host_.timer_ms, 180000);
  EXPECT_NE(host_.timer_hint.find(" Automatická synchronizace na : 16.3.2026 10:03:00"), std::string::npos);
  EXPECT_EQ(host_.label, "Další synchronizace:16.3.2026 10:03:00");

  step_.stepped.clear();
  list_.items = {Waiting("a", 600)};
  SyncRuns runs = Runs();
  runs.TimerSynchorTimer();
  EXPECT_TRUE(step_.stepped.empty());
  EXPECT_EQ(host_.timer_ms, 600000);
}

TEST_F(KovralinkSyncRuns, AnItemDueWithinTwoSecondsIsWaitedFor) {
  const struct {
    double due_in;
    bool stepped;
    std::int64_t timer;
  } cases[] = {{1.5, true, 180000}, {2.5, false, 2500}};
  for (const auto& c : cases) {
    step_.stepped.clear();
    slept_ = 0;
    list_.items = {Waiting("a", c.due_in)};
    Runs().SynchronizeAll(0);
    EXPECT_EQ(!step_.stepped.empty(), c.stepped) << c.due_in;
    EXPECT_EQ(host_.timer_ms, c.timer) << c.due_in;
    EXPECT_EQ(slept_, c.stepped ? 1502 : 0) << c.due_in;
  }
}

TEST_F(KovralinkSyncRuns, StoppedAndFinishedItemsAreNeverStepped) {
  ItemFacts stopped = Waiting("s", -60);
  stopped.state = kStateStopped;
  ItemFacts finished = Waiting("f", -60);
  finished.address = "-";
  ItemFacts none_due = Waiting("n", -60);
  none_due.address = "-1";
  list_.items = {finished, none_due};
  SyncRuns runs = Runs();
  EXPECT_EQ(runs.NextSyncText(), "");
  runs.SynchronizeAll(1);
  EXPECT_TRUE(step_.stepped.empty());
  EXPECT_EQ(host_.label, "");
  EXPECT_EQ(host_.timer_ms, -1);

  // A stopped item's time still tells when the next run is due.
  stopped.next_time = now_ + 60 * kSecond;
  list_.items = {finished, stopped};
  EXPECT_EQ(runs.NextSyncText(), "Další synchronizace :16.3.2026 10:01:00");
  runs.SynchronizeAll(1);
  EXPECT_TRUE(step_.stepped.empty());
  EXPECT_EQ(host_.timer_ms, 60000);
  list_.items.push_back(Waiting("d", -5));
  EXPECT_EQ(runs.NextSyncText(), "Nutno synchronizovat");
}

TEST_F(KovralinkSyncRuns, WithAutomaticRunsForbiddenTheRunSaysWhenInstead) {
  forbidden_ = true;
  list_.items = {Waiting("a", -1)};
  SyncRuns runs = Runs();
  runs.SynchronizeAll(0);
  EXPECT_EQ(host_.timer_ms, -1);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"IDalší synchronizace může proběhnout :16.3.2026 10:03:00"}));
  // The timer of a forbidden run only stops itself.
  step_.stepped.clear();
  host_.timer_ms = 5;
  runs.TimerSynchorTimer();
  EXPECT_TRUE(step_.stepped.empty());
  EXPECT_EQ(host_.timer_ms, -1);
}

TEST_F(KovralinkSyncRuns, AnErrorAStopAndAStepThatNeverMovesTheItemOn) {
  list_.items = {Waiting("a", -1), Waiting("b", -1)};
  step_.on_step = [](int, std::string&) -> bool { throw std::runtime_error("vadná odpověď"); };
  SyncRuns runs = Runs();
  runs.SynchronizeAll(1);
  EXPECT_EQ(step_.stepped.size(), 1U);
  EXPECT_EQ(host_.statuses.back(), "Synchronizace přerušena. vadná odpověď");

  // The stop action during the first step: the run ends before the next.
  step_.stepped.clear();
  step_.on_step = [&runs](int, std::string&) {
    runs.AStopSynchrExecute();
    return true;
  };
  runs.SynchronizeAll(1);
  EXPECT_EQ(step_.stepped.size(), 1U);
  EXPECT_EQ(step_.stops, 1);
  EXPECT_FALSE(runs.StopRequested());

  // An answer that leaves the item due: the run gives up on it in the end.
  step_.stepped.clear();
  step_.on_step = [](int, std::string&) { return true; };
  list_.items = {Waiting("a", -1)};
  runs.SynchronizeAll(1);
  EXPECT_EQ(step_.stepped.size(), static_cast<std::size_t>(SyncRuns::kMaxStepsPerItem));
  EXPECT_FALSE(runs.Running());
}

TEST_F(KovralinkSyncRuns, TheCurrentItemTheTimerDuringARunAndTheArchiveInstance) {
  ItemFacts finished = Waiting("f", -60);
  finished.address = "-";
  list_.items = {Waiting("a", -60), finished};
  SyncRuns runs = Runs();
  runs.SynchronizeCurrent(1, 1);
  EXPECT_TRUE(step_.stepped.empty());
  runs.SynchronizeCurrent(0, 1);
  EXPECT_EQ(step_.stepped, (std::vector<int>{0}));
  EXPECT_EQ(host_.label, "Další synchronizace :16.3.2026 10:03:00");

  // The timer fires while a step of a run is under way.
  step_.stepped.clear();
  list_.items = {Waiting("a", -60)};
  step_.on_step = [&runs](int, std::string&) {
    runs.TimerSynchorTimer();
    return true;
  };
  runs.SynchronizeAll(0);
  EXPECT_NE(std::find(host_.statuses.begin(), host_.statuses.end(), "Automatická synchronizace nemohla být provedena"),
            host_.statuses.end());

  // The archive instance never runs: its timer stops itself.
  step_.stepped.clear();
  SyncRuns archive = Runs(true);
  host_.timer_ms = 5;
  archive.TimerSynchorTimer();
  archive.ASynchronizace();
  EXPECT_TRUE(step_.stepped.empty());
  EXPECT_EQ(host_.timer_ms, -1);
}

TEST_F(KovralinkSyncRuns, OfflineAsksAndClosingDuringARunClosesAtItsEnd) {
  online_ = false;
  list_.items = {Waiting("a", -60)};
  SyncRuns runs = Runs();
  runs.ASynchronizace();
  EXPECT_FALSE(host_.online);
  EXPECT_EQ(questions_,
            (std::vector<std::string>{"Pravděpodobně jste v offline režimu, opravdu chcete pokračovat v synchronizaci ?"}));
  EXPECT_TRUE(step_.stepped.empty());
  answer_yes_ = true;
  runs.ASynchronizace();
  EXPECT_EQ(step_.stepped.size(), 1U);

  step_.on_step = [this](int, std::string&) {
    host_.closing = true;
    return true;
  };
  list_.items = {Waiting("a", -60)};
  runs.ASynchronizace();
  EXPECT_EQ(host_.closes, 1);
  EXPECT_FALSE(host_.sync_enabled);
}

}  // namespace
}  // namespace pel::clients::kovralink::sync
