#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <map>
#include <memory>
#include <optional>
#include <algorithm>

#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "mainwindow/forms/F_InpPeVymerDat.h"
#include <QLineEdit>
#include <QPushButton>
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include <filesystem>
#include <fstream>
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/TableItemChoice.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using mainwindow::TabAkKmUdKovraRoluj;

namespace {

class EmployeeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 11});
    run_->write_period_files({});
    run_->company().params().EnsurePayrollLockFiles();
    view_.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The list's own order, which the grid shows: 30, 10, 20.
    for (const auto& [number, id] : {std::pair{30, 303}, std::pair{10, 101}, std::pair{20, 202}}) {
      auto e = std::make_unique<master::Type_Kmen_obj>();
      e->m().set_i32(master::kmen::OSCIS, number);
      e->m().set_i32(master::kmen::ID_ZAM, id);
      // What the grid reads goes through the item definitions.
      ASSERT_TRUE(e->SetItemByKey("Y1a", std::to_string(number)));
      view_.EOLKmen->Add(std::move(e));
    }
  }
  void TearDown() override {
    (void)mainwindow::CloseEmployeeSelection();
    mainwindow::SetEmployeeSelectionShow(nullptr);
    mainwindow::SetWageAssessmentDatesAsk(nullptr);
    tableview::ClearTableFormOpeners();
    view_.EOLKmen.reset();
    view_.EOLPers.reset();
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  std::vector<std::int32_t> Order(int list) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < view_.EOLKmen->CountOf(list); ++i)
      out.push_back(static_cast<master::Type_Kmen_obj*>(view_.EOLKmen->GetItemChecked(i, list))->PersonalNumber());
    return out;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
  tableview::TExtTableIndexFilter view_;
};

TEST_F(EmployeeSelectionTest, MarkedRowsComeBackInTheirGridOrder) {
  struct Case {
    const char* what;
    std::vector<int> rows;  // grid rows marked
    bool choose;            // a frame button took the choice
    bool taken;
    bool cancelled;
    std::vector<std::int32_t> order;
  };
  const Case cases[] = {
      {"all three", {1, 2, 3}, true, true, false, {30, 10, 20}},
      {"first and last", {1, 3}, true, true, false, {30, 20}},
      {"closed without a choice", {1, 2}, false, false, true, {}},
      {"nothing marked", {}, true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
      ASSERT_NE(s.Form, nullptr);
      for (int r : c.rows) (void)s.Form->Stringgrid->MarkRow(r, 1);
      if (c.choose) s.Form->PovolitTisk();
    });
    mainwindow::SelectEmployees("S01T", true, "", 4, nullptr, &view_, 0);
    TabAkKmUdKovraRoluj* screen = mainwindow::EmployeeSelectionScreen();
    ASSERT_NE(screen, nullptr);
    tableview::TRolTexts shown;
    (void)screen->GetAllColumnValues("Y1a", shown);
    EXPECT_EQ(shown, (tableview::TRolTexts{"30", "10", "20"}));
    int list = -7;
    bool cancelled = false;
    EXPECT_EQ(mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, list, cancelled), c.taken);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(Order(list), c.order);
    EXPECT_EQ(mainwindow::EmployeeSelectionHasMarkedRows(), !c.rows.empty());
    (void)mainwindow::CloseEmployeeSelection();
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
  }
}

