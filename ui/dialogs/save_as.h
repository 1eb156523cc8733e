#pragma once
// The save questions of the forms: "Uložit jako" of the export menus (a
// file of one kind, the proposed name in the proposed folder, the answer
// split back into both), and the question of a form closed with changes.

#include <functional>
#include <string>

class QWidget;

namespace ui {

// Asks for the file to save; false when the user cancels. On an answer name
// is the chosen file's name and folder its folder, ending in '/' when
// folder_with_slash (the callers that join the two without one).
[[nodiscard]] bool AskSaveAs(QWidget* parent, std::string& name, std::string& folder, const std::string& extension,
                             bool folder_with_slash = false);

// The "Dotaz" of a form closed with unsaved changes (Yes, No, Cancel; Yes
// first): Yes saves, No leaves the changes unsaved, Cancel keeps the form
// open. True when the form may close (after Yes, when the save succeeded).
[[nodiscard]] bool MayCloseAfterSaveQuestion(const std::string& question, const std::function<bool()>& save);

}  // namespace ui
