// Saving and loading "main.dat" with its backups, and what a damaged or
// unwritable list does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/store/QueryListFile.h"
#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::RecordingClient;
using testing::Slurp;

bool PackFolderIntoStoreForTest(const std::string& client) {
  return PackFolderIntoStore(client + "Data/", client + "Febrix.dta", kDefaultStorePassword, nullptr);
}

// Everything else stays unset or zero, so the size of a saved item depends on the length of its
// name alone. The test with the cut list counts on that.
QueryItem Named(const std::string& name) {
  QueryItem item;
  item.name = name;
  item.created = "5.3.2026 14:07:09";
  item.state = kStateReady;
  return item;
}

class SickLeaveQueryListFile : public ::testing::Test {
 protected:
  // The fixture does not create this folder; the first save has to cope with its absence.
  [[nodiscard]] std::string set() const { return dir_.path() + "Set/"; }
  [[nodiscard]] std::string at(const std::string& name) const { return set() + name; }
  [[nodiscard]] bool has(const std::string& name) const { return fs::exists(at(name)); }
  samples::TempDir dir_;
  RecordingClient client_{true};
};

TEST_F(SickLeaveQueryListFile, SavesKeepThePreviousListAndOneCopyPerMonth) {
  QueryListFile file(set(), client_.messages);
  ASSERT_TRUE(file.Save({}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("main.dat")).size(), 12u);
  EXPECT_FALSE(has("main.old"));  // nothing to keep yet
  // The temporary file must not outlive a successful save.
  EXPECT_FALSE(has("main.tmp"));

  const std::string empty = Slurp(at("main.dat"));
  // Backups hold the list as it was before the save, not the one being saved: after writing A,
  // both copies contain the empty list.
  ASSERT_TRUE(file.Save({Named("A")}, SaveKind::Automatic));
  const std::string one = Slurp(at("main.dat"));
  EXPECT_EQ(Slurp(at("main.old")), empty);  // an empty list is kept like any other
  EXPECT_EQ(Slurp(at("2603.Dat")), empty);

  ASSERT_TRUE(file.Save({Named("A"), Named("B")}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("main.old")), one);
  EXPECT_EQ(Slurp(at("2603.Dat")), one);  // the list before the month's latest save

  // From April on the copy goes to "2604.Dat", named by year and month. "2603.Dat" is no longer
  // touched and keeps the list with A alone, though A and B was the last one saved in March.
  client_.now.month = 4;
  ASSERT_TRUE(file.Save({Named("C")}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("2603.Dat")), one);
  EXPECT_EQ(Slurp(at("2604.Dat")).size(), Slurp(at("main.old")).size());

  std::vector<QueryItem> loaded;
  // A new object has nothing in memory from the saves, so the items must come from the file.
  ASSERT_TRUE(QueryListFile(set(), client_.messages).Load(loaded));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].name, "C");
  EXPECT_TRUE(client_.boxes.empty());
}

TEST_F(SickLeaveQueryListFile, TheCaseTableIsCopiedBesideTheList) {
  samples::write_file_at(at("TabNemPrihl.csv"), "a;b\r\n");
  ASSERT_TRUE(QueryListFile(set(), client_.messages).Save({}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("TabNemPrihl.old")), "a;b\r\n");
}

// A list cut inside an item keeps the items before the cut, and the next
// save, the automatic one too, writes them with what came since: the
// damaged file goes to the backups as every previous list does, and stays
// besides under the save's time.
TEST_F(SickLeaveQueryListFile, ACutListKeepsItsReadableItemsAndTheNextSaveWritesThem) {
  std::string bytes;
  {
    const auto whole = SerializeQueryList({Named("A"), Named("B"), Named("C")});
    bytes.assign(whole.begin(), whole.end());
  }
  // The 20 bytes are the end of C: an unset text (4), the kind with its length (8) and two unset
  // texts (4 + 4). C is thus incomplete while A and B are whole.
  const std::string cut = bytes.substr(0, bytes.size() - 20);
  samples::write_file_at(at("main.dat"), cut);

  QueryListFile file(set(), client_.messages);
  std::vector<QueryItem> items;
  // Load succeeds on a damaged list; the user learns of the loss from the warning alone.
  ASSERT_TRUE(file.Load(items));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "A");
  EXPECT_EQ(items[1].name, "B");
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].kind, 'W');
  EXPECT_NE(client_.boxes[0].text.find(at("main.dat")), std::string::npos) << client_.boxes[0].text;
  // The 3 comes from the count in the header, which lies before the cut and is still readable.
  EXPECT_NE(client_.boxes[0].text.find("načteno 2 z 3 položek"), std::string::npos) << client_.boxes[0].text;

  items.push_back(Named("D"));
  ASSERT_TRUE(file.Save(items, SaveKind::Automatic));
  // Load and Save must go through the same object here, as the note about the damaged file belongs
  // to it. A successful save clears it.
  EXPECT_FALSE(file.keeps_damaged_file());
  EXPECT_EQ(Slurp(at("main.old")), cut);
  EXPECT_EQ(Slurp(at("2603.Dat")), cut);
  // The name is year, month, day, hour and minute of the client's clock: 26 03 05 14 07.
  EXPECT_EQ(Slurp(at("2603051407.Dat")), cut);
  std::vector<QueryItem> again;
  ASSERT_TRUE(QueryListFile(set(), client_.messages).Load(again));
  EXPECT_EQ(again, items);
  // Still the one warning from the first load: neither the save nor reading the repaired list adds
  // another.
  EXPECT_EQ(client_.boxes.size(), 1u) << client_.boxes.back().text;

  // Later saves go on as ever; the copy of the damaged file stays.
  items.push_back(Named("E"));
  ASSERT_TRUE(file.Save(items, SaveKind::Automatic));
  // The clock has not moved, so a second time-stamped copy would have overwritten this one. The
  // unchanged bytes show that only the first save after the damage makes such a copy. It matters
  // because "main.old" has moved on to a newer list.
  EXPECT_EQ(Slurp(at("2603051407.Dat")), cut);
  EXPECT_NE(Slurp(at("main.old")), cut);
}

