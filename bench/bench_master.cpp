// Loading a master file of 10,000 employees into the employee list, one
// sort in Czech name order, and a plain read() of the same bytes (the master
// file and its companion) to compare. The load reports "x_plain": its time
// divided by the plain read's (each file whole into one buffer), and
// "x_chunked": divided by a read of the files in 1 MB pieces; all measured
// in the same run, interleaved so that a change of the machine's load falls
// on all alike, each plain read counted at its fastest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/TFixedFileStream.h"
#include "samples/TestCompanyPeriod.h"
#include "bench_main.h"

namespace {

using namespace pel::master;

constexpr int kEmployees = 10000;

const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera",
                           "Veselý", "Horák", "Němec", "Chalupa", "Cibulka", "Čermák", "Hudec"};
const char* kFirstNames[] = {"Jan", "Petr", "Jiří", "Pavel", "Martin", "Tomáš", "Jaroslav", "Eva"};

struct Setup {
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 1}};
  std::filesystem::path dir;
  std::string path;
  Setup() {
    (void)pel::base::SetCompanyPeriod(&period);
    pel::base::SetNetworkLockingOn(false);
    pel::core::SetStoredTextScrambling(true);
    dir = std::filesystem::temp_directory_path() / "pel_bench_master";
    std::filesystem::create_directories(dir);
    path = (dir / "MZ_KMEN.DTA").string();
    std::filesystem::remove(path);
    std::filesystem::remove(TKmenStream::CompanionPathOf(path));
    auto s = TKmenStream::CreateNew(path, 1);
    (void)s->WriteFileLabel('K', false);
    (void)s->Companion()->WriteFileLabel('K', false);
    for (int i = 1; i <= kEmployees; ++i) {
      KmenImage img;
      img.companion = std::make_unique<Kmen2Record>();
      FieldBytes m = img.m();
      m.set_u16(kmen::FPOS, static_cast<std::uint16_t>(i));
      m.set_i32(kmen::ID_ZAM, i);
      m.set_i32(kmen::OSCIS, 100000 + (i * 7919) % 900000);
      m.set_text(kmen::PRIJMENI, kSurnames[(i * 31) % std::size(kSurnames)]);
      m.set_text(kmen::KRESTNI, kFirstNames[(i * 17) % std::size(kFirstNames)]);
      m.set_text(kmen::ADRESAOBEC, "Hradec Králové");
      m.set_text(kmen::RODNECIS1, "800101");
      m.set_i32(kmen::UTVAR, i % 50);
      (void)s->WriteRecord(img, false);
    }
    s.reset();
    // Both files as a user's are (see CacheAsReadFromDisk).
    for (const std::string& p : {path, TKmenStream::CompanionPathOf(path)}) pel::bench::CacheAsReadFromDisk(p);
  }
  ~Setup() {
    (void)pel::base::SetCompanyPeriod(nullptr);
    std::filesystem::remove_all(dir);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

using Clock = std::chrono::steady_clock;

// The bytes a load reads, read whole with read() into one buffer that is
// allocated once: the master file, then its companion.
struct PlainReader {
  std::vector<std::string> paths{setup().path, TKmenStream::CompanionPathOf(setup().path)};
  std::vector<char> bytes;
  PlainReader() {
    std::size_t most = 0;
    for (const auto& p : paths) most = std::max<std::size_t>(most, std::filesystem::file_size(p));
    bytes.resize(most);
  }
  std::size_t total() const {
    std::size_t n = 0;
    for (const auto& p : paths) n += std::filesystem::file_size(p);
    return n;
  }
  // Each file whole into the buffer (as the first plain read of this
  // benchmark did, with fread).
  bool read_all() {
    for (const auto& p : paths) {
      const int fd = ::open(p.c_str(), O_RDONLY);
      if (fd < 0) return false;
      std::size_t got = 0;
      while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      ::close(fd);
      benchmark::DoNotOptimize(bytes.data());
    }
    return true;
  }
  // Each file in 1 MB pieces into one 1 MB buffer that stays in the CPU's
  // cache (as cat reads): the fastest way the bytes come from the kernel.
  bool read_chunked() {
    for (const auto& p : paths) {
      const int fd = ::open(p.c_str(), O_RDONLY);
      if (fd < 0) return false;
      while (::read(fd, bytes.data(), std::min<std::size_t>(bytes.size(), 1u << 20)) > 0) {
        benchmark::DoNotOptimize(bytes.data());
      }
      ::close(fd);
    }
    return true;
  }
};

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_LoadMasterList(benchmark::State& state) {
  (void)setup();  // the file is written once, outside the measured loop
  PlainReader plain;
  // The plain read's time on this machine varies with what ran before it;
  // the ratio takes its fastest, so a slow plain read never flatters it.
  double load_total = 0, plain_best = 1e9, chunked_best = 1e9;
  const auto time_plain = [&] {
    auto t0 = Clock::now();
    if (!plain.read_all()) state.SkipWithError("plain read failed");
    plain_best = std::min(plain_best, seconds_since(t0));
    t0 = Clock::now();
    if (!plain.read_chunked()) state.SkipWithError("plain read failed");
    chunked_best = std::min(chunked_best, seconds_since(t0));
  };
  for (const auto until = Clock::now() + std::chrono::seconds(3); Clock::now() < until;) time_plain();
  for (auto _ : state) {
    time_plain();
    const auto t0 = Clock::now();
    {
      TExtObjectListKmen list;
      list.SourceKind = 3;
      list.SetFileName(setup().path);
      benchmark::DoNotOptimize(list.Load({}));
      if (list.Count() != kEmployees) state.SkipWithError("not every employee loaded");
    }
    const double s = seconds_since(t0);
    state.SetIterationTime(s);
    load_total += s;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = load_total / n / plain_best;
  state.counters["chunked_ms"] = chunked_best * 1e3;
  state.counters["x_chunked"] = load_total / n / chunked_best;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.total()));
}
BENCHMARK(BM_LoadMasterList)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_SortCzechNames(benchmark::State& state) {
  TExtObjectListKmen list;
  list.SourceKind = 3;
  list.SetFileName(setup().path);
  (void)list.Load({});
  for (auto _ : state) {
    state.PauseTiming();
    list.SortByIndex(35, -1, false);  // back to the order of IDs
    state.ResumeTiming();
    list.SortByIndex(5, -1, false);
  }
}
BENCHMARK(BM_SortCzechNames)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  PlainReader plain;
  for (auto _ : state) {
    if (!plain.read_all()) state.SkipWithError("plain read failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.total()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
