#include "printtemplates/forms/TestTisk.h"
#include "printtemplates/forms/TiskEd.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace pel::printtemplates {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFtisksez::TFtisksez(char mode, TextReportFolders folders, TextReportHooks hooks, QWidget* parent)
    : QDialog(parent), mode_(mode), folders_(std::move(folders)), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("Ftisksez"));
  setWindowTitle(QStringLiteral("Retisk sestav Kovra - sestavy roku 2011"));
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("LSlozka"));
  layout->addWidget(label_);
  catalogue_ = new QListWidget(this);
  catalogue_->setObjectName(QStringLiteral("LBSestavy"));
  catalogue_->setFont(QFont(QStringLiteral("Courier New"), 9));
  layout->addWidget(catalogue_, 3);
  layout->addWidget(new QLabel(QStringLiteral("Další nalezené sestavy ( bez zařazení ):"), this));
  others_ = new QListWidget(this);
  others_->setObjectName(QStringLiteral("LBDalsi"));
  layout->addWidget(others_, 1);
  folder_list_ = new QListWidget(this);
  folder_list_->setObjectName(QStringLiteral("LBSlozky"));
  layout->addWidget(folder_list_, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Přidat"), this);
  add->setObjectName(QStringLiteral("BPridat"));
  remove_ = new QPushButton(QStringLiteral("Odebrat"), this);
  remove_->setObjectName(QStringLiteral("BOdebrat"));
  buttons->addWidget(add);
  buttons->addWidget(remove_);
  layout->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Vyberte složku ve které se mají hledat soubory pro tisk :"));
    if (!folder.isEmpty()) AddFolder(folder.toStdString());
  });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveSelectedFolder(); });
  connect(catalogue_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { OpenCatalogueLine(item); });
  connect(others_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { OpenOtherLine(item); });

  extra_folders_ = LoadPrintavoFolders(folders_.payroll_win);
  Fill();
  resize(900, 700);
}

void TFtisksez::Fill() {
  list_ = BuildReprintList(mode_, folders_, extra_folders_);
  label_->setText(Q(list_.label));
  catalogue_->clear();
  for (const ReprintLine& line : list_.catalogue) {
    auto* item = new QListWidgetItem(Q(line.text), catalogue_);
    item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    if (!line.checked) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
  }
  others_->clear();
  for (const ReprintLine& line : list_.others) {
    auto* item = new QListWidgetItem(Q(line.text), others_);
    item->setCheckState(Qt::Checked);
  }
  folder_list_->clear();
  for (const std::string& f : extra_folders_) folder_list_->addItem(Q(f));
  remove_->setEnabled(!extra_folders_.empty());
}

void TFtisksez::AddFolder(const std::string& chosen) {
  std::string folder = chosen;
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  if (std::find(extra_folders_.begin(), extra_folders_.end(), folder) != extra_folders_.end()) return;
  extra_folders_.push_back(folder);
  Fill();
}

void TFtisksez::RemoveSelectedFolder() {
  const int row = folder_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(extra_folders_.size())) return;
  extra_folders_.erase(extra_folders_.begin() + row);
  Fill();
}

void TFtisksez::OpenCatalogueLine(QListWidgetItem* item) {
  const int row = catalogue_->row(item);
  if (row < 0) return;
  RunTextReport(list_.base + row, {}, folders_, hooks_);
}

void TFtisksez::OpenOtherLine(QListWidgetItem* item) {
  if (!item) return;
  RunTextReport(1002, OtherReportPath(item->text().toStdString()), folders_, hooks_);
}

void TFtisksez::done(int result) {
  SavePrintavoFolders(folders_.payroll_win, extra_folders_);
  QDialog::done(result);
}

void RunStoredTextReport(std::int32_t code) {
  const TextReportFolders folders = TextReportFoldersFromStart();
  const TextReportHooks hooks = ViewerTextReportHooks();
  if (code == 3998 || code == 3999) {
    TFtisksez form(code == 3999 ? 'A' : 'B', folders, hooks);
    form.exec();
    return;
  }
  RunTextReportNumber(code - 3000, folders, hooks);
}

}  // namespace pel::printtemplates
