/*
 * Shows a folder of documents in a modal dialog and keeps next to each document a small INI
 * description with its owner, the time it was added and a note. Free functions find, write and
 * read these descriptions and copy, move or delete a document together with its own; they need no
 * dialog. The dialog puts a filter over a file system model and shows it in a tree and an icon
 * list that share one selection. Menu tags, keys and buttons end in the same few methods, which
 * act on the selected paths or on the current folder and then reset the views. A change of the
 * current row loads the description into the right-hand panel, and saving writes to the document
 * last shown there.
 */
#include "ui/viewers/DatView3.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/files/base64.h"
#include "core/files/file_utils.h"
#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace fs = std::filesystem;

namespace ui {

namespace {
// Reading and writing both go through this section name; with another value the descriptions
// already on disk would load but seem to have no fields.
constexpr const char* kSection = "Info";

// The date is a count of days from 30 December 1899 and the time of day is its fraction. Noon on 1
// January 1900 is two days and a half later, so it gives 2.5.
pel::core::TDateTime now_value() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// The reverse of now_value: the whole part becomes days and the rest milliseconds, so 2.5 gives
// 01.01.1900 12:00:00. The added 0.5 rounds to the nearest millisecond; a fraction stored slightly
// too low would otherwise be cut to the millisecond before and could show a second less.
QString format_time(pel::core::TDateTime t) {
  const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(t));
  const QTime tm = QTime(0, 0).addMSecs(static_cast<int>((t - static_cast<qint64>(t)) * 86400000.0 + 0.5));
  return QDateTime(d, tm).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The file list's columns, with the attributes after the time: "R" for a
// file its owner may not write, "H" for a name the desktop hides (a
// leading dot) and "X" for a file that can be run.
class TDocumentFiles : public QFileSystemModel {
 public:
  using QFileSystemModel::QFileSystemModel;
  // QFileSystemModel fills columns 0 to 3 with name, size, type and time, so this is the first
  // free one.
  static constexpr int kAttributesColumn = 4;

  // Rows hang only below column 0, as the base model has it; a parent in another column therefore
  // reports no columns.
  int columnCount(const QModelIndex& parent) const override {
    return parent.column() > 0 ? 0 : kAttributesColumn + 1;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (index.column() != kAttributesColumn)
      return QFileSystemModel::data(index, role);
    // The base model knows nothing of this column, so its other roles, such as icon or alignment,
    // are answered here with an empty value and not passed on.
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(FileAttributes(filePath(index).toStdString()));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (section == kAttributesColumn && o == Qt::Horizontal && role == Qt::DisplayRole)
      return QString::fromUtf8("Atributy");
    return QFileSystemModel::headerData(section, o, role);
  }
};

// Hides the descriptions from the list; sizes in bytes and times in full.
class TCompanionFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  // These are QFileSystemModel's own positions for size and time; the filter hides rows but leaves
  // the columns in place, so they hold on both sides.
  static constexpr int kSizeColumn = 1, kTimeColumn = 3;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kTimeColumn)) {
      // The cast is unchecked: this filter may only be set over a QFileSystemModel, as the
      // dialog's constructor does.
      const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
      // Hidden rows shift the numbering, so an index of the list has to be translated before the
      // file model can be asked about it.
      const QModelIndex source = mapToSource(index);
      if (index.column() == kTimeColumn)
        return files->lastModified(source).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
      // A folder gets an empty size cell, not a number.
      if (files->isDir(source)) return QString();
      return QString::number(files->size(source));
    }
    return QSortFilterProxyModel::data(index, role);
  }

 protected:
  // The name in column 0 is put in capitals before the comparison, so a description is hidden
  // however its extension is written. For this to match, the extension constant itself must be in
  // capitals.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QModelIndex i = sourceModel()->index(row, 0, parent);
    return !sourceModel()->data(i).toString().toUpper().endsWith(QString::fromLatin1(kCompanionExtension));
  }
};

// Whether the folder lies in the tree (or is its root): a copy or move of
// the tree into it would never end.
bool lies_within(const std::string& folder, const std::string& tree) {
  // A tree that is not a folder, or can't be examined, contains nothing; a plain file may thus be
  // pasted into the folder it already lies in.
  std::error_code ec;
  if (!fs::is_directory(tree, ec)) return false;
  // Links and ".." are resolved first, so that two spellings of one folder compare as equal.
  const fs::path t = fs::weakly_canonical(tree, ec), f = fs::weakly_canonical(folder, ec);
  // The paths are compared part by part, not as text. With the tree /docs/a, the folder /docs/a/b
  // matches every part of the tree and counts as inside, while /docs/ab differs at the second name
  // and does not.
  const auto [end, at] = std::mismatch(t.begin(), t.end(), f.begin(), f.end());
  return end == t.end();
}

