// The item list file "main.dat" of the e-submission client: its bytes, a
// damaged or foreign file, and that every save leaves a whole list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/QueryListFile.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::kovralink {
namespace {

namespace fs = std::filesystem;
using store::QueryListFile;
using store::SaveKind;
using store::testing::RecordingClient;
using store::testing::Slurp;

// Checks the list file through its bytes on disk: a list is saved, main.dat is compared raw, cut
// or replaced, and then loaded by a QueryListFile that did not write it, so what comes back can
// only come from the file. Le32 and TextValue rebuild the format independently: numbers are four
// bytes, low byte first (180 is B4 00 00 00), and texts carry their size in front. One recorder
// gathers the message boxes of all the QueryListFile objects in a test, so its count covers savers
// and loaders together.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// The size counts the closing zero byte: "42" becomes 3, '4', '2', 0, seven bytes in all. An empty
// text is a bare size of 0 instead, so the expected bytes use Le32(0) for it and not
// TextValue("").
std::string TextValue(const std::string& windows1250) { return Le32(windows1250.size() + 1) + windows1250 + '\0'; }

SubmissionItem SmallItem() {
  SubmissionItem item;
  item.name = "Č";  // one letter outside ASCII: 0xC8 in Windows-1250
  item.created = "5.3.2026";
  item.file_ident = "42";
  SetItemState(item, kStateReady);
  item.time_difference = 180;
  item.kind = 24;
  return item;
}

class KovralinkListFile : public ::testing::Test {
 protected:
  [[nodiscard]] std::string set() const { return dir_.path() + "Set/"; }
  [[nodiscard]] std::string at(const std::string& name) const { return set() + name; }
  // Each call makes a new object over the same folder and recorder. A test that depends on what a
  // load left behind must go on with the same object, as the damaged-file test does for its saves.
  QueryListFile File() { return QueryListFile(set(), client_.messages, nullptr, store::SubmissionListLayout()); }
  samples::TempDir dir_;
  RecordingClient client_{true};
};

TEST_F(KovralinkListFile, WritesTheListByteForByte) {
  QueryListFile file = File();
  ASSERT_TRUE(file.Save({}, SaveKind::ByUser));
  // The second field counts everything after the tag, itself and the item count included: 8 for an
  // empty list, in a file of 12 bytes.
  EXPECT_EQ(Slurp(at("main.dat")), std::string("ODRD") + Le32(8) + Le32(0));

  ASSERT_TRUE(file.Save({SmallItem()}, SaveKind::ByUser));
  std::string values = TextValue("\xC8") + TextValue("5.3.2026") + TextValue("P\xF8ipravena k odesl\xE1n\xED");
  // Values 3 to 10: seven empty ones and, at 6, the file_ident. Name, creation date and state text
  // took 0 to 2; a value is known only by its place, so the order must hold.
  for (int i = 3; i <= 10; ++i) values += i == 6 ? TextValue("42") : Le32(0);
  values += Le32(4) + Le32(2);                // state
  values += Le32(0);                          // address
  values += Le32(8) + std::string(8, '\0');   // next time 0.0
  values += Le32(4) + Le32(180);              // interval
  values += Le32(0) + Le32(0);                // reserve, kind text
  values += Le32(4) + Le32(24);               // kind, the last value
  // For this item the values take 128 bytes, so the length field holds 136 and the file is 140
  // bytes long.
  const std::string expected = std::string("ODRD") + Le32(static_cast<std::uint32_t>(8 + values.size())) + Le32(1) + values;
  EXPECT_EQ(Slurp(at("main.dat")), expected);

  std::vector<SubmissionItem> read;
  ASSERT_TRUE(File().Load(read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], SmallItem());
  EXPECT_TRUE(client_.boxes.empty());
}

TEST_F(KovralinkListFile, EverySaveLeavesAWholeListFile) {
  QueryListFile file = File();
  SubmissionItem second = SmallItem();
  second.name = "B";
  ASSERT_TRUE(file.Save({SmallItem()}, SaveKind::ByUser));
  ASSERT_TRUE(file.Save({SmallItem(), second}, SaveKind::Automatic));
  // No save waits for the close: the newest list is main.dat itself.
  EXPECT_FALSE(fs::exists(at("main.tmp")));
  std::vector<SubmissionItem> read;
  ASSERT_TRUE(File().Load(read));
  EXPECT_EQ(read.size(), 2u);
  EXPECT_FALSE(Slurp(at("main.old")).empty());
}

TEST_F(KovralinkListFile, AListThatCannotBeWrittenLeavesMainDatAsItWas) {
  QueryListFile file = File();
  ASSERT_TRUE(file.Save({SmallItem()}, SaveKind::ByUser));
  const std::string before = Slurp(at("main.dat"));
  // A directory that is not empty can neither be opened for writing nor be replaced by renaming a
  // file over it.
  fs::create_directories(at("main.tmp/blocked"));  // nothing can take the temporary name
  EXPECT_FALSE(file.Save({SmallItem(), SmallItem()}, SaveKind::ByUser));
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].text, "Nastala chyba při ukládání dat !!!");
  EXPECT_EQ(client_.boxes[0].kind, 'W');
  EXPECT_EQ(Slurp(at("main.dat")), before);
  EXPECT_EQ(Slurp(at("2603051407.Dat")), before);
}

