#include "reports/taxdeclarations/forms/F_Mesic13.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_NUM.h"

namespace pel::reports::taxdecl {

namespace {
// The form's pale yellow, as the other month dialog.
const QColor kFormColour(0xFF, 0xFF, 0xE1);
}  // namespace

TF_VyberMesic13::TF_VyberMesic13(QWidget* owner, const TAllowedMonths13& allowed, int year, int current_month)
    : QDialog(owner), current_(current_month), chosen_(current_month) {
  setObjectName(QStringLiteral("F_VyberMesic13"));
  setWindowTitle(QString::fromUtf8("Vyberte měsíc"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(353, 149);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(16);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFormColour);
  setPalette(pal);
  setAutoFillBackground(true);

  gb_VyberMesic = new QGroupBox(QString::fromUtf8("Vyberte měsíc"), this);
  gb_VyberMesic->setObjectName(QStringLiteral("gb_VyberMesic"));
  gb_VyberMesic->setGeometry(8, 4, 337, 97);
  rb_AktualniMesic = new QRadioButton(QString::fromUtf8("Aktuální"), gb_VyberMesic);
  rb_AktualniMesic->setObjectName(QStringLiteral("rb_AktualniMesic"));
  rb_AktualniMesic->setGeometry(16, 24, 100, 21);
  P_AktMes = new QLabel(gb_VyberMesic);
  P_AktMes->setObjectName(QStringLiteral("P_AktMes"));
  P_AktMes->setGeometry(128, 22, 77, 25);
  P_AktMes->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  P_AktMes->setAlignment(Qt::AlignCenter);
  P_AktMes->setAutoFillBackground(true);
  rb_OstatniMes = new QRadioButton(QString::fromUtf8("Ostatní"), gb_VyberMesic);
  rb_OstatniMes->setObjectName(QStringLiteral("rb_OstatniMes"));
  rb_OstatniMes->setGeometry(16, 58, 100, 21);
  cb_Mesic = new QComboBox(gb_VyberMesic);
  cb_Mesic->setObjectName(QStringLiteral("cb_Mesic"));
  cb_Mesic->setEditable(false);
  cb_Mesic->setGeometry(128, 56, 77, 25);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setGeometry(88, 112, 75, 25);
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_Storno->setGeometry(190, 112, 75, 25);

  P_AktMes->setText(QString::number(current_));
  bool selected = false;
  for (int m = 1; m <= 13; ++m) {
    if (!allowed[static_cast<std::size_t>(m - 1)]) continue;
    cb_Mesic->addItem(m == 13 ? QStringLiteral("01/") + QString::number(year + 1) : QString::number(m));
    // The selection ends on the last allowed month not after the current one.
    if (m <= current_) {
      cb_Mesic->setCurrentIndex(cb_Mesic->count() - 1);
      selected = true;
    }
  }
  if (!selected) cb_Mesic->setCurrentIndex(cb_Mesic->count() - 1);

  connect(rb_AktualniMesic, &QRadioButton::clicked, this, [this] { rb_AktualniMesicClick(); });
  connect(rb_OstatniMes, &QRadioButton::clicked, this, [this] { rb_OstatniMesClick(); });
  connect(b_OK, &QPushButton::clicked, this, [this] {
    b_OKClick();
    accept();
  });
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);

  if (current_ >= 1 && current_ <= 13 && allowed[static_cast<std::size_t>(current_ - 1)]) {
    rb_AktualniMesic->setChecked(true);
    rb_AktualniMesicClick();
  } else {
    rb_AktualniMesic->setEnabled(false);
    P_AktMes->setEnabled(false);
    rb_OstatniMes->setChecked(true);
    rb_OstatniMesClick();
  }
}

void TF_VyberMesic13::rb_AktualniMesicClick() {
  QPalette pal = P_AktMes->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Highlight));
  P_AktMes->setPalette(pal);
  cb_Mesic->setEnabled(false);
  cb_Mesic->setFocusPolicy(Qt::NoFocus);
}

void TF_VyberMesic13::rb_OstatniMesClick() {
  QPalette pal = P_AktMes->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Button));
  P_AktMes->setPalette(pal);
  cb_Mesic->setEnabled(true);
  cb_Mesic->setFocusPolicy(Qt::StrongFocus);
}

void TF_VyberMesic13::b_OKClick() {
  if (rb_AktualniMesic->isChecked()) {
    chosen_ = current_;
    return;
  }
  const std::string text = cb_Mesic->currentText().toStdString();
  if (text.find("01/") != std::string::npos) {
    chosen_ = 13;
    return;
  }
  int code = 0;
  const int month = core::ValInt(text, code);
  if (code == 0 && month >= 1 && month <= 12) chosen_ = month;
}

void TF_VyberMesic13::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
}

void InstallMonth13Dialog() {
  (void)SetMonth13Dialog([](int& month, int year, const TAllowedMonths13& allowed) {
    TF_VyberMesic13 form(nullptr, allowed, year, month);
    if (form.exec() != QDialog::Accepted) return false;
    month = form.ChosenMonth();
    return true;
  });
}

}  // namespace pel::reports::taxdecl
