/*
 * Builds the client's main window over one in-memory list of items, shown through a table model
 * whose rows are indices into that list after filtering and sorting. The constructor creates and
 * wires the widgets; FormCreate must follow, since it chooses normal or archive mode, takes the
 * lock, resolves the folders and loads the list. An item action changes the list, saves it whole
 * through SaveData, refreshes the model and then selects an item again, because each refresh drops
 * the selection. Synchronisation, import, archiving and access to the zipped store go through
 * optional hooks in setup_.parts. The flags archive_, closing_, start_failed_ and
 * list_load_failed_ decide which of these steps may run, above all whether the list may be written
 * back.
 */
#include "clients/kovralink/forms/BentrixForm.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "clients/kovralink/CompanyFolder.h"
#include "clients/zorvik/QueryView.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::clients::kovralink::forms {
namespace {

namespace fs = std::filesystem;

// Reads the text as UTF-8; bytes of another code page would turn into replacement characters, so
// they must be converted first, as FileText does.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// True for a regular file but not for a folder. The error_code overload does not throw, so a path
// that cannot be reached counts as absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// An empty file gives an empty string; nullopt means that the file could not be opened or that
// reading broke off. Binary mode keeps the line ends as stored.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The state pictures by state number; 19 has the sixth picture.
QIcon StatePicture(int state) {
  // Black remains for a number that has no case below.
  QColor colour(Qt::black);
  switch (state) {
    case kStateReady: colour = QColor(40, 110, 220); break;
    case kStateWaiting: colour = QColor(230, 180, 0); break;
    case kStateAccepted: colour = QColor(30, 160, 60); break;
    case kStatePartlyAccepted: colour = QColor(150, 200, 40); break;
    case kStateRejected: colour = QColor(200, 30, 30); break;
    case kStateStopped: colour = QColor(120, 120, 120); break;
    default: break;
  }
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, 12, 12);
  return QIcon(pixmap);
}

// Delphi colours are 0x00BBGGRR.
QString ListColour(bool archive) {
  // The lowest byte is red, so the bytes are taken from the low end upwards: 14811135 is 0xE1FFFF
  // and gives #ffffe1, while 11599823 is 0xB0FFCF and gives #cfffb0.
  const unsigned value = archive ? 11599823u : 14811135u;
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF))
      .name();
}

// Report texts are UTF-8 when they read as such, Windows-1250 otherwise.
std::string FileText(const std::string& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // decode() returns a lazy proxy, and turning it into a QString is what runs the decoding. The
  // variable is therefore needed although its text is not used: without it hasError() would have
  // nothing to report.
  const QString text = decoder.decode(QByteArray::fromStdString(bytes));
  if (!decoder.hasError()) return bytes;
  return core::ToUtf8(core::CodeTable::Windows1250, bytes);
}

constexpr const char* kSaveFailed = "Nastala chyba při ukládání dat !!!";

}  // namespace

// ---- the model ---------------------------------------------------------------

ItemListModel::ItemListModel(std::vector<SubmissionItem>& items,
                             std::function<std::string(const SubmissionItem&)> source_text, QObject* parent)
    : QAbstractTableModel(parent),
      items_(items),
      source_text_(std::move(source_text)),
      columns_(ViewColumns(ItemListView::AllUser)) {
  // No reset signals are needed here, because no view can be attached during construction.
  Rebuild();
}

// A valid parent gets no rows: Qt asks this for every cell, and a table's cells have no children.
int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int ItemListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // rows_ maps the shown row to an item: with rows_ = {0, 3, 5}, row 1 shows items_[3]. These
  // indices go stale when the list shrinks, and at() then throws, so every erase must be followed
  // by Refresh.
  const auto& item = items_.at(static_cast<std::size_t>(rows_[static_cast<std::size_t>(index.row())]));
  const int column = column_of(index.column());
  // The state column carries no display text: the picture stands for it, the tool tip gives the
  // words and UserRole the bare number.
  if (column == FieldRealStrage) {
    if (role == Qt::DecorationRole) return StatePicture(item.state);
    if (role == Qt::ToolTipRole) return Q(StateText(item.state));
    if (role == Qt::UserRole) return item.state;
    return {};
  }
  if (role == Qt::DisplayRole) return Q(ColumnText(item, column));
  if (role == Qt::TextAlignmentRole && column == FieldFSize) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(ColumnCaption(column_of(section)));
  return {};
}

// Keeps the column's identifier rather than its position, so the order survives a change to a view
// with other columns. Section -1, which Qt passes for "no sorting", is refused and leaves the
// order as it was.
void ItemListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  sort_column_ = column_of(column);
  sort_order_ = order;
  Refresh();
}

// Columns and rows must change inside the same reset, or an attached view could ask for cells of a
// column set that no longer exists. The filter and the sort column stay in force.
void ItemListModel::SetView(ItemListView view) {
  beginResetModel();
  view_ = view;
  columns_ = ViewColumns(view);
  Rebuild();
  endResetModel();
}

// The day is kept together with the filter, so a later Refresh judges the dates by the day on
// which the filter was last set.
void ItemListModel::SetFilter(const ListFilter& filter, const core::DateTimeParts& today) {
  filter_ = filter;
  today_ = today;
  Refresh();
}

// Needed after any change to the items. The reset makes the view forget its current row and
// selection, so a caller that wants to keep them must note the item before and set it again after,
// as RefreshView does.
void ItemListModel::Refresh() {
  beginResetModel();
  Rebuild();
  endResetModel();
}

void ItemListModel::Rebuild() {
  rows_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const SubmissionItem& item = items_[i];
    // Handed over as a callable, so the item's file is read only if ItemShown asks for its text.
    // Without a text source the item counts as having an empty one.
    const auto source = [this, &item] { return source_text_ ? source_text_(item) : std::string(); };
    if (ItemShown(item, filter_, today_, source)) rows_.push_back(static_cast<int>(i));
  }
  // Without a sort column the rows stay in the order of the list itself.
  if (sort_column_ < 0) return;
  const int column = sort_column_;
  // Number columns compare the values, not the shown texts, since as text "10" would come before
  // "9". Dates use their own comparison, and when that gives no answer the texts are compared as
  // in any other column.
  const auto less = [&](int a, int b) {
    const auto& x = items_[static_cast<std::size_t>(a)];
    const auto& y = items_[static_cast<std::size_t>(b)];
    if (column == FieldRealStrage) return x.state < y.state;
    if (column == FieldTypNum) return x.kind < y.kind;
    if (column == FiTimeDifer) return x.time_difference < y.time_difference;
    if (column == FieldnextTime) return x.next_time < y.next_time;
    const std::string s = ColumnText(x, column), t = ColumnText(y, column);
    if (zorvik::IsDateColumn(column))
      if (const auto c = zorvik::CompareDateTexts(s, t)) return *c < 0;
    // Compares by the rules of the user's locale, so accented Czech letters can sort among the
    // others instead of after "z".
    return QString::localeAwareCompare(Q(s), Q(t)) < 0;
  };
  // For a descending order the arguments are swapped rather than the result negated: a negated
  // "less" would be true for equal items, which std::stable_sort does not allow. Equal items keep
  // their list order in both directions.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](int a, int b) { return sort_order_ == Qt::AscendingOrder ? less(a, b) : less(b, a); });
}