bool move_to_trash(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.moveToTrash();
}
}  // namespace

// The letters come in the fixed order R, H, X: a runnable file .start that its owner can't write
// gives "RHX". A path that does not exist gives an empty text.
std::string FileAttributes(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  if (!info.exists()) return {};
  std::string letters;
  if (!(info.permissions() & QFileDevice::WriteOwner)) letters += 'R';
  if (info.fileName().startsWith(QLatin1Char('.'))) letters += 'H';
  // The execute bit counts for files only, because on a folder it means permission to enter and
  // nearly every folder would be marked.
  if (info.isFile() && (info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)))
    letters += 'X';
  return letters;
}

// Only the last extension is exchanged, so plan.pdf and plan.txt lead to the same description. A
// path that already is a description comes back unchanged, which ShellFileOperationDual relies on.
std::string DescriptionPath(const std::string& document) {
  fs::path p(document);
  p.replace_extension(kCompanionExtension);
  return p.string();
}

// Starts a new description and discards the old one with its note; the last editor and last time
// stay unwritten until SaveDescriptionNote adds them. Answers false when the name is refused or
// the file can't be saved.
bool CreateDescription(const std::string& document, const std::string& owner) {
  const std::string desc = DescriptionPath(document);
  // The entry for the parent folder is no document, so no description is made for it.
  if (fs::path(desc).filename() == "..LINF" || fs::path(document).filename() == "..") return false;
  std::error_code ec;
  fs::remove(desc, ec);
  pel::core::IniFile ini;
  ini.WriteString(kSection, "Owner", owner);
  ini.WriteDateTime(kSection, "Time", now_value());
  // The note is kept in Base64 because an INI value is a single line, while a note may have
  // several.
  ini.WriteString(kSection, "Poznamka", pel::core::Base64Encode(""));
  return ini.SaveAtomically(desc);
}

// When no description can be loaded the result goes back as constructed; callers test its exists
// field before they trust the rest.
TDocDescription ReadDescription(const std::string& document) {
  TDocDescription d;
  pel::core::IniFile ini;
  if (!ini.Load(DescriptionPath(document))) return d;
  d.exists = true;
  d.owner = ini.ReadString(kSection, "Owner");
  // Zero stands for a missing time; ShowDescription then leaves the label empty instead of
  // printing 30.12.1899.
  d.time = ini.ReadDateTime(kSection, "Time", 0);
  const std::string encoded = ini.ReadString(kSection, "Poznamka");
  d.note = encoded.empty() ? std::string() : pel::core::Base64Decode(encoded);
  d.last_time = ini.ReadDateTime(kSection, "LastTime", 0);
  d.last_editor = ini.ReadString(kSection, "LastEditor");
  return d;
}

// Changes the note and records who changed it and when; the owner and the time of adding are left
// as they were.
bool SaveDescriptionNote(const std::string& document, const std::string& editor, const std::string& note) {
  const std::string desc = DescriptionPath(document);
  pel::core::IniFile ini;
  // The old contents must be loaded first, since the whole file is written anew below and Owner
  // and Time would otherwise be lost. If there is nothing to load, the saved file holds just the
  // three values set here.
  ini.Load(desc);
  ini.WriteDateTime(kSection, "LastTime", now_value());
  ini.WriteString(kSection, "LastEditor", editor);
  // Spaces around the note are cut before encoding, so the text read back may differ slightly from
  // what was typed.
  ini.WriteString(kSection, "Poznamka", pel::core::Base64Encode(pel::core::TrimSpaces(note)));
  return ini.SaveAtomically(desc);
}

std::string ProposeFreeName(const std::string& folder, const std::string& file_name) {
  const fs::path name(file_name);
  const std::string stem = name.stem().string(), ext = name.extension().string();
  std::string candidate;
  for (int i = 1; i <= 99; ++i) {
    candidate = stem + "(" + std::to_string(i) + ")" + ext;
    std::error_code ec;
    if (!fs::exists(fs::path(folder) / candidate, ec)) return candidate;
  }
  return candidate;
}

