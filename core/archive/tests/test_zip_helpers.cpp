// ZIP archives: writing (new, updated, stripped, recursive, with a
// password), reading back, the password prompt, refused entries that would
// land outside the target folder, the overwrite check, and the restore that
// is committed or undone as a whole.
#include "core/archive/zip_helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "core/files/file_utils.h"
#include "core/files/tests/folder_fixture.h"
#include "platform/files/run_folders.h"

namespace pel::core {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

std::vector<std::string> entry_names(const std::string& archive) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  std::vector<std::string> names;
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
    names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}

// An archive with hand-made entry names (as another program might store).
void make_raw_archive(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class Zip : public testing::FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    write("src/A.DTA", "alpha");
    write("src/B.DTA", "beta");
    write("src/C.TXT", "gamma");
    write("src/sub/D.DTA", "delta");
    fs::create_directories(p("out"));
    fs::create_directories(p("tmp"));
  }
  std::vector<std::string> subfolders_of_tmp() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(p("tmp"))) out.push_back(e.path().filename());
    return out;
  }
};

// Bytes like a data file's: runs of names and blanks with random numbers
// between them, so that deflate both finds matches and has to store.
std::string data_like(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(size);
  while (out.size() < size) {
    out += rng() % 2 ? "NOVAK     " : "SVOBODOVA ";
    for (int i = 0; i < 6; ++i) out += static_cast<char>(rng() % 256);
    out.append(rng() % 40, '\0');
  }
  out.resize(size);
  return out;
}

std::uint32_t crc_of(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A file deflated in pieces side by side is one stream that inflates to the
// file, with its CRC and length, whatever the number of threads and however
// the length falls on the pieces and on the rounds of pieces.
TEST_F(Zip, AFileDeflatedInPiecesInflatesAsOneStream) {
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  const std::size_t sizes[] = {0, 1, kPiece - 1, kPiece, kPiece + 1, 7 * kPiece + 13};
  for (const std::size_t size : sizes) {
    const std::string bytes = data_like(size, static_cast<unsigned>(size));
    write("piece.DTA", bytes);
    for (const unsigned threads : {1u, 3u}) {
      for (const int level : {1, 9}) {
        SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(threads) + " threads, level " +
                     std::to_string(level));
        const int fd = ::open(p("piece.DTA").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const TDeflatedFile packed = DeflateFileRawInPieces(fd, level, threads);
        ::close(fd);
        EXPECT_EQ(packed.size, size);
        EXPECT_EQ(packed.crc, crc_of(bytes));
        const std::vector<std::uint8_t> back = InflateRaw(packed.bytes.data(), packed.bytes.size());
        EXPECT_EQ(std::string(back.begin(), back.end()), bytes);
      }
    }
  }
}

// Each piece is primed with the bytes before it: a block repeated across
// the pieces' boundaries packs to little more than the block once. The
// fastest level goes through igzip, which finds few matches in random
// bytes however primed, so there the pieces must pack about as small as
// the whole buffer at once; bytes that do not pack come back whole too.
TEST_F(Zip, PiecesFindMatchesInThePieceBeforeAndSurviveBytesThatDoNotPack) {
  std::mt19937 rng(17);
  std::string block(std::size_t{1} << 14, '\0');
  for (char& c : block) c = static_cast<char>(rng() % 256);
  std::string repeated;
  while (repeated.size() < (std::size_t{3} << 18) + 100) repeated += block;
  const std::string records = data_like((std::size_t{3} << 18) + 100, 23);
  std::string noise((std::size_t{1} << 19) + 5, '\0');
  for (char& c : noise) c = static_cast<char>(rng() % 256);
  for (const unsigned threads : {1u, 3u}) {
    for (const int level : {1, 6}) {
      for (const std::string* bytes : std::initializer_list<const std::string*>{&repeated, &records, &noise}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, level " + std::to_string(level) + ", " +
                     (bytes == &repeated ? "repeated" : bytes == &records ? "records" : "noise"));
        write("piece.DTA", *bytes);
        const int fd = ::open(p("piece.DTA").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        const TDeflatedFile packed = DeflateFileRawInPieces(fd, level, threads);
        ::close(fd);
        EXPECT_EQ(packed.crc, crc_of(*bytes));
        const std::vector<std::uint8_t> back = InflateRaw(packed.bytes.data(), packed.bytes.size());
        EXPECT_EQ(std::string(back.begin(), back.end()), *bytes);
        const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes->data());
        const std::size_t whole = DeflateRaw(raw, bytes->size(), level).size();
        EXPECT_LE(packed.bytes.size(), whole + whole / 20 + 64);
        if (level != 1 && bytes == &repeated) {
          EXPECT_LT(packed.bytes.size(), block.size() * 2);
        }
      }
    }
  }
}

