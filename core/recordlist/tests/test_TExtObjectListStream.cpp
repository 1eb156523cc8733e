// File-backed record lists: loading with a filter and a limit, creating the
// file on first use, the edit protocol and its hooks, collected errors and
// the edited-data marker. The list in the test keeps its records in a small
// fixed-record file of its own (number and name), read with plain streams.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TObjectListStream.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::core;
namespace fs = std::filesystem;

namespace {

// Drives the two file-backed list classes through small subclasses whose hooks log their calls, so
// a test can compare whole call sequences as well as results. StreamFixture gives each test its
// own folder with a five-record file and installs a recording dialog host, so messages shown by a
// list can be read back as entries. PersonList really reads and writes that file, while OldList
// touches none and only logs or throws. The fail flags make a hook throw after it has logged its
// name, which is how busy or unreadable files are staged.
constexpr std::size_t kRecordLength = 24;  // 4 bytes number (LE) + 20 bytes name

struct Person : TObject {
  Person(int n, std::string s) : number(n), name(std::move(s)) {}
  int number;
  std::string name;
};

// The cast is unchecked, so it holds only for lists and filters whose objects are all Person.
Person* P(TObject* o) { return static_cast<Person*>(o); }

// The number goes out low byte first whatever the byte order of the machine: 300 becomes 2C 01 00
// 00 in hex. The array starts zeroed, so a short name is followed by zeros, which end it when it
// is read back.
std::array<char, kRecordLength> encode(int number, const std::string& name) {
  std::array<char, kRecordLength> r{};
  const auto u = static_cast<std::uint32_t>(number);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  for (std::size_t i = 0; i < name.size() && i < 20; ++i) r[4 + i] = name[i];
  return r;
}

// The stream closes on return, so the records are on disk before a list opens the file.
void write_people(const fs::path& path, const std::vector<std::pair<int, std::string>>& people) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& [n, s] : people) out.write(encode(n, s).data(), kRecordLength);
}

