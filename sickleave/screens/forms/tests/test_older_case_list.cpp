// The older sick-leave case list (action 639, table form 194) offscreen over
// a written file of the older layout: the same screen design as the 2025
// list, with the differences of its generation (its import and hand-over
// folder, the missing column "Dat.reg.", the day-count marks of every
// benefit kind, the notices chosen for the current row, its sick-day
// export) and its notification list.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/engine/U_Tally.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/screens/forms/tests/case_list_places.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::screens {
namespace {

namespace fs = std::filesystem;
namespace older_test = dpn::test;
using Older = TDPNKovraRolujOlder;

class OlderSickLeaveCaseList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    mainwindow::RegisterButtonFrames();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    root = period.data_dir() + "sick/";
    fs::create_directories(root + "DZDPN");
    fs::create_directories(root + "DZDPN25");
    places = test::DecemberPlaces(root);
    places.notice_file = root + "MZ_DPN.DTA";
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows =
        [this](const std::vector<std::string>&, int) { return choice; };
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().edit_access_state = [] { return 0; };
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows = choose_;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().edit_access_state = access_;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().open_notification_list = notifications_;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_export_file = ask_export_;
    tableview::ClearTableFormOpeners();
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files = import25_;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().import_new_files = import_;
    ReportCompanyTest::TearDown();
  }
  // Case 7: a sickness of employee 11 from the 10th to the 14th, an injury
  // at work, with its attachment; case 8: a running sickness of employee 12
  // since 20 November; case 9: a maternity benefit (VPM) without an
  // employee, its note saying quarantine.
  static std::string Notices() {
    dpn::Type_Dpn_obj a = older_test::notice("A", 1, "100", 7);
    a.SetEmployeeId(11);
    a.SetIncapacityFrom(older_test::packed_date(10, 12, 2026));
    a.Fields().set(dpn::WORK_INJURY, static_cast<std::uint8_t>(1));
    dpn::Type_Dpn_obj a_end = older_test::notice("A", 3, "200", 7, older_test::packed_date(14, 12, 2026));
    a_end.SetEmployeeId(11);
    a_end.SetIncapacityFrom(older_test::packed_date(10, 12, 2026));
    dpn::Type_Dpn_obj a_att = older_test::notice("A", 4, "250", 7);
    a_att.SetEmployeeId(11);
    a_att.SetIncapacityFrom(older_test::packed_date(10, 12, 2026));
    dpn::Type_Dpn_obj b = older_test::notice("B", 1, "300", 8);
    b.SetEmployeeId(12);
    b.SetIncapacityFrom(older_test::packed_date(20, 11, 2026));
    dpn::Type_Dpn_obj c = older_test::notice("C", 1, "400", 9, 0, 4);
    c.SetIncapacityFrom(older_test::packed_date(20, 12, 2026));
    c.SetRemark("karantena");
    return dpn::test::file_bytes({a, a_end, a_att, b, c});
  }
  void WriteNotices(const std::string& file) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << Notices();
    std::ofstream(fs::path(file).replace_extension(".LCK")) << "";
  }
  void Open(const std::function<void(Older&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      Older* s = OlderSickLeaveCaseListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      if (s->Form) s->Form->close();
    });
    tableview::TExtTableIndexFilter filter;
    ShowOlderSickLeaveCaseList("W195T", &filter, places);
    reopen = CloseOlderSickLeaveCaseList();
  }
  static std::string Cell(Older& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  static int RowOf(Older& s, int id) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, kCaseKeyColumn, r) == std::to_string(id)) return r;
    return -1;
  }
  bool Said(const std::string& text) const { return dialogs->saw(text); }

  std::string root;
  CaseListPlaces places;
  int choice = 0;
  bool shown = false, reopen = false;

 private:
  const std::function<int(const std::vector<std::string>&, int)> choose_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows;
  const std::function<int()> access_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().edit_access_state;
  const std::function<void(Older&)> notifications_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().open_notification_list;
  const std::function<bool(std::string&, std::string&, int&)> ask_export_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_export_file;
  const std::function<void(const CaseListPlaces&)> import_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().import_new_files;
  const std::function<void(const CaseListPlaces&)> import25_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files;
};