TEST_F(SickLeaveQueryListFile, AForeignFileLoadsNothingAndIsReplacedAtTheNextSave) {
  samples::write_file_at(at("main.dat"), "PK\x03\x04 not a list");
  QueryListFile file(set(), client_.messages);
  // The stale item shows that Load empties the caller's vector even when it can read nothing. It
  // still returns true, and reports an error ('E') where a cut list only gets a warning ('W').
  std::vector<QueryItem> items{Named("stale")};
  ASSERT_TRUE(file.Load(items));
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].kind, 'E');
  EXPECT_EQ(client_.boxes[0].text, "Nastala chyba při načítání odeslaných položek.(Chybná indikace streamu.), chyba souboru" +
                                       at("main.dat"));
  ASSERT_TRUE(file.Save({}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("main.dat")).size(), 12u);
  // The foreign bytes are not lost: they go through the same two backups as a regular list.
  EXPECT_EQ(Slurp(at("main.old")), "PK\x03\x04 not a list");
  EXPECT_EQ(Slurp(at("2603.Dat")), "PK\x03\x04 not a list");
}

TEST_F(SickLeaveQueryListFile, AFailedWriteLeavesTheListAndKeepsATimeStampedCopy) {
  QueryListFile file(set(), client_.messages);
  ASSERT_TRUE(file.Save({Named("A")}, SaveKind::Automatic));
  const std::string before = Slurp(at("main.dat"));
  // Only the first write fails: the list's; the copy after it works.
  static int writes = 0;
  // The counter is static so that the hook below can use it without a capture. Being static it
  // also outlives the test, so it is reset here for repeated runs in one process.
  writes = 0;
  // The stage is tested before the counter is raised, so other stages do not use up the single
  // failure. The first Write gives 0 and fails; the second gives 1 and passes.
  const auto previous = platform::set_safe_write_failure_hook(
      [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Write && writes++ == 0; });
  const bool saved = file.Save({Named("A"), Named("B")}, SaveKind::Automatic);
  // The hook is put back before any check: an ASSERT that ends the test early would otherwise
  // leave it in place for the tests that follow.
  platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Slurp(at("main.dat")), before);
  ASSERT_FALSE(client_.boxes.empty());
  EXPECT_EQ(client_.boxes[0].text, "Nastala chyba při ukládání dat !!!");
  EXPECT_EQ(client_.boxes[0].kind, 'E');
  // The copy holds the last good list, with A only; the list that could not be written is not in
  // it.
  EXPECT_EQ(Slurp(at("2603051407.Dat")), before);
  EXPECT_FALSE(has("main.tmp"));
}

TEST_F(SickLeaveQueryListFile, InStoreModeTheListAndItsCopiesGoIntoTheStore) {
  // The store lies in the client folder, the set folder below it.
  const std::string client = dir_.path();
  const std::string set_dir = client + "Data/Set/";
  // Written before the packing, so the case table is in the store when the first save looks for
  // it.
  samples::write_file_at(set_dir + "TabNemPrihl.csv", "case\r\n");
  ASSERT_TRUE(PackFolderIntoStoreForTest(client));
  ClientStore store(client, kDefaultStorePassword, true);
  ASSERT_TRUE(store.Open());
  QueryListFile file(set_dir, client_.messages, &store);
  ASSERT_TRUE(file.Save({Named("A")}, SaveKind::Automatic));
  ASSERT_TRUE(file.Save({Named("A"), Named("B")}, SaveKind::Final));
  // The list lives in both places: the store and the set folder must hold the same bytes.
  EXPECT_EQ(store.LoadBytes(set_dir + "main.dat"), Slurp(set_dir + "main.dat"));
  EXPECT_EQ(store.LoadBytes(set_dir + "main.old"), Slurp(set_dir + "main.old"));
  EXPECT_EQ(store.LoadBytes(set_dir + "TabNemPrihl.old"), "case\r\n");
  // The final save leaves a good copy of the store beside it.
  EXPECT_EQ(Slurp(client + "Febrix.old"), Slurp(client + "Febrix.dta"));
  EXPECT_TRUE(client_.boxes.empty());
}

TEST_F(SickLeaveQueryListFile, FilesThatCannotBeDeletedAreReportedOneByOne) {
  // In store mode but never opened, so each deletion fails without a locked or damaged file having
  // to be set up.
  ClientStore closed(dir_.path(), kDefaultStorePassword, true);
  const ClientFolders folders{"/c/In/", "/c/Out/", "/c/Rep/", "/c/Set/", "/c/Export/"};
  DeleteItemFiles(closed, folders, "7", kItemReports, client_.messages);
  // Two boxes for the two reports, "R" and "C": the first failure does not stop the second
  // attempt, and each file is named in its own message.
  ASSERT_EQ(client_.boxes.size(), 2u);
  EXPECT_EQ(client_.boxes[0].text,
            "Nepodařilo se odstranit soubor: /c/Rep/R7.Rep( soubor je buď poškozen, nebo používán jinou aplikací)");
  EXPECT_EQ(client_.boxes[1].text,
            "Nepodařilo se odstranit soubor: /c/Rep/C7.Rep( soubor je buď poškozen, nebo používán jinou aplikací)");
}

}  // namespace
}  // namespace pel::clients::store