// Members of many pieces (and an empty one, and one that does not shrink)
// come back whole from both ways of packing, with the password too, and
// the archive's entries carry the files' CRC and length.
TEST_F(Zip, LargeMembersRoundTripThroughEveryWayOfPacking) {
  fs::remove_all(p("src"));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"BIG.DTA", data_like((9u << 20) + 77, 5)},
      {"EMPTY.DTA", ""},
      {"NOISE.DTA", [] {
         std::mt19937 rng(9);
         std::string s(700000, '\0');
         for (char& c : s) c = static_cast<char>(rng() % 256);
         return s;
       }()},
  };
  for (const auto& [name, bytes] : files) write("src/" + name, bytes);
  const auto check_entries = [&](const std::string& archive) {
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : files) {
      zip_stat_t st;
      zip_stat_init(&st);
      ASSERT_EQ(zip_stat(z, name.c_str(), 0, &st), 0) << name;
      EXPECT_EQ(st.size, bytes.size()) << name;
      EXPECT_EQ(st.crc, crc_of(bytes)) << name;
      EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << name;
    }
    zip_discard(z);
  };
  for (const std::string password : {"", "tajne heslo"}) {
    SCOPED_TRACE(password);
    const std::string arch = p("out/big.zip");
    ASSERT_TRUE(ZipFiles(arch, d("src") + "*.DTA", false, false, true, password));
    check_entries(arch);
    for (const auto& [name, bytes] : files) {
      std::vector<std::uint8_t> back;
      ASSERT_TRUE(ReadFileOrZipEntry(arch, name, &back, password)) << name;
      EXPECT_TRUE(text_of(back) == bytes) << name;
    }
    const std::string tree = p("out/tree.zip");
    PackFolderTrees(tree, {d("src")}, "poznámka", password, false, {}, nullptr);
    check_entries(tree);
    fs::remove_all(p("back"));
    fs::create_directories(p("back"));
    ExtractArchiveTree(tree, d("back"), password, {});
    for (const auto& [name, bytes] : files) EXPECT_TRUE(read("back/" + name) == bytes) << name;
  }
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(Zip, CreateUpdateStripAndRecurse) {
  const std::string arch = p("out/a.zip");
  ASSERT_TRUE(ZipFiles(arch, d("src") + "*.DTA", false, false, true, ""));
  EXPECT_EQ(entry_names(arch), (std::vector<std::string>{"A.DTA", "B.DTA"}));
  // Without update the archive is replaced.
  ASSERT_TRUE(ZipFiles(arch, d("src") + "C.TXT", false, false, true, ""));
  EXPECT_EQ(entry_names(arch), (std::vector<std::string>{"C.TXT"}));
  // With update entries are added and freshened.
  write("src/C.TXT", "gamma2");
  ASSERT_TRUE(ZipFiles(arch, d("src") + "C.TXT\r" + d("src") + "A.DTA", true, false, true, ""));
  EXPECT_EQ(entry_names(arch), (std::vector<std::string>{"A.DTA", "C.TXT"}));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileOrZipEntry(arch, "c.txt", &bytes, ""));
  EXPECT_EQ(text_of(bytes), "gamma2");
  // Recursion with the paths kept (without the leading "/").
  ASSERT_TRUE(ZipFiles(arch, d("src") + "*.DTA", false, true, false, ""));
  const auto names = entry_names(arch);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2], DropDrivePrefix(d("src")) + "sub/D.DTA");
  EXPECT_TRUE(ZipFilesToFolder(d("out"), "b.zip", d("src") + "*.TXT", false, true, ""));
  EXPECT_EQ(entry_names(p("out/b.zip")), (std::vector<std::string>{"C.TXT"}));
}

