// Removing items with their files, the periodic clean-up, and the text of
// an answer record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/store/QueryListActions.h"
#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::RecordingClient;
using testing::Slurp;

// Each test runs twice, once on plain files and once on a store, and has to give the same results
// in both modes.
class SickLeaveQueryListActions : public ::testing::TestWithParam<bool> {
 protected:
  // The order matters in store mode: the data folder is packed into the store file first, and only
  // then is the store built and opened. The folder is still empty at that point, so the item files
  // enter through SaveBytes in both modes.
  void SetUp() override {
    client_ = dir_.make_dir("Febrix");
    folders_ = {client_ + "Data/In/", client_ + "Data/Out/", client_ + "Data/Rep/", client_ + "Data/Set/",
                client_ + "Export/"};
    if (store_mode()) {
      fs::create_directories(client_ + "Data");
      ASSERT_TRUE(PackFolderIntoStore(client_ + "Data/", client_ + "Febrix.dta", kDefaultStorePassword, nullptr));
    }
    store_ = std::make_unique<ClientStore>(client_, kDefaultStorePassword, store_mode());
    if (store_mode()) {
      ASSERT_TRUE(store_->Open());
    }
    for (const char* id : {"1", "2", "3"}) {
      QueryItem item;
      item.name = std::string("dotaz ") + id;
      item.file_ident = id;
      // Only item 2 is finished; 1 and 3 are waiting. The clean-up test depends on this
      // difference.
      item.state = std::string(id) == "2" ? kStateDone : kStateWaiting;
      items_.push_back(item);
      for (int kind : kAllItemFiles) store_->SaveBytes("x", ItemFilePath(folders_, kind, id));
    }
  }
  [[nodiscard]] bool store_mode() const { return GetParam(); }
  [[nodiscard]] bool has(int kind, const char* id) { return store_->FileExists(ItemFilePath(folders_, kind, id)); }
  // Reads the optional name without a check, so it suits only items that have one, as those from
  // SetUp do.
  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const QueryItem& item : items_) out.push_back(*item.name);
    return out;
  }

  samples::TempDir dir_;
  std::string client_;
  ClientFolders folders_;
  std::unique_ptr<ClientStore> store_;
  std::vector<QueryItem> items_;
};

TEST_P(SickLeaveQueryListActions, TheCurrentItemGoesWithItsFilesAfterTheQuestion) {
  RecordingClient no(true, /*answer_yes=*/false);
  QueryListFile file_no(folders_.set, no.messages, store_.get());
  const QueryListContext asked{*store_, folders_, no.messages, file_no};
  // After a No the index comes back unchanged, and list and files stay.
  EXPECT_EQ(DeleteCurrentItem(items_, 1, asked, true), 1);
  EXPECT_EQ(no.questions.back(), "Opravdu chcete odstranit položku? ( Tato akce je nenávratná ): dotaz 2");
  EXPECT_EQ(items_.size(), 3u);
  EXPECT_TRUE(has(8, "2"));

  // This client is created with false: no question is recorded, and the deletion goes ahead
  // without one.
  RecordingClient hidden(false);
  QueryListFile file(folders_.set, hidden.messages, store_.get());
  const QueryListContext list{*store_, folders_, hidden.messages, file};
  EXPECT_EQ(DeleteCurrentItem(items_, 2, list, true), 1);  // the last one: its predecessor is current
  EXPECT_EQ(names(), (std::vector<std::string>{"dotaz 1", "dotaz 2"}));
  for (int kind : kAllItemFiles) EXPECT_FALSE(has(kind, "3")) << kind;
  EXPECT_TRUE(has(1, "2"));
  EXPECT_TRUE(hidden.questions.empty());
  std::vector<QueryItem> saved;
  // Loads through a new object without a store, so the list must have reached "main.dat" on disk
  // in store mode as well.
  ASSERT_TRUE(QueryListFile(folders_.set, hidden.messages).Load(saved));
  EXPECT_EQ(saved, items_);
}

