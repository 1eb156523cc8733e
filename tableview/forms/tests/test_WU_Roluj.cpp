// The list-screen base: building its form from its columns and rows (row
// limit, struck-out rows, dropped rows, employee columns, widths, the
// failures it reports and survives), reloading and refreshing, the cell
// messages, the base check before a save, and the save cycle with its data
// lock, also between two users.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/OpenSources.h"
#include "tableview/forms/WU_Roluj.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::TKovraRol;
using pel::tableview::TKovraRolArgs;
using ui::TSloupecRol;

namespace {

// The ident is passed twice and the caption twice, so a test names a column once. max_length is
// one more than the characters the width calculation counts: 8 stands for seven. The caller owns
// the result and hands it on to AddColumn.
std::unique_ptr<TSloupecRol> Column(const std::string& ident, const std::string& caption, int width,
                                    std::uint8_t format, int max_length) {
  return TSloupecRol::Create(ident, caption, "", width, 0, ident, format, max_length, true, 0, 228, nullptr,
                             caption, "", nullptr, false, false);
}

// A screen over rows of texts held by the test; what it is asked is
// recorded.
class RowsScreen : public TKovraRol {
 public:
  RowsScreen() : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)) {
    // The count is taken from the vector at each call, so a test can change rows after the build
    // and have Refresh see the new number. The lambda holds this very object.
    RowSource = [this] { return static_cast<int>(rows.size()); };
  }
  // Row and column count from zero here, while the grid's data starts at row 1 and column 1. A row
  // shorter than the column list makes at() throw, which reaches the caller the same way as the
  // deliberate failure.
  void GetCellText(int row, int col, std::string& text) override {
    if (row == fail_row && col == fail_col) throw std::runtime_error("vadný řádek");
    text = rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
    if (drop_row == row && col == 0) {
      // The list is made on demand because the build leaves the pointer null once it has used it.
      // Adding only at column 0 lists the row once, not once for each of its cells.
      if (!InvalidRows) InvalidRows = std::make_unique<pel::tableview::TRolTexts>();
      InvalidRows->push_back(std::to_string(row));
    }
  }
  bool IsRowCancelled(int row) override { return row == cancelled_row; }
  // This and IsItemUnread give the same answer on purpose: which cells end up marked then depends
  // only on the columns named by GetReadMarkSettings.
  bool IsRowUnread(int row, int, const std::string&) override { return row == unread_row; }
  bool IsItemUnread(int row, int, const std::string&) override { return row == unread_row; }
  // A column of -1 means there is none. Both are -1 by default, and a test sets the one whose
  // effect it checks.
  bool GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default) override {
    read_mark_col = read_mark_column;
    key_col = read_key_column;
    index_file.clear();
    unread_default = false;
    return true;
  }
  // Has two modes. With a lock_path, a real lock on the file decides, so two screens can compete
  // for it; without one, the answer is simply lock_granted. The counter goes up before either, so
  // refused requests are counted as well.
  bool LockData() override {
    ++locks;
    if (!lock_path.empty()) {
      // The file is opened shared for reading and writing, so a second screen can open it too and
      // is turned away only by the range lock below. open_existing does not create the file, so
      // the test has to.
      if (lock.open_existing(lock_path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite) !=
          platform::OpenError::None)
        return false;
      if (!lock.lock_range(0, 1)) {
        // Closing after a refused lock leaves the object ready for a later attempt and keeps
        // UnlockData from taking it for a lock that is held.
        lock.close();
        return false;
      }
      return true;
    }
    return lock_granted;
  }
  bool UnlockData() override {
    ++unlocks;
    // The byte lock goes with the closed file. With lock_granted no file is open and only the
    // counter moves.
    if (lock.is_open()) lock.close();
    return true;
  }
  bool SaveChanges() override {
    ++saves;
    return true;
  }
  // Of the fixed arguments, the true after rows_deletable allows sorting and the 0 after the empty
  // text is the form kind; tests that vary these two call BuildForm themselves.
  void Build(int row_limit = 100, bool check_marks = false, bool rows_deletable = false) {
    BuildForm("W99T", "", "Zkušební tabulka", false, row_limit, check_marks, rows_deletable, true, 0, 0, "", 0,
              nullptr, {}, nullptr, 0, false);
  }
  // Needs a built form, which is why the tests assert that Form is not null before reading cells.
  std::string Cell(int col, int row) const { return Form->Stringgrid->GetCells(col, row); }

  std::vector<std::vector<std::string>> rows;
  // These are zero-based data rows, not grid rows. The value -1 matches no row, so each behaviour
  // is off until a test sets it.
  int fail_row = -1, fail_col = -1, cancelled_row = -1, drop_row = -1, unread_row = -1;
  int read_mark_column = -1, read_key_column = -1;
  bool lock_granted = true;
  std::string lock_path;
  platform::SharedFile lock;
  int locks = 0, unlocks = 0, saves = 0;
};

