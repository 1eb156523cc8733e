#pragma once
// Printing a whole form as the user sees it, and the screen's colour depth.

#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QPrinter;
class QTextDocument;

namespace ui {

// Asks the user through the print dialog; true when he confirmed it.
using PrintDialogAsk = std::function<bool(QPrinter& printer, QWidget* parent)>;
// The standard print dialog; tests and scripted runs install their own.
void SetPrintDialogAsk(PrintDialogAsk ask);
// Asks through the installed dialog; true when the user confirmed it.
[[nodiscard]] bool AskPrintDialog(QPrinter& printer, QWidget* parent);

// Prints the form, scaled to fit the page, after the user confirmed the
// print dialog; nothing for no form or a cancelled dialog.
void PrintFormWithDialog(QWidget* form);

// Prints the document under the title after the user confirmed the print
// dialog; false for a cancelled dialog.
bool PrintDocumentWithDialog(const QTextDocument& document, const QString& title, QWidget* parent);

// Prints a list as it is seen: the model's columns and rows in its order,
// as a small-print table under the title; false for a cancelled dialog.
bool PrintTableModelWithDialog(const QAbstractItemModel& model, const QString& title, QWidget* parent);

}  // namespace ui
