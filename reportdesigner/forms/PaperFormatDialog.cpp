#include "reportdesigner/forms/PaperFormatDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "reportdesigner/forms/PaperGeometry.h"

namespace pel::reportdesigner::forms {

TFormatDlg::TFormatDlg(const reportengine::TFormatPapiru& format, bool editable, int unit, QWidget* parent)
    : QDialog(parent), unit_(unit) {
  setObjectName("FormatDlg");
  setWindowTitle(QString::fromUtf8("Formát papíru"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(QString::fromStdString(format.name), this);
  name_->setObjectName("EditNazev");
  name_->setMaxLength(31);
  auto spin = [this](const char* name, int value) {
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    s->setRange(1, 99999);
    s->setValue(ToDisplay(unit_, value));
    return s;
  };
  width_ = spin("SESirka", format.width);
  height_ = spin("SEVyska", format.height);
  const QString unit_label = "(" + QString::fromStdString(UnitItems()[static_cast<std::size_t>(
                                        unit >= 0 && unit < 5 ? unit : 0)]) + ")";
  auto label = [this](const char* name, const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
  };
  form->addRow(label("LabelNazev", "Název formátu:", name_), name_);
  form->addRow(label("LabelSirka", "Šířka papíru:", width_), width_);
  form->addRow(label("LabelVyska", "Výška papíru:", height_), height_);
  auto* unit_text = new QLabel(unit_label, this);
  unit_text->setObjectName("LabelJednotky");
  form->addRow(QString(), unit_text);
  top->addLayout(form);
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(width_), static_cast<QWidget*>(height_)})
    w->setEnabled(editable);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("Konec"), this);
  ok->setObjectName("OKBtn");
  auto* cancel = new QPushButton(QString::fromUtf8("Zpět"), this);
  cancel->setObjectName("CancelBtn");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

reportengine::TFormatPapiru TFormatDlg::Format() const {
  return {name_->text().toStdString(), FromDisplay(unit_, width_->value()), FromDisplay(unit_, height_->value())};
}

}  // namespace pel::reportdesigner::forms