// Each test gets its own recording host, so messages do not carry over between tests. Within a
// test they add up, and tests with several cases call host->clear() between them. The plain
// pointer host stays usable while scoped holds the object.
struct Screens : ::testing::Test {
  Screens() {
    App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }
  // Numbers rise while names fall: with n = 3 the rows are 100/"Jméno 3", 101/"Jméno 2" and
  // 102/"Jméno 1". Sorting by either column therefore gives opposite orders, and a cell read from
  // the wrong row shows up.
  static void Fill(RowsScreen& s, int n) {
    s.AddColumn(Column("Y1a", "Os.Číslo", 60, 0, 7));
    s.AddColumn(Column("JMENO", "Jméno", 100, 1, 20));
    for (int i = 0; i < n; ++i)
      s.rows.push_back({std::to_string(100 + i), "Jméno " + std::to_string(n - i)});
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

TEST_F(Screens, BuildFillsOneGridRowPerDataRowBelowTheCaptions) {
  RowsScreen s;
  Fill(s, 3);
  s.cancelled_row = 1;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  auto& g = *s.Form->Stringgrid;
  EXPECT_EQ(s.Grid, &g);
  // Three data rows plus the caption row, and two columns plus column 0.
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(s.Cell(1, 0), "Os.Číslo");
  EXPECT_EQ(s.Cell(2, 0), "Jméno");
  EXPECT_EQ(s.Cell(1, 1), "100");
  EXPECT_EQ(s.Cell(2, 3), "Jméno 1");
  // The record index is the zero-based data row, so grid row 3 answers 2 as long as nothing has
  // been reordered.
  EXPECT_EQ(g.GetCellRecordIndex(1, 3), 2);
  EXPECT_TRUE(s.HasEmployeeColumn);
  // Data row 1, which the screen calls cancelled, sits in grid row 2.
  EXPECT_NE(g.IsCellCancelled(2, 2), 0);
  EXPECT_EQ(g.IsCellCancelled(2, 1), 0);
  EXPECT_TRUE(Messages().empty());
  // Without the status caption the window is named by its screen, not by
  // the program's path.
  EXPECT_EQ(s.Form->windowTitle().toStdString(), "Zkušební tabulka");
}

TEST_F(Screens, RowCountAgainstTheRowLimitAndEmptySources) {
  struct Case {
    int rows, limit;
    int grid_rows;
    bool warned;
  };
  // Exactly 20 rows at a limit of 20 pass silently. With 25 the user is warned, yet all rows are
  // loaded: 26 grid rows with the captions, and FMaxRows rises to 25 so that it is never below
  // what is shown. An empty source leaves just the caption row.
  for (const Case& c : {Case{0, 20, 1, false}, Case{20, 20, 21, false}, Case{25, 20, 26, true}}) {
    SCOPED_TRACE(c.rows);
    host->clear();
    RowsScreen s;
    Fill(s, c.rows);
    s.Build(c.limit);
    ASSERT_NE(s.Form, nullptr);
    EXPECT_EQ(s.Form->Stringgrid->RowCount(), c.grid_rows);
    EXPECT_EQ(s.Form->FMaxRows, std::max(c.rows, c.limit));
    ASSERT_EQ(Messages().size(), c.warned ? 1U : 0U);
    if (c.warned) {
      // Finding the text at position 0 checks only how the message starts; what follows the prefix
      // is left open.
      EXPECT_EQ(Messages()[0].rfind("Chyba  v zadání  načítaných dat, překročen limit počtu řádků - náhled povolen - "
                                    "KONTAKTUJTE Firmu KOVRA s.r.o. (tel. ",
                                    0),
                0U);
    }
  }
}

TEST_F(Screens, ACellThatFailsIsReportedAndTheBuildGoesOnAFailedRowSourceDropsTheForm) {
  RowsScreen s;
  Fill(s, 4);
  s.fail_row = 2;
  s.fail_col = 1;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  // The message counts row and column from zero, as GetCellText does, so the cell it means is in
  // grid row 3 and column 2.
  EXPECT_EQ(Messages(), std::vector<std::string>{" Chyba (řádek 2, Sloupec 1): vadný řádek"});
  // The row of the failed cell stays: four data rows and the captions.
  EXPECT_EQ(s.Form->Stringgrid->RowCount(), 5);

  host->clear();
  RowsScreen broken;
  Fill(broken, 2);
  // Set beforehand to show that a failed build puts the flag back to 0 and does not leave the old
  // value standing.
  broken.ClosedFlag = 1;
  broken.RowSource = []() -> int { throw std::runtime_error("bez dat"); };
  broken.Build();
  EXPECT_EQ(broken.Form, nullptr);
  EXPECT_EQ(broken.Grid, nullptr);
  EXPECT_EQ(broken.ClosedFlag, 0);
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0],
            "Chyba při načítání dat do formuláře: \rZkušební tabulka\rChybná návaznost dat - formulář nebude "
            "spuštěn\rChyba prog. popis: bez dat chyba č.: 217\rřádek.: 0\rsekce: 6");
  // Without a form the operations answer their empty values.
  EXPECT_FALSE(broken.ShowModalAndSave());
  EXPECT_EQ(broken.ReadCellErrorCode(1, 1), -1);
  // The starting text proves that the call empties its output argument even when there is no form
  // to read from.
  std::string message = "x";
  broken.ReadCellMessage(1, 1, message);
  EXPECT_EQ(message, "");
  broken.Refresh();
}

TEST_F(Screens, RowsTheLoadMarksInvalidAreDroppedAndCaptionsWithoutEmployeesLeaveTheEditorOff) {
  RowsScreen s;
  s.AddColumn(Column("A", "Kód", 40, 0, 4));
  s.rows = {{"1"}, {"2"}, {"3"}};
  // Data row 1 holds "2". It is reported while its cells are being read and removed afterwards, so
  // "1" and "3" close up to grid rows 1 and 2.
  s.drop_row = 1;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  EXPECT_EQ(s.Form->Stringgrid->RowCount(), 3);
  EXPECT_EQ(s.Cell(1, 1), "1");
  EXPECT_EQ(s.Cell(1, 2), "3");
  // The build uses the list up and clears it, so the next load starts without old entries.
  EXPECT_EQ(s.InvalidRows, nullptr);
  EXPECT_FALSE(s.HasEmployeeColumn);
}

TEST_F(Screens, WidthsComeFromCharacterCountsOrStayAsDeclared) {
  RowsScreen s;
  s.AddColumn(Column("A", "Kód", 40, 0, 8));     // 7 characters + 5, at least 40
  s.AddColumn(Column("B", "Datum", 20, 1, 5));   // 4 characters of a number format + 5
  s.AddColumn(Column("C", "Pevná", -33, 1, 5));  // an explicit width
  s.AddColumn(Column("D", "Široký", 90, 1, 3));  // never below the declared width
  s.rows = {{"1", "2", "3", "4"}};
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  auto& g = *s.Form->Stringgrid;
  const int f = g.DefFontSize();
  // At a font size of 8 a character takes 6 pixels: column A gets 7 * 6 + 5 = 47, more than its
  // declared 40, and column B gets 4 * 6 + 5 = 29, more than its 20. Column D would need only 17
  // and keeps its 90.
  const int per_char = f <= 10 ? f - 2 : f - 1;
  EXPECT_EQ(g.ColWidths(1), std::max(40, 7 * per_char + 5));
  EXPECT_EQ(g.ColWidths(2), std::max(20, 4 * per_char + 5));
  // A negative declared width is taken as it is with the sign dropped, so neither the font nor the
  // text length changes it.
  EXPECT_EQ(g.ColWidths(3), 33);
  EXPECT_EQ(g.ColWidths(4), 90);
  // The computed width is written back to the column definition as well, so the two agree after
  // the build.
  EXPECT_EQ(s.Columns.Items(0)->Width, g.ColWidths(1));

  RowsScreen kept;
  kept.ComputeWidths = false;
  kept.AddColumn(Column("A", "Kód", 40, 0, 8));
  kept.rows = {{"1"}};
  kept.Build();
  EXPECT_EQ(kept.Form->Stringgrid->ColWidths(1), 40);
}

