// The payslip distribution screen driven through its grid: the columns
// with their captions, the attachment type, marked rows reaching the
// print choice, and the send date shown after sending.
#include "printtemplates/forms/U_VlOdeslani.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "tableview/engine/U_WTIF.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel::printtemplates;

namespace {

// Builds the process's single QApplication on the first call and returns it on later ones. The
// argument variables are static because Qt goes on using them after the constructor.
QApplication& App() {
  static int argc = 1;
  static char name[] = "distribution_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Builds a row whose texts follow from its id and name, so a wrong column or row shows up in the
// value itself. The type is kept as a code: "0" comes out in the grid as QJO and "1" as PDF.
DistributionRow Row(std::int32_t id, const std::string& name, const std::string& type) {
  DistributionRow r;
  r.id = r.personal_id = id;
  r.items[kColJmeno] = name;
  r.items[kColY1e] = std::to_string(id);
  r.items[kColPE010] = name + "@firma.cz";
  r.items[kColPE042] = type;
  r.qjo_password = "q";
  return r;
}

}  // namespace

TEST(DistributionScreen, GridShowsTheListAndSendingFillsTheSendDate) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 1, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  pel::testsupport::TempDir dir;
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(h));
  std::vector<std::vector<int>> runs;
  std::vector<int> preselected;
  DistributionHooks hooks;
  // Answers with the preselected value, as a user who simply confirms the choice would.
  hooks.choose = [&](const std::vector<std::string>&, int pre) {
    preselected.push_back(pre);
    return pre;
  };
  // Takes the place of building the payslips: it notes the rows asked for and fills the output
  // set. The "0126" under "Mes" comes back twice, in column 8 of the sent row and in the name
  // 001_0126.LEF. The 7 under "I0" is the id of Adam's row.
  hooks.run_payslips = [&](const std::vector<int>& rows, int, const PayslipRun&, TQJFFileSetObject* out) {
    runs.push_back(rows);
    out->SetHeaderValue("Mes", "0126");
    (void)out->AddStream(std::make_unique<TByteStream>(TByteStream{'x'}));
    out->SetHeaderValue("I0", "7");
    out->SetHeaderValue("A7", "0");
    return true;
  };
  // Reports only id 7 as sent, so the second row must keep its column 8 empty.
  hooks.send = [](const DistributionSend& s) { s.mark_sent(7, "18.12.2026"); };
  pel::tableview::TExtTableIndexFilter view;
  TabAkKmUdKovraRoluj screen(&view, {Row(7, "Adam", "0"), Row(8, "Bára", "1")}, dir.path(), hooks);
  std::vector<std::vector<std::string>> cells;
  // The timer fires once an event loop runs, which is that of the screen shown below. The steps
  // therefore find the form built, and closing it at the end lets that call return.
  QTimer::singleShot(0, [&] {
    if (!screen.Form) return;
    ui::TKovraGrid& g = *screen.Form->Stringgrid;
    // One entry per column: caption, first row, second row. Column 0 is left out, so cells[9] is
    // grid column 10.
    for (int c = 1; c < g.ColCount(); ++c) cells.push_back({g.GetCells(c, 0), g.GetCells(c, 1), g.GetCells(c, 2)});
    EXPECT_TRUE(screen.PrepareOutput());
    screen.SendPayslips("ucetni@firma.cz");
    // Read again after sending, as the eleventh entry: month and send date of the first row, then
    // the month of the second.
    cells.push_back({g.GetCells(8, 1), g.GetCells(9, 1), g.GetCells(8, 2)});
    screen.SetClosedFlag(1);
    screen.Form->close();
  });
  ShowPayslipDistributionScreen(screen, "W56T", false, "", 8);
  // Ten columns and the entry made after sending give 11. The check stops the test before the
  // indexes below if the timer's steps did not run through.
  ASSERT_EQ(cells.size(), 11u);
  EXPECT_EQ(cells[0][0], "Příjmení a Jméno");
  EXPECT_EQ(cells[9][0], "Typ Přílohy");
  EXPECT_EQ(cells[9][1], "QJO");
  EXPECT_EQ(cells[9][2], "PDF");
  EXPECT_EQ(cells[10], (std::vector<std::string>{"0126", "18.12.2026", ""}));
  // One run with both rows, counted from 0, although the test marks none itself.
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{0, 1}}));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "Export/001_0126.LEF"));
  pel::params::ResetCompanyParams();
}

// The rows as the opener reads them from the company's files.
TEST(DistributionScreen, RowsComeFromTheEmployeesAndTheirPersonalRecords) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  // Only the first employee gets a utvar, and its 7 is expected in kColY1b below.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .utvar = 7, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  auto& sp = pel::params::StartParams();
  std::ofstream(sp.GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)pel::params::CompanyParams();
  pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  const std::string path = sp.GetPersonnelMasterPathByKind(0);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
  {
    // The block closes the writing stream before the view loads the same file.
    auto s = pel::master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (const auto& [id, type] : {std::pair{11, "0"}, std::pair{12, "1"}}) {
      pel::master::TPersMemRecord r;
      r.SetI32(0, id);
      r.SetI32(pel::master::kPersPositionOffset, position++);
      pel::master::Type_Pers_obj p(r);
      ASSERT_TRUE(p.SetItemByKey("PE010", "zam" + std::to_string(id) + "@firma.cz"));
      ASSERT_TRUE(p.SetItemByKey("PE042", type));
      ASSERT_TRUE(s->WriteRecord(p.Record(), false));
    }
  }
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(h));
  pel::tableview::TExtTableIndexFilter view;
  ASSERT_TRUE(view.LoadPersonalData(false, true, -1));
  const std::vector<DistributionRow> rows = DistributionRowsOf(view);
  // Stops here on a wrong count, since the lines below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 11);
  EXPECT_EQ(rows[0].personal_id, 11) << "the personal record's own ID";
  EXPECT_EQ(rows[0].items[kColY1a], "101");
  EXPECT_EQ(rows[0].items[kColY1b], "7");
  EXPECT_EQ(rows[1].items[kColPE010], "zam12@firma.cz");
  // The rows keep the raw codes "0" and "1"; the texts QJO and PDF appear only in the grid.
  EXPECT_EQ(rows[0].items[kColPE042], "0");
  EXPECT_EQ(rows[1].items[kColPE042], "1");
  pel::params::ResetCompanyParams();
}
