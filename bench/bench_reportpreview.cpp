// A report of 1,000 pages exported from the preview as PDF, with vector
// pages and with one picture per page, the same report printed on a form
// picture behind every page (exported as vectors), and paged through in the
// preview window. Each figure is given in pages per second and as a ratio
// against a plain baseline measured in the same run, Qt alone drawing the
// same texts (and the same form picture) at the same places with QPainter:
// for the exports, into a PDF by QPdfWriter, a page for each page; for the
// paging, into an image of the window's size without a window. Peak memory
// stands beside each time ("peak_MB"); the exports also give the file's
// size and, for the form report, how many image objects it holds.
// The vector exports also give "x_qt_writer": their time over that of the
// same pages drawn by the engine's painter drawing into Qt's own PDF writer
// (QPdfWriter at the export's 600 per inch, the sheet's margins as the
// export's), best of three in the same run, without the document
// information the export then sets.
// PEL_BENCH_PDF_OUT=<folder> keeps each export's file there ("vectors.pdf",
// "images.pdf", "form.pdf"), to compare two builds' pages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "reportdesigner/preview/SestPrev.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "bench_main.h"

namespace {

using namespace pel::reportengine;
using pel::reportdesigner::TFormSestP;

constexpr int kPages = 1000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_reportpreview";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

double Micros(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The texts of one page and where they stand, in the template's units
// (hundredths of an inch; the page is 826 wide, the margins 50).
struct PlainText {
  int left, top, width;
  QString text;
};

std::vector<PlainText> PageTexts(int page) {
  std::vector<PlainText> texts;
  const QString amount = QString::number(25000 + page * 7);
  texts.push_back({0, 0, 400, QString::fromUtf8("Dvořák Jiří ") + QString::number(page)});
  texts.push_back({500, 0, 200, QString::number(100000 + page)});
  for (int k = 0; k < 10; ++k) {
    texts.push_back({0, 40 + k * 25, 300, QString::fromUtf8("Mzdová složka ") + QString::number(101 + k)});
    texts.push_back({500, 40 + k * 25, 200, amount});
  }
  return texts;
}

// The pages' texts drawn by QPainter, from the first page to the last;
// `begin_page(n)` is called before page n is drawn, `scale` is the device's
// pixels to a hundredth of an inch.
template <typename BeginPage>
void DrawPlainPages(QPainter& p, double scale, BeginPage&& begin_page) {
  QFont font("Arial");
  font.setPixelSize(std::max(1, static_cast<int>(10.0 / 72.0 * 100.0 * scale)));  // 10 points
  p.setFont(font);
  for (int i = 0; i < kPages; ++i) {
    begin_page(i);
    for (const PlainText& t : PageTexts(i))
      p.drawText(QRectF((50 + t.left) * scale, (50 + t.top) * scale, t.width * scale, 18 * scale),
                 Qt::AlignLeft | Qt::AlignVCenter, t.text);
  }
}

// The form picture behind every page of the form report: an A4 sheet at
// 150 per inch with the form's boxes and shading, in colour.
const QImage& FormPicture() {
  static const QImage form = [] {
    QImage image(1240, 1754, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 60, 140), 3));
    for (int k = 0; k < 12; ++k) p.drawRect(60, 100 + k * 110, 1120, 90);
    p.fillRect(60, 40, 1120, 50, QColor(220, 230, 245));
    return image;
  }();
  return form;
}

// A4 pages drawn into a PDF by Qt's writer at `dpi`, best of three, in
// microseconds: `draw(pdf, painter)` draws them all; with `no_margins` the
// writer's page begins at the paper's edge.
template <typename Draw>
double QtPdfMicros(int dpi, bool no_margins, Draw&& draw) {
  double best = 1e300;
  for (int k = 0; k < 3; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter pdf(&buffer);
      pdf.setPageSize(QPageSize(QPageSize::A4));
      if (no_margins) pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setResolution(dpi);
      QPainter p(&pdf);
      draw(pdf, p);
    }
    benchmark::DoNotOptimize(bytes.data());
    best = std::min(best, Micros(t0));
  }
  return best;
}

// The same pages drawn into a PDF by Qt alone; with `form`, the form
// picture first on every page, drawn over the printable area (776 × 1069
// hundredths of an inch at the margin).
double PlainQtPdfMicros(bool form = false) {
  return QtPdfMicros(300, false, [&](QPdfWriter& pdf, QPainter& p) {
    const double scale = 300.0 / 100.0;
    DrawPlainPages(p, scale, [&](int page) {
      if (page > 0) pdf.newPage();
      if (form) p.drawImage(QRectF(50 * scale, 50 * scale, 776 * scale, 1069 * scale), FormPicture());
    });
  });
}

