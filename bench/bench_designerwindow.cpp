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
#include "bench_designer_sample.h"
#include "reportdesigner/design/DesignEditing.h"
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/paper/Papir.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/run/TSestava.h"

namespace {

namespace sample = pel::bench::designer;

using namespace pel::reportdesigner;
using pel::reportdesigner::design::TPredloha;

constexpr int kElements = 500;

using sample::Micros;

QApplication& App() { return sample::App("bench_designerwindow"); }

TPredloha Definition() { return sample::SampleDefinition(kElements); }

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
