/*
 * Builds a small dialog that takes the description of an external column and lets it close with
 * acceptance only after the fields pass a check. The accessors read the widgets directly, so the
 * caller can fetch the values after the dialog has ended. Cancelling is signalled by an empty
 * alias.
 */
#include "tableview/forms/R_ExternPolVyb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "tableview/engine/ComputedItemCheck.h"

namespace pel::tableview {

TFExternPolVyb::TFExternPolVyb(QWidget* parent) : QDialog(parent) {
  setObjectName("FExternPolVyb");
  setWindowTitle(QString::fromUtf8("Přidání externí položky"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  root->addLayout(form);
  LEAlias = new QLineEdit(this);
  LEAlias->setObjectName("LEAlias");
  LbName = new QLineEdit(this);
  LbName->setObjectName("LbName");
  LbDelka = new QLineEdit(this);
  LbDelka->setObjectName("LbDelka");
  CBDFD = new QComboBox(this);
  CBDFD->setObjectName("CBDFD");
  // DefinitionFile maps the chosen index to a file number, so this order must match its table.
  CBDFD->addItems({"DFT_Kmen", "DFT_VP", "DFT_Pers"});
  ChbIsNumVal = new QCheckBox(QString::fromUtf8("je to numerická položka"), this);
  ChbIsNumVal->setObjectName("ChbIsNumVal");
  form->addRow("Alias :", LEAlias);
  form->addRow(QString::fromUtf8("Název :"), LbName);
  form->addRow(QString::fromUtf8("Délka :"), LbDelka);
  form->addRow("DFD :", CBDFD);
  form->addRow(ChbIsNumVal);
  auto* bottom = new QHBoxLayout;
  ButtonSave = new QPushButton(QString::fromUtf8("Přidat"), this);
  ButtonSave->setObjectName("ButtonSave");
  ButtonCancel = new QPushButton(QString::fromUtf8("Zrušit"), this);
  ButtonCancel->setObjectName("ButtonCancel");
  // Keeps Enter in a field from pressing this button; "Přidat" takes it.
  ButtonCancel->setAutoDefault(false);
  bottom->addStretch();
  bottom->addWidget(ButtonSave);
  bottom->addWidget(ButtonCancel);
  root->addLayout(bottom);
  connect(ButtonSave, &QPushButton::clicked, this, [this] { (void)AcceptItem(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

bool TFExternPolVyb::AcceptItem() {
  const auto refused = CheckExternalItem(Alias(), Name(), Length());
  if (refused) {
    core::ShowInfoBox(refused->text, 'W');
    // The check names the wrong field by index, 0 alias, 1 name, 2 length, so this order must
    // follow its arguments.
    QLineEdit* const fields[] = {LEAlias, LbName, LbDelka};
    fields[refused->field]->setFocus();
    return false;
  }
  accept();
  return true;
}

std::string TFExternPolVyb::Alias() const { return LEAlias->text().toStdString(); }
std::string TFExternPolVyb::Name() const { return LbName->text().toStdString(); }
std::string TFExternPolVyb::Length() const { return LbDelka->text().toStdString(); }
bool TFExternPolVyb::Numeric() const { return ChbIsNumVal->isChecked(); }
int TFExternPolVyb::DefinitionFile() const {
  // The master, the wage-sheet and the personal definition files, in the
  // order of the choice.
  constexpr int kFiles[] = {1, 2, 34};
  const int i = CBDFD->currentIndex();
  // The third choice, index 2, gives 34; with no choice the index is -1 and the result is 1.
  return i >= 0 && i < 3 ? kFiles[i] : 1;
}

// QDialog also routes Escape and closing the window through here, so each of these ways clears the
// alias.
void TFExternPolVyb::reject() {
  LEAlias->clear();
  QDialog::reject();
}

}  // namespace pel::tableview
