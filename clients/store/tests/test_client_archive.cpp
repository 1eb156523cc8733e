// The monthly archives of the store and the restore from this month's.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "clients/store/ClientArchive.h"
#include "clients/store/QueryListFile.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::RecordingClient;
using testing::Slurp;

// The month has no leading zero, and the year is written as its distance from 2000, not as its
// last two digits: 2026 gives "26" and 2126 gives "126", so archives a century apart get different
// names.
TEST(SickLeaveArchiveNames, OneArchivePerMonthNamedByMonthAndYear) {
  const struct {
    core::DateTimeParts now;
    const char* monthly;
    const char* private_copy;
  } cases[] = {
      {{2026, 3, 31, 23, 59, 59, 0}, "archiv3_26.zip", "PrArchiv3_26.zip"},
      {{2126, 3, 1, 0, 0, 0, 0}, "archiv3_126.zip", "PrArchiv3_126.zip"},
      {{2030, 12, 1, 0, 0, 0, 0}, "archiv12_30.zip", "PrArchiv12_30.zip"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonthlyArchiveName(c.now), c.monthly);
    EXPECT_EQ(PrivateArchiveName(c.now), c.private_copy);
  }
}

// Each test starts with an open store of one encrypted entry and no archive. store_ is built
// before SetUp runs, so it works out the client folder from dir_ itself; that path must stay the
// same as places_.client_dir, and dir_ must stay declared ahead of store_.
class SickLeaveClientArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    places_.client_dir = dir_.make_dir("Febrix");
    places_.archive_dir = places_.client_dir + "Archiv/";
    places_.data_dir = places_.client_dir + "Data/";
    places_.set_dir = places_.data_dir + "Set/";
    // A store holding a saved list and the case table's copy.
    int code = 0;
    zip_t* za = zip_open((places_.client_dir + "Febrix.dta").c_str(), ZIP_CREATE, &code);
    ASSERT_NE(za, nullptr);
    // The twelve bytes contain NULs, so the length is given by hand. The last argument 0 tells
    // libzip not to free the literal.
    zip_source_t* s = zip_source_buffer(za, "ODRD\x08\0\0\0\0\0\0\0", 12, 0);
    const auto i = static_cast<zip_uint64_t>(zip_file_add(za, "Set/main.dat", s, 0));
    zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, kDefaultStorePassword);
    // libzip writes the file only here, so the store can be opened only afterwards.
    ASSERT_EQ(zip_close(za), 0);
    ASSERT_TRUE(store_.Open());
  }
  [[nodiscard]] std::string archive() const { return places_.archive_dir + "archiv3_26.zip"; }
  [[nodiscard]] std::string dta() const { return places_.client_dir + "Febrix.dta"; }
  samples::TempDir dir_;
  ClientPlaces places_;
  ClientStore store_{dir_.path() + "Febrix/", kDefaultStorePassword, true};
  ArchiveSeams seams_;
};

TEST_F(SickLeaveClientArchive, ArchivingTwiceInAMonthReplacesTheArchiveWithoutAsking) {
  RecordingClient client(true);
  ASSERT_TRUE(ArchiveClientData(store_, places_, client.messages, seams_));
  store_.SaveBytes("answer", places_.data_dir + "Rep/V1.Rep");
  ASSERT_TRUE(ArchiveClientData(store_, places_, client.messages, seams_));
  // The save between the two runs changed the store, so equality here proves that the second
  // archive took the place of the first. It is a byte-for-byte copy, still encrypted.
  EXPECT_EQ(Slurp(archive()), Slurp(dta()));
  EXPECT_TRUE(client.questions.empty());
  ASSERT_EQ(client.boxes.size(), 2u);
  EXPECT_EQ(client.boxes[1].text, "Archivace ukončena.\n\r(do souboru " + archive() + ")");
  EXPECT_EQ(client.boxes[1].kind, 'I');
}

TEST_F(SickLeaveClientArchive, TheCloseMakesTheMonthsArchiveOnlyWhenThereIsNone) {
  RecordingClient client(false);
  ArchiveOnClose(store_, places_, client.messages);
  const std::string first = Slurp(archive());
  EXPECT_EQ(first, Slurp(dta()));
  store_.SaveBytes("answer", places_.data_dir + "Rep/V1.Rep");
  ArchiveOnClose(store_, places_, client.messages);
  // The store has changed since the first close, yet the archive still holds the earlier bytes:
  // unlike ArchiveClientData, the close does not replace an archive that exists.
  EXPECT_EQ(Slurp(archive()), first);
}

