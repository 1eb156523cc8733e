// The overview of the employees' gross wages over a fixture master file:
// the work-ticket categories listed, "CHYBÍ" for an employee pointing into
// a hand-over file that is missing, and no buttons without that file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "worktickets/forms/U_VypDazud.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace ts = pel::testsupport;

namespace {
struct EmployeeGrossWages : wf::testing::WtFormsTest {};
}  // namespace

TEST_F(EmployeeGrossWages, WithoutTheHandOverFileMissingIsShownAndTheButtonsAreIdle) {
  std::vector<ts::EmployeeSpec> staff;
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
  bool shown = false;
  WhileShown<wf::TabVypDazudKovraRoluj>(
      &wf::EmployeeGrossWagesScreen,
      [&](wf::TabVypDazudKovraRoluj& s) {
        shown = true;
        EXPECT_EQ(s.Setup.Title, "Přehled vět vypočtených z pracovních lístků z úlohy Dazud");
        EXPECT_FALSE(s.HasGrossWageFile());
        ASSERT_EQ(s.GetDataRowCount(), 2);  // category 1 is left out
        std::vector<std::string> numbers{Cell(s, 1, "Y1a"), Cell(s, 2, "Y1a")};
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (std::vector<std::string>{"101", "103"}));
        const int row_101 = Cell(s, 1, "Y1a") == "101" ? 1 : 2;
        EXPECT_EQ(Cell(s, row_101, "HrubMzdy"), "CHYBÍ");
        EXPECT_EQ(Cell(s, 3 - row_101, "HrubMzdy"), "");
        auto* button = s.Form->findChild<QPushButton*>("BTkmenS");
        ASSERT_NE(button, nullptr);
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
