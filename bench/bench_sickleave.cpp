// The sick-leave notices of the 2025 layout: loading MZ_DPN25.DTA of 60,000
// notices (six for each of 10,000 employees) into the list with its case
// keys, and merging a batch of 2,000 received notices into it (each run on
// a fresh copy of the file).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "sickleave/records/Dpn25List.h"

namespace {

using namespace pel::sickleave::dpn25;
namespace fs = std::filesystem;

constexpr int kEmployees = 10000;
constexpr int kPerEmployee = 6;
constexpr int kReceived = 2000;

Type_Dpn_obj notice(int employee, int kind, int id) {
  Type_Dpn_obj r;
  r.SetDecisionNumber("R" + std::to_string(100000 + employee));
  r.SetKind(static_cast<std::uint8_t>(kind));
  r.SetNotificationId(std::to_string(1000000 + id));
  r.SetInternalId(employee + 1);
  r.SetEmployeeId(employee + 1);
  if (kind == 2) r.SetSecondDate(static_cast<std::uint32_t>((id % 28 + 1) | (3 << 8) | (2026 << 16)));
  r.SetText(at::kEmployeeSurname, 28, "Zaměstnanec" + std::to_string(employee));
  r.SetText(at::kEmployeeFirstName, 20, "Jan");
  r.SetText(at::kPersonSurname, 100, "Zaměstnanec" + std::to_string(employee));
  r.SetText(240, 155, "Nemocnice Na Kopci");
  r.SetText(1205, 100, "Dlouhá 12");
  return r;
}

struct Folder {
  Folder() {
    dir = fs::temp_directory_path() / ("pel_bench_dpn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "MZ_DPN25.LCK");
    std::ofstream out(dir / "STORED.DTA", std::ios::binary);
    std::array<std::uint8_t, kFileRecordLength> f{};
    int id = 0;
    for (int e = 0; e < kEmployees; ++e) {
      for (int k : {1, 2, 2, 2, 5, 3}) {
        ImageToFile(notice(e, k, id++).RecordBuffer(), f);
        out.write(reinterpret_cast<const char*>(f.data()), f.size());
      }
    }
  }
  ~Folder() { fs::remove_all(dir); }
  std::string fresh() const {
    fs::copy_file(dir / "STORED.DTA", dir / "MZ_DPN25.DTA", fs::copy_options::overwrite_existing);
    return (dir / "MZ_DPN25.DTA").string();
  }
  fs::path dir;
};

const Folder& folder() {
  static const Folder f;
  return f;
}

void BM_LoadNotices(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  const std::string path = folder().fresh();
  for (auto _ : state) {
    TExtObjectListDpn25 list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded || list.Count() != kEmployees * kPerEmployee)
      state.SkipWithError("not loaded");
    list.SortByIndex(kOrderStored, -1, false);
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["notices"] = kEmployees * kPerEmployee;
}
BENCHMARK(BM_LoadNotices)->Unit(benchmark::kMillisecond);

void BM_MergeReceivedNotices(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = folder().fresh();
    TExtObjectListDpn25 list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded) state.SkipWithError("not loaded");
    list.SortByIndex(kOrderStored, -1, false);
    TExtObjectListDpn25 batch("");
    // Half newer durations of stored cases, half starts of new cases.
    for (int i = 0; i < kReceived; ++i) {
      Type_Dpn_obj r = i % 2 == 0 ? notice(i * 4, 2, 9000000 + i) : notice(kEmployees + i, 1, 9000000 + i);
      if (i % 2 == 0) r.SetSecondDate(static_cast<std::uint32_t>(((i * 4 * kPerEmployee + 1) % 28 + 1) | (3 << 8) | (2026 << 16)));
      batch.Add(std::make_unique<Type_Dpn_obj>(r.RecordBuffer()));
    }
    batch.SortByIndex(kOrderBatch, -1, false);
    pel::sickleave::NoticeProtocol protocol;
    state.ResumeTiming();
    const auto added = list.AddReceivedNotices(batch, nullptr, &protocol);
    if (!added || added->size() != kReceived) state.SkipWithError("not every notice was added");
  }
  state.counters["received"] = kReceived;
}
BENCHMARK(BM_MergeReceivedNotices)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
