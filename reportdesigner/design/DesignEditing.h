#pragma once
// The designer's editing of the paper without its windows: the tools and
// what they insert, the selection (the current element and the marks of a
// multiple selection), moving and sizing by keys and by typed coordinates,
// aligning to the raster, the stacking order, deleting, the clipboard's
// element blocks and the zoom. Each finished change is one step of the
// model's change history; the window only shows what this decides.
//
// Sections are numbered 0 report header, 1 page header, 2 body, 3 report
// footer, 4 page footer, then 5 + 2k and 6 + 2k the header and footer of
// group k. Lengths are hundredths of an inch.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "reportdesigner/design/DesignModel.h"

namespace pel::reportdesigner::design {

using Element = reportengine::TSiReportElement;

// Step codes of the change history used here.
enum TStepCode : int {
  kStepInsert = 1, kStepDelete = 3, kStepSections = 4, kStepSectionHeight = 5, kStepMove = 7,
  kStepCut = 12, kStepPaste = 13, kStepUnits = 16
};

// Tool codes (the tags of the palette's actions): 0 the pointer, 1..8 the
// graphic tools, 2000 data field, 4000 label, 6000 parameter, 8000 + n
// system variable n, 10000 user function, 12000 detail report.
inline constexpr int kToolPointer = 0;

// The marker of an element block on the clipboard.
inline constexpr const char* kBlockMarker = "PravelEditor";

// The zoom levels of the zoom box and their factors.
[[nodiscard]] const std::vector<std::string>& ZoomItems();
[[nodiscard]] double ZoomLevelFactor(int level);

// snap(v, s) = round(s × round(v ÷ s)), halves to even; a step not above 0
// leaves the value.
[[nodiscard]] int SnapToStep(int value, double step);

// The section letter of a new element's line: Z H T K P for the fixed
// sections, then S for the odd and U for the even group sections.
[[nodiscard]] std::string SectionLetter(int section);

// A clipboard text split into its parts; false when it is no element block
// (fewer than four lines or a first line other than the marker).
struct TElementBlock {
  int ref_left = 0, ref_top = 0;
  int current = -1;  // position of the current element's line, -1 none
  std::vector<std::string> lines;  // element lines with the section code "X"
};
[[nodiscard]] bool ParseElementBlock(const std::string& text, TElementBlock& block);
[[nodiscard]] std::string ElementBlockText(const TElementBlock& block);

class TDesignEditor {
 public:
  // The question asked before a deletion: true for Yes.
  using Ask = std::function<bool(const std::string& question)>;

  explicit TDesignEditor(TDesignModel& model);

  [[nodiscard]] TDesignModel& Model() { return model_; }

  // ---- sections ----
  [[nodiscard]] int SectionCount() const { return 5 + 2 * static_cast<int>(model_.groups.size()); }
  [[nodiscard]] TDesignSection* SectionAt(int section);
  // The section holding the element; -1 when none.
  [[nodiscard]] int SectionOf(const Element* e) const;
  // The paper's width: the printable width of the page.
  [[nodiscard]] int PaperWidth() const;

  // ---- descriptive names ----
  [[nodiscard]] std::string ElementCaption(int kind, int reference) const;
  [[nodiscard]] std::string ElementCaption(const Element& e) const;

  // ---- tools ----
  int tool = kToolPointer;
  bool paste_mode = false;
  // The choosers' current entries: the item chooser (data field, label,
  // parameter; user function uses function_choice), the group chooser
  // (0-based, -1 none), the detail chooser (-1 none).
  int item_choice = 0, function_choice = -1, group_choice = -1, detail_choice = -1;
  // Chooses a tool: the selection is cleared and paste mode ends.
  void ChooseTool(int code);
  // The element kind a tool inserts (0 for the pointer or an unknown code).
  [[nodiscard]] static int KindOfTool(int code);
  // The line (with its section letter) a click of the current tool at
  // (x, y) in the section makes.
  [[nodiscard]] std::string InsertLine(int section, int x, int y) const;
  // A click at (x, y) in a section: paste in paste mode, insert with a tool,
  // clear the selection with the pointer. Answers the inserted element.
  Element* InsertElementAt(int section, int x, int y, const std::string& clipboard = {});

