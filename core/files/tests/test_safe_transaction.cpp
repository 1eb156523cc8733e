// The safe file transaction: deletions and copies of data files that either
// happen as a whole or leave everything as before; the three outcomes the
// user is told about; files another program holds open; folder removal with
// its questions; and symbolic links that are never followed.
#include "core/files/safe_transaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/files/tests/folder_fixture.h"
#include "core/inform/F_Inform.h"

namespace pel::core {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

// A recording host that can disturb the disk when a progress window opens,
// so that a chosen step of a transaction fails.
class SabotagingHost : public platform::RecordingDialogHost {
 public:
  // The base class still records the question and its default, so tests can inspect them, but the
  // answer it gives is thrown away and the answerer decides.
  Answer ask(const platform::Message& m, platform::Buttons buttons, Answer def) override {
    if (answerer) {
      (void)RecordingDialogHost::ask(m, buttons, def);
      return answerer(m);
    }
    return RecordingDialogHost::ask(m, buttons, def);
  }
  int progress_begin(const std::string& caption, long minimum, long maximum) override {
    // The && order matters: seen grows only when the caption matches, and the action runs at the
    // one match where the count equals at_count. With at_count left at 0 nothing fires, because
    // seen is at least 1 when compared. The action runs before the window is recorded, so the disk
    // has changed by the time the caller goes on to copy.
    if (caption == watched_caption && ++seen == at_count && action) action();
    return RecordingDialogHost::progress_begin(caption, minimum, maximum);
  }
  std::string watched_caption;
  int at_count = 0;
  int seen = 0;
  std::function<void()> action;
  std::function<Answer(const platform::Message&)> answerer;
};

// Gives each test two data folders, an empty tmp folder for backups, and the sabotaging host in
// place of the base fixture's host.
class SafeTransaction : public testing::FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    // The base fixture's scope has to end before the new one begins. Assigning straight over
    // scoped_ would construct the new scope first and destroy the old one after it.
    scoped_.reset();
    auto host = std::make_unique<SabotagingHost>();
    // Both raw pointers must be taken before the move below. The scope then owns the host, so they
    // are valid only while scoped_ lives.
    sab_ = host.get();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    write("data/a/X1.DTA", "x1");
    write("data/a/X2.DTA", "x2");
    write("data/a/KEEP.TXT", "keep");
    write("data/b/Y1.DTA", "y1");
    write("data/b/Y2.DTA", "y2");
    fs::create_directories(p("tmp"));
  }
  // Lists whatever lies directly in tmp, files as well as folders, in no fixed order. An empty
  // result means that no backup was left behind.
  std::vector<std::string> subfolders_of_tmp() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(p("tmp"))) out.push_back(e.path().filename());
    return out;
  }
  // Needs at least one recorded dialog, since back() on an empty list is undefined.
  std::string last_caption() const { return host_->entries().back().message.caption; }
  std::string last_text() const { return host_->entries().back().message.text; }
  SabotagingHost* sab_ = nullptr;
};

TEST_F(SafeTransaction, DeleteKeepsABackupUntilCommitOrUndo) {
  const auto before = tree("data");
  TSafeCopyLists lists;
  bool restored = false;
  // The first argument is a list of folder-and-mask items joined by a carriage return. Here *.DTA
  // takes X1 and X2 but leaves KEEP.TXT, and the second item names the single file Y1.
  ASSERT_TRUE(SmazBezpecneVrat(d("data/a") + "*.DTA\r" + d("data/b") + "Y1.DTA", p("tmp"), lists,
                               restored));
  EXPECT_FALSE(restored);
  EXPECT_EQ(tree("data"), (std::vector<std::string>{"a/KEEP.TXT=keep", "b/Y2.DTA=y2"}));
  ASSERT_EQ(lists.subfolder.size(), 9u);
  // The backup keeps the data folder's path below the subfolder.
  EXPECT_EQ(read("tmp/" + lists.subfolder + DropDrivePrefix(d("data/a")) + "X2.DTA"), "x2");

  ASSERT_TRUE(UndoSmazBezpecneVrat(p("tmp"), lists));
  EXPECT_EQ(tree("data"), before);
  EXPECT_TRUE(subfolders_of_tmp().empty());

  // The same lists object serves a second transaction after the undo. This one is ended the other
  // way: removing the subfolder commits it, after which no backup remains to undo from.
  ASSERT_TRUE(SmazBezpecneVrat(d("data/b") + "*.*", p("tmp"), lists, restored));
  const std::string sub = lists.subfolder;
  ASSERT_TRUE(DeleteSafeCopyTempFolder(d("tmp") + sub, lists));
  EXPECT_TRUE(subfolders_of_tmp().empty());
  EXPECT_TRUE(lists.delete_folders.empty());
  EXPECT_FALSE(exists("data/b/Y1.DTA"));
}

