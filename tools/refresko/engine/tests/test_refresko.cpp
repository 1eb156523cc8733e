// The updater's run state, its result for the launcher, the installer
// options, the other-user check, and the verified downloads and installer
// runs against a local stand-in of the portal (a good, a tampered and a
// badly signed installer).
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <signal.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/archive/signatures.h"
#include "core/ini/ini_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "samples/TempDir.h"
#include "samples/sample_users.h"
#include "testsupport/fixtures/second_account.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/https_stand_in.h"
#include "launcher/engine/InstalledVersions.h"
#include "tools/refresko/engine/U_Refresko.h"

namespace pel::refresko {
namespace {
namespace fs = std::filesystem;
using samples::TempDir;

// A file that does not exist reads as an empty string, which is how a test sees that no installer
// has run.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UpdaterRun, ModeLetters) {
  struct Case {
    const char* letter;
    bool interactive, ask_updates, ask_current;
    int action;
    bool file_kept;
  };
  const Case cases[] = {
      {"H", true, true, true, 0, false},  {"d", true, false, true, 0, false}, {"T", false, false, true, 0, false},
      {"i", true, false, false, 2, true}, {"S", true, false, false, 3, true}, {"B", true, false, false, 4, false},
      {"X", true, true, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    UpdaterRunState run;
    run.file_argument = "Akt.exe";
    EXPECT_EQ(ParseUpdaterMode(run, c.letter), c.action);
    EXPECT_EQ(run.interactive, c.interactive);
    EXPECT_EQ(run.ask_when_updates, c.ask_updates);
    EXPECT_EQ(run.ask_when_current, c.ask_current);
    EXPECT_EQ(run.file_argument.empty(), !c.file_kept);
  }
  (void)services::SetDownloadMessageMode("H");
  // The list's name carries the last two digits of the year, so 2026 gives v26x.ini.
  EXPECT_EQ(UpdateListUrl("https://p", 2026), "https://p/new1/aktuality/Update/v26x.ini");

  // The silent run's messages are collected, nothing is shown.
  platform::RecordingDialogHost* rec = nullptr;
  platform::ScopedDialogHost scope(std::make_unique<platform::RecordingDialogHost>());
  // The cast holds because the line above has just installed a recording host. The pointer is
  // borrowed and is good as long as scope lives.
  rec = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  UpdaterRunState run;
  run.interactive = false;
  EXPECT_EQ(ReportUpdaterMessage(run, "a", 'I'), 0);
  EXPECT_EQ(ReportUpdaterMessage(run, "b", 'I', 1), 0);
  // Messages are appended in call order, each with " - " before it, so "a" and "b" give " - a -
  // b".
  EXPECT_EQ(run.messages, " - a - b");
  EXPECT_TRUE(rec->entries().empty());
}

TEST(UpdaterRun, LauncherArgumentsAndStatusFile) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LauncherArguments({"R", "E", "H", "novak"}), (V{"E", "novak"}));
  EXPECT_EQ(LauncherArguments({"R", "E", "I", "Akt.exe", "novak"}), (V{"E", "novak"}));
  EXPECT_EQ(LauncherArguments({"R", "E", "s", "Akt.exe"}), (V{"E"}));
  EXPECT_EQ(LauncherArguments({"R", "E", "B", "novak", "x"}), (V{"E", "novak", "x"}));

  TempDir dir;
  const std::string ini = dir.write_file("Skyhop.INI", "[Jine]\r\nA=1\r\n");
  struct Case {
    const char* summary;
    const char* messages;
    const char* error, *offered, *flag;
  };
  // The three rounds write the same file, so each must replace the keys of the one before. In the
  // last round an error is present: the offer " - MZDY" is then dropped and the flag is 0,
  // although the summary was not empty.
  for (const Case& c : {Case{" - MZDY", "", "", " - MZDY", "1"}, Case{"", "", "", "", "0"},
                        Case{" - MZDY", " - chyba", " - chyba", "", "0"}}) {
    ASSERT_TRUE(WriteUpdateStatus(ini, c.summary, c.messages));
    core::IniFile f;
    ASSERT_TRUE(f.Load(ini));
    // The default "?" tells a missing key from one written with an empty value; the keys must be
    // there even when there is nothing to report.
    EXPECT_EQ(f.ReadString("WebUpdate", "ErrorVezionS", "?"), c.error);
    EXPECT_EQ(f.ReadString("WebUpdate", "NewVezionS", "?"), c.offered);
    EXPECT_EQ(f.ReadString("WebUpdate", "NewVezionB", "?"), c.flag);
    // The other sections of the launcher's file must outlive the update of [WebUpdate].
    EXPECT_EQ(f.ReadString("Jine", "A"), "1");
  }
}