// Handles the pairs from[i] and to[i] in order, and with companion_mode takes each document's
// description along. A failed document does not stop the ones after it but makes the answer false;
// the outcome for a description is not part of the answer.
bool ShellFileOperationDual(TShellOperation op, const std::vector<std::string>& from,
                            const std::vector<std::string>& to, bool companion_mode) {
  // The caller has settled every target name; the program's own file
  // operation reports its failures and moves across disks by copying.
  pel::core::ShellFlags flags;
  flags.no_confirmation = true;
  auto one = [op, &flags](const std::string& a, const std::string& b) {
    // Deleting goes to the trash and has no target, so the second path is ignored.
    if (op == TShellOperation::Delete) return move_to_trash(a);
    // The cast carries the number over, so the operations in both enumerations must keep the same
    // values.
    return pel::core::ShellFileOperation(static_cast<pel::core::ShellOperation>(op), a, b, flags);
  };
  bool ok = true;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::string target = op == TShellOperation::Delete || i >= to.size() ? std::string() : to[i];
    // A copy or move without a target ends the whole run. With three sources and two targets, the
    // first two pairs are carried out and the third returns false.
    if (op != TShellOperation::Delete && target.empty()) return false;
    if (!one(from[i], target)) {
      ok = false;
      // The description of a document that failed stays with it, so the two are not separated.
      continue;
    }
    if (!companion_mode) continue;
    const std::string companion = DescriptionPath(from[i]);
    std::error_code ec;
    // If the item is itself a description it has just been handled, and a second pass would look
    // for a file already moved. The new description path comes from the target, so a document
    // renamed to plan(1).pdf still finds its own.
    if (companion != from[i] && fs::exists(companion, ec))
      one(companion, op == TShellOperation::Delete ? std::string() : DescriptionPath(target));
  }
  return ok;
}

// With an empty selection the clipboard keeps what it had.
void PutFilesOnClipboard(const std::vector<std::string>& paths, bool cut) {
  if (paths.empty()) return;
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
  data->setUrls(urls);
  // The desktop's mark of a cut, read by file managers as well.
  data->setData(QStringLiteral("application/x-kde-cutselection"), cut ? "1" : "0");
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(data);
}

// Answers true once there was something to paste, even if part of it then failed; false means that
// no usable file was found on the clipboard.
bool PasteFilesFromClipboard(const std::string& folder) {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasUrls()) return false;
  // Without the mark the data is empty and the paste is a copy, so the source files stay.
  const bool cut = data->data(QStringLiteral("application/x-kde-cutselection")) == "1";
  std::vector<std::string> from, to;
  std::error_code ec;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const fs::path source = fs::path(url.toLocalFile().toStdString()).lexically_normal();
    // A file may have been removed since it was put on the clipboard; it is passed over without a
    // message.
    if (!fs::exists(source, ec)) continue;
    const std::string name = source.filename().string();
    if (cut && source.parent_path() == fs::path(folder).lexically_normal()) continue;  // already here
    if (lies_within(folder, source.string())) {
      platform::show_message(platform::kInfoCaption,
                             std::string(cut ? "Adresář nelze přesunout sám do sebe: "
                                             : "Adresář nelze zkopírovat sám do sebe: ") +
                                 source.string(),
                             'E');
      continue;
    }
    fs::path target = fs::path(folder) / name;
    // A taken name gets a free one instead of replacing the file. Copying a.txt into its own
    // folder therefore makes a(1).txt beside it.
    if (fs::exists(target, ec)) target = fs::path(folder) / ProposeFreeName(folder, name);
    from.push_back(source.string());
    to.push_back(target.string());
  }
  if (from.empty()) return false;
  const bool ok = ShellFileOperationDual(cut ? TShellOperation::Move : TShellOperation::Copy, from, to, true);
  // After a successful move the old paths lead nowhere, so they are dropped; after a failure they
  // stay for another try.
  if (cut && ok) QApplication::clipboard()->clear();
  return true;
}

// ---- the viewer ---------------------------------------------------------------------------

