// The editor's deputy ("3h - ID zástupce"): shown from the master record,
// picked in the employee selection starting on the current deputy, cleared
// by "0", saved into the record, refused in a read-only opening.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/tests/qt_test_app.h"
#include "ui/grid/KovraGrid.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

constexpr const char* kNoDeputy = "0...nemá zástupce nebo není uveden";

class EditorDeputy : public ::testing::Test {
 protected:
  // Adam (101) has deputy `deputy`; Bedřich (202) and Cyril (303) work beside him.
  void Open(std::int32_t deputy, TOpeningFacts facts = {}) {
    table.EOLKmen.reset();
    company.WriteParamFile();  // the selection list reads the company's settings
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1},
                             {.id = 202, .number = 2, .surname = "Bedřich", .ppos = 2},
                             {.id = 303, .number = 3, .surname = "Cyril", .ppos = 3}});
    auto setup = company.OpenList();
    pel::master::Type_Kmen_obj* e = setup->FindById(101);
    e->m().set_i32(kmen::IDZASTUPCE, deputy);
    EXPECT_TRUE(setup->FileStream()->WriteRecord(e->Image(), true));
    setup.reset();
    table.EOLKmen = company.OpenList();
    testing::GiveTableCodeLists(company, table);
    f.EditorTable = &table;
    f.OpenRecord(*table.EOLKmen, *table.EOLKmen->FindById(101), facts, env);
  }
  // The selection answers by the row action on the row it starts on, on a
  // given row, or is closed without a choice (row -1).
  void Answer(int row) {
    mainwindow::SetEmployeeSelectionShow([this, row](mainwindow::TabAkKmUdKovraRoluj& s) {
      ++asked;
      if (row < 0) return;
      if (row > 0) s.Form->Stringgrid->SetRow(row);
      else s.Form->FormActivate();
      s.ExecuteAction(1);
    });
  }
  ~EditorDeputy() override { mainwindow::SetEmployeeSelectionShow(nullptr); }
  std::string Shown() { return f.e_IDzastupce->text().toStdString(); }

  bool app_ = (static_cast<void>(qt_test_app()), true);  // before any widget
  EditorCompany company;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  tableview::TExtTableIndexFilter table;
  TF_Aktualizace_kmene f;
  int asked = 0;  // times the selection list was shown
};

TEST_F(EditorDeputy, TheStoredDeputyIsShownAndAMissingOneIsDropped) {
  Open(202);
  EXPECT_EQ(Shown().rfind("202...[OČ:2] ", 0), 0U) << Shown();
  EXPECT_EQ(f.GetDeputyId(), 202);
  EXPECT_EQ(f.DeputyId, 202);
  EXPECT_TRUE(f.e_IDzastupce->isReadOnly());
  EXPECT_TRUE(company.Messages().empty()) << ::testing::PrintToString(company.Messages());
  f.close();
}

TEST_F(EditorDeputy, ADeputyNotInTheListIsToldAndShownAsNone) {
  Open(999);
  EXPECT_EQ(Shown(), kNoDeputy);
  EXPECT_EQ(f.DeputyId, 0);
  ASSERT_EQ(company.Messages().size(), 1U);
  EXPECT_NE(company.Messages()[0].find("V seznamu zaměstnanců nelze nalézt hodnotu: 999"), std::string::npos);
  // Saving writes what the field shows: no deputy.
  (void)f.SaveRecord();
  EXPECT_EQ(company.ReadBack(1).m().i32(kmen::IDZASTUPCE), 0);
  f.close();
}

TEST_F(EditorDeputy, PickingAndClearingReachTheSavedRecord) {
  struct Case {
    const char* what;
    int row;            // the selection's answer (see Answer); 0 for the "0" button
    std::int32_t saved;
  };
  const Case cases[] = {
      {"the list starts on the current deputy", -2, 202},
      {"closed without a choice", -1, 202},
      {"another employee picked", 3, 303},
      {"cleared by the 0 button", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(202);
    if (c.row == 0) {
      f.b_IDzastupceNul->click();
    } else {
      Answer(c.row == -2 ? 0 : c.row);
      f.b_IDzastupce->click();
    }
    EXPECT_EQ(asked, c.row == 0 ? 0 : 1);
    asked = 0;
    EXPECT_EQ(f.GetDeputyId(), c.saved);
    EXPECT_EQ(f.DeputyId, c.saved);
    (void)f.SaveRecord();
    EXPECT_EQ(company.ReadBack(1).m().i32(kmen::IDZASTUPCE), c.saved);
    f.close();
  }
}

TEST_F(EditorDeputy, AReadOnlyOpeningKeepsTheDeputy) {
  Open(202, {.company_allows_editing = false});
  ASSERT_TRUE(f.Session().ReadOnlyMode);
  const std::size_t before = company.Messages().size();
  Answer(3);
  f.b_IDzastupce->click();
  f.b_IDzastupceNul->click();
  EXPECT_EQ(f.GetDeputyId(), 202);
  const std::vector<std::string> told = company.Messages();
  ASSERT_EQ(told.size(), before + 2);
  EXPECT_EQ(told.back(), "Info: Data máte k dispozici pouze pro čtení. Změnu hodnoty neumožníme");
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
