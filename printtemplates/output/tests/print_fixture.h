#pragma once
// Prints a template's text into QPrinter's PDF output and reads the file
// back as its readers do: qpdf checks it, pdftotext gives the words of each
// page with their places, pdftoppm renders a page for the drawn border and
// picture.

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/fixtures/outside_tool.h"

namespace pel::printtemplates::output::testing {

// Millimetres per point of a PDF page.
inline constexpr double kMmPerPoint = 25.4 / 72.0;

// A4 printer writing a PDF file; `margin_mm` is the printer's own unprintable
// edge (its physical offset).
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& path, double margin_mm = 0) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(margin_mm, margin_mm, margin_mm, margin_mm), QPageLayout::Millimeter));
  return printer;
}

// A document of plain paragraphs (lines split by "\n").
inline std::unique_ptr<QTextDocument> PlainDocument(const QString& text) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  doc->setPlainText(text);
  return doc;
}

inline int PdfPageCount(const std::string& pdf) {
  const auto r = testsupport::RunTool({"qpdf", "--show-npages", pdf});
  return r.exit_code == 0 ? std::stoi(r.output) : -1;
}

inline bool PdfChecks(const std::string& pdf) { return testsupport::RunTool({"qpdf", "--check", pdf}).exit_code == 0; }

// The words of one page (from 0).
inline std::vector<testsupport::PdfWord> PageWords(const std::string& pdf, int page) {
  std::vector<testsupport::PdfWord> out;
  for (auto& w : testsupport::PdfWords(pdf))
    if (w.page == page) out.push_back(w);
  return out;
}

inline bool PageHasWord(const std::string& pdf, int page, const std::string& text) {
  for (const auto& w : PageWords(pdf, page))
    if (w.text == text) return true;
  return false;
}

// A page rendered at 5 pixels per millimetre (127 dpi).
inline constexpr double kPixelsPerMm = 5.0;
inline QImage RenderedPage(const std::string& pdf, int page_from_1, const QString& dir) {
  const QString prefix = dir + QStringLiteral("/page%1").arg(page_from_1);
  const auto r = testsupport::RunTool({"pdftoppm", "-r", "127", "-png", "-singlefile", "-f",
                                       std::to_string(page_from_1), "-l", std::to_string(page_from_1), pdf,
                                       prefix.toStdString()});
  if (r.exit_code != 0) return {};
  return QImage(prefix + QStringLiteral(".png"));
}

// The box of the pixels that are clearly red, empty when none.
inline QRect RedBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) box |= QRect(x, y, 1, 1);
    }
  return box;
}

inline bool IsDark(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

// Dark pixels in column x between rows y0 and y1.
inline int DarkInColumn(const QImage& img, int x, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1 && y < img.height(); ++y)
    if (x >= 0 && x < img.width() && IsDark(img.pixelColor(x, y))) ++n;
  return n;
}

}  // namespace pel::printtemplates::output::testing