TEST_F(EmployeeSelectionTest, EmployeesOfferedByTheirItemsAreShownAndChosenAsTheirRecordsAre) {
  // A saved extra column of the table is among the items kept.
  for (const std::int32_t id : {101, 202, 303})
    view_.EOLKmen->FindById(id)->m().set_i32(master::kmen::IDZASTUPCE, id + 1);
  tableview::TTableItemChoice extra;
  extra.Add(tableview::TSerchPolozkaObj::CreateByKey(1, "3h"), -1);
  ASSERT_TRUE(extra.Save(run_->company().params().GetPayrollWinDir() + "PolTabulky.dat", "SVF14T", "5", 0));
  tableview::TExtTableIndexFilter offered;
  offered.ChoiceRows = std::make_unique<tableview::TEmployeeChoiceRows>(
      mainwindow::EmployeeSelectionItemKeys("SVF14T", 0, 4));
  for (int i = 0; i < view_.EOLKmen->Count(); ++i)
    offered.ChoiceRows->Add(*static_cast<master::Type_Kmen_obj*>(view_.EOLKmen->GetItemChecked(i, -1)));
  // Each view shown with rows 1 and 3 marked: every column and the choice.
  const auto choose = [](tableview::TExtTableIndexFilter& view, std::vector<tableview::TRolTexts>& columns) {
    mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
      for (int c = 0; c < s.Columns.Count(); ++c) {
        tableview::TRolTexts values;
        (void)s.GetAllColumnValues(s.Columns.Items(c)->Ident, values);
        columns.push_back(values);
      }
      (void)s.Form->Stringgrid->MarkRow(1, 1);
      (void)s.Form->Stringgrid->MarkRow(3, 1);
      s.Form->PovolitTisk();
    });
    mainwindow::SelectEmployees("SVF14T", true, "", 0, nullptr, &view, 4);
    int list = -1;
    bool cancelled = false;
    const bool taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, list, cancelled);
    (void)mainwindow::CloseEmployeeSelection();
    return taken ? list : -2;
  };
  std::vector<tableview::TRolTexts> from_records, from_items;
  const int list = choose(view_, from_records);
  ASSERT_GE(choose(offered, from_items), -1);
  ASSERT_GE(from_records.size(), 8u);
  EXPECT_EQ(from_items, from_records);
  EXPECT_NE(std::find(from_items.begin(), from_items.end(), tableview::TRolTexts{"304", "102", "203"}),
            from_items.end());
  EXPECT_EQ(Order(list), (std::vector<std::int32_t>{30, 20}));
  EXPECT_EQ(offered.ChoiceRows->Chosen, (std::vector<int>{0, 2}));
}

// The selection of a payslip run has no title of its own: its window is
// named by the menu item that opened it, or by the program, never by the
// suite's bare name.
TEST_F(EmployeeSelectionTest, TheWindowIsNamedByTheItemThatOpenedItOrByTheProgram) {
  QApplication::setApplicationDisplayName(QString::fromUtf8("Mzdy Kovra 2026"));
  struct Case {
    int menu_action;
    const char* title;
  } const cases[] = {{76, "Výplatní lístky"}, {0, "Mzdy Kovra 2026"}, {100000, "Mzdy Kovra 2026"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu_action);
    base::StartParams().SetMenuActionNumber(c.menu_action);
    std::string title;
    mainwindow::SetEmployeeSelectionShow(
        [&title](TabAkKmUdKovraRoluj& s) { title = s.Form->windowTitle().toStdString(); });
    mainwindow::SelectEmployees("S01T", true, "", 4, nullptr, &view_, 0);
    EXPECT_EQ(title, c.title);
    (void)mainwindow::CloseEmployeeSelection();
  }
  base::StartParams().SetMenuActionNumber(0);
  QApplication::setApplicationDisplayName({});
}

TEST_F(EmployeeSelectionTest, KindsChooseThePrintFrameFormTypeAndColumns) {
  const struct {
    int kind, frame, type, stored;
  } kinds[] = {{-1, 0, -1, -1}, {4, 2, 4, 4},   {5, 3, 4, 4},    {6, 5, 4, 4},    {10, 0, 10, 10},
               {11, 0, 10, 11}, {14, 4, 4, 4},  {15, 6, 15, 15}, {18, 0, 18, 18}, {19, 2, 4, 4},
               {20, 4, 4, 4},   {33, 0, 33, 33}, {41, 8, 4, 4},   {42, 8, 42, 42}, {7, 2, 7, 7}};
  for (const auto& k : kinds) {
    const mainwindow::TSelectionKind got = mainwindow::SelectionKindOf(k.kind);
    EXPECT_EQ(got.print_frame, k.frame) << k.kind;
    EXPECT_EQ(got.form_type, k.type) << k.kind;
    EXPECT_EQ(got.stored_kind, k.stored) << k.kind;
  }
  // Form type 10 adds the category to the cancellation columns; type 4 the
  // leaving date; the personal-data flag the pay-out place.
  const struct {
    int kind, personal;
    const char* present;
    const char* absent;
  } columns[] = {{10, 0, "Y1c", "YVystupRev"}, {4, 0, "YVystupRev", "Y1c"}, {4, 1, "PE020", "Y4d"},
                 {20, 0, "ZDVypov", "Mesp"},   {15, 0, "PE029", "Zrusen"}};
  for (const auto& c : columns) {
    mainwindow::SetEmployeeSelectionShow([](TabAkKmUdKovraRoluj&) {});
    mainwindow::ShowEmployeeSelection("W14T", true, false, "", c.kind, nullptr, &view_, c.personal);
    TabAkKmUdKovraRoluj* s = mainwindow::EmployeeSelectionScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->ColumnIndexByName(c.present), 0) << c.kind << " " << c.present;
    EXPECT_LT(s->ColumnIndexByName(c.absent), 0) << c.kind << " " << c.absent;
    EXPECT_EQ(s->FindRowById(202), 2);
    EXPECT_EQ(s->FindRowById(999), -1);
    (void)mainwindow::CloseEmployeeSelection();
  }
}

