// The log screens over fixture logs: what the GDPR log screen shows, saving
// its notes at the file position each row names (rows naming no entry are
// reported, not dropped), the opening failure without a user list, and the
// company and user-action logs shown for their years and never written.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/company_log.h"
#include "records/logs/event_log.h"
#include "base/files/CompanyPeriod.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "records/logs/log_record_io.h"
#include "records/logs/tests/stored_file_support.h"
#include "tableview/forms/LogScreens.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace tv = pel::tableview;
using Grid = std::vector<std::vector<std::string>>;

namespace {

// What differs between the records of a test log; Record fills in the rest with fixed values. The
// number behind the employee and the kind goes into the file as it is, while the texts are
// converted first.
struct Entry {
  std::int32_t employee;
  std::uint8_t kind;
  const char* surname;  // UTF-8
  const char* note;
};

// The index in this list is the entry's position in the file, 0 to 2. Kind 9 has no text to show
// and the middle note is empty, so both edge cases are in the log from the start.
const std::vector<Entry> kThree{{11, 1, "Nováková", "první"}, {12, 2, "Dvořák", ""}, {13, 9, "Malá", "třetí"}};

// Builds one record in memory. Numbers go in through the field view f, which writes into r, and
// texts through put_scrambled, the form in which the log is read back. Texts with accents are
// converted from UTF-8 before that.
pel::records::TGdprLogFileRecord Record(const Entry& e) {
  pel::records::TGdprLogFileRecord r{};
  auto f = pel::records::logs::Fields(r);
  f.set(pel::records::gdprlog::USER_ID, 3);
  f.set(pel::records::gdprlog::EMPLOYEE_ID, e.employee);
  f.set(pel::records::gdprlog::TIME, 46082.5);
  f.set(pel::records::gdprlog::ACTION, 1);
  pel::records::test::put_scrambled(r, pel::records::gdprlog::FIRST_NAME, "Eva");
  pel::records::test::put_scrambled(r, pel::records::gdprlog::SURNAME, pel::core::FromUtf8(4, e.surname));
  f.set(pel::records::gdprlog::IDENTIFIER_KIND, e.kind);
  pel::records::test::put_scrambled(r, pel::records::gdprlog::NOTE, pel::core::FromUtf8(4, e.note));
  pel::records::test::put_scrambled(r, pel::records::gdprlog::LOGIN, "novakova");
  pel::records::test::put_scrambled(r, pel::records::gdprlog::USER_NAME, pel::core::FromUtf8(4, "Eva Nováková"));
  // The identifier ends in the employee's number, so employee 11 gets "8001011" and a value shown
  // on the wrong row is noticed.
  pel::records::test::put_scrambled(r, pel::records::gdprlog::IDENTIFIER, "80010" + std::to_string(e.employee));
  f.set(pel::records::gdprlog::PERIOD_MONTH, 1);
  f.set(pel::records::gdprlog::PERIOD_YEAR, 2026);
  f.set(pel::records::gdprlog::STATE, 1);
  return r;
}

struct LogScreens : ::testing::Test {
  LogScreens() {
    App();
    // Owned by scoped from the next line on; the plain pointer is kept for reading the recorded
    // messages.
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // The parameters must be written before the paths below are asked for, as those come from the
    // company's parameters.
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    log_path = fixture.company().params().GetGdprLogFilePath(0);
    users_path = fixture.company().params().GetUserLoginFilePath();
    std::filesystem::create_directories(std::filesystem::path(users_path).parent_path());
    // An empty user list is enough for the screen to open. It has to exist as a readable file, or
    // the opening ends in a warning and no form.
    std::ofstream(users_path, std::ios::binary);
  }
  // Runs before the members are destroyed, so the company's parameters are dropped while the
  // fixture's files are still there, and the next test starts without them.
  ~LogScreens() override { pel::params::ResetCompanyParams(); }

