/*
 * Recolours edit controls through their palette, admitting them by exact run-time class; the outer
 * function adds the multi-line edit and hands everything else on.
 */
#include "ui/recordcontrols/edit_colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <typeinfo>

#include "ui/recordcontrols/DFDEdit.h"

namespace ui {

namespace {

template <typename... Classes>
bool is_exactly(const QWidget* w) {
  // Compares the dynamic type, so a subclass does not match. The pointer must not be null; both
  // callers check it first.
  return ((typeid(*w) == typeid(Classes)) || ...);
}

void paint(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  // Text fields draw their background from Base and button-like controls from Button, so both are
  // set.
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

void SetEditControlColor(QWidget* control, const QColor& color) {
  if (control == nullptr) return;
  if (is_exactly<TDFDNumEdit, TDFDStrEdit, TDFDCmbBxEdit, TDFDYesNoEdit, TDFDDateEdit, TDFDStrMaskEdit, QLineEdit,
                 QComboBox, QCheckBox, QPlainTextEdit>(control))
    paint(control, color);
}

void SetEditColor(QWidget* control, const QColor& color) {
  if (control == nullptr) return;
  if (is_exactly<QTextEdit>(control)) {
    paint(control, color);
    return;
  }
  SetEditControlColor(control, color);
}

}  // namespace ui
