// The school staff categories: the list keeps the statement's order (the
// form's first sort is ignored), shows the other-source and ESF categories
// after the base ones, is read-only and opens by its form number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/SchoolStaff.h"
#include "codelists/forms/tests/code_list_test.h"
#include "records/builtin/classifications.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace tv = pel::tableview;

using SchoolStaff = pel::codelists::testing::CodeListTest;

// The form is opened by number through the registered opener, and a second, independently built
// category list gives the expected rows. The opener runs the form's event loop, so a zero timer
// queued beforehand does the reading inside it, copies the results into locals and closes the
// form. The checks follow once the call has returned. Openers are cleared before registering and
// again at the end, so no registration passes between tests.
TEST_F(SchoolStaff, TheCategoriesOpenReadOnlyInTheStatementsOrder) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(172);
  ASSERT_NE(opener, nullptr);
  const pel::records::TObjectListJKP categories;
  ASSERT_GT(categories.Count(), 2);
  // The starting values are ones the checks below reject, so a timer that never reached the screen
  // makes the test fail.
  int rows = -1;
  bool read_only = false, editable = true;
  std::string title, first, last, first_name;
  QTimer::singleShot(0, [&] {
    auto* s = cl::SchoolStaffCategoryScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    title = s->Setup.Title;
    read_only = s->Form->FReadOnly;
    editable = s->IsCellEditable(1, 0) || s->IsCellEditable(2, 0);
    auto& g = *s->Form->Stringgrid;
    first = g.GetCells(1, 1);
    first_name = g.GetCells(2, 1);
    // Row 0 of the grid holds the captions, so data row n is grid row n and the last one is at
    // index rows.
    last = g.GetCells(1, rows);
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 172;
  call.table_code = "W173T";
  call.mode = -1;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(title, cl::kSchoolStaffCategoryTitle);
  // The screen shows no more than its maximum number of rows, so a longer category list is cut
  // there.
  EXPECT_EQ(rows, std::min(categories.Count(), cl::kSchoolStaffCategoryMaxRows));
  EXPECT_TRUE(read_only);
  EXPECT_FALSE(editable);
  EXPECT_EQ(first, categories.RecordAt(0)->ItemText("KodJKP"));
  EXPECT_EQ(first_name, categories.RecordAt(0)->ItemText("TxtJKP"));
  // Grid rows count from 1 and records from 0, hence rows - 1.
  EXPECT_EQ(last, categories.RecordAt(rows - 1)->ItemText("KodJKP"));
  // Closing the form also clears the screen pointer.
  EXPECT_EQ(cl::SchoolStaffCategoryScreen(), nullptr);
  tv::ClearTableFormOpeners();
}
