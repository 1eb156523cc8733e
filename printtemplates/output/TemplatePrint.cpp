/*
 * Turns a template's text and page settings into printed pages. ApplyMarginFields reads the margin
 * fields into whole millimetres, OutputPrintRectangle turns them and the control's width into a
 * rectangle in printer pixels, and PrintRichText lays a copy of the document out into pages of
 * that rectangle and paints them in turn. PrintTemplateText joins the last two behind the print
 * dialog, which has to come first because resolution and paper are read from the printer it set
 * up. The state kept between calls is the replaceable dialog hook.
 */
#include "printtemplates/output/TemplatePrint.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/dialogs/dialog_host.h"

namespace pel::printtemplates::output {
namespace {

constexpr int kBorderPen = 2;

// Leaves value as it was when the field is no whole number, so a caller's default survives: " 12 "
// gives 12, while "12.5" and an empty field answer false.
bool FieldNumber(const std::string& field, int& value) {
  bool ok = false;
  const int v = QString::fromStdString(field).trimmed().toInt(&ok);
  if (ok) value = v;
  return ok;
}

// A field that is no number counts as 10 but keeps its text. With the lower limit "5" gives 10 and
// the field becomes "10"; without it "5" stays 5.
int MarginField(std::string& field, bool at_least_ten) {
  int v = 10;
  if (!FieldNumber(field, v)) v = 10;
  if (at_least_ten && v < 10) {
    v = 10;
    field = "10";
  }
  return v;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The printable area's corner on the paper, in the printer's pixels.
QPoint PhysicalOffset(const QPrinter& printer) {
  if (printer.fullPage()) return {};
  const int res = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  return layout.paintRectPixels(res).topLeft() - layout.fullRectPixels(res).topLeft();
}

// A copy of the document for the printer: each page-end marker (with one
// paragraph end right after it) taken out and the text that followed it
// starting a new page; laid out once into pages of the print rectangle, so
// a long output with a marker per row costs one layout, not one per part.
std::unique_ptr<QTextDocument> PrintedDocument(const QTextDocument& doc, QPrinter& printer, const QSizeF& page) {
  // The edits below go into the clone, so the caller's document keeps its markers. toPlainText
  // gives one character for each document position, so marker indexes serve as cursor positions.
  std::unique_ptr<QTextDocument> copy(doc.clone());
  const QString text = copy->toPlainText();
  const std::vector<int> markers = FindPageEndMarkers(text);
  QTextCursor c(copy.get());
  // From the last marker to the first: an edit shifts what follows it, so the positions still to
  // be handled stay right.
  for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
    const int at = *it;
    int after = at + static_cast<int>(kPageEndMarker.size());
    if (after < text.size() && text.at(after) == QLatin1Char('\n')) ++after;
    c.setPosition(at);
    c.setPosition(after, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    if (c.atEnd()) continue;  // nothing follows: no empty last page
    // A page break belongs to a whole paragraph, so in "x<Konec stranky>y" the y must first get a
    // paragraph of its own.
    if (!c.atBlockStart()) c.insertBlock();
    if (c.position() == 0) continue;  // nothing before it: no empty first page
    QTextBlockFormat f = c.blockFormat();
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(f);
  }
  // The layout must know the printer's resolution, or point sizes would be measured for the screen
  // and the text would come out tiny on paper.
  copy->documentLayout()->setPaintDevice(&printer);
  // The print rectangle already accounts for the margins; Qt's default document margin would be
  // added inside it.
  copy->setDocumentMargin(0);
  copy->setPageSize(page);
  return copy;
}

int HeaderX(int alignment, const QRect& rect, int page_width, int qx, int text_width) {
  switch (alignment) {
    case 1:  // "Vpravo"
      return rect.right() - text_width;
    case 2:  // "Na střed"
      // Centred on the page width less a quarter inch: width 4800, qx 150 and text 300 give 2325 -
      // 150 = 2175.
      return (page_width - qx) / 2 - text_width / 2;
    default:  // "Vlevo"
      return std::max(0, rect.left() - 100);
  }
}

TemplatePrintDialog& PrintDialogHook() {
  static TemplatePrintDialog hook;
  return hook;
}

}  // namespace

AppliedMargins ApplyMarginFields(rtf::TemplateSettings& s) {
  AppliedMargins m;
  m.left = MarginField(s.left_margin, false);
  m.right = MarginField(s.right_margin, false);
  m.top = MarginField(s.top_margin, true);
  m.bottom = MarginField(s.bottom_margin, true);
  return m;
}

QString HeaderFooterText(int kind, int page, const QDateTime& now) {
  const QLocale locale;
  switch (kind) {
    case 1:
      return QStringLiteral("-%1-").arg(page);
    case 2:
      return locale.toString(now.date(), QLocale::ShortFormat);
    case 3:
      return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
             locale.toString(now.time(), QLocale::LongFormat);
    default:
      return {};
  }
}

// At 254 dpi (10 pixels per millimetre), with no offset, a left of 10 mm and a width of 5 inches
// give left 100 - 10 = 90 and right 90 + 1270 + 30 = 1390.
QRect SetPrintRectangle(const QPrinter& printer, double left_in, double width_in, double top_in, double bottom_in) {
  const int dpi_x = printer.resolution();
  const int dpi_y = printer.resolution();
  const QPoint off = PhysicalOffset(printer);
  const int left = Round(left_in * dpi_x) - off.x() - Round(dpi_x / 25.4);
  const int right = left + Round(width_in * dpi_x) + Round(3 * dpi_x / 25.4);
  const int top = Round(top_in * dpi_y) - off.y();
  // The bottom margin from the paper's lower edge, as the top one from its
  // upper edge (the printable height would add the printer's lower edge).
  const int paper_height = printer.pageLayout().fullRectPixels(printer.resolution()).height();
  const int bottom = paper_height - Round(bottom_in * dpi_y) - off.y();
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect OutputPrintRectangle(const QPrinter& printer, const AppliedMargins& m, int control_width_px,
                           double screen_ppi) {
  // 982 pixels at 96 per inch give 960 / 96 = 10 inches. An unknown screen density gives width 0
  // instead of a division by zero.
  const double width_in = screen_ppi > 0 ? (control_width_px - 22) / screen_ppi : 0;
  return SetPrintRectangle(printer, m.left / 25.4, width_in, m.top / 25.4, m.bottom / 25.4);
}

std::vector<int> FindPageEndMarkers(const QString& text, const QString& marker) {
  std::vector<int> found;
  // An empty marker is found at every position and would not move the search on, so the loop below
  // would not end.
  if (marker.isEmpty()) return found;
  for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + marker.size()))
    found.push_back(static_cast<int>(at));
  return found;
}

int PrintRichText(QPrinter& printer, const QTextDocument& doc, const rtf::TemplateSettings& settings,
                  const QRect& print_rect, const QImage& picture, const QString& job_title, QString* error,
                  const QDateTime& now) {
  printer.setDocName(job_title);
  const int dpi_x = printer.resolution();
  const int dpi_y = printer.resolution();
  const QPoint off = PhysicalOffset(printer);
  const int qx = dpi_x / 4;
  const int qy = dpi_y / 4;
  // A rectangle whose right edge lies left of its left edge counts as empty too and falls back to
  // the printable page.
  const QRect rect = print_rect.isEmpty() ? QRect(0, 0, printer.width(), printer.height()) : print_rect;

  QImage shown;
  if (settings.use_picture && !picture.isNull() && picture.height() > 0)
    shown = picture.convertToFormat(QImage::Format_RGB888);
  QRect picture_rect;
  if (!shown.isNull()) {
    int left_mm = 0, top_mm = 0, height_mm = 1;
    if (!FieldNumber(settings.picture_left, left_mm)) left_mm = 0;
    if (!FieldNumber(settings.picture_top, top_mm)) top_mm = 0;
    if (!FieldNumber(settings.picture_height, height_mm)) height_mm = 1;
    const int left = Round(left_mm * dpi_x / 25.4) - off.x();
    const int top = Round(top_mm * dpi_y / 25.4) - off.y();
    const int bottom = top + Round(height_mm * dpi_y / 25.4);
    // The width follows from the height by the picture's proportions: 400 by 200 pixels at 50 mm
    // high print 100 mm wide.
    const int right =
        left + Round(height_mm * dpi_x / 25.4 * shown.width() / static_cast<double>(shown.height()));
    picture_rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  }

  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = QStringLiteral("Tisk na tiskárnu nelze zahájit.");
    return -1;
  }
  QFont header_font(QStringLiteral("Times New Roman"), 10);
  // Measured for the printer, so text widths and the ascent are in the same pixels as the
  // rectangle.
  const QFontMetrics metrics(header_font, &printer);

