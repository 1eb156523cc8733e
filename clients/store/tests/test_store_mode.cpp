// The mode a client starts in, by what its folder holds.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::RecordingClient;
using testing::Slurp;

class SickLeaveStoreMode : public ::testing::Test {
 protected:
  void SetUp() override {
    places_.client_dir = dir_.make_dir("Febrix");
    places_.archive_dir = places_.client_dir + "Archiv/";
    places_.data_dir = places_.client_dir + "Data/";
    places_.set_dir = places_.data_dir + "Set/";
  }
  [[nodiscard]] std::string at(const std::string& rel) const { return places_.client_dir + rel; }
  samples::TempDir dir_;
  ClientPlaces places_;
  RecordingClient client_{false};
};

TEST_F(SickLeaveStoreMode, AFolderWithoutStorePacksItsDataIntoANewStore) {
  samples::write_file_at(at("Data/Rep/V15.Rep"), "answer");
  samples::write_file_at(at("Data/Set/main.dat"), std::string("ODRD\x08\0\0\0\0\0\0\0", 12));
  samples::write_file_at(at("Data/Set/Odpovedy.xml"), "<kept/>");
  const auto store = StartClientStore(places_, kDefaultStorePassword, client_.messages);
  ASSERT_TRUE(store->store_mode());
  ASSERT_TRUE(store->is_open());
  EXPECT_EQ(store->LoadBytes(at("Data/Rep/V15.Rep")), "answer");
  EXPECT_EQ(store->LoadBytes(at("Data/Set/Odpovedy.xml")), "<kept/>");
  EXPECT_FALSE(fs::exists(at("Data/Rep")));
  EXPECT_FALSE(fs::exists(at("Data/Set/Odpovedy.xml")));
  EXPECT_TRUE(fs::exists(at("Data/Set/main.dat")));  // the live list stays beside the store
  EXPECT_EQ(Slurp(at("Archiv/PrArchiv3_26.zip")), Slurp(at("Febrix.dta")));
  EXPECT_TRUE(client_.messages.errors().empty());
}

TEST_F(SickLeaveStoreMode, AFreshClientGetsAStoreItCanOpen) {
  const auto store = StartClientStore(places_, kDefaultStorePassword, client_.messages);
  ASSERT_TRUE(store->store_mode());
  EXPECT_TRUE(store->is_open());
  store->SaveBytes("a", at("Data/Rep/V1.Rep"));
  EXPECT_TRUE(store->FileExists(at("Data/Rep/V1.Rep")));
  // Once it holds a file, another password no longer opens it.
  EXPECT_FALSE(ClientStore(places_.client_dir, "jine heslo", true).Open());
  EXPECT_TRUE(ClientStore(places_.client_dir, kDefaultStorePassword, true).Open());
  for (const char* folder : {"Data/Set", "Export", "Archiv"}) EXPECT_TRUE(fs::is_directory(at(folder))) << folder;
}

TEST_F(SickLeaveStoreMode, TheMarkerLeavesStoreModeOnceAndKeepsTheStore) {
  samples::write_file_at(at("Data/Rep/V15.Rep"), "answer");
  ASSERT_TRUE(PackFolderIntoStore(at("Data/"), at("Febrix.dta"), kDefaultStorePassword, nullptr));
  fs::remove_all(at("Data/Rep"));
  samples::write_file_at(at("SOFF.SET"), "");

  auto store = StartClientStore(places_, kDefaultStorePassword, client_.messages);
  EXPECT_FALSE(store->store_mode());
  EXPECT_EQ(Slurp(at("Data/Rep/V15.Rep")), "answer");
  EXPECT_TRUE(fs::exists(at("Febrix.Puv")));
  EXPECT_FALSE(fs::exists(at("Febrix.dta")));
  for (const char* folder : {"Data/In", "Data/Out", "Data/Rep"}) EXPECT_TRUE(fs::is_directory(at(folder))) << folder;

  // A store that came back beside the kept one is not opened.
  ASSERT_TRUE(CopyFileAtomically(at("Febrix.Puv"), at("Febrix.dta")));
  store = StartClientStore(places_, kDefaultStorePassword, client_.messages);
  EXPECT_TRUE(store->store_mode());
  EXPECT_FALSE(store->is_open());
  EXPECT_FALSE(store->CopyFile(at("x"), at("Data/Set/x")));

  fs::remove(at("Febrix.dta"));
  EXPECT_FALSE(StartClientStore(places_, kDefaultStorePassword, client_.messages)->store_mode());
}

TEST_F(SickLeaveStoreMode, AStoreTheWrongPasswordCannotUnpackStaysWhole) {
  samples::write_file_at(at("Data/Rep/V15.Rep"), "answer");
  ASSERT_TRUE(PackFolderIntoStore(at("Data/"), at("Febrix.dta"), kDefaultStorePassword, nullptr));
  const std::string before = Slurp(at("Febrix.dta"));
  samples::write_file_at(at("SOFF.SET"), "");
  const auto store = StartClientStore(places_, "jine heslo", client_.messages);
  EXPECT_TRUE(store->store_mode());
  EXPECT_EQ(Slurp(at("Febrix.dta")), before);
  EXPECT_FALSE(fs::exists(at("Febrix.Puv")));
  ASSERT_FALSE(client_.messages.errors().empty());
}

