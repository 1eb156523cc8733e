#pragma once
// Printing a template's text (the merged output or the body) straight to a
// printer, page by page, with the template's page settings: the print
// rectangle from the applied margins, a header and a footer, an optional
// page border and an optional background picture under the text. The text
// is split at the page-end markers the merge leaves ("<Konec stranky>"):
// each part starts on a new page.

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "printtemplates/rtf/TemplateFile.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace pel::printtemplates::output {

inline const QString kPageEndMarker = QStringLiteral("<Konec stranky>");
inline const QString kPrintJobTitle = QStringLiteral("Tisk Kovra");

// The margins printing uses, whole millimetres (10 each until applied).
struct AppliedMargins {
  int left = 10;
  int right = 10;
  int top = 10;
  int bottom = 10;
  friend bool operator==(const AppliedMargins&, const AppliedMargins&) = default;
};

// "Nastav": each margin field as a number (10 when it is none); the top and
// the bottom margin are at least 10 and their fields then show "10"; left
// and right have no lower limit.
[[nodiscard]] AppliedMargins ApplyMarginFields(rtf::TemplateSettings& settings);

// The header or footer text of a kind (0 "--", 1 "Číslo stránky" as
// "-3-", 2 "Datum", 3 "Datum a čas"; others empty).
[[nodiscard]] QString HeaderFooterText(int kind, int page, const QDateTime& now = QDateTime::currentDateTime());

// A print rectangle in the printer's pixels from inches: one millimetre
// further left and three wider than asked, measured from the printable
// area's corner (the printer's physical offsets taken off).
[[nodiscard]] QRect SetPrintRectangle(const QPrinter& printer, double left_in, double width_in, double top_in,
                                      double bottom_in);
// The print rectangle of the output and of the body: the applied margins,
// the width of the control on the screen less 22 pixels at the screen's
// pixels per inch.
[[nodiscard]] QRect OutputPrintRectangle(const QPrinter& printer, const AppliedMargins& margins,
                                         int control_width_px, double screen_ppi);

// The character positions of every marker in the text, searched from the
// start and on after each one.
[[nodiscard]] std::vector<int> FindPageEndMarkers(const QString& text, const QString& marker = kPageEndMarker);

// Prints the document into the printer (which must not be painting yet)
// within the print rectangle (the whole printable page when empty), with
// the settings' header, footer, border and, when the settings use it and
// `picture` is not null, the background picture. Parts between page-end
// markers start on new pages; the markers themselves, and one paragraph
// end that follows a marker, are not printed; the text after the last
// marker is printed as a last part. Answers the pages printed, -1 when
// the printer could not be started (`error` says why).
int PrintRichText(QPrinter& printer, const QTextDocument& doc, const rtf::TemplateSettings& settings,
                  const QRect& print_rect, const QImage& picture, const QString& job_title,
                  QString* error = nullptr, const QDateTime& now = QDateTime::currentDateTime());

// The print dialog of "&Tisk výstupu" and "&Tisk šablony": true to print.
// Tests install their own (the printer then set to a PDF file).
using TemplatePrintDialog = std::function<bool(QPrinter& printer, QWidget* owner)>;
TemplatePrintDialog SetTemplatePrintDialog(TemplatePrintDialog dialog);

// "&Tisk výstupu" / "&Tisk šablony": the print dialog (cancel: nothing
// happens), then the document printed with the job title "Tisk Kovra" in
// the output's print rectangle; a printer that fails is reported through the
// program's message. Answers the pages printed (0 when cancelled).
int PrintTemplateText(QWidget* owner, const QTextDocument& doc, const rtf::TemplateSettings& settings,
                      const AppliedMargins& margins, int control_width_px, double screen_ppi,
                      const QImage& picture);

}  // namespace pel::printtemplates::output
