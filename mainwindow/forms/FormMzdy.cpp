/*
 * Builds and runs the payroll program's main window: a tile menu above a tabbed lower panel, a
 * status panel on the right and a menu bar. Tiles, own tabs, history, search hits and jump
 * shortcuts all end in KovraMenu1MenuAction, the month buttons in MonthCycleButtonClick. Both hold
 * JeSpustenaUlohaMenu while a hook does the work, so a second command is ignored meanwhile.
 * Afterwards the period is read again into panel_, applyPanel copies that to the widgets, and the
 * menus get their enabling anew. Closing asks about backups first, and the window's settings are
 * written in the destructor.
 */
#include "mainwindow/forms/FormMzdy.h"

#include <QAction>
#include <QCheckBox>
#include <QTextEdit>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/app/client_commands.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/forms/ProgramIcon.h"
#include "records/logs/company_log.h"
#include "mainwindow/engine/HelpFile.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "mainwindow/engine/WeeklyTimeRepair.h"
#include "mainwindow/forms/OwnMenus.h"
#include "master/notes/EmployeeNotesListing.h"
#include "params/company/TParam.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "platform/files/shared_file.h"
#include "services/net/ConnectionSettings.h"
#include "ui/app/form_print.h"
#include "ui/menu/FindMenu.h"
#include "ui/menu/TKMenu.h"
#include "ui/viewers/FPoznamka.h"
#include "ui/viewers/FileInfo.h"

namespace pel::mainwindow {

namespace {

// The constant in the note has its bytes in the order blue, green, red, while QColor takes red,
// green, blue. So CA is the blue part, and the result is a pale yellow.
const QColor kBackground(0xFF, 0xFF, 0xCA);  // $00CAFFFF

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The program's windows the user sees, pop-ups and tips aside.
std::vector<QWidget*> ShownWindows() {
  // The result is a snapshot of pointers that the caller does not own. HledatPolokuMenu1Click
  // takes one before and one after a command and compares them to find windows the command opened.
  std::vector<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) shown.push_back(w);
  return shown;
}

// The parent owns the label, so no caller deletes it. The object name is there for lookups by name
// and is never shown to the user.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Buttons start disabled and have to be enabled on purpose. For the month buttons FormCreate and
// applyPanel do that; the employee notes button is enabled right after it is made.
QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setEnabled(false);
  return b;
}

QAction* NamedAction(const char* name, const QString& text, QObject* parent) {
  auto* a = new QAction(text, parent);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// The text is set even when the label is hidden, so a label that appears again later never shows a
// stale value.
void ApplyLabel(QLabel* l, const TPanelLabel& v) {
  l->setText(Q(v.text));
  l->setVisible(v.visible);
}

// Gives an empty string both when nobody is logged in and when the key is not found, so a caller
// cannot tell the two apart. The numeric value read along with the text is dropped.
std::string UserKey(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) return {};
  std::string text;
  double value = 0;
  if (!user->GetItemByKey(key, text, value)) return {};
  return text;
}

}  // namespace

// With root "/mzdy/", number "12", name "Firma" and plant "Brno", the caption is "Mzdy", the
// processing year, then "/mzdy/ 12   Firma ... Brno". A plant name of "0" counts as no plant, just
// like an empty one.
std::string MainWindowCaption(const std::string& program_root, const std::string& company_number,
                              const std::string& company_name, const std::string& plant_name) {
  std::string caption = "Mzdy  " + std::to_string(base::kProcessingYear) + "   " + program_root + " " + company_number +
                        "   " + company_name;
  if (!plant_name.empty() && plant_name != "0") caption += " ... " + plant_name;
  return caption;
}

// Picks the help file to open: a copy in the user's local folder when one is there or can be made,
// otherwise the shared one. Every failure on the way falls back to the shared path, so the caller
// gets a path in any case, but no promise that the file exists.
std::string ChooseHelpFile(const std::string& global_win_dir, const std::string& local_folder) {
  namespace fs = std::filesystem;
  // The folder and the file name are joined as they stand, so global_win_dir must already end in a
  // separator.
  const std::string shared = global_win_dir + "Kovradesk.chm";
  std::string folder = core::TrimSpaces(local_folder);
  // A lone separator counts as no folder set. Without this, "/" would be taken as the root folder
  // and the help file would be copied there.
  if (folder == "\\" || folder == "/") folder.clear();
  if (folder.empty()) return shared;
  // The closing slash is needed for joining the file name below and for the text comparison with
  // global_win_dir.
  if (folder.back() != '/') folder += '/';
  try {
    std::error_code ec;
    // With an error code, equivalent gives false when it cannot compare the two folders. The plain
    // text comparison then still catches a local folder that is the shared one, where a copy onto
    // itself would make no sense.
    if (fs::equivalent(folder, global_win_dir, ec) || folder == global_win_dir) return shared;
    // These calls take no error code, so a failure throws and ends in the catch below, which
    // answers with the shared file.
    if (!fs::is_directory(folder) && !fs::create_directories(folder)) return shared;
    const std::string local = folder + "Kovradesk.chm";
    // Equal size is the whole test for an up-to-date copy; dates and contents are not compared. A
    // local file of 5000 bytes beside a shared one of 5200 is copied again.
    if (fs::is_regular_file(local) && fs::file_size(local) == fs::file_size(shared)) return local;
    if (!core::CopyFileChecked(global_win_dir, "Kovradesk.chm", folder, "Kovradesk.chm", 2, false)) return shared;
    return local;
  } catch (const std::exception&) {
    return shared;
  }
}

// The three steps at the end depend on their order. buildMenuBar hangs pop-up actions on the tile
// menus that buildLayout makes, and FormCreate, through LoadSettings, sets the check mark of a
// menu item that buildMenuBar makes.
TMzdyForm::TMzdyForm(TMzdyFormHooks hooks, base::AppContext& context, QWidget* parent)
    : QMainWindow(parent), hooks_(std::move(hooks)), context_(context) {
  setObjectName(QStringLiteral("MzdyForm"));
  setWindowTitle(QStringLiteral("Mzdy"));
  // The program's icon, made the application's at its start: the dialogs
  // and the tray entry made later take it from there.
  QApplication::setWindowIcon(PayrollProgramIcon());
  setMinimumSize(750, 665);
  {
    std::error_code ec;
    // On Linux this link points to the running executable, so the search history's path is derived
    // from the program's own location. If the link cannot be read, the error code keeps it from
    // throwing and an empty path is passed on.
    FindHistoryPath = ui::FindMenuHistoryPath(std::filesystem::read_symlink("/proc/self/exe", ec).string());
  }
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBackground);
  setPalette(pal);
  buildLayout();
  buildMenuBar();
  FormCreate();
}

// An exception leaving a destructor would end the program, hence the catch for everything. The
// child widgets still exist at this point, because Qt deletes them only after this body, so
// SaveSettings can read them.
TMzdyForm::~TMzdyForm() {
  try {
    if (TrayIcon != nullptr) TrayIcon->hide();
    SaveSettings();
  } catch (...) {
  }
}

// Has to run after the tile menu is loaded, since the saved lists hold only action numbers that
// are looked up in it. On an early return settings_loaded_ is not set, and FormCreate then gives
// the window its default size.
void TMzdyForm::LoadSettings() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return;
  TMainWindowSettings s;
  // Lets the loader ask whether an action number is present in the menu as loaded now.
  const auto menu_has = [this](int action) { return FindMenuItemDeep(KovraMenu1->Items(), action) != nullptr; };
  if (!LoadMainWindowSettings(global_win_dir_ + kMainTabFileName, sp->GetCompanyNumber(), false, -1, s, menu_has))
    return;
  settings_loaded_ = true;
  // the stored lists run top to bottom; the insertion puts each on top
  auto fill = [this](std::vector<int> actions, ui::TKovraMenu* menu) {
    // A stored list 5, 7, 9 is turned into 9, 7, 5. Inserting each on top of the one before brings
    // back 5, 7, 9 on the screen.
    std::reverse(actions.begin(), actions.end());
    FillMenuFromActionList(actions, KovraMenu1->Items(), menu->Items());
    menu->setVisible(menu->Items().Count() > 0);
  };
  for (int n = 0; n < 3; ++n) {
    fill(s.own[n].actions, KMenuVlastni[n]);
    // Tab 0 is the history, so own menu n sits on tab n + 1. An empty stored caption leaves the
    // default one from buildLayout.
    if (!s.own[n].caption.empty()) PageControlMenu->setTabText(n + 1, Q(s.own[n].caption));
  }
  fill(s.history, HistorKMenu);
  PnDolni->setVisible(s.VisibleMenu);
  ZobDolMeni->setChecked(s.VisibleMenu);
  ChbnastavovatMenu->setChecked(s.ChbnastavovatMenu);
  // There are five tabs, 0 to 4. A stored index outside them is dropped and the history tab stays
  // in front.
  if (s.PageControlMenuIndex >= 0 && s.PageControlMenuIndex < PageControlMenu->count())
    PageControlMenu->setCurrentIndex(s.PageControlMenuIndex);
  // Without a screen to ask, a desktop of 1024 by 768 is assumed, so that the bounds can still be
  // computed.
  const QRect area = QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                  : QRect(0, 0, 1024, 768);
  const TWindowBounds b = ComputeSavedBounds(s, area.width(), area.height(), Pn_Pravy->width());
  setGeometry(b.left, b.top, b.width, b.height);
  // The maximised state comes after the geometry, so that the window has a normal size to return
  // to when the user restores it.
  if (b.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

// Mirror of LoadSettings: the lists are written from top to bottom, and the reversal is left to
// the loading side. Without a global folder nothing is saved, since the bare file name would land
// in the current working folder.
void TMzdyForm::SaveSettings() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr || global_win_dir_.empty()) return;
  TMainWindowSettings s;
  auto actions = [](ui::TKovraMenu* menu) {
    std::vector<int> v;
    for (int i = 0; i < menu->Items().Count(); ++i) v.push_back(menu->Items().Items(i)->Action());
    return v;
  };
  for (int n = 0; n < 3; ++n) {
    s.own[n].actions = actions(KMenuVlastni[n]);
    s.own[n].caption = PageControlMenu->tabText(n + 1).toStdString();
  }
  s.history = actions(HistorKMenu);
  // isHidden tells whether the panel itself was switched off. isVisible would be false for every
  // child once the window is closed, and this runs from the destructor.
  s.VisibleMenu = !PnDolni->isHidden();
  s.ChbnastavovatMenu = ChbnastavovatMenu->isChecked();
  s.PageControlMenuIndex = PageControlMenu->currentIndex();
  s.IsMaximal = isMaximized();
  // normalGeometry gives the size the window has when not maximised. Storing the maximised size
  // instead would leave nothing sensible to restore to at the next start.
  const QRect g = normalGeometry();
  s.Width = g.width();
  s.Height = g.height();
  s.Left = g.left();
  s.Top = g.top();
  s.DolniPanelWidth = PnDolni->width();
  (void)SaveMainWindowSettings(global_win_dir_ + kMainTabFileName, sp->GetCompanyNumber(), false, -1, s);
}

