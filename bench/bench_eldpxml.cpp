// The ELDP file of 10,000 employees (one sheet each, its two halves, three
// filled rows, every check run) with its protocol, against a plain
// baseline in the same run: the same bytes written with one fwrite.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/eldp/xml/EvidXml.h"
#include "payrolldata/accounting/record_sheets.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"

namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

namespace ex = pel::filings::eldpxml;

// Builds one of the two records that make up an employee's sheet. Both carry the owner's number
// and their order. The first also has the personal data and two rows, the second just one row.
std::unique_ptr<pel::payrolldata::Type_EvList_obj> Half(int owner, int order) {
  auto r = std::make_unique<pel::payrolldata::Type_EvList_obj>();
  auto set = [&r](const char* key, const std::string& value) { (void)r->SetItemByKey(key, value); };
  set("EL001", std::to_string(owner));
  set("EL233", std::to_string(order));
  if (order == 1) {
    set("EL202", "2026");
    set("EL203", "1");
    set("EL204", "8001010006");
    set("EL205", "Dvořáková");
    set("EL206", "Jiřina");
    set("EL208", "Žďár nad Sázavou");
    set("EL209", "Čelakovského");
    set("EL210", std::to_string(owner % 999 + 1));
    set("EL211", "Žďár");
    set("EL212", "591 01");
    set("EL234", "CZ");
    set("EL213", "01.01.1980");
    set("EL214", "Nováková");
    set("EL215", "Jihlava");
    set("EL230", "01.01.2020");
    set("EL231", "15.01.2027");
  }
  static const char* kCodes[] = {"1++", "1D+", "2++"};
  // Three rows a sheet, as many as ELDP09 holds: two of the first half and
  // one of its companion.
  for (int k = 1; k <= (order == 1 ? 2 : 1); ++k) {
    // The row number doubles as the month: row 2 runs from 01.02. to 28.02. Ending on the 28th
    // keeps the date valid in any month and agrees with the 28 days entered below.
    const std::string n = std::to_string(k);
    set(("B19_" + n).c_str(), kCodes[k - 1]);
    set(("B30_" + n).c_str(), "N");
    set(("B20_" + n).c_str(), "01.0" + n + ".");
    set(("B21_" + n).c_str(), "28.0" + n + ".");
    set(("B22_" + n).c_str(), "28");
    set(("B24_" + n).c_str(), std::to_string(30000 + owner));
  }
  return r;
}

// The process id in the name keeps benchmarks running at the same time apart. The directory is
// created once, when the static is initialised.
std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench_eldpxml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Binary mode keeps the byte count exact, as the baseline and file_MB are both taken from it. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_EldpExportOf10000Employees(benchmark::State& state) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  pel::payrolldata::TExtObjectListEvList list;
  // The two halves of a sheet are added one after the other under the same owner, 20,000 records
  // in all.
  for (int i = 1; i <= 10000; ++i) {
    list.Add(Half(i, 1));
    list.Add(Half(i, 2));
  }
  const std::string path = (BenchDir() / "EV291226.XML").string();
  const std::string plain_path = (BenchDir() / "PLAIN.XML").string();
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    // A new protocol for each pass keeps protocol_lines to the lines of one export. It is declared
    // before the writer that refers to it, so it is destroyed after it.
    pel::core::TExtInfotext protocol;
    const auto t0 = Clock::now();
    ex::TEvidXml writer(&list, protocol, ex::TEldpLayout::Eldp09);
    writer.Company = ex::TEldpCompany{"Pelmora s.r.o.", "00123456", "1234567890", "Dlouhá", "1",
                                      "Praha",          "11000",    "111",        "OSSZ Praha"};
    writer.Export(path);
    const double t = SecondsSince(t0);
    // The checks come after the clock has been read. An export that left out a sheet, reported an
    // error or wrote no file must not pass as a fast one.
    if (writer.ExportedCount != 10000 || writer.ErrorCount != 0 || !writer.Written)
      state.SkipWithError("export failed");
    // The baseline writes the very bytes the export produced, so both files have the same size.
    // Reading them back falls outside both clocks.
    const std::string bytes = ReadAll(path);
    const auto p0 = Clock::now();
    FILE* f = std::fopen(plain_path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    plain_best = std::min(plain_best, SecondsSince(p0));
    // Just the export is reported as the iteration's time. The baseline's opening, writing and
    // closing go into plain_best, which keeps the fastest pass, while the export is averaged.
    state.SetIterationTime(t);
    total += t;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["protocol_lines"] = protocol.Count();
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  pel::records::FreeDfdFiles();
  // Removal comes last, after both files are finished with, because BenchDir does not create the
  // directory a second time.
  std::filesystem::remove_all(BenchDir());
}

}  // namespace

BENCHMARK(BM_EldpExportOf10000Employees)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