TEST(UpdaterInstallers, OptionsFileAndStartOrder) {
  TempDir dir;
  // The file starts with an old [SETUP] key and a foreign section: the first must be gone after
  // writing, the second must stay.
  dir.write_file("Ilog.set", "[SETUP]\r\nStare=1\r\n[Jine]\r\nB=2\r\n");
  struct Case {
    const char* type;
    const char* options;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // The type decides Components: the text after "F#" becomes its value, F followed by something
  // else gives an empty value, and F alone writes no key. In the options the part "x" gives no key
  // and does not stop the run through the rest.
  const Case cases[] = {
      {"", "2-4-x-12", {{"SILENT", "1"}, {"NORESTART", "1"}}},
      {"F#main,help", "10", {{"Components", "main,help"}}},
      {"FX", "10", {{"Components", ""}}},
      {"F", "10", {}},
      {"", "1-3-5-6-7-8--9", {{"SP", "1"}, {"NOCANCEL", "1"}, {"Dir", "/kovra/"}, {"Group", "Kovra"}, {"NoIcons", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    ASSERT_TRUE(WriteInstallerSettings(c.type, c.options, dir.path(), "/kovra/"));
    core::IniFile f;
    ASSERT_TRUE(f.Load(dir.path() + "Ilog.set"));
    std::vector<std::pair<std::string, std::string>> got;
    for (const std::string& key : f.ReadSection("SETUP")) got.emplace_back(key, f.ReadString("SETUP", key));
    // The vectors are compared with their order, so the keys must also come in the expected
    // sequence, and a leftover Stare or a key of the previous round would fail here.
    EXPECT_EQ(got, c.entries);
    EXPECT_EQ(f.ReadString("Jine", "B"), "2");
  }
  const auto entries = [](std::vector<const char*> types) {
    std::vector<InstallEntry> out;
    // The parts are code, file, MD5, type and options. The sixth part, the SHA-256, is left out
    // here and is checked on its own below.
    for (const char* t : types) out.push_back(ParseInstallEntry(std::string("MZDY*a.exe*H*") + t + "*2"));
    return out;
  };
  EXPECT_EQ(FirstInstallIndex(entries({"", "f", ""})), 1u);  // newest first: 2602.01, 2601.20 (F), 2601.10
  // Without a full installer the start is the oldest entry, index 2 of three, and the run goes
  // from there down to index 0. With a full one at index 1 the entry at 2 is skipped; its letter
  // may be lower case.
  EXPECT_EQ(FirstInstallIndex(entries({"", "", ""})), 2u);
  EXPECT_EQ(ParseInstallEntry("K*i.exe*H*F#a*1-2*S").sha256, "S");

  // A program that cannot be started gives 1, so to the caller it looks like an installer that
  // failed with that code.
  EXPECT_EQ(RunAndWait(dir.path() + "none", "x"), 1);
  dir.write_file("exit5.sh", "#!/bin/sh\nexit 5\n");
  ::chmod((dir.path() + "exit5.sh").c_str(), 0700);
  // The installer's own exit code comes through unchanged; the script needs its execute bit from
  // the chmod above to start at all.
  EXPECT_EQ(RunAndWait(dir.path() + "exit5.sh", "/LOADINF=x"), 5);
}

// A session file counts while some program holds it open. The check also cleans up: a file that
// nobody holds is deleted on the way.
TEST(UpdaterOtherUsers, OnlyHeldSessionFilesCount) {
  TempDir dir;
  const auto sp = base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 4, 2026);
  // A folder that does not exist means that nobody else is running, not an error.
  EXPECT_TRUE(CheckOtherUsers(*sp, dir.path() + "none/", *std::make_unique<std::string>()));
  const std::string stale = dir.write_file("NOVAK.usr", "");
  const std::string held = dir.write_file("DVORAK.USR", "");
  dir.write_file("jiny.txt", "");
  platform::SharedFile holder;
  // The open handle is what makes DVORAK.USR a live session; the file's content plays no part, as
  // it is empty just like the stale one.
  ASSERT_EQ(holder.open_existing(held, platform::FileAccess::ReadWrite, platform::FileShare::Read),
            platform::OpenError::None);
  std::string users;
  EXPECT_FALSE(CheckOtherUsers(*sp, dir.path(), users));
  // The name is the file's name without its extension. The exact match also shows that the stale
  // NOVAK was not reported.
  EXPECT_EQ(users, "Uživatel :  DVORAK");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(dir.path() + "jiny.txt"));
  (void)holder.close();
  users.clear();
  EXPECT_TRUE(CheckOtherUsers(*sp, dir.path(), users));
  // Once the holder has closed the file, it is as stale as the first one and the next check
  // removes it.
  EXPECT_FALSE(fs::exists(held));
}

// A session file of another account of the computer counts only when the
// users file lets that account act as the file's user: one planted under a
// user's or the administrator's name (which an office account cannot open,
// and so cannot tell stale) would otherwise hold every update back. Seen
// from this account and, where one can be made, from another account of
// the office.
TEST(UpdaterOtherUsers, AnotherAccountsFileCountsOnlyWhenMapped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another account's file";
  constexpr uid_t kOther = 65534;
  struct Case {
    const char* what;
    const char* file;
    bool mapped;  // the other account may act as the file's user
    const char* users;  // "" nobody runs
  };
  const Case cases[] = {
      {"planted under a user's name", "NOVAK.USR", false, ""},
      {"planted under the administrator's", "ROOT.USR", false, ""},
      {"planted under a name of the launcher's own form", "NOVAK.0123456789abcdef.USR", false, ""},
      {"of an account mapped to the user", "NOVAK.USR", true, "Uživatel :  NOVAK"},
      {"of an account mapped to the administrator", "ROOT.USR", true, "Uživatel :  ROOT"},
  };
  // Empty when no second account can be made; the cases are then checked from this account alone.
  const std::optional<testsupport::OfficeAccount> office = testsupport::SecondOfficeAccount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    (void)dir.make_dir("KOVRA/2026/GLOBAL/EXE");
    const auto sp = base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 4, 2026);
    // The same id that will own the planted file is listed with both users, or with neither.
    // ROOT.USR then counts through the administrator's record although that login is "admin".
    const std::vector<std::uint32_t> other = c.mapped ? std::vector<std::uint32_t>{kOther} : std::vector<std::uint32_t>{};
    samples::WriteUsers(*sp, {{.id = 1, .type = params::kUserAdministrator, .login = "admin", .more_accounts = other},
                                  {.id = 5, .login = "novak", .more_accounts = other}});
    const std::string path = dir.write_file(std::string("KOVRA/") + c.file, "planted");
    ASSERT_EQ(::chown(path.c_str(), kOther, kOther), 0);
    ::chmod(path.c_str(), 0);  // unreadable to anybody but root
    // Seen from another account of the office, which can neither read the
    // file nor tell whether a program holds it, and then from this one.
    if (office) {
      // The second account must be able to walk and write the tree as an office account does. The
      // sticky bit of 01777 still keeps it from deleting files that belong to others.
      for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_directory()) ::chmod(e.path().c_str(), 01777);
      ::chmod(dir.path().c_str(), 01777);
      ::chmod(sp->GetUserLoginFilePath().c_str(), 0644);
      ::chmod(sp->GetUserLoginLockPath().c_str(), 0666);
      // Output still waiting in the stdio buffers would otherwise be copied into the child and
      // could come out twice.
      std::fflush(nullptr);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // The child ends through _exit, so no destructor runs in it; that of dir would remove the
      // folder the parent still needs. Exit code 0 means the expected answer, 1 a wrong one and 3
      // that the account could not be switched.
      if (child == 0) {
        // The groups must be given up before the user id: after setuid the process is no longer
        // root and could not change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(office->gid) != 0 || ::setuid(office->uid) != 0) ::_exit(3);
        std::string seen;
        const bool nobody = CheckOtherUsers(*sp, sp->GetSuiteProgramDir(), seen);
        ::_exit(nobody == (*c.users == '\0') && (nobody || seen == c.users) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // A child killed by a signal has no exit code, so this is checked before the code is read.
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0) << "as the office's other account";
    }
    std::string users;
    EXPECT_EQ(CheckOtherUsers(*sp, sp->GetSuiteProgramDir(), users), *c.users == '\0');
    if (*c.users != '\0') {
      EXPECT_EQ(users, c.users);
    }
    // Unlike a stale file of the own account, this one is not deleted even when it does not count.
    EXPECT_TRUE(fs::exists(path)) << "another account's file is left to it";
  }
}

