// The month's accounting output for 10,000 employees (20 postings each,
// 200,000 postings) in the record format 15 (record file, fixed-width copy,
// listing), the POHODA data pack 55 and the Money document 86. Beside each
// the same postings written plainly (snprintf into one buffer, one write)
// in the same run: "ratio" is the output's time over the plain one.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/outputs/output_dispatch.h"
#include "bench_main.h"

namespace {

using namespace pel;
using namespace pel::accounting;
using namespace pel::accounting::outputs;
namespace fs = std::filesystem;

constexpr int kEmployees = 10000;
constexpr int kPostingsEach = 20;

// The values come from the two indexes alone, so each call gives the same 200,000 postings in the
// order employee by employee. For e = 1, k = 3 the wage account is 521103, the counter account
// 331000 and the amount 1000 + 10 = 1010.
std::vector<payrolldata::TWVetaUcSes> MonthPostings() {
  std::vector<payrolldata::TWVetaUcSes> postings;
  postings.reserve(static_cast<std::size_t>(kEmployees) * kPostingsEach);
  static const char* const kNames[] = {"Mzda základní", "Příplatek & odměna", "Sociální pojištění",
                                       "Zdravotní pojištění", "Záloha na daň"};
  for (int e = 0; e < kEmployees; ++e) {
    for (int k = 0; k < kPostingsEach; ++k) {
      payrolldata::TWVetaUcSes p;
      p.MDuc = 521100 + k % 5;
      p.Ducet = 331000 + k % 3;
      p.PUcet = p.MDuc;
      // Every fourth posting carries 0 here instead of the counter account, five of an employee's
      // 20. At k = 5 it is 331002, at k = 8 it is 0.
      p.PKcD = k % 4 == 0 ? 0 : p.Ducet;
      p.PKcMd = 1000 + (e * 7 + k) % 5000;
      p.NaklS = 100 + e % 50;
      p.Vykon = k % 7;
      p.OsUc = e + 1;
      p.FaktH = 16800;
      p.KmenS = p.NaklS;
      p.Druh = k % 9;
      p.KJ = std::to_string(k);
      // Eight spaces and two digits, ten characters; with 20 postings each the number runs from 10
      // to 29.
      p.PKj = "        " + std::to_string(10 + k % 90);
      p.Doklad = "D" + std::to_string(e % 1000);
      p.Nazev = kNames[k % 5];
      postings.push_back(std::move(p));
    }
  }
  return postings;
}

// The plain work: every posting as one fixed line and the 82-byte record
// image, into one buffer, written once.
std::size_t PlainOutput(const std::vector<payrolldata::TWVetaUcSes>& postings, const std::string& path) {
  std::string out;
  // The longest line is about 82 bytes with these names, and the record image adds 82, so 230 a
  // posting keeps the buffer from growing during the timed work.
  out.reserve(postings.size() * 230);
  char line[256];
  for (const auto& p : postings) {
    const int n = std::snprintf(line, sizeof line, "909%6d%6d%6d%3d%10d%15.2f;%s;%d\r\n", p.PUcet, p.NaklS, p.Vykon,
                                p.Druh, p.OsUc, static_cast<double>(p.PKcMd), p.Nazev.c_str(), p.PKcD);
    // snprintf returns the length the whole line would need, not the length stored, so a line must
    // stay under 256 bytes for this append to hold.
    out.append(line, static_cast<std::size_t>(n));
    out.append(82, '\0');
  }
  // The temporary stream is closed at the end of this statement, so the flush falls within the
  // time the caller takes.
  std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
  return out.size();
}

class PackServices : public OutputServices {
 public:
  // The pointer leads to this object's own table, so it is valid only while the services object
  // lives.
  const PreAssignmentTable* PreAssignments() override { return &table; }
  PreAssignmentTable table{{{"MZ1", 521100, 331000}, {"MZ2", 521101, 331001}}, ""};
};

void BM_AccountingOutput(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  // The process number keeps two runs at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("pel-bench-accout-" + std::to_string(::getpid()));
  fs::create_directories(root / "ucto");
  fs::create_directories(root / "ses");
  OutputSettings s;
  s.format_code = code;
  s.year = 2026;
  s.month = 5;
  s.company_id = 12345678;
  s.plant = 1;
  s.today_year = 2026, s.today_month = 6, s.today_day = 2;
  s.accounting_dir = (root / "ucto").string() + "/";
  s.report_dir = (root / "ses").string() + "/";
  PostingLists lists;
  lists.wage_items = MonthPostings();
  double suite = 0, plain = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Made anew before the clock starts, so messages of one run do not pile up in the next and
    // their set-up is not counted.
    PackServices services;
    MessageLines window;
    const auto t0 = std::chrono::steady_clock::now();
    WriteOutputsByFormat(s, lists, services, window);
    const auto t1 = std::chrono::steady_clock::now();
    // The plain file lies beside the ucto folder, not in it, so the size summed below does not
    // include it.
    bytes = PlainOutput(*lists.wage_items, (root / "plain.txt").string());
    const auto t2 = std::chrono::steady_clock::now();
    suite += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  std::uintmax_t written = 0;
  for (const auto& f : fs::directory_iterator(root / "ucto")) written += f.file_size();
  fs::remove_all(root);
  state.counters["postings"] = static_cast<double>(lists.wage_items->size());
  state.counters["out_MB"] = static_cast<double>(written) / 1e6;
  state.counters["plain_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["suite_s"] = suite / static_cast<double>(state.iterations());
  state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
  // Both totals cover the same iterations, so their quotient equals that of the averages above.
  state.counters["ratio"] = plain > 0 ? suite / plain : 0;
}
// The time the library prints covers both the output and the plain work, as both run inside the
// loop; suite_s and plain_s hold them apart.
BENCHMARK(BM_AccountingOutput)->Arg(15)->Arg(55)->Arg(86)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
