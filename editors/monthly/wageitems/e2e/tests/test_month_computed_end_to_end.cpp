// The month's input of the sample company the way the clerk enters it and
// the suite computes it: main-window action 6 ("W24T") takes a holiday
// (code 9) of one employee and a sickness (code 2) of another, action 4
// ("W10T") a wage item and action 5 ("W12T") a deduction; "save and pass"
// posts them into MZ_MESP.DTA and empties the document files; the menu's
// computation then runs the suite's own console (actions 224 and 225).
// What the console makes of them is measured against the same month
// computed before the input.
//
// The checks before the computation read the month's length: without it
// every posted deviation was out of the month and the month was refused.
//
// By hand: Novák (1) works 8 hours a day; his holiday on Monday 12 and
// Tuesday 13 January draws 2 x 8 = 16 holiday hours (1600 hundredths).
// Horák (5) gets wage item 10 of 2 500 Kč on top of his salary, so his
// gross grows by exactly 2 500; his deduction of 300 Kč is among his
// month's deductions. Král (4) is sick from Monday 19 to Friday 23: his
// salary is cut for those days and the first days of a sickness pay no
// wage compensation, so his gross falls.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "mainwindow/engine/ComputationChecks.h"
#include "mainwindow/engine/ComputationRun.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "tableview/engine/tests/grid_row_entry.h"
#include "samples/sample_company.h"
#include "samples/sample_users.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::editors::wageitems {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t Int32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// What the computed month leaves in one employee's master record.
struct Computed {
  std::int32_t gross = 0;         // ZDANPRIJEM + PRIJEMSRAZDAN
  std::int32_t holiday_drawn = 0;  // DOVCERPANIHOD, hundredths of an hour
};

class MonthComputed : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    base::StartParams().SetPeriod(1, 1);
    company_.lay_out();
    base::StartParams().EnsurePayrollLockFiles();
    samples::WriteRights(base::StartParams(), {{.user = samples::kSampleUserId, .rights = -1, .task = 15}});
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
    params::ResetCompanyParams();
    tableview::ClearTableFormOpeners();
    deviations::RegisterDeviationTableForms();
    RegisterWageItemTableForms();
    RegisterMonthlyDeductionTableForms();
    const std::string built = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
    ASSERT_TRUE(fs::exists(built)) << built;
    fs::create_directories(sp().GetPayrollExeDir());
    fs::copy_file(built, sp().GetPayrollExeDir() + "Gorvax", fs::copy_options::overwrite_existing);
    in_dir_ = sp().GetPeriodDataDir(0);
    base::TParamSpust_obj out(sp());
    out.SetPeriod(1, 2);
    out_dir_ = out.GetPeriodDataDir(0);
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // The run changes the start parameters: read them afresh.
  static base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  // The menu's computation with its checks; each employee's result by ID.
  std::map<std::int32_t, Computed> Compute() {
    core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
    mainwindow::TComputationSteps steps;
    steps.run_checks = mainwindow::MenuComputationChecks([] {});
    steps.backup = [](int) { return true; };
    steps.create_report_sets = [] { return true; };
    steps.add_log_event = [] { return true; };
    mainwindow::TComputationRun run(steps);
    EXPECT_EQ(run.Command(0), 0) << dialogs().texts();
    for (const auto& shown : static_cast<core::RecordingProtocolViewer&>(core::ProtocolViewer()).shown)
      for (const auto& line : shown.lines) protocol_.push_back(line.Text);
    EXPECT_EQ(sp().GetState(), 2) << dialogs().texts();
    std::map<std::int32_t, Computed> out;
    const std::string file = ReadAll(out_dir_ + "MZ_KMEN.DTA");
    for (std::size_t off = kmen::kSize; off + kmen::kSize <= file.size(); off += kmen::kSize)
      out[Int32At(file, off + kmen::ID_ZAM.offset)] = {
          Int32At(file, off + kmen::ZDANPRIJEM.offset) + Int32At(file, off + kmen::PRIJEMSRAZDAN.offset),
          Int32At(file, off + kmen::DOVCERPANIHOD.offset)};
    return out;
  }
  // The deductions the month's computation printed for an employee: kind
  // and amount of each line of MZ_SRAZ.DTA.
  std::vector<std::pair<int, std::int32_t>> Deductions(std::int32_t id) {
    constexpr std::size_t kSrazSize = 401;
    std::vector<std::pair<int, std::int32_t>> out;
    const std::string sraz = ReadAll(out_dir_ + "MZ_SRAZ.DTA");
    for (std::size_t off = 0; off + kSrazSize <= sraz.size(); off += kSrazSize)
      if (Int32At(sraz, off) == id) out.emplace_back(static_cast<std::uint8_t>(sraz.at(off + 41)), Int32At(sraz, off + 42));
    return out;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  samples::SampleCompany company_{{.month = 1}};
  std::string in_dir_, out_dir_;
  std::vector<std::string> protocol_;  // the lines of the checks' protocols shown
};

