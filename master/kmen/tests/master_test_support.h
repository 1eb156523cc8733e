#pragma once
// Shared set-up of the master-file tests: company parameters of May 2026,
// the definition files of the build, a recording dialog host, and a master
// file written employee by employee into a temporary folder.

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenRecord.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

namespace pel::master::testing {

struct Employee {
  std::int32_t id = 0;
  std::int32_t number = 0;
  std::string surname;
  std::string first_name;
  std::uint8_t status = 0;
  std::int32_t department = 0;
  std::uint8_t account_class = 0;  // KATZUCT
  std::int32_t occupation = 0;     // KZAM
  std::int32_t base_wage = 0;      // MZDZAKLAD
};

// A working-form record of the employee.
[[nodiscard]] KmenImage MakeImage(const Employee& e);

class MasterEnv {
 public:
  MasterEnv();
  ~MasterEnv();
  [[nodiscard]] platform::RecordingDialogHost& host() { return *host_; }
  [[nodiscard]] std::string master_path() const { return dir_.path() + "MZ_KMEN.DTA"; }
  [[nodiscard]] const testsupport::TempDir& dir() const { return dir_; }
  // Writes a master file with a label and one record per employee (record
  // numbers 1, 2 ...), and the lock file beside it.
  void WriteMasterFile(const std::vector<Employee>& employees) const;

 private:
  testsupport::TempDir dir_;
  // The company period of May 2026, plant 1, after computation.
  testsupport::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O', .plant = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace pel::master::testing
