// The JMHZ report built for 10,000 generated employees (every record filled
// item by item from wage-sheet values, the GUID of every form registered,
// the file written beside the report and put in its place), against a
// plain baseline in the same run: the same number of file records written
// with one fwrite each.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_main.h"
#include "filings/jmhz/creation/JmhzCreation.h"
#include "filings/records/JmhzFile.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "platform/bytes/computed_items.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

namespace jc = pel::filings::jmhzcreation;
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr int kEmployees = 10000;

// An employee whose values follow from the ID, as a computed month gives them.
class Generated : public jc::JmhzEmployeeSource {
 public:
  // The ID is the sole state and does not change, so the same object gives the same answers in
  // each pass and can be reused.
  explicit Generated(std::int32_t id) : id_(id) {}
  // The numbered getters share one pattern: a few items carry a value and any other number gives
  // zero.
  double H(int n) override { return n == 36 ? 168 : n == 54 ? 40 : n == 24 ? 4 : 0; }
  // Item 3 varies with the ID: 10000 gives 30000, 10999 gives 30999, and 11000 is back at 30000.
  // Items 10 to 16 give 2010 to 2016.
  std::int64_t A(int n) override { return n == 3 ? 30000 + id_ % 1000 : n >= 10 && n <= 16 ? 2000 + n : 0; }
  double AValue(int n) override { return n == 129 ? 250.5 : 0; }
  std::int64_t NamedA(std::string_view) override { return 0; }
  std::int64_t S(int n) override { return n == 23 ? 3730 : n == 7 ? 100 : 0; }
  std::int64_t NamedS(std::string_view name) override { return name == "S_DanZeMzdy" ? 3000 : 0; }
  std::int32_t KD(int n) override { return n == 23 ? 30 : 0; }
  double PD(int n) override { return n == 23 ? 22 : 0; }
  std::string Item(std::string_view key) override {
    // Built at compile time, so a lookup costs no set-up during the timed report. The functions
    // take no arguments, as the texts do not depend on the employee.
    static constexpr auto kItems = platform::MakeComputedItems<const char* (*)()>({
        {"Y62m", [] { return "1"; }},
        {"Y10d", [] { return "1"; }},
        {"Y23a", [] { return "1"; }},
        {"Y104a", [] { return "Dvořák"; }},
        {"Y104b", [] { return "Jiří"; }},
    });
    // Find gives null for a key that is not in the table; the caller then gets an empty string.
    const auto* item = kItems.Find(key);
    return item ? item->fn() : std::string();
  }
  bool Flag(std::string_view) override { return false; }
  // PackDate takes the day first, so this is 1 February 2015. Any other key gives the empty date.
  pel::core::TYPDATUM Date(std::string_view key) override {
    return key == "Y3abc" ? pel::core::PackDate(1, 2, 2015) : pel::core::EmptyDate();
  }
  std::string ItemByCode(int code) override { return code == 706 + 4 ? "1" : std::string(); }
  std::int32_t EmployeeId() override { return id_; }
  std::string Surname() override { return "Dvořák"; }
  std::string FirstName() override { return "Jiří"; }
  bool ExcludedFlag() override { return false; }
  bool MarkedByLoader() override { return false; }
  bool CountsAsEmployedInMonth() override { return true; }
  double NetWageOfMonth() override { return 24000; }
  std::optional<jc::JmhzPlaceOfWork> PlaceOfWork(int) override { return std::nullopt; }
  // An engaged optional with default flags, unlike the place of work above, which reports that
  // there is none.
  std::optional<jc::JmhzWageItemFlags> WageItem(int) override { return jc::JmhzWageItemFlags{}; }
  // Fills the first row alone and leaves the rest of the caller's table as it was handed in.
  bool PensionRows(pel::filings::eldpcreation::TEldpRowTable& rows) override {
    rows[0].code = "1++";
    rows[0].value[3] = 30;
    rows[0].value[4] = 30000;
    return true;
  }
  std::optional<int> SettlementRequestMonth() override { return std::nullopt; }

 private:
  std::int32_t id_;
};

// The folder is made on the first call only; later calls return the stored path without looking at
// the disk. Whoever removes the folder must create it again, as the timed loop does.
std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench_jmhzcreation_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// The loop runs to kEmployees inclusive, so it writes 10,001 records. The flush, the fsync and the
// close all fall inside the measured time, so the baseline includes getting the data to disk.
double PlainWrite(const std::string& path) {
  std::vector<unsigned char> record(pel::filings::kJmhzFileRecordLength, 'x');
  const auto t0 = Clock::now();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  for (int i = 0; i <= kEmployees; ++i) std::fwrite(record.data(), 1, record.size(), f);
  std::fflush(f);
  ::fsync(::fileno(f));
  std::fclose(f);
  return SecondsSince(t0);
}

void BM_JmhzCreationOf10000Employees(benchmark::State& state) {
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  std::vector<std::unique_ptr<Generated>> people;
  // The IDs run from 10000 to 19999. The objects are made once, outside the timing, and outlive
  // the bare pointers put into the inputs.
  for (int i = 0; i < kEmployees; ++i) people.push_back(std::make_unique<Generated>(10000 + i));
  const std::string report = (BenchDir() / "MZ_JMHZ.DTA").string();
  // Starts far above any real time, so the first measurement replaces it.
  double plain_best = 1e9, total = 0;
  for (auto _ : state) {
    // Each pass starts in an empty folder, without the report of the pass before. The explicit
    // create is needed because BenchDir does not make the folder a second time.
    std::filesystem::remove_all(BenchDir());
    std::filesystem::create_directories(BenchDir());
    plain_best = std::min(plain_best, PlainWrite((BenchDir() / "plain.bin").string()));
    // A fresh register for each pass, so the forms' GUIDs do not meet those registered earlier. It
    // is passed by address and must outlive the call.
    pel::payrolldata::TExtObjectListCis reg(10);
    jc::JmhzCreationInputs in;
    in.report_path = report;
    in.state_out = true;
    in.month = 4;
    in.year = 2026;
    in.guid_register = &reg;
    in.rates = {0.248, 0.248, 0.248, 0.071};
    for (auto& p : people) in.employees.push_back(p.get());
    jc::JmhzCreationResult result;
    // The clock starts after the inputs are filled; the plain write, the folder work and the
    // pointer list stay out of the figure.
    const auto t0 = Clock::now();
    const bool ok = jc::CreateJmhzReport(0, in, result);
    const double t = SecondsSince(t0);
    if (!ok || result.written != kEmployees) state.SkipWithError("the report was not built");
    state.SetIterationTime(t);
    total += t;
  }
  // The mean report time over the fastest plain write. With 6 s in three passes and a best write
  // of 0.05 s, it gives 2 / 0.05 = 40.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  std::filesystem::remove_all(BenchDir());
}

}  // namespace

// Manual time makes the library report the seconds passed to SetIterationTime; otherwise the plain
// write and the folder work would count too.
BENCHMARK(BM_JmhzCreationOf10000Employees)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