// Gives -1 for a row outside the list; the callers take that as "no item".
int ItemListModel::ItemOfRow(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

// Gives -1 when the filter hides the item, which is a normal case and not an error.
int ItemListModel::RowOfItem(int item) const {
  const auto at = std::find(rows_.begin(), rows_.end(), item);
  return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

// ---- the window --------------------------------------------------------------

TBentrixForm::TBentrixForm(BentrixSetup setup, QWidget* parent) : QMainWindow(parent), setup_(std::move(setup)) {
  // Object names given here are lookup keys as well: findChild, the action groups and the archive
  // layout find the widgets and actions by them, so a name must be changed in all these places at
  // once.
  setObjectName("BentrixForm");
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  messages_ = std::make_unique<store::ClientMessages>(true, setup_.seams);

  auto* items_menu = menuBar()->addMenu(QString::fromUtf8("&Položky"));
  items_menu->setObjectName("MnPolozky");
  AddAction(items_menu, "AClearpol", "Vymaž aktuální položku");
  AddAction(items_menu, "ADelSelected", "Vymaž označené položky");
  AddAction(items_menu, "AZmenNazAktPol", "Změň název aktuální položky");
  items_menu->addSeparator();
  AddAction(items_menu, "AZakPol", "Zastav zpracování aktuální položky");
  AddAction(items_menu, "APovolpol", "Povol zpracování aktuální položky");
  AddAction(items_menu, "AEndPolOK", "Ukonči zpracování položky - úspěšně");
  AddAction(items_menu, "AEndError", "Ukonči zpracování položky - chybně");
  AddAction(items_menu, "APokracuj", "Obnov zpracování položky");
  items_menu->addSeparator();
  AddAction(items_menu, "MnArchivace2Let", "Archivace položek starších 2 let");
  AddAction(items_menu, "AOptimalizace", "Optimalizace a výmaz reportů");
  communication_menu_ = menuBar()->addMenu(QString::fromUtf8("Komunikace"));
  communication_menu_->setObjectName("MnKomunikace");
  AddAction(communication_menu_, "ASynchron", "Synchronizovat všechny položky");
  AddAction(communication_menu_, "ASynchPol", "Synchronizovat aktuální položku");
  AddAction(communication_menu_, "AStopSynchr", "Přerušit synchronizaci");
  communication_menu_->addSeparator();
  AddAction(communication_menu_, "DotaznaparcovnneschopnostDZDPN1", "Dotaz na pracovní neschopnost (DZDPN)");
  communication_menu_->addSeparator();
  // The portal's list of the filings of one class it holds, when items were lost.
  QMenu* completion = communication_menu_->addMenu(QString::fromUtf8("Nouzové doplnění položek"));
  completion->setObjectName("MnNouzoveDoplneni");
  AddAction(completion, "ANouzDopln", "Evidenční listy");
  AddAction(completion, "AnouzDoplPO", "Přihlášky - odhlášky");
  AddAction(completion, "ANouzDoplOnz", "ONZ");
  AddAction(completion, "AnouzPVPOJ", "PVPOJ");
  AddAction(completion, "AnouzNepri", "Nempri");
  file_menu_ = menuBar()->addMenu(QString::fromUtf8("Soubor"));
  file_menu_->setObjectName("MnSoubor");
  AddAction(file_menu_, "AFileImport", "&Načíst zdrojový soubor")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  file_menu_->addSeparator();
  QAction* update = AddAction(file_menu_, "AAktualizovat", "Aktualizovat z webu");
  connect(update, &QAction::triggered, this,
          [this] { messages_->ShowClientMessage("Zatím není implementováno.", 'W'); });
  AddAction(file_menu_, "ADesifruj", "Dešifruj soubor");  // does nothing, as users know it
  AddAction(file_menu_, "AZavrit", "&Zavřít");
  settings_menu_ = menuBar()->addMenu(QString::fromUtf8("&Nastavení"));
  settings_menu_->setObjectName("MnNastaveni");
  // The page number goes both into the action's name and to ShowSettings, so the order of the
  // captions is fixed: the first is page 0, "Synchronizace" page 4.
  int page = 0;
  for (const char* caption : {"Adresáře", "Certifikáty", "Připojení", "Uživatel", "Synchronizace"}) {
    // The temporary string lives until the end of this statement, which is long enough because
    // setObjectName makes its own copy.
    QAction* a = AddAction(settings_menu_, ("MnNastaveni" + std::to_string(page)).c_str(), caption);
    // The page is captured by value; a reference would see the counter after the loop has moved
    // on, and later dangle.
    connect(a, &QAction::triggered, this, [this, page] {
      if (setup_.parts.ShowSettings) setup_.parts.ShowSettings(page);
    });
    ++page;
  }
  backup_menu_ = menuBar()->addMenu(QString::fromUtf8("Zálohování"));
  backup_menu_->setObjectName("MnZalohovani");
  // One archive copy, offered in "Soubor" and, in the archive instance, as
  // the backup of the archive's data.
  QAction* archive_copy = AddAction(file_menu_, "AArchivace", "Archivovat");
  QAction* archive_backup = AddAction(backup_menu_, "MnZalohovatArchiv", "Zálohovat data archivu");
  // Forwards to the action rather than to its hook, so the archive copy has one place of
  // execution, and disabling AArchivace stops this entry too.
  connect(archive_backup, &QAction::triggered, archive_copy, &QAction::trigger);
  AddAction(backup_menu_, "AExtrakce", "Obnovit data z archivu");
  auto* view_menu = menuBar()->addMenu(QString::fromUtf8("Zobrazení"));
  QAction* tool_bar_check = AddAction(view_menu, "MnPanelNastroju", "Panel Nástrojů");
  tool_bar_check->setCheckable(true);
  tool_bar_check->setChecked(true);
  QAction* detailed = AddAction(view_menu, "MnPodrobnySeznam", "Podrobný seznam položek");
  detailed->setCheckable(true);
  QAction* print = AddAction(file_menu_, "MnTiskSeznamu", "Tisk seznamu položek");
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(print, &QAction::triggered, this, [this] { (void)PrintItemList(); });
  // The help stays usable when the list could not be read.
  auto* help_menu = menuBar()->addMenu(QString::fromUtf8("Nápověda"));
  help_menu->setObjectName("MnNapoveda");
  QAction* contents = AddAction(help_menu, "MnObsah", "&Obsah");
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  connect(contents, &QAction::triggered, this, [this] { ShowHelp(kKovralinkHelpContext); });
  QAction* errors = AddAction(help_menu, "MnChybovyRejstrik", "Chybový rejstřík");
  connect(errors, &QAction::triggered, this, [this] { ShowHelp(kKovralinkErrorIndexContext); });
  QAction* version = AddAction(help_menu, "MnVerze", "&Verze...");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });

  tool_bar_ = addToolBar(QString::fromUtf8("Nástroje"));
  tool_bar_->setObjectName("CoolBar");
  // The bar shares the menus' QAction objects, so switching one on or off changes both places. The
  // menus must be built first, because findChild finds only what already exists.
  for (const char* name : {"AFileImport", "ASynchron", "AStopSynchr", "AClearpol"})
    tool_bar_->addAction(findChild<QAction*>(name));

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  top_panel_ = new QWidget;
  top_panel_->setObjectName("PnTop");
  auto* top = new QHBoxLayout(top_panel_);
  top->setContentsMargins(4, 2, 4, 2);
  state_filter_ = new QComboBox;
  state_filter_->setObjectName("CbView");
  state_filter_->setToolTip(QString::fromUtf8("Výběr filtru zobrazení"));
  top->addWidget(state_filter_);
  auto* search_label = new QLabel(QString::fromUtf8("Hledat a filtrovat položky podle obsahu :"));
  top->addWidget(search_label);
  search_ = new QLineEdit;
  search_->setObjectName("EdHledanyText");
  top->addWidget(search_, 1);
  auto* find = new QPushButton(QString::fromUtf8("Hledat"));
  find->setObjectName("BtHledat");
  top->addWidget(find);
  auto* archived = new QPushButton(QString::fromUtf8("Archivované položky"));
  archived->setObjectName("BtArchiv");
  archived->setToolTip(QString::fromUtf8("Otevře archiv starých položek"));
  top->addWidget(archived);
  top_panel_->setFixedHeight(60);
  layout->addWidget(top_panel_);

  pages_ = new QTabWidget;
  pages_->setObjectName("PageControl1");
  auto* list_page = new QWidget;
  list_page->setObjectName("TsSeznam");
  auto* list_layout = new QVBoxLayout(list_page);
  date_tabs_ = new QTabBar;
  date_tabs_->setObjectName("PgFiltr");
  for (const char* caption : kDateTabCaptions) date_tabs_->addTab(QString::fromUtf8(caption));
  list_layout->addWidget(date_tabs_);
  list_ = new QTableView;
  list_->setObjectName("OvcReportView1");
  // The model works on the window's own list, still empty here. The callback lets a text search
  // look into the item's source file without the model knowing about folders or stores.
  model_ = new ItemListModel(items_, [this](const SubmissionItem& item) { return SourceText(item); }, this);
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Must come before sorting is enabled, because that call sorts at once by the header's
  // indicator. Section -1 is refused by the model's sort(), so the list starts in its own order.
  list_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setStyleSheet("QTableView { background-color: " + ListColour(false) + "; }");
  list_layout->addWidget(list_, 1);
  auto* under_list = new QHBoxLayout;
  state_line_ = new QLabel;
  state_line_->setObjectName("LbStav");
  position_ = new QLabel;
  position_->setObjectName("LabelPoradi");
  notice_panel_ = new QLabel;
  notice_panel_->setObjectName("PanelHlaska");
  notice_panel_->setAlignment(Qt::AlignCenter);
  notice_panel_->setFrameShape(QFrame::Panel);
  notice_panel_->hide();
  list_layout->addWidget(notice_panel_);
  under_list->addWidget(state_line_, 1);
  under_list->addWidget(position_);
  list_layout->addLayout(under_list);
  pages_->addTab(list_page, QString::fromUtf8("Sezna&m položek"));

  auto* detail_page = new QWidget;
  detail_page->setObjectName("TsPodrobne");
  auto* detail_layout = new QVBoxLayout(detail_page);
  auto* fields = new QFormLayout;
  const auto field = [&](const char* name, const char* caption) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    fields->addRow(QString::fromUtf8(caption), edit);
    return edit;
  };
  detail_name_ = field("EdNazev", "Název položky");
  detail_state_ = field("EdStav", "Stav");
  detail_ident_ = field("EdIdent", "Identifikátor");
  detail_company_ = field("EdFirma", "Název firmy");
  detail_sent_ = field("EdDatOdesl", "Datum odeslání");
  detail_stamp_ = field("EdCasZnamka", "Časová známka z PVS");
  detail_layout->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  // A button sits in detail_buttons_ at its kind minus one, as ShowItemFile expects. Kind 5 is
  // therefore created and hidden rather than left out, which would shift the kinds after it.
  for (int kind = 1; kind <= 8; ++kind) {
    const DetailButton& b = DetailButtonOf(kind);
    auto* button = new QPushButton(QString::fromUtf8(b.caption));
    button->setObjectName(b.object_name);
    button->setVisible(kind != 5);  // the communication record stays hidden
    buttons->addWidget(button);
    detail_buttons_.push_back(button);
    connect(button, &QPushButton::clicked, this, [this, kind] { ShowItemFile(kind); });
  }
  detail_layout->addLayout(buttons);
  detail_text_ = new QPlainTextEdit;
  detail_text_->setObjectName("MemoDetail");
  detail_text_->setReadOnly(true);
  auto* detail_commands = new QHBoxLayout;
  auto* save_shown = new QPushButton(QString::fromUtf8("U&ložit zobr.data jako"));
  save_shown->setObjectName("BtUlozit");
  connect(save_shown, &QPushButton::clicked, this, [this] { SaveShownText(); });
  detail_commands->addWidget(save_shown);
  detail_commands->addStretch();
  detail_layout->addLayout(detail_commands);
  detail_text_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(QString::fromUtf8("&Kopírovat"), detail_text_);
  copy->setObjectName("PmKopirovat");
  connect(copy, &QAction::triggered, detail_text_, &QPlainTextEdit::copy);
  detail_text_->addAction(copy);
  auto* find_text = new QAction(QString::fromUtf8("&Hledat..."), detail_text_);
  find_text->setObjectName("PmHledat");
  find_text->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  // Limits Ctrl+F to the time when the detail text has the focus.
  find_text->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(find_text, &QAction::triggered, this, [this] { FindInShownText(); });
  detail_text_->addAction(find_text);
  detail_layout->addWidget(detail_text_, 1);
  pages_->addTab(detail_page, QString::fromUtf8("Položky pod&robně"));
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  auto* status = new QStatusBar;
  status->setObjectName("StatusBar1");
  status->addWidget(new QLabel(Q(setup_.company_dir.empty() ? "" : " ")));
  status->addWidget(new QLabel);
  status_text_ = new QLabel;
  status_text_->setObjectName("StatusText");
  status->addWidget(status_text_, 1);
  gauge_ = new QProgressBar;
  gauge_->setObjectName("Gauge");
  gauge_->setToolTip(QString::fromUtf8("Probíhá odesílání"));
  gauge_->setMaximumHeight(14);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setTextVisible(false);
  status->addPermanentWidget(gauge_);
  setStatusBar(status);

  // The signals are connected after the widgets are filled: adding the first date tab already
  // changes the current tab, which would run PgFiltrChange too early. The state box uses
  // "activated", which reports the user's choices and not setCurrentIndex, so code that sets the
  // box must apply the filter itself.
  connect(state_filter_, qOverload<int>(&QComboBox::activated), this, [this](int choice) { CbViewChange(choice); });
  connect(date_tabs_, &QTabBar::currentChanged, this, [this](int tab) { PgFiltrChange(tab); });
  connect(find, &QPushButton::clicked, this, [this] { BtHledatClick(); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { BtHledatClick(); });
  connect(list_, &QTableView::clicked, this, [this] { ShowCurrentItem(); });
  connect(list_, &QTableView::doubleClicked, this, [this] { pages_->setCurrentIndex(1); });
  // Connected after setModel, so the view has already handled the reset when this runs. Column
  // widths are set anew each time: 26 pixels for the state picture, and the content's width up to
  // 260 for the others. The detail is then updated, because the reset left no current row.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    list_->resizeColumnsToContents();
    for (int section = 0; section < model_->columnCount(); ++section) {
      if (model_->column_of(section) == FieldRealStrage) list_->setColumnWidth(section, 26);
      else list_->setColumnWidth(section, std::min(list_->columnWidth(section), 260));
    }
    ShowCurrentItem();
  });
  // "toggled" also fires on setChecked, so the restored setting really shows or hides the bar. The
  // detailed view below listens to "triggered" instead: restoring its check mark must not change
  // the view, which is restored separately by its title.
  connect(tool_bar_check, &QAction::toggled, tool_bar_, &QToolBar::setVisible);
  // Checked: the detailed view; unchecked again: the user's view.
  connect(detailed, &QAction::triggered, this,
          [this](bool checked) { model_->SetView(checked ? ItemListView::FullView : ItemListView::User); });
  // Connects an action to a method without arguments. The action must already exist under that
  // name.
  const auto on = [this](const char* name, void (TBentrixForm::*slot)()) {
    connect(findChild<QAction*>(name), &QAction::triggered, this, [this, slot] { (this->*slot)(); });
  };
  on("AClearpol", &TBentrixForm::AClearpolExecute);
  on("ADelSelected", &TBentrixForm::ADelSelectedExecute);
  on("AZmenNazAktPol", &TBentrixForm::AZmenNazAktPolExecute);
  on("AZakPol", &TBentrixForm::AZmrazPolozku);
  on("APovolpol", &TBentrixForm::APovolpolExecute);
  on("AEndPolOK", &TBentrixForm::AEndPolOKExecute);
  on("AEndError", &TBentrixForm::AEndErrorExecute);
  on("APokracuj", &TBentrixForm::APokracujExecute);
  connect(findChild<QAction*>("AStopSynchr"), &QAction::triggered, this, [this] {
    if (setup_.parts.AStopSynchrExecute) setup_.parts.AStopSynchrExecute();
  });
  connect(findChild<QAction*>("AZavrit"), &QAction::triggered, this, &QWidget::close);
  // The other parts' actions: an empty hook leaves its action doing nothing.
  const auto hook = [this](const char* name, std::function<void()> BentrixParts::*part) {
    connect(findChild<QAction*>(name), &QAction::triggered, this, [this, part] {
      if (setup_.parts.*part) (setup_.parts.*part)();
    });
  };
  hook("ASynchron", &BentrixParts::ASynchronizace);
  hook("AFileImport", &BentrixParts::AFileImportExecute);
  hook("DotaznaparcovnneschopnostDZDPN1", &BentrixParts::DotaznaparcovnneschopnostDZDPN1Click);
  hook("AArchivace", &BentrixParts::AArchivaceExecute);
  hook("AExtrakce", &BentrixParts::AExtrakceExecute);
  hook("AOptimalizace", &BentrixParts::DeleteSurplusReports);
  hook("MnArchivace2Let", &BentrixParts::MnArchivace2LetClick);
  // Like hook, but hands over the current item as an index into the list, taken at the moment of
  // the click. The index is -1 when no item is current, so these hooks must cope with that.
  const auto on_item = [this](const char* name, std::function<void(int)> BentrixParts::*part) {
    connect(findChild<QAction*>(name), &QAction::triggered, this, [this, part] {
      if (setup_.parts.*part) (setup_.parts.*part)(CurrentItem());
    });
  };
  on_item("ASynchPol", &BentrixParts::ASynchPolExecute);
  // The list's pop-up menu.
  auto* list_menu = new QMenu(this);
  list_menu->setObjectName("PopupSeznam");
  AddAction(list_menu, "mnSendZnovu", "Oděšli aktuální položku znovu");
  AddAction(list_menu, "MnPresunAktPolArchiv", "Přesuň aktuální položku do archivu QVX");
  AddAction(list_menu, "MnPresunOznPolArchiv", "Přesuň označené položky do archivu QVX");
  // Connected here and not with the hooks above, because the action exists only once the pop-up
  // menu has been filled.
  hook("MnPresunOznPolArchiv", &BentrixParts::MnPresunOznPolArchivClick);
  // The position in the signal is relative to the table's viewport, not to the table with its
  // headers, hence the mapping through viewport().
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this, list_menu](const QPoint& at) { list_menu->popup(list_->viewport()->mapToGlobal(at)); });
  on_item("mnSendZnovu", &BentrixParts::MnSendZnovuClick);
  on_item("MnPresunAktPolArchiv", &BentrixParts::MoveCurrentItemToArchive);
  // The number goes to NouzoveDoplneni to say which class of filings is wanted. It is copied into
  // the lambda, since the loop variable is gone by the time of the click.
  for (const auto& [name, code] : {std::pair{"ANouzDopln", 4}, std::pair{"AnouzDoplPO", 5},
                                   std::pair{"ANouzDoplOnz", 7}, std::pair{"AnouzPVPOJ", 8},
                                   std::pair{"AnouzNepri", 9}}) {
    connect(findChild<QAction*>(name), &QAction::triggered, this, [this, code = code] {
      // The archive instance asks the portal for nothing.
      if (!archive_ && setup_.parts.NouzoveDoplneni) setup_.parts.NouzoveDoplneni(code);
    });
  }
  connect(findChild<QPushButton*>("BtArchiv"), &QPushButton::clicked, this, [this] {
    if (setup_.parts.BtArchivClick) setup_.parts.BtArchivClick();
  });
  // The Delete key removes the current item while the action may run.
  auto* del = new QAction(this);
  del->setShortcut(QKeySequence::Delete);
  // Works only while the list itself has the focus, so Delete in the search field still deletes
  // text and not an item.
  del->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(del);
  connect(del, &QAction::triggered, this, [this] {
    if (findChild<QAction*>("AClearpol")->isEnabled()) AClearpolExecute();
  });
}

