// The pages of the P1-04 statement over the pictures of the form pages:
// every value sits at a fixed place in the page header, where the boxes of
// the printed form are.

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statements/U_S_PMP.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// Flag 2 gives right and 4 centre; other values, such as the 1 the pages below pass, fall through
// to left.
pt::TAlignSet Align(int flag) { return flag == 2 ? pts::kRight : flag == 4 ? pts::kCentre : pts::kLeft; }

// Helper that each page function builds on its stack to place boxes in section 1 at absolute
// coordinates. It keeps only a reference to the sheet, so it must not outlive it.
class PMPPtsPage {
 public:
  PMPPtsPage(pt::TptsSestava& t, int left) : t_(t), left_(left) {}
  // A negative left stands for the page's own edge left_, so 0 is still a usable position.
  // substr(1) drops the first character, turning "_Pole5_1" into "Pole5_1"; an empty name would
  // make it throw.
  void Field(const std::string& name, int top, int left = -1, int width = 92) {
    t_.PlaceElementAt(1, left < 0 ? left_ : left, top, width, 18, pts::Column(name, name.substr(1), pts::kRight));
  }
  // Fields stem + n for n in [from, to] at top = a * n + b.
  void Run(const char* stem, int from, int to, int a, int b) {
    // Both ends are included, and b is the top a field 0 would have, not that of the first field:
    // Run("_Pole5_", 5, 11, 19, 419) puts field 5 at 514 and field 11 at 628.
    for (int n = from; n <= to; ++n) Field(stem + std::to_string(n), a * n + b);
  }
  // Takes an explicit top for each field, for places where the boxes are not evenly spaced.
  void Each(const char* stem, std::initializer_list<std::pair<int, int>> fields) {
    for (const auto& [n, top] : fields) Field(stem + std::to_string(n), top);
  }
  // Here left is absolute and left_ plays no part, unlike in Field.
  void Parameter(int n, int left, int top, int width, int height, int align, int size = 0) {
    t_.PlaceElementAt(1, left, top, width, height, pts::Parameter(n, Align(align), size));
  }

 private:
  pt::TptsSestava& t_;
  int left_;
};

void PMPPtsPage1(pt::TptsSestava& t) {
  PMPPtsPage p(t, 377);
  p.Parameter(0, 563, 165, 22, 26, 4, 12);
  p.Parameter(7, 640, 165, 50, 26, 1, 12);
  p.Parameter(1, 96, 191, 391, 15, 1);
  p.Parameter(2, 96, 220, 214, 15, 1);
  p.Parameter(3, 327, 220, 74, 15, 1);
  p.Parameter(6, 585, 232, 113, 15, 4);
  p.Parameter(7, 511, 232, 34, 18, 1, 9);
  p.Parameter(4, 94, 248, 210, 15, 1);
  p.Parameter(5, 335, 248, 69, 15, 1);
  p.Each("_Pole5_", {{1, 422}, {2, 440}, {3, 460}, {4, 479}, {18, 495}});
  p.Run("_Pole5_", 5, 11, 19, 419);
  // The field numbers do not run down the page in order: 22 to 25 take 648 to 708, 30 and 31 take
  // 728 and 748, 26 and 27 take 768 and 788, then come 32, 33, 28 and 29. Each run therefore needs
  // its own b.
  p.Run("_Pole5_", 22, 25, 20, 208);
  p.Run("_Pole5_", 30, 31, 20, 128);
  p.Run("_Pole5_", 26, 27, 20, 248);
  p.Run("_Pole5_", 32, 33, 20, 166);
  p.Run("_Pole5_", 28, 29, 20, 284);
  p.Each("_Pole5_", {{20, 882}, {21, 901}, {12, 920}, {19, 939}});
  p.Run("_Pole5_", 13, 17, 20, 699);
}

