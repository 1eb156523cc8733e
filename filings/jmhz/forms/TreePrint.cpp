/*
 * Prints the property tree as a ruled table, with a header row on each page and one line per row
 * whose ancestors are all expanded. PrintVirtualTree asks for the printer, derives margins, fonts
 * and column widths in printer pixels, gathers the rows and then draws page by page. The setters
 * change settings shared through the application context, so they must run before the print they
 * are meant for; PrintTreeCommand does this with its own fixed choices and shows exceptions as a
 * message.
 */
#include "filings/jmhz/forms/TreePrint.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "filings/jmhz/forms/PropertyTree.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"

namespace pel::filings::jmhz::forms {

namespace {

// An empty font name or a size of 0 keeps the tree's own font; the margins are millimetres from
// the paper's edge.
struct TreePrintSettings {
  bool placeholders = false;
  bool frame_and_labels = false;
  std::string font_name;
  int font_size = 0;
  double margin_left = 15, margin_top = 15, margin_right = 15, margin_bottom = 15;
};
TreePrintSettings& print_settings() { return pel::base::CurrentAppContext().LayerState<TreePrintSettings>(); }

// Control characters count as blank like the space, and an empty text is blank too; a no-break
// space is not.
bool blank_cell(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= ' '; });
}

// Puts a parent before its children and takes collapsed branches as well; the filtering comes
// later.
void collect_nodes(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& all) {
  all.push_back(node);
  for (int i = 0; i < node->childCount(); ++i) collect_nodes(node->child(i), all);
}

// The node's own expansion does not matter, only that of the rows above it, so a top-level row
// always passes.
bool shown_by_ancestors(const QTreeWidgetItem* node) {
  for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent()) {
    if (!p->isExpanded()) return false;
  }
  return true;
}

