// The confirmation for the other parent (report 181) prints from the
// employee selection list while the list stays open: the selection frame's
// buttons hand their number to the print action, which warns, asks which
// rows or takes the current one, and prints their forms. Driven through the
// dispatcher on the real list, offscreen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/frames/ListFrames.h"
#include "programs/wiring/ReportChoiceWiring.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statements/U_S_PMPZ.h"
#include "reports/taxdeclarations/MonthChoice13.h"
#include "reports/taxdeclarations/TaxForms.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"
#include "reports/taxdeclarations/tests/taxdecl_fixture.h"
#include "tableview/forms/WLForm.h"
#include "reportengine/definition/TakingReportHost.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;
using testsupport::RunReportPages;
using testsupport::taxdecl::Children;

constexpr const char* kEditRefused = "Editace není v této verzi zatím dostupná.";

// The button of the list's selection frame that gives the action's code.
QPushButton* ActionButton(mainwindow::TabAkKmUdKovraRoluj& s, int code) {
  const char* const names[] = {"", "BtPrevzit1", "BtSes3", "BtZrus2"};
  return s.Form ? s.Form->findChild<QPushButton*>(QString::fromLatin1(names[code])) : nullptr;
}

// Raises in the middle of the printing, where the preview would open.
class FailingHost : public reportengine::TTakingReportHost {
  void Take(reportengine::TPreviewRequest&) override { throw std::runtime_error("tiskárna nedostupná"); }
};

class OtherParentSelectionList : public testsupport::taxdecl::TaxDeclarationRun {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    TaxDeclarationRun::SetUp();
    mainwindow::RegisterListFrames();
    programs::InstallReportChoiceWiring();
    // The month of the report is the processed one; the dialog is another's test.
    (void)reports::taxdecl::SetMonth13Dialog([](int&, int, const auto&) { return true; });
    (void)reports::SetSortChooserFrom([this](const std::vector<std::string>& lines, int first, const std::string&,
                                             const std::string&) {
      offered = lines;
      preselected.push_back(first);
      return choice;
    });
  }
  void ResetHooks() override {
    TaxDeclarationRun::ResetHooks();
    mainwindow::SetEmployeeSelectionShow(nullptr);
    (void)reports::taxdecl::SetPZDZSelectionList({});
    (void)reports::taxdecl::SetTaxFormSelector({});
    (void)reports::SetSortChooserFrom({});
    (void)reports::SetReportQuarterDialog({});
    (void)reports::SetReportMonthDialog({});
    (void)reports::p104departments::SetP104DepartmentChooser({});
    mainwindow::UnregisterListFrames();
  }

  // Three employees who each claim a child, the list driven by `drive`.
  std::vector<ReportPage> Run(const std::function<void(mainwindow::TabAkKmUdKovraRoluj&)>& drive) {
    listed = 0;
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      ++listed;
      code = s.Form ? s.Form->FTableId : "";
      drive(s);
    });
    return RunReportPages(181);
  }
  void Three() {
    Start(6, {{Children(1)}, {Children(2)}, {Children(1)}});
    SetActionValue(1);
  }
  static void Click(mainwindow::TabAkKmUdKovraRoluj& s, int action) {
    QPushButton* b = ActionButton(s, action);
    ASSERT_NE(b, nullptr) << action;
    b->click();
  }
  // The employees whose forms the pages show, by the number in their surname.
  static std::set<int> Printed(const std::vector<ReportPage>& pages) {
    std::set<int> out;
    for (const ReportPage& p : pages)
      for (int n = 1; n <= 3; ++n)
        if (PageHas(p, "Zamestnanec" + std::to_string(n))) out.insert(n);
    return out;
  }
  [[nodiscard]] bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text.find(text) != std::string::npos) return true;
    return false;
  }

  int choice = 0;
  std::vector<std::string> offered;
  std::vector<int> preselected;
  int listed = 0;
  std::string code;
};

