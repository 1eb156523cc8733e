// A payroll list of 10,000 employees (one body each, grouped by department
// and section, with sums in the group footers) laid out into pages and
// written as a text file, as a PDF file and as the printer form. Each figure is given in pages
// per second and as a ratio against a plain baseline measured in the same
// run: the same records formatted into text lines with snprintf.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/run/TSestava.h"
#include "bench_main.h"

namespace {

using namespace pel::reportengine;

constexpr int kEmployees = 10000;

const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera",
                           "Veselý", "Horák", "Němec", "Chalupa", "Cibulka", "Čermák", "Hudec"};
const char* kFirstNames[] = {"Jan", "Petr", "Jiří", "Pavel", "Martin", "Tomáš", "Jaroslav", "Eva"};

// The rows come out already in group order: i / 2000 gives five departments and i / 250 forty
// sections, eight to a department. Section numbers run on across departments, so row 2000 opens
// Středisko 2 with Úsek 9.
std::vector<std::vector<std::string>> Rows() {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kEmployees; ++i) {
    char wage[32];
    // The whole part stays within 25000 to 64999 and is followed by a decimal comma: row 6 gives
    // 47514 % 40000 = 7514, so "32514,06". The largest product, 9999 * 7919, still fits an int.
    std::snprintf(wage, sizeof wage, "%d,%02d", 25000 + (i * 7919) % 40000, i % 100);
    // The moduli 14 and 8 are the lengths of the two name arrays and must change with them. Row 1
    // takes surname 31 % 14 = 3 and first name 17 % 8 = 1, Dvořák Petr.
    rows.push_back({"Středisko " + std::to_string(i / 2000 + 1), "Úsek " + std::to_string(i / 250 + 1),
                    std::to_string(100000 + i), std::string(kSurnames[(i * 31) % 14]) + " " + kFirstNames[(i * 17) % 8],
                    wage});
  }
  return rows;
}

std::vector<std::string> Definition() {
  // Builds one text line of the template. Flags come before style in the parameters but after it
  // in the line: the Mzda column passes flags 1 and style 0 and gets "9,0,0,1,0,238". The text t
  // is put between quotes as it is, so it must hold no double quote.
  auto text = [](const std::string& s, int kind, const std::string& id, int left, int top, int width,
                 const std::string& t = "", int flags = 0, int style = 0) {
    return s + "," + std::to_string(kind) + "," + id + "," + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(width) + ",18,Arial,9,0," + std::to_string(style) + "," + std::to_string(flags) +
           ",0,238,\"" + t + "\",0,0,0,\"\",0,\"\"";
  };
  // Names tie these lines together: Stredisko, Usek, Oscis, Jmeno and Mzda must match the columns
  // Report gives to SetData, and the U1 and U0 lines refer to the sums SumaUsek and SumaStr by the
  // names the F lines give them.
  return {"I,0,\"Výplatní listina\"", "I,1,6,50,10", "I,2,0,826,1169,50,50,50,50,1,0",
          "I,3,1,1,40,0", "I,3,2,1,20,0", "I,3,4,1,25,0",
          "I,4,0,\"Stredisko\",1,25,1,25,0", "I,4,1,\"Usek\",1,20,1,20,0",
          "F,0,SumaUsek,\"Součet úseku\",0,\"0\",3,\"#Mzda\",2,15,2,3",
          "F,1,SumaStr,\"Součet střediska\",0,\"0\",2,\"#Mzda\",2,15,2,3",
          text("H", 1, "0", 0, 0, 400, "Výplatní listina", 0, 1), text("H", 5, "3", 600, 0, 100, "Strana %d"),
          text("H", 1, "0", 0, 20, 100, "Osobní číslo", 0, 1), text("H", 1, "0", 120, 20, 300, "Jméno", 0, 1),
          text("H", 1, "0", 500, 20, 120, "Mzda", 1, 1),
          text("T", 2, "Oscis", 0, 0, 100), text("T", 2, "Jmeno", 120, 0, 300), text("T", 2, "Mzda", 500, 0, 120, "", 1),
          text("S0", 2, "Stredisko", 0, 5, 400, "", 0, 1), text("S1", 2, "Usek", 20, 2, 400, "", 0, 2),
          text("U1", 6, "SumaUsek", 500, 0, 120, "", 1, 2), text("U0", 6, "SumaStr", 500, 5, 120, "", 1, 1),
          text("P", 5, "0", 0, 5, 200), text("P", 5, "4", 600, 5, 100)};
}