  // The records are joined without gaps or a heading, so the position of an entry is its index in
  // the list. Calling this again puts the log back to a known state between cases.
  void WriteLog(const std::vector<Entry>& entries) {
    pel::records::test::Bytes bytes;
    for (const Entry& e : entries) {
      const auto r = Record(e);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    pel::records::test::write_all(log_path, bytes);
  }
  // The notes of the log as the suite reads them, in file order.
  std::vector<std::string> Notes() {
    // A fresh list is loaded from the file, so the result shows what was really saved and not what
    // a grid still holds.
    pel::records::TExtObjectListGdprLog list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.FindByPosition(i)->Note());
    return out;
  }
  // Opens the screen, runs `during` in its modal loop, reads the grid,
  // closes and frees it.
  Grid Open(const std::function<void(tv::TabGdprLogKovraRoluj&)>& during) {
    Grid grid;
    // Opening the screen does not return until its form is closed, so the work is queued
    // beforehand and runs inside that loop. Without a form it leaves the grid empty, which the
    // size checks of the tests catch.
    QTimer::singleShot(0, [&] {
      auto* s = tv::GdprLogScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      auto& g = *s->Form->Stringgrid;
      // The heading row is included and grid column 0 is left out. Element [r][c] of the result is
      // therefore grid row r, column c + 1. It is read after during, so it holds the edits made
      // there.
      for (int r = 0; r < g.RowCount(); ++r) {
        grid.emplace_back();
        for (int c = 1; c < g.ColCount(); ++c) grid.back().push_back(g.GetCells(c, r));
      }
      s->SetClosedFlag(1);
      s->Form->close();
    });
    tv::OpenGdprLogScreen("W186T", false, "", nullptr, nullptr, 4);
    (void)tv::CloseGdprLogScreen();
    return grid;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
  std::string log_path, users_path;
};

// Finds a column by its caption, so the checks do not depend on the order. The index fits the
// copied Grid, not the form's own grid, which has one column more on the left. A missing caption
// fails the test but still returns 0, a valid index, so the remaining checks can run.
int Column(const Grid& grid, const std::string& caption) {
  for (std::size_t c = 0; c < grid[0].size(); ++c)
    if (grid[0][c] == caption) return static_cast<int>(c);
  ADD_FAILURE() << "no column " << caption;
  return 0;
}

}  // namespace

TEST_F(LogScreens, ShowsOneRowPerEntryWithItsPositionAndTheTypeMarked) {
  WriteLog(kThree);
  const Grid grid = Open({});
  // One heading and three entries. The checks below index the grid freely, so a wrong size has to
  // stop the test.
  ASSERT_EQ(grid.size(), 4U);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Datum změny", "Období", "Příjmení a Jméno", "IDZam", "Akce",
                                                "Typ údaje", "Údaj", "Poznámka", "Úč. ID", "Účetní",
                                                "Přihl. účetní", "P."}));
  const int pos = Column(grid, "P."), type = Column(grid, "Typ údaje"), note = Column(grid, "Poznámka"),
            id = Column(grid, "IDZam"), value = Column(grid, "Údaj"), clerk = Column(grid, "Účetní"),
            login = Column(grid, "Přihl. účetní");
  std::vector<std::string> positions, types, notes, ids;
  for (std::size_t r = 1; r < grid.size(); ++r) {
    positions.push_back(grid[r][pos]);
    types.push_back(grid[r][type]);
    notes.push_back(grid[r][note]);
    ids.push_back(grid[r][id]);
  }
  // Whatever order the grid shows, each row keeps its entry's position.
  for (std::size_t r = 0; r < 3; ++r) {
    // The position shown in the row is the key to the expected entry. A row with "2" must show
    // employee 13, the note "třetí" and no type, wherever the grid puts it.
    const std::size_t at = static_cast<std::size_t>(std::stoi(positions[r]));
    // A position outside the log would make the next lines read past the end of kThree, so it ends
    // the test.
    ASSERT_LT(at, kThree.size());
    EXPECT_EQ(ids[r], std::to_string(kThree[at].employee));
    EXPECT_EQ(notes[r], kThree[at].note);
    // A known kind gets " :"; a kind without a text stays empty.
    EXPECT_EQ(types[r], kThree[at].kind == 1 ? "Rodné číslo :" : kThree[at].kind == 2 ? "Funkce :" : "");
    // Each heading shows its own item.
    EXPECT_EQ(grid[r + 1][value], "80010" + std::to_string(kThree[at].employee));
    EXPECT_EQ(grid[r + 1][clerk], "Eva Nováková");
    EXPECT_EQ(grid[r + 1][login], "novakova");
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LogScreens, SavingStoresEachNoteAtThePositionItsRowNames) {
  struct Case {
    const char* what;
    std::string position;  // written into the "P." cell of the row showing position 1; empty: left alone
    std::string typed;     // the note typed on that row
    std::vector<std::string> expected;
    bool reported;
  };
  // In the last two cases the row no longer names an entry. Its note must reach no entry at all,
  // so the log keeps its first state, and the user must be told.
  const std::vector<Case> cases{
      {"trailing spaces dropped", "", "volal   ", {"první", "volal", "třetí"}, false},
      {"a note cleared", "", "", {"první", "", "třetí"}, false},
      {"a position no entry has", "99", "ztracená", {"první", "", "třetí"}, true},
      {"a position that is no number", "x", "ztracená", {"první", "", "třetí"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same three entries and an empty message record, so neither a saved
    // note nor a report carries over.
    WriteLog(kThree);
    host->clear();
    bool edit_mode = false;
    (void)Open([&](tv::TabGdprLogKovraRoluj& s) {
      // Turns editing on, as the user would. The state is copied out at once, because after Open
      // the form is gone.
      s.Form->ZapVypEditClick();
      edit_mode = s.Form->Edit.EditMode();
      auto& g = *s.Form->Stringgrid;
      // ColumnIndexByName counts data columns from zero, while the grid has its mark column in
      // front, hence the + 1.
      const int pos_col = s.ColumnIndexByName("10295") + 1, note_col = s.ColumnIndexByName("10208") + 1;
      for (int r = 1; r < g.RowCount(); ++r) {
        if (g.GetCells(pos_col, r) != "1") continue;
        // The row is recognised by its "1" first and changed afterwards. From here on it claims to
        // be entry 99 or "x", and the note typed next goes with that claim.
        if (!c.position.empty()) g.SetCells(pos_col, r, c.position);
        g.SetCells(note_col, r, c.typed);
      }
      // SetCells writes into the grid without the cell editor, so the change is declared by hand;
      // otherwise the close would have nothing to save.
      s.SetChangedFlag(true);
    });
    EXPECT_TRUE(edit_mode);
    EXPECT_EQ(Notes(), c.expected);
    // Notes are replaced inside their records. A bad position must not add a record either, so the
    // file stays at three times the record size.
    EXPECT_EQ(std::filesystem::file_size(log_path), kThree.size() * pel::records::kGdprLogRecordSize);
    const auto messages = Messages();
    const bool reported = !messages.empty() && messages[0].find("nebyly uloženy") != std::string::npos &&
                          messages[0].find(c.position) != std::string::npos;
    EXPECT_EQ(reported, c.reported);
  }
}

// Another program saves a note while the screen shows the log: editing
// shows that note, the clerk's note on another entry is saved beside it,
// and the screen's notes are not written back over the other program's.
TEST_F(LogScreens, ANoteAnotherProgramSavedWhileTheLogWasOpenIsKept) {
  WriteLog(kThree);
  int other = -1;
  std::string shown;
  (void)Open([&](tv::TabGdprLogKovraRoluj& s) {
    // Runs while the screen is already open with the old notes. A child process is used because
    // the two sides must share nothing but the file. It reports failure if the log cannot be
    // loaded, opened for editing or saved.
    other = pel::testsupport::RunInChild([] {
      pel::records::TExtObjectListGdprLog list;
      if (list.Load(nullptr) != pel::core::LoadResult::Loaded || !list.BeginEdit()) return false;
      (void)list.FindByPosition(2)->SetItemByCode(10208, 0, "opraveno");
      const bool saved = list.SaveAll();
      (void)list.EndEdit();
      return saved;
    });
    // Editing is switched on after the other save, and this is the moment the grid has to take
    // over the new note. Done earlier, it would test nothing.
    s.Form->ZapVypEditClick();
    auto& g = *s.Form->Stringgrid;
    const int pos_col = s.ColumnIndexByName("10295") + 1, note_col = s.ColumnIndexByName("10208") + 1;
    for (int r = 1; r < g.RowCount(); ++r) {
      if (g.GetCells(pos_col, r) == "2") shown = g.GetCells(note_col, r);
      // Only entry 1 is touched here. If the screen wrote back all the notes it had loaded, entry
      // 2 would return from "opraveno" to "třetí".
      if (g.GetCells(pos_col, r) == "1") g.SetCells(note_col, r, "volal");
    }
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(other, 0) << "the other program could not save";
  // Spaces at the ends of the shown note are not part of what is tested, so they are taken off
  // before comparing.
  EXPECT_EQ(pel::core::TrimSpaces(shown), "opraveno") << "editing shows the note the other program saved";
  EXPECT_EQ(Notes(), (std::vector<std::string>{"první", "volal", "opraveno"}));
}

TEST_F(LogScreens, WithoutTheUserListTheWarningShowsAndNoForm) {
  WriteLog(kThree);
  // The user file's name taken by a folder: the list cannot be read.
  std::filesystem::remove(users_path);
  // A folder of the same name makes the path exist without being readable as a file.
  std::filesystem::create_directories(users_path);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = tv::GdprLogScreen() != nullptr;
    // Matters only if a form did open after all: closing it ends its loop, so the test fails
    // instead of hanging.
    if (shown && tv::GdprLogScreen()->Form) tv::GdprLogScreen()->Form->close();
  });
  tv::OpenGdprLogScreen("W186T", false, "", nullptr, nullptr, 4);
  // With no form there was no loop to run the queued timer. It must fire here, since it writes to
  // the local shown and would otherwise run after the test has ended.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(tv::GdprLogScreen(), nullptr);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages().back().find("Chyba při načítání dat do formuláře: Logování údaju údajů o zaměstnancích"),
            std::string::npos);
  EXPECT_NE(Messages().back().find("- formulář nebude spuštěn"), std::string::npos);
}

namespace {

// Opens a read-only log screen with `parameter`, marks it changed in edit
// mode as a user toggling editing would, and answers the grid's data rows.
template <typename Screen>
Grid OpenReadOnly(void (*open)(const std::string&, bool, const std::string&, tv::TExtTableIndexFilter*,
                               pel::core::TObject*, int),
                  Screen* (*screen)(), bool (*close)(), const std::string& parameter, int* row_count = nullptr) {
  Grid grid;
  QTimer::singleShot(0, [&] {
    Screen* s = screen();
    if (s == nullptr || !s->Form) return;
    // The number of entries is taken from the screen as well as the grid rows, because a log
    // without entries can still leave rows in the grid. The tests therefore read no further than
    // this count.
    if (row_count) *row_count = s->LogCount();
    auto& g = *s->Form->Stringgrid;
    // Copied before the edits below, so the answer holds what the log showed and not the "změna"
    // written over it.
    for (int r = 0; r < g.RowCount(); ++r) {
      grid.emplace_back();
      for (int c = 1; c < g.ColCount(); ++c) grid.back().push_back(g.GetCells(c, r));
    }
    s->Form->ZapVypEditClick();
    // Every cell of the first data row is overwritten and the change declared, so a screen that
    // did save would have something to write and the comparison of the files would show it.
    for (int c = 1; c < g.ColCount(); ++c) g.SetCells(c, 1, "změna");
    s->SetChangedFlag(true);
    s->SetClosedFlag(1);
    s->Form->close();
  });
  open("W188T", false, parameter, nullptr, nullptr, 4);
  (void)close();
  return grid;
}

}  // namespace

TEST_F(LogScreens, UserActionLogShowsTheYearTheParameterNamesAndNeverWritesIt) {
  const auto& sp = fixture.company().params();
  for (std::uint16_t year : {2018, 2024, 2026}) {
    // The login carries the year, "u2024" for 2024, so each entry tells which year's file it came
    // from.
    pel::records::TProgramLogEvent e{7, "u" + std::to_string(year), "Novák", "Jan", 1, 20, year, 65535, ""};
    ASSERT_TRUE(pel::records::AddProgramLogEvent(sp, e));
  }
  struct Case {
    const char* parameter;
    std::vector<std::string> logins;
  };
  // A parameter that is empty, no number or an unusable year such as 2015 or 2030 falls back to
  // 2026. A year in range without a log, 2025, shows nothing. 2017 brings the entries of all three
  // years together.
  const std::vector<Case> cases{
      {"", {"u2026"}},
      {"2015", {"u2026"}},
      {"2030", {"u2026"}},
      {"abc", {"u2026"}},
      {"2024", {"u2024"}},
      {"2025", {}},
      {"2017", {"u2018", "u2024", "u2026"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    // Taken anew for each case, right before the screen opens, and compared at the end in the same
    // order of years.
    std::vector<pel::records::test::Bytes> before;
    for (std::uint16_t year : {2018, 2024, 2026})
      before.push_back(pel::records::test::read_all(sp.GetProgramLogFilePath(year)));
    host->clear();
    int count = -1;
    const Grid grid = OpenReadOnly(&tv::OpenUserActionLogScreen, &tv::UserActionLogScreen,
                                   &tv::CloseUserActionLogScreen, c.parameter, &count);
    ASSERT_FALSE(grid.empty());
    EXPECT_EQ(grid[0], (std::vector<std::string>{"Datum změny", "Úč. ID", "Účetní", "Přihlaš. účetní", "Akce",
                                                  "Modul", "Rok", "Firma", "Poznámka"}));
    EXPECT_EQ(count, static_cast<int>(c.logins.size()));
    std::vector<std::string> logins;
    // Each row is told by its writer's login, wherever the row shows it.
    for (int r = 1; r <= count && r < static_cast<int>(grid.size()); ++r)
      for (const std::string& cell : grid[static_cast<std::size_t>(r)])
        if (cell.rfind("u20", 0) == 0) logins.push_back(cell);
    // The order of the rows is not part of what is tested here, and the expected logins are listed
    // in rising order.
    std::sort(logins.begin(), logins.end());
    EXPECT_EQ(logins, c.logins);
    // Each heading shows its own item.
    const int login = Column(grid, "Přihlaš. účetní"), year = Column(grid, "Rok");
    for (int r = 1; r <= count && r < static_cast<int>(grid.size()); ++r) {
      const auto& row = grid[static_cast<std::size_t>(r)];
      EXPECT_EQ(row[login].rfind("u20", 0), 0u) << row[login];
      // Dropping the "u" leaves the year, so a row with login "u2018" must show 2018 under "Rok".
      // This would catch two swapped columns or a mix of entries.
      EXPECT_EQ(row[year], row[login].substr(1)) << row[year];
    }
    std::size_t i = 0;
    for (std::uint16_t year : {2018, 2024, 2026})
      EXPECT_EQ(pel::records::test::read_all(sp.GetProgramLogFilePath(year)), before[i++]) << year;
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(LogScreens, CompanyLogShowsEveryEventAndNeverWritesIt) {
  // Stands in as the current user while the events are written; the login and surname set here
  // must come back from the log in both rows.
  pel::testsupport::TestCurrentUser user{{.ID = 12, .Task = 0, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .company_id = 25596641}};
  auto* previous = pel::base::SetCompanyPeriod(&period);
  // A fixed time and a wait that does nothing make the writing independent of the real clock and
  // free of pauses. Both are put back right after the two events.
  pel::records::SetCompanyLogSources({.now = [] { return 46082.5; }, .wait = [](int) {}});
  ASSERT_TRUE(pel::records::AddCompanyLogEvent(2));
  ASSERT_TRUE(pel::records::AddCompanyLogEvent(8));
  pel::records::ResetCompanyLogSources();
  (void)pel::base::SetCompanyPeriod(previous);
  const std::string path = fixture.company().params().GetCompanyLogFilePath(0);
  const auto before = pel::records::test::read_all(path);
  // Two events of equal record size give an even length; an odd one would mean that a record was
  // cut short.
  ASSERT_EQ(before.size() % 2, 0U);

  int count = -1;
  const Grid grid = OpenReadOnly(&tv::OpenCompanyLogScreen, &tv::CompanyLogScreen, &tv::CloseCompanyLogScreen, "",
                                 &count);
  // The heading and two events are needed for the loop below. More rows are allowed, and the exact
  // number of events is checked through count.
  ASSERT_GE(grid.size(), 3U);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Datum změny", "Modul", "Situace", "Období", "Rozsah", "Akce",
                                                "Úč. ID", "Účetní", "Přihlaš. účetní"}));
  EXPECT_EQ(count, 2);
  const int clerk = Column(grid, "Účetní"), login = Column(grid, "Přihlaš. účetní");
  for (std::size_t r = 1; r <= 2; ++r) {
    EXPECT_EQ(grid[r][login], "novakova") << r;
    EXPECT_NE(grid[r][clerk].find("Nováková"), std::string::npos) << grid[r][clerk];
  }
  EXPECT_EQ(pel::records::test::read_all(path), before);
}

// Two companies opened in one process, each through its own application
// context: the GDPR log screen reached through a context shows that
// company in its caption and that company's log, and its save writes that
// company's log only; the process's own context is left without parameters.
// What the screen tells the user goes to the dialogs of its context alone.
TEST(LogScreensOfTwoCompanies, EachScreenReadsAndSavesTheCompanyOfItsContext) {
  App();
  // These are the dialogs of the process itself. Nothing may arrive here, which is checked at the
  // very end.
  auto* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // One company with its context, its files and the note to be typed for it. Members are destroyed
  // in reverse order, so files goes before the context declared above it. The pointer dialogs owns
  // nothing; the context holds the host.
  struct Company {
    int number;
    std::uint8_t plant;
    const char* typed;
    pel::base::AppContext context;
    std::unique_ptr<pel::testsupport::PeriodFilesFixture> files;
    platform::RecordingDialogHost* dialogs = nullptr;
  };
  // Number, plant and typed note all differ, so a mix-up of the two companies shows in the
  // caption, the parameters and the saved log.
  Company companies[] = {{7, 3, "sedmá", {}, nullptr}, {8, 5, "osmá", {}, nullptr}};
  for (Company& c : companies) {
    auto dialogs = std::make_unique<platform::RecordingDialogHost>();
    c.dialogs = dialogs.get();
    (void)c.context.SetDialogHost(std::move(dialogs));
  }
  // Reads the log the way the screen would, with the given company's context in force for the
  // length of the call. The notes come from the file, not from a list that is still open.
  const auto notes_of = [](Company& c) {
    pel::base::ScopedAppContext use(c.context);
    pel::records::TExtObjectListGdprLog list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.FindByPosition(i)->Note());
    return out;
  };
  for (Company& c : companies) {
    // Makes this company's context the current one while its files are set up, and gives it back
    // at the end of each round. Without it both companies would be prepared in the same context.
    pel::base::ScopedAppContext use(c.context);
    c.files = std::make_unique<pel::testsupport::PeriodFilesFixture>(
        pel::testsupport::PeriodOptions{.company = c.number, .month = 1, .state = 1, .plant = c.plant});
    c.files->WriteParam();
    const pel::base::TParamSpust_obj& start = c.context.StartParams();
    std::ofstream(start.GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    std::filesystem::create_directories(std::filesystem::path(start.GetUserLoginFilePath()).parent_path());
    std::ofstream(start.GetUserLoginFilePath(), std::ios::binary);
    pel::records::test::Bytes bytes;
    for (const Entry& e : kThree) {
      const auto r = Record(e);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    // Both logs begin with the same three entries, so any later difference between them comes from
    // the saves alone.
    pel::records::test::write_all(start.GetGdprLogFilePath(0), bytes);
  }
  // If both contexts led to the same file, the checks on separate saving would mean nothing, so
  // the test stops here.
  ASSERT_NE(companies[0].context.StartParams().GetGdprLogFilePath(0),
            companies[1].context.StartParams().GetGdprLogFilePath(0));

  // Both records are emptied before the first screen opens. Clearing inside the next loop would
  // wipe a message that the first screen wrongly sent to the second company.
  for (Company& c : companies) c.dialogs->clear();
  for (Company& c : companies) {
    SCOPED_TRACE(c.number);
    std::string caption;
    QTimer::singleShot(0, [&] {
      auto* s = tv::GdprLogScreen();
      if (s == nullptr || !s->Form) return;
      caption = s->Form->windowTitle().toStdString();
      // "Jen vybrané" without a marked row says so.
      s->Form->JenVybran1Click();
      // Editing is switched on after the click on "Jen vybrané", whose message must be the only
      // one this context's dialogs record.
      s->Form->ZapVypEditClick();
      auto& g = *s->Form->Stringgrid;
      const int pos_col = s->ColumnIndexByName("10295") + 1, note_col = s->ColumnIndexByName("10208") + 1;
      for (int r = 1; r < g.RowCount(); ++r)
        if (g.GetCells(pos_col, r) == "1") g.SetCells(note_col, r, c.typed);
      s->SetChangedFlag(true);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    // No context is made current around this call; the screen must take the company from the
    // context handed in.
    tv::OpenGdprLogScreen(c.context, "W186T", "", nullptr, nullptr);
    (void)tv::CloseGdprLogScreen();
    // The number is shown with leading zeros, so company 7 is looked for as "Firma: 007 ". The
    // space at the end keeps a longer number from matching.
    EXPECT_NE(caption.find("Firma: 00" + std::to_string(c.number) + " "), std::string::npos) << caption;
    ASSERT_NE(c.context.CompanyParamsOrNull(), nullptr);
    EXPECT_EQ(c.context.CompanyParamsOrNull()->GetPlantNumber(), c.plant);
  }
  // Each context's dialogs saw its own screen's message, and no other.
  for (Company& c : companies) EXPECT_EQ(c.dialogs->texts(), "Pro tisk není vybrán žádný řádek.") << c.number;
  EXPECT_EQ(notes_of(companies[0]), (std::vector<std::string>{"první", "sedmá", "třetí"}));
  EXPECT_EQ(notes_of(companies[1]), (std::vector<std::string>{"první", "osmá", "třetí"}));
  // Work done through the two contexts must not leave a company behind in the process's own one.
  EXPECT_EQ(pel::params::CompanyParamsOrNull(), nullptr);
  std::vector<std::string> messages;
  for (const auto& e : host->entries()) messages.push_back(e.message.text);
  // front() is evaluated only when the check fails, and then the vector is not empty.
  EXPECT_TRUE(messages.empty()) << messages.front();
}
