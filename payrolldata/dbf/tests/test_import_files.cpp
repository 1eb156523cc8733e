/*
 * Exercises the choice of files offered for import, the default exchange settings with the checks
 * that refuse clashing ones, and the move of a finished import file to a result folder. The first
 * two groups work on values alone, without a disk. The move tests use a temporary folder and a
 * recording dialog host, so both the files left behind and the texts shown to the user can be
 * checked. Within a move test the steps build on one another: the files left in the target by one
 * move decide the number given by the next, so the steps can't be reordered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

TEST(ImportFileListTest, EachListModeOffersItsPattern) {
  // Mode 2 wants a stamp of exactly eight digits, "_" and six digits. Each near miss breaks one
  // part: 2026013 is a digit short, 2359590 a digit long, one has "-" between the parts and one
  // has a dot inside the date.
  const std::vector<std::string> listing = {
      "KROZVRHY_20260131_235959.txt", "krozvrhy_20260201_080000.TXT", "KROZVRHY_2026013_235959.txt",
      "KROZVRHY_20260131_2359590.txt", "KROZVRHY_20260131-235959.txt", "KROZVRHY_2026.131_235959.txt",
      "KROZVRHY.TXT", "KROZVRHY1.TXT", "krozvrhy2.txt", "KROZVRHY.DBF", "KROZVRHY3.DBF", "KROZVRHY1.OLD.TXT",
      "JINY.TXT", "KROZ.TXT"};
  struct Case {
    int mode;
    const char* extension;
    // Compared as a vector, so the order counts too. The listing is not in this order: the result
    // is sorted by character code, where "." comes before "1", "1" before "_", and capitals before
    // small letters. Mode 4 leaves out KROZVRHY1.OLD.TXT and KROZVRHY_2026.131_235959.txt, which
    // have a second dot.
    std::vector<std::string> offered;
  } cases[] = {
      {2, "TXT", {"KROZVRHY_20260131_235959.txt", "krozvrhy_20260201_080000.TXT"}},
      // The stamped names end in ".txt" whatever the data type.
      {2, "DBF", {"KROZVRHY_20260131_235959.txt", "krozvrhy_20260201_080000.TXT"}},
      {4, "TXT",
       {"KROZVRHY.TXT", "KROZVRHY1.TXT", "KROZVRHY_20260131-235959.txt", "KROZVRHY_20260131_235959.txt",
        "KROZVRHY_20260131_2359590.txt", "KROZVRHY_2026013_235959.txt", "krozvrhy2.txt",
        "krozvrhy_20260201_080000.TXT"}},
      {6, "DBF", {"KROZVRHY.DBF", "KROZVRHY3.DBF"}},
      {0, "TXT", {"KROZVRHY.TXT"}},
      {8, "DBF", {"KROZVRHY.DBF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.extension);
    EXPECT_EQ(ImportFileList(listing, "KROZVRHY", c.mode, c.extension), c.offered);
  }
  // The one file of "any other mode" is offered only when it is there.
  EXPECT_TRUE(ImportFileList({"KROZVRHY1.TXT"}, "KROZVRHY", 0, "TXT").empty());
  // A "?" of a stamped base stands for one character, never the dot.
  EXPECT_EQ(ImportFileList({"MZ_ZMEN_05_2026_20260510_101500.TXT", "mz_zmen_12_2026_20261201_000000.txt",
                            "MZ_ZMEN_5_2026_20260510_101500.TXT", "MZ_ZMEN_05.2026_20260510_101500.TXT",
                            "MZ_ZMEN_05_2026.20260510_101500.TXT", "MZ_ZMENA05_2026_20260510_101500.TXT"},
                           "MZ_ZMEN_??_????", 2, "TXT"),
            (std::vector<std::string>{"MZ_ZMEN_05_2026_20260510_101500.TXT", "mz_zmen_12_2026_20261201_000000.txt"}));
}

// Both sets of defaults met here, 2/4/1/1/1 and 2/1/1/1/1, are also accepted rows of the next
// test, so an untouched default is never refused.
TEST(ImportSettingsTest, DefaultsFollowTheListMode) {
  for (int mode : {0, 2, 4, 6, 7}) {
    SCOPED_TRACE(mode);
    const Type_ParamDb_obj s = DefaultExchangeSettings(mode);
    EXPECT_EQ(s.FileKind, 2);
    EXPECT_EQ(s.CodePage, mode == 2 || mode == 6 ? 4 : 1);
    EXPECT_EQ(s.FieldSeparator, 1);
    EXPECT_EQ(s.RecordSeparator, 1);
    EXPECT_EQ(s.DecimalSeparator, 1);
    EXPECT_TRUE(s.Folder.empty());
  }
  EXPECT_EQ(DataTypeExtension(1), "DBF");
  EXPECT_EQ(DataTypeExtension(2), "TXT");
  // A data type that is neither 1 nor 2 falls back to TXT.
  EXPECT_EQ(DataTypeExtension(0), "TXT");
}

TEST(ImportSettingsTest, ChecksRefuseClashingChoices) {
  struct Case {
    // Each separator has its own numbering, so equal numbers need not clash: field 1 with record 1
    // is accepted, while field 1 with record 4 is refused.
    std::uint8_t kind, code_page, field, record, decimal;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {1, 4, 1, 1, 1, "Pro formát DBF nesmí být kódování Win1250"},
      {2, 4, 1, 1, 1, nullptr},
      {1, 1, 3, 3, 1, nullptr},  // separators mean nothing to a DBF
      {2, 1, 1, 4, 1, "Oddělovač položek a vět nesmí být shodné"},
      {2, 1, 2, 2, 1, "Oddělovač položek a vět nesmí být shodné"},
      {2, 1, 3, 3, 2, "Oddělovač položek a vět nesmí být shodné"},
      {2, 1, 3, 1, 1, "Oddělovač položek a desetin nesmí být shodné"},
      {2, 1, 3, 1, 2, nullptr},
      {2, 1, 1, 1, 1, nullptr},
      {2, 1, 1, 3, 1, "Oddělovač vět a desetin nesmí být shodné"},
      {2, 1, 1, 3, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + std::to_string(c.code_page) + std::to_string(c.field) +
                 std::to_string(c.record) + std::to_string(c.decimal));
    Type_ParamDb_obj s;
    s.FileKind = c.kind;
    s.CodePage = c.code_page;
    s.FieldSeparator = c.field;
    s.RecordSeparator = c.record;
    s.DecimalSeparator = c.decimal;
    // The code page is asked first and the separators only when it passes, so a row expects one
    // text at most.
    const auto refusal = CodePageRefusal(s) ? CodePageRefusal(s) : SeparatorRefusal(s);
    if (c.refusal == nullptr) EXPECT_FALSE(refusal) << *refusal;
    else EXPECT_EQ(refusal.value_or(""), c.refusal);
  }
}

// Gives each test its own folder and a dialog host that records messages instead of showing them.
class MoveProcessedFileTest : public ::testing::Test {
 protected:
  MoveProcessedFileTest() : host_(std::make_unique<platform::RecordingDialogHost>()) {}
  // The cast is unchecked. It holds only while the host given to host_ is the current one, so a
  // test that installs another kind must not call this.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  // Paths are joined as plain text here and in the tests, so each folder has to end in a slash.
  std::string Folder() const { return dir_.path() + "DBF/"; }
  std::string Target() const { return Folder() + "Uspech/"; }
  void Put(const std::string& path, const std::string& content) { pel::samples::write_file_at(path, content); }
  // Read in binary so that the bytes compare unchanged. A missing file reads as an empty text,
  // which then fails the comparison with the expected content.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> TargetFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Target())) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. Sorted by character code, "X.TXT" comes before
    // "X.rtf", because "T" is lower than "r".
    std::sort(names.begin(), names.end());
    return names;
  }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
};

TEST_F(MoveProcessedFileTest, RepeatedNamesAreNumberedAndTheRecordFollowsItsFile) {
  // A first move into a target that is not there yet keeps the name.
  Put(Folder() + "X.TXT", "first");
  Put(Folder() + "X.rtf", "first record");
  EXPECT_TRUE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"X.TXT", "X.rtf"}));
  EXPECT_FALSE(fs::exists(Folder() + "X.TXT"));
  EXPECT_FALSE(fs::exists(Folder() + "X.rtf"));
  EXPECT_TRUE(Host().saw("Importní soubor byl přesunut do složky: \r[ " + Target() + " ] pod názvem [ X.TXT ]\r"
                         "A záznam chyb a varování byl přesunut do té samé složky pod názvem [ X.rtf ]"));

  // The second renames the first to number 1 and becomes number 2.
  Put(Folder() + "X.TXT", "second");
  Put(Folder() + "X.rtf", "second record");
  EXPECT_TRUE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"X_001.TXT", "X_001.rtf", "X_002.TXT", "X_002.rtf"}));
  EXPECT_EQ(Read(Target() + "X_001.TXT"), "first");
  EXPECT_EQ(Read(Target() + "X_001.rtf"), "first record");
  EXPECT_EQ(Read(Target() + "X_002.TXT"), "second");
  EXPECT_EQ(Read(Target() + "X_002.rtf"), "second record");

  // The third, without a record, becomes number 3 and says nothing of one.
  Host().clear();
  // The host was cleared first because the two earlier moves did report a record, and their texts
  // would spoil the check below that none is mentioned.
  Put(Folder() + "X.TXT", "third");
  EXPECT_TRUE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_EQ(Read(Target() + "X_003.TXT"), "third");
  EXPECT_FALSE(fs::exists(Target() + "X_003.rtf"));
  EXPECT_TRUE(Host().saw(" ] pod názvem [ X_003.TXT ]"));
  EXPECT_FALSE(Host().saw("A záznam chyb"));
}

TEST_F(MoveProcessedFileTest, NumberingFindsTheFirstFreeNumberAndOverwritesNothing) {
  // Only numbered files: the next number.
  Put(Target() + "X_001.TXT", "1");
  Put(Target() + "X_002.TXT", "2");
  Put(Folder() + "X.TXT", "new");
  EXPECT_TRUE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_EQ(Read(Target() + "X_003.TXT"), "new");

  // The plain name beside a number 1: number 1 is kept, the plain one too,
  // and the new file takes the first free number.
  Put(Target() + "X.TXT", "plain");
  Put(Folder() + "X.TXT", "newer");
  EXPECT_TRUE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_EQ(Read(Target() + "X_001.TXT"), "1");
  EXPECT_EQ(Read(Target() + "X.TXT"), "plain");
  // Numbers 1 and 2 were there from the start and 3 came from the move above, so 4 is the first
  // free one.
  EXPECT_EQ(Read(Target() + "X_004.TXT"), "newer");
}

TEST_F(MoveProcessedFileTest, AFileThatCannotBeMovedStaysAndIsOfferedAgain) {
  // A missing file (another user took it): the unnumbered text.
  EXPECT_FALSE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_TRUE(Host().saw("Kontaktujte svého IT (i naši firmu) s tímto hlášením:\rNepodařil se přesun souboru [ X.TXT ] "
                         "do jedné ze složek: Uspech / Neuspech\r[ " + Target() + " ]\r"
                         "Příště se bude nabízet znovu k Importu"));
  EXPECT_FALSE(Host().saw("Importní soubor byl přesunut"));
  // A numbered one names its new name; the record is not moved without
  // its file.
  Host().clear();
  Put(Target() + "X.TXT", "old");
  Put(Folder() + "X.rtf", "record");
  // The source X.TXT was never written, so the move fails. The text still names X_002.TXT, as the
  // plain name in the target counts as number 1.
  EXPECT_FALSE(MoveProcessedFile(Folder(), Target(), "X", "TXT"));
  EXPECT_TRUE(Host().saw("[ X.TXT ] pod novým jménem [ X_002.TXT ]\rdo jedné ze složek: Uspech / Neuspech + [ " +
                         Target() + " ]\rPříště se bude nabízet znovu k Importu"));
  EXPECT_TRUE(fs::exists(Folder() + "X.rtf"));
  // A name with a folder part is never moved.
  Put(dir_.path() + "Y.TXT", "outside");
  // The joined path does lead to the existing Y.TXT, so the refusal comes from the name and not
  // from a missing file.
  EXPECT_FALSE(MoveProcessedFile(Folder(), Target(), "../Y", "TXT"));
  EXPECT_TRUE(fs::exists(dir_.path() + "Y.TXT"));
}

}  // namespace