TBentrixForm::~TBentrixForm() {
  // The lock goes with the window; a failure here must not stop the end.
  if (lock_.held()) {
    lock_.Release();
    std::error_code ec;
    fs::remove(folders_.client + names_.lock, ec);
  }
}

// The window and not the menu becomes the parent, so findChild on the window finds the action
// wherever it is shown. The first letter of the name matters: when the list fails to load,
// LoadItemList disables the actions whose names begin with "A", with two exceptions.
QAction* TBentrixForm::AddAction(QMenu* menu, const char* name, const char* caption) {
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(name);
  menu->addAction(action);
  return action;
}

// setup_.today replaces the clock when it is set. Otherwise local time is read once, so date and
// time belong together even at midnight.
core::DateTimeParts TBentrixForm::Today() const {
  if (setup_.today) return setup_.today();
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
          now.time().second()};
}

// ---- start-up ------------------------------------------------------------------

bool TBentrixForm::FormCreate() {
  // Returns false only when the lock is refused. A list that cannot be read still gives true, and
  // the window opens with most of its actions off.
  closing_ = modified_ = archive_ = false;
  search_counter_ = 999;
  // The hand-over arguments come first because they decide on the archive mode, from which the
  // file names, the folders and the lock follow.
  const HandOver hand_over = GetHandOverText(setup_.arguments, Exists);
  archive_ = hand_over.archive;
  hand_over_file_ = hand_over.file;
  names_ = SetStoreFileNames(archive_);
  folders_ = FoldersOf(setup_.company_dir, setup_.program_year_dir, archive_);
  // Stays true until the lock is held. closeEvent and FormClose look at it, so a refused window
  // closes without questions and writes neither the list nor its window state.
  start_failed_ = true;
  list_load_failed_ = false;

  // The lock comes before the conversion and the loading below, so that two instances do not work
  // on the same data at once.
  if (!lock_.Take(folders_.client, names_.lock)) {
    messages_->ShowClientMessage(archive_ ? kArchiveLockRefused : kLockRefused, 'W');
    return false;
  }
  start_failed_ = false;
  if (setup_.parts.MoveStoresToPassword) setup_.parts.MoveStoresToPassword();

  zip_wanted_ = ZipStoreWanted(archive_, folders_.normal_client);
  // Must run before RestoreWindowState: it sets the mode's default view, which the stored one may
  // then replace.
  ApplyArchiveLayout();
  store_present_ = Exists(folders_.client + names_.store);
  // Converts only when a zipped store is wanted and none is there yet. From here on store_present_
  // tells whether the conversion succeeded.
  if (!store_present_ && zip_wanted_ && setup_.parts.ConvertToZipStore) {
    (void)platform::create_data_folders(folders_.data);
    store_present_ = setup_.parts.ConvertToZipStore();
    std::error_code ec;
    if (store_present_) {
      // A safety copy of the new store, then the plain files go; the
      // settings folder stays plain.
      const core::DateTimeParts today = Today();
      // The name depends only on the mode, the month and the year, so a second conversion within
      // the same month replaces the earlier copy.
      const std::string copy = folders_.archive + PreArchiveFileName(archive_, today.month, today.year);
      fs::remove(copy, ec);
      fs::remove(folders_.client + names_.former, ec);
      (void)platform::create_data_folders(folders_.archive);
      fs::copy_file(folders_.client + names_.store, copy, fs::copy_options::overwrite_existing, ec);
      // From now on the store holds these files. InitCompanyFolders does not create the three
      // folders again while a store is wanted and present.
      for (const std::string* dir : {&folders_.in, &folders_.out, &folders_.rep}) fs::remove_all(*dir, ec);
    } else {
      messages_->ShowClientMessage(kStoreConversionFailed, 'W');
      // Removes what a failed conversion may have left, so that the next start does not take it
      // for a store and tries again. This run goes on with the plain folders.
      fs::remove(folders_.client + names_.store, ec);
    }
  }

  // The view and the sort order are set while the list is still empty; the refresh after loading
  // then applies them to the items.
  RestoreWindowState();
  state_filter_->clear();
  for (const char* text : kStateFilterTexts) state_filter_->addItem(QString::fromUtf8(text));
  list_load_failed_ = !InitItemList();
  // Setting the box does not run CbViewChange, so the filter has to be applied by a call of its
  // own.
  state_filter_->setCurrentIndex(kAllStatesChoice);
  ApplyListFilter(kAllStatesChoice);
  // SetCurrentItem takes an index into the list and not a row. With a sorted or filtered list the
  // first row may be item 7, hence the detour through ItemOfRow.
  if (model_->rowCount() > 0) SetCurrentItem(model_->ItemOfRow(0));

  bool open = false;
  if (store_present_) {
    if (zip_wanted_) {
      open = setup_.parts.OpenStore && setup_.parts.OpenStore();
    } else if (!Exists(folders_.client + names_.former) && setup_.parts.UnpackStore) {
      // SOFF.SET asks for plain files: the store is unpacked once and kept
      // under the former-store name.
      if (setup_.parts.UnpackStore()) {
        std::error_code ec;
        fs::remove(folders_.client + names_.former, ec);
        // Renamed only after a successful unpacking. The file under the former name is what the
        // condition above looks for, so the next start does not unpack again.
        fs::rename(folders_.client + names_.store, folders_.client + names_.former, ec);
      }
    }
  }
  // True only when a store is there and was opened; a wanted store that fails to open leaves the
  // window in plain mode.
  zip_mode_ = store_present_ && open;
  return true;
}

