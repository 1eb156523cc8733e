// Payslip attachments: N employees (10,000 unless PEL_BENCH_ATTACH_N says
// otherwise) taken from one data set of rendered payslips (a one-page
// metafile member per employee, packed like a payslip output), each turned
// into an AES-256 PDF under his password or a container enciphered with his
// key (key mode 3) and written to a file. The plain baseline in the same
// run inflates the same packed pages with zlib itself and writes their
// bytes unencrypted. Reported: milliseconds per 1,000 payslips, "x_plain" (ours /
// plain) and the peak resident memory of each run (VmHWM, reset before it).
// Run with QT_QPA_PLATFORM=offscreen. PEL_BENCH_ATTACH_OUT=<folder> keeps
// the attachments there (file N for employee N, each password "Heslo-N"),
// to compare two builds' decrypted pages. BM_PasswordDictionaries times the
// AES-256 files' encryption dictionaries alone (CPU time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "core/archive/raw_deflate.h"
#include "printtemplates/MailAttachments.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/PdfAes256.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;

long employees() {
  const char* n = std::getenv("PEL_BENCH_ATTACH_N");
  return n ? std::atol(n) : 10000;
}

void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peak_mb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// The month's output: one payslip page per employee, members deflated;
// the packed pages also kept as they are for the baseline.
std::unique_ptr<printtemplates::TQJFFileSetObject> payslip_set(long n,
                                                               std::vector<std::vector<std::uint8_t>>& packed_pages) {
  auto set = std::make_unique<printtemplates::TQJFFileSetObject>();
  set->Packed = true;
  set->SetHeaderValue("Mes", "0126");
  for (long id = 1; id <= n; ++id) {
    const int box[4] = {200, 200, 200 + static_cast<int>(id % 1000), 900};
    const std::string emf = samples::MakeEmfPage(4960, 7016, box, 0x00202020u);
    const auto packed = core::DeflateRaw(reinterpret_cast<const std::uint8_t*>(emf.data()), emf.size());
    (void)set->AddStream(std::make_unique<printtemplates::TByteStream>(packed.begin(), packed.end()));
    packed_pages.push_back(packed);
    const std::string k = std::to_string(id - 1);
    set->SetHeaderValue("I" + k, std::to_string(id));
    set->SetHeaderValue("A" + std::to_string(id), k);
  }
  return set;
}

void write_file(const std::string& name, const printtemplates::TByteStream& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

template <typename Build>
void run(benchmark::State& state, Build build) {
  reportengine::EnsureGuiApplication();
  const long n = employees();
  std::vector<std::vector<std::uint8_t>> packed;
  const auto set = payslip_set(n, packed);
  samples::TempDir dir;

  reset_peak();
  auto start = std::chrono::steady_clock::now();
  for (long id = 1; id <= n; ++id) {
    const auto& p = packed[static_cast<std::size_t>(id - 1)];
    write_file(dir.path() + "plain_" + std::to_string(id) + ".emf",
               pel::bench::PlainRawZlib(p.data(), p.size(), false));
  }
  const double plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double plain_peak = peak_mb();

  const char* kept = std::getenv("PEL_BENCH_ATTACH_OUT");
  const std::string out = kept ? std::string(kept) + "/" : dir.path();
  double ours = 0, ours_peak = 0, ours_cpu = 0;
  for (auto _ : state) {
    reset_peak();
    const double cpu0 = pel::bench::CpuSeconds();
    start = std::chrono::steady_clock::now();
    long written = 0;
    for (long id = 1; id <= n; ++id) {
      const auto pages = printtemplates::EmployeePages(set.get(), id);
      printtemplates::MailAttachmentInfo info;
      info.output_name = "Výplatní lístek";
      info.employee_name = "Zaměstnanec " + std::to_string(id);
      info.period = "0126";
      info.accountant = "Účetní";
      const auto a = build(pages, info, id);
      if (!a) break;
      write_file(out + std::to_string(id) + ".att", *a);
      ++written;
    }
    ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ours_cpu = pel::bench::CpuSeconds() - cpu0;
    ours_peak = peak_mb();
    state.SetIterationTime(ours);
    if (written != n) state.SkipWithError("an attachment could not be built");
  }
  state.counters["employees"] = static_cast<double>(n);
  state.counters["ms_per_1000"] = ours * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["cpu_ms_per_1000"] = ours_cpu * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["plain_ms_per_1000"] = plain * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["x_plain"] = ours / plain;
  state.counters["peak_MB"] = ours_peak;
  state.counters["plain_peak_MB"] = plain_peak;
}

void BM_PdfAttachmentsAes256(benchmark::State& state) {
  run(state, [](const std::vector<printtemplates::TByteStream>& pages, printtemplates::MailAttachmentInfo info,
                long id) {
    info.password = "Heslo-" + std::to_string(id);
    return printtemplates::BuildPdfAttachment(pages, info);
  });
}
BENCHMARK(BM_PdfAttachmentsAes256)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

// The encryption dictionaries alone (each password's two hashes, its
// salts and sealed key), one an employee: the share of the AES-256 run the
// format's key derivation takes, against the same baseline (CPU time).
void BM_PasswordDictionaries(benchmark::State& state) {
  const long n = employees();
  std::vector<std::vector<std::uint8_t>> packed;
  const auto set = payslip_set(n, packed);
  samples::TempDir dir;
  auto start = std::clock();
  for (long id = 1; id <= n; ++id) {
    const auto& p = packed[static_cast<std::size_t>(id - 1)];
    write_file(dir.path() + "plain_" + std::to_string(id) + ".emf",
               pel::bench::PlainRawZlib(p.data(), p.size(), false));
  }
  const double plain = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  double ours = 0;
  for (auto _ : state) {
    start = std::clock();
    std::string key;
    for (long id = 1; id <= n; ++id) {
      auto d = reportengine::PdfAes256Dictionary("Heslo-" + std::to_string(id), std::string(), 0, key);
      benchmark::DoNotOptimize(d);
    }
    ours = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.SetIterationTime(ours);
  }
  state.counters["employees"] = static_cast<double>(n);
  state.counters["us_per_file"] = ours * 1e6 / static_cast<double>(n);
  state.counters["plain_ms_per_1000"] = plain * 1000.0 / static_cast<double>(n) * 1000.0;
  state.counters["x_plain"] = ours / plain;
}
BENCHMARK(BM_PasswordDictionaries)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

void BM_QjoContainers(benchmark::State& state) {
  run(state, [](const std::vector<printtemplates::TByteStream>& pages, printtemplates::MailAttachmentInfo info,
                long id) {
    info.password = core::Md5Hex("Heslo-" + std::to_string(id));
    return printtemplates::BuildQjoAttachment(pages, info);
  });
}
BENCHMARK(BM_QjoContainers)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
