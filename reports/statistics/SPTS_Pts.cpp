// The page layout of the wage funds by tariff class and grade: in variant 1
// a class and grade per row with its headcount and wages and the
// organisation's totals at the end; in variant 2 a grade per row with a
// column per class and the class totals at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_PTS.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::classgrade {

namespace {

// An alignment that names no side, for the headings and cells where the layout asks for none.
constexpr TAlignSet kDefault{};

// Column 0 is the grade and columns 1 to kHeadcountTable hold the figures. Anchors and elements
// both take their names from here, so they cannot drift apart.
std::string Column13(int i, char edge) { return NumberedAnchor("CtsSloup", i, edge); }

// Chains the lines of the page header, the data row and the report's end for both variants. The
// columns are left to the caller, as they differ.
void Header(TptsSestava& t, bool table) {
  TAnchorChain header = {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20},
                         {"Nadpis3Z", 5},  {"Nadpis3K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20},
                         {"UseckaZ", 20},  {"Nadpis5Z", 3},  {"Nadpis5K", 20}};
  // The table has a second heading line. It has to go in before "UseckaK", which closes the box
  // around the headings: from "UseckaZ" the box is 26 high with one line (3 + 20 + 3) and 49 with
  // two.
  if (table) header.insert(header.end(), {{"Nadpis6Z", 3}, {"Nadpis6K", 20}});
  header.push_back({"UseckaK", 3});
  ChainAnchors(t, 1, nullptr, header);
  t.SetSectionOption(1, nullptr, 10);
  ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 15}});
  ChainAnchors(t, 3, nullptr, {{"UseckaZ", 5}, {"DataZ", 3}, {"DataK", 20}, {"UseckaK", 20}});
}

// Both variants call this after adding their columns and the anchors "Str1Z" to "Str2K" of the
// page count. Parameters 4 and 1 share the second line, right and left.
void Titles(TptsSestava& t, const std::string& left, const std::string& right) {
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, left, "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", Parameter(4, kRight, 12));
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, left, "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 12));
  t.PlaceElement(1, left, "Nadpis4Z", right, "Nadpis4K", Parameter(3, kCentre, 12));
}