struct TempDir {
  TempDir() {
    // The test's name keeps tests of one run apart. It can be read only while a test is running,
    // so a TempDir must be built inside one, as the fixture does.
    path = fs::temp_directory_path() /
           ("pel_recordlist_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw when a file cannot be removed; an exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// A concrete list as the data files have them: its hooks log their calls so
// that the order of the protocol can be checked.
class PersonList : public TExtObjectListStream {
 public:
  explicit PersonList(fs::path path) : path_(std::move(path)) { InitSortFunctions(); }
  ~PersonList() override { CloseFile(); }

  void InitSortFunctions() override {
    // Only the sign of the difference matters: 10 against 30 gives -20, so Adam goes before Cyril.
    sort_functions_ = {[](TObject* a, TObject* b) { return P(a)->number - P(b)->number; }};
  }

  LoadResult Load(TItemFilter filter) override { return LoadWithParam(std::move(filter), -1); }

  // The base call comes first because it takes the filter that the loop later reads back through
  // Filter(). A negative limit means no limit.
  LoadResult LoadWithParam(TItemFilter filter, int limit) override {
    if (TExtObjectListStream::LoadWithParam(filter, limit) != LoadResult::Loaded)
      return LoadResult::NotLoaded;
    // Emptying comes before reading, so a second load replaces the items instead of adding to
    // them. A load that then fails to open the file leaves the list empty.
    Clear();
    // The name must be set before EnsureFileExists, which works from it, and before SaveAll
    // reports a change under the same path.
    SetFileName(path_.string());
    EnsureFileExists();
    try {
      OpenForRead();
    } catch (const std::exception&) {
      return LoadResult::NotLoaded;
    }
    std::array<char, kRecordLength> r{};
    int kept = 0;
    // The limit is tested before the read, so limit 0 reads nothing. It counts kept records, while
    // index counts every record read: with "number > 15" and limit 2, 30 is kept, 10 dropped and
    // 20 kept, and reading stops there.
    for (int index = 0; (limit < 0 || kept < limit) && file_->read(r.data(), kRecordLength); ++index) {
      std::uint32_t u = 0;
      // Rebuilds the number from its highest byte down. Without the unsigned char cast, a byte of
      // 0x80 or more could be sign-extended and spoil the bits above it.
      for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(r[static_cast<std::size_t>(i)]);
      auto person = std::make_unique<Person>(static_cast<int>(u), std::string(r.data() + 4));
      // An empty filter keeps everything. The filter sees the object before the list owns it, and
      // a rejected one is freed at the end of the pass.
      if (!Filter() || Filter()(person.get(), index)) {
        Add(std::move(person));
        ++kept;
      }
    }
    // Sorting follows the limit, so the limit picks by file order: limit 2 takes 30 and 10, and
    // the list then shows 10, 30.
    SortByIndex(0, -1, true);
    CloseFile();
    return LoadResult::Loaded;
  }

  bool IsFileOpen() const override { return file_.has_value(); }
  void OpenForRead() override {
    log.push_back("OpenForRead");
    // The throw comes after the log entry and before file_ is touched, so a failed attempt still
    // shows in the log and does not change whether the file counts as open.
    if (fail_read) throw std::runtime_error("cannot read");
    file_.emplace(path_, std::ios::binary | std::ios::in);
  }
  void OpenForWrite() override {
    log.push_back("OpenForWrite");
    if (fail_write) throw std::runtime_error("file busy");
    // Opening for both reading and writing without truncation keeps the records already there and
    // does not create a missing file.
    file_.emplace(path_, std::ios::binary | std::ios::in | std::ios::out);
  }
  void CreateNewFile() override {
    log.push_back("CreateNewFile");
    if (fail_create) throw std::runtime_error("cannot create");
    file_.emplace(path_, std::ios::binary | std::ios::out | std::ios::trunc);
  }
  void WriteNewFileHeader() override { log.push_back("WriteNewFileHeader"); }
  void CloseFile() override {
    log.push_back("CloseFile");
    // Destroying the stream flushes and closes it; with no file open this does nothing, so the
    // destructor can call it at any time.
    file_.reset();
  }
  bool SaveAll() override {
    if (!file_) return false;
    // Writing starts over at the first record and follows the list's order, so after a load and
    // save the file itself is sorted by number.
    file_->seekp(0);
    for (int i = 0; i < Count(); ++i)
      file_->write(encode(P(Items(i))->number, P(Items(i))->name).data(), kRecordLength);
    file_->flush();
    // This is what later makes IsDataEdited true; the path must be the one given to SetFileName,
    // since changes to other files are not counted.
    NoteFileChanged(path_.string());
    return static_cast<bool>(*file_);
  }

  std::vector<std::string> log;
  bool fail_read = false;
  bool fail_write = false;
  bool fail_create = false;

 private:
  fs::path path_;
  std::optional<std::fstream> file_;
};

struct StreamFixture : ::testing::Test {
  StreamFixture() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before ownership moves into the scoped host, and stays valid as
    // long as that holds it.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // The records are deliberately out of number order, so file order and sorted order give
    // different results.
    file = dir.path / "OSOBY.DTA";
    write_people(file, {{30, "Cyril"}, {10, "Adam"}, {20, "Bára"}, {40, "Dana"}, {15, "Eva"}});
  }
  TempDir dir;
  fs::path file;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

using ListLoad = StreamFixture;
using ListEdit = StreamFixture;
using ListFileCreation = StreamFixture;
using CollectedErrors = StreamFixture;

std::vector<int> numbers(const TExtObjectList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(P(list.Items(i))->number);
  return out;
}

}  // namespace

TEST_F(ListLoad, FilterAndLimitChooseRecordsThenSortNumberZeroOrdersThem) {
  struct Case {
    const char* what;
    TItemFilter filter;
    int limit;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"all", nullptr, -1, {10, 15, 20, 30, 40}},
      {"filter", [](TObject* o, int) { return P(o)->number % 10 == 0; }, -1, {10, 20, 30, 40}},
      {"limit", nullptr, 2, {10, 30}},
      {"filter and limit", [](TObject* o, int) { return P(o)->number > 15; }, 2, {20, 30}},
      {"by record index", [](TObject*, int i) { return i >= 3; }, -1, {15, 40}},
      {"limit 0", nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    PersonList list(file);
    ASSERT_EQ(list.LoadWithParam(c.filter, c.limit), LoadResult::Loaded) << c.what;
    EXPECT_EQ(numbers(list), c.expected) << c.what;
    EXPECT_EQ(list.SortNumber(), 0);
    EXPECT_FALSE(list.IsFileOpen());
  }
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(ListLoad, ReloadReplacesAndAnUnreadableFileIsNotLoaded) {
  PersonList list(file);
  ASSERT_EQ(list.Load(nullptr), LoadResult::Loaded);
  ASSERT_EQ(list.Load(nullptr), LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 5);
  list.fail_read = true;
  EXPECT_EQ(list.Load(nullptr), LoadResult::NotLoaded);
  // Pins the numeric value itself, so renumbering the enumeration fails here.
  EXPECT_EQ(static_cast<int>(LoadResult::NotLoaded), 4);
}

TEST_F(ListEdit, HooksRunInTheirOrder) {
  struct Case {
    const char* what;
    bool open_before;
    bool fail_write;
    bool expected;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"open file", true, false, true, {"CloseFile", "OpenForWrite"}},
      {"closed file", false, false, true, {"OpenForWrite"}},
      {"busy, was open", true, true, false, {"CloseFile", "OpenForWrite", "OpenForRead"}},
      {"busy, was closed", false, true, false, {"OpenForWrite"}},
  };
  for (const auto& c : cases) {
    PersonList list(file);
    if (c.open_before) list.OpenForRead();
    // Drops the OpenForRead logged by the preparation, leaving only what BeginEdit calls.
    list.log.clear();
    list.fail_write = c.fail_write;
    EXPECT_EQ(list.BeginEdit(), c.expected) << c.what;
    EXPECT_EQ(list.log, c.log) << c.what;
    // Success leaves the file open for writing. A failure restores the earlier state: reopened for
    // reading if it was open, otherwise still closed.
    EXPECT_EQ(list.IsFileOpen(), c.open_before || !c.fail_write) << c.what;
  }
}

TEST_F(ListEdit, EndEditReopensForReadingOnlyAnOpenFile) {
  PersonList list(file);
  EXPECT_FALSE(list.EndEdit());
  EXPECT_TRUE(list.log.empty());

  ASSERT_TRUE(list.BeginEdit());
  list.log.clear();
  EXPECT_TRUE(list.EndEdit());
  EXPECT_EQ(list.log, (std::vector<std::string>{"CloseFile", "OpenForRead"}));

  // The file is still open from the reopening above, so EndEdit gets as far as OpenForRead; its
  // exception comes back as false.
  list.fail_read = true;
  EXPECT_FALSE(list.EndEdit());
}

TEST_F(ListEdit, SaveAllBetweenBeginAndEndWritesTheFileAndMarksItEdited) {
  PersonList list(file);
  ASSERT_EQ(list.Load(nullptr), LoadResult::Loaded);
  EXPECT_FALSE(list.IsDataEdited());
  P(list.Items(0))->name = "Adéla";
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  EXPECT_TRUE(list.EndEdit());
  EXPECT_TRUE(list.IsDataEdited());

  // A second list reads from disk, so the new name can only come from what SaveAll wrote.
  PersonList again(file);
  ASSERT_EQ(again.Load(nullptr), LoadResult::Loaded);
  EXPECT_EQ(P(again.Items(0))->name, "Adéla");
  EXPECT_EQ(numbers(again), (std::vector<int>{10, 15, 20, 30, 40}));
}

TEST_F(ListEdit, MarkerMovesOnlyForEditedData) {
  const fs::path marker = dir.path / "STAV.OK";
  const fs::path moved = dir.path / "STAV.EDT";
  PersonList list(file);
  list.SetFileName(file.string());
  // The temporary stream closes at the end of the statement, leaving a marker file that can be
  // moved.
  std::ofstream(marker) << "x";

  // With nothing edited the call succeeds without touching the marker.
  EXPECT_TRUE(list.MarkDataEdited(marker.string(), moved.string()));
  EXPECT_TRUE(fs::exists(marker));

  list.NoteFileChanged((dir.path / "JINY.DTA").string());
  EXPECT_FALSE(list.IsDataEdited());
  list.NoteFileChanged(file.string());
  EXPECT_TRUE(list.IsDataEdited());
  EXPECT_TRUE(list.MarkDataEdited(marker.string(), moved.string()));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(fs::exists(moved));
  EXPECT_TRUE(host->entries().empty());

  // The marker is gone now: the move fails, and the last word is ours.
  EXPECT_FALSE(list.MarkDataEdited(marker.string(), moved.string()));
  ASSERT_FALSE(host->entries().empty());
  // Only the last entry is checked, so messages shown before it are allowed.
  EXPECT_EQ(host->entries().back().message.caption, "Nekritická chyba");
  EXPECT_EQ(host->entries().back().message.text,
            "Nepodařilo se nastavit data jako poeditovaná, i když změny se správně uložily.\r"
            "Lze pokračovat dál\rSoubor: " + marker.string());
  EXPECT_TRUE(fs::exists(moved));
}

TEST_F(ListFileCreation, MissingFileIsCreatedWithItsFolderExistingOneIsLeftAlone) {
  struct Case {
    const char* what;
    fs::path path;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"existing", file, {}},
      {"other letter case", dir.path / "osoby.dta", {}},
      {"missing", dir.path / "NOVY.DTA", {"CreateNewFile", "WriteNewFileHeader", "CloseFile"}},
      {"missing folder", dir.path / "A" / "B" / "NOVY.DTA",
       {"CreateNewFile", "WriteNewFileHeader", "CloseFile"}},
  };
  for (const auto& c : cases) {
    PersonList list(c.path);
    list.SetFileName(c.path.string());
    list.EnsureFileExists();
    EXPECT_EQ(list.log, c.log) << c.what;
    // The path with other letter case may not exist under that spelling on a case-sensitive file
    // system, so existence is required only where a file was created.
    EXPECT_TRUE(fs::exists(c.path) || c.log.empty()) << c.what;
    EXPECT_FALSE(list.IsFileOpen());
  }
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(fs::file_size(file), 5 * kRecordLength);

  // Load creates the folder and an empty file, the first read fails at once, and the result is
  // Loaded with no items.
  PersonList fresh(dir.path / "C" / "PRAZDNY.DTA");
  EXPECT_EQ(fresh.Load(nullptr), LoadResult::Loaded);
  EXPECT_EQ(fresh.Count(), 0);
}

TEST_F(ListFileCreation, FailuresAreReportedAndTheFileIsClosedAnyway) {
  const fs::path blocker = dir.path / "SOUBOR";
  std::ofstream(blocker) << "x";  // a file where the folder should be
  const fs::path in_blocked = blocker / "NOVY.DTA";
  PersonList list(in_blocked);
  list.SetFileName(in_blocked.string());
  list.fail_create = true;
  list.EnsureFileExists();
  // The header is skipped because creation threw, yet CloseFile still runs. The folder failure
  // does not stop the attempt to create the file, hence two messages.
  EXPECT_EQ(list.log, (std::vector<std::string>{"CreateNewFile", "CloseFile"}));
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(host->entries()[0].message.text,
            "Nelze vytvořit adresář: " + blocker.string() + "\r(během zakládání souboru: " +
                in_blocked.string() + ")\rKontaktujte prosím naši firmu");
  EXPECT_EQ(host->entries()[1].message.text,
            "Nelze založit soubor: " + in_blocked.string() + "\rKontaktujte prosím naši firmu");
}

TEST_F(CollectedErrors, ShownOnceWithTheirCountThenTheModeEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> errors;
    std::string text;
    std::string shown;  // empty: nothing shown
  };
  // The final line counts every error, with or without a text, so two empty ones still give 2.
  // Nothing is shown when no error was counted or the heading is empty.
  const std::vector<Case> cases = {
      {"two with texts", {"Záznam 3", "Záznam 7"}, "Chybné záznamy",
       "Chybné záznamy\rZáznam 3\rZáznam 7\rPočet dalších podobných chyb: 2"},
      {"counted only", {"", ""}, "Chybné záznamy", "Chybné záznamy\rPočet dalších podobných chyb: 2"},
      {"none counted", {}, "Chybné záznamy", ""},
      {"no text", {"Záznam 3"}, "", ""},
  };
  for (const auto& c : cases) {
    host->clear();
    PersonList list(file);
    // Outside the collecting mode an error is refused, and it must not turn up in the text or the
    // count later.
    EXPECT_FALSE(list.AddCollectedError("mimo režim"));
    list.ReportCollectedErrors(true, "");
    EXPECT_TRUE(list.IsCollectingErrors());
    for (const auto& e : c.errors) EXPECT_TRUE(list.AddCollectedError(e));
    list.ReportCollectedErrors(false, c.text);
    if (c.shown.empty()) {
      EXPECT_TRUE(host->entries().empty()) << c.what;
    } else {
      ASSERT_EQ(host->entries().size(), 1u) << c.what;
      EXPECT_EQ(host->entries()[0].message.caption, "Info");
      EXPECT_EQ(host->entries()[0].message.text, c.shown) << c.what;
    }
    EXPECT_FALSE(list.IsCollectingErrors());
    // -1 stands for not collecting, as distinct from a count of zero.
    EXPECT_EQ(list.CollectedErrorCount(), -1);
    EXPECT_TRUE(list.CollectedErrorText().empty());
  }
}

