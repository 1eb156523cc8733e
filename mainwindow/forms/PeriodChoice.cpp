#include "mainwindow/forms/PeriodChoice.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/qt_dialog_host.h"

namespace pel::mainwindow {

namespace {

const char* const kStateNames[] = {"IN - před výpočtem", "OUT - po výpočtu", "IPE - personální in"};

}  // namespace

bool ChoosePeriodAndState(QWidget* parent, const std::string& prompt, int /*user_type*/, int first_state,
                          int last_state, int& month, int& state) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("F_VyberObdobiStav"));
  dialog.setWindowTitle(QString::fromUtf8("Vyberte období a stav"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(::ui::message_text(prompt), &dialog);
  label->setObjectName(QStringLiteral("L_Vyzva"));
  layout->addWidget(label);
  auto* form = new QFormLayout;
  auto* months = new QComboBox(&dialog);
  months->setObjectName(QStringLiteral("cb_Mesic"));
  for (int m = 1; m <= 13; ++m) months->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
  months->setCurrentIndex(months->findData(month));
  auto* states = new QComboBox(&dialog);
  states->setObjectName(QStringLiteral("cb_Stav"));
  for (int s = std::max(first_state, 1); s <= std::min(last_state, 3); ++s)
    states->addItem(QString::fromUtf8(kStateNames[s - 1]), s);
  states->setCurrentIndex(states->findData(state));
  form->addRow(QString::fromUtf8("Měsíc:"), months);
  form->addRow(QString::fromUtf8("Stav:"), states);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("b_OK"));
  QPushButton* cancel = buttons->addButton(QString::fromUtf8("Storno"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("b_Storno"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || months->currentIndex() < 0 || states->currentIndex() < 0) return false;
  month = months->currentData().toInt();
  state = states->currentData().toInt();
  return true;
}

}  // namespace pel::mainwindow
