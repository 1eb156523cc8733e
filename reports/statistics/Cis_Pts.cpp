// The page layouts of "Průměrná čistá mzda": the confirmation, one group
// per employee with the employer, the employee and the computation from the
// average gross down to the net in words (variants 1 and 4), or the list of
// the employees with their gross, levies, tax and net (variants 2 and 3).

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_Cis.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

constexpr const char* kCisPtsTitle = "Průměrná čistá mzda";

// The key under which an element asks for its value: 65001 gives "AA65001". The same numbers serve
// both layouts, so a value changed for one shows in the other.
std::string CisPtsCode(int code) { return "AA" + std::to_string(code); }

// The element starts with zeros for its first four arguments; PlaceElement ties it to four named
// anchors later. Style and size are both int and stand here in the opposite order to the
// factory's, so swapped arguments would still compile.
std::unique_ptr<TptsText_Promenna> CisPtsSizedColumn(int code, const char* caption, TAlignSet align, int style, int size) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, CisPtsCode(code), caption, align, style);
}

// The counterpart of CisPtsSizedColumn for a numbered report parameter instead of a column, with
// the same order of style before size.
std::unique_ptr<TptsText_Parametr> StyledParameter(int n, TAlignSet align, int style, int size) {
  return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style);
}

// Header bands for both layouts, in section 1. A band is a pair of anchors, its name with Z for
// the top and K for the bottom: Nadpis1 runs from 10 to 30. The head lambdas build these names
// from the band's name, so renaming one here breaks its placements.
void HeaderRows(TptsSestava& t) {
  // Only the first entry spells out std::pair; the list takes its element type from it and the
  // bare braces follow.
  for (const auto& [name, at] :
       {std::pair{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55}, {"Nadpis3Z", 58},
        {"Nadpis3K", 78}, {"UseckaZ", 98}, {"Nadpis4Z", 101}, {"Nadpis4K", 121}, {"Nadpis5Z", 126},
        {"Nadpis5K", 146}, {"UseckaK", 149}, {"Nadpis6Z", 152}, {"Nadpis6K", 172}})
    t.AddAnchor(at, name, nullptr, 1);
}

// The rows of the confirmation: three of 10 ten apart, two of 10 five
// apart, seventeen of 20 five apart, then the words and the signature.
void ConfirmationRows(TptsSestava& t) {
  t.AddAnchor(10, "ctsRadek1Z", nullptr, 2);
  t.AddAnchor(11, "ctsRadek1K", nullptr, 2);
  int top = 12;
  // Traced: row 1 is 12 to 22, row 2 starts at 32, row 3 at 52, row 4 at 67, row 5 at 82. From row
  // 6 at 97 the step is 25, so row 21 starts at 472 and row 22 at 497. The wider gaps then put row
  // 23 at 542 and row 24 at 607.
  for (int n = 1; n <= 24; ++n) {
    const int height = n <= 5 ? 10 : 20;
    t.AddAnchor(top, NumberedAnchor("CtsData", n, 'Z'), nullptr, 2);
    t.AddAnchor(top + height, NumberedAnchor("CtsData", n, 'K'), nullptr, 2);
    // The gap follows row n, so changing one moves all the rows below it.
    const int gap = n <= 2 ? 10 : n <= 21 ? 5 : n == 22 ? 25 : 45;
    top += height + gap;
  }
}

// Vertical lines of the confirmation, measured from the left margin or from one another.
void ConfirmationColumns(TptsSestava& t) {
  t.AddAnchor(1, "LevyOkraj", nullptr, 7);
  // Each entry names its base, and a base stands earlier in the list than the anchors that use it;
  // keep that order when adding one. Adding up the offsets, StredK is at 1 + 355 = 356 and
  // Sloupec2Z at 366. Moving Sv2Z carries Sv10Z, Sv3Z, Sv4Z and what hangs on those with it.
  for (const auto& [name, offset, base] :
       {std::tuple{"Sloupec1Z", 10, "LevyOkraj"}, {"StredZ", 345, "LevyOkraj"}, {"StredK", 355, "LevyOkraj"},
        {"Sloupec1K", 100, "Sloupec1Z"}, {"ICO", 220, "Sloupec1Z"}, {"Od", 225, "Sloupec1Z"},
        {"Sloupec2Z", 10, "StredK"}, {"Sloupec2K", 250, "Sloupec2Z"}, {"Do", 33, "Sloupec2Z"},
        {"Sv1Z", 10, "LevyOkraj"}, {"Sv1K", 90, "Sv1Z"}, {"Sv8Z", 40, "Sv1Z"}, {"Sv2Z", 2, "Sv1K"},
        {"Sv10Z", 85, "Sv2Z"}, {"Sv3Z", 150, "Sv2Z"}, {"Sv3K", 150, "Sv3Z"}, {"Sv4Z", 70, "Sv10Z"},
        {"Sv5Z", 25, "Sv4Z"}, {"Sv6Z", 220, "Sv5Z"}, {"Sv7Z", 80, "Sv6Z"}, {"Sv9Z", 190, "Sv5Z"},
        {"Sv7K", 650, "Sv1Z"}})
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
  t.AddAnchor(700, "PravyOkraj", nullptr, 7);
}

