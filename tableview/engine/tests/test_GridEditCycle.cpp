/*
 * Drives the edit cycle of a grid form without a window: switching editing on takes a data lock
 * through a callback, a change raises flags, and saving or leaving clears the flags and may give
 * the lock back. Screen supplies the callbacks, counts their calls and feeds the exit dialog its
 * scripted answers, while Env catches the message boxes so that refusals can be compared as text.
 * The usual order is edit on, mark a change, then save, leave or close; the counts show which
 * callbacks ran and the flags show what the form still holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/files/shared_file.h"
#include "tableview/engine/GridEditCycle.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::TExitDialogRequest;
using pel::tableview::TGridEditCycle;
using pel::tableview::TMissingCell;

namespace {

// Compared in full with the recorded message, so the \n\r pair, in that order, is part of the
// expected text.
const char* const kLockRefused =
    "Tabulku nelze upravit, někdo právě tato data upravuje.\n\r"
    "(pokud chcete tabulku upravit, tak ji ukončete a zkuste ji editovat později)";

// Installs a recording dialog host for as long as the object lives. A test creates it before the
// form can show a message.
struct Env {
  Env() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // Borrowed: ownership moves into the scoped guard below, so the pointer is taken before the move
  // and must not outlive Env.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

// A form over a list screen that counts what it was asked to do.
struct Screen {
  TGridEditCycle form;
  int locks = 0, unlocks = 0, saves = 0, transfers = 0, after = 0, closes = 0;
  // The answers and throw switches are read when a callback runs, not when the Screen is built, so
  // a test can change them between two steps.
  bool lock_answer = true;
  bool save_answer = true;
  bool save_throws = false;
  bool transfer_answer = true;
  bool unlock_throws = false;
  bool empty = false;
  std::vector<int> answers;  // exit dialog answers, in order
  std::vector<TExitDialogRequest> asked;

  // The callbacks capture this, so a Screen must stay where it was built; a copy would go on
  // counting into the original's fields.
  explicit Screen(int kind = 0) {
    form.FFormKind = kind;
    form.callbacks.FOnLockData = [this] { ++locks; return lock_answer; };
    form.callbacks.FOnUnlockData = [this] {
      // Throws before counting, so unlocks holds completed calls. The save callback does the same,
      // but a save that answers false is still counted.
      if (unlock_throws) throw std::runtime_error("io");
      ++unlocks;
      return true;
    };
    form.callbacks.FOnSaveChanges = [this] {
      if (save_throws) throw std::runtime_error("disk full");
      ++saves;
      return save_answer;
    };
    form.callbacks.FOnTransferData = [this] { ++transfers; return transfer_answer; };
    form.callbacks.FOnAfterSaveOrDiscard = [this] { ++after; };
    form.host.CloseForm = [this] { ++closes; };
    form.host.TableEmpty = [this] { return empty; };
    form.host.RunExitDialog = [this](const TExitDialogRequest& r) {
      asked.push_back(r);
      // When the script has run out the dialog answers 0, which means back to editing, so an
      // unexpected dialog leaves the form locked and does not save.
      const int a = answers.empty() ? 0 : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }
  // Editing on (lock taken) with one changed cell.
  void EditAndChange() {
    // The click toggles edit mode, so this helper expects editing to be off. The second call marks
    // a change without touching a cell.
    form.NastavEditClick();
    form.NastavPriznakEdit(true);
  }
};

}  // namespace

TEST(GridEditCycle, SecondUserIsRefusedWhileTheFirstHoldsTheLock) {
  Env env;
  pel::samples::TempDir dir;
  const std::string path = dir.write_file("lock.dat", std::string(16, '\0'));
  // Each user's list screen locks the same byte of the same file; the two
  // opens conflict as two programs do.
  platform::SharedFile a_file, b_file;
  ASSERT_EQ(a_file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite),
            platform::OpenError::None);
  ASSERT_EQ(b_file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite),
            platform::OpenError::None);
  TGridEditCycle a, b;
  // The callbacks lock byte 0 through two separate handles, so the refusal of B comes from the
  // file itself and not from a scripted answer.
  a.callbacks.FOnLockData = [&] { return a_file.lock_range(0, 1); };
  a.callbacks.FOnUnlockData = [&] { return a_file.unlock_range(0, 1); };
  b.callbacks.FOnLockData = [&] { return b_file.lock_range(0, 1); };

  a.NastavEditClick();
  EXPECT_TRUE(a.EditMode());
  EXPECT_TRUE(a.DataLocked());
  EXPECT_TRUE(env.host->entries().empty());

  b.NastavEditClick();
  EXPECT_FALSE(b.EditMode());
  EXPECT_FALSE(b.DataLocked());
  EXPECT_FALSE(b.EditAllowed());  // until the list screen allows it again
  ASSERT_EQ(env.host->entries().size(), 1u);
  EXPECT_EQ(env.host->entries()[0].message.text, kLockRefused);
  EXPECT_EQ(env.host->entries()[0].message.kind, 'W');

  // A saves and leaves; then B gets the data.
  a.NastavPriznakEdit(true);
  // Saving clears the change flag, which is why the close and the leave that follow have nothing
  // to ask about.
  a.MUlozitZmenyClick();
  EXPECT_FALSE(a.DataChanged());
  EXPECT_TRUE(a.FormClose());
  EXPECT_TRUE(a.LeaveEditing(0));  // nothing changed: no dialog
  // Released by hand: a close with nothing changed makes no unlock call, as the switching-off test
  // shows with unlocks at 0.
  EXPECT_TRUE(a_file.unlock_range(0, 1));
  b.SetEditAllowed(true);
  b.NastavEditClick();
  EXPECT_TRUE(b.DataLocked());
}

TEST(GridEditCycle, LockRefusalTextFollowsTheFormKind) {
  Env env;
  // Form kind 3 gets its own wording, which adds that the data can still be taken over.
  Screen follow_up(3);
  follow_up.lock_answer = false;
  follow_up.form.NastavEditClick();
  EXPECT_EQ(env.host->texts(),
            "Tabulku nelze upravit, někdo právě tato data upravuje...data převzít lze.\n\r"
            "(pokud chcete tabulku upravit, tak ji ukončete a zkuste ji editovat později).");
  env.host->clear();

  Screen throwing;
  // A lock callback that throws counts as a refusal: the exception stays inside the click and the
  // user sees the ordinary text.
  throwing.form.callbacks.FOnLockData = []() -> bool { throw std::runtime_error("x"); };
  throwing.form.NastavEditClick();
  EXPECT_FALSE(throwing.form.DataLocked());
  EXPECT_EQ(env.host->texts(), kLockRefused);
}

TEST(GridEditCycle, ExitDialogAnswers) {
  struct Case {
    int answer;
    bool closing;
    bool result;
    bool locked_after;
    bool changed_after;
    bool edit_after;
    int saves, closes, after;
  };
  // Switching off is tried with 106 and 107, closing with 6 and 7. Closing leaves edit mode alone,
  // so edit_after stays true there, while switching off ends with false. Answer 0 is the
  // exception: edit mode was cleared before the dialog and has to be turned on again, so the user
  // lands back in the cell.
  const Case cases[] = {
      // back to editing: lock, changes and edit mode stay
      {0, false, false, true, true, true, 0, 0, 0},
      {0, true, false, true, true, true, 0, 0, 0},
      // save: released
      {106, false, true, false, false, false, 1, 0, 1},
      {6, true, true, false, false, true, 1, 0, 1},
      // do not save: switching off closes the form so the list screen reloads
      {107, false, true, false, false, false, 0, 1, 1},
      {7, true, true, false, false, true, 0, 0, 1},
      // unknown answers release; closing leaves edit mode as it was
      {55, true, true, false, true, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Env env;
    Screen s;
    s.EditAndChange();
    s.answers = {c.answer};
    // Switching off clears edit mode before the dialog, as the toggle does.
    if (!c.closing) s.form.SetEditMode(false);
    // The argument tells the two ways out apart: 0 is closing and reaches the dialog as version
    // -2, -1 is switching off and is passed as -1.
    EXPECT_EQ(s.form.LeaveEditing(c.closing ? 0 : -1), c.result) << c.answer;
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].version, c.closing ? -2 : -1);
    EXPECT_EQ(s.asked[0].header, "Formulář");
    EXPECT_FALSE(s.asked[0].main_enabled);
    EXPECT_TRUE(s.asked[0].save_enabled);
    EXPECT_EQ(s.form.DataLocked(), c.locked_after) << c.answer;
    EXPECT_EQ(s.form.DataChanged(), c.changed_after) << c.answer;
    EXPECT_EQ(s.form.EditMode(), c.edit_after) << c.answer;
    EXPECT_EQ(s.saves, c.saves) << c.answer;
    EXPECT_EQ(s.closes, c.closes) << c.answer;
    EXPECT_EQ(s.after, c.after) << c.answer;
  }
}

TEST(GridEditCycle, BatchEntryFormsPassTheBatchOn) {
  Env env;
  {
    // Empty and unchanged: closes without a dialog.
    Screen s(-2);
    s.form.NastavEditClick();
    // The form asks the host about rows when it closes, so setting this after the click is early
    // enough.
    s.empty = true;
    EXPECT_TRUE(s.form.FormClose());
    EXPECT_TRUE(s.asked.empty());
  }
  {
    // Rows but no changes: asks, with only do-not-save and pass-on enabled.
    Screen s(-18);
    s.form.NastavEditClick();
    s.answers = {107};
    EXPECT_TRUE(s.form.FormClose());
    ASSERT_EQ(s.asked.size(), 1u);
    EXPECT_EQ(s.asked[0].version, 2);
    EXPECT_EQ(s.asked[0].header, "Dávku položek");
    EXPECT_EQ(s.asked[0].target, "položek");
    EXPECT_FALSE(s.asked[0].save_enabled);
    EXPECT_TRUE(s.asked[0].main_enabled);
    EXPECT_TRUE(s.asked[0].dont_save_enabled);
    // The lock goes back although nothing was changed, because the dialog was shown and answered.
    // A close that asks nothing leaves unlocks at 0.
    EXPECT_EQ(s.unlocks, 1);
  }
  {
    // Save and pass on; a refused hand-over keeps the lock.
    Screen s(-3);
    s.EditAndChange();
    // The save runs first and the hand-over second, so both counts are 1 even though the hand-over
    // is refused. The refusal makes the whole leave fail.
    s.transfer_answer = false;
    s.answers = {108};
    EXPECT_FALSE(s.form.LeaveEditing(0));
    EXPECT_EQ(s.saves, 1);
    EXPECT_EQ(s.transfers, 1);
    EXPECT_TRUE(s.form.DataLocked());
    // Marks a new change so that the second attempt has something to save and pass on.
    s.form.NastavPriznakEdit(true);
    s.transfer_answer = true;
    s.form.SetEditMode(false);
    s.answers = {108};
    EXPECT_TRUE(s.form.LeaveEditing(-1));
    // Passing the batch on while switching off also closes the form, as do-not-save does in the
    // table of exit answers.
    EXPECT_EQ(s.closes, 1);
    EXPECT_FALSE(s.form.DataLocked());
  }
}

TEST(GridEditCycle, SwitchingOffWithoutChangesKeepsTheLockAndAsksNothing) {
  Env env;
  Screen s;
  s.form.NastavEditClick();
  // The second click switches editing off. With no change there is no dialog, and the lock stays
  // for a later click.
  s.form.NastavEditClick();
  EXPECT_FALSE(s.form.EditMode());
  EXPECT_TRUE(s.form.DataLocked());
  EXPECT_TRUE(s.asked.empty());
  EXPECT_TRUE(s.form.FormClose());
  EXPECT_EQ(s.unlocks, 0);
  // Back on: the lock is still held, not taken twice.
  s.form.NastavEditClick();
  EXPECT_EQ(s.locks, 1);

  // Kind 3 cannot be switched off by the toggle: edit mode stays on and the message tells the user
  // to close the form.
  Screen follow_up(3);
  follow_up.form.NastavEditClick();
  follow_up.form.NastavEditClick();
  EXPECT_TRUE(follow_up.form.EditMode());
  EXPECT_TRUE(env.host->saw("Návazná tabulka - vypněte editaci zavřením formuláře."));
}

TEST(GridEditCycle, SaveStopsAtAMissingRequiredCellOrAFailedCheck) {
  Env env;
  Screen s;
  s.EditAndChange();
  // Starts at -1, so a GoToCell call that never comes shows up as a wrong position.
  int went_row = -1, went_col = -1;
  s.form.host.GoToCell = [&](int r, int c) { went_row = r; went_col = c; };
  // Row 4, column 2 and the caption: the row goes into the message unchanged as "č.4", and the
  // cursor is sent to the same cell.
  s.form.host.FirstMissingRequiredCell = [] { return std::optional<TMissingCell>({4, 2, "Příjmení"}); };
  s.form.MUlozitZmenyClick();
  EXPECT_EQ(env.host->texts(),
            "Tento údaj musí být před uložením vyplněn !!!\n\r( řádek č.4 Příjmení )");
  EXPECT_EQ(went_row, 4);
  EXPECT_EQ(went_col, 2);
  EXPECT_EQ(s.saves, 0);
  EXPECT_TRUE(s.form.DataChanged());
  EXPECT_TRUE(s.form.EditMode());

  // An unset function is skipped, so the save gets past the required cells and reaches the check
  // set next.
  s.form.host.FirstMissingRequiredCell = nullptr;
  // The check answers through its references. Here it refuses and names row 7, column 1, where the
  // cursor must go; the save callback is not reached.
  s.form.callbacks.FOnCheckBeforeSave = [](bool& ok, int& r, int& c) { ok = false; r = 7; c = 1; };
  s.answers = {106};
  EXPECT_FALSE(s.form.LeaveEditing(0));
  EXPECT_EQ(went_row, 7);
  EXPECT_TRUE(s.form.DataLocked());  // back in the cell, lock kept
  EXPECT_EQ(s.saves, 0);
}

TEST(GridEditCycle, FailedSaveKeepsTheChanges) {
  Env env;
  {
    Screen s;
    s.EditAndChange();
    s.save_answer = false;
    s.form.MUlozitZmenyClick();
    EXPECT_TRUE(s.form.DataChanged());
    EXPECT_TRUE(s.form.ChangesPending());
    EXPECT_TRUE(s.form.EditMode());
    // The flag must fall after a failed save too, or the next attempt would be turned away as
    // still running.
    EXPECT_FALSE(s.form.Saving());
  }
  {
    // A save that throws stored nothing: the changes, the lock and the save
    // item stay, and the answer is no.
    Screen s;
    s.EditAndChange();
    s.save_throws = true;
    EXPECT_FALSE(s.form.SaveData());
    EXPECT_TRUE(s.form.DataChanged());
    EXPECT_TRUE(s.form.ChangesPending());
    // The after-save callback waits for success: listeners hear nothing of a save that threw.
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(env.host->texts(), "Nelze uložit..chyba při ukládání dat.");
    s.answers = {106};
    EXPECT_FALSE(s.form.FormClose());
    EXPECT_TRUE(s.form.DataLocked());
    EXPECT_EQ(s.unlocks, 0);
    s.save_throws = false;
    // The earlier 106 was used up by the failed close, so the retry needs an answer of its own.
    s.answers = {106};
    EXPECT_TRUE(s.form.FormClose());
    EXPECT_EQ(s.saves, 1);
    EXPECT_FALSE(s.form.DataLocked());
  }
}

TEST(GridEditCycle, SaveWhileSavingOnlyWarnsAndUnlockErrorsKeepTheFlag) {
  Env env;
  Screen s;
  s.EditAndChange();
  // Calls back into the form in the middle of a save. The second save and the close are both
  // turned away with a message, and the outer save still finishes normally.
  s.form.callbacks.FOnSaveChanges = [&] {
    s.form.MUlozitZmenyClick();
    EXPECT_FALSE(s.form.FormClose());
    return true;
  };
  s.form.MUlozitZmenyClick();
  EXPECT_TRUE(env.host->saw("Počkejte prosím, ještě nedoběhlo předešlé uložení."));
  EXPECT_TRUE(env.host->saw("Počkejte prosím, probíhá ukládání dat."));
  EXPECT_FALSE(s.form.DataChanged());
  EXPECT_TRUE(s.form.EditMode());

  s.form.NastavPriznakEdit(true);
  s.form.callbacks.FOnSaveChanges = [] { return true; };
  s.unlock_throws = true;
  s.answers = {106};
  // Drops the two warnings from above, so that the text compared below is the unlock error alone.
  env.host->clear();
  // An unlock that throws does not hold the form open: the close succeeds, but DataLocked stays
  // true because the lock was not given back.
  EXPECT_TRUE(s.form.FormClose());
  EXPECT_TRUE(s.form.DataLocked());
  EXPECT_EQ(env.host->texts(), "Došlo k chybě při odemykání databáze LForm!!!");
}

TEST(GridEditCycle, PrevAndNextAskToSaveFirst) {
  Env env;
  Screen s;
  int moved = 0;
  s.form.callbacks.FOnNextRecord = [&] { ++moved; };
  s.EditAndChange();
  s.save_answer = false;
  // Yes means save first. The save answers false, so the move is dropped; No on the second try
  // moves on and discards the pending change.
  env.host->queue_answer(platform::Answer::Yes);
  s.form.NextClick();
  EXPECT_EQ(moved, 0);  // the save failed: stay
  env.host->queue_answer(platform::Answer::No);
  s.form.NextClick();
  EXPECT_EQ(moved, 1);
  EXPECT_FALSE(s.form.ChangesPending());
}

TEST(GridEditCycle, ShowModalAndSaveSavesOnlyUnderTheLock) {
  const std::string kRefused = "Změny nebyly uloženy, někdo právě tato data upravuje.";
  // locks counts attempts, so a refused lock still gives 1, with unlocks at 0. A form that holds
  // the lock when it closes saves under it without a second call; otherwise the lock is taken just
  // for the save. When the save or the form throws, the lock is still given back and the change
  // flag stays set.
  struct Case {
    const char* name;
    bool changed;
    bool held;  // the form still holds the lock when it closes
    bool lock_answer;
    bool show_throws;
    bool save_throws;
    bool saved;
    int locks, saves, unlocks;
    bool changed_after;
    std::string message;
  } cases[] = {
      {"nothing changed", false, false, true, false, false, true, 0, 0, 0, false, ""},
      {"form holds the lock", true, true, true, false, false, true, 1, 1, 1, false, ""},
      {"lock taken and given back", true, false, true, false, false, true, 1, 1, 1, false, ""},
      {"lock refused", true, false, false, false, false, false, 1, 0, 0, true, kRefused},
      {"save throws", true, true, true, false, true, false, 1, 0, 1, true,
       "Kovra Error - zobrazení formuláře...kontaktujte firmu Kovra - disk full"},
      {"form throws", true, true, true, true, false, false, 1, 0, 1, true,
       "Kovra Error - zobrazení formuláře...kontaktujte firmu Kovra - paint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    Screen s;
    // Must run before lock_answer is set: the click takes its lock with the default yes, and the
    // scripted answer then applies to ShowModalAndSave.
    if (c.held) s.form.NastavEditClick();
    s.lock_answer = c.lock_answer;
    s.save_throws = c.save_throws;
    // The lambda plays the modal window, so the change is made while the form is shown, as a user
    // would make it.
    const bool saved = s.form.ShowModalAndSave([&] {
      if (c.changed) s.form.NastavPriznakEdit(true);
      if (c.show_throws) throw std::runtime_error("paint");
    });
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(s.locks, c.locks);
    EXPECT_EQ(s.saves, c.saves);
    EXPECT_EQ(s.unlocks, c.unlocks);
    EXPECT_EQ(s.form.DataChanged(), c.changed_after);
    EXPECT_FALSE(s.form.DataLocked());
    EXPECT_EQ(env.host->texts(), c.message);
  }
}
