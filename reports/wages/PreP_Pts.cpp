// The page layout of "Přehled platů".

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_PreP.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

// Builds the print template of the salary overview in a callback run by WriteTemplateGuarded,
// writing towards out. Horizontal anchors go to area 7, vertical ones to area 1 for the page
// header, 2 for the body and 5 for the group's header, and the elements then name them in pairs.
// Headings and data use the same horizontal anchors, so a column's title and its values move
// together. The group has a header but nothing is placed in its footer.
void BuildSalaryOverviewLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled platů", [](TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    // Column anchors: name, birth number, tariff, salary.
    const int name_left = 50, name_right = name_left + 250;
    // Each column starts from the right edge of the one before. With the name at 50-300 this gives
    // 301-401 for the birth number, 416-506 for the tariff and 531-631 for the salary.
    const int rc_left = name_right + 1, rc_right = rc_left + 100;
    const int tar_left = rc_right + 15, tar_right = tar_left + 90;
    const int pay_left = tar_right + 25, pay_right = pay_left + 100;
    // The page numbers sit over the salary column at 581-606, 606-611 and 611-631. The last
    // offset, 100, equals that column's width, so a change of the width has to be repeated here to
    // keep the right edges level.
    for (const auto& [name, x] :
         {std::pair{"UtvarZ", name_left}, {"JmenoK", name_right}, {"RcZ", rc_left}, {"RcK", rc_right},
          {"TarifZ", tar_left}, {"TarifK", tar_right}, {"MzdaZ", pay_left}, {"MzdaK", pay_right},
          {"StranaZ", pay_left + 50}, {"StranaK", pay_left + 75}, {"LomZ", pay_left + 75}, {"LomK", pay_left + 80},
          {"StranCelkZ", pay_left + 80}, {"StranCelkK", pay_left + 100}})
      t.AddAnchor(x, name, nullptr, 7);

    for (const auto& [name, y] : {std::pair{"Radek1Z", 5}, {"Radek1K", 25}, {"Radek2Z", 28}, {"Radek2K", 48},
                                  {"Radek3Z", 51}, {"Radek3K", 71}, {"NadpisZ", 91}, {"NadpisK", 111}})
      t.AddAnchor(y, name, nullptr, 1);
    // Stops at TarifK, 506, clear of the page numbers that begin at 581.
    t.PlaceElement(1, "UtvarZ", "Radek1Z", "TarifK", "Radek1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "StranaZ", "Radek1Z", "StranaK", "Radek1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "LomZ", "Radek1Z", "LomK", "Radek1K", Text("/", kCentre));
    t.PlaceElement(1, "StranCelkZ", "Radek1Z", "StranCelkK", "Radek1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    // Overlaps the next box between 301 and 401; right alignment here and left alignment there
    // keep the texts apart.
    t.PlaceElement(1, "RcZ", "Radek2Z", "MzdaK", "Radek2K", Parameter(1, kRight, 12));
    t.PlaceElement(1, "UtvarZ", "Radek2Z", "RcK", "Radek2K", Parameter(3, kLeft, 12));
    t.PlaceElement(1, "UtvarZ", "Radek3Z", "MzdaK", "Radek3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "UtvarZ", "NadpisZ", "MzdaK", "NadpisK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    t.PlaceElement(1, "UtvarZ", "NadpisZ", "JmenoK", "NadpisK", Text("Jméno", kLeft));
    t.PlaceElement(1, "RcZ", "NadpisZ", "RcK", "NadpisK", Text("Rodné číslo", kLeft));
    // Centred like the values under it, whereas the other headings follow the left or right
    // alignment of their columns.
    t.PlaceElement(1, "TarifZ", "NadpisZ", "TarifK", "NadpisK", Text(TariffHeader(), kCentre));
    t.PlaceElement(1, "MzdaZ", "NadpisZ", "MzdaK", "NadpisK", Text("Mzda", kRight));

    t.AddAnchor(3, "DataZ", nullptr, 2);
    t.AddAnchor(18, "DataK", nullptr, 2);
    t.PlaceElement(2, "UtvarZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
    t.PlaceElement(2, "RcZ", "DataZ", "RcK", "DataK", Column("_RC", "_RC", kLeft));
    t.PlaceElement(2, "TarifZ", "DataZ", "TarifK", "DataK", Column("Y4a", "_TarSkupPrac", kCentre));
    t.PlaceElement(2, "MzdaZ", "DataZ", "MzdaK", "DataK", Column("_Mzda", "_Mzda", kRight));

    // A class a page, its name above; no totals.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Kzam", "_Kzam", kLeft)));
    // The group is keyed on _Kzam, while its header prints _TextKzam: the code divides the list
    // and the text is what the reader sees.
    group.SetOptions(1);
    t.AddAnchor(15, "SkupinaZ", &group, 5);
    t.AddAnchor(30, "SkupinaK", &group, 5);
    t.PlaceElementInGroup(group, false, "UtvarZ", "SkupinaZ", "JmenoK", "SkupinaK",
                          Column("_TextKzam", "_TextKzam", kLeft, kBold));
    // Starts at the top of the name's box but runs on to the salary's right edge, so the rule
    // spans the whole table.
    t.PlaceElementInGroup(group, false, "UtvarZ", "SkupinaZ", "MzdaK", "SkupinaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));

    t.SetSectionOption(1, nullptr, 10);
    t.SetSectionOption(2, nullptr, 10);
  });
}

}  // namespace pel::reports
