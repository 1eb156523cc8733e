// The printer form of an output: the pages as a PDF document, each page
// drawn by the same drawing as the page picture, so that a printer queue or
// a file receives exactly what the preview shows. Each sheet is the paper
// the layout names, the page at its margins: a layout may place a text past
// the printable area into the margin, and a sheet only as large as the
// printable area cut it there where the PDF export shows it.

#include <QBuffer>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

bool TSestVystup::WritePrinterForm(std::string& out, int first, int last, const std::string& title,
                                   int copies) const {
  out.clear();
  first = std::max(first, 1);
  last = std::min(last, PageCount());
  if (first > last || page_width <= 0 || page_height <= 0) return false;
  EnsureGuiApplication();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("KovraReportGenerator"));
    writer.setResolution(600);
    const auto& ps = PageSettings();
    const int left = std::max(ps.left, 0), top = std::max(ps.top, 0);
    const int sheet_width = page_width + left + std::max(ps.right, 0);
    const int sheet_height = page_height + top + std::max(ps.bottom, 0);
    // A page size is always told upright, its turn by the layout: a landscape
    // sheet given as a size wider than high would be taken for the upright
    // paper it comes nearest to, and the page cut at that paper's width.
    const bool landscape = sheet_width > sheet_height;
    const QSizeF upright(std::min(sheet_width, sheet_height) / 100.0, std::max(sheet_width, sheet_height) / 100.0);
    QPageLayout layout(QPageSize(upright, QPageSize::Inch), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    bool first_sheet = true;
    for (int pass = 0; pass < std::max(copies, 1); ++pass) {
      for (int i = first - 1; i < last; ++i) {
        if (!first_sheet && !writer.newPage()) return false;
        first_sheet = false;
        painter.save();
        painter.translate(6.0 * left, 6.0 * top);
        DrawPageOn(painter, i, print_background, 6.0);
        painter.restore();
      }
    }
    painter.end();
  }
  out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return !out.empty();
}

}  // namespace pel::reportengine