void PMPPtsPage2(pt::TptsSestava& t) {
  PMPPtsPage p(t, 390);
  p.Each("_Pole1_", {{2, 108}, {3, 126}, {4, 148}, {5, 168}, {36, 190}, {29, 294}, {35, 314}, {6, 334}, {7, 355},
                     {8, 373}, {9, 392}, {10, 409}});
  p.Run("_Pole1_", 11, 14, 19, 220);
  // Field 60 stands between 14 at 486 and 15 at 519, which is why the run is broken here.
  p.Each("_Pole1_", {{60, 500}});
  p.Run("_Pole1_", 15, 17, 19, 234);
  p.Run("_Pole1_", 18, 19, 20, 218);
  p.Each("_Pole1_", {{20, 617}, {37, 635}, {46, 655}, {47, 674}});
  // Written so that the first field lands on 706 exactly; field 57 then comes to 706 + 34 * 9 =
  // 1012.
  p.Run("_Pole1_", 48, 57, 34, 706 - 34 * 48);
  p.Each("_Pole1_", {{30, 1037}, {32, 1082}, {38, 1102}});
}

void Page2B(pt::TptsSestava& t) {
  PMPPtsPage p(t, 390);
  p.Each("_Pole1_", {{21, 66}});
  // The offsets are negative because high field numbers start near the top of a page: 22 lands at
  // 85, 24 at 125, and in the next run 26 at 142.
  p.Run("_Pole1_", 22, 24, 20, -355);
  p.Run("_Pole1_", 26, 28, 20, -378);
  p.Each("_Pole1_", {{40, 201}, {58, 226}, {59, 254}, {31, 273}, {33, 324}, {39, 358}, {41, 388}});
}

void PMPPtsPage3(pt::TptsSestava& t, bool september) {
  PMPPtsPage p(t, 382);
  p.Each("_Pole3_", {{2, 105}, {57, 125}});
  // These three fit into the space between field 57 at 125 and field 3 at 241. In other quarters
  // the space stays empty and nothing below moves up.
  if (september) p.Each("_Pole3_", {{61, 143}, {62, 199}, {67, 218}});
  p.Run("_Pole3_", 3, 9, 19, 184);
  p.Each("_Pole3_", {{48, 372}});
  p.Run("_Pole3_", 10, 12, 19, 201);
  p.Each("_Pole3_", {{58, 447}, {40, 466}, {41, 485}, {65, 503}, {66, 521}, {68, 562}, {44, 596}, {69, 629}});
  p.Run("_Pole3_", 13, 18, 19, 400);
  p.Run("_Pole3_", 49, 52, 19, -171);
  p.Each("_Pole3_", {{70, 835}, {71, 854}});
  p.Run("_Pole3_", 53, 54, 19, -136);
  // Fields 77 and 78 go to 909 and 928, between 54 at 890 and 55 at 947.
  p.Run("_Pole3_", 77, 78, 19, -554);
  p.Run("_Pole3_", 55, 56, 19, -98);
  p.Each("_Pole3_", {{46, 985}, {47, 1004}});
}

void PMPPtsPage4(pt::TptsSestava& t, bool september) {
  PMPPtsPage p(t, 382);
  p.Each("_Pole3_", {{19, 80}, {59, 99}});
  // As on the page before, the September fields fill a fixed gap, here between 59 at 99 and 20 at
  // 213.
  if (september) p.Each("_Pole3_", {{63, 118}, {64, 176}, {74, 195}});
  p.Run("_Pole3_", 20, 26, 19, -167);
  p.Run("_Pole3_", 28, 29, 19, -183);
  p.Each("_Pole3_", {{60, 387}, {42, 407}, {43, 427}, {75, 445}, {76, 464}, {72, 503}, {45, 523}, {73, 561}});
  p.Run("_Pole3_", 30, 35, 19, 11);
  p.Each("_Pole3_", {{38, 697}, {39, 724}});
}

