// shots: pictures of the window programs on the sample company.
#include <string>
#include <vector>

#include "programs/shots/shots.h"

int main(int argc, char** argv) { return pel::tools::RunShots(std::vector<std::string>(argv, argv + argc)); }