TEST_F(Screens, ReloadAsksTheSourceAgainAndKeepsTheDefaultOrder) {
  RowsScreen s;
  Fill(s, 3);
  s.Build(100, false, true);
  ASSERT_NE(s.Form, nullptr);
  // The data now reads 100, 050, 102, 090 in source order. The refresh must both pick up the new
  // texts and sort them by the first column.
  s.rows[1][0] = "050";
  s.rows.push_back({"090", "Nový"});
  s.Refresh();
  auto& g = *s.Form->Stringgrid;
  // Rows may be added: an empty row waits at the end for the next one.
  ASSERT_EQ(g.RowCount(), 6);
  EXPECT_TRUE(s.Form->JeprazdnyRadek(5));
  const std::vector<std::string> expected{"050", "090", "100", "102"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.Cell(1, r), expected[static_cast<std::size_t>(r - 1)]);
  // The record index goes with its row through the sort.
  EXPECT_EQ(g.GetCellRecordIndex(1, 1), 1);

  // Fewer rows: the rows left empty go when rows may be deleted.
  s.rows.resize(2);
  s.Refresh();
  // Captions, the two remaining rows and the empty row for typing.
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_TRUE(s.Form->JeprazdnyRadek(3));

  // One row refreshed from its data row.
  s.rows[0][1] = "Změněno";
  // The sort put "050" first, so data row 0 with the number 100 is normally in grid row 2. The
  // position is looked up because RefreshRowTexts takes the grid row and the data row separately
  // and does not match them itself.
  const int grid_row = s.Cell(1, 1) == "050" ? 2 : 1;
  s.RefreshRowTexts(grid_row, 0);
  EXPECT_EQ(s.Cell(2, grid_row), "Změněno");
}

TEST_F(Screens, CancelledAndUnreadRowsFollowTheScreenAtBuildAndAtEveryReload) {
  // With a read-mark column the whole row is unread; with only a key column
  // just the key's cell.
  struct Case {
    int read_mark_column, read_key_column;
    std::vector<int> unread_columns;
  };
  // In the first case column 2 is the read-mark column, so both cells of an unread row are marked;
  // in the second only key column 1 is named and column 2 must stay unmarked.
  for (const Case& c : {Case{2, -1, {1, 2}}, Case{-1, 1, {1}}}) {
    SCOPED_TRACE(c.read_mark_column);
    RowsScreen s;
    Fill(s, 3);
    s.read_mark_column = c.read_mark_column;
    s.read_key_column = c.read_key_column;
    s.cancelled_row = 0;
    s.unread_row = 1;
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    auto& g = *s.Form->Stringgrid;
    // Rows are found by their number and not by position, so the check holds wherever a sort puts
    // them. A missing number gives -1, which the assertion in expect_marks catches.
    const auto grid_row_of = [&](const std::string& number) {
      for (int r = 1; r < g.RowCount(); ++r)
        if (s.Cell(1, r) == number) return r;
      return -1;
    };
    // Goes through both columns of all three rows, so a mark left on the wrong cell fails just
    // like a missing one.
    const auto expect_marks = [&](int cancelled_data_row, int unread_data_row) {
      for (int data = 0; data < 3; ++data) {
        const int r = grid_row_of(std::to_string(100 + data));
        ASSERT_GT(r, 0);
        for (int col = 1; col <= 2; ++col) {
          const bool unread = data == unread_data_row && std::ranges::count(c.unread_columns, col) > 0;
          EXPECT_EQ(g.IsCellCancelled(col, r), data == cancelled_data_row ? 1 : 0) << data << "/" << col;
          EXPECT_EQ(g.IsCellUnread(col, r), unread ? 1 : 0) << data << "/" << col;
        }
      }
    };
    expect_marks(0, 1);
    // The next reading takes the marks back from rows that lost them.
    s.cancelled_row = 2;
    s.unread_row = 0;
    s.Refresh();
    expect_marks(2, 0);
  }
}

TEST_F(Screens, CellMessagesAndTheirErrorCodes) {
  RowsScreen s;
  Fill(s, 2);
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  EXPECT_TRUE(s.WriteCellMessage(2, 1, "E:417 " + std::string(300, 'x')));
  std::string message;
  s.ReadCellMessage(2, 1, message);
  // Six characters of prefix and 300 of text make 306; the stored message is cut to 255.
  EXPECT_EQ(message.size(), 255U);
  // Mind the argument order: the error code is asked by row and then column, the message calls
  // above by column and then row. Both mean column 2 of row 1. The number comes from the "E:417"
  // at the start of the message.
  EXPECT_EQ(s.ReadCellErrorCode(1, 2), 417);
  EXPECT_EQ(s.ReadCellErrorCode(2, 2), -1);
}

TEST_F(Screens, TheBaseCheckBeforeSaveListsTheHeadingAndTwentyOneErrors) {
  RowsScreen s;
  Fill(s, 30);
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  bool accepted = false;
  int col = -1, row = -1;
  // The first call finds no errors and must accept without a message, so that the later refusal
  // can come only from the errors set in the loop.
  s.CheckBeforeSave(s.Grid, accepted, col, row);
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(Messages().empty());
  for (int r = 1; r <= 30; ++r) {
    // The flag makes the cell an error and the message supplies its line in the list, so the two
    // are set together.
    s.SetCellError(2, r, true);
    s.WriteCellMessage(2, r, "chyba " + std::to_string(r));
  }
  s.CheckBeforeSave(s.Grid, accepted, col, row);
  EXPECT_FALSE(accepted);
  // The position given back is that of the first error, in row 1, even though thirty rows have
  // one.
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);
  ASSERT_EQ(Messages().size(), 1U);
  const std::string text = Messages()[0];
  // The list stops after the 21st error, so "chyba 21" is in the text and "chyba 22" is not.
  EXPECT_NE(text.find("chyba 21\n\r"), std::string::npos);
  EXPECT_EQ(text.find("chyba 22"), std::string::npos);
  EXPECT_EQ(text.rfind("Nalezeny chyby :\n\r", 0), 0U);
}

// The form shown modally is closed from inside its loop after `during`.
void ShowAndClose(RowsScreen& s, const std::function<void()>& during, bool& saved) {
  // ShowModalAndSave does not return until the form closes, so the work is queued first and runs
  // once the modal loop handles events. The function is copied into the timer, while the screen is
  // held by reference and has to outlive the call.
  QTimer::singleShot(0, [&s, during] {
    during();
    s.Form->close();
  });
  // The save cycle is driven by hand here, not by the opening's edit switch.
  s.Form->MAutPustEed->setChecked(false);
  // The result is written only after the form has closed, so code in `during` still sees the old
  // value of saved.
  saved = s.ShowModalAndSave();
}

