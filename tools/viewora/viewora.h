#pragma once
// Viewora: the program that shows one stored report in the stored-report
// viewer. Its only argument is the file to show; a missing argument or a
// name that is no existing file shows the empty viewer.
//
// With PEL_DIALOG_HOST=console the messages go to the console. With
// PEL_VIEWORA_SHOW_ONCE=<file> the program lays the pages out, writes
// "pages=<count>" and "title=<title>" lines into that file and ends, so that
// tests and scripts can run it without anyone at the screen.

namespace pel::viewora {

// The whole run (argv[0] the program itself). Exit code 0.
int RunViewora(int& argc, char** argv);

}  // namespace pel::viewora
