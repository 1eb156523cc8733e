#pragma once
// What the tax filings' new/edited file pairs share: the edited file is
// read whenever it exists, and a new file saved by its editor takes the
// edited name when the editor lets it go.

#include <string>

namespace pel::filings::tax {

// The edited file when it exists (in any case of its name), else the new one.
[[nodiscard]] std::string ChooseCurrentFile(const std::string& new_path, const std::string& edited_path);
// Whether both paths name the same file.
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);
// Moves the new file onto the edited name; a failure is told as a
// non-critical error (the saved data stay in the new file, where the next
// load still finds them). True when moved.
bool FinishEditedMove(const std::string& new_path, const std::string& edited_path);

}  // namespace pel::filings::tax
