// The health-insurer change list opened as form 39 through the table
// dispatcher over a written notice file (company period 05/2026): the
// pay-date window and the month answers, the display modes with their
// hidden notices written back on a save, the insurer filled from the
// employee, the selections, the print by insurer, and a list whose notices
// do not all find their employee.
#include <gtest/gtest.h>

#include <QTimer>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "filings/healthnotices/forms/ChangeNoticePrints.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/tests/change_list_fixture.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::healthnotices::forms {
namespace {

using namespace fixture;  // NOLINT: the fixture of these tests

// Dates are written as year, month, day in one number. For pay day 30 in March 2026 the start
// falls in February and is cut to 20260228, while the end is the day before 30 March, 20260329.
// Pay days 0 and 32 give a window of zeros, no default months and the item text saying that
// nothing will be selected.
TEST(HealthChangePayDates, WindowRunsFromLastMonthsPayDayToTheDayBeforeThisOnes) {
  const struct {
    int pay_day, month, year;
    std::int32_t start, end;
    const char* months;
    const char* item;
  } cases[] = {
      {15, 2, 2026, 20260115, 20260214, "1,2", "Výstup mezi termíny výplat (15.01.2026-14.02.2026)"},
      // Each pay day is cut to its month's length.
      {31, 2, 2026, 20260131, 20260227, "1,2", "Výstup mezi termíny výplat (31.01.2026-27.02.2026)"},
      {30, 3, 2026, 20260228, 20260329, "2,3", "Výstup mezi termíny výplat (28.02.2026-29.03.2026)"},
      // January reaches into the year before; pay day 1 ends in the month before.
      {10, 1, 2026, 20251210, 20260109, "12,1", "Výstup mezi termíny výplat (10.12.2025-09.01.2026)"},
      {1, 5, 2026, 20260401, 20260430, "4,4", "Výstup mezi termíny výplat (01.04.2026-30.04.2026)"},
      {0, 2, 2026, 0, 0, "", "Výstup mezi termíny výplat (!!! Není zadán..nic nevybere !!! )"},
      {32, 2, 2026, 0, 0, "", "Výstup mezi termíny výplat (!!! Není zadán..nic nevybere !!! )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pay_day) + " in " + std::to_string(c.month));
    const TPayDateWindow w = PayDateWindow(c.pay_day, c.month, c.year);
    EXPECT_EQ(w.start, c.start);
    EXPECT_EQ(w.end, c.end);
    // The default months are those of the two ends, so pay day 1 in May gives "4,4": the window
    // runs from 1 to 30 April and both ends lie in the same month.
    EXPECT_EQ(w.default_months, c.months);
    EXPECT_EQ(PayDateChoiceText(w), c.item);
  }
}

// The answer is split at commas, blanks are trimmed and empty parts dropped, so ",3," gives "03".
// A part longer than two characters is cut, "123" to "12", before its range is checked. One bad
// part voids the whole answer: "1,13" returns no months, only the warning. An answer without any
// part gives neither months nor a warning.
TEST(HealthChangePayDates, MonthAnswersArePaddedCutAndChecked) {
  const struct {
    const char* answer;
    std::vector<std::string> months;
    const char* warning;
  } cases[] = {
      {",3,", {"03"}, ""},
      {" 01, 5 ,11 ", {"01", "05", "11"}, ""},
      {"123", {"12"}, ""},
      {"1,13", {}, "Zadaný výběr \"1,13\" je nesprávný(měsíc 13), zadejte prosím znovu"},
      {"0", {}, "Zadaný výběr \"0\" je nesprávný(měsíc 0), zadejte prosím znovu"},
      {"1,x", {}, "Zadaný výběr \"1,x\" je nesprávný, zadejte prosím znovu"},
      {" ,, ", {}, ""},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const TMonthAnswer a = ParseMonthAnswer(c.answer);
    EXPECT_EQ(a.months, c.months);
    EXPECT_EQ(a.warning, c.warning);
  }
}

// The variant matters only while the parameter is 0: variants 40 and 42 then give mode 2. A
// parameter other than 0 stands as it is, so 3 with variant 40 stays 3.
TEST(HealthChangePayDates, VariantsFortyAndFortyTwoShowTheMonthByDefault) {
  const struct {
    int parameter, variant, mode;
  } cases[] = {{0, 0, 0}, {0, 40, 2}, {0, 42, 2}, {0, 41, 0}, {3, 40, 3}, {1, 42, 1}, {2, 0, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(EffectiveDisplayMode(c.parameter, c.variant), c.mode) << c.parameter << " " << c.variant;
}

// With the action parameter at 0 notices of May and April both appear, in file order. The grid
// shows the personal number instead of the stored employee ID, and the date with the year first.
TEST_F(HealthChangeList, ShowsEveryNoticeWithoutADisplayMode) {
  Write({{101, 111, 'P', {10, 5, 2026}}, {102, 211, 'O', {20, 4, 2026}}});
  Rows grid;
  bool editable = false;
  Open([&](THzPnKovraRoluj& s) {
    grid = Grid(s);
    editable = !s.Form->FReadOnly && s.Form->FRowsEditable;
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_TRUE(editable);
  EXPECT_EQ(grid, (Rows{{"1", "111", "P", "2026.05.10"}, {"2", "211", "O", "2026.04.20"}}));
}

// The hidden notices are saved back as they were, after the shown ones.
TEST_F(HealthChangeList, DisplayModesHideNoticesThatASaveWritesBackUnchanged) {
  // Employee 102 has a birth number of its own, unlike the default of the two others, so the byte
  // comparison also covers a field that differs from notice to notice.
  const std::vector<Notice> notices{{101, 111, 'P', {10, 5, 2026}},
                                    {102, 211, 'O', {20, 4, 2026}, "7502023333"},
                                    {103, 111, 'P', {1, 5, 2026}}};
  // In mode 2 the two May notices are shown, in mode 3 the April one. The stored rows have the
  // shown notices first and the hidden ones after them, which is why 102 moves to the end in the
  // first case.
  const struct {
    int mode;
    Rows shown;
    std::int32_t hidden, edited;
    Rows stored;
  } cases[] = {
      {2, {{"1", "111", "P", "2026.05.10"}, {"3", "111", "P", "2026.05.01"}}, 102, 101,
       {{"101", "111", "O", "10.05.2026"}, {"103", "111", "P", "01.05.2026"}, {"102", "211", "O", "20.04.2026"}}},
      {3, {{"2", "211", "O", "2026.04.20"}}, 101, 102,
       {{"102", "211", "O", "20.04.2026"}, {"101", "111", "P", "10.05.2026"}, {"103", "111", "P", "01.05.2026"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Write(notices);
    // The second case must not find a file the first one may have left at this path.
    fs::remove(base::StartParams().GetHlezpFilePath());
    // Taken before the screen opens, to be compared byte for byte with the same employee's record
    // after the save.
    const std::string before = RecordOf(Bytes(file), c.hidden);
    // The display mode reaches the screen through this shared parameter, so it must be set before
    // Open.
    base::StartParams().SetActionParameter(c.mode);
    Rows grid;
    std::size_t aside = 0;
    Open([&](THzPnKovraRoluj& s) {
      grid = Grid(s);
      aside = s.SetAsideCount();
      // A lower-case code is stored upper-cased.
      EXPECT_TRUE(Type(s, "KodZmeny", 1, c.mode == 2 ? "o" : "O"));
      // Called after the edit, still within the callback, so that the close that follows saves.
      SaveOnClose(s);
    });
    ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
    EXPECT_EQ(grid, c.shown);
    // Shown and set-aside notices together must make up the file: 3 - 2 = 1 in mode 2 and 3 - 1 =
    // 2 in mode 3.
    EXPECT_EQ(aside, notices.size() - c.shown.size());
    // The path is asked for after the close, as the save need not go to the file that was written
    // at the start.
    const std::string saved = base::StartParams().GetHlaspCurrentFilePath();
    EXPECT_EQ(Stored(saved), c.stored);
    EXPECT_EQ(RecordOf(Bytes(saved), c.hidden), before);
  }
}

// The first row starts with insurer 0, which counts as empty, and the second with 205, which no
// employee of the fixture has; a fill that overwrote it would show as 111.
TEST_F(HealthChangeList, APersonalNumberFillsAnEmptyInsurerFromTheEmployee) {
  Write({{101, 0, 'P', {10, 5, 2026}}, {103, 205, 'P', {10, 5, 2026}}});
  Rows grid;
  Open([&](THzPnKovraRoluj& s) {
    EXPECT_TRUE(Type(s, "Y1a", 1, "2"));
    EXPECT_TRUE(Type(s, "Y1a", 2, "1"));
    grid = Grid(s);
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  // Employee 2 is insured with 211; the second row keeps its own insurer.
  EXPECT_EQ(grid, (Rows{{"2", "211", "P", "2026.05.10"}, {"1", "205", "P", "2026.05.10"}}));
}

// A choice from a pick list fills its group's columns from the employee or
// from the change code at that place.
TEST_F(HealthChangeList, PickListsFillTheirGroupsColumns) {
  Write({{101, 111, 'P', {10, 5, 2026}}});
  std::vector<std::string> employee, code;
  bool lists = false;
  Open([&](THzPnKovraRoluj& s) {
    lists = s.HasPickLists();
    // The index is the place in the pick list counted from 0, so 1 is the second employee, with
    // personal number 2.
    core::TObject* e = s.GetPickListObject(Col(s, "Jmeno"), 1, "");
    for (const char* alias : {"Y1a", "Jmeno", "RodCis"}) {
      std::string text;
      s.PickObjectToCellText(e, alias, text);
      employee.push_back(text);
    }
    // The code's object is fetched through the column of its short text, and it still fills the
    // code column of the same group.
    core::TObject* c = s.GetPickListObject(Col(s, "KodZmenyZkr"), 0, "");
    for (const char* alias : {"KodZmeny", "KodZmenyZkr"}) {
      std::string text;
      s.PickObjectToCellText(c, alias, text);
      code.push_back(text);
    }
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(lists);
  // Must stop the test when the callback did not get through, since the elements are read by index
  // below.
  ASSERT_EQ(employee.size(), 3U);
  EXPECT_EQ(employee[0], "2");
  EXPECT_EQ(employee[1], "Adamec Jan");
  pd::TObjectListHrOzZamS codes;
  EXPECT_EQ(code, (std::vector<std::string>{std::string(1, codes.ItemAt(0)->CodeLetter()), codes.ItemAt(0)->ShortText()}));
}

// Each column of a group takes its own text from the picked object, and a
// column of another group gets none.
TEST_F(HealthChangeList, EveryColumnOfAGroupTakesItsTextFromThePickedObject) {
  Write({{101, 111, 'P', {10, 5, 2026}}});
  // Each case picks an object through one column's list and asks it for one alias. The empty texts
  // are the aliases of another group, such as the insurer asked of an employee.
  const struct {
    const char* list;  // the column whose pick list gives the object
    int index;
    const char* alias;
    const char* text;
  } cases[] = {
      {"Y1a", 2, "Y1a", "3"},
      {"Y1a", 2, "Jmeno", "Bartoš Jan"},
      {"Y1a", 2, "RodCis", "6001090003"},
      {"Y1a", 2, "STR_RodneCisN", "6001090003"},
      {"Y1a", 2, "Poj", ""},
      // The company's only insurer is the one of an employee without any.
      {"Poj", 0, "Poj", "99"},
      {"Poj", 0, "KodPojistovna", "99"},
      {"Poj", 0, "ZpZkr", "Nenastav"},
      {"Poj", 0, "Y1a", ""},
      {"KodZmeny", 1, "KodZmeny", "A"},
      {"KodZmeny", 1, "KodHOZ", "A"},
      {"KodZmeny", 1, "KodZmenyZkr", "nástup cizince z  EU"},
      {"KodZmeny", 1, "ZkrHOZ", "nástup cizince z  EU"},
      {"KodZmeny", 1, "Jmeno", ""},
  };
  std::vector<std::string> texts;
  Open([&](THzPnKovraRoluj& s) {
    // An employee column's list has to hand out the employee record itself, not a copy of its
    // texts. The assertion leaves only the callback when it fails; Open still closes the form.
    auto* bartos = dynamic_cast<master::Type_Kmen_obj*>(s.GetPickListObject(Col(s, "Y1a"), 2, ""));
    ASSERT_NE(bartos, nullptr);
    // Both halves of the birth number are set in the loaded record, and the cases expect them
    // joined without a separator: 600109 and 0003 give 6001090003.
    bartos->m().set_text(master::kmen::RODNECIS1, "600109");
    bartos->m().set_text(master::kmen::RODNECIS2, "0003");
    for (const auto& c : cases) {
      // A start value no case expects, so an empty result proves that the text was cleared and not
      // just left alone.
      std::string text = "not filled";
      s.PickObjectToCellText(s.GetPickListObject(Col(s, c.list), c.index, ""), c.alias, text);
      texts.push_back(text);
    }
  });
  ASSERT_TRUE(shown);
  // Catches a callback that ended early, before the loop compares by position.
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], cases[i].text) << cases[i].list << " " << cases[i].index << " " << cases[i].alias;
}

// 30 February has the right form but is no date, so the commit is refused with a single warning;
// 28 February in the same cell is accepted and adds none.
TEST_F(HealthChangeList, ABadChangeDateIsRefused) {
  Write({{101, 111, 'P', {10, 5, 2026}}});
  bool bad = true, good = false;
  Open([&](THzPnKovraRoluj& s) {
    bad = Type(s, "RevDatZm", 1, "2026.02.30");
    good = Type(s, "RevDatZm", 1, "2026.02.28");
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(bad);
  EXPECT_TRUE(good);
  EXPECT_EQ(Said('W'), std::vector<std::string>{kBadChangeDate});
}

TEST_F(HealthChangeList, SubChoicesSelectByPayDatesOrByTypedMonths) {
  // The dates lie around the window of 15 April to 14 May: 10 May and 20 April are inside, 1 March
  // is before it, and 15 May is one day past its end.
  Write({{101, 111, 'P', {10, 5, 2026}},
         {102, 211, 'O', {20, 4, 2026}},
         {103, 111, 'P', {1, 3, 2026}},
         {101, 111, 'O', {15, 5, 2026}}});
  // Pay day 15, set in the loaded parameters before the screen opens, because the window and the
  // proposed months are worked out from it.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P031", "15"));
  std::vector<std::int32_t> window, months, insurer_211, others;
  std::vector<std::string> sub;
  bool cancelled = false;
  Open([&](THzPnKovraRoluj& s) {
    sub = s.SubChoices();
    // The first sub-choice, index 0, asks for months and the second, index 1, takes the pay-date
    // window.
    choices = {1};
    ASSERT_NE(s.GetExportData(2), nullptr);
    window = Chosen(s);
    // Each selection stays current until it is dropped, so it is dropped before the next one is
    // made.
    s.DropChosenNotices();
    // A month outside 1-12 warns and asks again, proposing the answer.
    choices = {0};
    answers = {"1,13", ",3,"};
    ASSERT_NE(s.GetExportData(2), nullptr);
    months = Chosen(s);
    s.DropChosenNotices();
    choices = {0};
    // With no answer queued the month question is cancelled and the selection returns null; there
    // is then nothing to drop.
    answers = {};
    cancelled = s.GetExportData(2) == nullptr;
    // Tag 4 selects insurer 211 and leaves only the notice of 102. Tag 7 takes the insurers
    // without a tag of their own here, and finds none.
    ASSERT_NE(s.GetExportData(4), nullptr);
    insurer_211 = Chosen(s);
    s.DropChosenNotices();
    ASSERT_NE(s.GetExportData(7), nullptr);
    others = Chosen(s);
    s.DropChosenNotices();
    // After the last drop the view holds all four notices again.
    EXPECT_EQ(Chosen(s).size(), 4U);
  });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(sub[1], "Výstup mezi termíny výplat (15.04.2026-14.05.2026)");
  EXPECT_EQ(window, (std::vector<std::int32_t>{101, 102}));
  // Three questions were asked: the first proposes the window's months, the second repeats the
  // refused answer, and the third, which is cancelled, starts from the window's months again.
  EXPECT_EQ(proposals, (std::vector<std::string>{"4,5", "1,13", "4,5"}));
  EXPECT_EQ(Said('W'), std::vector<std::string>{"Zadaný výběr \"1,13\" je nesprávný(měsíc 13), zadejte prosím znovu"});
  EXPECT_EQ(months, (std::vector<std::int32_t>{103}));
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(insurer_211, (std::vector<std::int32_t>{102}));
  EXPECT_TRUE(others.empty());
}

// The notices lie in the file as 211, 111, 111, 205 and must be printed as 111, 205, 211, one call
// for each insurer, followed by a single join. Insurer 217 brings no print call and no join, just
// the warning.
TEST_F(HealthChangeList, PrintsEachInsurersNoticesInOrderAsOneOutput) {
  struct Printed {
    int insurer, action;
    std::vector<std::int32_t> ids;
  };
  const struct {
    const char* what;
    std::vector<Notice> notices;
    std::vector<int> insurers;
    int joins;
    std::vector<std::string> warnings;
  } cases[] = {
      {"three insurers",
       {{101, 211, 'P', {1, 5, 2026}}, {102, 111, 'P', {2, 5, 2026}}, {103, 111, 'O', {3, 5, 2026}},
        {101, 205, 'O', {4, 5, 2026}}},
       {111, 205, 211},
       1,
       {}},
      {"an insurer without a form", {{101, 217, 'P', {1, 5, 2026}}}, {}, 0, {kNothingToPrint}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.notices);
    // Messages pile up in the host over the whole test; without this the second case would also
    // count those of the first.
    company.host().clear();
    std::vector<Printed> printed;
    int joins = 0;
    // The callbacks hold references to this case's variables, so each case installs them anew
    // before it opens the screen.
    base::CurrentAppContext().LayerOpeners<THealthNoticeFormOpeners>().print.print_insurer =
        [&](int insurer, int action, tableview::TExtTableIndexFilter& view) {
          pd::TExtObjectListHlaseniZmen& list = *view.EOLHlaseniZmen;
          Printed p{insurer, action, {}};
          // The IDs are read during the call, while the view's current index list is the one of
          // this insurer.
          for (int i = 0; i < list.CountOf(list.PrectiIndexOL()); ++i)
            p.ids.push_back(list.RecordAt(i, list.PrectiIndexOL())->EmployeeId());
          printed.push_back(p);
        };
    base::CurrentAppContext().LayerOpeners<THealthNoticeFormOpeners>().print.join = [&] { ++joins; };
    std::size_t after = 0;
    Open([&](THzPnKovraRoluj& s) {
      choices = {0};
      s.ExecuteAction(2);
      after = Chosen(s).size();
    });
    ASSERT_TRUE(shown);
    std::vector<int> insurers;
    for (const Printed& p : printed) {
      insurers.push_back(p.insurer);
      EXPECT_EQ(p.action, 2);
      // Insurer 111 has two notices, which must come together in one call and keep their order in
      // the file.
      if (p.insurer == 111) {
        EXPECT_EQ(p.ids, (std::vector<std::int32_t>{102, 103}));
      }
    }
    EXPECT_EQ(insurers, c.insurers);
    EXPECT_EQ(joins, c.joins);
    EXPECT_EQ(Said('W'), c.warnings);
    // The screen's own view is current again.
    EXPECT_EQ(after, c.notices.size());
  }
}

// The installed prints: every chosen insurer's form in one preview, VZP ČR
// first, and the screen's view as it was afterwards.
TEST_F(HealthChangeList, TheInstalledPrintsShowTheInsurersFormsAsOnePreview) {
  Write({{101, 211, 'P', {1, 5, 2026}}, {102, 111, 'P', {2, 5, 2026}}, {101, 205, 'O', {4, 5, 2026}}});
  // Must follow SetUp, which prepares the context's openers; the real prints then stand where the
  // test before this one puts its recorders.
  ConnectChangeNoticePrints(base::CurrentAppContext());
  int previews = 0;
  std::size_t after = 0;
  // The whole opening of the screen runs inside the capture, so a preview shown at any moment of
  // it is counted.
  const auto pages = testsupport::CapturePreviewPages(
      [&] {
        Open([&](THzPnKovraRoluj& s) {
          choices = {0};
          s.ExecuteAction(1);
          // Read after the print returns, to show that the narrowing to single insurers was undone
          // and all three notices are current.
          after = Chosen(s).size();
        });
      },
      &previews);
  ASSERT_TRUE(shown);
  EXPECT_EQ(previews, 1);
  // One page of each of the three insurers' forms.
  EXPECT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  EXPECT_EQ(after, 3u);
}

// Employee 999 is not in the master file, so the list counts as incomplete. The form is then
// read-only as a whole and the code column refuses edits too.
TEST_F(HealthChangeList, ANoticeWithoutItsEmployeeOpensReadOnlyAndSavesNothing) {
  Write({{101, 111, 'P', {10, 5, 2026}}, {999, 111, 'O', {11, 5, 2026}}});
  const std::string before = Bytes(file);
  bool read_only = false, codes = true;
  Open([&](THzPnKovraRoluj& s) {
    EXPECT_FALSE(s.Complete());
    read_only = s.Form->FReadOnly;
    codes = s.Form->Stringgrid->GetColumnEditable(Col(s, "KodZmeny"));
    // A save is asked for on purpose: the flag is set and the dialog answers yes, and still
    // neither file may be written.
    SaveOnClose(s);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(read_only);
  EXPECT_FALSE(codes);
  EXPECT_EQ(Said('I'), std::vector<std::string>{kIncompleteLoad});
  EXPECT_EQ(Bytes(file), before);
  EXPECT_FALSE(fs::exists(base::StartParams().GetHlezpFilePath()));
}

// The callback finds no screen, so the flag stays false and the empty function is not called. The
// refusal has to be told with a warning, and the attempt must not create either file.
TEST_F(HealthChangeList, WithoutANoticeFileTheScreenStaysClosed) {
  fs::remove(file);
  Open(nullptr);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(Said('W').empty()) << ::testing::PrintToString(company.Messages());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(base::StartParams().GetHlezpFilePath()));
}

}  // namespace
}  // namespace pel::filings::healthnotices::forms