// For example, 15 mm at 600 dpi is 15 * 600 / 25.4 = 354.3, rounded to 354.
int mm_to_pixels(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

// Ends the print job however the printing ends.
class PrintJob {
 public:
  explicit PrintJob(QPrinter& printer) { started_ = painter_.begin(&printer); }
  ~PrintJob() {
    if (started_) painter_.end();
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  [[nodiscard]] bool started() const { return started_; }
  QPainter& painter() { return painter_; }

 private:
  QPainter painter_;
  bool started_ = false;
};

void draw_cell_text(QPainter& painter, const QRect& cell, const QString& text) {
  // Keeps two pixels free on either side of the text; a cell narrower than that would give a
  // negative width, which the max turns into 0.
  const QRect inner = cell.adjusted(2, 0, -2, 0);
  const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(inner.width(), 0));
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace

void SetTreePrintCaptionEmptyColumns(bool on) { print_settings().placeholders = on; }
void SetTreePrintFrameAndLabels(bool on) { print_settings().frame_and_labels = on; }
void SetTreePrintFont(const std::string& name, int size) {
  print_settings().font_name = name;
  print_settings().font_size = size;
}
void ResetTreePrintSettings() { print_settings() = TreePrintSettings{}; }

// False means that the dialog was declined or painting could not start. A tree without rows still
// counts as printed.
bool PrintVirtualTree(TPropertyTree* tree) {
  if (tree == nullptr) throw std::invalid_argument("Neplatný strom.");
  const TreePrintSettings& s = print_settings();
  QPrinter printer(QPrinter::HighResolution);
  if (!ui::AskPrintDialog(printer, tree)) return false;
  // The page is laid out in the printer's own pixels, from the paper's edge.
  printer.setFullPage(true);
  // Declared after the printer and therefore destroyed before it, so the painter ends while its
  // device still exists, also when an exception passes through.
  PrintJob job(printer);
  if (!job.started()) return false;
  QPainter& painter = job.painter();

  const int dpi_x = printer.logicalDpiX();
  const int dpi_y = printer.logicalDpiY();
  const int left = mm_to_pixels(s.margin_left, dpi_x);
  const int right = printer.width() - mm_to_pixels(s.margin_right, dpi_x);
  const int top = mm_to_pixels(s.margin_top, dpi_y);
  const int bottom = printer.height() - mm_to_pixels(s.margin_bottom, dpi_y);
  // Margins larger than the paper still leave an area of one pixel, so later sizes stay positive.
  const QRect area(left, top, std::max(right - left, 1), std::max(bottom - top, 1));

  QFont plain = tree->font();
  if (!s.font_name.empty()) plain.setFamily(QString::fromStdString(s.font_name));
  if (s.font_size > 0) plain.setPointSize(s.font_size);
  QFont bold = plain;
  bold.setBold(true);
  QFont emphasised = bold;
  emphasised.setUnderline(true);
  painter.setFont(plain);
  QPen pen(Qt::black);
  pen.setWidth(1);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBackgroundMode(Qt::TransparentMode);

  // Measured after the plain font is set on the painter, so the height is in printer pixels; each
  // row adds 4 to it.
  const int text_height = painter.fontMetrics().height();
  const int row_height = text_height + 4;
  const int header_height = row_height;
  if (s.frame_and_labels) {
    painter.drawRect(area);
    painter.drawText(QPoint(area.left(), area.top() - text_height - 4 + painter.fontMetrics().ascent()), "VST PRINT START");
  }

  const int columns = tree->columnCount();
  std::vector<int> widths;
  if (columns <= 0) {
    widths.push_back(area.width());
  } else {
    long long sum = 0;
    for (int c = 0; c < columns; ++c) sum += tree->header()->sectionSize(c);
    // With no width to share out by, as when all sections are hidden, the columns get equal parts.
    if (sum <= 0) {
      widths.assign(static_cast<std::size_t>(columns), area.width() / columns);
    } else {
      int used = 0;
      for (int c = 0; c < columns; ++c) {
        // Scales the screen widths to the page, multiplying in 64 bits to avoid overflow. Sections
        // of 100 and 200 on an area of 1000 give 333 and 666; the missing pixel then goes to the
        // last column, making it 667.
        widths.push_back(static_cast<int>(static_cast<long long>(area.width()) * tree->header()->sectionSize(c) / sum));
        used += widths.back();
      }
      widths.back() += area.width() - used;
    }
  }

  std::vector<QTreeWidgetItem*> all;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) collect_nodes(tree->topLevelItem(i), all);
  if (all.empty()) {
    if (s.frame_and_labels) painter.drawText(QPoint(area.left(), area.top() + painter.fontMetrics().ascent()), "NO NODES TO PRINT");
    return true;
  }
  std::vector<QTreeWidgetItem*> rows;
  std::copy_if(all.begin(), all.end(), std::back_inserter(rows), shown_by_ancestors);
  if (rows.empty()) rows = all;

  // An area 1000 high with header and rows of 24 holds 976 / 24 = 40 rows. For 85 rows the
  // rounded-up division gives (85 + 39) / 40 = 3 pages. The minimum of 1 keeps the divisor from
  // being zero on a very low area.
  const int rows_per_page = std::max((area.height() - header_height) / row_height, 1);
  const int row_count = static_cast<int>(rows.size());
  const int pages = (row_count + rows_per_page - 1) / rows_per_page;
  const int cells = static_cast<int>(widths.size());

  auto print_header = [&](int y) {
    painter.setFont(bold);
    int x = area.left();
    for (int c = 0; c < cells; ++c) {
      const QRect cell(x, y, widths[c], header_height);
      QString caption;
      if (columns <= 0) {
        if (s.placeholders) caption = "[Header]";
      } else {
        caption = tree->headerItem() != nullptr ? tree->headerItem()->text(c) : QString();
        if (caption.isEmpty() && s.placeholders) caption = QString("[Col %1]").arg(c + 1);
      }
      draw_cell_text(painter, cell, caption);
      painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
      painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
      x += widths[c];
    }
    // The cells draw only their bottom and right edges, so the outer top and left lines are added
    // here.
    painter.drawLine(area.left(), y, x - 1, y);
    painter.drawLine(area.left(), y, area.left(), y + header_height - 1);
  };
  auto print_row = [&](QTreeWidgetItem* node, int number, int y) {
    std::vector<QString> texts;
    for (int c = 0; c < cells; ++c) texts.push_back(tree->CellText(node, c).value_or(QString()));
    // A row counts as a group when all cells after the first are blank; its first cell is then
    // printed bold and underlined. With a single column, the row counts only if that cell itself
    // is blank.
    bool group = true;
    if (columns >= 2) {
      for (int c = 1; c < columns; ++c) group = group && blank_cell(texts[c]);
    } else {
      group = blank_cell(texts[0]);
    }
    int x = area.left();
    for (int c = 0; c < cells; ++c) {
      const QRect cell(x, y, widths[c], row_height);
      QString text = texts[c];
      // Filled in after the group test, so a placeholder cannot make a blank cell look filled. The
      // third row's second cell shows [3,2].
      if (text.isEmpty() && s.placeholders) text = QString("[%1,%2]").arg(number).arg(c + 1);
      painter.setFont(c == 0 && group ? emphasised : plain);
      draw_cell_text(painter, cell, text);
      painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
      x += widths[c];
    }
    painter.drawLine(area.left(), y + row_height - 1, x - 1, y + row_height - 1);
  };

  for (int page = 0; page < pages; ++page) {
    int y = area.top();
    print_header(y);
    y += header_height;
    const int first = page * rows_per_page;
    // With 85 rows at 40 a page, the last page runs from 80 to 85, not to 120.
    const int last = std::min(first + rows_per_page, row_count);
    for (int r = first; r < last; ++r) {
      print_row(rows[static_cast<std::size_t>(r)], r + 1, y);
      y += row_height;
    }
    // A new page is started only between pages, so no empty sheet follows the last one.
    if (page + 1 < pages) {
      if (s.frame_and_labels) {
        painter.setFont(plain);
        painter.drawText(QPoint(area.right() - 200, area.bottom() - 20 + painter.fontMetrics().ascent()),
                         QString("Page %1/%2").arg(page + 1).arg(pages));
      }
      printer.newPage();
    }
  }
  return true;
}

bool PrintTreeCommand(TPropertyTree& tree) {
  SetTreePrintFont("Arial", 8);
  SetTreePrintCaptionEmptyColumns(false);
  SetTreePrintFrameAndLabels(false);
  bool printed = false;
  try {
    printed = PrintVirtualTree(&tree);
  } catch (const std::exception& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
  }
  // The two switches are turned off again even after an exception, since it was caught above; the
  // font stays set in the shared settings.
  SetTreePrintCaptionEmptyColumns(false);
  SetTreePrintFrameAndLabels(false);
  return printed;
}

}  // namespace pel::filings::jmhz::forms
