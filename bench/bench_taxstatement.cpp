// The tax statement generator over a company of 10,000 employees with
// twelve months of figures each and 20,000 tax adjustments, against the
// plain baseline of summing the same figures and writing as many bytes as
// the generator's files hold, with plain write()s.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/tax/TaxStatementGenerator.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"

namespace {

using namespace pel::filings::tax;

constexpr int kEmployees = 10000;

const TTaxStatementInput& Company() {
  static const TTaxStatementInput in = [] {
    TTaxStatementInput c;
    c.company.P012 = "Kovárna s.r.o.";
    c.company.P401 = "2000";
    c.company.P403 = "P";
    c.company.P604 = "12345678";
    for (int p = 1; p <= 50; ++p)
      c.places.push_back(TTaxStatementPlace{p, 500000 + p, "Obec " + std::to_string(p), 0, "", "Provoz " + std::to_string(p)});
    for (int e = 0; e < kEmployees; ++e) {
      TTaxStatementEmployee emp;
      emp.place = e % 60;  // some without a place, some with a missing one
      for (int m = 0; m < 12; ++m)
        emp.months[static_cast<std::size_t>(m)] = TTaxStatementMonth{true, 1000 + e % 700, e % 5 == 0 ? 1500 : 0,
                                                                      30000 + e, 1};
      c.employees.push_back(emp);
    }
    for (int i = 0; i < 2 * kEmployees; ++i) {
      TTaxAdjustmentRecord r;
      r.period = static_cast<std::uint16_t>(1 + i % 12);
      r.month = static_cast<std::uint8_t>(1 + (i / 12) % 12);
      r.amount = 10 + i % 90;
      r.totals[i % 4 == 3 ? 3 : 0] = r.amount;
      c.adjustments.push_back(r);
      c.booked[static_cast<std::size_t>(r.month - 1)][static_cast<std::size_t>(i % 4 == 3 ? 3 : 0)] += r.amount;
      c.concerned[static_cast<std::size_t>(r.period - 1)][static_cast<std::size_t>(i % 4 == 3 ? 3 : 0)] += r.amount;
    }
    return c;
  }();
  return in;
}

pel::testsupport::TempDir& Folder() {
  static pel::testsupport::TempDir dir{pel::testsupport::TempDir::AtProcessStart{}};
  return dir;
}

// The bytes of the statement and annex files of one run.
std::size_t GeneratedBytes() {
  static const std::size_t bytes = [] {
    const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(Folder().path());
    ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
    if (!CreateTaxStatementFiles(Company(), paths)) return std::size_t{4999};
    std::size_t n = std::filesystem::file_size(paths.new_statement);
    for (const int a : {0, 2, 3}) n += std::filesystem::file_size(paths.new_annex[static_cast<std::size_t>(a)]);
    return n;
  }();
  return bytes;
}

void BM_PlainSumAndWrite(benchmark::State& state) {
  const TTaxStatementInput& in = Company();
  const std::string path = Folder().path() + "PLAIN.DTA";
  std::vector<std::uint8_t> record(GeneratedBytes(), 0);
  for (auto _ : state) {
    std::int64_t sums[12][3] = {};
    for (const auto& e : in.employees)
      for (int m = 0; m < 12; ++m) {
        const auto& s = e.months[static_cast<std::size_t>(m)];
        sums[m][0] += s.tax_after_rebates;
        sums[m][1] += s.bonus;
        sums[m][2] += s.has_sheet ? 1 : 0;
      }
    std::int64_t adjustments = 0;
    for (const auto& r : in.adjustments) adjustments += r.amount;
    std::memcpy(record.data(), sums, sizeof sums);
    std::memcpy(record.data() + sizeof sums, &adjustments, sizeof adjustments);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()))
      state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["employees"] = kEmployees;
  state.counters["bytes"] = static_cast<double>(record.size());
}
BENCHMARK(BM_PlainSumAndWrite)->Unit(benchmark::kMillisecond);

void BM_CreateTaxStatementFiles(benchmark::State& state) {
  const TTaxStatementInput& in = Company();
  const TTaxStatementPaths paths = TTaxStatementPaths::InFolder(Folder().path());
  ::platform::ScopedDialogHost quiet(std::make_unique<::platform::RecordingDialogHost>());
  for (auto _ : state)
    if (!CreateTaxStatementFiles(in, paths)) state.SkipWithError("generation failed");
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_CreateTaxStatementFiles)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
