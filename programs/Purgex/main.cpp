// Purgex: deletes the file named on the command line from its own folder.
#include <string>
#include <vector>

#include "tools/smallprograms/small_programs.h"
#include "platform/process/process.h"

int main(int argc, char** argv) {
  return pel::smallprograms::RunPurgex(std::vector<std::string>(argv, argv + argc),
                                   platform::own_program_path().parent_path());
}
