#pragma once
// What the report designer edits, without its windows: the paper's five
// fixed sections and the groups with their sections, the elements in them,
// the user functions and the design settings, read from and written to the
// definition text of the report engine. The definition text is the only
// form a design is handed back to the engine in, stored in and restored
// from; every change ends with the paper written into a fresh snapshot of
// the change history.
//
// Page settings go through the engine's current page settings, print
// columns and column gap through the definition, as the engine's own
// reader keeps them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reportdesigner/design/ChangeHistory.h"

namespace pel::reportengine {
class TSestavaTyp;
class TSiReportElement;
}  // namespace pel::reportengine

namespace pel::reportdesigner::design {

struct DesignerSettings;

// Section codes of the element lines, by fixed section index (report
// header, page header, body, report footer, page footer).
inline constexpr std::array<const char*, 5> kSectionCodes = {"Z", "H", "T", "K", "P"};

struct TDesignSection {
  bool visible = false;
  int height = 0;  // hundredths of an inch
  // Page-break flags, bits 0 and 1 (their meaning depends on the section).
  int flags = 0;
  std::vector<std::unique_ptr<reportengine::TSiReportElement>> elements;  // stacking order
};

// A group on the paper: its number is its 0-based position.
struct TPolSkupE {
  int number = 0;
  std::string expression;
  bool new_page = false;
  TDesignSection header, footer;
};

// A user function as its F line carries it.
struct TDesignFunction {
  std::string name, description;
  int result_type = 0;  // 0 numeric, 1 text
  std::string initial_value = "0";
  int reset_at = 0;     // 0 report, 1 page, 2 onwards the groups
  std::string expression;
  int further = 0;      // 0 none, 1 count, 2 sum, 3 average, 4 min, 5 max, 6 and 7 deviations
  int width = 15, decimals = 2;
  int format = 2;       // 0 General, 1 Exponent, 2 Fixed, 3 Number, 4 Currency
  bool operator==(const TDesignFunction&) const = default;
};

// The design settings the I lines carry beside the sections and groups.
struct TDesignSettings {
  std::string description;
  std::array<int, 3> version = {6, 50, 10};
  int unit = 0;          // display unit index
  int raster_kind = 0;   // 0 graphic, 1 character
  int raster_x = 8, raster_y = 8;  // in the display unit (character raster: the steps truncated)
  int line_pitch = 0, char_pitch = 1;
  bool show_raster = true, align_raster = true;
  // The raster steps in hundredths of an inch.
  double step_x = 8.0, step_y = 8.0;
  bool own_background = false, print_background = false, not_whole_paper = false;
  int bg_left = 0, bg_top = 0, bg_width = 0, bg_height = 0;
  std::string bg_file;
  bool operator==(const TDesignSettings&) const = default;
};

class TDesignModel {
 public:
  // The definition the designer edits: the owner of the elements, the
  // keeper of columns and details. It must outlive the model.
  explicit TDesignModel(reportengine::TSestavaTyp& definition);
  ~TDesignModel();
  TDesignModel(const TDesignModel&) = delete;
  TDesignModel& operator=(const TDesignModel&) = delete;

  [[nodiscard]] reportengine::TSestavaTyp& Definition() const { return definition_; }

  // Writes the whole design into text (cleared first); true.
  bool WriteTemplate(TPredloha& text) const;
  // Builds groups, functions, settings and elements from text onto the
  // paper; reading never fails: unknown lines are skipped and missing
  // numbers take their defaults. Settings without an I line stay as they
  // were. Call ClearPaper first unless the paper is empty.
  bool ReadTemplate(const TPredloha& text);
  // Removes the functions and groups (last first) and the elements of the
  // five fixed sections.
  void ClearPaper();

  // The paper written and handed to the definition, which reads it as its
  // own text (the only way a design goes back to the engine).
  void HandBack();
  // Snapshot 0 becomes the definition's current text and is read onto the
  // cleared paper; the history length follows the settings.
  bool LoadBaseVariant();
  // A change with step code 1..16: a new snapshot under the step's name
  // holds the paper written anew; the design is marked modified.
  void RecordChange(int code);
  // Back or forward one snapshot, read onto a cleared paper; false when
  // there is nothing to undo or redo.
  bool Undo();
  bool Redo();
  // The history length of the settings (when a definition is loaded and
  // after the settings dialog closes, confirmed or not).
  void ApplyHistoryLength();
  // After a successful save: only the current snapshot stays unless the
  // settings keep the steps; the modified mark is cleared.
  void Saved();

  [[nodiscard]] TListVariant& History() { return history_; }
  [[nodiscard]] const TListVariant& History() const { return history_; }
  [[nodiscard]] bool Modified() const { return modified_; }
  void SetModified(bool m) { modified_ = m; }

  // The fixed sections by index 0..4 and the groups in order.
  std::array<TDesignSection, 5> sections;
  std::vector<std::unique_ptr<TPolSkupE>> groups;
  std::vector<TDesignFunction> functions;
  TDesignSettings settings;
  // The description of the definition is kept whatever an I line says.
  bool fixed_description = false;
  // The designer's settings record (the process-wide one unless set).
  DesignerSettings* designer_settings = nullptr;

  // Helpers of the paper.
  TPolSkupE& AddGroup(int number, const std::string& expression, bool header_visible, int header_height,
                      bool footer_visible, int footer_height, bool new_page);
  // An element read from an element line without its section code.
  reportengine::TSiReportElement& CreateElementFromLine(TDesignSection& section, const std::string& line);
  // The unit index and the graphic raster steps that follow from it.
  void SetUnits(int unit);

 private:
  void ApplyRasterSteps();
  [[nodiscard]] const DesignerSettings& Settings() const;

  reportengine::TSestavaTyp& definition_;
  TListVariant history_;
  bool modified_ = false;
};

// A group expression as the designer reads it: a plain field name becomes
// "#name", a number n becomes "#n+1", anything else stays.
[[nodiscard]] std::string NormaliseGroupExpression(const std::string& expression);
// A text doubled inside and put between double quotes.
[[nodiscard]] std::string QuotedField(const std::string& text);

}  // namespace pel::reportdesigner::design