// One employee's pay slip a page: a heading, ten lines of items and a total.
struct Report {
  TSestava r;
  Report() {
    App();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < kPages; ++i)
      rows.push_back({std::to_string(100000 + i), "Dvořák Jiří " + std::to_string(i), std::to_string(25000 + i * 7)});
    r.SetData({"Oscis", "Jmeno", "Mzda"}, {}, rows);
    std::vector<std::string> def = {"I,2,0,826,1169,50,50,50,50,1,0", "I,3,2,1,1000,1"};
    auto text = [](int kind, const std::string& id, int left, int top, int width, const std::string& t) {
      return "T," + std::to_string(kind) + "," + id + "," + std::to_string(left) + "," + std::to_string(top) + "," +
             std::to_string(width) + ",18,Arial,10,0,0,0,0,238,\"" + t + "\",0,0,0,\"\",0,\"\"";
    };
    def.push_back(text(2, "Jmeno", 0, 0, 400, ""));
    def.push_back(text(2, "Oscis", 500, 0, 200, ""));
    for (int k = 0; k < 10; ++k) {
      def.push_back(text(1, "0", 0, 40 + k * 25, 300, "Mzdová složka " + std::to_string(101 + k)));
      def.push_back(text(2, "Mzda", 500, 40 + k * 25, 200, ""));
    }
    r.SetPredloha(def);
    (void)r.RunLayout(true);
  }
};

Report& Shared() {
  static Report rep;
  return rep;
}

// The report's pages drawn by the engine onto Qt's PDF writer at the
// export's 600 per inch, the sheet's margin before them.
double QtWriterMicros(const TSestVystup& out, const std::vector<int>& pages, int margin) {
  constexpr int kDpi = 600;
  return QtPdfMicros(kDpi, true, [&](QPdfWriter& pdf, QPainter& p) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) pdf.newPage();
      p.save();
      p.translate(margin * kDpi / 100.0, margin * kDpi / 100.0);
      out.DrawPageOn(p, pages[i], true, kDpi / 100.0);
      p.restore();
    }
  });
}

// How many image objects a PDF holds.
int ImageObjects(const std::string& pdf) {
  int count = 0;
  for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1))
    ++count;
  for (std::size_t at = pdf.find("/Subtype/Image"); at != std::string::npos; at = pdf.find("/Subtype/Image", at + 1))
    ++count;
  return count;
}

void Counters(benchmark::State& state, double total, int pages, double baseline) {
  state.counters["pages"] = pages;
  state.counters["pages_per_s"] =
      benchmark::Counter(pages * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
}

void Export(benchmark::State& state, bool as_images, bool form = false) {
  const char* kept = std::getenv("PEL_BENCH_PDF_OUT");
  TSestVystup& out = *Shared().r.output;
  TPicture picture;
  picture.SetImage(FormPicture());
  // The form stands over the printable area, as the template's background
  // (in page units, the margins of 50 included).
  if (form) out.SetBackground(&picture, TRect{50, 50, 826, 1119}, true);
  const double baseline = PlainQtPdfMicros(form);
  TPdfExportSettings s;
  for (int i = 0; i < out.PageCount(); ++i) s.pages.push_back(i);
  s.as_images = as_images;
  s.left_margin = s.top_margin = 50;
  s.subject = "Výplatní lístky";
  double total = 0;
  std::string bytes;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(WritePdfExport(out, s, bytes));
    benchmark::DoNotOptimize(bytes);
    total += Micros(t0);
  }
  Counters(state, total, out.PageCount(), baseline);
  if (!as_images)
    state.counters["x_qt_writer"] =
        total / static_cast<double>(state.iterations()) / QtWriterMicros(out, s.pages, s.left_margin);
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["images"] = ImageObjects(bytes);
  if (kept) {
    const char* name = form ? "form.pdf" : as_images ? "images.pdf" : "vectors.pdf";
    std::ofstream(std::string(kept) + "/" + name, std::ios::binary) << bytes;
  }
  out.backgrounds.clear();
  out.print_background = false;
}

void BM_PdfExportVector(benchmark::State& state) { Export(state, false); }
BENCHMARK(BM_PdfExportVector)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PdfExportImages(benchmark::State& state) { Export(state, true); }
BENCHMARK(BM_PdfExportImages)->Unit(benchmark::kMillisecond)->Iterations(1);

// The report printed on its form: the form picture behind every page.
void BM_PdfExportFormPicture(benchmark::State& state) { Export(state, false, true); }
BENCHMARK(BM_PdfExportFormPicture)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paging from the first to the last page, each page painted as the window
// shows it at 100 %.
void BM_PreviewPaging(benchmark::State& state) {
  TSestVystup& out = *Shared().r.output;
  TFormSestP window;
  window.resize(900, 1200);
  TSestVystup* shown = &out;
  window.SetOutput(shown);
  const QSize size = window.PanelCanvas->size();
  double baseline = 1e300;
  for (int k = 0; k < 3; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    const double scale = window.PageRect().Width() / 826.0;  // the template's page is 826 wide
    DrawPlainPages(p, scale, [&](int) { p.fillRect(image.rect(), Qt::white); });
    baseline = std::min(baseline, Micros(t0));
  }
  double total = 0;
  for (auto _ : state) {
    window.ActionPgFiExecute();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i < out.PageCount(); ++i) {
      window.ActionPgDnExecute();
      benchmark::DoNotOptimize(window.PanelCanvas->grab());
    }
    total += Micros(t0);
  }
  Counters(state, total, out.PageCount(), baseline);
}
BENCHMARK(BM_PreviewPaging)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
