/*
 * Gives controls their editable or locked appearance through the palette and reads it back.
 * SetControlReadOnly picks the treatment by class and SetGroupEditable does the same for a whole
 * group; ShownColour looks at the palette roles these two write.
 */
#include "sickleave/forms/ControlLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <typeinfo>

#include "ui/recordcontrols/DFDEdit.h"

namespace pel::sickleave::forms {

namespace {

// Sets both roles because an edit is drawn on Base while a drop-down list may be drawn as a
// button.
void Paint(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colour);
  p.setColor(QPalette::Button, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

QColor ColourOf(unsigned bgr) {
  // Red sits in the lowest byte: 0xC1DCC0 gives red 192, green 220, blue 193.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

void SetControlReadOnly(QWidget* control, bool read_only) {
  if (control == nullptr) return;
  try {
    const QColor colour = read_only ? ColourOf(kReadOnlyColour) : QColor(Qt::white);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      // Null for a plain combo box, which then gets the colour and focus policy but no read-only
      // flag.
      auto* bound = dynamic_cast<ui::TDFDCmbBxEdit*>(combo);
      if (!read_only && combo->isEditable()) combo->setEditable(false);
      Paint(combo, colour);
      combo->setFocusPolicy(Qt::StrongFocus);
      if (bound != nullptr) bound->SetReadOnly(read_only);
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setReadOnly(read_only);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      memo->setReadOnly(read_only);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
      rich->setReadOnly(read_only);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
      spin->setReadOnly(read_only);
    } else if (typeid(*control) == typeid(QCheckBox)) {
      control->setEnabled(!read_only);
      return;
    } else {
      return;
    }
    Paint(control, colour);
    control->setFocusPolicy(Qt::StrongFocus);
  } catch (...) {
    // The look is a courtesy: a control that cannot take it keeps its own.
  }
}

void SetGroupEditable(QWidget* group, bool editable) {
  if (group == nullptr) return;
  QPalette p = group->palette();
  p.setColor(QPalette::Window,
             editable ? ColourOf(kEditableGroupColour) : QApplication::palette().color(QPalette::Button));
  group->setPalette(p);
  group->setAutoFillBackground(true);
  // Disabling the group disables its children too; a child disabled on its own stays so when the
  // group is enabled again.
  group->setEnabled(editable);
}

QColor ShownColour(const QWidget* control) {
  // The control must not be null. Only a QGroupBox is read by its Window role.
  if (qobject_cast<const QGroupBox*>(control) != nullptr) return control->palette().color(QPalette::Window);
  return control->palette().color(QPalette::Base);
}

}  // namespace pel::sickleave::forms
