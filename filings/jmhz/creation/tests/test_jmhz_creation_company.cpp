// A company's month computed by the computation console and carried into
// the wage-sheet file as the payroll program does after it, then its JMHZ
// report built by the payroll program's run over the computed files (lock,
// parameters, premium statement, GUID register, master list), read back and
// exported through the filing writer, which the published schema accepts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"

#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/jmhz/creation/JmhzCreation.h"
#include "filings/jmhz/creation/JmhzLock.h"
#include "filings/jmhz/creation/JmhzProgramRun.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/file_tree.h"
#include "testsupport/fixtures/killed_child.h"
#include "samples/run_fixture.h"
#include "samples/sample_company.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::filings::jmhzcreation {
namespace {

namespace fs = std::filesystem;
namespace wf = jmhz::writer::fixture;

const std::string kConsole = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

class JmhzCreationCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    ASSERT_TRUE(fs::exists(kConsole)) << kConsole;
  }
  // The month computed by the console and carried into the wage sheets.
  void Compute(int month) {
    // Wages whose advances after the taxpayer's rebate are 1000 and 2500;
    // the leaver's part of the month stays below the rebate.
    auto people = samples::RunFixture::three_employees({.month = month});
    people[0].basic_wage = 23800;
    people[1].wage_form = 0;
    people[1].actual_hours = 4000;
    people[1].basic_wage = 33800;
    people[2].basic_wage = 30000;
    for (samples::RunEmployee& e : people) {
      e.social_insurance = 1;
      e.declaration = 1;
    }
    Compute(month, people, true);
  }
  void Compute(int month, const std::vector<samples::RunEmployee>& people, bool leaver_of_the_14th) {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = month, .company_id = 12345678});
    run_->write_period_files(people);
    // The leaver's actual last day: a master record keeps its exit date as
    // the day after it, and every read derives that date from this one.
    if (leaver_of_the_14th) {
      const std::string master = run_->data_dir() + "MZ_KMEN.DTA";
      std::fstream f(master, std::ios::binary | std::ios::in | std::ios::out);
      ASSERT_TRUE(f.good()) << master;
      const auto at = static_cast<std::streamoff>(3 * master::kmen::kSize);
      std::vector<std::uint8_t> record(master::kmen::kSize);
      f.seekg(at);
      f.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
      master::FieldBytes m{std::span<std::uint8_t>(record)};
      ASSERT_EQ(m.i32(master::kmen::ID_ZAM), 103);
      m.set_date(master::kmen::SKUTVYSTUP, core::PackDate(14, month, 2026));
      f.seekp(at);
      f.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
      ASSERT_TRUE(f.good());
    }
    run_->write_wage_item_names();
    fs::create_directories(fs::path(run_->program_path()).parent_path());
    fs::copy_file(kConsole, run_->program_path(), fs::copy_options::overwrite_existing);
    for (const char* action : {"224", "225"}) {
      platform::SpawnOptions options;
      options.pass_session_token = true;
      const platform::ProcessResult r = platform::run_process(run_->program_path(), {run_->period_code(), action}, options);
      ASSERT_EQ(r.exit_code, 0) << action;
    }
    run_->company().params().EnsurePayrollLockFiles();
    // What the payroll program does after the console's computation: the
    // month's results go into the wage-sheet file the creation reads.
    {
      auto host = std::make_unique<platform::RecordingDialogHost>();
      const platform::RecordingDialogHost& said = *host;
      host->queue_answer(platform::Answer::Yes);  // a new company's first wage sheets
      platform::ScopedDialogHost scope(std::move(host));
      params::ResetCompanyParams();
      ASSERT_TRUE(payrolldata::CreateComputationReportSets()) << said.texts();
      params::ResetCompanyParams();
    }
    // The variable symbol the filing's header needs.
    auto p = params::TParam::Create();
    ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
    ASSERT_TRUE(p->SetItemByKey("P088", "1234567890"));
    regbuilder::CompanyParameterAccess(*p).set("P060", "");  // the run completes the employer's state
    ASSERT_TRUE(p->WriteRecord(true));
  }
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  std::unique_ptr<samples::RunFixture> run_;
};

