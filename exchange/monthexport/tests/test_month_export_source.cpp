// The month export over the company's files: the month's master file read
// by its period index, employees of work state 8 left out, the master items
// as the file holds them, and master date texts taken as dates.
#include "exchange/monthexport/MonthExportSourceOfRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"

using namespace pel::exchange::monthexport;

namespace {

// Loads May 2026 twice over the same files: once straight through LoadMonth to see the raw
// employees, once through the CSV export to see what reaches the file.
TEST(MonthExportSource, ReadsTheMonthsMasterFile) {
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  // The second employee has pracstav 8 and is still among the two that LoadMonth returns below, so
  // leaving him out is the export's work, not the loader's.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .utvar = 7, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "MALÁ EVA", .pracstav = 8}});
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)pel::params::CompanyParams();
  pel::samples::TempDir dir;
  std::unique_ptr<IMonthExportSource> source = MakeMonthExportSourceOfRun();
  std::vector<std::unique_ptr<IMonthExportEmployee>> employees;
  ASSERT_EQ(source->LoadMonth(ExportMonthOfTag(17, 2026), employees), MonthLoad::Ok);
  ASSERT_EQ(employees.size(), 2u);
  EXPECT_EQ(employees[0]->Master("Y1a"), "101");
  EXPECT_EQ(employees[0]->Master("Y1b"), "7");
  EXPECT_FALSE(employees[0]->Cancelled());

  MonthExportRequest request;
  request.export_folder = dir.path();
  // Index 16 is the entry for May 2026 when the processing year is 2026, as the expected "5;2026"
  // shows; the direct load above names the same month by tag 17, one higher.
  request.months[16] = true;
  request.processing_year = 2026;
  request.processing_month = 5;
  request.company_id = 12345678;
  std::unique_ptr<IMonthExportSource> run = MakeMonthExportSourceOfRun();
  const MonthExportResult r = ExportPayrollDataCsv(request, *run);
  ASSERT_EQ(r.written.size(), 2u);
  std::ifstream in(r.written[0], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::size_t first_end = bytes.find("\r\n");
  ASSERT_NE(first_end, std::string::npos);
  // Despite its name this holds the rest of the file after the first CRLF, so the search for
  // "102;" covers the later rows as well.
  const std::string line = bytes.substr(first_end + 2);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(line.rfind("112605;5;2026;101;7;", 0), 0u) << line;
  EXPECT_EQ(line.find("102;"), std::string::npos) << "work state 8 is left out";
  EXPECT_NE(line.find(";NULL;"), std::string::npos) << line;
  pel::params::ResetCompanyParams();
}

// One-digit days and months and outer spaces are accepted. A blank text, bare dots, zeros, a day
// or month out of range, a trailing character or an absent part gives no date.
TEST(MonthExportSource, MasterDateTexts) {
  const struct {
    const char* text;
    std::optional<pel::core::TYPDATUM> date;
  } cases[] = {{"1.3.2019", pel::core::TYPDATUM{1, 3, 2019}},
               {" 15.01.2026 ", pel::core::TYPDATUM{15, 1, 2026}},
               {"", std::nullopt},
               {"  .  .    ", std::nullopt},
               {"00.00.0000", std::nullopt},
               {"32.1.2026", std::nullopt},
               {"1.13.2026", std::nullopt},
               {"1.2.2026x", std::nullopt},
               {"1..2026", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseMasterDate(c.text), c.date) << c.text;
}

}  // namespace
