// The store "Febrix.dta" as a ZIP reader sees it (AES-256 encryption,
// stored entries; an earlier version's traditional PKWARE entries read and
// rewritten under AES), the plain mode beside it, and damaged stores.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/store/ClientStore.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::Slurp;

struct RawEntry {
  std::string name;
  std::uint16_t encryption = 0;
  std::int32_t compression = 0;
};

// Needs no password, as names and methods can be read without one. The entries come in archive
// order, which a test below relies on. An archive that cannot be opened gives an empty list, so
// that a count check fails.
std::vector<RawEntry> RawEntries(const std::string& archive) {
  std::vector<RawEntry> out;
  int code = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &code);
  if (za == nullptr) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    // The name belongs to the open archive, so it must be copied before zip_discard.
    out.push_back({st.name, st.encryption_method, static_cast<std::int32_t>(st.comp_method)});
  }
  zip_discard(za);
  return out;
}

// The entry's bytes read by libzip with the password given (none: nullptr);
// the error code when it refuses.
struct RawRead {
  int error = 0;
  std::string bytes;
};
// The error can come from three steps: opening the archive, opening the entry, where a missing
// password shows, or reading it. Bytes read before a failure stay in the result.
RawRead ReadWith(const std::string& archive, const std::string& entry, const char* password) {
  RawRead out;
  int code = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &code);
  if (za == nullptr) return {code, {}};
  zip_file_t* f = password ? zip_fopen_encrypted(za, entry.c_str(), 0, password) : zip_fopen(za, entry.c_str(), 0);
  if (f == nullptr) {
    out.error = zip_error_code_zip(zip_get_error(za));
  } else {
    char buffer[4096];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) out.bytes.append(buffer, static_cast<std::size_t>(n));
    // zip_fread gives 0 at the end and a negative number on failure. The code belongs to the open
    // entry, so it must be fetched before zip_fclose.
    if (n < 0) out.error = zip_error_code_zip(zip_file_get_error(f));
    zip_fclose(f);
  }
  zip_discard(za);
  return out;
}

// A store as the first change to store mode packs it: deflated entries
// under the password.
void MakeDeflatedStore(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                       const char* password) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : entries) {
    // libzip does not copy the bytes; it reads them in zip_close, so `entries` must live until
    // then.
    zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    const zip_int64_t i = zip_file_add(za, name.c_str(), s, 0);
    ASSERT_GE(i, 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 1);
    zip_file_set_encryption(za, static_cast<zip_uint64_t>(i), ZIP_EM_TRAD_PKWARE, password);
  }
  ASSERT_EQ(zip_close(za), 0);
}

