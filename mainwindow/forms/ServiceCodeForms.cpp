#include "mainwindow/forms/ServiceCodeForms.h"
#include "ui/dialogs/qt_dialog_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>

namespace pel::mainwindow {

namespace {

QLabel* named_label(QWidget* owner, const char* name, const std::string& text) {
  auto* label = new QLabel(::ui::message_text(text), owner);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* named_button(QWidget* owner, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), owner);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

std::optional<std::string> ShowServiceCodeDialog(QWidget* parent, const std::string& date_time) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("F_EdKeyCode"));
  dialog.setWindowTitle(QString::fromUtf8("Zadejte kód"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(named_label(&dialog, "L_ZadejteText",
                                "Tato funkce programu bude odblokována pouze po zadání \r\nspeciálního kódu, který vám "
                                "telefonicky sdělíme."));
  layout->addWidget(named_label(&dialog, "L_Zadejte", "Zadejte kód sdělený naší firmou"));
  layout->addWidget(named_label(&dialog, "L_DatumCas", "Datum a čas pro kód: " + date_time));
  auto* edit = new QLineEdit(&dialog);
  edit->setObjectName(QStringLiteral("e_TextEdit"));
  edit->setMaxLength(6);
  layout->addWidget(edit);
  auto* row = new QHBoxLayout;
  QPushButton* ok = named_button(&dialog, "b_OK", "OK");
  QPushButton* cancel = named_button(&dialog, "b_Cancel", "Storno");
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text().toStdString();
}

std::optional<TCopyTargetChoice> ShowCopyTargets(QWidget* parent, const TCopyTargetOffer& offer) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("F_VyberKopie"));
  dialog.setWindowTitle(::ui::message_text(offer.caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(named_label(&dialog, "L_Nadpis", offer.heading));
  auto* grid = new QGridLayout;
  const auto row = [&dialog, grid](int r, const char* label_name, const char* caption, const char* box_name,
                                   const char* edit_name, const std::string& folder, bool enabled, bool checked) {
    grid->addWidget(named_label(&dialog, label_name, caption), r, 0);
    auto* box = new QCheckBox(&dialog);
    box->setObjectName(QString::fromLatin1(box_name));
    box->setChecked(checked);
    box->setEnabled(enabled);
    grid->addWidget(box, r, 1);
    auto* edit = new QLineEdit(::ui::message_text(folder), &dialog);
    edit->setObjectName(QString::fromLatin1(edit_name));
    edit->setReadOnly(true);
    grid->addWidget(edit, r, 2);
    return box;
  };
  (void)row(0, "L_ZalAdr", "Záložní adresář", "chb_ZalAdr", "e_ZalAdr", offer.backup_folder, false, true);
  QCheckBox* diskette =
      row(1, "L_Disketa", "Disketa", "chb_Disketa", "e_Disketa", offer.diskette_folder, offer.diskette_enabled, false);
  QCheckBox* medium =
      row(2, "L_Medium", "Jiné médium", "chb_Medium", "e_Medium", offer.medium_folder, offer.medium_enabled, false);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = named_button(&dialog, "b_OK", "OK");
  QPushButton* cancel = named_button(&dialog, "b_Cancel", "Storno");
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TCopyTargetChoice{diskette->isChecked(), medium->isChecked()};
}

TFormsBack InstallServiceCodeForms() {
  auto code = InstallServiceCodeForm(
      [](const std::string& date_time) { return ShowServiceCodeDialog(QApplication::activeWindow(), date_time); });
  auto targets = InstallCopyTargetsForm(
      [](const TCopyTargetOffer& offer) { return ShowCopyTargets(QApplication::activeWindow(), offer); });
  return TFormsBack([code = std::move(code), targets = std::move(targets)]() mutable {
    (void)InstallServiceCodeForm(std::move(code));
    (void)InstallCopyTargetsForm(std::move(targets));
  });
}

}  // namespace pel::mainwindow