// The folders must exist before the list file is opened. The result says whether the list was
// read, and FormCreate turns it into list_load_failed_.
bool TBentrixForm::InitItemList() {
  InitCompanyFolders();
  const bool loaded = LoadItemList();
  state_line_->setText(Q(setup_.parts.NextSyncText ? setup_.parts.NextSyncText() : std::string()));
  ClearItemDetail();
  // Set before the call below, because ShowCurrentItem shows the file of this kind when the detail
  // page is visible.
  shown_kind_ = 1;
  ShowCurrentItem();
  return loaded;
}

void TBentrixForm::InitCompanyFolders() {
  // Filled by GetCompanyDescription within the next statement. The text is used only when that
  // call reports success, otherwise the caption is built with an empty one.
  std::string company_text;
  const std::string caption =
      CaptionText(setup_.drive, setup_.company,
                  GetCompanyDescription(setup_.drive, setup_.company, setup_.year, company_text) ? company_text : "");
  setWindowTitle(Q(WindowCaption(archive_, caption)));
  QApplication::setApplicationDisplayName(Q(ApplicationTitle(archive_, caption)));
  for (const std::string* dir : {&folders_.set, &folders_.export_dir, &folders_.archive, &folders_.keys})
    (void)platform::create_data_folders(*dir);
  // The folders for single files are needed in plain mode, and also when a store is wanted but
  // could not be made.
  if (!zip_wanted_ || !store_present_)
    for (const std::string* dir : {&folders_.in, &folders_.out, &folders_.rep})
      (void)platform::create_data_folders(*dir);
}

