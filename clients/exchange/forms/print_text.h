#pragma once
// Printing a text view of the clients: the print dialog, then the text in a
// 7-point fixed-pitch font under the document title "QVX(Tisk)". The view's
// own font is not touched.

#include <QString>

class QWidget;

namespace pel::clients::exchange::forms {

void PrintFixedPitchText(QWidget* owner, const QString& text);

}  // namespace pel::clients::exchange::forms
