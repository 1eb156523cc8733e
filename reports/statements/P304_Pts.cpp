// The page layout of "Vykaz P3_04": the page header with the report's
// title and the department, then per department page (the group footer)
// the headcount and wage table, section V on the manual workers' working
// time and section VI on the basic wage components. The rows of KZAM
// classes 6 and 7 in sections V and VI appear only under variant 40 and
// otherwise shrink to one unit.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statements/U_S_P304.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Joins stem, the number padded to at least two digits and end: ("CtsSl_", 3, "Z") gives
// "CtsSl_03Z". Anchors and the elements placed between them meet only through these strings, so
// both sides have to build a name with the same helper. A result over 31 characters would be cut
// by the buffer.
std::string P304PtsTwo(const char* stem, int n, const char* end = "") {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d%s", stem, n, end);
  return b;
}
std::string P304PtsColZ(int c) { return P304PtsTwo("CtsSl_", c, "Z"); }
std::string P304PtsColK(int c) { return P304PtsTwo("CtsSl_", c, "K"); }
// The grid of sections V and VI has its own column anchors, independent of the fourteen statement
// columns. Z names the left edge of a column and K the right one; for bands they are top and
// bottom.
std::string SecZ(int c) { return P304PtsTwo("CtsS2_", c, "Z"); }
std::string SecK(int c) { return P304PtsTwo("CtsS2_", c, "K"); }
std::string P304PtsSep(int n) { return P304PtsTwo("CtsRV_", n); }
std::string BandZ(int n) { return P304PtsTwo("CtsRad_", n, "Z"); }
std::string BandK(int n) { return P304PtsTwo("CtsRad_", n, "K"); }

// Entry c - 1 belongs to column c, here and in the headings below. If kP304Columns grew without
// new entries, the code would still compile, with a width of 0 and a null heading.
constexpr int kStatementWidths[kP304Columns] = {35, 35, 40, 35, 35, 35, 35, 50, 50, 50, 50, 50, 50, 50};
constexpr const char* kP304PtsHeadings[kP304Columns] = {"přepoč.", "fyzické", "celkem", "(ženy)", "V.C.",
                                                 "M.D.",    "DMD",     "složka", "náklad", "zisk",
                                                 "podíly",  "součet",  "OON",    "ostatní"};

// Without company parameters the answer is false, and the layout takes its ordinary form.
bool Variant40() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p && static_cast<int>(p->ItemValue("P124")) == 40;
}