TEST_F(SafeTransaction, FileHeldByAnotherProgramIsNotDeletedAndAllIsRestored) {
  const auto before = tree("data");
  // The held file belongs to the second item, so a correct result also means that the files of the
  // first item are all in place at the end.
  testing::HeldByOtherProcess other(p("data/b/Y2.DTA"));
  ASSERT_TRUE(other.holding());
  TSafeCopyLists lists;
  bool restored = false;
  // False together with restored set is the middle outcome: the deletion did not happen, but the
  // data is as it was. False with restored clear means the data could not be put back.
  EXPECT_FALSE(SmazBezpecneVrat(d("data/a") + "*.DTA\r" + d("data/b") + "*.DTA", p("tmp"), lists,
                                restored));
  EXPECT_TRUE(restored);
  EXPECT_EQ(tree("data"), before);
  EXPECT_EQ(last_caption(), "Chyba");
  EXPECT_EQ(last_text(),
            "Nepodařilo se vymazat vše potřebné:\r"
            "Akci sice nelze provést, ale vše se podařilo obnovit do původního stavu\r"
            "Původní chyba - nelze smazat: " +
                p("data/b/Y2.DTA"));
  EXPECT_TRUE(subfolders_of_tmp().empty());
  EXPECT_TRUE(lists.delete_folders.empty());
}

// Two failures are needed to reach the worst outcome: the held Y2 makes the deletion fail and so
// starts the restore, and the sabotage then makes the restore fail too.
TEST_F(SafeTransaction, FailedCopyBackKeepsTheBackupAndNamesIt) {
  testing::HeldByOtherProcess other(p("data/b/Y2.DTA"));
  ASSERT_TRUE(other.holding());
  // The third multi-file copy is the copy back of the first item: its folder
  // is gone by then (a file stands in its place).
  sab_->watched_caption = "Kopie více souborů";
  // Two items mean two backup copies, numbers 1 and 2, so number 3 is the first copy in the other
  // direction.
  sab_->at_count = 3;
  sab_->action = [this] {
    fs::remove_all(p("data/a"));
    write("data/a", "not a folder");
  };
  TSafeCopyLists lists;
  // Starts as true so that the check below proves the call itself cleared it.
  bool restored = true;
  EXPECT_FALSE(SmazBezpecneVrat(d("data/a") + "*.DTA\r" + d("data/b") + "*.DTA", p("tmp"), lists,
                                restored));
  EXPECT_FALSE(restored);
  const auto& entries = host_->entries();
  // Searches all entries instead of taking the last, so the test does not depend on whether other
  // dialogs follow the critical one.
  const auto critical = std::find_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.message.caption == "Kritická chyba";
  });
  ASSERT_NE(critical, entries.end());
  EXPECT_NE(critical->message.text.find("Nepodařilo se vymazat a poté ani vše vrátit do původního "
                                        "stavu\rAkci nelze provést, obnovte buď z diskety nebo "
                                        "jiného archívu"),
            std::string::npos);
  const auto subs = subfolders_of_tmp();
  ASSERT_EQ(subs.size(), 1u);  // the only copy of X1 and X2 stays
  // The message has to name the subfolder, as it is the user's only way to find the surviving
  // copies.
  EXPECT_NE(critical->message.text.find(d("tmp") + subs[0]), std::string::npos);
  EXPECT_EQ(read("tmp/" + subs[0] + "/" + DropDrivePrefix(d("data/a")) + "X1.DTA"), "x1");
}