TFileViewFormDokumenty::TFileViewFormDokumenty(const std::string& folder, const std::string& root,
                                               const std::string& user_text, QWidget* parent)
    : QDialog(parent), folder_(folder), root_(root), user_text_(user_text) {
  setObjectName(QStringLiteral("FileViewFormDokumenty"));
  setWindowTitle(QString::fromUtf8("Dokumenty zaměstnance"));
  auto* layout = new QVBoxLayout(this);
  LbPopis = new QLabel(this);
  LbPopis->setObjectName(QStringLiteral("LbPopis"));
  layout->addWidget(LbPopis);
  auto* body = new QHBoxLayout;
  Files = new TDocumentFiles(this);
  Files->setRootPath(QString::fromStdString(root.empty() ? folder : root));
  // Every kind of file, the hidden ones too (marked in the attributes).
  Files->setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  Files->setReadOnly(false);  // renaming in the list; the description follows
  Visible = new TCompanionFilter(this);
  Visible->setSourceModel(Files);
  List = new QTreeView(this);
  List->setObjectName(QStringLiteral("List"));
  List->setModel(Visible);
  // The views work on the filter's indexes, so an index of the file model has to be mapped before
  // it becomes their root.
  List->setRootIndex(Visible->mapFromSource(Files->index(QString::fromStdString(folder))));
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setColumnWidth(0, 140);  // name
  List->setColumnWidth(1, 70);   // size
  List->setColumnWidth(2, 50);   // type
  List->setColumnWidth(3, 125);  // modified
  List->header()->setStretchLastSection(false);  // the attributes keep their narrow column
  List->header()->setMinimumSectionSize(20);
  List->setColumnWidth(TDocumentFiles::kAttributesColumn, 20);
  // Names are edited only by the edit key or by the program; a double click stays free for
  // opening.
  List->setEditTriggers(QAbstractItemView::EditKeyPressed);
  body->addWidget(List, 2);
  Icons = new QListView(this);
  Icons->setObjectName(QStringLiteral("Icons"));
  Icons->setModel(Visible);
  // The shared selection lets the commands read it from List whichever view is shown. This has to
  // follow setModel, which gives a view a new selection model of its own.
  Icons->setSelectionModel(List->selectionModel());
  Icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Icons->setEditTriggers(QAbstractItemView::EditKeyPressed);
  Icons->setResizeMode(QListView::Adjust);
  Icons->hide();
  body->addWidget(Icons, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QString::fromUtf8("Uživatelem :"), this));
  LbUzivatel = new QLabel(this);
  LbUzivatel->setObjectName(QStringLiteral("LbUzivatel"));
  right->addWidget(LbUzivatel);
  right->addWidget(new QLabel(QString::fromUtf8("Přidáno do dokumentace :"), this));
  LbPridano = new QLabel(this);
  LbPridano->setObjectName(QStringLiteral("LbPridano"));
  right->addWidget(LbPridano);
  right->addWidget(new QLabel(QString::fromUtf8("Poznámka k souboru :"), this));
  MemoPoznamka = new QTextEdit(this);
  MemoPoznamka->setObjectName(QStringLiteral("MemoPoznamka"));
  // The note is stored as plain text, so pasted formatting would be lost on saving anyway.
  MemoPoznamka->setAcceptRichText(false);
  right->addWidget(MemoPoznamka);
  BtUlozit = new QPushButton(QString::fromUtf8("Uložit"), this);
  BtUlozit->setObjectName(QStringLiteral("BtUlozit"));
  BtUlozit->setEnabled(false);
  right->addWidget(BtUlozit);
  body->addLayout(right, 1);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  BtPridejSoubory = new QPushButton(QString::fromUtf8("Přidej soubor/y"), this);
  BtPridejSoubory->setObjectName(QStringLiteral("BtPridejSoubory"));
  BtPridejAdresar = new QPushButton(QString::fromUtf8("Přidej adresář"), this);
  BtPridejAdresar->setObjectName(QStringLiteral("BtPridejAdresar"));
  for (QPushButton* b : {BtPridejSoubory, BtPridejAdresar}) buttons->addWidget(b);
  layout->addLayout(buttons);

  Menu = new QMenuBar(this);
  Menu->setObjectName(QStringLiteral("Menu"));
  layout->setMenuBar(Menu);
  struct TItem {
    const char* caption;
    int tag;
    QKeySequence keys;
  };
  auto add_menu = [this](const char* name, const char* caption, std::initializer_list<TItem> items) {
    QMenu* menu = Menu->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    for (const TItem& item : items) {
      // Tag 0 marks a separator, so a real command can't use it.
      if (item.tag == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(QString::fromUtf8(item.caption));
      a->setData(item.tag);
      a->setShortcut(item.keys);
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);  // the shortcut works while the menu is closed
      // The tag is captured by value, because the list of items is gone by the time the menu is
      // used.
      connect(a, &QAction::triggered, this, [this, tag = item.tag] { MenuCommand(tag); });
    }
  };
  add_menu("MnSoubor", "&Soubor",
           {{"&Otevřít", MnOtevrit, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"&Vlastnosti", MnVlastnosti, {}},
            {"", 0, {}},
            {"&Nový adresář", MnNovyAdresar, QKeySequence(Qt::Key_F7)}});
  add_menu("MnUprava", "&Úprava",
           {{"&Vyjmout", MnVyjmout, QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"&Kopírovat", MnKopirovat, QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"&Vložit", MnVlozit, QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"", 0, {}},
            {"S&mazat", MnSmazat, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {"Označit vše", MnOznacitVse, QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"&Přejmenovat", MnPrejmenovat, {}}});
  add_menu("MnZobrazeni", "Zobrazení",
           {{"Velké ikony", MnVelkeIkony, {}},
            {"Malé ikony", MnMaleIkony, {}},
            {"List", MnSeznam, {}},
            {"Detail", MnDetail, {}},
            {"", 0, {}},
            {"Obnovit   F5", MnObnovit, QKeySequence(Qt::Key_F5)}});
  QAction* close_item = Menu->addAction(QString::fromUtf8("Zavřít"));
  close_item->setObjectName(QStringLiteral("MnZavrit"));
  close_item->setData(static_cast<int>(MnZavrit));
  connect(close_item, &QAction::triggered, this, [this] { MenuCommand(MnZavrit); });

  // This also fires when the program fills in the note, which is why ShowDescription sets the
  // button's state as its last step.
  connect(MemoPoznamka, &QTextEdit::textChanged, this, [this] { BtUlozit->setEnabled(true); });
  MemoPoznamka->installEventFilter(this);
  connect(List, &QTreeView::doubleClicked, this, [this] { OpenSelected(); });
  connect(BtUlozit, &QPushButton::clicked, this, [this] { SaveNote(); });
  connect(BtPridejSoubory, &QPushButton::clicked, this, [this] {
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, QString(), QString::fromStdString(last_import_.empty() ? QDir::homePath().toStdString() : last_import_));
    std::vector<std::string> files;
    for (const QString& f : chosen) files.push_back(f.toStdString());
    // A cancelled dialog gives an empty list, for which ImportFiles only refreshes the views.
    ImportFiles(files);
  });
  connect(BtPridejAdresar, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(last_import_));
    if (!dir.isEmpty()) AddFolder(dir.toStdString());
  });
  // Renaming a document in the list renames its description with it.
  connect(Files, &QFileSystemModel::fileRenamed, this,
          [](const QString& folder, const QString& old_name, const QString& new_name) {
            const std::string from = DescriptionPath((folder + QLatin1Char('/') + old_name).toStdString());
            const std::string to = DescriptionPath((folder + QLatin1Char('/') + new_name).toStdString());
            std::error_code ec;
            // Renaming plan.doc to offer.doc moves the description as well; plan.doc to plan.pdf
            // keeps the same description path, so there is nothing to do.
            if (from != to && fs::exists(from, ec)) fs::rename(from, to, ec);
          });
  // The selection model belongs to both views, so moving in the icon list updates the panel too.
  // Passing false turns the save button off for the newly shown note.
  connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    ShowDescription(Files->filePath(Visible->mapToSource(i)).toStdString(), false);
  });
}

