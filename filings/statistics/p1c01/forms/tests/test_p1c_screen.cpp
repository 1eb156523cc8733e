// The teaching-staff list screen opened offscreen as table form 174 over a
// given employee view: its title and columns, the rows it keeps, the shares
// in the salary-class columns, the totals row, the warning outside
// September and the row action of a selection list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "core/text/S_NUM.h"
#include "filings/statistics/p1c01/forms/TabPedPracP1C.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::statistics::p1c01 {
namespace p1c_screen_tests {

// The defaults describe a full-time person in salary class 8, whose share is 40 / 40 = 1, so a
// test states only what differs. The job code y6d has no default because it decides whether the
// person makes a row at all.
struct Teacher {
  int oscis, id;
  std::string y6d, y10d = "1", y4a = "8", y1c = "1", y5a = "40", y5b = "40";
  std::string left{};  // item 636 as typed, empty none
};

// Copies of what the open form showed, taken because the screen is already released when Open
// returns. The map sorts the rows by the text of the personal number, so it says nothing about
// their order in the grid, and two people with one number would share an entry.
struct Shown {
  bool opened = false;
  std::string title;
  std::vector<std::string> captions;
  std::map<std::string, std::vector<std::string>> rows;  // by the personal number
  std::vector<std::string> totals;
  std::vector<std::int32_t> chosen;
  bool totals_last = false;
};

class P1cScreen : public testsupport::ReportCompanyTest {
 protected:
  // The Qt application has to exist before any form is built. Old openers are cleared before form
  // 174 is registered, and the month is set to September so that the warning appears only in a
  // test that asks for another month.
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    core::SetDecimalSeparator(',');
    tableview::ClearTableFormOpeners();
    RegisterP1cTeachingStaffList();
    SetMonth(9);
  }
  // The callback, the chosen numbers and the openers outlive a single test. The callback in
  // particular captures a test's local variable by reference and must be dropped before another
  // test could run it.
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TP1cStaffListOpeners>().rows_chosen = nullptr;
    core::GlobalIntList().clear();
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  // Reads the month back after setting it, since both the warning and the choice of rows depend on
  // it.
  static void SetMonth(int month) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P016", std::to_string(month)));
    ASSERT_EQ(params::CompanyParams().GetMonth(), month);
  }
  // Fills the view with one record per teacher. The field set to 1 is what the rules read as
  // having a wage list this year; left at zero, nobody would make a row. The list takes over each
  // record.
  void Give(const std::vector<Teacher>& people) {
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (const Teacher& t : people) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
      for (const auto& [key, text] : std::vector<std::pair<const char*, std::string>>{
               {"Y1a", std::to_string(t.oscis)}, {"Y1e", std::to_string(t.id)}, {"Y6d", t.y6d},
               {"Y10d", t.y10d}, {"Y4a", t.y4a}, {"Y1c", t.y1c}, {"Y5a", t.y5a}, {"Y5b", t.y5b}})
        EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
      // The leaving date is set only when given, so everyone else keeps the empty date of a new
      // record.
      if (!t.left.empty()) {
        EXPECT_TRUE(k->SetItemByCode(636, 0, t.left));
      }
      view.EOLKmen->Add(std::move(k));
    }
  }
  // Opens form 174 in `mode`, reads the grid, then runs the row action on
  // the first row when asked, else closes the form.
  Shown Open(int mode = 0, bool act = false, bool on_totals = false) {
    Shown shown;
    // The opener blocks in the modal form until it is closed, so the reading is queued beforehand
    // and runs from the form's own event loop.
    QTimer::singleShot(0, [&] {
      TabPedPracP1CKovraRoluj* s = P1cTeachingStaffScreen();
      if (s == nullptr || !s->Form) return;
      shown.opened = true;
      shown.title = s->Setup.Title;
      auto& g = *s->Form->Stringgrid;
      for (int c = 0; c < s->Columns.Count(); ++c) shown.captions.push_back(s->Columns.Items(c)->ShortCaption);
      // Data rows count from 1. Grid column 0 is skipped, so cells[0] is grid column 1 and each
      // index into a copied row is one less than its grid column.
      for (int r = 1; r <= s->Form->DataRows(); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c < g.ColCount(); ++c) cells.push_back(g.GetCells(c, r));
        if (s->Form->IsSumRow(r)) {
          shown.totals = cells;
          // Overwritten at each totals row, so it ends up true only if the last of them is also
          // the last row of the grid.
          shown.totals_last = r == s->Form->DataRows();
        } else {
          shown.rows[cells[0]] = cells;
        }
      }
      // The hook runs after the grid has been copied, so the returned rows and totals show the
      // form before the hook changed it. A test that wants the later state has to read it inside
      // the hook.
      if (on_open) on_open(*s->Form);
      if (act) {
        // An exception is turned into a test failure here, because it must not pass through Qt's
        // event loop.
        try {
          // The marker -1 tells an action that chose nobody from one that stored a number.
          core::GlobalIntList() = {-1};
          g.FocusCell(1, on_totals ? s->Form->DataRows() : 1, true);
          s->ExecuteAction(1);
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
        }
        shown.chosen = core::GlobalIntList();
      }
      // With a callback set, the row action leaves the form open, and without this close the
      // opener would not return. Without a callback the action has closed it already, hence the
      // check for visibility.
      if (s->Form && s->Form->isVisible()) s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kP1cListForm);
    EXPECT_NE(opener, nullptr);
    if (opener == nullptr) return shown;
    tableview::TTableFormCall call;
    call.form = kP1cListForm;
    call.table_code = "W175T";
    call.read_only = true;
    // A null filter makes the screen load the period's employees itself instead of using the view
    // prepared by Give.
    call.filter = own_list ? nullptr : &view;
    call.mode = mode;
    // False means that the form was simply closed and the router need not open it again.
    EXPECT_FALSE((*opener)(call));
    return shown;
  }
  // A member rather than a local, because the screen's rows point into this view's records while
  // the form is open.
  tableview::TExtTableIndexFilter view;
  bool own_list = false;
  // What a test does on the open form before it is read and closed.
  std::function<void(tableview::THrprik&)> on_open;
};

