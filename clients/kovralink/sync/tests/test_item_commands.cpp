// The QVX_ commands as other programs send them to the normal and the
// archive instance, the hand-over on the command line, and the start of
// the archive instance.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "clients/kovralink/StartUp.h"
#include "clients/kovralink/sync/ItemCommands.h"

namespace pel::clients::kovralink::sync {
namespace {

// Feeds command texts to QvxCommands and checks both the number it answers and the window actions
// it asks for. The host stands in for the main window: it writes actions into one ordered list and
// hands back switchable state such as minimized or closing. A text enters through GetInfoData; a
// file named in it is only remembered there, and ImpTimerTimer later passes it to
// ImportSourceFile. The last test covers the other direction, where OpenArchiveInstance uses its
// seams either to start the archive instance or to send it a restore command.
class RecordingHost : public QvxCommandHost {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> imported;
  // The defaults describe an idle window: importing is allowed, and the window is minimized and
  // inactive, so a restore has something to do. Tests flip a flag between two calls to change what
  // the next command meets.
  bool import_enabled = true;
  bool minimized = true;
  bool active = false;
  bool closing = false;
  void CloseWindow() override { calls.push_back("close"); }
  [[nodiscard]] bool Closing() const override { return closing; }
  [[nodiscard]] bool ApplicationActive() const override { return active; }
  [[nodiscard]] bool WindowMinimized() const override { return minimized; }
  void RestoreApplication() override { calls.push_back("restore-app"); }
  void ShowNormal() override { calls.push_back("normal"); }
  void BringToFront() override { calls.push_back("front"); }
  [[nodiscard]] bool ImportActionEnabled() const override { return import_enabled; }
  void StartImportTimer() override { calls.push_back("timer-on"); }
  void StopImportTimer() override { calls.push_back("timer-off"); }
  void Message(const std::string& text, char kind) override { calls.push_back(std::string(1, kind) + ":" + text); }
  void ImportSourceFile(const std::string& file) override { imported.push_back(file); }
};

// The two short names are in the set on purpose. Their refusal in the table below then comes from
// their length and not from a missing file: "/ab.XML" has seven characters and is refused,
// "/abc.XML" has eight and is taken.
const std::set<std::string> kFiles = {"/data/ELDP.XML", "/data/second.XML", "/ab.XML", "/abc.XML", "/č.XMLx"};
bool Exists(const std::string& f) { return kFiles.count(f) != 0; }

// 666 means the instance accepted the command and -1 that it did not. Both instances share root
// and company, so a row with two different numbers shows a command that depends on the archive
// flag: SENDFILE is for the normal instance, RESTORE with AWA for the archive one. The root is
// compared without regard to case, the company as a number ("0001" is 1, "1001" is not), and
// QVX_CLOSE does not look at the company.
TEST(QvxCommands, AnswersByRootCompanyAndInstance) {
  const struct {
    const char* text;
    int normal;   // company 1, root "C:\KOVRA"
    int archive;  // its archive instance
  } cases[] = {
      {"QVX_ANSWER;c:\\kovra;1", 666, 666},
      {"qvx_answer;C:\\KOVRA;0001", 666, 666},
      {"  QVX_ANSWER;C:\\KOVRA;001  ", 666, 666},
      {"QVX_ANSWER;C:\\KOVRA;2", -1, -1},
      {"QVX_ANSWER;C:\\KOVRA", -1, -1},
      {"QVX_ANSWER;D:\\KOVRA;1", -1, -1},
      {"QVX_ANSWER; C:\\KOVRA;1", -1, -1},  // blanks are part of a field
      {"QVX_ANSWER;C:\\KOVRA;1001", -1, -1},
      {"QVX_RESTORE;C:\\KOVRA;1", 666, 666},
      {"QVX_RESTORE;C:\\KOVRA;1; AWA ", -1, 666},
      {"QVX_RESTORE;C:\\KOVRA;2;AWA", -1, -1},
      {"QVX_SENDFILE;C:\\KOVRA;1;/data/ELDP.XML", 666, -1},
      {"QVX_SENDFILE;C:\\KOVRA;1;/data/missing.XML", -1, -1},
      {"QVX_SENDFILE;C:\\KOVRA;1;/ab.XML", -1, -1},  // seven characters
      {"QVX_SENDFILE;C:\\KOVRA;1;/č.XMLx", -1, -1},  // seven characters in eight bytes
      {"QVX_SENDFILE;C:\\KOVRA;1;/abc.XML", 666, -1},
      {"QVX_SENDFILE;C:\\KOVRA;1", -1, -1},
      {"FEBRIX_ANSWER;C:\\KOVRA;1", -1, -1},
      {"", -1, -1},
      {"   ", -1, -1},
      {"QVX_CLOSE;c:\\Kovra", 666, 666},
      {"QVX_CLOSE;C:\\KOVRA;9", 666, 666},
      {"QVX_CLOSE;D:\\KOVRA", -1, -1},
      {"QVX_CLOSE", -1, -1},
  };
  for (const auto& c : cases) {
    // New hosts and command objects for every row keep a close or a received file from one row out
    // of the next.
    RecordingHost normal_host;
    RecordingHost archive_host;
    QvxCommands normal(normal_host, "C:\\KOVRA", 1, false, Exists);
    QvxCommands archive(archive_host, "C:\\KOVRA", 1, true, Exists);
    EXPECT_EQ(normal.GetInfoData(c.text), c.normal) << c.text;
    EXPECT_EQ(archive.GetInfoData(c.text), c.archive) << c.text;
  }
}

TEST(QvxCommands, CloseRestoreAndTheTextEndAtItsZeroByte) {
  RecordingHost host;
  QvxCommands commands(host, "C:\\KOVRA", 1, false, Exists);
  // The length is given because a plain literal would already end at the zero byte. The 27 bytes
  // are 18 for the command and root, one zero and eight for ";garbage"; the answer 666 shows that
  // what follows the zero is not read as part of the root.
  EXPECT_EQ(commands.GetInfoData(std::string_view("QVX_CLOSE;C:\\KOVRA\0;garbage", 27)), 666);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"close"}));
  host.calls.clear();
  EXPECT_EQ(commands.GetInfoData("QVX_RESTORE;C:\\KOVRA;1"), 666);
  // Comparing the whole list also fixes the order: the application is restored first, then the
  // window is shown, then it comes to the front.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"restore-app", "normal", "front"}));
  host.calls.clear();
  host.active = true;
  host.minimized = false;
  // The mark AWA addresses the archive instance, so the normal one must answer -1 and leave its
  // window alone.
  EXPECT_EQ(commands.GetInfoData("QVX_RESTORE;C:\\KOVRA;1;AWA"), -1);
  EXPECT_TRUE(host.calls.empty());
}