// The main window's action 639 reaches table form 194, which imports the
// older hand-over folder only and opens the list over MZ_DPN.DTA.
TEST_F(OlderSickLeaveCaseList, Action639OpensTheOlderListAfterItsOwnImport) {
  const base::TParamSpust_obj& sp = base::StartParams();
  WriteNotices(sp.GetDpnFilePath());
  std::vector<std::string> older_imports;
  int imports_2025 = 0;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().import_new_files =
      [&](const CaseListPlaces& p) {
        older_imports = {p.notice_file, p.dzdpn_dir};
      };
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files = [&](const CaseListPlaces&) {
    ++imports_2025;
  };
  RegisterSickLeaveCaseList();
  int rows = 0, columns = 0;
  QTimer::singleShot(0, [&] {
    Older* s = OlderSickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->Cases().Count();
    columns = s->Form->Stringgrid->ColCount();
    s->Form->close();
  });
  const mainwindow::MenuAction* action = mainwindow::FindMenuAction(639);
  ASSERT_NE(action, nullptr);
  const mainwindow::ParsedActionCommand parsed = mainwindow::ParseActionCommand(action->command);
  ASSERT_EQ(mainwindow::ActionRangeOf(parsed.code), mainwindow::ActionRange::Table);
  mainwindow::RunTableAction(parsed.code - 1000);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(older_imports, (std::vector<std::string>{sp.GetDpnFilePath(), sp.GetDzdpnDir()}));
  EXPECT_EQ(imports_2025, 0);
  EXPECT_EQ(SickLeaveCaseListScreen(), nullptr);
  // 17 columns and the fixed column of the grid.
  EXPECT_EQ(columns, 18);
}

TEST_F(OlderSickLeaveCaseList, RowsShowTheOlderItems) {
  WriteNotices(places.notice_file);
  std::vector<std::vector<std::string>> rows;
  int registration_column = 0;
  Open([&](Older& s) {
    registration_column = s.ColumnIndexByName("17");
    for (int id : {7, 8, 9}) {
      const int r = RowOf(s, id);
      ASSERT_GT(r, 0) << id;
      rows.push_back({Cell(s, "2", r), Cell(s, "12316", r), Cell(s, "12319", r), Cell(s, "10", r),
                      Cell(s, "12559", r), Cell(s, "12401", r), Cell(s, "12306", r), Cell(s, "14", r)});
    }
  });
  ASSERT_TRUE(shown);
  EXPECT_LT(registration_column, 0);
  // The injury marks case 7, and the quarantine note marks the VPM case
  // too: the older list marks every benefit kind. Case 8 runs for 40 days
  // without an attachment.
  const std::vector<std::vector<std::string>> expected = {
      {"101", "2026.12.10", "2026.12.14", "U 5", "", "", "A", "NEM"},
      {"102", "2026.11.20", "", "40", "?", "", "B", "NEM"},
      {"0", "2026.12.20", "", "K 10", "", "---", "---", "VPM"},
  };
  EXPECT_EQ(rows, expected);
}

