// The payment overview to the health insurers opened as table form 88 over
// a period whose wage sheets lie in its files: the overview computed when
// missing, the date checks, the rows saved back over the records, the
// forms the print takes, and the recomputation of form 91, which leaves a
// file another user holds as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "filings/healthoverview/HealthPaymentOverview.h"
#include "filings/healthoverview/forms/HealthOverviewList.h"
#include "filings/healthoverview/forms/OverviewScreenLinks.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_overview.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::healthoverview {
namespace {

namespace fs = std::filesystem;
using testsupport::statistics::SheetEmployee;
using Rows = std::vector<std::vector<std::string>>;

SheetEmployee Insured(int insurer, std::int32_t base, std::string birth_first) {
  SheetEmployee e{.sheet = {{"M_ZaklPojZdrav", base, 2}, {"KD_JePojisten", 1, 2}, {"KD_ZFPDskutecny", 28, 2}}};
  e.person = [insurer, birth_first](samples::RunEmployee& r) {
    r.health_insurer = static_cast<std::uint8_t>(insurer);
    r.birth_number_first = birth_first;
    r.birth_number_second = samples::BirthNumberSuffix(birth_first, 0);
  };
  return e;
}

class HealthOverviewList : public testsupport::insurerforms::InsurerFormRun {
 protected:
  void SetUp() override {
    InsurerFormRun::SetUp();
    (void)qt_test_app();
  }
  void ResetHooks() override {
    InsurerFormRun::ResetHooks();
    tableview::ClearTableFormOpeners();
    base::CurrentAppContext().LayerOpeners<THealthOverviewOpeners>() = {};
  }
  // February 2026: two employees of VZP ČR (one person with two
  // employments), one of ČPZP, one of OZP, and one without an insurer.
  void Company() {
    Sheets(2,
           {Insured(111, 1000, "800101"), Insured(111, 1001, "800101"), Insured(205, 20000, "700202"),
            Insured(207, 30000, "600303"), Insured(0, 5000, "500404")},
           2, 2);
    WriteBankCodeList();
    PutParameterByte("VYPLDEN", 15);  // P031, the pay day
    RegisterHealthPaymentOverviewList(base::CurrentAppContext());
    path = base::StartParams().GetPremiumPaymentsOverviewFilePath();
  }
  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens form `form` through the dispatcher; `during` runs on the shown
  // screen, which then closes.
  void Open(const std::function<void(TPPPKovraRoluj&)>& during, int form = kHealthOverviewForm) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TPPPKovraRoluj* s = HealthPaymentOverviewScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    mainwindow::OpenTableForm(form, false, "", nullptr, nullptr, -12);
  }
  static int Col(TPPPKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TPPPKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  static Rows Grid(TPPPKovraRoluj& s) {
    Rows out;
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      out.push_back({Cell(s, "P_PojK", r), Cell(s, "P_PocetZamPrehled", r), Cell(s, "P_VymZakladZP", r),
                     Cell(s, "P_Pojistne", r), Cell(s, "P_Splatnost", r)});
    return out;
  }
  // Insurer, insured persons, bases, premium and correction date of every
  // record of the file.
  Rows Stored() const {
    payrolldata::TExtObjectListPrehledPlatPoj list;
    list.SetFileName(path);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    Rows out;
    for (int i = 0; i < list.Count(); ++i) {
      payrolldata::Type_PrehledPlatPoj_obj& r = *list.RecordAt(i);
      out.push_back({r.ItemText("P_PojK"), r.ItemText("P_PocetZamPrehled"), r.ItemText("P_VymZakladZP"),
                     r.ItemText("P_Pojistne"), r.ItemText("P_DatOpravy")});
    }
    return out;
  }

  std::string path;
  bool shown = false;
};

// The first opening computes the overview: one person with two employments
// is one insured person, premiums 13.5 % of each base rounded up, insurers
// without anybody gone, the due date the pay day of the next month.
TEST_F(HealthOverviewList, TheFirstOpeningComputesTheOverviewFromTheWageSheets) {
  Company();
  ASSERT_FALSE(fs::exists(path));
  Rows grid;
  Open([&](TPPPKovraRoluj& s) { grid = Grid(s); });
  ASSERT_TRUE(shown) << dialogs->texts();
  ASSERT_EQ(grid.size(), 3u) << ::testing::PrintToString(grid);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"111", "1", "2001", std::to_string(135 + 136), grid[0][4]}));
  EXPECT_EQ(grid[1], (std::vector<std::string>{"205", "1", "20000", "2700", grid[0][4]}));
  EXPECT_EQ(grid[2], (std::vector<std::string>{"207", "1", "30000", "4050", grid[0][4]}));
  EXPECT_EQ(grid[0][4], "15.03.2026");
}

