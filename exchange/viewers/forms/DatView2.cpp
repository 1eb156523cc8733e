/*
 * Lists a folder's data files in a modal window and runs file commands on the current one. The
 * same names are kept in two widgets, a detailed tree and an icon list, of which a stack shows
 * one; commands take their file from the visible one. Paste, delete and rename end with a fresh
 * listing, since the widgets are not updated in place. Paths are made by joining the folder and
 * the name directly, so the folder text has to end with a separator. Keys arrive through the
 * dialog's key handler, and the clipboard carries files between two such windows.
 */
#include "exchange/viewers/forms/DatView2.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMimeData>
#include <QUrl>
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

#include "base/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/app/form_print.h"
#include "ui/viewers/DatView3.h"

namespace pel::exchange::viewers {

namespace fs = std::filesystem;

namespace {

QString datView2Q(const std::string& s) { return QString::fromStdString(s); }

// Copy writes this mark and paste looks for it, so both must use the same type and the same value
// "1".
const QString kCutMark = QStringLiteral("application/x-kde-cutselection");

// Columns: name, size, type, modified, attributes, then the label's four.
enum DatView2Column { kName, kSize, kType, kModified, kAttributes, kPeriod, kState, kPlant, kDescription, kColumns };

}  // namespace

// Every widget has to exist before the closing Refresh, which fills both lists and writes to the
// status bar.
TFileViewForm::TFileViewForm(QWidget* owner, const std::string& folder)
    : QDialog(owner), folder_(folder), infos_(folder) {
  setObjectName("FileViewForm");
  setWindowTitle(datView2Q("Seznam datových souborů" + ViewerCaption(folder)));
  setMinimumSize(650, 460);
  auto* layout = new QVBoxLayout(this);
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  QAction* print = MainMenu->addAction(datView2Q("Tisk"));
  print->setObjectName("Tisk");
  connect(print, &QAction::triggered, this, &TFileViewForm::Print);
  QAction* close = MainMenu->addAction(datView2Q("Zavřít "));
  close->setObjectName("Zavrit");
  connect(close, &QAction::triggered, this, &QDialog::accept);
  layout->setMenuBar(MainMenu);
  LVDat = new QTreeWidget(this);
  LVDat->setObjectName("LVDat");
  LVDat->setColumnCount(kColumns);
  LVDat->setHeaderLabels({datView2Q("Název"), datView2Q("Velikost"), datView2Q("Typ"), datView2Q("Změněno"), datView2Q("Atributy"), datView2Q("Období"), datView2Q("Stav"),
                          datView2Q("Podnik ( ID1 )"), datView2Q("Popis ( ID2 )")});
  LVDat->setRootIsDecorated(false);
  LVDat->setSelectionMode(QAbstractItemView::SingleSelection);
  LVDat->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVDat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One width per column in the order of the enumeration; a new column needs an entry here and a
  // header label above.
  const int widths[kColumns] = {140, 80, 50, 125, 20, 60, 40, 95, 250};
  for (int c = 0; c < kColumns; ++c) LVDat->setColumnWidth(c, widths[c]);
  LVIcons = new QListWidget(this);
  LVIcons->setObjectName("LVIcons");
  LVIcons->setSelectionMode(QAbstractItemView::SingleSelection);
  LVIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Views = new QStackedWidget(this);
  Views->addWidget(LVIcons);
  Views->addWidget(LVDat);
  // The details page is shown first, in step with the initial view_ of 3.
  Views->setCurrentWidget(LVDat);
  layout->addWidget(Views);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PopupMenu");
  const char* views[] = {"Large Icons", "Small Icons", "List", "Details"};
  // The position in this array is the view number passed to SetView, so the order of the captions
  // must not change alone. The number is captured by value because the loop variable is gone when
  // the action fires.
  for (int v = 0; v < 4; ++v) connect(PopupMenu->addAction(datView2Q(views[v])), &QAction::triggered, this, [this, v] { SetView(v); });
  for (QWidget* w : {static_cast<QWidget*>(LVDat), static_cast<QWidget*>(LVIcons)}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is relative to the widget that was clicked, so that widget converts it to
    // screen coordinates.
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupMenu->popup(w->mapToGlobal(at)); });
  }
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  layout->addWidget(StatusBar);
  Refresh();
}

// A number outside 0 to 3 changes nothing. The two icon views differ only in icon size: 0 takes
// the large one and 1 the small one, while 2 also takes the small one but lists the names from top
// to bottom.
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

