// The list of deviation codes: opened by its form number it shows every
// code read-only with the three columns and their headers; as a picker it
// hands back the marked codes as an index list in the order of the marked
// rows; an empty list opens an empty grid and a close without a screen
// answers false.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/DeviationCodeList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "payrolldata/monthly/month_input_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;

namespace {

// Opens the deviation codes through the form registry or directly and inspects the grid from a
// queued callback while the form is up. The filter object view ties the steps together: the screen
// works on its EOLOdchylky list, and the tests read the same list afterwards to check the rows and
// the picked codes. Open normally frees the screen after closing its form; the picker test keeps
// it, because the marked rows are read from it only then.
struct DeviationCodeList : cl::testing::CodeListTest {
  cl::testing::ManualOpening manual_opening;
  ~DeviationCodeList() override { pel::params::ResetCompanyParams(); }

  // Opens the screen, runs `during` on it and closes it; the screen stays
  // for the picker when `keep`.
  void Open(int mode, const std::function<void(cl::TOdchSKovraRoluj&)>& during, bool keep = false) {
    // Queued first, because the call that shows the list returns only after its form is closed.
    QTimer::singleShot(0, [&] {
      auto* s = cl::DeviationCodeListScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::ShowDeviationCodeList(mode == 4 ? "W14T" : "W23T", &view, mode);
    if (!keep) (void)cl::CloseDeviationCodeList();
  }
  // The grid row (1-based) that shows a code.
  static int RowOfCode(pel::tableview::TRolGrid& g, const std::string& code) {
    // Row 0 holds the headers, so the search starts at 1; a code that is not shown gives -1.
    for (int r = 1; r < g.RowCount(); ++r)
      if (pel::core::TrimSpaces(g.GetCells(1, r)) == code) return r;
    return -1;
  }

  // Outlives each opening. A test that leaves the list unset finds it filled after the opening,
  // while one that puts a list in beforehand gets that list shown.
  tv::TExtTableIndexFilter view;
};

}  // namespace

TEST_F(DeviationCodeList, OpensByItsFormNumberReadOnlyWithTheCodesAndThreeColumns) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(cl::kDeviationCodeListForm);
  ASSERT_NE(opener, nullptr);
  std::vector<std::string> header, holiday;
  int rows = -1, count = -1;
  bool read_only = false;
  QTimer::singleShot(0, [&] {
    auto* s = cl::DeviationCodeListScreen();
    if (s != nullptr && s->Form) {
      auto* grid = s->Form->findChild<pel::tableview::TRolGrid*>("Stringgrid");
      if (grid != nullptr) {
        for (int c = 1; c < grid->ColCount(); ++c) header.push_back(grid->GetCells(c, 0));
        rows = s->GetDataRowCount();
        const int r = RowOfCode(*grid, "9");
        // The test r > 0 stands in the loop condition so that a missing code leaves holiday empty
        // and fails the comparison below instead of reading row -1.
        for (int c = 1; r > 0 && c < grid->ColCount(); ++c) holiday.push_back(pel::core::TrimSpaces(grid->GetCells(c, r)));
        read_only = s->Form->FReadOnly && !s->Form->FRowsEditable && !grid->IsCellEditable(1, 1);
      }
      count = cl::DeviationCodeRowCount();
    }
    // Runs whether or not the screen was found: a modal window left open would keep the opener
    // from returning.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isModal()) w->close();
  });
  tv::TTableFormCall call;
  call.form = cl::kDeviationCodeListForm;
  call.table_code = "W23T";
  call.filter = &view;
  (void)(*opener)(call);
  EXPECT_EQ(header, (std::vector<std::string>{"Kód", "Zkratka kódu odch. H/C", "Název a popis kódu odchylky"}));
  ASSERT_NE(view.EOLOdchylky, nullptr);
  EXPECT_EQ(rows, view.EOLOdchylky->Count());
  EXPECT_EQ(count, view.EOLOdchylky->Count());
  // Without this, an empty grid over an empty list would satisfy both equalities above.
  EXPECT_GT(rows, 0);
  // The holiday row shows the record's own abbreviation and text.
  pd::Type_Odchylka_obj* nine = view.EOLOdchylky->FindByCode(9);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(holiday, (std::vector<std::string>{"9", pel::core::TrimSpaces(nine->ItemText("OdZkr")),
                                               pel::core::TrimSpaces(nine->ItemText("OdTxt"))}));
  EXPECT_TRUE(read_only);
  // The opener frees the screen itself, unlike the direct call used in Open.
  EXPECT_EQ(cl::DeviationCodeListScreen(), nullptr);
  tv::ClearTableFormOpeners();
}

// Each case marks rows in the form, lets it close, and only then asks for the marked codes.
TEST_F(DeviationCodeList, ThePickerHandsBackTheMarkedCodesInTheOrderOfTheMarkedRows) {
  struct Case {
    const char* name;
    std::vector<std::string> marked;  // codes, in grid order after the move
    std::vector<int> expected;
    bool any;
  };
  const std::vector<Case> cases{
      {"two codes, the later one moved above", {"1009", "9"}, {1009, 9}, true},
      {"nothing marked", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(
        4,
        [&](cl::TOdchSKovraRoluj& s) {
          auto& g = *s.Form->Stringgrid;
          if (c.marked.size() == 2) {
            const int a = RowOfCode(g, c.marked[0]), b = RowOfCode(g, c.marked[1]);
            std::vector<int> order(static_cast<std::size_t>(s.GetDataRowCount()));
            std::iota(order.begin(), order.end(), 1);
            // Rows count from 1 and the vector from 0. With five rows, a = 5 and b = 2, the order
            // becomes 1, 5, 3, 4, 2, so the two codes trade places and the rest stay.
            std::swap(order[static_cast<std::size_t>(a - 1)], order[static_cast<std::size_t>(b - 1)]);
            g.ApplyRowOrder(order);
          }
          // Rows are looked up again here because the reordering has changed where the codes
          // stand.
          for (const std::string& code : c.marked) g.SetCellMarked(1, RowOfCode(g, code), 1);
        },
        true);
    int index_list = -1;
    std::uint8_t lock = 0;
    EXPECT_EQ(cl::SelectMarkedDeviationCodes("OdKod", nullptr, index_list, lock), c.any);
    ASSERT_NE(view.EOLOdchylky, nullptr);
    pel::core::TExtObjectList* picked = view.EOLOdchylky->GetIndexList(index_list);
    // Even with nothing marked, when the call answers false, the index list must exist; it just
    // has no items.
    ASSERT_NE(picked, nullptr);
    std::vector<int> codes;
    for (int i = 0; i < picked->Count(); ++i)
      codes.push_back(static_cast<pd::Type_Odchylka_obj*>(picked->Items(i))->GetCode());
    EXPECT_EQ(codes, c.expected);
    // Answers true because the screen was kept; closing it also lets the next case open a new one.
    EXPECT_TRUE(cl::CloseDeviationCodeList());
  }
}

TEST_F(DeviationCodeList, AnEmptyListOpensAnEmptyGridAndACloseWithoutAScreenAnswersFalse) {
  EXPECT_FALSE(cl::CloseDeviationCodeList());
  // An empty list is not the same as none: it is put in before the opening and must be shown as it
  // is, with 0 rows and no message.
  view.EOLOdchylky = std::make_unique<pd::TExtObjectListOdchylky>();
  int rows = -1;
  bool shown = false;
  Open(0, [&](cl::TOdchSKovraRoluj& s) {
    shown = s.Form->isVisible();
    rows = s.GetDataRowCount();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(Messages().empty());
  // Open has already closed the screen, so a second close finds nothing.
  EXPECT_FALSE(cl::CloseDeviationCodeList());
}
