// The services around the master file: its length and label checks, the
// re-labelling, the companion file, the module archives, the holiday
// entitlement by category and the two row filters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/files/file_utils.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TKmenStream.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

// Creates the parent folders first, because a stream does not make them and the write would be
// lost without an error. Old content is truncated. The unnamed stream closes at the end of the
// statement, so the bytes are on disk before the caller's next step.
void WriteMasterFileServices(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}
// Returns the raw bytes. A file that cannot be opened reads as an empty string, the same as an
// empty file, so tests that care about the difference ask fs::exists as well.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Two different plants are set up on purpose: the files are written for plant 3 while the
// installed period says plant 7. A label that shows 7 was therefore written by the code under test
// and not by the fixture.
struct MasterFileServices : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, since h is null afterwards. dialogs holds the
    // owner, so host is valid as long as dialogs is.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  base::TParamSpust_obj& sp() { return files.company().params(); }
  std::string master() { return sp().GetMasterFilePath(); }
  // Opens a stream of its own for each call and returns the label by value, as the stream is gone
  // on return. A failed read is recorded by EXPECT but does not stop the test.
  base::TFileLabel label_of(const std::string& path) {
    auto s = master::TKmenStream::CreateForRead(path);
    EXPECT_EQ(s->ReadFileLabel('K', false), base::TReadLockResult::Read);
    return *s->Label();
  }

  testsupport::PeriodFilesFixture files{{.month = 5, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .plant = 7}};
  // Members are initialised in the order they are declared, so this must stay below period, whose
  // Install it calls.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

// Runs both archive functions through the same five cases, so the payroll and the personnel
// archive are held to the same behaviour.
TEST_F(MasterFileServices, ModuleArchivesAreDeletedOrKeptUnderTheUnderscoreName) {
  struct Case {
    const char* what;
    bool archive, retired, delete_only;
    bool result;
    const char* archive_after;  // "" gone
    const char* retired_after;
    std::size_t messages;
  };
  // The contents tell which file survived: the archive is written as "new" and the underscore copy
  // as "old". "moved over an old copy" must end with "new" under the underscore name, while
  // "delete only" leaves "old" alone. "nothing to move" fails with one message, and the old copy
  // is gone all the same.
  const Case cases[] = {
      {"delete only", true, true, true, true, "", "old", 0},
      {"delete only without an archive", false, false, true, true, "", "", 0},
      {"moved", true, false, false, true, "", "new", 0},
      {"moved over an old copy", true, true, false, true, "", "new", 0},
      {"nothing to move", false, true, false, false, "", "", 1},
  };
  struct Module {
    std::string folder, stem;
    bool (*retire)(bool);
  };
  const Module modules[] = {{sp().GetModuleDir(0), "MZARCH", RetirePayrollArchiveZip},
                            {sp().GetPersonnelModuleDir(), "PEARCH", RetirePersonnelArchiveZip}};
  for (const Module& m : modules) {
    for (const Case& c : cases) {
      // Messages are counted per case, so those of the case before are dropped first.
      host->clear();
      const std::string archive = m.folder + m.stem + ".ZIP", retired = m.folder + m.stem + "_.ZIP";
      fs::remove(archive);
      fs::remove(retired);
      if (c.archive) WriteMasterFileServices(archive, "new");
      if (c.retired) WriteMasterFileServices(retired, "old");
      EXPECT_EQ(m.retire(c.delete_only), c.result) << m.stem << ": " << c.what;
      EXPECT_EQ(fs::exists(archive) ? Read(archive) : "", c.archive_after) << m.stem << ": " << c.what;
      EXPECT_EQ(fs::exists(retired) ? Read(retired) : "", c.retired_after) << m.stem << ": " << c.what;
      EXPECT_EQ(host->entries().size(), c.messages) << m.stem << ": " << c.what;
    }
  }
  // Relies on the order of both tables: the last case run is "nothing to move" for the personnel
  // module, and its message is still in the host.
  EXPECT_EQ(host->entries().back().message.text,
            "Nepodařilo se přejmenovat-smazat soubor " + sp().GetPersonnelModuleDir() +
                "PEARCH.ZIP\rKontaktujte prosím naši firmu s touto informací. Děkujeme.");
}

TEST_F(MasterFileServices, PersonnelArchiveThatCannotTakeAFileIsDiscarded) {
  const std::string zip = sp().GetPersonnelDir() + "PERS.ZIP";
  const std::string file = sp().GetPersonnelDir() + "17_MZVH.TAB";
  WriteMasterFileServices(file, "history");
  // No archive: nothing to update, nothing made.
  EXPECT_TRUE(UpdatePersonnelZip(file));
  EXPECT_FALSE(fs::exists(zip));
  // An archive that is no archive cannot take the file: it goes.
  WriteMasterFileServices(zip, "not a zip");
  // The failed update costs the archive but not the file that was to go into it. The discard at
  // the end finds no archive and still reports success.
  EXPECT_FALSE(UpdatePersonnelZip(file));
  EXPECT_FALSE(fs::exists(zip));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(DiscardPersonnelZip());
}

