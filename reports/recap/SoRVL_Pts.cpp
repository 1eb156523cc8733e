// The page layout of the other-deductions recapitulation: each department's
// block in its group footer with a row per printed deduction and the total,
// the company's block in the report end with its total and the signature.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/U_S_SoRVL.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// The element shows the job's parameter n; its rectangle stays at zeros because PlaceElement sets
// the position by anchors.
std::unique_ptr<TptsText_Parametr> DeductionParam(int n, TAlignSet align, int size, int style = 0) {
  return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style);
}

// The rows and elements of one block; gives the top and the bottom of its
// last printed item row.
std::pair<int, int> DeductionBlock(TptsSestava& t, TptsOddil_Skupina* group, int variant) {
  TFooterBlock block(t, group);
  const bool company = block.Company();
  block.Row("SpolUtvarZ", 3);
  block.Row("SpolUtvarK", 3 + 18);
  block.Row("SpolUtvarUseckaZ", 21 + 3);
  block.Row("SpolUtvarUseckaK", 21 + 3 + 2);
  PlaceBlockHeading(block, "TextUtvarK", "UtvarK", "PojistneK");
  block.Place("LevyOkraj", "SpolUtvarUseckaZ", "PravyOkraj", "SpolUtvarUseckaK",
              TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 2));
  // Item 1 is never printed; its rows are the base the printed rows follow.
  int top = 21 + 3 + 2 + 5, bottom = top + 15;
  // These two anchors hold no element. With the base at 31 the first printed item lies at 43 to 53
  // and the next at 55 to 65, whichever numbers they have.
  block.Row(OtherDeductionName(1) + "_Z", top);
  block.Row(OtherDeductionName(1) + "_K", bottom);
  for (int i = 2; i <= kOtherDeductionCount; ++i) {
    // The same test picks the job's columns and the view's sums, so all three must run with the
    // same variant; otherwise a row would name a column that the job was not given.
    if (IsDeductionItemHidden(i, variant)) continue;
    top += 12;
    bottom = top + 10;
    const std::string name = OtherDeductionName(i);
    block.Row(name + "_Z", top);
    block.Row(name + "_K", bottom);
    block.Place("TextZ", name + "_Z", "TextK", name + "_K", Text(OtherDeductionCaption(i), kLeft));
    // The company column names come from the shared state, so BuildDeductionCompanyColumnNames has
    // to run before the layout.
    const std::string column = company ? OtherDeductionsState().CompanyColumns[static_cast<std::size_t>(i)] : name;
    block.Place("HodnotaZ", name + "_Z", "PravyOkraj", name + "_K", Column(column, column, kRight));
  }
  // The callers need both values: the department's total continues the row step from the top, the
  // company's closing lines keep their distance from the bottom. With no printed item the pair
  // would be 31 and 46.
  return {top, bottom};
}

}  // namespace

