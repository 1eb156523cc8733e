#pragma once
// The "Uložit jako" question of the export menus: a file of one kind, the
// proposed name in the proposed folder, the answer split back into both.

#include <string>

class QWidget;

namespace ui {

// Asks for the file to save; false when the user cancels. On an answer name
// is the chosen file's name and folder its folder, ending in '/' when
// folder_with_slash (the callers that join the two without one).
[[nodiscard]] bool AskSaveAs(QWidget* parent, std::string& name, std::string& folder, const std::string& extension,
                             bool folder_with_slash = false);

}  // namespace ui