TEST_F(Screens, TheSaveCycleSavesOnlyUnderTheLockAndElseKeepsTheChanges) {
  struct Case {
    const char* what;
    bool changed;
    bool lock_granted;
    bool saved;
    int locks, saves, unlocks;
    bool still_changed;
  };
  // With nothing changed the answer is true although no lock was asked for: there was nothing to
  // save. A refused lock is asked for once, nothing is saved or unlocked, and the change flag
  // stays set for a later attempt.
  const std::vector<Case> cases{
      {"nothing changed", false, true, true, 0, 0, 0, false},
      {"changed and locked", true, true, true, 1, 1, 1, false},
      {"changed, the lock refused", true, false, false, 1, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host->clear();
    RowsScreen s;
    Fill(s, 2);
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.lock_granted = c.lock_granted;
    bool saved = false;
    ShowAndClose(
        s,
        [&] {
          if (c.changed) s.SetChangedFlag(true);
          // The leave dialog posted the data on: the form closes as it is.
          s.SetClosedFlag(1);
        },
        saved);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(s.locks, c.locks);
    EXPECT_EQ(s.saves, c.saves);
    EXPECT_EQ(s.unlocks, c.unlocks);
    // The flag is cleared only by a real save; losing it after a refusal would make the next close
    // drop the changes silently.
    EXPECT_EQ(s.Form->Edit.DataChanged(), c.still_changed);
    EXPECT_FALSE(s.Form->isVisible());
    if (!c.lock_granted) {
      EXPECT_EQ(Messages(), std::vector<std::string>{"Změny nebyly uloženy, někdo právě tato data upravuje."});
    }
  }
}

TEST_F(Screens, TwoUsersOneDataLock) {
  pel::samples::TempDir dir;
  const std::string lock_file = dir.path() + "DATA.LCK";
  // The file has to exist before either screen locks it, and its one byte is the range LockData
  // locks. The temporary stream is closed at the end of this statement, before any screen opens
  // the file.
  std::ofstream(lock_file) << "x";
  RowsScreen a;
  RowsScreen b;
  for (RowsScreen* s : {&a, &b}) {
    Fill(*s, 2);
    // Sharing this path is what makes the two screens rivals; otherwise each answers from its own
    // lock_granted.
    s->lock_path = lock_file;
    s->Build();
    ASSERT_NE(s->Form, nullptr);
  }
  a.Form->Editace->trigger();
  EXPECT_TRUE(a.Form->Edit.EditMode());
  EXPECT_TRUE(a.Form->Edit.DataLocked());

  b.Form->Editace->trigger();
  // The refusal leaves B out of edit mode and gives exactly one message, which can only be B's
  // because A's switch succeeded.
  EXPECT_FALSE(b.Form->Edit.EditMode());
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0].rfind("Tabulku nelze upravit, někdo právě tato data upravuje.", 0), 0U);

  // B's changes are not written over A's while A holds the lock.
  host->clear();
  // Starts as true so that the false expected below must come from the save cycle.
  bool saved = true;
  ShowAndClose(
      b,
      [&] {
        b.SetChangedFlag(true);
        b.SetClosedFlag(1);
      },
      saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(b.saves, 0);
  EXPECT_TRUE(b.Form->Edit.DataChanged());

  // Editing off keeps the lock with A's screen until A's form closes.
  a.Form->Editace->trigger();
  // Leaving edit mode does not give the lock back, so B still could not save at this point; it is
  // freed when A's modal showing ends.
  EXPECT_TRUE(a.Form->Edit.DataLocked());
  ShowAndClose(
      a, [] {}, saved);
  EXPECT_FALSE(a.Form->Edit.DataLocked());
  // Once A is done, B saves.
  ShowAndClose(
      b, [&] { b.SetClosedFlag(1); }, saved);
  EXPECT_TRUE(saved);
  // B's change flag survived the refused attempt, so this second closing saves without the flag
  // being set again.
  EXPECT_EQ(b.saves, 1);
}

TEST_F(Screens, TheBaseTransferSaysItMustBeOverriddenAndTheRowTableGivesTheCells) {
  class TableScreen : public TKovraRol {
   public:
    // Overrides nothing, so what is checked here is the base class's own behaviour.
    TableScreen() : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)) {}
  } s;
  // The base method changes no data. It reports that it must be overridden and still answers true,
  // so the return value alone does not tell that nothing was transferred.
  EXPECT_TRUE(s.TransferData());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error - metodu lze pouzit jen override(WU_Roluj Prihrej data)"});
  ASSERT_TRUE(s.UsesRowTable);
  // A row is opened, filled cell by cell in column order and then committed. The second cell,
  // "B1", is the one expected in grid column 2.
  s.RowTable->NewItem();
  s.RowTable->AddCell("A1");
  s.RowTable->AddCell("B1");
  s.RowTable->CommitItem();
  s.AddColumn(Column("A", "A", 40, 1, 4));
  s.AddColumn(Column("B", "B", 40, 1, 4));
  // The count comes from the row table itself, and with no GetCellText override the cell texts
  // come from there too.
  s.RowSource = [&s] { return s.RowTable->Count(); };
  s.BuildForm("W98T", "", "T", false, 10, false, false, true, 0, 0, "", 0, nullptr, {}, nullptr, 0, false);
  ASSERT_NE(s.Form, nullptr);
  EXPECT_EQ(s.Form->Stringgrid->GetCells(2, 1), "B1");
}

}  // namespace

