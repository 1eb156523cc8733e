/*
 * Shows the files of one folder beside an editable note for the current file, and opens a file
 * either as a report or with the system's application. Selection drives the note pane: the current
 * row gives a path, the path gives the note, and the enabled state of the save button serves as
 * the mark of unsaved text. Opening as a report builds the report objects here and leaves the
 * choice of report to ShowJmhzDocumentReport; a file that is not shown goes to the system. Keys of
 * the list, loss of focus in the note and the web label are handled in one event filter. Hooks
 * from the application context can replace the preview, the system opener, the URL opener and the
 * template folder.
 */
#include "filings/jmhz/dzmh/forms/DatView4JMHZ.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>

#include "core/app/map_links.h"
#include "core/inform/window_metrics.h"
#include "core/ini/ini_file.h"
#include "filings/jmhz/dzmh/forms/DzmhFormOpeners.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/process/desktop_browser.h"
#include "platform/process/process.h"
#include "reportengine/run/TSestava.h"
#include "ui/viewers/DatView3.h"

namespace fs = std::filesystem;

namespace pel::filings::jmhz::dzmh {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The current context's, else the browser's own.
const TJmhzBrowserHooks& Hooks() {
  static const TJmhzBrowserHooks kOwn;
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TDzmhFormOpeners>();
  return openers != nullptr ? openers->browser : kOwn;
}

// A hook, when set, replaces the whole launch, including the error messages.
void OpenWithSystem(const std::string& path) {
  if (Hooks().open_with_system) {
    Hooks().open_with_system(path);
    return;
  }
  // The path is one argument of the opener; no shell ever reads it.
  const std::string opener = platform::find_program("xdg-open");
  if (opener.empty()) {
    platform::show_message(platform::kInfoCaption, "Soubor nelze otevřít: " + path, 'E');
    return;
  }
  platform::SpawnOptions options;
  // Not waiting keeps the dialog usable while the other application runs, and a session of its own
  // detaches that application from this process. The check below therefore tells only whether the
  // opener started, not whether it could show the file.
  options.wait = false;
  options.own_session = true;
  const auto result = platform::run_process(opener, {path}, options);
  if (!result.started()) platform::show_message(platform::kInfoCaption, "Soubor nelze otevřít: " + path, 'E');
}

// The answer matters beyond display: it travels through the view callbacks to
// ShowJmhzDocumentReport, so false must mean that the report was not shown.
bool RunPreview(reportengine::TSestava& report) {
  if (Hooks().preview) return Hooks().preview(report);
  return report.PreviewDefault() == reportengine::TSestError::seOK;
}

// The hook's folder wins, then the one from the start parameters; without either, templates are
// looked for in the current directory.
std::string ReportDir() {
  if (!Hooks().report_dir.empty()) return Hooks().report_dir;
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? start->GetPrintTemplateDir() : std::string("./");
}

// Applies to the main report only; the detail reports are configured when the provider attaches
// them.
void PrepareMainReport(reportengine::TSestava& report, const char* name) {
  report.Popis = "Tisková úloha Kovra";
  report.Nazev = "Tisk";
  report.IniFileName = "SestDLL.ini";
  report.print_own_background = false;
  report.IsStored = false;
  report.SetReportDir(ReportDir());
  report.SetReportName(name);
  report.ReportDirIgnore = false;
}

// The list: files of the folder only, never the notes.
class TJmhzFileFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QModelIndex i = sourceModel()->index(row, 0, parent);
    // The name is upper-cased before the test, so "a.linf" and "a.LINF" are both hidden.
    return !sourceModel()->data(i).toString().toUpper().endsWith(QStringLiteral(".LINF"));
  }
};