TEST_F(SafeTransaction, NothingChangesWhenTheCallIsWrongOrTheBackupFails) {
  const auto before = tree("data");
  TSafeCopyLists lists;
  bool restored = false;
  // A temp folder of blanks counts as not given, and the call is refused with an internal error.
  EXPECT_FALSE(SmazBezpecneVrat(d("data/a") + "*.DTA", "  ", lists, restored));
  EXPECT_EQ(last_caption(), "Interní chyba");
  EXPECT_NE(last_text().find("vše zůstalo v předchozím stavu"), std::string::npos);

  // Two sources stand against one target folder. The lists are paired item by item, so their
  // counts must agree.
  EXPECT_FALSE(SmazKopirujBezpecneVrat("", d("data/a") + "X1.DTA\r" + d("data/a") + "X2.DTA",
                                       d("data/b"), "", "", p("tmp"), lists));
  EXPECT_EQ(last_text(),
            "Nesouhlasí počet položek \"Odkud\", \"Kam\" ve funkci \"SmazKopirujBezpecneVrat\"");
  // A by-time list of the wrong length fails after the subfolder was made:
  // the subfolder goes again.
  EXPECT_FALSE(SmazKopirujBezpecneVrat(d("data/a") + "X1.DTA", "", "", d("data/b") + "*.DTA",
                                       d("data/a") + "\r" + d("data/b"), p("tmp"), lists));
  // Here one by-time source meets two target folders, while the plain copy lists are both empty
  // and therefore agree.
  EXPECT_NE(last_text().find("\"DleCasuOdkud\", \"DleCasuKam\""), std::string::npos);
  EXPECT_TRUE(subfolders_of_tmp().empty());
  // The backup cannot be written: the base folder holds a file where the
  // backup's folder would be made.
  sab_->watched_caption = "Kopie více souborů";
  sab_->at_count = 1;
  // Swaps the fresh subfolder for a file of the same name, so no folder can be made below it for
  // the backup.
  sab_->action = [this] {
    for (const auto& e : fs::directory_iterator(p("tmp"))) {
      fs::remove_all(e.path());
      write("tmp/" + e.path().filename().string(), "blocked");
    }
  };
  EXPECT_FALSE(SmazBezpecneVrat(d("data/a") + "*.DTA", p("tmp"), lists, restored));
  // Restored is true although nothing had to be copied back: it reports the state of the data, not
  // that a restore ran.
  EXPECT_TRUE(restored);
  EXPECT_NE(last_text().find("Nepodařilo se zazálohovat adresář, jehož soubory se mají mazat: "),
            std::string::npos);
  EXPECT_EQ(tree("data"), before);
}

TEST_F(SafeTransaction, DeleteAndCopyUndoneAsAWholeOnFailureAndOnRequest) {
  write("new/X1.DTA", "new1");
  write("new/Y9.DTA", "new9");
  const auto before = tree("data");
  TSafeCopyLists lists;
  // X1 is both deleted and delivered anew, which works because the deletion comes before the copy.
  // The undo must therefore remove the new X1 and Y9 and bring back the old X1.
  ASSERT_TRUE(SmazKopirujBezpecneVrat(d("data/a") + "X1.DTA", d("new") + "*.DTA", d("data/a"), "",
                                      "", p("tmp"), lists));
  EXPECT_EQ(read("data/a/X1.DTA"), "new1");
  EXPECT_EQ(read("data/a/Y9.DTA"), "new9");
  ASSERT_TRUE(UndoSmazKopirujBezpecneVrat(p("tmp"), lists));
  EXPECT_EQ(tree("data"), before);

  // The second copy cannot be written (a folder stands at its name): the
  // first copy is taken away and the deleted file put back.
  fs::create_directories(p("data/b/Y9.DTA"));
  EXPECT_FALSE(SmazKopirujBezpecneVrat(d("data/b") + "Y1.DTA",
                                       d("new") + "X1.DTA\r" + d("new") + "Y9.DTA",
                                       d("data/b") + "\r" + d("data/b"), "", "", p("tmp"), lists));
  EXPECT_EQ(last_caption(), "Chyba");
  EXPECT_EQ(last_text(),
            "Nepodařilo se zkopírovat\r"
            "Akci nelze provést, ale vše se podařilo obnovit do původního stavu\r"
            "Původní chyba - nelze zkopírovat do: " +
                d("data/b") + "Y9.DTA");
  EXPECT_FALSE(exists("data/b/X1.DTA"));
  EXPECT_EQ(read("data/b/Y1.DTA"), "y1");
  EXPECT_TRUE(subfolders_of_tmp().empty());

  // An empty transaction succeeds with an empty subfolder.
  ASSERT_TRUE(SmazKopirujBezpecneVrat("", "", "", "", "", p("tmp"), lists));
  // Success leaves the subfolder in place even when there was nothing to back up, so the caller
  // still has to remove it.
  EXPECT_EQ(subfolders_of_tmp().size(), 1u);
  ASSERT_TRUE(DeleteSafeCopyTempFolder(d("tmp") + lists.subfolder, lists));
}

