// The one-employee screens over a fixture period, offscreen: no marked
// employee, the record lock the screen holds itself when opened by the
// table action, and a save that replaces exactly the employee's list.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/wageitems/forms/EmployeeMonthlyItems.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::editors::wageitems {
namespace {

// Opens the one-employee screens, form 43 for wage items and form 44 for deductions, through the
// registered table form openers. The process-wide selection names the employee to start on, an
// optional list of personal numbers gives the employees to step through, and the network switch
// turns record locking on. Results are read from three places: the live screen inside the
// callback, record locks tried from other streams, and the employee's slots in MZ_MESP.DTA. The
// fixture writes the files and registers openers and frames before a test opens anything, and
// takes the shared state back afterwards.
struct OneEmployee : screentest::GridScreenTest {
  OneEmployee() {
    std::ofstream(fixture.company().params().GetWageItemNamesFilePath(), std::ios::binary)
        << std::string(static_cast<std::size_t>(payrolldata::kNazMzFileLength), '\0');
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}});
    // Both lock files exist before any stream or screen opens: 64 blanks for the employee file,
    // and an empty one for the monthly items, which the bare ofstream creates.
    std::ofstream(fixture.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    std::ofstream(fixture.path("MZ_MESP.LCK"), std::ios::binary);
    RegisterEmployeeItemTableForms();
    // The top frame with the step buttons and the banner.
    mainwindow::RegisterListFrames();
  }
  // Registrations, the marked employees and the locking switch are process-wide. Tests set them
  // without undoing them, so they are reset here, which also covers a test that left early on a
  // failed ASSERT.
  ~OneEmployee() override {
    mainwindow::UnregisterListFrames();
    tableview::SelectedEmployees() = {};
    tableview::ClearTableFormOpeners();
    base::SetNetworkLockingOn(false);
  }
  // Opens form 43 or 44 as the table action does (no employees of a caller).
  bool Open(int form, const std::function<void(TEmployeeItemsKovraRoluj&)>& during,
            std::vector<std::string>* navigation = nullptr) {
    // The call carries no filter, meaning no calling list that already holds a record, so the
    // screen has to take the lock itself. `navigation` may be null: then there are no employees to
    // step through.
    tableview::TTableFormCall call;
    call.form = form;
    call.selection = navigation;
    call.table_code = form == 43 ? "W44T" : "W45T";
    call.mode = -1;
    // False means that no form was shown, as when no employee is marked. The opener is
    // dereferenced unchecked and relies on the registration in the constructor.
    return RunScreen(EmployeeItemsScreen, [&] { (void)(*tableview::TableFormOpener(form))(call); }, during);
  }
  // Counts the occupied slots among the 22 that begin at `first_slot`: 23 for wage items, 45 for
  // deductions. `fpos` is the employee's position in the file, counted from 1, not the id or
  // personal number.
  int WageItemsOf(int fpos, int first_slot = 23) {
    const auto bytes = fixture.ReadFile("MZ_MESP.DTA");
    int n = 0;
    for (int slot = first_slot; slot < first_slot + 22; ++slot) {
      payrolldata::TVetaMesp v;
      // A 29-byte header is followed by one block of 1914 bytes, 66 slots of 29, per employee.
      // Position 2, slot 23 starts at 29 + 1914 + 22 * 29 = 2581.
      std::copy_n(bytes.begin() + 29 + (fpos - 1) * 1914 + (slot - 1) * 29, 29, v.Bytes().begin());
      n += v.IsFree() ? 0 : 1;
    }
    return n;
  }
};

TEST_F(OneEmployee, NoMarkedEmployeeShowsNoForm) {
  fixture.WriteMonthlyItems(2, {});
  // The callback is null because no form may appear that could run it.
  EXPECT_FALSE(Open(44, nullptr));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Není vybrán zaměstnanec...nelze zobrazit.!!!"}));
}

