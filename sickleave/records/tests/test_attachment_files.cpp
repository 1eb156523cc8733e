/*
 * Runs CheckAttachmentFiles on notice records whose file paths point to real files of a chosen
 * size, and compares the returned count, the error flag and the dialog text. Paths set earlier
 * stay in the record, so later checks build on them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/files/tests/file_test_support.h"
#include "records/layouts/dpnattachment.h"
#include "sickleave/records/AttachmentFiles.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave::dpn {
namespace {

class AttachmentFiles : public base::test::FileLayerTest {
 protected:
  static void attach(Type_Dpn_obj& a, int file, const std::string& path) {
    a.Fields().set(dpnattachment::FILE_PATH, file, path);
  }
  std::string sized(const std::string& name, std::size_t bytes) {
    return make(name, std::string(bytes, 'x'));
  }
};

TEST_F(AttachmentFiles, CountsTheFilesThatCanBeSent) {
  Type_Dpn_obj a = test::notice("D", 4, "");
  attach(a, 1, sized("pn.pdf", 10));
  attach(a, 3, sized("big.pdf", 2048001));
  // Starts as true so that the false below proves the call itself clears it.
  bool error = true;
  // The file of 2048001 bytes brings a message but still counts: slots 1 and 3 give 2.
  EXPECT_EQ(CheckAttachmentFiles(a, true, error, false), 2);
  EXPECT_FALSE(error);
  EXPECT_TRUE(dialogs_->saw("větší než 2MB"));

  attach(a, 4, "C:\\x");  // shorter than 7 characters
  // With these flags the short path is passed over; with the opposite ones it voids both good
  // files.
  EXPECT_EQ(CheckAttachmentFiles(a, false, error, true), 2);
  EXPECT_FALSE(error);
  EXPECT_EQ(CheckAttachmentFiles(a, true, error, false), 0);
  EXPECT_TRUE(error);
  EXPECT_TRUE(dialogs_->saw("Příloha č.:4 C:\\x"));

  Type_Dpn_obj b = test::notice("D", 4, "");
  attach(b, 1, sized("empty.pdf", 0));
  EXPECT_EQ(CheckAttachmentFiles(b, true, error, false), 0);
  EXPECT_TRUE(dialogs_->saw("nulovou velikost"));
  // Replaces the empty file in slot 1.
  attach(b, 1, path("missing.pdf"));
  EXPECT_EQ(CheckAttachmentFiles(b, true, error, false), 0);
  EXPECT_TRUE(dialogs_->saw("neexistuje v zadané složce"));

  EXPECT_EQ(CheckAttachmentFiles(test::notice("D", 1, "1"), false, error, false), 0);
  EXPECT_TRUE(dialogs_->saw("není záznamem typu: Příloha PN"));
}

}  // namespace
}  // namespace pel::sickleave::dpn
