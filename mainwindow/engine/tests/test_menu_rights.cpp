/*
 * Checks the menu source parser and the rights rules against the menu definition read from the
 * source tree, without opening a window. The rule tests build a MenuRightsInputs by hand, let
 * ApplyMenuRights send its enable and disable calls to an in-memory menu, and ask whether a given
 * action number could still be clicked. Order matters: a later call overrides an earlier one, and
 * a call on a group reaches whatever lies under it. The last two tests gather the inputs from an
 * engine fixture with a logged-in user, a company and period folders on disk. They read shared
 * start and company parameters, so they reset the company parameters when they finish.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/MenuDefinition.h"
#include "mainwindow/engine/MenuRights.h"
#include "mainwindow/engine/tests/engine_test_support.h"

using namespace pel::mainwindow;

namespace {

// The menu items as the rights rules see them, without a window.
class MenuTree : public IActionMenu {
 public:
  // The tree keeps its own copy of the items, so switching them leaves the caller's vector as it
  // was.
  explicit MenuTree(std::vector<MenuNode> items) : items_(std::move(items)) {}
  void EnableItemByAction(int action) override { set(items_, action, true, false); }
  void DisableItemByAction(int action) override { set(items_, action, false, false); }
  // Enabled and every item on the way to it enabled (what a click can reach).
  [[nodiscard]] bool IsReachable(int action) const { return reachable(items_, action); }

 private:
  // Walks the whole tree and carries a hit downwards through inside, so the matched item and all
  // its descendants get the same flag. Ancestors are left alone: with group 1 disabled, enabling
  // item 2 sets its flag but does not make it reachable. A number not found in the tree changes
  // nothing.
  static void set(std::vector<MenuNode>& nodes, int action, bool on, bool inside) {
    for (MenuNode& n : nodes) {
      const bool hit = inside || n.action == action;
      if (hit) n.enabled = on;
      set(n.children, action, on, hit);
    }
  }
  // A disabled item cuts off its whole branch, because the search descends into enabled items
  // alone. An action that is not in the tree gives false, just like a closed one.
  static bool reachable(const std::vector<MenuNode>& nodes, int action) {
    for (const MenuNode& n : nodes)
      if (n.enabled && (n.action == action || reachable(n.children, action))) return true;
    return false;
  }
  // The enabled flags in here outlive a rule run; the test that steps through a month relies on
  // that.
  std::vector<MenuNode> items_;
};

// The source is read and parsed anew on each call, so a caller starts from flags that no earlier
// rule run has touched.
std::vector<MenuNode> shipped_menu() {
  std::ifstream in(pel::testsupport::SourcePath(PEL_MENU_SOURCE));
  std::ostringstream s;
  s << in.rdbuf();
  return ParseMenuSource(s.str());
}

// A user with every right in the current period, state IN, nothing on disk.
MenuRightsInputs full_rights() {
  // Fields not set below keep their defaults, so a test case has to state just what differs from
  // this user.
  MenuRightsInputs in;
  in.view = in.reports = in.compute = in.compute_now = in.new_month_now = true;
  return in;
}

// Builds a new tree for each question, so one case cannot leave an item open or closed for the
// next.
bool reachable_after(const MenuRightsInputs& in, int action) {
  MenuTree tree(shipped_menu());
  ApplyMenuRights(tree, in);
  return tree.IsReachable(action);
}

}  // namespace

// The rules address items by number alone, so the menu must hold the numbers once each and nest
// the items under the groups the rules switch.
TEST(MenuDefinition, ShippedMenuHoldsEveryCommandTableActionInTheRuleGroups) {
  const std::vector<MenuNode> items = shipped_menu();
  const std::vector<int> numbers = MenuActionNumbers(items);
  // The set drops repeats, so its size falls below the vector's as soon as one number occurs
  // twice. With a repeat, one enable call would switch two unrelated items.
  const std::set<int> in_menu(numbers.begin(), numbers.end());
  EXPECT_EQ(in_menu.size(), numbers.size()) << "an action number appears twice";
  for (const MenuAction& a : MenuActions()) EXPECT_TRUE(in_menu.count(a.number)) << a.number;
  // A call for a group number missing from the menu would switch nothing and go unnoticed, so the
  // groups are looked up by number first.
  for (int group : {1, 17, 59, 73, 370, 405, 410, 592, 243}) EXPECT_TRUE(in_menu.count(group)) << group;
  // The groups of the rules hold their items.
  MenuTree tree(items);
  struct Case {
    int group, item;
  };
  // Disabling and then enabling tests the nesting in both directions and leaves the group open for
  // the next pair, since the pairs share one tree. For 410, both 489 and 490 must follow the
  // group.
  for (const Case c : {Case{1, 2}, Case{1, 4}, Case{17, 39}, Case{59, 141}, Case{73, 74}, Case{370, 487},
                       Case{410, 489}, Case{410, 490}, Case{592, 593}}) {
    tree.DisableItemByAction(c.group);
    EXPECT_FALSE(tree.IsReachable(c.item)) << c.group << " " << c.item;
    tree.EnableItemByAction(c.group);
    // Enabling the group also sets the item's own flag, so what remains to fail here is an item
    // outside the group or a closed item above the group.
    EXPECT_TRUE(tree.IsReachable(c.item)) << c.group << " " << c.item;
  }
}

// The parser has to point at the faulty line, counted from one. Depth is two spaces per level:
// four spaces straight under a top item skip a level and leave the item without a parent, while a
// single space is no valid indentation at all.
TEST(MenuDefinition, SourceFaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* fault;  // "" accepted
  };
  // The accepted texts cover a dash in place of a number, comment lines, blank lines and lines
  // ending in CR LF. A written negative number such as -3 is refused, although an item without a
  // number is stored as -1.
  const Case cases[] = {
      {"1 Skupina\n  2 Položka | Nápověda\n- Bez čísla\n", ""},
      {"# komentář\n\n1 A\r\n  2 B\r\n", ""},
      {"1 A\n    2 B\n", "řádek 2: položka bez nadřazené položky"},
      {"1 A\n 2 B\n", "řádek 2: odsazení"},
      {"x A\n", "řádek 1: chybné číslo akce \"x\""},
      {"-3 A\n", "řádek 1: chybné číslo akce"},
      {"5\n", "řádek 1: položka bez textu"},
      {"1\tA\n", "řádek 1: tabulátor"},
  };
  for (const Case& c : cases) {
    // The accepted texts leave the loop body here, since the part below counts a parse without an
    // exception as a failure.
    if (*c.fault == '\0') {
      EXPECT_NO_THROW((void)ParseMenuSource(c.text)) << c.text;
      continue;
    }
    try {
      (void)ParseMenuSource(c.text);
      // Reached only when the parser accepted a faulty text. An exception of another type is not
      // caught below and fails the test by itself.
      ADD_FAILURE() << c.text;
    } catch (const MenuSourceError& e) {
      // The expected text is a fragment of the message, so the case for -3 can leave out the
      // quoted token that the case for x spells out.
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  // The indented line becomes a child, so three lines give two top items. The bar splits caption
  // from hint, and the spaces around it belong to neither.
  const std::vector<MenuNode> m = ParseMenuSource("1 Skupina\n  2 Položka | Nápověda\n- Bez čísla\n");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].children.at(0).caption, "Položka");
  EXPECT_EQ(m[0].children.at(0).hint, "Nápověda");
  EXPECT_EQ(m[1].action, -1);
}

// Each row starts from the user with full rights, changes a few inputs and states whether one
// action can then be reached in the shipped menu.
TEST(MenuRights, RulesDecideWhatAUserCanReach) {
  struct Case {
    const char* name;
    // A plain function pointer takes lambdas without captures, so a row can depend on nothing but
    // the inputs handed to it.
    void (*change)(MenuRightsInputs&);
    int action;
    bool reachable;
  };
  // Many rows form pairs that differ in one input, which ties the outcome to that input. In OUT
  // without the reports right, 74 is closed; adding client_list_a opens it. Action 222 is open
  // with p124 at 28 and closed at 29. When a rule changes, both rows of such a pair need a look.
  const Case cases[] = {
      // Neither edit nor view: the input-file and parameter groups whatever the state.
      {"no view, IN", [](MenuRightsInputs& i) { i.view = false; }, 1, false},
      {"no view, IN", [](MenuRightsInputs& i) { i.view = false; }, 17, false},
      {"no view, OUT", [](MenuRightsInputs& i) { i.view = false; i.out = true; }, 2, false},
      {"no view, OUT", [](MenuRightsInputs& i) { i.view = false; i.out = true; }, 19, false},
      {"view", [](MenuRightsInputs&) {}, 2, true},
      // IN: settlement and the group 592 closed.
      {"IN", [](MenuRightsInputs&) {}, 73, false},
      {"IN", [](MenuRightsInputs&) {}, 592, false},
      {"OUT", [](MenuRightsInputs& i) { i.out = true; }, 73, true},
      {"OUT without P024", [](MenuRightsInputs& i) { i.out = true; }, 75, false},
      {"OUT with P024", [](MenuRightsInputs& i) { i.out = true; i.p024 = true; }, 75, true},
      // Period change: the computation group, but not its listed items.
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 59, true},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 61, false},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 368, false},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 454, false},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 512, false},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 69, false},
      {"M1", [](MenuRightsInputs& i) { i.run_mode = 1; i.compute_now = false; }, 64, false},
      {"M0", [](MenuRightsInputs&) {}, 141, true},
      {"no computation right", [](MenuRightsInputs& i) { i.compute = i.compute_now = false; }, 141, false},
      {"IPE start", [](MenuRightsInputs& i) { i.start_state = 3; }, 59, false},
      // Item 39 only in the current period, state IN, with edit or view.
      {"39 IN M0", [](MenuRightsInputs&) {}, 39, true},
      {"39 OUT", [](MenuRightsInputs& i) { i.out = true; }, 39, false},
      {"39 M1", [](MenuRightsInputs& i) { i.run_mode = 1; }, 39, false},
      {"39 M3", [](MenuRightsInputs& i) { i.run_mode = 3; }, 39, false},
      // Client list A in OUT: 74 and 75 without the reports right or reports; 85 kept.
      {"A OUT", [](MenuRightsInputs& i) { i.out = true; i.reports = false; i.client_list_a = true; }, 74, true},
      {"A OUT", [](MenuRightsInputs& i) { i.out = true; i.reports = false; i.client_list_a = true; }, 75, true},
      {"A OUT", [](MenuRightsInputs& i) { i.out = true; i.client_list_a = true; }, 85, true},
      {"not A OUT", [](MenuRightsInputs& i) { i.out = true; }, 85, false},
      {"no reports right", [](MenuRightsInputs& i) { i.out = true; }, 74, true},
      {"no reports right", [](MenuRightsInputs& i) { i.out = true; i.reports = false; }, 74, false},
      // 613: a "TypUc" 1 user started in IPE with the period's data present.
      {"613 personnel IPE", [](MenuRightsInputs& i) { i.user_type = 1; i.start_state = 3; i.period_data_exists = true; }, 613, true},
      {"613 no data", [](MenuRightsInputs& i) { i.user_type = 1; i.start_state = 3; }, 613, false},
      {"613 other user", [](MenuRightsInputs& i) { i.start_state = 3; i.period_data_exists = true; }, 613, false},
      {"613 no computation", [](MenuRightsInputs& i) { i.user_type = 1; i.start_state = 3; i.period_data_exists = true; i.compute_now = false; }, 613, false},
      // New month: OUT and no group computation kind; the personnel user only with the marker.
      {"new month IN", [](MenuRightsInputs&) {}, 489, false},
      {"new month OUT", [](MenuRightsInputs& i) { i.out = true; }, 489, true},
      {"new month OUT", [](MenuRightsInputs& i) { i.out = true; }, 490, false},
      {"new month group kind", [](MenuRightsInputs& i) { i.out = true; i.kind_digit = 6; }, 489, false},
      {"new month no right", [](MenuRightsInputs& i) { i.out = true; i.new_month_now = false; }, 489, false},
      {"personnel new month", [](MenuRightsInputs& i) { i.out = true; i.user_type = 1; }, 489, false},
      {"personnel new month", [](MenuRightsInputs& i) { i.out = true; i.user_type = 1; i.marker_pers_nov_mes = true; }, 490, true},
      // Modules by task rights.
      {"banks", [](MenuRightsInputs&) {}, 464, false},
      {"banks", [](MenuRightsInputs& i) { i.task_banks = true; }, 464, true},
      {"gross wages", [](MenuRightsInputs& i) { i.task_gross_wages = true; }, 421, false},
      {"gross wages", [](MenuRightsInputs& i) { i.task_gross_wages = true; i.gross_wage_program_exists = true; }, 421, true},
      {"submission client", [](MenuRightsInputs& i) { i.task_submission = true; }, 502, true},
      {"sick-leave client", [](MenuRightsInputs&) {}, 582, false},
      // Fixed closures.
      {"free outputs", [](MenuRightsInputs&) {}, 310, false},
      {"P124 28", [](MenuRightsInputs& i) { i.p124 = 28; }, 222, true},
      {"P124 29", [](MenuRightsInputs& i) { i.p124 = 29; }, 222, false},
  };
  for (const Case& c : cases) {
    MenuRightsInputs in = full_rights();
    c.change(in);
    // Several rows share a name, so the action number is printed with it to tell them apart.
    EXPECT_EQ(reachable_after(in, c.action), c.reachable) << c.name << ": " << c.action;
  }
}

// The rules run again after every action on the same menu: what one
// evaluation closed, a later one opens when its condition has come. The
// accounting outputs' view and copy open once the accounting run of the
// computed month has written its files, and close again with the reports.
TEST(MenuRights, TheAccountingOutputsOpenOnceTheRunWroteThem) {
  // The first two flags are the inputs of a step. run is the expected state of action 136, outputs
  // that of 302, 307 and 308.
  struct Step {
    const char* name;
    bool p024, files;
    bool run, outputs;
  };
  // The last row keeps the files but drops p024, which shows that files on disk alone do not open
  // the outputs.
  const Step month[] = {
      {"before the computation", false, false, false, false},
      {"computed, reports made", true, false, true, false},
      {"after the accounting run", true, true, true, true},
      {"back before the computation", false, true, false, false},
  };
  // One tree serves all the steps, so each begins with the flags the previous one left. A new tree
  // per step would hide a rule that closes an item and never opens it again.
  MenuTree tree(shipped_menu());
  for (const Step& step : month) {
    MenuRightsInputs in = full_rights();
    // The step's p024 drives the state as well: the first and last rows run in IN, the two between
    // them in OUT.
    in.out = step.p024;
    in.p024 = step.p024;
    in.accounting_files_exist = step.files;
    ApplyMenuRights(tree, in);
    EXPECT_EQ(tree.IsReachable(136), step.run) << step.name;
    for (const int action : {302, 307, 308}) EXPECT_EQ(tree.IsReachable(action), step.outputs) << step.name << ": " << action;
  }
}

TEST(MenuRights, LaterRulesWinAndEnablingAGroupReachesItsItems) {
  // Recorded in order: the group comes before its single items.
  struct Recorder : IActionMenu {
    // The calls in the order they came, such as "E1" for enabling 1 and "D3" for disabling 3.
    std::vector<std::string> ops;
    void EnableItemByAction(int a) override { ops.push_back("E" + std::to_string(a)); }
    void DisableItemByAction(int a) override { ops.push_back("D" + std::to_string(a)); }
  } rec;
  MenuRightsInputs in = full_rights();
  in.out = true;
  ApplyMenuRights(rec, in);
  // Gives the position of the first such call. One that was never recorded gives the length of the
  // log, so a missing group call on the left side fails the comparison.
  auto at = [&](const std::string& op) {
    return std::find(rec.ops.begin(), rec.ops.end(), op) - rec.ops.begin();
  };
  EXPECT_LT(at("E1"), at("D3"));
  EXPECT_LT(at("E73"), at("D85"));
  // If E410 came after D490, the group call would open 490 again, because enabling a group reaches
  // its items.
  EXPECT_LT(at("E410"), at("D490"));
  EXPECT_EQ(std::count(rec.ops.begin(), rec.ops.end(), "D52"), 1);
}

namespace {
using MenuRightsOfTheRun = pel::mainwindow::test::EngineTest;
}  // namespace

TEST_F(MenuRightsOfTheRun, InputsFromTheLoggedInUserAndTheCompany) {
  const MenuRightsInputs in = GatherMenuRightsInputs();
  EXPECT_TRUE(in.view);
  EXPECT_TRUE(in.compute);
  // The state is compared with the company parameters instead of a fixed value, so the test holds
  // whether the sample company is in IN or OUT.
  EXPECT_EQ(in.out, pel::params::CompanyParams().IsStateOut());
  EXPECT_EQ(in.start_month, 11);
  EXPECT_TRUE(in.task_banks);
  EXPECT_FALSE(in.task_sick_leave);
  MenuTree tree(shipped_menu());
  // This call is given no inputs, so it has to find the user's rights by itself; the reachable
  // items must agree with the inputs gathered above.
  EnableMenuByUserRights(tree);
  EXPECT_EQ(tree.IsReachable(73), in.out);
  EXPECT_TRUE(tree.IsReachable(2));
  EXPECT_FALSE(tree.IsReachable(582));
  pel::params::ResetCompanyParams();
}

TEST_F(MenuRightsOfTheRun, DataOfTheNeighbouringPeriodsAndTheArchivedWageLists) {
  namespace fs = std::filesystem;
  // The fixture's current month is November, so October is the previous period and December the
  // next one.
  const pel::base::TParamSpust_obj& sp = pel::base::StartParams();
  // Works on a copy of the start parameters, so asking for another month's folder does not move
  // the running period. The returned path ends in a separator and a file name can be appended
  // directly.
  const auto folder = [&](int month, std::uint8_t state) {
    pel::base::TParamSpust_obj other = sp;
    other.SetPeriod(static_cast<std::uint8_t>(month), state);
    const std::string dir = other.GetPeriodDataDir(0);
    fs::create_directories(dir);
    return dir;
  };
  // One byte is enough, because the inputs checked here depend on the file being present.
  const auto touch = [](const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; };
  // Nothing in October: there is no month to go back to.
  MenuRightsInputs in = GatherMenuRightsInputs();
  EXPECT_FALSE(in.previous_period_data_exists);
  EXPECT_FALSE(in.period_data_exists);
  EXPECT_FALSE(in.archive_period_exists);
  // October before its computation counts only with state IN allowed.
  touch(folder(10, 1) + "MZ_KMEN.DTA");
  in = GatherMenuRightsInputs();
  EXPECT_FALSE(in.previous_period_data_exists);
  EXPECT_TRUE(in.period_data_exists);
  touch(folder(10, 2) + "MZ_KMEN.DTA");
  in = GatherMenuRightsInputs();
  // October now has data in state 2 as well, and that is what turns the stricter flag on.
  EXPECT_TRUE(in.previous_period_data_exists);
  // December holding data already: the month is no longer the last one.
  touch(folder(12, 1) + "MZ_KMEN.DTA");
  in = GatherMenuRightsInputs();
  // October's files are still on disk, yet both flags drop because a later month has data.
  EXPECT_FALSE(in.previous_period_data_exists);
  EXPECT_FALSE(in.period_data_exists);
  // The archived wage lists in January's folder serve an OUT period.
  touch(folder(1, 1) + "MZ_MLMPL.DTA");
  in = GatherMenuRightsInputs();
  EXPECT_EQ(in.archive_period_exists, pel::params::CompanyParams().IsStateOut());
  pel::params::ResetCompanyParams();
}
