#pragma once
// The report "Informační text": any text a screen shows, or any list of
// text lines, printed through the report engine. The in-memory job puts the
// whole text into one cell and a fixed template prints that cell across the
// page body.
//
// The engine layer knows no widgets: a window hands over what its text box
// shows (font, charset, lines) as a TInfoTextBox.

#include <iosfwd>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"

namespace pel::printtemplates {

// What a rich-edit box shows, as far as the report prints it.
struct TInfoTextBox {
  std::string FontName = "Arial";
  int Charset = 238;
  std::vector<std::string> Lines;
};

// The in-memory job: row mode, one row whose only cell is the whole text.
class TMemKovraSes : public TExtKovraSes {
 public:
  explicit TMemKovraSes(TLayoutBuilder builder) : TExtKovraSes(std::move(builder), nullptr, false) {}
  void CollectRows(int view) override;
};

// Prints the text of a box (size 8, the box's font); false with the
// "no data" box when there is none.
bool ShowInfoTextReport(const TInfoTextBox* edit, bool open_in_viewer);
// Prints the lines in "Courier New" 8 and turns page numbering on for the
// rest of the run; false with the "no data" box for none or no lines.
bool ShowInfoTextListReport(const std::vector<std::string>* lines, bool open_in_viewer);
// Frees the job of the last information-text report.
void FreeInfoTextReport();
// The job of the report that ran last (null when freed or none ran).
[[nodiscard]] TMemKovraSes* InfoTextJob();

// The layout builder: the text of the box that is being printed.
void BuildInfoTextLayout(std::ostream& out);
// The run-wide page-numbering switch (off at start).
[[nodiscard]] bool InfoTextPageNumbering();
void SetInfoTextPageNumbering(bool on);

// Registers the report with the report dispatcher (it has no unit name, so
// it is keyed by its number).
void RegisterInfoTextReport();


}  // namespace pel::printtemplates
