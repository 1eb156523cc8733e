// The computation console: everything happens in the application object.
#include <string>
#include <vector>

#include "vypoc/run/GorvaxProgram.h"

int main(int argc, char** argv) {
  return pel::vypoc::RunGorvaxProgram(std::vector<std::string>(argv, argv + argc));
}
