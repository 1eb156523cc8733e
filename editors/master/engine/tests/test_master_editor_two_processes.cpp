// Two programs on one employee: while the first user's program holds his
// record lock, the second user's program opens him for viewing only, is
// told so, and cannot write over the first; once the first program has
// closed him, or has died without closing him, the second one edits him.
// A single-user installation (no record locks elsewhere, perhaps no lock
// files) locks him just the same: two programs of one user.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editors/master/engine/MasterEditorEngine.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

// The first user's program, in a process of its own: opens the employee,
// tells the parent, waits for its word and saves a new surname; then closes
// him, or dies with the editor still open when the parent kills it.
[[noreturn]] void RunFirstUser(EditorCompany& company, const TOpeningEnv& env, int ready_fd, int go_fd) {
  int code = 0;
  try {
    auto list = company.OpenList();
    TMasterEditorSession s;
    s.Open(*list, *list->FindById(101), {}, env);
    if (s.ReadOnlyMode) ::_exit(3);
    if (::write(ready_fd, "r", 1) != 1) ::_exit(4);
    char c = 0;
    if (::read(go_fd, &c, 1) != 1) ::_exit(5);
    s.EditedRecord()->m().set_text(kmen::PRIJMENI, "Adamová");
    if (s.Save({.logged_items = {377}}) != TSaveOutcome::Saved) code = 6;
    if (::write(ready_fd, "s", 1) != 1) code = 4;
    if (::read(go_fd, &c, 1) != 1) ::_exit(5);
    s.Close();
  } catch (...) {
    code = 7;
  }
  ::_exit(code);
}

TEST(MasterEditorTwoProcesses, TheSecondProgramViewsALockedEmployeeAndEditsHimOnceTheFirstIsGone) {
  struct Case {
    const char* what;
    bool multi_user;
    bool killed;  // the first program dies with the employee open
    bool lock_file = true;
  };
  const Case cases[] = {
      {"multi-user, the first program closes him", true, false},
      {"multi-user, the first program is killed", true, true},
      {"single-user, the first program closes him", false, false},
      {"single-user without lock files, the first program is killed", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorCompany company;
    const TOpeningEnv env{
        .multi_user = c.multi_user, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
    if (!c.lock_file) std::filesystem::remove(company.dir() + "MZ_KMEN.LCK");
    base::SetNetworkLockingOn(c.multi_user);
    auto* host = new platform::RecordingDialogHost;
    const platform::ScopedDialogHost scoped(std::unique_ptr<platform::RecordingDialogHost>{host});
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      RunFirstUser(company, env, ready[1], go[0]);
    }
    ::close(ready[1]);
    ::close(go[0]);
    // A failed assertion below leaves no first program behind.
    struct Reaper {
      pid_t pid;
      bool reaped = false;
      ~Reaper() {
        if (reaped) return;
        (void)::kill(pid, SIGKILL);
        (void)::waitpid(pid, nullptr, 0);
      }
    } reaper{first};
    char c_read = 0;
    ASSERT_EQ(::read(ready[0], &c_read, 1), 1) << "the first program could not open the employee";

    // The second user's program: viewing only, and its save writes nothing.
    auto list = company.OpenList();
    TMasterEditorSession second;
    second.Open(*list, *list->FindById(101), {}, env);
    EXPECT_TRUE(second.ReadOnlyMode);
    EXPECT_EQ(second.StatusText, "S daty pracuje někdo jiný");
    EXPECT_TRUE(host->saw("S danými daty se právě pracuje, data nelze měnit")) << host->texts();
    second.EditedRecord()->m().set_text(kmen::PRIJMENI, "Bedřich");
    EXPECT_EQ(second.Save({}), TSaveOutcome::NotSaved);
    second.Close();
    EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");

    // The first program saves under its lock, which it keeps.
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ASSERT_EQ(::read(ready[0], &c_read, 1), 1);
    EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adamová");
    second.Open(*list, *list->FindById(101), {}, env);
    EXPECT_TRUE(second.ReadOnlyMode);
    second.Close();

    if (c.killed) ASSERT_EQ(::kill(first, SIGKILL), 0);
    else ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    reaper.reaped = true;
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status));
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ::close(ready[0]);
    ::close(go[1]);

    // The first program is gone: the second one edits him and sees his save.
    auto fresh = company.OpenList();
    second.Open(*fresh, *fresh->FindById(101), {}, env);
    EXPECT_FALSE(second.ReadOnlyMode);
    EXPECT_EQ(second.EditedRecord()->m().text(kmen::PRIJMENI), "Adamová");
    second.Close();
  }
}

}  // namespace
}  // namespace pel::editors::master