void FillP304Pts(TptsSestava& t) {
  // Read once, because the band heights and the choice of rows placed in those bands must come
  // from the same answer.
  const bool v40 = Variant40();
  t.SetFont("Fulvia Condensed", 10, 0, 0);

  // Columns.
  ChainAnchors(t, 7, {{"RSv1", 1}, {"KategZ", 10}, {"KategK", 50}});
  // Each column starts 5 after the end of the one before, the first after KategK. The widths add
  // up to 600 and the gaps to 70, so column 14 ends 670 to the right of KategK and RSv2 stands at
  // 680.
  for (int c = 1; c <= kP304Columns; ++c) {
    t.AddAnchorRelative(P304PtsColZ(c), 7, 5, c == 1 ? std::string("KategK") : P304PtsColK(c - 1), nullptr);
    t.AddAnchorRelative(P304PtsColK(c), 7, kStatementWidths[c - 1], P304PtsColZ(c), nullptr);
  }
  t.AddAnchorRelative("RSv2", 7, 10, P304PtsColK(14), nullptr);
  // All four offsets count from the left edge of column 13, not from one another. The last, 115,
  // falls exactly on RSv2: 50 for column 13, 5 for the gap, 50 for column 14 and 10 for the
  // margin.
  for (const auto& [name, at] : {std::pair{"Str1Z", 45}, {"Str1K", 75}, {"Str2Z", 95}, {"Str2K", 115}})
    t.AddAnchorRelative(name, 7, at, P304PtsColZ(13), nullptr);
  // This second grid also starts at KategK but steps by 65, so its columns do not line up with the
  // statement's. Section V uses nine columns and ends at RSv3, 595 from KategK; section VI uses
  // ten and ends at RSv4, 660 from it.
  for (int c = 1; c <= 10; ++c) {
    t.AddAnchorRelative(SecZ(c), 7, 5, c == 1 ? std::string("KategK") : SecK(c - 1), nullptr);
    t.AddAnchorRelative(SecK(c), 7, 60, SecZ(c), nullptr);
  }
  t.AddAnchorRelative("RSv3", 7, 10, SecK(9), nullptr);
  t.AddAnchorRelative("RSv4", 7, 10, SecK(10), nullptr);

  // The page header.
  ChainAnchors(t, 1, nullptr,
               {{"Nadpis1Z", 1}, {"Nadpis1K", 20}, {"Nadpis2Z", 10}, {"Nadpis2K", 20}, {"Nadpis3Z", 10},
                {"Nadpis3K", 20}, {"Nadpis4Z", 10}, {"Nadpis4K", 20}});
  t.SetSectionOption(1, nullptr, 10);
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "RSv1", "Nadpis1Z", "RSv2", "Nadpis1K", Parameter(0, kLeft, 12));
  // Parameters 3 and 1 share this band, one aligned left and the other right. The index, not the
  // order on the page, decides which value appears where.
  t.PlaceElement(1, "RSv1", "Nadpis2Z", "RSv2", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "RSv1", "Nadpis2Z", "RSv2", "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "RSv1", "Nadpis3Z", "RSv2", "Nadpis3K",
                 TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 14, 2, kCentre, kBold));
  t.PlaceElement(1, "RSv1", "Nadpis4Z", "RSv2", "Nadpis4K",
                 TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 12, "_Utvar", "Utvar", kLeft, 0));

  // A page per department: everything in the group's footer.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "Utvar", kLeft)));
  group.SetOptions(1);
  // Adds a row anchor to the group footer, measured from another anchor. Every call below names a
  // base that has already been added; keep that order when inserting bands.
  const auto at = [&](const std::string& name, int offset, const std::string& base) {
    t.AddAnchorRelative(name, 6, offset, base, &group);
  };
  t.AddAnchor(15, P304PtsSep(1), &group, 6);
  at(BandZ(1), 5, P304PtsSep(1));
  at(BandK(1), 10, BandZ(1));
  for (int j = 2; j <= 21; ++j) {
    // The gap is 15 just where a separator follows the band above, otherwise 10. The separator
    // takes 10 of the 15, leaving 5 before the next band: band 3 ends, separator 2 is 10 lower and
    // band 4 another 5 lower. This list and the separator pairs below must therefore change
    // together.
    const bool narrow = j == 2 || j == 3 || j == 5 || j == 6 || j == 9 || j == 10 || j == 11 || j == 16 ||
                        j == 17 || j == 18;
    at(BandZ(j), narrow ? 10 : 15, BandK(j - 1));
    at(BandK(j), 10, BandZ(j));
  }
  const std::pair<int, int> separators[] = {{2, 3},   {3, 6},   {4, 7},   {5, 11},  {6, 12}, {7, 13},
                                            {8, 14},  {9, 18},  {10, 19}, {11, 20}, {12, 21}};
  for (const auto& [sep, band] : separators) at(P304PtsSep(sep), 10, BandK(band));
  // Section V.
  const int thin = v40 ? 15 : 1;
  at(P304PtsSep(13), 30, P304PtsSep(12));
  at(BandZ(22), 5, P304PtsSep(13));
  at(BandK(22), 20, BandZ(22));
  at(P304PtsSep(14), 5, BandK(22));
  at(BandZ(23), 5, P304PtsSep(14));
  at(BandK(23), 20, BandZ(23));
  // Bands 32 and 33 lie between 23 and 24 in spite of their numbers. They are anchored in both
  // variants because band 24 hangs on 33; collapsed, the two take 4 units together, under variant
  // 40 they take 32.
  at(BandZ(32), 1, BandK(23));
  at(BandK(32), thin, BandZ(32));
  at(BandZ(33), 1, BandK(32));
  at(BandK(33), thin, BandZ(33));
  at(BandZ(24), 1, BandK(33));
  at(BandK(24), v40 ? 15 : 20, BandZ(24));
  at(P304PtsSep(15), v40 ? 5 : 1, BandK(24));
  at(BandZ(25), v40 ? 5 : 1, P304PtsSep(15));
  at(BandK(25), 20, BandZ(25));
  at(BandZ(34), 1, BandK(25));
  at(BandK(34), thin, BandZ(34));
  at(BandZ(35), 1, BandK(34));
  at(BandK(35), thin, BandZ(35));
  // Outside variant 40 this band hangs directly on 25 and so covers the collapsed bands 34 and 35,
  // in which nothing is placed in that case.
  at(BandZ(26), 1, v40 ? BandK(35) : BandK(25));
  at(BandK(26), v40 ? 15 : 20, BandZ(26));
  at(P304PtsSep(16), 5, BandK(26));
  // Section VI.
  at(P304PtsSep(17), 20, P304PtsSep(16));
  at(BandZ(27), 1, P304PtsSep(17));
  at(BandK(27), 15, BandZ(27));
  at(P304PtsSep(18), 5, BandK(27));
  at(BandZ(28), 1, P304PtsSep(18));
  at(BandK(28), 15, BandZ(28));
  at(P304PtsSep(19), 5, BandK(28));
  at(BandZ(36), v40 ? 5 : 1, P304PtsSep(19));
  at(BandK(36), thin, BandZ(36));
  at(BandZ(37), v40 ? 5 : 1, BandK(36));
  at(BandK(37), thin, BandZ(37));
  // Bands 29 to 31 follow 37 in either variant. From separator 19 to the top of band 29 it is 45
  // units under variant 40 and 9 otherwise.
  for (int b = 29; b <= 31; ++b) {
    at(BandZ(b), 5, b == 29 ? BandK(37) : BandK(b - 1));
    at(BandK(b), 15, BandZ(b));
  }
  at(P304PtsSep(20), 5, BandK(31));

  // The generic parameter accepts an owning pointer to any element type, and the move passes
  // ownership on to the sheet.
  const auto put = [&](const std::string& l, const std::string& top, const std::string& r, const std::string& bottom,
                       auto element) { t.PlaceElementInGroup(group, true, l, top, r, bottom, std::move(element)); };
  const auto band = [&](int b, const std::string& l, const std::string& r, auto element) {
    put(l, BandZ(b), r, BandK(b), std::move(element));
  };
  const auto frame = [&](int top, int bottom, const char* right) {
    put("RSv1", P304PtsSep(top), right, P304PtsSep(bottom), TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameAll, 3));
  };
  // Draws only the chosen edges of the rectangle between two separators, so one call with
  // kTopBottom rules two separators that need not be neighbours.
  const auto lines = [&](int top, int bottom, const char* right, TFrameSet kind, int pen) {
    put("RSv1", P304PtsSep(top), right, P304PtsSep(bottom), TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kind, pen));
  };
  const TFrameSet kTopBottom = kFrameTop | kFrameBottom;

  // The headcount and wage table.
  frame(1, 12, "RSv2");
  // The headcount heading covers columns 1 to 7, ending where column 8 begins; the wage heading
  // covers 8 to 13, which leaves column 14 without a group heading.
  band(1, "KategK", P304PtsColZ(8), Text("P O Č T Y   P R A C O V N Í K Ů", kCentre, kBold));
  band(1, P304PtsColZ(8), P304PtsColK(13), Text("M Z D O V É   P R O S T Ř E D K Y  -  K č", kCentre, kBold));
  band(2, "KategK", P304PtsColK(2), Text("Prům.evid.počet", kRight));
  band(2, P304PtsColZ(3), P304PtsColZ(8), Text("fyzické osoby ke konci obd.", kCentre));
  band(2, P304PtsColZ(8), P304PtsColK(8), Text("základní", kRight));
  band(2, P304PtsColZ(9), P304PtsColK(10), Text("prémie a odměny", kRight));
  band(3, "KategZ", "KategK", Text("Kategorie", kLeft));
  for (int c = 1; c <= kP304Columns; ++c) band(3, P304PtsColZ(c), P304PtsColK(c), Text(kP304PtsHeadings[c - 1], kRight));
  // The two calls interleave: separators 2 and 4 get pen 3, separators 3 and 5 get pen 2. The sum
  // row in band 7 thus has the pen 2 line above it and the pen 3 line below.
  lines(2, 4, "RSv2", kTopBottom, 3);
  lines(3, 5, "RSv2", kTopBottom, 2);
  // Rows of one table: labels in the label column, figures in the
  // statement columns, the sum row bold.
  const auto table = [&](int first_band, const char* text, const char* figures, int rows) {
    for (int r = 1; r <= rows; ++r) {
      const int style = r == rows ? kBold : 0;
      const int b = first_band + r - 1;
      const std::string label = text + std::to_string(r);
      band(b, "KategZ", "KategK", Column(label, label, kLeft, style));
      for (int c = 1; c <= kP304Columns; ++c) {
        const std::string name = figures + std::to_string(r) + "_" + std::to_string(c);
        band(b, P304PtsColZ(c), P304PtsColK(c), Column(name, name, kRight, style));
      }
    }
  };
  // The four tables fill bands 4-7, 8-12, 13-14 and 15-19 without a break, and the two total rows
  // take 20 and 21. An extra row in one table shifts the first band of all that follow, along with
  // the separators and gaps above.
  table(4, "_Text1_", "_Pole1_", 4);
  table(8, "_Text2_", "_Pole2_", 5);
  lines(6, 8, "RSv2", kTopBottom, 3);
  lines(7, 9, "RSv2", kTopBottom, 2);
  table(13, "_Text3_", "_Pole3_", 2);
  table(15, "_Text4_", "_Pole4_", 5);
  for (const auto& [b, label, prefix] : {std::tuple{20, "10 - 90", "_Sum2_4_"}, {21, "CELKEM", "_Sum1_4_"}}) {
    band(b, "KategZ", "KategK", Text(label, kLeft, kBold));
    for (int c = 1; c <= kP304Columns; ++c) {
      // These names carry no row number, unlike those of the tables: band 20 reads "_Sum2_4_1" to
      // "_Sum2_4_14".
      const std::string name = prefix + std::to_string(c);
      band(b, P304PtsColZ(c), P304PtsColK(c), Column(name, name, kRight, kBold));
    }
  }
  lines(10, 11, "RSv2", kTopBottom, 3);

  // Item numbers over the section columns.
  const auto numbers = [&](int b, int first, int last) {
    band(b, "KategZ", "KategK", Text("Položky:", kLeft));
    // Numbering restarts at section column 1 whatever the first item is: for items 10 to 17, item
    // 10 stands over column 1 and item 17 over column 8, and column 9 stays empty.
    for (int i = first; i <= last; ++i) band(b, SecZ(i - first + 1), SecK(i - first + 1), Text(std::to_string(i), kRight));
  };
  // A row of figures "prefix" + i for i = first..last in section columns
  // from 1, its label from `label_right` back to KategZ.
  const auto figures = [&](int b, const char* label, const std::string& label_right, const char* prefix, int first,
                           int last, const char* format = nullptr) {
    band(b, "KategZ", label_right, Text(label, kLeft));
    for (int i = first; i <= last; ++i) {
      const std::string name = prefix + std::to_string(i);
      // A given format serves every column of the row; without one, each column passes its own
      // name instead.
      band(b, SecZ(i - first + 1), SecK(i - first + 1), Column(name, format ? format : name, kRight));
    }
  };

  // Section V.
  frame(13, 16, "RSv3");
  lines(14, 15, "RSv3", kFrameTop, 3);
  lines(14, 15, "RSv3", kFrameBottom, 2);
  band(22, "KategZ", SecK(9),
       Text("V.   V Y U Ž I T Í   P R A C O V N Í  D O B Y   D Ě L N Í K Ů", kLeft, kBold));
  numbers(23, 1, 9);
  // Must follow the same flag as the band heights: without variant 40 these rows would be squeezed
  // into bands one unit high.
  if (v40) {
    figures(32, "Řádek 1 - 60", SecK(1), "_P5_6", 1, 9);
    figures(33, "Řádek 1 - 70", SecK(1), "_P5_7", 1, 9);
  }
  figures(24, "Řádek 1", "KategK", "_Pole5_", 1, 9);
  numbers(25, 10, 17);
  if (v40) {
    figures(34, "Řádek 2 - 60", SecK(1), "_P5_6", 10, 17);
    figures(35, "Řádek 2 - 70", SecK(1), "_P5_7", 10, 17, "Pole5_70");
  }
  figures(26, "Řádek 2", "KategK", "_Pole5_", 10, 17);

  // Section VI.
  frame(17, 20, "RSv4");
  lines(18, 19, "RSv4", kFrameTop, 3);
  lines(18, 19, "RSv4", kFrameBottom, 2);
  band(27, "KategZ", SecK(10),
       Text("VI.   Z Á K L A D N Í   S L O Ž K Y   M E Z D   P R A C O V N Í K Ů", kLeft, kBold));
  numbers(28, 1, 10);
  if (v40) {
    figures(36, "Dělníci - 60", SecK(1), "_P6_6", 1, 10);
    figures(37, "Dělníci - 70", SecK(1), "_P6_7", 1, 10);
  }
  for (int r = 1; r <= 3; ++r) {
    const int b = 28 + r;
    const std::string label = "_Text6_" + std::to_string(r);
    band(b, "KategZ", "KategK", Column(label, label, kLeft));
    for (int i = 1; i <= 10; ++i) {
      // The thirty figures are numbered in one run across the rows: row 2, item 3 is "_Pole6_13".
      const std::string name = "_Pole6_" + std::to_string((r - 1) * 10 + i);
      band(b, SecZ(i), SecK(i), Column(name, name, kRight));
    }
  }
}

}  // namespace

// The result is discarded, so the caller gets no return value about how the writing went.
void BuildP304Layout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Vykaz P3_04", FillP304Pts); }

}  // namespace pel::reports
