#pragma once
// A rich-text editor of the template window: copies and takes "text/rtf"
// on the clipboard (through the RTF converter), so formatting and pictures
// travel between the template parts, the output and word processors; tells
// the window when it gets the focus; ignores the mouse wheel while the left
// button is held; passes dropped files on to the window.

#include <QTextEdit>

namespace pel::printtemplates::window {

class TTemplateEditor : public QTextEdit {
  Q_OBJECT
 public:
  explicit TTemplateEditor(QWidget* parent = nullptr);

  // The paste of a chosen format: "text/rtf", "text/html" or "text/plain".
  void PasteAs(const QString& mime_type);

 signals:
  void FocusEntered(TTemplateEditor* editor);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void focusInEvent(QFocusEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
};

}  // namespace pel::printtemplates::window
