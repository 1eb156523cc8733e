/*
 * Builds two page layouts for the tax statement's support report and writes the chosen one to a
 * stream: a list of corrections with totals by month and for the year, or a grid of twelve months
 * with a total row. The variant and the column names bound to the grid's cells are kept in the
 * application context, so they have to be set before the layout is built. Both layouts first
 * define named anchors and then place elements between them, so a name has to be spelled alike in
 * both steps. The list does not use the cells.
 */
#include "reports/taxwithheld/SDaF_Pts.h"

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/app/AppContext.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// Settings that last from one call to the next. The cells are indexed by column first and then by
// row, both from 0, while the functions outside count from 1.
struct TSupportState {
  int variant = 1;
  std::array<std::array<std::string, kSupportRows>, kSupportColumns> cells;
};

// Kept by the application context and not in a global variable, so the setters and the build have
// to run under the same context to see the same values.
TSupportState& SDaFPtsState() { return base::CurrentAppContext().LayerState<TSupportState>(); }

// Pads to two digits, so 7 becomes "07"; the anchors and the month labels of the grid use it.
std::string SDaFPtsTwo(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}
// Row 3 with 'Z' gives "CtsRad03Z", its top edge; 'K' stands for the bottom edge, and for the
// right edge in the column anchors below.
std::string RowAnchor(int r, char edge) { return "CtsRad" + SDaFPtsTwo(r) + edge; }
std::string ColumnAnchor(int c, char edge) { return "CtsSloup" + SDaFPtsTwo(c) + edge; }

// Each number is the distance from the anchor before, not from the top of the section: 2, 15, 1
// puts the anchors at 2, 17 and 18. Changing one therefore moves all that follow.
void Chain(pt::TptsSestava& t, int area, std::initializer_list<std::pair<const char*, int>> anchors) {
  pts::ChainAnchors(t, area, anchors);
}

// Any letter other than 'l' and 'c' means right.
pt::TAlignSet Align(char a) { return a == 'l' ? pts::kLeft : a == 'c' ? pts::kCentre : pts::kRight; }

// Prints the page, a slash and the number of pages. The Str anchors have to exist already. The two
// number boxes meet at 681, and the slash is centred over both of them (657 to 706), so it falls
// on the seam.
void PlacePageNumbers(pt::TptsSestava& t, const char* row_z, const char* row_k) {
  t.PlaceElement(1, "Str1Z", row_z, "Str1K", row_k, std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 0, pts::kRight));
  t.PlaceElement(1, "Str1Z", row_z, "Str2K", row_k, pts::Text("/", pts::kCentre));
  t.PlaceElement(1, "Str2Z", row_z, "Str2K", row_k, std::make_unique<pt::TptsCelkemStran>(0, 0, 0, 0, "", 0, pts::kRight));
}

// The two rows of month or year totals: overpayments, then underpayments.
template <class Place>
void TotalRows(Place place, const char* over, const char* under) {
  place("OsCisZ", "DataZ", "JmenoK", "DataK", pts::Text("Celkem přeplatky", pts::kLeft, pts::kBold));
  place("OsCisZ", "Data1Z", "JmenoK", "Data1K", pts::Text("Celkem nedoplatky", pts::kLeft, pts::kBold));
  // Six columns and not seven: the last one, the month's correction, has no total.
  for (int k = 1; k <= 6; ++k) {
    const std::string z = "Sl" + std::to_string(k) + "Z", kk = "Sl" + std::to_string(k) + "K";
    // The column's number completes the name, so "_PrepZ" with 3 reads "_PrepZ3". The same text
    // serves as the data column and as the element's name.
    const std::string o = over + std::to_string(k), u = under + std::to_string(k);
    place(z, "DataZ", kk, "DataK", pts::Column(o, o, pts::kRight, pts::kBold));
    place(z, "Data1Z", kk, "Data1K", pts::Column(u, u, pts::kRight, pts::kBold));
  }
}

