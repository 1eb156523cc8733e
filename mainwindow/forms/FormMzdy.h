#pragma once
// TMzdyForm, the payroll program's main window: the tile menu through which
// every function starts, the panel "Info - stav" with the period, state and
// user and the month-cycle buttons, the lower panel with the recently used
// items, three tabs of own items and the company note, the tray icon and
// the one-shot timer of the sick-leave client.
//
// The window is built on the application context it is handed (the run's
// start parameters, company parameters and the openers of the windows above
// it) and the logged-in user; it needs no running event loop, so a test or a
// picture tool builds it, calls Activate() and looks at it.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "mainwindow/forms/StatusPanel.h"
#include "base/app/AppContext.h"
#include "base/process/run_program.h"

class QAction;
class QCheckBox;
class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QWidget;

namespace ui {
class TCustomKovraMenu;
class TKovraMenu;
class TKovraMenuItem;
class TFFindMenu;
class TFormPoznamka;
}  // namespace ui

namespace pel::mainwindow {

class TMzdyForm;

// What the window hands to the command machinery below it: a menu item's
// action (the command parser and the action-code router) and the enabling
// of the main menu by the user's rights.
struct TMzdyFormHooks {
  std::function<void(TMzdyForm& form, ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item)> run_action;
  std::function<void(ui::TCustomKovraMenu& menu)> enable_by_rights;
  // The backups at closing: the copy of kind 0 before an action (true when
  // made) and the automatic safety copy. Without them closing only asks
  // whether to end.
  std::function<bool(int kind)> backup_before_action;
  std::function<void()> safety_copy;
  // The month-cycle buttons by their names ("b_PredVypocet",
  // "b_ZmenaObdobi", "b_PomocnaEditaceVypocet", "b_SkupZamVyp_PredVyp");
  // without it each says that it is not available.
  std::function<void(TMzdyForm& form, const std::string& button)> month_cycle;
  // The sick-leave client: started hidden or told to refresh (the timer),
  // told to close (the window's close).
  std::function<void()> signal_sick_leave_client;
  std::function<void()> close_sick_leave_client;
};

// The help file: the local copy in the folder of parameter P316 when that
// folder is set, is not the shared GLOBAL\WIN folder, exists or can be made,
// and holds "Kovradesk.chm" of the shared copy's size (else gets a fresh
// copy); the shared copy in every other case.
[[nodiscard]] std::string ChooseHelpFile(const std::string& global_win_dir, const std::string& local_folder);

class TMzdyForm : public QMainWindow, public base::RunProgramOwner {
  Q_OBJECT
 public:
  // Without a context the window works in the current one.
  explicit TMzdyForm(TMzdyFormHooks hooks = {}, base::AppContext& context = base::CurrentAppContext(),
                     QWidget* parent = nullptr);
  ~TMzdyForm() override;

  // The company the window works for and the openers of the windows above it.
  [[nodiscard]] base::AppContext& Context() const { return context_; }

  // ---- published properties of the month cycle
  char Disk = 'C';
  std::string Multi;
  int PoslMes = 0;
  [[nodiscard]] int PoslStav() const { return posl_stav_; }
  void SetPoslStav(int state) { posl_stav_ = state; }
  std::string AktualUloha_S;
  int AktualAkNum = 0;
  bool JeSpustenaUlohaMenu = false;
  int RekurzeChodu = 0;
  bool SpustKmenMenu = false;
  bool JePustenoMimoMenu = false;
  QStringList VybraneIDStrings;

