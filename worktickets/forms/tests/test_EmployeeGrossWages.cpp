// The overview of the employees' gross wages over a fixture master file:
// the work-ticket categories listed, "CHYBÍ" for an employee pointing into
// a hand-over file that is missing, and no buttons without that file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "master/kmen/KmenLayout.h"
#include "worktickets/files/wt_file.h"
#include "worktickets/forms/GrossWageOverview.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace ts = pel::testsupport;

namespace {
// Checks what the overview makes of each employee's position in the hand-over file, with that file
// absent and with it present. Each test writes a master file whose employees differ in category
// and position, opens the screen, and looks at rows, buttons and messages while it is shown. The
// deletion test then reads the positions back from the master file, since the reset has to reach
// the disk. Personal numbers are 100 plus the ID, so 101 is employee 1.
struct EmployeeGrossWages : wf::testing::WtFormsTest {};
}  // namespace

TEST_F(EmployeeGrossWages, WithoutTheHandOverFileMissingIsShownAndTheButtonsAreIdle) {
  std::vector<ts::EmployeeSpec> staff;
  // Each triple is ID, category and position. Employee 1 points to record 3, employee 3 points
  // nowhere, and employee 2 falls out through category 1.
  for (const auto& [id, category, hfpos] : std::vector<std::tuple<int, int, int>>{{1, 2, 3}, {2, 1, 0}, {3, 3, 0}}) {
    ts::EmployeeSpec e;
    e.id = id;
    e.oscis = 100 + id;
    e.katzprac = static_cast<std::uint8_t>(category);
    e.hfpos = static_cast<std::uint16_t>(hfpos);
    e.name = "Zaměstnanec " + std::to_string(id);
    staff.push_back(e);
  }
  fixture.WriteMaster(staff, 3);
  // Raised inside the callback; without it a screen that failed to open would let the test pass
  // unchecked.
  bool shown = false;
  WhileShown<wf::TabVypDazudKovraRoluj>(
      &wf::EmployeeGrossWagesScreen,
      [&](wf::TabVypDazudKovraRoluj& s) {
        shown = true;
        EXPECT_EQ(s.Setup.Title, "Přehled vět vypočtených z pracovních lístků z úlohy Dazud");
        EXPECT_FALSE(s.HasGrossWageFile());
        ASSERT_EQ(s.GetDataRowCount(), 2);  // category 1 is left out
        std::vector<std::string> numbers{Cell(s, 1, "Y1a"), Cell(s, 2, "Y1a")};
        // Sorted before comparing, so the test does not depend on the order of the rows.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<std::string>{"101", "103"}));
        const int row_101 = Cell(s, 1, "Y1a") == "101" ? 1 : 2;
        EXPECT_EQ(Cell(s, row_101, "HrubMzdy"), "CHYBÍ");
        // The rows are 1 and 2, so 3 minus one gives the other: with 101 in row 2 this reads row
        // 1. Position 0 means no records, so the cell is blank and not "CHYBÍ".
        EXPECT_EQ(Cell(s, 3 - row_101, "HrubMzdy"), "");
        auto* button = s.Form->findChild<QPushButton*>("BTkmenS");
        ASSERT_NE(button, nullptr);
        // Earlier messages are dropped, so any text found after the click comes from the click.
        host->clear();
        button->click();  // nothing behind it without the file
        EXPECT_TRUE(Messages().empty());
      },
      [] {
        wf::ShowEmployeeGrossWages("W77T", true, "", 1, nullptr, nullptr, -10);
        (void)wf::CloseEmployeeGrossWages();
      });
  EXPECT_TRUE(shown);
}

