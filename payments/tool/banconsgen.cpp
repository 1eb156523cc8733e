// Writes the bank code list the suite ships (TBANCONS.TAB) from the built-in
// table of bank formats, so that the file and the program never disagree.
// Usage: banconsgen <output file>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "payrolldata/banks/BankCodeList.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: banconsgen <output file>\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path temporary = out.string() + ".tmp";
  const std::vector<std::uint8_t> image = pel::payrolldata::BankConsFileImage();
  {
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!f.flush()) {
      std::cerr << "banconsgen: cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, out, ec);
  if (ec) {
    std::cerr << "banconsgen: cannot put " << out << " in place: " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