  // ---- controls by their names
  ui::TKovraMenu* KovraMenu1 = nullptr;
  ui::TKovraMenu* HistorKMenu = nullptr;
  ui::TKovraMenu* KMenuVlastni[3] = {nullptr, nullptr, nullptr};
  QTabWidget* PageControlMenu = nullptr;
  QWidget* PnDolni = nullptr;
  QWidget* Pn_Pravy = nullptr;
  QLabel *L_Datum = nullptr, *L_MesicRok = nullptr, *L_Stav = nullptr, *L_Sestavy = nullptr,
         *L_PripadnyIPE = nullptr, *L_SkupZamVyp = nullptr;
  QGroupBox *gb_Aktualne = nullptr, *gb_PVE = nullptr, *gb_Anonym = nullptr;
  QLabel *L_AktualMesRok = nullptr, *L_AktualStav = nullptr, *L_AktualSestavy = nullptr,
         *L_AktualPomEdVyp = nullptr, *L_PVE_SkupZamVyp = nullptr;
  QLabel *L_Uziv = nullptr, *L_UzivInfo = nullptr, *L_UzivPrava = nullptr;
  QPushButton *b_PredVypocet = nullptr, *b_ZmenaObdobi = nullptr, *b_PomocnaEditaceVypocet = nullptr,
              *b_SkupZamVyp_PredVyp = nullptr;
  QAction *MPredVypocet = nullptr, *MZmenaObdobi = nullptr, *MPomocnaEditace = nullptr;
  QAction* ZobDolMeni = nullptr;
  QAction* BackupItems[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  // BackupItems[4] switches into the anonymous mode, this one back.
  QAction* mVypnoutAnonym = nullptr;
  void mZapnoutAnonymClick();
  void mVypnoutAnonymClick();
  QLabel* StatusPanel = nullptr;
  QTimer* TimereNeschopenky = nullptr;
  QSystemTrayIcon* TrayIcon = nullptr;
  ui::TFormPoznamka* NotePanel = nullptr;  // the note tab's editor
  QLabel* LbInfoPoznamka = nullptr;
  QPushButton* btnPoznamkyZam = nullptr;  // "Výpis poznámek zaměstnanců"
  void btnPoznamkyZamClick();
  QCheckBox* ChbnastavovatMenu = nullptr;  // "Přenastavovat i v hlavním menu"

  // ---- the status panel
  // First activation: fills the status panel (what showing the window does).
  void Activate();
  void ZobrazMesRokInOut();
  [[nodiscard]] const TStatusPanel& Panel() const { return panel_; }
  // The auxiliary edit's button and menu item, which the status refresh
  // leaves as the last command set them.
  void SetAuxiliaryEditEnabled(bool enabled);
  // The group button's own caption, which the group view replaces.
  void ResetGroupButtonCaption();

  // ---- menus
  // Runs a tile-menu item's action unless a menu action runs already; the
  // status panel and the menu enabling are refreshed afterwards.
  void KovraMenu1MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item);
  void RefreshMenuAfterAction();
  [[nodiscard]] bool IsMenuItemBlocked(const ui::TKovraMenuItem* item) const;
  // Runs the main menu's item of the action number as if clicked, when it
  // exists and is enabled; errors are swallowed.
  void RunMainMenuShortcut(int action);
  // "Hledat položku menu": the search over the main menu; each item chosen
  // runs as a menu command and the search opens again until it is closed
  // without a choice.
  void HledatPolokuMenu1Click();
  // A month-cycle button pressed (refused while a menu command runs).
  void MonthCycleButtonClick(QPushButton* button);
  // The search dialog of the run (nullptr before the first search).
  [[nodiscard]] ui::TFFindMenu* FindMenuDialog() const { return find_menu_; }
  // The search's history file; the program's own by default.
  std::string FindHistoryPath;
  // The tile menu that received the last cell selection.
  [[nodiscard]] ui::TCustomKovraMenu* RememberedMenu() const { return remembered_menu_; }
  void RememberActiveMenu(ui::TCustomKovraMenu* menu) { remembered_menu_ = menu; }
  // Puts the remembered menu's selected item at the top of own tab 1..3.
  void PridatVlastniPolozku(int tab);
  void OdstanPolozku();
  void PosunPolozku(int direction);  // -1 up, +1 down
  void PrejmenovatZ(const std::string& answer);
  // "Přejmenova záložku": asks for the shown own tab's new caption.
  void AskRenameOwnTab();
  // One own tab into an export file (an existing file is replaced) and back
  // into the shown own tab; false after the message.
  bool ExportOwnTab(const std::string& file);
  bool ImportOwnTab(const std::string& file);
  [[nodiscard]] ui::TKovraMenu* OwnMenuByNumber(int n) const;
  [[nodiscard]] int ShownOwnTab() const;  // 1..3, 0 when another tab is shown

  // ---- smaller commands
  void ZobDolMeniClick();
  // The menu font chosen in the font dialog: a changed font goes to the
  // main menu (tile height with it); with close_submenus (OK, not Apply)
  // the open submenus are closed in every case. True when it changed.
  bool ApplyMenuFont(const QFont& font, bool close_submenus);
  // "Font menu - základní".
  void MFontMenuZakladniClick();
  void Hlavnmenu1Click();
  void SetNotePanelInline(bool inline_note);
  // The note in the program's separate notes window; the tab shows only
  // that it is open there until that window closes.
  void ShowNotesWindow();
  // The sick-leave timer at start: armed when the automatic download is on
  // and the last one is more than 10 minutes old (0 when never).
  void ArmSickLeaveTimer(bool auto_download, double last_download, double now);
  // The window's text lines as a script sees them: the caption, "Měsíc/Rok:",
  // "Stav:", "Sestavy:", the user and the month-cycle buttons.
  [[nodiscard]] std::string StateText() const;

  // ---- closing
  // Whether the window may close: the backup question in the current
  // period, "Ukončit program?", then the automatic safety copy.
  [[nodiscard]] bool FormCloseQuery();
  // An action that has ended the program's work closes without questions.
  void CloseWithoutQuestions() { close_without_questions_ = true; }
  void FormClose();
  [[nodiscard]] const std::string& HelpFile() const { return help_file_; }
  // The own tabs, the history, the lower panel and the window's bounds in
  // MainTab.ini of the suite (loaded at creation, saved when the window goes).
  void LoadSettings();
  void SaveSettings();

  // ---- running another program
  void hide_while_running() override;
  void after_run(bool keep_visible) override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  ui::TFFindMenu* find_menu_ = nullptr;
  void buildLayout();
  void buildMenuBar();
  void FormCreate();
  void applyPanel();
  [[nodiscard]] TStatusInputs readStatusInputs() const;
  void refreshMenuEnabling();

  TMzdyFormHooks hooks_;
  base::AppContext& context_;
  TStatusPanel panel_;
  int posl_stav_ = 0;
  bool activated_ = false;
  bool menu_refreshed_ = false;
  bool close_without_questions_ = false;
  bool settings_loaded_ = false;
  std::string help_file_;
  ui::TCustomKovraMenu* remembered_menu_ = nullptr;
  std::string global_win_dir_;
  std::string program_root_;
};

// The window's caption: "Mzdy  2026   " + program root + " " + company
// number + "   " + company name [+ " ... " + plant name].
[[nodiscard]] std::string MainWindowCaption(const std::string& program_root, const std::string& company_number,
                                            const std::string& company_name, const std::string& plant_name);

}  // namespace pel::mainwindow
