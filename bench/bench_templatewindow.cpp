// The template window after a merge: the merged output of 2,000 rows (RTF)
// read into the output editor's QTextDocument, and a document of that size
// written back as RTF (what saving the output or copying it costs), each
// against Qt's own filling of a document with the same plain text in the
// same run (x_plaintext); peak memory beside. Runs offscreen.
#include <chrono>
#include <string>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "bench/bench_main.h"
#include "core/rtf/rtf.h"
#include "printtemplates/rtf/TemplateMerge.h"
#include "printtemplates/window/RtfTextDocument.h"

namespace {

using namespace pel::printtemplates;

constexpr int kRows = 2000;

// A letter as the editor writes it: runs of several fonts and styles, a
// colour, tabs and tags.
std::string LetterTemplate() {
  QTextDocument doc;
  doc.setDefaultFont(QFont("Times New Roman", 10));
  QTextCursor c(&doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QTextCharFormat plain;
  QTextCharFormat blue;
  blue.setForeground(QColor(0, 0, 128));
  blue.setFontFamilies({"Arial"});
  c.insertText("<zFirma>", bold);
  c.insertBlock();
  c.insertText("Vážený pane ", plain);
  c.insertText("<vPříjmení-M06>", bold);
  c.insertText(", os. č. <vOsčíslo-L06>,", plain);
  for (int i = 0; i < 8; ++i) {
    c.insertBlock();
    c.insertText("oznamujeme Vám, že Vaše mzda za období <zOBD> činí\t", plain);
    c.insertText("<vČástka-M02> Kč", blue);
    c.insertText(". Další text dopisu bez značek.", plain);
  }
  c.insertBlock();
  c.insertText("V Praze dne <zDD.MM.RRRR>", plain);
  return window::DocumentToRtf(doc);
}

rtf::TemplateGrid Grid() {
  rtf::TemplateGrid g;
  g.cells.push_back({"Poř.", "Příjmení", "Osčíslo", "Částka"});
  for (int r = 1; r <= kRows; ++r)
    g.cells.push_back({std::to_string(r), "Novák" + std::to_string(r), std::to_string(1000 + r),
                       std::to_string(10000 + r * 37)});
  g.marked.assign(g.cells.size(), false);
  return g;
}

template <class F>
double seconds_of(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string MergedOutput() {
  static const std::string out = [] {
    const rtf::TemplateGrid grid = Grid();
    rtf::TemplateCompanyValues company;
    company.company_name = "Firma s.r.o.";
    company.period_text = "03/2026";
    const rtf::TemplateValues values(&grid, company, rtf::TemplateClock{2026, 3, 5, 14, 7, 4});
    return rtf::MergeTemplateParts(rtf::TemplateParts{"", std::string(LetterTemplate()), ""}, grid, values);
  }();
  return out;
}

// Qt filling a document with the output's text: the cost any editor pays.
double PlainBaseline(const QString& text) {
  QTextDocument doc;
  return seconds_of([&] { doc.setPlainText(text); });
}

void BM_ReadMergedOutput(benchmark::State& state) {
  const std::string rtf = MergedOutput();
  const QString text = QString::fromStdString(pel::core::RtfToPlainText(rtf));
  const double baseline = PlainBaseline(text);
  double total = 0;
  for (auto _ : state) {
    QTextDocument doc;
    const double s = seconds_of([&] { window::ReadRtfIntoDocument(rtf, doc); });
    benchmark::DoNotOptimize(doc.characterCount());
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_plaintext"] = total / static_cast<double>(state.iterations()) / baseline;
  state.counters["rtf_MB"] = static_cast<double>(rtf.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadMergedOutput)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_WriteOutputDocument(benchmark::State& state) {
  const std::string rtf = MergedOutput();
  QTextDocument doc;
  window::ReadRtfIntoDocument(rtf, doc);
  const double baseline = PlainBaseline(doc.toPlainText());
  double total = 0;
  for (auto _ : state) {
    std::string out;
    const double s = seconds_of([&] { out = window::DocumentToRtf(doc); });
    benchmark::DoNotOptimize(out.data());
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_plaintext"] = total / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_WriteOutputDocument)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return pel::bench::RunBenchmarks(&argc, argv);
}
