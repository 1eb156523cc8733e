// The notification list offscreen: opened from the case list over the
// chosen cases' notices, opened alone over the whole file, the unread
// choice through "UnReadNotIndex.DTA", the rows of cancellations and the
// print of the chosen notices.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/frames/ButtonFrames.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::screens {
namespace {

namespace fs = std::filesystem;
namespace d25 = dpn25;
using d25::test::notice;
using d25::test::packed_date;

// Shared fixture. The screens run with their real grids, while the questions they would ask and
// the print they would start are replaced by callbacks stored in the application context. Each
// callback captures this fixture, so a test steers a dialog by setting case_choice or
// notice_choice and reads what was printed from the printed member.
class SickLeaveNotificationList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The base setup has to come before the lines below, which already use the period it provides.
    ReportCompanyTest::SetUp();
    mainwindow::RegisterButtonFrames();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    root = period.data_dir() + "sick/";
    // This also creates the parent directory held in root. The output streams below do not create
    // directories, so without this step the notice and lock files could not be written.
    fs::create_directories(root + "DZDPN25");
    places.notice_file = root + "MZ_DPN25.DTA";
    places.dzdpn_dir = root + "DZDPN/";
    places.dzdpn25_dir = root + "DZDPN25/";
    places.payroll_dir = root;
    // The arguments run day, month, year. The dates set on the notices below, 2 to 14 December
    // 2026, lie between this first day and today, the 29th.
    places.processing_first = core::PackDate(1, 12, 2026);
    places.today = core::PackDate(29, 12, 2026);
    // The answer is read when the question is asked, not here, so a test may change case_choice or
    // notice_choice after SetUp and even between two actions.
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows =
        [this](const std::vector<std::string>&, int) { return case_choice; };
    base::CurrentAppContext().LayerOpeners<TNotificationListOpeners25>().choose_notice_rows =
        [this](const std::vector<std::string>&, int) { return notice_choice; };
    base::CurrentAppContext().LayerOpeners<TNotificationListOpeners25>().print_notifications =
        [this](d25::TExtObjectListDpn25& n) {
          // Records one batch of identifiers per print call, in the order of the index the list
          // names for printing. Copying them as strings lets the checks run after the screen is
          // closed.
          core::TExtObjectList* view = n.GetIndexList(n.PrectiIndexOL());
          std::vector<std::string> ids;
          for (int i = 0; i < view->Count(); ++i)
            ids.push_back(static_cast<d25::Type_Dpn_obj*>(view->Items(i))->GetNotificationId());
          printed.push_back(ids);
        };
    // Case 7 of employee 11: start, duration, end; case 8: a start and its
    // cancellation (in force), and a hand-made notice without identifier.
    d25::Type_Dpn_obj a = notice("A", 1, "100", 7);
    a.SetEmployeeId(11);
    a.SetIncapacityFrom(packed_date(10, 12, 2026));
    d25::Type_Dpn_obj d = notice("A", 2, "150", 7, packed_date(12, 12, 2026));
    d.SetEmployeeId(11);
    d25::Type_Dpn_obj e = notice("A", 3, "200", 7);
    e.SetEmployeeId(11);
    e.Fields().set(d25::INCAPACITY_TO, core::WordToDate(packed_date(14, 12, 2026)));
    d25::Type_Dpn_obj b = notice("B", 1, "300", 8);
    // No employee is set on this notice, so its personal number column stays blank in the grid.
    b.SetIncapacityFrom(packed_date(2, 12, 2026));
    d25::Type_Dpn_obj s = notice("B", 6, "400", 8);
    d25::Type_Dpn_obj none = notice("C", 2, "", 9, packed_date(3, 12, 2026));
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes({a, d, e, b, s, none});
    std::ofstream(root + "MZ_DPN25.LCK") << "";
  }
  void TearDown() override {
    // The installed callbacks hold a pointer to this fixture, which is destroyed after the test.
    // Leaving them in the context would let a later screen call into a dead object.
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows = choose_cases_;
    base::CurrentAppContext().LayerOpeners<TNotificationListOpeners25>().choose_notice_rows = choose_notices_;
    base::CurrentAppContext().LayerOpeners<TNotificationListOpeners25>().print_notifications = nullptr;
    ReportCompanyTest::TearDown();
  }
  // The grid has one column before the named ones, hence the shift by one from the column index.
  static std::string Cell(TNotDpnKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  // Joins identifier, kind and personal number for each row, skipping header row 0. Sorting makes
  // the result independent of the order in which the grid shows the notices.
  static std::vector<std::string> Rows(TNotDpnKovraRoluj& s) {
    std::vector<std::string> rows;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      rows.push_back(Cell(s, "12304", r) + " " + Cell(s, "12303", r) + " " + Cell(s, "4", r));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // Returns the grid row, 1 or higher, or -1 when no row carries the identifier.
  static int RowOf(TNotDpnKovraRoluj& s, const std::string& id) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, "12304", r) == id) return r;
    return -1;
  }
  // Opens the case list; `during_notices` runs on the notification list it
  // opens with action 6 on the case of `case_id`.
  void FromCaseList(int case_id, const std::function<void(TNotDpnKovraRoluj&)>& during_notices) {
    // The timer is queued before the list is shown because the show call returns only after the
    // form closes; the callback runs inside its event loop. That also keeps the captured
    // references valid.
    QTimer::singleShot(0, [&, case_id] {
      TDPNKovraRoluj* s = SickLeaveCaseListScreen();
      if (s == nullptr || !s->Form) return;
      for (int r = 1; r < s->Form->Stringgrid->RowCount(); ++r)
        if (s->Form->Stringgrid->GetCells(s->ColumnIndexByName(kCaseKeyColumn) + 1, r) == std::to_string(case_id))
          s->Form->Stringgrid->SetRow(r);
      // Same pattern one level deeper: the click opens the notification list and does not return
      // until that list is closed, so its callback must already be waiting.
      QTimer::singleShot(0, [&] {
        TNotDpnKovraRoluj* n = NotificationListScreen();
        if (n == nullptr || !n->Form) return;
        during_notices(*n);
        n->Form->close();
      });
      s->Frame()->BtTabNotif->click();
      s->Form->close();
    });
    tableview::TExtTableIndexFilter filter;
    ShowSickLeaveCaseList("W195T", &filter, places);
    (void)CloseSickLeaveCaseList();
  }

  std::string root;
  CaseListPlaces places;
  int case_choice = 2, notice_choice = 2;
  std::vector<std::vector<std::string>> printed;

 private:
  // Member initialisers run at construction, before SetUp replaces the openers, so these two keep
  // the original functions for TearDown.
  const std::function<int(const std::vector<std::string>&, int)> choose_cases_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows;
  const std::function<int(const std::vector<std::string>&, int)> choose_notices_ =
      base::CurrentAppContext().LayerOpeners<TNotificationListOpeners25>().choose_notice_rows;
};

