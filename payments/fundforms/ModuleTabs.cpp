#include "payments/fundforms/ModuleTabs.h"

#include <QAction>
#include <QPushButton>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "mainwindow/engine/MainTabSettings.h"
#include "mainwindow/forms/OwnMenus.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/menu/FindMenu.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"
#include "ui/viewers/FPoznamka.h"

namespace pel::payments::fundforms {

namespace moduletabs_detail {

QString QM(const char* s) { return QString::fromUtf8(s); }

QAction* NamedAction(QObject* parent, const char* name, const char* caption) {
  auto* a = new QAction(QM(caption), parent);
  a->setObjectName(QM(name));
  return a;
}

// The copies of a menu, top to bottom.
std::vector<int> ActionsOf(ui::TKovraMenu* menu) {
  std::vector<int> v;
  for (int i = 0; i < menu->Items().Count(); ++i) v.push_back(menu->Items().Items(i)->Action());
  return v;
}

// The pale yellow of the lists, as the windows were drawn.
void PaintList(ui::TKovraMenu* menu) {
  menu->ShowMenuFrame = false;
  menu->setAutoFillBackground(true);
  QPalette p = menu->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 202));
  menu->setPalette(p);
}

}  // namespace moduletabs_detail

using moduletabs_detail::NamedAction;
using moduletabs_detail::QM;

TModuleMenuPages::TModuleMenuPages(QWidget* owner, ui::TKovraMenu& module_menu, std::string prefix, TRunItem run,
                                   std::function<bool()> busy)
    : QObject(owner),
      owner_(owner),
      module_menu_(module_menu),
      prefix_(std::move(prefix)),
      run_(std::move(run)),
      busy_(std::move(busy)) {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    ini_path_ = sp->GetGlobalWinDir() + mainwindow::kMainTabFileName;
    company_ = sp->GetCompanyNumber();
  }
  std::error_code ec;
  FindHistoryPath = ui::FindMenuHistoryPath(std::filesystem::read_symlink("/proc/self/exe", ec).string());

  PageControlMenu = new QTabWidget(owner);
  PageControlMenu->setObjectName(QStringLiteral("PageControlMenu"));
  auto* history_tab = new QWidget;
  history_tab->setObjectName(QStringLiteral("TSHistorie"));
  auto* hl = new QVBoxLayout(history_tab);
  HistorKMenu = new ui::TKovraMenu(history_tab);
  HistorKMenu->setObjectName(QStringLiteral("HistorKMenu"));
  moduletabs_detail::PaintList(HistorKMenu);
  hl->addWidget(HistorKMenu);
  Chbnastavovatmenu = new QCheckBox(QM("Přenastavovat i v hlavním menu"), history_tab);
  Chbnastavovatmenu->setObjectName(QStringLiteral("Chbnastavovatmenu"));
  Chbnastavovatmenu->setChecked(true);
  hl->addWidget(Chbnastavovatmenu);
  PageControlMenu->addTab(history_tab, QM("Naposledy použité"));
  for (int n = 1; n <= 3; ++n) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TSVL%1").arg(n));
    auto* l = new QVBoxLayout(tab);
    ui::TKovraMenu* own = new ui::TKovraMenu(tab);
    own->setObjectName(QStringLiteral("KMenuVlastni%1").arg(n));
    moduletabs_detail::PaintList(own);
    l->addWidget(own);
    KMenuVlastni[n - 1] = own;
    PageControlMenu->addTab(tab, QM("Vlastní (%1)").arg(n));
  }
  auto* note_tab = new QWidget;
  note_tab->setObjectName(QStringLiteral("TSPoznamka"));
  auto* nl = new QVBoxLayout(note_tab);
  ui::NotesSettings notes;
  notes.ini_path = ini_path_;
  notes.company = company_;
  notes.key_prefix = prefix_;
  notes.pieces_only = true;
  Note = new ui::TFormPoznamka(std::move(notes), false, note_tab);
  Note->setWindowFlags(Qt::Widget);
  // Kept when the window goes, not by a button of its own.
  Note->BtSavePoznamka->hide();
  Note->BtReload->hide();
  Note->ChBStayOnTheTop->hide();
  nl->addWidget(Note);
  PageControlMenu->addTab(note_tab, QM("        Poznámka                  "));

  // The note's pop-up: the editing commands before the editor's own font
  // and print items.
  QTextEdit* editor = Note->REPoznamka;
  editor->setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* first = editor->actions().isEmpty() ? nullptr : editor->actions().first();
  const struct {
    const char* name;
    const char* caption;
    QKeySequence keys;
    void (QTextEdit::*slot)();
  } edits[] = {{"EditUndo", "&Předchozí", QKeySequence::Undo, &QTextEdit::undo},
               {"EditCut", "Vyj&mout", QKeySequence::Cut, &QTextEdit::cut},
               {"EditCopy", "&Kopírovat", QKeySequence::Copy, &QTextEdit::copy},
               {"EditPaste", "&Vložit", QKeySequence::Paste, &QTextEdit::paste}};
  for (const auto& e : edits) {
    QAction* a = NamedAction(editor, e.name, e.caption);
    a->setShortcut(e.keys);
    connect(a, &QAction::triggered, editor, e.slot);
    editor->insertAction(first, a);
  }

  // The module menu's pop-up: the search and the additions to the own menus.
  module_menu_.setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* search = NamedAction(&module_menu_, "Hledatpolokumenu1", "Hledat položku menu");
  search->setStatusTip(QM("Projde v hlavním menu položky a vyhledá dle zadání"));
  connect(search, &QAction::triggered, this, [this] { SearchModuleMenu(); });
  module_menu_.addAction(search);
  for (int n = 1; n <= 3; ++n) {
    QAction* add = new QAction(QM("Přidat položku menu do vlastní (%1)").arg(n), &module_menu_);
    add->setObjectName(QStringLiteral("PridatVlastni%1").arg(n));
    connect(add, &QAction::triggered, this, [this, n] { PridatVlastniPolozku(n); });
    module_menu_.addAction(add);
  }
  module_menu_.OnSelectCell = [this](int, int, bool&) { selected_menu_ = &module_menu_; };
  // The own menus' pop-up.
  for (ui::TKovraMenu* own : KMenuVlastni) {
    own->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto item = [this, own](const char* name, const char* caption, std::function<void()> command) {
      QAction* a = NamedAction(own, name, caption);
      connect(a, &QAction::triggered, this, std::move(command));
      own->addAction(a);
    };
    item("OdstanPolozku", "Odstranit položku", [this] { OdstanPolozku(); });
    item("PosunPolozkuNahoru", "Posunout položku nahorů", [this] { PosunPolozku(-1); });
    item("Posunoutpolokudol1", "Posunout položku dolů", [this] { PosunPolozku(1); });
    item("PrejmenovatZ", "Přejmenova záložku", [this] { AskRenameOwnTab(); });
    own->OnMenuAction = [this](ui::TCustomKovraMenu* m, int a, ui::TKovraMenuItem* i) { OwnMenuAction(m, a, i); };
  }
  HistorKMenu->OnMenuAction = [this](ui::TCustomKovraMenu* m, int a, ui::TKovraMenuItem* i) { HistoryAction(m, a, i); };
}

