// The page layout of "Počet pracovníků": a department per group with its
// rows by category and its totals in the footer, the company's totals and
// its table by category at the report's end.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_PocP.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Anchors are looked up by name, so each edge name is built here rather than typed out at its
// uses. The number is padded to two digits: stem "CtsSloup", 3 and "Z" give "CtsSloup03Z".
// snprintf cuts a name off at 31 characters; the stems used here stay far below that.
std::string PocPPtsTwo(const char* stem, int n, const char* end) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d%s", stem, n, end);
  return b;
}
std::string PocPPtsColZ(int c) { return PocPPtsTwo("CtsSloup", c, "Z"); }
std::string PocPPtsColK(int c) { return PocPPtsTwo("CtsSloup", c, "K"); }
// Category row 1-21 of the company table.
std::string PocPPtsRowZ(int r) { return PocPPtsTwo("CtsData", r - 1, "Z"); }
// Takes the same one-based row as PocPPtsRowZ and also subtracts one, so both edges of a row share
// a number: row 1 lies between "CtsData00Z" and "CtsData00K".
std::string PocPPtsRowK(int r) { return PocPPtsTwo("CtsData", r - 1, "K"); }

// A caption over a run of columns, both ends one-based and inclusive.
struct PocPPtsHeading {
  int first, last;
  const char* text;
};
// The runs follow one another from column 1 to 18 without gap or overlap. ColumnHeading draws the
// side lines of each run, so a gap here would leave columns without a caption and without their
// lines.
constexpr PocPPtsHeading kSpans[] = {{1, 1, "Kat."},
                              {2, 4, "Průměrný počet pracovníků"},
                              {5, 9, "Evidenční počet pracovníků k poslednímu dni"},
                              {10, 12, "Mimo evidenční počet"},
                              {13, 14, "Z P S"},
                              {15, 15, "Hodiny"},
                              {16, 16, "Mzdy"},
                              {17, 17, "OON"},
                              {18, 18, "OON"}};
// The second row over each column: first word above, second below.
constexpr std::pair<const char*, const char*> kWords[] = {
    {"", "prac."},      {"Fyzické", "osoby"},  {"z toho", "ženy"},     {"přepočt.", "počty"}, {"Fyzické", "osoby"},
    {"FyzO", "zkr.úv."}, {"FyzO", "ženy"},     {"přepočt.", "počty"}, {"z toho", "ženy"},    {"celkem", ""},
    {"MD", ""},         {"DMD", ""},           {"celkem", ""},         {"TZP", ""},           {"", ""},
    {"", ""},           {"(Statistika)", ""}, {"všichni", ""}};

// The frame and the two-row heading between Data1Z and `bottom`; `place`
// puts an element into the group header or the report's end.
template <class Place>
void ColumnHeading(const Place& place, const std::string& bottom) {
  // The outer frame is fixed to columns 1 and 18, while the words below run to kPocPColumns; a
  // change in the number of columns has to reach both, as well as kSpans and kWords.
  place(PocPPtsColZ(1), "Data1Z", PocPPtsColK(18), bottom, TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameAll));
  for (const PocPPtsHeading& h : kSpans) {
    place(PocPPtsColZ(h.first), "Data1Z", PocPPtsColK(h.last), "Data1K", Text(h.text, kCentre, 0, 6));
    // The side lines run down to `bottom`, through the second row too, whereas the line under the
    // caption stops at "Data1K" and so parts the two heading rows.
    place(PocPPtsColZ(h.first), "Data1Z", PocPPtsColK(h.last), bottom,
          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameLeft | kFrameRight));
    place(PocPPtsColZ(h.first), "Data1Z", PocPPtsColK(h.last), "Data1K", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameBottom));
  }
  // An empty word places no element. Column 10 gets "celkem" in the upper half and nothing below,
  // column 1 just "prac." in the lower half, and columns 15 and 16 stay blank under their
  // captions.
  for (int c = 1; c <= kPocPColumns; ++c) {
    const auto& [upper, lower] = kWords[c - 1];
    if (*upper) place(PocPPtsColZ(c), "Data2Z", PocPPtsColK(c), "Data2Pul", Text(upper, kCentre, 0, 7));
    if (*lower) place(PocPPtsColZ(c), "Data2Pul", PocPPtsColK(c), "Data2K", Text(lower, kCentre, 0, 7));
  }
}

