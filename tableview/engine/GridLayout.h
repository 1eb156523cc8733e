#pragma once
// The grid edit form's layout without its window: the sizing rule that
// fits the form to its data and to the work area, and which frames and
// menus of other subsystems each form kind, top-frame kind and
// bottom-frame kind brings (the window builds them through a factory).

#include <optional>
#include <string>
#include <vector>

namespace pel::tableview {

struct TWorkArea {
  int left = 0, top = 0, width = 0, height = 0;
};

struct TSizingInput {
  TWorkArea area;
  int border_w = 0, border_h = 0;  // Width - ClientWidth, Height - ClientHeight
  std::vector<int> col_widths;     // every column, fixed ones included
  std::vector<int> row_heights;    // every row, the header included
  int default_row_height = 24;
  std::string table_id;
  int min_width = 100;  // `FMinWidth`
  int right_panel_width = 0;
  int frame_heights = 0;  // upper, selection and lower frames
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool auto_center = true;  // "Automaticky centrovat "
  bool fit_size = true;     // "Přizpůsobovat velikosti tabulky"
  int current_top = 0;
  int current_height = 0;
  bool sized_once = false;
};

struct TSizingResult {
  int client_w = 0, client_h = 0;
  int width = 0, height = 0;  // NW, NH
  std::optional<int> top;     // when the form is placed vertically
  int left = 0;
  bool apply_size = false;
  bool apply_left = false;
  int min_width = 0;  // `FMinWidth` after the rule
  int min_track_w = 0, min_track_h = 0;
};

// `NastavRozmery`; throws std::overflow_error when a sum overflows.
[[nodiscard]] TSizingResult ComputeSizing(const TSizingInput& in);

// Which frames the form is composed of. The names are the frame and menu
// classes of the subsystems that build them.
struct TFrameChoice {
  int top_kind = 0;
  bool upper_frame = false;
  bool left_frame = false;
  bool no_right_frame = false;
  int bottom_kind = 0;
  bool header_strip = false;
};

// The operations a top frame's buttons run (empty: unbound).
struct TTopFrameButtons {
  std::string selected, all, checked, cancel;
  bool all_disabled = false, checked_hidden = false;
};

struct TFormComposition {
  std::string selection_frame;     // e.g. "TFrameVyber3"; empty for none
  // The selection frame's header grid takes as many columns as the grid
  // has data columns.
  bool selection_mirrors_grid = false;
  std::vector<std::string> menus;  // export and import menus
  std::string top_frame;
  TTopFrameButtons top_buttons;
  bool upper_frame = false, header_strip = false, left_frame = false, right_frame = false;
  std::string bottom_frame;
  bool prefer_employee_id = false;  // row keys (form kind 16)
  // The forms that import rows offer skipping the personal-number column.
  bool skip_item = false;
};

[[nodiscard]] TFormComposition ComposeForm(int form_kind, const TFrameChoice& choice, bool big_font);

// Where an export or import menu of a form kind goes in the main menu bar
// (-1: not inserted, its entries only; 0 first; 4 the fifth entry) and the
// mode it is handed before that.
struct TMenuPlacement {
  int bar_at = -1;
  int mode = 0;
};
[[nodiscard]] TMenuPlacement MenuPlacement(int form_kind, const std::string& menu);

}  // namespace pel::tableview
