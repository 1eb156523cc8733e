// A fixture's wage-list file: a year of sheets for employees 1..n, each
// month's block filled by the benchmark, written through the wage-list
// stream as the computation writes it; and the master file of the same
// employees pointing at them. Both are left in the page cache as a read
// from the disk puts them (CacheAsReadFromDisk).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace pel::bench {

// `fill(block, e, month)` sets the figures of employee e (from 0, ID e + 1)
// in that month's block, months 1 to 12; the record of employee e is
// record e + 1, after the label.
template <class Fill>
void WriteYearSheets(const std::string& path, int employees, Fill fill) {
  auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
  (void)s->WriteFileLabel('L', false);
  payrolldata::TWageListDRecord r{};
  for (int e = 0; e < employees; ++e) {
    r.fill(0);
    ::platform::ByteView sheet = payrolldata::WageListFields(r);
    sheet.set(payrolldata::mzlmp::ID_ZAM, 1 + e);
    for (int m = 1; m <= 12; ++m) {
      ::platform::ByteView block = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
      fill(block, e, m);
    }
    (void)s->WriteRecord(r, e + 1);
  }
  s.reset();
  CacheAsReadFromDisk(path);
}

// MZ_KMEN.DTA of employees 1..n (ID and personal number e + 1), each with
// his sheet at record e + 1 of the year's wage-list file in every month
// (and of last year's, with `last_year`); the file's path.
inline std::string WriteMasterOfSheets(testsupport::PeriodFilesFixture& files, int employees, bool last_year) {
  namespace km = master::kmen;
  std::vector<testsupport::EmployeeSpec> specs;
  for (int e = 0; e < employees; ++e) specs.push_back({.id = 1 + e, .oscis = 1 + e, .name = "ZAMESTNANEC"});
  files.WriteMaster(specs, employees);
  const std::string path = files.path("MZ_KMEN.DTA");
  std::vector<std::uint8_t> file = files.ReadFile("MZ_KMEN.DTA");
  for (int e = 0; e < employees; ++e) {
    std::uint8_t* at = file.data() + km::kSize * static_cast<std::size_t>(e + 1);
    master::KmenImage image;
    std::memcpy(image.rec.bytes().data(), at, km::kSize);
    master::ConvertMasterRecordFromFile(image, -1);
    image.m().set_i32(km::MZLPOSPRVNINENULMES, e + 1);
    for (int m = 1; m <= 12; ++m) image.m().set_i32(km::MZLPOSNENUL_A, e + 1, m);
    if (last_year) image.m().set_i32(km::MZLPOSMINROK, e + 1);
    master::ConvertMasterRecordToFile(image);
    std::memcpy(at, image.rec.bytes().data(), km::kSize);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd >= 0) {
    (void)!::write(fd, file.data(), file.size());
    ::close(fd);
  }
  CacheAsReadFromDisk(path);
  return path;
}

}  // namespace pel::bench
