// The designer's paper with a definition of 500 elements (texts and
// frames in the five sections and a group): placing the design on a new
// paper, and painting the whole paper with every element drawn as it
// prints. Each figure is also given as a ratio against a plain baseline
// measured in the same run: the same 500 rectangles and texts painted
// with QPainter into an image of the paper's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_main.h"
#include "bench_designer_sample.h"
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/Papir.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"

namespace {

namespace sample = pel::bench::designer;

using namespace pel::reportdesigner;
using pel::reportdesigner::design::TPredloha;

constexpr int kElements = 500;

using sample::Micros;

QApplication& App() { return sample::App("bench_designerpaper"); }

TPredloha Definition() { return sample::SampleDefinition(kElements); }

// The same rectangles and texts, plainly, into an image of the paper's size.
double BaselineMicros(const design::TDesignModel& m, QSize size) {
  double best = 1e300;
  for (int k = 0; k < 5; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(QFont(QStringLiteral("Arial"), 10));
    int y = 0;
    auto draw = [&](const design::TDesignSection& s) {
      for (const auto& e : s.elements) {
        const QRect r(e->left, y + e->top, e->width, e->height);
        p.drawRect(r);
        if (e->kind == 1) p.drawText(r, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(e->text));
      }
      y += s.height + 16;
    };
    for (const auto& s : m.sections) draw(s);
    for (const auto& g : m.groups) {
      draw(g->header);
      draw(g->footer);
    }
    p.end();
    benchmark::DoNotOptimize(img.bits());
    best = std::min(best, Micros(t0));
  }
  return best;
}

struct Fixture {
  pel::reportengine::TSestavaTyp definition;
  design::TDesignModel model{definition};
  Fixture() {
    App();
    model.ReadTemplate(Definition());
  }
};

void BM_PaperPlaceDesign(benchmark::State& state) {
  Fixture f;
  const double baseline = BaselineMicros(f.model, QSize(700, 900));
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    paper::TPapir p;
    p.SetPaperWidth(700);
    paper::PlaceDesignOnPaper(p, f.model);
    benchmark::DoNotOptimize(p.ElementCount());
    total += Micros(t0);
  }
  state.counters["elements"] = kElements;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_PaperPlaceDesign)->Unit(benchmark::kMillisecond);

void BM_PaperPaint(benchmark::State& state) {
  Fixture f;
  paper::TPapir p;
  p.SetPaperWidth(700);
  paper::PlaceDesignOnPaper(p, f.model);
  const QSize size = p.size();
  const double baseline = BaselineMicros(f.model, size);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    QImage img(size, QImage::Format_RGB32);
    p.render(&img);
    benchmark::DoNotOptimize(img.bits());
    total += Micros(t0);
  }
  state.counters["elements"] = kElements;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_PaperPaint)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
