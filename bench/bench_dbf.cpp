// The DBF and text exchange over 10,000 rows: a DBF export and a text export
// written through the export writer, and a DBF import read into the exchange
// table and checked cell by cell. Each reports "x_plain": its time over a
// plain write (or read) of the same bytes with stdio, timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "payrolldata/dbf/Type_Db_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "bench_main.h"

namespace {

using namespace pel::payrolldata;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;

double SecondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Shared by the three benchmarks, which keep their own files apart by name; PLAIN is written over
// by both exports.
struct Setup {
  pel::samples::TempDir dir;
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Six columns of a monthly-items import.
bool WriteExport(const std::string& path, bool text) {
  // The calls go in a fixed order: set up, add the columns, create the file, fill and write each
  // row, close. The && chains stop at the first failure, so no later step runs on a half-made
  // export.
  TypStruktDBF def;
  DbfTxtWriterInit(def, path, text, 4);
  bool ok = DbfTxtWriterAddField(def, "OSCIS", 'L', 0, 6, 'N') && DbfTxtWriterAddField(def, "PRIJMENI", 'S', 0, 20, 'C') &&
            DbfTxtWriterAddField(def, "DOKLAD", 'S', 0, 8, 'C') && DbfTxtWriterAddField(def, "CASTKA", 'd', 2, 12, 'N') &&
            DbfTxtWriterAddField(def, "DATUM", 'D', 0, 8, 'D') && DbfTxtWriterAddField(def, "PLATI", 'b', 0, 1, 'L') &&
            DbfTxtWriterCreateFile(def, "B 1");
  for (int r = 0; ok && r < kRows; ++r) {
    // The date is one number, year << 16 | month << 8 | day. Row 27 gives month 1 + 27 % 12 = 4
    // and day 28; the day ends at 28, so it exists in every month. OSCIS reaches 10999, within its
    // width of 6.
    ok = DbfTxtWriterPutField(def, "OSCIS", std::int64_t{1000 + r}) &&
         DbfTxtWriterPutField(def, "PRIJMENI", std::string(r % 2 ? "Novák" : "Dvořáková")) &&
         DbfTxtWriterPutField(def, "DOKLAD", std::string("D") + std::to_string(r)) &&
         DbfTxtWriterPutField(def, "CASTKA", 1234.5 + r) &&
         DbfTxtWriterPutField(def, "DATUM", std::int64_t{(2025 << 16) | ((1 + r % 12) << 8) | (1 + r % 28)}) &&
         DbfTxtWriterPutField(def, "PLATI", r % 3 == 0) && DbfTxtWriterWriteRecord(def, "B 2");
  }
  return ok && DbfTxtWriterClose(def, "B 3");
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The baseline: the same bytes written with one fwrite per record.
double PlainWrite(const std::string& bytes, std::size_t record, const std::string& path) {
  const auto t0 = Clock::now();
  FILE* f = std::fopen(path.c_str(), "wb");
  // record is the step of the loop, so it must be above 0. The last write takes just what is left:
  // 560,225 bytes in steps of 56 make 10,004 full writes and one of a single byte.
  for (std::size_t i = 0; i < bytes.size(); i += record) std::fwrite(bytes.data() + i, 1, std::min(record, bytes.size() - i), f);
  std::fclose(f);
  return SecondsSince(t0);
}

void RunExport(benchmark::State& state, bool text) {
  Setup& s = TheSetup();
  const std::string path = s.dir.path() + (text ? "EXP.TXT" : "EXP.DBF");
  // This first export is not timed; it supplies the bytes that the baseline writes.
  if (!WriteExport(path, text)) state.SkipWithError("export failed");
  const std::string bytes = ReadAll(path);
  // File size over rows, rounded down, so any header bytes are spread over the rows: a mean
  // length, not the exact one.
  const std::size_t record = bytes.size() / kRows;
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    plain_best = std::min(plain_best, PlainWrite(bytes, record, s.dir.path() + "PLAIN"));
    const auto t0 = Clock::now();
    if (!WriteExport(path, text)) state.SkipWithError("export failed");
    const double t = SecondsSince(t0);
    // With UseManualTime this is the time the library reports, so the plain write in the same pass
    // stays out of it.
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  // The mean export is set against the fastest plain write: passes of 20 and 30 ms against a best
  // of 5 ms give 5.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

void BM_DbfExport(benchmark::State& state) { RunExport(state, false); }
void BM_TextExport(benchmark::State& state) { RunExport(state, true); }

void BM_DbfImportAndCheck(benchmark::State& state) {
  Setup& s = TheSetup();
  const std::string path = s.dir.path() + "IMP.DBF";
  if (!WriteExport(path, false)) state.SkipWithError("export failed");
  double total = 0, plain_best = 1e9;
  for (auto _ : state) {
    auto p0 = Clock::now();
    benchmark::DoNotOptimize(ReadAll(path).size());
    plain_best = std::min(plain_best, SecondsSince(p0));
    // The clock covers setting up the table and its columns as well as reading and checking; the
    // table is destroyed after t is taken.
    const auto t0 = Clock::now();
    Type_Db_obj in("");
    in.PrepareOutput(path, false, true, 4);
    // These columns repeat those of WriteExport in name, width and decimals and have to change
    // together with them; CASTKA is of kind 'R' here and 'd' there.
    TDbfFieldDef fields[] = {{-1, 'L', "OSCIS", 'N', 6, 0}, {-1, 'S', "PRIJMENI", 'C', 20, 0},
                             {-1, 'S', "DOKLAD", 'C', 8, 0}, {-1, 'R', "CASTKA", 'N', 12, 2},
                             {-1, 'D', "DATUM", 'D', 8, 0},  {-1, 'b', "PLATI", 'L', 1, 0}};
    for (TDbfFieldDef& f : fields) in.AddField(f);
    // The row count is part of the test, so an import that lost rows fails instead of looking
    // fast.
    if (!in.PrepareRead() || !in.OpenInput() || !in.CheckAllRows() || in.RecordCount() != kRows)
      state.SkipWithError("import failed");
    const double t = SecondsSince(t0);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}

}  // namespace

BENCHMARK(BM_DbfExport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbfImportAndCheck)->UseManualTime()->Unit(benchmark::kMillisecond);
PEL_BENCHMARK_MAIN()