// Lays the column edges first, then the vertical chains of each section, then the elements that
// refer to both by name. The column edges are shared by the sections, but names such as "DataZ" or
// "Data1Z" are added anew for each section or group, which lets ColumnHeading serve the group
// header and the report's end alike.
void FillPocPPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 20, 20, 20, 20, 1, 0);
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(0, PocPPtsColZ(1), nullptr, 7);
  t.AddAnchorRelative(PocPPtsColK(1), 7, 30, PocPPtsColZ(1), nullptr);
  // Each column hangs on the right edge of the one before, so widening one shifts those after it.
  // Column 1 is 30 wide, columns 2 to 15 are 37 and the rest 55, with gaps of 2: column 2 runs
  // from 32 to 69 and column 3 starts at 71.
  for (int c = 2; c <= kPocPColumns; ++c) {
    t.AddAnchorRelative(PocPPtsColZ(c), 7, 2, PocPPtsColK(c - 1), nullptr);
    t.AddAnchorRelative(PocPPtsColK(c), 7, c <= 15 ? 37 : 55, PocPPtsColZ(c), nullptr);
  }
  t.AddAnchorRelative("Str1Z", 7, 80, PocPPtsColZ(17), nullptr);
  // Column 18 is 55 wide, so "Str2K" falls on its right edge and the page count ends flush with
  // the table.
  for (const auto& [name, at] : {std::pair{"Str1K", 30}, {"Str2Z", 35}, {"Str2K", 55}})
    t.AddAnchorRelative(name, 7, at, PocPPtsColZ(18), nullptr);

  ChainAnchors(t, 1, nullptr,
        {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5}, {"Nadpis3K", 20},
         {"Nadpis4Z", 5}, {"Nadpis4K", 20}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  TAnchorChain end = {{"DataZ", 50}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 25}, {"Data2Z", 15}, {"Data2K", 25}};
  const int rows = PocPCategoryRowCount();
  // The table by category takes as many rows as the report counts. The first starts 10 below the
  // heading and the next ones 3 below their predecessor, so row 1 covers 10 to 30 and row 2 covers
  // 33 to 53. With no rows the chain goes straight on to the rule.
  for (int r = 1; r <= rows; ++r) {
    end.emplace_back(PocPPtsRowZ(r), r == 1 ? 10 : 3);
    end.emplace_back(PocPPtsRowK(r), 20);
  }
  // Appended after the rows so that the rule and the company's totals move down as the table
  // grows.
  for (const auto& row : TAnchorChain{{"UseckaZ", 5}, {"UseckaK", 10}, {"Data3Z", 5}, {"Data3K", 20}})
    end.push_back(row);
  ChainAnchors(t, 3, nullptr, end);
  t.AddAnchorRelative("Data2Pul", 3, 12, "Data2Z", nullptr);

  // The page header.
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, PocPPtsColZ(1), "Nadpis1Z", PocPPtsColK(18), "Nadpis1K", Parameter(0, kLeft, 12));
  // Parameters 3 and 1 share this line, one set to the right and the other to the left.
  t.PlaceElement(1, PocPPtsColZ(1), "Nadpis2Z", PocPPtsColK(18), "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, PocPPtsColZ(1), "Nadpis2Z", PocPPtsColK(18), "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, PocPPtsColZ(1), "Nadpis3Z", PocPPtsColK(18), "Nadpis3K", Parameter(2, kCentre, 14));

  // A row per department and category.
  for (int c = 1; c <= kPocPColumns; ++c) {
    // Columns count from one but the list of names from zero: column 3 reads entry 2 and its
    // element is called "SumaPole3".
    const std::string& name = PocPCellColumns()[static_cast<std::size_t>(c - 1)];
    t.PlaceElement(2, PocPPtsColZ(c), "DataZ", PocPPtsColK(c), "DataK", Column(name, "SumaPole" + std::to_string(c), kRight));
  }

  // The department: its number above its rows, its totals below.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  if (PocPPageByDepartment()) group.SetOptions(1);
  ChainAnchors(t, 5, &group,
        {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}, {"Data1Z", 5}, {"Data1K", 25}, {"Data2Z", 15},
         {"Data2K", 25}});
  // "Data3K" lies 25 below "Data2Z", as deep as "Data2K". The frame from ColumnHeading ends at the
  // first and the lower words at the second, so the two distances have to change together.
  t.AddAnchorRelative("Data3K", 5, 25, "Data2Z", &group);
  t.AddAnchorRelative("Data2Pul", 5, 12, "Data2Z", &group);
  // Takes its arguments in the order ColumnHeading passes them; `report_end` below has the same
  // shape. The element is moved on because the template takes it over.
  const auto header = [&t, &group](const std::string& l, const std::string& top, const std::string& r,
                                   const std::string& bottom, auto element) {
    t.PlaceElementInGroup(group, false, l, top, r, bottom, std::move(element));
  };
  header(PocPPtsColZ(1), "DataZ", PocPPtsColK(2), "DataK", Text("Útvar :", kLeft, kBold));
  // Shares column 2 with the caption before it: the caption starts at the left and the number ends
  // at the right edge of column 3, which keeps them apart.
  header(PocPPtsColZ(2), "DataZ", PocPPtsColK(3), "DataK", Column("_Utvar", "_Utvar", kRight, kBold));
  header(PocPPtsColZ(1), "UseckaZ", PocPPtsColK(3), "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  ColumnHeading(header, "Data3K");
  ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 15}, {"UseckaK", 1}});
  t.PlaceElementInGroup(group, true, PocPPtsColZ(1), "UseckaZ", PocPPtsColK(18), "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  // Column 2 holds its total: the caption keeps to column 1.
  t.PlaceElementInGroup(group, true, PocPPtsColZ(1), "DataZ", PocPPtsColK(1), "DataK", Text("Celkem", kLeft, kBold, 8));
  for (int c = 2; c <= kPocPColumns; ++c)
    t.PlaceElementInGroup(group, true, PocPPtsColZ(c), "DataZ", PocPPtsColK(c), "DataK",
                          Column(PocPDepartmentColumns()[static_cast<std::size_t>(c - 1)],
                                 "SumaPoleUtv" + std::to_string(c), kRight));

  // The company: its heading, its table by category and its totals.
  t.Section(3).SetOptionBits(1);
  const auto report_end = [&t](const std::string& l, const std::string& top, const std::string& r,
                               const std::string& bottom, auto element) {
    t.PlaceElement(3, l, top, r, bottom, std::move(element));
  };
  // Wide enough for the caption in its size.
  report_end(PocPPtsColZ(1), "DataZ", PocPPtsColK(5), "DataK", Text("Organizace celkem :", kLeft, kBold, 12));
  ColumnHeading(report_end, "Data2K");
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= kPocPColumns; ++c) {
      const std::string name = PocPCategoryColumn(r, c);
      // The element's name is the column's name with its tail repeated, which keeps it distinct
      // from the column. The prefix is cut by length without being compared, and substr throws
      // std::out_of_range for a name shorter than "_KatPrac".
      const std::string tail = name.substr(std::string("_KatPrac").size());
      report_end(PocPPtsColZ(c), PocPPtsRowZ(r), PocPPtsColK(c), PocPPtsRowK(r), Column(name, name + tail, kRight));
    }
  report_end(PocPPtsColZ(1), "UseckaZ", PocPPtsColK(18), "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  report_end(PocPPtsColZ(1), "Data3Z", PocPPtsColK(1), "Data3K", Text("Celkem", kLeft, kBold, 8));
  for (int c = 2; c <= kPocPColumns; ++c)
    report_end(PocPPtsColZ(c), "Data3Z", PocPPtsColK(c), "Data3K",
               Column(PocPCompanyColumns()[static_cast<std::size_t>(c - 1)], "SumaPoleCelk" + std::to_string(c),
                      kRight));
}

}  // namespace

// The row count and the page setting are read while the layout is being filled, so the report has
// to have them settled before this call. The result of the write is dropped.
void BuildPocPLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Pocty pracovniku", FillPocPPts); }

}  // namespace pel::reports