TEST_F(KovralinkListFile, AnItemWithoutImportDateTakesItsSendDate) {
  SubmissionItem undated = SmallItem();
  undated.created = " - - ";
  undated.sent = "4.3.2026 9:00:00";
  ASSERT_TRUE(File().Save({undated}, SaveKind::ByUser));
  std::vector<SubmissionItem> read;
  ASSERT_TRUE(File().Load(read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].created, "4.3.2026 9:00:00");
}

TEST_F(KovralinkListFile, ADamagedFileIsToldAndLosesNothing) {
  QueryListFile writer = File();
  SubmissionItem b = SmallItem();
  b.name = "B";
  ASSERT_TRUE(writer.Save({SmallItem(), b, SmallItem()}, SaveKind::ByUser));
  std::string bytes = Slurp(at("main.dat"));
  // The cut takes the eight bytes of the third item's kind and two of the empty value's size
  // before it. The count field still says 3, hence the 3/2 in the message.
  bytes.resize(bytes.size() - 10);  // the third item is cut
  samples::write_file_at(at("main.dat"), bytes);

  QueryListFile file = File();
  std::vector<SubmissionItem> items;
  // Damage still counts as a load: the items before the cut are returned with true, while an
  // unreadable file gives false.
  EXPECT_TRUE(file.Load(items));
  EXPECT_EQ(items.size(), 2u);
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].text,
            "Nastala chyba při načítání odeslaných položek.(Chyba při načítání dat - data byla poškozena(požadovaný "
            "počet 3/načítaný počet 2).), chyba souboru" + at("main.dat"));
  EXPECT_EQ(client_.boxes[0].kind, 'W');

  // An automatic save does not write over it; a save of the window keeps the
  // damaged file under a time-stamped name first.
  EXPECT_FALSE(file.Save(items, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("main.dat")), bytes);
  ASSERT_TRUE(file.Save(items, SaveKind::ByUser));
  EXPECT_EQ(Slurp(at("2603051407.Dat")), bytes);
}

TEST_F(KovralinkListFile, ForeignShortAndUnreadableFiles) {
  fs::create_directories(set());
  samples::write_file_at(at("main.dat"), "ODRX" + Le32(8) + Le32(0));
  QueryListFile file = File();
  // Starts filled, so that the empty list afterwards shows that Load cleared it.
  std::vector<SubmissionItem> items{SmallItem()};
  EXPECT_TRUE(file.Load(items));
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].text,
            "Nastala chyba při načítání odeslaných položek.(Chybná indikace streamu.), chyba souboru" + at("main.dat"));
  EXPECT_TRUE(file.keeps_damaged_file());  // not written over by the next automatic save
  EXPECT_FALSE(file.Save({}, SaveKind::Automatic));
  EXPECT_EQ(Slurp(at("main.dat")).substr(0, 4), "ODRX");

  // Under 12 bytes: an empty list, nothing told.
  client_.boxes.clear();
  samples::write_file_at(at("main.dat"), "ODRD" + Le32(8));
  items = {SmallItem()};
  EXPECT_TRUE(File().Load(items));
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(client_.boxes.empty());
}

TEST_F(KovralinkListFile, AFileThatCannotBeReadLeavesTheListUnloaded) {
  if (geteuid() == 0) GTEST_SKIP() << "a file the owner may not read needs a user other than root";
  ASSERT_TRUE(File().Save({SmallItem()}, SaveKind::ByUser));
  std::vector<SubmissionItem> items;
  fs::permissions(at("main.dat"), fs::perms::none);
  EXPECT_FALSE(File().Load(items));
  // Restored before the first ASSERT, which would leave the test at once on failure.
  fs::permissions(at("main.dat"), fs::perms::owner_all);
  ASSERT_EQ(client_.boxes.size(), 1u);
  EXPECT_EQ(client_.boxes[0].text, "Nastala chyba při načítání odeslaných položek , chyba souboru" + at("main.dat"));
}

}  // namespace
}  // namespace pel::clients::kovralink
