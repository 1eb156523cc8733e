// Writes the binary data-field definition files from their readable sources:
//   dfdgen --out <folder> <source.txt> ...
// Each source names its own file; a source that breaks a rule stops the
// build with the file, line and rule.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "records/dfd/DFDSource.h"

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      sources.push_back(arg);
    }
  }
  if (out.empty()) {
    std::cerr << "usage: dfdgen --out <folder> <source.txt> ...\n";
    return 2;
  }
  try {
    for (const std::string& path : sources) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::cerr << path << ": cannot open\n";
        return 1;
      }
      std::ostringstream text;
      text << in.rdbuf();
      const auto source = pel::records::ParseDfdSource(text.str(), path);
      (void)pel::records::WriteDfdFile(source, out);
    }
  } catch (const std::exception& e) {
    std::cerr << "dfdgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