  // ---- selection ----
  [[nodiscard]] Element* Current() const { return current_; }
  [[nodiscard]] int SelectedCount() const { return selected_count_; }
  [[nodiscard]] bool IsMarked(const Element* e) const { return marked_.count(e) > 0; }
  void SelectElement(Element* e);
  void AddToSelection(Element* e);
  void RemoveFromSelection(Element* e);
  void ClearSelection();
  // Whether the element commands (delete, properties, cut, copy, the
  // coordinate edits, the stacking order) are on: a current element exists.
  [[nodiscard]] bool ElementCommandsEnabled() const { return current_ != nullptr; }
  // The current element and the marked ones, in the paper's order.
  [[nodiscard]] std::vector<Element*> SelectedElements() const;

  // ---- moving and sizing ----
  // Moves the current and marked elements (truncated new positions, kept
  // inside their sections unless the settings allow leaving them); one
  // "posun prvku" step. Nothing without a current element.
  bool MoveSelection(double down, double across);
  bool ResizeSelection(double down, double across);
  // Moves the selected elements other than the current one (dragging).
  void MoveOtherSelected(int across, int down);
  // The step of Ctrl+Shift+arrow: step X across, step Y down.
  [[nodiscard]] double StepX() const { return model_.settings.step_x; }
  [[nodiscard]] double StepY() const { return model_.settings.step_y; }
  // A typed coordinate (0 left, 1 top, 2 width, 3 height) in the display
  // unit; text that is not a whole number keeps the value. False when
  // nothing changed.
  bool SetCoordinate(int which, const std::string& text);
  // The coordinate of the current element as its edit shows it.
  [[nodiscard]] std::string CoordinateText(int which) const;

  // ---- raster ----
  // Aligns one element; true when anything changed (no step recorded).
  bool SnapToRaster(Element& e);
  // "Vyrovnat vše do rastru" / "Vyrovnat vybrané": one "posun prvku" step.
  void AlignAllToRaster();
  void AlignSelectedToRaster();
  // The unit of the coordinates; "změna měrných jednotek" when asked.
  void SetUnits(int unit, bool record);

  // ---- stacking order (no step, not marked modified) ----
  void BringToFront();
  void SendToBack();

  // ---- deleting ----
  // Asks as the settings say; false when nothing was deleted.
  bool DeleteSelectedElements(const Ask& ask);

  // ---- clipboard ----
  // The element block of the current element's section (its current and
  // marked elements); empty without a current element. The block is kept
  // in the editor's own buffer too.
  std::string CopySelection();
  std::string CutSelection();
  [[nodiscard]] bool HasBuffer() const { return has_buffer_; }
  // Pastes the clipboard's block (or the own buffer when the clipboard
  // holds none) into the section moved to (x, y); "vložení z úschovy" is
  // recorded even when nothing was there. Paste mode ends.
  std::vector<Element*> PasteAt(int section, int x, int y, const std::string& clipboard);
  // "Vložit z úschovy": pointer tool, selection cleared; toggles paste mode.
  void BeginPaste();

  // ---- zoom ----
  [[nodiscard]] int ZoomLevel() const { return zoom_level_; }
  void SetZoom(int level);

  // ---- sections ----
  // A section's new height: a group section's is stored in the group
  // record; "změna výšky oddílu" is recorded.
  void SectionHeightChanged(int section, int height);

  // After the paper was read again (undo, redo, a new template): no
  // element pointer is kept.
  void Forget();

 private:
  [[nodiscard]] const DesignerSettings& Settings() const;
  void ClampIntoSection(Element& e, const TDesignSection& s) const;
  void Remove(Element* e);

  TDesignModel& model_;
  Element* current_ = nullptr;
  std::set<const Element*> marked_;
  int selected_count_ = 0;
  TElementBlock buffer_;
  bool has_buffer_ = false;
  int zoom_level_ = 6;
};

}  // namespace pel::reportdesigner::design
