// The foreigner notice file of a month built for 10,000 employees: one
// notice per employee of the view (a new request ID, the company's
// labour-office branch, the employee's dates and place of work) written
// under a temporary name and put in place. Beside it, measured in the same
// run, a plain baseline: 10,000 records of the same size filled by offset
// with the ID and written by plain write()s to a file that is then renamed.
// "x_plain" is the build's time over the baseline's fastest.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reports/foreignnotices/ForeignerNoticeFile.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
using Clock = std::chrono::steady_clock;
constexpr int kEmployees = 10000;

struct Company {
  Company() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams().SetItemByKey("P921", "5");
    std::vector<testsupport::EmployeeSpec> employees;
    employees.reserve(kEmployees);
    for (int e = 1; e <= kEmployees; ++e)
      employees.push_back({.id = 100 + e, .oscis = e, .utvar = e % 50, .name = "ZAMĚSTNANEC " + std::to_string(e)});
    files.WriteMaster(employees, 100 + kEmployees);
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view.EOLKmen->Load(nullptr);
  }
  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture files{{.month = 3, .state = 1}};
  tableview::TExtTableIndexFilter view;
};

Company& company() {
  static Company c;
  return c;
}

double plain_write_ms() {
  Company& c = company();
  const std::string path = c.files.path("plain.tmp"), target = c.files.path("plain.DTA");
  static std::vector<char> record(payrolldata::kNastVystCizFileRecordLength);
  const auto t0 = Clock::now();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0660);
  for (int e = 0; e < kEmployees && fd >= 0; ++e) {
    std::memset(record.data(), 0, record.size());
    const std::int32_t id = 101 + e;
    std::memcpy(record.data(), &id, 4);
    record[4] = 3;
    record[524] = 3;
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) break;
  }
  if (fd >= 0) ::close(fd);
  std::rename(path.c_str(), target.c_str());
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_ForeignerNoticeFileBuild(benchmark::State& state) {
  Company& c = company();
  const std::string target = c.files.company().params().GetForeignerNoticeNewFilePath(3);
  double plain_best = 1e18, total = 0;
  for (int i = 0; i < 3; ++i) plain_best = std::min(plain_best, plain_write_ms());
  bool built = true;
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_write_ms());
    std::filesystem::remove(target);
    const auto t0 = Clock::now();
    built = reports::foreignnotices::BuildForeignerNoticeFile(c.view, 3, 3) && built;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.SetIterationTime(ms / 1000);
    total += ms;
  }
  if (!built || std::filesystem::file_size(target) !=
                    static_cast<std::uintmax_t>(kEmployees) * payrolldata::kNastVystCizFileRecordLength)
    state.SkipWithError("the file is not complete");
  const double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = total / n;
  state.counters["plain_ms"] = plain_best;
  state.counters["x_plain"] = total / n / plain_best;
}
BENCHMARK(BM_ForeignerNoticeFileBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
