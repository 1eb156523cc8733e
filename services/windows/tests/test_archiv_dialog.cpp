// The archive dialog: two folders packed with their relative paths and the
// comment, the private data packed with the password of the settings, the
// question before an existing archive is replaced, "Zrušit" during packing,
// and extraction that refuses a missing archive or folder and entries that
// would land outside the target.
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "services/backup/archive_settings.h"
#include "services/windows/U_Archiv.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

void write_at(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}
// A missing file reads as an empty string, so a match with non-empty content also shows that the
// file exists.
std::string read_at(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string archive_comment(const std::string& path) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return "<none>";
  int length = 0;
  const char* c = zip_get_archive_comment(z, &length, ZIP_FL_ENC_RAW);
  std::string comment = c ? std::string(c, static_cast<std::size_t>(length)) : std::string();
  zip_discard(z);
  return comment;
}

class ArchivDialogTest : public test::WindowTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it makes the QApplication, which must exist before the
    // dialog or another widget is built.
    WindowTest::SetUp();
    ResetArchiveSettings();
    root_ = fs::path(tmp_.path());
    write_at(root_ / "a/one.txt", "one");
    write_at(root_ / "a/sub/two.txt", "two");
    write_at(root_ / "b/three.dta", "three");
    write_at(root_ / "b/README", "no extension");
    fs::create_directories(root_ / "out");
    dialog_ = std::make_unique<TArchivDialog>();
  }
  void TearDown() override { ResetArchiveSettings(); }

  std::string p(const char* relative) const { return (root_ / relative).string(); }

  samples::TempDir tmp_;
  fs::path root_;
  // Declared last and so destroyed first, while the temporary folder and the base class's dialog
  // host still exist.
  std::unique_ptr<TArchivDialog> dialog_;
};

TEST_F(ArchivDialogTest, PacksTwoFoldersAndExtractsThemWithTheirPaths) {
  ASSERT_TRUE(dialog_->ArchivujData(p("data.zip"), p("a"), p("b"))) << host_->texts();
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(archive_comment(p("data.zip")), "Záloha Kovrawire");
  ASSERT_TRUE(dialog_->RozbalData(p("data.zip"), p("out"), "")) << host_->texts();
  // Paths are relative to each packed folder: a/sub/two.txt comes out as out/sub/two.txt, without
  // the "a", and the files of both folders share one target.
  EXPECT_EQ(read_at(root_ / "out/one.txt"), "one");
  EXPECT_EQ(read_at(root_ / "out/sub/two.txt"), "two");
  EXPECT_EQ(read_at(root_ / "out/three.dta"), "three");
  EXPECT_EQ(read_at(root_ / "out/README"), "no extension");
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(ArchivDialogTest, AnExistingArchiveIsReplacedOnlyAfterYes) {
  // One dialog serves all three runs, so the cases also cover the reset of its state: the Yes must
  // succeed after two refusals.
  const struct {
    Answer answer;
    bool replaced;
  } cases[] = {{Answer::No, false}, {Answer::Cancel, false}, {Answer::Yes, true}};
  for (const auto& c : cases) {
    // The content is no real archive, just a marker by which an untouched file is recognised
    // afterwards.
    write_at(root_ / "data.zip", "old archive");
    host_->clear();
    host_->queue_answer(c.answer);
    EXPECT_EQ(dialog_->ArchivujData(p("data.zip"), p("a"), ""), c.replaced);
    EXPECT_TRUE(host_->saw("Archiv se stejným jménem již existuje( " + p("data.zip") + " ) ? Chcete ho přepsat ?"));
    EXPECT_EQ(read_at(root_ / "data.zip") == "old archive", !c.replaced);
    EXPECT_EQ(host_->saw("Archivace přerušena"), !c.replaced);
  }
}

TEST_F(ArchivDialogTest, PackingStopsOnAMissingFolderOrZrusit) {
  EXPECT_FALSE(dialog_->ArchivujData(p("data.zip"), p("missing"), ""));
  EXPECT_TRUE(host_->saw("Chybný Archivovaný adresář"));
  EXPECT_FALSE(fs::exists(root_ / "data.zip"));

  host_->clear();
  write_at(root_ / "a/big.bin", std::string(4 << 20, 'x'));
  int events = 0;
  // The observer runs inside the packing call, so the click arrives while the job is under way.
  // Counting the events keeps later ones from clicking again.
  dialog_->SetProgressObserver([&] {
    if (++events == 1) QTest::mouseClick(dialog_->OKBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(dialog_->ArchivujData(p("data.zip"), p("a"), ""));
  // The observer refers to the local counter, so it is taken off before the counter goes out of
  // scope.
  dialog_->SetProgressObserver({});
  EXPECT_GE(events, 1);
  EXPECT_TRUE(host_->saw("Archivace přerušena"));
  EXPECT_FALSE(fs::exists(root_ / "data.zip"));  // no half-written archive
}

TEST_F(ArchivDialogTest, ExtractionRefusesMissingPlacesAndEscapingEntries) {
  EXPECT_FALSE(dialog_->RozbalData(p("none.zip"), p("out"), ""));
  EXPECT_TRUE(host_->saw("Na zadané cestě se nenachází archiv :" + p("none.zip")));
  ASSERT_TRUE(dialog_->ArchivujData(p("data.zip"), p("a"), ""));
  host_->clear();
  EXPECT_FALSE(dialog_->RozbalData(p("data.zip"), p("nowhere"), ""));
  EXPECT_TRUE(host_->saw("Chybná cesta pro rozbalení archivu"));

  // Seen from the target "out", the first name would land in root_, the second is an absolute path
  // and the third names a drive. ZIP_TRUNCATE starts the archive afresh, so it holds one bad entry
  // at a time.
  for (const std::string bad : {"../escaped.txt", "/tmp/absolute-archiv-test.txt", "C:/drive.txt"}) {
    SCOPED_TRACE(bad);
    int error = 0;
    zip_t* z = zip_open(p("evil.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer at zip_close, not when the entry is added, so the text must live
    // until then. The length 4 leaves out the terminating zero, and the last argument 0 tells
    // libzip not to free the buffer.
    static const char kText[] = "evil";
    ASSERT_GE(zip_file_add(z, bad.c_str(), zip_source_buffer(z, kText, 4, 0), ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_FALSE(dialog_->RozbalData(p("evil.zip"), p("out"), ""));
    EXPECT_FALSE(fs::exists(root_ / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute-archiv-test.txt"));
  }
}

}  // namespace
}  // namespace pel::services
