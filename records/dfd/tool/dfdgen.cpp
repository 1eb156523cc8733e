// Writes the binary data-field definition files from their readable sources
// and the headers of typed field constants from the record kinds' layout
// texts:
//   dfdgen --out <folder> <source.txt> ...
//   dfdgen --layouts <folder> [--definitions <folder>] <layout.txt> ...
// (the definition sources give the items that a linked kind's fields meet
// and the items of its item table)
// Each source names its own file, each layout its own kind; a text that
// breaks a rule stops the build with the file, line and rule.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "records/dfd/DFDSource.h"
#include "records/dfd/RecordLayout.h"

int main(int argc, char** argv) {
  std::string out, layouts_out, definitions;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--layouts" && i + 1 < argc) {
      layouts_out = argv[++i];
    } else if (arg == "--definitions" && i + 1 < argc) {
      definitions = argv[++i];
    } else {
      sources.push_back(arg);
    }
  }
  if (out.empty() == layouts_out.empty()) {
    std::cerr << "usage: dfdgen --out <folder> <source.txt> ...\n"
                 "       dfdgen --layouts <folder> [--definitions <folder>] <layout.txt> ...\n";
    return 2;
  }
  try {
    pel::records::ItemPlaces items;
    pel::records::ItemTables tables;
    if (!definitions.empty()) {
      items = pel::records::DefinitionSourceItems(definitions);
      tables = pel::records::DefinitionSourceItemTables(definitions);
    }
    for (const std::string& path : sources) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::cerr << path << ": cannot open\n";
        return 1;
      }
      std::ostringstream text;
      text << in.rdbuf();
      if (!out.empty()) {
        const auto source = pel::records::ParseDfdSource(text.str(), path);
        (void)pel::records::WriteDfdFile(source, out);
      } else {
        const auto layout = pel::records::ParseRecordLayout(text.str(), path);
        // The build knows a kind's header by the name of its text.
        if (std::filesystem::path(path).stem().string() != layout.kind) {
          std::cerr << path << ": the text of kind \"" << layout.kind << "\" must be named " << layout.kind
                    << ".txt\n";
          return 1;
        }
        // The header names its text from the source tree's root down.
        std::string shown = path;
        if (const auto at = shown.rfind("records/definitions/"); at != std::string::npos) shown.erase(0, at);
        (void)pel::records::WriteRecordLayoutHeader(layout, shown, layouts_out, items, tables);
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "dfdgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