TEST_P(SickLeaveQueryListActions, SelectedItemsGoAndTheListIsSavedAlsoAfterANo) {
  RecordingClient no(true, /*answer_yes=*/false);
  QueryListFile file_no(folders_.set, no.messages, store_.get());
  // The returned index moves from 0 to 1 although the No leaves all three items in place.
  EXPECT_EQ(DeleteSelectedItems(items_, {true, false, true}, 0, {*store_, folders_, no.messages, file_no}), 1);
  EXPECT_EQ(items_.size(), 3u);
  // Nothing has saved the list before in this test, so the file can only come from the refused
  // call.
  EXPECT_TRUE(fs::exists(folders_.set + "main.dat"));
  EXPECT_EQ(no.questions.back(), "Opravdu chcete vymazat označené položky? ( Tato akce je nenávratná )");

  RecordingClient hidden(false);
  QueryListFile file(folders_.set, hidden.messages, store_.get());
  const int current = DeleteSelectedItems(items_, {true, false, true}, 1, {*store_, folders_, hidden.messages, file});
  EXPECT_EQ(names(), std::vector<std::string>{"dotaz 2"});
  // The result can be -1 while the list still holds an item, so a caller must check it before
  // using it as an index.
  EXPECT_EQ(current, -1);  // no neighbour is left
  EXPECT_FALSE(has(2, "1"));
  EXPECT_FALSE(has(8, "3"));
  EXPECT_TRUE(has(8, "2"));
  // The deletions must already be written out when the call returns; the test itself saves
  // nothing.
  EXPECT_FALSE(store_->has_unsaved_changes());
  EXPECT_TRUE(hidden.boxes.empty());
}

TEST_P(SickLeaveQueryListActions, TheCleanUpKeepsTheAnswersOfFinishedItemsOnly) {
  RecordingClient hidden(false);
  QueryListFile file(folders_.set, hidden.messages, store_.get());
  PeriodicCleanup(items_, {*store_, folders_, hidden.messages, file});
  // The two waiting items lose kinds 3 and 5, the "R" and "C" reports. The finished one keeps only
  // 3 and 8, its "R" and "V" files. Every kind is checked both ways, so a file removed too many
  // fails as surely as one left behind.
  const struct {
    const char* id;
    std::vector<int> kept;
  } expected[] = {{"1", {1, 2, 4, 6, 7, 8}}, {"2", {3, 8}}, {"3", {1, 2, 4, 6, 7, 8}}};
  for (const auto& e : expected)
    for (int kind : kAllItemFiles)
      EXPECT_EQ(has(kind, e.id), std::find(e.kept.begin(), e.kept.end(), kind) != e.kept.end())
          << e.id << " kind " << kind;
  EXPECT_FALSE(store_->has_unsaved_changes());
}

// The second argument names the runs "Plain" and "Store" instead of 0 and 1 in the test output.
INSTANTIATE_TEST_SUITE_P(Modes, SickLeaveQueryListActions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Store" : "Plain"; });

TEST(SickLeaveAnswerRecordText, ShortOr1250TextsAreSingleByteOthersUtf8) {
  // The sixty spaces only add length, so that the declared encoding decides and not the rule for
  // short texts.
  const std::string long_utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(60, ' ') + "č";
  const std::string long_1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + std::string(60, ' ') + "\xE8";
  EXPECT_EQ(AnswerRecordText(long_utf8), long_utf8);
  // All bytes before the last are ASCII and keep their offsets through the conversion. The cut at
  // the old size minus 1 therefore yields the whole converted letter, two bytes in UTF-8.
  EXPECT_EQ(AnswerRecordText(long_1250).substr(long_1250.size() - 1), "č");
  // No encoding is declared here; the shortness alone makes the bytes E1 and FD read as
  // single-byte letters.
  EXPECT_EQ(AnswerRecordText("kr\xE1tk\xFD"), "krátký");
}

}  // namespace
}  // namespace pel::clients::store
