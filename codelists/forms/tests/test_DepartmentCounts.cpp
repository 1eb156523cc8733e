// The departments with their employee counts over fixture files: the counts
// beside each department, the refused department number 0, what saving
// writes, and the opening by form number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/DepartmentCountsScreen.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using DepartmentCountsRows = std::vector<std::vector<std::string>>;

namespace {


// Drives the departments screen over files written anew for each test. The constructor stores
// three employees and three departments, Open queues a callback that works on the screen while its
// form is up, and Stored reads the departments back through a new list, so a test can compare what
// the grid showed with what was saved. The application context, the company parameters and the
// registered form openers outlive a single test, so whatever is set there is undone afterwards.
struct DepartmentCounts : pel::codelists::testing::CodeListTest {
  DepartmentCounts() {
    // Department 120 gets two employees, in states 1 and 12, department 300 one in state 30, and
    // 400 nobody. The counts expected in the first test rest on exactly this spread.
    fixture.WriteMaster({{.id = 1, .oscis = 1, .utvar = 120, .name = "Adam", .pracstav = 1},
                         {.id = 2, .oscis = 2, .utvar = 120, .name = "Bedřich", .pracstav = 12},
                         {.id = 3, .oscis = 3, .utvar = 300, .name = "Cyril", .pracstav = 30}},
                        3);
    const std::string path = fixture.company().params().GetDepartmentsFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream creates or empties the file and closes it at once, so the Load below
    // starts from a file without departments and must still report Loaded.
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    pd::TExtObjectListNazUt list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& [number, name] : {std::pair{120, "Výroba"}, std::pair{300, "Sklad"}, std::pair{400, "Správa"}}) {
      auto d = std::make_unique<pd::Type_NazUt_obj>();
      d->SetNumber(number);
      d->SetName(name);
      list.Add(std::move(d));
    }
    EXPECT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
    // This hook sits in the application context, not in the fixture, which is why the destructor
    // has to clear it.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  }
  ~DepartmentCounts() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::params::ResetCompanyParams();
  }
  void Open(const std::function<void(cl::TSesStrKovraRoluj&)>& during) {
    // The timer is queued before the opening call because that call returns only after the form
    // has closed; the callback runs in its event loop. Capturing by reference is valid for the
    // same reason: Open's arguments are still alive then.
    QTimer::singleShot(0, [&] {
      auto* s = cl::DepartmentCountsScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenDepartmentCounts("W130T", false, "", nullptr, nullptr, -1);
    (void)cl::CloseDepartmentCounts();
  }
  // Names are trimmed here, so comparisons made through this method ignore blanks around a name.
  DepartmentCountsRows Stored() {
    pd::TExtObjectListNazUt list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    DepartmentCountsRows out;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back({std::to_string(list.RecordAt(i)->GetNumber()), pel::core::TrimSpaces(list.RecordAt(i)->GetName())});
    return out;
  }

};

}  // namespace

TEST_F(DepartmentCounts, EachDepartmentShowsItsEmployeeCountsAndSavingKeepsOnlyNumberAndName) {
  DepartmentCountsRows shown;
  // Starts as true so that the check below fails if the callback never reached the screen.
  bool counts_editable = true;
  Open([&](cl::TSesStrKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      shown.emplace_back();
      for (int c = 1; c < g.ColCount(); ++c) shown.back().push_back(g.GetCells(c, r));
    }
    // ColumnIndexByName counts from 0 while grid column 0 holds no data column, hence the + 1.
    counts_editable = g.GetColumnEditable(s.ColumnIndexByName("NUTx3") + 1);
    s.Form->ZapVypEditClick();
    // Row 3 is department 400, the last of the three.
    g.SetCells(s.ColumnIndexByName("NUT02") + 1, 3, "  Správa budov ");
    // The cell was written directly rather than typed, so the test marks the data as changed
    // itself before the form closes.
    s.SetChangedFlag(true);
  });
  // Department 120 shows 1 and 1 for its two employees, 300 shows 1, 0, 0 for its single one, and
  // 400 stays in the list with zeros.
  EXPECT_EQ(shown, (DepartmentCountsRows{{"120", "Výroba", "1", "1", "0"}, {"300", "Sklad", "1", "0", "0"}, {"400", "Správa", "0", "0", "0"}}));
  EXPECT_FALSE(counts_editable);
  EXPECT_EQ(Stored(), (DepartmentCountsRows{{"120", "Výroba"}, {"300", "Sklad"}, {"400", "Správa budov"}}));
}

