// The import of a master-data change file of 10,000 rows over a master file
// of 5,000 employees (two changes each: the surname and the department;
// every tenth employee's changes valid from the next month): the file read
// by the change-file reader, every row checked, the changes of the period
// appended to the current store, applied one write per employee and logged,
// the later ones appended to their month store. The baseline, measured in
// the same run, reads the same file and splits it into its fields; the
// ratio is import / baseline. The master file, the log and the stores are
// put back between the runs outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "core/screen/screen_helpers.h"
#include "exchange/masterchanges/MasterChangeImport.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/import_changes.h"
#include "testsupport/editors/editor_test_support.h"
#include "bench_main.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
constexpr int kEmployees = 5000;
constexpr const char* kFile = "MZ_ZMEN_05_2026_20260510_101500.TXT";

template <typename F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Shows no window and keeps nothing.
class SilentViewer : public pel::core::IProtocolViewer {
 public:
  int ShowProtocol(const pel::core::TExtInfotext&, const pel::core::TProtocolWindowSettings&) override { return 1; }
};

std::string ChangeFile() {
  std::string text;
  for (int i = 0; i < kEmployees; ++i) {
    const std::string n = std::to_string(1000 + i);
    const std::string from = i % 10 == 9 ? "06/2026" : "05/2026";
    text += n + ";377;104a;10.05.2026;10:15:00;" + from + ";Nováková" + std::to_string(i) + ";Novák Jan\r\n";
    text += n + ";1;1b;10.05.2026;10:15:00;" + from + ";" + (i % 2 ? "5" : "1") + ";Novák Jan\r\n";
  }
  return pel::core::FromUtf8(pel::core::CodeTable::Windows1250, text);
}

void BM_MasterChangeImport10000Rows(benchmark::State& state) {
  EditorCompany co;
  pel::core::ScopedProtocolViewer viewer(std::make_unique<SilentViewer>());
  std::vector<Person> people;
  people.reserve(kEmployees);
  for (int i = 0; i < kEmployees; ++i) people.push_back({.id = 1 + i, .number = 1000 + i, .surname = "Novák", .unit = 1});
  co.WriteMasterFile(people, kEmployees + 1);
  co.WriteCostCentres({{1, "Výroba"}, {5, "Sklad"}});
  const std::string master_bytes = pel::core::ReadFileToString(co.master_path());
  const std::string folder = co.company().params().GetChangesImportDir(2);
  fs::create_directories(folder);
  const std::string file = ChangeFile();
  const std::string log = co.dir() + "MZ_ZMKMA.DTA";
  const std::string june = pel::records::ImportChangesFolder(6) + pel::records::ImportChangesFileName(6);

  double import_us = 0, base_us = 0;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    ok = ok && pel::core::WriteStringToFile(co.master_path(), master_bytes) &&
         pel::core::WriteStringToFile(folder + kFile, file);
    fs::remove(log);
    fs::remove(june);
    fs::remove_all(folder + "Uspech");
    state.ResumeTiming();
    import_us += time_us([&] {
      pel::exchange::masterchanges::TMasterChangeImport import(folder);
      ok = import.RunImport(kFile) && ok;
    });
    state.PauseTiming();
    ok = ok && pel::core::WriteStringToFile(folder + kFile, file);
    state.ResumeTiming();
    base_us += time_us([&] {
      const std::string bytes = pel::core::ReadFileToString(folder + kFile);
      std::size_t fields = 0, start = 0;
      while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        fields += pel::core::SplitFields(
                      pel::core::ToUtf8(pel::core::CodeTable::Windows1250,
                                        std::string_view(bytes).substr(start, end - start)),
                      ';')
                      .size();
        start = end + 1;
      }
      benchmark::DoNotOptimize(fields);
    });
  }
  if (!ok) state.SkipWithError("the import or a file write failed");
  const double runs = static_cast<double>(state.iterations());
  state.counters["import_ms"] = import_us / runs / 1000;
  state.counters["baseline_ms"] = base_us / runs / 1000;
  state.counters["ratio"] = base_us > 0 ? import_us / base_us : 0;
}
BENCHMARK(BM_MasterChangeImport10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
