#pragma once

#include <functional>
// A company period of May 2026 (state IN) with a master file written
// employee by employee, the definition files of the build, a logged-in
// user and a recording dialog host, for the master editor's engine tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/CompanyFixture.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"

namespace pel::editors::master::testing {

struct Person {
  std::int32_t id = 0;
  std::int32_t number = 0;
  std::string surname{};
  std::uint8_t status = 0;
  std::int32_t ppos = 0;
  std::uint8_t concurrent = 0;      // SOUBEH
  std::int32_t main_id = 0;         // the main employment of a concurrent one
  std::vector<std::int32_t> links{};  // a main employment's concurrent employments
  std::int32_t unit = 1;
  core::TYPDATUM entry{};
  std::uint8_t cancelled = 0;
  std::int16_t weekly_hundredths = 0;  // 5b, hundredths of an hour
  std::int16_t actual_weekly_hundredths = 0;  // 5a
  std::int16_t daily_hundredths = 0;   // 52e
  core::TYPDATUM born{};
  std::string birth_number1{};
  std::string birth_number2{};
};

[[nodiscard]] pel::master::KmenImage ImageOf(const Person& p);

class EditorCompany {
 public:
  EditorCompany();
  ~EditorCompany();
  [[nodiscard]] std::string dir() const;
  [[nodiscard]] std::string master_path() const { return dir() + "MZ_KMEN.DTA"; }
  // The master file with its label (LastID as given) and one record per person.
  void WriteMasterFile(const std::vector<Person>& people, std::uint32_t last_id = 0) const;
  // The same, then every record changed by amend through a list of its own
  // and written back (fields a Person does not carry). Throws when a write
  // fails.
  void WriteMasterFile(const std::vector<Person>& people,
                       const std::function<void(pel::master::TExtObjectListKmen&)>& amend) const;
  // The same at another path (another month's master file), with its lock file.
  void WriteMasterFileAt(const std::string& path, const std::vector<Person>& people, std::uint32_t last_id = 0) const;
  // A list over the master file with a stream of its own, as another user's
  // program would hold it; status 30 kept or not.
  [[nodiscard]] std::unique_ptr<pel::master::TExtObjectListKmen> OpenList(bool keep30 = true) const;
  // A company parameter record of the period (plant 3, 05/2026, IN), for
  // the windows that read the company's settings.
  void WriteParamFile() const;
  // The company's cost-centre list: number and name of each centre.
  void WriteCostCentres(const std::vector<std::pair<std::int32_t, std::string>>& centres) const;
  // The period's schedule file: each general schedule at the position of
  // its number, each own schedule (employee ID, position) at its position.
  // Throws when a write fails.
  void WriteSchedules(const std::vector<int>& general, const std::vector<std::pair<int, int>>& own = {}) const;
  // The record at a position as the file holds it now.
  [[nodiscard]] pel::master::KmenImage ReadBack(int fpos) const;
  [[nodiscard]] pel::master::KmenImage ReadBackFrom(const std::string& path, int fpos) const;
  [[nodiscard]] platform::RecordingDialogHost& host() { return *host_; }
  [[nodiscard]] std::vector<std::string> Messages() const;
  [[nodiscard]] testsupport::CompanyFixture& company() { return company_; }

 private:
  testsupport::CompanyFixture company_{{.company = 3, .month = 5, .state = 1}};
  testsupport::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  testsupport::TestCurrentUser user_{{.ID = 7, .Login = "novak"}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace pel::editors::master::testing