  int page = 1;
  // Reads page by reference, so the number drawn is that of the page being finished. The given y
  // is the top of the text; drawText wants the baseline, hence the ascent added to it.
  auto draw_header_footer = [&](int kind, int alignment, int y) {
    if (kind <= 0) return;
    const QString text = HeaderFooterText(kind, page, now);
    if (text.isEmpty()) return;
    const int x = HeaderX(alignment, rect, printer.width(), qx, metrics.horizontalAdvance(text));
    painter.setFont(header_font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
  };
  auto draw_page_frame = [&]() {
    if (settings.border) {
      painter.save();
      painter.setPen(QPen(Qt::black, kBorderPen));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect);
      painter.restore();
    }
    if (!shown.isNull()) painter.drawImage(picture_rect, shown);
  };
  // With 600 dpi qy is 150: the header starts 75 pixels from the top, the footer 113 above the
  // lower end. Both may lie outside the text's clip, so this runs after the painter is restored.
  auto finish_page = [&]() {
    draw_header_footer(settings.header_content, settings.header_alignment, qy / 2);
    draw_header_footer(settings.footer_content, settings.footer_alignment, printer.height() - qy + qy / 4);
  };

  const QSizeF page_size(rect.width(), rect.height());
  std::unique_ptr<QTextDocument> copy = PrintedDocument(doc, printer, page_size);
  // An empty document still prints one page with its frame, header and footer.
  const int pages = std::max(1, copy->pageCount());
  for (int p = 0; p < pages; ++p) {
    if (p > 0) {
      printer.newPage();
      ++page;
    }
    draw_page_frame();
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), page_size));
    // Moves page p of the one long layout up to the rectangle's corner. The clip is set before
    // this shift, otherwise it would move away with the earlier pages.
    painter.translate(0, -p * page_size.height());
    QAbstractTextDocumentLayout::PaintContext ctx;
    // A line moved down to the next page starts exactly at this page's
    // end; the layout would draw it here as well (clipped away on paper,
    // but its text would still be in the file), so the clip stops short.
    ctx.clip = QRectF(0, p * page_size.height(), page_size.width(), page_size.height() - 1);
    copy->documentLayout()->draw(&painter, ctx);
    painter.restore();
    finish_page();
  }
  painter.end();
  return page;
}

// Hands back the previous dialog so the caller can restore it; an empty function brings back the
// standard QPrintDialog.
TemplatePrintDialog SetTemplatePrintDialog(TemplatePrintDialog dialog) {
  return std::exchange(PrintDialogHook(), std::move(dialog));
}

int PrintTemplateText(QWidget* owner, const QTextDocument& doc, const rtf::TemplateSettings& settings,
                      const AppliedMargins& margins, int control_width_px, double screen_ppi,
                      const QImage& picture) {
  QPrinter printer(QPrinter::HighResolution);
  const bool go = PrintDialogHook() ? PrintDialogHook()(printer, owner)
                                    : QPrintDialog(&printer, owner).exec() == QDialog::Accepted;
  if (!go) return 0;
  QString error;
  const int pages = PrintRichText(printer, doc, settings, OutputPrintRectangle(printer, margins, control_width_px, screen_ppi),
                                  picture, kPrintJobTitle, &error);
  if (pages < 0) platform::show_message(platform::kInfoCaption, error.toStdString(), 'E');
  // A failed start counts as 0 pages here, the same answer as a cancelled dialog.
  return std::max(0, pages);
}

}  // namespace pel::printtemplates::output