TEST_F(MonthComputed, TheEnteredMonthIsComputedByTheInstalledConsole) {
  const std::map<std::int32_t, Computed> before = Compute();
  ASSERT_EQ(before.size(), 7u) << dialogs().texts();
  ASSERT_TRUE(mainwindow::ReturnToStateIn(false)) << dialogs().texts();
  params::ResetCompanyParams();
  dialogs().clear();

  mainwindow::TMzdyForm window;
  bool deviation_screen = false, wage_screen = false, deduction_screen = false, deviations_posted = false;
  // The deviations are saved as documents; the next opening shows them with
  // their employees and passes them.
  QTimer::singleShot(0, [&] {
    auto* s = deviations::MonthlyDeviationsScreen();
    if (s == nullptr || !s->Form) return;
    deviation_screen = true;
    auto& g = *s->Form->Stringgrid;
    g.SetRowObjectCount(4);
    const auto put = [&](const char* id, int row, const char* text) {
      g.SetCells(s->ColumnIndexByName(id) + 1, row, text);
    };
    put("Y1a", 1, "1"), put("OdKod", 1, "9"), put("DenZa", 1, "12"), put("DenKo", 1, "13");
    put("Y1a", 2, "4"), put("OdKod", 2, "2"), put("DenZa", 2, "19"), put("DenKo", 2, "23");
    s->SetChangedFlag(true);
    s->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
    s->Form->close();
  });
  mainwindow::RunMenuCommand(window, 6);
  QTimer::singleShot(0, [&] {
    auto* s = deviations::MonthlyDeviationsScreen();
    if (s == nullptr || !s->Form) return;
    EXPECT_EQ(s->GetDataRowCount(), 2);
    deviations_posted = s->TransferData();
    s->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitDontSave; };
    s->Form->close();
  });
  mainwindow::RunMenuCommand(window, 6);
  EXPECT_TRUE(deviations_posted) << dialogs().texts();
  QTimer::singleShot(0, [&] {
    auto* s = WageItemScreen();
    if (s == nullptr || !s->Form) return;
    wage_screen = true;
    testsupport::EnterRowAndPass(*s, {{"Y1a", "5"}, {"Jmeno", "HORÁK LUKÁŠ"}, {"Kod", "10"}, {"KcM", "2500"}});
  });
  mainwindow::RunMenuCommand(window, 4);
  QTimer::singleShot(0, [&] {
    auto* s = MonthlyDeductionsScreen();
    if (s == nullptr || !s->Form) return;
    deduction_screen = true;
    testsupport::EnterRowAndPass(*s, {{"Y1a", "5"}, {"Jmeno", "HORÁK LUKÁŠ"}, {"DruhS", "7"}, {"KcS", "300"}});
  });
  mainwindow::RunMenuCommand(window, 5);
  ASSERT_TRUE(deviation_screen && wage_screen && deduction_screen) << dialogs().texts();
  // Posted: the three document files hold no document any more.
  for (const char* name : {"MZ_MESPO.DTA", "MZ_MESPM.DTA", "MZ_MESPS.DTA"})
    EXPECT_LE(ReadAll(in_dir_ + name).size(), 29U) << name;
  dialogs().clear();

  // The checks before the computation give a warning for Novák (3992,
  // item 136); the clerk goes on without correcting it.
  dialogs().queue_answer(platform::Answer::No);
  const std::map<std::int32_t, Computed> after = Compute();
  ASSERT_EQ(after.size(), 7u) << dialogs().texts() << ::testing::PrintToString(protocol_);
  EXPECT_EQ(before.at(101).holiday_drawn, 0);
  EXPECT_EQ(after.at(101).holiday_drawn, 1600);
  EXPECT_EQ(after.at(105).gross - before.at(105).gross, 2500);
  EXPECT_LT(after.at(104).gross, before.at(104).gross);
  // The others' months are as they were.
  for (const std::int32_t id : {102, 103, 106, 107}) EXPECT_EQ(after.at(id).gross, before.at(id).gross) << id;
  const auto deductions = Deductions(105);
  EXPECT_NE(std::find_if(deductions.begin(), deductions.end(), [](const auto& d) { return d.second == 300; }),
            deductions.end())
      << ::testing::PrintToString(deductions);
}

// The first run computes only the agreements and the person's other
// employments unless the variant code is "?", when it computes everybody:
// what the company run makes of the month is the same either way.
TEST_F(MonthComputed, TheCompanyRunDoesNotDependOnWhomTheFirstRunComputed) {
  const auto computed_files = [this] {
    std::map<std::string, std::string> files;
    for (const char* name : {"MZ_KMEN.DTA", "MZ_VZDPP.DTA", "MZ_SRAZ.DTA", "MZ_MESP.DTA"})
      files[name] = ReadAll(out_dir_ + name);
    return files;
  };
  // The master file the first run computed, in the user's pre-run folder.
  const auto first_run_master = [] {
    base::TParamSpust_obj pre(sp());
    pre.SetKindDigit(3);
    pre.SetPeriod(1, 2);
    return ReadAll(pre.GetPeriodDataDir(0) + "MZ_KMEN.DTA");
  };
  (void)Compute();
  const std::map<std::string, std::string> narrowed = computed_files();
  const std::string narrowed_first_run = first_run_master();
  ASSERT_TRUE(mainwindow::ReturnToStateIn(false)) << dialogs().texts();
  {
    std::fstream par(in_dir_ + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    par.seekp(params::mzparam::MODIFIKACEVYPOCTU.file_offset);
    par.put('?');
  }
  params::ResetCompanyParams();
  (void)Compute();
  const std::map<std::string, std::string> everybody = computed_files();
  EXPECT_FALSE(narrowed_first_run == first_run_master());
  for (const auto& [name, bytes] : narrowed) {
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes == everybody.at(name)) << name;
  }
}

}  // namespace
}  // namespace pel::editors::wageitems
