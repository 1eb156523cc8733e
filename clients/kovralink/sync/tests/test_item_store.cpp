// The e-submission client's store "QVX.dta" over the shared client store,
// its monthly archive, and the hand-over of finished items from the normal
// instance to the archive instance through the transfer folders.
#include <gtest/gtest.h>
#include <zip.h>

#include <strings.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/kovralink/sync/ItemStore.h"
#include "clients/kovralink/sync/tests/item_fakes.h"
#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::kovralink::sync {
namespace {

namespace fs = std::filesystem;
using store::kDefaultStorePassword;
using store::testing::RecordingClient;
using store::testing::Slurp;
using testing::FakeItemList;
using testing::Item;

// Covers the way of an item's files: their names, their place in the packed store, the transfer to
// the archive instance and the monthly archive. ItemArchive joins a ClientStore, an item list and
// a set of places. In the normal instance it copies finished items' files and a serialized set
// into the archive folder's "Import/" and drops them on its own side. In the archive instance
// ImportArchiveSets takes them in and removes "Import/" only once the list is saved. Most tests
// use real store files in a temporary folder and the in-memory list.
TEST(KovralinkItemFiles, NamesFoldersAndArchiveNames) {
  const struct {
    int kind;
    const char* name;
    const char* folder;
  } kinds[] = {{1, "I12.Xml", "In"},  {2, "O12.Xml", "Out"}, {3, "R12.Rep", "Rep"}, {4, "E12.Rep", "Rep"},
               {5, "C12.Rep", "Rep"}, {6, "P12.TXT", "In"},  {7, "S12.TXT", "In"},  {8, "V12.Rep", "Rep"},
               {0, "", ""},           {9, "", ""}};
  for (const auto& k : kinds) {
    EXPECT_EQ(ItemFileName("12", k.kind), k.name) << k.kind;
    EXPECT_EQ(ItemFileFolderName(k.kind), k.folder) << k.kind;
  }
  EXPECT_EQ(ItemFilePath("/c/Kovrawire/Data", "12", 5), "/c/Kovrawire/Data/Rep/C12.Rep");
  EXPECT_EQ(store::StoreEntryName(ItemFilePath("/c/Kovrawire/Data/", "123", 5)), "Rep/C123.Rep");
  EXPECT_EQ(store::StoreEntryName("C:\\K\\Kovrawire\\Data\\Rep\\C123.Rep"), "Rep/C123.Rep");
  EXPECT_EQ(GetImportPathFile("/c/KovrawireArchiv", "12", 2), "/c/KovrawireArchiv/Import/Out/O12.Xml");
  EXPECT_EQ(ImportSetFolder("/c/KovrawireArchiv/"), "/c/KovrawireArchiv/Import/Set/");

  const core::DateTimeParts march{2026, 3, 5, 14, 7, 9, 45};
  EXPECT_EQ(ArchiveFileName(false, march), "archiv3_26.zip");
  EXPECT_EQ(ArchiveFileName(true, march), "ArchivZamQVX3_26.zip");
  EXPECT_EQ(ArchiveFileName(false, march, "Exp"), "Exparchiv3_26.zip");

  EXPECT_EQ(QvxStoreNames(false).store, "QVX.dta");
  EXPECT_EQ(QvxStoreNames(true).store, "A_QVX.dta");
  EXPECT_EQ(QvxStoreNames(true).good_copy, "A_QVX.old");
}

TEST(KovralinkItemFiles, OnlyPlainIdentifiersAndOldDates) {
  // A single dot is allowed, a double one is not, even in the middle as in "x..y". Separators and
  // the colon are refused too, because the identifier becomes part of a file path.
  for (const char* good : {"12", "K_2026_0001", "a.b"}) EXPECT_TRUE(IsPlainFileIdent(good)) << good;
  for (const char* bad : {"", "..", "../x", "a/b", "a\\b", "C:x", "x..y"}) EXPECT_FALSE(IsPlainFileIdent(bad)) << bad;

  // The date is read from its year, with or without dashes and with blanks around it ignored. An
  // empty date counts as old, so an undated item may be archived; "31.12.2024" does not start with
  // its year and counts as not old.
  const struct {
    const char* date;
    bool before_2025;
  } dates[] = {{"2024-12-31", true}, {"20241231", true}, {" 2025-01-01 ", false}, {"2026-02-01", false},
               {"", true},           {"   ", true},     {"31.12.2024", false}};
  for (const auto& d : dates) EXPECT_EQ(IsBeforeYear(d.date, 2025), d.before_2025) << d.date;
}

// The two instances of one company: the normal one in "Kovrawire/", the
// archive one in "KovrawireArchiv/", both on their ZIP stores.
class KovralinkItemArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    normal_dir_ = dir_.make_dir("Kovrawire");
    archive_dir_ = dir_.make_dir("KovrawireArchiv");
    // Only the name is set here; the folder itself is left for ArchiveStore to create.
    settings_archive_ = dir_.path() + "Zalohy/";
    for (const std::string& d : {normal_dir_, archive_dir_}) {
      // The paths end in a slash, so parent_path only strips it and filename gives "Kovrawire" or
      // "KovrawireArchiv", to which "/Data" is added. The packed file must carry the name that
      // QvxStoreNames gives for that instance, or OpenStore finds nothing to open.
      std::string error;
      ASSERT_TRUE(store::PackFolderIntoStore(dir_.make_dir(fs::path(d).parent_path().filename().string() + "/Data"),
                                             d + (d == normal_dir_ ? "QVX.dta" : "A_QVX.dta"), kDefaultStorePassword,
                                             &error))
          << error;
    }
  }

  std::unique_ptr<store::ClientStore> OpenStore(bool archive) {
    auto s = std::make_unique<store::ClientStore>(archive ? archive_dir_ : normal_dir_, kDefaultStorePassword, true,
                                                  QvxStoreNames(archive));
    // The function returns a value, and a gtest ASSERT can only be used in one that returns void,
    // hence EXPECT.
    EXPECT_TRUE(s->Open());
    return s;
  }

  ItemStorePlaces Places(bool archive) const {
    const std::string client = archive ? archive_dir_ : normal_dir_;
    // Both instances get the same archive folder, which is what lets them meet in its "Import/".
    // The fixed year 2026 drives the age limit and the name of the yearly mark file.
    return ItemStorePlaces{client, client + "Data/", archive_dir_, settings_archive_, archive, 2026};
  }

  // Puts the files of kinds 1, 2, 3 and 5 of an item into the store.
  static void AddItemFiles(store::ClientStore& s, const std::string& data_dir, const std::string& id) {
    // Automatic saving is paused so that the four files do not each cause a write of the whole
    // store. Each file's content contains its own name, so a mixed-up copy would be noticed. Kinds
    // 4, 6, 7 and 8 are left out, and moving or deleting must cope with their absence.
    s.SetAutoSave(false);
    for (int kind : {1, 2, 3, 5}) s.SaveBytes("obsah " + ItemFileName(id, kind), ItemFilePath(data_dir, id, kind));
    s.SetAutoSave(true);
  }

  samples::TempDir dir_;
  std::string normal_dir_;
  std::string archive_dir_;
  std::string settings_archive_;
};

