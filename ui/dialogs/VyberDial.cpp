#include "ui/dialogs/VyberDial.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/text/S_STR.h"

namespace ui {


TVyberDialForm::TVyberDialForm(const std::vector<std::string>& items, int left, int top, QWidget* parent)
    : QDialog(parent), left_(left), top_(top) {
  setObjectName(QStringLiteral("VyberDialForm"));
  setWindowTitle(QString::fromUtf8("Výběr položek"));
  RDVyb = new QGroupBox(QString::fromUtf8("Vybrat položky :"), this);
  RDVyb->setObjectName(QStringLiteral("RDVyb"));
  Choices = new QButtonGroup(this);
  auto* gl = new QVBoxLayout(RDVyb);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* rb = new QRadioButton(QString::fromStdString(items[i]), RDVyb);
    rb->setObjectName(QStringLiteral("RDVyb_%1").arg(i));
    Choices->addButton(rb, static_cast<int>(i));
    gl->addWidget(rb);
  }
  const int group_height = 35 * static_cast<int>(items.size());
  RDVyb->setFixedHeight(group_height);
  SelectIndex(0);
  LbPozn = new QLabel(this);
  LbPozn->setObjectName(QStringLiteral("LbPozn"));
  LbPozn->hide();
  ChbInfo = new QCheckBox(QString::fromUtf8("Tisk včetně kopie na stejné stránce"), this);
  ChbInfo->setObjectName(QStringLiteral("ChbInfo"));
  ChbInfo->hide();
  BtOk = new QPushButton(QString::fromUtf8("&OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->setDefault(true);
  BtStorno = new QPushButton(QString::fromUtf8("&Storno"), this);
  BtStorno->setObjectName(QStringLiteral("BtStorno"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RDVyb);
  layout->addWidget(LbPozn);
  layout->addWidget(ChbInfo);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtOk);
  buttons->addWidget(BtStorno);
  layout->addLayout(buttons);
  base_height_ = group_height + 95;
  setFixedHeight(base_height_);
  connect(BtOk, &QPushButton::clicked, this, [this] {
    ResultCode = SelectedIndex() + 101;
    accept();
  });
  connect(BtStorno, &QPushButton::clicked, this, [this] {
    ResultCode = 1;
    reject();
  });
}

void TVyberDialForm::SetNote(const std::string& note) {
  if (pel::core::IsBlank(note)) return;
  LbPozn->setText(QString::fromStdString(note));
  LbPozn->show();
  setFixedHeight(height() + 40);
}

void TVyberDialForm::SetCheckBoxText(const std::string& text, bool checked) {
  if (pel::core::IsBlank(text)) return;
  ChbInfo->setText(QString::fromStdString(text));
  ChbInfo->setChecked(checked);
  ChbInfo->show();
  setFixedHeight(height() + 30);
}

void TVyberDialForm::SelectIndex(int index) {
  if (QAbstractButton* b = Choices->button(index)) b->setChecked(true);
}

int TVyberDialForm::SelectedIndex() const { return Choices->checkedId(); }

void TVyberDialForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (left_ > 0 && top_ > 0) {
    move(left_, top_);
  } else if (const QScreen* s = screen()) {
    move(s->geometry().center() - rect().center());
  }
}

void TVyberDialForm::closeEvent(QCloseEvent* e) {
  if (ResultCode == -1) ResultCode = 1;
  QDialog::closeEvent(e);
}

void TVyberDialForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    ResultCode = 1;
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

int ShowSelectionDialogEx(const std::vector<std::string>& items, bool& check_state, int start_index,
                          const std::string& caption, const std::string& note, const std::string& check_text,
                          int left, int top) {
  TVyberDialForm form(items, left, top);
  if (!caption.empty()) form.RDVyb->setTitle(QString::fromStdString(caption));
  form.SetNote(note);
  form.SetCheckBoxText(check_text, check_state);
  form.SelectIndex(start_index);
  form.exec();
  if (form.ResultCode == -1) form.ResultCode = 1;
  if (form.ChbInfo->isVisible() || !pel::core::IsBlank(check_text)) check_state = form.ChbInfo->isChecked();
  return form.ResultCode == 1 ? 0 : form.ResultCode - 100;
}

int ShowSelectionDialog(const std::vector<std::string>& items, int start_index, const std::string& caption,
                        const std::string& note) {
  bool unused = false;
  return ShowSelectionDialogEx(items, unused, start_index, caption, note, {}, 0, 0);
}

int ShowSelectionDialogSimple(const std::vector<std::string>& items, const std::string& caption,
                              const std::string& note) {
  return ShowSelectionDialog(items, 0, caption, note);
}

}  // namespace ui
