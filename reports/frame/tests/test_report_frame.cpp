/*
 * Checks the helpers that report runs share and the start of report 209 by its action parameter,
 * on period files that the fixture writes. Message boxes are recorded instead of shown, so a
 * refusal is read back as a caption and a text. Company parameters, sort choosers and registered
 * report units outlive the call that sets them, so the tests put them back: a chooser by handing
 * the previous one to its setter, the units through ClearReportUnits, the parameters in TearDown.
 * Report 209 needs its unit registered and the action parameter set before it is dispatched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace {

using namespace pel;

// Members are destroyed in reverse order, so the dialog scope goes first and the period files
// last; dialogs is a bare pointer into the host that scope owns and must not be used after it.
class ReportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move, because afterwards the local unique_ptr is
    // empty and the scope owns the host.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
  }
  // Tests create company parameters through the frame or set them directly; dropping them here
  // keeps the next test from finding a leftover object.
  void TearDown() override { params::ResetCompanyParams(); }

  // Month 4 is what ProcessedMonthText must give back as "4" once the company parameters have been
  // created.
  testsupport::PeriodFilesFixture period{{.month = 4}};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

}  // namespace

// The check both answers and tells: a missing file adds one "Info" message, a present one adds
// none, so the count of entries stays at 1 after the second call.
TEST_F(ReportFrame, MissingPayrollSheetsRefuseTheReport) {
  EXPECT_FALSE(reports::WageSheetFileExists());
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Info");
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");

  const std::string path = base::StartParams().GetWageListFilePath(false);
  // The folder of the wage lists may not exist yet, and an ofstream does not create folders.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // One byte is enough, which shows that the check asks for the file and does not read its
  // records.
  std::ofstream(path) << "L";
  EXPECT_TRUE(reports::WageSheetFileExists());
  EXPECT_EQ(dialogs->entries().size(), 1u);
}

// Ownership rule of a run: Ensure creates the company parameters when there are none and remembers
// that it did, and Free drops them only in that case. A report started while the program already
// holds parameters must leave that very object in place, which is why the pointers are compared at
// the end.
TEST_F(ReportFrame, RunFreesOnlyTheCompanyParametersItCreated) {
  params::ResetCompanyParams();
  reports::TReportCompanyParams run;
  run.Ensure();
  ASSERT_NE(params::CompanyParamsOrNull(), nullptr);
  EXPECT_TRUE(run.CreatedByRun());
  EXPECT_EQ(reports::ProcessedMonthText(), "4");
  // After this Free the run no longer counts as the creator, so calling it again on a path that
  // cleans up twice does no harm.
  run.Free();
  EXPECT_EQ(params::CompanyParamsOrNull(), nullptr);
  run.Free();  // a second free frees nothing

  (void)params::SetCompanyParams(params::TParam::Create());
  params::TParam* existing = params::CompanyParamsOrNull();
  reports::TReportCompanyParams second;
  second.Ensure();
  EXPECT_FALSE(second.CreatedByRun());
  second.Free();
  EXPECT_EQ(params::CompanyParamsOrNull(), existing);
}

// Choices count from 1, and 0 means closed without choosing, which is also the answer when no
// chooser is installed.
TEST_F(ReportFrame, SortChoiceAsksWithTheFramesCaption) {
  EXPECT_EQ(reports::ChooseSortOrder({"1 - Jméno"}), 0);  // no dialog: closed
  std::string caption, note;
  // The chooser captures the two local strings by reference, so the previous one has to be put
  // back before they go out of scope.
  const auto previous = reports::SetSortChooser(
      [&](const std::vector<std::string>& lines, const std::string& c, const std::string& n) {
        caption = c;
        note = n;
        // Returning the number of lines picks the last one, so the 2 expected below proves that
        // both lines reached the chooser.
        return static_cast<int>(lines.size());
      });
  EXPECT_EQ(reports::ChooseSortOrder({"1 - Jméno", "2 - Osobní číslo"}), 2);
  EXPECT_EQ(caption, "Vyberte třídění ... :");
  EXPECT_EQ(note, " ");
  (void)reports::SetSortChooser(previous);
}

// A choice that opens on a line: the dialog that can select it is asked
// with the line from 0, one beyond the lines opens on the first; without
// that dialog the plain choice is asked.
TEST_F(ReportFrame, SortChoiceOpenedOnALine) {
  // Only the plain chooser is installed at this point, so the 2 from the next call is its answer
  // and not the line that was asked for, though the numbers agree.
  const auto plain = reports::SetSortChooser(
      [](const std::vector<std::string>&, const std::string&, const std::string&) { return 2; });
  EXPECT_EQ(reports::ChooseSortOrderFrom({"1 - Jméno", "2 - Osobní číslo"}, 2), 2);
  std::vector<int> opened;
  const auto previous = reports::SetSortChooserFrom(
      [&](const std::vector<std::string>&, int first, const std::string& caption, const std::string&) {
        EXPECT_EQ(caption, "Vyberte třídění ... :");
        opened.push_back(first);
        return first + 1;
      });
  const std::vector<std::string> lines = {"1 - A", "2 - B", "3 - C"};
  // With three lines, 1 and 3 lie in range and open at 0 and 2; 0, 4 and -1 lie outside and open
  // at 0, so their answer is 1.
  for (const auto& [line, index] : {std::pair{1, 0}, {3, 2}, {0, 0}, {4, 0}, {-1, 0}})
    EXPECT_EQ(reports::ChooseSortOrderFrom(lines, line), index + 1) << line;
  EXPECT_EQ(opened, (std::vector<int>{0, 2, 0, 0, 0}));
  (void)reports::SetSortChooserFrom(previous);
  (void)reports::SetSortChooser(plain);
}

// Two companies opened in one process: the choices installed for one are
// not asked for the other, and the first finds its own again.
TEST_F(ReportFrame, SortChoicesBelongToTheCompanyTheyWereInstalledFor) {
  const auto previous = reports::SetSortChooser(
      [](const std::vector<std::string>&, const std::string&, const std::string&) { return 2; });
  const auto previous_from = reports::SetSortChooserFrom(
      [](const std::vector<std::string>&, int, const std::string&, const std::string&) { return 3; });
  const std::vector<std::string> lines = {"1 - A", "2 - B", "3 - C"};
  {
    // The choosers hang on the current application context. Inside this block a fresh context is
    // current, so both calls answer 0 although choosers are installed outside, and the one
    // installed here disappears from view when the block ends.
    base::AppContext other;
    base::ScopedAppContext in(other);
    EXPECT_EQ(reports::ChooseSortOrder(lines), 0) << "no dialog for this company: closed";
    EXPECT_EQ(reports::ChooseSortOrderFrom(lines, 1), 0);
    (void)reports::SetSortChooser(
        [](const std::vector<std::string>&, const std::string&, const std::string&) { return 1; });
    EXPECT_EQ(reports::ChooseSortOrder(lines), 1);
  }
  EXPECT_EQ(reports::ChooseSortOrder(lines), 2);
  EXPECT_EQ(reports::ChooseSortOrderFrom(lines, 1), 3);
  (void)reports::SetSortChooserFrom(previous_from);
  (void)reports::SetSortChooser(previous);
}

// A second anchor of the same name in the same section is an error that the guard turns into a
// message and a false result. The stream stays empty, so no half-written template is left for a
// reader; other exceptions pass through.
TEST_F(ReportFrame, AnchorErrorWritesNothingAndIsShown) {
  using printtemplates::TptsSestava;
  std::ostringstream good;
  EXPECT_TRUE(reports::WriteTemplateGuarded(good, "Seznam", [](TptsSestava& t) { t.AddAnchor(10, "DataZ", nullptr, 2); }));
  EXPECT_NE(good.str().find("Seznam"), std::string::npos);

  std::ostringstream bad;
  EXPECT_FALSE(reports::WriteTemplateGuarded(bad, "Seznam", [](TptsSestava& t) {
    t.AddAnchor(10, "DataZ", nullptr, 2);
    t.AddAnchor(20, "DataZ", nullptr, 2);
  }));
  EXPECT_TRUE(bad.str().empty());
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_NE(dialogs->entries()[0].message.text.find("Tabulátor již existuje"), std::string::npos);

  // Other errors go on to the dispatcher.
  std::ostringstream raised;
  EXPECT_THROW((void)reports::WriteTemplateGuarded(raised, "Seznam", [](TptsSestava&) { throw std::runtime_error("x"); }),
               std::runtime_error);
}

namespace {

// Report 209, the repair of the links, runs by the start parameters' action
// parameter: an unknown one is refused and nothing is repaired.
TEST_F(ReportFrame, TheRepairOfLinksIsReport209) {
  reports::RegisterReportUnits();
  ASSERT_TRUE(reportengine::dispatch::ReportUnitRegistered("#209"));
  // 5 selects none of the checks, so the dispatcher finds the report but the report itself refuses
  // the parameter.
  base::StartParams().SetActionParameter(5);
  reportengine::dispatch::DispatchReport(209, -1);
  EXPECT_TRUE(dialogs->saw("Funkce: \"OpravNavaznosti\" je volána s neplatným parametrem\rkontaktujte naši firmu"))
      << dialogs->texts();
  // Parameter 1 reaches the repair of the personal links, which needs the
  // period's personnel file and says that it cannot check without it.
  dialogs->clear();
  base::StartParams().SetActionParameter(1);
  reportengine::dispatch::DispatchReport(209, -1);
  EXPECT_TRUE(dialogs->saw("nelze zkontrolovat KMEN<=>PERS")) << dialogs->texts();
  // Without this line a refusal of parameter 1 could hide beside the expected message.
  EXPECT_FALSE(dialogs->saw("neplatným parametrem")) << dialogs->texts();
  reportengine::dispatch::ClearReportUnits();
}

// Menu "Konzistence" rows 722 and 723 (action parameters 3 and 4 of number
// 209): the monthly items must be their employee's own, and positions into
// a gross-wage file that is gone are cleared on the disk.
TEST_F(ReportFrame, TheConsistencyChecksOfTheMonthlyItemsAndTheGrossWageLinks) {
  reports::RegisterReportUnits();
  struct Case {
    const char* what;
    std::int32_t id_of_second_item;
    const char* told;
  } const cases[] = {
      {"every item its employee's", 12, "Měsíční položky všech zaměstnanců jsou správně navázány."},
      {"an item in another employee's block", 11, "nejsou správně navázány"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are rewritten for each case. The second item sits at position 2, the record of
    // employee 12, so id 12 there is right and id 11 puts another employee's item in the block.
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}});
    period.WriteMonthlyItems(2, {{.fpos = 1, .slot = 1, .id = 11, .code = 10, .kc = 100},
                                 {.fpos = 2, .slot = 1, .id = c.id_of_second_item, .code = 10, .kc = 200}});
    dialogs->clear();
    base::StartParams().SetActionParameter(3);
    reportengine::dispatch::DispatchReport(209, -1);
    EXPECT_TRUE(dialogs->saw(c.told)) << dialogs->texts();
    EXPECT_FALSE(dialogs->saw("neplatným parametrem")) << dialogs->texts();
  }

  // With the gross-wage file gone, the positions 3 and 7 written next can lead nowhere; the check
  // has to set both to 0.
  std::filesystem::remove(period.path("MZ_DAZUD.DTA"));
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 3},
                      {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7}});
  dialogs->clear();
  base::StartParams().SetActionParameter(4);
  reportengine::dispatch::DispatchReport(209, -1);
  EXPECT_TRUE(dialogs->saw("Návaznost kmene na soubor hrubých mezd je v pořádku.")) << dialogs->texts();
  // A newly loaded list reads the master file again, so the zeros prove a change on the disk and
  // not just in memory.
  master::TExtObjectListKmen list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  for (int r = 0; r < list.Count(); ++r) EXPECT_EQ(list.RecordAt(r)->HfPos(), 0) << r;
  reportengine::dispatch::ClearReportUnits();
}

}  // namespace
