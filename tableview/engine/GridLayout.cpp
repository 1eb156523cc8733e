/*
 * Works out sizes and names only; no window is touched. ComputeSizing adds up the natural size of
 * the data, caps it at the work area and then derives position and smallest drag size from the
 * capped result, so its steps depend on their order. ComposeForm turns kind numbers into frame and
 * menu class names, and MenuPlacement takes such a menu name with the form kind and tells its
 * place in the bar. The functions share no state, and a kind without a case leaves its names empty
 * instead of failing.
 */
#include "tableview/engine/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pel::tableview {

namespace {

// Signed overflow is undefined in C++, so it is caught before the result can be used; Mul does the
// same for products.
int Add(int a, int b) {
  int r = 0;
  if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("integer overflow while sizing the form");
  return r;
}

int Mul(int a, int b) {
  int r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("integer overflow while sizing the form");
  return r;
}

// Halves to even, as the form's rounding does.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

bool OneOf(const std::string& s, std::initializer_list<const char*> ids) {
  return std::any_of(ids.begin(), ids.end(), [&](const char* id) { return s == id; });
}

bool KindIn(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

TSizingResult ComputeSizing(const TSizingInput& in) {
  TSizingResult r;
  // Columns of 50, 100 and 80 give 10 + 230 + 30 = 270, raised to the minimum width if that is
  // larger. Rows of 24, 20 and 20 give 10 + 25 + 21 + 21 = 77, one extra pixel for each row.
  int w = 10;
  for (int cw : in.col_widths) w = Add(w, cw);
  w = Add(w, 30);
  if (in.min_width > w) w = in.min_width;
  int h = 10;
  for (int rh : in.row_heights) h = Add(h, Add(rh, 1));
  const int rows = static_cast<int>(in.row_heights.size());
  const int row0 = in.row_heights.empty() ? in.default_row_height : in.row_heights.front();
  // Short tables of these ids get room for further rows, measured by the header's height: with a
  // header of 24 the form grows by 15 * 24 = 360 here, by 240 in the next group.
  if (rows < 5 && OneOf(in.table_id, {"W24T", "W10T", "W12T", "W70T"})) h = Add(h, Mul(15, row0));
  if (rows < 5 && OneOf(in.table_id, {"W44T", "W45T", "W46T"})) h = Add(h, Mul(10, row0));

  const int aw = in.area.width, ah = in.area.height;
  r.min_width = std::min(in.min_width, aw);
  const int x = Add(w, in.right_panel_width);
  // The border counts against the area: with a width of 1000 and a border of 16, an x of 984 or
  // more gives a client width of 984, so the outer width is exactly 1000.
  r.client_w = Add(x, in.border_w) >= aw ? aw - in.border_w : std::max(x, r.min_width);
  const int y = Add(Add(Add(h, in.frame_heights), 30), in.default_row_height);
  r.client_h = Add(y, in.border_h) >= ah ? ah - in.border_h : y;
  r.width = Add(r.client_w, in.border_w);
  r.height = Add(r.client_h, in.border_h) - 30;

  // A hidden, minimized or maximized form leaves top unset, which tells the caller not to move it
  // vertically. Otherwise the height used is the one the form will really have: the computed one
  // only when it is fitted.
  if (in.visible && !in.minimized && !in.maximized) {
    const int height = in.fit_size ? r.height : in.current_height;
    if (in.auto_center) r.top = in.area.top + RoundHalfEven((ah - height) / 2.0);
    else if (in.current_top + height > in.area.top + ah) r.top = in.area.top + ah - height;
    else r.top = in.current_top;
  }
  // A form that fills the area sits at its left edge; a narrower one is centred, so 286 in 1000
  // starts 357 to the right of it.
  if (r.width < aw) {
    r.left = in.area.left + RoundHalfEven((aw - r.width) / 2.0);
  } else {
    r.left = in.area.left;
    r.width = aw;
  }
  r.apply_size = in.fit_size && !in.maximized;
  // Many columns let the form be dragged narrower than its data: an outer width of 600 gives 605 -
  // 150 = 455, one of 1100 gives 1105 - 300 = 805. The larger limit has to be tested first, as
  // such a width passes both.
  r.min_track_w = Add(r.width, 5);
  if (in.col_widths.size() > 5) {
    if (r.min_track_w > 1000) r.min_track_w -= 300;
    else if (r.min_track_w > 500) r.min_track_w -= 150;
  }
  // Same idea for the height, without the 5 added. The row count includes the header, so this
  // starts at 20 data rows: 600 becomes 400, 1040 becomes 640.
  r.min_track_h = r.height;
  if (rows > 20) {
    if (r.min_track_h > 1000) r.min_track_h -= 400;
    else if (r.min_track_h > 500) r.min_track_h -= 200;
  }
  // left is computed in any case; this flag decides whether it counts. Without automatic centring
  // only the first sizing moves the form sideways, so a place the user chose later is kept.
  r.apply_left = (!in.sized_once || in.auto_center) && !in.minimized && !in.maximized && in.visible;
  return r;
}

TFormComposition ComposeForm(int form_kind, const TFrameChoice& choice, bool big_font) {
  TFormComposition c;
  const int k = form_kind;
  // Selection frame and menus are chosen independently: kind 24 has a menu but no selection frame,
  // kinds 5, 10, 18 and 22 the reverse.
  if (k == 3) c.selection_frame = "TFrameVyber";
  else if (k == 5) c.selection_frame = "TFrameVyber2";
  else if (KindIn(k, {6, 7, 13, 14, 16, 20, 21, 23, 25, 33, 34, 35, 36, 37})) c.selection_frame = "TFrameVyber3";
  else if (k == 10 || k == 18) c.selection_frame = "TFrameVyber5";
  else if (k == 22) c.selection_frame = "TFrameVyber7";
  else if (KindIn(k, {-22, -8, -12})) c.selection_frame = "TFrameVyber4";
  else if (k == -11) c.selection_frame = "TFrameVyber6";
  // Kinds 7 and 23 keep the frame's own three columns.
  c.selection_mirrors_grid = KindIn(k, {5, 6, 13, 14, 16, 20, 21, 25, 33, 34, 35, 36, 37, 10, 18});

  if (k == 7 || k == 23) c.menus = {"TExportMenu2"};
  else if (k == 13 || k == 20) c.menus = {"TExportMenu", "TExportMenu13"};
  else if (k == 35) c.menus = {"TExportMenu", "TExportMenu16"};
  else if (k == 36 || k == 37) c.menus = {"TExportMenu", "TExportMenu17"};
  else if (KindIn(k, {6, 14, 16, 21, 24, 25, 33, 34})) c.menus = {"TExportMenu"};
  else if (k == -3) c.menus = {"TImporttMenu"};
  else if (k == -4) c.menus = {"TImporttMenu2"};
  else if (k == -13) c.menus = {"TImporttMenu3"};
  else if (k == -16) c.menus = {"TImporttMenu4"};
  else if (k == -17) c.menus = {"TImporttMenu5"};
  else if (k == -18) c.menus = {"TImporttMenu6"};
  else if (k == -19) c.menus = {"TImportMenu14"};
  else if (k == -20) c.menus = {"TImportMenu15"};
  else if (k == -22) c.menus = {"TImporttMenu9"};
  else if (k == -8) c.menus = {"TExportMenu3"};
  else if (k == -12) c.menus = {"TExportMenu7"};
  else if (k == -11) c.menus = {"TExportMenu6"};
  else if (k == -9) c.menus = {"TExportMenu4"};
  c.prefer_employee_id = k == 16;
  c.skip_item = KindIn(k, {-3, -4, -18});

  // The braced lists below fill the struct by position (selected, all, checked, cancel,
  // all_disabled, checked_hidden), so reordering its fields would rebind buttons without a compile
  // error. Flags left out are false.
  TTopFrameButtons& b = c.top_buttons;
  switch (choice.top_kind) {
    case 1:
      // Esc in the title frame's edit switch closes the form.
      c.top_frame = "TFrameMain";
      b.cancel = "MZavritClick";
      break;
    case 2:
    case 8: c.top_frame = "TFrameTisk"; b = {"PovolitTisk", "VyberVsechnyRadky", "OznacZatrhleRadky", "MZavritClick"}; break;
    case 3: c.top_frame = "TFrameTisk"; b = {"PovolitTisk", "", "", "MZavritClick", true, true}; break;
    case 4:
      c.top_frame = "TFrameTisk";
      b = {"PovolitTiskNoClose", "VyberVsechnyRadkyNoClose", "VyberVsechnyZatrhleRadkyNoClose", "MZavritClick"};
      break;
    case 5: c.top_frame = "TFrameTisk"; b = {"PovolitTiskNoClose", "", "", "MZavritClick", true, true}; break;
    case 6:
      c.top_frame = "TFrameTisk";
      b = {"PovolitTiskNoCloseDeselect", "VyberVsechnyRadkyNoClose", "VyberVsechnyZatrhleRadkyNoClose",
           "MZavritClick"};
      break;
    case 7:
      c.top_frame = "TFrameTisk";
      b = {"PovolitTiskNoClose", "VyberVsechnyRadkyNoClose", "", "MZavritClick", false, true};
      break;
    case 9: c.top_frame = "TFrameSave"; break;
    case 10: c.top_frame = "TFrameTisk10"; break;
    default: break;
  }
  c.upper_frame = choice.upper_frame;
  c.header_strip = choice.header_strip;
  c.left_frame = choice.left_frame;
  c.right_frame = !choice.no_right_frame;

  // Unlike top kind 0, which brings no frame, bottom kind 0 is a real choice, so a default
  // TFrameChoice still gets a lower frame. The font size matters for kind 4 alone.
  switch (choice.bottom_kind) {
    case 0:
    case 2: c.bottom_frame = "TFrameDolniS"; break;
    case 1:
    case 3: c.bottom_frame = "TFrameDolni2S"; break;
    case 4: c.bottom_frame = big_font ? "TFrameKmenVelke" : "TFrameKmen"; break;
    case 5: c.bottom_frame = "TFrameDolni3S"; break;
    case 6: c.bottom_frame = "TFrameDolni4S"; break;
    case 7: c.bottom_frame = "TFrameDolni5S"; break;
    case 8:
    case 17:
    case 18:
    case 19:
    case 21: c.bottom_frame = "TFrameMail"; break;
    case 9: c.bottom_frame = "TFrameDazud"; break;
    case 10: c.bottom_frame = "TFrameRocDan"; break;
    case 11: c.bottom_frame = "TFrameKmenDazud"; break;
    case 12: c.bottom_frame = "TFramVybKmUd"; break;
    case 13:
    case 33: c.bottom_frame = "TFrameDokladyDazud"; break;
    case 14: c.bottom_frame = "TFrameKmenArchiv"; break;
    case 15: c.bottom_frame = "TFramVybMzdUd"; break;
    case 16: c.bottom_frame = "TFrameSrazKmen"; break;
    case 20: c.bottom_frame = "TFrameFbrx"; break;
    case 23: c.bottom_frame = "TFrameDolni10S"; break;
    case 24: c.bottom_frame = "TFrameJMHZ"; break;
    default: break;
  }
  return c;
}

TMenuPlacement MenuPlacement(int form_kind, const std::string& menu) {
  const int k = form_kind;
  TMenuPlacement p;
  // The order of the tests matters: the prefix also covers the "TImportt..." names, and the exact
  // export names must come before the general "TExportMenu" prefix, which would match them too. An
  // unknown name keeps -1 and mode 0.
  if (menu.rfind("TImport", 0) == 0) {
    p.bar_at = 4;
  } else if (menu == "TExportMenu") {
    p.bar_at = 0;
    if (k == 14) p.mode = 1;
    else if (k == 16) p.mode = 4;
    else if (k == 25) p.mode = 25;
  } else if (menu == "TExportMenu17") {
    // Kind 37 takes one entry of it into the main menu, not the menu.
    if (k != 37) p.bar_at = 0;
  } else if (menu == "TExportMenu4") {
    p.bar_at = -1;  // its entries go to the pop-up
  } else if (menu.rfind("TExportMenu", 0) == 0) {
    p.bar_at = 0;
  }
  return p;
}

}  // namespace pel::tableview