TEST_F(SafeTransaction, ByTimeItemsCopyOnlyWhatIsMissingEmptyOrConfirmed) {
  write("arch/X1.DTA", "arch1");
  write("arch/X2.DTA", "arch2");
  write("arch/X3.DTA", "arch3");
  write("arch/X4.DTA", "arch4");
  write("data/a/X3.DTA", "");  // empty: replaced without a question
  write("data/a/X4.DTA", "old4");
  // The time of X1 is the reference for the archive files: X2 becomes about a day older than its
  // counterpart and X4 about two days older, which is what raises a question for each.
  const auto same = fs::last_write_time(p("data/a/X1.DTA"));
  fs::last_write_time(p("arch/X1.DTA"), same);  // same time: kept
  fs::last_write_time(p("arch/X4.DTA"), same - std::chrono::hours(48));
  fs::last_write_time(p("arch/X2.DTA"), same - std::chrono::hours(24));
  // Yes is given only when the question's text names X2.DTA, so X4 gets No and keeps its old
  // content.
  sab_->answerer = [](const platform::Message& m) {
    return m.text.find("X2.DTA") != std::string::npos ? Answer::Yes : Answer::No;
  };
  TSafeCopyLists lists;
  ASSERT_TRUE(SmazKopirujBezpecneVrat("", "", "", d("arch") + "*.DTA", d("data/a"), p("tmp"),
                                      lists));
  EXPECT_EQ(read("data/a/X1.DTA"), "x1");
  EXPECT_EQ(read("data/a/X2.DTA"), "arch2");
  EXPECT_EQ(read("data/a/X3.DTA"), "arch3");
  EXPECT_EQ(read("data/a/X4.DTA"), "old4");
  int questions = 0;
  for (const auto& e : host_->entries())
    if (e.question) {
      ++questions;
      EXPECT_EQ(e.message.caption, "Přepsat soubor jiným?");
      EXPECT_EQ(e.default_answer, Answer::No);
    }
  // The two are X2 and X4. X1 has an equal time and X3 is empty at the target, so neither asks.
  EXPECT_EQ(questions, 2);
  // Files replaced by time are backed up as well: X2 gets its old text back and X3 is empty again.
  ASSERT_TRUE(UndoSmazKopirujBezpecneVrat(p("tmp"), lists));
  EXPECT_EQ(read("data/a/X2.DTA"), "x2");
  EXPECT_EQ(read("data/a/X3.DTA"), "");
}