TEST(HealthOverviewDates, DueAndCorrectionDates) {
  const struct {
    const char* due;
    const char* correction;
    std::string due_fault, correction_fault;
  } cases[] = {
      {"15.03.2026", "", "", ""},
      {"15.03.2026", "  .  .    ", "", ""},
      {"15.03.2026", "00.00.0000", "", ""},
      {"15.03.2026", "16.03.2026", "", ""},
      {"15.03.2026", "15.03.2026", "", kCorrectionNotLaterText},
      {"15.03.2026", "14.03.2026", "", kCorrectionNotLaterText},
      {"15.03.2026", "32.03.2026", "", kBadCorrectionDateText},
      {"", "16.03.2026", kBadDueDateText, ""},
      {"31.02.2026", "01.01.2026", kBadDueDateText, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.due) + " / " + c.correction);
    EXPECT_EQ(DueDateFault(c.due), c.due_fault);
    EXPECT_EQ(CorrectionDateFault(c.correction, c.due), c.correction_fault);
  }
}

TEST(HealthOverviewPrints, TheFormsFollowTheInsurersOrderAndSkipOthers) {
  const auto record = [](int code) {
    auto r = std::make_unique<payrolldata::Type_PrehledPlatPoj_obj>();
    EXPECT_TRUE(r->SetItemByKey("P_PojK", std::to_string(code)));
    return r;
  };
  std::vector<std::unique_ptr<payrolldata::Type_PrehledPlatPoj_obj>> owned;
  for (int code : {213, 99, 205, 111, 201}) owned.push_back(record(code));
  TOverviewRecords all;
  for (auto& r : owned) all.push_back(r.get());
  EXPECT_EQ(OverviewPrintsOf(all), (std::vector<TOverviewPrint>{{111, 0}, {201, 1}, {205, 2}, {213, 6}}));
  EXPECT_TRUE(OverviewPrintsOf({owned[1].get()}).empty());
  TOverviewRecords some = all;
  EXPECT_TRUE(TakeInsurerRecord(some, 205, false));
  EXPECT_EQ(some.size(), 5u);
  EXPECT_TRUE(TakeInsurerRecord(some, 205, true));
  EXPECT_FALSE(TakeInsurerRecord(some, 205, false));
  EXPECT_EQ(some.size(), 4u);
}

