// The e-submission client's item list "main.dat" of 10,000 items: saved as
// every change saves it (whole file beside it, backups, rename) and loaded
// as the window loads it. The plain baseline in the same run: the same
// bytes written with one ofstream write, and read back with one read.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/QueryListFile.h"

namespace {

namespace kl = pel::clients::kovralink;
namespace st = pel::clients::store;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr int kItems = 10000;

// The running number goes into the name, the correlation ID, the note and the file ident, so the
// items differ from one another; the remaining texts repeat.
std::vector<kl::SubmissionItem> Items() {
  std::vector<kl::SubmissionItem> items;
  items.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    kl::SubmissionItem item;
    const std::string n = std::to_string(i);
    item.name = "Evidenční listy 2025 - dávka " + n;
    item.created = "5.3.2026 14:07:09";
    // Every third item from 0 is accepted: 3,334 accepted and 6,666 waiting.
    kl::SetItemState(item, i % 3 == 0 ? kl::kStateAccepted : kl::kStateWaiting);
    item.result = "Kovra strojírny, s.r.o.";
    item.correlation_id = "5A2F0C1E8B7D4A6F9E3C2B1A0D9F8E7" + n;
    item.note = "Podání přijato - " + n;
    item.file_ident = "260305140709" + n;
    item.sent = "5.3.2026 14:08:00";
    item.portal_stamp = "2026-03-05T14:08:01";
    item.hash = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
    item.file_size = "184320";
    item.server = "https://vrep1.cssz.cz/VREP/submission";
    item.next_time = 46086.5;
    item.time_difference = 300;
    item.reserve = "";
    // The text is made from the same kind number as is stored on the next line; change the two
    // together.
    item.kind_text = kl::KindName(3) + " ELDP09";
    item.kind = 3;
    items.push_back(std::move(item));
  }
  return items;
}

// One object, made on the first call and shared by the list files of both benchmarks. It is
// returned by reference and lives until the program ends.
st::ClientMessages& Messages() {
  static st::ClientMessages messages(false, st::MessageSeams{});
  return messages;
}

// A folder of the run's own, removed when the run ends.
struct BenchFolder {
  BenchFolder() {
    const fs::path p = fs::temp_directory_path() / ("kovralink_bench_" + std::to_string(::getpid()));
    fs::create_directories(p);
    // The slash belongs to the path, as callers append a file name directly.
    path = p.string() + "/";
  }
  ~BenchFolder() {
    // Takes the error as a value, so the destructor does not throw while the program is ending.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

// The static folder is made on the first call and removed at program exit, not after a benchmark.
// Both benchmarks therefore work in the same folder.
std::string Folder() {
  static const BenchFolder folder;
  return folder.path;
}

void WritePlain(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The stream closes when the function returns, so its buffer is written out within the time the
  // caller measures. There is no fsync.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadPlain(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The size is asked for first, so the buffer is allocated once and filled by a single read.
  // file_size throws if the file does not exist.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(path)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void BM_SaveItemListOf10000(benchmark::State& state) {
  const auto items = Items();
  // Made once, before the timing: the plain write then measures the disk side alone, with the list
  // already turned into bytes.
  const auto bytes = st::SerializeQueryList(items, st::kSubmissionItemValues);
  // The same object serves all passes, so from the second pass on a save finds the list that the
  // one before left, as it would in use.
  st::QueryListFile file(Folder(), Messages(), nullptr, st::SubmissionListLayout());
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!file.Save(items, st::SaveKind::ByUser)) state.SkipWithError("save failed");
    const double took = SecondsSince(t0);
    total += took;
    state.SetIterationTime(took);
    const auto t1 = Clock::now();
    // Has a name of its own, so the baseline does not overwrite the list that is being saved.
    WritePlain(Folder() + "plain.dat", bytes);
    plain_best = std::min(plain_best, SecondsSince(t1));
  }
  // Serializing is timed once, on its own, to show how much time turning the items into bytes
  // takes. DoNotOptimize keeps the unused result from being optimised away.
  const auto t2 = Clock::now();
  benchmark::DoNotOptimize(st::SerializeQueryList(items, st::kSubmissionItemValues));
  state.counters["serialize_ms"] = SecondsSince(t2) * 1e3;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

void BM_LoadItemListOf10000(benchmark::State& state) {
  // Saves its own list first, so this benchmark also works when it is run without the other one.
  st::QueryListFile writer(Folder(), Messages(), nullptr, st::SubmissionListLayout());
  (void)writer.Save(Items(), st::SaveKind::ByUser);
  const std::string path = Folder() + st::kQueryListFile;
  double total = 0, plain_best = 1e9;
  std::size_t loaded = 0;
  for (auto _ : state) {
    // A new vector and a new list file for each pass, both made before the clock starts, so
    // nothing loaded earlier shortens the load.
    std::vector<kl::SubmissionItem> items;
    st::QueryListFile file(Folder(), Messages(), nullptr, st::SubmissionListLayout());
    const auto t0 = Clock::now();
    if (!file.Load(items)) state.SkipWithError("load failed");
    const double took = SecondsSince(t0);
    // Copied out because items ends with the pass; the counter then shows how many items the last
    // load gave.
    loaded = items.size();
    total += took;
    state.SetIterationTime(took);
    const auto t1 = Clock::now();
    // Reads the same file that Load has just read, so the two handle the same bytes; the plain
    // side does not parse them.
    benchmark::DoNotOptimize(ReadPlain(path));
    plain_best = std::min(plain_best, SecondsSince(t1));
  }
  state.counters["items"] = static_cast<double>(loaded);
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

}  // namespace

// With manual time the plain write and read inside the loops stay out of the reported figure. Ten
// passes give the baseline ten chances at its best time.
BENCHMARK(BM_SaveItemListOf10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadItemListOf10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
PEL_BENCHMARK_MAIN()