TEST_F(OneEmployee, TheDeductionScreenHoldsTheEmployeesRecordWhileOpen) {
  fixture.WriteMonthlyItems(2, {});
  base::SetNetworkLockingOn(true);
  tableview::SelectedEmployees().numbers = {101};
  bool other_could_lock = true;
  bool held = false;
  ASSERT_TRUE(Open(44, [&](TEmployeeItemsKovraRoluj& s) {
    held = s.HoldsRecordLock();
    // A second stream on the same file plays the other user. Position 1 is employee 101, the first
    // one written to the fixture's file.
    auto other = master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
    other_could_lock = other->LockRecord(1);
    // Should the lock succeed against expectation, it is given back at once so that it cannot also
    // spoil the check made after closing.
    if (other_could_lock) other->UnlockAll();
  }));
  EXPECT_TRUE(held);
  EXPECT_FALSE(other_could_lock) << "another user cannot take the employee while the screen is open";
  auto after = master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
  EXPECT_TRUE(after->LockRecord(1)) << "released when the screen closes";
  after->UnlockAll();
}

TEST_F(OneEmployee, SavingReplacesExactlyTheEmployeesWageItems) {
  std::vector<testsupport::MonthlyItemSpec> items;
  // Four items for employee 101 against the three saved later: a save that only overwrote the
  // first slots would leave the fourth behind and count 4. Employee 102's single item shows
  // whether the neighbouring block is touched.
  for (int slot = 23; slot <= 26; ++slot) items.push_back({.fpos = 1, .slot = slot, .id = 11, .code = 110, .kc = 100});
  items.push_back({.fpos = 2, .slot = 23, .id = 12, .code = 110, .kc = 999});
  fixture.WriteMonthlyItems(2, items);
  tableview::SelectedEmployees().numbers = {101};
  int shown_rows = 0;
  bool saved = false;
  std::string title;
  ASSERT_TRUE(Open(43, [&](TEmployeeItemsKovraRoluj& s) {
    shown_rows = s.GetDataRowCount();
    title = s.TitleText();
    auto& g = *s.Form->Stringgrid;
    // The row count includes the heading row, so 4 leaves three data rows, which the loop below
    // fills.
    g.SetRowCount(4);
    const int kod = s.ColumnIndexByName("Kod") + 1, kc = s.ColumnIndexByName("KcM") + 1;
    for (int r = 1; r <= 3; ++r) {
      g.SetCells(kod, r, "10");
      g.SetCells(kc, r, std::to_string(r * 10));
    }
    s.SetChangedFlag(true);
    saved = s.Form->Edit.SaveData();
  }));
  EXPECT_EQ(shown_rows, 4);
  EXPECT_NE(title.find(" - Os.číslo : 101 ( Idzam : 11 )"), std::string::npos) << title;
  EXPECT_TRUE(saved) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(WageItemsOf(1), 3);
  EXPECT_EQ(WageItemsOf(2), 1) << "the other employee's items stay";
}

