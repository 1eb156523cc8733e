/*
 * Pins down the start code, the compact argument that carries drive, company, user, rights, period
 * and data folder into the program. Most tests parse a code into a parameter object and compare
 * its fields, the exception it throws or the dialogs it shows; one builds the code back from the
 * object and parses it again. The fixture supplies a suite root and a drive map, which must be in
 * place before a code with a quoted folder is parsed. The temporary folder tests also depend on
 * TMPDIR, which belongs to the whole process and is put back afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;
using pel::base::TParamSpust_obj;

namespace {

// Installs a recording dialog host for as long as the object lives. Members are initialised in the
// order they are declared, so host must stay above scope: it reads the pointer before scope takes
// the host over.
struct Recorder {
  platform::RecordingDialogHost* host;
  platform::ScopedDialogHost scope;
  Recorder() : Recorder(std::make_unique<platform::RecordingDialogHost>()) {}
  explicit Recorder(std::unique_ptr<platform::RecordingDialogHost> h) : host(h.get()), scope(std::move(h)) {}
};

// A suite root plus a second disk "D:" with a data folder, mapped in drives.ini.
class StartCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture = std::make_unique<pel::samples::CompanyFixture>();
    d_root = other.make_dir("d");
    other.make_dir("d/DATA");
    other.make_dir("d/#12345");
    other.make_dir("share/DATA");
    // The current map is copied after the fixture is built and then extended, so entries it
    // already holds are kept.
    platform::DriveMap map = platform::drive_map();
    map.set_drive('D', d_root);
    map.set_share("\\\\server\\share", other.path() + "share/");
    platform::set_drive_map(std::move(map));
  }
  // Declared before the fixture and therefore destroyed after it, so the mapped folders outlast
  // the fixture.
  pel::samples::TempDir other;
  std::unique_ptr<pel::samples::CompanyFixture> fixture;
  std::string d_root;
};

TEST_F(StartCodeTest, ParsesEveryFieldOfValidCodes) {
  Recorder rec;
  struct Case {
    std::string code;
    char drive;
    int company, user, rights, month, state, run_mode, kind;
    bool has_period;
    std::string data_root;  // empty: the suite root
  };
  const std::string root = fixture->root();
  // After the star come two digits of month, then one each for state, run mode and kind: *13211
  // reads as month 13, state 2, run mode 1, kind 1. Missing trailing digits count as 0, so *0110
  // has kind 0. The company takes three characters after the drive and gives 0 when they are not
  // wholly a number. In the #12345 row the digits come from the quoted folder name and still fill
  // the rights.
  const std::vector<Case> cases = {
      {"C001@005#65535*0110\"\\D:\\DATA\\\"", 'C', 1, 5, 65535, 1, 1, 0, 0, true, d_root + "DATA/"},
      {"C@007", 'C', 0, 7, 0, 0, 0, 0, 0, false, ""},
      {"C001@005", 'C', 1, 5, 0, 0, 0, 0, 0, false, ""},
      {"C0A1@002", 'C', 0, 2, 0, 0, 0, 0, 0, false, ""},          // not wholly a number: company 0
      {"C1A2@002", 'C', 0, 2, 0, 0, 0, 0, 0, false, ""},
      {"c001@005", 'c', 1, 5, 0, 0, 0, 0, 0, false, ""},
      {"\\001@005*02200", '\\', 1, 5, 0, 2, 2, 0, 0, true, ""},  // the console's network mark
      {"C001@005*13211\"\\\\server\\share\\DATA\\\"", 'C', 1, 5, 0, 13, 2, 1, 1, true,
       other.path() + "share/DATA/"},
      {"C001@005\"\\D:\\#12345\\\"", 'C', 1, 5, 12345, 0, 0, 0, 0, false, d_root + "#12345/"},
      {"C$0A@$1F", 'C', 10, 31, 0, 0, 0, 0, 0, false, ""},       // hexadecimal
      {"C 12@005", 'C', 12, 5, 0, 0, 0, 0, 0, false, ""},         // leading blank
      {"C255@255#00000*12332", 'C', 255, 255, 0, 12, 3, 3, 2, true, ""},
      {"D001", 'D', 1, 0, 0, 0, 0, 0, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto p = TParamSpust_obj::CreateFromArgument(c.code);
    EXPECT_EQ(p->GetDriveLetter(), c.drive);
    EXPECT_EQ(p->GetCompanyNumber(), c.company);
    EXPECT_EQ(p->GetUserNumber(), c.user);
    EXPECT_EQ(p->GetTaskRightsWord(), c.rights);
    EXPECT_EQ(p->GetMonth(), c.month);
    EXPECT_EQ(p->GetState(), c.state);
    EXPECT_EQ(p->GetRunMode(), c.run_mode);
    EXPECT_EQ(p->GetKindDigit(), c.kind);
    EXPECT_EQ(p->GetHasPeriod(), c.has_period);
    // None of the codes carries a year, yet 2026 is expected for each of them.
    EXPECT_EQ(p->GetYear(), 2026);
    EXPECT_EQ(p->GetField40(), 0);
    EXPECT_EQ(p->GetProgramRoot(), root);
    EXPECT_EQ(p->GetDataRoot(), c.data_root.empty() ? root : c.data_root);
  }
  // Every quoted folder in the table was created in SetUp, so a dialog here would mean that a path
  // was resolved wrongly.
  EXPECT_TRUE(rec.host->entries().empty()) << rec.host->texts();
}

TEST_F(StartCodeTest, NumbersThatDoNotFitTheirFieldAreRangeErrors) {
  // Company and user end at 255 and the rights word at 65535; C255@255 and #65535 pass in the test
  // above, while 256, 300 and 70000 do not fit. A minus sign is refused in the company, user and
  // month fields.
  for (const char* code : {"C001@300", "C001@005#70000", "C256@001", "C-01@001", "C001@-01", "C001@001*-1",
                           "C001@001#99999", "C001@001*0119"}) {
    SCOPED_TRACE(code);
    // Read by the layout above, this is month 01, state 1 and a 9 in the next place. It is the one
    // row that must parse.
    if (std::string(code) == "C001@001*0119") {
      // A kind digit of 9 fits its byte: not every odd value is an error.
      EXPECT_NO_THROW((void)TParamSpust_obj::CreateFromArgument(code));
      continue;
    }
    EXPECT_THROW((void)TParamSpust_obj::CreateFromArgument(code), pel::base::StartCodeRangeError);
  }
  // An object that never parsed a code has no drive letter, and asking for it throws rather than
  // returning a blank.
  TParamSpust_obj empty;
  EXPECT_THROW((void)empty.GetDriveLetter(), pel::base::StartCodeRangeError);
}

// A garbled first character or user, month or state field used to be read
// as far as it went: "@25V..." ran as user 25, "C001@5xz" as user 5.
TEST_F(StartCodeTest, GarbledDriveUserMonthOrStateIsRefused) {
  struct Case {
    std::string code;
    std::string message;
  };
  // The message quotes the field as it was cut out of the code: *1x10 gives the month "1x", and a
  // code ending after *01 gives an empty state. The company is missing here on purpose of
  // contrast: a garbled one becomes 0 and is not refused.
  const std::vector<Case> cases = {
      {"@25V", "písmeno disku = \"@\""},
      {"@001@005", "písmeno disku = \"@\""},
      {"1001@005", "písmeno disku = \"1\""},
      {"*001@005*0110", "písmeno disku = \"*\""},
      {"C001@5xz", "uživatel = \"5xz\""},
      {"C001@", "uživatel = \"\""},
      {"C001@005*1x10", "měsíc = \"1x\""},
      {"C001@005*  10", "měsíc = \"  \""},
      {"C001@005*01x0", "stav = \"x\""},
      {"C001@005*01", "stav = \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // EXPECT_THROW would check only the type. Catching by hand lets the text be compared too, and
    // ADD_FAILURE reports a code that was accepted without ending the loop.
    try {
      (void)TParamSpust_obj::CreateFromArgument(c.code);
      ADD_FAILURE() << "accepted";
    } catch (const pel::base::StartCodeRangeError& e) {
      EXPECT_EQ(std::string(e.what()), "Chybný údaj v parametrech spuštění: " + c.message);
    }
  }
}

// The program's start shows the refusal and ends before anything else.
TEST_F(StartCodeTest, StartUnitEndsOnAGarbledCode) {
  Recorder rec;
  // The user field makes the parser throw. The start unit has to turn that exception into a dialog
  // and a false result instead of letting it escape.
  EXPECT_FALSE(pel::base::InitStartUnit({fixture->program_path(), "C001@5xz*0110"}));
  // (The test program itself lies outside a suite, which is told first.)
  ASSERT_FALSE(rec.host->entries().empty());
  // Only the last dialog is compared, since the one about the program's place may come before it.
  EXPECT_EQ(rec.host->entries().back().message.caption, "Chyba");
  EXPECT_EQ(rec.host->entries().back().message.text, "Chybný údaj v parametrech spuštění: uživatel = \"5xz\"");
}

TEST_F(StartCodeTest, DataRootThatDoesNotExistIsReportedAndKept) {
  Recorder rec;
  auto p = TParamSpust_obj::CreateFromArgument("C001@005\"\\D:\\NOWHERE\\\"");
  // A mapped drive with a missing folder is only reported; the data root still points there. The
  // next test has the paths that are dropped for the suite root instead.
  EXPECT_EQ(p->GetDataRoot(), d_root + "NOWHERE/");
  ASSERT_EQ(rec.host->entries().size(), 1u);
  EXPECT_EQ(rec.host->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(rec.host->entries()[0].message.text,
            "V parametrech je nastaveno spouštění dat v jiném umístění,\rnež jsou programové moduly, ale tato "
            "cesta neexistuje:\r" + d_root + "NOWHERE/");
}

TEST_F(StartCodeTest, UnsafeOrUnmappedDataRootsAreRefusedAndTheSuiteRootKept) {
  // In order: a path that climbs out with dots, a drive letter that is not mapped, a path without
  // a drive, and a share that is not mapped.
  for (const char* code : {"C001@005\"\\D:\\DATA\\..\\..\\etc\\\"", "C001@005\"\\X:\\DATA\\\"",
                           "C001@005\"\\DATA\\\"", "C001@005\"\\\\\\unknown\\share\\\""}) {
    SCOPED_TRACE(code);
    // A new recorder for each code, so a dialog from an earlier code cannot satisfy the check.
    Recorder rec;
    auto p = TParamSpust_obj::CreateFromArgument(code);
    EXPECT_EQ(p->GetDataRoot(), fixture->root());
    EXPECT_TRUE(rec.host->saw("ale tuto cestu nelze použít")) << rec.host->texts();
  }
}

TEST_F(StartCodeTest, BuildStartArgumentRebuildsTheCode) {
  Recorder rec;
  struct Case {
    std::string in, out;
  };
  // Numbers come back padded to three digits, and the rights to five. In C1@5 the three company
  // characters are "1@5", yet the user is still found after the @. A state of 0 drops the whole
  // period part, so *0100 vanishes. The quoted folder comes back as the resolved path on this
  // machine, behind one backslash.
  const std::vector<Case> cases = {
      {"C001@005", "C001@005"},
      {"C1@5", "C000@005"},  // "1@5" is not a number: company 0
      {"C001@005#00042*01100", "C001@005#00042*01100"},
      {"C001@005#42*0110", "C001@005#00042*01100"},  // the kind digit is always written
      {"C007@012*12230", "C007@012*12230"},
      {"C001@005*0100", "C001@005"},  // no state: no period part
      {"C001@005#65535*01100\"\\D:\\DATA\\\"", "C001@005#65535*01100\"\\" + d_root + "DATA/\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto p = TParamSpust_obj::CreateFromArgument(c.in);
    EXPECT_EQ(p->BuildStartArgument(), c.out);
    // What we build, we parse back to the same fields.
    auto q = TParamSpust_obj::CreateFromArgument(p->BuildStartArgument());
    // The rebuilt code holds a resolved path instead of a drive letter, so this shows that the
    // parser takes both forms to the same folder.
    EXPECT_EQ(q->GetDataRoot(), p->GetDataRoot());
    EXPECT_EQ(q->GetTaskRightsWord(), p->GetTaskRightsWord());
    // Building a second time must change nothing, otherwise a code handed on from program to
    // program would drift.
    EXPECT_EQ(q->BuildStartArgument(), c.out);
  }
  EXPECT_TRUE(rec.host->entries().empty()) << rec.host->texts();
}

TEST_F(StartCodeTest, DerivedTestsAndTexts) {
  // Month 12, state 3, run mode 0, kind 5. The folder tag 5012 below is the kind digit followed by
  // the three-digit user.
  auto p = TParamSpust_obj::CreateFromArgument("C007@012*12305");
  EXPECT_EQ(p->GetLockKindLetter(true), 'P');
  EXPECT_EQ(p->GetLockKindLetter(false), 'M');
  EXPECT_FALSE(p->IsNormalRunMode());
  EXPECT_EQ(p->UserFolderTag(), "5012");
  EXPECT_EQ(p->GetCompanyNumberText(), "007");
  EXPECT_EQ(p->GetLockCompanySuffix(), "007");
  EXPECT_EQ(p->GetYearText(true), "26");
  EXPECT_EQ(p->GetYearText(false), "2026");
  // The lock suffix depends on the year: company 7 gives "007" for 2026 but "07" for 2010.
  p->SetYear(2010);
  EXPECT_EQ(p->GetLockCompanySuffix(), "07");

  // Here the run mode is 3, the only one of the values 0 to 3 tried in this test that counts as
  // normal; 1 and 2 follow below and 0 was p.
  auto q = TParamSpust_obj::CreateFromArgument("C007@012*12130");
  EXPECT_TRUE(q->IsNormalRunMode());
  EXPECT_EQ(q->GetLockKindLetter(true), 'M');
  EXPECT_FALSE(TParamSpust_obj::CreateFromArgument("C007@012*12110")->IsNormalRunMode());
  EXPECT_FALSE(TParamSpust_obj::CreateFromArgument("C007@012*12120")->IsNormalRunMode());

  EXPECT_EQ(pel::base::ProcessingStateCode(3), "IPE");
  // A state without a code gives an empty text, not an error.
  EXPECT_EQ(pel::base::ProcessingStateCode(4), "");
}

TEST_F(StartCodeTest, TempDirIsPerUser) {
  auto p = TParamSpust_obj::CreateFromArgument("C001@017");
  const std::string t = p->GetTempDir();
  // "KOVRA/017/" has ten characters. The size check comes first because compare throws when its
  // start lies beyond the end of the string.
  EXPECT_TRUE(t.size() > 10 && t.compare(t.size() - 10, 10, "KOVRA/017/") == 0) << t;
  EXPECT_TRUE(fs::is_directory(t));
}

// Before, $TMPDIR/KOVRA/<user>/ was used whoever had made it: another
// account that made it first (0777) read and swapped the user's work files.
// Whatever another account or a wide mode holds in the temporary folder,
// the user's folder is a private one of this account, all the way down.
TEST_F(StartCodeTest, TempDirIsPrivateToTheAccount) {
  // The effective user is the one that owns newly created files, so it is the owner to expect
  // below.
  const uid_t me = ::geteuid();
  const std::string own_root = "kovra-temp-" + std::to_string(me);
  struct Case {
    const char* what;
    std::vector<std::string> wide;   // folders made 0777 below the temporary folder
    bool foreign;                     // ... and handed to another account (root only)
  };
  const Case cases[] = {
      {"nothing there yet", {}, false},
      {"another account's KOVRA/017 of old", {"KOVRA", "KOVRA/017"}, true},
      {"the private root's name taken by another account", {own_root}, true},
      {"the private root's name open to everybody", {own_root, own_root + "/KOVRA"}, false},
  };
  const char* saved_value = std::getenv("TMPDIR");
  const bool saved = saved_value != nullptr;
  // Copied into a string at once, because a later setenv may invalidate the pointer that getenv
  // returned.
  const std::string saved_tmpdir = saved ? saved_value : "";
  // A failed ASSERT returns from the test in the middle of the loop. This destructor still runs
  // then and puts TMPDIR back.
  struct RestoreTmpdir {
    bool saved;
    std::string value;
    ~RestoreTmpdir() {
      if (saved) {
        ::setenv("TMPDIR", value.c_str(), 1);
      } else {
        ::unsetenv("TMPDIR");
      }
    }
  } restore{saved, saved_tmpdir};
  pel::samples::TempDir base;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Giving a folder to another account needs root, so these rows are skipped for an ordinary
    // user.
    if (c.foreign && me != 0) continue;
    const std::string tmp = base.path() + "case" + std::to_string(++n) + "/";
    fs::create_directories(tmp);
    for (const std::string& w : c.wide) {
      fs::create_directories(tmp + w);
      // The mode is set separately because the umask would narrow the one given at creation.
      fs::permissions(tmp + w, fs::perms::all, fs::perm_options::replace);
      if (c.foreign) {
        ASSERT_EQ(::chown((tmp + w).c_str(), 65534, 65534), 0);
      }
    }
    ::setenv("TMPDIR", tmp.c_str(), 1);
    auto p = TParamSpust_obj::CreateFromArgument("C001@017");
    const std::string t = p->GetTempDir();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(t.rfind(tmp, 0), 0u) << t;
    EXPECT_TRUE(t.size() > 10 && t.compare(t.size() - 10, 10, "KOVRA/017/") == 0) << t;
    // Every folder from the temporary folder down is ours and closed.
    for (fs::path f = fs::path(t).parent_path(); f.string().size() + 1 > tmp.size(); f = f.parent_path()) {
      // The walk ends before the temporary folder itself: tmp ends in a slash, so its own path is
      // one character shorter, and adding 1 gives exactly tmp.size(), which is no longer greater.
      struct stat st {};
      // lstat does not follow a symbolic link, so a link in place of a folder fails the directory
      // check.
      ASSERT_EQ(::lstat(f.c_str(), &st), 0) << f;
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << f;
      EXPECT_EQ(st.st_uid, me) << f;
      // The mask includes the setuid, setgid and sticky bits, so the mode has to be 0700 with
      // nothing added.
      EXPECT_EQ(st.st_mode & 07777, 0700u) << f;
    }
    // Asked again (another program of the account), the same folder.
    EXPECT_EQ(TParamSpust_obj::CreateFromArgument("C001@017")->GetTempDir(), t);
    if (saved) {
      ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
}

TEST_F(StartCodeTest, CommandLineArgumentsAreCounted) {
  // The first element is the program's path and the second the start code. The third must not
  // disturb the parsing.
  pel::base::SetCommandLine({"/x/Pelmora", "C001@005", "4101"});
  auto p = TParamSpust_obj::CreateFromCommandLine();
  EXPECT_EQ(p->GetUserNumber(), 5);
}

}  // namespace