// Variant 1: seven columns, with the class and grade narrow and the five figures 110 wide each.
// The names in the anchor chain and in `cols` have to agree letter for letter, as in "OsOhodZ" and
// "OsohodK".
void FillFunds(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  Header(t, false);
  t.AddAnchor(0, "TarTridaZ", nullptr, 7);
  const std::pair<const char*, int> chain[] = {
      {"TarTridaK", 55},  {"TarStZ", 5},      {"TarStK", 60},  {"PrepPocetZ", 5}, {"PrepPocetK", 110},
      {"MzdVyplacZ", 5},  {"MzdVyplacK", 110}, {"OsOhodZ", 5}, {"OsohodK", 110},  {"OdmenyZ", 5},
      {"OdmenyK", 110},   {"MzdCelkemZ", 5},  {"MzdCelkemK", 110}};
  const char* previous = "TarTridaZ";
  // Each edge is measured from the one before, so the offsets are widths and gaps in turn: the
  // class ends at 55, the grade runs from 60 to 120 and the headcount starts at 125. Inserting or
  // removing a column means a pair of entries here and one in `cols`.
  for (const auto& [name, offset] : chain) {
    t.AddAnchorRelative(name, 7, offset, previous, nullptr);
    previous = name;
  }
  // The last column is 110 wide, so the page count ends at the right edge of the table.
  for (const auto& [name, at] : {std::pair{"Str1Z", 75}, {"Str1K", 95}, {"Str2Z", 100}, {"Str2K", 110}})
    t.AddAnchorRelative(name, 7, at, "MzdCelkemZ", nullptr);

  Titles(t, "TarTridaZ", "MzdCelkemK");
  t.PlaceElement(1, "TarTridaZ", "UseckaZ", "MzdCelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  struct Col {
    const char* left;
    const char* right;
    const char* heading;
    const char* column;
    const char* total;
  };
  // Class and grade have no total; the null leaves their place in the report's end free for the
  // caption "Organizace celkem", which spans both.
  const Col cols[] = {{"TarTridaZ", "TarTridaK", "Tar.třída", "_TarTr", nullptr},
                      {"TarStZ", "TarStK", "Tar.stupeň", "_TarSt", nullptr},
                      {"PrepPocetZ", "PrepPocetK", "Přepočtený počet", "_PrepPoc", "SumaCelkemPrepPoc"},
                      {"MzdVyplacZ", "MzdVyplacK", "Vyplacené ZP", "_VyplacMzd", "SumaCelkemVypMzd"},
                      {"OsOhodZ", "OsohodK", "Osobní ohod.", "_OsOhod", "SumaCelkemOsO"},
                      {"OdmenyZ", "OdmenyK", "Nadtarifní mzdy", "_Odmeny", "SumaCelkemOdm"},
                      {"MzdCelkemZ", "MzdCelkemK", "Mzdy celkem", "_MzdCelk", "SumaCelkemMzdOdm"}};
  for (const Col& c : cols) {
    t.PlaceElement(1, c.left, "Nadpis5Z", c.right, "Nadpis5K", Text(c.heading, kDefault));
    const std::string column = c.column;
    // The element's name is the column's without its leading underscore: "_PrepPoc" becomes
    // "PrepPoc". The totals carry no underscore and use one name for both.
    t.PlaceElement(2, c.left, "DataZ", c.right, "DataK", Column(column, column.substr(1), kRight));
    if (c.total) t.PlaceElement(3, c.left, "DataZ", c.right, "DataK", Column(c.total, c.total, kRight));
  }
  t.PlaceElement(3, "TarTridaZ", "UseckaZ", "MzdCelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "TarTridaZ", "DataZ", "TarStK", "DataK", Text("Organizace celkem", kLeft, kBold, 10));
}

// Variant 2: the grade in column 0 and a numbered column for each class. The loops start at 1, so
// column 0 gets its heading, cell and caption separately.
void FillTable(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  Header(t, true);
  t.AddAnchor(0, Column13(0, 'Z'), nullptr, 7);
  t.AddAnchorRelative(Column13(0, 'K'), 7, 45, Column13(0, 'Z'), nullptr);
  // Each column depends on the right edge of column i - 1, which is why column 0 is laid before
  // the loop. At 45 wide for the grade, then gaps of 2 and widths of 50, column 1 starts at 47,
  // column 2 at 99 and column 3 at 151.
  for (int i = 1; i <= kHeadcountTable; ++i) {
    t.AddAnchorRelative(Column13(i, 'Z'), 7, 2, Column13(i - 1, 'K'), nullptr);
    t.AddAnchorRelative(Column13(i, 'K'), 7, 50, Column13(i, 'Z'), nullptr);
  }
  const std::string last = Column13(kHeadcountTable, 'Z');
  for (const auto& [name, at] : {std::pair{"Str1Z", 5}, {"Str1K", 25}, {"Str2Z", 30}, {"Str2K", 50}})
    t.AddAnchorRelative(name, 7, at, last, nullptr);

  const std::string left = Column13(0, 'Z'), right = Column13(kHeadcountTable, 'K');
  Titles(t, left, right);
  t.PlaceElement(1, left, "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  // Reaches across columns 0 and 1, aligned right, so this heading has more room than one column
  // would give it; the class numbers stand on the line below.
  t.PlaceElement(1, left, "Nadpis5Z", Column13(1, 'K'), "Nadpis5K", Parameter(5, kRight, 10));
  t.PlaceElement(1, left, "Nadpis6Z", Column13(0, 'K'), "Nadpis6K", Text("stupeň", kDefault));
  t.PlaceElement(2, left, "DataZ", Column13(0, 'K'), "DataK", Column("_Stupen", "SumaPole0", kDefault));
  // One number ties a column's heading, cell and total together: for 4 they are "4.", "_Trida4"
  // and "_SloupCelk4". The report has to supply columns under these names up to kHeadcountTable.
  for (int i = 1; i <= kHeadcountTable; ++i) {
    const std::string z = Column13(i, 'Z'), k = Column13(i, 'K'), n = std::to_string(i);
    t.PlaceElement(1, z, "Nadpis6Z", k, "Nadpis6K", Text(n + ".", kRight));
    t.PlaceElement(2, z, "DataZ", k, "DataK", Column("_Trida" + n, "SumaPole" + n, kDefault));
    t.PlaceElement(3, z, "DataZ", k, "DataK", Column("_SloupCelk" + n, "SumaPoleCelk" + n, kDefault));
  }
  t.PlaceElement(3, left, "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, left, "DataZ", Column13(0, 'K'), "DataK", Text("Celkem", kLeft, kBold, 10));
}

}  // namespace

void BuildWageFundsByClassGradeLayout(std::ostream& out) {
  // Read once, before the template is written, and captured by value. Any variant other than 2
  // gets the layout of variant 1.
  const int variant = WageFundsByClassGradeVariant();
  (void)WriteTemplateGuarded(out, "Přehled mzd.prostředků dle tar.tříd a tar.st.",
                             [variant](TptsSestava& t) {
                               if (variant == 2) FillTable(t);
                               else FillFunds(t);
                             });
}

}  // namespace pel::reports::classgrade
