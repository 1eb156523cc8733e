#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <type_traits>

#include "core/archive/stored_text_scrambler.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"
#include "records/logs/tests/stored_file_support.h"
#include "records/notes/EmployeeNoteFile.h"
#include "samples/CompanyFixture.h"
#include "samples/stored_records.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
// The places of a note's fields, counted by hand from the file's records:
// the independent check of the note layout.
namespace nr {
constexpr std::size_t kNumber = 12;
constexpr std::size_t kText1 = 20;
constexpr std::size_t kText2 = 275;
constexpr std::size_t kChanges = 16;  // header: 10 x (double time, i32 number)
}  // namespace nr
using NotesBytes = std::vector<std::uint8_t>;
using test::read_all;

std::string part(const NotesBytes& file, std::int32_t n, std::size_t offset) {
  const std::uint8_t* f = file.data() + static_cast<std::size_t>(n) * kNoteRecordSize + offset;
  return core::UnscrambleStoredText(std::string(reinterpret_cast<const char*>(f + 1), f[0]));
}

// Runs `work` in a child process (another user) and waits for it.
template <typename F>
void in_other_process(F work) {
  test::run_in_processes(1, [&](int) { return work(); });
}

class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override { base::SetFileCreationDelay(0); }
  [[nodiscard]] std::string path() const { return fixture_.params().GetModuleDataDir(2) + "WP_PozZamest.DTA"; }
  [[nodiscard]] const std::vector<platform::RecordingDialogHost::Entry>& messages() const { return host_->entries(); }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::RecordingDialogHost>(host_)};
  base::TGlobal global_{nullptr};
  base::TGlobal* previous_global_ = base::SetGlobal(&global_);
  void TearDown() override { (void)base::SetGlobal(previous_global_); }
};

TEST_F(NotesTest, LongNotesAreSplitAndASecondNoteOfAnEmployeeIsRefused) {
  TExtObjectListMzPoznZamestnanci list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);  // no file: empty, quietly
  EXPECT_TRUE(messages().empty());
  std::string text;
  for (int i = 0; i < 300; ++i) text += i % 10 == 0 ? "č" : "a";
  ASSERT_NE(list.AddNote(5, 101, false, text, 46082.5), nullptr);
  ASSERT_NE(list.AddNote(5, 102, false, std::string(600, 'b'), 46082.5), nullptr);
  EXPECT_EQ(list.AddNote(5, 101, false, "jiná", 46082.5), nullptr);
  EXPECT_EQ(messages().back().message.text, "Zaměstnanec již v poznámkách zaveden, nelze přidat.");

  const NotesBytes file = read_all(path());
  ASSERT_EQ(file.size(), 3u * kNoteRecordSize);
  EXPECT_EQ(part(file, 1, nr::kText1).size(), 254u);
  EXPECT_EQ(part(file, 1, nr::kText2).size(), 46u);
  const platform::ConstByteView second(std::span<const std::uint8_t>(file).subspan(kNoteRecordSize, kNoteRecordSize));
  EXPECT_EQ(second.i32(pozzam::NUMBER), 1);

  TExtObjectListMzPoznZamestnanci again;
  ASSERT_EQ(again.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.FindByEmployeeId(101)->NoteText(), text);
  EXPECT_EQ(again.FindByEmployeeId(102)->NoteText(), std::string(508, 'b'));
  EXPECT_EQ(again.FindByEmployeeId(0), nullptr);
}

TEST_F(NotesTest, TheEleventhChangeAfterAReadGoesToEntryOne) {
  TExtObjectListMzPoznZamestnanci list;
  for (int i = 1; i <= 11; ++i) ASSERT_NE(list.AddNote(1, 100 + i, true, "x", 46082.5), nullptr);
  EXPECT_FALSE(fs::exists(path()));  // memory-only adds write nothing
  EXPECT_EQ(list.Header().i32(pozzam::CHANGE_NUMBER, 1), 11);
  EXPECT_EQ(list.Header().i32(pozzam::CHANGE_NUMBER, 2), 2);
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(fs::file_size(path()), 12u * kNoteRecordSize);
}