namespace {

TEST_F(Screens, TheEmployeeOfARowGoesToTheMasterEditorAndItsRowIsRefreshedAfter) {
  class EmployeeRows : public RowsScreen {
   public:
    // Maps the employee id the editor reports back to a data row; -1 means the id is not in this
    // table.
    int FindRowById(int id) override { return id == 77 ? 1 : -1; }
  };
  EmployeeRows s;
  s.AddColumn(Column("JMENO", "Jméno", 100, 1, 20));
  s.AddColumn(Column("Y1e", "Id Zam.", 60, 0, 7));
  s.AddColumn(Column("Y1a", "Os.Číslo", 60, 0, 7));
  s.rows = {{"Adam", "x", "101"}, {"Bedřich", "77", "102"}};
  s.Build(100, true);
  ASSERT_NE(s.Form, nullptr);
  ASSERT_TRUE(s.HasEmployeeColumn);
  std::vector<std::string> calls;
  std::vector<int> changed;
  // The opener belongs to the current application context, not to the screen, and captures locals
  // of this test by reference. It is therefore removed again at the end.
  pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>().master_record_editor =
      [&](pel::tableview::TExtTableIndexFilter*, int id, pel::tableview::THrprik*, int personal_number) {
        calls.push_back(std::to_string(id) + "/" + std::to_string(personal_number));
        return changed;
      };
  // No data object: the editor opens, but nothing is refreshed after it.
  s.OpenEmployeeOfRow(0, false, nullptr, s.Form.get(), 2, "");
  EXPECT_TRUE(s.NoRefreshAfterEditor);
  // An id that is no number leaves the personal number to find the employee.
  s.OpenEmployeeOfRow(0, false, nullptr, s.Form.get(), 1, "");
  // Grid row 2 gives id 77 and number 102. Grid row 1 has "x" as its id, which becomes -1, while
  // the personal number 101 is still passed.
  EXPECT_EQ(calls, (std::vector<std::string>{"77/102", "-1/101"}));

  // The calls without a data object set this flag, so it is cleared before the refresh is tried.
  s.NoRefreshAfterEditor = false;
  s.rows[1][0] = "Bedřich Nový";
  // The editor answers with the ids it changed. FindRowById turns 77 into data row 1, and its new
  // name must then show in grid row 2.
  changed = {77};
  pel::tableview::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  s.OpenEmployeeOfRow(0, false, &view, s.Form.get(), 2, "");
  EXPECT_EQ(s.Cell(1, 2), "Bedřich Nový");
  pel::base::CurrentAppContext().ClearLayerOpeners();
}

}  // namespace

namespace {

// A table with an employee column offers the employee of the row in the
// grid's pop-up menu and as "Km. da&ta" of the main menu, both reached by the
// mouse; a table without one offers neither.
TEST_F(Screens, TheMenusOpenTheEmployeeOfTheRowOnlyForATableWithAnEmployeeColumn) {
  std::vector<std::string> calls;
  // Set once for both cases. It only records the call and reports no changed employee, so the grid
  // stays as it was built.
  pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>().master_record_editor =
      [&](pel::tableview::TExtTableIndexFilter*, int id, pel::tableview::THrprik*, int personal_number) {
        calls.push_back(std::to_string(id) + "/" + std::to_string(personal_number));
        return std::vector<int>{};
      };
  struct Case { const char* caption; bool offered; };
  // Both cases use the ident "Y1a" and differ only in the caption, so it is the caption that makes
  // a column an employee column.
  for (const Case c : {Case{"Os.Číslo", true}, Case{"Číslo", false}}) {
    SCOPED_TRACE(c.caption);
    calls.clear();
    RowsScreen s;
    s.AddColumn(Column("JMENO", "Jméno", 100, 1, 20));
    s.AddColumn(Column("Y1a", c.caption, 60, 0, 7));
    s.rows = {{"Adam", "101"}, {"Bedřich", "102"}};
    s.Build(100);
    ASSERT_NE(s.Form, nullptr);
    pel::tableview::THrprik& f = *s.Form;
    f.show();
    f.resize(1100, f.height());  // the whole main menu in sight
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto& g = *f.Stringgrid;
    // CellRect answers in the grid's coordinates while the click goes to its viewport, so the
    // viewport's offset is taken off.
    const QPoint second_row = g.CellRect(1, 2).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, second_row);
    QMenuBar* bar = f.menuBar();
    QAction* km_data = f.findChild<QAction*>("MKmData");
    ASSERT_NE(km_data, nullptr);
    EXPECT_EQ(km_data->text(), QString::fromUtf8("Km. da&ta"));
    // The action exists in both cases, so finding it proves nothing; a valid place on the menu bar
    // shows that it is offered.
    EXPECT_EQ(bar->actionGeometry(km_data).isValid(), c.offered);
    if (c.offered) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(km_data).center());
    }
    // A right click on the first row opens the pop-up menu there.
    const QPoint first_row = g.CellRect(1, 1).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, first_row);
    // The context menu event is sent explicitly and carries the position twice: local to the
    // viewport to find the cell, and global to place the menu.
    QContextMenuEvent right(QContextMenuEvent::Mouse, first_row, g.viewport()->mapToGlobal(first_row));
    QApplication::sendEvent(g.viewport(), &right);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* open_employee = nullptr;
    for (QAction* a : popup->actions())
      if (a->text() == QString::fromUtf8("Otevřít kmenová data zaměstnance")) open_employee = a;
    ASSERT_NE(open_employee, nullptr);
    EXPECT_EQ(open_employee->isVisible(), c.offered);
    if (c.offered) {
      // Between two separators.
      const QList<QAction*> items = popup->actions();
      const qsizetype at = items.indexOf(open_employee);
      EXPECT_TRUE(items.value(at - 1)->isSeparator() && items.value(at + 1)->isSeparator());
      QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(open_employee).center());
    } else {
      // Nothing was chosen in this case, so the menu is closed by hand; left open, it would still
      // be the active pop-up.
      popup->close();
    }
    // The main menu was used on row 2 and the pop-up on row 1, hence that order. The table has no
    // id column, so the id is -1 and the employee is known by the personal number.
    const std::vector<std::string> opened = c.offered ? std::vector<std::string>{"-1/102", "-1/101"}
                                                      : std::vector<std::string>{};
    EXPECT_EQ(calls, opened);
  }
  pel::base::CurrentAppContext().ClearLayerOpeners();
}

TEST_F(Screens, FormOptionsNeedTheFormAndAnswerTheirDefaultsWithoutIt) {
  RowsScreen s;
  Fill(s, 3);
  s.SetDetailFrameOption(true);
  // The value set before the build is not remembered: without a form the setter has no effect and
  // the getter answers false.
  EXPECT_FALSE(s.GetDetailFrameOption());
  EXPECT_EQ(s.GetSortColumns(), "");

  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.SetDetailFrameOption(true);
  EXPECT_TRUE(s.GetDetailFrameOption());
}

}  // namespace