// Gives one full path per selected row, not one per cell, and translates each from the filter to
// the file model.
std::vector<std::string> TFileViewFormDokumenty::SelectedPaths() const {
  std::vector<std::string> out;
  for (const QModelIndex& i : List->selectionModel()->selectedRows())
    out.push_back(Files->filePath(Visible->mapToSource(i)).toStdString());
  return out;
}

// Fills the panel for a path, and creates a description with the owner "-" when the document has
// none, so merely looking at a document can write a file. With keep_save_state the save button
// stays on if it was on before; otherwise it ends up off.
void TFileViewFormDokumenty::ShowDescription(const std::string& path, bool keep_save_state) {
  const bool was_enabled = BtUlozit->isEnabled();
  if (path != shown_path_) {
    LbUzivatel->clear();
    LbPridano->clear();
    MemoPoznamka->clear();
  }
  shown_path_ = path;
  TDocDescription d = ReadDescription(path);
  if (!d.exists) {
    CreateDescription(path, "-");
    // Reading again picks up the values just written; if the description could not be created, the
    // fields stay empty.
    d = ReadDescription(path);
  }
  LbUzivatel->setText(QString::fromStdString(d.owner));
  if (d.time != 0) LbPridano->setText(format_time(d.time));
  MemoPoznamka->setPlainText(QString::fromStdString(d.note));
  // This has to come after setPlainText, whose change signal switches the button on.
  BtUlozit->setEnabled(keep_save_state && was_enabled);
}

// Writes to the path last shown and not to the selection, so the note reaches the document it was
// displayed for.
void TFileViewFormDokumenty::SaveNote() {
  if (shown_path_.empty()) return;
  SaveDescriptionNote(shown_path_, user_text_, MemoPoznamka->toPlainText().toStdString());
  BtUlozit->setEnabled(false);
}

// Copies the files one by one into the current folder. For a taken name, Yes replaces the file, No
// uses the proposed free name and Cancel ends the import; what was copied before stays.
void TFileViewFormDokumenty::ImportFiles(const std::vector<std::string>& files) {
  if (!files.empty()) last_import_ = fs::path(files.front()).parent_path().string();
  for (const std::string& file : files) {
    const std::string name = fs::path(file).filename().string();
    fs::path target = fs::path(folder_) / name;
    std::error_code ec;
    if (fs::exists(target, ec)) {
      const std::string proposed = ProposeFreeName(folder_, name);
      const platform::Answer a = platform::ask(
          platform::kInfoCaption,
          "Chcete jej přepsat původní soubor " + name + "? Pokud zvolíte ne, tak bude nový automaticky přejmenován na " +
              proposed + ".",
          'Q', platform::Buttons::YesNoCancel, platform::Answer::No);
      if (a == platform::Answer::Cancel) break;
      if (a == platform::Answer::No) target = fs::path(folder_) / proposed;
    }
    // Overwriting is allowed because a target that existed at the check gets this far only after
    // the answer Yes.
    fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      platform::show_message(platform::kInfoCaption, "Soubor nelze zkopírovat: " + file, 'E');
      continue;
    }
    // A replaced file also gets a new description, so the note on the former one is gone and the
    // importing user becomes the owner.
    CreateDescription(target.string(), user_text_);
  }
  Refresh();
}