TEST_F(JmhzCreationCompany, TheComputedMonthBuildsAReportThatExportsAsAValidFiling) {
  ASSERT_NO_FATAL_FAILURE(Compute(3));
  wf::ExportRun run;  // records the dialogs and the protocol window
  ASSERT_TRUE(RunJmhzCreation(0)) << run.host->texts();
  const std::string path = run_->company().params().GetJmhzTabFilePath();
  wf::FakeData data;
  data.rows.clear();
  {
    auto in = TJMHZHlasStream::CreateForRead(path, 0);
    in->ReadParameterRecord(data.header);
    for (int n = 1; n < in->GetRecordCount(); ++n) {
      TJMHZHlasRec r;
      ASSERT_EQ(in->ReadRecord(r, n), kJmhzRead);
      data.rows.push_back(r);
    }
  }
  // The leaver of the 15th is reported for the part of the month he worked.
  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.rows[2].Idzam(), 103);
  const TJMHZHlasRec& first = data.rows[0];
  EXPECT_EQ(first.Idzam(), 101);
  EXPECT_EQ(first.Text("10012").size(), 36u);
  EXPECT_EQ(first.Text("10016"), "R");
  EXPECT_EQ(first.Text("10419"), "A") << "the salaried employee signed the declaration";
  EXPECT_EQ(first.Text("10299"), "2570");
  EXPECT_EQ(first.Date("10355"), core::PackDate(31, 3, 2026));
  EXPECT_EQ(data.rows[1].Idzam(), 102);
  EXPECT_EQ(data.header.Text("10221"), "1234567890");
  EXPECT_EQ(data.header.Text("10010"), "3");
  // Amounts of the month's wage sheets: the assessment bases, the
  // employer's premium rounded up to whole crowns (24.8 %), the advances
  // after the rebate and their sum in the submission.
  EXPECT_EQ(first.Text("10478"), "23800");
  EXPECT_EQ(first.Text("10481"), "5903");
  EXPECT_EQ(first.Text("10305"), "1000");
  EXPECT_EQ(data.rows[1].Text("10478"), "33800");
  EXPECT_EQ(data.rows[1].Text("10481"), "8383");
  EXPECT_EQ(data.rows[1].Text("10305"), "2500");
  EXPECT_EQ(data.header.Text("10034"), "3500");
  EXPECT_EQ(data.header.Text("10011"), "2026");
  EXPECT_FALSE(JmhzLockHolder()) << "the lock goes with the run";
  {
    params::ResetCompanyParams();
    auto p = params::TParam::Create();
    EXPECT_EQ(regbuilder::CompanyParameterAccess(*p).get("P060"), "CZ") << "the employer's state is completed";
  }
  run.Export(data, wf::AllParts());
  ASSERT_FALSE(run.xml.empty()) << run.Lines();
  EXPECT_EQ(run.SchemaErrors(), "") << run.xml;
}

// The sample company's month: every employee in employment reports his
// base as the base of his premium and a line of pension insurance, the
// high earner over the solidarity limit among them; only the agreement to
// perform work under its limit reports its reward as income from an
// activity that does not make her insured, and has no pension line.
TEST_F(JmhzCreationCompany, OnlyTheUninsuredAgreementReportsIncomeFromAnUninsuredActivity) {
  std::vector<samples::RunEmployee> people;
  for (const samples::SampleEmployee& e : samples::SampleCompany::Employees(2026, 1)) people.push_back(e.employee);
  ASSERT_NO_FATAL_FAILURE(Compute(1, people, false));
  wf::ExportRun run;
  // January asks whether to go on without last year's certificates.
  for (int i = 0; i < 8; ++i) run.host->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(RunJmhzCreation(0)) << run.host->texts();
  auto in = TJMHZHlasStream::CreateForRead(run_->company().params().GetJmhzTabFilePath(), 0);
  std::map<std::int32_t, TJMHZHlasRec> forms;
  for (int n = 1; n < in->GetRecordCount(); ++n) {
    TJMHZHlasRec r;
    ASSERT_EQ(in->ReadRecord(r, n), kJmhzRead);
    forms[r.Idzam()] = r;
  }
  struct Expected {
    std::int32_t id;
    const char* base;        // 10477
    const char* uninsured;   // 10476
    bool pension_line;       // 10240_01
  };
  const Expected expected[] = {{101, "42000", "", true},  {104, "38000", "", true}, {106, "180000", "", true},
                               {107, "0", "9000", false}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_TRUE(forms.contains(e.id));
    const TJMHZHlasRec& r = forms.at(e.id);
    EXPECT_EQ(r.Text("10477"), e.base);
    EXPECT_EQ(r.Text("10476"), e.uninsured);
    const std::string line = core::TrimSpaces(r.Text("10240_01"));
    EXPECT_EQ(!line.empty() && line != "0" && line != "#", e.pension_line) << line;
  }
}

