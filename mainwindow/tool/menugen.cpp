// menugen: writes the main tile menu's text source as the component resource
// the tile menu loads.  Usage: menugen <source> <target>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/engine/MenuDefinition.h"
#include "platform/files/shared_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: menugen <source> <target>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "menugen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    const std::string bytes = pel::mainwindow::WriteMenuResource(pel::mainwindow::ParseMenuSource(text.str()));
    std::error_code ec;
    const std::filesystem::path target(argv[2]);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (!platform::write_file_atomically(argv[2], std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
      std::cerr << "menugen: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const pel::mainwindow::MenuSourceError& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
