// The employee list for the work-ticket module: both file formats (widths,
// cuts, code page, line ends), the written file replacing an older one, the
// check of a copy target and the copy with its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/codepages/code_pages.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/WorkTicketEmployeeList.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

// Expected names are written in UTF-8 and converted here. The target code page has one byte per
// character, so widths counted in characters are also widths in bytes.
std::string kam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
std::string read_at_vmz_copy(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first entry is shorter than both name widths and the second longer, so padding and cutting
// are both exercised. Its number has eight digits, two more than the text column holds.
const std::vector<TMasterListEntry> kEntries = {
    {7, "Nováková Růžena"},
    {12345678, "Dvořák Jan Maria Bartoloměj Příhoda"},  // 35 characters with spaces
};

TEST(MasterListFormats, TextLinesAndBinaryRecords) {
  // Only 99 is seen to give the text name; 0 and the neighbouring 98 both give the binary one.
  EXPECT_EQ(MasterListFileName(99), "SEZNAM.TXT");
  EXPECT_EQ(MasterListFileName(0), "MZ_VKMEN.DTA");
  EXPECT_EQ(MasterListFileName(98), "MZ_VKMEN.DTA");

  const std::string text = BuildMasterListContent(kEntries, true);
  // A text line is 6 bytes of number, a space, 20 bytes of name and a carriage return, 28 in all.
  ASSERT_EQ(text.size(), 2u * 28);
  // The number is right-aligned in its 6 columns. The name has 15 characters, so 5 spaces fill it
  // up to 20.
  EXPECT_EQ(text.substr(0, 28), "     7 " + kam("Nováková Růžena") + "     \r");
  // The number is cut at the right, the name at 20 characters with its spaces.
  EXPECT_EQ(text.substr(28, 28), "123456 " + kam("Dvořák Jan Maria Bar") + "\r");
  EXPECT_EQ(text.find('\n'), std::string::npos);

  const std::string bin = BuildMasterListContent(kEntries, false);
  // A binary record is 4 bytes of number, one byte 0x1c and 28 bytes of name, 33 in all, with no
  // line end between records.
  ASSERT_EQ(bin.size(), 2u * 33);
  // The explicit length 5 is needed because the text contains zero bytes, at which a plain C
  // string would end. 0x1c is 28, the width of the name field, and is the same for the short and
  // the long name.
  EXPECT_EQ(bin.substr(0, 5), std::string("\x07\x00\x00\x00\x1c", 5));
  // Here the spaces inside the name are dropped before padding: 14 letters are left and 14 spaces
  // follow.
  EXPECT_EQ(bin.substr(5, 28), kam("NovákováRůžena") + std::string(14, ' '));
  // 12345678 is 0x00BC614E, stored with the lowest byte first. Unlike the text format, the binary
  // one keeps the whole number.
  EXPECT_EQ(bin.substr(33, 5), std::string("\x4e\x61\xbc\x00\x1c", 5));
  // Without its spaces the name has 31 characters and is cut to 28, so it ends in the middle of
  // the last word.
  EXPECT_EQ(bin.substr(38, 28), kam("DvořákJanMariaBartolomějPříh"));
}

class MasterListCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    // The list is written to and copied from the current period's data folder, which is created
    // here because the tests put files there directly.
    data_ = f_.params().GetPeriodDataDir(0);
    fs::create_directories(data_);
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  samples::CompanyFixture f_;
  std::string data_;
};

TEST_F(MasterListCopyTest, WrittenFileReplacesTheOldOne) {
  std::ofstream(data_ + "SEZNAM.TXT") << "old content that is longer than the list";
  ASSERT_TRUE(WriteMasterListFileAs(&kEntries, "SEZNAM.TXT"));
  // Comparing the whole file shows that nothing of the earlier content is left before or after the
  // list.
  EXPECT_EQ(read_at_vmz_copy(data_ + "SEZNAM.TXT"), BuildMasterListContent(kEntries, true));
  ASSERT_TRUE(WriteMasterListFileAs(&kEntries, "MZ_VKMEN.DTA"));
  // The format follows the file name: the same two entries give two binary records of 33 bytes
  // under this name.
  EXPECT_EQ(fs::file_size(data_ + "MZ_VKMEN.DTA"), 66u);
}

// CheckCopyTarget changes the string it is given, which is why the folders here are not const:
// later steps use the trimmed path with its closing separator.
TEST_F(MasterListCopyTest, CopyTargetIsTrimmedAndMadeWithItsParents) {
  std::string message;
  // Spaces alone count as no path, because the check trims before it looks for an empty value.
  std::string empty = "   ";
  EXPECT_FALSE(CheckCopyTarget(empty, message));
  EXPECT_EQ(message, "Nevyplněná cesta pro kopii !");

  std::string folder = "  " + f_.root() + "medium/a/b  ";
  ASSERT_TRUE(CheckCopyTarget(folder, message)) << message;
  EXPECT_EQ(folder, f_.root() + "medium/a/b/");
  EXPECT_TRUE(fs::is_directory(f_.root() + "medium/a/b"));

  // A plain file stands where a parent folder would be needed, so the folder cannot be created.
  // The message shows the path in its final form, with the closing slash that the caller did not
  // type.
  std::ofstream(f_.root() + "plainfile") << "x";
  std::string blocked = f_.root() + "plainfile/sub";
  EXPECT_FALSE(CheckCopyTarget(blocked, message));
  EXPECT_EQ(message, "Zadanou složku " + f_.root() + "plainfile/sub/ nelze vytvořit!");
}

