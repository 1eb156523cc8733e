#pragma once
// The lower pages of a module window (the fund module, the postal task):
// the items used last, three menus of the user's own items, the note, and
// the search of the module menu, with their pop-up menus. They keep copies
// of module-menu items by the main window's own-menu rules and live in
// MainTab.ini beside the main window's, under the module's key prefix
// ("Penvik_", "Courila_"), through the main window's settings functions and
// notes editor.

#include <QObject>
#include <functional>
#include <string>

class QCheckBox;
class QMenuBar;
class QTabWidget;
class QWidget;

namespace ui {
class TCustomKovraMenu;
class TFFindMenu;
class TFormPoznamka;
class TKovraMenu;
class TKovraMenuItem;
}  // namespace ui

namespace pel::payments::fundforms {

class TModuleMenuPages : public QObject {
 public:
  // Runs an item's command as the window does (its busy state, the status
  // bar); the history is the pages' business.
  using TRunItem = std::function<void(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item)>;

  TModuleMenuPages(QWidget* owner, ui::TKovraMenu& module_menu, std::string prefix, TRunItem run,
                   std::function<bool()> busy);
  ~TModuleMenuPages() override;

  QTabWidget* PageControlMenu;
  ui::TKovraMenu* HistorKMenu;
  QCheckBox* Chbnastavovatmenu;  // "Přenastavovat i v hlavním menu"
  ui::TKovraMenu* KMenuVlastni[3];
  ui::TFormPoznamka* Note;  // REPoznamka inside
  // The search's history file; the program's own by default.
  std::string FindHistoryPath;

  // An item run from the module menu goes on top of the history.
  void AddToHistory(ui::TKovraMenuItem& item);
  // The module menu's item selected last goes on top of own menu 1..3.
  void PridatVlastniPolozku(int tab);
  void OdstanPolozku();
  void PosunPolozku(int direction);  // -1 up, +1 down
  void PrejmenovatZ(const std::string& answer);
  void AskRenameOwnTab();
  [[nodiscard]] int ShownOwnTab() const;  // 1..3, 0 on another page
  // A copy chosen in an own menu or the search: runs only when its place
  // in the module menu opens.
  void OwnMenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item);
  // A copy chosen in the history: with the check box its place opens first.
  void HistoryAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item);
  // "Hledat položku menu": each item chosen runs, and the search opens
  // again until it is closed without a choice.
  void SearchModuleMenu();
  [[nodiscard]] ui::TFFindMenu* FindMenuDialog() const { return find_menu_; }
  // The copies take the enabled state of their module-menu items.
  void SyncEnabled();

  // Once at the window's creation and its end.
  void LoadSettings();
  void SaveSettings();

 private:
  [[nodiscard]] ui::TKovraMenu* OwnMenu(int n) const { return n >= 1 && n <= 3 ? KMenuVlastni[n - 1] : nullptr; }
  QWidget* owner_;
  ui::TKovraMenu& module_menu_;
  std::string prefix_;
  TRunItem run_;
  std::function<bool()> busy_;
  ui::TCustomKovraMenu* selected_menu_ = nullptr;
  ui::TFFindMenu* find_menu_ = nullptr;
  std::string ini_path_;
  int company_ = 1;
};

// The "Tisk" menu (the window printed through the print dialog), "&Konec"
// (which calls `end`) and the version bar in the menu bar's corner, which
// both module windows end their menu bar with.
void AddPrintEndAndVersion(QWidget* window, QMenuBar* bar, const char* print_object_name,
                           const std::function<void()>& end, const std::function<void()>& version);

}  // namespace pel::payments::fundforms
