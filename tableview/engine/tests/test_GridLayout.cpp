/*
 * Checks how a grid form is sized and placed, which frames and menus it is composed of, and where
 * its menus go. The sizing tests start from one ordinary input, change a few fields and work out
 * the expected pixels from the layout sums. The composition and menu tests are tables keyed by
 * form kind. All the functions return plain results, so no window is needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tableview/engine/GridLayout.h"

using namespace pel::tableview;

namespace {

// The baseline: a work area given as left, top, width and height, a border of 16 by 39, and equal
// columns and rows. Several expected numbers below are built on these values, so changing one here
// shifts them.
TSizingInput Input(int cols, int col_width, int rows, int row_height = 20) {
  TSizingInput in;
  in.area = {0, 0, 1920, 1040};
  in.border_w = 16;
  in.border_h = 39;
  in.col_widths.assign(static_cast<std::size_t>(cols), col_width);
  in.row_heights.assign(static_cast<std::size_t>(rows), row_height);
  in.default_row_height = 20;
  in.visible = true;
  return in;
}

}  // namespace

TEST(GridLayout, HeightRoomOfSmallNamedTables) {
  struct Case {
    const char* table;
    int rows;
    int extra;
  } cases[] = {{"W24T", 3, 15 * 20}, {"W24T", 5, 0}, {"W45T", 4, 10 * 20}, {"W99T", 3, 0}};
  const int plain3 = ComputeSizing(Input(3, 100, 3)).client_h;
  const int plain5 = ComputeSizing(Input(3, 100, 5)).client_h;
  // The extra room depends on both table and row count: W24T gets 300 with 3 rows and none with 5.
  // For W45T with 4 rows the sum is 123 + 21 + 200 = 344.
  for (const auto& c : cases) {
    TSizingInput in = Input(3, 100, c.rows);
    in.table_id = c.table;
    EXPECT_EQ(ComputeSizing(in).client_h, (c.rows == 5 ? plain5 : plain3 + (c.rows - 3) * 21) + c.extra) << c.table;
  }
  // 10 + rows (h + 1) + frames + 30 + default row height.
  EXPECT_EQ(plain3, 10 + 3 * 21 + 30 + 20);
}

TEST(GridLayout, WidthsAndMinimumTrackingWidth) {
  // The form width is 10 + the column widths + 30 + the border (16).
  struct Case {
    int cols;
    int width;
    int min_track;
  } cases[] = {{6, 1200, 905}, {6, 800, 655}, {5, 1200, 1205}, {5, 800, 805}, {6, 400, 405}};
  for (const auto& c : cases) {
    TSizingInput in = Input(c.cols, 0, 3);
    // Puts the whole width into the first column and leaves the others at 0, so the column count
    // can vary without changing the form width. The 56 is 10 + 30 + 16; a target of 1200 gives a
    // column of 1144.
    in.col_widths[0] = c.width - 56;
    const TSizingResult r = ComputeSizing(in);
    EXPECT_EQ(r.width, c.width);
    // With five columns the minimum is the form width plus 5. With six it falls below the width
    // for the wide forms, 905 for 1200 and 655 for 800, but at 400 it is again the width plus 5.
    EXPECT_EQ(r.min_track_w, c.min_track) << c.cols << " " << c.width;
  }
  TSizingResult r;
  // Wider than the work area: as wide as the work area, at its left edge.
  TSizingInput wide = Input(30, 100, 3);
  // The columns ask for 3000 + 56 = 3056 against 1280 available. The left edge of 100 shows that
  // the position is taken relative to the work area, not the screen origin.
  wide.area = {100, 0, 1280, 1000};
  r = ComputeSizing(wide);
  EXPECT_EQ(r.width, 1280);
  EXPECT_EQ(r.left, 100);
  // Narrow: centred, halves to even.
  TSizingInput narrow = Input(1, 10, 3);
  narrow.area = {0, 0, 1001, 1000};
  narrow.min_width = 0;
  r = ComputeSizing(narrow);
  EXPECT_EQ(r.width, 10 + 10 + 30 + 16);
  EXPECT_EQ(r.left, 468);  // (1001 - 66) / 2 = 467.5, halves to even
}

TEST(GridLayout, TopWithoutCentring) {
  TSizingInput in = Input(3, 100, 3);
  in.auto_center = false;
  in.current_top = 100;
  // A low work area makes the current top matter: at 100 the form fits above the lower edge of 400
  // and stays, at 300 it would cross it and is moved up.
  in.area = {0, 0, 1920, 400};
  TSizingResult r = ComputeSizing(in);
  EXPECT_EQ(r.top, 100);  // still fits
  in.current_top = 300;
  r = ComputeSizing(in);
  EXPECT_EQ(r.top, 400 - r.height);  // moved up just enough
  in.auto_center = true;
  r = ComputeSizing(in);
  EXPECT_EQ(r.top, (400 - r.height + 1) / 2);
  // For a hidden form no top is given at all, so a caller must test the optional before using it.
  in.visible = false;
  EXPECT_FALSE(ComputeSizing(in).top.has_value());
  // The widths add up to 2147484000, above the int limit of 2147483647. The sum must throw instead
  // of wrapping round to a negative width.
  in.col_widths = {2147483000, 1000};
  EXPECT_THROW((void)ComputeSizing(in), std::overflow_error);
}

// Selection frame and menus are listed by form kind, top and bottom frames by the choice passed
// in. The two rows for kind 13 differ only in the big flag, which swaps the bottom frame alone.
// Kind 99 shows that an unknown kind yields empty names and not an error.
TEST(GridLayout, CompositionByKinds) {
  struct Case {
    int kind;
    int top;
    int bottom;
    bool big;
    const char* selection;
    std::vector<std::string> menus;
    const char* top_frame;
    const char* bottom_frame;
  } cases[] = {
      {24, 0, 0, false, "", {"TExportMenu"}, "", "TFrameDolniS"},
      {13, 2, 4, true, "TFrameVyber3", {"TExportMenu", "TExportMenu13"}, "TFrameTisk", "TFrameKmenVelke"},
      {13, 2, 4, false, "TFrameVyber3", {"TExportMenu", "TExportMenu13"}, "TFrameTisk", "TFrameKmen"},
      {-3, 9, 30, false, "", {"TImporttMenu"}, "TFrameSave", ""},
      {-22, 1, 24, false, "TFrameVyber4", {"TImporttMenu9"}, "TFrameMain", "TFrameJMHZ"},
      {3, 0, 33, false, "TFrameVyber", {}, "", "TFrameDokladyDazud"},
      {22, 0, 30, false, "TFrameVyber7", {}, "", ""},
      {99, 0, 25, false, "", {}, "", ""},
  };
  for (const auto& c : cases) {
    TFrameChoice choice;
    choice.top_kind = c.top;
    choice.bottom_kind = c.bottom;
    const TFormComposition f = ComposeForm(c.kind, choice, c.big);
    EXPECT_EQ(f.selection_frame, c.selection) << c.kind;
    EXPECT_EQ(f.menus, c.menus) << c.kind;
    EXPECT_EQ(f.top_frame, c.top_frame) << c.kind;
    EXPECT_EQ(f.bottom_frame, c.bottom_frame) << c.kind;
  }
  TFrameChoice choice;
  // Top kind 6 has its own button handlers, while kind 3 must leave the whole button list empty.
  choice.top_kind = 6;
  const TTopFrameButtons b = ComposeForm(0, choice, false).top_buttons;
  EXPECT_EQ(b.selected, "PovolitTiskNoCloseDeselect");
  EXPECT_EQ(b.checked, "VyberVsechnyZatrhleRadkyNoClose");
  choice.top_kind = 3;
  EXPECT_TRUE(ComposeForm(0, choice, false).top_buttons.all.empty());
  EXPECT_TRUE(ComposeForm(16, choice, false).prefer_employee_id);
}

// The same menu can be placed differently by kind: TExportMenu17 gets 0 for kind 36 but -1 for 37,
// and TExportMenu changes its mode with the kind. Both values therefore have to be looked up from
// kind and menu together.
TEST(GridLayout, MenuPlacementByKind) {
  struct Case {
    int kind;
    const char* menu;
    int bar_at, mode;
  } cases[] = {
      {6, "TExportMenu", 0, 0},    {14, "TExportMenu", 0, 1},   {16, "TExportMenu", 0, 4},
      {25, "TExportMenu", 0, 25},  {13, "TExportMenu13", 0, 0}, {36, "TExportMenu17", 0, 0},
      {37, "TExportMenu17", -1, 0}, {-9, "TExportMenu4", -1, 0}, {-3, "TImporttMenu", 4, 0},
      {-19, "TImportMenu14", 4, 0}, {-8, "TExportMenu3", 0, 0},
  };
  for (const auto& c : cases) {
    const TMenuPlacement p = MenuPlacement(c.kind, c.menu);
    EXPECT_EQ(p.bar_at, c.bar_at) << c.kind << " " << c.menu;
    EXPECT_EQ(p.mode, c.mode) << c.kind << " " << c.menu;
  }
}
