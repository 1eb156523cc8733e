// The page layouts of reports 43 and 73: no body lines, the group footers
// carry the sums (by insurer; by cost centre and insurer within it) and the
// report end the company's.

#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_PZP.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::levybases {

namespace {

// A stem names a column by its two edges: "Zaklad" gives "ZakladZ" for the left anchor and
// "ZakladK" for the right one. The loops below rely on both anchors existing under exactly these
// names.
std::string PZPPtsZ(const std::string& stem) { return stem + "Z"; }
std::string PZPPtsK(const std::string& stem) { return stem + "K"; }

// Lays out report 43: column anchors first, then page header, insurer footer and report end.
// Anchors are added before the elements that refer to them by name.
void Fill43(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // Positions across the page, shared by all sections, so that headings, group sums and company
  // sums stand in the same columns. The five figure columns are each 100 wide with a gap of 5, for
  // example 167 to 267 and then 272 to 372.
  for (const auto& [name, at] :
       {std::pair{"PojZ", 35}, {"PojK", 60}, {"NazevPojZ", 65}, {"NazevPojK", 165}, {"ZakladZ", 167},
        {"ZakladK", 267}, {"PojistneZ", 272}, {"PojistneK", 372}, {"OrganizaceZ", 377}, {"OrganizaceK", 477},
        {"ZamestnanciZ", 482}, {"ZamestnanciK", 582}, {"CelkemZ", 587}, {"CelkemK", 687}, {"Str1Z", 642},
        {"Str1K", 662}, {"Str2Z", 667}, {"Str2K", 687}})
    t.AddAnchor(at, name, nullptr, 7);
  // Chained values are steps from the anchor before, not positions: they come to 10, 30, 35, 55,
  // 60, 80, 100, 105, 125 and 130. A changed step therefore moves all the rows after it.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"UseckaK", 5}});
  PlacePageOfPagesRight(t);
  // The four names are left, top, right and bottom: the first and third are column anchors, the
  // second and fourth are rows of the section.
  t.PlaceElement(1, "PojZ", "Nadpis1Z", "CelkemK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "PojZ", "Nadpis2Z", "CelkemK", "Nadpis2K", Parameter(1, kRight, 12));
  // Shares its rectangle with parameter 1; the two stay apart only by their left and right
  // alignment, so long texts can meet in the middle.
  t.PlaceElement(1, "PojZ", "Nadpis2Z", "CelkemK", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "PojZ", "Nadpis3Z", "CelkemK", "Nadpis3K", Parameter(2, kCentre, 14));
  // Spans 100 to 130 and so takes in the column headings at 105 to 125.
  t.PlaceElement(1, "PojZ", "UseckaZ", "CelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "PojZ", "Nadpis5Z", "NazevPojK", "Nadpis5K", Text("Pojišťovna", kLeft));
  for (const auto& [stem, text] : {std::pair{"Zaklad", "Základ"}, {"Pojistne", "Pojistné"},
                                   {"Organizace", "Organizace"}, {"Zamestnanci", "Zaměstnanci"},
                                   {"Celkem", "Celkem"}})
    t.PlaceElement(1, PZPPtsZ(stem), "Nadpis5Z", PZPPtsK(stem), "Nadpis5K", Text(text, kRight));
  t.SetSectionOption(1, nullptr, 10);
  // No element is placed in section 2. The names DataZ and DataK come back in the group and in
  // section 3, where each section has its own pair.
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});

  // The sheet takes over the group; the reference returned is what the footer's anchors and
  // elements are attached to.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Pojistovna", "Pojistovna", kRight)));
  ChainAnchors(t, 6, &group, {{"DataZ", 15}, {"DataK", 15}});
  t.PlaceElementInGroup(group, true, "PojZ", "DataZ", "PojK", "DataK", Column("_Pojistovna", "pojist.", kRight));
  t.PlaceElementInGroup(group, true, "NazevPojZ", "DataZ", "NazevPojK", "DataK",
                        Column("_NazevZdr", "NazevZdr", kLeft));
  // Each triple gives the column stem, the data column and the element's own name. The data
  // columns here are the group ones; the report end reads a different set.
  for (const auto& [stem, column, name] :
       {std::tuple{"Zaklad", "_cvnZakladSkupina", "SkupinaZaklad"},
        {"Pojistne", "_cvnPojistneSkupina", "SkupinaPojistne"},
        {"Organizace", "_cvnOrganizaceSkupina", "SkupinaOrganizace"},
        {"Zamestnanci", "_cvnZamestnanciSkupina", "SkupinaZamestnanci"},
        {"Celkem", "_cvnCelkemSkupina", "SkupinaCelkem"}})
    t.PlaceElementInGroup(group, true, PZPPtsZ(stem), "DataZ", PZPPtsK(stem), "DataK", Column(column, name, kRight));

  ChainAnchors(t, 3, {{"UseckaZ", 10}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "PojZ", "UseckaZ", "CelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(3, "PojZ", "DataZ", "NazevPojK", "DataK", Text("Celkem", kLeft, kBold));
  for (const auto& [stem, column, name] :
       {std::tuple{"Zaklad", "_cvnZaklad", "CelkemZaklad"}, {"Pojistne", "_cvnPojistne", "CelkemPojistne"},
        {"Organizace", "_cvnOrganizace", "CelkemOrganizace"},
        {"Zamestnanci", "_cvnZamestnanci", "CelkemZamestnanci"}, {"Celkem", "_cvnCelkem", "SumaCelkem"}})
    t.PlaceElement(3, PZPPtsZ(stem), "DataZ", PZPPtsK(stem), "DataK", Column(column, name, kRight, kBold));
}

// Lays out report 73 in the same order as Fill43, but with two nested groups and without the
// separate premium column.
void Fill73(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, at] :
       {std::pair{"UtvarZ", 35}, {"UtvarK", 80}, {"PojZ", 95}, {"PojK", 120}, {"NazevPojZ", 125},
        {"NazevPojK", 310}, {"ZakladZ", 315}, {"ZakladK", 415}, {"OrganizaceZ", 420}, {"OrganizaceK", 500},
        {"ZamestnanciZ", 505}, {"ZamestnanciK", 585}, {"CelkemZ", 590}, {"CelkemK", 690}, {"Str1Z", 625},
        {"Str1K", 655}, {"Str2Z", 660}, {"Str2K", 690}})
    t.AddAnchor(at, name, nullptr, 7);
  // The steps come to 10, 30, 35, 55, 60, 80, 85, 105, 125, 128, 148, 151, 171 and 174. Nadpis4
  // and Nadpis5 form a two-line column heading within 125 to 174.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"Nadpis6Z", 5}, {"Nadpis6K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3},
                      {"Nadpis4K", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "CelkemK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "ZamestnanciZ", "Nadpis2Z", "CelkemK", "Nadpis2K", Parameter(1, kRight, 12));
  // The numbering differs from Fill43: parameter 3 has a centred row of its own here, and
  // parameter 4 takes the place that 3 has there. The caller's parameters must follow this order.
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "CelkemK", "Nadpis2K", Parameter(4, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "CelkemK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "Nadpis6Z", "CelkemK", "Nadpis6K", Parameter(3, kCentre, 12));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "CelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // One heading right-aligned over three columns, from 315 to 585; the column of the totals stays
  // outside it.
  t.PlaceElement(1, "ZakladZ", "Nadpis4Z", "ZamestnanciK", "Nadpis4K", Text("Zdravotní pojištění", kRight));
  t.PlaceElement(1, "UtvarZ", "Nadpis5Z", "UtvarK", "Nadpis5K", Text("Nákl.stř.", kLeft));
  t.PlaceElement(1, "PojZ", "Nadpis5Z", "NazevPojK", "Nadpis5K", Text("Pojišťovna", kLeft));
  for (const auto& [stem, text] : {std::pair{"Zaklad", "základ"}, {"Organizace", "organizace"},
                                   {"Zamestnanci", "zaměstnanci"}, {"Celkem", "Celkem"}})
    t.PlaceElement(1, PZPPtsZ(stem), "Nadpis5Z", PZPPtsK(stem), "Nadpis5K", Text(text, kRight));
  t.SetSectionOption(1, nullptr, 10);
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});

  // Added ahead of the insurer group, which lies within it; swapping the two would turn the
  // nesting round.
  auto& centre =
      t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_NaklStredisko", "NaklStr", kRight)));
  // The steps put the upper edge at 15, the text at 20 to 40 and the lower edge at 60.
  ChainAnchors(t, 6, &centre, {{"UseckaZ", 15}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 20}});
  t.PlaceElementInGroup(centre, true, "UtvarZ", "UseckaZ", "CelkemK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
  // The centre of the footer's last row names the subtotal.
  t.PlaceElementInGroup(centre, true, "UtvarZ", "DataZ", "UtvarK", "DataK",
                        Column("_NaklStredisko", "SkupinaNaklStr", kRight, kBold));
  t.PlaceElementInGroup(centre, true, "NazevPojZ", "DataZ", "NazevPojK", "DataK", Text("Celkem", kLeft, kBold));
  for (const auto& [stem, column, name] :
       {std::tuple{"Zaklad", "_cvnZakladSkupinaUtv", "SumaSkupinaUtv"},
        {"Organizace", "_cvnZPOrganSkupinaUtv", "SumaSkupinaUtvOrg"},
        {"Zamestnanci", "_cvnZPZamestSkupinaUtv", "SumaSkupinaUtvZam"},
        {"Celkem", "_cvnZPCelkemSkupinaUtv", "SumaSkupinaUtvCelkem"}})
    t.PlaceElementInGroup(centre, true, PZPPtsZ(stem), "DataZ", PZPPtsK(stem), "DataK", Column(column, name, kRight, kBold));

  // The inner group. Its rows are plain and those of the centre above bold, which tells the lines
  // from the subtotals.
  auto& insurer = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Pojistovna", "Pojistovna", kRight)));
  ChainAnchors(t, 6, &insurer, {{"DataZ", 15}, {"DataK", 15}});
  // The centre is repeated on each insurer line. The same data column serves three elements of
  // this layout, each under another name.
  t.PlaceElementInGroup(insurer, true, "UtvarZ", "DataZ", "UtvarK", "DataK",
                        Column("_NaklStredisko", "_NaklStredisko", kRight));
  t.PlaceElementInGroup(insurer, true, "PojZ", "DataZ", "PojK", "DataK", Column("_Pojistovna", "pojist.", kRight));
  t.PlaceElementInGroup(insurer, true, "NazevPojZ", "DataZ", "NazevPojK", "DataK",
                        Column("_NazevZdr", "NazevZdr", kLeft));
  for (const auto& [stem, column, name] :
       {std::tuple{"Zaklad", "_cvnZakladSkupinaPoj", "SumaSkupinaPoj"},
        {"Organizace", "_cvnZPOrganSkupinaPoj", "SumaSkupinaUtvPoj"},
        {"Zamestnanci", "_cvnZPZamestSkupinaPoj", "SumaSkupinaPojZam"},
        {"Celkem", "_cvnZPCelkemSkupinaPoj", "SumaSkupinaPojCelkem"}})
    t.PlaceElementInGroup(insurer, true, PZPPtsZ(stem), "DataZ", PZPPtsK(stem), "DataK", Column(column, name, kRight));

  ChainAnchors(t, 3, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "CelkemK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Celkem", kLeft, kBold));
  // The company sums come from columns of their own, not from the group columns; the last one is
  // _cvnCelkem, without the ZP of its neighbours.
  for (const auto& [stem, column, name] :
       {std::tuple{"Zaklad", "_cvnZakladCelkem", "SumaCelkemZaklad"},
        {"Organizace", "_cvnZPOrganCelkem", "SumaCelkemOrgan"},
        {"Zamestnanci", "_cvnZPZamestCelkem", "SumaCelkemZamest"}, {"Celkem", "_cvnCelkem", "SumaCelkem"}})
    t.PlaceElement(3, PZPPtsZ(stem), "DataZ", PZPPtsK(stem), "DataK", Column(column, name, kRight, kBold));
}

}  // namespace

// Fill43 is handed over as the callback that fills the sheet. The result of the write is dropped,
// so the return tells the caller nothing about it.
void BuildHealthLevyLayout43(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Zdravotní pojištění_za_období_" + PeriodTitleSuffix(), Fill43);
}

// Same path as for report 43, with Fill73 and its own title.
void BuildHealthLevyLayout73(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "ZP_odvody_dle_nákladových_středisek_a_pojišťoven_" + PeriodTitleSuffix(), Fill73);
}

}  // namespace pel::reports::levybases