TEST(QvxCommands, AReceivedFileWaitsForTheTimerAndALaterOneReplacesIt) {
  RecordingHost host;
  QvxCommands commands(host, "C:\\KOVRA", 1, false, Exists);
  // The blanks around the path are trimmed before the existence check, since Exists knows only the
  // bare name.
  EXPECT_EQ(commands.GetInfoData("QVX_SENDFILE;C:\\KOVRA;1; /data/ELDP.XML "), 666);
  // Only one file is held, so this one overwrites the first before the timer fires.
  EXPECT_EQ(commands.GetInfoData("QVX_SENDFILE;C:\\KOVRA;1;/data/second.XML"), 666);
  EXPECT_TRUE(host.imported.empty());
  commands.ImpTimerTimer();
  EXPECT_EQ(host.imported, (std::vector<std::string>{"/data/second.XML"}));
  // The first tick used up the held file; a second tick must not import it again.
  commands.ImpTimerTimer();
  EXPECT_EQ(host.imported.size(), 1U);

  // While an import runs the file is refused with the information.
  host.import_enabled = false;
  host.calls.clear();
  // The sender still gets 666 although the file is not kept. The recorded calls hold no
  // "timer-on", so no later tick can pick it up.
  EXPECT_EQ(commands.GetInfoData("QVX_SENDFILE;C:\\KOVRA;1;/data/ELDP.XML"), 666);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"restore-app", std::string("I:") + kImportBusyMessage}));
  EXPECT_FALSE(commands.ReceivedFile().has_value());

  // A closing window imports nothing.
  host.import_enabled = true;
  EXPECT_EQ(commands.GetInfoData("QVX_SENDFILE;C:\\KOVRA;1;/data/ELDP.XML"), 666);
  // Closing is set after the file was accepted, so it is the timer step itself that has to look at
  // it.
  host.closing = true;
  commands.ImpTimerTimer();
  EXPECT_EQ(host.imported.size(), 1U);
}

TEST(QvxCommands, TheArchiveInstanceIsStartedOrBroughtUp) {
  const std::vector<std::string> args = {"C001@001*121", "TT/data/ELDP.XML"};
  // What it starts with is what the archive instance takes as its mark.
  const std::vector<std::string> started = {"C001@001*121", "TT/data/ELDP.XML", "GNQJM"};
  EXPECT_EQ(ArchiveStartArgumentList(args), started);
  // Feeds the built argument list back into the start-up parser, which ties the two sides
  // together: a change to the appended mark on one side alone fails here.
  EXPECT_TRUE(kovralink::GetHandOverText(started, Exists).archive);

  std::vector<std::string> log;
  bool lock_free = true;
  bool answered = false;
  // The seams capture by reference, so changing lock_free and answered between the calls below
  // steers the same object through its three outcomes.
  ArchiveStarterSeams seams{[&] { return lock_free; },
                            [&](const std::vector<std::string>& a) {
                              // The bar between the words makes argument borders visible in the
                              // log; a path split at a blank would show an extra bar.
                              std::string line = "start";
                              for (const std::string& word : a) line += "|" + word;
                              log.push_back(line);
                              return true;
                            },
                            [&](const std::string& text) {
                              log.push_back("send " + text);
                              return answered;
                            },
                            [&](const std::string& text, char kind) { log.push_back(std::string(1, kind) + text); }};
  OpenArchiveInstance(args, "C:\\KOVRA", 1, seams);
  lock_free = false;
  OpenArchiveInstance(args, "C:\\KOVRA", 1, seams);
  answered = true;
  OpenArchiveInstance(args, "C:\\KOVRA", 1, seams);
  // A path with blanks stays one argument.
  EXPECT_EQ(ArchiveStartArgumentList({"C001@001*121", "TT/data/a b.XML"}),
            (std::vector<std::string>{"C001@001*121", "TT/data/a b.XML", "GNQJM"}));
  // Three calls give four entries. With the lock free the instance is started; with the lock held
  // and no answer the restore is sent and then the message is shown; with an answer the send is
  // enough. Company 1 is written as 001 in the text.
  EXPECT_EQ(log, (std::vector<std::string>{"start|C001@001*121|TT/data/ELDP.XML|GNQJM",
                                           "send QVX_RESTORE;C:\\KOVRA;001;AWA",
                                           "IQvx je již na tomto multi spuštěn a nelze přepnout.",
                                           "send QVX_RESTORE;C:\\KOVRA;001;AWA"}));
}

}  // namespace
}  // namespace pel::clients::kovralink::sync
