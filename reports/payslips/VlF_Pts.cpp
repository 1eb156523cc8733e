// The page layout of the form payslip: one body record is one payslip,
// every value a column of the payslip view bound by name. Each element sits
// between named anchors, so the boxes of the pre-printed form (identity
// and holiday, wages, supplements, tax and insurance, deductions and
// payout) keep their places whatever the output mode moves.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/FormPayslip.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

constexpr int kSmall = 6;     // the small caption size
constexpr int kAddress = 12;  // the address block in the envelope window
constexpr int kInherit = 0;   // the section's own size
// Used for the employee's name cell in the identity box; that cell is two rows tall, and the other
// elements pass plain alignments such as kLeft or kCentre.
constexpr TAlignSet kName = AlignMember(7);
// A Line element spans a box between four anchors and is told which sides to draw. With these
// pairs one element draws two parallel rules, so a column gets both its edges, or a box its top
// and bottom, from one call.
constexpr TFrameSet kLeftRight = kFrameLeft | kFrameRight, kVlFPtsTopBottom = kFrameTop | kFrameBottom;

// Builds the name of a row's top anchor: row 5 gives "CtsRad05Z". The same helper names the anchor
// when it is defined and when an element refers to it, so the two spellings cannot drift apart.
std::string VlFPtsZ(int row) { return "CtsRad" + core::IntToStrPadLeft("0", row, 2) + "Z"; }
// The bottom anchor of the same row, "CtsRad05K" for row 5. Most rows hang from the bottom of the
// row above, so a change in one row's height pushes down what follows.
std::string VlFPtsK(int row) { return "CtsRad" + core::IntToStrPadLeft("0", row, 2) + "K"; }

// Places the body's elements between their anchors.
struct VlFPtsBody {
  // A reference to the template that the writer callback receives. The helper is created inside
  // that callback and must not outlive it.
  TptsSestava& t;
  // The section that receives the elements. The default 2 is the payslip body, whose row anchors
  // are registered under the same number; the page header builds its own helper with 1.
  int section = 2;

  // Fixed text between four anchors. The arguments run top, bottom, left, right, while
  // PlaceElement takes left, top, right, bottom, so the reordering here matters: all these names
  // are plain strings and a swap would still compile. The element itself gets four zero
  // coordinates, since its place comes from the anchors.
  void Text(const std::string& top, const std::string& bottom, const std::string& left, const std::string& right,
            const std::string& text, TAlignSet align, int size = kSmall, int style = 0) {
    t.PlaceElement(section, left, top, right, bottom,
                   TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, align, style));
  }
  // The row form looks up the top and bottom anchors from a row number and forwards to the form
  // above. Its defaults suit captions: centred and in the small size. To set a style, the
  // alignment and size before it must be spelled out too.
  void Text(int row, const std::string& left, const std::string& right, const std::string& text,
            TAlignSet align = kCentre, int size = kSmall, int style = 0) {
    Text(VlFPtsZ(row), VlFPtsK(row), left, right, text, align, size, style);
  }
  // A value bound to a view column by name. The compiler cannot check that name, so a renamed view
  // column has to be renamed here as well. The argument after it is a second name for the element,
  // which often differs from the column's.
  void Column(const std::string& top, const std::string& bottom, const std::string& left, const std::string& right,
              const std::string& column, const std::string& caption, TAlignSet align, int size = kInherit,
              int style = 0) {
    t.PlaceElement(section, left, top, right, bottom,
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, caption, align, style));
  }
  // The row form for values defaults to right alignment and the section's own size, unlike the
  // caption defaults of Text. Most amounts in the boxes therefore need no more than a row, two
  // column anchors and the two names.
  void Column(int row, const std::string& left, const std::string& right, const std::string& column,
              const std::string& caption, TAlignSet align = kRight, int size = kInherit, int style = 0) {
    Column(VlFPtsZ(row), VlFPtsK(row), left, right, column, caption, align, size, style);
  }
  // A slot for a numbered report parameter. The layout fixes just the number and the place; this
  // function uses the numbers 2 to 5 and never sets their values.
  void Parameter(const std::string& top, const std::string& bottom, const std::string& left,
                 const std::string& right, int n, TAlignSet align, int size = kInherit, int style = 0) {
    t.PlaceElement(section, left, top, right, bottom,
                   TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style));
  }
  // Only the sides in the set are drawn, so an anchor on an undrawn side has no visible effect.
  // Two equal anchors are allowed and give a single rule: "SL8" to "SL8" with the right side is
  // one vertical line.
  void Line(const std::string& top, const std::string& bottom, const std::string& left, const std::string& right,
            TFrameSet sides, int pen, int style = 0) {
    // Style 0 means that no style is passed on at all, because the element has a separate factory
    // for styled lines. The cut line is the one caller here that asks for a style.
    if (style != 0)
      t.PlaceElement(section, left, top, right, bottom,
                     TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, sides, pen, style));
    else
      t.PlaceElement(section, left, top, right, bottom, TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, sides, pen));
  }
};

}  // namespace

