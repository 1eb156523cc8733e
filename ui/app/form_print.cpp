/*
 * Each print routine builds a printer, puts it to a replaceable question and draws only after a
 * yes. The question is a function kept in the current application context, so one replacement
 * serves every routine here. A form is painted as a scaled widget, while a table model first
 * becomes HTML and then takes the path of a text document.
 */
#include "ui/app/form_print.h"

#include <QAbstractItemModel>
#include <QFont>

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "base/app/AppContext.h"

namespace ui {

namespace {

bool standard_ask(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

PrintDialogAsk& ask_slot() {
  struct TSlot {
    PrintDialogAsk value = standard_ask;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

// An empty function puts the standard dialog back, so the slot always holds something callable and
// its callers need no check.
void SetPrintDialogAsk(PrintDialogAsk ask) { ask_slot() = ask ? std::move(ask) : PrintDialogAsk(standard_ask); }

bool AskPrintDialog(QPrinter& printer, QWidget* parent) { return ask_slot()(printer, parent); }

void PrintFormWithDialog(QWidget* form) {
  if (form == nullptr) return;
  QPrinter printer;
  if (!ask_slot()(printer, form)) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // Fit to the page, keeping the form's proportions.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize size = form->size();
  // The smaller ratio wins, so neither side overflows: an 800x600 form on a 4800x6800 page gets
  // min(6, 11.3) = 6 and prints as 4800x3600. The lower limit of 1 avoids dividing by zero.
  const double scale = std::min(static_cast<double>(page.width()) / std::max(size.width(), 1),
                                static_cast<double>(page.height()) / std::max(size.height(), 1));
  painter.scale(scale, scale);
  form->render(&painter);
  painter.end();
}

bool PrintDocumentWithDialog(const QTextDocument& document, const QString& title, QWidget* parent) {
  QPrinter printer;
  printer.setDocName(title);
  if (!ask_slot()(printer, parent)) return false;
  document.print(&printer);
  return true;
}

bool PrintTableModelWithDialog(const QAbstractItemModel& model, const QString& title, QWidget* parent) {
  QString html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>";
  const int columns = model.columnCount();
  for (int c = 0; c < columns; ++c)
    html += "<th>" + model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped() + "</th>";
  html += "</tr>";
  for (int r = 0; r < model.rowCount(); ++r) {
    html += "<tr>";
    for (int c = 0; c < columns; ++c)
      html += "<td>" + model.data(model.index(r, c), Qt::DisplayRole).toString().toHtmlEscaped() + "</td>";
    html += "</tr>";
  }
  html += "</table>";
  QTextDocument document;
  QFont font = document.defaultFont();
  // Set as the document's default before the HTML goes in; the markup names no font of its own.
  font.setPointSize(8);
  document.setDefaultFont(font);
  document.setHtml(html);
  return PrintDocumentWithDialog(document, title, parent);
}

}  // namespace ui
