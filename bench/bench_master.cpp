// Loading a master file of 10,000 employees into the employee list, one
// sort in Czech name order, and a plain read of the same bytes to compare.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/files/TFixedFileStream.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

namespace {

using namespace pel::master;

constexpr int kEmployees = 10000;

const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera",
                           "Veselý", "Horák", "Němec", "Chalupa", "Cibulka", "Čermák", "Hudec"};
const char* kFirstNames[] = {"Jan", "Petr", "Jiří", "Pavel", "Martin", "Tomáš", "Jaroslav", "Eva"};

struct Setup {
  pel::testsupport::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 1}};
  std::filesystem::path dir;
  std::string path;
  Setup() {
    (void)pel::params::SetCompanyPeriod(&period);
    pel::params::SetNetworkLockingOn(false);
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
  }
  ~Setup() {
    (void)pel::params::SetCompanyPeriod(nullptr);
    std::filesystem::remove_all(dir);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

void BM_LoadMasterList(benchmark::State& state) {
  (void)setup();  // the file is written once, outside the measured loop
  for (auto _ : state) {
    TExtObjectListKmen list;
    list.SourceKind = 3;
    list.SetFileName(setup().path);
    benchmark::DoNotOptimize(list.Load({}));
    if (list.Count() != kEmployees) state.SkipWithError("not every employee loaded");
  }
}
BENCHMARK(BM_LoadMasterList)->Unit(benchmark::kMillisecond);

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
  const auto size = std::filesystem::file_size(setup().path);
  std::vector<char> bytes(size);
  for (auto _ : state) {
    std::FILE* f = std::fopen(setup().path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