// A copy of sleep stands in for the launcher, so that the program in use has a path of its own and
// other sleep processes do not matter.
TEST(UpdaterRun, LauncherInUseWhileItRuns) {
  TempDir dir;
  const std::string program = dir.path() + "Kovra";
  fs::copy_file("/bin/sleep", program);
  EXPECT_FALSE(IsFileInUse(program));
  platform::SpawnOptions options;
  // Without this the call would return after the five seconds, when the program is no longer
  // running.
  options.wait = false;
  const platform::ProcessResult r = platform::run_process(program, {"5"}, options);
  ASSERT_TRUE(r.started());
  EXPECT_TRUE(IsFileInUse(program));
  ::kill(r.pid, SIGTERM);
}


// ---- against the stand-in portal ----------------------------------------------------

std::string Sh(const std::string& cmd) {
  // The failed command is part of the result, so a comparison with "ok" prints it.
  return std::system(cmd.c_str()) == 0 ? "ok" : "failed: " + cmd;
}

// A suite with task MZDY installed at 2601.5, the portal's files in a served
// folder, the maker's key pair and a second key the maker does not own.
class UpdaterPortal : public ::testing::Test {
 protected:
  // The folder and the server are shared by all tests of the fixture, while keys, suite root and
  // settings are made anew for each test. What one test serves is still there for the next unless
  // it is overwritten.
  static void SetUpTestSuite() {
    served_ = new TempDir;
    stub_ = new testsupport::HttpsStandIn(std::string(PEL_SOURCE_DIR) + "/tools/refresko/engine/tests/update_portal_stub.py",
                                          {served_->path()});
  }
  static void TearDownTestSuite() {
    // The server goes first, as it serves out of the folder.
    delete stub_;
    delete served_;
  }
  void SetUp() override {
    ASSERT_TRUE(stub_->ok()) << "openssl or python3 missing";
    const std::string k = served_->path();
    // New keys replace the old ones before each test, so a signature left from an earlier test
    // does not fit the current maker.pub. For other.key no public half is written, as nothing
    // should accept it.
    ASSERT_EQ(Sh("cd '" + k + "' && openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out maker.key >/dev/null 2>&1 && "
                 "openssl pkey -in maker.key -pubout -out maker.pub && "
                 "openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out other.key >/dev/null 2>&1"),
              "ok");
    // The previous parameters are kept and put back in TearDown. This must come before the two
    // folders below, which are read from the new parameters.
    previous_ = base::SetStartParams(base::TParamSpust_obj::CreateForCompany(root_.path(), root_.path(), 0));
    exe_ = base::StartParams().GetGlobalExeDir();
    win_ = base::StartParams().GetGlobalWinDir();
    // The literal is split because the hex escape would otherwise swallow the digits after it. Its
    // length 8 is the two leading bytes and the six characters of 2601.5; with the 12 zero bytes
    // the record has 20.
    samples::write_file_at(exe_ + "SETLOOM.EXE", std::string("\x01\x06" "2601.5", 8) + std::string(12, '\0'));
    samples::write_file_at(win_ + "Refresko.INI",
                               "[Downloader]\r\nTempPath=" + root_.path() + "inst/\r\nDoLog=0\r\n");
    settings_.portal = stub_->base();
    settings_.ca_file = stub_->ca();
    settings_.public_key_pem = Read(k + "maker.pub");
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    rec_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  }
  void TearDown() override {
    // Ends the life of the recorder, so rec_ must not be used after this. The calls below reset
    // process-wide settings that a later test would otherwise inherit.
    scope_.reset();
    services::SetPortalDomain({});
    services::SetPortalCaFile({});
    services::ResetConnectionLog();
    (void)services::SetDownloadMessageMode("H");
    (void)base::SetStartParams(std::move(previous_));
  }