// Creates the widgets the other methods refer to. The order of the tabs is a fixed rule: 0 is the
// history, 1 to 3 are the own tabs and 4 is the note, and these numbers are used directly in
// FormCreate, ShownOwnTab and the settings.
void TMzdyForm::buildLayout() {
  auto* central = new QWidget(this);
  auto* outer = new QHBoxLayout(central);
  outer->setContentsMargins(2, 2, 2, 2);

  // the tile menu above, the lower panel below
  auto* left = new QSplitter(Qt::Vertical, central);
  left->setObjectName(QStringLiteral("Splitter1"));
  KovraMenu1 = new ui::TKovraMenu(left);
  KovraMenu1->setObjectName(QStringLiteral("KovraMenu1"));
  KovraMenu1->setToolTip(QString::fromUtf8("Výběr položek"));
  KovraMenu1->ShowSubMenuHeaders = true;
  KovraMenu1->SetAutoRows(false);
  KovraMenu1->IndexDirection = ui::TIndexDirection::idDownRight;
  KovraMenu1->setContextMenuPolicy(Qt::ActionsContextMenu);

  PnDolni = new QWidget(left);
  PnDolni->setObjectName(QStringLiteral("PnDolni"));
  PnDolni->setMinimumWidth(350);
  auto* lower = new QVBoxLayout(PnDolni);
  lower->setContentsMargins(0, 0, 0, 0);
  PageControlMenu = new QTabWidget(PnDolni);
  PageControlMenu->setObjectName(QStringLiteral("PageControlMenu"));
  lower->addWidget(PageControlMenu);

  // Tab pages are made without a parent, because addTab hands them to the tab widget, which then
  // owns them.
  auto* history_tab = new QWidget;
  history_tab->setObjectName(QStringLiteral("TSHistorie"));
  auto* hl = new QVBoxLayout(history_tab);
  HistorKMenu = new ui::TKovraMenu(history_tab);
  HistorKMenu->setObjectName(QStringLiteral("HistorKMenu"));
  HistorKMenu->SetAutoRows(true);
  HistorKMenu->SetAutoRowsMax(7);
  hl->addWidget(HistorKMenu);
  ChbnastavovatMenu = new QCheckBox(QString::fromUtf8("Přenastavovat i v hlavním menu"), history_tab);
  ChbnastavovatMenu->setObjectName(QStringLiteral("ChbnastavovatMenu"));
  ChbnastavovatMenu->setChecked(true);
  hl->addWidget(ChbnastavovatMenu);
  PageControlMenu->addTab(history_tab, QString::fromUtf8("Naposledy použité"));
  for (int n = 1; n <= 3; ++n) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TSVL%1").arg(n));
    auto* l = new QVBoxLayout(tab);
    KMenuVlastni[n - 1] = new ui::TKovraMenu(tab);
    KMenuVlastni[n - 1]->setObjectName(QStringLiteral("KMenuVlastni%1").arg(n));
    KMenuVlastni[n - 1]->ShowMenuFrame = false;
    l->addWidget(KMenuVlastni[n - 1]);
    PageControlMenu->addTab(tab, QString::fromUtf8("Vlastní (%1)").arg(n));
  }
  auto* note_tab = new QWidget;
  note_tab->setObjectName(QStringLiteral("TabSheetPoznamka"));
  auto* nl = new QVBoxLayout(note_tab);
  LbInfoPoznamka = NamedLabel("LbInfoPoznamka", QString::fromUtf8("Poznámka je nyní spuštěna v samostatném oknu."),
                              note_tab);
  // Shown only while the note is open in its own window; SetNotePanelInline switches it against
  // the editor.
  LbInfoPoznamka->hide();
  nl->addWidget(LbInfoPoznamka);
  PageControlMenu->addTab(note_tab, QString::fromUtf8("Poznámka"));
  // the tile menu takes most of the height, as the form was laid out
  left->setStretchFactor(0, 3);
  left->setStretchFactor(1, 1);
  left->setSizes({560, 220});
  outer->addWidget(left, 1);

  // the panel "Info - stav"
  Pn_Pravy = new QWidget(central);
  Pn_Pravy->setObjectName(QStringLiteral("Pn_Pravy"));
  // The fixed width matters outside this method too: resizeEvent subtracts it to find the room for
  // the lower panel, and LoadSettings passes it to the computation of the saved bounds.
  Pn_Pravy->setFixedWidth(214);
  auto* right = new QVBoxLayout(Pn_Pravy);
  right->setContentsMargins(0, 0, 0, 0);
  auto* info = new QGroupBox(QString::fromUtf8("Info - stav"), Pn_Pravy);
  info->setObjectName(QStringLiteral("gb_InfoStav"));
  auto* il = new QVBoxLayout(info);
  il->setContentsMargins(3, 3, 3, 3);
  L_Datum = NamedLabel("L_Datum", {}, info);
  il->addWidget(L_Datum);

  auto* period = new QGroupBox(QString::fromUtf8("Období"), info);
  period->setObjectName(QStringLiteral("gb_Obdobi"));
  auto* pl = new QGridLayout(period);
  pl->setContentsMargins(3, 3, 3, 3);
  pl->setColumnStretch(1, 1);
  pl->addWidget(NamedLabel("L_MesicRokTitulek", QString::fromUtf8("Měsíc/Rok:"), period), 0, 0);
  L_MesicRok = NamedLabel("L_MesicRok", {}, period);
  pl->addWidget(L_MesicRok, 0, 1);
  pl->addWidget(NamedLabel("L_StavTitulek", QString::fromUtf8("Stav:"), period), 1, 0);
  L_Stav = NamedLabel("L_Stav", {}, period);
  pl->addWidget(L_Stav, 1, 1);
  pl->addWidget(NamedLabel("L_SestavyTitulek", QString::fromUtf8("Sestavy:"), period), 2, 0);
  L_Sestavy = NamedLabel("L_Sestavy", {}, period);
  pl->addWidget(L_Sestavy, 2, 1);
  L_PripadnyIPE = NamedLabel("L_PripadnyIPE", {}, period);
  pl->addWidget(L_PripadnyIPE, 3, 0, 1, 2);
  L_SkupZamVyp = NamedLabel("L_SkupZamVyp", {}, period);
  pl->addWidget(L_SkupZamVyp, 4, 0, 1, 2);
  il->addWidget(period);

  gb_Aktualne = new QGroupBox(QString::fromUtf8("Aktuálně"), info);
  gb_Aktualne->setObjectName(QStringLiteral("gb_Aktualne"));
  gb_Aktualne->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
  auto* al = new QVBoxLayout(gb_Aktualne);
  L_AktualMesRok = NamedLabel("L_AktualMesRok", {}, gb_Aktualne);
  L_AktualStav = NamedLabel("L_AktualStav", {}, gb_Aktualne);
  L_AktualSestavy = NamedLabel("L_AktualSestavy", {}, gb_Aktualne);
  al->addWidget(L_AktualMesRok);
  al->addWidget(L_AktualStav);
  al->addWidget(L_AktualSestavy);
  il->addWidget(gb_Aktualne);

  gb_PVE = new QGroupBox(QString::fromUtf8("Pom. výpočet nebo skupina"), info);
  gb_PVE->setObjectName(QStringLiteral("gb_PVE"));
  gb_PVE->setStyleSheet(QStringLiteral("QGroupBox { color: maroon; }"));
  auto* vl = new QVBoxLayout(gb_PVE);
  L_AktualPomEdVyp = NamedLabel("L_AktualPomEdVyp", {}, gb_PVE);
  L_PVE_SkupZamVyp = NamedLabel("L_PVE_SkupZamVyp", {}, gb_PVE);
  vl->addWidget(L_AktualPomEdVyp);
  vl->addWidget(L_PVE_SkupZamVyp);
  il->addWidget(gb_PVE);

  // This box stays empty on purpose of its use here: the title alone is the message, and
  // applyPanel shows or hides it.
  gb_Anonym = new QGroupBox(QString::fromUtf8("Anonymní režim"), info);
  gb_Anonym->setObjectName(QStringLiteral("gb_Anonym"));
  gb_Anonym->setStyleSheet(QStringLiteral("QGroupBox { color: green; }"));
  il->addWidget(gb_Anonym);

  auto* user = new QGroupBox(QString::fromUtf8("Uživatel"), info);
  user->setObjectName(QStringLiteral("gb_Uzivatel"));
  auto* ul = new QVBoxLayout(user);
  L_Uziv = NamedLabel("L_Uziv", {}, user);
  L_UzivInfo = NamedLabel("L_UzivInfo", {}, user);
  L_UzivPrava = NamedLabel("L_UzivPrava", {}, user);
  ul->addWidget(L_Uziv);
  ul->addWidget(L_UzivInfo);
  ul->addWidget(L_UzivPrava);
  il->addWidget(user);
  right->addWidget(info);

  // long state texts wrap inside the narrow panel
  for (QLabel* l : Pn_Pravy->findChildren<QLabel*>()) l->setWordWrap(true);
  b_PredVypocet = NamedButton("b_PredVypocet", QString::fromUtf8("Před výpočet"), Pn_Pravy);
  b_ZmenaObdobi = NamedButton("b_ZmenaObdobi", QString::fromUtf8("Změna období"), Pn_Pravy);
  b_PomocnaEditaceVypocet =
      NamedButton("b_PomocnaEditaceVypocet", QString::fromUtf8("Pomocná editace a výpočet"), Pn_Pravy);
  b_SkupZamVyp_PredVyp = NamedButton("b_SkupZamVyp_PredVyp", QString::fromUtf8("Vypočteno za skupinu"), Pn_Pravy);
  // The month_cycle hook receives the button's object name and nothing else to tell the buttons
  // apart. Renaming a button above therefore changes what the hook is asked to do.
  for (QPushButton* b : {b_PredVypocet, b_ZmenaObdobi, b_PomocnaEditaceVypocet, b_SkupZamVyp_PredVyp}) {
    right->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, b] { MonthCycleButtonClick(b); });
  }
  right->addStretch(1);
  outer->addWidget(Pn_Pravy);
  setCentralWidget(central);

  StatusPanel = NamedLabel("StatusBar1", {}, this);
  StatusPanel->setMinimumWidth(50);
  statusBar()->addWidget(StatusPanel, 1);

  // Runs once, 3000 ms after ArmSickLeaveTimer starts it, and then calls the hook if there is one.
  // The timer is only set up here, not started.
  TimereNeschopenky = new QTimer(this);
  TimereNeschopenky->setObjectName(QStringLiteral("TimereNeschopenky"));
  TimereNeschopenky->setSingleShot(true);
  TimereNeschopenky->setInterval(3000);
  connect(TimereNeschopenky, &QTimer::timeout, this, [this] {
    TimereNeschopenky->stop();
    if (hooks_.signal_sick_leave_client) hooks_.signal_sick_leave_client();
  });
}

