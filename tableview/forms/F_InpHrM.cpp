#include "tableview/forms/F_InpHrM.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/netgross/NetToGross.h"
#include "tableview/engine/SmallInputs.h"
#include "tableview/forms/SmallDialogLook.h"

namespace pel::tableview {

namespace {
void Place(QWidget* w, const TDialogRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); }
}  // namespace

TF_CistaHrubaMzda::TF_CistaHrubaMzda(const std::string& employee_text, const std::string& caption,
                                     const std::string& prompt, const std::string& result_caption,
                                     int max_length, int decimals, bool currency, long double initial,
                                     TGrossOfNet gross_of_net, QWidget* parent)
    : QDialog(parent), decimals_(decimals), gross_of_net_(std::move(gross_of_net)) {
  setObjectName(QStringLiteral("F_CistaHrubaMzda"));
  ApplySmallDialogLook(*this);
  setWindowTitle(QString::fromStdString(caption));
  (void)currency;  // the edit reads the currency mark leniently either way
  L_Zamestnanec = new QLabel(QString::fromStdString(employee_text), this);
  L_Zamestnanec->setObjectName(QStringLiteral("L_Zamestnanec"));
  L_ZadejteNum = new QLabel(QString::fromStdString(prompt), this);
  L_ZadejteNum->setObjectName(QStringLiteral("L_ZadejteNum"));
  ce_EdNum = new QLineEdit(this);
  ce_EdNum->setObjectName(QStringLiteral("ce_EdNum"));
  if (max_length > 0) ce_EdNum->setMaxLength(max_length);
  ce_EdNum->setText(QString::fromStdString(NumberEditText(initial, decimals)));
  L_Vypocteno = new QLabel(QString::fromStdString(result_caption), this);
  L_Vypocteno->setObjectName(QStringLiteral("L_Vypocteno"));
  P_HrubaMzda = new QLabel(QStringLiteral("0 Kč "), this);
  P_HrubaMzda->setObjectName(QStringLiteral("P_HrubaMzda"));
  P_HrubaMzda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  P_HrubaMzda->setAutoFillBackground(true);
  QPalette pal = P_HrubaMzda->palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));  // money green
  P_HrubaMzda->setPalette(pal);
  b_Cancel = new QPushButton(QStringLiteral("Konec"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  b_OK = new QPushButton(QStringLiteral("Vypočítej"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  L_PocitaSe = new QLabel(QStringLiteral("Počítá se..."), this);
  L_PocitaSe->setObjectName(QStringLiteral("L_PocitaSe"));
  L_PocitaSe->hide();
  setTabOrder(ce_EdNum, b_OK);
  setTabOrder(b_OK, b_Cancel);
  const auto l = NetToGrossDialogLayout(static_cast<int>(QString::fromStdString(prompt).size()),
                                        kSmallDialogFontSize, max_length);
  Place(L_Zamestnanec, l.employee);
  Place(L_ZadejteNum, l.prompt);
  Place(ce_EdNum, l.edit);
  Place(L_Vypocteno, l.result_label);
  Place(P_HrubaMzda, l.result_panel);
  Place(b_OK, l.ok);
  Place(b_Cancel, l.cancel);
  Place(L_PocitaSe, l.busy_label);
  setFixedSize(l.form_width, l.form_height);
  b_OK->setAutoDefault(false);
  b_Cancel->setAutoDefault(false);
  ce_EdNum->installEventFilter(this);
  connect(b_OK, &QPushButton::clicked, this, &TF_CistaHrubaMzda::Compute);
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_CistaHrubaMzda::Compute() {
  L_PocitaSe->show();
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    QLabel* label;
    ~Restore() {
      QApplication::restoreOverrideCursor();
      label->hide();
    }
  } restore{L_PocitaSe};
  std::int32_t net = NetWageOfEdit(ParseNumberEditText(ce_EdNum->text().toStdString()).value_or(0));
  std::int32_t gross = 0;
  try {
    gross = gross_of_net_ ? gross_of_net_(net) : 0;
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The message named the year the statutory values lack: no gross wage
    // is shown rather than one worked out with another year's rates.
    P_HrubaMzda->clear();
    return;
  }
  P_HrubaMzda->setText(QString::fromStdString(GrossWageText(gross)));
  ce_EdNum->setText(QString::fromStdString(NumberEditText(net, decimals_)));
}

void TF_CistaHrubaMzda::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
  ce_EdNum->setFocus();
}

bool TF_CistaHrubaMzda::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ce_EdNum) {
    if (event->type() == QEvent::FocusIn) P_HrubaMzda->setText(QStringLiteral("0 Kč "));
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->type() == QEvent::KeyRelease) b_OK->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::string NetToGrossEmployeeText(const master::Type_Kmen_obj& employee) {
  return core::TrimSpaces(std::to_string(employee.PersonalNumber())) + " " + employee.FullName(true);
}

void ShowNetToGross(master::Type_Kmen_obj& employee, int year, int month) {
  const auto items = payrolldata::ReadLevyEstimateItems(employee, year, month);
  TF_CistaHrubaMzda d(NetToGrossEmployeeText(employee), "Zadejte čistou mzdu", "Zadejte čistou mzdu",
                      "Odpovídající hrubá", 10, 0, true, 0,
                      [&items](std::int32_t& net) { return payrolldata::GrossFromNet(items, net); });
  d.exec();
}

}  // namespace pel::tableview
