// The views of the gross wages handed over to payroll, over a master file
// and groups made in memory: one employee's records and totals, every
// employee's records with the master data of their IDs, the captions and
// last column of the two source kinds, and what stops an opening.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/engine/SelectedEmployees.h"
#include "worktickets/forms/GrossWageRecords.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
namespace ts = pel::testsupport;

namespace {

// Feeds the views with groups of gross-wage records built in memory and compares the grid, caption
// and totals with them. The fixture writes two employees to a master file and loads them into the
// caller's filter; a test adds the groups when it wants them. The opened view takes both from that
// filter, finding an employee's master data by the ID in the group. The source kind, 0 or 1, picks
// the caption and one of two columns.
pd::TVetaHrubychMezd Item(std::int32_t id, std::uint8_t kind, std::int32_t amount, std::int32_t hours) {
  pd::TVetaHrubychMezd r{};
  r.set(pel::payrolldata::dazud::ID_ZAM, id);
  r.set(pel::payrolldata::dazud::DRUHMZDY, kind);
  r.set(pel::payrolldata::dazud::KCS, amount);
  r.set(pel::payrolldata::dazud::HOD, hours);
  r.set(pel::payrolldata::dazud::DNYSTR, 17);
  return r;
}

struct GrossWageViews : wf::testing::WtFormsTest {
  GrossWageViews() {
    ts::EmployeeSpec a;
    a.id = 5;
    a.oscis = 105;
    a.utvar = 120;
    a.name = "Nováková Jana";
    // Copied from the first employee, so both start in department 120 and only ID, number and name
    // differ.
    ts::EmployeeSpec b = a;
    b.id = 6;
    b.oscis = 106;
    b.name = "Svoboda Petr";
    fixture.WriteMaster({a, b}, 6);
    (void)pel::params::CompanyParams();
    // The list reads the master file, so the file has to be written before this point.
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    // An expectation and not an assertion: the fatal form returns from the function, which a
    // constructor does not allow.
    EXPECT_EQ(view.EOLKmen->Load(nullptr), pel::core::LoadResult::Loaded);
  }
  // Left out of the constructor so that a test can also open a view whose caller has no groups.
  void WithGroups() {
    view.GrossWages = std::make_unique<pd::TExtObjectListHrubeMzdyZam>();
    // Amounts are chosen for the totals: 1200 + 600 = 1800 for employee 5, and 900 more makes 2700
    // for everyone.
    for (const auto& [id, items] : std::vector<std::pair<int, std::vector<pd::TVetaHrubychMezd>>>{
             {5, {Item(5, 11, 1200, 800), Item(5, 52, 600, 750)}}, {6, {Item(6, 11, 900, 400)}}}) {
      auto g = std::make_unique<pd::THrubeMzdyZam>();
      g->Key = id;
      // A group starts with a header that carries the ID and the number of records after it.
      // Employee 5 thus has three records but only two rows in the grid.
      pd::TVetaHrubychMezd header{};
      header.set(pel::payrolldata::dazud::ID_ZAM, id);
      header.set(pel::payrolldata::dazud::POCETVET, static_cast<std::uint16_t>(items.size()));
      g->AddRecord(header);
      for (const auto& r : items) g->AddRecord(r);
      // The list takes ownership of the group; the pointer is empty from here on.
      view.GrossWages->Add(std::move(g));
    }
  }
  // Both views use the same screen variable, and the flag only chooses which pair of opening and
  // closing calls runs. A null caller means an opening without a filter.
  void Open(bool all, int kind, const std::function<void(wf::TVypVHmzKovraRoluj&)>& during,
            tv::TExtTableIndexFilter* caller) {
    WhileShown<wf::TVypVHmzKovraRoluj>(&wf::GrossWageItemsScreen, during, [=] {
      if (all) {
        wf::ShowGrossWageItemsAll("W79T", true, "", caller, nullptr, -1, kind);
        (void)wf::CloseGrossWageItemsAll();
      } else {
        wf::ShowGrossWageItemsOfEmployee("W78T", true, "", caller, nullptr, -1, kind);
        (void)wf::CloseGrossWageItemsOfEmployee();
      }
    });
  }
  wf::TWtTableIndexFilter view;
};

}  // namespace

TEST_F(GrossWageViews, OneEmployeesRecordsWithTheirTotals) {
  WithGroups();
  // The choice is made by personal number, 105, although the groups are keyed by ID, 5; the view
  // has to translate through the master data.
  tv::SelectedEmployees().numbers = {105};
  bool shown = false;
  Open(false, 1, [&](wf::TVypVHmzKovraRoluj& s) {
    shown = true;
    // Searching backwards from position 0 can match only at the start, so this tests the caption's
    // beginning.
    EXPECT_EQ(s.Caption().rfind("Přehled vět vypočtených z pracovního lístku v Dazud za zaměstnance : ", 0), 0U);
    EXPECT_NE(s.Caption().find(" os.čis. : 105 ( id: 5 )"), std::string::npos) << s.Caption();
    ASSERT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 1, "Y1b"), "120");
    EXPECT_EQ(Cell(s, 2, "Y1b"), "120");
    EXPECT_EQ(Cell(s, 1, "Hm009"), "11");
    EXPECT_EQ(Cell(s, 2, "Hm011"), "600");
    EXPECT_GE(Col(s, "Hm013"), 1);
    // Source kind 1 shows Hm013 and leaves Hm008 out; kind 0 does the reverse.
    EXPECT_LT(s.ColumnIndexByName("Hm008"), 0);
    EXPECT_EQ(s.Rows().AmountTotal, 1800);
  }, &view);
  EXPECT_TRUE(shown);
  for (const auto& m : Messages()) ADD_FAILURE() << m;
}