// "Načíst nové eNeschopenky" looks into the older hand-over folder.
TEST_F(OlderSickLeaveCaseList, NewNoticesAreLookedForInTheOlderFolder) {
  WriteNotices(places.notice_file);
  struct Row {
    const char* folder;
    bool reopens;
  };
  for (const Row& row : {Row{"DZDPN25/", false}, Row{"DZDPN/", true}}) {
    SCOPED_TRACE(row.folder);
    dialogs->clear();
    std::ofstream(root + row.folder + "202612290001.xml") << "<x/>";
    Open([&](Older& s) { s.Frame()->BtNacistNove->click(); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(reopen, row.reopens);
    EXPECT_EQ(Said("Nebyly nalezeny nově stažené neschopenky."), !row.reopens);
  }
}

// "Import XML eNeschopenky" copies the chosen file into the older
// hand-over folder, prepares it as a DZDPN notification and reopens the list
// to import it.
TEST_F(OlderSickLeaveCaseList, AnImportedFileGoesIntoTheOlderFolder) {
  WriteNotices(places.notice_file);
  fs::create_directories(root + "picked");
  const std::string picked = root + "picked/in.xml";
  std::ofstream(picked) << "<TrvaniDpnInfoType><id>1</id></TrvaniDpnInfoType>";
  const auto ask = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_import_file;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_import_file =
      [&]() -> std::optional<std::string> { return picked; };
  Open([&](Older& s) { s.Frame()->BtImportNesch->click(); });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_import_file = ask;
  ASSERT_TRUE(shown);
  EXPECT_TRUE(reopen);
  EXPECT_FALSE(fs::exists(places.dzdpn25_dir + "in.xml"));
  std::ifstream in(places.dzdpn_dir + "in.xml");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<DZDPNOdpoved"), std::string::npos) << text.str();
}

// For the current row the older list offers the received notices of kinds
// 1, 2, 3, 5 and 6 only: the attachment of case 7 is not among them.
TEST_F(OlderSickLeaveCaseList, TheCurrentRowsNoticesLeaveTheAttachmentOut) {
  WriteNotices(places.notice_file);
  std::vector<std::string> ids;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().open_notification_list = [&](Older& s) {
    core::TExtObjectList* view = s.Notices().GetIndexList(s.Notices().PrectiIndexOL());
    for (int i = 0; view != nullptr && i < view->Count(); ++i)
      ids.push_back(dynamic_cast<dpn::Type_Dpn_obj*>(view->Items(i))->GetNotificationId());
  };
  Open([&](Older& s) {
    choice = 2;  // "Jen aktuální položku (řádek)"
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    s.ExecuteAction(6);
  });
  ASSERT_TRUE(shown);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"100", "200"}));
}

// The older attachment print asks which cases, and prints those of them
// with an attachment; the end-notice print those with the employer's end
// report.
TEST_F(OlderSickLeaveCaseList, ThePrintsAskAndKeepTheCasesWithTheirPart) {
  WriteNotices(places.notice_file);
  std::vector<std::vector<std::int32_t>> printed;
  int asked = 0;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows =
      [&](const std::vector<std::string>&, int) {
        ++asked;
        return 0;  // "Všechny"
      };
  const auto print = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases = [&](Older& s, int) {
    std::vector<std::int32_t> ids;
    core::TExtObjectList* view = s.Cases().GetIndexList(s.Cases().PrectiIndexOL());
    for (int i = 0; view != nullptr && i < view->Count(); ++i)
      ids.push_back(dynamic_cast<dpn::Type_Neschopenka_obj*>(view->Items(i))->GetIdDpn());
    printed.push_back(ids);
  };
  Open([&](Older& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 8));
    s.ExecuteAction(3);
    s.ExecuteAction(2);
  });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases = print;
  ASSERT_TRUE(shown);
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], std::vector<std::int32_t>{7});
  EXPECT_EQ(printed[1], (std::vector<std::int32_t>{7, 8, 9}));
}

// A print that fails is told, and the list goes on with all its cases.
TEST_F(OlderSickLeaveCaseList, AFailingPrintIsToldAndTheListKeepsItsCases) {
  WriteNotices(places.notice_file);
  const auto choose = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows;
  const auto print = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases;
  // "Všechny"
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows =
      [](const std::vector<std::string>&, int) { return 0; };
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases = [](Older&, int) {
    throw std::runtime_error("tiskárna není připojena");
  };
  int before = -1, after = -1;
  Open([&](Older& s) {
    before = s.Cases().CountOf(s.Cases().PrectiIndexOL());
    s.ExecuteAction(2);
    after = s.Cases().CountOf(s.Cases().PrectiIndexOL());
  });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().print_chosen_cases = print;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().choose_rows = choose;
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said(" Chyba při tisku - tiskárna není připojena"));
  EXPECT_EQ(after, before);
  EXPECT_GT(before, 0);
}