// Must follow buildLayout, because it adds actions to the tile menus. The actions mostly have the
// window as parent and so live as long as it does.
void TMzdyForm::buildMenuBar() {
  QMenuBar* bar = menuBar();
  QAction* konec = NamedAction("MKonec", QString::fromUtf8("&Konec"), this);
  konec->setStatusTip(QString::fromUtf8("Ukončení Mezd"));
  // Goes through close and thus closeEvent, so leaving by the menu asks the same questions as
  // closing the window.
  connect(konec, &QAction::triggered, this, &QWidget::close);
  bar->addAction(konec);

  QAction* level = NamedAction("Hlavnmenu1", QString::fromUtf8("1. Úroveň"), this);
  level->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(level, &QAction::triggered, this, &TMzdyForm::Hlavnmenu1Click);
  bar->addAction(level);

  QMenu* find = bar->addMenu(QString::fromUtf8("Hledat"));
  find->setObjectName(QStringLiteral("MHledat"));
  QAction* search = NamedAction("Najdipoloku1", QString::fromUtf8("Hledat položku menu"), this);
  search->setStatusTip(QString::fromUtf8("Projde v hlavním menu položky a vyhledá dle zadání"));
  connect(search, &QAction::triggered, this, &TMzdyForm::HledatPolokuMenu1Click);
  find->addAction(search);
  // One row for each jump shortcut. The captions are UTF-8 bytes decoded when the action is made,
  // and the action number is looked up in the tile menu only when the key is pressed, so a number
  // the menu lacks does no harm.
  struct Jump {
    const char* name;
    const char* caption;
    QKeySequence key;
    int action;
  };
  const Jump jumps[] = {
      {"Pejdinakmenovdata1", "Přejdi na kmenová data", QKeySequence(Qt::CTRL | Qt::Key_F1), 2},
      {"Pejdidomzdovchlist1", "Přejdi do mzdových listů", QKeySequence(Qt::CTRL | Qt::Key_F2), 362},
      {"PejdidoVPLstkFormul1", "Přejdi do vyp. lístků formulář", QKeySequence(Qt::CTRL | Qt::Key_F3), 83},
      {"PejdidoVyplstkformul1", "Přejdi do vyp. lístků  čistý", QKeySequence(Qt::CTRL | Qt::Key_F4), 521},
      {"VypocetVsichni1", "Výpočet čistých mezd- Všichni ", QKeySequence(Qt::CTRL | Qt::Key_F7), 141},
      {"VypocetVyber1", "Výpočet čistých mezd- Výběr ", QKeySequence(Qt::CTRL | Qt::Key_F8), 279},
  };
  for (const Jump& j : jumps) {
    // Hidden items whose shortcuts stay active: the actions belong to the
    // window, not only to the menu.
    QAction* a = NamedAction(j.name, QString::fromUtf8(j.caption), this);
    a->setShortcut(j.key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Copied out because j refers to a local array that is gone by the time the shortcut is used.
    const int action = j.action;
    connect(a, &QAction::triggered, this, [this, action] { RunMainMenuShortcut(action); });
    addAction(a);
  }
  QAction* back_in = NamedAction("mnPrepnoutzpetIn", QString::fromUtf8("Přepnout zpět do In"), this);
  back_in->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F8));
  connect(back_in, &QAction::triggered, this, [this] {
    // The shortcut stands in for the button, so it works only while applyPanel keeps that button
    // enabled.
    if (b_SkupZamVyp_PredVyp->isEnabled()) b_SkupZamVyp_PredVyp->click();
  });
  addAction(back_in);

  QMenu* view = bar->addMenu(QString::fromUtf8("Zobrazení"));
  ZobDolMeni = NamedAction("ZobDolMeni", QString::fromUtf8("Zobrazovat dolní menu "), this);
  ZobDolMeni->setCheckable(true);
  ZobDolMeni->setChecked(true);
  // The triggered signal comes from the user's choice and not from setChecked. For this reason
  // LoadSettings sets the lower panel's visibility itself besides the check mark.
  connect(ZobDolMeni, &QAction::triggered, this, [this] { ZobDolMeniClick(); });
  view->addAction(ZobDolMeni);
  QAction* notes = NamedAction("Zobrazitpoznmky1", QString::fromUtf8("Zobrazit formulář poznámek"), this);
  connect(notes, &QAction::triggered, this, [this] { ShowNotesWindow(); });
  view->addAction(notes);
  QAction* font = NamedAction("MFontMenuNastaveni", QString::fromUtf8("Font menu - nastavení"), this);
  connect(font, &QAction::triggered, this, [this] {
    QFontDialog dialog(KovraMenu1->font(), this);
    dialog.setObjectName(QStringLiteral("FontDialogkovra"));
    // Each font tried in the dialog is shown in the menu at once. Submenus stay open during the
    // preview and are closed only when the dialog ends.
    connect(&dialog, &QFontDialog::currentFontChanged, this, [this](const QFont& f) { ApplyMenuFont(f, false); });
    // A copy taken before the dialog runs, since the preview overwrites the menu's font.
    // Cancelling puts this one back.
    const QFont before = KovraMenu1->font();
    if (dialog.exec() == QDialog::Accepted)
      ApplyMenuFont(dialog.selectedFont(), true);
    else
      ApplyMenuFont(before, true);
  });
  view->addAction(font);
  QAction* base_font = NamedAction("MFontMenuZakladni", QString::fromUtf8("Font menu - základní"), this);
  connect(base_font, &QAction::triggered, this, [this] { MFontMenuZakladniClick(); });
  view->addAction(base_font);

  QMenu* tools = bar->addMenu(QString::fromUtf8("Nástroje"));
  // Object name first, caption second. The position in this table is the index in BackupItems: 0
  // and 1 send or copy the private backup, 2 and 3 the anonymised one, and 4 enters the anonymous
  // mode. The order in the menu is a different one, set below.
  const char* backup_names[5][2] = {
      {"OdeslatzlohudatemailemproKovrasro1", "Odeslat šifrovanou zálohu dat do KOVRA s.r.o."},
      {"mExportovatSifrZal", "Exportovat šifrovanou zálohu do adresáře ..."},
      {"mOdeslatAnonym", "Odeslat anonymizovanou zálohu dat do KOVRA s.r.o."},
      {"mExportAnonym", "Exportovat anonymizovanou zálohu do adresáře ..."},
      {"mZapnoutAnonym", "Přepnout do \"anonymního\" režimu"},
  };
  for (int i = 0; i < 5; ++i)
    BackupItems[i] = NamedAction(backup_names[i][0], QString::fromUtf8(backup_names[i][1]), this);
  mVypnoutAnonym = NamedAction("mVypnoutAnonym", QString::fromUtf8("Přepnout zpět z anonymního režimu"), this);
  // Stays disabled until applyPanel finds the program in the anonymous mode with its former state
  // saved.
  mVypnoutAnonym->setEnabled(false);
  QAction* connection_settings = NamedAction("NastavenOdesln1", QString::fromUtf8("Nastavení odesílání"), this);
  // The uploads first, their settings, then the copies into a folder.
  for (QAction* item : {BackupItems[0], BackupItems[2], connection_settings, BackupItems[1], BackupItems[3],
                        BackupItems[4], mVypnoutAnonym})
    tools->addAction(item);
  connect(BackupItems[4], &QAction::triggered, this, [this] { mZapnoutAnonymClick(); });
  connect(mVypnoutAnonym, &QAction::triggered, this, [this] { mVypnoutAnonymClick(); });
  connect(connection_settings, &QAction::triggered, this, [] {
    if (!services::EditConnectionSettings())
      core::InformOk("Info", "\"Nastavení odesílání\" není v této verzi programu k dispozici.");
  });
  // The private backup sent to the cloud or copied to a chosen folder.
  for (const bool upload : {true, false}) {
    connect(BackupItems[upload ? 0 : 1], &QAction::triggered, this, [this, upload] {
      // The flag is shared with the tile commands and month buttons, so a backup cannot start
      // while one of them runs, nor they during a backup.
      if (JeSpustenaUlohaMenu) return;
      JeSpustenaUlohaMenu = true;
      PrivateBackupAction(upload);
      JeSpustenaUlohaMenu = false;
      ZobrazMesRokInOut();
    });
  }
  // The anonymised backup sent to the cloud or copied to a chosen folder.
  connect(BackupItems[2], &QAction::triggered, this, [this] {
    // Unlike the private backup above, the running flag is not tested here but handed over to
    // AnonymBackupAction.
    AnonymBackupAction(true, JeSpustenaUlohaMenu);
    ZobrazMesRokInOut();
  });
  connect(BackupItems[3], &QAction::triggered, this, [this] {
    AnonymBackupAction(false, JeSpustenaUlohaMenu);
    ZobrazMesRokInOut();
  });

  QMenu* period = bar->addMenu(QString::fromUtf8("Období"));
  MPredVypocet = NamedAction("MPredVypocet", QString::fromUtf8("Před výpočet"), this);
  MPredVypocet->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F7));
  MZmenaObdobi = NamedAction("MZmenaObdobi", QString::fromUtf8("Změna období"), this);
  MPomocnaEditace = NamedAction("MPomocnaEditace", QString::fromUtf8("Pomocná editace a výpočet"), this);
  period->addAction(MPredVypocet);
  period->addAction(MZmenaObdobi);
  period->addAction(MPomocnaEditace);
  // The menu items do what their buttons do.
  connect(MPredVypocet, &QAction::triggered, this, [this] { MonthCycleButtonClick(b_PredVypocet); });
  connect(MZmenaObdobi, &QAction::triggered, this, [this] { MonthCycleButtonClick(b_ZmenaObdobi); });
  connect(MPomocnaEditace, &QAction::triggered, this, [this] { MonthCycleButtonClick(b_PomocnaEditaceVypocet); });

  QMenu* print = bar->addMenu(QString::fromUtf8("Tisk"));
  QAction* print_form = NamedAction("iskFormule1", QString::fromUtf8("Tisk formuláře"), this);
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  print->addAction(print_form);

  QMenu* help = bar->addMenu(QString::fromUtf8("Nápověda"));
  help->addAction(NamedAction("MObsah", QString::fromUtf8("Obsah"), this));
  QAction* version = NamedAction("MVerze", QString::fromUtf8("&Verze     "), this);
  connect(version, &QAction::triggered, this, [this] { ui::ShowAboutBox(this, {}, "Pelmora", "Pelmora"); });
  help->addAction(version);

  // the main menu's pop-up: search and the additions to the own tabs
  QAction* search_popup = NamedAction("Najdipoloku2", QString::fromUtf8("Hledat položku menu"), this);
  search_popup->setStatusTip(QString::fromUtf8("Projde v hlavním menu položky a vyhledá dle zadání"));
  connect(search_popup, &QAction::triggered, this, &TMzdyForm::HledatPolokuMenu1Click);
  // buildLayout gave this menu the ActionsContextMenu policy, under which the actions added to a
  // widget form its pop-up. Adding them is all that is needed.
  KovraMenu1->addAction(search_popup);
  for (int n = 1; n <= 3; ++n) {
    QAction* add = new QAction(QString::fromUtf8("Přidat položku menu do vlastní (%1)").arg(n), this);
    add->setObjectName(QStringLiteral("PridatVlastni%1").arg(n));
    connect(add, &QAction::triggered, this, [this, n] { PridatVlastniPolozku(n); });
    KovraMenu1->addAction(add);
  }
  for (int n = 0; n < 3; ++n) {
    ui::TKovraMenu* own = KMenuVlastni[n];
    own->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each own menu gets its own set of actions, yet the handlers do not say which menu they mean.
    // They work on the tab in front, which is the right one because a pop-up can only be opened
    // over a visible menu.
    QAction* remove = NamedAction("OdstanPolozku", QString::fromUtf8("Odstranit položku"), own);
    connect(remove, &QAction::triggered, this, [this] { OdstanPolozku(); });
    QAction* up = NamedAction("PosunPolozkuNahoru", QString::fromUtf8("Posunout položku nahorů"), own);
    connect(up, &QAction::triggered, this, [this] { PosunPolozku(-1); });
    QAction* down = NamedAction("Posunoutpolokudol1", QString::fromUtf8("Posunout položku dolů"), own);
    connect(down, &QAction::triggered, this, [this] { PosunPolozku(1); });
    QAction* rename = NamedAction("PrejmenovatZ", QString::fromUtf8("Přejmenova záložku"), own);
    connect(rename, &QAction::triggered, this, [this] { AskRenameOwnTab(); });
    QAction* import = NamedAction("ImportovatSoubr", QString::fromUtf8("Importovat ze souboru"), own);
    connect(import, &QAction::triggered, this, [this] {
      std::error_code ec;
      // The dialog starts in "c:/" if such a folder exists and otherwise in the program's folder.
      // The error code makes a failed check count as no.
      const QString start = std::filesystem::is_directory("c:/", ec) ? QStringLiteral("c:/") : Q(program_root_);
      const QString file = QFileDialog::getOpenFileName(
          this, QString::fromUtf8("Vyberte soubor pro importování výběrů"), start,
          QString::fromUtf8("Datový soubor (*.dat *.Dat);;Všechny soubory (*)"));
      // A cancelled dialog returns an empty name, and then nothing is imported.
      if (!file.isEmpty()) (void)ImportOwnTab(file.toStdString());
    });
    QAction* export_tab = NamedAction("Exportovatzesouboru1", QString::fromUtf8("Exportovat do souboru"), own);
    connect(export_tab, &QAction::triggered, this, [this] {
      const QString file = QFileDialog::getSaveFileName(
          this, QString::fromUtf8("Zadejte soubor pro uložení nastavení výběru"), {},
          QString::fromUtf8("Datový soubor (*.dat *.Dat)"));
      if (!file.isEmpty()) (void)ExportOwnTab(file.toStdString());
    });
    own->addActions({remove, up, down, rename, import, export_tab});
  }
}