void TFileViewFormDokumenty::DeleteToRecycleBin() {
  // While a name is being edited, the command must not delete the file behind the editor.
  if (EditingName()) return;
  std::vector<std::string> paths;
  for (const std::string& p : SelectedPaths())
    if (fs::path(p).filename() != "..") paths.push_back(p);
  if (paths.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (platform::ask("Výmaz položky(Kovra dokumenty)", "Chcete položku opravdu vymazat do koše ?", 'Q',
                    platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes)
    ShellFileOperationDual(TShellOperation::Delete, paths, {}, true);
  Refresh();
  QApplication::restoreOverrideCursor();
}

bool TFileViewFormDokumenty::eventFilter(QObject* o, QEvent* e) {
  // Leaving the note with unsaved changes (not towards "Uložit") asks first.
  if (o == MemoPoznamka && e->type() == QEvent::FocusOut && BtUlozit->isEnabled() && !BtUlozit->underMouse() &&
      platform::ask(platform::kInfoCaption, "Chcete poznámku uložit ? ", 'Q', platform::Buttons::YesNo,
                    platform::Answer::Yes) == platform::Answer::Yes)
    SaveNote();
  // The event goes on whatever was answered, so the text field still handles the loss of focus.
  // After No the button stays enabled and the question can come again.
  return QDialog::eventFilter(o, e);
}

void TFileViewFormDokumenty::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier) && BtUlozit->isEnabled()) {
    SaveNote();
    return;
  }
  // The editor of a name has the focus itself, so neither view reports it then and the keys below
  // are left to the typing.
  const bool in_list = List->hasFocus() || Icons->hasFocus();
  if (e->key() == Qt::Key_F3 && in_list && !EditingName()) {
    FindFiles();
    return;
  }
  if (e->key() == Qt::Key_Delete && in_list) {
    DeleteToRecycleBin();
    return;
  }
  if (e->key() == Qt::Key_Backspace && in_list && !EditingName()) {
    // Up one folder, never above the root.
    const fs::path up = fs::path(folder_).parent_path();
    // Both paths are normalised, so /docs/./a and /docs/a count as the same root. A relative
    // folder of a single name has an empty parent and is not left.
    if (fs::path(folder_).lexically_normal() != fs::path(root_).lexically_normal() && !up.empty()) {
      folder_ = up.string();
      Refresh();
    }
    return;
  }
  QDialog::keyPressEvent(e);
}

// Acts on the first selected path only: a folder is entered within this dialog, a file is handed
// to the desktop's program for it.
void TFileViewFormDokumenty::OpenSelected() {
  const std::vector<std::string> paths = SelectedPaths();
  if (paths.empty()) return;
  std::error_code ec;
  if (fs::is_directory(paths.front(), ec)) {
    folder_ = paths.front();
    Refresh();
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(paths.front())));
}

// Points both views at folder_, including the hidden one, so that switching the view shows the
// same folder. Code that changes folder_ has to call this afterwards.
void TFileViewFormDokumenty::Refresh() {
  const QModelIndex root = Visible->mapFromSource(Files->index(QString::fromStdString(folder_)));
  List->setRootIndex(root);
  Icons->setRootIndex(root);
}

QAbstractItemView* TFileViewFormDokumenty::ShownView() const {
  // isHidden tells whether the view itself was hidden, even while the dialog is not yet on the
  // screen; isVisible would be false for both views then.
  if (Icons->isHidden()) return List;
  return Icons;
}

bool TFileViewFormDokumenty::EditingName() const {
  // The name's editor is the only widget inside a view that takes the focus.
  const QWidget* f = QApplication::focusWidget();
  return f != nullptr && f != List && f != Icons && (List->isAncestorOf(f) || Icons->isAncestorOf(f));
}

