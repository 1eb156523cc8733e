// Viewora: the stored-report viewer as a program of its own.
#include "tools/viewora/viewora.h"

int main(int argc, char** argv) { return pel::viewora::RunViewora(argc, argv); }