TModuleMenuPages::~TModuleMenuPages() = default;

void TModuleMenuPages::AddToHistory(ui::TKovraMenuItem& item) {
  mainwindow::AddRunItemToHistory(item, module_menu_.Items(), HistorKMenu->Items());
  HistorKMenu->setVisible(true);
  HistorKMenu->update();
}

void TModuleMenuPages::PridatVlastniPolozku(int tab) {
  ui::TKovraMenu* target = OwnMenu(tab);
  if (target != nullptr && selected_menu_ != nullptr) {
    if (ui::TKovraMenuItem* item = selected_menu_->Items().GetVisibleItem(selected_menu_->ItemIndex() - 1)) {
      target->setVisible(true);
      mainwindow::AddToMenuList(*item, target->Items(), 0);
      target->update();
    }
  }
  // The click that opened the pop-up must not run a tile afterwards.
  module_menu_.CanMouseUp = false;
}

int TModuleMenuPages::ShownOwnTab() const {
  const int i = PageControlMenu->currentIndex();
  return i >= 1 && i <= 3 ? i : 0;
}

void TModuleMenuPages::OdstanPolozku() {
  ui::TKovraMenu* own = OwnMenu(ShownOwnTab());
  if (own == nullptr || own->Items().Count() == 0) return;
  own->Items().Delete(std::max(0, own->ItemIndex() - 1));
  own->CanMouseUp = false;
  own->update();
}

void TModuleMenuPages::PosunPolozku(int direction) {
  ui::TKovraMenu* own = OwnMenu(ShownOwnTab());
  if (own == nullptr) return;
  const int at = own->ItemIndex() - 1;
  if (mainwindow::MoveOwnMenuItem(own->Items(), at, direction)) own->setItemIndex(at + 1 + direction);
  own->update();
}

void TModuleMenuPages::PrejmenovatZ(const std::string& answer) {
  const int n = ShownOwnTab();
  if (n != 0) PageControlMenu->setTabText(n, QString::fromStdString(mainwindow::OwnTabCaption(answer, n)));
}

void TModuleMenuPages::AskRenameOwnTab() {
  const int n = ShownOwnTab();
  if (n == 0) return;
  platform::TextRequest request;
  request.caption = "Změna názvu";
  request.prompt = "Zadejte nový název záložky";
  request.initial = PageControlMenu->tabText(n).toStdString();
  if (const auto answer = platform::dialog_host().ask_text(request)) PrejmenovatZ(*answer);
}

void TModuleMenuPages::OwnMenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
  if ((busy_ && busy_()) || item == nullptr || !item->Enabled()) return;
  if (!module_menu_.OpenItemByIndexPath(item)) return;
  if (run_) run_(menu, action, item);
  SyncEnabled();
}

