#pragma once
// The template editors hold QTextDocuments, the template files and the merge
// hold RTF; Qt reads and writes no RTF, so this converts between the two on
// the core's RTF tokenizer and text escaping: fonts and sizes, bold, italic,
// underline, strike-out, super- and subscript, text and background colours,
// alignment, indents, paragraph spacing, tab stops, bullets, line and page
// breaks and PNG/JPEG pictures.
//
// Reading never fails: what is not understood is left out, and bytes that
// are not RTF at all come in as plain text.

#include <string>
#include <string_view>

#include <QMimeData>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace pel::printtemplates::window {

// The clipboard format the editors offer and take besides text and HTML.
inline const QString kRtfMimeType = QStringLiteral("text/rtf");

// Replaces the document's content by the RTF's.
void ReadRtfIntoDocument(std::string_view rtf, QTextDocument& doc);

// Inserts the RTF's content at the cursor (replacing its selection), with
// its pictures.
void InsertRtfAtCursor(std::string_view rtf, QTextCursor& cursor);

// The whole document as an RTF file's bytes (code page 1250; characters
// outside it as \uN).
[[nodiscard]] std::string DocumentToRtf(const QTextDocument& doc);

// The cursor's selection as an RTF document (empty selection: an empty
// document).
[[nodiscard]] std::string SelectionToRtf(const QTextCursor& cursor);

// Twips (the RTF's unit) per pixel of the editors (96 per inch).
inline constexpr int kTwipsPerPixel = 15;

}  // namespace pel::printtemplates::window
