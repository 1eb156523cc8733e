#pragma once
// The payroll window's tile menus as the clerk sees them, the way she goes
// down them by keys to an action, and how she answers the program's own
// message boxes; for the end-to-end tests whose person (person.h) works
// the payroll program at the screen.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "codelists/forms/EmployeeList.h"
#include "core/text/S_STR.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "mainwindow/forms/FormMzdy.h"
#include "programs/e2e/tests/month_files.h"
#include "programs/e2e/tests/person.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/menu/TKMenu.h"

namespace pel::e2e {

// Where in the tile menus an action lies: the visible position of the item
// to choose in each menu level, from the first level down.
inline bool PathToAction(const ui::TKovraMenuCollection& items, int action, std::vector<int>& path) {
  for (int i = 0; i < items.VisibleCount(); ++i) {
    ui::TKovraMenuItem* item = items.GetVisibleItem(i);
    path.push_back(i);
    if (item->Action() == action && !item->HasSubmenu()) return true;
    if (item->HasSubmenu() && PathToAction(item->Submenu(), action, path)) return true;
    path.pop_back();
  }
  return false;
}

inline mainwindow::TMzdyForm* PayrollWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<mainwindow::TMzdyForm*>(w); form != nullptr && form->isVisible()) return form;
  return nullptr;
}

// The tile menus shown, from the window's own down to the last submenu open.
inline std::vector<ui::TCustomKovraMenu*> ShownMenus() {
  mainwindow::TMzdyForm* form = PayrollWindow();
  if (form == nullptr) return {};
  std::vector<ui::TCustomKovraMenu*> chain{form->KovraMenu1};
  while (chain.back()->ChildMenu() != nullptr && chain.back()->ChildMenu()->isVisible())
    chain.push_back(chain.back()->ChildMenu());
  return chain;
}

// What the menus shown hold, to see whether a choice changed them.
inline std::string MenusShown() {
  std::string shown;
  for (ui::TCustomKovraMenu* m : ShownMenus())
    shown += std::to_string(m->Items().VisibleCount()) + ":" +
             (m->Items().VisibleCount() > 0 ? m->Items().GetVisibleItem(0)->Caption() : "") + "/";
  return shown;
}

// What the person sees of the window in front, for the failure messages.
inline std::string FrontText(Person& p) {
  return p.Look([] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) w = QApplication::activeWindow();
    if (w == nullptr) return std::string("(no window)");
    std::string s = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() + " \"" +
                    w->windowTitle().toStdString() + "\"";
    s += ": " + Person::ShownText(w).left(400).toStdString();
    return s;
  });
}

// What is in front, with the time, into the test's output.
inline void Log(Person& p, const std::string& what) {
  static const auto start = std::chrono::steady_clock::now();
  const auto s = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[" << s / 1000.0 << " s] " << what << ": " << FrontText(p) << "\n";
}

// Waits until `done`, answering what message boxes come on the way by
// their usual answer (OK, then yes), their texts into `read` when given;
// false when it does not come.
inline bool AnswerUntil(Person& p, const std::function<bool()>& done, int ms = 15000,
                        std::vector<std::string>* read = nullptr) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (p.Look(done)) return true;
    if (p.Look([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; })) {
      if (read != nullptr) read->push_back(FrontText(p));
      Log(p, "answered");
      if (!p.Press("OK") && !p.Press("Ano")) p.Key(Qt::Key_Return);
    }
    Person::Pause(100);
  }
  return false;
}

