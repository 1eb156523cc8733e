// The report builder's steps connected to the real runs: the sample
// company's January computed by the built console and carried into the
// wage lists, then the builder writes
// the month's levy file over the company's insurer list and levy table and
// the list of insured persons over the wage lists it has just transferred.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/ComputationChecks.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "samples/sample_company.h"
#include "records/layouts/odvodyfile.h"
#include "records/layouts/ucezakpoj.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::int32_t today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t.tm_mday * 1000000 + (t.tm_mon + 1) * 10000 + t.tm_year + 1900;
}

template <int kMonth>
class ComputedSampleTest : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string built = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
    ASSERT_TRUE(fs::exists(built)) << built;
    company_.lay_out();
    base::StartParams().EnsurePayrollLockFiles();
    samples::RunFixture& run = company_.run();
    fs::create_directories(fs::path(run.program_path()).parent_path());
    fs::copy_file(built, run.program_path(), fs::copy_options::overwrite_existing);
    for (const char* action : {"224", "225"}) {
      platform::SpawnOptions options;
      options.pass_session_token = true;
      const platform::ProcessResult r = platform::run_process(run.program_path(), {run.period_code(), action}, options);
      ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
      ASSERT_EQ(r.exit_code, 0) << action;
    }
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // What the computation does right after the console: the month into
    // the yearly files, once (a second transfer of a new company's first
    // month is refused). A new company past January is asked whether it
    // is one.
    if (kMonth != 1) dialogs().queue_answer(platform::Answer::Yes);
    ASSERT_TRUE(payrolldata::CreateComputationReportSets()) << dialogs().texts();
    params::ResetCompanyParams();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  static std::int32_t p024() {
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    return p ? params::MemI32(p->Record(), params::item::P024) : -1;
  }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  samples::SampleCompany company_{{.month = kMonth}};
};
using ReportSetRunsTest = ComputedSampleTest<1>;
using QuarterReportSetRunsTest = ComputedSampleTest<3>;

// The whole builder with the suite's own steps: the levy file pays the
// social insurance, the tax and the sample's health insurer from the
// computed month; the insured persons are listed; a marker that switches
// the levies off leaves both files out and the month without its report
// date; money owed to an unset insurer stops the builder with its message
// and the processing protocol that names the employee; a company on the
// second holiday export's list gets its month's file.
TEST_F(ReportSetRunsTest, TheBuilderWritesTheLevyFileAndTheInsuredPersonsOfTheComputedMonth) {
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string data = sp.GetPeriodDataDir(0);
  const std::string kmen = data + "MZ_KMEN.DTA";
  const std::string master = read_all(kmen);
  const auto unset_first_insurer = [&kmen] {
    auto stream = master::TKmenStream::CreateWithSecondFile(kmen);
    master::KmenImage image;
    ASSERT_EQ(stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
    image.rec.f().set_u8(master::kmen::POJISTOVNA, 0);
    ASSERT_TRUE(stream->WriteRecord(image, false));
  };
  struct Case {
    const char* name;
    const char* marker;  // nullptr: none
    std::function<void()> spoil;
    bool built, levy_file, insured_persons;
    const char* protocol_line;  // nullptr: the protocol is not shown
    const char* message;        // nullptr: no message
    int holiday_variant = 0;    // the export list the company is on; 0: none
  };
  const std::vector<Case> cases{
      {"every step", nullptr, [] {}, true, true, true, nullptr, nullptr},
      {"the levies switched off", "SES2.CON", [] {}, true, false, false, nullptr, nullptr},
      {"an employee without his insurer", nullptr, unset_first_insurer, false, true, false,
       "nemá zadán údaj 65c-Pojišťovna", "V systému máte platbu na nezadanou (0) zdravotní pojišťovnu"},
      {"a company of the second holiday export", nullptr, [] {}, true, true, true, nullptr, nullptr, 2},
  };
  const std::string exports = sp.GetSuiteProgramDir() + "EXPORT/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_all(kmen, master);
    fs::remove(sp.GetHpFilePath());
    fs::remove(sp.GetSezpFilePath());
    fs::remove_all(sp.GetTestsDir());
    if (c.marker != nullptr) {
      fs::create_directories(sp.GetTestsDir());
      std::ofstream(sp.GetTestsDir() + c.marker).put('\n');
    }
    c.spoil();
    fs::remove_all(exports);
    fs::create_directories(exports);
    params::SetClientIdList(params::ClientIdSet::HolidayExport2, {});
    if (c.holiday_variant == 2) params::SetClientIdList(params::ClientIdSet::HolidayExport2, {"12345678"});
    dialogs().clear();
    core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
    const auto& shown = static_cast<core::RecordingProtocolViewer&>(core::ProtocolViewer()).shown;

    EXPECT_EQ(mainwindow::BuildMonthReportSets(false, mainwindow::SuiteReportSetSteps()), c.built)
        << dialogs().texts();
    params::ResetCompanyParams();
    EXPECT_EQ(p024(), c.built && c.marker == nullptr ? today() : 0);

    const std::string levies = read_all(sp.GetHpFilePath());
    EXPECT_EQ(fs::exists(sp.GetHpFilePath()), c.levy_file);
    EXPECT_EQ(levies.size() % 51, 0u);
    if (c.levy_file && c.built) {
      // kind (or insurer) -> deduction number and amount of its record
      std::vector<std::tuple<int, int, std::int32_t>> records;
      for (std::size_t at = 0; at + 51 <= levies.size(); at += 51) {
        const auto r = samples::StoredView(std::string_view(levies).substr(at, 51));
        records.emplace_back(r.u16(payrolldata::odvodyfile::KZPOO), r.u8(payrolldata::odvodyfile::DRUH),
                             r.i32(payrolldata::odvodyfile::KC));
      }
      const auto has = [&records](int kind, int number) {
        for (const auto& [k, n, amount] : records)
          if (k == kind && n == number && amount > 0) return true;
        return false;
      };
      EXPECT_TRUE(has(1, 18)) << "social insurance";
      EXPECT_TRUE(has(2, 23)) << "income tax";
      EXPECT_TRUE(has(111, 19)) << "the sample's health insurer";
    }
    const std::string insured = read_all(sp.GetSezpFilePath());
    EXPECT_EQ(!insured.empty(), c.insured_persons);
    EXPECT_EQ(insured.size() % payrolldata::kSeznamPojRecordLength, 0u);

    // Only a company on an export list gets the month's holiday file.
    EXPECT_EQ(fs::exists(exports + "PX_ExpDov_2026_01.CSV"), c.holiday_variant == 2);
    EXPECT_FALSE(fs::exists(exports + "ExpDovolene.CSV"));

    ASSERT_EQ(shown.size(), c.protocol_line != nullptr ? 1u : 0u);
    if (c.protocol_line != nullptr) {
      EXPECT_EQ(shown.front().settings.caption, "Protokol zpracování a chyb");
      std::string lines;
      for (const auto& line : shown.front().lines) lines += line.Text + "\n";
      EXPECT_NE(lines.find(c.protocol_line), std::string::npos) << lines;
    }
    if (c.message == nullptr) {
      EXPECT_EQ(dialogs().texts(), "");
    } else {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    }
  }
  fs::remove_all(sp.GetTestsDir());
  params::SetClientIdList(params::ClientIdSet::HolidayExport2, {});
}