// The hourglass while a file opens, whichever way the opening ends.
struct TWaitCursor {
  TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace


// Builds the widgets first and connects them last, so that the handlers find their widgets in
// place. The context pointer is kept, not copied, and has to outlive the dialog.
TFileViewFormDokumentyJMHZ::TFileViewFormDokumentyJMHZ(const std::string& folder, const std::string& editor,
                                                       const TJmhzAnswerContext* context, QWidget* owner)
    : QDialog(owner), folder_(folder), editor_(editor), context_(context) {
  setObjectName(QStringLiteral("FileViewFormDokumentyJMHZ"));
  setWindowTitle(QString::fromUtf8(kJmhzDocumentsCaption));
  setMinimumSize(650, 460);

  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* file_menu = menu->addMenu(QString::fromUtf8("&Soubor"));
  QAction* open = file_menu->addAction(QString::fromUtf8("&Otevřít"));
  open->setObjectName(QStringLiteral("Otevrit1"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  QAction* properties = file_menu->addAction(QString::fromUtf8("&Vlastnosti"));
  properties->setObjectName(QStringLiteral("Vlastnosti1"));
  QMenu* view_menu = menu->addMenu(QString::fromUtf8("Zobrazení"));
  QAction* large = view_menu->addAction(QString::fromUtf8("Velké ikony"));
  QAction* small = view_menu->addAction(QString::fromUtf8("Malé ikony"));
  QAction* list = view_menu->addAction(QString::fromUtf8("List"));
  QAction* detail = view_menu->addAction(QString::fromUtf8("Detail"));
  QAction* refresh = view_menu->addAction(QString::fromUtf8("Obnovit   F5"));
  refresh->setObjectName(QStringLiteral("Obnovit1"));
  refresh->setShortcut(QKeySequence(Qt::Key_F5));
  QAction* close_action = menu->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName(QStringLiteral("Zavrit1"));

  Files = new QFileSystemModel(this);
  Files->setRootPath(Q(folder));
  Files->setFilter(QDir::Files | QDir::NoDotAndDotDot);
  // Writable for the rename by F2 only: the list has no other edit trigger.
  Files->setReadOnly(false);
  Visible = new TJmhzFileFilter(this);
  Visible->setSourceModel(Files);
  LVDat = new QTreeView(this);
  LVDat->setObjectName(QStringLiteral("LVDat"));
  LVDat->setModel(Visible);
  // The view works on the filter's indexes, so an index of the file model has to be mapped before
  // it becomes the root.
  LVDat->setRootIndex(Visible->mapFromSource(Files->index(Q(folder))));
  LVDat->setRootIsDecorated(false);
  LVDat->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LVDat->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVDat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVDat->setSortingEnabled(true);
  // Lets eventFilter see the list's keys before the view handles them.
  LVDat->installEventFilter(this);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar->setSizeGripEnabled(false);

  auto* left = new QWidget(this);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  left_layout->addWidget(LVDat, 1);
  left_layout->addWidget(StatusBar);

  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("PanelPoznamka"));
  right->setMinimumWidth(350);
  auto* note = new QVBoxLayout(right);
  LbPopis = new QLabel(right);
  LbPopis->setObjectName(QStringLiteral("LbPopis"));
  LbPopis->hide();
  note->addWidget(LbPopis);
  note->addWidget(new QLabel(QString::fromUtf8("Nahráno do odpovědí :"), right));
  EdKomentar2 = new QLabel(right);
  EdKomentar2->setObjectName(QStringLiteral("EdKomentar2"));
  note->addWidget(EdKomentar2);
  note->addWidget(new QLabel(QString::fromUtf8("Uživatelem :"), right));
  EdKomentar1 = new QLabel(right);
  EdKomentar1->setObjectName(QStringLiteral("EdKomentar1"));
  note->addWidget(EdKomentar1);
  note->addWidget(new QLabel(QString::fromUtf8("Poznámka k odpovědi"), right));
  MemoPopisSouboru = new QTextEdit(right);
  MemoPopisSouboru->setObjectName(QStringLiteral("MemoPopisSouboru"));
  MemoPopisSouboru->setAcceptRichText(false);
  // Needed for the question about unsaved text when the note loses focus.
  MemoPopisSouboru->installEventFilter(this);
  note->addWidget(MemoPopisSouboru, 1);
  ButtonSave = new QPushButton(QString::fromUtf8("Uložit"), right);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  // Enabled means that the note has unsaved text; the shortcut, the focus question and ShowNote
  // rely on this state.
  ButtonSave->setEnabled(false);
  note->addWidget(ButtonSave);
  BitBtn1 = new QPushButton(QString::fromUtf8("Otevřít sestavu odpovědi"), right);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  note->addWidget(BitBtn1);
  BitBtn2 = new QPushButton(QString::fromUtf8("Otevřít ve WWW prohlížeči"), right);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  note->addWidget(BitBtn2);
  L_Web = new QLabel(QString::fromUtf8(" Odkaz na webový chybovník"), right);
  L_Web->setObjectName(QStringLiteral("L_Web"));
  L_Web->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  L_Web->setCursor(Qt::PointingHandCursor);
  L_Web->installEventFilter(this);
  note->addWidget(L_Web);

  auto* splitter = new QSplitter(this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->addWidget(left);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(splitter, 1);

  ActionSavePoznamku = new QAction(this);
  ActionSavePoznamku->setObjectName(QStringLiteral("ActionSavePoznamku"));
  ActionSavePoznamku->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  ActionSavePoznamku->setShortcutContext(Qt::WindowShortcut);
  addAction(ActionSavePoznamku);
  // The shortcut bypasses the button, so it repeats the button's condition; with nothing changed
  // it does nothing.
  connect(ActionSavePoznamku, &QAction::triggered, this, [this] {
    if (ButtonSave->isEnabled()) SaveNote();
  });

  // True sends the file straight to the system's application; the double click, Enter and the
  // report button pass false and try the report first.
  connect(open, &QAction::triggered, this, [this] { OpenItem(true); });
  connect(properties, &QAction::triggered, this, [this] {
    const std::string path = SelectedPath();
    if (path.empty()) return;
    const QFileInfo info(Q(path));
    platform::show_message(platform::kInfoCaption,
                           path + "\n" + std::to_string(info.size()) + " B\n" +
                               info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toStdString(),
                           'I');
  });
  connect(large, &QAction::triggered, this, [this] {
    LVDat->setIconSize(QSize(32, 32));
    // Starts at 1 because column 0 holds the file name and must stay visible.
    for (int c = 1; c < Visible->columnCount(); ++c) LVDat->setColumnHidden(c, true);
  });
  connect(small, &QAction::triggered, this, [this] {
    LVDat->setIconSize(QSize(16, 16));
    for (int c = 1; c < Visible->columnCount(); ++c) LVDat->setColumnHidden(c, true);
  });
  connect(list, &QAction::triggered, this, [this] {
    for (int c = 1; c < Visible->columnCount(); ++c) LVDat->setColumnHidden(c, true);
  });
  connect(detail, &QAction::triggered, this, [this] {
    for (int c = 1; c < Visible->columnCount(); ++c) LVDat->setColumnHidden(c, false);
  });
  connect(refresh, &QAction::triggered, this, [this] { Refresh(); });
  connect(close_action, &QAction::triggered, this, &QDialog::reject);

  // The double-clicked index is not used; OpenItem works on the current row.
  connect(LVDat, &QTreeView::doubleClicked, this, [this] { OpenItem(false); });
  connect(LVDat, &QTreeView::clicked, this, [this] { ShowSelectedNote(); });
  // Moves by keyboard reach the note through this signal, not through clicked. ShowNote puts the
  // button back to its earlier state, so it has to be disabled here for the newly shown file.
  connect(LVDat->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    ShowSelectedNote();
    ButtonSave->setEnabled(false);
  });
  // Also fires when text is set from code, which is why ShowNote blocks the signals while it loads
  // a note.
  connect(MemoPopisSouboru, &QTextEdit::textChanged, this, [this] { ButtonSave->setEnabled(true); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { SaveNote(); });
  // The report of the answer, as a double click opens it.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OpenItem(false); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { OpenItem(true); });

  ShowSelectedNote();
  ButtonSave->setEnabled(false);
}

// Follows the current row, not the selection, so with several rows selected it still names one
// file. Empty when there is no current row or it is a folder.
std::string TFileViewFormDokumentyJMHZ::SelectedPath() const {
  const QModelIndex current = LVDat->currentIndex();
  if (!current.isValid()) return {};
  const QModelIndex source = Visible->mapToSource(current);
  if (Files->isDir(source)) return {};
  return Files->filePath(source).toStdString();
}

void TFileViewFormDokumentyJMHZ::ShowSelectedNote() { ShowNote(SelectedPath()); }

void TFileViewFormDokumentyJMHZ::ShowNote(const std::string& path) {
  // A repeated call for the same file must not reload it, or text typed but not saved would be
  // lost. Callers that need a fresh read clear shown_path_ first.
  if (path.empty() || path == shown_path_) return;
  // Loading a note is not an edit, so the state found here is put back at the end.
  const bool save_state = ButtonSave->isEnabled();
  EdKomentar1->clear();
  EdKomentar2->clear();
  // Without this, clearing and filling the text would raise textChanged and enable the save
  // button.
  MemoPopisSouboru->blockSignals(true);
  MemoPopisSouboru->clear();
  ui::TDocDescription d = ui::ReadDescription(path);
  // Viewing a file without a description asks for one with the text "-", then reads again so that
  // the owner and time shown are those actually stored.
  if (!d.exists) {
    (void)ui::CreateDescription(path, "-");
    d = ui::ReadDescription(path);
  }
  shown_path_ = path;
  EdKomentar1->setText(Q(d.owner));
  // A time of 0 means that none is known, and the label stays empty.
  if (d.exists && d.time != 0) EdKomentar2->setText(Q(core::IniFile::DateTimeText(d.time)));
  MemoPopisSouboru->setPlainText(Q(d.note));
  MemoPopisSouboru->blockSignals(false);
  ButtonSave->setEnabled(save_state);
}

void TFileViewFormDokumentyJMHZ::SaveNote() {
  // When no file is current, for instance after the list was read again, the note goes to the file
  // it was last loaded for.
  const std::string path = SelectedPath().empty() ? shown_path_ : SelectedPath();
  if (path.empty()) return;
  (void)ui::SaveDescriptionNote(path, editor_, MemoPopisSouboru->toPlainText().toStdString());
  ButtonSave->setEnabled(false);
}

void TFileViewFormDokumentyJMHZ::Refresh() {
  // The model watches the folder; a fresh root makes it read it now.
  Files->setRootPath(QString());
  Files->setRootPath(Q(folder_));
  // The new root path does not move the view, so its root index is looked up and mapped again.
  LVDat->setRootIndex(Visible->mapFromSource(Files->index(Q(folder_))));
}

// Without a selected file nothing happens. The wait cursor is set after that check and stays until
// the method returns.
void TFileViewFormDokumentyJMHZ::OpenItem(bool with_system) {
  const std::string path = SelectedPath();
  if (path.empty()) return;
  TWaitCursor wait;
  if (with_system) {
    OpenWithSystem(path);
    return;
  }
  const fs::path p(path);
  // PustSestavu answers false for files that have no report as well as for failures, and both end
  // in the system's application.
  if (!PustSestavu(p.filename().string(), p.parent_path().string())) OpenWithSystem(path);
}

// Supplies the views that ShowJmhzDocumentReport calls back, and returns whether a report was
// shown. The callback that fits the document builds its reports and runs the preview before it
// returns, so the local report objects live exactly as long as they are needed.
bool TFileViewFormDokumentyJMHZ::PustSestavu(const std::string& file_name, const std::string& folder) {
  TJmhzReportViews views;
  views.show_protocol = [](TMHProtPravelProvider& provider) {
    // The main report is declared first, so it is destroyed last and the detail does not outlive
    // its master.
    reportengine::TSestava SestMH, DetItems;
    PrepareMainReport(SestMH, "MHProtokol.pts");
    provider.AttachReports(SestMH, DetItems);
    return RunPreview(SestMH);
  };
  views.show_answer = [](TDZMHPravelProvider& provider) {
    reportengine::TSestava SestDZMH, DetProtokol, DetChyba;
    PrepareMainReport(SestDZMH, "DZMHOdpoved.pts");
    provider.AttachReports(SestDZMH, DetProtokol, &DetChyba);
    return RunPreview(SestDZMH);
  };
  views.refresh = [this] {
    // Lets pending events, such as folder change notices, be handled before the list is read
    // again.
    QCoreApplication::processEvents();
    Refresh();
  };
  const TJmhzShowResult result = ShowJmhzDocumentReport(file_name, folder, context_, views);
  return result.shown;
}

// Unlike SelectedPath this covers the whole selection. Asking for selected rows gives one index
// per file, where the plain selection would give one per visible column.
std::vector<std::string> TFileViewFormDokumentyJMHZ::SelectedFiles() const {
  std::vector<std::string> paths;
  for (const QModelIndex& i : LVDat->selectionModel()->selectedRows()) {
    const QModelIndex source = Visible->mapToSource(i);
    if (!Files->isDir(source)) paths.push_back(Files->filePath(source).toStdString());
  }
  return paths;
}

void TFileViewFormDokumentyJMHZ::DeleteSelected() {
  // Collected before the question, so the files deleted are those selected when the command was
  // given.
  const std::vector<std::string> paths = SelectedFiles();
  if (paths.empty()) return;
  // No is the default answer, so a reflex Enter deletes nothing.
  if (platform::ask("Výmaz položky", "Chcete položku opravdu vymazat do koše ?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::No) != platform::Answer::Yes) {
    return;
  }
  (void)ui::ShellFileOperationDual(ui::TShellOperation::Delete, paths, {}, true);
  // Forgets the shown file, so that ShowNote reads again even if a file with the same path comes
  // back.
  shown_path_.clear();
  Refresh();
}

// Returning true consumes the event; the rest falls through to QDialog, so the note editor still
// receives its own focus change after the question.
bool TFileViewFormDokumentyJMHZ::eventFilter(QObject* object, QEvent* event) {
  if (object == LVDat && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key and Enter the one on the numeric keypad; Qt reports them separately.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenItem(false);
      return true;  // consumed: the dialog's default button never sees it
    }
    if (key->key() == Qt::Key_Delete) {
      DeleteSelected();
      return true;
    }
    // The file list's own commands; copies and moves take the notes along.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
      // The same call serves both commands; the flag tells a cut from a copy.
      ui::PutFilesOnClipboard(SelectedFiles(), key->matches(QKeySequence::Cut));
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      // Pasting may replace the shown file, so its note is forgotten and the list read again, but
      // only when the paste reports success.
      if (ui::PasteFilesFromClipboard(folder_)) {
        shown_path_.clear();
        Refresh();
      }
      return true;
    }
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
      // Only column 0, the name, can be renamed, while the current index may lie in another
      // column. The explicit call is needed because the edit triggers are switched off.
      if (LVDat->currentIndex().isValid()) LVDat->edit(LVDat->currentIndex().siblingAtColumn(0));
      return true;
    }
  }
  // Asks only when there is unsaved text. With the mouse over the save button the question is left
  // out, since the click about to follow saves anyway. Answering No leaves the text and the button
  // as they are.
  if (object == MemoPopisSouboru && event->type() == QEvent::FocusOut && ButtonSave->isEnabled() &&
      !ButtonSave->underMouse() &&
      platform::ask(platform::kInfoCaption, "Chcete poznámku uložit ? ", 'Q', platform::Buttons::YesNo,
                    platform::Answer::Yes) == platform::Answer::Yes) {
    SaveNote();
  }
  if (object == L_Web) {
    if (event->type() == QEvent::Enter) L_Web->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    if (event->type() == QEvent::Leave) L_Web->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // Acts on release, like a button. Trailing slashes are cut from the host before the path is
    // appended, so a host with and without a final slash gives the same address.
    if (event->type() == QEvent::MouseButtonRelease) {
      std::string host = Hooks().web_host;
      while (!host.empty() && host.back() == '/') host.pop_back();
      const std::string address = host + kJmhzErrorCatalogPath;
      if (Hooks().open_url) {
        Hooks().open_url(address);
      } else {
        (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser());
      }
      return true;
    }
  }
  return QDialog::eventFilter(object, event);
}

// The note is loaded again on showing in case the current row has changed since construction; for
// the same file the call does nothing. The button state is kept, because showing the window is not
// an edit.
void TFileViewFormDokumentyJMHZ::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
  const bool save_state = ButtonSave->isEnabled();
  ShowSelectedNote();
  ButtonSave->setEnabled(save_state);
}

void ShowJmhzDocuments(QWidget* owner, const std::string& folder, const std::string& caption_text,
                       const std::string& description, const std::string& editor,
                       const TJmhzAnswerContext* context) {
  // The overload with an error code does not throw, so an empty, missing or unreadable folder just
  // ends the call without a window.
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  TFileViewFormDokumentyJMHZ window(folder, editor, context, owner);
  // A network path counts as 1000 MB, as the drive questions answer it.
  const std::int64_t free_mb =
      folder.rfind("//", 0) == 0 ? 1000 : static_cast<std::int64_t>(fs::space(folder, ec).available / (1024 * 1024));
  // Bytes are divided by 1048576 and rounded down, so 5000000000 free bytes appear as 4768 MB. The
  // value is taken once, before the window opens, and does not follow later changes.
  window.setWindowTitle(QString::fromUtf8(kJmhzDocumentsCaption) + " " + Q(caption_text) + " " + Q(folder) +
                        QString::fromUtf8(" ( volné místo: ") + QString::number(free_mb) + " MB )");
  window.LbPopis->setText(Q(description));
  // Runs modally, so the window on the stack and the caller's context are in use until the user
  // closes it.
  window.exec();
}

}  // namespace pel::filings::jmhz::dzmh