void FillList(pt::TptsSestava& t) {
  // Horizontal positions are absolute, unlike the chained vertical ones below, so a column can be
  // moved without shifting its neighbours. The page number stands to the right of SlKon, where the
  // table's rules end.
  const std::pair<const char*, int> columns[] = {
      {"MesZ", 0},    {"MesK", 40},   {"OsCisZ", 43}, {"OsCisK", 83}, {"JmenoZ", 86}, {"JmenoK", 206},
      {"Sl1Z", 208},  {"Sl1K", 258},  {"Sl2Z", 260},  {"Sl2K", 310},  {"Sl3Z", 312},  {"Sl3K", 362},
      {"Sl4Z", 364},  {"Sl4K", 414},  {"Sl5Z", 439},  {"Sl5K", 489},  {"Sl6Z", 491},  {"Sl6K", 541},
      {"Sl7Z", 556},  {"Sl7K", 636},  {"SlKon", 656}, {"Str1Z", 657}, {"Str1K", 681}, {"Str2Z", 681},
      {"Str2K", 706}};
  for (const auto& [name, at] : columns) t.AddAnchor(at, name, nullptr, 7);

  Chain(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 15}, {"Nadpis2Z", 1}, {"Nadpis2K", 15}, {"Nadpis3Z", 5},
               {"Nadpis3K", 15}, {"Nadpis4Z", 1}, {"Nadpis4K", 10}, {"Nadpis5Z", 1}, {"Nadpis5K", 10},
               {"UseckaZ", 10}, {"Nadpis6Z", 5}, {"Nadpis6K", 10}, {"Nadpis7Z", 1}, {"Nadpis7K", 10},
               {"UseckaK", 10}});
  // A body line is 8 high with no gap, so the rows follow each other closely.
  Chain(t, 2, {{"DataZ", 0}, {"DataK", 8}});

  PlacePageNumbers(t, "Nadpis1Z", "Nadpis1K");
  t.PlaceElement(1, "MesZ", "Nadpis1Z", "SlKon", "Nadpis1K", pts::Parameter(0, pts::kLeft, 11));
  t.PlaceElement(1, "MesZ", "Nadpis2Z", "SlKon", "Nadpis2K", pts::Parameter(1, pts::kLeft, 11));
  // Lies in the same box as parameter 1, one aligned left and the other right, so long values of
  // both would meet in the middle.
  t.PlaceElement(1, "MesZ", "Nadpis2Z", "SlKon", "Nadpis2K", pts::Parameter(5, pts::kRight, 12));
  t.PlaceElement(1, "MesZ", "Nadpis3Z", "SlKon", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
  t.PlaceElement(1, "MesZ", "Nadpis4Z", "SlKon", "Nadpis4K", pts::Parameter(3, pts::kCentre, 13));
  t.PlaceElement(1, "MesZ", "Nadpis5Z", "SlKon", "Nadpis5K", pts::Parameter(4, pts::kCentre, 13));
  t.PlaceElement(1, "MesZ", "Nadpis6Z", "MesK", "Nadpis6K", pts::Text("V měs.", pts::kLeft));
  t.PlaceElement(1, "OsCisZ", "Nadpis6Z", "OsCisK", "Nadpis6K", pts::Text("OsČís", pts::kLeft));
  t.PlaceElement(1, "JmenoZ", "Nadpis6Z", "JmenoK", "Nadpis6K", pts::Text("Příjmení a jméno", pts::kLeft));
  // The upper caption line groups the columns: 1 to 4 for the current period and 5 to 6 for the
  // annual settlement. Column 7 belongs to neither and has its caption on the lower line alone.
  t.PlaceElement(1, "Sl1Z", "Nadpis6Z", "Sl4K", "Nadpis6K", pts::Text("Opravy za běžné zdaň. období", pts::kCentre));
  t.PlaceElement(1, "Sl5Z", "Nadpis6Z", "Sl6K", "Nadpis6K", pts::Text("Roční zúčtování daně", pts::kCentre));
  // In the order of the data columns _Sloup1 to _Sloup7; the two have to be changed together.
  const char* headings[] = {"OpravaDaň", "SlevaPopl", "SlevaDěti", "Bonus", "Vratka", "Bonus", "Opr. za měsíc"};
  for (int k = 1; k <= 7; ++k) {
    const std::string n = std::to_string(k);
    t.PlaceElement(1, "Sl" + n + "Z", "Nadpis7Z", "Sl" + n + "K", "Nadpis7K", pts::Text(headings[k - 1], pts::kRight));
  }
  t.PlaceElement(1, "MesZ", "UseckaZ", "SlKon", "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.SetSectionOption(1, nullptr, 10);

  t.PlaceElement(2, "MesZ", "DataZ", "MesK", "DataK", pts::Column("_Mesic", "_Mesic", pts::kLeft));
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", pts::Column("Y1a", "_OSCIS", pts::kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", pts::Column("JmenoTituly", "_JMENO", pts::kLeft));
  for (int k = 1; k <= 7; ++k) {
    const std::string n = std::to_string(k);
    t.PlaceElement(2, "Sl" + n + "Z", "DataZ", "Sl" + n + "K", "DataK",
                   pts::Column("_Sloup" + n, "_Sl" + n, pts::kRight));
  }
  t.SetSectionOption(2, nullptr, 10);

  // Groups the list by the month column, and the footer of the group carries the month's totals.
  auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("_Mesic", "_Mesic", pts::kLeft)));
  // These names also occur in other sections. Anchors belong to their section, which lets
  // TotalRows use the same names for the group's footer and for the end of the report.
  pts::ChainAnchors(t, 6, &group,
                    {{"UseckaZ", 5}, {"DataZ", 3}, {"DataK", 15}, {"Data1Z", 3}, {"Data1K", 15}, {"UseckaK", 15}});
  // Gives TotalRows the group's footer as its target. The element is taken as auto because texts,
  // columns and rules are pointers to different types, and it is moved on because the layout takes
  // it over.
  const auto in_footer = [&](const std::string& l, const std::string& top, const std::string& r,
                             const std::string& bottom, auto element) {
    t.PlaceElementInGroup(group, true, l, top, r, bottom, std::move(element));
  };
  in_footer("MesZ", "UseckaZ", "SlKon", "UseckaK", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  in_footer("MesZ", "DataZ", "MesK", "DataK", pts::Column("_Mesic", "_Mesic", pts::kLeft, pts::kBold));
  TotalRows(in_footer, "_PrepZ", "_NedZ");

  // Section 3 is the end of the report. It has the same anchors as the group's footer but wider
  // gaps, which sets the year's totals apart from the last month's.
  pts::ChainAnchors(t, 3, nullptr,
                    {{"UseckaZ", 20}, {"DataZ", 10}, {"DataK", 15}, {"Data1Z", 10}, {"Data1K", 15}, {"UseckaK", 15}});
  const auto at_end = [&](const std::string& l, const std::string& top, const std::string& r,
                          const std::string& bottom, auto element) {
    t.PlaceElement(3, l, top, r, bottom, std::move(element));
  };
  at_end("MesZ", "UseckaZ", "SlKon", "UseckaK", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  at_end("MesZ", "DataZ", "SlKon", "DataK", pts::Text("Rok:", pts::kLeft, pts::kBold));
  TotalRows(at_end, "_PrepC", "_NedC");
}

// Draws the whole table in section 1 with fixed rows, so unlike the list it has no body section
// that repeats for each record.
void FillGrid(pt::TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 50, 50, 50, 70, 1, 0);
  // Left and right edge of each column.
  const std::array<std::pair<int, int>, kSupportColumns> edges = {{{0, 20},    {25, 50},   {51, 111},  {112, 157},
                                                                   {172, 232}, {233, 273}, {274, 314}, {329, 369},
                                                                   {370, 410}, {411, 451}, {466, 506}, {507, 547},
                                                                   {562, 602}, {603, 643}, {658, 698}, {699, 739}}};
  // Columns of one group are 1 apart, while 15 separates the groups: 4 ends at 157 and 5 starts at
  // 172. The spanning captions below follow the same groups, such as 8 to 10 and 11 to 12.
  for (int c = 1; c <= kSupportColumns; ++c) {
    t.AddAnchor(edges[static_cast<std::size_t>(c - 1)].first, ColumnAnchor(c, 'Z'), nullptr, 7);
    t.AddAnchor(edges[static_cast<std::size_t>(c - 1)].second, ColumnAnchor(c, 'K'), nullptr, 7);
  }
  // Collected in one vector because the rows are added in loops; the order of the entries is the
  // order down the page.
  pts::TAnchorChain rows = {{"Nadpis1Z", 2},  {"Nadpis1K", 20}, {"Nadpis2Z", 5},  {"Nadpis2K", 20}, {"Nadpis3Z", 10},
                            {"Nadpis3K", 20}, {"Nadpis4Z", 10}, {"Nadpis4K", 20}, {"UseckaZ", 20},  {"Nadpis5Z", 10},
                            {"Nadpis5K", 10}, {"Nadpis6Z", 5},  {"Nadpis6K", 10}, {"Nadpis7Z", 5},  {"Nadpis7K", 10},
                            {"UseckaK", 10}};
  for (int r = 1; r <= 12; ++r) {
    // The first row starts 3 below the caption band, and the others 10 below the row before. With
    // a height of 15 the step is 25, so row 12 starts at 3 + 11 * 25 = 278.
    rows.push_back({RowAnchor(r, 'Z'), r == 1 ? 3 : 10});
    rows.push_back({RowAnchor(r, 'K'), 15});
  }
  // Has to be added between rows 12 and 13, as its place in the chain is what puts the rule
  // between the months and the total.
  rows.push_back({"Usecka1Z", 10});
  rows.push_back({"Usecka1K", 15});
  rows.push_back({RowAnchor(13, 'Z'), 10});
  rows.push_back({RowAnchor(13, 'K'), 15});
  pts::ChainAnchors(t, 1, nullptr, rows);

  const std::string first = ColumnAnchor(1, 'Z'), last = ColumnAnchor(kSupportColumns, 'K');
  t.PlaceElement(1, first, "Nadpis1Z", last, "Nadpis1K", pts::Parameter(0, pts::kLeft, 11));
  t.PlaceElement(1, first, "Nadpis1Z", last, "Nadpis1K", pts::Parameter(4, pts::kRight, 11));
  t.PlaceElement(1, first, "Nadpis2Z", last, "Nadpis2K", pts::Parameter(1, pts::kLeft, 11));
  t.PlaceElement(1, first, "Nadpis3Z", last, "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
  t.PlaceElement(1, first, "Nadpis4Z", last, "Nadpis4K", pts::Parameter(3, pts::kCentre, 14));
  t.PlaceElement(1, first, "UseckaZ", last, "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // Stands above the two caption lines and covers columns 13 to 16, the last two groups.
  t.PlaceElement(1, ColumnAnchor(13, 'Z'), "Nadpis5Z", last, "Nadpis5K", pts::Text("Jak mělo být", pts::kCentre));

  // A caption reaching from the left edge of one column to the right edge of another, both
  // included; equal numbers mean a single column.
  struct Heading {
    int from, to;
    const char* text;
    char align;
  };
  const Heading line6[] = {{1, 1, "Měs", 'l'},           {2, 2, "Poč.", 'r'},      {3, 3, "Vypočtená", 'r'},
                           {4, 4, "Opravy", 'r'},        {5, 5, "Odvedeno", 'l'},  {6, 7, "   Vratky z RZ", 'c'},
                           {8, 10, "  Bonus", 'c'},      {11, 12, "Záloha na dani", 'c'}, {13, 14, "  Bonus", 'c'},
                           {15, 16, "Záloha na dani", 'c'}};
  // Column 1 is missing here because its caption has an upper line only.
  const Heading line7[] = {{2, 2, "zam.", 'r'},     {3, 3, "záloha", 'c'},   {4, 4, "min. roky", 'r'},
                           {5, 5, "celkem", 'r'},   {6, 6, "daně", 'r'},     {7, 7, "bonusu", 'r'},
                           {8, 8, "vypoč.", 'r'},   {9, 9, "přepl.", 'r'},   {10, 10, "nedopl.", 'r'},
                           {11, 11, "přepl.", 'r'}, {12, 12, "nedopl.", 'r'}, {13, 13, "přepl.", 'r'},
                           {14, 14, "nedopl.", 'r'}, {15, 15, "přepl.", 'r'}, {16, 16, "nedopl.", 'r'}};
  for (const Heading& h : line6)
    t.PlaceElement(1, ColumnAnchor(h.from, 'Z'), "Nadpis6Z", ColumnAnchor(h.to, 'K'), "Nadpis6K",
                   pts::Text(h.text, Align(h.align)));
  for (const Heading& h : line7)
    t.PlaceElement(1, ColumnAnchor(h.from, 'Z'), "Nadpis7Z", ColumnAnchor(h.to, 'K'), "Nadpis7K",
                   pts::Text(h.text, Align(h.align)));

  const TSupportState& s = SDaFPtsState();
  // Binds one cell of the state to its place in the grid. The element's name joins column and row
  // without a separator, so 3 and 12 give "Radek312". The names stay distinct because column 1
  // never comes through here; otherwise 1 with 11 and 11 with 1 would both give "Radek111".
  const auto cell = [&](int c, int r) {
    const std::string name = "Radek" + std::to_string(c) + std::to_string(r);
    t.PlaceElement(1, ColumnAnchor(c, 'Z'), RowAnchor(r, 'Z'), ColumnAnchor(c, 'K'), RowAnchor(r, 'K'),
                   pts::Column(s.cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)], name,
                               pts::kRight));
  };
  for (int r = 1; r <= 12; ++r) {
    // The month's number is fixed text such as "06.", so the cells of column 1 are not used by the
    // grid.
    t.PlaceElement(1, ColumnAnchor(1, 'Z'), RowAnchor(r, 'Z'), ColumnAnchor(1, 'K'), RowAnchor(r, 'K'),
                   pts::Text(SDaFPtsTwo(r) + ".", pts::kRight));
    for (int c = 2; c <= kSupportColumns; ++c) cell(c, r);
  }
  t.PlaceElement(1, first, "Usecka1Z", last, "Usecka1K", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  // The label lies over the cells of its own row. It is short and aligned left, and the totals
  // start in column 3.
  t.PlaceElement(1, first, RowAnchor(13, 'Z'), ColumnAnchor(15, 'K'), RowAnchor(13, 'K'), pts::Text("Úhrn", pts::kLeft));
  // The employee count has no total.
  for (int c = 3; c <= kSupportColumns; ++c) cell(c, 13);
}

}  // namespace