// A case added by hand to the older list: its start and current state end
// the older file with the identifier "1", the start dated as entered today,
// the state marked as having taken the start in.
TEST_F(OlderSickLeaveCaseList, ACaseEnteredByHandEndsTheOlderFile) {
  WriteNotices(places.notice_file);
  const auto hook = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().show_manual_start_entry;
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().show_manual_start_entry =
      [](Older&, dpn::Type_Dpn_obj& start) {
        start.SetDecisionNumber("RUCNI1");
        start.SetEmployeeId(11);
        start.SetIncapacityFrom(older_test::packed_date(22, 12, 2026));
        return true;
      };
  std::string current_id, day_count;
  Open([&](Older& s) {
    s.Frame()->BtPridejNesch->click();
    current_id = Cell(s, kCaseKeyColumn, s.Form->Stringgrid->Row());
    day_count = Cell(s, "10", s.Form->Stringgrid->Row());
  });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().show_manual_start_entry = hook;
  ASSERT_TRUE(shown);
  EXPECT_EQ(current_id, "10");
  EXPECT_EQ(day_count, "8");
  std::ifstream in(places.notice_file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string all = bytes.str();
  const auto length = static_cast<std::size_t>(dpn::kFileRecordLength);
  ASSERT_EQ(all.size() % length, 0u);
  const std::size_t n = all.size() / length;
  ASSERT_EQ(n, 7u);
  const dpn::Type_Dpn_obj start = older_test::image_of(all, n - 2), state = older_test::image_of(all, n - 1);
  const auto item = [](const dpn::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    (void)dpn::NoticeItemByCode(r, code, text, value);
    return text;
  };
  EXPECT_EQ((std::vector<int>{start.GetKind(), state.GetKind()}), (std::vector<int>{1, 0}));
  EXPECT_EQ(start.GetNotificationId(), "1");
  EXPECT_EQ(state.GetNotificationId(), "1");
  EXPECT_EQ((std::vector<std::int32_t>{start.GetInternalId(), state.GetInternalId()}),
            (std::vector<std::int32_t>{10, 10}));
  EXPECT_EQ(item(state, 11504), "RUCNI1");
  EXPECT_EQ(state.Fields().u8(dpn::LAST_MERGED_KIND), 1);
  EXPECT_EQ(core::GetTypDatum(start.RecordBuffer().data() + 872), (core::TYPDATUM{29, 12, 2026}));
}

// The sick days of an older case go out as those of a 2025 case; its
// injury at work gives the code 5.
TEST_F(OlderSickLeaveCaseList, SickDaysOfAnOlderCaseGoIntoTheFile) {
  WriteNotices(places.notice_file);
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpenersOlder>().ask_export_file =
      [&](std::string& name, std::string& folder, int& filter) {
        folder = root;
        name = "out.CSV";
        filter = 2;
        return true;
      };
  Open([&](Older& s) {
    choice = 2;
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    s.Frame()->BitBtn1->click();
  });
  ASSERT_TRUE(shown);
  std::ifstream in(root + "out.CSV", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "101;5;10;14;0;0;\r\n");
}

// The older notification list, reached by table form 196 over the whole
// older file: its own title, no column of the benefit kind, the older items.
TEST_F(OlderSickLeaveCaseList, TableForm196ShowsTheOlderNotices) {
  const base::TParamSpust_obj& sp = base::StartParams();
  WriteNotices(sp.GetDpnFilePath());
  RegisterSickLeaveCaseList();
  std::string title;
  int kind_column = 0;
  std::vector<std::string> end_row;
  QTimer::singleShot(0, [&] {
    TNotDpnKovraRolujOlder* n = OlderNotificationListScreen();
    if (n == nullptr || !n->Form) return;
    title = n->Setup.Title;
    kind_column = n->ColumnIndexByName("14");
    for (int r = 1; r < n->Form->Stringgrid->RowCount(); ++r) {
      const auto cell = [&](const char* id) { return n->Form->Stringgrid->GetCells(n->ColumnIndexByName(id) + 1, r); };
      if (cell(kNotificationKeyColumn) == "200") end_row = {cell("12301"), cell("12303"), cell("4"), cell("12306")};
    }
    n->Form->close();
  });
  mainwindow::RunTableAction(kOlderNotificationListForm + 1);
  EXPECT_EQ(title, "Přehledu notifikací e-neschopenek");
  EXPECT_LT(kind_column, 0);
  EXPECT_EQ(end_row, (std::vector<std::string>{"7", "Ukončení", "101", "A"}));
}

// The case list opens the older notification list over the chosen case's
// notices, whose print matches the chosen rows by their identifiers as
// numbers: the current row "300" prints the change numbered "0300" too.
TEST_F(OlderSickLeaveCaseList, TheOlderNotificationListPrintsByNumber) {
  dpn::Type_Dpn_obj b = older_test::notice("B", 1, "300", 8);
  b.SetEmployeeId(12);
  b.SetIncapacityFrom(older_test::packed_date(20, 11, 2026));
  dpn::Type_Dpn_obj change = older_test::notice("B", 5, "0300", 8);
  change.SetEmployeeId(12);
  change.SetIncapacityFrom(older_test::packed_date(20, 11, 2026));
  dpn::Type_Dpn_obj other = older_test::notice("B", 2, "301", 8, older_test::packed_date(1, 12, 2026));
  other.SetEmployeeId(12);
  other.SetIncapacityFrom(older_test::packed_date(20, 11, 2026));
  std::ofstream(places.notice_file, std::ios::binary) << dpn::test::file_bytes({b, change, other});
  std::ofstream(root + "MZ_DPN.LCK") << "";
  std::vector<std::string> printed, listed;
  const auto print = base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().print_notifications;
  const auto choose = base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().choose_notice_rows;
  base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().print_notifications =
      [&](dpn::TExtObjectListDpn& n) {
        core::TExtObjectList* view = n.GetIndexList(n.PrectiIndexOL());
        for (int i = 0; view != nullptr && i < view->Count(); ++i)
          printed.push_back(static_cast<dpn::Type_Dpn_obj*>(view->Items(i))->GetNotificationId());
      };
  base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().choose_notice_rows =
      [](const std::vector<std::string>&, int) { return 2; };
  Open([&](Older& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 8));
    QTimer::singleShot(0, [&] {
      TNotDpnKovraRolujOlder* n = OlderNotificationListScreen();
      if (n == nullptr || !n->Form) return;
      for (int r = 1; r < n->Form->Stringgrid->RowCount(); ++r)
        listed.push_back(n->Form->Stringgrid->GetCells(n->ColumnIndexByName(kNotificationKeyColumn) + 1, r));
      for (int r = 1; r < n->Form->Stringgrid->RowCount(); ++r)
        if (listed[static_cast<std::size_t>(r - 1)] == "300") n->Form->Stringgrid->SetRow(r);
      n->ExecuteAction(34);
      n->Form->close();
    });
    s.ExecuteAction(-1);
  });
  base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().print_notifications = print;
  base::CurrentAppContext().LayerOpeners<TNotificationListOpenersOlder>().choose_notice_rows = choose;
  ASSERT_TRUE(shown);
  std::sort(listed.begin(), listed.end());
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"0300", "300", "301"}));
  EXPECT_EQ(printed, (std::vector<std::string>{"0300", "300"}));
}

}  // namespace
}  // namespace pel::sickleave::screens