// A right-click on the cell opens the grid's pop-up; its texts are returned.
std::vector<std::string> RightClick(tableview::THrprik& form, int col, int row) {
  // The cell rectangle is given in the grid's coordinates, while the event goes to the viewport,
  // so the viewport's offset is taken off first. The pop-up stays open for ChoosePopupItem, and
  // separators are returned as a dash.
  auto& g = *form.Stringgrid;
  const QPoint at = g.CellRect(col, row).center() - g.viewport()->geometry().topLeft();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, g.viewport()->mapToGlobal(at));
  QApplication::sendEvent(g.viewport(), &event);
  std::vector<std::string> texts;
  for (QAction* a : form.PopMemu->actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return texts;
}
// Clicks the open pop-up's item of that text.
void ChoosePopupItem(tableview::THrprik& form, const std::string& text) {
  // Needs a pop-up opened by RightClick just before. The item is clicked at its place in the menu,
  // so the menu's own handling runs; a missing text is reported as a failure.
  QMenu& menu = *form.PopMemu;
  ASSERT_TRUE(menu.isVisible());
  for (QAction* a : menu.actions()) {
    if (a->text().toStdString() != text) continue;
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(a).center());
    return;
  }
  ADD_FAILURE() << "no pop-up item " << text;
}
int SumRows(tableview::THrprik& form) {
  int n = 0;
  for (int r = 1; r <= form.DataRows(); ++r) n += form.IsSumRow(r) ? 1 : 0;
  return n;
}

// Column places in a row: the salary class n is at 9 + (n - 4).
constexpr std::size_t Class(int n) { return static_cast<std::size_t>(9 + n - 4); }

