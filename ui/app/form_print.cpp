#include "ui/app/form_print.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

namespace ui {

namespace {

bool standard_ask(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

PrintDialogAsk& ask_slot() {
  static PrintDialogAsk ask = standard_ask;
  return ask;
}

}  // namespace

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

int ScreenBitsPerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->depth() : 0;
}

}  // namespace ui