// Waits until `done` has held a moment (the program's checks show their
// messages one after another), reading each message that comes on the way
// (its text into `read` when given): a question she answers by `answer`,
// a message she closes by its OK. False when `done` does not come.
inline bool ReadMessagesUntil(Person& p, const std::function<bool()>& done, const QString& answer,
                              std::vector<std::string>* read = nullptr, int ms = 15000) {
  const auto message = [] {
    QWidget* m = QApplication::activeModalWidget();
    return m != nullptr && (qobject_cast<QMessageBox*>(m) != nullptr || m->objectName() == QStringLiteral("F_Informuj"));
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int held = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (p.Look(done)) {
      if (++held >= 8) return true;
    } else {
      held = 0;
      if (p.Look(message)) {
        QWidget* const front = p.Look([] { return QApplication::activeModalWidget(); });
        if (read != nullptr) read->push_back(FrontText(p));
        Log(p, "read");
        if (!p.Press(answer) && !p.Press("OK")) p.Key(Qt::Key_Return);
        (void)p.WaitFor([front] { return QApplication::activeModalWidget() != front; }, 3000);
      }
    }
    Person::Pause(100);
  }
  return false;
}

// The start of the new month or the month back, confirmed: every question
// answered yes and every message read and closed until `told` was read;
// then whatever follows answered until no window is in front. The texts
// read, in their order.
inline std::vector<std::string> AnswerTheMonthsChange(Person& p, const std::string& told) {
  std::vector<std::string> read;
  bool seen = false;
  for (int i = 0; i < 100 && !seen; ++i) {
    if (!p.Look([] { return QApplication::activeModalWidget() != nullptr; })) {
      Person::Pause(150);
      continue;
    }
    // The archive copy's progress closes by itself when done: a key
    // meant for it would close the message that follows unread.
    if (p.Look([] { return QApplication::activeModalWidget()->objectName() == QStringLiteral("FormMMZVH"); })) {
      Person::Pause(150);
      continue;
    }
    const std::string front = FrontText(p);
    Log(p, "the month's change asks");
    read.push_back(front);
    seen = front.find(told) != std::string::npos;
    if (!p.Press("Ano") && !p.Press("OK")) p.Key(Qt::Key_Return);
    Person::Pause(300);
  }
  EXPECT_TRUE(seen) << "\"" << told << "\" was not shown";
  EXPECT_TRUE(AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr; })) << FrontText(p);
  return read;
}