// Six of the nine people are listed. Number 16 has a job code that doesn't count, 18 left in
// August and 19 has status 12, while 17 stays because the leaving date falls in September. Numbers
// 14 and 15 show that a person without a share still makes a row.
TEST_F(P1cScreen, TeachersByClassWithTheirSharesAndTheTotals) {
  Give({
      {.oscis = 11, .id = 101, .y6d = "101", .y5a = "20", .y5b = "40"},       // half time in class 8
      {.oscis = 12, .id = 102, .y6d = "149", .y4a = "8", .y5a = "1", .y5b = "3"},
      {.oscis = 13, .id = 103, .y6d = "153", .y4a = "12"},                    // full time in class 12
      {.oscis = 14, .id = 104, .y6d = "218", .y1c = "5"},                     // category outside 1-4: no share
      {.oscis = 15, .id = 105, .y6d = "102", .y5b = "0"},                     // no legal week: no share
      {.oscis = 16, .id = 106, .y6d = "103"},                                 // not a teaching code
      {.oscis = 17, .id = 107, .y6d = "101", .y10d = "25", .left = "15.09.2026"},
      {.oscis = 18, .id = 108, .y6d = "101", .y10d = "25", .left = "15.08.2026"},
      {.oscis = 19, .id = 109, .y6d = "101", .y10d = "12"},
  });
  const Shown shown = Open();
  ASSERT_TRUE(shown.opened) << dialogs->texts();
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();  // September: no warning
  EXPECT_EQ(shown.title,
            "IVa. Pedagogičtí pracovníci (jen ze státního rozpočtu) podle platových tříd a platových stupňů");
  // Nine key columns and eleven salary classes, 4 to 14, make the 20.
  ASSERT_EQ(shown.captions.size(), 20u);
  EXPECT_EQ(std::vector<std::string>(shown.captions.begin(), shown.captions.begin() + 10),
            (std::vector<std::string>{"Os.Číslo", "Příjmení a Jméno", "Id Zam.", "Stav", "D.č.", "Kat.", "P.s.",
                                      "Praxe", "Č.rad.", "4."}));
  EXPECT_EQ(shown.captions.back(), "14.");

  std::vector<std::string> listed;
  for (const auto& [oscis, cells] : shown.rows) listed.push_back(oscis);
  EXPECT_EQ(listed, (std::vector<std::string>{"11", "12", "13", "14", "15", "17"}));

  const auto& half = shown.rows.at("11");
  EXPECT_EQ(half[5], "1");      // category
  EXPECT_EQ(half[8], "4a01");   // line number
  EXPECT_EQ(half[4], "");       // kind of activity
  EXPECT_EQ(half[Class(8)], "0,5");
  for (int n = 4; n <= 14; ++n) {
    if (n != 8) {
      EXPECT_EQ(half[Class(n)], "") << n;
    }
  }
  EXPECT_EQ(shown.rows.at("12")[Class(8)], "0,333");
  EXPECT_EQ(shown.rows.at("12")[5], "6");
  EXPECT_EQ(shown.rows.at("13")[Class(12)], "1");
  EXPECT_EQ(shown.rows.at("13")[5], "0");
  EXPECT_EQ(shown.rows.at("14")[Class(8)], "");
  EXPECT_EQ(shown.rows.at("15")[Class(8)], "");

  // the totals row sums the shares per class; the key columns show "-"
  ASSERT_FALSE(shown.totals.empty());
  EXPECT_TRUE(shown.totals_last);
  int code = 0;
  // Teacher 11 adds 0.5, teacher 12 adds 0.333 and teacher 17 a full 1, together 1.833. The
  // decimal comma has to become a point before the text can be read as a number.
  EXPECT_NEAR(core::ValDouble(core::CommaToDot(shown.totals[Class(8)]), code), 1.833, 1e-9)
      << shown.totals[Class(8)];
  EXPECT_EQ(core::CommaToDot(shown.totals[Class(12)]), "1");
  for (std::size_t c : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                        std::size_t{6}, std::size_t{7}, std::size_t{8}})
    EXPECT_EQ(shown.totals[c], "-") << shown.captions[c];
}

// The pop-up of the list offers the totals rows: the user takes the totals
// row away and adds it again below the last teacher, over all rows or only
// over the marked ones.
TEST_F(P1cScreen, ThePopUpRemovesAndAddsTheTotalsRow) {
  // Shares of 1, 0.5 and 1 in class 8 make 2.5 over everyone, and 1.5 over the first two teachers.
  Give({{.oscis = 11, .id = 101, .y6d = "101"},
        {.oscis = 12, .id = 102, .y6d = "110", .y5a = "20"},
        {.oscis = 13, .id = 103, .y6d = "101"}});
  std::vector<std::string> popup;
  int after_removal = -1, after_adding = -1, after_marked = -1;
  std::string all_total, marked_total;
  // The steps build on each other, so their results are kept in locals and checked after the form
  // has closed.
  on_open = [&](tableview::THrprik& form) {
    form.show();
    popup = RightClick(form, 1, 1);
    ChoosePopupItem(form, "Odeber součtové řádky");
    after_removal = SumRows(form);
    auto& g = *form.Stringgrid;
    // With the totals row gone, row 3 is the last teacher. Clicking it first makes the new totals
    // row land in row 4.
    const QPoint last = g.CellRect(1, 3).center() - g.viewport()->geometry().topLeft();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, last);
    (void)RightClick(form, 1, 3);
    ChoosePopupItem(form, "Přidej součtový řádek");
    after_adding = SumRows(form);
    // One is added because Class counts from the first copied cell, while the grid has column 0
    // before it: class 8 is cell 13 and grid column 14.
    if (form.IsSumRow(4)) all_total = g.GetCells(Class(8) + 1, 4);
    // marking the first two teachers, then a totals row of them alone
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                      g.CellRect(1, 1).center() - g.viewport()->geometry().topLeft());
    // Two presses from row 1 mark rows 1 and 2, as the expected total of 1.5 confirms.
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    (void)RightClick(form, 1, 2);
    ChoosePopupItem(form, "Přidej součtový řádek - Jen označené");
    after_marked = SumRows(form);
    // The total over everyone still stands in the last row, so the other totals row is the one for
    // the marked teachers.
    for (int r = 1; r <= form.DataRows(); ++r)
      if (form.IsSumRow(r) && r != form.DataRows()) marked_total = g.GetCells(Class(8) + 1, r);
  };
  const Shown shown = Open();
  ASSERT_TRUE(shown.opened);
  ASSERT_GE(popup.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(popup.begin(), popup.begin() + 3),
            (std::vector<std::string>{"Přidej součtový řádek", "Přidej součtový řádek - Jen označené",
                                      "Odeber součtové řádky"}));
  EXPECT_EQ(after_removal, 0);
  EXPECT_EQ(after_adding, 1);
  EXPECT_EQ(core::CommaToDot(all_total), "2.5");
  EXPECT_EQ(after_marked, 2);
  EXPECT_EQ(core::CommaToDot(marked_total), "1.5");
}