TEST_F(OtherParentSelectionList, EachChoiceOfThePrintButtonPrintsItsRows) {
  const struct {
    int choice;
    std::vector<int> marked, ticked;
    int current;
    std::set<int> printed;
    int preselected;  // from 0: "Vybrané (označené)" with marks, else "Aktuální řádek"
  } cases[] = {
      {1, {}, {}, 2, {1, 2, 3}, 2},  // "Všechny"
      {2, {1, 3}, {}, 2, {1, 3}, 1},  // "Vybrané (označené)"
      {3, {1, 3}, {}, 2, {2}, 1},     // "Aktuální řádek", though rows are marked
      {4, {}, {2, 3}, 1, {2, 3}, 2},  // "Zatržené"
  };
  Three();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    choice = c.choice;
    preselected.clear();
    const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      for (int r : c.marked) s.Form->Stringgrid->MarkRow(r, 1);
      for (int r : c.ticked) s.Form->Stringgrid->SetCellCheckMark(0, r, 1);
      s.Form->Stringgrid->SetRow(c.current);
      Click(s, 2);
    });
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(code, "S1T");
    EXPECT_EQ(Printed(pages), c.printed) << ::testing::PrintToString(pages);
    EXPECT_EQ(pages.size(), c.printed.size());
    EXPECT_EQ(preselected, std::vector<int>{c.preselected});
    EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"}));
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);  // closed on leaving
  }
}

TEST_F(OtherParentSelectionList, EditIsRefusedAndTheThirdButtonPrintsTheCurrentRow) {
  Three();
  choice = 1;  // would print everybody, were it asked
  const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->MarkRow(1, 1);
    Click(s, 1);
    EXPECT_TRUE(Said(kEditRefused));
    s.Form->Stringgrid->SetRow(3);
    Click(s, 3);
  });
  EXPECT_TRUE(preselected.empty());
  EXPECT_EQ(Printed(pages), std::set<int>{3}) << ::testing::PrintToString(pages);
}

TEST_F(OtherParentSelectionList, PrintingAgainFromTheSameListUsesItsRowsAsBefore) {
  // The second print must not see the first one's choice: the list's rows
  // and the view's current list are what they were before each print.
  Three();
  std::vector<int> counts;
  std::vector<bool> plain;
  const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) {
    // The list reads the view's own items while it is shown.
    auto* view = dynamic_cast<reports::taxdecl::PZDZTableIndexFilter*>(s.GetDataFilter());
    ASSERT_NE(view, nullptr);
    plain.push_back(view->Plain);
    // Shown as the user sees it: a print leaves the list open for the next.
    s.Form->show();
    s.Form->Stringgrid->MarkRow(1, 1);
    choice = 2;
    Click(s, 2);
    EXPECT_TRUE(s.Form->isVisible());
    counts.push_back(s.RowSource());
    plain.push_back(view->Plain);
    choice = 1;
    Click(s, 2);
    EXPECT_TRUE(s.Form->isVisible());
    counts.push_back(s.RowSource());
    plain.push_back(view->Plain);
    s.Form->hide();
  });
  EXPECT_EQ(counts, (std::vector<int>{3, 3}));
  EXPECT_EQ(plain, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(pages.size(), 4u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Zamestnanec1"));
  EXPECT_EQ(Printed({pages.begin() + 1, pages.end()}), (std::set<int>{1, 2, 3}));
}

TEST_F(OtherParentSelectionList, NoRowsTakenWarnsAndPrintsNothing) {
  Three();
  const struct {
    int choice;
  } cases[] = {{2}, {4}};  // nothing marked, nothing ticked
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    choice = c.choice;
    const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) { Click(s, 2); });
    EXPECT_TRUE(pages.empty()) << ::testing::PrintToString(pages);
    EXPECT_TRUE(Said("Pro sestavu nejsou vybrána žádná data."));
  }
  // The dialog left without a choice: nothing, and no warning either.
  dialogs->clear();
  choice = 0;
  const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) { Click(s, 2); });
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(Said("Pro sestavu nejsou vybrána žádná data."));
}

TEST_F(OtherParentSelectionList, NobodyQualifyingShowsNoList) {
  Start(6, {{}, {}});
  SetActionValue(1);
  int shown = 0;
  mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj&) { ++listed; });
  EXPECT_TRUE(RunReportPages(181, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(listed, 0);
}

TEST_F(OtherParentSelectionList, AFailedPrintIsReportedAndTheListPrintsAgain) {
  Three();
  choice = 1;
  const auto pages = Run([&](mainwindow::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(2);
    {
      FailingHost failing;
      reportengine::ScopedReportHost scope(&failing);
      Click(s, 3);
    }
    EXPECT_TRUE(Said(" Chyba při spuštění sestavy - tiskárna nedostupná"));
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), &s);
    EXPECT_EQ(s.RowSource(), 3);
    Click(s, 3);
  });
  EXPECT_EQ(Printed(pages), std::set<int>{2}) << ::testing::PrintToString(pages);
  EXPECT_EQ(pages.size(), 1u);
}

}  // namespace
