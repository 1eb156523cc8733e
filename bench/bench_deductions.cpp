// Report 49, the debt deductions by creditor and kind, over a company of
// 10,000 employees with 50,000 deductions for 40 creditors: the deductions
// loaded from the month's file and linked to their employees, sorted by
// creditor, kind and personal number, the rows and their running sums built
// by the driver, and the report rendered without a window. Baseline
// (plain_ms): the same file read with read(), its records sorted by the
// same keys with std::sort and summed per kind, creditor and report, a line
// formatted with snprintf per record. Figures: load_ms, rows_ms, render_ms,
// their sum's ratio to the baseline (x_plain), and the peak memory.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reports/deductions/U_S_Srz.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// With 50,000 deductions over 10,000 employees and the fixture's employee formula, each employee
// ends up with exactly five. The check after Execute compares the row count with kDeductions, so a
// change to the fixture that drops or merges rows fails the run.
constexpr int kEmployees = 10000;
constexpr int kDeductions = 50000;
constexpr int kCreditors = 40;

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The plain pass: what the report does, with none of the suite's classes.
double PlainReport(const std::string& path, std::vector<char>& buffer, std::int64_t& total) {
  const auto t0 = std::chrono::steady_clock::now();
  const std::size_t bytes = bench::PlainReadFile(path, buffer);
  // The plain row keeps just the sort keys and the four amounts, so std::sort moves a small struct
  // and not a file record, which is at least 117 bytes long, as the last field read below starts
  // at offset 113.
  struct Row {
    std::int16_t creditor;
    std::uint8_t kind;
    std::int32_t number, deducted, arrears, balance, paid;
  };
  std::vector<Row> rows;
  rows.reserve(bytes / payrolldata::kSrazkyFileRecordLength);
  // The condition tests the end of the record, not its start, so a trailing part of a record is
  // left out and no field is read past the bytes that came from the file.
  for (std::size_t at = 0; at + payrolldata::kSrazkyFileRecordLength <= bytes;
       at += payrolldata::kSrazkyFileRecordLength) {
    const auto* r = reinterpret_cast<const std::uint8_t*>(buffer.data() + at);
    const std::int16_t creditor = bench::PlainI16(r + 54);
    // Creditors outside 0 to 9999 are left out of the plain rows. The fixture writes creditors 1
    // to 40, so none of its records is dropped here.
    if (creditor < 0 || creditor >= 10000) continue;
    rows.push_back({creditor, r[41], bench::PlainI32(r + 8), bench::PlainI32(r + 42), bench::PlainI32(r + 46),
                    bench::PlainI32(r + 50), bench::PlainI32(r + 113)});
  }
  // Rows can tie on all three keys: deductions i and i + 30000 share employee, creditor and kind,
  // because 30000 divides by 10000, 40 and 12. Their order is then unspecified, which changes
  // running sums inside the tie but no final sum.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.creditor != b.creditor) return a.creditor < b.creditor;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.number < b.number;
  });
  std::int64_t kind_sum[4]{}, creditor_sum[4]{}, sums[4]{};
  // 160 bytes hold the longest possible line: with ten fields at their widest, such as 11
  // characters for a 32-bit number and 20 for a 64-bit sum, it takes 133 characters and the
  // terminator.
  char line[160];
  std::size_t written = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // Both resets come before the row is added, so the first row of a new group starts from zero.
    // The kind sum is also cleared when just the creditor changes: if creditor 4 ended with kind 8
    // and creditor 5 began with kind 8, comparing kinds alone would run the two groups together.
    if (i > 0 && rows[i - 1].creditor != r.creditor) std::fill(std::begin(creditor_sum), std::end(creditor_sum), 0);
    if (i > 0 && (rows[i - 1].creditor != r.creditor || rows[i - 1].kind != r.kind))
      std::fill(std::begin(kind_sum), std::end(kind_sum), 0);
    const std::int32_t values[4] = {r.deducted, r.paid, r.arrears, r.balance};
    for (int k = 0; k < 4; ++k) {
      kind_sum[k] += values[k];
      creditor_sum[k] += values[k];
      sums[k] += values[k];
    }
    written += static_cast<std::size_t>(std::snprintf(
        line, sizeof line, "%6d %6d %8d %8d %8d %8d %3d %10lld %10lld %10lld", r.creditor, r.number, r.deducted,
        r.paid, r.arrears, r.balance, r.kind, static_cast<long long>(kind_sum[0]),
        static_cast<long long>(creditor_sum[0]), static_cast<long long>(sums[0])));
  }
  // The parity of the formatted length goes into the result so that the formatting has a visible
  // use and cannot be optimised away. It adds at most 1 to the total.
  total = sums[0] + static_cast<std::int64_t>(written % 2);
  return Ms(t0);
}