namespace {

TEST_F(Screens, AProgressWindowOnlyAboveAHundredFiftyFiveRowsAndClosedAfterTheBuild) {
  struct Case {
    int rows;
    std::string last_text;
  };
  // The two cases sit on either side of the boundary: 155 rows show no progress at all, 156 show
  // it and end with the text for handing over the data.
  for (const Case& c : {Case{155, ""}, Case{156, "Předání dat"}}) {
    SCOPED_TRACE(c.rows);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    platform::RecordingDialogHost* bars = h.get();
    // Each case installs its own host over the fixture's, so the last text and the number of open
    // bars start fresh.
    platform::ScopedDialogHost scoped_bars(std::move(h));
    RowsScreen s;
    Fill(s, c.rows);
    // The limit of 1000 lies well above both row counts, so the row-limit warning plays no part.
    s.Build(1000);
    ASSERT_NE(s.Form, nullptr);
    EXPECT_EQ(bars->last_progress_text(), c.last_text);
    EXPECT_EQ(bars->open_progress_bars(), 0);
  }
}

}  // namespace

namespace {

// The check of the loaded rows tells its two passes on the build's bar,
// after the cells are handed over; without the check, or without a bar,
// nothing of it is shown.
TEST_F(Screens, TheCheckOfLoadedRowsShowsItsPassesOnTheBuildsBar) {
  struct StepHost : platform::RecordingDialogHost {
    void progress_step(int handle, const std::string& text, long position) override {
      // The base call keeps the recording of bars intact. A text repeated for many rows is then
      // noted once, so steps holds the passes and not the single rows.
      RecordingDialogHost::progress_step(handle, text, position);
      if (steps.empty() || steps.back() != text) steps.push_back(text);
    }
    std::vector<std::string> steps;
  };
  struct Case {
    int rows;
    bool check;
    std::vector<std::string> last_steps;
  };
  const std::vector<Case> cases{
      {200, true, {"Předání dat", "Mazání neplatných řádků", "Kontrola načtených dat"}},
      {200, false, {"Předání dat"}},
      {20, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + (c.check ? " checked" : ""));
    auto h = std::make_unique<StepHost>();
    StepHost* bars = h.get();
    platform::ScopedDialogHost scoped_bars(std::move(h));
    RowsScreen s;
    Fill(s, c.rows);
    s.CheckLoadedData = c.check;
    s.Build(1000);
    ASSERT_NE(s.Form, nullptr);
    // Only the last steps are compared, since earlier passes are not the subject here. Taking the
    // smaller size keeps the start of the range inside the vector; too few steps then fail by
    // length.
    const std::size_t n = std::min(bars->steps.size(), c.last_steps.size());
    EXPECT_EQ(std::vector<std::string>(bars->steps.end() - static_cast<std::ptrdiff_t>(n), bars->steps.end()),
              c.last_steps);
    // An empty expectation compares nothing above and would pass with any steps, so this case
    // needs its own check.
    if (c.last_steps.empty()) {
      EXPECT_TRUE(bars->steps.empty());
    }
    EXPECT_EQ(bars->open_progress_bars(), 0);
  }
}

// One way of opening a screen and the state it must be in right after the first show: whether it
// edits, whether it holds the lock, how often it asked for it and whether the user was told of a
// refusal.
struct OpeningCase {
  const char* what;
  int form_kind;
  bool check_marks;  // a read-only check-mark table
  bool option;       // "Po spuštění zapnout editaci (automaticky)"
  bool lock_granted;
  bool edit_mode, locked;
  int locks;
  bool refused_message;
};

}  // namespace

