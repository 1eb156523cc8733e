// The accounting run of a computed month for 10,000 employees: the
// insurance, wage, deduction and tax steps into one posting model, the wage
// and deduction work files and sheets (format 22, 12 and 33), without the
// output writers. Each employee has twelve wage items over 40 centres and
// 50 posting groups, seven in ten one deduction and each one tax. The
// baseline, measured in the same run, sums the same amounts by group and
// centre in a hash map and writes one 137-byte record per sum with plain
// write() calls; the ratio is run / baseline.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "accounting/engine/accounting_run.h"
#include "bench_main.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel::accounting;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// These sizes fix the load: 120,000 wage items, 7,000 deductions and 10,000 taxes.
constexpr int kEmployees = 10000;
constexpr int kItemsPerEmployee = 12;
constexpr int kCentres = 40;
constexpr int kGroups = 50;

// Returns the wall time of one call in microseconds. The clock is steady, so setting the system
// time cannot bend a result.
template <class F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The input that the run and the baseline share, with its folders on disk. Amounts follow from the
// employee's index alone, so each process measures the same data.
struct Company {
  fs::path dir;
  AccountingRunInput input;

  Company() {
    // The process id keeps two benchmarks running at once out of each other's files.
    dir = fs::temp_directory_path() / ("pel_bench_accounting_" + std::to_string(::getpid()));
    for (const char* sub : {"data", "sestavy", "tab"}) fs::create_directories(dir / sub);
    for (const char* t : {"MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB"}) std::ofstream(dir / "tab" / t) << "x";
    input.state_out = true;
    input.month = 3;
    input.year = 2025;
    input.company_id = "12345678";
    input.heading = {.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                     .date_text = "28.12.2026", .month = 3};
    input.data_dir = (dir / "data").string();
    input.report_dir = (dir / "sestavy").string();
    input.table_dir = (dir / "tab").string();
    input.accounting_dir = (dir / "ucetni").string();
    input.settings.save_posting_sheets = true;
    // Wage types 10 to 59 each post to the group of the same number. The debit account differs for
    // each, while the credit side has only three accounts, 331000 to 331002.
    for (int type = 10; type < 10 + kGroups; ++type) {
      WageTypeRow row{.code = type};
      // Categories count from 1, so index 0 is not filled.
      for (int c = 1; c <= kCategories; ++c) row.groups[static_cast<std::size_t>(c)] = type;
      input.wage_types.push_back(row);
      input.posting_groups.push_back({.group = type, .name = "Skupina " + std::to_string(type),
                                      .debit = 521000 + type, .credit = 331000 + type % 3});
    }
    // 97 - 37 = 60 and 98 - 37 = 61, the two insurance groups added below. They lie just above the
    // wage groups 10 to 59 and cannot mix with them. Only 98 carries an insurer code, the same 111
    // that the employees have.
    for (int type : {97, 98}) {
      WageTypeRow row{.code = type, .insurer_code = type == 98 ? 111 : 0};
      for (int c = 1; c <= kCategories; ++c) row.groups[static_cast<std::size_t>(c)] = type - 37;
      input.wage_types.push_back(row);
    }
    input.posting_groups.push_back({.group = 60, .name = "Sociální", .debit = 524000, .credit = 336000});
    input.posting_groups.push_back({.group = 61, .name = "Zdravotní", .debit = 524100, .credit = 336100});
    input.deduction_kinds = {{.kind = 5, .name = "Exekuce", .credit_account = 379005},
                             {.kind = 7, .name = "Pojištění", .credit_account = 379007},
                             {.kind = 23, .name = "Daň zálohová", .credit_account = 342000}};
    input.debit_accounts = DeductionDebitAccounts{.employees = 331000, .partners = 0, .deposited = 0, .agreements = 0};
    input.insurers = {{111, "VZP"}};
    input.employees.reserve(kEmployees);
    for (int e = 0; e < kEmployees; ++e) {
      AccountingEmployee emp;
      emp.insurance.centre = emp.wage.centre = 100 + e % kCentres;
      emp.insurance.department = emp.wage.department = 1 + e % 7;
      emp.insurance.employee_id = emp.wage.employee_id = e + 1;
      emp.insurance.insurer = 111;
      emp.wage.personal_number = e + 1;
      emp.wage.name = "Zaměstnanec " + std::to_string(e);
      for (int i = 0; i < kItemsPerEmployee; ++i) {
        // 7 and 50 have no common factor, so the twelve steps never meet and each employee gets
        // twelve different items. Employee 0 has 10, 17, 24 and so on up to 59, then 16, 23, 30
        // and 37.
        const int item = 10 + (e + i * 7) % kGroups;
        emp.wage.items[item] += 1000 + (e * 37 + i * 101) % 9000;
      }
      // The copy must come after the loop, when the items are complete, and before emp is moved
      // away. The lines after the move use only the index e.
      emp.insurance.items = emp.wage.items;
      input.employees.push_back(std::move(emp));
      // Remainders 0 to 6 pass, which makes seven in ten; even indexes get kind 5 and odd ones
      // kind 7.
      if (e % 10 < 7)
        input.deductions.push_back({.employee_id = e + 1, .kind = e % 2 == 0 ? 5 : 7, .amount = 500 + e % 300,
                                    .employee_name = "Zaměstnanec", .department = 1 + e % 7,
                                    .personal_number = e + 1});
      input.taxes.push_back({.employee_id = e + 1, .kind = 23, .amount = 3000 + e % 2000,
                             .employee_name = "Zaměstnanec", .department = 1 + e % 7, .personal_number = e + 1});
    }
  }
  ~Company() { fs::remove_all(dir); }
};