TEST_F(EmployeeSelectionTest, W14THandsBackTheChosenIdsOrTheOneRowsNumber) {
  // Marking (kind 4): the IDs in grid order, the view's own index kept.
  const int before = view_.EOLKmen->PrectiIndexOL();
  struct Marking {
    const char* what;
    std::vector<int> rows;
    bool choose;
    std::optional<std::vector<std::int32_t>> ids;
  };
  const Marking markings[] = {
      {"third and first row", {3, 1}, true, std::vector<std::int32_t>{303, 202}},
      {"chosen with nothing marked", {}, true, std::vector<std::int32_t>{}},
      {"closed without a choice", {2}, false, std::nullopt},
  };
  for (const Marking& m : markings) {
    SCOPED_TRACE(m.what);
    std::string code;
    mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
      code = s.Form->FTableId;
      for (int r : m.rows) (void)s.Form->Stringgrid->MarkRow(r, 1);
      if (m.choose) s.Form->PovolitTisk();
    });
    EXPECT_EQ(mainwindow::ChooseEmployeeIds(view_), m.ids);
    EXPECT_EQ(code, "W14T");
    EXPECT_EQ(view_.EOLKmen->PrectiIndexOL(), before);
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
  }

  // One employee (kinds 10, 11, 18): the row action hands back the current
  // row's ID, or its personal number for kind 10; closing without it is none.
  struct Pick {
    int kind;
    int row;  // 0: closed without the row action
    std::optional<std::int32_t> number;
  };
  for (const Pick& p : {Pick{11, 2, 101}, Pick{18, 3, 202}, Pick{10, 2, 10}, Pick{11, 0, std::nullopt}}) {
    SCOPED_TRACE(p.kind);
    mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
      if (p.row == 0) return;
      s.Form->Stringgrid->SetRow(p.row);
      s.ExecuteAction(1);
    });
    EXPECT_EQ(mainwindow::PickEmployee(view_, p.kind), p.number);
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
  }
}

TEST_F(EmployeeSelectionTest, APickerStartsOnTheCurrentEmployee) {
  // The list opens with the cursor on the current ID, so the row action
  // taken at once hands that employee back; an ID the list lacks (or none)
  // leaves the cursor on the first row (the sorted list's 101).
  struct Case {
    const char* what;
    std::int32_t current;
    std::int32_t chosen;
  };
  const Case cases[] = {
      {"an ID in the middle of the list", 202, 202},
      {"the last row's ID", 303, 303},
      {"an ID the list lacks", 999, 101},
      {"no current employee", 0, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainwindow::SetEmployeeSelectionShow([](TabAkKmUdKovraRoluj& s) {
      s.Form->FormActivate();
      s.ExecuteAction(1);
    });
    EXPECT_EQ(mainwindow::PickEmployee(view_, 11, c.current), c.chosen);
  }

  // The same through a caller's list narrowed to some IDs.
  mainwindow::SetEmployeeSelectionShow([](TabAkKmUdKovraRoluj& s) {
    s.Form->FormActivate();
    s.ExecuteAction(1);
  });
  for (const std::int32_t current : {202, 303})
    EXPECT_EQ(mainwindow::PickEmployeeAmong(*view_.EOLKmen, {303, 202}, 18, current), current);
}

TEST_F(EmployeeSelectionTest, TheDispatcherOpensItAsWS1T) {
  mainwindow::RegisterEmployeeSelectionTableForm();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(70);
  ASSERT_NE(opener, nullptr);
  std::string code;
  mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) { code = s.Form->FTableId; });
  tableview::TTableFormCall call;
  call.form = 70;
  call.table_code = "WS1T";
  call.filter = &view_;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(code, "WS1T");
  EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
}

