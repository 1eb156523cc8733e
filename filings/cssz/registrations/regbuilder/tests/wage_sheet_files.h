#pragma once
// Wage sheets for a builder run over a laid-out period: this year's
// wage-list file with a record per listed employee, and the employees'
// master records pointed at it (the master keeps where each month's sheet
// lies, and a run reads only sheets the master points at).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/sample_company.h"
#include "testsupport/main/test_dirs.h"

namespace pel::testsupport::regsheets {

// The sample company's May laid out in state 2 with its lock files and
// record layouts, every message recorded: what a builder's period run
// reads.
struct LaidOutMay {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  samples::SampleCompany company{{.month = 5, .state = 2}};
  LaidOutMay() {
    company.lay_out();
    base::StartParams().EnsurePayrollLockFiles();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
};

struct SheetValue {
  int month = 0;
  int slot = 1;  // 1 amounts, 3 calendar days
  int item = 0;
  std::int32_t value = 0;
};
struct EmployeeSheets {
  std::int32_t id = 0;
  std::vector<SheetValue> values;
};

// Rewrites every record of the master file of the period's month through
// `edit`.
inline void EditMasterRecords(const std::string& path, int month,
                              const std::function<void(master::Type_Kmen_obj&)>& edit) {
  namespace km = master::kmen;
  std::vector<std::uint8_t> file;
  {
    std::ifstream in(path, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GE(file.size(), km::kSize);
  for (std::size_t at = km::kSize; at + km::kSize <= file.size(); at += km::kSize) {
    master::KmenImage image;
    std::memcpy(image.rec.bytes().data(), file.data() + at, km::kSize);
    master::ConvertMasterRecordFromFile(image, month);
    master::Type_Kmen_obj k;
    auto buffer = k.RecordBuffer();
    std::memcpy(buffer.data(), image.rec.bytes().data(), km::kSize);
    edit(k);
    std::memcpy(image.rec.bytes().data(), buffer.data(), km::kSize);
    master::ConvertMasterRecordToFile(image);
    std::memcpy(file.data() + at, image.rec.bytes().data(), km::kSize);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// This year's wage-list file as a computation leaves it: a record for
// every master record, at its place in the master file; the listed
// employees' records hold their values and their master records say they
// have a sheet of every month, the others' are empty.
inline void WriteWageSheets(const std::string& wage_file, const std::string& master_file, int month,
                            const std::vector<EmployeeSheets>& employees) {
  namespace km = master::kmen;
  std::vector<std::int32_t> ids;  // by place in the master file
  EditMasterRecords(master_file, month, [&](master::Type_Kmen_obj& k) {
    ids.push_back(k.EmployeeId());
    const auto listed = std::find_if(employees.begin(), employees.end(),
                                     [&](const EmployeeSheets& e) { return e.id == k.EmployeeId(); });
    if (listed == employees.end()) return;
    const auto position = static_cast<std::int32_t>(ids.size());
    k.m().set_i32(km::MZLPOSPRVNINENULMES, position);
    for (int m = 1; m <= 12; ++m) k.m().set_i32(km::MZLPOSNENUL_A, position, m);
  });
  auto s = payrolldata::TMzlPolStream::CreateForUpdate(wage_file, 1);
  ASSERT_TRUE(s->WriteFileLabel('L', false));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, ids[i]);
    for (const EmployeeSheets& e : employees) {
      if (e.id != ids[i]) continue;
      for (const SheetValue& v : e.values) {
        platform::ByteView sheet = payrolldata::WageListFields(r);
        platform::ByteView month_fields =
            payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, v.month));
        if (v.slot == 3) {
          // A day item keeps its working-day and calendar-day halves; the
          // value goes into both.
          month_fields.set(payrolldata::mzlmes::SKUP4H, v.item, static_cast<std::uint16_t>(v.value));
          month_fields.set(payrolldata::mzlmes::SKUP4L, v.item, static_cast<std::uint16_t>(v.value));
        } else {
          month_fields.set(payrolldata::mzlmes::SKUP1, v.item, v.value);
        }
      }
    }
    ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
  }
}

}  // namespace pel::testsupport::regsheets