void TFileViewFormDokumenty::MenuCommand(int tag) {
  switch (tag) {
    case MnOtevrit: OpenSelected(); break;
    case MnVlastnosti: ShowProperties(); break;
    case MnNovyAdresar: NewFolder(); break;
    case MnVyjmout: CopySelected(true); break;
    case MnKopirovat: CopySelected(false); break;
    case MnVlozit: Paste(); break;
    case MnSmazat: DeleteToRecycleBin(); break;
    case MnOznacitVse: ShownView()->selectAll(); break;
    case MnPrejmenovat: {
      QAbstractItemView* view = ShownView();
      // Only the name can be edited, but the current cell may be in any column of the row, so its
      // name cell is looked up.
      if (view->currentIndex().isValid()) view->edit(view->currentIndex().siblingAtColumn(0));
      break;
    }
    // These three share the icon list and differ in its layout: large icons are 32 pixels, small
    // icons and the plain list 16.
    case MnVelkeIkony:
    case MnMaleIkony:
    case MnSeznam: {
      const bool icons = tag != MnSeznam;
      Icons->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
      Icons->setFlow(icons ? QListView::LeftToRight : QListView::TopToBottom);
      // Qt's list mode does not wrap by itself, and the names would then run on in one long
      // column.
      Icons->setWrapping(true);
      const int size = tag == MnVelkeIkony ? 32 : 16;
      Icons->setIconSize(QSize(size, size));
      List->hide();
      Icons->show();
      break;
    }
    case MnDetail:
      Icons->hide();
      List->show();
      break;
    case MnObnovit: Refresh(); break;
    case MnZavrit: reject(); break;
    default: break;
  }
}

// Describes the first selected item; a folder has no size line. The closing R means the current
// user can't write it, whereas the list's R looks at the owner's permission alone.
void TFileViewFormDokumenty::ShowProperties() {
  const std::vector<std::string> paths = SelectedPaths();
  if (paths.empty()) return;
  const QFileInfo info(QString::fromStdString(paths.front()));
  std::string text = info.fileName().toStdString() + "\r" + info.absolutePath().toStdString() + "\r";
  if (info.isFile()) text += std::to_string(info.size()) + " B\r";
  text += info.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toStdString();
  if (!info.isWritable()) text += "\rR";
  platform::show_message(platform::kInfoCaption, text, 'I');
}

void TFileViewFormDokumenty::AddFolder(const std::string& source) {
  // Remembered before the check, so the next import dialog opens here even if this folder is
  // refused.
  last_import_ = source;
  if (lies_within(folder_, source)) {
    platform::show_message(platform::kInfoCaption, "Adresář nelze zkopírovat sám do sebe: " + source, 'E');
    return;
  }
  // The folder copy asks before it replaces a file of the same name.
  if (pel::core::CopyFoldersWithProgress(source, folder_ + "/", true))
    Refresh();
  else
    platform::show_message(platform::kInfoCaption, "Adresář se nepodařilo zkopírovat: " + source, 'E');
}

void TFileViewFormDokumenty::CopySelected(bool cut) { PutFilesOnClipboard(SelectedPaths(), cut); }

void TFileViewFormDokumenty::Paste() {
  (void)PasteFilesFromClipboard(folder_);
  Refresh();
}

// Uses the first free name: "Nový adresář", then "Nový adresář (2)" and so on.
void TFileViewFormDokumenty::NewFolder() {
  const std::string base = "Nový adresář";
  std::string name = base;
  std::error_code ec;
  for (int i = 2; fs::exists(fs::path(folder_) / name, ec); ++i) name = base + " (" + std::to_string(i) + ")";
  const fs::path made = fs::path(folder_) / name;
  if (!fs::create_directory(made, ec)) {
    platform::show_message(platform::kInfoCaption, "Adresář nelze vytvořit: " + made.string(), 'E');
    return;
  }
  Refresh();
  // The new folder's name is edited at once, as the file list does.
  QAbstractItemView* view = ShownView();
  const QModelIndex i = Visible->mapFromSource(Files->index(QString::fromStdString(made.string())));
  // Without a place in the list there is no name to edit, but the folder has been made and
  // remains.
  if (!i.isValid()) return;
  view->setCurrentIndex(i);
  view->edit(i);
}

