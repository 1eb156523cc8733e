#include "tools/refresko/window/U_UpdateForm.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/map_links.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/download_progress.h"
#include "services/windows/DownloadWindows.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "launcher/engine/InstalledVersions.h"
#include "launcher/forms/VersionHistoryForm.h"
#include "tools/refresko/engine/U_Refresko.h"
#include "ui/viewers/FileInfo.h"

namespace pel::refresko {

// The rows of the updater as a list: the check list's lines, or the states.
class UpdateRowsModel : public QAbstractListModel {
 public:
  UpdateRowsModel(TUpdater& updater, bool states) : updater_(updater), states_(states) {}
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(updater_.rows.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return {};
    const UpdateRow& r = updater_.rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) return QString::fromStdString(states_ ? r.state_text : r.text);
    if (role == Qt::CheckStateRole && !states_) return r.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && states_) {
      if (r.obj.state == 0) return QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
      if (r.obj.state >= 2) return QColor(Qt::darkGreen);
    }
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    const UpdateRow& r = updater_.rows[static_cast<std::size_t>(index.row())];
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    if (r.enabled) f |= Qt::ItemIsEnabled;
    if (!states_ && r.enabled) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (states_ || role != Qt::CheckStateRole || !index.isValid()) return false;
    UpdateRow& r = updater_.rows[static_cast<std::size_t>(index.row())];
    if (!r.enabled) return false;
    r.checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
  }
  void reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  TUpdater& updater_;
  bool states_;
};

namespace {
QString html_escaped(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }
}  // namespace