// Reads the settings first, then fills the template inside the callback given to
// WriteTemplateGuarded: anchors, page header, optional group, then the body box by box. The
// callback captures these locals by reference, so it has to run before this function returns.
// Anchors are all registered before the first element that names them, and new ones should keep to
// that order.
void BuildPayslipLayout(std::ostream& out) {
  const std::uint8_t mode = PayslipOutputMode();
  const std::uint8_t variant = PayslipVariant();
  const bool h2020 = PayslipHoliday2020Column();
  const bool envelope = mode == 51;
  // The title ends with the two-digit month, an underscore and parameter P015. The "0" put before
  // the month text lets std::stoi accept an empty text, which gives 0 instead of an exception; "3"
  // becomes "03", which is still 3, and is then padded to "03".
  const std::string title = std::string(mode == 2 ? "Výpl lístek " : "Výpl lístky ") +
                            core::IntToStrPadLeft("0", std::stoi("0" + ProcessedMonthText()), 2) + "_" +
                            CompanyParameterText("P015");
  // Company parameters may be absent. Both items then count as 0, which selects the bold
  // department cell and the day unit for sick leave further down.
  params::TParam* p = params::CompanyParamsOrNull();
  const int p325 = p ? p->ItemByte("P325") : 0;
  const int p902 = p ? p->ItemByte("P902") : 0;
  // Decided from parameter P002, separately from the variant number. It changes one caption of the
  // wage box and no bound column.
  const bool listed = IsPayslipVariant10Company(CompanyParameterText("P002"));
  (void)WriteTemplateGuarded(out, title, [&](TptsSestava& t) {
    t.SetFont("Times New Roman", 8, 0, 0);
    t.SetPageFormat(0, 826, 1169, 40, 40, 40, 40, 1, 0);
    // Registers a body row anchor at an offset from an earlier one. The 2 ties the name to the
    // body, which is why "Nadpis1Z" can exist both here and among the page-header rows registered
    // with 1.
    auto row = [&t](const std::string& name, const std::string& base, int offset) {
      t.AddAnchorRelative(name, 2, offset, base, nullptr);
    };
    // Column anchors are registered under 7 and shared: the page header and the body both place
    // their elements by the same left and right names.
    auto col = [&t](const std::string& name, const std::string& base, int offset) {
      t.AddAnchorRelative(name, 7, offset, base, nullptr);
    };

    // Page-header rows.
    if (!envelope) {
      // The envelope mode gets neither these rows nor any header element, so an element added to
      // the header must stay behind the same test.
      t.AddAnchor(1, "Nadpis1Z", nullptr, 1);
      t.AddAnchorRelative("Nadpis1K", 1, 7, "Nadpis1Z", nullptr);
    }
    // VlFPtsBody rows: the cut line or the address block, the heading, the
    // identity and holiday rows, four boxes of four rows, the notes.
    if (envelope) {
      // Both branches end by defining "Nadpis1Z", the anchor from which the rest of the slip
      // hangs. Here it lands at 195 + 12 + 10 + 12 + 10 + 12 + 145 = 396, so changing a height in
      // the address block moves the whole form unless the last offset makes up for it.
      t.AddAnchor(195, "AdrJmenoZ", nullptr, 2);
      row("AdrJmenoK", "AdrJmenoZ", 12);
      row("AdrUliceDumZ", "AdrJmenoK", 10);
      row("AdrUliceDumK", "AdrUliceDumZ", 12);
      row("AdrPscObecZ", "AdrUliceDumK", 10);
      row("AdrPscObecK", "AdrPscObecZ", 12);
      row("Nadpis1Z", "AdrPscObecK", 145);
    } else {
      // These anchors are needed in mode 2 as well, although the cut line is drawn only in mode 1,
      // because the heading hangs from them. The heading starts at 13 + 1 + 35 = 49 in mode 2 and
      // at 13 + 1 + 5 = 19 otherwise.
      t.AddAnchor(13, "UseckaZ", nullptr, 2);
      row("UseckaK", "UseckaZ", 1);
      row("Nadpis1Z", "UseckaK", mode == 2 ? 35 : 5);
    }
    row("Nadpis1K", "Nadpis1Z", 14);
    row("RamecekZ", "Nadpis1K", 3);
    // Row 0 is not above row 1 but overlaps rows 1 and 2. Measured from the top of the frame, row
    // 0 covers 5 to 19, row 1 covers 1 to 12 and row 2 covers 14 to 25. It carries the larger text
    // in the name column, where the two caption rows are left empty.
    row(VlFPtsZ(0), "RamecekZ", 5);
    row(VlFPtsK(0), VlFPtsZ(0), 14);
    row(VlFPtsZ(1), "RamecekZ", 1);
    row(VlFPtsK(1), VlFPtsZ(1), 11);
    row(VlFPtsZ(2), VlFPtsK(1), 2);
    row(VlFPtsK(2), VlFPtsZ(2), 11);
    // Several anchor pairs hang from the bottom of row 2 and overlap on purpose of the layout:
    // from the top of the frame, the hour values take 30 to 46, the small figures beside them 27
    // to 39, and the department and number 35 to 45, about midway between the hour and day lines.
    row("JmenoZ", VlFPtsK(2), 10);
    row("JmenoK", "JmenoZ", 10);
    row("R3az", VlFPtsK(2), 5);
    row("R3ak", "R3az", 16);
    row("R3bz", VlFPtsK(2), 2);
    row("R3bk", "R3bz", 12);
    row(VlFPtsZ(3), VlFPtsK(2), 3);
    row(VlFPtsK(3), VlFPtsZ(3), 14);
    // The day line repeats the scheme below row 3: values at 47 to 62 and small figures at 44 to
    // 54. The first box border, "Ram1", also comes out at 62, so taller day values would run over
    // it.
    row("R4az", VlFPtsK(3), 5);
    row("R4ak", "R4az", 15);
    row("R4bz", VlFPtsK(3), 2);
    row("R4bk", "R4bz", 10);
    row(VlFPtsZ(4), VlFPtsK(3), 3);
    row(VlFPtsK(4), VlFPtsZ(4), 12);
    row("Ram1", VlFPtsK(4), 5);
    // Five borders enclose four boxes: entry b is the top of a box and entry b + 1 its bottom, so
    // the list must stay one longer than the loop count. The numbering has no "Ram3", and the last
    // entry is the bottom of the outer frame.
    const char* boxes[] = {"Ram1", "Ram2", "Ram4", "Ram5", "RamecekK"};
    // Each box holds two caption rows and two value rows. For b = 1 the rows are 9 to 12, between
    // "Ram2" and "Ram4". The steps add up to 1 + 11 + 2 + 11 + 4 + 12 + 1 + 12 + 5 = 59, so a
    // change to one offset here counts four times in the height of the form.
    for (int b = 0; b < 4; ++b) {
      const int first = 5 + 4 * b;
      row(VlFPtsZ(first), boxes[b], 1);
      row(VlFPtsK(first), VlFPtsZ(first), 11);
      row(VlFPtsZ(first + 1), VlFPtsK(first), 2);
      row(VlFPtsK(first + 1), VlFPtsZ(first + 1), 11);
      row(VlFPtsZ(first + 2), VlFPtsK(first + 1), 4);
      row(VlFPtsK(first + 2), VlFPtsZ(first + 2), 12);
      row(VlFPtsZ(first + 3), VlFPtsK(first + 2), 1);
      row(VlFPtsK(first + 3), VlFPtsZ(first + 3), 12);
      row(boxes[b + 1], VlFPtsK(first + 3), 5);
    }
    // The numbering jumps from 20 to 25. Rows 21 to 24 have no anchors, so an element must not be
    // placed in them without defining them first.
    row(VlFPtsZ(25), "RamecekK", 0);
    row(VlFPtsK(25), VlFPtsZ(25), 6);
    row(VlFPtsZ(26), VlFPtsK(25), 3);
    row(VlFPtsK(26), VlFPtsZ(26), 10);

    // Column anchors; in the envelope mode everything moves 14 to the
    // right and the right edge comes 20 nearer.
    t.AddAnchor(envelope ? 15 : 1, "LevyOkraj", nullptr, 7);
    // The outer frame stands one unit outside the text edges: 0 against 1 on the left, or 14
    // against 15 in the envelope mode. "PravyHOkraj" does the same on the right.
    t.AddAnchor(envelope ? 14 : 0, "LevyHOkraj", nullptr, 7);
    // One column anchor given as a distance from another. The table below lists a base before the
    // anchors that hang from it; keep that order when adding entries.
    struct Rel {
      const char* name;
      const char* base;
      int offset;
    };
    // Offsets chain, so a changed width shifts all that follows it. With the 2020 column "SL5_0"
    // moves 25 to the left, the new column takes 39 more and "SV7_1" gives back 3, so "SL8" goes
    // from 660 to 671 from the left edge. Narrowing the first column is what keeps the last one
    // from being squeezed more. The right edge does not hang from these chains: it is set from the
    // left edge, at 740 or, for the envelope, 720.
    const Rel columns[] = {
        {"T2LevyOkraj", "LevyOkraj", 156},
        // Identity and holiday box.
        {"SV1_0", "LevyOkraj", 0}, {"SV1_1", "LevyOkraj", 21}, {"SV1_2", "LevyOkraj", 58},
        {"SV1", "LevyOkraj", 60}, {"SV2", "SV1", 42}, {"SV2A", "SV2", 35}, {"SV3", "SV2", 230},
        {"SL4", "SV3", 30}, {"SL5_0", "SL4", h2020 ? 40 : 65}, {"SV5", "SL5_0", 0}, {"SV5_1", "SV5", 0},
        {"SV5_2", "SV5_1", 23}, {"SL6", "SV5_1", 35}, {"SL6_1", "SL6", 18}, {"SL6_3", "SL6", h2020 ? 40 : 1},
        {"SV7", "SL6_3", 25}, {"SV7_1", "SV7", h2020 ? 9 : 12}, {"SV7_1a", "SV7", 17}, {"SV7_2", "SV7_1", 35},
        {"SV7_3", "SV7_2", 35}, {"SV7_4", "SV7_2", 28}, {"SV7_5", "SV7_3", 0}, {"SV7_6", "SV7_5", 45},
        {"SL8", "SV7_6", 45},
        // Wage box.
        {"SV9", "LevyOkraj", 26}, {"Sl1", "SV9", 50}, {"SV10", "SV9", 55}, {"SV10_2", "SV9", 54},
        {"SV10_1", "SV9", 75}, {"SV11", "SV10", 26}, {"Sl2", "SV11", 50}, {"SV12", "SV11", 55},
        {"Sl3", "SV12", 50}, {"SV13", "SV12", 55}, {"Sl4", "SV13", 50}, {"SV14", "SV13", 55},
        {"Sl5", "SV14", 55}, {"SV15", "SV14", 55}, {"Sl6", "SV15", 50}, {"SV16", "SV15", 55},
        {"Sl7", "SV16", 50}, {"SV17", "SV16", 55}, {"Sl8", "SV17", 50}, {"SV18b", "SV17", 54},
        {"SV18", "SV17", 55}, {"SV53_0", "SV18", 20}, {"SV53", "SV18", 25}, {"Sl19", "SV53", 40},
        {"SV54", "SV53", 45}, {"SV54b", "SV53", 44}, {"SV55_0", "SV54", 20}, {"SV55", "SV54", 25},
        {"Sl20", "SV55", 40}, {"SV52", "SV55", 45}, {"SV52_1", "SV55", envelope ? 61 : 62},
        {"SV52_2", "SV55", envelope ? 87 : 94}, {"SV52_3", "SV52_2", 3}, {"SV52_4", "SV52_3", envelope ? 16 : 17},
        {"SV59", "SV52", 25}, {"Sl9", "SV59", 40},
        // Supplement box.
        {"Sl11", "LevyOkraj", 40}, {"SV19", "LevyOkraj", 45}, {"Sl12", "SV19", 40}, {"SV20", "SV19", 45},
        {"SV20b", "SV19", 44}, {"SV56", "SV20", 20}, {"Sl13", "SV56", 40}, {"SV21", "SV56", 45},
        {"SV21b", "SV56", 44}, {"SV57", "SV21", 20}, {"Sl42", "SV57", 40}, {"SV58", "SV57", 45},
        {"SV58b", "SV57", 44}, {"SV51", "SV58", 20}, {"Sl16", "SV51", 40}, {"SV24", "SV51", 45},
        {"SV24b", "SV51", 44}, {"SV25", "SV24", 20}, {"Sl17", "SV25", 40}, {"SV26", "SV25", 45},
        {"SV26b", "SV25", 44}, {"SV27", "SV26", 20}, {"Sl18", "SV27", 40}, {"SV28", "SV27", 45},
        {"SV29", "SV28", 90}, {"Sl43", "SV28", 97}, {"Sl44", "Sl43", 90}, {"SV61", "Sl43", 97},
        {"SV61b", "Sl43", 200},
        // Tax and insurance box.
        {"Sl21", "LevyOkraj", 64}, {"SV32", "LevyOkraj", 74}, {"Sl22", "SV32", 45}, {"SV33", "SV32", 55},
        {"Sl23", "SV33", 50}, {"SV34", "SV33", 60}, {"Sl24", "SV34", 45}, {"SV35", "SV34", 55},
        {"Sl27", "SV35", 57}, {"SV37", "SV35", 62}, {"SV36", "SV37", 55}, {"Sl46", "SV36", 45},
        {"SV62", "SV36", 55}, {"Sl26", "SV62", 32}, {"SV64", "SV62", 35}, {"Sl164", "SV64", 56},
        {"SV38", "SV64", 62}, {"Sl28", "SV38", 48}, {"SV39", "SV38", 54}, {"SV39_1", "SV38", 78},
        {"SV40", "SV39", 25}, {"Sl45", "SV40", 40}, {"Sl47", "SV40", 56}, {"SV63", "Sl47", 6},
        {"SV63R", "Sl47", 7},
        // Deduction box.
        {"Sl30", "LevyOkraj", 50}, {"SV42", "LevyOkraj", 60}, {"Sl31", "SV42", 50}, {"SV43", "SV42", 60},
        {"Sl32", "SV43", 50}, {"SV44", "SV43", 60}, {"Sl33", "SV44", 50}, {"SV45", "SV44", 60},
        {"Sl34", "SV45", 55}, {"SV46", "SV45", 65}, {"Sl35", "SV46", 50}, {"SV47", "SV46", 55},
        {"Sl36", "SV47", 48}, {"SV48", "SV47", 55}, {"Sl37", "SV48", 50}, {"SV49", "SV48", 60},
        {"Sl38", "SV49", 55}, {"SV50", "SV49", 65}, {"Sl39", "SV50", 65}, {"SV501", "SV50", 70},
        {"SV502", "SV50", 75},
        // Right edge.
        {"PravyOkrajP", "LevyOkraj", envelope ? 715 : 735}, {"PravyOkraj", "LevyOkraj", envelope ? 720 : 740},
        {"PravyHOkraj", "LevyOkraj", envelope ? 721 : 741}};
    // Names with "Sl" mostly mark where a right-aligned value ends, a few units before the next
    // column starts: "Sl1" is at 76 and "SV10" at 81. The gap keeps digits off the dividing rule.
    for (const Rel& c : columns) col(c.name, c.base, c.offset);
    // The total's anchors are measured from the start of the page number, so moving "Str1Z" shifts
    // the whole group.
    if (!envelope) {  // the page numbers
      col("Str1Z", "LevyOkraj", 650);
      col("Str1K", "Str1Z", 20);
      col("Str2Z", "Str1Z", 25);
      col("Str2K", "Str1Z", 45);
    }

    // Page header: the print date; on continuous paper the pages too.
    VlFPtsBody header{t, 1};
    if (!envelope) {
      header.Parameter("Nadpis1Z", "Nadpis1K", "LevyOkraj", "PravyOkraj", 3, kLeft);
      // Number and total sit at 650 to 670 and from 675 on, measured from the left edge. The slash
      // is centred over 650 to 695, so its middle, 672.5, falls in the gap between them.
      if (mode == 1) {
        t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                       std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", kInherit, kRight));
        header.Text("Nadpis1Z", "Nadpis1K", "Str1Z", "Str2K", "/", kCentre, kInherit);
        t.PlaceElement(1, "Str2Z", "Nadpis1Z", "PravyOkraj", "Nadpis1K",
                       std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", kInherit, kRight));
      }
    }
    t.SetSectionOption(1, nullptr, 10);
    // Mode 2 alone groups the body by the _OsCisId column, so the records of one person are kept
    // under one group value.
    if (mode == 2) {
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*pts::Column("_OsCisId", "_OsCisId", kLeft)));
      group.SetOptions(1);
    }

    VlFPtsBody b{t};
    // Above the frame: the heading, the address block, the cut line.
    b.Parameter("Nadpis1Z", "Nadpis1K", "LevyOkraj", "PravyOkraj", 2, kLeft, 9, kBold);
    // Right-aligned up to "SL8", where the next element begins, so the label stands directly
    // before its value. The heading parameter shares this line from the left edge, and a long
    // heading would run into the label.
    b.Text("Nadpis1Z", "Nadpis1K", "SV2A", "SL8", "Zdravotní pojišťovna: ", kRight, kInherit);
    b.Column("Nadpis1Z", "Nadpis1K", "SL8", "PravyOkraj", "_ZkratkaZdr", "ZkratkaZdr", kCentre);
    if (envelope) {
      // The address block starts at "SV17", a wage-box column, so shifting the wage columns also
      // shifts the address in the envelope. JmenoTituly is bound again for the name in the
      // identity box; the second name tells the two elements apart.
      b.Column("AdrJmenoZ", "AdrJmenoK", "SV17", "PravyOkraj", "JmenoTituly", "_AdrJmeno", kLeft, kAddress, kBold);
      b.Column("AdrUliceDumZ", "AdrUliceDumK", "SV17", "PravyOkraj", "_UliceCislo", "_AdrUliceCislo", kLeft,
               kAddress, kBold);
      b.Column("AdrPscObecZ", "AdrPscObecK", "SV17", "PravyOkraj", "_PscObec", "_AdrPscObec", kLeft, kAddress,
               kBold);
    }
    if (mode == 1)  // where the continuous paper is cut
      b.Line("UseckaZ", "UseckaK", "LevyOkraj", "PravyOkraj", kFrameTop, 1, 1);

    // The identity and holiday box.
    b.Text(1, "LevyOkraj", "SV1", " Útvar", kCentre, kInherit);
    b.Text(1, "SV1_2", "SV2", " Osobní", kCentre, kInherit);
    b.Text(1, "SV3", "SL4", "Odprac.");
    b.Text(1, "SL4", "SV5", "Dovolená ", kCentre, kSmall, kBold);
    b.Text(1, "SL6_1", "SV7_1a", "nárok");
    b.Text(1, "SV7_4", "SL8", "čerpání");
    b.Text(1, "SL8", "PravyOkraj", "Nepl. nepřít.");
    // Placed in row 0, which straddles both caption rows, because the name column has no captions
    // of its own.
    b.Parameter(VlFPtsZ(0), VlFPtsK(0), "SV2", "SV3", 4, kCentre, 9, kBold);
    b.Text(2, "SV1_2", "SV2", " číslo", kCentre, kInherit);
    b.Text(2, "SV3", "SL4", "dny");
    b.Text(2, "SV5_1", "SL6", "zůstatek");
    // The caption, the hour and day values and the dividing rule of this column each test the
    // flag. Without it the space from "SL6" to "SL6_3" is a single unit wide, too narrow for text.
    if (h2020) b.Text(2, "SL6", "SL6_3", "za 2020");
    b.Text(2, "SL6_3", "SV7_1", "min. roky");
    b.Text(2, "SV7_1", "SV7_2", "letošní");
    b.Text(2, "SV7_2", "SV7_3", "krácení");
    b.Text(2, "SV7_5", "SV7_6", "v měsíci");
    b.Text(2, "SV7_6", "SL8", "v roce");
    b.Text(2, "SL8", "PravyOkraj", "Absence");
    // Runs from the bottom of row 2 to the bottom of row 4, so the name has the height of both the
    // hour and the day line.
    b.Column(VlFPtsK(2), VlFPtsK(4), "SV2", "SV3", "JmenoTituly", "_Jmeno", kName, 9, kBold);
    // The small figures start 3 units above the main value of the same cell and align left, while
    // the main value is centred; this lets both fit in one cell.
    b.Column("R3bz", "R3bk", "SV5", "SV5_2", "_DovHvZustatekLonskaHod", "_DovHvZustatekLonskaHod", kLeft, kSmall);
    b.Column("R3bz", "R3bk", "SL6", "SL6_3", "_DovHvNarok2020DoHod", "_DovHvNarok2020DoHod", kLeft, kSmall);
    b.Text("R3az", "R3ak", "SL4", "SL5_0", "hodin", kCentre);
    b.Column("R3az", "R3ak", "SV5_1", "SL6", "_DovZustatekHod", "DovZustatekHod", kCentre);
    if (h2020)
      b.Column("R3az", "R3ak", "SL6", "SL6_3", "_DovNarok2020PrepocDoHod", "DovNarok2020PrepocDoHod", kCentre);
    b.Column("R3az", "R3ak", "SL6_3", "SV7_1", "_DovNarokLonskaDnyHod", "DovNarokLonskaHod", kCentre);
    b.Column("R3az", "R3ak", "SV7_1", "SV7_2", "_DovNarokDnyHod", "DovNarokHod", kCentre);
    b.Column("R3az", "R3ak", "SV7_2", "SV7_3", "_DovKraceniHod", "DovKraceniHod", kCentre);
    b.Column("R3az", "R3ak", "SV7_5", "SV7_6", "_DovCerpaniMesHod", "_DovCerpaniMesHod", kCentre);
    b.Column("R3az", "R3ak", "SV7_6", "SL8", "_DovCerpaniRokHod", "_DovCerpaniRokHod", kCentre);
    b.Column("R3az", "R3ak", "SL8", "PravyOkraj", "_NeplacNepr", "NeplacNepr", kCentre);
    // A nonzero P325 prints the department in size 7 without bold instead of bold in the section's
    // size. The bound column is the same either way.
    if (p325 != 0)
      b.Column("JmenoZ", "JmenoK", "LevyOkraj", "SV1", "_Utvar", "_Utvar", kCentre, 7);
    else
      b.Column("JmenoZ", "JmenoK", "LevyOkraj", "SV1", "_Utvar", "_Utvar", kCentre, kInherit, kBold);
    b.Column("JmenoZ", "JmenoK", "SV1", "SV2", "Y1a", "_OsCis", kCentre, kInherit, kBold);
    b.Column("JmenoZ", "JmenoK", "SV3", "SL4", "_OdpracDny", "OdpracDny", kCentre);
    b.Column("R4bz", "R4bk", "SV5_1", "SL6", "_DovHvZustatekDen", "_DovHvZustatekDen", kLeft, kSmall);
    b.Column("R4bz", "R4bk", "SL6_3", "SV7_1", "_DovHvNarokLonskaHod", "_DovHvNarokLonskaHod", kLeft, kSmall);
    b.Column("R4bz", "R4bk", "SV7_1", "SV7_2", "_DovHvNarokDny", "_DovHvNarokDny", kLeft, kSmall);
    b.Text("R4az", "R4ak", "SL4", "SL5_0", "dnů", kCentre);
    b.Column("R4az", "R4ak", "SV5_1", "SL6", "_DovZustatekDen", "DovZustatekDen", kCentre);
    if (h2020) b.Column("R4az", "R4ak", "SL6", "SL6_3", "_DovNarok2020Dny", "DovNarok2020Dny", kCentre);
    b.Column("R4az", "R4ak", "SL6_3", "SV7_1", "_DovNarokLonskaDny", "DovNarokLonskaDny", kCentre);
    b.Column("R4az", "R4ak", "SV7_1", "SV7_2", "_DovNarokDny", "DovNarokDny", kCentre);
    b.Column("R4az", "R4ak", "SV7_2", "SV7_3", "_DovKraceniDen", "DovKraceniDen", kCentre);
    b.Column("R4az", "R4ak", "SV7_5", "SV7_6", "_DovCerpaniMesDen", "_DovCerpaniMesDen", kCentre);
    b.Column("R4az", "R4ak", "SV7_6", "SL8", "_DovCerpaniRokDen", "_DovCerpaniRokDen", kCentre);
    b.Column("R4az", "R4ak", "SL8", "PravyOkraj", "_Absence", "Absence", kCentre);
    // Drawn on the two outer anchors with pen 3, the heaviest used here, which also marks the net
    // income and the payout. Pen 2 mostly separates columns and pen 1 subdivides them.
    b.Line("RamecekZ", "RamecekK", "LevyHOkraj", "PravyHOkraj", kFrameAll, 3);
    b.Line("RamecekZ", "Ram1", "SV1", "SV2", kLeftRight, 2);
    b.Line("RamecekZ", "Ram1", "SV3", "SL4", kLeftRight, 2);
    // Left and right are the same anchor, so the element has no width and shows as one vertical
    // rule.
    b.Line(VlFPtsZ(1), "Ram1", "SL8", "SL8", kFrameRight, 2);
    b.Line(VlFPtsZ(0), VlFPtsZ(2), "SL6", "SL6", kFrameLeft, 2);
    b.Line(VlFPtsZ(0), VlFPtsZ(2), "SV7_2", "SV7_2", kFrameRight, 2);
    b.Line(VlFPtsZ(0), VlFPtsZ(2), "SV7_3", "SV7_3", kFrameRight, 2);
    b.Line(VlFPtsZ(2), "Ram1", "SV5_1", "SV5_1", kFrameRight, 1);
    b.Line(VlFPtsZ(2), "Ram1", "SL5_0", "SV5", kFrameLeft, 2);
    b.Line(VlFPtsZ(2), VlFPtsK(2), "SL5_0", "SL8", kFrameTop, 1);
    if (h2020) b.Line(VlFPtsZ(2), "Ram1", "SL6", "SL6_3", kFrameRight, 1);
    b.Line(VlFPtsZ(2), "Ram1", "SL6", "SV7_1", kFrameLeft, 2);
    b.Line(VlFPtsZ(2), "Ram1", "SL6_3", "SV7_1", kFrameRight, 1);
    b.Line(VlFPtsZ(2), "Ram1", "SV7_2", "SV7_2", kFrameRight, 2);
    b.Line(VlFPtsZ(2), "Ram1", "SV7_3", "SV7_3", kFrameRight, 2);
    b.Line(VlFPtsZ(2), "Ram1", "SV7_5", "SV7_5", kFrameRight, 1);
    b.Line(VlFPtsZ(2), "Ram1", "SV7_6", "SV7_6", kFrameRight, 1);
    b.Line(VlFPtsZ(3), VlFPtsZ(7), "LevyOkraj", "SV2", kFrameTop, 1);
    // This rule belongs to the wage box, although it is placed here: only the bottom side is
    // drawn, at the top of row 7, between the wage captions and their values. The right-hand part
    // from "SV52" follows two lines below.
    b.Line(VlFPtsZ(3), VlFPtsZ(7), "LevyOkraj", "SV52", kFrameBottom, 1);
    b.Line(VlFPtsZ(3), VlFPtsZ(7), "SV3", "PravyOkraj", kFrameTop, 1);
    b.Line(VlFPtsZ(3), VlFPtsZ(7), "SV52", "PravyOkraj", kFrameBottom, 1);
    // Top and bottom are the same anchor, which gives one horizontal rule between the hour line
    // and the day line.
    b.Line(VlFPtsZ(4), VlFPtsZ(4), "SL4", "SL8", kFrameBottom, 1);

    // The wage box; variants 1 and 10 name some columns their own way.
    b.Column(5, "LevyOkraj", "SV12", "_ZakladniMzda", "ZaklMz", kLeft);
    // In this box the variants change captions alone; the columns bound in rows 7 and 8 are the
    // same for all of them. An upper caption names the value in row 7 and a lower one the value in
    // row 8: "Prémie" stands for _Premie and "Odměny" for _Odmeny.
    b.Text(5, "SV12", "SV13", listed ? "Osobní ohod." : "Variab. složka");
    b.Text(5, "SV13", "SV14", variant == 1 ? "PSM" : variant == 10 ? "Prémie měsíční" : "Prémie");
    b.Text(5, "SV14", "SV15", variant == 1 ? "Odměny" : "Pohotovost");
    b.Text(5, "SV15", "SV16", variant == 1 ? "Kráceni odměn" : "Naturálie");
    b.Text(5, "SV16", "SV17", "Odměn.stat.org.");
    b.Text(5, "SV17", "SV18", "Doplatky");
    b.Column(5, "SV18", "SV52", "_NPrumer", "_NPrumer", kCentre, kSmall);
    b.Text(5, "SV52", "PravyOkraj", "Volno");
    b.Text(6, "LevyOkraj", "SV10", "úkolová");
    b.Text(6, "SV10", "SV12", "časová");
    b.Text(6, "SV12", "SV13", variant == 1 ? "Odměna řed." : "Podíly");
    // Three outcomes: variant 10 has its own caption, variant 1 leaves the place blank, and the
    // others get the common one.
    if (variant == 10)
      b.Text(6, "SV13", "SV14", "Prémie výkon");
    else if (variant != 1)
      b.Text(6, "SV13", "SV14", "Odměny");
    if (variant != 1) {
      b.Text(6, "SV14", "SV15", "Odstupné");
      b.Text(6, "SV15", "SV16", "Ostat. výplaty");
    }
    b.Text(6, "SV16", "SV17", "Výročí");
    b.Text(6, "SV17", "SV18", "Min./Zar. mzda");
    b.Text(6, "SV18", "SV54", "překážky a svátek");
    b.Text(6, "SV54", "SV52", "dovolená");
    b.Text(6, "SV52", "SV52_2", "zdravotní");
    b.Text(6, "SV52_2", "PravyOkraj", "osobní");
    // The envelope form squeezes these cells: the sick-leave cell is 26 wide instead of 32 and the
    // personal-leave cell 27 instead of 39. The fixed size 7 goes with the narrower cells.
    const int sick_size = envelope ? 7 : kInherit;
    // P902 values 10, 11 and 12 switch the unit label to hours; 9 or 13 keeps days. Only the label
    // changes, as the _SickDays column is bound in both cases.
    const std::string sick_unit = p902 >= 10 && p902 <= 12 ? "hod" : "dnů";
    // Cells with a unit are split in two: the label stands left, a thin rule follows, and the
    // value is right-aligned behind it. Here the label takes 0 to 21 and the value 26 to 76.
    b.Text(7, "SV1_0", "SV1_1", "hod", kLeft);
    b.Column(7, "SV9", "Sl1", "_UkolHod", "UkolHod");
    b.Text(7, "SV10_2", "SV10_1", "hod", kLeft);
    b.Column(7, "SV11", "Sl2", "_CasHod", "CasHod");
    b.Column(7, "SV12", "Sl3", "_OsOhod", "OsOhod");
    b.Column(7, "SV13", "Sl4", "_Premie", "Premie");
    b.Column(7, "SV14", "Sl5", "_PripPracPoh", "PripPracPoh");
    b.Column(7, "SV15", "Sl6", "_Naturalie", "Naturalie");
    b.Column(7, "SV16", "Sl7", "_DividTant", "DividTant");
    b.Column(7, "SV17", "Sl8", "_DoplMinMzda", "DoplMinMzda");
    b.Text(7, "SV18b", "SV53_0", "hod", kLeft);
    b.Column(7, "SV53", "Sl19", "_NahrPrekazkyHod", "NahrPrekazkyHod");
    b.Text(7, "SV54b", "SV55_0", "hod", kLeft);
    b.Column(7, "SV55", "Sl20", "_NahrDovolenaHod", "NahrDovolenaHod");
    b.Text(7, "SV52", "SV52_1", sick_unit, kLeft);
    b.Column(7, "SV52_1", "SV52_2", "_SickDays", "SickDays", kCentre, sick_size);
    // Hours of sick pay over the limit share the sick days' cell.
    b.Column(7, "SV52_1", "SV52_2", "_PNNadLimitHod", "PNNadLimitHod", kCentre);
    b.Text(7, "SV52_3", "SV52_4", "dnů", kLeft);
    b.Column(7, "SV52_4", "PravyOkraj", "_FreeDays", "FreeDays", kCentre, sick_size);
    b.Text(8, "SV1_0", "SV1_1", "Kč", kLeft);
    b.Column(8, "SV9", "Sl1", "_UkolMz", "UkolMz");
    b.Text(8, "SV10_2", "SV10_1", "Kč", kLeft);
    b.Column(8, "SV11", "Sl2", "_CasMz", "CasMz");
    b.Column(8, "SV12", "Sl3", "_Podily", "Podily");
    b.Column(8, "SV13", "Sl4", "_Odmeny", "Odmeny");
    b.Column(8, "SV14", "Sl5", "_Odstupne", "Odstupne");
    b.Column(8, "SV15", "Sl6", "_OstVypl", "OstVypl");
    b.Column(8, "SV16", "Sl7", "_OdmZivJub", "OdmZivJub");
    b.Column(8, "SV17", "Sl8", "_DoplZarucMzda", "DoplZarucMzda");
    b.Text(8, "SV18b", "SV53_0", "Kč", kLeft);
    b.Column(8, "SV53", "Sl19", "_NahrPrekazky", "NahrPrekazky");
    b.Text(8, "SV54b", "SV55_0", "Kč", kLeft);
    b.Column(8, "SV55", "Sl20", "_NahrDovolena", "NahrDovolena");
    b.Text(8, "SV52", "SV52_1", "Kč", kLeft);
    b.Column(8, "SV52_1", "SV52_2", "_KCSickDays", "KcSickDays", kCentre, sick_size);
    b.Column(8, "SV59", "Sl9", "_PNNadLimit", "PNNadLimit");
    b.Text(8, "SV52_2", "SV52_4", "Kč");
    b.Column(8, "SV52_4", "PravyOkraj", "_KCFreeDays", "KcFreeDays", kCentre, sick_size);
    // The top and bottom of this box also close the identity box above and open the supplement box
    // below, so neither of those draws that border itself.
    b.Line("Ram1", "Ram2", "LevyOkraj", "PravyOkraj", kVlFPtsTopBottom, 2);
    b.Line("Ram1", "Ram2", "SV12", "SV13", kLeftRight, 2);
    b.Line("Ram1", "Ram2", "SV14", "SV15", kLeftRight, 2);
    b.Line("Ram1", "Ram2", "SV16", "SV17", kLeftRight, 2);
    b.Line("Ram1", "Ram2", "SV17", "SV18", kFrameRight, 2);
    b.Line(VlFPtsZ(5), "Ram2", "SV52", "SV59", kFrameLeft, 2);
    b.Line(VlFPtsZ(6), VlFPtsK(6), "LevyOkraj", "SV12", kFrameTop, 1);
    b.Line(VlFPtsZ(6), "Ram2", "SV10", "SV11", kFrameLeft, 1);
    b.Line(VlFPtsZ(6), VlFPtsZ(7), "SV18", "PravyOkraj", kFrameTop, 1);
    b.Line(VlFPtsZ(6), "Ram2", "SV53", "SV54", kFrameRight, 1);
    b.Line(VlFPtsZ(6), "Ram2", "SV52_3", "PravyOkraj", kFrameLeft, 1);
    b.Line(VlFPtsZ(7), "Ram2", "SV1_1", "SV10_1", kLeftRight, 1);
    b.Line(VlFPtsZ(7), "Ram2", "SV53_0", "SV55_0", kLeftRight, 1);
    b.Line(VlFPtsZ(7), "Ram2", "SV52", "SV52_1", kFrameRight, 1);
    b.Line(VlFPtsZ(7), "Ram2", "SV52_4", "PravyOkraj", kFrameLeft, 1);

    // The supplement and gross-pay box.
    b.Column(9, "LevyOkraj", "SV28", "_PrumerZP", "PrumZP", kCentre, kSmall);
    b.Text(9, "SV28", "Sl43", "Vedlejší činnost");
    b.Text(9, "Sl43", "SV61", "Služební auto");
    b.Text(9, "SV61", "PravyOkraj", "Odvod organizace ZP");
    b.Column(9, "SV61b", "PravyOkraj", "_HvZPOrg", "_HvZPOrg", kLeft, kSmall);
    b.Text(10, "LevyOkraj", "SV19", "prostř./ost.");
    b.Text(10, "SV19", "SV20", "vedení");
    b.Text(10, "SV20", "SV21", "noc");
    b.Text(10, "SV21", "SV58", "režimy");
    b.Text(10, "SV58", "SV24", "So / Ne");
    b.Text(10, "SV24", "SV26", "přesčas");
    b.Text(10, "SV26", "SV28", "ve svátek");
    b.Text(10, "SV28", "Sl43", "Hrubá mzda");
    b.Text(10, "Sl43", "SV61", "Ostatní zvýšení daně");
    b.Text(10, "SV61", "PravyOkraj", "Odvod organizace SP");
    b.Column(10, "SV61b", "PravyOkraj", "_HvSPOrg", "_HvSPOrg", kLeft, kSmall);
    // The first two columns have no hours: rows 11 and 12 hold two different supplements. From
    // "SV20" to "SV28" row 11 holds hours and row 12 the amount for them.
    b.Column(11, "LevyOkraj", "Sl11", "_PripProstredi", "PripProstredi");
    b.Column(11, "SV19", "Sl12", "_PripOstVolit", "PripOstVolit");
    b.Text(11, "SV20b", "SV56", "hod", kLeft);
    b.Column(11, "SV56", "Sl13", "_vnHodNoc", "HodNoc");
    b.Text(11, "SV21b", "SV57", "hod", kLeft);
    b.Column(11, "SV57", "Sl42", "_vnHodRezimy", "HodRezimy");
    b.Text(11, "SV58b", "SV51", "hod", kLeft);
    b.Column(11, "SV51", "Sl16", "_HodSoNe", "HodSoNe");
    b.Text(11, "SV24b", "SV25", "hod", kLeft);
    b.Column(11, "SV25", "Sl17", "_PripPrescHod", "PripPrescHod");
    b.Text(11, "SV26b", "SV27", "hod", kLeft);
    b.Column(11, "SV27", "Sl18", "_PripSvatHod", "PripSvatHod");
    b.Column(11, "SV28", "SV29", "_DohodyVedlCin", "DohodyVedlCin");
    b.Column(11, "Sl43", "Sl44", "_SluzAuto", "SluzAuto");
    b.Column(11, "SV61", "PravyOkrajP", "_OdvOrgZdrPoj", "OdvOrgZdrPoj");
    b.Column(12, "LevyOkraj", "Sl11", "_PripOstatni", "PripOstatni");
    b.Column(12, "SV19", "Sl12", "_PripVedeni", "PripVedeni");
    b.Text(12, "SV20b", "SV56", "Kč", kLeft);
    b.Column(12, "SV56", "Sl13", "_PripNocni", "PripNocni");
    b.Text(12, "SV21b", "SV57", "Kč", kLeft);
    b.Column(12, "SV57", "Sl42", "_PripRezimy", "PripRezimy");
    b.Text(12, "SV58b", "SV51", "Kč", kLeft);
    b.Column(12, "SV51", "Sl16", "_PripSobNed", "PripSobNed");
    b.Text(12, "SV24b", "SV25", "Kč", kLeft);
    b.Column(12, "SV25", "Sl17", "_PripPresc", "PripPresc");
    b.Text(12, "SV26b", "SV27", "Kč", kLeft);
    b.Column(12, "SV27", "Sl18", "_PripSvat", "PripSvat");
    b.Column(12, "SV28", "SV29", "_HrubaMzda", "HrubaMzda");
    b.Column(12, "Sl43", "Sl44", "_OstZvysZakl", "OstZvysZakl");
    b.Column(12, "SV61", "PravyOkrajP", "_OdvOrgSocPoj", "OdvOrgSocPoj");
    // Only the left side is drawn, so "SV28" fixes the rule and "SV39" merely closes the box. The
    // next line uses the same far anchor for a rule at "Sl43".
    b.Line("Ram2", "Ram4", "SV28", "SV39", kFrameLeft, 2);
    b.Line("Ram2", "Ram4", "Sl43", "SV39", kFrameLeft, 2);
    b.Line("Ram2", "Ram4", "SV61", "PravyOkraj", kFrameLeft, 2);
    b.Line(VlFPtsZ(10), VlFPtsZ(11), "LevyOkraj", "SV28", kFrameTop, 1);
    // With the bottom side at the top of row 11, this is the rule between the captions and the
    // values across the full width.
    b.Line(VlFPtsZ(10), VlFPtsZ(11), "LevyOkraj", "PravyOkraj", kFrameBottom, 1);
    b.Line(VlFPtsZ(10), "Ram4", "SV19", "SV20", kLeftRight, 1);
    b.Line(VlFPtsZ(10), "Ram4", "SV21", "SV58", kFrameLeft, 1);
    b.Line(VlFPtsZ(10), "Ram4", "SV58", "SV24", kFrameLeft, 2);
    b.Line(VlFPtsZ(10), "Ram4", "SV24", "SV26", kLeftRight, 1);
    b.Line(VlFPtsZ(11), "Ram4", "SV56", "SV57", kLeftRight, 1);
    b.Line(VlFPtsZ(11), "Ram4", "SV21", "SV51", kFrameRight, 1);
    b.Line(VlFPtsZ(11), "Ram4", "SV25", "SV27", kLeftRight, 1);

    // The tax and insurance box with the net income.
    b.Text(13, "LevyOkraj", "SV32", "Základ zálohov.daně");
    b.Text(13, "SV32", "SV33", "Sleva poplatníka");
    b.Text(13, "SV33", "SV34", "Daň po slevě");
    b.Text(13, "SV34", "SV35", "Daň. zvýhod.");
    b.Text(13, "SV35", "SV37", "Zákl. daně sráž.");
    b.Text(13, "SV37", "SV36", "Základ SP");
    b.Text(13, "SV36", "SV62", "Základ ZP");
    b.Text(13, "SV62", "SV64", "Izolačka");
    b.Column(13, "SV64", "SV38", "_PopPrSFoB", "_PopPrSFoB", kCentre, kSmall);
    b.Text(13, "SV38", "SV39", "Úrazové");
    b.Text(13, "SV39", "SV63", "Pracovní neschopnost");
    b.Text(13, "SV63", "PravyOkraj", "Čistý příjem", kCentre, kInherit);
    b.Text(14, "LevyOkraj", "SV32", "Daň zálohová vypoč.");
    b.Text(14, "SV32", "SV33", "Sleva děti");
    b.Text(14, "SV34", "SV35", "Bonus");
    b.Text(14, "SV35", "SV37", "Daň srážkou");
    b.Text(14, "SV37", "SV36", "Sociální poj.");
    b.Text(14, "SV36", "SV62", "Zdravotní poj.");
    b.Text(14, "SV64", "SV38", "Stravenky přisp.");
    b.Text(14, "SV38", "SV39", "odškodnění");
    b.Text(14, "SV39", "SV63", "náhrady");
    b.Column(15, "LevyOkraj", "Sl21", "_ZaklDane", "ZaklDane");
    b.Column(15, "SV32", "Sl22", "_SlevaNaPopl", "SlevaNaPopl");
    b.Column(15, "SV33", "Sl23", "_DanMes", "DanMes");
    b.Column(15, "SV34", "Sl24", "_DanZvyhodneni", "DanZvyhodneni");
    b.Column(15, "SV35", "Sl27", "_ZaklDaneZvl", "ZaklDaneZvl");
    // The right ends "Sl35" and "Sl36" come from the deduction box, whose columns nearly line up
    // with these: "SV37" is at 306 and "SV46" at 305. Changing the widths in the deduction chain
    // therefore also changes these value cells.
    b.Column(15, "SV37", "Sl35", "_ZakladSP", "ZakladSP");
    b.Column(15, "SV36", "Sl36", "_ZakladZP", "ZakladZP");
    b.Column(15, "SV62", "Sl26", "_PenPojist", "_PenPojist");
    b.Column(15, "SV64", "Sl164", "_PrispBenefity", "PrispBenefity");
    b.Column(15, "SV38", "Sl28", "_UrazOdskod1", "UrazOdskod1");
    b.Text(15, "SV39", "SV39_1", "h/d", kLeft);
    // Hours and calendar days share one cell under the label "h/d". Both start at "SV40", but the
    // hours end at 632 and the days at 648, so the right-aligned figures stand side by side with
    // 16 units for the days.
    b.Column(15, "SV40", "Sl45", "_HodNahrNP", "HodNahrNP");
    b.Column(15, "SV40", "Sl47", "_KalDnyPN", "KalDnyNem");
    b.Column(VlFPtsZ(15), VlFPtsZ(16), "SV63", "PravyOkrajP", "_CistyPrijem", "CistyPrijem", kRight, kInherit, kBold);
    b.Column(16, "LevyOkraj", "Sl21", "_VypoctenaDan", "VypoctenaDan");
    b.Column(16, "SV32", "Sl22", "_SlevaNaDeti", "SlevaNaDeti");
    b.Column(16, "SV34", "Sl24", "_DanBonus", "DanBonus");
    b.Column(16, "SV35", "Sl27", "_DanZvlastSaz", "DanZvlastSaz");
    b.Column(16, "SV37", "Sl35", "_PojSocialni", "PojSocialni");
    b.Column(16, "SV36", "Sl46", "_PojZdrav", "PojZdrav");
    b.Column(16, "SV64", "Sl164", "_PrispStrav", "_PrispStrav");
    b.Column(16, "SV38", "Sl28", "_UrazOdskod2", "UrazOdskod2");
    b.Text(16, "SV39", "SV39_1", "Kč", kLeft);
    b.Column(16, "SV40", "Sl47", "_NahradaNP", "NahradaNP");
    // These two rules also serve as the bottom of the supplement box and the top of the deduction
    // box.
    b.Line("Ram4", "Ram5", "LevyOkraj", "PravyOkraj", kVlFPtsTopBottom, 2);
    b.Line("Ram4", "Ram5", "SV32", "SV33", kLeftRight, 2);
    b.Line("Ram4", "Ram5", "SV34", "SV35", kLeftRight, 2);
    b.Line("Ram4", "Ram5", "SV35", "SV37", kFrameRight, 2);
    b.Line("Ram4", "Ram5", "SV36", "SV28", kLeftRight, 2);
    b.Line("Ram4", "Ram5", "SV62", "SV64", kFrameRight, 2);
    b.Line("Ram4", "Ram5", "SV38", "SV39", kLeftRight, 2);
    b.Line("Ram4", "Ram5", "SV39", "SV63R", kFrameRight, 3);
    b.Line("Ram4", "Ram5", "SV63", "PravyOkraj", kVlFPtsTopBottom, 3);
    b.Line(VlFPtsZ(15), VlFPtsZ(19), "LevyOkraj", "SV63", kFrameTop, 1);
    // Drawn at the top of row 19, so this rule lies in the deduction box, under its captions. It
    // stops at "SV501" and leaves the payout cell undivided.
    b.Line(VlFPtsZ(15), VlFPtsZ(19), "LevyOkraj", "SV501", kFrameBottom, 1);
    b.Line(VlFPtsZ(15), "Ram5", "SV39", "SV39_1", kFrameRight, 1);

    // The deduction and payout box; variant 3 has its own deductions.
    const bool own_deductions = variant == 3;
    b.Text(17, "LevyOkraj", "SV42", own_deductions ? "Služ.výdaje" : "Náhrady");
    b.Text(17, "SV42", "SV43", "Příspěvek org.");
    b.Text(17, "SV43", "SV44", "Výživné");
    b.Text(17, "SV44", "SV45", "Zmoc. k úhradě");
    // Captions, values and rules here start at "SV37" and "SV36" from the tax box, which keeps the
    // dividers of both boxes in line. The box's own "SV46" and "SV47" serve as bases for later
    // columns, so both chains need the same change if a width moves.
    b.Text(17, "SV45", "SV37", "Půjčky FKSP");
    b.Text(17, "SV37", "SV36", "Spoření");
    b.Text(17, "SV36", "SV48", own_deductions ? "Ost.srážky" : "Ostatní");
    b.Text(17, "SV48", "SV49", own_deductions ? "SLA" : "Odbory");
    b.Text(17, "SV49", "SV50", "Záloha řádná");
    b.Text(17, "SV50", "SV501", "RZD");
    b.Text(17, "SV501", "PravyOkraj", "Doplatek mzdy", kCentre, kInherit);
    b.Text(18, "LevyOkraj", "SV42", own_deductions ? "Popl.lékař" : "výdajů");
    b.Text(18, "SV42", "SV43", "ŽP+DIP/ PP");
    b.Text(18, "SV43", "SV44", "Výkon rozhod.");
    b.Text(18, "SV44", "SV45", "Pojistka");
    b.Text(18, "SV45", "SV37", "Půjčky");
    b.Text(18, "SV37", "SV36", "Nepeněžní pl.");
    b.Text(18, "SV36", "SV48", own_deductions ? "Obědy" : "srážky");
    // Matches the _SrazTelef value in row 20, which is bound for variant 3 alone; in the other
    // variants this column has one caption and one value.
    if (own_deductions) b.Text(18, "SV48", "SV49", "Telefon");
    b.Text(18, "SV49", "SV50", "mimořádná");
    b.Text(18, "SV50", "SV501", "Přeplatek mzdy");
    if (own_deductions)
      b.Column(19, "LevyOkraj", "Sl30", "_NahrSluzVyloh", "NahrSluzVyloh");
    else
      b.Column(19, "LevyOkraj", "Sl30", "_NahrSluzVylohDan", "NahrSluzVylohDan");
    b.Column(19, "SV42", "Sl31", "_ZivPojist", "ZivPojist");
    b.Column(19, "SV43", "Sl32", "_SrazZakon", "SrazZakon");
    b.Column(19, "SV44", "Sl33", "_SrazZmocneni", "SrazZmocneni");
    b.Column(19, "SV45", "Sl34", "_PujckaFKSP", "PujckaFKSP");
    b.Column(19, "SV37", "Sl35", "_SrazSporeni", "SrazSporeni");
    b.Column(19, "SV36", "Sl36", "_SrazOstatni", "SrazOstatni");
    if (own_deductions)
      b.Column(19, "SV48", "Sl37", "_SrazPHM", "SrazPHM");
    else
      b.Column(19, "SV48", "Sl37", "_SrazRoh", "SrazRoh");
    b.Column(19, "SV49", "Sl38", "_Zaloha", "Zaloha");
    b.Column(19, "SV50", "Sl39", "_Vratka", "Vratka");
    // The amount is right-aligned to "PravyOkrajP", 5 units short of the edge, and its label is
    // left-aligned in the same cell from "SV502". Label and amount share that width, so a longer
    // label would leave less room for the digits.
    b.Column(19, "SV501", "PravyOkrajP", "_DoplatNaUcet", "DoplatNaUcet", kRight, kInherit, kBold);
    b.Text(19, "SV502", "PravyOkrajP", " na účet", kLeft, kInherit);
    if (own_deductions)
      b.Column(20, "LevyOkraj", "Sl30", "_NahrPoplLekar", "NahrPoplLekar");
    else
      b.Column(20, "LevyOkraj", "Sl30", "_NahrSluzVyloh", "NahrSluzVyloh");
    b.Column(20, "SV42", "Sl31", "_PensPrip", "PensPrip");
    b.Column(20, "SV43", "Sl32", "_SrazZakonOst", "SrazZakonOst");
    b.Column(20, "SV44", "Sl33", "_SrazPojistka", "SrazPojistka");
    b.Column(20, "SV45", "Sl34", "_PujckaSTSP", "PujckaSTSP");
    b.Column(20, "SV37", "Sl35", "_NepenezniPlneni", "NepenezniPlneni");
    if (own_deductions) {
      b.Column(20, "SV36", "Sl36", "_SrazObedy", "Obedy");
      b.Column(20, "SV48", "Sl37", "_SrazTelef", "SrazTelef");
    } else {
      b.Column(20, "SV36", "Sl36", "_PensS24", "PensS24");
    }
    b.Column(20, "SV49", "Sl38", "_ZalohaMimorad", "ZalohaMimorad");
    b.Column(20, "SV50", "Sl39", "_PreplatekMzd", "PreplatekMzd");
    b.Column(20, "SV501", "PravyOkrajP", "_DoplatekMzd", "DoplatekMzd", kRight, kInherit, kBold);
    b.Text(20, "SV502", "PravyOkrajP", " k výplatě", kLeft, kInherit);
    b.Line("Ram5", "RamecekK", "SV42", "SV43", kLeftRight, 2);
    b.Line("Ram5", "RamecekK", "SV44", "SV45", kLeftRight, 2);
    b.Line("Ram5", "RamecekK", "SV37", "SV36", kLeftRight, 2);
    b.Line("Ram5", "RamecekK", "SV48", "SV49", kLeftRight, 2);
    b.Line("Ram5", "RamecekK", "SV49", "SV50", kFrameRight, 2);
    b.Line("Ram5", "RamecekK", "SV39", "SV501", kFrameRight, 3);
    b.Line("Ram5", "RamecekK", "SV501", "PravyOkraj", kFrameTop, 3);

    // Below the frame: the note, the account and the variants' own line.
    b.Text(25, "LevyOkraj", "PravyOkraj", "* jen při rovnoměrně rozvržené pracovní době", kLeft);
    // Shares row 25 with the note and starts 156 units in from the left edge, so lengthening the
    // note could make the two texts meet.
    b.Column(25, "T2LevyOkraj", "PravyOkraj", "_TextHvSPZPOrg", "_TextHvSPZPOrg", kLeft, kSmall);
    // The account is right-aligned across the whole of row 26, which leaves the left part of the
    // row to the variants. Variant 4 puts two values there and variant 6 a parameter; since one
    // slip has one variant, these never meet.
    b.Column(26, "LevyOkraj", "PravyOkraj", "_Ucet", "CisloUctu", kRight, kInherit, kBold);
    if (variant == 4) b.Column(26, "LevyOkraj", "PravyOkrajP", "_MzdaText", "MzdaText", kLeft, kInherit, kBold);
    if (variant == 6) b.Parameter(VlFPtsZ(26), VlFPtsK(26), "LevyOkraj", "PravyOkraj", 5, kLeft, 9);
    if (variant == 4) b.Column(26, "SV43", "SV44", "_MzdaTarif", "MzdaTarif", kRight, kInherit, kBold);
  });
}

}  // namespace pel::reports