// Built on the first call and kept until the program ends, so the formats share one input and one
// set of folders. The destructor then removes them.
Company& company() {
  static Company c;
  return c;
}

// The plain baseline: the same amounts summed by group and centre, and one
// record written per sum and per deduction kind.
double PlainPosting(const Company& c, bool& ok) {
  const std::string path = (c.dir / "data" / "PLAIN.DTA").string();
  return time_us([&] {
    // The key packs item and centre into one number: item 10 in centre 100 becomes 10000100.
    // Centres run from 100 to 139, far below the factor, so two pairs cannot collide.
    std::unordered_map<std::int64_t, std::int64_t> sums;
    for (const AccountingEmployee& e : c.input.employees)
      for (const auto& [item, amount] : e.wage.items) sums[std::int64_t{item} * 1000000 + e.wage.centre] += amount;
    std::unordered_map<int, std::int64_t> by_kind;
    for (const DeductionRecord& d : c.input.deductions) by_kind[d.kind] += d.amount;
    for (const DeductionRecord& d : c.input.taxes) by_kind[d.kind] += d.amount;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      // The return leaves only the timed lambda; the caller learns of the failure through ok.
      ok = false;
      return;
    }
    char record[137];
    const auto put = [&](std::int64_t key, std::int64_t sum) {
      // The record is blanked each time so that no digits of a longer one remain. snprintf ends
      // its text with a zero byte, which stays in the record.
      std::memset(record, ' ', sizeof record);
      std::snprintf(record, sizeof record, "%lld %lld", static_cast<long long>(key), static_cast<long long>(sum));
      if (::write(fd, record, sizeof record) != static_cast<ssize_t>(sizeof record)) ok = false;
    };
    // 50 items in 40 centres give 2,000 sums, and the three kinds 5, 7 and 23 add three more:
    // 2,003 records, or 274,411 bytes. Their order is that of the hash map and is not sorted.
    for (const auto& [key, sum] : sums) put(key, sum);
    for (const auto& [kind, sum] : by_kind) put(kind, sum);
    ::close(fd);
  });
}

void BM_AccountingRun10000(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // Fetched before the loop, so building the input is not part of a measured time.
  Company& c = company();
  // The input is shared between the formats, so the code has to be set anew on each entry.
  c.input.format_code = static_cast<int>(state.range(0));
  // Questions are answered with yes and warnings dropped, so nothing waits for a user.
  const AccountingRunUi ui{.ask = [](std::string_view) { return true; }, .warn = [](std::string_view) {}};
  double run_us = 0, base_us = 0;
  bool ok = true;
  // Run and baseline alternate within each pass, so a change in machine load tends to touch both.
  // The library's own time covers the two together, which is why they are timed separately here.
  for (auto _ : state) {
    run_us += time_us([&] {
      // The result is destroyed when the lambda ends, so freeing it counts towards the run.
      const AccountingRunResult result = AccountingRun(c.input, ui, {});
      if (!result.succeeded) ok = false;
      benchmark::DoNotOptimize(result.model.general.Count());
    });
    base_us += PlainPosting(c, ok);
  }
  if (!ok) state.SkipWithError("the run or the plain posting failed");
  const double runs = static_cast<double>(state.iterations());
  // The sums are in microseconds; dividing by the passes and by 1000 gives milliseconds per pass.
  state.counters["run_ms"] = run_us / runs / 1000;
  state.counters["baseline_ms"] = base_us / runs / 1000;
  // Taken from the totals over the passes, not as a mean of single ratios, with 0 standing in when
  // no baseline time was measured.
  state.counters["ratio"] = base_us > 0 ? run_us / base_us : 0;
  state.counters["employees"] = kEmployees;
}
BENCHMARK(BM_AccountingRun10000)->Arg(22)->Arg(12)->Arg(33)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