  // An installer that notes its argument in ran.txt and ends with the code.
  std::string Installer(const std::string& tag, int code) const {
    // The line is appended, so ran.txt shows which installers ran, in which order and with what
    // first argument.
    return "#!/bin/sh\necho \"" + tag + " $1\" >> '" + root_.path() + "ran.txt'\nexit " + std::to_string(code) + "\n";
  }
  // Serves the file and gives its "md5*sha256".
  std::pair<std::string, std::string> Serve(const std::string& name, const std::string& bytes) const {
    served_->write_file("files/" + name, bytes);
    // The digests belong to the bytes passed in. Serving the same name again replaces the file but
    // not the digests the caller already holds, which is how a tampered file is made.
    return {core::Md5HexOfBytes(bytes), core::Sha256HexOfBytes(bytes)};
  }
  void ServeAccount(const std::vector<std::string>& names, const char* id = "7") const {
    // The id tells whether the portal accepts the account: "-1" stands for a refused one. With no
    // names the reply is valid but offers no file.
    std::string xml = std::string("<?xml version=\"1.0\"?><r><ZAKAZNIK id=\"") + id + "\"/>";
    for (const std::string& n : names) xml += "<soubor nazev=\"" + n + "\"><odkaz href=\"get.php?f=files/" + n + "\"/></soubor>";
    served_->write_file("account.xml", xml + "</r>");
  }
  // The update list, signed with the given key (or unsigned).
  void ServeList(const std::string& text, const char* key) const {
    const std::string list = served_->write_file("new1/aktuality/Update/v26x.ini", text);
    // The folder outlives a case, so an old signature must go first; otherwise the unsigned case
    // would find the one left by the case before it.
    fs::remove(list + ".sig");
    if (key) {
      ASSERT_EQ(Sh("openssl dgst -sha256 -sign '" + served_->path() + key + "' -out '" + list + ".sig' '" + list + "'"), "ok");
    }
  }
  std::string Ran() const { return Read(root_.path() + "ran.txt"); }