// The recorded dialog text must be the warning alone, and both teachers are listed although the
// month is March.
TEST_F(P1cScreen, OutsideSeptemberItWarnsAndStillOpens) {
  SetMonth(3);
  Give({{.oscis = 11, .id = 101, .y6d = "101"}, {.oscis = 12, .id = 102, .y6d = "110"}});
  const Shown shown = Open();
  EXPECT_TRUE(shown.opened);
  EXPECT_EQ(dialogs->texts(),
            "Upozornění : jako podklad pro výkaz P1c-01, by se tabulka měla používat v období zpracování mezd 09 "
            "po výpočtu.");
  EXPECT_EQ(shown.rows.size(), 2u);
}

// Each call opens the list anew. Modes 11 and 18 return the id 101, mode 0 the personal number 11,
// and the callback count of 3 proves that the later action on the totals row didn't reach it.
TEST_F(P1cScreen, TheRowActionChoosesTheEmployeeByTheModesKey) {
  Give({{.oscis = 11, .id = 101, .y6d = "101"}, {.oscis = 12, .id = 102, .y6d = "110"}});
  int called = 0;
  base::CurrentAppContext().LayerOpeners<TP1cStaffListOpeners>().rows_chosen = [&] { ++called; };
  EXPECT_EQ(Open(0, true).chosen, (std::vector<std::int32_t>{11}));
  EXPECT_EQ(Open(11, true).chosen, (std::vector<std::int32_t>{101}));
  EXPECT_EQ(Open(18, true).chosen, (std::vector<std::int32_t>{101}));
  EXPECT_EQ(called, 3);
  // the totals row names nobody: nothing chosen, nothing called
  EXPECT_EQ(Open(0, true, true).chosen, (std::vector<std::int32_t>{-1}));
  EXPECT_EQ(called, 3);
  // without a callback the action closes the list
  base::CurrentAppContext().LayerOpeners<TP1cStaffListOpeners>().rows_chosen = nullptr;
  // The number is stored even when no callback is set, because the action fills the global list
  // before it closes the form.
  EXPECT_EQ(Open(0, true).chosen, (std::vector<std::int32_t>{11}));
}

// Here the screen reads the master file itself. Of the three people only 21 remains, with 2000 of
// 4000 as the legal week and so a share of 0.5 in class 10.
TEST_F(P1cScreen, WithoutAViewItListsThePeriodsEmployees) {
  period.WriteMaster({{.id = 21, .oscis = 201, .name = "NOVÁK JAN", .katzprac = 3, .skutuvazek = 2000,
                       .zakonuvazek = 4000},
                      {.id = 22, .oscis = 202, .name = "DVOŘÁK PETR", .katzprac = 1},
                      {.id = 23, .oscis = 203, .name = "NOVÝ IVO", .katzprac = 1}},
                     23);
  {
    // The records are completed through a list of their own. The block ends before Open, so this
    // list is gone when the screen loads the same file.
    master::TExtObjectListKmen list;
    list.SetFileName(period.path("MZ_KMEN.DTA"));
    list.KeepFileOpen = true;
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    // 21 teaches in class 10, 22 is a cook (job code 103), 23 has no wage list this year
    const std::vector<std::pair<std::int32_t, const char*>> codes{{21, "111"}, {22, "103"}, {23, "111"}};
    for (const auto& [id, code] : codes) {
      master::Type_Kmen_obj* e = list.FindById(id);
      ASSERT_NE(e, nullptr);
      ASSERT_TRUE(e->SetItemByKey("Y6d", code));
      ASSERT_TRUE(e->SetItemByKey("Y4a", "10"));
      if (id != 23) e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
      e->m().set_text(master::kmen::PRIJMENI, "Novák");
      ASSERT_TRUE(list.WriteChanged(*e, false));
    }
  }
  own_list = true;
  const Shown shown = Open();
  ASSERT_TRUE(shown.opened) << dialogs->texts();
  ASSERT_EQ(shown.rows.size(), 1u);
  const auto& row = shown.rows.at("201");
  EXPECT_EQ(row[2], "21");
  EXPECT_EQ(row[5], "1");
  EXPECT_EQ(row[Class(10)], "0,5");
  EXPECT_NE(row[1].find("Novák"), std::string::npos) << row[1];
}

}  // namespace p1c_screen_tests
}  // namespace pel::filings::statistics::p1c01
