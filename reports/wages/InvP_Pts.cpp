// The page layout of "Inventura platů".

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_InP.h"

namespace pel::reports {

using namespace printtemplates;

using namespace pts;

// Builds the print template of the salary inventory inside a callback that WriteTemplateGuarded
// runs, with out as the destination. Named anchors come first, and each element is then placed
// between two horizontal and two vertical anchors, so moving an anchor moves whatever hangs on it.
// Area 7 holds the horizontal positions shared by the whole page; areas 1 and 2 hold the vertical
// ones of the page header and the body, 5 and 6 those of the department's header and footer. The
// salary total reuses the anchors of the salary column, which keeps the sum under the figures it
// adds up.
void BuildSalaryInventoryLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Inventura platů", [](TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    // Column anchors: name, birth number, classification, tariff, salary.
    const int name_left = 0, name_right = 180;
    // Each left edge is the previous right edge plus a gap, so widening a column shifts those to
    // its right. It works out to 181-251 for the birth number, 261-521 for the classification,
    // 526-616 for the tariff and 621-701 for the salary.
    const int rc_left = name_right + 1, rc_right = rc_left + 70;
    const int fn_left = rc_right + 10, fn_right = fn_left + 260;
    const int tar_left = fn_right + 5, tar_right = tar_left + 90;
    const int pay_left = tar_right + 5, pay_right = pay_left + 80;
    // Spelling out std::pair in the first entry is what gives the other braces their type. The
    // page number anchors hang on pay_left, at 626-651, 651-656 and 656-676, and so move with the
    // salary column.
    for (const auto& [name, x] :
         {std::pair{"UtvarZ", name_left}, {"JmenoK", name_right}, {"RcZ", rc_left}, {"RcK", rc_right},
          {"FunkceZ", fn_left}, {"FunkceK", fn_right}, {"TarifZ", tar_left}, {"TarifK", tar_right},
          {"MzdaZ", pay_left}, {"MzdaK", pay_right}, {"UtvarK", 50}, {"Utvar1K", 80}, {"NazevUtvZ", 85},
          {"CelkemK", 150}, {"UtvarCZ", 155}, {"UtvarCK", 200}, {"StranaZ", pay_left + 5},
          {"StranaK", pay_left + 30}, {"LomZ", pay_left + 30}, {"LomK", pay_left + 35},
          {"StranCelkZ", pay_left + 35}, {"StranCelkK", pay_left + 55}, {"TitulK", pay_right}})
      t.AddAnchor(x, name, nullptr, 7);

