#pragma once
// The command table of the tile menus: every menu action number of the
// payroll program's menus with the program name and the command text that
// the command parser (TCommandParser::UkazExeSestavu) receives for it. The
// main menu, the own tabs and the history run one and the same table.

#include <span>

namespace pel::mainwindow {

enum class ActionKind : int {
  Router = 1,        // "Tallyhub.exe" with "R0 ...": the action-code router, no exclusive lock
  RouterLocked = 2,  // "Tallyhub.exe" without "R0": the router under the exclusive lock
  Runner = 3,        // "LAUNVIX.EXE" with a former program's name: a built-in month-cycle action
  Program = 4,       // another program of the suite, started or restored by the parser
};

struct MenuAction {
  int number;           // menu action number
  ActionKind kind;
  const char* program;  // program name as the command parser takes it
  const char* command;  // command text
};

// All rows in ascending order of the action number.
[[nodiscard]] std::span<const MenuAction> MenuActions();
// The row of an action number; nullptr when the number has none.
[[nodiscard]] const MenuAction* FindMenuAction(int number);

}  // namespace pel::mainwindow
