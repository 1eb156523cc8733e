// The personnel editor's decisions without a window: its caption and
// read-only reasons, and the refresh of an archive that keeps the old one
// whatever step fails.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "editors/personnel/editor/PersonnelEditorEngine.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::personnel {
namespace {

namespace fs = std::filesystem;

// The rows run in order of precedence. The first sets all three flags, so the archive text has to
// win over both others and shows no period; the last clears them all. The other three suffixes are
// padded to 16 characters, for example four spaces, "OUT", two spaces and "05/2026", so the period
// stays in the same column when the state changes.
TEST(PersonnelEditorCaption, TheSuffixNamesArchiveOutLockOrIn) {
  struct Case {
    TPersonnelCaptionFacts facts;
    const char* suffix;
  };
  const Case cases[] = {
      {{.archive = true, .state_out = true, .read_only = true, .period = "05/2026"}, "    Archívní soubor"},
      // OUT wins over read-only: the form may still be editable in OUT.
      {{.archive = false, .state_out = true, .read_only = true, .period = "05/2026"}, "    OUT  05/2026"},
      {{.archive = false, .state_out = false, .read_only = true, .period = "05/2026"}, "Lock IN  05/2026"},
      {{.archive = false, .state_out = false, .read_only = false, .period = "05/2026"}, "     IN  05/2026"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PersonnelEditorCaption(c.facts), std::string("Aktualizace personálních údajů") + c.suffix);
}

TEST(PersonnelEditorCaption, ReadOnlyReasonsOfTheAccessStates) {
  // A message passed along with full access is dropped, so callers need not clear it first.
  EXPECT_EQ(AccessReadOnlyReason(params::kAccessOk, "ignored"), "");
  // Auxiliary access has its own fixed sentence, and the message handed in does not show up in it.
  EXPECT_EQ(AccessReadOnlyReason(params::kAccessAuxiliary, "Pomocná editace a výpočet"),
            "Personální údaje nelze měnit ani v rámci pomocného výpočtu a editace");
  // Any other refusal is the user's message, on the one line of the status bar.
  EXPECT_EQ(AccessReadOnlyReason(params::kAccessNotCurrent | params::kAccessNoRight,
                                 "Není aktuální období zpracování\rNemáte dostatečná práva pro editaci"),
            "Není aktuální období zpracování Nemáte dostatečná práva pro editaci");
}

TEST(PersonnelEditorMailSwitch, AMasterFileThatCannotBeOpenedIsReportedAndNotKept) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::master::TExtObjectListKmen list;
  pel::master::Type_Kmen_obj employee;
  // The parent folder does not exist either, so the open fails even where opening would otherwise
  // create the file.
  const std::string missing = (fs::temp_directory_path() / "pel_no_such_folder" / "MZ_KMEN.DTA").string();
  EXPECT_EQ(CopyPayslipMailSwitch(list, employee, true, missing), TMailSwitchCopy::OpenFailed);
  // The stream opened for the copy is not left on the list.
  EXPECT_EQ(list.FileStream(), nullptr);
  EXPECT_FALSE(fs::exists(missing));
}

// Each test starts with a directory holding an archive whose single entry WP_KMEN.DTA reads "old",
// and two loose files with newer text. before_ keeps the archive's bytes, so a test can prove that
// a failed refresh changed nothing at all, not merely that the entries still read the same.
class PersonnelEditorArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("pel_pers_archive_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    archive_ = (dir_ / "PERS.ZIP").string();
    int error = 0;
    zip_t* z = zip_open(archive_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip does not copy this buffer and reads it only in zip_close, so it has to outlive the
    // add call. The length 3 leaves out the terminating zero.
    static const char kOld[] = "old";
    ASSERT_GE(zip_file_add(z, "WP_KMEN.DTA", zip_source_buffer(z, kOld, 3, 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    Write("WP_KMEN.DTA", "new personnel");
    Write("WP_UZD.DTA", "new user data");
    // The snapshot has to follow zip_close, which is what writes the archive to disk.
    before_ = Bytes(archive_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before the next step reads it.
  void Write(const char* name, const std::string& text) { std::ofstream((dir_ / name).string(), std::ios::binary) << text; }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Entry name -> its text, as libzip reads the archive.
  std::map<std::string, std::string> Entries() const {
    std::map<std::string, std::string> out;
    int error = 0;
    zip_t* z = zip_open(archive_.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty map, and at() in the test then throws and
    // fails it.
    if (z == nullptr) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
      zip_stat_t st;
      zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
      std::string text(st.size, '\0');
      zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
      (void)zip_fread(f, text.data(), text.size());
      zip_fclose(f);
      out[st.name] = text;
    }
    // Discarding closes the archive without writing, so looking at it cannot alter the bytes under
    // test.
    zip_discard(z);
    return out;
  }
  // Looks for working files named after the archive: a leftover "PERS.ZIP.tmp" would give false,
  // while the loose data files are ignored. It stays true when the archive itself is absent.
  bool OnlyTheArchiveIsLeft() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("PERS.ZIP") && e.path().filename() != "PERS.ZIP") return false;
    return true;
  }

  fs::path dir_;
  std::string archive_;
  std::vector<char> before_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(PersonnelEditorArchive, TheFilesReplaceTheirEntriesAndTheRestStays) {
  Write("OTHER.TXT", "x");
  // OTHER.TXT goes into the archive here and is not named in the refresh below, so it stands for
  // the entries that must survive.
  ASSERT_TRUE(PackIntoArchive(archive_, {Path("OTHER.TXT")}));
  ASSERT_TRUE(RefreshArchive(archive_, {Path("WP_KMEN.DTA"), Path("WP_UZD.DTA")}));
  const auto entries = Entries();
  EXPECT_EQ(entries.at("WP_KMEN.DTA"), "new personnel");
  EXPECT_EQ(entries.at("WP_UZD.DTA"), "new user data");
  EXPECT_EQ(entries.at("OTHER.TXT"), "x");
  EXPECT_TRUE(OnlyTheArchiveIsLeft());
}

TEST_F(PersonnelEditorArchive, AFailureAtAnyStepKeepsTheOldArchive) {
  struct Case {
    const char* name;
    TArchivePacker packer;
    std::vector<std::string> files;
  };
  const std::vector<Case> cases = {
      // A file to pack is gone: nothing is packed.
      {"missing file", PackIntoArchive, {Path("WP_KMEN.DTA"), Path("GONE.DTA")}},
      {"half-written", [](const std::string& a, const std::vector<std::string>&) {
         // This packer destroys whatever path it is given. The byte comparison below therefore
         // holds only if the refresh hands it something other than the real archive.
         std::ofstream(a, std::ios::binary | std::ios::trunc) << "PK half";
         return false;
       }, {Path("WP_KMEN.DTA")}},
      {"thrown", [](const std::string&, const std::vector<std::string>&) -> bool {
         // The exception has to be turned into a false result; if it escaped, the test would fail
         // here.
         throw std::runtime_error("disk gone");
       }, {Path("WP_KMEN.DTA")}},
  };
  // The cases share one archive, so each starts from what the previous one left, and the
  // comparison is with the bytes from before the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(RefreshArchive(archive_, c.files, c.packer));
    EXPECT_EQ(Bytes(archive_), before_);
    EXPECT_TRUE(OnlyTheArchiveIsLeft());
  }
  // Without an archive nothing is made.
  fs::remove(archive_);
  EXPECT_FALSE(RefreshArchive(archive_, {Path("WP_KMEN.DTA")}));
  EXPECT_FALSE(fs::exists(archive_));
  EXPECT_TRUE(OnlyTheArchiveIsLeft());
}

}  // namespace
}  // namespace pel::editors::personnel
