/*
 * Settles which range of months a caller may work with, opening a dialog only when there is a real
 * choice. ResolvePeriodRange() compares the limits with the current period first, and shows
 * TF_VyberObecObdobi only if the current period lies within a range of more than one month. The
 * radio buttons decide whether the pickers are open for editing and, in ChosenRange(), whether
 * they are read at all.
 */
#include "ui/dialogs/F_ObecObd.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"

namespace ui {

using pel::core::TYPOBDOBI;

namespace {
// Makes periods comparable as numbers: December 2023 is 202312 and sorts before January 2024,
// 202401.
int key(TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

void internal_error(const std::string& detail) {
  platform::Message m;
  m.caption = "Interní chyba";
  m.text = "Interní chyba - nesprávně zvoleny parametry\rInformujte prosím naši firmu\r" + detail;
  m.kind = 'E';
  m.style = platform::MessageStyle::InformForm;
  platform::dialog_host().show_message(m);
}

// The month is clamped because QDate is invalid for a month outside 1 to 12; a month 13 is shown
// as December.
QDate first_day(TYPOBDOBI p) { return QDate(p.ROK, std::clamp<int>(p.MES, 1, 12), 1); }
}  // namespace

TF_VyberObecObdobi::TF_VyberObecObdobi(TYPOBDOBI from, TYPOBDOBI to, TYPOBDOBI current, QWidget* parent)
    : QDialog(parent), from_(from), to_(to), current_(current) {
  setObjectName(QStringLiteral("F_VyberObecObdobi"));
  setWindowTitle(QString::fromUtf8("Výběr období"));
  auto* g = new QGridLayout(this);
  RbAktualni = new QRadioButton(QString::fromUtf8("Aktuální období"), this);
  RbAktualni->setObjectName(QStringLiteral("RbAktualni"));
  RbAktualni->setChecked(true);
  RbObdobi = new QRadioButton(QString::fromUtf8("Období"), this);
  RbObdobi->setObjectName(QStringLiteral("RbObdobi"));
  auto picker = [&](const char* name, const char* format) {
    auto* d = new QDateEdit(this);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QString::fromLatin1(format));
    // The limits are whole years: a range from 5/2023 to 2/2024 lets the pickers run from January
    // 2023 to December 2024.
    d->setDateRange(QDate(from_.ROK, 1, 1), QDate(to_.ROK, 12, 31));
    return d;
  };
  DtMesicOd = picker("DtMesicOd", "MM");
  DtRokOd = picker("DtRokOd", "yyyy");
  DtMesicDo = picker("DtMesicDo", "MM");
  DtRokDo = picker("DtRokDo", "yyyy");
  BtOk = new QPushButton(QStringLiteral("OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtStorno->setObjectName(QStringLiteral("BtStorno"));
  g->addWidget(RbAktualni, 0, 0, 1, 2);
  g->addWidget(RbObdobi, 1, 0, 1, 2);
  g->addWidget(DtMesicOd, 2, 0);
  g->addWidget(DtRokOd, 2, 1);
  g->addWidget(DtMesicDo, 3, 0);
  g->addWidget(DtRokDo, 3, 1);
  g->addWidget(BtOk, 4, 0);
  g->addWidget(BtStorno, 4, 1);
  // The two radio buttons exclude each other, so this one signal reports a switch in either
  // direction.
  connect(RbAktualni, &QRadioButton::toggled, this, [this] { enablePickers(); });
  connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtStorno, &QPushButton::clicked, this, &QDialog::reject);
  // RbAktualni was checked before the signal was connected, so the first state of the pickers has
  // to be set here.
  enablePickers();
}

void TF_VyberObecObdobi::enablePickers() {
  const bool own = RbObdobi->isChecked();
  for (QDateEdit* d : {DtMesicOd, DtRokOd, DtMesicDo, DtRokDo}) d->setEnabled(own);
  // Each switch resets the dates, so months picked under "Období" are lost after going to
  // "Aktuální období" and back.
  const TYPOBDOBI a = own ? from_ : current_, b = own ? to_ : current_;
  DtMesicOd->setDate(first_day(a));
  DtRokOd->setDate(first_day(a));
  DtMesicDo->setDate(first_day(b));
  DtRokDo->setDate(first_day(b));
}

void TF_VyberObecObdobi::ChosenRange(TYPOBDOBI& from, TYPOBDOBI& to) const {
  if (RbAktualni->isChecked()) {
    from = to = current_;
    return;
  }
  // Each picker holds a full date but shows one part of it, so the month comes from one picker and
  // the year from its neighbour.
  TYPOBDOBI a{static_cast<std::uint8_t>(DtMesicOd->date().month()), static_cast<std::uint16_t>(DtRokOd->date().year())};
  TYPOBDOBI b{static_cast<std::uint8_t>(DtMesicDo->date().month()), static_cast<std::uint16_t>(DtRokDo->date().year())};
  // A reversed choice is put in order rather than refused: 5/2024 to 2/2024 becomes 2/2024 to
  // 5/2024.
  if (key(b) < key(a)) std::swap(a, b);
  from = a;
  to = b;
}

void TF_VyberObecObdobi::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  pel::core::SetNotesWindowTopmost(this, true);
}

int ResolvePeriodRange(TYPOBDOBI& from, TYPOBDOBI& to, TYPOBDOBI current) {
  if (key(from) > key(to)) {
    internal_error("(OdObdobi > DoObdobi)");
    return 0;
  }
  // A one-month range leaves nothing to choose, so no dialog opens; that month must be the current
  // one.
  if (key(from) == key(to)) {
    if (key(from) != key(current)) {
      internal_error("(OdObdobi = DoObdobi) <> AktObdobi");
      return -1;
    }
    from = to = current;
    return 1;
  }
  if (key(from) <= key(current) && key(current) <= key(to)) {
    TF_VyberObecObdobi d(from, to, current);
    const bool ok = d.exec() == QDialog::Accepted;
    // The picked range is written to from and to on Storno as well, so callers must go by the
    // return value.
    d.ChosenRange(from, to);
    return ok ? 1 : -1;
  }
  internal_error("(OdObdobi > AktObdobi) nebo (AktObdobi > DoObdobi)");
  return -1;
}

}  // namespace ui
