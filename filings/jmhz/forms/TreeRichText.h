#pragma once
// A property tree written as text into a rich-text box, for the viewer:
// the table layout (one line per row, the cells split by tabs or " | ") or
// the indented one (the title indented by the row's level, then the other
// cells). The settings hold for the whole program.

#include <string>
#include <vector>

class QTextEdit;

namespace pel::filings::jmhz::forms {

class TPropertyTree;

// At start: header line on, the table layout, 4 spaces per level. Every
// row is written, one of blanks too, and the columns are parted by tabs.
void SetTreeTextWithHeader(bool on);
// 1 the indented layout; anything else the table layout.
void SetTreeTextLayoutMode(int mode);
// Spaces per tree level of the indented layout; a negative value counts as 0.
void SetTreeTextIndentWidth(int spaces);
// Puts every setting back as at start.
void ResetTreeTextSettings();

// Replaces the box's content with the tree as text: every node in tree
// order when all_nodes is true, else the shown ones (ancestors expanded,
// not hidden). A missing tree or box raises std::invalid_argument.
void VSTToRichEdit(TPropertyTree* tree, QTextEdit* box, bool all_nodes);

// The lines the forms' "Do prohlížečky" command hands to the viewer: the
// shown rows in the indented layout, 2 spaces per level, no header line,
// written into a hidden box in Arial 8.
[[nodiscard]] std::vector<std::string> TreeViewerLines(TPropertyTree& tree);
// The command itself: the lines shown as the report "Informační text".
bool ShowTreeInViewer(TPropertyTree& tree);

}  // namespace pel::filings::jmhz::forms