// Fills the finished window, and its order matters. The tile menu is loaded first, then enabled by
// rights, then the note panel is put on its tab, and only then does LoadSettings rebuild the saved
// lists from the menu. Start parameters, company parameters and user may each be missing; the
// parts that need them are then skipped.
void TMzdyForm::FormCreate() {
  VybraneIDStrings.clear();
  JePustenoMimoMenu = false;
  AktualUloha_S.clear();
  AktualAkNum = 0;
  JeSpustenaUlohaMenu = false;
  // The status line shows the tool tip of whatever gets the keyboard focus. A widget without a
  // tip, or no focus at all when the program goes to the background, leaves the last text
  // standing. Naming this window as the receiver ends the connection when it is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && !now->toolTip().isEmpty()) StatusPanel->setText(now->toolTip());
  });

  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const bool multi_user = base::IsMultiUserInstallation();
  if (sp != nullptr) {
    // A failure to get the drive letter must not stop the start, so Disk simply keeps the value it
    // had.
    try {
      Disk = sp->GetDriveLetter();
    } catch (const std::exception&) {
    }
    program_root_ = sp->GetProgramRoot();
    global_win_dir_ = sp->GetGlobalWinDir();
    Multi = sp->GetCompanyNumberText();
    PoslMes = sp->GetMonth();
    posl_stav_ = sp->GetState();
  }
  RekurzeChodu = 0;

  // the user
  if (params::Type_Uziv_obj* user = params::LoggedInUser(); user && user->LoginRecord()) {
    const auto& r = user->LoginRecord()->Record();
    // In a multi-user installation the login "novak" appears as "novak - síť"; otherwise it stands
    // alone.
    L_Uziv->setText(Q(r.Login + (multi_user ? " - síť" : "")));
    L_UzivInfo->setText(Q(r.First + " " + r.Last));
  }
  L_UzivPrava->setText(Q(UserKey("Prava")));

  // the caption
  if (params::TParam* p = params::CompanyParamsOrNull(); p != nullptr && sp != nullptr)
    setWindowTitle(Q(MainWindowCaption(program_root_, Multi, p->GetCompanyName(), p->GetPlantName())));

  L_Datum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

  // The master records that came over from 2025 without last year's weekly
  // hours get them once, from December's records.
  if (params::TParam* p = params::CompanyParamsOrNull();
      p != nullptr && sp != nullptr && MasterYearTransitionDue(p->GetMonth(), p->GetYear(), p->IsStateOut(), PoslMes))
    (void)RepairMasterYearTransition(params::MarkerEditMzlExists());

  // the tile menu of the program folder
  if (sp != nullptr) {
    // If the file is missing, nothing is loaded into the tile menu, and the rest of the window is
    // still set up.
    const std::string menu_file = sp->GetPayrollWinDir() + "Menu.res";
    std::error_code ec;
    if (std::filesystem::exists(menu_file, ec)) KovraMenu1->LoadFromFile(menu_file);
  }
  // The window's layout gives the main menu its height; its two columns of
  // tiles hold as many rows as fit, and the rest of the first level's groups
  // scroll into sight.
  KovraMenu1->AutoSize = false;
  KovraMenu1->SetCountCol(2);
  KovraMenu1->RowsFollowHeight = true;
  KovraMenu1->FitRowsToHeight();
  KovraMenu1->OnMenuAction = [this](ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
    KovraMenu1MenuAction(menu, action, item);
  };
  // The history and the own tabs share the main menu's handler. It tells them apart by the menu
  // pointer it is given, which decides whether a command goes into the history.
  for (ui::TKovraMenu* own : {HistorKMenu, KMenuVlastni[0], KMenuVlastni[1], KMenuVlastni[2]})
    own->OnMenuAction = [this](ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
      KovraMenu1MenuAction(menu, action, item);
    };
  // Remembers that the user last picked a tile in the main menu itself; PridatVlastniPolozku takes
  // its item from there.
  KovraMenu1->OnSelectCell = [this](int, int, bool&) { remembered_menu_ = KovraMenu1; };
  refreshMenuEnabling();
  // Cleared after the set-up above, so adding to an own tab does nothing until a cell of the main
  // menu has been selected.
  remembered_menu_ = nullptr;

  // the note of the company
  ui::NotesSettings notes;
  notes.ini_path = global_win_dir_ + "MainTab.ini";
  // Without start parameters the note of company 1 is used.
  notes.company = sp != nullptr ? sp->GetCompanyNumber() : 1;
  // Whether another user is at work is judged from that user's session file being held, not from a
  // list of logins. The start parameters are captured as a plain pointer, so they have to outlive
  // the note panel.
  notes.user_running = [sp](const std::string& login) {
    return sp != nullptr && platform::is_file_held(params::UserSessionFilePath(*sp, login));
  };
  NotePanel = new ui::TFormPoznamka(std::move(notes), false, PageControlMenu->widget(4));
  // Plain widget flags turn the form into part of the tab; with window flags it would open as a
  // window of its own.
  NotePanel->setWindowFlags(Qt::Widget);
  NotePanel->MultiUser = multi_user;
  NotePanel->ChBStayOnTheTop->hide();
  NotePanel->BtReload->setVisible(multi_user);
  // On the tab the buttons speak of the company's note.
  NotePanel->BtSavePoznamka->setToolTip(QString::fromUtf8("Uložit poznámku"));
  if (auto* print = NotePanel->findChild<QAction*>(QStringLiteral("ATisk")))
    print->setToolTip(QString::fromUtf8("Tisk poznámky"));
  // The note's popup ends with the way into the notes window.
  auto* in_window = new QAction(QString::fromUtf8("Zobrazit poznámky v okně"), NotePanel->REPoznamka);
  in_window->setObjectName(QStringLiteral("Zobrazitpoznmky1"));
  connect(in_window, &QAction::triggered, this, [this] { ShowNotesWindow(); });
  NotePanel->REPoznamka->addAction(in_window);
  NotePanel->REPoznamka->setContextMenuPolicy(Qt::ActionsContextMenu);
  PageControlMenu->widget(4)->layout()->addWidget(NotePanel);
  btnPoznamkyZam = NamedButton("btnPoznamkyZam", QString::fromUtf8("Výpis poznámek zaměstnanců"),
                               PageControlMenu->widget(4));
  // NamedButton hands the button out disabled, and no later state decides over this one.
  btnPoznamkyZam->setEnabled(true);
  PageControlMenu->widget(4)->layout()->addWidget(btnPoznamkyZam);
  connect(btnPoznamkyZam, &QPushButton::clicked, this, [this] { btnPoznamkyZamClick(); });
  NotePanel->LoadSetPoznamka(false);
  LoadSettings();
  // Needed also when LoadSettings returned early, since only its fill step would otherwise hide an
  // empty history.
  HistorKMenu->setVisible(HistorKMenu->Items().Count() > 0);

  // the help file and the folder the report preview stores documents in
  if (params::TParam* p = params::CompanyParamsOrNull(); p != nullptr) {
    std::string text;
    double value = 0;
    std::string local_help;
    // If the key is not there, local_help stays empty and ChooseHelpFile answers with the shared
    // file.
    if (p->GetItemByKey("P316", text, value)) local_help = text;
    help_file_ = ChooseHelpFile(global_win_dir_, local_help);
    // the windows' help contexts open this file until a window brings its own
    ApplicationHelpFile() = help_file_;
    // The folder is created when it is set but not there yet. A failure is left in the error code,
    // so an unreachable folder does not stop the start.
    if (p->GetItemByKey("P329", text, value)) {
      const std::string documents = core::TrimSpaces(text);
      std::error_code ec;
      if (!documents.empty() && !std::filesystem::exists(documents, ec))
        std::filesystem::create_directories(documents, ec);
    }
  }

  // the month-cycle buttons at start
  b_PredVypocet->setEnabled(false);
  MPredVypocet->setEnabled(false);
  b_ZmenaObdobi->setEnabled(true);
  MZmenaObdobi->setEnabled(true);
  b_PomocnaEditaceVypocet->setEnabled(false);
  MPomocnaEditace->setEnabled(false);
  b_SkupZamVyp_PredVyp->setEnabled(false);
  panel_.PredVypocetEnabled = false;
  panel_.ZmenaObdobiEnabled = true;
  panel_.PomocnaEditaceEnabled = false;
  panel_.SkupZamVypEnabled = false;

  // Some desktops have no tray. The destructor tests TrayIcon for null for that reason.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(windowTitle());
    auto* tray_menu = new QMenu(this);
    tray_menu->setObjectName(QStringLiteral("PopupMenuTray"));
    connect(tray_menu->addAction(QString::fromUtf8("Zobrazit poznámky v okně")), &QAction::triggered, this,
            [this] { ShowNotesWindow(); });
    // One item does both jobs: it hides a visible window and shows a hidden one.
    connect(tray_menu->addAction(QString::fromUtf8("Skrýt/Obnovit z panelu nástrojů")), &QAction::triggered, this,
            [this] { setVisible(!isVisible()); });
    TrayIcon->setContextMenu(tray_menu);
    TrayIcon->show();
  }

  // A master file whose label belongs to another period or company is
  // told before any of its data are shown (the file says what is wrong).
  (void)payrolldata::CheckMasterFileLabel();
  // The shared copy of the master data, once for the run: the report and
  // list tables fill themselves from it instead of reading the files.
  if (base::TGlobal* g = base::Global()) g->EnsureVirtualMasterLoaded();

  if (params::TParam* p = params::CompanyParamsOrNull(); p != nullptr && sp != nullptr) {
    std::vector<std::string> lines;
    const double last = core::SickLeaveLogSecondValue(sp->GetDzdpnDir(), lines);
    // Turns the present moment into days since 30 December 1899 with the time as a fraction, the
    // form ArmSickLeaveTimer needs for both values. Noon on 1 January 2000 is 36526.5. The divisor
    // is the number of milliseconds in a day.
    const double now = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime::currentDateTime()) / 86400000.0;
    ArmSickLeaveTimer(p->GetAutoSickLeaveDownload(), last, now);
  }
  // Used only when no saved bounds were applied. The minimum size from the constructor still
  // holds, so the height comes out as 665 rather than 600.
  if (!settings_loaded_) resize(800, 600);
}