// The computation chosen: its questions answered as the clerk decides
// (`answers`, the buttons she presses to them in their order; "Ne" to any
// after them), its messages read and closed until its closing message
// ("Výpočet proběhl ...") and whatever follows it. The texts she read, in
// their order.
inline std::vector<std::string> AnswerTheComputation(Person& p, const std::vector<QString>& answers = {}) {
  std::vector<std::string> read;
  std::size_t asked = 0;
  bool closing_seen = false;
  const auto modal = [] { return QApplication::activeModalWidget() != nullptr; };
  for (int i = 0; i < 600 && !closing_seen; ++i) {
    if (!p.Look(modal)) {
      if (!read.empty() && p.Look([] { return base::StartParams().GetState() == 2; })) {
        Person::Pause(300);
        if (!p.Look(modal)) break;
      }
      Person::Pause(100);
      continue;
    }
    const std::string front = FrontText(p);
    read.push_back(front);
    Log(p, "computation asks");
    if (read.size() < 4) p.Look([] { Shot("computation-asks"); });
    closing_seen = front.find("Výpočet proběhl") != std::string::npos;
    const bool question = p.Look([] {
      for (auto* b : QApplication::activeModalWidget()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')).trimmed() == QStringLiteral("Ne")) return true;
      return false;
    });
    if (question && asked < answers.size()) {
      const QString answer = answers[asked++];
      if (!p.Press(answer)) ADD_FAILURE() << "no \"" << answer.toStdString() << "\" to press: " << front;
    } else if (!p.Press("Ne") && !p.Press("OK")) {
      p.Key(Qt::Key_Escape);
    }
    Person::Pause(300);
  }
  EXPECT_TRUE(closing_seen) << ::testing::PrintToString(read);
  EXPECT_EQ(asked, answers.size()) << "fewer questions than answers: " << ::testing::PrintToString(read);
  return read;
}

// Opens a menu action by keys as the clerk does, in the menus her rights
// show: Esc back to the first level, a click into the
// tile menu when another control has the focus (a click on a menu without
// the focus only focuses it), then in each level the arrows to the tile
// that leads to the action and Enter.
inline bool OpenByKeys(Person& p, int action) {
  if (!p.WaitFor([] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; }, 10000)) {
    ADD_FAILURE() << "the payroll window is not in front: " << FrontText(p);
    return false;
  }
  // Back at the payroll window after the windows of the last action, she
  // clicks into it: the window system makes it the active one again.
  if (!p.Look([] { return QApplication::activeWindow() == PayrollWindow(); })) {
    p.Do([] {
      if (mainwindow::TMzdyForm* form = PayrollWindow()) form->activateWindow();
    });
    if (!p.WaitFor([] { return QApplication::activeWindow() == PayrollWindow(); }, 3000)) {
      ADD_FAILURE() << "the payroll window does not become active: " << FrontText(p);
      return false;
    }
  }
  // Esc closes the submenu in front; the menu bar's "1. Úroveň" all of
  // them when the focus is elsewhere.
  for (int i = 0; i < 10 && p.Look([] { return ShownMenus().size() > 1; }); ++i) {
    const std::string shown = MenusShown();
    p.Key(Qt::Key_Escape);
    if (!p.WaitFor([&] { return MenusShown() != shown; }, 1000)) (void)p.ClickMenuBar(QStringLiteral("1. Úroveň"));
  }
  if (!p.WaitFor([] { return ShownMenus().size() == 1; }, 3000)) {
    ADD_FAILURE() << "submenus left open: " << MenusShown();
    return false;
  }
  ui::TCustomKovraMenu* first = p.Look([] { return PayrollWindow()->KovraMenu1; });
  if (!p.Look([first] { return first->hasFocus(); })) {
    p.Click(first, p.Look([first] { return first->CellRect(1, 1).center(); }));
    if (!p.WaitFor([first] { return first->hasFocus(); }, 3000)) {
      ADD_FAILURE() << "the tile menu takes no focus: " << FrontText(p);
      return false;
    }
  }
  for (int level = 0; level < 10; ++level) {
    struct Tile {
      QPointer<ui::TCustomKovraMenu> menu;
      int position = 0;  // in the menu's visible items, from 1
      bool enabled = false, last = false;
      std::string caption, shown;
    };
    const Tile tile = p.Look([&] {
      Tile t;
      ui::TCustomKovraMenu* m = ShownMenus().back();
      t.shown = MenusShown();
      for (int i = 0; i < m->Items().VisibleCount(); ++i) {
        ui::TKovraMenuItem* item = m->Items().GetVisibleItem(i);
        std::vector<int> below;
        const bool leaf = item->Action() == action && !item->HasSubmenu();
        if (!leaf && !(item->HasSubmenu() && PathToAction(item->Submenu(), action, below))) continue;
        t.menu = m;
        t.position = i + 1;
        t.last = leaf;
        t.enabled = item->Enabled();
        t.caption = item->Caption();
        break;
      }
      return t;
    });
    if (tile.menu == nullptr) {
      ADD_FAILURE() << "no tile leads to action " << action << " in the menus shown: " << tile.shown;
      return false;
    }
    if (!tile.enabled) {
      ADD_FAILURE() << "\"" << tile.caption << "\" is disabled for the clerk";
      return false;
    }
    const QPointer<ui::TCustomKovraMenu> menu = tile.menu;
    const auto at = [&] { return menu && menu->ItemIndex() == tile.position; };
    p.Key(Qt::Key_Home);
    for (int step = 0; step < 200 && !p.Look(at); ++step) {
      const int now = p.Look([&] { return menu ? menu->ItemIndex() : tile.position; });
      p.Key(now < tile.position ? Qt::Key_Down : Qt::Key_Up);
    }
    if (!p.Look(at)) {
      ADD_FAILURE() << "the arrows did not reach \"" << tile.caption << "\"";
      return false;
    }
    p.Key(Qt::Key_Return);
    const auto changed = [&] {
      if (tile.last) return (menu && menu->ActionRunning()) || QApplication::activeModalWidget() != nullptr;
      return MenusShown() != tile.shown;
    };
    if (!p.WaitFor(changed, 5000)) {
      p.Look([] { Shot("enter-did-nothing"); });
      ADD_FAILURE() << "Enter on \"" << tile.caption << "\" did nothing: " << FrontText(p);
      return false;
    }
    if (tile.last) return true;
  }
  ADD_FAILURE() << "action " << action << " was not reached";
  return false;
}

