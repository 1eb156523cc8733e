// The e-submission client's search over its items' sources: 10,000 items
// whose source files "In/I<id>.Xml" lie in the password ZIP store
// "QVX.dta", each read through the store by its item path and searched
// for a text upper-cased, as the item list's search box does for every
// item. The plain baseline in the same run: the same entries read in the
// order they lie in the ZIP, by index, and searched alike (the least any
// reader of the encrypted store does).

#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_main.h"
#include "clients/kovralink/sync/ItemStore.h"
#include "clients/store/ClientStore.h"
#include "clients/store/StoreMode.h"

namespace {

namespace ks = pel::clients::kovralink::sync;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr int kItems = 10000;
constexpr const char* kPassword = "ZVXPrivetLinden";

std::string Source(int i) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ELDP09 verze=\"2009.1\">";
  for (int k = 0; k < 12; ++k)
    s += "<eldp><zamestnanec prijmeni=\"Novak" + std::to_string(i) + "\" jmeno=\"Jan\" rc=\"80010" +
         std::to_string(1000 + k) + "\"/></eldp>\r\n";
  return s + "</ELDP09>\r\n";
}

bool Contains(const std::string& bytes, const std::string& upper_needle) {
  std::string upper = bytes;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find(upper_needle) != std::string::npos;
}

struct StoreOnDisk {
  std::string client;
  StoreOnDisk() {
    client = (fs::temp_directory_path() / ("qvx_bench_" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(client);
    fs::create_directories(client + "Data/In");
    std::string error;
    (void)pel::clients::store::PackFolderIntoStore(client + "Data", client + "QVX.dta", kPassword, &error);
    pel::clients::store::ClientStore s(client, kPassword, true, ks::QvxStoreNames(false));
    (void)s.Open();
    s.SetAutoSave(false);
    for (int i = 0; i < kItems; ++i) s.SaveBytes(Source(i), ks::ItemFilePath(client + "Data/", std::to_string(i), 1));
    s.Save();
  }
  ~StoreOnDisk() { fs::remove_all(client); }
};

const StoreOnDisk& Store() {
  static const StoreOnDisk store;
  return store;
}

void BM_SearchSourcesOf10000ItemsInTheStore(benchmark::State& state) {
  const std::string& client = Store().client;
  const std::string needle = "NOVAK9999\"";

  double plain_best = 1e9;
  int plain_found = 0;
  for (int round = 0; round < 3; ++round) {
    const auto t0 = Clock::now();
    int code = 0;
    zip_t* za = zip_open((client + "QVX.dta").c_str(), ZIP_RDONLY, &code);
    plain_found = 0;
    char buffer[65536];
    for (zip_int64_t i = 0; za != nullptr && i < zip_get_num_entries(za, 0); ++i) {
      zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(i), 0, kPassword);
      if (f == nullptr) continue;
      std::string bytes;
      zip_int64_t n = 0;
      while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
      zip_fclose(f);
      plain_found += Contains(bytes, needle) ? 1 : 0;
    }
    if (za != nullptr) zip_discard(za);
    plain_best = std::min(plain_best, SecondsSince(t0));
  }

  double total = 0;
  int found = 0;
  for (auto _ : state) {
    pel::clients::store::ClientStore s(client, kPassword, true, ks::QvxStoreNames(false));
    (void)s.Open();
    const auto t0 = Clock::now();
    found = 0;
    for (int i = 0; i < kItems; ++i)
      found += Contains(s.LoadBytes(ks::ItemFilePath(client + "Data/", std::to_string(i), 1)), needle) ? 1 : 0;
    const double t = SecondsSince(t0);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["found"] = found;
  state.counters["plain_found"] = plain_found;
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

}  // namespace

BENCHMARK(BM_SearchSourcesOf10000ItemsInTheStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
