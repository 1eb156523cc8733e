#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/process/run_program.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;
using pel::base::RunProgramOutcome;

namespace {

class RecordingOwner : public pel::base::RunProgramOwner {
 public:
  // Each call appends its own word, so one string comparison checks which calls came, how often
  // and in what order.
  void hide_while_running() override { calls += "hide;"; }
  void after_run(bool keep_visible) override { calls += keep_visible ? "raise;" : "show;"; }
  std::string calls;
};

fs::path make_temp_dir() {
  std::string templ = (fs::temp_directory_path() / "pel-run-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so it needs a writable string, which afterwards
  // holds the name of the created directory.
  EXPECT_NE(mkdtemp(templ.data()), nullptr);
  return fs::path(templ);
}

}  // namespace

TEST(RunProgramAndWait, CodesFollowTheProgramAndMissingIsToldFromExitOne) {
  const fs::path dir = make_temp_dir();
  struct Case {
    const char* name;
    fs::path program;
    std::vector<std::string> args;
    bool wait;
    std::int32_t code;
    RunProgramOutcome outcome;
  };
  // Exit 1 and a missing file share code 1 and differ only in the outcome. The crash case has the
  // shell kill itself with signal 9, giving 128 + 9 = 137. A folder passes the existence check but
  // cannot be executed, hence EACCES. Without waiting, exit 5 is not seen and the code is 0.
  const std::vector<Case> cases = {
      {"success", "/bin/sh", {"-c", "exit 0"}, true, 0, RunProgramOutcome::Exited},
      {"ends with 1", "/bin/sh", {"-c", "exit 1"}, true, 1, RunProgramOutcome::Exited},
      {"console failure", "/bin/sh", {"-c", "exit 252"}, true, 252, RunProgramOutcome::Exited},
      {"missing", dir / "GORVAX.EXE", {}, true, 1, RunProgramOutcome::NotFound},
      {"missing, no wait", dir / "GORVAX.EXE", {}, false, 1, RunProgramOutcome::NotFound},
      {"crash", "/bin/sh", {"-c", "kill -9 $$"}, true, 128 + SIGKILL, RunProgramOutcome::Signalled},
      {"folder", dir, {}, true, EACCES, RunProgramOutcome::StartFailed},
      {"no wait", "/bin/sh", {"-c", "exit 5"}, false, 0, RunProgramOutcome::Started},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = pel::base::RunProgramAndWait(nullptr, c.program, c.args, false, c.wait);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.outcome, c.outcome);
  }
  fs::remove_all(dir);
}

TEST(RunProgramAndWait, OwnerStepsAsideOnlyWhileWaited) {
  const fs::path dir = make_temp_dir();
  struct Case {
    const char* name;
    fs::path program;
    bool keep_visible;
    bool wait;
    const char* calls;
  };
  // A missing program returns before the owner is touched, so nothing is recorded. A failed start
  // comes after the hiding, so the owner must still get its second call, or the window would stay
  // hidden.
  const std::vector<Case> cases = {
      {"wait, hide", "/bin/true", false, true, "hide;show;"},
      {"wait, keep visible", "/bin/true", true, true, "raise;"},
      {"no wait", "/bin/true", false, false, ""},
      {"no wait, keep visible", "/bin/true", true, false, ""},
      {"missing program", dir / "none", false, true, ""},
      {"cannot start", dir, false, true, "hide;show;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new owner for each case keeps the recorded calls from adding up.
    RecordingOwner owner;
    (void)pel::base::RunProgramAndWait(&owner, c.program, {}, c.keep_visible, c.wait);
    EXPECT_EQ(owner.calls, c.calls);
  }
  fs::remove_all(dir);
}

TEST(RunProgramWithErrorBox, FailureIsToldWithPathAndCode) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the move, because the unique_ptr is empty afterwards and the entries are read
  // through this pointer.
  auto* rec = host.get();
  platform::ScopedDialogHost scoped(std::move(host));
  const fs::path dir = make_temp_dir();
  const fs::path missing = dir / "KOVRALINK.EXE";

  EXPECT_TRUE(pel::base::RunProgramWithErrorBox(nullptr, "/bin/sh", {"-c", "exit 0"}, false, "Výpočet", true));
  EXPECT_TRUE(rec->entries().empty());

  EXPECT_FALSE(pel::base::RunProgramWithErrorBox(nullptr, missing, {}, false, "Klient", true));
  // An ASSERT, since the lines after it index the first entry.
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(rec->entries()[0].message.text,
            "Nepodařilo se spustit: " + missing.string() +
                "\rnebo v průběhu jeho vykonávání došlo k chybě č. 1\rKlient");

  // Emptied so that the count of one below covers this run alone.
  rec->clear();
  EXPECT_FALSE(pel::base::RunProgramWithErrorBox(nullptr, "/bin/sh", {"-c", "exit 252"}, false, "Výpočet", true));
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.text,
            "Nepodařilo se spustit: /bin/sh\rnebo v průběhu jeho vykonávání došlo k chybě č. "
            "252\rVýpočet");

  rec->clear();
  // An empty message suppresses the box, but the caller still gets false.
  EXPECT_FALSE(pel::base::RunProgramWithErrorBox(nullptr, "/bin/sh", {"-c", "exit 3"}, false, "", true));
  EXPECT_TRUE(rec->entries().empty());
  fs::remove_all(dir);
}
