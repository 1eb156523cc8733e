// The note page's engine over two employees (personal number 2 with ID 101,
// personal number 3 with ID 55): the note of a row by its key, a new note,
// a note beyond 508 characters refused with its message rather than cut,
// and a note another user saved since it was shown asked about.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/EmployeeNotes.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/log_record_io.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace rec = pel::records;
namespace fs = std::filesystem;

namespace {

// These tests drive TEmployeeNotes as the note page would: NoteOfRow selects an employee by row
// key and remembers the ID, and Save then stores a text for that employee. The constructor writes
// the company's files first, then loads the employees and the notes, since the engine works on
// both lists. Results are checked through the returned TResult, the recorded dialog messages and a
// fresh reading of the note file. The destructor resets the log clock, the company parameters and
// the definitions, which are shared beyond one test.
struct EmployeeNotes : ::testing::Test {
  EmployeeNotes() {
    rec::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Each reading of the clock is 0.001 later than the one before, so two saves never carry the
    // same time. The function captures the fixture, so the destructor has to take it out again.
    rec::logs::SetLogClock([this] { return now += 0.001; });
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)pel::params::CompanyParams();
    fixture.WriteMaster({{.id = 101, .oscis = 2, .name = "NOVÁK JAN"}, {.id = 55, .oscis = 3, .name = "STARÝ ZÁZNAM"}},
                        101);
    fs::create_directories(fixture.company().params().GetModuleDataDir(2));
    EXPECT_EQ(masters.Load(nullptr), pel::core::LoadResult::Loaded);
    notes = std::make_unique<cl::TEmployeeNotes>(&masters, std::make_unique<rec::TExtObjectListMzPoznZamestnanci>());
    EXPECT_EQ(notes->Notes().Load({}), pel::core::LoadResult::Loaded);
  }
  ~EmployeeNotes() override {
    rec::logs::SetLogClock({});
    pel::params::ResetCompanyParams();
    rec::FreeDfdFiles();
  }
  static std::string Stored(std::int32_t id) {
    rec::TExtObjectListMzPoznZamestnanci fresh;
    EXPECT_EQ(fresh.Load({}), pel::core::LoadResult::Loaded);
    const auto* note = fresh.FindByEmployeeId(id);
    return note != nullptr ? note->NoteText() : "<none>";
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  double now = 46082.0;
  // The raw pointer is kept for reading the messages, while the scoped host below owns the object.
  // It must be declared first, because that member is initialised from it.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  pel::testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
  // The engine keeps a pointer to this list, so the list is declared before the notes and is
  // destroyed after them.
  pel::master::TExtObjectListKmen masters;
  std::unique_ptr<cl::TEmployeeNotes> notes;
};

}  // namespace

TEST_F(EmployeeNotes, ANoteIsSavedOnlyWhole) {
  using R = cl::TEmployeeNotes::TResult;
  std::string stored;
  // The key "-2" selects personal number 2, which is ID 101; the other test reaches the same
  // employee with "2".
  EXPECT_EQ(notes->NoteOfRow("-2"), "");
  EXPECT_EQ(notes->CurrentEmployeeId(), 101);
  // Beyond 508 characters nothing is stored, and the user is told so.
  EXPECT_EQ(notes->Save(std::string(509, 'x'), {}, stored), R::Refused);
  EXPECT_EQ(Messages(), std::vector<std::string>{cl::kNoteTooLongMessage});
  EXPECT_EQ(Stored(101), "<none>");
  // Each "č" takes two bytes in UTF-8, so 508 of them make 1016 bytes. The text is still accepted,
  // which shows that the limit counts characters.
  std::string czech508, czech509;
  for (int i = 0; i < 508; ++i) czech508 += "č";
  czech509 = czech508 + "č";
  struct Case {
    const char* what;
    std::string text;
    R result;
    std::string stored;
  };
  // The cases build on each other. The first stores the text without its outer spaces, so the
  // second finds "první" unchanged, and the last must leave the 508 characters of the third in
  // place.
  for (const Case& c : {Case{"new note", "  první  ", R::Saved, "první"}, Case{"unchanged", "první", R::Unchanged, "první"},
                        Case{"508 characters of two bytes", czech508, R::Saved, czech508},
                        Case{"509 refused", czech509, R::Refused, czech508}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(notes->Save(c.text, {}, stored), c.result);
    EXPECT_EQ(Stored(101), c.stored);
  }
  // Row keys that name no employee, and an employee without an ID of 100.
  host->clear();
  EXPECT_EQ(notes->NoteOfRow("1"), "");
  EXPECT_EQ(notes->CurrentEmployeeId(), -1);
  EXPECT_EQ(notes->NoteOfRow("x"), "");
  EXPECT_EQ(notes->NoteOfRow("3"), "");
  // Personal number 3 exists, but its ID is 55, so the engine has no ID to save under. The single
  // message comes from this call; the lookups before it show none.
  EXPECT_EQ(notes->Save("text", {}, stored), R::Refused);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Vnitřní chyba ukládání, není nastaven idzam."});
}

TEST_F(EmployeeNotes, ANoteAnotherUserSavedSinceItWasShownIsAskedAbout) {
  using R = cl::TEmployeeNotes::TResult;
  std::string stored;
  (void)notes->NoteOfRow("2");
  // The note is saved and then shown again, so the engine knows the text and time of its own save
  // before the other user changes them.
  ASSERT_EQ(notes->Save("moje", {}, stored), R::Saved);
  ASSERT_EQ(notes->NoteOfRow("2"), "moje");
  // Another user saves the note meanwhile.
  rec::TExtObjectListMzPoznZamestnanci other;
  ASSERT_EQ(other.Load({}), pel::core::LoadResult::Loaded);
  auto* theirs = other.FindByEmployeeId(101);
  ASSERT_NE(theirs, nullptr);
  // The other list was loaded after the first save, so the time it passes matches the file and the
  // save goes through without a question.
  ASSERT_EQ(other.SaveNoteChecked(*theirs, 9, "od kolegy", theirs->SavedTime(), true, {}),
            rec::TExtObjectListMzPoznZamestnanci::TNoteSave::Saved);
  std::vector<std::string> asked;
  // Builds a callback that records the whole question and gives a fixed answer. The answer is
  // captured by value because the parameter is gone by the time Save calls back.
  const auto answer = [&](bool yes) {
    return [&asked, yes](const std::string& text) {
      asked.push_back(cl::NoteOverwriteQuestion(text));
      return yes;
    };
  };
  // Answering no leaves the file alone and hands the colleague's text back in the last argument,
  // so the page can show it.
  EXPECT_EQ(notes->Save("moje nová", answer(false), stored), R::KeptStored);
  EXPECT_EQ(stored, "od kolegy");
  EXPECT_EQ(Stored(101), "od kolegy");
  EXPECT_EQ(asked, std::vector<std::string>{"Jiný uživatel právě poznámku upravil, chcete přepsat vašim textem ? "
                                            "\n\rPůvodní text :od kolegy"});
  // Once the stored text is shown, the next save overwrites it unasked.
  EXPECT_EQ(notes->Save("moje nová", answer(false), stored), R::Saved);
  EXPECT_EQ(Stored(101), "moje nová");
  EXPECT_EQ(asked.size(), 1U);
}
