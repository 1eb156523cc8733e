#pragma once
// The main tile menu's definition: our own text source (one item a line:
// the menu action number or "-", the caption, optionally " | " and the hint;
// two blanks of indentation per submenu level), which the build writes as
// the component resource "Menu.res" that the tile menu loads
// (TCustomKovraMenu::LoadFromFile).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/engine/MenuRights.h"

namespace pel::mainwindow {

class MenuSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MenuNode {
  int action = -1;
  std::string caption;  // UTF-8
  std::string hint;
  int image_index = -1;
  bool enabled = true;
  std::vector<MenuNode> children;
};

// The items of a source text; MenuSourceError names the line of a fault.
[[nodiscard]] std::vector<MenuNode> ParseMenuSource(std::string_view text);

// The component resource of a tile menu "KovraMenu1" holding the items
// (the "TPF0" property stream, texts as UTF-8).
[[nodiscard]] std::string WriteMenuResource(const std::vector<MenuNode>& items);

// Every action number of the items and their submenus, in tree order.
[[nodiscard]] std::vector<int> MenuActionNumbers(const std::vector<MenuNode>& items);


}  // namespace pel::mainwindow
