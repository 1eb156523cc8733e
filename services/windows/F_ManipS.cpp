#include "services/windows/F_ManipS.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/MaintenanceRequest.h"
#include "services/backup/MaintenanceDispatch.h"
#include "services/windows/F_ManipT.h"

namespace pel::services {

TFormManipS::TFormManipS(Type_ManipParam_obj& request, QWidget* parent) : QDialog(parent), request_(request) {
  setObjectName("TFormManipS");
  setWindowTitle(QString::fromUtf8("Archívní a bezpečnostní kopie"));
  setWindowFlag(Qt::FramelessWindowHint, true);
  resize(121, 109);
  L_Menu = new QLabel(this);
  L_Menu->setObjectName("L_Menu");
  L_Menu->setVisible(false);
  P_Vnitrek = new QLabel(this);
  P_Vnitrek->setObjectName("P_Vnitrek");
  P_Vnitrek->setAlignment(Qt::AlignCenter);
  P_Vnitrek->setVisible(false);
  b_Konec = new QPushButton(QString::fromUtf8("OK"), this);
  b_Konec->setObjectName("b_Konec");
  b_Konec->setDefault(true);
  b_Konec->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Menu);
  layout->addWidget(P_Vnitrek);
  layout->addWidget(b_Konec);
  connect(b_Konec, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormManipS::showEvent(QShowEvent* event) {
  core::SetNotesWindowTopmost(this, false);
  QDialog::showEvent(event);
  QTimer::singleShot(0, this, &TFormManipS::FormActivate);
}

void TFormManipS::FormActivate() {
  if (state_ != Created) return;
  state_ = Unfinished;
  result_ = RunRequest();
  state_ = Finished;
  setWindowFlag(Qt::FramelessWindowHint, false);
  P_Vnitrek->setText(QString::fromUtf8(result_ ? "Dokončeno" : "Nedokončeno"));
  P_Vnitrek->setVisible(true);
  b_Konec->setVisible(true);
  // The window closes by itself once the run is over.
  QTimer::singleShot(0, this, &QDialog::reject);
}

bool TFormManipS::RunRequest() {
  state_ = Running;
  L_Menu->setText(QString::fromStdString(ManipCaption(request_.Code)));
  state_ = request_.Run() ? Finished : Unfinished;
  return state_ == Finished;
}

bool TFormManipS::may_close() {
  if (state_ != Running) return true;
  platform::show_message("Chyba", "Kopie a obnovy ještě běží, nelze skončit", 'E');
  return false;
}

void TFormManipS::closeEvent(QCloseEvent* event) {
  if (!may_close()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormManipS::reject() {
  if (may_close()) QDialog::reject();
}

bool ArchivniBezpecnostniKopie(Type_ManipParam_obj& request) {
  try {
    // The month is asked by the report-month dialog the program installed
    // (a window of the reports, above this one).
    const TManipChoices previous = SetManipChoices({});
    TManipChoices choices;
    choices.table_groups = [](int& groups) { return ChooseTableGroups(groups); };
    choices.month = previous.month;
    (void)SetManipChoices(std::move(choices));
    TFormManipS window(request);
    window.exec();
    (void)SetManipChoices(previous);
    return window.Result();
  } catch (const std::exception&) {
    platform::show_message("Kovra info :", "chyba ArchivniBezpecnostniKopie", 'E');
    return false;
  }
}

void InstallMaintenanceRunner() {
  // The start parameters carry the period's state; the request's state
  // byte is the main window's own record of it.
  (void)SetMaintenanceRunner([](const TManipRequest& r) {
    Type_ManipParam_obj request;
    request.Prepare(r.code, r.flag == 1, r.text);
    return ArchivniBezpecnostniKopie(request);
  });
}

}  // namespace pel::services