// Both screens step through the employees the calling list handed over:
// pending changes are saved on yes and dropped on no before the step, the
// record lock the screen holds goes with the employee shown, and an ended
// employment is shown read-only with its banner.
TEST_F(OneEmployee, TheScreensStepThroughTheHandedOverEmployees) {
  struct Case {
    int form;
    int first_slot;
    const char *code_column, *amount_column, *code, *amount;
  };
  // The same walk runs for both screens. Only the first slot, the two column names and the typed
  // values differ, as wage items start at slot 23 and deductions at slot 45.
  for (const Case c : {Case{43, 23, "Kod", "KcM", "10", "2500"}, Case{44, 45, "DruhS", "KcS", "7", "300"}}) {
    SCOPED_TRACE(c.form);
    // Written again in each pass, so that what the first screen saved for employee 102 is not
    // counted for the second.
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                         {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                         {.id = 13, .oscis = 103, .name = "KRÁL IVAN", .pracstav = 25}});
    fixture.WriteMonthlyItems(3, {});
    base::SetNetworkLockingOn(true);
    tableview::SelectedEmployees().numbers = {101};
    std::vector<std::string> rows{"101", "102", "103"};
    struct State {
      int shown;
      bool previous, next, banner, read_only;
      bool first_held, second_held;
      // The defaulted comparison lets the whole walk be checked as one vector.
      bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    std::vector<std::string> titles;
    // Finds out whether a record is held by trying to lock it from a fresh stream. A lock obtained
    // this way is released at once, otherwise the probe itself would keep the screen from taking
    // the record.
    const auto held = [&](int fpos) {
      auto other = master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
      const bool free = other->LockRecord(fpos);
      if (free) other->UnlockAll();
      return !free;
    };
    // Enters one data row and marks the grid as changed, which is what makes the next step ask
    // whether to save.
    const auto put = [&](TEmployeeItemsKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      g.SetRowCount(2);
      g.SetCells(s.ColumnIndexByName(c.code_column) + 1, 1, c.code);
      g.SetCells(s.ColumnIndexByName(c.amount_column) + 1, 1, c.amount);
      s.SetChangedFlag(true);
    };
    ASSERT_TRUE(Open(c.form, [&](TEmployeeItemsKovraRoluj& s) {
      auto* prev = s.Form->findChild<QToolButton*>("SPPrev");
      auto* next = s.Form->findChild<QToolButton*>("SPNext");
      auto* banner = s.Form->findChild<QLabel*>("LbBannerText");
      ASSERT_TRUE(prev && next && banner);
      const auto state = [&] {
        titles.push_back(s.Form->windowTitle().toStdString());
        // isHidden tells whether the banner itself was hidden, independent of whether its parents
        // are on screen.
        return State{s.PersonalNumber(), prev->isEnabled(), next->isEnabled(), !banner->isHidden(),
                     s.Form->FReadOnly, held(1), held(2)};
      };
      states.push_back(state());
      put(s);  // dropped: the clerk answers no
      // The answer must be queued before the click, because the question is put and answered while
      // the click is being handled.
      host->queue_answer(platform::Answer::No);
      next->click();
      states.push_back(state());
      put(s);  // saved: the clerk answers yes
      host->queue_answer(platform::Answer::Yes);
      next->click();
      states.push_back(state());
      // No answer is queued here: nothing was typed for employee 103, so this step has no changes
      // to ask about.
      prev->click();
      states.push_back(state());
    }, &rows));
    // Read by rows: 101 has no previous employee and holds record 1; each step to 102 holds record
    // 2 and has freed record 1; 103 is the last, read-only with the banner, and record 2 is free
    // meanwhile.
    EXPECT_EQ(states, (std::vector<State>{{101, false, true, false, false, true, false},
                                          {102, true, true, false, false, false, true},
                                          {103, true, false, true, true, false, false},
                                          {102, true, true, false, false, false, true}}));
    // Stops the test here if a step is missing, since titles[2] is read next.
    ASSERT_EQ(titles.size(), 4U);
    EXPECT_NE(titles[2].find(" - Os.číslo : 103 ( Idzam : 13 )"), std::string::npos) << titles[2];
    EXPECT_EQ(WageItemsOf(1, c.first_slot), 0) << "the change answered no is dropped";
    EXPECT_EQ(WageItemsOf(2, c.first_slot), 1) << (Messages().empty() ? "" : Messages().back());
    EXPECT_EQ(WageItemsOf(3, c.first_slot), 0);
    EXPECT_FALSE(held(2)) << "released when the screen closes";
    (void)CloseEmployeeMonthlyItems();
  }
}

// Each employee has at most 22 wage items and 22 deductions.
TEST_F(OneEmployee, TheScreensTakeTwentyTwoRows) {
  fixture.WriteMonthlyItems(2, {});
  tableview::SelectedEmployees().numbers = {101};
  std::vector<std::string> limits;
  for (const int form : {43, 44}) {
    ASSERT_TRUE(Open(form, [&](TEmployeeItemsKovraRoluj& s) {
      // Asks with 21 and then 22 rows in use. A row is granted at 21 and refused at 22, which
      // prints as "1" followed by "0".
      limits.push_back(std::to_string(TakesAnotherRow(s, 21)) + std::to_string(TakesAnotherRow(s, 22)));
    }));
    (void)CloseEmployeeMonthlyItems();
  }
  EXPECT_EQ(limits, (std::vector<std::string>{"10", "10"}));
}