// Prints the model as it stands, that is with the current filter, order and columns, and not the
// whole list.
bool TBentrixForm::PrintItemList() {
  return ui::PrintTableModelWithDialog(*model_, QString::fromUtf8("Seznam položek"), this);
}

void TBentrixForm::ShowHelp(int context) {
  const std::string dir =
      setup_.program_dir.empty() ? QCoreApplication::applicationDirPath().toStdString() : setup_.program_dir;
  if (!ui::ShowHelpFileContext(setup_.help, (std::filesystem::path(dir) / kKovralinkHelpFile).string(), context))
    messages_->ShowClientMessage(ui::kNoHelpFileText, 'W');
}

// Needs the folders from FormCreate. The list file object is kept afterwards because SaveItemList
// writes through it.
bool TBentrixForm::LoadItemList() {
  SetListProgress(10);
  list_file_ = std::make_unique<store::QueryListFile>(folders_.set, *messages_, setup_.parts.list_store,
                                                      store::SubmissionListLayout());
  const bool loaded = list_file_->Load(items_);
  // Refreshed even after a failure, since the model's rows must match whatever the list holds now.
  model_->Refresh();
  if (!loaded) {
    EnableActions(false);
    // After a failed load nothing may change the list. Names with another first letter, such as
    // the help's "MnObsah", are left alone here, AZavrit still closes the window, and AExtrakce is
    // switched on again so that the data can be restored from an archive.
    for (QAction* action : findChildren<QAction*>())
      if (action->objectName().startsWith('A') && action->objectName() != "AZavrit") action->setEnabled(false);
    findChild<QAction*>("AExtrakce")->setEnabled(true);
  } else if (!items_.empty()) {
    SetCurrentItem(0);
  }
  // Full, then back to zero, which also hides the percentage.
  SetListProgress(100);
  SetListProgress(0);
  return loaded;
}

// Changes what is visible and leaves alone whether actions are enabled. The backup menu is the one
// part shown in archive mode and hidden otherwise.
void TBentrixForm::ApplyArchiveLayout() {
  tool_bar_->setVisible(!archive_);
  communication_menu_->menuAction()->setVisible(!archive_);
  file_menu_->menuAction()->setVisible(!archive_);
  settings_menu_->menuAction()->setVisible(!archive_);
  backup_menu_->menuAction()->setVisible(archive_);
  for (const char* name : {"APovolpol", "AZakPol", "AOptimalizace", "MnArchivace2Let", "MnPresunAktPolArchiv",
                           "ASynchron", "AStopSynchr", "ASynchPol", "MnPanelNastroju"})
    findChild<QAction*>(name)->setVisible(!archive_);
  date_tabs_->setVisible(!archive_);
  findChild<QPushButton*>("BtArchiv")->setVisible(!archive_);
  top_panel_->setFixedHeight(archive_ ? 38 : 60);
  model_->SetView(archive_ ? ItemListView::FullView : ItemListView::AllUser);
  list_->setStyleSheet("QTableView { background-color: " + ListColour(archive_) + "; }");
}

void TBentrixForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_once_) return;
  // Show events can come more than once. The flag is set before the hooks run, so another show
  // event during an import does not start it a second time.
  shown_once_ = true;
  if (!archive_ && setup_.parts.DateFilterSetting) {
    const int tab = setup_.parts.DateFilterSetting();
    // Tab 0 is already current and needs no change. Setting another tab runs PgFiltrChange, which
    // applies the filter and stores the tab again.
    if (tab >= 1 && tab <= 5) date_tabs_->setCurrentIndex(tab);
  }
  // Waits for the window to be shown, so anything the import displays has a visible window behind
  // it.
  if (!hand_over_file_.empty() && setup_.parts.ImportHandOverFile) setup_.parts.ImportHandOverFile(hand_over_file_);
}

// ---- the window's state --------------------------------------------------------