// Places header and body on anchors that must exist by now; FillConfirmation adds them first.
void PlaceConfirmation(TptsSestava& t) {
  const auto head = [&t](const char* band, auto element) {
    t.PlaceElement(1, "LevyOkraj", std::string(band) + "Z", "PravyOkraj", std::string(band) + "K",
                   std::move(element));
  };
  head("Nadpis1", Parameter(0, kLeft, 12));
  // Shares the band with parameter 0: one is aligned left, the other right.
  head("Nadpis1", Parameter(1, kRight, 12));
  head("Nadpis2", Parameter(2, kCentre, 14));
  head("Nadpis3", Parameter(3, kCentre, 12));
  t.SetSectionOption(1, nullptr, 10);

  // Two frames side by side, employer on the left (1 to 346) and employee on the right (356 to
  // 700), both from 10 down to the end of row 5 at 92. The name CtsData05K is written by hand and
  // must match what NumberedAnchor makes for row 5. For an unknown variant this is the element
  // that finds no anchor.
  t.PlaceElement(2, "LevyOkraj", "ctsRadek1Z", "StredZ", "CtsData05K", TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  t.PlaceElement(2, "StredK", "ctsRadek1Z", "PravyOkraj", "CtsData05K",
                 TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  // Puts an element in body row n between two vertical anchors. The right one may be the start of
  // the next column, as with ICO to Sloupec2Z.
  const auto row = [&t](int n, const char* l, const char* r, auto element) {
    t.PlaceElement(2, l, NumberedAnchor("CtsData", n, 'Z'), r, NumberedAnchor("CtsData", n, 'K'), std::move(element));
  };
  row(1, "Sloupec1Z", "StredZ", Text("Zaměstnavatel:", kLeft));
  row(1, "ICO", "Sloupec2Z", Parameter(8, kLeft, 9));
  row(1, "Sloupec2Z", "Sloupec2K", Text("Zaměstnanec:", kLeft));
  // Aligned right so that it ends at Sloupec2K, where the birth date begins; "Zaměstnanec:" takes
  // the left end of the same box.
  row(1, "Sloupec2Z", "Sloupec2K", Text("datum narození:  ", kRight, 0, 9));
  row(1, "Sloupec2K", "PravyOkraj", CisPtsSizedColumn(6, "NAROZEN", kLeft, 0, 9));
  // The header's parameter 0 once more, here in bold above the address.
  row(2, "Sloupec1Z", "StredZ", StyledParameter(0, kLeft, kBold, 10));
  row(2, "Sloupec2Z", "Sloupec2K", CisPtsSizedColumn(2999, "JMENO", kLeft, kBold, 10));
  row(3, "Sloupec1Z", "StredZ", Parameter(6, kLeft, 9));
  row(3, "Sloupec2Z", "PravyOkraj", CisPtsSizedColumn(65017, "AdresaUlice", kLeft, 0, 9));
  row(4, "Sloupec1Z", "StredZ", Parameter(7, kLeft, 9));
  row(4, "Sloupec2Z", "PravyOkraj", CisPtsSizedColumn(65018, "AdresaObec", kLeft, 0, 9));
  // The label's box reaches to 253 but the start date begins at 188, so a longer label would run
  // into the date.
  row(7, "Sv1Z", "Sv3Z", Text("V organizaci zaměstnán(a) od :", kLeft));
  row(7, "Sv10Z", "Sv4Z", Column(CisPtsCode(17), "ZamOd", kLeft));
  row(7, "Sv4Z", "Sv6Z", Column(CisPtsCode(65016), "ZamDo", kLeft));
  // One labelled figure: its body row, the number for CisPtsCode and the style, which applies to
  // both label and value.
  struct Line {
    int row;
    const char* label;
    int code;
    const char* caption;
    int style;
  };
  // Rows 8 to 20 without a gap. The codes do not follow the printed order: the tax after reliefs,
  // 65008, comes below the child relief, 65009.
  constexpr Line kLines[] = {
      {8, "Pracovní úvazek - hodin týdně:  ", 65019, "SkutUvazek", 0},
      {9, "Pracovně právní průměr:  ", 65023, "vnPPPrumer_k", 0},
      {10, "Průměrný měsíční hrubý výdělek:  ", 65001, "HrMzda", 0},
      {11, "Pojistné sociální:  ", 65002, "PojSoc", 0},
      {12, "Pojistné zdravotní:  ", 65003, "PojZdr", 0},
      {13, "Pojistné sociální + zdravotní :  ", 65004, "PojCelk", 0},
      {14, "Základ daně:  ", 65006, "ZakladDane", 0},
      {15, "Daň vypočtená:  ", 65007, "VypocDan", 0},
      {16, "Sleva na pracovníka:  ", 65010, "SlevaPopl", 0},
      {17, "Sleva na invaliditu:  ", 65011, "SlevaInval", 0},
      {18, "Sleva na děti:  ", 65009, "SlevaDeti", 0},
      {19, "Daň po slevě:  ", 65008, "DanPoSleve", 0},
      {20, "Průměrný( pravděpodobný )měsíční čistý výdělek:  ", 65013, "CistaMzda", kBold},
  };
  // The label runs under its right-aligned value.
  for (const Line& l : kLines) {
    row(l.row, "Sv1Z", "Sv3K", Text(l.label, kLeft, l.style));
    row(l.row, "Sv3Z", "Sv3K", Column(CisPtsCode(l.code), l.caption, kRight, l.style));
  }
  row(23, "Sv1Z", "Sv3K", Text("Slovy :  ", kLeft));
  // The words get the width from Sv2Z to Sv7K, 103 to 661, far more than the figures above, whose
  // boxes end at 403.
  row(23, "Sv2Z", "Sv7K", CisPtsSizedColumn(65020, "Slovy", kLeft, 0, 9));
  row(24, "Sloupec2Z", "Sv7K", Text("Mzdová(ý) účetní :  ", kLeft));
  row(24, "Sloupec2Z", "Sv7K", Parameter(4, kRight, 10));
  t.SetNewBodyOnNewPage();
  // Each employee's confirmation is a group of its own.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(CisPtsCode(10998), "AA10998", kLeft)));
  group.SetOptions(1);
}

// The list's columns: start and end of each.
struct ListColumn {
  const char* name;
  int from, to;
};
// Absolute positions, unlike the confirmation's: widening a column means moving every one to its
// right. Ranges may overlap: Castka lies within Jmeno, and Str1 and Str2 within CistMzda.
constexpr ListColumn kListColumns[] = {
    {"OsCis", 1, 31},        {"Jmeno", 33, 153},       {"Castka", 34, 94},        {"HrMzda", 156, 216},
    {"PojPrac", 217, 267},   {"PojOrg", 268, 318},     {"ZaklDane", 319, 379},    {"VypocDan", 380, 430},
    {"SlevaPopl", 431, 471}, {"SlevaInval", 472, 512}, {"SlevaDeti", 513, 553},   {"DanPoSleve", 554, 604},
    {"DanBonus", 605, 640},  {"CistMzda", 641, 701},   {"Str1", 656, 676},        {"Str2", 681, 701},
};

// The body is a single row, 3 to 23, and the columns come from kListColumns. Anchors are added
// before any element that names them.
void FillList(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  HeaderRows(t);
  t.AddAnchor(3, "DataZ", nullptr, 2);
  t.AddAnchor(23, "DataK", nullptr, 2);
  for (const ListColumn& c : kListColumns) {
    t.AddAnchor(c.from, std::string(c.name) + "Z", nullptr, 7);
    t.AddAnchor(c.to, std::string(c.name) + "K", nullptr, 7);
  }

  PlacePageOfPagesRight(t);
  const auto head = [&t](const char* band, auto element) {
    t.PlaceElement(1, "OsCisZ", std::string(band) + "Z", "CistMzdaK", std::string(band) + "K", std::move(element));
  };
  head("Nadpis1", Parameter(0, kLeft, 12));
  head("Nadpis2", Parameter(1, kRight, 12));
  head("Nadpis2", Parameter(2, kLeft, 12));
  head("Nadpis3", Parameter(3, kCentre, 14));
  // Its anchors, 98 and 149, enclose both caption bands, which run from 101 to 146.
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "CistMzdaK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // Takes full anchor names, so a heading can span several columns: "Slevy na dani" runs from
  // SlevaPoplZ to SlevaDetiK, 431 to 553.
  const auto label = [&t](const char* band, const std::string& l, const std::string& r, const char* text,
                          TAlignSet align = kRight) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", Text(text, align));
  };
  // A heading over one column. Captions of two lines use Nadpis4 and Nadpis5; those of one line
  // use Nadpis5, next to the data.
  const auto caption = [&label](const char* band, const std::string& column, const char* text,
                                TAlignSet align = kRight) { label(band, column + "Z", column + "K", text, align); };
  caption("Nadpis5", "OsCis", "OsČís");
  caption("Nadpis5", "Jmeno", "Příjmení a jméno", kLeft);
  caption("Nadpis4", "HrMzda", "Hrubá");
  caption("Nadpis5", "HrMzda", "mzda");
  label("Nadpis4", "PojPracZ", "PojOrgK", "  Pojistné zaměstnanec", kCentre);
  caption("Nadpis5", "PojPrac", "sociální");
  caption("Nadpis5", "PojOrg", "zdravotní");
  caption("Nadpis4", "ZaklDane", "Základ");
  caption("Nadpis5", "ZaklDane", "daně");
  caption("Nadpis5", "VypocDan", "Daň");
  label("Nadpis4", "SlevaPoplZ", "SlevaDetiK", "Slevy na dani", kCentre);
  caption("Nadpis5", "SlevaPopl", "prac.");
  caption("Nadpis5", "SlevaInval", "inval.");
  caption("Nadpis5", "SlevaDeti", "děti");
  caption("Nadpis4", "DanPoSleve", "Daň po");
  caption("Nadpis5", "DanPoSleve", "slevě");
  caption("Nadpis4", "DanBonus", "Daň");
  caption("Nadpis5", "DanBonus", "bonus");
  caption("Nadpis4", "CistMzda", "Čistá");
  caption("Nadpis5", "CistMzda", "mzda");
  t.SetSectionOption(1, nullptr, 10);

  // Right-aligned by default like the captions, so figures stand under their headings; Jmeno is
  // left-aligned in both places.
  const auto body = [&t](const std::string& column, int code, const char* name, TAlignSet align = kRight) {
    t.PlaceElement(2, column + "Z", "DataZ", column + "K", "DataK", Column(CisPtsCode(code), name, align));
  };
  body("OsCis", 2, "OsCis");
  body("Jmeno", 2999, "Jmeno", kLeft);
  body("HrMzda", 65001, "HrMzda");
  body("PojPrac", 65002, "vnPojSoc_k");
  // PojOrg holds the health insurance, the same 65003 as in the confirmation, under the heading
  // for the employee's insurance.
  body("PojOrg", 65003, "vnPojZdr_k");
  body("ZaklDane", 65006, "ZakladDane");
  body("VypocDan", 65007, "VypocDan");
  body("SlevaPopl", 65010, "SlevaPopl");
  body("SlevaInval", 65011, "SlevaInval");
  body("SlevaDeti", 65009, "SlevaDeti");
  body("DanPoSleve", 65008, "DanPoSleve");
  body("DanBonus", 65012, "DanBonus");
  // The net comes from 65022 here but from 65013 in the confirmation. Both carry the caption
  // CistaMzda, so only the code tells them apart.
  body("CistMzda", 65022, "CistaMzda");
}

// A variant outside 1 to 4 gets the confirmation's font and columns but no
// body rows: its first body element ends the build with the anchor error,
// and nothing is printed from a layout the report does not know.
void FillConfirmation(TptsSestava& t, bool known) {
  t.SetFont("Times New Roman", 10, 0, 0);
  HeaderRows(t);
  if (known) ConfirmationRows(t);
  ConfirmationColumns(t);
  PlaceConfirmation(t);
}

}  // namespace

// Reads the variant once and picks the layout. Any value other than 2 or 3 goes to the
// confirmation, with known set only for 1 and 4: variant 5 arrives there with known false. The
// result of WriteTemplateGuarded is dropped, so the caller does not learn from here whether a
// template was written.
void BuildAverageNetEarningsLayout(std::ostream& out) {
  const int variant = AverageNetVariant();
  if (variant == 2 || variant == 3) {
    (void)WriteTemplateGuarded(out, kCisPtsTitle, FillList);
  } else {
    (void)WriteTemplateGuarded(out, kCisPtsTitle,
                               [known = variant == 1 || variant == 4](TptsSestava& t) { FillConfirmation(t, known); });
  }
}

}  // namespace pel::reports
