// The grid edit form at the size of a large company: 10,000 employees by 25
// columns. Filling the form's grid, the first paint, the sort by the name
// column, the sort by two sort items and a save cycle, each beside a plain
// baseline measured in the same run (the same rows in a vector of strings,
// sorted by plain byte order of the same key column). Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "tableview/forms/WLForm.h"

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 25;
using Clock = std::chrono::steady_clock;

const char* const kNames[] = {"Novák", "Svoboda", "Černý", "Dvořák", "Chalupa", "Šťastný",
                              "Hora", "Žák", "Adámek", "Říha"};

std::string cell_text(int col, int row) {
  if (col == 1) return std::string(kNames[(row * 7) % 10]) + " " + std::to_string((row * 7919) % 10007);
  if (col == 2) return std::to_string((row * 31) % 5000) + ",50";
  return "r" + std::to_string(row) + "c" + std::to_string(col);
}

long rss_kib() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

template <typename F>
double time_us(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

std::vector<std::unique_ptr<ui::TSloupecRol>>& definitions() {
  static std::vector<std::unique_ptr<ui::TSloupecRol>> defs = [] {
    std::vector<std::unique_ptr<ui::TSloupecRol>> d;
    for (int c = 1; c <= kCols; ++c)
      d.push_back(ui::TSloupecRol::Create("C" + std::to_string(c), "S" + std::to_string(c), "", 60,
                                          0, "F", c == 2 ? 0 : 1, c == 1 ? 30 : 12, true, 0, 1,
                                          nullptr, "", "", nullptr, false, false));
    return d;
  }();
  return defs;
}

void fill(pel::tableview::THrprik& f) {
  auto& g = *f.Stringgrid;
  g.SetColObjectCount(kCols + 1);
  for (int c = 1; c <= kCols; ++c) {
    g.GetColumnParams(c)->Definition = definitions()[static_cast<std::size_t>(c - 1)].get();
    g.ReloadCellParams(c, 0);
    g.SetColumnName(c, "C" + std::to_string(c));
  }
  g.SetRowObjectCount(kRows + 1);
  g.BeginUpdate();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) g.SetCells(c, r, cell_text(c, r));
  g.EndUpdate();
}

using Rows = std::vector<std::vector<std::string>>;
Rows plain_rows() {
  Rows rows(kRows, std::vector<std::string>(kCols + 1));
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cell_text(c, r);
  return rows;
}

void plain_sort(Rows& rows, int col) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rows[static_cast<std::size_t>(a)][static_cast<std::size_t>(col)] <
           rows[static_cast<std::size_t>(b)][static_cast<std::size_t>(col)];
  });
  Rows sorted;
  sorted.reserve(rows.size());
  for (int i : order) sorted.push_back(std::move(rows[static_cast<std::size_t>(i)]));
  rows.swap(sorted);
}

void report(benchmark::State& state, double form_us, double base_us) {
  state.counters["form_ms"] = form_us / 1000;
  state.counters["baseline_ms"] = base_us / 1000;
  state.counters["ratio"] = base_us > 0 ? form_us / base_us : 0;
}

void BM_FillAndFirstPaint(benchmark::State& state) {
  double form_us = 0, base_us = 0;
  long rss_delta = 0;
  for (auto _ : state) {
    const long before = rss_kib();
    auto f = std::make_unique<pel::tableview::THrprik>();
    form_us = time_us([&] {
      fill(*f);
      f->show();
      QApplication::processEvents();
    });
    rss_delta = rss_kib() - before;
    Rows rows;
    base_us = time_us([&] { rows = plain_rows(); });
    benchmark::DoNotOptimize(rows.data());
  }
  report(state, form_us, base_us);
  state.counters["rss_delta_MiB"] = static_cast<double>(rss_delta) / 1024;
}

void BM_SortByName(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  f.show();
  QApplication::processEvents();
  Rows rows = plain_rows();
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    form_us = time_us([&] { f.Stringrid1Sort(1, 1, true); });
    base_us = time_us([&] { plain_sort(rows, 1); });
  }
  report(state, form_us, base_us);
}

void BM_SortByTwoItems(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  f.show();
  QApplication::processEvents();
  Rows rows = plain_rows();
  double form_us = 0, base_us = 0;
  for (auto _ : state) {
    f.FSortItems = {"C2S", "C1V"};
    form_us = time_us([&] { f.SortByKeys(1, true); });
    base_us = time_us([&] { plain_sort(rows, 2); });
  }
  report(state, form_us, base_us);
}

void BM_SaveCycle(benchmark::State& state) {
  pel::tableview::THrprik f;
  fill(f);
  int saved = 0;
  f.Edit.callbacks.FOnSaveChanges = [&] { ++saved; return true; };
  f.Edit.NastavEditClick();
  for (auto _ : state) {
    f.NastavPriznakEdit(true);
    f.Edit.MUlozitZmenyClick();
  }
  benchmark::DoNotOptimize(saved);
}

}  // namespace

BENCHMARK(BM_FillAndFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByTwoItems)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCycle)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
