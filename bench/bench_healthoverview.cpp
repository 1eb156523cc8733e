// The health-insurance payment overview of 10,000 employees: computed per
// insurer and written as MZ_PPPoj.DTA, against the plain baseline of summing
// the same employees into an array by insurer and writing the records with
// write(); and the text export of an overview view of 10,000 rows against
// formatting the same lines with snprintf and writing them.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/healthoverview/HealthPaymentOverview.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "samples/TempDir.h"

namespace {

using namespace pel::filings::healthoverview;

constexpr int kEmployees = 10000;
// Employees() hands out only the first seven codes. Nobody belongs to 99, so its totals in the
// plain baseline stay zero.
constexpr std::array<int, 8> kCodes = {111, 201, 205, 207, 209, 211, 213, 99};

const std::string& Dir() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  return dir.path();
}

const std::vector<THealthOverviewEmployee>& Employees() {
  static const std::vector<THealthOverviewEmployee> employees = [] {
    std::vector<THealthOverviewEmployee> v;
    v.reserve(kEmployees);
    for (int n = 0; n < kEmployees; ++n) {
      THealthOverviewEmployee e;
      // The remainder runs from 0 to 6, so the last code is not reached: n = 8 takes index 1,
      // insurer 201.
      e.insurer = kCodes[static_cast<std::size_t>(n) % 7];
      e.insured_kind = 1;
      e.base = 20000 + n;
      e.actual_days = 31;
      // Status 22 falls on 200 of the 10,000 employees; the plain baseline leaves them out of its
      // count of persons because it takes only statuses below 20.
      e.work_status = n % 50 == 0 ? 22 : 1;
      e.further_employment = n % 97 == 0;
      // Every tenth person has a second employment.
      e.identity_key = std::to_string(8000000000LL + (n % 10 == 9 ? n - 1 : n));
      v.push_back(e);
    }
    return v;
  }();
  return employees;
}

// Does by hand what the overview needs: one pass over the employees into arrays indexed like
// kCodes, then one record per code. The employees are fetched before the loop, so building them is
// not timed.
void BM_PlainInsurerSums(benchmark::State& state) {
  const auto& employees = Employees();
  const std::string path = Dir() + "plain_pppoj.dta";
  for (auto _ : state) {
    std::array<std::int64_t, 8> bases{}, premiums{}, counted{};
    std::array<std::set<std::string>, 8> persons;
    for (const auto& e : employees) {
      std::size_t k = 0;
      while (k < kCodes.size() && kCodes[k] != e.insurer) ++k;
      // A code not found leaves k one past the end; skipping the employee keeps the arrays below
      // from being indexed there.
      if (k == kCodes.size()) continue;
      // A further employment adds neither base nor premium, yet it is still counted below.
      if (!e.further_employment) {
        bases[k] += e.base;
        // 13.5 % rounded up to a whole unit for each employee before summing: 20000 gives 2700,
        // while 20001 gives 2700.135 and so 2701.
        premiums[k] += (e.base * 135 + 999) / 1000;
      }
      ++counted[k];
      // The set counts a person once per insurer. The two employments of one person have
      // neighbouring n and so different insurers: n = 8 and n = 9 share the key 8000000008 but
      // count once under 201 and once under 205.
      if (e.work_status < 20) persons[k].insert(e.identity_key);
    }
    char record[66] = {};
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t k = 0; k < kCodes.size(); ++k) {
      std::snprintf(record, sizeof record, "%d %lld %lld %lld %zu", kCodes[k], static_cast<long long>(counted[k]),
                    static_cast<long long>(bases[k]), static_cast<long long>(premiums[k]), persons[k].size());
      // The whole 66-byte buffer goes out whatever the length of the text, so the records have a
      // fixed size and the file is 8 * 66 = 528 bytes.
      if (::write(fd, record, sizeof record) != static_cast<ssize_t>(sizeof record)) state.SkipWithError("write");
    }
    ::close(fd);
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_PlainInsurerSums)->Unit(benchmark::kMillisecond);

void BM_ComputeAndWriteOverview(benchmark::State& state) {
  const auto& employees = Employees();
  const std::string path = Dir() + "MZ_PPPoj.DTA";
  for (auto _ : state) {
    const auto records = ComputeOverviewTotals(employees, {1, 3, 2026}, 2026, "15.04.2026");
    // Seven insurers occur among the employees, so seven records are expected; with another number
    // the file is not written and the benchmark reports an error.
    if (records.size() != 7 || !WriteHealthPaymentOverview(path, records)) state.SkipWithError("overview");
  }
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_ComputeAndWriteOverview)->Unit(benchmark::kMillisecond);

// Returned by value, so each caller builds its own list, before its timed loop. Rows with n
// divisible by 3 carry a correction date, in the others it is empty.
std::vector<TPaymentOverviewRow> Rows() {
  std::vector<TPaymentOverviewRow> rows;
  for (int n = 0; n < kEmployees; ++n)
    rows.push_back({"205", std::to_string(n % 90 + 1), std::to_string(20000 + n), std::to_string(2700 + n),
                    "20.04.2026", n % 3 == 0 ? "25.04.2026" : ""});
  return rows;
}

void BM_PlainTextLines(benchmark::State& state) {
  const auto rows = Rows();
  const std::string path = Dir() + "plain_overview.H01";
  for (auto _ : state) {
    std::string out;
    char line[80];
    for (const auto& r : rows) {
      // The widths add up to 61, 63 with the line end, within the buffer of 80. They only pad and
      // do not cut, which is enough here: the largest premium is 12699, five characters in a
      // column of ten. An empty correction date leaves nine spaces.
      std::snprintf(line, sizeof line, "%-8s%-2s%-3s%-4s%-2s%-5s%-10s%-10s%-8s%-9s\r\n", "01234567", "01", "205",
                    "2026", "03", r.employees.c_str(), r.bases.c_str(), r.premium.c_str(), "20042026",
                    r.correction_date.empty() ? "" : "O25042026");
      out += line;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size())) state.SkipWithError("write");
    ::close(fd);
  }
  state.counters["rows"] = kEmployees;
}
BENCHMARK(BM_PlainTextLines)->Unit(benchmark::kMillisecond);

void BM_ExportOverviewText(benchmark::State& state) {
  const auto rows = Rows();
  const std::string path = Dir() + "01234567.H01";
  for (auto _ : state) {
    // The exporter receives a pointer to this protocol, so it is declared first and outlives the
    // exporter in each iteration.
    pel::core::TExtInfotext protocol;
    TPlehledDat exporter(rows, &protocol, {"1234567", "1", "Stavby", "Dlouhá", "1", "60200", "Brno", ""},
                         {"2026", "3"});
    // Matches the insurer code that Rows() puts in every row.
    exporter.SetInsurerCode(205);
    if (!exporter.ExportText(path)) state.SkipWithError("export");
  }
  state.counters["rows"] = kEmployees;
}
BENCHMARK(BM_ExportOverviewText)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
