#include "services/windows/F_ManipT.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/inform/window_metrics.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/PayrollMaintenance.h"

namespace pel::services {

TF_VyberManipTab::TF_VyberManipTab(QWidget* parent) : QDialog(parent) {
  setObjectName("TF_VyberManipTab");
  setWindowTitle(QString::fromUtf8("Výběr kombinací"));
  L_Nadpis = new QLabel(QString::fromUtf8("Obnova tabulek:"), this);
  L_Nadpis->setObjectName("L_Nadpis");
  QFont underlined = L_Nadpis->font();
  underlined.setUnderline(true);
  L_Nadpis->setFont(underlined);
  chb_Ucetni = new QCheckBox(QString::fromUtf8("úč&etní tabulky"), this);
  chb_Ucetni->setObjectName("chb_Ucetni");
  chb_PrijPrik = new QCheckBox(QString::fromUtf8("účtů &příjemců a příkazců"), this);
  chb_PrijPrik->setObjectName("chb_PrijPrik");
  chb_FondyPoj = new QCheckBox(QString::fromUtf8("&fondů a pojišťoven"), this);
  chb_FondyPoj->setObjectName("chb_FondyPoj");
  b_Storno = new QPushButton(QString::fromUtf8("Storno"), this);
  b_Storno->setObjectName("b_Storno");
  b_OK = new QPushButton(QString::fromUtf8("OK"), this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(b_Storno);
  buttons->addWidget(b_OK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Nadpis);
  layout->addWidget(chb_Ucetni);
  layout->addWidget(chb_PrijPrik);
  layout->addWidget(chb_FondyPoj);
  layout->addLayout(buttons);

  // Without the funds program its table cannot be brought back.
  std::error_code ec;
  if (!std::filesystem::is_directory(base::StartParams().GetFundsProgramDir(), ec)) {
    chb_FondyPoj->setEnabled(false);
    chb_FondyPoj->setText(chb_FondyPoj->text() + QString::fromUtf8(" (nenainstalováno)"));
  }
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  connect(b_OK, &QPushButton::clicked, this, &TF_VyberManipTab::FormCloseQueryOk);
}

void TF_VyberManipTab::showEvent(QShowEvent* event) {
  core::SetNotesWindowTopmost(this, false);
  QDialog::showEvent(event);
}

void TF_VyberManipTab::FormCloseQueryOk() {
  groups_ = (chb_Ucetni->isChecked() ? kTablesAccounting : 0) | (chb_PrijPrik->isChecked() ? kTablesBanks : 0) |
            (chb_FondyPoj->isChecked() ? kTablesFunds : 0);
  if (groups_ == 0) {
    platform::show_message("Není vybráno", "Nebyla vybrána žádná kombinace, nelze pokračovat...", 'W');
    reject();
    return;
  }
  accept();
}

bool ChooseTableGroups(int& groups) {
  TF_VyberManipTab dialog;
  if (dialog.exec() != QDialog::Accepted) return false;
  groups = dialog.Groups();
  return true;
}

}  // namespace pel::services
