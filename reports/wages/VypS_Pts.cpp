// The page layout of "Výpis údajů konstantních srážek".

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_VypS.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// Style argument for Text and Column; it sets the second line of a record and the remark apart
// from the upright text around them.
constexpr int kItalic = 2;

}  // namespace

// The mode decides how many text lines a record takes: 2 prints two, 3 adds the document number
// with its supplement, 4 adds the remark below that. Heading and body must branch alike, since an
// element can only be placed between anchors its mode has defined. The result of the guarded write
// is dropped, so a caller learns nothing of a failure here.
void BuildConstantDeductionsLayout(std::ostream& out, int mode) {
  (void)WriteTemplateGuarded(out, "Výpis údajů konstantních srážek", [mode](TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);

    // Column anchors: each from the one before, a few from a named one.
    const int OsCiZ = 20, OsCiK = OsCiZ + 45, JmenZ = OsCiK + 3, JmenK = JmenZ + 150, CrCpZ = JmenK + 5,
              CRadK = CrCpZ + 30, PoraZ = CRadK + 5, PoPrK = PoraZ + 31, DrPrZ = PoPrK + 5, DruhK = DrPrZ + 31,
              VeriZ = DruhK + 3, VePrK = VeriZ + 36, VyUcZ = VePrK + 3, VystK = VyUcZ + 26, SazbZ = VystK + 1,
              SaUcK = SazbZ + 61, ZuSkZ = SaUcK + 6, ZuSmK = ZuSkZ + 76, DUKSZ = ZuSmK + 1, DUKSK = DUKSZ + 76,
              DeVSZ = DUKSK + 5, DeVSK = DeVSZ + 81, DDSSZ = DeVSK + 5, DSDPK = DDSSZ + 86;
    // The third and fourth lines have their own columns, outside the chain above: the document
    // number runs from 76 to 431 and the supplement from 436 to DSDPK, which the chain puts at
    // 791.
    const int CDPoZ = 76, CisDK = CDPoZ + 355, DoplZ = CisDK + 5;
    // From 124 to 184, within the name column's 68 to 218. The two do not collide because the name
    // is printed on the first line and this value on the second, where the other bands begin at
    // 223.
    const int BanrFondyZ = OsCiZ + 104, BanrFondyK = BanrFondyZ + 60;
    // Elements refer to columns by name only, so a new column needs an entry here besides its
    // constant. The first pair is spelled out to give the braced list its element type. The page
    // number anchors hang on DDSSZ, 705, which puts them at 730 to 750 and 755 to 775.
    for (const auto& [name, x] :
         {std::pair{"OsCiZ", OsCiZ}, {"OsCiK", OsCiK}, {"JmenZ", JmenZ}, {"JmenK", JmenK}, {"CrCpZ", CrCpZ},
          {"CRadK", CRadK}, {"PoraZ", PoraZ}, {"PoPrK", PoPrK}, {"DrPrZ", DrPrZ}, {"DruhK", DruhK},
          {"VeriZ", VeriZ}, {"VePrK", VePrK}, {"VyUcZ", VyUcZ}, {"VystK", VystK}, {"SazbZ", SazbZ},
          {"SaUcK", SaUcK}, {"ZuSkZ", ZuSkZ}, {"ZuSmK", ZuSmK}, {"DUKSZ", DUKSZ}, {"DUKSK", DUKSK},
          {"DeVSZ", DeVSZ}, {"DeVSK", DeVSK}, {"DDSSZ", DDSSZ}, {"DSDPK", DSDPK}, {"CDPoZ", CDPoZ},
          {"CisDK", CisDK}, {"DoplZ", DoplZ}, {"BanrFondyZ", BanrFondyZ}, {"BanrFondyK", BanrFondyK},
          {"Str1Z", DDSSZ + 25}, {"Str1K", DDSSZ + 45}, {"Str2Z", DDSSZ + 50}, {"Str2K", DDSSZ + 70}})
      t.AddAnchor(x, name, nullptr, 7);

    // Page header: company and pages, date, title, then the ruled labels.
    if (mode == 2) {
      // Each number is the distance from the anchor before. UseckaZ and UseckaK enclose the label
      // lines, so the ruled frame grows with the mode: 5 + 20 + 5 + 20 + 3 = 53 here, 78 with the
      // third label line and 103 with the fourth.
      ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                          {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 5},
                          {"Nadpis6K", 20}, {"UseckaK", 3}});
    } else if (mode == 3) {
      ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                          {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 5},
                          {"Nadpis6K", 20}, {"Nadpis7Z", 5}, {"Nadpis7K", 20}, {"UseckaK", 3}});
    } else {
      ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                          {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 5},
                          {"Nadpis6K", 20}, {"Nadpis7Z", 5}, {"Nadpis7K", 20}, {"Nadpis8Z", 5}, {"Nadpis8K", 20},
                          {"UseckaK", 3}});
    }
    t.SetSectionOption(1, nullptr, 10);
    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    // The slash fills the gap between the right-aligned page number and the left-aligned page
    // count, so the three read as one text whatever the number of digits.
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", Text("/", kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kLeft));
    // Ends at DeVSK, 700, and not at the right margin, because the page numbers start at 730 on
    // the same line.
    t.PlaceElement(1, "OsCiZ", "Nadpis1Z", "DeVSK", "Nadpis1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "OsCiZ", "Nadpis2Z", "DSDPK", "Nadpis2K", Parameter(1, kRight, 12));
    t.PlaceElement(1, "OsCiZ", "Nadpis3Z", "DSDPK", "Nadpis3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "OsCiZ", "UseckaZ", "DSDPK", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // One entry describes a column for heading and body alike: the label and the value share the
    // left and right anchors, so they cannot drift apart when a column moves.
    struct Band {
      const char *left, *right, *label, *column, *caption;
    };
    // Used with the Nadpis5 anchors in the heading and the Data1 anchors in the body. Personal
    // number and name stay out of the table because the name is aligned left, while the loops
    // align everything right.
    static const Band kRow5[] = {
        {"CrCpZ", "CRadK", "Č.ř.", "CisloRadku", "CisRad"},
        {"PoraZ", "PoPrK", "Poř.", "Poradi", "Poradi"},
        {"DrPrZ", "DruhK", "Druh", "DruhS", "DruhSr"},
        {"VeriZ", "VePrK", "Věř.", "Veritel", "Veritel"},
        {"VyUcZ", "VystK", "Výst.", "bcKVy", "KodVyst"},
        {"SazbZ", "SaUcK", "Sazba", "Sazba", "Sazba"},
        {"ZuSkZ", "ZuSmK", "Zůstatek", "Zustatek", "Zustatek"},
        {"DUKSZ", "DUKSK", "Dosud uhraz.", "DosudUhrazeno", "DosudUhrazeno"},
        {"DeVSZ", "DeVSK", "Deponováno", "Deponovano", "Deponovano"},
        {"DDSSZ", "DSDPK", "Datum doruč.", "DatumDoruceni", "DatumDoruc"},
    };
    // The second line reuses the first line's anchors but spans several columns: the account runs
    // from DrPrZ to ZuSmK, 294 to 537, below five columns of the first line.
    static const Band kRow6[] = {
        {"CrCpZ", "PoPrK", "KódPříj.", "PjKod", "KodPrij"},
        {"DrPrZ", "ZuSmK", "Předčíslí - Číslo účtu / SmKod", "Pj_Uc", "Ucet"},
        {"DUKSZ", "DUKSK", "Konst.symb.", "KonS", "KonSymb"},
        {"DeVSZ", "DeVSK", "Variab.symb.", "VarS", "VarSymb"},
        {"DDSSZ", "DSDPK", "Spec.symb.", "SpecS", "SpecSymb"},
    };
    t.PlaceElement(1, "OsCiZ", "Nadpis5Z", "OsCiK", "Nadpis5K", Text("OsČís", kRight));
    t.PlaceElement(1, "JmenZ", "Nadpis5Z", "JmenK", "Nadpis5K", Text("Jméno", kLeft));
    for (const auto& b : kRow5) t.PlaceElement(1, b.left, "Nadpis5Z", b.right, "Nadpis5K", Text(b.label, kRight));
    for (const auto& b : kRow6)
      t.PlaceElement(1, b.left, "Nadpis6Z", b.right, "Nadpis6K", Text(b.label, kRight, kItalic));
    // Nadpis7 exists from mode 3 on and Nadpis8 from mode 4, hence the same conditions as in the
    // anchor chains above.
    if (mode >= 3) {
      t.PlaceElement(1, "CDPoZ", "Nadpis7Z", "CisDK", "Nadpis7K", Text("Číslo dokladu-smlouvy, info", kLeft));
      t.PlaceElement(1, "DoplZ", "Nadpis7Z", "DSDPK", "Nadpis7K", Text("Doplnění", kLeft));
    }
    if (mode == 4) t.PlaceElement(1, "CDPoZ", "Nadpis8Z", "DSDPK", "Nadpis8K", Text("Poznámka", kLeft, kItalic));

    // Body: one block a line of the listing.
    if (mode == 2) {
      // The last pair of each chain carries the separating rule, not text. A record is therefore 5
      // + 15 + 5 + 15 + 4 + 2 = 46 high in mode 2, 66 in mode 3 and 86 in mode 4.
      ChainAnchors(t, 2, {{"Data1Z", 5}, {"Data1K", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"Data3Z", 4}, {"Data3K", 2}});
    } else if (mode == 3) {
      ChainAnchors(t, 2, {{"Data1Z", 5}, {"Data1K", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"Data3Z", 5},
                          {"Data3K", 15}, {"Data4Z", 4}, {"Data4K", 2}});
    } else {
      ChainAnchors(t, 2, {{"Data1Z", 5}, {"Data1K", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"Data3Z", 5},
                          {"Data3K", 15}, {"Data4Z", 5}, {"Data4K", 15}, {"Data5Z", 4}, {"Data5K", 2}});
    }
    t.PlaceElement(2, "OsCiZ", "Data1Z", "OsCiK", "Data1K", Column("Y1a", "OSCIS", kRight));
    t.PlaceElement(2, "JmenZ", "Data1Z", "JmenK", "Data1K", Column("JmenoTituly", "_JMENO", kLeft));
    for (const auto& b : kRow5) t.PlaceElement(2, b.left, "Data1Z", b.right, "Data1K", Column(b.column, b.caption, kRight));
    t.PlaceElement(2, "BanrFondyZ", "Data2Z", "BanrFondyK", "Data2K",
                   Column("Bankrot", "_BankrotFondy", kRight, kBold));
    for (const auto& b : kRow6)
      t.PlaceElement(2, b.left, "Data2Z", b.right, "Data2K", Column(b.column, b.caption, kRight, kItalic));
    // Names the pair reserved for the rule; Data3 is the rule in mode 2 but the document line in
    // the other modes.
    const char* rule_row = mode == 2 ? "Data3" : mode == 3 ? "Data4" : "Data5";
    if (mode >= 3) {
      t.PlaceElement(2, "CDPoZ", "Data3Z", "CisDK", "Data3K", Column("CisDokl", "CisDokl", kLeft));
      t.PlaceElement(2, "DoplZ", "Data3Z", "DSDPK", "Data3K", Column("Doplneni", "Doplneni", kLeft));
    }
    if (mode == 4)
      t.PlaceElement(2, "CDPoZ", "Data4Z", "DSDPK", "Data4K", Column("Poznamka", "Poznamka", kLeft, kItalic));
    // The rule begins where the record's lowest line does: at 223 below the account line in mode
    // 2, at 76 below the document or remark line otherwise.
    t.PlaceElement(2, mode == 2 ? "CrCpZ" : "CDPoZ", std::string(rule_row) + "Z", "DSDPK",
                   std::string(rule_row) + "K", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 1));

    // An employee's lines end with a rule.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_OC", "_OSCIS", kLeft)));
    // Area 6 is the group's footer and goes with the true passed to PlaceElementInGroup. The pen
    // of 2 lies between the 1 that separates records and the 3 of the heading frame.
    t.AddAnchor(-2, "UseckaZ", &group, 6);
    t.AddAnchorRelative("UseckaK", 6, 5, "UseckaZ", &group);
    t.PlaceElementInGroup(group, true, "OsCiZ", "UseckaZ", "DSDPK", "UseckaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));

    ChainAnchors(t, 3, {{"UseckaZ", 0}, {"Data1Z", 5}, {"Data1K", 15}, {"UseckaK", 5}});
  });
}

}  // namespace pel::reports