// "Zrušení souboru výroby" empties the hand-over: asked first, then every
// employee's position (also of those the overview leaves out) is 0 and the
// period's two files are gone; the frame's buttons then stay idle.
TEST_F(EmployeeGrossWages, DeletingTheProductionFileResetsEveryPositionAndRemovesTheFiles) {
  std::vector<ts::EmployeeSpec> staff;
  // Employee 2 has category 1 and is not listed, yet holds position 3; a reset that walked only
  // the shown rows would leave it behind.
  for (const auto& [id, category, hfpos] : std::vector<std::tuple<int, int, int>>{{1, 2, 1}, {2, 1, 3}}) {
    ts::EmployeeSpec e;
    e.id = id;
    e.oscis = 100 + id;
    e.katzprac = static_cast<std::uint8_t>(category);
    e.hfpos = static_cast<std::uint16_t>(hfpos);
    e.name = "Zaměstnanec " + std::to_string(id);
    staff.push_back(e);
  }
  fixture.WriteMaster(staff, 2);
  const std::string folder = pel::base::StartParams().GetPeriodDataDir(0);
  pel::worktickets::Bytes hand_over = pel::worktickets::MakeLabelRecord({3, 2026, 3, false}, 18, 'H');
  // Room for the label and four records of 18 bytes, 90 in all, so the positions 1 and 3 lie
  // inside the file.
  hand_over.resize(18 * 5, 0);
  pel::worktickets::WriteWholeFile(folder + "MZ_DAZUD.DTA", hand_over);
  pel::worktickets::WriteWholeFile(folder + "HMZ_SES.DTA", pel::worktickets::Bytes(42, 1));
  // Reads both positions from the master file on disk, low byte first: the bytes 3 and 0 give 3.
  const auto positions = [&] {
    std::vector<int> out;
    for (int r = 1; r <= 2; ++r) {
      const auto rec = fixture.ReadRecord("MZ_KMEN.DTA", static_cast<int>(pel::master::kmen::kSize), r);
      out.push_back(rec[pel::master::kmen::HFPOS.offset] | (rec[pel::master::kmen::HFPOS.offset + 1] << 8));
    }
    return out;
  };
  // An assertion inside the callback leaves only the callback. These flags then stay false and the
  // expectations after the opening fail as well.
  bool kept = false, deleted = false, idle = false;
  std::string shown_after;
  WhileShown<wf::TabVypDazudKovraRoluj>(
      &wf::EmployeeGrossWagesScreen,
      [&](wf::TabVypDazudKovraRoluj& s) {
        ASSERT_TRUE(s.HasGrossWageFile());
        // The first try is answered No: the call must return false and leave both the file and the
        // positions 1 and 3 as they were.
        host->queue_answer(platform::Answer::No);
        kept = !s.DeleteProductionFile() && pel::worktickets::FileExists(folder + "MZ_DAZUD.DTA") &&
               positions() == std::vector<int>{1, 3};
        host->queue_answer(platform::Answer::Yes);
        auto* button = s.Form->findChild<QPushButton*>("BtPrecCelUt");
        ASSERT_NE(button, nullptr);
        // The second try goes through the button, so its connection to the deletion is tested
        // along with the deletion.
        button->click();
        deleted = !s.HasGrossWageFile();
        idle = !button->isEnabled() && !s.Form->findChild<QPushButton*>("BTkmenS")->isEnabled();
        // Read while the screen is still open: the row must be blank at once, not only at the next
        // opening.
        shown_after = Cell(s, 1, "HrubMzdy");
      },
      [] {
        wf::ShowEmployeeGrossWages("W96T", true, "", 2, nullptr, nullptr, -10);
        (void)wf::CloseEmployeeGrossWages();
      });
  EXPECT_TRUE(kept);
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(idle);
  EXPECT_EQ(shown_after, "");
  EXPECT_EQ(positions(), (std::vector<int>{0, 0}));
  EXPECT_FALSE(pel::worktickets::FileExists(folder + "MZ_DAZUD.DTA"));
  EXPECT_FALSE(pel::worktickets::FileExists(folder + "HMZ_SES.DTA"));
  // Searched for among all messages, as the questions asked may stand there too.
  EXPECT_NE(std::find(Messages().begin(), Messages().end(), "Soubor odstraněn."), Messages().end());
}