TEST_F(Screens, TheFirstActivationSwitchesEditingOnUnderTheLockAsTheOptionSays) {
  // Two kinds override the option: -24 does not edit although the option is on, and 3 edits
  // although it is off. The check-mark table differs from a refusal: it makes no request at all,
  // so no message appears either.
  const std::vector<OpeningCase> cases{
      {"option on", 0, false, true, true, true, true, 1, false},
      {"option off", 0, false, false, true, false, false, 0, false},
      {"option on, the lock refused", 0, false, true, false, false, false, 1, true},
      {"a read-only table never asks for the lock", 0, true, true, true, false, false, 0, false},
      {"a log screen's kind never edits by itself", -24, false, true, true, false, false, 0, false},
      {"a follow-up table always edits", 3, false, false, true, true, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host->clear();
    RowsScreen s;
    Fill(s, 3);
    s.lock_granted = c.lock_granted;
    s.BuildForm("W99T", "", "Zkušební tabulka", false, 100, c.check_marks, false, true, 0, 0, "", c.form_kind,
                nullptr, {}, nullptr, 0, false);
    ASSERT_NE(s.Form, nullptr);
    s.Form->MAutPustEed->setChecked(c.option);
    // Building alone must not take the lock; it is asked for when the form is first shown.
    EXPECT_EQ(s.locks, 0);
    s.Form->show();
    EXPECT_EQ(s.Form->Edit.EditMode(), c.edit_mode);
    EXPECT_EQ(s.Form->Editace->isChecked(), c.edit_mode);
    EXPECT_EQ(s.Form->Edit.DataLocked(), c.locked);
    EXPECT_EQ(s.locks, c.locks);
    EXPECT_EQ(s.Form->Editace->isEnabled(), !c.check_marks);
    // Editing cannot be turned down for this kind, so the option is greyed out. For kind -24
    // below, the option itself is unticked.
    if (c.form_kind == 3) {
      EXPECT_FALSE(s.Form->MAutPustEed->isEnabled());
    }
    if (c.form_kind == -24) {
      EXPECT_FALSE(s.Form->MAutPustEed->isChecked());
    }
    if (c.refused_message) {
      ASSERT_EQ(Messages().size(), 1U);
      EXPECT_EQ(Messages()[0].rfind("Tabulku nelze upravit, někdo právě tato data upravuje.", 0), 0U);
    } else {
      EXPECT_TRUE(Messages().empty());
    }
    // Later activations leave editing as it is.
    s.Form->hide();
    // Hiding and showing again activates the form a second time. A repeated opening step would ask
    // for the lock again and raise the count.
    s.Form->show();
    EXPECT_EQ(s.locks, c.locks);
    EXPECT_EQ(s.Form->Edit.EditMode(), c.edit_mode);
    s.Form->close();
  }
}

TEST_F(Screens, ASecondUserOpeningWhileTheFirstEditsGetsTheReadOnlyMessage) {
  pel::samples::TempDir dir;
  const std::string lock_file = dir.path() + "DATA.LCK";
  std::ofstream(lock_file) << "x";
  RowsScreen a;
  RowsScreen b;
  for (RowsScreen* s : {&a, &b}) {
    Fill(*s, 2);
    s->lock_path = lock_file;
    s->Build();
    ASSERT_NE(s->Form, nullptr);
  }
  // B opens while A's screen is up and editing.
  bool a_edit = false, a_locked = false, b_edit = true, b_locked = true;
  std::vector<std::string> messages_then;
  // Runs inside A's modal loop, the only time when A is open and editing. The states are copied to
  // locals because closing the forms changes them. A is closed last, since that ends the call
  // below.
  QTimer::singleShot(0, [&] {
    a_edit = a.Form->Edit.EditMode();
    a_locked = a.Form->Edit.DataLocked();
    b.Form->show();
    b_edit = b.Form->Edit.EditMode();
    b_locked = b.Form->Edit.DataLocked();
    messages_then = Messages();
    b.Form->close();
    a.Form->close();
  });
  // A changed nothing, so the answer is true without a save.
  EXPECT_TRUE(a.ShowModalAndSave());
  EXPECT_TRUE(a_edit);
  EXPECT_TRUE(a_locked);
  EXPECT_FALSE(b_edit);
  EXPECT_FALSE(b_locked);
  ASSERT_EQ(messages_then.size(), 1U);
  EXPECT_EQ(messages_then[0].rfind("Tabulku nelze upravit, někdo právě tato data upravuje.", 0), 0U);
  // A's screen gives the lock back when it is done with the form.
  EXPECT_FALSE(a.Form->Edit.DataLocked());
  // A took the lock once by opening and gives it back once.
  EXPECT_EQ(a.unlocks, 1);
  EXPECT_EQ(b.saves + a.saves, 0);
}

TEST_F(Screens, TheFirstActivationSortsByTheLastSortColumnUnlessTheScreenKeepsItsOrder) {
  struct Case {
    const char* what;
    bool sort_allowed;
    bool sort_on_open;
    int last_sort_column;
    bool ascending;
    std::vector<std::string> numbers;  // column 1 after opening
  };
  // The source order is 102, 100, 101. By name it is Adam, Bureš, Černý, that is 101, 102, 100.
  // All three orders differ, so each result tells which rule applied. Columns 9 and -3 lie outside
  // the table and fall back to column 1.
  const std::vector<Case> cases{
      {"by the first column", true, true, 1, true, {"100", "101", "102"}},
      {"by the second column", true, true, 2, true, {"101", "102", "100"}},
      {"by the second column, descending", true, true, 2, false, {"100", "102", "101"}},
      {"a column beyond the last is the first", true, true, 9, true, {"100", "101", "102"}},
      {"a negative column is the first", true, true, -3, true, {"100", "101", "102"}},
      {"the screen keeps the row source's order", true, false, 2, true, {"102", "100", "101"}},
      {"a screen that may not be sorted", false, true, 2, true, {"102", "100", "101"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RowsScreen s;
    s.AddColumn(Column("Y1a", "Os.Číslo", 60, 0, 7));
    s.AddColumn(Column("JMENO", "Jméno", 100, 1, 20));
    s.rows = {{"102", "Bureš"}, {"100", "Černý"}, {"101", "Adam"}};
    s.SortOnOpen = c.sort_on_open;
    s.BuildForm("W99T", "", "Zkušební tabulka", false, 100, false, false, c.sort_allowed, 0, 0, "", 0, nullptr, {},
                nullptr, 0, false);
    ASSERT_NE(s.Form, nullptr);
    s.Form->MAutPustEed->setChecked(false);
    // The sort column and direction are set between the build and the first show, because the
    // opening sort happens at that show.
    s.Form->FLastSortColumn = c.last_sort_column;
    s.Form->FSortAscending = c.ascending;
    s.Form->show();
    std::vector<std::string> numbers;
    for (int r = 1; r <= 3; ++r) numbers.push_back(s.Cell(1, r));
    EXPECT_EQ(numbers, c.numbers);
    for (QAction* a : {s.Form->Vzestupne, s.Form->Sestupn, s.Form->PVzestupne, s.Form->PSestupne})
      EXPECT_EQ(a->isEnabled(), c.sort_allowed) << a->objectName().toStdString();
    EXPECT_EQ(s.Form->PSestupne->isVisible(), c.sort_allowed);
    EXPECT_EQ(s.Form->SortButton->isVisible(), c.sort_allowed);
    // A skipped opening sort re-arms sorting: the next request sorts.
    s.Form->Stringrid1Sort(1, 1, true);
    // An explicit sort by column 1 brings "100" to the top even where the opening sort was
    // skipped. Where sorting is not allowed, the source's first row "102" stays.
    EXPECT_EQ(s.Cell(1, 1), c.sort_allowed ? "100" : "102");
    s.Form->close();
  }
}

TEST_F(Screens, TheFirstActivationPutsTheCursorWhereTheOptionSays) {
  struct Case {
    const char* what;
    // A pointer to the member lets the table name a menu item before a form exists; it is applied
    // to each case's own form.
    QAction* pel::tableview::THrprik::*item;
    int last_used_row;
    int row;
  };
  using F = pel::tableview::THrprik;
  // The remembered row is set in each case but counts only with the third item: "first row"
  // ignores the 3 and "last row" ignores the 1. Row 9 does not exist among four rows, so the
  // cursor goes to row 1.
  const std::vector<Case> cases{
      {"first row", &F::MKurPrvRadek, 3, 1},
      {"last row", &F::MKurPoslRadek, 1, 4},
      {"last used row", &F::MKurPouzitRadek, 3, 3},
      {"a last used row beyond the table", &F::MKurPouzitRadek, 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RowsScreen s;
    Fill(s, 4);
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.Form->MAutPustEed->setChecked(false);
    (s.Form.get()->*c.item)->setChecked(true);
    s.Form->FLastUsedRow = c.last_used_row;
    s.Form->show();
    EXPECT_EQ(s.Form->Stringgrid->Row(), c.row);
    s.Form->close();
  }
}

// Opened with the lines of a list screen (the alias is a column number) or
// from the grid form whose follow-up table it is (the alias names the
// column, the parent's follow-up value is the text).
TEST_F(Screens, TheFirstActivationFindsTheTextOfItsOpeningSource) {
  // Declared before the screens, so it outlives each form that refers to it through its opening
  // source.
  pel::tableview::THrprik parent;
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* follow_up;  // set: opened from the parent form
    const char* alias;
    int row;
    bool lines_used;
  };
  // With four rows, "102" is data row 2 and so grid row 3, and "Jméno 1" is in grid row 4. Spaces
  // around a column number do not matter. The lines are used up once the alias is a number, even
  // if the column does not exist or the text is not found; with another alias they stay.
  const std::vector<Case> cases{
      {"a number in column 1", {"102", "x"}, nullptr, "1", 3, true},
      {"a name in column 2", {"Jméno 1"}, nullptr, " 2 ", 4, true},
      {"no alias", {"102"}, nullptr, "", 1, false},
      {"no lines", {}, nullptr, "1", 1, false},
      {"an alias that is no number", {"102"}, nullptr, "Y1a", 1, false},
      {"a column beyond the grid", {"102"}, nullptr, "7", 1, true},
      {"a text not found", {"999"}, nullptr, "1", 1, true},
      {"the parent's follow-up value", {}, "103", "Y1a", 4, false},
      {"the parent's value found by its start", {}, "Jméno 3", "JMENO", 2, false},
      {"a parent without a value", {}, "", "Y1a", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RowsScreen s;
    Fill(s, 4);
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.Form->MAutPustEed->setChecked(false);
    // The first row is the fallback, so a row other than 1 can only come from the search.
    s.Form->MKurPrvRadek->setChecked(true);
    pel::tableview::TLinesOpenSource lines;
    lines.Lines = c.lines;
    pel::tableview::TParentFormOpenSource from_parent;
    from_parent.Parent = &parent;
    // An empty follow-up value still means a parent form; only a null pointer selects the lines.
    if (c.follow_up != nullptr) {
      parent.FFollowUpValue = c.follow_up;
      s.Form->FOpenSource = &from_parent;
    } else {
      s.Form->FOpenSource = &lines;
    }
    s.Form->FSelectAlias = c.alias;
    s.Form->show();
    EXPECT_EQ(s.Form->Stringgrid->Row(), c.row);
    // Lines that were empty from the start are empty afterwards too, so that case passes whether
    // or not they were used.
    EXPECT_EQ(lines.Lines.empty(), c.lines_used || c.lines.empty());
    s.Form->close();
    // The form holds a plain pointer to a source that is destroyed before the screen, so it is
    // cleared here.
    s.Form->FOpenSource = nullptr;
  }
}

namespace {

// The template window builds its grid and item texts from the form it is
// handed (printtemplates/window/tests/test_TemplateGridSource.cpp): the
// screen hands its built form, whose grid holds the rows and whose item
// view is the screen's own.
TEST_F(Screens, TheTemplateWindowGetsTheBuiltGridAndTheTextsOfTheScreensView) {
  // The screen keeps only a pointer to the view, which is why the view is declared first and
  // destroyed last.
  pel::tableview::TExtTableIndexFilter view;
  RowsScreen s;
  s.DataObject = &view;  // as a list screen over employees holds its view
  Fill(s, 2);
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  std::vector<std::pair<THrprik*, bool>> opened;
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<pel::tableview::TGridFormOpeners>();
  openers.template_window = [&](THrprik& form, bool only_selected) { opened.emplace_back(&form, only_selected); };
  s.Form->Ve1->trigger();
  // Cleared right after the trigger and before the assertions, so an early exit cannot leave
  // behind an opener that refers to this test's locals.
  pel::base::CurrentAppContext().ClearLayerOpeners();
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0].first, s.Form.get());
  EXPECT_FALSE(opened[0].second);
  const auto& g = *opened[0].first->Stringgrid;
  ASSERT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.GetCells(1, 0), "Os.Číslo");
  EXPECT_EQ(g.GetCells(1, 1), "100");
  EXPECT_EQ(g.GetCells(2, 2), "Jméno 1");
  // The item view is the object set as DataObject before the build, passed on by address and not
  // as a copy.
  EXPECT_EQ(opened[0].first->FTemplateItemView, &view);
}

// A screen of a company's context whose related forms go where the
// program's list screens send theirs.
class LinkedScreen : public TKovraRol {
 public:
  // The context is fixed when the screen is made, through For(context), and does not follow later
  // changes of the current one.
  explicit LinkedScreen(pel::base::AppContext& context)
      : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false).For(context)) {
    RowSource = [] { return 0; };
  }
  void OpenRelatedForm(int unit, bool editable, pel::tableview::TExtTableIndexFilter* data, THrprik* form, int mode,
                       const std::string& alias) override {
    // Passes the arguments on unchanged, so the test can compare exactly what reaches the opener.
    OpenTableFormOfContext(unit, editable, data, form, mode, alias);
  }
};