// Both times are in days, so ten minutes are about 0.00694. With a last download at 45000.500, a
// start at 45000.505 is 7.2 minutes later and does nothing, while 45000.510 is 14.4 minutes later
// and starts the timer. Exactly ten minutes is not enough. The current time comes in as an
// argument and is not read here.
void TMzdyForm::ArmSickLeaveTimer(bool auto_download, double last_download, double now) {
  constexpr double kTenMinutes = 10.0 / (24 * 60);
  if (auto_download && now - last_download > kTenMinutes) TimereNeschopenky->start();
}

// Does its work once in the window's life. showEvent calls it at each showing, also when the
// window comes back from the tray.
void TMzdyForm::Activate() {
  if (activated_) return;
  activated_ = true;
  ZobrazMesRokInOut();
}

void TMzdyForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Activate();
  // Puts the keyboard on the tile menu at each showing, so that the user can choose a tile without
  // the mouse.
  KovraMenu1->setFocus();
}

// Collects what the status computation needs and changes nothing in the program. A source that is
// missing or throws leaves its fields at their defaults, so the result can always be used.
TStatusInputs TMzdyForm::readStatusInputs() const {
  TStatusInputs in;
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* p = params::CompanyParamsOrNull();
  if (sp != nullptr) {
    in.run_mode = sp->GetRunMode();
    in.kind_digit = sp->GetKindDigit();
    in.start_month = sp->GetMonth();
    in.start_state = sp->GetState();
  }
  // These two are the period and state noted at the program's start in FormCreate, while the
  // fields above come from the start parameters as they stand now.
  in.posl_mes = PoslMes;
  in.posl_stav = posl_stav_;
  if (p != nullptr) {
    in.month = p->GetMonth();
    in.year = p->GetYear();
    in.state_out = p->IsStateOut();
    in.reports_made = p->IsParamP024Set();
  }
  if (params::Type_Uziv_obj* user = params::LoggedInUser(); user && user->LoginRecord())
    in.user_typuc = user->LoginRecord()->Record().TypUc;
  // Both file checks below derive their paths from the start parameters, so without them there is
  // nothing to look for.
  if (sp == nullptr) return in;
  std::error_code ec;
  // a group computation's results in the user's accounting folder
  try {
    // The period is changed on a copy, just to have the path worked out. Changing the original
    // would move the whole program to another period.
    base::TParamSpust_obj group(*sp);
    group.SetPeriod(sp->GetMonth(), 2);
    group.SetKindDigit(2);
    in.group_params_exist = std::filesystem::exists(group.GetParamFilePath(), ec);
  } catch (const std::exception&) {
  }
  // the personnel copy of the next month
  try {
    base::TParamSpust_obj next(*sp);
    // The copy is set one month ahead: from month 5 it looks for the file of month 6.
    next.SetPeriod(static_cast<std::uint8_t>(sp->GetMonth() + 1), 3);
    const std::string path = next.GetParamFilePath();
    if (std::filesystem::exists(path, ec)) {
      // The mark for readable is set last, after both values have been read. A file that exists
      // but cannot be opened is therefore still reported, only without that mark.
      TPersonnelProbe probe;
      try {
        auto copy = params::TParam::Create(path);
        probe.month = copy->GetMonth();
        probe.year = copy->GetYear();
        probe.readable = true;
      } catch (const std::exception&) {
      }
      in.personnel = probe;
    }
  } catch (const std::exception&) {
  }
  return in;
}

