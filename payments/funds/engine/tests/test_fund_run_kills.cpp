// The month's fund outputs killed at random moments of their run: every file
// the run writes (the fund's deductions file, its payment file and copy, the
// joint file the bank takes up) is afterwards the earlier run's, the whole
// new one, or not there; never a torn or empty file under its name.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/FundOutputs.h"
#include "payments/funds/engine/tests/fund_company_fixture.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::payments {
namespace {

namespace fs = std::filesystem;
using fund_fixture::kFund;

using FileTree = std::map<std::string, std::string>;

class FundRunKills : public fund_fixture::FundCompanyTest {
 protected:
  void SetUp() override {
    FundCompanyTest::SetUp();
    copies_ = run_->company().root() + "fondy_kopie/";
    fs::create_directories(copies_);
    const TFundEnvironment env = FundEnvironmentFromParams(sp(), params::CompanyParams());
    tableview::TExtTableIndexFilter table;
    table.EnsureFundLists(true);
    ASSERT_NE(table.EOLSpolFond, nullptr);
    TFondy_obj setup(env);
    ASSERT_TRUE(setup.NaplnData(0, *table.EOLSpolFond));
    ASSERT_NE(setup.Writer(kFund), nullptr);
    ASSERT_TRUE(setup.Writer(kFund)->SetItemByKey("F0002", copies_));
    ASSERT_TRUE(setup.Writer(kFund)->WriteData());
  }
  // The folders the run writes into, by path relative to the company root.
  FileTree Outputs() const {
    FileTree t;
    const fs::path root = run_->company().root();
    for (const std::string& dir : {sp_const().GetFundsDataDir(), copies_,
                                   fs::path(sp_const().GetFundsFilePath()).parent_path().string()}) {
      std::error_code ec;
      for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) t[fs::relative(e.path(), root).string()] = fund_fixture::ReadFile(e.path().string());
    }
    return t;
  }
  void PutBack(const FileTree& before) {
    const fs::path root = run_->company().root();
    for (const auto& [name, bytes] : Outputs())
      if (!before.count(name)) fs::remove(root / name);
    for (const auto& [name, bytes] : before) std::ofstream(root / name, std::ios::binary) << bytes;
  }
  const base::TParamSpust_obj& sp_const() const { return run_->company().params(); }
  // The run as the window starts it, a second one confirmed.
  bool Run() {
    host_->queue_answer(platform::Answer::Yes);
    const TFundEnvironment env = FundEnvironmentFromParams(sp(), params::CompanyParams());
    tableview::TExtTableIndexFilter table;
    TFondy_obj all(env);
    return CreateFundOutputs(all, table, env.funds_file) && fs::exists(env.funds_file);
  }
  std::string copies_;
};

TEST_F(FundRunKills, KilledAnywhereTheRunLeavesEveryFileOldOrWholeNew) {
  WriteDeductions();
  ASSERT_EQ(testsupport::RunInChild([this] { return Run(); }), 0) << host_->texts();
  const FileTree old_files = Outputs();
  ASSERT_FALSE(old_files.empty());
  // The month's deductions change; the new run's files differ.
  WriteDeductions(700);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild([this] { return Run(); }), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const FileTree new_files = Outputs();
  ASSERT_NE(new_files, old_files);

  std::mt19937 random(62);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  int killed = 0;
  for (int i = 0; i < 60; ++i) {
    PutBack(old_files);
    if (testsupport::RunInChild([this] { return Run(); }, at(random)) == -SIGKILL) ++killed;
    for (const auto& [name, bytes] : Outputs()) {
      // The temporary copy an atomic write or copy was making when the run
      // was killed (".SPF_F.DTA.tmpAbc123"): never under the file's name.
      if (fs::path(name).filename().string().front() == '.') continue;
      const bool as_before = old_files.count(name) && old_files.at(name) == bytes;
      const bool whole_new = new_files.count(name) && new_files.at(name) == bytes;
      EXPECT_TRUE(as_before || whole_new) << "kill " << i << ": " << name << " (" << bytes.size() << " bytes)";
    }
  }
  EXPECT_GT(killed, 10);
}

}  // namespace
}  // namespace pel::payments
