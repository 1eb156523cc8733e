#include "reports/levies/forms/F_Obdobi.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "core/app/message_box.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::reports {

bool AskReportMonthRange(int current_month, int& first_month, int& last_month, bool prefer_current) {
  if (current_month <= 1) {
    first_month = last_month = 1;
    return true;
  }
  TF_VyberObdobi form(nullptr, prefer_current, current_month);
  if (form.exec() != QDialog::Accepted) return false;
  first_month = form.FirstMonth();
  last_month = form.LastMonth();
  return true;
}

bool ShowMonthsFromToForm(int& first_month, int& last_month) {
  if (last_month < 2) {
    first_month = last_month = 1;
    return true;
  }
  TF_VyberObdobi form(nullptr, last_month);
  const bool ok = form.exec() == QDialog::Accepted;
  first_month = form.FirstMonth();
  last_month = form.LastMonth();
  return ok;
}

TF_VyberObdobi::TF_VyberObdobi(QWidget* owner, int highest_month) : TF_VyberObdobi(owner, false, highest_month) {
  months_only_ = true;
  setWindowTitle(QString::fromUtf8("Sestava bude vytvořena za měsíce"));
  rb_AktualniMesic->hide();
  rb_Obdobi->hide();
  rb_Obdobi->setChecked(true);
  for (QSpinBox* s : {se_Od, se_Do}) s->setEnabled(true);
  for (QLabel* l : {L_Od, L_Do}) l->setEnabled(false);
  first_ = 1;
  last_ = highest_month;
}

TF_VyberObdobi::TF_VyberObdobi(QWidget* owner, bool prefer_current, int current_month)
    : QDialog(owner), current_(current_month) {
  setObjectName(QStringLiteral("F_VyberObdobi"));
  setWindowTitle(QString::fromUtf8("Sestava bude vytvořena za období"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(353, 149);

  gb_VyberObdobi = new QGroupBox(QString::fromUtf8("Vyberte období"), this);
  gb_VyberObdobi->setObjectName(QStringLiteral("gb_VyberObdobi"));
  gb_VyberObdobi->setGeometry(8, 4, 337, 97);
  rb_AktualniMesic = new QRadioButton(QString::fromUtf8("Aktuální měsíc"), gb_VyberObdobi);
  rb_AktualniMesic->setObjectName(QStringLiteral("rb_AktualniMesic"));
  rb_AktualniMesic->setGeometry(16, 24, 130, 21);
  rb_Obdobi = new QRadioButton(QString::fromUtf8("Období"), gb_VyberObdobi);
  rb_Obdobi->setObjectName(QStringLiteral("rb_Obdobi"));
  rb_Obdobi->setGeometry(16, 58, 90, 21);
  L_Od = new QLabel(QStringLiteral("Od"), gb_VyberObdobi);
  L_Od->setObjectName(QStringLiteral("L_Od"));
  L_Od->setGeometry(112, 60, 20, 17);
  se_Od = new QSpinBox(gb_VyberObdobi);
  se_Od->setObjectName(QStringLiteral("se_Od"));
  se_Od->setGeometry(136, 56, 50, 25);
  L_Do = new QLabel(QStringLiteral("Do"), gb_VyberObdobi);
  L_Do->setObjectName(QStringLiteral("L_Do"));
  L_Do->setGeometry(204, 60, 20, 17);
  se_Do = new QSpinBox(gb_VyberObdobi);
  se_Do->setObjectName(QStringLiteral("se_Do"));
  se_Do->setGeometry(228, 56, 50, 25);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setGeometry(88, 112, 75, 25);
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_Storno->setGeometry(190, 112, 75, 25);

  // The months run to the current one (13 in the annual close).
  for (QSpinBox* s : {se_Od, se_Do}) s->setRange(1, std::max(1, current_month));
  se_Od->setValue(1);
  se_Do->setValue(current_month);
  rb_AktualniMesic->setChecked(true);
  rb_AktualniMesicClick();

  connect(rb_AktualniMesic, &QRadioButton::clicked, this, [this] { rb_AktualniMesicClick(); });
  connect(rb_Obdobi, &QRadioButton::clicked, this, [this] { rb_ObdobiClick(); });
  connect(b_OK, &QPushButton::clicked, this, [this] { accept(); });
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);

  if (current_month <= 1) {
    rb_Obdobi->setEnabled(false);
  } else if (!prefer_current) {
    rb_Obdobi->setChecked(true);
    rb_ObdobiClick();
  }
}

void TF_VyberObdobi::rb_AktualniMesicClick() {
  for (QWidget* w : {static_cast<QWidget*>(L_Od), static_cast<QWidget*>(L_Do), static_cast<QWidget*>(se_Od),
                     static_cast<QWidget*>(se_Do)})
    w->setEnabled(false);
}

void TF_VyberObdobi::rb_ObdobiClick() {
  for (QWidget* w : {static_cast<QWidget*>(L_Od), static_cast<QWidget*>(L_Do), static_cast<QWidget*>(se_Od),
                     static_cast<QWidget*>(se_Do)})
    w->setEnabled(true);
}

void TF_VyberObdobi::b_OKClick() {
  if (rb_Obdobi->isChecked()) {
    first_ = se_Od->value();
    last_ = se_Do->value();
  } else {
    first_ = last_ = current_;
  }
}

bool TF_VyberObdobi::RangeTurnedRound() {
  if (!rb_Obdobi->isChecked() || se_Do->value() >= se_Od->value()) return false;
  if (months_only_)
    platform::show_message("", "Hodnota Od musí být menší nebo rovna hodnotě Do", 'W');
  else
    (void)core::ShowInfoBox("Hodnota Od musí být menší nebo rovna hodnotě Do", 'W');
  return true;
}

void TF_VyberObdobi::accept() {
  if (RangeTurnedRound()) return;
  b_OKClick();
  QDialog::accept();
}

void TF_VyberObdobi::reject() {
  if (months_only_) {
    if (RangeTurnedRound()) return;
    b_OKClick();
  }
  QDialog::reject();
}

void TF_VyberObdobi::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
}

}  // namespace pel::reports
