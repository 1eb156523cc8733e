/*
 * Drives the table dispatcher against recording openers instead of real screens, and checks what
 * each row number hands its form: code, mode, read-only flag, variant, extra value, filter, list
 * and link. The fixture registers the openers, a test then calls one of the dispatcher's entry
 * points, and the stored calls and dialog texts are compared afterwards. An opener's answer
 * decides whether the form opens again, so tests queue answers to steer the reopen loop. Openers,
 * wide-list switch, variant and employee follow-up outlast a single test, which is why the fixture
 * resets them after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "base/files/CompanyPeriod.h"
#include "core/recordlist/TObject.h"
#include "tableview/engine/TableFormOpeners.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel::mainwindow;
using pel::mainwindow::test::EngineTest;
using pel::tableview::TTableFormCall;

namespace {

// Records every opening of the forms it is registered for; answers the
// queued reopen requests (false once they run out).
class DispatchTest : public EngineTest {
 protected:
  // The registered openers capture the fixture, so they must be gone before it is destroyed; the
  // base class is torn down last, after the dispatcher's own state.
  void TearDown() override {
    pel::tableview::ClearTableFormOpeners();
    SetWideComboLists(false);
    SetTableVariant(0);
    SetEmployeeListFollowUp(0);
    SetEmployeeListFollowUpRunner(nullptr);
    EngineTest::TearDown();
  }
  void record(std::initializer_list<int> forms) {
    for (int f : forms) {
      pel::tableview::RegisterTableFormOpener(f, {});  // recorded again in place of the earlier stand-in
      pel::tableview::RegisterTableFormOpener(f, [this](const TTableFormCall& c) {
        calls.push_back(c);
        // Read during the opening, because the dispatcher puts the switch back before it returns.
        wide_at_open.push_back(WideComboLists());
        // on_open runs before the reopen answer is taken, so an opening nested inside it takes its
        // answer from the queue first.
        if (on_open) on_open(c);
        if (reopen.empty()) return false;
        const bool again = reopen.front();
        reopen.erase(reopen.begin());
        return again;
      });
    }
  }
  std::string told() { return dialogs().texts(); }

  // Copies of the calls in the order the openings began; an outer form stands before the one
  // opened inside it.
  std::vector<TTableFormCall> calls;
  std::vector<bool> wide_at_open;
  std::vector<bool> reopen;
  std::function<void(const TTableFormCall&)> on_open;
};

// Opens each row once and compares what arrives. In many rows the code is the form number plus one
// between W and T (6 gives W7T), but rows may share a code or change it with the mode: form 36 is
// W37T in mode 4 and W185T in mode 23.
TEST_F(DispatchTest, RowsHandTheirScreensTheirCodeArgumentsAndReadOnlyRule) {
  struct Case {
    const char* what;
    int form;
    // The read-only wish of the caller; the row may keep it, override it or combine it with the
    // user's rights.
    bool asked;
    int mode;
    bool user;            // the logged-in user (every right) or none
    bool computed;        // the month is after computation
    const char* code;
    bool read_only;
    bool has_extra;
    int extra;
    // The mode the form gets, which a row may fix: form 55 is asked for 3 and gets 8, form 175 is
    // asked for 5 and gets 2.
    int expect_mode;
  };
  const Case cases[] = {
      {"asked kept", 6, true, 3, true, false, "W7T", true, false, 0, 3},
      {"asked kept", 6, false, 3, false, false, "W7T", false, false, 0, 3},
      {"E with the edit right", 0, false, -1, true, true, "W1T", false, false, 0, -1},
      {"E without a user", 0, false, -1, false, false, "W1T", true, false, 0, -1},
      {"E asked", 0, true, -1, true, false, "W1T", true, false, 0, -1},
      {"E+ before computation", 4, false, -1, true, false, "W5T", false, true, 1, -1},
      {"E+ after computation", 4, false, -1, true, true, "W5T", true, true, 1, -1},
      {"always", 17, false, -1, true, false, "W18T", true, true, 1, -1},
      {"never", 189, true, -1, false, true, "W189T", false, false, 0, -1},
      {"fixed mode", 55, false, 3, true, false, "W56T", false, true, 1, 8},
      {"extra -1", 13, false, 2, true, false, "W71T", false, true, -1, 2},
      {"shared code", 38, false, 2, true, false, "W15T", false, true, 3922, 2},
      {"code without T", 175, false, 5, true, false, "W176", false, false, 0, 2},
      {"pension records", 36, false, 4, true, false, "W37T", false, false, 0, 4},
      {"pension records to send", 36, false, 23, true, false, "W185T", false, false, 0, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.form));
    calls.clear();
    record({c.form});
    if (c.user)
      rights_for_tasks({3, 5});
    else
      pel::params::ResetLoggedInUser();
    pel::params::ResetCompanyParams();
    pel::samples::TestCompanyPeriod period;
    period.after_computation = c.computed;
    pel::base::ScopedCompanyPeriod scoped(&period);
    OpenTableForm(c.form, c.asked, "7", nullptr, nullptr, c.mode);
    ASSERT_EQ(calls.size(), 1u) << told();
    EXPECT_EQ(calls[0].form, c.form);
    EXPECT_EQ(calls[0].table_code, c.code);
    EXPECT_EQ(calls[0].read_only, c.read_only);
    EXPECT_EQ(calls[0].has_extra, c.has_extra);
    EXPECT_EQ(calls[0].extra, c.extra);
    EXPECT_EQ(calls[0].mode, c.expect_mode);
    EXPECT_EQ(calls[0].parameter, "7");
  }
  // No row may have said anything, even where the user lacks the right: the form then opens
  // read-only instead.
  EXPECT_EQ(told(), "");
}

TEST_F(DispatchTest, RowIdSelectionAndFilterReachOnlyTheRowsThatTakeThem) {
  record({6, 70, 152});
  std::vector<std::string> list{"x"};
  auto* filter = reinterpret_cast<pel::tableview::TExtTableIndexFilter*>(&list);  // only compared, never used
  DispatchTableForm(70, false, "p", 55, filter, &list, 2);
  DispatchTableForm(6, false, "p", 55, filter, &list, 2);
  DispatchTableForm(152, false, "p", 55, filter, &list, 2);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].row_id, 55);
  EXPECT_EQ(calls[1].row_id, 0);
  EXPECT_EQ(calls[1].filter, filter);
  EXPECT_EQ(calls[1].selection, &list);
  // The computation protocol opens bare: no parameter, filter or list, mode -1.
  EXPECT_EQ(calls[2].parameter, "");
  EXPECT_EQ(calls[2].filter, nullptr);
  EXPECT_EQ(calls[2].selection, nullptr);
  EXPECT_EQ(calls[2].mode, -1);
  EXPECT_TRUE(calls[2].read_only);
}

// The asking form's link reaches the screen's call and, once per opening,
// the first grid form built in it; a nested opening holds its own link and
// gives the outer one back; bare rows and a finished dispatch leave none.
TEST_F(DispatchTest, TheLinkReachesTheFirstFormOfEachOpeningOnly) {
  record({6, 22, 152});
  pel::core::TObject outer, inner;
  std::vector<std::string> taken;
  const auto name = [&](const pel::core::TObject* o) {
    return o == &outer ? std::string("outer") : o == &inner ? std::string("inner") : std::string("none");
  };
  on_open = [&](const TTableFormCall& c) {
    if (c.form == 6) {
      // A nested opening before the screen builds its own form.
      OpenTableForm(22, false, "Y1a", nullptr, nullptr, 3, &inner);
      // The nested opening has ended, so the outer link must be back; taking it uses it up, which
      // the second call shows.
      taken.push_back("6:" + name(pel::tableview::TakeOpeningLink()));
      taken.push_back("6 again:" + name(pel::tableview::TakeOpeningLink()));
    } else {
      taken.push_back(std::to_string(c.form) + ":" + name(pel::tableview::TakeOpeningLink()));
    }
  };
  // The queue is shared by both forms and read when an opening ends: form 22 takes the first
  // false, form 6 the true, form 22 in the second round the last false, and form 6 then finds the
  // queue empty.
  reopen = {false, true, false};  // form 22 once, then form 6 asks to reopen
  OpenTableForm(6, false, "Kod", nullptr, nullptr, 3, &outer);
  DispatchTableForm(152, false, "", 0, nullptr, nullptr, 3, &outer);
  EXPECT_EQ(taken, (std::vector<std::string>{"22:inner", "6:outer", "6 again:none", "22:inner", "6:outer",
                                             "6 again:none", "152:none"}));
  // The order is 6, 22, 6, 22, 152, so index 4 is the bare row, which drops the link although it
  // was passed one.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].link, &outer);
  EXPECT_EQ(calls[0].parameter, "Kod");
  EXPECT_EQ(calls[1].link, &inner);
  EXPECT_EQ(calls[4].link, nullptr);
  EXPECT_EQ(pel::tableview::TakeOpeningLink(), nullptr);
}

// The rows that prepare or import before their screen hand the asking
// form's link on too: the wage-assessment list (rows 177 and 178, each
// reopening) and the work-schedule import (row 207) give the first grid form
// they build the form to which the chosen row goes back.
TEST_F(DispatchTest, PreparedAndImportRowsHandTheAskingFormsLinkOn) {
  // Row 178 has no opener of its own here: it shows the form of row 177, so only 177 and 207 are
  // recorded.
  record({177, 207});
  for (int f : {177, 178})
    pel::tableview::RegisterTableFormPreparation(f, [](std::uint8_t) { return true; });
  rights_for_tasks({3, 5});
  pel::params::ResetCompanyParams();
  pel::samples::TestCompanyPeriod period;
  pel::base::ScopedCompanyPeriod scoped(&period);
  pel::core::TObject asking;
  std::vector<bool> linked;
  on_open = [&](const TTableFormCall&) { linked.push_back(pel::tableview::TakeOpeningLink() == &asking); };
  for (const int form : {177, 178, 207}) {
    SCOPED_TRACE(form);
    calls.clear();
    linked.clear();
    // Two openings for the wage-assessment rows, one for the import; the link has to be there in
    // both rounds, not only in the first.
    reopen = form == 207 ? std::vector<bool>{} : std::vector<bool>{true, false};
    OpenTableForm(form, false, "Y1a", nullptr, nullptr, 3, &asking);
    ASSERT_EQ(calls.size(), form == 207 ? 1u : 2u) << told();
    for (const TTableFormCall& c : calls) EXPECT_EQ(c.link, &asking);
    EXPECT_EQ(linked, std::vector<bool>(calls.size(), true));
    EXPECT_EQ(pel::tableview::TakeOpeningLink(), nullptr) << "the link ends with the opening";
  }
  EXPECT_EQ(told(), "");
}

// Rows without a screen say their own text or nothing at all. Numbers outside the table, such as
// 256 and -1, must get the invalid text too and must not be cut to a byte, where 256 would turn
// into form 0.
TEST_F(DispatchTest, InvalidWithdrawnSilentAndMissingFormsSayWhatTheyShould) {
  const std::string invalid = kInvalidTableParameter;
  const struct {
    int form;
    std::string said;
  } cases[] = {
      {34, invalid},
      {229, invalid},
      {255, invalid},
      {256, invalid},
      {1000, invalid},
      {-1, invalid},
      {49, "Tabulka je zrušena"},
      {79, "Zrušeno"},
      {87, "Interní chyba. Tato položka již není k dispozici - kontaktujte prosím naši firmu"},
      {141, "Nabídka zrušena 01-2016"},
      {142, "Nabídka zrušena 01-2016"},
      {214, "Upozornění - VPDPP je od 01/2026 zrušeno, použíjte ONZ (nabídka 4.3.8)"},
      {120, "Interní chyba: volána zrušená funkce: WNEMPRIVyb.VytvorRol. Kontaktujte naši firmu"},
      {19, ""},
      {20, ""},
      {21, ""},
      {98, ""},
      {173, ""},
      {195, ""},
      {211, ""},
      {228, ""},
      // A screen of later work that nobody has registered yet.
      {0, "Tabulka 0 není v této verzi programu k dispozici."},
      {61, "Tabulka 61 není v této verzi programu k dispozici."},
  };
  record({33, 35});  // neighbours of 34 must not be reached
  for (const auto& c : cases) {
    dialogs().clear();
    OpenTableForm(c.form, false, "", nullptr, nullptr, -1);
    EXPECT_EQ(told(), c.said) << c.form;
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(TableRowOf(60).message, std::string());
  EXPECT_EQ(std::string(TableRowOf(59).message).rfind("Nejedná se o tabulku", 0), 0u);
}

TEST_F(DispatchTest, ReopenLoopWorksOutTheReadOnlyFlagAfreshAndOnceRowsOpenOnce) {
  record({0, 72, 227});
  // Two true answers and a false give three openings. The user is gone after the first, so the
  // flag is false, true, true; worked out once, it would stay false.
  reopen = {true, true, false};
  // The user loses the edit right while the first opening is shown.
  on_open = [](const TTableFormCall&) { pel::params::ResetLoggedInUser(); };
  OpenTableForm(0, false, "", nullptr, nullptr, -1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[0].read_only);
  EXPECT_TRUE(calls[1].read_only);
  EXPECT_TRUE(calls[2].read_only);

  calls.clear();
  on_open = nullptr;
  // One answer for each row: both are consumed, and still neither form opens a second time.
  reopen = {true, true};
  OpenTableForm(72, false, "", nullptr, nullptr, -1);
  OpenTableForm(227, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DispatchTest, WideListsAreOnForMarkedRowsOnlyAndRestoredOnEveryWayOut) {
  record({6, 23, 61});
  // Starting from on shows both halves: row 6 must switch the lists off while it is open, and the
  // setting must be on again afterwards.
  SetWideComboLists(true);
  OpenTableForm(6, false, "", nullptr, nullptr, -1);
  OpenTableForm(23, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(wide_at_open, (std::vector<bool>{false, true}));
  EXPECT_TRUE(WideComboLists());

  // Starting from off here, since row 23 turns the lists on and a missed restore would leave them
  // on when the exception passes through.
  SetWideComboLists(false);
  on_open = [](const TTableFormCall&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(OpenTableForm(23, false, "", nullptr, nullptr, -1), std::runtime_error);
  EXPECT_FALSE(WideComboLists());
  // The computation-parameter form catches its own failure.
  SetWideComboLists(true);
  dialogs().clear();
  // on_open still throws, but row 61 turns the exception into a message, so nothing leaves
  // OpenTableForm.
  OpenTableForm(61, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(told(), "Kovra : Chyba při práci se souborem TALLYHUB - 2.1");
  EXPECT_TRUE(WideComboLists());
}

// An action type is the form number plus one: type 37 opens form 36 in mode 7. Zero and below
// count as missing, numbers past the table as invalid, and neither may open anything.
TEST_F(DispatchTest, ActionTypesOpenTheirFormWithTheirFlagsAndNeverWrapRound) {
  // Forms 0, 1 and 7 are recorded because a type that wrapped round would land there and show up
  // as a call.
  record({0, 1, 7, 36, 182, 227});
  std::vector<std::string> list;
  auto* filter = reinterpret_cast<pel::tableview::TExtTableIndexFilter*>(&list);
  const struct {
    int type;
    int form;  // -1: nothing opens
    bool read_only;
    int mode;
    bool filter;
    const char* said;
  } cases[] = {
      {1, 0, false, -19, true, ""},
      {2, 1, false, -1, false, ""},
      {8, 7, true, -9, true, ""},
      {37, 36, false, 7, true, ""},
      {183, 182, true, -666, true, ""},
      {228, 227, false, 37, true, ""},
      {0, -1, false, 0, false, kMissingTableParameter},
      {-5, -1, false, 0, false, kMissingTableParameter},
      {230, -1, false, 0, false, kInvalidTableParameter},
      // 257 - 1 taken as a byte would be form 0, 258 form 1, 264 form 7.
      {257, -1, false, 0, false, kInvalidTableParameter},
      {258, -1, false, 0, false, kInvalidTableParameter},
      {264, -1, false, 0, false, kInvalidTableParameter},
      {1000, -1, false, 0, false, kInvalidTableParameter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    calls.clear();
    dialogs().clear();
    RunTableActionWithFilter(c.type, filter);
    EXPECT_EQ(told(), c.said);
    if (c.form < 0) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].form, c.form);
    EXPECT_EQ(calls[0].read_only, c.read_only);
    EXPECT_EQ(calls[0].mode, c.mode);
    EXPECT_EQ(calls[0].filter, c.filter ? filter : nullptr);
    EXPECT_EQ(calls[0].parameter, "");
  }
}

// The router's table range through the dispatcher, as the main window runs it.
class DispatchingFunctions : public UnavailableActionFunctions {
 public:
  std::int32_t RunTableActionWithFlag(std::int32_t type, std::uint8_t flag) override {
    // The namespace is spelled out to reach the free function; the bare name would find this
    // override and call itself without end.
    pel::mainwindow::RunTableActionWithFlag(type, flag);
    return 0;
  }
};

// The router takes 1000 off: 1005 becomes type 5 and so form 4, with the 2 as its variant. Codes
// 1257 and 1293 become 257 and 293, which lie past the table and are refused instead of wrapping
// to form 0 or 36.
TEST_F(DispatchTest, RouterCodesReachTheFormWithTheirVariantAndHighCodesAreRefused) {
  record({0, 4, 36});
  DispatchingFunctions functions;
  EXPECT_EQ(RunActionCode(functions, 1005, 2, -1), 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].form, 4);
  EXPECT_EQ(calls[0].table_code, "W5T");
  EXPECT_EQ(calls[0].variant, 2);
  calls.clear();
  dialogs().clear();
  EXPECT_EQ(RunActionCode(functions, 1257, 0, -1), 0);
  EXPECT_EQ(RunActionCode(functions, 1293, 0, -1), 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(told(), std::string(kInvalidTableParameter) + "\n" + kInvalidTableParameter);
}

// These rows run a registered preparation and then open the form of another row: 118 and 183 lead
// to 36, 159 to 160, 178 to 177. Only such target forms are recorded.
TEST_F(DispatchTest, PreparedRowsOpenTheirFormOnlyAfterASuccessfulPreparation) {
  record({36, 160, 177, 204});
  std::vector<std::pair<int, int>> prepared;  // form, variant
  bool answer = true;
  for (int f : {47, 118, 159, 177, 178, 183, 205})
    pel::tableview::RegisterTableFormPreparation(f, [&, f](std::uint8_t v) {
      prepared.emplace_back(f, v);
      return answer;
    });

  // Row 47 has a preparation registered as well, but what it must show is only its message.
  OpenTableForm(47, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(told(), "Interní chyba. Tato položka již není k dispozici - kontaktujte prosím naši firmu");

  // Row 118 drops the read-only wish, the parameter and the mode passed here and sets mode 7; row
  // 183 sets mode 23.
  OpenTableForm(118, true, "x", nullptr, nullptr, 3);
  OpenTableForm(183, true, "x", nullptr, nullptr, 3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].table_code, "W37T");
  EXPECT_EQ(calls[0].mode, 7);
  EXPECT_FALSE(calls[0].read_only);
  EXPECT_EQ(calls[0].parameter, "");
  EXPECT_EQ(calls[1].table_code, "W185T");
  EXPECT_EQ(calls[1].mode, 23);

  // The variant flips between 1 and 0; anything but 1 becomes 1.
  for (const auto& [before, after] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {5, 1}}) {
    calls.clear();
    SetTableVariant(static_cast<std::uint8_t>(before));
    OpenTableForm(159, false, "", nullptr, nullptr, -1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].form, 160);
    EXPECT_EQ(calls[0].table_code, "W161T");
    EXPECT_EQ(calls[0].variant, after);
  }

  // Row 178 prepares with variant 2 but shows the list of variant 1.
  prepared.clear();
  calls.clear();
  reopen = {true, false};
  OpenTableForm(178, false, "", nullptr, nullptr, -1);
  // One entry for two openings: the preparation runs once, before the reopen loop, not in each
  // round.
  EXPECT_EQ(prepared, (std::vector<std::pair<int, int>>{{178, 2}}));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].variant, 1);
  EXPECT_EQ(calls[1].variant, 1);

  // A refused preparation opens nothing more.
  calls.clear();
  answer = false;
  OpenTableForm(205, false, "", nullptr, nullptr, -1);
  OpenTableForm(159, false, "", nullptr, nullptr, -1);
  EXPECT_TRUE(calls.empty());
  // Without a preparation the row is not available yet.
  dialogs().clear();
  OpenTableForm(112, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(told(), "Tabulka 112 není v této verzi programu k dispozici.");
}

TEST_F(DispatchTest, CodeListPickersReturnTheChosenLineOrAnEmptyText) {
  record({4, 12, 31});
  // The screen leaves the chosen row's columns after the current value.
  std::vector<std::string> leave = {"cur", "A", "B"};
  on_open = [&](const TTableFormCall& c) {
    if (c.selection) *c.selection = leave;
  };
  // A leftover text shows whether the picker really writes its result when nothing is chosen.
  std::string chosen = "stale";
  PickCodeListValue(5, false, "cur", chosen, false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].form, 31);
  EXPECT_EQ(calls[0].parameter, "1");
  EXPECT_EQ(calls[0].mode, 3);
  EXPECT_TRUE(calls[0].read_only);
  EXPECT_EQ(chosen, "A");
  EXPECT_TRUE(WideComboLists());

  const struct {
    int kind, column;
    bool no_return;
    std::vector<std::string> leave;
    const char* chosen;
  } cases[] = {
      {5, 2, false, {"cur", "A", "B"}, "B"},
      {5, 1, false, {"cur"}, ""},           // left without taking a row
      {5, 1, true, {"cur", "A"}, ""},       // no-return: nothing even when taken
      {11, 0, false, {}, "cur"},            // no form: the current value
      {11, 1, false, {}, ""},               // past the list's end: empty, no error
      {9, 3, false, {"cur", "x", "y", "z"}, "z"},
  };
  // The column is also the index into the returned list: with cur, A, B column 2 gives B. Kind 11
  // opens no form, so its list holds just the current value and column 1 is past the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.column));
    calls.clear();
    leave = c.leave;
    chosen = "stale";
    if (c.leave.empty()) on_open = nullptr;
    SelectFromCodeListTable(c.kind, c.column, "cur", chosen, false, c.no_return, nullptr);
    EXPECT_EQ(chosen, c.chosen);
    if (c.kind == 11) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].parameter, c.kind == 9 ? "1" : std::to_string(c.column));
      EXPECT_EQ(calls[0].mode, c.no_return ? -1 : 3);
    }
    // Set again for the next case, since an empty list took the callback away.
    on_open = [&](const TTableFormCall& call) {
      if (call.selection) *call.selection = leave;
    };
  }
  calls.clear();
  // For kind 18 the no-return flag shows in the sign of the mode, 9 against -9.
  SelectFromCodeListTable(18, 1, "cur", chosen, false, false, nullptr);
  SelectFromCodeListTable(18, 1, "cur", chosen, false, true, nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].form, 4);
  EXPECT_EQ(calls[0].mode, 9);
  EXPECT_EQ(calls[1].mode, -9);
}

TEST_F(DispatchTest, EmployeeListFollowUpGoesToTheMainWindowAndReopensTheList) {
  record({7});
  std::vector<std::pair<int, std::vector<std::string>>> ran;
  SetEmployeeListFollowUpRunner([&](int follow_up, const std::vector<std::string>& ids) {
    ran.emplace_back(follow_up, ids);
    // True asks for the list again: the first follow-up reopens it, the second ends the loop, so
    // the third branch below is not reached.
    return ran.size() < 2;
  });
  int opening = 0;
  on_open = [&](const TTableFormCall& c) {
    EXPECT_EQ(c.table_code, "W8T");
    EXPECT_EQ(c.extra, 1);
    ++opening;
    if (opening == 1) SetEmployeeListFollowUp(108, {"101", "205"});
    if (opening == 2) SetEmployeeListFollowUp(111);
    if (opening == 3) SetEmployeeListFollowUp(55);  // nothing more
  };
  OpenTableForm(7, false, "", nullptr, nullptr, -1);
  EXPECT_EQ(opening, 2);
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].first, 108);
  EXPECT_EQ(ran[0].second, (std::vector<std::string>{"101", "205"}));
  EXPECT_EQ(ran[1].first, 111);
  // The dispatcher must clear both, or the next opening of the list would find a stale follow-up.
  EXPECT_EQ(EmployeeListFollowUp(), 0);
  EXPECT_TRUE(SelectedEmployeeIds().empty());
}

}  // namespace
