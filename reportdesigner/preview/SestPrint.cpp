// Graphic printing of an output on a Qt printer.

#include "reportdesigner/preview/SestPrint.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/PrintPlan.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportdesigner {
namespace {

// Prints the chosen pages of an output on a Qt printer. PrintOutput settles the page list,
// document name, copies and duplex mode, then works out one page rectangle in device pixels and
// shifts it for each sheet of an oversized page. For every sheet PaintPrintedPage stretches the
// page into that rectangle and has DrawLine add the header and footer, under or over the content.
// The printer is set up before the painter begins on it, and an unreadable page aborts the job and
// passes the exception on.
void DrawLine(QPainter& painter, const TPrintLine& line, bool header, const QRect& page, int dpi_y,
              int page_number, int last_page, const std::string& title) {
  if (!line.print) return;
  painter.save();
  painter.setFont(line.font);
  painter.setPen(Qt::black);
  QString text = QString::fromStdString(reportengine::ExpandPageMask(line.text, page_number, last_page, title));
  QFontMetrics metrics(line.font, painter.device());
  int width = metrics.horizontalAdvance(text);
  int x = PrintLineX(page.left(), page.right(), width, line.align);
  int distance = static_cast<int>(std::lround(line.margin_mm / 25.4 * dpi_y));
  // A header starts at least 1 mm down: at 600 dpi that is 24 pixels, while a margin of 10 mm
  // gives 236. Both results are the top of the text, as the ascent is added when drawing.
  int y = header ? std::max(static_cast<int>(std::lround(dpi_y / 25.4)), distance)
                 : std::min(page.bottom(), page.bottom() - distance);
  painter.drawText(x, y + metrics.ascent(), text);
  painter.restore();
}

}  // namespace

// Page content covers a line marked behind, like a watermark, as it is painted later. index counts
// from 0, the printed page number from 1.
void PaintPrintedPage(QPainter& painter, const reportengine::TSestVystup& output, int index, const QRect& page,
                      int dpi_y, const TPrintJobOptions& options, int last_page, const std::string& title) {
  const TPrintLine& h = options.header;
  const TPrintLine& f = options.footer;
  if (h.behind) DrawLine(painter, h, true, page, dpi_y, index + 1, last_page, title);
  if (f.behind) DrawLine(painter, f, false, page, dpi_y, index + 1, last_page, title);
  output.PaintPage(painter, index, reportengine::TRect{page.left(), page.top(), page.right(), page.bottom()});
  if (!h.behind) DrawLine(painter, h, true, page, dpi_y, index + 1, last_page, title);
  if (!f.behind) DrawLine(painter, f, false, page, dpi_y, index + 1, last_page, title);
}

QRect PrintedPageRect(const reportengine::TSestVystup& output, double dots_per_unit, int zoom_percent) {
  // The sheet is printed whole (full page), so the page goes where the
  // margins put it, as the preview and the PDF export show it.
  const reportengine::TRect area = reportengine::PrintableRect();
  const double zoom = std::max(zoom_percent, 1) / 100.0;
  // The extra pixel makes right() minus left() equal the scaled size: 827 units at 6 dots and 50
  // percent give 2481, so a width of 2482. Zoom leaves the origin where it is.
  return QRect(static_cast<int>(std::lround(area.left * dots_per_unit)),
               static_cast<int>(std::lround(area.top * dots_per_unit)),
               static_cast<int>(std::lround(output.page_width * dots_per_unit * zoom)) + 1,
               static_cast<int>(std::lround(output.page_height * dots_per_unit * zoom)) + 1);
}

std::optional<QPrinter::DuplexMode> JobDuplexMode(const TPrintJobOptions& options) {
  if (options.duplex_on) return QPrinter::DuplexLongSide;
  if (options.duplex_off) return QPrinter::DuplexNone;
  return std::nullopt;
}

// With left 0, right 999 and a text 101 wide, right alignment gives 893, centred 449 and left, or
// an unknown value, 5.
int PrintLineX(int left, int right, int text_width, int align) {
  if (align == 1) return right - text_width - 5;
  if (align == 2) return left + (right - left + 1) / 2 - (text_width + 1) / 2;
  return left + 5;
}

int PrintOutput(QPrinter& printer, const reportengine::TSestVystup& output, const TPrintJobOptions& options,
                const std::function<bool()>& cancel) {
  std::vector<int> pages = reportengine::PrintedPages(options.first, options.last, output.PageCount(),
                                                      options.odd_even, options.page_list);
  if (pages.empty() || output.page_width <= 0 || output.page_height <= 0) return 0;
  int first = std::max(options.first, 1);
  int last = std::min(options.last, output.PageCount());

  std::string title = output.title;
  // A job of one page is named after that page when it has a name.
  if (first == last) {
    std::string name, key;
    output.DefaultFileName(first - 1, name, key);
    if (!name.empty()) title = name;
  }
  printer.setDocName(QString::fromStdString(title));
  printer.setFullPage(true);
  // A job option of the queue: the printer's own setting is untouched, so
  // nothing has to be restored afterwards.
  if (auto mode = JobDuplexMode(options)) printer.setDuplex(*mode);
  int copies = std::max(options.copies, 1);
  printer.setCopyCount(copies);
  // A device that makes its own copies gets the pages once.
  int passes = printer.supportsMultipleCopies() && printer.copyCount() == copies ? 1 : copies;

  // Pixels per hundredth of an inch, 6.0 at 600 dpi, used for both axes.
  double sx = printer.resolution() / 100.0, sy = sx;
  const QRect page = PrintedPageRect(output, sx, options.zoom);
  const int columns = std::max(options.columns, 1), rows = std::max(options.rows, 1);

  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  int made = 0;
  bool cancelled = false;
  try {
    // Each pass prints the whole selection, so repeated copies come out collated.
    for (int pass = 0; pass < passes && !cancelled; ++pass) {
      for (int j : pages) {
        if (cancel && cancel()) {
          cancelled = true;
          break;
        }
        for (int r = 0; r < rows && !cancelled; ++r) {
          for (int k = 0; k < columns; ++k) {
            // The painter's begin already opened the first printer page.
            if (made > 0 && !printer.newPage()) {
              cancelled = true;
              break;
            }
            // Pending events are handled here so the application keeps responding during a long
            // job.
            QCoreApplication::processEvents();
            // Each sheet shows the part of the page that lies under it.
            QRect sheet = page.translated(-static_cast<int>(std::lround(k * options.step_x * sx)),
                                          -static_cast<int>(std::lround(r * options.step_y * sy)));
            PaintPrintedPage(painter, output, j, sheet, printer.resolution(), options, last, title);
            ++made;
          }
        }
        if (cancelled) break;
      }
    }
  } catch (const reportengine::TPageUnreadable&) {
    // No job with a page missing goes to the printer; the caller tells why.
    printer.abort();
    painter.end();
    throw;
  }
  // A cancelled job reports 0 even when sheets were already drawn.
  if (cancelled) printer.abort();
  painter.end();
  return cancelled ? 0 : made;
}

}  // namespace pel::reportdesigner