TEST(ListStreamBase, FreshListHasNoStreamNoCountAndNoOptions) {
  TExtObjectListStream list;
  EXPECT_EQ(list.GetFileStream(), nullptr);
  EXPECT_FALSE(list.IsFileOpen());
  EXPECT_EQ(list.FileRecordCount(), -1);
  EXPECT_FALSE(list.SaveAll());
  EXPECT_FALSE(list.EndEdit());
  // BeginEdit reports success although IsFileOpen was false, and EndEdit fails on the same list.
  EXPECT_TRUE(list.BeginEdit());  // nothing to open in the base
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.LoadOption(i), 0);
  EXPECT_EQ(list.Load(nullptr), LoadResult::Loaded);
  EXPECT_EQ(list.PrectiIndexOL(), -1);
}

// ---- the older file-backed list -------------------------------------------------

namespace {
// Has no file state of its own, so the log alone shows what the base calls.
class OldList : public TObjectListStream {
 public:
  void CreateNewFile() override { log.push_back("CreateNewFile"); }
  void OpenForRead() override { log.push_back("OpenForRead"); }
  void OpenForWrite() override {
    log.push_back("OpenForWrite");
    if (fail_write) throw std::runtime_error("busy");
  }
  void CloseFile() override {
    log.push_back("CloseFile");
    if (fail_close) throw std::runtime_error("close");
  }
  void WriteInitialContent() override { log.push_back("WriteInitialContent"); }
  std::vector<std::string> log;
  bool fail_write = false;
  bool fail_close = false;
};
}  // namespace

