/*
 * Shows one employee's payslip mail settings and writes them back to storage as soon as they are
 * confirmed. The constructor builds the fields and fills them through ReadPayslipMail. Save sends
 * them to SavePayslipMail first and then, if the mailing switch differs from its last known state,
 * to WritePayslipMailSwitch for the master record. The dialog closes with accept when both steps
 * succeed, and a failure leaves it open with a message. OpenPayslipMailDialog is the modal entry,
 * and it refuses an employee without a usable personnel position.
 */
#include "editors/master/form/PayslipMailDialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "core/app/owned_message_box.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/PayslipMail.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::editors::master {

// The list and the employee are kept as references, so both must outlive the dialog. The path is
// moved in and owned by it.
TPayslipMailDialog::TPayslipMailDialog(std::string path, pel::master::TExtObjectListKmen& list,
                                       const pel::master::Type_Kmen_obj& employee, bool read_only, QWidget* parent)
    : QDialog(parent), path_(std::move(path)), list_(list), employee_(employee) {
  setObjectName("F_VyplListkyEmail");
  setWindowTitle(QString::fromUtf8("Výplatní lístky e-mailem"));
  auto* form = new QFormLayout;
  ed_Email = new QLineEdit(this);
  ed_Email->setObjectName("ed_Email");
  ed_Email->setMaxLength(static_cast<int>(kPayslipEmailLength));
  // Wide enough to read a whole address of a usual length at once.
  ed_Email->setMinimumWidth(ed_Email->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('x'))));
  form->addRow(QString::fromUtf8("E-mail zaměstnance:"), ed_Email);
  chb_ListkyEmailem = new QCheckBox(QString::fromUtf8("Výplatní lístky zasílat e-mailem"), this);
  chb_ListkyEmailem->setObjectName("chb_ListkyEmailem");
  form->addRow(chb_ListkyEmailem);
  chb_PrilohaPdf = new QCheckBox(QString::fromUtf8("Příloha jako PDF s heslem"), this);
  chb_PrilohaPdf->setObjectName("chb_PrilohaPdf");
  form->addRow(chb_PrilohaPdf);
  ed_HesloPdf = new QLineEdit(this);
  ed_HesloPdf->setObjectName("ed_HesloPdf");
  // What is typed is never shown, and a saved password never comes back
  // into the field.
  ed_HesloPdf->setEchoMode(QLineEdit::Password);
  ed_HesloPdf->setMaxLength(static_cast<int>(kPayslipPasswordLength));
  form->addRow(QString::fromUtf8("Nové heslo pro PDF:"), ed_HesloPdf);
  L_HesloStav = new QLabel(this);
  L_HesloStav->setObjectName("L_HesloStav");
  form->addRow(L_HesloStav);
  bt_Ulozit = new QPushButton(QString::fromUtf8("Uložit"), this);
  bt_Ulozit->setObjectName("bt_Ulozit");
  bt_Zrusit = new QPushButton(QString::fromUtf8("Zrušit"), this);
  bt_Zrusit->setObjectName("bt_Zrusit");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bt_Ulozit);
  buttons->addWidget(bt_Zrusit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(bt_Ulozit, &QPushButton::clicked, this, [this] {
    if (Save()) accept();
  });
  connect(bt_Zrusit, &QPushButton::clicked, this, &QDialog::reject);

  // With nothing to read, the fields stay blank and by_mail_before_ keeps its initial false, so
  // ticking the box then counts as a change of the switch.
  if (const auto now = ReadPayslipMail(path_, employee_)) {
    ed_Email->setText(QString::fromStdString(now->email));
    chb_ListkyEmailem->setChecked(now->by_mail);
    chb_PrilohaPdf->setChecked(now->pdf);
    by_mail_before_ = now->by_mail;
    ShowPasswordState(now->pdf && now->password_set);
  } else {
    ShowPasswordState(false);
  }
  // The cancel button is not in this list, so a read-only dialog can still be closed with it.
  for (QWidget* w : {static_cast<QWidget*>(ed_Email), static_cast<QWidget*>(chb_ListkyEmailem),
                     static_cast<QWidget*>(chb_PrilohaPdf), static_cast<QWidget*>(ed_HesloPdf),
                     static_cast<QWidget*>(bt_Ulozit)})
    w->setEnabled(!read_only);
}

void TPayslipMailDialog::ShowPasswordState(bool set) {
  L_HesloStav->setText(set ? QString::fromUtf8("Heslo je uloženo (nové heslo jej nahradí)")
                           : QString::fromUtf8("Heslo není zadáno"));
}

bool TPayslipMailDialog::Save() {
  TPayslipMail settings;
  settings.email = core::TrimSpaces(ed_Email->text().toStdString());
  settings.by_mail = chb_ListkyEmailem->isChecked();
  settings.pdf = chb_PrilohaPdf->isChecked();
  // The password goes on exactly as typed, while the address above is trimmed of spaces.
  const std::string password = ed_HesloPdf->text().toStdString();
  const TPayslipMailSave result = SavePayslipMail(path_, employee_, settings, password);
  if (result != TPayslipMailSave::Saved) {
    core::ShowInfoBoxFor(PayslipMailSaveText(result), static_cast<QWidget*>(this), 'W');
    return false;
  }
  // The settings are now stored, yet the dialog may stay open if the switch fails below. The field
  // is therefore emptied and the PDF box and label are read back, so that they show what the
  // personnel record holds.
  ed_HesloPdf->clear();
  if (const auto now = ReadPayslipMail(path_, employee_)) {
    chb_PrilohaPdf->setChecked(now->pdf);
    ShowPasswordState(now->pdf && now->password_set);
  }
  // An unchanged switch leaves the master list untouched. by_mail_before_ moves on after a
  // successful write: with false before and the box ticked, a failed write keeps it false, so the
  // next press of the save button tries the switch again.
  if (settings.by_mail != by_mail_before_ && !WritePayslipMailSwitch(list_, employee_, settings.by_mail)) {
    core::ShowInfoBoxFor("Personální údaje jsou uloženy, přepínač zasílání lístků v kmeni se nepodařilo uložit",
                         static_cast<QWidget*>(this), 'W');
    return false;
  }
  by_mail_before_ = settings.by_mail;
  core::ShowInfoBoxFor(PayslipMailSaveText(result), static_cast<QWidget*>(this), 'I');
  return true;
}

void OpenPayslipMailDialog(pel::master::TExtObjectListKmen& list, const pel::master::Type_Kmen_obj& employee,
                           bool read_only, QWidget* parent) {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  // Without start parameters there is no file path, and a position of zero or less gets the same
  // message as a missing personnel record.
  if (sp == nullptr || employee.Ppos() <= 0) {
    core::ShowInfoBox(PayslipMailSaveText(TPayslipMailSave::NoPersonalRecord), 'W');
    return;
  }
  // The dialog lives on the stack and exec blocks until it closes, which keeps the references it
  // holds valid for its whole life.
  TPayslipMailDialog dialog(sp->GetPersonnelMasterFilePath(), list, employee, read_only, parent);
  dialog.exec();
}

}  // namespace pel::editors::master
