#include "reports/levies/forms/F_Mesic.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_NUM.h"

namespace pel::reports {

void ChooseAvailableMonthsInit(int count, TAvailableMonths& months) {
  months.fill(0);
  for (int m = 1; m <= std::min(count, 12); ++m) months[static_cast<std::size_t>(m - 1)] = 1;
}

bool ChooseMonthForReport(std::uint8_t& month, TAvailableMonths months) {
  if (month == 0) month = 1;
  if (month > 12) month = 12;
  int available = 0;
  std::uint8_t only = 0;
  for (std::uint8_t m = 1; m <= 12; ++m) {
    if (months[m - 1]) {
      ++available;
      only = m;
    }
  }
  if (available == 0) {
    core::InformOk("Chyba", "Není k dispozici žádný měsíc na výběr");
    return false;
  }
  if (available == 1) {
    month = only;
    return true;
  }
  TF_VyberMesic form(nullptr, months, month);
  const bool ok = form.exec() == QDialog::Accepted;
  month = form.ChosenMonth();
  return ok;
}

namespace {
// The form's pale yellow (the stored colour 14811135 is blue-green-red).
const QColor kFormColour(0xFF, 0xFF, 0xE1);
}  // namespace

namespace {
std::array<bool, 13> TwelveMonths(const TAvailableMonths& months) {
  std::array<bool, 13> all{};
  for (std::size_t m = 0; m < months.size(); ++m) all[m] = months[m] != 0;
  return all;
}
}  // namespace

TF_VyberMesic::TF_VyberMesic(QWidget* owner, const TAvailableMonths& months, std::uint8_t month)
    : QDialog(owner), proposed_(month), chosen_(month) {
  Build(TwelveMonths(months), 0);
}

TF_VyberMesic::TF_VyberMesic(QWidget* owner, const std::array<bool, 13>& months, int year, std::uint8_t month)
    : QDialog(owner), proposed_(month), chosen_(month) {
  Build(months, year + 1);
}

void TF_VyberMesic::Build(const std::array<bool, 13>& months, int next_year) {
  setObjectName(QStringLiteral("F_VyberMesic"));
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
  // "01/2027" needs the wider boxes.
  const int box = months[12] ? 77 : 57;
  P_AktMes->setGeometry(128, 22, box, 25);
  P_AktMes->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  P_AktMes->setAlignment(Qt::AlignCenter);
  P_AktMes->setAutoFillBackground(true);
  rb_OstatniMes = new QRadioButton(QString::fromUtf8("Ostatní"), gb_VyberMesic);
  rb_OstatniMes->setObjectName(QStringLiteral("rb_OstatniMes"));
  rb_OstatniMes->setGeometry(16, 58, 100, 21);
  cb_Mesic = new QComboBox(gb_VyberMesic);
  cb_Mesic->setObjectName(QStringLiteral("cb_Mesic"));
  cb_Mesic->setEditable(false);
  cb_Mesic->setGeometry(128, 56, box, 25);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setGeometry(88, 112, 75, 25);
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_Storno->setGeometry(190, 112, 75, 25);

  P_AktMes->setText(QString::number(proposed_));
  bool selected = false;
  for (std::uint8_t m = 1; m <= 13; ++m) {
    if (!months[m - 1] || (m == 13 && next_year == 0)) continue;
    cb_Mesic->addItem(m == 13 ? QStringLiteral("01/") + QString::number(next_year) : QString::number(m));
    // The selection ends on the last available month not later than the proposal.
    if (m <= proposed_) {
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

  if (proposed_ >= 1 && proposed_ <= (next_year != 0 ? 13 : 12) && months[proposed_ - 1]) {
    rb_AktualniMesic->setChecked(true);
    rb_AktualniMesicClick();
  } else {
    rb_AktualniMesic->setEnabled(false);
    P_AktMes->setEnabled(false);
    rb_OstatniMes->setChecked(true);
    rb_OstatniMesClick();
  }
}

void TF_VyberMesic::rb_AktualniMesicClick() {
  QPalette pal = P_AktMes->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Light));
  P_AktMes->setPalette(pal);
  cb_Mesic->setEnabled(false);
  cb_Mesic->setFocusPolicy(Qt::NoFocus);
}

void TF_VyberMesic::rb_OstatniMesClick() {
  QPalette pal = P_AktMes->palette();
  pal.setColor(QPalette::Window, palette().color(QPalette::Button));
  P_AktMes->setPalette(pal);
  cb_Mesic->setEnabled(true);
  cb_Mesic->setFocusPolicy(Qt::StrongFocus);
}

void TF_VyberMesic::b_OKClick() {
  if (rb_AktualniMesic->isChecked()) {
    chosen_ = proposed_;
  } else if (rb_OstatniMes->isChecked()) {
    const std::string text = cb_Mesic->currentText().toStdString();
    if (text.starts_with("01/")) {
      chosen_ = 13;
      return;
    }
    int code = 0;
    chosen_ = static_cast<std::uint8_t>(core::ValInt(text, code));
  }
}

void TF_VyberMesic::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
}

}  // namespace pel::reports
