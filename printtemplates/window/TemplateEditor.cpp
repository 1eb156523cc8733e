#include "printtemplates/window/TemplateEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include "printtemplates/window/RtfTextDocument.h"

namespace pel::printtemplates::window {
namespace {

// The names word processors put RTF on the clipboard under; the first one
// is ours.
const QStringList& RtfMimeTypes() {
  static const QStringList kTypes = {kRtfMimeType, QStringLiteral("application/rtf"), QStringLiteral("text/richtext")};
  return kTypes;
}

QString RtfFormatOf(const QMimeData* source) {
  for (const QString& t : RtfMimeTypes())
    if (source->hasFormat(t)) return t;
  return {};
}

}  // namespace

TTemplateEditor::TTemplateEditor(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  setTabChangesFocus(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

QMimeData* TTemplateEditor::createMimeDataFromSelection() const {
  // A plain QMimeData: Qt's own one for a text edit reports a fixed list
  // of formats, which would hide the RTF.
  auto* data = new QMimeData;
  const QTextDocumentFragment selection = textCursor().selection();
  data->setText(selection.toPlainText());
  data->setHtml(selection.toHtml());
  const std::string rtf = SelectionToRtf(textCursor());
  const QByteArray bytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
  data->setData(kRtfMimeType, bytes);
  data->setData(QStringLiteral("application/rtf"), bytes);
  return data;
}

bool TTemplateEditor::canInsertFromMimeData(const QMimeData* source) const {
  // Files dropped from the shell open as templates in the window, they are
  // not pasted as their names.
  const bool rtf = !RtfFormatOf(source).isEmpty();
  if (source->hasUrls() && !source->hasText() && !rtf) return false;
  return rtf || QTextEdit::canInsertFromMimeData(source);
}

void TTemplateEditor::insertFromMimeData(const QMimeData* source) {
  if (const QString type = RtfFormatOf(source); !type.isEmpty()) {
    const QByteArray rtf = source->data(type);
    QTextCursor cursor = textCursor();
    InsertRtfAtCursor(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

void TTemplateEditor::PasteAs(const QString& mime_type) {
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  if (clip == nullptr || !clip->hasFormat(mime_type)) return;
  QMimeData only;
  if (mime_type == QLatin1String("text/plain")) only.setText(clip->text());
  else if (mime_type == QLatin1String("text/html")) only.setHtml(clip->html());
  else only.setData(mime_type, clip->data(mime_type));
  insertFromMimeData(&only);
}

void TTemplateEditor::focusInEvent(QFocusEvent* e) {
  QTextEdit::focusInEvent(e);
  emit FocusEntered(this);
}

void TTemplateEditor::wheelEvent(QWheelEvent* e) {
  if (e->buttons() & Qt::LeftButton) {
    e->accept();
    return;
  }
  QTextEdit::wheelEvent(e);
}

}  // namespace pel::printtemplates::window
