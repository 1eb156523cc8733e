// Drives and diskettes: letters mapped to folders, free space, drive kinds
// and states, and the diskette dialogues through the recording host.
#include "core/files/drive_questions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/files/tests/folder_fixture.h"
#include "core/inform/F_Inform.h"
#include "platform/drives/drive_info.h"
#include "platform/drives/drives.h"

namespace pel::core {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

class Drives : public testing::FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    fs::create_directories(p("floppy"));
    fs::create_directories(p("fixed"));
    platform::DriveMap map;
    map.set_drive('A', d("floppy"));
    map.set_drive('C', d("fixed"));
    map.set_drive('B', d("no-medium"));
    map.set_default_letter('C');
    drives_ = std::make_unique<platform::ScopedDriveMap>(std::move(map));
  }
  void TearDown() override {
    drives_.reset();
    FolderFixture::TearDown();
  }
  std::unique_ptr<platform::ScopedDriveMap> drives_;
};

TEST_F(Drives, FreeSpaceTypeAndState) {
  EXPECT_EQ(FreeDiskSpaceMB('\\'), 1000);
  EXPECT_EQ(FreeDiskSpaceMB('Q'), 0);  // not mapped
  EXPECT_EQ(FreeDiskSpaceMB('B'), 0);  // mapped to nothing that exists
  // Other programs write to the same disk beside the test: the figure is
  // compared with looks before and after it that agree.
  const auto megabytes = [&] {
    const auto bytes = platform::free_bytes(d("fixed"));
    return bytes ? std::round(static_cast<double>(*bytes) / 1048576.0) : -1.0;
  };
  bool compared = false;
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    const double before = megabytes();
    ASSERT_GE(before, 0.0);
    const auto shown = static_cast<double>(FreeDiskSpaceMB('C'));
    if (std::abs(megabytes() - before) > 1.0) continue;
    EXPECT_NEAR(shown, before, 2.0);
    compared = true;
  }
  EXPECT_TRUE(compared) << "the disk's free space never held still";

  EXPECT_EQ(DriveTypeOf('\\'), 4);
  EXPECT_EQ(DriveTypeOf('Q'), 1);
  EXPECT_EQ(DriveTypeOf('B'), 1);
  EXPECT_TRUE(DriveTypeOf('C') == 3 || DriveTypeOf('C') == 6);

  EXPECT_EQ(GetDriveState('\\'), kDriveHasContent);
  EXPECT_EQ(GetDriveState('A'), kDriveEmpty);
  write("floppy/X.KPC", "x");
  EXPECT_EQ(GetDriveState('A'), kDriveHasContent);
  EXPECT_EQ(GetDriveState('B'), kDriveNotReady);
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(Drives, FormattingCannotBeDoneHere) {
  EXPECT_EQ(FormatDriveDialog(0, 65535, 1), -1);
  EXPECT_FALSE(FormatFloppy('A'));
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Info");
  EXPECT_EQ(host_->entries()[0].message.text, "Formátování nebylo provedeno nebo chyba");
}

TEST_F(Drives, DisketteDialogues) {
  EXPECT_FALSE(EnsureEmptyFloppy('C'));
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text,
            "Interní chyba - disketa pro nás nemůže mít označení C:");
  EXPECT_TRUE(EnsureFloppy('A'));  // empty is fine

  host_->clear();
  host_->queue_answer(Answer::Cancel);
  EXPECT_FALSE(EnsureFloppy('B'));
  EXPECT_EQ(host_->entries()[0].message.caption, "Vložte disketu");
  EXPECT_EQ(host_->entries()[0].message.text, "Vložte disketu do mechaniky B:\ra zvolte OK (nebo Storno)");

  // Reading a mask that matches nothing offers another diskette.
  host_->clear();
  write("floppy/OTHER.TXT", "o");
  host_->queue_answer(Answer::Cancel);
  EXPECT_FALSE(PrepareFloppy('A', false, false, " *.KPC "));
  EXPECT_EQ(host_->entries()[0].message.caption, "Soubory neexistují");
  write("floppy/DATA.KPC", "k");
  EXPECT_TRUE(PrepareFloppy('A', false, false, "*.KPC"));

  // A diskette with content, emptied on request ("Smazat", then two yeses).
  host_->clear();
  write("floppy/sub/deep/F.TXT", "f");
  host_->queue_answer(Answer::No);   // "Smazat"
  host_->queue_answer(Answer::Yes);  // whole content?
  host_->queue_answer(Answer::Yes);  // really?
  EXPECT_TRUE(EnsureEmptyFloppy('A'));
  EXPECT_EQ(GetDriveState('A'), kDriveEmpty);
  EXPECT_TRUE(fs::exists(p("floppy")));

  // Writing: an existing file is overwritten only on Yes; No then asks for
  // another diskette.
  host_->clear();
  write("floppy/OUT.KPC", "o");
  host_->queue_answer(Answer::No);
  host_->queue_answer(Answer::No);
  EXPECT_FALSE(PrepareFloppy('A', false, true, "OUT.KPC"));
  EXPECT_EQ(host_->entries()[0].message.caption, "Smazat soubor?");
  EXPECT_EQ(host_->entries()[1].message.caption, "Vložit jinou disketu?");
  EXPECT_TRUE(PrepareFloppy('A', false, true, "NEW.KPC"));
  EXPECT_EQ(GetDriveState('A'), kDriveHasContent);  // the probe folder is gone again
  EXPECT_EQ(fs::directory_iterator(p("floppy")) != fs::directory_iterator(), true);

  host_->clear();
  EXPECT_FALSE(SmazDisk('C'));
  EXPECT_EQ(host_->entries()[0].message.text,
            "Interní chyba - \"SmazDisk\" je určen zatím pouze pro diskety a ne pro C:");
}

}  // namespace
}  // namespace pel::core
