#pragma once
// A January period with four employees (IDs 11 to 14 at master positions 1
// to 4) whose links to the personal, user-defined and last year's wage-list
// records the tests of the repair of links break on purpose, and a
// protocol window that keeps what it was shown.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/mzlmp.h"
#include "startcheck_test_support.h"

namespace pel::payrolldata::startcheck_test {

struct ProtocolKeeper : core::IProtocolViewer {
  ProtocolKeeper(std::vector<std::string>* lines, std::string* caption) : lines_(lines), caption_(caption) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) override {
    for (const auto& l : protocol.Lines()) lines_->push_back(l.Text);
    *caption_ = settings.caption;
    return 1;
  }
  std::vector<std::string>* lines_;
  std::string* caption_;
};

struct LinkRepairCase : PeriodCase {
  static constexpr std::size_t kRec = 16381;

  // The company parameters the personnel file's label is written from.
  LinkRepairCase() {
    WriteEmployees(4);
    (void)params::SetCompanyParams(params::TParam::Create(start().GetParamFilePath()));
  }
  ~LinkRepairCase() override { params::ResetCompanyParams(); }

  void PatchMaster(int n, std::int32_t ppos, std::uint8_t status, std::uint8_t cancelled) {
    namespace km = master::kmen;
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    master::FieldBytes r = MasterAt(bytes, static_cast<std::size_t>(n));
    r.set_i32(km::PPOS, ppos);
    r.set_u8(km::PRACSTAV, status);
    r.set_u8(km::EINDIKACEZRUSENEVETY, cancelled);
    WriteAll(f.path("MZ_KMEN.DTA"), bytes);
  }
  std::int32_t StoredMasterI32(int n, const master::Field& field) {
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    return MasterAt(bytes, static_cast<std::size_t>(n)).i32(field);
  }
  std::int32_t StoredPpos(int n) { return StoredMasterI32(n, master::kmen::PPOS); }
  std::int32_t StoredLastYearLink(int n) { return StoredMasterI32(n, master::kmen::MZLPOSMINROK); }
  void SetLastYearLink(int n, std::int32_t record) {
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    MasterAt(bytes, static_cast<std::size_t>(n)).set_i32(master::kmen::MZLPOSMINROK, record);
    WriteAll(f.path("MZ_KMEN.DTA"), bytes);
  }

  // WP_KMEN.DTA: the label and one record per ID at positions 1, 2 ...
  void WritePersonnel(const std::vector<std::int32_t>& ids) {
    const std::string path = start().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto s = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (std::int32_t id : ids) {
      master::TPersMemRecord r;
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
  }

  // The user-defined data file with an empty record of each ID at its
  // number (the company has the file; a missing one is made by the repair).
  static void WriteUserData(const std::vector<std::pair<std::int32_t, std::int32_t>>& number_and_id) {
    TExtObjectListUzivData file;
    file.OpenForUpdate();
    for (const auto& [number, id] : number_and_id) {
      Type_UzivData_obj r;
      r.employee_id = id;
      r.record_number = number;
      ASSERT_TRUE(file.WriteRecord(r));
    }
  }

  // Last year's wage-list file labelled with last year: one record per ID
  // at records 1, 2 ...
  void WriteLastYearWageLists(const std::vector<std::int32_t>& ids) {
    const std::string path = start().GetWageListFilePath(true);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    {
      auto s = TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      std::int32_t record = 1;
      for (std::int32_t id : ids) {
        TWageListDRecord r{};
        WageListFields(r).set(mzlmp::ID_ZAM, id);
        ASSERT_TRUE(s->WriteRecord(r, record++));
      }
    }
    auto bytes = ReadAll(path);
    bytes[2] = static_cast<std::uint8_t>(start().GetYear() - 1 - 2000);
    WriteAll(path, bytes);
  }

  std::vector<std::string> lines;
  std::string caption;
  core::ScopedProtocolViewer viewer{std::make_unique<ProtocolKeeper>(&lines, &caption)};
};

}  // namespace pel::payrolldata::startcheck_test