TEST_F(EmployeeSelectionTest, Form103ShowsTheEmployeesOnceWhileThePersonnelFileIsHeldWhole) {
  mainwindow::RegisterEmployeeSelectionTableForm();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(103);
  ASSERT_NE(opener, nullptr);
  const std::string pers = run_->company().params().GetModuleDataDir(2) + "WP_KMEN.DTA";
  (void)params::CompanyParams();
  if (!std::filesystem::exists(pers)) {
    std::filesystem::create_directories(std::filesystem::path(pers).parent_path());
    std::ofstream(std::filesystem::path(pers).replace_extension(".LCK")) << std::string(64, ' ');
    ASSERT_TRUE(master::TPersStream::Create(pers, 1)->WriteFileLabel('W', false));
  }
  base::SetNetworkLockingOn(true);
  std::string code;
  bool held_meanwhile = false;
  mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
    code = s.Form->FTableId;
    held_meanwhile = !master::TPersStream::CreateShared(pers)->LockWholeFile();
  });
  tableview::TTableFormCall call;
  call.form = 103;
  call.table_code = "W104T";
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(code, "W104T");
  EXPECT_TRUE(held_meanwhile);
  EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);

  // Another user holds the file: told so, no list.
  auto other = master::TPersStream::CreateShared(pers);
  ASSERT_TRUE(other->LockWholeFile());
  code.clear();
  auto* host = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  host->clear();
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(code, "");
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text,
            "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
  other->UnlockAll();
  base::SetNetworkLockingOn(false);
}

TEST_F(EmployeeSelectionTest, AssessmentDatesGoIntoTheMarkedEmployeesPersonnelRecords) {
  // Personnel records for the employees 101 and 303; 202 has none.
  const std::string pers = run_->company().params().GetModuleDataDir(2) + "WP_KMEN.DTA";
  (void)params::CompanyParams();
  std::filesystem::create_directories(std::filesystem::path(pers).parent_path());
  std::ofstream(std::filesystem::path(pers).replace_extension(".LCK")) << std::string(64, ' ');
  ASSERT_TRUE(master::TPersStream::Create(pers, 1)->WriteFileLabel('W', false));
  view_.EOLPers = std::make_unique<master::TExtObjectListPers>();
  view_.EOLPers->SetFileName(pers);
  view_.EOLPers->OpenStream();
  master::TPersStream* stream = view_.EOLPers->Stream();
  ASSERT_NE(stream, nullptr);
  std::map<std::int32_t, std::int32_t> position;
  for (const std::int32_t id : {101, 303}) {
    ASSERT_TRUE(stream->AppendRecord(id, position[id], true));
    master::TPersMemRecord rec;
    ASSERT_EQ(stream->ReadRecord(rec, position[id], id, false, "", 0), master::TPersReadResult::Read);
    auto p = std::make_unique<master::Type_Pers_obj>(rec);
    view_.EOLKmen->FindById(id)->SetPersonalRecord(p.get());
    view_.EOLPers->Add(std::move(p));
  }
  const auto stored = [&](std::int32_t id, const char* key) {
    master::TPersMemRecord rec;
    EXPECT_EQ(master::TPersStream::CreateForRead(pers)->ReadRecord(rec, position[id], id, false, "", 0),
              master::TPersReadResult::Read);
    master::Type_Pers_obj p(rec);
    std::string text;
    double value = 0;
    (void)p.GetItemByKey(key, text, value);
    return core::TrimSpaces(text);
  };

  // Marked: 30 (ID 303) and 20 (ID 202, no personnel record).
  mainwindow::SetEmployeeSelectionShow([](TabAkKmUdKovraRoluj& s) {
    (void)s.Form->Stringgrid->MarkRow(1, 1);
    (void)s.Form->Stringgrid->MarkRow(3, 1);
    // The frame's choice without closing, as the table's button makes it.
    s.Form->PovolitTiskNoClose();
    bool cancelled = false;
    EXPECT_TRUE(mainwindow::MarkedPersonalNumbersToList(cancelled));
  });
  mainwindow::SelectEmployees("W104T", true, "", 15, nullptr, &view_, 0);
  (void)mainwindow::CloseEmployeeSelection();

  bool asked = false;
  mainwindow::SetWageAssessmentDatesAsk([&](core::TYPDATUM& from, core::TYPDATUM& issued) {
    asked = true;
    from = {1, 6, 2026};
    issued = {15, 5, 2026};
    return true;
  });
  EXPECT_TRUE(mainwindow::ChangeWageAssessmentDates(view_));
  EXPECT_TRUE(asked);
  EXPECT_EQ(stored(303, "PE029"), "01.06.2026");
  EXPECT_EQ(stored(303, "PE030"), "15.05.2026");
  EXPECT_EQ(stored(101, "PE029"), "");

  // "Storno": nothing written.
  mainwindow::SetWageAssessmentDatesAsk([](core::TYPDATUM&, core::TYPDATUM&) { return false; });
  EXPECT_FALSE(mainwindow::ChangeWageAssessmentDates(view_));
  EXPECT_EQ(stored(303, "PE029"), "01.06.2026");
}