// A grid of the month's input as the clerk types it, row by row: the
// grid's column and what she types into it, in the order she goes.
using GridRows = std::vector<std::vector<std::pair<std::string, std::string>>>;

// The screen of a grid of the month's input while it is open.
using GridScreen = tableview::TKovraRol* (*)();
inline tableview::TKovraRol* DeviationsGrid() { return editors::deviations::MonthlyDeviationsScreen(); }
inline tableview::TKovraRol* WageItemsGrid() { return editors::wageitems::WageItemScreen(); }

// The grid in front, after it was opened.
inline bool GridInFront(Person& p, GridScreen screen) {
  return p.WaitFor([screen] {
    auto* s = screen();
    return s != nullptr && s->Form && s->Form->isVisible() && QApplication::activeModalWidget() == s->Form.get();
  });
}

// What the grid shows in a row's column, trimmed as she reads it.
inline std::string GridCell(Person& p, GridScreen screen, const std::string& column, int row) {
  return p.Look([&] {
    auto* s = screen();
    return core::TrimSpaces(s->Form->Stringgrid->GetCells(s->ColumnIndexByName(column) + 1, row));
  });
}

// The rows typed into the grid in front as she types: editing
// on by Ctrl+E when it is off, a click into the first row's number cell,
// then a value and Tab to the next cell; Down and Home to the fresh row
// below. The warnings of the rows' checks on the way she reads and
// confirms; their texts.
inline std::vector<std::string> TypeGridRows(Person& p, GridScreen screen, const GridRows& rows) {
  if (!p.Look([screen] { return screen()->Form->Edit.EditMode(); }))
    p.Key(Qt::Key_E, Qt::ControlModifier);
  p.ClickAt(p.Look([screen] { return static_cast<QWidget*>(screen()->Form->Stringgrid); }),
            p.Look([screen] {
              auto* s = screen();
              return s->Form->Stringgrid->CellRect(s->ColumnIndexByName("Y1a") + 1, 1).center();
            }));
  // Where the cursor is and what has the focus, as she sees it.
  const auto cursor = [&] {
    return p.Look([screen] {
      auto* s = screen();
      auto& g = *s->Form->Stringgrid;
      QWidget* f = QApplication::focusWidget();
      return g.GetColumnName(g.Col()) + "/" + std::to_string(g.Row()) + " focus " +
             (f != nullptr ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString() : "none");
    });
  };
  std::vector<std::string> warnings;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const auto& [column, text] : rows[r]) {
      EXPECT_EQ(cursor().substr(0, column.size() + 1 + std::to_string(r + 1).size()),
                column + "/" + std::to_string(r + 1))
          << cursor();
      p.Type(QString::fromStdString(text));
      p.Key(Qt::Key_Tab);
      // A warning of the row's check she reads and confirms.
      if (p.WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, 400)) {
        warnings.push_back(FrontText(p));
        if (!p.Press("OK")) p.Key(Qt::Key_Return);
        EXPECT_TRUE(p.WaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr; }, 3000));
        // The box gone, the window system gives the grid's window back its
        // activity (the offscreen platform leaves no window active).
        if (!p.WaitFor([screen] { return QApplication::activeWindow() != nullptr; }, 1000))
          p.Do([screen] { screen()->Form->activateWindow(); });
      }
      // Tab leaves the cell for the next one of the grid, which keeps the focus.
      EXPECT_TRUE(p.WaitFor([screen] {
        auto* s = screen();
        return QApplication::focusWidget() == s->Form->Stringgrid;
      }, 3000)) << column << " of row " << r + 1 << ": " << cursor();
    }
    p.Key(Qt::Key_Down);
    p.Key(Qt::Key_Home);
  }
  // Every key where she typed it.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const auto& [column, text] : rows[r])
      EXPECT_EQ(GridCell(p, screen, column, static_cast<int>(r) + 1), text) << column << " of row " << r + 1;
  return warnings;
}

