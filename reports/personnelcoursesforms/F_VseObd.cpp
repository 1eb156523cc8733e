/*
 * Lets the user choose between all records and a range of months, in a modal dialog of fixed size.
 * The constructor starts the spins from today's month and the widest range, and the radio buttons
 * switch the period controls on and off. OK, Storno and the window's close button each pass the
 * same order check before the dialog may close. The stored range changes only on OK with the
 * period chosen, so in the other cases the caller gets back what it passed in.
 */
#include "reports/personnelcoursesforms/F_VseObd.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::reports::personnelcoursesforms {

namespace {

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Puts the year before the month so that plain integers compare in time order: 12/2025 gives
// 202512, which is less than 202601 for 1/2026.
int Key(int month, int year) { return year * 100 + month; }

}  // namespace

bool ShowAllOrPeriodForm(core::TYPOBDOBI today, core::TYPOBDOBI& from, core::TYPOBDOBI& to) {
  TF_VyberVseNeboObdobi form(nullptr, today, from, to);
  const bool ok = form.exec() == QDialog::Accepted;
  // Copied back after Storno as well, which is harmless because from_ and to_ then still hold the
  // values given.
  from = form.From();
  to = form.To();
  return ok;
}

TF_VyberVseNeboObdobi::TF_VyberVseNeboObdobi(QWidget* owner, core::TYPOBDOBI today, core::TYPOBDOBI from,
                                             core::TYPOBDOBI to)
    : QDialog(owner), today_(today), from_(from), to_(to) {
  setObjectName(QStringLiteral("F_VyberVseNeboObdobi"));
  setWindowTitle(QString::fromUtf8("Výběr všech záznamů nebo za období"));
  setModal(true);
  setFixedSize(564, 232);
  setStyleSheet(QStringLiteral("QDialog#F_VyberVseNeboObdobi { background-color: #FFFFCA; }"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(16);
  setFont(font);

  gb_VyberObdobi = Named(new QGroupBox(QString::fromUtf8("Vyberte období"), this), "gb_VyberObdobi");
  gb_VyberObdobi->setGeometry(16, 16, 401, 193);
  rb_VsechnyZaznamy = Named(new QRadioButton(QString::fromUtf8("Všechny záznamy"), gb_VyberObdobi), "rb_VsechnyZaznamy");
  rb_VsechnyZaznamy->setGeometry(16, 28, 360, 22);
  rb_Obdobi = Named(new QRadioButton(QString::fromUtf8("Záznamy v období"), gb_VyberObdobi), "rb_Obdobi");
  rb_Obdobi->setGeometry(16, 56, 360, 22);
  // Checked before the toggled signal is connected below, so this call does not reach
  // EnablePeriod. The constructor therefore calls it explicitly at its end.
  rb_VsechnyZaznamy->setChecked(true);

  const auto label = [this](const char* text, const char* name, int x, int y) {
    QLabel* l = Named(new QLabel(QString::fromUtf8(text), gb_VyberObdobi), name);
    l->setGeometry(x, y, 60, 20);
    return l;
  };
  L_OdMes = label("Měsíc", "L_OdMes", 56, 96);
  L_OdRok = label("Rok", "L_OdRok", 116, 96);
  L_DoMes = label("Měsíc", "L_DoMes", 246, 96);
  L_DoRok = label("Rok", "L_DoRok", 306, 96);
  L_Od = label("Od", "L_Od", 16, 124);
  L_Do = label("Do", "L_Do", 206, 124);
  const auto spin = [this](const char* name, int x, int low, int high) {
    QSpinBox* s = Named(new QSpinBox(gb_VyberObdobi), name);
    s->setGeometry(x, 120, x % 10 == 6 ? 50 : 70, 26);
    // The range has to be set before any value: a new QSpinBox allows 0 to 99 and would cut the
    // year 2026 down to 99.
    s->setRange(low, high);
    return s;
  };
  se_OdMes = spin("se_OdMes", 56, 1, 12);
  // Both year spins are limited to the years of the given range, so a year of today outside it is
  // moved to the nearer limit by setValue below.
  se_OdRok = spin("se_OdRok", 116, from.ROK, to.ROK);
  se_DoMes = spin("se_DoMes", 246, 1, 12);
  se_DoRok = spin("se_DoRok", 306, from.ROK, to.ROK);
  se_OdMes->setValue(today.MES);
  se_OdRok->setValue(today.ROK);
  se_DoMes->setValue(today.MES);
  se_DoRok->setValue(today.ROK);
  // For today 5/2026 and a range of 1/2025 to 12/2026 the spins show 1/2026 to 5/2026. If the
  // range itself starts in 3/2026, they show 3/2026 to 5/2026.
  if (today.ROK == to.ROK) {
    // The year of the range's end: from its start (or January) to today.
    se_OdMes->setValue(from.ROK == to.ROK ? from.MES : 1);
    se_OdRok->setValue(to.ROK);
  }

  b_OK = Named(new QPushButton(QStringLiteral("OK"), this), "b_OK");
  b_OK->setGeometry(440, 40, 100, 30);
  b_OK->setDefault(true);
  b_Storno = Named(new QPushButton(QStringLiteral("Storno"), this), "b_Storno");
  b_Storno->setGeometry(440, 84, 100, 30);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  connect(rb_VsechnyZaznamy, &QRadioButton::toggled, this, [this](bool all) { EnablePeriod(!all); });
  EnablePeriod(false);
}

void TF_VyberVseNeboObdobi::EnablePeriod(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{L_Od, L_Do, L_OdMes, L_DoMes, L_OdRok, L_DoRok, se_OdMes, se_DoMes,
                                                    se_OdRok, se_DoRok})
    w->setEnabled(on);
}

bool TF_VyberVseNeboObdobi::FormCloseQuery() {
  // Equal months pass, so a single month is a valid period. 5/2026 to 4/2026 compares 202605 with
  // 202604 and brings the message.
  if (Key(se_OdMes->value(), se_OdRok->value()) <= Key(se_DoMes->value(), se_DoRok->value())) return true;
  platform::show_message("", "Hodnota Od musí být menší nebo rovna hodnotě Do", 'W');
  return false;
}

void TF_VyberVseNeboObdobi::accept() {
  if (!FormCloseQuery()) return;
  // With all records chosen the spins are ignored and the range stays as given. The narrowing
  // casts lose nothing for the month, which its spin keeps within 1 to 12.
  if (rb_Obdobi->isChecked()) {
    from_ = {static_cast<std::uint8_t>(se_OdMes->value()), static_cast<std::uint16_t>(se_OdRok->value())};
    to_ = {static_cast<std::uint8_t>(se_DoMes->value()), static_cast<std::uint16_t>(se_DoRok->value())};
  }
  QDialog::accept();
}

// Qt also calls this for the Escape key, so that way out is held to the same check as the Storno
// button.
void TF_VyberVseNeboObdobi::reject() {
  if (!FormCloseQuery()) return;
  QDialog::reject();
}

void TF_VyberVseNeboObdobi::closeEvent(QCloseEvent* event) {
  // Tested before the base handler, which would itself call reject(). Ignoring the event here
  // keeps the dialog open and shows the message once for one attempt.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TF_VyberVseNeboObdobi::showEvent(QShowEvent* event) {
  core::SetNotesWindowTopmost(this, false);
  QDialog::showEvent(event);
}

}  // namespace pel::reports::personnelcoursesforms
