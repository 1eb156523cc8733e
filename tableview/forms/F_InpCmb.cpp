#include "tableview/forms/F_InpCmb.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/inform/window_metrics.h"
#include "tableview/engine/SmallInputs.h"
#include "tableview/forms/SmallDialogLook.h"

namespace pel::tableview {

TF_EdCmb::TF_EdCmb(const std::string& caption, const std::string& prompt, int select_index,
                   const std::string& select_text, const std::vector<std::string>& items, int width_chars,
                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("F_EdCmb"));
  ApplySmallDialogLook(*this);
  setWindowTitle(QString::fromStdString(caption));
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_Cancel = new QPushButton(QStringLiteral("Storno"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  L_Vyberte = new QLabel(QString::fromStdString(prompt), this);
  L_Vyberte->setObjectName(QStringLiteral("L_Vyberte"));
  scb_Vyber = new QComboBox(this);
  scb_Vyber->setObjectName(QStringLiteral("scb_Vyber"));
  scb_Vyber->setEditable(false);
  setTabOrder(b_OK, b_Cancel);
  setTabOrder(b_Cancel, scb_Vyber);
  for (const auto& item : items) scb_Vyber->addItem(QString::fromStdString(item));
  scb_Vyber->setCurrentIndex(ComboInitialSelection(items, select_index, select_text));
  const auto l = ComboDialogLayout(static_cast<int>(QString::fromStdString(prompt).size()), kSmallDialogFontSize,
                                   width_chars);
  L_Vyberte->setGeometry(l.prompt.left, l.prompt.top, l.prompt.width, l.prompt.height);
  scb_Vyber->setGeometry(l.edit.left, l.edit.top, l.edit.width, l.edit.height);
  b_OK->setGeometry(l.ok.left, l.ok.top, l.ok.width, l.ok.height);
  b_Cancel->setGeometry(l.cancel.left, l.cancel.top, l.cancel.width, l.cancel.height);
  setFixedSize(l.form_width, l.form_height);
  b_OK->setDefault(true);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_EdCmb::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::SetNotesWindowTopmost(this, false);
  b_OK->setFocus();
}

int AskComboChoice(const std::string& caption, const std::string& prompt, int select_index,
                   const std::string& select_text, const std::vector<std::string>& items, int width_chars) {
  TF_EdCmb d(caption, prompt, select_index, select_text, items, width_chars);
  return d.exec() == QDialog::Accepted ? d.scb_Vyber->currentIndex() : -1;
}

}  // namespace pel::tableview