// The code tells the outcomes apart: -1 when the copy cannot be made, 1 when the user declined to
// overwrite. Callers need both the return value and the code.
TEST_F(MasterListCopyTest, CopyRefusalsAndOverwriteQuestion) {
  ASSERT_TRUE(WriteMasterListFileAs(&kEntries, "MZ_VKMEN.DTA"));
  const std::string target = f_.root() + "medium/";
  std::string message;
  int code = 0;
  EXPECT_FALSE(CopyMasterListFileTo(target, "MISSING.DTA", "X.DTA", message, code));
  EXPECT_EQ(code, -1);
  EXPECT_EQ(message, "Vstupní soubor ( MISSING.DTA ) nenalezen.");
  EXPECT_FALSE(CopyMasterListFileTo(target, "MZ_VKMEN.DTA", "  ", message, code));
  EXPECT_EQ(code, -1);
  EXPECT_EQ(message, "Zadejte prosím název výstupního souboru.");

  // Nothing in this test creates the target folder beforehand, so the copy has to do it. The
  // output name is trimmed, and the result is read back without the spaces.
  ASSERT_TRUE(CopyMasterListFileTo(target, "MZ_VKMEN.DTA", " VKMEN.DTA ", message, code)) << message;
  EXPECT_EQ(read_at_vmz_copy(target + "VKMEN.DTA"), read_at_vmz_copy(data_ + "MZ_VKMEN.DTA"));

  // An existing copy stays unless the user agrees.
  std::ofstream(target + "VKMEN.DTA", std::ios::trunc) << "older copy";
  // The first copy needed no answer because the target did not exist; now one is queued for each
  // attempt, first a refusal and then a consent.
  host_->queue_answer(Answer::No);
  EXPECT_FALSE(CopyMasterListFileTo(target, "MZ_VKMEN.DTA", "VKMEN.DTA", message, code));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(message, "Kopie přerušena uživatelem - zakázal nahrazení souboru.");
  EXPECT_EQ(read_at_vmz_copy(target + "VKMEN.DTA"), "older copy");
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(CopyMasterListFileTo(target, "MZ_VKMEN.DTA", "VKMEN.DTA", message, code));
  EXPECT_EQ(read_at_vmz_copy(target + "VKMEN.DTA"), read_at_vmz_copy(data_ + "MZ_VKMEN.DTA"));
}

// A stored folder on a drive ("D:\\KOPIE") lies where drives.ini maps the
// drive, for the check and for the copy; on a drive the map does not name it
// is refused, and no folder "D:" appears under the working folder.
TEST_F(MasterListCopyTest, AFolderOnADriveLiesWhereItsDriveIsMapped) {
  ASSERT_TRUE(WriteMasterListFileAs(&kEntries, "MZ_VKMEN.DTA"));
  const std::string drive_d = f_.root() + "disk_d";
  fs::create_directories(drive_d);
  for (const bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "D mapped" : "D not mapped");
    // Removes what the mapped pass left behind. Otherwise its copy would still be there in the
    // second pass and the check for a missing file would fail.
    fs::remove_all(drive_d + "/KOPIE");
    platform::DriveMap map;
    map.set_default_letter('C');
    map.set_drive('C', f_.root());
    if (mapped) map.set_drive('D', drive_d);
    // The map is in force until the end of this pass, so each pass resolves the drive with its own
    // map.
    platform::ScopedDriveMap scoped(map);
    std::string folder = "D:\\KOPIE\\MZDY";
    std::string message;
    int code = 0;
    EXPECT_EQ(CheckCopyTarget(folder, message), mapped) << message;
    // The path stays in its drive form and gains the closing backslash even when the check refuses
    // it, so the copy below gets the same text in both passes.
    EXPECT_EQ(folder, "D:\\KOPIE\\MZDY\\");
    EXPECT_EQ(CopyMasterListFileTo(folder, "MZ_VKMEN.DTA", "VKMEN.DTA", message, code), mapped) << message;
    EXPECT_EQ(fs::exists(drive_d + "/KOPIE/MZDY/VKMEN.DTA"), mapped);
    if (!mapped) {
      // The copy writes its own message over the one from the check, so this text comes from the
      // second call.
      EXPECT_EQ(message, "Adresář kopie ( D:\\KOPIE\\MZDY\\ ) nelze založit.");
      EXPECT_EQ(code, -1);
    }
    // On a file system without drive letters "D:" is an ordinary relative name, so an unresolved
    // path would create it in the working folder.
    EXPECT_FALSE(fs::exists("D:"));
  }
}

}  // namespace
}  // namespace pel::services