struct Report {
  TSestava r;
  Report() {
    EnsureGuiApplication();
    // Names, types and the cells of a row correspond by position, five of each, so a new column
    // has to be added in all three.
    r.SetData({"Stredisko", "Usek", "Oscis", "Jmeno", "Mzda"},
              {TFieldTypeS::ftsString, TFieldTypeS::ftsString, TFieldTypeS::ftsInteger, TFieldTypeS::ftsString,
               TFieldTypeS::ftsFloat},
              Rows());
    // A constant in place of the running time, so whatever is read from this clock is the same in
    // every run.
    r.clock = [] { return 46000.5; };
    r.SetPredloha(Definition());
    (void)r.RunLayout(true);  // warms the font metrics
  }
};

// The baseline: the same records as fixed text lines, in microseconds.
double BaselineMicros() {
  // The records are built before the clock starts, so the baseline covers only formatting and
  // appending; the best of five passes counts.
  auto rows = Rows();
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    for (const auto& row : rows) {
      std::snprintf(line, sizeof line, "%-10s %-30s %12s\r\n", row[2].c_str(), row[3].c_str(), row[4].c_str());
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

// The total is the sum over all iterations, so it is averaged before the division: 600,000 µs in
// 10 iterations against a baseline of 3,000 µs gives 20.
void Report_(benchmark::State& state, double total_micros, int pages, double baseline) {
  state.counters["pages"] = pages;
  // The library divides this by the CPU time it measured itself, while x_baseline rests on the
  // wall clock read in the loops, so the two need not move together.
  state.counters["pages_per_s"] = benchmark::Counter(pages * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  state.counters["x_baseline"] = total_micros / static_cast<double>(state.iterations()) / baseline;
}

void BM_LayoutReport(benchmark::State& state) {
  Report rep;
  double baseline = BaselineMicros();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rep.r.RunLayout(true));
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  Report_(state, total, rep.r.output->PageCount(), baseline);
}
BENCHMARK(BM_LayoutReport)->Unit(benchmark::kMillisecond);

// The layout is timed together with the writing, here and in the two benchmarks below; the writing
// alone is roughly the difference from BM_LayoutReport.
void BM_LayoutAndWriteText(benchmark::State& state) {
  Report rep;
  double baseline = BaselineMicros();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    (void)rep.r.RunLayout(true);
    std::string out;
    rep.r.output->WriteText(out, 1, rep.r.output->PageCount(), 1, {});
    benchmark::DoNotOptimize(out);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  Report_(state, total, rep.r.output->PageCount(), baseline);
}
BENCHMARK(BM_LayoutAndWriteText)->Unit(benchmark::kMillisecond);

void BM_LayoutAndWritePdf(benchmark::State& state) {
  Report rep;
  double baseline = BaselineMicros();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    (void)rep.r.RunLayout(true);
    std::string out;
    benchmark::DoNotOptimize(rep.r.output->WritePdf(out));
    benchmark::DoNotOptimize(out);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  Report_(state, total, rep.r.output->PageCount(), baseline);
}
BENCHMARK(BM_LayoutAndWritePdf)->Unit(benchmark::kMillisecond);

// The printer form: every page drawn from its page picture into a PDF for
// a printer queue or a print file.
void BM_LayoutAndPrinterForm(benchmark::State& state) {
  Report rep;
  double baseline = BaselineMicros();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    (void)rep.r.RunLayout(true);
    std::string out;
    benchmark::DoNotOptimize(rep.r.output->WritePrinterForm(out, 1, rep.r.output->PageCount(), "Výplatní listina", 1));
    benchmark::DoNotOptimize(out);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  Report_(state, total, rep.r.output->PageCount(), baseline);
}
BENCHMARK(BM_LayoutAndPrinterForm)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
