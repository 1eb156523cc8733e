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
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/Papir.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"

namespace {

using namespace pel::reportdesigner;
using pel::reportdesigner::design::TPredloha;

constexpr int kElements = 500;

QApplication& App() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench_designerpaper";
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
    const std::string n = std::to_string(i);
    const std::string left = std::to_string((i * 37) % 600), top = std::to_string(i % 10);
    if (i % 5 == 4)
      t.push_back(code + ",8,0," + left + "," + top + ",100,20,,1,0,0,15,15,0,,,,,\"\",0,\"\"");
    else
      t.push_back(code + ",1,0," + left + "," + top + ",120,18,Arial,10,0,0,0,0,238,\"Text prvku " + n +
                  "\",0,0,0,\"\",0,\"\"");
  }
  return t;
}

double Micros(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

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
