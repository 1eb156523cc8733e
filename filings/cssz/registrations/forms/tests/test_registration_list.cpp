// The list screen of the registration notices of the 2026 layout opened as
// table form 219 over a written notice file: titles and rows, the row key
// that joins two notices of one employee and kind, the cancellation of the
// current and of the marked rows, the new variable symbol with its checks,
// the export scopes and the agreements switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/frames/FrameDolni.h"
#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/PropertiesRegistrace.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "testsupport/main/test_dirs.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/tests/socpo26_notice_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::registrations {
namespace {

namespace pd = payrolldata;
using pd::test::SocPO26NoticeSpec;
using Bytes = std::vector<std::uint8_t>;

class RegistrationNoticeList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 55, .name = "NOVÁK JAN", .pracpomer = 1},
                        {.id = 12, .oscis = 56, .name = "MALÁ EVA", .pracpomer = 2},
                        {.id = 13, .oscis = 57, .name = "DLOUHÝ PETR", .pracpomer = 22}});
    tableview::ClearTableFormOpeners();
    RegisterRegistrationNoticeList();
    // The lower frames the program registers at its start.
    mainwindow::RegisterLowerFrames();
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor = editor_;
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  static std::string Path(int type) { return base::StartParams().GetPrh26FilePath(static_cast<std::uint8_t>(type)); }
  static void Write(int type, const std::vector<SocPO26NoticeSpec>& notices) {
    pd::test::write_bytes_making_folder(Path(type), pd::test::SocPO26NoticeFile(notices));
  }
  // Employee 55: two entries (one already cancelled) and a small-scope
  // entry; 56 and 57 an entry each.
  static std::vector<SocPO26NoticeSpec> Five() {
    return {{.personal_number = 55, .kind = 3, .employee_id = 11},
            {.personal_number = 56, .kind = 3, .employee_id = 12},
            {.personal_number = 55, .kind = 3, .small_scope = true, .employee_id = 11},
            {.personal_number = 57, .kind = 3, .employee_id = 13},
            {.personal_number = 55, .kind = 3, .cancelled = 1, .employee_id = 11}};
  }
  // Opens form 219 for a notice type; `during` runs on the shown screen,
  // which then closes.
  void Open(int type, const std::function<void(TSocPOKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TSocPOKovraRoluj* s = RegistrationNoticeListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kRegistrationListForm;
    call.table_code = "W220T";
    call.variant = static_cast<std::uint8_t>(type);
    call.mode = 36;
    (void)(*tableview::TableFormOpener(kRegistrationListForm))(call);
  }
  static int Col(TSocPOKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TSocPOKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  // The grid row of a notice ("55/43", "55/3x" for the cancelled one):
  // the grid sorts its rows, the file keeps its order.
  static int RowOf(TSocPOKovraRoluj& s, const std::string& notice) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (NoticeOfRow(s, r) == notice) return r;
    return -1;
  }
  static std::string NoticeOfRow(TSocPOKovraRoluj& s, int r) {
    return Cell(s, "SP001", r) + "/" + Cell(s, "SP2MR", r) + (Cell(s, "SP046", r).empty() ? "" : "x");
  }
  // A column's cells by notice, as the file has them.
  static std::vector<std::string> ByNotice(TSocPOKovraRoluj& s, const char* ident,
                                           const std::vector<std::string>& notices) {
    std::vector<std::string> out;
    for (const std::string& n : notices) {
      const int r = RowOf(s, n);
      out.push_back(r > 0 ? Cell(s, ident, r) : "<no row>");
    }
    return out;
  }
  static std::vector<std::string> Column(TSocPOKovraRoluj& s, const char* ident) {
    std::vector<std::string> out;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) out.push_back(Cell(s, ident, r));
    return out;
  }
  // The cancel marks of the notices in file order.
  static std::vector<int> MarksInFile(int type, int count) {
    const Bytes file = pd::test::file_bytes(Path(type));
    std::vector<int> out;
    for (int i = 1; i <= count; ++i) out.push_back(pd::test::SocPO26FileByte(file, i, pd::test::kFileCancelMark));
    return out;
  }
  bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text == text) return true;
    return false;
  }
  bool shown = false;

 private:
  const std::function<pd::Type_SocPO26_obj*(TSocPOKovraRoluj&, std::int64_t)> editor_ =
      base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor;
};

