/*
 * Lets the user pick a first and a last month from two identical lists that run from lower to
 * upper. Both OK and Storno end in done(), which checks the pair once OK has been pressed and
 * refuses to close on a bad one. An accepted pair is kept in from_ and to_, and
 * ShowPeriodRangeForm() copies it to the caller's variables only when the dialog was accepted.
 */
#include "ui/dialogs/F_OdObd_DoObd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"

namespace ui {

using pel::core::TYPOBDOBI;

namespace {

int Key(TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

// "MM/RRRR" back into a period; an empty period for anything else.
TYPOBDOBI FromText(const QString& text) {
  // "03/2024" splits into month 3 and year 2024. The empty text of a list without a selection
  // gives a single part and so an empty period.
  const QStringList parts = text.split('/');
  if (parts.size() != 2) return {};
  bool m_ok = false, y_ok = false;
  const int m = parts[0].toInt(&m_ok), y = parts[1].toInt(&y_ok);
  if (!m_ok || !y_ok || m < 1 || m > 12) return {};
  return pel::core::MakePeriod(m, y);
}

}  // namespace

TF_OdObdDoObd::TF_OdObdDoObd(const std::string& caption, TYPOBDOBI lower, TYPOBDOBI upper, TYPOBDOBI from,
                             TYPOBDOBI to, QWidget* parent)
    : QDialog(parent), from_(from), to_(to) {
  setObjectName(QStringLiteral("F_OdObdDoObd"));
  setWindowTitle(QStringLiteral("Výběr:  Od období - Do období"));
  setFixedSize(560, 232);
  auto* g = new QGridLayout(this);
  L_Nadpis = new QLabel(QString::fromStdString(caption), this);
  L_Nadpis->setObjectName(QStringLiteral("L_Nadpis"));
  L_Nadpis->setVisible(!caption.empty());
  g->addWidget(L_Nadpis, 0, 0, 1, 2);
  auto* box = new QGroupBox(QStringLiteral(" Vyberte období: Od - Do "), this);
  box->setObjectName(QStringLiteral("gb_VyberObdobi"));
  auto* b = new QGridLayout(box);
  cb_OdObdobi = new QComboBox(box);
  cb_OdObdobi->setObjectName(QStringLiteral("cb_OdObdobi"));
  cb_DoObdobi = new QComboBox(box);
  cb_DoObdobi->setObjectName(QStringLiteral("cb_DoObdobi"));
  b->addWidget(new QLabel(QStringLiteral("Od"), box), 0, 0);
  b->addWidget(new QLabel(QStringLiteral("Období"), box), 0, 1);
  b->addWidget(cb_OdObdobi, 0, 2);
  b->addWidget(new QLabel(QStringLiteral("Do"), box), 1, 0);
  b->addWidget(new QLabel(QStringLiteral("Období"), box), 1, 1);
  b->addWidget(cb_DoObdobi, 1, 2);
  g->addWidget(box, 1, 0, 1, 2);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  g->addWidget(b_OK, 2, 0);
  g->addWidget(b_Storno, 2, 1);

  // A month past December (the closing of the year) lists nothing after
  // December; a from or to that is not listed starts without a selection.
  int count = 0, from_at = -1, to_at = -1;
  // With a lower month outside 1 to 12 both lists stay empty, and OK cannot pass the check in
  // done().
  if (lower.MES >= 1 && lower.MES <= 12) {
    // count is also the row number of m, which is how from_at and to_at find their rows. The limit
    // of 1200 rows, a hundred years, ends the loop however far away upper is.
    for (TYPOBDOBI m = lower; Key(m) <= Key(upper) && count < 1200; m = pel::core::NextPeriod(m), ++count) {
      const QString text = QString::fromStdString(pel::core::PeriodToSlashText(m));
      cb_OdObdobi->addItem(text);
      cb_DoObdobi->addItem(text);
      if (m == from) from_at = count;
      if (m == to) to_at = count;
    }
  }
  // QComboBox selects the first row added to an empty list by itself, so the index must be set
  // even when it is -1, which clears the selection.
  cb_OdObdobi->setCurrentIndex(from_at);
  cb_DoObdobi->setCurrentIndex(to_at);
  // Up to 25 months open without scrolling, while 26 or more show 24 at a time. An empty list
  // still asks for one row.
  const int rows = count <= 25 ? count : 24;
  cb_OdObdobi->setMaxVisibleItems(rows > 0 ? rows : 1);
  cb_DoObdobi->setMaxVisibleItems(rows > 0 ? rows : 1);
  connect(b_OK, &QPushButton::clicked, this, [this] {
    // Must be set before accept(), which calls done(), where this value decides whether the pair
    // is checked.
    pressed_ = 6;
    accept();
  });
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_OdObdDoObd::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  pel::core::SetNotesWindowTopmost(this, false);
}

// QDialog sends accept() and reject() alike through here, so this one override guards each of
// them. While pressed_ is 2, Storno leaves without a check.
void TF_OdObdDoObd::done(int result) {
  if (pressed_ != 2) {
    const TYPOBDOBI f = FromText(cb_OdObdobi->currentText()), t = FromText(cb_DoObdobi->currentText());
    // An unselected list gives no period: the dialog stays for a choice.
    if (pel::core::IsEmptyPeriod(f) || pel::core::IsEmptyPeriod(t) || Key(f) > Key(t)) {
      (void)pel::core::InformOk("Chyba", "Hodnota Od musí být menší nebo rovna hodnotě Do");
      // Returning without QDialog::done() keeps the dialog open and exec() running.
      return;
    }
    from_ = f;
    to_ = t;
  }
  QDialog::done(result);
}

bool ShowPeriodRangeForm(const std::string& caption, TYPOBDOBI& from, TYPOBDOBI& to, TYPOBDOBI lower,
                         TYPOBDOBI upper) {
  TF_OdObdDoObd d(caption, lower, upper, from, to);
  // Storno leaves from and to as the caller passed them, even if done() has stored a new pair in
  // the dialog.
  if (d.exec() != QDialog::Accepted) return false;
  from = d.From();
  to = d.To();
  return true;
}

}  // namespace ui