// A computation run's spare folder holds nothing of its period: a backup of
// the folder leaves it out and keeps every other subfolder, dotted or not
// (the staging folder of a run killed in its commit is part of the period).
TEST_F(Zip, FolderTreesLeaveOutTheRunsSpareFolder) {
  write(std::string("src/") + platform::kRunSpareFolderName + "/KMEN.DTA", "old bytes");
  write("src/.gorvax-run/KMEN.DTA", "staged");
  write("src/.jine/E.DTA", "epsilon");
  const std::string arch = p("out/tree.zip");
  PackFolderTrees(arch, {d("src")}, "", "", true, {}, nullptr);
  EXPECT_EQ(entry_names(arch), (std::vector<std::string>{".gorvax-run/KMEN.DTA", ".jine/E.DTA", "A.DTA", "B.DTA",
                                                         "C.TXT", "sub/D.DTA"}));
}

TEST_F(Zip, FailedWriteLeavesNoHalfArchive) {
  // The archive's folder does not exist: nothing can be written.
  EXPECT_FALSE(ZipFiles(p("out/missing/z.zip"), d("src") + "A.DTA", false, false, true, ""));
  EXPECT_EQ(host_->entries().back().message.caption, "Chyba");
  EXPECT_EQ(host_->entries().back().message.text, "Zazipování nelze provést, došlo k chybě");
  EXPECT_FALSE(exists("out/missing"));
  // A folder in the list stands for its files.
  ASSERT_TRUE(ZipFiles(p("out/y.zip"), d("src") + "A.DTA", false, false, true, ""));
  fs::remove(p("src/B.DTA"));
  fs::create_directory(p("src/B.DTA"));  // a folder where a file was listed
  write("src/B.DTA/inner", "x");
  EXPECT_TRUE(ZipFiles(p("out/y.zip"), d("src") + "B.DTA", true, false, true, ""));
  EXPECT_EQ(entry_names(p("out/y.zip")), (std::vector<std::string>{"A.DTA", "inner"}));
  for (const auto& e : fs::directory_iterator(p("out")))
    EXPECT_EQ(e.path().extension(), ".zip") << e.path();  // no temporary leftovers
}

TEST_F(Zip, PasswordArchivesAndThePrompt) {
  const std::string arch = p("out/secret.zip");
  ASSERT_TRUE(ZipFiles(arch, d("src") + "*.DTA", false, false, true, "tajne heslo"));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileOrZipEntry(arch, "A.DTA", &bytes, "tajne heslo"));
  EXPECT_EQ(text_of(bytes), "alpha");
  EXPECT_THROW((void)ReadFileOrZipEntry(arch, "A.DTA", &bytes, "spatne"), FileOperationError);
  EXPECT_THROW((void)ReadFileOrZipEntry(arch, "A.DTA", &bytes, ""), FileOperationError);
  EXPECT_TRUE(host_->entries().empty());  // no prompt here

  // Extraction without the password asks for it: wrong, then right.
  host_->queue_text("spatne");
  host_->queue_text("tajne heslo   ");  // trailing blanks are dropped
  ASSERT_TRUE(UnzipToFolder(arch, d("x1"), "*.*", "", "", "", false));
  EXPECT_EQ(read("x1/B.DTA"), "beta");
  ASSERT_EQ(host_->text_requests().size(), 2u);
  const auto& request = host_->text_requests()[0];
  EXPECT_EQ(request.caption, "Zadejte heslo");
  EXPECT_EQ(request.prompt, "Soubor vyžaduje heslo");
  EXPECT_EQ(request.max_length, 30);
  EXPECT_TRUE(request.secret);
  EXPECT_FALSE(host_->saw("tajne"));  // the password is nowhere in what the host kept

  // Cancelled prompts give up after the retries.
  host_->clear();
  EXPECT_FALSE(UnzipToFolder(arch, d("x2"), "*.*", "", "", "", false));
  EXPECT_EQ(host_->entries().size(), 3u);
  EXPECT_FALSE(exists("x2/A.DTA"));
}