TEST_F(NotesTest, UsersAddingAtOnceNeverOverwriteEachOther) {
  TExtObjectListMzPoznZamestnanci first;
  ASSERT_NE(first.AddNote(1, 100, false, "první", 46082.5), nullptr);
  constexpr int kPerProcess = 30;
  ASSERT_NO_FATAL_FAILURE(test::run_in_processes(3, [&](int p) {
    // Each user's list was read before the others wrote.
    TExtObjectListMzPoznZamestnanci mine;
    bool ok = mine.Load({}) == core::LoadResult::Loaded;
    for (int i = 0; i < kPerProcess; ++i)
      ok = mine.AddNote(p + 2, 1000 * (p + 1) + i, false, "pozn", 46082.5) != nullptr && ok;
    if (!ok)
      for (const auto& e : host_->entries()) fprintf(stderr, "child: %s\n", e.message.text.c_str());
    return ok;
  }));
  TExtObjectListMzPoznZamestnanci all;
  ASSERT_EQ(all.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(all.Count(), 1 + 3 * kPerProcess);
  std::set<std::int32_t> employees;
  for (int i = 0; i < all.Count(); ++i) {
    EXPECT_EQ(all.RecordAt(i)->RecordNumber(), i + 1);
    employees.insert(all.RecordAt(i)->EmployeeId());
  }
  EXPECT_EQ(employees.size(), 1u + 3 * kPerProcess);
}

TEST_F(NotesTest, AnotherUsersNoteIsSeenInAMultiUserInstallationOnly) {
  // The file's change time is what a refresh compares, so the two users'
  // writes get times of their own: on a fast machine both fall into one
  // millisecond of the real clock.
  logs::SetLogClock([] { return 46082.5; });
  struct ClockBack {
    ~ClockBack() { logs::SetLogClock({}); }
  } clock_back;
  TExtObjectListMzPoznZamestnanci list;
  ASSERT_NE(list.AddNote(1, 100, false, "moje", 46082.5), nullptr);
  in_other_process([this] {
    logs::SetLogClock([] { return 46082.6; });
    TExtObjectListMzPoznZamestnanci other;
    return other.Load({}) == core::LoadResult::Loaded && other.AddNote(2, 200, false, "cizí", 46083.0) != nullptr;
  });

  // Single-user: nobody else writes, so the file is not even looked at.
  const std::string moved = path() + ".away";
  fs::rename(path(), moved);
  fs::create_directory(path());
  EXPECT_TRUE(list.RefreshIfChanged());
  EXPECT_EQ(list.Count(), 1);
  fs::remove(path());
  fs::rename(moved, path());

  global_.MultiUser = true;
  ASSERT_TRUE(list.RefreshIfChanged());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindByEmployeeId(200)->NoteText(), "cizí");
  EXPECT_TRUE(list.RefreshIfChanged());  // current now
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(NotesTest, SaveAllReportsAFailedWrite) {
  TExtObjectListMzPoznZamestnanci list;
  ASSERT_NE(list.AddNote(1, 100, true, "x", 46082.5), nullptr);
  fs::create_directories(path());  // the file's name is taken by a folder
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(messages().back().message.text, "Došlo k chybě při zápisu do souboru poznámek zaměstnanců");
}

TEST_F(NotesTest, AFilteredListNeverWritesOverTheNotesItLeftOut) {
  {
    TExtObjectListMzPoznZamestnanci list;
    for (int e : {100, 200, 300}) ASSERT_NE(list.AddNote(1, e, false, "n" + std::to_string(e), 46082.5), nullptr);
  }
  const auto only_200 = [](core::TObject* o, int) {
    return static_cast<Type_MzPoznZamestnanci_obj*>(o)->EmployeeId() == 200;
  };
  TExtObjectListMzPoznZamestnanci mine;
  ASSERT_EQ(mine.Load(only_200), core::LoadResult::Loaded);
  ASSERT_EQ(mine.Count(), 1);
  EXPECT_EQ(mine.AddNote(1, 300, false, "druhá", 46082.5), nullptr);  // 300 has one, unseen
  ASSERT_NE(mine.AddNote(1, 400, true, "n400", 46082.5), nullptr);
  ASSERT_TRUE(mine.SaveAll());
  ASSERT_NE(mine.AddNote(1, 500, false, "n500", 46082.5), nullptr);

  TExtObjectListMzPoznZamestnanci all;
  ASSERT_EQ(all.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(all.Count(), 5);
  for (int e : {100, 200, 300, 400, 500})
    EXPECT_EQ(all.FindByEmployeeId(e)->NoteText(), "n" + std::to_string(e)) << e;
}

// A master record as the notes take it over: its ID and its old note.
class OldNote : public Type_Data_obj {
 public:
  OldNote(int id, std::string note) : id_(id), note_(std::move(note)) {}
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = key == "Y1e" ? id_ : 0;
    text = key == "Y105" ? note_ : std::to_string(id_);
    return true;
  }

 private:
  int id_;
  std::string note_;
};

TEST_F(NotesTest, OldNotesOfTheMasterFileAreTakenOverOnce) {
  core::TExtObjectList master;
  master.Add(std::make_unique<OldNote>(99, "nízké ID"));
  master.Add(std::make_unique<OldNote>(100, "  první  "));
  master.Add(std::make_unique<OldNote>(101, "   "));
  master.Add(std::make_unique<OldNote>(102, "druhá"));
  std::unique_ptr<TExtObjectListMzPoznZamestnanci> notes;
  CreateNotesFromMaster(&master, notes);
  ASSERT_NE(notes, nullptr);
  TExtObjectListMzPoznZamestnanci loaded;
  ASSERT_EQ(loaded.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.FindByEmployeeId(100)->NoteText(), "první");
  EXPECT_EQ(loaded.FindByEmployeeId(102)->NoteText(), "druhá");
  TExtObjectListMzPoznZamestnanci* kept = notes.get();
  CreateNotesFromMaster(&master, notes);  // the program has its list already
  EXPECT_EQ(notes.get(), kept);
}

TEST_F(NotesTest, AFileAnotherUserMadeMeanwhileIsNotMadeAgain) {
  // He made the file and wrote his note between this user's look for the
  // file and the take-over.
  {
    TExtObjectListMzPoznZamestnanci his;
    ASSERT_NE(his.AddNote(2, 100, false, "jeho", 46082.5), nullptr);
  }
  core::TExtObjectList master;
  master.Add(std::make_unique<OldNote>(102, "druhá"));
  std::unique_ptr<TExtObjectListMzPoznZamestnanci> notes;
  CreateNotesFromMaster(&master, notes);
  EXPECT_EQ(notes, nullptr);
  TExtObjectListMzPoznZamestnanci loaded;
  ASSERT_EQ(loaded.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.FindByEmployeeId(100)->NoteText(), "jeho");
  EXPECT_TRUE(messages().empty());
}

TEST(NoteRecords, AnonymisedTextsKeepLengthAndBlanks) {
  TNoteRecord r{};
  Type_MzPoznZamestnanci_obj note;
  note.SetNoteText("Jan Novák");
  r = note.GetRecord();
  ScrambleNoteTexts(r);
  AnonymizeNoteRecord(r);
  UnscrambleNoteTexts(r);
  EXPECT_EQ(Type_MzPoznZamestnanci_obj(r).NoteText(), "xxx xxxxx");
}

}  // namespace
}  // namespace pel::records