TEST_F(KovralinkItemArchive, TheStoreIsAPasswordZipOfStoredEntries) {
  auto s = OpenStore(false);
  s->SaveBytes("záznam", normal_dir_ + "Data/Rep/C123.Rep");
  int code = 0;
  // Opens the file with libzip directly, past the store class, to see what really lies on disk
  // while the store object is still alive.
  zip_t* za = zip_open((normal_dir_ + "QVX.dta").c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(za, nullptr);
  zip_stat_t st;
  // The entry name is the path below "Data/" with forward slashes, not the full path that was
  // passed to SaveBytes.
  ASSERT_EQ(zip_stat(za, "Rep/C123.Rep", 0, &st), 0);
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  EXPECT_EQ(st.encryption_method, ZIP_EM_AES_256);
  // A wrong password never gives the content.
  if (zip_file_t* f = zip_fopen_encrypted(za, "Rep/C123.Rep", 0, "jiné heslo")) {
    // libzip may refuse the password when opening, and then this block is skipped. If the entry
    // does open, the read has to fail or deliver something other than the saved text.
    std::string got(st.size, '\0');
    const zip_int64_t n = zip_fread(f, got.data(), got.size());
    zip_fclose(f);
    EXPECT_FALSE(n == static_cast<zip_int64_t>(got.size()) && got == "záznam");
  }
  // Closes the archive without writing anything back, which suits a mere look at it.
  zip_discard(za);
  EXPECT_TRUE(s->RemoveFile(normal_dir_ + "Data/Rep/C123.Rep"));
  // Removing a file that is already gone also counts as success.
  EXPECT_TRUE(s->RemoveFile(normal_dir_ + "Data/Rep/C123.Rep"));
  EXPECT_FALSE(s->FileExists(normal_dir_ + "Data/Rep/C123.Rep"));

  // Names are found whatever their case, and one name stays one entry.
  s->SaveBytes("první", normal_dir_ + "Data/In/I5.Xml");
  EXPECT_TRUE(s->FileExists(normal_dir_ + "Data/in/i5.xml"));
  s->SaveBytes("druhý", normal_dir_ + "Data/IN/I5.XML");
  EXPECT_EQ(s->LoadBytes(normal_dir_ + "Data/In/I5.Xml"), "druhý");
  za = zip_open((normal_dir_ + "QVX.dta").c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(za, nullptr);
  int named_i5 = 0;
  // Counts the entries whose name matches in any case. A save under "IN/I5.XML" that added a
  // second entry would give two here and leave it open which content a reader gets.
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
    named_i5 += strcasecmp(zip_get_name(za, static_cast<zip_uint64_t>(i), 0), "In/I5.Xml") == 0 ? 1 : 0;
  zip_discard(za);
  EXPECT_EQ(named_i5, 1);
}

TEST_F(KovralinkItemArchive, ADamagedStoreIsKeptAsideUnderItsOwnName) {
  {
    // The inner block ends the store object before its file is copied and overwritten below.
    auto s = OpenStore(true);
    s->SaveBytes("dobrý", archive_dir_ + "Data/In/I1.Xml");
  }
  // This copy plays the good copy, under the name the archive instance's store names give it.
  fs::copy_file(archive_dir_ + "A_QVX.dta", archive_dir_ + "A_QVX.old");
  samples::write_file_at(archive_dir_ + "A_QVX.dta", "PK poškozený");
  store::ClientStore s(archive_dir_, kDefaultStorePassword, true, QvxStoreNames(true));
  std::string note;
  ASSERT_TRUE(s.OpenOrFallBack({2026, 3, 5, 14, 7, 0, 0}, note));
  EXPECT_NE(note.find("A_QVX.old"), std::string::npos) << note;
  // The name carries the given time as two-digit year, month, day, hour and minute: 5 March 2026,
  // 14:07 becomes 2603051407. The bytes must be the damaged ones, unchanged.
  EXPECT_EQ(Slurp(archive_dir_ + "A_QVX_2603051407.Bad"), "PK poškozený");
  EXPECT_EQ(s.LoadBytes(archive_dir_ + "Data/In/I1.Xml"), "dobrý");

  // Without a good copy the damaged store stays where it is, with the message.
  samples::write_file_at(normal_dir_ + "QVX.dta", "PK poškozený");
  store::ClientStore normal(normal_dir_, kDefaultStorePassword, true, QvxStoreNames(false));
  EXPECT_FALSE(normal.OpenOrFallBack({2026, 3, 5, 14, 7, 0, 0}, note));
  EXPECT_NE(note.find("QVX.dta"), std::string::npos) << note;
  // With nothing to fall back on, moving the file away would leave the user without any store, so
  // it must still be there under its old name.
  EXPECT_EQ(Slurp(normal_dir_ + "QVX.dta"), "PK poškozený");
}

TEST_F(KovralinkItemArchive, MarkedFinishedItemsReachTheArchiveInstanceAtItsNextStart) {
  FakeItemList normal_list;
  normal_list.items = {Item("1", kStateAccepted), Item("2", kStateReady), Item("3", kStatePartlyAccepted),
                       Item("4", kStateWaiting), Item("5", kStateRejected)};
  // The indices count from zero, so this marks items 2 to 5 and leaves the accepted item 1
  // unmarked.
  for (int i : {1, 2, 3, 4}) normal_list.items[static_cast<std::size_t>(i)].marked = true;
  {
    // The normal instance's store lives only in this block, so it is closed before the archive
    // instance begins, as with two separate runs.
    auto s = OpenStore(false);
    for (const char* id : {"1", "2", "3", "4", "5"}) AddItemFiles(*s, normal_dir_ + "Data/", id);
    RecordingClient user(true);
    ItemArchive archive(*s, normal_list, user.messages, Places(false));
    // Items 5 (rejected) and 3 (partly accepted) are marked and finished, hence two. Items 2 and 4
    // are marked but not finished, and item 1 is finished but not marked.
    EXPECT_EQ(archive.MoveMarkedItemsToArchive(), 2);
    // Marked items still waiting or ready stay; an unmarked finished one too.
    EXPECT_EQ(normal_list.Ids(), (std::vector<std::string>{"1", "2", "4"}));
    // Looks at one item of each sort: 3 has left the normal store, 5 has arrived in the transfer
    // folder, and 2 still has its files.
    for (int kind : {1, 2, 3, 5}) {
      EXPECT_FALSE(s->FileExists(ItemFilePath(normal_dir_ + "Data/", "3", kind))) << kind;
      EXPECT_TRUE(fs::exists(GetImportPathFile(archive_dir_, "5", kind))) << kind;
      EXPECT_TRUE(s->FileExists(ItemFilePath(normal_dir_ + "Data/", "2", kind))) << kind;
    }
    // The set is named after the first item taken, from the end of the list.
    EXPECT_TRUE(fs::exists(archive_dir_ + "Import/Set/5.dat"));
    // The move also leaves an archive file with the prefix "Exp", in "Archiv/" below the client
    // folder and not in the settings folder.
    EXPECT_TRUE(fs::exists(normal_dir_ + "Archiv/Exparchiv3_26.zip"));
  }
  // The archive instance takes the set and the files in.
  FakeItemList archive_list;
  archive_list.items = {Item("0", kStateAccepted)};
  auto a = OpenStore(true);
  RecordingClient user(true);
  std::vector<std::string> panel;
  ArchiveSeams seams;
  seams.notice = [&](const std::string& text) { panel.push_back(text); };
  ItemArchive archive(*a, archive_list, user.messages, Places(true), seams);
  ASSERT_TRUE(archive.ImportArchiveSets());
  // The closing empty text takes the panel away again.
  EXPECT_EQ(panel, (std::vector<std::string>{
                       "Právě se importují údaje do archivu.\r\n\r\nPočkejte prosím než se import dokončí.", ""}));
  // New items go behind the existing one, in the order they were moved: 5 before 3, since the list
  // was worked from its end.
  EXPECT_EQ(archive_list.Ids(), (std::vector<std::string>{"0", "5", "3"}));
  EXPECT_EQ(a->LoadBytes(ItemFilePath(archive_dir_ + "Data/", "3", 5)), "obsah C3.Rep");
  EXPECT_TRUE(a->FileExists(archive_dir_ + "Data/Out/O5.Xml"));
  // The whole transfer folder goes, so the next start finds nothing to take in a second time.
  EXPECT_FALSE(fs::exists(archive_dir_ + "Import"));
  EXPECT_GE(archive_list.saves, 1);
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(KovralinkItemArchive, ADamagedSetIsKeptAsideAndAFailedSaveKeepsTheTransfer) {
  // The false makes the store work on plain files in "Data/" instead of a packed file, so the test
  // can look at them with the file system, and no Open is needed.
  store::ClientStore plain(normal_dir_, kDefaultStorePassword, false, QvxStoreNames(false));
  FakeItemList normal_list;
  normal_list.items = {Item("7", kStateAccepted)};
  AddItemFiles(plain, normal_dir_ + "Data/", "7");
  RecordingClient user(true);
  ItemArchive normal(plain, normal_list, user.messages, Places(false));
  // Moving the current item goes by its index and asks for no mark; item 7 carries none.
  ASSERT_TRUE(normal.MoveCurrentItemToArchive(0));
  EXPECT_TRUE(normal_list.items.empty());
  EXPECT_FALSE(fs::exists(normal_dir_ + "Data/In/I7.Xml"));
  // The text lacks the "ITEMS" first line that the fake list insists on, so AppendItems refuses
  // it.
  samples::write_file_at(archive_dir_ + "Import/Set/8.dat", "no list at all");

  auto a = OpenStore(true);
  FakeItemList archive_list;
  archive_list.save_fails = true;
  ItemArchive archive(*a, archive_list, user.messages, Places(true));
  // The damaged set 8 does not stop set 7 from being read, but the failed save makes the whole
  // call report false.
  EXPECT_FALSE(archive.ImportArchiveSets());
  EXPECT_EQ(archive_list.Ids(), (std::vector<std::string>{"7"}));
  // The bad set leaves "Import/Set/" for the archive folder itself, so it cannot get in the way of
  // the next start.
  EXPECT_EQ(Slurp(archive_dir_ + "8.dat.bad"), "no list at all");
  ASSERT_FALSE(user.boxes.empty());
  EXPECT_NE(user.boxes.back().text.find("8.dat"), std::string::npos);
  // The list could not be saved: what the transfer folder holds waits,
  // the set with it; once saved, it is taken in exactly once.
  EXPECT_TRUE(fs::exists(archive_dir_ + "Import/In/I7.Xml"));
  EXPECT_TRUE(fs::exists(archive_dir_ + "Import/Set/7.dat"));
  // A new empty list plays the restart: the item appended before was only in memory and is lost
  // with the failed save. The store is the same one, so the item's files may already be in it when
  // they are taken in again.
  FakeItemList next_start;
  ItemArchive again(*a, next_start, user.messages, Places(true));
  EXPECT_TRUE(again.ImportArchiveSets());
  EXPECT_EQ(next_start.Ids(), (std::vector<std::string>{"7"}));
  EXPECT_FALSE(fs::exists(archive_dir_ + "Import"));
  EXPECT_TRUE(a->FileExists(archive_dir_ + "Data/In/I7.Xml"));
}

TEST_F(KovralinkItemArchive, FilesLeaveOnlyWhenTheirCopyIsWholeAndNeverLeaveTheFolders) {
  store::ClientStore plain(normal_dir_, kDefaultStorePassword, false, QvxStoreNames(false));
  AddItemFiles(plain, normal_dir_ + "Data/", "9");
  // A folder where the sent envelope's copy should go: that copy fails.
  fs::create_directories(GetImportPathFile(archive_dir_, "9", 2));
  FakeItemList list;
  // The second identifier would climb out of the folders if it were put into a path unchecked.
  list.items = {Item("9", kStateAccepted), Item("../../evil", kStateAccepted)};
  RecordingClient user(true);
  ItemArchive archive(plain, list, user.messages, Places(false));
  // Files are handled one by one. The copy of kind 2 cannot be written, so its original stays,
  // while kind 1 is copied and leaves; the call still returns true.
  EXPECT_TRUE(archive.MoveItemFiles("9", true));
  EXPECT_TRUE(fs::exists(normal_dir_ + "Data/Out/O9.Xml"));
  EXPECT_FALSE(fs::exists(normal_dir_ + "Data/In/I9.Xml"));
  EXPECT_EQ(Slurp(GetImportPathFile(archive_dir_, "9", 1)), "obsah I9.Xml");

  EXPECT_FALSE(archive.MoveCurrentItemToArchive(1));
  // The refusal comes before anything is changed, so the item stays in the list.
  EXPECT_EQ(list.items.size(), 2U);
  EXPECT_FALSE(fs::exists(archive_dir_ + "Import/evil.Xml"));
  EXPECT_FALSE(fs::exists(archive_dir_ + "Import/Set/../../evil.dat"));
}

TEST_F(KovralinkItemArchive, OldItemsGoOnceAYearFromTwoHundredItems) {
  FakeItemList list;
  for (int i = 0; i < 10; ++i) list.items.push_back(Item("n" + std::to_string(i), kStateAccepted, "2020-01-01"));
  auto s = OpenStore(false);
  RecordingClient user(true);
  // What the window shows meanwhile: the panel over the list and the state line.
  std::vector<std::string> panel, state_line;
  ArchiveSeams seams;
  seams.notice = [&](const std::string& text) { panel.push_back(text); };
  seams.state_line = [&](const std::string& text) { state_line.push_back(text); };
  ItemArchive archive(*s, list, user.messages, Places(false), seams);
  // All ten items are old enough, but the list is far below two hundred, so nothing moves.
  EXPECT_FALSE(archive.PrevodOldPolozekDoArchivu(false));
  EXPECT_EQ(list.items.size(), 10U);

  // These five mark the borders. With the year 2026 an item must date from before 2025: a (the
  // last day of 2024) and e go, b (the first day of 2025) stays. c is older but only ready, so it
  // stays, and d has no date, which counts as old.
  list.items.push_back(Item("a", kStateAccepted, "2024-12-31"));
  list.items.push_back(Item("b", kStateAccepted, "2025-01-01"));
  list.items.push_back(Item("c", kStateReady, "2023-01-01"));
  list.items.push_back(Item("d", kStateRejected, ""));
  list.items.push_back(Item("e", kStatePartlyAccepted, "2024-06-30"));
  while (list.items.size() < 200) list.items.push_back(Item("m" + std::to_string(list.items.size()), kStateReady));
  // The filler before this brings the list from 15 items to exactly 200, the smallest size at
  // which the offer is made. The filler is in state ready and does not move.
  archive.OfferAutoArchiving();
  ASSERT_EQ(user.questions.size(), 1U);
  std::vector<std::string> left = list.Ids();
  for (const char* gone : {"n0", "n9", "a", "d", "e"})
    EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0) << gone;
  for (const char* kept : {"b", "c"}) EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
  // The mark file is named after the year and holds it. It is what keeps the offer from coming
  // back within that year.
  EXPECT_EQ(Slurp(normal_dir_ + "2026.dta"), "2026");
  EXPECT_EQ(panel, (std::vector<std::string>{"Probíhá automatický převod starých\rpoložek do archivu.\rVyčkejte "
                                             "prosím, dokud se\rprogram sám neukončí.",
                                             "Převod ukončen, program se zavírá."}));
  EXPECT_EQ(state_line, (std::vector<std::string>{"Převod dat do archivu (program se sám po převodu ukončí)", ""}));
  // Thirteen items have left (n0 to n9, a, d and e), so 187 remain and thirteen old accepted ones
  // are added. Size and age would allow another offer, which leaves the year's mark as the reason
  // that no second question appears.
  while (list.items.size() < 200) list.items.push_back(Item("z" + std::to_string(list.items.size()), kStateAccepted,
                                                            "2020-01-01"));
  archive.OfferAutoArchiving();
  EXPECT_EQ(user.questions.size(), 1U);
}

TEST_F(KovralinkItemArchive, TheMonthsArchiveAndItsRestore) {
  auto s = OpenStore(false);
  s->SaveBytes("první", normal_dir_ + "Data/In/I1.Xml");
  FakeItemList list;
  RecordingClient user(true);
  ItemArchive archive(*s, list, user.messages, Places(false));
  ASSERT_TRUE(archive.ArchiveStore("", true));
  // The settings folder did not exist before, so the call has to create it as well.
  ASSERT_TRUE(fs::exists(settings_archive_ + "archiv3_26.zip"));
  ASSERT_EQ(user.boxes.size(), 1U);
  EXPECT_EQ(user.boxes[0].text, "Archivace ukončena.\n\r(do souboru " + settings_archive_ + "archiv3_26.zip)");

  // Changes the item after the archive was written, so that the restore has a visible effect: back
  // from the second text to the first.
  s->SaveBytes("druhý", normal_dir_ + "Data/In/I1.Xml");
  ASSERT_TRUE(archive.ExtrakceDat());
  EXPECT_EQ(s->LoadBytes(normal_dir_ + "Data/In/I1.Xml"), "první");
  // The store before the restore is kept as the previous store.
  store::ClientStore before(normal_dir_, kDefaultStorePassword, true, {"QVX.old", "QVX.x", "QVX_"});
  ASSERT_TRUE(before.Open());
  EXPECT_EQ(before.LoadBytes(normal_dir_ + "Data/In/I1.Xml"), "druhý");

  // A settings folder that cannot be made sends the copy to "Archiv/".
  samples::write_file_at(dir_.path() + "soubor", "x");
  ItemStorePlaces places = Places(false);
  // "soubor" is an ordinary file, so no folder can be created below it and the configured place
  // fails.
  places.settings_archive_dir = dir_.path() + "soubor/Zalohy";
  ItemArchive blocked(*s, list, user.messages, places);
  // The fallback counts as success: the archive is written, only elsewhere.
  ASSERT_TRUE(blocked.ArchiveStore("", true));
  EXPECT_TRUE(fs::exists(normal_dir_ + "Archiv/archiv3_26.zip"));
}

TEST_F(KovralinkItemArchive, ItemFilesAndSurplusReportsAreDeleted) {
  auto s = OpenStore(false);
  AddItemFiles(*s, normal_dir_ + "Data/", "1");
  AddItemFiles(*s, normal_dir_ + "Data/", "2");
  FakeItemList list;
  list.items = {Item("1", kStateAccepted), Item("2", kStateAccepted)};
  RecordingClient user(true);
  ItemArchive archive(*s, list, user.messages, Places(false));
  EXPECT_TRUE(archive.DeleteItemFiles("1"));
  // Checks kinds 1 to 8, although only 1, 2, 3 and 5 were stored; the absent ones must not make
  // the deletion fail.
  for (int kind = 1; kind <= 8; ++kind) EXPECT_FALSE(s->FileExists(ItemFilePath(normal_dir_ + "Data/", "1", kind)));
  // Item 2 is still in the list and keeps its report of kind 3; only the one of kind 5 is treated
  // as surplus.
  archive.DeleteSurplusReports();
  EXPECT_FALSE(s->FileExists(normal_dir_ + "Data/Rep/C2.Rep"));
  EXPECT_TRUE(s->FileExists(normal_dir_ + "Data/Rep/R2.Rep"));
  // Neither the absent kinds nor the clearing of reports may bother the user with a message.
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
}  // namespace pel::clients::kovralink::sync