TEST_F(RegistrationNoticeList, TitlesColumnsAndRows) {
  struct Case {
    int type;
    const char* title;
    bool symbol_column;
  } cases[] = {
      {3, "Aktualizace / Export / Tisk sestav - nástup", false},
      {7, "Aktualizace / Export / Tisk sestav - výběr hlášení", true},
      {9, "Aktualizace / Export / Tisk sestav - převod", true},
      {15, "Aktualizace / Export / Tisk sestav - Nenastoupení(předregistrace)", false},
  };
  const std::vector<std::string> notices = {"55/3", "56/3", "55/43", "57/3", "55/3x"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Write(c.type, Five());
    std::string title;
    int option = -1, rows = 0;
    bool symbol = false;
    std::vector<std::string> activities, activities_cssz;
    Open(c.type, [&](TSocPOKovraRoluj& s) {
      title = s.Setup.Title;
      option = s.GetExportOption();
      symbol = s.ColumnIndexByName("27ee") >= 0;
      rows = s.Form->Stringgrid->RowCount() - 1;
      activities = ByNotice(s, "Y3f", notices);
      activities_cssz = ByNotice(s, "27ff", notices);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(option, c.type);
    EXPECT_EQ(symbol, c.symbol_column);
    EXPECT_EQ(rows, 5);
    // Every notice has its row (the small-scope one under kind 43, the
    // cancelled one marked); the kind of activity is the master record's.
    EXPECT_EQ(activities, (std::vector<std::string>{"1", "2", "1", "22", "1"}));
    EXPECT_EQ(activities_cssz, std::vector<std::string>(5, "1"));
  }
  EXPECT_EQ(RegistrationListTitle(0), "Aktualizace / Export / Tisk sestav přihlášek - odhlášek k nem. poj.");
  EXPECT_EQ(RegistrationListTitle(16), RegistrationListTitle(0));
}

TEST_F(RegistrationNoticeList, AFileWithoutNoticesOpensNoForm) {
  Write(4, {});
  Open(4, nullptr);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Said("Aktualizace / Export / Tisk sestav - výstup\r" + std::string(kNoRegistrationNotices)));
  EXPECT_EQ(RegistrationNoticeListScreen(), nullptr);
}

// Cancelling the current row cancels every notice of its key (both entries
// of employee 55, not the small-scope one); marked rows follow the first
// marked row: it is cancelled, so all of them are restored.
TEST_F(RegistrationNoticeList, CancelAndRestoreByRowKey) {
  Write(3, Five());
  std::vector<int> after_toggle, after_marked;
  std::vector<std::string> cells_toggle, cells_marked;
  std::string cell_toggle;
  Open(3, [&](TSocPOKovraRoluj& s) {
    const int first = RowOf(s, "55/3"), small = RowOf(s, "55/43"), other = RowOf(s, "56/3");
    s.Form->Stringgrid->SetRow(first);
    s.ExecuteAction(3);
    after_toggle = MarksInFile(3, 5);
    cells_toggle = Column(s, "SP046");
    cell_toggle = Cell(s, "SP046", first);
    // The first marked row is now cancelled: all marked rows are restored.
    for (int r : {first, small, other}) s.Form->Stringgrid->MarkRow(r, 1);
    s.ExecuteAction(4);
    after_marked = MarksInFile(3, 5);
    cells_marked = Column(s, "SP046");
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(after_toggle, (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(cell_toggle, kCancelledText);
  EXPECT_EQ(std::count(cells_toggle.begin(), cells_toggle.end(), std::string(kCancelledText)), 2);
  // The cancelled notice of the first row's key goes with it, marked or not.
  EXPECT_EQ(after_marked, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(cells_marked, std::vector<std::string>(5, ""));
}

// The symbol is asked again after each refusal; the accepted one goes to
// every notice of the marked rows' keys and into their cells.
TEST_F(RegistrationNoticeList, NewVariableSymbolOfTheMarkedRows) {
  Write(9, Five());
  dialogs->queue_text("-1");
  dialogs->queue_text("00000000001");
  dialogs->queue_text("2147483648");
  dialogs->queue_text(" 0000000001 ");
  std::vector<std::string> cells;
  Bytes file;
  Open(9, [&](TSocPOKovraRoluj& s) {
    s.ExecuteAction(5);  // nothing marked yet
    s.Form->Stringgrid->MarkRow(RowOf(s, "55/3"), 1);
    s.Form->Stringgrid->MarkRow(RowOf(s, "57/3"), 1);
    s.ExecuteAction(5);
    cells = ByNotice(s, "27ee", {"55/3", "56/3", "55/43", "57/3", "55/3x"});
    file = pd::test::file_bytes(Path(9));
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said(kChooseRowsFirst));
  EXPECT_TRUE(Said(pd::kVariableSymbolNotNumber));
  EXPECT_TRUE(Said(pd::kVariableSymbolTooLong));
  EXPECT_EQ(cells, (std::vector<std::string>{"0000000001", "", "", "0000000001", "0000000001"}));
  std::vector<std::string> stored;
  for (int i = 1; i <= 5; ++i) stored.push_back(pd::test::SocPO26FileText(file, i, pd::test::kFileVariableSymbol));
  EXPECT_EQ(stored, (std::vector<std::string>{"0000000001", "", "", "0000000001", "0000000001"}));
  // The row of the other notice of the first key shows it too.
}

// A cancelled question changes nothing.
TEST_F(RegistrationNoticeList, ACancelledSymbolQuestionChangesNothing) {
  Write(7, Five());
  dialogs->queue_text(std::nullopt);
  const Bytes before = pd::test::file_bytes(Path(7));
  std::vector<std::string> cells;
  Bytes after;
  Open(7, [&](TSocPOKovraRoluj& s) {
    s.Form->Stringgrid->MarkRow(2, 1);
    s.ExecuteAction(5);
    cells = Column(s, "27ee");
    after = pd::test::file_bytes(Path(7));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(after, before);
  EXPECT_EQ(cells, std::vector<std::string>(5, ""));
}

// Each scope's index list holds every notice of the chosen keys, in the
// order of the chosen rows; scope 4 answers nothing and says nothing.
TEST_F(RegistrationNoticeList, ExportScopes) {
  Write(3, Five());
  auto numbers_of = [](TSocPOKovraRoluj& s) {
    std::vector<std::string> out;
    pd::TExtObjectListSocPO26& list = s.Notices();
    core::TExtObjectList* chosen = list.GetIndexList(list.PrectiIndexOL());
    for (int i = 0; chosen != nullptr && i < chosen->Count(); ++i) {
      auto* n = static_cast<pd::Type_SocPO26_obj*>(chosen->Items(i));
      out.push_back(std::to_string(n->Record().PersonalNumber()) + "/" + std::to_string(n->Record().KindCode()) +
                    (n->Record().u8(pd::SocPO26Layout::kCancelMark) ? "x" : ""));
    }
    return out;
  };
  struct Result {
    bool data = false;
    std::vector<std::string> notices;
  };
  Result current, marked, checked, all, none, nothing_marked;
  bool warned = false;
  std::vector<std::string> grid_order;
  Open(3, [&](TSocPOKovraRoluj& s) {
    auto take = [&](int scope) {
      Result r;
      tableview::TExtTableIndexFilter* d = s.GetExportData(scope);
      r.data = d != nullptr;
      if (d) r.notices = numbers_of(s);
      return r;
    };
    nothing_marked = take(1);
    warned = Said(kNoChosenNotices);
    s.Form->Stringgrid->SetRow(RowOf(s, "55/3x"));  // the cancelled entry of 55
    current = take(2);
    s.Form->Stringgrid->MarkRow(RowOf(s, "57/3"), 1);
    s.Form->Stringgrid->MarkRow(RowOf(s, "55/43"), 1);
    marked = take(1);
    s.Form->Stringgrid->SetCellCheckMark(0, RowOf(s, "56/3"), 1);
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) grid_order.push_back(NoticeOfRow(s, r));
    checked = take(5);
    all = take(0);
    dialogs->clear();
    none = take(4);
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(nothing_marked.data);
  EXPECT_TRUE(warned);
  EXPECT_EQ(current.notices, (std::vector<std::string>{"55/3", "55/3x"}));
  // In the grid's order; a key's notices in the order of the file.
  std::vector<std::string> marked_expected;
  for (const std::string& n : grid_order)
    if (n == "55/43" || n == "57/3") marked_expected.push_back(n);
  EXPECT_EQ(marked.notices, marked_expected);
  EXPECT_EQ(checked.notices, (std::vector<std::string>{"56/3"}));
  std::vector<std::string> all_expected;
  for (const std::string& n : grid_order) {
    if (n == "55/3x") continue;  // goes with the first row of its key
    all_expected.push_back(n);
    if (n == "55/3") all_expected.push_back("55/3x");
  }
  EXPECT_EQ(all.notices, all_expected);
  EXPECT_FALSE(none.data);
  EXPECT_TRUE(dialogs->entries().empty());
}

// With the lower frame's agreements switch on, the rows of kind of
// activity 2 and 22 leave the grid; off again brings them back.
TEST_F(RegistrationNoticeList, TheAgreementsSwitch) {
  Write(3, Five());
  std::vector<std::string> hidden, again;
  Open(3, [&](TSocPOKovraRoluj& s) {
    auto* box = s.Form->findChild<QCheckBox*>("ChBFiltrujDPP");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    hidden = Column(s, "SP001");
    QTest::mouseClick(box, Qt::LeftButton);
    again = Column(s, "SP001");
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(hidden, (std::vector<std::string>{"55", "55", "55"}));
  EXPECT_EQ(again.size(), 5u);
}

// The editor gets the current row's key; types 7 and 8 take the notice's
// kind code back into the row, others leave the cell.
TEST_F(RegistrationNoticeList, TheItemEditorOfTheCurrentRow) {
  for (int type : {7, 3}) {
    SCOPED_TRACE(type);
    Write(type, Five());
    std::int64_t asked = 0;
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().open_item_editor = [&](TSocPOKovraRoluj& s,
                                                                                              std::int64_t key) {
      asked = key;
      pd::Type_SocPO26_obj* n = pd::SocPO26RecordAt(s.Notices(), 2, -1);
      n->Record().set(pd::socpo26::DRUH_PRIHLASKY, 5);  // the editor made it a change
      return n;
    };
    std::string cell;
    Bytes file;
    Open(type, [&](TSocPOKovraRoluj& s) {
      const int row = RowOf(s, "55/43");
      s.Form->Stringgrid->SetRow(row);
      s.ExecuteAction(1);
      cell = Cell(s, "SP2MR", row);
      file = pd::test::file_bytes(Path(type));
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(asked, 5543);
    EXPECT_EQ(cell, type == 7 ? "45" : "43");
    // The screen writes what the editor left in the notice.
    ASSERT_GT(file.size(), 4 * pd::test::kSocPO26Slot);
    EXPECT_EQ(pd::test::SocPO26FileByte(file, 3, pd::socpo26file::DRUH_PRIHLASKY), 5);
  }
}

// The editor opens on the row's own notice: the small-scope entry of
// employee 55 (key 5543), not his ordinary entry, and is captioned with the
// notice's name; a key without a notice opens nothing.
TEST_F(RegistrationNoticeList, TheItemEditorOpensTheRowsOwnNotice) {
  std::vector<SocPO26NoticeSpec> notices = Five();
  notices[0].surname = "Velky";
  notices[2].surname = "Maly";
  Write(3, notices);
  jmhz::LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  std::string caption;
  std::string tree_name;
  bool no_notice_opened = true;
  Open(3, [&](TSocPOKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "55/43"));
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      if (editor == nullptr) return;
      caption = editor->windowTitle().toStdString();
      if (QWidget* tree = editor->findChild<QWidget*>("VST3")) tree_name = tree->objectName().toStdString();
      editor->close();
    });
    s.ExecuteAction(1);
    no_notice_opened = OpenRegistrationItemEditor(s, 9903) != nullptr;
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(caption, "Editace registrace zam.: Maly  (55)");
  EXPECT_EQ(tree_name, "VST3");
  EXPECT_FALSE(no_notice_opened);
  jmhz::ResetCatalogueData();
}

}  // namespace
}  // namespace pel::filings::registrations