TEST_F(SafeTransaction, FolderRemovalAsksYesYesToAllOrNo) {
  struct Case {
    std::vector<Answer> answers;
    bool ok;
    int questions;
    // Whether del/two must still exist after the round.
    bool second_left;
  };
  const Case cases[] = {
      {{Answer::Yes, Answer::Yes}, true, 2, false},
      {{Answer::No}, true, 1, false},           // the second button, "Ano všem"
      {{Answer::Yes, Answer::Cancel}, false, 2, true},  // the third, "Ne"
  };
  for (const auto& c : cases) {
    // Drops the entries of the previous round, so the questions counted below belong to this case
    // alone. The folders are written again because earlier rounds removed them.
    host_->clear();
    write("del/one/f.txt", "1");
    write("del/two/g.txt", "2");
    for (Answer a : c.answers) host_->queue_answer(a);
    bool safe = false;
    EXPECT_EQ(SmazAdresar(d("del/one") + "\r" + d("del/two"), true, safe, ""), c.ok);
    int questions = 0;
    for (const auto& e : host_->entries()) questions += e.question ? 1 : 0;
    EXPECT_EQ(questions, c.questions);
    EXPECT_FALSE(exists("del/one"));
    EXPECT_EQ(exists("del/two"), c.second_left);
  }
}

TEST_F(SafeTransaction, SafeFolderRemovalRestoresWhenAFileIsHeld) {
  bool safe = true;
  // Safe removal with no temp folder is refused before anything is deleted.
  EXPECT_FALSE(SmazAdresar(d("data"), false, safe, ""));
  EXPECT_EQ(last_text(), "Interní chyba - \"SmazAdresar\" není vyplněn \"AdrBezp\" = TEMP");
  EXPECT_TRUE(exists("data/a/X1.DTA"));

  const auto before = tree("data");
  {
    // The inner block releases the file at its end, so the same removal can succeed afterwards.
    testing::HeldByOtherProcess other(p("data/b/Y1.DTA"));
    ASSERT_TRUE(other.holding());
    // The flag is passed by reference and the call may change it, so it is set again before each
    // use.
    safe = true;
    EXPECT_FALSE(SmazAdresar(d("data"), false, safe, p("tmp")));
    EXPECT_TRUE(safe);
    EXPECT_EQ(tree("data"), before);
  }
  safe = true;
  EXPECT_TRUE(SmazAdresar(d("data"), false, safe, p("tmp")));
  EXPECT_FALSE(exists("data"));
  // Unlike SmazBezpecneVrat, a safe folder removal clears away its own backup on success and
  // leaves nothing to commit.
  EXPECT_TRUE(subfolders_of_tmp().empty());
}

TEST_F(SafeTransaction, DeletesNeverFollowSymbolicLinks) {
  write("outside/precious/P.DTA", "precious");
  write("outside/Q.DTA", "q");
  fs::create_directory_symlink(p("outside/precious"), p("data/a/linked"));
  fs::create_symlink(p("outside/Q.DTA"), p("data/a/Q.DTA"));
  // This link is itself an item of the list. It is the hardest case, because POSIX resolves a
  // link's name with a trailing slash to the target folder.
  fs::create_directory_symlink(p("outside"), p("linkroot"));
  bool safe = false;
  EXPECT_TRUE(SmazAdresar(d("data") + "\r" + d("linkroot"), false, safe, ""));
  EXPECT_FALSE(exists("data"));
  // The target folder still exists, so a surviving link would resolve and be reported as present.
  EXPECT_FALSE(exists("linkroot"));
  EXPECT_EQ(read("outside/precious/P.DTA"), "precious");
  EXPECT_EQ(read("outside/Q.DTA"), "q");

  // The folder data is gone by now. Writing X1 first makes data/a again, which the link below
  // needs.
  write("data/a/X1.DTA", "x1");
  fs::create_symlink(p("outside/Q.DTA"), p("data/a/Q.DTA"));
  TSafeCopyLists lists;
  bool restored = false;
  ASSERT_TRUE(SmazBezpecneVrat(d("data/a") + "*.DTA", p("tmp"), lists, restored));
  // Only the link is deleted here, although its name fits the mask just like a real file.
  EXPECT_FALSE(exists("data/a/Q.DTA"));
  EXPECT_EQ(read("outside/Q.DTA"), "q");
  ASSERT_TRUE(DeleteSafeCopyTempFolder(d("tmp") + lists.subfolder, lists));
}

}  // namespace
}  // namespace pel::core
