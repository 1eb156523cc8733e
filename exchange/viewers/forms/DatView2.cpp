#include "exchange/viewers/forms/DatView2.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/app/form_print.h"

namespace pel::exchange::viewers {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Columns: name, size, type, modified, attributes, then the label's four.
enum Column { kName, kSize, kType, kModified, kAttributes, kPeriod, kState, kPlant, kDescription, kColumns };

}  // namespace

TFileViewForm::TFileViewForm(QWidget* owner, const std::string& folder)
    : QDialog(owner), folder_(folder), infos_(folder) {
  setObjectName("FileViewForm");
  setWindowTitle(q("Seznam datových souborů" + ViewerCaption(folder)));
  setMinimumSize(650, 460);
  auto* layout = new QVBoxLayout(this);
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  QAction* print = MainMenu->addAction(q("Tisk"));
  print->setObjectName("Tisk");
  connect(print, &QAction::triggered, this, &TFileViewForm::Print);
  QAction* close = MainMenu->addAction(q("Zavřít "));
  close->setObjectName("Zavrit");
  connect(close, &QAction::triggered, this, &QDialog::accept);
  layout->setMenuBar(MainMenu);
  LVDat = new QTreeWidget(this);
  LVDat->setObjectName("LVDat");
  LVDat->setColumnCount(kColumns);
  LVDat->setHeaderLabels({q("Název"), q("Velikost"), q("Typ"), q("Změněno"), q("Atributy"), q("Období"), q("Stav"),
                          q("Podnik ( ID1 )"), q("Popis ( ID2 )")});
  LVDat->setRootIsDecorated(false);
  LVDat->setSelectionMode(QAbstractItemView::SingleSelection);
  LVDat->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVDat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int widths[kColumns] = {140, 80, 50, 125, 20, 60, 40, 95, 250};
  for (int c = 0; c < kColumns; ++c) LVDat->setColumnWidth(c, widths[c]);
  LVIcons = new QListWidget(this);
  LVIcons->setObjectName("LVIcons");
  LVIcons->setSelectionMode(QAbstractItemView::SingleSelection);
  LVIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Views = new QStackedWidget(this);
  Views->addWidget(LVIcons);
  Views->addWidget(LVDat);
  Views->setCurrentWidget(LVDat);
  layout->addWidget(Views);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PopupMenu");
  const char* views[] = {"Large Icons", "Small Icons", "List", "Details"};
  for (int v = 0; v < 4; ++v) connect(PopupMenu->addAction(q(views[v])), &QAction::triggered, this, [this, v] { SetView(v); });
  for (QWidget* w : {static_cast<QWidget*>(LVDat), static_cast<QWidget*>(LVIcons)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupMenu->popup(w->mapToGlobal(at)); });
  }
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  layout->addWidget(StatusBar);
  Refresh();
}

void TFileViewForm::SetView(int view) {
  if (view < 0 || view > 3) return;
  view_ = view;
  if (view == 3) {
    Views->setCurrentWidget(LVDat);
    return;
  }
  const int icon = style()->pixelMetric(view == 0 ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
  LVIcons->setViewMode(view == 2 ? QListView::ListMode : QListView::IconMode);
  LVIcons->setIconSize(QSize(icon, icon));
  LVIcons->setFlow(view == 2 ? QListView::TopToBottom : QListView::LeftToRight);
  LVIcons->setWrapping(true);
  LVIcons->setResizeMode(QListView::Adjust);
  Views->setCurrentWidget(LVIcons);
}

void TFileViewForm::Print() { ui::PrintFormWithDialog(this); }

void TFileViewForm::Refresh() {
  LVDat->clear();
  LVIcons->clear();
  for (const std::string& name : ListedDataFiles(folder_)) {
    auto* item = new QTreeWidgetItem(LVDat);
    const QFileInfo file(q(folder_ + name));
    new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), q(name), LVIcons);
    item->setText(kName, q(name));
    item->setText(kSize, QString::number(file.size()));
    item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(kType, file.suffix().toUpper());
    item->setText(kModified, file.lastModified().toString("dd.MM.yyyy HH:mm:ss"));
    item->setText(kAttributes, file.isWritable() ? QString() : q("R"));
    if (const TInfoSouboObj* info = infos_.Find(name)) {
      item->setText(kPeriod, q(info->period));
      item->setText(kState, q(info->state));
      item->setText(kPlant, q(info->plant));
      item->setText(kDescription, q(info->description));
      for (int c : {kPeriod, kState, kPlant}) item->setTextAlignment(c, Qt::AlignCenter);
    }
  }
  if (LVDat->topLevelItemCount() > 0) LVDat->setCurrentItem(LVDat->topLevelItem(0));
  StatusBar->showMessage(QString::number(LVDat->topLevelItemCount()));
}

void TFileViewForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    Refresh();
    return;
  }
  QDialog::keyPressEvent(event);
}

std::string ViewerCaption(const std::string& folder) {
  std::error_code ec;
  const fs::space_info space = fs::space(folder, ec);
  const std::uintmax_t mb = ec ? 0 : space.available / (1024 * 1024);
  return " " + folder + " ( volné místo: " + std::to_string(mb) + " MB )";
}

bool OpenDataFileViewer(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  TFileViewForm form(nullptr, folder);
  (void)form.exec();
  return true;
}

void RegisterDataFileViewerForm() {
  tableview::RegisterTableFormOpener(104, [](const tableview::TTableFormCall&) {
    if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
      (void)OpenDataFileViewer(start->GetPeriodDataDir(0));
    return false;
  });
}

}  // namespace pel::exchange::viewers
