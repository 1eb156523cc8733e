/*
 * Builds a fixed-size dialog of radio buttons in code and runs it modally. RadioChoiceLayout works
 * out the form size and the places of the heading, group and two buttons from the same heading and
 * texts, while the radio buttons are stacked here inside the group.
 */
#include "sickleave/forms/F_VyberRadioGroup.h"

#include <QRadioButton>

#include "sickleave/screens/engine/RadioChoiceLayout.h"

namespace pel::sickleave::forms {

namespace {
QRect ToQt(const screens::TRect& r) { return {r.left, r.top, r.width, r.height}; }
}  // namespace

TF_VyberRadioG::TF_VyberRadioG(const std::string& heading, const std::vector<std::string>& texts, int initial_index,
                               QWidget* parent)
    : QDialog(parent) {
  setObjectName("F_VyberRadioG");
  setWindowTitle(QString::fromUtf8("Vyberte z možností"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  const screens::TRadioChoiceLayout l = screens::RadioChoiceLayout(heading, texts);
  setFixedSize(l.form_width, l.form_height);

  p_Nadpis = new QLabel(QString::fromStdString(heading), this);
  p_Nadpis->setObjectName("p_Nadpis");
  p_Nadpis->setAlignment(Qt::AlignCenter);
  p_Nadpis->setFrameShape(QFrame::Panel);
  p_Nadpis->setGeometry(ToQt(l.heading));

  rg_Obec = new QGroupBox(this);
  rg_Obec->setObjectName("rg_Obec");
  rg_Obec->setGeometry(ToQt(l.group));
  buttons_ = new QButtonGroup(this);
  int top = 21;
  // Rows are 21 pixels apart and 19 high, so the first three start at 21, 42 and 63 within the
  // group.
  for (std::size_t i = 0; i < texts.size(); ++i, top += 21) {
    auto* radio = new QRadioButton(QString::fromStdString(texts[i]), rg_Obec);
    radio->setObjectName(QString("rb_Obec_%1").arg(i));
    radio->setGeometry(8, top, l.group.width - 16, 19);
    // The id is the text's index, so checkedId answers the choice directly: the third text gives
    // 2.
    buttons_->addButton(radio, static_cast<int>(i));
  }
  // An index without a button, such as -1 or any index for an empty list, leaves nothing checked,
  // and SelectedIndex then answers -1.
  if (QAbstractButton* initial = buttons_->button(initial_index)) initial->setChecked(true);

  b_OK = new QPushButton("OK", this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  b_OK->setGeometry(ToQt(l.ok));
  b_Storno = new QPushButton("Storno", this);
  b_Storno->setObjectName("b_Storno");
  b_Storno->setGeometry(ToQt(l.cancel));
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
}

int ShowRadioChoice(const std::string& heading, const std::vector<std::string>& texts, int initial_index,
                    QWidget* parent) {
  TF_VyberRadioG dialog(heading, texts, initial_index, parent);
  return dialog.exec() == QDialog::Accepted ? dialog.SelectedIndex() : -1;
}

}  // namespace pel::sickleave::forms