TUpdateForm::TUpdateForm(TUpdater& updater, QWidget* parent) : QDialog(parent), updater_(updater) {
  setObjectName("TUpdateForm");
  setWindowTitle("Dostupné aktualizace :");
  setStyleSheet("QDialog#TUpdateForm { background: #FFFFCA; }");
  rows_model_ = std::make_unique<UpdateRowsModel>(updater, false);
  state_model_ = std::make_unique<UpdateRowsModel>(updater, true);

  auto* bar = new QMenuBar(this);
  const auto menu = [&](const char* title, const char* name) {
    QMenu* m = bar->addMenu(QString::fromUtf8(title));
    m->setObjectName(name);
    menus_.push_back(m);
    return m;
  };
  const auto item = [this](QMenu* m, const char* title, const char* name, auto slot) {
    QAction* a = m->addAction(QString::fromUtf8(title));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* install = menu("Nainstaluj", "MNainstaluj");
  MNainstalujVybrane = item(install, "Vybrané (zatrhnuté) aktualizace", "MNainstalujVybrane",
                            [this] { updater_.RunOperation(TUpdater::Operation::InstallSelected); });
  MNainstalujVse = item(install, "Všechny dostupné aktualizace", "MNainstalujVse",
                        [this] { updater_.RunOperation(TUpdater::Operation::InstallAll); });
  MNainstalujSoubor = item(install, "Stáhni a nainstaluj soubor ...", "MNainstalujSoubor", [this] { askFileAndRun(true); });
  QMenu* download = menu("Stáhni", "MStahni");
  MStahniVybrane = item(download, "Vybrané (zatrhnuté) aktualizace", "MStahniVybrane",
                        [this] { updater_.RunOperation(TUpdater::Operation::DownloadSelected); });
  MStahniVse = item(download, "Všechny dostupné aktualizace", "MStahniVse",
                    [this] { updater_.RunOperation(TUpdater::Operation::DownloadAll); });
  MStahniSoubor = item(download, "Stáhni soubor ...", "MStahniSoubor", [this] { askFileAndRun(false); });
  QMenu* settings = menu("Nastavení", "MNastaveni");
  const auto edit = [this](int page) {
    services::EditNetSettingsWith(this, &updater_.NetSettings(), updater_.SettingsFile(), page);
  };
  MPripojeni = item(settings, "Připojení", "MPripojeni", [edit] { edit(2); });
  MUzivatele = item(settings, "Uživatele", "MUzivatele", [edit] { edit(1); });
  MAdresare = item(settings, "Adresáře", "MAdresare", [edit] { edit(0); });
  QMenu* check = menu("Kontrola", "MKontrolaMenu");
  MKontrola = item(check, "Dostupnosti serveru", "MKontrola", [this] { checkServer(); });
  MTextyInstalaci = bar->addAction("Texty Instalací");
  MTextyInstalaci->setObjectName("MTextyInstalaci");
  connect(MTextyInstalaci, &QAction::triggered, this, [this] {
    // The launcher's window of installed versions and update texts, over
    // the version record file this run loaded.
    std::string path = updater_.versions ? updater_.versions->RecordFileName() : std::string();
    if (path.empty())
      if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
        path = start->GetGlobalExeDir() + "SETLOOM.EXE";
    launcher::ShowVersionsDialog(this, path, 0);
  });
  Konec = bar->addAction("Zavřít");
  Konec->setObjectName("Konec");
  connect(Konec, &QAction::triggered, this, [this] {
    stopRequested();
    close();
  });
  // The version item stands at the right end of the menu bar.
  auto* right = new QMenuBar(bar);
  MVerze = right->addAction("Verze");
  MVerze->setObjectName("MVerze");
  bar->setCornerWidget(right, Qt::TopRightCorner);
  connect(MVerze, &QAction::triggered, this, [this] { ui::ShowAboutBox(this, "", "Refresko", "Refresko"); });

  auto* grid = new QGridLayout;
  const char* headings[] = {"Úloha", "Nainstalovaná Verze", "Dostupná Verze"};
  auto* head = new QHBoxLayout;
  for (const char* h : headings) head->addWidget(new QLabel(QString::fromUtf8(h), this));
  grid->addLayout(head, 0, 0);
  grid->addWidget(new QLabel("Stav", this), 0, 1);
  MemAktVerze = new QListView(this);
  MemAktVerze->setObjectName("MemAktVerze");
  MemAktVerze->setModel(rows_model_.get());
  QFont mono("Courier New");
  mono.setBold(true);
  MemAktVerze->setFont(mono);
  MemAktVerze->setToolTip(QString::fromUtf8("Výběr aktualizací"));
  MemAktVerze->setUniformItemSizes(true);
  LbStav = new QListView(this);
  LbStav->setObjectName("LbStav");
  LbStav->setModel(state_model_.get());
  LbStav->setUniformItemSizes(true);
  LbStav->setFont(mono);
  grid->addWidget(MemAktVerze, 1, 0);
  grid->addWidget(LbStav, 1, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  for (QListView* v : {MemAktVerze, LbStav}) {
    v->setStyleSheet("QListView::item { height: 16px; border-bottom: 1px solid #C0C0C0; }");
    v->installEventFilter(this);
  }
  // The two lists stay on the same row and scroll together.
  connect(MemAktVerze->verticalScrollBar(), &QScrollBar::valueChanged, LbStav->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(LbStav->verticalScrollBar(), &QScrollBar::valueChanged, MemAktVerze->verticalScrollBar(),
          &QScrollBar::setValue);
  const auto follow = [this](QListView* from, QListView* to) {
    connect(from->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, to](const QModelIndex& current) {
              if (to->currentIndex().row() != current.row())
                to->setCurrentIndex(to->model()->index(current.row(), 0));
              ShowDescription(current.row());
            });
  };
  follow(MemAktVerze, LbStav);
  follow(LbStav, MemAktVerze);
  connect(rows_model_.get(), &QAbstractItemModel::dataChanged, this, [this] { (void)UpdateInstallButton(); });

  auto* status_row = new QHBoxLayout;
  status_row->addWidget(new QLabel(QString::fromUtf8("Aktuální stav :"), this));
  LbAktStav = new QLabel(this);
  LbAktStav->setObjectName("LbAktStav");
  status_row->addWidget(LbAktStav, 1);
  RichPopis = new QTextBrowser(this);
  RichPopis->setObjectName("RichPopis");
  RichPopis->setReadOnly(true);
  RichPopis->setOpenLinks(false);
  connect(RichPopis, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const std::string section = url.toString().toStdString();
    const std::string link = core::TrimSpaces(updater_.list.ReadString(section, "WebOdkaz", updater_.settings.portal));
    (void)core::OpenUrlInBrowser(link.empty() ? updater_.settings.portal : link, core::GetPreferredBrowser());
  });
  auto* buttons = new QHBoxLayout;
  BtNainstaluj = new QPushButton(QString::fromUtf8("Nainstaluj všechny dostupné aktualizace"), this);
  BtNainstaluj->setObjectName("BtNainstaluj");
  BtPrerusit = new QPushButton(QString::fromUtf8("Přerušit"), this);
  BtPrerusit->setObjectName("BtPrerusit");
  BtPrerusit->setEnabled(false);
  BtZavrit = new QPushButton(QString::fromUtf8("Zavřít"), this);
  BtZavrit->setObjectName("BtZavrit");
  buttons->addWidget(BtNainstaluj);
  buttons->addStretch();
  buttons->addWidget(BtPrerusit);
  buttons->addWidget(BtZavrit);
  connect(BtNainstaluj, &QPushButton::clicked, this,
          [this] { updater_.RunOperation(TUpdater::Operation::InstallAll); });
  connect(BtPrerusit, &QPushButton::clicked, this, [this] { stopRequested(); });
  connect(BtZavrit, &QPushButton::clicked, this, [this] {
    stopRequested();
    close();
  });

  DownLoadPanel = new services::TDownLoadPanel(this);
  DownLoadPanel->show();
  DownLoadPanel->StatusBar->hide();
  services::SetHostProgressFrame(DownLoadPanel);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->addLayout(grid, 3);
  layout->addLayout(status_row);
  layout->addWidget(RichPopis, 2);
  layout->addWidget(DownLoadPanel);
  layout->addLayout(buttons);
  resize(760, 520);

  updater_.on_status = [this](const std::string& text) { SetStatusText(text); };
  updater_.on_inputs = [this](bool on) { NastavVstupy(on); };
  updater_.on_rows_changed = [this] {
    rows_model_->reload();
    state_model_->reload();
    (void)UpdateInstallButton();
  };
  (void)UpdateInstallButton();
}

TUpdateForm::~TUpdateForm() {
  if (services::HostProgressFrame() == DownLoadPanel) services::SetHostProgressFrame(nullptr);
  updater_.on_status = nullptr;
  updater_.on_inputs = nullptr;
  updater_.on_rows_changed = nullptr;
}

void TUpdateForm::NastavVstupy(bool enabled) {
  for (QMenu* m : menus_) m->setEnabled(enabled);
  MTextyInstalaci->setEnabled(enabled);
  MemAktVerze->setEnabled(enabled);
  LbStav->setEnabled(enabled);
  BtNainstaluj->setEnabled(enabled && UpdateInstallButton());
  busy(!enabled);
}

void TUpdateForm::busy(bool on) {
  BtPrerusit->setEnabled(on);
  DownLoadPanel->StatusBar->setVisible(on);
  QApplication::processEvents();
}

void TUpdateForm::SetStatusText(const std::string& text) {
  LbAktStav->setText(QString::fromStdString(text));
  QApplication::processEvents();
}

bool TUpdateForm::UpdateInstallButton() {
  const bool any =
      std::any_of(updater_.rows.begin(), updater_.rows.end(), [](const UpdateRow& r) { return r.checked; });
  BtNainstaluj->setEnabled(any);
  return any;
}

void TUpdateForm::ShowDescription(int row) {
  if (row < 0 || row >= static_cast<int>(updater_.rows.size())) return;
  QString html;
  const std::string marker = "...více viz. odkaz : ";
  for (const std::string& line : updater_.rows[static_cast<std::size_t>(row)].obj.description) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
      html += html_escaped(line) + "<br>";
      continue;
    }
    const std::string target = line.substr(at + marker.size());
    const std::size_t slash = target.rfind('\\');
    const std::string section = slash == std::string::npos ? target : target.substr(slash + 1);
    html += html_escaped(line.substr(0, at + marker.size())) + "<a href=\"" + html_escaped(section) + "\">" +
            html_escaped(target) + "</a><br>";
  }
  RichPopis->setHtml(html);
}

void TUpdateForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (action_done_) return;
  action_done_ = true;
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    updater_.PerformWindowAction();
    MemAktVerze->setFocus();
  });
}

void TUpdateForm::toggleCurrent() {
  const QModelIndex i = MemAktVerze->currentIndex();
  if (!i.isValid() || !(rows_model_->flags(i) & Qt::ItemIsUserCheckable)) return;
  const bool on = rows_model_->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
  rows_model_->setData(i, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool TUpdateForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      toggleCurrent();
      return true;
    }
    if (key == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TUpdateForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TUpdateForm::closeEvent(QCloseEvent* event) {
  stopRequested();
  QDialog::closeEvent(event);
}

void TUpdateForm::stopRequested() {
  updater_.stop = true;
  // A running download stops through the frame's callback.
  DownLoadPanel->Stop();
}

void TUpdateForm::askFileAndRun(bool install) {
  bool ok = false;
  const std::string name = core::TrimSpaces(core::InputTextDialog(
      install ? "Zadej název souboru pro stažení a instalaci z webových stránek kovra :"
              : "Zadej název souboru pro stažení z webových stránek kovra :",
      install ? "Zadání souboru pro instalaci" : "Zadání souboru pro stažení", 255, ok));
  if (!ok || name.empty()) return;
  if (install)
    updater_.InstallNamedFile(name);
  else
    updater_.StahniUserSoubor(name);
}

void TUpdateForm::checkServer() {
  SetStatusText("Probíhá kontrola dostupnosti serveru");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string ignored, content;
  (void)updater_.NetSettings();
  const bool ok = services::GetWebData(ignored, updater_.settings.portal, services::WebMethod::Head, content);
  QApplication::restoreOverrideCursor();
  platform::show_message(platform::kInfoCaption,
                         ok ? "Spojení se serverem Kovra je v pořádku" : "Nelze navázat spojení se serverem Kovra",
                         'I');
  SetStatusText("Kontrola dostupnosti serveru ukončena");
}

UpdaterWindowHooks MakeUpdaterWindowHooks() {
  services::InstallDownloadWindows(nullptr);
  UpdaterWindowHooks hooks;
  hooks.show_window = [](TUpdater& updater) {
    updater.pick_folder = [](const std::string& start) {
      return QFileDialog::getExistingDirectory(nullptr, QString::fromUtf8("Vyberte složku pro uložení souboru :"),
                                               QString::fromStdString(start))
          .toStdString();
    };
    TUpdateForm form(updater);
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    if (start) form.setWindowTitle(form.windowTitle() + " Disk :" + QString::fromStdString(start->GetDriveLetterText()));
    form.exec();
    updater.pick_folder = nullptr;
  };
  hooks.edit_settings = [](services::TKovraNetSet& settings, int page) {
    services::EditNetSettingsWith(nullptr, &settings, settings.SettingsFile, page);
  };
  return hooks;
}

}  // namespace pel::refresko
