#include "printtemplates/forms/FrameTPostrel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/inform/F_Inform.h"
#include "printtemplates/MailFrameList.h"
#include "tableview/forms/WLForm.h"

namespace pel::printtemplates {
namespace {
constexpr const char* kNotSet = "Zatím nezadáno !!!";
}

TFrameMail::TFrameMail(QWidget* owner, int kind, TFFuncNastav* functions, const std::string& data_dir)
    : QWidget(owner), functions_(functions) {
  setObjectName(QStringLiteral("FrameMail"));
  const MailFrameKind k = MailFrameKindOf(kind);
  if (k.subfolder) folder_ = data_dir + k.subfolder;
  auto* layout = new QVBoxLayout(this);
  LbOutputs = new QLabel(QString::fromUtf8(k.label), this);
  LbOutputs->setObjectName(QStringLiteral("LbOutputs"));
  layout->addWidget(LbOutputs);
  Vystupy = new QStandardItemModel(this);
  LbVystupy = new QListView(this);
  LbVystupy->setObjectName(QStringLiteral("LbVystupy"));
  LbVystupy->setModel(Vystupy);
  LbVystupy->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(LbVystupy);
  auto* buttons = new QHBoxLayout;
  const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromUtf8(caption ? caption : ""), this);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
  };
  button(BTkmenS, "BTkmenS", k.current_report);
  button(BtZmenUt, "BtZmenUt", k.new_output);
  button(BtKmenPred, "BtKmenPred", "Předat k odeslání");
  button(BtnNaplnit, "BtnNaplnit", k.from_disk);
  button(BtnNastaveni, "BtnNastaveni", "Nastavení odesílání");
  button(BtnSmazat, "BtnSmazat", "Smazat položku");
  BTkmenS->setVisible(k.current_report != nullptr);
  BtZmenUt->setVisible(k.new_output != nullptr);
  layout->addLayout(buttons);
  auto* status = new QHBoxLayout;
  StatusPanel1 = new QLabel(this);
  StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
  StatusPanel2 = new QLabel(this);
  StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
  status->addWidget(StatusPanel1);
  status->addWidget(StatusPanel2, 1);
  layout->addLayout(status);

  connect(BTkmenS, &QPushButton::clicked, this, [this] { if (functions_) Call(functions_->show_report); });
  connect(BtZmenUt, &QPushButton::clicked, this, [this] { if (functions_) Call(functions_->fill_new); });
  connect(BtKmenPred, &QPushButton::clicked, this, [this] { if (functions_) Call(functions_->hand_over); });
  connect(BtnNastaveni, &QPushButton::clicked, this, [this] { if (functions_) Call(functions_->sending_settings); });
  connect(BtnNaplnit, &QPushButton::clicked, this, &TFrameMail::FillFromDisk);
  connect(LbVystupy, &QListView::doubleClicked, this, &TFrameMail::FillFromDisk);
  connect(BtnSmazat, &QPushButton::clicked, this, &TFrameMail::Delete);

  // The list's own pop-up menu offers what the buttons do.
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  PopupMenu->addAction(QString::fromUtf8("Naplnit nový výstup"), this, [this] {
    if (functions_) Call(functions_->fill_new);
  });
  PopupMenu->addAction(QString::fromUtf8("Výstup z disku "), this, &TFrameMail::FillFromDisk);
  PopupMenu->addAction(QString::fromUtf8("Nastavení odesílání"), this, [this] {
    if (functions_) Call(functions_->sending_settings);
  });
  PopupMenu->addAction(QString::fromUtf8("Smazat položku"), this, &TFrameMail::Delete);
  LbVystupy->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LbVystupy, &QListView::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(LbVystupy->viewport()->mapToGlobal(at)); });

  if (functions_) {
    functions_->refresh = [this] { VyhledejANapln(); };
    VyhledejANapln();
  }
}

void TFrameMail::Call(const std::function<void()>& f) const {
  if (f)
    f();
  else
    core::InformOk("", kNotSet);
}

std::string TFrameMail::SelectedPath() const {
  const QModelIndex i = LbVystupy->currentIndex();
  if (!i.isValid() || i.row() >= static_cast<int>(outputs_.size())) return {};
  return outputs_[static_cast<std::size_t>(i.row())].second;
}

void TFrameMail::FillFromDisk() {
  if (!functions_) return;
  const std::string path = SelectedPath();
  if (!functions_->fill_from_disk || path.empty()) {
    core::InformOk("", "Není výbran výstup pro naplnění!!!");
    return;
  }
  functions_->fill_from_disk(path);
}

void TFrameMail::Delete() {
  if (!functions_) return;
  const std::string path = SelectedPath();
  if (path.empty()) return;
  if (!functions_->delete_output) {
    core::InformOk("", kNotSet);
    return;
  }
  functions_->delete_output(path);
}

void TFrameMail::VyhledejANapln() {
  if (folder_.empty()) return;
  outputs_ = ScanMailOutputs(folder_);
  Vystupy->clear();
  for (const auto& [text, path] : outputs_) Vystupy->appendRow(new QStandardItem(QString::fromStdString(text)));
}

void TFrameMail::AktPozRadek(int row, int count) { StatusPanel1->setText(QStringLiteral("  %1/%2").arg(row).arg(count)); }

void TFrameMail::SetStatusText(const QString& text) { StatusPanel2->setText(text); }

void TFrameMail::BindToForm(tableview::THrprik& form) {
  form.FOnRowPosition = [this](int row, int rows) { AktPozRadek(row, rows); };
  form.FOnStatusText = [this](const std::string& text) { SetStatusText(QString::fromStdString(text)); };
}

}  // namespace pel::printtemplates