// Two companies in one process: the related form of a screen opens through
// the opener of the screen's own context with the screen's arguments as they
// are, whichever context is current; a context without an opener opens
// nothing.
TEST_F(Screens, ARelatedFormOpensThroughTheOpenerOfTheScreensOwnContext) {
  pel::base::AppContext first, second, without;
  std::vector<std::string> opened;
  // Builds an opener that writes its company's name in front of the arguments. The name is copied
  // into each opener, while both write to the same list.
  const auto opener = [&opened](const std::string& company) {
    return [&opened, company](int unit, bool editable, pel::tableview::TExtTableIndexFilter* data, THrprik* form,
                              int mode, const std::string& alias) {
      opened.push_back(company + " " + std::to_string(unit) + (editable ? " edit " : " read ") +
                       std::to_string(mode) + " " + alias + (data != nullptr ? " data" : "") +
                       (form != nullptr ? " form" : ""));
    };
  };
  first.LayerOpeners<pel::tableview::TGridFormOpeners>().table_form = opener("first");
  second.LayerOpeners<pel::tableview::TGridFormOpeners>().table_form = opener("second");
  (void)without.LayerOpeners<pel::tableview::TGridFormOpeners>();
  pel::tableview::TExtTableIndexFilter view;
  struct Case {
    pel::base::AppContext* context;
    int unit;
    bool editable;
    int mode;
    const char* alias;
    bool with_data;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {&first, 40, true, 3, "x", true, {"first 40 edit 3 x data"}},
      {&second, 118, false, -1, "", false, {"second 118 read -1 "}},
      {&without, 40, true, 3, "x", true, {}},
  };
  // The second company is current throughout. A screen of the first must still reach "first",
  // which would fail if the opener were taken from the current context.
  pel::base::ScopedAppContext current(second);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    opened.clear();
    LinkedScreen s(*c.context);
    EXPECT_EQ(&s.Context, c.context);
    s.OpenRelatedForm(c.unit, c.editable, c.with_data ? &view : nullptr, nullptr, c.mode, c.alias);
    // For the context without an opener the list stays empty: the call returns and does not fall
    // back to the current company's opener.
    EXPECT_EQ(opened, c.expected);
  }
}

}  // namespace
