// The leavers' certificate file (MZ_NUP.DTA) built for 10,000 employees held
// in memory: the candidates chosen by their last day, sorted by full name in
// Czech order, one 499-byte record filled per employee and the file written
// in one step. Baseline (plain_ms): the same employees as plain structs,
// sorted by their name bytes with std::sort, each record filled by memcpy
// and the file written with fwrite. Figures: build_ms, its ratio to the
// baseline (x_plain), and the peak memory.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "records/dfd/DFDFiles.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kEmployees = 10000;
// The fill loop indexes this table with a literal 13, so its length and that modulus must change
// together. The accented initials have byte values above 'Z', so the baseline's byte order puts
// Černý after Veselý, unlike Czech order.
const char* const kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý",
                                 "Horák", "Němec",  "Šimek",   "Žák",     "Řezníček"};

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Plain {
  std::int32_t id;
  std::string name;
  core::TYPDATUM last;
  std::uint8_t relationship, reason;
};

// Times selection, sort, fill and write together; the clock is read only after fclose has flushed
// the file. The rows point into source, which must stay unchanged meanwhile.
double PlainBuild(const std::vector<Plain>& source, const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<const Plain*> rows;
  rows.reserve(source.size());
  // Year 0 means no last day and is kept. Of the 10,000 employees, the 441 who left in 2025 drop
  // out and 9,559 remain.
  for (const Plain& p : source)
    if (p.last.ROK == 0 || p.last.ROK >= 2026) rows.push_back(&p);
  std::sort(rows.begin(), rows.end(), [](const Plain* a, const Plain* b) { return a->name < b->name; });
  // One slot more than the rows: the first stays zeroed as the file's header, so filling starts
  // one record length in.
  std::vector<std::uint8_t> file((rows.size() + 1) * payrolldata::kPotUPFileRecordLength, 0);
  std::size_t at = payrolldata::kPotUPFileRecordLength;
  for (const Plain* p : rows) {
    std::uint8_t* r = file.data() + at;
    bench::PlainPut<std::int32_t>(r, p->id);
    // Relationship 5 is stored as 3, the others unchanged.
    r[4] = p->relationship == 5 ? 3 : p->relationship;
    std::memcpy(r + 9, &p->last, 4);
    r[128] = p->reason ? 1 : 0;
    // Only the remainder by 8 is kept: reason 33 gives 1 here, and reason 8 gives 0 with the flag
    // before it still 1.
    r[129] = p->reason % 8;
    at += payrolldata::kPotUPFileRecordLength;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  return Ms(t0);
}

void BM_LeaverCertificateFile(benchmark::State& state) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_bench_leavercerts";
  std::filesystem::create_directories(dir);
  master::TExtObjectListKmen employees;
  std::vector<Plain> plain;
  // One loop fills both collections, so the build and the baseline work on the same employees.
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    // 13 and 997 share no factor and their product, 12,961, exceeds the employee count, so no name
    // repeats and neither sort meets a tie.
    const std::string surname = kSurnames[i % 13] + std::to_string(i % 997);
    // The multiple of 4 is tested first: 68 also divides by 17 but gets 1 September 2026, while 17
    // gets 1 June 2025. Multiples of 4 reach only months 1, 5 and 9.
    const core::TYPDATUM end = i % 4 == 0 ? core::TYPDATUM{1, static_cast<std::uint8_t>(1 + i % 12), 2026}
                                          : i % 17 == 0 ? core::TYPDATUM{1, 6, 2025} : core::TYPDATUM{};
    image.rec.f().set_i32(kmen::ID_ZAM, i + 1);
    image.rec.f().set_text(kmen::PRIJMENI, surname);
    image.rec.f().set_text(kmen::KRESTNI, "Jan");
    image.rec.f().set_date(kmen::VYSTUP, end);
    image.rec.f().set_date(kmen::NASTUP, {1, 1, 2015});
    image.rec.f().set_u8(kmen::PRACPOMER, static_cast<std::uint8_t>(i % 6));
    image.rec.f().set_u8(kmen::DUVVYSTUPU, static_cast<std::uint8_t>(i % 34));
    // The fields were set on a local copy; this call hands them to the employee object.
    k->SetRecord(image, false);
    employees.Add(std::move(k));
    plain.push_back({i + 1, surname + " Jan", end, static_cast<std::uint8_t>(i % 6), static_cast<std::uint8_t>(i % 34)});
  }
  reports::leavercerts::CertificateSources sources;
  reports::leavercerts::CertificateBuild build{.kind = reports::leavercerts::kLabourOfficeKind,
                                               .folder = dir.string() + "/",
                                               .processing_year = 2026};
  double built = 0, base = 0;
  for (auto _ : state) {
    std::vector<std::string> warnings;
    // From the second iteration on, the previous round's file would be here; it is removed before
    // the clock starts.
    std::filesystem::remove(dir / "MZ_NUP.DTA");
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(reports::leavercerts::VytvorPotUP(build, employees, sources, warnings));
    built += Ms(t0);
    // Run in the same iteration, so the benchmark's own time column includes the baseline too;
    // build_ms holds the build alone.
    base += PlainBuild(plain, (dir / "plain.dta").string());
  }
  const double n = static_cast<double>(state.iterations());
  // The build waits 250 ms after deleting an old file; none is there.
  state.counters["employees"] = kEmployees;
  // Taken from the last iteration's file, less the header slot, and read before the folder is
  // removed.
  state.counters["records"] = static_cast<double>(std::filesystem::file_size(dir / "MZ_NUP.DTA") /
                                                  payrolldata::kPotUPFileRecordLength - 1);
  state.counters["build_ms"] = built / n;
  state.counters["plain_ms"] = base / n;
  state.counters["x_plain"] = base > 0 ? built / base : 0;
  std::filesystem::remove_all(dir);
  records::FreeDfdFiles();
}
BENCHMARK(BM_LeaverCertificateFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
