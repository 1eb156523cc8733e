#pragma once
// The layout proposal of the new-report wizard: from the chosen data fields,
// their order and a style it writes a complete first definition text
// (section sizes, units, raster, title, date, labels, data elements, rules
// and page number) that the designer then edits. No windows here; the
// wizard's dialog lives in forms/.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::reportengine {
class TSestavaTyp;
}

namespace pel::reportdesigner::wizard {

// The designer settings the proposal takes (the designer window fills them
// from its settings record); the defaults are those of a fresh settings file.
struct WizardStyle {
  std::int32_t row_height = 20;       // default element height
  std::string font_name = "Arial";
  std::int32_t font_size = 10;
  std::int32_t font_colour = 0;       // standard colour index 0..15 or an RGB value
  std::int32_t font_style = 0;        // 1 bold, 2 italic, 4 underline, 8 strike-out
  std::int32_t charset = 1;
  std::int32_t units = 0;             // display unit index
  std::int32_t raster_x = 8, raster_y = 8;
};

// One data field of the definition as the wizard needs it.
struct WizardField {
  std::string name;         // as listed: the field's number when it has no name
  std::string description;
  std::int32_t width = 10;  // display width in characters
  std::int32_t alignment = 0;
};

// What the definition offers: its fields in field-number order, and whether
// it is a detail report (no page head and page foot of its own).
struct WizardSource {
  std::vector<WizardField> fields;
  bool detail = false;
};

// What the person chose in the dialog.
struct WizardChoice {
  std::vector<std::string> chosen;  // field names in output order
  bool column_style = true;         // false: one field per row
  bool refer_by_name = false;       // data elements name their field
  bool labels = true;               // a label for every data element
  bool labels_as_text = false;      // fixed texts instead of description elements
};

// The fields of a definition: names as the list shows them (a nameless
// field by its number), descriptions, and the width and alignment a bound
// report gives (10 characters, left, for a definition without data).
[[nodiscard]] WizardSource WizardSourceOf(reportengine::TSestavaTyp& definition);

// The four layouts: each appends its element lines to `lines` and puts the
// five section lines at positions 0 to 4. W and Hp are the printable width
// and height of the paper in hundredths of an inch.
void GenerateColumnLayout(std::vector<std::string>& lines, const WizardSource& source,
                          const WizardChoice& choice, const WizardStyle& style, std::int32_t W,
                          std::int32_t Hp);
void GenerateRowLayout(std::vector<std::string>& lines, const WizardSource& source,
                       const WizardChoice& choice, const WizardStyle& style, std::int32_t W, std::int32_t Hp);
void GenerateDetailColumnLayout(std::vector<std::string>& lines, const WizardSource& source,
                                const WizardChoice& choice, const WizardStyle& style, std::int32_t W,
                                std::int32_t Hp);
void GenerateDetailRowLayout(std::vector<std::string>& lines, const WizardSource& source,
                             const WizardChoice& choice, const WizardStyle& style, std::int32_t W,
                             std::int32_t Hp);

// The layout for the definition's kind and the chosen style, then the unit
// line and the raster line ahead of the section lines: the text begins
// "I,5,<unit>", "I,6,0,<raster x>,<raster y>", the five "I,3" lines.
void GenerateDefinition(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                        const WizardStyle& style, std::int32_t W, std::int32_t Hp);

}  // namespace pel::reportdesigner::wizard