namespace pel::records {
namespace {

// Saving an edited note against the saves of other users: a save another
// user made since the note was read is asked about (and asked about again
// when one more comes in while the question is open), the same user's save
// from another window is not, and a text beyond 508 characters is refused
// rather than cut.
TEST_F(NotesTest, AnEditedNoteIsCheckedAndWrittenUnderTheFileLock) {
  double now = 46082.0;
  logs::SetLogClock([&now] { return now += 0.001; });
  struct ClockBack {
    ~ClockBack() { logs::SetLogClock({}); }
  } clock_back;
  using S = TExtObjectListMzPoznZamestnanci::TNoteSave;
  TExtObjectListMzPoznZamestnanci mine, other;
  ASSERT_NE(mine.AddNote(1, 101, false, "původní", 46082.0), nullptr);
  ASSERT_EQ(other.Load({}), core::LoadResult::Loaded);
  Type_MzPoznZamestnanci_obj& my_note = *mine.FindByEmployeeId(101);
  Type_MzPoznZamestnanci_obj& their_note = *other.FindByEmployeeId(101);
  const core::TDateTime i_saw = my_note.SavedTime();
  const auto stored = [this] {
    TExtObjectListMzPoznZamestnanci fresh;
    EXPECT_EQ(fresh.Load({}), core::LoadResult::Loaded);
    return fresh.FindByEmployeeId(101)->NoteText();
  };
  ASSERT_EQ(other.SaveNoteChecked(their_note, 2, "od kolegy", their_note.SavedTime(), true, {}), S::Saved);

  std::vector<std::string> asked;
  // Refused: the other user's text stays, in the file and in my note.
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, "moje", i_saw, true,
                                 [&](const std::string& text) {
                                   asked.push_back(text);
                                   return false;
                                 }),
            S::KeptStored);
  EXPECT_EQ(stored(), "od kolegy");
  EXPECT_EQ(my_note.NoteText(), "od kolegy");