TEST_F(SickLeaveNotificationList, TheCaseListShowsTheChosenCasesNotices) {
  std::vector<std::string> rows;
  case_choice = 2;  // "Jen aktuální položku (řádek)"
  FromCaseList(7, [&](TNotDpnKovraRoluj& n) { rows = Rows(n); });
  // Employee 11 has personal number 101 in the master, which gives "100 Vznik 101". Notices 300
  // and 400 of case 8 and the one without identifier are left out.
  EXPECT_EQ(rows, (std::vector<std::string>{"100 Vznik 101", "150 Trvání 101", "200 Ukončení 101"}));
}

TEST_F(SickLeaveNotificationList, UnreadChoiceFollowsTheReadMarks) {
  // The entry pairs notice 300 with its case 8. Only the notice listed here is shown, although the
  // cursor stands on case 7; notice 400 of the same case is absent too.
  std::ofstream(root + kNotificationReadMarks) << "300=8\r\n";
  std::vector<std::string> rows;
  case_choice = 3;  // "Jen nepřečtené"
  FromCaseList(7, [&](TNotDpnKovraRoluj& n) { rows = Rows(n); });
  // The trailing space is the blank personal number, not a typing slip.
  EXPECT_EQ(rows, (std::vector<std::string>{"300 Vznik "}));
}

TEST_F(SickLeaveNotificationList, AloneItShowsTheFileAndPrintsTheChosen) {
  bool shown = false;
  std::vector<bool> cancelled;
  std::string no_id;
  QTimer::singleShot(0, [&] {
    TNotDpnKovraRoluj* n = NotificationListScreen();
    if (n == nullptr || !n->Form) return;
    shown = true;
    // The cancellation query takes a record index, so the grid row has to be translated first.
    for (const char* id : {"300", "400"}) cancelled.push_back(n->IsRowCancelled(n->Form->Stringgrid->GetCellRecordIndex(1, RowOf(*n, id))));
    const int none = RowOf(*n, "- není -");
    no_id = none > 0 ? Cell(*n, "12303", none) : "";
    // The row without an identifier is never printed.
    n->Form->Stringgrid->SetRow(none);
    n->ExecuteAction(34);
    n->Form->Stringgrid->SetRow(RowOf(*n, "150"));
    // This is the first action to add a batch, holding just the current row 150, since
    // notice_choice is still 2.
    n->ExecuteAction(34);
    // Choice 0 takes all rows, so the next action prints the whole list whatever row is current.
    notice_choice = 0;
    n->ExecuteAction(2);
    n->Form->close();
  });
  ShowNotificationList("W197T", nullptr, nullptr, places.notice_file, root + kNotificationReadMarks);
  (void)CloseNotificationList();
  // Stops here if the callback never reached the form; the values checked below would otherwise be
  // empty defaults.
  ASSERT_TRUE(shown);
  EXPECT_EQ(no_id, "Trvání");
  // A start is cancelled by the cancellation in force, which itself shows
  // as cancelled.
  EXPECT_EQ(cancelled, (std::vector<bool>{false, true}));
  // Three actions leave two batches, because the row without identifier produces none. The fatal
  // check also guards the indexing that follows.
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], std::vector<std::string>{"150"});
  std::vector<std::string> all = printed[1];
  std::sort(all.begin(), all.end());
  // Every notice with an identifier, the current states the case list
  // wrote included.
  EXPECT_TRUE(std::find(all.begin(), all.end(), "") == all.end());
  EXPECT_TRUE(std::find(all.begin(), all.end(), "400") != all.end());
  EXPECT_TRUE(dialogs->saw("Nejsou vybrány položky."));
}

}  // namespace
}  // namespace pel::sickleave::screens