TEST_F(DepartmentCounts, DepartmentNumberZeroIsRefused) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* left;
  };
  Open([&](cl::TSesStrKovraRoluj& s) {
    // An accepted or refused number is left trimmed, and an empty text passes: it does not count
    // as zero.
    for (const Case& c : {Case{" 0 ", false, "0"}, Case{" 15 ", true, "15"}, Case{"", true, ""}}) {
      SCOPED_TRACE(c.typed);
      host->clear();
      std::string text = c.typed, message;
      // Starting from the opposite of the expected answer makes a check that leaves the flag
      // untouched fail.
      bool accepted = !c.accepted;
      s.CheckEditedCell(1, 1, true, message, accepted, "NUT01", text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(text, c.left);
      EXPECT_EQ(Messages(), c.accepted ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Číslo střediska nesmí být nula !!!"});
    }
  });
}

TEST_F(DepartmentCounts, OpensByFormNumber) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(129);
  ASSERT_NE(opener, nullptr);
  // A value no grid can report, which tells a screen that never opened from an empty one.
  int rows = -1;
  QTimer::singleShot(0, [&] {
    auto* s = cl::DepartmentCountsScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 129;
  call.table_code = "W130T";
  call.mode = -1;
  // The form was closed without SetClosedFlag, and the opener has to answer false.
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(rows, 3);
  tv::ClearTableFormOpeners();
}

// While the virtual master keeps the departments shared the screen edits
// departments of its own: a row the user adds is saved, and the departments
// loaded afterwards show it.
TEST_F(DepartmentCounts, WithTheVirtualMasterInUseARowAddedIsSavedAndShared) {
  tv::InstallSharedMasterLoader();
  pel::base::TGlobal global;
  // The new global object lives on this test's stack, so the previous one is kept and put back
  // before the test ends.
  pel::base::TGlobal* before = pel::base::SetGlobal(&global);
  tv::TExtTableIndexFilter shared;
  (void)tv::SetSharedMasterView(&shared);
  global.UseVirtualMaster = global.VirtualMasterLoaded = global.CacheUnits = true;
  pd::TExtObjectListNazUt earlier;
  ASSERT_EQ(earlier.Load(nullptr), pel::core::LoadResult::Loaded);
  // A list that does not own its records confirms that sharing is in effect; without that the rest
  // would prove nothing.
  ASSERT_FALSE(earlier.OwnsObjects());
  Open([&](cl::TSesStrKovraRoluj& s) {
    auto& f = *s.Form;
    auto& g = *f.Stringgrid;
    QApplication::setActiveWindow(&f);
    g.setFocus();
    // The shortcut is sent only when the form is not editing yet, since the mode has to be on
    // afterwards.
    if (!f.Edit.EditMode()) QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);  // unless it opened editing
    ASSERT_TRUE(f.Edit.EditMode());
    // Return opens the cell's editor and a second Return ends the typing. The assertion inside
    // leaves only this lambda, not the test.
    const auto type = [&](const char* column, int row, const QString& text) {
      g.SetRow(row);
      g.SetCol(s.ColumnIndexByName(column) + 1);
      g.setFocus();
      QTest::keyClick(&g, Qt::Key_Return);
      ASSERT_NE(g.InplaceEditor(), nullptr);
      QTest::keyClicks(g.InplaceEditor(), text);
      QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
    };
    // The cursor stands on 400 in row 3; the inserted row takes number 3 and 400 moves to 4, so
    // both values are typed into row 3.
    g.SetRow(3);
    QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);  // a new row above the last one
    type("NUT01", 3, "350");
    type("NUT02", 3, "Dilna");
    QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  pd::TExtObjectListNazUt later;
  ASSERT_EQ(later.Load(nullptr), pel::core::LoadResult::Loaded);
  EXPECT_FALSE(later.OwnsObjects());
  DepartmentCountsRows shown;
  for (int i = 0; i < later.Count(); ++i)
    shown.push_back({std::to_string(later.RecordAt(i)->GetNumber()), later.RecordAt(i)->GetName()});
  const DepartmentCountsRows saved{{"120", "Výroba"}, {"300", "Sklad"}, {"350", "Dilna"}, {"400", "Správa"}};
  EXPECT_EQ(shown, saved);
  (void)tv::SetSharedMasterView(nullptr);
  pel::base::SetGlobal(before);
  pel::base::SetDefaultVirtualMasterHooks({}, {});
  // Compared once more after the shared view and the global object have been put back, so the
  // result no longer depends on the sharing set up above.
  EXPECT_EQ(Stored(), saved);
}