void TMzdyForm::ZobrazMesRokInOut() {
  // The month's actions free the company parameters for fresh values just
  // before the panel shows the period they leave the program in.
  params::TParam* p = params::CompanyParamsOrNull();
  // CompanyParamsOrNull gives only what is already there, while CompanyParams is tried to obtain
  // it and may throw. It is tried only when start parameters exist.
  if (p == nullptr && base::StartParamsOrNull() != nullptr) {
    try {
      p = &params::CompanyParams();
    } catch (const std::exception&) {
      p = nullptr;
    }
  }
  // With no company parameters to be had, the panel keeps showing what it showed before.
  if (p == nullptr) return;
  (void)p->ReadRecord(false);
  // The namespace is written out because inside this method the bare name would find the method
  // itself. The free function works out the new state in panel_, and applyPanel then shows it,
  // even after an internal error has been reported.
  const TStatusOutcome out = pel::mainwindow::ZobrazMesRokInOut(readStatusInputs(), panel_);
  if (out.internal_error) core::InformOk("Interní chyba", kInternalErrorText);
  applyPanel();
}

// Changes panel_ and not the button, since the next applyPanel would overwrite the button. The
// menu item follows along with it.
void TMzdyForm::SetAuxiliaryEditEnabled(bool enabled) {
  panel_.PomocnaEditaceEnabled = enabled;
  applyPanel();
}

// Touches only panel_; the button shows the new caption after the next applyPanel.
void TMzdyForm::ResetGroupButtonCaption() { panel_.SkupZamVypCaption = "Vypočteno za skupinu"; }

// Carries panel_ to the widgets and decides nothing about the period. Each month button and its
// menu item take the same flag, so the two ways to a command cannot differ. The anonymous mode is
// laid over the widgets last and leaves panel_ as it is, so the normal state returns by itself
// once the mode ends.
void TMzdyForm::applyPanel() {
  const TStatusPanel& p = panel_;
  ApplyLabel(L_MesicRok, p.L_MesicRok);
  ApplyLabel(L_Stav, p.L_Stav);
  ApplyLabel(L_Sestavy, p.L_Sestavy);
  ApplyLabel(L_PripadnyIPE, p.L_PripadnyIPE);
  ApplyLabel(L_SkupZamVyp, p.L_SkupZamVyp);
  gb_Aktualne->setVisible(p.gb_Aktualne);
  ApplyLabel(L_AktualMesRok, p.L_AktualMesRok);
  ApplyLabel(L_AktualStav, p.L_AktualStav);
  ApplyLabel(L_AktualSestavy, p.L_AktualSestavy);
  gb_PVE->setVisible(p.gb_PVE);
  ApplyLabel(L_AktualPomEdVyp, p.L_AktualPomEdVyp);
  ApplyLabel(L_PVE_SkupZamVyp, p.L_PVE_SkupZamVyp);
  // The box depends on run mode 3 alone. The locking further down also asks for a saved former
  // state, because only then is there a way back.
  gb_Anonym->setVisible(base::StartParamsOrNull() != nullptr && base::StartParamsOrNull()->GetRunMode() == 3);
  b_PredVypocet->setText(Q(p.PredVypocetCaption));
  b_PredVypocet->setEnabled(p.PredVypocetEnabled);
  MPredVypocet->setEnabled(p.PredVypocetEnabled);
  b_ZmenaObdobi->setEnabled(p.ZmenaObdobiEnabled);
  MZmenaObdobi->setEnabled(p.ZmenaObdobiEnabled);
  b_PomocnaEditaceVypocet->setEnabled(p.PomocnaEditaceEnabled);
  MPomocnaEditace->setEnabled(p.PomocnaEditaceEnabled);
  b_SkupZamVyp_PredVyp->setText(Q(p.SkupZamVypCaption));
  b_SkupZamVyp_PredVyp->setEnabled(p.SkupZamVypEnabled);
  for (QAction* a : BackupItems) a->setEnabled(p.BackupItemsEnabled);
  // In the anonymous mode the program works on a copy: nothing of the month
  // cycle and no backup of it, only the way back.
  const bool anonymous =
      AnonymousModeSaved() && base::StartParamsOrNull() != nullptr && base::StartParamsOrNull()->GetRunMode() == 3;
  if (anonymous) {
    for (QWidget* w : {static_cast<QWidget*>(b_PredVypocet), static_cast<QWidget*>(b_ZmenaObdobi),
                       static_cast<QWidget*>(b_PomocnaEditaceVypocet), static_cast<QWidget*>(b_SkupZamVyp_PredVyp)})
      w->setEnabled(false);
    for (QAction* a : {MPredVypocet, MZmenaObdobi, MPomocnaEditace}) a->setEnabled(false);
    for (QAction* a : BackupItems) a->setEnabled(false);
  }
  // The way back is enabled exactly when the commands above were locked, so the user always has
  // one of the two.
  mVypnoutAnonym->setEnabled(anonymous);
}

void TMzdyForm::btnPoznamkyZamClick() {
  // The program keeps no notes list of its own between screens: this call
  // reads the file as it stands now.
  records::TExtObjectListMzPoznZamestnanci notes;
  // Unless the notes were loaded, no listing is printed and no message is shown.
  if (notes.Load({}) != core::LoadResult::Loaded) return;
  (void)master::PrintNotes(notes, static_cast<QWidget*>(this));
}

void TMzdyForm::mZapnoutAnonymClick() {
  // A saved former state means a switch has already been made, so a second one is refused with a
  // message.
  if (AnonymousModeSaved()) {
    core::InformOk("Interní chyba", "Záloha parametrů prostředí před anonymním režimem je již inicializovaná\rDanou "
                                    "akci neprovedeme. Ukončete prosím mzdy a zkuste znovu");
    return;
  }
  // The log event is written only after a successful switch. The panel is redrawn in both cases,
  // because it has to show the mode the program is in now.
  if (!ZapnoutAnonym(JeSpustenaUlohaMenu)) {
    ZobrazMesRokInOut();
    return;
  }
  (void)records::AddCompanyLogEvent(10);
  ZobrazMesRokInOut();
}

void TMzdyForm::mVypnoutAnonymClick() {
  (void)VypnoutAnonym();
  // The outcome of the switch back is not examined; the panel is redrawn from the state in force,
  // whatever that is.
  ZobrazMesRokInOut();
}

// ---- menus -------------------------------------------------------------------------

void TMzdyForm::refreshMenuEnabling() {
  // The rights go to the main menu first, because the history and own tabs copy their enabling
  // from it. In the opposite order they would show the state before the last action. Without the
  // hook the main menu's items keep the state they have.
  try {
    if (hooks_.enable_by_rights) hooks_.enable_by_rights(*KovraMenu1);
    for (ui::TKovraMenu* own : {HistorKMenu, KMenuVlastni[0], KMenuVlastni[1], KMenuVlastni[2]}) {
      SyncOwnMenuEnabled(own->Items(), KovraMenu1->Items());
      own->update();
    }
    KovraMenu1->update();
  } catch (const std::exception&) {
  }
}

// Lets waiting events through first, such as repaints after a closed window. If a command is
// running at that point, the refresh is left out here, and the end of that command does it.
void TMzdyForm::RefreshMenuAfterAction() {
  QCoreApplication::processEvents();
  if (JeSpustenaUlohaMenu) return;
  refreshMenuEnabling();
  menu_refreshed_ = true;
}

// Blocks all items during a running command, and a missing or disabled item at any time.
bool TMzdyForm::IsMenuItemBlocked(const ui::TKovraMenuItem* item) const {
  return JeSpustenaUlohaMenu || item == nullptr || !item->Enabled();
}