// Searches the current folder and those below it, and stops at the first one with a match. The
// dialog moves to that folder and selects all its matches; further folders are not searched.
void TFileViewFormDokumenty::FindFiles() {
  platform::TextRequest request;
  request.caption = "Hledat";
  request.prompt = "Název souboru (lze použít * a ?) :";
  request.initial = last_find_;
  const std::optional<std::string> answer = platform::dialog_host().ask_text(request);
  if (!answer) return;
  const QString wanted = QString::fromStdString(*answer).trimmed();
  if (wanted.isEmpty()) return;
  last_find_ = wanted.toStdString();
  // A plain text is looked for anywhere in the name, as the desktop's
  // search does; descriptions are never found.
  const bool mask = wanted.contains(QLatin1Char('*')) || wanted.contains(QLatin1Char('?'));
  // The wildcard form has to fit the whole name, so *.pdf does not find a.pdf.bak. Plain text is
  // escaped, so a dot in it stands only for a dot.
  const QRegularExpression pattern(
      mask ? QRegularExpression::wildcardToRegularExpression(wanted) : QRegularExpression::escape(wanted),
      QRegularExpression::CaseInsensitiveOption);
  const auto matches_in = [&pattern](const fs::path& dir) {
    std::vector<std::string> found;
    // A folder that can't be opened gives an empty listing through this error code and counts as
    // having no match.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
      const QString name = QString::fromStdString(e.path().filename().string());
      if (name.toUpper().endsWith(QString::fromLatin1(kCompanionExtension))) continue;
      // The kind of entry is not checked, so a folder whose name matches is found as well.
      if (pattern.match(name).hasMatch()) found.push_back(e.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  // The folder first, then the folders below it in name order, depth first.
  std::vector<fs::path> queue{fs::path(folder_)};
  while (!queue.empty()) {
    const fs::path dir = queue.front();
    queue.erase(queue.begin());
    const std::vector<std::string> found = matches_in(dir);
    if (!found.empty()) {
      if (dir != fs::path(folder_)) {
        folder_ = dir.string();
        Refresh();
      }
      SelectPaths(found);
      return;
    }
    std::vector<fs::path> below;
    std::error_code ec;
    // Links to folders are not followed; one that points back up would keep the search going
    // round.
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec)) below.push_back(e.path());
    std::sort(below.begin(), below.end());
    // Putting the subfolders in front gives the depth-first order: with b and c waiting, b is
    // taken out, its b1 and b2 go before c, and the queue reads b1, b2, c.
    queue.insert(queue.begin(), below.begin(), below.end());
  }
  platform::show_message(platform::kInfoCaption, "Soubor nenalezen: " + last_find_, 'I');
}

void TFileViewFormDokumenty::SelectPaths(const std::vector<std::string>& paths, int tries) {
  // The folder's entries may still be on their way into the list: the
  // selection is made again a little later until all of them are there.
  QItemSelectionModel* selection = List->selectionModel();
  // Each try starts from nothing, so rows chosen in an earlier try are not mixed with the new
  // ones.
  selection->clearSelection();
  bool first = true, all = true;
  for (const std::string& p : paths) {
    const QModelIndex i = Visible->mapFromSource(Files->index(QString::fromStdString(p)));
    // An entry counts only when it sits directly below the folder now shown; otherwise it is left
    // for the next try.
    if (!i.isValid() || i.parent() != List->rootIndex()) {
      all = false;
      continue;
    }
    const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (first) {
      // The first match also becomes the current row, which brings its description into the panel.
      // The flags don't clear, so the rows selected after it add to it.
      selection->setCurrentIndex(i, flags);
      first = false;
    } else {
      selection->select(i, flags);
    }
  }
  // The paths are copied into the timer's call because the caller's list may be gone by then. Each
  // round lowers tries, so a value of 3 allows three more tries, 50 ms apart, and a file that
  // never appears doesn't keep the timer running. With the dialog as context, closing it cancels
  // the call.
  if (!all && tries > 0) QTimer::singleShot(50, this, [this, paths, tries] { SelectPaths(paths, tries - 1); });
}

void ShowDocumentFolder(int, QWidget* owner, const std::string& folder, const std::string& root,
                        const std::string& id_text, const std::string& employee_text, const std::string& user_text) {
  std::error_code ec;
  // Without an existing folder no window opens at all.
  if (!fs::is_directory(folder, ec)) return;
  TFileViewFormDokumenty viewer(folder, root, user_text, owner);
  const auto space = fs::space(folder, ec);
  // If the free space can't be read the title shows 0 MB and the dialog still opens.
  const std::int64_t mb = ec ? 0 : pel::core::BytesToMegabytes(static_cast<std::int64_t>(space.available));
  viewer.setWindowTitle(viewer.windowTitle() + QLatin1Char(' ') + QString::fromStdString(id_text) + QLatin1Char(' ') +
                        QString::fromStdString(folder) + QString::fromUtf8(" ( volné místo: ") + QString::number(mb) +
                        QStringLiteral(" MB )"));
  viewer.LbPopis->setText(QString::fromStdString(employee_text));
  // Returns only when the dialog is closed, which lets the viewer live on the stack.
  viewer.exec();
}

void ShowEmployeeDocuments(int mode, QWidget* owner, const std::string& folder, const std::string& user_text,
                           const std::string& employee_text, const std::string& id_text) {
  // The folder serves as its own root, so Backspace can't lead above the employee's documents.
  ShowDocumentFolder(mode, owner, folder, folder, id_text, employee_text, user_text);
}

}  // namespace ui
