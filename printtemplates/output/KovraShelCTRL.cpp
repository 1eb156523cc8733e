/*
 * Shows one folder as rows of a tree widget. fill() reads the folder and stores each row's path
 * and folder flag in its item data, where the selection getters and the double-click handler read
 * them back. Changes of mask, style or folder lead to fill() once a folder is set, so mask and
 * style can be chosen before setRoot(). A refill replaces the items, and item pointers held from
 * outside do not outlive it.
 */
#include "printtemplates/output/KovraShelCTRL.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTimer>

namespace pel::printtemplates::output {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// The extension of a mask such as ".rtf" or "*.rtf", upper case.
QString MaskExtension(const QString& mask) {
  const qsizetype dot = mask.lastIndexOf(QLatin1Char('.'));
  // "*.rtf" gives ".RTF". A mask without a dot gives an empty string, which matches no file, as
  // listed() puts a dot before the suffix it compares.
  return dot < 0 ? QString() : mask.mid(dot).toUpper();
}

}  // namespace

TKovraShellListView::TKovraShellListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setContextMenuPolicy(Qt::NoContextMenu);
  setSortingEnabled(false);
  setReportStyle(false);
  // Opened after the click's handling is over: opening a folder refills the
  // list and so deletes the item the view is still busy with.
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    // Path and flag are copied out now, because the item may be gone when the timer runs.
    const QString path = item->data(0, kPathRole).toString();
    const bool folder = item->data(0, kFolderRole).toBool();
    QTimer::singleShot(0, this, [this, path, folder] { open(path, folder); });
  });
}

void TKovraShellListView::setMask(const QString& mask) {
  const QString upper = mask.toUpper();
  // Compared after upper-casing, so ".rtf" following ".RTF" causes no refill.
  if (upper == mask_) return;
  mask_ = upper;
  if (!folder_.isEmpty()) fill();
}

void TKovraShellListView::setReportStyle(bool report) {
  report_ = report;
  if (report) {
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Název"), QStringLiteral("Velikost"), QStringLiteral("Změněno")});
    setHeaderHidden(false);
  } else {
    setColumnCount(1);
    setHeaderHidden(true);
  }
  if (!folder_.isEmpty()) fill();
}

bool TKovraShellListView::setRoot(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return false;
  // Stored absolute and cleaned, so goUp() climbs real parents and does not depend on the current
  // directory.
  folder_ = QDir::cleanPath(info.absoluteFilePath());
  fill();
  return true;
}

void TKovraShellListView::goUp() {
  QDir dir(folder_);
  // An empty path would make QDir stand for the current directory, hence the test. At the file
  // system's root cdUp() fails and the list stays as it is.
  if (!folder_.isEmpty() && dir.cdUp()) setRoot(dir.absolutePath());
}

void TKovraShellListView::refresh() {
  if (!folder_.isEmpty()) fill();
}

bool TKovraShellListView::listed(const QFileInfo& info) const {
  if (info.isDir()) return true;
  // "*.*" has to be ruled out first, since MaskExtension would turn it into ".*", which is no
  // file's suffix. suffix() is the part after the last dot, so "a.b.rtf" is compared as ".RTF".
  if (!mask_.isEmpty() && mask_ != QStringLiteral("*.*") &&
      QLatin1Char('.') + info.suffix().toUpper() != MaskExtension(mask_))
    return false;
  return !accept_ || accept_(info);
}

void TKovraShellListView::fill() {
  clear();
  const QDir dir(folder_);
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
  const QLocale locale;
  for (const QFileInfo& info : entries) {
    if (!listed(info)) continue;
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, info.fileName());
    item->setData(0, kPathRole, info.absoluteFilePath());
    item->setData(0, kFolderRole, info.isDir());
    item->setIcon(0, style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    if (report_) {
      if (!info.isDir()) item->setText(1, locale.formattedDataSize(info.size()));
      item->setText(2, locale.toString(info.lastModified(), QLocale::ShortFormat));
    }
  }
  // Emitted for an empty folder too, so listeners can reset what they show for a selection.
  emit listFilled(this);
}

void TKovraShellListView::open(const QString& path, bool folder) {
  if (folder)
    setRoot(path);
  else
    emit fileActivated(path);
}

QString TKovraShellListView::selectedPath() const {
  const auto items = selectedItems();
  return items.isEmpty() ? QString() : items.front()->data(0, kPathRole).toString();
}

bool TKovraShellListView::selectedIsFolder() const {
  const auto items = selectedItems();
  // False also when nothing is selected; selectedPath() tells that case from a selected file.
  return !items.isEmpty() && items.front()->data(0, kFolderRole).toBool();
}

bool TKovraShellListView::selectName(const QString& name) {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->text(0) == name) {
      setCurrentItem(topLevelItem(i));
      scrollToItem(topLevelItem(i));
      return true;
    }
  return false;
}

QStringList TKovraShellListView::names() const {
  QStringList out;
  for (int i = 0; i < topLevelItemCount(); ++i) out << topLevelItem(i)->text(0);
  return out;
}

}  // namespace pel::printtemplates::output
