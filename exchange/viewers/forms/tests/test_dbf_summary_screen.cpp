// The list screen of the month's attendance and production summary: the
// file it looks for, the rows of work kind 1 only, the columns over its own
// rows and over the production import's, and that it saves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "exchange/viewers/forms/AttendanceSummaryList.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using namespace pel::exchange;

namespace {

// The three fields a test varies, given as text the way the file writer takes them, so hours come
// with a decimal comma ("7,5").
struct Row {
  std::string worker, hours, kind;
};

// Writes a summary file with the field layout of IferDbfFields, though each record fills just four
// of the fields. An ASSERT that fails here leaves this helper and not the calling test, which then
// goes on with a missing or partial file.
void WriteSummary(const std::string& path, const std::vector<Row>& rows) {
  payrolldata::TypStruktDBF def;
  ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, path, false, 1));
  for (const payrolldata::TDbfFieldDef& f : payrolldata::IferDbfFields())
    ASSERT_TRUE(DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
  ASSERT_TRUE(payrolldata::DbfTxtWriterCreateFile(def, "T"));
  for (const Row& r : rows) {
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "PRACOVNIK", r.worker));
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "HODINY", r.hours));
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "DRUHPRAC", r.kind));
    ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, "CELK_KC", std::string("1234.5")));
    ASSERT_TRUE(payrolldata::DbfTxtWriterWriteRecord(def, "T"));
  }
  ASSERT_TRUE(payrolldata::DbfTxtWriterClose(def, "T"));
}

// The result is indexed like Columns, so first[5] is the sixth column. The loop runs over the
// declared columns, so without DeclareColumns before it the vector is empty.
std::vector<std::string> RowTexts(viewers::TIferDbfKovraRoluj& s, int row) {
  std::vector<std::string> out;
  for (int c = 0; c < s.Columns.Count(); ++c) {
    std::string t;
    s.GetCellText(row, c, t);
    out.push_back(t);
  }
  return out;
}

struct DbfSummaryScreen : ::testing::Test {
  DbfSummaryScreen()
      : host(std::make_unique<platform::RecordingDialogHost>()),
        viewer(std::make_unique<core::RecordingProtocolViewer>()) {
    (void)qt_test_app();
    // The comma gives the "7.50" check its point: a cell built with the program's separator would
    // read "7,50".
    core::SetDecimalSeparator(',');
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  // The body runs before the members are destroyed, so the company parameters are reset while the
  // period's files and the installed period still exist.
  ~DbfSummaryScreen() override { params::ResetCompanyParams(); }
  testsupport::PeriodFilesFixture files{{.month = 1, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .plant = 3}};
  // Members are built in the order of declaration, so period has to stand above installed, and
  // both are ready when the constructor body runs.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::ScopedDialogHost host;
  core::ScopedProtocolViewer viewer;
};

}  // namespace

TEST_F(DbfSummaryScreen, ShowsTheRowsOfWorkKindOneOfTheMonthsFile) {
  EXPECT_EQ(viewers::DbfSummaryFileName(2026, 1), "MU_souhrn_202601_Mzdy.dbf");
  EXPECT_EQ(viewers::DbfSummaryFileName(2025, 12), "MU_souhrn_202512_Mzdy.dbf");
  // Worker 102 has kind 2 and drops out, which leaves two rows; screen row 1 is then worker 103,
  // since rows are counted after the filter.
  WriteSummary(files.path("MU_souhrn_202601_Mzdy.dbf"), {{"101", "7,5", "1"}, {"102", "3", "2"}, {"103", "8", "1"}});
  viewers::TIferDbfKovraRoluj screen(nullptr, nullptr);
  screen.DeclareColumns();
  ASSERT_EQ(screen.Columns.Count(), 9);
  ASSERT_EQ(screen.RowSource(), 2);
  EXPECT_EQ(screen.Columns.Items(0)->Ident, "8304");
  const auto first = RowTexts(screen, 0);
  EXPECT_EQ(first[0], "101");
  EXPECT_EQ(first[5], "7.50");  // hours with a decimal point, not the program's comma
  EXPECT_EQ(first[8], "1234.50");
  EXPECT_EQ(RowTexts(screen, 1)[0], "103");
  EXPECT_EQ(screen.GetExportData(0), nullptr);
  // A related form goes to the dispatcher with its arguments unchanged.
  std::vector<std::string> opened;
  auto& openers = screen.Context.LayerOpeners<tableview::TGridFormOpeners>();
  openers.table_form = [&](int unit, bool editable, tableview::TExtTableIndexFilter*, tableview::THrprik*, int mode,
                           const std::string& alias) {
    opened.push_back(std::to_string(unit) + " " + std::to_string(editable) + " " + std::to_string(mode) + " " + alias);
  };
  screen.OpenRelatedForm(40, true, nullptr, nullptr, 3, "x");
  // The lambda refers to the local vector opened, so it is taken out of the context before the
  // test ends.
  openers.table_form = nullptr;
  EXPECT_EQ(opened, std::vector<std::string>{"40 1 3 x"});
}

// With no file written first, the row count is 0 and asking for a cell of row 0 leaves the text
// empty instead of throwing.
TEST_F(DbfSummaryScreen, AMissingFileGivesNoRows) {
  viewers::TIferDbfKovraRoluj screen(nullptr, nullptr);
  screen.DeclareColumns();
  EXPECT_EQ(screen.RowSource(), 0);
  std::string t;
  screen.GetCellText(0, 0, t);
  EXPECT_TRUE(t.empty());
}

TEST_F(DbfSummaryScreen, OverTheImportsRowsTwelveColumnsAndTheRowsStay) {
  WriteSummary(files.path("S.DBF"), {{"101", "2", "1"}, {"5", "1", "1"}});
  payrolldata::TExtObjectListIferDbf rows(files.data_dir(), "", "S.DBF");
  ASSERT_EQ(rows.Load(nullptr), core::LoadResult::Loaded);
  // The values set on index 1 are read back below from columns 10 and 11 of that row, which exist
  // only when the screen is given the import's list.
  rows.GetItem(1)->SetWageItemGroup(17);
  rows.GetItem(1)->SetDepartment(300);
  {
    viewers::TIferDbfKovraRoluj screen(nullptr, &rows);
    screen.DeclareColumns();
    ASSERT_EQ(screen.Columns.Count(), 12);
    const auto second = RowTexts(screen, 1);
    EXPECT_EQ(second[9], "2");
    EXPECT_EQ(second[10], "17");
    EXPECT_EQ(second[11], "300");
  }
  EXPECT_EQ(rows.Count(), 2);  // the caller's rows outlive the screen
}

TEST_F(DbfSummaryScreen, RegisteredAsTableForm163) {
  viewers::RegisterDbfSummaryTableForm();
  EXPECT_NE(tableview::TableFormOpener(viewers::kDbfSummaryTableForm), nullptr);
}
