// Stamp pictures in the settings folder and the company documents folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editors/engine/StampPictures.h"
#include "platform/drives/drives.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;

namespace pel::editors {
namespace {

// The parent folders are made first because ofstream does not create them. The temporary stream
// closes at the end of its statement, so the bytes can be read back at once.
void write_file(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparing it with expected contents
// fails.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// IsJpegFile looks only at the first three bytes; the readable rest lets the tests recognise the
// copied contents.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "picture";

// Fixture with an empty settings folder inside a temporary directory, a fixed current user and a
// dialog host that records the messages.
class StampPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    // The trailing slash is needed, as the tests append file names directly to settings_.
    settings_ = dir_.path() + "company/SET/";
    fs::create_directories(settings_);
  }
  // Declared first and therefore destroyed last, after the user and the dialog host.
  samples::TempDir dir_;
  // The ID appears in the personal picture's name with three digits: 7 becomes RP_007.JPG.
  testsupport::TestCurrentUser user_{{.ID = 7, .Login = "novak"}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::string settings_;
};

TEST_F(StampPicturesTest, PersonalPictureOfUser7BecomesRP007) {
  const std::string chosen = dir_.path() + "stick/STAMP.JPG";
  write_file(chosen, kJpeg);
  EXPECT_EQ(StampPictureToShow(1, settings_, "placeholder"), "placeholder");
  EXPECT_EQ(LoadStampPicture(1, chosen, settings_), StampLoadResult::Copied);
  EXPECT_EQ(read_file(settings_ + "RP_007.JPG"), kJpeg);
  EXPECT_EQ(StampPictureToShow(1, settings_, "placeholder"), settings_ + "RP_007.JPG");
  // The kind's own file is shown as it lies.
  EXPECT_EQ(LoadStampPicture(1, settings_ + "RP_007.JPG", settings_),
            StampLoadResult::AlreadyInPlace);
  // A picture of the same name from another folder is still taken over.
  const std::string same_name = dir_.path() + "stick/RP_007.JPG";
  // The extra "2" makes this file differ from the one already in place, so the check below proves
  // that a second copy was really made.
  write_file(same_name, kJpeg + "2");
  EXPECT_EQ(LoadStampPicture(1, same_name, settings_), StampLoadResult::Copied);
  EXPECT_EQ(read_file(settings_ + "RP_007.JPG"), kJpeg + "2");
}

TEST_F(StampPicturesTest, NoJpegGivesAMessageAndCopiesNothing) {
  const std::string chosen = dir_.path() + "stick/STAMP.JPG";
  // The name ends in .JPG but the contents do not match, so the refusal has to come from the
  // bytes.
  write_file(chosen, "#!/bin/sh\necho not a picture\n");
  EXPECT_EQ(LoadStampPicture(2, chosen, settings_), StampLoadResult::NotJpeg);
  EXPECT_TRUE(host_->saw(kStampNotJpeg));
  EXPECT_FALSE(fs::exists(settings_ + "RP_SPOL.JPG"));
  // A missing file is refused by the same check, as it is not a regular file; the result is
  // NotJpeg and not CopyFailed.
  EXPECT_EQ(LoadStampPicture(2, dir_.path() + "stick/none.jpg", settings_),
            StampLoadResult::NotJpeg);
}

TEST_F(StampPicturesTest, ALinkAtThePictureNameIsReplacedNotFollowed) {
  const std::string outside = dir_.path() + "outside.txt";
  write_file(outside, "keep");
  // Were the copy written through this link, the text "keep" outside the settings folder would be
  // overwritten.
  fs::create_symlink(outside, settings_ + "RP_SPOL.JPG");
  const std::string chosen = dir_.path() + "stick/a.jpg";
  write_file(chosen, kJpeg);
  EXPECT_EQ(LoadStampPicture(2, chosen, settings_), StampLoadResult::Copied);
  EXPECT_EQ(read_file(outside), "keep");
  EXPECT_FALSE(fs::is_symlink(settings_ + "RP_SPOL.JPG"));
}

TEST_F(StampPicturesTest, RemovingOnlyWhenThePictureExists) {
  EXPECT_FALSE(RemoveStampPicture(2, settings_));
  write_file(settings_ + "RP_SPOL.JPG", kJpeg);
  EXPECT_TRUE(RemoveStampPicture(2, settings_));
  EXPECT_FALSE(fs::exists(settings_ + "RP_SPOL.JPG"));
  EXPECT_EQ(StampPictureToShow(2, settings_, "placeholder"), "placeholder");
}

TEST_F(StampPicturesTest, DocumentsFolderMustBeAWholePathWithoutParentParts) {
  platform::DriveMap map;
  // Only D is mapped, so the path on Q below has no native counterpart and is refused.
  map.set_drive('D', dir_.path() + "d");
  platform::ScopedDriveMap drives(map);
  // Both separators are covered. Parent parts are refused wherever the path would lead, and "docs"
  // is refused because it is not absolute.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {dir_.path() + "docs", true},
      {"D:\\Dokumenty", true},
      {"D:\\Dokumenty\\..\\..\\etc", false},
      {dir_.path() + "docs/../x", false},
      {"docs", false},
      {"Q:\\unmapped", false},
  };
  for (const auto& [stored, ok] : cases) EXPECT_EQ(IsAcceptableDocumentsFolder(stored), ok) << stored;

  // Neither the mapped folder nor "Dokumenty" exists yet, so this call has to create the whole
  // chain down to "Firma".
  const auto folder = CompanyDocumentsFolder("D:\\Dokumenty");
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(fs::is_directory(*folder));
  // The returned path ends in a slash, so its own filename() would be empty; parent_path() drops
  // the slash first.
  EXPECT_EQ(fs::path(*folder).parent_path().filename(), "Firma");

  // Empty text was acceptable in the table above but yields no folder here; the warning then shows
  // just the added backslash.
  EXPECT_FALSE(CompanyDocumentsFolder("").has_value());
  EXPECT_TRUE(host_->saw("Cesta pro dokumenty ( \\ ) nenalezena."));
  // A parent part gives the refusal message in place of the "nenalezena" warning.
  EXPECT_FALSE(CompanyDocumentsFolder("D:\\..\\x").has_value());
  EXPECT_TRUE(host_->saw(kDocumentsFolderUnsafe));
}

}  // namespace
}  // namespace pel::editors
