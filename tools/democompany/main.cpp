// democompany: the demo's sample company (see democompany.h).
#include <string>
#include <vector>

#include "tools/democompany/democompany.h"

int main(int argc, char** argv) {
  return pel::tools::RunDemoCompany(std::vector<std::string>(argv, argv + argc));
}