// Without a store password of the installation the store takes a key of
// its own: made once, the user's alone, in a folder that is the user's alone.
TEST_F(SickLeaveStoreMode, TheOwnKeyIsMadeOnceForTheUserAlone) {
  const fs::path key_file = fs::path(dir_.path()) / "private" / "zorvik" / kStoreKeyFile;
  std::string why;
  const std::optional<std::string> key = OwnStoreKey(key_file, &why);
  ASSERT_TRUE(key) << why;
  EXPECT_EQ(key->size(), 64u);
  EXPECT_EQ(key->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(fs::status(key_file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(key_file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(OwnStoreKey(key_file, &why), key);
  EXPECT_NE(OwnStoreKey(fs::path(dir_.path()) / "other" / kStoreKeyFile, &why), key);
  // A key another account could read is no key.
  fs::permissions(key_file, fs::perms::group_read, fs::perm_options::add);
  EXPECT_FALSE(OwnStoreKey(key_file, &why));
  EXPECT_NE(why.find("přístupný i jiným účtům"), std::string::npos) << why;
  samples::write_file_at(key_file.string() + "2", "short");
  fs::permissions(key_file.string() + "2", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  EXPECT_FALSE(OwnStoreKey(key_file.string() + "2", &why));
}

// A store of the shared password is read once with it and rewritten under
// the client's key: afterwards the shared password opens nothing, the
// entries are all there, and the store is the user's alone.
TEST_F(SickLeaveStoreMode, AStoreOfTheSharedPasswordIsRewrittenUnderTheOwnKey) {
  samples::write_file_at(at("Data/Rep/V15.Rep"), "answer");
  samples::write_file_at(at("Data/In/D1.xml"), "<dotaz/>");
  ASSERT_TRUE(PackFolderIntoStore(at("Data/"), at("Febrix.dta"), kDefaultStorePassword, nullptr));
  fs::create_directories(at("Archiv"));
  for (const char* copy : {"Febrix.old", "Archiv/archiv3_26.zip"}) fs::copy_file(at("Febrix.dta"), at(copy));
  const std::string key(64, 'a');
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const auto store = StartClientStore(places_, key, client_.messages, kDefaultStorePassword);
    ASSERT_TRUE(store->is_open());
    EXPECT_EQ(store->LoadBytes(at("Data/Rep/V15.Rep")), "answer");
    EXPECT_EQ(store->LoadBytes(at("Data/In/D1.xml")), "<dotaz/>");
  }
  EXPECT_FALSE(ClientStore(places_.client_dir, kDefaultStorePassword, true).Open());
  // Its good copy and this month's archive restore with the key as well.
  for (const char* copy : {"Febrix.old", "Archiv/archiv3_26.zip"}) {
    EXPECT_TRUE(ClientStore(places_.client_dir, key, true).CanOpenContainer(at(copy))) << copy;
    EXPECT_FALSE(ClientStore(places_.client_dir, kDefaultStorePassword, true).CanOpenContainer(at(copy))) << copy;
  }
  EXPECT_EQ(fs::status(at("Febrix.dta")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(at("Febrix.dta.new")));
  EXPECT_TRUE(client_.messages.errors().empty());
  // A new store never takes the shared password.
  fs::remove(at("Febrix.dta"));
  const auto fresh = StartClientStore(places_, key, client_.messages, kDefaultStorePassword);
  fresh->SaveBytes("a", at("Data/Rep/V1.Rep"));
  EXPECT_FALSE(ClientStore(places_.client_dir, kDefaultStorePassword, true).Open());
  EXPECT_TRUE(ClientStore(places_.client_dir, key, true).Open());
}

// A store that "SOFF.SET" kept under its former name holds the same data
// under the shared password: it moves to the key once, as the store does,
// and the client stays out of store mode.
TEST_F(SickLeaveStoreMode, AStoreKeptUnderItsFormerNameMovesToTheOwnKeyOnce) {
  samples::write_file_at(at("Data/Rep/V15.Rep"), "answer");
  ASSERT_TRUE(PackFolderIntoStore(at("Data/"), at(kStoreLeftBehind), kDefaultStorePassword, nullptr));
  samples::write_file_at(at(kStoreOffMarker), "");
  const std::string key(64, 'b');
  std::string rewritten;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    EXPECT_FALSE(StartClientStore(places_, key, client_.messages, kDefaultStorePassword)->store_mode());
    EXPECT_TRUE(ClientStore(places_.client_dir, key, true).CanOpenContainer(at(kStoreLeftBehind)));
    EXPECT_FALSE(ClientStore(places_.client_dir, kDefaultStorePassword, true).CanOpenContainer(at(kStoreLeftBehind)));
    // The second start finds it under the key already and leaves it be.
    const std::string bytes = Slurp(at(kStoreLeftBehind));
    if (start == 1) {
      EXPECT_EQ(bytes, rewritten);
    }
    rewritten = bytes;
  }
  EXPECT_EQ(fs::status(at(kStoreLeftBehind)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(at(std::string(kStoreLeftBehind) + ".new")));
  EXPECT_FALSE(fs::exists(at("Febrix.dta")));
  EXPECT_TRUE(client_.messages.errors().empty());
}

TEST(SickLeaveStoreUnpack, NamesThatClimbOutOfTheFolderAreRefused) {
  samples::TempDir dir;
  const std::string store = dir.path() + "evil.zip";
  int code = 0;
  zip_t* za = zip_open(store.c_str(), ZIP_CREATE, &code);
  ASSERT_NE(za, nullptr);
  zip_file_add(za, "../outside.txt", zip_source_buffer(za, "x", 1, 0), 0);
  ASSERT_EQ(zip_close(za), 0);
  std::string error;
  EXPECT_FALSE(UnpackStoreInto(store, kDefaultStorePassword, dir.path() + "Data/", &error));
  EXPECT_FALSE(fs::exists(dir.path() + "outside.txt"));
  EXPECT_NE(error.find("../outside.txt"), std::string::npos);
}

}  // namespace
}  // namespace pel::clients::store
