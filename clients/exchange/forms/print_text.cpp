#include "clients/exchange/forms/print_text.h"

#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace pel::clients::exchange::forms {

void PrintFixedPitchText(QWidget* owner, const QString& text) {
  QPrinter printer;
  QPrintDialog dialog(&printer, owner);
  if (dialog.exec() != QDialog::Accepted) return;
  printer.setDocName("QVX(Tisk)");
  QTextDocument doc;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(7);
  doc.setDefaultFont(font);
  doc.setPlainText(text);
  doc.print(&printer);
}

}  // namespace pel::clients::exchange::forms
