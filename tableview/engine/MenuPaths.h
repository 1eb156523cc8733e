#pragma once
// The menu path of an installation task number: the menu's text and, after
// "->", the item that starts the function. Window captions and list-screen
// header lines name the running function by it.

#include <string>

namespace pel::tableview {

// The path of the task number; "Kovradesk" for a number without one.
[[nodiscard]] std::string MenuPathText(int task_number);

}  // namespace pel::tableview
