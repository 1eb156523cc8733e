#pragma once
// A period on disk for the confirmation creation as the program finds it:
// MZ_PARAM.DTA of the month, MZ_KMEN.DTA with the employees' master items
// set through their item keys, and the year's wage-list file with a sheet
// for each employee (the creation loads both through the employee table
// view). Shared by the creation's tests and its benchmark.

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::testsupport::incomeconfirm {

// Employee e (0, 1 ...) has the ID and personal number e + 1; `fill` sets
// its master items. False when a file could not be written.
// state_out: the month after its computation (P023).
inline bool WriteConfirmationPeriod(PeriodFilesFixture& files, int employees, bool state_out,
                                    const std::function<void(int e, master::Type_Kmen_obj&)>& fill) {
  files.WriteParam();
  base::StartParams().EnsureParamLockFile();
  auto param = params::TParam::Create(files.path("MZ_PARAM.DTA"));
  if (state_out && !param->SetItemByKey("P023", "1")) return false;
  (void)params::SetCompanyParams(std::move(param));
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(files.company().params().GetWageListFilePath(false), 1);
    if (!s->WriteFileLabel('L', false)) return false;
    payrolldata::TWageListDRecord r{};
    for (int e = 0; e < employees; ++e) {
      pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, 1 + e);
      if (!s->WriteRecord(r, e + 1)) return false;
    }
  }
  std::vector<EmployeeSpec> specs;
  for (int e = 0; e < employees; ++e)
    specs.push_back({.id = 1 + e, .oscis = 1 + e, .name = "ZAMESTNANEC " + std::to_string(e + 1), .pracstav = 21});
  files.WriteMaster(specs, employees);
  std::vector<std::uint8_t> file = files.ReadFile("MZ_KMEN.DTA");
  namespace km = master::kmen;
  for (int e = 0; e < employees; ++e) {
    std::uint8_t* at = file.data() + km::kSize * static_cast<std::size_t>(e + 1);
    master::KmenImage image;
    std::memcpy(image.rec.bytes().data(), at, km::kSize);
    master::ConvertMasterRecordFromFile(image, -1);
    auto k = master::Type_Kmen_obj::CreateFromRecord(image);
    k->m().set_i32(km::MZLPOSPRVNINENULMES, e + 1);
    for (int m = 1; m <= 12; ++m) k->m().set_i32(km::MZLPOSNENUL_A, e + 1, m);
    if (fill) fill(e, *k);
    master::KmenImage out;
    k->CopyRecordTo(out);
    master::ConvertMasterRecordToFile(out);
    std::memcpy(at, out.rec.bytes().data(), km::kSize);
  }
  const int fd = ::open(files.path("MZ_KMEN.DTA").c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size());
  ::close(fd);
  return ok;
}

}  // namespace pel::testsupport::incomeconfirm
