// The list grid at the size the list screens reach: 10,000 rows by 30
// columns, filled, painted one viewport at the top and at the end, summed,
// searched and sorted, each beside a plain baseline measured in the same run
// (the same work on a vector of rows, or drawing the same visible texts
// straight into an image). Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "ui/grid/KovraGrid.h"
#include "bench_main.h"

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 30;
using Clock = std::chrono::steady_clock;

std::string cell_text(int col, int row) {
  if (col == 1) return std::to_string((row * 7919) % 10007) + ",5";
  if (col == 2) return (row % 97 == 0 ? "Novák " : "Svoboda ") + std::to_string(row);
  return "r" + std::to_string(row) + "c" + std::to_string(col);
}

long rss_kib() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Average microseconds of n runs of f.
template <typename F>
double time_us(int n, F&& f) {
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / n;
}

void fill(ui::TKovraGrid& g) {
  g.SetColObjectCount(kCols + 1);
  g.SetRowObjectCount(kRows + 1);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) g.SetCells(c, r, cell_text(c, r));
}

std::vector<std::vector<std::string>> plain_rows() {
  std::vector<std::vector<std::string>> rows(kRows, std::vector<std::string>(kCols + 1));
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cell_text(c, r);
  return rows;
}

struct Shown {
  QWidget window;
  ui::TKovraGrid* grid;
  Shown() {
    window.resize(1200, 700);
    grid = new ui::TKovraGrid(&window);
    grid->setGeometry(0, 0, 1200, 700);
    fill(*grid);
    window.show();
    QApplication::processEvents();
  }
};

void report(benchmark::State& state, double grid_us, double base_us) {
  state.counters["grid_us"] = grid_us;
  state.counters["baseline_us"] = base_us;
  state.counters["ratio"] = base_us > 0 ? grid_us / base_us : 0;
}

void BM_Fill(benchmark::State& state) {
  double grid_us = 0;
  long rss_delta = -1;
  for (auto _ : state) {
    const long before = rss_kib();
    const auto t0 = Clock::now();
    auto* g = new ui::TKovraGrid;
    fill(*g);
    grid_us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    // The first fill of the run meets a fresh heap: its growth is the grid's.
    if (rss_delta < 0) rss_delta = rss_kib() - before;
    state.PauseTiming();
    delete g;
    state.ResumeTiming();
  }
  const double base_us = time_us(1, [] { benchmark::DoNotOptimize(plain_rows()); });
  report(state, grid_us, base_us);
  state.counters["rss_after_fill_kib"] = static_cast<double>(rss_delta);
}

// Paints the grid's viewport as the window system would, against drawing
// the texts of the same visible cells straight into an image.
void paint_viewport(benchmark::State& state, bool at_end) {
  Shown s;
  if (at_end) s.grid->SetTopLeft(1, kRows);
  else s.grid->SetTopLeft(1, 1);
  QApplication::processEvents();
  QImage image(s.grid->size(), QImage::Format_ARGB32_Premultiplied);
  const int first = s.grid->TopRow(), rows = s.grid->VisibleRowCount() + 1;
  const int cols = s.grid->VisibleColCount() + 1;
  double grid_us = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.grid->render(&image);
    grid_us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  const double base_us = time_us(20, [&] {
    QPainter p(&image);
    for (int r = first; r < first + rows && r <= kRows; ++r)
      for (int c = 1; c <= cols && c <= kCols; ++c) {
        const QRect rect((c - 1) * 64, (r - first) * 24, 64, 24);
        p.fillRect(rect, Qt::white);
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(s.grid->GetCells(c, r)));
      }
  });
  report(state, grid_us, base_us);
  state.counters["cells_painted"] = static_cast<double>(rows * cols);
}
void BM_PaintTop(benchmark::State& state) { paint_viewport(state, false); }
void BM_PaintEnd(benchmark::State& state) { paint_viewport(state, true); }

void BM_SumColumn(benchmark::State& state) {
  ui::TKovraGrid g;
  fill(g);
  const auto rows = plain_rows();
  double grid_us = 0;
  for (auto _ : state) grid_us = time_us(1, [&] { benchmark::DoNotOptimize(g.SumColumn(1, 1, kRows)); });
  const double base_us = time_us(5, [&] {
    long double sum = 0;
    for (const auto& r : rows) sum += pel::core::StrToRealDefLocale(r[1], 0);
    benchmark::DoNotOptimize(sum);
  });
  report(state, grid_us, base_us);
}

void BM_FindText(benchmark::State& state) {
  Shown s;
  const auto rows = plain_rows();
  double grid_us = 0;
  for (auto _ : state) {
    s.grid->FocusCell(1, 1, true);
    // The text stands only in the last row: the whole grid is walked.
    grid_us = time_us(1, [&] { benchmark::DoNotOptimize(s.grid->FindText("r10000c30", false, false, true)); });
  }
  const double base_us = time_us(3, [&] {
    bool found = false;
    for (const auto& r : rows)
      for (const auto& t : r)
        if (t.find("r10000c30") != std::string::npos) found = true;
    benchmark::DoNotOptimize(found);
  });
  report(state, grid_us, base_us);
}

}  // namespace

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return pel::bench::RunBenchmarks(&argc, argv);
}