// December computes the mandatory share of disabled employees over the
// company's year: a computed share leaves "###" in its three items and
// nothing in the protocol.
TEST_F(JmhzCreationCompany, DecemberComputesTheMandatoryShare) {
  ASSERT_NO_FATAL_FAILURE(Compute(12));
  wf::ExportRun run;
  ASSERT_TRUE(RunJmhzCreation(0)) << run.host->texts();
  TParJMHZHlasRec header;
  TJMHZHlasStream::CreateForRead(run_->company().params().GetJmhzTabFilePath(), 0)->ReadParameterRecord(header);
  EXPECT_EQ(header.Text("10010"), "12");
  for (const char* code : {"10452", "10038", "10039"}) EXPECT_EQ(header.Text(code), "###") << code;
  auto* viewer = dynamic_cast<core::RecordingProtocolViewer*>(&core::ProtocolViewer());
  ASSERT_NE(viewer, nullptr);
  for (const auto& shown : viewer->shown)
    for (const auto& line : shown.lines) EXPECT_EQ(line.Text.find("povinného podílu"), std::string::npos) << line.Text;
}

// A creation killed anywhere, also just where it computes the premium
// statement anew: the month keeps a whole statement "MZ_PPNSP.DTA" (the
// earlier one or the new one), and the next creation's statement is the one
// a clean creation makes, byte for byte.
TEST_F(JmhzCreationCompany, ACreationKilledAnywhereLeavesTheMonthItsPremiumStatement) {
  ASSERT_NO_FATAL_FAILURE(Compute(3));
  const std::string statement = run_->data_dir() + "MZ_PPNSP.DTA";
  const auto create = [] {
    wf::ExportRun run;
    for (int i = 0; i < 8; ++i) run.host->queue_answer(platform::Answer::Yes);
    return RunJmhzCreation(0);
  };
  const std::string root = base::StartParams().GetCompanyRootDir();
  const testsupport::FileTree untouched = testsupport::ReadFileTree(root);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(create), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  // The files a creation writes: each is a stage to kill it at.
  std::vector<std::string> written;
  for (const auto& [name, bytes] : testsupport::ReadFileTree(root)) {
    const auto was = untouched.find(name);
    if (bytes != "<dir>" && (was == untouched.end() || was->second != bytes)) written.push_back(root + name);
  }
  ASSERT_FALSE(written.empty());
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ASSERT_TRUE(fs::exists(statement));
  const std::string clean = read(statement);

  // The moment the statement is missing, if it ever is.
  int missing = 0;
  (void)testsupport::RunInChildUntil(create, [&] { return !fs::exists(statement); });
  if (!fs::exists(statement)) ++missing;
  int killed = 0;
  const auto round = [&](const std::string& what, const std::function<int()>& killed_run) {
    SCOPED_TRACE(what);
    if (killed_run() == -SIGKILL) ++killed;
    if (!fs::exists(statement)) ++missing;
    EXPECT_TRUE(!fs::exists(statement) || read(statement) == clean);
    ASSERT_EQ(testsupport::RunInChild(create), 0) << "the creation after the kill";
    EXPECT_EQ(read(statement), clean);
  };
  // Killed the moment each of its files is written (replaced or changed).
  const auto stamp = [](const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string("none");
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
  };
  for (const std::string& path : written) {
    const std::string before = stamp(path);
    round(path + " written", [&] {
      return testsupport::RunInChildUntil(create, [&] { return stamp(path) != before; });
    });
  }
  std::mt19937 random(1225u);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  for (int i = 0; i < 30; ++i)
    round("kill " + std::to_string(i), [&] { return testsupport::RunInChild(create, at(random)); });
  std::cout << "JMHZ creation: kill -9 at " << written.size() + 1 << " stages and 30 random points (" << killed
            << " before their end): " << missing << " left the month without its premium statement\n";
  EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