// Windows and Unix separators count alike, drive, root and outer blanks fall away, and a file
// without a parent folder keeps its bare name. Files in different places can therefore share one
// entry, as the two "I7.Xml" below do.
TEST(SickLeaveStoreNames, AnEntryIsTheParentFolderAndTheFileName) {
  const struct {
    const char* path;
    const char* entry;
  } cases[] = {
      {"C:\\X\\Data\\In\\I7.Xml", "In/I7.Xml"},
      {"D:\\Other\\In\\I7.Xml", "In/I7.Xml"},
      {"/srv/KOVRA/DATA/007/Febrix/Data/Rep/V15.Rep", "Rep/V15.Rep"},
      {"/srv/Febrix/Data/Set/main.dat", "Set/main.dat"},
      {"Set/main.dat", "Set/main.dat"},
      {"  main.dat ", "main.dat"},
      {"C:\\main.dat", "main.dat"},
      {"/main.dat", "main.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreEntryName(c.path), c.entry) << c.path;
}

// Neither the store nor "Data/" exists when a test begins; a test that needs a store packs it
// itself. client_ ends in a separator, since names are appended to it directly.
class SickLeaveClientStore : public ::testing::Test {
 protected:
  void SetUp() override { client_ = dir_.make_dir("Febrix"); }
  [[nodiscard]] std::string data(const std::string& rel) const { return client_ + "Data/" + rel; }
  [[nodiscard]] std::string dta() const { return client_ + "Febrix.dta"; }
  samples::TempDir dir_;
  std::string client_;
};

TEST_F(SickLeaveClientStore, EntriesAreStoredEncryptedAndOpenOnlyWithThePassword) {
  MakeDeflatedStore(dta(), {{"Set/main.dat", std::string("ODRD\x08\0\0\0\0\0\0\0", 12)}}, kDefaultStorePassword);
  ClientStore store(client_, kDefaultStorePassword, true);
  ASSERT_TRUE(store.Open());
  // An existing store's deflated entry reads as it was packed.
  EXPECT_EQ(store.LoadBytes(data("Set/main.dat")).size(), 12u);

  store.SaveBytes("<odpoved>první</odpoved>", data("Rep/V15.Rep"));
  // Only the last folder and the file name decide, so this replaces the entry just saved, and
  // three entries are expected below, not four.
  store.SaveBytes("<odpoved>druhá</odpoved>", "/elsewhere/Rep/V15.Rep");  // the same entry
  store.SaveStrings({"řádek 1", "řádek 2"}, data("Set/NotStr.Rep"));

  const std::vector<RawEntry> raw = RawEntries(dta());
  ASSERT_EQ(raw.size(), 3u);
  // The entry an earlier version packed went over to AES with the change.
  for (const RawEntry& e : raw) EXPECT_EQ(e.encryption, ZIP_EM_AES_256) << e.name;
  EXPECT_EQ(ReadWith(dta(), "Set/main.dat", kDefaultStorePassword).bytes.size(), 12u);
  EXPECT_EQ(raw[1].name, "Rep/V15.Rep");
  EXPECT_EQ(raw[1].compression, ZIP_CM_STORE);

  EXPECT_EQ(ReadWith(dta(), "Rep/V15.Rep", kDefaultStorePassword).bytes, "<odpoved>druhá</odpoved>");
  // The literals are split after \xE1 because "d" and "e" are hexadecimal digits and would be read
  // as part of the escape. Strings are saved in a single-byte encoding, each line ended by CR LF.
  EXPECT_EQ(ReadWith(dta(), "Set/NotStr.Rep", kDefaultStorePassword).bytes, "\xF8\xE1" "dek 1\r\n\xF8\xE1" "dek 2\r\n");
  EXPECT_EQ(ReadWith(dta(), "Rep/V15.Rep", nullptr).error, ZIP_ER_NOPASSWD);
  // An AES entry carries only a two-byte check of the password, so about one wrong password in
  // 65536 passes it and shows up as a failed checksum later. Both codes count as a refusal.
  const RawRead wrong = ReadWith(dta(), "Rep/V15.Rep", "jine heslo");
  EXPECT_TRUE(wrong.error == ZIP_ER_WRONGPASSWD || wrong.error == ZIP_ER_CRC) << wrong.error;

  // The old line has to go: loading replaces the list rather than adding to it.
  std::vector<std::string> lines{"stale"};
  store.LoadStrings(lines, data("Set/NotStr.Rep"));
  EXPECT_EQ(lines, (std::vector<std::string>{"řádek 1", "řádek 2"}));

  // A reader of the traditional cipher alone (Python's zipfile) gets
  // nothing out of it, even with the password.
  const testsupport::ToolResult python = testsupport::RunTool(
      {testsupport::kSystemPython, "-c",
       "import sys, zipfile\n"
       "z = zipfile.ZipFile(sys.argv[1])\n"
       "try:\n"
       "    sys.stdout.write(z.read('Rep/V15.Rep', pwd=sys.argv[2].encode()).decode())\n"
       "except Exception as e:\n"
       "    sys.stdout.write('refused: ' + type(e).__name__)\n",
       dta(), kDefaultStorePassword});
  // Only the start is compared, so the test does not depend on which exception Python raises.
  EXPECT_EQ(python.output.rfind("refused: ", 0), 0u) << python.output;

  // A store the password does not open is refused at once.
  ClientStore other(client_, "jine heslo", true);
  std::string error;
  EXPECT_FALSE(other.Open(&error));
  EXPECT_NE(error.find(dta()), std::string::npos) << error;
}

TEST_F(SickLeaveClientStore, MissingEntriesReadEmptyAndDeleteAsDone) {
  MakeDeflatedStore(dta(), {{"Set/main.dat", "x"}}, kDefaultStorePassword);
  ClientStore store(client_, kDefaultStorePassword, true);
  ASSERT_TRUE(store.Open());
  EXPECT_FALSE(store.FileExists(data("Rep/V1.Rep")));
  EXPECT_EQ(store.LoadBytes(data("Rep/V1.Rep")), "");
  std::vector<std::string> lines{"stale"};
  // In store mode a missing entry empties the list; the plain mode, tested further down, leaves
  // the list alone.
  store.LoadStrings(lines, data("Rep/V1.Rep"));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(store.RemoveFile(data("Rep/V1.Rep")));
  EXPECT_FALSE(store.ExtractStoreFileTo("", client_ + "x"));

  // The source of a copy that is missing gives an empty entry.
  EXPECT_TRUE(store.CopyFile(client_ + "none.txt", data("Set/TabNemPrihl.old")));
  // FileExists tells an empty entry from a missing one; LoadBytes gives an empty string for both.
  EXPECT_TRUE(store.FileExists(data("Set/TabNemPrihl.old")));
  // The first path names the entry, the second the file on disk, so the same text can serve for
  // both.
  ASSERT_TRUE(store.ExtractStoreFileTo(data("Set/main.dat"), data("Set/main.dat")));
  EXPECT_EQ(Slurp(data("Set/main.dat")), "x");
  EXPECT_TRUE(store.RemoveFile(data("Set/TabNemPrihl.old")));
  // The removal reaches the file itself without a call of Save; only "Set/main.dat" remains.
  EXPECT_EQ(RawEntries(dta()).size(), 1u);
}

TEST_F(SickLeaveClientStore, WithAutoSaveOffChangesWaitForTheSave) {
  MakeDeflatedStore(dta(), {{"Set/main.dat", "x"}}, kDefaultStorePassword);
  ClientStore store(client_, kDefaultStorePassword, true);
  ASSERT_TRUE(store.Open());
  store.SetAutoSave(false);
  store.SaveBytes("a", data("Rep/R1.Rep"));
  store.SaveBytes("b", data("Rep/C1.Rep"));
  EXPECT_TRUE(store.FileExists(data("Rep/C1.Rep")));
  EXPECT_TRUE(store.has_unsaved_changes());
  // The store already answers with its pending changes while the file is still as packed: one
  // entry until Save, three after it.
  EXPECT_EQ(RawEntries(dta()).size(), 1u);
  store.Save();
  EXPECT_FALSE(store.has_unsaved_changes());
  EXPECT_EQ(RawEntries(dta()).size(), 3u);
}

TEST_F(SickLeaveClientStore, AClosedStoreRefusesAndThePlainModeUsesTheFolders) {
  // Open is not called on this store. CopyFile reports that by false, the other calls by
  // StoreError, so a caller has to be ready for both.
  ClientStore closed(client_, kDefaultStorePassword, true);
  EXPECT_FALSE(closed.CopyFile(client_ + "a", data("Set/a")));
  EXPECT_THROW(closed.SaveBytes("a", data("Set/a")), StoreError);
  EXPECT_THROW((void)closed.ExtractStoreFileTo(data("Set/a"), client_ + "a"), StoreError);
  EXPECT_THROW(closed.Save(), StoreError);

  // The plain mode works without Open and makes the missing folders itself when it saves.
  ClientStore plain(client_, kDefaultStorePassword, false);
  plain.SaveStrings({"č"}, data("Set/NotStr.Rep"));
  EXPECT_EQ(Slurp(data("Set/NotStr.Rep")), "\xE8\r\n");
  std::vector<std::string> lines{"kept"};
  plain.LoadStrings(lines, data("Set/none.Rep"));
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
  EXPECT_TRUE(plain.CopyFile(data("Set/NotStr.Rep"), data("Rep/copy.Rep")));
  EXPECT_FALSE(plain.CopyFile(data("Set/NotStr.Rep"), data("Rep/copy.Rep")));  // never over a file
  EXPECT_TRUE(plain.RemoveFile(data("Rep/copy.Rep")));
  // Here removing a missing file is a failure, whereas store mode counts it as done.
  EXPECT_FALSE(plain.RemoveFile(data("Rep/copy.Rep")));
  EXPECT_FALSE(fs::exists(dta()));
}

TEST_F(SickLeaveClientStore, ADamagedStoreFallsBackToItsGoodCopyAndIsKept) {
  samples::write_file_at(dta(), "this is no zip archive");
  ClientStore store(client_, kDefaultStorePassword, true);
  std::string note;
  EXPECT_FALSE(store.OpenOrFallBack({2026, 3, 5, 14, 7, 0, 0}, note));
  EXPECT_NE(note.find(dta()), std::string::npos) << note;
  EXPECT_EQ(Slurp(dta()), "this is no zip archive");  // without a good copy nothing is touched

  MakeDeflatedStore(client_ + "Febrix.old", {{"Set/main.dat", "good"}}, kDefaultStorePassword);
  ASSERT_TRUE(store.OpenOrFallBack({2026, 3, 5, 14, 7, 0, 0}, note));
  EXPECT_NE(note.find("Febrix.old"), std::string::npos) << note;
  // The damaged file is kept under the time passed in, with two digits each for year, month, day,
  // hour and minute: 5 March 2026, 14:07 gives 2603051407.
  EXPECT_EQ(Slurp(client_ + "Febrix_2603051407.Bad"), "this is no zip archive");
  EXPECT_EQ(store.LoadBytes(data("Set/main.dat")), "good");
}

}  // namespace
}  // namespace pel::clients::store