TEST_F(ListEdit, OlderListEditProtocol) {
  struct Case {
    const char* what;
    bool fail_write;
    bool expected;
    std::vector<std::string> log;
  };
  // Unlike the newer list, this one calls CloseFile even on a fresh object, and after a failed
  // open it always goes back to reading.
  for (const auto& c : std::vector<Case>{
           {"free", false, true, {"CloseFile", "OpenForWrite"}},
           {"busy", true, false, {"CloseFile", "OpenForWrite", "OpenForRead"}},
       }) {
    OldList list;
    list.fail_write = c.fail_write;
    EXPECT_EQ(list.BeginEdit(), c.expected) << c.what;
    EXPECT_EQ(list.IsEditing(), c.expected) << c.what;
    EXPECT_EQ(list.log, c.log) << c.what;
  }
  OldList list;
  ASSERT_TRUE(list.BeginEdit());
  EXPECT_TRUE(list.EndEdit());
  EXPECT_FALSE(list.IsEditing());
  // The exception from CloseFile is turned into a false result instead of reaching the caller.
  list.fail_close = true;
  EXPECT_FALSE(list.EndEdit());
}

TEST_F(ListFileCreation, OlderListCreatesItsFileWithInitialContent) {
  OldList list;
  list.SetFileName((dir.path / "STARY.DTA").string());
  list.EnsureFileExists();
  EXPECT_EQ(list.log, (std::vector<std::string>{"CreateNewFile", "WriteInitialContent", "CloseFile"}));
  list.log.clear();
  // The fixture's file exists, so no hook may run.
  list.SetFileName(file.string());
  list.EnsureFileExists();
  EXPECT_TRUE(list.log.empty());
  list.StringArray().push_back("a");
  list.ClearStringArray();
  EXPECT_TRUE(list.StringArray().empty());
}