// The path of a tile command: test for blocking, record in the history, run the hook with the flag
// held, load the company parameters again, redraw the status, refresh the menus. Callers need not
// check the flag themselves.
void TMzdyForm::KovraMenu1MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
  // A command chosen while another runs (the wait for an outside program
  // keeps the window alive) is ignored.
  if (IsMenuItemBlocked(item)) return;
  // What the main menu runs, from any of its submenus too, and what an own
  // tab runs goes into the history, as the main menu's own item (a
  // submenu's items are copies without their place in the main menu).
  ui::TCustomKovraMenu* root = menu;
  while (root != nullptr && root->ParentMenu() != nullptr) root = root->ParentMenu();
  // Only the three own tabs are compared, not the history menu. A command run from the history tab
  // is therefore not entered into the history again.
  const bool own_tab = std::find(std::begin(KMenuVlastni), std::end(KMenuVlastni), menu) != std::end(KMenuVlastni);
  // Items with the image index -2 are left out of the history.
  if (item != nullptr && item->ImageIndex() != -2 && (root == KovraMenu1 || own_tab)) {
    AddRunItemToHistory(*item, KovraMenu1->Items(), HistorKMenu->Items());
    HistorKMenu->setVisible(true);
  }
  // Caption and number of the running command stay readable for the hook and are cleared when it
  // ends.
  AktualUloha_S = item != nullptr ? item->Caption() : std::string();
  AktualAkNum = action;
  JeSpustenaUlohaMenu = true;
  // Clears the running state when the block is left, by an exception too. If the flag stayed set,
  // every tile and month button would be ignored from then on.
  struct Done {
    TMzdyForm* f;
    ~Done() {
      f->JeSpustenaUlohaMenu = false;
      f->AktualUloha_S.clear();
      f->AktualAkNum = 0;
    }
  };
  {
    // The inner block ends before the redraw on purpose: RefreshMenuAfterAction does nothing while
    // the flag is still set.
    Done done{this};
    try {
      if (hooks_.run_action) hooks_.run_action(*this, menu, action, item);
    } catch (const std::exception& e) {
      core::InformOk("Neočekávaná chyba", e.what());
    }
  }
  // The router frees the company's parameters after its actions; the panel
  // reads them afresh.
  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
  }
  ZobrazMesRokInOut();
  RefreshMenuAfterAction();
  if (SpustKmenMenu) {
    // Cleared before the call, because that call comes back into this method. If it were still set
    // there, the command would start itself over and over.
    SpustKmenMenu = false;
    RunMainMenuShortcut(2);
  }
}

// Runs a tile command by its number, as if chosen in the main menu. A number that is not in the
// menu, or whose item is disabled, is passed over without a message.
void TMzdyForm::RunMainMenuShortcut(int action) {
  try {
    ui::TKovraMenuItem* item = FindMenuItemDeep(KovraMenu1->Items(), action);
    if (item != nullptr && item->Enabled()) KovraMenu1MenuAction(KovraMenu1, action, item);
  } catch (...) {
  }
}

// Serves the month buttons and their menu items alike. It follows the same pattern as
// KovraMenu1MenuAction but keeps no history.
void TMzdyForm::MonthCycleButtonClick(QPushButton* button) {
  if (JeSpustenaUlohaMenu) return;
  JeSpustenaUlohaMenu = true;
  struct Done {
    TMzdyForm* f;
    ~Done() { f->JeSpustenaUlohaMenu = false; }
  };
  {
    // As with the tile commands, the guard must be gone before RefreshMenuAfterAction is called,
    // or the menus would not be refreshed.
    Done done{this};
    try {
      if (hooks_.month_cycle)
        hooks_.month_cycle(*this, button->objectName().toStdString());
      else
        core::InformOk("Info", "\"" + button->text().toStdString() + "\" není v této verzi programu k dispozici.");
    } catch (const std::exception& e) {
      core::InformOk("Neočekávaná chyba", e.what());
    }
  }
  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
  }
  ZobrazMesRokInOut();
  RefreshMenuAfterAction();
}

// The search dialog is made on first use and kept, so later calls only bring the enabling of its
// list of used items up to date. After each command the search opens again, unless the command
// left a window open.
void TMzdyForm::HledatPolokuMenu1Click() {
  if (find_menu_ == nullptr) {
    find_menu_ = new ui::TFFindMenu(this, FindHistoryPath);
  } else {
    SyncOwnMenuEnabled(find_menu_->pouzite->Items(), KovraMenu1->Items());
  }
  find_menu_->Menu = KovraMenu1;
  find_menu_->OnChosenSubmenu = [this](ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
    KovraMenu1MenuAction(menu, action, item);
  };
  find_menu_->ClearResult();
  // The search is already on the screen, and running the same modal dialog a second time inside
  // itself must not happen.
  if (find_menu_->isVisible()) return;
  // Ends when the user cancels or when the dialog was accepted without a choice, which is marked
  // by -1.
  while (find_menu_->exec() == QDialog::Accepted && find_menu_->ChosenAction != -1) {
    // Taken before the command, so that windows which were already open are not mistaken for ones
    // it opened.
    const std::vector<QWidget*> shown_before = ShownWindows();
    KovraMenu1MenuAction(find_menu_->ChosenMenu, find_menu_->ChosenAction, find_menu_->ChosenItem);
    SyncOwnMenuEnabled(find_menu_->pouzite->Items(), KovraMenu1->Items());
    // Comes only after the command is done, since the chosen menu, action and item are read from
    // the dialog to run it.
    find_menu_->ClearResult();
    // A window the chosen item left open is where the user goes next: the
    // modal search opened again over it would keep him out of it.
    for (QWidget* w : ShownWindows())
      if (w != this && std::ranges::find(shown_before, w) == shown_before.end()) return;
  }
}

// Takes the tab number, which starts at 1, while the array starts at 0. Numbers outside 1 to 3
// give null, and with it the callers stop.
ui::TKovraMenu* TMzdyForm::OwnMenuByNumber(int n) const { return n >= 1 && n <= 3 ? KMenuVlastni[n - 1] : nullptr; }

// Gives 0 when the history or the note is in front, so that the commands for own tabs do nothing
// there.
int TMzdyForm::ShownOwnTab() const {
  const int i = PageControlMenu->currentIndex();
  return i >= 1 && i <= 3 ? i : 0;
}

void TMzdyForm::PridatVlastniPolozku(int tab) {
  ui::TKovraMenu* target = OwnMenuByNumber(tab);
  if (target == nullptr || remembered_menu_ == nullptr) return;
  // ItemIndex counts from 1 and GetVisibleItem from 0, so the third tile is asked for as 2. If
  // there is no item at that place, nothing is added.
  ui::TKovraMenuItem* item = remembered_menu_->Items().GetVisibleItem(remembered_menu_->ItemIndex() - 1);
  if (item == nullptr) return;
  // An empty own menu is hidden, so it must be shown again before its first item can be seen.
  target->setVisible(true);
  AddToMenuList(*item, target->Items(), 0);
  target->update();
}

void TMzdyForm::OdstanPolozku() {
  ui::TKovraMenu* own = OwnMenuByNumber(ShownOwnTab());
  if (own == nullptr || own->Items().Count() == 0) return;
  // The same step from counting by 1 to counting by 0. After the last item is gone, the empty menu
  // is hidden.
  own->Items().Delete(own->ItemIndex() - 1);
  own->setVisible(own->Items().Count() > 0);
}

void TMzdyForm::PosunPolozku(int direction) {
  ui::TKovraMenu* own = OwnMenuByNumber(ShownOwnTab());
  if (own == nullptr) return;
  const int at = own->ItemIndex() - 1;
  // The selection goes along with the moved item, so repeated moves keep carrying the same one.
  // From index 3, at is 2, and a move up selects 2 + 1 - 1 = 2. If the move is refused, the
  // selection stays.
  if (MoveOwnMenuItem(own->Items(), at, direction)) own->setItemIndex(at + 1 + direction);
}

// Separate from AskRenameOwnTab, so the rename itself needs no dialog. The answer goes through
// OwnTabCaption together with the tab number before it becomes the title.
void TMzdyForm::PrejmenovatZ(const std::string& answer) {
  const int n = ShownOwnTab();
  if (n == 0) return;
  PageControlMenu->setTabText(n, Q(OwnTabCaption(answer, n)));
}

// ---- smaller commands ---------------------------------------------------------------

void TMzdyForm::ZobDolMeniClick() { PnDolni->setVisible(ZobDolMeni->isChecked()); }

void TMzdyForm::Hlavnmenu1Click() { KovraMenu1->CloseSubmenus(); }

// Returns whether the font differed from the present one. An equal font costs no rebuilding of the
// menu, which matters during the preview, but the submenus are closed even then if that was asked
// for.
bool TMzdyForm::ApplyMenuFont(const QFont& font, bool close_submenus) {
  // This refers to the menu's live font, so the comparison has to be finished before setFont
  // changes it.
  const QFont& now = KovraMenu1->font();
  const bool changed = now.family() != font.family() || now.pointSizeF() != font.pointSizeF() ||
                       now.pixelSize() != font.pixelSize() || now.bold() != font.bold() ||
                       now.italic() != font.italic() || now.underline() != font.underline() ||
                       now.strikeOut() != font.strikeOut();
  if (changed) {
    KovraMenu1->setFont(font);
    // A font given in points reports a pixel size of -1, so its height is worked out at 96 pixels
    // to 72 points and rounded. A size of 9 points gives 12.5, cut to 12.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96 / 72 + 0.5);
    KovraMenu1->SetFontHeight(-pixels);
    KovraMenu1->RefreshChain();
    KovraMenu1->update();
  }
  if (close_submenus) KovraMenu1->CloseSubmenus();
  return changed;
}

// Sets the basic font without comparing it first, so the menu is rebuilt at every use. The height
// of 13 is given to the font and, with a minus sign, to the menu, and both have to agree.
void TMzdyForm::MFontMenuZakladniClick() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(13);
  KovraMenu1->setFont(f);
  KovraMenu1->SetFontHeight(-13);
  KovraMenu1->RefreshChain();
  KovraMenu1->update();
  KovraMenu1->CloseSubmenus();
}

// Switches the note tab between editing in place and the hint that the note is open in its own
// window. Editor and hint are never meant to show together.
void TMzdyForm::SetNotePanelInline(bool inline_note) {
  NotePanel->BtSavePoznamka->setVisible(inline_note);
  // Reloading is offered only where several users may change the note.
  NotePanel->BtReload->setVisible(inline_note && NotePanel->MultiUser);
  if (!inline_note) NotePanel->LbEditUser->setVisible(false);
  LbInfoPoznamka->setVisible(!inline_note);
  // The note is loaded again before the editor appears, so the tab does not come back with the
  // text from before the window was opened.
  if (inline_note) NotePanel->LoadSetPoznamka(true);
  NotePanel->REPoznamka->setVisible(inline_note);
}