// The grid in front left by "Zavřít", answering how to leave it by the
// button `button` of the leaving dialog ("BtLeavSave" saves its rows,
// "BtMain" saves and passes them into the month's items); then whatever follows
// answered until the payroll window is in front again. False when the
// dialog does not come or the window does not return.
inline bool LeaveGrid(Person& p, const char* button) {
  if (!p.ClickMenuBar(QStringLiteral("Zavřít"))) {
    ADD_FAILURE() << "no Zavřít: " << FrontText(p);
    return false;
  }
  if (!p.WaitFor([] {
        QWidget* m = QApplication::activeModalWidget();
        return m != nullptr && m->objectName() == QStringLiteral("TOdchodPar");
      }, 5000)) {
    ADD_FAILURE() << "no leaving dialog: " << FrontText(p);
    return false;
  }
  p.Look([] { Shot("deviations-leave"); });
  const QString caption = p.Look([button] {
    auto* b = QApplication::activeModalWidget()->findChild<QAbstractButton*>(QString::fromLatin1(button));
    return b != nullptr && b->isEnabled() ? b->text().remove(QLatin1Char('&')) : QString();
  });
  if (caption.isEmpty() || !p.Press(caption)) {
    ADD_FAILURE() << button << " is not there to press: " << FrontText(p);
    return false;
  }
  return AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr && PayrollWindow() != nullptr; });
}

// The employee list in front, after it was opened or a window over it
// closed: what the checks on the way tell she reads and closes (their texts
// into `read` when given); then the list active, as the window system makes
// it when the windows over it are gone (the offscreen platform leaves no
// window active). False when the list does not come.
inline bool EmployeeListInFront(Person& p, std::vector<std::string>* read = nullptr, int ms = 30000) {
  const auto in_front = [] {
    auto* list = codelists::EmployeeListScreen();
    return list != nullptr && list->Form && list->Form->isVisible() && QApplication::activeModalWidget() == list->Form.get();
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!p.Look(in_front)) {
    if (std::chrono::steady_clock::now() > until) return false;
    QWidget* const front = p.Look([] { return QApplication::activeModalWidget(); });
    if (front == nullptr) {
      Person::Pause(100);
      continue;
    }
    // Every window in front but the list is one of the checks' or the
    // program's messages: read, then closed by its OK or yes, else Escape.
    if (read != nullptr) read->push_back(FrontText(p));
    Log(p, "before the list");
    if (!p.Press("OK") && !p.Press("Ano")) p.Key(Qt::Key_Escape);
    (void)p.WaitFor([front] { return QApplication::activeModalWidget() != front; }, 3000);
  }
  const auto active = [] { return QApplication::activeWindow() == codelists::EmployeeListScreen()->Form.get(); };
  if (!p.WaitFor(active, 1000)) p.Do([] { codelists::EmployeeListScreen()->Form->activateWindow(); });
  return p.WaitFor(active, 3000);
}

