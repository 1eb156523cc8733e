// Writes the suite's fund code list TFONCONS.TAB from the table built into
// the program, the fund numbers filled in: fondconsgen <file>.
#include <cstdio>
#include <filesystem>
#include <span>

#include "payrolldata/accounting/fund_code_list.h"
#include "platform/files/shared_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fondconsgen <TFONCONS.TAB>\n");
    return 2;
  }
  const std::filesystem::path out(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  const auto bytes = pel::payrolldata::FundCodeListFile();
  if (!platform::write_file_atomically(out.string(), std::span<const std::uint8_t>(bytes))) {
    std::fprintf(stderr, "fondconsgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
