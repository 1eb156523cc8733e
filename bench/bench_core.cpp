// Archives and ciphers of the core utilities against plain baselines
// measured in the same run:
//  - ZIP of a 300 MB company folder, and its restore through the safe
//    transaction (extract, back up, replace, commit), against a plain
//    recursive copy of the same folder;
//  - triple DES of 50 MB in the stored-data layout, against the cipher
//    library's own DES-EDE-ECB over the same bytes.
// Each benchmark reports "x_plain": its time divided by the baseline's; the
// ZIP also its archive's size and the CPU time of all its threads.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "core/archive/zip_helpers.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 60;
constexpr std::size_t kFileBytes = 5u << 20;  // 60 x 5 MB = 300 MB
constexpr std::size_t kCipherBytes = 50u << 20;

double seconds_of(const std::function<void()>& work) {
  const auto t0 = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A company folder of data-like files: fixed-width records with names,
// numbers and amounts, as compressible as real data files are.
struct Company {
  fs::path root = fs::temp_directory_path() / "pel_bench_core";
  fs::path data = root / "DATA";
  fs::path tmp = root / "TMP";
  std::string archive = (root / "backup.zip").string();
  std::unique_ptr<platform::ScopedDialogHost> host;
  Company() {
    fs::remove_all(root);
    fs::create_directories(data);
    fs::create_directories(tmp);
    host = std::make_unique<platform::ScopedDialogHost>(
        std::make_unique<platform::RecordingDialogHost>());
    std::mt19937 rng(42);
    const char* names[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera"};
    for (int f = 0; f < kFiles; ++f) {
      std::string bytes;
      bytes.reserve(kFileBytes);
      while (bytes.size() < kFileBytes) {
        std::string rec = names[rng() % 6];
        rec.resize(40, ' ');
        for (int k = 0; k < 20; ++k) rec += static_cast<char>(rng() % 256);
        rec.resize(120, '\0');
        bytes += rec;
      }
      bytes.resize(kFileBytes);
      std::ofstream(data / ("MZ_" + std::to_string(f) + ".DTA"), std::ios::binary) << bytes;
    }
    if (!pel::core::ZipFiles(archive, (data / "*.DTA").string(), false, false, true, ""))
      throw std::runtime_error("the benchmark archive could not be written");
  }
  ~Company() {
    host.reset();
    fs::remove_all(root);
  }
  double plain_copy() const {
    const fs::path target = root / "COPY";
    const double s = seconds_of([&] { fs::copy(data, target, fs::copy_options::recursive); });
    fs::remove_all(target);
    return s;
  }
};

Company& company() {
  static Company c;
  return c;
}

void BM_ZipCompanyFolder300MB(benchmark::State& state) {
  Company& c = company();
  const double plain = c.plain_copy();
  const std::string out = (c.root / "bench.zip").string();
  double total = 0, cpu = 0;
  for (auto _ : state) {
    const double c0 = pel::bench::CpuSeconds();
    const double s = seconds_of([&] {
      if (!pel::core::ZipFiles(out, (c.data / "*.DTA").string(), false, false, true, ""))
        state.SkipWithError("ZIP failed");
    });
    cpu += pel::bench::CpuSeconds() - c0;
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(out)) / (1 << 20);
  fs::remove(out);
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain;
  state.counters["plain_ms"] = plain * 1e3;
  // The CPU time of every thread of the process: deflating costs what it
  // costs, the pieces side by side only shorten the wait.
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFiles * kFileBytes));
}
BENCHMARK(BM_ZipCompanyFolder300MB)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

void BM_RestoreCompanyFolder300MB(benchmark::State& state) {
  Company& c = company();
  const double plain = c.plain_copy();
  double total = 0;
  for (auto _ : state) {
    const double s = seconds_of([&] {
      std::string unzip;
      pel::core::TSafeCopyLists lists;
      const std::string targets = (c.data / "*.DTA").string();
      if (!pel::core::RestoreFromZipSafely(c.archive, "", targets, "", c.tmp.string(), unzip,
                                           lists, "") ||
          !pel::core::FinishZipRestore(c.tmp.string(), unzip, lists))
        state.SkipWithError("restore failed");
    });
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFiles * kFileBytes));
}
BENCHMARK(BM_RestoreCompanyFolder300MB)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(2);

// The cipher library alone: DES-EDE-ECB over whole blocks, no layout.
double plain_des(const pel::core::TByteStream& in, pel::core::TByteStream& out) {
  const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return seconds_of([&] {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex2(ctx, cipher, key, nullptr, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    out.resize(in.size());
    int len = 0;
    EVP_EncryptUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size()));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
  });
}

void BM_TripleDes50MB(benchmark::State& state) {
  const bool decrypt = state.range(0) == 1;
  pel::core::TByteStream plain(kCipherBytes);
  std::mt19937 rng(7);
  for (auto& b : plain) b = static_cast<std::uint8_t>(rng());
  pel::core::TByteStream cipher, back;
  const double baseline = plain_des(plain, back);
  pel::core::Encrypt3DesStream(plain, cipher, "klíč pro měření", 2);
  double total = 0;
  for (auto _ : state) {
    const double s = seconds_of([&] {
      if (decrypt) {
        if (!pel::core::Decrypt3DesStream(cipher, back, "klíč pro měření", 2))
          state.SkipWithError("decryption failed");
      } else {
        pel::core::Encrypt3DesStream(plain, back, "klíč pro měření", 2);
      }
    });
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kCipherBytes));
}
BENCHMARK(BM_TripleDes50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