void TModuleMenuPages::HistoryAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
  if ((busy_ && busy_()) || item == nullptr || !item->Enabled()) return;
  if (Chbnastavovatmenu->isChecked() && !module_menu_.OpenItemByIndexPath(item)) return;
  try {
    if (run_) run_(menu, action, item);
  } catch (...) {
    // A command tells its own failure; the history stays usable.
  }
  SyncEnabled();
}

void TModuleMenuPages::SearchModuleMenu() {
  if (find_menu_ == nullptr) {
    find_menu_ = new ui::TFFindMenu(owner_, FindHistoryPath);
  } else {
    mainwindow::SyncOwnMenuEnabled(find_menu_->pouzite->Items(), module_menu_.Items());
  }
  find_menu_->Menu = &module_menu_;
  find_menu_->OnChosenSubmenu = [this](ui::TCustomKovraMenu* m, int a, ui::TKovraMenuItem* i) {
    OwnMenuAction(m, a, i);
  };
  find_menu_->ClearResult();
  if (find_menu_->isVisible()) return;
  while (find_menu_->exec() == QDialog::Accepted && find_menu_->ChosenAction != -1) {
    OwnMenuAction(find_menu_->ChosenMenu, find_menu_->ChosenAction, find_menu_->ChosenItem);
    mainwindow::SyncOwnMenuEnabled(find_menu_->pouzite->Items(), module_menu_.Items());
    find_menu_->ClearResult();
  }
}

void TModuleMenuPages::SyncEnabled() {
  for (ui::TKovraMenu* list : {HistorKMenu, KMenuVlastni[0], KMenuVlastni[1], KMenuVlastni[2]}) {
    mainwindow::SyncOwnMenuEnabled(list->Items(), module_menu_.Items());
    list->update();
  }
}

void TModuleMenuPages::LoadSettings() {
  Note->LoadSetPoznamka(false);
  if (ini_path_.empty()) return;
  mainwindow::TModuleTabSettings s;
  const auto menu_has = [this](int action) {
    return mainwindow::FindMenuItemDeep(module_menu_.Items(), action) != nullptr;
  };
  if (!mainwindow::LoadModuleTabSettings(ini_path_, company_, prefix_, s, menu_has)) return;
  // The stored lists run top to bottom; each insertion puts its item on top.
  const auto fill = [this](std::vector<int> actions, ui::TKovraMenu* menu) {
    std::reverse(actions.begin(), actions.end());
    mainwindow::FillMenuFromActionList(actions, module_menu_.Items(), menu->Items());
  };
  fill(s.history, HistorKMenu);
  for (int n = 1; n <= 3; ++n) {
    fill(s.own[static_cast<std::size_t>(n - 1)].actions, KMenuVlastni[n - 1]);
    PageControlMenu->setTabText(n, QString::fromStdString(s.own[static_cast<std::size_t>(n - 1)].caption));
  }
  Chbnastavovatmenu->setChecked(s.ChbnastavovatMenu);
  if (s.PageControlMenuIndex >= 0 && s.PageControlMenuIndex < PageControlMenu->count())
    PageControlMenu->setCurrentIndex(s.PageControlMenuIndex);
  SyncEnabled();
}

void TModuleMenuPages::SaveSettings() {
  if (ini_path_.empty()) return;
  mainwindow::TModuleTabSettings s;
  s.history = moduletabs_detail::ActionsOf(HistorKMenu);
  for (int n = 1; n <= 3; ++n) {
    s.own[static_cast<std::size_t>(n - 1)].actions = moduletabs_detail::ActionsOf(KMenuVlastni[n - 1]);
    s.own[static_cast<std::size_t>(n - 1)].caption = PageControlMenu->tabText(n).toStdString();
  }
  s.ChbnastavovatMenu = Chbnastavovatmenu->isChecked();
  s.PageControlMenuIndex = PageControlMenu->currentIndex();
  // Errors are left unsaid: the window is going.
  (void)mainwindow::SaveModuleTabSettings(ini_path_, company_, prefix_, s);
  if (Note->BtSavePoznamka->isEnabled()) (void)Note->SavePoznamka(ini_path_, 0);
}

void AddPrintEndAndVersion(QWidget* window, QMenuBar* bar, const char* print_object_name,
                           const std::function<void()>& end, const std::function<void()>& version) {
  QMenu* print = bar->addMenu("Tisk");
  QAction* print_form = print->addAction("Tisk Formuláře");
  print_form->setObjectName(print_object_name);
  QObject::connect(print_form, &QAction::triggered, window, [window] { ui::PrintFormWithDialog(window); });
  QAction* close_item = bar->addAction("&Konec");
  close_item->setObjectName("MKonec");
  close_item->setToolTip("Ukončení Mezd");
  QObject::connect(close_item, &QAction::triggered, window, end);
  auto* version_bar = new QMenuBar(bar);
  QAction* version_item = version_bar->addAction("&Verze     ");
  version_item->setObjectName("MVerze");
  version_item->setToolTip("Verze  Programu");
  QObject::connect(version_item, &QAction::triggered, window, version);
  bar->setCornerWidget(version_bar);
}

}  // namespace pel::payments::fundforms