// Moves the editing of the note from the tab into the notes window. Closing that window calls
// SetNotePanelInline(true), which gives the editor back to the tab.
void TMzdyForm::ShowNotesWindow() {
  // The cast gives null when there is no notes window or it is of another type, and then the tab
  // stays as it is.
  auto* window = dynamic_cast<ui::TFormPoznamka*>(core::NotesWindow());
  if (window == nullptr) return;
  try {
    // Saves through the tab's own button before the editor is hidden, so that text typed there is
    // not left behind.
    if (NotePanel->BtSavePoznamka->isEnabled()) NotePanel->BtSavePoznamka->click();
    SetNotePanelInline(false);
    if (window->isHidden()) {
      window->ShowNotes(base::IsMultiUserInstallation(), [this] { SetNotePanelInline(true); });
    } else {
      // The window is already open, so only its closing call is set again and it is brought
      // forward; its contents are not loaded anew.
      window->OnCloseNotify = [this] { SetNotePanelInline(true); };
      if (window->isMinimized()) window->showNormal();
      window->raise();
    }
  } catch (const std::exception&) {
  }
  // Stands outside the try block, so the window comes to the front even if something above failed.
  window->PosunDoPredu(this, true);
}

// Writes the tab in front to a file of its own. Returns false without a message when no own tab is
// shown, and with one when the file cannot be written.
bool TMzdyForm::ExportOwnTab(const std::string& file) {
  const int n = ShownOwnTab();
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (n == 0 || sp == nullptr) return false;
  std::error_code ec;
  // An existing file is removed first, so nothing of its former contents can remain. If it cannot
  // be removed, the export stops here.
  if (std::filesystem::exists(file, ec) && !std::filesystem::remove(file, ec)) {
    core::ShowInfoBox("Ukládání souboru se nezdařilo....soubor nelze přepsat", 'W');
    return false;
  }
  // Only the place of the shown tab is filled. The arguments true and n in the call below set this
  // apart from saving the whole window, which passes false and -1.
  TMainWindowSettings s;
  ui::TKovraMenu* own = KMenuVlastni[n - 1];
  for (int i = 0; i < own->Items().Count(); ++i) s.own[n - 1].actions.push_back(own->Items().Items(i)->Action());
  s.own[n - 1].caption = PageControlMenu->tabText(n).toStdString();
  if (!SaveMainWindowSettings(file, sp->GetCompanyNumber(), true, n, s)) {
    core::ShowInfoBox("Ukládání souboru se nezdařilo.", 'W');
    return false;
  }
  return true;
}

// Loads everything before it touches the tab, so a file that cannot be read leaves the present
// items in place.
bool TMzdyForm::ImportOwnTab(const std::string& file) {
  const int n = ShownOwnTab();
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (n == 0 || sp == nullptr) return false;
  TMainWindowSettings s;
  const auto menu_has = [this](int action) { return FindMenuItemDeep(KovraMenu1->Items(), action) != nullptr; };
  try {
    if (!LoadMainWindowSettings(file, sp->GetCompanyNumber(), true, n, s, menu_has)) return false;
  } catch (const std::exception&) {
    return false;
  }
  ui::TKovraMenu* own = KMenuVlastni[n - 1];
  // The import replaces the tab's items; without this the new ones would be added to the old.
  own->Items().Clear();
  std::vector<int> actions = s.own[n - 1].actions;
  // Reversed for the same reason as in LoadSettings, because each insertion goes on top.
  std::reverse(actions.begin(), actions.end());
  FillMenuFromActionList(actions, KovraMenu1->Items(), own->Items());
  own->setVisible(own->Items().Count() > 0);
  if (!s.own[n - 1].caption.empty()) PageControlMenu->setTabText(n, Q(OwnTabCaptionForTab(s.own[n - 1].caption, n)));
  return true;
}

void TMzdyForm::AskRenameOwnTab() {
  const int n = ShownOwnTab();
  if (n == 0) return;
  platform::TextRequest request;
  request.caption = "Změna názvu";
  request.prompt = "Zadejte nový název záložky";
  request.initial = PageControlMenu->tabText(n).toStdString();
  // A cancelled dialog gives no answer at all, which is different from an empty one. An empty
  // answer is still passed on to PrejmenovatZ.
  if (const auto answer = platform::dialog_host().ask_text(request)) PrejmenovatZ(*answer);
}

void TMzdyForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // the lower panel fills the width left of the panel "Info - stav"
  const int width = e->size().width() - Pn_Pravy->width() - 20;
  // For a window 1000 wide this gives 1000 - 214 - 20 = 766. The comparison with the minimum of
  // 350 keeps the maximum from falling below it.
  if (width > 0) PnDolni->setMaximumWidth(std::max(width, PnDolni->minimumWidth()));
}

// Describes the window as plain text. It tests isHidden and not isVisible, so the text comes out
// the same when the window itself is not on the screen. An enabled button is written as "[x]", a
// disabled one as "[ ]".
std::string TMzdyForm::StateText() const {
  std::ostringstream s;
  s << "Okno: " << windowTitle().toStdString() << "\n";
  s << "Měsíc/Rok: " << L_MesicRok->text().toStdString() << "\n";
  s << "Stav: " << L_Stav->text().toStdString() << "\n";
  if (!L_Sestavy->isHidden()) s << "Sestavy: " << L_Sestavy->text().toStdString() << "\n";
  if (!gb_Aktualne->isHidden())
    s << "Aktuálně: " << L_AktualMesRok->text().toStdString() << " " << L_AktualStav->text().toStdString() << "\n";
  s << "Uživatel: " << L_Uziv->text().toStdString() << " (" << L_UzivInfo->text().toStdString() << ")\n";
  for (const QPushButton* b : {b_PredVypocet, b_ZmenaObdobi, b_PomocnaEditaceVypocet, b_SkupZamVyp_PredVyp})
    s << "[" << (b->isEnabled() ? "x" : " ") << "] " << b->text().toStdString() << "\n";
  return s.str();
}

// ---- closing -------------------------------------------------------------------------

bool TMzdyForm::FormCloseQuery() {
  // Skips the questions and also both kinds of backup below.
  if (close_without_questions_) return true;
  StatusPanel->setText(QString::fromUtf8("Archivace"));
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Backups on closing are made only in run mode 0 with kind digit 0. In other modes just the
  // question about ending the program is asked.
  const bool current_period = sp != nullptr && sp->GetRunMode() == 0 && sp->GetKindDigit() == 0;
  bool backed_up = false;
  if (current_period && hooks_.backup_before_action) {
    try {
      // The value 6 is the answer Yes; anything else means no backup, and closing goes on to the
      // next question.
      if (core::InformYesNo("Provést K O P I I  ?", "Provést K O P I I souborů do zálohy?", true) == 6)
        backed_up = hooks_.backup_before_action(0);
    } catch (const std::exception&) {
      core::InformOk("Neočekávaná chyba",
                     "Během archivování došlo k neočekávané chybě - kontakujte nás prosím\rPokud pracujete na "
                     "počítačové síti - je stabilní připojení? Jsou práva OK?\rinterně:[FormCloseQuery-Archivace]");
      // A failed backup keeps the program open, so that the user can deal with the cause. The
      // safety copy further down is treated differently: its failure is reported, but the program
      // still closes.
      return false;
    }
  }
  const bool close = core::InformYesNo("Ukončit program?", "Ukončit program?", true) == 6;
  // The safety copy is for a user who closes the current period without a backup having been made.
  // Staying in the program, a successful backup or another mode makes it unnecessary.
  if (!close || backed_up || !current_period) return close;
  try {
    params::TParam* p = params::CompanyParamsOrNull();
    std::string text;
    double value = 0;
    // The company can switch the safety copy off. Either a number other than 0 or the text "1"
    // counts as switched off.
    if (p != nullptr && p->GetItemByKey("P317", text, value) && (value != 0 || core::TrimSpaces(text) == "1"))
      return close;
    int typuc = 0;
    if (params::Type_Uziv_obj* user = params::LoggedInUser(); user && user->LoginRecord())
      typuc = user->LoginRecord()->Record().TypUc;
    // When the month is in the out state, the copy is made only for a user whose TypUc is 1.
    // Without a logged-in user the value stays 0, and so no copy is made.
    if (p != nullptr && p->IsStateOut() && typuc != 1) return close;
    if (hooks_.safety_copy) hooks_.safety_copy();
  } catch (const std::exception&) {
    core::InformOk("Neočekávaná chyba",
                   "Během systémové archivace došlo k neočekávané chybě - kontakujte nás prosím\rPokud pracujete "
                   "na počítačové síti - je stabilní připojení? Jsou práva OK?\rinterně:"
                   "[FormCloseQuery-ArchivniBezpecnostniKopie]");
  }
  return close;
}

// The timer is stopped first, so that it cannot signal the sick leave client after it has been
// told to close. A failing hook must not hold up the closing, so its exceptions end here.
void TMzdyForm::FormClose() {
  TimereNeschopenky->stop();
  try {
    if (hooks_.close_sick_leave_client) hooks_.close_sick_leave_client();
  } catch (...) {
  }
}

// Nothing is shut down before the user has agreed; on a refusal the event is ignored and the
// window stays as it was.
void TMzdyForm::closeEvent(QCloseEvent* e) {
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

// ---- running another program ------------------------------------------------------------

void TMzdyForm::hide_while_running() { setEnabled(false); }

// Undoes hide_while_running, whatever the outcome of the other program, which is not looked at. A
// window the user has put away into the tray is enabled again but not pushed to the front.
void TMzdyForm::after_run(bool) {
  setEnabled(true);
  if (isVisible()) {
    raise();
    activateWindow();
  }
}

}  // namespace pel::mainwindow