// Cells refused as they are typed; a save writes the rows over the records
// and an emptied last row takes its record away.
TEST_F(HealthOverviewList, EditedCellsAreCheckedAndTheRowsSavedOverTheRecords) {
  Company();
  ASSERT_TRUE(ComputeHealthPaymentOverview()) << dialogs->texts();
  std::vector<bool> taken;
  Open([&](TPPPKovraRoluj& s) {
    const std::string due = Cell(s, "P_Splatnost", 1);
    const auto type = [&](const char* ident, int row, std::string text) {
      return s.Form->CheckAndCommitCell(Col(s, ident), row, true, ident, text);
    };
    taken.push_back(type("P_Splatnost", 1, "31.02.2026"));
    taken.push_back(type("P_Splatnost", 1, due));
    taken.push_back(type("P_DatOpravy", 1, due));
    taken.push_back(type("P_DatOpravy", 1, "20.04.2026"));
    taken.push_back(type("P_VymZakladZP", 2, "21000"));
    s.Form->Stringgrid->DeleteRow(s.Form->Stringgrid->RowCount() - 1);
    s.SetChangedFlag(true);
    s.Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_EQ(taken, (std::vector<bool>{false, true, false, true, true}));
  const Rows stored = Stored();
  ASSERT_EQ(stored.size(), 2u) << ::testing::PrintToString(stored);
  EXPECT_EQ(stored[0][0], "111");
  EXPECT_EQ(stored[0][4], "20.04.2026");
  EXPECT_EQ(stored[1][0], "205");
  EXPECT_EQ(stored[1][2], "21000");
  EXPECT_EQ(stored[1][4], "00.00.0000");  // no correction
}

// All rows or the marked ones: the print gets the insurers' forms in their
// order; a cancelled choice prints nothing.
TEST_F(HealthOverviewList, ThePrintTakesTheChosenInsurersInTheirOrder) {
  Company();
  std::vector<std::vector<TOverviewPrint>> printed;
  auto& openers = base::CurrentAppContext().LayerOpeners<THealthOverviewOpeners>();
  openers.print_overviews = [&](QWidget*, const std::vector<TOverviewPrint>& forms, const TOverviewRecords&) {
    printed.push_back(forms);
  };
  std::vector<int> answers = {2, 1, 0};
  std::vector<bool> preselected;
  base::CurrentAppContext().LayerOpeners<THealthOverviewOpeners>().choose_records = [&](bool marked) {
    preselected.push_back(marked);
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  bool menu = false;
  Open([&](TPPPKovraRoluj& s) {
    menu = s.Form->findChild<QMenu*>("PMenPrehledTisk") != nullptr;
    s.Form->MarkRow(3);  // 207
    s.Form->MarkRow(1);  // 111
    for (int i = 0; i < 3; ++i) s.ExecuteAction(1);
  });
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_TRUE(menu);
  EXPECT_EQ(preselected, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(printed, (std::vector<std::vector<TOverviewPrint>>{{{111, 0}, {207, 3}}, {{111, 0}, {205, 2}, {207, 3}}}));
}

// The installed print puts the chosen insurers' forms into one preview,
// VZP ČR first, each form over its own insurer's record.
TEST_F(HealthOverviewList, TheInstalledPrintShowsTheChosenFormsAsOnePreview) {
  Company();
  ConnectPaymentOverviewScreen(base::CurrentAppContext());
  base::CurrentAppContext().LayerOpeners<THealthOverviewOpeners>().choose_records = [](bool) { return 1; };
  int previews = 0;
  const auto pages = testsupport::CapturePreviewPages(
      [&] { Open([](TPPPKovraRoluj& s) { s.ExecuteAction(1); }); }, &previews);
  ASSERT_TRUE(shown) << dialogs->texts();
  EXPECT_EQ(previews, 1);
  // VZP ČR (111), ČPZP (205) and OZP (207): one page each, in that order.
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(testsupport::PageHas(pages[0], "2001")) << ::testing::PrintToString(pages[0]);  // 1000 + 1001
  EXPECT_TRUE(testsupport::PageHas(pages[1], "20000")) << ::testing::PrintToString(pages[1]);
  EXPECT_TRUE(testsupport::PageHas(pages[2], "30000")) << ::testing::PrintToString(pages[2]);
  EXPECT_FALSE(testsupport::PageHas(pages[0], "20000"));
}

// Form 91 computes again before the screen opens, losing the edits; a file
// another user holds stays as it was and the screen does not open.
TEST_F(HealthOverviewList, RecomputingReplacesTheFileOnlyWhenItIsFree) {
  Company();
  ASSERT_TRUE(ComputeHealthPaymentOverview());
  {
    payrolldata::TExtObjectListPrehledPlatPoj list;
    list.SetFileName(path);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(list.RecordAt(0)->SetItemByKey("P_VymZakladZP", "1"));
    list.OpenForWrite();
    ASSERT_TRUE(list.SaveAll());
  }
  const std::string edited = Bytes(path);
  {
    auto held = payrolldata::TPrehledPlatPojStream::CreateForUpdate(path);
    ASSERT_NE(held, nullptr);
    Open({}, kHealthOverviewRecomputeForm);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Bytes(path), edited);
    EXPECT_NE(dialogs->texts().find("nelze přepsat - pravděpodobně jej někdo edituje."), std::string::npos)
        << dialogs->texts();
  }
  Rows grid;
  Open([&](TPPPKovraRoluj& s) { grid = Grid(s); }, kHealthOverviewRecomputeForm);
  ASSERT_TRUE(shown) << dialogs->texts();
  ASSERT_FALSE(grid.empty());
  EXPECT_EQ(grid[0][2], "2001");
}

// The export menu hangs itself on the shown window.
TEST_F(HealthOverviewList, TheExportMenuIsAddedByItsBuilder) {
  Company();
  TPPPKovraRoluj* built_for = nullptr;
  base::CurrentAppContext().LayerOpeners<THealthOverviewOpeners>().build_export_menu = [&](TPPPKovraRoluj& s) {
    built_for = &s;
  };
  TPPPKovraRoluj* opened = nullptr;
  Open([&](TPPPKovraRoluj& s) { opened = &s; });
  ASSERT_TRUE(shown);
  EXPECT_EQ(built_for, opened);
}

}  // namespace
}  // namespace pel::filings::healthoverview