// Takes its variant from OtherDeductionsState, which PrepareOtherDeductionsJob fills before it has
// the job build the layout.
void BuildOtherDeductionsRecapLayout(std::ostream& out) {
  const TOtherDeductionsState& st = OtherDeductionsState();
  (void)WriteTemplateGuarded(out, "Rekapitulace - rozpis ostatních srážek", [&st](TptsSestava& t) {
    t.SetFont("Courier New", 8, 238, 0);
    ChainAnchors(t, 1, {{"HlavaNadpis1Z", 1}, {"HlavaNadpis1K", 14}, {"HlavaNadpis2Z", 1}, {"HlavaNadpis2K", 14},
                 {"HlavaNadpis3Z", 1}, {"HlavaNadpis3K", 16}});
    for (const auto& [name, x] : std::vector<std::pair<const char*, int>>{
             {"LevyOkraj", 70}, {"TextZ", 110}, {"TextUtvarK", 200}, {"UtvarZ", 202}, {"UtvarK", 252},
             {"TextK", 510}, {"HodnotaZ", 515}, {"PojistneZ", 470}, {"PojistneK", 670}, {"PravyOkraj", 650},
             {"Str1Z", 605}, {"Str1K", 625}, {"Str2Z", 630}, {"Str2K", 650}})
      t.AddAnchor(x, name, nullptr, 7);

    t.PlaceElement(1, "Str1Z", "HlavaNadpis1Z", "Str1K", "HlavaNadpis1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    // Centred over both number boxes, 605 to 650, the slash has its middle at 627.5, in the gap
    // between 625 and 630.
    t.PlaceElement(1, "Str1Z", "HlavaNadpis1Z", "Str2K", "HlavaNadpis1K", Text("/", kCentre));
    t.PlaceElement(1, "Str2Z", "HlavaNadpis1Z", "Str2K", "HlavaNadpis1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "LevyOkraj", "HlavaNadpis1Z", "PravyOkraj", "HlavaNadpis1K", DeductionParam(0, kLeft, 9));
    t.PlaceElement(1, "LevyOkraj", "HlavaNadpis2Z", "PravyOkraj", "HlavaNadpis2K", DeductionParam(3, kLeft, 0));
    t.PlaceElement(1, "LevyOkraj", "HlavaNadpis2Z", "PravyOkraj", "HlavaNadpis2K", DeductionParam(2, kRight, 0));
    t.PlaceElement(1, "LevyOkraj", "HlavaNadpis3Z", "PravyOkraj", "HlavaNadpis3K",
                   DeductionParam(1, kCentre, 10, kBold));

    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "Utvar", kLeft)));
    group.SetOptions(1);
    const auto [top, bottom] = DeductionBlock(t, &group, st.Variant);
    (void)bottom;
    // The total takes the next place in the step of 12. With the 55 items printed under a variant
    // other than 70, the last row starts at 31 + 55 * 12 = 691 and the total lies at 703 to 713.
    t.AddAnchor(top + 12, "S_ZM", &group, 6);
    t.AddAnchor(top + 12 + 10, "S_KM", &group, 6);
    t.PlaceElementInGroup(group, true, "TextZ", "S_ZM", "TextK", "S_KM", Text("Celkem :", kLeft));
    // _lSumaAll starts again with each department; the report end uses _SumaAll, which runs on
    // over the whole list.
    t.PlaceElementInGroup(group, true, "HodnotaZ", "S_ZM", "PravyOkraj", "S_KM",
                          Column("_lSumaAll", "_lSumaAll", kRight));

    const auto end = DeductionBlock(t, nullptr, st.Variant);
    // With 55 printed items the last row ends at 701, so the company's total lies at 716 to 728.
    t.AddAnchor(end.second + 15, "KonecOrgUhrnBonusuZ", nullptr, 3);
    t.AddAnchorRelative("KonecOrgUhrnBonusuK", 3, 12, "KonecOrgUhrnBonusuZ", nullptr);
    t.AddAnchorRelative("KonecOrgUhrnBonusuZ1", 3, 5, "KonecOrgUhrnBonusuK", nullptr);
    t.AddAnchorRelative("KonecOrgUhrnBonusuK1", 3, 12, "KonecOrgUhrnBonusuZ1", nullptr);
    // Nothing is placed between the Z1 and K1 anchors, but the signature row hangs from K1, so the
    // pair has to stay.
    t.AddAnchorRelative("DatRazZ", 3, 15, "KonecOrgUhrnBonusuK1", nullptr);
    t.AddAnchorRelative("DatRazK", 3, 10, "DatRazZ", nullptr);
    t.PlaceElement(3, "LevyOkraj", "KonecOrgUhrnBonusuZ", "PravyOkraj", "KonecOrgUhrnBonusuK",
                   DeductionParam(4, kLeft, 0));
    t.PlaceElement(3, "LevyOkraj", "KonecOrgUhrnBonusuZ", "PravyOkraj", "KonecOrgUhrnBonusuK",
                   Column("_SumaAll", "_SumaAll", kRight));
    t.PlaceElement(3, "LevyOkraj", "KonecOrgUhrnBonusuZ", "PravyOkraj", "KonecOrgUhrnBonusuK",
                   DeductionParam(5, kLeft, 0));
    t.PlaceElement(3, "LevyOkraj", "DatRazZ", "TextK", "DatRazK", Text("Datum:.................", kLeft));
    t.PlaceElement(3, "TextUtvarK", "DatRazZ", "PravyOkraj", "DatRazK", Text("Podpis a razítko:", kRight));
  });
}

}  // namespace pel::reports