TEST_F(EmployeeSelectionTest, AssessmentDatesDialogKeepsABadDateAndStornoGivesNothing) {
  struct Case {
    const char* from;
    const char* issued;
    bool closed;
    const char* message;
  };
  const Case cases[] = {
      {"31.02.2026", "01.01.2026", false, "Datum platnosti není správně: 31.02.2026"},
      {"01.02.2026", "1.1.2026", false, "Datum vystavení není správně: 1.1.2026"},
      {"01.02.2026", "", true, nullptr},
  };
  auto* host = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    host->clear();
    mainwindow::TF_EdMzdVymerDat d({}, {});
    EXPECT_EQ(d.de_MzdVymerPlatnostOD->text(), "00.00.0000");
    d.de_MzdVymerPlatnostOD->setText(c.from);
    d.de_MzdVymerDatumVystaveni->setText(c.issued);
    d.b_OK->click();
    EXPECT_EQ(d.result() == QDialog::Accepted, c.closed);
    if (c.message) {
      ASSERT_EQ(host->entries().size(), 1u);
      EXPECT_EQ(host->entries()[0].message.text, c.message);
    } else {
      EXPECT_TRUE(host->entries().empty());
      EXPECT_EQ(d.ValidFrom(), (core::TYPDATUM{1, 2, 2026}));
      EXPECT_EQ(d.Issued(), core::TYPDATUM{});
    }
  }
  mainwindow::TF_EdMzdVymerDat d({1, 2, 2026}, {});
  d.b_Cancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

}  // namespace

namespace {

TEST_F(EmployeeSelectionTest, TheTablesChosenExtraColumnsAreShownAndCanBeEditedFromIt) {
  // The deputy saved as an extra column of "W14T" by the table's item choice.
  for (const std::int32_t id : {101, 202, 303})
    view_.EOLKmen->FindById(id)->m().set_i32(master::kmen::IDZASTUPCE, id + 1);
  tableview::TTableItemChoice chosen;
  chosen.Add(tableview::TSerchPolozkaObj::CreateByKey(1, "3h"), -1);
  ASSERT_TRUE(chosen.Save(run_->company().params().GetPayrollWinDir() + "PolTabulky.dat", "W14T", "5", 0));

  tableview::TRolTexts shown;
  bool editable = false;
  mainwindow::SetEmployeeSelectionShow([&](TabAkKmUdKovraRoluj& s) {
    (void)s.GetAllColumnValues("Y3h", shown);
    editable = s.Form->MnUpravPolTab->isEnabled();
  });
  (void)mainwindow::PickEmployee(view_, 11);
  EXPECT_EQ(shown, (tableview::TRolTexts{"304", "102", "203"}));
  EXPECT_TRUE(editable);
}

}  // namespace