// Prepares one company's files outside the clocks, then times the plain pass and the three stages
// of the report one after another. The parameters and DFD files installed at the start are
// released at the end, after the last job has gone out of scope.
void BM_DebtDeductionsByCreditor(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 2}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  {
    const std::string tab = base::StartParams().GetGlobalTabDir();
    std::filesystem::create_directories(tab);
    // The file name is appended straight to the folder, so the folder string has to end with a
    // separator. Without overwrite_existing, copy_file would throw if an earlier run had left the
    // table there.
    std::filesystem::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                               std::filesystem::copy_options::overwrite_existing);
  }
  const std::string path = period.path("MZ_SRAZ.DTA");
  {
    // The inner block closes the stream before anything reads the file. Otherwise its last
    // buffered records might not be on disk when the plain pass opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kDeductions; ++i) {
      payrolldata::TVetaSrazekProTisk d;
      // 7919 shares no factor with 10,000, so any 10,000 consecutive values of i visit every
      // employee once, in scattered order: i = 0, 1, 2 give employees 1, 7920, 5839. The sort
      // therefore gets no input already ordered by number.
      const int employee = (i * 7919) % kEmployees + 1;
      d.set(payrolldata::sraz::ID_ZAM, employee);
      d.set(payrolldata::sraz::OSCIS, employee);
      d.set(payrolldata::sraz::UTVAR, employee % 50 + 1);
      d.set(payrolldata::sraz::DRUH, static_cast<std::uint8_t>(1 + i % 12));
      // 40 divides 10,000, so an employee's five deductions all go to one creditor. Together with
      // the twelve kinds, each creditor gets three of them: creditor 1 has kinds 1, 5 and 9.
      d.set(payrolldata::sraz::VERITEL, static_cast<std::int16_t>(1 + i % kCreditors));
      d.set(payrolldata::sraz::SRAZKA, 500 + i % 1000);
      d.set(payrolldata::sraz::DOSUDUHRAZENO, i % 5000);
      d.set(payrolldata::sraz::NEDOPLATEK, i % 7 == 0 ? 100 : 0);
      d.set(payrolldata::sraz::ZUSTATEK, 20000 + i % 10000);
      out.write(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
  }
  const std::string folder = period.data_dir();
  std::vector<char> buffer;
  double plain = 0, load = 0, rows = 0, render = 0;
  std::int64_t plain_total = 0;
  int pages = 0, lines = 0;
  for (auto _ : state) {
    plain += PlainReport(path, buffer, plain_total);

    // load_ms covers more than reading the file: building the job and its layout and creating the
    // 10,000 employee records in memory are timed as well.
    auto t0 = std::chrono::steady_clock::now();
    auto job = std::make_unique<reports::deductions::TSrzKovraSes>(reports::deductions::BuildDebtDeductionsLayout,
                                                                  new tableview::TExtTableIndexFilter, true);
    tableview::TExtTableIndexFilter& view = *job->GetFilter();
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      // The numbers run from 1 to 10,000 like those written to the deductions file, so every
      // deduction has an employee to link to. The list is filled before LoadDeductions for that
      // reason.
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_i32(kmen::OSCIS, i + 1);
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
      view.EOLKmen->Add(std::move(k));
    }
    const reports::deductions::TSrzSort sort = reports::deductions::SrzSortOfChoice(2);
    view.LoadDeductions(sort.deductions, 0, 0, 255, payrolldata::deduction_codes::kBelow10000, true, 0, {}, -1);
    load += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    job->SetOutputFile(folder + "srz.pts");
    reports::deductions::PrepareDebtDeductionsJob(*job, false, false);
    rows += Ms(t0);
    // A missing row table counts as 0 lines, and a missing output below as 0 pages, so either one
    // ends in the error check and not in a null dereference.
    lines = job->RowTable() ? job->RowTable()->Count() : 0;

    t0 = std::chrono::steady_clock::now();
    reportengine::TSestVystup* output = job->Execute(true);
    render += Ms(t0);
    pages = output ? output->PageCount() : 0;
    if (lines != kDeductions || pages < 100) state.SkipWithError("the report lost lines or pages");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["deductions"] = kDeductions;
  state.counters["lines"] = lines;
  state.counters["pages"] = pages;
  state.counters["plain_total"] = static_cast<double>(plain_total);
  state.counters["plain_ms"] = plain / n;
  state.counters["load_ms"] = load / n;
  state.counters["rows_ms"] = rows / n;
  state.counters["render_ms"] = render / n;
  // The ratio is taken from the totals, since the iteration count would cancel out. A zero
  // baseline gives 0 instead of a division by zero.
  state.counters["x_plain"] = plain > 0 ? (load + rows + render) / plain : 0;
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
}
BENCHMARK(BM_DebtDeductionsByCreditor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