// The employee list closed by Escape, which the list takes from its grid:
// a click into the grid's current cell first when another control (the
// button she pressed last) has the focus; then what the closing asks is
// answered (its texts into `read`) until no window is in front.
inline bool CloseEmployeeList(Person& p, std::vector<std::string>* read = nullptr) {
  if (!EmployeeListInFront(p, read)) return false;
  const auto grid_focused = [] {
    return QApplication::focusWidget() == codelists::EmployeeListScreen()->Form->Stringgrid;
  };
  if (!p.Look(grid_focused)) {
    p.ClickAt(p.Look([] { return static_cast<QWidget*>(codelists::EmployeeListScreen()->Form->Stringgrid); }),
              p.Look([] {
                auto& g = *codelists::EmployeeListScreen()->Form->Stringgrid;
                return g.CellRect(g.Col(), g.Row()).center();
              }));
    if (!p.WaitFor(grid_focused, 3000)) return false;
  }
  p.Key(Qt::Key_Escape);
  return AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr; }, 15000, read);
}

// The master editor of the employee with the personal number `number`, in
// front, from the employee list in front: a click on her row, then
// "Kmenová data". False when she is not in the list or no editor comes.
inline bool OpenMasterEditorOf(Person& p, const std::string& number) {
  const auto [grid, cell, row] = p.Look([&number] {
    auto* list = codelists::EmployeeListScreen();
    auto& g = *list->Form->Stringgrid;
    const int col = list->ColumnIndexByName("Y1a") + 1;
    for (int r = 1; r < g.RowCount(); ++r)
      if (core::TrimSpaces(g.GetCells(col, r)) == number)
        return std::tuple(static_cast<QWidget*>(&g), g.CellRect(col, r).center(), r);
    return std::tuple(static_cast<QWidget*>(&g), QPoint(), 0);
  });
  if (row == 0) {
    ADD_FAILURE() << "employee " << number << " is not in the list";
    return false;
  }
  p.ClickAt(grid, cell);
  EXPECT_TRUE(p.WaitFor([row = row] { return codelists::EmployeeListScreen()->Form->Stringgrid->Row() == row; }, 3000));
  p.Click(p.Look([] { return codelists::EmployeeListScreen()->Form->findChild<QPushButton*>("BTkmenS"); }));
  if (p.WaitFor([] { return qobject_cast<editors::master::TF_Aktualizace_kmene*>(QApplication::activeModalWidget()) != nullptr; }))
    return true;
  ADD_FAILURE() << "no master editor: " << FrontText(p);
  return false;
}

// The new employee's entry form in front, by a click on the list's button.
inline bool OpenNewEmployeeEntry(Person& p) {
  p.Click(p.Look([] { return codelists::EmployeeListScreen()->Form->findChild<QPushButton*>("BtNovZam"); }));
  return p.WaitFor([] { return qobject_cast<editors::master::TF_ZavZam*>(QApplication::activeModalWidget()) != nullptr; });
}

// Each text typed into its field of the window in front, in their order,
// the field clicked into first.
inline void TypeIntoFields(Person& p, const std::vector<std::pair<const char*, const char*>>& fields) {
  for (const auto& [field, text] : fields) {
    EXPECT_TRUE(p.ClickInto(QString::fromLatin1(field))) << field << " " << FrontText(p);
    p.Type(QString::fromUtf8(text));
  }
}

// A page of the master editor in front, by a click on its tab.
inline bool OpenEditorPage(Person& p, const QString& caption) {
  QTabBar* bar = p.Look([]() -> QTabBar* {
    auto* pages = QApplication::activeModalWidget()->findChild<QTabWidget*>("PageControl1");
    return pages != nullptr ? pages->tabBar() : nullptr;
  });
  if (bar == nullptr) return false;
  const int index = p.Look([&] {
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i).remove(QLatin1Char('&')) == caption) return i;
    return -1;
  });
  if (index < 0) return false;
  p.Click(bar, p.Look([&] { return bar->tabRect(index).center(); }));
  return p.WaitFor([&] { return bar->currentIndex() == index; }, 3000);
}

}  // namespace pel::e2e