  static TempDir* served_;
  static testsupport::HttpsStandIn* stub_;
  TempDir root_;
  std::string exe_, win_;
  UpdaterSettings settings_;
  std::unique_ptr<base::TParamSpust_obj> previous_;
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  platform::RecordingDialogHost* rec_ = nullptr;
};
TempDir* UpdaterPortal::served_ = nullptr;
testsupport::HttpsStandIn* UpdaterPortal::stub_ = nullptr;

TEST_F(UpdaterPortal, InstallersRunOnlyWhenSignedListAndDigestsAgree) {
  struct Case {
    const char* what;
    const char* key;     // the list's signer
    bool tampered;       // the served installer differs from the listed one
    bool lower_md5;      // the list writes the MD5 in lower case
    bool runs;
  };
  const Case cases[] = {
      {"good", "maker.key", false, false, true},
      {"lower-case digest", "maker.key", false, true, true},
      {"tampered", "maker.key", true, false, false},
      {"signed by another key", "other.key", false, false, false},
      {"unsigned", nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Traces of the previous case are removed, so that neither its run nor its downloaded file is
    // taken for this one's.
    fs::remove(root_.path() + "ran.txt");
    fs::remove_all(root_.path() + "inst");
    rec_->clear();
    const std::string good = Installer(c.what, 0);
    auto [md5, sha] = Serve("M2.sh", good);
    // Replaces the served file after the digests were taken, so the list still names those of the
    // good installer.
    if (c.tampered) (void)Serve("M2.sh", good + "rm -rf \"$HOME\"\n");
    if (c.lower_md5)
      for (char& ch : md5) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ServeAccount({"M2.sh"});
    ServeList("[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1\r\n[V_MZDY2602.1]\r\nSoubor2=M2.sh\r\nS2Hash=" + md5 +
                  "\r\nS2Sha256=" + sha + "\r\nIniakt=2-4-x-12\r\n",
              c.key);
    UpdaterRunState run;
    TUpdater u(run, settings_, win_ + "Refresko");
    ASSERT_EQ(u.ReadPortalFileList(), 0) << run.messages;
    // The download succeeds even when the signature is missing or made by another key. Such a list
    // still yields rows and a summary; the refusal comes when an installer is to be run.
    ASSERT_TRUE(u.DownloadUpdateList());
    // The installed versions must be set before the rows are built, since a row is made for an
    // installed program and compares its version, here 2601.5 with the offered 2602.1.
    u.versions = std::make_unique<TAktVerzionSet>(exe_ + "SETLOOM.EXE", true);
    // With true the offered rows start out ticked, which is why InstallSelected below finds the
    // MZDY row without a click.
    u.BuildRows(true);
    ASSERT_EQ(u.rows.size(), 1u);
    EXPECT_EQ(run.summary, "-MZDY");
    u.RunOperation(TUpdater::Operation::InstallSelected);
    const std::string installer = root_.path() + "inst/M2.sh";
    if (c.runs) {
      EXPECT_EQ(Ran(), std::string(c.what) + " /LOADINF=" + root_.path() + "inst/Ilog.set\n");
      EXPECT_EQ(Read(root_.path() + "inst/Ilog.set"), "[SETUP]\r\nSILENT=1\r\nNORESTART=1\r\n");
      EXPECT_TRUE(run.messages.empty()) << run.messages;
    } else {
      EXPECT_EQ(Ran(), "");
      // The refused installer must not stay in the folder, where it could be started by hand.
      EXPECT_FALSE(fs::exists(installer));
      EXPECT_NE(run.messages.find("Při kontrole staženého souboru :M2.sh nalezena chyba"), std::string::npos)
          << run.messages;
      EXPECT_TRUE(rec_->saw("nalezena chyba"));
    }
    EXPECT_FALSE(rec_->saw("nelze stáhnout")) << rec_->texts();  // a missing signature is no download error
  }
}

TEST_F(UpdaterPortal, InstallChainAndExitCodes) {
  // Newest first: 2602.1 (plain), 2601.9 (full, F), 2601.7 (plain): the full
  // installer and then the newer one run; the older one is not needed.
  std::string list = "[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.9*2601.7\r\n";
  std::vector<std::string> names;
  // The newest installer ends with 5 and the others with 0, so the chain gets past the full
  // installer and fails on its last step.
  for (const auto& [v, type, code] : {std::tuple{"2602.1", "", 5}, std::tuple{"2601.9", "F", 0},
                                     std::tuple{"2601.7", "", 0}}) {
    const std::string name = std::string("A") + v + ".sh";
    const auto [md5, sha] = Serve(name, Installer(v, code));
    names.push_back(name);
    list += std::string("[V_MZDY") + v + "]\r\nSoubor2=" + name + "\r\nS2Hash=" + md5 + "\r\nS2Sha256=" + sha +
            "\r\nTypInst=" + type + "\r\n";
  }
  ServeAccount(names);
  ServeList(list, "maker.key");
  UpdaterRunState run;
  TUpdater u(run, settings_, win_ + "Refresko");
  std::vector<std::string> statuses;
  u.on_status = [&statuses](const std::string& s) { statuses.push_back(s); };
  ASSERT_EQ(u.ReadPortalFileList(), 0);
  ASSERT_TRUE(u.DownloadUpdateList());
  u.versions = std::make_unique<TAktVerzionSet>(exe_ + "SETLOOM.EXE", true);
  u.BuildRows(true);
  u.RunOperation(TUpdater::Operation::InstallAll);
  const std::string opt = " /LOADINF=" + root_.path() + "inst/Ilog.set\n";
  // The types are "", F, "", so the run starts at index 1 with 2601.9 and goes on to index 0 with
  // 2602.1; 2601.7 at index 2 leaves no line.
  EXPECT_EQ(Ran(), "2601.9" + opt + "2602.1" + opt);
  // The exit code 5 of 2602.1 becomes this message, which names the program and not the version.
  // The closing status is still sent after it.
  EXPECT_EQ(run.messages, " - Instalace byla přerušena - MZDY");
  EXPECT_EQ(statuses, (std::vector<std::string>{"Probíhá Aktualizace", "Aktualizuji - MZDY", "Aktualizace ukončena"}));
}

TEST_F(UpdaterPortal, NamedInstallerNeedsTheSignedListsDigest) {
  const auto [md5, sha] = Serve("Akt26B.exe", Installer("predverze", 0));
  (void)Serve("Jiny.exe", Installer("jiny", 0));
  ServeAccount({"Akt26B.exe", "Jiny.exe"});
  // A file named outside the version chains has its SHA-256 under [Soubory], with the file's name
  // as the key. Jiny.exe is served and offered to the account but has no line here.
  ServeList("[MZDY]\r\nVerze=2602.1\r\n[Soubory]\r\nAkt26B.exe=" + sha + "\r\n", "maker.key");
  UpdaterRunState run;
  // This is the action that mode B yields. The test sets no file name, so Akt26B.exe is the
  // updater's own choice.
  run.window_action = 4;
  TUpdater u(run, settings_, win_ + "Refresko");
  ASSERT_TRUE(u.DownloadUpdateList());
  u.PerformWindowAction();
  EXPECT_EQ(Ran(), "predverze /LOADINF=" + root_.path() + "inst/Ilog.set\n");
  core::IniFile ilog;
  ASSERT_TRUE(ilog.Load(root_.path() + "inst/Ilog.set"));
  EXPECT_EQ(ilog.ReadSection("SETUP"), (std::vector<std::string>{"SP", "NORESTART", "Dir", "Group", "NoIcons"}));
  // The installer is told to install into the suite's root, not into the temporary folder it is
  // started from.
  EXPECT_EQ(ilog.ReadString("SETUP", "Dir"), root_.path());

  u.InstallNamedFile("Jiny.exe");  // the list does not name it
  EXPECT_FALSE(fs::exists(root_.path() + "inst/Jiny.exe"));
  EXPECT_NE(run.messages.find("Při kontrole staženého souboru :Jiny.exe nalezena chyba"), std::string::npos);
  u.InstallNamedFile("../Jiny.exe");  // never outside the folder
  // The same single line as before: neither the unlisted name nor the one with a path has run
  // anything.
  EXPECT_EQ(Ran(), "predverze /LOADINF=" + root_.path() + "inst/Ilog.set\n");

  std::string path;
  // The request in lower case still gets the served Jiny.exe, and the local file takes the
  // spelling asked for. No digest is needed here, unlike for an installer.
  ASSERT_TRUE(u.DownloadNamedFile("jiny.exe", path));  // a plain download keeps the file, runs nothing
  EXPECT_EQ(path, root_.path() + "inst/jiny.exe");
}

TEST_F(UpdaterPortal, DownloadMenusKeepOnlyVerifiedFiles) {
  const auto [md5, sha] = Serve("m2.zip", "obsah");
  (void)Serve("m1.zip", "jiny obsah");
  ServeAccount({"M2.sh", "m2.zip", "m1.zip", "M1.sh"});
  // Both versions list the digests of m2.zip, so m1.zip, served with other bytes, must fail its
  // check.
  ServeList("[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1*2601.8\r\n"
            "[V_MZDY2602.1]\r\nSoubor=m2.zip\r\nSHash=" + md5 + "\r\nSSha256=" + sha + "\r\nSoubor2=M2.sh\r\n"
            "[V_MZDY2601.8]\r\nSoubor=m1.zip\r\nSHash=" + md5 + "\r\nSSha256=" + sha + "\r\nSoubor2=M1.sh\r\n",
            "maker.key");
  // Replaces the settings from SetUp. DownPath has no slash at its end, and the files must still
  // land inside the folder.
  samples::write_file_at(win_ + "Refresko.INI", "[Downloader]\r\nDownPath=" + root_.path() + "down\r\n");
  UpdaterRunState run;
  TUpdater u(run, settings_, win_ + "Refresko");
  ASSERT_EQ(u.ReadPortalFileList(), 0);
  ASSERT_TRUE(u.DownloadUpdateList());
  u.versions = std::make_unique<TAktVerzionSet>(exe_ + "SETLOOM.EXE", true);
  u.BuildRows(true);
  u.RunOperation(TUpdater::Operation::DownloadAll);
  EXPECT_EQ(Read(root_.path() + "down/m2.zip"), "obsah");
  EXPECT_FALSE(fs::exists(root_.path() + "down/m1.zip"));  // its bytes differ from the list's digests
  // The one message is for m1.zip; its failure does not cost the good m2.zip, which is kept.
  EXPECT_EQ(run.messages, " - Při kontrole staženého souboru :m1.zip nalezena chyba\n\r soubor je asi poškozen.");

  // Unticking the only row leaves the selected download with no entries, which is reported as a
  // message of its own. The old messages are cleared first, so that the comparison sees just this
  // one.
  u.rows[0].checked = false;
  run.messages.clear();
  u.RunOperation(TUpdater::Operation::DownloadSelected);
  EXPECT_EQ(run.messages, " - Nejsou vybrány soubory pro stažení !!!");
}

TEST_F(UpdaterPortal, InteractiveRunAsksBeforeTheWindow) {
  const auto [md5, sha] = Serve("M2.sh", Installer("x", 0));
  ServeAccount({"M2.sh"});
  ServeList("[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1\r\n[V_MZDY2602.1]\r\nSoubor2=M2.sh\r\n", "maker.key");
  struct Case {
    const char* mode;
    platform::Answer answer;
    bool asked, shown;
  };
  // Mode H asks and the answer decides about the window. Mode D opens it without the question, so
  // the No queued for it has no effect.
  for (const Case& c : {Case{"H", platform::Answer::Yes, true, true}, Case{"H", platform::Answer::No, true, false},
                        Case{"D", platform::Answer::No, false, true}}) {
    SCOPED_TRACE(c.mode);
    rec_->clear();
    rec_->queue_answer(c.answer);
    UpdaterRunState run;
    (void)ParseUpdaterMode(run, c.mode);
    TUpdater u(run, settings_, win_ + "Refresko");
    bool shown = false;
    // RunUpdate goes through the steps the other tests call one by one. The window is replaced by
    // a callback that notes it was reached, so nothing is installed here.
    RunUpdate(u, UpdateListUrl(settings_.portal, 2026), {[&shown](TUpdater&) { shown = true; }, nullptr});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(rec_->saw("Na webu Kovra je dostupná aktualizace,\rchcete pokračovat v aktualizaci ?"), c.asked);
  }
}

TEST_F(UpdaterPortal, SilentRunLeavesItsResult) {
  ServeAccount({"M2.sh"});
  const auto [md5, sha] = Serve("M2.sh", Installer("x", 0));
  ServeList("[MZDY]\r\nVerze=2602.1\r\nUPGFR=2602.1\r\n[V_MZDY2602.1]\r\nSoubor2=M2.sh\r\nS2Hash=" + md5 + "\r\n",
            "maker.key");
  struct Case {
    std::string portal;
    const char* summary;
    const char* message;
  };
  // A value that starts with "http" is the portal's address; the others name a bad account reply
  // from the working portal. Those come last because they overwrite account.xml and nothing
  // restores it for a later round.
  for (const Case& c : {Case{stub_->base(), "-MZDY", ""},
                        Case{"https://127.0.0.1:1", "", "Nelze stáhnout seznam dostupných soborů z https://127.0.0.1:1"},
                        Case{stub_->base() + "/jinde", "", "404"},
                        Case{"account refused", "", "nepřijal"}, Case{"no files", "", "nemáte dostupný žádný soubor"},
                        Case{"not xml", "", "Chyba v přijatých datech"}}) {
    SCOPED_TRACE(c.portal);
    if (c.portal == "account refused") ServeAccount({"M2.sh"}, "-1");
    if (c.portal == "no files") ServeAccount({});
    if (c.portal == "not xml") served_->write_file("account.xml", "<html><body>Proxy error</body>");
    const std::string portal = c.portal.starts_with("http") ? c.portal : stub_->base();
    UpdaterRunState run;
    (void)ParseUpdaterMode(run, "T");
    UpdaterSettings s = settings_;
    s.portal = portal;
    TUpdater u(run, s, win_ + "Refresko");
    // No window callback is given, as a silent run must get by without one.
    RunUpdate(u, UpdateListUrl(s.portal, 2026), {});
    ASSERT_TRUE(WriteUpdateStatus(win_ + "Skyhop.INI", run.summary, run.messages));
    core::IniFile f;
    ASSERT_TRUE(f.Load(win_ + "Skyhop.INI"));
    // The file is kept between the rounds, so a failed run must also empty the offer that the
    // first, successful one wrote.
    EXPECT_EQ(f.ReadString("WebUpdate", "NewVezionS"), c.summary);
    EXPECT_NE(f.ReadString("WebUpdate", "ErrorVezionS").find(c.message), std::string::npos) << run.messages;
    // In mode T even a failure opens no dialog; the status file is where the launcher learns of
    // it.
    EXPECT_TRUE(rec_->entries().empty());
  }
  // The log next to the settings begins with the first section of the served list.
  EXPECT_EQ(Read(win_ + "Refresko.log").substr(0, 6), "[MZDY]");
}

}  // namespace
}  // namespace pel::refresko