  // Accepted, but the colleague saves again while the question is open:
  // that save is asked about too, never overwritten unseen.
  asked.clear();
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, "moje", i_saw, true,
                                 [&](const std::string& text) {
                                   asked.push_back(text);
                                   if (asked.size() == 1) {
                                     EXPECT_EQ(other.SaveNoteChecked(their_note, 2, "třetí", their_note.SavedTime(),
                                                                     true, {}),
                                               S::Saved);
                                   }
                                   return true;
                                 }),
            S::Saved);
  EXPECT_EQ(asked, (std::vector<std::string>{"od kolegy", "třetí"}));
  EXPECT_EQ(stored(), "moje");

  // My own save from another window, an unchanged text, a text too long.
  asked.clear();
  const auto ask = [&](const std::string& text) {
    asked.push_back(text);
    return true;
  };
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, "moje znovu", i_saw, true, ask), S::Saved);
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, "moje znovu", my_note.SavedTime(), true, ask), S::Unchanged);
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, std::string(509, 'x'), my_note.SavedTime(), true, ask), S::TooLong);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(stored(), "moje znovu");
  EXPECT_EQ(mine.SaveNoteChecked(my_note, 1, std::string(508, 'x'), my_note.SavedTime(), true, ask), S::Saved);
  EXPECT_EQ(stored(), std::string(508, 'x'));
}

}  // namespace
}  // namespace pel::records

namespace pel::records {
namespace {

// The note layout's fields by key and code are the constants the records
// are read through, and they lie where the file keeps them (counted by hand
// above): a note's two parts and owner, the header's ten change entries.
TEST(NoteRecords, TheLayoutsFieldsLieWhereTheFileKeepsThem) {
  std::size_t walked = 0;
  pozzam::ForEachField([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const platform::FieldInfo* by_key = platform::FindFieldByKey(pozzam::kFields, f.key);
    ASSERT_NE(by_key, nullptr) << f.key;
    EXPECT_EQ(by_key, platform::FindFieldByCode(pozzam::kFields, f.code)) << f.key;
    EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
    EXPECT_EQ(by_key->width, F::kWidth) << f.key;
    ++walked;
  });
  EXPECT_EQ(walked, std::size(pozzam::kFields));
  EXPECT_EQ(pozzam::kSize, 797u);

  TNoteRecord r;
  r.set(pozzam::NUMBER, 0x01020304);
  r.set(pozzam::TEXT2, std::string(300, 'z'));
  r.set(pozzam::CHANGE_NUMBER, 10, 0x0A0B0C0D);
  r.set(pozzam::CHANGE_TIME, 2, 1.0);
  const auto& b = r.Bytes();
  EXPECT_EQ(b[nr::kNumber], 0x04);
  EXPECT_EQ(b[nr::kNumber + 3], 0x01);
  EXPECT_EQ(b[nr::kText2], 254);  // cut to the part's 254 characters
  EXPECT_EQ(b[nr::kText2 + 254], 'z');
  EXPECT_EQ(b[nr::kText2 + 255], 0);
  // The tenth change's number, byte by byte where the file keeps it.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(b[nr::kChanges + 9 * 12 + 8 + i], static_cast<std::uint8_t>(0x0D - i)) << i;
  EXPECT_EQ(samples::StoredDouble(b.data() + nr::kChanges + 12), 1.0);
}

}  // namespace
}  // namespace pel::records
