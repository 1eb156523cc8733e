#pragma once
// Where the company's help file "Kovradesk.chm" lies: the folder of the
// company parameter VP014, or the year's GLOBAL\WIN folder when that one
// does not exist.

#include <string>

namespace pel::mainwindow {

[[nodiscard]] std::string CompanyHelpFile();

// The program's help file, which the help contexts open; a window that
// brings its own sets it when it opens.
[[nodiscard]] std::string& ApplicationHelpFile();

}  // namespace pel::mainwindow
