/*
 * Turns a count of days back or a pair of dates into one confirmed range, inside a modal dialog.
 * Editing a field selects its radio button, so the mode follows the field last touched. OK hands
 * the mode, the fields and the current moment to ConfirmDzdpnRange and closes the dialog when that
 * confirms; a refusal is passed to the warning callback and leaves the dialog open. The outcome
 * stays in choice_, which a new showing empties, so a caller reads it after exec() returns.
 */
#include "clients/zorvik/forms/DZDPNForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace pel::clients::zorvik::forms {
namespace {
// Day 0 of the date-time numbers: 1.0 is 31.12.1899 and 2.0 is 1.1.1900.
const QDate kDateTimeZero(1899, 12, 30);
}

// The floor drops the time of day: 45000.75 becomes day 45000, which is 15.3.2023.
QDate DateOfDateTime(double value) { return kDateTimeZero.addDays(static_cast<qint64>(std::floor(value))); }
double DateTimeOfDate(const QDate& date) { return static_cast<double>(kDateTimeZero.daysTo(date)); }

TDZDPNForm::TDZDPNForm(std::function<void(const std::string&, const void*)> warn, std::function<double()> now,
                       QWidget* parent)
    : QDialog(parent), warn_(std::move(warn)), now_(std::move(now)) {
  setObjectName("DZDPNForm");
  setWindowTitle(QString::fromUtf8("DZDPN počet dnů :"));
  setModal(true);
  auto* title = new QLabel(QString::fromUtf8("Zadejte rozsah dnů, za které chcete zjistit data pracovní neschopnosti :"));
  title->setObjectName("LbZadejte");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  days_ = new QComboBox;
  days_->setObjectName("CbPocetDnu");
  days_->setEditable(true);
  for (int d = 31; d >= 1; --d) days_->addItem(QString::number(d));
  by_days_ = new QRadioButton(QString::fromUtf8("počet dnů zpět :"));
  by_days_->setObjectName("RbPocetDnu");
  by_dates_ = new QRadioButton(QString::fromUtf8("Od :"));
  by_dates_->setObjectName("RbOd");
  od_ = new QDateEdit;
  od_->setObjectName("DtOd");
  od_->setCalendarPopup(true);
  do_ = new QDateEdit;
  do_->setObjectName("DtDo");
  do_->setCalendarPopup(true);
  auto* note = new QLabel(QString::fromUtf8("Pozn.: nesmí být zadáno více než 31 dní  rozsahu. \n"
                                            "Na stejný rozsah se můžete ptát pouze jednou denně."));
  note->setObjectName("LbPozn");
  auto* cancel = new QPushButton(QString::fromUtf8("Z&rušit"));
  cancel->setObjectName("BtZrusit");
  auto* ok = new QPushButton("OK");
  ok->setObjectName("BtOK");
  ok->setDefault(true);

  auto* grid = new QGridLayout;
  grid->addWidget(by_days_, 0, 0);
  grid->addWidget(days_, 0, 1);
  grid->addWidget(new QLabel("nebo"), 1, 0);
  grid->addWidget(by_dates_, 2, 0);
  grid->addWidget(od_, 2, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("Do :")), 3, 0);
  grid->addWidget(do_, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(grid);
  layout->addWidget(note);
  layout->addLayout(buttons);
  setTabOrder(days_, by_days_);
  setTabOrder(by_days_, by_dates_);
  setTabOrder(by_dates_, od_);
  setTabOrder(od_, do_);
  setTabOrder(do_, cancel);
  setTabOrder(cancel, ok);

  ResetRange();
  connect(days_, &QComboBox::editTextChanged, this, [this] { by_days_->setChecked(true); });
  connect(od_, &QDateEdit::dateChanged, this, [this] { by_dates_->setChecked(true); });
  connect(do_, &QDateEdit::dateChanged, this, [this] { by_dates_->setChecked(true); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    choice_.confirmed = false;
    reject();
  });
  connect(ok, &QPushButton::clicked, this, &TDZDPNForm::OkClick);
}

void TDZDPNForm::ResetRange() {
  // Without the blockers the new dates would emit dateChanged, and its handler would switch the
  // mode to the two dates.
  const QSignalBlocker b1(days_), b2(od_), b3(do_);
  // Read once for both fields, so midnight passing between two readings cannot make the range a
  // day longer.
  const double now = now_();
  days_->setEditText("31");
  // At 45000.75 the fields show 12.2.2023 (day 44969) and 15.3.2023.
  od_->setDate(DateOfDateTime(now - 31));
  do_->setDate(DateOfDateTime(now));
  by_days_->setChecked(true);
}

void TDZDPNForm::showEvent(QShowEvent* event) {
  // A range confirmed earlier must not outlive a new showing, else closing with Esc would leave
  // confirmed() true.
  choice_ = {};
  QDialog::showEvent(event);
}

void TDZDPNForm::OkClick() {
  // The moment is read anew at the press, since the dialog may have stood open for long.
  choice_ = ConfirmDzdpnRange(by_days_->isChecked(), days_->currentText().toStdString(),
                              DateTimeOfDate(od_->date()), DateTimeOfDate(do_->date()), now_());
  if (!choice_.confirmed) {
    if (warn_) warn_(choice_.warning, this);
    return;
  }
  accept();
}

}  // namespace pel::clients::zorvik::forms
