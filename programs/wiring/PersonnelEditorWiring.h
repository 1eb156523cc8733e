#pragma once
// The personnel data editor's pages from their own folders, with the history
// and code-list screens the courses page opens.

namespace pel::programs {

void InstallPersonnelEditorPages();

}  // namespace pel::programs
