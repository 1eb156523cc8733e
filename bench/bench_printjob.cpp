// A print job of 10,000 rows (its own row table: number, name, amount of
// kind 7) rendered without a window: the template is written by a layout
// builder, read by the report engine and laid out with every value handed
// over and formatted by the job. Figures: rows per second, the ratio
// against a plain baseline measured in the same run (the same rows
// formatted into text lines with snprintf) and against the engine fed the
// same, already formatted rows directly (the job's own share). The ratio
// to the baseline is also given in CPU time of the process
// (x_baseline_cpu), which a loaded machine distorts less than wall time.
// With PEL_BENCH_PRINTJOB_OUTPUT set to a file name, the last run's output
// is written there (every page as an enhanced metafile, then the RTF, then
// the text), so that a change to the job can be checked to leave the
// report's bytes as they were.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel::printtemplates;

constexpr int kRows = 10000;

const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

std::vector<std::vector<std::string>> Rows() {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kRows; ++i) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%d,%02d", (i % 7 == 0) ? 0 : 25000 + (i * 7919) % 400000, i % 100);
    rows.push_back({std::to_string(100000 + i), std::string(kSurnames[(i * 31) % 8]) + " " + std::to_string(i),
                    amount});
  }
  return rows;
}

std::string Folder() {
  auto p = std::filesystem::temp_directory_path() / ("pel_bench_pts_" + std::to_string(getpid()));
  std::filesystem::create_directories(p);
  return p.string() + "/";
}

void Layout(std::ostream& out) {
  TptsSestava t("Seznam mezd");
  t.SetFont("Arial", 9, 0, 0);
  t.AddAnchor(0, "Cislo", nullptr, 7);
  t.AddAnchor(110, "Jmeno", nullptr, 7);
  t.AddAnchor(420, "Castka", nullptr, 7);
  t.AddAnchor(560, "Konec", nullptr, 7);
  t.AddAnchor(0, "H", nullptr, 1);
  t.AddAnchor(18, "HK", nullptr, 1);
  t.AddAnchor(0, "T", nullptr, 2);
  t.AddAnchor(16, "TK", nullptr, 2);
  t.PlaceElement(1, "Cislo", "H", "Jmeno", "HK", TptsText_GrafText::CreateStyled(0, 0, 0, 0, "", 0, "Os.číslo", 1));
  t.PlaceElement(1, "Jmeno", "H", "Castka", "HK", TptsText_GrafText::CreateStyled(0, 0, 0, 0, "", 0, "Jméno", 1));
  t.PlaceElement(1, "Castka", "H", "Konec", "HK", TptsText_GrafText::CreateStyled(0, 0, 0, 0, "", 0, "Částka", 1));
  t.PlaceElementAt(4, 600, 0, 100, 16, std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, AlignMember(1)));
  t.PlaceElement(2, "Cislo", "T", "Jmeno", "TK", std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "Cislo", ""));
  t.PlaceElement(2, "Jmeno", "T", "Castka", "TK", std::make_unique<TptsText_Promenna>(0, 0, 0, 0, "", 0, "Jmeno", ""));
  t.PlaceElement(2, "Castka", "T", "Konec", "TK",
                 TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 0, "Castka", "", AlignMember(1)));
  t.SaveToStream(out);
}

double BaselineMicros(const std::vector<std::vector<std::string>>& rows, double* cpu_micros = nullptr) {
  auto best = std::chrono::duration<double, std::micro>::max();
  double best_cpu = 1e300;
  for (int k = 0; k < 5; ++k) {
    const double c0 = pel::bench::CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    for (const auto& row : rows) {
      std::snprintf(line, sizeof line, "%-10s %-30s %14s\r\n", row[0].c_str(), row[1].c_str(), row[2].c_str());
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
    best_cpu = std::min(best_cpu, (pel::bench::CpuSeconds() - c0) * 1e6);
  }
  if (cpu_micros) *cpu_micros = best_cpu;
  return best.count();
}

void WriteOutput(const pel::reportengine::TSestVystup& out, const char* file) {
  std::string bytes;
  for (int n = 0; n < out.PageCount(); ++n) {
    std::string page;
    if (!out.WritePageMetafile(page, n, true)) std::fprintf(stderr, "page %d: no metafile\n", n);
    bytes += page;
  }
  std::string rtf;
  out.WriteRtf(rtf);
  bytes += rtf;
  std::string text;
  (void)out.WriteText(text, 1, out.PageCount(), 1, {});
  bytes += text;
  std::ofstream(file, std::ios::binary) << bytes;
}

// The engine alone over the same template and the rows as the job formats them.
double DirectMicros(const std::string& folder, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::vector<std::string>> formatted = rows;
  for (auto& r : formatted) {
    std::string shown;
    FormatColumnValueInto(r[2], 7, shown);
    r[2] = std::move(shown);
  }
  pel::reportengine::TSestava r;
  r.ReportDirIgnore = false;
  r.SetReportDir(folder);
  r.SetReportName("seznam.pts");
  r.SetData({"Cislo", "Jmeno", "Castka"}, {}, formatted);
  (void)r.Generate();
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 3; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(r.Generate());
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

void BM_PrintJobRender(benchmark::State& state) {
  pel::reportengine::EnsureGuiApplication();
  const auto rows = Rows();
  const std::string folder = Folder();
  auto job = TExtKovraSes::CreateForRows(Layout);
  job->SetOutputFile(folder + "seznam.pts");
  job->AddColumn("Cislo", 1);
  job->AddColumn("Jmeno", 1);
  job->AddColumn("Castka", 7);
  for (const auto& r : rows) {
    job->RowTable()->NewItem();
    for (const auto& cell : r) job->RowTable()->AddCell(cell);
    job->RowTable()->CommitItem();
  }
  job->PublishColumnNames();
  job->BuildLayout();
  (void)job->Execute(true);  // warms the font metrics
  double baseline_cpu = 0;
  const double baseline = BaselineMicros(rows, &baseline_cpu);
  const double direct = DirectMicros(folder, rows);
  double total = 0, total_cpu = 0;
  int pages = 0;
  pel::reportengine::TSestVystup* last = nullptr;
  for (auto _ : state) {
    const double c0 = pel::bench::CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    job->BuildLayout();
    auto* out = job->Execute(true);
    pages = out ? out->PageCount() : 0;
    last = out;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    total_cpu += (pel::bench::CpuSeconds() - c0) * 1e6;
  }
  const double per_run = total / static_cast<double>(state.iterations());
  if (const char* file = std::getenv("PEL_BENCH_PRINTJOB_OUTPUT"); file && last) WriteOutput(*last, file);
  state.counters["pages"] = pages;
  state.counters["rows_per_s"] =
      benchmark::Counter(kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_baseline"] = per_run / baseline;
  state.counters["x_baseline_cpu"] = total_cpu / static_cast<double>(state.iterations()) / baseline_cpu;
  state.counters["x_engine_direct"] = per_run / direct;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrintJobRender)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