TEST_F(Zip, EntriesOutsideTheTargetAreRefused) {
  for (const char* bad : {"../escape.txt", "ok/../../escape.txt", "/tmp/abs_escape.txt",
                          "C:/win.txt", "..\\back.txt"}) {
    const std::string arch = p("out/evil.zip");
    make_raw_archive(arch, {{"fine.txt", "fine"}, {bad, "evil"}});
    EXPECT_FALSE(UnzipToFolder(arch, d("x/y"), "*.*", "", "", "", true)) << bad;
    EXPECT_FALSE(exists("x/escape.txt")) << bad;
    EXPECT_FALSE(exists("escape.txt")) << bad;
    EXPECT_FALSE(fs::exists("/tmp/abs_escape.txt")) << bad;
    std::string sub;
    EXPECT_FALSE(UnzipToNewTempFolder(arch, "*.*", "", p("tmp"), sub, "")) << bad;
    EXPECT_EQ(host_->entries().back().message.text,
              "Akci nelze provést, došlo k chybě při rozzipování");
    EXPECT_TRUE(subfolders_of_tmp().empty()) << bad;
  }
  // Stored paths are made below the target with restore paths, bare
  // names land in the target without.
  make_raw_archive(p("out/tree.zip"), {{"a/b/F.DTA", "f"}, {"G.TXT", "g"}});
  ASSERT_TRUE(UnzipToFolder(p("out/tree.zip"), d("r1"), "*.*", "", "", "", true));
  EXPECT_EQ(read("r1/a/b/F.DTA"), "f");
  ASSERT_TRUE(UnzipToFolder(p("out/tree.zip"), d("r2"), "*.DTA", "", "", "", false));
  EXPECT_EQ(read("r2/F.DTA"), "f");
  EXPECT_FALSE(exists("r2/G.TXT"));
  // The delete-first mask empties the target of those files before extracting.
  write("r2/OLD.TXT", "old");
  ASSERT_TRUE(UnzipToFolder(p("out/tree.zip"), d("r2"), "*.DTA", "", "*.TXT", "", false));
  EXPECT_FALSE(exists("r2/OLD.TXT"));
  EXPECT_EQ(read("r2/F.DTA"), "f");
  // A symbolic link in the target is replaced, never written through.
  write("outside.txt", "outside");
  fs::create_symlink(p("outside.txt"), p("r2/G.TXT"));
  ASSERT_TRUE(UnzipToFolder(p("out/tree.zip"), d("r2"), "*.TXT", "", "", "", false));
  EXPECT_EQ(read("outside.txt"), "outside");
  EXPECT_EQ(read("r2/G.TXT"), "g");
}

TEST_F(Zip, MissingArchiveAndOverwriteCheck) {
  std::string sub;
  EXPECT_FALSE(UnzipToNewTempFolder(p("none.zip"), "*.*", "", p("tmp"), sub, ""));
  EXPECT_EQ(host_->entries().back().message.text, "Soubor " + p("none.zip") + " neexistuje");
  EXPECT_TRUE(subfolders_of_tmp().empty());

  // Mode 0 is a wrong call: reported, and not a success.
  EXPECT_FALSE(ArchiveFilesWithOverwriteCheck(d("out"), "w.zip", p("src/A.DTA"), 0, ""));
  EXPECT_EQ(host_->entries().back().message.text, "Chybné volání archivace souboru. (chyba 1004)");
  EXPECT_FALSE(exists("out/w.zip"));

  ASSERT_TRUE(ArchiveFilesWithOverwriteCheck(d("out"), "w.zip",
                                             p("src/A.DTA") + "\r" + p("src/sub/D.DTA"), 1, ""));
  EXPECT_EQ(entry_names(p("out/w.zip")), (std::vector<std::string>{"A.DTA", "D.DTA"}));
  const auto before = read("out/w.zip");
  host_->queue_answer(Answer::No);
  EXPECT_TRUE(ArchiveFilesWithOverwriteCheck(d("out"), "w.zip", p("src/B.DTA"), 1, ""));
  EXPECT_EQ(read("out/w.zip"), before);
  EXPECT_EQ(host_->entries().back().message.caption, "Přepsat soubor?");
  ASSERT_TRUE(ArchiveFilesWithOverwriteCheck(d("out"), "w.zip", p("src/B.DTA"), 2, "heslo"));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileOrZipEntry(p("out/w.zip"), "B.DTA", &bytes, "heslo"));
  EXPECT_EQ(text_of(bytes), "beta");
}