// Takes effect at the next build and stays until it is set again; without a call it is 1, the
// list.
void SetTaxStatementSupportVariant(int variant) { SDaFPtsState().variant = variant; }

// Returns the cell itself, so a caller can read it or assign the data column's name to it. Column
// and row count from 1. The check has to come before the subtraction, as a 0 would turn into a
// huge unsigned index.
std::string& TaxStatementSupportCell(int column, int row) {
  if (column < 1 || column > kSupportColumns || row < 1 || row > kSupportRows)
    throw std::out_of_range("TaxStatementSupportCell");
  return SDaFPtsState().cells[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
}

// Gives the cells standard names made of column and row, so column 3 in row 12 becomes "_Sl312".
// It overwrites names set before, so any special ones have to be assigned after this call.
void NameTaxStatementSupportCells() {
  for (int c = 1; c <= kSupportColumns; ++c)
    for (int r = 1; r <= kSupportRows; ++r) TaxStatementSupportCell(c, r) = "_Sl" + std::to_string(c) + std::to_string(r);
}

void BuildTaxStatementSupportLayout(std::ostream& out) {
  // Read once before the fill starts and captured by value, so the lambda does not depend on the
  // state for its choice.
  const int variant = SDaFPtsState().variant;
  (void)WriteTemplateGuarded(out, "Vyúčtování daně", [variant](pt::TptsSestava& t) {
    // Common to both variants. With a variant other than 1 or 2 nothing follows, and the template
    // has a font but no elements.
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    if (variant == 1) FillList(t);
    else if (variant == 2) FillGrid(t);
  });
}

}  // namespace pel::reports
