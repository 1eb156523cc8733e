// The posting templates: the trailer with the number series, the bytes
// written back, the look-up by accounts and the saves that would lose data.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/killed_child.h"
#include "platform/bytes/record.h"
#include "records/layouts/pohpred.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::save_in_edit;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

// The file of posting templates holds records with an abbreviation, a debit and a credit account,
// and closes with a trailer whose two accounts are -33 and whose abbreviation is the number
// series. The tests build such records with template_record, load them into TExtObjectListPohPred,
// change the list and save it through save_in_edit. The file is then compared byte for byte,
// whether the save succeeded or was refused. The recording host set up by the fixture lets the
// tests check the messages as well.
std::vector<std::uint8_t> template_record(const std::string& abbreviation, std::int32_t debit,
                                          std::int32_t credit) {
  std::vector<std::uint8_t> r(kPohPredFileRecordLength, 0);
  const std::string bytes = core::FromUtf8(4, abbreviation);
  // The length is taken after the conversion from UTF-8, since "MZDY-Výr" has one byte more in the
  // source than it has letters.
  r[4] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + 5);
  platform::ByteView rec(r);
  rec.set(pohpred::UCETMD, debit);
  rec.set(pohpred::UCETD, credit);
  return r;
}

// host points to the recorder that record_dialogs installs through dialogs, so it is of use just
// as long as dialogs lives.
struct Templates : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetUcPohPredFilePath();
  }
  bool save(TExtObjectListPohPred& list) { return save_in_edit(list, true); }
  samples::CompanyFixture company{{.company = 6, .month = 1}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

TEST_F(Templates, TrailerCarriesTheSeriesAndTheBytesComeBack) {
  const auto original = joined({template_record("MZDY-Výr", 521, 331), template_record("SP", 524, 336),
                                template_record("MZ2026", -33, -33)});
  write_bytes_making_folder(path, original);
  TExtObjectListPohPred list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // Three records in the file but two templates: the trailer is taken out of the list and its text
  // becomes the number series.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NumberSeries(), "MZ2026");
  EXPECT_EQ(list.AbbreviationFor(521, 331), "MZDY-Výr");
  // Debit and credit are not interchangeable; a pair that is not found gives an empty text.
  EXPECT_EQ(list.AbbreviationFor(331, 521), "");
  EXPECT_EQ(list.RecordAt(1)->ItemText("Zkratka"), "SP");
  EXPECT_EQ(list.RecordAt(1)->ItemInteger("UcetD"), 336);
  EXPECT_EQ(list.RecordAt(2), nullptr);
  // The message names the last valid index and the one asked for.
  EXPECT_TRUE(host->saw("CHYBA: PohPred - Počet prvků je menší než hledaný Index: 1 < 2"));
  ASSERT_TRUE(save(list));
  EXPECT_EQ(file_bytes(path), original);

  // Entered with blanks around it, stored without; a longer series is cut.
  ASSERT_TRUE(list.RecordAt(0)->SetItemByKey("Zkratka", "  PŘ 1  "));
  // The series is cut to ten letters: "ŘADA-2026-XYZ" becomes "ŘADA-2026-". The limit counts
  // letters, as "Ř" alone takes two bytes in UTF-8.
  list.SetNumberSeries("ŘADA-2026-XYZ");
  // With "SP" gone the file must shrink from three records to two, and the trailer must move up
  // behind the one template left.
  list.Delete(1);
  ASSERT_TRUE(save(list));
  EXPECT_EQ(file_bytes(path),
            joined({template_record("PŘ 1", 521, 331), template_record("ŘADA-2026-", -33, -33)}));
}

TEST_F(Templates, EmptyListsAndFilesWithoutTrailer) {
  write_bytes_making_folder(path, joined({template_record("A", 1, 2), template_record("B", 3, 4)}));
  TExtObjectListPohPred list;
  // Set before the load, to show that a file without a trailer does not wipe the series.
  list.SetNumberSeries("STARÁ");
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.NumberSeries(), "STARÁ");  // no trailer: the series stays

  // Clear drops the templates but not the series, so the save writes a file made of the trailer
  // alone.
  list.Clear();
  ASSERT_TRUE(save(list));
  EXPECT_EQ(file_bytes(path), template_record("STARÁ", -33, -33));  // exactly one trailer
}

// Both rounds start from the same file and must leave it untouched: one list lacks a template, the
// other holds one that would pass for the trailer.
TEST_F(Templates, SavesThatWouldLoseTemplatesAreRefused) {
  const auto original = joined({template_record("A", 1, 2), template_record("B", 3, 4),
                                template_record("Ř", -33, -33)});
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "template with -33");
    write_bytes_making_folder(path, original);
    // Forgets the messages of the round before, so that the count of one at the end belongs to
    // this save.
    host->clear();
    TExtObjectListPohPred list;
    // The filter lets through template A with debit 1. Saving that list would delete B from the
    // file.
    ASSERT_EQ(list.Load(filtered ? core::TItemFilter([](core::TObject* o, int) {
                return static_cast<Type_PohPred_obj*>(o)->DebitAccount() == 1;
              })
                                 : core::TItemFilter()),
              core::LoadResult::Loaded);
    if (!filtered) {
      // With -33 on both sides B looks exactly like the trailer, and the next load would take its
      // abbreviation for the number series.
      ASSERT_TRUE(list.RecordAt(1)->SetItemByKey("UceMD", "-33"));
      ASSERT_TRUE(list.RecordAt(1)->SetItemByKey("UcetD", "-33"));
    }
    EXPECT_FALSE(save(list));
    EXPECT_EQ(file_bytes(path), original);
    EXPECT_EQ(host->entries().size(), 1u);
  }
}

// A save the disk refuses half-way (here: the file may not grow past its
// former size) leaves the former templates as they were, never the first
// new ones over the old with the rest and the series gone.
TEST_F(Templates, ASaveTheDiskRefusesHalfWayKeepsTheFormerTemplates) {
  const auto original = joined({template_record("A", 1, 2), template_record("B", 3, 4),
                                template_record("Ř", -33, -33)});
  write_bytes_making_folder(path, original);
  // The limit is three records, while the save needs 2 + 20 templates and the trailer, 23 in all.
  // A write straight over the file would fail after the third record.
  const auto limit = static_cast<rlim_t>(original.size());
  // The limit holds for the whole process, and a lowered hard limit cannot normally be raised
  // again, so it is set in a child and the other tests stay free of it.
  const int result = testsupport::RunInChild([limit] {
    // By default this signal ends the process at the first write past the limit. Ignored, it lets
    // the write fail with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    TExtObjectListPohPred list;
    if (list.Load(nullptr) != core::LoadResult::Loaded) return false;
    for (int i = 0; i < 20; ++i) {
      const auto bytes = template_record("N" + std::to_string(i), 100 + i, 200 + i);
      TPohPredRecord r{};
      std::copy_n(bytes.begin(), r.size(), r.begin());
      list.Add(std::make_unique<Type_PohPred_obj>(r));
    }
    // Set after the load and the additions, so that it is the save that meets the limit.
    rlimit lim{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    // The child reports success when the save says it failed.
    return !pel::payrolldata::test::save_in_edit(list, false);
  });
  EXPECT_EQ(result, 0);
  // Read in the parent after the child has ended, so this is what the failed save really left on
  // disk.
  EXPECT_EQ(file_bytes(path), original);
}