TEST_F(GrossWageViews, EveryEmployeesRecordsCarryTheirMasterData) {
  WithGroups();
  Open(true, 0, [&](wf::TVypVHmzKovraRoluj& s) {
    EXPECT_EQ(s.Caption(), "Přehled vět vypočtených z pracovního lístku z výroby za všechny zaměstnance");
    // Two rows for employee 5 and one for employee 6; the headers take no row.
    ASSERT_EQ(s.GetDataRowCount(), 3);
    EXPECT_EQ(Cell(s, 1, "Y1a"), "105");
    EXPECT_EQ(Cell(s, 3, "Y1a"), "106");
    EXPECT_EQ(Cell(s, 3, "Hm011"), "900");
    EXPECT_GE(Col(s, "Hm008"), 1);
    EXPECT_LT(s.ColumnIndexByName("Hm013"), 0);
    EXPECT_EQ(s.Rows().AmountTotal, 2700);
  }, &view);
}

// The rows are gross-wage records, so neither view offers ended employees.
TEST_F(GrossWageViews, NeitherViewOffersEndedEmployees) {
  WithGroups();
  tv::SelectedEmployees().numbers = {105};
  for (const bool all : {false, true}) {
    bool found = false, hidden = false;
    Open(all, 1, [&](wf::TVypVHmzKovraRoluj& s) {
      auto* ended = s.Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
      found = ended != nullptr;
      // Whether the box exists is kept apart from whether it is hidden, so a missing box is not
      // taken for a hidden one. In Qt, isHidden tells of the box itself, while isVisible would
      // also be false under a parent not yet shown.
      hidden = found && ended->isHidden();
    }, &view);
    EXPECT_TRUE(found) << all;
    EXPECT_TRUE(hidden) << all;
  }
}

TEST_F(GrossWageViews, OpeningsThatStopWithTheirMessage) {
  struct Case {
    const char* name;
    bool all, caller, groups;
    std::vector<std::int32_t> chosen;
    std::string message;  // empty: shown
  };
  // The first three cases stop the view of one employee. With no number chosen it falls back to
  // personal number 1, which the master file does not have. The view of everyone needs no groups
  // and opens empty.
  const std::vector<Case> cases{
      {"no caller's view", false, false, false, {105}, wf::kNoDataSent},
      {"no groups", false, true, false, {105}, wf::kNoGrossWages},
      {"no chosen number: personal number 1", false, true, true, {}, "Data zaměstnance s označením: 1 nelze zobrazit.!!!"},
      {"all without groups: an empty grid", true, true, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Groups from the case before would still be in the shared filter, so they are dropped first.
    view.GrossWages.reset();
    if (c.groups) WithGroups();
    tv::SelectedEmployees().numbers = c.chosen;
    host->clear();
    bool shown = false;
    Open(c.all, 1, [&](wf::TVypVHmzKovraRoluj& s) {
      shown = true;
      EXPECT_EQ(s.GetDataRowCount(), 0);
    }, c.caller ? &view : nullptr);
    // An opening either shows the view or leaves a message: the callback must have run exactly
    // when no message is expected.
    EXPECT_EQ(shown, c.message.empty());
    if (!c.message.empty()) {
      ASSERT_EQ(Messages().size(), 1U);
      EXPECT_EQ(Messages()[0], c.message);
    }
  }
}

// Over every employee the department and the number are each row's own
// employee's.
TEST_F(GrossWageViews, EveryEmployeesRowsShowTheirEmployeesItems) {
  WithGroups();
  ASSERT_NE(view.EOLKmen->FindById(6), nullptr);
  // Both employees start in department 120, so a view that used one department for all rows would
  // go unnoticed. Moving employee 6 to 130 makes rows 1 and 2 differ from row 3.
  ASSERT_TRUE(view.EOLKmen->FindById(6)->SetItemByKey("Y1b", "130"));
  bool shown = false;
  Open(true, 0, [&](wf::TVypVHmzKovraRoluj& s) {
    shown = true;
    ASSERT_EQ(s.GetDataRowCount(), 3);
    const struct {
      int row;
      const char* number;
      const char* department;
    } cases[] = {{1, "105", "120"}, {2, "105", "120"}, {3, "106", "130"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.row);
      EXPECT_EQ(Cell(s, c.row, "Y1a"), c.number);
      EXPECT_EQ(Cell(s, c.row, "Y1b"), c.department);
    }
  }, &view);
  EXPECT_TRUE(shown);
}
