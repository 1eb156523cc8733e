// The designer's model on a definition of 500 elements: opening it (the
// text read onto the paper), writing the paper into a fresh text, and a
// recorded change followed by its undo (a snapshot written, the paper
// cleared and the previous snapshot read). Each figure is also given as a
// ratio against a plain baseline measured in the same run: the same lines
// split into their comma-separated fields with a plain loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "reportdesigner/design/DesignModel.h"
#include "reportengine/definition/SestavaTyp.h"
#include "bench_main.h"

namespace {

using namespace pel::reportdesigner::design;

constexpr int kElements = 500;

TPredloha Definition() {
  TPredloha t = {"I,0,\"Mzdový list\"", "I,1,6,50,10", "I,2,0,826,1169,50,50,50,50,1,0",
                 "I,3,0,1,100,0", "I,3,1,1,80,0", "I,3,2,1,40,0", "I,3,3,1,60,0", "I,3,4,1,50,0",
                 "I,4,0,\"Stredisko\",1,30,1,30,0", "I,5,0", "I,6,0,8,8,0,1,1,1",
                 "I,7,0,0,0,0,0,0,0,", "F,0,Soucet,\"Součet\",0,\"0\",2,\"#5\",2,15,2,2"};
  const char* codes[] = {"Z", "H", "T", "K", "P", "S0", "U0"};
  for (int i = 0; i < kElements; ++i) {
    const std::string code = codes[i % 7];
    const std::string n = std::to_string(i);
    if (i % 5 == 4)
      t.push_back(code + ",8,0," + n + ",0,100,20,,1,0,0,15,15,0,,,,,\"\",0,\"\"");
    else
      t.push_back(code + ",1,0," + std::to_string(i % 700) + "," + std::to_string(i % 40) +
                  ",120,18,Arial,10,0,0,0,0,238,\"Text prvku " + n + " \"\"v uvozovkách\"\"\",0,0,0,\"\",0,\"\"");
  }
  return t;
}

double BaselineMicros(const TPredloha& text) {
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<std::vector<std::string>> fields;
    fields.reserve(text.size());
    for (const auto& line : text) {
      auto& f = fields.emplace_back();
      std::string cur;
      for (char c : line) {
        if (c == ',') {
          f.push_back(cur);
          cur.clear();
        } else {
          cur += c;
        }
      }
      f.push_back(cur);
    }
    benchmark::DoNotOptimize(fields);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

template <class F>
void Measure(benchmark::State& state, F&& step) {
  const TPredloha text = Definition();
  const double baseline = BaselineMicros(text);
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["elements"] = kElements;
  state.counters["x_baseline"] = total / static_cast<double>(state.iterations()) / baseline;
}

void BM_DesignOpen(benchmark::State& state) {
  pel::reportengine::TSestavaTyp definition;
  TDesignModel m(definition);
  const TPredloha text = Definition();
  Measure(state, [&] {
    m.ClearPaper();
    benchmark::DoNotOptimize(m.ReadTemplate(text));
  });
}
BENCHMARK(BM_DesignOpen)->Unit(benchmark::kMicrosecond);

void BM_DesignWrite(benchmark::State& state) {
  pel::reportengine::TSestavaTyp definition;
  TDesignModel m(definition);
  m.ReadTemplate(Definition());
  TPredloha out;
  Measure(state, [&] { benchmark::DoNotOptimize(m.WriteTemplate(out)); });
}
BENCHMARK(BM_DesignWrite)->Unit(benchmark::kMicrosecond);

void BM_DesignChangeAndUndo(benchmark::State& state) {
  pel::reportengine::TSestavaTyp definition;
  definition.Predloha = Definition();
  TDesignModel m(definition);
  m.LoadBaseVariant();
  Measure(state, [&] {
    m.sections[2].height += 1;
    m.RecordChange(5);
    benchmark::DoNotOptimize(m.Undo());
  });
}
BENCHMARK(BM_DesignChangeAndUndo)->Unit(benchmark::kMicrosecond);

}  // namespace

PEL_BENCHMARK_MAIN()