// Another user holds the next employee: the step shows him, says so, and
// nothing of his can be changed.
TEST_F(OneEmployee, AStepToAnEmployeeHeldByAnotherUserShowsHimReadOnly) {
  fixture.WriteMonthlyItems(2, {});
  base::SetNetworkLockingOn(true);
  tableview::SelectedEmployees().numbers = {101};
  std::vector<std::string> rows{"101", "102"};
  auto other = master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
  // Taken before the screen opens and kept until it has closed, so the step to employee 102 at
  // position 2 meets a record that is already locked.
  ASSERT_TRUE(other->LockRecord(2));
  int shown = 0;
  bool read_only = false, refused = false;
  ASSERT_TRUE(Open(44, [&](TEmployeeItemsKovraRoluj& s) {
    s.Form->findChild<QToolButton*>("SPNext")->click();
    // Read inside the callback while the screen is alive. The refused lock does not stop the step:
    // 102 is shown, only read-only.
    shown = s.PersonalNumber();
    read_only = s.Form->FReadOnly;
    refused = s.LockRefused();
  }, &rows));
  other->UnlockAll();
  EXPECT_EQ(shown, 102);
  EXPECT_TRUE(read_only);
  EXPECT_TRUE(refused);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Data zaměstnance právě edituje jiný uživatel - položky lze jen prohlížet."),
            messages.end());
}

// One employee handed over gets no step buttons; a neighbour the employee
// list does not hold is told and the shown employee stays.
TEST_F(OneEmployee, StepButtonsOnlyForSeveralAndAnUnknownNeighbourKeepsTheShownOne) {
  fixture.WriteMonthlyItems(2, {});
  tableview::SelectedEmployees().numbers = {101};
  bool buttons = true;
  // No list is passed here at all, so there is nothing to step to. A missing button and a hidden
  // one both count as no button.
  ASSERT_TRUE(Open(43, [&](TEmployeeItemsKovraRoluj& s) {
    auto* next = s.Form->findChild<QToolButton*>("SPNext");
    buttons = next != nullptr && !next->isHidden();
  }));
  (void)CloseEmployeeMonthlyItems();
  EXPECT_FALSE(buttons);
  // 999 is not in the employee file. The list has two entries, so the button is there to be
  // clicked, but loading the neighbour fails and 101 stays on screen.
  std::vector<std::string> rows{"101", "999"};
  int shown = 0;
  ASSERT_TRUE(Open(43, [&](TEmployeeItemsKovraRoluj& s) {
    s.Form->findChild<QToolButton*>("SPNext")->click();
    shown = s.PersonalNumber();
  }, &rows));
  EXPECT_EQ(shown, 101);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Data zaměstnance s označením: 999 nelze načíst.!!!"),
            messages.end());
}

