// The report designer's window over a definition of 500 elements (texts
// and frames in the five sections and a group): opening it (the model read,
// the paper and its controls built, choosers and tools filled), and one
// key move of an element followed by its undo (the paper read anew). Each
// figure is also given as a ratio against a plain baseline measured in the
// same run: the design model read and placed on a new paper without the
// window (open), and the model's own change and undo placed on a new paper
// (move and undo).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_main.h"
#include "reportdesigner/design/DesignEditing.h"
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/paper/Papir.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/run/TSestava.h"

namespace {

using namespace pel::reportdesigner;
using pel::reportdesigner::design::TPredloha;

constexpr int kElements = 500;

QApplication& App() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench_designerwindow";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TPredloha Definition() {
  TPredloha t = {"I,0,\"Mzdový list\"", "I,1,6,50,10", "I,3,0,1,100,0", "I,3,1,1,80,0", "I,3,2,1,400,0",
                 "I,3,3,1,60,0", "I,3,4,1,50,0", "I,4,0,\"Stredisko\",1,30,1,30,0", "I,6,0,8,8,0,1,1,1"};
  const char* codes[] = {"Z", "H", "T", "K", "P", "S0", "U0"};
  for (int i = 0; i < kElements; ++i) {
    const std::string code = codes[i % 7];
    const std::string left = std::to_string((i * 37) % 600), top = std::to_string(i % 10);
    if (i % 5 == 4)
      t.push_back(code + ",8,0," + left + "," + top + ",100,20,,1,0,0,15,15,0,,,,,\"\",0,\"\"");
    else
      t.push_back(code + ",1,0," + left + "," + top + ",120,18,Arial,10,0,0,0,0,238,\"Text prvku " +
                  std::to_string(i) + "\",0,0,0,\"\",0,\"\"");
  }
  return t;
}

double Micros(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

template <typename F>
double BestOf(int runs, F&& f) {
  double best = 1e300;
  for (int k = 0; k < runs; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, Micros(t0));
  }
  return best;
}

void BM_WindowOpen(benchmark::State& state) {
  App();
  pel::reportengine::TSestava definition;
  definition.Predloha = Definition();
  design::DesignerSettings settings;
  const double baseline = BestOf(5, [&] {
    design::TDesignModel model(definition);
    model.designer_settings = &settings;
    model.ReadTemplate(definition.Predloha);
    paper::TPapir p;
    p.SetPaperWidth(726);
    paper::PlaceDesignOnPaper(p, model);
    benchmark::DoNotOptimize(p.ElementCount());
  });
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    designer::TFormSestE window(nullptr, &settings);
    benchmark::DoNotOptimize(window.LoadReportType(&definition, false));
    total += Micros(t0);
  }
  state.counters["elements"] = kElements;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond);

void BM_WindowMoveAndUndo(benchmark::State& state) {
  App();
  pel::reportengine::TSestava definition;
  definition.Predloha = Definition();
  design::DesignerSettings settings;
  designer::TFormSestE window(nullptr, &settings);
  window.LoadReportType(&definition, false);

  design::TDesignModel model(definition);
  model.designer_settings = &settings;
  model.LoadBaseVariant();
  const double baseline = BestOf(5, [&] {
    model.sections[2].elements[0]->left += 1;
    model.RecordChange(7);
    model.Undo();
    paper::TPapir p;
    p.SetPaperWidth(726);
    paper::PlaceDesignOnPaper(p, model);
    benchmark::DoNotOptimize(p.ElementCount());
  });
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    window.SelectElement(window.Model()->sections[2].elements[0].get());
    window.MoveSelection(0, 1);
    window.Undo();
    // The dropped paper goes when the event loop comes back.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    total += Micros(t0);
  }
  state.counters["elements"] = kElements;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_WindowMoveAndUndo)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
