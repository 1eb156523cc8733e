#pragma once
// A company of the fixture ready for the payroll's start: the period's
// parameter file, the user file with the user of the start code, the rights
// file, the launcher's session of the user, the definition files, and a
// recording dialog host.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "params/company/ParamLayout.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/PelmoraStart.h"
#include "params/startup/StartupParams.h"
#include "params/users/user_rights.h"
#include "params/users/tests/users_test_support.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "records/logs/company_log.h"
#include "samples/CompanyFixture.h"

namespace pel::params::test {

// The stored parameter record of a company in a period.
struct StoredParams {
  int year = 2026;
  int month = 4;
  bool computed = false;  // after computation (state OUT)
  int days = 0;           // MESPOCDNI
  int working_days = 0;   // MESPOCPRACDNI
};

inline TParamFileRecord stored_params_bytes(const StoredParams& p) {
  TParamFileRecord r{};
  DefaultParamRecord(r);
  ::platform::ByteView f(r);
  f.set(param::ICO, kCompanyId);
  f.set(param::ROKZPRAC, static_cast<std::int16_t>(p.year));
  f.set(param::MESZPRAC, static_cast<std::uint8_t>(p.month));
  f.set(param::MZDYIO, p.computed ? 'O' : 'I');
  f.set(param::VYPOCETMEZD, p.computed ? 20260505 : 0);
  f.set(param::MESPOCDNI, static_cast<std::uint8_t>(p.days));
  f.set(param::MESPOCPRACDNI, static_cast<std::uint8_t>(p.working_days));
  return r;
}

class StartupTest : public UsersTest {
 public:
  // The start code's user is 5 ("novak"), the period 04/2026 IN.
  static samples::CompanyOptions DefaultOptions() {
    samples::CompanyOptions o;
    o.month = 4;
    o.state = 1;
    return o;
  }

  void SetUp() override { Prepare(DefaultOptions()); }
  void TearDown() override {
    records::ResetCompanyLogSources();
    records::FreeDfdFiles();
    UsersTest::TearDown();
  }

  // A company where everything is in order for the start.
  void Prepare(samples::CompanyOptions options) {
    SetUpSuite(options);
    // The start unit puts the lock companions into the period's folders.
    sp().EnsurePayrollLockFiles();
    // Single-user unless a test says otherwise, as an installation without
    // the USER marker is.
    base::SetNetworkLockingOn(false);
    records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN", std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
    write_standard_users();
    write_rights({{5, kCompanyId, kAllRights, 15, 0}});
    write_params({.year = 2026, .month = options.month == 0 ? 4 : options.month,
                  .computed = options.state == 2});
    hold_session("novak");
  }

  void write_params(const StoredParams& p) {
    const TParamFileRecord bytes = stored_params_bytes(p);
    fixture_->write_file(relative(sp().GetParamFilePath()), std::string(bytes.begin(), bytes.end()));
  }
  [[nodiscard]] std::optional<TParamFileRecord> read_params() const {
    std::ifstream in(sp().GetParamFilePath(), std::ios::binary);
    TParamFileRecord r{};
    if (!in.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size()))) return std::nullopt;
    return r;
  }
  // Makes the installation multi-user, as the marker USER.n in GLOBAL/WIN does.
  void make_multi_user() {
    fixture_->write_file(relative(sp().GetGlobalWinDir()) + "USER.1", "");
    base::SetNetworkLockingOn(true);
  }

  // The command line the launcher gives: the start code and, when not empty,
  // the task number.
  void set_task_argument(const std::string& task) {
    std::vector<std::string> args = {fixture_->program_path(), fixture_->start_code()};
    if (!task.empty()) args.push_back(task);
    base::SetCommandLine(args);
  }

  // The event codes in the company log, in order.
  [[nodiscard]] std::vector<int> company_log_events() const {
    std::vector<int> events;
    if (!std::filesystem::exists(sp().GetCompanyLogFilePath(0))) return events;
    records::TExtObjectListFirmaLog log;
    if (log.Load({}) != core::LoadResult::Loaded) return events;
    for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
    return events;
  }

  // Services that record what the block asked for and never open a window.
  struct Calls {
    std::vector<std::string> modules;
    int restructures = 0;
    int main_windows = 0;
    std::vector<std::string> period_lines;
    int preselected_line = -1;
  };
  TPelmoraStartServices recording_services() {
    TPelmoraStartServices s;
    s.run_bank_task = [this] { calls_.modules.push_back("bank"); return true; };
    s.run_postal_task = [this] { calls_.modules.push_back("postal"); return true; };
    s.run_funds_task = [this] { calls_.modules.push_back("funds"); return true; };
    s.open_change_log = [this](int year) {
      calls_.modules.push_back("changelog " + std::to_string(year));
      return true;
    };
    s.restructure = [this] { ++calls_.restructures; return true; };
    s.run_main_window = [this](const std::function<void(const char*)>&) {
      ++calls_.main_windows;
      return true;
    };
    s.select_period_line = [this](const std::string&, const std::vector<std::string>& lines, int pre) {
      calls_.period_lines = lines;
      calls_.preselected_line = pre;
      return chosen_period_line_ < 0 ? -1 : chosen_period_line_;
    };
    s.ask_combo_choice = [this](const std::string&, const std::string&, int, const std::vector<std::string>&) {
      return chosen_state_;
    };
    s.today = [this] { return today_; };
    return s;
  }

  [[nodiscard]] PelmoraExit run(const std::string& task = "") {
    set_task_argument(task);
    return RunPelmoraMainBlock(recording_services());
  }

  Calls calls_;
  int chosen_period_line_ = 0;
  int chosen_state_ = 0;
  core::TYPDATUM today_{15, 5, 2026};
};

}  // namespace pel::params::test
