// The backup folder check (normalised, created, refused inside the payroll
// data, a medium that must be attached or replaced) and the safety copy of
// a period folder.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "services/backup/PayrollMaintenance.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

// Runs the backup folder check and the safety copy against a sample company's folder tree, with no
// real drives or dialogs. SetUp swaps in a recording dialog host and a drive map whose letters
// point into that tree. The tests then queue answers, call the production functions and compare
// the returned folder, the recorded dialogs and the files on disk. The folder chooser and
// ManipState() live outside the fixture, so a test sets what it needs of them before the call.
class BackupFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, since scoped_ owns the host afterwards; host_ is
    // valid only as long as scoped_ lives.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    platform::DriveMap map = platform::drive_map();
    map.set_default_letter('C');
    map.set_drive('D', f_.root() + "drive-d");
    // Only the mapping exists: the folder is not created here, which is what makes E: count as
    // missing.
    map.set_drive('E', f_.root() + "drive-e");  // a medium not attached yet
    fs::create_directories(f_.root() + "drive-d");
    drives_ = std::make_unique<platform::ScopedDriveMap>(std::move(map));
  }
  // The choosers set by a test capture its local counter by reference, so none may stay installed
  // once the test body has ended.
  void TearDown() override { (void)SetChooseFolder({}); }

  // Declared first and so destroyed last: the tree outlives the drive map and dialog host that are
  // set up over it.
  samples::CompanyFixture f_{{.company = 4, .month = 3, .state = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::unique_ptr<platform::ScopedDriveMap> drives_;
};

TEST_F(BackupFolderTest, NormalisesCreatesOrRefuses) {
  struct Case {
    std::string folder;
    // Selects the field name in the refusal: "Archivace disk" for false, the external backup
    // folder for true.
    bool by_caller;
    bool ok;
    std::string result;   // the native folder on success
    std::string message;  // the refusal
  };
  const std::string root = f_.root();
  const std::vector<Case> cases = {
      {"  ", false, false, "", "Nevyplněn údaj [Archivace disk]"},
      {"1X", false, false, "", "Chybně vyplněn údaj [Archivace disk] 1X"},
      {"Q:\\ZALOHA", true, false, "", "Neexistuje disk z údaje [\"Externí\" záložní adresář] Q:\\"},
      {"D", false, true, root + "drive-d/", ""},
      {" D:\\ARCHIV\\FIRMA ", false, true, root + "drive-d/ARCHIV/FIRMA/", ""},
      {root + "native/zalohy", false, true, root + "native/zalohy/", ""},
      {f_.params().GetModuleDataDir(0), false, false, "", "nelze použít jako záložní disk"},
      {f_.params().GetArchiveDir(), true, false, "", "nelze použít jako záložní disk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    host_->clear();
    // The check rewrites its argument in place, so it gets a copy: " D:\ARCHIV\FIRMA " comes back
    // trimmed, native and with a closing slash.
    std::string folder = c.folder;
    EXPECT_EQ(OsetriUpravVratZalozniDisk(folder, false, c.by_caller), c.ok) << host_->texts();
    if (c.ok) {
      EXPECT_EQ(folder, c.result);
      EXPECT_TRUE(fs::is_directory(folder));
      // An accepted folder must raise no dialog at all, not even a notice that it was created.
      EXPECT_TRUE(host_->entries().empty());
    } else {
      EXPECT_TRUE(host_->saw(c.message)) << host_->texts();
    }
  }
}

TEST_F(BackupFolderTest, AMissingMediumIsAttachedReplacedOrGivenUp) {
  // Yes while still missing asks again; "Storno" gives up.
  host_->queue_answer(Answer::Yes);
  host_->queue_answer(Answer::Cancel);
  std::string folder = "E:\\ZALOHA";
  EXPECT_FALSE(OsetriUpravVratZalozniDisk(folder, true, false));
  // One entry for each time the question was put: the first answered Yes, the second Cancel.
  EXPECT_EQ(host_->entries().size(), 2u);
  EXPECT_TRUE(host_->saw("Disk: E:\\ neexistuje."));

  // Attached after the question: Yes takes it.
  host_->clear();
  host_->queue_answer(Answer::Yes);
  // Counts the calls of both choosers below. The total of 1 at the end shows that only the second,
  // the one returning D:\JINDE, was opened.
  int asked = 0;
  (void)SetChooseFolder([&](const std::string&, const std::string&, const std::string&, std::string&) {
    ++asked;
    return false;
  });
  fs::create_directories(f_.root() + "drive-e");
  folder = "E:\\ZALOHA";
  ASSERT_TRUE(OsetriUpravVratZalozniDisk(folder, true, false));
  EXPECT_EQ(folder, f_.root() + "drive-e/ZALOHA/");
  // Takes the medium away again, so that the next call meets a missing E: once more.
  fs::remove_all(f_.root() + "drive-e");

  // No lets the user choose another folder.
  host_->clear();
  host_->queue_answer(Answer::No);
  (void)SetChooseFolder([&](const std::string& caption, const std::string&, const std::string&, std::string& chosen) {
    ++asked;
    EXPECT_EQ(caption, "Výběr adresáře");
    // A choice in drive-letter form goes through the same normalising, hence the native
    // drive-d/JINDE/ expected below.
    chosen = "D:\\JINDE";
    return true;
  });
  folder = "E:\\ZALOHA";
  ASSERT_TRUE(OsetriUpravVratZalozniDisk(folder, true, true));
  EXPECT_EQ(folder, f_.root() + "drive-d/JINDE/");
  EXPECT_EQ(asked, 1);
}

// Sorted, so that the comparison doesn't depend on the packing order. An archive that cannot be
// opened gives an empty list, which fails the caller's comparison.
std::vector<std::string> entry_names(const std::string& archive) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  std::vector<std::string> names;
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
  // Closes the archive without writing; the names are already copied into strings.
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BackupFolderTest, SafetyCopyOfAPeriodFolder) {
  // BackupSafeCopy takes no arguments: folder and name reach it through this state, and the
  // closing slash lets the two simply be joined.
  ManipState().BackupFolder = f_.root() + "backup/";
  ManipState().ArchiveName = SafeCopyArchiveName(3, true);
  // Month 3 is written with two digits; only the first nine characters are compared.
  EXPECT_EQ(ManipState().ArchiveName.substr(0, 9), "SAFE_03IN");
  fs::create_directories(ManipState().BackupFolder);
  const std::string archive = ManipState().BackupFolder + ManipState().ArchiveName;
  // Nothing to keep: nothing written, and that is success.
  ASSERT_TRUE(BackupSafeCopy());
  EXPECT_FALSE(fs::exists(archive));

  const auto put = [](const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the copy runs.
    std::ofstream(path, std::ios::binary) << content;
  };
  put(f_.params().GetPeriodDataDir(0) + "MZ_KMEN.DTA", "master");
  put(f_.params().GetPeriodTabDir(false) + "MZ_UCE1.TAB", "table");
  put(f_.params().GetPeriodSesDir() + "MZ_X.SES", "report");
  put(f_.params().GetPeriodSesDir() + "OTHER.PDF", "not kept");
  ASSERT_TRUE(BackupSafeCopy());
  // Files from three folders end up under their bare names, and the PDF beside the kept report is
  // left out.
  EXPECT_EQ(entry_names(archive), (std::vector<std::string>{"MZ_KMEN.DTA", "MZ_UCE1.TAB", "MZ_X.SES"}));
}

}  // namespace
}  // namespace pel::services