// In the quarter's last month the postings are written and the levy file
// pays the premium of the rate P041 (a whole number of per mille) on
// their bases.
TEST_F(QuarterReportSetRunsTest, TheQuartersLastMonthPaysThePremiumOfTheCompanysRate) {
  const base::TParamSpust_obj& sp = base::StartParams();
  std::vector<std::uint8_t> record = company_.run().read_parameters();
  record.at(params::mzparam::ZAKPOJISTENIORG.file_offset) = 4;
  company_.run().write_parameters(record);
  params::ResetCompanyParams();
  ASSERT_TRUE(mainwindow::BuildMonthReportSets(false, mainwindow::SuiteReportSetSteps())) << dialogs().texts();

  const std::string postings = read_all(sp.GetPeriodDataDir(0) + "MZ_UCEZP.DTA");
  ASSERT_FALSE(postings.empty());
  ASSERT_EQ(postings.size() % payrolldata::kUceZakPojFileRecordLength, 0u);
  std::int64_t bases = 0;
  auto stream = payrolldata::TUceZakPojStream::CreateForRead(sp.GetPeriodDataDir(0) + "MZ_UCEZP.DTA", 0);
  for (std::int32_t at = 0; at < static_cast<std::int32_t>(postings.size() / payrolldata::kUceZakPojFileRecordLength);
       ++at) {
    payrolldata::TUceZakPojRecord r{};
    ASSERT_EQ(stream->ReadBase(r, at), 0);
    bases += ::platform::ConstByteView(std::span<const std::uint8_t>(r)).i32(payrolldata::ucezakpoj::VYMZA);
  }
  stream.reset();
  ASSERT_GT(bases, 0);
  std::int32_t premium = -1;
  const std::string levies = read_all(sp.GetHpFilePath());
  for (std::size_t at = 0; at + 51 <= levies.size(); at += 51) {
    const auto r = samples::StoredView(std::string_view(levies).substr(at, 51));
    if (r.u16(payrolldata::odvodyfile::KZPOO) == 5) premium = r.i32(payrolldata::odvodyfile::KC);
  }
  EXPECT_EQ(premium, payrolldata::LiabilityInsurancePremium(4, bases));
  EXPECT_GT(premium, 100);
}

}  // namespace