    // Page header: company and page numbers, date and plant, title, then
    // the ruled column headers.
    for (const auto& [name, y] : {std::pair{"Radek1Z", 5}, {"Radek1K", 25}, {"Radek2Z", 28}, {"Radek2K", 48},
                                  {"Radek3Z", 51}, {"Radek3K", 71}, {"NadpisZ", 91}, {"NadpisK", 111}})
      t.AddAnchor(y, name, nullptr, 1);
    // Ends at FunkceK, 521, which leaves the right of the row free for the page numbers from 626
    // on.
    t.PlaceElement(1, "UtvarZ", "Radek1Z", "FunkceK", "Radek1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "StranaZ", "Radek1Z", "StranaK", "Radek1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "LomZ", "Radek1Z", "LomK", "Radek1K", Text("/", kCentre));
    t.PlaceElement(1, "StranCelkZ", "Radek1Z", "StranCelkK", "Radek1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    // This box and the next share the row and overlap from 261 to 521. Opposite alignment keeps
    // them apart, so two long texts could meet in the middle.
    t.PlaceElement(1, "FunkceZ", "Radek2Z", "MzdaK", "Radek2K", Parameter(1, kRight, 12));
    t.PlaceElement(1, "UtvarZ", "Radek2Z", "FunkceK", "Radek2K", Parameter(3, kLeft, 12));
    t.PlaceElement(1, "UtvarZ", "Radek3Z", "MzdaK", "Radek3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "UtvarZ", "NadpisZ", "MzdaK", "NadpisK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    t.PlaceElement(1, "UtvarZ", "NadpisZ", "JmenoK", "NadpisK", Text("Jméno", kLeft));
    t.PlaceElement(1, "RcZ", "NadpisZ", "RcK", "NadpisK", Text("Rodné číslo", kLeft));
    t.PlaceElement(1, "FunkceZ", "NadpisZ", "FunkceK", "NadpisK", Text("Zařazení", kLeft));
    // TariffHeader is called while the template is being built, so the heading is fixed from then
    // on.
    t.PlaceElement(1, "TarifZ", "NadpisZ", "TarifK", "NadpisK", Text(TariffHeader(), kLeft));
    t.PlaceElement(1, "MzdaZ", "NadpisZ", "MzdaK", "NadpisK", Text("Mzda", kRight));

    // Body: one employee a line.
    t.AddAnchor(3, "DataZ", nullptr, 2);
    t.AddAnchor(18, "DataK", nullptr, 2);
    t.PlaceElement(2, "UtvarZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
    t.PlaceElement(2, "RcZ", "DataZ", "RcK", "DataK", Column("_RC", "_RC", kLeft));
    t.PlaceElement(2, "FunkceZ", "DataZ", "FunkceK", "DataK", Column("_Funkce", "_Funkce", kLeft));
    t.PlaceElement(2, "TarifZ", "DataZ", "TarifK", "DataK", Column("Y4a", "_TarifTrida", kLeft));
    t.PlaceElement(2, "MzdaZ", "DataZ", "MzdaK", "DataK", Column("_Mzda", "_Mzda", kRight));

    // A department a page: its number and name above, its total below.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
    group.SetOptions(1);
    // The group pointer ties an anchor to this group. Anchors of area 5 go with elements placed
    // with false, the group's header, and those of area 6 with true, its footer.
    t.AddAnchor(15, "SkupinaZ", &group, 5);
    t.AddAnchor(30, "SkupinaK", &group, 5);
    t.PlaceElementInGroup(group, false, "UtvarZ", "SkupinaZ", "UtvarK", "SkupinaK", Text("Útvar", kLeft, kBold));
    // The number is right-aligned in 50-80, so it ends just before the name that starts at 85,
    // whatever its length.
    t.PlaceElementInGroup(group, false, "UtvarK", "SkupinaZ", "Utvar1K", "SkupinaK",
                          Column("_Utvar", "_Utvar", kRight, kBold));
    t.PlaceElementInGroup(group, false, "NazevUtvZ", "SkupinaZ", "FunkceK", "SkupinaK",
                          Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
    t.PlaceElementInGroup(group, false, "UtvarZ", "SkupinaZ", "MzdaK", "SkupinaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));
    t.AddAnchor(10, "UseckaZ", &group, 6);
    // The offsets count from the anchor named: the rule's box runs from 10 to 20, the total's row
    // starts at the same 20 and ends at 35. Moving UseckaZ moves the whole footer.
    t.AddAnchorRelative("UseckaK", 6, 10, "UseckaZ", &group);
    t.AddAnchorRelative("CelkemZ", 6, 10, "UseckaZ", &group);
    t.AddAnchorRelative("CelkemRK", 6, 15, "CelkemZ", &group);
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "MzdaK", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
    t.PlaceElementInGroup(group, true, "UtvarZ", "CelkemZ", "CelkemK", "CelkemRK",
                          Text("Celkem za útvar", kLeft, kBold));
    t.PlaceElementInGroup(group, true, "UtvarCZ", "CelkemZ", "UtvarCK", "CelkemRK",
                          Column("_Utvar", "_Utvar", kLeft, kBold));
    t.PlaceElementInGroup(group, true, "MzdaZ", "CelkemZ", "MzdaK", "CelkemRK",
                          Column("_SumaMzda", "_SumaMzda", kRight, kBold));

    t.SetSectionOption(1, nullptr, 10);
    t.SetSectionOption(2, nullptr, 10);
  });
}

}  // namespace pel::reports