void TBentrixForm::RestoreWindowState() {
  // Without a state file the layout from ApplyArchiveLayout stays. The same holds for a stored
  // view title that matches none of the views below.
  if (setup_.state_file.empty() || !Exists(setup_.state_file)) return;
  QSettings ini(Q(setup_.state_file), QSettings::IniFormat);
  ini.beginGroup("TFmNacti");
  restoreGeometry(ini.value("Geometry").toByteArray());
  auto* tool_bar = findChild<QAction*>("MnPanelNastroju");
  auto* detailed = findChild<QAction*>("MnPodrobnySeznam");
  if (!archive_) {
    tool_bar->setChecked(ini.value("PanelNastroju", true).toBool());
    detailed->setChecked(ini.value("PodrobnySeznam", false).toBool());
    const QString view = ini.value("ActiveView").toString();
    for (ItemListView v : {ItemListView::User, ItemListView::AllUser, ItemListView::FullView,
                           ItemListView::SmallView, ItemListView::UzivatelS})
      if (view == ViewTitle(v)) model_->SetView(v);
  }
  // The view's tag: the sort column + 1, negative for a descending order.
  const int tag = ini.value("SortTag", 0).toInt();
  // A stored 5 means column 4 ascending and -5 column 4 descending; 0 means unsorted. The added
  // one is needed because column 0 could not carry a sign.
  if (tag != 0) {
    // Must come after the view was restored: the column is looked up among that view's columns to
    // find its position, and when it is not among them the list stays unsorted.
    const auto columns = ViewColumns(model_->view());
    const auto at = std::find(columns.begin(), columns.end(), std::abs(tag) - 1);
    if (at != columns.end())
      list_->sortByColumn(static_cast<int>(at - columns.begin()), tag > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  ini.endGroup();
}

void TBentrixForm::StoreWindowState() {
  if (setup_.state_file.empty()) return;
  QSettings ini(Q(setup_.state_file), QSettings::IniFormat);
  ini.beginGroup("TFmNacti");
  ini.setValue("Geometry", saveGeometry());
  ini.setValue("PanelNastroju", findChild<QAction*>("MnPanelNastroju")->isChecked());
  ini.setValue("PodrobnySeznam", findChild<QAction*>("MnPodrobnySeznam")->isChecked());
  // The archive's view is not stored, so its full view does not replace the one chosen in the
  // normal instance.
  if (!archive_) ini.setValue("ActiveView", QString::fromUtf8(ViewTitle(model_->view())));
  const int column = model_->sort_column();
  ini.setValue("SortTag", column < 0 ? 0 : (model_->sort_order() == Qt::AscendingOrder ? column + 1 : -(column + 1)));
  ini.endGroup();
  ini.sync();
}

// ---- saving and closing ------------------------------------------------------

bool TBentrixForm::SaveData() {
  // Without the mark SaveItemList would take the list as unchanged and write nothing. A false
  // result means that the change exists in memory only.
  modified_ = true;
  return SaveItemList(false);
}

bool TBentrixForm::SaveItemList(bool final_save) {
  // After a failed load the items in memory are not the real list, and saving them would replace
  // the good file with less.
  if (!list_file_ || list_load_failed_) return false;
  // Every save writes the whole list beside main.dat and renames it over:
  // a crash never costs more than the change in hand.
  if (!modified_) return Exists(folders_.set + store::kQueryListFile);
  const bool saved = list_file_->Save(items_, final_save ? store::SaveKind::Final : store::SaveKind::ByUser);
  // The mark stays after a failed save, so the next call writes again instead of skipping.
  if (saved) modified_ = false;
  // Handles waiting events, clicks included, before returning. Code that goes on using item
  // indices afterwards relies on the actions being disabled around the save.
  QApplication::processEvents();
  return saved;
}

bool TBentrixForm::FormCloseQuery() {
  if (!archive_) {
    // From here on SwitchActions refuses to enable anything, so a synchronisation that is ending
    // cannot switch the actions back on.
    closing_ = true;
    if (setup_.parts.SynchronisationRunning && setup_.parts.SynchronisationRunning()) {
      if (setup_.parts.AStopSynchrExecute) setup_.parts.AStopSynchrExecute();
      QApplication::processEvents();
      // Asked a second time because the stop request may have taken effect while the events were
      // handled. If it is still running the window stays open, and closing_ stays true to keep the
      // actions off.
      if (setup_.parts.SynchronisationRunning()) {
        setWindowTitle(windowTitle() + QString::fromUtf8(" - vyčkejte, program se zavírá."));
        state_line_->setText(QString::fromUtf8("Počkejte prosím, dobíhá synchronizace -\n\raplikace se sama ukončí."));
        return false;
      }
    }
  }
  // The lock file is created at the start and should still be there; when it cannot be seen, the
  // data folder is probably out of reach and a save would fail.
  if (!Exists(folders_.client + names_.lock)) {
    const std::string question =
        "Varování, souborový systém má pravděpodobně výpadek, data se neuloží.\n\rChcete opravdu pokračovat ?\n\r"
        "(Přístup do adresáře :" + folders_.client + ")";
    if (!messages_->AskYesNo(question)) {
      // The user stays, so actions may be enabled again.
      closing_ = false;
      return false;
    }
  }
  return true;
}

void TBentrixForm::FormClose() {
  if (setup_.parts.SynchronisationRunning && setup_.parts.SynchronisationRunning() &&
      setup_.parts.AStopSynchrExecute) {
    setup_.parts.AStopSynchrExecute();
    QApplication::processEvents();
  }
  // A list that did not load is never written over at the close.
  if (start_failed_ || list_load_failed_) return;
  try {
    // Offered before the final save, so whatever it changes in the list is written with it.
    if (!archive_ && setup_.parts.OfferAutoArchiving) setup_.parts.OfferAutoArchiving();
    // Forces the final write even when nothing changed since the last save; otherwise SaveItemList
    // would return early.
    modified_ = true;
    // The store is archived only after the list was really saved, and it is closed last, when
    // nothing here needs it any more.
    if (SaveItemList(true) && setup_.parts.ArchiveStore) setup_.parts.ArchiveStore();
    if (setup_.parts.CloseStore) setup_.parts.CloseStore();
  } catch (const std::exception&) {
    // The close goes on: the list was saved after every change.
  }
}

// The question comes first, since it can still cancel the close. The window state is stored next,
// while the view and its order are intact, and FormClose then writes the list.
void TBentrixForm::closeEvent(QCloseEvent* event) {
  if (!start_failed_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  if (!start_failed_) StoreWindowState();
  FormClose();
  event->accept();
}

// ---- status and actions --------------------------------------------------------

void TBentrixForm::ShowStatus(const std::string& text) { status_text_->setText(Q(" " + text)); }

// An empty text hides the panel.
void TBentrixForm::ShowNotice(const std::string& text) {
  // The system's texts break their lines with a carriage return.
  QString shown = Q(text);
  // The pair must be replaced before the single character; the other way round each "\r\n" would
  // become two line breaks.
  shown.replace("\r\n", "\n").replace('\r', '\n');
  notice_panel_->setText(shown);
  notice_panel_->setVisible(!text.empty());
}

void TBentrixForm::SetStateLine(const std::string& text) { state_line_->setText(Q(text)); }

// Zero means idle and hides the percentage; values outside 0 to 100 are cut to the nearest end.
void TBentrixForm::SetListProgress(int percent) {
  gauge_->setValue(std::clamp(percent, 0, 100));
  gauge_->setTextVisible(percent != 0);
}

// Switching off works at any time, switching on does not while the window closes. Names without an
// action are passed over.
void TBentrixForm::SwitchActions(const std::vector<std::string>& names, bool on) {
  if (on && closing_) return;
  for (const std::string& name : names)
    if (auto* action = findChild<QAction*>(Q(name))) action->setEnabled(on);
}

void TBentrixForm::EnableActions(bool on) { SwitchActions(ActionsOfGroup(ActionGroup::All), on); }
void TBentrixForm::EnableImportActions(bool on) {
  // Not while the window closes either: the import ends with the window.
  if (on && closing_) return;
  SwitchActions(ActionsOfGroup(ActionGroup::Import), on);
}
void TBentrixForm::EnableSyncActions(bool on) { SwitchActions(ActionsOfGroup(ActionGroup::Sync), on); }

std::string TBentrixForm::GetPathFile(const std::string& file_ident, int kind, bool folder_only) const {
  // The braces fill ClientFolders by position, so their order must match its members.
  return kovralink::GetPathFile({folders_.in, folders_.out, folders_.rep, folders_.set, folders_.export_dir},
                                file_ident, kind, folder_only);
}

// Remembers the item and not the row, because the change may have moved it under the current sort
// order. If the filter now hides it, SetCurrentItem clears the selection. The indices must still
// be valid, so after an erase the callers work out the new index themselves.
void TBentrixForm::RefreshView() {
  const int current = CurrentItem();
  model_->Refresh();
  if (current >= 0 && current < static_cast<int>(items_.size())) SetCurrentItem(current);
  ShowCurrentItem();
}

// ---- the list screen -----------------------------------------------------------

void TBentrixForm::ApplyListFilter(int choice) {
  ListFilter filter;
  filter.choice = choice;
  filter.archive = archive_;
  // The date tabs are hidden in the archive, so their position must not filter there.
  filter.date_tab = archive_ ? 0 : date_tabs_->currentIndex();
  // isHidden() asks whether the field itself was hidden. isVisible() would also be false before
  // the window is first shown, when FormCreate applies the filter.
  filter.search = search_->isHidden() ? std::string() : search_->text().toStdString();
  model_->SetFilter(filter, Today());
}

void TBentrixForm::CbViewChange(int choice) {
  if (choice < 0) return;
  ApplyListFilter(choice);
  // With no row left nothing is selected, and the reset has already cleared the detail.
  if (model_->rowCount() > 0) SetCurrentItem(model_->ItemOfRow(0));
}

void TBentrixForm::PgFiltrChange(int tab) {
  // An index of -1 means that the box has no choice yet; all states are shown then.
  ApplyListFilter(state_filter_->currentIndex() < 0 ? kAllStatesChoice : state_filter_->currentIndex());
  if (model_->rowCount() > 0) SetCurrentItem(model_->ItemOfRow(0));
  if (setup_.parts.StoreDateFilter) setup_.parts.StoreDateFilter(tab);
  ShowCurrentItem();
}

// Unlike the other two filter changes this one selects no first row, so no item is current after a
// search.
void TBentrixForm::BtHledatClick() {
  search_counter_ = NextSearchCounter(search_counter_);
  ApplyListFilter(state_filter_->currentIndex() < 0 ? kAllStatesChoice : state_filter_->currentIndex());
}

// Returns an empty text without a message when the file cannot be read, because a search calls
// this for many items. ReadItemXmlText is the variant that tells the user.
std::string TBentrixForm::SourceText(const SubmissionItem& item) {
  const std::string path = GetPathFile(item.file_ident.value_or(""), 1);
  std::optional<std::string> bytes = setup_.parts.QVXReadFile ? setup_.parts.QVXReadFile(path) : ReadWhole(path);
  return bytes ? ItemXmlText(*bytes) : std::string();
}

std::string TBentrixForm::ReadItemXmlText(const std::string& path) {
  std::optional<std::string> bytes = setup_.parts.QVXReadFile ? setup_.parts.QVXReadFile(path) : ReadWhole(path);
  if (!bytes) {
    messages_->ShowClientMessage("Chyba při načítání souboru ( " + fs::path(path).filename().string() + " ) !!!", 'E');
    return {};
  }
  return ItemXmlText(*bytes);
}

// Gives the index into the list, not the row on the screen, and -1 when no row is current.
int TBentrixForm::CurrentItem() const {
  const QModelIndex index = list_->currentIndex();
  return index.isValid() ? model_->ItemOfRow(index.row()) : -1;
}

// An item hidden by the filter, or -1, clears both the current row and the selection.
void TBentrixForm::SetCurrentItem(int item) {
  const int row = model_->RowOfItem(item);
  if (row < 0) {
    list_->setCurrentIndex({});
    list_->clearSelection();
  } else {
    list_->setCurrentIndex(model_->index(row, 0));
    list_->selectRow(row);
  }
  // Called directly, because the list's "clicked" signal does not come for a change made by the
  // program.
  ShowCurrentItem();
}

void TBentrixForm::ClearItemDetail() {
  for (QLineEdit* edit : {detail_name_, detail_state_, detail_ident_, detail_company_, detail_sent_, detail_stamp_})
    edit->clear();
  detail_text_->clear();
}

void TBentrixForm::ShowCurrentItem() {
  const int item = CurrentItem();
  const QModelIndex index = list_->currentIndex();
  // Counts from one within the shown rows: the first of 12 rows that pass the filter reads "1/12".
  position_->setText(index.isValid() ? QString("%1/%2").arg(index.row() + 1).arg(model_->rowCount()) : QString());
  auto* stop = findChild<QAction*>("AZakPol");
  auto* allow = findChild<QAction*>("APovolpol");
  if (item < 0) {
    ClearItemDetail();
    stop->setEnabled(false);
    allow->setEnabled(false);
    return;
  }
  const SubmissionItem& it = items_[static_cast<std::size_t>(item)];
  detail_name_->setText(Q(it.name.value_or("")));
  detail_state_->setText(Q(it.state_text.value_or("")));
  detail_ident_->setText(Q(it.correlation_id.value_or("")));
  // The company line is filled from the item's result value.
  detail_company_->setText(Q(it.result.value_or("")));
  detail_sent_->setText(Q(it.sent.value_or("")));
  detail_stamp_->setText(Q(it.portal_stamp.value_or("")));
  // While the window closes or after a failed load these two actions were switched off on purpose,
  // and moving through the list must not enable them again. Otherwise a ready item can be stopped
  // and a stopped one allowed.
  if (!closing_ && !list_load_failed_) {
    stop->setEnabled(it.state == kStateReady);
    allow->setEnabled(it.state == kStateStopped);
  }
  // The file is read only when its text can be seen, so moving through the list page costs no file
  // access.
  if (detail_text_->isVisible()) ShowItemFile(shown_kind_);
}

void TBentrixForm::ShowItemFile(int kind) {
  detail_text_->clear();
  // Remembered so that the next item chosen shows its file of the same kind.
  shown_kind_ = kind;
  for (int k = 1; k <= 8; ++k) {
    QPushButton* button = detail_buttons_[static_cast<std::size_t>(k - 1)];
    button->setStyleSheet(k == kind ? "color: purple; font-weight: bold;" : "");
  }
  const int item = CurrentItem();
  const std::string path = item < 0 ? std::string()
                                    : GetPathFile(items_[static_cast<std::size_t>(item)].file_ident.value_or(""), kind);
  // With the hook set, it alone decides whether the file exists; the disk is asked only without
  // it.
  const bool present =
      !path.empty() && (setup_.parts.QVXFileExists ? setup_.parts.QVXFileExists(path) : Exists(path));
  if (!present) {
    // For kind 8 a missing file leaves the text empty without the notice.
    if (kind != 8)
      detail_text_->setPlainText(QString::fromUtf8("Neexistují dostupné informace.\n( Soubor : ") + Q(path) + " )");
    return;
  }
  // Kinds 1 and 3 go through ItemXmlText. The other kinds are shown as stored, in a small
  // fixed-width font that keeps their columns aligned.
  if (kind == 1 || kind == 3) {
    // Sets the default font again, because a report shown before leaves the fixed one behind.
    detail_text_->setFont(QFont());
    detail_text_->setPlainText(Q(ReadItemXmlText(path)));
    return;
  }
  std::optional<std::string> bytes = setup_.parts.QVXReadFile ? setup_.parts.QVXReadFile(path) : ReadWhole(path);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(8);
  detail_text_->setFont(fixed);
  // A file that exists but cannot be read gives an empty text here and no message, unlike the two
  // kinds above.
  detail_text_->setPlainText(bytes ? Q(FileText(*bytes)) : QString());
}

void TBentrixForm::SaveShownText() {
  std::string start = setup_.output_xml_dir ? setup_.output_xml_dir() : std::string();
  std::error_code ec;
  // A preset folder that is empty or gone is replaced by the program's own folder.
  if (start.empty() || !fs::is_directory(start, ec)) start = QCoreApplication::applicationDirPath().toStdString();
  std::optional<std::string> path;
  // When ask_save_path is set it replaces the file dialog altogether.
  if (setup_.ask_save_path) {
    path = setup_.ask_save_path("U&ložit zobr.data jako", "XML soubor|xml|Textový soubor|txt", start);
  } else {
    QFileDialog dialog(this, QString::fromUtf8("U&ložit zobr.data jako"));
    dialog.setObjectName("SaveShownDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QString::fromUtf8("XML soubor (*.xml)"), QString::fromUtf8("Textový soubor (*.txt)")});
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setDirectory(QString::fromStdString(start));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front().toStdString();
  }
  if (!path || path->empty()) return;
  // Saves what is on the screen, not the item's file, so for kinds 1 and 3 it is the text that
  // ItemXmlText produced.
  const std::string text = detail_text_->toPlainText().toStdString();
  std::string bytes;
  // A text that declares UTF-8 must keep that encoding or its declaration would be wrong; it also
  // keeps its plain "\n" line ends.
  if (IsUtf8Declared(text)) {
    bytes = text;
  } else {
    // As lines in the code page of the suite's texts.
    for (const char c : core::FromUtf8(core::CodeTable::Windows1250, text)) {
      // The text box gives "\n" alone, so each one gets its "\r": "a\nb" is saved as "a\r\nb\r\n",
      // with the last break added below. An empty text stays empty.
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  }
  if (!platform::write_file_atomically(*path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
    messages_->ShowClientMessage("Nastala chyba při ukládání dat !!!", 'W');
}

void TBentrixForm::FindInShownText() {
  if (!setup_.ask_text) return;
  // The list's search text is offered first, as the word that found the item is often wanted
  // inside it too.
  const std::string preset = search_->text().toStdString();
  const auto wanted = setup_.ask_text("Hledat", "Hledat :", preset);
  if (!wanted || wanted->empty()) return;
  // Searches from the cursor onwards, so repeating the command moves to the next match.
  if (!detail_text_->find(Q(*wanted))) {
    // From the top once more before telling that nothing was found.
    detail_text_->moveCursor(QTextCursor::Start);
    if (!detail_text_->find(Q(*wanted))) QApplication::beep();
  }
}

// ---- item actions --------------------------------------------------------------

void TBentrixForm::ChangeCurrent(const std::function<bool(SubmissionItem&)>& change) {
  // Common frame for the changes of one item's state. The function passed in returns whether it
  // changed anything; on false nothing is saved or redrawn, but the status line and the actions
  // are still brought back.
  const int item = CurrentItem();
  if (item < 0) return;
  // Needed before the save, which handles waiting events: a second command started from there
  // could change the list in the middle of this one.
  EnableActions(false);
  ShowStatus("Probíhá změna stavu položky.");
  if (change(items_[static_cast<std::size_t>(item)])) {
    (void)SaveData();
    RefreshView();
  }
  ShowStatus("Změna stavu položky ukončeno.");
  EnableActions(true);
}

void TBentrixForm::DeleteFilesOf(const SubmissionItem& item) {
  if (setup_.parts.DeleteItemFiles) {
    setup_.parts.DeleteItemFiles(item);
    return;
  }
  // Without the store's own deletion the item's plain files go here.
  for (int kind = 1; kind <= 8; ++kind) {
    const std::string path = GetPathFile(item.file_ident.value_or(""), kind);
    std::error_code ec;
    // Without an identifier the name would consist of the kind's letter and extension alone and
    // belong to no particular item, so nothing is deleted. A missing file is no error, as few
    // items have all eight.
    if (!path.empty() && !item.file_ident.value_or("").empty()) fs::remove(path, ec);
  }
}

void TBentrixForm::AClearpolExecute() {
  const int item = CurrentItem();
  if (item < 0) return;
  const SubmissionItem& it = items_[static_cast<std::size_t>(item)];
  if (!messages_->AskYesNo("Opravdu chcete odstranit položku? ( Tato akce je nenávratná ): " + it.name.value_or("")))
    return;
  EnableActions(false);
  ShowStatus("Probíhá odstranění položky.");
  DeleteFilesOf(it);
  // The neighbour is chosen while the rows still match the list, and kept as an item index because
  // the rows are rebuilt below.
  const auto neighbour = SelectNeighbourItem(model_->RowOfItem(item), model_->rowCount());
  const int next_item = neighbour ? model_->ItemOfRow(*neighbour) : -1;
  // Ends the life of the reference "it" and moves every later item down by one.
  items_.erase(items_.begin() + item);
  (void)SaveData();
  model_->Refresh();
  // Corrects the index for the gap: after deleting item 4, neighbour 7 is now item 6, while
  // neighbour 2 is still item 2. With -1 nothing is selected.
  SetCurrentItem(next_item < 0 ? -1 : (next_item > item ? next_item - 1 : next_item));
  ShowStatus("Odstranění položky ukončeno.");
  EnableActions(true);
}

bool TBentrixForm::IsItemMarked(int item) const {
  for (const QModelIndex& index : list_->selectionModel()->selectedRows())
    if (model_->ItemOfRow(index.row()) == item) return true;
  return false;
}

void TBentrixForm::ADelSelectedExecute() {
  // The set keeps the indices sorted and without repeats; the erasing below depends on that order.
  std::set<int> marked;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    const int item = model_->ItemOfRow(index.row());
    if (item >= 0) marked.insert(item);
  }
  if (marked.empty()) return;
  // Both questions must be answered with yes; a no to the first skips the second.
  if (!messages_->AskYesNo("Opravdu chcete odstranit vybrané položky? ( Tato akce je nenávratná )") ||
      !messages_->AskYesNo("Opravdu chcete vymazat označené položky? ( Tato akce je nenávratná )"))
    return;
  EnableActions(false);
  ShowStatus("Probíhá odstranění položek.");
  // The files go first, while the indices still point at the right items.
  for (const int item : marked) DeleteFilesOf(items_[static_cast<std::size_t>(item)]);
  // The row after the last marked one that stays, else the one before the first.
  int keep = -1;
  // This is the highest index in the list, and in a sorted view its row need not be the lowest
  // marked one on the screen. The loops below therefore pass over marked rows.
  const int last_row = model_->RowOfItem(*marked.rbegin());
  for (int row = last_row + 1; row < model_->rowCount() && keep < 0; ++row)
    if (!marked.count(model_->ItemOfRow(row))) keep = model_->ItemOfRow(row);
  for (int row = model_->RowOfItem(*marked.begin()) - 1; row >= 0 && keep < 0; --row)
    if (!marked.count(model_->ItemOfRow(row))) keep = model_->ItemOfRow(row);
  // Erased from the highest index down: with {2, 5} item 5 goes first, so index 2 is still right.
  // Upwards, item 5 would already have become item 4.
  for (auto at = marked.rbegin(); at != marked.rend(); ++at) items_.erase(items_.begin() + *at);
  // Moves the kept index down by the number of deleted items before it: with {2, 5} deleted, item
  // 7 becomes item 5. The lambda holds its own copy of keep, taken before the subtraction.
  if (keep >= 0) keep -= static_cast<int>(std::count_if(marked.begin(), marked.end(), [keep](int m) { return m < keep; }));
  (void)SaveData();
  model_->Refresh();
  SetCurrentItem(keep);
  ShowStatus("Odstranění položek ukončeno.");
  EnableActions(true);
}

void TBentrixForm::AZmenNazAktPolExecute() {
  const int item = CurrentItem();
  if (item < 0 || !setup_.ask_text) return;
  SubmissionItem& it = items_[static_cast<std::size_t>(item)];
  const auto answer = setup_.ask_text("Změna názvu položky", RenamePrompt(it), it.name.value_or(""));
  // No answer means that the user cancelled. A name that RenameItem does not accept also ends
  // here, with nothing saved.
  if (answer && RenameItem(it, *answer)) {
    (void)SaveData();
    RefreshView();
  }
}

void TBentrixForm::AZmrazPolozku() { ChangeCurrent(StopItem); }
void TBentrixForm::APovolpolExecute() { ChangeCurrent(AllowItem); }

void TBentrixForm::EndItemProcessing(ItemEnd end) {
  // Asked before ChangeCurrent, which changes and saves without a question of its own.
  if (CurrentItem() < 0 || !messages_->AskYesNo(zorvik::kEndProcessingQuestion)) return;
  ChangeCurrent([end](SubmissionItem& item) {
    // The namespace must be written out, because inside the class the plain name means this method
    // and not the free function.
    kovralink::EndItemProcessing(item, end);
    return true;
  });
}

void TBentrixForm::AEndPolOKExecute() { EndItemProcessing(ItemEnd::Accepted); }
void TBentrixForm::AEndErrorExecute() { EndItemProcessing(ItemEnd::Rejected); }
// Restoring runs through the same path as the two endings, so it asks the same question first.
void TBentrixForm::APokracujExecute() { EndItemProcessing(ItemEnd::Restored); }

}  // namespace pel::clients::kovralink::forms