// Zeros in the stored column show which categories set a value of their own. Nonzero ones show
// what happens to an existing value: 7 replaces 10 by 250, 4 clears 187 to 0, while 5 and 9 keep
// what they find, even the negative -55.
TEST_F(MasterFileServices, AnnualHolidayFollowsTheCategory) {
  struct Case {
    std::uint8_t category;
    std::int16_t stored, expected;
  };
  const Case cases[] = {{0, 0, 200}, {1, 0, 400}, {3, 0, 300}, {8, 0, 300}, {4, 187, 0},
                        {6, 0, 250}, {7, 10, 250}, {5, 187, 187}, {9, -55, -55}};
  for (const Case& c : cases) {
    master::KmenRecord rec;
    rec.f().set_u8(kmen::KATPRODOV, c.category);
    rec.f().set_i16(kmen::ROCNINAROKDOV, c.stored);
    SetAnnualHolidayByCategory(rec.f());
    EXPECT_EQ(rec.f().i16(kmen::ROCNINAROKDOV), c.expected) << int(c.category);
  }
}

TEST_F(MasterFileServices, MasterFileLengthAndEmptyFiles) {
  // No file passes.
  EXPECT_TRUE(CheckMasterFileLength());
  EXPECT_TRUE(RelabelMasterFile());
  EXPECT_TRUE(CheckMasterFileLabel());
  // An empty file is deleted by either.
  for (bool (*check)() : {&CheckMasterFileLength, &RelabelMasterFile}) {
    // Written anew in each round, because the check before it has deleted the file.
    WriteMasterFileServices(master(), "");
    EXPECT_TRUE(check());
    EXPECT_FALSE(fs::exists(master()));
  }
  files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  EXPECT_TRUE(CheckMasterFileLength());
  // Covers all the steps so far: neither the missing file nor the two deletions told the user
  // anything.
  EXPECT_TRUE(host->entries().empty());
  // A piece of a record at the end.
  std::ofstream(master(), std::ios::binary | std::ios::app) << "xyz";
  // Three extra bytes leave a length that is no whole number of records. The length check reports
  // it, and the re-labelling below refuses the same file.
  EXPECT_FALSE(CheckMasterFileLength());
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_NE(host->entries()[0].message.text.find("kmene"), std::string::npos);
  EXPECT_FALSE(RelabelMasterFile());
}

TEST_F(MasterFileServices, RelabellingChangesThePlantAndKeepsThePeriod) {
  files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  const base::TFileLabel before = label_of(master());
  // Must hold before the change, or the later 7 would prove nothing.
  ASSERT_EQ(before.PlantNumber, 3);
  ASSERT_TRUE(RelabelMasterFile());
  const base::TFileLabel after = label_of(master());
  EXPECT_EQ(after.PlantNumber, 7);
  EXPECT_EQ(after.RecordLength, kmen::kSize);
  EXPECT_EQ(after.Year, before.Year);
  EXPECT_EQ(after.Month, before.Month);
  EXPECT_EQ(after.StateLetter, before.StateLetter);
  EXPECT_EQ(after.KindLetter, 'K');

  // Another user holding the label refuses the change.
  auto other = master::TKmenStream::CreateWithSecondFile(master());
  // The second argument is true here and false in label_of: this stream keeps hold of the label
  // until it is reset.
  ASSERT_EQ(other->ReadFileLabel('K', true), base::TReadLockResult::Read);
  // Differs from the 7 already in the label, so the last check can tell a refused change from one
  // that was made.
  period.plant = 9;
  EXPECT_FALSE(RelabelMasterFile());
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.caption, "Nelze \"zamknout\"");
  EXPECT_EQ(host->entries().back().message.text, "Se jmenovkou souboru kmene se právě pracuje, data nelze měnit");
  other.reset();
  EXPECT_EQ(label_of(master()).PlantNumber, 7);
}

// Opening the master file makes its missing companion file, with its label.
TEST_F(MasterFileServices, OpeningTheMasterFileMakesItsMissingCompanionWithItsLabel) {
  files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  const std::string path = master::TKmenStream::CompanionPathOf(master());
  // Removed in case writing the master file already made it, so that the open below has to create
  // it.
  fs::remove(path);
  (void)master::TKmenStream::CreateWithSecondFile(master());
  ASSERT_TRUE(fs::exists(path));
  master::TKmenStream2 s(path, base::TOpenSpec::ForRead(0));
  ASSERT_EQ(s.ReadFileLabel('K', false), base::TReadLockResult::Read);
  EXPECT_EQ(s.Label()->KindLetter, 'K');
  // The master file was written for plant 3, so the 7 shows that the new label follows the
  // installed period and is not copied from the master file.
  EXPECT_EQ(s.Label()->PlantNumber, 7);
}

}  // namespace
}  // namespace pel::payrolldata