// Opened from the employee list for editing in a multi-user installation,
// the screen starts on the employee whose record the list holds for it. Its
// own steps move that hold: the employee left is free for other users, the
// one stepped to is taken, and one another user's program holds is said so,
// as the list's opening says it, and shown for viewing only.
TEST_F(OneEmployee, StepsOpenedFromTheListMoveItsHoldAndRefuseAnEmployeeAnotherUserEdits) {
  // All three are active this time, so a read-only screen can come only from a refused lock, not
  // from an ended employment.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                       {.id = 13, .oscis = 103, .name = "KRÁL IVAN"}});
  fixture.WriteMonthlyItems(3, {});
  base::SetNetworkLockingOn(true);
  const std::string busy = "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později";
  for (const int form : {43, 44}) {
    SCOPED_TRACE(form);
    // The other user's program holds employee 102 until told to let go.
    // Its stream lives on in the child until the child is let go.
    std::unique_ptr<master::TKmenStream> other;
    testsupport::HeldInChild other_user([&] {
      other = master::TKmenStream::CreateWithSecondFile(fixture.path("MZ_KMEN.DTA"));
      // The result tells whether the child obtained record 2; it is checked at the end through
      // Release.
      return other->LockRecord(2);
    });
    // The list's view, holding the first employee as its opening does.
    tableview::TExtTableIndexFilter view;
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    ASSERT_EQ(view.EOLKmen->Load(nullptr), core::LoadResult::Loaded);
    // The list gets a stream of its own, and the lock on employee 101 is taken through exactly
    // this stream. The screen is expected to move that hold, so the stream must stay alive until
    // the screen has closed.
    view.EOLKmen->SetFileStream(master::TKmenStream::CreateWithSecondFile(view.EOLKmen->GetFileName()));
    master::TKmenStream* list_stream = view.EOLKmen->FileStream();
    ASSERT_TRUE(list_stream->LockRecord(view.EOLKmen->FindByPersonalNumber(101)->FPos()));
    list_stream->SetReadThrough(true);
    tableview::SelectedEmployees().numbers = {101};
    std::vector<std::string> rows{"101", "102", "103"};
    // Drops the messages of the previous form, so that the count of busy messages starts at 0 in
    // each pass.
    host->clear();
    // Asks the list's own stream what it holds. Record 2 therefore reads as not held here although
    // the child process has it locked.
    const auto held_here = [&](int fpos) { return list_stream->IsRecordLocked(fpos); };
    const auto told_busy = [&] {
      const auto all = Messages();
      // The count runs over the whole pass: the two steps onto 102 bring it to 1 and then 2, and
      // the step to 103 between them adds nothing.
      return static_cast<std::size_t>(std::count(all.begin(), all.end(), busy));
    };
    struct State {
      int shown;
      bool read_only, refused;
      bool holds_101, holds_102, holds_103;
      std::size_t told_busy;
      bool operator==(const State&) const = default;
    };
    std::vector<State> states;
    tableview::TTableFormCall call;
    call.form = form;
    // The filter hands the screen the list's view together with its held record. Open leaves it
    // unset, which is why this test builds the call itself.
    call.filter = &view;
    call.selection = &rows;
    call.table_code = form == 43 ? "W44T" : "W45T";
    call.mode = -1;
    ASSERT_TRUE(RunScreen<TEmployeeItemsKovraRoluj>(
        EmployeeItemsScreen, [&] { (void)(*tableview::TableFormOpener(form))(call); },
                          [&](TEmployeeItemsKovraRoluj& s) {
                            auto* prev = s.Form->findChild<QToolButton*>("SPPrev");
                            auto* next = s.Form->findChild<QToolButton*>("SPNext");
                            ASSERT_TRUE(prev && next);
                            const auto state = [&] {
                              states.push_back({s.PersonalNumber(), s.Form->FReadOnly, s.LockRefused(),
                                                held_here(1), held_here(2), held_here(3), told_busy()});
                            };
                            state();
                            // Leads from 101 to 102, 103 and back to 102, so the employee held
                            // elsewhere is reached from both sides.
                            for (QToolButton* b : {next, next, prev}) {
                              QTest::mouseClick(b, Qt::LeftButton);
                              state();
                            }
                          }));
    (void)CloseEmployeeMonthlyItems();
    // On 102 the list holds nothing at all: the hold on the employee left is given up even though
    // the next one is refused. The step on to 103 then takes record 3.
    EXPECT_EQ(states, (std::vector<State>{{101, false, false, true, false, false, 0},
                                          {102, true, true, false, false, false, 1},
                                          {103, false, false, false, false, true, 1},
                                          {102, true, true, false, false, false, 2}}));
    // The list's locks and its read-through setting were made by the test, not by the screen, so
    // they are undone here before the next form is tried.
    list_stream->UnlockAll();
    list_stream->SetReadThrough(false);
    EXPECT_TRUE(other_user.Release()) << "the other user held employee 102";
  }
}

}  // namespace
}  // namespace pel::editors::wageitems
