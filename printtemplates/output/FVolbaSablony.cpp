#include "printtemplates/output/FVolbaSablony.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/dialogs/dialog_host.h"
#include "printtemplates/output/KovraShelCTRL.h"
#include "printtemplates/rtf/TemplateFile.h"

namespace pel::printtemplates::output {
namespace {

TemplateOpenChooser& OpenChooserHook() {
  static TemplateOpenChooser hook;
  return hook;
}

// A folder in upper case without the path delimiter at its end.
QString RootKey(const QString& folder) {
  QString s = QDir::cleanPath(QDir(folder).absolutePath()).toUpper();
  while (s.size() > 1 && s.endsWith(QLatin1Char('/'))) s.chop(1);
  return s;
}

bool IsExistingFile(const QString& path) {
  const QFileInfo info(path);
  return !path.isEmpty() && info.exists() && info.isFile();
}

}  // namespace

TFVyberSablony::TFVyberSablony(const QString& preset_folder, const QString& own_folder, const QString& extension,
                               QWidget* owner)
    : QDialog(owner), extension_(extension.toUpper()) {
  setObjectName(QStringLiteral("FVyberSablony"));
  setWindowTitle(QStringLiteral("Výběr šablony"));
  setModal(true);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("PageControl1"));
  const QString folders[2] = {preset_folder, own_folder};
  const QString tab_names[2] = {QStringLiteral("Předvolené"), QStringLiteral("Vlastní")};
  for (int i = 0; i < 2; ++i) {
    auto* page = new QWidget;
    page->setObjectName(i == 0 ? QStringLiteral("TabPredvolene") : QStringLiteral("TabVlastni"));
    auto* box = new QVBoxLayout(page);
    auto* up = new QPushButton(QStringLiteral(" ..."), page);
    up->setObjectName(QStringLiteral("PanelNahoru%1").arg(i + 1));
    up->setFlat(true);
    up->setAutoFillBackground(true);
    up->setStyleSheet(QStringLiteral("QPushButton { background: white; font-weight: bold; text-align: left; }"));
    up->hide();
    auto* list = new TKovraShellListView(page);
    list->setObjectName(QStringLiteral("KovraShellListView%1").arg(i + 1));
    list->setReportStyle(i == 1);
    list->setFileFilter([this](const QFileInfo& f) {
      return QLatin1Char('.') + f.suffix().toUpper() == extension_;
    });
    box->addWidget(up);
    box->addWidget(list);
    tabs_->addTab(page, tab_names[i]);
    lists_[i] = list;
    up_panels_[i] = up;

    connect(list, &TKovraShellListView::listFilled, this, [this, i](TKovraShellListView*) { listFilled(i); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] { showNote(list); });
    connect(list, &TKovraShellListView::fileActivated, this, [this](const QString& path) { take(path); });
    connect(up, &QPushButton::clicked, list, &TKovraShellListView::goUp);

    std::error_code ec;
    const std::filesystem::path path(folders[i].toStdString());
    roots_[i] = RootKey(folders[i]);
    list->setMask(QStringLiteral(".rtf"));
    if (!folders[i].isEmpty() && (std::filesystem::create_directories(path, ec), !ec) &&
        std::filesystem::is_directory(path, ec)) {
      list->setRoot(folders[i]);
    } else {
      list->setRoot(QDir::rootPath());
    }
  }

  auto* side = new QVBoxLayout;
  auto* note_label = new QLabel(QStringLiteral("Poznámka :"), this);
  note_label->setObjectName(QStringLiteral("LabelPoznamka"));
  note_ = new QPlainTextEdit(QStringLiteral("Zatím nezadáno"), this);
  note_->setObjectName(QStringLiteral("MemoPoznamka"));
  note_->setReadOnly(true);
  auto* choose_button = new QPushButton(QStringLiteral("Vybrat"), this);
  choose_button->setObjectName(QStringLiteral("BtnVybrat"));
  auto* delete_button = new QPushButton(QStringLiteral("Vymazat"), this);
  delete_button->setObjectName(QStringLiteral("BtnVymazat"));
  auto* elsewhere_button = new QPushButton(QStringLiteral("Otevřít z jiíného umístění ..."), this);
  elsewhere_button->setObjectName(QStringLiteral("BtnJinde"));
  side->addWidget(note_label);
  side->addWidget(note_, 1);
  side->addWidget(choose_button);
  side->addWidget(delete_button);
  side->addWidget(elsewhere_button);
  connect(choose_button, &QPushButton::clicked, this, &TFVyberSablony::choose);
  connect(delete_button, &QPushButton::clicked, this, &TFVyberSablony::deleteSelected);
  connect(elsewhere_button, &QPushButton::clicked, this, &TFVyberSablony::openElsewhere);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tabs_, 2);
  layout->addLayout(side, 1);
  resize(640, 400);
}

TKovraShellListView* TFVyberSablony::activeList() const { return lists_[tabs_->currentIndex() == 1 ? 1 : 0]; }

void TFVyberSablony::listFilled(int index) {
  up_panels_[index]->setVisible(RootKey(lists_[index]->folder()) != roots_[index]);
}

void TFVyberSablony::showNote(TKovraShellListView* list) {
  const QString path = list->selectedPath();
  if (path.isEmpty() || list->selectedIsFolder() || !path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive)) {
    note_->clear();
    return;
  }
  std::string note;
  try {
    note = rtf::ReadTemplateNoteOfFile(std::filesystem::path(path.toStdString()), true);
  } catch (const std::exception&) {
    note.clear();  // an unreadable item shows no note
  }
  note_->setPlainText(QString::fromStdString(note));
}

void TFVyberSablony::take(const QString& path) {
  if (!IsExistingFile(path)) return;
  chosen_ = path;
  accept();
}

void TFVyberSablony::choose() {
  TKovraShellListView* list = activeList();
  if (list->selectedIsFolder()) return;
  take(list->selectedPath());
}

void TFVyberSablony::deleteSelected() {
  TKovraShellListView* list = activeList();
  const QString path = list->selectedPath();
  if (list->selectedIsFolder() || !IsExistingFile(path)) return;
  // One click would otherwise lose a template for good.
  const platform::Answer a =
      platform::ask(platform::kInfoCaption, "Opravdu vymazat šablonu " + QFileInfo(path).fileName().toStdString() + " ?",
                    'Q', platform::Buttons::YesNo, platform::Answer::No);
  if (a != platform::Answer::Yes) return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(path.toStdString()), ec);  // a file that will not go stays listed
  list->refresh();
  showNote(list);
}

void TFVyberSablony::openElsewhere() {
  const QString filter = QStringLiteral("RichText soubory (*.RTF);;Text soubory (*.TXT)");
  const QString path = OpenChooserHook() ? OpenChooserHook()(this, filter)
                                         : QFileDialog::getOpenFileName(this, QString(), QString(), filter);
  if (path.isEmpty()) return;
  chosen_ = path;
  accept();
}

TemplateOpenChooser SetTemplateOpenChooser(TemplateOpenChooser chooser) {
  return std::exchange(OpenChooserHook(), std::move(chooser));
}

QString ChooseTemplateFile(const QString& preset_folder, const QString& own_folder, const QString& extension,
                           QWidget* owner) {
  if (preset_folder.isEmpty() || own_folder.isEmpty()) return {};
  TFVyberSablony dialog(preset_folder, own_folder, extension, owner);
  dialog.exec();
  const QString path = dialog.chosenPath();
  return IsExistingFile(path) ? path : QString();
}

}  // namespace pel::printtemplates::output
