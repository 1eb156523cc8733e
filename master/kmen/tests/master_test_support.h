#pragma once
// Shared set-up of the master-file tests: company parameters of May 2026,
// the definition files of the build, a recording dialog host, and a master
// file written employee by employee into a temporary folder.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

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

// A personal-data record of plain items; its address text names the layout.
class FakePersonalRecord : public IPersonalRecord {
 public:
  std::map<std::string, std::string, std::less<>> items;
  std::string PersonalItemText(std::string_view key) override {
    const auto it = items.find(key);
    return it == items.end() ? std::string() : it->second;
  }
  std::string AddressText(int layout) override { return "personal " + std::to_string(layout); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    text = PersonalItemText(key);
    value = 0;
    return items.contains(key);
  }
  bool SetItemByKey(std::string_view key, std::string_view text) override {
    items[std::string(key)] = std::string(text);
    return true;
  }
};

// A working-form record of the employee.
[[nodiscard]] KmenImage MakeImage(const Employee& e);

class MasterEnv {
 public:
  MasterEnv();
  ~MasterEnv();
  [[nodiscard]] platform::RecordingDialogHost& host() { return *host_; }
  [[nodiscard]] std::string master_path() const { return dir_.path() + "MZ_KMEN.DTA"; }
  [[nodiscard]] const samples::TempDir& dir() const { return dir_; }
  // Writes a master file with a label and one record per employee (record
  // numbers 1, 2 ...), and the lock file beside it.
  void WriteMasterFile(const std::vector<Employee>& employees) const;

 private:
  samples::TempDir dir_;
  // The company period of May 2026, plant 1, after computation.
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O', .plant = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace pel::master::testing