TEST_F(Zip, ReadFileOrZipEntryReadsPlainFilesToo) {
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(ReadFileOrZipEntry(p("src/A.DTA"), "x", nullptr, ""));
  EXPECT_FALSE(ReadFileOrZipEntry(p("src/none"), "x", &bytes, ""));
  ASSERT_TRUE(ReadFileOrZipEntry(p("src/A.DTA"), "ignored", &bytes, ""));
  EXPECT_EQ(text_of(bytes), "alpha");
  ASSERT_TRUE(ZipFiles(p("out/r.zip"), d("src") + "B.DTA", false, false, true, ""));
  EXPECT_THROW((void)ReadFileOrZipEntry(p("out/r.zip"), "missing", &bytes, ""),
               FileOperationError);
  write("out/short.zip", std::string("PK\x03\x04", 4) + "broken");
  EXPECT_THROW((void)ReadFileOrZipEntry(p("out/short.zip"), "x", &bytes, ""), FileOperationError);
}

TEST_F(Zip, RestoreIsCommittedOrUndone) {
  write("data/A.DTA", "old-a");
  write("data/B.DTA", "old-b");
  write("data/KEEP.TXT", "keep");
  ASSERT_TRUE(ZipFiles(p("out/backup.zip"), d("src") + "*.DTA", false, false, true, "pw"));
  const auto before = tree("data");

  std::string unzip;
  TSafeCopyLists lists;
  ASSERT_TRUE(RestoreFromZipSafely(p("out/backup.zip"), "", d("data") + "*.DTA", "", p("tmp"),
                                   unzip, lists, "pw"));
  EXPECT_EQ(read("data/A.DTA"), "alpha");
  EXPECT_EQ(read("data/B.DTA"), "beta");
  ASSERT_TRUE(UndoZipRestore(p("tmp"), unzip, lists));
  EXPECT_EQ(tree("data"), before);
  EXPECT_TRUE(subfolders_of_tmp().empty());

  ASSERT_TRUE(RestoreFromZipSafely(p("out/backup.zip"), "", d("data") + "*.DTA", "", p("tmp"),
                                   unzip, lists, "pw"));
  ASSERT_TRUE(FinishZipRestore(p("tmp"), unzip, lists));
  EXPECT_EQ(read("data/A.DTA"), "alpha");
  EXPECT_EQ(read("data/KEEP.TXT"), "keep");
  EXPECT_TRUE(subfolders_of_tmp().empty());
}

// Before, every restored file came out of the archive for its owner only
// (0600): the other clerks of the office could no longer open the period.
// Restored files are data files of the group, whatever the umask, through
// the plain extraction and the safe restore alike.
TEST_F(Zip, RestoredFilesAreTheGroupsDataFiles) {
  const mode_t was = ::umask(077);  // the narrowest a clerk's session may have
  write("data/A.DTA", "old-a");
  fs::permissions(p("data/A.DTA"), fs::perms(0600));
  ASSERT_TRUE(ZipFiles(p("out/backup.zip"), d("src") + "*.DTA", false, false, true, "pw"));
  ASSERT_TRUE(UnzipToFolder(p("out/backup.zip"), d("plain"), "*.*", "", "", "pw", false));
  std::string unzip;
  TSafeCopyLists lists;
  ASSERT_TRUE(RestoreFromZipSafely(p("out/backup.zip"), "", d("data") + "*.DTA", "", p("tmp"),
                                   unzip, lists, "pw"));
  ASSERT_TRUE(FinishZipRestore(p("tmp"), unzip, lists));
  ::umask(was);
  for (const char* f : {"plain/A.DTA", "plain/B.DTA", "data/A.DTA", "data/B.DTA"}) {
    struct stat st {};
    ASSERT_EQ(::stat(p(f).c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 07777, 0660u) << f;
  }
}

TEST_F(Zip, RestoreOverAFileAnotherProgramHoldsRollsBack) {
  write("data/A.DTA", "old-a");
  write("data/B.DTA", "old-b");
  ASSERT_TRUE(ZipFiles(p("out/backup.zip"), d("src") + "*.DTA", false, false, true, ""));
  const auto before = tree("data");
  testing::HeldByOtherProcess other(p("data/B.DTA"));
  ASSERT_TRUE(other.holding());
  std::string unzip;
  TSafeCopyLists lists;
  EXPECT_FALSE(RestoreFromZipSafely(p("out/backup.zip"), "", d("data") + "*.DTA", "", p("tmp"),
                                    unzip, lists, ""));
  EXPECT_EQ(tree("data"), before);
  EXPECT_TRUE(host_->saw("vše se podařilo obnovit"));
  EXPECT_TRUE(subfolders_of_tmp().empty());
}

}  // namespace
}  // namespace pel::core