TEST_F(SickLeaveClientArchive, RestoreReplacesTheStoreAndBringsBackTheList) {
  RecordingClient client(true);
  ASSERT_TRUE(ArchiveClientData(store_, places_, client.messages, seams_));
  store_.SaveBytes("later", places_.data_dir + "Set/TabNemPrihl.old");
  // Taken after the extra save, so these bytes differ from the archive and tell the set-aside
  // store from the restored one.
  const std::string current = Slurp(dta());
  int windows_closed = 0, windows_made = 0;
  seams_.before_restore = [&] { ++windows_closed; };
  seams_.after_restore = [&] { ++windows_made; };

  ASSERT_TRUE(RestoreClientData(store_, places_, client.messages, seams_));
  EXPECT_EQ(client.questions.back(),
            "Opravdu chcete obnovit data z archivu ?\n\r(záložním souborem " + archive() + ") ");
  EXPECT_EQ(Slurp(places_.client_dir + "Febrix.Zal"), current);
  EXPECT_EQ(Slurp(dta()), Slurp(archive()));
  // The restore also unpacks the list from the store into a plain file; 12 is the length of the
  // entry SetUp packed.
  EXPECT_EQ(Slurp(places_.set_dir + "main.dat").size(), 12u);
  EXPECT_FALSE(fs::exists(places_.set_dir + "TabNemPrihl.csv"));  // the archive had no table
  EXPECT_EQ(windows_closed, 1);
  EXPECT_EQ(windows_made, 1);
  EXPECT_TRUE(store_.is_open());
}

TEST_F(SickLeaveClientArchive, RestoreChangesNothingWithoutAReadableArchiveOfThisMonth) {
  const std::string current = Slurp(dta());
  const struct {
    const char* what;
    bool interactive;
    const char* archive_name;  // none: no archive
    const char* archive_bytes;
    const char* message_start;
  } cases[] = {
      {"a hidden run answers no", false, "archiv3_26.zip", nullptr, nullptr},
      {"only last month's archive", true, "archiv2_26.zip", nullptr, "Obnova nebude provedena - soubor :"},
      {"a damaged archive", true, "archiv3_26.zip", "garbage", "Obnova nebude provedena - soubor "},
  };
  // In the first two cases the archive is a valid copy of the store, so only the hidden client's
  // "no" or the wrong month can stop the restore: the recording clock stands in March 2026, and
  // "archiv2_26.zip" is February's.
  for (const auto& c : cases) {
    // Without this the good March archive of the first case would still be there in the second.
    fs::remove_all(places_.archive_dir);
    if (c.archive_bytes)
      samples::write_file_at(places_.archive_dir + c.archive_name, c.archive_bytes);
    else
      ASSERT_TRUE(CopyFileAtomically(dta(), places_.archive_dir + c.archive_name));
    RecordingClient client(c.interactive);
    bool touched = false;
    seams_.before_restore = [&] { touched = true; };
    EXPECT_FALSE(RestoreClientData(store_, places_, client.messages, seams_)) << c.what;
    EXPECT_FALSE(touched) << c.what;
    EXPECT_EQ(Slurp(dta()), current) << c.what;
    EXPECT_FALSE(fs::exists(places_.client_dir + "Febrix.Zal")) << c.what;
    if (c.message_start) {
      ASSERT_EQ(client.boxes.size(), 1u) << c.what;
      EXPECT_EQ(client.boxes[0].kind, 'E');
      EXPECT_EQ(client.boxes[0].text.rfind(c.message_start, 0), 0u) << client.boxes[0].text;
    } else {
      EXPECT_TRUE(client.boxes.empty()) << c.what;
    }
  }
}

TEST_F(SickLeaveClientArchive, RestoringOverAnEmptyStoreLeavesNoCopyOfIt) {
  RecordingClient client(true);
  ASSERT_TRUE(ArchiveClientData(store_, places_, client.messages, seams_));
  // The store lets go of its file before the test empties it. The restore then starts from a
  // closed store and a file of zero bytes, of which no "Febrix.Zal" is kept.
  store_.Close();
  samples::write_file_at(dta(), "");
  ASSERT_TRUE(RestoreClientData(store_, places_, client.messages, seams_));
  EXPECT_FALSE(fs::exists(places_.client_dir + "Febrix.Zal"));
  EXPECT_EQ(Slurp(dta()), Slurp(archive()));
}

}  // namespace
}  // namespace pel::clients::store