// Both lists are emptied and refilled together, so they hold the same names. The selection is lost
// and the first row becomes current; callers who want another file call SelectName afterwards.
void TFileViewForm::Refresh() {
  LVDat->clear();
  LVIcons->clear();
  for (const std::string& name : ListedDataFiles(folder_)) {
    // Giving the list as parent both adds the item and hands over its ownership; the icon item
    // below works the same way.
    auto* item = new QTreeWidgetItem(LVDat);
    const QFileInfo file(datView2Q(folder_ + name));
    new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), datView2Q(name), LVIcons);
    item->setText(kName, datView2Q(name));
    item->setText(kSize, QString::number(file.size()));
    item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(kType, file.suffix().toUpper());
    item->setText(kModified, file.lastModified().toString("dd.MM.yyyy HH:mm:ss"));
    item->setText(kAttributes, datView2Q(ui::FileAttributes(folder_ + name)));
    // A file without label information keeps these four columns empty.
    if (const TInfoSouboObj* info = infos_.Find(name)) {
      item->setText(kPeriod, datView2Q(info->period));
      item->setText(kState, datView2Q(info->state));
      item->setText(kPlant, datView2Q(info->plant));
      item->setText(kDescription, datView2Q(info->description));
      for (int c : {kPeriod, kState, kPlant}) item->setTextAlignment(c, Qt::AlignCenter);
    }
  }
  if (LVDat->topLevelItemCount() > 0) LVDat->setCurrentItem(LVDat->topLevelItem(0));
  // The status bar shows the number of listed files.
  StatusBar->showMessage(QString::number(LVDat->topLevelItemCount()));
}

namespace {
// The new name of a file: the context's question, else the input box.
std::optional<std::string> AskNewName(QWidget* owner, const std::string& name) {
  // The context may have no openers at all, or openers without this question; both cases fall
  // through to the input box.
  if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TViewerFormOpeners>();
      openers != nullptr && openers->ask_name)
    return openers->ask_name(owner, name);
  bool ok = false;
  const QString text = QInputDialog::getText(owner, datView2Q("Přejmenovat"), datView2Q("Nový název souboru :"), QLineEdit::Normal,
                                             datView2Q(name), &ok);
  // Cancelling gives no value, whereas a confirmed blank text is trimmed to an empty one. The
  // caller treats both as no rename.
  if (!ok) return std::nullopt;
  return text.trimmed().toStdString();
}
}  // namespace

// Reads the visible list, as each list has a current item of its own. An empty result means that
// no file is current, and the commands then do nothing.
std::string TFileViewForm::CurrentName() const {
  if (Views->currentWidget() == LVIcons) {
    const QListWidgetItem* item = LVIcons->currentItem();
    return item ? item->text().toStdString() : std::string();
  }
  const QTreeWidgetItem* item = LVDat->currentItem();
  return item ? item->text(kName).toStdString() : std::string();
}

// Sets the file in both lists, so it stays current when the view is switched. A name that is not
// listed leaves the selection as it was.
void TFileViewForm::SelectName(const std::string& name) {
  for (int i = 0; i < LVDat->topLevelItemCount(); ++i)
    if (LVDat->topLevelItem(i)->text(kName).toStdString() == name) LVDat->setCurrentItem(LVDat->topLevelItem(i));
  const QList<QListWidgetItem*> found = LVIcons->findItems(datView2Q(name), Qt::MatchExactly);
  if (!found.isEmpty()) LVIcons->setCurrentItem(found.front());
}

void TFileViewForm::CopyCurrent(bool cut) {
  const std::string name = CurrentName();
  if (name.empty()) return;
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(datView2Q(folder_ + name))});
  // The mark the desktop's file managers read: a cut file moves at the
  // paste, also into another viewer's folder.
  if (cut) data->setData(kCutMark, "1");
  // The clipboard takes ownership of the data object, so it is not freed here.
  QApplication::clipboard()->setMimeData(data);
}

void TFileViewForm::PasteFiles() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasUrls()) return;
  std::vector<std::string> from, to;
  for (const QUrl& url : data->urls()) {
    // Remote addresses are skipped, and so are folders and files that no longer exist, by the test
    // that follows.
    if (!url.isLocalFile()) continue;
    const fs::path source = url.toLocalFile().toStdString();
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) continue;
    std::string name = source.filename().string();
    // A file of this name stays: the pasted one takes the first free name.
    if (fs::exists(folder_ + name, ec)) name = ui::ProposeFreeName(folder_, name);
    // Without a usable target name the file is left out of the paste.
    if (name.empty()) continue;
    // The two lists run in parallel: the target at a position belongs to the source at the same
    // position.
    from.push_back(source.string());
    to.push_back(folder_ + name);
  }
  if (from.empty()) return;
  // The mark is read before the clipboard is cleared, because the data belongs to the clipboard
  // and must not be used after that.
  const bool moved = data->data(kCutMark) == "1";
  if (!ui::ShellFileOperationDual(moved ? ui::TShellOperation::Move : ui::TShellOperation::Copy, from, to, false))
    platform::show_message("Chyba", "Soubor se nepodařilo vložit.", 'W');
  // A cut serves for one paste only, since its sources have moved away; a copy stays on the
  // clipboard and can be pasted again.
  if (moved) QApplication::clipboard()->clear();
  Refresh();
  // The last pasted file becomes current, under the name it got in this folder. The list cannot be
  // empty here, as an empty one returned earlier.
  SelectName(fs::path(to.back()).filename().string());
}

