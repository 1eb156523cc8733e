#pragma once
// A property tree printed as a table on a printer chosen in the print
// dialog: a header row of the column captions on every page, then as many
// rows as fit. The settings hold for the whole program.

#include <string>

namespace pel::filings::jmhz::forms {

class TPropertyTree;

// Placeholders for empty captions and cells ("[Col %d]", "[%d,%d]").
void SetTreePrintCaptionEmptyColumns(bool on);
// The frame of the printed area, "VST PRINT START" and the page labels.
void SetTreePrintFrameAndLabels(bool on);
// An empty name keeps the tree's font, a size of 0 or less its size.
void SetTreePrintFont(const std::string& name, int size);
// Puts every setting back as at start.
void ResetTreePrintSettings();

// Asks for the printer and prints the tree as one job; false when the
// dialog was cancelled or the job could not start. A missing tree raises
// std::invalid_argument "Neplatný strom.".
bool PrintVirtualTree(TPropertyTree* tree);

// The forms' "Tisk": Arial 8, both switches off, the print, both switches
// off again; an error is shown.
bool PrintTreeCommand(TPropertyTree& tree);

}  // namespace pel::filings::jmhz::forms