void PMPPtsPage5(pt::TptsSestava& t) {
  PMPPtsPage p(t, 387);
  for (int n = 1; n <= 5; ++n) p.Field("_Pole2_" + std::to_string(n), 20 * (n - 1) + 86, 386);
  for (int n = 1; n <= 4; ++n) p.Field("_Pole6_" + std::to_string(n), 20 * (n - 1) + 356);
  p.Run("_Pole7_", 1, 5, 19, 513);
  // The offset is one more than in the run above, so field 6 stands 20 below field 5 (608 to 628)
  // while the other steps are 19.
  p.Run("_Pole7_", 6, 10, 19, 514);
}

void P1c01Page1(pt::TptsSestava& t) {
  // The default edge is 0 because each Field call on this page passes its own left.
  PMPPtsPage p(t, 0);
  p.Parameter(1, 115, 231, 391, 15, 1);
  p.Parameter(2, 115, 259, 214, 15, 1);
  p.Parameter(3, 330, 259, 74, 15, 1);
  p.Parameter(4, 115, 289, 210, 15, 1);
  p.Parameter(5, 340, 289, 69, 15, 1);
  p.Parameter(6, 920, 236, 113, 15, 4);
  p.Parameter(7, 868, 236, 69, 15, 1);
  p.Parameter(7, 634, 174, 69, 15, 1, 14);
  p.Parameter(7, 295, 120, 69, 15, 1, 7);
  // The thirteenth line takes its name from row 14, so row 13 is never asked for. Lines go from
  // top 473 to 689 and columns from left 239 to 974. The boxes are 100 wide at a step of 49 and
  // overlap; right alignment puts each value at its own right edge.
  for (int c = 1; c <= 16; ++c)
    for (int j = 1; j <= 13; ++j) p.Field(P104CellName(j == 13 ? 14 : j, c), 18 * j + 455, 49 * c + 190, 100);
}

}  // namespace

// The kind is part of the file name, so a new page kind also needs a picture named to match, such
// as F_P104_8.jpg for kind 8.
std::string P104PictureName(int page_kind) {
  return page_kind == 6 ? std::string("F_P1C01_6.jpg") : "F_P104_" + std::to_string(page_kind) + ".jpg";
}

// Page kind, title and quarter come from the shared run state, which must be set before this call.
void BuildP104Layout(std::ostream& out) {
  const TP104RunState& s = P104State();
  const int kind = s.page_kind;
  (void)WriteTemplateGuarded(out, "Vykaz PMP", [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    // The cells of kind 6 reach x = 1074, past the 826 width of the upright page.
    if (kind == 6) t.SetOrientation(1);
    // The form page is a data file of the installation: without it the
    // values still print, on plain paper.
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    // The directory and name are joined without a separator, so the directory has to end with one.
    // Without start parameters the path is empty and no picture is set.
    const std::string picture = start ? start->GetGlobalWinDir() + P104PictureName(kind) : std::string();
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as no picture instead
    // of throwing.
    if (!picture.empty() && std::filesystem::is_regular_file(picture, ec)) {
      if (kind == 6)
        t.SetPageLabel(true, true, false, 40, 40, 1063, 733, picture);
      else
        t.SetPageLabel(true, true, false, 0, 0, 826, 1169, picture);
    }
    if (kind == 1 || kind == 2 || kind == 3 || kind == 8)
      t.PlaceElementAt(1, 40, 24, 800, 15, pts::Text(s.title, pts::kLeft, 0, 8));
    else if (kind == 5)
      t.PlaceElementAt(1, 20, 0, 750, 15, pts::Text(s.title, pts::kLeft, 0, 8));
    const bool september = s.quarter_end == 9;
    // Kinds and function numbers differ: 5 is PMPPtsPage4, 7 is PMPPtsPage5 and 8 is Page2B. An
    // unknown kind gets the font and page format but no fields.
    switch (kind) {
      case 1: PMPPtsPage1(t); break;
      case 2: PMPPtsPage2(t); break;
      case 8: Page2B(t); break;
      case 3: PMPPtsPage3(t, september); break;
      case 5: PMPPtsPage4(t, september); break;
      case 7: PMPPtsPage5(t); break;
      case 6: P1c01Page1(t); break;
      default: break;
    }
  });
}

}  // namespace pel::reports