void TFileViewForm::DeleteCurrent() {
  const std::string name = CurrentName();
  if (name.empty()) return;
  // No is the default answer, and anything but Yes leaves the file and the selection untouched.
  if (platform::ask(platform::kInfoCaption, "Chcete soubor " + name + " opravdu vymazat do koše ?", 'Q',
                    platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  if (!ui::ShellFileOperationDual(ui::TShellOperation::Delete, {folder_ + name}, {}, false))
    platform::show_message("Chyba", "Soubor " + name + " se nepodařilo vymazat.", 'W');
  // The listing is renewed after a failure too, so it shows what is really in the folder.
  Refresh();
}

void TFileViewForm::RenameCurrent() {
  const std::string name = CurrentName();
  if (name.empty()) return;
  const std::optional<std::string> wanted = AskNewName(this, name);
  // A cancelled question, an empty name and an unchanged name all end without a message.
  if (!wanted || wanted->empty() || *wanted == name) return;
  // Only a plain name of this folder: no folders, no way out of it.
  const fs::path plain(*wanted);
  std::error_code ec;
  // For "sub/C.DTA" the file name part is "C.DTA", which differs from the whole, so it is refused.
  // "." and ".." equal their own file name part and need separate tests. The backslash and the
  // colon are ordinary characters on some platforms, so they are looked for explicitly.
  if (plain.filename() != plain || *wanted == "." || *wanted == ".." ||
      wanted->find_first_of("/\\:") != std::string::npos) {
    platform::show_message("Chyba", "Název " + *wanted + " není platný název souboru.", 'W');
    return;
  }
  // A taken name is refused before the rename starts, so another file's content is not replaced.
  if (fs::exists(folder_ + *wanted, ec)) {
    platform::show_message("Chyba", "Soubor " + *wanted + " již existuje.", 'W');
    return;
  }
  if (!ui::ShellFileOperationDual(ui::TShellOperation::Rename, {folder_ + name}, {folder_ + *wanted}, false))
    platform::show_message("Chyba", "Soubor " + name + " se nepodařilo přejmenovat.", 'W');
  Refresh();
  // If the rename failed, the new name is not in the list and the first row stays current.
  SelectName(*wanted);
}

void TFileViewForm::OpenCurrent() {
  const std::string name = CurrentName();
  if (!name.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(datView2Q(folder_ + name)));
}

// A handled key returns at once. The letters without Ctrl, and all other keys, go on to QDialog,
// which keeps its own keys such as Esc working.
void TFileViewForm::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_F5: Refresh(); return;
    case Qt::Key_F2: RenameCurrent(); return;
    case Qt::Key_Delete: DeleteCurrent(); return;
    case Qt::Key_C: if (ctrl) { CopyCurrent(false); return; } break;
    case Qt::Key_X: if (ctrl) { CopyCurrent(true); return; } break;
    case Qt::Key_V: if (ctrl) { PasteFiles(); return; } break;
    case Qt::Key_O: if (ctrl) { OpenCurrent(); return; } break;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

std::string ViewerCaption(const std::string& folder) {
  std::error_code ec;
  const fs::space_info space = fs::space(folder, ec);
  // Whole megabytes, rounded down: 1,572,864,000 free bytes give 1500. If the space cannot be read
  // the caption says 0.
  const std::uintmax_t mb = ec ? 0 : space.available / (1024 * 1024);
  return " " + folder + " ( volné místo: " + std::to_string(mb) + " MB )";
}

// The call returns only after the window is closed. True means that the window was shown, not that
// anything was changed in it.
bool OpenDataFileViewer(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  TFileViewForm form(nullptr, folder);
  (void)form.exec();
  return true;
}

void RegisterDataFileViewerForm() {
  tableview::RegisterTableFormOpener(104, [](const tableview::TTableFormCall&) {
    // Without start parameters no window opens. The answer is false in either case, so the
    // dispatcher does not open the viewer again.
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
      (void)OpenDataFileViewer(start->GetPeriodDataDir(0));
    return false;
  });
}

}  // namespace pel::exchange::viewers
