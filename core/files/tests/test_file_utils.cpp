/*
 * Runs the file utilities on real files in a fresh temporary folder and checks both what is left
 * on the disk and which dialogs were shown. The fixture's recording host collects every message
 * and hands out answers, so an answer has to be queued before the call that asks, and the entries
 * are cleared before a test counts them anew. Path lists are single strings with "\r" between
 * their items. Many tests walk a table of cases, and where cases share files the order of the rows
 * or a reset at the top of the loop matters.
 */
#include "core/files/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::core {
namespace {
namespace fs = std::filesystem;

class FileUtils : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and a random number keep parallel runs and successive tests from sharing a
    // folder.
    root_ = fs::temp_directory_path() /
            ("pel_files_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, which leaves host empty; the pointer is valid only as long as scoped_
    // lives.
    rec_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  void TearDown() override {
    scoped_.reset();
    std::error_code ec;
    // Only the root gets its rights back. Removing a file needs write permission on its folder,
    // not on the file, so files that tests made read-only do not hinder remove_all.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  // A path below the temporary root, "/" form.
  std::string p(const std::string& rel) const { return (root_ / rel).string(); }
  void write(const std::string& rel, const std::string& content) const {
    fs::create_directories((root_ / rel).parent_path());
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the next step. Opening it truncates, so a second write replaces the content.
    std::ofstream(root_ / rel, std::ios::binary) << content;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(root_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Looks at the link itself, so a link whose target is gone still exists.
  bool exists(const std::string& rel) const { return fs::exists(fs::symlink_status(root_ / rel)); }
  std::vector<std::string> listing(const std::string& rel) const {
    std::vector<std::string> names;
    // A folder is read in no particular order, hence the sort, which goes by bytes: "MZ" comes
    // before "mz". Subfolders and leftover temporary files appear too, and the tests for leftovers
    // rely on that.
    for (const auto& e : fs::directory_iterator(root_ / rel)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::vector<platform::RecordingDialogHost::Entry>& entries() const {
    return rec_->entries();
  }

  fs::path root_;
  platform::RecordingDialogHost* rec_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(FileUtils, NamesAndLists) {
  // The two items use different separators, and the result keeps only their names, still joined by
  // "\r".
  EXPECT_EQ(ExtractListFileName("C:\\A\\x.txt\r/d/y.dta"), "x.txt\ry.dta");
  EXPECT_EQ(AddSuffixBeforeExt("C:\\a\\b.txt", "_old"), "C:/a/b_old.txt");
  EXPECT_EQ(AddSuffixBeforeExt("/a/b", "_old"), "/a/b_old");
  EXPECT_EQ(AddSuffixBeforeExt("   ", "_old"), "   ");
  // With no name after the last separator there is nothing to put the suffix on, so the text comes
  // back untouched, backslashes included; a path with a name comes back with "/" instead.
  EXPECT_EQ(AddSuffixBeforeExt("C:\\a\\", "_old"), "C:\\a\\");
  const PathListParts parts = SplitPathListFoldersNames("C:\\A\\x.txt\ry.dta");
  // An item without a folder gives an empty string rather than no element, so folders and names
  // stay parallel by index.
  EXPECT_EQ(parts.folders, (std::vector<std::string>{"C:/A/", ""}));
  EXPECT_EQ(parts.names, (std::vector<std::string>{"x.txt", "y.dta"}));
  EXPECT_TRUE(entries().empty());

  EXPECT_EQ(ExtractListFileName(""), "");
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.caption, "Chyba");
  EXPECT_EQ(entries()[0].message.text, "Nebyl určen soubor (ExtractListFileName)");
}

TEST_F(FileUtils, MasksAndExistence) {
  write("d/MZ_KMEN.DTA", "k");
  write("d/mz_rkal.dta", "r");
  write("d/notes.txt", "");
  fs::create_directories(root_ / "d/SUB1");
  struct Case {
    std::string path;
    bool file;
    bool folder;
  };
  // Masks ignore case: "mz_*.dta" finds MZ_KMEN.DTA. "*.*" also matches SUB1, which has no dot, as
  // on Windows. A plain path without wildcards is simply looked up, and a file never counts as a
  // folder or the reverse.
  const std::vector<Case> cases = {
      {"d/*.DTA", true, false},     {"d/mz_*.dta", true, false},  {"d/MZ_?MEN.DTA", true, false},
      {"d/*.xml", false, false},    {"d/SUB*", false, true},      {"d/SUB1", false, true},
      {"d/SUB1/", false, true},     {"d/notes.txt", true, false}, {"d/*.*", true, true},
      {"nothing/*.*", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(FileMaskExists(p(c.path)), c.file) << c.path;
    EXPECT_EQ(FolderMaskExists(p(c.path)), c.folder) << c.path;
  }
  // Windows form of the same folder.
  std::string win = p("d/*.DTA");
  std::replace(win.begin(), win.end(), '/', '\\');
  EXPECT_TRUE(FileMaskExists(win));

  // Both data files match the mask in either case, so notes.txt is the other file. Once it is gone
  // the answer is false although SUB1 remains: folders do not count.
  EXPECT_TRUE(FolderHasOtherFiles(p("d/"), "*MZ_*"));
  fs::remove(root_ / "d/notes.txt");
  EXPECT_FALSE(FolderHasOtherFiles(p("d/"), "*mz_*"));

  auto entries_of = [&](ExpandKind kind) {
    auto v = ListDirEntries(p("d/"), "*", kind);
    std::sort(v.begin(), v.end());
    return v;
  };
  // The link between kinds is additive: two files and one folder make the three entries of the
  // combined kind.
  EXPECT_EQ(entries_of(ExpandKind::Files), (std::vector<std::string>{"MZ_KMEN.DTA", "mz_rkal.dta"}));
  EXPECT_EQ(entries_of(ExpandKind::Folders), (std::vector<std::string>{"SUB1"}));
  EXPECT_EQ(entries_of(ExpandKind::FoldersAndFiles).size(), 3u);

  const auto rec = GetFileSearchRec(p("d/MZ_KMEN.DTA"));
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->name, "MZ_KMEN.DTA");
  EXPECT_EQ(rec->size, 1u);
  // A folder gives no record, just like a missing name, so an empty result does not prove that the
  // path is free.
  EXPECT_FALSE(GetFileSearchRec(p("d/SUB1")).has_value());
  EXPECT_FALSE(GetFileSearchRec(p("d/none")).has_value());
}

TEST_F(FileUtils, ListChecksShowTheirMessages) {
  write("a.dta", "1");
  write("b.dta", "2");
  fs::create_directories(root_ / "f");
  struct Case {
    // The three checks share one signature, so a single table can drive them through this pointer.
    bool (*check)(std::string_view, int, bool);
    std::string list;
    int mode;
    bool result;
    std::string message;  // empty: none
  };
  // In the two "OrNotEx" checks mode 1 demands that every item exists and mode 0 that none does.
  // The message names the first offending item only: for the missing c.dta followed by b.dta in
  // mode 0, c.dta passes and b.dta is reported. A mask is reported with its own wording.
  const std::string a = p("a.dta"), b = p("b.dta"), missing = p("c.dta"), f = p("f");
  const std::vector<Case> cases = {
      {ListFileExOrNotEx, a + "\r" + b, 1, true, ""},
      {ListFileExOrNotEx, missing + "\r" + b, 0, false, "Existuje soubor:\r" + b},
      {ListFileExOrNotEx, a + "\r" + missing, 1, false, "Neexistuje soubor:\r" + missing},
      {ListFileExOrNotEx, p("*.dta"), 0, false, "Existuje alespoň jeden soubor typu:\r" + p("*.dta")},
      {ListFileExOrNotEx, p("*.xml"), 1, false, "Neexistuje žádný ze souborů typu:\r" + p("*.xml")},
      {ListFileExOrNotEx, "", 1, false, "Nebyl určen soubor (ListFileExOrNotEx)"},
      {ListDirExOrNotEx, f, 1, true, ""},
      {ListDirExOrNotEx, a, 1, false, "Neexistuje adresář:\r" + a},
      {ListDirExOrNotEx, f, 0, false, "Existuje adresář:\r" + f},
      {ListDirExOrNotEx, "", 0, false, "Nebyl určen Adresář (ListDirExOrNotEx)"},
      {ListDirExists, f + "\r" + a, 1, true, ""},
      {ListDirExists, missing, 1, false, "Neexistuje adresář nebo soubor:\r" + missing},
      {ListDirExists, "", 1, false, "Nebyl určen Adresář nebo Soubor (ListDirExists)"},
  };
  for (const Case& c : cases) {
    // Entries pile up over the calls, so each count below needs a clean start.
    rec_->clear();
    EXPECT_EQ(c.check(c.list, c.mode, true), c.result) << c.list;
    if (c.message.empty()) {
      EXPECT_TRUE(entries().empty()) << c.list;
    } else {
      ASSERT_EQ(entries().size(), 1u) << c.list;
      EXPECT_EQ(entries()[0].message.caption, "Chyba");
      EXPECT_EQ(entries()[0].message.text, c.message);
    }
    // Without reporting only the empty list speaks.
    rec_->clear();
    EXPECT_EQ(c.check(c.list, c.mode, false), c.result);
    EXPECT_EQ(entries().size(), c.list.empty() ? 1u : 0u);
  }
}

TEST_F(FileUtils, ExpandPathList) {
  write("t/a.txt", "a");
  write("t/s/b.txt", "bb");
  write("t/s/u/c.txt", "ccc");
  const std::string t = p("t");
  // A folder named without a mask stands for itself and gains a final "/"; only with recursion is
  // it replaced by the files below it.
  EXPECT_EQ(ExpandPathList(t, ExpandKind::Files, false), t + "/");
  EXPECT_EQ(ExpandPathList(t + "\\", ExpandKind::Files, false), t + "/");
  EXPECT_EQ(ExpandPathList(t, ExpandKind::Files, true),
            t + "/a.txt\r" + t + "/s/b.txt\r" + t + "/s/u/c.txt");
  // A mask without recursion goes one level deep: a.txt is listed, s/b.txt is not.
  EXPECT_EQ(ExpandPathList(t + "/*.*", ExpandKind::Files, false), t + "/a.txt");
  EXPECT_EQ(ExpandPathList(t + "/*.*", ExpandKind::Folders, false), t + "/s/");
  // Folders come before files and keep their final "/", which is how a caller can tell them apart.
  EXPECT_EQ(ExpandPathList(t + "/*.*", ExpandKind::FoldersAndFiles, false),
            t + "/s/\r" + t + "/a.txt");
  // A missing item drops out silently and leaves no empty place in the list.
  EXPECT_EQ(ExpandPathList(p("none") + "\r" + t + "/a.txt", ExpandKind::Files, false),
            t + "/a.txt");
  EXPECT_EQ(ExpandPathList("", ExpandKind::Files, true), "");
  // A link back up the tree is listed but never walked into.
  fs::create_directory_symlink(root_ / "t", root_ / "t/s/loop");
  const std::string all = ExpandPathList(t, ExpandKind::Files, true);
  // Had the walk entered the link, paths with "loop/" in them would appear, and t would be listed
  // again inside itself.
  EXPECT_EQ(all.find("loop/"), std::string::npos);

  EXPECT_EQ(DirectorySize(t + "/a.txt", false), 1u);
  EXPECT_EQ(DirectorySize(t, false), 1u);
  // The three files hold 1, 2 and 3 bytes, which makes 6; the link inside t/s adds nothing.
  // Without recursion only a.txt counts.
  EXPECT_EQ(DirectorySize(t, true), 6u);
  EXPECT_EQ(DirectorySize(p("none"), true), 0u);
}

TEST_F(FileUtils, SingleCopiesAndMoves) {
  write("src/a.dta", "new");
  write("dst/a.dta", "old");
  const std::string src = p("src/"), dst = p("dst/");

  // Equal source and target: nothing touched.
  EXPECT_TRUE(CopyFileChecked(src, "a.dta", src, "a.dta", 0, true));
  EXPECT_TRUE(MoveFileChecked(src, "a.dta", src, "a.dta", 2, true));
  EXPECT_EQ(read("src/a.dta"), "new");
  // Another spelling of the same file. Comparing the texts alone would miss it, and a copy
  // followed by deleting the source would lose the only copy.
  EXPECT_TRUE(MoveFileByCopy(p("src/a.dta"), p("src/./a.dta")));
  EXPECT_EQ(read("src/a.dta"), "new");

  // The number decides about an existing target: 0 refuses, 1 asks, 2 overwrites.
  EXPECT_FALSE(CopyFileChecked(src, "a.dta", dst, "a.dta", 0, true));
  EXPECT_EQ(read("dst/a.dta"), "old");
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.text, "Soubor: " + dst + "a.dta\r" + "již existuje. Nelze kopírovat !");

  rec_->clear();
  rec_->queue_answer(platform::Answer::No);
  // The last argument silences error reports but not the question, so one entry is still recorded
  // and the No leaves the target as it was.
  EXPECT_FALSE(CopyFileChecked(src, "a.dta", dst, "a.dta", 1, false));
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.caption, "Přepsat existující?");
  EXPECT_EQ(read("dst/a.dta"), "old");
  // The earlier No has been used up, so this Yes answers the next question.
  rec_->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(CopyFileChecked(src, "a.dta", dst, "a.dta", 1, false));
  EXPECT_EQ(read("dst/a.dta"), "new");

  rec_->clear();
  EXPECT_FALSE(CopyFileChecked(p("nosuch/"), "a.dta", dst, "x.dta", 2, true));
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.text,
            "Adresář : " + p("nosuch/") + "\rnebyl nenalezen. Nelze kopírovat !");

  // A target folder is made with its parents.
  EXPECT_TRUE(CopyFileChecked(src, "a.dta", p("deep/er/"), "b.dta", 0, true));
  EXPECT_EQ(read("deep/er/b.dta"), "new");

  // The target folder is given without a final "/" and does not exist yet; both are accepted.
  EXPECT_TRUE(MoveFileChecked(src, "a.dta", p("moved"), "a.dta", 0, true));
  EXPECT_FALSE(exists("src/a.dta"));
  EXPECT_EQ(read("moved/a.dta"), "new");

  // No temporary files are left beside the targets.
  EXPECT_EQ(listing("dst"), (std::vector<std::string>{"a.dta"}));
  EXPECT_EQ(listing("moved"), (std::vector<std::string>{"a.dta"}));
}

// A move keeps what the copy it replaces kept: an existing target refused,
// overwritten or left alone when read-only, the source gone only when the
// target holds its bytes, the file's mode and time as they were.
TEST_F(FileUtils, MovesOntoExistingTargets) {
  struct Case {
    const char* name;
    // A null target means no file is put there. Such a row must expect a successful move, because
    // for a refused one the content check below reads this pointer.
    const char* target;  // nullptr: none
    bool read_only;
    int mode;
    bool moved;
  };
  const std::vector<Case> cases = {
      {"none", nullptr, false, 0, true},    {"refused", "old", false, 0, false},
      {"overwrite", "old", false, 2, true}, {"readonly", "old", true, 2, false},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.name) + ".xml";
    write("in/" + name, "new");
    // A fixed time is set so that a target stamped with the moment of the move would compare
    // unequal. It has to follow the write, which would change it again.
    fs::last_write_time(root_ / "in" / name, fs::file_time_type(std::chrono::seconds(1'700'000'000)));
    // Read for the group is added so that the mode differs from a purely private file; a move that
    // lost the mode would show.
    fs::permissions(root_ / "in" / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (c.target != nullptr) write("in/Used/" + name, c.target);
    // The rights are taken away only after the write, which needs them.
    if (c.read_only) fs::permissions(root_ / "in/Used" / name, fs::perms::owner_read);
    rec_->clear();
    EXPECT_EQ(MoveFileChecked(p("in/"), name, p("in/Used/"), name, c.mode, true), c.moved) << c.name;
    // The source must be gone exactly when the move succeeded; a refusal that removed it would
    // lose the new content.
    EXPECT_EQ(exists("in/" + name), !c.moved) << c.name;
    EXPECT_EQ(read("in/Used/" + name), c.moved ? "new" : c.target) << c.name;
    // A refusal has to speak and a success has to stay silent.
    EXPECT_EQ(entries().empty(), c.moved) << c.name;
    // Time and mode are compared only after a move, since a refused one leaves the old target with
    // its own.
    if (!c.moved) continue;
    EXPECT_EQ(fs::last_write_time(root_ / "in/Used" / name),
              fs::file_time_type(std::chrono::seconds(1'700'000'000)))
        << c.name;
    EXPECT_EQ(fs::status(root_ / "in/Used" / name).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << c.name;
  }
  // Nothing is left beside the moved files.
  EXPECT_EQ(listing("in/Used"),
            (std::vector<std::string>{"none.xml", "overwrite.xml", "readonly.xml", "refused.xml"}));
}

TEST_F(FileUtils, AFailedCopyLeavesTheOldTarget) {
  write("dst/a.dta", "old");
  rec_->clear();
  EXPECT_FALSE(CopyFileWithProgress(p("missing.dta"), p("dst/a.dta")));
  EXPECT_EQ(read("dst/a.dta"), "old");
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.text, "Při kopírování došlo k chybě \r" + p("missing.dta") +
                                            " =>\r=> " + p("dst/a.dta"));
  // The progress bar has to be closed on the failing path as well.
  EXPECT_EQ(rec_->open_progress_bars(), 0);
  // The listing would also reveal a half-written temporary file beside the target.
  EXPECT_EQ(listing("dst"), (std::vector<std::string>{"a.dta"}));
}

TEST_F(FileUtils, CopyByStreamsCodes) {
  write("a", "abc");
  write("b", "old");
  write("ro", "keep");
  fs::permissions(root_ / "ro", fs::perms::owner_read);
  struct Case {
    std::string source, target;
    bool overwrite;
    CopyByStreamsResult result;
  };
  // The rows share their files, so the order counts: b must still hold "old" when the copy without
  // overwriting is refused, and only a later row replaces it. A missing target folder is a failure
  // here, whereas CopyFileChecked makes it.
  const std::vector<Case> cases = {
      {"missing", "x", true, CopyByStreamsResult::SourceMissing},
      {"a", "b", false, CopyByStreamsResult::TargetExists},
      {"a", "ro", true, CopyByStreamsResult::TargetNotDeletable},
      {"a", "nofolder/x", true, CopyByStreamsResult::ReadWriteFailed},
      {"a", "b", true, CopyByStreamsResult::Copied},
      {"a", "c", false, CopyByStreamsResult::Copied},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CopyFileByStreams(p(c.source), p(c.target), c.overwrite), c.result) << c.target;
  EXPECT_EQ(read("b"), "abc");
  EXPECT_EQ(read("c"), "abc");
  // Overwriting was allowed for this file, yet a read-only target keeps its content.
  EXPECT_EQ(read("ro"), "keep");
}

TEST_F(FileUtils, RemovingSingleFiles) {
  // A missing file counts as removed, so the result tells whether the name is free and not whether
  // something was deleted.
  EXPECT_TRUE(RemoveFileForce(p("missing")));
  write("ro", "x");
  fs::permissions(root_ / "ro", fs::perms::owner_read);
  EXPECT_TRUE(IsReadOnlyFile(p("ro")));
  // A read-only file is removed all the same, unlike the copies, which leave such a target alone.
  EXPECT_TRUE(RemoveFileForce(p("ro")));
  EXPECT_FALSE(exists("ro"));
  fs::create_directories(root_ / "dir");
  // A folder is refused even when it is empty.
  EXPECT_FALSE(RemoveFileForce(p("dir")));
  EXPECT_TRUE(exists("dir"));

  write("empty", "");
  write("full", "x");
  EXPECT_TRUE(RemoveFileIfEmpty(p("empty")));
  EXPECT_FALSE(exists("empty"));
  // One byte is enough to keep the file; a missing one again counts as success.
  EXPECT_FALSE(RemoveFileIfEmpty(p("full")));
  EXPECT_TRUE(RemoveFileIfEmpty(p("missing")));

  // A folder serves as something that cannot be deleted as a file, which makes the failure
  // certain. The last argument becomes the final line of the message.
  EXPECT_FALSE(RemoveFileOrReport(p("dir"), "Záloha"));
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.text,
            "Při mazání souboru :" + p("dir") + "\rdošlo k chybě\rZáloha");

  EXPECT_TRUE(TryCreateFile(p("new.dta"), 0, "test"));
  // Mode 0 refuses a file that exists. The empty text keeps the refusal silent, so the count stays
  // at the one entry left by the failed removal above.
  EXPECT_FALSE(TryCreateFile(p("new.dta"), 0, ""));
  EXPECT_EQ(entries().size(), 1u);
  EXPECT_FALSE(TryCreateFile(p("new.dta"), 0, "test"));
  ASSERT_EQ(entries().size(), 2u);
  // Searching backwards from position 0 tests the beginning only; whatever follows "test\r" is
  // left open.
  EXPECT_EQ(entries()[1].message.text.rfind("Nepodařilo se založit soubor " + p("new.dta") +
                                                "\rtest\r", 0),
            0u);
  write("new.dta", "data");
  // Mode 1 accepts an existing file and empties it, so "data" is gone afterwards.
  EXPECT_TRUE(TryCreateFile(p("new.dta"), 1, "test"));
  EXPECT_EQ(read("new.dta"), "");
}

TEST_F(FileUtils, TryCreateFileNeitherFollowsALinkNorOpensTheFileToOthers) {
  // The mask is fixed so that the result does not depend on who runs the test, and the old one is
  // put back after the check.
  const mode_t was = ::umask(022);
  ASSERT_TRUE(TryCreateFile(p("fresh.dta"), 0, ""));
  struct stat st {};
  ASSERT_EQ(::stat(p("fresh.dta").c_str(), &st), 0);
  // With the mask 022 a plain creation with 0660 would end as 0640. Finding 0660 shows that the
  // group's write right is given in spite of the mask, while others get nothing.
  EXPECT_EQ(st.st_mode & 0777, 0660u);
  ::umask(was);
  write("precious.txt", "precious");
  std::filesystem::create_symlink(p("precious.txt"), p("link.dta"));
  // Mode 1 empties an existing file; through the link that would wipe precious.txt, so the call
  // has to fail and leave the target's content alone.
  EXPECT_FALSE(TryCreateFile(p("link.dta"), 1, ""));
  EXPECT_EQ(read("precious.txt"), "precious");
}

TEST_F(FileUtils, RemoveFilesByMask) {
  write("m/a.dta", "");
  write("m/b.DTA", "");
  write("m/c.txt", "");
  // A missing folder is a success when reporting is off, as there is nothing to delete, but a
  // reported failure when it is on.
  EXPECT_TRUE(RemoveFilesByMask(p("missing"), "*.dta", false, false, "x"));
  EXPECT_FALSE(RemoveFilesByMask(p("missing"), "*.dta", false, true, "x"));
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].message.text, "Adresář : " + p("missing/") + "\rnebyl nenalezen. Nelze mazat !");

  rec_->clear();
  rec_->queue_answer(platform::Answer::No);
  // The third argument asks first; after No all three files stay and the result is false.
  EXPECT_FALSE(RemoveFilesByMask(p("m"), "*.dta", true, true, "x"));
  EXPECT_EQ(entries()[0].message.text, "Chcete smazat soubory typu: " + p("m/") + "*.dta ?");
  EXPECT_EQ(listing("m").size(), 3u);
  // Without asking, the mask takes b.DTA too, because case is ignored, and leaves c.txt.
  EXPECT_TRUE(RemoveFilesByMaskBlankMsg(p("m"), "*.dta", false, true));
  EXPECT_EQ(listing("m"), (std::vector<std::string>{"c.txt"}));
  EXPECT_EQ(rec_->open_progress_bars(), 0);
}

TEST_F(FileUtils, CopyingByMask) {
  write("s/a.dta", "a");
  write("s/b.dta", "b");
  write("s/c.txt", "c");
  write("t/b.dta", "old");
  struct Case {
    int PriChybe;
    bool result;
    bool copied_a;
  };
  // Files come in the folder's order, so only the end state is checked.
  const std::vector<Case> cases = {{2, true, true}, {3, false, false}};
  for (const Case& c : cases) {
    // Takes away what the previous case copied, so both start alike; removing a missing file is no
    // error.
    fs::remove(root_ / "t/a.dta");
    rec_->clear();
    EXPECT_EQ(X_Kopiruj(true, p("s"), "*.dta", p("t"), 0, c.PriChybe), c.result);
    EXPECT_EQ(read("t/b.dta"), "old");
    EXPECT_EQ(rec_->open_progress_bars(), 0);
    if (c.PriChybe == 2) {
      EXPECT_EQ(read("t/a.dta"), "a");
    } else {
      EXPECT_TRUE(
          rec_->saw("Funkce X_Kopiruj byla zavolána s neplatným parametrem: PriChybe=3"));
    }
  }
  rec_->clear();
  // The target u/v is made together with its parent.
  EXPECT_TRUE(CopyFilesByMask(p("s"), "*.*", p("u/v"), 2, 0));
  EXPECT_EQ(listing("u/v"), (std::vector<std::string>{"a.dta", "b.dta", "c.txt"}));
  EXPECT_FALSE(X_Kopiruj(false, p("nosuch"), "*.*", p("u"), 2, 0));
  EXPECT_TRUE(rec_->saw("nebyl nenalezen. Nelze kopírovat !"));
}

TEST_F(FileUtils, TimeFolders) {
  std::string first, second;
  ASSERT_TRUE(CreateUniqueTimeFolder(p(""), first, "x"));
  ASSERT_TRUE(CreateUniqueTimeFolder(p(""), second, "x"));
  // Two calls in quick succession may fall on the same clock reading, yet each must get a folder
  // of its own.
  EXPECT_NE(first, second);
  // Eight characters and the final "/"; the name is relative to the base folder, so the caller has
  // to join the two.
  EXPECT_EQ(first.size(), 9u);
  EXPECT_EQ(first.back(), '/');
  EXPECT_TRUE(fs::is_directory(root_ / first.substr(0, 8)));
  std::string name;
  // A missing base folder is not created but reported, with the base named in the message.
  EXPECT_FALSE(CreateUniqueTimeFolder(p("missing/"), name, "Záloha"));
  EXPECT_TRUE(rec_->saw("Nelze vytvořit strukturu adresářů: \r" + p("missing/")));
}

TEST_F(FileUtils, ShellOperations) {
  write("s/a.dta", "a");
  write("s/sub/b.dta", "b");
  fs::create_directories(root_ / "outside");
  write("outside/keep.txt", "k");
  // The link leads out of the tree, so any operation that followed it would touch keep.txt.
  fs::create_directory_symlink(root_ / "outside", root_ / "s/sub/link");

  ShellFlags copy;
  copy.no_confirmation = true;
  copy.no_confirm_make_folder = true;
  // The mask puts the contents of s directly into c. Both confirmations are switched off, so no
  // answer has to be queued although c does not exist yet.
  EXPECT_TRUE(ShellFileOperation(ShellOperation::Copy, p("s/*.*"), p("c/"), copy));
  EXPECT_EQ(read("c/a.dta"), "a");
  EXPECT_EQ(read("c/sub/b.dta"), "b");
  // The link arrives as a link; had it been followed, a real folder with a copy of keep.txt would
  // stand here.
  EXPECT_TRUE(fs::is_symlink(root_ / "c/sub/link"));

  // Without a mask, and with c2 not yet there, c2 itself becomes the copy of s: the file is
  // c2/sub/b.dta and not c2/s/sub/b.dta.
  EXPECT_TRUE(ShellFileOperation(ShellOperation::Copy, p("s"), p("c2"), copy));
  EXPECT_EQ(read("c2/sub/b.dta"), "b");
  EXPECT_EQ(rec_->open_progress_bars(), 0);

  // Deleting a tree takes links, never what they point to.
  EXPECT_TRUE(ShellDelete(p("c"), false, false));
  EXPECT_FALSE(exists("c"));
  // The deleted tree contained a link to this folder, so the surviving file proves that only the
  // link was removed.
  EXPECT_EQ(read("outside/keep.txt"), "k");

  // Starting from the copy's flags keeps folder creation silent, which the missing folder m needs.
  ShellFlags move = copy;
  move.files_only = true;
  EXPECT_TRUE(ShellFileOperation(ShellOperation::Move, p("c2/a.dta"), p("m/x.dta"), move));
  EXPECT_EQ(read("m/x.dta"), "a");
  EXPECT_FALSE(exists("c2/a.dta"));
  EXPECT_TRUE(ShellDelete(p("c2/sub/*.dta"), true, false));
  EXPECT_FALSE(exists("c2/sub/b.dta"));
  // The mask decides by name, so the link, which does not end in ".dta", stays.
  EXPECT_TRUE(exists("c2/sub/link"));

  ShellFlags flags;
  flags.no_confirmation = true;
  EXPECT_TRUE(ShellFileOperation(ShellOperation::Rename, p("m/x.dta"), p("m/y.dta"), flags));
  EXPECT_EQ(read("m/y.dta"), "a");

  struct Refusal {
    ShellOperation kind;
    std::string source, target, caption, text;
  };
  // The first and third rows have one source item against two targets, which cannot be paired. The
  // other two name something that does not exist. Wrong lists count as an internal error and
  // missing files as an ordinary one, hence the two captions.
  const std::vector<Refusal> refusals = {
      {ShellOperation::Copy, p("s/*.dta"), p("x") + "\r" + p("y"), "Interní chyba",
       "Nelze kopírovat\rV seznamu \"odkud\" je použita hvězdičková konvence\r"
       "a v \"kam\" je použit více než jeden prvek\rODKUD: " + p("s/*.dta") + "\rKAM: " +
           p("x") + "\r" + p("y")},
      {ShellOperation::Delete, p("s/*.xml"), "", "Chyba",
       "Nelze smazat\rNeexistuje ani adresář ani soubor typu:\r" + p("s/*.xml")},
      {ShellOperation::Move, p("s/a.dta"), p("x") + "\r" + p("y"), "Interní chyba",
       "Nelze přesunout nebo přejmenovat\rPočet souborů \"odkud\" není roven počtu souborů "
       "\"kam\"\rODKUD: " + p("s/a.dta") + "\rKAM: " + p("x") + "\r" + p("y")},
      {ShellOperation::Rename, p("s/none.dta"), p("x"), "Chyba",
       "Neexistuje adresář nebo soubor:\r" + p("s/none.dta")},
  };
  for (const Refusal& r : refusals) {
    rec_->clear();
    EXPECT_FALSE(ShellFileOperation(r.kind, r.source, r.target, flags)) << r.text;
    // Exactly one message: a refusal must not be followed by a second report from a later step.
    ASSERT_EQ(entries().size(), 1u) << r.text;
    EXPECT_EQ(entries()[0].message.caption, r.caption);
    EXPECT_EQ(entries()[0].message.text, r.text);
  }
}

TEST_F(FileUtils, Base64OfAFile) {
  struct Case {
    std::string content, base64;
  };
  // An empty file gives an empty text, not the "A===" that Base64Encode returns for empty input.
  // The bytes FF 00 FE split into 63, 48, 3, 62, which reads "/wD+" and so covers both special
  // characters of the alphabet.
  const std::vector<Case> cases = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
      {std::string("\xFF\x00\xFE", 3), "/wD+"}};
  for (const Case& c : cases) {
    write("b64", c.content);
    EXPECT_EQ(FileToBase64(p("b64")), c.base64);
  }
  // A missing file throws, because returning "" would make it look like an empty one.
  EXPECT_THROW((void)FileToBase64(p("missing")), FileOperationError);
}

}  // namespace
}  // namespace pel::core
