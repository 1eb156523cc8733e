// The page layout of "Konto pracovní doby - účet mzdy".

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_KPDM.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

// Lays out a payroll account report with a line per month, grouped by employee, and hands it to
// WriteTemplateGuarded for writing to the stream. Anchors in section 7 are the horizontal
// positions shared by the whole page, while the other sections hold the row positions of their own
// band. An element is placed between a left and right column anchor and a top and bottom row
// anchor, and the code adds an anchor before anything names it; keep that order. One column table
// drives the positions, month figures, headings and sums. The lambda captures by reference, so it
// has to run before this function returns.
void BuildWorkingTimeAccountLayout(std::ostream& out) {
  const bool paging = WorkingTimeAccountPaging();
  (void)WriteTemplateGuarded(out, "Konto pracovní doby - účet mzdy", [&](TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    ChainAnchors(t, 7, {{"UtvarZ", 1}, {"UtvarK", 100}, {"OsCisZ", 10}, {"OsCisK", 100}, {"JmenoZ", 10},
                        {"JmenoK", 140}});
    // The first element spells out std::pair because that fixes the type of the list; the bare
    // braces after it could not be deduced alone.
    for (const auto& [name, at] : {std::pair{"Str1Z", 654}, {"Str1K", 674}, {"Str2Z", 679}, {"Str2K", 699}})
      t.AddAnchorRelative(name, 7, at, "UtvarZ", nullptr);
    t.AddAnchorRelative("MesicZ", 7, 1, "UtvarZ", nullptr);
    struct Col {
      const char* stem;
      int width;
      const char* upper;
      const char* lower;
    };
    // Row order matters twice: it sets the columns from left to right, and the row's place becomes
    // the number in its field names. Dovolena is fourth, so it reads _M4 in the month line and _S4
    // in the sums; inserting a row renumbers those after it.
    static constexpr Col kCols[] = {
        {"StalaMzda", 60, "Stálá", "mzda"},           {"DosazMzda", 60, "Dosažená", "mzda"},
        {"OdpracDoba", 80, "Odpracovaná", "doba"},    {"Dovolena", 58, "Dovolená", ""},
        {"PracNeschop", 75, "Pracovní", "neschopnost"}, {"Prekazky", 60, "Překážky", ""},
        {"FondPDpriKontu", 55, "Fond PD", "při kontu"}, {"StanovenyFondPD", 61, "Stanovený", "fond PD"},
        {"MesicniSaldoFPD", 60, "Měsíční", "saldo FPD"},
    };
    t.AddAnchorRelative("MesicK", 7, 42, "MesicZ", nullptr);
    // Each column hangs 10 units after the end of the one before. Counted from MesicK, StalaMzda
    // runs from 10 to 70 and DosazMzda starts at 80, so a changed width shifts the columns to its
    // right.
    std::string last = "MesicK";
    for (const Col& c : kCols) {
      t.AddAnchorRelative(std::string(c.stem) + "Z", 7, 10, last, nullptr);
      t.AddAnchorRelative(std::string(c.stem) + "K", 7, c.width, std::string(c.stem) + "Z", nullptr);
      last = std::string(c.stem) + "K";
    }
    // An absolute position, so unlike the columns this right edge does not follow when a width in
    // kCols changes.
    t.AddAnchor(702, "PravyOkraj", nullptr, 7);

    ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                        {"Nadpis3K", 20}, {"UseckaZ", 10}});
    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    // The slash fills the gap of 5 between the page number, which ends at 674, and the page total,
    // which starts at 679.
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", Text("/", kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "Str1Z", "Nadpis1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(1, kRight, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "PravyOkraj", "Nadpis3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PravyOkraj", "UseckaZ",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 8));
    t.SetSectionOption(1, nullptr, 5);

    t.AddAnchor(2, "DataZ", nullptr, 2);
    t.AddAnchorRelative("DataK", 2, 12, "DataZ", nullptr);
    t.PlaceElement(2, "MesicZ", "DataZ", "MesicK", "DataK", Column("_Mesic", "Mesic", kCentre));
    int n = 1;
    for (const Col& c : kCols)
      t.PlaceElement(2, std::string(c.stem) + "Z", "DataZ", std::string(c.stem) + "K", "DataK",
                     Column("_M" + std::to_string(n++), c.stem, kRight));

    // A group per employee: his department, number, name and account above,
    // the month headings, his sums below.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_OsCis", "_OsCis", kLeft)));
    group.SetOptions(paging ? 1 : 0);
    // Counted from the top of the group heading, the rows fall at 7 to 17 for the employee, 24 for
    // the rule, and 27 to 37 and 41 to 51 for the two heading lines.
    t.AddAnchor(7, "DataZ", &group, 5);
    t.AddAnchorRelative("DataK", 5, 10, "DataZ", &group);
    t.AddAnchorRelative("UseckaZ", 5, 7, "DataK", &group);
    t.AddAnchorRelative("Data1Z", 5, 3, "UseckaZ", &group);
    t.AddAnchorRelative("Data1K", 5, 10, "Data1Z", &group);
    t.AddAnchorRelative("Data2Z", 5, 4, "Data1K", &group);
    t.AddAnchorRelative("Data2K", 5, 10, "Data2Z", &group);
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_Utvar", "Utvar", kLeft, kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK",
                          Column("_OsCisText", "OSCIS", kLeft, kBold));
    t.PlaceElementInGroup(group, false, "JmenoZ", "DataZ", "JmenoK", "DataK",
                          Column("_Jmeno", "_JMENOEMPTY", kLeft, kBold));
    // Shares its band with the name: the name is set from the left and the account from the right,
    // so they stay apart while both are short enough.
    t.PlaceElementInGroup(group, false, "JmenoZ", "DataZ", "PravyOkraj", "DataK",
                          Column("_KontoPD", "KontoPD", kRight, kBold));
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "PravyOkraj", "UseckaZ",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 8));
    t.PlaceElementInGroup(group, false, "MesicZ", "Data1Z", "MesicK", "Data1K", Text("Měsíc", kCentre));
    for (const Col& c : kCols) {
      t.PlaceElementInGroup(group, false, std::string(c.stem) + "Z", "Data1Z", std::string(c.stem) + "K", "Data1K",
                            Text(c.upper, kRight));
      // An empty lower text means a heading of one line, as for Dovolena. The test reads the first
      // character, so the table must hold "" here and not a null pointer.
      if (*c.lower)
        t.PlaceElementInGroup(group, false, std::string(c.stem) + "Z", "Data2Z", std::string(c.stem) + "K",
                              "Data2K", Text(c.lower, kRight));
    }
    t.SetSectionOption(5, &group, 10);
    // The names repeat those of the heading, but these anchors belong to section 6, which
    // PlaceElementInGroup addresses with true; false goes with section 5.
    t.AddAnchor(4, "UseckaZ", &group, 6);
    t.AddAnchorRelative("DataZ", 6, 1, "UseckaZ", &group);
    t.AddAnchorRelative("DataK", 6, 12, "DataZ", &group);
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PravyOkraj", "DataZ",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
    t.PlaceElementInGroup(group, true, "MesicZ", "DataZ", "MesicK", "DataK", Text("Celkem", kCentre));
    // The month loop left the counter at 10, so it has to restart for the sums to begin at _S1.
    n = 1;
    for (const Col& c : kCols)
      t.PlaceElementInGroup(group, true, std::string(c.stem) + "Z", "DataZ", std::string(c.stem) + "K", "DataK",
                            Column("_S" + std::to_string(n++), std::string("SumaJmeno") + c.stem, kRight));
    t.SetSectionOption(6, &group, 20);
  });
}

}  // namespace pel::reports
