// The row actions of the older registration notices: the editor opened on
// the row's notice, and nothing written while another process holds the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <string>

#include "filings/cssz/registrations/forms/F_22_ONZ.h"
#include "filings/cssz/registrations/forms/RegistrationNoticeOfRow.h"
#include "filings/cssz/registrations/forms/tests/onz_fixture.h"
#include "payrolldata/registrations/NoticeRowActions.h"

namespace pel::filings {
namespace {

using testing::Bytes;
using testing::FilledNotice;
using testing::ReadBytes;

class NoticeOfRow : public testing::OnzFileTest {
 protected:
  // Runs `inspect` on the editor once it is shown modally, then closes it.
  void WhenEditorShows(std::function<void(TF_22ONZ&)> inspect) {
    QTimer::singleShot(0, [this, inspect] {
      auto* form = qobject_cast<TF_22ONZ*>(QApplication::activeModalWidget());
      if (!form) return;
      seen = true;
      inspect(*form);
      form->close();
    });
  }
  bool seen = false;
};

TEST_F(NoticeOfRow, OpensTheRowsNoticeAndWritesItsSymbol) {
  const std::string path = WriteNoticeFile(8, {FilledNotice(1), FilledNotice(2)});
  auto list = LoadList(8);
  std::string shown;
  WhenEditorShows([&](TF_22ONZ& form) {
    shown = form.findChild<QLineEdit*>("se_Prijmeni")->text().toStdString();
    EXPECT_EQ(form.NoticeKind(), 2);
    EXPECT_TRUE(form.IsReadOnly());
  });
  EXPECT_NE(OpenRegistrationNoticeOfRow(*list, 8, 7702), nullptr);
  EXPECT_TRUE(seen);
  EXPECT_EQ(shown, "Novák");

  // A key that matches no notice opens nothing and says nothing.
  seen = false;
  EXPECT_EQ(OpenRegistrationNoticeOfRow(*list, 8, 7703), nullptr);
  EXPECT_TRUE(dialogs->entries().empty());

  EXPECT_TRUE(payrolldata::SetRegistrationNoticeSymbol(*list, 7702, "987654"));
  const Bytes after = ReadBytes(path);
  const std::size_t second = 2 * payrolldata::kSocPOOldFileRecordLength;
  EXPECT_EQ(std::string(after.begin() + second + 1137, after.begin() + second + 1143), "987654");
}

// Another process holds the notice file for writing: the cancellation says
// so and writes nothing, the editor stays read-only; both work once the
// other process is done.
TEST_F(NoticeOfRow, AFileHeldByAnotherProcess) {
  const std::string path = WriteNoticeFile(8, {FilledNotice(1)});
  const Bytes file = ReadBytes(path);
  auto list = LoadList(8);

  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only the parent writes to `done`: its end closes with the parent, so
    // this process never outlives a test that stopped early.
    close(done[1]);
    close(ready[0]);
    std::unique_ptr<payrolldata::TSocPOStream> held;
    char c = 'h';
    try {
      held = payrolldata::TSocPOStream::CreateForUpdate(path, 0);
    } catch (...) {
      c = 'x';
    }
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  close(done[0]);
  close(ready[1]);
  // The other process lets the file go when the test ends, however it ends.
  struct Release {
    int fd;
    pid_t pid;
    void now() {
      if (fd < 0) return;
      (void)!write(fd, "q", 1);
      close(fd);
      fd = -1;
      int status = 0;
      (void)waitpid(pid, &status, 0);
    }
    ~Release() { now(); }
  } release{done[1], child};
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'h');

  EXPECT_FALSE(payrolldata::SetRegistrationNoticeCancelled(*list, 7701, 2));
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.caption, "Info");
  EXPECT_EQ(dialogs->entries().back().message.text, "S daty se již pracuje nebo jiná chyba");
  EXPECT_EQ(ReadBytes(path), file);

  dialogs->clear();
  bool read_only_after_edit = false;
  WhenEditorShows([&](TF_22ONZ& form) {
    form.m_EditovatClick();
    read_only_after_edit = form.IsReadOnly();
  });
  (void)OpenRegistrationNoticeOfRow(*list, 8, 7701);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(read_only_after_edit);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "S daty se již pracuje nebo jiná chyba");
  EXPECT_EQ(ReadBytes(path), file);

  release.now();
  EXPECT_TRUE(payrolldata::SetRegistrationNoticeCancelled(*list, 7701, 2));
  EXPECT_EQ(ReadBytes(path)[payrolldata::kSocPOOldFileRecordLength + 776], 1);
}

}  // namespace
}  // namespace pel::filings
