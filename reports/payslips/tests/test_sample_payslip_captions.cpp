// The sample company's January with the clerk's deviations (Novák's holiday
// and overtime, Král's sickness), computed by the console and carried into
// the wage sheets as the payroll program does: the plain-paper payslips as
// printed, read back from their text pages. Every amount of the wages
// section stands beside the name of what it pays, the company's own names
// of its wage items.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "samples/sample_company.h"
#include "testsupport/company/clerks_deviations.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

TEST(SamplePayslips, EveryWageLineNamesWhatItPays) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& said = *host;
  platform::ScopedDialogHost scope(std::move(host));
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  reportengine::ResetPageSettings();
  samples::SampleCompany company;
  company.lay_out();
  samples::RunFixture& run = company.run();
  testsupport::WriteClerksDeviations(run.data_dir() + "MZ_MESP.DTA");
  fs::create_directories(fs::path(run.program_path()).parent_path());
  fs::copy_file(std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax", run.program_path(),
                fs::copy_options::overwrite_existing);
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(run.program_path(), {run.period_code(), action}, options);
    ASSERT_EQ(r.exit_code, 0) << action;
  }
  run.company().params().EnsurePayrollLockFiles();
  said.queue_answer(platform::Answer::Yes);  // a new company's first wage sheets
  params::ResetCompanyParams();
  ASSERT_TRUE(payrolldata::CreateComputationReportSets()) << said.texts();
  params::ResetCompanyParams();
  base::StartParams().EnsureParamLockFile();
  reports::RegisterReportUnits();
  base::StartParams().SetActionParameter(1);  // one payslip a page
  const std::vector<testsupport::ReportPage> pages = testsupport::RunReportPages(78);
  base::StartParams().SetActionParameter(0);
  reportengine::dispatch::ClearReportUnits();
  params::ResetCompanyParams();
  records::FreeDfdFiles();
  reportengine::ResetPageSettings();

  // Each payslip's wages section, from "Mzdy:" to the taxes: no amount
  // without words before it since the amount before it.
  const std::regex amount("\\d{1,3}( \\d{3})*");
  const std::regex letter("[^\\s\\d.,:]");
  std::string novak;
  int sections = 0;
  for (const auto& page : pages) {
    std::string text, wages;
    bool in_wages = false;
    for (const auto& line : page) {
      text += line + "\n";
      if (line.find("Mzdy:") != std::string::npos) in_wages = true;
      if (line.find("Danění:") != std::string::npos) in_wages = false;
      if (!in_wages) continue;
      wages += line + "\n";
      std::size_t from = 0;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), amount); it != std::sregex_iterator(); ++it) {
        const std::string before = line.substr(from, static_cast<std::size_t>(it->position()) - from);
        EXPECT_TRUE(std::regex_search(before, letter)) << it->str() << " has no name:\n" << line;
        from = static_cast<std::size_t>(it->position() + it->length());
      }
    }
    if (!wages.empty()) ++sections;
    if (text.find("Novák Jan") != std::string::npos) novak = wages;
  }
  EXPECT_EQ(sections, 7) << ::testing::PrintToString(pages);
  // Novák's month by its names: his salary less the holiday, the holiday
  // at his average, the overtime and its premium.
  for (const char* paid : {"Měsíční mzda +38 182", "Náhrada mzdy za dovolenou +4 131",
                           "Základní mzda za práci přesčas +955", "Příplatek za práci přesčas +258"})
    EXPECT_TRUE(std::regex_search(novak, std::regex(paid))) << paid << "\n" << novak;
}

}  // namespace
}  // namespace pel
