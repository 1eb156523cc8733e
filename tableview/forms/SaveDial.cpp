#include "tableview/forms/SaveDial.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/message_box.h"

namespace pel::tableview {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TOdchodPar::TOdchodPar(QWidget* owner, int version, bool save_enabled, bool dont_save_enabled,
                       bool main_enabled, const std::string& target, const std::string& header)
    : QDialog(owner) {
  setWindowTitle(QString());
  Build(version, save_enabled, dont_save_enabled, main_enabled, target, header);
}

TOdchodPar::TOdchodPar(QWidget* owner, int version, bool save_enabled, bool dont_save_enabled,
                       bool main_enabled, const std::string& target, const std::string& header,
                       const std::string& caption)
    : QDialog(owner) {
  setWindowTitle(Q(caption));
  Build(version, save_enabled, dont_save_enabled, main_enabled, target, header);
}

void TOdchodPar::Build(int version, bool save_enabled, bool dont_save_enabled, bool main_enabled,
                       const std::string& target, const std::string& header) {
  setObjectName("TOdchodPar");
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 202));
  setPalette(pal);
  setAutoFillBackground(true);

  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  LbHlavicka = new QLabel(Q(header), bevel);
  LbHlavicka->setObjectName("LbHlavicka");
  QFont bold = LbHlavicka->font();
  bold.setBold(true);
  LbHlavicka->setFont(bold);
  (new QHBoxLayout(bevel))->addWidget(LbHlavicka);

  BtMain = new QPushButton("Zobrazený Text/...", this);
  BtMain->setObjectName("BtMain");
  BtLeavSave = new QPushButton("&Uložit/...", this);
  BtLeavSave->setObjectName("BtLeavSave");
  BtLeavSave->setDefault(true);
  BtLeaveDontSave = new QPushButton("&Neukládat/...", this);
  BtLeaveDontSave->setObjectName("BtLeaveDontSave");
  BtStorno = new QPushButton("&Storno", this);
  BtStorno->setObjectName("BtStorno");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bevel);
  layout->addWidget(BtMain);
  auto* row = new QHBoxLayout;
  row->addWidget(BtLeavSave);
  row->addWidget(BtLeaveDontSave);
  row->addWidget(BtStorno);
  layout->addLayout(row);

  BtLeavSave->setEnabled(save_enabled);
  BtLeaveDontSave->setEnabled(dont_save_enabled);
  BtMain->setEnabled(main_enabled);
  connect(BtLeavSave, &QPushButton::clicked, this, [this] { Choose(kExitSave); });
  connect(BtLeaveDontSave, &QPushButton::clicked, this, [this] { Choose(kExitDontSave); });
  connect(BtMain, &QPushButton::clicked, this, [this] { Choose(kExitSaveAndPass); });
  connect(BtStorno, &QPushButton::clicked, this, [this] { Choose(kExitBack); });

  const QString pass = "&Přihrát do souboru " + Q(target);
  switch (version) {
    case 1:
      BtMain->setText(pass);
      BtLeavSave->setText("&Uložit ");
      BtLeaveDontSave->setText("&Neukládat/Znovu načíst ");
      setWindowTitle("Změna editace formuláře ");
      break;
    case 2:
      BtMain->setText(pass + "/" + "Odejít");
      BtLeavSave->setText("&Uložit /Odejít");
      BtLeaveDontSave->setText(save_enabled ? "&Neukládat /Odejít" : "Odejít");
      break;
    case -1:
      BtMain->hide();
      BtLeavSave->setText("&Uložit ");
      BtLeaveDontSave->setText("&Neukládat/Znovu načíst ");
      setWindowTitle("Změna editace formuláře ");
      break;
    case -2:
      BtMain->hide();
      BtLeavSave->setText("&Uložit /Odejít");
      BtLeaveDontSave->setText("&Neukládat /Odejít");
      break;
    case -3:
      BtMain->hide();
      BtLeavSave->setText("&Uložit ");
      BtLeaveDontSave->setText("&Neukládat ");
      break;
    case -4:
      BtMain->hide();
      BtLeavSave->hide();
      BtLeaveDontSave->setText("Ano");
      BtLeaveDontSave->setFixedWidth(82);
      BtStorno->setText("Ne");
      break;
    default:
      pel::core::ShowInfoBox("neplatna aVerze odchod formulare (unit saveDial) ", 'W');
      break;
  }
}

void TOdchodPar::Choose(int code) {
  choice_ = code;
  done(code);
}

void TOdchodPar::reject() {
  // Esc and the window's close button go back to editing.
  if (choice_ == -1) choice_ = kExitBack;
  QDialog::reject();
}

void TOdchodPar::closeEvent(QCloseEvent* e) {
  if (choice_ == -1) choice_ = kExitBack;
  QDialog::closeEvent(e);
}

int RunExitDialog(QWidget* owner, const TExitDialogRequest& request) {
  TOdchodPar dialog(owner, request.version, request.save_enabled, request.dont_save_enabled,
                    request.main_enabled, request.target, request.header);
  dialog.exec();
  return dialog.Choice() < 0 ? kExitBack : dialog.Choice();
}

}  // namespace pel::tableview
